// The journal check on the unit cube: journals that keep, modify or lose
// its faces, checked against the cube itself or against a body of one of
// its faces, at check levels 1, 2 and 5.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLEnv.h"
#include "ZYLKRNJournal.h"
#include "ZYLTopBodyTools.h"
#include "ZYLTopCheckJournal.h"

namespace {

// Sets the check level for one test and gives back the one before.
class CheckJournalLevel {
 public:
  explicit CheckJournalLevel(int level) { ZYLTopCheckJournal::SetThrowOnError(level); }
  ~CheckJournalLevel() { ZYLTopCheckJournal::UnsetThrowOnError(); }
  CheckJournalLevel(const CheckJournalLevel&) = delete;
  CheckJournalLevel& operator=(const CheckJournalLevel&) = delete;
};

ZYLListPtrZYLGeometry CheckJournalList(std::initializer_list<ZYLGeometry*> objects) {
  ZYLListPtrZYLGeometry list;
  for (ZYLGeometry* o : objects) list.Append(o);
  return list;
}

std::string CheckJournalTag(ZYLGeometry* object) { return std::to_string(object->GetKRNObject()->GetPersistentTag()); }

bool CheckJournalHas(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(CubeTest, CheckJournalWithoutJournalPrintsNothing) {
  ErrorOutput errors;
  ZYLTopCheckJournal check(nullptr, cube->bodyItf);
  check.Check();
  EXPECT_EQ(errors.text.str(), "");
}

// A copied cube whose journal keeps one face: the output is the cube, OK
// at any level.
TEST_F(CubeTest, CheckJournalKeepingACopiedFaceIsOk) {
  CheckJournalLevel level(2);
  ZYLKRNJournalList journal;
  journal.ReportKeeping(cube->faces[0]->GetCellInterface());
  ErrorOutput errors;
  ZYLTopCheckJournal check(&journal, cube->bodyItf);
  check.AddInputObject(cube->bodyItf, ZYLTopCheckJournal::Copied);
  check.Check();
  const std::string text = errors.text.str();
  EXPECT_EQ(text, std::string(60, '*') + "\n Checking Topological Report ...\n\n" +
                      " Topological Report Checking Terminated : OK \n" + std::string(60, '*') + "\n");
}

// The cube not copied, its journal keeping five faces: the sixth output
// face is listed; level 1 only prints, level 2 raises 0x20007.
TEST_F(CubeTest, CheckJournalListsAnOutputFaceNoReportProduces) {
  for (int levelValue : {1, 2}) {
    SCOPED_TRACE(levelValue);
    CheckJournalLevel level(levelValue);
    ZYLKRNJournalList journal;
    for (int f = 0; f < 5; ++f) journal.ReportKeeping(cube->faces[f]->GetCellInterface());
    ErrorOutput errors;
    ZYLTopCheckJournal check(&journal, cube->bodyItf);
    check.AddInputBody(cube->bodyItf, ZYLTopCheckJournal::NotCopied);
    EXPECT_EQ(RaisedId([&] { check.Check(); }), levelValue >= 2 ? 0x20007u : 0u);
    const std::string text = errors.text.str();
    EXPECT_TRUE(CheckJournalHas(text, "Journal Check Error : Journal is not good \n")) << text;
    EXPECT_TRUE(CheckJournalHas(text, "*** Too much cells in Output Body : " +
                                          CheckJournalTag(cube->faces[5]->GetCellInterface()) + "\n")) << text;
    EXPECT_FALSE(CheckJournalHas(text, "*** Too much cells after Report translation :")) << text;
    EXPECT_TRUE(CheckJournalHas(text, ">>> Body " + CheckJournalTag(cube->bodyItf) + " (Output) \n")) << text;
    EXPECT_TRUE(CheckJournalHas(text, " (Input en No Copy) \n>>>    Faces         = ")) << text;
    EXPECT_TRUE(CheckJournalHas(text, ">>>    Objs : F ")) << text;
    EXPECT_FALSE(CheckJournalHas(text, "Terminated : OK")) << text;
  }
}

// A modification whose old face belongs to no input waits through every
// pass and is listed under "Some orders are ignored"; level 2 goes on to
// OK, level 5 raises.
TEST_F(CubeTest, CheckJournalUnresolvedModification) {
  Cube other(factory);
  ZYLGeometry* stranger = other.faces[0]->GetCellInterface();
  ZYLGeometry* face = cube->faces[0]->GetCellInterface();
  for (int levelValue : {2, 5}) {
    SCOPED_TRACE(levelValue);
    CheckJournalLevel level(levelValue);
    ZYLKRNJournalList journal;
    journal.Report(23, CheckJournalList({stranger}), CheckJournalList({face}));
    ErrorOutput errors;
    ZYLTopCheckJournal check(&journal, cube->bodyItf);
    check.AddInputObjects(CheckJournalList({cube->bodyItf}), ZYLTopCheckJournal::Copied);
    EXPECT_EQ(RaisedId([&] { check.Check(); }), levelValue >= 5 ? 0x20007u : 0u);
    const std::string text = errors.text.str();
    EXPECT_TRUE(CheckJournalHas(
        text, "Journal Check Warning : Modification Order will be forgotten because some operands are unknown :")) << text;
    EXPECT_TRUE(CheckJournalHas(text, "Journal Check Warning : Some orders are ignored\n")) << text;
    EXPECT_EQ(CheckJournalHas(text, "Journal Check Error : Report Inputs are not in the Input Objects.\n"),
              levelValue >= 5);
    EXPECT_EQ(CheckJournalHas(text, "Terminated : OK"), levelValue < 5);
  }
}

// An error inside a pass at level 2 (a switched-off creation that creates
// nothing, which flattening keeps) raises once; the pass journals and
// their items are released once each (ASan tells otherwise), and the
// check can be dropped afterwards.
TEST_F(CubeTest, CheckJournalErrorInAPassRaisesOnceAndReleasesOnce) {
  CheckJournalLevel level(2);
  ZYLKRNJournalList journal;
  journal.Report(21, CheckJournalList({cube->faces[0]->GetCellInterface()}), CheckJournalList({}))
      ->SetActiveMode(0);
  ErrorOutput errors;
  {
    ZYLTopCheckJournal check(&journal, cube->bodyItf);
    check.AddInputBody(cube->bodyItf, ZYLTopCheckJournal::Copied);
    EXPECT_EQ(RaisedId([&] { check.Check(); }), 0x20007u);
  }
  const std::string text = errors.text.str();
  EXPECT_TRUE(CheckJournalHas(text, "Journal Check Error : Null Pointer in Report\n\nOn Report : \n21 [")) << text;
  EXPECT_EQ(journal.GetNumberOfEntries(), 1);  // the operator's journal is untouched
}

// A body of one cube face as input and output: its border edges are in
// both scopes, and keeping the face and its edges is OK. Against the whole
// cube as output (level 1: printed, not raised) the kept edges bound two
// faces: no border, and five output faces are produced by no report.
TEST_F(CubeTest, CheckJournalBorderCellsOfAnOpenBody) {
  ZYLBody* open = nullptr;
  ZYLListPtrZYLCell one;
  one.Append(cube->faces[0]->GetCellInterface());
  ZYLTopBodyTools::BuildBody(&factory, one, open, 0);
  ZYLKRNJournalList journal;
  journal.ReportKeeping(cube->faces[0]->GetCellInterface());
  for (int k = 0; k < 4; ++k) {
    const int a = Cube::Faces[0][k], b = Cube::Faces[0][(k + 1) % 4];
    journal.ReportKeeping(cube->Edge(a, b).first->GetCellInterface());
  }
  {
    CheckJournalLevel level(2);
    ErrorOutput errors;
    ZYLTopCheckJournal check(&journal, open);
    check.AddInputBody(open, ZYLTopCheckJournal::NotCopied);
    ZYLListPtrZYLBody bodies;
    check.GetInputBodies(bodies);
    ASSERT_EQ(bodies.Size(), 1);
    EXPECT_EQ(RaisedId([&] { check.Check(); }), 0u);
    const std::string text = errors.text.str();
    EXPECT_TRUE(CheckJournalHas(text, "Terminated : OK")) << text;
  }
  {
    CheckJournalLevel level(1);
    ErrorOutput errors;
    ZYLTopCheckJournal check(&journal, cube->bodyItf);
    check.AddInputBody(open, ZYLTopCheckJournal::NotCopied);
    EXPECT_EQ(RaisedId([&] { check.Check(); }), 0u);
    const std::string text = errors.text.str();
    const std::string edge = CheckJournalTag(cube->Edge(0, 2).first->GetCellInterface());
    EXPECT_TRUE(CheckJournalHas(text, "Journal Check Warning : Invalid Type, ZYLEdge " + edge +
                                          " is not a border so we forget the report.\n")) << text;
    EXPECT_TRUE(CheckJournalHas(text, ">>> Body " + CheckJournalTag(open) + " (Input en No Copy) \n" +
                                          ">>>    Faces         = " +
                                          CheckJournalTag(cube->faces[0]->GetCellInterface()) + " \n" +
                                          ">>>    Edges (Bord)  = ")) << text;
    EXPECT_TRUE(CheckJournalHas(text, "*** Too much cells in Output Body :")) << text;
    EXPECT_FALSE(CheckJournalHas(text, "Terminated : OK")) << text;
  }
}

// Replayed orders on the copied cube, against the cube: a face modified
// into itself and a face deleted then created again from faces are OK; a
// deleted face is missing from the report, an edge created from two faces
// is no border of the output, a face modified into an edge leaves an edge
// no output cell matches.
TEST_F(CubeTest, CheckJournalReplaysModificationsDeletionsAndCreations) {
  ZYLGeometry* f0 = cube->faces[0]->GetCellInterface();
  ZYLGeometry* f1 = cube->faces[1]->GetCellInterface();
  ZYLGeometry* f5 = cube->faces[5]->GetCellInterface();
  ZYLGeometry* e0 = cube->edges[0]->GetCellInterface();
  struct Case {
    const char* name;
    std::function<void(ZYLKRNJournalList&)> report;
    bool ok;
    const char* expected;  // a line the output holds
  };
  const Case cases[] = {
      {"modified into itself", [&](ZYLKRNJournalList& j) { j.Report(24, CheckJournalList({f0}), CheckJournalList({f0})); },
       true, " Topological Report Checking Terminated : OK \n"},
      {"deleted and created again",
       [&](ZYLKRNJournalList& j) {
         j.ReportDeletion(CheckJournalList({f5}));
         j.ReportCreation(CheckJournalList({f0, f1}), f5);
       },
       true, " Topological Report Checking Terminated : OK \n"},
      {"deleted", [&](ZYLKRNJournalList& j) { j.ReportDeletion(CheckJournalList({f5})); }, false,
       "*** Too much cells in Output Body : "},
      {"edge created", [&](ZYLKRNJournalList& j) { j.ReportCreation(CheckJournalList({f0, f1}), e0); }, true,
       " is not a border so we forget the report.\n"},
      {"face into an edge", [&](ZYLKRNJournalList& j) { j.Report(23, CheckJournalList({f5}), CheckJournalList({e0})); },
       false, "*** Too much cells after Report translation : "},
      // Each old occurrence takes one occurrence off the scope: a face
      // there twice (copied and kept) and deleted twice is gone.
      {"kept, then deleted twice",
       [&](ZYLKRNJournalList& j) {
         j.ReportKeeping(f0);
         j.ReportDeletion(CheckJournalList({f0, f0}));
       },
       false, "*** Too much cells in Output Body : "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckJournalLevel level(1);
    ZYLKRNJournalList journal;
    c.report(journal);
    ErrorOutput errors;
    ZYLTopCheckJournal check(&journal, cube->bodyItf);
    check.AddInputBody(cube->bodyItf, ZYLTopCheckJournal::Copied);
    EXPECT_EQ(RaisedId([&] { check.Check(); }), 0u);
    const std::string text = errors.text.str();
    EXPECT_EQ(CheckJournalHas(text, "Terminated : OK"), c.ok) << text;
    EXPECT_TRUE(CheckJournalHas(text, c.expected)) << text;
  }
}

// The level: set and given back, read again from the environment after an
// unset with nothing saved.
TEST(CheckJournal, LevelsSetUnsetAndReadFromTheEnvironment) {
  ASSERT_EQ(ZYLPutEnv("ZYLTopCheckJournal=4"), 0);
  ZYLTopCheckJournal::UnsetThrowOnError();  // nothing saved: read again
  EXPECT_EQ(ZYLTopCheckJournal::CheckOn(), 4);
  ZYLTopCheckJournal::SetThrowOnError(3);
  ZYLTopCheckJournal::SetThrowOnError(1);  // the first saved level stays
  EXPECT_EQ(ZYLTopCheckJournal::CheckOn(), 1);
  ZYLTopCheckJournal::UnsetThrowOnError();
  EXPECT_EQ(ZYLTopCheckJournal::CheckOn(), 4);
  ASSERT_EQ(ZYLPutEnv("ZYLTopCheckJournal="), 0);
  ZYLTopCheckJournal::UnsetThrowOnError();
  EXPECT_EQ(ZYLTopCheckJournal::CheckOn(), 0);
}
