// Sharpness of an edge between two faces against closed forms: a body of
// two faces meeting along one edge from (0, 0, 0) to (1, 0, 0), the first
// on the plane z = 0 (u along x, v along y), the second on a surface given
// by each case, with p-curves on both faces and the edge curve merged from
// them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCylinder.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLKnotVector.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTopSharpness.h"

namespace {

// Builds small open bodies by hand and checks what their shared edges answer about the junction of
// the two faces: continuity, convexity and angle. EdgeSharpnessTwoFaces assembles geometry and
// topology through the implementation classes, and the tests then query through the interface
// pointers it keeps. The fixture supplies the second surface for the standard cases and the
// factory behind the objects. The propagation tests use the same notion on whole bodies: a walk
// from a face crosses an edge of continuity 2 and stops at one of continuity 1.
template <class Impl, class Itf>
Impl* EdgeSharpnessOf(Itf* itf) {
  // Null when the implementation is not an Impl. Callers dereference the result at once, so Impl
  // has to match the kind of cell passed.
  return dynamic_cast<Impl*>(itf->GetImpl());
}

// Holds plain pointers and releases nothing, so it can be returned by value: a copy refers to the
// same body and cells. The second p-curve must run over parameters 0 to 1 from (0, 0, 0) to (1, 0,
// 0), because the curve, the vertices and the end points below are laid on that range.
struct EdgeSharpnessTwoFaces {
  // The second face's surface and p-curve (from the factory), its
  // orientation on the surface.
  EdgeSharpnessTwoFaces(ZYLGeoFactoryKRN& factory, ZYLSurface* second, ZYLPCurve* secondCurve, short secondOrientation) {
    bodyItf = factory.CreateBody();
    body = EdgeSharpnessOf<ZYLCXBody>(bodyItf);
    ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    pcurves[0] = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
    pcurves[1] = secondCurve;
    // Both p-curves enter with the range 0 to 1 and in the same direction, so parameter 0 of the
    // merged curve is the start vertex and parameter 1 the end vertex.
    curve = factory.CreateMergedCurve(pcurves[0], ZYLCrvParam(0), ZYLCrvParam(1), pcurves[1], ZYLCrvParam(0),
                                      ZYLCrvParam(1), 1.0);
    ZYLCXVertex* v[2];
    for (int i = 0; i < 2; ++i) {
      v[i] = EdgeSharpnessOf<ZYLCXVertex>(bodyItf->CreateVertex());
      v[i]->SetPoint(factory.CreateCartesianPoint(ZYLMathPoint(i, 0, 0)), 1);
    }
    edgeItf = static_cast<ZYLEdge*>(bodyItf->CreateEdge());
    edge = EdgeSharpnessOf<ZYLCXEdge>(edgeItf);
    edge->SetStartVertex(v[0]);
    edge->SetEndVertex(v[1]);
    edge->SetCurve(curve, 1);
    // These two points serve three times: for the edge itself and for its geometry on both faces,
    // so all of them agree on where the edge ends.
    ZYLPointOnEdgeCurve* start = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
    ZYLPointOnEdgeCurve* end = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
    edge->SetVerticesPointsOnEdgeCurve(start, end);
    shell = EdgeSharpnessOf<ZYLCXShell>(bodyItf->CreateShell(3));
    ZYLSurface* surfaces[2] = {plane, second};
    const short orientations[2] = {1, secondOrientation};
    // The faces use the edge in opposite directions, which puts them on opposite sides of it. With
    // normal +z and direction +x the first face lies towards z cross x = +y; in the coplanar case
    // the second, run along -x, lies towards -y.
    const short sides[2] = {1, -1};
    for (int f = 0; f < 2; ++f) {
      ZYLFace* face = bodyItf->CreateFace();
      faceItfs[f] = face;
      faces[f] = EdgeSharpnessOf<ZYLCXFace>(face);
      faces[f]->SetSurface(surfaces[f], orientations[f]);
      // The side given to the loop is given again to SetGeometryOnFace, so the p-curve is filed
      // under the same use of the edge. The loop holds this one edge and is not closed.
      face->AddBoundingCell(edgeItf, sides[f], bodyItf->CreateLoop(1));
      edge->SetGeometryOnFace(faces[f], sides[f], pcurves[f], start, end);
      // Both faces must be in this shell: EvalGlobalSharpness raises 0x20010 when it is given a
      // shell that does not hold them.
      shell->AddCellImpl(faces[f], 1);
    }
    bodyItf->AddDomain(shell->GetDomainInterface());
  }
  ZYLBody* bodyItf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLEdge* edgeItf = nullptr;
  ZYLCXEdge* edge = nullptr;
  ZYLEdgeCurve* curve = nullptr;
  ZYLPCurve* pcurves[2] = {};
  ZYLFace* faceItfs[2] = {};
  ZYLCXFace* faces[2] = {};
  ZYLCXShell* shell = nullptr;
};

class EdgeSharpnessTest : public ::testing::Test {
 protected:
  // The check level outlives a single test, so the value returned here is kept and TearDown puts
  // it back.
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

  // The plane z = 0 again (coplanar), the plane y = 0 with its normal -y
  // (a box edge), the cylinder of axis x through (0, 0, 1) touching z = 0
  // along the edge (reversed so that its normal is +z there).
  EdgeSharpnessTwoFaces Coplanar() {
    ZYLPlane* p = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    return EdgeSharpnessTwoFaces(factory, p, factory.CreatePLine(p, ZYLSurParam(0, 0), ZYLSurParam(1, 0)), 1);
  }
  EdgeSharpnessTwoFaces BoxEdge() {
    // The normal is u cross v = (1, 0, 0) x (0, 0, 1) = (0, -1, 0). With u still along x, the
    // p-curve has the same parameters as on the plane z = 0.
    ZYLPlane* p = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1));
    return EdgeSharpnessTwoFaces(factory, p, factory.CreatePLine(p, ZYLSurParam(0, 0), ZYLSurParam(1, 0)), 1);
  }
  EdgeSharpnessTwoFaces Tangent() {
    // Angle 0 lies at (0, 0, 1) + 1 * (0, 0, -1) = (0, 0, 0), so the p-curve from (0, 0) to (0, 1)
    // stays at angle 0 and runs from x = 0 to x = 1, well inside the limits.
    ZYLCylinder* c = factory.CreateCylinder(ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, -1),
                                            1.0, ZYLSurLimits(-ZYLPI, -10, ZYLPI, 10));
    return EdgeSharpnessTwoFaces(factory, c, factory.CreatePLine(c, ZYLSurParam(0, 0), ZYLSurParam(0, 1)), -1);
  }

  // Google Test makes a new fixture for each test, so no body is shared between tests.
  ZYLGeoFactoryKRN factory;

 private:
  int _previousCheck = 0;
};

}  // namespace

TEST_F(EdgeSharpnessTest, GlobalSharpnessAgainstClosedForms) {
  struct Row {
    const char* name;
    // A function rather than a finished body, so that the body is built inside the loop, under the
    // trace naming its row.
    std::function<EdgeSharpnessTwoFaces()> make;
    int continuity;
    // The accepted values: the box edge passes with either sign, the smooth cases only with 0.
    std::vector<int> convexities;
  };
  const Row rows[] = {
      {"coplanar", [this] { return Coplanar(); }, 2, {0}},
      {"box edge", [this] { return BoxEdge(); }, 1, {1, -1}},
      {"plane tangent to a cylinder", [this] { return Tangent(); }, 2, {0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EdgeSharpnessTwoFaces two = row.make();
    // Asked once without a shell and once with the faces' own shell; the answer has to be the
    // same.
    for (ZYLShell* shell : {static_cast<ZYLShell*>(nullptr), static_cast<ZYLShell*>(two.shell->GetDomainInterface())}) {
      // Neither 9 nor the orientation 0 below is an expected answer, so a value the call leaves
      // untouched fails the test.
      ZYLTopSharpness result(9, 9);
      short orientation = 0;
      two.edgeItf->EvalGlobalSharpness(two.faceItfs[0], two.faceItfs[1], result, &orientation, shell);
      EXPECT_EQ(result.GetContinuity(), row.continuity);
      bool expected = false;
      for (int c : row.convexities) expected = expected || result.GetConvexity() == c;
      EXPECT_TRUE(expected) << result.GetConvexity();
      EXPECT_EQ(orientation, 1);
    }
    ZYLCXBody::CheckActivation();
  }
}

TEST_F(EdgeSharpnessTest, LocalSharpnessOfABoxEdgeIsARightAngle) {
  EdgeSharpnessTwoFaces two = BoxEdge();
  ZYLTopSharpness result;
  // The normals +z and -y are perpendicular, hence a quarter turn, here at the middle of the edge.
  const double angle = two.edgeItf->EvalSharpness(ZYLCrvParam(0.5), two.faceItfs[0], two.faceItfs[1], result);
  EXPECT_NEAR(angle, ZYLPIBY2, 1e-12);
  EXPECT_EQ(result.GetContinuity(), 1);
  EXPECT_TRUE(result.GetConvexity() == 1 || result.GetConvexity() == -1);
  // Coplanar faces: angle 0, smooth.
  EdgeSharpnessTwoFaces flat = Coplanar();
  EXPECT_NEAR(flat.edgeItf->EvalSharpness(ZYLCrvParam(0.5), flat.faceItfs[0], flat.faceItfs[1], result), 0, 1e-12);
  EXPECT_EQ(result.GetContinuity(), 2);
  // A null face raises an error here, whereas EvalGlobalSharpness reports one through its result
  // and a message.
  EXPECT_EQ(RaisedId([&] { two.edgeItf->EvalSharpness(ZYLCrvParam(0.5), nullptr, two.faceItfs[1], result); }),
            0x20008u);
}

TEST_F(EdgeSharpnessTest, RecordedSmoothJunctionIsReadBack) {
  EdgeSharpnessTwoFaces two = BoxEdge();
  ZYLTopSharpness result;
  // Another continuity than smooth records nothing.
  two.edgeItf->SetSharpness(two.faceItfs[0], two.faceItfs[1], 1, 1);
  two.edgeItf->EvalGlobalSharpness(two.faceItfs[0], two.faceItfs[1], result);
  EXPECT_EQ(result.GetContinuity(), 1);
  // The geometry of a box edge gives continuity 1, so reading back 2 shows that the recorded
  // junction takes precedence over the computed one.
  two.edgeItf->SetSharpness(two.faceItfs[0], two.faceItfs[1], 2, 1);
  two.edgeItf->EvalGlobalSharpness(two.faceItfs[0], two.faceItfs[1], result);
  EXPECT_EQ(result.GetContinuity(), 2);
  EXPECT_EQ(result.GetConvexity(), 1);
  EXPECT_EQ(RaisedId([&] { two.edgeItf->SetSharpness(two.faceItfs[0], nullptr, 2, 1); }), 0x2000au);
  // A face outside the shell given.
  EdgeSharpnessTwoFaces other = BoxEdge();
  // The other body is built alike but has its own shell and faces. The smooth junction recorded
  // above does not spare the call its check of the shell.
  EXPECT_EQ(RaisedId([&] {
              two.edgeItf->EvalGlobalSharpness(two.faceItfs[0], two.faceItfs[1], result, nullptr,
                                               static_cast<ZYLShell*>(other.shell->GetDomainInterface()));
            }),
            0x20010u);
}

TEST_F(EdgeSharpnessTest, NullFaceGivesNothingKnownAndSaysSo) {
  EdgeSharpnessTwoFaces two = BoxEdge();
  // Starts from values other than the expected 0, 0 and 2, so that the call has to write all
  // three.
  ZYLTopSharpness result(1, 1);
  short orientation = 0;
  // Has to exist before the call, since the message is looked for in its text afterwards.
  ErrorOutput errors;
  two.edgeItf->EvalGlobalSharpness(two.faceItfs[0], nullptr, result, &orientation);
  EXPECT_EQ(result.GetContinuity(), 0);
  EXPECT_EQ(result.GetConvexity(), 0);
  EXPECT_EQ(orientation, 2);
  EXPECT_NE(errors.text.str().find(" ZYLEdge::EvalGlobalSharpness : Faces are not given ..."), std::string::npos);
}

TEST_F(EdgeSharpnessTest, VanishingPCurveDerivativeGivesNoConvexity) {
  // The second face on the plane z = 0 turned over (normal -z): the faces
  // fold flat onto each other, the mixed product vanishes and the
  // curvatures decide; the second p-curve starts with a zero derivative.
  ZYLPlane* p = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, -1, 0));
  const ZYLKnotVector knots(2, {0.0, 1.0}, {3, 3});
  // Degree 2 with poles 0, 0 and 1 along u gives u(t) = t * t: it still runs from 0 to 1, but its
  // derivative 2t is 0 at the start vertex.
  ZYLPCurve* slow = factory.CreatePNurbs(p, knots, {ZYLMathPoint2D(0, 0), ZYLMathPoint2D(0, 0), ZYLMathPoint2D(1, 0)}, {});
  EdgeSharpnessTwoFaces two(factory, p, slow, 1);
  ZYLTopSharpness result(9, 9);
  two.edgeItf->EvalGlobalSharpness(two.faceItfs[0], two.faceItfs[1], result);
  EXPECT_EQ(result.GetContinuity(), 1);
  EXPECT_EQ(result.GetConvexity(), 0);
  // Parameter 0 is where the derivative vanishes, so scaling by its length would divide by zero.
  // The angle only has to be a number; its value is left open.
  const double angle = two.edgeItf->EvalSharpness(ZYLCrvParam(0), two.faceItfs[0], two.faceItfs[1], result);
  EXPECT_FALSE(std::isnan(angle));
  EXPECT_EQ(result.GetConvexity(), 0);
}

TEST_F(EdgeSharpnessTest, FacePropagationCrossesSmoothEdgesOnly) {
  struct Row {
    const char* name;
    std::function<EdgeSharpnessTwoFaces()> make;
    // The number of faces expected back, the starting face not counted.
    int reached;
  };
  const Row rows[] = {{"coplanar", [this] { return Coplanar(); }, 1},
                      {"tangent", [this] { return Tangent(); }, 1},
                      {"box edge", [this] { return BoxEdge(); }, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EdgeSharpnessTwoFaces two = row.make();
    ZYLListPtr<ZYLFace> from;
    from.Append(two.faceItfs[0]);
    const ZYLListPtr<ZYLFace> reached = two.bodyItf->ZYLFacePropagate(&from);
    // Stops the test on a mismatch, because the list is indexed from 1 below and an empty one has
    // no such entry.
    ASSERT_EQ(reached.Size(), row.reached);
    if (row.reached) {
      EXPECT_EQ(reached[1], two.faceItfs[1]);
    }
    // Both faces given: neither comes back.
    from.Append(two.faceItfs[1]);
    EXPECT_EQ(two.bodyItf->ZYLFacePropagate(&from).Size(), 0);
    ZYLCXBody::CheckActivation();
  }
}

namespace {

// A strip of n coplanar unit squares along x on z = 0, each on a plane of
// its own; square i - 1 and square i share the edge at x = i (p-curves on
// both planes), the outer sides are left out.
struct EdgeSharpnessStrip {
  EdgeSharpnessStrip(ZYLGeoFactoryKRN& factory, int n) {
    body = factory.CreateBody();
    std::vector<ZYLPlane*> planes;
    for (int i = 0; i < n; ++i) {
      // The planes coincide but are separate objects, so neighbouring squares lie on different
      // surfaces and their edge needs a p-curve on both. On each of them (u, v) equals (x, y).
      planes.push_back(factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)));
      faces.push_back(body->CreateFace());
      EdgeSharpnessOf<ZYLCXFace>(faces.back())->SetSurface(planes.back(), 1);
    }
    ZYLShell* shell = body->CreateShell(3);
    std::vector<ZYLLoop*> loops;
    for (int i = 0; i < n; ++i) loops.push_back(body->CreateLoop(1));
    // Starts at 1 because n squares have n - 1 common edges: for n = 3 they are x = 1 between
    // squares 0 and 1, and x = 2 between squares 1 and 2. A single square gets none.
    for (int i = 1; i < n; ++i) {
      const auto at = static_cast<size_t>(i);
      ZYLPCurve* left = factory.CreatePLine(planes[at - 1], ZYLSurParam(i, 0), ZYLSurParam(i, 1));
      ZYLPCurve* right = factory.CreatePLine(planes[at], ZYLSurParam(i, 0), ZYLSurParam(i, 1));
      ZYLEdgeCurve* curve =
          factory.CreateMergedCurve(left, ZYLCrvParam(0), ZYLCrvParam(1), right, ZYLCrvParam(0), ZYLCrvParam(1), 1e-3);
      ZYLEdge* edge = body->CreateEdge();
      // The vertices belong to this edge alone and get no point; its ends are placed by the points
      // on the edge curve below.
      edge->AddBoundingCell(body->CreateVertex(), 1, nullptr);
      edge->AddBoundingCell(body->CreateVertex(), -1, nullptr);
      edge->SetCurve(curve, 1);
      ZYLPointOnEdgeCurve* start = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
      ZYLPointOnEdgeCurve* end = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
      edge->SetVerticesPointsOnEdgeCurve(start, end);
      // Running along +y with normal +z, the edge has z cross y = -x on its left, where square i -
      // 1 lies; square i takes it reversed.
      faces[at - 1]->AddBoundingCell(edge, 1, loops[at - 1]);
      faces[at]->AddBoundingCell(edge, -1, loops[at]);
      auto* cx = EdgeSharpnessOf<ZYLCXEdge>(edge);
      cx->SetGeometryOnFace(EdgeSharpnessOf<ZYLCXFace>(faces[at - 1]), 1, left, start, end);
      cx->SetGeometryOnFace(EdgeSharpnessOf<ZYLCXFace>(faces[at]), -1, right, start, end);
    }
    for (ZYLFace* face : faces) shell->AddCell(face, 1);
    body->AddDomain(shell);
  }
  ZYLBody* body = nullptr;
  std::vector<ZYLFace*> faces;
};

}  // namespace

TEST_F(EdgeSharpnessTest, LongSmoothPatchPropagatesOnASmallStack) {
  constexpr int squares = 1500;
  EdgeSharpnessStrip strip(factory, squares);
  ZYLListPtr<ZYLFace> from;
  from.Append(strip.faces.front());
  // Declared outside the call so that the result is still there once the walk on the small stack
  // has ended.
  ZYLListPtr<ZYLFace> reached;
  // A walk that recursed per face would overflow this stack.
  ASSERT_TRUE(RunOnSmallStack([&] { reached = strip.body->ZYLFacePropagate(&from); }));
  ASSERT_EQ(reached.Size(), squares - 1);
  EXPECT_EQ(reached[1], strip.faces[1]);
  // A strip offers one way forward, so faces come back in order: entry k is square k, counting
  // entries from 1 and squares from 0. The last entry, 1499, is therefore the far end.
  EXPECT_EQ(reached[reached.Size()], strip.faces.back());
}
