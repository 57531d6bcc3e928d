// The loops of a planar subdivision face, the square [0, 10]^2 with the
// hole [2, 4]^2: where a point lies against one loop (box first, then the
// frontier with the use met), which way a loop turns, the loop against the
// 2D disconnector from its vertices, its complexity, its checks of the
// junctions, its dump and its destruction rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNOutput.h"
#include "ZYLPCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const PlanarRing LoopPositionsOuter{1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
const PlanarRing LoopPositionsHole{-1, {{2, 2}, {2, 4}, {4, 4}, {4, 2}}};

class LoopPositionsTest : public ::testing::Test {
 protected:
  ZYLSubdFace* Face(const std::vector<PlanarRing>& rings) {
    ZYLPlane* plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    auto* cx = dynamic_cast<ZYLCXFace*>(faces.Face(plane, rings)->GetImpl());
    return cx->GetSubdFace();
  }
  static ZYLCXEdgeDomain* Loop(ZYLSubdFace* face, int32_t i) { return face->GetDomains()[i]->CastToLoop(); }
  // The uses of loop in ring order.
  static std::vector<ZYLSubdBoundingEdge*> Uses(ZYLCXEdgeDomain* loop) {
    std::vector<ZYLSubdBoundingEdge*> uses;
    for (int32_t i = 0; i < loop->GetNbRingUses(); ++i) uses.push_back(loop->RetrieveEdge(i));
    return uses;
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
};

TEST_F(LoopPositionsTest, PointOnTheFrontierNamesTheUseMetAndItsParameter) {
  ZYLCXEdgeDomain* outer = Loop(Face({LoopPositionsOuter}), 0);
  const std::vector<ZYLSubdBoundingEdge*> uses = Uses(outer);
  ASSERT_EQ(uses.size(), 4u);
  const struct {
    const char* name;
    ZYLSurParam point;
    int position;
    int use;  // the use met on the frontier, -1 when none
  } rows[] = {
      {"on the first side", {5, 0}, ZYLSubdPosBoundary, 0},
      {"on the third side", {4, 10}, ZYLSubdPosBoundary, 2},
      {"inside", {5, 5}, ZYLSubdPosIn, -1},
      {"beside, within the box", {10 + 1e-3, 5}, ZYLSubdPosOut, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSubdBoundingEdge* met = nullptr;
    ZYLCrvParam param;
    EXPECT_EQ(outer->MathematicalCalculatePosition(row.point, met, param), row.position);
    if (row.use < 0) {
      EXPECT_EQ(met, nullptr);
      continue;
    }
    ASSERT_EQ(met, uses[static_cast<size_t>(row.use)]);
    ZYLSurParam at;
    met->RetrievePCurve()->EvalParam(param, at);
    EXPECT_NEAR(at.GetParamU(), row.point.GetParamU(), 1e-9);
    EXPECT_NEAR(at.GetParamV(), row.point.GetParamV(), 1e-9);
  }
}

TEST_F(LoopPositionsTest, PointOutsideTheBoxIsOutWithoutReadingTheUses) {
  ZYLCXEdgeDomain* outer = Loop(Face({LoopPositionsOuter}), 0);
  ZYLSubdBoundingEdge* met = nullptr;
  ZYLCrvParam param;
  ASSERT_EQ(outer->MathematicalCalculatePosition(ZYLSurParam(5, 5), met, param), ZYLSubdPosIn);
  // A use whose start can no longer be read on its p-curve: the point-in-
  // loop operator cannot be fed any more, so only the box can answer.
  ZYLSubdBoundingVertex* start = outer->GetFirstEdge()->GetStartVertex();
  ZYLPoint* kept = start->GetSupportPoint();
  kept->AddReference(static_cast<ZYLKRNObject*>(nullptr));
  start->SetSupportPoint(factory.CreateCartesianPoint(ZYLMathPoint(0, 0, 0)));
  EXPECT_EQ(outer->MathematicalCalculatePosition(ZYLSurParam(25, 5), met, param), ZYLSubdPosOut);
  EXPECT_EQ(outer->MathematicalCalculatePosition(ZYLSurParam(5, -3), met, param), ZYLSubdPosOut);
  EXPECT_EQ(RaisedId([&] { outer->MathematicalCalculatePosition(ZYLSurParam(5, 5), met, param); }), ZYLSubdErrAbort);
  start->SetSupportPoint(kept);
  kept->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
  EXPECT_EQ(outer->MathematicalCalculatePosition(ZYLSurParam(5, 5), met, param), ZYLSubdPosIn);
}

TEST_F(LoopPositionsTest, OrientationFollowsTheTurningSense) {
  const PlanarRing clockwise{1, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}};
  EXPECT_EQ(Loop(Face({LoopPositionsOuter}), 0)->MathematicalCalculateOrientation(), ZYLSubdTrue);
  EXPECT_EQ(Loop(Face({clockwise}), 0)->MathematicalCalculateOrientation(), ZYLSubdFalse);
}

TEST_F(LoopPositionsTest, PositionAgainstThe2DDisconnectorFromTheVertices) {
  ZYLCXEdgeDomain* outer = Loop(Face({LoopPositionsOuter}), 0);
  std::vector<ZYLSubdBoundingVertex*> vertices;
  for (ZYLSubdBoundingEdge* use : Uses(outer))
    for (ZYLSubdBoundingVertex* v : {use->GetStartVertex(), use->GetEndVertex()}) {
      v->SetTwinData(new ZYLSubdTwinVertexData(v));
      vertices.push_back(v);
    }
  ASSERT_EQ(vertices.size(), 8u);
  const struct {
    const char* name;
    std::vector<ZYLSubdPosition> positions;  // of the first vertices in ring order; the others unset
    ZYLSubdPosition expected;                 // 0: raises 0x2000d
  } rows[] = {
      {"all unset", {}, ZYLSubdPosUnset},
      {"in then boundary", {ZYLSubdPosIn, ZYLSubdPosBoundary}, ZYLSubdPosIn},
      {"boundary then in", {ZYLSubdPosBoundary, ZYLSubdPosIn}, ZYLSubdPosIn},
      {"unknown then out then unknown", {ZYLSubdPosUnknown, ZYLSubdPosOut, ZYLSubdPosUnknown}, ZYLSubdPosOut},
      {"boundary only", {ZYLSubdPosBoundary, ZYLSubdPosUnset, ZYLSubdPosBoundary}, ZYLSubdPosBoundary},
      {"in then out", {ZYLSubdPosIn, ZYLSubdPosBoundary, ZYLSubdPosOut}, ZYLSubdPosition(0)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (size_t i = 0; i < vertices.size(); ++i)
      vertices[i]->GetTwinData()->SetPositionVs2DDisconnector(i < row.positions.size() ? row.positions[i]
                                                                                       : ZYLSubdPosUnset);
    if (row.expected == 0) {
      EXPECT_EQ(RaisedId([&] { outer->RetrievePositionVs2DDisconnector(); }), ZYLSubdErrAbort);
      continue;
    }
    EXPECT_EQ(outer->RetrievePositionVs2DDisconnector(), row.expected);
  }
}

TEST_F(LoopPositionsTest, ComplexityCountsTheSpansOfEveryLoop) {
  ZYLSubdFace* face = Face({LoopPositionsOuter, LoopPositionsHole});
  // Each side is one span of its line.
  EXPECT_EQ(Loop(face, 0)->EvaluateComplexity(), 4);
  EXPECT_EQ(Loop(face, 1)->EvaluateComplexity(), 4);
  // The face adds its one patch.
  EXPECT_EQ(face->EvaluateComplexity(), 9);
}

TEST_F(LoopPositionsTest, CheckOfTheJunctions) {
  ZYLCXEdgeDomain* outer = Loop(Face({LoopPositionsOuter}), 0);
  // Uses whose ends are not linked yet.
  {
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    EXPECT_EQ(RaisedId([&] { outer->SubdCheck(); }), ZYLSubdErrInvalidPosition);
  }
  outer->Close();
  EXPECT_EQ(RaisedId([&] { outer->SubdCheck(); }), 0u);
  // A junction whose two ends forget each other.
  ZYLSubdBoundingVertex* end = outer->GetFirstEdge()->GetEndVertex();
  ZYLSubdBoundingVertex* next = end->GetAdjacentVertex();
  ASSERT_NE(next, nullptr);
  end->LinkAdjacentVertex(nullptr);
  {
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    const char* kind = nullptr;
    EXPECT_EQ(RaisedId([&] { outer->SubdCheck(); }, &kind), ZYLSubdErrInvalidPosition);
    EXPECT_STREQ(kind, "ZYLSubdCheckIntError");
    EXPECT_NE(out.text.str().find("] : Liens d'adjacence KO"), std::string::npos);
  }
  // While temporary results remain, ends without twins pass.
  GetParameters()->SetTemporarySubdRemaining(1);
  EXPECT_EQ(RaisedId([&] { outer->SubdCheck(); }), 0u);
  // One end with a twin data and not the other is inconsistent.
  end->SetTwinData(new ZYLSubdTwinVertexData(end));
  EXPECT_EQ(RaisedId([&] { outer->SubdCheck(); }), ZYLSubdErrAbort);
  GetParameters()->SetTemporarySubdRemaining(0);
  end->SetTwinData(nullptr);
  end->LinkAdjacentVertex(next);
  EXPECT_EQ(RaisedId([&] { outer->SubdCheck(); }), 0u);
}

TEST_F(LoopPositionsTest, DumpNamesEveryUseOnce) {
  ZYLCXEdgeDomain* outer = Loop(Face({LoopPositionsOuter}), 0);
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  outer->DumpSubd();
  const std::string text = out.text.str();
  EXPECT_EQ(text.rfind("Loop[" + std::to_string(outer->GetPersistentTag()) + "], IsHermetic =-1\n", 0), 0u);
  size_t lines = 0;
  for (size_t at = text.find("\nV["); at != std::string::npos; at = text.find("\nV[", at + 1)) ++lines;
  EXPECT_EQ(lines, 4u);
  EXPECT_EQ(text.find("(*)"), std::string::npos);
}

TEST_F(LoopPositionsTest, DestroyRefusesAHermeticLoopOnly) {
  ZYLSubdFace* face = Face({LoopPositionsOuter});
  ZYLCXEdgeDomain* outer = Loop(face, 0);
  EXPECT_EQ(RaisedId([&] { outer->Destroy(nullptr); }), 0u);
  outer->Hermetise();
  ASSERT_EQ(outer->IsHermetic(), ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { outer->Destroy(nullptr); }), ZYLSubdErrAbort);
  // The face's destruction stops there, its loop kept.
  EXPECT_EQ(RaisedId([&] { face->Destroy(nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(face->GetDomains().Size(), 1);
  outer->Dishermetise();
  EXPECT_EQ(RaisedId([&] { outer->Destroy(nullptr); }), 0u);
}

TEST_F(LoopPositionsTest, OrientationAgainstTheVolumeNeedsAFace) {
  auto* loop = static_cast<ZYLCXEdgeDomain*>(faces.body->CreateLoopInContainer(1));
  EXPECT_EQ(RaisedId([&] { loop->RetrieveOriVs3DFederator(); }), ZYLSubdErrLinkBroken);
}

}  // namespace
