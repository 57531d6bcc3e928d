// The batch checker: counts of planted faults in the result array, its
// report appended to the prefix's file, counters-only runs, the repair
// (the UuidMender fake per marked link index, a save only after a
// repairable finding) and SPECCHECKER's exit through the hook.
#include "CheckerFixture.h"
#include "ZYLEnv.h"
#include "ZYLError.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLFileServices.h"
#include "ZYLProcess.h"
#include "ZYLSpecBatchChecker.h"
#include "ZYLSpecCheckFaults.h"
#include "ZYLTestScratch.h"
#include "ZYLUuidMenderFake.h"
#include "TraceCapture.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace {

// Plants faults in a document, runs the checker on it and compares the result array, the trace
// text and the file on disk. A run driven by hand goes from InitCheckDocument through the
// container walks to CloseCheckDocument, which hands over the counts. The later calls are not
// given the document, so the run's state is kept between them and the order matters. Small scope
// types put back what a test changes outside its document: the exit hook and the report files.
// SPECCHECKER is tested apart, since it takes a path and makes the whole run itself.
std::string ReadFile(const std::string& iPath) {
  std::ifstream in(iPath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa".
int Occurrences(const std::string& iText, const std::string& iPiece) {
  int count = 0;
  for (size_t at = iText.find(iPiece); at != std::string::npos; at = iText.find(iPiece, at + 1)) ++count;
  return count;
}

// The file's identity and last write (nanoseconds): changes when written.
std::pair<ino_t, long long> Inode(const std::string& iPath) {
  struct stat info {};
  // A file that cannot be read gives {0, 0}, so two missing files compare equal; the tests save
  // the file before they take the first value.
  if (::stat(iPath.c_str(), &info) != 0) return {0, 0};
  // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005. The inode beside it
  // shows a save that puts a new file in place of the old one.
  return {info.st_ino, static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

// Global because the hook is a plain function with no place for a test's own data. ExitHookScope
// sets it to 0 on entry, so 0 afterwards means that no failing exit was asked for.
int gExitCode = 0;
// Returns instead of ending the process, so the test program goes on and can look at the code.
void RecordExit(int iCode, const char*) { gExitCode = iCode; }

// The exit hook of a test, put back when it ends.
struct ExitHookScope {
  // ZYLSetExitHook answers the hook it replaces; that one is kept for the destructor.
  ExitHookScope() : _previous(ZYLSetExitHook(&RecordExit)) { gExitCode = 0; }
  ~ExitHookScope() { ZYLSetExitHook(_previous); }
  ExitHookScope(const ExitHookScope&) = delete;
  ExitHookScope& operator=(const ExitHookScope&) = delete;
  ZYLExitHook _previous;
};

using Result = std::unique_ptr<int32_t[]>;

// The instance-check reports ("featContError<n>") that a save of a faulty
// container writes to the private temporary folder while it lasts, deleted
// when it ends so that the folder goes with the process.
class ReportsScope {
 public:
  ReportsScope() : _before(Reports()) {}
  // Lists the folder again at this moment and deletes only names absent at the start, so earlier
  // reports stay.
  ~ReportsScope() {
    for (const std::string& name : New()) ::unlink((Folder() + "/" + name).c_str());
  }
  ReportsScope(const ReportsScope&) = delete;
  ReportsScope& operator=(const ReportsScope&) = delete;
  // The reports written since it began.
  std::set<std::string> New() const {
    std::set<std::string> names;
    for (const std::string& name : Reports())
      if (!_before.count(name)) names.insert(name);
    return names;
  }

 private:
  static std::string Folder() {
    char folder[ZYLMaxPath];
    // An empty name stands for a folder that could not be had; Reports then opens nothing and
    // answers an empty set.
    return ZYLGetPrivateTempDirectory(folder, sizeof folder) == 0 ? std::string(folder) : std::string();
  }
  static std::set<std::string> Reports() {
    std::set<std::string> names;
    const std::string folder = Folder();
    if (DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str())) {
      // Only the first 13 characters, the length of "featContError", are compared, so a report
      // with any number after them is taken.
      while (const dirent* entry = ::readdir(dir))
        if (std::strncmp(entry->d_name, "featContError", 13) == 0) names.insert(entry->d_name);
      ::closedir(dir);
    }
    return names;
  }
  std::set<std::string> _before;
};

}  // namespace

class BatchCheckerTest : public CheckerTest {
 protected:
  ZYLBaseUnknown* Root() { return _document->GetRootContainer("ZYLIContainer"); }
  ZYLUnicodeString Label() { return ZYLUnicodeString((std::string("Container : ") + _root->IsA()).c_str()); }
  // A full check run as its callers make it.
  Result FullRun(const char* iPrefix) {
    // The arguments after the document, as the tests use them: 1 to repair, the document kind (0
    // is unknown), the report's prefix, 1 to write the report, 1 for counters only.
    InitCheckDocument(_document, 0, 3, iPrefix, 1, 0);
    DoAllContainersForCheckLinks(Root());
    DoAllContainers(Root(), Label());
    FEATLNKCHK();
    // The array passes to the caller, and Result frees it with delete[].
    return Result(CloseCheckDocument());
  }
  // The document saved as "pointing.ZYLPart" of the folder, then given a
  // component held in another document, whose container the first entry
  // of the link table names as a document (DOC_1). Answers the path.
  std::string PlantForeignComponent(const ScratchFolder& iFolder) {
    const std::string path = iFolder / "pointing.ZYLPart";
    ZYLSpecObject* holder = Instance(_shape, "Holder");
    ZYLSpecAttribute* key = holder->AddAttribute(ZYLUnicodeString("Piece"), tk_component);
    // Saved before the links are made: the file holds the feature and its attribute, while the
    // faults exist only in memory.
    Save(path);
    ZYLDocument* other = ZYLDocument::Create("ZYLPart", (iFolder / "other.ZYLPart").c_str());
    ZYLMOPlug* otherRoot = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    other->AddContainerToDocument(otherRoot);
    ZYLFeatContainer* otherFeatures =
        ZYLIFeatPlug_var(static_cast<ZYLBaseUnknown*>(otherRoot))->GetFeatContainer();
    ZYLSpecObject* piece = _round->Instanciate(ZYLUnicodeString("Piece"), otherFeatures);
    // The planted entry first (index 1); the component's own link to the
    // other document comes second (index 2) and names the same container.
    ZYLIUuid_var uuid(static_cast<ZYLBaseUnknown*>(otherFeatures));
    // A fatal assertion cannot be used in a function that returns a value, so the test below
    // repeats the condition to keep a null from being followed.
    EXPECT_TRUE(uuid && uuid->GetUuid());
    if (uuid && uuid->GetUuid()) PlantUnusedLink(uuid->GetUuid()->GetBytes());
    holder->SetSpecObject(key, piece);
    EXPECT_EQ(holder->GetSpecObject(key), piece);
    return path;
  }
  void Save(const std::string& iPath) {
    ZYLIPersistent_var(static_cast<ZYLBaseUnknown*>(_document))->SaveAs(iPath.c_str(), 0);
    // A failure here leaves only this helper; the calling test still goes on.
    ASSERT_EQ(_document->IsSaved(), 1);
  }
};

TEST_F(BatchCheckerTest, ResultArrayOfPlantedFaultsAndAppendedReport) {
  PlantAll();
  ScratchFolder folder;
  const std::string prefix = folder / "part";
  // The second run must find the same counts, so nothing is carried over from the first, while
  // each code is then found twice in the report because the text was appended.
  for (int run = 1; run <= 2; ++run) {
    Result result = FullRun(prefix.c_str());
    ASSERT_NE(result, nullptr);
    const std::pair<int, int32_t> expected[] = {{ZYLCheckTotal, 5}, {ZYLCheckHigh, 4}, {ZYLCheckLow, 1},
                                                {ZYLCheckDOC_4, 1}, {ZYLCheckAGG_1, 1}, {ZYLCheckBRO_1, 1},
                                                {ZYLCheckHIE_1, 1}, {ZYLCheckHIE_2, 1}};
    int32_t listed = 0;
    for (const auto& [slot, count] : expected) {
      EXPECT_EQ(result[slot], count) << "position " << slot;
      listed += count;
    }
    // The listed slots add up to 5 + 4 + 1 + 5 = 15. An equal sum over the whole array shows that
    // no count landed in another slot.
    int32_t all = 0;
    for (int i = 0; i < ZYLSpecCheckResultSize; ++i) all += result[i];
    EXPECT_EQ(all, listed) << "no other position counts";
    const std::string text = ReadFile(prefix + ".checker_traces.txt");
    for (const char* code : {"(AGG_1)", "(BRO_1)", "(HIE_1)", "(HIE_2)", "(DOC_4)"})
      EXPECT_EQ(Occurrences(text, code), run) << code;
  }
  const std::string text = ReadFile(prefix + ".checker_traces.txt");
  EXPECT_NE(text.find("doesn't know its component: \"Orphan\"\n   -> Severity : High \n"), std::string::npos) << text;
  EXPECT_NE(text.find("  ->(DOC_4) Inconsistent counter on pointed document : /elsewhere/pointed.ZYLPart\n"
                      "   -> Severity : Low \n"),
            std::string::npos);
  // Checks write to "checker_traces" and repairs to "cleaner_traces"; this run repaired nothing.
  EXPECT_FALSE(std::ifstream(prefix + ".cleaner_traces.txt").good());
}

TEST_F(BatchCheckerTest, CountersOnlyRunCountsLinksOnly) {
  PlantAll();
  InitCheckDocument(_document, 0, 3, nullptr, 0, 1);
  DoAllContainers(Root(), Label());
  FEATLNKCHK();
  Result result(CloseCheckDocument());
  ASSERT_NE(result, nullptr);
  // The structure faults are planted too but must stay at 0: only the counter fault DOC_4 shows,
  // once by itself, once as low and once in the total.
  for (int i = 0; i < ZYLSpecCheckResultSize; ++i)
    EXPECT_EQ(result[i], (i == ZYLCheckTotal || i == ZYLCheckLow || i == ZYLCheckDOC_4) ? 1 : 0) << i;
}

TEST_F(BatchCheckerTest, WritingWithoutPrefixWritesNoFile) {
  PlantAggregation();
  ScratchFolder folder;
  ZYLDocument* document = _document;
  // Gives the document a path without writing it, so that a report or a save falling back on the
  // document's own name would show up in the folder.
  document->storageName((folder / "doc.ZYLPart").c_str());
  Result result = FullRun(nullptr);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result[ZYLCheckAGG_1], 1);
  EXPECT_FALSE(std::ifstream(folder / "doc.ZYLPart").good());
  EXPECT_FALSE(std::ifstream(folder / "doc.ZYLPart.checker_traces.txt").good());
}

// Nothing found gives a null pointer, not an array of zeros, so callers must test it before they
// read a slot.
TEST_F(BatchCheckerTest, CleanDocumentGivesNoArray) { EXPECT_EQ(FullRun(nullptr), nullptr); }

TEST_F(BatchCheckerTest, ARepairWithoutRepairableFindingDoesNotSave) {
  ScratchFolder folder;
  const std::string path = folder / "clean.ZYLPart";
  Instance(_shape, "Plain");
  Save(path);
  // Taken after the test's own save, so that a later difference can only come from the repair.
  const auto before = Inode(path);
  // With the fake in place an unwanted call would be recorded instead of starting a program.
  ZYLUuidMenderFake::Install();
  InitCheckDocument(_document, 1, 3, (folder / "repair").c_str(), 1, 0);
  DoAllContainers(Root(), Label());
  Result result(CloseCheckDocument());
  // Taken out before the first check, so that a failing one cannot leave it installed for the next
  // test. The recorded calls can still be read.
  ZYLUuidMenderFake::Uninstall();
  EXPECT_EQ(result, nullptr);
  EXPECT_TRUE(ZYLUuidMenderFake::Calls().empty());
  EXPECT_EQ(Inode(path), before) << "the file was not written again";
  const std::string text = ReadFile(folder / "repair.cleaner_traces.txt");
  EXPECT_NE(text.find(" -- First Pass : Checking only uuids --\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" -- Second Pass : Checking all other links and repairing the file -- \n"), std::string::npos);
}

TEST_F(BatchCheckerTest, MarkedLinkIndexesGoToUuidMender) {
  ScratchFolder folder;
  const std::string path = PlantForeignComponent(folder);
  // Keeps the second pass on the document in memory. The file was saved before the links were
  // planted, so a document read from it would not show them.
  ScopedEnv onePass("CLEANER_ONE_PASS", "1");
  ZYLUuidMenderFake::Install();
  InitCheckDocument(_document, 1, 3, nullptr, 0, 0);
  DoAllContainers(Root(), Label());
  Result result(CloseCheckDocument());
  ZYLUuidMenderFake::Uninstall();
  ASSERT_NE(result, nullptr);
  // Entries 1 and 2 of the link table name the same container, and each is counted.
  EXPECT_EQ(result[ZYLCheckDOC_1], 2) << "the planted entry and the component's";
  EXPECT_EQ(result[ZYLCheckDOC_3], 1) << "owner and component in two files";
  // Fatal, because the next two lines read entries 0 and 1. Each marked index gets a call of its
  // own, in rising order, with the file's path on both sides of the index.
  ASSERT_EQ(ZYLUuidMenderFake::Calls().size(), 2u);
  EXPECT_EQ(ZYLUuidMenderFake::Calls()[0], (std::vector<std::string>{"UuidMender", path, "1", path}));
  EXPECT_EQ(ZYLUuidMenderFake::Calls()[1], (std::vector<std::string>{"UuidMender", path, "2", path}));
}

TEST_F(BatchCheckerTest, ARepairedFindingIsSavedOverThePath) {
  ScratchFolder folder;
  const std::string path = folder / "orphan.ZYLPart";
  PlantAggregation();
  // The repair takes the document out of the session: the orphan is held.
  const ZYLBaseUnknown_var orphan(static_cast<ZYLBaseUnknown*>(_orphan));
  Save(path);
  const auto before = Inode(path);
  // The second pass on the document of the first: the one saved.
  ScopedEnv onePass("CLEANER_ONE_PASS", "1");
  InitCheckDocument(_document, 1, 3, (folder / "repair").c_str(), 1, 0);
  DoAllContainers(Root(), Label());
  Result result(CloseCheckDocument());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result[ZYLCheckAGG_1], 1);
  // Can be asked only because the handle above still holds the removed feature.
  EXPECT_TRUE(_orphan->IsNull());
  EXPECT_NE(Inode(path), before) << "saved over its path";
  EXPECT_NE(ReadFile(folder / "repair.cleaner_traces.txt").find(" => correction : Orphan is removed.\n"),
            std::string::npos);
}

TEST_F(BatchCheckerTest, AProgramThatCannotStartIsReportedAndTheRepairGoesOn) {
  ScratchFolder folder;
  PlantForeignComponent(folder);
  // No fake and no program folder: nothing is looked for elsewhere.
  ASSERT_EQ(ZYLFindProgramFake("UuidMender"), nullptr);
  ASSERT_STREQ(ZYLSpecGetUuidMenderFolder(), "");
  InitCheckDocument(_document, 1, 3, (folder / "repair").c_str(), 1, 0);
  DoAllContainers(Root(), Label());
  Result result(CloseCheckDocument());
  // The findings are still handed over although the program did not start.
  ASSERT_NE(result, nullptr);
  const std::string text = ReadFile(folder / "repair.cleaner_traces.txt");
  EXPECT_NE(text.find(" UuidMender could not be started for index 1.\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" -- Second Pass : Checking all other links and repairing the file -- \n"), std::string::npos);
}

TEST_F(BatchCheckerTest, SpecCheckerReturnsOnACleanFileAndExitsOnAFaultyOne) {
  ScratchFolder folder;
  const std::string clean = folder / "clean.ZYLPart";
  Instance(_shape, "Plain");
  // The same document is saved twice: here without a fault, and below under another name once the
  // orphan is planted.
  Save(clean);
  const std::string faulty = folder / "faulty.ZYLPart";
  PlantAggregation();
  Save(faulty);
  // Ends the fixture's session early so that SPECCHECKER works from the files in a new one. The
  // fixture's pointers must not be used from here on, and the framework calls TearDown once more
  // after the test.
  TearDown();
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session("checker session", session), S_OK);

  // SPECCHECKER names its report after the full path plus ".cleaner_traces", without the ".txt" of
  // the prefixed reports.
  const std::string cleanTraces = folder.Write("clean.ZYLPart.cleaner_traces", "old report");
  ExitHookScope hook;
  SPECCHECKER(clean.c_str());
  EXPECT_EQ(gExitCode, 0);
  EXPECT_FALSE(std::ifstream(cleanTraces).good()) << "an old report of a clean file goes";

  // The recording hook comes back instead of ending the process, and the exception is then what
  // leaves SPECCHECKER.
  EXPECT_THROW(SPECCHECKER(ZYLUnicodeString(faulty.c_str())), ZYLErrorException);
  EXPECT_EQ(gExitCode, ZYLSpecCheckerExitCode);
  const std::string text = ReadFile(faulty + ".cleaner_traces");
  EXPECT_NE(text.find("(AGG_1)"), std::string::npos) << text;
  EXPECT_NE(text.find(" SPECCHECKER INFO : Consult file " + faulty + ".cleaner_traces for details.\n"),
            std::string::npos);

  // Cleared, or the code left by the faulty file would satisfy the check below.
  gExitCode = 0;
  EXPECT_THROW(SPECCHECKER((folder / "missing.ZYLPart").c_str()), ZYLErrorException);
  EXPECT_EQ(gExitCode, ZYLSpecCheckerExitCode);
  EXPECT_NE(ReadFile(folder / "missing.ZYLPart.cleaner_traces").find("cannot be opened"), std::string::npos);
}

TEST_F(BatchCheckerTest, ScratchTargetsAreStructureFaults) {
  char temp[ZYLMaxPath];
  ASSERT_EQ(ZYLGetPrivateTempDirectory(temp, sizeof temp), 0);
  struct Case {
    std::string file;
    int expected;
  } cases[] = {{std::string(temp) + "/ccp_dummy7", 1},
               {std::string(temp) + "/ccp_", 0},
               {"\\No\\No\\This\\is\\Provocation.starter", 1},
               {"pipo", 1},
               {"/tmp/ccp_dummy7", 0},
               {"", 0}};
  // Folder and name both matter: "ccp_dummy7" counts in the private temporary folder but not in
  // "/tmp", and "ccp_" alone does not count even there. "pipo" counts without a folder.
  for (const Case& c : cases) EXPECT_EQ(ZYLCheckIsScratchFile(ZYLUnicodeString(c.file.c_str())), c.expected) << c.file;
  // A reference held in a scratch document: STR_1 on the instance.
  ZYLDocument* scratch = ZYLDocument::Create("ZYLPart", (std::string(temp) + "/ccp_dummy1").c_str());
  ZYLMOPlug* scratchRoot = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  scratch->AddContainerToDocument(scratchRoot);
  ZYLFeatContainer* scratchFeatures =
      ZYLIFeatPlug_var(static_cast<ZYLBaseUnknown*>(scratchRoot))->GetFeatContainer();
  ZYLSpecObject* model = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("ChkScratch"), ZYLUnicodeString("ChkScratch"),
                                                      scratchFeatures);
  // The instance goes into the checked container while its startup stays in the scratch document,
  // which makes the reference cross over.
  model->Instanciate(ZYLUnicodeString("Copied"), _features);
  Result result = FullRun(nullptr);
  ASSERT_NE(result, nullptr);
  // A document without planted faults gives no array, so both codes come from this single
  // instance.
  EXPECT_EQ(result[ZYLCheckSTR_1], 1);
  EXPECT_EQ(result[ZYLCheckSTR_5], 1);
}

TEST_F(BatchCheckerTest, AnUnknownDocumentKindSkipsTheSecondPassAndSavesNothing) {
  ScratchFolder folder;
  const std::string path = folder / "kindless.ZYLPart";
  PlantAggregation();
  Save(path);
  const auto before = Inode(path);
  // A precondition: with the variable set, the run would not take the two-pass way tested here.
  ASSERT_EQ(ZYLGetEnv("CLEANER_ONE_PASS"), nullptr);
  InitCheckDocument(_document, 1, 0, (folder / "repair").c_str(), 1, 0);
  DoAllContainers(Root(), Label());
  Result result(CloseCheckDocument());
  EXPECT_EQ(result, nullptr) << "the first pass tests identifiers only";
  EXPECT_FALSE(_orphan->IsNull());
  EXPECT_EQ(Inode(path), before);
  const std::string text = ReadFile(folder / "repair.cleaner_traces.txt");
  EXPECT_NE(text.find(" -- Second Pass skipped : unknown document kind --\n"), std::string::npos) << text;
  // Searches for the words with "Checking", since the line about the skipped pass also contains
  // "Second Pass".
  EXPECT_EQ(text.find("Second Pass : Checking"), std::string::npos);
}

TEST_F(BatchCheckerTest, ARepairRunsEveryTestOnAFeatureItRemoves) {
  ScratchFolder folder;
  // Must exist before Save, because the names it finds at its making do not count as new.
  ReportsScope reports;
  const std::string path = folder / "orphan.ZYLPart";
  // The orphan also has a startup other than its reference's.
  PlantAggregation();
  _orphan->SetStartUpAfterUntie(_round);
  const ZYLBaseUnknown_var orphan(static_cast<ZYLBaseUnknown*>(_orphan));
  // This run only checks and changes nothing; its counts are the measure for the repair below.
  Result checked = FullRun(nullptr);
  ASSERT_NE(checked, nullptr);
  ASSERT_EQ(checked[ZYLCheckAGG_1], 1);
  ASSERT_EQ(checked[ZYLCheckHIE_1], 1);
  ASSERT_EQ(checked[ZYLCheckHIE_2], 1);

  Save(path);
  EXPECT_EQ(reports.New().size(), 1u) << "the faulty feature is reported";
  ScopedEnv onePass("CLEANER_ONE_PASS", "1");
  InitCheckDocument(_document, 1, 3, (folder / "repair").c_str(), 1, 0);
  DoAllContainers(Root(), Label());
  Result repaired(CloseCheckDocument());
  ASSERT_NE(repaired, nullptr);
  EXPECT_TRUE(_orphan->IsNull());
  for (int slot : {ZYLCheckAGG_1, ZYLCheckHIE_1, ZYLCheckHIE_2})
    EXPECT_EQ(repaired[slot], checked[slot]) << "slot " << slot << ": the tests after the removal ran";
}

TEST_F(BatchCheckerTest, TheSucceededLineIsWrittenOnlyWithoutReport) {
  ScratchFolder folder;
  const struct {
    const char* prefix;
    short write;
    bool line;
  } cases[] = {{nullptr, 0, true}, {"own", 1, false}};
  for (const auto& c : cases) {
    // Kept in a named string for the whole run, so that the pointer given to InitCheckDocument
    // stays valid until the close.
    const std::string prefix = c.prefix ? folder / c.prefix : std::string();
    // Made anew for each case before the run starts, so that one case cannot see the other's line.
    TraceCapture capture("SpecError");
    InitCheckDocument(_document, 0, 3, c.prefix ? prefix.c_str() : nullptr, c.write, 0);
    DoAllContainers(Root(), Label());
    EXPECT_EQ(Result(CloseCheckDocument()), nullptr);
    EXPECT_EQ(Contains(capture.Text(), " Checker : execution succeeded without any error found.\n"), c.line)
        << (c.prefix ? c.prefix : "no report");
  }
}

TEST_F(BatchCheckerTest, AnExternalValueInAScratchDocumentIsAStructureFault) {
  char temp[ZYLMaxPath];
  ASSERT_EQ(ZYLGetPrivateTempDirectory(temp, sizeof temp), 0);
  ZYLDocument* scratch = ZYLDocument::Create("ZYLPart", (std::string(temp) + "/ccp_dummy2").c_str());
  ZYLMOPlug* scratchRoot = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  scratch->AddContainerToDocument(scratchRoot);
  ZYLFeatContainer* scratchFeatures =
      ZYLIFeatPlug_var(static_cast<ZYLBaseUnknown*>(scratchRoot))->GetFeatContainer();
  ZYLSpecObject* pointed = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("ChkPointed"),
                                                        ZYLUnicodeString("ChkPointed"), scratchFeatures);
  ZYLSpecObject* holder = Instance(_shape, "Holder");
  ZYLSpecAttribute* key = holder->AddAttribute(ZYLUnicodeString("Elsewhere"), tk_external);
  // Unlike the case with a scratch startup, the holder's own reference stays in its document; only
  // the attribute's value points out of it.
  holder->SetExternalObject(key, static_cast<ZYLBaseUnknown*>(pointed));
  // Without a value there would be nothing to find, and the count below would fail for the wrong
  // reason.
  ASSERT_TRUE(holder->TestAttributeValue(key));
  Result result = FullRun(nullptr);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result[ZYLCheckSTR_3], 1);
}
