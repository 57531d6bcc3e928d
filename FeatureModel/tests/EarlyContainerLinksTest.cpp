// Compact features and their container: the container handed out to object
// modeler code, the construction in the container behind a handler, and
// the links of kind 3 counted on the link table of their document.
#include "EarlyFixture.h"
#include "LinkFixture.h"
#include "ZYLEarlyAttribute.h"
#include "ZYLEarlyFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIObjectToContainer.h"

namespace {

// A compact class of the tests made through the container-handler forms.
class ZYLTestEarlyPlaced : public ZYLEarlySpecAttr {
 public:
  ZYLTestEarlyPlaced(const ZYLUnicodeString& iName, ZYLEarlyFeatContainer* iContainer)
      : ZYLEarlySpecAttr(iName, iContainer) {}
  ZYLTestEarlyPlaced(const ZYLUnicodeString& iName, const ZYLBaseUnknown_var& iContainer)
      : ZYLEarlySpecAttr(iName, iContainer) {}
};

ZYLISpecObject_var Itf(ZYLSpecObject* iFeature) { return ZYLISpecObject_var(iFeature); }

class EarlyLinks : public LinkTest {};

TEST_F(EarlyLinks, SlotsPointingIntoAnotherDocumentCountOneLinkOfKind3Each) {
  ZYLSpecObject* target = Target("Pad.1");
  const int index = IndexOfB(ZYLILinkableObject_var(target).Get());
  ASSERT_GT(index, 0);
  auto* feature = new ZYLTestEarlyFeature(ZYLUnicodeString("Holder"), _containerA);
  feature->Release();  // the container holds it
  feature->SetCurrentAttribute("Inputs");
  const int session = Session(index), persist = Persist(index);
  feature->SetSpecObject(Itf(target), 0);
  EXPECT_EQ(Session(index), session + 1);
  EXPECT_EQ(Persist(index), persist + 1);
  // The recount finds it on the same entry.
  ZYLRawCollint counters;
  ASSERT_EQ(ZYLGetSpecLinkCounters(_a, counters), 0);
  ASSERT_GE(counters.Size(), index);
  EXPECT_EQ(counters[index], persist + 1);
  // Taken out of the slot: released.
  feature->RemoveSpecObject(Itf(target));
  EXPECT_EQ(Session(index), session);
  EXPECT_EQ(Persist(index), persist);
  // A feature of the same document counts nothing.
  ZYLSpecObject* local = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Local"), ZYLUnicodeString("Local"), _containerA);
  feature->SetSpecObject(Itf(local), 0);
  EXPECT_EQ(Persist(index), persist);
}

class EarlyContainer : public FeatureTest {};

TEST_F(EarlyContainer, ObjectModelerCodeFindsTheContainerOfACompactFeature) {
  auto* feature = new ZYLTestEarlyFeature(ZYLUnicodeString("Held"), _container);
  ZYLHandler<ZYLEarlySpecAttr> hold(feature, ZYLAdopt);
  ZYLIObjectToContainer_var toContainer(static_cast<ZYLBaseUnknown*>(feature));
  ASSERT_TRUE(toContainer);
  ZYLIContainer_var container = toContainer->GetContainer();
  ASSERT_TRUE(container);
  EXPECT_EQ(ZYLIFeatPlug_var(container)->GetFeatContainer(), _container);
  // Outside any container: an empty handler.
  ZYLTestEarlyBare alone;
  ZYLIObjectToContainer_var none(static_cast<ZYLBaseUnknown*>(&alone));
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->GetContainer());
}

TEST_F(EarlyContainer, CompactFeaturesAreMadeInTheContainerBehindAHandler) {
  ZYLBaseUnknown_var handler(_container->GetImpl(0));
  ZYLHandler<ZYLEarlyFeatContainer> held(new ZYLEarlyFeatContainer(handler), ZYLAdopt);
  EXPECT_EQ(held->GetFeatContainer(), _container);
  const int32_t size = _container->GetInstanceTableSize();
  ZYLHandler<ZYLEarlySpecAttr> first(new ZYLTestEarlyPlaced(ZYLUnicodeString("First"), held.Get()), ZYLAdopt);
  ZYLHandler<ZYLEarlySpecAttr> second(new ZYLTestEarlyPlaced(ZYLUnicodeString("Second"), handler), ZYLAdopt);
  EXPECT_EQ(first->GetFeatContainer(), _container);
  EXPECT_EQ(second->GetFeatContainer(), _container);
  EXPECT_EQ(_container->GetInstanceTableSize(), size + 2);
  EXPECT_EQ(first->GetInstanceNameId().length(), 4u);
  // A handler that answers no feature plug: no container, no number.
  ZYLHandler<ZYLEarlyFeatContainer> empty(new ZYLEarlyFeatContainer(ZYLBaseUnknown_var()), ZYLAdopt);
  EXPECT_EQ(empty->GetFeatContainer(), nullptr);
  ZYLTestEarlyPlaced outside(ZYLUnicodeString("Outside"), empty.Get());
  EXPECT_EQ(outside.GetFeatContainer(), nullptr);
  EXPECT_EQ(outside.GetInstanceNameId().length(), 0u);
}

TEST_F(EarlyContainer, CompactFeaturesPointingAtEachOtherGoWithTheirContainer) {
  // Run under the leak checker: nothing of these features may stay.
  auto* container = new ZYLFeatContainer;
  auto* a = new ZYLTestEarlyFeature(ZYLUnicodeString("A"), container);
  a->Release();
  auto* b = new ZYLTestEarlyFeature(ZYLUnicodeString("B"), container);
  b->Release();
  a->SetCurrentAttribute("Inputs");
  a->SetSpecObject(Itf(b), 0);
  a->SetSpecObject(Itf(a), 0);
  b->SetCurrentAttribute("Inputs");
  b->SetSpecObject(Itf(a), 0);
  ZYLHandler<ZYLEarlySpecAttr> instance(a->InstanciateEarly(ZYLUnicodeString("A.1"), nullptr), ZYLAdopt);
  // A feature of another container pointed at forgets the slots that go.
  ZYLSpecObject* outside = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Out"), ZYLUnicodeString("Out"), _container);
  b->SetSpecObject(Itf(outside), 0);
  ASSERT_TRUE(outside->GetInverseEarlyLinks());
  EXPECT_EQ(outside->GetInverseEarlyLinks()->Size(), 1);
  instance = ZYLHandler<ZYLEarlySpecAttr>();
  container->Release();
  EXPECT_EQ(outside->GetInverseEarlyLinks() ? outside->GetInverseEarlyLinks()->Size() : 0, 0);
}

}  // namespace
