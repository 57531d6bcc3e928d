#include "ZYLPrtPrivateHoleExt.h"

#include <string>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLMfBRep.h"
#include "ZYLIMfGeom.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIShape.h"
#include "ZYLKRNJournal.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFHoleType.h"
#include "ZYLPrtHoleServices.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLSurface.h"

ZYLImplementClass(ZYLPrtPrivateHoleExt, ZYLBaseUnknown, ZYLDataExtension, "Hole", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtHole, ZYLPrtPrivateHoleExt);

namespace {

const char* const PrivateSource = "SolidShapingFeature\\PRTHOLE.m\\src\\ZYLPrtPrivateHoleExt";
const char* const AttrSketch = "Sketch";
const char* const AttrEndLimit = "EndLimit";
const char* const AttrRev = "Rev";
const char* const AttrThreadDepth = "ThreadDepth";
const char* const AttrThreadDiameter = "DiameterThread";
const char* const AttrPitch = "Pas";
const char* const AttrSense = "SensThread";
const char* const AttrInit = "Init";
constexpr double ThreadDiameterFactor = 1.1;
constexpr double DefaultPitch = 1.0;
constexpr int DefaultSense = 0;
constexpr double ParmCreationValue = 0.0;
constexpr int TopLimitMigrated = 1;

void Trace(const char* iOperation) {
  ZYLPrtHoleTraceLine((std::string("ZYLPrtPrivateHoleExt::") + iOperation).c_str());
}

// The sketch's edition, closed on every way out.
class SketchEdition {
 public:
  explicit SketchEdition(const ZYLISketch_var& iSketch) : _sketch(iSketch) { _sketch->OpenEdition(); }
  ~SketchEdition() {
    try {
      if (_sketch->IsInEdition()) _sketch->CloseEdition();
    } catch (...) {
      // The error under way is the caller's.
    }
  }
  SketchEdition(const SketchEdition&) = delete;
  SketchEdition& operator=(const SketchEdition&) = delete;

 private:
  ZYLISketch_var _sketch;
};

}  // namespace

ZYLPrtPrivateHoleExt::ZYLPrtPrivateHoleExt() = default;

ZYLPrtPrivateHoleExt::~ZYLPrtPrivateHoleExt() {
  try {
    CleanBody();
  } catch (...) {
    // A part already gone takes its bodies with it.
  }
}

ZYLSpecObject* ZYLPrtPrivateHoleExt::Hole() const { return ZYLPrtHoleSpec(GetImpl()); }

ZYLMathVector ZYLPrtPrivateHoleExt::SketchNormal() {
  ZYLISketch_var sketch(ZYLPrtHoleFeature(Hole(), AttrSketch).Get());
  if (!sketch) return ZYLMathVector(0.0, 0.0, 0.0);
  ZYLMathPoint origin;
  ZYLMathVector h, v;
  sketch->GetAbsoluteAxisData(origin, h, v);
  return h ^ v;
}

double ZYLPrtPrivateHoleExt::Resolution() {
  ZYLIShape_var shape(GetImpl());
  return shape ? shape->GetModelResolution() : 0.0;
}

ZYLICkeParm_var ZYLPrtPrivateHoleExt::Parm(const char* iName) {
  ZYLISpecObject_var held = ZYLPrtHoleFeature(Hole(), iName);
  return held ? ZYLICkeParm_var(held.Get()) : ZYLICkeParm_var();
}

void ZYLPrtPrivateHoleExt::SetOrigin2D(double iU, double iV) {
  Trace("SetOrigin2D");
  ZYLISketch_var sketch(ZYLPrtHoleFeature(Hole(), AttrSketch).Get());
  if (!sketch) ZYLPrtHoleRaise<ZYLPrtInternalError>(0x20003, "PrtInt3", PrivateSource, 143);
  {
    SketchEdition edition(sketch);
    const std::vector<ZYLI2DPoint*> points = sketch->GetPoints();
    if (points.empty()) ZYLPrtHoleRaise<ZYLPrtInternalError>(0x20003, "PrtInt3", PrivateSource, 143);
    sketch->SetPointCoordinates(points.front(), iU, iV);
    sketch->CloseEdition();
  }
  ZYLPrtNotifyModification<ZYLPrtModifyOriginNotification>(GetImpl());
}

void ZYLPrtPrivateHoleExt::SetTopLimit(int iExtentType, const ZYLISpecObject_var& iElement) {
  Trace("SetTopLimit");
  ZYLIPrtSimpleLimit_var limit(ZYLPrtHoleFeature(Hole(), AttrEndLimit).Get());
  if (!limit) return;
  limit->SetExtentType(iExtentType);
  std::vector<ZYLGeometry*> geometry;
  ZYLIMfGeom_var geom = iElement ? ZYLIMfGeom_var(iElement.Get()) : ZYLIMfGeom_var();
  bool surface = false;
  if (geom && geom->GetGeometry(geometry) == S_OK)
    for (ZYLGeometry* each : geometry)
      if (dynamic_cast<ZYLSurface*>(each) || dynamic_cast<ZYLFace*>(each)) surface = true;
  if (!surface) ZYLPrtHoleRaise<ZYLPrtInputError>(0x20001, "PrtInp1", PrivateSource, 216);
  ZYLISpecObject_var element = iElement;
  if (ZYLIMfFsur_var(iElement.Get())) {
    ZYLIFeaturize_var featurize(iElement.Get());
    ZYLISpecObject_var made = featurize ? featurize->Featurize(MfDuplicateFeature) : ZYLISpecObject_var();
    if (!made) ZYLPrtHoleRaise<ZYLPrtInternalError>(0x20003, "PrtInt3", PrivateSource, 228);
    element = made;
  }
  limit->SetInit(element);
}

void ZYLPrtPrivateHoleExt::SetTopLimitInit(int iExtentType, ZYLSpecAttribute* iInit) {
  Trace("SetTopLimitInit");
  ZYLISpecObject_var limitFeature = ZYLPrtHoleFeature(Hole(), AttrEndLimit);
  ZYLIPrtSimpleLimit_var limit(limitFeature.Get());
  if (!limit) return;
  limit->SetExtentType(iExtentType);
  ZYLSpecObject* feature = ZYLPrtFFeature(limitFeature);
  ZYLSpecAttribute* init = feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(AttrInit)) : nullptr;
  if (!init) return;
  if (!iInit)
    feature->UnsetAttributeValue(init);
  else
    feature->SetSpecAttribute(init, Hole(), iInit);
}

void ZYLPrtPrivateHoleExt::GetTopLimit(int& oExtentType, ZYLISpecObject_var& oElement) {
  Trace("GetTopLimit");
  ZYLISpecObject_var limitFeature = ZYLPrtHoleFeature(Hole(), AttrEndLimit);
  ZYLIPrtSimpleLimit_var limit(limitFeature.Get());
  if (!limit) return;
  oExtentType = limit->GetExtentType();
  ZYLSpecObject* feature = ZYLPrtFFeature(limitFeature);
  ZYLSpecAttribute* init = feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(AttrInit)) : nullptr;
  if (!init || !feature->TestAttributeValue(init)) return;
  ZYLSpecObject* holder = nullptr;
  ZYLSpecAttribute* referred = feature->GetSpecAttribute(init, &holder);
  if (referred && holder && holder->TestAttributeValue(referred) && referred->GetType() == tk_specobject)
    oElement = ZYLPrtFHandler(holder->GetSpecObject(referred));
}

void ZYLPrtPrivateHoleExt::GetTopLimitData(int& oLimitType, int& oPropagType, ZYLBaseUnknown_var& oGeometry) {
  Trace("GetTopLimitData");
  ZYLIPrtSimpleLimit_var limit(ZYLPrtHoleFeature(Hole(), AttrEndLimit).Get());
  if (!limit) return;
  limit->ExtractData();
  limit->GetLimitType(oLimitType);
  limit->GetPropagType(oPropagType);
  ZYLGeometry_var geometry;
  limit->GetInitGeom(geometry);
  oGeometry = ZYLBaseUnknown_var(geometry.Get());
  limit->ClearData();
}

void ZYLPrtPrivateHoleExt::GetSketch(ZYLISpecObject_var& oSketch) {
  Trace("GetSketch");
  oSketch = ZYLPrtHoleFeature(Hole(), AttrSketch);
}

void ZYLPrtPrivateHoleExt::GetAxisData(ZYLMathPoint& oOrigin, ZYLMathVector& oDirection,
                                       ZYLMathVector& oFirstDirection) {
  Trace("GetAxisData");
  oDirection = ZYLMathVector(1.0, 0.0, 0.0);
  if (ZYLINewHole_var hole = ZYLINewHole_var(GetImpl())) hole->GetOrigin(oOrigin, oDirection);
  ZYLISketch_var sketch(ZYLPrtHoleFeature(Hole(), AttrSketch).Get());
  if (!sketch) return;
  ZYLMathPoint origin;
  ZYLMathVector v;
  sketch->GetAbsoluteAxisData(origin, oFirstDirection, v);
}

void ZYLPrtPrivateHoleExt::CheckDirection(const ZYLMathDirection& iDirection, int iSetRev) {
  Trace("CheckDirection");
  const double tol = Resolution();
  const double c = ZYLMathVector(iDirection) * SketchNormal();
  if (tol * tol > std::fabs(c)) ZYLPrtHoleRaise<ZYLPrtPrismInputError>(0x20003, "PrtPrismInp3", PrivateSource, 341);
  if (iSetRev) Hole()->SetInteger(AttrRev, c >= 0.0 ? 1 : -1);
}

void ZYLPrtPrivateHoleExt::CheckLimitPlane(const ZYLMathPlane& iPlane) {
  Trace("CheckLimitPlane");
  try {
    CheckDirection(ZYLMathDirection(iPlane.GetNormal()), 0);
  } catch (ZYLErrorException& e) {
    if (!e.Peek()->IsAKindOf(ZYLPrtPrismInputError::ClassName())) throw;
    ZYLPrtHoleRaise<ZYLPrtPrismInputError>(0x20002, "PrtPrismInp2", PrivateSource, __LINE__);
  }
}

void ZYLPrtPrivateHoleExt::TestChangeTopLimit() {
  Trace("TestChangeTopLimit");
  ZYLIPrtSimpleLimit_var limit(ZYLPrtHoleFeature(Hole(), AttrEndLimit).Get());
  if (!limit || limit->GetExtentType() != 0) return;
  ZYLPrtHoleTraceLine("\n-> TestChangeTopLimit : Migration");
  limit->SetExtentType(TopLimitMigrated);
}

int ZYLPrtPrivateHoleExt::CkeckDirectionValidity(const ZYLMathDirection& iDirection) {
  Trace("CkeckDirectionValidity");
  const double tol = Resolution();
  return tol * tol <= std::fabs(ZYLMathVector(iDirection) * SketchNormal()) ? 1 : 0;
}

void ZYLPrtPrivateHoleExt::AddThreadAttribute() {
  Trace("AddThreadAttribute");
  ZYLSpecObject* hole = Hole();
  if (!hole) return;
  double holeDiameter = 0.0;
  if (ZYLINewHole_var newHole = ZYLINewHole_var(GetImpl())) newHole->GetDiameter(holeDiameter);
  double diameter = holeDiameter * ThreadDiameterFactor, pitch = DefaultPitch;
  int sense = DefaultSense;
  // The values the last build left on the part replace the defaults.
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(hole->GetFeatContainer()));
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  if (ZYLSpecObject* holder = prtPart ? prtPart->GetDefaultValueHolder() : nullptr) {
    if (ZYLPrtHoleValued(holder, AttrThreadDiameter)) diameter = holder->GetDouble(AttrThreadDiameter);
    if (ZYLPrtHoleValued(holder, AttrPitch)) pitch = holder->GetDouble(AttrPitch);
    if (ZYLPrtHoleValued(holder, AttrSense)) sense = holder->GetInteger(AttrSense);
  }
  for (const auto& [name, value] : {std::pair{AttrThreadDiameter, diameter}, std::pair{AttrPitch, pitch}}) {
    if (hole->GetAttrKeyPtr(ZYLUnicodeString(name))) continue;
    hole->AddAttribute(ZYLUnicodeString(name), tk_specobject);
    ZYLPrtFValueParameter(hole->GetFeatContainer(), hole, ZYLUnicodeString(name), 0, ZYLUnicodeString(name),
                          ParmCreationValue, value);
  }
  if (!hole->GetAttrKeyPtr(ZYLUnicodeString(AttrSense))) {
    hole->AddAttribute(ZYLUnicodeString(AttrSense), tk_integer);
    hole->SetInteger(AttrSense, sense);
  }
}

void ZYLPrtPrivateHoleExt::GetThreadDiameter(double& oValue) { oValue = ZYLPrtHoleStored(Parm(AttrThreadDiameter)); }
void ZYLPrtPrivateHoleExt::GetThreadDiameter(ZYLICkeParm_var& oParm) { oParm = Parm(AttrThreadDiameter); }
void ZYLPrtPrivateHoleExt::SetThreadDiameter(double iValue) { ZYLPrtHoleStore(Parm(AttrThreadDiameter), iValue); }
void ZYLPrtPrivateHoleExt::GetPitch(double& oValue) { oValue = ZYLPrtHoleStored(Parm(AttrPitch)); }
void ZYLPrtPrivateHoleExt::GetPitch(ZYLICkeParm_var& oParm) { oParm = Parm(AttrPitch); }
void ZYLPrtPrivateHoleExt::SetPitch(double iValue) { ZYLPrtHoleStore(Parm(AttrPitch), iValue); }
int ZYLPrtPrivateHoleExt::GetThreadSense() { return ZYLPrtHoleInteger(Hole(), AttrSense, DefaultSense); }
void ZYLPrtPrivateHoleExt::SetThreadSense(int iSense) {
  if (Hole() && Hole()->GetAttrKeyPtr(ZYLUnicodeString(AttrSense))) Hole()->SetInteger(AttrSense, iSense);
}
void ZYLPrtPrivateHoleExt::GetThreadDepth(double& oValue) { oValue = ZYLPrtHoleStored(Parm(AttrThreadDepth)); }
void ZYLPrtPrivateHoleExt::GetThreadDepth(ZYLICkeParm_var& oParm) { oParm = Parm(AttrThreadDepth); }
void ZYLPrtPrivateHoleExt::SetThreadDepth(double iValue) { ZYLPrtHoleStore(Parm(AttrThreadDepth), iValue); }

void ZYLPrtPrivateHoleExt::CleanBody() {
  ZYLPrtHoleTraceLine("\n-> Entree methode CleanBody");
  ZYLSpecObject* hole = Hole();
  ZYLIPrtContainer_var part(hole ? static_cast<ZYLBaseUnknown*>(hole->GetFeatContainer()) : nullptr);
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  for (ZYLBody** body : {&_threadSolid, &_sectionBody, &_relimitedBody}) {
    if (*body && factory) factory->Remove(static_cast<ZYLBaseUnknown*>(*body));
    *body = nullptr;
  }
  _journal.reset();
  _threadEdge = nullptr;
  _endEdge = nullptr;
}

void ZYLPrtPrivateHoleExt::CreateProfileRevolute(ZYLBody*& oBody) {
  ZYLPrtHoleTraceLine("\n-> CreateProfileRevolute ");
  oBody = nullptr;
  CleanBody();
}

void ZYLPrtPrivateHoleExt::CreateIntersection(ZYLBody*, ZYLBody*& oBody) {
  ZYLPrtHoleTraceLine("\n-> Entree Creation intersection");
  oBody = nullptr;
}

void ZYLPrtPrivateHoleExt::CreateIntersectionBody(ZYLBody*, ZYLBody*& oBody) {
  ZYLPrtHoleTraceLine("\n-> Entree Creation intersectionbody");
  oBody = nullptr;
}

void ZYLPrtPrivateHoleExt::ExtractOuterSkin(ZYLBody*, ZYLBody*& oSkin, ZYLFace*& oFace) {
  ZYLPrtHoleTraceLine("\n-> Entree Creation Peau exterieure");
  oSkin = nullptr;
  oFace = nullptr;
}
