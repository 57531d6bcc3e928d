/*
 * Rounds and chamfers edges of a body with Open CASCADE. Callers append ribbons, which only hold
 * the request, then call Run, where the checks and the geometry happen. A fillet Run gives edge
 * ribbons, and face pairs sharing an edge, to one fillet maker built in one go. Face pairs without
 * a shared edge and full rounds are queued, then cut or fused one by one on the shape so far. A
 * chamfer Run puts its ribbons into one chamfer maker. Both hand the maker, or a chain of steps,
 * to the history, which links input cells to the result.
 */
#include "ZYLDynFilletOperator.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <gp_Pln.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <TopTools_MapOfShape.hxx>
#include <BRep_Tool.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <functional>
#include <limits>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "ZYLCell.h"
#include "ZYLMathConstants.h"
#include "ZYLOccRun.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopOpErrors.h"

namespace {

constexpr const char* FilletName = "ZYLDynFillet";
constexpr const char* ChamferName = "ZYLDynChamfer";
// Two edges whose tangents at their common vertex make less than this
// angle (radians) continue each other.
constexpr double TangentAngle = 1e-3;

// The file and line passed on are those of this helper, not of its caller, so the op and what
// texts have to tell one case from another.
[[noreturn]] void NotSupported(const char* op, const char* what) {
  ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, op, what, __FILE__, __LINE__);
}

// A null cell, a cell the converter has no shape for and a shape of another kind all end in the
// same bad-input error. Callers rely on the kind test, because they cast the answer to an edge or
// a face without looking again.
TopoDS_Shape Sub(ZYLOccShapeConverter& converter, ZYLCell* cell, TopAbs_ShapeEnum kind, const char* op) {
  const TopoDS_Shape shape = cell ? converter.ShapeOf(cell) : TopoDS_Shape();
  if (shape.IsNull() || shape.ShapeType() != kind) ZYLTopOpBadInput(op, "a cell that is not of the body");
  return shape;
}

// The unit tangent of the edge leaving the vertex.
gp_Vec TangentAt(const TopoDS_Edge& edge, const TopoDS_Vertex& vertex) {
  BRepAdaptor_Curve curve(edge);
  TopoDS_Vertex first, last;
  TopExp::Vertices(edge, first, last, true);
  const bool atStart = first.IsSame(vertex);
  gp_Pnt p;
  gp_Vec d;
  curve.D1(atStart ? curve.FirstParameter() : curve.LastParameter(), p, d);
  // gp_Vec::Normalize raises on a null vector, so a vanishing derivative is passed on as it is.
  if (d.Magnitude() > 0) d.Normalize();
  return atStart ? d : -d;
}

// Minimal propagation: an edge of the chain continued by a tangent edge
// that is not in the chain.
void CheckMinimal(const std::vector<TopoDS_Edge>& chain, const TopTools_IndexedDataMapOfShapeListOfShape& edgesOf) {
  // Each end of each chain edge is compared with the other edges of the solid that meet there.
  // Nothing is returned: coming back at all means no tangent neighbour was found, and the first
  // one found raises.
  for (const TopoDS_Edge& edge : chain) {
    TopoDS_Vertex ends[2];
    TopExp::Vertices(edge, ends[0], ends[1]);
    for (const TopoDS_Vertex& vertex : ends) {
      // An edge without a vertex at one end leaves a null here, and FindFromKey raises for a key
      // the map does not hold, so both cases are passed over first.
      if (vertex.IsNull() || !edgesOf.Contains(vertex)) continue;
      const gp_Vec along = TangentAt(edge, vertex);
      for (TopTools_ListIteratorOfListOfShape it(edgesOf.FindFromKey(vertex)); it.More(); it.Next()) {
        const TopoDS_Edge& other = TopoDS::Edge(it.Value());
        // IsSame ignores orientation, so the edge is recognised even where the list holds it
        // reversed. A degenerated edge has no 3D curve to take a tangent from.
        if (other.IsSame(edge) || BRep_Tool::Degenerated(other)) continue;
        if (std::any_of(chain.begin(), chain.end(), [&](const TopoDS_Edge& e) { return e.IsSame(other); })) continue;
        // Two tangents that both leave the vertex point opposite ways on a smooth join, hence the
        // minus sign: (1,0,0) against (-1,0,0) gives an angle of 0 and is refused, while a square
        // corner gives pi/2 and passes.
        if (along.Angle(-TangentAt(other, vertex)) < TangentAngle)
          NotSupported(FilletName, "minimal propagation where a tangent edge continues the chain");
      }
    }
  }
}

// The index of the edge in its contour of the fillet (0 when absent).
std::pair<int, int> ContourOf(BRepFilletAPI_MakeFillet& fillet, const TopoDS_Edge& edge) {
  // Contour answers 0 for an edge no contour holds. Contours and the edges in them are counted
  // from 1, which leaves 0 free to mean absent in both parts of the pair.
  const int contour = fillet.Contour(edge);
  if (contour == 0) return {0, 0};
  // The maker extends a contour along tangent edges, so the edge may stand anywhere in it and its
  // place has to be searched for.
  for (int i = 1; i <= fillet.NbEdges(contour); ++i)
    if (fillet.Edge(contour, i).IsSame(edge)) return {contour, i};
  return {contour, 0};
}

// The plane every face of a list lies on, with its outward normal (the
// face's own orientation); none when a face is not planar or lies apart.
struct FacePlane {
  // Also stays false for an empty list of faces, so callers test it before they read the origin or
  // the normal.
  bool found = false;
  gp_Pnt origin;
  gp_Dir outward;
};
// The first face sets the plane and each later one is compared with it. One face that differs
// empties the whole answer, so a found plane holds for the full list.
FacePlane PlaneOfFaces(const std::vector<TopoDS_Shape>& iFaces) {
  FacePlane plane;
  for (const TopoDS_Shape& shape : iFaces) {
    const TopoDS_Face face = TopoDS::Face(shape);
    BRepAdaptor_Surface surface(face);
    if (surface.GetType() != GeomAbs_Plane) return FacePlane();
    const gp_Pln pln = surface.Plane();
    gp_Dir normal = pln.Axis().Direction();
    // The surface's normal says nothing about the side the matter is on. A reversed face has it on
    // the other side, so the normal is turned to keep pointing out of the solid.
    if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
    if (!plane.found) {
      plane = FacePlane{true, pln.Location(), normal};
      continue;
    }
    // Angle runs from 0 to pi, so a face in the same plane that looks the other way fails too. The
    // second test is the distance between the planes along the normal: z = 0 and z = 5, both
    // facing up, give 5 and are refused.
    if (normal.Angle(plane.outward) > TangentAngle ||
        std::abs(gp_Vec(plane.origin, pln.Location()).Dot(gp_Vec(plane.outward))) > Precision::Confusion())
      return FacePlane();
  }
  return plane;
}

// The range the faces' vertices span along a direction.
std::pair<double, double> ExtentAlong(const std::vector<TopoDS_Shape>& iFaces, const gp_Dir& iDirection) {
  // The range starts inside out, so a list without vertices returns a low above its high. Such a
  // range fails the common-length tests of the callers instead of passing for a real length.
  double low = std::numeric_limits<double>::max(), high = -low;
  for (const TopoDS_Shape& face : iFaces)
    for (TopExp_Explorer it(face, TopAbs_VERTEX); it.More(); it.Next()) {
      // Positions are measured from the origin of space, not from the face, so that ranges of
      // different faces along one direction can be compared. Only vertices are read, which gives
      // the exact range for faces with straight sides.
      const double at = gp_Vec(BRep_Tool::Pnt(TopoDS::Vertex(it.Current())).XYZ()).Dot(gp_Vec(iDirection));
      low = std::min(low, at);
      high = std::max(high, at);
    }
  return {low, high};
}

// The point of the line where the planes n1 . X = c1 and n2 . X = c2 meet
// that stands at iAt along their common direction.
gp_Pnt Meeting(const gp_Dir& n1, double c1, const gp_Dir& n2, double c2, const gp_Dir& iAlong, double iAt) {
  // The point is sought as a * n1 + b * n2, which gives a + b * g = c1 and a * g + b = c2. With g
  // = 0.5, c1 = 1 and c2 = 2 this yields a = 0 and b = 2. Parallel normals make 1 - g * g zero, so
  // callers must rule them out first.
  const double g = n1.Dot(n2);
  const double a = (c1 - c2 * g) / (1 - g * g);
  const double b = (c2 - c1 * g) / (1 - g * g);
  const gp_XYZ onLine = a * n1.XYZ() + b * n2.XYZ();
  // Sliding along the line changes neither plane equation, because iAlong is perpendicular to both
  // normals. The part of the point along iAlong is replaced by iAt.
  return gp_Pnt(onLine + (iAt - onLine.Dot(iAlong.XYZ())) * iAlong.XYZ());
}

// The prism over the polygon (its points moved to iFrom along iAlong) up
// to iTo, minus the cylinder of radius iRadius round the axis through
// iCentre, whose seam stands on the side iSeam points to (away from the
// arc the round keeps, which stays one face).
TopoDS_Shape RollingTool(const std::vector<gp_Pnt>& iPolygon, const gp_Pnt& iCentre, double iRadius,
                         const gp_Dir& iAlong, double iFrom, double iTo, const gp_Dir& iSeam) {
  BRepBuilderAPI_MakePolygon polygon;
  // Each point slides along iAlong until it stands at iFrom. The section is then flat and square
  // to the sweep, whatever height the points came in at.
  for (const gp_Pnt& p : iPolygon) polygon.Add(gp_Pnt(p.XYZ() + (iFrom - p.XYZ().Dot(iAlong.XYZ())) * iAlong.XYZ()));
  polygon.Close();
  const TopoDS_Face section = BRepBuilderAPI_MakeFace(polygon.Wire(), true).Face();
  const TopoDS_Shape prism = BRepPrimAPI_MakePrism(section, gp_Vec(iAlong) * (iTo - iFrom)).Shape();
  // The axis starts at the same height as the section and the cylinder gets the same length as the
  // prism, so the two end together at both ends.
  const gp_Pnt axis(iCentre.XYZ() + (iFrom - iCentre.XYZ().Dot(iAlong.XYZ())) * iAlong.XYZ());
  // The third argument of gp_Ax2 is the X direction, where the angle round the cylinder starts,
  // and that is where its seam runs.
  const TopoDS_Shape cylinder = BRepPrimAPI_MakeCylinder(gp_Ax2(axis, iAlong, iSeam), iRadius, iTo - iFrom).Shape();
  BRepAlgoAPI_Cut tool(prism, cylinder);
  if (!tool.IsDone()) ZYLOccFail(FilletName, "the rolling tool cannot be made");
  return tool.Shape();
}

// A face-face round of two planes that do not meet along an edge: the
// ball of the radius rolling on both on the material's side (the corner
// where they would meet cut away when the second lies behind the first,
// filled when it stands in front), over the length both span along their
// common direction. Adds the cut or the fuse to the steps; answers the
// new shape.
TopoDS_Shape RollBetweenPlanes(const TopoDS_Shape& iShape, const std::vector<TopoDS_Shape>& iFirst,
                               const std::vector<TopoDS_Shape>& iSecond, double iRadius,
                               std::vector<std::shared_ptr<BRepBuilderAPI_MakeShape>>& ioSteps) {
  // Both planes are read from the faces as given, which are faces of the input solid even when
  // earlier rounds have already changed iShape.
  const FacePlane p1 = PlaneOfFaces(iFirst), p2 = PlaneOfFaces(iSecond);
  if (!p1.found || !p2.found) NotSupported(FilletName, "a face-face fillet of faces that do not meet, not planes");
  // IsParallel also holds for opposite normals. Past this test the cross product below has a
  // direction and Meeting does not divide by zero.
  if (p1.outward.IsParallel(p2.outward, TangentAngle))
    NotSupported(FilletName, "a face-face fillet of parallel planes that do not meet");
  const gp_Dir along = p1.outward.Crossed(p2.outward);
  const auto [low1, high1] = ExtentAlong(iFirst, along);
  const auto [low2, high2] = ExtentAlong(iSecond, along);
  // The round covers only the overlap of the two ranges: faces spanning 0 to 10 and 4 to 15 are
  // rolled from 4 to 10.
  const double from = std::max(low1, low2), to = std::min(high1, high2);
  // Written as a negated comparison so that faces that only touch, or stand apart along the
  // direction, are refused along with a length that is not a number.
  if (!(to - from > Precision::Confusion())) ZYLOccFail(FilletName, "the faces have no common length");
  // Where the second face stands against the first plane.
  double side = 0;
  // The vertex farthest from the first plane decides the side, so vertices lying on or near that
  // plane do not sway it. Distances of 0 and -5 give -5, hence a cut. Only the first of the second
  // faces is read; it exists because p2 was found.
  for (TopExp_Explorer it(iSecond.front(), TopAbs_VERTEX); it.More(); it.Next()) {
    const double s = gp_Vec(p1.origin, BRep_Tool::Pnt(TopoDS::Vertex(it.Current()))).Dot(gp_Vec(p1.outward));
    if (std::abs(s) > std::abs(side)) side = s;
  }
  const bool convex = side < 0;
  // The centre stands one radius from both planes, behind them for a cut and in front of them for
  // a fill. With outward normals +x and +y, planes x = 10 and y = 10 and radius 2, a cut has its
  // centre at (8, 8) and its corner at (10, 10).
  const double offset = convex ? -iRadius : iRadius;
  const double c1 = gp_Vec(p1.origin.XYZ()).Dot(gp_Vec(p1.outward));
  const double c2 = gp_Vec(p2.origin.XYZ()).Dot(gp_Vec(p2.outward));
  const gp_Pnt centre = Meeting(p1.outward, c1 + offset, p2.outward, c2 + offset, along, from);
  const gp_Pnt corner = Meeting(p1.outward, c1, p2.outward, c2, along, from);
  // Going back by the offset along each normal lands on the plane itself, at the point where the
  // ball touches it. For the same numbers these are (10, 8) and (8, 10).
  const gp_Pnt on1(centre.XYZ() - offset * p1.outward.XYZ());
  const gp_Pnt on2(centre.XYZ() - offset * p2.outward.XYZ());
  // The triangle through the touching points and the corner, less the cylinder, leaves just the
  // sliver between the arc and the corner. The seam is put on the far side from the corner.
  const TopoDS_Shape tool =
      RollingTool({on1, corner, on2}, centre, iRadius, along, from, to, gp_Dir(gp_Vec(corner, centre)));
  // The base class pointer lets the cut and the fuse share the test and the hand-over that follow.
  std::shared_ptr<BRepAlgoAPI_BooleanOperation> step;
  if (convex)
    step = std::make_shared<BRepAlgoAPI_Cut>(iShape, tool);
  else
    step = std::make_shared<BRepAlgoAPI_Fuse>(iShape, tool);
  if (!step->IsDone()) ZYLOccFail(FilletName, "the round between the planes cannot be made");
  // The step is handed over only once it has succeeded; Run adds it to the history chain.
  ioSteps.push_back(step);
  return step->Shape();
}

// A full round replacing the removed face between two parallel planes the
// material lies between: half a cylinder of half their distance, tangent
// to the three, over the length all three span.
TopoDS_Shape RoundAway(const TopoDS_Shape& iShape, const std::vector<TopoDS_Shape>& iFirst,
                       const std::vector<TopoDS_Shape>& iSecond, const std::vector<TopoDS_Shape>& iRemoved,
                       std::vector<std::shared_ptr<BRepBuilderAPI_MakeShape>>& ioSteps) {
  const FacePlane p1 = PlaneOfFaces(iFirst), p2 = PlaneOfFaces(iSecond), pr = PlaneOfFaces(iRemoved);
  if (!p1.found || !p2.found || !pr.found) NotSupported(FilletName, "a tritangent fillet of faces that are not planes");
  // The supports must face opposite ways, and the removed face must stand square to the first
  // within the same small tolerance. The second is then square to it as well, and Meeting can be
  // used.
  if (p1.outward.Angle(p2.outward.Reversed()) > TangentAngle ||
      std::abs(p1.outward.Dot(pr.outward)) > TangentAngle)
    NotSupported(FilletName, "a tritangent fillet other than between parallel planes across the removed one");
  // The width is signed. Supports at x = 10 facing +x and x = 0 facing -x give 10 and a radius of
  // 5. The two walls of a slot face each other and give a negative width, which is refused.
  const double width = gp_Vec(p2.origin, p1.origin).Dot(gp_Vec(p1.outward));
  if (!(width > Precision::Confusion())) ZYLTopOpBadInput(FilletName, "supports with no matter between them");
  const double radius = width / 2;
  const gp_Dir along = p1.outward.Crossed(pr.outward);
  // The range starts unbounded and each of the three face lists narrows it, so what is left is
  // common to all.
  double from = -std::numeric_limits<double>::max(), to = std::numeric_limits<double>::max();
  for (const auto* faces : {&iFirst, &iSecond, &iRemoved}) {
    const auto [low, high] = ExtentAlong(*faces, along);
    from = std::max(from, low);
    to = std::min(to, high);
  }
  if (!(to - from > Precision::Confusion())) ZYLOccFail(FilletName, "the faces have no common length");
  const double c1 = gp_Vec(p1.origin.XYZ()).Dot(gp_Vec(p1.outward));
  const double cr = gp_Vec(pr.origin.XYZ()).Dot(gp_Vec(pr.outward));
  // The centre stands one radius inside the first support and one radius below the removed face.
  // With the supports above and a removed face at z = 20 it is at x = 5, z = 15, so the arc just
  // touches z = 20.
  const gp_Pnt centre = Meeting(p1.outward, c1 - radius, pr.outward, cr - radius, along, from);
  const gp_XYZ n = p1.outward.XYZ(), up = pr.outward.XYZ();
  const gp_Pnt a(centre.XYZ() + radius * n), b(centre.XYZ() - radius * n);
  // The box rises two radii above the centre, to z = 25 in the same numbers. That is one radius
  // past the removed face, so no side of the tool lies in the face it cuts away.
  const gp_Pnt c(b.XYZ() + 2 * radius * up), d(a.XYZ() + 2 * radius * up);
  // The seam points away from the removed face, into the half of the cylinder the box does not
  // cover.
  const TopoDS_Shape tool = RollingTool({a, b, c, d}, centre, radius, along, from, to, pr.outward.Reversed());
  auto step = std::make_shared<BRepAlgoAPI_Cut>(iShape, tool);
  if (!step->IsDone()) ZYLOccFail(FilletName, "the full round cannot be made");
  ioSteps.push_back(step);
  return step->Shape();
}

}  // namespace

ZYLDynFilletRadius::ZYLDynFilletRadius(double iValue, ZYLCell* iCell, double* iRatio, double* iTangent)
    : _value(iValue), _cell(iCell) {
  // A null pointer means the value was not given. The flag is kept beside the value because 0 is a
  // ratio a caller may ask for.
  if (iRatio) _hasRatio = true, _ratio = *iRatio;
  if (iTangent) _hasTangent = true, _tangent = *iTangent;
}

ZYLDynFilletRibbon::~ZYLDynFilletRibbon() = default;

ZYLDynEdgeFilletRibbon::ZYLDynEdgeFilletRibbon(const ZYLListPtrZYLEdge& iEdges, const ZYLListPtrZYLDynFilletRadius& iRadii,
                                               ZYLBody::ZYLPropagationTypePr3 iPropagation,
                                               const ZYLListPtrZYLEdge& iKeptEdges, int iCrossing)
    : _edges(iEdges), _radii(iRadii), _propagation(iPropagation), _kept(iKeptEdges), _crossing(iCrossing) {}

ZYLDynFaceFaceFilletRibbon::ZYLDynFaceFaceFilletRibbon(const ZYLListPtrZYLFace& iFirst, const ZYLListPtrZYLFace& iSecond,
                                                       const ZYLListPtrZYLDynFilletRadius& iRadii, int iCrossing,
                                                       const ZYLListPtrZYLEdge& iEdges)
    : _first(iFirst), _second(iSecond), _radii(iRadii), _crossing(iCrossing), _edges(iEdges) {}

ZYLDynRemoveFaceFilletRibbon::ZYLDynRemoveFaceFilletRibbon(const ZYLListPtrZYLFace& iFirst,
                                                           const ZYLListPtrZYLFace& iSecond,
                                                           const ZYLListPtrZYLFace& iRemoved)
    : _first(iFirst), _second(iSecond), _removed(iRemoved) {}

ZYLDynChamferRibbon::ZYLDynChamferRibbon(const ZYLListPtrZYLEdge& iEdges, const ZYLListPtrZYLFace& iReferenceFaces,
                                         int iType, double iValue1, double iValue2,
                                         ZYLBody::ZYLPropagationTypePr3 iPropagation)
    : _edges(iEdges), _references(iReferenceFaces), _type(iType), _value1(iValue1), _value2(iValue2),
      _propagation(iPropagation) {}

ZYLDynFillet::ZYLDynFillet(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _body(iBody) {
  // Raised from the constructor, so Run can count on having a body.
  if (!iBody) ZYLTopOpBadInput(FilletName, "no body");
}

void ZYLDynFillet::Append(ZYLDynEdgeFilletRibbon* iRibbon) {
  Record("Append");
  if (!iRibbon) ZYLTopOpBadInput(FilletName, "no ribbon");
  // Only the ribbon itself is taken in here. Its radii, edges and cells are not looked at until
  // Run, so a bad one is reported there.
  _edgeRibbons.push_back(iRibbon);
}

void ZYLDynFillet::Append(ZYLDynFaceFaceFilletRibbon* iRibbon) {
  Record("Append");
  if (!iRibbon) ZYLTopOpBadInput(FilletName, "no ribbon");
  _faceRibbons.push_back(iRibbon);
}

void ZYLDynFillet::Append(ZYLDynRemoveFaceFilletRibbon* iRibbon) {
  Record("Append");
  if (!iRibbon) ZYLTopOpBadInput(FilletName, "no ribbon");
  _removeRibbons.push_back(iRibbon);
}

int ZYLDynFillet::Run() {
  // Cleared before any check, so a Run that raises does not leave the result of an earlier one
  // behind.
  SetResult(nullptr);
  if (_edgeRibbons.empty() && _faceRibbons.empty() && _removeRibbons.empty()) ZYLTopOpBadInput(FilletName, "no ribbon");
  // The test is written as not above 0, which also catches a value that is not a number.
  const auto checkRadius = [](double r) {
    if (!(r > 0)) ZYLTopOpBadInput(FilletName, "a radius not above 0");
  };
  SetResult(ZYLOccRun(GetFactory(), GetJournal(), FilletName, _body,
                      [&](ZYLOccShapeConverter& converter, const TopoDS_Shape& input, ZYLOccHistory& history) {
    // Shared, because the history still holds the maker after this function has returned.
    auto fillet = std::make_shared<BRepFilletAPI_MakeFillet>(input);
    // The rounds change a few faces of the solid: only those are checked.
    history.checkChangedOnly = true;
    // Stays false when all ribbons go to the boolean rounds; the maker then has nothing to build
    // and is passed over.
    bool rounded = false;  // the fillet maker has contours
    // Rounds made by booleans after the fillet maker's.
    std::vector<std::function<TopoDS_Shape(const TopoDS_Shape&, std::vector<std::shared_ptr<BRepBuilderAPI_MakeShape>>&)>>
        later;
    // The edges at each vertex of the solid, mapped once a ribbon of minimal
    // propagation needs them.
    TopTools_IndexedDataMapOfShapeListOfShape edgesOf;
    for (ZYLDynEdgeFilletRibbon* ribbon : _edgeRibbons) {
      const ZYLListPtrZYLDynFilletRadius& radii = ribbon->GetRadii();
      if (radii.Size() == 0) ZYLTopOpBadInput(FilletName, "a ribbon without radius");
      for (int i = 1; i <= radii.Size(); ++i) checkRadius(radii[i]->GetValue());
      std::vector<TopoDS_Edge> chain;
      for (int i = 1; i <= ribbon->GetEdges().Size(); ++i)
        chain.push_back(TopoDS::Edge(Sub(converter, ribbon->GetEdges()[i], TopAbs_EDGE, FilletName)));
      if (chain.empty()) ZYLTopOpBadInput(FilletName, "a ribbon without edge");
      // The maker follows tangent edges by itself and is not told to stop. A ribbon that wants
      // only its own edges is therefore accepted just where there is nothing further to follow.
      if (ribbon->GetPropagation() == ZYLBody::ZYLEdgePropagManual) {
        if (edgesOf.IsEmpty()) TopExp::MapShapesAndAncestors(input, TopAbs_VERTEX, TopAbs_EDGE, edgesOf);
        CheckMinimal(chain, edgesOf);
      }
      // One radius tied to no cell holds for the whole chain and needs no law.
      const bool constant = radii.Size() == 1 && !radii[1]->GetCell();
      for (const TopoDS_Edge& edge : chain) {
        rounded = true;
        if (constant) {
          fillet->Add(radii[1]->GetValue(), edge);
          continue;
        }
        // The radii placed on this edge: at its vertices and along it.
        TopoDS_Vertex first, last;
        // Taken without the edge's orientation, so 0 in the law is the vertex where the curve
        // starts and 1 the one where it stops.
        TopExp::Vertices(edge, first, last);
        // Maps the place along the edge, from 0 to 1, to a radius. The map keeps places in rising
        // order, and a later radius at the same place replaces an earlier one.
        std::map<double, double> law;
        for (int i = 1; i <= radii.Size(); ++i) {
          const ZYLDynFilletRadius* radius = radii[i];
          const TopoDS_Shape place = radius->GetCell() ? converter.ShapeOf(radius->GetCell()) : TopoDS_Shape();
          if (place.IsNull()) continue;
          // On a closed edge both vertices are the same, so one radius there sets both ends of the
          // law.
          if (place.IsSame(first)) law[0] = radius->GetValue();
          if (place.IsSame(last)) law[1] = radius->GetValue();
          // A radius on the edge without a ratio stands at the middle, and a ratio outside the
          // range moves to the nearer end: 1.2 becomes 1.
          if (place.IsSame(edge)) law[std::clamp(radius->HasRatio() ? radius->GetRatio() : 0.5, 0.0, 1.0)] = radius->GetValue();
        }
        // No radius is placed on this edge, so it takes the first of the ribbon, even if that one
        // is tied to a cell elsewhere.
        if (law.empty()) law[0] = radii[1]->GetValue();
        // Added without a radius, because the radius is set by contour and index, which are known
        // only once the edge is in a contour.
        fillet->Add(edge);
        const auto [contour, index] = ContourOf(*fillet, edge);
        if (law.size() == 1) {
          fillet->SetRadius(law.begin()->second, contour, index);
        } else if (ribbon->GetVariation() == 1 && law.size() == 2 && law.begin()->first == 0 && law.rbegin()->first == 1) {
          // Two radii at the two ends with linear variation need no extra points: the maker has a
          // form for just this.
          fillet->SetRadius(law.begin()->second, law.rbegin()->second, contour, index);
        } else {
          // A law through the radii (cubic); linear variation keeps the
          // radius straight between them by a point at each third.
          std::vector<std::pair<double, double>> points(law.begin(), law.end());
          if (ribbon->GetVariation() == 1) {
            std::vector<std::pair<double, double>> dense;
            // Each span gives its start and two inner points. Radii 2, 5, 2 at 0, 0.5, 1 become 2,
            // 3, 4, 5, 4, 3, 2 at steps of one sixth.
            for (size_t k = 0; k + 1 < points.size(); ++k)
              for (int s = 0; s < 3; ++s) {
                const double t = s / 3.0;
                dense.emplace_back(points[k].first + t * (points[k + 1].first - points[k].first),
                                   points[k].second + t * (points[k + 1].second - points[k].second));
              }
            // The spans leave out their own ends, so the last point is still to be added.
            dense.push_back(points.back());
            points = dense;
          }
          TColgp_Array1OfPnt2d uAndR(1, static_cast<int>(points.size()));
          for (size_t k = 0; k < points.size(); ++k) uAndR(static_cast<int>(k) + 1) = gp_Pnt2d(points[k].first, points[k].second);
          fillet->SetRadius(uAndR, contour, index);
        }
      }
    }
    for (ZYLDynFaceFaceFilletRibbon* ribbon : _faceRibbons) {
      const ZYLListPtrZYLDynFilletRadius& radii = ribbon->GetRadii();
      if (radii.Size() == 0) ZYLTopOpBadInput(FilletName, "a ribbon without radius");
      // One radius serves the whole face pair; further ones are not read.
      checkRadius(radii[1]->GetValue());
      std::vector<TopoDS_Shape> first, second;
      for (int i = 1; i <= ribbon->GetFirstFaces().Size(); ++i)
        first.push_back(Sub(converter, ribbon->GetFirstFaces()[i], TopAbs_FACE, FilletName));
      for (int i = 1; i <= ribbon->GetSecondFaces().Size(); ++i)
        second.push_back(Sub(converter, ribbon->GetSecondFaces()[i], TopAbs_FACE, FilletName));
      // The edges a first face shares with a second one, read on the
      // ribbon's own faces (not on the whole solid).
      TopTools_MapOfShape secondEdges, seen;
      for (const TopoDS_Shape& face : second)
        for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) secondEdges.Add(it.Current());
      int shared = 0;
      for (const TopoDS_Shape& face : first)
        for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
          // seen.Add answers false for an edge met before, so each shared edge goes to the maker
          // and into the count once.
          if (!secondEdges.Contains(it.Current()) || !seen.Add(it.Current())) continue;
          fillet->Add(radii[1]->GetValue(), TopoDS::Edge(it.Current()));
          rounded = true;
          ++shared;
        }
      if (shared == 0) {
        const double radius = radii[1]->GetValue();
        // The faces and the radius are captured by copy, because the function runs after this
        // loop's own variables are gone.
        later.push_back([first, second, radius](const TopoDS_Shape& iShape, auto& ioSteps) {
          return RollBetweenPlanes(iShape, first, second, radius, ioSteps);
        });
      }
    }
    for (ZYLDynRemoveFaceFilletRibbon* ribbon : _removeRibbons) {
      std::vector<TopoDS_Shape> first, second, removed;
      for (int i = 1; i <= ribbon->GetFirstFaces().Size(); ++i)
        first.push_back(Sub(converter, ribbon->GetFirstFaces()[i], TopAbs_FACE, FilletName));
      for (int i = 1; i <= ribbon->GetSecondFaces().Size(); ++i)
        second.push_back(Sub(converter, ribbon->GetSecondFaces()[i], TopAbs_FACE, FilletName));
      for (int i = 1; i <= ribbon->GetRemovedFaces().Size(); ++i)
        removed.push_back(Sub(converter, ribbon->GetRemovedFaces()[i], TopAbs_FACE, FilletName));
      if (first.empty() || second.empty() || removed.empty()) ZYLTopOpBadInput(FilletName, "a ribbon without face");
      // Always queued: the fillet maker is not used for a full round, which is cut with a tool of
      // its own.
      later.push_back([first, second, removed](const TopoDS_Shape& iShape, auto& ioSteps) {
        return RoundAway(iShape, first, second, removed, ioSteps);
      });
    }
    TopoDS_Shape shape = input;
    auto chain = std::make_shared<ZYLOccHistoryChain>();
    if (rounded) {
      // All contours are built together on the input, before any boolean round changes the solid.
      fillet->Build();
      if (!fillet->IsDone()) ZYLOccFail(FilletName, "the rounds cannot be made (a radius too large?)");
      shape = fillet->Shape();
      chain->AddStep(std::vector<std::shared_ptr<BRepBuilderAPI_MakeShape>>{fillet});
    }
    // The rounds of the boolean road, one after the other on the shape so far
    // (their faces on the shape before each step).
    for (const auto& round : later) {
      std::vector<std::shared_ptr<BRepBuilderAPI_MakeShape>> steps;
      shape = round(shape, steps);
      chain->AddStep(steps);
    }
    // With nothing queued, every ribbon has put at least one edge into the maker, so it has been
    // built and its own history is enough. Otherwise the chain carries the steps in the order they
    // ran.
    history.algorithm = later.empty() ? std::shared_ptr<BRepBuilderAPI_MakeShape>(fillet)
                                      : std::shared_ptr<BRepBuilderAPI_MakeShape>(chain);
    return shape;
  }));
  // Failures leave by raising, so 0 is the only value returned.
  return 0;
}

ZYLDynChamfer::ZYLDynChamfer(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _body(iBody) {
  if (!iBody) ZYLTopOpBadInput(ChamferName, "no body");
}

void ZYLDynChamfer::Append(ZYLDynChamferRibbon* iRibbon) {
  Record("Append");
  if (!iRibbon) ZYLTopOpBadInput(ChamferName, "no ribbon");
  _ribbons.push_back(iRibbon);
}

int ZYLDynChamfer::Run() {
  SetResult(nullptr);
  if (_ribbons.empty()) ZYLTopOpBadInput(ChamferName, "no ribbon");
  // All ribbons are checked before the solid is touched, so a bad last one costs no geometry work.
  for (ZYLDynChamferRibbon* ribbon : _ribbons) {
    if (ribbon->GetType() != ZYLDynTypeChamfer && ribbon->GetType() != ZYLDynTypeChamferLengthAngle)
      ZYLTopOpBadInput(ChamferName, "a chamfer type other than 0 and 2");
    if (!(ribbon->GetValue1() > 0)) ZYLTopOpBadInput(ChamferName, "a length not above 0");
    if (ribbon->GetType() == ZYLDynTypeChamfer && !(ribbon->GetValue2() > 0))
      ZYLTopOpBadInput(ChamferName, "a length not above 0");
    // The angle is given in degrees, and both limits are excluded.
    if (ribbon->GetType() == ZYLDynTypeChamferLengthAngle && !(ribbon->GetValue2() > 0 && ribbon->GetValue2() < 90))
      ZYLTopOpBadInput(ChamferName, "an angle outside (0, 90) degrees");
  }
  SetResult(ZYLOccRun(GetFactory(), GetJournal(), ChamferName, _body,
                      [&](ZYLOccShapeConverter& converter, const TopoDS_Shape& input, ZYLOccHistory& history) {
    auto chamfer = std::make_shared<BRepFilletAPI_MakeChamfer>(input);
    history.algorithm = chamfer;
    TopTools_IndexedDataMapOfShapeListOfShape facesOf;
    TopExp::MapShapesAndAncestors(input, TopAbs_EDGE, TopAbs_FACE, facesOf);
    TopTools_IndexedDataMapOfShapeListOfShape edgesOf;
    TopExp::MapShapesAndAncestors(input, TopAbs_VERTEX, TopAbs_EDGE, edgesOf);
    for (ZYLDynChamferRibbon* ribbon : _ribbons) {
      std::vector<TopoDS_Shape> references;
      for (int i = 1; i <= ribbon->GetReferenceFaces().Size(); ++i)
        references.push_back(Sub(converter, ribbon->GetReferenceFaces()[i], TopAbs_FACE, ChamferName));
      std::vector<TopoDS_Edge> chain;
      for (int i = 1; i <= ribbon->GetEdges().Size(); ++i)
        chain.push_back(TopoDS::Edge(Sub(converter, ribbon->GetEdges()[i], TopAbs_EDGE, ChamferName)));
      if (chain.empty()) ZYLTopOpBadInput(ChamferName, "a ribbon without edge");
      if (ribbon->GetPropagation() == ZYLBody::ZYLEdgePropagManual) CheckMinimal(chain, edgesOf);
      for (const TopoDS_Edge& edge : chain) {
        // An edge the tangent chain of an earlier one already holds is
        // chamfered with it: adding it again makes a second contour over it.
        if (chamfer->Contour(edge) != 0) continue;
        // The reference face: one of the ribbon's along the edge, else the
        // edge's first face.
        const TopTools_ListOfShape& adjacent = facesOf.FindFromKey(edge);
        TopoDS_Face face;
        for (TopTools_ListIteratorOfListOfShape it(adjacent); it.More() && face.IsNull(); it.Next())
          for (const TopoDS_Shape& reference : references)
            if (reference.IsSame(it.Value())) face = TopoDS::Face(it.Value());
        if (face.IsNull() && !adjacent.IsEmpty()) face = TopoDS::Face(adjacent.First());
        if (ribbon->GetType() == ZYLDynTypeChamfer) {
          // The first length is laid off on the chosen face and the second on its neighbour, so
          // with unequal lengths the choice of face decides which way the chamfer leans.
          chamfer->Add(ribbon->GetValue1(), ribbon->GetValue2(), edge, face);
        } else {
          // The maker takes radians: 45 degrees becomes about 0.785.
          chamfer->AddDA(ribbon->GetValue1(), ribbon->GetValue2() * ZYLPI / 180, edge, face);
        }
      }
    }
    chamfer->Build();
    if (!chamfer->IsDone()) ZYLOccFail(ChamferName, "the chamfers cannot be made");
    return chamfer->Shape();
  }));
  return 0;
}

// Each call makes a new operator that nothing here keeps hold of; a null body raises from the
// constructor.
ZYLDynFillet* ZYLDynCreateFillet(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal) {
  return new ZYLDynFillet(iFactory, iBody, iJournal);
}

ZYLDynChamfer* ZYLDynCreateChamfer(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal) {
  return new ZYLDynChamfer(iFactory, iBody, iJournal);
}
