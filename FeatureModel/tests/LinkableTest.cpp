// Features as linkable objects: names, identifiers, pointing objects, untie.
#include "FeatureFixture.h"
#include "ZYLILinkableObject.h"
#include "ZYLIUnloadInterfaces.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class LinkableTest : public FeatureTest {};

TEST_F(LinkableTest, NamesAndIdentifiers) {
  ZYLSpecObject* pad = StartUp("Pad");
  ZYLILinkableObject_var linkable(pad);
  ASSERT_TRUE(linkable);
  const char* first = linkable->GetName(0);
  const char* second = linkable->GetName(1);
  EXPECT_STREQ(first, "Pad");
  EXPECT_NE(first, second);  // a new copy each time, the caller's
  delete[] first;
  delete[] second;
  EXPECT_EQ(linkable->GetAdditionalInfos().length(), 0u);
  EXPECT_EQ(linkable->GetLastModificationId().length(), 4u);
  const _SEQUENCE_octet locator = linkable->GetLocatorType();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(locator._buffer), locator.length()), "FEATLOC");
  _SEQUENCE_octet identifier;
  uint8_t flag = 7;
  linkable->GetIdentifier(identifier, flag);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(identifier.length(), 5u);
  EXPECT_EQ(identifier[0], 9);
  EXPECT_EQ(identifier[1], static_cast<unsigned char>(pad->GetInstanceNumber()));
  EXPECT_EQ(linkable->GetDocument(), nullptr);  // a container of its own
}

TEST_F(LinkableTest, PointingObjectsInstancesFirstThenAttributesLastFirst) {
  ZYLSpecObject* pad = StartUp("Pad");
  ZYLSpecObject* p1 = pad->Instanciate("P1");
  ZYLSpecObject* p11 = p1->Instanciate("P11");
  ZYLSpecObject* p2 = pad->Instanciate("P2");
  ZYLSpecObject* user = StartUp("User");
  ZYLSpecAttribute* a = user->AddAttribute("A", tk_specobject);
  ZYLSpecAttribute* b = user->AddAttribute("B", tk_specobject);
  ZYLSpecObject* u1 = user->Instanciate("U1");
  ZYLSpecObject* u2 = user->Instanciate("U2");
  u1->SetSpecObject(a, pad);
  u2->SetSpecObject(b, pad);
  ZYLIPointingObjects_var pointing(pad);
  ASSERT_TRUE(pointing);
  ZYLListValZYLBaseUnknown_var list;
  EXPECT_EQ(pointing->ListPointingObjects(list), S_OK);
  std::vector<ZYLBaseUnknown*> got;
  for (const ZYLBaseUnknown_var& o : list) got.push_back(o->GetImpl(0));
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> attribute(pad->ListPointingObjects("ZYLISpecObject"));
  ASSERT_TRUE(attribute);
  std::vector<ZYLBaseUnknown*> expected{p1, p11, p2};
  for (int i = attribute->Size(); i >= 1; --i) expected.push_back((*attribute)[i]->GetImpl(0));
  EXPECT_EQ(got, expected);
  EXPECT_EQ(expected.size(), 5u);
  (void)u1;
  (void)u2;
}

TEST_F(LinkableTest, UntieFromATargetNotPointedOnlySetsTheFlavour) {
  ZYLSpecObject* pad = StartUp("Pad");
  ZYLSpecObject* other = StartUp("Other");
  pad->AddAttribute("Link", tk_external);
  ZYLIUntie_var untie(pad);
  ASSERT_TRUE(untie);
  EXPECT_EQ(untie->Untie(ZYLBaseUnknown_var()), S_OK);
  EXPECT_EQ(pad->GetBindFlavour(), 3);
  EXPECT_EQ(untie->Untie(ZYLBaseUnknown_var(other)), S_OK);
  EXPECT_EQ(pad->GetBindFlavour(), 2);
  // An external value holding the target is reset.
  pad->SetExternalObject(pad->GetAttrKeyPtr("Link"), other);
  ASSERT_TRUE(pad->GetExternalObject(pad->GetAttrKeyPtr("Link"), 100));
  untie->Untie(ZYLBaseUnknown_var(other));
  EXPECT_FALSE(pad->GetExternalObject(pad->GetAttrKeyPtr("Link"), 100));
}

// A feature of another container that goes away leaves a link in place of
// the reference or startup that pointed at it; a model of the same
// container stays; a listed external value lets go of the target only.
TEST_F(LinkableTest, UntieLeavesLinksForModelsOfAnotherContainerAndResetsTheHeldValue) {
  ZYLFeatContainer* other = new ZYLFeatContainer;
  ZYLSpecObject* type = ZYLSpecObject::CreateStartUp("UtPad", "UtPad", other);
  ZYLSpecObject* model = type->Instanciate("Model");
  ZYLSpecObject* copy = model->Instanciate("Copy", _container);
  ASSERT_EQ(copy->GetReferencePtr(), model);
  ASSERT_EQ(copy->GetStartUpPtr(), type);
  ZYLIUntie_var untie(copy);
  ASSERT_TRUE(untie);

  EXPECT_EQ(untie->Untie(ZYLBaseUnknown_var(model)), S_OK);
  ZYLSpecObject* reference = copy->GetReferencePtr();
  ASSERT_TRUE(reference);
  EXPECT_FALSE(reference->IsLoaded());
  EXPECT_EQ(copy->GetStartUpPtr(), type);  // not the target
  EXPECT_EQ(copy->GetBindFlavour(), 2);

  EXPECT_EQ(untie->Untie(ZYLBaseUnknown_var(type)), S_OK);
  ZYLSpecObject* startup = copy->GetStartUpPtr();
  ASSERT_TRUE(startup);
  EXPECT_FALSE(startup->IsLoaded());

  // A model of the same container is kept.
  ZYLSpecObject* localType = StartUp("UtLocal");
  ZYLSpecObject* local = localType->Instanciate("Local");
  EXPECT_EQ(ZYLIUntie_var(local)->Untie(ZYLBaseUnknown_var(localType)), S_OK);
  EXPECT_EQ(local->GetReferencePtr(), localType);
  EXPECT_EQ(local->GetStartUpPtr(), localType);

  // Only the listed value holding the target is reset.
  ZYLSpecObject* holder = StartUp("UtHolder");
  ZYLSpecAttribute* outs = holder->AddAttribute("Outs", tk_list, tk_external);
  ZYLSpecObject* kept = StartUp("UtKept");
  holder->SetExternalObject(outs, kept);
  holder->SetExternalObject(outs, model);
  EXPECT_EQ(ZYLIUntie_var(holder)->Untie(ZYLBaseUnknown_var(model)), S_OK);
  EXPECT_TRUE(holder->GetExternalObject(outs, 100, 1));
  EXPECT_FALSE(holder->GetExternalObject(outs, 100, 2));

  // The other container goes: the copy names its models through its links
  // only (under ASan, a pointer left to them would be read at the end).
  other->Release();
  EXPECT_EQ(copy->GetReferencePtr(), reference);
  EXPECT_EQ(copy->GetStartUpPtr(), startup);
}

}  // namespace
