// Imposed cuttings through the operator: a vertex imposed on an edge or a
// vertex of a face, an edge imposed inside a face or lying on an edge of
// it; their status, removal, refusals, and the intersection of two cutting
// edges of a face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TestCubeBuilder.h"
#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXInterfaces.h"
#include "ZYLCXShell.h"
#include "ZYLImposedCuttings.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdCutting.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

// The unit square on z = 0 (four edges of their own, a macro point at each
// corner), a box of such faces beside it, and free vertices and edges to
// impose on them.
class ImposedCuttingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    square = faces.Face(plane, {{1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}});
    loop = CXFace()->GetSubdFace()->GetFirstLoop();
  }
  void TearDown() override {
    // What a failed expectation leaves goes with its cells.
    for (ZYLCXVertex* v : made) v->DestroyCutting(nullptr);
    for (ZYLCXEdge* e : madeEdges) e->DestroyCutting(nullptr);
  }
  ZYLCXFace* CXFace() const { return dynamic_cast<ZYLCXFace*>(square->GetImpl()); }
  // The k-th edge of the square's loop (0: from (0, 0) to (1, 0)).
  ZYLCXEdge* Side(int k) const {
    ZYLSubdBoundingEdge* use = loop->GetFirstEdge();
    for (int i = 0; i < k; ++i) use = use->GetNextInEdgeDomain();
    return dynamic_cast<ZYLCXEdge*>(use->GetClass());
  }
  static ZYLEdge* Itf(ZYLCXEdge* edge) { return static_cast<ZYLEdge*>(edge->GetCellInterface()); }
  static ZYLVertex* Itf(ZYLCXCell* vertex) { return static_cast<ZYLVertex*>(vertex->GetCellInterface()); }
  // A vertex of another body on a macro point of its own.
  ZYLCXVertex* NewVertex(double x, double y) {
    ZYLMacroPoint* macro = factory.CreateMacroPoint();
    macro->Append(factory.CreateCartesianPoint(ZYLMathPoint(x, y, 0)));
    auto* vertex = dynamic_cast<ZYLCXVertex*>(other.bodyItf->CreateVertex()->GetImpl());
    vertex->SetPoint(macro);
    made.push_back(vertex);
    return vertex;
  }
  // An edge of another body on curve from a to b (parameters on it), its
  // vertices new.
  ZYLCXEdge* NewEdge(ZYLEdgeCurve* curve, double a, double b) {
    ZYLCXEdge* edge = other.body->CreateEdgeInContainer();
    edge->SetStartVertex(NewVertex(0, 0));
    edge->SetEndVertex(NewVertex(0, 0));
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(a)),
                                       factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(b)));
    madeEdges.push_back(edge);
    return edge;
  }
  // An edge along the p-line of the square's plane from a to b.
  ZYLCXEdge* EdgeInFace(const ZYLSurParam& a, const ZYLSurParam& b, ZYLPCurve*& pcurve) {
    pcurve = factory.CreatePLine(plane, a, b);
    const double length = std::hypot(b.GetParamU() - a.GetParamU(), b.GetParamV() - a.GetParamV());
    return NewEdge(factory.CreateSimCurve(pcurve), 0, length);
  }
  // The edge imposed inside face along pcurve as the operator imposes it,
  // but for the removal of a split master edge of the edge (none here).
  static void ImposeInFace(ZYLFace* face, ZYLCXEdge* edge, ZYLPCurve* pcurve) {
    dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace()->LinkLowerDimContent(BuildIEInClass(edge, pcurve));
  }
  ZYLPointOnEdgeCurve* PointOn(ZYLCXEdge* edge, double t) {
    return factory.CreatePointOnEdgeCurve(edge->GetCurve(nullptr), ZYLCrvParam(t));
  }
  // The subdivision vertices of vertex that lie in a container.
  static int32_t Cuttings(ZYLCXVertex* vertex) {
    int32_t n = 0;
    for (int32_t i = 0; i < vertex->GetNbOccurences(); ++i) n += vertex->GetOccurence(i)->HasContainer();
    return n;
  }
  static int32_t Contents(ZYLSubdOccurence* occurrence) {
    ZYLSubdArrayOccurenceP* lower = occurrence->GetLowerDimContents();
    return (lower ? lower->GetCount() : 0) + occurrence->GetIsoDimContentsCount();
  }

  ZYLGeoFactoryKRN factory;
  PlanarFaces faces{factory};
  PlanarFaces other{factory};
  ZYLTopologicalOperator op{&factory, nullptr, nullptr};
  ZYLPlane* plane = nullptr;
  ZYLFace* square = nullptr;
  ZYLCXEdgeDomain* loop = nullptr;
  std::vector<ZYLCXVertex*> made;
  std::vector<ZYLCXEdge*> madeEdges;
};

TEST_F(ImposedCuttingsTest, VertexOnEdgeRoundTrip) {
  ZYLCXVertex* v = NewVertex(0.5, 0);
  ZYLCXEdge* side = Side(0);
  ZYLPointOnEdgeCurve* at = PointOn(side, 0.5);
  auto* macro = static_cast<ZYLMacroPoint*>(v->GetPoint());
  side->SetTouched(0);
  loop->SetTouched(0);
  op.SetCutting(square, Itf(side), 2, Itf(v), at, nullptr);
  EXPECT_EQ(op.RetrieveCuttingStatus(square, Itf(side), 2, Itf(v)), 0);
  long count = -1;
  ZYLSubdIntersectionVertex* iv = RetrieveCuttingIVInEdge(square, Itf(side), 2, Itf(v), &count);
  ASSERT_NE(iv, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(iv->GetClass(), v);
  EXPECT_EQ(iv->GetContainer(), side->GetSubdEdge(CXFace(), 2));
  EXPECT_EQ(iv->RetrievePOEC(), at);
  EXPECT_EQ(iv->GetStatus(), ZYLSubdIntersectionNonZero);
  EXPECT_EQ(macro->Locate(at), 2);  // appended after the vertex's own point
  EXPECT_TRUE(loop->ZYLKRNObject::IsTouched());
  // Imposed again: still one intersection vertex.
  op.SetCutting(square, Itf(side), 2, Itf(v), PointOn(side, 0.5), nullptr);
  EXPECT_EQ(Cuttings(v), 1);
  op.UnsetCutting(square, Itf(side), 2, Itf(v));
  EXPECT_EQ(Cuttings(v), 0);
  EXPECT_EQ(RetrieveCuttingIVInEdge(square, Itf(side), 2, Itf(v), nullptr), nullptr);
  EXPECT_EQ(RaisedId([&] { op.UnsetCutting(square, Itf(side), 2, Itf(v)); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { op.RetrieveCuttingStatus(square, Itf(side), 2, Itf(v)); }), ZYLSubdErrAbort);
}

TEST_F(ImposedCuttingsTest, VertexOnVertexRoundTrip) {
  ZYLCXVertex* corner = dynamic_cast<ZYLCXVertex*>(Side(1)->GetStartVertex());
  ZYLCXVertex* v = NewVertex(1, 0);
  op.SetCutting(square, Itf(corner), Itf(v), nullptr);
  op.SetCutting(square, Itf(corner), Itf(v), nullptr);
  EXPECT_EQ(Cuttings(v), 1);
  EXPECT_EQ(op.RetrieveCuttingStatus(square, Itf(corner), Itf(v)), 0);
  ZYLSubdIntersectionVertex* iv = RetrieveCuttingIVInVertex(square, Itf(corner), Itf(v), nullptr);
  ASSERT_NE(iv, nullptr);
  EXPECT_EQ(iv->GetContainer()->GetClass(), corner);
  EXPECT_EQ(iv->GetContainerDimension(), 0);
  op.UnsetCutting(square, Itf(corner), Itf(v));
  EXPECT_EQ(Cuttings(v), 0);
  EXPECT_EQ(RaisedId([&] { op.UnsetCutting(square, Itf(corner), Itf(v)); }), ZYLSubdErrAbort);
}

TEST_F(ImposedCuttingsTest, TwoCuttingsOfOneVertexInOneEdgeAreCounted) {
  ZYLCXVertex* v = NewVertex(0.5, 0);
  ZYLCXEdge* side = Side(0);
  op.SetCutting(square, Itf(side), 2, Itf(v), PointOn(side, 0.25), nullptr);
  // A second one made beside the operator's.
  ZYLSubdBoundingEdge* use = side->GetSubdEdge(CXFace(), 2);
  ZYLSubdIntersectionVertex* second =
      ZYLSubdIntersectionVertex::CreateNonZero(PointOn(side, 0.75), use->RetrievePCurve(), ZYLSubdLocationInside);
  use->LinkLowerDimContent(second);
  UpdateCXVertexWithNewIV(v, second);
  long count = -1;
  ZYLSubdIntersectionVertex* first = RetrieveCuttingIVInEdge(square, Itf(side), 2, Itf(v), &count);
  EXPECT_NE(first, second);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(RaisedId([&] { op.RetrieveCuttingStatus(square, Itf(side), 2, Itf(v)); }), ZYLSubdErrAbort);
  // Unset removes the first found and leaves the other.
  op.UnsetCutting(square, Itf(side), 2, Itf(v));
  EXPECT_EQ(RetrieveCuttingIVInEdge(square, Itf(side), 2, Itf(v), nullptr), second);
  op.UnsetCutting(square, Itf(side), 2, Itf(v));
  EXPECT_EQ(Cuttings(v), 0);
}

TEST_F(ImposedCuttingsTest, EdgeInFaceRoundTripAndVertexOnIt) {
  ZYLPCurve* pcurve = nullptr;
  ZYLCXEdge* edge = EdgeInFace({0.2, 0.5}, {0.8, 0.5}, pcurve);
  ImposeInFace(square, edge, pcurve);
  ZYLSubdIntersectionEdge* ie = RetrieveCuttingIEInFace(square, Itf(edge));
  ASSERT_NE(ie, nullptr);
  EXPECT_EQ(ie->GetClass(), edge);
  EXPECT_EQ(ie->GetContainer(), CXFace()->GetSubdFace());
  EXPECT_EQ(RetrieveCuttingIEInFaceOrBoundary(square, Itf(edge)), ie);
  // A vertex imposed on the edge inside the face: through its cutting edge.
  ZYLCXVertex* v = NewVertex(0.5, 0.5);
  op.SetCutting(square, Itf(edge), 2, Itf(v), PointOn(edge, 0.3), nullptr);
  EXPECT_EQ(RetrieveCuttingIVInEdge(square, Itf(edge), 2, Itf(v), nullptr)->GetContainer(), ie);
  EXPECT_EQ(op.RetrieveCuttingStatus(square, Itf(edge), 2, Itf(v)), 0);
  op.UnsetCutting(square, Itf(edge), 2, Itf(v));
  op.UnsetCutting(square, Itf(edge));
  EXPECT_EQ(RetrieveCuttingIEInFace(square, Itf(edge)), nullptr);
  EXPECT_EQ(RaisedId([&] { op.UnsetCutting(square, Itf(edge)); }), ZYLSubdErrAbort);
}

// A vertex imposed on an end of an edge imposed inside the face: that end
// has no loop and is found through the face containing its edge.
TEST_F(ImposedCuttingsTest, VertexOnAnEndOfAnEdgeImposedInTheFaceRoundTrip) {
  ZYLPCurve* pcurve = nullptr;
  ZYLCXEdge* edge = EdgeInFace({0.2, 0.5}, {0.8, 0.5}, pcurve);
  ImposeInFace(square, edge, pcurve);
  auto* end = dynamic_cast<ZYLCXVertex*>(edge->GetStartVertex());
  ZYLCXVertex* v = NewVertex(0.2, 0.5);
  op.SetCutting(square, Itf(end), Itf(v), nullptr);
  ASSERT_EQ(Cuttings(v), 1);
  ZYLSubdIntersectionVertex* iv = RetrieveCuttingIVInVertex(square, Itf(end), Itf(v), nullptr);
  ASSERT_NE(iv, nullptr);
  EXPECT_EQ(iv->GetContainer()->GetClass(), end);
  // Imposed again: still one; its status and its removal find it.
  op.SetCutting(square, Itf(end), Itf(v), nullptr);
  EXPECT_EQ(Cuttings(v), 1);
  EXPECT_EQ(op.RetrieveCuttingStatus(square, Itf(end), Itf(v)), 0);
  op.UnsetCutting(square, Itf(end), Itf(v));
  EXPECT_EQ(Cuttings(v), 0);
  op.UnsetCutting(square, Itf(edge));
}

// An edge imposed in a face through its split master edge touches the face's
// shells.
TEST_F(ImposedCuttingsTest, EdgeImposedInFaceTouchesItsShells) {
  ZYLCell* volume = faces.bodyItf->CreateVolume();
  std::vector<ZYLFace*> box = faces.Box(ZYLMathPoint(3, 0, 0), ZYLMathPoint(4, 1, 1), volume, 1);
  ZYLSubdFace* subdFace = dynamic_cast<ZYLCXFace*>(box[0]->GetImpl())->GetSubdFace();
  ZYLCXShell* cxShell = subdFace->GetLeftShell() ? subdFace->GetLeftShell() : subdFace->GetRightShell();
  ASSERT_NE(cxShell, nullptr);
  ZYLPCurve* onBox = factory.CreatePLine(subdFace->GetSurface(), {0.2, 0.5}, {0.8, 0.5});
  ZYLCXEdge* imposed = NewEdge(factory.CreateSimCurve(onBox), 0, 0.6);
  cxShell->SetTouched(0);
  op.SetCutting(box[0], Itf(imposed), onBox);
  ZYLSubdIntersectionEdge* ie = RetrieveCuttingIEInFace(box[0], Itf(imposed));
  ASSERT_NE(ie, nullptr);
  EXPECT_EQ(ie->GetContainer(), subdFace);
  EXPECT_TRUE(cxShell->ZYLKRNObject::IsTouched());
  op.UnsetCutting(box[0], Itf(imposed));
  EXPECT_EQ(RetrieveCuttingIEInFace(box[0], Itf(imposed)), nullptr);
}

TEST_F(ImposedCuttingsTest, EdgeNeitherOnBoundaryNorImposedSetsNothing) {
  ZYLPCurve* pcurve = nullptr;
  ZYLCXEdge* edge = EdgeInFace({0.2, 0.5}, {0.8, 0.5}, pcurve);
  ZYLCXVertex* v = NewVertex(0.5, 0.5);
  op.SetCutting(square, Itf(edge), 2, Itf(v), PointOn(edge, 0.3), nullptr);
  EXPECT_EQ(Cuttings(v), 0);
  EXPECT_EQ(static_cast<ZYLMacroPoint*>(v->GetPoint())->GetNumberOfPoints(), 1);
}

// The support's curve shared by an edge of the other body between a and b.
TEST_F(ImposedCuttingsTest, EdgeLyingOnAnEdgeWithoutAdjacentEdgeIsRefusedBeforeAnyChange) {
  // The box's faces share no edges: an edge of its shell has no adjacent
  // edge there.
  ZYLCell* volume = faces.bodyItf->CreateVolume();
  std::vector<ZYLFace*> box = faces.Box(ZYLMathPoint(3, 0, 0), ZYLMathPoint(4, 1, 1), volume, 1);
  auto* boxFace = dynamic_cast<ZYLCXFace*>(box[0]->GetImpl());
  ZYLSubdBoundingEdge* use = boxFace->GetSubdFace()->GetFirstLoop()->GetFirstEdge();
  auto* support = dynamic_cast<ZYLCXEdge*>(use->GetClass());
  ZYLCXShell* cxShell = boxFace->GetSubdFace()->GetLeftShell() ? boxFace->GetSubdFace()->GetLeftShell()
                                                               : boxFace->GetSubdFace()->GetRightShell();
  ASSERT_NE(cxShell, nullptr);
  auto* shell = static_cast<ZYLShell*>(cxShell->GetDomainInterface());
  ZYLCXEdge* lying = NewEdge(support->GetCurve(nullptr), 0.25, 0.75);
  ZYLPointOnEdgeCurve* p1 = PointOn(support, 0.25);
  ZYLPointOnEdgeCurve* p2 = PointOn(support, 0.75);
  const int32_t contents = Contents(use);
  EXPECT_EQ(RaisedId([&] {
              op.SetCutting(shell, box[0], Itf(support), 2, Itf(lying), support->GetCellInterface(),
                            support->GetCellInterface(), p1, p2);
            }),
            ZYLSubdErrAbort);
  EXPECT_EQ(lying->GetNbOccurences(), 0);
  EXPECT_EQ(Contents(use), contents);
  for (ZYLCXCell* end : {lying->GetStartVertex(), lying->GetEndVertex()}) {
    auto* vertex = dynamic_cast<ZYLCXVertex*>(end);
    EXPECT_EQ(vertex->GetNbOccurences(), 0);
    EXPECT_EQ(static_cast<ZYLMacroPoint*>(vertex->GetPoint())->GetNumberOfPoints(), 1);
  }
  // Without a shell the same cutting is made, and unset again.
  op.SetCutting(nullptr, box[0], Itf(support), 2, Itf(lying), support->GetCellInterface(), support->GetCellInterface(),
                p1, p2);
  ZYLSubdArrayOccurenceP inSupport;
  ZYLSubdEdge* ie = RetrieveCuttingIEInEdge(Itf(support), Itf(lying), &inSupport);
  ASSERT_NE(ie, nullptr);
  EXPECT_EQ(ie->IsIE(), ZYLSubdTrue);
  EXPECT_EQ(ie->GetClass(), lying);
  ASSERT_EQ(inSupport.GetCount(), 1);
  EXPECT_EQ(inSupport[0], ie->GetConfusedEdge());
  EXPECT_EQ(ie->GetConfusedEdge()->GetContainer(), use);
  // Its ends are imposed on the support edge.
  for (ZYLCXCell* end : {lying->GetStartVertex(), lying->GetEndVertex()})
    EXPECT_NE(RetrieveCuttingIVInSubdEdge(use, Itf(end), nullptr), nullptr);
  op.UnsetCutting(Itf(support), Itf(lying));
  EXPECT_EQ(lying->GetNbOccurences(), 0);
}

TEST_F(ImposedCuttingsTest, EdgeLyingOnAShellEdgeIsReportedOnItsAdjacentEdge) {
  Cube cube(factory, ZYLMathPoint(5, 0, 0), 1, true);
  ZYLCXEdge* support = cube.edges[0];  // from vertex 0 to vertex 1
  auto* face = static_cast<ZYLFace*>(cube.faces[2]->GetCellInterface());
  auto* shell = static_cast<ZYLShell*>(cube.shell->GetDomainInterface());
  ZYLSubdBoundingEdge* use = support->GetSubdEdge(cube.faces[2], 2);
  ZYLSubdBoundingEdge* adjacentUse = support->GetSubdEdge(cube.faces[0], 2);
  ZYLCXEdge* lying = NewEdge(support->GetCurve(nullptr), 0.25, 0.75);
  const int32_t adjacentContents = Contents(adjacentUse);
  cube.loops[0]->SetTouched(0);
  cube.shell->SetTouched(0);
  op.SetCutting(shell, face, Itf(support), 2, Itf(lying), support->GetCellInterface(), support->GetCellInterface(),
                PointOn(support, 0.25), PointOn(support, 0.75));
  ZYLSubdEdge* ie = RetrieveCuttingIEInEdge(Itf(support), Itf(lying), nullptr);
  ASSERT_NE(ie, nullptr);
  EXPECT_EQ(ie->GetConfusedEdge()->GetContainer(), use);
  EXPECT_GT(Contents(adjacentUse), adjacentContents);
  EXPECT_TRUE(cube.loops[0]->ZYLKRNObject::IsTouched());
  EXPECT_TRUE(cube.shell->ZYLKRNObject::IsTouched());
  op.UnsetCutting(Itf(support), Itf(lying));
  EXPECT_EQ(RetrieveCuttingIEInEdge(Itf(support), Itf(lying), nullptr), nullptr);
}

// A shell interface with no concrete shell behind it is refused, not
// taken for no shell: nothing is imposed.
TEST_F(ImposedCuttingsTest, EdgeLyingOnAnEdgeOfAShellWithoutConcreteShellIsRefused) {
  Cube cube(factory, ZYLMathPoint(7, 0, 0), 1, true);
  ZYLCXEdge* support = cube.edges[0];
  auto* face = static_cast<ZYLFace*>(cube.faces[2]->GetCellInterface());
  std::unique_ptr<ZYLDomain> loose = ZYLCXMakeDomainInterface(cube.shell);
  auto* shell = dynamic_cast<ZYLShell*>(loose.get());
  ASSERT_NE(shell, nullptr);
  ZYLCXEdge* lying = NewEdge(support->GetCurve(nullptr), 0.25, 0.75);
  EXPECT_EQ(RaisedId([&] {
              op.SetCutting(shell, face, Itf(support), 2, Itf(lying), support->GetCellInterface(),
                            support->GetCellInterface(), PointOn(support, 0.25), PointOn(support, 0.75));
            }),
            ZYLSubdErrAbort);
  EXPECT_EQ(lying->GetNbOccurences(), 0);
  EXPECT_EQ(RetrieveCuttingIEInEdge(Itf(support), Itf(lying), nullptr), nullptr);
}

TEST_F(ImposedCuttingsTest, EdgeLyingOnAnotherCurveIsRefused) {
  ZYLPCurve* pcurve = nullptr;
  ZYLCXEdge* lying = EdgeInFace({0.2, 0.5}, {0.8, 0.5}, pcurve);
  ZYLCXEdge* support = Side(0);
  EXPECT_EQ(RaisedId([&] {
              op.SetCutting(nullptr, square, Itf(support), 2, Itf(lying), support->GetCellInterface(),
                            support->GetCellInterface(), PointOn(support, 0.2), PointOn(support, 0.8));
            }),
            ZYLSubdErrAbort);
  EXPECT_EQ(lying->GetNbOccurences(), 0);
}

// The engine parameters that the intersection of two cutting edges sets,
// before and after.
struct ImposedParameters {
  ZYLSubdBoolean confusion, conditional, session;
  ZYLCXBody* active;
  static ImposedParameters Read() {
    ZYLSubdParameters* p = GetParameters();
    return {p->GetConfusionManagement(), p->GetConditionalEdgeIntersection(), p->GetSubdSession(), p->GetActiveBody()};
  }
  bool operator==(const ImposedParameters&) const = default;
};

TEST_F(ImposedCuttingsTest, IntersectCuttingEdgesGivesTheParametersBack) {
  ZYLPCurve* across = nullptr;
  ZYLPCurve* up = nullptr;
  ZYLCXEdge* first = EdgeInFace({0.1, 0.5}, {0.9, 0.5}, across);
  ZYLCXEdge* second = EdgeInFace({0.5, 0.1}, {0.5, 0.9}, up);
  ImposeInFace(square, first, across);
  ZYLSubdParameters* p = GetParameters();
  const ImposedParameters rest = ImposedParameters::Read();
  // Found values that the flags would change, on the error path (second
  // edge not imposed yet) and on the way through.
  for (const int flags : {0, 1}) {
    SCOPED_TRACE(flags);
    p->SetConfusionManagement(flags ? ZYLSubdFalse : ZYLSubdTrue);
    p->SetConditionalEdgeIntersection(flags ? ZYLSubdFalse : ZYLSubdTrue);
    const ImposedParameters before = ImposedParameters::Read();
    int count = -1;
    ZYLVertex** vertices = nullptr;
    EXPECT_EQ(
        RaisedId([&] { op.IntersectCuttingEdges(square, Itf(first), Itf(second), count, &vertices, flags, flags); }),
        ZYLSubdErrAbort);
    EXPECT_EQ(vertices, nullptr);
    EXPECT_EQ(count, -1);
    EXPECT_TRUE(ImposedParameters::Read() == before);
  }
  p->SetConfusionManagement(rest.confusion);
  p->SetConditionalEdgeIntersection(rest.conditional);
  ImposeInFace(square, second, up);
  // With no array asked nothing is counted.
  int count = -1;
  const ImposedParameters before = ImposedParameters::Read();
  op.IntersectCuttingEdges(square, Itf(first), Itf(second), count, nullptr, 0, 1);
  EXPECT_EQ(count, -1);
  EXPECT_TRUE(ImposedParameters::Read() == before);
  op.UnsetCutting(square, Itf(second));
  op.UnsetCutting(square, Itf(first));
}

TEST_F(ImposedCuttingsTest, IntersectCuttingEdgesHandsOutTheCrossing) {
  op.SetCreationBody(other.bodyItf);
  ZYLPCurve* across = nullptr;
  ZYLPCurve* up = nullptr;
  ZYLCXEdge* first = EdgeInFace({0.1, 0.5}, {0.9, 0.5}, across);
  ZYLCXEdge* second = EdgeInFace({0.5, 0.1}, {0.5, 0.9}, up);
  ImposeInFace(square, first, across);
  ImposeInFace(square, second, up);
  int count = -1;
  int edgeCount = -1;
  ZYLVertex** vertices = nullptr;
  ZYLEdge** edges = nullptr;
  const ImposedParameters before = ImposedParameters::Read();
  op.IntersectCuttingEdges(square, Itf(first), Itf(second), count, &vertices, 1, 0, &edgeCount, &edges);
  std::unique_ptr<ZYLVertex*[]> ownedVertices(vertices);
  std::unique_ptr<ZYLEdge*[]> ownedEdges(edges);
  EXPECT_TRUE(ImposedParameters::Read() == before);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(edgeCount, 0);
  auto* crossing = dynamic_cast<ZYLCXVertex*>(vertices[0]->GetImpl());
  ASSERT_NE(crossing, nullptr);
  ZYLMathPoint at;
  crossing->EstimateCenter(at);
  EXPECT_NEAR(at.GetX(), 0.5, 1e-9);
  EXPECT_NEAR(at.GetY(), 0.5, 1e-9);
  crossing->DestroyCutting(nullptr);
  op.UnsetCutting(square, Itf(second));
  op.UnsetCutting(square, Itf(first));
}

}  // namespace

namespace {

TEST_F(ImposedCuttingsTest, DumpsOfTheCuttings) {
  ZYLCXVertex* corner = dynamic_cast<ZYLCXVertex*>(Side(1)->GetStartVertex());
  ZYLCXVertex* v = NewVertex(1, 0);
  ZYLCXVertex* w = NewVertex(0.5, 0);
  ZYLCXEdge* side = Side(0);
  op.SetCutting(square, Itf(corner), Itf(v), nullptr);
  op.SetCutting(square, Itf(side), 2, Itf(w), PointOn(side, 0.5), nullptr);
  const auto tag = [](ZYLCXCell* cell) { return std::to_string(cell->GetPersistentTag()); };
  std::string text;
  {
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    op.DumpCutting(Itf(corner));
    text = out.text.str();
  }
  const std::vector<std::string> lines = TextLines(text);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "DUMP Vertex de Tag : " + tag(corner));
  EXPECT_NE(text.find("Liste des Vertices coupant dans le Vertex de Tag : " + tag(corner) + " : "), std::string::npos);
  EXPECT_NE(text.find("   - Vertex de Tag : " + tag(v)), std::string::npos);
  // The imposed vertex is dumped in turn: it cuts in the corner.
  EXPECT_NE(text.find("   - coupant dans : Vertex de Tag : " + tag(corner) +
                      " par rapport a la face de Tag : " + tag(CXFace())),
            std::string::npos);
  EXPECT_NE(text.find("Fin de DUMP du Vertex de Tag : " + tag(v) + "."), std::string::npos);
  // The cells cutting in the edge, on the face's boundary at the corner.
  ZYLListPtrZYLCell cells;
  op.DumpCutting(square, Itf(side), cells);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], w->GetCellInterface());
  ZYLListPtrZYLCell uses;
  op.DumpCutting(square, Itf(corner), uses);
  ASSERT_EQ(uses.Size(), 2);  // the ends of two sides
  EXPECT_EQ(uses[1], corner->GetCellInterface());
  ZYLListPtrZYLCell none;
  op.DumpCutting(nullptr, none);
  op.DumpCutting(square, none);
  EXPECT_EQ(none.Size(), 0);
  op.UnsetCutting(square, Itf(side), 2, Itf(w));
  op.UnsetCutting(square, Itf(corner), Itf(v));
}

TEST_F(ImposedCuttingsTest, CuttingTestsOfAShell) {
  ZYLCell* volume = faces.bodyItf->CreateVolume();
  std::vector<ZYLFace*> box = faces.Box(ZYLMathPoint(3, 0, 0), ZYLMathPoint(4, 1, 1), volume, 1);
  auto* boxFace = dynamic_cast<ZYLCXFace*>(box[0]->GetImpl());
  ZYLSubdFace* subdFace = boxFace->GetSubdFace();
  ZYLCXShell* cxShell = subdFace->GetLeftShell() ? subdFace->GetLeftShell() : subdFace->GetRightShell();
  ASSERT_NE(cxShell, nullptr);
  auto* shell = static_cast<ZYLShell*>(cxShell->GetDomainInterface());
  ZYLPCurve* pcurve = nullptr;
  ZYLCXEdge* edge = EdgeInFace({0.2, 0.5}, {0.8, 0.5}, pcurve);
  ZYLCXEdge* free = EdgeInFace({0.2, 0.2}, {0.8, 0.2}, pcurve);
  // The edge imposed inside a face of the box cuts its shell.
  ZYLPCurve* onBox = factory.CreatePLine(boxFace->GetSubdFace()->GetSurface(), {0.2, 0.5}, {0.8, 0.5});
  ZYLCXEdge* imposed = NewEdge(factory.CreateSimCurve(onBox), 0, 0.6);
  ImposeInFace(box[0], imposed, onBox);
  EXPECT_EQ(op.IsCutting(nullptr, shell, Itf(imposed)), 1);
  EXPECT_EQ(op.IsCutting(nullptr, shell, Itf(free)), 0);
  EXPECT_EQ(IsEdgeCutting(imposed), 1);
  EXPECT_EQ(IsSubdEdgeCuttingInShell(cxShell, RetrieveCuttingIEInFace(box[0], Itf(imposed))), 1);
  EXPECT_EQ(RetrieveCuttingIEInShell(shell, Itf(imposed)), RetrieveCuttingIEInFace(box[0], Itf(imposed)));
  EXPECT_EQ(RetrieveCuttingIEInShell(shell, Itf(edge)), nullptr);
  // Touched marks: the shell follows its faces.
  cxShell->SetTouched(1);
  op.RecalculateTouched(shell);
  const bool anyFace = boxFace->ZYLKRNObject::IsTouched();
  EXPECT_EQ(cxShell->ZYLKRNObject::IsTouched() != 0, anyFace);
  EXPECT_EQ(RaisedId([&] { op.RecalculateTouched(static_cast<ZYLWire*>(nullptr)); }), ZYLSubdErrAbort);
  // A wire of the imposed edge and a free one: all its edges cut, or one.
  ZYLCXWire* wire = other.body->CreateWireInContainer();
  wire->InsertEdgeImpl(imposed, 0, 1, 1);
  wire->InsertEdgeImpl(free, 0, 1, 1);
  auto* wireItf = static_cast<ZYLWire*>(wire->GetDomainInterface());
  EXPECT_EQ(op.IsCutting(faces.bodyItf, shell, wireItf, 1), 0);
  EXPECT_EQ(op.IsCutting(faces.bodyItf, shell, wireItf, 0), 1);
  EXPECT_EQ(RaisedId([&] { op.IsCutting(nullptr, shell, wireItf, 0); }), ZYLSubdErrAbort);
  // A vertex imposed on an edge of the box's face cuts in its shell, and goes
  // with the shell's unset.
  ZYLSubdBoundingEdge* use = subdFace->GetFirstLoop()->GetFirstEdge();
  auto* side = dynamic_cast<ZYLCXEdge*>(use->GetClass());
  ZYLCXVertex* v = NewVertex(3.5, 0);
  op.SetCutting(box[0], Itf(side), 2, Itf(v), PointOn(side, 0.5), nullptr);
  EXPECT_EQ(op.RetrieveCuttingStatus(box[0], Itf(v)), 0);
  ZYLSubdBoundingEdge* through = nullptr;
  ZYLSubdIntersectionVertex* iv = RetrieveCuttingIVInShell(shell, Itf(v), &through);
  ASSERT_NE(iv, nullptr);
  EXPECT_EQ(through, use);
  ZYLSubdArrayOccurenceP inShell;
  RetrieveCuttingIVsInShell(shell, Itf(v), inShell);
  EXPECT_EQ(inShell.GetCount(), 1);
  op.UnsetCutting(shell, Itf(v));
  EXPECT_EQ(Cuttings(v), 0);
  op.UnsetCutting(box[0], Itf(imposed));
  EXPECT_EQ(op.IsCutting(nullptr, shell, Itf(imposed)), 0);
}

// A vertex whose point is no macro point cannot take the cutting's point:
// refused before anything is linked.
TEST_F(ImposedCuttingsTest, VertexWithoutMacroPointIsRefusedBeforeAnyChange) {
  auto* v = dynamic_cast<ZYLCXVertex*>(other.bodyItf->CreateVertex()->GetImpl());
  v->SetPoint(factory.CreateCartesianPoint(ZYLMathPoint(0.5, 0, 0)));
  made.push_back(v);
  ZYLCXEdge* side = Side(0);
  ZYLSubdBoundingEdge* use = side->GetSubdEdge(CXFace(), 2);
  const int32_t contents = Contents(use);
  EXPECT_EQ(RaisedId([&] { op.SetCutting(square, Itf(side), 2, Itf(v), PointOn(side, 0.5), nullptr); }),
            ZYLSubdErrAbort);
  EXPECT_EQ(Contents(use), contents);
  EXPECT_EQ(v->GetNbOccurences(), 0);
  ZYLCXVertex* corner = dynamic_cast<ZYLCXVertex*>(side->GetEndVertex());
  EXPECT_EQ(RaisedId([&] { op.SetCutting(square, Itf(corner), Itf(v), nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(v->GetNbOccurences(), 0);
}

}  // namespace

namespace {

// A face that a shell of its own body holds is not cut in another body:
// its pieces would replace it there and leave the shell holding a face
// gone. The refusal comes before the face is touched.
TEST_F(ImposedCuttingsTest, FaceOfAShellIsNotDisconnectedInAnotherBody) {
  ZYLCell* volume = faces.bodyItf->CreateVolume();
  ZYLShell* shell = faces.bodyItf->CreateShell(1);
  volume->AddBoundingCell(square, 1, shell);
  ZYLPCurve* across = nullptr;
  ZYLCXEdge* edge = EdgeInFace({0, 0.5}, {1, 0.5}, across);
  ImposeInFace(square, edge, across);
  op.SetCutting(square, Itf(Side(3)), 2, Itf(edge->GetStartVertex()), PointOn(Side(3), 0.5), nullptr);
  op.SetCutting(square, Itf(Side(1)), 2, Itf(edge->GetEndVertex()), PointOn(Side(1), 0.5), nullptr);
  ZYLSubdFaceSurface* subd = CXFace()->GetSubdFace();
  auto* cxShell = dynamic_cast<ZYLCXShell*>(shell->GetImpl());
  int count = -1;
  EXPECT_EQ(RaisedId([&] { delete[] op.DisconnectFace(square, count, other.bodyItf, nullptr, 0); }), ZYLSubdErrAbort);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(CXFace()->GetSubdFace(), subd);
  ASSERT_EQ(cxShell->GetFaces().GetCount(), 1);
  EXPECT_EQ(cxShell->GetFaces()[0], subd);
  EXPECT_EQ(subd->GetLeftShell(), cxShell);
  op.UnsetCutting(square, Itf(Side(3)), 2, Itf(edge->GetStartVertex()));
  op.UnsetCutting(square, Itf(Side(1)), 2, Itf(edge->GetEndVertex()));
  op.UnsetCutting(square, Itf(edge));
}

// The whole round trip: an edge of a wire of the other body imposed across
// the square, its ends on two opposite sides, disconnects the face of its
// shell into two halves, one on either side of the wire. The shell bounds
// a volume: the face takes the side of the material from it, and so do the
// two edge curves along the imposed edge.
TEST_F(ImposedCuttingsTest, ImposedEdgeAcrossTheSquareDisconnectsIt) {
  op.SetCreationBody(other.bodyItf);
  ZYLCell* volume = faces.bodyItf->CreateVolume();
  ZYLShell* shell = faces.bodyItf->CreateShell(1);
  volume->AddBoundingCell(square, 1, shell);
  ZYLPCurve* across = nullptr;
  ZYLCXEdge* edge = EdgeInFace({0, 0.5}, {1, 0.5}, across);
  ZYLCXWire* wire = other.body->CreateWireInContainer();
  wire->InsertEdgeImpl(edge, 0, 1, 1);
  ZYLCXEdge* left = Side(3);
  ZYLCXEdge* right = Side(1);
  ZYLCXCell* start = edge->GetStartVertex();
  ZYLCXCell* end = edge->GetEndVertex();
  ImposeInFace(square, edge, across);
  op.SetCutting(square, Itf(left), 2, Itf(start), PointOn(left, 0.5), nullptr);
  op.SetCutting(square, Itf(right), 2, Itf(end), PointOn(right, 0.5), nullptr);
  EXPECT_EQ(op.RetrieveCuttingStatus(square, Itf(left), 2, Itf(start)), 0);
  EXPECT_EQ(op.RetrieveCuttingStatus(square, Itf(right), 2, Itf(end)), 0);
  int count = 0;
  // The pieces keep their twins: their sides against the wire are read on
  // the edge curves along it.
  std::unique_ptr<ZYLFace*[]> pieces(op.DisconnectFace(square, count, faces.bodyItf, nullptr, 1));
  ASSERT_EQ(count, 2);
  for (int i = 0; i < count; ++i) EXPECT_NEAR(std::fabs(pieces[i]->CalcArea()), 0.5, 1e-9);
  // The cut put the wire's vertices in the face's body, and the wire left
  // its own with them: it comes back there before its sides are read.
  wire->Activate(other.body, 1);
  std::vector<short> positions;
  for (int i = 0; i < count; ++i) {
    int sideCount = 0;
    short position = 10;
    std::unique_ptr<ZYLFace*[]> side(
        op.PropagatePositionVsDisconnector(pieces[i], sideCount, shell, &position, other.bodyItf, nullptr));
    EXPECT_EQ(sideCount, 1);
    positions.push_back(position);
  }
  std::sort(positions.begin(), positions.end());
  EXPECT_EQ(positions, (std::vector<short>{-1, 1}));
  // The cuttings went into the pieces: the edge is imposed in neither; the
  // disconnection data goes, and the edge curves along the edge are plain.
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(RaisedId([&] { op.UnsetCutting(pieces[i], Itf(edge)); }), ZYLSubdErrAbort);
  op.CleanDisconnectInfo(shell);
  op.CleanDisconnectInfo(Itf(edge), 1, 0);
  std::vector<ZYLSubdOccurence*> along;
  edge->GetCopySubdEdges(along);
  for (ZYLSubdOccurence* occurrence : along) {
    if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(occurrence)) {
      EXPECT_EQ(curve->GetTwinData(), nullptr);
    }
  }
}

}  // namespace
