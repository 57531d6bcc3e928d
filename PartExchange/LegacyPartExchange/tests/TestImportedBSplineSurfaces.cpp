// Imports of B-spline surfaces: the grid of pieces each kind of knot
// vector and closedness gives, the shape against Open CASCADE's surface of
// the same data, the recognition of a plane, and the data refused before
// anything is made.
#include <gtest/gtest.h>

#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "PartExchangeTestSupport.h"
#include "ZYLBody.h"
#include "ZYLDictionary.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPartImportedBSplineSurface.h"
#include "ZYLPartImportedWorkingSurface.h"
#include "ZYLPlane.h"

// A B-spline surface element whose data the test sets as they are; poles
// with U fastest.
class TestBSplineSurface : public TestElement {
  ZYLDeclareClass;

 public:
  // Index 0 is U and index 1 is V in each of the paired arrays. The defaults, with clamped knots
  // and no inner knot, make a single bicubic patch of 16 poles.
  int degree[2] = {3, 3};
  int count[2] = {4, 4};
  std::vector<Point3> poles;
  // Knots are written out in full, a multiple knot being repeated. Weights left empty mean a
  // non-rational surface.
  std::vector<double> knots[2], weights;

  // The handle takes over the new element, and the raw pointer is only there to set its data. Keep
  // the handle alive as long as the pointer is used.
  static TestBSplineSurface* Make(ZYLBaseUnknown_var& oHandle) {
    auto* e = new TestBSplineSurface;
    oHandle = ZYLBaseUnknown_var(e, ZYLAdopt);
    return e;
  }
  HRESULT GetBSplineInfo(int oDegree[2], int oPoles[2], int oKnots[2], short& oRational, short oClosed[2],
                         short oPeriodic[2], short& oFurther, const ZYLBaseUnknown_var&) {
    for (int d = 0; d < 2; ++d) {
      // The counts come from separate members and are not checked against each other, so a test
      // can announce pole and knot counts that do not fit together.
      oDegree[d] = degree[d], oPoles[d] = count[d], oKnots[d] = static_cast<int>(knots[d].size());
      // Reported as 0 even for the closed and periodic nets below. The halving those tests expect
      // therefore cannot come from these flags; it has to be found from the poles and knots.
      oClosed[d] = oPeriodic[d] = 0;
    }
    oRational = 0;
    // One weight other than 1 makes the surface rational; an empty list leaves the flag at 0.
    for (double w : weights) oRational = oRational || w != 1.0;
    oFurther = 0;
    return S_OK;
  }
  HRESULT GetBSplineData(int iPoles, int iKnotsU, int iKnotsV, int iWeights, double* oPoles, double* oKnotsU,
                         double* oKnotsV, double* oWeights, const ZYLBaseUnknown_var&) {
    // A pole that was never set is given as the origin, so a count larger than the list does not
    // read past its end.
    for (int i = 0; i < iPoles; ++i)
      for (int c = 0; c < 3; ++c)
        oPoles[3 * i + c] = i < static_cast<int>(poles.size()) ? poles[static_cast<size_t>(i)][static_cast<size_t>(c)] : 0;
    // Knots have no such fallback: iKnotsU and iKnotsV must not exceed the sizes that
    // GetBSplineInfo reports.
    for (int i = 0; i < iKnotsU; ++i) oKnotsU[i] = knots[0][static_cast<size_t>(i)];
    for (int i = 0; i < iKnotsV; ++i) oKnotsV[i] = knots[1][static_cast<size_t>(i)];
    for (int i = 0; i < iWeights; ++i)
      oWeights[i] = i < static_cast<int>(weights.size()) ? weights[static_cast<size_t>(i)] : 1.0;
    return S_OK;
  }
  // Poles from a function of the pole indices (i along U, j along V).
  void Fill(const std::function<Point3(int, int)>& iAt) {
    // Set count before calling this, since it fixes the loops. Pole (i, j) lands at j * count[0] +
    // i, the order in which GetBSplineData hands the poles out.
    poles.clear();
    for (int j = 0; j < count[1]; ++j)
      for (int i = 0; i < count[0]; ++i) poles.push_back(iAt(i, j));
  }
};

ZYLImplementClass(TestBSplineSurface, TestElement, ZYLImplementation, "ZYLNull", "LegacyPartExchangeTests");
ZYLBindInterface(ZYLIExchangeBSplineSurface, TestBSplineSurface);

namespace {

// Clamped knots of a direction: degree + 1 at each end, the inner knots.
std::vector<double> Clamped(int iDegree, double iFirst, double iLast, const std::vector<double>& iInner) {
  // Clamped(3, 0, 2, {1}) gives 0 0 0 0 1 2 2 2 2: nine knots, which suit five poles, as 5 + 3 + 1
  // = 9. An inner knot gets its multiplicity by being listed more than once.
  std::vector<double> k(static_cast<size_t>(iDegree) + 1, iFirst);
  k.insert(k.end(), iInner.begin(), iInner.end());
  k.insert(k.end(), static_cast<size_t>(iDegree) + 1, iLast);
  return k;
}

// The sine keeps the net from being flat, and the steps of 10 keep its opposite edges apart, so
// neither closedness nor a plane plays a part where this net is used.
Point3 Wavy(int i, int j) { return {10.0 * i, 10.0 * j, 3.0 * std::sin(i + 2.0 * j)}; }

class ImportedBSplineSurfaceTest : public PartExchangeTest {
 protected:
  void SetUp() override {
    PartExchangeTest::SetUp();
    out = Output();
    ASSERT_TRUE(out);
  }
  // The C2 pieces of the element, with the grid size.
  struct Made {
    std::vector<ZYLSurface*> surfaces;
    // The grid sizes start at -1, which no expected grid matches, so a CreateC2 that leaves them
    // unset fails the comparison.
    int nU = -1, nV = -1, workingSurfaces = 0;
  };
  // The importer is destroyed on return while the tests go on using the surfaces, so the pieces
  // must outlive the object that made them.
  Made Create(ZYLBaseUnknown_var& ioElement, bool iRecognise = false) {
    Made made;
    auto imported = std::make_unique<ZYLPartImportedBSplineSurface>();
    // Recognition is switched on before CreateC2, the call that makes the pieces.
    if (iRecognise) imported->ReconnaissanceCanonicite(0);
    imported->PutSurfaceAndInterface(ioElement, Impl(out));
    imported->CreateC2(made.surfaces, made.nU, made.nV);
    made.workingSurfaces = imported->GetNbOfWorkingSurfaces();
    return made;
  }
  ZYLIExchangeInterface_var out;
};

TEST_F(ImportedBSplineSurfaceTest, TheGridOfEachKnotAndClosedness) {
  struct Case {
    const char* name;
    // Must be the number of inner knots plus 4, or the cubic knot vector does not fit the poles:
    // {1, 1} goes with 6.
    int countU;
    std::vector<double> innerU;
    bool closedU, closedV;
    // At degree 3 a knot of multiplicity m leaves continuity C(3 - m). A simple knot stays C2 and
    // does not cut; multiplicity 2 or 3 cuts once, giving two pieces. A closed direction without
    // such a knot is halved, which also gives two.
    int nU, nV;
  };
  const Case cases[] = {
      {"clamped bicubic", 4, {}, false, false, 1, 1},
      {"inner U knot of multiplicity 1", 5, {1}, false, false, 1, 1},
      {"inner U knot of multiplicity 2", 6, {1, 1}, false, false, 2, 1},
      {"inner U knot of multiplicity 3", 7, {1, 1, 1}, false, false, 2, 1},
      {"closed in U", 6, {1, 2}, true, false, 2, 1},
      {"closed in V", 4, {}, false, true, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLBaseUnknown_var element;
    TestBSplineSurface* e = TestBSplineSurface::Make(element);
    // V has five poles and one simple inner knot in each case, so a second piece in V can only
    // come from closedness.
    e->count[0] = c.countU, e->count[1] = 5;
    // The range ends one past the last inner knot: {1, 2} gives 0 to 3, and no inner knot gives 0
    // to 1.
    e->knots[0] = Clamped(3, 0, c.innerU.empty() ? 1 : c.innerU.back() + 1, c.innerU);
    e->knots[1] = Clamped(3, 0, 2, {1});
    const int lastU = c.countU - 1, lastV = 4;
    e->Fill([&](int i, int j) {
      // A closed direction ends where it began: a tube around z in U, a
      // loop in V.
      if (c.closedU) {
        // The last pole takes angle 0 itself rather than a full turn, so it equals the first
        // exactly, without the rounding of sin(2 pi). With six poles the angles are 0, 72, 144,
        // 216, 288 and 0 degrees.
        const double a = ZYL2PI * (i == lastU ? 0 : i) / lastU;
        return Point3{10 * std::cos(a), 10 * std::sin(a), 10.0 * j};
      }
      if (c.closedV) {
        const double a = ZYL2PI * (j == lastV ? 0 : j) / lastV;
        return Point3{10.0 * i, 10 * std::cos(a), 10 * std::sin(a)};
      }
      return Wavy(i, j);
    });
    const Made made = Create(element);
    EXPECT_EQ(c.nU, made.nU);
    EXPECT_EQ(c.nV, made.nV);
    EXPECT_EQ(static_cast<size_t>(c.nU * c.nV), made.surfaces.size());
    EXPECT_EQ(c.nU * c.nV, made.workingSurfaces);
    for (ZYLSurface* s : made.surfaces) {
      // This is what the halving is for: no piece may still be closed, even when the whole surface
      // is.
      EXPECT_EQ(0, s->IsClosedU());
      EXPECT_EQ(0, s->IsClosedV());
    }
  }
}

TEST_F(ImportedBSplineSurfaceTest, APeriodicDirectionKeepsItsLeadingPolesAndIsHalved) {
  // Unclamped uniform U knots (first multiplicity 1): periodic in U, the
  // last three pole columns repeating the first three.
  const Point3 ring[6] = {{10, 0, 0}, {5, 9, 0}, {-5, 9, 0}, {-10, 0, 0}, {-5, -9, 0}, {5, -9, 0}};
  ZYLBaseUnknown_var element;
  TestBSplineSurface* e = TestBSplineSurface::Make(element);
  // Nine poles are the six of the ring plus the first three again, which i % 6 produces below:
  // columns 6, 7 and 8 repeat 0, 1 and 2.
  e->count[0] = 9, e->count[1] = 5;
  e->knots[0].clear();
  // Thirteen knots, 0 to 12, as 9 + 3 + 1 = 13. A cubic on them is defined from 3 to 9, six spans
  // for the six poles of the ring, so that range is one full turn. The knots are simple and cut
  // nothing; the two pieces come from the halving alone.
  for (int i = 0; i <= 12; ++i) e->knots[0].push_back(i);
  e->knots[1] = Clamped(3, 0, 2, {1});
  e->Fill([&](int i, int j) {
    const Point3& p = ring[i % 6];
    return Point3{p[0], p[1], 10.0 * j};
  });
  const Made made = Create(element);
  EXPECT_EQ(2, made.nU);
  EXPECT_EQ(1, made.nV);
  ASSERT_EQ(2u, made.surfaces.size());
  EXPECT_EQ(2, made.workingSurfaces);
  // The halves meet at both ends of the turn, at every height.
  double a[4], b[4];
  // The limits come in the order U low, U high, V low, V high.
  made.surfaces[0]->GetLimits().GetExtremities(a[0], a[1], a[2], a[3]);
  made.surfaces[1]->GetLimits().GetExtremities(b[0], b[1], b[2], b[3]);
  for (int k = 0; k <= 4; ++k) {
    // Heights are taken as fractions of each piece's own V range, so the pieces need not share a
    // parametrisation.
    const double va = a[2] + (a[3] - a[2]) * k / 4, vb = b[2] + (b[3] - b[2]) * k / 4;
    // End of the first half against start of the second; the next line checks the other seam,
    // where the turn closes.
    EXPECT_LT(made.surfaces[0]->EvalPointAt(a[1], va).DistanceTo(made.surfaces[1]->EvalPointAt(b[0], vb)), 1e-6);
    EXPECT_LT(made.surfaces[1]->EvalPointAt(b[1], vb).DistanceTo(made.surfaces[0]->EvalPointAt(a[0], va)), 1e-6);
  }
}

TEST_F(ImportedBSplineSurfaceTest, ClosedBothWaysIsRefusedAndLeavesNothing) {
  ZYLBaseUnknown_var element;
  TestBSplineSurface* e = TestBSplineSurface::Make(element);
  // Five poles each way with the index taken modulo 4 below: pole 4 is computed from the same
  // angle as pole 0 and matches it exactly.
  e->count[0] = e->count[1] = 5;
  e->knots[0] = e->knots[1] = Clamped(3, 0, 2, {1});
  e->Fill([](int i, int j) {
    // A torus-like net: both directions end where they began.
    const double a = ZYL2PI * (i % 4) / 4, b = ZYL2PI * (j % 4) / 4;
    return Point3{(20 + 5 * std::cos(b)) * std::cos(a), (20 + 5 * std::cos(b)) * std::sin(a), 5 * std::sin(b)};
  });
  // Counted after the element is set up and before the import, so any difference is something the
  // refused import left behind.
  const size_t before = Objects(out);
  EXPECT_THROW(Create(element), ZYLErrorException);
  EXPECT_TRUE(HasMessage("ZYLPartImportedBSplineSurface.Error.BSplSur"));
  EXPECT_EQ(before, Objects(out));
}

TEST_F(ImportedBSplineSurfaceTest, ASmoothPatchIsOpenCascadesSurface) {
  ZYLBaseUnknown_var element;
  TestBSplineSurface* e = TestBSplineSurface::Make(element);
  // Six and five poles go with ten and nine knots. The inner knots are simple, so the patch must
  // stay in one piece and can be compared as a whole.
  e->count[0] = 6, e->count[1] = 5;
  e->knots[0] = Clamped(3, 0, 3, {1, 2});
  e->knots[1] = Clamped(3, 0, 2, {1});
  e->Fill(Wavy);
  const Made made = Create(element);
  ASSERT_EQ(1u, made.surfaces.size());
  // Open CASCADE's arrays are indexed from 1 here, with U as the row and V as the column, hence
  // the i + 1 and j + 1.
  TColgp_Array2OfPnt poles(1, 6, 1, 5);
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 6; ++i) {
      const Point3 p = Wavy(i, j);
      poles.SetValue(i + 1, j + 1, gp_Pnt(p[0], p[1], p[2]));
    }
  // Open CASCADE takes distinct knots with their multiplicities instead of repeated knots. The
  // multiplicities must add up to poles + degree + 1: 4 + 1 + 1 + 4 = 10 in U and 4 + 1 + 4 = 9 in
  // V.
  TColStd_Array1OfReal ku(1, 4), kv(1, 3);
  TColStd_Array1OfInteger mu(1, 4), mv(1, 3);
  const double uk[] = {0, 1, 2, 3}, vk[] = {0, 1, 2};
  const int um[] = {4, 1, 1, 4}, vm[] = {4, 1, 4};
  for (int i = 0; i < 4; ++i) ku.SetValue(i + 1, uk[i]), mu.SetValue(i + 1, um[i]);
  for (int i = 0; i < 3; ++i) kv.SetValue(i + 1, vk[i]), mv.SetValue(i + 1, vm[i]);
  Handle(Geom_BSplineSurface) peer = new Geom_BSplineSurface(poles, ku, kv, mu, mv, 3, 3);
  // The reparametrisation runs each direction at one factor (the surface
  // is C2): the source parameter is the same fraction of its range.
  double u0, u1, v0, v1;
  made.surfaces[0]->GetLimits().GetExtremities(u0, u1, v0, v1);
  for (int a = 0; a < 10; ++a)
    for (int b = 0; b < 10; ++b) {
      // Dividing by 9 makes the ten samples run from 0 to 1 inclusive, so the borders are compared
      // too.
      const double fu = a / 9.0, fv = b / 9.0;
      // The peer keeps the source knots, 0 to 3 in U and 0 to 2 in V, so the fractions are scaled
      // by 3 and 2.
      const gp_Pnt q = peer->Value(3 * fu, 2 * fv);
      const ZYLMathPoint p = made.surfaces[0]->EvalPointAt(u0 + fu * (u1 - u0), v0 + fv * (v1 - v0));
      EXPECT_LT(p.DistanceTo(ZYLMathPoint(q.X(), q.Y(), q.Z())), 1e-6) << a << ", " << b;
    }
}

TEST_F(ImportedBSplineSurfaceTest, APlaneIsRecognisedOnlyWhenAsked) {
  for (bool recognise : {false, true}) {
    SCOPED_TRACE(recognise ? "recognition on" : "recognition off");
    ZYLBaseUnknown_var element;
    TestBSplineSurface* e = TestBSplineSurface::Make(element);
    e->knots[0] = e->knots[1] = Clamped(3, 0, 1, {});
    // The poles share z = 5 but each row is shifted by j, so the flat net is a sheared one and not
    // a rectangle.
    e->Fill([](int i, int j) { return Point3{10.0 * i + j, 10.0 * j, 5.0}; });
    const auto nurbsCount = [&] {
      // Asks for a fresh list at each call, as the count is needed before and after the import.
      // The list belongs to the caller and is indexed from 1.
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(out->GetListOfElements());
      int nurbs = 0;
      for (int i = 1; i <= list->Size(); ++i) nurbs += dynamic_cast<ZYLNurbsSurface*>((*list)[i].Get()) ? 1 : 0;
      return nurbs;
    };
    const int before = nurbsCount();
    const Made made = Create(element, recognise);
    ASSERT_EQ(1u, made.surfaces.size());
    EXPECT_EQ(recognise, dynamic_cast<ZYLPlane*>(made.surfaces[0]) != nullptr);
    EXPECT_EQ(!recognise, dynamic_cast<ZYLNurbsSurface*>(made.surfaces[0]) != nullptr);
    // The NURBS surface a plane replaced is gone.
    EXPECT_EQ(before + (recognise ? 0 : 1), nurbsCount());
  }
}

TEST_F(ImportedBSplineSurfaceTest, BadCountsAndKnotsAreRefusedBeforeAnythingIsMade) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    // Each case breaks one thing only. Degree 0 comes with five knots for four poles, so its count
    // fits (4 + 0 + 1) and the degree alone is wrong. A cubic with four poles needs eight knots;
    // the short and long cases give seven and nine.
    int degreeU, countU;
    // A NaN compares false with any number, so a check that only looks for a knot smaller than the
    // one before would let it through.
    std::vector<double> knotsU;
    Point3 pole0;
  };
  const Case cases[] = {
      {"degree 0", 0, 4, {0, 1, 2, 3, 4}, {0, 0, 0}},
      {"U knots one short", 3, 4, {0, 0, 0, 0, 1, 1, 1}, {0, 0, 0}},
      {"U knots one over", 3, 4, {0, 0, 0, 0, 1, 1, 1, 1, 1}, {0, 0, 0}},
      {"decreasing U knots", 3, 4, {0, 0, 0, 0, 1, 0.5, 1, 1}, {0, 0, 0}},
      {"a NaN knot", 3, 4, {0, 0, 0, 0, nan, 1, 1, 1}, {0, 0, 0}},
      {"a NaN pole", 3, 4, {0, 0, 0, 0, 1, 1, 1, 1}, {nan, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this a message left by the case before could satisfy HasMessage.
    messages.Clear();
    ZYLBaseUnknown_var element;
    TestBSplineSurface* e = TestBSplineSurface::Make(element);
    e->degree[0] = c.degreeU, e->count[0] = c.countU;
    e->knots[0] = c.knotsU;
    e->knots[1] = Clamped(3, 0, 1, {});
    e->Fill(Wavy);
    // Has to follow Fill, which rebuilds the poles. Wavy(0, 0) is the origin already, so this
    // changes the net only in the NaN case.
    e->poles[0] = c.pole0;
    const size_t before = Objects(out);
    EXPECT_THROW(Create(element), ZYLErrorException);
    EXPECT_TRUE(HasMessage("ZYLPartImportedBSplineSurface.Error.Knot"));
    EXPECT_EQ(before, Objects(out));
  }
  // No counts at all: refused without a message.
  messages.Clear();
  ZYLBaseUnknown_var element;
  TestBSplineSurface* e = TestBSplineSurface::Make(element);
  // Poles and knots are left empty as well, so the element has nothing to give.
  e->count[0] = e->count[1] = 0;
  EXPECT_THROW(Create(element), ZYLErrorException);
  EXPECT_TRUE(messages.GetMessages().empty());
}

TEST_F(ImportedBSplineSurfaceTest, TheImportMakesTheBodyOfThePieces) {
  ZYLBaseUnknown_var element;
  TestBSplineSurface* e = TestBSplineSurface::Make(element);
  e->count[0] = 7, e->count[1] = 4;
  // The triple knot at 1 leaves the surface only C0 there, so it is cut into two pieces. Both must
  // end up in a single body.
  e->knots[0] = Clamped(3, 0, 2, {1, 1, 1});
  e->knots[1] = Clamped(3, 0, 1, {});
  e->Fill(Wavy);
  ZYLExchangeSetProductLevel(3);
  // The return value tests false although the status is 0, so the result is looked for in the
  // container instead.
  EXPECT_FALSE(Import(element, out));
  EXPECT_EQ(0, Status(element));
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(out->GetListOfElements());
  int bodies = 0, surfaces = 0;
  for (int i = 1; i <= list->Size(); ++i) {
    bodies += dynamic_cast<ZYLBody*>((*list)[i].Get()) ? 1 : 0;
    surfaces += dynamic_cast<ZYLNurbsSurface*>((*list)[i].Get()) ? 1 : 0;
  }
  EXPECT_EQ(1, bodies);
  EXPECT_EQ(2, surfaces);
}

}  // namespace
