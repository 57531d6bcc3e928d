// The checker framework on a document with planted faults: the findings of
// the document, container and feature checks, the report text appended to
// its file, the clean of the fixable findings and the single tests.
#include "CheckerFixture.h"
#include "ZYLCheckReport.h"
#include "ZYLCheckRules.h"
#include "ZYLDocumentServices.h"
#include "ZYLICheckObject.h"
#include "ZYLILinkTables.h"
#include "ZYLLinkCounters.h"
#include "ZYLTestScratch.h"

#include <fstream>
#include <sstream>

namespace {

// Tests that plant faults in a live document, run the check interface on the document or on one
// feature, and compare what the report collected: codes, messages, counters and written text.
// Findings gather in the report passed to the check, in the order they are found, so a test that
// reuses a report sees earlier findings again. Cleaning and writing work from that same report and
// therefore come after the detection. The fixture opens the session and document before each test
// and deletes them afterwards; the report file lives in a scratch folder.
std::string CheckerFrameworkReadFile(const std::string& iPath) {
  std::ifstream in(iPath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Rules are numbered from 1, hence the loop bounds. The codes keep the report's order, so
// comparing the vectors checks the sequence of findings as well as their presence.
std::vector<std::string> Codes(const ZYLCheckReport& iReport) {
  std::vector<std::string> codes;
  for (int k = 1; k <= iReport.GetNbRules(); ++k) codes.push_back(Str(iReport.GetRuleCode(k)));
  return codes;
}

// A report held for a test.
ZYLHandler<ZYLCheckReport> NewReport(const char* iFile) {
  return ZYLHandler<ZYLCheckReport>(new ZYLCheckReport(iFile), ZYLAdopt);
}

}  // namespace

TEST_F(CheckerTest, FindingsOfPlantedFaultsAndTheReportAppended) {
  PlantAll();
  ScratchFolder folder;
  const std::string file = folder / "check.txt";
  // The number after "Rule :" is the finding's position in the report, and the code in parentheses
  // names the test: HIE_1 is third here only because AGG_1 and BRO_1 precede it. The closing blank
  // line is part of the text, so two reports in one file stay separated.
  const std::string once =
      "###### Report For Check Process #####\n"
      "Rule : 1 (AGG_1) => The object Owner of type ChkShape doesn't know its component:Orphan\n"
      "         --> Can be fixed.\n"
      "Rule : 2 (BRO_1) => The object ChkForeign of type ChkForeign doesn't know its instance:Stray\n"
      "         --> Can not be fixed.\n"
      "Rule : 3 (HIE_1) => Mismatched Hierarchy between Instance Mixed of type ChkShape and Its Reference "
      "ChkShape of type ChkShape\n"
      "         --> Can not be fixed.\n"
      "Rule : 4 (HIE_2) => Mismatched type between MetaObjects of Instance Mixed of type ChkShape and Its "
      "StartUp ChkRound of type ChkRound\n"
      "         --> Can not be fixed.\n"
      "Rule : 5 (DOC_4) => Inconsistent counter on pointed document /elsewhere/pointed.ZYLPart\n"
      "         --> Can be fixed.\n"
      "###### End of Report For Check Process #####\n\n";
  // The second run takes a new report on the same file. Its numbering starts at 1 again and its
  // text is added behind the first, so the file must then hold the same block twice. It also shows
  // that detection alone repairs nothing, since all five faults are found again.
  for (int run = 1; run <= 2; ++run) {
    auto report = NewReport(file.c_str());
    ZYLICheckObject_var check(static_cast<ZYLBaseUnknown*>(_document));
    ASSERT_TRUE(check);
    // Findings do not make the check fail: it returns S_OK although five faults are reported.
    EXPECT_EQ(check->DetectAllRules(report.Get()), S_OK);
    EXPECT_EQ(Codes(*report), (std::vector<std::string>{"AGG_1", "BRO_1", "HIE_1", "HIE_2", "DOC_4"}));
    // Index 1 is the literals' catalog link of the second feature container,
    // used once; index 2, the planted entry, is counted and used by nothing.
    ASSERT_EQ(report->GetCounter()->Size(), 2);
    EXPECT_EQ((*report->GetCounter())[1], 1);
    EXPECT_EQ((*report->GetCounter())[2], 0);
    report->WriteAfterCheck();
    EXPECT_EQ(CheckerFrameworkReadFile(file), run == 1 ? once : once + once);
  }
}

TEST_F(CheckerTest, LaunchCleanRemovesTheOrphanAndSetsTheCounters) {
  // The hierarchy fault is left out, so DOC_4 is the third finding here and not the fifth; the
  // numbers in the clean messages below depend on this.
  PlantAggregation();
  PlantBrokenInstance();
  PlantUnusedLink();
  ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(_document));
  ZYLRawCollint indexes;
  ASSERT_EQ(manager->GetIndexList(indexes), S_OK);
  // The literals' catalog link of the second feature container comes first,
  // the planted unused entry second.
  ASSERT_EQ(indexes.Size(), 2);
  const int32_t literals = indexes[1];
  const int32_t unused = indexes[2];
  ASSERT_EQ(GetPersistIndexCount(manager.Get(), literals), 1);
  // A stored count of 3 for an entry that nothing uses guarantees a difference to correct. The 0
  // read after the clean can then only come from the clean.
  ASSERT_EQ(SetPersistIndexCount(manager.Get(), unused, 3), S_OK);
  {
    auto report = NewReport(nullptr);
    ZYLICheckObject_var(static_cast<ZYLBaseUnknown*>(_document))->DetectAllRules(report.Get());
    ASSERT_EQ(Codes(*report), (std::vector<std::string>{"AGG_1", "BRO_1", "DOC_4"}));
    // No rule is current until the clean runs; afterwards the code stays at the last rule handled,
    // DOC_4.
    EXPECT_TRUE(report->GetCurrentCode().IsEmpty());
    report->LaunchClean();
    // Two of the three findings are repaired, AGG_1 and DOC_4. BRO_1 does not count as corrected
    // but still gets its message, so there are three messages for two corrections.
    EXPECT_EQ(report->GetCorrectedErrors(), 2);
    // The removed feature is still reached through its pointer: it answers IsNull and has lost its
    // father, while the owner it named stays alive.
    EXPECT_TRUE(_orphan->IsNull());
    EXPECT_FALSE(_owner->IsNull());
    EXPECT_EQ(_orphan->GetFather(), nullptr);
    const ZYLListValZYLUnicodeString* messages = report->GetCleanMessages();
    ASSERT_NE(messages, nullptr);
    ASSERT_EQ(messages->Size(), 3);
    EXPECT_EQ(Str((*messages)[1]), "Rule : 1 (AGG_1) =>  Orphan is removed");
    EXPECT_EQ(Str((*messages)[2]), "Rule : 2 (BRO_1) =>  Data corrupted can not be fixed.");
    EXPECT_EQ(Str((*messages)[3]), "Rule : 3 (DOC_4) => Counter for links set on document");
    EXPECT_EQ(Str(report->GetCurrentCode()), "DOC_4");
  }
  // The unused index was given its count, 0, the catalog link kept its 1; a
  // new check finds neither the orphan nor a counter that differs.
  EXPECT_EQ(GetPersistIndexCount(manager.Get(), unused), 0);
  EXPECT_EQ(GetPersistIndexCount(manager.Get(), literals), 1);
  auto again = NewReport(nullptr);
  ZYLICheckObject_var(static_cast<ZYLBaseUnknown*>(_document))->DetectAllRules(again.Get());
  // The stray instance cannot be fixed, so it must show up again, and it moves to first place now
  // that the orphan is gone.
  ASSERT_GE(again->GetNbRules(), 1);
  EXPECT_EQ(Str(again->GetRuleCode(1)), "BRO_1");
  for (int k = 1; k <= again->GetNbRules(); ++k) EXPECT_NE(Str(again->GetRuleCode(k)), "AGG_1");
}

// With no finding, each write leaves just its header and footer. The check and the clean reports
// go to the same file, one behind the other, so the order of the calls below fixes the expected
// text.
TEST_F(CheckerTest, AnEmptyReportWritesItsFrameOnly) {
  ScratchFolder folder;
  const std::string file = folder / "empty.txt";
  auto report = NewReport(file.c_str());
  EXPECT_EQ(ZYLICheckObject_var(static_cast<ZYLBaseUnknown*>(_document))->DetectAllRules(report.Get()), S_OK);
  EXPECT_EQ(report->GetNbRules(), 0);
  report->WriteAfterCheck();
  report->LaunchClean();
  report->WriteAfterClean();
  EXPECT_EQ(CheckerFrameworkReadFile(file),
            "###### Report For Check Process #####\n###### End of Report For Check Process #####\n\n"
            "##### Report For Clean Process #####\n###### End of Report For Clean Process #####\n\n");
}

TEST_F(CheckerTest, SpecificRulesRunOnlyTheirTests) {
  ZYLSpecObject* owner = Instance(_shape, "Holder");
  ZYLSpecObject* stepFather = Instance(_shape, "StepFather");
  ZYLSpecObject* part = Instance(_round, "Part");
  ZYLSpecAttribute* key = owner->AddAttribute(ZYLUnicodeString("Piece"), tk_component);
  owner->SetSpecObject(key, part);
  ASSERT_EQ(part->GetFather(), owner);
  // Only the father named by the part changes; the owner's attribute still holds the part. One
  // step thus plants two faults: the owner has a component that names another father (AGG_2), and
  // the step father does not hold the part that names it (AGG_1).
  part->SetFather(stepFather);
  ZYLICheckObject_var check(static_cast<ZYLBaseUnknown*>(owner));
  ASSERT_TRUE(check);
  // The caller owns the returned list, so the unique_ptr deletes it.
  std::unique_ptr<ZYLListValZYLUnicodeString> rules(check->GetCheckRules());
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->Size(), 5);
  auto report = NewReport(nullptr);
  ZYLListValZYLUnicodeString codes;
  codes.Append(ZYLUnicodeString("AGG_2"));
  // A code that no rule has is passed over: the call still returns S_OK and adds no finding.
  codes.Append(ZYLUnicodeString("XYZ_9"));
  EXPECT_EQ(check->DetectSpecificRules(codes, report.Get()), S_OK);
  ASSERT_EQ(Codes(*report), (std::vector<std::string>{"AGG_2"}));
  EXPECT_EQ(Str((*report->GetRuleList())[1]->GetErrorMessage()),
            "The object Part of type ChkRound doesn't know its owner:Holder");
  // The part's own check finds the step father that does not hold it.
  ZYLICheckObject_var(static_cast<ZYLBaseUnknown*>(part))->DetectAllRules(report.Get());
  // The report is the one used above, so AGG_1 is added behind AGG_2 and the order follows the
  // calls, not the codes.
  EXPECT_EQ(Codes(*report), (std::vector<std::string>{"AGG_2", "AGG_1"}));
  // The link counters need a whole check: DOC_4 alone runs nothing.
  PlantUnusedLink();
  ZYLListValZYLUnicodeString documentCodes;
  documentCodes.Append(ZYLUnicodeString("DOC_4"));
  ZYLICheckObject_var(static_cast<ZYLBaseUnknown*>(_document))->DetectSpecificRules(documentCodes, report.Get());
  // Still the two feature findings from before, although the link table now has an unused entry.
  EXPECT_EQ(report->GetNbRules(), 2);
  // Clean outside LaunchClean repairs nothing.
  ZYLICleanObject_var(static_cast<ZYLBaseUnknown*>(part))->Clean(report.Get());
  // The report does hold a fixable AGG_1 finding for this part, yet the direct call leaves the
  // part in place.
  EXPECT_FALSE(part->IsNull());
}

TEST_F(CheckerTest, RuleSettingsAndContextlessFailures) {
  // Severity and fixability are separate settings: AGG_1 can be fixed with severity 0, while DOC_4
  // is the one rule in the table with severity 1.
  struct Case {
    std::unique_ptr<ZYLCheckRule> rule;
    const char* code;
    short severity;
    unsigned char fixable;
  };
  Case cases[] = {
      {std::make_unique<ZYLRootContainerRule>(), "DOC_0", 0, 0},
      {std::make_unique<ZYLLinkCounterRule>(), "DOC_4", 1, 1},
      {std::make_unique<ZYLComponentKnownRule>(), "AGG_1", 0, 1},
      {std::make_unique<ZYLOwnerKnownRule>(), "AGG_2", 0, 0},
      {std::make_unique<ZYLInstanceKnownRule>(), "BRO_1", 0, 0},
      {std::make_unique<ZYLReferenceHierarchyRule>(), "HIE_1", 0, 0},
      {std::make_unique<ZYLStartUpTypeRule>(), "HIE_2", 0, 0},
  };
  // Taken by reference because a case owns its rule through a unique_ptr and cannot be copied.
  for (Case& c : cases) {
    EXPECT_EQ(Str(c.rule->GetRuleCode()), c.code);
    EXPECT_EQ(c.rule->GetSeverity(), c.severity) << c.code;
    EXPECT_EQ(c.rule->IsFixable(), c.fixable) << c.code;
    EXPECT_EQ(c.rule->GetCodeLevel(), 0);
    // Nothing to test: no finding, except the link counters without
    // document or report.
    EXPECT_EQ(c.rule->CheckObject(nullptr, nullptr), std::string(c.code) == "DOC_4" ? E_FAIL : S_OK) << c.code;
    // The message stays empty for DOC_4 too: a check that could not run returns E_FAIL without
    // describing a finding.
    EXPECT_TRUE(c.rule->GetErrorMessage().IsEmpty());
  }
}

TEST_F(CheckerTest, DocumentWithoutRootContainer) {
  ZYLDocument* bare = ZYLDocument::Create("ZYLPart", "");
  bare->displayName(ZYLUnicodeString("Bare"));
  auto report = NewReport(nullptr);
  // Unlike ordinary findings, a missing root container makes the whole check return E_FAIL. The
  // DOC_0 finding is recorded all the same, and no other code follows it.
  EXPECT_EQ(ZYLICheckObject_var(static_cast<ZYLBaseUnknown*>(bare))->DetectAllRules(report.Get()), E_FAIL);
  ASSERT_EQ(Codes(*report), (std::vector<std::string>{"DOC_0"}));
  EXPECT_EQ(Str((*report->GetRuleList())[1]->GetErrorMessage()), "The document Bare has no root container.");
  EXPECT_EQ(report->GetLinkManager(), nullptr);
}

TEST_F(CheckerTest, ACounterCleanedToZeroLeavesTheIndexOutOfTheSavedFile) {
  PlantUnusedLink();
  ScratchFolder folder;
  const std::string path = folder / "counted.ZYLPart";
  {
    // The block releases the report before the document is saved and its session deleted.
    auto report = NewReport(nullptr);
    ZYLICheckObject_var(static_cast<ZYLBaseUnknown*>(_document))->DetectAllRules(report.Get());
    ASSERT_EQ(Codes(*report), (std::vector<std::string>{"DOC_4"}));
    report->LaunchClean();
    EXPECT_EQ(report->GetCorrectedErrors(), 1);
  }
  ZYLIPersistent_var(static_cast<ZYLBaseUnknown*>(_document))->SaveAs(path.c_str(), 0);
  ASSERT_EQ(_document->IsSaved(), 1);
  // Called by hand so that the file is read into a fresh session. From here on the fixture's
  // pointers, such as _document and _features, lead to deleted objects and must not be used.
  TearDown();

  // Read back in a new session, the document has no such index any more.
  ZYLSession* session = nullptr;
  // The name must be the fixture's own, because TearDown runs once more when the test ends and
  // deletes the session by that name.
  ASSERT_EQ(Create_Session("checker session", session), S_OK);
  ZYLDocument* read = nullptr;
  ASSERT_EQ(ZYLDocumentServices::Open(ZYLUnicodeString(path.c_str()), read, 0), S_OK);
  ASSERT_NE(read, nullptr);
  if (ZYLInit_var init{static_cast<ZYLBaseUnknown*>(read)}) init->Init(1);
  ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(read));
  ZYLRawCollint indexes;
  if (manager) manager->GetIndexList(indexes);
  EXPECT_EQ(indexes.Size(), 0);
  auto again = NewReport(nullptr);
  ZYLICheckObject_var(static_cast<ZYLBaseUnknown*>(read))->DetectAllRules(again.Get());
  EXPECT_EQ(Codes(*again), std::vector<std::string>{}) << "DOC_4 is not reported again";
}

TEST_F(CheckerTest, AReferenceListingNoInstancePassesTheInstanceTest) {
  ZYLMOPlug* sub = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, _root, 1, ZYLMOFeatContType);
  ZYLFeatContainer* other = ZYLIFeatPlug_var(static_cast<ZYLBaseUnknown*>(sub))->GetFeatContainer();
  ZYLSpecObject* lonely =
      ZYLSpecObject::CreateStartUp(ZYLUnicodeString("ChkLonely"), ZYLUnicodeString("ChkLonely"), other);
  // The instance goes into the first container while its startup lives in another one, whose
  // instance list does not see it. The startup therefore lists no instance at all, and BRO_1
  // reports nothing.
  ZYLSpecObject* alone = lonely->Instanciate(ZYLUnicodeString("Alone"), _features);
  auto report = NewReport(nullptr);
  ZYLListValZYLUnicodeString codes;
  codes.Append(ZYLUnicodeString("BRO_1"));
  ZYLICheckObject_var(static_cast<ZYLBaseUnknown*>(alone))->DetectSpecificRules(codes, report.Get());
  EXPECT_EQ(report->GetNbRules(), 0);
  // Once the reference lists an instance of its own, the other one is missing.
  lonely->Instanciate(ZYLUnicodeString("Home"), other);
  // With "Home" in the startup's own container the list is no longer empty, so the absence of
  // "Alone" now counts as a finding. The report was empty until here, which leaves BRO_1 as its
  // single code.
  ZYLICheckObject_var(static_cast<ZYLBaseUnknown*>(alone))->DetectSpecificRules(codes, report.Get());
  EXPECT_EQ(Codes(*report), (std::vector<std::string>{"BRO_1"}));
}
