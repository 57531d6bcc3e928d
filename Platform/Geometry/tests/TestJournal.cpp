#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GeometryTestSupport.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNJournal.h"
#include "ZYLReportMergeInfo.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathStream.h"
#include "ZYLPoint.h"

namespace {

// Scenarios name objects by letters; each letter is a point of the factory.
class Journal : public ::testing::Test {
 protected:
  ZYLGeoFactoryKRN factory;
  std::map<char, ZYLGeometry*> objects;

  ZYLGeometry* O(char c) {
    auto& slot = objects[c];
    if (!slot) slot = factory.CreateCartesianPoint(ZYLMathPoint(c, 0, 0));
    return slot;
  }
  ZYLListPtrZYLGeometry L(const std::string& letters) {
    ZYLListPtrZYLGeometry list;
    for (char c : letters) list.Append(O(c));
    return list;
  }
  std::string S(const ZYLListPtrZYLGeometry& list) {
    std::string out;
    for (ZYLGeometry* g : list)
      for (const auto& [c, o] : objects)
        if (o == g) out += c;
    return out;
  }
  // "type:olds>news" per item, items separated by spaces.
  std::string Dump(const ZYLKRNJournalList& j) {
    std::string out;
    for (ZYLKRNJournal* e = j.Next(); e; e = j.Next(e)) {
      if (!out.empty()) out += ' ';
      if (ZYLKRNJournalItem* item = e->CastToReportItem())
        out += std::to_string(item->GetType()) + ":" + S(item->GetOldObjects()) + ">" + S(item->GetNewObjects()) +
               (item->IsActive() ? "" : "!");
      else
        out += "[" + Dump(*e->CastToReportList()) + "]";
    }
    return out;
  }
  static ZYLListPtrZYLGeometry One(ZYLGeometry* g) {
    ZYLListPtrZYLGeometry list;
    list.Append(g);
    return list;
  }
  std::string Lasts(const ZYLKRNJournalList& j, char c, int request = 0) {
    ZYLListPtrZYLGeometry lasts;
    j.FindLasts(O(c), lasts, request);
    return S(lasts);
  }
  std::string Firsts(const ZYLKRNJournalList& j, char c, int levels = 1) {
    ZYLListPtrZYLGeometry firsts;
    j.FindFirsts(O(c), firsts, levels);
    return S(firsts);
  }
};

struct Step {
  int type;
  const char* olds;
  const char* news;
};

struct Scenario {
  const char* name;
  std::vector<Step> steps;
  const char* afterTass;
  std::vector<std::pair<char, const char*>> lasts;  // after Tass, request 0
};

TEST_F(Journal, TassAndFindLastsScenarios) {
  const Scenario scenarios[] = {
      {"chain", {{23, "A", "B"}, {23, "B", "C"}}, "23:A>C", {{'A', "C"}, {'B', "B"}}},
      {"split then modify one piece", {{24, "A", "BC"}, {23, "B", "D"}}, "24:A>C 23:A>D", {{'A', "CD"}}},
      {"modified then deleted", {{23, "A", "B"}, {26, "B", ""}}, "26:A>", {{'A', ""}}},
      {"created then deleted vanishes", {{21, "PQ", "C"}, {26, "C", ""}}, "", {{'P', "P"}}},
      {"creation passes on its type", {{21, "PQ", "C"}, {23, "C", "D"}}, "21:PQ>D", {{'P', "D"}, {'Q', "D"}}},
      {"keeping after a modification goes", {{23, "A", "B"}, {27, "B", "B"}}, "23:A>B", {{'A', "B"}}},
      {"one piece used twice", {{23, "A", "B"}, {23, "B", "C"}, {24, "B", "DE"}}, "23:A>C 24:A>DE", {{'A', "CDE"}}},
      {"unrelated items stay in order",
       {{23, "X", "Y"}, {26, "Z", ""}, {27, "K", "K"}},
       "23:X>Y 26:Z> 27:K>K",
       {{'X', "Y"}, {'Z', ""}, {'K', "K"}, {'W', "W"}}},
      {"ignored types are kept and not followed", {{40, "A", "B"}, {23, "A", "C"}}, "40:A>B 23:A>C", {{'A', "C"}}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    ZYLKRNJournalList j;
    for (const Step& step : s.steps) j.Report(step.type, L(step.olds), L(step.news));
    j.Tass();
    EXPECT_EQ(Dump(j), s.afterTass);
    for (const auto& [object, expected] : s.lasts) EXPECT_EQ(Lasts(j, object), expected) << object;
  }
}

TEST_F(Journal, FindLastsFollowsActiveItemsOrAllWithRequest3) {
  ZYLKRNJournalList j;
  j.Report(23, L("A"), L("B"));
  ZYLKRNJournalItem* second = j.Report(24, L("B"), L("CD"));
  j.ReportDeletion(L("D"));
  EXPECT_EQ(Lasts(j, 'A'), "C");
  second->SetActiveMode(0);
  EXPECT_EQ(Lasts(j, 'A'), "B");
  EXPECT_EQ(Lasts(j, 'A', 3), "C");
  EXPECT_EQ(Firsts(j, 'B'), "A");
  EXPECT_EQ(Firsts(j, 'C'), "C");  // produced only by an inactive item
  second->SetActiveMode(1);
  EXPECT_EQ(Firsts(j, 'C'), "B");
  EXPECT_EQ(Firsts(j, 'C', 2), "A");
  EXPECT_EQ(Firsts(j, 'Z'), "Z");
}

TEST_F(Journal, ChildListsAreWalkedAndFlattenedByTass) {
  ZYLKRNJournalList j;
  j.Report(23, L("A"), L("B"));
  auto* child = new ZYLKRNJournalList(&j);  // owned by j
  EXPECT_EQ(child->GetFather(), &j);
  child->Report(23, L("B"), L("C"));
  j.ReportKeeping(O('K'));
  EXPECT_EQ(Dump(j), "23:A>B [23:B>C] 27:K>K");
  EXPECT_EQ(Lasts(j, 'A'), "C");
  std::vector<ZYLKRNJournalItem*> about;
  j.SearchReportsAbout(O('B'), about);
  EXPECT_EQ(about.size(), 2u);
  j.Tass();
  EXPECT_EQ(Dump(j), "23:A>C 27:K>K");
}

TEST_F(Journal, DuplicateClearFromChangeTypeAndInformation) {
  ZYLKRNJournalList j;
  j.ReportCreation(L("PQ"), O('C'), new ZYLKRNJournalInfo(7));
  new ZYLKRNJournalList(&j);
  ZYLKRNJournalItem* modification = j.Report(25, L("C"), L("D"));
  std::unique_ptr<ZYLKRNJournalList> copy(j.Duplicate());
  EXPECT_EQ(Dump(*copy), Dump(j));
  ZYLKRNJournalItem* first = copy->Next()->CastToReportItem();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->GetInfo(), nullptr);
  EXPECT_EQ(first->GetInfo()->GetNumber(), 7);
  EXPECT_NE(first->GetInfo(), j.Next()->CastToReportItem()->GetInfo());

  ZYLKRNJournalList into;
  into.ReportKeeping(O('K'));
  EXPECT_EQ(j.Duplicate(&into), &into);
  EXPECT_EQ(Dump(into), "27:K>K 21:PQ>C [] 25:C>D");

  modification->ChangeType(21);
  EXPECT_EQ(modification->GetType(), 21);
  EXPECT_EQ(RaisedId([&] { modification->ChangeType(22); }), ZYLKRNError::InvalidInput);
  EXPECT_EQ(modification->RemoveNewObject(O('D')), 1);
  EXPECT_EQ(modification->RemoveNewObject(O('D')), 0);

  j.ClearFrom(j.Next(j.Next()));
  EXPECT_EQ(Dump(j), "21:PQ>C");
  // Bad reports are refused and the journal is unchanged.
  EXPECT_EQ(RaisedId([&] { j.Report(22, L("A"), L("B")); }), ZYLKRNError::InvalidInput);
  ZYLListPtrZYLGeometry withNull;
  withNull.Append(nullptr);
  EXPECT_EQ(RaisedId([&] { j.Report(23, withNull, L("B")); }), ZYLKRNError::InvalidInput);
  EXPECT_EQ(Dump(j), "21:PQ>C");
}

// The rebuild of a boolean's report, in its own order: the first entry is
// remembered, each input face's last images (request 3) that are result
// faces become one unspecified modification (or the face is reported
// deleted), the journal is cleared from the remembered entry so that only
// these reports stay, then the last images (request 0) that are not result
// faces are reported deleted. Step type 0 appends an empty child list.
TEST_F(Journal, BooleanReportRebuildScenarios) {
  const struct {
    const char* name;
    std::vector<Step> steps;
    const char* facesIn;
    const char* facesOut;
    const char* expected;
  } scenarios[] = {
      {"split face, deleted face, untouched face",
       {{23, "A", "B"}, {24, "B", "CD"}, {26, "E", ""}},
       "AEF",
       "CDG",
       "25:A>CD 26:E> 26:F> [] 26:>"},
      {"one image kept among others",
       {{24, "A", "BC"}},
       "A",
       "C",
       "25:A>C [] 26:>"},
      {"inactive item still counts for request 3",
       {{23, "A", "B"}},
       "A",
       "B",
       "25:A>B [] 26:>"},
      {"former child list and keepings go too",
       {{23, "A", "B"}, {0, "", ""}, {27, "F", "F"}},
       "AF",
       "BF",
       "25:A>B 25:F>F [] 26:>"},
      {"empty journal: nothing former to clear",
       {},
       "AB",
       "A",
       "25:A>A 26:B> [] 26:>"},
  };
  for (const auto& sc : scenarios) {
    SCOPED_TRACE(sc.name);
    ZYLKRNJournalList j;
    for (const Step& step : sc.steps) {
      if (step.type == 0)
        new ZYLKRNJournalList(&j);
      else
        j.Report(step.type, L(step.olds), L(step.news));
    }
    if (std::string(sc.name).rfind("inactive", 0) == 0) j.Next()->CastToReportItem()->SetActiveMode(0);
    const std::string out = sc.facesOut;
    ZYLKRNJournal* first = j.Next();
    for (char face : std::string(sc.facesIn)) {
      ZYLListPtrZYLGeometry lasts, kept;
      j.FindLasts(O(face), lasts, 3);
      for (ZYLGeometry* g : lasts)
        if (out.find(S(One(g))) != std::string::npos) kept.Append(g);
      if (kept.Size() > 0)
        j.ReportUnspecModify(O(face), kept);
      else
        j.ReportDeletion(L(std::string(1, face)));
    }
    j.ClearFrom(first);
    new ZYLKRNJournalList(&j);
    ZYLListPtrZYLGeometry deleted;
    for (char face : std::string(sc.facesIn)) {
      ZYLListPtrZYLGeometry lasts;
      j.FindLasts(O(face), lasts, 0);
      for (ZYLGeometry* g : lasts)
        if (out.find(S(One(g))) == std::string::npos) deleted.Append(g);
    }
    j.ReportDeletion(deleted);
    EXPECT_EQ(Dump(j), sc.expected);
  }
}

// ClearFrom keeps what was reported after the first entry was last asked
// for, and drops the given entry with the former entries after it; the
// entries before it stay. A foreign or null entry changes nothing.
TEST_F(Journal, ClearFromDropsFormerEntriesOnly) {
  ZYLKRNJournalList j;
  j.Report(23, L("A"), L("B"));
  ZYLKRNJournalItem* second = j.Report(23, L("C"), L("D"));
  j.Report(27, L("K"), L("K"));
  ASSERT_NE(j.Next(), nullptr);  // marks the three entries as former
  j.Report(26, L("E"), L(""));
  j.ClearFrom(second);
  EXPECT_EQ(Dump(j), "23:A>B 26:E>");

  ZYLKRNJournalList other;
  other.ReportKeeping(O('Q'));
  j.ClearFrom(other.Next());
  j.ClearFrom(nullptr);
  EXPECT_EQ(Dump(j), "23:A>B 26:E>");
  // The entries dropped no longer hold their objects.
  EXPECT_EQ(Lasts(j, 'C'), "C");
}

TEST_F(Journal, DumpWritesItemsByTagAndNestsChildLists) {
  ZYLKRNJournalList j;
  j.ReportUnspecModify(O('A'), L("BC"));
  auto* child = new ZYLKRNJournalList(&j);
  child->ReportKeeping(O('K'))->SetActiveMode(0);
  EXPECT_EQ(j.Next()->CastToReportItem()->GetType(), ZYLKRNJournalItem::UnspecifiedModification);
  EXPECT_EQ(RaisedId([&] { j.ReportUnspecModify(nullptr, L("B")); }), ZYLKRNError::InvalidInput);
  std::ostringstream text;
  ZYLKRNOutput output(&text);
  j.Dump(output, 1);
  auto tag = [&](char c) { return std::to_string(O(c)->GetKRNObject()->GetPersistentTag()); };
  EXPECT_EQ(text.str(), "  25 [" + tag('A') + "] -> [" + tag('B') + " " + tag('C') + "]\n  {\n    27 [" + tag('K') +
                            "] -> [" + tag('K') + "] inactive\n  }\n");
}


// An object removed from its factory while a journal lists it stays named:
// the journal still answers it, compares it and writes its tag. It leaves
// only when no item lists it any more.
TEST_F(Journal, RemovedObjectsStayNamedWhileListed) {
  ZYLKRNJournalList j;
  j.ReportDeletion(L("A"));
  j.Report(23, L("B"), L("C"));
  const uint32_t tagA = O('A')->GetKRNObject()->GetPersistentTag();
  const uint32_t tagB = O('B')->GetKRNObject()->GetPersistentTag();
  const uint32_t tagC = O('C')->GetKRNObject()->GetPersistentTag();
  factory.Remove(O('A'));
  factory.Remove(O('B'));
  EXPECT_EQ(factory.GetContainer()->FindObjectFromTag(tagA), nullptr);
  EXPECT_EQ(O('A')->GetKRNObject()->IsDeleted(), 1);
  std::ostringstream text;
  ZYLKRNOutput output(&text);
  j.Dump(output);
  EXPECT_EQ(text.str(), "26 [" + std::to_string(tagA) + "] -> []\n23 [" + std::to_string(tagB) + "] -> [" +
                            std::to_string(tagC) + "]\n");
  EXPECT_EQ(Lasts(j, 'A'), "");
  EXPECT_EQ(Lasts(j, 'B'), "C");
  EXPECT_EQ(Firsts(j, 'C'), "B");
  std::vector<ZYLKRNJournalItem*> about;
  j.SearchReportsAbout(O('A'), about);
  EXPECT_EQ(about.size(), 1u);
  // A copy lists them too; the original letting go leaves them to the copy.
  std::unique_ptr<ZYLKRNJournalList> copy(j.Duplicate());
  j.ClearFrom(j.Next());
  EXPECT_EQ(Dump(*copy), "26:A> 23:B>C");
  EXPECT_EQ(O('B')->GetKRNObject()->GetPersistentTag(), tagB);
}

// When the factory closes while a journal still lists its objects, the
// journal forgets them: it stays readable and is deleted safely.
TEST_F(Journal, JournalForgetsTheObjectsOfAClosedFactory) {
  ZYLKRNJournalList j;
  ZYLListPtrZYLGeometry mine;
  {
    ZYLGeoFactoryKRN closing;
    ZYLGeometry* p = closing.CreateCartesianPoint(ZYLMathPoint(1, 0, 0));
    ZYLGeometry* q = closing.CreateCartesianPoint(ZYLMathPoint(2, 0, 0));
    j.Report(23, One(p), One(q));
    j.Report(23, One(O('A')), One(p));
    j.ReportDeletion(One(q));
    closing.Remove(q);
  }
  EXPECT_EQ(Dump(j), "23:> 23:A> 26:>");
  ZYLListPtrZYLGeometry lasts;
  j.FindLasts(O('A'), lasts);
  EXPECT_EQ(lasts.Size(), 0);
  std::ostringstream text;
  ZYLKRNOutput output(&text);
  j.Dump(output);
  EXPECT_EQ(text.str(), "23 [] -> []\n23 [" + std::to_string(O('A')->GetKRNObject()->GetPersistentTag()) +
                            "] -> []\n26 [] -> []\n");
}

}  // namespace

namespace {

// A journal written with its container and read back into the container
// read from the same stream names the same objects by tag.
TEST_F(Journal, WrittenAndReadBackByPersistentTag) {
  ZYLKRNJournalList j;
  j.ReportCreation(L("ab"), O('c'), new ZYLKRNJournalInfo(7));
  auto* child = new ZYLKRNJournalList(&j);
  child->ReportUnspecModify(O('c'), L("de"));
  j.ReportDeletion(L("a"))->SetActiveMode(0);
  // A merge of a key and an instance's two numbers.
  j.ReportCreation(L("b"), O('g'),
                   new ZYLReportMergeInfo(new ZYLKRNJournalInfo(4), new ZYLReportMergeInfo(new ZYLKRNJournalInfo(2),
                                                                                            new ZYLKRNJournalInfo(0))));
  ZYLMathStream out;
  j.Write(out);
  ZYLKRNJournalList back;
  ZYLMathStream in(out.GetData(), out.GetSize());
  ASSERT_EQ(back.Read(in, *factory.GetContainer()), S_OK);
  EXPECT_EQ(Dump(back), Dump(j));
  EXPECT_EQ(back.Next()->CastToReportItem()->GetInfo()->GetNumber(), 7);
  {
    const auto* merge = dynamic_cast<const ZYLReportMergeInfo*>(back.GetEntry(3)->CastToReportItem()->GetInfo());
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->GetNumber(), 4);
    const auto* instance = dynamic_cast<const ZYLReportMergeInfo*>(merge->GetSecond());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetFirst()->GetNumber(), 2);
    EXPECT_EQ(instance->GetSecond()->GetNumber(), 0);
    // Its duplicate is whole and its own.
    std::unique_ptr<ZYLKRNJournalInfo> copy(merge->Duplicate());
    const auto* copied = dynamic_cast<const ZYLReportMergeInfo*>(copy.get());
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(dynamic_cast<const ZYLReportMergeInfo*>(copied->GetSecond()), nullptr);
    EXPECT_NE(copied->GetSecond(), merge->GetSecond());
  }
  EXPECT_EQ(in.GetRemainingSize(), 0u);
  // Every cut of the record, and a tag of no object, is refused whole.
  for (size_t cut = 0; cut < out.GetSize(); ++cut) {
    ZYLKRNJournalList partial;
    ZYLMathStream short_(out.GetData(), cut);
    EXPECT_EQ(partial.Read(short_, *factory.GetContainer()), E_FAIL) << cut;
    EXPECT_EQ(partial.GetNumberOfEntries(), 0) << cut;
  }
  std::vector<uint8_t> bad(out.GetData(), out.GetData() + out.GetSize());
  bad[4 + 1 + 4 + 1 + 1 + 4 + 4] = 0xEE;  // the first old object's tag
  ZYLKRNJournalList refused;
  ZYLMathStream badIn(bad.data(), bad.size());
  EXPECT_EQ(refused.Read(badIn, *factory.GetContainer()), E_FAIL);
}

}  // namespace

namespace {

// Records changed at random places read back whole or not at all.
TEST_F(Journal, DamagedRecordsAreReadWholeOrRefused) {
  ZYLKRNJournalList j;
  j.ReportCreation(L("ab"), O('c'), new ZYLKRNJournalInfo(2));
  auto* child = new ZYLKRNJournalList(&j);
  child->ReportUnspecModify(O('c'), L("de"));
  j.ReportKeeping(O('e'));
  ZYLMathStream out;
  j.Write(out);
  uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> bytes(out.GetData(), out.GetData() + out.GetSize());
    for (int k = 0, n = 1 + next() % 3; k < n; ++k) bytes[next() % bytes.size()] = static_cast<uint8_t>(next() >> 24);
    ZYLKRNJournalList read;
    ZYLMathStream in(bytes.data(), bytes.size());
    if (read.Read(in, *factory.GetContainer()) != S_OK) {
      EXPECT_EQ(read.GetNumberOfEntries(), 0) << round;
    }
  }
}

}  // namespace
