/*
 * Checks both directions of a reference between models. SDMReferenceElement turns an object into
 * an instance of the asking model, which is either the element itself or a proxy whose LinkTo
 * leads to a location holding an address, and the SDMDereference functions follow such proxies
 * back. The fixture opens two models of one schema and a third of another schema with a single
 * item, and the tests link them with proxies made by hand or by the function under test. Instance
 * counts taken before and after a call show whether it created something.
 */
#include "SDMReference.h"
#include "SchemaUtilsFixture.h"
#include "ZYLILinkableObject.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMLinks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ReferencesTest : public SchemaUtilsFixture {
 protected:
  void SetUp() override {
    SchemaUtilsFixture::SetUp();
    _here = NewModel("KVQ_SynchronizableEntity", "HERE");
    _there = NewModel("KVQ_SynchronizableEntity", "THERE");
    _items = NewModel("SDAI_TEST_DOMAINS", "ITEMS");
    _item = New(_items, "DOMAIN_ITEM");
  }
  // The object modeler's view of an instance (counted, kept by the test).
  ZYLBaseUnknown* Object(SdaiObject* iInstance) {
    // The var adopts the count that comes with the bound interface, so no extra count is added.
    // The raw pointer handed out stays usable because the vector keeps the var until TearDown;
    // growth of the vector moves the vars, not the objects.
    _held.push_back(ZYLBaseUnknown_var(SDMBindInterface(iInstance, "ZYLILinkableObject"), ZYLAdopt));
    return _held.back();
  }
  // A proxy of the model pointing at the object.
  SdaiAppInstance* ProxyTo(SdaiModel* iModel, SdaiObject* iTarget) {
    SdaiAppInstance* proxy = New(iModel, "KVQ_ProxyEntity");
    ZYLSDMCreateExternalLink(proxy, "LinkTo", Object(iTarget));
    return proxy;
  }
  void TearDown() override {
    // The counted views go first, so that none of them outlives what the base fixture takes down.
    _held.clear();
    SchemaUtilsFixture::TearDown();
  }
  SdaiModel* _here = nullptr;
  SdaiModel* _there = nullptr;
  SdaiModel* _items = nullptr;
  SdaiAppInstance* _item = nullptr;
  std::vector<ZYLBaseUnknown_var> _held;
};

TEST_F(ReferencesTest, AnInstanceOfTheModelIsItsOwnReference) {
  SdaiAppInstance* entity = New(_here, "KVQ_Entity");
  const int32_t before = _here->InstanceCount();
  EXPECT_EQ(SDMReferenceElement(_here, Object(entity)), entity);
  // An unchanged count shows that no proxy was made on the way.
  EXPECT_EQ(_here->InstanceCount(), before);
  EXPECT_EQ(SDMReferenceElement(nullptr, Object(entity)), nullptr);
  EXPECT_EQ(SDMReferenceElement(_here, nullptr), nullptr);
}

TEST_F(ReferencesTest, AnElementElsewhereGetsANewProxyThatLeadsBackToIt) {
  SdaiAppInstance* proxy = SDMReferenceElement(_here, Object(_item));
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->FindEntityInstanceModel(), _here);
  EXPECT_TRUE(proxy->IsKindOf("KVQ_ProxyEntity"));
  EXPECT_TRUE(proxy->TestAttr("LinkTo"));
  // Proxies are not shared.
  SdaiAppInstance* second = SDMReferenceElement(_here, Object(_item));
  EXPECT_NE(second, proxy);
  ZYLBaseUnknown_var linked(SDMDereferenceLink(proxy, _noLoad), ZYLAdopt);
  ASSERT_TRUE(linked);
  // With a single link the one-step and the full walk give the same instance; they differ only
  // when the target is itself a proxy.
  EXPECT_EQ(SDMDereferenceEntity(proxy, _noLoad), _item);
  EXPECT_EQ(SDMDereferenceElement(proxy, _noLoad), _item);
  EXPECT_EQ(SDMDereferenceModel(proxy, _noLoad), nullptr);
  // The location itself resolves as well.
  auto* location = dynamic_cast<SdaiAppInstance*>(proxy->GetAttr("LinkTo").GetInstance());
  EXPECT_EQ(SDMDereferenceEntity(location, _noLoad), _item);
}

TEST_F(ReferencesTest, AProxyOfAnotherModelIsCopiedWithTheSameAddress) {
  SdaiAppInstance* original = ProxyTo(_there, _item);
  const int32_t before = _here->InstanceCount();
  SdaiAppInstance* copy = SDMReferenceElement(_here, Object(original));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->FindEntityInstanceModel(), _here);
  // Two instances are added, the new proxy and a location of its own, so the copy does not share
  // the original's location.
  EXPECT_EQ(_here->InstanceCount(), before + 2);
  auto location = [](SdaiAppInstance* p) {
    auto* l = dynamic_cast<SdaiAppInstance*>(p->GetAttr("LinkTo").GetInstance());
    return l->GetAttr("location").GetBytes();
  };
  EXPECT_EQ(location(copy), location(original));
  EXPECT_NE(copy->GetAttr("LinkTo").GetInstance(), original->GetAttr("LinkTo").GetInstance());
  // The copy leads straight to the item and not to the original proxy, since it carries the item's
  // address.
  EXPECT_EQ(SDMDereferenceElement(copy, _noLoad), _item);
  // The copy keeps its address when the original's location goes.
  const std::vector<uint8_t> address = location(original);
  dynamic_cast<SdaiAppInstance*>(original->GetAttr("LinkTo").GetInstance())->Delete();
  EXPECT_EQ(location(copy), address);
  EXPECT_EQ(SDMDereferenceElement(copy, _noLoad), _item);
}

TEST_F(ReferencesTest, AnEntityElsewhereWithoutObjectIdentifierCannotBeReferenced) {
  SdaiAppInstance* entity = New(_there, "KVQ_Entity");
  const int32_t before = _here->InstanceCount();
  EXPECT_EQ(SDMReferenceElement(_here, Object(entity)), nullptr);
  // The refusal comes without a leftover: no half-made proxy stays in the model.
  EXPECT_EQ(_here->InstanceCount(), before);
  // With one it becomes a proxy like any linkable element.
  ZYLSDMGenerateUUID(entity);
  SdaiAppInstance* proxy = SDMReferenceElement(_here, Object(entity));
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(SDMDereferenceElement(proxy, _noLoad), entity);
}

TEST_F(ReferencesTest, WhatIsNeitherProxyNorLocationDereferencesToItself) {
  SdaiAppInstance* entity = New(_here, "KVQ_Entity");
  // A proxy whose LinkTo was never set has nothing to follow and so behaves like a plain entity.
  SdaiAppInstance* unset = New(_here, "KVQ_ProxyEntity");
  for (SdaiAppInstance* instance : {entity, unset}) {
    EXPECT_EQ(SDMDereferenceLink(instance, _noLoad), nullptr);
    EXPECT_EQ(SDMDereferenceEntity(instance, _noLoad), instance);
    EXPECT_EQ(SDMDereferenceElement(instance, _noLoad), instance);
  }
  EXPECT_EQ(SDMDereferenceLink(nullptr, _noLoad), nullptr);
  EXPECT_EQ(SDMDereferenceElement(nullptr, _noLoad), nullptr);
}

TEST_F(ReferencesTest, ChainsOfProxiesAreFollowedToTheElement) {
  SdaiAppInstance* last = ProxyTo(_there, _item);
  SdaiAppInstance* first = ProxyTo(_here, last);
  // SDMDereferenceEntity follows one link and stops at the next proxy, while SDMDereferenceElement
  // goes on to the end of the chain.
  EXPECT_EQ(SDMDereferenceEntity(first, _noLoad), last);
  EXPECT_EQ(SDMDereferenceElement(first, _noLoad), _item);
}

TEST_F(ReferencesTest, AChainBackToAPassedProxyEndsThere) {
  // first -> second -> third -> second: without a record of the proxies
  // passed the walk would never end.
  SdaiModel* third = NewModel("KVQ_SynchronizableEntity", "THIRD");
  // The third proxy is made bare and linked later, because the link of the second needs it to
  // exist and its own link needs the second.
  SdaiAppInstance* p3 = New(third, "KVQ_ProxyEntity");
  SdaiAppInstance* p2 = ProxyTo(_there, p3);
  ZYLSDMCreateExternalLink(p3, "LinkTo", Object(p2));
  SdaiAppInstance* p1 = ProxyTo(_here, p2);
  // From p1 the walk passes p2 and p3, is led to p2 again, finds it already passed and returns it.
  EXPECT_EQ(SDMDereferenceElement(p1, _noLoad), p2);
  // A proxy that points at itself is given back unchanged.
  SdaiAppInstance* self = New(_here, "KVQ_ProxyEntity");
  ZYLSDMCreateExternalLink(self, "LinkTo", Object(self));
  EXPECT_EQ(SDMDereferenceElement(self, _noLoad), self);
}

TEST_F(ReferencesTest, AModelIsReachedThroughAProxy) {
  SdaiAppInstance* proxy = ProxyTo(_here, _items);
  ASSERT_TRUE(proxy->TestAttr("LinkTo"));
  EXPECT_EQ(SDMDereferenceModel(proxy, _noLoad), _items);
  // A model is no application instance: the element walk stops at the proxy.
  EXPECT_EQ(SDMDereferenceElement(proxy, _noLoad), proxy);
}

}  // namespace
