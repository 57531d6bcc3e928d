// Undo and redo of feature changes through a document's undo manager: the
// records of removals and of changes of features and attributes, the
// document events that list the features concerned, and the redo branch.
#include "FeatureFixture.h"
#include "ZYLDocument.h"
#include "ZYLISpecAttribute.h"
#include "ZYLIUndoInterfaces.h"
#include "ZYLNotifications.h"
#include "ZYLSession.h"
#include "ZYLSpecModification.h"
#include "ZYLSpecTransaction.h"
#include "ZYLUndoDocument.h"

#include <memory>

namespace {
// A document whose undo manager drives the container.
class UndoThroughDocument : public FeatureTest {
 protected:
  UndoThroughDocument() {
    EXPECT_EQ(Create_Session("undo session", _session), S_OK);
    _document = ZYLDocument::Create("ZYLPart", "undo.ZYLPart");
    _container->SetUndoLog(0);
    EXPECT_EQ(_container->AdoptDocument(_document), nullptr);  // a container on its own finds none
    _document->AddContainerForUndo(_container);
    _undo = ZYLUndoDocument::GetUndoManager(_document);
  }
  ~UndoThroughDocument() override {
    Delete_Session("undo session", 0, 0);
  }
  // Records kept by the container's transactions.
  int RecordCount() const {
    int n = 0;
    for (int t = 1; t <= 10; ++t)
      if (ZYLSpecTransaction* transaction = _container->FindTransaction(t)) n += transaction->GetRecordCount();
    return n;
  }
  ZYLSession* _session = nullptr;
  ZYLDocument* _document = nullptr;
  ZYLUndoDocument* _undo = nullptr;
};

// What the document's events carried: per event, the names of the path.
struct EventLog {
  std::vector<std::pair<std::string, std::vector<std::string>>> _events;
  void Listen(ZYLDocument* iDocument) {
    ZYLIDocEvents_var events(iDocument);
    ASSERT_TRUE(events);
    for (const char* name : {events->GetBeforeUndoRedo(), events->GetUndoRedo()})
      iDocument->GetCallbackManager()->AddCallback(
          name, [this](const char* iEvent, void*, ZYLNotification* n, void*, ZYLCallback) {
            std::vector<std::string> names;
            if (auto* spec = dynamic_cast<ZYLSpecNotification*>(n))
              for (const ZYLBaseUnknown_var& o : *spec->GivePath())
                if (ZYLSpecObject* f = ZYLSpecObjectOf(o.Get())) names.push_back(Str(f->GetName()));
            _events.emplace_back(iEvent, names);
          });
  }
};

// The state that the transactions change.
struct State {
  int _listSize;
  ZYLSpecObject* _first;
  ZYLSpecObject* _slot;
  int _removed;
  double _width;
  int32_t _time;
  ZYLSpecObject* _reference;
  int _hasExtra;
  int _quality;
  bool operator==(const State&) const = default;
};
}  // namespace

TEST_F(UndoThroughDocument, RemovalAndChangesComeBackAndGoAgain) {
  ASSERT_NE(_undo, nullptr);
  EventLog log;
  log.Listen(_document);

  // t1: startups and instances, one held in another feature's list.
  const int32_t t1 = _undo->NewTransaction();
  ZYLSpecObject* pad = StartUp("UdPad");
  ZYLSpecAttribute* width = pad->AddAttribute("Width", tk_real);
  ZYLSpecObject* body = StartUp("UdBody");
  ZYLSpecAttribute* pads = body->AddAttribute("Pads", tk_list, tk_specobject);
  ZYLSpecObject* p1 = pad->Instanciate("P1");
  ZYLSpecObject* p2 = pad->Instanciate("P2");
  body->SetSpecObject(pads, p1);
  body->SetSpecObject(pads, p2);
  auto state = [&]() {
    return State{body->GetListSize(pads), body->GetSpecObject(pads, 1),
                 _container->RetrieveInstanceFromNumber(p1->GetInstanceNumber()), p1->IsNull(),
                 p1->GetDouble(width), p2->GetTimeStamp(), p2->GetReferencePtr(),
                 body->GetAttrKeyPtr("Extra") != nullptr, width->GetQuality()};
  };

  // t2: values, a declaration, a quality, a reference, a time stamp.
  const int32_t t2 = _undo->NewTransaction();
  const State before2 = state();
  p1->SetDouble(width, 5.0);
  body->AddAttribute("Extra", tk_integer);
  width->SetQuality(sp_OUT);
  p2->SetReferenceImpl(p1);
  p2->SetTimeStamp(before2._time + 1000);
  const State after2 = state();
  EXPECT_EQ(after2._reference, p1);
  EXPECT_EQ(after2._time, before2._time + 1000);

  // t3: the removal of a feature held in another feature's list.
  const int32_t t3 = _undo->NewTransaction();
  p1->remove();
  const State after3 = state();
  EXPECT_EQ(after3._listSize, 1);
  EXPECT_EQ(after3._first, p2);
  EXPECT_EQ(after3._slot, nullptr);
  EXPECT_EQ(after3._removed, 1);
  EXPECT_EQ(after3._reference, nullptr);  // p2 lost its reference with p1

  const int records = RecordCount();
  log._events.clear();
  _undo->AbortTransaction(t3);
  EXPECT_EQ(state(), after2);
  // Nothing erased by the undo of a removal; the features touched listed.
  ASSERT_EQ(log._events.size(), 1u);
  EXPECT_EQ(log._events[0].first, "ZYLEventDocumentEvtUndoRedoEvt");
  EXPECT_TRUE(std::find(log._events[0].second.begin(), log._events[0].second.end(), "P1") !=
              log._events[0].second.end());

  _undo->AbortTransaction(t2);
  EXPECT_EQ(state(), before2);
  EXPECT_EQ(p2->GetReferencePtr(), pad);
  EXPECT_EQ(RecordCount(), records);  // nothing registered while undoing

  log._events.clear();
  _undo->RedoTransaction(t2);
  EXPECT_EQ(state(), after2);
  _undo->RedoTransaction(t3);
  EXPECT_EQ(state(), after3);
  EXPECT_EQ(RecordCount(), records);
  // The redo of the removal announces the feature it erases.
  ASSERT_FALSE(log._events.empty());
  const auto& last_before = log._events[log._events.size() - 2];
  EXPECT_EQ(last_before.first, "ZYLEventDocumentEvtBeforeUndoRedoEvt");
  EXPECT_EQ(last_before.second, std::vector<std::string>{"P1"});

  // An undo that touches nothing sends nothing.
  const int32_t t4 = _undo->NewTransaction();
  log._events.clear();
  _undo->AbortTransaction(t4);
  EXPECT_TRUE(log._events.empty());
  (void)t1;
}

TEST_F(UndoThroughDocument, TheUndoOfACreationAnnouncesTheFeaturesItErases) {
  EventLog log;
  log.Listen(_document);
  const int32_t t1 = _undo->NewTransaction();
  ZYLSpecObject* pad = StartUp("UcPad");
  pad->Instanciate("C1");
  _undo->AbortTransaction(t1);
  ASSERT_FALSE(log._events.empty());
  EXPECT_EQ(log._events[0].first, "ZYLEventDocumentEvtBeforeUndoRedoEvt");
  EXPECT_EQ(log._events[0].second, (std::vector<std::string>{"UcPad", "C1"}));
}

TEST_F(UndoThroughDocument, DocumentEventNamesAreTheDocumentsOwn) {
  ZYLIDocEvents_var events(_document);
  ASSERT_TRUE(events);
  const std::pair<const char* (ZYLIDocEvents::*)(), const char*> names[] = {
      {&ZYLIDocEvents::GetUndoRedo, "ZYLEventDocumentEvtUndoRedoEvt"},
      {&ZYLIDocEvents::GetBeforeUndoRedo, "ZYLEventDocumentEvtBeforeUndoRedoEvt"},
      {&ZYLIDocEvents::GetSaveLoad, "ZYLEventDocumentEvtSaveLoadEvt"},
      {&ZYLIDocEvents::GetCopy, "ZYLEventDocumentEvtCopyEvt"},
      {&ZYLIDocEvents::GetCutDelete, "ZYLEventDocumentEvtCutDeleteEvt"},
      {&ZYLIDocEvents::GetPaste, "ZYLEventDocumentEvtPasteEvt"},
      {&ZYLIDocEvents::GetLink, "ZYLEventDocumentEvtLinkEvt"},
      {&ZYLIDocEvents::GetUnitaryLoad, "ZYLEventDocumentEvtUnitaryLoadEvt"},
      {&ZYLIDocEvents::GetPointedDocLoad, "ZYLEventDocumentEvtPointedDocLoadEvt"},
  };
  for (const auto& [getter, name] : names) {
    const char* first = (events.Get()->*getter)();
    EXPECT_STREQ(first, name);
    EXPECT_EQ((events.Get()->*getter)(), first);  // the same text every time
    ZYLMetaClass* meta = QueryMetaObject(name);
    ASSERT_NE(meta, nullptr) << name;
    EXPECT_EQ(meta->CreateInstance(), nullptr);
  }
}
