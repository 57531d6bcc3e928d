// The simplification of bodies and the merge of a class into one cell.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestGridBoxBuilder.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNJournal.h"
#include "ZYLLine.h"
#include "ZYLMergeClass.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSimplifyOperator.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopIterators.h"

namespace {

// The faces of a shell, in its order.
std::vector<ZYLCXFace*> FacesOf(ZYLCXShell* shell) {
  std::vector<ZYLCXFace*> faces;
  for (int32_t rank = 1; rank <= shell->GetNbFaces(); ++rank) faces.push_back(shell->GetFaceImpl(rank));
  return faces;
}

// The loops of a face with the number of their edges and their locations.
struct LoopShape {
  int edges;
  short location;
};
std::vector<LoopShape> LoopsOf(ZYLCXFace* face) {
  std::vector<LoopShape> loops;
  for (int32_t rank = 1; rank <= face->GetNbDomains(); ++rank) {
    ZYLDomain* loop = face->GetDomain(rank);
    loops.push_back({loop->GetNbCellUses(), loop->GetLocation()});
  }
  return loops;
}

class SimplifyTest : public ::testing::Test {
 protected:
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override {
    ZYLGetSimplifySwitches() = _switches;
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  ZYLKRNJournalList journal;

 private:
  int _previousCheck = 0;
  ZYLSimplifySwitches _switches = ZYLGetSimplifySwitches();
};

// A box whose top is split in two along x = 0.5, both halves on one plane.
GridBox SplitBox(ZYLGeoFactoryKRN& factory) {
  return GridBox(factory, ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), 2, 1, true);
}

TEST_F(SimplifyTest, BoxFaceSplitInTwoBecomesOneFace) {
  GridBox box = SplitBox(factory);
  ASSERT_EQ(box.shell->GetNbFaces(), 7);
  ZYLCXFace* halves[2] = {box.faces[GridBox::kGridFirst], box.faces[GridBox::kGridFirst + 1]};
  // The edge the two halves share.
  ZYLCell* shared = nullptr;
  for (ZYLCXEdge* edge : box.edges)
    if (edge->GetCellInterface()->GetNbBoundedCells(box.bodyItf) == 2) {
      std::vector<ZYLCell*> faces;
      std::unique_ptr<ZYLBoundedCellsIterator> it(edge->GetCellInterface()->CreateBoundedCellsIterator(box.bodyItf));
      while (ZYLCell* face = it->Next()) faces.push_back(face);
      if (faces.size() == 2 && ((faces[0] == halves[0]->GetCellInterface() && faces[1] == halves[1]->GetCellInterface()) ||
                                (faces[1] == halves[0]->GetCellInterface() && faces[0] == halves[1]->GetCellInterface())))
        shared = edge->GetCellInterface();
    }
  ASSERT_NE(shared, nullptr);
  const uint32_t sharedTag = shared->GetPersistentTag();
  const uint32_t halfTags[2] = {halves[0]->GetPersistentTag(), halves[1]->GetPersistentTag()};

  ZYLSimplifyOperator simplifier(&factory, &journal);
  simplifier.SetBody(box.bodyItf, nullptr);
  simplifier.Run();

  ASSERT_EQ(box.shell->GetNbFaces(), 6);
  ZYLCXFace* merged = FacesOf(box.shell).back();
  const std::vector<LoopShape> loops = LoopsOf(merged);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].edges, 6);
  EXPECT_EQ(loops[0].location, 1);
  EXPECT_EQ(factory.FindObjectFromTag(sharedTag), nullptr);
  EXPECT_EQ(factory.FindObjectFromTag(halfTags[0]), nullptr);
  EXPECT_EQ(factory.FindObjectFromTag(halfTags[1]), nullptr);
  ASSERT_EQ(journal.GetNumberOfEntries(), 1);
  ZYLKRNJournalItem* item = journal.GetEntry(0)->CastToReportItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetType(), 25);
  ASSERT_EQ(item->GetOldObjects().Size(), 2);
  ASSERT_EQ(item->GetNewObjects().Size(), 1);
  EXPECT_EQ(item->GetNewObjects()[1], static_cast<ZYLGeometry*>(merged->GetCellInterface()));
}

}  // namespace
