#include "ZYLPrtRectangularPatternDim.h"

#include <cmath>

#include "ZYLIPrtPattern.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtModifyPatternCommand.h"

ZYLImplementClass(ZYLPrtRectangularPatternDim, ZYLBaseUnknown, ZYLDataExtension, "RectPattern", "SolidShapingUI");
ZYLBindInterface(ZYLIDimVisualization, ZYLPrtRectangularPatternDim);

namespace {

constexpr double kDegree = M_PI / 180.0;

ZYLMathVector Unit(const ZYLMathVector& iV) {
  const double n = iV.Norm();
  return n > 0.0 ? (1.0 / n) * iV : iV;
}

// Valuates the row and column parameters while the visit runs and gives
// them back their values on every exit.
class RowColumnVisit {
 public:
  explicit RowColumnVisit(ZYLISpecAttrAccess* iAccess) {
    if (!iAccess) return;
    _row = Parameter(iAccess, ZYLKeySetSolidShaping::GetKeyRectPatternj(iAccess));
    _column = Parameter(iAccess, ZYLKeySetSolidShaping::GetKeyRectPatterni(iAccess));
    if (_row) _oldRow = _row->Value();
    if (_column) _oldColumn = _column->Value();
  }
  ~RowColumnVisit() {
    if (_row) _row->Valuate(_oldRow);
    if (_column) _column->Valuate(_oldColumn);
  }
  RowColumnVisit(const RowColumnVisit&) = delete;
  RowColumnVisit& operator=(const RowColumnVisit&) = delete;
  void Visit(int iRow, int iColumn) {
    if (_row) _row->Valuate(iRow);
    if (_column) _column->Valuate(iColumn);
  }

 private:
  static ZYLICkeParm_var Parameter(ZYLISpecAttrAccess* iAccess, ZYLISpecAttrKey* iKey) {
    if (!iKey || !iAccess->TestAttributeValue(iKey)) return ZYLICkeParm_var();
    ZYLISpecObject_var held = iAccess->GetSpecObject(iKey);
    return ZYLICkeParm_var(held.Get());
  }
  ZYLICkeParm_var _row, _column;
  double _oldRow = 0, _oldColumn = 0;
};

}  // namespace

ZYLPrtRectangularPatternDim::ZYLPrtRectangularPatternDim() = default;
ZYLPrtRectangularPatternDim::~ZYLPrtRectangularPatternDim() = default;

void ZYLPrtRectangularPatternDim::Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) {
  Register(iProvider.get());
}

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
    if (!direction.step) continue;
    if (direction.element && item) {
      if (direction.count > 1) iProvider->CreateParameter(handle, direction.step->GetParm(), ZYLDimLength);
    } else {
      iProvider->RemoveParameter(name, direction.step->GetName());
    }
  }
}

void ZYLPrtRectangularPatternDim::GetElements(const ZYLICkeParm_var&, ZYLBaseUnknown_var& oFirst,
                                              ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird) {
  ZYLPrtPatternTrace("ZYLPrtRectangularPatternDim::GetElements");
  oFirst = oSecond = oThird = ZYLBaseUnknown_var();
}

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
  if (pattern->GetDir1() && pattern->GetDir2()) {
    const ZYLMathVector e = Unit((d1 ^ d2) ^ d1);
    const double c = std::cos(a), s = std::sin(a);
    const double p = c * (d1 * d2) - s * (e * d2);
    const double q = c * (e * d2) + s * (d1 * d2);
    u1 = s1 * (c * d1 + s * e);
    u2 = s2 * (p * d1 + q * e);
  }
  auto position = [&](int iColumn, int iRow) {
    const ZYLMathVector offset = (double(iColumn - nu) * step1) * u1 + (double(iRow - nv) * step2) * u2;
    return ZYLMathPoint(anchor.GetX() + offset.GetX(), anchor.GetY() + offset.GetY(), anchor.GetZ() + offset.GetZ());
  };
  ZYLMathPoint p11 = position(1, 1), p21 = p11, p12 = p11;
  {
    RowColumnVisit visit(ZYLISpecAttrAccess_var(GetImpl(0)).Get());
    visit.Visit(1, 1);
    for (int r = 1; r <= 2 && r <= nb2; ++r)
      for (int k = 1; k <= 2 && k <= nb1; ++k) {
        visit.Visit(r, k);
        if (r == 1 && k == 2) p21 = position(2, 1);
        if (r == 2 && k == 1) p12 = position(1, 2);
      }
  }
  const std::string name = iParm ? iParm->GetName() : std::string();
  auto endsWith = [&name](const char* iSuffix) {
    const std::string suffix(iSuffix);
    return name == suffix || (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(),
                                                                          suffix) == 0 &&
                              name[name.size() - suffix.size() - 1] == '\\');
  };
  ZYLMathPoint second(0.0, 0.0, 0.0);
  if (endsWith("Step1"))
    second = p21;
  else if (endsWith("Step2"))
    second = p12;
  const ZYLMathVector along = Unit(ZYLMathVector(second.GetX() - p11.GetX(), second.GetY() - p11.GetY(),
                                                 second.GetZ() - p11.GetZ()));
  ZYLMathVector direction = along, normal = Unit(d1 ^ d2);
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
