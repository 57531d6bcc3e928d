// An intersection vertex with a point on the surface of a planar face
// (the square [0, 10]^2): inside it becomes the face's content two
// dimensions lower, outside nothing changes, on a side its point moves
// onto that side (into the concrete vertex's macro point), at a corner it
// joins the corner's bounding vertex; and the vertices the face refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLMacroPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

using VertexFacePositionIV = ZYLSubdIntersectionVertex;

// Corners in the plane's own (u, v). The plane starts at the origin with unit axes along x and y,
// so (5, 0) is the middle of the first side and (10, 0) the corner ending it.
const PlanarRing VertexFacePositionSquare{1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}};

// The four signs always come in one fixed order, before/before, before/after, after/before,
// after/after, so a single string comparison covers them all.
std::string VertexFacePositionSigns(const VertexFacePositionIV& v) {
  std::string text;
  for (ZYLSubdSign s : {v.GetBeforeVsBefore(), v.GetBeforeVsAfter(), v.GetAfterVsBefore(), v.GetAfterVsAfter()})
    text += ZYLSubdSignName(s);
  return text;
}

class VertexFacePositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    face = dynamic_cast<ZYLCXFace*>(faces.Face(plane, {VertexFacePositionSquare})->GetImpl())->GetSubdFace();
    cell = dynamic_cast<ZYLCXVertex*>(faces.bodyItf->CreateVertex()->GetImpl());
    macro = factory.CreateMacroPoint();
    cell->SetPoint(macro, 1);
  }
  // The fixture owns the vertices At() made. Each is taken off its class and its container before
  // it is deleted, while the face and the concrete vertex still exist.
  void TearDown() override {
    for (VertexFacePositionIV* v : made) {
      v->SetClass(nullptr);
      v->Isolate();
      delete v;
    }
  }
  // A vertex of the concrete vertex cell on the plane at uv, held by
  // nothing yet.
  VertexFacePositionIV* At(const ZYLSurParam& uv, ZYLSurface* surface = nullptr) {
    // A surface point has no curve to be read on, hence the null. The vertex gets one only when it
    // moves onto a side.
    auto* v = VertexFacePositionIV::CreateNonZero(factory.CreatePointOnSurface(surface ? surface : plane, uv),
                                                  nullptr, ZYLSubdLocationInside);
    // The face refuses a vertex without class, so one is set before the vertex is handed out.
    v->SetClass(cell);
    made.push_back(v);
    return v;
  }

  // Declared first because the run and the faces are built from it. Members go in reverse order,
  // so it also outlives them.
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLPlane* plane = nullptr;
  ZYLSubdFace* face = nullptr;
  ZYLCXVertex* cell = nullptr;
  ZYLMacroPoint* macro = nullptr;
  std::vector<VertexFacePositionIV*> made;
};

TEST_F(VertexFacePositionTest, InsideOutsideAndOnTheBoundary) {
  enum Holder { Face, Edge, Corner, Nothing };
  const struct {
    const char* name;
    ZYLSurParam uv;
    ZYLSubdPosition position;
    Holder holder;
  } rows[] = {
      {"inside", {5, 5}, ZYLSubdPosIn, Face},
      {"outside", {12, 5}, ZYLSubdPosOut, Nothing},
      {"on a side", {5, 0}, ZYLSubdPosBoundary, Edge},
      {"at a corner", {10, 0}, ZYLSubdPosBoundary, Corner},
  };
  // The vertices of all rows share one concrete vertex and one macro point, and stay in place
  // until the teardown.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    VertexFacePositionIV* v = At(row.uv);
    ZYLPoint* const before = v->GetSupportPoint();
    const ZYLMathPoint where = before->GetMathPoint();
    before->AddReference(static_cast<ZYLKRNObject*>(nullptr));  // kept to be looked at
    EXPECT_EQ(v->IsPositionnedByFaceSurface(face), row.position);
    // Only the object carrying the position may change, never the position: (5, 0) stays at (5, 0,
    // 0) even when a point on the side's curve replaces the surface point.
    EXPECT_LT(v->GetSupportPoint()->GetMathPoint().DistanceTo(where), 1e-9);
    switch (row.holder) {
      case Face:
        EXPECT_EQ(v->GetContainer(), face);
        EXPECT_EQ(v->GetContainerDimension(), 2);
        EXPECT_EQ(v->GetSupportPoint(), before);
        break;
      case Nothing:
        EXPECT_EQ(v->GetContainer(), nullptr);
        EXPECT_EQ(v->GetSupportPoint(), before);
        break;
      case Edge:
      case Corner: {
        auto* onEdge = dynamic_cast<ZYLPointOnEdgeCurve*>(v->GetSupportPoint());
        ASSERT_NE(onEdge, nullptr);
        EXPECT_EQ(VertexFacePositionSigns(*v), "????");
        // The vertex was the last user of its surface point, so the move removes it. The reference
        // taken above is what lets its state still be read.
        EXPECT_TRUE(before->IsDeleted());
        auto* edge = dynamic_cast<ZYLSubdEdge*>(v->GetContainer());
        if (row.holder == Edge) {
          ASSERT_NE(edge, nullptr);
          EXPECT_EQ(v->GetLocationVsEdgeRelimitedSupport(), ZYLSubdLocationInside);
          EXPECT_EQ(static_cast<ZYLCurve*>(v->RetrieveCurve()), static_cast<ZYLCurve*>(edge->RetrievePCurve()));
          // Locate answers a rank counted from 1, and 0 for a point the macro point does not hold.
          EXPECT_GT(macro->Locate(onEdge), 0);
        } else {
          auto* corner = dynamic_cast<ZYLSubdBoundingVertex*>(v->GetContainer());
          ASSERT_NE(corner, nullptr);
          EXPECT_EQ(v->GetContainerDimension(), 0);
          // At a corner no new point is kept: the vertex shares the one the corner already has.
          EXPECT_EQ(v->GetSupportPoint(), corner->ReturnPOEC());
        }
        break;
      }
    }
    before->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
  }
}

// With the check switch on, the surface point put down on the side again
// lands where the vertex moved: no error, nothing left behind.
TEST_F(VertexFacePositionTest, CheckedMoveOntoASide) {
  // The switch is shared by the whole process, so its former value is put back before any
  // assertion can leave the test.
  int* const check = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchCheck)->GetOnOffPointer();
  const int former = *check;
  *check = 1;
  VertexFacePositionIV* v = At({2.5, 0});
  const uint32_t raised = RaisedId([&] { EXPECT_EQ(v->IsPositionnedByFaceSurface(face), ZYLSubdPosBoundary); });
  *check = former;
  EXPECT_EQ(raised, 0u);
  auto* edge = dynamic_cast<ZYLSubdEdge*>(v->GetContainer());
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 1);
}

TEST_F(VertexFacePositionTest, RefusedBeforeAnyChange) {
  // Parallel to the face's plane with the same axes: (5, 5) would be inside by its parameters
  // alone, so only the surface differs.
  ZYLPlane* other = faces.Plane(ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  VertexFacePositionIV* classless = At({5, 5});
  classless->SetClass(nullptr);
  VertexFacePositionIV* held = At({5, 5});
  face->LinkLower2DimContent(held);
  VertexFacePositionIV* elsewhere = At({5, 5}, other);
  VertexFacePositionIV* lonelyTwin = At({5, 5});
  VertexFacePositionIV* twin = At({6, 6});
  lonelyTwin->SetInter(twin);
  twin->SetInter(lonelyTwin);
  // Nothing is wrong with this vertex; its two rows fail on the argument alone.
  VertexFacePositionIV* byItself = At({5, 5});
  const struct {
    const char* name;
    VertexFacePositionIV* vertex;
    ZYLSubdOccurence* by;
  } rows[] = {
      {"without class", classless, face},
      {"already held", held, face},
      {"on another surface", elsewhere, face},
      {"a twin without point solution", lonelyTwin, face},
      {"by no face", byItself, byItself},
      {"by nothing", byItself, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLPoint* const before = row.vertex->GetSupportPoint();
    ZYLSubdOccurence* const container = row.vertex->GetContainer();
    // The container is compared with its former value rather than null, since the held vertex is
    // already in the face.
    EXPECT_EQ(RaisedId([&] { row.vertex->IsPositionnedByFaceSurface(row.by); }), ZYLSubdErrAbort);
    EXPECT_EQ(row.vertex->GetSupportPoint(), before);
    EXPECT_EQ(row.vertex->GetContainer(), container);
  }
  // The twin with no 2D origin is not asked for a point solution.
  lonelyTwin->SetFrom2DIntersection(ZYLSubdFalse);
  // The call refused in the table now succeeds on the same vertex, so the refusal left it usable.
  EXPECT_EQ(lonelyTwin->IsPositionnedByFaceSurface(face), ZYLSubdPosIn);
  // The twins are parted so that neither still names the other when the teardown deletes them in
  // turn.
  lonelyTwin->SetInter(nullptr);
  twin->SetInter(nullptr);
}

}  // namespace
