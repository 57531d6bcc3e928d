/*
 * Places the instances of a circular pattern: from the inputs and numbers stored on the feature it
 * works out an axis, a frame around that axis and one displacement vector per grid cell. Data runs
 * from GetAxis and the anchor point through GetFrame to GetPositions and GetInstanceRotation. The
 * state kept between calls is the building flag, which turns an unusable axis element into an
 * error, and the cached anchor, which ModifyItem marks stale. Grid cells are (i, j), radial then
 * angular and counted from 0, whereas the item's stored position is counted from 1.
 */
#include <cmath>
#include <memory>
#include <string>

#include "ZYLCell.h"
#include "ZYLCylinder.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMathConstants.h"
#include "ZYLMathPlane.h"
#include "ZYLMetaClass.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPrtBodyFeatureServices.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtPatterns.h"
#include "ZYLPrtShellServices.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtCircPatt, ZYLBaseUnknown, ZYLDataExtension, "CircPattern", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtCircPatt);
ZYLBindInterface(ZYLIPrtPattern, ZYLPrtCircPatt);
ZYLBindInterface(ZYLICircPatt, ZYLPrtCircPatt);
ZYLBindInterface(ZYLIPrtToPattern, ZYLPrtCircPatt);
ZYLBindInterface(ZYLIUpgrade, ZYLPrtCircPatt);

[[noreturn]] void ZYLPrtPattRaiseMissingInput(ZYLSpecObject* iFeature, const char* iSource, int iLine);

namespace {

constexpr const char* CircSource = "SolidShapingFeature\\PRTRECPATT.m\\src\\ZYLPrtCircPatt";
constexpr const char* ReferenceDirectionName = "Dir";
constexpr int CompleteCrownMode = 3;

void Trace(const char* iLine) { GetPrtPatternTrace().TraPutLN(iLine); }

void TraceValue(const char* iLine, const char* iName, int iValue) {
  Trace(iLine);
  Trace((std::string(" ") + iName + " =" + std::to_string(iValue)).c_str());
}

// A zero vector comes back unchanged instead of being divided by its zero norm, so a degenerate
// direction gives zeros rather than NaN.
ZYLMathVector Unit(const ZYLMathVector& iVector) {
  const double norm = iVector.Norm();
  return norm > 0.0 ? iVector / norm : iVector;
}

// On false oPoint keeps what the caller put there, so the result must be tested before the point
// is used.
bool PointOf(const ZYLISpecObject_var& iElement, ZYLMathPoint& oPoint) {
  auto* point = dynamic_cast<ZYLPoint*>(ZYLPrtElementGeometry(iElement));
  if (!point) return false;
  oPoint = point->GetMathPoint();
  return true;
}

}  // namespace

// The item and the axis element are required and checked before the flag goes up; the origin point
// is optional. While RunBuild runs, the flag makes GetAxis raise an error for an element that
// gives no axis, where it would otherwise fall back to a default.
int ZYLPrtCircPatt::Build() {
  Trace("ZYLPrtCircPatt::Build");
  if (!GetItem() || !GetDir1()) ZYLPrtPattRaiseMissingInput(Feature(), CircSource, 173);
  // Holds a reference to _building and lowers it in the destructor, so the flag also goes down
  // when RunBuild throws. Left up, it would make later GetAxis calls outside a build raise too.
  struct Building {
    bool& flag;
    ~Building() { flag = false; }
  } building{_building};
  _building = true;
  return RunBuild();
}

int ZYLPrtCircPatt::BuildShape() {
  Trace("ZYLPrtCircPatt::BuildShape");
  RunShapeBuild();
  return 0;
}

ZYLMathLine ZYLPrtCircPatt::GetAxis() {
  Trace("ZYLPrtCircPatt::GetAxis");
  // The X axis through the origin is what a caller outside a build gets when the element is absent
  // or of no usable kind.
  ZYLMathVector direction(1, 0, 0);
  ZYLMathPoint point(0, 0, 0);
  ZYLMathPoint origin;
  const bool hasOrigin = PointOf(GetPto(), origin);
  ZYLISpecObject_var element = GetDir1();
  ZYLGeometry* geometry = element ? ZYLPrtElementGeometry(element) : nullptr;
  ZYLMathVector lineDirection;
  ZYLMathPoint lineOrigin;
  if (auto* plane = dynamic_cast<ZYLPlane*>(geometry)) {
    // A plane gives its normal, the cross product of its two directions, with the sign taken from
    // the element's orientation.
    direction = Unit(static_cast<double>(ZYLPrtPattOrientationSign(element)) * (plane->GetFirstDirection() ^ plane->GetSecondDirection()));
    point = hasOrigin ? origin : plane->GetOrigin();
  } else if (element && ZYLPrtPattLineDirection(element, lineDirection, &lineOrigin)) {
    direction = lineDirection;
    point = hasOrigin ? origin : lineOrigin;
  } else if (auto* cylinder = dynamic_cast<ZYLCylinder*>(geometry)) {
    direction = Unit(cylinder->GetAxis());
    ZYLMathVector reference(1, 0, 0);
    GetReferenceDirection(reference);
    // Both senses along a cylinder's axis describe the same cylinder, so the stored reference
    // picks one. With axis (0,0,-1) and reference (0,0,1) the product is -1 and the axis becomes
    // (0,0,1); a perpendicular reference gives 0 and changes nothing.
    if (direction * reference < 0) direction = -direction;
    point = hasOrigin ? origin : cylinder->GetOrigin();
  } else if (_building) {
    ZYLRaise(new ZYLPrtInputError(0x20002, "PrtPattInp2", ZYLPrtErrorCatalog), CircSource, 534);
  }
  // The sense is applied last, so it reverses the axis whichever branch supplied it.
  if (!GetSens1()) direction = -direction;
  return ZYLMathLine(point, direction);
}

ZYLMathPoint ZYLPrtCircPatt::GetAnchorPoint() {
  Trace("ZYLPrtCircPatt::GetAnchorPoint");
  // The anchor is computed once and reused until ModifyItem raises the flag again. Without an item
  // the origin is returned and the flag stays up, so a later call with an item still computes it.
  if (!_anchorToCompute) return _anchor;
  if (!GetItem()) return ZYLMathPoint(0, 0, 0);
  _anchor = MeanOfEdgeEnds();
  _anchorToCompute = false;
  return _anchor;
}

void ZYLPrtCircPatt::ModifyItem(const ZYLISpecObject_var& iItem) {
  Trace("ZYLPrtCircPatt::ModifyItem");
  ZYLPrtPattern::ModifyItem(iItem);
  // Without this the frame would go on using the previous item's anchor.
  _anchorToCompute = true;
}

// Builds a right-handed frame: a points from the axis to the anchor, b is tangential, and a ^ b is
// the axis. With the Z axis through the origin and the anchor at (10,0,5), cross is (0,10,0), so b
// is (0,1,0), a is (1,0,0) and r0 is 10.
ZYLPrtCircPatt::Frame ZYLPrtCircPatt::GetFrame() {
  Frame frame;
  const ZYLMathLine axis = GetAxis();
  frame.point = axis.GetOrigin();
  frame.axis = Unit(axis.GetDirection());
  const ZYLMathPoint anchor = GetAnchorPoint();
  const ZYLMathVector r = anchor - frame.point;
  const ZYLMathVector cross = frame.axis ^ r;
  if (cross.GetX() == 0.0 && cross.GetY() == 0.0 && cross.GetZ() == 0.0) {
    // The anchor on the axis: the frame of the plane normal to it.
    const ZYLMathPlane plane(frame.point, frame.axis);
    // An anchor on the axis has no radial direction, so one is borrowed from the normal plane. The
    // pair is chosen so that a ^ b still gives the axis.
    const ZYLMathVector c = Unit(plane.GetFirstDirection());
    frame.a = Unit(c ^ frame.axis);
    frame.b = c;
  } else {
    frame.b = Unit(cross);
    frame.a = Unit(frame.b ^ frame.axis);
  }
  frame.r0 = frame.a * r;
  const double theta = GetAngleXY() * ZYLDegreeToRadian;
  // u and v are a and b turned about the axis by AngleXY, which is stored in degrees.
  frame.u = Unit(std::cos(theta) * frame.a + std::sin(theta) * frame.b);
  frame.v = Unit(-std::sin(theta) * frame.a + std::cos(theta) * frame.b);
  // The part of r along the axis is taken out, so displacements stay in the plane through the
  // anchor normal to the axis.
  frame.offset = r - (r * frame.axis) * frame.axis;
  return frame;
}

// Returns a new grid that the caller owns. A count of zero or below gives an empty grid before the
// frame is asked for, so no axis is needed then.
ZYLMathGridOfVectors* ZYLPrtCircPatt::GetPositions() {
  Trace("ZYLPrtCircPatt::GetPositions");
  const int nbr = std::max(GetNbr(), 0), nba = std::max(GetNba(), 0), nr = GetNr(), na = GetNa();
  const double stepr = GetStepr(), stepa = GetStepa();
  auto grid = std::make_unique<ZYLMathGridOfVectors>(nbr, nba);
  if (nbr == 0 || nba == 0) return grid.release();
  const Frame frame = GetFrame();
  // m and n count steps from the item's own cell and may be negative: with Nba = 6 and Na = 2, m
  // runs from -1 to 4 while j runs from 0 to 5.
  for (int m = 1 - na; m <= nba - na; ++m)
    for (int n = 1 - nr; n <= nbr - nr; ++n) {
      const int i = n + nr - 1, j = m + na - 1;
      if (i < 0 || i >= nbr || j < 0 || j >= nba) continue;
      // The item's cell is set to an exact zero. The formula could leave a rounding residue, or a
      // real shift when AngleXY is not 0, and GetTransformations recognises the item by comparing
      // with exactly 0.
      if (n == 0 && m == 0) {
        grid->Set(i, j, ZYLMathVector(0, 0, 0));
        continue;
      }
      // With r0 = 10, a radial step of 5 and an angular step of 60, the cell n = 1, m = 2 lies at
      // radius 15, 120 degrees from u.
      const double radius = frame.r0 + n * stepr, phi = m * stepa * ZYLDegreeToRadian;
      grid->Set(i, j, radius * (std::cos(phi) * frame.u + std::sin(phi) * frame.v) - frame.offset);
    }
  return grid.release();
}

// Turns an instance about the anchor by its angular offset from the item; the displacement from
// GetPositions is applied separately. Returns 0 when rotation is off, leaving oRotation untouched,
// and also when the angle is 0.
int ZYLPrtCircPatt::GetInstanceRotation(ZYLMathTransformation& oRotation, int, int j) {
  if (!GetInstRot()) return 0;
  const Frame frame = GetFrame();
  const double angle = GetStepa() * (j - GetNa() + 1);
  oRotation = ZYLMathTransformation(ZYLMathLine(GetAnchorPoint(), Unit(frame.u ^ frame.v)), angle * ZYLDegreeToRadian);
  return angle != 0.0 ? 1 : 0;
}

ZYLMathPoint ZYLPrtCircPatt::GetCenterPoint() {
  const Frame frame = GetFrame();
  // With AngleXY at 0, u equals a, and this is the foot of the anchor on the axis.
  return GetAnchorPoint() - frame.r0 * frame.u;
}

ZYLMathVector ZYLPrtCircPatt::GetFirstDirection() { return GetFrame().u; }
ZYLMathVector ZYLPrtCircPatt::GetSecondDirection() { return GetFrame().v; }

// Turns instance number k, which skips the item's cell, into a grid cell. With Nbr = 3, Nr = 2 and
// Na = 2 the item is at flat index d = 4: k = 4 gives l = 3, cell (0,1), and k = 5 gives l = 5,
// cell (2,1).
void ZYLPrtCircPatt::GetGridPosition(int k, int& oI, int& oJ) {
  const int nbr = std::max(GetNbr(), 1);
  const int d = (GetNa() - 1) * nbr + (GetNr() - 1);
  const int l = d >= k && d != 0 ? k - 1 : k;
  oJ = l / nbr;
  oI = l - nbr * oJ;
}

// The inverse of GetGridPosition. The item's own cell returns 0 and leaves oK unset, except when
// it is the first cell, where oK is 0 and the result is 1.
int ZYLPrtCircPatt::GetInstanceNumber(int i, int j, int& oK) {
  const int nbr = std::max(GetNbr(), 1);
  const int d = (GetNa() - 1) * nbr + (GetNr() - 1);
  const int g = i + nbr * j;
  if (g < d) {
    oK = g + 1;
  } else if (g > d || d == 0) {
    oK = g;
  } else {
    return 0;
  }
  return 1;
}

ZYLISpecObject_var ZYLPrtCircPatt::GetDir1() {
  Trace("ZYLPrtCircPatt::GetDir1");
  return ZYLPrtPattFeature(Feature(), "Direction");
}
ZYLISpecObject_var ZYLPrtCircPatt::GetPto() {
  Trace("ZYLPrtCircPatt::GetPto");
  return ZYLPrtPattFeature(Feature(), "OriginPoint");
}
int ZYLPrtCircPatt::GetSens1() {
  Trace("ZYLPrtCircPatt::GetSens1");
  return ZYLPrtPattBoolean(Feature(), "AxialSens");
}
int ZYLPrtCircPatt::GetNbr() {
  const int value = ZYLPrtPattInteger(Feature(), "RadialNumber");
  TraceValue("Lecture Nbr", "Nbr", value);
  return value;
}
int ZYLPrtCircPatt::GetNba() {
  const int value = ZYLPrtPattInteger(Feature(), "AngularNumber");
  TraceValue("Lecture Nba", "Nba", value);
  return value;
}
double ZYLPrtCircPatt::GetStepr() {
  Trace("Lecture Stepr");
  return ZYLPrtPattReal(Feature(), "RadialStep");
}
double ZYLPrtCircPatt::GetStepa() {
  Trace("Lecture Stepa");
  return ZYLPrtPattReal(Feature(), "AngularStep");
}
int ZYLPrtCircPatt::GetNr() {
  const int value = ZYLPrtPattInteger(Feature(), "RadialPosition");
  TraceValue("Lecture Nr", "Nr", value);
  return value;
}
int ZYLPrtCircPatt::GetNa() {
  const int value = ZYLPrtPattInteger(Feature(), "AngularPosition");
  TraceValue("Lecture Na", "Na", value);
  return value;
}
double ZYLPrtCircPatt::GetAngleXY() {
  Trace("Lecture AngleXY");
  return ZYLPrtPattReal(Feature(), "AngleXY");
}
int ZYLPrtCircPatt::GetInstRot() {
  Trace("ZYLPrtCircPatt::GetInstRot");
  return ZYLPrtPattBoolean(Feature(), "InstanceRotation");
}
// The parameter getters use the same attribute names as the value getters above, so a renamed
// attribute has to change in both.
ZYLICkeParm_var ZYLPrtCircPatt::GetParmNbr() {
  Trace("Lecture ParmNbr");
  return ZYLPrtPattParm(Feature(), "RadialNumber");
}
ZYLICkeParm_var ZYLPrtCircPatt::GetParmNba() {
  Trace("Lecture ParmNba");
  return ZYLPrtPattParm(Feature(), "AngularNumber");
}
ZYLICkeParm_var ZYLPrtCircPatt::GetParmStepr() {
  Trace("Lecture ParmStepr");
  return ZYLPrtPattParm(Feature(), "RadialStep");
}
ZYLICkeParm_var ZYLPrtCircPatt::GetParmStepa() {
  Trace("Lecture ParmStepa");
  return ZYLPrtPattParm(Feature(), "AngularStep");
}
ZYLICkeParm_var ZYLPrtCircPatt::GetParmNr() {
  Trace("Lecture ParmNr");
  return ZYLPrtPattParm(Feature(), "RadialPosition");
}
ZYLICkeParm_var ZYLPrtCircPatt::GetParmNa() {
  Trace("Lecture ParmNa");
  return ZYLPrtPattParm(Feature(), "AngularPosition");
}
ZYLICkeParm_var ZYLPrtCircPatt::GetParmAngleXY() {
  Trace("Lecture ParmAngleXY");
  return ZYLPrtPattParm(Feature(), "AngleXY");
}

void ZYLPrtCircPatt::ModifyPt(const ZYLISpecObject_var& iPoint) {
  Trace("ZYLPrtCircPatt::ModifyPt");
  ZYLPrtPattSetInput(Feature(), "OriginPoint", iPoint);
}

void ZYLPrtCircPatt::ModifyDirection1(const ZYLISpecObject_var& iElement) {
  Trace("ZYLPrtCircPatt::ModifyDirection1");
  // A null element skips the delegation but is still passed on to the input.
  if (iElement) MakeDelegation(iElement);
  ZYLPrtPattSetInput(Feature(), "Direction", iElement);
}

void ZYLPrtCircPatt::SetSens1(int iSense) { ZYLPrtPattSetBoolean(Feature(), "AxialSens", iSense); }
void ZYLPrtCircPatt::SetInstRot(int iOn) { ZYLPrtPattSetBoolean(Feature(), "InstanceRotation", iOn); }

void ZYLPrtCircPatt::SetCombo1(int iMode) {
  ZYLPrtPattSetInteger(Feature(), "Combo1", iMode);
  // CompleteCrown is derived from the mode, so Combo1 should be changed through this method to
  // keep the two in step.
  ZYLPrtPattSetBoolean(Feature(), "CompleteCrown", iMode == CompleteCrownMode);
}
void ZYLPrtCircPatt::SetCombo2(int iMode) { ZYLPrtPattSetInteger(Feature(), "Combo2", iMode); }
int ZYLPrtCircPatt::GetCombo1() { return ZYLPrtPattIntegerOr(Feature(), "Combo1", -1); }
int ZYLPrtCircPatt::GetCombo2() { return ZYLPrtPattIntegerOr(Feature(), "Combo2", -1); }

void ZYLPrtCircPatt::RemoveCombos() {
  ZYLSpecObject* feature = Feature();
  if (!feature) return;
  // An attribute that is absent is skipped, so calling this twice does no harm.
  for (const char* name : {"Combo1", "Combo2"})
    if (ZYLSpecAttribute* key = feature->GetAttrKeyPtr(ZYLUnicodeString(name))) feature->RemoveAttribute(key);
}

void ZYLPrtCircPatt::SetReferenceDirection(double iX, double iY, double iZ) {
  ZYLSpecObject* feature = Feature();
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(feature));
  // A null feature gives a null access, so this return also protects the use of feature below.
  if (!access) return;
  if (!access->TestAttrName(ReferenceDirectionName))
    feature->AddAttribute(ZYLUnicodeString(ReferenceDirectionName), tk_list, tk_real, ZYLUnicodeString(), 0);
  ZYLList<double> values;
  values.Append(iX);
  values.Append(iY);
  values.Append(iZ);
  access->SetListDouble(ReferenceDirectionName, values);
}

// Leaves ioDirection alone when the attribute is absent or holds fewer than three values, so the
// caller's starting value acts as the default; GetAxis passes (1,0,0).
void ZYLPrtCircPatt::GetReferenceDirection(ZYLMathVector& ioDirection) {
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(Feature()));
  if (!access || !access->TestAttrName(ReferenceDirectionName)) return;
  std::unique_ptr<ZYLList<double>> values(access->GetListDouble(ReferenceDirectionName));
  if (!values || values->Size() < 3) return;
  // The list counts from 1.
  ioDirection = ZYLMathVector((*values)[1], (*values)[2], (*values)[3]);
}
