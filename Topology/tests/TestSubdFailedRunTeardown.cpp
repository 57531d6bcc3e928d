// What a failed subdivision leaves when its session is torn down: the
// session's cleaner and then the factory's destruction (which cleans every
// edge's occurrences before any vertex's) must free each object once, read
// none that is already freed and leave nothing in the pools, whatever
// links the run made before it stopped. Each state is built by hand on the
// unit cube, from a twin pair of intersection edges inside two faces and
// twin pairs of intersection vertices inside the first face's edges.
#include <gtest/gtest.h>

#include "TestCubeBuilder.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"

namespace {

using IE = ZYLSubdIntersectionEdge;
using IV = ZYLSubdIntersectionVertex;

// The live objects of the pools a subdivision's edges and vertices use.
struct FailedRunLive {
  int64_t edges, vertices, ends, twinData;
  static int64_t Of(const t_ZYLCXNewMetaBloc& pool) { return pool.nballoc - pool.nbfree; }
  static FailedRunLive Now() {
    return {Of(IE::cganew), Of(IV::cganew), Of(ZYLSubdBoundingVertex::cganew), Of(ZYLSubdTwinVertexData::cganew)};
  }
};

// A cube in its own factory, the body active for the run; the run's
// parameters outlive the factory, as an operator's do.
class FailedRun {
 public:
  FailedRun() { _run.Get().SetActiveBody(cube.body); }

  // A twin pair of intersection edges inside the first and third faces,
  // occurrences of one new concrete edge; answers the first.
  IE* EdgePair() {
    ZYLCXEdge* line = cube.body->CreateEdgeInContainer();
    IE* edges[2] = {};
    for (int i = 0; i < 2; ++i) {
      edges[i] = new IE(nullptr, nullptr, nullptr);
      cube.faces[2 * i]->GetSubdFace()->LinkLowerDimContent(edges[i]);
      edges[i]->SetClass(line);
    }
    edges[0]->SetInter(edges[1]);
    edges[1]->SetInter(edges[0]);
    return edges[0];
  }
  // A twin pair of intersection vertices halfway along the first face's
  // edges first and first + 1, sharing concrete (a new concrete vertex when
  // null); answers the first.
  IV* VertexPair(int first, ZYLCXCell* concrete = nullptr) {
    IV* vertices[2] = {};
    for (int k = 0; k < 2; ++k) {
      ZYLSubdBoundingEdge* use = cube.loops[0]->RetrieveEdge(first + k);
      ZYLEdgeCurve* curve = static_cast<ZYLCXEdge*>(use->GetClass())->GetCurve(nullptr);
      vertices[k] = IV::CreateNonZero(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.5)), curve,
                                      ZYLSubdLocationInside);
      use->LinkLowerDimContent(vertices[k]);
      vertices[k]->SetGeometricCrossing(ZYLCrossingTransversal);
    }
    vertices[0]->SetInter(vertices[1]);
    vertices[1]->SetInter(vertices[0]);
    if (concrete)
      for (IV* vertex : vertices) vertex->SetClass(concrete);
    else
      vertices[0]->BuildClass(vertices[0]->GetSupportPoint(), vertices[1]->GetSupportPoint());
    vertices[0]->SetSigns(ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus);
    return vertices[0];
  }
  // The session's clean-up, as the operator ends.
  void Clean() {
    ZYLListPtrZYLBody bodies;
    bodies.Append(cube.bodyItf);
    ZYLSubdBooleanCleaner(bodies);
  }

 private:
  ZYLSubdParametersScope _run{&factory};

 public:
  ZYLGeoFactoryKRN factory;
  Cube cube{factory};
};

// Isolated and deleted, as the disconnection of a bounding vertex deletes
// the intersection vertex its twin now stands for.
void FailedRunDelete(IV* vertex) {
  vertex->Isolate();
  delete vertex;
}

// How the run left its objects.
enum class FailedRunState {
  // The end of an intersection edge made a twin standing for a vertex as
  // its left, then again as its right (an end disconnected twice, its
  // edge's side of material turned in between).
  TwinRelinkedFromTheOtherSide,
  // The same end made a twin standing for one vertex, then for another
  // of the same concrete vertex.
  TwinRelinkedToAnotherVertex,
  // A vertex holding the twin end as both its left and its right.
  TwinOnBothSidesOfOneVertex,
  // A vertex whose right is the end, without twin data, of an edge then
  // deleted unisolated (as the cleaning of a concrete edge deletes an
  // occurrence whose isolation refused).
  PlainEndOfAnEdgeDeletedUnisolated,
  // A vertex reported on a bounding vertex of its own concrete vertex: an
  // occurrence of the vertex's cell and a content of another occurrence.
  ReportedOnABoundingVertexOfItsVertex,
};

constexpr FailedRunState kFailedRunStates[] = {
    FailedRunState::TwinRelinkedFromTheOtherSide, FailedRunState::TwinRelinkedToAnotherVertex,
    FailedRunState::TwinOnBothSidesOfOneVertex, FailedRunState::PlainEndOfAnEdgeDeletedUnisolated,
    FailedRunState::ReportedOnABoundingVertexOfItsVertex};

const char* FailedRunName(FailedRunState state) {
  switch (state) {
    case FailedRunState::TwinRelinkedFromTheOtherSide: return "twin relinked from the other side";
    case FailedRunState::TwinRelinkedToAnotherVertex: return "twin relinked to another vertex";
    case FailedRunState::TwinOnBothSidesOfOneVertex: return "twin on both sides of one vertex";
    case FailedRunState::PlainEndOfAnEdgeDeletedUnisolated: return "plain end of an edge deleted unisolated";
    case FailedRunState::ReportedOnABoundingVertexOfItsVertex: return "reported on a bounding vertex of its vertex";
  }
  return "";
}

// Leaves the state in run; what a relinked end holds afterwards is
// checked on the way.
void LeaveFailedRun(FailedRun& run, FailedRunState state) {
  if (state == FailedRunState::ReportedOnABoundingVertexOfItsVertex) {
    ZYLSubdBoundingVertex* corner = run.cube.loops[0]->RetrieveEdge(0)->GetStartVertex();
    auto* reported = new IV();
    reported->SetClass(corner->GetClass());
    corner->LinkIsoDimContent(reported);
    return;
  }
  IE* edge = run.EdgePair();
  IV* mine = run.VertexPair(0);
  IV* its = mine->GetInter();
  ZYLSubdBoundingVertex* end = edge->GetEndVertex();
  if (state == FailedRunState::PlainEndOfAnEdgeDeletedUnisolated) {
    end->SetInter(its);
    its->SetRight(end);
    delete edge;
    EXPECT_EQ(its->GetRight(), nullptr);
    return;
  }
  end->SetTwinData(new ZYLSubdTwinVertexData(end));
  end->CopyIntersectionLinks(mine, ZYLSubdTrue);
  ASSERT_EQ(its->GetLeft(), end);
  if (state == FailedRunState::TwinRelinkedFromTheOtherSide) {
    end->CopyIntersectionLinks(mine, ZYLSubdFalse);
    EXPECT_EQ(its->GetLeft(), nullptr);
    EXPECT_EQ(its->GetRight(), end);
  } else if (state == FailedRunState::TwinRelinkedToAnotherVertex) {
    IV* other = run.VertexPair(2, mine->GetClass());
    end->CopyIntersectionLinks(other, ZYLSubdTrue);
    EXPECT_EQ(its->GetLeft(), nullptr);
    EXPECT_EQ(other->GetInter()->GetLeft(), end);
    EXPECT_EQ(end->GetInter(), other->GetInter());
    FailedRunDelete(other);
  } else {
    its->SetRight(end);
  }
  FailedRunDelete(mine);
}

// Each state, torn down by the cleaner and then the factory, and by the
// factory alone.
TEST(SubdFailedRunTeardown, EveryObjectGoesOnceAndNothingFreedIsRead) {
  for (const FailedRunState state : kFailedRunStates)
    for (const bool cleaner : {true, false}) {
      SCOPED_TRACE(FailedRunName(state));
      SCOPED_TRACE(cleaner ? "cleaner, then factory" : "factory alone");
      const FailedRunLive before = FailedRunLive::Now();
      {
        FailedRun run;
        LeaveFailedRun(run, state);
        if (cleaner) run.Clean();
      }
      const FailedRunLive after = FailedRunLive::Now();
      EXPECT_EQ(after.edges, before.edges);
      EXPECT_EQ(after.vertices, before.vertices);
      EXPECT_EQ(after.ends, before.ends);
      EXPECT_EQ(after.twinData, before.twinData);
    }
}

}  // namespace
