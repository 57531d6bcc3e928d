/*
 * Leads the import in context through its states: a plane is picked, then the board file is chosen
 * and, if that file has placements, the library file too. At the pick the command fills a parse
 * context from the UI-active path and publishes it in ZYLPcbParseContext::Ctx, a plain pointer
 * shared with the other imports. Many of the checks are about who owns that context, who deletes
 * it and what the pointer holds afterwards. Reader actions that count boards show whether a file
 * was parsed. A window and an active path have to be in place before the command starts.
 */
#include "BoardCommandFrame.h"
#include "BoardShapeFixture.h"
#include "CountingReaderActions.h"
#include "ZYLCommandHeader.h"
#include "ZYLDlgNotify.h"
#include "ZYLFrameDriver.h"
#include "ZYLGeoFactory.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPCBImportContextCmd.h"
#include "ZYLPCBImportContextFiles.h"
#include "ZYLPCBSaveCatalog.h"
#include "ZYLPcbParseContext.h"
#include "ZYLPlane.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Only a header, with no component in it: enough for the library step to go on to the parse.
const std::string kLibrary = ".HEADER\nLIBRARY_FILE 2.0 \"g\" d 1\n.END_HEADER\n";

// A product document with a board under its root, edited in context: the
// UI-active path runs from the root through the board's instance to its
// part. The command behind the header "ImportContext"; the reader's
// actions count.
class ImportContextCommand : public BoardShapeTest {
 protected:
  void SetUp() override {
    BoardShapeTest::SetUp();
    BoardCommandFrameUp();
    // The reader is given the address of a fixture member, so TearDown has to put null back before
    // the fixture goes.
    ZYLPcbParseContext::SetDefaultActions(&_counter);
    (new ZYLCommandHeader("ImportContext", "BoardCommands", "ZYLPCBImportContextCmd"))->Release();
    _base = ::testing::TempDir() + "incontext-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    _board = AddObject("Board", "ElecBoard");
    ZYLFrameDriver::OpenWindow(_document);
  }
  void TearDown() override {
    BoardCommandFrameDown();
    // Takes care of a context still published when a test stops at a failed assertion; deleting
    // null does nothing.
    delete ZYLPcbParseContext::Ctx;
    ZYLPcbParseContext::Ctx = nullptr;
    ZYLPcbParseContext::SetDefaultActions(nullptr);
    for (const std::string& file : _files) std::remove(file.c_str());
    // The board's reference is dropped before the base fixture takes its document down.
    _board = NULL_var;
    BoardShapeTest::TearDown();
  }
  // Writes the text and notes the path for removal in TearDown. The stream is a temporary that
  // closes at the end of its statement, so the file is complete before the path is returned. The
  // same extension used twice overwrites the file and lists it twice, and the second removal has
  // no effect.
  std::string File(const char* iExtension, const std::string& iText) {
    _files.push_back(_base + iExtension);
    std::ofstream(_files.back(), std::ios::binary) << iText;
    return _files.back();
  }
  // The UI-active path: the root, the board's instance, its part, the first
  // iLevels of them.
  void EditInContext(int iLevels = 3) {
    ZYLPathElement active;
    // Ordered from the outside in, so 2 levels give the root and the board's instance and leave
    // out the part.
    ZYLBaseUnknown* levels[] = {_root.Get(), Instance(_board).Get(), PartOf(_board)->GetPrtPart()};
    for (int i = 0; i < iLevels; ++i) active.AddChildElement(levels[i]);
    ZYLFrameDriver::Editor()->SetUIActiveObject(active);
  }
  ZYLPCBImportContextCmd* Start() {
    ZYLFrameDriver::StartCommand("ImportContext");
    auto* command = dynamic_cast<ZYLPCBImportContextCmd*>(ZYLFrameDriver::CurrentCommand());
    EXPECT_NE(command, nullptr);
    return command;
  }
  int PickPlane() {
    // Each call makes a new plane in the board's part, so a second pick is not the same object as
    // the first.
    ZYLPlane* plane = PartOf(_board)->GetGeometricContainer()->CreatePlane(
        ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    return ZYLFrameDriver::Pick(ZYLMake<ZYLPathElement>(plane).Get());
  }
  static void Choose(ZYLDlgFile* iBox, const std::string& iPath) {
    // The path must be queued before Show, as the answer that the box will find.
    ZYLFrameDriver::QueueFile(iPath.c_str());
    iBox->Show();
    ZYLFrameDriver::Pump();
  }
  static void Cancel(ZYLDlgFile* iBox) {
    iBox->PublishNotification(ZYLMake<ZYLDlgDiaCANCELNotification>().Get());
    ZYLFrameDriver::Pump();
  }

  CountingReaderActions _counter;
  ZYLIProduct_var _board;
  std::string _base;
  std::vector<std::string> _files;
};

TEST_F(ImportContextCommand, APlanePickOpensTheBoardFileBoxWithTheContextFilled) {
  EditInContext();
  ZYLPCBImportContextCmd* command = Start();
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PlaneSelect");
  EXPECT_EQ(command->GetBoardFileBox()->GetVisibility(), ZYLDlgHide);
  EXPECT_EQ(command->GetLibraryFileBox()->GetVisibility(), ZYLDlgHide);
  // Starting the command leaves the shared pointer alone; a context is first published at the
  // pick.
  EXPECT_EQ(ZYLPcbParseContext::Ctx, nullptr);
  ASSERT_EQ(PickPlane(), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "Selectidf");
  EXPECT_EQ(command->GetBoardFileBox()->GetVisibility(), ZYLDlgShow);
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  ASSERT_NE(context, nullptr);
  // The published context and the command's own are one object, not two copies, so deleting either
  // deletes both.
  EXPECT_EQ(context, command->GetOwnContext());
  EXPECT_EQ(context->GetContextBoard().Get(), _board.Get());
  EXPECT_EQ(context->GetRootProduct().Get(), _root.Get());
  ASSERT_NE(context->GetPathElementBoard(), nullptr);
  // The three elements that EditInContext sets by default: root, instance and part.
  EXPECT_EQ(context->GetPathElementBoard()->GetSize(), 3);
  ASSERT_NE(context->GetPathElement(), nullptr);
  EXPECT_STREQ(command->GetBoardFileBox()->GetFilterStrings()[1].CastToCharPtr(), "*.idf");
  EXPECT_STREQ(command->GetResourceFilename(0), "ZYLPCBImportContextCmd");
  EXPECT_STREQ(command->GetBoardFileBox()->GetResourceFilename(0), "ZYLPCBIdfFile");
}

TEST_F(ImportContextCommand, WithoutGrandfatherThePlaneIsAskedAgainAndEachPickKeepsOneContext) {
  // The board's instance is the UI-active object: no root above its father.
  EditInContext(2);
  ZYLPCBImportContextCmd* command = Start();
  ASSERT_NE(command, nullptr);
  PickPlane();
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PlaneSelect");
  EXPECT_EQ(command->GetBoardFileBox()->GetVisibility(), ZYLDlgHide);
  // A context is made and published even though this pick does not lead on to the file box.
  ZYLPcbParseContext* first = ZYLPcbParseContext::Ctx;
  ASSERT_NE(first, nullptr);
  // The second pick's context replaces the first, which is deleted (the
  // leak check sees it otherwise).
  PickPlane();
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PlaneSelect");
  ASSERT_NE(ZYLPcbParseContext::Ctx, nullptr);
  // The two contexts' addresses are not compared with each other, since the second may be given
  // the memory that the first has just freed.
  EXPECT_EQ(ZYLPcbParseContext::Ctx, command->GetOwnContext());
  command->End(ZYLStateEndCancel, nullptr);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLPcbParseContext::Ctx, nullptr);
}

TEST_F(ImportContextCommand, ABoardFileWithoutPlacementsIsParsedAtOnce) {
  EditInContext();
  ZYLPCBImportContextCmd* command = Start();
  ASSERT_NE(command, nullptr);
  PickPlane();
  // Header and outline without a placement section: nothing refers to a library, so this OK goes
  // straight to the parse.
  Choose(command->GetBoardFileBox(), File(".idf", kIdfHeader + kIdfOutline));
  EXPECT_EQ(_counter.boards, 1);
  // The context lasts no longer than its parse; both it and the command are gone after the OK.
  EXPECT_EQ(ZYLPcbParseContext::Ctx, nullptr);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
}

TEST_F(ImportContextCommand, PlacementsAskForTheLibraryAndTheCatalogBoxToggles) {
  EditInContext();
  ZYLPCBImportContextCmd* command = Start();
  ASSERT_NE(command, nullptr);
  PickPlane();
  Choose(command->GetBoardFileBox(), File(".idf", kIdfHeader + kIdfOutline + kIdfPlacement));
  // The placements hold the parse back until a library has been named.
  EXPECT_EQ(_counter.boards, 0);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "Selectlib");
  ZYLPCBLibFile* library = command->GetLibraryFileBox();
  EXPECT_EQ(library->GetVisibility(), ZYLDlgShow);
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->SayIfUsingCatalog(), 0);
  // Each click turns the flag over, 0 to 1 and back to 0, on the context already published. The
  // state stays at the library step throughout, so the file can still be chosen afterwards.
  ASSERT_EQ(ZYLFrameDriver::Click("catalogutil"), 1);
  EXPECT_EQ(context->SayIfUsingCatalog(), 1);
  ASSERT_NE(command->GetCatalogBox(), nullptr);
  EXPECT_EQ(command->GetCatalogBox()->GetVisibility(), ZYLDlgShow);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "Selectlib");
  ASSERT_EQ(ZYLFrameDriver::Click("catalogutil"), 1);
  EXPECT_EQ(context->SayIfUsingCatalog(), 0);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "Selectlib");
  Choose(library, File(".lib", kLibrary));
  // If a context is still published when this fails, its parse error is printed, which tells a
  // failed parse from one that never began.
  EXPECT_EQ(_counter.boards, 1) << (ZYLPcbParseContext::Ctx ? ZYLPcbParseContext::Ctx->GetParseError() : "");
  EXPECT_EQ(ZYLPcbParseContext::Ctx, nullptr);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
}

TEST_F(ImportContextCommand, CancelParsesNothingAndLeavesAnotherImportsContext) {
  EditInContext();
  struct Case {
    const char* name;
    int boxes;  // how far the user goes before cancelling
  };
  for (const Case& c : {Case{"before the pick", 0}, Case{"board file box", 1}, Case{"library box", 2}}) {
    SCOPED_TRACE(c.name);
    // A board document's import waits for its library window.
    auto* pending = new ZYLPcbParseContext;
    ZYLPcbParseContext::Ctx = pending;
    ZYLPCBImportContextCmd* command = Start();
    ASSERT_NE(command, nullptr);
    if (c.boxes == 0) {
      command->End(ZYLStateEndCancel, nullptr);
    } else {
      PickPlane();
      EXPECT_NE(ZYLPcbParseContext::Ctx, pending);
      if (c.boxes == 1) {
        Cancel(command->GetBoardFileBox());
      } else {
        // The placements are needed here: without them this OK would parse the board and end the
        // command before the library box could be cancelled.
        Choose(command->GetBoardFileBox(), File(".idf", kIdfHeader + kIdfOutline + kIdfPlacement));
        Cancel(command->GetLibraryFileBox());
      }
    }
    ZYLFrameDriver::Pump();
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    // The counter is not reset between passes, so zero here also speaks for the passes before.
    EXPECT_EQ(_counter.boards, 0);
    // The pending context has not been freed, so no newer one can share its address and equal
    // pointers do mean the same object.
    EXPECT_EQ(ZYLPcbParseContext::Ctx, pending);
    delete pending;
    ZYLPcbParseContext::Ctx = nullptr;
  }
}

TEST_F(ImportContextCommand, AContextAnotherOwnerDeletedIsNeitherUsedNorDeletedAgain) {
  // A board document's load or an import window's OK or CANCEL deletes the
  // published context, which is this command's after its pick.
  EditInContext();
  struct Case {
    const char* name;
    int boxes;  // the box shown when the other owner deletes the context
  };
  for (const Case& c : {Case{"board file box", 1}, Case{"library box", 2}}) {
    SCOPED_TRACE(c.name);
    ZYLPCBImportContextCmd* command = Start();
    ASSERT_NE(command, nullptr);
    // A hard check, because the deletion below must hit the context that this pick published.
    ASSERT_EQ(PickPlane(), 1);
    if (c.boxes == 2) Choose(command->GetBoardFileBox(), File(".idf", kIdfHeader + kIdfOutline + kIdfPlacement));
    delete ZYLPcbParseContext::Ctx;
    ZYLPcbParseContext::Ctx = nullptr;
    // The command is not told of the deletion by any call here, yet its own context must read as
    // null; a plain copy of the pointer would now dangle.
    EXPECT_EQ(command->GetOwnContext(), nullptr);
    if (c.boxes == 1) {
      // OK on the board file box finds no context to fill: nothing parsed.
      Choose(command->GetBoardFileBox(), File(".idf", kIdfHeader + kIdfOutline));
    } else {
      // The library's text does not matter, as no parse may follow; an empty file will do.
      Choose(command->GetLibraryFileBox(), File(".lib", ""));
    }
    ZYLFrameDriver::Pump();
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    EXPECT_EQ(_counter.boards, 0);
    EXPECT_EQ(ZYLPcbParseContext::Ctx, nullptr);
  }
}

}  // namespace
