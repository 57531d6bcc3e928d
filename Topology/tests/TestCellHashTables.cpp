#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCellHashTable.h"

namespace {

TEST(CellHashTable, NiceModulo) {
  const int cases[][2] = {{62, 67}, {20, 23}, {40, 41}, {31, 31}, {2, 2}, {-4, 0}, {134, 137}};
  for (const auto& c : cases) EXPECT_EQ(ZYLCellHashTable::UpToNiceModulo(c[0]), c[1]) << c[0];
  EXPECT_EQ(ZYLCellHashTable(nullptr, nullptr, 40).GetBucketCount(), 41);
  EXPECT_EQ(ZYLCellHashTable(nullptr, nullptr, 10).GetBucketCount(), 31);
}

class CellTableTest : public CubeTest {
 protected:
  // n distinct cells: new vertices of the cube's body.
  std::vector<ZYLCell*> Cells(int n) {
    std::vector<ZYLCell*> cells;
    for (int i = 0; i < n; ++i) cells.push_back(cube->body->CreateVertexInContainer()->GetCellInterface());
    return cells;
  }
  static std::vector<ZYLCell*> Walk(const ZYLCellHashTable& table) {
    std::vector<ZYLCell*> order;
    for (ZYLCell* c = table.Next(nullptr); c; c = table.Next(c)) order.push_back(c);
    return order;
  }
};

TEST_F(CellTableTest, GrowsPastThirtyOneKeepingTheOrder) {
  const std::vector<ZYLCell*> cells = Cells(70);
  ZYLCellHashTable table(ZYLCellHashTable::HashKeyFunction, ZYLCellHashTable::CompareFunction, 0);
  for (int i = 0; i < 31; ++i) EXPECT_EQ(table.Insert(cells[i]), 1);
  EXPECT_EQ(table.GetBucketCount(), 31);
  EXPECT_EQ(table.Insert(cells[3]), 0);  // held already
  EXPECT_EQ(table.Insert(nullptr), 0);
  EXPECT_EQ(table.Insert(cells[31]), 1);
  EXPECT_EQ(table.GetBucketCount(), 67);
  for (int i = 32; i < 70; ++i) table.Insert(cells[i]);
  EXPECT_EQ(table.GetBucketCount(), 137);
  EXPECT_EQ(Walk(table), cells);
  for (ZYLCell* c : cells) EXPECT_NE(table.Locate(c), nullptr);
  EXPECT_EQ(table.Next(cells.back()), nullptr);
  EXPECT_EQ(table.KeyLocate(ZYLCellHashTable::HashKeyFunction(cells[40])), cells[40]);
}

TEST_F(CellTableTest, RemovalMovesTheLastCellIntoTheHole) {
  const std::vector<ZYLCell*> cells = Cells(5);
  ZYLCellHashTable table(nullptr, nullptr, 5);
  for (ZYLCell* c : cells) table.Insert(c);
  EXPECT_EQ(table.Remove(cells[1]), 1);
  EXPECT_EQ(Walk(table), (std::vector<ZYLCell*>{cells[0], cells[4], cells[2], cells[3]}));
  EXPECT_EQ(table.Locate(cells[1]), nullptr);
  EXPECT_EQ(table.Remove(cells[1]), 0);  // absent: nothing changes
  EXPECT_EQ(table.Remove(cells[3]), 1);  // the last itself
  EXPECT_EQ(Walk(table), (std::vector<ZYLCell*>{cells[0], cells[4], cells[2]}));
  for (ZYLCell* c : {cells[0], cells[4], cells[2]}) EXPECT_NE(table.Locate(c), nullptr);
  table.RemoveAll();
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(table.Next(nullptr), nullptr);
  table.Insert(cells[2]);
  EXPECT_EQ(table.Remove(cells[2]), 1);  // the only cell
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(table.Insert(cells[2]), 1);
}

TEST_F(CellTableTest, RemovalsInALargeTableKeepEveryChainWhole) {
  const std::vector<ZYLCell*> cells = Cells(200);
  ZYLCellHashTable table(nullptr, nullptr, 40);
  for (ZYLCell* c : cells) table.Insert(c);
  for (size_t i = 0; i < cells.size(); i += 3) EXPECT_EQ(table.Remove(cells[i]), 1);
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(table.Locate(cells[i]) != nullptr, i % 3 != 0) << i;
  EXPECT_EQ(static_cast<size_t>(table.Size()), Walk(table).size());
  OutputCapture capture(ZYLKRNOutput::GetDebugOutput());
  table.PrintStats();
  EXPECT_NE(capture.text.str().find("stock\xE9 ="), std::string::npos);
  EXPECT_NE(capture.text.str().find(" DimArray = " + std::to_string(table.GetBucketCount())), std::string::npos);
}

// Every cell in one chain: removals from its head, middle and end, and of
// the last pool entry while it sits before others in the chain, keep every
// other cell found and the chain's first cell the one KeyLocate answers.
TEST_F(CellTableTest, OneChainSurvivesRemovalsAnywhere) {
  const std::vector<ZYLCell*> cells = Cells(40);
  ZYLCellHashTable table([](ZYLCell*) { return 7u; }, nullptr, 0);
  for (ZYLCell* c : cells) EXPECT_EQ(table.Insert(c), 1);
  std::vector<ZYLCell*> held = cells;
  for (size_t gone : {size_t{0}, size_t{39}, size_t{17}, size_t{1}, size_t{38}}) {
    EXPECT_EQ(table.Remove(cells[gone]), 1) << gone;
    std::erase(held, cells[gone]);
    for (ZYLCell* c : cells)
      EXPECT_EQ(table.Locate(c) != nullptr, std::find(held.begin(), held.end(), c) != held.end()) << gone;
    EXPECT_EQ(static_cast<size_t>(table.Size()), held.size());
  }
  // The chain keeps insertion order but for the moved entries: its first
  // cell is the earliest inserted that is still held.
  EXPECT_EQ(table.KeyLocate(7u), cells[2]);
  EXPECT_EQ(table.KeyLocate(8u), nullptr);
  std::vector<ZYLCell*> walked = Walk(table);
  std::sort(walked.begin(), walked.end());
  std::sort(held.begin(), held.end());
  EXPECT_EQ(walked, held);
}

// (Cells of a geometric container live as long as it does: their AddRef
// and Release count nothing here, so only the table's answers are seen.)
TEST_F(CellTableTest, TagTableCopiesInOrderAndAnswersRemovedCells) {
  const std::vector<ZYLCell*> cells = Cells(40);
  ZYLCellHashTable plain(nullptr, nullptr, 0);
  for (ZYLCell* c : cells) plain.Insert(c);
  ZYLCellTagHashTable tags(&plain);
  EXPECT_EQ(tags.Size(), 40);
  EXPECT_EQ(Walk(tags), cells);
  EXPECT_EQ(tags.Insert(cells[0]), 0);
  EXPECT_EQ(tags.Remove(cells[5]), cells[5]);
  EXPECT_EQ(tags.Remove(cells[5]), nullptr);
  EXPECT_EQ(tags.KeyLocate(cells[9]->GetPersistentTag()), cells[9]);
  ZYLCellTagHashTable empty(static_cast<ZYLCellHashTable*>(nullptr));
  EXPECT_EQ(empty.Size(), 0);
  EXPECT_EQ(empty.GetBucketCount(), 31);
}

}  // namespace
