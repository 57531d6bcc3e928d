/*
 * Gives a hole its internal services: top limit, direction checks, thread parameters and the
 * geometry of its thread. Settings are read by name from the hole's feature at each call, while
 * the thread geometry is kept in members between calls. Those calls have an order:
 * CreateProfileRevolute starts afresh and records the edges to follow, CreateIntersectionBody cuts
 * the solid to the body, and ExtractOuterSkin finds the faces those edges became through the
 * shared journal, copies them and clears the rest. A library error caught in one of these steps
 * gives a null result and clears the kept bodies.
 */
#include "ZYLPrtPrivateHoleExt.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLDynSectionOperator.h"
#include "ZYLLine.h"
#include "ZYLMathAxis.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPlane.h"
#include "ZYLPCurve.h"
#include "ZYLPoint.h"
#include "ZYLSkinOperator.h"
#include "ZYLTopRevol.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLWireOperator.h"
#include "ZYLCell.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLMfBRep.h"
#include "ZYLIDescendants.h"
#include "ZYLIMfGeom.h"
#include "ZYLPrtErrors.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIShape.h"
#include "ZYLKRNJournal.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFHoleType.h"
#include "ZYLPrtFilletServices.h"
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
// A hole of diameter 10 gets a default thread diameter of 11. The factor must stay above 1, as
// CreateProfileRevolute builds nothing unless the thread is wider than the hole.
constexpr double ThreadDiameterFactor = 1.1;
constexpr double DefaultPitch = 1.0;
constexpr int DefaultSense = 0;
constexpr double ParmCreationValue = 0.0;
constexpr int TopLimitMigrated = 1;
constexpr int TopUpToPlane = 3;      // the extent type of a top limit on a plane or face
constexpr int TopLimitUpToFace = 1;  // the limit type its data gives

void Trace(const char* iOperation) {
  ZYLPrtHoleTraceLine((std::string("ZYLPrtPrivateHoleExt::") + iOperation).c_str());
}

// The sketch's edition, closed on every way out.
class SketchEdition {
 public:
  // The handler is used at once without a test, so the caller must have checked that the sketch
  // exists.
  explicit SketchEdition(const ZYLISketch_var& iSketch) : _sketch(iSketch) { _sketch->OpenEdition(); }
  ~SketchEdition() {
    // An error leaving a destructor ends the program, so a failing close is swallowed here.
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

// The cross product of the sketch's two axes, or a zero vector without a sketch. The zero vector
// makes the dot product in CheckDirection 0, which is refused whenever the resolution is above 0.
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
    // The inner block ends the edition before the notification goes out, so whoever it reaches
    // finds a closed sketch.
    SketchEdition edition(sketch);
    // Only the first point of the sketch is moved, in the sketch's own coordinates; a sketch
    // without points raises, and the edition is still closed on the way out.
    const std::vector<ZYLI2DPoint*> points = sketch->GetPoints();
    if (points.empty()) ZYLPrtHoleRaise<ZYLPrtInternalError>(0x20003, "PrtInt3", PrivateSource, 143);
    sketch->SetPointCoordinates(points.front(), iU, iV);
    // Closed by hand so that an error of the close reaches the caller. The destructor then finds
    // no open edition and does nothing; left to the destructor alone, the error would be lost.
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
  // From here on iElement cannot be null: without an element there is no geometry, surface stays
  // false and this raises. The conversions below rely on it.
  if (!surface) ZYLPrtHoleRaise<ZYLPrtInputError>(0x20001, "PrtInp1", PrivateSource, 216);
  ZYLISpecObject_var element = iElement;
  // A face, of a surface or of a solid, is held as a duplicate of its own.
  const bool solidFace = static_cast<bool>(ZYLIMfRsur_var(iElement.Get()));
  if (solidFace || ZYLIMfFsur_var(iElement.Get())) {
    ZYLIFeaturize_var featurize(iElement.Get());
    ZYLISpecObject_var made = featurize ? featurize->Featurize(MfDuplicateFeature) : ZYLISpecObject_var();
    if (!made) ZYLPrtHoleRaise<ZYLPrtInternalError>(0x20003, "PrtInt3", PrivateSource, 228);
    element = made;
  }
  // SetInit takes the element in all cases but one: a solid's face with the up-to-plane extent
  // type, which is written to the attribute directly below.
  if (!solidFace || iExtentType != TopUpToPlane) {
    limit->SetInit(element);
    return;
  }
  // The hole starts on the solid's face it is drilled from: the face the
  // simple limit refuses to a pad's up-to-plane limit bounds the hole's top.
  limit->SetInit(ZYLISpecObject_var());
  ZYLISpecObject_var limitFeature = ZYLPrtHoleFeature(Hole(), AttrEndLimit);
  ZYLSpecObject* feature = ZYLPrtFFeature(limitFeature);
  ZYLSpecAttribute* init = feature ? feature->GetAttrKeyPtr(ZYLUnicodeString(AttrInit)) : nullptr;
  if (!init) return;
  // Writing the attribute directly goes round SetInit, so the duplicate is made a descendant of
  // the limit, and the change of Init is announced, by the two steps that follow.
  feature->SetSpecObject(init, element->GetSpecObject());
  if (ZYLIDescendants_var descendants{limitFeature.Get()}) descendants->AddChild(element);
  ZYLPrtNotifyModification<ZYLPrtModifyInitNotification>(feature);
}

// Links the limit to one of the hole's own attributes instead of an element, so the limit reads
// whatever that attribute holds. A null attribute unsets the link; the extent type is stored
// either way.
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
  // Leaves with the extent type already given and oElement as the caller passed it.
  if (!init || !feature->TestAttributeValue(init)) return;
  ZYLSpecObject* holder = nullptr;
  // Init may refer to an attribute of another object, as SetTopLimitInit makes it do. The
  // reference is followed to that attribute and its holder, and the value is taken only when it is
  // set and is an object.
  ZYLSpecAttribute* referred = feature->GetSpecAttribute(init, &holder);
  if (referred && holder && holder->TestAttributeValue(referred) && referred->GetType() == tk_specobject)
    oElement = ZYLPrtFHandler(holder->GetSpecObject(referred));
}

void ZYLPrtPrivateHoleExt::GetTopLimitData(int& oLimitType, int& oPropagType, ZYLBaseUnknown_var& oGeometry) {
  Trace("GetTopLimitData");
  ZYLIPrtSimpleLimit_var limit(ZYLPrtHoleFeature(Hole(), AttrEndLimit).Get());
  if (!limit) return;
  // Up to the solid's face the hole starts on: up to that face, its
  // surface the limiting geometry (as for a face of a surface).
  if (limit->GetExtentType() == TopUpToPlane)
    if (ZYLISpecObject_var element = limit->GetInit(); element && ZYLIMfRsur_var(element.Get())) {
      // Answered without ExtractData: extent type 3 on a solid's face gives limit type 1,
      // propagation 0 and the surface itself. Only the first geometry is looked at, and a missing
      // one or one that is not a surface raises.
      std::vector<ZYLGeometry*> geometry;
      ZYLIMfGeom_var geom(element.Get());
      if (geom) geom->GetGeometry(geometry);
      ZYLSurface* surface = geometry.empty() ? nullptr : dynamic_cast<ZYLSurface*>(geometry.front());
      if (!surface) ZYLRaise(new ZYLPrtLimitInputError(0x20005, "PrtLimitInp5", ZYLPrtErrorCatalog), __FILE__, __LINE__);
      oLimitType = TopLimitUpToFace;
      oPropagType = 0;
      oGeometry = ZYLBaseUnknown_var(surface);
      return;
    }
  // The three reads below belong between ExtractData and ClearData; a new read of the limit's data
  // must go inside that pair.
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
  // Set before the hole is asked, so the direction is not a zero vector when the object does not
  // answer ZYLINewHole. The thread steps divide by its norm.
  oDirection = ZYLMathVector(1.0, 0.0, 0.0);
  if (ZYLINewHole_var hole = ZYLINewHole_var(GetImpl())) hole->GetOrigin(oOrigin, oDirection);
  ZYLISketch_var sketch(ZYLPrtHoleFeature(Hole(), AttrSketch).Get());
  // Without a sketch, oFirstDirection stays as the caller passed it.
  if (!sketch) return;
  ZYLMathPoint origin;
  ZYLMathVector v;
  sketch->GetAbsoluteAxisData(origin, oFirstDirection, v);
}

void ZYLPrtPrivateHoleExt::CheckDirection(const ZYLMathDirection& iDirection, int iSetRev) {
  Trace("CheckDirection");
  const double tol = Resolution();
  const double c = ZYLMathVector(iDirection) * SketchNormal();
  // The dot product c nears 0 as the direction comes to lie in the sketch's plane. With a
  // resolution of 0.001 the bound is 0.000001, so only directions practically in that plane are
  // refused.
  if (tol * tol > std::fabs(c)) ZYLPrtHoleRaise<ZYLPrtPrismInputError>(0x20003, "PrtPrismInp3", PrivateSource, 341);
  // Rev keeps the side of the sketch the direction points to: 1 along the normal, -1 against it.
  // It is written only after the test above has passed, so a refused direction leaves it as it
  // was.
  if (iSetRev) Hole()->SetInteger(AttrRev, c >= 0.0 ? 1 : -1);
}

void ZYLPrtPrivateHoleExt::CheckLimitPlane(const ZYLMathPlane& iPlane) {
  Trace("CheckLimitPlane");
  // The direction test is applied to the plane's normal: it fails when the plane runs parallel to
  // the sketch's normal, and so would not cut a hole drilled along it. The 0 keeps Rev unchanged.
  try {
    CheckDirection(ZYLMathDirection(iPlane.GetNormal()), 0);
  } catch (ZYLErrorException& e) {
    // Only a prism input error is turned into the limit plane's own message; other errors pass on
    // unchanged.
    if (!e.Peek()->IsAKindOf(ZYLPrtPrismInputError::ClassName())) throw;
    ZYLPrtHoleRaise<ZYLPrtPrismInputError>(0x20002, "PrtPrismInp2", PrivateSource, __LINE__);
  }
}

// Turns an extent type of 0 into 1 and leaves other values alone, so a second call changes
// nothing.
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
  // The exact complement of the test in CheckDirection: a direction gets 1 here when that method
  // would accept it. This one neither raises nor writes Rev, which suits a query.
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
    // Each value is tested on its own: a holder with only a pitch replaces the pitch and leaves
    // the diameter at 1.1 times the hole's.
    if (ZYLPrtHoleValued(holder, AttrThreadDiameter)) diameter = holder->GetDouble(AttrThreadDiameter);
    if (ZYLPrtHoleValued(holder, AttrPitch)) pitch = holder->GetDouble(AttrPitch);
    if (ZYLPrtHoleValued(holder, AttrSense)) sense = holder->GetInteger(AttrSense);
  }
  // An attribute already on the hole keeps its value, so repeated calls add nothing. Diameter and
  // pitch are held as parameter objects, hence the object type; the sense further down is a plain
  // integer.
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

// A missing parameter reads as 0, the helper's default. CreateProfileRevolute relies on this: a
// thread diameter or depth of 0 means there is no thread to build.
void ZYLPrtPrivateHoleExt::GetThreadDiameter(double& oValue) { oValue = ZYLPrtHoleStored(Parm(AttrThreadDiameter)); }
void ZYLPrtPrivateHoleExt::GetThreadDiameter(ZYLICkeParm_var& oParm) { oParm = Parm(AttrThreadDiameter); }
void ZYLPrtPrivateHoleExt::SetThreadDiameter(double iValue) { ZYLPrtHoleStore(Parm(AttrThreadDiameter), iValue); }
void ZYLPrtPrivateHoleExt::GetPitch(double& oValue) { oValue = ZYLPrtHoleStored(Parm(AttrPitch)); }
void ZYLPrtPrivateHoleExt::GetPitch(ZYLICkeParm_var& oParm) { oParm = Parm(AttrPitch); }
void ZYLPrtPrivateHoleExt::SetPitch(double iValue) { ZYLPrtHoleStore(Parm(AttrPitch), iValue); }
int ZYLPrtPrivateHoleExt::GetThreadSense() { return ZYLPrtHoleInteger(Hole(), AttrSense, DefaultSense); }
void ZYLPrtPrivateHoleExt::SetThreadSense(int iSense) {
  // The attribute is not made here. Until AddThreadAttribute has added it, the call does nothing
  // and GetThreadSense goes on giving 0.
  if (Hole() && Hole()->GetAttrKeyPtr(ZYLUnicodeString(AttrSense))) Hole()->SetInteger(AttrSense, iSense);
}
void ZYLPrtPrivateHoleExt::GetThreadDepth(double& oValue) { oValue = ZYLPrtHoleStored(Parm(AttrThreadDepth)); }
void ZYLPrtPrivateHoleExt::GetThreadDepth(ZYLICkeParm_var& oParm) { oParm = Parm(AttrThreadDepth); }
void ZYLPrtPrivateHoleExt::SetThreadDepth(double iValue) { ZYLPrtHoleStore(Parm(AttrThreadDepth), iValue); }

// Empties the pipeline's state. The pointers are nulled after the removal, so a second call finds
// nothing to remove; without a factory they are only forgotten.
void ZYLPrtPrivateHoleExt::CleanBody() {
  ZYLPrtHoleTraceLine("\n-> Entree methode CleanBody");
  ZYLSpecObject* hole = Hole();
  ZYLIPrtContainer_var part(hole ? static_cast<ZYLBaseUnknown*>(hole->GetFeatContainer()) : nullptr);
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  // The bodies made from the thread solid go before it.
  for (ZYLBody** body : {&_relimitedBody, &_sectionBody, &_threadSolid}) {
    if (*body && factory) factory->Remove(static_cast<ZYLBaseUnknown*>(*body));
    *body = nullptr;
  }
  _journal.reset();
  // The two edges serve as keys into the journal, so they are dropped together with it.
  _threadEdge = nullptr;
  _endEdge = nullptr;
}

namespace {

constexpr int HoleSimple = 0;
constexpr int HoleCounterBored = 2;
constexpr int HoleCounterSunk = 3;
constexpr int HoleCounterDrilled = 4;
constexpr int HoleTypes = 10;
constexpr int Threaded = 1;
constexpr double HalfTurn = 180.0;
constexpr double FullTurn = 360.0;
// The thread's conical end: 60 degrees included.
const double ThreadConeFactor = std::sqrt(3.0) / 2.0;
const char* const BodyClass = "ZYLBody";

// The temporary geometry of a pipeline step: removed from the factory on
// every way out.
class PipelineScope {
 public:
  // Objects are removed in the order they were given to Made. What must outlive the step is not
  // registered: the thread solid, the section and the skin are left out for that reason.
  explicit PipelineScope(ZYLGeoFactory* iFactory) : _factory(iFactory) {}
  ~PipelineScope() {
    for (ZYLBaseUnknown* object : _made)
      if (_factory && object) _factory->Remove(object);
  }
  PipelineScope(const PipelineScope&) = delete;
  PipelineScope& operator=(const PipelineScope&) = delete;
  // A null may be registered, as the destructor skips it; the callers need not test an operator's
  // result first.
  void Made(ZYLBaseUnknown* iObject) { _made.push_back(iObject); }

 private:
  ZYLGeoFactory* _factory;
  std::vector<ZYLBaseUnknown*> _made;
};

ZYLMathPoint VertexPoint(ZYLVertex* iVertex) {
  // A missing vertex or point gives the origin, so EdgeJoins needs no null tests.
  ZYLPoint* point = iVertex ? iVertex->GetPoint() : nullptr;
  return point ? point->GetMathPoint() : ZYLMathPoint(0, 0, 0);
}

// 1 when the edge's two vertices lie within tol of a and b, either way.
bool EdgeJoins(ZYLEdge* iEdge, const ZYLMathPoint& iA, const ZYLMathPoint& iB, double iTol) {
  ZYLVertex* start = nullptr;
  ZYLVertex* end = nullptr;
  iEdge->GetVertices(&start, &end);
  const ZYLMathPoint p = VertexPoint(start), q = VertexPoint(end);
  const double tol2 = iTol * iTol;
  // Squared distances are compared with the squared tolerance, which spares the square roots.
  const auto near = [&](const ZYLMathPoint& x, const ZYLMathPoint& y) { return (x - y).SquareNorm() < tol2; };
  return (near(p, iA) && near(q, iB)) || (near(p, iB) && near(q, iA));
}

}  // namespace

void ZYLPrtPrivateHoleExt::CreateProfileRevolute(ZYLBody*& oBody) {
  ZYLPrtHoleTraceLine("\n-> CreateProfileRevolute ");
  oBody = nullptr;
  // Clears the previous run before the checks below. When one of them returns early, no old edge
  // or body is left for ExtractOuterSkin to take for the current thread.
  CleanBody();
  _journal = std::make_unique<ZYLKRNJournalList>();
  ZYLSpecObject* hole = Hole();
  ZYLIPrtContainer_var part(hole ? static_cast<ZYLBaseUnknown*>(hole->GetFeatContainer()) : nullptr);
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  ZYLINewHole_var newHole(GetImpl());
  ZYLIShape_var shape(GetImpl());
  if (!hole || !factory || !newHole || !shape) return;
  // Stands outside the try, so the lines and the wire go on a normal return and after a caught
  // error alike.
  PipelineScope scope(factory);
  try {
    // 1: only a threaded hole cutting a body of material has a thread.
    ZYLIMechanicalFeature_var mechanical(static_cast<ZYLBaseUnknown*>(hole));
    ZYLSpecObject* father = mechanical ? mechanical->GetMechanicalFather() : nullptr;
    ZYLIShapeFeatureProperties_var tool(static_cast<ZYLBaseUnknown*>(father));
    const bool removal = tool && tool->GetPolarity() == ZYLUnicodeString(ZYLMfPolarityRemove);
    double threadDiameter = 0, threadDepth = 0, holeDiameter = 0;
    GetThreadDiameter(threadDiameter);
    GetThreadDepth(threadDepth);
    newHole->GetDiameter(holeDiameter);
    // Each condition means there is no thread to show, not an error: the method returns with a
    // null body. The thread must be strictly wider than the hole, as the profile lies between the
    // two diameters at its end.
    if (shape->IsFirstInTool() || removal || newHole->GetThreadType() != Threaded || threadDiameter == 0 ||
        threadDepth == 0 || !(threadDiameter > holeDiameter))
      return;

    // 2-3: the inputs and the profile's plane.
    const int type = ZYLPrtHoleInteger(hole, "Type", HoleSimple) % HoleTypes;
    // The remainder by 10 gives the kind, so a stored 12 counts as 2, counterbored. The anchor is
    // read only for the two kinds whose start depends on it; for the others it is 0.
    const int anchor = type == HoleCounterBored || type == HoleCounterDrilled ? newHole->GetAnchorType() : 0;
    ZYLMathPoint origin;
    ZYLMathVector direction(1.0, 0.0, 0.0), first, unused;
    GetAxisData(origin, direction, first);
    direction = direction / direction.Norm();
    ZYLISpecObject_var limitFeature;
    newHole->GetStartLimit(limitFeature);
    ZYLIPrtLimit_var limit(limitFeature.Get());
    const double depth = limit ? limit->GetOffset() : 0.0;
    const double tol = Resolution();
    const ZYLMathVector normal = SketchNormal();
    ZYLMathPoint planeOrigin = origin;
    ZYLMathVector radial = first, along = direction;

    // 4: a direction element tilts the top of a simple hole.
    double k = 0.0;
    ZYLISpecObject_var element;
    newHole->GetDirection(element);
    if (element) {
      if (type == HoleSimple) {
        double c = direction * first;
        if (std::fabs(c) <= tol) c = direction * normal;
        // How far a slanted top reaches along the axis across the thread's radius. For an axis
        // square to the first direction and 45 degrees off the normal, c is 0.7071, the tangent is
        // 1 and a thread of diameter 12 gives k = 6.
        if (std::fabs(c) > tol) k = std::fabs(std::tan(std::acos(c)) * threadDiameter * 0.5);
      }
      const ZYLMathVector planeNormal = radial ^ along;
      // The two cross products leave the part of the first direction that is square to the axis,
      // so the radii used below are true distances from the axis. The division that follows makes
      // it a unit vector again.
      radial = direction ^ planeNormal;
      radial = radial / radial.Norm();
    }

    // 5: where the thread starts, below the head.
    double s0 = 0.0, h = 0.0;
    const double pi = ZYLPrtHolePi();
    if (type == HoleCounterBored) {
      ZYLICounterBoredHole_var bored(GetImpl());
      if (bored) bored->GetCBDepth(h);
      // With anchor 0 the profile is measured from the bottom of the counterbore. The hole's
      // bottom then lies at depth - h, which is why the flat test further down compares with that
      // value too.
      if (anchor == 0) planeOrigin = origin + along * h;
    } else if (type == HoleCounterSunk) {
      double e = 0, a = 0;
      if (ZYLICounterSunkHole_var sunk = ZYLICounterSunkHole_var(GetImpl())) {
        sunk->GetCSDepth(e);
        sunk->GetCSAngle(a);
      }
      // The thread starts where the countersink has narrowed to the thread's diameter. With depth
      // 5, angle 90 and diameters 12 and 10 this is 5 - 2 / (2 * tan 45), so 4.
      s0 = e - (threadDiameter - holeDiameter) / (2 * std::tan(a * pi / HalfTurn / 2));
    } else if (type == HoleCounterDrilled) {
      double dc = 0, a = 0, e = 0;
      if (ZYLICounterDrilledHole_var drilled = ZYLICounterDrilledHole_var(GetImpl())) {
        drilled->GetCDDiameter(dc);
        drilled->GetCDAngle(a);
        drilled->GetCDDepth(e);
      }
      // The height over which the cone narrows from dc to the thread's diameter: 20, 12 and 90
      // degrees give 8 / 2 = 4. With anchor 1 the start is j alone and e goes into h for the flat
      // test; otherwise e is added, so e = 3 starts the thread at 7.
      const double j = (dc - threadDiameter) / (2 * std::tan(a * pi / HalfTurn / 2));
      if (anchor == 1) s0 = j, h = e;
      else s0 = j + e;
    }
    (void)unused;

    // 6-8: the profile, flat or conical at its end.
    const bool flat = std::fabs(threadDepth - depth) <= tol || std::fabs(threadDepth - (depth - h)) <= tol;
    // The start may be negative: s0 = 0 and k = 6 give -6, which lifts the profile above its
    // origin so that it reaches across a slanted top.
    const double s = s0 - k, rt = threadDiameter / 2;
    const auto at = [&](double r, double z) { return planeOrigin + radial * r + along * z; };
    std::vector<ZYLMathPoint> points;
    if (flat) {
      // In both profiles the first two points bound the thread edge. The edge search and
      // _threadCorner depend on that order.
      points = {at(rt, s), at(rt, threadDepth), at(0, threadDepth), at(0, s)};
    } else {
      // The end narrows from the thread's radius to the hole's at 30 degrees to the axis.
      // Diameters 12 and 10 with a thread depth of 20 give z = 20 + 2 * 0.866, about 21.73; from
      // there the profile runs straight in to the axis.
      const double z = threadDepth + (threadDiameter - holeDiameter) * ThreadConeFactor;
      points = {at(rt, s), at(rt, threadDepth), at(holeDiameter / 2, z), at(0, z), at(0, s)};
    }
    // Both points lie at the thread's depth, so their distance is the thread's radius.
    // ExtractOuterSkin draws the end disc from them after the profile itself is gone.
    _threadCorner = points[1];
    _axisEnd = at(0, threadDepth);

    // 9: the wire, its thread edge and end edge.
    std::vector<ZYLCurve*> lines;
    for (size_t i = 0; i < points.size(); ++i) {
      // The remainder leads the last point back to the first, which closes the profile.
      ZYLLine* line = factory->CreateLine(points[i], points[(i + 1) % points.size()]);
      scope.Made(static_cast<ZYLBaseUnknown*>(line));
      lines.push_back(line);
    }
    ZYLWireOperator wires(factory, lines, nullptr);
    wires.SetForceClosure(1);
    wires.Run();
    ZYLBody* wire = wires.GetResult();
    scope.Made(static_cast<ZYLBaseUnknown*>(wire));
    ZYLListPtrZYLCell edges;
    if (wire) wire->GetAllCells(edges, 1);
    for (int i = 1; i <= edges.Size(); ++i) {
      auto* edge = dynamic_cast<ZYLEdge*>(edges[i]);
      if (!edge) continue;
      // Edges are recognised by where their ends lie, not by their place in the list. A flat
      // profile has no cone, so _endEdge stays null and no end disc is made later.
      if (!_threadEdge && EdgeJoins(edge, points[0], points[1], tol)) _threadEdge = edge;
      else if (!flat && !_endEdge && EdgeJoins(edge, points[1], points[2], tol)) _endEdge = edge;
      if (_threadEdge && (flat || _endEdge)) break;
    }

    // 10: the thread solid.
    const ZYLMathPlane axisPlane(planeOrigin, along);
    const ZYLMathAxis axis(planeOrigin, axisPlane.GetFirstDirection(), axisPlane.GetSecondDirection(), along);
    // The journal is passed in so that the recorded edges can be followed to the faces they sweep.
    // Without it ExtractOuterSkin would find no faces.
    std::unique_ptr<ZYLTopRevol> revolution(ZYLTopCreateRevol(factory, wire, axis, 0.0, FullTurn, _journal.get()));
    revolution->SetWireProfile();
    revolution->Run();
    _threadSolid = revolution->GetResult();
    oBody = _threadSolid;
  } catch (ZYLErrorException&) {
    ZYLPrtHoleTraceLine("\n->Erreur creation de la revol");
    oBody = nullptr;
    // A failed build is cleared as a whole: the later steps then find neither journal nor edges
    // and give empty results.
    CleanBody();
  }
}

void ZYLPrtPrivateHoleExt::CreateIntersection(ZYLBody* iThread, ZYLBody*& oBody) {
  ZYLPrtHoleTraceLine("\n-> Entree Creation intersection");
  oBody = nullptr;
  ZYLSpecObject* hole = Hole();
  ZYLIPrtContainer_var part(hole ? static_cast<ZYLBaseUnknown*>(hole->GetFeatContainer()) : nullptr);
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  if (!factory || !iThread) return;
  PipelineScope scope(factory);
  try {
    ZYLMathPoint origin;
    ZYLMathVector direction, first;
    GetAxisData(origin, direction, first);
    // The plane holds both the axis and the sketch's first direction, so it cuts the thread
    // lengthwise. The skin on it is temporary; only the section is kept.
    ZYLPlane* plane = factory->CreatePlane(origin, first, direction / direction.Norm());
    scope.Made(static_cast<ZYLBaseUnknown*>(plane));
    ZYLSkinOperator skins(factory, plane);
    skins.Run();
    ZYLBody* skin = skins.GetResult();
    scope.Made(static_cast<ZYLBaseUnknown*>(skin));
    std::unique_ptr<ZYLDynSectionOperator> section(CreateHybIntersect(factory, skin, iThread));
    section->Run();
    // The old section is removed only once the new one has run, and the new one stays the hole's
    // until the next call or CleanBody.
    if (_sectionBody) factory->Remove(static_cast<ZYLBaseUnknown*>(_sectionBody));
    _sectionBody = section->GetResult();
    oBody = _sectionBody;
  } catch (ZYLErrorException&) {
    ZYLPrtHoleTraceLine("\n->Erreur creation de la revol");
    oBody = nullptr;
    // This removes the thread solid too. When iThread is that solid, the caller's pointer must not
    // be used after a failure.
    CleanBody();
  }
}

void ZYLPrtPrivateHoleExt::CreateIntersectionBody(ZYLBody* iThread, ZYLBody*& oBody) {
  ZYLPrtHoleTraceLine("\n-> Entree Creation intersectionbody");
  oBody = nullptr;
  ZYLSpecObject* hole = Hole();
  ZYLIPrtContainer_var part(hole ? static_cast<ZYLBaseUnknown*>(hole->GetFeatContainer()) : nullptr);
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  if (!factory || !iThread) return;
  try {
    // 1-2: the body of the outermost tool the hole lies in.
    ZYLSpecObject* toolFeature = nullptr;
    ZYLIMechanicalFeature_var mechanical(static_cast<ZYLBaseUnknown*>(hole));
    // Climbs from father to father and overwrites toolFeature at each tool, so the last one met,
    // the outermost, remains. The climb ends at a part, except when the part is itself a tool: it
    // then counts as one and the climb goes on.
    for (ZYLSpecObject* father = mechanical ? mechanical->GetMechanicalFather() : nullptr; father;) {
      ZYLIMechanicalTool_var tool(static_cast<ZYLBaseUnknown*>(father));
      if (!tool && ZYLIPrtPart_var(static_cast<ZYLBaseUnknown*>(father))) break;
      if (tool) toolFeature = father;
      ZYLIMechanicalFeature_var up(static_cast<ZYLBaseUnknown*>(father));
      father = up ? up->GetMechanicalFather() : nullptr;
    }
    ZYLBody* body = nullptr;
    if (toolFeature) {
      // The result the tool hands out is tried first and the tool's own shape second; in both
      // lists the first body wins.
      if (ZYLIShapeInOutAccess_var inOut = ZYLIShapeInOutAccess_var(static_cast<ZYLBaseUnknown*>(toolFeature))) {
        ZYLISpecObject_var result;
        inOut->GetResultOUT(result);
        ZYLIShapeFeatureBody_var shapes = result ? ZYLIShapeFeatureBody_var(result.Get()) : ZYLIShapeFeatureBody_var();
        const std::unique_ptr<ZYLMfGeometryList> list = shapes ? shapes->GetShape(BodyClass) : nullptr;
        for (ZYLGeometry* each : list ? *list : ZYLMfGeometryList())
          if (!body) body = dynamic_cast<ZYLBody*>(each);
      }
      if (!body)
        if (ZYLIShapeFeatureBody_var shapes = ZYLIShapeFeatureBody_var(static_cast<ZYLBaseUnknown*>(toolFeature))) {
          const std::unique_ptr<ZYLMfGeometryList> list = shapes->GetShape(BodyClass);
          for (ZYLGeometry* each : list ? *list : ZYLMfGeometryList())
            if (!body) body = dynamic_cast<ZYLBody*>(each);
        }
    }
    // A tool that keeps no body of its own: the part's solid.
    ZYLBody_var solid;
    // The handler is declared outside this test so that it still holds the solid while the raw
    // pointer is used for the relimitation.
    if (!body) {
      solid = GetSolid(part);
      body = solid.Get();
    }
    if (!body) return;
    // 3: the thread kept where the body is.
    ZYLTopBooleanOperator relimit(factory, _journal.get(), nullptr);
    // Uses the journal of the revolution, so the history of the two edges runs on into the
    // relimited body, where ExtractOuterSkin looks for their faces.
    ZYLBody* kept = relimit.RelimitBody(body, iThread, 1);
    if (_relimitedBody) factory->Remove(static_cast<ZYLBaseUnknown*>(_relimitedBody));
    _relimitedBody = kept;
    oBody = kept;
  } catch (ZYLErrorException&) {
    ZYLPrtHoleTraceLine("\n->Erreur creation du body intersection");
    oBody = nullptr;
    CleanBody();
  }
}

namespace {

// The faces of the body among the last images of an edge in the journal.
std::vector<ZYLFace*> FacesMadeFrom(const ZYLKRNJournalList& iJournal, ZYLEdge* iEdge, ZYLBody* iBody) {
  std::vector<ZYLFace*> faces;
  if (!iEdge) return faces;
  ZYLListPtrZYLCell ofBody;
  iBody->GetAllCells(ofBody, 2);
  ZYLListPtrZYLGeometry lasts;
  iJournal.FindLasts(iEdge, lasts);
  // The lists count from 1. An image may be something other than a face, or a face of another
  // body, so only faces found in iBody are taken.
  for (int i = 1; i <= lasts.Size(); ++i)
    if (auto* face = dynamic_cast<ZYLFace*>(lasts[i]); face && ofBody.Locate(face)) faces.push_back(face);
  return faces;
}

// Whether two sets of faces of a body meet in one closed wire. Faces of
// one body meet where they share edges, so their section is the chains of
// their common edges: one chain, each of whose vertices ends two of its
// edges (a closed edge ends itself twice).
bool MeetInOneClosedWire(ZYLBody* iBody, const std::vector<ZYLFace*>& iFirst, const std::vector<ZYLFace*>& iSecond) {
  ZYLListPtr<ZYLFace> first, second;
  for (ZYLFace* face : iFirst) first.Append(face);
  for (ZYLFace* face : iSecond) second.Append(face);
  ZYLList<long> orientations, groups;
  const ZYLListPtr<ZYLCell> common = iBody->CommonEdges(&first, &second, orientations, groups);
  // Two separate chains, or no common edge at all, cannot be the single wire asked for.
  if (groups.Size() != 1 || common.Size() == 0) return false;
  std::map<ZYLVertex*, int> ends;
  for (int i = 1; i <= common.Size(); ++i) {
    auto* edge = dynamic_cast<ZYLEdge*>(common[i]);
    if (!edge) return false;
    ZYLVertex* start = nullptr;
    ZYLVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    // Two half circles sharing their two vertices give each a count of 2, and one full circle
    // gives its single vertex 2 at once. An arc cut open by the body leaves its end vertices at 1,
    // and the answer is then false.
    ++ends[start];
    ++ends[end];
  }
  for (const auto& [vertex, count] : ends)
    if (!vertex || count != 2) return false;
  return true;
}

}  // namespace

// Works from the members the earlier steps left, not from the body passed in, so
// CreateProfileRevolute must have run on this same object. The call uses them up: a second one
// finds nothing and gives nulls.
void ZYLPrtPrivateHoleExt::ExtractOuterSkin(ZYLBody*, ZYLBody*& oSkin, ZYLFace*& oFace) {
  ZYLPrtHoleTraceLine("\n-> Entree Creation Peau exterieure");
  oSkin = nullptr;
  oFace = nullptr;
  ZYLSpecObject* hole = Hole();
  ZYLIPrtContainer_var part(hole ? static_cast<ZYLBaseUnknown*>(hole->GetFeatContainer()) : nullptr);
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  // The faces the edges became lie on the last body of the pipeline.
  ZYLBody* holder = _relimitedBody ? _relimitedBody : _threadSolid;
  // Both outputs are already null here. The cleaning still runs, so a pipeline broken off halfway
  // leaves no bodies behind.
  if (!factory || !_journal || !_threadEdge || !holder) {
    CleanBody();
    return;
  }
  _journal->Tass();
  ZYLBody* skin = nullptr;
  ZYLFace* disc = nullptr;
  {
    // The inner block lets the plane, the arcs and the disc go before CleanBody removes the
    // pipeline's bodies.
    PipelineScope scope(factory);
    try {
      // 1-3: the faces the thread edge and the end edge became, in the
      // skin's first shell (copied: the pipeline's bodies go at the end).
      const std::vector<ZYLFace*> threadFaces = FacesMadeFrom(*_journal, _threadEdge, holder);
      const std::vector<ZYLFace*> endFaces = FacesMadeFrom(*_journal, _endEdge, holder);
      std::vector<ZYLTopSkinShell> shells{{holder, threadFaces}};
      shells.front().faces.insert(shells.front().faces.end(), endFaces.begin(), endFaces.end());
      // 4-5: where both groups meet in one closed wire, the end disc
      // closes the thread, in a second shell.
      ZYLBody* discBody = nullptr;
      ZYLListPtrZYLCell discFaces;
      // A thread cut open by the body, or one with a flat end and so no end faces, gets no disc
      // and goes on with the first shell alone.
      if (!threadFaces.empty() && !endFaces.empty() && MeetInOneClosedWire(holder, threadFaces, endFaces)) {
        // The disc the thread corner sweeps about the axis at the axis end
        // (our revolution makes solids only: the disc is the skin of its
        // plane within the circle of the thread's radius).
        ZYLMathPoint origin;
        ZYLMathVector direction(1.0, 0.0, 0.0), first;
        GetAxisData(origin, direction, first);
        direction = direction / direction.Norm();
        const ZYLMathPlane axisPlane(_axisEnd, direction);
        ZYLPlane* plane =
            factory->CreatePlane(_axisEnd, axisPlane.GetFirstDirection(), axisPlane.GetSecondDirection());
        scope.Made(static_cast<ZYLBaseUnknown*>(plane));
        // With a thread of diameter 12 this is 6: the circle on which the threaded part passes
        // into its conical end.
        const double radius = (_threadCorner - _axisEnd).Norm();
        const double pi = ZYLPrtHolePi();
        // The circle is given as two arcs, 0 to pi and pi to 2 * pi, centred on the plane's
        // origin, which is the axis end. Together they bound the disc.
        ZYLPCurve* halves[2] = {
            factory->CreatePCircle(plane, ZYLSurParam(0, 0), radius, ZYLCrvLimits(0, pi)),
            factory->CreatePCircle(plane, ZYLSurParam(0, 0), radius, ZYLCrvLimits(pi, 2 * pi))};
        for (ZYLPCurve* half : halves) scope.Made(static_cast<ZYLBaseUnknown*>(half));
        ZYLSkinOperator skins(factory, 2, halves, nullptr);
        skins.Run();
        discBody = skins.GetResult();
        scope.Made(static_cast<ZYLBaseUnknown*>(discBody));
        if (discBody) discBody->GetAllCells(discFaces, 2);
      }
      ZYLTopSkinShell discShell{discBody, {}};
      for (int i = 1; i <= discFaces.Size(); ++i)
        if (auto* face = dynamic_cast<ZYLFace*>(discFaces[i])) discShell.faces.push_back(face);
      if (!discShell.faces.empty()) shells.push_back(discShell);
      // 6: the skin; the answered face is the copy of the disc's last face.
      // Without a thread face there is no skin.
      ZYLKRNJournalList copies;
      if (!threadFaces.empty()) skin = ZYLTopCreateSkinOfFaces(factory, shells, &copies);
      // A disc is made only when thread faces were found, so the skin has been built and copies
      // filled whenever this branch runs.
      if (!discShell.faces.empty()) {
        ZYLListPtrZYLGeometry lasts;
        copies.FindLasts(discShell.faces.back(), lasts);
        for (int i = 1; i <= lasts.Size(); ++i)
          if (auto* face = dynamic_cast<ZYLFace*>(lasts[i])) disc = face;
      }
    } catch (ZYLErrorException&) {
      ZYLPrtHoleTraceLine("\n->Erreur extraction peau exterieure");
      // An error after the skin was made would leave it in the part's geometry with no one to
      // answer for it, so it is removed and both answers become null.
      if (skin) factory->Remove(static_cast<ZYLBaseUnknown*>(skin));
      skin = nullptr;
      disc = nullptr;
    }
  }
  // 7: the pipeline's bodies go.
  CleanBody();
  // The skin holds copies of the faces, so it outlives the cleaning above. The face may be null
  // beside a valid skin, when no end disc was made; the caller must test both.
  oSkin = skin;
  oFace = disc;
}
