// Skins from loops of p-curves (outer loop and holes, either way round),
// the geometry-to-topology base (freeze at GetResult) and the hybrid
// operators' base.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OccPeerMeasures.h"
#include "WireBodyFixture.h"
#include "ZYLHybOperatorCx2.h"
#include "ZYLKnotVector.h"
#include "ZYLKRNJournal.h"
#include "ZYLNurbsSurface.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLPCurve.h"
#include "ZYLSkinOperator.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopOpMoreErrors.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLWireOperator.h"

namespace {

// Checks that closed loops of p-curves become one bounded face, that gaps and bad input are
// refused, and that the base classes of the operators keep their promises on freezing, tolerance
// and results. The fixture supplies the factory, the plane and a body; its two helpers draw a
// square in a surface's parameters and measure a finished body through OCC. The tests on skins and
// wires follow one order: construct the operator, set its options, Run, then GetResult. That last
// call also applies the freeze mode, so frozen state is only looked at after it.
class SkinLoopsTest : public WireBodyTest {
 public:
  // The p-lines of a square of side size at (u, v), anticlockwise or not.
  std::vector<ZYLPCurve*> Square(ZYLSurface* s, double u, double v, double size, bool anticlockwise) {
    // Corners run anticlockwise from (u, v). The other way round starts at the same corner and
    // visits 0, 3, 2, 1, so each p-line still starts where the one before it ended.
    const ZYLSurParam c[4] = {{u, v}, {u + size, v}, {u + size, v + size}, {u, v + size}};
    std::vector<ZYLPCurve*> lines;
    for (int i = 0; i < 4; ++i) {
      const int a = anticlockwise ? i : (4 - i) % 4, b = anticlockwise ? (i + 1) % 4 : (3 - i + 4) % 4;
      lines.push_back(factory.CreatePLine(s, c[a], c[b]));
    }
    return lines;
  }
  double Area(ZYLBody* body) {
    ZYLOccShapeConverter converter(&factory);
    const TopoDS_Shape shape = converter.ToShape(body);
    // An invalid shape fails the test here without stopping it; the area is still returned.
    EXPECT_TRUE(OccValid(shape));
    return OccArea(shape);
  }
};

// An outer square and a hole, each given either way round and with one
// p-line reversed, on a plane and on a flat NURBS patch: a valid face of
// the area between them, made from the surface (21).
TEST_F(SkinLoopsTest, OuterLoopAndHoleMakeAValidFaceEitherWayRound) {
  std::vector<ZYLMathPoint> grid;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) grid.emplace_back(10.0 * i, 10.0 * j, 0);
  // Degree 1 with both end knots doubled makes the patch bilinear: parameters in [0, 1] cover a 10
  // by 10 square, so one unit of parameter is 10 units of length.
  ZYLNurbsSurface* patch = factory.CreateNurbsSurface(ZYLKnotVector(1, {0, 1}, {2, 2}), ZYLKnotVector(1, {0, 1}, {2, 2}), grid, {});
  const struct {
    const char* name;
    ZYLSurface* surface;
    double size, hole;  // in the surface's parameters
    bool outerAnticlockwise, holeAnticlockwise;
  } cases[] = {
      {"plane", plane, 10, 2, true, false},
      {"plane, loops turned", plane, 10, 2, false, true},
      {"NURBS patch", patch, 1, 0.2, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ZYLPCurve*> outer = Square(c.surface, 0, 0, c.size, c.outerAnticlockwise);
    // The hole covers 4 to 6 on the plane and 0.4 to 0.6 on the patch, which is also 4 to 6 in
    // space. Hence the one expected area of 100 - 4 for all rows.
    std::vector<ZYLPCurve*> hole = Square(c.surface, 0.4 * c.size, 0.4 * c.size, c.hole, c.holeAnticlockwise);
    // One p-line of each loop runs against its neighbours.
    outer[1] = factory.CreatePLine(c.surface, [&] {
      // The old high end becomes the new start. Both lambdas still read the old p-line, as the
      // slot is overwritten only once CreatePLine has returned.
      ZYLSurParam end;
      outer[1]->EvalParam(ZYLCrvParam(outer[1]->GetLimits().GetHigh()), end);
      return end;
    }(), [&] {
      ZYLSurParam start;
      outer[1]->EvalParam(ZYLCrvParam(outer[1]->GetLimits().GetLow()), start);
      return start;
    }());
    // Read after the swap above, so that the second entry holds the limits of the reversed p-line
    // and not of the one it replaced.
    std::vector<ZYLCrvLimits> limits;
    for (ZYLPCurve* k : outer) limits.push_back(k->GetLimits());
    ZYLKRNJournalList journal;
    ZYLSkinOperator op(&factory, 4, outer.data(), limits.data(), nullptr, ZYLBodyFreezeOn, &journal);
    op.AddInternalLoop(4, hole.data(), nullptr);
    op.Run();
    // Must come before the check of IsFrozen below, because the freeze happens in this call.
    ZYLBody* body = op.GetResult();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Check(), 0);
    EXPECT_NEAR(Area(body), 100.0 - 4.0, 1e-6);
    EXPECT_EQ(journal.GetNumberOfEntries(), 1);
    EXPECT_EQ(dynamic_cast<ZYLKRNObject*>(body->GetImpl())->IsFrozen(), 1);
  }
}

// Ends apart by more than the tolerance are refused until the tolerance
// covers the gap; bad input is refused when given.
TEST_F(SkinLoopsTest, GapsNeedTheTolerance) {
  std::vector<ZYLPCurve*> loop = Square(plane, 0, 0, 10, true);
  // The top side moves from v = 10 to 10.05, which leaves a gap of 0.05 at both of its ends.
  loop[2] = factory.CreatePLine(plane, ZYLSurParam(10, 10.05), ZYLSurParam(0, 10.05));
  {
    ZYLSkinOperator op(&factory, 4, loop.data(), nullptr);
    EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op.Run(); }), ZYLTopOpInError::InvalidInput);
    // A run that raised leaves no result behind.
    EXPECT_EQ(op.GetResult(), nullptr);
  }
  ZYLSkinOperator op(&factory, 4, loop.data(), nullptr);
  // 0.1 covers the two gaps of 0.05, so the same loop now closes.
  op.SetTolerance(0.1);
  op.Run();
  ASSERT_NE(op.GetResult(), nullptr);
  ZYLPCurve* none[1] = {nullptr};
  // The lambda only constructs, so the refusal comes from the constructor and not from a later
  // Run.
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { ZYLSkinOperator bad(&factory, 1, none, nullptr); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { ZYLSkinOperator bad(&factory, 0, loop.data(), nullptr); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op.SetTolerance(0); }), ZYLTopOpInError::InvalidInput);
  ZYLPlane* other = factory.CreatePlane(ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  // This square would fit inside the outer one in parameters, but its p-lines lie on another plane
  // object than the outer loop's.
  std::vector<ZYLPCurve*> elsewhere = Square(other, 1, 1, 1, false);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op.AddInternalLoop(4, elsewhere.data(), nullptr); }), ZYLTopOpInError::InvalidInput);
}

// The freeze mode decides whether GetResult freezes the body.
TEST_F(SkinLoopsTest, TheFreezeModeFreezesAtGetResult) {
  ZYLCurve* lines[2] = {factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0)),
                        factory.CreateLine(ZYLMathPoint(1, 0, 0), ZYLMathPoint(1, 1, 0))};
  ZYLWireOperator op(&factory, 2, lines, nullptr, ZYLBodyFreezeOff, nullptr);
  op.Run();
  // The implementation is kept so that both checks look at the same object: unfrozen after the
  // first GetResult, frozen after the second.
  auto* impl = dynamic_cast<ZYLKRNObject*>(op.GetResult()->GetImpl());
  EXPECT_EQ(impl->IsFrozen(), 0);
  op.SetFreezeMode(ZYLBodyFreezeOn);
  // The changed mode takes effect through this GetResult, without another Run.
  EXPECT_EQ(op.GetResult()->Check(), 0);
  EXPECT_EQ(impl->IsFrozen(), 1);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { ZYLWireOperator bad(&factory, 2, lines, op.GetResult()); }), ZYLTopOpInError::InvalidInput);
}

// The least that makes the base usable: Run hands the target body back as the result, so whatever
// else the test sees comes from the base class.
class Relimit : public ZYLHybOperatorCx2 {
 public:
  using ZYLHybOperatorCx2::ZYLHybOperatorCx2;
  int Run() override {
    SetResult(GetTargetBody());
    return 0;
  }
};

TEST_F(SkinLoopsTest, HybridOperatorsWorkThroughATopologicalOperator) {
  Relimit op(&factory, bodyItf, nullptr);
  ASSERT_NE(op.GetTopoOperator(), nullptr);
  EXPECT_EQ(op.GetTopoOperator()->GetCreationBody(), bodyItf);
  // The resolution is both the default tolerance and more than the half of it that is refused
  // below.
  EXPECT_EQ(op.GetTolerance(), factory.GetResolution());
  EXPECT_EQ(op.GetFreezeMode(), ZYLBodyFreezeOn);
  op.Run();
  // The very same body is expected, not a copy.
  EXPECT_EQ(op.GetResult(), bodyItf);
  // Wrapping both lambdas in std::function gives them one type, which the braced list needs.
  for (const auto& bad : {std::function<void()>([&] { Relimit none(&factory, nullptr, nullptr); }),
                          std::function<void()>([&] { op.SetTolerance(factory.GetResolution() / 2); })}) {
    try {
      bad();
      // Reached only if nothing was thrown; the failure is recorded and the loop goes on to the
      // next case.
      ADD_FAILURE() << "no error";
    } catch (ZYLErrorException& e) {
      ZYLError* error = e.Take();
      EXPECT_TRUE(error->IsAKindOf("ZYLHybInputError"));
      error->Flush();
    }
  }
  // This error is never raised, so no handler disposes of it and the test flushes it itself.
  ZYLHybInternalError* internal = new ZYLHybInternalError(ZYLHybInternalError::InternalError);
  EXPECT_TRUE(internal->IsAKindOf("ZYLInternalError"));
  internal->Flush();
}

}  // namespace
