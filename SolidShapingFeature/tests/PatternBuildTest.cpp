// Patterns on part documents: their grids, numbering and sites without
// topology, their solids against Open CASCADE's moved copies fused or cut,
// their build rules, instance cells, polarity and replaces.
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopoDS_Compound.hxx>
#include <BRep_Builder.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>


#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BodyFeaturesFixture.h"
#include "ZYLIDescendants.h"
#include "ZYLIMfBrepContainer.h"
#include "ZYL3DWFFactory.h"
#include "ZYLCylinder.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIMechanicalProperties.h"
#include "ZYLIPrtPattern.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMathConstants.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfElementFlags.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtPattAdapters.h"
#include "ZYLPrtPatterns.h"
#include "ZYLSketchFeature.h"
#include "ZYLIReplace.h"

namespace body_features {

// A straight-edge reference that asks its direction reversed.
class ReversedEdgeReference : public ZYLMfBRepAccess {
  ZYLDeclareClass;

 public:
  using ZYLMfBRepAccess::ZYLMfBRepAccess;
  int GetInverseFlag() { return 1; }
  void SetInverseFlag(int) {}
};
ZYLImplementClass(ReversedEdgeReference, ZYLMfBRepAccess, ZYLImplementation, "ZYLNull", "SolidFeaturesTests");
ZYLBindInterface(ZYLIInverseFlag, ReversedEdgeReference);

// An edge reference that answers the line behaviour, as a picked line
// element does: the replace checks then test what the edge is.
class LineBehaviourReference : public ZYLMfBRepAccess {
 public:
  using ZYLMfBRepAccess::ZYLMfBRepAccess;
  HRESULT QueryInterface(const IID& iIID, void** oPtr) override {
    if (iIID == IID_ZYLLine) {
      AddRef();
      *oPtr = static_cast<ZYLBaseUnknown*>(this);
      return S_OK;
    }
    return ZYLMfBRepAccess::QueryInterface(iIID, oPtr);
  }
};

namespace {

constexpr double kSketchZ = 0.0;
using Drawing = std::function<void(ZYLI2DWFFactory&)>;

void Rectangle(ZYLI2DWFFactory& f, double iX, double iY, double iW, double iH) {
  ZYLI2DPoint* a = f.CreatePoint(iX, iY);
  ZYLI2DPoint* b = f.CreatePoint(iX + iW, iY);
  ZYLI2DPoint* c = f.CreatePoint(iX + iW, iY + iH);
  ZYLI2DPoint* d = f.CreatePoint(iX, iY + iH);
  f.CreateLine(a, b);
  f.CreateLine(b, c);
  f.CreateLine(c, d);
  f.CreateLine(d, a);
}

TopoDS_Shape PeerBlock(double iX, double iY, double iW, double iH, double iZ, double iHeight) {
  BRepBuilderAPI_MakePolygon polygon;
  polygon.Add(gp_Pnt(iX, iY, iZ));
  polygon.Add(gp_Pnt(iX + iW, iY, iZ));
  polygon.Add(gp_Pnt(iX + iW, iY + iH, iZ));
  polygon.Add(gp_Pnt(iX, iY + iH, iZ));
  polygon.Close();
  BRepBuilderAPI_MakeFace face(gp_Pln(gp_Pnt(0, 0, iZ), gp_Dir(0, 0, 1)), polygon.Wire());
  return BRepPrimAPI_MakePrism(face.Face(), gp_Vec(0, 0, iHeight)).Shape();
}

TopoDS_Shape Translated(const TopoDS_Shape& iShape, double iX, double iY, double iZ) {
  gp_Trsf move;
  move.SetTranslation(gp_Vec(iX, iY, iZ));
  return BRepBuilderAPI_Transform(iShape, move, Standard_True).Shape();
}

TopoDS_Shape Rotated(const TopoDS_Shape& iShape, double iAngle) {
  gp_Trsf turn;
  turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), iAngle);
  return BRepBuilderAPI_Transform(iShape, turn, Standard_True).Shape();
}

// The union with the faces of one surface merged, as ours are.
TopoDS_Shape Fused(const std::vector<TopoDS_Shape>& iShapes) {
  TopoDS_Shape result = iShapes.front();
  for (size_t i = 1; i < iShapes.size(); ++i) result = BRepAlgoAPI_Fuse(result, iShapes[i]).Shape();
  ShapeUpgrade_UnifySameDomain unify(result, Standard_True, Standard_True, Standard_True);
  unify.Build();
  return unify.Shape();
}

TopoDS_Shape CutBy(const TopoDS_Shape& iShape, const std::vector<TopoDS_Shape>& iTools) {
  TopoDS_Shape result = iShape;
  for (const TopoDS_Shape& tool : iTools) result = BRepAlgoAPI_Cut(result, tool).Shape();
  return result;
}

bool Near(const ZYLMathVector& a, const ZYLMathVector& b) { return (a - b).Norm() < 1e-9; }

class PatternBuildTest : public BodyFeaturesTest {
 protected:
  ZYLISpecObject_var Plane(const ZYLMathPoint& iOrigin, const ZYLMathVector& iU, const ZYLMathVector& iV) {
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return planes->CreatePlane(ZYLMathPlane(iOrigin, iU, iV), ZYLUnicodeString(""));
  }
  ZYLISpecObject_var PlaneXY() { return Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)); }
  ZYLISpecObject_var Sketch(const Drawing& iDraw, double iZ = kSketchZ) {
    ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch =
        sketches->CreateSketch(ZYLMathPoint(0, 0, iZ), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    iDraw(*ZYLISketch_var(sketch)->GetFactory());
    sketch->Update();
    return sketch;
  }
  // A pad (pocket) of a rectangle of the sketch plane z, height iHeight.
  ZYLISpecObject_var Prism(bool iPocket, double iX, double iY, double iW, double iH, double iHeight, double iZ = 0) {
    ZYLISpecObject_var sketch = Sketch([&](ZYLI2DWFFactory& f) { Rectangle(f, iX, iY, iW, iH); }, iZ);
    ZYLISpecObject_var prism = iPocket ? factory->CreatePocket(sketch) : factory->CreatePad(sketch);
    EXPECT_TRUE(prism);
    ZYLIPrism_var(prism.Get())->ModifyEndOffset(iHeight);
    ZYLIPrism_var(prism.Get())->ModifyStartOffset(0);
    return prism;
  }
  ZYLISpecObject_var VertexAt(const ZYLISpecObject_var& iFeature, const ZYLMathPoint& iAt) {
    ZYLListPtrZYLCell vertices;
    BodyOf(iFeature)->GetAllCells(vertices, 0);
    for (ZYLCell* cell : vertices)
      if (static_cast<ZYLVertex*>(cell)->GetPoint()->GetMathPoint().DistanceTo(iAt) < kTolerance) {
        ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
        return breps->CreateBRepFeature(cell, iFeature, MfPermanentBody);
      }
    return ZYLISpecObject_var();
  }
  // The edge cell of the feature's result between the two points.
  ZYLCell* EdgeCell(const ZYLISpecObject_var& iFeature, const ZYLMathPoint& iA, const ZYLMathPoint& iB) {
    ZYLListPtrZYLCell edges;
    BodyOf(iFeature)->GetAllCells(edges, 1);
    for (ZYLCell* cell : edges) {
      ZYLVertex* start = nullptr;
      ZYLVertex* end = nullptr;
      static_cast<ZYLEdge*>(cell)->GetVertices(&start, &end);
      const ZYLMathPoint s = start->GetPoint()->GetMathPoint(), e = end->GetPoint()->GetMathPoint();
      if ((s.DistanceTo(iA) < kTolerance && e.DistanceTo(iB) < kTolerance) ||
          (s.DistanceTo(iB) < kTolerance && e.DistanceTo(iA) < kTolerance))
        return cell;
    }
    return nullptr;
  }
  ZYLISpecObject_var EdgeAt(const ZYLISpecObject_var& iFeature, const ZYLMathPoint& iA, const ZYLMathPoint& iB) {
    ZYLCell* cell = EdgeCell(iFeature, iA, iB);
    if (!cell) return ZYLISpecObject_var();
    ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return breps->CreateBRepFeature(cell, MfPermanentBody);
  }
  // "" when the feature builds, else its update error's diagnostic.
  static std::string Built(const ZYLISpecObject_var& iFeature) {
    ZYLMfErrUpdate* error = Raised(iFeature);
    return error ? std::string("update: ") + error->GetDiagnostic(1).ConvertToChar() : std::string();
  }
  static std::vector<ZYLMathVector> Cells(const ZYLISpecObject_var& iPattern, int* oN1 = nullptr, int* oN2 = nullptr) {
    std::unique_ptr<ZYLMathGridOfVectors> grid(ZYLIPrtPattern_var(iPattern.Get())->GetPositions());
    std::vector<ZYLMathVector> cells;
    for (int j = 0; j < grid->GetSecondSize(); ++j)
      for (int i = 0; i < grid->GetFirstSize(); ++i) cells.push_back(grid->Get(i, j));
    if (oN1) *oN1 = grid->GetFirstSize();
    if (oN2) *oN2 = grid->GetSecondSize();
    return cells;
  }
  // The features of the part's container.
  size_t Instances() {
    size_t count = 0;
    for (ZYLSpecObject* feature : static_cast<ZYLFeatContainer*>(part)->GetInstanceList(0)) count += feature ? 1 : 0;
    return count;
  }
  // A feature of the part's container of that name (null when none).
  ZYLISpecObject_var InstanceNamed(const std::string& iName) {
    for (ZYLSpecObject* feature : static_cast<ZYLFeatContainer*>(part)->GetInstanceList(1))
      if (feature && std::string(feature->GetName().ConvertToChar()) == iName)
        return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(feature));
    return ZYLISpecObject_var();
  }
  // The cell of a sketch's naming report of that label (null when none).
  static ZYLCell* Labelled(const ZYLISpecObject_var& iSketch, const std::string& iLabel) {
    ZYLMfBRepGraph* graph = ZYLMfBRepGraphOf(iSketch);
    for (const ZYLMfBRepNode& node : graph ? graph->GetScope(ZYLMfGetDiezele(iSketch)) : ZYLMfBRepScope())
      if (node.label == iLabel) return node.cell;
    return nullptr;
  }
  ZYLISpecObject_var Rect(const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iLine1,
                          const ZYLISpecObject_var& iLine2, int iN1, int iN2, double iStep1, double iStep2, int iNu = 1,
                          int iNv = 1, double iAngle = 0, int iSens1 = 1, int iSens2 = 1) {
    ZYLISpecObject_var pattern = factory->CreateRectPatt(iItem, iLine1, iLine2, iSens1, iSens2, iN1, iN2, iStep1,
                                                         iStep2, iNu, iNv, iAngle);
    EXPECT_TRUE(pattern);
    return pattern;
  }
};

// Rectangular grids: the item's place, one direction, the angle, the senses,
// parallel directions.
TEST_F(PatternBuildTest, RectangularGridsFollowTheirDirectionsStepsAndItemPlace) {
  ZYLISpecObject_var item = Solid(PeerBox(0, 0, 0, 2, 2, 2), "Item");
  ZYLISpecObject_var xy = PlaneXY();
  ZYLISpecObject_var yx = Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(1, 0, 0));
  ZYLISpecObject_var none;
  const ZYLMathVector x(1, 0, 0), y(0, 1, 0);
  const struct {
    const char* name;
    ZYLISpecObject_var line1, line2;
    int n1, n2, nu, nv, sens1;
    double angle;
    int expectedN1, expectedN2;
    std::vector<ZYLMathVector> cells;
  } rows[] = {
      {"Nu 2 of 3, first line only", xy, none, 3, 4, 2, 1, 1, 0, 3, 1, {-10.0 * x, ZYLMathVector(0, 0, 0), 10.0 * x}},
      {"second line only", none, xy, 3, 2, 1, 1, 1, 0, 1, 2, {ZYLMathVector(0, 0, 0), 5.0 * y}},
      {"angle 0", xy, xy, 2, 2, 1, 1, 1, 0, 2, 2, {ZYLMathVector(0, 0, 0), 10.0 * x, 5.0 * y, 10.0 * x + 5.0 * y}},
      {"angle 90", xy, xy, 2, 2, 1, 1, 1, 90, 2, 2, {ZYLMathVector(0, 0, 0), 10.0 * y, -5.0 * x, 10.0 * y - 5.0 * x}},
      {"first sense reversed", xy, none, 2, 1, 1, 1, 0, 0, 2, 1, {ZYLMathVector(0, 0, 0), -10.0 * x}},
      {"parallel directions, unturned", xy, yx, 2, 2, 1, 1, 1, 30, 2, 2,
       {ZYLMathVector(0, 0, 0), 10.0 * x, 5.0 * x, 15.0 * x}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLISpecObject_var pattern =
        Rect(item, row.line1, row.line2, row.n1, row.n2, 10, 5, row.nu, row.nv, row.angle, row.sens1, 1);
    int n1 = 0, n2 = 0;
    const std::vector<ZYLMathVector> cells = Cells(pattern, &n1, &n2);
    EXPECT_EQ(n1, row.expectedN1);
    EXPECT_EQ(n2, row.expectedN2);
    ASSERT_EQ(cells.size(), row.cells.size());
    for (size_t c = 0; c < cells.size(); ++c) {
      EXPECT_TRUE(Near(cells[c], row.cells[c])) << c << ": " << cells[c].GetX() << " " << cells[c].GetY() << " "
                                                << cells[c].GetZ();
    }
  }
}

// Copy numbers skip the item's cell and the two numberings are inverse.
TEST_F(PatternBuildTest, CopyNumbersAndCellsAreInverse) {
  ZYLISpecObject_var item = Solid(PeerBox(9, -1, 0, 2, 2, 2), "Item");
  ZYLISpecObject_var rect = Rect(item, PlaneXY(), PlaneXY(), 3, 2, 10, 10, 2, 1);
  ZYLISpecObject_var circ = factory->CreateCircPatt(item, PlaneXY(), ZYLISpecObject_var(), 1, 3, 2, 5.0, 90.0, 2, 1,
                                                    0.0, 0, 0);
  for (const ZYLISpecObject_var& pattern : {rect, circ}) {
    ZYLIPrtPattern_var itf(pattern.Get());
    for (int k = 1; k <= 5; ++k) {
      int i = -1, j = -1, back = -1;
      itf->GetGridPosition(k, i, j);
      EXPECT_EQ(itf->GetInstanceNumber(i, j, back), 1);
      EXPECT_EQ(back, k);
    }
    int i = -1, j = -1;
    itf->GetGridPosition(1, i, j);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 0);
    itf->GetGridPosition(2, i, j);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 0);
  }
}

// Circular cells: r (cos phi u + sin phi v) - Rp; the axis sense; an anchor
// on the axis; a cylinder's axis oriented by the reference direction.
TEST_F(PatternBuildTest, CircularCellsLieOnTheirRings) {
  // The item's anchor (the mean of its edge ends) is its centre (10, 0, 1).
  ZYLISpecObject_var item = Solid(PeerBox(9, -1, 0, 2, 2, 2), "Item");
  const ZYLMathVector x(1, 0, 0), y(0, 1, 0), rp(10, 0, 0);
  auto Ring = [&](double iR, double iPhi, double iSense) {
    const double phi = iPhi * ZYLDegreeToRadian;
    return iR * (std::cos(phi) * x + iSense * std::sin(phi) * y) - rp;
  };
  for (int sense : {1, 0}) {
    SCOPED_TRACE(sense);
    ZYLISpecObject_var circ =
        factory->CreateCircPatt(item, PlaneXY(), ZYLISpecObject_var(), sense, 2, 4, 5.0, 90.0, 1, 1, 0.0, 0, 0);
    const std::vector<ZYLMathVector> cells = Cells(circ);
    ASSERT_EQ(cells.size(), 8u);
    const double s = sense ? 1 : -1;
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 2; ++i) {
        const ZYLMathVector expected = i == 0 && j == 0 ? ZYLMathVector(0, 0, 0) : Ring(10 + 5 * i, 90 * j, s);
        EXPECT_TRUE(Near(cells[j * 2 + i], expected)) << i << "," << j;
      }
  }
  // The anchor on the axis: every cell of its ring is no move.
  {
    Restart();
    ZYLISpecObject_var centred = Solid(PeerBox(-1, -1, 0, 2, 2, 2), "Centred");
    ZYLISpecObject_var circ =
        factory->CreateCircPatt(centred, PlaneXY(), ZYLISpecObject_var(), 1, 1, 4, 5.0, 90.0, 1, 1, 0.0, 0, 0);
    for (const ZYLMathVector& cell : Cells(circ)) EXPECT_TRUE(Near(cell, ZYLMathVector(0, 0, 0)));
    std::vector<std::unique_ptr<ZYLMathTransformation>> transformations;
    ZYLIPattern_var(circ.Get())->GetTransformations(transformations);
    EXPECT_TRUE(transformations.empty());
    ZYLICircPatt_var(circ.Get())->SetInstRot(1);
    transformations.clear();
    ZYLIPattern_var(circ.Get())->GetTransformations(transformations);
    EXPECT_EQ(transformations.size(), 3u);
  }
  // A cylinder's axis oriented by "Dir", (1, 0, 0) without it.
  {
    Restart();
    ZYLISpecObject_var shaft = Solid(PeerCylinder(0, 0, 0, 3, 10), "Shaft");
    ZYLISpecObject_var side = FaceOf(shaft, [](const ZYLMathPoint&) { return true; });
    ZYLISpecObject_var boss = Solid(PeerBox(9, -1, 0, 2, 2, 2), "Boss");
    ZYLISpecObject_var wall;
    {
      ZYLListPtrZYLCell faces;
      BodyOf(shaft)->GetAllCells(faces, 2);
      for (ZYLCell* face : faces)
        if (dynamic_cast<ZYLCylinder*>(static_cast<ZYLFace*>(face)->GetSurface(nullptr))) {
          ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
          wall = breps->CreateBRepFeature(face, shaft, MfPermanentBody);
        }
    }
    ASSERT_TRUE(wall);
    ZYLISpecObject_var circ =
        factory->CreateCircPatt(boss, wall, ZYLISpecObject_var(), 1, 1, 4, 5.0, 90.0, 1, 1, 0.0, 0, 0);
    ZYLICircPatt_var itf(circ.Get());
    itf->SetReferenceDirection(0, 0, 1);
    const double up = itf->GetAxis().GetDirection().GetZ();
    EXPECT_NEAR(std::abs(up), 1.0, 1e-12);
    itf->SetReferenceDirection(0, 0, -1 * up);
    EXPECT_NEAR(itf->GetAxis().GetDirection().GetZ(), -up, 1e-12);
    (void)side;
  }
}

// User positions: points, a point on the anchor, an edge spread.
TEST_F(PatternBuildTest, UserPositionsComeFromPointsAndEdges) {
  ZYLISpecObject_var body = NewBody("Body.2");
  // The item body's centre of gravity is its anchor: (1, 1, 1).
  Solid(PeerBox(0, 0, 0, 2, 2, 2), "Item", body);
  ZYLISpecObject_var corners = Solid(PeerBox(10, 0, 0, 10, 10, 10), "Corners", {}, true);
  ZYLISpecObject_var hub = Solid(PeerBox(1, 1, 1, 5, 5, 5), "Hub", {}, true);
  const ZYLMathPoint anchor(1, 1, 1);
  {
    ZYLPrtFeatureList points;
    for (const ZYLMathPoint& p : {ZYLMathPoint(10, 0, 0), ZYLMathPoint(20, 0, 0), ZYLMathPoint(1, 1, 1)})
      points.Append(VertexAt(p.GetX() == 1 ? hub : corners, p));
    ZYLISpecObject_var user = factory->CreateUserPatt(body, 3, points, ZYLISpecObject_var());
    ASSERT_TRUE(user);
    int n1 = 0, n2 = 0;
    const std::vector<ZYLMathVector> cells = Cells(user, &n1, &n2);
    EXPECT_EQ(n1, 4);
    EXPECT_EQ(n2, 1);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_TRUE(Near(cells[0], ZYLMathVector(0, 0, 0)));
    EXPECT_TRUE(Near(cells[1], ZYLMathPoint(10, 0, 0) - anchor));
    EXPECT_TRUE(Near(cells[2], ZYLMathPoint(20, 0, 0) - anchor));
    // On the anchor: no move, hence no instance.
    EXPECT_TRUE(Near(cells[3], ZYLMathVector(0, 0, 0)));
    std::vector<std::unique_ptr<ZYLMathTransformation>> transformations;
    ZYLIPattern_var(user.Get())->GetTransformations(transformations);
    EXPECT_EQ(transformations.size(), 2u);
  }
  // A sketch's points, its construction point left out, in its plane.
  {
    ZYLISpecObject_var sketch = Sketch(
        [](ZYLI2DWFFactory& f) {
          f.CreatePoint(10, 0);
          f.CreatePoint(20, 5);
          f.CreatePoint(30, 0)->SetConstruction(1);
        },
        4.0);
    ZYLPrtFeatureList located;
    located.Append(sketch);
    ZYLISpecObject_var user = factory->CreateUserPatt(body, 1, located, ZYLISpecObject_var());
    ASSERT_TRUE(user);
    const std::vector<ZYLMathVector> cells = Cells(user);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_TRUE(Near(cells[1], ZYLMathVector(9, -1, 0)));
    EXPECT_TRUE(Near(cells[2], ZYLMathVector(19, 4, 0)));
  }
  for (const int copies : {3, 1}) {
    SCOPED_TRACE(copies);
    Restart();
    ZYLISpecObject_var body = NewBody("Body.2");
    Solid(PeerBox(0, 0, 0, 2, 2, 2), "Item", body);
    ZYLISpecObject_var corners = Solid(PeerBox(10, 0, 0, 10, 10, 10), "Corners");
    ZYLPrtFeatureList edge;
    edge.Append(EdgeAt(corners, ZYLMathPoint(10, 0, 0), ZYLMathPoint(20, 0, 0)));
    ASSERT_TRUE(edge[1]);
    ZYLISpecObject_var user = factory->CreateUserPatt(body, copies, edge, ZYLISpecObject_var());
    ASSERT_TRUE(user);

    const std::vector<ZYLMathVector> cells = Cells(user);
    ASSERT_EQ(cells.size(), static_cast<size_t>(1 + copies));
    // The copies lie from the edge's first vertex to its last.
    ZYLMathPoint start, end;
    {
      ZYLVertex* s = nullptr;
      ZYLVertex* e = nullptr;
      static_cast<ZYLEdge*>(EdgeCell(corners, ZYLMathPoint(10, 0, 0), ZYLMathPoint(20, 0, 0)))->GetVertices(&s, &e);
      start = s->GetPoint()->GetMathPoint();
      end = e->GetPoint()->GetMathPoint();
    }
    EXPECT_TRUE(Near(cells[1], start - anchor));
    if (copies == 3) {
      EXPECT_TRUE(Near(cells[2], ZYLMathPoint(15, 0, 0) - anchor));
      EXPECT_TRUE(Near(cells[3], end - anchor));
    }
  }
}

// The site's latest triple of a cell is its state; -1 without one.
TEST_F(PatternBuildTest, TheSiteAnswersTheLatestStateOfACell) {
  ZYLISpecObject_var item = Solid(PeerBox(0, 0, 0, 2, 2, 2), "Item");
  ZYLISpecObject_var pattern = Rect(item, PlaneXY(), ZYLISpecObject_var(), 3, 1, 10, 10);
  ZYLIPrtSite_var site(ZYLIPrtPattern_var(pattern.Get())->GetSite().Get());
  ASSERT_TRUE(site);
  site->AddPosition(1, 0, 2);
  site->AddPosition(1, 0, 0);
  site->AddPosition(2, 0, 1);
  EXPECT_EQ(site->GetState(1, 0), 0);
  EXPECT_EQ(site->GetState(2, 0), 1);
  EXPECT_EQ(site->GetState(0, 0), -1);
  // State 1 leaves the numbering and the transformations, state 0 stays.
  ZYLIPrtPattern_var itf(pattern.Get());
  int k = 0, i = -1, j = -1;
  EXPECT_EQ(itf->GetActiveInstanceNumber(1, 0, k), 1);
  EXPECT_EQ(k, 1);
  EXPECT_EQ(itf->GetActiveInstanceNumber(2, 0, k), 0);
  EXPECT_EQ(itf->GetActiveInstancePosition(2, i, j), 0);
  std::vector<std::unique_ptr<ZYLMathTransformation>> transformations;
  ZYLIPattern_var(pattern.Get())->GetTransformations(transformations);
  EXPECT_EQ(transformations.size(), 1u);
  site->RemovePosition(1, 0, 99);
  EXPECT_EQ(site->GetState(1, 0), -1);
  site->RemoveAllPositions();
  EXPECT_EQ(site->GetState(2, 0), -1);
  int first = 0, second = 0;
  ZYLIPattern_var(pattern.Get())->GetInstanceCounts(first, second);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 1);
}

// Patterns of pads and pockets against Open CASCADE's moved copies, fused
// or cut.
TEST_F(PatternBuildTest, PatternsOfPadsAndPocketsAgreeWithThePeersMovedCopies) {
  enum Setup { FarPads, NearPads, Pockets, BodyItem, Circular, CircularTurned, PatternOfPattern };
  const struct {
    const char* name;
    Setup setup;
    int lumps;
  } rows[] = {{"pads 3 x 1, far apart", FarPads, 3},
              {"pads 3 x 1, overlapping", NearPads, 1},
              {"pockets 3 x 1 through a plate", Pockets, 1},
              {"a body's solid 3 x 1 onto a plate", BodyItem, 3},
              {"circular 6 without rotation", Circular, 6},
              {"circular 6 with rotation", CircularTurned, 6},
              {"pattern of a pattern", PatternOfPattern, 6}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    ZYLISpecObject_var pattern;
    TopoDS_Shape expected;
    switch (row.setup) {
      case FarPads:
      case NearPads: {
        const double step = row.setup == FarPads ? 20 : 5;
        ZYLISpecObject_var pad = Prism(false, 0, 0, 10, 10, 5);
        ASSERT_EQ(Raised(pad), nullptr);
        pattern = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 3, 1, step, 0);
        const TopoDS_Shape block = PeerBlock(0, 0, 10, 10, 0, 5);
        expected = Fused({block, Translated(block, step, 0, 0), Translated(block, 2 * step, 0, 0)});
        break;
      }
      case Pockets: {
        Solid(PeerBox(-10, -10, -10, 60, 30, 10), "Plate");
        ZYLISpecObject_var pocket = Prism(true, 0, 0, 5, 5, 5);
        ASSERT_EQ(Raised(pocket), nullptr);
        pattern = Rect(pocket, PlaneXY(), ZYLISpecObject_var(), 3, 1, 15, 0);
        const TopoDS_Shape hole = PeerBlock(0, 0, 5, 5, -5, 5);
        expected = CutBy(BuildPeerShape(PeerBox(-10, -10, -10, 60, 30, 10)),
                         {hole, Translated(hole, 15, 0, 0), Translated(hole, 30, 0, 0)});
        break;
      }
      case BodyItem: {
        // The item is a body of its own: its two copies join the plate.
        const PeerSolid plate = PeerBox(-10, -10, -5, 80, 30, 5);
        Solid(plate, "Plate");
        ZYLISpecObject_var body = NewBody("Body.2");
        Solid(PeerBox(0, 0, 20, 10, 10, 10), "Boss", body);
        pattern = Rect(body, PlaneXY(), ZYLISpecObject_var(), 3, 1, 20, 0);
        const TopoDS_Shape boss = BuildPeerShape(PeerBox(0, 0, 20, 10, 10, 10));
        expected = Fused({BuildPeerShape(plate), Translated(boss, 20, 0, 0), Translated(boss, 40, 0, 0)});
        break;
      }
      case Circular:
      case CircularTurned:
      case PatternOfPattern: {
        ZYLISpecObject_var pad = Prism(false, 20, -2, 4, 4, 3);
        ASSERT_EQ(Raised(pad), nullptr);
        const TopoDS_Shape block = PeerBlock(20, -2, 4, 4, 0, 3);
        std::vector<TopoDS_Shape> copies;
        const bool turned = row.setup == CircularTurned;
        const int count = row.setup == PatternOfPattern ? 3 : 6;
        pattern = factory->CreateCircPatt(pad, PlaneXY(), ZYLISpecObject_var(), 1, 1, count, 10.0, 60.0, 1, 1, 0.0,
                                          turned ? 1 : 0, 0);
        for (int n = 0; n < count; ++n) {
          const double phi = n * 60.0 * ZYLDegreeToRadian;
          copies.push_back(turned ? Rotated(block, phi)
                                  : Translated(block, 22 * std::cos(phi) - 22, 22 * std::sin(phi), 0));
        }
        if (row.setup == PatternOfPattern) {
          // The outer pattern moves the inner one's solid by 60 along y.
          ASSERT_EQ(Built(pattern), "");
          pattern = Rect(pattern, ZYLISpecObject_var(), PlaneXY(), 1, 2, 0, 60);
          const size_t inner = copies.size();
          for (size_t n = 0; n < inner; ++n) copies.push_back(Translated(copies[n], 0, 60, 0));
        }
        expected = Fused(copies);
        break;
      }
    }
    ASSERT_EQ(Built(pattern), "");
    ZYLBody* result = BodyOf(pattern);
    ASSERT_NE(result, nullptr);
    ExpectSame(Measure(result), MeasurePeer(expected));
    EXPECT_EQ(result->GetNbDomains(), row.lumps);
  }
}

// A user pattern whose first instance meets only a far one: joined by a
// union into one valid lump, not by domains into an invalid solid.
TEST_F(PatternBuildTest, FarInstancesThatOverlapAreUnited) {
  ZYLISpecObject_var body = NewBody("Body.2");
  Solid(PeerBox(0, 0, 0, 10, 10, 5), "Item", body);
  // Copies at x = 50 and x = 54 overlap; neither meets the item.
  ZYLISpecObject_var marks = Solid(PeerBox(50, 0, 0, 4, 4, 4), "Marks", {}, true);
  ZYLPrtFeatureList points;
  points.Append(VertexAt(marks, ZYLMathPoint(50, 0, 0)));
  points.Append(VertexAt(marks, ZYLMathPoint(54, 0, 0)));
  ZYLISpecObject_var user = factory->CreateUserPatt(body, 2, points, ZYLISpecObject_var());
  ASSERT_TRUE(user);
  ZYLIShapeInOutAccess_var(user.Get())->SetInputFeature(ZYLISpecObject_var());
  ASSERT_EQ(Built(user), "");
  ZYLBody* result = BodyOf(user);
  ASSERT_NE(result, nullptr);
  // The anchor is the item's centre (5, 5, 2.5).
  const TopoDS_Shape block = BuildPeerShape(PeerBox(0, 0, 0, 10, 10, 5));
  const TopoDS_Shape expected = Fused({Translated(block, 45, -5, -2.5), Translated(block, 49, -5, -2.5)});
  ExpectSame(Measure(result), MeasurePeer(expected));
  EXPECT_EQ(result->GetNbDomains(), 1);
}

// Build rules: a site's state 0 drops an instance, 1 keeps it; one cell is
// refused; a preview only fills the instance list.
TEST_F(PatternBuildTest, TheBuildFollowsTheSiteTheGridAndThePreview) {
  ZYLISpecObject_var pad = Prism(false, 0, 0, 10, 10, 5);
  ASSERT_EQ(Raised(pad), nullptr);
  ZYLISpecObject_var pattern = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 3, 1, 20, 0);
  ZYLIPrtSite_var site(ZYLIPrtPattern_var(pattern.Get())->GetSite().Get());
  site->AddPosition(1, 0, 0);
  site->AddPosition(2, 0, 1);
  ASSERT_EQ(Built(pattern), "");
  EXPECT_EQ(BodyOf(pattern)->GetNbDomains(), 2);
  EXPECT_NEAR(Measure(BodyOf(pattern)).volume, 1000, 1e-6);
  // The item's own report survives its build for the pattern.
  ASSERT_NE(BodyOf(pad), nullptr);
  EXPECT_NEAR(Measure(BodyOf(pad)).volume, 500, 1e-6);

  // A preview: every non-item cell, no body, no report change.
  ZYLIPrtManageFeatBuild_var state(pattern.Get());
  state->ReportIsNotNecessary();
  ZYLIShape_var(pattern.Get())->BuildShape();
  EXPECT_EQ(state->GetMultiBody().Size(), 2);
  EXPECT_FALSE(state->GetBody());
  state->ReportIsNecessary();

  // One cell.
  ZYLISpecObject_var single = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 1, 1, 20, 0);
  EXPECT_EQ(RaisedKey(single), "PrtPattInp6");
  // An item of another body: refused in an update, previewed.
  {
    ZYLISpecObject_var boss = Prism(false, 0, 0, 4, 4, 4, 30);
    ASSERT_EQ(Raised(boss), nullptr);
    ZYLISpecObject_var other = NewBody("Body.2");
    part->GetPrtPart()->GetMainTool()->RemoveFeature(boss->GetSpecObject());
    ZYLIMechanicalTool_var(other.Get())->AppendFeature(boss->GetSpecObject());
    // Made in the main body, after its pad.
    part->GetPrtPart()->SetCurrentFeature(pad->GetSpecObject());
    ZYLISpecObject_var foreign = Rect(boss, PlaneXY(), ZYLISpecObject_var(), 2, 1, 20, 0);
    EXPECT_EQ(Built(foreign), "update: PrtInp3");
    ZYLIPrtManageFeatBuild_var foreignState(foreign.Get());
    foreignState->ReportIsNotNecessary();
    ZYLIShape_var(foreign.Get())->BuildShape();
    EXPECT_EQ(foreignState->GetMultiBody().Size(), 1);
    foreignState->ReportIsNecessary();
  }
  // No item.
  ZYLISpecObject_var empty = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 2, 1, 20, 0);
  ZYLIPrtPattern_var(empty.Get())->ModifyItem(ZYLISpecObject_var());
  EXPECT_FALSE(ZYLIPrtPattern_var(empty.Get())->GetItem());
  EXPECT_NE(Raised(empty), nullptr);
}

// A pocket patterned in a removing body: both go after the body's current
// feature, in that body; there a pocket adds to the body (the material the
// body takes away), so each instance does, and the body taken from the main
// one cuts the plate as the peer's cut does.
TEST_F(PatternBuildTest, APocketPatternInARemovingBodyGrowsTheBodyItsPocketGrows) {
  Solid(PeerBox(-10, -10, -10, 60, 30, 10), "Plate");
  ZYLISpecObject_var remover = NewBody("Body.2", "Remove");
  ZYLISpecObject_var block = Solid(PeerBox(-2, 1, -7, 40, 2, 4), "Block", remover);
  part->GetPrtPart()->SetCurrentFeature(block->GetSpecObject());
  ZYLISpecObject_var pocket = Prism(true, 0, 0, 5, 5, 5);
  ZYLIMechanicalTool_var tool(remover.Get());
  ASSERT_EQ(tool->GetLastFeature(), pocket->GetSpecObject());
  ASSERT_EQ(Raised(pocket), nullptr);
  ZYLISpecObject_var pattern = Rect(pocket, PlaneXY(), ZYLISpecObject_var(), 3, 1, 15, 0);
  ASSERT_EQ(tool->GetLastFeature(), pattern->GetSpecObject());
  EXPECT_EQ(ZYLMfMechanicalFather(pattern->GetSpecObject()), remover->GetSpecObject());
  EXPECT_EQ(std::string(ZYLIShapeFeatureProperties_var(pattern.Get())->GetPolarity().ConvertToChar()), "Add");
  ASSERT_EQ(Built(pattern), "");
  std::vector<TopoDS_Shape> pieces{BuildPeerShape(PeerBox(-2, 1, -7, 40, 2, 4))};
  for (double x : {0.0, 15.0, 30.0}) pieces.push_back(BuildPeerShape(PeerBox(x, 0, -5, 5, 5, 5)));
  const TopoDS_Shape grown = Fused(pieces);
  ExpectSame(Measure(BodyOf(pattern)), MeasurePeer(grown));
  // The removing body taken from the main one.
  ZYLISpecObject_var cut = booleans->CreateRemove(MainBody(), remover);
  ASSERT_TRUE(cut);
  ASSERT_EQ(Raised(cut), nullptr);
  ExpectSame(Measure(BodyOf(cut)), MeasurePeer(BRepAlgoAPI_Cut(BuildPeerShape(PeerBox(-10, -10, -10, 60, 30, 10)), grown).Shape()));
}

// A feature switched off cannot be patterned; switched on again, and read
// back switched off, the pattern follows its state.
TEST_F(PatternBuildTest, ASwitchedOffItemIsNotPatterned) {
  ZYLISpecObject_var pad = Prism(false, 0, 0, 10, 10, 5);
  ASSERT_EQ(Raised(pad), nullptr);
  ZYLIMechanicalProperties_var state(pad.Get());
  ASSERT_TRUE(state);
  EXPECT_EQ(state->IsInactive(), 0);
  ZYLISpecObject_var pattern = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 3, 1, 20, 0);
  ASSERT_EQ(Built(pattern), "");
  ASSERT_EQ(state->SetInactive(1), S_OK);
  EXPECT_EQ(Built(pattern), "update: PrtPattInp5");
  ASSERT_EQ(state->SetInactive(0), S_OK);
  ASSERT_EQ(Built(pattern), "");
  EXPECT_NEAR(Measure(BodyOf(pattern)).volume, 1500, 1e-6);

  state->SetInactive(1);
  const std::string padName = pad->GetName().ConvertToChar(), patternName = pattern->GetName().ConvertToChar();
  ASSERT_TRUE(SavedAndReopened());
  ZYLISpecObject_var pad2 = Named(padName.c_str()), pattern2 = Named(patternName.c_str());
  ASSERT_TRUE(pad2 && pattern2);
  EXPECT_EQ(ZYLIMechanicalProperties_var(pad2.Get())->IsInactive(), 1);
  EXPECT_EQ(Built(pattern2), "update: PrtPattInp5");
}

// Copy mode builds a copy of the item at each place and leaves none.
TEST_F(PatternBuildTest, CopyModeBuildsTheItemAtEachPlaceAndLeavesNoCopy) {
  ZYLISpecObject_var pad = Prism(false, 0, 0, 10, 10, 5);
  ASSERT_EQ(Raised(pad), nullptr);
  ZYLISpecObject_var pattern = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 3, 1, 20, 0);
  ZYLIPrtPattern_var itf(pattern.Get());
  itf->GetDesignIntent();
  EXPECT_EQ(itf->SetDesignIntent(1), 1);
  const size_t instances = Instances();
  const int reports = part->GetBRepContainer()->GetNumberOfReports();
  ASSERT_EQ(Built(pattern), "");
  const TopoDS_Shape block = PeerBlock(0, 0, 10, 10, 0, 5);
  ExpectSame(Measure(BodyOf(pattern)),
             MeasurePeer(Fused({block, Translated(block, 20, 0, 0), Translated(block, 40, 0, 0)})));
  EXPECT_EQ(Instances(), instances);
  EXPECT_EQ(part->GetBRepContainer()->GetNumberOfReports(), reports + 1);
}

// A copy whose build fails (a pad up to the next face, moved off the solid
// it reaches): the error is the pattern's, no copy is left and the
// scripting journal is on again.
TEST_F(PatternBuildTest, AFailedCopyLeavesNoCopyAndTheJournalOn) {
  Solid(PeerBox(-10, -10, 15, 30, 30, 5), "Roof");
  ZYLISpecObject_var pad = Prism(false, 0, 0, 5, 5, 3, 5);
  ZYLIPrism_var(pad.Get())->ModifyEndType(1);
  ASSERT_EQ(Raised(pad), nullptr);
  ZYLISpecObject_var pattern = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 2, 1, 100, 0);
  ZYLIPrtPattern_var itf(pattern.Get());
  itf->GetDesignIntent();
  itf->SetDesignIntent(1);
  const int depth = ZYLExecLogJournal::GetForbiddenDepth();
  const size_t instances = Instances();
  // The prism of the copy moved off the roof reaches no face.
  EXPECT_NE(Built(pattern).find("limit"), std::string::npos);
  EXPECT_EQ(Instances(), instances);
  EXPECT_EQ(ZYLExecLogJournal::GetForbiddenDepth(), depth);
}

// Instance cells: an item face moved by each transformation; an instance's
// own number answers its cell; another feature's cell, null.
TEST_F(PatternBuildTest, InstanceCellsAreTheItemsCellsMoved) {
  ZYLISpecObject_var pad = Prism(false, 0, 0, 10, 10, 5);
  ASSERT_EQ(Raised(pad), nullptr);
  ZYLISpecObject_var pattern = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 3, 1, 20, 0);
  ASSERT_EQ(Built(pattern), "");
  ZYLIPatternAccess_var access(pattern.Get());
  ASSERT_TRUE(access);
  ZYLCell* top = nullptr;
  {
    ZYLListPtrZYLCell faces;
    BodyOf(pad)->GetAllCells(faces, 2);
    for (ZYLCell* face : faces) {
      ZYLMathBox box;
      face->GetBoundingBox(box);
      if (std::abs(box.GetLow().GetZ() - 5) < kTolerance && std::abs(box.GetHigh().GetZ() - 5) < kTolerance) top = face;
    }
  }
  ASSERT_NE(top, nullptr);
  std::vector<ZYLGeometry*> cells;
  access->GetAllInstanceCells(top, cells);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0], top);
  for (int k = 1; k <= 2; ++k) {
    auto* found = dynamic_cast<ZYLCell*>(cells[k]);
    ASSERT_NE(found, nullptr) << k;
    ZYLMathBox box;
    found->GetBoundingBox(box);
    EXPECT_NEAR(box.GetLow().GetX(), 20.0 * k, 1e-9);
    EXPECT_NEAR(box.GetLow().GetZ(), 5.0, 1e-9);
    // The instance's own number answers the cell itself.
    EXPECT_EQ(access->GetInstanceCell(found, k), found);
    EXPECT_EQ(access->GetInstanceCell(found, 0), top);
  }
  ZYLISpecObject_var other = Solid(PeerBox(100, 0, 0, 1, 1, 1), "Other");
  ZYLListPtrZYLCell faces;
  BodyOf(other)->GetAllCells(faces, 2);
  EXPECT_EQ(access->GetInstanceCell(faces[1], 1), nullptr);
}

// Polarity follows the item and its body; replaces refuse "Item", a planar
// face sets both directions, a reversed element turns the sense.
TEST_F(PatternBuildTest, PolarityAndReplacesFollowTheirRules) {
  Solid(PeerBox(-10, -10, -10, 60, 30, 10), "Plate");
  ZYLISpecObject_var pocket = Prism(true, 0, 0, 5, 5, 5);
  ASSERT_EQ(Raised(pocket), nullptr);
  ZYLISpecObject_var pattern = Rect(pocket, PlaneXY(), ZYLISpecObject_var(), 2, 1, 15, 0);
  ZYLIShapeFeatureProperties_var properties(pattern.Get());
  ASSERT_TRUE(properties);
  EXPECT_EQ(std::string(properties->GetPolarity().ConvertToChar()), "Remove");
  // The same pocket held by a body that removes: the pattern adds.
  {
    ZYLSpecObject* father =
        part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Father"));
    ZYLIShapeFeatureProperties_var(static_cast<ZYLBaseUnknown*>(father))->SetPolarity(ZYLUnicodeString("Remove"));
    father->SetSpecObject(father->AddAttribute(ZYLUnicodeString("Held"), tk_component), pocket->GetSpecObject());
    EXPECT_EQ(std::string(properties->GetPolarity().ConvertToChar()), "Add");
  }
  ZYLIReplace_var replace(pattern.Get());
  ASSERT_TRUE(replace);
  ZYLUnicodeString message;
  int valid = 1;
  replace->IsElementValidForReplace(ZYLUnicodeString("Item"), pocket.Get(), message, valid, nullptr);
  EXPECT_EQ(valid, 0);
  // A planar face of the plate for "Line1": both directions.
  ZYLISpecObject_var plate = Named("Plate");
  ZYLListPtrZYLCell faces;
  BodyOf(plate)->GetAllCells(faces, 2);
  ZYLCell* bottom = nullptr;
  for (ZYLCell* face : faces) {
    ZYLMathBox box;
    face->GetBoundingBox(box);
    if (std::abs(box.GetHigh().GetZ() + 10) < kTolerance) bottom = face;
  }
  ASSERT_NE(bottom, nullptr);
  ZYLMfBRepAccess* picked = new ReversedEdgeReference({bottom}, plate);
  ZYLBaseUnknown* element = static_cast<ZYLBaseUnknown*>(picked);
  ZYLIRectPatt_var rect(pattern.Get());
  const int sense = rect->GetSens1();
  EXPECT_EQ(replace->Replace(ZYLUnicodeString("Line1"), element, nullptr), 0);
  picked->Release();
  EXPECT_TRUE(rect->GetDir1());
  EXPECT_TRUE(rect->GetDir2());
  EXPECT_EQ(rect->GetDir1()->GetSpecObject(), rect->GetDir2()->GetSpecObject());
  EXPECT_EQ(rect->GetSens1(), sense ? 0 : 1);
}

}  // namespace

}  // namespace body_features

namespace body_features {
namespace {

// The overlap test's bodies go once read: a full shape build leaves only
// what a preview leaves and the joined body (disjoint instances: their
// lumps put together, no union).
TEST_F(PatternBuildTest, TheOverlapTestLeavesNothingBehind) {
  ZYLISpecObject_var pad = Prism(false, 0, 0, 10, 10, 5);
  ASSERT_EQ(Raised(pad), nullptr);
  ZYLISpecObject_var pattern = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 3, 1, 20, 0);
  auto Objects = [&] { return Factory()->GetContainer()->GetObjectCount(); };
  ZYLIPrtManageFeatBuild_var state(pattern.Get());
  const auto before = Objects();
  state->ReportIsNotNecessary();
  ZYLIShape_var(pattern.Get())->BuildShape();
  const auto previewed = Objects();
  state->ReportIsNecessary();
  ZYLIShape_var(pattern.Get())->BuildShape();
  const auto built = Objects();
  // The overlap test's three bodies (some 150 objects) would come on top.
  EXPECT_LE(built - previewed, previewed - before + 1);
  EXPECT_EQ(state->GetBody()->GetNbDomains(), 2);
}

// A rebuild that makes no instance (every other cell switched off) leaves
// the input with the item alone, not the former build's instances; so
// does a first build.
TEST_F(PatternBuildTest, ABuildThatMakesNoInstanceLeavesTheInputAlone) {
  Solid(PeerBox(-10, -10, -10, 60, 30, 10), "Plate");
  ZYLISpecObject_var pad = Prism(false, 0, 0, 10, 10, 5);
  ASSERT_EQ(Raised(pad), nullptr);
  const double alone = 18000 + 500;
  ZYLISpecObject_var pattern = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 3, 1, 20, 0);
  ASSERT_EQ(Built(pattern), "");
  EXPECT_NEAR(Measure(BodyOf(pattern)).volume, alone + 1000, 1e-6 * alone);
  ZYLIPrtSite_var site(ZYLIPrtPattern_var(pattern.Get())->GetSite().Get());
  site->AddPosition(1, 0, 0);
  site->AddPosition(2, 0, 0);
  ASSERT_EQ(Built(pattern), "");
  ASSERT_NE(BodyOf(pattern), nullptr);
  EXPECT_NEAR(Measure(BodyOf(pattern)).volume, alone, 1e-6 * alone);
  // The same at a first build.
  ZYLISpecObject_var fresh = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 2, 1, 20, 0);
  ZYLIPrtSite_var(ZYLIPrtPattern_var(fresh.Get())->GetSite().Get())->AddPosition(1, 0, 0);
  ASSERT_EQ(Built(fresh), "");
  ASSERT_NE(BodyOf(fresh), nullptr);
  EXPECT_NEAR(Measure(BodyOf(fresh)).volume, alone, 1e-6 * alone);
}

// The cells of a pattern of a pattern are read on the union of the item's
// chain: reading them again and again makes that union once, the cell read
// stays the same, and the next build takes the union out of the part.
TEST_F(PatternBuildTest, ReadingInstanceCellsOfAPatternOfAPatternDoesNotGrowThePart) {
  Solid(PeerBox(-10, -10, -10, 80, 80, 10), "Plate");
  ZYLISpecObject_var pad = Prism(false, 0, 0, 10, 10, 5);
  ASSERT_EQ(Raised(pad), nullptr);
  ZYLISpecObject_var inner = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 2, 1, 20, 0);
  ASSERT_EQ(Built(inner), "");
  ZYLISpecObject_var outer = Rect(inner, ZYLISpecObject_var(), PlaneXY(), 1, 2, 0, 30);
  ASSERT_EQ(Built(outer), "");
  const auto bodies = [&] {
    std::vector<ZYLKRNObject*> objects;
    Factory()->GetContainer()->ListObjects(objects);
    return std::count_if(objects.begin(), objects.end(),
                         [](ZYLKRNObject* o) { return dynamic_cast<ZYLBody*>(o->GetInterface()) != nullptr; });
  };
  const auto before = bodies();
  // The top of the pad's instance at (20, 30) in the outer pattern's own
  // body; instance 0 is the item's cell under it, on the chain's union.
  ZYLBody* own = ZYLIPrtManageFeatBuild_var(outer.Get())->GetBody().Get();
  ASSERT_NE(own, nullptr);
  ZYLCell* top = FaceOfBody(own, [](const ZYLMathPoint& p) {
    return std::abs(p.GetZ() - 5) < kTolerance && p.GetX() > 20 - kTolerance && p.GetY() > 30 - kTolerance;
  });
  ASSERT_NE(top, nullptr);
  ZYLIPatternAccess_var access(outer.Get());
  ZYLGeometry* first = access->GetInstanceCell(top, 0);
  ASSERT_NE(first, nullptr);
  const auto read = bodies();
  EXPECT_LE(read, before + 1);
  for (int again = 0; again < 5; ++again) {
    EXPECT_EQ(access->GetInstanceCell(top, 0), first) << again;
    EXPECT_NE(access->GetInstanceCell(top, 1), nullptr) << again;
    EXPECT_EQ(bodies(), read) << again;
  }
  // Rebuilt, the part holds what it held before the readings.
  ASSERT_EQ(Built(inner), "");
  ASSERT_EQ(Built(outer), "");
  EXPECT_EQ(bodies(), before);
  own = ZYLIPrtManageFeatBuild_var(outer.Get())->GetBody().Get();
  top = FaceOfBody(own, [](const ZYLMathPoint& p) {
    return std::abs(p.GetZ() - 5) < kTolerance && p.GetX() > 20 - kTolerance && p.GetY() > 30 - kTolerance;
  });
  ASSERT_NE(top, nullptr);
  EXPECT_NE(access->GetInstanceCell(top, 0), nullptr);
  EXPECT_LE(bodies(), before + 1);
}

// A pattern of a pattern of a pad on a plate moves the inner pattern's
// instances and its item, not the plate; the instance cells are read on
// the pattern's own instances (a pad's floor, merged into the plate by the
// union, still has its images).
TEST_F(PatternBuildTest, APatternOfAPatternMovesOnlyTheItemsChain) {
  const PeerSolid plate = PeerBox(-10, -10, -10, 80, 80, 10);
  Solid(plate, "Plate");
  ZYLISpecObject_var pad = Prism(false, 0, 0, 10, 10, 5);
  ASSERT_EQ(Raised(pad), nullptr);
  ZYLISpecObject_var inner = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 2, 1, 20, 0);
  ASSERT_EQ(Built(inner), "");
  ZYLISpecObject_var outer = Rect(inner, ZYLISpecObject_var(), PlaneXY(), 1, 2, 0, 30);
  ASSERT_EQ(Built(outer), "");
  const TopoDS_Shape block = PeerBlock(0, 0, 10, 10, 0, 5);
  const TopoDS_Shape expected = Fused({BuildPeerShape(plate), block, Translated(block, 20, 0, 0),
                                       Translated(block, 0, 30, 0), Translated(block, 20, 30, 0)});
  ASSERT_NE(BodyOf(outer), nullptr);
  ExpectSame(Measure(BodyOf(outer)), MeasurePeer(expected));
  EXPECT_EQ(BodyOf(outer)->GetNbDomains(), 1);

  // The pad's floor in its own shape; its image in the inner instance.
  ZYLBody* own = ZYLIPrtManageFeatBuild_var(pad.Get())->GetBody().Get();
  ASSERT_NE(own, nullptr);
  ZYLCell* floor = FaceOfBody(own, AtZ(0));
  ASSERT_NE(floor, nullptr);
  auto* image = dynamic_cast<ZYLCell*>(ZYLIPatternAccess_var(inner.Get())->GetInstanceCell(floor, 1));
  ASSERT_NE(image, nullptr);
  ZYLMathBox box;
  image->GetBoundingBox(box);
  EXPECT_NEAR(box.GetLow().GetX(), 20, 1e-9);
  EXPECT_NEAR(box.GetHigh().GetZ(), 0, 1e-9);

  // Read back, the outer pattern rebuilds alone: the inner one's own body
  // is built again for it, the inner report left as it was.
  const std::string innerName = inner->GetName().ConvertToChar(), outerName = outer->GetName().ConvertToChar();
  ASSERT_TRUE(SavedAndReopened());
  ZYLISpecObject_var outer2 = Named(outerName.c_str()), inner2 = Named(innerName.c_str());
  ASSERT_TRUE(outer2 && inner2);
  ZYLBody* innerResult = BodyOf(inner2);
  ASSERT_EQ(Built(outer2), "");
  EXPECT_EQ(BodyOf(inner2), innerResult);
  ASSERT_NE(BodyOf(outer2), nullptr);
  ExpectSame(Measure(BodyOf(outer2)), MeasurePeer(expected));
}

// A curved edge is no line: refused as a direction or an axis in a build
// and in the replace checks; the straight seam is taken.
TEST_F(PatternBuildTest, ACurvedEdgeIsNoDirection) {
  ZYLISpecObject_var drum = Solid(PeerSplitCylinder(100, 0, 0, 5, 10, 2), "Drum");
  ZYLISpecObject_var arc = EdgeAt(drum, ZYLMathPoint(105, 0, 10), ZYLMathPoint(95, 0, 10));
  ZYLISpecObject_var seam = EdgeAt(drum, ZYLMathPoint(105, 0, 0), ZYLMathPoint(105, 0, 10));
  ASSERT_TRUE(arc);
  ASSERT_TRUE(seam);
  ZYLISpecObject_var pad = Prism(false, 0, 0, 10, 10, 5);
  ASSERT_EQ(Raised(pad), nullptr);
  ZYLISpecObject_var rect = Rect(pad, arc, ZYLISpecObject_var(), 2, 1, 20, 0);
  EXPECT_EQ(Built(rect), "update: PrtInp1");
  ZYLISpecObject_var circ =
      factory->CreateCircPatt(pad, arc, ZYLISpecObject_var(), 1, 1, 4, 5.0, 90.0, 1, 1, 0.0, 0, 0);
  EXPECT_EQ(Built(circ), "update: PrtPattInp2");
  ZYLISpecObject_var straight = Rect(pad, seam, ZYLISpecObject_var(), 2, 1, 20, 0);
  EXPECT_EQ(Built(straight), "");
  // The replace checks: the arc is refused, the seam taken.
  ZYLCell* arcCell = EdgeCell(drum, ZYLMathPoint(105, 0, 10), ZYLMathPoint(95, 0, 10));
  ZYLCell* seamCell = EdgeCell(drum, ZYLMathPoint(105, 0, 0), ZYLMathPoint(105, 0, 10));
  const struct {
    const ZYLISpecObject_var* pattern;
    const char* role;
  } roles[] = {{&rect, "Line1"}, {&circ, "Direction"}};
  for (const auto& row : roles) {
    SCOPED_TRACE(row.role);
    ZYLIReplace_var replace(row.pattern->Get());
    for (auto [cell, expected] : {std::pair{arcCell, 0}, std::pair{seamCell, 1}}) {
      auto* picked = new LineBehaviourReference({cell}, drum);
      ZYLUnicodeString message;
      int valid = 1 - expected;
      replace->IsElementValidForReplace(ZYLUnicodeString(row.role), static_cast<ZYLBaseUnknown*>(picked), message,
                                        valid, nullptr);
      picked->Release();
      EXPECT_EQ(valid, expected);
    }
  }
}

// A refused replace leaves no B-rep feature behind.
TEST_F(PatternBuildTest, ARefusedReplaceLeavesNoFeature) {
  ZYLISpecObject_var plate = Solid(PeerBox(-10, -10, -10, 60, 30, 10), "Plate");
  ZYLISpecObject_var pad = Prism(false, 0, 0, 10, 10, 5);
  ASSERT_EQ(Raised(pad), nullptr);
  ZYLISpecObject_var rect = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 2, 1, 20, 0);
  ZYLCell* bottom = FaceOfBody(BodyOf(plate), AtZ(-10));
  ASSERT_NE(bottom, nullptr);
  ZYLIReplace_var replace(rect.Get());
  for (const char* role : {"Other", "Direction", "SymPlane"}) {
    SCOPED_TRACE(role);
    const size_t before = Instances();
    ZYLMfBRepAccess* picked = new ZYLMfBRepAccess({bottom}, plate);
    ZYLBaseUnknown* element = static_cast<ZYLBaseUnknown*>(picked);
    EXPECT_EQ(replace->Replace(ZYLUnicodeString(role), element, nullptr), E_FAIL);
    picked->Release();
    EXPECT_EQ(Instances(), before);
  }
}

}  // namespace
}  // namespace body_features

namespace body_features {

// A face of an instance is named by its instance: the name finds that
// instance's face after the item changes, after another instance is
// switched off and after the part is read back, whether the instances are
// moved copies or built copies.
TEST_F(PatternBuildTest, AnInstancesFaceKeepsItsNameThroughRebuilds) {
  auto TopOf = [](double iX, double iZ) {
    return [iX, iZ](const ZYLMathPoint& p) {
      return std::abs(p.GetZ() - iZ) < kTolerance && p.GetX() > iX - kTolerance && p.GetX() < iX + 10 + kTolerance;
    };
  };
  for (const int copyMode : {0, 1}) {
    SCOPED_TRACE(copyMode);
    Restart();
    Solid(PeerBox(-10, -10, -5, 80, 30, 5), "Plate");
    ZYLISpecObject_var pad = Prism(false, 0, 0, 10, 10, 5);
    ASSERT_EQ(Raised(pad), nullptr);
    ZYLISpecObject_var pattern = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 3, 1, 20, 0);
    ZYLIPrtPattern_var itf(pattern.Get());
    itf->GetDesignIntent();
    itf->SetDesignIntent(copyMode);
    ASSERT_EQ(Built(pattern), "");
    ZYLMfReportHistory* history = part->GetBRepContainer();
    ZYLCell* face = FaceOfBody(history->GetCurrentBody(), TopOf(40, 5));
    ASSERT_NE(face, nullptr);
    const std::string name = ZYLMfPrintable(ZYLMfFeaturize(face, *history));
    EXPECT_NE(name.find("2-0"), std::string::npos) << name;
    auto Finds = [&](double iZ) {
      ZYLMfReportHistory* now = part->GetBRepContainer();
      const std::vector<ZYLCell*> cells = ZYLBRepDecode(name, *now);
      return cells.size() == 1 && cells[0] == FaceOfBody(now->GetCurrentBody(), TopOf(40, iZ));
    };
    EXPECT_TRUE(Finds(5));
    // Another instance's face has a name of its own.
    ZYLCell* other = FaceOfBody(history->GetCurrentBody(), TopOf(20, 5));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(ZYLMfPrintable(ZYLMfFeaturize(other, *history)), name);
    // On the part's solid, instance 1's face of it, and its own.
    ZYLIPatternAccess_var access(pattern.Get());
    EXPECT_EQ(access->GetInstanceCell(face, 1), other);
    EXPECT_EQ(access->GetInstanceCell(face, 2), face);

    ZYLIPrism_var(pad.Get())->ModifyEndOffset(7);
    ASSERT_EQ(Raised(pad), nullptr);
    ASSERT_EQ(Built(pattern), "");
    EXPECT_TRUE(Finds(7));
    // Instance (1, 0) off: the third keeps its name.
    ZYLIPrtSite_var(itf->GetSite().Get())->AddPosition(1, 0, 0);
    ASSERT_EQ(Built(pattern), "");
    ASSERT_EQ(FaceOfBody(part->GetBRepContainer()->GetCurrentBody(), TopOf(20, 7)), nullptr);
    EXPECT_TRUE(Finds(7));
    // Instance 1 is still numbered, but makes no face.
    ZYLCell* third = FaceOfBody(part->GetBRepContainer()->GetCurrentBody(), TopOf(40, 7));
    EXPECT_EQ(access->GetInstanceCell(third, 1), nullptr);
    EXPECT_EQ(access->GetInstanceCell(third, 2), third);
    ASSERT_TRUE(SavedAndReopened());
    EXPECT_TRUE(Finds(7));
  }
}

// A pattern of pads rebuilt again and again: each build's bodies take the
// place of the last ones in the part's geometry (its instances, their
// joins, its own body, its union with the plate, the item's shape built
// for it), so the part's bodies stay as many as after the first build, and
// the solid stays the same; also with a preview between builds, in copy
// mode, for a pattern of a pattern, without a plate.
TEST_F(PatternBuildTest, ARebuiltPatternLeavesNoFormerResultBehind) {
  struct Row {
    const char* name;
    bool plate;
    double step;  // 20: the instances apart; 8: united
    int copyMode;
    bool preview;
    bool nested;
  };
  const Row rows[] = {
      {"apart on a plate", true, 20, 0, false, false}, {"united on a plate", true, 8, 0, false, false},
      {"apart, no plate", false, 20, 0, false, false}, {"united, no plate", false, 8, 0, false, false},
      {"a preview between", true, 20, 0, true, false}, {"copy mode", true, 20, 1, false, false},
      {"a pattern of a pattern", true, 20, 0, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    if (row.plate) Solid(PeerBox(-10, -10, -10, 90, 60, 10), "Plate");
    ZYLISpecObject_var pad = Prism(false, 0, 0, 10, 10, 5);
    ASSERT_EQ(Raised(pad), nullptr);
    ZYLISpecObject_var pattern = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 4, 1, row.step, 0);
    if (row.copyMode) {
      ZYLIPrtPattern_var itf(pattern.Get());
      itf->GetDesignIntent();
      itf->SetDesignIntent(row.copyMode);
    }
    ASSERT_EQ(Built(pattern), "");
    ZYLISpecObject_var rebuilt = pattern;
    if (row.nested) {
      rebuilt = Rect(pattern, ZYLISpecObject_var(), PlaneXY(), 1, 2, 0, 20);
      ASSERT_EQ(Built(rebuilt), "");
    }
    const auto bodies = [&] {
      std::vector<ZYLKRNObject*> objects;
      Factory()->GetContainer()->ListObjects(objects);
      return std::count_if(objects.begin(), objects.end(), [](ZYLKRNObject* o) {
        return dynamic_cast<ZYLBody*>(o->GetInterface()) != nullptr;
      });
    };
    const auto first = bodies();
    const double pads = (row.step == 20 ? 4 * 500 : 500 + 3 * 400) * (row.nested ? 2 : 1);
    const double volume = Measure(BodyOf(rebuilt)).volume;
    EXPECT_NEAR(volume, (row.plate ? 54000 : 0) + pads, 1e-6 * volume);
    for (int rebuild = 1; rebuild <= 3; ++rebuild) {
      SCOPED_TRACE(rebuild);
      if (row.preview) {
        ZYLIPrtManageFeatBuild_var state(rebuilt.Get());
        state->ReportIsNotNecessary();
        ZYLIShape_var(rebuilt.Get())->BuildShape();
        state->ReportIsNecessary();
      }
      ASSERT_EQ(Built(rebuilt), "");
      EXPECT_EQ(bodies(), first) << Factory()->GetContainer()->GetObjectCount();
      EXPECT_NEAR(Measure(BodyOf(rebuilt)).volume, volume, 1e-6 * volume);
    }
    // A failed build (one cell) between two: the next one still takes the
    // place of the last.
    ZYLICkeParm_var count = ZYLIRectPatt_var(pattern.Get())->GetParmNb1();
    count->Valuate(1);
    EXPECT_EQ(RaisedKey(pattern), "PrtPattInp6");
    count->Valuate(4);
    ASSERT_EQ(Built(pattern), "");
    ASSERT_EQ(Built(rebuilt), "");
    EXPECT_EQ(bodies(), first);
    EXPECT_NEAR(Measure(BodyOf(rebuilt)).volume, volume, 1e-6 * volume);
    // The item keeps its own result, whole.
    EXPECT_NEAR(Measure(BodyOf(pad)).volume, (row.plate ? 54000 : 0) + 500, 1e-6 * volume);
  }
}

}  // namespace body_features

namespace body_features {

// The pattern's shape reports the body it patterns as the item built it
// for the pattern, over the item's operands, right before the pattern's
// own report (whose shape build names it as its operand): the item's top
// face there is named by the shape with the item's key, and the name finds
// that face again after the item changes and after a reload. A failed
// build drops both reports, so the part's solid is the one before; a
// copy-mode build reports no shape.
TEST_F(PatternBuildTest, ThePatternsShapeReportsTheBodyItPatterns) {
  Solid(PeerBox(-10, -10, -5, 80, 30, 5), "Plate");
  ZYLISpecObject_var pad = Prism(false, 0, 0, 10, 10, 5);
  ASSERT_EQ(Raised(pad), nullptr);
  ZYLISpecObject_var pattern = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 3, 1, 20, 0);
  ASSERT_EQ(Built(pattern), "");
  const std::string patternName = pattern->GetName().ConvertToChar();
  const std::string shapeName = ZYLPrtPattern::ShapeReportName(patternName);
  ZYLMfReportHistory* history = part->GetBRepContainer();
  ZYLMfProcReport* shape = history->Find(shapeName);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(history->IndexOf(shape) + 1, history->IndexOf(history->Find(patternName)));
  ZYLBody* patterned = ZYLIPrtManageFeatBuild_var(pad.Get())->GetBody().Get();
  EXPECT_EQ(shape->GetResult(), patterned);
  // The shape's input is the item's.
  {
    ZYLISpecObject_var component = ZYLISpecAttrAccess_var(pattern.Get())->GetSpecObject("Shape", 0);
    ASSERT_TRUE(component);
    ZYLISpecObject_var shapeInput, padInput;
    ZYLIShapeInOutAccess_var(component.Get())->GetInputFeature(shapeInput);
    ZYLIShapeInOutAccess_var(pad.Get())->GetInputFeature(padInput);
    ASSERT_TRUE(padInput);
    EXPECT_TRUE(shapeInput && shapeInput->GetSpecObject() == padInput->GetSpecObject());
  }
  // Over the item's operands: its profile's elements, extruded from.
  ASSERT_FALSE(shape->GetKeys().empty());
  EXPECT_EQ(shape->GetKeys().front(), MfKeyExtrudedFrom);
  // The shape build's own report names the shape as its operand.
  ZYLIShape_var(pattern.Get())->BuildShape();
  EXPECT_EQ(history->Find(patternName)->GetOperands(), std::vector<std::string>{shapeName});
  ASSERT_EQ(Built(pattern), "");
  shape = history->Find(shapeName);
  ASSERT_NE(shape, nullptr);
  patterned = ZYLIPrtManageFeatBuild_var(pad.Get())->GetBody().Get();
  ZYLCell* top = FaceOfBody(patterned, AtZ(5));
  ASSERT_NE(top, nullptr);
  const std::string name = ZYLMfPrintable(ZYLMfFeaturize(top, *history));
  EXPECT_NE(name.find(shapeName), std::string::npos) << name;
  EXPECT_NE(name.find(MfKeyTop), std::string::npos) << name;
  // The name stands for the top face of the shape's body as the item
  // builds it for the pattern, also after the item changes and once read
  // back.
  auto Top = [&](double iZ) {
    ZYLMfReportHistory* now = part->GetBRepContainer();
    const std::vector<ZYLCell*> cells = ZYLMfCellsOnResultOf(name, shapeName, *now);
    ZYLMfProcReport* reported = now->Find(shapeName);
    return cells.size() == 1 && reported && cells[0] == FaceOfBody(reported->GetResult(), AtZ(iZ));
  };
  EXPECT_TRUE(Top(5));
  ZYLIPrism_var(pad.Get())->ModifyEndOffset(7);
  ASSERT_EQ(Raised(pad), nullptr);
  ASSERT_EQ(Built(pattern), "");
  EXPECT_TRUE(Top(7));
  ASSERT_TRUE(SavedAndReopened());
  EXPECT_TRUE(Top(7));

  // A failed build leaves neither report: the solid is the pad's again.
  ZYLISpecObject_var reopened = Named(patternName.c_str()), reopenedPad = Named(pad->GetName().ConvertToChar());
  ASSERT_TRUE(reopened && reopenedPad);
  ZYLICkeParm_var count = ZYLIRectPatt_var(reopened.Get())->GetParmNb1();
  count->Valuate(1);
  EXPECT_EQ(RaisedKey(reopened), "PrtPattInp6");
  EXPECT_EQ(part->GetBRepContainer()->Find(shapeName), nullptr);
  EXPECT_EQ(part->GetBRepContainer()->Find(patternName), nullptr);
  EXPECT_EQ(part->GetBRepContainer()->GetCurrentBody(), BodyOf(reopenedPad));
  // Copy mode reports no shape.
  count->Valuate(3);
  ASSERT_EQ(Built(reopened), "");
  EXPECT_NE(part->GetBRepContainer()->Find(shapeName), nullptr);
  ZYLIPrtPattern_var itf(reopened.Get());
  itf->GetDesignIntent();
  itf->SetDesignIntent(1);
  ASSERT_EQ(Built(reopened), "");
  EXPECT_EQ(part->GetBRepContainer()->Find(shapeName), nullptr);
  EXPECT_EQ(part->GetBRepContainer()->GetCurrentBody(), BodyOf(reopened));
}

// A B-rep direction element joins the pattern's descendants once, though
// both directions hold it; replaced, it leaves them.
TEST_F(PatternBuildTest, ADirectionEdgeJoinsTheDescendantsOnce) {
  ZYLISpecObject_var pad = Prism(false, 0, 0, 10, 10, 5);
  ASSERT_EQ(Raised(pad), nullptr);
  ZYLISpecObject_var pattern = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 2, 1, 20, 0);
  ZYLISpecObject_var along = EdgeAt(pad, ZYLMathPoint(0, 0, 0), ZYLMathPoint(10, 0, 0));
  ZYLISpecObject_var across = EdgeAt(pad, ZYLMathPoint(0, 0, 0), ZYLMathPoint(0, 10, 0));
  ASSERT_TRUE(along && across);
  auto held = [&](const ZYLISpecObject_var& iElement) {
    ZYLListVal<ZYLISpecObject_var> children;
    ZYLIDescendants_var(pattern.Get())->ListChildren(nullptr, children);
    int count = 0;
    for (int i = 1; i <= children.Size(); ++i) count += children[i]->GetSpecObject() == iElement->GetSpecObject();
    return count;
  };
  ZYLIRectPatt_var rect(pattern.Get());
  rect->ModifyDirection1(along);
  EXPECT_EQ(held(along), 1);
  rect->ModifyDirection2(along);
  EXPECT_EQ(held(along), 1);
  rect->ModifyDirection2(across);
  EXPECT_EQ(held(across), 1);
  EXPECT_EQ(held(along), 1);
  rect->ModifyDirection1(ZYLISpecObject_var());
  EXPECT_EQ(held(along), 0);
  EXPECT_FALSE(rect->GetDir1());
  EXPECT_EQ(rect->GetDir2()->GetSpecObject(), across->GetSpecObject());
}

}  // namespace body_features

namespace body_features {

// A built copy of a pad is extruded from the pad's own sketch (the copy
// shares its profile): each instance's side face is found from the item's
// sketch edge it comes from, that edge found by its label in the sketch's
// naming report: after the pad and its sketch change and after the part is
// read back. Sharing the sketch, the copies journal no pair of sketch cells.
TEST_F(PatternBuildTest, BuiltCopiesAreFoundFromTheItemsSketchEdges) {
  const ZYLISpecObject_var sketch = Sketch([](ZYLI2DWFFactory& f) { Rectangle(f, 0, 0, 10, 10); });
  const ZYLISpecObject_var pad = factory->CreatePad(sketch);
  ZYLIPrism_var(pad.Get())->ModifyEndOffset(5);
  ZYLIPrism_var(pad.Get())->ModifyStartOffset(0);
  ASSERT_EQ(Raised(pad), nullptr);
  const ZYLISpecObject_var pattern = Rect(pad, PlaneXY(), ZYLISpecObject_var(), 3, 1, 20, 0);
  ZYLIPrtPattern_var itf(pattern.Get());
  itf->GetDesignIntent();
  itf->SetDesignIntent(1);
  ASSERT_EQ(Built(pattern), "");
  const std::string patternName = pattern->GetName().ConvertToChar();
  const std::string sketchName = sketch->GetName().ConvertToChar();

  // The side face of the instance at x along the sketch's edge at y (the
  // sketch is at most 12 wide).
  auto SideAt = [&](double iX, double iY = 0) {
    return FaceOfBody(part->GetBRepContainer()->GetCurrentBody(), [iX, iY](const ZYLMathPoint& p) {
      return std::abs(p.GetY() - iY) < kTolerance && p.GetX() > iX - kTolerance && p.GetX() < iX + 12 + kTolerance;
    });
  };
  ZYLCell* side = SideAt(40);
  ASSERT_NE(side, nullptr);
  const ZYLMfBRepName name = ZYLMfFeaturize(side, *part->GetBRepContainer());
  ASSERT_EQ(name.feature, patternName);
  ASSERT_EQ(name.key, "MfKeyNone.2-0");
  // The faces of that instance made from the sketch edge of that label.
  auto FacesFrom = [&](const ZYLISpecObject_var& iSketch, const char* iLabel) {
    std::vector<ZYLCell*> faces;
    ZYLCell* edge = Labelled(iSketch, iLabel);
    if (!edge) return faces;
    for (ZYLCell* cell : ZYLBRepDecode(patternName, name.key, edge, *part->GetBRepContainer()))
      if (dynamic_cast<ZYLFace*>(cell)) faces.push_back(cell);
    return faces;
  };
  auto Finds = [&](const ZYLISpecObject_var& iSketch) {
    return FacesFrom(iSketch, "Edge.1") == std::vector<ZYLCell*>{SideAt(40)} &&
           FacesFrom(iSketch, "Edge.3") == std::vector<ZYLCell*>{SideAt(40, 10)};
  };
  EXPECT_TRUE(Finds(sketch));
  EXPECT_NE(SideAt(40), SideAt(40, 10));
  // The copies share the item's sketch: no cell of it is paired.
  ZYLMfProcReport* report = part->GetBRepContainer()->Find(patternName);
  ASSERT_NE(report, nullptr);
  std::vector<ZYLKRNJournalList*> lists{report->GetJournal()};
  int modifications = 0;
  ZYLMfBRepGraph* graph = ZYLMfBRepGraphOf(sketch);
  ASSERT_NE(graph, nullptr);
  const ZYLMfBRepScope scope = graph->GetScope(ZYLMfGetDiezele(sketch));
  EXPECT_EQ(scope.size(), 8u);
  while (!lists.empty()) {
    ZYLKRNJournalList* list = lists.back();
    lists.pop_back();
    for (ZYLKRNJournal* entry = list->Next(); entry; entry = list->Next(entry)) {
      if (ZYLKRNJournalList* child = entry->CastToReportList()) lists.push_back(child);
      const ZYLKRNJournalItem* item = entry->CastToReportItem();
      if (item && item->GetType() == ZYLKRNJournalItem::Modification)
        for (const ZYLMfBRepNode& node : scope)
          modifications += item->GetOldObjects().Size() > 0 && item->GetOldObjects()[1] == node.cell;
    }
  }
  EXPECT_EQ(modifications, 0);

  ZYLIPrism_var(pad.Get())->ModifyEndOffset(7);
  ASSERT_EQ(Raised(pad), nullptr);
  ASSERT_EQ(Built(pattern), "");
  EXPECT_TRUE(Finds(sketch));
  // The sketch rebuilt: new cells, the same labels.
  ZYLCell* former = Labelled(sketch, "Edge.1");
  ZYLISketch_var drawn(sketch.Get());
  drawn->SetPointCoordinates(drawn->GetPoints()[2], 12, 10);
  drawn->Update();
  EXPECT_NE(Labelled(sketch, "Edge.1"), former);
  ASSERT_EQ(Raised(pad), nullptr);
  ASSERT_EQ(Built(pattern), "");
  EXPECT_TRUE(Finds(sketch));

  ASSERT_TRUE(SavedAndReopened());
  const ZYLISpecObject_var sketch2 = InstanceNamed(sketchName);
  ASSERT_TRUE(sketch2);
  EXPECT_TRUE(Finds(sketch2));
}

// A copy built from a sketch of its own (a replay of the item's record) is
// journalled as the item's sketch: each cell of the item's sketch made into
// the copy's cell of its label, at the same place; a sketch shared with the
// item, or an operand that is no sketch, pairs nothing. What a report makes
// from the copy's cells is then found from the item's cells: also once the
// item's sketch is rebuilt and paired again, and after the part is read
// back.
TEST_F(PatternBuildTest, ACopysOwnSketchIsJournalledAsTheItemsSketch) {
  const ZYLISpecObject_var plate = Solid(PeerBox(-10, -10, -5, 80, 30, 5), "Plate");
  const ZYLISpecObject_var item = Sketch([](ZYLI2DWFFactory& f) { Rectangle(f, 0, 0, 10, 10); });
  const ZYLISpecObject_var copy = Sketch([](ZYLI2DWFFactory& f) { Rectangle(f, 0, 0, 10, 10); });
  const std::string itemName = item->GetName().ConvertToChar();
  auto Operands = [](std::initializer_list<ZYLISpecObject_var> iFeatures) {
    ZYLListValZYLBaseUnknown_var list;
    for (const ZYLISpecObject_var& feature : iFeatures) list.Append(ZYLBaseUnknown_var(feature.Get()));
    return list;
  };
  // The item's sketch at the first place, shared at the second, a plane at
  // the third.
  auto Paired = [&](const ZYLISpecObject_var& iItem, const ZYLISpecObject_var& iCopy, int& oPairs) {
    auto journal = std::make_unique<ZYLKRNJournalList>();
    const ZYLISpecObject_var plane = PlaneXY();
    oPairs = ZYLPrtPattPairSketches(Operands({iItem, iItem, plane}), Operands({iCopy, iItem, plane}), *journal);
    return journal;
  };
  int pairs = 0;
  std::unique_ptr<ZYLKRNJournalList> journal = Paired(item, copy, pairs);
  ASSERT_EQ(pairs, 8);
  ZYLMfBRepGraph* graph = ZYLMfBRepGraphOf(item);
  ASSERT_NE(graph, nullptr);
  const ZYLMfBRepScope scope = graph->GetScope(ZYLMfGetDiezele(item));
  ASSERT_EQ(scope.size(), 8u);
  ZYLKRNJournalList* child = journal->Next() ? journal->Next()->CastToReportList() : nullptr;
  ASSERT_NE(child, nullptr);
  size_t at = 0;
  for (ZYLKRNJournal* entry = child->Next(); entry; entry = child->Next(entry), ++at) {
    const ZYLKRNJournalItem* made = entry->CastToReportItem();
    ASSERT_NE(made, nullptr);
    ASSERT_LT(at, scope.size());
    EXPECT_EQ(made->GetType(), ZYLKRNJournalItem::Modification);
    ASSERT_EQ(made->GetOldObjects().Size(), 1);
    ASSERT_EQ(made->GetNewObjects().Size(), 1);
    EXPECT_EQ(made->GetOldObjects()[1], scope[at].cell);
    EXPECT_EQ(made->GetNewObjects()[1], Labelled(copy, scope[at].label)) << scope[at].label;
    if (auto* vertex = dynamic_cast<ZYLVertex*>(scope[at].cell)) {
      auto* copied = dynamic_cast<ZYLVertex*>(made->GetNewObjects()[1]);
      ASSERT_NE(copied, nullptr);
      EXPECT_LT(copied->GetPoint()->GetMathPoint().DistanceTo(vertex->GetPoint()->GetMathPoint()), kTolerance);
    }
  }
  EXPECT_EQ(at, scope.size());
  EXPECT_EQ(child->GetFather(), journal.get());
  {
    auto none = std::make_unique<ZYLKRNJournalList>();
    EXPECT_EQ(ZYLPrtPattPairSketches(Operands({item}), Operands({item}), *none), 0);
    EXPECT_EQ(none->GetNumberOfEntries(), 0);
  }

  // A report making a face of the plate from the copy's first edge, after
  // the pairs: the face is found from the item's first edge.
  ZYLCell* top = FaceOfBody(BodyOf(plate), AtZ(0));
  ASSERT_NE(top, nullptr);
  auto Report = [&](std::unique_ptr<ZYLKRNJournalList> iJournal, const ZYLISpecObject_var& iCopy) {
    ZYLListPtrZYLGeometry from;
    from.Append(Labelled(iCopy, "Edge.1"));
    iJournal->ReportCreation(from, FaceOfBody(part->GetBRepContainer()->GetCurrentBody(), AtZ(0)));
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Instances", {}, {MfKeyNone});
    report->ReplaceJournal(std::move(iJournal));
    report->StoreBody(part->GetBRepContainer()->Find("Plate")->GetResult());
  };
  Report(std::move(journal), copy);
  auto Finds = [&](const ZYLISpecObject_var& iItem) {
    ZYLMfReportHistory& history = *part->GetBRepContainer();
    return ZYLBRepDecode("Instances", MfKeyNone, Labelled(iItem, "Edge.1"), history) ==
               std::vector<ZYLCell*>{FaceOfBody(history.GetCurrentBody(), AtZ(0))} &&
           ZYLBRepDecode("Instances", MfKeyNone, Labelled(iItem, "Edge.2"), history).empty();
  };
  EXPECT_TRUE(Finds(item));
  // Without the pairs the item's edge makes nothing.
  {
    auto bare = std::make_unique<ZYLKRNJournalList>();
    Report(std::move(bare), copy);
    EXPECT_TRUE(ZYLBRepDecode("Instances", MfKeyNone, Labelled(item, "Edge.1"), *part->GetBRepContainer()).empty());
  }
  // The item's sketch rebuilt (new cells) and paired again.
  ZYLISketch_var(item.Get())->Update();
  Report(Paired(item, copy, pairs), copy);
  EXPECT_EQ(pairs, 8);
  EXPECT_TRUE(Finds(item));

  ASSERT_TRUE(SavedAndReopened());
  const ZYLISpecObject_var itemBack = InstanceNamed(itemName);
  ASSERT_TRUE(itemBack);
  EXPECT_TRUE(Finds(itemBack));
}

}  // namespace body_features
