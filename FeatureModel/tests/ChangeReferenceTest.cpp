// Re-basing an instance onto the reference of its reference: the attributes
// the old reference declares become the instance's own, the values held at
// the old reference's level move to the instance's level with their links,
// the standard mark follows, and the old reference can then go.
#include "FeatureFixture.h"
#include "ZYLSpecChangeReference.h"

namespace {

class ChangeReference : public FeatureTest {
 protected:
  void SetUp() override {
    _box = StartUp("Box");
    _box->AddAttribute(ZYLUnicodeString("Length"), tk_real);
    _middle = _box->Instanciate(ZYLUnicodeString("Middle"));
    // Attributes the middle feature declares itself: one public, one private.
    _extra = _middle->AddAttribute(ZYLUnicodeString("Extra"), tk_real);
    _secret = _middle->AddAttribute(ZYLUnicodeString("Secret"), tk_integer, tk_list, ZYLUnicodeString(), sp_NEUTRAL,
                                     sp_PRIVATE);
    _target = _middle->AddAttribute(ZYLUnicodeString("Target"), tk_specobject);
    _middle->SetDouble(_extra, 1.0);
    _middle->SetInteger(_secret, 5);
    _middle->SetDouble("Length", 2.0);
    _feature = _middle->Instanciate(ZYLUnicodeString("Feature"));
  }

  // The feature's own attribute of that name, or null.
  static ZYLSpecAttribute* OwnAttribute(ZYLSpecObject* iFeature, const char* iName) {
    for (ZYLSpecAttribute* a : iFeature->GetOwnAttributes())
      if (Str(a->GetName()) == iName) return a;
    return nullptr;
  }

  ZYLSpecObject* _box = nullptr;
  ZYLSpecObject* _middle = nullptr;
  ZYLSpecObject* _feature = nullptr;
  ZYLSpecAttribute* _extra = nullptr;
  ZYLSpecAttribute* _secret = nullptr;
  ZYLSpecAttribute* _target = nullptr;
};

TEST_F(ChangeReference, AttributesOfTheOldReferenceBecomeTheFeaturesOwn) {
  ZYLSpecChangeReference(_feature, nullptr, 0);
  ASSERT_EQ(_feature->GetReferencePtr(), _box);
  for (const char* name : {"Extra", "Secret", "Target"}) {
    ZYLSpecAttribute* own = OwnAttribute(_feature, name);
    ASSERT_NE(own, nullptr) << name;
    EXPECT_EQ(own->GetOwner(), _feature) << name;
    EXPECT_EQ(own->GetOrigin(), nullptr) << name;
    EXPECT_GT(own->GetIndex(), 0) << name;
  }
  // Distinct indexes among the feature's own attributes.
  EXPECT_NE(OwnAttribute(_feature, "Extra")->GetIndex(), OwnAttribute(_feature, "Secret")->GetIndex());
  // An attribute the middle feature only adopted still stands for the startup's.
  if (ZYLSpecAttribute* length = OwnAttribute(_feature, "Length")) {
    EXPECT_EQ(length->GetValueKey(), _box->GetAttrKeyPtr(ZYLUnicodeString("Length")));
  }
  // Values inherited from the old reference are now the feature's own.
  EXPECT_DOUBLE_EQ(_feature->GetDouble("Extra"), 1.0);
  EXPECT_EQ(_feature->GetInteger("Secret"), 5);
  EXPECT_DOUBLE_EQ(_feature->GetDouble("Length"), 2.0);
  _middle->SetDouble(_extra, 9.0);
  EXPECT_DOUBLE_EQ(_feature->GetDouble("Extra"), 1.0);
}

TEST_F(ChangeReference, ValuesHeldAtTheOldReferenceLevelMoveToTheFeaturesLevel) {
  _feature->SetDouble("Extra", 3.0);  // the feature's value at the middle's level
  ASSERT_NE(_feature->GetRank(_middle), 0);
  ZYLSpecChangeReference(_feature, nullptr, 0);
  EXPECT_EQ(_feature->GetRank(_middle), 0);
  ZYLSpecAttribute* own = OwnAttribute(_feature, "Extra");
  ASSERT_NE(own, nullptr);
  ASSERT_NE(_feature->GetOwnValRoot(own), nullptr);
  // The feature's own value won over the old reference's.
  EXPECT_DOUBLE_EQ(_feature->GetDouble(own), 3.0);
  // Nothing of the feature leads to the old reference any more: it can go.
  for (ZYLSpecAttribute* a : _feature->GetOwnAttributes()) EXPECT_NE(a->GetValueKey()->GetOwner(), _middle);
  _middle->remove(0, 1);
  EXPECT_TRUE(_middle->IsNull());
  EXPECT_DOUBLE_EQ(_feature->GetDouble(own), 3.0);
}

TEST_F(ChangeReference, LinksOfMovedEntriesFollowTheNewAttribute) {
  ZYLSpecObject* pointed = _box->Instanciate(ZYLUnicodeString("Pointed"));
  _feature->SetSpecObject("Target", pointed);
  auto linked = [&](ZYLSpecAttribute* iKey) {
    int count = 0;
    for (const ZYLSpecNamed::InverseLink& l : pointed->GetInverseLinks())
      count += l._feature == _feature && l._attribute == iKey;
    return count;
  };
  ASSERT_EQ(linked(_target), 1);
  ZYLSpecChangeReference(_feature, nullptr, 0);
  ZYLSpecAttribute* own = OwnAttribute(_feature, "Target");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(linked(_target), 0);
  EXPECT_EQ(linked(own), 1);
  EXPECT_EQ(_feature->GetSpecObject("Target"), pointed);
  // Unsetting the moved value gives the link back.
  _feature->UnsetAttributeValue(own);
  EXPECT_EQ(linked(own), 0);
}

TEST_F(ChangeReference, TheStandardMarkFollowsTheOldReference) {
  struct Case {
    int _reference;
    int _feature;
  };
  for (const Case& c : {Case{1, 0}, Case{0, 1}, Case{1, 1}, Case{0, 0}}) {
    ZYLSpecObject* feature = _middle->Instanciate(ZYLUnicodeString("Marked"));
    _middle->SetStandard(c._reference);
    feature->SetStandard(c._feature);
    ZYLSpecChangeReference(feature, nullptr, 0);
    EXPECT_EQ(feature->IsStandard(), c._reference) << c._reference << c._feature;
    EXPECT_EQ(_middle->IsStandard(), c._reference);
  }
}

TEST_F(ChangeReference, NothingChangesWithoutAnotherReference) {
  _feature->SetDouble("Extra", 3.0);
  _middle->SetStandard(1);
  ZYLSpecChangeReference(_feature, _middle, 0);  // the current reference
  ZYLSpecChangeReference(_box, nullptr, 0);      // a startup has no reference
  ZYLSpecChangeReference(nullptr, _box, 0);
  EXPECT_EQ(_feature->GetReferencePtr(), _middle);
  EXPECT_EQ(OwnAttribute(_feature, "Secret"), nullptr);
  EXPECT_NE(_feature->GetRank(_middle), 0);
  EXPECT_FALSE(_feature->IsStandard());
}

TEST_F(ChangeReference, ComponentsMoveUpWithTheFeature) {
  ZYLSpecObject* part = StartUp("Part");
  _box->AddAttribute(ZYLUnicodeString("Child"), tk_component);
  ZYLSpecObject* model = part->Instanciate(ZYLUnicodeString("Model"));
  ZYLSpecObject* middle = _box->Instanciate(ZYLUnicodeString("Holder"));
  middle->SetSpecObject("Child", model->Instanciate(ZYLUnicodeString("Held")));
  ZYLSpecObject* feature = middle->Instanciate(ZYLUnicodeString("Copy"));
  ZYLSpecObject* component = feature->GetSpecObject("Child");
  ASSERT_NE(component, nullptr);
  ASSERT_EQ(component->GetReferencePtr(), middle->GetSpecObject("Child"));
  ZYLSpecChangeReference(feature, nullptr, 0);
  EXPECT_EQ(feature->GetReferencePtr(), _box);
  EXPECT_EQ(feature->GetSpecObject("Child"), component);
  EXPECT_EQ(component->GetReferencePtr(), model);
  EXPECT_EQ(component->GetFatherPtr(), feature);
}

}  // namespace
