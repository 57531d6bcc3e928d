// Deferred retrieve: records of features waiting for a pointed model, bound
// after a later load, or dropped with their feature.
#include "LinkFixture.h"
#include "ZYLBinaryNames.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecModelRetrieve.h"
#include "ZYLSpecStreamLinks.h"

namespace {
class DeferredRetrieve : public LinkTest {
 protected:
  DeferredRetrieve() {
    _target = Target("Pad.1");
    _index = IndexOfB(ZYLILinkableObject_var(_target).Get());
    int32_t index = 0;
    EXPECT_EQ(ManagerOfA()->GetIndexLightName(ZYLILinkableObject_var(_target).Get(), index, _light, 1), S_OK);
    // B's feature is not there yet: its name finds nothing.
    _rootB->_members.clear();
    _holder = ZYLSpecObject::CreateStartUp("Holder", "DrHolder", _containerA);
    _pointer = _holder->AddAttribute("Pointed", tk_specobject);
    _instance = _holder->Instanciate(ZYLUnicodeString("Waiting"));
  }
  ~DeferredRetrieve() override {
    while (const std::vector<ZYLSpecModelRetrieve*>* list = ZYLSpecModelRetrieve::GetListOfModels())
      delete list->back();
  }
  ZYLSpecLink* NewLink() { return ZYLSpecLink::FindOrCreate(_instance, _light, _index); }
  void LoadB() { _rootB->_members.push_back(_target); }

  ZYLSpecObject* _target;
  int _index = 0;
  _SEQUENCE_octet _light;
  ZYLSpecObject* _holder;
  ZYLSpecAttribute* _pointer;
  ZYLSpecObject* _instance;
};
}  // namespace

TEST_F(DeferredRetrieve, RecordsWaitForTheirModelThenBind) {
  ZYLSpecLink* reference = NewLink();
  _instance->SetReferenceAfterLoad(reference, 0);
  ZYLSpecLink* pointed = NewLink();
  _instance->SetSpecObject(_pointer, pointed);
  ZYLSpecModelRetrieve* model = ZYLSpecModelRetrieve::Create(_containerA, _index);
  EXPECT_EQ(ZYLSpecModelRetrieve::Create(_containerA, _index), model);  // shared by a second read
  EXPECT_EQ(model->AddObjectToRetrieve(new ZYLSpecInstReferenceRetrieve(_instance, reference, 1)), 1);
  EXPECT_EQ(model->AddObjectToRetrieve(new ZYLSpecAttrToRefNewImpl(_instance, pointed, _pointer, 0, 1)), 1);
  EXPECT_EQ(model->AddObjectToRetrieve(nullptr), 0);

  RetrieveLoadedModels();  // B's feature cannot be bound yet
  ASSERT_NE(ZYLSpecModelRetrieve::GetListOfModels(), nullptr);
  EXPECT_EQ(model->RetrievePossible(), 1);  // B's root is bound
  EXPECT_EQ(model->GetRecordCount(), 2);
  EXPECT_EQ(_instance->GetReferencePtr(), reference);

  LoadB();
  RetrieveLoadedModels();
  EXPECT_EQ(ZYLSpecModelRetrieve::GetListOfModels(), nullptr);  // complete: gone
  EXPECT_EQ(_instance->GetReferencePtr(), _target);
  EXPECT_EQ(_instance->GetSpecObjectPtr(_pointer, 0), _target);
}

TEST_F(DeferredRetrieve, AModelOfTheSameDocumentRetrievesAtOnce) {
  ZYLSpecModelRetrieve* model = ZYLSpecModelRetrieve::Create(_containerA, 0);
  EXPECT_EQ(model->RetrievePossible(), 1);
  // A feature already loaded is answered as it is.
  model->AddObjectToRetrieve(new ZYLSpecInstReferenceRetrieve(_instance, NewLink(), 1));
  RetrieveLoadedModels();
  EXPECT_EQ(ZYLSpecModelRetrieve::GetListOfModels(), nullptr);
  EXPECT_EQ(_instance->GetReferencePtr(), _holder);
}

TEST_F(DeferredRetrieve, RemovedRecordsAreFreedAndRemovedFeaturesDropTheirs) {
  ZYLSpecModelRetrieve* model = ZYLSpecModelRetrieve::Create(_containerA, _index);
  ZYLSpecLink* link = NewLink();
  model->AddObjectToRetrieve(new ZYLSpecAttrToRefNewImpl(_instance, link, _pointer, 2));
  model->AddObjectToRetrieve(new ZYLSpecAttrToRefNewImpl(_instance, link, _pointer, 1));
  model->AddObjectToRetrieve(new ZYLSpecAttrToRefNewImpl(_instance, link, _pointer, 2));
  model->AddObjectToRetrieve(new ZYLSpecAutoNameRetrieve(_light, _instance, link));
  link->Release();
  EXPECT_EQ(model->RemoveObjectToRetrieve(_instance, _pointer, 2), 2);
  EXPECT_EQ(model->RemoveObjectToRetrieve(nullptr, _pointer, 1), 0);
  EXPECT_EQ(model->GetRecordCount(), 2);
  // An automatic-naming record never binds; the attribute record has no
  // entry to bind: both wait.
  LoadB();
  RetrieveLoadedModels();
  EXPECT_EQ(model->GetRecordCount(), 2);
  // Their feature removed: dropped at the next pass.
  _instance->remove(0, 0);
  RetrieveLoadedModels();
  EXPECT_EQ(ZYLSpecModelRetrieve::GetListOfModels(), nullptr);
}

TEST_F(DeferredRetrieve, ACopiedEntryDropsThePendingRecordOfItsSource) {
  ZYLSpecLink* pointed = NewLink();
  _instance->SetSpecObject(_pointer, pointed);
  ZYLSpecModelRetrieve* model = ZYLSpecModelRetrieve::Create(_containerA, _index);
  model->AddObjectToRetrieve(new ZYLSpecAttrToRefNewImpl(_instance, pointed, _pointer, 0, 1));
  ZYLSpecObject* copy = _holder->Instanciate(ZYLUnicodeString("Copy"));
  ZYLSpecSetSpecObject(_instance, copy, _pointer, _pointer, 0, 0, 0);
  EXPECT_EQ(copy->GetSpecObjectPtr(_pointer, 0), pointed);
  EXPECT_EQ(model->GetRecordCount(), 0);
  LoadB();
  RetrieveLoadedModels();
  EXPECT_EQ(_instance->GetSpecObjectPtr(_pointer, 0), pointed);  // not bound any more
}

// As the stream reader leaves it: the value names the link, its record
// holds it. Copied to a second feature, the source's record goes; both
// values still name the link, which must outlive the record.
TEST_F(DeferredRetrieve, ALinkCopiedToAnotherFeatureOutlivesTheDroppedRecord) {
  ZYLSpecLink* link = ZYLSpecStreamDeferAttribute(_containerA, _instance, _pointer, 0, _light, _index);
  ASSERT_NE(link, nullptr);
  _instance->SetSpecObject(_pointer, link);
  link->Release();  // the reader's own reference
  ZYLSpecObject* copy = _holder->Instanciate(ZYLUnicodeString("Copy"));
  ZYLSpecSetSpecObject(_instance, copy, _pointer, _pointer, 0, 0, 0);
  ASSERT_NE(ZYLSpecModelRetrieve::GetListOfModels(), nullptr);
  EXPECT_EQ(ZYLSpecModelRetrieve::GetListOfModels()->front()->GetRecordCount(), 0);
  for (ZYLSpecObject* holder : {_instance, copy}) {
    auto* held = dynamic_cast<ZYLSpecLink*>(holder->GetSpecObjectPtr(_pointer, 0));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->IsLoaded(), 0);
    EXPECT_EQ(held->GetObjectName(), _light);
  }
  LoadB();
  RetrieveLoadedModels();
  EXPECT_EQ(_instance->GetSpecObjectPtr(_pointer, 0)->IsLoaded(), 0);  // its record went: not bound
  // Values let go of it in turn: set to something else, then unset.
  copy->SetSpecObject(_pointer, _holder);
  EXPECT_EQ(dynamic_cast<ZYLSpecLink*>(_instance->GetSpecObjectPtr(_pointer, 0))->GetObjectName(), _light);
  _instance->UnsetAttributeValue(_pointer);
}

// A container removed takes its own model records, not those of others.
TEST_F(DeferredRetrieve, ARemovedContainerTakesOnlyItsOwnModelRecords) {
  ZYLSpecModelRetrieve* own = ZYLSpecModelRetrieve::Create(_containerA, _index);
  ZYLSpecModelRetrieve* other = ZYLSpecModelRetrieve::Create(_containerB, 0);
  ZYLSpecModelRetrieve* byName = ZYLSpecModelRetrieve::Create(_light);
  EXPECT_EQ(ZYLSpecModelRetrieve::RemoveModelsOf(_containerA), 1);
  ASSERT_NE(ZYLSpecModelRetrieve::GetListOfModels(), nullptr);
  EXPECT_EQ(*ZYLSpecModelRetrieve::GetListOfModels(), (std::vector<ZYLSpecModelRetrieve*>{other, byName}));
  EXPECT_EQ(ZYLSpecModelRetrieve::RemoveModelsOf(nullptr), 0);
  EXPECT_EQ(ZYLSpecModelRetrieve::RemoveModelsOf(_containerB), 1);
  EXPECT_EQ(ZYLSpecModelRetrieve::Find(_containerA, _index), nullptr);
  (void)own;
}

TEST(ModelRetrieveByName, NamesShareTheirFirstTwoParts) {
  const _SEQUENCE_octet a = ZYLAssembleName_B(LinkBytes("ID"), LinkBytes("rel"), LinkBytes("x"), {});
  const _SEQUENCE_octet b = ZYLAssembleName_B(LinkBytes("ID"), LinkBytes("rel"), LinkBytes("y"), {});
  const _SEQUENCE_octet c = ZYLAssembleName_B(LinkBytes("ID"), LinkBytes("other"), {}, {});
  ZYLSpecModelRetrieve* first = ZYLSpecModelRetrieve::Create(a);
  EXPECT_EQ(first->RetrievePossible(), 0);
  EXPECT_EQ(ZYLSpecModelRetrieve::Create(b), first);
  ZYLSpecModelRetrieve* second = ZYLSpecModelRetrieve::Create(c);
  EXPECT_NE(second, first);
  ZYLSpecModelRetrieve* empty = ZYLSpecModelRetrieve::Create(_SEQUENCE_octet());
  EXPECT_EQ(empty->RetrievePossible(), 1);
  delete empty;
  delete second;
  delete first;
  EXPECT_EQ(ZYLSpecModelRetrieve::GetListOfModels(), nullptr);
}
