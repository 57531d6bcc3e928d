/*
 * Tests the catalog browser and the catalog update by driving them as a user would: Start runs a
 * command, PickCatalog answers the file box, queued answers serve the question box, and Pump lets
 * pending work run before results are read. The fixture gives each test its own directory and a
 * product window, with helpers that build components, selections and catalog files. Some tests
 * instead call single steps of ZYLPCBCatalogModifyCmd directly, without its dialogs. Results are
 * read from the command, the recorded message boxes, the session and the files on disk.
 */
#include "BoardShapeFixture.h"

#include "ZYLPCBCatalogCmnd.h"
#include "ZYLPCBCatalogModifyCmd.h"
#include "ZYLPCBCatalogView.h"
#include "ZYLPCBCreateComponent.h"
#include "ZYLPCBOpenCatalog.h"
#include "ZYLPackagedlg.h"
#include "ZYLPcbCatalog.h"

#include "ZYLCatalogDocument.h"
#include "ZYLDictionary.h"
#include "ZYLDlgNotify.h"
#include "ZYLDocumentServices.h"
#include "ZYLFrameDriver.h"
#include "ZYLILinkableObject.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPathElement.h"
#include "ZYLStateEngine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::string& iPath) {
  // Binary mode keeps line ends as they are, for the comparison with the golden report. A missing
  // file gives an empty string.
  std::ifstream in(iPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool InSession(const std::string& iPath) {
  ZYLDocument* document = nullptr;
  // Both tests are needed: a call that succeeds without giving a document counts as not in
  // session.
  return SUCCEEDED(ZYLDocumentServices::GetDocumentInSession(iPath.c_str(), document)) && document;
}

// The part numbers of a catalog file's first chapter, in order.
std::vector<std::string> CatalogEntries(const std::string& iPath) {
  // Stays empty when the file does not open, has no chapter or the query fails.
  std::vector<std::string> entries;
  ZYLDocument* catalog = nullptr;
  if (FAILED(ZYLDocumentServices::Open(iPath.c_str(), catalog, ZYLCatalogDocumentType, 1)) || !catalog) return entries;
  ZYLICatalogChapterFactory_var factory(catalog->GetRootContainer("ZYLICatalogChapterFactory"), ZYLAdopt);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> chapters(factory ? factory->ListChapters() : nullptr);
  if (chapters && chapters->Size() > 0) {
    // Lists and query results of the framework count from 1, so this is the first chapter.
    ZYLICatalogQuery_var query((*chapters)[1]);
    ZYLICatalogQueryResult* raw = nullptr;
    if (query && SUCCEEDED(query->Query("", raw)) && raw) {
      ZYLICatalogQueryResult_var result(raw, ZYLAdopt);
      for (int i = 1; i <= result->GetCount(); ++i) {
        ZYLICatalogDescription_var description(result->GetDescription(i), ZYLAdopt);
        ZYLUnicodeString value;
        description->GetValue(ZYLPcbPartNumberKey, value);
        entries.push_back(value.Std());
      }
    }
  }
  // Takes the catalog out of the session again, so that a later InSession check is not met by this
  // read.
  ZYLDocumentServices::Remove(catalog, 1);
  return entries;
}

ZYLDlgFile* FileBox() { return dynamic_cast<ZYLDlgFile*>(ZYLFrameDriver::Find("ZYLPCBOpenCatalog")); }

// The user picks that file in the catalog file box.
void PickCatalog(const std::string& iPath) {
  ZYLDlgFile* box = FileBox();
  // A failed assertion leaves this helper only; the calling test goes on.
  ASSERT_TRUE(box);
  // Queued before OK is pressed, so that the press finds the path as the box's selection.
  ZYLFrameDriver::QueueFile(iPath.c_str());
  box->PressOK();
  ZYLFrameDriver::Pump();
}

// Fixture for a product window whose components are saved as part files. _commands holds one extra
// reference for each command given to Start, and TearDown gives it back.
class CatalogCommandsTest : public BoardShapeTest {
 protected:
  void SetUp() override {
    // The base comes first because the window opened below needs its _document.
    BoardShapeTest::SetUp();
    ::setenv("ZYLMsgCatalogPath", ZYL_PCB_MSG_DIR, 1);
    // Reset after the variable is set, so that texts are looked up anew in the test's message
    // folder.
    ZYLMsgCatalog::ResetCatalogs();
    // The process id and the test name keep parallel runs apart, as in
    // "catalogcmd-4711-TheSurveySortsTheSelection/".
    _dir = ::testing::TempDir() + "catalogcmd-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    std::filesystem::create_directories(_dir);
    ZYLFrameDriver::OpenWindow(_document);
    // Clears the recorded boxes, since tests compare the whole list of messages or its size.
    ZYLDlgNotify::Reset();
  }
  void TearDown() override {
    // The references from Start go back before the window and the base fixture are taken down.
    for (ZYLStateCommand* command : _commands) command->Release();
    _commands.clear();
    ZYLFrameDriver::Teardown();
    BoardShapeTest::TearDown();
    std::error_code ignored;
    // With an error code the removal reports a failure there instead of throwing out of TearDown.
    std::filesystem::remove_all(_dir, ignored);
    ::unsetenv("ZYLMsgCatalogPath");
    ::unsetenv("ZYLErrorLog");
    ZYLMsgCatalog::ResetCatalogs();
  }
  // Starts the command, keeping a reference to read it after its end.
  template <class T>
  T* Start(T* iCommand) {
    // Taken before the start, because a command can end inside Pump and the tests still read its
    // end type and lists afterwards.
    iCommand->AddRef();
    _commands.push_back(iCommand);
    ZYLStateEngine::StartCommand(iCommand);
    ZYLFrameDriver::Pump();
    return iCommand;
  }
  // A component under the root; saved under the directory unless
  // iSaved is false; with its own pad when iPadded.
  ZYLIProduct_var Component(const char* iName, bool iSaved = true, bool iPadded = true) {
    ZYLIProduct_var component = AddObject(iName, "ElecComponent");
    if (iPadded) {
      // A closed outline of 10 by 5, its first point repeated at the end, given a thickness of 2
      // along the plane's normal.
      ZYLRawColldouble outline = BoardOutline({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}, {0, 0, 0}});
      double thickness = 2.0;
      const ZYLMathPlane plane;
      EXPECT_EQ(Shape(component)->AddRepresentation(&outline, plane, plane.GetNormal(), &thickness), S_OK);
    }
    if (iSaved) {
      // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns
      // a value.
      EXPECT_EQ(ZYLDocumentServices::SaveAs(DocumentOf(component), PartPath(iName).c_str(), "", 1), S_OK);
    }
    return component;
  }
  std::string PartPath(const char* iName) { return _dir + iName + ".ZYLPart"; }
  static ZYLDocument* DocumentOf(const ZYLIProduct_var& iReference) {
    return ZYLILinkableObject_var(iReference)->GetDocument();
  }
  // Selects the instances of those references under the root, in order.
  void Select(const std::vector<ZYLIProduct_var>& iInstances) {
    std::vector<ZYLBaseUnknown*> paths;
    // Owns the new paths until SetElements has returned; the other list carries the bare pointers
    // which that call takes.
    std::vector<ZYLHandler<ZYLPathElement>> keep;
    for (const ZYLIProduct_var& instance : iInstances) {
      // The path runs from the root to the instance, so the selection names the component in its
      // place in the product.
      auto* path = new ZYLPathElement(_root);
      path->AddChildElement(instance);
      keep.emplace_back(path, ZYLAdopt);
      paths.push_back(path);
    }
    ZYLFrameDriver::Editor()->GetCSO()->SetElements(paths);
  }
  // A catalog file of those part numbers (objects in the directory).
  void WriteCatalog(const std::string& iPath, const std::vector<std::string>& iPartNumbers) {
    // A flat list of pairs, part number then file: {"P1", "P2"} gives P1, P1's path, P2, P2's
    // path.
    ZYLListValZYLUnicodeString texts;
    for (const std::string& p : iPartNumbers) {
      texts.Append(p.c_str());
      texts.Append(PartPath(p.c_str()).c_str());
    }
    // An empty list is expected to return 0, yet the file is made: a later test uses it as an old
    // catalog without descriptions.
    ASSERT_EQ(CreatePcbCatalog(nullptr, iPath.c_str(), 0, "", &texts), iPartNumbers.empty() ? 0 : 1);
  }
  static std::vector<std::string> Texts(const ZYLListValZYLUnicodeString& iList) {
    std::vector<std::string> out;
    for (int i = 1; i <= iList.Size(); ++i) out.push_back(iList[i].Std());
    return out;
  }
  static std::vector<std::string> Messages() {
    // An entry is the box name, a colon and the text, so one comparison checks which boxes came,
    // in what order and with what message.
    std::vector<std::string> out;
    for (const ZYLDlgShownMessage& m : ZYLDlgNotify::GetShownMessages()) out.push_back(m._box + ":" + m._message);
    return out;
  }
  // Looked up by key, so that expected messages do not depend on the wording or the language.
  static std::string Text(const char* iKey) { return ZYLPcbCatalogText(iKey).Std(); }

  std::string _dir;
  std::vector<ZYLStateCommand*> _commands;
};

// --- the browser ------------------------------------------------------------

TEST_F(CatalogCommandsTest, ASelectionGetsItsCatalogEnding) {
  // In the third row ".catalog" stands in a folder name and the selection is expected back
  // unchanged.
  const struct {
    const char* selection;
    const char* path;
  } cases[] = {{"/lib/parts", "/lib/parts.catalog"},
               {"/lib/parts.catalog", "/lib/parts.catalog"},
               {"/lib/x.catalog.d/parts", "/lib/x.catalog.d/parts"}};
  for (const auto& c : cases) EXPECT_EQ(ZYLPcbCatalogSelectionPath(c.selection), c.path) << c.selection;
  // Both commands are made by name.
  for (const char* name : {"ZYLPCBCatalogCmnd", "ZYLPCBCatalogModifyCmd"}) {
    ZYLBaseUnknown* made = nullptr;
    // Creation by name needs the class to be registered, which direct construction in the other
    // tests would not show. The instance comes with a reference that Release gives back.
    EXPECT_EQ(ZYLCreateClassInstance(name, IID_ZYLBaseUnknown, reinterpret_cast<void**>(&made)), S_OK) << name;
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsAKindOf(name));
    made->Release();
  }
}

// Opens the same catalog three times, once for each way to end the view. The picked name lacks its
// ending, so the path check also covers its completion from "parts" to "parts.catalog".
TEST_F(CatalogCommandsTest, TheBrowserShowsTheFirstChapterUntilTheViewCloses) {
  const std::string path = _dir + "parts.catalog";
  WriteCatalog(path, {"P1", "P2"});
  enum class End { kClose, kCancel, kOK };
  for (End end : {End::kClose, End::kCancel, End::kOK}) {
    auto* command = Start(new ZYLPCBCatalogCmnd);
    ASSERT_TRUE(FileBox());
    EXPECT_EQ(FileBox()->GetFilterStrings(), (std::vector<ZYLString>{"catalog ( *.catalog )", "*.catalog"}));
    PickCatalog(_dir + "parts");
    EXPECT_EQ(command->GetCatalogPath(), path);
    ZYLPCBCatalogView* view = command->GetView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetChapterName().Std(), "Components");
    EXPECT_EQ(view->GetLineCount(), 2);
    EXPECT_EQ(view->GetVisibility(), ZYLDlgShow);
    EXPECT_TRUE(InSession(path));
    // The command waits in this state while the view is shown; the three actions below must each
    // end it.
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ClosePanel");
    if (end == End::kClose) view->Close();
    if (end == End::kCancel) view->PressCancel();
    if (end == End::kOK) view->PressOK();
    ZYLFrameDriver::Pump();
    EXPECT_EQ(command->GetEndType(), ZYLStateEndOK);
    EXPECT_EQ(view->GetVisibility(), ZYLDlgHide);
    // Closing or cancelling the view removes the document; OK keeps it.
    EXPECT_EQ(InSession(path), end == End::kOK) << static_cast<int>(end);
    // OK leaves the catalog in the session, so the test removes it here; after the other two
    // endings the lookup finds nothing.
    if (ZYLDocument* left = nullptr; SUCCEEDED(ZYLDocumentServices::GetDocumentInSession(path.c_str(), left)) && left)
      ZYLDocumentServices::Remove(left, 1);
  }
}

// A missing file takes the command from state "Open" to "BadName", with the warning shown in place
// of the file box. OK on the warning turns both back, so the user can choose another name.
TEST_F(CatalogCommandsTest, AMissingCatalogWarnsAndTheFileBoxComesBack) {
  auto* command = Start(new ZYLPCBCatalogCmnd);
  PickCatalog(_dir + "missing");
  auto* warning = dynamic_cast<ZYLDlgNotify*>(ZYLFrameDriver::Find("Error"));
  ASSERT_TRUE(warning);
  EXPECT_EQ(warning->GetVisibility(), ZYLDlgShow);
  EXPECT_EQ(warning->GetStyle(), 0x8100200u);
  EXPECT_EQ(std::string(warning->GetText()), Text("ERR_OUV0"));
  EXPECT_EQ(std::string(warning->GetTitle()), Text("Warning.title"));
  EXPECT_EQ(FileBox()->GetVisibility(), ZYLDlgHide);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "BadName");
  warning->PressOK();
  ZYLFrameDriver::Pump();
  EXPECT_EQ(warning->GetVisibility(), ZYLDlgHide);
  EXPECT_EQ(FileBox()->GetVisibility(), ZYLDlgShow);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "Open");
  // The agents were re-armed: a second missing name warns again.
  PickCatalog(_dir + "other");
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "BadName");
  // This is the pointer found in the first round: the warning box is hidden and shown again, not
  // made anew.
  warning->PressOK();
  ZYLFrameDriver::Pump();
  FileBox()->Close();
  ZYLFrameDriver::Pump();
  // Closing the file box is a normal end, told apart from a finished browse by the null document.
  EXPECT_EQ(command->GetEndType(), ZYLStateEndOK);
  EXPECT_EQ(command->GetCatalogDocument(), nullptr);
}

// An existing file that cannot be read as a catalog ends the command, unlike a missing one, which
// brings the file box back.
TEST_F(CatalogCommandsTest, CancellingTheFileBoxOrAnUnreadableCatalogEndsWithoutView) {
  auto* cancelled = Start(new ZYLPCBCatalogCmnd);
  FileBox()->PressCancel();
  ZYLFrameDriver::Pump();
  EXPECT_EQ(cancelled->GetEndType(), ZYLStateEndOK);
  EXPECT_EQ(cancelled->GetCatalogDocument(), nullptr);

  const std::string damaged = _dir + "damaged.catalog";
  // The unnamed stream is destroyed at the end of the statement, so the text is on disk before the
  // command opens the file.
  std::ofstream(damaged) << "not a catalog";
  auto* command = Start(new ZYLPCBCatalogCmnd);
  PickCatalog(damaged);
  EXPECT_EQ(command->GetView(), nullptr);
  EXPECT_EQ(command->GetEndType(), ZYLStateEndOK);
  EXPECT_FALSE(InSession(damaged));
}

// --- the update ----------------------------------------------------------------

// Every reason of the survey, each component's own pad, one pair per part
// number, and the error box's report beside "ZYLErrorLog" in the golden
// layout.
TEST_F(CatalogCommandsTest, TheSurveySortsTheSelection) {
  // One object for each outcome: P1 is fit, P2 has no pad, P3 was never saved, P4 will not be
  // writable and B1 is no component.
  ZYLIProduct_var good = Component("P1");
  ZYLIProduct_var bare = Component("P2", true, false);
  ZYLIProduct_var unsaved = Component("P3", false);
  ZYLIProduct_var locked = Component("P4");
  ZYLIProduct_var board = AddObject("B1", "ElecBoard");
  // A part number that holds a reason.
  ZYLIProduct_var odd = Component("Q.SAV", true, false);
  // One that holds a later reason, never saved: listed once, under ".SAV".
  ZYLIProduct_var odder = Component("R.PAD", false);
  // A second instance of P1's part.
  ZYLIProduct_var again(ZYLPrdAddComponent(_root, DocumentOf(good)), ZYLAdopt);
  ASSERT_TRUE(again);
  // P4's part can no longer be written.
  std::filesystem::remove(PartPath("P4"));
  // A directory in the file's place makes the save fail even for a privileged user, whom a
  // read-only file would not stop.
  std::filesystem::create_directory(PartPath("P4"));

  // Each alone, then all (pad first, so an earlier pad lets no later one pass).
  const struct {
    std::vector<ZYLIProduct_var> selection;
    // Alone, a fit component gives 1, a missing pad 2, an unsaved part 0, a locked part 4 and a
    // wrong type 3. One fit component among rejected ones still gives 1; the last row has none and
    // gives 2.
    int status;
    // Part number plus reason, in the order of the selection.
    std::vector<std::string> errors;
    std::vector<std::string> saved;
  } rows[] = {
      {{Instance(good), again}, 1, {}, {"P1", PartPath("P1")}},
      {{Instance(bare)}, 2, {"P2.PAD"}, {}},
      {{Instance(unsaved)}, 0, {"P3.SAV"}, {}},
      {{Instance(locked)}, 4, {"P4.NOSAV"}, {}},
      {{Instance(board)}, 3, {"B1.TYP"}, {}},
      {{Instance(good), Instance(bare), Instance(unsaved), Instance(locked), Instance(board), again},
       1,
       {"P2.PAD", "P3.SAV", "P4.NOSAV", "B1.TYP"},
       {"P1", PartPath("P1")}},
      {{Instance(bare), Instance(unsaved), Instance(board)}, 2, {"P2.PAD", "P3.SAV", "B1.TYP"}, {}},
  };
  for (const auto& row : rows) {
    Select(row.selection);
    // A fresh command for each row, so that its lists start empty; it is not given to the engine,
    // so no dialog takes part.
    ZYLPCBCatalogModifyCmd command;
    command.GoodPartOrNot();
    EXPECT_EQ(command.GetStatus(), row.status) << row.errors.size();
    EXPECT_EQ(Texts(command.GetErrorList()), row.errors);
    EXPECT_EQ(Texts(command.GetSaveList()), row.saved);
  }

  // Nothing to enter: the error box and its report.
  const std::string logs = _dir + "logs/";
  // The folder of the variable's file name is what counts: logs/x.txt puts the report at
  // logs/ErrorRecordCatalog.report.
  std::filesystem::create_directory(logs);
  ::setenv("ZYLErrorLog", (logs + "x.txt").c_str(), 1);
  const struct {
    std::vector<ZYLIProduct_var> selection;
    // In the first four rows the survey statuses 3, 4, 0 and 2 lead to these texts. An empty
    // selection shares the text of an unsaved part, and the mixed row shows the one for a missing
    // pad.
    const char* key;
  } boxes[] = {{{Instance(board)}, "ERR_OUV5"},
               {{Instance(locked)}, "ERR_OUV6"},
               {{Instance(unsaved)}, "ERR_OUV2"},
               {{Instance(bare)}, "ERR_OUV7"},
               {{}, "ERR_OUV2"},
               {{Instance(bare), Instance(unsaved), Instance(locked), Instance(board), Instance(odd), Instance(odder)},
                "ERR_OUV7"}};
  for (const auto& row : boxes) {
    ZYLDlgNotify::Reset();
    Select(row.selection);
    auto* command = Start(new ZYLPCBCatalogModifyCmd);
    EXPECT_EQ(command->GetEndType(), ZYLStateEndOK);
    // The box may exist but be hidden, so the check is on its visibility and not on its absence.
    EXPECT_FALSE(FileBox() && FileBox()->GetVisibility() == ZYLDlgShow);
    ASSERT_EQ(ZYLDlgNotify::GetShownMessages().size(), 1u) << row.key;
    const ZYLDlgShownMessage& box = ZYLDlgNotify::GetShownMessages()[0];
    EXPECT_EQ(box._box, "__");
    EXPECT_EQ(box._style, 0x8000400u);
    EXPECT_EQ(box._title, Text("Warning1.title"));
    EXPECT_EQ(box._message, Text(row.key)) << row.key;
  }
  // The last run holds "Q.SAV.PAD" and "R.PAD.SAV". Only the final suffix is the reason, so the
  // part numbers must come out as "Q.SAV" and "R.PAD".
  EXPECT_EQ(ReadFile(logs + "ErrorRecordCatalog.report"),
            ReadFile(std::string(ZYL_CATALOG_GOLDEN_DIR) + "/ErrorRecordCatalog.report"));
  // The report took the suffixes off the entries.
  EXPECT_EQ(Texts(static_cast<ZYLPCBCatalogModifyCmd*>(_commands.back())->GetErrorList()),
            (std::vector<std::string>{"P2", "P3", "P4", "B1", "Q.SAV", "R.PAD"}));
  // Without the variable, the bare file name.
  ::unsetenv("ZYLErrorLog");
  EXPECT_EQ(ZYLPCBCatalogModifyCmd().ErrorReportPath(), "ErrorRecordCatalog.report");
}

// Without selection, the object being edited is the candidate, and no
// error entry is made; in a part document, its own root product.
TEST_F(CatalogCommandsTest, WithoutSelectionTheEditedObjectOrThePartIsTheCandidate) {
  ZYLIProduct_var good = Component("P1");
  ZYLIProduct_var bare = Component("P2", true, false);
  const struct {
    ZYLIProduct_var edited;
    int status;
    // For an edited object a missing pad shows here and not in the status: P2 gives status 1, pad
    // flag 0 and nothing to save, whereas selecting it gave status 2 and an error entry.
    int pad;
    std::vector<std::string> saved;
  } rows[] = {{good, 1, 1, {"P1", PartPath("P1")}}, {bare, 1, 0, {}}};
  for (const auto& row : rows) {
    // Cleared first, because the edited object is the candidate only when nothing is selected.
    Select({});
    ZYLHandler<ZYLPathElement> path(new ZYLPathElement(_root), ZYLAdopt);
    path->AddChildElement(Instance(row.edited));
    ZYLFrameDriver::Editor()->SetUIActiveObject(*path);
    ZYLPCBCatalogModifyCmd command;
    command.GoodPartOrNot();
    EXPECT_EQ(command.GetStatus(), row.status);
    EXPECT_EQ(command.GetPadFlag(), row.pad);
    EXPECT_EQ(Texts(command.GetSaveList()), row.saved);
    EXPECT_EQ(command.GetErrorList().Size(), 0);
    // Stays empty in a product window; the part documents below are expected to fill it.
    EXPECT_TRUE(command.GetPartPath().IsEmpty());
  }
  // A component without pad, edited: the error box says so.
  ZYLDlgNotify::Reset();
  // Nothing is set up here: the last row of the loop left P2 as the edited object and the
  // selection empty.
  Start(new ZYLPCBCatalogModifyCmd);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"__:" + Text("ERR_OUV4")}));

  // The part document of a component, in its own window.
  const struct {
    ZYLIProduct_var part;
    int status;
    std::vector<std::string> saved;
  } parts[] = {{good, 1, {"P1", PartPath("P1")}}, {bare, 1, {}}, {Component("P3", false), 0, {}}};
  for (const auto& row : parts) {
    // The part's own window must be current before its root is made the edited object, since
    // Editor() is asked right after.
    ZYLFrameDriver::OpenWindow(DocumentOf(row.part), "Part");
    // The temporary handler lives to the end of the statement, so the path is valid throughout the
    // call and is released after it.
    ZYLFrameDriver::Editor()->SetUIActiveObject(
        *ZYLHandler<ZYLPathElement>(new ZYLPathElement(PartOf(row.part)->GetPart()), ZYLAdopt));
    ZYLPCBCatalogModifyCmd command;
    command.GoodPartOrNot();
    EXPECT_EQ(command.GetStatus(), row.status);
    EXPECT_EQ(Texts(command.GetSaveList()), row.saved);
    EXPECT_EQ(command.GetPartPath().Std(), DocumentOf(row.part)->StorageName().Std());
  }
}

// A new catalog (asked first), then the same components again, then one
// more; an empty old catalog, a read-only one and a declined creation
// write nothing.
TEST_F(CatalogCommandsTest, TheUpdateWritesOnlyWhatTheCatalogLacks) {
  ZYLIProduct_var p1 = Component("P1");
  ZYLIProduct_var p5 = Component("P5");
  ZYLIProduct_var unsaved = Component("P3", false);
  const std::string catalog = _dir + "parts.catalog";

  Select({Instance(p1), Instance(unsaved)});
  // Queued before the start, because the question comes up while PickCatalog is still running.
  ZYLFrameDriver::QueueAnswer(ZYLDlgNfyYes);
  auto* created = Start(new ZYLPCBCatalogModifyCmd);
  PickCatalog(_dir + "parts");
  EXPECT_EQ(created->GetEndType(), ZYLStateEndOK);
  EXPECT_EQ(created->GetCatalogIsOld(), 0);
  // The question comes first, then the result. The unsaved P3 does not stop the update: P1 is
  // entered, and P3 appears in the report.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"__1:" + Text("ERR_OUV"), "noerror:" + Text("CatSuccess.Message")}));
  EXPECT_EQ(ZYLDlgNotify::GetShownMessages()[1]._style, 1024u);
  EXPECT_EQ(CatalogEntries(catalog), (std::vector<std::string>{"P1"}));
  // The update's report beside the catalog.
  EXPECT_NE(ReadFile(_dir + "partserror.report").find("\t- P3\n"), std::string::npos);
  // The user's part stays open.
  EXPECT_TRUE(InSession(PartPath("P1")));

  // The rows build on one another: the first finds P1 from the step above, the second adds P5, and
  // the third finds both.
  const struct {
    std::vector<ZYLIProduct_var> selection;
    // The number of components when all are entered already, 1 and then 2. In the second row P5 is
    // lacking, so the result is 0 although P1 is there, and the update goes ahead.
    int found;
    const char* message;
    std::vector<std::string> entries;
  } rows[] = {{{Instance(p1)}, 1, "CatNoSuccess.Message", {"P1"}},
              {{Instance(p5), Instance(p1)}, 0, "CatSuccess.Message", {"P1", "P5"}},
              {{Instance(p1), Instance(p5)}, 2, "CatNoSuccess.Message", {"P1", "P5"}}};
  for (const auto& row : rows) {
    ZYLDlgNotify::Reset();
    Select(row.selection);
    // A separate command asks before the update runs, since the update changes the answer: in the
    // second row P5 is lacking now and entered afterwards.
    ZYLPCBCatalogModifyCmd survey;
    survey.GoodPartOrNot();
    EXPECT_EQ(survey.InCatalog(catalog.c_str()), row.found);
    Start(new ZYLPCBCatalogModifyCmd);
    PickCatalog(catalog);
    // No "__1" box is expected: the creation question is for a file that does not exist.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"noerror:" + Text(row.message)}));
    EXPECT_EQ(CatalogEntries(catalog), row.entries);
  }
  EXPECT_FALSE(InSession(catalog));

  // An old catalog without description.
  const std::string empty = _dir + "empty.catalog";
  WriteCatalog(empty, {});
  Select({Instance(p1)});
  ZYLPCBCatalogModifyCmd survey;
  survey.GoodPartOrNot();
  // A catalog without descriptions gives -1, distinct from the 0 for lacking components, and the
  // command below leaves it empty.
  EXPECT_EQ(survey.InCatalog(empty.c_str()), -1);
  ZYLDlgNotify::Reset();
  Start(new ZYLPCBCatalogModifyCmd);
  PickCatalog(empty);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"noerror:" + Text("CatNoSuccess.Message")}));
  EXPECT_TRUE(CatalogEntries(empty).empty());

  // A catalog that cannot be written.
  const std::string locked = _dir + "locked.catalog";
  std::filesystem::create_directory(locked);
  ZYLDlgNotify::Reset();
  // P1 is still selected from the step above, so the survey passes and the catalog alone stops the
  // update.
  auto* readOnly = Start(new ZYLPCBCatalogModifyCmd);
  PickCatalog(locked);
  EXPECT_EQ(readOnly->GetCatalogState(), 1);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"noerror:" + Text("CatNoSuccess3.Message")}));

  // A missing catalog whose creation the user declines.
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::QueueAnswer(ZYLDlgNfyNo);
  auto* declined = Start(new ZYLPCBCatalogModifyCmd);
  PickCatalog(_dir + "none");
  // The state tells the endings apart: 1 above for a catalog that cannot be written, 0 here for a
  // missing one, and -1 below when no file was picked.
  EXPECT_EQ(declined->GetCatalogState(), 0);
  EXPECT_EQ(declined->GetEndType(), ZYLStateEndOK);
  // After a No, no result box follows the question.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"__1:" + Text("ERR_OUV")}));
  EXPECT_FALSE(std::filesystem::exists(_dir + "none.catalog"));

  // Cancelling the file box ends the command.
  auto* cancelled = Start(new ZYLPCBCatalogModifyCmd);
  FileBox()->PressCancel();
  ZYLFrameDriver::Pump();
  EXPECT_EQ(cancelled->GetEndType(), ZYLStateEndOK);
  EXPECT_EQ(cancelled->GetCatalogState(), -1);
}

// The parts are saved again; a part the command opened is closed after a
// sound save; a part whose save fails stays open, with its edits.
TEST_F(CatalogCommandsTest, SavingThePartsClosesOnlyWhatTheCommandOpened) {
  ZYLIProduct_var p1 = Component("P1");
  ZYLIProduct_var p2 = Component("P2");
  // A copy of P1's file that is not in the session.
  const std::string closed = _dir + "closed.ZYLPart";
  std::filesystem::copy_file(PartPath("P1"), closed);
  // P2 is edited and its save will fail: its file turns into a directory.
  ASSERT_EQ(p2->SetPartNumber("P2-edited"), S_OK);
  std::filesystem::remove(PartPath("P2"));
  // Only the file on disk is replaced; the edited document stays in the session, and its save has
  // nowhere to go.
  std::filesystem::create_directory(PartPath("P2"));

  // Pairs of part number and path, laid out like GetSaveList. They cover a part to be opened, one
  // already open, one whose save fails and one without a file.
  ZYLListValZYLUnicodeString pairs;
  for (const std::string& s : {std::string("C"), closed, std::string("P1"), PartPath("P1"), std::string("P2"),
                               PartPath("P2"), std::string("X"), _dir + "nowhere.ZYLPart"})
    pairs.Append(s.c_str());
  const auto before = std::filesystem::last_write_time(PartPath("P1"));
  ZYLPCBCatalogModifyCmd command;
  command.SaveAllParts(&pairs);
  EXPECT_FALSE(InSession(closed));
  EXPECT_TRUE(InSession(PartPath("P1")));
  EXPECT_TRUE(InSession(PartPath("P2")));
  // Not earlier, rather than strictly later, since two quick saves can fall on the same file time.
  EXPECT_GE(std::filesystem::last_write_time(PartPath("P1")), before);
  EXPECT_TRUE(std::filesystem::is_directory(PartPath("P2")));
  ZYLDocument* edited = nullptr;
  ASSERT_EQ(ZYLDocumentServices::GetDocumentInSession(PartPath("P2").c_str(), edited), S_OK);
  // The very document from before, which shows that the edits were not lost to a reload.
  EXPECT_EQ(edited, DocumentOf(p2));
  EXPECT_EQ(p2->GetPartNumber().Std(), "P2-edited");
}

// Every class of the catalog commands names the board framework.
TEST(CatalogCommandClasses, NameTheBoardFramework) {
  // Reads metaclass data alone, so the test does without the fixture. IsA() in the failure text
  // tells which class differs.
  for (const ZYLMetaClass* meta :
       {ZYLPCBCatalogCmnd::MetaObject(), ZYLPCBCatalogModifyCmd::MetaObject(), ZYLPCBCatalogView::MetaObject(),
        ZYLPCBCreateComponent::MetaObject(), ZYLPCBOpenCatalog::MetaObject(), ZYLPackagedlg::MetaObject()})
    EXPECT_STREQ(meta->GetFrameworkName(), "BoardExchangeBase") << meta->IsA();
}

}  // namespace
