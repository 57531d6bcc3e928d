// Removal of features, its undo record, and the notifications features send.
#include "FeatureFixture.h"
#include "ZYLCallbackManager.h"
#include "ZYLNotifications.h"
#include "ZYLSpecNotifications.h"
#include "ZYLSpecTransaction.h"

namespace {
// One "XBody" points at _p1 twice, as entry 1 of the list Pads and as the single value Main, and
// at _p2 only from the list. Removing _p1 must therefore mend a list and a single attribute at
// once, while _p2 shows what has to stay. Width is set on _p1 alone.
class Removal : public FeatureTest {
 protected:
  Removal() {
    _pad = StartUp("XPad");
    _width = _pad->AddAttribute("Width", tk_real);
    _body = StartUp("XBody");
    _list = _body->AddAttribute("Pads", tk_list, tk_specobject);
    _main = _body->AddAttribute("Main", tk_specobject);
    // Stays empty here; the tests about components and fathers fill it themselves.
    _comp = _body->AddAttribute("Sketch", tk_component);
    _p1 = _pad->Instanciate("P1");
    _p2 = _pad->Instanciate("P2");
    _p1->SetDouble(_width, 3.0);
    _body->SetSpecObject(_list, _p1);
    _body->SetSpecObject(_list, _p2);
    _body->SetSpecObject(_main, _p1);
  }
  // Checks both states with one set of expectations, which makes undo the exact reverse of
  // removal. When _p1 goes, the list shrinks from 2 entries to 1 and _p2 moves from position 2 to
  // position 1. It reads _p1 even after the removal, so something, such as the undo record, must
  // still hold the feature.
  void ExpectRemoved(bool iRemoved) {
    EXPECT_EQ(_p1->IsNull(), iRemoved ? 1 : 0);
    EXPECT_EQ(_container->RetrieveInstanceFromNumber(_p1->GetInstanceNumber()), iRemoved ? nullptr : _p1);
    EXPECT_EQ(_body->GetListSize(_list), iRemoved ? 1 : 2);
    EXPECT_EQ(_body->GetSpecObject(_list, 1), iRemoved ? _p2 : _p1);
    EXPECT_EQ(_body->GetSpecObject(_main), iRemoved ? nullptr : _p1);
    // The 3.0 belongs to _p1 itself, so the value has to go with the feature and come back with
    // it.
    EXPECT_EQ(_p1->GetOwnValRoot(_width) != nullptr, !iRemoved);
  }
  ZYLSpecObject *_pad, *_body, *_p1, *_p2;
  ZYLSpecAttribute *_width, *_list, *_main, *_comp;
};

// Counts the notifications a publisher sends, by class name.
struct Listener {
  std::vector<std::string> _seen;
  void On(ZYLSpecObject* iPublisher, const char* iEvent) {
    // The callback keeps a pointer to the Listener, which must not be moved or copied elsewhere
    // once it listens. It notes the class of the notification received, not the event name asked
    // for.
    iPublisher->GetCallbackManager()->AddCallback(
        iEvent, [this](const char*, void*, ZYLNotification* n, void*, ZYLCallback) { _seen.push_back(n->IsA()); });
  }
};
}  // namespace

// Goes through removal, undo, redo and undo again under the same transaction number, so the second
// undo starts from what redo left and not from the first removal.
TEST_F(Removal, PointersAreDroppedAndUndoBringsEverythingBack) {
  const int n = _container->NewTransaction();
  _p1->remove();
  ExpectRemoved(true);
  // Reading a value of a removed feature gives 0.0 and raises nothing.
  EXPECT_EQ(_p1->GetDouble(_width), 0.0);

  _container->AbortTransaction(n);
  ExpectRemoved(false);
  EXPECT_EQ(_p1->GetDouble(_width), 3.0);
  // Lookup by name is checked apart from lookup by number, which ExpectRemoved covers.
  EXPECT_EQ(_container->FindInstanceByName(ZYLUnicodeString("P1")), _p1);

  _container->RedoTransaction(n);
  ExpectRemoved(true);
  _container->AbortTransaction(n);
  ExpectRemoved(false);
}

// The copy has no width of its own: it reads 3.0 through its reference _p1. Once that link is cut
// the value falls to 0.0, and undo has to restore the link for 3.0 to return.
TEST_F(Removal, InstancesLoseTheirReferenceUntilUndo) {
  ZYLSpecObject* copy = _p1->Instanciate("Copy");
  ASSERT_EQ(copy->GetDouble(_width), 3.0);
  const int n = _container->NewTransaction();
  _p1->remove();
  EXPECT_EQ(copy->GetReferencePtr(), nullptr);
  EXPECT_EQ(copy->GetDouble(_width), 0.0);
  EXPECT_EQ(copy->GetAttrKeyPtr("Width"), _width);  // keys still come from the startup
  _container->AbortTransaction(n);
  EXPECT_EQ(copy->GetReferencePtr(), _p1);
  EXPECT_EQ(copy->GetDouble(_width), 3.0);
}

// Two limits of remove(): a feature held in a component attribute stays as it is, and a removed
// startup is no longer found by name although its instances still point at it and get their
// attribute keys from it.
TEST_F(Removal, AComponentIsNotRemovedAndAStartupKeepsItsInstances) {
  ZYLSpecObject* sketch = _pad->Instanciate("S");
  _body->SetSpecObject(_comp, sketch);
  sketch->remove();
  EXPECT_FALSE(sketch->IsNull());

  ZYLSpecObject* plain = _pad->Instanciate();
  _pad->remove();
  EXPECT_TRUE(_pad->IsNull());
  EXPECT_EQ(_container->LocateStartUp(ZYLUnicodeString("XPad")), nullptr);
  EXPECT_EQ(plain->GetStartUpPtr(), _pad);
  EXPECT_EQ(plain->GetAttrKeyPtr("Width"), _width);
  _pad->remove();  // a second removal does nothing
}

// Commit ends the chance to undo, so the record goes and the removal is completed, which shows in
// the "IsRemoved_" prefix of the name.
TEST_F(Removal, ACommittedRemovalIsCompletedWhenItsRecordGoes) {
  // Must come before the commit: the reads after it need a reference that the record does not own.
  _p1->AddRef();  // to look at it after the record let it go
  const int n = _container->NewTransaction();
  _p1->remove();
  // Positions in the list start at 1, so 0 means that the feature is not there.
  EXPECT_EQ(_container->GetRemovedObjects().Locate(_p1), 0);  // the record holds it
  _container->CommitTransaction(n);
  EXPECT_EQ(Str(_p1->GetName()), "IsRemoved_P1");
  EXPECT_TRUE(_p1->IsNull());
  EXPECT_EQ(_p1->Release(), 0u);  // nobody else held it
}

// An aborted transaction can still be redone until a new change drops it. Dropping its record must
// not complete a removal that was undone, so the name stays "P1" without the prefix and the number
// still finds the feature.
TEST_F(Removal, AnUndoneRemovalKeepsTheFeatureWhenItsRecordGoes) {
  const int n = _container->NewTransaction();
  _p1->remove();
  _container->AbortTransaction(n);
  _container->NewTransaction();
  _p2->SetDouble(_width, 1.0);  // a real change lets the undone branch go
  EXPECT_FALSE(_p1->IsNull());
  EXPECT_EQ(Str(_p1->GetName()), "P1");
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(_p1->GetInstanceNumber()), _p1);
}

// With the log off there is no record to undo from, yet the list must still drop its pointer to
// the removed feature.
TEST_F(Removal, WithoutLogTheRemovalIsFinal) {
  _container->SetUndoLog(0);
  _p2->remove();
  EXPECT_TRUE(_p2->IsNull());
  EXPECT_EQ(_body->GetListSize(_list), 1);
  EXPECT_EQ(_body->GetSpecObject(_list, 1), _p1);
}

// Creation is announced by the feature being instantiated, here _pad, and not by the new one. The
// fixture made P1 and P2 before anyone listened, so exactly one creation is seen.
TEST_F(Removal, FeaturesSendTheirNotifications) {
  Listener onPad, onP1;
  onPad.On(_pad, "ZYLCreationNotification");
  onP1.On(_p1, "ZYLAttrValNotification");
  onP1.On(_p1, "ZYLDeleteNotification");

  ZYLSpecObject* made = _pad->Instanciate();
  EXPECT_EQ(onPad._seen, (std::vector<std::string>{"ZYLCreationNotification"}));
  EXPECT_EQ(made->GetReferencePtr(), _pad);

  _p1->SetDouble(_width, 4.0);
  _p1->remove();
  EXPECT_EQ(onP1._seen, (std::vector<std::string>{"ZYLAttrValNotification", "ZYLDeleteNotification"}));
}

// Gaining a father and losing it each send one notification, and both carry the sketch, not the
// body.
TEST_F(Removal, SetFatherIsNotified) {
  ZYLSpecObject* sketch = _pad->Instanciate("S");
  std::vector<std::string> seen;
  sketch->GetCallbackManager()->AddCallback(
      "ZYLSetFatherNotification", [&](const char*, void*, ZYLNotification* n, void*, ZYLCallback) {
        // The cast relies on the event name given above: the callback is registered for that class
        // alone.
        auto* f = static_cast<ZYLSetFatherNotification*>(n);
        seen.push_back(Str(f->GetFeature()->GetName()));
      });
  _body->SetSpecObject(_comp, sketch);
  _body->UnsetAttributeValue(_comp);
  EXPECT_EQ(seen, (std::vector<std::string>{"S", "S"}));
  EXPECT_EQ(sketch->GetFatherObject(), nullptr);
}

TEST_F(Removal, UndoGivesBackTheSlotAndTheIndexInTheOwnersTable) {
  ZYLSpecObject* a = _pad->Instanciate();
  ZYLSpecObject* b = _pad->Instanciate();
  a->SetOwnerTable(_body);
  b->SetOwnerTable(_body);
  const std::string shown = Str(b->GetDisplayName());
  const int32_t index = b->GetIndexedName();
  // An index above 1 shows that numbering had already moved on, so getting the same index back
  // after undo is no accident of a fresh start.
  ASSERT_GT(index, 1);
  const int n = _container->NewTransaction();
  b->remove();
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(b->GetInstanceNumber()), nullptr);
  _container->AbortTransaction(n);
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(b->GetInstanceNumber()), b);
  EXPECT_EQ(b->GetIndexedName(), index);
  EXPECT_EQ(Str(b->GetDisplayName()), shown);
  // The next feature numbered in that table comes after it.
  ZYLSpecObject* c = _pad->Instanciate();
  c->SetOwnerTable(_body);
  EXPECT_EQ(c->GetIndexedName(), index + 1);
}

// A repeated call must not stack the prefix into "IsRemoved_IsRemoved_P2".
TEST_F(Removal, ASecondPhysicalRemovalIsRefused) {
  _container->SetUndoLog(0);
  _p2->remove();
  _p2->PhysicalRemove(0);
  EXPECT_EQ(Str(_p2->GetName()), "IsRemoved_P2");
  _p2->PhysicalRemove(0);
  EXPECT_EQ(Str(_p2->GetName()), "IsRemoved_P2");
}

// "XSubPad" finds Width only through its supertype, so the key disappears with the link and
// returns with it.
TEST_F(Removal, SubStartUpsLoseTheirSupertypeUntilUndo) {
  ZYLSpecObject* sub = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("XSubPad"), ZYLUnicodeString("XSubPad"),
                                                    _container, _pad);
  ASSERT_EQ(sub->GetSuperTypePtr(), _pad);
  const int n = _container->NewTransaction();
  _pad->remove();
  EXPECT_EQ(sub->GetSuperTypePtr(), nullptr);
  EXPECT_EQ(sub->GetAttrKeyPtr("Width"), nullptr);
  _container->AbortTransaction(n);
  EXPECT_EQ(sub->GetSuperTypePtr(), _pad);
  EXPECT_EQ(sub->GetAttrKeyPtr("Width"), _width);
  ZYLListPtrZYLSpecObject subTypes;
  _pad->GetSubStartUps(subTypes);
  // Exactly 1: undo registers the subtype again without doubling it.
  EXPECT_EQ(subTypes.Size(), 1);
}

// The container holds each feature given to it once, in the order given,
// and lets go of one it is asked to (once), however many it holds.
TEST_F(Removal, TheContainerHoldsEachRemovedFeatureOnceInTheOrderGiven) {
  constexpr int kCount = 40;
  std::vector<ZYLSpecObject*> features;
  for (int i = 0; i < kCount; ++i) features.push_back(_pad->Instanciate(("Q" + std::to_string(i)).c_str()));
  const ZYLListPtrZYLSpecObject& held = _container->GetRemovedObjects();
  const int before = held.Size();
  for (ZYLSpecObject* f : features) {
    _container->AddRemovedObject(f);
    _container->AddRemovedObject(f);
  }
  ASSERT_EQ(held.Size(), before + kCount);
  // The list counts from 1 and the vector from 0: with nothing held before, features[0] is held[1]
  // and features[39] is held[40].
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(held[before + i + 1], features[static_cast<size_t>(i)]);
  ZYLSpecObject* middle = features[kCount / 2];
  // Release returns the count that remains, so the pair reads the reference count without changing
  // it.
  middle->AddRef();
  const uint32_t counted = middle->Release();
  _container->RemoveRemovedObject(middle);
  _container->RemoveRemovedObject(middle);
  EXPECT_EQ(held.Size(), before + kCount - 1);
  EXPECT_EQ(held.Locate(middle), 0);
  middle->AddRef();
  EXPECT_EQ(middle->Release(), counted - 1);  // one reference let go, once
  // A feature given again goes to the end, not to its old place: the middle one, index 20, was
  // entry before + 21 and is now the last, before + 40.
  _container->AddRemovedObject(middle);
  EXPECT_EQ(held[held.Size()], middle);
}
