// Type numbers (registration of constructors and streaming routines) and
// hierarchical type codes (IsATypeOf) of the geometric objects.
#ifndef ZYLGeoTypes_h
#define ZYLGeoTypes_h

#include <cstdint>

// Identifies the kinds of geometric object in two separate numberings. The enumeration gives one
// flat number to each concrete kind, and ZYLGeometry.cpp looks up late types by it. The codes of
// ZYLGeoCode also cover the base classes, and a derived code repeats the leading digits of its
// base. The two sets are not computed from each other, so a new kind needs an entry in both.
enum ZYLGeoType : int32_t {
  ZYLGeoTypeCartesianPoint = 601,
  ZYLGeoTypeMacroPoint = 602,
  ZYLGeoTypePointOnEdgeCurve = 603,
  ZYLGeoTypePointOnCurve = 604,
  ZYLGeoTypePointOnSurface = 605,
  ZYLGeoTypeCloudOfPoints = 606,
  ZYLGeoTypeLine = 611,
  ZYLGeoTypeCircle = 612,
  ZYLGeoTypeEllipse = 613,
  ZYLGeoTypeNurbsCurve = 614,
  ZYLGeoTypeSplineCurve = 615,
  ZYLGeoTypePLine = 621,
  ZYLGeoTypePCircle = 622,
  ZYLGeoTypePNurbs = 623,
  ZYLGeoTypeSimCurve = 631,
  ZYLGeoTypeMergedCurve = 632,
  ZYLGeoTypePlane = 641,
  ZYLGeoTypeCylinder = 642,
  ZYLGeoTypeCone = 643,
  ZYLGeoTypeSphere = 644,
  ZYLGeoTypeTorus = 645,
  ZYLGeoTypeNurbsSurface = 646,
  ZYLGeoTypeRevolutionSurface = 647,
  ZYLGeoTypeTabulatedCylinder = 648,
  ZYLGeoTypeRuledSurface = 649,
  ZYLGeoTypeOffsetSurface = 650,
  ZYLGeoTypeSweepSurface = 651,
  // The one kind whose entry in the table of ZYLGeometry.cpp has no late type name; its class must
  // supply one through GetLateTypeName.
  ZYLGeoTypeProceduralSurface = 652
};

namespace ZYLGeoCode {
// Point, Curve, EdgeCurve, PCurve, Surface and ElementarySurface have a code here but no
// ZYLGeoType number, being bases only.
constexpr uint32_t Point = 0x04000002;
constexpr uint32_t CartesianPoint = 0x04100003;
constexpr uint32_t MacroPoint = 0x04200003;
constexpr uint32_t PointOnCurve = 0x04300003;
constexpr uint32_t PointOnEdgeCurve = 0x04310004;
constexpr uint32_t PointOnSurface = 0x04400003;
constexpr uint32_t CloudOfPoints = 0x04500003;
constexpr uint32_t Curve = 0x03000002;
constexpr uint32_t Line = 0x03100003;
constexpr uint32_t Circle = 0x03200003;
constexpr uint32_t Ellipse = 0x03300003;
constexpr uint32_t EdgeCurve = 0x03400003;
constexpr uint32_t SimCurve = 0x03410004;
constexpr uint32_t MergedCurve = 0x03420004;
constexpr uint32_t NurbsCurve = 0x03500003;
constexpr uint32_t SplineCurve = 0x03600003;
constexpr uint32_t PCurve = 0x03700003;
// Leading digits show the descent: 0x0371 extends PCurve's 0x0370, which extends Curve's 0x03.
constexpr uint32_t PLine = 0x03710004;
constexpr uint32_t PCircle = 0x03720004;
constexpr uint32_t PNurbs = 0x03730004;
constexpr uint32_t Surface = 0x06000002;
constexpr uint32_t ElementarySurface = 0x06050004;
constexpr uint32_t Cylinder = 0x06051005;
constexpr uint32_t Cone = 0x06052005;
constexpr uint32_t Sphere = 0x06053005;
constexpr uint32_t Torus = 0x06054005;
constexpr uint32_t Plane = 0x06090004;
constexpr uint32_t NurbsSurface = 0x06100003;
constexpr uint32_t ProceduralSurface = 0x06110004;
constexpr uint32_t RevolutionSurface = 0x06200003;
constexpr uint32_t TabulatedCylinder = 0x06300003;
constexpr uint32_t RuledSurface = 0x06400003;
constexpr uint32_t OffsetSurface = 0x06600003;
constexpr uint32_t SweepSurface = 0x06700003;
}  // namespace ZYLGeoCode

#endif
