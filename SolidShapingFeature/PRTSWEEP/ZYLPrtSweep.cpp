/*
 * Builds a swept solid from a profile and a centre curve, and reads and writes the feature
 * attributes that hold the inputs. The setters of profile, centre curve and pulling direction
 * first bring an older feature up to the present attributes, while the getters only read.
 * BuildShape takes the inputs through ZYLISweep, hands them to CreateSweep and, outside a preview,
 * turns the error kinds it knows into update errors. CreateSweep validates in a fixed order,
 * prepares the bodies, runs the operator, processes the journal and then stores the result.
 * Ownership of what is made passes between the scope, the build state and the naming report.
 */
#include "ZYLPrtSweep.h"

#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLDynTransformationOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIDescendants.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKRNJournal.h"
#include "ZYLLayDownOperator.h"
#include "ZYLMathTransformation.h"
#include "ZYLMfBRep.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPrtProfileEdges.h"
#include "ZYLSketchFeature.h"
#include "ZYLPrtBuildScope.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopSweepOperator.h"

const char* const ZYLPrtSweepLimitNone = "None";
const char* const ZYLPrtSweepLimitUpToNext = "Up To Next";

namespace {

const char* const AttrProfile = "Profile";
const char* const AttrCenterCurve = "CenterCurve";
const char* const AttrExtendedProfile = "ExtendedProfile";
const char* const AttrExtendedCenterCurve = "ExtendedCenterCurve";
const char* const AttrSupport = "Support";
const char* const AttrDirection = "Direction";
const char* const AttrStartLimit = "StartLimit";
const char* const AttrEndLimit = "EndLimit";
const char* const PullingDirectionName = "PullingDirection";
const char* const SweepSource = "SolidShapingFeature\\PRTSWEEP.m\\src\\ZYLPrtSweep";

// The limit index of the start limit; any other addresses the end limit.
constexpr int StartLimitIndex = 2;
// The operator's limit indexes and the limit types a sweep builds.
constexpr int OperatorStart = 0;
constexpr int OperatorEnd = 1;
constexpr int LimitNone = 0;
constexpr int LimitUpToNext = 2;
// Profile and centre-curve test codes.
constexpr int CodeOpenOnFirst = 0x20002;
constexpr int CodeSketchSix = 0x20006;
constexpr int CodeProfileTwo = 0x30002;
constexpr int CodeCenterCurveTwo = 0x40002;
// GetBody: a face wanted (bit 0), in a preview (bit 1).
constexpr int ProfileFaceWanted = 1;
// Added as a bit to the face flag: a build passes 2 * 0 + 1 = 1, a preview 2 * 1 + 1 = 3.
constexpr int PreviewBody = 2;
constexpr int WireDimension = 1;
constexpr int FaceDimension = 2;
constexpr int TransformationOption = 0;
// Journal kinds and the numbers of the centre curve's end vertices.
constexpr int JournalCreation = ZYLKRNJournalItem::Creation;
constexpr int JournalDeletion = ZYLKRNJournalItem::Deletion;
constexpr int StartVertexInfo = 1;
constexpr int EndVertexInfo = 2;
// The number a creation without information receives.
constexpr int UnnumberedInfo = 0;

void SweepTrace(const char* iOperation) { ZYLPrtTrace().TraPutLN((std::string("ZYLPrtSweep::") + iOperation).c_str()); }

template <class E>
[[noreturn]] void RaiseSweep(uint32_t iId, const char* iKey, int iLine, const ZYLUnicodeString* iParam = nullptr) {
  // Never returns, so callers may use the pointer they have just tested without an else branch.
  // The optional parameter fills the message's first slot, as with the element's display name.
  E* error = new E(iId, iKey, ZYLPrtErrorCatalog);
  if (iParam) error->SetNLSParameters(1, iParam);
  ZYLRaise(error, SweepSource, iLine);
}

std::string NameOf(const ZYLBaseUnknown_var& iObject) {
  ZYLISpecObject_var feature(iObject.Get());
  return feature ? std::string(feature->GetName().ConvertToChar()) : std::string();
}

ZYLUnicodeString DisplayNameOf(const ZYLISpecObject_var& iElement) {
  auto* spec = iElement ? dynamic_cast<ZYLSpecObject*>(iElement->GetSpecObject()) : nullptr;
  return spec ? spec->GetDisplayName() : ZYLUnicodeString();
}

// Looks at the first domain only: 1 stands for a wire, 2 for a face, and a missing body or domain
// gives 0, which matches neither.
int BodyDimension(ZYLBody* iBody) {
  ZYLDomain* domain = iBody && iBody->GetNbDomains() > 0 ? iBody->GetDomain(1) : nullptr;
  return domain ? domain->GetLowDimension() : 0;
}

struct SweepLimitData {
  int type = LimitNone;
  int propagation = 0;
  ZYLGeometry_var geometry;
};

// The getters sit between ExtractData and ClearData; oData.geometry is a handle, so it holds the
// geometry after the limit's data is cleared. A limit object of another kind, or none, raises an
// error.
void ReadLimit(const ZYLISpecObject_var& iLimit, SweepLimitData& oData) {
  ZYLIPrtSimpleLimit_var limit(iLimit.Get());
  if (!limit) RaiseSweep<ZYLPrtInternalError>(0x20002, "PrtInt2", __LINE__);
  limit->ExtractData();
  limit->GetLimitType(oData.type);
  limit->GetPropagType(oData.propagation);
  limit->GetInitGeom(oData.geometry);
  limit->ClearData();
}

// One build's belongings.
using SweepBuildScope = ZYLPrtBuildScope<ZYLTopSweep>;

// A body moved by a transformation, through the transformation operator.
ZYLBody* Moved(ZYLGeoFactory* iFactory, ZYLBody* iBody, const ZYLMathTransformation& iMove,
               ZYLKRNJournalList* iJournal) {
  // The option and the transformation must be set before Run. The result outlives the operator,
  // which is deleted on return, so the caller passes it to scope.Made.
  std::unique_ptr<ZYLDynTransformationOperator> move(ZYLDynCreateTransformation(iFactory, iBody, iJournal));
  move->SetOption(TransformationOption);
  move->SetTransformation(iMove);
  move->Run();
  return move->GetResult();
}

}  // namespace

ZYLPrtSweep::ZYLPrtSweep() = default;
ZYLPrtSweep::ZYLPrtSweep(ZYLBaseUnknown* iFeature) : ZYLPrtContourShape(iFeature) { SweepTrace("ZYLPrtSweep"); }
ZYLPrtSweep::ZYLPrtSweep(const ZYLPrtSweep& iOther) = default;
ZYLPrtSweep::~ZYLPrtSweep() = default;

ZYLSpecObject* ZYLPrtSweep::Spec() const {
  return Feature() ? dynamic_cast<ZYLSpecObject*>(Feature()->GetImpl(0)) : nullptr;
}

ZYLBaseUnknown* ZYLPrtSweep::Object() const { return static_cast<ZYLBaseUnknown*>(Spec()); }

ZYLISpecObject_var ZYLPrtSweep::Attribute(const char* iName) const {
  ZYLISpecAttrAccess_var access(Object());
  // An absent name and an unset value both give an empty handle, so callers make one test for
  // either case and features lacking an attribute raise nothing.
  if (!access || !access->TestAttrName(iName) || !access->TestAttributeValue(iName)) return ZYLISpecObject_var();
  return access->GetSpecObject(iName);
}

// --- model upgrade

void ZYLPrtSweep::UpgradeModel(const char* iName) {
  // Moves a sketch held directly by the feature into the part's main tool, then clears the
  // attribute. The local handle keeps the sketch reachable between the two steps. After that the
  // attribute is empty, so a second call returns at once.
  ZYLISpecObject_var old = Attribute(iName);
  if (!old) return;
  ZYLSpecObject* feature = Spec();
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()));
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  ZYLIMechanicalTool_var main = prtPart ? prtPart->GetMainTool() : ZYLIMechanicalTool_var();
  auto* sketch = dynamic_cast<ZYLSpecObject*>(old->GetSpecObject());
  if (main && sketch) main->AppendFeature(sketch);
  ZYLISpecAttrAccess_var(Object())->UnsetAttributeValue(iName);
}

void ZYLPrtSweep::UpgradeProfileModel() {
  SweepTrace("UpgradeProfileModel");
  UpgradeModel(AttrProfile);
}

void ZYLPrtSweep::UpgradeCenterCrvModel() {
  SweepTrace("UpgradeCenterCrvModel");
  UpgradeModel(AttrCenterCurve);
}

ZYLIPrtAxis1_var ZYLPrtSweep::UpgradePullingDirModel() {
  SweepTrace("UpgradePullingDirModel");
  // An existing axis is returned as it is; otherwise one is made with a zero direction, which
  // HasPullingDirection reads as no pulling direction, so creating the axis does not switch the
  // option on.
  if (ZYLISpecObject_var axis = Attribute(AttrDirection)) return ZYLIPrtAxis1_var(axis.Get());
  ZYLSpecObject* feature = Spec();
  ZYLIPrtFactory_var factory(static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()));
  if (!factory) RaiseSweep<ZYLPrtInternalError>(0x20001, "PrtInt1", __LINE__);
  ZYLISpecObject_var axis = factory->CreateAxis1(0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
  if (!axis) RaiseSweep<ZYLPrtInternalError>(0x20001, "PrtInt1", __LINE__);
  axis->SetName(ZYLUnicodeString(PullingDirectionName));
  ZYLISpecAttrAccess_var(Object())->SetSpecObject(AttrDirection, axis.Get());
  if (ZYLIDescendants_var descendants = ZYLIDescendants_var(Object())) descendants->AddChild(axis);
  return ZYLIPrtAxis1_var(axis.Get());
}

ZYLISpecObject_var ZYLPrtSweep::ExtendedInput(const char* iName, bool iCenterCurve) {
  // The result is never empty: an input is found, created or an error is raised. The attribute
  // name must already exist on the feature, since only its value can be filled in here.
  if (ZYLISpecObject_var input = Attribute(iName)) return input;
  // A feature made without it (by other means than the part factory)
  // gets one now.
  ZYLISpecAttrAccess_var access(Object());
  ZYLIPrtFactory_var factory(static_cast<ZYLBaseUnknown*>(Spec()->GetFeatContainer()));
  if (!access || !access->TestAttrName(iName) || !factory)
    RaiseSweep<ZYLPrtInternalError>(0x20003, "PrtInt3", __LINE__);
  ZYLISpecObject_var input = iCenterCurve ? factory->CreateCenterCurve(ZYLISpecObject_var()) : factory->CreateProfile();
  if (!input) RaiseSweep<ZYLPrtInternalError>(0x20003, "PrtInt3", __LINE__);
  access->SetSpecObject(iName, input.Get());
  if (ZYLIDescendants_var descendants = ZYLIDescendants_var(Object())) descendants->AddChild(input);
  return input;
}

// --- accessors

void ZYLPrtSweep::SetProfile(ZYLISpecObject_var iProfile) {
  SweepTrace("SetProfile");
  // The old sketch is taken out first; then the elements are emptied, so the new profile replaces
  // the old instead of joining it. A null iProfile leaves a profile with no elements.
  UpgradeProfileModel();
  ZYLIPrtProfile_var profile(ExtendedInput(AttrExtendedProfile, false).Get());
  if (!profile) RaiseSweep<ZYLPrtInternalError>(0x20003, "PrtInt3", __LINE__);
  profile->RemoveAllElements();
  if (iProfile) profile->AddElement(iProfile);
}

void ZYLPrtSweep::SetCenterCurve(ZYLISpecObject_var iCenterCurve) {
  SweepTrace("SetCenterCurve");
  UpgradeCenterCrvModel();
  ZYLIPrtCenterCurve_var curve(ExtendedInput(AttrExtendedCenterCurve, true).Get());
  if (!curve) RaiseSweep<ZYLPrtInternalError>(0x20003, "PrtInt3", __LINE__);
  curve->SetElement(iCenterCurve);
}

void ZYLPrtSweep::SetReferenceSurface(ZYLISpecObject_var iSurface) {
  SweepTrace("SetReferenceSurface");
  ZYLISpecAttrAccess_var access(Object());
  ZYLIDescendants_var descendants(Object());
  // Must run before the attribute is overwritten, as it reads the old surface from there. Only
  // B-rep references are handled as children of the feature; another kind of surface is merely
  // referenced.
  if (ZYLISpecObject_var old = Attribute(AttrSupport))
    if (ZYLIMfBRep_var(old.Get()) && descendants) descendants->RemoveChild(old);
  if (iSurface)
    access->SetSpecObject(AttrSupport, iSurface.Get());
  else
    access->UnsetAttributeValue(AttrSupport);
  if (iSurface && ZYLIMfBRep_var(iSurface.Get()) && descendants) descendants->AddChild(iSurface);
  ZYLPrtModifyRefSurfaceNotification sent;
  ZYLPrtDispatchModification(Object(), sent);
}

void ZYLPrtSweep::SetLimit(int iIndex, const ZYLUnicodeString& iExtentType) {
  SweepTrace("SetLimit");
  if (!(iExtentType == ZYLUnicodeString(ZYLPrtSweepLimitNone)) &&
      !(iExtentType == ZYLUnicodeString(ZYLPrtSweepLimitUpToNext)))
    RaiseSweep<ZYLPrtInputError>(0x20001, "PrtInp1", __LINE__);
  ZYLIPrtSimpleLimit_var limit(Attribute(iIndex == StartLimitIndex ? AttrStartLimit : AttrEndLimit).Get());
  if (!limit) RaiseSweep<ZYLPrtInternalError>(0x20003, "PrtInt3", __LINE__);
  limit->SetExtentTypeName(iExtentType);
}

void ZYLPrtSweep::SetPullingDirection(ZYLISpecObject_var iReference) {
  SweepTrace("SetPullingDirection");
  UpgradePullingDirModel()->SetDirection(iReference);
}

void ZYLPrtSweep::SetPullingDirection(double iX, double iY, double iZ) {
  SweepTrace("SetPullingDirection");
  UpgradePullingDirModel()->SetDirection(ZYLMathVector(iX, iY, iZ));
}

void ZYLPrtSweep::UnsetPullingDirection() {
  SweepTrace("UnsetPullingDirection");
  // The axis is zeroed, not removed: a zero vector is the mark for no direction.
  ZYLIPrtAxis1_var axis = UpgradePullingDirModel();
  axis->SetOrigin(ZYLMathPoint(0.0, 0.0, 0.0));
  axis->SetDirection(ZYLMathVector(0.0, 0.0, 0.0));
}

ZYLISpecObject_var ZYLPrtSweep::GetProfile() {
  SweepTrace("GetProfile");
  // The extended input wins; the older attribute answers only for a feature whose extended one is
  // unset.
  if (ZYLISpecObject_var profile = Attribute(AttrExtendedProfile)) return profile;
  return Attribute(AttrProfile);
}

ZYLISpecObject_var ZYLPrtSweep::GetCenterCurve() {
  SweepTrace("GetCenterCurve");
  if (ZYLISpecObject_var curve = Attribute(AttrExtendedCenterCurve)) return curve;
  return Attribute(AttrCenterCurve);
}

ZYLISpecObject_var ZYLPrtSweep::GetReferenceSurface() {
  SweepTrace("GetReferenceSurface");
  return Attribute(AttrSupport);
}

ZYLUnicodeString ZYLPrtSweep::GetLimit(int iIndex) {
  SweepTrace("GetLimit");
  ZYLIPrtSimpleLimit_var limit(Attribute(iIndex == StartLimitIndex ? AttrStartLimit : AttrEndLimit).Get());
  if (!limit) RaiseSweep<ZYLPrtInternalError>(0x20003, "PrtInt3", __LINE__);
  return limit->GetExtentTypeName();
}

void ZYLPrtSweep::GetPullingDirection(ZYLISpecObject_var& oReference) {
  SweepTrace("GetPullingDirection");
  if (ZYLIPrtAxis1_var axis = ZYLIPrtAxis1_var(Attribute(AttrDirection).Get())) oReference = axis->GetDirReference();
}

void ZYLPrtSweep::GetPullingDirection(ZYLMathDirection& oDirection) {
  SweepTrace("GetPullingDirection");
  ZYLIPrtAxis1_var axis(Attribute(AttrDirection).Get());
  if (!axis) RaiseSweep<ZYLPrtSweepInputError>(0x20001, "PrtSweepInp1", __LINE__);
  const ZYLMathVector vector = axis->GetDirection();
  // (0, 3, 4) becomes (0, 0.6, 0.8); a zero vector goes through as it is, since it has no length
  // to divide by.
  oDirection = ZYLMathDirection(vector.SquareNorm() > 0.0 ? vector.GetNormalizedVector() : vector);
}

int ZYLPrtSweep::HasPullingDirection() {
  SweepTrace("HasPullingDirection");
  ZYLIPrtAxis1_var axis(Attribute(AttrDirection).Get());
  if (!axis) return 0;
  const ZYLMathVector v = axis->GetDirection();
  if (v.GetX() * v.GetX() + v.GetY() * v.GetY() + v.GetZ() * v.GetZ() != 0.0) return 1;
  // A zero vector still counts as a direction when its reference is a B-rep one that cannot be
  // solved, so CreateSweep takes the pulling branch instead of quietly building without it.
  ZYLIMfBRep_var brep(axis->GetDirReference().Get());
  return brep && !brep->IsSolvable() ? 1 : 0;
}

// --- build

int ZYLPrtSweep::BuildShape(int iBooleanType, int iPreview) {
  SweepTrace("BuildShape");
  ZYLSpecObject* feature = Spec();
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(container));
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  ZYLIUpdateError_var updateError(Object());
  try {
    ZYLISweep_var sweep(Object());
    if (!sweep) return 1;
    CreateSweep(factory, sweep->GetProfile(), sweep->GetCenterCurve(), Attribute(AttrStartLimit),
                Attribute(AttrEndLimit), iBooleanType, iPreview);
  } catch (ZYLErrorException& e) {
    ZYLError* caught = e.Peek();
    // A preview stores no update error on the feature: two kinds of operator errors are replaced
    // by a general internal error and the rest go on as they are.
    if (iPreview) {
      if (caught->IsAKindOf(ZYLReportInternalError::ClassName()))
        RaiseSweep<ZYLPrtInternalError>(0x20003, "PrtInt3", __LINE__);
      if (caught->IsAKindOf(ZYLTopOpIntError::ClassName()))
        RaiseSweep<ZYLPrtInternalError>(0x20004, "PrtInt4", __LINE__);
      throw;
    }
    // The part's own errors are wrapped in an update error, stored on the feature when it answers
    // ZYLIUpdateError, and raised in that form, so the caller and the feature get the same error
    // object.
    if (caught->IsAKindOf(ZYLPrtInputError::ClassName()) || caught->IsAKindOf(ZYLPrtInternalError::ClassName())) {
      ZYLMfErrUpdate* error = CreateTopoInputError(updateError, caught);
      if (updateError) updateError->SetFormUpdateError(error);
      AddSickUnresolved(updateError, error);
      ZYLRaise(error, SweepSource, __LINE__);
    }
    if (caught->IsAKindOf(ZYLReportInternalError::ClassName())) {
      ZYLPrtInternalError* message = new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog);
      ZYLMfErrUpdate* error = CreateTopoInternalError(updateError, message);
      // Drops the reference taken by new; the update error has been made from the message by then.
      message->Release();
      if (updateError) updateError->SetFormUpdateError(error);
      AddSickUnresolved(updateError, error);
      ZYLRaise(error, SweepSource, __LINE__);
    }
    // Operator errors are wrapped in the same way, but without the AddSickUnresolved step.
    if (caught->IsAKindOf(ZYLTopOpInError::ClassName()) || caught->IsAKindOf(ZYLTopOpIntError::ClassName())) {
      ZYLMfErrUpdate* error = CreateTopoInputError(updateError, caught);
      if (updateError) updateError->SetFormUpdateError(error);
      ZYLRaise(error, SweepSource, __LINE__);
    }
    throw;
  }
  return 0;
}

ZYLBody* ZYLPrtSweep::CreateSweep(ZYLGeoFactory* iFactory, const ZYLISpecObject_var& iProfile,
                                  const ZYLISpecObject_var& iCenterCurve, const ZYLISpecObject_var& iStartLimit,
                                  const ZYLISpecObject_var& iEndLimit, int iBooleanType, int iPreview) {
  SweepTrace("CreateSweep");
  ZYLBaseUnknown* object = Object();
  ZYLSpecObject* feature = Spec();
  ZYLIPrtContainer_var part(feature ? static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()) : nullptr);
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  ZYLISweep_var sweep(object);
  ZYLIPrtSweep_var sweepExt(object);
  ZYLIPrtManageFeatBuild_var state(object);
  ZYLIShapeInOutAccess_var inOut(object);
  ZYLIUpdateError_var updateError(object);
  // Declared outside the try so that it outlives the catch block below: what was given to it is
  // dealt with as the method is left, by return or by exception.
  SweepBuildScope scope(iFactory, history);
  try {
    if (!feature || !iFactory || !history || !sweep || !sweepExt || !state || !inOut)
      RaiseSweep<ZYLPrtInternalError>(0x20001, "PrtInt1", __LINE__);
    // 1: the build state; R, the build keeps no report. A body an earlier
    // build or preview left in the state is no one's once the state lets
    // go of it.
    scope.Made(state->GetBody().Get());
    // Marked stale before the inputs are checked, so an error part way does not leave the previous
    // shape passing for current.
    state->ShapeIsNotUpToDate();
    if (updateError) updateError->UnsetFormUpdateError();
    const bool noReport = !state->ReportNecessity();

    // 2: the profile.
    ZYLIPrtSweepProfile_var profileTest(iProfile.Get());
    ZYLIPrtProfile_var profile(iProfile.Get());
    if (!profileTest || !profile) RaiseSweep<ZYLPrtInternalError>(0x20003, "PrtInt3", __LINE__);
    int code = 0;
    // Known codes are sorted out first. For the rest, no first element means an empty profile and
    // gets its own message; otherwise the message names that element.
    if (!profileTest->TestValidity(sweep->IsFirstInTool(), code)) {
      if (code == CodeOpenOnFirst) RaiseSweep<ZYLPrtSketchInputError>(0x20002, "PrtSketchInp2", __LINE__);
      if (code == CodeSketchSix || code == CodeProfileTwo)
        RaiseSweep<ZYLPrtSketchInputError>(0x20006, "PrtSketchInp6", __LINE__);
      ZYLISpecObject_var element;
      profile->GetElement(1, element);
      if (!element) RaiseSweep<ZYLPrtSketchInputError>(0x20001, "PrtSketchInp1", __LINE__);
      const ZYLUnicodeString name = DisplayNameOf(element);
      RaiseSweep<ZYLPrtSketchInputError>(0x20005, "PrtSketchInp5", __LINE__, &name);
    }

    // 3: the centre curve.
    ZYLIPrtCenterCurve_var centerCurve(iCenterCurve.Get());
    if (!centerCurve) RaiseSweep<ZYLPrtInternalError>(0x20003, "PrtInt3", __LINE__);
    code = 0;
    ZYLISpecObject_var curveElement;
    centerCurve->GetElement(curveElement);
    // Same sorting as for the profile; curveElement is read before the test because the report and
    // journal steps further down need it as well.
    if (!centerCurve->TestValidity(0, code)) {
      if (code == CodeSketchSix || code == CodeCenterCurveTwo)
        RaiseSweep<ZYLPrtSketchInputError>(0x20006, "PrtSketchInp6", __LINE__);
      if (!curveElement) RaiseSweep<ZYLPrtSketchInputError>(0x20001, "PrtSketchInp1", __LINE__);
      const ZYLUnicodeString name = DisplayNameOf(curveElement);
      RaiseSweep<ZYLPrtSketchInputError>(0x20005, "PrtSketchInp5", __LINE__, &name);
    }

    // 4: the centre curve's position against the profile.
    if (!sweepExt->TestCrvPositionValidity()) RaiseSweep<ZYLPrtSweepInputError>(0x20002, "PrtSweepInp2", __LINE__);

    // 5: the limits.
    SweepLimitData start, end;
    ReadLimit(iStartLimit, start);
    ReadLimit(iEndLimit, end);
    // Only types 0 and 2 pass, so the later steps need to tell just these two apart.
    if ((start.type != LimitNone && start.type != LimitUpToNext) || (end.type != LimitNone && end.type != LimitUpToNext))
      RaiseSweep<ZYLPrtInternalError>(0x20002, "PrtInt2", __LINE__);

    // 6: the current solid and both mode.
    ZYLISpecObject_var input;
    inOut->GetInputFeature(input);
    ZYLBody* inputBody = nullptr;
    if (input) inOut->GetBodyIN(inputBody);
    // Both mode is asked for only with a solid to combine with and a report to keep. The state's
    // answer is read back before the run, and that is the value that counts.
    if (inputBody && !noReport) state->SetBothMode(1);

    // 7: the naming report.
    ZYLKRNJournalList* journal = nullptr;
    if (!iPreview) {
      // A rebuild drops the earlier naming of the result before a new report is made; a build that
      // keeps no report leaves it alone.
      if (!noReport)
        if (ZYLIGeometricalElement_var result = ZYLIGeometricalElement_var(object)) result->DeleteScope();
      std::vector<std::string> operands, keys;
      ZYLListValZYLBaseUnknown_var operandList;
      ZYLListValZYLUnicodeString keyList;
      // Fills four lists in step, so entry k of the names, keys, objects and key strings belongs
      // to the same operand. With both limits Up To Next the order is profile element, centre
      // curve element, input, input, under the keys extruded-from, extruded-from, bottom, top.
      auto declare = [&](const ZYLBaseUnknown_var& iOperand, const char* iKey) {
        operands.push_back(NameOf(iOperand));
        keys.emplace_back(iKey);
        operandList.Append(iOperand);
        keyList.Append(ZYLUnicodeString(iKey));
      };
      ZYLISpecObject_var profileElement;
      profile->GetElement(1, profileElement);
      declare(ZYLBaseUnknown_var(profileElement.Get()), MfKeyExtrudedFrom);
      declare(ZYLBaseUnknown_var(curveElement.Get()), MfKeyExtrudedFrom);
      if (start.type == LimitUpToNext) declare(ZYLBaseUnknown_var(input.Get()), MfKeyBottom);
      if (end.type == LimitUpToNext) declare(ZYLBaseUnknown_var(input.Get()), MfKeyTop);
      scope.report = history->CreateReport(NameOf(ZYLBaseUnknown_var(object)), operands, keys);
      journal = scope.report->GetJournal();
      // With noReport the operands also go to the build state, next to the body and journal put
      // there in the last step.
      if (noReport) state->SetOperand(operandList, keyList);
    }

    // 8: the internal boolean type.
    int internalType = iBooleanType;
    // Starts from the requested type and lets GetInternalBooleanType change it: under a body of
    // polarity "Remove" the rib's 1 and the slot's 3 change places.
    GetInternalBooleanType(iBooleanType, internalType);

    // 9-10: the profile's and the centre curve's bodies.
    ZYLBody_var profileBody;
    profile->GetBody(PreviewBody * iPreview + ProfileFaceWanted, profileBody);
    ZYLBody* body = profileBody.Get();
    if (!body) RaiseSweep<ZYLPrtSketchInputError>(0x20001, "PrtSketchInp1", __LINE__);
    const int dimension = BodyDimension(body);
    // A face is filled in from the sketch's wire for this build, so the scope takes it; a wire
    // body is not handed over.
    if (dimension == FaceDimension) scope.Made(body);
    ZYLBody_var curveBody;
    centerCurve->GetBody(curveBody);
    ZYLBody* spine = curveBody.Get();
    if (!spine) RaiseSweep<ZYLPrtSketchInputError>(0x20001, "PrtSketchInp1", __LINE__);

    // 11: what steers the profile.
    bool hasDirection = false;
    ZYLMathVector pulling;
    ZYLBody* support = nullptr;
    // The pulling direction takes precedence: the reference surface is looked at only without one.
    if (sweep->HasPullingDirection()) {
      sweepExt->BuildSpineFromPullingDir();
      if (ZYLIPrtAxis1_var axis = ZYLIPrtAxis1_var(Attribute(AttrDirection).Get())) {
        pulling = axis->GetDirection();
        hasDirection = true;
      }
    } else if (ZYLISpecObject_var surface = sweep->GetReferenceSurface()) {
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(surface->GetImplementationValue("ZYLBody"));
      if (values) {
        if (values->Size() > 0) support = dynamic_cast<ZYLBody*>((*values)[1].Get());
        values.reset();
        if (support) {
          ZYLLayDownOperator layDown(iFactory, spine, support, journal);
          layDown.Run();
          // The laid curve replaces the spine for all later steps; if the operator returns none,
          // the original spine stays in use.
          if (ZYLBody* laid = layDown.GetResult()) {
            spine = laid;
            scope.Made(laid);
          }
        }
      } else if (ZYLIMfBRep_var brep = ZYLIMfBRep_var(surface.Get())) {
        // Reached when the surface gives no list of bodies: a B-rep reference that cannot be
        // solved stops the build here.
        if (!brep->IsSolvable()) RaiseSweep<ZYLPrtSweepInputError>(0x20006, "PrtSweepInp6", __LINE__);
      }
    }

    // 12: a pattern instance's placement.
    if (noReport) {
      // Profile and centre curve receive the same move, so their relative position holds. The
      // moved bodies replace the originals before the operator is created, since it takes the
      // bodies as arguments.
      const ZYLMathTransformation placement = state->GetLocalSketchTransfo();
      body = Moved(iFactory, body, placement, journal);
      scope.Made(body);
      spine = Moved(iFactory, spine, placement, journal);
      scope.Made(spine);
    }

    // 13: the operator.
    scope.op.reset(ZYLTopCreateSweep(iFactory, spine, support, nullptr, body, journal));
    if (OldShapeNecessity()) {
      ZYLPrtTrace().TraPutLN("Part cree avant QRV3");
      scope.op->SetOldShapeRequested(1);
    }
    if (hasDirection) scope.op->SetPullingDirection(pulling);
    if (inputBody) scope.op->SetLimitingBody(inputBody);
    // A wire is an open profile with no face to sweep, and the operator is told so before its
    // input is checked.
    if (dimension == WireDimension) scope.op->SetWireProfile();
    ZYLError** errors = nullptr;
    if (const int count = scope.op->CheckInput(errors)) {
      // The first is raised; the others are released.
      for (int i = 1; i < count; ++i)
        if (errors[i]) errors[i]->Release();
      ZYLRaise(errors[0], SweepSource, __LINE__);
    }
    const int bothMode = state->IsBothMode();
    scope.op->SetBothMode(bothMode);
    scope.op->SetBooleanType(internalType);
    scope.op->SetLimit(OperatorStart, start.type, OperatorStart, 0.0, start.geometry.Get(), inputBody,
                       start.propagation, 0);
    scope.op->SetLimit(OperatorEnd, end.type, OperatorEnd, 0.0, end.geometry.Get(), inputBody, end.propagation, 0);
    scope.op->Run();
    ZYLBody* result = scope.op->GetResult();

    // 14-15: the journal and the result. The faces made from the profile's
    // and the centre curve's edges are named from their sketches' edges.
    ZYLPrtSketchOrigins origins;
    // Collect must come before ProcessJournalList and Apply after it, because processing forgets
    // the construction edges that the match starts from. Without a journal, as in a preview, none
    // of the three has any effect on naming.
    if (journal) {
      std::vector<ZYLBody*> profileSketches, curveSketches;
      for (int j = 1; j <= profile->GetElementCount(); ++j) {
        ZYLISpecObject_var element;
        profile->GetElement(j, element);
        if (ZYLISketch_var sketch = ZYLISketch_var(element.Get())) profileSketches.push_back(sketch->GetBody());
      }
      if (ZYLISketch_var sketch = ZYLISketch_var(curveElement.Get())) curveSketches.push_back(sketch->GetBody());
      origins.Collect(journal, body, profileSketches);
      origins.Collect(journal, spine, curveSketches);
    }
    ProcessJournalList(journal);
    origins.Apply(journal, scope.report ? scope.report->GetKeyNumber(MfKeyExtrudedFrom) : 0);
    // A combination the operator made without both mode is no one's.
    if (!bothMode) {
      scope.Made(scope.op->GetBooleanResult());
      delete scope.op->GetBooleanJournal();
    }
    // A preview or a pattern instance keeps its body in the state; an ordinary build stores it in
    // the report. In each branch KeepReport comes last, once the result has been handed over.
    if (noReport || iPreview) {
      state->SetBody(ZYLBody_var(result));
      if (noReport) state->SetCurrentJournal(journal);
      if (scope.report) scope.KeepReport();
    } else {
      scope.report->StoreBody(result);
      scope.KeepReport();
    }
    if (bothMode) {
      state->SetBooleanBody(scope.op->GetBooleanResult());
      state->SetBooleanJournal(scope.op->GetBooleanJournal());
    }
    if (iPreview) state->ShapeIsUpToDate();
    return result;
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtSweep::CreateSweep");
    throw;
  }
}

void ZYLPrtSweep::ProcessJournalList(ZYLKRNJournalList* iJournal) {
  SweepTrace("ProcessJournalList");
  if (!iJournal) return;
  ZYLIPrtCenterCurve_var curve(GetCenterCurve().Get());
  ZYLBody_var body;
  if (curve) curve->GetBody(body);
  // Only the first domain is read. Without a curve, body or domain, uses is 0 and both vertices
  // stay null, so no marks are made.
  ZYLDomain* wire = body && body->GetNbDomains() > 0 ? body->GetDomain(1) : nullptr;
  const int uses = wire ? wire->GetNbCellUses() : 0;
  ZYLVertex* vertices[2] = {nullptr, nullptr};
  if (uses > 0) {
    short firstSense = 1, lastSense = 1;
    auto* first = dynamic_cast<ZYLEdge*>(wire->GetCell(1, &firstSense));
    auto* last = dynamic_cast<ZYLEdge*>(wire->GetCell(uses, &lastSense));
    ZYLVertex *start = nullptr, *end = nullptr;
    if (first) {
      first->GetVertices(&start, &end);
      // A negative sense means the edge is walked backwards: an edge stored B to A but used as A
      // to B starts the wire at its end vertex A. For the last edge the choice is the mirror of
      // this. With one edge, first and last are the same.
      vertices[0] = firstSense < 0 ? end : start;
    }
    if (last) {
      last->GetVertices(&start, &end);
      vertices[1] = lastSense < 0 ? start : end;
    }
  }
  // The journal is joined first: its joining would merge each mark's
  // creation with its deletion and drop both.
  iJournal->Tass();
  const int numbers[2] = {StartVertexInfo, EndVertexInfo};
  for (int i = 0; i < 2; ++i) {
    if (!vertices[i]) continue;
    ZYLListPtrZYLGeometry none, vertex;
    vertex.Append(vertices[i]);
    // The vertex is reported as created from nothing with its number, then as deleted, so the
    // number is on record while the vertex does not remain among the live objects.
    iJournal->Report(JournalCreation, none, vertex, new ZYLKRNJournalInfo(numbers[i]));
    iJournal->Report(JournalDeletion, vertex, none);
  }
  for (ZYLKRNJournal* entry = iJournal->Next(); entry; entry = iJournal->Next(entry)) {
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    if (!item || item->GetType() != JournalCreation) continue;
    // Creations without information receive the number 0; those numbered 1 or 2 lose their old
    // objects, so the number alone identifies them. The first old object is removed each time
    // until the list is empty, as it shrinks under the loop.
    const ZYLKRNJournalInfo* info = item->GetInfo();
    if (!info)
      item->SetInfo(new ZYLKRNJournalInfo(UnnumberedInfo));
    else if (info->GetNumber() == StartVertexInfo || info->GetNumber() == EndVertexInfo)
      while (item->GetOldObjects().Size() > 0) item->RemoveOldObject(item->GetOldObjects()[1]);
  }
  // A child list of the journal: the journal holds it.
  new ZYLKRNJournalList(iJournal);
}
