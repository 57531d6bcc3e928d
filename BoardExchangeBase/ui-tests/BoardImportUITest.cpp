/*
 * Drives board import from file names and dialogs down to the products made from kept files. The
 * fixture gives each test a session, a frame driver, a temporary folder and counting parse actions
 * in place of the default ones, so a completed read shows up as a number. Tests write small board
 * files, call the window handlers directly, and read the outcome from the shared
 * ZYLPcbParseContext::Ctx and the boxes recorded by ZYLDlgNotify. Ctx stands for the import in
 * progress and is null again once that import has ended or been cancelled.
 */
#include "ZYLPCBDocument.h"
#include "ZYLPCBFileSelection.h"
#include "ZYLPCBImportWindow.h"
#include "ZYLPCBSaveCatalog.h"
#include "ZYLPcbParseActions.h"
#include "ZYLPcbParseContext.h"

#include "CountingReaderActions.h"
#include "ZYLDlgNotify.h"
#include "ZYLDocument.h"
#include "ZYLFrameDriver.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLFeatContainer.h"
#include "ZYLIProductSelection.h"
#include "ZYLProductServices.h"
#include "ZYLMsgCatalog.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kBoardUISession = "board import ui session";

// Truncates the file, so a second call on the same path replaces its content. Tests use this to
// turn a refused file into a sound one.
void WriteText(const std::string& iPath, const std::string& iText) {
  std::ofstream out(iPath, std::ios::binary | std::ios::trunc);
  out << iText;
}

class BoardImportUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("ZYLMsgCatalogPath", ZYL_PCB_MSG_DIR, 1);
    // The reset follows the change of path, so that message catalogs are looked up under the new
    // one. TearDown keeps the same order.
    ZYLMsgCatalog::ResetCatalogs();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kBoardUISession, session), S_OK);
    ZYLFrameDriver::Setup();
    ZYLDlgNotify::Reset();
    // Process id and test name keep parallel runs out of each other's folders. The final slash
    // lets file names be appended directly.
    _dir = ::testing::TempDir() + "boardui-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    ::mkdir(_dir.c_str(), 0700);
    // This stores a pointer to a fixture member in static state, so TearDown has to put the
    // standard actions back before the fixture is destroyed.
    ZYLPcbParseContext::SetDefaultActions(&_actions);
  }
  void TearDown() override {
    ZYLPcbParseContext::SetDefaultActions(&ZYLPcbParseActions::Instance());
    // A test that stops at a failed ASSERT can leave an import open. After a finished import the
    // pointer is null and the delete does nothing.
    delete ZYLPcbParseContext::Ctx;
    ZYLPcbParseContext::Ctx = nullptr;
    ZYLFrameDriver::Teardown();
    ZYLDlgNotify::Reset();
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kBoardUISession, 0, 0);
    // The files go first because rmdir removes only an empty folder. Removing a path that was
    // never written just fails, and the result is ignored.
    for (const std::string& f : _files) std::remove(f.c_str());
    ::rmdir(_dir.c_str());
    ::unsetenv("ZYLMsgCatalogPath");
    ZYLMsgCatalog::ResetCatalogs();
  }
  // Records the path for removal in TearDown but creates no file. A test that builds a path from
  // _dir itself gets no such cleanup.
  std::string Path(const std::string& iName) {
    _files.push_back(_dir + iName);
    return _files.back();
  }
  // The record runs from the reset in SetUp, so the sizes that tests compare are totals for the
  // whole test, not for the last step.
  static std::vector<ZYLDlgShownMessage> Boxes() { return ZYLDlgNotify::GetShownMessages(); }
  // Overwrites Ctx without deleting an earlier context, so call it only while Ctx is null. The end
  // of the import or TearDown deletes the new one.
  ZYLPcbParseContext* NewContext(const std::string& iBoard) {
    ZYLPcbParseContext::Ctx = new ZYLPcbParseContext;
    ZYLPcbParseContext::Ctx->Put(iBoard.c_str());
    return ZYLPcbParseContext::Ctx;
  }
  ZYLMOExtTestPlugIn _plugIn;
  CountingReaderActions _actions;
  std::string _dir;
  std::vector<std::string> _files;
};

// Only a final board extension is taken off; the library follows the
// board's type; a picked library must end in its extension.
TEST_F(BoardImportUITest, NamesFollowTheFinalExtension) {
  // The .idf inside the folder name x.idf.d is left alone. A name that is no board, such as
  // main.txt, comes back whole with an empty pattern, and so does .idf, which has nothing before
  // its extension.
  const struct {
    const char* board;
    const char* base;
    const char* pattern;
  } cases[] = {{"/b/main.brd", "/b/main", "*.lib"},
               {"/b/main.bdf", "/b/main", "*.ldf"},
               {"/b/main.idf", "/b/main", "*.lib"},
               {"/x.idf.d/main.brd", "/x.idf.d/main", "*.lib"},
               {"main.txt", "main.txt", ""},
               {".idf", ".idf", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(ZYLPcbBoardBaseName(c.board), c.base) << c.board;
    EXPECT_EQ(ZYLPcbLibraryPattern(c.board), c.pattern) << c.board;
  }
  // A bare .lib is refused because no name precedes the extension, and parts.lib.bak because it
  // ends in another one.
  const struct {
    const char* path;
    bool library;
  } libraries[] = {{"/l/parts.lib", true}, {"parts.ldf", true}, {"parts.lib.bak", false}, {".lib", false},
                   {"parts", false}};
  for (const auto& c : libraries) EXPECT_EQ(ZYLPcbIsLibraryPath(c.path), c.library) << c.path;
}

// The catalog box: the name gets its ending; an existing catalog is old
// without a question; a new name asks (3 new, 4 no catalog); cancel and
// close leave the import without catalog.
TEST_F(BoardImportUITest, TheCatalogBoxRecordsTheChoice) {
  // The ending is added, never swapped: board.csv becomes board.csv.catalog. A bare .catalog
  // counts as a name that still lacks its ending.
  const struct {
    const char* selection;
    const char* path;
  } names[] = {{"board.catalog", "board.catalog"}, {"board", "board.catalog"}, {"board.csv", "board.csv.catalog"},
               {".catalog", ".catalog.catalog"}};
  for (const auto& c : names) EXPECT_EQ(ZYLPcbCatalogFileName(c.selection), c.path) << c.selection;

  // The board is named but never written, as the box needs only the context.
  ZYLPcbParseContext* context = NewContext(Path("main.idf"));
  auto* box = new ZYLPCBSaveCatalog;
  box->Build();
  EXPECT_EQ(box->GetFilterStrings(), (std::vector<ZYLString>{"catalog ( *.catalog )", "*.catalog"}));
  const std::string existing = Path("old.catalog");
  WriteText(existing, "x");
  context->Usingcatalog(1);
  // Given without its ending, so OK has to complete old to old.catalog before it can find the
  // existing file.
  box->SetFileName(_dir.c_str() + std::string("old"));
  box->OK(nullptr, nullptr, nullptr);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(context->SayIfCatalogIsOld(), 1);
  EXPECT_EQ(std::string(context->GetCatalogPath()), existing);
  EXPECT_EQ(box->GetVisibility(), ZYLDlgHide);

  // The answer is queued first because the question is asked and answered inside OK. Yes also
  // brings the old-catalog flag back from 1 to 0.
  ZYLDlgNotify::QueueAnswer(ZYLDlgNfyYes);
  box->SetFileName((_dir + "new.catalog").c_str());
  box->OK(nullptr, nullptr, nullptr);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0]._box, "Question");
  EXPECT_EQ(Boxes()[0]._style, 0x800000u);
  EXPECT_EQ(context->SayIfCatalogIsOld(), 0);
  EXPECT_EQ(context->SayIfUsingCatalog(), 1);
  EXPECT_EQ(std::string(context->GetCatalogPath()), _dir + "new.catalog");

  // No switches the catalog off but leaves new.catalog as the path. A recorded path therefore does
  // not mean that a catalog is in use; SayIfUsingCatalog tells that.
  ZYLDlgNotify::QueueAnswer(ZYLDlgNfyNo);
  box->OK(nullptr, nullptr, nullptr);
  EXPECT_EQ(context->SayIfUsingCatalog(), 0);
  EXPECT_EQ(std::string(context->GetCatalogPath()), _dir + "new.catalog");

  // The answer No has cleared the flag, so it is raised again to show that Dismiss clears it too.
  context->Usingcatalog(1);
  box->SetVisibility(ZYLDlgShow);
  box->Dismiss(nullptr, nullptr, nullptr);
  EXPECT_EQ(context->SayIfUsingCatalog(), 0);
  EXPECT_EQ(box->GetVisibility(), ZYLDlgHide);
  box->RequestDelayedDestruction();
}

// The import window: its filter follows the board; the catalog box is
// built once however often it is shown; a refused board file says why
// and keeps the window and the import; a sound one ends the import.
TEST_F(BoardImportUITest, TheImportWindowRunsTheImport) {
  // The outline section stops after a single line, and that makes the board unreadable.
  const std::string bad = Path("bad.bdf");
  WriteText(bad, kIdfHeader + ".BOARD_OUTLINE\n1.6\n");
  NewContext(bad);
  auto* window = new ZYLPCBImportWindow(nullptr);
  // Registered by hand because the test makes the window itself instead of going through
  // ToContinueImport. The pointer returning to null later shows that the import has ended.
  ZYLPCBImportWindow::Ctxwindows = window;
  window->Build();
  EXPECT_EQ(window->GetFilterStrings(), (std::vector<ZYLString>{"library ( *.ldf )", "*.ldf"}));
  EXPECT_EQ(std::string(window->GetSelection()), "default*.ldf");

  ZYLDlgCheckButton* button = window->GetCatalogButton();
  ASSERT_NE(button, nullptr);
  // Checking the button shows the box and turns the catalog on; unchecking undoes both. The second
  // round would raise the built count above 1 if showing the box built it again.
  for (int round = 0; round < 2; ++round) {
    button->SetState(ZYLDlgCheck, 1);
    EXPECT_EQ(window->GetCatalogBox()->GetVisibility(), ZYLDlgShow);
    EXPECT_EQ(ZYLPcbParseContext::Ctx->SayIfUsingCatalog(), 1);
    button->SetState(ZYLDlgUncheck, 1);
    EXPECT_EQ(window->GetCatalogBox()->GetVisibility(), ZYLDlgHide);
    EXPECT_EQ(ZYLPcbParseContext::Ctx->SayIfUsingCatalog(), 0);
  }
  EXPECT_EQ(window->IsCatalogBoxBuilt(), 1);

  // This is not a library path, so GetLib stays null. The one box that appears is about the board
  // file, not about the library.
  window->SetFileName(Path("parts.lib.bak").c_str());
  window->OK(nullptr, nullptr, nullptr);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0]._box, "__");
  EXPECT_NE(Boxes()[0]._message.find("bad.bdf:"), std::string::npos) << Boxes()[0]._message;
  ASSERT_NE(ZYLPcbParseContext::Ctx, nullptr);
  EXPECT_EQ(ZYLPcbParseContext::Ctx->GetLib(), nullptr);
  EXPECT_EQ(ZYLPCBImportWindow::Ctxwindows, window);

  // The window and its context are still there, so a second OK reads the corrected file again. The
  // box total stays at 1, so success adds none.
  WriteText(bad, kIdfHeader + kIdfOutline);
  window->OK(nullptr, nullptr, nullptr);
  EXPECT_EQ(_actions.boards, 1);
  EXPECT_EQ(ZYLPcbParseContext::Ctx, nullptr);
  EXPECT_EQ(ZYLPCBImportWindow::Ctxwindows, nullptr);
  EXPECT_EQ(Boxes().size(), 1u);
  ZYLFrameDriver::Pump();
}

// Loading board files: without components the board is read at once; a
// refused one shows the failure box with its cause; with components the
// import waits for one window, opened by the first editor request.
TEST_F(BoardImportUITest, ABoardFileLoadsIntoAProductDocument) {
  const std::string plain = Path("plain.brd"), refused = Path("refused.idf"), placed = Path("placed.idf");
  WriteText(plain, kIdfHeader + kIdfOutline);
  // The overlong line comes straight after the header, and the failure box has to place it as
  // refused.idf:5:.
  WriteText(refused, kIdfHeader + std::string(1100, 'x') + "\n" + kIdfOutline);
  WriteText(placed, kIdfHeader + kIdfOutline + kIdfPlacement);

  ZYLPCBDocument board;
  board.Load(plain.c_str(), 0);
  ASSERT_NE(board.GetProductDocument(), nullptr);
  // The product document takes the board's folder and base name: plain.brd gives plain.ZYLProduct.
  EXPECT_EQ(board.GetProductDocument()->StorageName().Std(), _dir + "plain.ZYLProduct");
  EXPECT_EQ(_actions.boards, 1);
  EXPECT_EQ(ZYLPcbParseContext::Ctx, nullptr);
  EXPECT_EQ(board.IsImportPending(), 0);
  EXPECT_TRUE(Boxes().empty());

  ZYLPCBDocument bad;
  bad.Load(refused.c_str(), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0]._message.find("refused.idf:5:"), std::string::npos) << Boxes()[0]._message;
  EXPECT_EQ(ZYLPcbParseContext::Ctx, nullptr);
  // A refused board still has its product document, so a non-null document is no sign of a
  // successful import.
  EXPECT_NE(bad.GetProductDocument(), nullptr);

  ZYLPCBDocument pending;
  pending.Load(placed.c_str(), 0);
  EXPECT_EQ(pending.IsImportPending(), 1);
  ASSERT_NE(ZYLPcbParseContext::Ctx, nullptr);
  // The count is still the 1 from plain.brd: nothing of placed.idf is built while its import
  // waits.
  EXPECT_EQ(_actions.boards, 1);
  pending.ToContinueImport();
  ZYLPCBImportWindow* window = ZYLPCBImportWindow::Ctxwindows;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(pending.IsImportPending(), 0);
  // The import is no longer pending, so neither a repeated call nor GetEditor opens a second
  // window.
  pending.ToContinueImport();
  pending.GetEditor();
  EXPECT_EQ(ZYLPCBImportWindow::Ctxwindows, window);
  // Even with a catalog in use, the cancel has to end quietly: the total stays at the one box from
  // refused.idf.
  ZYLPcbParseContext::Ctx->Usingcatalog(1);
  window->Cancel(nullptr, nullptr, nullptr);
  EXPECT_EQ(ZYLPcbParseContext::Ctx, nullptr);
  EXPECT_TRUE(Boxes().size() == 1u);  // no end-of-import box for a cancel
  // The context is gone as soon as Cancel returns, but the window pointer is checked only after
  // the driver has run its pending work.
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLPCBImportWindow::Ctxwindows, nullptr);
}

// The unattended load reads the board's own library and shows nothing;
// Save writes nothing.
TEST_F(BoardImportUITest, TheUnattendedLoadReadsTheBoardsLibrary) {
  // The library is found through the board's base name, so placed.idf leads to placed.lib without
  // a window.
  const std::string placed = Path("placed.idf"), library = Path("placed.lib");
  WriteText(placed, kIdfHeader + kIdfOutline + kIdfPlacement);
  WriteText(library, ".HEADER\nLIBRARY_FILE 2.0 \"g\" d 1\n.END_HEADER\n" + std::string(1100, 'x') + "\n");
  ZYLPCBDocument board;
  board.Loadforodt(placed.c_str(), 0);
  EXPECT_EQ(_actions.boards, 0);  // the library is refused: nothing is built
  WriteText(library, ".HEADER\nLIBRARY_FILE 2.0 \"g\" d 1\n.END_HEADER\n");
  ZYLPCBDocument again;
  again.Loadforodt(placed.c_str(), 0);
  EXPECT_EQ(_actions.boards, 1);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(ZYLPcbParseContext::Ctx, nullptr);
  // SaveAs is given the board file itself, with 1 as second argument, and reading back the first
  // line shows that the text is still there.
  again.Save();
  again.SaveAs(placed.c_str(), 1);
  std::ifstream in(placed);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, ".HEADER");
}

// The caller owns the list until KeepRecognizedFiles empties it; that call then deletes it and
// sets the caller's pointer to null.
ZYLListValZYLUnicodeString* NewTexts(const std::vector<std::string>& iTexts) {
  auto* list = new ZYLListValZYLUnicodeString;
  for (const std::string& t : iTexts) list->Append(t.c_str());
  return list;
}

// These lists count from 1, and a null list gives an empty vector.
std::vector<std::string> TextsOf(const ZYLListValZYLUnicodeString* iList) {
  std::vector<std::string> texts;
  for (int i = 1; iList && i <= iList->Size(); ++i) texts.push_back((*iList)[i].Std());
  return texts;
}

// Board files are taken out of the proposed lists; lists left empty are
// deleted; lists of different sizes are refused whole.
TEST_F(BoardImportUITest, TheSelectionKeepsBoardFiles) {
  ZYLPCBFileSelection selection;
  // Starts at -1 so that the 0 read below must have been written by the call. An empty selection
  // has a count, but asking for its files is an error.
  long count = -1;
  EXPECT_EQ(selection.GetSelectionCount(count), S_OK);
  EXPECT_EQ(count, 0);
  ZYLListValZYLUnicodeString* current = nullptr;
  EXPECT_EQ(selection.GetCurrentFiles(current), E_UNEXPECTED);

  // Entries at the same position belong together, so a type leaves with its file: b.stp keeps stp,
  // while a.idf and c.idf move to the selection in their order.
  ZYLListValZYLUnicodeString* files = NewTexts({"a.idf", "b.stp", "c.idf"});
  ZYLListValZYLUnicodeString* types = NewTexts({"idf", "stp", "idf"});
  EXPECT_EQ(selection.KeepRecognizedFiles(files, types), S_OK);
  EXPECT_EQ(TextsOf(files), (std::vector<std::string>{"b.stp"}));
  EXPECT_EQ(TextsOf(types), (std::vector<std::string>{"stp"}));
  EXPECT_EQ(selection.GetCurrentFiles(current), S_OK);
  EXPECT_EQ(TextsOf(current), (std::vector<std::string>{"a.idf", "c.idf"}));
  // The list handed out belongs to the caller; the selection still counts its files after this
  // delete.
  delete current;
  delete files;
  delete types;

  // Both entries are taken, so the call deletes both lists and nothing is left to free here. The
  // count of 4 is two files from each call: kept files add up.
  files = NewTexts({"d.idf", "e.idf"});
  types = NewTexts({"idf", "idf"});
  EXPECT_EQ(selection.KeepRecognizedFiles(files, types), S_OK);
  EXPECT_EQ(files, nullptr);
  EXPECT_EQ(types, nullptr);
  EXPECT_EQ(selection.GetSelectionCount(count), S_OK);
  EXPECT_EQ(count, 4);

  // One file against two types cannot be paired, so even f.idf stays where it is. A null list is
  // refused as well, and after a refusal the caller still owns its lists.
  files = NewTexts({"f.idf"});
  types = NewTexts({"idf", "stp"});
  EXPECT_EQ(selection.KeepRecognizedFiles(files, types), E_FAIL);
  EXPECT_EQ(TextsOf(files), (std::vector<std::string>{"f.idf"}));
  ZYLListValZYLUnicodeString* none = nullptr;
  EXPECT_EQ(selection.KeepRecognizedFiles(files, none), E_FAIL);
  delete files;
  delete types;

  ZYLListValZYLUnicodeString* extensions = nullptr;
  EXPECT_EQ(selection.GetRecognizedPathExtensions(extensions), S_OK);
  EXPECT_EQ(TextsOf(extensions), (std::vector<std::string>{"idf"}));
  delete extensions;
  ZYLListValZYLBaseUnknown_var* products = nullptr;
  // Without a container and a product this fails although four files are kept; after UnkeepAll it
  // fails with none.
  EXPECT_EQ(selection.ExtractProducts(nullptr, nullptr, products), E_FAIL);
  EXPECT_EQ(selection.UnkeepAll(), S_OK);
  EXPECT_EQ(selection.GetSelectionCount(count), S_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(selection.ExtractProducts(nullptr, nullptr, products), E_FAIL);
}

TEST_F(BoardImportUITest, AFilePathGivesItsPartNumber) {
  // Only the last extension comes off, so main.v2.idf gives main.v2, and .idf stays whole because
  // nothing precedes it. A path ending in a slash names no file and fails; its outputs are then
  // not compared.
  const struct {
    const char* path;
    HRESULT status;
    const char* folder;
    const char* part;
  } cases[] = {{"/b/main.idf", S_OK, "/b/", "main"},
               {"main.v2.idf", S_OK, "", "main.v2"},
               {"/b/.idf", S_OK, "/b/", ".idf"},
               {"/b/", E_FAIL, "", ""}};
  for (const auto& c : cases) {
    ZYLUnicodeString folder, part, path;
    EXPECT_EQ(ZYLPrdFileSplit(c.path, folder, part, path), c.status) << c.path;
    if (c.status != S_OK) continue;
    EXPECT_EQ(folder.Std(), c.folder) << c.path;
    EXPECT_EQ(part.Std(), c.part) << c.path;
    EXPECT_EQ(path.Std(), c.path);
  }
}

}  // namespace

namespace {

// The root product of a new product document (one reference for the caller).
ZYLIProduct* NewRootProduct(const char* iName) {
  // Each step builds on the one before: the feature container joins the document, the compound
  // container is made under it, and the root product comes last.
  ZYLDocument* document = ZYLDocument::Create(ZYLProductDocumentType, "");
  ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  document->AddContainerToDocument(root);
  ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
  return ZYLPrdCreateRootProduct(document, iName);
}

// An assembly's container whose pieces factory makes each product
// reference as the root of a new product document.
class PiecesFactory : public ZYLIAsmPiecesFactory {
 public:
  HRESULT QueryInterface(const IID& iIID, void** oPtr) override {
    if (iIID != IID_ZYLIAsmPiecesFactory) return ZYLIAsmPiecesFactory::QueryInterface(iIID, oPtr);
    // The caller receives a counted reference and has to release it. Other interface ids are left
    // to the base class.
    AddRef();
    *oPtr = this;
    return S_OK;
  }
  HRESULT CreateProductReference(const ZYLUnicodeString& iName, int, ZYLIProduct*& oProduct) override {
    // Counted before the product is made, so a failed attempt counts too.
    ++made;
    oProduct = NewRootProduct(iName.ConvertToChar());
    return oProduct ? S_OK : E_FAIL;
  }
  int made = 0;
};

class AssemblyContainer : public ZYLIContainer {
 public:
  explicit AssemblyContainer(PiecesFactory* iPieces) : _pieces(iPieces) {}
  // Passes a request for the pieces factory on to _pieces, so a caller can ask the container for
  // it. The reference returned is counted on the factory, not on the container.
  HRESULT QueryInterface(const IID& iIID, void** oPtr) override {
    if (iIID == IID_ZYLIAsmPiecesFactory) return _pieces->QueryInterface(iIID, oPtr);
    return ZYLIContainer::QueryInterface(iIID, oPtr);
  }
  // Neither listing offers a member, so no existing reference can be found here for reuse.
  _SEQUENCE_ZYLBaseUnknown_ptr* ListMembers(const char*) override { return nullptr; }
  HRESULT ListMembersHere(const char*, _SEQUENCE_ZYLBaseUnknown_ptr&) override { return E_FAIL; }

 private:
  // Held without AddRef or Release, so the factory has to outlive the container.
  PiecesFactory* _pieces;
};

// A board file whose part number the assembly has already, with no
// reference of that number to reuse: a new reference is made, and its
// representation is the file.
TEST_F(BoardImportUITest, ANewReferenceOfAKeptFileIsRepresentedByTheFile) {
  // The product is called main, the same as the part number that main.idf gives. The handle adopts
  // the single reference that NewRootProduct returns.
  ZYLIProduct_var top(NewRootProduct("main"), ZYLAdopt);
  ASSERT_TRUE(top);

  ZYLPCBFileSelection selection;
  // Built without Path because this test never writes the file; only its name matters.
  const std::string file = _dir + "main.idf";
  ZYLListValZYLUnicodeString* files = NewTexts({file.c_str()});
  ZYLListValZYLUnicodeString* types = NewTexts({"idf"});
  // The only entry is recognized, so the call deletes both lists and no delete follows.
  ASSERT_EQ(selection.KeepRecognizedFiles(files, types), S_OK);
  auto* pieces = new PiecesFactory;
  auto* container = new AssemblyContainer(pieces);
  ZYLListValZYLBaseUnknown_var* products = nullptr;
  EXPECT_EQ(selection.ExtractProducts(container, top.Get(), products), S_OK);
  // The container goes before the factory it points to, and made is copied first because the last
  // Release may destroy the factory.
  container->Release();
  const int made = pieces->made;
  pieces->Release();
  ASSERT_NE(products, nullptr);
  // Takes ownership of the list, so it is freed even when an ASSERT below leaves the test early.
  const std::unique_ptr<ZYLListValZYLBaseUnknown_var> held(products);
  ASSERT_EQ(products->Size(), 1);
  EXPECT_EQ(made, 1);
  ZYLIPrdRepresentations_var representations((*products)[1]);
  ASSERT_TRUE(representations);
  ZYLUnicodeString path;
  // The full file path serves as the name of the representation as well as its path.
  EXPECT_EQ(representations->GetShapeRepresentationPath(ZYLUnicodeString(file.c_str()), path), S_OK);
  EXPECT_EQ(path.Std(), file);
}

// The representations a product keeps: one per name, the last path given.
TEST_F(BoardImportUITest, AProductKeepsOneFileRepresentationPerName) {
  ZYLIProduct_var product(NewRootProduct("P"), ZYLAdopt);
  ZYLIPrdRepresentations_var representations(product);
  ASSERT_TRUE(representations);
  // The flag reports whether the name was new: 1 for the first a, 0 for the second, which only
  // replaces /x/a.idf by /y/a.idf.
  int made = -1;
  EXPECT_EQ(representations->AddShapeRepresentation("a", "/x/a.idf", "", made, 1), S_OK);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(representations->AddShapeRepresentation("a", "/y/a.idf", "", made, 1), S_OK);
  EXPECT_EQ(made, 0);
  // An empty name or an empty path is refused, and the refused b leaves nothing behind, as its
  // lookup at the end fails.
  EXPECT_EQ(representations->AddShapeRepresentation("", "/y/b.idf", "", made, 1), E_FAIL);
  EXPECT_EQ(representations->AddShapeRepresentation("b", "", "", made, 1), E_FAIL);
  ZYLUnicodeString path;
  EXPECT_EQ(representations->GetShapeRepresentationPath("a", path), S_OK);
  EXPECT_EQ(path.Std(), "/y/a.idf");
  EXPECT_EQ(representations->GetShapeRepresentationPath("b", path), E_FAIL);
}

}  // namespace
