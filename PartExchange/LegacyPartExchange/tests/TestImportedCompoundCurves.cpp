// Imports of composite curves, offset curves and polylines: members and
// bases come through the run's mapping; what each makes, in order, and the
// refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "PartExchangeTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLLegacyModelBuilder.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLPartImportedCompositeCurve.h"
#include "ZYLPartImportedOffsetCurve.h"
#include "ZYLPartImportedPolyLine.h"

namespace {

class ImportedCompoundCurvesTest : public PartExchangeTest {
 protected:
  void SetUp() override {
    PartExchangeTest::SetUp();
    out = Output();
    ASSERT_TRUE(out);
  }
  // Runs one importer class directly on an element. The caller owns the list; a null list means
  // the importer gave no result, which some tests expect.
  template <class Imported>
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> Create(const ZYLBaseUnknown_var& iElement) {
    Imported imported;
    // A non-const copy to pass on, since the parameter is const.
    ZYLBaseUnknown_var element = iElement;
    return std::unique_ptr<ZYLListValZYLBaseUnknown_var>(imported.CreateInSolidShaping(element, Impl(out)));
  }
  static ZYLBaseUnknown_var Of(const ZYLLegacyElement_var& e) { return ZYLBaseUnknown_var(e.Get()); }
  // Lists count from 1. An entry that is not a curve gives null.
  static ZYLCurve* CurveAt(const ZYLListValZYLBaseUnknown_var& l, int i) { return dynamic_cast<ZYLCurve*>(l[i].Get()); }
  // f is a fraction of the curve's own limits, 0 for the start and 1 for the end, so tests need
  // not know how the importer parametrised it.
  static ZYLMathPoint At(const ZYLCurve* c, double f) {
    const double a = c->GetLimits().GetLow(), b = c->GetLimits().GetHigh();
    return c->Eval(ZYLCrvParam(a + f * (b - a)));
  }
  ZYLLegacyElement_var Line(const ZYLLegacyPoint3& o, const ZYLLegacyPoint3& d, double t0, double t1) {
    return kit.Add(ZYLLegacyKind::Line, "line", {}, {o[0], o[1], o[2], d[0], d[1], d[2], t0, t1});
  }
  // Values are laid out as distance, direction, then the range, and the basis is the only
  // reference. A later test overwrites the direction by its index in this layout.
  ZYLLegacyElement_var Offset(const ZYLLegacyElement_var& basis, double distance, const ZYLLegacyPoint3& d, double t0,
                              double t1) {
    return kit.Add(ZYLLegacyKind::OffsetCurve, "offset", {}, {distance, d[0], d[1], d[2], t0, t1}, {basis});
  }
  ZYLIExchangeInterface_var out;
  ZYLLegacyModelBuilder kit;
};

TEST_F(ImportedCompoundCurvesTest, AnOffsetLineIsTranslated) {
  // The direction has length 3 on purpose: the line must still move by 2, so the length of D must
  // not scale the offset.
  ZYLLegacyElement_var element = Offset(Line({0, 0, 0}, {1, 0, 0}, 0, 10), 2, {0, 0, 3}, 0, 10);
  ASSERT_TRUE(element);
  auto list = Create<ZYLPartImportedOffsetCurve>(Of(element));
  ASSERT_TRUE(list);
  ASSERT_EQ(1, list->Size());
  ZYLCurve* line = CurveAt(*list, 1);
  ASSERT_TRUE(dynamic_cast<ZYLLine*>(line));
  // 2 along D x tangent = z x x = y.
  EXPECT_LT(At(line, 0).DistanceTo(ZYLMathPoint(0, 2, 0)), 1e-9);
  EXPECT_LT(At(line, 1).DistanceTo(ZYLMathPoint(10, 2, 0)), 1e-9);
}

TEST_F(ImportedCompoundCurvesTest, AnOffsetArcIsScaledAboutItsCentre) {
  // A quarter turn of radius 10 from (10, 0, 0), where the tangent is +y. With D = -z, D x tangent
  // is +x, away from the centre, so a distance of 1 gives radius 11.
  ZYLLegacyElement_var arc = kit.Circle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 10, 0, ZYLPIBY2);
  ASSERT_TRUE(arc);
  // D x tangent points away from the centre at the start: D = -z.
  ZYLLegacyElement_var element = Offset(arc, 1, {0, 0, -1}, 0, ZYLPIBY2);
  ASSERT_TRUE(element);
  auto list = Create<ZYLPartImportedOffsetCurve>(Of(element));
  ASSERT_TRUE(list);
  // The number of pieces is left open; each one is sampled at nine points for its distance from
  // the centre.
  for (int i = 1; i <= list->Size(); ++i) {
    ZYLCurve* c = CurveAt(*list, i);
    ASSERT_TRUE(c);
    for (int k = 0; k <= 8; ++k) EXPECT_NEAR(11.0, At(c, k / 8.0).DistanceTo(ZYLMathPoint(0, 0, 0)), 1e-9);
  }
  EXPECT_LT(At(CurveAt(*list, 1), 0).DistanceTo(ZYLMathPoint(11, 0, 0)), 1e-9);
}

TEST_F(ImportedCompoundCurvesTest, OffsetsWithoutDirectionOrCentreAreRefusedAndLeaveNothing) {
  for (bool halfCircle : {false, true}) {
    SCOPED_TRACE(halfCircle ? "a half circle: opposite ends, no centre" : "a null direction");
    messages.Clear();
    ZYLLegacyElement_var element =
        halfCircle ? Offset(kit.Circle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 10, 0, ZYLPI), 1, {0, 0, -1}, 0, ZYLPI)
                   : Offset(Line({0, 0, 0}, {1, 0, 0}, 0, 10), 2, {0, 0, 1}, 0, 10);
    ASSERT_TRUE(element);
    // Values 1 to 3 are the direction, after the distance at 0. They are cleared once the element
    // exists, so it is the importer that meets the null direction.
    if (!halfCircle) element->Values()[1] = element->Values()[2] = element->Values()[3] = 0.0;
    const size_t before = Objects(out);
    EXPECT_THROW(Create<ZYLPartImportedOffsetCurve>(Of(element)), ZYLErrorException);
    EXPECT_TRUE(HasMessage("ZYLPartImportedOffsetCurve.Error.OffCrv"));
    // Neither an offset curve nor one made for its basis may remain after the refusal.
    EXPECT_EQ(before, Objects(out));
  }
}

TEST_F(ImportedCompoundCurvesTest, ACompositeMakesItsMembersInOrder) {
  ZYLLegacyElement_var line = kit.Line({10, 0, 0}, {20, 0, 0});
  // The arc starts 5 below its centre, at (20, 0, 0), where the line ends, and runs half a turn to
  // (20, 10, 0).
  ZYLLegacyElement_var arc = kit.Circle({20, 5, 0}, {0, 0, 1}, {0, -1, 0}, 5, 0, ZYLPI);
  ZYLLegacyElement_var element = kit.Add(ZYLLegacyKind::CompositeCurve, "composite", {}, {}, {line, arc});
  ASSERT_TRUE(element);
  auto list = Create<ZYLPartImportedCompositeCurve>(Of(element));
  ASSERT_TRUE(list);
  // At least two, since the arc may be made in several pieces; whatever follows the line must then
  // be a circle.
  ASSERT_GE(list->Size(), 2);
  EXPECT_TRUE(dynamic_cast<ZYLLine*>((*list)[1].Get()));
  for (int i = 2; i <= list->Size(); ++i) EXPECT_TRUE(dynamic_cast<ZYLCircle*>((*list)[i].Get()));
  // Chained: each member starts where the one before ends.
  for (int i = 2; i <= list->Size(); ++i)
    EXPECT_LT(At(CurveAt(*list, i), 0).DistanceTo(At(CurveAt(*list, i - 1), 1)), 1e-9);
}

TEST_F(ImportedCompoundCurvesTest, ACompositeWithAnUnmappedMemberIsNull) {
  ZYLLegacyElement_var line = kit.Line({0, 0, 0}, {10, 0, 0});
  ZYLLegacyElement_var second = kit.Line({10, 0, 0}, {10, 10, 0});
  ZYLLegacyElement_var element = kit.Add(ZYLLegacyKind::CompositeCurve, "composite", {}, {}, {line, second});
  ASSERT_TRUE(element);
  // A member of no kind the mapping knows.
  element->Refs()[1] = ZYLLegacyElement_var(new ZYLLegacyElement(ZYLLegacyKind::Group, 99), ZYLAdopt);
  const size_t before = Objects(out);
  // An unmapped member gives a null list and a status on the composite, not an exception as the
  // refused offsets do.
  EXPECT_FALSE(Create<ZYLPartImportedCompositeCurve>(Of(element)));
  EXPECT_EQ(4, Status(Of(element)));
  // The first member's line stays, with its own record.
  EXPECT_EQ(before + 1, Objects(out));
  EXPECT_EQ(1, Status(Of(line)));
}

TEST_F(ImportedCompoundCurvesTest, PolylineSegments) {
  struct Case {
    const char* name;
    std::vector<ZYLLegacyPoint3> points;
    // The number of lines expected, with 0 standing for a null list. Four points make three
    // segments; in the second case the middle one is only 1e-5 long and is dropped, leaving two.
    int lines;
  };
  const Case cases[] = {
      {"three segments", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 3},
      {"a tiny middle segment", {{0, 0, 0}, {10, 0, 0}, {10, 1e-5, 0}, {0, 10, 0}}, 2},
      {"one point", {{1, 2, 3}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> values;
    // Flattens the points to x, y, z in turn, so four points give twelve values.
    for (const auto& p : c.points) values.insert(values.end(), p.begin(), p.end());
    ZYLLegacyElement_var element =
        kit.Add(ZYLLegacyKind::PolyLine, "polyline", {static_cast<int>(c.points.size())}, values);
    if (!element) {
      // The kit keeps polylines of two points or more: a one-point
      // polyline is set up by hand.
      element = kit.Add(ZYLLegacyKind::PolyLine, "polyline", {2}, {1, 2, 3, 4, 5, 6});
      ASSERT_TRUE(element);
      // Count and coordinates are replaced together so that they agree: one point, three values.
      element->Ints()[0] = static_cast<int>(c.points.size());
      element->Values() = values;
    }
    auto list = Create<ZYLPartImportedPolyLine>(Of(element));
    // With no segment to make the result is no list at all, rather than an empty one.
    if (c.lines == 0) {
      EXPECT_FALSE(list);
      continue;
    }
    ASSERT_TRUE(list);
    ASSERT_EQ(c.lines, list->Size());
    for (int i = 1; i <= list->Size(); ++i) EXPECT_TRUE(dynamic_cast<ZYLLine*>((*list)[i].Get()));
  }
  // No point at all: nothing is read or made.
  ZYLLegacyElement_var empty = kit.Add(ZYLLegacyKind::PolyLine, "polyline", {2}, {1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(empty);
  // Both the count and the coordinates are emptied, starting from a valid element of two points.
  empty->Ints()[0] = 0;
  empty->Values().clear();
  const size_t before = Objects(out);
  EXPECT_FALSE(Create<ZYLPartImportedPolyLine>(Of(empty)));
  EXPECT_EQ(before, Objects(out));
}

}  // namespace
