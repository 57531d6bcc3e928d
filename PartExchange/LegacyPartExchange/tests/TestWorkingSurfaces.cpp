// The grid of working surfaces of an imported surface: borders shared by
// grid neighbours (also beside a missing piece), seams of closed surfaces,
// poles, free perimeter, and every iso-curve freed once with its curve and
// lines.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PartExchangeTestSupport.h"
#include "ZYLCylinder.h"
#include "ZYLMathConstants.h"
#include "ZYLPlane.h"
#include "ZYLPartImportedIsoCurve.h"
#include "ZYLPartImportedSurface.h"
#include "ZYLPartImportedWorkingSurface.h"

namespace {

class WorkingSurfacesTest : public PartExchangeTest {
 protected:
  void SetUp() override {
    PartExchangeTest::SetUp();
    out = Output();
    ASSERT_TRUE(out);
    factory = Factory(out);
  }
  // The square [10 i, 10 i + 10] x [10 j, 10 j + 10] of the plane z = 0.
  ZYLSurface* Square(int i, int j) {
    return factory->CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                ZYLSurLimits(10.0 * i, 10.0 * j, 10.0 * i + 10, 10.0 * j + 10));
  }
  // An nU x nV grid of squares (V fastest), with the entries given left
  // empty.
  std::vector<ZYLSurface*> Grid(int iNU, int iNV, std::vector<int> iMissing = {}) {
    std::vector<ZYLSurface*> grid;
    for (int j = 0; j < iNU; ++j)
      for (int k = 0; k < iNV; ++k) grid.push_back(Square(j, k));
    for (int m : iMissing) grid[static_cast<size_t>(m)] = nullptr;
    return grid;
  }
  std::unique_ptr<ZYLPartImportedSurface> Imported() {
    auto s = std::make_unique<ZYLPartImportedSurface>();
    s->PutSurfaceAndInterface(NULL_var, Impl(out));
    return s;
  }
  ZYLIExchangeInterface_var out;
  ZYLGeoFactory* factory = nullptr;
};

TEST_F(WorkingSurfacesTest, TwoByOneShareOneBorder) {
  auto imported = Imported();
  imported->CreateWorkingSurfaces(Grid(2, 1), 2, 1);
  ASSERT_EQ(2, imported->GetNbOfWorkingSurfaces());
  ZYLPartImportedWorkingSurface* a = imported->GetOneOfWorkingSurface(0);
  ZYLPartImportedWorkingSurface* b = imported->GetOneOfWorkingSurface(1);
  ASSERT_TRUE(a->GetIsoUMax());
  EXPECT_EQ(a->GetIsoUMax(), b->GetIsoUMin());
  EXPECT_EQ(b, a->GetIsoUMax()->GetTwinWSurface(a, 0));
  EXPECT_EQ(a, b->GetIsoUMin()->GetTwinWSurface(b, 1));
  // Each side has its own line on the shared border.
  EXPECT_TRUE(a->GetIsoUMax()->ReturnAssociatedPCurve(a, 1));
  EXPECT_TRUE(b->GetIsoUMin()->ReturnAssociatedPCurve(b, 0));
  EXPECT_FALSE(b->GetIsoUMin()->ReturnAssociatedPCurve(b, 1));
  // Four borders free on each square, less the shared one: 60.
  EXPECT_NEAR(60.0, imported->InitialPerimeter(), 1e-9);
  EXPECT_EQ(nullptr, imported->GetOneOfWorkingSurface(2));
}

TEST_F(WorkingSurfacesTest, BordersAreCarriedByGridPositionBesideAMissingPiece) {
  // 3 x 3 with the middle entry (1, 1) not a surface.
  auto imported = Imported();
  imported->CreateWorkingSurfaces(Grid(3, 3, {4}), 3, 3);
  ASSERT_EQ(8, imported->GetNbOfWorkingSurfaces());
  // Working surfaces in grid order without the middle one.
  const auto at = [&](int j, int k) {
    const int position = 3 * j + k;
    return imported->GetOneOfWorkingSurface(position > 4 ? position - 1 : position);
  };
  const auto shares = [](ZYLPartImportedIsoCurve* iso, ZYLPartImportedWorkingSurface* a,
                         ZYLPartImportedWorkingSurface* b) { return iso && iso->GetTwinWSurface(a, 0) == b; };
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 3; ++k) {
      if (j == 1 && k == 1) continue;
      SCOPED_TRACE(testing::Message() << "piece " << j << ", " << k);
      ZYLPartImportedWorkingSurface* ws = at(j, k);
      ZYLPartImportedWorkingSurface* left = j > 0 && !(j - 1 == 1 && k == 1) ? at(j - 1, k) : nullptr;
      ZYLPartImportedWorkingSurface* below = k > 0 && !(j == 1 && k - 1 == 1) ? at(j, k - 1) : nullptr;
      if (left) EXPECT_TRUE(shares(ws->GetIsoUMin(), ws, left));
      else EXPECT_EQ(nullptr, ws->GetIsoUMin()->GetTwinWSurface(ws, 0));
      if (below) EXPECT_TRUE(shares(ws->GetIsoVMin(), ws, below));
      else EXPECT_EQ(nullptr, ws->GetIsoVMin()->GetTwinWSurface(ws, 0));
      // The border lies where the piece's own limits say.
      EXPECT_DOUBLE_EQ(10.0 * j, ws->GetParamIsoUMin());
      EXPECT_DOUBLE_EQ(10.0 * k + 10, ws->GetParamIsoVMax());
    }
  // 9 squares' outer border 120 plus the hole's 40.
  EXPECT_NEAR(160.0, imported->InitialPerimeter(), 1e-9);
}

TEST_F(WorkingSurfacesTest, AClosedSurfaceSharesItsSeamOnlyWhenTheGapIsSmall) {
  struct Case {
    const char* name;
    double u1;
    bool shared;
  };
  const Case cases[] = {{"full turn", ZYL2PI, true}, {"half turn", ZYLPI, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLSurface* cylinder = factory->CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1),
                                                   ZYLMathVector(1, 0, 0), 5.0, ZYLSurLimits(0, -10, c.u1, 10));
    auto imported = Imported();
    imported->CreateWorkingSurfaces(std::vector<ZYLSurface*>{cylinder}, 1, 1);
    ASSERT_EQ(1, imported->GetNbOfWorkingSurfaces());
    ZYLPartImportedWorkingSurface* ws = imported->GetOneOfWorkingSurface(0);
    EXPECT_EQ(c.shared, ws->GetIsoUMin() == ws->GetIsoUMax());
    EXPECT_EQ(c.shared ? 1 : 0, ws->IsClosedU());
    if (c.shared) {
      EXPECT_EQ(nullptr, ws->GetIsoUMin()->GetTwinWSurface(ws, 1));
      EXPECT_EQ(ws, ws->GetIsoUMin()->GetTwinWSurface(ws, 0));
      // The seam is no free border: the two circles only.
      EXPECT_NEAR(2 * ZYL2PI * 5.0, imported->InitialPerimeter(), 1e-6);
    }
  }
}

TEST_F(WorkingSurfacesTest, APoleKeepsAnEmptyIsoCurve) {
  // A plane piece whose U min border has no length: limits [0, 10] x [3, 3]
  // would be empty; a thin strip gives poles along V instead.
  ZYLSurface* strip = factory->CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                           ZYLSurLimits(0, 0, 10, 1e-5));
  auto imported = Imported();
  imported->CreateWorkingSurfaces(std::vector<ZYLSurface*>{strip}, 1, 1);
  ZYLPartImportedWorkingSurface* ws = imported->GetOneOfWorkingSurface(0);
  ASSERT_TRUE(ws->GetIsoUMin());
  EXPECT_EQ(nullptr, ws->GetIsoUMin()->GetCurve());
  EXPECT_EQ(nullptr, ws->GetIsoUMin()->ReturnAssociatedPCurve(ws, 0));
  EXPECT_TRUE(ws->GetIsoVMin()->GetCurve());
}

TEST_F(WorkingSurfacesTest, EveryIsoCurveGoesOnceWithItsCurveAndLines) {
  const std::vector<ZYLSurface*> grid = Grid(3, 2);
  ZYLSurface* cylinder = factory->CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1),
                                                 ZYLMathVector(1, 0, 0), 5.0, ZYLSurLimits(0, -10, ZYL2PI, 10));
  const size_t before = Objects(out);
  {
    auto imported = Imported();
    imported->CreateWorkingSurfaces(grid, 3, 2);
    EXPECT_GT(Objects(out), before);
  }
  EXPECT_EQ(before, Objects(out));
  {
    auto imported = Imported();
    imported->CreateWorkingSurfaces(std::vector<ZYLSurface*>{cylinder}, 1, 1);
  }
  EXPECT_EQ(before, Objects(out));
  // A working surface on its own frees what it does not share.
  {
    ZYLPartImportedWorkingSurface alone;
    alone.PutDataWSurface(cylinder, factory, 0, 0, 0, 0, nullptr, nullptr);
  }
  EXPECT_EQ(before, Objects(out));
}

TEST_F(WorkingSurfacesTest, NoContainerRefusesAndExtrapolationLengthStaysPositive) {
  ZYLPartImportedSurface bare;
  EXPECT_THROW(bare.CreateWorkingSurfaces(Grid(1, 1), 1, 1), ZYLErrorException);
  EXPECT_TRUE(HasMessage("ZYLPartImported.Error.GeomFact"));
  EXPECT_EQ(0, bare.GetNbOfWorkingSurfaces());
  EXPECT_EQ(0.0, bare.InitialPerimeter());
  const double length = ZYLPartImportedSurface::GetExtrapolationLength();
  for (double bad : {0.0, -1.0}) ZYLPartImportedSurface::SetExtrapolationLength(bad);
  EXPECT_EQ(length, ZYLPartImportedSurface::GetExtrapolationLength());
}

}  // namespace
