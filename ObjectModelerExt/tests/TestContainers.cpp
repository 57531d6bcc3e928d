// Containers over the entity-model database: member listings, identifiers,
// lookup by identifier, the holding container and father, removal of a
// subtree and of a whole model, and copies of a model.
#include "ZYLContainerPrivExt.h"
#include "ZYLContainerStgExt.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtFixture.h"
#include "ZYLIUUIDManager.h"
#include "ZYLMORoutines.h"

namespace {

// Checks the container interfaces against the entities beneath them, on a four-container tree that
// SetUp builds anew for each test. A plug leads through GetEntity to its entity and from there
// through IsOfModel to the model, so an answer given by an interface can be compared with the
// database itself. _a is created before _b, and the listings are expected in that order. Removal
// and copying are checked through the model's entity count, its address and the current model.
class Containers : public ZYLMOExtTest {
 protected:
  // root -> {a -> {a1}, b}
  void SetUp() override {
    ZYLMOExtTest::SetUp();
    _root = NewRoot();
    _a = NewChild(_root);
    _b = NewChild(_root);
    _a1 = NewChild(_a);
    // A fatal failure in SetUp keeps the test body from running, so the tests use these pointers
    // without checking them again.
    ASSERT_TRUE(_root && _a && _b && _a1);
  }
  ZYLMOPlug* _root = nullptr;
  ZYLMOPlug* _a = nullptr;
  ZYLMOPlug* _b = nullptr;
  ZYLMOPlug* _a1 = nullptr;
};

TEST_F(Containers, ListMembersByInterface) {
  ZYLIContainer_var root(_root);
  ASSERT_TRUE(!!root);
  struct Case {
    const char* name;
    uint32_t count;
  } cases[] = {{"ZYLIContainer", 2}, {nullptr, 2}, {"LifeCycleObject", 2}, {"ZYLIStream", 2}, {"ZYLINoSuch", 0}};
  // Only direct members count: _a and _b make 2, while _a1 lies a level lower. A null name lists
  // without a filter, and an interface nobody has gives an empty list, not a null one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "null");
    ZYLMembersHolder members(root->ListMembers(c.name));
    ASSERT_NE(members, nullptr);
    ASSERT_EQ(members->length(), c.count);
    if (c.count) {
      EXPECT_TRUE((*members)[0]->IsEqual(_a));
      EXPECT_TRUE((*members)[1]->IsEqual(_b));
    }
  }
  // Into the caller's sequence: written from the first position, the count
  // of new members answered, what lies beyond left alone.
  _SEQUENCE_ZYLBaseUnknown_ptr here;
  here.length(3);
  // _a has one member, so position 0 is written and the length stays 3. The sentinel in position 2
  // shows that the rest is untouched; it was put there without a reference, so only here[0] is
  // released at the end.
  ZYLBaseUnknown* sentinel = _a1;
  here[2] = sentinel;
  EXPECT_EQ(ZYLIContainer_var(_a)->ListMembersHere("ZYLIContainer", here), 1);
  ASSERT_EQ(here.length(), 3u);
  EXPECT_TRUE(here[0]->IsEqual(_a1));
  EXPECT_EQ(here[2], sentinel);
  here[0]->Release();
}

TEST_F(Containers, IdentifiersAndLookup) {
  ZYLIUuid_var a(_a);
  const ZYLUuid* before = a->GetUuid();
  ASSERT_NE(before, nullptr);
  // Copied by value, because the regeneration below changes what GetUuid leads to.
  const ZYLUuid old = *before;
  uint8_t bytes[16];
  ASSERT_EQ(_a->GetEntity()->GetUUID(bytes), 1);
  EXPECT_EQ(ZYLUuid(bytes), old);

  EXPECT_EQ(a->RegenerateUuid(), 0);
  ASSERT_EQ(_a->GetEntity()->GetUUID(bytes), 1);
  EXPECT_EQ(*a->GetUuid(), ZYLUuid(bytes)) << "entity and cache change together";
  EXPECT_FALSE(ZYLUuid(bytes) == old);

  ZYLIUUIDManager_var manager(_root);
  ASSERT_TRUE(!!manager);
  // The lookup must follow the change: the new identifier leads to _a, and the old one no longer
  // finds anything.
  ZYLBaseUnknown* found = manager->FindObject(ZYLUuid(bytes), 0);
  EXPECT_EQ(found, _a);
  EXPECT_EQ(manager->FindObject(old, 0), nullptr);
  EXPECT_EQ(manager->RegenerateAndPublishUuids(nullptr), 0);
}

TEST_F(Containers, HoldingContainerFatherAndRecordNumbers) {
  ZYLImplementationZYLMO_var a1(_a1);
  ASSERT_TRUE(!!a1);
  EXPECT_EQ(a1->GetReferenceJele(), _a1->GetEntity()->GetJele());
  EXPECT_NE(a1->GetReferenceJele(), 0);
  // The model number of a reference is the address of its model taken as an integer.
  EXPECT_EQ(a1->GetReferenceMnum(), reinterpret_cast<uintptr_t>(_root->GetEntity()->IsOfModel()));
  // GetElementContainer hands over a counted reference; adopting it lets the holder release it
  // without counting it twice.
  ZYLBaseUnknown_var holder(a1->GetElementContainer("ZYLIContainer"), ZYLAdopt);
  EXPECT_TRUE(holder == _a);
  EXPECT_EQ(a1->GetElementContainer("NoSuchInterface"), nullptr);
  ZYLIAscendant_var ascendant(_a1);
  EXPECT_TRUE(ascendant->GetFather() == _a);
  EXPECT_TRUE(ZYLMORootContainerOf(_a1) == _root);
  // The model's own plug holds the root; nothing holds the model.
  ZYLImplementationZYLMO_var top(_root->GetEntity()->IsOfModel()->GetPlug());
  ASSERT_TRUE(!!top);
  EXPECT_EQ(top->GetReferenceJele(), 0);
  EXPECT_EQ(top->GetElementContainer("ZYLIContainer"), nullptr);
}

TEST_F(Containers, RemoveErasesTheSubtree) {
  ZYLMOModel* model = _root->GetEntity()->IsOfModel();
  const int before = model->EntityCount();
  // Noted before the removal, as _a1 cannot be asked for it once its entity is erased.
  const int a1Jele = _a1->GetEntity()->GetJele();
  {
    LifeCycleObject_var life(_a);
    ASSERT_TRUE(!!life);
    life->remove(0);
  }
  // Two entities go, _a and the _a1 beneath it.
  EXPECT_EQ(model->EntityCount(), before - 2);
  EXPECT_EQ(model->EntityFromJele(a1Jele), nullptr);
  ZYLMembersHolder members(ZYLIContainer_var(_root)->ListMembers("ZYLIContainer"));
  ASSERT_EQ(members->length(), 1u);
  EXPECT_TRUE((*members)[0]->IsEqual(_b));
}

TEST_F(Containers, RemovingTheModelsPlugDeletesTheModel) {
  ZYLMOModel* model = _root->GetEntity()->IsOfModel();
  // This reference keeps the plug of _b alive after the model is deleted, so that it can still be
  // asked whether it is null.
  ZYLBaseUnknown_var keepB(_b);
  LifeCycleObject_var life(model->GetPlug());
  ASSERT_TRUE(!!life);
  life->remove(0);
  EXPECT_EQ(ZYLMOModel::CheckAdress(model), 0);
  EXPECT_EQ(keepB->IsNull(), 1) << "a member's plug is detached from its erased entity";
}

TEST_F(Containers, DuplicateGivesTheCopysOnlyRoot) {
  ZYLIDuplicateData_var duplicate(_a);
  ASSERT_TRUE(!!duplicate);
  ZYLMOModel* model = _root->GetEntity()->IsOfModel();
  ZYLBaseUnknown_var copy = duplicate->Duplicate();
  ASSERT_TRUE(!!copy);
  ZYLMOEntity* copied = GetZYLMOEntity(copy);
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied->IsOfModel(), model);
  EXPECT_EQ(ZYLMOModel::GetCurrent(), copied->IsOfModel());
  // Duplicate was called on _a, yet it copies the whole model and gives the copy's root: two
  // members, as _root has, where _a has only one.
  EXPECT_EQ(copied->MemberCount(), 2);

  // A model whose top holds two containers has no single root.
  int error = 0;
  // Adds a second container directly under the model, beside _root.
  ASSERT_NE(model->AddEntity(model, 3, 46, "TestRootCont", "ZYLContainer", error), nullptr);
  EXPECT_FALSE(!!duplicate->Duplicate());
}

}  // namespace
