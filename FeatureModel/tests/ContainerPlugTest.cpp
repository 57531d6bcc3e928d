// The feature container through its interfaces: the plug of the feature
// code, the transactions driven by a document's undo manager, the features
// an undo or redo will erase, and the emptiness of transactions.
#include "FeatureFixture.h"
#include "ZYLDocument.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLIUndoInterfaces.h"
#include "ZYLSession.h"
#include "ZYLSpecTransaction.h"
#include "ZYLUndoDocument.h"

#include <memory>
#include <set>

namespace {
class ContainerPlug : public FeatureTest {
 protected:
  ContainerPlug() {
    _startup = StartUp("CpPad");
    _length = _startup->AddAttribute("Length", tk_real);
  }
  // A transaction in which the startup's length changes, or nothing.
  int Transaction(bool iChange) {
    const int t = _container->NewTransaction();
    // The value grows with each call, so a change never sets the value already there.
    if (iChange) _startup->SetDouble(_length, ++_value);
    return t;
  }
  // Takes ownership of the returned list, which must not be null even when nothing is erasable. A
  // set of feature pointers compares identity and leaves the order of the list open. Mode 0 asks
  // for an undo, mode 1 for a redo.
  std::set<ZYLSpecObject*> Erasable(int32_t iNumber, int32_t iMode) {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(
        ZYLIBeforeUndoRedo_var(_container)->GetErasableObjectsForUndoRedo(iNumber, iMode));
    std::set<ZYLSpecObject*> features;
    for (const ZYLBaseUnknown_var& object : *list) features.insert(ZYLISpecObject_var(object.Get())->GetSpecObject());
    return features;
  }

  ZYLSpecObject* _startup;
  ZYLSpecAttribute* _length;
  double _value = 0.0;
};
}  // namespace

// The answer covers the transactions from the asked number up to the current one. With the first
// changed and the second empty, asking from 2 sees only the empty one and gives 1, while asking
// from 1 also meets the change and gives 0. A number above the current one gives 1, which is also
// why an undone second transaction counts as empty.
TEST_F(ContainerPlug, EmptinessLooksBackFromTheCurrentTransaction) {
  struct Case {
    const char* _what;
    std::vector<bool> _changes;  // one transaction each
    int _abort;                  // 0: none
    int _asked;
    int _empty;
  } cases[] = {
      {"both changed, the second undone", {true, true}, 2, 2, 1},
      {"first empty, second changed", {false, true}, 0, 1, 0},
      {"first changed, second empty", {true, false}, 0, 2, 1},
      {"first changed, second empty, from the first", {true, false}, 0, 1, 0},
      {"a number above the current one", {true, true}, 0, 3, 1},
      {"no transaction at all", {}, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c._what);
    // Each case takes a new container so that its transaction numbers start again at 1. After the
    // swap the local pointer holds the previous container, which is the one released.
    auto* container = new ZYLFeatContainer;
    container->SetUndoLog(1);
    std::swap(container, _container);
    container->Release();
    // The previous startup and attribute belonged to the replaced container, and Transaction works
    // through these two members.
    _startup = StartUp("CpPad");
    _length = _startup->AddAttribute("Length", tk_real);
    for (bool change : c._changes) Transaction(change);
    if (c._abort) _container->AbortTransaction(c._abort);
    EXPECT_EQ(ZYLIUndoTransaction_var(_container)->IsEmptyTransaction(c._asked), c._empty);
  }
}

TEST_F(ContainerPlug, ErasableFeaturesOfAnUndoOrARedo) {
  std::vector<ZYLSpecObject*> created;
  for (int i = 1; i <= 4; ++i) {
    // Each feature gets its own transaction: created[0] is made in 1, created[3] in 4.
    Transaction(false);
    created.push_back(_startup->Instanciate());
  }
  // Undo back to 2: the features created in 2, 3 and 4 go.
  EXPECT_EQ(Erasable(2, 0), (std::set<ZYLSpecObject*>{created[1], created[2], created[3]}));
  // Features removed in 5 and 6 come back gone on their redo.
  Transaction(false);
  created[0]->remove();
  Transaction(false);
  created[1]->remove();
  // Undoes 6 as well as 5, so both features are back and a redo up to 6 would remove them again.
  _container->AbortTransaction(5);
  EXPECT_EQ(Erasable(6, 1), (std::set<ZYLSpecObject*>{created[0], created[1]}));
  // A mode that is neither undo nor redo gives an empty list.
  EXPECT_TRUE(Erasable(4, 7).empty());
}

TEST_F(ContainerPlug, ADocumentsUndoManagerDrivesTheContainer) {
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session("feature session", session), S_OK);
  ZYLDocument* document = ZYLDocument::Create("ZYLPart", "plug.ZYLPart");
  ASSERT_NE(document, nullptr);
  _container->SetUndoLog(0);
  EXPECT_EQ(_container->AdoptDocument(document), nullptr);  // a container on its own finds none
  EXPECT_EQ(_container->GetDocument(), document);           // and answers the one it adopted
  // The container has to be registered before the first transaction, since the undo manager drives
  // it from then on.
  document->AddContainerForUndo(_container);
  ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(document);
  ASSERT_NE(undo, nullptr);

  const int32_t first = undo->NewTransaction();
  _startup->SetDouble(_length, 1.0);
  const int32_t second = undo->NewTransaction();
  _startup->SetDouble(_length, 2.0);
  EXPECT_EQ(undo->IsEmptyTransaction(second), 0);
  undo->AbortTransaction(second);
  EXPECT_EQ(_startup->GetDouble(_length), 1.0);
  undo->AbortTransaction(first);
  // Length had no value before the first transaction, so the undo must leave it unset and not at
  // 0.0.
  EXPECT_FALSE(_startup->TestAttributeValue(_length));
  // Redone in the order they were made, ending on the second value, 2.0.
  undo->RedoTransaction(first);
  undo->RedoTransaction(second);
  EXPECT_EQ(_startup->GetDouble(_length), 2.0);
  Delete_Session("feature session", 0, 0);
}

TEST_F(ContainerPlug, ThePlugServesTheFeatureCode) {
  ZYLIFeatPlug_var plug(_container);
  ASSERT_TRUE(plug);
  EXPECT_EQ(plug->GetFeatContainer(), _container);
  EXPECT_EQ(plug->LocateStartUp("CpPad"), _startup);
  ZYLSpecObject* pad = _startup->Instanciate("P");
  EXPECT_EQ(plug->FindInstanceByName("P"), pad);
  EXPECT_EQ(plug->RetrieveInstanceFromNumber(pad->GetInstanceNumber(), 1), pad);

  // Only features offering the interface are listed, each counted.
  _SEQUENCE_ZYLBaseUnknown_ptr found;
  // The result is not the number of features listed: the list holds two, the startup and "P",
  // while the result is the table size plus one. When nothing matches it is 0.
  EXPECT_EQ(plug->ListInstances("ZYLISpecObject", found), _container->GetInstanceTableSize() + 1);
  EXPECT_EQ(found.length(), 2u);
  // Each listed pointer carries a reference that the caller must release.
  for (uint32_t i = 0; i < found.length(); ++i) found[i]->Release();
  EXPECT_EQ(plug->ListInstances("ZYLINoSuchInterface", found), 0);

  // While the container is read or removed, no feature is found by number.
  for (int16_t state : {1, 2}) {
    // The same number was found just above, so the null can only come from the state.
    _container->SetState(state);
    EXPECT_EQ(plug->RetrieveInstanceFromNumber(pad->GetInstanceNumber(), 1), nullptr);
  }
  // Back to the normal state, otherwise the nulls expected for 0 and 99 would prove nothing about
  // the numbers.
  _container->SetState(0);
  EXPECT_EQ(plug->RetrieveInstanceFromNumber(0, 1), nullptr);
  EXPECT_EQ(plug->RetrieveInstanceFromNumber(99, 1), nullptr);
  EXPECT_EQ(plug->AdoptDocument(nullptr), nullptr);
}

TEST_F(ContainerPlug, PluggedKeyCellsAreReleasedAndEmptied) {
  ZYLISpecAttrKey* cell = _startup->GetAttrKey("Length");
  ASSERT_NE(cell, nullptr);
  ZYLISpecAttrKey* held = cell;  // the cache's own reference
  ZYLIFeatPlug_var plug(_container);
  // The plug receives the address of the variable and not the key, which is how ReleaseKeys can
  // set it to null.
  plug->PlugKeys(&cell);
  plug->PlugKeys(&cell);  // once only: a second reference would leak
  plug->ReleaseKeys();
  EXPECT_EQ(cell, nullptr);
  plug->ReleaseKeys();  // an emptied cell is skipped
  held->Release();
}

TEST_F(ContainerPlug, RemovedFeaturesWaitForTheirPhysicalRemoval) {
  _container->SetUndoLog(0);
  ZYLSpecObject* pad = _startup->Instanciate("Gone");
  // This reference keeps the feature readable after the container has let go of it.
  pad->AddRef();
  pad->remove();
  ASSERT_TRUE(pad->IsNull());
  ASSERT_TRUE(_container->GetRemovedObjects().Locate(pad));
  ZYLIFeatPlug_var(_container)->ReleaseRemovedObjects();
  EXPECT_EQ(_container->GetRemovedObjects().Size(), 0);
  // rfind from position 0 tests for a prefix: physical removal shows in the name.
  EXPECT_EQ(Str(pad->GetName()).rfind("IsRemoved_", 0), 0u);
  pad->Release();
}

// Drives the record by hand through undo and redo. Refuse takes the feature out of the table and
// the touched list, and Redo puts it back under the same number.
TEST_F(ContainerPlug, ACreationRecordUndoneThenForgottenRemovesItsFeature) {
  ZYLSpecObject* made = _startup->Instanciate("Made");
  made->AddRef();
  // Kept beforehand, to look up the same slot while the feature is removed and after it returns.
  const int32_t number = made->GetInstanceNumber();
  ZYLListPtrZYLSpecObject touched;
  touched.Append(made);
  auto* record = new ZYLSpecNewInstance(made);
  record->Redo(1, &touched);  // never refused: nothing
  EXPECT_FALSE(made->IsNull());
  record->Refuse(&touched);
  record->Refuse(&touched);  // once only
  EXPECT_TRUE(made->IsNull());
  EXPECT_EQ(touched.Size(), 0);
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(number), nullptr);
  record->Redo(1, &touched);
  EXPECT_FALSE(made->IsNull());
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(number), made);
  EXPECT_EQ(touched.Size(), 1);
  // The list of touched features is optional. The record is left refused, so deleting it makes the
  // removal final, as the new name shows.
  record->Refuse(nullptr);
  delete record;
  EXPECT_EQ(Str(made->GetName()).rfind("IsRemoved_", 0), 0u);
  made->Release();
}
