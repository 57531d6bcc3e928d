// An empty feature (made by the loaded-flag constructor) made an instance of
// a reference after the fact.
#include "FeatureFixture.h"
#include "ZYLCallbackManager.h"
#include "ZYLNotifications.h"
#include "ZYLSpecTransaction.h"

#include <vector>

namespace {
// The empty feature a derived class makes, in a container or none (never
// numbered in it).
class EmptyFeature : public ZYLSpecObject {
 public:
  explicit EmptyFeature(ZYLFeatContainer* iContainer = nullptr) : ZYLSpecObject(1) {
    if (iContainer) SetContainerField(iContainer);
  }
};

class PlugInstance : public FeatureTest {
 protected:
  PlugInstance() {
    _startup = StartUp("PlgPad");
    _length = _startup->AddAttribute("Length", tk_real);
    _startup->SetDouble(_length, 20.0);
    _pad = _startup->Instanciate();
    _pad->SetDouble(_length, 5.0);
    _pad->GetCallbackManager()->AddCallback(
        "ZYLCreationNotification", [this](const char*, void*, ZYLNotification* iNotification, void*, ZYLCallback) {
          ZYLBaseUnknown_var object = static_cast<ZYLObjectSpecNotification*>(iNotification)->GetObjectW();
          _created.push_back(object ? object->GetImpl(0) : nullptr);
        });
  }
  ZYLSpecObject* _startup;
  ZYLSpecAttribute* _length;
  ZYLSpecObject* _pad;
  std::vector<ZYLBaseUnknown*> _created;
};
}  // namespace

TEST_F(PlugInstance, AnEmptyFeatureBecomesAnInstanceOfItsReference) {
  auto* feature = new EmptyFeature(_container);
  const int32_t features = _container->GetInstanceTableSize();
  const int t = _container->NewTransaction();
  ASSERT_EQ(feature->PlugInstanceToReference(_pad), S_OK);

  EXPECT_EQ(feature->GetReferencePtr(), _pad);
  EXPECT_EQ(feature->GetStartUpPtr(), _startup);
  EXPECT_EQ(Str(feature->GetTypeName()), "PlgPad");
  EXPECT_TRUE(feature->IsAKindOf("PlgPad"));  // the startup's late type
  EXPECT_EQ(feature->GetName(), _pad->GetName());
  EXPECT_EQ(feature->GetNameKey(), _pad->GetNameKey());
  // Values it does not hold read through its reference.
  EXPECT_EQ(feature->GetDouble(_length), 5.0);
  // The creation is recorded and told to the reference's subscribers once.
  ZYLSpecTransaction* transaction = _container->GetRecordingTransaction();
  ASSERT_NE(transaction, nullptr);
  ASSERT_NE(transaction->GetCreatedObjects(), nullptr);
  EXPECT_GT(transaction->GetCreatedObjects()->Locate(feature), 0);
  ASSERT_EQ(_created.size(), 1u);
  EXPECT_EQ(_created[0], feature);
  // The container's table is not touched.
  EXPECT_EQ(_container->GetInstanceTableSize(), features);
  _container->CommitTransaction(t);
  feature->Release();
}

TEST_F(PlugInstance, OnlyAnEmptyFeatureIsPluggedToAnotherFeature) {
  auto* feature = new EmptyFeature;
  EXPECT_EQ(feature->PlugInstanceToReference(nullptr), E_INVALIDARG);
  EXPECT_EQ(feature->PlugInstanceToReference(feature), E_INVALIDARG);
  EXPECT_EQ(feature->GetReferencePtr(), nullptr);
  EXPECT_EQ(feature->GetStartUpPtr(), nullptr);
  // Without container: no transaction to record in, the rest as usual.
  ASSERT_EQ(feature->PlugInstanceToReference(_pad), S_OK);
  EXPECT_EQ(feature->GetReferencePtr(), _pad);
  // Plugged once: a second reference is refused and nothing changes.
  ZYLSpecObject* other = _startup->Instanciate();
  EXPECT_EQ(feature->PlugInstanceToReference(other), E_UNEXPECTED);
  EXPECT_EQ(feature->GetReferencePtr(), _pad);
  EXPECT_EQ(_created.size(), 1u);
  // A startup is not empty either.
  EXPECT_EQ(_startup->PlugInstanceToReference(_pad), E_UNEXPECTED);
  EXPECT_EQ(_startup->GetReferencePtr(), nullptr);
  feature->Release();
}
