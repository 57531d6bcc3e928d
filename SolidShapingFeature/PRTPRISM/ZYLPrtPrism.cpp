/*
 * Keeps the inputs of an extrusion on its feature and turns them into a body. The Modify methods
 * write an input and, except for the lengths, send a notification, while the Get methods read the
 * feature again on each call. BuildShape does the geometric work: it checks direction and profile,
 * reads both limits, opens a report, runs the prism operator and hands body and journal to the
 * report or the feature's build state. The order there matters, because the report supplies the
 * journal that the operators are created with.
 */
#include "ZYLPrtPrism.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCkeParm.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLDynTransformationOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLICkeParm.h"
#include "ZYLIDescendants.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketch.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKRNJournal.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMathTransformation.h"
#include "ZYLMfBRep.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtBuildScope.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtProfileEdges.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLTopOpErrors.h"
#include "ZYLSurface.h"
#include "ZYLTopPrism.h"

namespace {

const char* const AttrSketch = "Sketch";
const char* const AttrProfile = "Profile";
const char* const AttrDirection = "Direction";
const char* const AttrEndLimit = "EndLimit";
const char* const AttrStartLimit = "StartLimit";
const char* const AttrSym = "Sym";
const char* const AttrSymRel = "SymRel";
// The symmetry relation: the second length is the first's.
const char* const SymRelComment = "comment";
const char* const SymRelFamily = "family";
constexpr double SymRelFactor = 1.0;
constexpr double SymRelOffset = 0.0;
const char* const AttrSide = "Side";
const ZYLUnicodeString strPadType("Pad");

// Limit codes of the extraction.
constexpr int PrismLengthCode = 0;
constexpr int ThroughNextCode = 4;
constexpr int UpToNextCode = 2;
// The limit types (literal indexes of "PrismLimitType").
constexpr int PrismDimensionType = 0;
// Profile test codes.
constexpr int CodeOpenOnFirst = 0x20002;
constexpr int CodeOpenAmongSeveral = 0x20004;
constexpr int CodeSketchSix = 0x20006;
constexpr int CodeProfileTwo = 0x30002;
// GetBody: a face wanted (1), in a preview (2).
constexpr int PrismFaceWanted = 1;
constexpr int PreviewBody = 2;
constexpr int FaceDimension = 2;
constexpr int WireDimension = 1;
constexpr int ReportResultType = 1;
constexpr int TransformationOption = 0;
// Operator limit indexes and flags: the second limit is index 0 and flag 1.
constexpr int SecondIndex = 0;
constexpr int FirstIndex = 1;

const char* const PrismSource = "SolidShapingFeature\\PRTPRISM.m\\src\\ZYLPrtPrism";

void PrismTrace(const char* iOperation) { ZYLPrtTrace().TraPutLN((std::string("ZYLPrtPrism::") + iOperation).c_str()); }

// The line is passed in so that the error carries the place of the failed check, not of this
// helper.
[[noreturn]] void RaisePrism(uint32_t iId, const char* iKey, int iLine) {
  ZYLRaise(new ZYLPrtPrismInputError(iId, iKey, ZYLPrtErrorCatalog), PrismSource, iLine);
}

// Runs iBody, tracing "ERROR in ZYLPrtPrism::<op>" for a platform error
// before raising it again.
template <class F>
auto Framed(const char* iOperation, F&& iBody) -> decltype(iBody()) {
  // Only platform errors are traced; other exceptions pass without a line. Where framed calls
  // nest, as when GetProfile falls back to GetSketch, one error leaves a line for each frame, the
  // innermost first.
  try {
    return iBody();
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN((std::string("ERROR in ZYLPrtPrism::") + iOperation).c_str());
    throw;
  }
}

// What one limit gives the operator.
struct LimitData {
  int code = PrismLengthCode;
  int propagation = 0;
  // The length itself for a length limit, otherwise the distance from the limiting surface.
  double offset = 0.0;
  // Stays 0 for a length limit, whose offset is the length and not a shift from a surface.
  int hasOffset = 0;
  ZYLGeometry_var geometry;
  ZYLListPtrZYLCell cells;
  ZYLGeometry_var propagationBody;
  ZYLBaseUnknown_var naming;
  // Gives back the cells the limit handed out. A copy of this struct would release them a second
  // time, so pass it by reference, as ReadLimit and GiveLimit do.
  ~LimitData() {
    for (int i = 1; i <= cells.Size(); ++i)
      if (cells[i]) cells[i]->Release();
  }
};

void ReadLimit(const ZYLIPrtLimit_var& iLimit, LimitData& oData) {
  if (!iLimit) ZYLRaise(new ZYLPrtInternalError(0x20005, "PrtInt5", ZYLPrtErrorCatalog), PrismSource, __LINE__);
  // The getters below run between ExtractData and ClearData; keep new reads inside that pair.
  iLimit->ExtractData();
  iLimit->GetLimitType(oData.code);
  if (oData.code == PrismLengthCode) {
    oData.offset = iLimit->GetOffset();
  } else {
    iLimit->GetPropagType(oData.propagation);
    iLimit->GetInitGeom(oData.geometry);
    iLimit->GetInitGeomList(oData.cells);
    iLimit->GetPropagGeom(oData.propagationBody);
    iLimit->GetNamingSpec(oData.naming);
    oData.offset = iLimit->GetOffsetFromSurface();
    // Any shift other than zero counts, in either direction: -2.5 gives 1, 0.0 gives 0.
    oData.hasOffset = std::fabs(oData.offset) > 0.0 ? 1 : 0;
  }
  iLimit->ClearData();
}

// A plane given as a body of its one face (a datum plane) reaches the
// operator as that face's surface.
ZYLGeometry* LimitGeometry(ZYLGeometry* iGeometry) {
  auto* body = dynamic_cast<ZYLBody*>(iGeometry);
  // Geometry that is not a body goes back as it came, and so does a body with no face or with
  // several, since no single surface could stand for it.
  if (!body) return iGeometry;
  ZYLListPtrZYLCell faces;
  body->GetAllCells(faces, 2);
  auto* face = faces.Size() == 1 ? dynamic_cast<ZYLFace*>(faces[1]) : nullptr;
  ZYLSurface* surface = face ? face->GetSurface(nullptr) : nullptr;
  return surface ? static_cast<ZYLGeometry*>(surface) : iGeometry;
}

void GiveLimit(ZYLTopPrism& ioOperator, int iIndex, const LimitData& iData) {
  // The flag is the opposite of the index, so the first limit goes in with index 1 and flag 0.
  const int flag = iIndex == SecondIndex ? 1 : 0;
  ZYLBody* body = dynamic_cast<ZYLBody*>(iData.propagationBody.Get());
  // Extracted cells win over the single geometry, which is then not passed at all. They are copied
  // into a list of the base type because the operator's list overload takes geometries, not cells.
  if (iData.cells.Size() > 0) {
    ZYLListPtrZYLGeometry cells;
    for (int i = 1; i <= iData.cells.Size(); ++i) cells.Append(iData.cells[i]);
    ioOperator.SetLimit(iIndex, iData.code, flag, iData.offset, cells, body, iData.propagation, iData.hasOffset);
  } else {
    ioOperator.SetLimit(iIndex, iData.code, flag, iData.offset, LimitGeometry(iData.geometry.Get()), body,
                        iData.propagation, iData.hasOffset);
  }
}

std::string NameOf(const ZYLBaseUnknown_var& iObject) {
  // An object that is not a feature gives an empty name rather than an error.
  ZYLISpecObject_var feature(iObject.Get());
  return feature ? std::string(feature->GetName().ConvertToChar()) : std::string();
}

// One build's belongings.
using PrismBuildScope = ZYLPrtBuildScope<ZYLTopPrism>;

int BodyDimension(ZYLBody* iBody) {
  // The first domain alone decides. A body without domains gives 0, which is neither the face nor
  // the wire dimension, so BuildShape applies neither of its special treatments to it.
  ZYLDomain* domain = iBody && iBody->GetNbDomains() > 0 ? iBody->GetDomain(1) : nullptr;
  return domain ? domain->GetLowDimension() : 0;
}

// The profile test's code turned into the error raised.
[[noreturn]] void RaiseProfileError(int iCode, bool iHasSketch) {
  if (iCode == CodeOpenOnFirst)
    ZYLRaise(new ZYLPrtSketchInputError(0x20002, "PrtSketchInp2", ZYLPrtErrorCatalog), PrismSource, __LINE__);
  if (iCode == CodeOpenAmongSeveral)
    ZYLRaise(new ZYLPrtSketchInputError(0x20004, "PrtSketchInp4", ZYLPrtErrorCatalog), PrismSource, __LINE__);
  // Two different test codes end in the same error.
  if (iCode == CodeSketchSix || iCode == CodeProfileTwo)
    ZYLRaise(new ZYLPrtSketchInputError(0x20006, "PrtSketchInp6", ZYLPrtErrorCatalog), PrismSource, __LINE__);
  // Reached for codes not listed above, including 0, which is what remains when the profile lacks
  // the needed interfaces and the test never ran. Whether a sketch was found then chooses between
  // the profile error and the sketch error.
  if (!iHasSketch)
    ZYLRaise(new ZYLPrtProfileInputError(0x30003, "PrtProfileInp3", ZYLPrtErrorCatalog), PrismSource, __LINE__);
  ZYLRaise(new ZYLPrtSketchInputError(0x20001, "PrtSketchInp1", ZYLPrtErrorCatalog), PrismSource, __LINE__);
}

}  // namespace

ZYLPrtPrism::ZYLPrtPrism() = default;
ZYLPrtPrism::ZYLPrtPrism(ZYLBaseUnknown* iFeature) : ZYLPrtContourShape(iFeature) {}
ZYLPrtPrism::ZYLPrtPrism(const ZYLPrtPrism& iOther) = default;
ZYLPrtPrism::~ZYLPrtPrism() = default;

ZYLSpecObject* ZYLPrtPrism::Spec() const {
  return Feature() ? dynamic_cast<ZYLSpecObject*>(Feature()->GetImpl(0)) : nullptr;
}

ZYLBaseUnknown* ZYLPrtPrism::Object() const { return static_cast<ZYLBaseUnknown*>(Spec()); }

ZYLISpecObject_var ZYLPrtPrism::Attribute(const char* iName) const {
  ZYLSpecObject* feature = Spec();
  // An attribute that does not exist and one that has no value both come back unset, so callers
  // need a single test for a missing input.
  ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
  if (!key || !feature->TestAttributeValue(key)) return ZYLISpecObject_var();
  return ZYLISpecObject_var(feature->GetSpecObject(key));
}

ZYLIPrtLimit_var ZYLPrtPrism::Limit(const char* iName) const { return ZYLIPrtLimit_var(Attribute(iName).Get()); }

void ZYLPrtPrism::SetLength(const char* iLimit, double iLength) const {
  ZYLIPrtLimit_var limit = Limit(iLimit);
  if (!limit) return;
  ZYLICkeParm_var length = limit->GetOffsetParm();
  // A driven length is left alone without an error. Methods that write both lengths rely on this:
  // the write to a length driven by a relation simply has no effect.
  if (length && length->GetUserAccess() == ZYLCkeDriven) return;
  limit->SetOffset(iLength);
}

void ZYLPrtPrism::Notify(ZYLPrtModifyNotification& iNotification) {
  ZYLPrtDispatchModification(Object(), iNotification);
}

int ZYLPrtPrism::Build(int iBooleanType) {
  PrismTrace("Build");
  return ZYLPrtContourShape::Build(iBooleanType);
}

void ZYLPrtPrism::Initialize(const ZYLUnicodeString& iType) {
  PrismTrace("Initialize");
  ZYLSpecObject* feature = Spec();
  // An existing direction means the sub-features were made before, so a second call changes
  // nothing.
  if (!feature || Attribute(AttrDirection)) return;
  ZYLFeatContainer* container = feature->GetFeatContainer();
  ZYLIPrtFactory_var factory(container ? container->GetImpl(0) : nullptr);
  if (!factory) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), PrismSource, __LINE__);
  const std::string parmName = iType == strPadType ? "Length" : "Depth";
  // Makes a limit of length 0 and names both the limit and its length parameter. The parameter may
  // be missing and then goes unnamed, but a missing limit stops the initialisation.
  auto makeLimit = [&](const ZYLUnicodeString& iName) {
    ZYLIPrismLimit_var limit = factory->CreateLimit(0.0);
    if (!limit) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), PrismSource, __LINE__);
    ZYLISpecObject_var(limit.Get())->SetName(iName);
    ZYLICkeParm_var length = limit->GetOffsetParm();
    if (length && length->GetParm()) length->GetParm()->SetName(parmName);
    return ZYLISpecObject_var(limit.Get());
  };
  ZYLISpecObject_var first = makeLimit(strFirstLimit);
  ZYLISpecObject_var second = makeLimit(strSecondLimit);
  ZYLISpecObject_var profile = factory->CreateProfile();
  ZYLISpecObject_var axis = factory->CreateAxis1(0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
  ZYLIPrtAxis1_var axisItf(axis.Get());
  if (!profile || !axisItf)
    ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), PrismSource, __LINE__);
  // The axis is created with zero coordinates and has no usable direction until it is tied to the
  // profile here. The reversal on the next line must come after that.
  axisItf->SetDirection(profile);
  if (iType != strPadType) axisItf->ReverseDirection();
  axis->SetName(ZYLUnicodeString(AttrDirection));
  ZYLISpecAttrAccess_var access(Object());
  ZYLIDescendants_var descendants(Object());
  auto attach = [&](ZYLISpecAttrKey* iKey, const ZYLISpecObject_var& iChild) {
    // Two links are made: the attribute value, through which Attribute finds the child again, and
    // the place among the feature's descendants. The second is skipped when the feature has no
    // descendants interface.
    access->SetSpecObject(iKey, iChild.Get());
    if (descendants) descendants->AddChild(iChild);
  };
  attach(ZYLKeySetSolidShaping::GetKeyPrismDirection(access.Get()), axis);
  attach(ZYLKeySetSolidShaping::GetKeyPrismEndLimit(access.Get()), first);
  attach(ZYLKeySetSolidShaping::GetKeyPrismStartLimit(access.Get()), second);
  // The symmetry relation between the two lengths, inactive until SetSym.
  ZYLICkeParmFactory_var parameters(container ? container->GetImpl(0) : nullptr);
  ZYLCkeParmFactory* parms = parameters ? parameters->GetFactory() : nullptr;
  // Both lengths and a parameter factory are needed for the relation. Without it the feature is
  // still complete, and SetSym and GetSym then work from the Sym attribute and a copied length.
  ZYLICkeParm_var firstLength = ZYLIPrismLimit_var(first.Get())->GetOffsetParm();
  ZYLICkeParm_var secondLength = ZYLIPrismLimit_var(second.Get())->GetOffsetParm();
  if (parms && firstLength && secondLength)
    if (ZYLCkeRelation* relation = parms->CreateRelation(AttrSymRel, SymRelComment, SymRelFamily, firstLength->GetParm(),
                                                         secondLength->GetParm(), SymRelFactor, SymRelOffset))
      if (relation->GetFeature())
        attach(ZYLKeySetSolidShaping::GetKeyPrismSymRel(access.Get()),
               ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(relation->GetFeature())));
  attach(ZYLKeySetSolidShaping::GetKeyPrismProfile(access.Get()), profile);
}

// --- modifications

void ZYLPrtPrism::ModifySym(int iOn) {
  PrismTrace("ModifySym");
  Framed("ModifySym", [&] {
    if (iOn) {
      // Symmetry mirrors a length, so the second limit has to be a length before it is switched
      // on. The plain setter is used, so no start type notification goes out.
      if (GetStartType() != PrismDimensionType) SetStartType(PrismDimensionType);
      SetSym(iOn);
      ZYLPrtModifySymNotification sent;
      Notify(sent);
    } else {
      // The relation is switched off before the second length is reset to 0 below. In the other
      // order a length still driven by the relation would refuse the write and keep its old value.
      SetSym(0);
      ZYLPrtModifySymNotification sent;
      Notify(sent);
      SetStartOffset(0.0);
    }
  });
}

void ZYLPrtPrism::ModifyInnerSide(int iSide) {
  PrismTrace("ModifyInnerSide");
  // An error is traced as ModifySide although the entry trace says ModifyInnerSide, so a search
  // through the trace needs both names.
  Framed("ModifySide", [&] {
    SetInnerSide(iSide);
    ZYLPrtModifySideNotification sent;
    Notify(sent);
  });
}

void ZYLPrtPrism::ModifyDirection(const ZYLMathVector& iDirection) {
  PrismTrace("ModifyDirection");
  Framed("ModifyDirection", [&] {
    // A missing axis skips the change, but the notification is still sent.
    if (ZYLIPrtAxis1_var axis = ZYLIPrtAxis1_var(GetAxis().Get())) axis->SetDirection(iDirection);
    ZYLPrtModifyDirectionNotification sent;
    Notify(sent);
  });
}

void ZYLPrtPrism::ModifyDirection(ZYLISpecObject_var iReference) {
  PrismTrace("ModifyDirection");
  Framed("ModifyDirection", [&] {
    if (ZYLIPrtAxis1_var axis = ZYLIPrtAxis1_var(GetAxis().Get())) axis->SetDirection(iReference);
    ZYLPrtModifyDirectionNotification sent;
    Notify(sent);
  });
}

void ZYLPrtPrism::ReverseDirection() {
  PrismTrace("ReverseDirection");
  Framed("ReverseDirection", [&] {
    if (ZYLIPrtAxis1_var axis = ZYLIPrtAxis1_var(GetAxis().Get())) axis->ReverseDirection();
    ZYLPrtModifyDirectionNotification sent;
    Notify(sent);
  });
}

void ZYLPrtPrism::ModifyEndType(int iType) {
  PrismTrace("ModifyEndType");
  Framed("ModifyEndType", [&] {
    // A limit that is not a length cannot be mirrored, so symmetry goes off before the type
    // changes. Listeners therefore get the symmetry notification first and the type notification
    // second.
    if (iType != PrismDimensionType && GetSym() == 1) {
      SetSym(0);
      ZYLPrtModifySymNotification sym;
      Notify(sym);
    }
    SetEndType(iType);
    ZYLPrtModifyEndTypeNotification sent;
    Notify(sent);
  });
}

void ZYLPrtPrism::ModifyEndOffset(double iLength) {
  PrismTrace("ModifyEndOffset");
  Framed("ModifyEndOffset", [&] {
    SetEndOffset(iLength);
    // This matters for a feature without the relation, whose second length would otherwise keep
    // its old value. Where the relation drives that length, SetLength ignores the write.
    if (GetSym() == 1) SetStartOffset(iLength);
  });
}

void ZYLPrtPrism::ModifyEndInit(ZYLISpecObject_var iElement) {
  PrismTrace("ModifyEndInit");
  Framed("ModifyEndInit", [&] {
    SetEndInit(iElement);
    ZYLPrtModifyEndInitNotification sent;
    Notify(sent);
  });
}

void ZYLPrtPrism::ModifyEndOffsetFromSurface(double iLength) {
  PrismTrace("ModifyEndOffsetFromSurface");
  Framed("ModifyEndOffsetFromSurface", [&] { SetEndOffsetFromSurface(iLength); });
}

void ZYLPrtPrism::ModifyStartType(int iType) {
  PrismTrace("ModifyStartType");
  Framed("ModifyStartType", [&] {
    // Same rule as for the end limit: leaving the length type ends symmetry first, with its own
    // notification.
    if (iType != PrismDimensionType && GetSym() == 1) {
      SetSym(0);
      ZYLPrtModifySymNotification sym;
      Notify(sym);
    }
    SetStartType(iType);
    ZYLPrtModifyStartTypeNotification sent;
    Notify(sent);
  });
}

void ZYLPrtPrism::ModifyStartOffset(double iLength) {
  PrismTrace("ModifyStartOffset");
  Framed("ModifyStartOffset", [&] {
    SetStartOffset(iLength);
    // If the relation drives the second length, the write above was ignored and this one carries
    // the change. Asking for 8 puts 8 on the end limit, and the relation brings the start limit to
    // 8.
    if (GetSym() == 1) SetEndOffset(iLength);
  });
}

void ZYLPrtPrism::ModifyStartInit(ZYLISpecObject_var iElement) {
  PrismTrace("ModifyStartInit");
  Framed("ModifyStartInit", [&] {
    SetStartInit(iElement);
    ZYLPrtModifyStartInitNotification sent;
    Notify(sent);
  });
}

void ZYLPrtPrism::ModifyStartOffsetFromSurface(double iLength) {
  PrismTrace("ModifyStartOffsetFromSurface");
  Framed("ModifyStartOffsetFromSurface", [&] { SetStartOffsetFromSurface(iLength); });
}

// --- reading and writing the inputs

ZYLISpecObject_var ZYLPrtPrism::GetSketch() {
  PrismTrace("GetSketch");
  return Framed("GetSketch", [&] {
    // A sketch held directly on the feature wins. Otherwise the first sketch among the profile's
    // elements is taken, counting from 1, and a profile without sketches gives an unset result.
    if (ZYLISpecObject_var sketch = Attribute(AttrSketch)) return sketch;
    ZYLIPrtProfile_var profile(Attribute(AttrProfile).Get());
    const int count = profile ? profile->GetElementCount() : 0;
    for (int i = 1; i <= count; ++i) {
      ZYLISpecObject_var element;
      profile->GetElement(i, element);
      if (element && ZYLIPrtSketch_var(element.Get())) return element;
    }
    return ZYLISpecObject_var();
  });
}

ZYLISpecObject_var ZYLPrtPrism::GetProfile() {
  PrismTrace("GetProfile");
  return Framed("GetProfile", [&] {
    // A feature that has no profile attribute hands out its sketch in the profile's place, so
    // callers must query the profile interface and be ready for it to be absent.
    if (ZYLISpecObject_var profile = Attribute(AttrProfile)) return profile;
    return GetSketch();
  });
}

void ZYLPrtPrism::SetSym(int iOn) {
  PrismTrace("SetSym");
  ZYLSpecObject* feature = Spec();
  if (!feature) return;
  ZYLSpecAttribute* key = feature->GetAttrKeyPtr(ZYLUnicodeString(AttrSym));
  // The attribute is added on first use when the feature does not have it yet.
  if (!key) key = feature->AddAttribute(ZYLUnicodeString(AttrSym), tk_integer, tk_list, ZYLUnicodeString(), sp_IN);
  feature->SetInteger(key, iOn ? 1 : 0);
  // The relation makes the second length follow the first while it is
  // active; a feature without one copies the first length.
  if (ZYLICkeRelation_var relation = ZYLICkeRelation_var(Attribute(AttrSymRel).Get())) {
    if (iOn) relation->Activate();
    else relation->Deactivate();
  } else if (iOn) {
    SetStartOffset(GetEndOffset());
  }
}

int ZYLPrtPrism::GetSym() {
  PrismTrace("GetSym");
  return Framed("GetSym", [&] {
    // The relation's state has the last word when there is one. The Sym attribute is consulted
    // only without it, so changing the attribute alone does not switch symmetry on a feature that
    // has the relation.
    if (ZYLICkeRelation_var relation = ZYLICkeRelation_var(Attribute(AttrSymRel).Get()))
      return relation->IsActive() ? 1 : 0;
    ZYLSpecObject* feature = Spec();
    ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(AttrSym)) : nullptr;
    return key && feature->TestAttributeValue(key) && feature->GetInteger(key) ? 1 : 0;
  });
}

void ZYLPrtPrism::SetInnerSide(int iSide) {
  PrismTrace("SetInnerSide");
  ZYLSpecObject* feature = Spec();
  if (!feature) return;
  ZYLSpecAttribute* key = feature->GetAttrKeyPtr(ZYLUnicodeString(AttrSide));
  if (!key) {
    key = feature->AddAttribute(ZYLUnicodeString(AttrSide), tk_integer, tk_list, ZYLUnicodeString(), sp_IN);
    feature->SetInteger(key, 0);
  }
  feature->SetInteger(key, iSide);
}

int ZYLPrtPrism::GetInnerSide() {
  PrismTrace("GetInnerSide");
  return Framed("GetInnerSide", [&] {
    ZYLSpecObject* feature = Spec();
    if (!feature) return 0;
    ZYLSpecAttribute* key = feature->GetAttrKeyPtr(ZYLUnicodeString(AttrSide));
    // Reading can change the feature: a missing attribute is created here with 0. BuildShape takes
    // 0 to mean that no side has been chosen.
    if (!key) {
      key = feature->AddAttribute(ZYLUnicodeString(AttrSide), tk_integer, tk_list, ZYLUnicodeString(), sp_IN);
      feature->SetInteger(key, 0);
    }
    return feature->GetInteger(key);
  });
}

ZYLISpecObject_var ZYLPrtPrism::GetAxis() {
  PrismTrace("GetAxis");
  return Framed("GetAxis", [&] { return Attribute(AttrDirection); });
}

ZYLMathVector ZYLPrtPrism::GetDirection() {
  PrismTrace("GetDirection");
  return Framed("GetDirection", [&] {
    ZYLIPrtAxis1_var axis(GetAxis().Get());
    // Without an axis the vector is zero, the same value BuildShape rejects as a direction of no
    // length.
    return axis ? axis->GetDirection() : ZYLMathVector(0.0, 0.0, 0.0);
  });
}

ZYLISpecObject_var ZYLPrtPrism::GetReferenceDir() {
  PrismTrace("GetReferenceDir");
  return Framed("GetReferenceDir", [&] {
    ZYLIPrtAxis1_var axis(GetAxis().Get());
    return axis ? axis->GetDirReference() : ZYLISpecObject_var();
  });
}

int ZYLPrtPrism::IsDirectionReversed() {
  PrismTrace("IsDirectionReversed");
  return Framed("IsDirectionReversed", [&] {
    ZYLIPrtAxis1_var axis(GetAxis().Get());
    return axis ? axis->IsReversed() : 0;
  });
}

ZYLISpecObject_var ZYLPrtPrism::GetEndLimit() {
  PrismTrace("GetEndLimit");
  return Framed("GetEndLimit", [&] { return Attribute(AttrEndLimit); });
}

ZYLISpecObject_var ZYLPrtPrism::GetStartLimit() {
  PrismTrace("GetStartLimit");
  return Framed("GetStartLimit", [&] { return Attribute(AttrStartLimit); });
}

// Generates the eight accessors of one limit so that the end and start versions cannot drift
// apart. Setters do nothing when the limit is missing. Getters then return -1 for the type, which
// cannot be confused with 0, the length type, and 0.0 or an unset element for the rest. The offset
// goes through SetLength and so respects a driven length, whereas the offset from a surface is
// written directly.
#define ZYLPrtPrismLimitAccess(Which, AttrName)                                            \
  void ZYLPrtPrism::Set##Which##Type(int iType) {                                           \
    PrismTrace("Set" #Which "Type");                                                        \
    if (ZYLIPrtLimit_var limit = Limit(AttrName)) limit->SetExtentType(iType);              \
  }                                                                                         \
  int ZYLPrtPrism::Get##Which##Type() {                                                     \
    PrismTrace("Get" #Which "Type");                                                        \
    return Framed("Get" #Which "Type", [&] {                                                \
      ZYLIPrtLimit_var limit = Limit(AttrName);                                             \
      return limit ? limit->GetExtentType() : -1;                                           \
    });                                                                                     \
  }                                                                                         \
  void ZYLPrtPrism::Set##Which##Offset(double iLength) {                                    \
    PrismTrace("Set" #Which "Offset");                                                      \
    SetLength(AttrName, iLength);                                                           \
  }                                                                                         \
  double ZYLPrtPrism::Get##Which##Offset() {                                                \
    PrismTrace("Get" #Which "Offset");                                                      \
    return Framed("Get" #Which "Offset", [&] {                                              \
      ZYLIPrtLimit_var limit = Limit(AttrName);                                             \
      return limit ? limit->GetOffset() : 0.0;                                              \
    });                                                                                     \
  }                                                                                         \
  void ZYLPrtPrism::Set##Which##Init(ZYLISpecObject_var iElement) {                         \
    PrismTrace("Set" #Which "Init");                                                        \
    if (ZYLIPrtLimit_var limit = Limit(AttrName)) limit->SetInit(iElement);                 \
  }                                                                                         \
  ZYLISpecObject_var ZYLPrtPrism::Get##Which##Init() {                                      \
    PrismTrace("Get" #Which "Init");                                                        \
    return Framed("Get" #Which "Init", [&] {                                                \
      ZYLIPrtLimit_var limit = Limit(AttrName);                                             \
      return limit ? limit->GetInit() : ZYLISpecObject_var();                               \
    });                                                                                     \
  }                                                                                         \
  void ZYLPrtPrism::Set##Which##OffsetFromSurface(double iLength) {                         \
    PrismTrace("Set" #Which "OffsetFromSurface");                                           \
    if (ZYLIPrtLimit_var limit = Limit(AttrName)) limit->SetOffsetFromSurface(iLength);     \
  }                                                                                         \
  double ZYLPrtPrism::Get##Which##OffsetFromSurface() {                                     \
    PrismTrace("Get" #Which "OffsetFromSurface");                                           \
    return Framed("Get" #Which "OffsetFromSurface", [&] {                                   \
      ZYLIPrtLimit_var limit = Limit(AttrName);                                             \
      return limit ? limit->GetOffsetFromSurface() : 0.0;                                   \
    });                                                                                     \
  }
ZYLPrtPrismLimitAccess(End, AttrEndLimit)
ZYLPrtPrismLimitAccess(Start, AttrStartLimit)
#undef ZYLPrtPrismLimitAccess

// --- the shape

int ZYLPrtPrism::BuildShape(int iBooleanType, int iPreview) {
  // With iPreview set, no report is opened, the body goes to the build state, and errors are
  // raised without being attached to the feature's update error.
  PrismTrace("BuildShape");
  ZYLSpecObject* feature = Spec();
  ZYLBaseUnknown* object = Object();
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(container));
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  // The interfaces are only looked up here and are tested inside the try, so a missing one is
  // turned into an update error like other failures. The update error interface itself may be
  // absent, hence the separate tests on it.
  ZYLIPrtManageFeatBuild_var state(object);
  ZYLIShapeInOutAccess_var inOut(object);
  ZYLIUpdateError_var updateError(object);
  ZYLIPrtPrism_var prismExt(object);
  ZYLIShape_var shape(object);
  // Declared outside the try so that the report and the operator still exist while an error is
  // being handled.
  PrismBuildScope scope(factory, history);
  // The references read here (limits, the sick ones of an error) name
  // cells of the body the prism is built on, not of its former result.
  const ZYLMfBuildDecodeScope building(history, NameOf(ZYLBaseUnknown_var(object)));
  try {
    // 1-3: the context, the state reset, the report wanted or not.
    if (!feature || !factory || !history || !state || !inOut || !prismExt || !shape)
      ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), PrismSource, __LINE__);
    // The shape is marked stale before anything can fail, and the update error of a former build
    // is cleared so that it does not outlive its cause.
    state->ShapeIsNotUpToDate();
    if (updateError) updateError->UnsetUpdateError();
    const bool noReport = !state->ReportNecessity();
    // Starts as the requested type and may be changed by the call below. The rest of the build
    // uses this value, not iBooleanType.
    int internalType = iBooleanType;
    GetInternalBooleanType(iBooleanType, internalType);

    // 4-6: the direction.
    if (!GetAxis()) ZYLRaise(new ZYLPrtInternalError(0x20005, "PrtInt5", ZYLPrtErrorCatalog), PrismSource, __LINE__);
    ZYLMathVector vector = GetDirection();
    // The vector is scaled to length 1: (0, 3, 4) has norm 5 and becomes (0, 0.6, 0.8). The zero
    // test has to come before the division.
    const double norm =
        std::sqrt(vector.GetX() * vector.GetX() + vector.GetY() * vector.GetY() + vector.GetZ() * vector.GetZ());
    if (norm == 0.0) RaisePrism(0x20004, "PrtPrismInp4", __LINE__);
    ZYLMathVector direction(vector.GetX() / norm, vector.GetY() / norm, vector.GetZ() / norm);
    double value = 0.0;
    if (!prismExt->TestDirectionValidity(direction, value)) RaisePrism(0x20003, "PrtPrismInp3", __LINE__);

    // 7: the profile and its test.
    ZYLISpecObject_var profileFeature = GetProfile();
    ZYLIPrtPrismProfile_var profileTest(profileFeature.Get());
    ZYLIPrtProfile_var profile(profileFeature.Get());
    int code = 0;
    if (!profileTest || !profile || !profileTest->TestValidity(shape->IsFirstInTool(), code))
      RaiseProfileError(code, static_cast<bool>(GetSketch()));

    // 8-9: open or closed; the matter side of an open one.
    int closed = 1;
    // Only a profile of exactly one contour can count as open; with several the default of closed
    // stands. A single contour that cannot be read is treated as open.
    if (profile->GetContourCount() == 1) {
      ZYLIPrtContour_var contour;
      profile->GetContour(1, contour);
      closed = contour && contour->IsClosed() ? 1 : 0;
    }
    int matterSide = 1;
    if (!closed) {
      int side = GetInnerSide();
      if (side == 0) {
        // No side chosen yet: side 1 is stored on the feature, with its notification, so that
        // later builds find the same choice.
        ModifyInnerSide(1);
        side = 1;
      }
      // The operator gets 1 or 0 instead of a sign: side 1 gives 1, side -1 gives 0.
      matterSide = side >= 0 ? 1 : 0;
    }

    // 10-11: the limits.
    LimitData first, second;
    // From here on, first is the end limit and second is the start limit. Both free their
    // extracted cells when the try block is left, on success or on error.
    ReadLimit(Limit(AttrEndLimit), first);
    ReadLimit(Limit(AttrStartLimit), second);
    // Keeps a symmetric prism symmetric even when the stored second length lags behind: 10 and 4
    // are built as 10 and 10. This has to precede the operator's creation, which receives both
    // offsets.
    if (GetSym() == 1 && first.code == PrismLengthCode && second.code == PrismLengthCode) second.offset = first.offset;
    // The combined length test makes sense only when both limits are lengths; one that reaches for
    // geometry has no length to compare.
    if (first.code == PrismLengthCode && second.code == PrismLengthCode && !prismExt->TestDimValidity())
      RaisePrism(0x20001, "PrtPrismInp1", __LINE__);

    // 12: the input body.
    ZYLBody* inputBody = nullptr;
    // A closed profile built without a report does not need the input body, so it is not fetched.
    // An open one needs existing material to stop against, which is why a missing input feature is
    // an error for it alone.
    if (!closed || !noReport) {
      ZYLISpecObject_var input;
      inOut->GetInputFeature(input);
      if (input) inOut->GetBodyIN(inputBody);
      if (!input && !closed)
        ZYLRaise(new ZYLPrtSketchInputError(0x20002, "PrtSketchInp2", ZYLPrtErrorCatalog), PrismSource, __LINE__);
      // Set before the operator is configured, because the mode is read back from the state
      // further down and decides whether boolean results are collected.
      if (input && inputBody && !noReport) state->SetBothMode(1);
      if (input && !inputBody && iPreview)
        ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), PrismSource, __LINE__);
    }

    // 13: the report and its keys.
    ZYLKRNJournalList* journal = nullptr;
    // A preview skips this whole step, so journal stays null and the later steps that take it have
    // to accept that.
    if (!iPreview) {
      // A reported build starts from no scope, as the feature's build does.
      if (!noReport)
        if (ZYLIGeometricalElement_var element = ZYLIGeometricalElement_var(object)) element->DeleteScope();
      std::vector<std::string> operands, keys;
      ZYLListValZYLBaseUnknown_var operandList;
      ZYLListValZYLUnicodeString keyList;
      // Fills two pairs of parallel lists, names for the report and objects for the build state.
      // Going through one helper keeps operand and key at the same position in both pairs.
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
      // Limits follow the profile elements, the start before the end, and a length limit declares
      // nothing. Two profile elements, a start length and an end on a plane give three operands:
      // extruded, extruded, top.
      if (second.code != PrismLengthCode) declare(second.naming, MfKeyBottom);
      if (first.code != PrismLengthCode) declare(first.naming, MfKeyTop);
      scope.report = history->CreateReport(NameOf(ZYLBaseUnknown_var(object)), operands, keys);
      journal = scope.report->GetJournal();
      if (noReport) state->SetOperand(operandList, keyList);
    }

    // 14: the profile body.
    ZYLBody_var profileBody;
    // The option is 2 * 0 + 1 = 1 for a normal build and 2 * 1 + 1 = 3 for a preview.
    profile->GetBody(PreviewBody * iPreview + PrismFaceWanted, profileBody);
    ZYLBody* body = profileBody.Get();
    if (!body)
      ZYLRaise(new ZYLPrtSketchInputError(0x20001, "PrtSketchInp1", ZYLPrtErrorCatalog), PrismSource, __LINE__);
    // Measured on the profile body itself, before the placement below may replace it, and used
    // again when the operator is told about a wire.
    const int dimension = BodyDimension(body);
    if (dimension == FaceDimension) scope.Made(body);

    // 15: the sketch's local placement when no report is wanted.
    if (noReport) {
      // The profile is moved, not the finished prism, so the limits are still applied where the
      // copy lies.
      const ZYLMathTransformation placement = state->GetLocalSketchTransfo();
      std::unique_ptr<ZYLDynTransformationOperator> move(ZYLDynCreateTransformation(factory, body, journal));
      move->SetOption(TransformationOption);
      move->SetTransformation(placement);
      move->Run();
      body = move->GetResult();
      scope.Made(body);
      ZYLMathLine axis;
      double angle = 0.0;
      // A pure translation does not alter a direction, so only a rotation is applied to it. A
      // quarter turn about Z takes (1, 0, 0) to (0, 1, 0), and the length stays 1.
      if (placement.IsRotation(axis, angle)) direction = placement * direction;
    }

    // 16-17: the operator and its set-up.
    const int bothMode = state->IsBothMode();
    // When material is added, a through-next limit is handed over as up-to-next: code 4 becomes 2.
    // With internal type 3 it stays 4. The internal type is tested, so a swap made for the body's
    // polarity is taken into account.
    if (first.code == ThroughNextCode && internalType == 1) first.code = UpToNextCode;
    if (second.code == ThroughNextCode && internalType == 1) second.code = UpToNextCode;
    // The second offset comes before the first, matching the operator's indexes 0 and 1. Swapping
    // the two would exchange the prism's ends.
    scope.op.reset(ZYLTopCreatePrism(factory, body, direction, second.offset, first.offset, journal));
    if (OldShapeNecessity()) {
      ZYLPrtTrace().TraPutLN("ZYLPrtPrism::BuildShape SetOldShapeRequested");
      scope.op->SetOldShapeRequested(1);
    }
    // Null when the body was not fetched or the feature has no input, and the operator then works
    // without a limiting body.
    if (inputBody) scope.op->SetLimitingBody(inputBody);
    if (dimension == WireDimension) scope.op->SetWireProfile();
    if (!closed) scope.op->SetMatterSide(matterSide);
    scope.op->SetBothMode(bothMode);
    scope.op->SetBooleanType(internalType);
    // The limits repeat the offsets given at creation and add the code, the geometry and the
    // propagation. Index and data must go together: second with index 0, first with index 1.
    GiveLimit(*scope.op, SecondIndex, second);
    GiveLimit(*scope.op, FirstIndex, first);

    // 18-22: the run and its results.
    const std::string name = NameOf(ZYLBaseUnknown_var(object));
    ZYLPrtTrace().TraPutLN(("ZYLPrtPrism::BuildShape : " + name + " before ZYLTopPrism::Run").c_str());
    scope.op->Run();
    ZYLPrtTrace().TraPutLN(("ZYLPrtPrism::BuildShape : " + name + " after ZYLTopPrism::Run").c_str());
    ZYLBody* result = scope.op->GetResult();
    // The faces made from the profile's edges are named from its sketches'.
    ZYLPrtSketchOrigins origins;
    // Without a journal there is nothing to name, so a preview skips the collection and the
    // origins stay empty.
    if (journal) {
      std::vector<ZYLBody*> sketches;
      for (int i = 1; i <= profile->GetElementCount(); ++i) {
        ZYLISpecObject_var element;
        profile->GetElement(i, element);
        if (ZYLISketch_var sketch = ZYLISketch_var(element.Get())) sketches.push_back(sketch->GetBody());
      }
      // A profile placed as a pattern's copy is matched with the sketch
      // placed alike.
      origins.Collect(journal, body, sketches,
                      noReport ? state->GetLocalSketchTransfo() : ZYLMathTransformation());
    }
    // The origins are collected from the journal before it is processed and applied to it
    // afterwards, so these three calls should keep their order. Without a report the key number is
    // 0.
    ProcessJournalList(journal);
    origins.Apply(journal, scope.report ? scope.report->GetKeyNumber(MfKeyExtrudedFrom) : 0);
    // A normal reported build stores its body in the report. Other builds give the body to the
    // build state; one without a wanted report also leaves its journal there and keeps the report
    // that the journal came from.
    if (!iPreview && !noReport) {
      scope.report->StoreBody(result);
      scope.KeepReport();
    } else {
      state->SetBody(ZYLBody_var(result));
      if (noReport) state->SetCurrentJournal(journal);
      if (scope.report) scope.KeepReport();
    }
    // In this mode the operator delivers a second body and journal, for the boolean operation,
    // besides the prism itself.
    if (bothMode) {
      state->SetBooleanBody(scope.op->GetBooleanResult());
      state->SetBooleanJournal(scope.op->GetBooleanJournal());
    }
    // Only a preview is declared current at this point; a normal build leaves the stale mark set
    // above.
    if (iPreview) state->ShapeIsUpToDate();
  } catch (ZYLErrorException& e) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtPrism::BuildShape");
    ZYLError* caught = e.Peek();
    // A preview translates report and topology internal errors into general ones and lets the rest
    // pass as they are. It returns before the update error handling below, so a failed preview
    // does not mark the feature.
    if (iPreview) {
      if (caught->IsAKindOf(ZYLReportInternalError::ClassName()))
        ZYLRaise(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), PrismSource, __LINE__);
      if (caught->IsAKindOf(ZYLTopOpIntError::ClassName()))
        ZYLRaise(new ZYLPrtInternalError(0x20004, "PrtInt4", ZYLPrtErrorCatalog), PrismSource, __LINE__);
      throw;
    }
    // Both kinds of the feature's own errors are wrapped as input errors, and references that
    // could not be resolved are added as sick elements.
    if (caught->IsAKindOf(ZYLPrtInputError::ClassName()) || caught->IsAKindOf(ZYLPrtInternalError::ClassName())) {
      ZYLMfErrUpdate* error = CreateTopoInputError(updateError, caught);
      AddSickUnresolved(updateError, error);
      ZYLRaise(error, PrismSource, __LINE__);
    }
    if (caught->IsAKindOf(ZYLReportInternalError::ClassName())) {
      // The caught error is replaced by a general message. The message is released once wrapped,
      // because the wrapper is what gets raised.
      ZYLPrtInternalError* message = new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog);
      ZYLMfErrUpdate* error = CreateTopoInternalError(updateError, message);
      message->Release();
      AddSickUnresolved(updateError, error);
      ZYLRaise(error, PrismSource, __LINE__);
    }
    // Errors of the topological operators are wrapped directly, without adding unresolved
    // references as the branches above do. Input and internal ones keep their separate wrappers.
    if (caught->IsAKindOf(ZYLTopOpInError::ClassName()))
      ZYLRaise(CreateTopoInputError(updateError, caught), PrismSource, __LINE__);
    if (caught->IsAKindOf(ZYLTopOpIntError::ClassName()))
      ZYLRaise(CreateTopoInternalError(updateError, caught), PrismSource, __LINE__);
    throw;
  }
  return 0;
}
