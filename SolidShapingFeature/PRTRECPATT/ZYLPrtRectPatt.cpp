/*
 * Turns a rectangular pattern's attributes into the grid of translations that its base class
 * copies the item along. Build checks the inputs, marks the build as running and hands over to the
 * base class; GetPositions then reads both directions, turns them in their plane and fills one
 * vector per cell, measured from the item's cell. A second group of methods converts between cell
 * indices and instance numbers that skip the item's cell. Apart from the building flag the code
 * here caches nothing: each call reads the feature's attributes again, so edits show at the next
 * call.
 */
#include <cmath>
#include <memory>

#include "ZYLIDescendants.h"
#include "ZYLMfBRep.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLPlane.h"
#include "ZYLPrtBodyFeatureServices.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtPatterns.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"
#include "ZYLIPrtSketchBasedFeatures.h"

// The late type given here is the same string that TypeName answers for the defaults.
ZYLImplementClass(ZYLPrtRectPatt, ZYLBaseUnknown, ZYLDataExtension, "RectPattern", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtRectPatt);
ZYLBindInterface(ZYLIPrtPattern, ZYLPrtRectPatt);
ZYLBindInterface(ZYLIRectPatt, ZYLPrtRectPatt);
ZYLBindInterface(ZYLIPrtToPattern, ZYLPrtRectPatt);
ZYLBindInterface(ZYLIUpgrade, ZYLPrtRectPatt);

namespace {

constexpr const char* RectSource = "SolidShapingFeature\\PRTRECPATT.m\\src\\ZYLPrtRectPatt";
// The mode picks both the attribute read and, on a plane, which of its two directions is taken.
constexpr int FirstMode = 1;
constexpr int SecondMode = 2;

void Trace(const char* iLine) { ZYLPrtTrace().TraPutLN(iLine); }

// A zero vector comes back unchanged, which avoids a division by zero.
ZYLMathVector Unit(const ZYLMathVector& iVector) {
  const double norm = iVector.Norm();
  return norm > 0.0 ? iVector / norm : iVector;
}

}  // namespace

// The update error of a pattern whose inputs are missing.
[[noreturn]] void ZYLPrtPattRaiseMissingInput(ZYLSpecObject* iFeature, const char* iSource, int iLine) {
  // The input error's message, as its raise makes it.
  ZYLUnicodeString message;
  try {
    ZYLRaise(new ZYLPrtPatternInputError(0x20001, "PrtInp1", ZYLPrtErrorCatalog), iSource, iLine);
  } catch (ZYLErrorException& e) {
    message = e.Peek()->GetNLSMessage();
  }
  auto* update = new ZYLMfErrUpdate();
  update->SetDiagnostic(1, message);
  // A feature that does not answer ZYLIUpdateError is passed over. The raise below happens either
  // way, so control never returns to the caller.
  if (ZYLIUpdateError_var holder = ZYLIUpdateError_var(static_cast<ZYLBaseUnknown*>(iFeature)))
    holder->SetUpdateError(update);
  ZYLRaise(update, iSource, iLine);
}

int ZYLPrtRectPatt::Build() {
  Trace("ZYLPrtRectPatt::Build");
  if (!GetItem() || (!GetDir1() && !GetDir2())) ZYLPrtPattRaiseMissingInput(Feature(), RectSource, 157);
  // The flag is cleared by a destructor so that it also falls when RunBuild raises. Left set, it
  // would make later reads of an unusable direction outside a build raise as well.
  struct Building {
    bool& flag;
    ~Building() { flag = false; }
  } building{_building};
  _building = true;
  return RunBuild();
}

int ZYLPrtRectPatt::BuildShape() {
  Trace("ZYLPrtRectPatt::BuildShape");
  RunShapeBuild();
  return 0;
}

// Instances are only translated: the answer 0 goes with a transformation left untouched.
int ZYLPrtRectPatt::GetInstanceRotation(ZYLMathTransformation&, int, int) { return 0; }

void ZYLPrtRectPatt::Direction(int iMode, ZYLMathVector& oDirection) {
  // The X axis is the fallback for a missing element and, outside a build, for one that is neither
  // a plane nor a line.
  oDirection = ZYLMathVector(1, 0, 0);
  ZYLISpecObject_var element = iMode == FirstMode ? GetDir1() : GetDir2();
  if (!element) return;
  ZYLGeometry* geometry = ZYLPrtElementGeometry(element);
  if (auto* plane = dynamic_cast<ZYLPlane*>(geometry)) {
    // One plane may serve as both inputs, since each mode takes a different direction of it. Only
    // the second follows the element's orientation sign.
    oDirection = iMode == FirstMode ? Unit(plane->GetFirstDirection())
                                    : Unit(static_cast<double>(ZYLPrtPattOrientationSign(element)) * plane->GetSecondDirection());
    return;
  }
  ZYLMathVector direction;
  if (ZYLPrtPattLineDirection(element, direction, nullptr)) {
    oDirection = direction;
    return;
  }
  // Only a running Build makes an unusable element an error; other callers keep the default set
  // above.
  if (_building) ZYLRaise(new ZYLPrtInputError(0x20001, "PrtInp1", ZYLPrtErrorCatalog), RectSource, 858);
}

void ZYLPrtRectPatt::GetFirstDirection(ZYLMathVector& oDirection) { Direction(FirstMode, oDirection); }
void ZYLPrtRectPatt::GetSecondDirection(ZYLMathVector& oDirection) { Direction(SecondMode, oDirection); }

ZYLMathGridOfVectors* ZYLPrtRectPatt::GetPositions() {
  Trace("ZYLPrtRectPatt::GetPositions");
  const double s1 = GetSens1() ? 1.0 : -1.0, s2 = GetSens2() ? 1.0 : -1.0;
  const bool first = static_cast<bool>(GetDir1()), second = static_cast<bool>(GetDir2());
  ZYLMathVector d1, d2;
  GetFirstDirection(d1);
  GetSecondDirection(d2);
  int n1 = first ? GetNb1() : 1, n2 = second ? GetNb2() : 1;
  // A negative count becomes zero, which gives an empty grid.
  n1 = std::max(n1, 0), n2 = std::max(n2, 0);
  const double step1 = GetStep1(), step2 = GetStep2();
  const int nu = GetNu(), nv = GetNv();
  const double theta = GetAngleXY() * ZYLDegreeToRadian;
  ZYLMathVector U, V;
  if (first && second) {
    const ZYLMathVector n = d1 ^ d2;
    // Both directions have unit length, so this norm is the sine of the angle between them, and
    // the test also catches opposite directions.
    if (n.Norm() <= ZYLEpsg) {
      // Parallel directions span no plane to turn in.
      U = s1 * d1;
      V = s2 * d2;
    } else {
      const ZYLMathVector normal = Unit(n);
      // d1 and u form an orthonormal frame of the plane, in which d2 is o along d1 and w along u.
      // Both directions turn by the same angle, so the angle between them is kept. With d1 = X, d2
      // = Y and 90 degrees, u is Y, o is 0 and w is 1: before the senses apply, U becomes Y and V
      // becomes -X.
      const ZYLMathVector u = Unit(normal ^ d1);
      const double o = d2 * d1, w = d2 * u;
      U = s1 * (std::cos(theta) * d1 + std::sin(theta) * u);
      V = s2 * ((o * std::cos(theta) - w * std::sin(theta)) * d1 + (o * std::sin(theta) + w * std::cos(theta)) * u);
    }
  } else if (first) {
    // With a single direction there is no plane to turn in, so AngleXY has no effect.
    U = s1 * d1;
  } else if (second) {
    V = s2 * d2;
  }
  auto grid = std::make_unique<ZYLMathGridOfVectors>(n1, n2);
  for (int a = 0; a < n1; ++a)
    for (int b = 0; b < n2; ++b) {
      // Nu and Nv count from 1 while a and b count from 0. With Nu = 2 and a step of 10, the cells
      // a = 0, 1, 2 lie at -10, 0 and 10 along U.
      const int p = a - (nu - 1), q = b - (nv - 1);
      // The item's own cell gets an exact zero vector, not the result of the products.
      grid->Set(a, b, p == 0 && q == 0 ? ZYLMathVector(0, 0, 0) : (p * step1) * U + (q * step2) * V);
    }
  // The caller takes ownership of the grid.
  return grid.release();
}

// Instance numbers run along the first direction, then the second, and leave out the item's cell.
// With n1 = 3, Nu = 2 and Nv = 2 the item has linear index c = 4: k = 4 gives l = 3, cell (0, 1),
// and k = 5 gives l = 5, cell (2, 1). Numbers start at 1, except that with the item in the first
// cell k equals the linear index and 0 is the item itself.
void ZYLPrtRectPatt::GetGridPosition(int k, int& oI, int& oJ) {
  // At least 1, because the row length is a divisor below.
  const int n1 = std::max(GetDir1() ? GetNb1() : 1, 1);
  const int c = (GetNv() - 1) * n1 + GetNu() - 1;
  const int l = c >= k && c != 0 ? k - 1 : k;
  oJ = l / n1;
  oI = l - n1 * oJ;
}

// The inverse of GetGridPosition, so both must change together. With c = 4 and n1 = 3, cell (0, 1)
// has l = 3 and number 4, while cell (2, 1) keeps 5. The item's cell answers 0 and leaves oK
// unset, unless it is the first cell, which gets number 0 and the answer 1.
int ZYLPrtRectPatt::GetInstanceNumber(int i, int j, int& oK) {
  const int n1 = std::max(GetDir1() ? GetNb1() : 1, 1);
  const int c = (GetNv() - 1) * n1 + GetNu() - 1;
  const int l = i + n1 * j;
  if (c == 0 || l > c) {
    oK = l;
  } else if (l < c) {
    oK = l + 1;
  } else {
    return 0;
  }
  return 1;
}

int ZYLPrtRectPatt::GetSens1() { return ZYLPrtPattBoolean(Feature(), "Sens1"); }
int ZYLPrtRectPatt::GetSens2() { return ZYLPrtPattBoolean(Feature(), "Sens2"); }
int ZYLPrtRectPatt::GetNb1() { return ZYLPrtPattInteger(Feature(), "Nb1"); }
int ZYLPrtRectPatt::GetNb2() { return ZYLPrtPattInteger(Feature(), "Nb2"); }
double ZYLPrtRectPatt::GetStep1() { return ZYLPrtPattReal(Feature(), "Step1"); }
double ZYLPrtRectPatt::GetStep2() { return ZYLPrtPattReal(Feature(), "Step2"); }
int ZYLPrtRectPatt::GetNu() { return ZYLPrtPattInteger(Feature(), "Nu"); }
int ZYLPrtRectPatt::GetNv() { return ZYLPrtPattInteger(Feature(), "Nv"); }
double ZYLPrtRectPatt::GetAngleXY() { return ZYLPrtPattReal(Feature(), "AngleXY"); }
ZYLISpecObject_var ZYLPrtRectPatt::GetDir1() { return ZYLPrtPattFeature(Feature(), "Line1"); }
ZYLISpecObject_var ZYLPrtRectPatt::GetDir2() { return ZYLPrtPattFeature(Feature(), "Line2"); }
ZYLICkeParm_var ZYLPrtRectPatt::GetParmNb1() { return ZYLPrtPattParm(Feature(), "Nb1"); }
ZYLICkeParm_var ZYLPrtRectPatt::GetParmNb2() { return ZYLPrtPattParm(Feature(), "Nb2"); }
ZYLICkeParm_var ZYLPrtRectPatt::GetParmStep1() { return ZYLPrtPattParm(Feature(), "Step1"); }
ZYLICkeParm_var ZYLPrtRectPatt::GetParmStep2() { return ZYLPrtPattParm(Feature(), "Step2"); }
ZYLICkeParm_var ZYLPrtRectPatt::GetParmNu() { return ZYLPrtPattParm(Feature(), "Nu"); }
ZYLICkeParm_var ZYLPrtRectPatt::GetParmNv() { return ZYLPrtPattParm(Feature(), "Nv"); }
ZYLICkeParm_var ZYLPrtRectPatt::GetParmAngleXY() { return ZYLPrtPattParm(Feature(), "AngleXY"); }
void ZYLPrtRectPatt::SetSens1(int iSense) { ZYLPrtPattSetBoolean(Feature(), "Sens1", iSense); }
void ZYLPrtRectPatt::SetSens2(int iSense) { ZYLPrtPattSetBoolean(Feature(), "Sens2", iSense); }
namespace {

// A direction input: the B-rep feature it held leaves the descendants; the
// new one joins them unless the other direction holds it already.
void ZYLPrtRectPattSetDirection(ZYLSpecObject* iFeature, const char* iName, const char* iOther,
                                const ZYLISpecObject_var& iElement) {
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iFeature));
  if (!access || !access->TestAttrName(iName)) return;
  ZYLIDescendants_var descendants(static_cast<ZYLBaseUnknown*>(iFeature));
  ZYLISpecObject_var other = access->TestAttrName(iOther) ? access->GetSpecObject(iOther, 0) : ZYLISpecObject_var();
  auto heldByOther = [&other](const ZYLISpecObject_var& iCandidate) {
    return other && iCandidate && other->GetSpecObject() == iCandidate->GetSpecObject();
  };
  // One the other direction still holds stays a descendant.
  ZYLISpecObject_var old = access->GetSpecObject(iName, 0);
  // The former value has to be read and detached before the attribute is overwritten. Only B-rep
  // features are detached; any other element stays where it is. Setting the same element again
  // removes it here and adds it back below.
  if (old && !heldByOther(old) && descendants && ZYLIMfBRep_var(old.Get())) descendants->RemoveChild(old);
  if (!iElement)
    access->UnsetAttributeValue(iName);
  else
    access->SetSpecObject(iName, iElement.Get(), 0);
  if (iElement && !heldByOther(iElement) && descendants && ZYLIMfBRep_var(iElement.Get()))
    descendants->AddChild(iElement);
}

}  // namespace

void ZYLPrtRectPatt::ModifyDirection1(const ZYLISpecObject_var& iElement) {
  Trace("ZYLPrtRectPatt::ModifyDirection1");
  ZYLPrtRectPattSetDirection(Feature(), "Line1", "Line2", iElement);
}
void ZYLPrtRectPatt::ModifyDirection2(const ZYLISpecObject_var& iElement) {
  Trace("ZYLPrtRectPatt::ModifyDirection2");
  ZYLPrtRectPattSetDirection(Feature(), "Line2", "Line1", iElement);
}
void ZYLPrtRectPatt::SetCombo1(int iMode) { ZYLPrtPattSetInteger(Feature(), "Combo1", iMode); }
void ZYLPrtRectPatt::SetCombo2(int iMode) { ZYLPrtPattSetInteger(Feature(), "Combo2", iMode); }
// The answer -1 tells a missing attribute from a stored 0.
int ZYLPrtRectPatt::GetCombo1() { return ZYLPrtPattIntegerOr(Feature(), "Combo1", -1); }
int ZYLPrtRectPatt::GetCombo2() { return ZYLPrtPattIntegerOr(Feature(), "Combo2", -1); }
