// The interface base: what a fresh one answers, and copies that share the
// engines, the element list and the check behaviour, each deleted once
// (under the sanitizers: in whichever order the copies let them go).
#include <gtest/gtest.h>

#include <memory>

#include "ZYLDXKRNCheckBehavior.h"
#include "ZYLDXKZEngine.h"
#include "ZYLGeoFactory.h"
#include "ZYLKZNGXEngine.h"
#include "ZYLPartInterface.h"

namespace {

// A base interface whose output initialisation makes the engines on a
// factory of the test, and whose Clean lets them and its list go.
class EngineInterface : public ZYLPartInterface {
 public:
  explicit EngineInterface(ZYLGeoFactory* iFactory) : _given(iFactory) {}
  HRESULT InitializeAsOutput(ZYLUnicodeString) override {
    SetGeometricContainer(_given);
    CreateEngines();
    ElementList() = std::make_shared<ZYLListValZYLBaseUnknown_var>();
    return S_OK;
  }
  HRESULT Clean() override {
    DeleteEngines();
    ElementList().reset();
    return S_OK;
  }
  using ZYLPartInterface::GetElementList;

 private:
  ZYLGeoFactory* _given;
};

TEST(PartInterface, FreshInterfaceAnswersNeutrally) {
  ZYLPartInterface base;
  EXPECT_TRUE(base.GetDocName().IsEmpty());
  EXPECT_EQ(nullptr, base.GetDoc());
  EXPECT_EQ(nullptr, base.GetKZNGXEngine());
  EXPECT_EQ(nullptr, base.GetDXKZEngine());
  EXPECT_EQ(nullptr, base.GetListOfElements());
  EXPECT_EQ(E_FAIL, base.InitializeAsOutput(ZYLUnicodeString("x")));
  EXPECT_EQ(E_FAIL, base.Close());
  EXPECT_EQ(E_FAIL, base.Clean());
  ZYLBaseUnknown_var created, element;
  EXPECT_EQ(1, base.CreateDatumFeatureKZNGX(created, element));
  ASSERT_NE(nullptr, base.GetCheckBehavior());
  EXPECT_EQ(0, base.GetCheckBehavior()->CancelError(3, nullptr));
  // Without a factory no engine is made.
  base.NewDXKZEngine();
  EXPECT_EQ(nullptr, base.GetDXKZEngine());
}

TEST(PartInterface, CopiesShareTheEnginesAndEachIsDeletedOnce) {
  ZYLGeoFactoryKRN factory;
  for (const bool originalFirst : {true, false}) {
    SCOPED_TRACE(originalFirst);
    auto original = std::make_unique<EngineInterface>(&factory);
    ASSERT_EQ(S_OK, original->InitializeAsOutput(ZYLUnicodeString("out")));
    auto copy = std::make_unique<EngineInterface>(*original);
    EXPECT_EQ(original->GetDXKZEngine(), copy->GetDXKZEngine());
    EXPECT_EQ(original->GetKZNGXEngine(), copy->GetKZNGXEngine());
    EXPECT_EQ(original->GetElementList(), copy->GetElementList());
    EXPECT_EQ(original->GetCheckBehavior(), copy->GetCheckBehavior());
    EXPECT_EQ(&factory, copy->GetGeometricContainer());

    // A new engine of one leaves the other's in place.
    ZYLDXKZEngine* shared = original->GetDXKZEngine();
    copy->NewDXKZEngine();
    EXPECT_EQ(shared, original->GetDXKZEngine());
    EXPECT_NE(nullptr, copy->GetDXKZEngine());

    EngineInterface& first = originalFirst ? *original : *copy;
    EngineInterface& second = originalFirst ? *copy : *original;
    first.Clean();
    EXPECT_EQ(nullptr, first.GetKZNGXEngine());
    // The other still works on what it shares.
    ASSERT_NE(nullptr, second.GetKZNGXEngine());
    EXPECT_EQ(&factory, second.GetKZNGXEngine()->GetFactory());
    ASSERT_NE(nullptr, second.GetElementList());
    EXPECT_EQ(0, second.GetElementList()->Size());
    if (originalFirst)
      original.reset();
    else
      copy.reset();
    EngineInterface& left = originalFirst ? *copy : *original;
    EXPECT_EQ(0, left.GetCheckBehavior()->CancelError(1, nullptr));

    // Assignment takes the other's state and lets its own go.
    EngineInterface other(&factory);
    other = left;
    EXPECT_EQ(left.GetDXKZEngine(), other.GetDXKZEngine());
    left.Clean();
  }
}

}  // namespace
