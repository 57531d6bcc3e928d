// Imports of points, lines and conics into an output container of model
// size 1000: what is made, and the status recorded, case by case.
#include <gtest/gtest.h>

#include <memory>

#include "PartExchangeTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLEdgeCurve.h"
#include "ZYLEllipse.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLPartImportedCircle.h"
#include "ZYLPartImportedLine.h"
#include "ZYLPoint.h"

namespace {

class ImportedCurvesTest : public PartExchangeTest {
 protected:
  void SetUp() override {
    PartExchangeTest::SetUp();
    out = Output();
    ASSERT_TRUE(out);
  }
  // The curves the output holds, in order.
  std::vector<ZYLCurve*> Curves() {
    std::vector<ZYLCurve*> curves;
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(out->GetListOfElements());
    for (int i = 1; i <= list->Size(); ++i)
      if (auto* c = dynamic_cast<ZYLCurve*>((*list)[i].Get()); c && !dynamic_cast<ZYLEdgeCurve*>(c))
        curves.push_back(c);
    return curves;
  }
  static ZYLMathPoint At(const ZYLCurve* c, bool iEnd) {
    return c->Eval(ZYLCrvParam(iEnd ? c->GetLimits().GetHigh() : c->GetLimits().GetLow()));
  }
  ZYLIExchangeInterface_var out;
};

struct LineCase {
  const char* name;
  bool endPoints, extents;
  Point3 a, b;  // end points, or origin and direction
  double t0, t1;
  int status;
  double x0, x1;  // the made line's ends on x
};

TEST_F(ImportedCurvesTest, LinesAreClippedToTheModelBox) {
  const LineCase cases[] = {
      {"inside", true, false, {-20, 0, 0}, {20, 0, 0}, 0, 0, 1, -20, 20},
      {"both ends out", true, false, {-2000, 0, 0}, {2000, 0, 0}, 0, 0, 1, -1000, 1000},
      {"far beyond the walk", true, false, {-1e6, 0, 0}, {1e6, 0, 0}, 0, 0, 1, -1000, 1000},
      {"one end out", true, false, {0, 0, 0}, {5000, 0, 0}, 0, 0, 1, 0, 1000},
      {"origin and direction", false, false, {3, 0, 0}, {2, 0, 0}, 0, 0, 1, -1000, 1000},
      {"by parameters", false, true, {0, 0, 0}, {1, 0, 0}, -5, 7, 1, -5, 7},
      {"wholly outside", true, false, {-5000, 2000, 0}, {5000, 2000, 0}, 0, 0, 5, 0, 0},
      {"ends short of the box", true, false, {-9000, 0, 0}, {-3000, 0, 0}, 0, 0, 5, 0, 0},
      {"touches an edge of the box", true, false, {0, 2000, 0}, {2000, 0, 0}, 0, 0, 5, 0, 0},
      {"runs along a face of the box", true, false, {-2000, 1000, 0}, {2000, 1000, 0}, 0, 0, 5, 0, 0},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    StaticMapping().Clear();
    out = Output(c.name);
    ZYLBaseUnknown_var element = TestElement::Make(TestKind::Line);
    TestElement* e = TestElement::Of(element);
    e->hasEndPoints = c.endPoints, e->hasExtents = c.extents;
    e->start = c.a, e->end = c.b, e->origin = c.a, e->direction = c.b, e->t0 = c.t0, e->t1 = c.t1;
    EXPECT_FALSE(Import(element, out));
    EXPECT_EQ(c.status, Status(element));
    const std::vector<ZYLCurve*> curves = Curves();
    if (c.status != 1) {
      EXPECT_TRUE(curves.empty());
      EXPECT_TRUE(messages.GetMessages().empty());
      continue;
    }
    ASSERT_EQ(1u, curves.size());
    EXPECT_NEAR(c.x0, At(curves[0], false).GetX(), 1e-9);
    EXPECT_NEAR(c.x1, At(curves[0], true).GetX(), 1e-9);
  }
}

TEST_F(ImportedCurvesTest, UnreadableOrNullLineIsTheNoLineRow) {
  for (int variant = 0; variant < 2; ++variant) {
    ZYLBaseUnknown_var element = TestElement::Make(TestKind::Line);
    TestElement* e = TestElement::Of(element);
    if (variant == 0) e->hasData = false;
    else e->direction = {0, 0, 0};
    EXPECT_TRUE(Import(element, out));
    EXPECT_TRUE(HasMessage("ZYLPartImportedLine.Error.Line"));
    EXPECT_TRUE(Curves().empty());
  }
}

TEST_F(ImportedCurvesTest, NoContainerRecordsTheMessageAndRaises) {
  ZYLIExchangeInterface_var bare(new ZYLNKRNInterface, ZYLAdopt);
  ZYLBaseUnknown_var element = TestElement::Make(TestKind::Point);
  EXPECT_TRUE(Import(element, bare));
  EXPECT_TRUE(HasMessage("ZYLPartImported.Error.GeomFact"));
  EXPECT_EQ(0, Status(element));
}

TEST_F(ImportedCurvesTest, PointIsMadeWhereItIsRead) {
  ZYLBaseUnknown_var element = TestElement::Make(TestKind::Point);
  TestElement::Of(element)->origin = {1, 2, 3};
  EXPECT_FALSE(Import(element, out));
  EXPECT_EQ(1, Status(element));
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(out->GetListOfElements());
  ASSERT_EQ(1, list->Size());
  auto* point = dynamic_cast<ZYLCartesianPoint*>((*list)[1].Get());
  ASSERT_TRUE(point);
  EXPECT_TRUE(point->GetMathPoint() == ZYLMathPoint(1, 2, 3));
}

TEST_F(ImportedCurvesTest, CircleLimits) {
  struct Case {
    const char* name;
    bool extents, endPoints, opposed, split;
    double t0, t1;
    Point3 s, e;
    double radius;
    size_t made;
    double low, high;  // of the last curve made
  };
  const double r = 5;
  const Case cases[] = {
      {"coinciding ends: full", false, true, false, false, 0, 0, {r, 0, 0}, {r, 0, 0}, r, 1, 0, ZYL2PI},
      {"split in halves", false, true, false, true, 0, 0, {r, 0, 0}, {r, 0, 0}, r, 2, ZYLPI, ZYL2PI},
      {"arc wrapping", true, false, false, false, 5.0, 1.0, {}, {}, r, 1, 5.0, 1.0 + ZYL2PI},
      {"neither: full", false, false, false, false, 0, 0, {}, {}, r, 1, 0, ZYL2PI},
      {"opposed by points", false, true, true, false, 0, 0, {r, 0, 0}, {0, r, 0}, r, 1, 0, 0},
      // By parameters the angles are about the element's own normal: the
      // same quarter, not the three quarters left over.
      {"opposed by parameters", true, false, true, false, 0, ZYLPI / 2, {}, {}, r, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    out = Output(c.name);
    ZYLBaseUnknown_var element = TestElement::Make(TestKind::Circle);
    TestElement* e = TestElement::Of(element);
    e->radius = c.radius, e->hasExtents = c.extents, e->hasEndPoints = c.endPoints;
    e->t0 = c.t0, e->t1 = c.t1, e->start = c.s, e->end = c.e;
    ZYLIExchangeElement_var imported = StaticMapping().Construct(element);
    auto* circle = dynamic_cast<ZYLPartImportedCircle*>(imported->GetImpl(0));
    ASSERT_TRUE(circle);
    if (c.split) circle->SplitIfClosed();
    if (c.opposed) circle->SetOpposedToGeometry();
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(circle->CreateInSolidShaping(element, Impl(out)));
    ASSERT_TRUE(list);
    ASSERT_EQ(c.made, static_cast<size_t>(list->Size()));
    auto* last = dynamic_cast<ZYLCircle*>((*list)[list->Size()].Get());
    ASSERT_TRUE(last);
    EXPECT_EQ(1, Status(element));
    const ZYLCrvLimits& l = last->GetLimits();
    if (c.opposed) {
      // The normal is reversed and the ends swapped: the arc runs from
      // the old end to the old start, a quarter turn.
      EXPECT_NEAR(ZYLPI / 2, l.GetHigh() - l.GetLow(), 1e-9);
      EXPECT_LT(At(last, false).DistanceTo(ZYLMathPoint(0, r, 0)), 1e-9);
      EXPECT_LT(At(last, true).DistanceTo(ZYLMathPoint(r, 0, 0)), 1e-9);
      continue;
    }
    EXPECT_NEAR(c.low, l.GetLow(), 1e-12);
    EXPECT_NEAR(c.high, l.GetHigh(), 1e-12);
  }
}

TEST_F(ImportedCurvesTest, RefusedCurvesGiveStatusTwoAndNoCurve) {
  struct Case {
    const char* name;
    TestKind kind;
    double radius, minor;
    uint32_t raise;
    bool endPoints, split;
  };
  // The resolution is 0.001: the factory refuses a radius within it.
  const Case cases[] = {
      {"small arc", TestKind::Circle, 0.005, 0, 0, true, false},
      {"circle refused 0x20008", TestKind::Circle, 5, 0, 0x20008, true, false},
      {"full circle within the resolution", TestKind::Circle, 0.0005, 0, 0, false, false},
      {"halves within the resolution", TestKind::Circle, 0.0005, 0, 0, false, true},
      {"circle of radius 0", TestKind::Circle, 0, 0, 0, false, false},
      {"circle of negative radius", TestKind::Circle, -5, 0, 0, true, false},
      {"ellipse refused 0x20008", TestKind::Ellipse, 5, 2, 0x20008, true, false},
      {"ellipse minor within resolution", TestKind::Ellipse, 5, 0.0005, 0, true, false},
      {"ellipse major within resolution", TestKind::Ellipse, 0.0008, 0.002, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLBaseUnknown_var element = TestElement::Make(c.kind);
    TestElement* e = TestElement::Of(element);
    e->radius = c.radius, e->minor = c.minor, e->raiseId = c.raise;
    e->hasEndPoints = c.endPoints, e->start = {c.radius, 0, 0}, e->end = {0, c.radius, 0};
    ZYLIExchangeElement_var imported = StaticMapping().Construct(element);
    if (c.split) dynamic_cast<ZYLPartImportedCircle*>(imported->GetImpl(0))->SplitIfClosed();
    const size_t before = Objects(out);
    try {
      imported->Create(element, out);
    } catch (ZYLErrorException& x) {
      x.Take()->Flush();
      ADD_FAILURE() << "raised";
    }
    EXPECT_EQ(2, Status(element));
    EXPECT_EQ(before, Objects(out));
  }
}

TEST_F(ImportedCurvesTest, KindRaisingAfterItsCurvesWereMadeLeavesNothing) {
  // Two half circles made, then the element raises (its label, read for
  // the last trace): both halves go, and so does the record of the second.
  for (int level : {3, 4}) {
    SCOPED_TRACE(level);
    ZYLExchangeSetProductLevel(level);
    ZYLBaseUnknown_var element = TestElement::Make(TestKind::Circle);
    TestElement* e = TestElement::Of(element);
    e->radius = 5, e->raiseOnLabel = 2;
    ZYLIExchangeElement_var imported = StaticMapping().Construct(element);
    auto* circle = dynamic_cast<ZYLPartImportedCircle*>(imported->GetImpl(0));
    circle->SplitIfClosed();
    const size_t before = Objects(out);
    bool raised = false;
    try {
      imported->Create(element, out);
    } catch (ZYLErrorException& x) {
      raised = x.Peek()->GetId() == 0x20001;
      x.Take()->Flush();
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(before, Objects(out));
    EXPECT_EQ(0, Status(element));
  }
}

TEST_F(ImportedCurvesTest, OtherErrorsPassOnAndLeaveNothing) {
  ZYLBaseUnknown_var element = TestElement::Make(TestKind::Ellipse);
  TestElement::Of(element)->raiseId = 0x20003;
  EXPECT_TRUE(Import(element, out));
  EXPECT_TRUE(Curves().empty());
}

TEST_F(ImportedCurvesTest, EllipseByParameters) {
  struct Case {
    double t0, t1, low, high;
  };
  for (const Case& c : {Case{0, ZYLPI, 0, ZYLPI}, Case{1.0, 1.0, 0, ZYL2PI}}) {
    out = Output("e" + std::to_string(c.t0));
    ZYLBaseUnknown_var element = TestElement::Make(TestKind::Ellipse);
    TestElement* e = TestElement::Of(element);
    e->radius = 4, e->minor = 2, e->hasExtents = true, e->t0 = c.t0, e->t1 = c.t1;
    EXPECT_FALSE(Import(element, out));
    EXPECT_EQ(1, Status(element));
    const std::vector<ZYLCurve*> curves = Curves();
    ASSERT_EQ(1u, curves.size());
    EXPECT_NEAR(c.low, curves[0]->GetLimits().GetLow(), 1e-12);
    EXPECT_NEAR(c.high, curves[0]->GetLimits().GetHigh(), 1e-12);
    if (c.t0 == 0) {
      EXPECT_LT(At(curves[0], true).DistanceTo(ZYLMathPoint(-4, 0, 0)), 1e-9);
    }
  }
}

TEST_F(ImportedCurvesTest, EllipseByEndPointsOnTheStretchedCircle) {
  ZYLBaseUnknown_var element = TestElement::Make(TestKind::Ellipse);
  TestElement* e = TestElement::Of(element);
  e->radius = 4, e->minor = 2, e->hasEndPoints = true, e->start = {4, 0, 0}, e->end = {0, 2, 0};
  EXPECT_FALSE(Import(element, out));
  const std::vector<ZYLCurve*> curves = Curves();
  ASSERT_EQ(1u, curves.size());
  EXPECT_LT(At(curves[0], true).DistanceTo(ZYLMathPoint(0, 2, 0)), 1e-9);
}

TEST_F(ImportedCurvesTest, ParabolaIsReadThenReported) {
  ZYLBaseUnknown_var element = TestElement::Make(TestKind::Parabola);
  TestElement* e = TestElement::Of(element);
  e->hasEndPoints = true, e->start = {0.5, 0.0, 0}, e->end = {0.0, 0.5, 0};
  // The plane's first direction for the normal z is x; the axis lies in it.
  e->axis = {0, 1, 0};
  EXPECT_TRUE(Import(element, out));
  EXPECT_EQ(3, Status(element));
  EXPECT_TRUE(HasMessage("ZYLPartImportedParabola.Error.Parabole"));
  EXPECT_TRUE(Curves().empty());
}

TEST(PartClipToModel, SegmentAndBoxMeetWhereverTheyCross) {
  struct Case {
    ZYLMathPoint p1, p2;
    int meets;
    ZYLMathPoint q1, q2;
  };
  const Case cases[] = {
      {{-1e6, 0, 0}, {1e6, 0, 0}, 1, {-1000, 0, 0}, {1000, 0, 0}},
      // A chord through a corner shorter than half the box.
      {{990, 1010, 0}, {1010, 990, 0}, 1, {1000, 1000, 0}, {1000, 1000, 0}},
      {{-3000, -3000, 0}, {3000, 3000, 0}, 1, {-1000, -1000, 0}, {1000, 1000, 0}},
      {{2000, 0, 0}, {3000, 0, 0}, 0, {2000, 0, 0}, {3000, 0, 0}},
  };
  for (const Case& c : cases) {
    ZYLMathPoint q1, q2;
    EXPECT_EQ(c.meets, ZYLPartClipToModel(c.p1, c.p2, 1000, q1, q2));
    EXPECT_LT(q1.DistanceTo(c.q1), 1e-6);
    EXPECT_LT(q2.DistanceTo(c.q2), 1e-6);
  }
}

}  // namespace
