// The subdivision face of the square [0, 10]^2 with the hole [2, 4]^2:
// where points, edges and loops lie (against Open CASCADE's classifier on
// the same face), the loops' turning senses and the face's check, the
// meeting of loops, the confused-face link and the cuttings' removal.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>

#include <memory>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNOutput.h"
#include "ZYLPCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const PlanarRing SubdFacePositionsOuter{1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
const PlanarRing SubdFacePositionsHole{-1, {{2, 2}, {2, 4}, {4, 4}, {4, 2}}};

TopoDS_Face SubdFacePositionsOcct(const std::vector<PlanarRing>& rings) {
  auto wire = [](const PlanarRing& ring) {
    BRepBuilderAPI_MakePolygon polygon;
    for (const ZYLSurParam& c : ring.corners) polygon.Add(gp_Pnt(c.GetParamU(), c.GetParamV(), 0));
    polygon.Close();
    return polygon.Wire();
  };
  BRepBuilderAPI_MakeFace make(gp_Pln(), wire(rings[0]));
  for (size_t i = 1; i < rings.size(); ++i) make.Add(wire(rings[i]));
  return make.Face();
}

int SubdFacePositionsOcctCode(const TopoDS_Face& face, const ZYLSurParam& p, double tolerance) {
  BRepClass_FaceClassifier classifier(face, gp_Pnt2d(p.GetParamU(), p.GetParamV()), tolerance);
  switch (classifier.State()) {
    case TopAbs_IN: return ZYLSubdPosIn;
    case TopAbs_ON: return ZYLSubdPosBoundary;
    default: return ZYLSubdPosOut;
  }
}

class SubdFacePositionsTest : public ::testing::Test {
 protected:
  ZYLSubdFace* Square(const std::vector<PlanarRing>& rings) {
    plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLFace* face = faces.Face(plane, rings);
    auto* cx = dynamic_cast<ZYLCXFace*>(face->GetImpl());
    return cx->GetSubdFace();
  }
  static ZYLCXEdgeDomain* Loop(ZYLSubdFace* face, int32_t i) { return face->GetDomains()[i]->CastToLoop(); }
  // A free subdivision edge on a p-line of the plane from a to b.
  ZYLSubdEdge* Edge(const ZYLSurParam& a, const ZYLSurParam& b) {
    const double length = std::hypot(b.GetParamU() - a.GetParamU(), b.GetParamV() - a.GetParamV());
    ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(plane, a, b));
    auto edge = std::make_unique<ZYLSubdEdge>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                              factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length)));
    edges.push_back(std::move(edge));
    return edges.back().get();
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLPlane* plane = nullptr;
  std::vector<std::unique_ptr<ZYLSubdEdge>> edges;
};

TEST_F(SubdFacePositionsTest, PointsAgainstTheClassifier) {
  ZYLSubdFace* face = Square({SubdFacePositionsOuter, SubdFacePositionsHole});
  const TopoDS_Face occt = SubdFacePositionsOcct({SubdFacePositionsOuter, SubdFacePositionsHole});
  const double resolution = factory.GetResolution();
  const struct {
    const char* name;
    ZYLSurParam point;
    int position;
  } rows[] = {
      {"inside", {5, 8}, ZYLSubdPosIn},          {"in the hole", {3, 3}, ZYLSubdPosOut},
      {"beyond", {12, 5}, ZYLSubdPosOut},        {"on the outer loop", {0, 5}, ZYLSubdPosBoundary},
      {"on the hole", {3, 4}, ZYLSubdPosBoundary}, {"by the hole", {4.5, 3}, ZYLSubdPosIn},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdBoundingEdge* met = nullptr;
    ZYLCrvParam param;
    const ZYLSubdPosition position = face->MathematicalCalculatePosition(row.point, met, param);
    EXPECT_EQ(position, row.position);
    EXPECT_EQ(position, SubdFacePositionsOcctCode(occt, row.point, resolution));
    if (position != ZYLSubdPosBoundary) continue;
    // The edge met carries the point at the parameter given.
    ASSERT_NE(met, nullptr);
    ZYLSurParam at;
    met->RetrievePCurve()->EvalParam(param, at);
    EXPECT_NEAR(at.GetParamU(), row.point.GetParamU(), 1e-9);
    EXPECT_NEAR(at.GetParamV(), row.point.GetParamV(), 1e-9);
  }
}

TEST_F(SubdFacePositionsTest, EdgesAndLoops) {
  ZYLSubdFace* face = Square({SubdFacePositionsOuter, SubdFacePositionsHole});
  EXPECT_EQ(face->MathematicalCalculatePosition(Edge({5, 6}, {9, 6})), ZYLSubdPosIn);
  EXPECT_EQ(face->MathematicalCalculatePosition(Edge({2.5, 3}, {3.5, 3})), ZYLSubdPosOut);
  // Half out, half in: the middle decides.
  EXPECT_EQ(face->MathematicalCalculatePosition(Edge({-4, 5}, {6, 5})), ZYLSubdPosIn);
  // Along the boundary at every sample: an undetected confusion.
  OutputCapture debug(ZYLKRNOutput::GetDebugOutput());
  EXPECT_EQ(RaisedId([&] { face->MathematicalCalculatePosition(Edge({0, 2}, {0, 8})); }), ZYLSubdErrInvalidPosition);
  EXPECT_NE(debug.text.str().find("Erreur : une confusion Edge/Edge n'a pas ete detectee"), std::string::npos);

  ZYLCXEdgeDomain* outer = Loop(face, 0);
  ZYLCXEdgeDomain* hole = Loop(face, 1);
  EXPECT_EQ(outer->MathematicalCalculatePosition(hole), ZYLSubdPosIn);
  EXPECT_EQ(hole->MathematicalCalculatePosition(outer), ZYLSubdPosOut);
  EXPECT_EQ(outer->MathematicalCalculateOrientation(), ZYLSubdTrue);
  EXPECT_EQ(hole->MathematicalCalculateOrientation(), ZYLSubdFalse);
  // A loop without edges is undecided for the face.
  EXPECT_EQ(face->MathematicalCalculatePosition(static_cast<ZYLCXLoop*>(faces.body->CreateLoopInContainer(1))),
            ZYLSubdPosUnknown);
}

TEST_F(SubdFacePositionsTest, CheckOfTheLoops) {
  ZYLSubdFace* face = Square({SubdFacePositionsOuter, SubdFacePositionsHole});
  EXPECT_EQ(face->CheckBoundarySelfIntersection(), ZYLSubdFalse);
  // Loops whose uses are not linked end to start fail their own check.
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  EXPECT_EQ(RaisedId([&] { face->SubdCheck(); }), ZYLSubdErrInvalidPosition);
  EXPECT_NE(out.text.str().find("Liens d'adjacence KO"), std::string::npos);
  face->CloseBoundary();
  EXPECT_EQ(RaisedId([&] { face->SubdCheck(); }), 0u);
  // A hole said to run with the face turns the wrong way for it.
  Loop(face, 1)->SetOriVsFace(-1);
  const char* kind = nullptr;
  EXPECT_EQ(RaisedId([&] { face->SubdCheck(); }, &kind), ZYLSubdErrInvalidStatus);
  EXPECT_STREQ(kind, "ZYLSubdCheckIntError");
  Loop(face, 1)->SetOriVsFace(1);

  // A hole across the outer loop: the loops meet and the hole is not in.
  ZYLSubdFace* crossed = Square({SubdFacePositionsOuter, {-1, {{8, 4}, {8, 6}, {12, 6}, {12, 4}}}});
  EXPECT_EQ(crossed->CheckBoundarySelfIntersection(), ZYLSubdTrue);
}

// Two sides of the square meet at their shared corner only: with that
// corner known (a new point of its own, matched by place) they do not
// intersect; without it they do.
TEST_F(SubdFacePositionsTest, SharedEndsAreKnownWithinTheResolution) {
  ZYLSubdFace* face = Square({SubdFacePositionsOuter});
  ZYLCXEdgeDomain* loop = Loop(face, 0);
  ZYLSubdBoundingEdge* a = loop->GetFirstEdge();
  ZYLSubdBoundingEdge* b = a->GetNextInEdgeDomain();
  ZYLSubdArrayPointOnEdgeCurveP known(4);
  loop->ComputeAuthorizedPOECSForIntersection(a, b, &known, nullptr);
  ASSERT_EQ(known.GetCount(), 2);
  EXPECT_EQ(a->CheckGeometricIntersection(nullptr, b, &known), 0);
  ZYLSubdArrayPointOnEdgeCurveP none(4);
  EXPECT_EQ(a->CheckGeometricIntersection(nullptr, b, &none), 1);
  EXPECT_EQ(RaisedId([&] { a->CheckGeometricIntersection(nullptr, a, &none); }), ZYLSubdErrAbort);
  // Opposite sides are apart: no operator needed, no intersection.
  EXPECT_EQ(a->CheckGeometricIntersection(nullptr, b->GetNextInEdgeDomain(), &none), 0);
  EXPECT_EQ(a->GetBox(), nullptr);  // the checking variant keeps no box
}

TEST_F(SubdFacePositionsTest, PointInsideBesideAnEdge) {
  ZYLSubdFace* face = Square({SubdFacePositionsOuter, SubdFacePositionsHole});
  // Beside the bottom side at its middle (5, 0), the material above: the
  // first boundary met upwards is the top side, the middle (5, 5).
  ZYLSubdBoundingEdge* bottom = Loop(face, 0)->GetFirstEdge();
  ZYLSurParam uv;
  ASSERT_EQ(face->CalculatePointInside(bottom, 0.5, uv), ZYLSubdTrue);
  EXPECT_NEAR(uv.GetParamU(), 5, 1e-9);
  EXPECT_NEAR(uv.GetParamV(), 5, 1e-9);
  // Beside the hole's side at u = 2 (from (2, 2) up to (2, 4)), towards
  // the material (-u): the outer side u = 0 is met, the middle is u = 1.
  ZYLSubdBoundingEdge* holeSide = Loop(face, 1)->GetFirstEdge();
  ASSERT_EQ(face->CalculatePointInside(holeSide, 0.5, uv), ZYLSubdTrue);
  EXPECT_NEAR(uv.GetParamU(), 1, 1e-9);
  EXPECT_NEAR(uv.GetParamV(), 3, 1e-9);
}

// (this face's and the other's orientations against their classes before,
// relative orientation, the error, both orientations after)
TEST_F(SubdFacePositionsTest, ConfusedFacesLinkAfterTheirChecks) {
  const struct {
    short mine, its;
    ZYLSubdBoolean relative;
    uint32_t error;
    short mineAfter, itsAfter;
  } rows[] = {
      {2, 2, ZYLSubdFalse, 0, 1, -1},
      {-1, 2, ZYLSubdFalse, 0, -1, 1},
      {1, 2, ZYLSubdUnset, 0, 1, 2},
      {1, 1, ZYLSubdTrue, 0, 1, 1},
      {2, 1, ZYLSubdTrue, ZYLSubdErrAbort, 2, 1},
      {1, -1, ZYLSubdTrue, ZYLSubdErrAbort, 1, -1},
      {0, 2, ZYLSubdTrue, ZYLSubdErrAbort, 0, 2},
  };
  for (const auto& row : rows) {
    ZYLSubdFaceSurface a, b, former;
    a.SetOriVsClass(row.mine);
    b.SetOriVsClass(row.its);
    b.LinkConfusedFace(&former);
    EXPECT_EQ(RaisedId([&] { a.LinkConfusedFace(&b, row.relative); }), row.error);
    EXPECT_EQ(a.GetOriVsClass(), row.mineAfter);
    EXPECT_EQ(b.GetOriVsClass(), row.itsAfter);
    if (row.error) {
      EXPECT_EQ(a.GetConfusedFace(), nullptr);  // nothing changed
      EXPECT_EQ(b.GetConfusedFace(), &former);
      b.LinkConfusedFace(nullptr);
      continue;
    }
    EXPECT_EQ(b.GetConfusedFace(), &a);
    EXPECT_EQ(former.GetConfusedFace(), nullptr);
    EXPECT_EQ(a.RetrieveConfusionRelativeOri(), row.mineAfter == 2 || row.itsAfter == 2 ? 2 : row.mineAfter * row.itsAfter);
    a.Isolate();
    EXPECT_EQ(b.GetConfusedFace(), nullptr);
    EXPECT_EQ(RaisedId([&] { a.RetrieveConfusionRelativeOri(); }), ZYLSubdErrLinkBroken);
  }
  // A partner that does not name this face back is a broken link.
  ZYLSubdFaceSurface a, b;
  a.SetConfusedFace(&b);
  EXPECT_EQ(RaisedId([&] { a.Isolate(); }), ZYLSubdErrLinkBroken);
  a.SetConfusedFace(nullptr);
}

TEST_F(SubdFacePositionsTest, FlatteningStopsAt128) {
  ZYLSubdFaceSurface face;
  for (int i = 0; i < 128; ++i) face.SetFlattened(ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { face.SetFlattened(ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(face.GetNbFlatten(), 128);
  face.SetNbFlatten(0);
  EXPECT_EQ(RaisedId([&] { face.SetFlattened(ZYLSubdFalse); }), ZYLSubdErrAbort);
  EXPECT_EQ(face.GetNbFlatten(), 0);
}

// A cutting face whose isolation fails once: the others still go, and the
// first failure reaches the caller.
class SubdFacePositionsCutting : public ZYLSubdOccurence {
 public:
  explicit SubdFacePositionsCutting(int& deleted, bool fails) : _deleted(deleted), _fails(fails) {}
  ~SubdFacePositionsCutting() override { ++_deleted; }
  void Isolate() override {
    if (_fails) {
      _fails = false;
      ZYLSubdInternalRaise(ZYLSubdErrLinkBroken, "test", 1);
    }
    if (_container) _container->UnlinkIsoDimContent(this);
  }
  void SetContainer(ZYLSubdOccurence* container) override { _container = container; }
  ZYLSubdOccurence* GetContainer() override { return _container; }
  int32_t GetContainerDimension() override { return 0; }
  void SetContainerDimension(int32_t) override {}
  ZYLSubdBoolean IsModifiable() override { return ZYLSubdTrue; }

 private:
  int& _deleted;
  bool _fails;
  ZYLSubdOccurence* _container = nullptr;
};

TEST_F(SubdFacePositionsTest, RemoveCuttingsGoesOnAndRaisesTheFirstError) {
  ZYLSubdFace* face = Square({SubdFacePositionsOuter});
  int deleted = 0;
  auto* failing = new SubdFacePositionsCutting(deleted, true);
  face->LinkIsoDimContent(failing);
  face->LinkIsoDimContent(new SubdFacePositionsCutting(deleted, false));
  face->LinkIsoDimContent(new SubdFacePositionsCutting(deleted, false));
  EXPECT_EQ(RaisedId([&] { face->RemoveCuttings(); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(face->GetIsoDimContentsCount(), 1);  // the failing one stays
  face->RemoveCuttings();
  EXPECT_EQ(deleted, 3);
  EXPECT_EQ(face->GetIsoDimContentsCount(), 0);
}

TEST_F(SubdFacePositionsTest, OrientationAgainstTheMaterialFollowsTheShells) {
  ZYLSubdFace* plain = Square({SubdFacePositionsOuter});
  auto* face = static_cast<ZYLSubdBoundingFace*>(plain);
  ZYLCXShell* shell = faces.body->CreateShellInContainer(1);
  EXPECT_EQ(face->RetrieveOriVsMaterial(), ZYLSubdTrue);  // no shell, no skin
  face->SetShells(shell, nullptr);
  EXPECT_EQ(face->RetrieveOriVsMaterial(), ZYLSubdTrue);
  EXPECT_EQ(face->GetOriVsShell(shell), ZYLSubdTrue);
  face->SetShells(nullptr, shell);
  EXPECT_EQ(face->RetrieveOriVsMaterial(), ZYLSubdFalse);
  EXPECT_EQ(face->GetOriVsShell(shell), ZYLSubdFalse);
  EXPECT_EQ(face->IsAWall(), ZYLSubdFalse);
  face->SetShells(nullptr, nullptr);
  EXPECT_EQ(RaisedId([&] { face->GetOriVsShell(shell); }), ZYLSubdErrAbort);
  EXPECT_EQ(face->IsBoundingFace(), face);
}

}  // namespace
