// Journal rewrites after booleans, on hand-made journals over the faces of
// two unit cubes: a0..a5 are the faces of the body the function works on
// (in the body's order), b0..b5 those of a second body. A journal is
// written as entries separated by blanks: "23:b0>a0,a1" is an item (type,
// old objects, new objects), a trailing "-" marks it inactive, "{" ... "}"
// is a child list.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "TestCubeFixture.h"
#include "ZYLBooleanJournal.h"
#include "ZYLKRNAttribute.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLTopologicalOperator.h"

namespace {

// Checks the journal rewriting functions by text comparison: a row's text is parsed into a
// journal, one function runs on it, and the journal is written back as text. SetUp names the faces
// of both cubes first, filling the two maps that parsing and writing look names up in, so neither
// works before it. The other tests cover null arguments, attributes left on the result's faces,
// and the trace output. They go through the same parser and dispatcher.
class BooleanJournalTest : public CubeTest {
 protected:
  void SetUp() override {
    CubeTest::SetUp();
    other = std::make_unique<Cube>(factory, ZYLMathPoint(5, 0, 0));
    Name(cube->bodyItf, 'a');
    Name(other->bodyItf, 'b');
  }

  // The cell list counts from 1 and the names from 0, so faces[1] of the first cube becomes "a0".
  // Each body needs its own letter, or the second would overwrite the first's entries in byName.
  void Name(ZYLBody* body, char letter) {
    ZYLListPtrZYLCell faces;
    body->GetAllCells(faces, 2);
    for (int i = 1; i <= faces.Size(); ++i) {
      const std::string name = std::string(1, letter) + std::to_string(i - 1);
      byName[name] = faces[i];
      names[faces[i]] = name;
    }
  }

  // Empty text gives an empty list, as for the new objects of "26:a1>". A name that is not in the
  // map makes at() throw, so a typing error in a row cannot pass unnoticed.
  ZYLListPtrZYLGeometry Objects(const std::string& text) {
    ZYLListPtrZYLGeometry list;
    std::istringstream in(text);
    for (std::string name; std::getline(in, name, ',');)
      if (!name.empty()) list.Append(byName.at(name));
    return list;
  }

  // Fills journal from its written form.
  void Build(ZYLKRNJournalList& journal, const std::string& text) {
    std::istringstream in(text);
    // The stack of open lists: new entries go to the last one. The journal itself stays at the
    // bottom, so braces must balance; one "}" too many would leave no list to report into.
    std::vector<ZYLKRNJournalList*> lists{&journal};
    for (std::string word; in >> word;) {
      if (word == "{") {
        // The parent passed here is the only link between the child and the journal; the stack
        // merely remembers the child until its "}".
        lists.push_back(new ZYLKRNJournalList(lists.back()));
      } else if (word == "}") {
        lists.pop_back();
      } else {
        // The "-" has to go before the word is split, otherwise "24:a2>b1-" would look up a face
        // called "b1-".
        const bool inactive = word.back() == '-';
        if (inactive) word.pop_back();
        // In "23:a0,b0>b1" the colon is at 2 and the arrow at 8: the type is "23", the old objects
        // are the 5 characters from 3, "a0,b0", and the new ones start at 9, "b1".
        const size_t colon = word.find(':'), arrow = word.find('>');
        ZYLKRNJournalItem* item = lists.back()->Report(std::stoi(word.substr(0, colon)),
                                                       Objects(word.substr(colon + 1, arrow - colon - 1)),
                                                       Objects(word.substr(arrow + 1)));
        if (inactive) item->SetActiveMode(0);
      }
    }
  }

  std::string Written(const ZYLListPtrZYLGeometry& list) {
    std::string text;
    for (int i = 1; i <= list.Size(); ++i) text += (i > 1 ? "," : "") + names.at(list[i]);
    return text;
  }

  // The journal in its written form.
  std::string Written(ZYLKRNJournalList& journal) {
    std::string text;
    // Next without an argument gives the first entry, with an entry the one after it; null ends
    // the walk.
    for (ZYLKRNJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
      if (!text.empty()) text += " ";
      if (ZYLKRNJournalList* child = entry->CastToReportList()) {
        const std::string inner = Written(*child);
        // An empty child list is still written, so that a row can expect one; the separate form
        // avoids two blanks between the braces.
        text += inner.empty() ? "{ }" : "{ " + inner + " }";
      } else if (ZYLKRNJournalItem* item = entry->CastToReportItem()) {
        text += std::to_string(item->GetType()) + ":" + Written(item->GetOldObjects()) + ">" +
                Written(item->GetNewObjects()) + (item->IsActive() ? "" : "-");
      }
    }
    return text;
  }

  std::unique_ptr<Cube> other;
  std::map<std::string, ZYLGeometry*> byName;
  std::map<const ZYLGeometry*, std::string> names;
};

enum class JournalFunction { Rattrap, Inactivate, Keeps, Report, Eliminate };

// The before text must be spelled exactly as Written spells it, single blanks included, because
// the test first compares the two.
struct JournalRow {
  const char* rule;
  JournalFunction function;
  const char* before;
  const char* after;
};

// Bodies: the first cube (a) is the sewn skin, the intermediate body or
// the input body; the second (b) is the result of BuildBooleanReport.
const JournalRow theJournalRows[] = {
    // RattrapJournal
    {"a face that is its own only last image is created from itself", JournalFunction::Rattrap, "23:b0>b1",
     "23:b0>b1 21:a0>a0 21:a1>a1 21:a2>a2 21:a3>a3 21:a4>a4 21:a5>a5"},
    {"a modification from a skin face becomes a creation, its olds deleted", JournalFunction::Rattrap,
     "23:a0,b0>b1 24:a1>b2,b3 25:b4>b5",
     "21:a0,b0>b1 21:a1>b2,b3 25:b4>b5 21:a2>a2 21:a3>a3 21:a4>a4 21:a5>a5 26:a0,b0,a1>"},
    {"a keeping of a skin face becomes a creation and deletes nothing", JournalFunction::Rattrap,
     "27:a0>a0 26:a1> 23:a2>a3 23:a4>b0,b1 23:a5>b2",
     "21:a0>a0 26:a1> 21:a2>a3 21:a4>b0,b1 21:a5>b2 21:a0>a0 21:a3>a3 26:a2,a4,a5>"},
    // InactivateOrdersEnTrop (the journal is compacted first)
    {"a creation of a face outside the body is switched off", JournalFunction::Inactivate, "21:b1>b0 21:b1>a0",
     "21:b1>b0- 21:b1>a0 { }"},
    {"two new objects outside: one left, switched off", JournalFunction::Inactivate, "23:a0>b1,b2",
     "23:a0>b2- { }"},
    {"one new object outside: switched off only", JournalFunction::Inactivate, "24:a0>b1", "24:a0>b1- { }"},
    {"new objects outside are dropped, those inside stay", JournalFunction::Inactivate, "25:b0>a0,b1,a1",
     "25:b0>a0,a1 { }"},
    {"a keeping outside the body is switched off", JournalFunction::Inactivate, "27:b0>b0 27:a0>a0 26:b1>",
     "27:b0>b0- 27:a0>a0 26:b1> { }"},
    {"child lists are merged before the walk", JournalFunction::Inactivate, "{ 23:b0>b1 } { 24:b2>a1 }",
     "23:b0>b1- 24:b2>a1 { }"},
    // TreatBitonioCaseKeeps
    {"faces no active item mentions are kept, in the body's order", JournalFunction::Keeps,
     "23:b0>a0 26:a1> 24:a2>b1- { 27:a3>a3 }",
     "23:b0>a0 26:a1> 24:a2>b1- { 27:a3>a3 } 27:a2>a2 27:a4>a4 27:a5>a5"},
    // BuildBooleanReport (input: a; result: b)
    {"one report per input face replaces the journal", JournalFunction::Report,
     "23:a0>b0,b1 24:a1>a2 { 25:a3>b2- }",
     "25:a0>b0,b1 26:a1> 26:a2> 25:a3>b2 26:a4> 26:a5> { }"},
    {"last images are followed through every item, inactive ones too", JournalFunction::Report,
     "23:a0>a1- 23:a1>b3,a4",
     "25:a0>b3 25:a1>b3 26:a2> 26:a3> 26:a4> 26:a5> { }"},
    // EliminateModificationsInBody (intermediate body: a)
    {"a modification wholly into the body is replaced by the deletion of its olds",
     JournalFunction::Eliminate, "23:b0>a0,a1 25:b1>b2", "23:b0>a0,a1- 25:b1>b2 26:b0>"},
    {"a modification partly into the body loses those news", JournalFunction::Eliminate, "24:b0>a0,b1,a1",
     "24:b0>b1 { }"},
    {"a keeping of a body face is switched off", JournalFunction::Eliminate, "27:a0>a0 27:b0>b0",
     "27:a0>a0- 27:b0>b0"},
    {"each child list answers for its own items", JournalFunction::Eliminate,
     "23:b3>b4 { 23:b0>a0 } { 24:b1>a1,b2 }", "23:b3>b4 { 23:b0>a0- 26:b0> } { 24:b1>b2 { } }"},
};

void RunJournalFunction(JournalFunction function, Cube& first, Cube& second, ZYLKRNJournalList* journal) {
  switch (function) {
    case JournalFunction::Rattrap: ZYLTopBooleanOperator::RattrapJournal(journal, first.bodyItf); break;
    case JournalFunction::Inactivate: InactivateOrdersEnTrop(first.body, journal); break;
    case JournalFunction::Keeps: TreatBitonioCaseKeeps(first.body, journal); break;
    case JournalFunction::Report: {
      ZYLListPtrZYLBody bodies;
      bodies.Append(first.bodyItf);
      // For "23:a0>a1- 23:a1>b3,a4", a0 leads through a1 to b3 and a4; only b3 is a face of the
      // result, so both a0 and a1 are reported with b3.
      BuildBooleanReport(bodies, second.bodyItf, journal);
      break;
    }
    case JournalFunction::Eliminate: EliminateModificationsInBody(first.body, journal); break;
  }
}

TEST_F(BooleanJournalTest, EachRuleRewritesTheJournal) {
  for (const JournalRow& row : theJournalRows) {
    SCOPED_TRACE(row.rule);
    ZYLKRNJournalList journal;
    Build(journal, row.before);
    // Proves that parsing and writing agree before the function is judged. A mismatch ends the
    // whole test, whereas a wrong result below lets the next rows run.
    ASSERT_EQ(Written(journal), row.before);
    RunJournalFunction(row.function, *cube, *other, &journal);
    EXPECT_EQ(Written(journal), row.after);
  }
}

// A null journal or body: nothing happens, nothing is raised.
TEST_F(BooleanJournalTest, NullJournalOrBodyDoesNothing) {
  for (JournalFunction function : {JournalFunction::Rattrap, JournalFunction::Inactivate, JournalFunction::Keeps,
                                   JournalFunction::Report, JournalFunction::Eliminate}) {
    SCOPED_TRACE(static_cast<int>(function));
    // Nothing is compared here: the call passes by returning without an exception.
    RunJournalFunction(function, *cube, *other, nullptr);
  }
  ZYLKRNJournalList journal;
  Build(journal, "23:b0>a0");
  ZYLTopBooleanOperator::RattrapJournal(&journal, nullptr);
  InactivateOrdersEnTrop(nullptr, &journal);
  TreatBitonioCaseKeeps(nullptr, &journal);
  EliminateModificationsInBody(nullptr, &journal);
  // All four calls share one journal, so a change by any of them shows. The absence of a trailing
  // "{ }" also shows that InactivateOrdersEnTrop did not compact it.
  EXPECT_EQ(Written(journal), "23:b0>a0");
}

// The marker BuildBooleanReport puts on the result's faces is gone after
// the call: a second report on the same bodies sees none of the first's.
TEST_F(BooleanJournalTest, ReportLeavesNoMarker) {
  ZYLKRNJournalList journal;
  Build(journal, "23:a0>b0");
  RunJournalFunction(JournalFunction::Report, *cube, *other, &journal);
  ZYLListPtrZYLCell faces;
  other->bodyItf->GetAllCells(faces, 2);
  int attributes = 0;
  // The marker's key is not known here, so a fresh key, taken after the report, serves as the
  // upper bound of the search. This relies on keys being handed out in rising order.
  const int lastKey = ZYLGiveUniqueAttributeKey();
  for (ZYLCell* face : faces)
    for (int key = 1; key <= lastKey; ++key) {
      int size = 0;
      // Any attribute counts, not just the marker, so the faces must carry none at all.
      if (face->GetAttribute(key, size)) ++attributes;
    }
  EXPECT_EQ(attributes, 0);
}

// With the trace switch on, each function frames its work with its start
// and end lines and the journal's dump on the standard output.
TEST_F(BooleanJournalTest, TraceLines) {
  std::ostringstream text;
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  // The stream and the trace switch outlive this test, so both are saved and put back before the
  // checks. A stream left in place would point to the local text after it is gone.
  std::ostream* const previous = out.GetStream();
  const int previousTrace = ZYLBothJournalTrace;
  out.SetStream(&text);
  ZYLBothJournalTrace = 1;
  ZYLKRNJournalList journal;
  // The trace is already on while the journal is built, yet the text must begin with the start
  // line: building may print nothing.
  Build(journal, "23:a0>b0,b1");
  RunJournalFunction(JournalFunction::Report, *cube, *other, &journal);
  ZYLBothJournalTrace = previousTrace;
  out.SetStream(previous);
  const std::string written = text.str();
  const std::string tag = std::to_string(other->bodyItf->GetPersistentTag());
  EXPECT_EQ(written.find("\n >>>DEBUT>>> BuilBooleanReport bodyout " + tag + "\n"), 0u) << written;
  EXPECT_NE(written.find("\n >>>AVANT INACTIVE>>> BuilBooleanReport bodyout " + tag + "\n   FacesIn  = "),
            std::string::npos);
  EXPECT_NE(written.find("\n <<<FIN<<<   BuilBooleanReport bodyout " + tag + "\n"), std::string::npos);
  ZYLListPtrZYLCell faces;
  other->bodyItf->GetAllCells(faces, 2);
  std::string facesOut = "   FacesOut = ";
  // Two blanks separate the tags and none follows the last, since the line break is expected right
  // after it.
  for (int i = 1; i <= faces.Size(); ++i) facesOut += (i > 1 ? "  " : "") + std::to_string(faces[i]->GetPersistentTag());
  EXPECT_NE(written.find(facesOut + "\n"), std::string::npos) << written;
}

}  // namespace
