// Composite features: composition rules, fathers of components, ordered
// children and their removal.
#include "FeatureFixture.h"
#include "ZYLITypeFactory.h"
#include "ZYLCompositeProperties.h"
#include "ZYLIComposite.h"
#include "ZYLSpecComposite.h"

#include <memory>

namespace {
using Props = std::unique_ptr<ZYLCompositeProperties>;

// Helpers for building composite types with given rule flags and for reaching the composite and
// component interfaces of a feature.
class Composite : public FeatureTest {
 protected:
  // Makes a start-up whose rules its instances then copy. The flags are bits: 1 makes the type
  // exclusive, and 0 sets no rule.
  ZYLSpecComposite* Type(const char* iType, uint32_t iFlags) {
    ZYLSpecComposite* type = ZYLSpecComposite::CreateStartUp(ZYLUnicodeString(iType), ZYLUnicodeString(iType), _container);
    type->SetCompositeDatas(ZYLCompositeProperties::Create(iFlags, nullptr, 0));
    return type;
  }
  // Asks the feature for the interface. The result tests true when the feature supports it, which
  // one test uses as its check.
  static ZYLIOrderedComposite_var Ordered(ZYLSpecObject* iFeature) { return ZYLIOrderedComposite_var(iFeature); }
  static ZYLIComponent_var Component(ZYLSpecObject* iFeature) { return ZYLIComponent_var(iFeature); }
  // Declares the CoPart type on the first call and reuses it after that, so one test can make many
  // parts without declaring the type twice.
  ZYLSpecObject* Part(const char* iName) {
    if (!_part) _part = StartUp("CoPart");
    return _part->Instanciate(ZYLUnicodeString(iName));
  }
  ZYLSpecObject* _part = nullptr;
};
}  // namespace

TEST_F(Composite, PropertiesRefuseLifeDependenceWithoutExclusivity) {
  // Life dependence alone, bit 2, is refused with a null result. Together with exclusivity, 1 + 2
  // = 3, it is accepted.
  EXPECT_EQ(ZYLCompositeProperties::Create(2, nullptr, 0), nullptr);
  Props both(ZYLCompositeProperties::Create(3, "cluster", 4));
  ASSERT_TRUE(both);
  EXPECT_TRUE(both->IsExclusive());
  EXPECT_TRUE(both->IsLifeDependent());
  EXPECT_FALSE(both->IsCopyDependent());
  EXPECT_EQ(both->GetMultiplicity(), 4u);
  // The caller owns the returned characters, so they go into an array pointer that frees them.
  std::unique_ptr<char[]> cluster(both->GetClusterId());
  EXPECT_STREQ(cluster.get(), "cluster");
  Props predominant(ZYLCompositeProperties::Create(8, nullptr, 0));
  Props plain(ZYLCompositeProperties::Create(0, nullptr, 0));
  // The rule is not symmetric: the object asked stands for the father and the argument for the
  // child. Predominant rules refuse a plain child, while plain rules accept a predominant one.
  EXPECT_FALSE(predominant->CanComposeWith(plain.get()));
  EXPECT_TRUE(plain->CanComposeWith(predominant.get()));
  EXPECT_FALSE(plain->CanComposeWith(nullptr));
  // Clone hands out a new object, which the temporary Props frees at the end of the statement.
  EXPECT_EQ(Props(plain->Clone())->GetFlags(), 0u);
}

TEST_F(Composite, ACompositeTypeIsAKindOfCompositeAndItsInstancesCopyTheRules) {
  ZYLSpecComposite* group = Type("CoGroup", 1);
  EXPECT_TRUE(group->IsAKindOf("ZYLSpecComposite"));
  ZYLSpecObject* instance = group->Instanciate("G1");
  auto* composite = dynamic_cast<ZYLSpecComposite*>(instance);
  ASSERT_NE(composite, nullptr);
  ASSERT_NE(composite->GetCompositeProperties(), nullptr);
  // The instance has rules of its own with the same content, not a pointer to those of its type.
  EXPECT_NE(composite->GetCompositeProperties(), group->GetCompositeProperties());
  EXPECT_TRUE(composite->GetCompositeProperties()->IsExclusive());
  EXPECT_EQ(Str(instance->GetName()), "G1");
  EXPECT_TRUE(Ordered(instance));
}

TEST_F(Composite, ChildrenAreOrderedAndRemovedWithTheirFatherLink) {
  ZYLSpecObject* group = Type("CoGroup", 0)->Instanciate("G");
  ZYLIOrderedComposite_var ordered = Ordered(group);
  ZYLSpecObject* a = Part("A");
  ZYLSpecObject* b = Part("B");
  ZYLSpecObject* c = Part("C");
  EXPECT_EQ(ordered->Append(Component(a)), S_OK);
  EXPECT_EQ(ordered->Append(Component(b)), S_OK);
  // Inserting at 1 shifts the others up: A, B becomes C, A, B. The positions below follow from
  // that.
  EXPECT_EQ(ordered->InsertAt(Component(c), 1), S_OK);
  EXPECT_EQ(ordered->GetNumberOfChildren(), 3);
  EXPECT_EQ(ordered->GetPosition(Component(c)), 1);
  EXPECT_EQ(ordered->GetPosition(Component(a)), 2);
  // 0 means the feature is not a child. Real positions start at 1.
  EXPECT_EQ(ordered->GetPosition(Component(Part("Other"))), 0);
  // This composite refuses to move a child, even one it holds and to a position within range.
  EXPECT_EQ(ordered->ChangePosition(Component(a), 1), E_FAIL);

  ZYLIComponent* second = nullptr;
  ASSERT_EQ(ordered->GetChildAt(2, &second), S_OK);
  EXPECT_EQ(second->GetImpl(0), a);
  // GetChildAt hands out a counted reference, which the caller has to release.
  second->Release();
  EXPECT_EQ(ordered->GetChildAt(9, &second), E_FAIL);

  ZYLListPtrZYLIComponent* children = nullptr;
  ASSERT_EQ(ordered->GetDirectChildren(&children), S_OK);
  ASSERT_EQ(children->Size(), 3);
  EXPECT_EQ((*children)[3]->GetImpl(0), b);
  // The caller owns the list and a reference in each entry. The entries are released first, as
  // deleting the list alone would leave those references held.
  for (int i = 1; i <= children->Size(); ++i) (*children)[i]->Release();
  delete children;

  EXPECT_EQ(Component(a)->GetNumberOfFathers(), 1);
  // Taking A out of C, A, B leaves C, B and also clears A's father link. A second removal of A
  // then fails.
  EXPECT_EQ(ordered->RemoveChild(Component(a)), S_OK);
  EXPECT_EQ(ordered->GetNumberOfChildren(), 2);
  EXPECT_EQ(Component(a)->GetNumberOfFathers(), 0);
  EXPECT_EQ(ordered->RemoveChild(Component(a)), E_FAIL);
  // C is now first, so position 1 takes it out. B remains as the only child, which is why position
  // 5 fails and the final count is 1.
  EXPECT_EQ(ordered->RemoveChildAt(1), S_OK);
  EXPECT_EQ(Component(c)->GetNumberOfFathers(), 0);
  EXPECT_EQ(ordered->RemoveChildAt(5), E_FAIL);
  EXPECT_EQ(ordered->GetNumberOfChildren(), 1);
}

TEST_F(Composite, ExclusiveAndPredominantRules) {
  ZYLSpecComposite* exclusiveType = Type("CoExclusive", 1);
  ZYLSpecObject* first = exclusiveType->Instanciate("E1");
  ZYLSpecObject* second = exclusiveType->Instanciate("E2");
  ZYLSpecObject* open = Type("CoOpen", 0)->Instanciate("O");
  ZYLSpecObject* part = Part("P");
  ASSERT_EQ(Ordered(first)->Append(Component(part)), S_OK);
  ZYLIComposite* father = nullptr;
  ASSERT_EQ(Component(part)->GetExclusiveFather(&father), S_OK);
  EXPECT_EQ(father->GetImpl(0), first);
  father->Release();
  // Once a part has an exclusive father it can take no other, whether the newcomer is exclusive
  // itself or, as in the next line, sets no rule.
  EXPECT_EQ(Ordered(second)->Append(Component(part)), E_FAIL);
  EXPECT_EQ(Ordered(open)->Append(Component(part)), E_FAIL);

  ZYLSpecObject* loose = Part("L");
  ASSERT_EQ(Ordered(open)->Append(Component(loose)), S_OK);
  // Having a father is not enough: the father must be exclusive. The variable still holds the
  // pointer from the earlier call, so the null check shows that the failing call clears it.
  EXPECT_EQ(Component(loose)->GetExclusiveFather(&father), E_UNEXPECTED);
  EXPECT_EQ(father, nullptr);

  ZYLSpecObject* predominant = Type("CoPredominant", 8)->Instanciate("Pr");
  ZYLSpecObject* plain = Type("CoPlain", 0)->Instanciate("Pl");
  // The same one-way rule as between the properties, here applied by Append: the father's rules
  // decide about the child's.
  EXPECT_EQ(Ordered(predominant)->Append(Component(plain)), E_FAIL);
  EXPECT_EQ(Ordered(plain)->Append(Component(predominant)), S_OK);
}

TEST_F(Composite, GetAllFathersHandsOutBothInOrderWithSuccess) {
  ZYLSpecObject* one = Type("CoOne", 0)->Instanciate("One");
  ZYLSpecObject* two = Type("CoTwo", 0)->Instanciate("Two");
  ZYLSpecObject* part = Part("P");
  ZYLListPtrZYLIComposite* fathers = nullptr;
  // A part without fathers gives a failure and no list, not an empty one.
  EXPECT_EQ(Component(part)->GetAllFathers(&fathers), E_FAIL);
  EXPECT_EQ(fathers, nullptr);
  ASSERT_EQ(Ordered(one)->Append(Component(part)), S_OK);
  ASSERT_EQ(Ordered(two)->Append(Component(part)), S_OK);
  ASSERT_EQ(Component(part)->GetAllFathers(&fathers), S_OK);
  ASSERT_EQ(fathers->Size(), 2);
  // The fathers come in the order in which they took the part.
  EXPECT_EQ((*fathers)[1]->GetImpl(0), one);
  EXPECT_EQ((*fathers)[2]->GetImpl(0), two);
  for (int i = 1; i <= 2; ++i) (*fathers)[i]->Release();
  delete fathers;
}

TEST_F(Composite, AllChildrenGoesIntoInnerComposites) {
  ZYLSpecObject* outer = Type("CoOuter", 0)->Instanciate("Out");
  ZYLSpecObject* inner = Type("CoInner", 0)->Instanciate("In");
  ZYLSpecObject* a = Part("A");
  ZYLSpecObject* b = Part("B");
  ASSERT_EQ(Ordered(inner)->Append(Component(b)), S_OK);
  ASSERT_EQ(Ordered(outer)->Append(Component(a)), S_OK);
  ASSERT_EQ(Ordered(outer)->Append(Component(inner)), S_OK);
  ZYLListPtrZYLIComponent* all = nullptr;
  ASSERT_EQ(Ordered(outer)->GetAllChildren(&all), S_OK);
  // The three are A, the inner composite itself and its child B. B comes last, after the composite
  // that holds it.
  ASSERT_EQ(all->Size(), 3);
  EXPECT_EQ((*all)[3]->GetImpl(0), b);
  for (int i = 1; i <= all->Size(); ++i) (*all)[i]->Release();
  delete all;
}

TEST_F(Composite, CreateCompositeSUChecksTheSupertype) {
  Props rules(ZYLCompositeProperties::Create(1, nullptr, 0));
  void* out = nullptr;
  EXPECT_EQ(ZYLCreateCompositeSU(rules.get(), "X", "CoX", "CoMissing", _container, IID_ZYLIOrderedComposite, &out),
            E_FAIL);
  StartUp("CoNotComposite");
  // The supertype has to be a composite type; a start-up that merely exists under that name is
  // refused as well.
  EXPECT_EQ(ZYLCreateCompositeSU(rules.get(), "X", "CoX", "CoNotComposite", _container, IID_ZYLIOrderedComposite,
                                 &out),
            E_FAIL);
  ASSERT_EQ(ZYLCreateCompositeSU(rules.get(), "Base", "CoBase", "", _container, IID_ZYLIOrderedComposite, &out), S_OK);
  // The call returns a reference that already counts, so the handle adopts it instead of adding
  // another. The cast from void pointer must name the interface that was asked for.
  ZYLIOrderedComposite_var base(static_cast<ZYLIOrderedComposite*>(out), ZYLAdopt);
  EXPECT_TRUE(base->GetCompositeProperties()->IsExclusive());
  // Builds on the CoBase type made just above, so the order matters. The output variable can be
  // reused because the first handle now holds the earlier pointer.
  ASSERT_EQ(ZYLCreateCompositeSU(rules.get(), "Derived", "CoDerived", "CoBase", _container, IID_ZYLIComposite, &out),
            S_OK);
  ZYLIComposite_var derived(static_cast<ZYLIComposite*>(out), ZYLAdopt);
  EXPECT_TRUE(derived->GetImpl(0)->IsAKindOf("ZYLSpecComposite"));
}

TEST_F(Composite, CreateCompositeSURefusesANameTakenByAFeatureType) {
  Props rules(ZYLCompositeProperties::Create(1, nullptr, 0));
  ZYLITypeFactory_var factory(_container);
  ASSERT_TRUE(factory);
  // The name is taken through the type factory, not by a start-up, so the clash is between two
  // kinds of declaration in one container.
  ZYLITypeDefinition_var taken(factory->CreateType("CoTaken", ZYLUnicodeString(), nullptr), ZYLAdopt);
  ASSERT_TRUE(taken);
  void* out = nullptr;
  EXPECT_EQ(ZYLCreateCompositeSU(rules.get(), "X", "CoTaken", "", _container, IID_ZYLIComposite, &out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  // The refusal must not leave a half-made start-up behind under the taken name.
  EXPECT_EQ(_container->LocateStartUp("CoTaken"), nullptr);
}
