/*
 * Checks how subdivision vertices come to share a concrete vertex, link to a partner, accept
 * another vertex as content and get sorted along an edge. Support points go in first, then
 * BuildClass gives a pair its common class, which LinkInter can pass on to a vertex without one.
 * Refusals are read as error ids through RaisedId, so a test goes on after each. Two pieces of
 * state outlive a call and are put back by the tests: the subdivision's check switch and the
 * reference edge that the comparison of vertices reads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLGeoOperator.h"
#include "ZYLKRNDebug.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

// The engine run is opened on the inherited factory, which is constructed before it and destroyed
// after it. The active body is set only once CubeTest::SetUp has run, because it is taken from the
// cube.
class VertexBaseTest : public CubeTest {
 protected:
  VertexBaseTest() : run(&factory) {}
  void SetUp() override {
    CubeTest::SetUp();
    run.Get().SetActiveBody(cube->body);
  }
  // Points lie on the x axis, so the distance between two of them is the difference of their x.
  ZYLPoint* PointAt(double x) { return factory.CreateCartesianPoint(ZYLMathPoint(x, 0, 0)); }
  ZYLSubdParametersScope run;
};

// BuildClass needs two vertices that both have a support point and no class yet; a null partner is
// refused with the same error as a missing point.
TEST_F(VertexBaseTest, BuildClassSharesOneConcreteVertexOnce) {
  ZYLSubdBoundingVertex a, b, bare;
  a.SetSupportPoint(PointAt(0));
  b.SetSupportPoint(PointAt(0));
  ZYLCXVertex* vertex = ZYLSubdVertex::BuildClass(&a, &b);
  ASSERT_NE(vertex, nullptr);
  EXPECT_EQ(a.GetClass(), vertex);
  EXPECT_EQ(b.GetClass(), vertex);
  EXPECT_EQ(RaisedId([&] { ZYLSubdVertex::BuildClass(&a, &b); }), ZYLSubdErrAbort);  // classes already
  ZYLSubdBoundingVertex c;
  c.SetSupportPoint(PointAt(1));
  EXPECT_EQ(RaisedId([&] { ZYLSubdVertex::BuildClass(&c, &bare); }), ZYLSubdErrAbort);  // no support point
  EXPECT_EQ(RaisedId([&] { ZYLSubdVertex::BuildClass(&c, nullptr); }), ZYLSubdErrAbort);
}

TEST_F(VertexBaseTest, LinkInterJoinsClassesOrRefusesTwo) {
  using IV = ZYLSubdIntersectionVertex;
  // Only a to d get support points; e to h show that a link can hand over a class to a vertex that
  // has no point.
  IV a, b, c, d, e, f;
  for (IV* v : {&a, &b, &c, &d}) v->SetSupportPoint(PointAt(0));
  ZYLSubdVertex::BuildClass(&a, &b);
  ZYLSubdVertex::BuildClass(&c, &d);
  // The refusal comes before any linking: a still has no partner, so it can be linked to e next.
  EXPECT_EQ(RaisedId([&] { a.LinkInter(&c); }), ZYLSubdErrAbort);
  EXPECT_EQ(a.GetInter(), nullptr);

  a.LinkInter(&e);  // e takes a's class
  EXPECT_EQ(e.GetClass(), a.GetClass());
  EXPECT_EQ(a.GetInter(), &e);
  EXPECT_EQ(e.GetInter(), &a);
  IV g;
  g.LinkInter(&f);  // no class on either side: partners only
  EXPECT_EQ(g.GetClass(), nullptr);
  EXPECT_EQ(f.GetInter(), &g);
  IV h;
  h.LinkInter(&c);  // h takes c's class
  EXPECT_EQ(h.GetClass(), c.GetClass());
  // A bounding vertex names its intersection vertex; the intersection
  // vertex's own twin stays.
  ZYLSubdBoundingVertex end;
  end.LinkInter(&h);
  EXPECT_EQ(end.GetInter(), &h);
  EXPECT_EQ(h.GetInter(), &c);
  // The class has passed along two links, from c to h and then from h to end.
  EXPECT_EQ(end.GetClass(), c.GetClass());
}

TEST_F(VertexBaseTest, ContainmentChecksOnlyWithTheCheckSwitch) {
  const double r = factory.GetResolution();
  ZYLTrace* check = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchCheck);
  struct Case {
    const char* name;
    int on;
    double distance;
    bool between, above;
    uint32_t error;
  } cases[] = {
      {"between r and 2r", 1, 1.5, true, false, 0},
      {"exactly 2r", 1, 2.0, false, false, 0},
      {"above 2r", 1, 3.0, false, true, ZYLSubdErrAbort},
      {"switch off", 0, 3.0, false, false, 0},
  };
  for (const Case& c : cases) {
    // Two concrete vertices whose macro points have the same centre.
    ZYLSubdBoundingVertex a, b, content, d;
    // With distance 1.5, each pair covers 0 and 1.5r, so the centres agree while the support
    // points of a and content are 1.5r apart. Only that second distance can be reported, hence no
    // message about centres is expected.
    a.SetSupportPoint(PointAt(0));
    b.SetSupportPoint(PointAt(c.distance * r));
    content.SetSupportPoint(PointAt(c.distance * r));
    d.SetSupportPoint(PointAt(0));
    ZYLSubdVertex::BuildClass(&a, &b);
    ZYLSubdVertex::BuildClass(&d, &content);
    *check->GetOnOffPointer() = c.on;
    // Capture starts after both classes are built, so the text comes from the link alone.
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    const uint32_t id = RaisedId([&] { a.LinkIsoDimContent(&content); });
    *check->GetOnOffPointer() = 0;
    const std::string text = out.text.str();
    EXPECT_EQ(id, c.error) << c.name;
    EXPECT_EQ(text.find("comprise entre la Resolution et 2*Resolution !") != std::string::npos, c.between) << c.name;
    EXPECT_EQ(text.find("superieure a 2*Resolution !") != std::string::npos, c.above) << c.name;
    EXPECT_EQ(text.find("Distance aux centres"), std::string::npos) << c.name;
    if (!c.between && !c.above) {
      EXPECT_TRUE(text.empty()) << c.name << ": " << text;
    }
    // A row that raised may hold no content, so the count is asked before unlinking.
    if (a.GetIsoDimContentsCount()) a.UnlinkIsoDimContent(&content);
  }
  ZYLGeoOperator::SetCheckGeometry(0);
  ZYLKRNActivateDebug::SetDebugMode(0);
}

// A vertex whose parameter depends on the edge asked; one of them sorts
// other vertices on another edge when asked its parameter.
class OnEdges : public ZYLSubdBoundingVertex {
 public:
  void RetrieveParamOnEdge(ZYLSubdEdge* edge, ZYLCrvParam& param) override {
    // Runs before the parameter is given, so a nested sort happens in the middle of the outer
    // sort's reading.
    if (nested) nested();
    param = ZYLCrvParam(params.at(edge));
  }
  std::map<ZYLSubdEdge*, double> params;
  std::function<void()> nested;
};

TEST(SubdVertexOrder, SortsOnTwoReferenceEdgesInterleaved) {
  int tokens[2] = {};
  // The edges are mere addresses used as map keys and must never be dereferenced.
  auto* edgeA = reinterpret_cast<ZYLSubdEdge*>(&tokens[0]);
  auto* edgeB = reinterpret_cast<ZYLSubdEdge*>(&tokens[1]);
  OnEdges v[4];
  const double onA[4] = {3, 1, 2, 0}, onB[4] = {0, 2, 1, 3};
  for (int i = 0; i < 4; ++i) v[i].params = {{edgeA, onA[i]}, {edgeB, onB[i]}};
  std::vector<ZYLSubdVertex*> inner = {&v[0], &v[1], &v[2], &v[3]};
  bool sortedInside = false;
  v[2].nested = [&] {
    // The inner sort asks v[2] for its parameter too; without this guard, set before sorting, it
    // would recurse endlessly.
    if (sortedInside) return;
    sortedInside = true;
    ZYLSubdSortOnReferenceEdge(inner, edgeB);
  };
  std::vector<ZYLSubdVertex*> outer = {&v[0], &v[1], &v[2], &v[3]};
  ZYLSubdSortOnReferenceEdge(outer, edgeA);
  // On edgeA the parameters 0, 1, 2, 3 belong to v[3], v[1], v[2], v[0]. The inner sort must give
  // edgeA back as reference, or the rest of this sort would compare on the wrong edge.
  EXPECT_EQ(outer, (std::vector<ZYLSubdVertex*>{&v[3], &v[1], &v[2], &v[0]}));
  EXPECT_EQ(inner, (std::vector<ZYLSubdVertex*>{&v[0], &v[2], &v[1], &v[3]}));
  EXPECT_EQ(ZYLSubdGetReferenceEdge(), nullptr);  // given back

  ZYLSubdVertex* a = &v[0];
  ZYLSubdVertex* b = &v[3];
  EXPECT_EQ(RaisedId([&] { ZYLSubdCompareIntersectionVerticesOnReferenceEdge(&a, &b); }), ZYLSubdErrAbort);
  ZYLSubdSetReferenceEdge(edgeB);
  // On edgeB v[0] is at 0 and v[3] at 3, so a comes first; on edgeA the order would be reversed.
  EXPECT_EQ(ZYLSubdCompareIntersectionVerticesOnReferenceEdge(&a, &b), -1);
  EXPECT_EQ(ZYLSubdCompareIntersectionVerticesOnReferenceEdge(&a, &a), 0);
  // The token's address dies with this test, so it must not stay behind as the reference edge.
  ZYLSubdSetReferenceEdge(nullptr);
}

// GetInter and GetCuttingVertices answer a bare vertex with null and 0, where the Retrieve calls
// raise; Retrieve3DPoint has an error id of its own.
TEST(SubdVertexOrder, UnprovidedVertexOperations) {
  ZYLSubdBoundingVertex v;
  ZYLCrvParam p;
  ZYLMathPoint point;
  EXPECT_EQ(RaisedId([&] { v.RetrieveParam(p); }), ZYLSubdErrAbort);  // read on its edge's curve: no edge
  EXPECT_EQ(RaisedId([&] { v.Retrieve3DPoint(point); }), ZYLSubdErrVirtualMethodCallIllegal);
  EXPECT_EQ(RaisedId([&] { v.RetrieveCurve(); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { v.RetrievePOEC(); }), ZYLSubdErrAbort);  // a vertex without point on edge curve
  EXPECT_EQ(v.GetInter(), nullptr);  // a bounding vertex names no intersection vertex yet
  ZYLSubdArrayOccurenceP list(4);
  EXPECT_EQ(v.GetCuttingVertices(list), 0);
}

}  // namespace
