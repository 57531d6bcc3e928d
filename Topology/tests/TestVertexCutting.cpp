// A vertex of one cube lying on a vertex, an edge or a face of another
// cube: its records, the lying-on queries, and the cutting operations
// that switch the records between lying and cutting or remove them.
#include <gtest/gtest.h>

#include <memory>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCutting.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdCutting.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

using VertexCuttingIV = ZYLSubdIntersectionVertex;

class VertexCuttingTest : public CubeTest {
 protected:
  VertexCuttingTest() : run(&factory) {}
  void SetUp() override {
    CubeTest::SetUp();
    other = std::make_unique<Cube>(factory);
    third = std::make_unique<Cube>(factory);
  }
  void TearDown() override {
    // Every record left goes with its vertex's cuttings.
    for (Cube* c : {cube.get(), other.get(), third.get()})
      for (ZYLCXVertex* v : c->vertices) v->DestroyCutting(nullptr);
    CubeTest::TearDown();
  }
  // The use of cube c's edge k in its first face's loop, and its start.
  static ZYLSubdBoundingEdge* Use(Cube& c, int k) { return c.loops[0]->RetrieveEdge(k); }
  // The container of dimension d in cube c: the start of a use, the use,
  // the first face's subdivision face.
  static ZYLSubdOccurence* Container(Cube& c, int d) {
    if (d == 0) return Use(c, 0)->GetStartVertex();
    if (d == 1) return Use(c, 0);
    return c.faces[0]->GetSubdFace();
  }
  // A record of vertex v lying in container, on a point of the edge curve
  // of the container's edge (or of cube edge 0 for a face).
  VertexCuttingIV* Lie(ZYLCXVertex* v, ZYLSubdOccurence* container, Cube& c) {
    ZYLEdgeCurve* curve = c.edges[0]->GetCurve(nullptr);
    return v->CreateIntersectionVertex(container, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.5)), ZYLSubdFalse,
                                       ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown,
                                       ZYLSubdSignUnknown);
  }
  // The vertex's subdivision vertices that lie in a container.
  static int Records(ZYLCXVertex* v) {
    int n = 0;
    for (int32_t i = 0; i < v->GetNbOccurences(); ++i) n += v->GetOccurence(i)->HasContainer();
    return n;
  }
  static int Cuts(VertexCuttingIV* record) {
    return ZYLCXIsAmongContents(record->GetContainer(), record->GetContainerDimension(), record);
  }
  ZYLSubdParametersScope run;
  std::unique_ptr<Cube> other, third;
};

TEST_F(VertexCuttingTest, CreatedRecordLiesWithoutCutting) {
  for (int d = 0; d < 3; ++d) {
    SCOPED_TRACE(d);
    ZYLCXVertex* v = cube->vertices[d + 1];
    ZYLSubdOccurence* container = Container(*other, d);
    VertexCuttingIV* record = Lie(v, container, *other);
    EXPECT_EQ(record->GetClass(), v);
    EXPECT_EQ(record->GetContainer(), container);
    EXPECT_EQ(record->GetContainerDimension(), d);
    EXPECT_EQ(record->IsLyingOn(), ZYLSubdTrue);
    EXPECT_EQ(Cuts(record), 0);
    int count = -1;
    EXPECT_EQ(v->RetrieveContainer(nullptr, &count), container);
    EXPECT_EQ(count, 1);
    ZYLCell* support = container->GetClass()->GetCellInterface();
    EXPECT_EQ(v->IsLyingOn(support), 1);
    EXPECT_EQ(v->IsLyingOn(other->edges[5]->GetCellInterface()), 0);
    ZYLListPtrZYLCell cells;
    cells.Append(support);
    v->GetLyingOn(cells, nullptr);
    v->GetLyingOn(cells, other->bodyItf);
    ASSERT_EQ(cells.Size(), 1);  // kept what it held, each cell once
    v->GetLyingOn(cells, cube->bodyItf);
    EXPECT_EQ(cells.Size(), 1);
    EXPECT_EQ(v->IsLayingOn(other->body), 1);
    EXPECT_EQ(v->IsLayingOn(cube->body), 0);
    ZYLCXBody::CheckActivation();
  }
  int count = -1;
  EXPECT_EQ(cube->vertices[0]->RetrieveContainer(nullptr, &count), nullptr);
  EXPECT_EQ(count, 0);
}

TEST_F(VertexCuttingTest, ActivateDesactivateDestroyPerContainerDimension) {
  for (int d = 0; d < 3; ++d) {
    SCOPED_TRACE(d);
    ZYLCXVertex* v = cube->vertices[d + 1];
    VertexCuttingIV* record = Lie(v, Container(*other, d), *other);
    ZYLCXCell* cut = record->GetContainer()->RetrieveClass();
    cut->SetTouched(0);
    v->ActivateCutting(other->body, 0);
    EXPECT_EQ(Cuts(record), 1);
    EXPECT_EQ(record->IsLyingOn(), ZYLSubdFalse);
    EXPECT_TRUE(cut->ZYLKRNObject::IsTouched());
    const int32_t contents = ZYLCXContentsFor(record->GetContainer(), d)->GetCount();
    v->ActivateCutting(other->body, 0);  // nothing more
    EXPECT_EQ(ZYLCXContentsFor(record->GetContainer(), d)->GetCount(), contents);
    v->DesactivateCutting();
    EXPECT_EQ(Cuts(record), 0);
    EXPECT_EQ(record->IsLyingOn(), ZYLSubdTrue);
    EXPECT_EQ(record->GetContainerDimension(), d);
    v->ActivateCutting(other->body, 0);
    EXPECT_EQ(Cuts(record), 1);
    v->DesactivateCutting();
    // Another body's flag 0 leaves the record, flag 1 deletes it.
    v->ActivateCutting(cube->body, 0);
    EXPECT_EQ(Records(v), 1);
    EXPECT_EQ(record->IsLyingOn(), ZYLSubdTrue);
    v->ActivateCutting(cube->body, 1);
    EXPECT_EQ(Records(v), 0);
    // Destroy: the records of the body given go, not the others.
    Lie(v, Container(*other, d), *other);
    v->DestroyCutting(cube->body);
    EXPECT_EQ(Records(v), 1);
    v->DestroyCutting(other->body);
    EXPECT_EQ(Records(v), 0);
    ZYLCXBody::CheckActivation();
  }
}

TEST_F(VertexCuttingTest, ActivateWithoutBodyRefusesBeforeAnyChange) {
  ZYLCXVertex* v = cube->vertices[1];
  VertexCuttingIV* record = Lie(v, Container(*other, 1), *other);
  EXPECT_EQ(RaisedId([&] { v->ActivateCutting(nullptr, 0); }), ZYLTopErrMissingObject);
  EXPECT_EQ(Cuts(record), 0);
  EXPECT_EQ(record->IsLyingOn(), ZYLSubdTrue);
}

TEST_F(VertexCuttingTest, ErrorMidWalkStillDisposesWhatWasPutAside) {
  ZYLCXVertex* v = cube->vertices[1];
  Lie(v, Container(*other, 1), *other);  // another body's: put aside by flag 1
  VertexCuttingIV* broken = Lie(v, Use(*cube, 2), *cube);
  broken->SetContainerDimension(7);  // raises when the walk reaches it
  ASSERT_EQ(Records(v), 2);
  EXPECT_EQ(RaisedId([&] { v->ActivateCutting(cube->body, 1); }), ZYLSubdErrAbort);
  EXPECT_EQ(Records(v), 1);  // the first record is gone all the same
  EXPECT_EQ(broken->GetClass(), v);
}

TEST_F(VertexCuttingTest, HigherCuttingFollowsTheContainersOfTheClasses) {
  // The vertex lies on a vertex of the other cube, which lies on an edge
  // of the third; it also lies on that edge.
  ZYLCXVertex* v = cube->vertices[1];
  ZYLSubdOccurence* onVertex = Container(*other, 0);
  ZYLSubdOccurence* onEdge = Container(*third, 1);
  auto* below = static_cast<ZYLCXVertex*>(onVertex->GetClass());
  Lie(below, onEdge, *third);
  Lie(v, onVertex, *other);
  Lie(v, onEdge, *third);
  EXPECT_EQ(HigherCutting(onVertex, onEdge, nullptr, nullptr), onVertex);
  EXPECT_EQ(HigherCutting(onEdge, onVertex, nullptr, nullptr), onVertex);
  int count = -1;
  EXPECT_EQ(v->RetrieveContainer(nullptr, &count), onVertex);
  EXPECT_EQ(count, 1);
  // Two unrelated containers: counted, or refused without a count.
  ZYLSubdOccurence* unrelated = Use(*third, 2);
  int one = 0;
  EXPECT_EQ(HigherCutting(onEdge, unrelated, nullptr, &one), onEdge);
  EXPECT_EQ(one, 1);
  EXPECT_EQ(RaisedId([&] { HigherCutting(onEdge, unrelated, nullptr, nullptr); }), ZYLSubdErrAbort);
  ZYLCXVertex* w = cube->vertices[2];
  Lie(w, onEdge, *third);
  Lie(w, unrelated, *third);
  EXPECT_EQ(w->RetrieveContainer(nullptr, &count), nullptr);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(RaisedId([&] { w->RetrieveContainer(nullptr, nullptr); }), ZYLSubdErrAbort);
  // Restricted to one cell: only the records standing for it count.
  EXPECT_EQ(w->RetrieveContainer(unrelated->GetClass(), &count), unrelated);
  EXPECT_EQ(count, 1);
}

TEST_F(VertexCuttingTest, RefusalsAndTheLyingGeometry) {
  ZYLCXVertex* v = cube->vertices[1];
  VertexCuttingIV* record = Lie(v, Container(*other, 1), *other);
  ZYLCell* edge = record->GetContainer()->GetClass()->GetCellInterface();
  EXPECT_EQ(v->GetLyingGeometryOn(edge), static_cast<ZYLGeometry*>(record->RetrievePOEC()));
  EXPECT_EQ(RaisedId([&] { v->GetLyingGeometryOn(other->faces[0]->GetCellInterface()); }), ZYLTopErrWrongCell);
  EXPECT_EQ(RaisedId([&] { v->GetLyingGeometryOn(other->edges[7]->GetCellInterface()); }), ZYLTopErrMissingObject);
  EXPECT_EQ(RaisedId([&] { v->SetLyingOn(edge, nullptr); }), ZYLTopErrUnavailable);
  EXPECT_EQ(RaisedId([&] { v->SetLyingOn(other->volume->GetCellInterface(), nullptr); }), ZYLTopErrWrongCell);
  EXPECT_EQ(RaisedId([&] { v->SetLyingOn(nullptr, nullptr); }), ZYLTopErrWrongCell);
  EXPECT_EQ(RaisedId([&] { v->UnsetLyingOn(edge); }), ZYLTopErrUnavailable);
  EXPECT_EQ(RaisedId([&] { v->ZYLCXTopology::Touch(nullptr); }), ZYLTopErrMissingObject);
}

}  // namespace

namespace {

TEST_F(VertexCuttingTest, FaceAndVolumeHandTheCuttingToTheirBoundary) {
  // Vertex 1 of the cube bounds its first face: the face's operations
  // reach it through the face's edges.
  ZYLCXVertex* v = cube->vertices[1];
  VertexCuttingIV* record = Lie(v, Container(*other, 1), *other);
  cube->faces[0]->ActivateCutting(other->body, 1);  // the flag is not passed on
  EXPECT_EQ(Records(v), 1);
  EXPECT_EQ(Cuts(record), 1);
  cube->volume->DesactivateCutting();
  EXPECT_EQ(Cuts(record), 0);
  cube->faces[0]->DestroyCutting(other->body);
  EXPECT_EQ(Records(v), 0);
  ZYLCXBody::CheckActivation();
}

}  // namespace

namespace {

// A vertex lying on a face of one body and on an edge of another, as two
// booleans leave it: its intersection vertices are the records that lie,
// numbered in the order of its occurrences; cutting ones are not among
// them, and gathering them drops those that lost what they lie on.
TEST_F(VertexCuttingTest, IntersectionVerticesOfTwoBodiesNumberedAndGathered) {
  ZYLCXVertex* v = cube->vertices[1];
  const int32_t ownOccurrences = v->GetNbOccurences();  // the uses of its loops' edges
  ASSERT_GT(ownOccurrences, 0);
  VertexCuttingIV* onFace = Lie(v, Container(*other, 2), *other);
  VertexCuttingIV* onEdge = Lie(v, Container(*third, 1), *third);
  EXPECT_EQ(v->GetIVNumber(onFace), 0);
  EXPECT_EQ(v->GetIVNumber(onEdge), 1);
  EXPECT_EQ(v->GetIVNumber(nullptr), -1);
  EXPECT_EQ(v->GetIV(0), onFace);
  EXPECT_EQ(v->GetIV(1), onEdge);
  EXPECT_EQ(v->GetIV(2), nullptr);
  EXPECT_EQ(v->GetIV(-1), nullptr);
  // Another vertex's record has no rank here.
  VertexCuttingIV* elsewhere = Lie(cube->vertices[2], Container(*other, 2), *other);
  EXPECT_EQ(v->GetIVNumber(elsewhere), -1);

  // Cutting the third body's edge: that record is no longer an
  // intersection vertex of the vertex; lying again, it is.
  v->ActivateCutting(third->body, 0);
  ASSERT_EQ(onEdge->IsLyingOn(), ZYLSubdFalse);
  EXPECT_EQ(v->GetIVNumber(onEdge), -1);
  EXPECT_EQ(v->GetIV(1), nullptr);
  ZYLSubdArrayIntersectionVertexP gathered(4);
  v->GetIVs(gathered);
  ASSERT_EQ(gathered.GetCount(), 1);
  EXPECT_EQ(static_cast<const ZYLSubdArrayIntersectionVertexP&>(gathered)[0], onFace);
  v->DesactivateCutting();
  EXPECT_EQ(v->GetIVNumber(onEdge), 1);

  // A record that lost its container, between two that lie: numbered
  // while it lies, gone once gathered, the records after it moving up.
  VertexCuttingIV* lost = Lie(v, Container(*other, 1), *other);
  VertexCuttingIV* last = Lie(v, Container(*third, 0), *third);
  lost->SetContainer(nullptr);
  EXPECT_EQ(v->GetIVNumber(lost), 2);
  EXPECT_EQ(v->GetIVNumber(last), 3);
  ZYLSubdArrayIntersectionVertexP kept(4);
  v->GetIVs(kept);
  const ZYLSubdArrayIntersectionVertexP& read = kept;
  ASSERT_EQ(read.GetCount(), 3);
  EXPECT_EQ(read[0], onFace);
  EXPECT_EQ(read[1], onEdge);
  EXPECT_EQ(read[2], last);
  EXPECT_EQ(v->GetNbOccurences(), ownOccurrences + 3);
  EXPECT_EQ(v->GetIVNumber(last), 2);
  EXPECT_EQ(v->GetIV(3), nullptr);
  ZYLCXBody::CheckActivation();
}

}  // namespace

namespace {

// A vertex lying on a face of another body whose face is then removed: the
// removed face stays whole while the record holds it, so the record reads
// it as removed; gathering drops the record and lets the face go, and
// nothing reads or releases freed memory (the sanitized build checks it).
TEST_F(VertexCuttingTest, FaceRemovedUnderALyingRecordIsDroppedCleanly) {
  ZYLCXVertex* v = cube->vertices[1];
  const int32_t ownOccurrences = v->GetNbOccurences();
  ZYLCXFace* face = other->faces[0];
  const uint32_t uses = face->GetUseCount();
  VertexCuttingIV* onFace = Lie(v, Container(*other, 2), *other);
  VertexCuttingIV* onEdge = Lie(v, Container(*third, 1), *third);
  ASSERT_EQ(ZYLCXSupportRemoved(onFace), 0);
  EXPECT_EQ(face->GetKeepCount(), 1u);
  EXPECT_EQ(face->GetUseCount(), uses);  // held, not used: its removal is unchanged

  factory.GetContainer()->Remove(face, ZYLKRNContainer::ZYLRemoveDependancies);
  ASSERT_EQ(face->IsDeleted(), 1);
  EXPECT_EQ(onFace->RetrieveCXLyingOn(), face);
  EXPECT_EQ(ZYLCXSupportRemoved(onFace), 1);
  EXPECT_EQ(ZYLCXSupportRemoved(onEdge), 0);
  // Still lying, still numbered until gathered.
  EXPECT_EQ(v->GetIVNumber(onFace), 0);
  EXPECT_EQ(v->GetIV(1), onEdge);

  ZYLSubdArrayIntersectionVertexP gathered(4);
  v->GetIVs(gathered);
  const ZYLSubdArrayIntersectionVertexP& read = gathered;
  ASSERT_EQ(read.GetCount(), 1);
  EXPECT_EQ(read[0], onEdge);
  EXPECT_EQ(v->GetNbOccurences(), ownOccurrences + 1);
  EXPECT_EQ(v->GetIVNumber(onEdge), 0);
  EXPECT_EQ(v->GetIV(1), nullptr);
  ZYLCXBody::CheckActivation();
}

// The same face, removed while the record holds it, and the record then
// destroyed with its vertex's cuttings: the face goes with the last hold.
TEST_F(VertexCuttingTest, RecordDestroyedAfterItsFaceWasRemoved) {
  ZYLCXVertex* v = cube->vertices[2];
  ZYLCXFace* face = other->faces[0];
  VertexCuttingIV* onFace = Lie(v, Container(*other, 2), *other);
  factory.GetContainer()->Remove(face, ZYLKRNContainer::ZYLRemoveDependancies);
  ASSERT_EQ(ZYLCXSupportRemoved(onFace), 1);
  v->DestroyCutting(nullptr);
  EXPECT_EQ(v->GetIV(0), nullptr);
  ZYLCXBody::CheckActivation();
}

// A face of a body in another geometric container, freed with it while a
// record lies on it: the record is told, reads its support as removed, and
// is dropped when gathered.
TEST_F(VertexCuttingTest, FaceFreedWithItsContainerUnderALyingRecord) {
  ZYLCXVertex* v = cube->vertices[3];
  const int32_t ownOccurrences = v->GetNbOccurences();
  VertexCuttingIV* onFace = nullptr;
  {
    ZYLGeoFactoryKRN elsewhere;
    auto far = std::make_unique<Cube>(elsewhere);
    onFace = Lie(v, Container(*far, 2), *cube);  // its point in this container
    ASSERT_EQ(ZYLCXSupportRemoved(onFace), 0);
  }
  EXPECT_EQ(onFace->GetContainer(), nullptr);
  EXPECT_EQ(onFace->RetrieveCXLyingOn(), nullptr);
  EXPECT_EQ(ZYLCXSupportRemoved(onFace), 1);
  ZYLSubdArrayIntersectionVertexP gathered(2);
  v->GetIVs(gathered);
  EXPECT_EQ(gathered.GetCount(), 0);
  EXPECT_EQ(v->GetNbOccurences(), ownOccurrences);
  ZYLCXBody::CheckActivation();
}

}  // namespace
