/*
 * Turns a hole's stored values into a sketched half cross-section, and gives access to and checks
 * on the values of its head. BuildProfile gathers the inputs from the hole's interfaces, lets the
 * type's ReadHead add the head values, has ZYLPrtHoleChain compute the segments from plain
 * numbers, and only then touches the sketch. The accessors and the checks both go through the
 * hole's type object, where the parameters live. ActivateDepthCheck finds its check by position,
 * so it depends on the order in which CheckParameters made them.
 */
#include "ZYLPrtHoleBehaviors.h"

#include <cmath>
#include <string>

#include "ZYLCkeParm.h"
#include "ZYLExecLog.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDescendants.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtHoleExt.h"
#include "ZYLPrtHoleServices.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

namespace {

const char* const BehaviorSource = "SolidShapingFeature\\PRTHOLE.m\\src\\ZYLPrtHoleBehaviors";
const char* const AttrTypeObject = "TypeObject";
const char* const AttrProfile = "Profile";
// These values must agree with each class's Type() and with the cases of ZYLPrtMakeHoleBehavior:
// the chain and the depth correction branch on them.
constexpr int HoleSimple = 0;
constexpr int HoleTapered = 1;
constexpr int HoleCounterBored = 2;
constexpr int HoleCounterSunk = 3;
constexpr int HoleCounterDrilled = 4;
constexpr int ExtentBlind = 0;
constexpr int TopClosed = 0;
constexpr int BottomV = 1;
constexpr double HalfTurn = 180.0;
// An up-to depth too short for the head becomes this much longer than it.
constexpr double DepthMargin = 1.0;
// The depth check's place among the type object's relation children.
constexpr int BoredDepthCheck = 2;
// The countersink makes no diameter check, so its depth check comes first. Both positions follow
// the order of the MakeCheck calls in CheckParameters and must change with it.
constexpr int SunkDepthCheck = 1;

double Radians(double iDegrees) { return iDegrees * ZYLPrtHolePi() / HalfTurn; }

// The line is the caller's, so the error tells which angle test refused.
[[noreturn]] void RefuseAngle(int iLine) {
  ZYLPrtHoleRaise<ZYLPrtHoleInputError>(0x20001, "PrtHoleInp1", BehaviorSource, iLine);
}

// An angle of a cone (V bottom, countersink, counterdrill): within ]0, 180[.
void CheckConeAngle(double iDegrees, int iLine) {
  // Written as a negated range so that a NaN is refused too. At 0 the half angle's tangent is 0
  // and would be divided by; beyond 180 it turns negative.
  if (!(iDegrees > 0.0 && iDegrees < HalfTurn)) RefuseAngle(iLine);
}

// The profile's edition: the scripting journal off meanwhile; on any way
// out the edition closed and the journal back on.
class ProfileEdition {
 public:
  ProfileEdition() { ZYLIExecLogEnv::LogForbidden(); }
  ~ProfileEdition() {
    // An exception leaving a destructor ends the program, so a failed closing is swallowed here
    // and the journal still comes back on. After a normal run the edition is already closed and
    // only the journal is left to restore.
    try {
      if (_sketch && _sketch->IsInEdition()) _sketch->CloseEdition();
    } catch (...) {
      // The error under way is the caller's.
    }
    ZYLIExecLogEnv::LogAuthorized();
  }
  // A copy would close the same edition and turn the journal back on a second time.
  ProfileEdition(const ProfileEdition&) = delete;
  ProfileEdition& operator=(const ProfileEdition&) = delete;
  void Open(const ZYLISketch_var& iSketch) {
    // Kept before the opening, so that the destructor can still close the sketch if OpenEdition
    // raises part way.
    _sketch = iSketch;
    _sketch->OpenEdition();
  }

 private:
  ZYLISketch_var _sketch;
};

}  // namespace

double ZYLPrtHoleCorrectedDepth(const ZYLPrtHoleProfileInputs& iIn) {
  double d = iIn.d;
  if (iIn.e == ExtentBlind) return d;
  if (iIn.type == HoleCounterBored || iIn.type == HoleCounterSunk) {
    // With h = 10, a depth of 4 becomes 11; a depth of exactly 10 stays, as the test is strict.
    if (d < iIn.h) d = iIn.h + DepthMargin;
  } else if (iIn.type == HoleCounterDrilled) {
    // Length of the cone between the two radii, |R - r| / tan(theta / 2). With R = 10, r = 5 and
    // theta = 90 it is 5; with h = 8 any depth under 13 then becomes 14.
    const double cone = std::fabs(2 * iIn.R - 2 * iIn.r) / (2 * std::tan(Radians(iIn.theta) / 2));
    if (d < cone + iIn.h) d = cone + iIn.h + DepthMargin;
  }
  return d;
}

// Each segment must start where the one before it ends: BuildProfile reuses the previous end point
// and reads x0, y0 of the first segment only.
std::vector<ZYLPrtHoleSegment> ZYLPrtHoleChain(const ZYLPrtHoleProfileInputs& iIn) {
  // The angles first: nothing is drawn from one that gives no chain.
  if (iIn.e == ExtentBlind && iIn.b == BottomV) CheckConeAngle(iIn.beta, __LINE__);
  if (iIn.type == HoleCounterSunk || iIn.type == HoleCounterDrilled) CheckConeAngle(iIn.theta, __LINE__);
  // A taper may be zero or negative, unlike a cone angle: only its half angle has to stay within
  // 90 degrees either way for the tangent to be usable.
  if (iIn.type == HoleTapered && !(std::fabs(iIn.theta) < HalfTurn)) RefuseAngle(__LINE__);
  const double d = ZYLPrtHoleCorrectedDepth(iIn);
  const double r = iIn.r, h = iIn.h, R = iIn.R;
  const double half = Radians(iIn.theta) / 2;
  // Depth of the V's tip: with r = 5 and beta = 90 it lies 5 beyond the wall's bottom. For another
  // bottom type it is the depth itself, which gives a flat bottom.
  const auto apex = [&](double x) { return iIn.b == BottomV ? x + r / std::tan(Radians(iIn.beta) / 2) : x; };
  // These decide whether the chain reaches the axis at its ends. An up-to hole starts at the wall
  // (d, r) with no bottom line, and a top that is not closed ends at the outer radius.
  const bool blind = iIn.e == ExtentBlind, closed = iIn.t == TopClosed;
  std::vector<ZYLPrtHoleSegment> chain;
  const auto add = [&](double x0, double y0, double x1, double y1) { chain.push_back({x0, y0, x1, y1}); };
  // The wall's bottom: the depth from the origin for every anchor (the
  // bottom the values, the stored depth and the dimensions give).
  if (blind) add(apex(d), 0, d, r);
  switch (iIn.type) {
    case HoleTapered: {
      // The radius r is that of the bottom, and the taper widens towards the top: r = 5, d = 20,
      // theta = 10 give about 6.75. A negative angle narrows it.
      const double top = r + d * std::tan(half);
      add(d, r, 0, top);
      if (closed) add(0, top, 0, 0);
      break;
    }
    case HoleCounterBored:
    case HoleCounterDrilled: {
      // s is the depth of the head's floor, u that of its top. With h = 10 and d = 30, anchor 0
      // puts the head from 0 to 10 and the wall down to 30; another anchor puts the head from -10
      // to 0, with the wall still ending at 30.
      const double s = iIn.a != 0 ? 0.0 : h, u = iIn.a != 0 ? -h : 0.0;
      if (iIn.type == HoleCounterBored) {
        add(d, r, s, r);
        add(s, r, s, R);
      } else {
        // Where the cone meets the hole's wall: s = 8, r = 5, R = 10 and theta = 90 give 13. For
        // anchor 0 this is the length the depth correction allows for.
        const double coneFoot = s + (R - r) / std::tan(half);
        add(d, r, coneFoot, r);
        add(coneFoot, r, s, R);
      }
      add(s, R, u, R);
      if (closed) add(u, R, u, 0);
      break;
    }
    case HoleCounterSunk: {
      // The countersink has no radius of its own; it follows from depth and angle. With r = 5, h =
      // 3 and theta = 90 the top radius is 8. The anchor plays no part here.
      const double top = r + h * std::tan(half);
      add(d, r, h, r);
      add(h, r, 0, top);
      if (closed) add(0, top, 0, 0);
      break;
    }
    // A type outside the listed ones is drawn as a simple hole too.
    default:
      add(d, r, 0, r);
      if (closed) add(0, r, 0, 0);
      break;
  }
  return chain;
}

ZYLBaseUnknown* ZYLPrtHoleTypeBehavior::Hole() const { return _hole ? _hole->GetImpl() : nullptr; }

ZYLISpecObject_var ZYLPrtHoleTypeBehavior::TypeObject() const {
  return ZYLPrtHoleFeature(ZYLPrtHoleSpec(Hole()), AttrTypeObject);
}

void ZYLPrtHoleTypeBehavior::ActivateCheck(int iPosition, int iOn) {
  ZYLPrtHoleTraceLine("ZYLPrtHoleTypeBehavior::ActivateDepthCheck");
  ZYLISpecObject_var type = TypeObject();
  ZYLIDescendants_var children = type ? ZYLIDescendants_var(type.Get()) : ZYLIDescendants_var();
  if (!children) return;
  ZYLListVal<ZYLISpecObject_var> relations;
  children->ListChildren("ZYLICkeRelation", relations);
  // A type object without that child (its checks never made) is left as
  // it is.
  if (relations.Size() < iPosition) return;
  ZYLICkeRelation_var check(relations[iPosition].Get());
  if (!check) return;
  // Activate and Deactivate are called only on a real change of state.
  if (iOn && !check->IsActive())
    check->Activate();
  else if (!iOn && check->IsActive())
    check->Deactivate();
}

void ZYLPrtHoleTypeBehavior::BuildProfile(ZYLISpecObject_var& oProfile) {
  ZYLPrtHoleTraceLine("ZYLPrtHoleTypeBehavior::BuildProfile");
  // Emptied first, so that each early return below leaves the caller with no profile rather than
  // an old one.
  oProfile = NULL_var;
  ZYLBaseUnknown* object = Hole();
  ZYLSpecObject* hole = ZYLPrtHoleSpec(object);
  ZYLINewHole_var newHole(object);
  ZYLIPrtHole_var prtHole(object);
  if (!hole || !newHole || !prtHole || !_hole) return;

  // The inputs.
  ZYLPrtHoleProfileInputs in;
  in.type = Type();
  ZYLICkeParm_var diameter;
  newHole->GetDiameter(diameter);
  in.r = ZYLPrtHoleStored(diameter) / 2;
  ZYLISpecObject_var limitFeature;
  newHole->GetStartLimit(limitFeature);
  // Without a bottom limit the defaults stand: depth 0 and extent 0, which is blind. A V bottom
  // then keeps angle 0, which the chain refuses.
  ZYLIHoleLimit_var limit = limitFeature ? ZYLIHoleLimit_var(limitFeature.Get()) : ZYLIHoleLimit_var();
  if (limit) {
    in.d = ZYLPrtHoleStored(limit->GetOffsetParm());
    in.e = limit->GetExtentType();
  }
  in.b = newHole->GetBottomType();
  if (in.b == BottomV && limit) limit->GetBottomAngle(in.beta);
  in.a = newHole->GetAnchorType();
  ZYLISpecObject_var topElement;
  prtHole->GetTopLimit(in.t, topElement);
  // Virtual: each type fills only the head values it has, the others staying 0. It must come
  // before the chain, which reads them.
  ReadHead(in);
  const std::vector<ZYLPrtHoleSegment> chain = ZYLPrtHoleChain(in);

  // The placement: the axis, the sketch's first direction made normal to it.
  ZYLMathPoint origin;
  ZYLMathVector direction, first;
  prtHole->GetAxisData(origin, direction, first);
  // A null axis falls back to the x direction, so the division is never by zero.
  direction = direction.Norm() > 0 ? direction / direction.Norm() : ZYLMathVector(1, 0, 0);
  // Takes away the part of first that lies along the axis: with axis (0, 0, 1), first (3, 0, 4)
  // leaves (3, 0, 0), normalized below to (1, 0, 0).
  ZYLMathVector second = first - direction * (first * direction);
  // first was null or parallel to the axis: another normal is made by a cross product with x. That
  // is null only for an axis along x, for which the next line uses y.
  if (second.Norm() <= 0) second = direction ^ ZYLMathVector(1, 0, 0);
  if (second.Norm() <= 0) second = direction ^ ZYLMathVector(0, 1, 0);
  second = second / second.Norm();
  ZYLFeatContainer* container = hole->GetFeatContainer();
  ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(container));

  // Declared before the first change to the sketch, so that the journal stays off for the
  // deletion, the creation and the drawing alike.
  ProfileEdition edition;
  ZYLISpecObject_var profile = ZYLPrtHoleFeature(hole, AttrProfile);
  ZYLISketch_var sketch = profile ? ZYLISketch_var(profile.Get()) : ZYLISketch_var();
  if (sketch) {
    std::vector<ZYLI2DCurve*> curves;
    // The old curves are listed before new ones are drawn, so that the deletion takes only those.
    // The sketch feature itself is kept and moved to the current axis.
    _hole->ListProfileCurves(curves);
    std::vector<int> records, flags;
    _hole->MarkProfileReports(static_cast<int>(chain.size()), records, flags);
    _hole->ApplyProfileReports(records, flags);
    _hole->DeleteGeometries(curves);
    sketch->MoveToAxisData(origin, direction, second);
  } else {
    _hole->ApplyProfileReports({}, {});
    // The factory is needed only for a first profile, so its absence matters only here.
    if (!sketches) ZYLPrtHoleRaise<ZYLPrtInternalError>(0x20001, "PrtInt1", BehaviorSource, __LINE__);
    profile = sketches->CreateSketch(origin, direction, second);
    sketch = ZYLISketch_var(profile.Get());
    if (!sketch) ZYLPrtHoleRaise<ZYLPrtInternalError>(0x20001, "PrtInt1", BehaviorSource, __LINE__);
    // The profile lives and dies with the hole.
    ZYLPrtFAddDescendant(hole, ZYLPrtFFeature(profile));
    // This attribute is what the next call reads to find the sketch and redraw it instead of
    // creating another.
    hole->SetSpecObject(AttrProfile, ZYLPrtFFeature(profile));
  }
  oProfile = profile;

  edition.Open(sketch);
  ZYLI2DWFFactory* factory = sketch->GetFactory();
  ZYLI2DPoint* previous = nullptr;
  for (const ZYLPrtHoleSegment& segment : chain) {
    // Neighbouring lines share one point object, which keeps the chain connected: a closed blind
    // simple hole has 3 lines on 4 points.
    ZYLI2DPoint* start = previous ? previous : factory->CreatePoint(segment.x0, segment.y0);
    ZYLI2DPoint* end = factory->CreatePoint(segment.x1, segment.y1);
    factory->CreateLine(start, end);
    previous = end;
  }
  // Closed here and not left to the destructor, so that an error in closing reaches the caller.
  sketch->CloseEdition();
}

// --- the type accessors

void ZYLPrtTaperedHoleExt::GetAngle(ZYLICkeParm_var& oParm) {
  // A type object that does not answer this interface leaves oParm as it was passed.
  ZYLIPrtHoleTaperedType_var type(TypeObject().Get());
  if (type) type->GetAngle(oParm);
}
// oValue is written only when there is a parameter, so the caller's initial value serves as the
// default.
void ZYLPrtTaperedHoleExt::GetAngle(double& oValue) {
  ZYLICkeParm_var parm;
  GetAngle(parm);
  if (parm) oValue = ZYLPrtHoleStored(parm);
}
void ZYLPrtTaperedHoleExt::SetAngle(double iValue) {
  ZYLICkeParm_var parm;
  GetAngle(parm);
  ZYLPrtHoleStore(parm, iValue);
}
void ZYLPrtTaperedHoleExt::ReadHead(ZYLPrtHoleProfileInputs& ioInputs) { GetAngle(ioInputs.theta); }

// The counterbore, countersink and counterdrill accessors: one pattern.
#define ZYL_HOLE_ACCESSOR(Cls, Itf, Name, Getter)             \
  void Cls::Name(ZYLICkeParm_var& oParm) {                    \
    Itf##_var type(TypeObject().Get());                       \
    if (type) type->Getter(oParm);                            \
  }                                                           \
  void Cls::Name(double& oValue) {                            \
    ZYLICkeParm_var parm;                                     \
    Name(parm);                                               \
    if (parm) oValue = ZYLPrtHoleStored(parm);                \
  }
// The handle argument selects the overload of Name that gives the parameter, not its value; the
// new value is then stored through it.
#define ZYL_HOLE_SETTER(Cls, Setter, Name)                    \
  void Cls::Setter(double iValue) {                           \
    ZYLICkeParm_var parm;                                     \
    Name(parm);                                               \
    ZYLPrtHoleStore(parm, iValue);                            \
  }

// Each ACCESSOR line defines both overloads of a getter, so a new head value needs one such line,
// one SETTER line and the matching declarations in its class.
ZYL_HOLE_ACCESSOR(ZYLPrtCBHoleExt, ZYLIPrtHoleCBType, GetCBDiameter, GetDiameter)
ZYL_HOLE_ACCESSOR(ZYLPrtCBHoleExt, ZYLIPrtHoleCBType, GetCBDepth, GetDepth)
ZYL_HOLE_SETTER(ZYLPrtCBHoleExt, SetCBDiameter, GetCBDiameter)
ZYL_HOLE_SETTER(ZYLPrtCBHoleExt, SetCBDepth, GetCBDepth)
ZYL_HOLE_ACCESSOR(ZYLPrtCSHoleExt, ZYLIPrtHoleCSType, GetCSAngle, GetAngle)
ZYL_HOLE_ACCESSOR(ZYLPrtCSHoleExt, ZYLIPrtHoleCSType, GetCSDepth, GetDepth)
ZYL_HOLE_SETTER(ZYLPrtCSHoleExt, SetCSAngle, GetCSAngle)
ZYL_HOLE_SETTER(ZYLPrtCSHoleExt, SetCSDepth, GetCSDepth)
ZYL_HOLE_ACCESSOR(ZYLPrtCDHoleExt, ZYLIPrtHoleCDType, GetCDDiameter, GetDiameter)
ZYL_HOLE_ACCESSOR(ZYLPrtCDHoleExt, ZYLIPrtHoleCDType, GetCDAngle, GetAngle)
ZYL_HOLE_ACCESSOR(ZYLPrtCDHoleExt, ZYLIPrtHoleCDType, GetCDDepth, GetDepth)
ZYL_HOLE_SETTER(ZYLPrtCDHoleExt, SetCDDiameter, GetCDDiameter)
ZYL_HOLE_SETTER(ZYLPrtCDHoleExt, SetCDAngle, GetCDAngle)
ZYL_HOLE_SETTER(ZYLPrtCDHoleExt, SetCDDepth, GetCDDepth)

#undef ZYL_HOLE_ACCESSOR
#undef ZYL_HOLE_SETTER

void ZYLPrtCBHoleExt::ReadHead(ZYLPrtHoleProfileInputs& ioInputs) {
  // Stays 0 when the parameter is missing, which gives a head radius of 0.
  double diameter = 0;
  GetCBDiameter(diameter);
  ioInputs.R = diameter / 2;
  GetCBDepth(ioInputs.h);
}
// R is left at 0: the chain derives the countersink's top radius from these two values.
void ZYLPrtCSHoleExt::ReadHead(ZYLPrtHoleProfileInputs& ioInputs) {
  GetCSAngle(ioInputs.theta);
  GetCSDepth(ioInputs.h);
}
void ZYLPrtCDHoleExt::ReadHead(ZYLPrtHoleProfileInputs& ioInputs) {
  double diameter = 0;
  GetCDDiameter(diameter);
  ioInputs.R = diameter / 2;
  GetCDAngle(ioInputs.theta);
  GetCDDepth(ioInputs.h);
}

ZYLICkeParm_var ZYLPrtHoleTypeBehavior::HoleDiameter() const {
  ZYLICkeParm_var diameter;
  if (ZYLINewHole_var hole = ZYLINewHole_var(Hole())) hole->GetDiameter(diameter);
  return diameter;
}

// The hole's start limit is its bottom limit. Its offset parameter is the one BuildProfile reads
// as the depth, so check and drawing use the same length.
ZYLICkeParm_var ZYLPrtHoleTypeBehavior::HoleDepth() const {
  ZYLINewHole_var hole(Hole());
  if (!hole) return ZYLICkeParm_var();
  ZYLISpecObject_var bottom;
  hole->GetStartLimit(bottom);
  ZYLIPrtLimit_var limit(bottom.Get());
  return limit ? limit->GetOffsetParm() : ZYLICkeParm_var();
}

void ZYLPrtHoleTypeBehavior::MakeCheck(const ZYLICkeParm_var& iA1, const ZYLICkeParm_var& iA2, const char* iBody,
                                       bool iPublished, const char* iKey, const char* iDefault) {
  ZYLPrtHoleTraceLine("ZYLPrtHoleTypeBehavior::CheckParameters");
  ZYLSpecObject* hole = ZYLPrtHoleSpec(Hole());
  ZYLCkeParmFactory* factory = hole ? ZYLPrtFParmFactory(hole->GetFeatContainer()) : nullptr;
  ZYLCkeParm* a1 = iA1 ? iA1->GetParm() : nullptr;
  ZYLCkeParm* a2 = iA2 ? iA2->GetParm() : nullptr;
  ZYLIDescendants_var children(TypeObject().Get());
  // Tested before anything is created, so that no relation is left behind without a parent.
  if (!factory || !a1 || !a2 || !children) return;
  ZYLIParmPublisher_var publisher = iPublished ? ZYLIParmPublisher_var(Hole()) : ZYLIParmPublisher_var();
  // The names a1 and a2 used in iBody stand for the two parameters in the order of the list.
  ZYLCkeRelation* made = factory->CreateCheck("", "c", "f", {a1, a2}, iBody, publisher.Get(), false);
  ZYLSpecObject* feature = made ? made->GetFeature() : nullptr;
  ZYLICkeRelation_var check(static_cast<ZYLBaseUnknown*>(feature));
  if (!check) return;
  check->SetLevel(2);
  if (ZYLCkeParm* severity = ZYLCkeParm::FromLiteral(feature->GetSpecObject(ZYLCkeSeverityAttribute)))
    severity->Valuate(2);
  const ZYLUnicodeString message =
      ZYLMsgCatalog::BuildMessage(ZYLPrtErrorCatalog, iKey, nullptr, 0, ZYLUnicodeString(iDefault));
  if (ZYLICkeNaming_var naming = ZYLICkeNaming_var(static_cast<ZYLBaseUnknown*>(feature)))
    naming->SetMessage(message.ConvertToChar());
  check->Activate();
  // Being a child of the type object is what lets ActivateCheck find the relation later; the order
  // of these additions gives its position.
  children->AddChild(ZYLPrtFHandler(feature));
}

void ZYLPrtCBHoleExt::CheckParameters() {
  ZYLICkeParm_var diameter, depth;
  GetCBDiameter(diameter);
  GetCBDepth(depth);
  // The comparison is strict: a head of 20 on a hole of 10 satisfies it, equal diameters do not.
  // This check goes first, as BoredDepthCheck counts on the depth check being second.
  MakeCheck(diameter, HoleDiameter(), "a1>a2", false, "PrtHoleInp2", "CBDiam >= Diam");
  MakeCheck(depth, HoleDepth(), "a1<a2", true, "PrtHoleInp3", "CBDepth>= Depth");
}

void ZYLPrtCSHoleExt::CheckParameters() {
  ZYLICkeParm_var depth;
  GetCSDepth(depth);
  MakeCheck(depth, HoleDepth(), "a1<a2", true, "PrtHoleInp6", "CSDepth>= Depth");
}

void ZYLPrtCDHoleExt::CheckParameters() {
  ZYLICkeParm_var diameter, depth;
  GetCDDiameter(diameter);
  GetCDDepth(depth);
  MakeCheck(diameter, HoleDiameter(), "a1>a2", false, "PrtHoleInp4", "CDDiam >= Diam");
  // Compares the head depth alone; the length of the cone below it counts only in the depth
  // correction.
  MakeCheck(depth, HoleDepth(), "a1<a2", true, "PrtHoleInp5", "CDDepth>= Depth");
}

void ZYLPrtCBHoleExt::ActivateDepthCheck(int iOn) { ActivateCheck(BoredDepthCheck, iOn); }
void ZYLPrtCSHoleExt::ActivateDepthCheck(int iOn) { ActivateCheck(SunkDepthCheck, iOn); }
void ZYLPrtCDHoleExt::ActivateDepthCheck(int iOn) { ActivateCheck(BoredDepthCheck, iOn); }

// The caller owns the result and must test it for null. iHole is kept as a plain pointer, so the
// hole extension has to outlive the behaviour.
std::unique_ptr<ZYLPrtHoleTypeBehavior> ZYLPrtMakeHoleBehavior(int iType, ZYLPrtHoleExt* iHole) {
  switch (iType) {
    case HoleSimple: return std::make_unique<ZYLPrtSimpleHoleExt>(iHole);
    case HoleTapered: return std::make_unique<ZYLPrtTaperedHoleExt>(iHole);
    case HoleCounterBored: return std::make_unique<ZYLPrtCBHoleExt>(iHole);
    case HoleCounterSunk: return std::make_unique<ZYLPrtCSHoleExt>(iHole);
    case HoleCounterDrilled: return std::make_unique<ZYLPrtCDHoleExt>(iHole);
    default: return nullptr;
  }
}
