// Intersection edges on the unit cube: hand-made twins inside the face
// surfaces of two faces, their placement, lying-on, confused edges,
// confusion-limit edges and edge curves, and the destruction family.
#include <gtest/gtest.h>

#include <string>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"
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

uint32_t IntersectionEdgeRefCount(ZYLCXTopology* object) {
  const uint32_t count = object->AddRef() - 1;
  object->Release();
  return count;
}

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
    if (row.expected == 0)
      EXPECT_EQ(id, ZYLSubdErrAbort) << row.container << row.confused << row.dimension;
    else
      EXPECT_EQ(got, row.expected) << row.container << row.confused << row.dimension;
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
  const uint32_t before = IntersectionEdgeRefCount(face);
  IE* edge = Inside(0);
  EXPECT_EQ(edge->RetrieveCXLyingOn(), face);
  EXPECT_EQ(RaisedId([&] { edge->SetLyingOn(ZYLSubdUnset); }), ZYLSubdErrAbort);
  EXPECT_EQ(edge->IsLyingOn(), ZYLSubdFalse);
  EXPECT_EQ(IntersectionEdgeRefCount(face), before);

  // A lying-on clone holds its own reference; a clone inside is content.
  Face(0)->UnlinkLowerDimContent(edge);
  edge->SetContainer(Face(0));
  edge->SetLyingOn(ZYLSubdTrue);
  EXPECT_EQ(IntersectionEdgeRefCount(face), before + 1);
  auto* clone = static_cast<IE*>(edge->CloneSelf());
  EXPECT_EQ(clone->IsLyingOn(), ZYLSubdTrue);
  EXPECT_EQ(clone->GetContainer(), Face(0));
  EXPECT_EQ(IntersectionEdgeRefCount(face), before + 2);
  Delete(clone);
  EXPECT_EQ(IntersectionEdgeRefCount(face), before + 1);
  Delete(edge);  // stops lying on: the reference goes back
  EXPECT_EQ(IntersectionEdgeRefCount(face), before);
  EXPECT_EQ(edge = Inside(0), edge);
  auto* inside = static_cast<IE*>(edge->CloneSelf());
  EXPECT_EQ(Face(0)->GetLowerDimContentsCount(), 2);
  EXPECT_EQ(inside->IsLyingOn(), ZYLSubdFalse);
  Delete(inside);
  // A value stored without side effect holds no reference: letting it go
  // gives none back.
  edge->_SetLyingOn(ZYLSubdTrue);
  edge->SetLyingOn(ZYLSubdFalse);
  EXPECT_EQ(IntersectionEdgeRefCount(face), before);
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
  // With a twin, whether an end survives as a point solution is not
  // decided yet: refused before any change.
  IE* a = nullptr;
  IE* b = nullptr;
  Twins(a, b);
  IV* end = EndVertex(a, false);
  EXPECT_EQ(RaisedId([&] { a->Destroy(nullptr); }), ZYLSubdErrToDo);
  EXPECT_EQ(a->GetInter(), b);
  EXPECT_EQ(end->GetLeft(), a->GetEndVertex());
  Delete(a);
  Delete(b);
  delete end;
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

}  // namespace
