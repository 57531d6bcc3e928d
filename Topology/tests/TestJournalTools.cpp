// Journal rewriting on the unit cube (every edge inside the body: bounded
// by two faces) and the multiple results of an operator: order, handing
// out, ownership of the journals and bodies.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNJournal.h"
#include "ZYLTopJournalTools.h"
#include "ZYLTopMultiResult.h"

namespace {

ZYLListPtrZYLGeometry JournalToolsList(std::initializer_list<ZYLGeometry*> objects) {
  ZYLListPtrZYLGeometry list;
  for (ZYLGeometry* o : objects) list.Append(o);
  return list;
}

// A modification whose new object is an edge inside the output body is
// switched off and adds no prefix.
TEST_F(CubeTest, JournalToolsSwitchOffInternalProducts) {
  ZYLKRNJournalList journal;
  ZYLGeometry* face = cube->faces[0]->GetCellInterface();
  ZYLGeometry* edge = cube->edges[0]->GetCellInterface();
  ZYLKRNJournalItem* item = journal.Report(24, JournalToolsList({face}), JournalToolsList({edge}));
  ZYLTopJournalTools tools(&journal, cube->bodyItf);
  EXPECT_EQ(ZYLTopJournalTools::IsInBody(edge, cube->bodyItf), 1);
  tools.ReplaceOperandes();
  EXPECT_EQ(journal.GetNumberOfEntries(), 1);
  EXPECT_EQ(item->IsActive(), 0);
}

// An operand edge inside an input body: the prefix journal, put first,
// creates it from its two faces and deletes it. A product that keeps a
// face and loses an inner edge is narrowed in the prefix to the face.
TEST_F(CubeTest, JournalToolsReplaceInnerOperands) {
  ZYLKRNJournalList journal;
  ZYLGeometry* edge = cube->edges[0]->GetCellInterface();
  ZYLGeometry* face = cube->faces[3]->GetCellInterface();
  ZYLGeometry* inner = cube->edges[5]->GetCellInterface();
  journal.Report(23, JournalToolsList({edge}), JournalToolsList({face, inner}));
  ZYLTopJournalTools tools(&journal, cube->bodyItf);
  tools.AddInputBody(cube->bodyItf);
  tools.ReplaceOperandes();
  ASSERT_EQ(journal.GetNumberOfEntries(), 2);
  ZYLKRNJournalList* prefix = journal.GetEntry(0)->CastToReportList();
  ASSERT_NE(prefix, nullptr);
  ASSERT_EQ(prefix->GetNumberOfEntries(), 3);
  ZYLKRNJournalItem* narrowed = prefix->GetEntry(0)->CastToReportItem();
  EXPECT_EQ(narrowed->GetType(), 23);
  EXPECT_EQ(narrowed->GetNewObjects().Size(), 1);
  EXPECT_EQ(narrowed->GetNewObjects()[1], face);
  ZYLKRNJournalItem* creation = prefix->GetEntry(1)->CastToReportItem();
  ZYLKRNJournalItem* deletion = prefix->GetEntry(2)->CastToReportItem();
  EXPECT_EQ(creation->GetType(), 21);
  EXPECT_EQ(creation->GetNewObjects()[1], edge);
  EXPECT_EQ(creation->GetOldObjects().Size(), 2);
  for (int i = 1; i <= creation->GetOldObjects().Size(); ++i)
    EXPECT_EQ(dynamic_cast<ZYLCell*>(creation->GetOldObjects()[i])->GetDimension(), 2);
  EXPECT_EQ(deletion->GetType(), 26);
  EXPECT_EQ(deletion->GetOldObjects()[1], edge);
  EXPECT_EQ(journal.GetEntry(1)->CastToReportItem()->IsActive(), 0);
  // No journal: nothing.
  ZYLTopJournalTools none(nullptr, cube->bodyItf);
  none.ReplaceOperandes();
}

TEST(JournalPlatform, DuplicateItemAndInsertJournal) {
  ZYLGeoFactoryKRN factory;
  ZYLGeometry* a = factory.CreateCartesianPoint(ZYLMathPoint(0, 0, 0));
  ZYLGeometry* b = factory.CreateCartesianPoint(ZYLMathPoint(1, 0, 0));
  ZYLKRNJournalList journal, other;
  ZYLKRNJournalItem* item = journal.Report(23, JournalToolsList({a}), JournalToolsList({b}));
  item->SetActiveMode(0);
  ZYLKRNJournalItem* copy = other.DuplicateItem(item);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), 23);
  EXPECT_EQ(copy->IsActive(), 0);
  EXPECT_EQ(copy->GetNewObjects()[1], b);
  EXPECT_EQ(other.DuplicateItem(nullptr), nullptr);
  auto* prefix = new ZYLKRNJournalList();
  prefix->ReportKeeping(a);
  journal.InsertJournal(prefix);
  ASSERT_EQ(journal.GetNumberOfEntries(), 2);
  EXPECT_EQ(journal.GetEntry(0), prefix);
  EXPECT_EQ(journal.Next(), prefix);
  EXPECT_EQ(journal.Next(prefix), item);
  EXPECT_NE(RaisedId([&] { journal.InsertJournal(prefix); }), 0u);
  EXPECT_NE(RaisedId([&] { journal.InsertJournal(&journal); }), 0u);
}

// An operator of several results: each body a cube's body, each journal
// one keeping item.
class JournalToolsMultiResult : public ZYLTopMultiResult {
 public:
  using ZYLTopMultiResult::ZYLTopMultiResult;
  int Run() override { return 0; }
  void Add(ZYLGeoFactoryKRN& factory, int n) {
    std::vector<ZYLBody*> bodies;
    std::vector<ZYLKRNJournalList*> journals;
    for (int i = 0; i < n; ++i) {
      bodies.push_back(factory.CreateBody());
      journals.push_back(new ZYLKRNJournalList());
      journals.back()->ReportKeeping(bodies.back());
      made.push_back(bodies.back());
    }
    AddResults(bodies.data(), journals.data(), n);
  }
  using ZYLTopMultiResult::GetConfig;
  using ZYLTopMultiResult::GetNumBody;
  using ZYLTopMultiResult::GetNumCur;
  using ZYLTopMultiResult::GetNumReport;
  using ZYLTopMultiResult::ReleaseResults;
  std::vector<ZYLBody*> made;
};

TEST(MultiResult, ResultsInOrderAndOwnership) {
  ZYLGeoFactoryKRN factory;
  auto op = std::make_unique<JournalToolsMultiResult>(&factory);
  EXPECT_EQ(op->GetResult(), nullptr);  // before BeginningResult
  op->Add(factory, 3);
  op->Add(factory, 5);
  ASSERT_EQ(op->GetNumberOfResults(), 8);
  EXPECT_EQ(op->GetNumBody(8), op->made[7]);
  EXPECT_EQ(op->GetNumBody(0), nullptr);
  EXPECT_EQ(op->GetNumBody(9), nullptr);
  op->BeginningResult();
  EXPECT_EQ(op->GetNumCur(), -1);
  ZYLKRNJournalList copied;
  ASSERT_EQ(op->NextResult(), 1);
  EXPECT_EQ(op->GetResult(&copied), op->made[0]);
  EXPECT_EQ(copied.GetNumberOfEntries(), 1);
  // A journal handed out is the caller's: deleted here, not by the
  // operator (ASan tells).
  std::unique_ptr<ZYLKRNJournalList> second(op->GetNumReport(2));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(op->GetNumReport(9), nullptr);
  ASSERT_EQ(op->NextResult(), 1);
  ZYLKRNJournalList none;
  EXPECT_EQ(op->GetResult(&none), op->made[1]);  // its journal is gone from the operator
  EXPECT_EQ(none.GetNumberOfEntries(), 0);
  for (int i = 2; i < 8; ++i) EXPECT_EQ(op->NextResult(), 1);
  EXPECT_EQ(op->NextResult(), 0);
  EXPECT_EQ(op->GetResult(), nullptr);
  // Configuration: a default one made, then the caller's kept as given.
  ZYLSoftwareConfiguration* made = op->GetConfig();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(op->GetConfig(), made);
  ZYLSoftwareConfiguration mine(3);
  op->SetSoftwareConfiguration(&mine);
  EXPECT_EQ(op->GetSoftwareConfiguration(), &mine);
  op->ReleaseResults();
  EXPECT_EQ(op->GetNumberOfResults(), 0);
  op.reset();
}

}  // namespace
