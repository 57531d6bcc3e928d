#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoxFixture.h"
#include "ZYLError.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNStream.h"
#include "ZYLMathStream.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLReportErrors.h"

namespace {

// A test feature "Pad.1" reports a box: its bottom under MfKeyBottom, its
// top under MfKeyTop, its four sides under MfKeyNone (ranks 1 to 4).
class ReferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

  // Builds (or rebuilds) the pad's box; answers its faces.
  std::vector<ZYLCell*> BuildPad(ZYLGeoFactoryKRN& factory, ZYLMfReportHistory& history, double size = 10) {
    BoxFixture box(factory);
    ZYLBody* body = box.Box(size);
    ZYLIMfProcReport* report = history.CreateReport("Pad.1", {"Sketch.1"}, {MfKeyNone, MfKeyTop, MfKeyBottom});
    report->ReportCreation(box.faces[0], MfKeyBottom);
    report->ReportCreation(box.faces[1], MfKeyTop);
    for (int i = 2; i < 6; ++i) report->ReportCreation(box.faces[i], MfKeyNone);
    report->StoreBody(body);
    return std::vector<ZYLCell*>(box.faces, box.faces + 6);
  }
  std::string Printable(ZYLCell* cell) const { return ZYLMfPrintable(ZYLMfFeaturize(cell, history)); }
  static uint32_t Tag(ZYLCell* cell) { return ZYLKRNObject::FromInterface(cell)->GetPersistentTag(); }

  ZYLGeoFactoryKRN factory;
  ZYLMfReportHistory history;

 private:
  int _previousCheck = 0;
};

TEST_F(ReferencesTest, PrintableNamesAreExactAndDecodeBack) {
  const std::vector<ZYLCell*> faces = BuildPad(factory, history);
  const struct {
    int face;
    const char* printable;
  } rows[] = {{1, "Face:(Brp:(Pad.1;MfKeyTop:(1));Pad.1)"},
              {0, "Face:(Brp:(Pad.1;MfKeyBottom:(1));Pad.1)"},
              {4, "Face:(Brp:(Pad.1;MfKeyNone:(3));Pad.1)"}};
  for (const auto& row : rows) {
    EXPECT_EQ(Printable(faces[row.face]), row.printable);
    EXPECT_EQ(ZYLBRepDecode(row.printable, history), std::vector<ZYLCell*>{faces[row.face]}) << row.printable;
  }
  EXPECT_EQ(ZYLMfBuildBRepName("Face", "RectPattern.1", "1-2", "Face:(Brp:(Pad.1;MfKeyTop:(1));Pad.1)", "W"),
            "Face:(Brp:(RectPattern.1;1-2:(Face:(Brp:(Pad.1;MfKeyTop:(1));Pad.1)));W)");
}

TEST_F(ReferencesTest, SavedAndReopenedInAFreshSessionTheSameCell) {
  const std::vector<ZYLCell*> faces = BuildPad(factory, history);
  const std::string name = Printable(faces[1]);
  const uint32_t tag = Tag(faces[1]);
  ZYLKRNStream container;
  ASSERT_EQ(ZYLSaveKRNContainer(&factory, container), S_OK);
  ZYLMathStream reports;
  history.Write(reports);

  ZYLKRNStream containerIn(container.GetData(), container.GetSize());
  ZYLGeoFactoryKRN* reopened = nullptr;
  ASSERT_EQ(ZYLLoadKRNContainer(containerIn, reopened), S_OK);
  std::unique_ptr<ZYLGeoFactoryKRN> owner(reopened);
  ZYLMfReportHistory again;
  ZYLMathStream reportsIn(reports.GetData(), reports.GetSize());
  ASSERT_EQ(again.Read(reportsIn, *reopened->GetContainer()), S_OK);
  const std::vector<ZYLCell*> found = ZYLBRepDecode(name, again);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(Tag(found[0]), tag);
  EXPECT_EQ(ZYLMfPrintable(ZYLMfFeaturize(found[0], again)), name);
  // Every cut of the reports' record is refused and leaves nothing.
  for (size_t cut = 0; cut < reports.GetSize(); cut += 7) {
    ZYLMfReportHistory partial;
    ZYLMathStream in(reports.GetData(), cut);
    EXPECT_EQ(partial.Read(in, *reopened->GetContainer()), E_FAIL) << cut;
    EXPECT_EQ(partial.GetNumberOfReports(), 0) << cut;
  }
}

TEST_F(ReferencesTest, RebuiltFeatureStillDecodesAndALaterDeletionLosesTheCell) {
  std::vector<ZYLCell*> faces = BuildPad(factory, history);
  const std::string top = Printable(faces[1]);
  const std::string side = Printable(faces[3]);
  // Rebuilt with new cells (a bigger box): the names find the new faces.
  faces = BuildPad(factory, history, 20);
  EXPECT_EQ(ZYLBRepDecode(top, history), std::vector<ZYLCell*>{faces[1]});
  EXPECT_EQ(ZYLBRepDecode(side, history), std::vector<ZYLCell*>{faces[3]});
  // A later feature keeps the sides and deletes the top.
  ZYLMfProcReport* pocket = history.CreateReport("Pocket.1", {"Pad.1"}, {MfKeyNone});
  ZYLListPtrZYLGeometry deleted;
  deleted.Append(faces[1]);
  pocket->GetJournal()->ReportDeletion(deleted);
  pocket->StoreBody(history.Find("Pad.1")->GetResult());
  EXPECT_TRUE(ZYLBRepDecode(top, history).empty());
  EXPECT_EQ(ZYLBRepDecode(side, history).size(), 1u);
  // A failed rebuild's report closed: the pocket is gone, the top is back.
  ZYLMfCloseReport(history, pocket);
  EXPECT_EQ(ZYLBRepDecode(top, history), std::vector<ZYLCell*>{faces[1]});
}

// A later report splits the top in two and keeps the rest: the top's name
// finds both pieces, and each piece is named as the top was.
TEST_F(ReferencesTest, NamesFollowModificationsThroughLaterReports) {
  const std::vector<ZYLCell*> faces = BuildPad(factory, history);
  const std::string top = Printable(faces[1]);
  BoxFixture pieces(factory);
  ZYLBody* split = pieces.Box(5);
  ZYLMfProcReport* report = history.CreateReport("Split.1", {"Pad.1"}, {MfKeyNone});
  ZYLListPtrZYLGeometry news;
  news.Append(pieces.faces[0]);
  news.Append(pieces.faces[1]);
  report->GetJournal()->ReportUnspecModify(faces[1], news);
  report->StoreBody(split);
  EXPECT_EQ(ZYLBRepDecode(top, history), (std::vector<ZYLCell*>{pieces.faces[0], pieces.faces[1]}));
  ZYLMfDecodeSession session(history);
  for (int i : {0, 1}) {
    ZYLMfBRepName name = session.Featurize(pieces.faces[i]);
    name.holder = "Pad.1";
    EXPECT_EQ(ZYLMfPrintable(name), top);
  }
  // Faces of the split body that no report names.
  EXPECT_THROW(session.Featurize(pieces.faces[2]), ZYLErrorException);
}

// A later report's journal is followed as FindLasts (request 0) follows
// it: every item naming the cell sends it on, in journal order.
TEST_F(ReferencesTest, LaterJournalsAreFollowedAsFindLastsFollowsThem) {
  using Journal = ZYLKRNJournalList;
  const auto one = [](ZYLGeometry* g) {
    ZYLListPtrZYLGeometry list;
    list.Append(g);
    return list;
  };
  const auto two = [](ZYLGeometry* a, ZYLGeometry* b) {
    ZYLListPtrZYLGeometry list;
    list.Append(a);
    list.Append(b);
    return list;
  };
  const struct {
    const char* what;
    std::function<void(Journal&, ZYLCell*, ZYLCell* const*)> report;
    bool onPad;  // the later body is the pad's (else the pieces')
  } rows[] = {
      {"kept", [&](Journal& j, ZYLCell* top, ZYLCell* const*) { j.ReportKeeping(top); }, true},
      {"kept then modified",
       [&](Journal& j, ZYLCell* top, ZYLCell* const* p) {
         j.ReportKeeping(top);
         j.ReportUnspecModify(top, one(p[0]));
       },
       false},
      {"modified by two items",
       [&](Journal& j, ZYLCell* top, ZYLCell* const* p) {
         j.ReportUnspecModify(top, one(p[0]));
         j.ReportUnspecModify(top, one(p[1]));
       },
       false},
      {"deleted then modified",
       [&](Journal& j, ZYLCell* top, ZYLCell* const* p) {
         j.ReportDeletion(one(top));
         j.ReportUnspecModify(top, one(p[2]));
       },
       false},
      {"split, then one piece modified",
       [&](Journal& j, ZYLCell* top, ZYLCell* const* p) {
         j.ReportUnspecModify(top, two(p[0], p[1]));
         j.ReportUnspecModify(p[0], one(p[2]));
       },
       false},
  };
  for (const auto& row : rows) {
    ZYLGeoFactoryKRN rowFactory;
    ZYLMfReportHistory rowHistory;
    const std::vector<ZYLCell*> faces = BuildPad(rowFactory, rowHistory);
    const std::string name = ZYLMfPrintable(ZYLMfFeaturize(faces[1], rowHistory));
    BoxFixture pieces(rowFactory);
    ZYLBody* piecesBody = pieces.Box(5);
    ZYLMfProcReport* later = rowHistory.CreateReport("Mod.1", {"Pad.1"}, {MfKeyNone});
    row.report(*later->GetJournal(), faces[1], pieces.faces);
    later->StoreBody(row.onPad ? rowHistory.Find("Pad.1")->GetResult() : piecesBody);
    ZYLListPtrZYLGeometry lasts;
    later->GetJournal()->FindLasts(faces[1], lasts, 0);
    std::vector<ZYLCell*> expected;
    for (ZYLGeometry* last : lasts) expected.push_back(dynamic_cast<ZYLCell*>(last));
    EXPECT_FALSE(expected.empty()) << row.what;
    EXPECT_EQ(ZYLBRepDecode(name, rowHistory), expected) << row.what;
  }
}

// Only cells of the current body are found: a later feature whose body
// takes nothing of the pad's (its journal says nothing of them) leaves the
// pad's names without cell until its report is closed.
// A creation with no number, or a number outside the report's keys, reads
// as MfKeyNone: its name decodes back to it whether or not the report has
// MfKeyNone among its keys, and whether or not that key made cells too
// (those keep their names; the others rank after them).
TEST_F(ReferencesTest, CreationsReadingAsNoKeyDecodeBack) {
  const struct {
    const char* what;
    std::vector<std::string> keys;
    int number;          // the sides' information number (0: none)
    bool keyedSideFirst;  // one side reported under MfKeyNone first
  } rows[] = {{"no number, no MfKeyNone key", {MfKeyTop}, 0, false},
              {"no number, MfKeyNone first key", {MfKeyNone, MfKeyTop}, 0, false},
              {"number past the keys, MfKeyNone first key", {MfKeyNone, MfKeyTop}, 9, false},
              {"no number beside MfKeyNone creations", {MfKeyNone, MfKeyTop}, 0, true},
              {"number past the keys beside MfKeyNone creations", {MfKeyNone, MfKeyTop}, 9, true}};
  for (const auto& row : rows) {
    ZYLGeoFactoryKRN rowFactory;
    ZYLMfReportHistory rowHistory;
    BoxFixture box(rowFactory);
    ZYLBody* body = box.Box(10);
    ZYLMfProcReport* report = rowHistory.CreateReport("Thick.1", {}, row.keys);
    report->ReportCreation(box.faces[1], MfKeyTop);
    if (row.keyedSideFirst) report->ReportCreation(box.faces[2], MfKeyNone);
    // The others made from the bottom.
    ZYLListPtrZYLGeometry bottom;
    bottom.Append(box.faces[0]);
    for (int i = row.keyedSideFirst ? 3 : 2; i < 6; ++i)
      report->GetJournal()->ReportCreation(bottom, box.faces[i],
                                           row.number ? new ZYLKRNJournalInfo(row.number) : nullptr);
    report->StoreBody(body);
    std::vector<std::string> names;
    for (int i = 1; i < 6; ++i) {
      const std::string name = ZYLMfPrintable(ZYLMfFeaturize(box.faces[i], rowHistory));
      EXPECT_EQ(ZYLBRepDecode(name, rowHistory), std::vector<ZYLCell*>{box.faces[i]}) << row.what << ": " << name;
      EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << row.what << ": " << name;
      names.push_back(name);
    }
    // The side reported under the key keeps the first rank.
    if (row.keyedSideFirst) {
      EXPECT_EQ(names[1], "Face:(Brp:(Thick.1;MfKeyNone:(1));Thick.1)") << row.what;
    }
    EXPECT_EQ(names[4], "Face:(Brp:(Thick.1;MfKeyNone:(4));Thick.1)") << row.what;
    // Found by what they were made from too.
    EXPECT_EQ(ZYLBRepDecode("Thick.1", MfKeyNone, box.faces[0], rowHistory),
              std::vector<ZYLCell*>(box.faces + (row.keyedSideFirst ? 3 : 2), box.faces + 6))
        << row.what;
  }
}

TEST_F(ReferencesTest, OnlyCellsOfTheCurrentBodyAreFound) {
  const std::vector<ZYLCell*> faces = BuildPad(factory, history);
  const std::string top = Printable(faces[1]);
  BoxFixture other(factory);
  ZYLMfProcReport* unrelated = history.CreateReport("Body.2", {}, {MfKeyNone});
  unrelated->StoreBody(other.Box(3));
  EXPECT_TRUE(ZYLBRepDecode(top, history).empty());
  ZYLMfCloseReport(history, unrelated);
  EXPECT_EQ(ZYLBRepDecode(top, history), std::vector<ZYLCell*>{faces[1]});
}

TEST_F(ReferencesTest, BadNamesAndUnnamedCells) {
  const std::vector<ZYLCell*> faces = BuildPad(factory, history);
  for (const char* text : {"", "Face:(Brp:(Pad.1;MfKeyTop:(x));Pad.1)", "Face:(Brp:(Pad.1;MfKeyTop:(1))Pad.1)",
                           "Solid:(Brp:(Pad.1;MfKeyTop:(1));Pad.1)", "Face:(Brp:(Pad.1 MfKeyTop:(1));Pad.1)"})
    EXPECT_THROW(ZYLBRepDecode(text, history), ZYLErrorException) << text;
  // Names of cells that do not exist decode to nothing.
  EXPECT_TRUE(ZYLBRepDecode("Face:(Brp:(Pad.1;MfKeyTop:(2));Pad.1)", history).empty());
  EXPECT_TRUE(ZYLBRepDecode("Face:(Brp:(Shaft.1;MfKeyTop:(1));Pad.1)", history).empty());
  // A cell no report created cannot be named.
  BoxFixture other(factory);
  other.Box(1);
  try {
    ZYLMfFeaturize(other.faces[0], history);
    ADD_FAILURE();
  } catch (ZYLErrorException& e) {
    EXPECT_TRUE(e.Peek()->IsAKindOf(ZYLReportConnexityError::ClassName()));
    EXPECT_EQ(e.Peek()->GetId(), ZYLReportConnexityError::NoCell);
  }
}

}  // namespace
