// An element of a previous-generation model as the kit holds it in memory:
// its kind, persistent tag, name, show flag and colour, its integers, its
// doubles and the elements it refers to. It answers ZYLIExchangeProperty and
// the exchange interfaces of its kind (bindings conditioned on the kind).
//
// Layout of each kind (after the common integers tag, show and the common
// doubles red, green, blue); points and directions are 3 doubles:
//   Point            doubles point
//   Line             origin, direction, t0, t1 (point = origin + t direction)
//   Circle           centre, normal, x direction, radius, a0, a1
//   Ellipse          centre, major direction, minor direction, R, r, a0, a1
//   Parabola         origin, normal, axis, start point, end point, t0, t1
//   Hyperbola        centre, normal, axis, two asymptote directions, start
//                    point, end point, t0, t1
//   BSplineCurve     ints degree, poles n, rational, closed, periodic;
//                    doubles 3n poles, n + degree + 1 knots, n weights
//   PolyLine         ints n; doubles 3n points
//   CompositeCurve   refs: the curves, in order
//   OffsetCurve      distance, direction, t0, t1; refs: the basis curve
//   Plane            origin, normal, x direction, u0, u1, v0, v1
//   Cylinder         origin, axis, x direction, radius, u0, u1, v0, v1
//   Cone             origin, axis, x direction, radius, half angle, u0..v1
//   Sphere           centre, axis, x direction, radius, u0..v1
//   Torus            centre, axis, x direction, R, r, u0..v1
//   BSplineSurface   ints degrees (U, V), poles (nU, nV), rational; doubles
//                    3 nU nV poles (U fastest), knots U, knots V, weights
//   SurfaceOfRevolution  axis, origin, a0, a1; refs: the profile curve
//   TabulatedCylinder    direction, begin, end; refs: the directrix
//   RuledSurface     refs: two curves
//   OffsetSurface    distance; refs: the basis surface
//   Vertex           point
//   Edge             ints reversed; refs: curve, start vertex, end vertex
//   EdgeUse          ints opposed; refs: the edge
//   Loop             ints outer; refs: edge uses
//   Face             ints reversed; refs: the surface, then loops
//   Shell            refs: faces;  Volume  refs: shells
//   Body             refs: volumes, shells and composite curves (wires)
//   Group            refs: any elements
//   Ditto            rotation (9, row by row), translation, scale; refs: any
// A reference always names an element made before (the references form no
// cycle). CheckLayout tells whether an element holds its kind's layout
// with finite numbers, usable directions and radii and references of the
// kinds above; the file reader refuses any element that does not.
//
// Evaluation (points, tangents, normals) is exact for the analytic kinds
// and B-splines; tangents of analytic surfaces are taken by central
// differences. Surfaces built on curves (revolution, tabulated, ruled,
// offset) give their data, not points (E_NOTIMPL).
//
// Lifetime: counted; an element holds its references through handlers.
#ifndef ZYLLegacyElement_h
#define ZYLLegacyElement_h

#include "ZYLIExchangeTopology.h"

#include <cstdint>
#include <string>
#include <vector>

enum class ZYLLegacyKind : int {
  Point = 1,
  Line,
  Circle,
  Ellipse,
  Parabola,
  Hyperbola,
  BSplineCurve,
  PolyLine,
  CompositeCurve,
  OffsetCurve,
  Plane,
  Cylinder,
  Cone,
  Sphere,
  Torus,
  BSplineSurface,
  SurfaceOfRevolution,
  TabulatedCylinder,
  RuledSurface,
  OffsetSurface,
  Vertex,
  Edge,
  EdgeUse,
  Loop,
  Face,
  Shell,
  Volume,
  Body,
  Group,
  Ditto,
};
constexpr int ZYLLegacyKindCount = static_cast<int>(ZYLLegacyKind::Ditto);
// The common integers and doubles before a kind's own.
constexpr int ZYLLegacyCommonInts = 2;
constexpr int ZYLLegacyCommonValues = 3;
// Bounds the reader accepts: degrees, poles, and the length of a chain of
// references (a body's face's loop's use's edge's curve ... holds a dozen),
// which bounds the depth of every walk over the references.
constexpr int ZYLLegacyMaxDegree = 25;
constexpr int ZYLLegacyMaxPoles = 1 << 20;
constexpr int ZYLLegacyMaxDepth = 64;

class ZYLLegacyElement;
using ZYLLegacyElement_var = ZYLHandler<ZYLLegacyElement>;

class ZYLLegacyElement : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLLegacyElement() = default;
  ZYLLegacyElement(ZYLLegacyKind iKind, int iTag);

  // Data ---------------------------------------------------------------------
  ZYLLegacyKind Kind() const { return _kind; }
  int Tag() const { return _tag; }
  void SetTag(int iTag) { _tag = iTag; }
  const std::string& Name() const { return _name; }
  void SetName(const std::string& iName) { _name = iName; }
  short Show() const { return _show; }
  void SetShow(short iShow) { _show = iShow; }
  const double* Color() const { return _color; }
  void SetColor(double iRed, double iGreen, double iBlue);
  // The kind's own integers, doubles and references (see the layout).
  std::vector<int>& Ints() { return _ints; }
  const std::vector<int>& Ints() const { return _ints; }
  std::vector<double>& Values() { return _values; }
  const std::vector<double>& Values() const { return _values; }
  std::vector<ZYLLegacyElement_var>& Refs() { return _refs; }
  const std::vector<ZYLLegacyElement_var>& Refs() const { return _refs; }
  // A mark the model interface sets on the elements another refers to.
  bool IsReferred() const { return _referred; }
  void SetReferred(bool iReferred) { _referred = iReferred; }
  // Whether the element holds its kind's layout (see above).
  bool CheckLayout() const;
  // The exchange interface that names the kind (GetCurveType, GetSurfaceType).
  static const IID& KindInterface(ZYLLegacyKind iKind);
  static bool IsCurveKind(ZYLLegacyKind iKind);
  static bool IsSurfaceKind(ZYLLegacyKind iKind);

  // ZYLIExchangeProperty -------------------------------------------------------
  char* GetName();
  HRESULT GetColor(double& oRed, double& oGreen, double& oBlue);
  short GetShow();
  HRESULT GetTypeName(ZYLUnicodeString& oName);
  HRESULT GetType(int& oType);
  char* GetLabel();
  HRESULT GetTag(int& oTag);

  // Points and curves --------------------------------------------------------
  HRESULT GetPointData(double oPoint[3]);
  HRESULT GetEndPoints(double oStart[3], double oEnd[3]);
  HRESULT GetParamExtents(double& oStart, double& oEnd);
  HRESULT GetParamAtPoint(int iCount, const double* iPoints, double* oParams);
  HRESULT GetCurveType(IID& oType);
  HRESULT GetLineData(double oOrigin[3], double oDirection[3]);
  HRESULT GetCircleData(double oCenter[3], double oNormal[3], double& oRadius);
  // Circles: iCount parameters; surfaces: iCount (u, v) pairs.
  HRESULT GetPointAtParam(int iCount, const double* iParams, double* oPoints);
  HRESULT GetEllipseData(double oCenter[3], double oFirst[3], double oSecond[3], double& oMajor, double& oMinor);
  HRESULT GetEllipseData(double oCenter[3], double oNormal[3], double& oMajor, double& oMinor);
  HRESULT GetParabolaData(double oOrigin[3], double oNormal[3], double oAxis[3]);
  HRESULT GetHyperbolaData(double oCenter[3], double oNormal[3], double oAxis[3], double oFirst[3],
                           double oSecond[3]);
  HRESULT GetBSplineInfo(int& oDegree, int& oPoles, int& oKnots, short& oRational, short& oClosed, short& oPeriodic,
                         short& oPlanar, double oNormal[3]);
  // Refuses (E_INVALIDARG) arrays announced smaller than the element's.
  HRESULT GetBSplineData(int iPoles, int iKnots, int iWeights, double* oPoles, double* oKnots, double* oWeights);
  ZYLListValZYLIExchangeCurve_var* GetCurveList();
  HRESULT GetOffsetCurveData(ZYLIExchangeCurve_var& oBasis, double& oDistance, double oDirection[3],
                             double oRange[2]);
  HRESULT GetPolyLineInfo(int& oCount, short& oFirst, short& oSecond, double oDirection[3]);
  HRESULT GetPolyLineData(int iCount, double* oPoints);

  // Surfaces ------------------------------------------------------------------
  HRESULT GetNormal(int iCount, const double* iParams, double* oNormal);
  HRESULT GetTangents(int iCount, const double* iParams, double* oDu, double* oDv);
  HRESULT GetSurfaceType(IID& oType);
  HRESULT GetParamRangeRect(double oLow[2], double oHigh[2], const ZYLBaseUnknown_var& iFace);
  HRESULT GetBSplineInfo(int oDegree[2], int oPoles[2], int oKnots[2], short& oRational, short oClosed[2],
                         short oPeriodic[2], short& oFurther, const ZYLBaseUnknown_var& iFace);
  HRESULT GetBSplineData(int iPoles, int iKnotsU, int iKnotsV, int iWeights, double* oPoles, double* oKnotsU,
                         double* oKnotsV, double* oWeights, const ZYLBaseUnknown_var& iFace);
  HRESULT GetPlaneData(double oOrigin[3], double oNormal[3], const ZYLBaseUnknown_var& iFace);
  HRESULT GetCylinderData(double oOrigin[3], double oAxis[3], double& oRadius, const ZYLBaseUnknown_var& iFace);
  HRESULT GetConeData(double oOrigin[3], double oAxis[3], double& oRadius, double& oHalfAngle, int& oExpanding,
                      double& oStartAngle, double& oEndAngle, const ZYLBaseUnknown_var& iFace);
  HRESULT IsAxisDirect(int& oDirect);
  HRESULT GetAllConeData(double oOrigin[3], double oAxis[3], double& oRadius, double& oHalfAngle, int& oExpanding,
                         double& oStartAngle, double& oEndAngle, const ZYLBaseUnknown_var& iFace,
                         double oReference[3]);
  HRESULT GetSphereData(double oCenter[3], double& oRadius, double oAxis[3], const ZYLBaseUnknown_var& iFace);
  HRESULT GetSphereInfo(double oReference[3]);
  HRESULT GetTorusData(double oCenter[3], double oAxis[3], double& oMajor, double& oMinor,
                       const ZYLBaseUnknown_var& iFace);
  HRESULT GetTorusData(double oReference[3]);
  ZYLIExchangeCurve_var GetSurfaceOfRevolutionData(double oAxis[3], double oOrigin[3], double& oStartAngle,
                                                   double& oEndAngle, const ZYLBaseUnknown_var& iFace);
  ZYLIExchangeCurve_var GetTabulatedCylinderData(double oDirection[3], double& oBegin, double& oEnd,
                                                 const ZYLBaseUnknown_var& iFace);
  ZYLBaseUnknown_var GetRuledSurfaceFirstCurve(short& oFlag, const ZYLBaseUnknown_var& iFace);
  ZYLBaseUnknown_var GetRuledSurfaceSecondCurve(short& oFlag, const ZYLBaseUnknown_var& iFace);
  ZYLIExchangeSurface_var GetOffsetSurfaceBasis();
  HRESULT GetOffsetSurfaceDistance(int& oUnused, double& oDistance);

  // Topology and gatherings --------------------------------------------------------
  HRESULT GetPoint(double oPoint[3]);
  ZYLIExchangeCurve_var GetCurve();
  ZYLIExchangeVertex_var GetStartVertex();
  ZYLIExchangeVertex_var GetEndVertex();
  int IsParamReversed();
  ZYLIExchangeEdge_var GetEdge();
  int IsOpposedToEdge();
  ZYLIExchangePCurve_var GetPCurve();
  HRESULT IsOpposedToPCurve(int& oFlag);
  HRESULT IsOuterLoop(short& oOuter);
  ZYLListValZYLIExchangeEdgeUse_var* EnumEdgeUses();
  ZYLListValZYLIExchangeEdge_var* EnumEdges();
  ZYLListValZYLIExchangeLoop_var* EnumLoops();
  ZYLIExchangeSurface_var GetSurface();
  ZYLListValZYLIExchangeFace_var* EnumFaces();
  ZYLListValZYLIExchangeShell_var* EnumShells();
  ZYLListValZYLIExchangeVolume_var* EnumVolumes();
  ZYLListValZYLIExchangeVertex_var* EnumVertices();
  ZYLListValZYLIExchangeCurve_var* EnumWires();
  ZYLListValZYLBaseUnknown_var* GetElementList();
  HRESULT GetTransformation(double oRotation[9], double oTranslation[3], double& oScale);

  // Evaluation (ours): the point of a curve at t, of a surface at (u, v).
  bool CurvePoint(double iT, double oPoint[3]) const;
  bool SurfacePoint(double iU, double iV, double oPoint[3]) const;

 private:
  const double* V() const { return _values.data(); }

  ZYLLegacyKind _kind = ZYLLegacyKind::Point;
  int _tag = 0;
  short _show = 1;
  bool _referred = false;
  double _color[3] = {0, 0, 0};
  std::string _name;
  std::vector<int> _ints;
  std::vector<double> _values;
  std::vector<ZYLLegacyElement_var> _refs;
};

#endif
