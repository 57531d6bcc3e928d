// Error reporting of the utilities: message boxes by display kind, the
// error class's copies.
#include "PpdTestSupport.h"
#include "ZYLDlgNotify.h"
#include "ZYLFrameDriver.h"
#include "ZYLPowerDistUtilsInputErr.h"
#include "ZYLPpdErrorHandler.h"

namespace {

using ppdtest::ScopedEnv;

// Members of the fixture are built before SetUp and destroyed after TearDown, so the catalog path
// is in force during both. Catalogs are reset on either side of a test because one test points the
// path elsewhere, and a catalog kept from it must not serve the next.
class PpdErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLFrameDriver::Setup();
    ZYLDlgNotify::Reset();
    ZYLMsgCatalog::ResetCatalogs();
  }
  void TearDown() override {
    ZYLFrameDriver::Teardown();
    ZYLMsgCatalog::ResetCatalogs();
  }
  ScopedEnv _catalogs{"ZYLMsgCatalogPath", PPD_MSG_DIR};
};

TEST_F(PpdErrors, DisplayErrorByKind) {
  struct Row {
    int kind;
    bool shown;
    const char* title;
    uint64_t style;
  };
  // Kinds 1 to 3 differ in title and style but share the message text. Kinds 4 and 5 open no box
  // here, although kind 4 does open a question box through DisplayErrorPnl.
  const std::vector<Row> rows = {{1, true, "Power Distribution Error", ZYLPpdErrorHandler::ErrorStyle},
                                 {2, true, "Power Distribution Warning", ZYLPpdErrorHandler::WarningStyle},
                                 {3, true, "Power Distribution Information", ZYLPpdErrorHandler::InformationStyle},
                                 {4, false, "", 0},
                                 {5, false, "", 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    ZYLDlgNotify::Reset();
    ZYLPowerDistUtilsInputErr* error =
        ZYLPowerDistUtilsInputErr::Create(ZYLPowerDistUtilsInputErr::UnableToLocateExe);
    const char* name = "scdc.exe";
    // The single parameter is put into the catalog text: "scdc.exe" gives "The analysis program
    // scdc.exe cannot be found."
    error->SetNLSParameters(1, &name);
    ZYLPpdErrorHandler handler;
    handler.DisplayError(row.kind, error);
    // Released before the record is read, so the recorded title and text have to stand without the
    // error.
    error->Release();
    const auto& shown = ZYLDlgNotify::GetShownMessages();
    ASSERT_EQ(shown.size(), row.shown ? 1u : 0u);
    if (!row.shown) continue;
    EXPECT_EQ(shown[0]._title, row.title);
    EXPECT_EQ(shown[0]._message, "The analysis program scdc.exe cannot be found.");
    EXPECT_EQ(shown[0]._style, row.style);
  }
}

TEST_F(PpdErrors, NothingShownWithoutCatalog) {
  ScopedEnv noCatalogs("ZYLMsgCatalogPath", "/nonexistent");
  // The reset has to follow the path change; otherwise a catalog read under the fixture's path
  // could still supply the text.
  ZYLMsgCatalog::ResetCatalogs();
  ZYLPowerDistUtilsInputErr* error = ZYLPowerDistUtilsInputErr::Create(ZYLPowerDistUtilsInputErr::InvalidInput);
  ZYLPpdErrorHandler handler;
  handler.DisplayError(1, error);
  handler.DisplayError(1, nullptr);
  error->Release();
  EXPECT_TRUE(ZYLDlgNotify::GetShownMessages().empty());
}

TEST_F(PpdErrors, DisplayErrorPnlAnswers) {
  struct Row {
    int kind;
    int queued;
    int answer;
    uint64_t style;
  };
  // The answer queued for a box is what the call returns, so kind 4 gives back Yes or OK as
  // queued. Kinds 5 and 0 open no box and return 0 even with Yes queued; a style of 0 marks those
  // rows.
  const std::vector<Row> rows = {{1, ZYLDlgNfyOK, ZYLDlgNfyOK, ZYLPpdErrorHandler::ErrorStyle},
                                 {3, ZYLDlgNfyOK, ZYLDlgNfyOK, ZYLPpdErrorHandler::InformationStyle},
                                 {4, ZYLDlgNfyYes, ZYLDlgNfyYes, ZYLPpdErrorHandler::QuestionStyle},
                                 {4, ZYLDlgNfyOK, ZYLDlgNfyOK, ZYLPpdErrorHandler::QuestionStyle},
                                 {5, ZYLDlgNfyYes, 0, 0},
                                 {0, ZYLDlgNfyYes, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    ZYLDlgNotify::Reset();
    ZYLDlgNotify::QueueAnswer(row.queued);
    ZYLPpdErrorHandler handler;
    EXPECT_EQ(handler.DisplayErrorPnl(row.kind, "message", "title"), row.answer);
    const auto& shown = ZYLDlgNotify::GetShownMessages();
    ASSERT_EQ(shown.size(), row.style ? 1u : 0u);
    if (row.style) {
      EXPECT_EQ(shown[0]._style, row.style);
      EXPECT_EQ(shown[0]._box, "dummy");
      EXPECT_EQ(shown[0]._message, "message");
      EXPECT_EQ(shown[0]._title, "title");
    }
  }
}

TEST_F(PpdErrors, CloneKeepsEverything) {
  ZYLPowerDistUtilsInputErr* error = ZYLPowerDistUtilsInputErr::Create(ZYLPowerDistUtilsInputErr::UnableToLocateExe);
  const char* name = "winedsa.exe";
  error->SetNLSParameters(1, &name);
  error->Setup("source", 12);
  // The clone is an object of its own with its own reference, hence the two Release calls at the
  // end.
  ZYLError* clone = error->CloneSelf();
  EXPECT_TRUE(clone->IsAKindOf("ZYLPowerDistUtilsInputErr"));
  EXPECT_TRUE(clone->IsAKindOf("ZYLInputError"));
  EXPECT_EQ(clone->GetId(), 3u);
  EXPECT_STREQ(clone->GetMsgId(), "UnableToLocateExe");
  EXPECT_STREQ(clone->GetMsgCatalog(), "ZYLPowerDistUtilsErrMsgCat");
  ASSERT_EQ(clone->GetParameterCount(), 1);
  // Parameters are counted from 1, so the sole one is number 1 and not 0.
  EXPECT_EQ(clone->GetParameter(1)->Std(), "winedsa.exe");
  // Starts at 7 so that the 0 read afterwards proves GetErrorTable wrote the count.
  unsigned int count = 7;
  const ZYLErrDsc* table = nullptr;
  clone->GetErrorTable(&count, &table);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(ZYLPowerDistUtilsInputErr::CreateItself(), nullptr);
  clone->Release();
  error->Release();
}

}  // namespace
