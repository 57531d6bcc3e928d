// The subdivision edge's flag word and links: four-bit marks, the confused
// partner through isolation and destruction, owned ends, the counted
// support curve, the 3D box and the macro points of its ends.
#include <gtest/gtest.h>

#include <memory>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLEdgeCurve.h"
#include "ZYLMacroPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdCurveExtremity.h"
#include "ZYLMathSetOfPointsND.h"
#include "ZYLLine.h"
#include "ZYLCGAMEM.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdEdgeChecks.h"
#include "ZYLSubdParameters.h"
#include "ZYLTrace.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

TEST(SubdEdgeMarks, NewEdgeWordAndFourBitMarks) {
  ZYLSubdEdge edge;
  EXPECT_EQ(edge.GetFlagWord(), 0x222Fu);
  EXPECT_EQ(edge.GetMultiConfused(), ZYLSubdFalse);
  EXPECT_EQ(edge.GetOriVsClass(), ZYLSubdUnset);
  EXPECT_EQ(edge.GetDimension(), 1);
  EXPECT_EQ(edge.GetBox(), nullptr);

  struct Row {
    int written;
    int read;
  } rows[] = {{0, 0}, {1, 1}, {-1, -1}, {2, 2}, {5, 2}, {-7, 2}};
  for (const Row& row : rows) {
    ZYLSubdBoundingEdge bounding;
    bounding.SetOriVsEdgeDomain(ZYLSubdTrue);
    bounding.SetOriVsClass(static_cast<short>(row.written));
    EXPECT_EQ(bounding.GetOriVsClass(), row.read) << row.written;
    bounding.SetMultiConfused(static_cast<ZYLSubdBoolean>(row.written));
    EXPECT_EQ(bounding.GetMultiConfused(), row.read) << row.written;
    // The neighbouring marks and the upper half of the word are kept.
    EXPECT_EQ(bounding.GetOriVsEdgeDomain(), ZYLSubdTrue) << row.written;
    EXPECT_EQ((bounding.GetFlagWord() >> 12) & 0xFu, 2u) << row.written;
    EXPECT_EQ(bounding.GetFlagWord() >> 16, 0u) << row.written;
  }
}

// The in-chain mark shares the flag word with the marks and the bounding
// flag: none of them moves another, and no four-bit mark may cover it.
TEST(SubdEdgeMarks, InChainMarkKeptApartFromTheOtherMarks) {
  ZYLSubdBoundingEdge use;
  use.SetOriVsEdgeDomain(ZYLSubdFalse);
  use.SetInChain(1);
  use.SetBoundingOccurence(1);
  use.SetMultiConfused(ZYLSubdTrue);
  use.SetBoundingOccurence(0);
  EXPECT_EQ(use.IsInChain(), 1);
  EXPECT_EQ(use.GetOriVsEdgeDomain(), ZYLSubdFalse);
  EXPECT_EQ(use.GetMultiConfused(), ZYLSubdTrue);

  for (int shift : {14, 15, 16, 17, 18}) {
    EXPECT_EQ(RaisedId([&] { use.SetFlag(shift, ZYLSubdUndetermined); }), ZYLSubdErrAbort) << shift;
    EXPECT_EQ(use.IsInChain(), 1) << shift;
  }
  use.SetFlag(19, ZYLSubdFalse);  // the first mark above it
  EXPECT_EQ(use.IsInChain(), 1);
  use.SetInChain(0);
  EXPECT_EQ(use.IsInChain(), 0);
  EXPECT_EQ(use.GetFlag(19), ZYLSubdFalse);
  EXPECT_EQ(use.GetOriVsEdgeDomain(), ZYLSubdFalse);
  EXPECT_EQ(use.IsBoundingOccurence(), 0);
}

TEST(SubdEdgeMarks, UpdateClassAndOriFixesOrRefusesOrientations) {
  ZYLSubdEdge a, b;
  a.UpdateClassAndOri(&b, ZYLSubdFalse);
  EXPECT_EQ(a.GetOriVsClass(), ZYLSubdTrue);
  EXPECT_EQ(b.GetOriVsClass(), ZYLSubdFalse);
  ZYLSubdEdge c, d;
  d.SetOriVsClass(ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { c.UpdateClassAndOri(&d, ZYLSubdTrue); }), ZYLSubdErrInvalidBoolean);
  EXPECT_EQ(c.GetOriVsClass(), ZYLSubdUnset);
  EXPECT_EQ(d.GetOriVsClass(), ZYLSubdTrue);
}

// Neither the destructor nor Isolate may leave the partner naming a dead
// edge, nor the isolated edge naming its partner.
TEST(SubdEdgeMarks, ConfusedPartnersUnlinkedOnBothSides) {
  auto a = std::make_unique<ZYLSubdEdge>();
  ZYLSubdEdge b;
  a->LinkConfusedEdge(&b, ZYLSubdTrue);
  ASSERT_EQ(b.GetConfusedEdge(), a.get());
  a.reset();
  EXPECT_EQ(b.GetConfusedEdge(), nullptr);

  ZYLSubdEdge c, d;
  c.LinkConfusedEdge(&d, ZYLSubdFalse);
  EXPECT_EQ(c.RetrieveConfusionRelativeOri(), ZYLSubdFalse);
  c.Isolate();
  EXPECT_EQ(c.GetConfusedEdge(), nullptr);
  EXPECT_EQ(d.GetConfusedEdge(), nullptr);

  // A partner that does not point back is refused before anything changes.
  ZYLSubdEdge e, f, g;
  e.LinkConfusedEdge(&f, ZYLSubdTrue);
  f.SetConfusedEdge(&g);
  EXPECT_EQ(RaisedId([&] { e.Isolate(); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(e.GetConfusedEdge(), &f);
  f.SetConfusedEdge(nullptr);
  e.SetConfusedEdge(nullptr);
}

class SubdEdgeGeometryTest : public CubeTest {
 protected:
  // A subdivision edge along cube edge i, its ends occurrences of the cube
  // edge's vertices.
  std::unique_ptr<ZYLSubdEdge> Along(int i) {
    ZYLCXEdge* cell = cube->edges[i];
    ZYLEdgeCurve* curve = cell->GetCurve(nullptr);
    auto edge = std::make_unique<ZYLSubdEdge>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                              factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
    edge->GetStart()->SetClass(cube->vertices[cube->ends[i].first]);
    edge->GetEnd()->SetClass(cube->vertices[cube->ends[i].second]);
    return edge;
  }
  // The vertex's point made a macro point holding the old point.
  ZYLMacroPoint* MacroOf(ZYLCXVertex* vertex) {
    ZYLMacroPoint* macro = factory.CreateMacroPoint();
    macro->Append(vertex->GetPoint());
    vertex->SetPoint(macro);
    return macro;
  }
};

TEST_F(SubdEdgeGeometryTest, SupportCurveIsCountedAndEndsOwned) {
  ZYLEdgeCurve* curve = cube->edges[0]->GetCurve(nullptr);
  ZYLPointOnEdgeCurve* from = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0));
  ZYLPointOnEdgeCurve* to = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1));
  const uint32_t before = curve->GetUseCount();
  {
    auto edge = std::make_unique<ZYLSubdEdge>(curve, from, to);
    EXPECT_EQ(curve->GetUseCount(), before + 1);
    edge->SetSupportCurve(curve);  // unchanged: no second hold
    EXPECT_EQ(curve->GetUseCount(), before + 1);
    EXPECT_EQ(edge->GetStart()->GetEdge(), edge.get());
    EXPECT_EQ(edge->GetStart()->GetOriVsEdge(), ZYLSubdTrue);
    EXPECT_EQ(edge->GetEnd()->GetOriVsEdge(), ZYLSubdFalse);
    // An end taken over by another edge is that edge's to delete.
    ZYLSubdEdge other;
    other.LinkStart(edge->GetEnd());
    edge->SetEnd(nullptr);
    EXPECT_EQ(edge->GetEnd(), nullptr);
  }
  EXPECT_EQ(curve->GetUseCount(), before);
}

// Each edge, whatever its kind, holds a body of its own from the body pool
// and gives it back when it goes: what is set on one edge shows on no other,
// and a clone takes its original's support curve, not its ends.
TEST_F(SubdEdgeGeometryTest, EachEdgeHoldsItsOwnBodyUntilDeleted) {
  ZYLEdgeCurve* curve = cube->edges[0]->GetCurve(nullptr);
  ZYLCGAMEM::Statistics before{};
  ZYLCGAMEM::GetStatistics(&ZYLSubdEdgeBody::cganew, before);
  {
    auto use = std::make_unique<ZYLSubdEdgeCurve>(curve, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                                  factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
    ZYLSubdBoundingEdge bounding;
    ZYLSubdEdge plain;
    std::unique_ptr<ZYLSubdOccurence> clone(use->CloneSelf());
    auto* copy = dynamic_cast<ZYLSubdEdgeCurve*>(clone.get());
    ASSERT_NE(copy, nullptr);
    ZYLCGAMEM::Statistics during{};
    ZYLCGAMEM::GetStatistics(&ZYLSubdEdgeBody::cganew, during);
    EXPECT_EQ(during.live - before.live, 4);

    EXPECT_EQ(copy->GetSupportCurve(), use->GetSupportCurve());
    EXPECT_EQ(copy->GetStart(), nullptr);
    use->SetContainer(&plain);
    bounding.SetStart(use->GetStart());
    EXPECT_EQ(copy->GetContainer(), nullptr);
    EXPECT_EQ(plain.GetContainer(), nullptr);
    EXPECT_EQ(use->GetContainer(), &plain);
    EXPECT_EQ(plain.GetStart(), nullptr);
    EXPECT_EQ(bounding.GetEnd(), nullptr);
    EXPECT_EQ(bounding.RetrieveEdgeDomain(), nullptr);
    bounding.SetStart(nullptr);
    use->SetContainer(nullptr);
  }
  ZYLCGAMEM::Statistics after{};
  ZYLCGAMEM::GetStatistics(&ZYLSubdEdgeBody::cganew, after);
  EXPECT_EQ(after.live, before.live);
  EXPECT_EQ(after.allocations - before.allocations, 4);
}

TEST_F(SubdEdgeGeometryTest, ThreeDimensionalBoxIsCachedUntilReset) {
  std::unique_ptr<ZYLSubdEdge> edge = Along(0);
  ZYLSubdBoundingBox* box = edge->CalculateBoxOnSupport();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->GetUV(), nullptr);
  EXPECT_EQ(box->GetUV()->GetSurface(), nullptr);
  ASSERT_NE(box->GetXYZ(), nullptr);
  const ZYLMathBox* space = box->GetXYZ()->GetMathBox();
  ASSERT_NE(space, nullptr);
  const ZYLMathPoint a = Cube::Corner(cube->ends[0].first), b = Cube::Corner(cube->ends[0].second);
  EXPECT_NEAR(space->GetLow().GetX(), std::min(a.GetX(), b.GetX()), 1e-9);
  EXPECT_NEAR(space->GetHigh().GetX(), std::max(a.GetX(), b.GetX()), 1e-9);
  EXPECT_NEAR(space->GetHigh().GetZ(), std::max(a.GetZ(), b.GetZ()), 1e-9);
  EXPECT_EQ(edge->Calculate3DEdgeBox(), box);
  edge->ResetBoundingBox();
  EXPECT_NE(edge->CalculateBoxOnSupport(), nullptr);

  ZYLSubdEdge bare;
  EXPECT_EQ(RaisedId([&] { bare.CalculateBoxOnSupport(); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { bare.Calculate3DEdgeBox(); }), ZYLSubdErrAbort);
  EXPECT_EQ(bare.ReturnPCurve(), nullptr);
  EXPECT_EQ(bare.ReturnSurface(), nullptr);
  EXPECT_EQ(RaisedId([&] { bare.RetrieveCurve(); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { bare.RetrieveSurface(); }), ZYLSubdErrAbort);
}

TEST_F(SubdEdgeGeometryTest, EdgeCurveMiddleAndAttachedSupport) {
  std::unique_ptr<ZYLSubdEdge> edge = Along(0);
  short orientation = 0;
  // Without class: the ends' edge curve, orientation unknown.
  EXPECT_EQ(edge->RetrieveEdgeCurve(&orientation), cube->edges[0]->GetCurve(nullptr));
  EXPECT_EQ(orientation, ZYLSubdUnset);
  ZYLCrvParam middle;
  edge->EvaluateGeometricalMiddle(0.25, middle);
  EXPECT_NEAR(middle.GetParam(), 0.25, 1e-12);
  ZYLMathPoint point;
  edge->EvaluateGeometricalMiddle(0.5, point);
  const ZYLMathPoint a = Cube::Corner(cube->ends[0].first), b = Cube::Corner(cube->ends[0].second);
  EXPECT_NEAR(point.GetX(), (a.GetX() + b.GetX()) / 2, 1e-9);
  EXPECT_NEAR(point.GetY(), (a.GetY() + b.GetY()) / 2, 1e-9);
  EXPECT_EQ(RaisedId([&] { edge->AttachPCurve(nullptr); }), ZYLSubdErrAbort);

  // Ends on two different edge curves.
  ZYLEdgeCurve* other = cube->edges[1]->GetCurve(nullptr);
  edge->GetEnd()->SetSupportPoint(factory.CreatePointOnEdgeCurve(other, ZYLCrvParam(1)));
  EXPECT_EQ(RaisedId([&] { edge->RetrieveEdgeCurve(nullptr); }), ZYLSubdErrAbort);
}

// Both ends are checked before the first append: a refused end leaves the
// other's macro point as it was.
TEST_F(SubdEdgeGeometryTest, MacroPointsCheckedBeforeAnyAppend) {
  std::unique_ptr<ZYLSubdEdge> edge = Along(0);
  ZYLMacroPoint* first = MacroOf(cube->vertices[cube->ends[0].first]);
  ZYLMacroPoint* last = MacroOf(cube->vertices[cube->ends[0].second]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  const int firstCount = first->GetNumberOfPoints(), lastCount = last->GetNumberOfPoints();

  edge->GetEnd()->SetClass(nullptr);
  EXPECT_EQ(RaisedId([&] { edge->UpdateMacroPoints(); }), ZYLSubdErrAbort);
  EXPECT_EQ(first->GetNumberOfPoints(), firstCount);

  edge->GetEnd()->SetClass(cube->vertices[cube->ends[0].second]);
  edge->UpdateMacroPoints();
  EXPECT_EQ(first->GetNumberOfPoints(), firstCount + 1);
  EXPECT_EQ(last->GetNumberOfPoints(), lastCount + 1);
  EXPECT_GT(first->Locate(edge->GetStart()->GetSupportPoint()), 0);
}

}  // namespace

namespace {

// Reports between two edges along one cube edge: the source's end holds
// an intersection vertex of the end's concrete vertex.
class SubdEdgeReportTest : public SubdEdgeGeometryTest {
 protected:
  ZYLSubdIntersectionVertex* LayOn(ZYLSubdBoundingVertex* end, ZYLCXVertex* cell) {
    ZYLSubdIntersectionVertex* vertex = ZYLSubdIntersectionVertex::CreateNonZero(
        end->GetSupportPoint(), end->GetEdge()->RetrieveCurve(), ZYLSubdLocationEnd);
    end->LinkIsoDimContent(vertex);
    cell->LinkOccurence(vertex);
    return vertex;
  }
  static void Release(ZYLSubdEdge* edge) {
    for (ZYLSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()})
      while (end && end->GetIsoDimContentsCount() > 0) {
        ZYLSubdOccurence* content = (*end->GetIsoDimContents())[0];
        content->Isolate();
        delete content;
      }
  }
};

TEST_F(SubdEdgeReportTest, BoundaryReportsPairEndsByOrientation) {
  std::unique_ptr<ZYLSubdEdge> source = Along(0);
  ZYLCXVertex* cell = cube->vertices[cube->ends[0].second];
  LayOn(source->GetEnd(), cell);
  const struct {
    ZYLSubdBoolean orientation;
    bool onStart;  // where the report lands
  } rows[] = {{ZYLSubdTrue, false}, {ZYLSubdFalse, true}};
  for (const auto& row : rows) {
    std::unique_ptr<ZYLSubdEdge> receiver = Along(0);
    receiver->ReportBoundary(source.get(), row.orientation, ZYLSubdFalse);
    ZYLSubdBoundingVertex* landed = row.onStart ? receiver->GetStart() : receiver->GetEnd();
    ZYLSubdBoundingVertex* other = row.onStart ? receiver->GetEnd() : receiver->GetStart();
    ASSERT_EQ(landed->GetIsoDimContentsCount(), 1) << row.orientation;
    EXPECT_EQ((*landed->GetIsoDimContents())[0]->GetClass(), cell);
    EXPECT_EQ(other->GetIsoDimContentsCount(), 0);
    // Mode 1 finds the report made; mode 0 on a vertex holding one refuses.
    receiver->ReportBoundary(source.get(), row.orientation, ZYLSubdTrue);
    EXPECT_EQ(landed->GetIsoDimContentsCount(), 1);
    EXPECT_EQ(RaisedId([&] { receiver->ReportBoundary(source.get(), row.orientation, ZYLSubdFalse); }),
              static_cast<uint32_t>(ZYLSubdErrAbort));
    EXPECT_EQ(RaisedId([&] { receiver->ReportBoundary(source.get(), ZYLSubdUnset, ZYLSubdFalse); }),
              static_cast<uint32_t>(ZYLSubdErrInvalidBoolean));
    Release(receiver.get());
  }
  // A source end holding two intersection vertices: disconnection error.
  LayOn(source->GetEnd(), cell);
  std::unique_ptr<ZYLSubdEdge> receiver = Along(0);
  EXPECT_EQ(RaisedId([&] { receiver->ReportBoundary(source.get(), ZYLSubdTrue, ZYLSubdFalse); }), 0x20005u);
  EXPECT_EQ(receiver->GetEnd()->GetIsoDimContentsCount(), 0);
  Release(source.get());
}

// Without cutting vertex on the source nothing is reported, and no
// confused partner is needed; with one, the partner is required.
TEST_F(SubdEdgeReportTest, DoubleReportNeedsAPartnerOnlyForCuttings) {
  std::unique_ptr<ZYLSubdEdge> source = Along(0);
  std::unique_ptr<ZYLSubdEdge> receiver = Along(0);
  receiver->DoubleReport(source.get(), ZYLSubdTrue);
  EXPECT_EQ(receiver->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(RaisedId([&] { receiver->DoubleReportBoundary(source.get(), ZYLSubdTrue); }),
            static_cast<uint32_t>(ZYLSubdErrLinkBroken));
}

}  // namespace

namespace {

// The checks of a concrete edge's subdivision edges against its edge
// curve (a concrete edge of its own on the cube edge's curve).
TEST_F(SubdEdgeGeometryTest, ChecksReportOrientationAndOrder) {
  ZYLCXEdge* cell = cube->body->CreateEdgeInContainer();
  cell->SetCurve(cube->edges[0]->GetCurve(nullptr), 1);
  std::unique_ptr<ZYLSubdEdge> edge = Along(0);
  cell->LinkOccurence(edge.get());
  ZYLTrace* check = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchCheck);
  const int previous = *check->GetOnOffPointer();
  *check->GetOnOffPointer() = 0;
  edge->SetOriVsClass(ZYLSubdFalse);
  EXPECT_EQ(ZYLSubdCheckEdge("off", cell, 1), 0);  // the switch off: nothing checked
  *check->GetOnOffPointer() = 1;
  const struct {
    short orientation;
    bool backwards;
    int failed;
    const char* status;
  } rows[] = {{ZYLSubdUnset, false, 0, "Status = OK"},
              {ZYLSubdTrue, false, 0, "Status = OK"},
              {ZYLSubdFalse, false, 1, "Status = **** Ori KO ****"},
              {ZYLSubdTrue, true, 1, "StartOnEC (1) > EndOnEC (0)"}};
  ZYLEdgeCurve* curve = cube->edges[0]->GetCurve(nullptr);
  for (const auto& row : rows) {
    edge->SetOriVsClass(row.orientation);
    edge->GetStart()->SetSupportPoint(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(row.backwards ? 1 : 0)));
    edge->GetEnd()->SetSupportPoint(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(row.backwards ? 0 : 1)));
    std::string said;
    int failed = 0;
    {
      OutputCapture out(ZYLKRNOutput::GetDebugOutput());
      failed = ZYLSubdCheckEdge("T", cell, 1);
      said = out.text.str();
    }
    EXPECT_EQ(failed, row.failed) << row.orientation;
    EXPECT_NE(said.find(row.status), std::string::npos) << said;
  }
  ZYLSubdEdge bare;
  bare.SetOriVsClass(ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { ZYLSubdCheckEdgeOrientation("T", cell, &bare, 0); }),
            static_cast<uint32_t>(ZYLSubdErrAbort));
  *check->GetOnOffPointer() = previous;
}

}  // namespace

namespace {

// A session on a factory of its own.
class SubdCurveExtremityTest : public ::testing::Test {
 protected:
  SubdCurveExtremityTest() : run(&factory) {}
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run;
};

TEST_F(SubdCurveExtremityTest, MergedCurveOfCoincidentCurves) {
  // The merge works on the component curves; the points lie on their
  // edge curves.
  ZYLCurve* a = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0));
  ZYLCurve* b = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0));
  ZYLEdgeCurve* onA = factory.CreateSimCurve(a);
  ZYLEdgeCurve* onB = factory.CreateSimCurve(b);
  auto at = [&](ZYLCurve* c, double t) {
    return factory.CreatePointOnEdgeCurve(c == a ? onA : onB, ZYLCrvParam(t));
  };
  EXPECT_EQ(ZYLSubdEdgeCurveComputation(a, a, at(a, 0), at(a, 1), at(a, 0), at(a, 1), 1e-3, 1, 1, 1), a);
  ZYLCurve* merged = ZYLSubdEdgeCurveComputation(a, b, at(a, 0), at(a, 1), at(b, 1), at(b, 0), 1e-3, 1, 1, -1);
  ASSERT_NE(merged, nullptr);
  EXPECT_NE(merged, a);
  const struct {
    int relative, first, second;
  } refused[] = {{0, 1, 1}, {1, 2, 1}, {1, 1, 0}};
  for (const auto& row : refused)
    EXPECT_EQ(RaisedId([&] {
                ZYLSubdEdgeCurveComputation(a, b, at(a, 0), at(a, 1), at(b, 0), at(b, 1), 1e-3, row.relative,
                                            row.first, row.second);
              }),
              static_cast<uint32_t>(ZYLSubdErrAbort));
}

TEST_F(SubdCurveExtremityTest, RecordsAndMissingSupport) {
  ZYLSubdCurveExtremity extremity;
  EXPECT_EQ(extremity.GetPropagationVsSupport(), ZYLSubdUnset);
  EXPECT_EQ(extremity.GetPosition(), ZYLSubdLocationNoGeometry);
  EXPECT_EQ(RaisedId([&] { ZYLSubdCurveExtremity copy(extremity); }),
            static_cast<uint32_t>(ZYLSubdErrCopyOrEqualOpIllegal));
  ZYLSubdCurveExtremity other;
  ZYLMathSetOfPointsND mapping(2);
  EXPECT_EQ(RaisedId([&] {
              extremity.PropagateConfusionBetweenCurveExtremity(&other, nullptr, nullptr, nullptr, mapping);
            }),
            static_cast<uint32_t>(ZYLSubdErrAbort));
}

}  // namespace
