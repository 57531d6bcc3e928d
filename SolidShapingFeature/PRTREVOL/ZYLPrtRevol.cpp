/*
 * Turns a sketch-based profile and two angles into a revolved body, and gives access to those
 * inputs. Accessors fetch attributes through Spec and Attribute, and the angles pass through the
 * parameters behind them. BuildShape drives the rest in a fixed order: reset the build state, test
 * angles and profile, derive axis system and limit kinds, declare operands to the naming report,
 * run the topology operator, then hand result and journal to the report or the build state. The
 * journal must exist before the operator is created, and both mode must be settled before the
 * operator is configured. Errors are traced on the way out, and BuildShape's handler turns those
 * of a build into an update error on the feature.
 */
#include "ZYLPrtRevol.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLDomain.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketch.h"
#include "ZYLIRevol.h"
#include "ZYLKRNJournal.h"
#include "ZYLMathAxis.h"
#include "ZYLMathPlane.h"
#include "ZYLMfBRep.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtBuildScope.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopRevol.h"

namespace {

const char* const AttrSketch = "Sketch";
const char* const AttrProfile = "Profile";
const char* const AttrEndAngle = "EndAngle";
const char* const AttrStartAngle = "StartAngle";
const char* const RevolSource = "SolidShapingFeature\\PRTREVOL.m\\src\\ZYLPrtRevol";

// The smallest total turn accepted, and the largest, in degrees.
constexpr double MinTotalAngle = 0.0001;
// Both bounds are themselves accepted: a total of exactly 360 or exactly 0.0001 passes the strict
// comparisons in TestInputValidity.
constexpr double MaxTotalAngle = 360.0;
// Profile test codes.
constexpr int CodeOpenOffAxisFirst = 0x20003;
constexpr int CodeIsolatedPoint = 0x20006;
constexpr int CodeNotOneContour = 0x20007;
constexpr int CodeProfileTwo = 0x30002;
// Limit kinds: as drawn, or closed against the input body.
constexpr int LimitAsDrawn = 0;
constexpr int LimitOnBody = 2;
// Equal in value to LimitOnBody but passed as a different argument of SetLimit, so the two must
// not be merged.
constexpr int LimitPropagation = 2;
constexpr int StartLimitIndex = 0;
constexpr int EndLimitIndex = 1;
// GetBody: a face wanted (bit 0), in a preview (bit 1).
constexpr int ProfileFaceWanted = 1;
constexpr int PreviewBody = 2;
constexpr int FaceDimension = 2;
constexpr int WireDimension = 1;

// The temporary string lives until the end of the full expression, so its characters stay valid
// throughout the TraPutLN call.
void RevolTrace(const char* iOperation) { ZYLPrtTrace().TraPutLN((std::string("ZYLPrtRevol::") + iOperation).c_str()); }

// Runs iBody, tracing "ERROR in ZYLPrtRevol::<op>" for a platform error
// before raising it again.
template <class F>
auto Framed(const char* iOperation, F&& iBody) -> decltype(iBody()) {
  // Only platform errors are caught; other exceptions pass through untraced. The bare throw raises
  // the same error object again, so callers can still test its class. The deduced return type lets
  // the helper wrap lambdas that return a value as well as those that return nothing.
  try {
    return iBody();
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN((std::string("ERROR in ZYLPrtRevol::") + iOperation).c_str());
    throw;
  }
}

// The line number comes from the caller because __LINE__ taken in here would give the same line
// for every error.
template <class E>
[[noreturn]] void RaiseRevol(uint32_t iId, const char* iKey, int iLine) {
  ZYLRaise(new E(iId, iKey, ZYLPrtErrorCatalog), RevolSource, iLine);
}

// The profile test's code turned into the error raised.
[[noreturn]] void RaiseProfileError(int iCode, bool iHasSketch) {
  // Codes without a case of their own, including 0 when the test could not run at all, fall
  // through to the last two raises, where the presence of a sketch decides the message.
  if (iCode == CodeOpenOffAxisFirst) RaiseRevol<ZYLPrtRevolInputError>(0x20003, "PrtRevolInp3", __LINE__);
  if (iCode == CodeNotOneContour) RaiseRevol<ZYLPrtSketchInputError>(0x20007, "PrtSketchInp7", __LINE__);
  // Two different codes share one message: 0x30002 is also raised as 0x20006.
  if (iCode == CodeIsolatedPoint || iCode == CodeProfileTwo)
    RaiseRevol<ZYLPrtSketchInputError>(0x20006, "PrtSketchInp6", __LINE__);
  if (iHasSketch) RaiseRevol<ZYLPrtSketchInputError>(0x20001, "PrtSketchInp1", __LINE__);
  RaiseRevol<ZYLPrtProfileInputError>(0x30003, "PrtProfileInp3", __LINE__);
}

// Gives an empty string when the object is null or has no ZYLISpecObject interface, so callers can
// build operand names without testing first.
std::string NameOf(const ZYLBaseUnknown_var& iObject) {
  ZYLISpecObject_var feature(iObject.Get());
  return feature ? std::string(feature->GetName().ConvertToChar()) : std::string();
}

// Looks at the first domain only; a null body or one without domains gives 0, which matches
// neither FaceDimension nor WireDimension.
int BodyDimension(ZYLBody* iBody) {
  ZYLDomain* domain = iBody && iBody->GetNbDomains() > 0 ? iBody->GetDomain(1) : nullptr;
  return domain ? domain->GetLowDimension() : 0;
}

// One build's belongings.
using RevolBuildScope = ZYLPrtBuildScope<ZYLTopRevol>;

}  // namespace

ZYLPrtRevol::ZYLPrtRevol() = default;
ZYLPrtRevol::ZYLPrtRevol(ZYLBaseUnknown* iFeature) : ZYLPrtContourShape(iFeature) {}
ZYLPrtRevol::ZYLPrtRevol(const ZYLPrtRevol& iOther) = default;
ZYLPrtRevol::~ZYLPrtRevol() = default;

ZYLSpecObject* ZYLPrtRevol::Spec() const {
  return Feature() ? dynamic_cast<ZYLSpecObject*>(Feature()->GetImpl(0)) : nullptr;
}

// The key is looked up first because both the value test and the read need it. No feature, an
// unknown attribute name and an unset value all give the same empty handle.
ZYLISpecObject_var ZYLPrtRevol::Attribute(const char* iName) const {
  ZYLSpecObject* feature = Spec();
  ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
  if (!key || !feature->TestAttributeValue(key)) return ZYLISpecObject_var();
  return ZYLISpecObject_var(feature->GetSpecObject(key));
}

// The angle attribute holds a parameter object rather than a number, so the handle is asked for
// its parameter interface.
ZYLICkeParm_var ZYLPrtRevol::AngleParm(const char* iName) const {
  ZYLISpecObject_var literal = Attribute(iName);
  return literal ? ZYLICkeParm_var(literal.Get()) : ZYLICkeParm_var();
}

// A directly set sketch wins; otherwise the profile's elements are scanned from 1 and the first
// one that is a sketch is returned. Without a profile the count is 0 and the result is empty.
ZYLISpecObject_var ZYLPrtRevol::GetSketch() {
  RevolTrace("GetSketch");
  return Framed("GetSketch", [&] {
    if (ZYLISpecObject_var sketch = Attribute(AttrSketch)) return sketch;
    ZYLIPrtProfile_var profile(Attribute(AttrProfile).Get());
    const int count = profile ? profile->GetElementCount() : 0;
    for (int i = 1; i <= count; ++i) {
      ZYLISpecObject_var element;
      profile->GetElement(i, element);
      if (element && ZYLISketch_var(element.Get())) return element;
    }
    return ZYLISpecObject_var();
  });
}

// Falls back to the sketch when no profile is set. An error is swallowed here, so BuildShape sees
// an empty profile and raises its own profile error instead. An error inside GetSketch is traced
// twice, once by each method.
ZYLISpecObject_var ZYLPrtRevol::GetProfile() {
  RevolTrace("GetProfile");
  try {
    if (ZYLISpecObject_var profile = Attribute(AttrProfile)) return profile;
    return GetSketch();
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtRevol::GetProfile");
    return ZYLISpecObject_var();
  }
}

ZYLICkeParm_var ZYLPrtRevol::GetEndAngleParm() {
  RevolTrace("GetEndAngleParm");
  return Framed("GetEndAngleParm", [&] { return AngleParm(AttrEndAngle); });
}

ZYLICkeParm_var ZYLPrtRevol::GetStartAngleParm() {
  RevolTrace("GetStartAngleParm");
  return Framed("GetStartAngleParm", [&] { return AngleParm(AttrStartAngle); });
}

// A missing parameter reads as 0.0, not as an error. If both angles are missing, the total is 0
// and TestInputValidity refuses the build.
double ZYLPrtRevol::GetEndAngle() {
  RevolTrace("GetEndAngle");
  return Framed("GetEndAngle", [&] {
    ZYLIParmAsStored_var stored(AngleParm(AttrEndAngle).Get());
    return stored ? stored->GetValueStored() : 0.0;
  });
}

double ZYLPrtRevol::GetStartAngle() {
  RevolTrace("GetStartAngle");
  return Framed("GetStartAngle", [&] {
    ZYLIParmAsStored_var stored(AngleParm(AttrStartAngle).Get());
    return stored ? stored->GetValueStored() : 0.0;
  });
}

// Writes the stored value of an existing parameter; when the attribute is unset nothing is created
// and the call has no effect.
void ZYLPrtRevol::SetEndAngle(double iAngle) {
  RevolTrace("SetEndAngle");
  Framed("SetEndAngle", [&] {
    if (ZYLIParmAsStored_var stored = ZYLIParmAsStored_var(AngleParm(AttrEndAngle).Get()))
      stored->SetValueStored(iAngle);
  });
}

void ZYLPrtRevol::SetStartAngle(double iAngle) {
  RevolTrace("SetStartAngle");
  Framed("SetStartAngle", [&] {
    if (ZYLIParmAsStored_var stored = ZYLIParmAsStored_var(AngleParm(AttrStartAngle).Get()))
      stored->SetValueStored(iAngle);
  });
}

// Plain forwarding to the setter, so one call leaves two trace lines, the Modify one and the Set
// one.
void ZYLPrtRevol::ModifyEndAngle(double iAngle) {
  RevolTrace("ModifyEndAngle");
  SetEndAngle(iAngle);
}

void ZYLPrtRevol::ModifyStartAngle(double iAngle) {
  RevolTrace("ModifyStartAngle");
  SetStartAngle(iAngle);
}

void ZYLPrtRevol::TestInputValidity() {
  RevolTrace("TestInputValidity");
  Framed("TestInputValidity", [&] {
    // Start is measured backwards from the profile, so the turn is the sum of the two: start 30
    // and end 60 give 90. A negative angle offsets the other: start -60 and end 60 give 0 and are
    // refused. The absolute value admits a backward turn, such as start 0 and end -90.
    const double total = std::fabs(GetEndAngle() + GetStartAngle());
    if (total < MinTotalAngle) RaiseRevol<ZYLPrtRevolInputError>(0x20001, "PrtRevolInp1", __LINE__);
    if (total > MaxTotalAngle) RaiseRevol<ZYLPrtRevolInputError>(0x20004, "PrtRevolInp4", __LINE__);
  });
}

int ZYLPrtRevol::BuildShape(int iBooleanType, int iPreview) {
  RevolTrace("BuildShape");
  ZYLSpecObject* feature = Spec();
  ZYLBaseUnknown* object = static_cast<ZYLBaseUnknown*>(feature);
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(container));
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  ZYLIPrtManageFeatBuild_var state(object);
  ZYLIShapeInOutAccess_var inOut(object);
  ZYLIUpdateError_var updateError(object);
  ZYLIPrtRevol_var revolExt(object);
  ZYLIRevol_var revol(object);
  // Declared outside the try block, so it is still alive while the handler runs and is destroyed
  // only when the method is left, by return or by exception.
  RevolBuildScope scope(factory, history);
  // The references read here name cells of the body the revolution is
  // built on, not of its former result.
  const ZYLMfBuildDecodeScope building(history, NameOf(ZYLBaseUnknown_var(object)));
  try {
    // Tested inside the try block so that a missing interface goes through the same handler as the
    // later errors.
    if (!feature || !factory || !history || !state || !inOut || !revolExt || !revol)
      RaiseRevol<ZYLPrtInternalError>(0x20001, "PrtInt1", __LINE__);

    // The build state, the report wanted or not, the angles.
    state->ShapeIsNotUpToDate();
    // The former update error is cleared before the first input test, so an old message does not
    // outlive inputs that have since been corrected.
    if (updateError) updateError->UnsetUpdateError();
    const bool noReport = !state->ReportNecessity();
    // Starts as the requested type, which therefore stands if GetInternalBooleanType leaves its
    // second argument untouched.
    int internalType = iBooleanType;
    GetInternalBooleanType(iBooleanType, internalType);
    revol->TestInputValidity();

    // The profile and its test.
    ZYLISpecObject_var profileFeature = revol->GetProfile();
    ZYLIPrtRevolProfile_var profileTest(profileFeature.Get());
    ZYLIPrtProfile_var profile(profileFeature.Get());
    int code = 0;
    // When either interface is missing the test is skipped and code stays 0, which leads to one of
    // the two general profile errors.
    if (!profileTest || !profile || !profileTest->TestValidity(revol->IsFirstInTool(), code))
      RaiseProfileError(code, static_cast<bool>(revol->GetSketch()));
    // Only a single contour that reports itself open clears this flag. The open branch below can
    // therefore fetch contour 1 and use it without a null test.
    bool closed = true;
    if (profile->GetContourCount() == 1) {
      ZYLIPrtContour_var contour;
      profile->GetContour(1, contour);
      closed = !contour || contour->IsClosed();
    }

    // The sketch's axis.
    ZYLISketch_var sketch(revol->GetSketch().Get());
    // A profile that passed its own test is still refused here if no sketch can be found, because
    // the axis is the sketch's.
    if (!sketch || !sketch->GetAxis()) RaiseRevol<ZYLPrtRevolInputError>(0x20002, "PrtRevolInp2", __LINE__);
    ZYLMathLine axis;
    revolExt->GetAxis(axis);
    ZYLMathVector direction(1.0, 0.0, 0.0);
    direction = axis.GetDirection();

    // The reference point and the kinds of the two limits.
    int startKind = LimitAsDrawn, endKind = LimitAsDrawn;
    ZYLMathPoint reference;
    if (closed) {
      ZYLPrtTrace().TraPutLN("ZYLPrtRevol::BuildShape - Le Profil est ferme");
      profile->GetCenter(reference);
    } else {
      ZYLPrtTrace().TraPutLN("ZYLPrtRevol::BuildShape - Le Profil est ouvert");
      ZYLIPrtContour_var contour;
      profile->GetContour(1, contour);
      ZYLMathPoint first, second;
      contour->GetExtremities(first, second);
      // The midpoint of the two free ends, for example (2,0,0) and (6,0,0) give (4,0,0). It only
      // serves to place the origin, by projection onto the axis.
      reference = first + (second - first) * 0.5;
      // An end lying on the axis within the model resolution needs no closing and stays as drawn;
      // one further away is closed against the input body. The start kind follows the contour's
      // first extremity and the end kind its second, not the two angles.
      const double resolution = revol->GetModelResolution();
      if (axis.Distance(first) > resolution) startKind = LimitOnBody;
      if (axis.Distance(second) > resolution) endKind = LimitOnBody;
    }

    // The axis system; the angles as they are (the operator turns backwards
    // when the end comes before the start).
    const ZYLMathPoint origin = axis.Evaluate(axis.Project(reference));
    // The plane is needed only for its two directions, which complete the system whose last
    // direction is the axis.
    const ZYLMathPlane plane(origin, direction);
    const ZYLMathAxis system(origin, plane.GetFirstDirection(), plane.GetSecondDirection(), direction);
    // Start is negated because it is entered as a turn backwards: start 30 and end 90 run from -30
    // to 90, the 120 degrees that the angle test measured.
    const double start = -revol->GetStartAngle();
    const double end = revol->GetEndAngle();

    // The input body and both mode.
    ZYLISpecObject_var input;
    // Without an input feature inputBody stays null, and both mode is not requested below.
    inOut->GetInputFeature(input);
    ZYLBody* inputBody = nullptr;
    if (input) inOut->GetBodyIN(inputBody);
    if (inputBody && !noReport) state->SetBothMode(1);

    // The naming report.
    ZYLKRNJournalList* journal = nullptr;
    // A preview creates no report, so journal stays null and is passed to the operator as such. In
    // a build that keeps its report, the scope of the former result is deleted before the new
    // report is created.
    if (!iPreview) {
      if (!noReport) {
        ZYLIGeometricalElement_var result(object);
        if (result) result->DeleteScope();
      }
      std::vector<std::string> operands, keys;
      ZYLListValZYLBaseUnknown_var operandList;
      ZYLListValZYLUnicodeString keyList;
      // Fills the name lists for CreateReport and the object lists for SetOperand together, so
      // that operand and key stay at the same position in both pairs.
      auto declare = [&](const ZYLBaseUnknown_var& iOperand, const char* iKey) {
        operands.push_back(NameOf(iOperand));
        keys.emplace_back(iKey);
        operandList.Append(iOperand);
        keyList.Append(ZYLUnicodeString(iKey));
      };
      for (int i = 1; i <= profile->GetElementCount(); ++i) {
        ZYLISpecObject_var element;
        profile->GetElement(i, element);
        declare(ZYLBaseUnknown_var(element.Get()), MfKeyExtrudedFrom);
      }
      // The input is declared once per end closed on it, so possibly twice. Three profile elements
      // with both ends off the axis give 5 operands and 5 keys, and 7 report keys once start and
      // end are added.
      if (startKind == LimitOnBody) declare(ZYLBaseUnknown_var(input.Get()), MfKeyNone);
      if (endKind == LimitOnBody) declare(ZYLBaseUnknown_var(input.Get()), MfKeyNone);
      // The report is keyed by the revolution's start and end besides: its
      // end faces are named by them.
      std::vector<std::string> reportKeys = keys;
      reportKeys.emplace_back(MfKeyStart);
      reportKeys.emplace_back(MfKeyEnd);
      scope.report = history->CreateReport(NameOf(ZYLBaseUnknown_var(object)), operands, reportKeys);
      journal = scope.report->GetJournal();
      // Receives the keys without the start and end entries, so that they still match the operands
      // one to one.
      if (noReport) state->SetOperand(operandList, keyList);
    }

    // The profile's body: a face made for this build, or the sketch's wire.
    ZYLBody_var profileBody;
    // The flags combine to 1 for a build (2*0+1) and 3 for a preview (2*1+1).
    profile->GetBody(PreviewBody * iPreview + ProfileFaceWanted, profileBody);
    ZYLBody* body = profileBody.Get();
    // The sketch was checked above, so code 0 always ends in "PrtSketchInp1" here.
    if (!body) RaiseProfileError(0, static_cast<bool>(sketch));
    const int dimension = BodyDimension(body);
    // Registered before the operator is created, so the face is already in the scope's charge if
    // creation or Run raises.
    if (dimension == FaceDimension) scope.Made(body);

    // The operator.
    const int bothMode = state->IsBothMode();
    // The scope owns the operator, and its results are read further down while the scope is still
    // alive.
    scope.op.reset(ZYLTopCreateRevol(factory, body, system, start, end, journal));
    if (OldShapeNecessity()) {
      ZYLPrtTrace().TraPutLN("ZYLPrtRevol::BuildShape SetOldShapeRequested");
      scope.op->SetOldShapeRequested(1);
    }
    scope.op->SetBothMode(bothMode);
    scope.op->SetLimit(StartLimitIndex, startKind, 0.0, nullptr, inputBody, LimitPropagation, 0);
    scope.op->SetLimit(EndLimitIndex, endKind, 0.0, nullptr, inputBody, LimitPropagation, 0);
    scope.op->SetBooleanType(internalType);
    // Both mode needs the input body even when neither limit is closed on it.
    if (startKind == LimitOnBody || endKind == LimitOnBody || bothMode) scope.op->SetLimitingBody(inputBody);
    if (dimension == WireDimension) scope.op->SetWireProfile();

    const std::string name = NameOf(ZYLBaseUnknown_var(object));
    ZYLPrtTrace().TraPutLN(("ZYLPrtRevol::BuildShape : " + name + " before ZYLTopRevol::Run").c_str());
    scope.op->Run();
    ZYLPrtTrace().TraPutLN(("ZYLPrtRevol::BuildShape : " + name + " after ZYLTopRevol::Run").c_str());
    ZYLBody* result = scope.op->GetResult();
    ProcessJournalList(journal);

    // The result.
    if (noReport || iPreview) {
      state->SetBody(ZYLBody_var(result));
      if (noReport) state->SetCurrentJournal(journal);
      // A build without a stored result body still created a report, and the journal just given to
      // the state belongs to it, so the report must be kept. In a preview the pointer is null.
      if (scope.report) scope.KeepReport();
    } else {
      scope.report->StoreBody(result);
      scope.KeepReport();
    }
    if (bothMode) {
      state->SetBooleanBody(scope.op->GetBooleanResult());
      state->SetBooleanJournal(scope.op->GetBooleanJournal());
    }
    // Reached only when the run succeeded; a preview that fails leaves the shape marked as not up
    // to date from the start of the method.
    if (iPreview) state->ShapeIsUpToDate();
  } catch (ZYLErrorException& e) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtRevol::BuildShape");
    ZYLError* caught = e.Peek();
    // A preview sets no update error on the feature; apart from the replaced internal error, the
    // caught one goes on unchanged.
    if (iPreview) {
      if (caught->IsAKindOf(ZYLReportInternalError::ClassName()))
        RaiseRevol<ZYLPrtInternalError>(0x20003, "PrtInt3", __LINE__);
      throw;
    }
    ZYLMfErrUpdate* error = nullptr;
    if (caught->IsAKindOf(ZYLReportInternalError::ClassName())) {
      ZYLPrtInternalError* message = new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog);
      error = CreateTopoInternalError(updateError, message);
      // Gives up the reference obtained from new, once the update error has been created from the
      // message.
      message->Release();
    } else if (caught->IsAKindOf(ZYLPrtInputError::ClassName()) || caught->IsAKindOf(ZYLTopOpInError::ClassName())) {
      error = CreateTopoInputError(updateError, caught);
    } else {
      // An error of neither known internal class is only traced as unexpected; it is then wrapped
      // as an internal error like the others.
      if (!caught->IsAKindOf(ZYLPrtInternalError::ClassName()) && !caught->IsAKindOf(ZYLTopOpIntError::ClassName()))
        ZYLPrtTrace().TraPutLN("ZYLPrtRevol::BuildShape unexpected error");
      error = CreateTopoInternalError(updateError, caught);
    }
    // Must come before the raise, which does not return.
    AddSickUnresolved(updateError, error);
    ZYLRaise(error, RevolSource, __LINE__);
  }
  return 0;
}
