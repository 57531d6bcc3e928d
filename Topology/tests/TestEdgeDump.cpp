// The edge's one-line dump and the arrow heads of its visual reports.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNOutput.h"
#include "ZYLPCurve.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

// Captures the modeler's standard output while it lives.
class EdgeDumpCapture {
 public:
  // The initializer list reads the old stream before the body replaces it. The body runs once both
  // members exist, so the output gets the address of a finished string stream.
  EdgeDumpCapture() : _previous(ZYLKRNOutput::GetStandardOutput().GetStream()) {
    ZYLKRNOutput::GetStandardOutput().SetStream(&_text);
  }
  // The destructor body runs before the members are destroyed, so the output gets its old stream
  // back while _text still exists. This also happens when a failed assertion or an exception
  // leaves the scope.
  ~EdgeDumpCapture() { ZYLKRNOutput::GetStandardOutput().SetStream(_previous); }
  // A copy would hold the same _previous and put it back on its own destruction, even while the
  // first capture is still in use.
  EdgeDumpCapture(const EdgeDumpCapture&) = delete;
  EdgeDumpCapture& operator=(const EdgeDumpCapture&) = delete;
  std::string Text() const { return _text.str(); }

 private:
  std::ostream* _previous;
  std::ostringstream _text;
};

// The expected dump line, the numbers written the way the output writes them.
std::string EdgeDumpLine(const char* title, unsigned int tag, const ZYLMathPoint& a, const ZYLMathPoint& b) {
  std::ostringstream text;
  ZYLKRNOutput out(&text);
  // The distance is the straight line between the two points, not a length measured along the
  // curve.
  out << title << " [" << tag << "]  => StartPC = " << a << ", EndPC = " << b << ", Distance = " << a.DistanceTo(b)
      << "\n";
  return text.str();
}

class EdgeDumpTest : public CubeTest {
 protected:
  EdgeDumpTest() : run(&factory) {}
  void SetUp() override {
    CubeTest::SetUp();
    // cube is dereferenced here, so the base set-up has to come first.
    run.Get().SetActiveBody(cube->body);
  }
  ZYLSubdParametersScope run;
};

TEST_F(EdgeDumpTest, DumpPrintsTheSpanOfTheEdge) {
  ZYLCXEdge* cx = cube->edges[0];
  ZYLEdgeCurve* curve = cx->GetCurve(nullptr);
  ZYLPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.2));
  ZYLPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0.6));
  const ZYLMathPoint a = curve->Eval(ZYLCrvParam(0.2)), b = curve->Eval(ZYLCrvParam(0.6));

  // A p-line of a plane through the same segment: a parametric edge.
  const ZYLMathPoint o = curve->Eval(ZYLCrvParam(0)), e = curve->Eval(ZYLCrvParam(1));
  // The first direction runs along the edge and the second is the cross product of z with it, so
  // the plane's u axis follows the edge. This needs an edge that is not parallel to z.
  ZYLPlane* plane = factory.CreatePlane(o, e - o, ZYLMathVector(0, 0, 1) ^ (e - o));
  ZYLPLine* pline = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
  ZYLSimCurve* onPlane = factory.CreateSimCurve(pline);
  // The fractions 0.2 and 0.6 are scaled by the p-line's upper limit, because the table expects
  // this edge to give the same points a and b as the edge curve.
  ZYLPointOnEdgeCurve* q0 = factory.CreatePointOnEdgeCurve(onPlane, ZYLCrvParam(0.2 * pline->GetLimits().GetHigh()));
  ZYLPointOnEdgeCurve* q1 = factory.CreatePointOnEdgeCurve(onPlane, ZYLCrvParam(0.6 * pline->GetLimits().GetHigh()));

  ZYLSubdIntersectionEdge plain(curve, p0, p1);
  ZYLSubdIntersectionEdge parametric(pline, q0, q1);
  ZYLSubdIntersectionEdge classed(curve, p0, p1);
  classed.SetClass(cx);
  const struct {
    const char* title;
    ZYLSubdEdge* edge;
    // Only first decides which overload is called, so a row gives both points or neither.
    ZYLPointOnEdgeCurve *first, *second;  // null: the edge's own ends
    unsigned int tag;
    ZYLMathPoint a, b;
  } cases[] = {
      {"no class", &plain, nullptr, nullptr, 0u, a, b},
      {"one point twice", &plain, p1, p1, 0u, b, b},
      {"parametric", &parametric, nullptr, nullptr, 0u, a, b},
      {"classed", &classed, p1, p0, cx->GetPersistentTag(), b, a},
  };
  for (const auto& c : cases) {
    // A new capture for each row keeps the text to a single dump, which is then compared whole,
    // line end included.
    EdgeDumpCapture capture;
    if (c.first)
      c.edge->SubdDumpEdge(c.title, c.first, c.second);
    else
      c.edge->SubdDumpEdge(c.title);
    EXPECT_EQ(capture.Text(), EdgeDumpLine(c.title, c.tag, c.a, c.b)) << c.title;
  }
  {
    EdgeDumpCapture capture;
    // A first point without a second is refused, and so is an edge that has no curve and no ends
    // to fall back on. The empty capture shows that not even the title was written.
    EXPECT_EQ(RaisedId([&] { plain.SubdDumpEdge("null", p0, nullptr); }), ZYLSubdErrAbort);
    ZYLSubdIntersectionEdge bare;
    EXPECT_EQ(RaisedId([&] { bare.SubdDumpEdge("bare"); }), ZYLSubdErrAbort);
    EXPECT_EQ(capture.Text(), "");
  }
  classed.SetClass(nullptr);
}

// The four lines of an arrow head, (u, v) of their ends in the plane.
TEST_F(EdgeDumpTest, ArrowHeadsPointAlongTheirDirection) {
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLSubdIntersectionEdge edge;
  ZYLSubdVisuGarbage* garbage = GetVisuGarbage(4);
  garbage->Flush();
  using UV = std::pair<double, double>;
  // With size 0.25 at u = 50, the tip lies two sizes ahead (50.5), the barbs one size behind
  // (49.75) and one size to each side, and the notch at 50. The other direction mirrors this about
  // u = 50. Each line starts where the one before it ended, and the fourth closes the outline.
  const struct {
    ZYLSubdBoolean direction;
    UV ends[4][2];
  } cases[] = {
      {ZYLSubdTrue,
       {{{49.75, 0.25}, {50.5, 0}}, {{50.5, 0}, {49.75, -0.25}}, {{49.75, -0.25}, {50, 0}}, {{50, 0}, {49.75, 0.25}}}},
      {ZYLSubdFalse,
       {{{50.25, 0.25}, {49.5, 0}}, {{49.5, 0}, {50.25, -0.25}}, {{50.25, -0.25}, {50, 0}}, {{50, 0}, {50.25, 0.25}}}},
  };
  for (const auto& c : cases) {
    ZYLSurParam at(50, 0);
    edge.VisualizeArrow(plane, at, 0.25, c.direction);
    ASSERT_EQ(garbage->GetCount(), 4) << c.direction;
    for (int32_t i = 0; i < 4; ++i) {
      auto* line = dynamic_cast<ZYLCurve*>(garbage->GetGeometry(i));
      ASSERT_NE(line, nullptr);
      // Evaluating at the low and the high limit checks the direction in which each line runs as
      // well as its place.
      const ZYLMathPoint from = line->Eval(ZYLCrvParam(line->GetLimits().GetLow()));
      const ZYLMathPoint to = line->Eval(ZYLCrvParam(line->GetLimits().GetHigh()));
      EXPECT_LT(from.DistanceTo(ZYLMathPoint(c.ends[i][0].first, c.ends[i][0].second, 0)), 1e-12) << i;
      EXPECT_LT(to.DistanceTo(ZYLMathPoint(c.ends[i][1].first, c.ends[i][1].second, 0)), 1e-12) << i;
    }
    // The count is compared with absolute numbers, so the container has to be empty before the
    // next row and before the refused calls.
    garbage->Flush();
  }
  // Refused before any line is drawn.
  ZYLSurParam at(50, 0);
  EXPECT_EQ(RaisedId([&] { edge.VisualizeArrow(plane, at, 0.25, ZYLSubdUnset); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { edge.VisualizeArrow(plane, at, 0, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { edge.VisualizeArrow(nullptr, at, 0.25, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(garbage->GetCount(), 0);
}

}  // namespace
