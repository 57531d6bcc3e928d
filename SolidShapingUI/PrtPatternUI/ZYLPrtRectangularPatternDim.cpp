/*
 * Supplies the step dimensions of rectangular and circular patterns: which parameters get a
 * dimension, and the points and directions that place it. Both classes read the pattern through
 * GetImpl(0) and hold no state but an optional anchor. Register opens the provider under the
 * feature's name, and a local closer ends that registration. GetQuickTempDimension rebuilds the
 * first instance and its two neighbours from the pattern's directions, steps and angle, then picks
 * the neighbour by the parameter's name. While it does so, RowColumnVisit writes the index
 * parameters and puts them back.
 */
#include "ZYLPrtRectangularPatternDim.h"

#include <algorithm>
#include <cmath>

#include "ZYLIPrtPattern.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtModifyPatternCommand.h"

ZYLImplementClass(ZYLPrtRectangularPatternDim, ZYLBaseUnknown, ZYLDataExtension, "RectPattern", "SolidShapingUI");
ZYLBindInterface(ZYLIDimVisualization, ZYLPrtRectangularPatternDim);
ZYLImplementClass(ZYLPrtCircularPatternDim, ZYLBaseUnknown, ZYLDataExtension, "CircPattern", "SolidShapingUI");
ZYLBindInterface(ZYLIDimVisualization, ZYLPrtCircularPatternDim);

namespace {

// Turns the degrees of GetAngleXY and GetStepa into the radians that std::cos and std::sin take.
constexpr double kDegree = M_PI / 180.0;

// A zero vector comes back unchanged instead of being divided by zero, so a caller may get a
// result of length 0 and has to allow for it.
ZYLMathVector Unit(const ZYLMathVector& iV) {
  const double n = iV.Norm();
  return n > 0.0 ? (1.0 / n) * iV : iV;
}

// Valuates the row and column parameters while the visit runs and gives
// them back their values on every exit.
using KeyOf = ZYLISpecAttrKey* (*)(ZYLISpecAttrAccess*);

class RowColumnVisit {
 public:
  // The old values are read here, before the first Visit can overwrite them. A parameter that
  // could not be found stays null and is passed over in Visit and in the destructor.
  RowColumnVisit(ZYLISpecAttrAccess* iAccess, KeyOf iRow, KeyOf iColumn) {
    if (!iAccess) return;
    _row = Parameter(iAccess, iRow(iAccess));
    _column = Parameter(iAccess, iColumn(iAccess));
    if (_row) _oldRow = _row->Value();
    if (_column) _oldColumn = _column->Value();
  }
  ~RowColumnVisit() {
    if (_row) _row->Valuate(_oldRow);
    if (_column) _column->Valuate(_oldColumn);
  }
  // A copy would write the old values back a second time when it is destroyed, possibly over a
  // visit still running.
  RowColumnVisit(const RowColumnVisit&) = delete;
  RowColumnVisit& operator=(const RowColumnVisit&) = delete;
  void Visit(int iRow, int iColumn) {
    if (_row) _row->Valuate(iRow);
    if (_column) _column->Valuate(iColumn);
  }

 private:
  static ZYLICkeParm_var Parameter(ZYLISpecAttrAccess* iAccess, ZYLISpecAttrKey* iKey) {
    // A missing key or an attribute without a value gives a null handle, which turns the visit of
    // that index into a no-op.
    if (!iKey || !iAccess->TestAttributeValue(iKey)) return ZYLICkeParm_var();
    ZYLISpecObject_var held = iAccess->GetSpecObject(iKey);
    return ZYLICkeParm_var(held.Get());
  }
  ZYLICkeParm_var _row, _column;
  double _oldRow = 0, _oldColumn = 0;
};

// 1 when the parameter's name is the attribute's or ends with it after the
// feature's path.
bool NamedAs(const std::string& iName, const char* iAttribute) {
  const std::string suffix(iAttribute);
  if (iName == suffix) return true;
  // The character before the suffix must be a backslash: "Pattern\Step1" matches "Step1", while
  // "MyStep1" does not. The size test comes first, so neither compare nor the index can start
  // before the beginning of the name.
  return iName.size() > suffix.size() && iName.compare(iName.size() - suffix.size(), suffix.size(), suffix) == 0 &&
         iName[iName.size() - suffix.size() - 1] == '\\';
}

}  // namespace

ZYLPrtRectangularPatternDim::ZYLPrtRectangularPatternDim() = default;
ZYLPrtRectangularPatternDim::~ZYLPrtRectangularPatternDim() = default;

void ZYLPrtRectangularPatternDim::Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) {
  Register(iProvider.get());
}

// The provider is opened only once the pattern and the feature are known, so an early return
// leaves nothing to close.
void ZYLPrtRectangularPatternDim::Register(ZYLIDimProvider* iProvider) {
  ZYLPrtPatternTrace("ZYLPrtRectangularPatternDim::Register");
  ZYLIRectPatt_var pattern(GetImpl(0));
  ZYLISpecObject_var feature(GetImpl(0));
  if (!iProvider || !pattern || !feature) return;
  const std::string name = feature->GetName().ConvertToChar();
  const int handle = iProvider->Open(name);
  ZYLISpecObject_var item = pattern->GetItem();
  const struct {
    ZYLISpecObject_var element;
    ZYLICkeParm_var step;
    int count;
  } directions[] = {{pattern->GetDir1(), pattern->GetParmStep1(), pattern->GetNb1()},
                    {pattern->GetDir2(), pattern->GetParmStep2(), pattern->GetNb2()}};
  // The registration is closed on every exit.
  struct Closer {
    ZYLIDimProvider* provider;
    int handle;
    ~Closer() { provider->Close(handle); }
  } closer{iProvider, handle};
  for (const auto& direction : directions) {
    // A direction without a step parameter is neither created nor removed, and the other direction
    // is still handled.
    if (!direction.step) continue;
    if (direction.element && item) {
      // A count of 1 creates nothing and also removes nothing; removal depends only on a missing
      // element or item.
      if (direction.count > 1) iProvider->CreateParameter(handle, direction.step->GetParm(), ZYLDimLength);
    } else {
      // Removal goes by the feature's and the parameter's names, creation by the open handle.
      iProvider->RemoveParameter(name, direction.step->GetName());
    }
  }
}

// Hands out no elements; all three outputs are cleared, so no earlier value of the caller's
// survives.
void ZYLPrtRectangularPatternDim::GetElements(const ZYLICkeParm_var&, ZYLBaseUnknown_var& oFirst,
                                              ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird) {
  ZYLPrtPatternTrace("ZYLPrtRectangularPatternDim::GetElements");
  oFirst = oSecond = oThird = ZYLBaseUnknown_var();
}

// The two flags are independent, and 3 asks for both. The constraint is filled before the pattern
// is looked up, so it is answered even when no geometry can be.
void ZYLPrtRectangularPatternDim::GetQuickTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint,
                                                        ZYLDimMath& ioGeometry, int iFlags) {
  ZYLPrtPatternTrace("ZYLPrtRectangularPatternDim::GetTempDimension");
  if (iFlags & ZYLPrtPatternDimConstraint) ioConstraint = ZYLDimTempCst(ZYLPrtPatternStepConstraintKind, iParm, 1, 1);
  if (!(iFlags & ZYLPrtPatternDimGeometry)) return;
  ZYLIRectPatt_var pattern(GetImpl(0));
  if (!pattern) return;
  const double s1 = pattern->GetSens1() ? 1.0 : -1.0;
  const double s2 = pattern->GetSens2() ? 1.0 : -1.0;
  ZYLMathVector d1, d2;
  pattern->GetFirstDirection(d1);
  pattern->GetSecondDirection(d2);
  d1 = Unit(d1);
  d2 = Unit(d2);
  const int nb1 = pattern->GetNb1(), nb2 = pattern->GetNb2();
  const double step1 = pattern->GetStep1(), step2 = pattern->GetStep2();
  const int nu = pattern->GetNu(), nv = pattern->GetNv();
  const double a = pattern->GetAngleXY() * kDegree;
  const ZYLMathPoint anchor = _hasAnchor ? _anchor : pattern->GetAnchorPoint();
  ZYLMathVector u1 = s1 * d1, u2 = s2 * d2;
  // With both direction elements set, the grid turns by the angle in the plane of d1 and d2. e is
  // the unit part of d2 perpendicular to d1, and (p, q) are the turned d2 in the frame (d1, e).
  // For d1 = X, d2 = Y and 90 degrees: e = Y, c = 0, s = 1, p = -1, q = 0, so u1 = Y and u2 = -X
  // before the signs s1 and s2. Otherwise the angle is ignored.
  if (pattern->GetDir1() && pattern->GetDir2()) {
    const ZYLMathVector e = Unit((d1 ^ d2) ^ d1);
    const double c = std::cos(a), s = std::sin(a);
    const double p = c * (d1 * d2) - s * (e * d2);
    const double q = c * (e * d2) + s * (d1 * d2);
    u1 = s1 * (c * d1 + s * e);
    u2 = s2 * (p * d1 + q * e);
  }
  // Indices count from 1, and the anchor is the instance at column nu, row nv. With nu = 2 and
  // step1 = 10, column 1 lies at -10 along u1 and column 2 on the anchor.
  auto position = [&](int iColumn, int iRow) {
    const ZYLMathVector offset = (double(iColumn - nu) * step1) * u1 + (double(iRow - nv) * step2) * u2;
    return ZYLMathPoint(anchor.GetX() + offset.GetX(), anchor.GetY() + offset.GetY(), anchor.GetZ() + offset.GetZ());
  };
  // Both neighbours start at P11 and stay there when their direction has fewer than two instances.
  ZYLMathPoint p11 = position(1, 1), p21 = p11, p12 = p11;
  {
    // The block ends the visit, so the index parameters have their values back before the geometry
    // is written. The row goes through the j key and the column through the i key, the reverse of
    // the circular pattern below.
    RowColumnVisit visit(ZYLISpecAttrAccess_var(GetImpl(0)).Get(), &ZYLKeySetSolidShaping::GetKeyRectPatternj,
                         &ZYLKeySetSolidShaping::GetKeyRectPatterni);
    visit.Visit(1, 1);
    // At most the first 2 x 2 instances are visited, fewer when a count is smaller.
    for (int r = 1; r <= 2 && r <= nb2; ++r)
      for (int k = 1; k <= 2 && k <= nb1; ++k) {
        visit.Visit(r, k);
        if (r == 1 && k == 2) p21 = position(2, 1);
        if (r == 2 && k == 1) p12 = position(1, 2);
      }
  }
  // A null parameter gives an empty name, which matches neither step and leaves the second point
  // at the origin.
  const std::string name = iParm ? iParm->GetName() : std::string();
  auto endsWith = [&name](const char* iSuffix) { return NamedAs(name, iSuffix); };
  ZYLMathPoint second(0.0, 0.0, 0.0);
  if (endsWith("Step1"))
    second = p21;
  else if (endsWith("Step2"))
    second = p12;
  // Becomes the zero vector when both points coincide.
  const ZYLMathVector along = Unit(ZYLMathVector(second.GetX() - p11.GetX(), second.GetY() - p11.GetY(),
                                                 second.GetZ() - p11.GetZ()));
  // The normal comes from d1 and d2 without the signs, so reversing a direction turns the measure
  // but not the normal.
  ZYLMathVector direction = along, normal = Unit(d1 ^ d2);
  // Parallel or missing directions span no plane. The helper axis is chosen away from the measure
  // so that the cross product does not vanish: for a measure along X, 1 is not below 0.9, the
  // helper is Y, direction becomes Z and normal -Y.
  if ((d1 ^ d2).Norm() == 0.0) {
    // The plane through P11 normal to the measure: its two directions.
    ZYLMathVector helper = std::abs(along.GetX()) < 0.9 ? ZYLMathVector(1, 0, 0) : ZYLMathVector(0, 1, 0);
    direction = Unit(along ^ helper);
    normal = Unit(along ^ direction);
  }
  ioGeometry.SetPoint(1, p11);
  ioGeometry.SetPoint(2, second);
  ioGeometry.SetDirection(1, direction);
  ioGeometry.SetDirection(2, normal);
}

// --- circular ---------------------------------------------------------------------

ZYLPrtCircularPatternDim::ZYLPrtCircularPatternDim() = default;
ZYLPrtCircularPatternDim::~ZYLPrtCircularPatternDim() = default;

void ZYLPrtCircularPatternDim::Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) {
  Register(iProvider.get());
}

// Creates only; unlike the rectangular Register it withdraws no parameter.
void ZYLPrtCircularPatternDim::Register(ZYLIDimProvider* iProvider) {
  ZYLPrtPatternTrace("ZYLPrtCircularPatternDim::Register");
  ZYLICircPatt_var pattern(GetImpl(0));
  ZYLISpecObject_var feature(GetImpl(0));
  if (!iProvider || !pattern || !feature) return;
  const std::string name = feature->GetName().ConvertToChar();
  const int handle = iProvider->Open(name);
  struct Closer {
    ZYLIDimProvider* provider;
    int handle;
    ~Closer() { provider->Close(handle); }
  } closer{iProvider, handle};
  // Returning here is after Open, and the closer still closes the handle.
  if (!pattern->GetItem() || !pattern->GetDir1()) return;
  if (pattern->GetNbr() > 1)
    if (ZYLICkeParm_var step = pattern->GetParmStepr()) iProvider->CreateParameter(handle, step->GetParm(), ZYLDimLength);
  if (pattern->GetNba() > 1)
    if (ZYLICkeParm_var step = pattern->GetParmStepa()) iProvider->CreateParameter(handle, step->GetParm(), ZYLDimAngle);
}

void ZYLPrtCircularPatternDim::GetElements(const ZYLICkeParm_var&, ZYLBaseUnknown_var& oFirst,
                                           ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird) {
  ZYLPrtPatternTrace("ZYLPrtCircularPatternDim::GetElements");
  oFirst = oSecond = oThird = ZYLBaseUnknown_var();
}

void ZYLPrtCircularPatternDim::GetQuickTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint,
                                                     ZYLDimMath& ioGeometry, int iFlags) {
  ZYLPrtPatternTrace("ZYLPrtCircularPatternDim::GetTempDimension");
  const std::string name = iParm ? iParm->GetName() : std::string();
  // The name decides both the constraint kind and the geometry; a name matching neither gets the
  // linear kind.
  const bool radial = NamedAs(name, "RadialStep");
  const bool angular = NamedAs(name, "AngularStep");
  if (iFlags & ZYLPrtPatternDimConstraint)
    ioConstraint = ZYLDimTempCst(angular ? ZYLPrtPatternAngleConstraintKind : ZYLPrtPatternStepConstraintKind, iParm,
                                 1, 1);
  if (!(iFlags & ZYLPrtPatternDimGeometry)) return;
  ZYLICircPatt_var pattern(GetImpl(0));
  if (!pattern || !pattern->GetDir1()) return;
  const ZYLMathLine axis = pattern->GetAxis();
  const ZYLMathPoint o = axis.GetOrigin();
  const ZYLMathVector a = Unit(ZYLMathVector(axis.GetDirection().GetX(), axis.GetDirection().GetY(),
                                             axis.GetDirection().GetZ()));
  const ZYLMathPoint x = _hasAnchor ? _anchor : pattern->GetAnchorPoint();
  const ZYLMathVector r(x.GetX() - o.GetX(), x.GetY() - o.GetY(), x.GetZ() - o.GetZ());
  // A point on the axis has no radial direction: no geometry.
  if ((a ^ r).Norm() == 0.0) return;
  // Builds the frame of the reference point: t is the tangent, u0 points from the axis to the
  // point, r0 is the radius and c the foot of the perpendicular on the axis. With a = Z and r =
  // (3, 0, 5): t = Y, u0 = X, r0 = 3, and c lies 5 along the axis from its origin.
  const ZYLMathVector t = Unit(a ^ r);
  const ZYLMathVector u0 = Unit(t ^ a);
  const double r0 = u0 * r;
  const ZYLMathVector perpendicular = r - (r * a) * a;
  const ZYLMathPoint c(x.GetX() - perpendicular.GetX(), x.GetY() - perpendicular.GetY(), x.GetZ() - perpendicular.GetZ());
  const int nu = pattern->GetNbr(), nv = pattern->GetNba();
  const double theta = pattern->GetAngleXY() * kDegree;
  // The pattern angle turns the whole frame about the axis, so even the first instance leaves the
  // reference point when theta is not zero; at 90 degrees u = t and v = -u0.
  const ZYLMathVector u = std::cos(theta) * u0 + std::sin(theta) * t;
  const ZYLMathVector v = std::cos(theta) * t - std::sin(theta) * u0;
  // Takes a radius and an angle in radians, counted from u in the plane through c normal to the
  // axis.
  auto at = [&](double iRho, double iAlpha) {
    const ZYLMathVector w = iRho * (std::cos(iAlpha) * u + std::sin(iAlpha) * v);
    return ZYLMathPoint(c.GetX() + w.GetX(), c.GetY() + w.GetY(), c.GetZ() + w.GetZ());
  };
  ZYLMathPoint p11 = at(r0, 0.0), p12 = p11, p21 = p11;
  {
    // Here i runs over the instances of a circle and j over the circles.
    RowColumnVisit visit(ZYLISpecAttrAccess_var(GetImpl(0)).Get(), &ZYLKeySetSolidShaping::GetKeyCircPatterni,
                         &ZYLKeySetSolidShaping::GetKeyCircPatternj);
    visit.Visit(1, 1);
    for (int i = 1; i <= std::min(2, nv); ++i)
      for (int j = 1; j <= std::min(2, nu); ++j) {
        visit.Visit(i, j);
        // The steps are read again after each Visit, while i and j hold the values of that
        // instance. With r0 = 30, a radial step of 20 and j = 2, rho is 50.
        const double rho = pattern->GetStepr() * double(j - 1) + r0;
        const double alpha = pattern->GetStepa() * double(i - 1) * kDegree;
        if (i == 1 && j == 1) p11 = at(rho, alpha);
        // p12 is the next instance on the first circle, p21 the first of the next circle.
        if (i == 2 && j == 1) p12 = at(rho, alpha);
        if (i == 1 && j == 2) p21 = at(rho, alpha);
      }
  }
  auto between = [](const ZYLMathPoint& iFrom, const ZYLMathPoint& iTo) {
    return Unit(ZYLMathVector(iTo.GetX() - iFrom.GetX(), iTo.GetY() - iFrom.GetY(), iTo.GetZ() - iFrom.GetZ()));
  };
  ioGeometry.SetPoint(1, p11);
  ioGeometry.SetAxisDirection(a);
  if (radial) {
    ioGeometry.SetPoint(2, p21);
    ioGeometry.SetDirection(1, between(p11, p21));
  } else if (angular) {
    // An angle needs its centre and both arms, so each direction runs from c to one of the points.
    ioGeometry.SetCenter(c);
    ioGeometry.SetDirection(1, between(c, p11));
    ioGeometry.SetPoint(2, p12);
    ioGeometry.SetDirection(2, between(c, p12));
  } else {
    // Any other parameter is measured to the origin and gets no direction.
    ioGeometry.SetPoint(2, ZYLMathPoint(0.0, 0.0, 0.0));
  }
}
