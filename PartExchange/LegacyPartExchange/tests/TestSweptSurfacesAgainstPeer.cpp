// Surfaces built on other imported elements checked against Open
// CASCADE's surface of the same data: every one of 100 points of each
// piece made lies on the peer surface.
#include <gtest/gtest.h>

#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomFill.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Ax1.hxx>

#include <cmath>
#include <memory>
#include <vector>

#include "PartExchangeTestSupport.h"
#include "ZYLLegacyModelBuilder.h"
#include "ZYLPartImportedOffsetSurface.h"
#include "ZYLPartImportedRuledSurface.h"
#include "ZYLPartImportedSurfaceOfRevolution.h"
#include "ZYLPartImportedTabulatedCylinder.h"
#include "ZYLSurface.h"

namespace {

// A cubic profile in the plane y = 0 with C2 breaks at 1 and 2.
const std::vector<ZYLLegacyPoint3> kProfile = {{5, 0, 0}, {6, 0, 1}, {7, 0, 2}, {6, 0, 3}, {5, 0, 4},
                                               {6, 0, 5}, {7, 0, 6}, {8, 0, 7}, {7, 0, 8}, {6, 0, 9}};
// Each inner knot stands three times, the degree of the curve, so the profile is three cubic
// Bezier arcs on poles 0-3, 3-6 and 6-9. The arcs meet with equal tangents but different
// curvature: at knot 1 the second difference of x jumps from -2 to 2. The count must stay at poles
// + degree + 1 = 10 + 3 + 1 = 14.
const std::vector<double> kProfileKnots = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3};

// Exactly ten poles are read whatever the size of iPoles, so a caller must pass at least that
// many; they share the profile's knots.
Handle(Geom_BSplineCurve) PeerProfile(const std::vector<ZYLLegacyPoint3>& iPoles = kProfile) {
  TColgp_Array1OfPnt poles(1, 10);
  for (int i = 0; i < 10; ++i) poles.SetValue(i + 1, gp_Pnt(iPoles[i][0], iPoles[i][1], iPoles[i][2]));
  TColStd_Array1OfReal knots(1, 4);
  TColStd_Array1OfInteger mults(1, 4);
  // Open CASCADE takes each distinct knot once with its multiplicity, so 4 + 3 + 3 + 4 = 14 stands
  // for the flat list in kProfileKnots. The two must be changed together.
  const int m[] = {4, 3, 3, 4};
  for (int i = 0; i < 4; ++i) knots.SetValue(i + 1, i), mults.SetValue(i + 1, m[i]);
  return new Geom_BSplineCurve(poles, knots, mults, 3);
}

class SweptAgainstPeerTest : public PartExchangeTest {
 protected:
  void SetUp() override {
    PartExchangeTest::SetUp();
    out = Output();
    ASSERT_TRUE(out);
  }
  // The importer goes back to the caller through oKeep, so it is still alive while the pieces are
  // measured. The grid counts nU and nV are dropped, since the tests look at the number of pieces
  // alone.
  template <class Imported>
  std::vector<ZYLSurface*> Create(const ZYLLegacyElement_var& iElement, std::unique_ptr<ZYLPartImportedSurface>& oKeep) {
    std::vector<ZYLSurface*> made;
    int nU = 0, nV = 0;
    oKeep = std::make_unique<Imported>();
    oKeep->PutSurfaceAndInterface(ZYLBaseUnknown_var(iElement.Get()), Impl(out));
    oKeep->CreateC2(made, nU, nV);
    return made;
  }
  // The largest distance from 10 x 10 points of the pieces to the peer.
  static double Farthest(const std::vector<ZYLSurface*>& iPieces, const Handle(Geom_Surface)& iPeer) {
    // With no pieces the result stays 0 and would pass any tolerance, which is why each test
    // asserts the number of pieces first.
    double farthest = 0;
    for (const ZYLSurface* s : iPieces) {
      double u0, u1, v0, v1;
      s->GetLimits().GetExtremities(u0, u1, v0, v1);
      for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
          // Dividing by 9 puts the first and last of the ten samples on the limits themselves: for
          // u from 0 to 3, i = 0, 3 and 9 give 0, 1 and 3. The product is a double before the
          // division, so nothing is truncated.
          const ZYLMathPoint p = s->EvalPointAt(u0 + (u1 - u0) * i / 9, v0 + (v1 - v0) * j / 9);
          GeomAPI_ProjectPointOnSurf projection(gp_Pnt(p.GetX(), p.GetY(), p.GetZ()), iPeer);
          // A projection that finds no point has no lowest distance to ask for; 1e9 stands in for
          // it and makes the comparison fail.
          farthest = std::max(farthest, projection.NbPoints() ? projection.LowerDistance() : 1e9);
        }
    }
    return farthest;
  }
  ZYLIExchangeInterface_var out;
  ZYLLegacyModelBuilder kit;
};

TEST_F(SweptAgainstPeerTest, RevolutionOfABrokenProfile) {
  ZYLLegacyElement_var profile = kit.BSplineCurve(3, kProfile, kProfileKnots, std::vector<double>(10, 1.0));
  ZYLLegacyElement_var element =
      kit.Add(ZYLLegacyKind::SurfaceOfRevolution, "revolution", {}, {0, 0, 1, 0, 0, 0, 0, 3.0}, {profile});
  ASSERT_TRUE(element);
  std::unique_ptr<ZYLPartImportedSurface> keep;
  const std::vector<ZYLSurface*> made = Create<ZYLPartImportedSurfaceOfRevolution>(element, keep);
  // One piece for each arc of the profile, which is cut at its C2 breaks 1 and 2.
  ASSERT_EQ(3u, made.size());
  // The peer makes a full turn, so pieces that cover part of one still lie on it; the test does
  // not check where they begin or end.
  Handle(Geom_SurfaceOfRevolution) peer = new Geom_SurfaceOfRevolution(PeerProfile(), gp_Ax1(gp_Pnt(0, 0, 0), gp::DZ()));
  EXPECT_LT(Farthest(made, peer), 1e-6);
}

TEST_F(SweptAgainstPeerTest, TabulatedCylinderOfABrokenDirectrix) {
  ZYLLegacyElement_var directrix = kit.BSplineCurve(3, kProfile, kProfileKnots, std::vector<double>(10, 1.0));
  ZYLLegacyElement_var element =
      kit.Add(ZYLLegacyKind::TabulatedCylinder, "tabulated", {}, {0, 2, 1, -4, 6}, {directrix});
  ASSERT_TRUE(element);
  std::unique_ptr<ZYLPartImportedSurface> keep;
  const std::vector<ZYLSurface*> made = Create<ZYLPartImportedTabulatedCylinder>(element, keep);
  ASSERT_EQ(3u, made.size());
  // The peer is unbounded along its direction and gp_Dir normalises (0, 2, 1), so the length of
  // the pieces is not compared.
  Handle(Geom_SurfaceOfLinearExtrusion) peer = new Geom_SurfaceOfLinearExtrusion(PeerProfile(), gp_Dir(0, 2, 1));
  EXPECT_LT(Farthest(made, peer), 1e-6);
}

TEST_F(SweptAgainstPeerTest, RuledSurfaceBetweenBrokenRails) {
  // The second rail: the profile turned a quarter about z and raised by 2.
  // Each rail is reparametrised by its own arc length before the two are
  // made one, so rails of one shape keep their points paired as the peer's.
  std::vector<ZYLLegacyPoint3> second;
  // Takes (x, y, z) to (-y, x, z + 2): the first pole (5, 0, 0) becomes (0, 5, 2).
  for (int i = 0; i < 10; ++i) second.push_back({-kProfile[i][1], kProfile[i][0], kProfile[i][2] + 2});
  ZYLLegacyElement_var first = kit.BSplineCurve(3, kProfile, kProfileKnots, std::vector<double>(10, 1.0));
  ZYLLegacyElement_var other = kit.BSplineCurve(3, second, kProfileKnots, std::vector<double>(10, 1.0));
  ZYLLegacyElement_var element = kit.Add(ZYLLegacyKind::RuledSurface, "ruled", {}, {}, {first, other});
  ASSERT_TRUE(element);
  std::unique_ptr<ZYLPartImportedSurface> keep;
  const std::vector<ZYLSurface*> made = Create<ZYLPartImportedRuledSurface>(element, keep);
  ASSERT_EQ(3u, made.size());
  // The ruled peer joins points of equal parameter on the two rails, which have the same degree
  // and knots.
  Handle(Geom_Surface) peer = GeomFill::Surface(PeerProfile(), PeerProfile(second));
  EXPECT_LT(Farthest(made, peer), 1e-6);
}

TEST_F(SweptAgainstPeerTest, OffsetOfAWavyPatch) {
  const int nu = 5, nv = 4;
  std::vector<double> values;
  TColgp_Array2OfPnt poles(1, nu, 1, nv);
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      // The same z goes to both the element and the peer. U runs fastest in the element's values,
      // hence i in the inner loop.
      const double z = std::sin(0.7 * i + 0.3 * j);
      values.insert(values.end(), {10.0 * i, 10.0 * j, z});
      poles.SetValue(i + 1, j + 1, gp_Pnt(10.0 * i, 10.0 * j, z));
    }
  // The inner U knot 1 is simple, so the cubic patch stays C2 across it and a single piece is
  // expected. The counts are 5 + 3 + 1 = 9 and 4 + 3 + 1 = 8.
  const std::vector<double> ku = {0, 0, 0, 0, 1, 2, 2, 2, 2}, kv = {0, 0, 0, 0, 1, 1, 1, 1};
  values.insert(values.end(), ku.begin(), ku.end());
  values.insert(values.end(), kv.begin(), kv.end());
  // Equal weights, one for each of the 20 poles, make the patch polynomial like the peer's base,
  // which is given none.
  values.insert(values.end(), static_cast<size_t>(nu * nv), 1.0);
  ZYLLegacyElement_var basis = kit.Add(ZYLLegacyKind::BSplineSurface, "basis", {3, 3, nu, nv, 0}, values);
  ZYLLegacyElement_var element = kit.Add(ZYLLegacyKind::OffsetSurface, "offset", {}, {1.5}, {basis});
  ASSERT_TRUE(element);
  std::unique_ptr<ZYLPartImportedSurface> keep;
  const std::vector<ZYLSurface*> made = Create<ZYLPartImportedOffsetSurface>(element, keep);
  ASSERT_EQ(1u, made.size());
  TColStd_Array1OfReal knotsU(1, 3), knotsV(1, 2);
  TColStd_Array1OfInteger multsU(1, 3), multsV(1, 2);
  knotsU.SetValue(1, 0), knotsU.SetValue(2, 1), knotsU.SetValue(3, 2);
  multsU.SetValue(1, 4), multsU.SetValue(2, 1), multsU.SetValue(3, 4);
  knotsV.SetValue(1, 0), knotsV.SetValue(2, 1), multsV.SetValue(1, 4), multsV.SetValue(2, 4);
  Handle(Geom_BSplineSurface) base = new Geom_BSplineSurface(poles, knotsU, knotsV, multsU, multsV, 3, 3);
  // The basis's normal (Du x Dv) is the peer's: the same side.
  Handle(Geom_OffsetSurface) peer = new Geom_OffsetSurface(base, 1.5);
  // This also checks the side: an offset the other way would leave the points about 2 x 1.5 = 3
  // from the peer.
  EXPECT_LT(Farthest(made, peer), 1e-6);
}

}  // namespace
