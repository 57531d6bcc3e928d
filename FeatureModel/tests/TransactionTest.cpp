/*
 * Drives undo and redo through the container: attribute writes, creations and component changes
 * are made inside numbered transactions, then aborted, committed or redone. NewTransaction returns
 * the number that the later calls need to find the transaction again. The fixture gives a start-up
 * feature whose Length is 1.0 and an instance, _pad, that inherits it, so a Length of 1.0 read
 * from _pad after an abort comes from the start-up and not from a value of its own. The last test
 * leaves the container out and works on an external value directly.
 */
#include "FeatureFixture.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecTransaction.h"
#include "ZYLSpecValues.h"

#include <memory>

namespace {
class Undo : public FeatureTest {
 protected:
  Undo() {
    _startup = StartUp("UndoPad");
    _length = _startup->AddAttribute("Length", tk_real);
    _points = _startup->AddAttribute("Points", tk_list, tk_real);
    _label = _startup->AddAttribute("Label", tk_string);
    _startup->SetDouble(_length, 1.0);
    // Instantiated before the tests open their transactions, so an abort does not take _pad itself
    // away.
    _pad = _startup->Instanciate();
  }
  ZYLSpecObject* _startup;
  ZYLSpecObject* _pad;
  ZYLSpecAttribute* _length;
  ZYLSpecAttribute* _points;
  ZYLSpecAttribute* _label;
};
}  // namespace

TEST_F(Undo, RefuseRestoresInReverseAndRedoReplaysOnce) {
  int t = _container->NewTransaction();
  _pad->SetDouble(_length, 2.0);
  _pad->SetDouble(_length, 3.0);
  // Position 0 appends to the list, so these two writes put 4.0 at position 1 and 5.0 at position
  // 2.
  _pad->SetDouble(_points, 4.0, 0);
  _pad->SetDouble(_points, 5.0, 0);
  _pad->SetString(_label, "changed");
  _container->AbortTransaction(t);
  // Length goes back past 2.0 to having no own value at all, which is why the inherited 1.0 is
  // read next.
  EXPECT_EQ(_pad->GetOwnValRoot(_length), nullptr);
  EXPECT_EQ(_pad->GetDouble(_length), 1.0);
  EXPECT_EQ(_pad->GetListSize(_points), 0);
  EXPECT_FALSE(_pad->TestAttributeValue(_label));
  // Five writes were undone, but they concern one feature, which is listed once.
  EXPECT_EQ(_container->GetLastModified().Size(), 1);

  ASSERT_NE(_container->RedoTransaction(t), nullptr);
  EXPECT_EQ(_pad->GetDouble(_length), 3.0);
  ASSERT_EQ(_pad->GetListSize(_points), 2);
  EXPECT_EQ(_pad->GetDouble(_points, 2), 5.0);
  EXPECT_EQ(Str(_pad->GetString(_label)), "changed");
  // A second redo changes nothing.
  _container->RedoTransaction(t);
  EXPECT_EQ(_pad->GetListSize(_points), 2);
  EXPECT_EQ(_pad->GetDouble(_length), 3.0);
}

TEST_F(Undo, NestedCommitMergesIntoTheOuterTransaction) {
  int outer = _container->NewTransaction();
  _pad->SetDouble(_length, 2.0);
  int inner = _container->NewTransaction();
  EXPECT_EQ(inner, outer + 1);
  _pad->SetDouble(_length, 3.0);
  ZYLSpecObject* created = _startup->Instanciate("Created");
  // The commit moves the inner records into the outer transaction, and the inner number can no
  // longer be found. Aborting outer therefore takes back 3.0 as well as 2.0, and the creation too.
  _container->CommitTransaction(inner);
  EXPECT_EQ(_container->GetCurrentTransaction()->GetTransactionNumber(), outer);
  EXPECT_EQ(_container->FindTransaction(inner), nullptr);
  ASSERT_NE(_container->GetCurrentTransaction()->GetCreatedObjects(), nullptr);
  EXPECT_EQ((*_container->GetCurrentTransaction()->GetCreatedObjects())[1], created);
  _container->AbortTransaction(outer);
  EXPECT_EQ(_pad->GetDouble(_length), 1.0);
  EXPECT_EQ(_container->FindInstanceByName("Created"), nullptr);
  _container->RedoTransaction(outer);
  EXPECT_EQ(_pad->GetDouble(_length), 3.0);
  // The same pointer is found again: an undone creation keeps its object alive as long as it can
  // be redone.
  EXPECT_EQ(_container->FindInstanceByName("Created"), created);
}

TEST_F(Undo, ANewChangeAfterAnUndoDropsTheRedoBranch) {
  int first = _container->NewTransaction();
  _pad->SetDouble(_length, 2.0);
  int second = _container->NewTransaction();
  _pad->SetDouble(_length, 3.0);
  _container->AbortTransaction(second);
  EXPECT_EQ(_pad->GetDouble(_length), 2.0);
  int third = _container->NewTransaction();
  // The number of the undone transaction is given out again, and the new transaction starts empty.
  EXPECT_EQ(third, second);
  EXPECT_TRUE(_container->IsEmptyTransaction(third));
  // Recording this change drops what was undone, so the later redo of the same number gives 9.0
  // and not the old 3.0.
  _pad->SetDouble(_length, 9.0);
  EXPECT_FALSE(_container->IsEmptyTransaction(third));
  _container->AbortTransaction(first);
  EXPECT_EQ(_pad->GetDouble(_length), 1.0);
  _container->RedoTransaction(third);
  EXPECT_EQ(_pad->GetDouble(_length), 9.0);
}

TEST_F(Undo, RedoAfterAnEmptyTransactionBringsTheBranchBack) {
  int first = _container->NewTransaction();
  _pad->SetDouble(_length, 2.0);
  int second = _container->NewTransaction();
  _pad->SetDouble(_length, 3.0);
  _container->AbortTransaction(second);
  _container->NewTransaction();  // opened, nothing recorded
  // Nothing was recorded since the undo, so the undone branch is still there and its number still
  // leads to 3.0.
  _container->RedoTransaction(second);
  EXPECT_EQ(_pad->GetDouble(_length), 3.0);
  _container->AbortTransaction(first);
  EXPECT_EQ(_pad->GetDouble(_length), 1.0);
}

TEST_F(Undo, NothingIsRecordedWithTheLogOff) {
  _container->SetUndoLog(0);
  int t = _container->NewTransaction();
  _pad->SetDouble(_length, 2.0);
  EXPECT_TRUE(_container->IsEmptyTransaction(t));
  // With the log off a transaction still gets a number but holds no record of the write, so the
  // abort has nothing to take back and 2.0 stays.
  _container->AbortTransaction(t);
  EXPECT_EQ(_pad->GetDouble(_length), 2.0);
}

TEST_F(Undo, RefusingAComponentChangeGivesTheFatherBack) {
  ZYLSpecObject* body = StartUp("UndoBody");
  ZYLSpecAttribute* parts = body->AddAttribute("Parts", tk_list, tk_component);
  ZYLSpecObject* kept = _startup->Instanciate("Kept");
  body->SetSpecObject(parts, kept);
  int t = _container->NewTransaction();
  ZYLSpecObject* added = _startup->Instanciate("Added");
  body->SetSpecObject(parts, added);
  // Taking Kept out of the list clears its father. The abort has to restore both its position in
  // Parts and the father link, and must leave Added without a father and no longer found by name.
  body->RemovePosition(parts, 1);
  EXPECT_EQ(kept->GetFatherObject(), nullptr);
  _container->AbortTransaction(t);
  ASSERT_EQ(body->GetListSize(parts), 1);
  EXPECT_EQ(body->GetSpecObject(parts, 1), kept);
  EXPECT_EQ(kept->GetFatherObject(), body);
  EXPECT_EQ(added->GetFatherObject(), nullptr);
  EXPECT_EQ(_container->FindInstanceByName("Added"), nullptr);
  // The refused creation goes with the next change.
  _container->NewTransaction();
  _pad->SetDouble(_length, 4.0);
  EXPECT_EQ(_pad->GetDouble(_length), 4.0);
}

TEST_F(Undo, ResetIsUndone) {
  // Written before the transaction opens, so the abort comes back to this own value. Reset drops
  // it, which lets the inherited 1.0 show in between.
  _pad->SetDouble(_length, 6.0);
  int t = _container->NewTransaction();
  _pad->Reset();
  EXPECT_EQ(_pad->GetDouble(_length), 1.0);
  _container->AbortTransaction(t);
  EXPECT_EQ(_pad->GetDouble(_length), 6.0);
}

// An external object's write is recorded; an error's is not (it survives
// the abort).
TEST_F(Undo, ExternalValuesChangeUndoablyErrorsDoNot) {
  ZYLSpecAttribute* target = _startup->AddAttribute("Target", tk_external);
  ZYLSpecAttribute* failure = _startup->AddAttribute("Failure", tk_error);
  EXPECT_EQ(failure->GetAccess(), sp_PRIVATE);
  ZYLSpecObject* first = _startup->Instanciate("First");
  ZYLSpecObject* second = _startup->Instanciate("Second");
  _startup->SetExternalObject(target, first);
  // Inherited until written.
  EXPECT_TRUE(_pad->GetExternalObject(target) == ZYLBaseUnknown_var(first));
  auto* error = new ZYLSpecInputError(ZYLSpecInputError::NullParameter);

  const int t = _container->NewTransaction();
  _pad->SetExternalObject(target, second);
  _pad->SetError(failure, error);
  EXPECT_TRUE(_pad->GetExternalObject(target) == ZYLBaseUnknown_var(second));
  EXPECT_EQ(_pad->GetError(failure), error);
  _container->AbortTransaction(t);
  EXPECT_EQ(_pad->GetOwnValRoot(target), nullptr);
  EXPECT_TRUE(_pad->GetExternalObject(target) == ZYLBaseUnknown_var(first));
  EXPECT_EQ(_pad->GetError(failure), error);
  _container->RedoTransaction(t);
  EXPECT_TRUE(_pad->GetExternalObject(target) == ZYLBaseUnknown_var(second));
  EXPECT_EQ(_pad->GetError(failure), error);
  error->Release();  // the value keeps its own reference
  EXPECT_EQ(_pad->GetError(failure)->GetId(), ZYLSpecInputError::NullParameter);

  // Unset, a null error, a null object.
  _pad->SetError(failure, nullptr);
  EXPECT_FALSE(_pad->TestAttributeValue(failure));
  // Writing a null object leaves Second in place; clearing the value takes UnsetAttributeValue.
  _pad->SetExternalObject(target, nullptr);
  EXPECT_TRUE(_pad->GetExternalObject(target) == ZYLBaseUnknown_var(second));
  // Unsetting differs from undoing the write: it leaves _pad with no value, whereas the abort
  // above let First be inherited again.
  _pad->UnsetAttributeValue(target);
  EXPECT_FALSE(_pad->TestAttributeValue(target));
  EXPECT_FALSE(_pad->GetExternalObject(target));
  // A kind the attribute does not hold.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { _pad->SetDouble(target, 1.0); }), ZYLSpecInputError::TypeMismatch);
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { _pad->SetExternalObject(_length, first); }),
            ZYLSpecInputError::TypeMismatch);
}

TEST_F(Undo, AnExternalNameAloneIsKeptButNotResolvedWithoutLinkManager) {
  _SEQUENCE_octet name;
  for (uint8_t byte : {'P', 'a', 'd'}) name.Append(byte);
  ZYLSpecExternal* read = new ZYLSpecExternal(name, 3);
  ZYLSpecValExternal value(read);
  EXPECT_TRUE(value.TestAttributeValue());
  EXPECT_FALSE(value.GetExternalObject(0)) << "a failed bind answers nothing";
  EXPECT_TRUE(value.GetExternalObjectName() == name);
  std::unique_ptr<ZYLSpecValRoot> copy(value.Duplicate());
  EXPECT_TRUE(copy->GetExternalObjectName() == name);
  _SEQUENCE_octet saved;
  EXPECT_EQ(read->GetSaveNameAndIndex(saved), 3);
  value.UnsetAttributeValue();
  EXPECT_FALSE(value.TestAttributeValue());
  // Unsetting the value clears read itself, whose index goes from 3 to -1. The duplicate does not
  // share that state and keeps its value.
  EXPECT_EQ(read->GetSaveNameAndIndex(saved), -1);
  EXPECT_TRUE(copy->TestAttributeValue());
}
