// A unit cube cut by n parallel planar skins, subdivided as the split of a
// volume body by a skin body runs it (TestSubdSkinsRun.h). Parallel skins
// face in turn up and down, as the faces of a stack of slabs do. The
// cube's part of the result ("2 - 1") is n + 1 closed slabs of the right
// measures, and nothing may be left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestSubdSkinsRun.h"
#include "TestSubdVolumeMeasure.h"
#include "ZYLCXShell.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"

namespace {

// Every shell of every piece closed, of Euler characteristic 2.
void ExpectClosedPieces(const ZYLSubdArrayOccurenceP& pieces) {
  for (int32_t i = 0; i < pieces.GetCount(); ++i) {
    const ZYLCXLocatedDomains& domains = dynamic_cast<ZYLSubdVolume*>(pieces[i])->GetDomains();
    for (int32_t d = 0; d < domains.Size(); ++d) {
      ZYLCXShell* shell = domains[d]->CastToShell();
      ASSERT_NE(shell, nullptr);
      EXPECT_TRUE(shell->IsClosed());
      EXPECT_EQ(SubdShellEuler(shell), 2);
    }
  }
}

// n skins give n + 1 closed slabs: two half slabs at the ends, whole ones
// between; nothing is common to the skins and the cube.
void ExpectSlabs(int32_t skins) {
  SCOPED_TRACE(skins);
  SubdSkinsRun run(skins);
  ASSERT_EQ(run.Subdivide(), 0u);
  std::vector<double> expected(2, 0.5 / skins);
  expected.insert(expected.end(), skins - 1, 1.0 / skins);
  const std::vector<double> slabs = run.Slabs();
  ASSERT_EQ(slabs.size(), expected.size());
  std::sort(expected.begin(), expected.end());
  for (size_t i = 0; i < slabs.size(); ++i) EXPECT_NEAR(slabs[i], expected[i], 1e-9) << i;
  ExpectClosedPieces(run.Pieces());
  EXPECT_EQ(run.CommonPieces(), 0);
  run.Clean();
}

TEST(SubdVolumeSkinsEndToEnd, ACubeCutByOneSkinGivesTwoSlabs) { ExpectSlabs(1); }

TEST(SubdVolumeSkinsEndToEnd, ACubeCutByParallelSkinsGivesOneVolumeMore) {
  for (const int32_t skins : {2, 3, 10}) ExpectSlabs(skins);
}

// Two skins facing the same way: the band of the cube between them is
// inside one skin and outside the other; the growth of its skin refuses it
// as incompatible positions, and the clean-up after the error frees all.
TEST(SubdVolumeSkinsEndToEnd, SkinsFacingTheSameWayAreRefused) {
  SubdSkinsRun run(2, SubdSkinFacing::AllUp);
  EXPECT_EQ(run.Subdivide(), 0x20006u);
  run.Clean();
}

// A skin within the resolution (the factory's, 0.001) of the cube's
// bottom or top confuses with that face: it lies on it and cuts nothing,
// so the cube comes out whole, its six faces, the bottom still at 0; the
// skin's confused piece is relimited by the face, cut, and goes with the
// skin (nothing in "1 - 2" or "1 Inter 2"). A hair beyond the resolution
// the skin cuts a thin slab off as any other.
TEST(SubdVolumeSkinsEndToEnd, ASkinWithinTheResolutionOfAFaceLiesOnItAndCutsNothing) {
  const struct {
    double height;
    std::vector<double> slabs;
  } rows[] = {
      {0.001, {1.0}},             // at the resolution, on the bottom
      {0.0005, {1.0}},            // within it
      {0.9995, {1.0}},            // within it, under the top
      {0.0011, {0.0011, 0.9989}}, // a hair beyond: a thin slab
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.height);
    SubdSkinsRun run(std::vector<double>{row.height});
    ASSERT_EQ(run.Subdivide(), 0u);
    const std::vector<double> slabs = run.Slabs();
    ASSERT_EQ(slabs.size(), row.slabs.size());
    for (size_t i = 0; i < slabs.size(); ++i) EXPECT_NEAR(slabs[i], row.slabs[i], 1e-9) << i;
    ExpectClosedPieces(run.Pieces());
    EXPECT_EQ(run.SkinPieces(), 0);
    EXPECT_EQ(run.CommonPieces(), 0);
    if (row.slabs.size() == 1) {
      // The whole cube: six faces, none at the skin's height.
      ZYLCXShell* shell = dynamic_cast<ZYLSubdVolume*>(run.Pieces()[0])->GetDomains()[0]->CastToShell();
      ASSERT_EQ(shell->GetNbFaces(), 6);
      for (int32_t rank = 1; rank <= shell->GetNbFaces(); ++rank) {
        short geometry = 1;
        auto* face = dynamic_cast<ZYLCXFace*>(shell->GetCell(rank));
        auto* plane = dynamic_cast<ZYLPlane*>(face->GetSurface(&geometry));
        ASSERT_NE(plane, nullptr);
        EXPECT_NE(plane->GetOrigin().GetZ(), row.height);
      }
    }
    run.Clean();
    EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
  }
}

}  // namespace
