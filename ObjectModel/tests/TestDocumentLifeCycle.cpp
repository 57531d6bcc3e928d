// Documents in the session: creation, notifications, renaming, locks,
// removal and the end of the session.
#include "SessionFixture.h"
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLNotifications.h"
#include "ZYLSessionExtensions.h"

#include <string>
#include <vector>

namespace {

// Records the notifications it receives: "<class> <document storage name>".
struct EventLog {
  std::vector<std::string> _lines;
  ZYLCallbackFunction Recorder() {
    return [this](const char*, void*, ZYLNotification* n, void*, ZYLCallback) {
      auto* dn = dynamic_cast<ZYLDocumentNotification*>(n);
      std::string line = n->IsA();
      if (dn && dn->GiveDocument()) line += std::string(" ") + dn->GiveDocument()->StorageName().ConvertToChar();
      if (auto* name = dynamic_cast<ZYLNameModificationNotification*>(n))
        line += std::string(" ") + name->GiveOldName().ConvertToChar() + "->" + name->GiveNewName().ConvertToChar();
      _lines.push_back(line);
    };
  }
};

using LifeCycle = SessionFixture;

TEST_F(LifeCycle, SessionPublishesCreateThenInitialiseThenRemove) {
  ZYLSession* session = ZYLSession::GetPtrSession();
  ZYLIDocLifeEvents_var events(session);
  ASSERT_TRUE(!!events);
  EXPECT_STREQ(events->GetCreateDocumentNotification(), "ZYLSessionEventsExtEvtCreateDocumentNotificationEvt");
  EXPECT_STREQ(events->GetInitializeDocumentNotification(),
               "ZYLSessionEventsExtEvtInitializeDocumentNotificationEvt");
  EXPECT_STREQ(events->GetRemoveDocumentNotification(), "ZYLSessionEventsExtEvtRemoveDocumentNotificationEvt");

  EventLog log;
  ZYLCallbackManager* manager = GetDefaultCallbackManager(session);
  ASSERT_EQ(manager, events->GetCallbackManager());
  for (const char* e : {events->GetCreateDocumentNotification(), events->GetInitializeDocumentNotification(),
                        events->GetRemoveDocumentNotification()})
    manager->AddCallback(e, log.Recorder());

  ZYLDocument* document = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New("ZYLPart", document), S_OK);
  EXPECT_EQ(ZYLDocumentServices::Remove(document), S_OK);
  const std::vector<std::string> expected = {
      "ZYLCreateDocumentNotification ZYLPart1.ZYLPart",
      "ZYLInitializeDocumentNotification ZYLPart1.ZYLPart",
      "ZYLRemoveDocumentNotification ZYLPart1.ZYLPart",
  };
  EXPECT_EQ(log._lines, expected);
  // Init ran between the two first notifications.
  EXPECT_EQ(FakeTypeLog::Get()._calls.front(), "Init 1");
}

TEST_F(LifeCycle, RenameMovesTheDocumentInTheSessionAndTellsSubscribers) {
  ZYLDocument* document = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New("ZYLPart", document), S_OK);
  ZYLIDocModificationEvents_var events(document);
  ASSERT_TRUE(!!events);
  EventLog log;
  events->GetCallbackManager()->AddCallback(events->GetNameModificationNotification(), [&](auto... a) {
    // The session already holds the new name when subscribers hear of it.
    EXPECT_EQ(GetDocumentFromStorageName("/work/a.ZYLPart"), document);
    log.Recorder()(a...);
  });
  document->storageName("/work/a.ZYLPart");
  document->storageName("/work/a.ZYLPart");  // same name: still announced
  EXPECT_EQ(GetDocumentFromStorageName("ZYLPart1.ZYLPart"), nullptr);
  const std::vector<std::string> expected = {
      "ZYLNameModificationNotification /work/a.ZYLPart ZYLPart1.ZYLPart->/work/a.ZYLPart",
      "ZYLNameModificationNotification /work/a.ZYLPart /work/a.ZYLPart->/work/a.ZYLPart",
  };
  EXPECT_EQ(log._lines, expected);
  EXPECT_STREQ(events->GetNameModificationNotification(), "ZYLDocumentEventsExtEvtNameModificationNotificationEvt");
}

TEST_F(LifeCycle, NameLookupFollowsTheKeyRules) {
  ZYLDocument* doc = ZYLDocument::Create("ZYLPart", "/a/B.ZYLPart;");
  ASSERT_NE(doc, nullptr);
  // Same key (trailing ';' dropped, case folded) but IsNamed decides.
  EXPECT_EQ(ZYLDocumentNameKey("/a/B.ZYLPart;"), ZYLDocumentNameKey("/A/b.zylpart"));
  EXPECT_EQ(GetDocumentFromStorageName("/a/B.ZYLPart;"), doc);
  EXPECT_EQ(GetDocumentFromStorageName("/a/b.zylpart;"), doc);  // equal but for case
  // Two catalogs of one file name share a key.
  EXPECT_EQ(ZYLDocumentNameKey("/x/Std.feat"), ZYLDocumentNameKey("/y/std.feat"));
  EXPECT_NE(ZYLDocumentNameKey("/x/a.ZYLPart"), ZYLDocumentNameKey("/y/a.ZYLPart"));
}

TEST_F(LifeCycle, RemovalIsRefusedForLockedCatalogAndShownDocuments) {
  struct Case {
    const char* _type;
    int _lock;
    int _editors;
    int _windows;
    bool _removed;
  };
  const Case cases[] = {
      {"ZYLPart", 0, 0, 0, true},  {"ZYLPart", 1, 0, 0, false}, {"feat", 0, 0, 0, false},
      {"ZYLfct", 0, 0, 0, false},  {"ZYLPart", 0, 1, 2, false}, {"ZYLPart", 0, 1, 0, true},
  };
  for (const Case& c : cases) {
    ZYLDocument* d = ZYLDocument::Create(c._type, "doc");
    d->AddRef();
    if (c._lock) d->AddRefForLock();
    d->IncreaseEditorMeter(c._editors);
    d->SetWindowsMeter(c._windows);
    d->remove(0);
    EXPECT_EQ(d->IsNull() != 0, c._removed) << c._type << " lock " << c._lock << " windows " << c._windows;
    if (!c._removed) d->remove(1);  // forced
    EXPECT_TRUE(d->IsNull());
    d->Release();
  }
  EXPECT_EQ(ListDocuments()->Size(), 0);
}

// A hold (a lock for the time of an operation that reads the document) puts
// off a close asked meanwhile and asks again when released; it closes
// nothing that was not asked to close (ReleaseForLock closes a removable
// document at its last lock, asked or not).
TEST_F(LifeCycle, HoldPutsOffACloseAskedMeanwhile) {
  struct Case {
    const char* _what;
    bool _asked;    // remove (0) during the hold
    bool _locked;   // also locked by a lock of its own, kept
    int _windows;   // shown (with an editor) when the hold ends
    bool _removed;  // after ReleaseForHold
  };
  const Case cases[] = {
      {"nothing asked", false, false, 0, false},
      {"asked while held", true, false, 0, true},
      {"asked, still locked by another lock", true, true, 0, false},
      {"asked, shown in a window by then", true, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c._what);
    ZYLDocument* d = ZYLDocument::Create("ZYLPart", "held");
    d->AddRef();
    if (c._locked) d->AddRefForLock();
    EXPECT_EQ(d->AddRefForHold(), c._locked ? 2 : 1);
    EXPECT_EQ(d->IsLocked(), c._locked ? 2 : 1);
    if (c._asked) d->remove(0);
    EXPECT_FALSE(d->IsNull());  // held: refused
    if (c._windows) {
      d->IncreaseEditorMeter(1);
      d->SetWindowsMeter(c._windows);
    }
    EXPECT_EQ(d->ReleaseForHold(), c._locked ? 1 : 0);
    EXPECT_EQ(d->IsNull() != 0, c._removed);
    if (c._locked) {
      // The last lock of its own then closes it, as ReleaseForLock does.
      if (c._windows == 0) {
        EXPECT_EQ(d->ReleaseForLock(), 0);
        EXPECT_TRUE(d->IsNull());
      }
    }
    if (!d->IsNull()) d->remove(1);
    d->Release();
  }
  // A close asked before the hold, under a lock that is gone since, is not
  // carried into a later hold.
  ZYLDocument* d = ZYLDocument::Create("ZYLPart", "earlier");
  d->AddRef();
  d->IncreaseEditorMeter(1);
  d->SetWindowsMeter(1);
  d->AddRefForLock();
  d->remove(0);                       // refused: locked
  EXPECT_EQ(d->ReleaseForLock(), 0);  // asks again: refused, shown
  EXPECT_FALSE(d->IsNull());
  d->SetWindowsMeter(0);
  d->AddRefForHold();
  EXPECT_EQ(d->ReleaseForHold(), 0);
  EXPECT_FALSE(d->IsNull());  // nothing asked during this hold
  EXPECT_EQ(d->ReleaseForHold(), 0);  // not held: nothing
  d->remove(1);
  d->Release();
  EXPECT_EQ(ListDocuments()->Size(), 0);
}

TEST_F(LifeCycle, MetersStarterTimesAndCreationMode) {
  ZYLDocument* d = ZYLDocument::Create("ZYLPart", "m");
  d->SetWindowsMeter(2);
  d->IncreaseEditorMeter(1);
  d->IncreaseEditorMeter(-1);  // back to 0: the windows meter is negated
  EXPECT_EQ(d->WindowsMeter(), -2);
  ZYLDocument* starter = ZYLDocument::Create("starter", "s");
  EXPECT_EQ(starter->GetTimeStamp(), starter->GetModificationTime());
  EXPECT_EQ(starter->Dirty(), 0);
  // Every document has an undo manager: its answer wins over the times.
  d->SetModificationTimer(d->GetTimeStamp() + ZYLTimeSpan(0, 0, 0, 5));
  EXPECT_EQ(d->Dirty(), 0);
  d->SetDirty(1);
  EXPECT_EQ(d->Dirty(), 1);
  EXPECT_EQ(d->GetRootContainer("ZYLIContainer"), nullptr);
  EXPECT_FALSE(d->GetCompoundContainer());
}

TEST_F(LifeCycle, DeleteSessionChecksItsIdentifier) {
  ZYLDocument* document = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New("ZYLPart", document), S_OK);
  EXPECT_EQ(Delete_Session("another session"), S_OK);
  ASSERT_NE(ZYLSession::GetPtrSession(), nullptr);
  EXPECT_EQ(ListDocuments()->Size(), 1);
  ZYLSession* same = nullptr;
  EXPECT_EQ(Create_Session(kSessionId, same), S_FALSE);
  EXPECT_EQ(same, ZYLSession::GetPtrSession());
  ZYLSession* other = nullptr;
  EXPECT_EQ(Create_Session("other", other), E_FAIL);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(Delete_Session(kSessionId), S_OK);
  EXPECT_EQ(ZYLSession::GetPtrSession(), nullptr);
  EXPECT_EQ(ListDocuments(), nullptr);
}

TEST_F(LifeCycle, AttachedObjectsAndDocumentsWithoutSession) {
  ZYLSession* session = ZYLSession::GetPtrSession();
  auto* object = new ZYLEventSubscriber;
  session->Attach_Object(object);
  session->Attach_Object(object);
  EXPECT_EQ(session->AttachedObject()->Size(), 1);
  session->Detach_Object(object);
  EXPECT_EQ(session->AttachedObject()->Size(), 0);
  object->Release();
  Delete_Session(kSessionId);
  // Without a session a document is made but not registered; no event.
  ZYLDocument* lonely = ZYLDocument::Create("ZYLPart", "lonely");
  EXPECT_EQ(ListDocuments(), nullptr);
  EXPECT_EQ(lonely->Release(), 0u);
}

}  // namespace
