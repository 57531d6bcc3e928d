/*
 * Drives a catalog table view from a real query to its buttons. Each test opens a session; the
 * test then fills a chapter with three descriptions, queries it and builds a view on the result. A
 * counting subclass records which virtual handler ran and still calls the base one, so call counts
 * and visibility can be checked together.
 */
#include "ZYLCatalogDocument.h"
#include "ZYLCatalogTableView.h"

#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLSession.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kSession = "catalog view session";

// A view whose handlers count their calls, then do the base handling.
class CountingView : public ZYLCatalogTableView {
 public:
  using ZYLCatalogTableView::ZYLCatalogTableView;
  int closes = 0;
  int cancels = 0;
  void OnZYLCatalogTableViewWindCloseNotification(ZYLCommand* p, ZYLNotification* n, ZYLCommandClientData d) override {
    ++closes;
    ZYLCatalogTableView::OnZYLCatalogTableViewWindCloseNotification(p, n, d);
  }
  void OnZYLCatalogTableViewCancelNotification(ZYLCommand* p, ZYLNotification* n, ZYLCommandClientData d) override {
    ++cancels;
    ZYLCatalogTableView::OnZYLCatalogTableViewCancelNotification(p, n, d);
  }
};

class CatalogTableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLSession* session = nullptr;
    // A fatal failure here makes the test framework skip the test body, so no document is made
    // without a session.
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
  }
  void TearDown() override { Delete_Session(kSession, 0, 0); }
};

// The view shows the query's descriptions under the chapter's name; its
// CANCEL and window close reach the overriding handlers and hide it; OK
// only publishes.
TEST_F(CatalogTableViewTest, TheViewShowsTheResultAndHandsItsButtonsToItsHandlers) {
  ZYLDocument* document = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New(ZYLCatalogDocumentType, document), S_OK);
  ZYLICatalogChapterFactory_var factory(document->GetRootContainer("ZYLICatalogChapterFactory"), ZYLAdopt);
  ZYLICatalogChapter* raw = nullptr;
  ASSERT_EQ(factory->CreateChapter("Components", 1, raw), S_OK);
  ZYLICatalogChapter_var chapter(raw, ZYLAdopt);
  chapter->AddKeyword("PartNumber", "String");
  for (const char* part : {"P1", "P2", "P3"}) {
    ZYLICatalogDescription* description = nullptr;
    ASSERT_EQ(chapter->AddDescription(description), S_OK);
    description->SetValue("PartNumber", part);
    description->Release();
  }
  ZYLICatalogQueryResult* result = nullptr;
  ASSERT_EQ(ZYLICatalogQuery_var(chapter)->Query("", result), S_OK);

  auto* view = new CountingView(nullptr, "Components", result, nullptr);
  // The view took its own reference when it was built, so the result outlives this release.
  result->Release();
  EXPECT_EQ(view->GetChapterName().Std(), "Components");
  EXPECT_EQ(view->GetLineCount(), 3);
  ZYLICatalogDescription_var second(view->GetLine(2), ZYLAdopt);
  ZYLUnicodeString value;
  ASSERT_TRUE(second);
  second->GetValue("PartNumber", value);
  EXPECT_EQ(value.Std(), "P2");
  // Three descriptions were added and lines count from 1, so 4 is the first index past the end.
  EXPECT_FALSE(ZYLICatalogDescription_var(view->GetLine(4), ZYLAdopt));
  EXPECT_EQ(view->GetVisibility(), ZYLDlgShow);

  EXPECT_EQ(view->PressOK(), 1);
  EXPECT_EQ(view->GetVisibility(), ZYLDlgShow);
  EXPECT_EQ(view->PressCancel(), 1);
  EXPECT_EQ(view->cancels, 1);
  EXPECT_EQ(view->GetVisibility(), ZYLDlgHide);
  // Shown again so that the hidden state checked after Close comes from the close handler and not
  // from the earlier CANCEL.
  view->SetVisibility(ZYLDlgShow);
  EXPECT_EQ(view->Close(), 1);
  EXPECT_EQ(view->closes, 1);
  // Still 1 from the earlier press: closing the window must not run the CANCEL handler too.
  EXPECT_EQ(view->cancels, 1);
  EXPECT_EQ(view->GetVisibility(), ZYLDlgHide);
  view->Release();
  ZYLDocumentServices::Remove(document, 1);
}

}  // namespace
