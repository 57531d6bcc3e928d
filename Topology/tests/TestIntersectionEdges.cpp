// Intersection edges on the unit cube: hand-made twins inside the face
// surfaces of two faces, their placement, lying-on, confused edges,
// confusion-limit edges and edge curves, and the destruction family.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLCylinder.h"
#include "ZYLKRNDebug.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTrace.h"

namespace {

using IE = ZYLSubdIntersectionEdge;
using IV = ZYLSubdIntersectionVertex;

// A confused edge as the intersection edge sees it: modifiable, with a
// side of material; Destroy isolates it.
class IntersectionEdgeFakeConfused : public ZYLSubdEdge {
 public:
  ZYLSubdBoolean IsModifiable() override { return modifiable; }
  ZYLSubdBoolean RetrieveOriVsMaterial() override { return material; }
  void Destroy(ZYLSubdArrayOccurenceP*) override { Isolate(); }
  ZYLSubdBoolean modifiable = ZYLSubdTrue;
  ZYLSubdBoolean material = ZYLSubdFalse;
};

// A confusion-limit edge with a side of material.
class IntersectionEdgeSidedLimit : public ZYLSubdConfusionLimitEdge {
 public:
  ZYLSubdBoolean RetrieveOriVsMaterial() override { return ZYLSubdFalse; }
};

// The holds on a support: keeps, which leave its removal alone.
uint32_t IntersectionEdgeHolds(ZYLCXTopology* object) { return object->GetKeepCount(); }

class IntersectionEdgeTest : public CubeTest {
 protected:
  IntersectionEdgeTest() : run(&factory) {}
  void SetUp() override {
    CubeTest::SetUp();
    run.Get().SetActiveBody(cube->body);
  }
  ZYLSubdFace* Face(int f) { return cube->faces[f]->GetSubdFace(); }
  // An edge inside face f, with its two bounding vertices.
  IE* Inside(int f) {
    auto* edge = new IE(nullptr, nullptr, nullptr);
    Face(f)->LinkLowerDimContent(edge);
    return edge;
  }
  // A twin pair inside faces 0 and 2.
  void Twins(IE*& a, IE*& b) {
    a = Inside(0);
    b = Inside(2);
    a->SetInter(b);
    b->SetInter(a);
  }
  // A twin edge curve naming edge as its intersection edge.
  static ZYLSubdEdgeCurve* Scar(IE* edge, ZYLSubdBoolean modifiable) {
    auto* curve = new ZYLSubdEdgeCurve(ZYLSubdTrue);
    curve->SetIsModifiable(modifiable);
    curve->SetInter(edge);
    return curve;
  }
  // An intersection vertex at an end of edge (the left of start, the right
  // of end, as the edges ending and starting at it).
  static IV* EndVertex(IE* edge, bool atStart) {
    auto* vertex = new IV();
    ZYLSubdBoundingVertex* end = atStart ? edge->GetStartVertex() : edge->GetEndVertex();
    end->SetInter(vertex);
    if (atStart)
      vertex->SetRight(end);
    else
      vertex->SetLeft(end);
    return vertex;
  }
  static void Delete(IE* edge) {
    edge->Isolate();
    delete edge;
  }
  ZYLSubdParametersScope run;
};

TEST_F(IntersectionEdgeTest, FreshEdgeAndItsPlacementInvariant) {
  IE edge;
  EXPECT_EQ(edge.IsIE(), ZYLSubdTrue);
  EXPECT_EQ(edge.GetGeometricCrossing(), ZYLCrossingNone);
  EXPECT_EQ(edge.GetGeometricSign(), ZYLSignUnset);
  EXPECT_EQ(edge.GetTopoStatus(), ZYLSubdTopoUnknown);
  EXPECT_EQ(edge.GetInitialOrder(), ZYLSubdOrderUnset);
  EXPECT_EQ(edge.GetBeforeVsBefore(), ZYLSubdSignNone);
  EXPECT_EQ(edge.IsLyingOn(), ZYLSubdFalse);
  EXPECT_EQ(edge.GetMultiConfused(), ZYLSubdFalse);
  EXPECT_EQ(RaisedId([&] { IE copy(edge); }), ZYLSubdErrCopyOrEqualOpIllegal);

  // Container, confused edge and dimension against GetIsoDimContainer.
  struct Row {
    bool container;
    bool confused;
    int32_t dimension;
    int expected;  // 0: raises Abort
  };
  const Row rows[] = {{false, false, -1, 0}, {false, true, 0, 1}, {false, true, 1, 0}, {false, true, -1, 0},
                      {true, false, 1, -1},  {true, true, 1, -1}, {true, false, 0, 0}, {true, false, -1, 0}};
  IntersectionEdgeFakeConfused confused;
  for (const Row& row : rows) {
    IE e;
    if (row.container) e.SetContainer(Face(0));
    if (row.confused) e.SetConfusedEdge(&confused);
    e.SetContainerDimension(row.dimension);
    ZYLSubdBoolean got = ZYLSubdUndetermined;
    const uint32_t id = RaisedId([&] { got = e.GetIsoDimContainer(); });
    if (row.expected == 0) {
      EXPECT_EQ(id, ZYLSubdErrAbort) << row.container << row.confused << row.dimension;
    } else {
      EXPECT_EQ(got, row.expected) << row.container << row.confused << row.dimension;
    }
    e.SetContainer(nullptr);
    e.SetConfusedEdge(nullptr);
  }
}

TEST_F(IntersectionEdgeTest, ContainerFacesParentsAndAdjacentEdges) {
  IE* a = nullptr;
  IE* b = nullptr;
  Twins(a, b);
  EXPECT_EQ(a->RetrieveContainerFace(nullptr), Face(0));
  EXPECT_EQ(a->RetrieveInterContainerFace(), Face(2));
  EXPECT_EQ(a->RetrieveIntersector(), b);
  EXPECT_EQ(a->FullInSameFace(b), ZYLSubdFalse);
  EXPECT_EQ(a->FullInSameFace(nullptr), ZYLSubdFalse);
  ZYLSubdOccurence* mine = nullptr;
  ZYLSubdOccurence* its = nullptr;
  a->RetrieveParents(mine, its);
  EXPECT_EQ(mine, Face(0));
  EXPECT_EQ(its, Face(2));
  // With no skin on the face, the shared container is a broken link.
  EXPECT_EQ(RaisedId([&] { a->RetrieveShared(); }), ZYLSubdErrLinkBroken);

  // The edge continued beyond its ends: the orientation of the adjacent
  // vertex on its edge, negated at the start.
  IE next(nullptr, nullptr, nullptr);
  IE previous(nullptr, nullptr, nullptr);
  IE alone(nullptr, nullptr, nullptr);
  alone.GetEndVertex()->LinkAdjacentVertex(next.GetStartVertex());     // next starts there: 1
  alone.GetStartVertex()->LinkAdjacentVertex(previous.GetEndVertex());  // previous ends there: -1
  ZYLSubdBoolean orientation = ZYLSubdUnset;
  EXPECT_EQ(alone.RetrieveEndAdjacentEdge(orientation), &next);
  EXPECT_EQ(orientation, ZYLSubdTrue);
  EXPECT_EQ(alone.RetrieveStartAdjacentEdge(orientation), &previous);
  EXPECT_EQ(orientation, ZYLSubdTrue);
  EXPECT_EQ(next.RetrieveEndAdjacentEdge(orientation), nullptr);
  EXPECT_EQ(orientation, ZYLSubdUndetermined);
  alone.GetStartVertex()->LinkAdjacentVertex(nullptr);
  alone.GetEndVertex()->LinkAdjacentVertex(nullptr);

  // The flatten counter of the container face goes up and down.
  a->SetFlattenedContainerFace(ZYLSubdTrue);
  EXPECT_EQ(Face(0)->GetFlattened(), ZYLSubdTrue);
  a->SetFlattenedContainerFace(ZYLSubdFalse);
  EXPECT_EQ(Face(0)->GetNbFlatten(), 0);
  EXPECT_EQ(RaisedId([&] { a->SetFlattenedContainerFace(ZYLSubdFalse); }), ZYLSubdErrAbort);
  EXPECT_EQ(Face(0)->GetNbFlatten(), 0);
  Delete(a);
  Delete(b);
}

TEST_F(IntersectionEdgeTest, OrientationAgainstMaterial) {
  IE edge;
  EXPECT_EQ(edge.RetrieveOriVsMaterial(), ZYLSubdTrue);  // nothing to ask
  IntersectionEdgeSidedLimit first;
  IntersectionEdgeSidedLimit second;
  first.SetLimit(&edge);
  second.SetLimit(&edge);
  edge.SetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitMinusPlus, &first);
  EXPECT_EQ(edge.RetrieveOriVsMaterial(), ZYLSubdFalse);
  edge.SetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitMinusMinus, &second);
  EXPECT_EQ(RaisedId([&] { edge.RetrieveOriVsMaterial(); }), ZYLSubdErrAbort);
  // A confused edge answers first.
  IntersectionEdgeFakeConfused confused;
  confused.material = ZYLSubdFalse;
  edge.SetConfusedEdge(&confused);
  EXPECT_EQ(edge.RetrieveOriVsMaterial(), ZYLSubdFalse);
  edge.SetConfusedEdge(nullptr);
  // A deleted confusion-limit edge leaves its slot.
  {
    IntersectionEdgeSidedLimit gone;
    gone.SetLimit(&edge);
    edge.SetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus, &gone);
  }
  EXPECT_EQ(edge.GetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus), nullptr);
  edge.Isolate();
  EXPECT_EQ(first.GetLimit(), nullptr);
  EXPECT_EQ(edge.GetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitMinusMinus), nullptr);
}

TEST_F(IntersectionEdgeTest, LyingOnHoldsTheFaceAndRefusesFirst) {
  IE loose;
  EXPECT_EQ(RaisedId([&] { loose.SetLyingOn(ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(loose.IsLyingOn(), ZYLSubdFalse);  // refused before anything is stored

  ZYLCXFace* face = cube->faces[0];
  const uint32_t before = IntersectionEdgeHolds(face);
  IE* edge = Inside(0);
  EXPECT_EQ(edge->RetrieveCXLyingOn(), face);
  EXPECT_EQ(RaisedId([&] { edge->SetLyingOn(ZYLSubdUnset); }), ZYLSubdErrAbort);
  EXPECT_EQ(edge->IsLyingOn(), ZYLSubdFalse);
  EXPECT_EQ(IntersectionEdgeHolds(face), before);

  // A lying-on clone holds its own reference; a clone inside is content.
  Face(0)->UnlinkLowerDimContent(edge);
  edge->SetContainer(Face(0));
  edge->SetLyingOn(ZYLSubdTrue);
  EXPECT_EQ(IntersectionEdgeHolds(face), before + 1);
  auto* clone = static_cast<IE*>(edge->CloneSelf());
  EXPECT_EQ(clone->IsLyingOn(), ZYLSubdTrue);
  EXPECT_EQ(clone->GetContainer(), Face(0));
  EXPECT_EQ(IntersectionEdgeHolds(face), before + 2);
  Delete(clone);
  EXPECT_EQ(IntersectionEdgeHolds(face), before + 1);
  Delete(edge);  // stops lying on: the reference goes back
  EXPECT_EQ(IntersectionEdgeHolds(face), before);
  EXPECT_EQ(edge = Inside(0), edge);
  auto* inside = static_cast<IE*>(edge->CloneSelf());
  EXPECT_EQ(Face(0)->GetLowerDimContentsCount(), 2);
  EXPECT_EQ(inside->IsLyingOn(), ZYLSubdFalse);
  Delete(inside);
  // A value stored without side effect holds no reference: letting it go
  // gives none back.
  edge->_SetLyingOn(ZYLSubdTrue);
  edge->SetLyingOn(ZYLSubdFalse);
  EXPECT_EQ(IntersectionEdgeHolds(face), before);
  Delete(edge);
}

TEST_F(IntersectionEdgeTest, IsolateClearsBothSidesAndDeletesNothing) {
  IE* a = nullptr;
  IE* b = nullptr;
  Twins(a, b);
  ZYLSubdEdgeCurve* left = Scar(a, ZYLSubdTrue);
  ZYLSubdEdgeCurve* right = Scar(a, ZYLSubdTrue);
  a->SetLeft(left);
  a->SetRight(right);
  IntersectionEdgeFakeConfused confused;
  a->LinkConfusedEdge(&confused, ZYLSubdTrue);
  IV* start = EndVertex(a, true);
  a->Isolate();
  EXPECT_EQ(a->GetInter(), nullptr);
  EXPECT_EQ(b->GetInter(), nullptr);
  EXPECT_EQ(a->GetLeft(), nullptr);
  EXPECT_EQ(a->GetRight(), nullptr);
  EXPECT_EQ(left->GetInter(), nullptr);
  EXPECT_EQ(right->GetInter(), nullptr);
  EXPECT_EQ(a->GetContainer(), nullptr);
  EXPECT_EQ(Face(0)->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(confused.GetConfusedEdge(), nullptr);
  EXPECT_EQ(start->GetRight(), nullptr);
  EXPECT_EQ(a->GetStartVertex()->GetInter(), nullptr);
  delete a;
  delete left;
  delete right;
  delete start;
  Delete(b);
}

TEST_F(IntersectionEdgeTest, BrokenBackLinkRaisesWithNothingChanged) {
  struct Case {
    const char* name;
    uint32_t error;
  };
  const Case cases[] = {{"twin", ZYLSubdErrLinkBroken}, {"curve", ZYLSubdErrAbort}, {"confused", ZYLSubdErrLinkBroken}};
  for (const Case& c : cases) {
    IE* a = nullptr;
    IE* b = nullptr;
    Twins(a, b);
    IE stranger;
    ZYLSubdEdgeCurve* curve = Scar(a, ZYLSubdTrue);
    IntersectionEdgeFakeConfused confused;
    const std::string name = c.name;
    if (name == "twin") b->SetInter(&stranger);
    if (name == "curve") curve->SetInter(&stranger);
    if (name == "confused") a->SetConfusedEdge(&confused);  // the confused edge does not name a
    a->SetLeft(curve);
    EXPECT_EQ(RaisedId([&] { a->Isolate(); }), c.error) << c.name;
    EXPECT_EQ(RaisedId([&] { a->Destroy(nullptr); }), c.error) << c.name;
    EXPECT_EQ(a->GetInter(), b) << c.name;
    EXPECT_EQ(a->GetLeft(), curve) << c.name;
    EXPECT_EQ(a->GetContainer(), Face(0)) << c.name;
    EXPECT_EQ(Face(0)->GetLowerDimContentsCount(), 1) << c.name;
    a->SetLeft(nullptr);
    a->SetConfusedEdge(nullptr);
    b->SetInter(a);
    Delete(a);
    Delete(b);
    delete curve;
  }
}

TEST_F(IntersectionEdgeTest, DestroyChecksEverythingFirst) {
  IE* a = nullptr;
  IE* b = nullptr;
  Twins(a, b);
  // The twin's edge curve may not be modified: nothing goes.
  ZYLSubdEdgeCurve* frozen = Scar(b, ZYLSubdFalse);
  b->SetRight(frozen);
  EXPECT_EQ(RaisedId([&] { a->Destroy(nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(a->GetInter(), b);
  EXPECT_EQ(Face(2)->GetLowerDimContentsCount(), 1);
  // Modifiable, destroying it is not available yet: refused before the
  // twin, the curve or any container changes.
  frozen->SetIsModifiable(ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { a->Destroy(nullptr); }), ZYLSubdErrToDo);
  EXPECT_EQ(a->GetInter(), b);
  EXPECT_EQ(b->GetInter(), a);
  EXPECT_EQ(b->GetRight(), frozen);
  EXPECT_EQ(frozen->GetInter(), b);
  EXPECT_EQ(Face(0)->GetLowerDimContentsCount(), 1);
  EXPECT_EQ(Face(2)->GetLowerDimContentsCount(), 1);
  b->SetRight(nullptr);
  delete frozen;
  // A confused edge that may not be modified stops it too.
  auto* confused = new IntersectionEdgeFakeConfused();
  confused->modifiable = ZYLSubdFalse;
  a->LinkConfusedEdge(confused, ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { a->Destroy(nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(a->GetConfusedEdge(), confused);
  // Modifiable, it is destroyed and deleted with the twin (LeakSanitizer).
  confused->modifiable = ZYLSubdTrue;
  a->Destroy(nullptr);
  EXPECT_EQ(a->GetConfusedEdge(), nullptr);
  EXPECT_EQ(Face(0)->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(Face(2)->GetLowerDimContentsCount(), 0);
  delete a;
}

TEST_F(IntersectionEdgeTest, DestroyDeletesUnusedEndVerticesOnce) {
  // Both ends on one vertex: deleted once (ASan would see a double free).
  IE* loop = Inside(0);
  IV* shared = EndVertex(loop, true);
  loop->GetEndVertex()->SetInter(shared);
  shared->SetLeft(loop->GetEndVertex());
  loop->Destroy(nullptr);
  delete loop;
  // A vertex still used by another edge survives.
  IE* first = Inside(0);
  IE* second = Inside(0);
  IV* corner = EndVertex(first, false);
  second->GetStartVertex()->SetInter(corner);
  corner->SetRight(second->GetStartVertex());
  first->Destroy(nullptr);
  delete first;
  EXPECT_EQ(corner->GetLeft(), nullptr);
  EXPECT_EQ(corner->GetRight(), second->GetStartVertex());
  second->Destroy(nullptr);  // now unused: deleted
  delete second;
  // With a twin, an end whose bounding vertex has no twin data cannot say
  // whether its vertex survives as a point solution: refused before any
  // change.
  IE* a = nullptr;
  IE* b = nullptr;
  Twins(a, b);
  IV* end = EndVertex(a, false);
  EXPECT_EQ(RaisedId([&] { a->Destroy(nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(a->GetInter(), b);
  EXPECT_EQ(end->GetLeft(), a->GetEndVertex());
  Delete(a);
  Delete(b);
  delete end;
}

// Twins with twin data at their ends. An end vertex that another edge
// runs on from is no point solution: it stays with that edge, and the
// twin's unused end vertex goes. A homologous end that already has a twin
// vertex cannot take a point solution: refused before any change.
TEST_F(IntersectionEdgeTest, DestroyAsksTheEndsForPointSolutions) {
  for (const bool homologueTwin : {false, true}) {
    SCOPED_TRACE(homologueTwin ? "the homologous end has a twin" : "another edge runs on");
    IE* a = nullptr;
    IE* b = nullptr;
    Twins(a, b);
    for (IE* edge : {a, b}) {
      edge->SetOriVsClass(ZYLSubdTrue);
      edge->GetStartVertex()->BecomeTwin();
      edge->GetEndVertex()->BecomeTwin();
    }
    IV* mine = EndVertex(a, false);
    IV* its = EndVertex(b, false);
    IE* next = Inside(0);
    next->GetStartVertex()->SetInter(mine);
    mine->SetRight(next->GetStartVertex());
    ZYLSubdBoundingVertex stranger;
    stranger.BecomeTwin();
    if (homologueTwin) b->GetEndVertex()->SetTwin(&stranger);
    ZYLSubdArrayOccurenceP pieces(2);
    if (homologueTwin) {
      EXPECT_EQ(RaisedId([&] { a->Destroy(&pieces); }), ZYLSubdErrAbort);
      EXPECT_EQ(a->GetInter(), b);
      EXPECT_EQ(a->GetEndVertex()->GetInter(), mine);
      EXPECT_EQ(b->GetEndVertex()->GetInter(), its);
      EXPECT_EQ(Face(2)->GetLowerDimContentsCount(), 1);
      b->GetEndVertex()->SetTwin(nullptr);
      stranger.SetTwin(nullptr);
      for (IE* edge : {a, b}) edge->GetEndVertex()->SetInter(nullptr);
      mine->SetLeft(nullptr);
      its->SetLeft(nullptr);
      Delete(a);
      Delete(b);
      delete its;
    } else {
      ASSERT_EQ(RaisedId([&] { a->Destroy(&pieces); }), 0u);
      delete a;
      EXPECT_EQ(pieces.GetCount(), 0);
      EXPECT_EQ(Face(0)->GetLowerDimContentsCount(), 1);
      EXPECT_EQ(Face(2)->GetLowerDimContentsCount(), 0);
      EXPECT_EQ(mine->GetLeft(), nullptr);
      EXPECT_EQ(mine->GetRight(), next->GetStartVertex());
    }
    stranger.CleanTwin(ZYLSubdFalse);
    next->Destroy(nullptr);  // the last user of mine: deleted with it
    delete next;
  }
}

TEST_F(IntersectionEdgeTest, LightAndReportedDestructions) {
  ZYLSubdArrayOccurenceP occurrences(4);
  ZYLSubdArrayIntersectionVertexP vertices(4);
  IE* a = nullptr;
  IE* b = nullptr;
  Twins(a, b);
  occurrences.Add(a);
  occurrences.Add(b);
  IV* start = EndVertex(a, true);
  vertices.Add(start);
  // An end vertex to delete needs the list: refused first.
  EXPECT_EQ(RaisedId([&] { a->LightDestroy(&occurrences, nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(a->GetInter(), b);
  EXPECT_EQ(a->LightDestroy(&occurrences, &vertices), ZYLSubdStatusReplaced);
  EXPECT_EQ(occurrences.GetCount(), 0);  // both edges left the list
  EXPECT_EQ(vertices.GetCount(), 0);
  EXPECT_EQ(Face(2)->GetLowerDimContentsCount(), 0);
  delete a;
  // Edge curves forbid both light destructions.
  IE* c = Inside(0);
  ZYLSubdEdgeCurve* curve = Scar(c, ZYLSubdTrue);
  c->SetLeft(curve);
  EXPECT_EQ(RaisedId([&] { c->LightDestroy(nullptr, nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { c->KeepReportedAndDestroy(nullptr); }), ZYLSubdErrAbort);
  c->SetLeft(nullptr);
  delete curve;
  // Without report questions, KeepReportedAndDestroy destroys the own
  // confused edge and the twin.
  IE* d = Inside(2);
  c->SetInter(d);
  d->SetInter(c);
  c->LinkConfusedEdge(new IntersectionEdgeFakeConfused(), ZYLSubdTrue);
  c->KeepReportedAndDestroy(nullptr);
  EXPECT_EQ(c->GetConfusedEdge(), nullptr);
  EXPECT_EQ(Face(2)->GetLowerDimContentsCount(), 0);
  delete c;
}

// A twin whose confused edge is alone keeps everything in place under a
// light destruction; once that edge is reported in a ring, it survives
// the destruction of the twin that kept it.
TEST_F(IntersectionEdgeTest, ReportedConfusedEdgeOfTheTwinSurvives) {
  IE* a = nullptr;
  IE* b = nullptr;
  Twins(a, b);
  auto* kept = new ZYLSubdConfusedEdge();
  ZYLSubdConfusedEdge ring;
  b->SetConfusedEdge(kept);
  kept->SetConfusedEdge(b);
  ZYLSubdArrayOccurenceP occurrences(2);
  ZYLSubdArrayIntersectionVertexP vertices(2);
  EXPECT_EQ(a->LightDestroy(&occurrences, &vertices), ZYLSubdStatusKept);
  EXPECT_EQ(a->GetInter(), b);
  EXPECT_EQ(b->GetConfusedEdge(), kept);
  kept->AddReport(&ring);
  a->KeepReportedAndDestroy(nullptr);
  EXPECT_EQ(kept->GetConfusedEdge(), nullptr);
  EXPECT_EQ(kept->GetReport(), &ring);
  delete a;
  kept->RemoveReport();
  delete kept;
}

TEST_F(IntersectionEdgeTest, ConfusionLimitEdgesAreDestroyedOrKept) {
  IE* a = Inside(0);
  EXPECT_EQ(RaisedId([&] { a->GetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitUnset); }), ZYLSubdErrAbort);
  // A limit edge pointing to another limit is a broken link: nothing moves.
  ZYLSubdConfusionLimitEdge foreign;
  IE other;
  foreign.SetLimit(&other);
  a->SetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusMinus, &foreign);
  EXPECT_EQ(RaisedId([&] { a->Isolate(); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(a->GetContainer(), Face(0));
  EXPECT_EQ(foreign.GetLimit(), &other);
  a->SetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusMinus, nullptr);
  foreign.SetLimit(nullptr);
  // DestroyCLE deletes all but the one kept; DestroyIsolatedCLEAndIE the
  // ones in no edge domain (LeakSanitizer checks the deletions).
  auto* kept = new ZYLSubdConfusionLimitEdge();
  for (auto type : {ZYLSubdConfusionLimitPlusPlus, ZYLSubdConfusionLimitMinusMinus}) {
    ZYLSubdConfusionLimitEdge* edge = type == ZYLSubdConfusionLimitPlusPlus ? kept : new ZYLSubdConfusionLimitEdge();
    edge->SetLimit(a);
    a->SetConfusionLimitEdgeFromType(type, edge);
  }
  a->DestroyCLE(kept);
  EXPECT_EQ(kept->GetLimit(), nullptr);
  EXPECT_EQ(a->GetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus), nullptr);
  delete kept;
  auto* loose = new ZYLSubdConfusionLimitEdge();
  loose->SetLimit(a);
  a->SetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitMinusPlus, loose);
  a->DestroyIsolatedCLEAndIE();
  EXPECT_EQ(a->GetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitMinusPlus), nullptr);
  // A multi-confused twin with neither confused edge nor container goes.
  auto* twin = new IE();
  twin->SetMultiConfused(ZYLSubdTrue);
  a->SetInter(twin);
  twin->SetInter(a);
  a->DestroyIsolatedCLEAndIE();
  EXPECT_EQ(a->GetInter(), nullptr);
  EXPECT_EQ(a->GetContainer(), Face(0));
  Delete(a);
}

// A limit edge left out of every ring (no edge domain, no flattened
// partner, no bar on it) has nothing but its limit: a light or a full
// destruction of the limit frees it. One with a flattened partner stays,
// its limit cleared.
TEST_F(IntersectionEdgeTest, DestructionsFreeTheLimitEdgesLeftOutOfEveryRing) {
  const auto alive = [] {
    return ZYLSubdConfusionLimitEdge::cganew.nballoc - ZYLSubdConfusionLimitEdge::cganew.nbfree;
  };
  const int64_t before = alive();
  for (const bool light : {true, false}) {
    SCOPED_TRACE(light ? "light" : "full");
    IE* a = Inside(0);
    auto* loose = new ZYLSubdConfusionLimitEdge();
    loose->SetLimit(a);
    a->SetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus, loose);
    ZYLSubdConfusionLimitEdge partner;
    auto* kept = new ZYLSubdConfusionLimitEdge();
    kept->SetLimit(a);
    a->SetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitMinusMinus, kept);
    kept->SetFlattened(&partner);
    partner.SetFlattened(kept);
    if (light)
      EXPECT_EQ(a->LightDestroy(nullptr, nullptr), ZYLSubdStatusReplaced);
    else
      a->Destroy(nullptr);
    EXPECT_EQ(alive(), before + 1);
    EXPECT_EQ(kept->GetLimit(), nullptr);
    EXPECT_EQ(a->GetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus), nullptr);
    kept->SetFlattened(nullptr);
    partner.SetFlattened(nullptr);
    delete kept;
    delete a;
  }
  EXPECT_EQ(alive(), before);
}

TEST_F(IntersectionEdgeTest, DestructorNeverRaisesAndLeavesNoDanglingEntry) {
  ZYLSubdArrayOccurenceP results(2);
  run.Get().SetInterTopoResult(&results);
  ZYLTrace* check = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchCheck);
  const int previous = *check->GetOnOffPointer();
  *check->GetOnOffPointer() = 1;
  auto* edge = new IE();
  results.Add(edge);
  std::string said;
  {
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    delete edge;
    said = out.text.str();
  }
  *check->GetOnOffPointer() = previous;
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_NE(said.find(" still in InterTopoResult"), std::string::npos);
  run.Get().SetInterTopoResult(nullptr);
  // Whatever names a deleted edge forgets it.
  IE* a = nullptr;
  IE* b = nullptr;
  Twins(a, b);
  ZYLSubdEdgeCurve* curve = Scar(a, ZYLSubdTrue);
  a->SetLeft(curve);
  delete a;
  EXPECT_EQ(b->GetInter(), nullptr);
  EXPECT_EQ(curve->GetInter(), nullptr);
  EXPECT_EQ(Face(0)->GetLowerDimContentsCount(), 0);
  delete curve;
  Delete(b);
}

TEST_F(IntersectionEdgeTest, ConfusedEdgesLinkBothWaysInOneClass) {
  IntersectionEdgeFakeConfused first;
  IntersectionEdgeFakeConfused second;
  IE edge;
  // Unset against True: the orientations cannot be reconciled.
  second.SetOriVsClass(ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { edge.LinkConfusedEdge(&second, ZYLSubdTrue); }), ZYLSubdErrInvalidBoolean);
  EXPECT_EQ(edge.GetConfusedEdge(), nullptr);
  EXPECT_EQ(edge.GetOriVsClass(), ZYLSubdUnset);
  second.SetOriVsClass(ZYLSubdUnset);
  // Both unset: this edge becomes True, the other the relative orientation.
  edge.LinkConfusedEdge(&first, ZYLSubdFalse);
  EXPECT_EQ(edge.GetOriVsClass(), ZYLSubdTrue);
  EXPECT_EQ(first.GetOriVsClass(), ZYLSubdFalse);
  EXPECT_EQ(edge.RetrieveConfusionRelativeOri(), ZYLSubdFalse);
  // A new partner leaves the former one without link.
  edge.LinkConfusedEdge(&second, ZYLSubdTrue);
  EXPECT_EQ(first.GetConfusedEdge(), nullptr);
  EXPECT_EQ(second.GetConfusedEdge(), &edge);
  // The class of one goes to the other.
  ZYLCXEdge* cx = cube->edges[0];
  IE classed;
  classed.SetClass(cx);
  classed.SetOriVsClass(ZYLSubdTrue);
  IntersectionEdgeFakeConfused partner;
  classed.LinkConfusedEdge(&partner, ZYLSubdFalse);
  EXPECT_EQ(partner.GetClass(), cx);
  EXPECT_EQ(partner.GetOriVsClass(), ZYLSubdFalse);
  classed.UnlinkConfusedEdge();
  EXPECT_EQ(partner.GetConfusedEdge(), nullptr);
  EXPECT_EQ(RaisedId([&] { classed.RetrieveConfusionRelativeOri(); }), ZYLSubdErrLinkBroken);
  partner.SetClass(nullptr);
  classed.SetClass(nullptr);
  edge.UnlinkConfusedEdge();
}

}  // namespace

namespace {

TEST_F(IntersectionEdgeTest, TwinEdgeDataAlongAnIntersectionEdge) {
  IE* a = Inside(0);
  ZYLSubdEdgeCurve* curve = Scar(a, ZYLSubdTrue);
  ZYLSubdTwinEdgeData* data = curve->GetTwinData();
  // Inside a face: the face asks for the position of the curve.
  EXPECT_EQ(data->IsAskedForPositionByFaceSurface(cube->faces[0]->GetSubdFace()), ZYLSubdPosIn);
  EXPECT_EQ(RaisedId([&] { data->IsAskedForPositionByFaceSurface(cube->faces[2]->GetSubdFace()); }),
            ZYLSubdErrLinkBroken);
  // The container face is on the cube's shell alone: its federator is the
  // 3D disconnector, and the stored position is answered.
  data->SetPositionVs3DDisconnector(ZYLSubdPosIn);
  ASSERT_NE(cube->shell->GetFederator(), nullptr);
  EXPECT_EQ(data->Retrieve3DDisconnector(), cube->shell->GetFederator());
  EXPECT_EQ(data->RetrievePositionVs3DDisconnector(), ZYLSubdPosIn);
  // With inter, the curve's own left or right is refused.
  ZYLSubdEdgeCurve* neighbour = Scar(nullptr, ZYLSubdTrue);
  data->SetLeft(neighbour);
  ZYLSubdBoundingEdge* left = nullptr;
  ZYLSubdBoundingEdge* right = nullptr;
  EXPECT_EQ(RaisedId([&] { data->RetrieveLeftRight(nullptr, left, right, 0); }), ZYLSubdErrAbort);
  data->SetLeft(nullptr);
  // Isolation: inter must name the curve (checked first), then lets it go.
  EXPECT_EQ(RaisedId([&] { data->Isolate(); }), ZYLSubdErrAbort);
  EXPECT_EQ(data->GetInter(), a);
  a->SetRight(curve);
  data->Isolate();
  EXPECT_EQ(a->GetRight(), nullptr);
  EXPECT_EQ(data->GetInter(), nullptr);
  EXPECT_EQ(RaisedId([&] { data->IsAskedForPositionByFaceSurface(cube->faces[0]->GetSubdFace()); }),
            ZYLSubdErrLinkBroken);
  delete curve;
  delete neighbour;
  Delete(a);
}

// A face surface asks an edge curve for its position: a twin edge curve
// answers through its twin data, a plain one is outside the face unless it
// is confused with another edge, which it cannot place.
TEST_F(IntersectionEdgeTest, FaceSurfaceAsksAnEdgeCurveForItsPosition) {
  auto* const face = cube->faces[0]->GetSubdFace();
  IE* a = Inside(0);
  ZYLSubdEdgeCurve* twin = Scar(a, ZYLSubdTrue);
  ZYLSubdPosition position = ZYLSubdPosUnset;
  face->AskForPosition(twin, position);
  EXPECT_EQ(position, ZYLSubdPosIn);
  ZYLSubdEdgeCurve plain;
  EXPECT_EQ(plain.IsAskedForPositionByFaceSurface(face), ZYLSubdPosOut);
  IntersectionEdgeFakeConfused confused;
  plain.SetConfusedEdge(&confused);
  EXPECT_EQ(RaisedId([&] { plain.IsAskedForPositionByFaceSurface(face); }), ZYLSubdErrLinkBroken);
  plain.SetConfusedEdge(nullptr);
  a->SetRight(twin);
  twin->GetTwinData()->Isolate();
  delete twin;
  Delete(a);
}

}  // namespace

namespace {

std::string IntersectionEdgeSignsOf(const IE& e) {
  std::string text;
  for (ZYLSubdSign s : {e.GetBeforeVsBefore(), e.GetBeforeVsAfter(), e.GetAfterVsBefore(), e.GetAfterVsAfter()})
    text += ZYLSubdSignName(s);
  return text;
}

// Signs written as text: "+", "-", ">" (>>), "<" (<>), "?", "0".
void IntersectionEdgeSetSigns(IE& e, const char* text) {
  ZYLSubdSign s[4];
  for (int i = 0; i < 4; ++i) {
    const char c = text[i];
    s[i] = c == '+'   ? ZYLSubdSignPlus
           : c == '-' ? ZYLSubdSignMinus
           : c == '>' ? ZYLSubdSignCross
           : c == '<' ? ZYLSubdSignTouch
           : c == '?' ? ZYLSubdSignUnknown
                      : ZYLSubdSignNone;
  }
  e.SetSigns(s[0], s[1], s[2], s[3]);
}

TEST_F(IntersectionEdgeTest, SignsOfInteriorPairsRedressedByTheirFaces) {
  struct Row {
    ZYLSubdBoolean a, b;
    const char* mine;
    const char* its;
  };
  // Geometric signs 1 and -1, crossing 1, both edges inside their faces.
  const Row rows[] = {{ZYLSubdTrue, ZYLSubdTrue, "++++", "----"},
                      {ZYLSubdFalse, ZYLSubdTrue, "----", "++++"},
                      {ZYLSubdFalse, ZYLSubdFalse, "++++", "----"}};
  for (const Row& row : rows) {
    IE* a = nullptr;
    IE* b = nullptr;
    Twins(a, b);
    a->SetGeometricFeatures(ZYLSignPlus, ZYLSubdTopoNotRedressed, ZYLCrossingTransversal);
    b->SetGeometricFeatures(ZYLSignMinus, ZYLSubdTopoNotRedressed, ZYLCrossingTransversal);
    a->RedressSignAndConfusion(row.a, row.b);
    EXPECT_EQ(IntersectionEdgeSignsOf(*a), row.mine) << row.a << " " << row.b;
    EXPECT_EQ(IntersectionEdgeSignsOf(*b), row.its) << row.a << " " << row.b;
    EXPECT_EQ(a->GetInitialOrder(), ZYLSubdOrderBoth);
    EXPECT_EQ(b->GetTopoStatus(), ZYLSubdTopoRedressed);
    // Orientations whose product is unknown are refused.
    EXPECT_EQ(RaisedId([&] { a->RedressSignsVsTopo(ZYLSubdUnset, ZYLSubdTrue); }), ZYLSubdErrAbort);
    Delete(a);
    Delete(b);
  }
  // Different statuses stop RedressGeomVsTopo. A pair limiting no confusion
  // whose ends are no intersection vertices needs no new positioning and
  // goes on to its container faces: these twins lie in none.
  IE* a = nullptr;
  IE* b = nullptr;
  Twins(a, b);
  a->SetTopoStatus(ZYLSubdTopoNotRedressed);
  EXPECT_EQ(RaisedId([&] { a->RedressGeomVsTopo(nullptr, nullptr); }), ZYLSubdErrAbort);
  b->SetTopoStatus(ZYLSubdTopoNotRedressed);
  EXPECT_EQ(a->NeedToBePositionned(), ZYLSubdFalse);
  EXPECT_EQ(RaisedId([&] { a->RedressGeomVsTopo(nullptr, nullptr); }), ZYLSubdErrAbort);
  a->SetTopoStatus(ZYLSubdTopoRedressed);
  b->SetTopoStatus(ZYLSubdTopoRedressed);
  EXPECT_EQ(a->RedressGeomVsTopo(nullptr, nullptr), ZYLSubdStatusKept);
  Delete(a);
  Delete(b);
}

TEST_F(IntersectionEdgeTest, SignConversionsAndRefusals) {
  IE e;
  // Geometric signs to sign indices; an unknown one raises 0x20008.
  const std::pair<int, ZYLSubdSign> signs[] = {{0, ZYLSubdSignNone},  {1, ZYLSubdSignPlus},   {-1, ZYLSubdSignMinus},
                                               {3, ZYLSubdSignCross}, {4, ZYLSubdSignTouch}, {5, ZYLSubdSignUnknown}};
  for (const auto& [geometric, index] : signs) {
    e.SetGeometricSign(static_cast<ZYLIntersectionSign>(geometric));
    EXPECT_EQ(e.ConvertSign(), index) << geometric;
  }
  e.SetGeometricSign(static_cast<ZYLIntersectionSign>(7));
  EXPECT_EQ(RaisedId([&] { e.ConvertSign(); }), ZYLSubdErrInvalidSign);
  // Crossings to (crossing flag, side).
  const int crossings[][3] = {{1, 1, 2}, {2, -1, 1}, {3, -1, -1}, {4, -1, 0}, {5, 0, 2}, {6, 2, 2}, {9, 7, 2}};
  for (const auto& c : crossings) {
    e.SetGeometricCrossing(static_cast<ZYLIntersectionCrossing>(c[0]));
    ZYLSubdBoolean crossing = static_cast<ZYLSubdBoolean>(7);
    ZYLSubdBoolean side = ZYLSubdTrue;
    e.ConvertCrossing(crossing, side);
    EXPECT_EQ(crossing, c[1]) << c[0];
    EXPECT_EQ(side, c[2]) << c[0];
  }
  // A stored sign outside 0..5 is refused with nothing changed.
  IntersectionEdgeSetSigns(e, "+-?0");
  EXPECT_EQ(RaisedId([&] { e.SetSigns(static_cast<ZYLSubdSign>(9), ZYLSubdSignPlus, ZYLSubdSignPlus, ZYLSubdSignPlus); }),
            ZYLSubdErrInvalidSign);
  EXPECT_EQ(RaisedId([&] { e.SetSigns(static_cast<ZYLSubdSign>(-1), ZYLSubdTrue, ZYLSubdTrue, ZYLSubdTrue, ZYLSubdTrue); }),
            ZYLSubdErrInvalidSign);
  EXPECT_EQ(IntersectionEdgeSignsOf(e), "+-?0");
  // A "0" is never read as a position.
  EXPECT_EQ(RaisedId([&] { e.RetrieveAfterPosition(); }), ZYLSubdErrAbort);
  IntersectionEdgeSetSigns(e, "++--");
  EXPECT_EQ(e.RetrieveBeforePosition(), ZYLSubdGetPositionTable()->EvaluateBeforePosition(ZYLSubdSignPlus, ZYLSubdSignPlus));
  EXPECT_EQ(e.RetrieveAfterPosition(),
            ZYLSubdGetPositionTable()->EvaluateAfterPosition(ZYLSubdSignMinus, ZYLSubdSignMinus));
  e.InitSigns();
  EXPECT_EQ(IntersectionEdgeSignsOf(e), "++--");
}

TEST_F(IntersectionEdgeTest, ReadaptInvertAndAbsorbSigns) {
  const char* const readapt[][2] = {{"+?0+", "++++"}, {"+-??", "+-??"}, {"?0?0", "????"}, {"<?<0", "<><><><>"}};
  for (const auto& row : readapt) {
    IE e;
    IntersectionEdgeSetSigns(e, row[0]);
    e.ReadaptSigns();
    EXPECT_EQ(IntersectionEdgeSignsOf(e), row[1]) << row[0];
  }
  // A crossing signature is not turned by InvertCrossing; a coincident one
  // is recomputed; an unknown signature raises.
  IE e;
  IntersectionEdgeSetSigns(e, "+-+-");
  e.SetGeometricFeatures(ZYLSignPlus, ZYLSubdTopoNotRedressed, ZYLCrossingTransversal);
  e.InvertCrossing();
  EXPECT_EQ(IntersectionEdgeSignsOf(e), "+-+-");
  e.InvertSigns(ZYLSubdTrue);
  EXPECT_EQ(IntersectionEdgeSignsOf(e), "-+-+");
  e.InvertValuatedSigns();
  EXPECT_EQ(IntersectionEdgeSignsOf(e), "+-+-");
  e.SetGeometricSign(static_cast<ZYLIntersectionSign>(2));
  EXPECT_EQ(RaisedId([&] { e.InvertCrossing(); }), ZYLSubdErrAbort);
  e.SetGeometricSign(ZYLSignConfusedSame);
  EXPECT_EQ(RaisedId([&] { e.InvertSigns(ZYLSubdUnset); }), ZYLSubdErrInvalidBoolean);

  // Absorbing with orientation -1: the other edge's signs are inverted,
  // its before and after exchanged, its twin's "versus" sides exchanged.
  IE* a = nullptr;
  IE* b = nullptr;
  Twins(a, b);
  IE* c = nullptr;
  IE* d = nullptr;
  Twins(c, d);
  IntersectionEdgeSetSigns(*a, "????");
  IntersectionEdgeSetSigns(*b, "????");
  IntersectionEdgeSetSigns(*c, "+?-?");
  IntersectionEdgeSetSigns(*d, "+-??");
  a->AbsorbSigns(c, ZYLSubdFalse);
  EXPECT_EQ(IntersectionEdgeSignsOf(*a), "+?-?");
  EXPECT_EQ(IntersectionEdgeSignsOf(*b), "+-??");
  // Two different valued signs give "?"; a "0" refuses with nothing changed.
  IntersectionEdgeSetSigns(*c, "-?+?");
  a->AbsorbSigns(c, ZYLSubdTrue);
  EXPECT_EQ(IntersectionEdgeSignsOf(*a), "????");
  IntersectionEdgeSetSigns(*d, "0---");
  EXPECT_EQ(RaisedId([&] { a->AbsorbSigns(c, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(IntersectionEdgeSignsOf(*b), "+-??");
  // The initial order changes alone on an edge without twin.
  IE alone;
  IntersectionEdgeSetSigns(alone, "+-?+");
  alone._AdaptOrder(ZYLSubdOrderAfter);
  EXPECT_EQ(alone.GetInitialOrder(), ZYLSubdOrderAfter);
  EXPECT_EQ(IntersectionEdgeSignsOf(alone), "+-?+");
  a->_AdaptOrder(ZYLSubdOrderBefore);
  IntersectionEdgeSetSigns(*a, "+-<>");
  IntersectionEdgeSetSigns(*b, "+-<>");
  a->_AdaptOrder(ZYLSubdOrderAfter);
  EXPECT_EQ(IntersectionEdgeSignsOf(*a), "<>>>+-");  // "<>", ">>", "+", "-"
  EXPECT_EQ(IntersectionEdgeSignsOf(*b), "-+>><>");
  for (IE* edge : {a, b, c, d}) Delete(edge);
}

TEST_F(IntersectionEdgeTest, StabilizationAndDeadEnds) {
  IE* a = nullptr;
  IE* b = nullptr;
  Twins(a, b);
  a->SetClass(cube->edges[0]);
  IntersectionEdgeSetSigns(*a, "????");
  IntersectionEdgeSetSigns(*b, "????");
  EXPECT_EQ(a->StabilizeBySigns(ZYLSubdTrue), 0);  // unknown after position
  EXPECT_EQ(a->PotentialDeadEnd(), ZYLSubdTrue);
  ZYLSubdBoolean criteria = ZYLSubdUnset;
  a->DeadEndCriteria(criteria);
  EXPECT_EQ(criteria, ZYLSubdTrue);
  // Neither a confused edge nor one confusion limit: nothing to stabilize.
  EXPECT_EQ(a->StabilizeByConfusion(ZYLSubdTrue), 0);
  a->SetClass(nullptr);
  Delete(a);
  Delete(b);
}

TEST_F(IntersectionEdgeTest, EdgeCurveTakesTheIntersectionLinks) {
  IE* a = nullptr;
  IE* b = nullptr;
  Twins(a, b);
  ZYLCXEdge* cx = cube->edges[3];
  IntersectionEdgeSetSigns(*a, "++--");
  auto* curve = new ZYLSubdEdgeCurve(ZYLSubdTrue);
  // Without a class on the intersection edge nothing is linked.
  EXPECT_EQ(RaisedId([&] { curve->CopyIntersectionLinks(a, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(curve->GetInter(), nullptr);
  a->SetClass(cx);
  // The twin's left held by another curve: refused before any change.
  auto* other = new ZYLSubdEdgeCurve(ZYLSubdTrue);
  b->SetLeft(other);
  EXPECT_EQ(RaisedId([&] { curve->CopyIntersectionLinks(a, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(curve->GetClass(), nullptr);
  EXPECT_EQ(cx->GetIsScar(), ZYLSubdFalse);
  b->SetLeft(nullptr);
  EXPECT_EQ(RaisedId([&] { curve->CopyIntersectionLinks(a, ZYLSubdUnset); }), ZYLSubdErrInvalidBoolean);
  curve->CopyIntersectionLinks(a, ZYLSubdTrue);
  EXPECT_EQ(curve->GetInter(), b);
  EXPECT_EQ(b->GetLeft(), curve);
  EXPECT_EQ(curve->GetClass(), cx);
  EXPECT_EQ(cx->GetIsScar(), ZYLSubdTrue);
  EXPECT_EQ(curve->GetTwinData()->GetPositionVs3DDisconnector(), a->RetrieveAfterPosition());
  // Taken again on the other side, the former link is let go.
  curve->CopyIntersectionLinks(a, ZYLSubdFalse);
  EXPECT_EQ(b->GetLeft(), nullptr);
  EXPECT_EQ(b->GetRight(), curve);
  EXPECT_EQ(curve->GetTwinData()->GetPositionVs3DDisconnector(), a->RetrieveBeforePosition());
  // The features copy the support first: an edge whose ends have no points
  // is refused before anything moves.
  EXPECT_EQ(RaisedId([&] { curve->CopyIntersectionFeatures(a, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(b->GetRight(), curve);
  EXPECT_EQ(curve->GetStartVertex(), nullptr);
  b->SetRight(nullptr);
  curve->GetTwinData()->SetInter(nullptr);
  curve->SetClass(nullptr);
  cx->SetIsScar(ZYLSubdFalse);
  delete curve;
  delete other;
  a->SetClass(nullptr);
  Delete(a);
  Delete(b);
}

}  // namespace

namespace {

// A confusion-limit edge running along its limit (orientation 1).
ZYLSubdConfusionLimitEdge* IntersectionEdgeLimit() {
  auto* edge = new ZYLSubdConfusionLimitEdge();
  edge->SetOriVsClass(ZYLSubdTrue);
  return edge;
}

TEST_F(IntersectionEdgeTest, ConfusionLimitSlotsByType) {
  IE e;
  e.SetOriVsClass(ZYLSubdTrue);
  ZYLSubdConfusionLimitEdge* limits[4] = {};
  for (auto*& limit : limits) limit = IntersectionEdgeLimit();
  // Free types from right-right down; one present whatever its type.
  EXPECT_EQ(e.FindFreeType(), ZYLSubdConfusionLimitMinusMinus);
  e.LinkRightConfusionLimit(limits[3], ZYLSubdFalse);
  EXPECT_EQ(e.GetRightRightConfusionLimit(), limits[3]);
  EXPECT_EQ(limits[3]->GetLimit(), &e);
  EXPECT_EQ(e.FindFreeType(), ZYLSubdConfusionLimitMinusPlus);
  EXPECT_EQ(e.LimitsOneConfusion(), ZYLSubdTrue);
  e.LinkLeftConfusionLimit(limits[0], ZYLSubdTrue);
  EXPECT_EQ(e.LimitsOneConfusion(), ZYLSubdFalse);
  EXPECT_EQ(e.LimitsConfusion(), ZYLSubdTrue);
  e.LinkLeftConfusionLimit(limits[1], ZYLSubdFalse);
  e.LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitMinusPlus, limits[2]);
  EXPECT_EQ(e.FindFreeType(), ZYLSubdConfusionLimitUnset);
  for (int t = 0; t < 4; ++t) EXPECT_EQ(e.RetrieveLimitType(limits[t]), t);
  ZYLSubdConfusionLimitEdge stranger;
  EXPECT_EQ(RaisedId([&] { e.RetrieveLimitType(&stranger); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(RaisedId([&] { e.LinkConfusionLimitEdgeFromType(e.FindFreeType(), &stranger); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { e.LinkLeftConfusionLimit(&stranger, ZYLSubdUnset); }), ZYLSubdErrAbort);
  // An orientation against the class still unknown is refused.
  stranger.SetOriVsClass(ZYLSubdUnset);
  EXPECT_EQ(RaisedId([&] { e._LinkCLEClassAndOri(&stranger); }), ZYLSubdErrInvalidBoolean);
  // Redressed by (-1, 1): the sides exchange, 0 <-> 2 and 1 <-> 3.
  e.RedressConfusionLimitsVsTopo(ZYLSubdFalse, ZYLSubdTrue);
  EXPECT_EQ(e.GetRightLeftConfusionLimit(), limits[0]);
  EXPECT_EQ(e.GetRightRightConfusionLimit(), limits[1]);
  EXPECT_EQ(e.GetLeftLeftConfusionLimit(), limits[2]);
  EXPECT_EQ(e.GetLeftRightConfusionLimit(), limits[3]);
  EXPECT_EQ(RaisedId([&] { e.RedressConfusionLimitsVsTopo(ZYLSubdUnset, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(e.GetLeftLeftConfusionLimit(), limits[2]);
  // The orientation turned over turns the limits too; the same changes
  // nothing.
  e.UpdateOriVsClass(ZYLSubdTrue);
  EXPECT_EQ(limits[0]->GetOriVsClass(), ZYLSubdTrue);
  e.UpdateOriVsClass(ZYLSubdFalse);
  EXPECT_EQ(e.GetOriVsClass(), ZYLSubdFalse);
  for (auto* limit : limits) EXPECT_EQ(limit->GetOriVsClass(), ZYLSubdFalse);
  for (int t = 0; t < 4; ++t) e.UnlinkConfusionLimitEdgeFromType(static_cast<ZYLSubdConfusionLimitType>(t));
  EXPECT_EQ(limits[0]->GetLimit(), nullptr);
  EXPECT_EQ(e.LimitsConfusion(), ZYLSubdFalse);
  for (auto* limit : limits) delete limit;
}

TEST_F(IntersectionEdgeTest, AbsorbedConfusionLimitsDecideEveryTargetFirst) {
  IE* a = nullptr;
  IE* b = nullptr;
  Twins(a, b);
  IE* r = nullptr;
  IE* s = nullptr;
  Twins(r, s);
  for (IE* edge : {a, b, r, s}) edge->SetOriVsClass(ZYLSubdTrue);
  // a holds left-left; the redundant r holds left-left and left-right,
  // its twin their matches left-left and right-left.
  ZYLSubdConfusionLimitEdge* mine = IntersectionEdgeLimit();
  a->LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus, mine);
  ZYLSubdConfusionLimitEdge* x0 = IntersectionEdgeLimit();
  ZYLSubdConfusionLimitEdge* x1 = IntersectionEdgeLimit();
  ZYLSubdConfusionLimitEdge* y0 = IntersectionEdgeLimit();
  ZYLSubdConfusionLimitEdge* y1 = IntersectionEdgeLimit();
  r->LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus, x0);
  r->LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusMinus, x1);
  s->LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus, y0);
  // The twin's match of left-right is missing: nothing moves.
  EXPECT_EQ(RaisedId([&] { a->AbsorbConfusionLimit(r, ZYLSubdTrue, ZYLSubdFalse); }), ZYLSubdErrAbort);
  EXPECT_EQ(r->GetLeftLeftConfusionLimit(), x0);
  EXPECT_EQ(x0->GetLimit(), r);
  EXPECT_EQ(s->GetLeftLeftConfusionLimit(), y0);
  EXPECT_EQ(a->FindFreeType(), ZYLSubdConfusionLimitMinusMinus);
  // With it, left-left collides and goes to the first free type (3), its
  // twin's match to the swapped type; left-right keeps its type.
  s->LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitMinusPlus, y1);
  a->AbsorbConfusionLimit(r, ZYLSubdTrue, ZYLSubdFalse);
  EXPECT_EQ(a->GetRightRightConfusionLimit(), x0);
  EXPECT_EQ(a->GetLeftRightConfusionLimit(), x1);
  EXPECT_EQ(x0->GetLimit(), a);
  EXPECT_EQ(b->GetRightRightConfusionLimit(), y0);
  EXPECT_EQ(b->GetRightLeftConfusionLimit(), y1);
  EXPECT_EQ(r->LimitsConfusion(), ZYLSubdFalse);
  EXPECT_EQ(s->LimitsConfusion(), ZYLSubdFalse);
  // No free type left for a third one: refused, nothing moved.
  ZYLSubdConfusionLimitEdge* x2 = IntersectionEdgeLimit();
  ZYLSubdConfusionLimitEdge* x3 = IntersectionEdgeLimit();
  r->LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus, x2);
  r->LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitMinusMinus, x3);
  EXPECT_EQ(RaisedId([&] { a->AbsorbConfusionLimit(r, ZYLSubdTrue, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(r->GetLeftLeftConfusionLimit(), x2);
  EXPECT_EQ(a->GetRightLeftConfusionLimit(), nullptr);
  for (IE* edge : {a, b, r, s}) edge->DestroyCLE(nullptr);  // mine among them
  for (IE* edge : {a, b, r, s}) Delete(edge);
}

// On a closed surface the two sides of a seam are two p-curves of the
// seam's one edge curve. An intersection edge on the side u = 2 pi puts a
// limit edge of the side u = 0 on its points (and turns it where they run
// the other way), but the limit edge stays on its own side; a limit edge on
// a curve of another edge curve takes the intersection edge's curve.
TEST_F(IntersectionEdgeTest, ALimitEdgeAcrossTheSeamKeepsItsSide) {
  ZYLCylinder* cylinder = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                                 1, ZYLSurLimits(0, 0, ZYL2PI, 2));
  ZYLPCurve* low = factory.CreatePLine(cylinder, ZYLSurParam(0, 0), ZYLSurParam(0, 2));
  ZYLPCurve* high = factory.CreatePLine(cylinder, ZYLSurParam(ZYL2PI, 0), ZYLSurParam(ZYL2PI, 2));
  ZYLEdgeCurve* seam = factory.CreateMergedCurve(high, ZYLCrvParam(0), ZYLCrvParam(2), low, ZYLCrvParam(0),
                                                 ZYLCrvParam(2), factory.GetResolution());
  ZYLPCurve* elsewhere = factory.CreatePLine(cylinder, ZYLSurParam(1, 0), ZYLSurParam(1, 2));
  ZYLEdgeCurve* other = factory.CreateSimCurve(elsewhere);
  const auto on = [&](ZYLEdgeCurve* curve, double t) { return factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)); };
  ZYLPointOnEdgeCurve* from = on(seam, 0.5);
  ZYLPointOnEdgeCurve* to = on(seam, 1.5);
  const struct {
    const char* name;
    ZYLPCurve* support;
    ZYLEdgeCurve* curve;
    ZYLSubdBoolean orientation;
    ZYLPCurve* kept;
  } rows[] = {{"the other side of the seam", low, seam, ZYLSubdTrue, low},
              {"the other side, run the other way", low, seam, ZYLSubdFalse, low},
              {"the same side", high, seam, ZYLSubdTrue, high},
              {"another edge curve", elsewhere, other, ZYLSubdTrue, high}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    IE edge(high, from, to);
    edge.SetOriVsClass(ZYLSubdTrue);
    ZYLSubdConfusionLimitEdge limit(row.support, on(row.curve, 0), on(row.curve, 2));
    limit.SetOriVsClass(ZYLSubdTrue);
    limit.SetOriVsEdgeDomain(ZYLSubdTrue);
    edge.AdaptGeometry(&limit, row.orientation);
    EXPECT_EQ(limit.GetSupportCurve(), static_cast<ZYLCurve*>(row.kept));
    EXPECT_EQ(limit.GetOriVsClass(), ZYLSubdTrue);
    const bool turned = row.orientation == ZYLSubdFalse;
    EXPECT_EQ(limit.GetOriVsEdgeDomain(), turned ? ZYLSubdFalse : ZYLSubdTrue);
    EXPECT_EQ(limit.GetStartVertex()->ReturnPOEC(), from);
    EXPECT_EQ(limit.GetEndVertex()->ReturnPOEC(), to);
  }
}

TEST_F(IntersectionEdgeTest, MultiConfusionSpreadsOnceThroughTheConfusedEdge) {
  IE* a = nullptr;
  IE* b = nullptr;
  Twins(a, b);
  IE* confused = Inside(2);
  a->SetOriVsClass(ZYLSubdTrue);
  a->LinkConfusedEdge(confused, ZYLSubdTrue);
  ZYLSubdConfusionLimitEdge* limit = IntersectionEdgeLimit();
  a->LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitPlusPlus, limit);
  a->PropagateMultiConfused(ZYLSubdTrue);
  for (IE* edge : {a, b, confused}) {
    EXPECT_EQ(edge->GetMultiConfused(), ZYLSubdTrue);
    EXPECT_EQ(IntersectionEdgeSignsOf(*edge), "????");
    EXPECT_EQ(edge->GetTopoStatus(), ZYLSubdTopoRedressed);
    EXPECT_EQ(edge->GetGeometricSign(), ZYLSignUnknown);
  }
  EXPECT_EQ(limit->GetMultiConfused(), ZYLSubdTrue);
  EXPECT_EQ(confused->GetConfusedEdge(), a);  // the link back is restored
  EXPECT_EQ(Face(0)->GetNbFlatten(), 1);
  EXPECT_EQ(Face(2)->GetNbFlatten(), 2);  // the twin and the confused edge
  // An edge curve on a side stops it before anything changes.
  ZYLSubdEdgeCurve* curve = Scar(b, ZYLSubdTrue);
  b->SetLeft(curve);
  EXPECT_EQ(RaisedId([&] { a->PropagateMultiConfused(ZYLSubdFalse); }), ZYLSubdErrAbort);
  EXPECT_EQ(a->GetMultiConfused(), ZYLSubdTrue);
  b->SetLeft(nullptr);
  delete curve;
  a->PropagateMultiConfused(ZYLSubdFalse);
  EXPECT_EQ(Face(2)->GetNbFlatten(), 0);
  a->DestroyCLE(nullptr);
  a->UnlinkConfusedEdge();
  for (IE* edge : {a, b, confused}) Delete(edge);
}

TEST_F(IntersectionEdgeTest, ClassGoesToConfusionLimitsAndConfusedEdge) {
  IE e;
  EXPECT_EQ(RaisedId([&] { e.SetConfusionLimitsAndConfusedClass(); }), ZYLSubdErrAbort);
  ZYLCXEdge* cx = cube->edges[5];
  e.SetClass(cx);
  e.SetOriVsClass(ZYLSubdTrue);
  ZYLSubdConfusionLimitEdge* limit = IntersectionEdgeLimit();
  e.SetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitMinusMinus, limit);
  limit->SetLimit(&e);
  e.SetConfusionLimitsAndConfusedClass();
  EXPECT_EQ(limit->GetClass(), cx);
  EXPECT_EQ(e.IsLeaderEdge(limit, nullptr), ZYLSubdFalse);
  EXPECT_EQ(e.IsLeaderEdge(&e, nullptr), ZYLSubdFalse);
  IE other;
  EXPECT_EQ(e.IsLeaderEdge(&other, nullptr), ZYLSubdTrue);
  limit->SetClass(nullptr);
  e.UnlinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitMinusMinus);
  delete limit;
  e.SetClass(nullptr);
}

}  // namespace

namespace {

// A confused edge as its concrete edge sees it.
class IntersectionEdgeFakeCE : public ZYLSubdEdge {
 public:
  ZYLSubdBoolean IsCE() override { return ZYLSubdTrue; }
};

}  // namespace

TEST_F(IntersectionEdgeTest, LeadersAndMultiConfusedOccurrencesOfTheConcreteEdge) {
  IE* a = nullptr;
  IE* b = nullptr;
  Twins(a, b);
  IE stranger;
  ZYLCXEdge* edge = cube->edges[0];
  for (IE* x : {a, b}) x->SetClass(edge);
  // (split edge, leaders expected); the edge's own uses in loops never lead.
  struct Case {
    ZYLSubdEdge* split;
    std::vector<ZYLSubdEdge*> leaders;
  } cases[] = {{a, {b}}, {b, {a}}, {&stranger, {a, b}}};
  for (const Case& c : cases) {
    ZYLSubdArrayEdgeP leaders;
    edge->RetrieveLeaderEdges(c.split, &leaders);
    ASSERT_EQ(leaders.GetCount(), static_cast<int32_t>(c.leaders.size()));
    for (size_t i = 0; i < c.leaders.size(); ++i) EXPECT_EQ(leaders[static_cast<int32_t>(i)], c.leaders[i]);
  }
  // No multi-confused occurrence is an inconsistency; a multi-confused
  // intersection edge is no confused edge.
  ZYLSubdArrayConfusedEdgeP multi;
  EXPECT_EQ(RaisedId([&] { edge->RetrieveMultiConfusedEdge(&multi); }), ZYLSubdErrAbort);
  a->SetMultiConfused(ZYLSubdTrue);
  edge->RetrieveMultiConfusedEdge(&multi);
  EXPECT_EQ(multi.GetCount(), 0);
  {
    // Of three multi-confused confused edges, only the one with neither
    // partner nor report is handed out.
    ZYLSubdConfusedEdge free, partnered, reported, other;
    for (ZYLSubdConfusedEdge* e : {&free, &partnered, &reported}) {
      e->SetClass(edge);
      e->SetMultiConfused(ZYLSubdTrue);
    }
    partnered.SetConfusedEdge(&other);
    reported.SetReport(&other);
    ZYLSubdArrayConfusedEdgeP found;
    edge->RetrieveMultiConfusedEdge(&found);
    ASSERT_EQ(found.GetCount(), 1);
    EXPECT_EQ(found[0], &free);
    partnered.SetConfusedEdge(nullptr);
    reported.SetReport(nullptr);
    for (ZYLSubdConfusedEdge* e : {&free, &partnered, &reported}) e->SetClass(nullptr);
  }
  EXPECT_EQ(RaisedId([&] { a->DestroyIsolatedMultiConfused(); }), 0u);
  // A confused edge alone among the occurrences leads after the
  // intersection edges.
  IntersectionEdgeFakeCE confused;
  confused.SetClass(edge);
  ZYLSubdArrayEdgeP leaders;
  edge->RetrieveLeaderEdges(&stranger, &leaders);
  ASSERT_EQ(leaders.GetCount(), 3);
  EXPECT_EQ(leaders[2], &confused);
  // Multi-confused, it is still no confused edge of the subdivision: the
  // class hands nothing out to destroy.
  confused.SetMultiConfused(ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { a->DestroyIsolatedMultiConfused(); }), 0u);
  confused.SetClass(nullptr);
  a->SetMultiConfused(ZYLSubdFalse);
  // Without class a multi-confused edge is refused.
  b->SetMultiConfused(ZYLSubdTrue);
  b->SetClass(nullptr);
  EXPECT_EQ(RaisedId([&] { b->DestroyIsolatedMultiConfused(); }), ZYLSubdErrAbort);
  a->SetClass(nullptr);
  Delete(a);
  Delete(b);
}

// A multi-confused edge destroys the free multi-confused confused edges
// of its class (neither partner nor report) and leaves the others.
TEST_F(IntersectionEdgeTest, IsolatedMultiConfusedEdgesOfTheClassAreDestroyed) {
  IE* a = nullptr;
  IE* b = nullptr;
  Twins(a, b);
  ZYLCXEdge* edge = cube->edges[0];
  a->SetClass(edge);
  a->SetMultiConfused(ZYLSubdTrue);
  const int64_t liveBefore = ZYLSubdConfusedEdge::cganew.nballoc - ZYLSubdConfusedEdge::cganew.nbfree;
  ZYLSubdConfusedEdge* const free[2] = {new ZYLSubdConfusedEdge(), new ZYLSubdConfusedEdge()};
  ZYLSubdConfusedEdge partnered, other;
  for (ZYLSubdConfusedEdge* e : {free[0], free[1], &partnered}) {
    e->SetClass(edge);
    e->SetMultiConfused(ZYLSubdTrue);
  }
  partnered.SetConfusedEdge(&other);
  const int32_t occurrences = edge->GetNbOccurences();
  a->DestroyIsolatedMultiConfused();
  EXPECT_EQ(ZYLSubdConfusedEdge::cganew.nballoc - ZYLSubdConfusedEdge::cganew.nbfree, liveBefore);
  EXPECT_EQ(edge->GetNbOccurences(), occurrences - 2);
  ZYLSubdArrayConfusedEdgeP left;
  edge->RetrieveMultiConfusedEdge(&left);
  EXPECT_EQ(left.GetCount(), 0);
  EXPECT_EQ(partnered.GetClass(), edge);
  // Not multi-confused: nothing is asked of the class.
  a->SetMultiConfused(ZYLSubdFalse);
  auto* kept = new ZYLSubdConfusedEdge();
  kept->SetClass(edge);
  kept->SetMultiConfused(ZYLSubdTrue);
  a->DestroyIsolatedMultiConfused();
  EXPECT_EQ(kept->GetClass(), edge);
  kept->Isolate();
  delete kept;
  partnered.SetConfusedEdge(nullptr);
  partnered.SetClass(nullptr);
  a->SetClass(nullptr);
  Delete(a);
  Delete(b);
}

TEST_F(IntersectionEdgeTest, DebugViewsAreRecorded) {
  ZYLCXEdge* cx = cube->edges[0];
  ZYLEdgeCurve* curve = cx->GetCurve(nullptr);
  ZYLPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.2));
  ZYLPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.6));
  IE edge(curve, p0, p1);
  ZYLCX_NKRN* points = ZYLCX_NKRN::GetDebug("VisuPointOnEdge");
  ZYLCX_NKRN* curves = ZYLCX_NKRN::GetDebug("VisuEdgeGeometry");
  points->ClearLines();
  curves->ClearLines();
  // (ratio, parameter on the curve)
  const std::pair<double, double> cases[] = {{0.0, 0.2}, {0.5, 0.4}, {1.0, 0.6}};
  for (const auto& [ratio, param] : cases) {
    ZYLPoint* point = edge.VisuPointOnEdge(ratio, 15, 0, 0);
    ASSERT_NE(point, nullptr);
    EXPECT_LT(point->GetMathPoint().DistanceTo(curve->Eval(ZYLCrvParam(param))), 1e-12) << ratio;
    factory.Remove(static_cast<ZYLKRNObject*>(point), 0);
  }
  ASSERT_EQ(points->GetLines().size(), 3u);
  EXPECT_NE(points->GetLines()[1].find("Color(15, 0, 0)"), std::string::npos);
  edge.VisuEdgeGeometry(0, 15, 0);
  ASSERT_EQ(curves->GetLines().size(), 1u);
  EXPECT_NE(curves->GetLines()[0].find("Curve[" + std::to_string(curve->GetPersistentTag()) + "]"), std::string::npos);
  // Without a curve nothing is recorded.
  IE bare;
  EXPECT_EQ(RaisedId([&] { bare.VisuEdgeGeometry(0, 0, 0); }), ZYLSubdErrAbort);
  EXPECT_EQ(curves->GetLines().size(), 1u);
}

// An intersection edge lying on a boundary takes its face order from its
// border's side: the edge a confused edge lies in, or the bounding edge
// curve itself once the confusion was flattened onto it (which has no
// stored side, only its orientations).
TEST_F(IntersectionEdgeTest, FaceOrderOfAnEdgeFlattenedOntoABoundingEdgeCurve) {
  struct Row {
    ZYLSubdBoolean curveVsClass;
    ZYLSubdOrder order;
  } rows[] = {{ZYLSubdTrue, ZYLSubdOrderAfter}, {ZYLSubdFalse, ZYLSubdOrderBefore}};
  for (const Row& row : rows) {
    ZYLSubdEdgeCurve curve;
    curve.SetOriVsClass(row.curveVsClass);
    IE e;
    e.SetConfusedEdge(&curve);
    e.SetContainerDimension(0);
    ZYLSubdOrder got = ZYLSubdOrderUnset;
    EXPECT_EQ(RaisedId([&] { got = e.TopologicalFacePosition(ZYLSubdFalse); }), 0u) << row.curveVsClass;
    EXPECT_EQ(got, row.order) << row.curveVsClass;
    // Unknown orientations give no order.
    curve.SetOriVsClass(ZYLSubdUnset);
    EXPECT_EQ(RaisedId([&] { e.TopologicalFacePosition(ZYLSubdFalse); }), ZYLSubdErrAbort);
    e.SetConfusedEdge(nullptr);
  }
}
