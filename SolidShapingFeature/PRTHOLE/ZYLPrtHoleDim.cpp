/*
 * Works out how the dimensions of a hole are shown: which parameters have one, where its points
 * lie, which face it measures and how it turns into the viewed planes. Register,
 * GetQuickTempDimension and GetElementsWithContainer each take a fresh HoleValues snapshot of the
 * hole that Served returns, and the last two recognise the requested parameter by identity with
 * Same. GetDimSolutions does without the snapshot: it reads stored constraints and places them
 * about the hole's axis. No parameter value is kept between calls, so a change of type or extent
 * shows at the next one.
 */
#include "ZYLPrtHoleDim.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ZYLCell.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeometry.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMathConstants.h"
#include "ZYLMathLine.h"
#include "ZYLMathTransformation.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDimConstraints.h"
#include "ZYLPrtHole.h"
#include "ZYLPrtHoleExt.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtHoleServices.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtExtDimHole, ZYLBaseUnknown, ZYLDataExtension, "Hole", "SolidShapingFeature");
ZYLBindInterface(ZYLIDimVisualization, ZYLPrtExtDimHole);

namespace {

constexpr int HoleSimple = 0;
constexpr int HoleTapered = 1;
constexpr int HoleCounterBored = 2;
constexpr int HoleCounterSunk = 3;
constexpr int HoleCounterDrilled = 4;
// The two wanted values are bits tested separately, so a mode of 3 fills both the geometry and the
// constraint.
constexpr int DimGeometryWanted = 1;
constexpr int DimConstraintWanted = 2;
constexpr int DiameterCode = 13;
constexpr int LengthCode = 6;
constexpr int AngleCode = 7;
// Diameter offsets are multiples of the bore radius and length offsets a share of the hole's
// depth: radius 10 gives 11.5 for the diameter and 15 for the thread diameter, depth 20 gives 5.
constexpr double DiameterOffset = 1.15;
constexpr double ThreadDiameterOffset = 1.5;
constexpr double LengthOffsetShare = 0.25;
constexpr double HalfTurn = 180.0;

const char* const AttrProfile = "Profile";

void Trace(const char* iLine) { ZYLPrtHoleTraceLine(iLine); }

// A dimension turned about a line by an angle (radians): its points and
// directions.
ZYLDimMath TurnedDimension(const ZYLDimMath& iGeometry, const ZYLMathLine& iAxis, double iAngle) {
  const ZYLMathTransformation turn(iAxis, iAngle);
  const ZYLMathPoint origin = iAxis.GetOrigin();
  // Starting from a copy keeps whatever is neither point nor direction, and a slot that was not
  // set is left as it was.
  ZYLDimMath turned = iGeometry;
  for (int slot = 1; slot <= ZYLDimMath::MaxSlots; ++slot) {
    ZYLMathPoint point;
    if (iGeometry.GetPoint(slot, point)) turned.SetPoint(slot, turn * point);
    ZYLMathVector direction;
    // The transformation moves points, so a direction is turned as the difference of two turned
    // points; this cancels the shift that comes with an axis away from the global origin.
    if (iGeometry.GetDirection(slot, direction)) turned.SetDirection(slot, turn * (origin + direction) - turn * origin);
  }
  return turned;
}

// Two handles match when they lead to the same underlying parameter. A null on either side never
// matches: a hole without a head has null head parameters, and a null request must not hit them.
bool Same(const ZYLICkeParm_var& iFirst, const ZYLICkeParm_var& iSecond) {
  return iFirst && iSecond && iFirst->GetParm() == iSecond->GetParm();
}

// A null vector comes back unchanged instead of being divided by zero, so callers may still hold a
// vector of length 0.
ZYLMathVector Unit(const ZYLMathVector& iVector) {
  const double norm = iVector.Norm();
  return norm > 0 ? iVector / norm : iVector;
}

// The hole's parameters and values as the dimensions read them.
struct HoleValues {
  int type = 0, bottom = 0, thread = 0, anchor = 0, extent = 0;
  ZYLICkeParm_var diameter, depth, bottomAngle, headDiameter, headDepth, angle, threadDepth, threadDiameter;
  double r = 0, d = 0, R = 0, h = 0, theta = 0, beta = 0, td = 0, tr = 0;

  explicit HoleValues(ZYLBaseUnknown* iHole) {
    ZYLIHole_var hole(iHole);
    // An object that does not answer as a hole keeps the zeros and null parameters above; Same
    // then matches nothing and no dimension is offered.
    if (!hole) return;
    hole->GetParameters(type, bottom, thread, anchor, diameter, depth, bottomAngle, headDiameter, headDepth, angle,
                        threadDepth);
    ZYLIPrtHole_var prtHole(iHole);
    if (ZYLPrtHoleThreadOn() && prtHole) {
      prtHole->GetThreadDiameter(threadDiameter);
      prtHole->GetThreadDiameter(tr);
      // Kept as a radius, like r and R.
      tr /= 2;
    }
    ZYLISpecObject_var limit;
    if (ZYLINewHole_var newHole = ZYLINewHole_var(iHole)) newHole->GetStartLimit(limit);
    // Without a simple limit the extent stays 0, which the methods below read as blind.
    if (ZYLIPrtSimpleLimit_var simple = ZYLIPrtSimpleLimit_var(limit.Get())) extent = simple->GetExtentType();
    // The parameters hold angles in degrees while the trigonometry below needs radians: 90 becomes
    // 1.571.
    const double toRadians = ZYLPrtHolePi() / HalfTurn;
    r = ZYLPrtHoleStored(diameter) / 2;
    d = ZYLPrtHoleStored(depth);
    R = ZYLPrtHoleStored(headDiameter) / 2;
    h = ZYLPrtHoleStored(headDepth);
    theta = ZYLPrtHoleStored(angle) * toRadians;
    beta = ZYLPrtHoleStored(bottomAngle) * toRadians;
    td = ZYLPrtHoleStored(threadDepth);
  }
  // These two types have a head diameter of their own and follow the anchor; the top radius of a
  // countersink is derived from its angle and depth instead.
  bool Headed() const { return type == HoleCounterBored || type == HoleCounterDrilled; }
};

}  // namespace

ZYLPrtExtDimHole::ZYLPrtExtDimHole() { Trace("ZYLPrtExtDimHole::ZYLPrtExtDimHole"); }
ZYLPrtExtDimHole::ZYLPrtExtDimHole(ZYLBaseUnknown* iHole) : _hole(iHole) {
  Trace("ZYLPrtExtDimHole::ZYLPrtExtDimHole");
}
// A hole given to the constructor wins; an instance created as an extension has none and falls
// back on the object it extends.
ZYLBaseUnknown* ZYLPrtExtDimHole::Served() const { return _hole ? _hole : GetImpl(); }
ZYLPrtExtDimHole::~ZYLPrtExtDimHole() { Trace("ZYLPrtExtDimHole::~ZYLPrtExtDimHole"); }

void ZYLPrtExtDimHole::Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) { Register(iProvider.get()); }

void ZYLPrtExtDimHole::Register(ZYLIDimProvider* iProvider) {
  Trace("ZYLPrtExtDimHole::Register");
  if (!iProvider) return;
  const HoleValues v(Served());
  ZYLISpecObject_var hole(ZYLPrtHoleSpec(Served()));
  // The handle ties each offer to this Open, so Close has to come after the last of them.
  const int handle = iProvider->Open(hole ? std::string(hole->GetName().ConvertToChar()) : std::string());
  // A parameter left out is withdrawn: the registration is new each time.
  const auto offer = [&](const ZYLICkeParm_var& iParm, ZYLDimKind iKind) {
    if (iParm) iProvider->AddDimension(handle, ZYLDimSolution{iParm->GetName(), iKind, iParm->Value()});
  };
  offer(v.diameter, ZYLDimDiameter);
  offer(v.depth, ZYLDimLength);
  if (v.extent == 0 && v.bottom == 1) offer(v.bottomAngle, ZYLDimAngle);
  if (v.type == HoleTapered || v.type == HoleCounterSunk || v.type == HoleCounterDrilled) offer(v.angle, ZYLDimAngle);
  if (v.type == HoleCounterBored || v.type == HoleCounterSunk || v.type == HoleCounterDrilled)
    offer(v.headDepth, ZYLDimLength);
  if (v.Headed()) offer(v.headDiameter, ZYLDimDiameter);
  if (v.thread == 1 && v.type != HoleTapered) {
    offer(v.threadDepth, ZYLDimLength);
    if (ZYLPrtHoleThreadOn()) offer(v.threadDiameter, ZYLDimDiameter);
  }
  iProvider->Close(handle);
  Trace("ZYLPrtExtDimHole::Register fin");
}

void ZYLPrtExtDimHole::GetQuickTempDimension(const ZYLICkeParm_var& iParameter, ZYLDimTempCst& oConstraint,
                                             ZYLDimMath& oGeometry, int iMode) {
  Trace("ZYLPrtExtDimHole::GetQuickTempDimension");
  ZYLBaseUnknown* object = Served();
  const HoleValues v(object);
  // The frame.
  ZYLMathPoint O(0, 0, 0);
  ZYLMathVector A(1, 0, 0), B(1, 0, 0);
  ZYLIPrtHole_var prtHole(object);
  if (prtHole) prtHole->GetAxisData(O, A, B);
  // Distances are multiplied by A and B below, so both must have length 1 for the points to fall
  // at the right place.
  A = Unit(A);
  B = Unit(B);
  ZYLISpecObject_var direction;
  if (ZYLINewHole_var newHole = ZYLINewHole_var(object)) newHole->GetDirection(direction);
  if (direction && prtHole) {
    ZYLISpecObject_var sketchFeature;
    prtHole->GetSketch(sketchFeature);
    if (ZYLISketch_var sketch = ZYLISketch_var(sketchFeature.Get())) {
      ZYLMathPoint origin;
      ZYLMathVector h, second;
      sketch->GetAbsoluteAxisData(origin, h, second);
      // The cross product makes B perpendicular to A even when the direction element tilts the
      // hole against its sketch plane.
      B = Unit(A ^ second);
    }
  }
  // Axial distances below count from the top of the head. With anchor 1, O lies at the bottom of
  // the head, so a head depth of 5 puts the top 5 before O along A.
  const ZYLMathPoint top = v.Headed() && v.anchor == 1 ? O - A * v.h : O;
  const auto at = [&](double iAlong, double iAcross) { return top + A * iAlong + B * iAcross; };
  const double halfTan = std::tan(v.theta / 2);
  // r is the radius at the bottom of a tapered hole and T the one at its mouth: r 5, depth 20 and
  // an angle of 30 degrees give 5 + 20 * 0.268 = 10.36.
  const double T = v.r + v.d * halfTan;
  const double q = v.d * LengthOffsetShare;

  // Each branch below fills this working layout and only the end of the method copies it out. An
  // unknown parameter therefore leaves both outputs untouched, and iMode alone decides which of
  // them is written.
  struct Layout {
    bool points[3] = {false, false, false};
    ZYLMathPoint p[3];
    ZYLMathVector d1, d2;
    bool angle = false;
    bool offset = false;
    double offsetValue = 0;
    int code = 0, flag1 = 1, flag2 = 1;
    bool locked = false;
    bool known = false;
  } l;
  const auto set = [&](int iSlot, const ZYLMathPoint& iPoint) {
    l.points[iSlot - 1] = true;
    l.p[iSlot - 1] = iPoint;
  };
  if (Same(iParameter, v.diameter)) {
    Trace("  -> Diametre demande");
    // The diameter is drawn at a depth where the wall has radius r. A counterdrilled cone narrows
    // from R to r over (R - r) / tan(angle / 2): h 5, R 6, r 4 and 90 degrees put it at 5 + 2 = 7.
    double x0 = 0;
    if (v.type == HoleTapered) x0 = v.d;
    else if (v.type == HoleCounterBored || v.type == HoleCounterSunk) x0 = v.h;
    else if (v.type == HoleCounterDrilled) x0 = v.h + (v.R - v.r) / halfTan;
    set(1, at(x0, v.r)), set(2, at(x0, -v.r)), set(3, at(x0, 0));
    l.d1 = B, l.d2 = A, l.offset = true, l.offsetValue = DiameterOffset * v.r;
    l.code = DiameterCode, l.locked = true, l.known = true;
  } else if (Same(iParameter, v.depth)) {
    Trace("  -> Depth demandee");
    // Slot 1 is on the edge of the mouth, whose radius depends on the type. Headed types are left
    // to the next test because their start depends on the anchor too.
    switch (v.type) {
      case HoleSimple: set(1, at(0, v.r)); break;
      case HoleTapered: set(1, at(0, T)); break;
      case HoleCounterSunk: set(1, at(0, v.r + v.h * halfTan)); break;
      default: break;
    }
    if (v.Headed()) {
      // Anchor 1 counts the depth from the bottom of the head, so h 5 and d 20 span 5 to 25;
      // anchor 0 counts it from the top, 0 to 20. Another anchor leaves both points unset.
      if (v.anchor == 1) set(1, at(v.h, v.r)), set(2, at(v.h + v.d, v.r));
      else if (v.anchor == 0) set(1, at(0, v.R)), set(2, at(v.d, v.r));
    } else {
      set(2, at(v.d, v.r));
    }
    l.d1 = B, l.d2 = A, l.offset = true, l.offsetValue = q;
    // The depth's boolean status is not kept by the parameters: taken as 0.
    l.code = LengthCode, l.flag1 = 1, l.known = true;
  } else if (Same(iParameter, v.headDiameter)) {
    Trace("  -> CBDiam demande");
    set(1, at(0, v.R)), set(2, at(0, -v.R)), set(3, at(0, 0));
    l.d1 = B, l.d2 = A, l.code = DiameterCode, l.locked = true, l.known = true;
  } else if (Same(iParameter, v.headDepth)) {
    Trace("  -> CBDepth demandee");
    // The head depth is laid out on the -B side, opposite the hole's depth, and d1 is reversed to
    // match.
    if (v.type == HoleCounterSunk) set(1, at(0, -(v.r + v.h * halfTan))), set(2, at(v.h, -v.r));
    else set(1, at(0, -v.R)), set(2, at(v.h, -v.R));
    l.d1 = B * -1.0, l.d2 = A, l.offset = true, l.offsetValue = q, l.code = LengthCode, l.known = true;
  } else if (Same(iParameter, v.bottomAngle)) {
    // The third point is the tip of the V, r / tan(beta / 2) beyond the bottom edge: r 5 and 120
    // degrees give 2.89.
    Trace("  -> BtmAngle demande");
    set(1, at(v.d, v.r)), set(2, at(v.d, -v.r)), set(3, at(v.d + v.r / std::tan(v.beta / 2), 0));
    l.angle = true, l.code = AngleCode, l.known = true;
  } else if (Same(iParameter, v.angle)) {
    Trace("  -> CSAngle demande");
    // The third point is the apex where the extended cone walls meet the axis, and the angle's
    // directions start from it. For a countersink with r 4, h 3 and 90 degrees, the top radius is
    // 7 and the apex lies at 4 + 3 = 7.
    if (v.type == HoleTapered) {
      set(1, at(0, T)), set(2, at(0, -T)), set(3, at(T / halfTan, 0));
    } else if (v.type == HoleCounterSunk) {
      const double rt = v.r + v.h * halfTan;
      set(1, at(0, rt)), set(2, at(0, -rt)), set(3, at(v.r / halfTan + v.h, 0));
    } else if (v.type == HoleCounterDrilled) {
      set(1, at(v.h, v.R)), set(2, at(v.h, -v.R)), set(3, at(v.h + v.R / halfTan, 0));
    }
    l.angle = true, l.code = AngleCode, l.known = true;
  } else if (Same(iParameter, v.threadDepth)) {
    Trace("  -> THDepth demandee");
    bool written = true;
    ZYLMathPoint first;
    if (v.type == HoleSimple || v.type == HoleCounterSunk) first = at(0, -v.r);
    else if (v.type == HoleTapered || v.type == HoleCounterBored) first = at(v.h, -v.r);
    else if (v.anchor == 1) first = at(v.h, -v.r);
    else if (v.anchor == 0) first = at(0, -v.R);
    else written = false;
    if (written) set(1, first), set(2, first + A * v.td);
    l.d1 = B * -1.0, l.d2 = A, l.offset = true, l.offsetValue = q, l.code = LengthCode, l.known = true;
  } else if (ZYLPrtHoleThreadOn() && Same(iParameter, v.threadDiameter)) {
    Trace("  -> Diametre demande");
    // A negative x marks a type without a place for this dimension, such as the tapered one, and
    // no point is set. 0 is a real position, hence the test with >=.
    double x = -1;
    if (v.type == HoleSimple) x = 0;
    else if (v.type == HoleCounterBored || v.type == HoleCounterSunk) x = v.h;
    else if (v.type == HoleCounterDrilled) x = v.h + (v.R - v.r) / halfTan;
    if (x >= 0) {
      const double sign = v.type == HoleSimple ? -1.0 : 1.0;
      set(1, at(x, sign * v.tr)), set(2, at(x, -sign * v.tr)), set(3, at(x, 0));
    }
    l.d1 = B, l.d2 = A, l.offset = true, l.offsetValue = ThreadDiameterOffset * v.r;
    l.code = DiameterCode, l.locked = true, l.known = true;
  }
  if (!l.known) return;
  if (iMode & DimGeometryWanted) {
    for (int slot = 1; slot <= 3; ++slot)
      if (l.points[slot - 1]) oGeometry.SetPoint(slot, l.p[slot - 1]);
    if (l.angle) {
      // An angle is given by its two legs seen from the apex, with the normal of the drawing plane
      // between them in slot 2.
      oGeometry.SetDirection(1, Unit(l.p[0] - l.p[2]));
      oGeometry.SetDirection(2, Unit(A ^ B));
      oGeometry.SetDirection(3, Unit(l.p[1] - l.p[2]));
    } else {
      oGeometry.SetDirection(1, l.d1);
      oGeometry.SetDirection(2, l.d2);
    }
    if (l.offset) oGeometry.SetDefaultOffset(l.offsetValue);
  }
  if (iMode & DimConstraintWanted) {
    oConstraint = ZYLDimTempCst(l.code, iParameter, l.flag1, l.flag2);
    if (l.locked) oConstraint.SetLocked(1);
  }
}

void ZYLPrtExtDimHole::GetElements(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst,
                                   ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird) {
  Trace("ZYLPrtExtDimHole::GetElements");
  ZYLSpecObject* hole = ZYLPrtHoleSpec(Served());
  GetElementsWithContainer(iParameter, oFirst, oSecond, oThird,
                           hole ? static_cast<ZYLBaseUnknown*>(hole->GetFeatContainer()) : nullptr);
}

void ZYLPrtExtDimHole::GetElementsWithContainer(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst,
                                                ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird,
                                                ZYLBaseUnknown* iContainer) {
  Trace("ZYLPrtExtDimHole::GetElementsWithContainer");
  // Cleared first, so that each early return below reports no element.
  oFirst = NULL_var;
  oSecond = NULL_var;
  oThird = NULL_var;
  const HoleValues v(Served());
  ZYLSpecObject* hole = ZYLPrtHoleSpec(Served());
  if (!hole) return;
  // The profile's drawn curves, in order.
  ZYLISketch_var profile(ZYLPrtHoleFeature(hole, AttrProfile).Get());
  if (!profile) return;
  std::vector<ZYLI2DCurve*> curves;
  ZYLI2DCurve* axis = profile->GetAxis();
  for (ZYLI2DCurve* curve : profile->GetCurves())
    if (curve != axis && !curve->IsConstruction()) curves.push_back(curve);
  const int count = static_cast<int>(curves.size());
  const bool blind = v.extent == 0;
  // k counts the kept curves from 1, the numbering FaceOfProfileCurve expects; 0 means that the
  // parameter has no face. A blind profile starts with its bottom curve, which moves the wall of
  // the bore from 1 to 2.
  int k = 0;
  if (Same(iParameter, v.depth)) k = blind ? 2 : 0;
  else if (Same(iParameter, v.diameter)) k = blind ? 2 : 1;
  else if (Same(iParameter, v.headDepth) || Same(iParameter, v.headDiameter)) k = count;
  else if (Same(iParameter, v.angle)) {
    if (v.type == HoleTapered) k = 1;
    else if (v.type == HoleCounterSunk || v.type == HoleCounterDrilled) k = 2;
    // The bottom curve shifts the cone too: for a countersunk hole 2 becomes 3 when it is blind.
    if (k && blind) ++k;
  } else if (Same(iParameter, v.bottomAngle)) k = blind ? 1 : 0;
  if (k < 1 || k > count) return;
  // The face the last build revolved from that curve.
  ZYLIHole_var holeItf(Served());
  auto* extension = holeItf ? dynamic_cast<ZYLPrtHoleExt*>(holeItf->GetImpl(1)) : nullptr;
  if (ZYLCell* face = extension ? extension->FaceOfProfileCurve(k, iContainer) : nullptr)
    oFirst = ZYLBaseUnknown_var(face);
}

void ZYLPrtExtDimHole::GetDimSolutions(ZYLDimSolution& ioSolution) {
  Trace("ZYLPrtExtDimHole::GetDimSolutions");
  ZYLBaseUnknown* object = Served();
  ZYLSpecObject* hole = ZYLPrtHoleSpec(object);
  if (!hole) return;
  // The hole's own constraints (or the one named), then its sketch's.
  ZYLPrtDimConstraints constraints = ZYLPrtListDimConstraints(object, ZYLIPrtProfile_var(), ioSolution.constraint);
  ZYLIPrtHole_var prtHole(object);
  // The sketch's constraints are appended behind the listed ones, so position alone tells them
  // apart below: an index from own on is treated as the sketch's. Naming a constraint leaves the
  // sketch out.
  if (!ioSolution.constraint && prtHole) {
    ZYLISpecObject_var sketch;
    prtHole->GetSketch(sketch);
    ZYLListVal<ZYLISpecObject_var> children;
    if (sketch) ZYLMfListDescendants(sketch->GetSpecObject(), "ZYLIDimCst", children);
    for (int i = 1; i <= children.Size(); ++i)
      if (ZYLIDimCst_var constraint = ZYLIDimCst_var(children[i].Get())) constraints.list.push_back(constraint);
  }
  const bool placed = ioSolution.TestFlag(M_DIMMATH);
  ZYLMathPoint O(0, 0, 0);
  ZYLMathVector A(1, 0, 0), B(1, 0, 0);
  if (placed && prtHole) prtHole->GetAxisData(O, A, B);
  A = Unit(A);
  B = Unit(B);
  const ZYLMathLine axisLine(O, A);
  const auto parallel = [](const ZYLMathVector& a, const ZYLMathVector& b) {
    // The norm of the cross product over both lengths is the sine of the angle, so the test does
    // not depend on length. A null vector counts as parallel to anything.
    return (a ^ b).Norm() <= ZYLSqrtEpsg * a.Norm() * b.Norm();
  };
  const auto sign = [](double x) { return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0; };
  const auto turnedPair = [&](const ZYLDimMath& iGeometry, double c, double s) {
    // c is the cosine of the turn and s its sign. The clamp keeps a value rounded just above 1
    // from making acos return NaN. Two solutions half a turn apart are added: c 0 and s 1 give 90
    // and 270 degrees, and where s is 0 the pair still covers both 0 and 180.
    const double alpha = s * std::acos(std::max(-1.0, std::min(1.0, c)));
    ioSolution.Add(TurnedDimension(iGeometry, axisLine, alpha));
    ioSolution.Add(TurnedDimension(iGeometry, axisLine, alpha + ZYLPrtHolePi()));
  };
  for (size_t i = 0; i < constraints.list.size(); ++i) {
    ZYLDimMath geometry;
    if (!ZYLPrtReadDimConstraint(constraints.list[i], geometry)) continue;
    const bool ofSketch = static_cast<int>(i) >= constraints.own;
    if (ioSolution.TestFlag(M_ELEMENTS)) ZYLPrtSetDimElements(object, constraints.list[i], ofSketch, geometry);
    // Without placement a constraint gives one solution and the supports are ignored; with it,
    // each support plane is handled on its own, so an empty support list gives none.
    if (!placed) {
      ioSolution.Add(geometry);
      continue;
    }
    for (const ZYLMathPlane& support : ioSolution.supports) {
      const ZYLMathVector N = Unit(ZYLMathVector(support.GetNormal()));
      if (!ofSketch) {
        if (parallel(N, A)) {
          ioSolution.Add(geometry);
        } else if (parallel(ZYLMathVector(support.GetFirstDirection()), A) ||
                   parallel(ZYLMathVector(support.GetSecondDirection()), A)) {
          // A ^ N lies in the support and across the axis. Turning by the angle from B to it lays
          // the drawing plane onto the support, and N * B has the sign of that angle's sine.
          turnedPair(geometry, (A ^ N) * B, sign(N * B));
        } else {
          ioSolution.Add(geometry);
        }
      } else {
        // Here the turn takes B onto the normal of the support. A plane that is neither along nor
        // across the axis gets no solution for a sketch constraint.
        if (std::fabs(N * A) <= ZYLSqrtEpsg) turnedPair(geometry, N * B, sign((A ^ B) * N));
        if (parallel(N, A)) ioSolution.Add(geometry);
      }
    }
  }
}
