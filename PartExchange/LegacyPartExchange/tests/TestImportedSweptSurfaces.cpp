// Imports of surfaces of revolution and tabulated cylinders: the curves
// they are swept from come through the run's mapping, one surface per
// curve; angles and lengths clamped; unsupported directrices; refusals
// that leave nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "PartExchangeTestSupport.h"
#include "ZYLLegacyModelBuilder.h"
#include "ZYLMathConstants.h"
#include "ZYLPartImportedIsoCurve.h"
#include "ZYLPartImportedSurfaceOfRevolution.h"
#include "ZYLPartImportedTabulatedCylinder.h"
#include "ZYLPartImportedWorkingSurface.h"
#include "ZYLRevolutionSurface.h"
#include "ZYLTabulatedCylinder.h"

namespace {

// Builds legacy swept elements with the kit, runs their importer against an output interface of
// model size 100, and checks the surfaces that come back. A test makes a curve, wraps it through
// Revolution or Tabulated, and hands the element to Create, which returns the surfaces together
// with the importer that made them. SetUp has to open the output first, because Create binds the
// importer to it. The refusal tests compare the output's object count before and after the import,
// so a curve left behind shows up.
class ImportedSweptTest : public PartExchangeTest {
 protected:
  void SetUp() override {
    PartExchangeTest::SetUp();
    out = Output("out", 100.0);
    ASSERT_TRUE(out);
  }
  // The importer stays alive beside its surfaces because tests go on to ask it for working
  // surfaces or widened limits. The counts start at -1, so a call that never writes them cannot
  // pass for a real count.
  struct Made {
    std::vector<ZYLSurface*> surfaces;
    int nU = -1, nV = -1;
    std::unique_ptr<ZYLPartImportedSurface> imported;
  };
  template <class Imported>
  Made Create(const ZYLLegacyElement_var& iElement) {
    Made made;
    made.imported = std::make_unique<Imported>();
    // The importer gets its element and interface before CreateC2, which takes neither as an
    // argument.
    made.imported->PutSurfaceAndInterface(ZYLBaseUnknown_var(iElement.Get()), Impl(out));
    made.imported->CreateC2(made.surfaces, made.nU, made.nV);
    return made;
  }
  ZYLLegacyElement_var Revolution(const ZYLLegacyElement_var& iProfile, const ZYLLegacyPoint3& iAxis, double iA0,
                                  double iA1) {
    // Value layout: 0 to 2 the axis direction, 3 to 5 a zero triple, 6 and 7 the start and end
    // angles. The profile travels as a reference, not as values.
    return kit.Add(ZYLLegacyKind::SurfaceOfRevolution, "revolution", {},
                   {iAxis[0], iAxis[1], iAxis[2], 0, 0, 0, iA0, iA1}, {iProfile});
  }
  ZYLLegacyElement_var Tabulated(const ZYLLegacyElement_var& iDirectrix, const ZYLLegacyPoint3& iDirection,
                                 double iBegin, double iEnd) {
    // Value layout: 0 to 2 the direction, 3 and 4 the begin and end lengths. The direction comes
    // first here as in Revolution, which the null direction test relies on.
    return kit.Add(ZYLLegacyKind::TabulatedCylinder, "tabulated", {},
                   {iDirection[0], iDirection[1], iDirection[2], iBegin, iEnd}, {iDirectrix});
  }
  ZYLIExchangeInterface_var out;
  ZYLLegacyModelBuilder kit;
};

TEST_F(ImportedSweptTest, RevolutionAnglesAreClampedToZeroAndTwoTurns) {
  // A line parallel to the axis at distance 5: a cylinder of radius 5.
  ZYLLegacyElement_var line = kit.Line({5, 0, -10}, {5, 0, 10});
  ASSERT_TRUE(line);
  // Both angles lie outside the accepted range: -1 must rise to 0, and five turns (about 31.4)
  // must drop to two (about 12.57). The axis has length 2, so the radius check below also shows
  // that its length does not scale the result.
  ZYLLegacyElement_var element = Revolution(line, {0, 0, 2}, -1.0, 5.0 * ZYL2PI);
  ASSERT_TRUE(element);
  Made made = Create<ZYLPartImportedSurfaceOfRevolution>(element);
  ASSERT_EQ(1u, made.surfaces.size());
  EXPECT_EQ(1, made.nU);
  EXPECT_EQ(1, made.nV);
  double u0, u1, v0, v1;
  made.surfaces[0]->GetLimits().GetExtremities(u0, u1, v0, v1);
  EXPECT_DOUBLE_EQ(0.0, v0);
  EXPECT_DOUBLE_EQ(2.0 * ZYL2PI, v1);
  for (int i = 0; i <= 9; ++i)
    for (int j = 0; j <= 9; ++j) {
      // Indices 0 to 9 divided by 9 sample ten positions each way, both ends included; the
      // distance to the z axis must be 5 at each.
      const ZYLMathPoint p = made.surfaces[0]->EvalPointAt(u0 + (u1 - u0) * i / 9, v0 + (v1 - v0) * j / 9);
      EXPECT_NEAR(5.0, std::hypot(p.GetX(), p.GetY()), 1e-9);
    }
}

TEST_F(ImportedSweptTest, AGeneratrixOfThreeCurvesGivesThreeSurfacesInARow) {
  // A cubic with two C2 breaks (knots of multiplicity 3 at 1 and 2).
  ZYLLegacyElement_var profile = kit.BSplineCurve(
      3, {{5, 0, 0}, {6, 0, 1}, {7, 0, 2}, {6, 0, 3}, {5, 0, 4}, {6, 0, 5}, {7, 0, 6}, {8, 0, 7}, {7, 0, 8}, {6, 0, 9}},
      {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3}, std::vector<double>(10, 1.0));
  ASSERT_TRUE(profile);
  ZYLLegacyElement_var element = Revolution(profile, {0, 0, 1}, 0.0, ZYLPI);
  ASSERT_TRUE(element);
  Made made = Create<ZYLPartImportedSurfaceOfRevolution>(element);
  // Triple knots in a degree 3 curve leave it merely continuous there, so the spans [0, 1], [1, 2]
  // and [2, 3] become separate curves, each with its own surface.
  ASSERT_EQ(3u, made.surfaces.size());
  // The profile runs along u and the angle along v, so splitting the profile raises the first
  // count and leaves the second at 1.
  EXPECT_EQ(3, made.nU);
  EXPECT_EQ(1, made.nV);
  ASSERT_EQ(3, made.imported->GetNbOfWorkingSurfaces());
  // Neighbours along the profile share their border.
  for (int j = 0; j < 2; ++j)
    EXPECT_EQ(made.imported->GetOneOfWorkingSurface(j)->GetIsoUMax(),
              made.imported->GetOneOfWorkingSurface(j + 1)->GetIsoUMin());
}

TEST_F(ImportedSweptTest, TabulatedLengthsAreClampedToTheModel) {
  struct Case {
    const char* name;
    // Lengths given to the element, then the lengths expected on the surface. With M = 100, the
    // span 1300 exceeds 200 and becomes -1000 to 1000; the span 200 does not exceed it, so -150 is
    // cut to -100 and 50 stays.
    double b, e, b1, e1;
  };
  // Model size 100.
  const Case cases[] = {{"span above 2 M", -500, 800, -1000, 1000}, {"span within 2 M", -150, 50, -100, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLLegacyElement_var line = kit.Line({0, 0, 0}, {10, 0, 0});
    ZYLLegacyElement_var element = Tabulated(line, {0, 0, 3}, c.b, c.e);
    ASSERT_TRUE(element);
    Made made = Create<ZYLPartImportedTabulatedCylinder>(element);
    ASSERT_EQ(1u, made.surfaces.size());
    auto* cylinder = dynamic_cast<ZYLTabulatedCylinder*>(made.surfaces[0]);
    ASSERT_TRUE(cylinder);
    EXPECT_DOUBLE_EQ(c.b1, cylinder->GetBeginLength());
    EXPECT_DOUBLE_EQ(c.e1, cylinder->GetEndLength());
    // Along the unit direction.
    double u0, u1, v0, v1;
    cylinder->GetLimits().GetExtremities(u0, u1, v0, v1);
    // The direction has length 3 and the line lies at z = 0, so an end length of 50 must give z =
    // 50; an unnormalised direction would give 150.
    EXPECT_NEAR(c.e1, cylinder->EvalPointAt(u0, v1).GetZ(), 1e-9);
  }
}

TEST_F(ImportedSweptTest, AParabolaDirectrixIsNotSupported) {
  ZYLLegacyElement_var parabola = kit.Add(ZYLLegacyKind::Parabola, "parabola", {},
                                          {0, 0, 0, 0, 0, 1, 1, 0, 0, -2, 4, 0, 2, 4, 0, -2, 2});
  ASSERT_TRUE(parabola);
  ZYLLegacyElement_var element = Tabulated(parabola, {0, 0, 1}, 0, 10);
  ASSERT_TRUE(element);
  // Counted after the element is built, so a difference can come from the import alone.
  const size_t before = Objects(out);
  Made made = Create<ZYLPartImportedTabulatedCylinder>(element);
  EXPECT_TRUE(made.surfaces.empty());
  // An unsupported directrix is recorded as status 4 on the element, without an exception or a
  // message, unlike the null directions below.
  EXPECT_EQ(4, Status(ZYLBaseUnknown_var(element.Get())));
  EXPECT_TRUE(messages.GetMessages().empty());
  EXPECT_EQ(before, Objects(out));
}

TEST_F(ImportedSweptTest, NullDirectionsAreRefusedAndLeaveNothing) {
  struct Case {
    const char* name;
    bool revolution;
    const char* key;
  };
  const Case cases[] = {{"revolution", true, "ZYLPartImportedSurfaceOfRevolution.Error.SurRev"},
                        {"tabulated", false, "ZYLPartImportedTabCyl.Error.ObjectTabCyl"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages of the previous row are dropped, so the key looked up below must come from this
    // row's refusal.
    messages.Clear();
    ZYLLegacyElement_var line = kit.Line({5, 0, 0}, {5, 0, 10});
    // The kit refuses null directions in its files: the element is set
    // up with one afterwards.
    ZYLLegacyElement_var element = c.revolution ? Revolution(line, {0, 0, 1}, 0, 1) : Tabulated(line, {0, 0, 1}, 0, 1);
    ASSERT_TRUE(element);
    // Zeroing the first three values hits the axis in one layout and the direction in the other.
    element->Values()[0] = element->Values()[1] = element->Values()[2] = 0.0;
    const size_t before = Objects(out);
    Made made;
    if (c.revolution) EXPECT_THROW(made = Create<ZYLPartImportedSurfaceOfRevolution>(element), ZYLErrorException);
    else EXPECT_THROW(made = Create<ZYLPartImportedTabulatedCylinder>(element), ZYLErrorException);
    EXPECT_TRUE(HasMessage(c.key));
    // The curve made for the sweep goes with the refusal.
    EXPECT_EQ(before, Objects(out));
  }
}

}  // namespace

namespace {

TEST_F(ImportedSweptTest, RevolutionWideningTurnsTheSurfaceToStartAtZero) {
  // The extrapolation length is static and shared by all importers, so it is saved here and put
  // back after the rows.
  const double length = ZYLPartImportedSurface::GetExtrapolationLength();
  ZYLPartImportedSurface::SetExtrapolationLength(0.5);
  struct Case {
    const char* name;
    // The angles given to the element, before widening.
    double a0, a1;
    double v0, v1;  // the widened angles
    double turn;    // the angle the surface turned by
  };
  // Radius 5: the widening is 0.5 / 5 = 0.1 each side.
  const Case cases[] = {
      {"inside a turn", 1.0, 2.0, 0.9, 2.1, 0},
      {"below 0: turned", 0.05, 1.0, 0.0, 1.15, -0.05},
      {"past 2 pi: turned", 0.2, ZYL2PI - 0.05, 0.05, ZYL2PI, 0.05},
      {"wider than a turn", 0.1, ZYL2PI - 0.05, 0.0, ZYL2PI, 0},
      {"a whole turn", 0.0, ZYL2PI, 0.0, ZYL2PI, 0},
  };
  // Traced for the second row: 0.05 - 0.1 = -0.05 falls below 0, so the surface turns by -0.05 and
  // the range 0.05 to 1.0 becomes 0 to 1.15. In the third, the end reaches 2 pi + 0.05, so the
  // turn is 0.05 and the range 0.05 to 2 pi. The fourth would span more than 2 pi, so it becomes a
  // full turn with no turning.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLLegacyElement_var line = kit.Line({5, 0, 0}, {5, 0, 10});
    ZYLLegacyElement_var element = Revolution(line, {0, 0, 1}, c.a0, c.a1);
    ASSERT_TRUE(element);
    Made made = Create<ZYLPartImportedSurfaceOfRevolution>(element);
    ASSERT_EQ(1u, made.surfaces.size());
    ZYLSurface* surface = made.surfaces[0];
    double u0, u1, v0, v1;
    surface->GetLimits().GetExtremities(u0, u1, v0, v1);
    // Sampled before the widening, since that call may turn this same surface in place. With a
    // turn of -0.05, the point now at angle 0.05 must afterwards be found at 0.10.
    const ZYLMathPoint before = surface->EvalPointAt(u0, c.a0);
    ZYLBaseUnknown_var handle(surface);
    ZYLSurLimits limits;
    made.imported->IncreaseUVLimits(handle, limits, ZYLPartImportedSurface::Edge(12));
    double w0, w1, x0, x1;
    limits.GetExtremities(w0, w1, x0, x1);
    EXPECT_NEAR(c.v0, x0, 1e-9);
    EXPECT_NEAR(c.v1, x1, 1e-9);
    // Widening the angles must leave the range along the profile untouched.
    EXPECT_DOUBLE_EQ(u0, w0);
    EXPECT_DOUBLE_EQ(u1, w1);
    // The location at angle a0 now has the angle a0 - turn.
    EXPECT_LT(surface->EvalPointAt(u0, c.a0 - c.turn).DistanceTo(before), 1e-9);
  }
  ZYLPartImportedSurface::SetExtrapolationLength(length);
}

}  // namespace
