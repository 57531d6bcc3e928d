/*
 * Checks the board context tied to a document: a ZYLProduct or ZYLPart document gets one when a
 * window opens on it, and each set or unset of its value is published. The fixture starts a
 * session and then the frame driver for each test, and takes them down in reverse. Tests create
 * documents, open windows on them through ContextOfWindowOn and compare the pointers that come
 * back.
 */
#include "ZYLCallbackManager.h"
#include "ZYLDocument.h"
#include "ZYLFrameDriver.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLPCBProductExt.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr const char* BoardContextSession = "board context session";

class BoardContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(BoardContextSession, session), S_OK);
    ZYLFrameDriver::Setup();
  }
  void TearDown() override {
    ZYLFrameDriver::Teardown();
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    // The session goes last, after the models and storages. TearDown also runs when an ASSERT in
    // SetUp has failed, so there may be no session to delete.
    if (ZYLSession::GetPtrSession()) Delete_Session(BoardContextSession, 0, 0);
  }
  static ZYLPCBContext* ContextOfWindowOn(ZYLDocument* iDocument) {
    ZYLFrameDriver::OpenWindow(iDocument);
    return ZYLPCBProductExt::GetCurrentContextPtr();
  }
  ZYLMOExtTestPlugIn _plugIn;
};

TEST_F(BoardContextTest, EachProductOrPartDocumentHasOneContext) {
  EXPECT_EQ(ZYLPCBProductExt::GetCurrentContextPtr(), nullptr);
  ZYLDocument* product = ZYLDocument::Create("ZYLProduct", "");
  ZYLDocument* part = ZYLDocument::Create("ZYLPart", "");
  ASSERT_TRUE(product && part);
  ZYLPCBContext* first = ContextOfWindowOn(product);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ZYLPCBProductExt::GetCurrentContextPtr(), first);
  EXPECT_EQ(first->GetContext(), 0);
  ZYLPCBContext* second = ContextOfWindowOn(part);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // Opening the product again gives back the first context, although the part's window was current
  // in between.
  EXPECT_EQ(ContextOfWindowOn(product), first);
}

TEST_F(BoardContextTest, OtherDocumentsHaveNone) {
  ZYLDocument* other = ZYLDocument::Create("ZYLFeature", "");
  if (!other) GTEST_SKIP() << "no document of another type here";
  EXPECT_EQ(ContextOfWindowOn(other), nullptr);
}

TEST_F(BoardContextTest, EverySetAndUnsetNotifiesWithTheNewValue) {
  ZYLDocument* product = ZYLDocument::Create("ZYLProduct", "");
  ZYLPCBContext* context = ContextOfWindowOn(product);
  ASSERT_NE(context, nullptr);
  std::vector<int> seen;
  ZYLCallbackManager* manager = GetDefaultCallbackManager(context);
  ASSERT_NE(manager, nullptr);
  // The callback holds seen by reference, so it has to be removed before seen goes out of scope.
  const ZYLCallback cookie = manager->AddCallback(
      ZYLPCBContextChanged::ClassName(),
      [&seen, context](const char*, void* iPublisher, ZYLNotification* iNotification, void*, ZYLCallback) {
        EXPECT_EQ(iPublisher, static_cast<void*>(context));
        EXPECT_TRUE(iNotification && iNotification->IsAKindOf("ZYLPCBContextChanged"));
        seen.push_back(context->GetContext());
      });
  context->SetContext("CARTEEXISTING");
  // Setting the same value again still notifies, which is why 1 stands twice in the expected list.
  context->SetContext("CARTEEXISTING");
  context->UnsetContext();
  manager->RemoveCallback(cookie);
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(context->GetContext(), 0);
}

}  // namespace
