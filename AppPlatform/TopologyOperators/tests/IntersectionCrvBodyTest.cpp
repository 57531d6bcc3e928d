#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <gp_Ax2.hxx>

#include <cmath>
#include <memory>
#include <vector>

#include "TestPeerBodies.h"
#include "TestPeerSolids.h"
#include "WireBodyFixture.h"
#include "ZYLCylinder.h"
#include "ZYLDynBooleanOperator.h"
#include "ZYLIntersectionCrvBodyOperator.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLPCurve.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopologyErrors.h"

namespace {

// A line (its origin and a unit direction, limits [-100, 100]) and the
// parameters along it where it meets the body.
struct LineRow {
  const char* name;
  ZYLMathPoint origin;
  ZYLMathVector direction;
  std::vector<double> params;
};

class IntersectionCrvBodyTest : public WireBodyTest {
 public:
  // Each row's line against the body: the points met, by parameter, on
  // the line; nothing left in the factory.
  void ExpectCrossings(ZYLBody* body, const std::vector<LineRow>& rows) {
    for (const auto& row : rows) {
      ZYLLine* line = factory.CreateLine(row.origin, row.direction, ZYLCrvLimits(-100, 100));
      std::unique_ptr<ZYLIntersectionCrvBodyOperator> op(ZYLDynCreateIntersectionCrvBody(&factory, line, body));
      const size_t before = Objects();
      op->Run();
      EXPECT_EQ(Objects(), before) << row.name;
      std::vector<double> params;
      op->BeginningPoint();
      while (op->NextPoint()) {
        params.push_back(op->GetParam());
        const ZYLMathPoint expected = row.origin + row.direction * op->GetParam();
        EXPECT_LT((op->GetPoint() - expected).Norm(), 1e-9) << row.name;
      }
      ASSERT_EQ(params.size(), row.params.size()) << row.name;
      for (size_t i = 0; i < params.size(); ++i) EXPECT_NEAR(params[i], row.params[i], 1e-9) << row.name;
    }
  }
};

// Lines against the box [0, 10]^3.
TEST_F(IntersectionCrvBodyTest, LinesAgainstABox) {
  ExpectCrossings(
      Box(10),
      {
          {"through two faces", ZYLMathPoint(5, 5, -3), ZYLMathVector(0, 0, 1), {3, 13}},
          {"backwards through them", ZYLMathPoint(5, 5, 20), ZYLMathVector(0, 0, -1), {10, 20}},
          {"through an edge and the opposite edge",
           ZYLMathPoint(0, 0, 5),
           ZYLMathVector(M_SQRT1_2, M_SQRT1_2, 0),
           {0, 10 * M_SQRT2}},
          {"through a vertex and the opposite one",
           ZYLMathPoint(0, 0, 0),
           ZYLMathVector(1, 1, 1) * (1 / std::sqrt(3.0)),
           {0, 10 * std::sqrt(3.0)}},
          {"along a face", ZYLMathPoint(-5, 5, 0), ZYLMathVector(1, 0, 0), {5, 15}},
          {"beside it", ZYLMathPoint(-5, 5, 11), ZYLMathVector(1, 0, 0), {}},
          {"grazing an edge from outside", ZYLMathPoint(5, -5, 5), ZYLMathVector(1, 1, 0) * M_SQRT1_2, {5 * M_SQRT2}},
      });
}

// A sheet: the half cylinder x^2 + y^2 = 25, y >= 0, 0 <= z <= 10, one face
// bounded by four p-lines of the cylinder (u in [0, pi], v in [0, 10]), or
// by edges of curves in space without p-curve on it (half circles, lines).
ZYLBody* HalfCylinder(ZYLGeoFactoryKRN& factory, bool iPCurves = true) {
  constexpr double kRadius = 5, kHeight = 10;
  ZYLCylinder* cylinder = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                                 ZYLMathVector(0, 1, 0), kRadius, ZYLSurLimits(0, 0, M_PI, kHeight));
  ZYLBody* sheet = factory.CreateBody();
  auto* body = dynamic_cast<ZYLCXBody*>(sheet->GetImpl());
  const ZYLSurParam corners[4] = {ZYLSurParam(0, 0), ZYLSurParam(M_PI, 0), ZYLSurParam(M_PI, kHeight),
                                  ZYLSurParam(0, kHeight)};
  ZYLCXVertex* vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i] = body->CreateVertexInContainer();
    vertices[i]->SetPoint(factory.CreateCartesianPoint(cylinder->EvalPoint(corners[i])), 1);
  }
  ZYLFace* faceItf = sheet->CreateFace();
  dynamic_cast<ZYLCXFace*>(faceItf->GetImpl())->SetSurface(cylinder, 1);
  ZYLLoop* loop = sheet->CreateLoop(1);
  for (int i = 0; i < 4; ++i) {
    // In space the top half circle runs from its vertex 3 to 2 (angles 0
    // to pi), against the loop.
    const bool top = i == 2;
    ZYLCXVertex* from = vertices[top ? 3 : i];
    ZYLCXVertex* to = vertices[top ? 2 : (i + 1) % 4];
    ZYLCurve* side = nullptr;
    double t0 = 0, t1 = 0;
    if (iPCurves) {
      side = factory.CreatePLine(cylinder, corners[i], corners[(i + 1) % 4]);
      t1 = std::hypot(corners[(i + 1) % 4].GetParamU() - corners[i].GetParamU(),
                      corners[(i + 1) % 4].GetParamV() - corners[i].GetParamV());
    } else if (i % 2 == 0) {
      side = factory.CreateCircle(ZYLMathPoint(0, 0, top ? kHeight : 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                  kRadius, ZYLCrvLimits(0, M_PI));
      t1 = M_PI;
    } else {
      side = factory.CreateLine(from->GetPoint()->GetMathPoint(), to->GetPoint()->GetMathPoint());
      t1 = kHeight;
    }
    ZYLSimCurve* curve = factory.CreateSimCurve(side);
    ZYLCXEdge* edge = body->CreateEdgeInContainer();
    edge->SetStartVertex(iPCurves ? vertices[i] : from);
    edge->SetEndVertex(iPCurves ? vertices[(i + 1) % 4] : to);
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t0)),
                                       factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t1)));
    faceItf->AddBoundingCell(edge->GetCellInterface(), top && !iPCurves ? -1 : 1, loop);
  }
  auto* shell = dynamic_cast<ZYLCXShell*>(sheet->CreateShell(3)->GetImpl());
  shell->AddCellImpl(dynamic_cast<ZYLCXFace*>(faceItf->GetImpl()), 1);
  sheet->AddDomain(shell->GetDomainInterface());
  return sheet;
}

// Lines against a face on a cylinder: crossings kept where they lie in the
// face, in the cylinder's parameters; the same whether the face's edges
// carry p-curves on the cylinder or only curves in space (projected onto
// it), and what the projection made leaves the factory.
TEST_F(IntersectionCrvBodyTest, LinesAgainstACurvedFace) {
  for (const bool pcurves : {true, false}) {
    SCOPED_TRACE(pcurves ? "p-curves" : "curves in space");
    ExpectCrossings(HalfCylinder(factory, pcurves),
                    {
                        {"across: the side y > 0 only", ZYLMathPoint(0, -10, 5), ZYLMathVector(0, 1, 0), {15}},
                        {"a chord meeting the face twice", ZYLMathPoint(-10, 3, 5), ZYLMathVector(1, 0, 0), {6, 14}},
                        {"the chord on the missing half", ZYLMathPoint(-10, -3, 5), ZYLMathVector(1, 0, 0), {}},
                        {"above the face", ZYLMathPoint(0, -10, 11), ZYLMathVector(0, 1, 0), {}},
                        {"through its top edge", ZYLMathPoint(0, -10, 10), ZYLMathVector(0, 1, 0), {15}},
                    });
  }
}

// Lines against a solid cylinder (radius 5, 0 <= z <= 10), whose side is
// closed by a seam with a p-curve for each of its two uses: the side's
// loop read through each use's own p-curve holds the whole side.
TEST_F(IntersectionCrvBodyTest, LinesAgainstASolidCylinder) {
  ExpectCrossings(BuildPeerBody(factory, PeerCylinder(0, 0, 0, 5, 10)),
                  {
                      {"across the side", ZYLMathPoint(0, -10, 5), ZYLMathVector(0, 1, 0), {5, 15}},
                      {"across the side through the seam", ZYLMathPoint(-10, 0, 5), ZYLMathVector(1, 0, 0), {5, 15}},
                      {"through both caps", ZYLMathPoint(1, 1, -5), ZYLMathVector(0, 0, 1), {5, 15}},
                      {"beside it", ZYLMathPoint(6, -10, 5), ZYLMathVector(0, 1, 0), {}},
                  });
}

TEST_F(IntersectionCrvBodyTest, BadInput) {
  ZYLBody* box = Box(10);
  EXPECT_THROW(ZYLDynCreateIntersectionCrvBody(&factory, nullptr, box), ZYLErrorException);
  ZYLLine* line = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0));
  EXPECT_THROW(ZYLDynCreateIntersectionCrvBody(&factory, line, nullptr), ZYLErrorException);
  std::unique_ptr<ZYLIntersectionCrvBodyOperator> op(ZYLDynCreateIntersectionCrvBody(&factory, line, box));
  op->Run();
  op->BeginningPoint();
  EXPECT_THROW(op->GetParam(), ZYLErrorException);
}

// The boolean operator refuses a type other than 1 to 3 and a missing body
// when it is made (its runs are compared with the peer's booleans in the
// solid features' build tests).
TEST_F(IntersectionCrvBodyTest, BooleanRefusesBadInputWhenMade) {
  ZYLBody* a = Box(10);
  for (int type : {0, 4}) EXPECT_THROW(ZYLDynCreateBoolean(&factory, type, a, a), ZYLErrorException) << type;
  EXPECT_THROW(ZYLDynCreateBoolean(&factory, ZYLDynUnion, a, nullptr), ZYLErrorException);
}

// The topology library's errors leave the operators as this library's
// classes, with their identifier and message.
TEST(TopOpErrors, TopologyErrorsAreConverted) {
  const struct {
    ZYLError* error;
    const char* expectedClass;
  } rows[] = {
      {new ZYLTopObjInputError(0x2000b), "ZYLTopOpInError"},
      {new ZYLTopObjInternalError(ZYLTopErrWrongCellKind), "ZYLTopOpIntError"},
      {new ZYLSubdInternalError(ZYLSubdErrAbort), "ZYLTopOpIntError"},
  };
  for (const auto& row : rows) {
    const std::string message = row.error->GetNLSMessage().ConvertToChar();
    const uint32_t id = row.error->GetId();
    try {
      ZYLTopOpConverting([&] { ZYLRaise(row.error, "origin.cpp", 12); });
      ADD_FAILURE();
    } catch (ZYLErrorException& e) {
      ZYLError* converted = e.Peek();
      EXPECT_STREQ(converted->IsA(), row.expectedClass);
      EXPECT_EQ(converted->GetId(), id);
      EXPECT_EQ(std::string(converted->GetNLSMessage().ConvertToChar()), message);
      EXPECT_EQ(converted->GetSourceLineNumber(), 12);
    }
  }
}

// A ball of radius 3 about the origin less its part below the plane
// x + z = 2: its sphere face is bounded by one circle off its latitudes
// (no seam edge), which runs once round the sphere's turn. Lines along z
// meet the plane, then the sphere above it; a line beyond the cap meets
// nothing.
TEST_F(IntersectionCrvBodyTest, LinesAgainstASphereCapCutAslant) {
  const TopoDS_Shape cap =
      PeerBoolean(PeerOperation::Inter, BRepPrimAPI_MakeSphere(gp_Pnt(0, 0, 0), 3).Shape(),
                  BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1, 0, 1), gp_Dir(1, 0, 1)), 20, 20).Shape());
  ASSERT_FALSE(cap.IsNull());
  ZYLBody* body = ZYLOccShapeConverter(&factory).ToBody(cap);
  ASSERT_NE(body, nullptr);
  const ZYLMathVector up(0, 0, 1);
  ExpectCrossings(body, {{"through the top", ZYLMathPoint(1, 0, -10), up, {11, 10 + std::sqrt(8.0)}},
                         {"aside", ZYLMathPoint(2, 0.5, -10), up, {10, 10 + std::sqrt(4.75)}},
                         {"behind the top", ZYLMathPoint(-0.5, 0, -10), up, {12.5, 10 + std::sqrt(8.75)}},
                         {"beyond the cap", ZYLMathPoint(-2.5, 0, -10), up, {}}});
}

}  // namespace
