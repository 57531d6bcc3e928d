// The square [0, 10]^2 of the plane z = 0 met by the sides of a second
// face standing upright in the plane x = 5 (their edge curves cross the
// square's plane in space): a side through the square gives one pair of
// linked intersection vertices at the closed-form point; a side ending on
// the square is met at its start; a side below the square makes no
// operator. A side lying in the square's plane on another plane object
// gives a confusion along it. No crossing operator outlives a call, and
// the body's activation stays sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXShell.h"
#include "ZYLIntersectionCrvSur.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNOutput.h"
#include "ZYLTrace.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLPCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

class BoundingFaceIntersectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Get().SetActiveBody(faces.body);
    xy = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    square = Subd(faces.Face(xy, {{1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}}}));
  }
  void TearDown() override {
    for (ZYLSubdIntersectionVertex* v : made) {
      v->Destroy(nullptr);
      delete v;
    }
  }
  static ZYLSubdFaceSurface* Subd(ZYLFace* face) { return dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace(); }
  // Side i of the first loop of face (in loop order from its first edge).
  static ZYLSubdEdge* Side(ZYLSubdFace* face, int i) {
    ZYLSubdBoundingEdge* edge = face->GetFirstLoop()->GetFirstEdge();
    for (int k = 0; k < i; ++k) edge = edge->GetNextInEdgeDomain();
    return edge;
  }
  // The rectangle [0, 4] x [low, high] of the upright plane x = 5 (u
  // along y from y = -1... shifted by along, v along z).
  ZYLSubdFace* Upright(double along, double low, double high) {
    ZYLPlane* plane = faces.Plane(ZYLMathPoint(5, along, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
    return Subd(faces.Face(plane, {{1, {{0, low}, {4, low}, {4, high}, {0, high}}}}));
  }
  static int64_t LiveOperators() {
    return ZYLCrossingInterEdgeCrvSur::cganew.nballoc - ZYLCrossingInterEdgeCrvSur::cganew.nbfree;
  }
  std::vector<ZYLSubdIntersectionVertex*> Meet(ZYLSubdEdge* edge) {
    ZYLSubdArrayOccurenceP results(4);
    square->IsIntersectedByEdge(edge, &results);
    std::vector<ZYLSubdIntersectionVertex*> found;
    for (int32_t i = 0; i < results.GetCount(); ++i) {
      auto* v = dynamic_cast<ZYLSubdIntersectionVertex*>(static_cast<const ZYLSubdArrayOccurenceP&>(results)[i]);
      EXPECT_NE(v, nullptr);
      if (!v) continue;
      found.push_back(v);
      made.push_back(v->GetInter());
    }
    return found;
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLPlane* xy = nullptr;
  ZYLSubdFaceSurface* square = nullptr;
  std::vector<ZYLSubdIntersectionVertex*> made;
};

// (name, upright rectangle: shift along y, low and high z; its side;
// crossings; meeting point; location on the side)
TEST_F(BoundingFaceIntersectionTest, SidesOfAnUprightFace) {
  const struct {
    const char* name;
    double along, low, high;
    int side;
    size_t crossings;
    ZYLMathPoint at;
    ZYLSubdLocationOnSupport onEdge;
  } rows[] = {
      {"through the square", 1, -2, 2, 1, 1, {5, 5, 0}, ZYLSubdLocationInside},
      {"through, running down", 1, -2, 2, 3, 1, {5, 1, 0}, ZYLSubdLocationInside},
      {"ending on the square", 1, 0, 2, 3, 1, {5, 1, 0}, ZYLSubdLocationEnd},
      {"starting on the square", 1, 0, 2, 1, 1, {5, 5, 0}, ZYLSubdLocationStart},
      {"below the square", 1, -3, -1, 1, 0, {}, ZYLSubdLocationNoGeometry},
      {"beside the square", 12, -2, 2, 1, 0, {}, ZYLSubdLocationNoGeometry},
  };
  const double resolution = factory.GetResolution();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdEdge* edge = Side(Upright(row.along, row.low, row.high), row.side);
    const int64_t live = LiveOperators();
    std::vector<ZYLSubdIntersectionVertex*> found;
    const char* cls = nullptr;
    const uint32_t id = RaisedId([&] { found = Meet(edge); }, &cls);
    ASSERT_EQ(id, 0u) << (cls ? cls : "");
    EXPECT_EQ(LiveOperators(), live);
    ASSERT_EQ(found.size(), row.crossings);
    ZYLCXBody::CheckActivation();
    if (found.empty()) continue;
    ZYLSubdIntersectionVertex* onEdge = found[0];
    ZYLSubdIntersectionVertex* inFace = onEdge->GetInter();
    ASSERT_NE(inFace, nullptr);
    EXPECT_EQ(inFace->GetInter(), onEdge);
    EXPECT_LE(onEdge->GetSupportPoint()->GetMathPoint().DistanceTo(row.at), resolution);
    EXPECT_LE(inFace->GetSupportPoint()->GetMathPoint().DistanceTo(row.at), resolution);
    EXPECT_EQ(onEdge->GetLocationVsEdgeRelimitedSupport(), row.onEdge);
    EXPECT_EQ(inFace->GetContainerDimension(), 2);
    EXPECT_EQ(onEdge->GetContainerDimension(), row.onEdge == ZYLSubdLocationInside ? 1 : 0);
    EXPECT_EQ(inFace->GetBeforeVsBefore(), ZYLSubdSignUnknown);
    EXPECT_EQ(inFace->GetAfterVsAfter(), ZYLSubdSignUnknown);
    EXPECT_EQ(inFace->GetTopoStatus(), ZYLSubdTopoRedressed);
    EXPECT_EQ(onEdge->GetTopoStatus(), ZYLSubdTopoRedressed);
    EXPECT_EQ(inFace->GetFrom2DIntersection(), ZYLSubdFalse);
    EXPECT_EQ(onEdge->GetFrom2DIntersection(), ZYLSubdFalse);
    // One new concrete vertex for the pair.
    EXPECT_NE(onEdge->GetClass(), nullptr);
    EXPECT_EQ(onEdge->GetClass(), inFace->GetClass());
  }
}

// The dump switch writes the pair's header and the solution point.
TEST_F(BoundingFaceIntersectionTest, DumpNamesTheFaceAndTheEdge) {
  ZYLTrace* dump = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchDumpEdge);
  const int previous = *dump->GetOnOffPointer();
  *dump->GetOnOffPointer() = 1;
  ZYLSubdEdge* edge = Side(Upright(1, -2, 2), 1);
  std::string text;
  {
    OutputCapture debug(ZYLKRNOutput::GetDebugOutput());
    EXPECT_EQ(Meet(edge).size(), 1u);
    text = debug.text.str();
  }
  *dump->GetOnOffPointer() = previous;
  EXPECT_NE(text.find("\n------------------ Intersection EdgeCurve/Surface ------------------\nFace ["), std::string::npos);
  EXPECT_NE(text.find("] / Edge ["), std::string::npos);
  EXPECT_NE(text.find("--- Dump Solution Point --- \nSur Face "), std::string::npos);
  EXPECT_NE(text.find("Sur Edge "), std::string::npos);
}

// Boxes apart: no operator is made at all.
TEST_F(BoundingFaceIntersectionTest, BoxesApartMakeNoOperator) {
  ZYLSubdEdge* edge = Side(Upright(1, 3, 5), 1);
  const int64_t madeBefore = ZYLCrossingInterEdgeCrvSur::cganew.nballoc;
  EXPECT_TRUE(Meet(edge).empty());
  EXPECT_EQ(ZYLCrossingInterEdgeCrvSur::cganew.nballoc, madeBefore);
}

// A side lying in the square's plane on another plane object (a stretch
// lying in the surface) gives one intersection edge on the side,
// carrying a confused edge that the side holds between two limits on the
// side's edge curve, its partner in the square on a new concrete edge
// between two new concrete vertices at the stretch's ends; a side running
// out of the square is met up to the square's border, its second limit
// inside the side. No operator is left; the body's activation stays sound.
// (A side on the square's own surface: TestEdgeCurveBoolean.cpp.)
TEST_F(BoundingFaceIntersectionTest, SidesLyingInThePlaneGiveAConfusion) {
  ZYLPlane* twin = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  const struct {
    const char* name;
    double low, high;  // of the face's x range; its side 0 runs along y = 2
    ZYLMathPoint from, to;
    ZYLSubdLocationOnSupport last;
  } rows[] = {
      {"inside the square", 2, 6, {2, 2, 0}, {6, 2, 0}, ZYLSubdLocationEnd},
      {"running out of the square", 8, 12, {8, 2, 0}, {10, 2, 0}, ZYLSubdLocationInside},
  };
  const double resolution = factory.GetResolution();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdFace* face = Subd(faces.Face(twin, {{1, {{row.low, 2}, {row.high, 2}, {row.high, 6}, {row.low, 6}}}}));
    ZYLSubdEdge* side = Side(face, 0);
    const int64_t live = LiveOperators();
    ZYLSubdArrayOccurenceP results(4);
    ASSERT_EQ(RaisedId([&] { square->IsIntersectedByEdge(side, &results); }), 0u);
    EXPECT_EQ(LiveOperators(), live);
    ASSERT_EQ(results.GetCount(), 1);
    auto* onEdge = dynamic_cast<ZYLSubdIntersectionEdge*>(static_cast<const ZYLSubdArrayOccurenceP&>(results)[0]);
    ASSERT_NE(onEdge, nullptr);
    ZYLSubdIntersectionEdge* inFace = onEdge->GetInter();
    ASSERT_NE(inFace, nullptr);
    EXPECT_EQ(inFace->GetInter(), onEdge);
    auto* confused = dynamic_cast<ZYLSubdConfusedEdge*>(onEdge->GetConfusedEdge());
    ASSERT_NE(confused, nullptr);
    EXPECT_EQ(confused->GetConfusedEdge(), onEdge);
    EXPECT_EQ(onEdge->GetContainerDimension(), 0);
    ASSERT_EQ(side->GetIsoDimContentsCount(), 1);
    EXPECT_EQ((*side->GetIsoDimContents())[0], confused);
    // The face's edge lies on the square's plane, its partner on the side's
    // support; one new concrete edge for both, not the side's.
    EXPECT_EQ(dynamic_cast<ZYLPCurve*>(inFace->GetSupportCurve())->GetSurface(), xy);
    EXPECT_EQ(onEdge->GetSupportCurve(), side->GetSupportCurve());
    auto* made = dynamic_cast<ZYLCXEdge*>(inFace->GetClass());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(onEdge->GetClass(), made);
    EXPECT_NE(made, side->GetClass());
    const ZYLMathPoint ends[2] = {row.from, row.to};
    const ZYLSubdLocationOnSupport locations[2] = {ZYLSubdLocationStart, row.last};
    ZYLSubdIntersectionVertex* limits[2] = {};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i ? "end" : "start");
      auto* clv = dynamic_cast<ZYLSubdConfusionLimitVertex*>(i ? confused->GetEndVertex() : confused->GetStartVertex());
      ASSERT_NE(clv, nullptr);
      limits[i] = clv->GetLimit();
      ASSERT_NE(limits[i], nullptr);
      EXPECT_EQ(limits[i]->GetLocationVsEdgeRelimitedSupport(), locations[i]);
      EXPECT_LE(limits[i]->GetSupportPoint()->GetMathPoint().DistanceTo(ends[i]), resolution);
      // One concrete vertex, at the stretch's end, for the limit and the
      // ends of both edges there.
      auto* vertex = dynamic_cast<ZYLCXVertex*>(limits[i]->GetClass());
      ASSERT_NE(vertex, nullptr);
      EXPECT_LE(vertex->GetPoint()->GetMathPoint().DistanceTo(ends[i]), resolution);
      EXPECT_EQ((i ? onEdge->GetEndVertex() : onEdge->GetStartVertex())->GetClass(), vertex);
      const bool sameWay = inFace->GetOriVsClass() == onEdge->GetOriVsClass();
      EXPECT_EQ(((i == 0) == sameWay ? inFace->GetStartVertex() : inFace->GetEndVertex())->GetClass(), vertex);
    }
    ZYLCXBody::CheckActivation();
    confused->Isolate();
    delete confused;
    for (ZYLSubdIntersectionVertex* limit : limits) {
      limit->Isolate();
      delete limit;
    }
    for (ZYLSubdIntersectionEdge* edge : {onEdge, inFace}) {
      edge->Isolate();
      delete edge;
    }
  }
  // Without an active body for the new concrete cells the stretch is
  // refused before anything is made.
  ZYLSubdEdge* side = Side(Subd(faces.Face(twin, {{1, {{2, 2}, {6, 2}, {6, 6}, {2, 6}}}})), 0);
  const int64_t edgesBefore = ZYLSubdIntersectionEdge::cganew.nballoc;
  const int64_t verticesBefore = ZYLSubdIntersectionVertex::cganew.nballoc;
  run.Get().SetActiveBody(nullptr);
  ZYLSubdArrayOccurenceP results(4);
  EXPECT_EQ(RaisedId([&] { square->IsIntersectedByEdge(side, &results); }), ZYLSubdErrAbort);
  run.Get().SetActiveBody(faces.body);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(side->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(ZYLSubdIntersectionEdge::cganew.nballoc, edgesBefore);
  EXPECT_EQ(ZYLSubdIntersectionVertex::cganew.nballoc, verticesBefore);
}

// A stretch refused halfway leaves nothing: the side's loop has no known
// orientation against its face, so the side's orientation against
// material is unknown and the confusion's limits cannot be redressed,
// after the concrete edge, the intersection edges, the limits and the
// confused edge are made and linked. All of them go: the body, the pools,
// the side and its ends are as before, and no result is handed over (the
// crossing operator's curves and points stay in the factory, as after any
// refusal once it ran).
TEST_F(BoundingFaceIntersectionTest, StretchRefusedHalfwayLeavesNothing) {
  ZYLPlane* twin = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLSubdFace* face = Subd(faces.Face(twin, {{1, {{2, 2}, {6, 2}, {6, 6}, {2, 6}}}}));
  ZYLSubdEdge* side = Side(face, 0);
  face->GetFirstLoop()->SetOriVsFace(ZYLSubdUnset);
  const auto held = [&] {
    return std::vector<int32_t>{side->GetClass()->GetNbOccurences(), side->GetIsoDimContentsCount(), side->GetLowerDimContentsCount(),
                                side->GetStart()->GetIsoDimContentsCount(), side->GetEnd()->GetIsoDimContentsCount()};
  };
  const std::vector<int32_t> before = held();
  const auto pools = PoolLiveCounts();
  ZYLSubdArrayOccurenceP results(4);
  EXPECT_EQ(RaisedId([&] { square->IsIntersectedByEdge(side, &results); }), ZYLSubdErrAbort);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(held(), before);
  // The side and its ends keep the contents arrays their first content
  // made, the faces the boxes they cached.
  EXPECT_EQ(PoolsChangedSince(pools, {"ZYLSubdArrayOccurenceP", "ZYLSubdBoundingBox"}), "");
  ZYLCXBody::CheckActivation();
}

TEST_F(BoundingFaceIntersectionTest, MissingArgumentsAreRefused) {
  ZYLSubdArrayOccurenceP results(1);
  ZYLSubdEdge* edge = Side(Upright(1, -2, 2), 1);
  EXPECT_EQ(RaisedId([&] { square->IsIntersectedByEdge(nullptr, &results); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { square->IsIntersectedByEdge(edge, nullptr); }), ZYLSubdErrAbort);
}

// The face's class is stored without linking back, once.
TEST_F(BoundingFaceIntersectionTest, ClassIsStoredAndOwnsTheDomains) {
  ZYLCXCell* face = square->GetClass();
  ASSERT_NE(face, nullptr);
  square->SetClass(face);
  EXPECT_EQ(square->GetClass(), face);
  ZYLSubdBoundingFace plain;
  EXPECT_EQ(RaisedId([&] { plain.SetClass(Side(square, 0)->GetClass()); }), ZYLSubdErrAbort);
  EXPECT_EQ(plain.GetClass(), nullptr);
  // A bounding face bound to the square and deleted leaves the square's
  // own subdivision face in place (the face never took it).
  auto* bound = new ZYLSubdBoundingFace();
  bound->SetClass(face);
  EXPECT_EQ(bound->GetClass(), face);
  delete bound;
  EXPECT_EQ(dynamic_cast<ZYLCXFace*>(face)->GetSubdFace(), square);
  ZYLCXBody::CheckActivation();
}

// Faces without both shells were never intersected; a face missing its
// partner is refused.
TEST_F(BoundingFaceIntersectionTest, AlreadyIntersectedWithoutShells) {
  ZYLSubdFace* other = Upright(1, -2, 2);
  EXPECT_EQ(square->AlreadyIntersectedWith(other), ZYLSubdFalse);
  EXPECT_EQ(RaisedId([&] { square->AlreadyIntersectedWith(nullptr); }), ZYLSubdErrAbort);
  // Shells on both sides, none with a composite yet: never intersected.
  ZYLCXShell* left = faces.body->CreateShellInContainer(1);
  ZYLCXShell* right = faces.body->CreateShellInContainer(1);
  square->SetShells(left, right);
  other->SetShells(right, nullptr);
  EXPECT_EQ(square->AlreadyIntersectedWith(other), ZYLSubdFalse);
  EXPECT_EQ(other->AlreadyIntersectedWith(square), ZYLSubdFalse);
  square->SetShells(nullptr, nullptr);
  other->SetShells(nullptr, nullptr);
}

}  // namespace
