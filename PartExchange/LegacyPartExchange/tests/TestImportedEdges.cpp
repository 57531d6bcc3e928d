// The imported edge's walk over the working surfaces of a 2 x 1 grid of
// planes (x in [0, 10] and [10, 20], y in [0, 10]): a segment crossing the
// shared border gives a partial p-curve on the first piece and the rest on
// the second; a segment leaving the grid ends at a free border; a
// degenerate segment is skipped, again on a second call; the 3D curves
// leave the container; and the classification of projected p-curves.
#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeSphere.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "KitFromShape.h"
#include "PartExchangeTestSupport.h"
#include "ZYLCurve.h"
#include "ZYLCylinder.h"
#include "ZYLDXDumpFace.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLKRNContainer.h"
#include "ZYLLegacyModelBuilder.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLPCurve.h"
#include "ZYLPartImportedEdge.h"
#include "ZYLPartImportedEdgeOnSurface.h"
#include "ZYLPartImportedSurface.h"
#include "ZYLPartImportedWorkingCurve.h"
#include "ZYLPartImportedWorkingSurface.h"
#include "ZYLPlane.h"
#include "ZYLIntersectionCrvSur.h"
#include "ZYLTestScratch.h"

namespace {

class ImportedEdgesTest : public PartExchangeTest {
 protected:
  void SetUp() override {
    PartExchangeTest::SetUp();
    out = Output();
    ASSERT_TRUE(out);
    factory = Factory(out);
    grid = std::make_unique<ZYLPartImportedSurface>();
    grid->PutSurfaceAndInterface(NULL_var, Impl(out));
    grid->CreateWorkingSurfaces({Square(0, 10), Square(10, 20)}, 2, 1);
  }
  ZYLSurface* Square(double x0, double x1) {
    return factory->CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                ZYLSurLimits(x0, 0, x1, 10));
  }
  // A kit edge on the segment from a to b.
  ZYLBaseUnknown_var Segment(const ZYLLegacyPoint3& a, const ZYLLegacyPoint3& b) {
    ZYLLegacyElement_var line = kit.Line(a, b);
    ZYLLegacyElement_var edge = kit.Edge(line, kit.Vertex(a), kit.Vertex(b));
    return ZYLBaseUnknown_var(edge.Get());
  }
  std::unique_ptr<ZYLListValZYLBaseUnknown_var, void (*)(ZYLListValZYLBaseUnknown_var*)> Walk(
      ZYLPartImportedEdge& ioEdge, ZYLBaseUnknown_var iElement) {
    ioEdge.IsTheFirstEdgeInLoop();
    ioEdge.IsTheFirstEdgeToCompute();
    return {ioEdge.CreateInSolidShaping(iElement, grid.get(), Impl(out), 0, 0), &Free};
  }
  static void Free(ZYLListValZYLBaseUnknown_var* iList) {
    if (!iList) return;
    iList->RemoveAll(1);
    delete iList;
  }
  static ZYLPCurve* PCurve(ZYLListValZYLBaseUnknown_var& iList, int i) {
    return dynamic_cast<ZYLPCurve*>(ZYLKRNObject::FromInterface(iList[i].Get()));
  }
  static ZYLSurParam UV(ZYLPCurve* iPCurve, bool iEnd) {
    ZYLSurParam p;
    const ZYLCrvLimits& l = iPCurve->GetLimits();
    iPCurve->EvalParam(ZYLCrvParam(iEnd ? l.GetHigh() : l.GetLow()), p);
    return p;
  }
  size_t Curves3D() {
    std::vector<ZYLKRNObject*> objects;
    factory->GetContainer()->ListObjects(objects);
    size_t n = 0;
    for (ZYLKRNObject* o : objects)
      if (dynamic_cast<ZYLCurve*>(o) && !dynamic_cast<ZYLPCurve*>(o)) ++n;
    return n;
  }
  ZYLIExchangeInterface_var out;
  ZYLGeoFactory* factory = nullptr;
  std::unique_ptr<ZYLPartImportedSurface> grid;
  ZYLLegacyModelBuilder kit;
};

TEST_F(ImportedEdgesTest, ASegmentOverTheSharedBorderGivesTwoPCurves) {
  const size_t curves = Curves3D();
  ZYLPartImportedEdge edge;
  auto pcurves = Walk(edge, Segment({2, 5, 0}, {15, 5, 0}));
  ASSERT_TRUE(pcurves);
  ASSERT_EQ(2, pcurves->Size());
  EXPECT_EQ(ZYLPartEdgeTranscribed, edge.TranscriptionStatus());
  ZYLPCurve* first = PCurve(*pcurves, 1);
  ZYLPCurve* second = PCurve(*pcurves, 2);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(grid->GetOneOfWorkingSurface(0)->GetC2Surface(), first->GetSurface());
  EXPECT_EQ(grid->GetOneOfWorkingSurface(1)->GetC2Surface(), second->GetSurface());
  EXPECT_NEAR(2, UV(first, false).GetParamU(), 1e-6);
  EXPECT_NEAR(10, UV(first, true).GetParamU(), 1e-6);
  EXPECT_NEAR(10, UV(second, false).GetParamU(), 1e-6);
  EXPECT_NEAR(15, UV(second, true).GetParamU(), 1e-6);
  // The partial first and the whole rest, both recorded.
  EXPECT_EQ(2, static_cast<int>(StaticMapping().GetResults().size()) - 1);
  // The walk's 3D curve is gone; the last working curve is handed on.
  EXPECT_EQ(curves, Curves3D());
  ZYLPartImportedWorkingCurve* last = edge.GetPrecedentWCForCheminement();
  ASSERT_TRUE(last);
  EXPECT_EQ(grid->GetOneOfWorkingSurface(1), last->GetWSurfaceForProjection());
  EXPECT_NEAR(15, last->GetInitFin().GetParamU(), 1e-6);
  delete last;
}

TEST_F(ImportedEdgesTest, ASegmentLeavingTheGridEndsAtAFreeBorder) {
  ZYLPartImportedEdge edge;
  auto pcurves = Walk(edge, Segment({12, 5, 0}, {25, 5, 0}));
  ASSERT_TRUE(pcurves);
  ASSERT_EQ(1, pcurves->Size());
  EXPECT_NEAR(20, UV(PCurve(*pcurves, 1), true).GetParamU(), 1e-6);
  ZYLPartImportedWorkingCurve* last = edge.GetPrecedentWCForCheminement();
  ASSERT_TRUE(last);
  EXPECT_EQ(ZYLPartImportedWorkingCurve::FreeEdge, last->GetWCStatusFin());
  delete last;
}

TEST_F(ImportedEdgesTest, ADegenerateEdgeIsSkippedAgainOnItsSecondCall) {
  ZYLPartImportedEdge first;
  auto a = Walk(first, Segment({2, 5, 0}, {8, 5, 0}));
  ASSERT_TRUE(a);
  std::unique_ptr<ZYLPartImportedWorkingCurve> handed(first.GetPrecedentWCForCheminement());
  const size_t curves = Curves3D();
  ZYLPartImportedEdge edge;
  ZYLBaseUnknown_var element = Segment({8, 5, 0}, {8.004, 5, 0});
  for (int call = 1; call <= 2; ++call) {
    // The second call is its second face's: the working curves whose curves
    // the first call removed are built again (walking them was a use after
    // free under the sanitizer).
    SCOPED_TRACE(call);
    edge.IsNotTheFirstEdgeToCompute();
    edge.PutPrecedentWCForCheminement(handed.get());
    std::unique_ptr<ZYLListValZYLBaseUnknown_var, void (*)(ZYLListValZYLBaseUnknown_var*)> pcurves(
        edge.CreateInSolidShaping(element, grid.get(), Impl(out), 0, 0), &Free);
    EXPECT_FALSE(pcurves);
    EXPECT_EQ(ZYLPartEdgeSkipped, edge.TranscriptionStatus());
    EXPECT_EQ(handed.get(), edge.GetPrecedentWCForCheminement());
    EXPECT_EQ(curves, Curves3D());
  }
}

TEST_F(ImportedEdgesTest, AnEdgeFarFromTheSurfaceCannotStartTheWalk) {
  ZYLPartImportedEdge edge;
  auto pcurves = Walk(edge, Segment({2, 5, 50}, {8, 5, 50}));
  EXPECT_FALSE(pcurves);
  EXPECT_EQ(ZYLPartEdgeNoInit, edge.TranscriptionStatus());
}

TEST_F(ImportedEdgesTest, AnEdgeGoesOnFromThePreviousWorkingCurve) {
  ZYLPartImportedEdge first;
  auto a = Walk(first, Segment({2, 5, 0}, {8, 5, 0}));
  ASSERT_TRUE(a);
  std::unique_ptr<ZYLPartImportedWorkingCurve> handed(first.GetPrecedentWCForCheminement());
  ASSERT_TRUE(handed);
  ZYLPartImportedEdge second;
  second.IsNotTheFirstEdgeToCompute();
  second.PutPrecedentWCForCheminement(handed.get());
  ZYLBaseUnknown_var element = Segment({8, 5, 0}, {8, 9, 0});
  std::unique_ptr<ZYLListValZYLBaseUnknown_var, void (*)(ZYLListValZYLBaseUnknown_var*)> b(
      second.CreateInSolidShaping(element, grid.get(), Impl(out), 0, 0), &Free);
  ASSERT_TRUE(b);
  ASSERT_EQ(1, b->Size());
  EXPECT_NEAR(8, UV(PCurve(*b, 1), false).GetParamU(), 1e-6);
  EXPECT_NEAR(9, UV(PCurve(*b, 1), true).GetParamV(), 1e-6);
  delete second.GetPrecedentWCForCheminement();
  // Without a working curve to go on from, nothing.
  ZYLPartImportedEdge orphan;
  orphan.IsNotTheFirstEdgeToCompute();
  std::unique_ptr<ZYLListValZYLBaseUnknown_var, void (*)(ZYLListValZYLBaseUnknown_var*)> c(
      orphan.CreateInSolidShaping(element, grid.get(), Impl(out), 0, 0), &Free);
  EXPECT_FALSE(c);
}

TEST_F(ImportedEdgesTest, ABorderRunIsTheBorderItself) {
  // Along the grid's V min border from x = 2 to 8: the border's p-curve cut
  // to the stretch; reversed, the copy runs with the curve.
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "along");
    ZYLPartImportedEdge edge;
    auto pcurves = reversed ? Walk(edge, Segment({8, 0, 0}, {2, 0, 0})) : Walk(edge, Segment({2, 0, 0}, {8, 0, 0}));
    ASSERT_TRUE(pcurves);
    ASSERT_EQ(1, pcurves->Size());
    EXPECT_TRUE(edge.IsConfusedWithIsopare());
    ZYLPCurve* p = PCurve(*pcurves, 1);
    EXPECT_TRUE(p->IsPLine());
    EXPECT_NEAR(reversed ? 8 : 2, UV(p, false).GetParamU(), 1e-6);
    EXPECT_NEAR(reversed ? 2 : 8, UV(p, true).GetParamU(), 1e-6);
    EXPECT_NEAR(0, UV(p, true).GetParamV(), 1e-9);
    delete edge.GetPrecedentWCForCheminement();
  }
}

TEST_F(ImportedEdgesTest, AnUnknownCurveKindGivesNoListAndStatusTwo) {
  StaticMapping().Clear();  // no constructors: no curve kind is known
  ZYLPartImportedEdge edge;
  ZYLBaseUnknown_var element = Segment({2, 5, 0}, {8, 5, 0});
  auto pcurves = Walk(edge, element);
  EXPECT_FALSE(pcurves);
  EXPECT_EQ(ZYLPartEdgeTranscribed, edge.TranscriptionStatus());
  EXPECT_EQ(2, Status(element));
}

// The classification of a p-curve against the curve it stands for: 0.9 L
// is complete, 0.89 L partial; a p-curve without limits is an error with
// the projection's message.
TEST_F(ImportedEdgesTest, ThePCurveLengthDecidesCompleteOrPartial) {
  // A curve of length 1: a gap of 0.1 is within the operator tolerance.
  ZYLCurve* curve = factory->CreateLine(ZYLMathPoint(0, 5, 0), ZYLMathPoint(1, 5, 0));
  ZYLSurface* plane = grid->GetOneOfWorkingSurface(0)->GetC2Surface();
  struct Row {
    double ratio;
    int state;
  };
  for (const Row& row : {Row{0.9, 0}, Row{0.89, 1}}) {
    SCOPED_TRACE(row.ratio);
    ZYLPCurve* pcurve = factory->CreatePLine(plane, ZYLSurParam(0, 5), ZYLSurParam(row.ratio, 5));
    ZYLPartImportedEdge edge;
    short partial = 0;
    const double l = row.ratio;
    ZYLPCurve* kept = edge.InfoAfterCloseTransformation(factory, l, row.ratio, 1 - l, curve, pcurve, nullptr, plane,
                                                        NULL_var, 0.1, 0.01, partial);
    EXPECT_EQ(pcurve, kept);
    // 0.89 L: partial, its end away from the curve's (the walk goes on).
    EXPECT_EQ(row.state, edge.GetLengthProblem());
  }
  ZYLPCurve* empty = factory->CreatePLine(plane, ZYLSurParam(0, 5), ZYLSurParam(1, 5));
  ZYLCrvLimits none;
  none.SetToEmpty();
  empty->SetLimits(none, 0);
  ZYLPartImportedEdge edge;
  short partial = 0;
  EXPECT_THROW(edge.InfoAfterCloseTransformation(factory, 1, 1, 0, curve, empty, nullptr, plane, NULL_var, 0.1, 0.01,
                                                 partial),
               ZYLErrorException);
  EXPECT_TRUE(HasMessage("ZYLPartImportedEdge.Error.EdgeProj"));
}

TEST_F(ImportedEdgesTest, TheEdgeOnSurfaceWalksAlike) {
  ZYLPartImportedEdgeOnSurface edge;
  edge.IsTheFirstEdgeInLoop();
  ZYLBaseUnknown_var element = Segment({2, 5, 0}, {15, 5, 0});
  std::unique_ptr<ZYLListValZYLBaseUnknown_var, void (*)(ZYLListValZYLBaseUnknown_var*)> pcurves(
      edge.CreateInSolidShaping(element, grid.get(), Impl(out)), &Free);
  ASSERT_TRUE(pcurves);
  EXPECT_EQ(2, pcurves->Size());
  delete edge.GetPrecedentWCForCheminement();
  // Not first in its loop and given no working curve: nothing.
  ZYLPartImportedEdgeOnSurface second;
  second.IsNotTheFirstEdgeInLoop();
  std::unique_ptr<ZYLListValZYLBaseUnknown_var, void (*)(ZYLListValZYLBaseUnknown_var*)> none(
      second.CreateInSolidShaping(element, grid.get(), Impl(out)), &Free);
  EXPECT_FALSE(none);
}

}  // namespace

// A sphere's seam met twice in its loop, from pole to pole and back: both
// uses lie on the seam, the first on U min and the second, which starts at
// a pole where U says nothing, on U max (it took U min again); the copy of
// the border turned to run with the curve replaces it among the
// alternatives (the list kept the removed one, read after its removal).
TEST_F(ImportedEdgesTest, ASpheresSeamTakesOneSidePerUse) {
  ZYLPartImportedSurface sphere;
  sphere.PutSurfaceAndInterface(NULL_var, Impl(out));
  sphere.CreateWorkingSurfaces({factory->CreateSphere(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1),
                                                      ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 5,
                                                      ZYLSurLimits(0, -M_PI / 2, 2 * M_PI, M_PI / 2))},
                               1, 1);
  // The seam's two uses as Open CASCADE's sphere has them (the kit leaves
  // out the degenerate pole edges): the first runs against its edge.
  KitFromShape convert(kit);
  ASSERT_TRUE(convert.Volume(BRepPrimAPI_MakeSphere(gp_Pnt(0, 0, 0), 5).Shape()));
  ASSERT_EQ(1u, convert.Faces().size());
  ZYLIExchangeFace_var face(convert.Faces()[0].Get());
  ASSERT_TRUE(face);
  std::unique_ptr<ZYLListValZYLIExchangeLoop_var> loops(face->EnumLoops());
  ASSERT_TRUE(loops && loops->Size() == 1);
  std::unique_ptr<ZYLListValZYLIExchangeEdge_var> seam((*loops)[1]->EnumEdges());
  ASSERT_TRUE(seam && seam->Size() == 2);
  ZYLBaseUnknown_var downward((*seam)[1].Get()), upward((*seam)[2].Get());
  ZYLPartImportedEdge down;
  down.IsTheFirstEdgeInLoop();
  down.IsTheFirstEdgeToCompute();
  std::unique_ptr<ZYLListValZYLBaseUnknown_var, void (*)(ZYLListValZYLBaseUnknown_var*)> first(
      down.CreateInSolidShaping(downward, &sphere, Impl(out), 1, 0), &Free);
  ASSERT_TRUE(first);
  ASSERT_EQ(1, first->Size());
  for (bool end : {false, true}) EXPECT_NEAR(0, UV(PCurve(*first, 1), end).GetParamU(), 1e-9);
  std::unique_ptr<ZYLPartImportedWorkingCurve> handed(down.GetPrecedentWCForCheminement());
  ASSERT_TRUE(handed);
  ZYLPartImportedEdge up;
  up.IsNotTheFirstEdgeToCompute();
  up.PutPrecedentWCForCheminement(handed.get());
  std::unique_ptr<ZYLListValZYLBaseUnknown_var, void (*)(ZYLListValZYLBaseUnknown_var*)> second(
      up.CreateInSolidShaping(upward, &sphere, Impl(out), 0, 0), &Free);
  ASSERT_TRUE(second);
  ASSERT_EQ(1, second->Size());
  for (bool end : {false, true}) EXPECT_NEAR(2 * M_PI, UV(PCurve(*second, 1), end).GetParamU(), 1e-9);
  // Each alternative is a live border copy; the chosen one among them.
  for (ZYLPartImportedEdge* edge : {&down, &up}) {
    ZYLListValZYLBaseUnknown_var* alternatives = edge->GetListOfAlternateEdges();
    ASSERT_NE(alternatives, nullptr);
    ASSERT_EQ(2, alternatives->Size());
    std::vector<ZYLKRNObject*> objects;
    factory->GetContainer()->ListObjects(objects);
    for (int i = 1; i <= 2; ++i) {
      ZYLKRNObject* alternative = ZYLKRNObject::FromInterface((*alternatives)[i].Get());
      EXPECT_NE(std::find(objects.begin(), objects.end(), alternative), objects.end()) << i;
    }
  }
  // The first use's border was turned: its copy stands in its place.
  EXPECT_EQ(PCurve(*first, 1), ZYLKRNObject::FromInterface((*down.GetListOfAlternateEdges())[1].Get()));
  EXPECT_EQ(PCurve(*second, 1), ZYLKRNObject::FromInterface((*up.GetListOfAlternateEdges())[2].Get()));
  delete up.GetPrecedentWCForCheminement();
}

// On a closed surface a projection whose p-curve starts on the other side
// of the seam from the walk's initial point (0.3 away in U) is rejected
// with face cause 1 and no p-curve; one that starts within 0.1 is kept.
TEST_F(ImportedEdgesTest, AProjectionOnTheSeamsOtherSideIsRejectedWithCauseOne) {
  ScopedEnv dump("DXDUMPKRN", "1");
  DXDumpInit((scratch / "dump").c_str());
  ZYLPartImportedSurface cylinder;
  cylinder.PutSurfaceAndInterface(NULL_var, Impl(out));
  cylinder.CreateWorkingSurfaces({factory->CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1),
                                                          ZYLMathVector(1, 0, 0), 5, ZYLSurLimits(0, 0, 2 * M_PI, 10))},
                                 1, 1);
  ZYLPartImportedWorkingSurface* surface = cylinder.GetOneOfWorkingSurface(0);
  ASSERT_TRUE(surface);
  // A generator at angle 0.05: inside the surface, off its seam.
  ZYLCurve* line = factory->CreateLine(ZYLMathPoint(5 * std::cos(0.05), 5 * std::sin(0.05), 2),
                                       ZYLMathPoint(5 * std::cos(0.05), 5 * std::sin(0.05), 8));
  const struct {
    double initU;
    bool kept;
  } rows[] = {{0.35, false}, {0.1, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.initU);
    DXDumpNewFace("seam");
    ZYLPartImportedWorkingCurve walked;
    walked.PutDataCurve(line, ZYLPartImportedWorkingCurve::Initial, ZYLPartImportedWorkingCurve::Initial);
    walked.PutWSurfaceForProjection(surface);
    walked.PutInitDeb(ZYLSurParam(row.initU, 2));
    std::unique_ptr<ZYLProjectionCrvSur> projection(
        CreateProjection(factory, line, line->GetLimits(), surface->GetC2Surface(),
                         surface->GetC2Surface()->GetLimits(), 1));
    projection->Run();
    ZYLPartImportedEdge edge;
    short partial = 0;
    double length = 0;
    ZYLPCurve* kept = edge.InfoAfterCloseProjection(factory, projection.get(), &walked, NULL_var, 0.1, 0.01, 1,
                                                    partial, length);
    const std::vector<int>& causes = DXDumpGetFace()->GetFaceCauses();
    const bool causeOne = std::find(causes.begin(), causes.end(), 1) != causes.end();
    EXPECT_EQ(row.kept, kept != nullptr);
    EXPECT_EQ(!row.kept, causeOne);
    if (!row.kept) {
      EXPECT_EQ(0, edge.GetLengthProblem());
    }
  }
  DXDumpReset();
}
