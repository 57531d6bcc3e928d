#include "FeatureFixture.h"

TEST_F(FeatureTest, InstanceNumbersFromAStreamMustNameASlot) {
  ZYLSpecObject* pad = StartUp("Num");
  ZYLSpecObject* copy = pad->Instanciate();
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(copy->GetInstanceNumber()), copy);
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(0), nullptr);
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(-4), nullptr);
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(1000), nullptr);

  // A feature read back with a number beyond the table is refused, and
  // nothing in the table changes.
  const int32_t size = _container->GetInstanceTableSize();
  copy->AddRef();
  _container->RemoveInstance(copy);
  copy->SetInstanceNumber(size + 50);
  EXPECT_EQ(RaisedId<ZYLSpecInternalError>([&] { _container->AddInstance(copy); }),
            ZYLSpecInternalError::DataNotSet);
  EXPECT_EQ(_container->GetInstanceTableSize(), size);
  _container->RemoveInstance(copy);  // out of the table: ignored
  copy->SetInstanceNumber(size);
  EXPECT_EQ(_container->AddInstance(copy), size);
  EXPECT_EQ(_container->RetrieveInstanceFromNumber(size), copy);
  copy->Release();
}
