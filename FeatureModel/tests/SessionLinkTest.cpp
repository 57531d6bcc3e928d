// The session link: the session's supervisor of links between documents.
// A dirty symbolic link makes it refresh the starter document's records of
// pointing documents and clean the links; no dirty link, or links counted,
// changes nothing. A design in context records the document to save.
#include "ZYLApplication.h"
#include "ZYLCommandSelector.h"
#include "ZYLDocument.h"
#include "ZYLDocumentProperty.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISpecObject.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLRoll.h"
#include "ZYLSession.h"
#include "ZYLSessionLink.h"
#include "ZYLSpecObject.h"
#include "ZYLStarterDocument.h"
#include "ZYLStorageManager.h"
#include "ZYLSymbolicLink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs a session with two part documents, A and B, in a temporary folder, and drives the session's
// supervisor through its interface. Each link test first records in A's properties that A points
// to B, then puts a dirty symbolic link on B's root and calls ManageLink. The outcome is read from
// the starter document, where each document has an associated feature with a list of the documents
// pointing to it. The tests share the global ActiveLinkCount, which must be zero for ManageLink to
// do its work, so the fixture clears it and later restores it.
class SessionLink : public ::testing::Test {
 protected:
  void SetUp() override {
    _keptCount = ActiveLinkCount;
    ActiveLinkCount = 0;
    // The process id keeps test programs that run at the same time out of each other's folder.
    _folder = fs::temp_directory_path() / ("slink18_" + std::to_string(::getpid()));
    fs::create_directories(_folder);
    _app = new ZYLApplication;
    ZYLRoll::CreateMain()->SetRollCS(_folder.c_str());
    ZYLSession* session = nullptr;
    // A failure here leaves SetUp at once and the test body is skipped, but TearDown still runs,
    // with both documents null.
    ASSERT_EQ(Create_Session("link session", session), S_OK);
    _session = session;
    _a = Part("A.ZYLPart", _rootA);
    _b = Part("B.ZYLPart", _rootB);
  }
  void TearDown() override {
    // Clean-up mirrors SetUp: links and models go before the session, and the session before the
    // roll and the application created ahead of it.
    ZYLSymbolicLink::RemoveAll();
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session("link session", 1, 0);
    ZYLRoll::DeleteMain();
    ZYLCommandSelector::DeleteCommandSelectorInstance();
    _app->Release();
    ActiveLinkCount = _keptCount;
    // With an error code remove_all reports failure instead of throwing, so a file that cannot be
    // deleted does not fail the test.
    std::error_code ec;
    fs::remove_all(_folder, ec);
  }
  ZYLDocument* Part(const char* iFile, ZYLMOPlug*& oRoot) {
    ZYLDocument* document = ZYLDocument::Create("ZYLPart", (_folder / iFile).c_str());
    // The root container is created without a parent and attached to the document; the second
    // container is then created under that root.
    oRoot = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    document->AddContainerToDocument(oRoot);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", oRoot, 1, "ZYLContainer");
    return document;
  }
  static ZYLFeatContainer* Features(ZYLMOPlug* iRoot) {
    ZYLIFeatPlug_var plug(iRoot);
    return plug ? plug->GetFeatContainer() : nullptr;
  }
  ZYLStarterDocument* Starter() {
    ZYLIDocData_var data(_session->GetStarterDocument());
    return data ? dynamic_cast<ZYLStarterDocument*>(data->GetImpl(1)) : nullptr;
  }
  // Dereferences the starter document and B's feature unchecked, so a test should first be sure
  // that Starter() is not null.
  int PointingOfB() { return Starter()->GiveAssociatedFeature(_b)->GetListSize("PointingDocList"); }
  // A dirty root link on B's root container, pointed at from A's.
  ZYLSymbolicLink* LinkFromAToB() {
    ZYLSymbolicLink* link = ZYLSymbolicLink::create(_rootB);
    if (link) link->AddInverseLink(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(_rootA)));
    return link;
  }
  static HRESULT ManageLink() {
    ZYLISupervise_var supervise(ZYLSession::GetPtrSession());
    // A session without the interface gives E_FAIL, which the callers' comparison with 0 turns
    // into a test failure.
    return supervise ? supervise->ManageLink() : E_FAIL;
  }

  int32_t _keptCount = 0;
  fs::path _folder;
  ZYLMOExtTestPlugIn _plugIn;
  ZYLApplication* _app = nullptr;
  ZYLSession* _session = nullptr;
  ZYLDocument* _a = nullptr;
  ZYLDocument* _b = nullptr;
  ZYLMOPlug* _rootA = nullptr;
  ZYLMOPlug* _rootB = nullptr;
};

TEST_F(SessionLink, TheSessionAnswersWithTheSessionLink) {
  ZYLISupervise_var supervise(ZYLSession::GetPtrSession());
  ASSERT_TRUE(supervise);
  EXPECT_NE(dynamic_cast<ZYLSessionLink*>(supervise->GetImpl(1)), nullptr);
}

TEST_F(SessionLink, ADirtyLinkRefreshesThePointingListsAndIsCleaned) {
  ASSERT_NE(Starter(), nullptr);
  // A points to B; only A's record was told.
  _a->GetDocumentProperty(1)->CreateDocumentLinkRelation(_b, 0);
  // B's list is still empty although A already links to B, so the 1 found later can only come from
  // ManageLink.
  ASSERT_EQ(PointingOfB(), 0);
  ZYLSymbolicLink* link = LinkFromAToB();
  ASSERT_NE(link, nullptr);
  ASSERT_EQ(link->IsDirty(1), 1);
  EXPECT_EQ(ManageLink(), 0);
  EXPECT_EQ(PointingOfB(), 1);
  // List positions start at 1, so the single entry is at position 1.
  EXPECT_EQ(Starter()->GiveAssociatedFeature(_b)->GetSpecObject("PointingDocList", 1),
            Starter()->GiveAssociatedFeature(_a));
  EXPECT_EQ(link->IsDirty(1), 0) << "every link is clean afterwards";
}

TEST_F(SessionLink, NoDirtyLinkOrCountedLinksChangeNothing) {
  _a->GetDocumentProperty(1)->CreateDocumentLinkRelation(_b, 0);
  ZYLSymbolicLink* link = LinkFromAToB();
  ASSERT_NE(link, nullptr);
  ActiveLinkCount = 1;
  // The return value is 0 whether or not work was done; only the list and the dirty state tell the
  // cases apart.
  EXPECT_EQ(ManageLink(), 0);
  EXPECT_EQ(PointingOfB(), 0) << "links counted: nothing";
  EXPECT_EQ(link->IsDirty(1), 1);
  // With the count back at zero, the link's clean state alone must hold back the second call.
  ActiveLinkCount = 0;
  link->ChangeDirtyState(0, 1);
  EXPECT_EQ(ManageLink(), 0);
  EXPECT_EQ(PointingOfB(), 0) << "no dirty link: not even the records change";
}

TEST_F(SessionLink, ADesignInContextSavesTheLinkedDocumentWithTheMaster) {
  ZYLFeatContainer* features = Features(_rootA);
  ASSERT_NE(features, nullptr);
  ZYLSpecObject* startup =
      ZYLSpecObject::CreateStartUp(ZYLUnicodeString("SlDesign"), ZYLUnicodeString("SlDesign"), features);
  startup->AddAttribute(ZYLUnicodeString("Context"), tk_string);
  ZYLISpecObject_var design(startup);
  ASSERT_TRUE(design);
  ZYLBaseUnknown_var attribute(design->GetAttribute("Context"), ZYLAdopt);
  ASSERT_TRUE(attribute);
  EXPECT_EQ(ZYLSessionLink::SearchDocumentOfAttribute(attribute.Get()), _a);

  // The master's link table gets B's root as a pointed entry to save.
  ZYLDocumentProperty* table = _a->GetDocumentProperty(1);
  ASSERT_NE(table, nullptr);
  // The table may already hold entries, so the checks compare with this count and not with a fixed
  // number.
  const int32_t before = table->GetNbOfPointedSymbols();
  ZYLISupervise_var supervise(ZYLSession::GetPtrSession());
  EXPECT_EQ(supervise->ManageSaveForDesignInContext(nullptr, _rootB), 0);
  EXPECT_EQ(supervise->ManageSaveForDesignInContext(_rootA, _rootB), 0) << "not an attribute: nothing";
  EXPECT_EQ(table->GetNbOfPointedSymbols(), before);
  // Same target as the call before, but now with a real attribute: its document is A, and A's
  // table grows by exactly one.
  EXPECT_EQ(supervise->ManageSaveForDesignInContext(attribute.Get(), _rootB), 0);
  EXPECT_EQ(table->GetNbOfPointedSymbols(), before + 1);
}

}  // namespace
