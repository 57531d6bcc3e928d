// The contours of a profile: edges in the contour's direction and the
// closing direction beside a box, against the closed form and against
// Open CASCADE's line intersection with the same box.
#include <gtest/gtest.h>

#include <IntCurvesFace_ShapeIntersector.hxx>
#include <Precision.hxx>
#include <gp_Dir.hxx>
#include <gp_Lin.hxx>
#include <gp_Pnt.hxx>

#include <cmath>
#include <vector>

#include "TestPeerSolids.h"
#include "WireBodyFixture.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtContour.h"
#include "ZYLSpecObject.h"

namespace {

// A profile standing for a feature of the part, in a plane of a given normal.
class PlaneProfile : public ZYLIPrtProfile {
 public:
  PlaneProfile(ZYLSpecObject* iFeature, const ZYLMathVector& iNormal) : _feature(iFeature), _normal(iNormal) {}
  HRESULT QueryInterface(const IID& iIID, void** oPtr) override {
    if (iIID == IID_ZYLISpecObject) return _feature->QueryInterface(iIID, oPtr);
    return ZYLIPrtProfile::QueryInterface(iIID, oPtr);
  }
  HRESULT GetPlane(ZYLMathPlane& oPlane) override {
    oPlane = ZYLMathPlane(ZYLMathPoint(0, 0, 5), _normal);
    return S_OK;
  }
  int GetElementCount() override { return 0; }
  void AddElement(ZYLISpecObject_var) override {}
  void GetElement(int, ZYLISpecObject_var&) override {}
  void RemoveElement(ZYLISpecObject_var) override {}
  void RemoveElement(int) override {}
  void RemoveAllElements() override {}
  int GetContourCount() override { return 0; }
  void GetContour(int, ZYLIPrtContour_var&) override {}
  void GetSpecPlane(ZYLISpecObject_var&) override {}
  void GetGeomPlane(ZYLGeometry_var&) override {}
  void GetBoundingBox(ZYLMathBox&) override {}
  void GetCenter(ZYLMathPoint&) override {}
  void GetBody(int, ZYLBody_var&) override {}
  int TestValidity(int, int&) override { return 0; }

 private:
  ZYLSpecObject* _feature;
  ZYLMathVector _normal;
};

// The part first: the wires are drawn in its factory.
struct ContourPart {
  ContourPart() : part(ZYLPrtCont::Create()) {}
  ~ContourPart() { part->Release(); }
  ZYLGeoFactoryKRN& PartFactory() { return *static_cast<ZYLGeoFactoryKRN*>(part->GetGeometricContainer()); }
  ZYLPrtCont* part;
};

class ContourTest : public ContourPart, public WireBodyTest {
 protected:
  ContourTest() : WireBodyTest(PartFactory()) {}
  // An open polyline at height z = 5 through the points, as a contour of
  // a profile whose plane has that normal.
  ZYLIPrtContour_var Polyline(const std::vector<std::pair<double, double>>& iPoints,
                              const ZYLMathVector& iNormal = ZYLMathVector(0, 0, 1)) {
    std::vector<ZYLCXVertex*> vertices;
    for (const auto& [x, y] : iPoints) vertices.push_back(Vertex(x, y, 5));
    std::vector<ZYLCXEdge*> edges;
    for (size_t i = 0; i + 1 < vertices.size(); ++i) edges.push_back(Line(vertices[i], vertices[i + 1]));
    ZYLCXWire* wire = Wire(edges);
    ZYLSpecObject* feature =
        part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Sketch.1"));
    _profiles.emplace_back(new PlaneProfile(feature, iNormal), ZYLAdopt);
    ZYLPrtContour* contour = new ZYLPrtContour(_profiles.back(), dynamic_cast<ZYLWire*>(wire->GetDomainInterface()));
    ZYLIPrtContour_var answer(contour);
    contour->Release();
    return answer;
  }
  std::vector<ZYLIPrtProfile_var> _profiles;
};

// The points where Open CASCADE's line through iPoint along iDirection
// meets the shape between the two parameters.
int PeerHits(const TopoDS_Shape& iShape, const ZYLMathPoint& iPoint, const ZYLMathDirection& iDirection,
             double iLow, double iHigh) {
  IntCurvesFace_ShapeIntersector intersector;
  intersector.Load(iShape, Precision::Confusion());
  intersector.Perform(gp_Lin(gp_Pnt(iPoint.GetX(), iPoint.GetY(), iPoint.GetZ()),
                             gp_Dir(iDirection.GetX(), iDirection.GetY(), iDirection.GetZ())),
                      iLow, iHigh);
  return intersector.IsDone() ? intersector.NbPnt() : -1;
}

TEST_F(ContourTest, EdgesFollowTheContourAndItsEnds) {
  ZYLIPrtContour_var contour = Polyline({{12, 0}, {14, 0}, {14, 10}});
  ASSERT_TRUE(contour);
  ZYLListPtrZYLEdge edges;
  ZYLList<int> orientations;
  contour->GetListEdge(edges, orientations);
  ASSERT_EQ(edges.Size(), 2);
  for (int i = 1; i <= edges.Size(); ++i) edges[i]->Release();
  EXPECT_EQ(contour->IsClosed(), 0);
  ZYLMathPoint start, end, centre;
  contour->GetExtremities(start, end);
  EXPECT_NEAR(start.DistanceTo(ZYLMathPoint(12, 0, 5)), 0.0, 1e-9);
  EXPECT_NEAR(end.DistanceTo(ZYLMathPoint(14, 10, 5)), 0.0, 1e-9);
  contour->GetCenter(centre);
  EXPECT_NEAR(centre.DistanceTo(ZYLMathPoint(13, 5, 5)), 0.0, 1e-9);
}

TEST_F(ContourTest, ClosingDirectionBesideABox) {
  // [0, 10]^3, with the p-curves Open CASCADE's copy needs.
  ZYLBody* box = BuildPeerBody(PartFactory(), PeerBox(0, 0, 0, 10, 10, 10));
  const PeerConversion peer = PeerShapeOfBody(box);
  ASSERT_FALSE(peer.shape.IsNull()) << peer.failure;
  const struct {
    const char* what;
    std::vector<std::pair<double, double>> points;
    bool withBody;
    int result, side;
    ZYLMathVector direction;
    ZYLMathPoint point;
  } rows[] = {
      // One edge along +y right of the box: the box is on its left (-x).
      {"left", {{12, 0}, {12, 10}}, true, 1, 1, {-1, 0, 0}, {12, 5, 5}},
      {"right", {{12, 10}, {12, 0}}, true, 1, -1, {-1, 0, 0}, {12, 5, 5}},
      // Through the box: both sides at the middle, nothing at the ends.
      {"both sides", {{5, -2}, {5, 12}}, true, 0, 1, {-1, 0, 0}, {5, 5, 5}},
      {"no body", {{12, 0}, {12, 10}}, false, 0, 1, {-1, 0, 0}, {12, 5, 5}},
      {"absent", {{30, 20}, {40, 20}}, true, 0, 1, {0, 1, 0}, {35, 20, 5}},
      // A U whose end tangents cancel: tested along the reversed end
      // tangent (+x) from the middle edge, the box behind, that is on the
      // left of the middle edge.
      {"U", {{12, 0}, {14, 0}, {14, 10}, {12, 10}}, true, 1, 1, {-1, 0, 0}, {14, 5, 5}},
  };
  for (const auto& row : rows) {
    ZYLIPrtContour_var contour = Polyline(row.points);
    ZYLMathPoint point;
    ZYLMathDirection direction;
    int side = 7;
    const int result = contour->GetClosingDirection(row.withBody ? ZYLBody_var(box) : ZYLBody_var(), point,
                                                    direction, side);
    EXPECT_EQ(result, row.result) << row.what;
    EXPECT_EQ(side, row.side) << row.what;
    EXPECT_NEAR((direction - row.direction).Norm(), 0.0, 1e-9) << row.what;
    EXPECT_NEAR(point.DistanceTo(row.point), 0.0, 1e-9) << row.what;
    if (result != 1) continue;
    // Open CASCADE meets the box ahead of the answered direction, not behind.
    EXPECT_GT(PeerHits(peer.shape, point, direction, 0.0, Precision::Infinite()), 0) << row.what;
    EXPECT_EQ(PeerHits(peer.shape, point, direction, -Precision::Infinite(), 0.0), 0) << row.what;
  }
}

TEST_F(ContourTest, ANullNormalGivesANullDirectionAndNoSide) {
  ZYLBody* box = Box(10);
  // The plane's normal along the middle edge (+y).
  ZYLIPrtContour_var contour = Polyline({{12, 0}, {14, 0}, {14, 10}, {16, 10}}, ZYLMathVector(0, 1, 0));
  ZYLMathPoint point;
  ZYLMathDirection direction;
  int side = 7;
  EXPECT_EQ(contour->GetClosingDirection(ZYLBody_var(box), point, direction, side), 0);
  EXPECT_EQ(side, 0);
  EXPECT_EQ(direction.Norm(), 0.0);
  EXPECT_FALSE(std::isnan(direction.GetX()));
}

TEST_F(ContourTest, AnEmptyWireAnswersNothing) {
  ZYLIPrtContour_var contour = Polyline({{12, 0}});
  ZYLMathPoint point(1, 2, 3);
  ZYLMathDirection direction;
  int side = 7;
  EXPECT_EQ(contour->GetClosingDirection(ZYLBody_var(Box(10)), point, direction, side), 0);
  EXPECT_EQ(side, 0);
  EXPECT_NEAR(point.DistanceTo(ZYLMathPoint(1, 2, 3)), 0.0, 0.0);
}

}  // namespace
