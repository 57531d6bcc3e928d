// Late types and the base classes of implementations and extensions.
#include "ZYLDocument.h"
#include "ZYLExtensionAdapter.h"
#include "ZYLISymbolicLink.h"
#include "ZYLMetaClass.h"
#include "ZYLObject.h"

#include <gtest/gtest.h>

namespace {

// The dictionary of late types is shared by the process and one test checks its exact size, so it
// is emptied after each test.
class LateTypes : public ::testing::Test {
 protected:
  void TearDown() override { ZYLObjectMetaType::RemoveAllMeta(); }
};

TEST_F(LateTypes, FirstDefinitionFixesTheSuperType) {
  ZYLObjectMetaType* s1 = ZYLObjectMetaType::create("LtS1", nullptr);
  ZYLObjectMetaType* s2 = ZYLObjectMetaType::create("LtS2", nullptr);
  ZYLObjectMetaType* a = ZYLObjectMetaType::create("LtA", s1);
  // The name alone selects an existing type: the second create returns the first LtA and ignores
  // the super type s2.
  EXPECT_EQ(ZYLObjectMetaType::create("LtA", s2), a);
  EXPECT_EQ(a->superType(), s1);
  EXPECT_TRUE(a->IsAKindOf("LtS1"));
  EXPECT_FALSE(a->IsAKindOf("LtS2"));
}

TEST_F(LateTypes, ObjectAnswersForItsLateTypeUpToTheBaseClasses) {
  // The constructor takes the late type, then its super type. The super type must exist first, so
  // LtRoot lands at position 1 and LtB at 2.
  auto* object = new ZYLObject("LtB", "LtRoot");
  const auto& dictionary = ZYLObjectMetaType::Dictionary();
  ASSERT_EQ(dictionary.Size(), 2);
  EXPECT_STREQ(dictionary[1]->IsA(), "LtRoot");
  EXPECT_STREQ(dictionary[2]->IsA(), "LtB");
  EXPECT_STREQ(object->IsA(), "LtB");
  // The first two names come from the late types, the other three from the compiled classes; one
  // call answers for both chains.
  for (const char* kind : {"LtB", "LtRoot", "ZYLObject", "ZYLImplementationAdapter", "ZYLEventSubscriber"})
    EXPECT_TRUE(object->IsAKindOf(kind)) << kind;
  EXPECT_FALSE(object->IsAKindOf("LtOther"));
  EXPECT_FALSE(object->IsAKindOf(nullptr));

  // Emptying the dictionary keeps the type alive for its object.
  ZYLObjectMetaType::RemoveAllMeta();
  EXPECT_EQ(ZYLObjectMetaType::find("LtB"), nullptr);
  EXPECT_STREQ(object->IsA(), "LtB");
  EXPECT_EQ(object->Release(), 0u);
  ZYLObjectMetaType::RemoveAllMeta();  // empty: nothing happens
  EXPECT_EQ(ZYLObject::Extent("nothing").Size(), 0);
}

TEST_F(LateTypes, LocksOwnTheType) {
  ZYLObjectMetaType* type = ZYLObjectMetaType::create("LtLocks", nullptr);
  // The dictionary holds the first lock from create, so the count goes 1, 2, 3; RemoveAllMeta
  // takes it to 2 and the two RemoveLock calls to 1 and 0.
  EXPECT_EQ(type->AddLock(), 2);
  EXPECT_EQ(type->AddLock(), 3);
  ZYLObjectMetaType::RemoveAllMeta();  // the dictionary's lock
  EXPECT_EQ(type->RemoveLock(), 1);
  EXPECT_EQ(type->RemoveLock(), 0);  // deleted
}

// A link that answers a fixed name and counts its references.
class FakeLink : public ZYLISymbolicLink {
 public:
  int32_t GetName_B(_SEQUENCE_octet& oName, int32_t iKind, int iSame) override {
    oName = GetName_B(iKind, iSame);
    return 0;
  }
  _SEQUENCE_octet GetName_B(int32_t iKind, int) override {
    // The second byte is the kind as a digit, so kind 3 gives "L3"; this holds for kinds 0 to 9.
    const uint8_t bytes[] = {'L', static_cast<uint8_t>('0' + iKind)};
    return _SEQUENCE_octet(2, bytes);
  }
  ZYLBaseUnknown* GetPointedObject() override { return nullptr; }
  ZYLISymbolicLink* GetFatherSymbol() override { return nullptr; }
  void AddInverseLink(const ZYLBaseUnknown_var&) override {}
  void RemoveInverseLink(const ZYLBaseUnknown_var&) override {}
  ZYLListValZYLBaseUnknown_var GetInverseLinks() override { return {}; }
  void AddChild(ZYLISymbolicLink*) override {}
  void RemoveChild(ZYLISymbolicLink*) override {}
  ZYLListValZYLBaseUnknown_var GetChildrenList() override { return {}; }
};

class LinkedExtension : public ZYLExtensionAdapter {
 public:
  explicit LinkedExtension(FakeLink* iLink) : _link(iLink) {}
  ZYLISymbolicLink* GetSymbolicLink() override {
    // The caller receives a reference of its own. The inherited GetName_B calls this method and
    // has to release that reference again.
    _link->AddRef();
    return _link;
  }

 private:
  // Borrowed: the extension takes no reference, so it must not be asked for a name once the link
  // is released.
  FakeLink* _link;
};

TEST(LinkableDefaults, NameOfTheLinkAndNeutralAnswers) {
  auto* link = new FakeLink;
  auto* extension = new LinkedExtension(link);
  _SEQUENCE_octet name = extension->GetName_B(3);
  ASSERT_EQ(name.length(), 2u);
  EXPECT_EQ(name[1], '3');
  // Creation gave the count 1; had GetName_B kept the reference from GetSymbolicLink, 1 would be
  // left here instead of 0.
  EXPECT_EQ(link->Release(), 0u) << "GetName_B must leave the link's count as it was";
  extension->Release();

  auto* plain = new ZYLExtensionAdapter;
  // Without a symbolic link the defaults are empty values: GetName answers an empty string, not
  // null, while the document and the callback manager are null.
  EXPECT_EQ(plain->GetName_B(3).length(), 0u);
  EXPECT_STREQ(plain->GetName(1), "");
  EXPECT_EQ(plain->GetDocument(), nullptr);
  EXPECT_EQ(plain->GetInverseLinks().Size(), 0);
  EXPECT_EQ(plain->IsAFilledArea("area"), 0);
  EXPECT_EQ(plain->GetCallbackManager(), nullptr);
  plain->Release();
}

}  // namespace
