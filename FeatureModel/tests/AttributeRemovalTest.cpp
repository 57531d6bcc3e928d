// Removal of attributes from the feature that declares them, of list entries,
// and the undo of both.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecModification.h"
#include "ZYLSpecTransaction.h"

#include <string>

namespace {
// Length has its own value on three levels, 1.0 on the startup, 2.0 on the pad and 3.0 on the
// pad's instance, and a feature outside this line refers to the pad's Length. A removal must reach
// all of them, and its undo must give each one its own number back.
class AttributeRemoval : public FeatureTest {
 protected:
  AttributeRemoval() {
    _startup = StartUp("RmPad");
    _length = _startup->AddAttribute("Length", tk_real, tk_list, "", sp_IN);
    _label = _startup->AddAttribute("Label", tk_string);
    _startup->SetDouble(_length, 1.0);
    _pad = _startup->Instanciate();
    _pad->SetDouble(_length, 2.0);
    _copy = _pad->Instanciate();
    _copy->SetDouble(_length, 3.0);
    _other = StartUp("RmOther");
    _source = _other->AddAttribute("Source", tk_specobject);
    _other->SetSpecAttribute(_source, _pad, _length);
  }
  ZYLSpecObject *_startup, *_pad, *_copy, *_other;
  ZYLSpecAttribute *_length, *_label, *_source;
};
}  // namespace

TEST_F(AttributeRemoval, UndoBringsBackTheAttributeItsValuesAndStamp) {
  // A stamp with a known value, set before the transaction, shows that the undo restores the old
  // stamp and does not just set another.
  _startup->SetUpdateStamp(77);
  const int t = _container->NewTransaction();
  _startup->RemoveAttribute(_length);
  EXPECT_EQ(_startup->GetAttrKeyPtr("Length"), nullptr);
  EXPECT_EQ(_pad->GetAttrKeyPtr("Length"), nullptr);
  for (ZYLSpecObject* f : {_startup, _pad, _copy}) EXPECT_EQ(f->GetOwnValRoot(_length), nullptr);
  // The value that referred to the pad's length lets it go.
  EXPECT_FALSE(_other->TestAttributeValue(_source));
  // Inside a transaction the removed attribute still exists and is only marked as null, so the
  // undo can put the very same pointer back under its key.
  EXPECT_EQ(_length->IsNull(), 1);

  _container->AbortTransaction(t);
  EXPECT_EQ(_startup->GetAttrKeyPtr("Length"), _length);
  EXPECT_EQ(_length->IsNull(), 0);
  EXPECT_EQ(_startup->GetUpdateStamp(), 77);
  EXPECT_EQ(_startup->GetDouble(_length), 1.0);
  EXPECT_EQ(_pad->GetDouble(_length), 2.0);
  EXPECT_EQ(_copy->GetDouble(_length), 3.0);
  ZYLSpecObject* pointed = nullptr;
  EXPECT_EQ(_other->GetSpecAttribute(_source, &pointed), _length);
  EXPECT_EQ(pointed, _pad);

  ASSERT_NE(_container->RedoTransaction(t), nullptr);
  EXPECT_EQ(_startup->GetAttrKeyPtr("Length"), nullptr);
  EXPECT_EQ(_pad->GetOwnValRoot(_length), nullptr);
  // Undone once more, then the transaction goes with the container.
  _container->AbortTransaction(t);
  EXPECT_EQ(_copy->GetDouble(_length), 3.0);
}

TEST_F(AttributeRemoval, WithoutTransactionTheIndexIsNotGivenAgain) {
  // The index has to be read now: without a transaction nothing keeps the attribute alive after
  // its removal.
  const int index = _length->GetIndex();
  _startup->RemoveAttribute(_length);  // the attribute is gone
  ZYLSpecAttribute* width = _startup->AddAttribute("Width", tk_real);
  // With a new index, the 2.0 and 3.0 once set for Length cannot turn up under Width, which must
  // read as unset on both instances.
  EXPECT_GT(width->GetIndex(), index);
  EXPECT_FALSE(_pad->TestAttributeValue(width));
  EXPECT_FALSE(_copy->TestAttributeValue(width));
  EXPECT_EQ(_copy->GetDouble(width), 0.0);
}

TEST_F(AttributeRemoval, OnlyTheDeclaringFeatureRemovesAndTheFlagKeepsValues) {
  _pad->RemoveAttribute(_length);  // declared by the startup: nothing happens
  EXPECT_EQ(_pad->GetDouble(_length), 2.0);
  // This extra reference keeps the attribute alive through a removal without a transaction, as the
  // same object is added again below.
  _length->AddRef();
  // With the flag set, the key goes but the pad keeps its value, so adding the attribute again
  // makes the 2.0 readable at once.
  _startup->RemoveAttribute(_length, 1);
  EXPECT_EQ(_startup->GetAttrKeyPtr("Length"), nullptr);
  EXPECT_NE(_pad->GetOwnValRoot(_length), nullptr);
  EXPECT_EQ(_startup->AddAttribute(_length), _length);
  EXPECT_EQ(_pad->GetDouble(_length), 2.0);
  _length->Release();
  _startup->RemoveAttribute(nullptr);
}

namespace {
// The holder's list has the entries X, Y and Z. An entry is known on two sides, in the list and by
// its inverse link, so Names checks the one and Points the other.
class ListRemoval : public FeatureTest {
 protected:
  ListRemoval() {
    _holder = StartUp("LrHolder");
    _items = _holder->AddAttribute("Items", tk_list, tk_specobject);
    ZYLSpecObject* item = StartUp("LrItem");
    for (const char* name : {"X", "Y", "Z"}) {
      _entries.push_back(item->Instanciate(name));
      _holder->SetSpecObject(_items, _entries.back());
    }
  }
  std::string Names() const {
    std::string out;
    for (int i = 1; i <= _holder->GetListSize(_items); ++i) out += Str(_holder->GetSpecObject(_items, i)->GetName());
    return out;
  }
  // Feature and attribute must both match, since an entry may also be pointed to from elsewhere.
  bool Points(ZYLSpecObject* iEntry) const {
    for (const ZYLSpecNamed::InverseLink& link : iEntry->GetInverseLinks())
      if (link._feature == _holder && link._attribute == _items) return true;
    return false;
  }
  ZYLSpecObject* _holder;
  ZYLSpecAttribute* _items;
  std::vector<ZYLSpecObject*> _entries;
};
}  // namespace

TEST_F(ListRemoval, OneEntryComesBackAtItsPlace) {
  ZYLSpecObject* y = _entries[1];
  _holder->RemovePosition(_items, 2);
  ASSERT_EQ(Names(), "XZ");
  ASSERT_FALSE(Points(y));
  // The record describes a removal that has already been done, here of Y at position 2. Of the
  // last four numbers, Refuse puts 5 on the attribute and 7 on the holder, and Redo puts 8 on the
  // holder.
  ZYLSpecRemoveList record(_holder, _items, y, 2, 5, 6, 7, 8);
  record.Redo(0, nullptr);  // nothing to redo before a refuse
  EXPECT_EQ(Names(), "XZ");
  ZYLListPtrZYLSpecObject touched;
  record.Refuse(&touched);
  EXPECT_EQ(Names(), "XYZ");
  EXPECT_TRUE(Points(y));
  EXPECT_EQ(_items->GetUpdateStamp(), 5);
  EXPECT_EQ(_holder->GetUpdateStamp(), 7);
  EXPECT_EQ(touched.Size(), 1);
  record.Refuse(&touched);  // once only
  EXPECT_EQ(Names(), "XYZ");
  record.Redo(0, nullptr);
  EXPECT_EQ(Names(), "XZ");
  EXPECT_FALSE(Points(y));
  EXPECT_EQ(_holder->GetUpdateStamp(), 8);
}

TEST_F(ListRemoval, AWholeListComesBackAndGoesAgain) {
  // The record takes the value while the holder still has it, so it must be made before the value
  // is unset.
  ZYLSpecRemoveList record(_holder, _items, _holder->GetOwnValRoot(_items));
  _holder->UnsetAttributeValue(_items);
  ASSERT_EQ(Names(), "");
  record.Refuse(nullptr);
  EXPECT_EQ(Names(), "XYZ");
  for (ZYLSpecObject* entry : _entries) EXPECT_TRUE(Points(entry));
  record.Redo(0, nullptr);
  EXPECT_EQ(Names(), "");
  for (ZYLSpecObject* entry : _entries) EXPECT_FALSE(Points(entry));
  record.Refuse(nullptr);
  EXPECT_EQ(Names(), "XYZ");
}

// The record writes its banner on the "UndoRedo" channel, as the other
// removal records do, and still answers its text; with the channel off it
// writes nothing.
TEST_F(ListRemoval, DumpWritesOnTheUndoChannel) {
  ZYLSpecRemoveList record(_holder, _items, _entries[1], 2);
  {
    TraceCapture trace("UndoRedo");
    EXPECT_EQ(Str(record.Dump()), "RemoveList LrHolder/Items");
    // Flushed before the comparison, because text still waiting in the tracer would be missing
    // from the capture.
    UndoTracer().TraFlush();
    EXPECT_EQ(trace.Text(), "=======================================\n"
                            "ZYLSpecModification : Remove in a list\n");
  }
  // The first capture ended with its block, so this Dump runs with the undo channel no longer
  // captured.
  TraceCapture other("SpecError");
  EXPECT_EQ(Str(record.Dump()), "RemoveList LrHolder/Items");
  UndoTracer().TraFlush();
  EXPECT_EQ(other.Text(), "");
}

TEST_F(AttributeRemoval, ALinkItPointsToIsInUseAgainWhenTheRemovalIsUndone) {
  ZYLSpecAttribute* remote = _startup->AddAttribute("Remote", tk_specobject);
  const std::string name = "elsewhere";
  auto* link = new ZYLSpecLink(nullptr,
                               _SEQUENCE_octet(static_cast<uint32_t>(name.size()),
                                               reinterpret_cast<const uint8_t*>(name.data())),
                               0);
  // The link is put in as it would be after loading, still unresolved, which the next check
  // confirms.
  remote->SetReferenceAfterLoad(link);
  ASSERT_FALSE(link->IsLoaded());
  const int t = _container->NewTransaction();
  _startup->RemoveAttribute(remote);
  EXPECT_EQ(remote->GetReferencePtr(), nullptr);
  EXPECT_EQ(link->IsNull(), 1);  // removed with its attribute

  _container->AbortTransaction(t);
  EXPECT_EQ(remote->GetReferencePtr(), link);
  EXPECT_EQ(link->IsNull(), 0);
  // Redone and undone once more: the same.
  ASSERT_NE(_container->RedoTransaction(t), nullptr);
  EXPECT_EQ(link->IsNull(), 1);
  _container->AbortTransaction(t);
  EXPECT_EQ(remote->GetReferencePtr(), link);
  EXPECT_EQ(link->IsNull(), 0);
  // The attribute must let go of the link before the test releases it, or it would be left with a
  // pointer to a deleted object.
  remote->SetReferenceImpl(nullptr);  // the attribute holds no reference on it
  link->Release();
}
