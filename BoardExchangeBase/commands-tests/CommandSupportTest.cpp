/*
 * Checks the helpers that put errors and refusals into message boxes, and the framework name in
 * the commands' metaclasses. The box tests pass a box pointer to a helper, read the list of shown
 * messages and then release the box. They need the message catalogs loaded first, since expected
 * and shown texts both come from there.
 */
#include "ZYLBoardServices.h"
#include "ZYLDlgNotify.h"
#include "ZYLFrameDriver.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPCBCommandSupport.h"
#include "ZYLPCBCreateBoardCmd.h"
#include "ZYLPCBCreateTechnoObjCmd.h"
#include "ZYLPCBErrors.h"
#include "ZYLPCBExportCmd.h"
#include "ZYLPCBExportWindow.h"
#include "ZYLPCBImportContextCmd.h"
#include "ZYLPCBImportContextFiles.h"
#include "ZYLPCBPrismCmd.h"
#include "ZYLPCBWindowsTechno.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The boxes the commands show for the errors they catch, read with the
// board libraries' catalogs.
class CommandSupportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("ZYLMsgCatalogPath", ZYL_PCB_MSG_DIR, 1);
    // Has to follow the change of the path, so that catalogs are looked up there afresh.
    ZYLMsgCatalog::ResetCatalogs();
    ZYLFrameDriver::Setup();
    ZYLDlgNotify::Reset();
  }
  void TearDown() override {
    ZYLFrameDriver::Teardown();
    ZYLDlgNotify::Reset();
    ::unsetenv("ZYLMsgCatalogPath");
    ZYLMsgCatalog::ResetCatalogs();
  }
  // Expected texts are read from the catalog too, so a new wording does not break the tests.
  static std::string Text(const char* iKey) { return BuildMessZYLUni(iKey, ZYLPCBErrorCatalog).Std(); }
};

TEST_F(CommandSupportTest, CaughtErrorsShowTheRefusalOrTheirOwnText) {
  struct Case {
    const char* key;
    std::string message;
  };
  // ERR_1000 is replaced by the text of ERR_1001, while NoPad keeps its own.
  for (const Case& c : {Case{"ERR_1000", Text("ERR_1001")}, Case{"NoPad", Text("NoPad")}}) {
    SCOPED_TRACE(c.key);
    ZYLDlgNotify::Reset();
    ZYLDlgNotify* box = nullptr;
    ZYLPCBInternalError* error = new ZYLPCBInternalError(3, c.key, ZYLPCBErrorCatalog);
    ZYLPCBShowCaughtError(box, error, "Where");
    // The test made the error and gives up its own reference once the box is shown.
    error->Release();
    ASSERT_NE(box, nullptr);
    const auto& shown = ZYLDlgNotify::GetShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]._box, "__");
    EXPECT_EQ(shown[0]._style, ZYLPCBRefusalStyle);
    EXPECT_EQ(shown[0]._message, c.message);
    EXPECT_EQ(shown[0]._title, Text("ERR_0001"));
    ZYLPCBReleaseBox(box);
    // Releasing also sets the caller's pointer to null.
    EXPECT_EQ(box, nullptr);
  }
}

TEST_F(CommandSupportTest, ASecondRefusalLetsTheFirstBoxGo) {
  ZYLDlgNotify* box = nullptr;
  ZYLPCBShowRefusalKeys(box, "ERR_1001", "ERR_0001");
  ZYLPCBShowRefusalKeys(box, "ERR_1001", "NoAdhesion");
  ZYLFrameDriver::Pump();
  ASSERT_NE(box, nullptr);
  // The list counts boxes shown, not boxes alive, so the released first one still counts.
  EXPECT_EQ(ZYLDlgNotify::GetShownMessages().size(), 2u);
  EXPECT_EQ(ZYLDlgNotify::GetShownMessages()[1]._title, Text("NoAdhesion"));
  ZYLPCBReleaseBox(box);
}

// Every class of the commands names the board framework.
TEST(BoardCommandClasses, NameTheBoardFramework) {
  // The class name is added to a failure because all classes share this one check.
  for (const ZYLMetaClass* meta :
       {ZYLPCBCreateBoardCmd::MetaObject(), ZYLPCBCreateTechnoObjCmd::MetaObject(), ZYLPCBWindowsTechno::MetaObject(),
        ZYLPCBExportCmd::MetaObject(), ZYLPCBExportWindow::MetaObject(), ZYLPCBImportContextCmd::MetaObject(),
        ZYLPCBIdfFile::MetaObject(), ZYLPCBLibFile::MetaObject(), ZYLPCBPrismCmd::MetaObject()})
    EXPECT_STREQ(meta->GetFrameworkName(), "BoardExchangeBase") << meta->IsA();
}

}  // namespace
