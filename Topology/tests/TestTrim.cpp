// The operator's trim of two bodies by picked faces. The first body holds
// two unit cubes apart (two lumps), the second a unit cube away from both:
// the cut gives the two lumps as pieces of the first body outside the
// second and the third cube as the second's. A piece picked to be removed
// goes; a piece picked to be kept sends the unpicked pieces of its body
// away; the faces of every piece that goes are journalled as deleted and
// every other face keeps an image. Nothing may be left behind: no
// subdivision object, no body of a failed trim, no journal the operator
// did not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestCubeBuilder.h"
#include "TestSubdSwitch.h"
#include "TestSubdVolumeMeasure.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNJournal.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

// The cubes of a trim, by their place in the operands.
// The stranger is a cube of neither operand.
enum TrimCube : int { kTrimLeft = 0, kTrimRight = 1, kTrimOther = 2, kTrimCubes = 3, kTrimStranger = 3 };

// Faces of the cube builder.
constexpr int kTrimBottom = 0;
constexpr int kTrimTop = 1;
constexpr int kTrimFront = 2;  // y = low, shares an edge with the bottom

// A pick: a face of a cube.
struct TrimPick {
  TrimCube cube;
  int face;
};

// Pairs of a face and an adjacent face.
using TrimPairs = std::vector<std::pair<TrimPick, TrimPick>>;

// Where the cubes stand: the two lumps of the first body apart from the
// second body; or the first body the cube [0, 2]^3 and the second the cube
// [1, 3]^3 (no right lump), whose cut gives each one's outside piece
// (measure 7) and the common unit cube.
enum class TrimLayout { TwoLumps, Overlapping };

// The two operands, a factory and an operator with (or without) a journal.
class TrimRun {
 public:
  explicit TrimRun(bool withJournal = true, TrimLayout layout = TrimLayout::TwoLumps)
      : _op(&_factory, withJournal ? &journal : nullptr, nullptr) {
    const bool apart = layout == TrimLayout::TwoLumps;
    const double size = apart ? 1 : 2;
    _cubes[kTrimLeft] = std::make_unique<Cube>(_factory, ZYLMathPoint(0, 0, 0), size, true);
    if (apart)
      _cubes[kTrimRight] = std::make_unique<Cube>(_factory, ZYLMathPoint(3, 0, 0), 1, true, Body(kTrimLeft));
    _cubes[kTrimOther] = std::make_unique<Cube>(_factory, apart ? ZYLMathPoint(0, 3, 0) : ZYLMathPoint(1, 1, 1), size, true);
    _cubes[kTrimStranger] = std::make_unique<Cube>(_factory, ZYLMathPoint(0, 0, 5), 1, true);
    for (const std::unique_ptr<Cube>& cube : _cubes)
      if (cube) cube->OrientAgainstMaterial();
  }
  TrimRun(const TrimRun&) = delete;
  TrimRun& operator=(const TrimRun&) = delete;

  ZYLCell* Face(const TrimPick& pick) { return _cubes[pick.cube]->faces[pick.face]->GetCellInterface(); }
  ZYLBody* Body(TrimCube cube) const { return _cubes[cube]->bodyItf; }
  std::vector<ZYLCell*> Faces(const std::vector<TrimPick>& picks) {
    std::vector<ZYLCell*> faces;
    for (const TrimPick& pick : picks) faces.push_back(Face(pick));
    return faces;
  }
  // The trim with faces to remove and to keep, and pairs of faces to
  // remove by adjacency; answers the raised error's id (0: none).
  uint32_t Trim(const std::vector<TrimPick>& remove, const std::vector<TrimPick>& keep,
                const TrimPairs& removeByAdjacency = {}, const TrimPairs& keepByAdjacency = {}) {
    std::vector<ZYLCell*> removed = Faces(remove);
    std::vector<ZYLCell*> kept = Faces(keep);
    std::vector<ZYLCell*> paired[2];
    std::vector<ZYLCell*> partners[2];
    const TrimPairs* groups[2] = {&removeByAdjacency, &keepByAdjacency};
    for (int g = 0; g < 2; ++g)
      for (const auto& [face, partner] : *groups[g]) {
        paired[g].push_back(Face(face));
        partners[g].push_back(Face(partner));
      }
    result = nullptr;
    return RaisedId([&] {
      result = _op.Trim(Body(kTrimLeft), Body(kTrimOther), removed.data(), int(removed.size()), kept.data(),
                        int(kept.size()), paired[0].data(), partners[0].data(), int(paired[0].size()),
                        paired[1].data(), partners[1].data(), int(paired[1].size()));
    });
  }
  // The volumes of the result and their total measure.
  int32_t ResultVolumes(double* total) {
    *total = 0;
    if (!result) return 0;
    ZYLListPtrZYLCell volumes;
    dynamic_cast<ZYLCXBody*>(result->GetImpl())->GetAllCells(volumes, 3);
    for (int i = 1; i <= volumes.Size(); ++i) *total += SubdCellVolume(dynamic_cast<ZYLCXVolume*>(volumes[i]->GetImpl()));
    return volumes.Size();
  }
  // How many faces of the cube the journal holds as deleted (no image).
  int32_t DeletedFaces(TrimCube cube) {
    int32_t deleted = 0;
    for (ZYLCXFace* face : _cubes[cube]->faces) {
      ZYLListPtrZYLGeometry images;
      journal.FindLasts(face->GetCellInterface(), images);
      if (images.Size() == 0) ++deleted;
    }
    return deleted;
  }
  // The bodies of the factory.
  int32_t Bodies() const { return CountObjectsOf<ZYLCXBody>(*_factory.GetContainer()); }
  ZYLTopologicalOperator& Op() { return _op; }

  ZYLKRNJournalList journal;
  ZYLBody* result = nullptr;

 private:
  ZYLSubdParametersScope _run{&_factory};
  ZYLGeoFactoryKRN _factory;
  ZYLTopologicalOperator _op;
  std::unique_ptr<Cube> _cubes[kTrimCubes + 1];
};

struct TrimRow {
  const char* name;
  std::vector<TrimPick> remove, keep;
  TrimPairs removeByAdjacency, keepByAdjacency;
  // The cubes that go.
  std::vector<TrimCube> gone;
};

TEST(TrimTest, PicksKeepAndRemoveWholePiecesAndJournalTheRemovedFaces) {
  const TrimRow rows[] = {
      {"no pick: the union", {}, {}, {}, {}, {}},
      {"remove the left lump", {{kTrimLeft, kTrimBottom}}, {}, {}, {}, {kTrimLeft}},
      {"keep the left lump: the right one goes", {}, {{kTrimLeft, kTrimTop}}, {}, {}, {kTrimRight}},
      {"keep the other body: nothing of the first is picked", {}, {{kTrimOther, kTrimTop}}, {}, {}, {}},
      {"keep the left lump, remove the other body", {{kTrimOther, kTrimBottom}}, {{kTrimLeft, kTrimTop}}, {}, {},
       {kTrimRight, kTrimOther}},
      {"keep both lumps", {}, {{kTrimLeft, kTrimTop}, {kTrimRight, kTrimTop}}, {}, {}, {}},
      {"remove by adjacent faces", {}, {}, {{{kTrimRight, kTrimBottom}, {kTrimRight, kTrimFront}}}, {}, {kTrimRight}},
      {"remove by faces that are not adjacent", {}, {}, {{{kTrimRight, kTrimBottom}, {kTrimRight, kTrimTop}}}, {}, {}},
      {"keep by adjacent faces", {}, {}, {}, {{{kTrimRight, kTrimBottom}, {kTrimRight, kTrimFront}}}, {kTrimLeft}},
  };
  for (const TrimRow& row : rows) {
    SCOPED_TRACE(row.name);
    TrimRun run;
    ASSERT_EQ(run.Trim(row.remove, row.keep, row.removeByAdjacency, row.keepByAdjacency), 0u);
    ASSERT_NE(run.result, nullptr);
    double total = 0;
    const int32_t kept = kTrimCubes - int32_t(row.gone.size());
    EXPECT_EQ(run.ResultVolumes(&total), kept);
    EXPECT_NEAR(total, kept, 1e-9);
    for (int cube = 0; cube < kTrimCubes; ++cube) {
      const bool gone = std::find(row.gone.begin(), row.gone.end(), cube) != row.gone.end();
      EXPECT_EQ(run.DeletedFaces(TrimCube(cube)), gone ? 6 : 0) << cube;
    }
    EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
  }
}

// The picked faces of overlapping cubes are cut: their images outside the
// other cube lie on one operand's piece, those inside it between that
// piece and the common one (skipped). The common piece always stays, and
// the kept pieces come out united in one volume.
// Disabled: the cut gives its three pieces, but uniting two kept pieces
// (ZYLSubdVolume::BuildTrimmedOccurence) stops with ZYLTopObjInternalError
// 0x20010 when the intersection skin between them frees its faces (a loop
// of a frozen operand's face leaves a cell that no longer holds it), and
// the failed run leaves the process-wide isolate garbage full, so that the
// next boolean fails too.
TEST(TrimTest, DISABLED_PicksOnCutFacesFollowTheirImages) {
  const struct {
    const char* name;
    std::vector<TrimPick> remove, keep;
    double volume;
  } rows[] = {
      {"no pick: the union", {}, {}, 15},
      {"remove by the first's top", {{kTrimLeft, kTrimTop}}, {}, 8},
      {"remove by the second's bottom", {{kTrimOther, kTrimBottom}}, {}, 8},
      {"keep by the first's top", {}, {{kTrimLeft, kTrimTop}}, 15},
      {"remove both outside pieces: the common cube", {{kTrimLeft, kTrimTop}, {kTrimOther, kTrimBottom}}, {}, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TrimRun run(true, TrimLayout::Overlapping);
    ASSERT_EQ(run.Trim(row.remove, row.keep), 0u);
    double total = 0;
    EXPECT_EQ(run.ResultVolumes(&total), 1);
    EXPECT_NEAR(total, row.volume, 1e-9);
  }
}

// Removing every piece leaves nothing: the trim answers null and the cut
// body leaves the factory.
TEST(TrimTest, RemovingEveryPieceGivesNull) {
  TrimRun run;
  const int32_t before = run.Bodies();
  ASSERT_EQ(run.Trim({{kTrimLeft, kTrimTop}, {kTrimRight, kTrimTop}, {kTrimOther, kTrimTop}}, {}), 0u);
  EXPECT_EQ(run.result, nullptr);
  EXPECT_EQ(run.Bodies(), before);
}

// An operator without a journal trims through one made for the call and is
// left without one, whether the trim succeeds or fails.
TEST(TrimTest, AnOperatorWithoutJournalEndsWithout) {
  TrimRun run(false);
  ASSERT_EQ(run.Trim({{kTrimLeft, kTrimTop}}, {}), 0u);
  double total = 0;
  EXPECT_EQ(run.ResultVolumes(&total), 2);
  EXPECT_EQ(run.Op().GetJournal(), nullptr);
  TrimRun failing(false);
  EXPECT_NE(failing.Trim({{kTrimStranger, kTrimTop}}, {}), 0u);
  EXPECT_EQ(failing.Op().GetJournal(), nullptr);
}

// A face group that names cells without giving them, or counts less than
// none, is refused before anything is cut.
TEST(TrimTest, ABadFaceGroupIsRefusedBeforeTheCut) {
  TrimRun run;
  const int32_t before = run.Bodies();
  ZYLCell* face = run.Face({kTrimLeft, kTrimTop});
  const struct {
    const char* name;
    ZYLCell** cells;
    int count;
  } rows[] = {{"no cells for one", nullptr, 1}, {"a negative count", &face, -1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RaisedId([&] {
                run.Op().Trim(run.Body(kTrimLeft), run.Body(kTrimOther), row.cells, row.count, nullptr, 0, nullptr,
                              nullptr, 0, nullptr, nullptr, 0);
              }),
              ZYLSubdErrAbort);
    EXPECT_EQ(run.Bodies(), before);
    EXPECT_FALSE(dynamic_cast<ZYLCXBody*>(run.Body(kTrimLeft)->GetImpl())->IsFrozen());
  }
}

// A picked face of no operand: the trim fails after the cut (the face has
// no side in the cut body) and takes its cut body away with it.
TEST(TrimTest, AFailedTrimLeavesNoBody) {
  TrimRun run;
  const int32_t before = run.Bodies();
  EXPECT_EQ(run.Trim({{kTrimStranger, kTrimTop}}, {}), ZYLSubdErrInvalidBoolean);
  EXPECT_EQ(run.result, nullptr);
  EXPECT_EQ(run.Bodies(), before);
  EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
}

// Under the check switch, a picked cell outside the operated bodies is
// reported and refused before anything is cut.
TEST(TrimTest, CheckSwitchRefusesAForeignPick) {
  TrimRun run;
  const SubdSwitchOn check(ZYLSubdDebug::SwitchCheck);
  ZYLCell* picked = run.Face({kTrimStranger, kTrimTop});
  const int32_t before = run.Bodies();
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  EXPECT_EQ(run.Trim({{kTrimStranger, kTrimTop}}, {}), ZYLSubdErrAbort);
  const std::string text = out.text.str();
  EXPECT_NE(text.find("==== CHECK DES CELLULES DE SELECTION DU TRIM KO :  ========"), std::string::npos);
  EXPECT_NE(text.find("====   CELL " + std::to_string(picked->GetPersistentTag()) +
                      " N'APPARTIENT PAS AUX BODIES OPERES :"),
            std::string::npos);
  EXPECT_EQ(run.Bodies(), before);
}

}  // namespace
