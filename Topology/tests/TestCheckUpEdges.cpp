// The check-up of edges, vertices and vertex domains, and the edge check
// attribute.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestCheckUpCube.h"
#include "ZYLCXCheckUpTools.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLEdgeCheckAttribute.h"
#include "ZYLKRNDebug.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLSubdEdge.h"

namespace {

// Runs the check-up on single edges, vertices and vertex domains in the body of the cube fixture,
// then drives the edge check attribute directly. Each check-up test hands objects to a reporter
// and looks up the first finding with a given subject and keyword; the pointer it gets leads into
// the reporter's own findings, so it is used while that reporter lives and after its last
// Generate. The attribute tests set limits by kind, call Check for a count of limits exceeded, and
// use GetObjects to see whether both faces can still be reached.
const ZYLCX_CHECKUP::Finding* Find(const ZYLCX_CHECKUP& reporter, const std::string& subject,
                                   const std::string& keyword) {
  for (const ZYLCX_CHECKUP::Finding& f : reporter.GetFindings())
    if (f.subject == subject && f.keyword == keyword) return &f;
  return nullptr;
}

// Adds loose edges and vertices to the cube: they are made in the body's container but put in no
// domain, so a test must hand them to the reporter itself.
class CheckUpEdgeTest : public CheckUpCubeTest {
 protected:
  // A free edge of the body from a to b on a line (from at parameter
  // startAt, to at endAt), running along its curve when sense is 1.
  ZYLCXEdge* FreeEdge(ZYLCXVertex* a, ZYLCXVertex* b, double startAt, double endAt, short sense) {
    ZYLCXEdge* edge = cube->body->CreateEdgeInContainer();
    edge->SetStartVertex(a);
    edge->SetEndVertex(b);
    // The line is the same whatever the vertices and parameters are, so a caller can set the
    // parameter order apart from the vertex positions. With startAt 1 the start point lies at (1,
    // 0, 5) even if vertex a is at the origin end.
    ZYLEdgeCurve* curve = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(0, 0, 5), ZYLMathPoint(1, 0, 5)));
    edge->SetCurve(curve, sense);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(startAt)),
                                       factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(endAt)));
    return edge;
  }
  ZYLCXVertex* FreeVertex(const ZYLMathPoint& p) {
    ZYLCXVertex* vertex = cube->body->CreateVertexInContainer();
    vertex->SetPoint(factory.CreateCartesianPoint(p), 1);
    return vertex;
  }

};

TEST_F(CheckUpEdgeTest, TheOrderOfTheEdgePointsFollowsItsSense) {
  struct Row {
    double startAt, endAt;
    short sense;
    const char* subject;
    const char* keyword;  // empty: a respect
  };
  // Parameters must rise along the edge for sense 1 and fall for sense -1: 1 to 0 is right against
  // the curve and fails along it. Equal parameters have no order to judge.
  const Row rows[] = {{0, 1, 1, "VertexGeometryOrientation", ""},
                      {1, 0, -1, "VertexGeometryOrientation", ""},
                      {1, 0, 1, "VertexGeometryOrientation", "Failed"},
                      {0.5, 0.5, 1, "EdgeLength", "Degenerated"}};
  for (const Row& row : rows) {
    ZYLCXEdge* edge = FreeEdge(FreeVertex(ZYLMathPoint(0, 0, 5)), FreeVertex(ZYLMathPoint(1, 0, 5)), row.startAt,
                               row.endAt, row.sense);
    ZYLCX_CHECKUP reporter("order", 1);
    reporter.Generate(edge);
    const ZYLCX_CHECKUP::Finding* f = Find(reporter, row.subject, row.keyword);
    ASSERT_NE(f, nullptr) << row.startAt << " " << row.endAt << " " << row.sense;
    const bool degenerate = std::string(row.subject) == "EdgeLength";
    // Either result of the orientation rule must be there when the edge has length, and neither
    // when it is degenerate: the length finding then takes its place.
    EXPECT_EQ(Find(reporter, "VertexGeometryOrientation", "") != nullptr ||
                  Find(reporter, "VertexGeometryOrientation", "Failed") != nullptr,
              !degenerate);
    if (!degenerate) {
      // The sign gives the edge's sense, not the order found, so the failing row with sense 1
      // still shows a plus.
      EXPECT_EQ(f->strings[0], row.sense == 1 ? "+" : "-");
    }
  }
}

// The scale of parameter differences: the largest of 1 and the ends of the
// curve's limits; 1 without a curve.
TEST_F(CheckUpEdgeTest, TheParameterScaleFollowsTheCurveLimits) {
  const struct {
    // The ends count by magnitude: limits -5 and 3 give 5, while -0.5 and 0.25 both stay under the
    // floor of 1.
    double low, high, scale;
  } rows[] = {{0, 1, 1}, {-5, 3, 5}, {2, 1e6, 1e6}, {-0.5, 0.25, 1}};
  for (const auto& row : rows) {
    ZYLLine* line = factory.CreateLine(ZYLMathPoint(0, 0, 7), ZYLMathVector(1, 0, 0), ZYLCrvLimits(row.low, row.high));
    EXPECT_EQ(ZYLCXCheckUpParamScale(line), row.scale) << row.low << " " << row.high;
  }
  EXPECT_EQ(ZYLCXCheckUpParamScale(nullptr), 1);
}

TEST_F(CheckUpEdgeTest, AnEdgeFromAVertexToItselfIsNamedSo) {
  ZYLCXVertex* vertex = FreeVertex(ZYLMathPoint(0, 0, 5));
  ZYLCXEdge* edge = FreeEdge(vertex, vertex, 0, 1, 1);
  ZYLCX_CHECKUP reporter("loop edge", 1);
  reporter.Generate(edge);
  EXPECT_NE(Find(reporter, "Boundary", "SameVertex"), nullptr);
  // Neither outcome of comparing the two end vertices appears, since one vertex at distance 0 from
  // itself would otherwise read as coincident.
  EXPECT_EQ(Find(reporter, "GeometryVertices", ""), nullptr);
  EXPECT_EQ(Find(reporter, "GeometryVertices", "Coincident"), nullptr);
}

TEST_F(CheckUpEdgeTest, AVertexHoldingItsEdgesEndsIsSound) {
  ZYLCX_CHECKUP reporter("vertex", 1);
  reporter.Generate(cube->vertices[0]);
  // The three edge ends counted below are there because the fixture appended them to the macro
  // points when it made the cube; the box builder gives a vertex its location only.
  const ZYLCX_CHECKUP::Finding* f = Find(reporter, "PoecMacroPoint", "");
  ASSERT_NE(f, nullptr);
  // Its three edges' ends, its location, its six subdivision vertices.
  EXPECT_EQ(f->integers, (std::vector<int32_t>{3, 0, 1, 6, 0}));
  EXPECT_EQ(reporter.NumberOfErrors(), 0);
}

TEST_F(CheckUpEdgeTest, AVertexWithoutMacroPointAndEmptyVertexDomains) {
  ZYLCXVertexInFace* inFace = cube->body->CreateVertexInFaceInContainer();
  ZYLCXVertexInVolume* inVolume = cube->body->CreateVertexInVolumeInContainer();
  ZYLCXVertex* plain = FreeVertex(ZYLMathPoint(3, 3, 3));
  ZYLCX_CHECKUP reporter("vertices", 0);
  // One reporter gathers the findings of all three objects, which stay apart by subject and
  // keyword.
  for (ZYLKRNObject* object : std::vector<ZYLKRNObject*>{inFace, inVolume, plain}) reporter.Generate(object);
  const ZYLCX_CHECKUP::Finding* face = Find(reporter, "VertexInFace", "Empty");
  const ZYLCX_CHECKUP::Finding* volume = Find(reporter, "VertexInVolume", "Empty");
  ASSERT_NE(face, nullptr);
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(face->category, ZYLCX_CHECKUP::CategoryWorkingData);
  EXPECT_EQ(volume->category, ZYLCX_CHECKUP::CategoryWorkingData);
  EXPECT_NE(Find(reporter, "Basics", "NoMacroPoint"), nullptr);
}

TEST_F(CheckUpEdgeTest, BooleanWorkingDataLeftOnAnEdge) {
  ZYLCXEdge* edge = cube->edges[0];
  edge->SetIsScar(ZYLSubdTrue);
  ZYLCX_CHECKUP reporter("scar", 0);
  reporter.Generate(edge);
  const ZYLCX_CHECKUP::Finding* f = Find(reporter, "BooleanData", "IsScar");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->category, ZYLCX_CHECKUP::CategoryWorkingData);
  EXPECT_EQ(Find(reporter, "BooleanData", "ReportDone"), nullptr);
  edge->SetIsScar(ZYLSubdFalse);
}

TEST_F(CheckUpEdgeTest, TheCheckAttributeMeasuresTheGapOverItsLimit) {
  ZYLCXEdge* edge = cube->edges[0];
  ZYLEdgeCheckAttribute* attribute = ZYLCreateCheckAttribute(edge, cube->bodyItf);
  ASSERT_EQ(static_cast<ZYLKRNAttribute*>(attribute), edge->GetAttribute(ZYLEdgeCheckAttribute::GetAttributeDef()));
  // Starts at a value no count can have, so the 0 expected below must have been written by Check.
  int count = -1;
  attribute->SetMax(2, 1e-6);  // not a kind: nothing to measure
  EXPECT_EQ(attribute->Check(count), nullptr);
  EXPECT_EQ(count, 0);
  // The limit acts by its size: taken with its sign, -0.01 would be exceeded even by a gap of 0,
  // but the count stays 0 here and becomes 1 once the gap is 0.05.
  attribute->SetMax(ZYLEdgeCheckAttribute::KindGap, -0.01);
  EXPECT_EQ(attribute->Check(count), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_NEAR(attribute->GetLastGap(), 0, 1e-12);
  // The second face's p-curve moved off the edge by 0.05.
  ZYLKRNContainer* container = nullptr;
  ZYLEdgeCurve* curve = nullptr;
  ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;
  ZYLPCurve *first = nullptr, *second = nullptr;
  ASSERT_EQ(attribute->GetObjects(container, curve, start, end, first, second), 0);
  auto* line = dynamic_cast<ZYLPLine*>(second);
  ASSERT_NE(line, nullptr);
  double u = 0, v = 0, du = 0, dv = 0;
  line->GetOrigin(u, v);
  line->GetDirection(du, dv);
  // Moves the origin along (-dv, du), the normal of the line, and keeps the direction, so the
  // p-curve stays parallel to itself. For direction (1, 0) this adds 0.05 to v; the shift equals
  // 0.05 because the direction has length 1.
  line->Set(u - dv * 0.05, v + du * 0.05, du, dv);
  EXPECT_EQ(attribute->Check(count), nullptr);
  EXPECT_EQ(count, 1);
  EXPECT_NEAR(attribute->GetLastGap(), 0.05, 1e-9);
  // The gap limit stays in force beside this one, so the count adds both kinds: the gap of 0.05
  // and an angle of about 1.57 over 0.1.
  attribute->SetMax(ZYLEdgeCheckAttribute::KindAngle, 0.1);
  attribute->Check(count);
  EXPECT_EQ(count, 2);  // the box's faces meet at a right angle
  // The edge's check-up consults it and reports nothing of it.
  ZYLCX_CHECKUP reporter("attribute", 0);
  reporter.Generate(edge);
  for (const ZYLCX_CHECKUP::Finding& f : reporter.GetFindings()) EXPECT_NE(f.kind, ZYLCX_CHECKUP::KindError);
}

TEST_F(CheckUpEdgeTest, ACheckAttributeWithoutFacesCountsNothing) {
  ZYLCXFace* none[2] = {nullptr, nullptr};
  ZYLEdgeCheckAttribute* attribute = ZYLCreateCheckAttribute(cube->edges[0], none);
  // A limit of 0 is the tightest there is, so the count of 0 below comes from having no faces to
  // measure, not from a gap within the limit.
  attribute->SetMax(ZYLEdgeCheckAttribute::KindGap, 0);
  int count = -1;
  EXPECT_EQ(attribute->Check(count), nullptr);
  EXPECT_EQ(count, 0);
  // A copy keeps the same limits and references.
  ZYLEdgeCheckAttribute copy(*attribute);
  ZYLKRNContainer* container = nullptr;
  ZYLEdgeCurve* curve = nullptr;
  ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;
  ZYLPCurve *first = nullptr, *second = nullptr;
  // GetObjects answers 1 when a face is missing and 0 when both are found; the copy has taken over
  // the null faces.
  EXPECT_EQ(copy.GetObjects(container, curve, start, end, first, second), 1);
}

TEST_F(CheckUpEdgeTest, TheBodyGivesTheEdgeItsTwoFaces) {
  // Given the body in place of two faces, the call finds the edge's neighbours itself, so both
  // p-curves can be fetched.
  ZYLEdgeCheckAttribute* attribute = ZYLCreateCheckAttribute(cube->edges[0], cube->bodyItf);
  ZYLKRNContainer* container = nullptr;
  ZYLEdgeCurve* curve = nullptr;
  ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;
  ZYLPCurve *first = nullptr, *second = nullptr;
  ASSERT_EQ(attribute->GetObjects(container, curve, start, end, first, second), 0);
  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);
}

}  // namespace

namespace {

TEST_F(CheckUpEdgeTest, AFaceRemovedUnderACheckAttributeReadsAsMissing) {
  ZYLCXFace* faces[2] = {cube->body->CreateFaceInContainer(), cube->body->CreateFaceInContainer()};
  ZYLCXEdge* edge = cube->edges[0];
  ZYLEdgeCheckAttribute* attribute = ZYLCreateCheckAttribute(edge, faces);
  attribute->SetMax(ZYLEdgeCheckAttribute::KindGap, 0);
  // The face is removed while the attribute still refers to it; from then on GetObjects has to
  // answer as it does for a face that was never given.
  factory.Remove(static_cast<ZYLKRNObject*>(faces[0]));
  // Kept, the removed face stays whole and is seen as removed.
  ZYLKRNContainer* container = nullptr;
  ZYLEdgeCurve* curve = nullptr;
  ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;
  ZYLPCurve *first = nullptr, *second = nullptr;
  EXPECT_EQ(attribute->GetObjects(container, curve, start, end, first, second), 1);
  int count = -1;
  EXPECT_EQ(attribute->Check(count), nullptr);
  EXPECT_EQ(count, 0);
  // The attribute's end lets the face go.
  edge->ReleaseAttribute(attribute);
  // The released attribute must no longer be found on the edge, and the pointer to it is not used
  // past this point.
  EXPECT_EQ(edge->GetAttribute(ZYLEdgeCheckAttribute::GetAttributeDef()), nullptr);
}

}  // namespace
