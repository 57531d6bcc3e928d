// The default paste of previous-generation applicative data: sorting by
// kind, the elements' own conversions, sets pasted member by member through
// the target's own paste, and sets that would paste for ever.
#include "ZYLApplicativeContainerPaste.h"
#include "ZYLMOBuilders.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtFixture.h"
#include "ZYLTestScratch.h"
#include "ZYLTrace.h"

#include <vector>

// An element that converts itself: it answers the number of the kind's
// operation called, as that many copies of itself.
class TestSelfConverting : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // The size of the answer tells the test which operation ran; the entries are all the same
  // element.
  static ZYLListValZYLBaseUnknown_var Times(const ZYLBaseUnknown_var& iElement, int iCount) {
    ZYLListValZYLBaseUnknown_var out;
    for (int i = 0; i < iCount; ++i) out.Append(iElement);
    return out;
  }
  // The five operations answer 1 to 5 entries, in the order of the kinds given by ZYLMOPasteKind,
  // so the size of the result equals the kind. The target plays no part.
  ZYLListValZYLBaseUnknown_var Duplicate_Elem_Select(const ZYLBaseUnknown_var& e, const ZYLIContainer_var&) {
    return Times(e, 1);
  }
  ZYLListValZYLBaseUnknown_var Duplicate_Elem_non_Select(const ZYLBaseUnknown_var& e, const ZYLIContainer_var&) {
    return Times(e, 2);
  }
  ZYLListValZYLBaseUnknown_var Duplicate_Set(const ZYLBaseUnknown_var& e, const ZYLIContainer_var&) {
    return Times(e, 3);
  }
  ZYLListValZYLBaseUnknown_var Duplicate_Graph_Space(const ZYLBaseUnknown_var& e, const ZYLIContainer_var&) {
    return Times(e, 4);
  }
  ZYLListValZYLBaseUnknown_var Duplicate_Graph_Draw(const ZYLBaseUnknown_var& e, const ZYLIContainer_var&) {
    return Times(e, 5);
  }
};
ZYLImplementClass(TestSelfConverting, ZYLBaseUnknown, ZYLDataExtension, "TestSelfConverting", "ObjectModelerExtTests");
ZYLBindInterface(ZYLIApplicativeLGXToNGXDuplicate, TestSelfConverting);

// A container's own paste: the default, after adding to the elements the
// object the test names (a set pasted again inside its own paste).
class TestPasteOverride : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLListValZYLBaseUnknown_var ApplicativeLGXToNGXPaste(const ZYLListValZYLBaseUnknown_var& iElements,
                                                        const ZYLIContainer_var& iTarget) {
    // Counted before anything else, so the test can tell how many times the target's own paste was
    // entered, whatever it produces.
    ++_calls;
    ZYLListValZYLBaseUnknown_var elements = iElements;
    if (_added) elements.Append(_added);
    // Calls the default paste on an object of its own. Asking the target for its paste interface
    // would come back to this method and never end.
    return ZYLMake<ZYLApplicativeContainerPaste>()->ApplicativeLGXToNGXPaste(elements, iTarget);
  }
  // A static handle keeps a reference to the object it names, so TearDown has to clear it before
  // the fixture takes its models down.
  static ZYLBaseUnknown_var _added;
  static int _calls;
};
ZYLBaseUnknown_var TestPasteOverride::_added;
int TestPasteOverride::_calls = 0;
ZYLImplementClass(TestPasteOverride, ZYLBaseUnknown, ZYLDataExtension, "TestPasteCont", "ObjectModelerExtTests");
ZYLBindInterface(ZYLIApplicativeLGXToNGXPaste, TestPasteOverride);

namespace {

class LegacyPaste : public ZYLMOExtTest {
 protected:
  void SetUp() override {
    ZYLMOExtTest::SetUp();
    ZYLObject::DefType("TestSelfConverting", ZYLMOElementTypeName);
    ZYLObject::DefType("TestPasteCont", ZYLMOContainerType);
    _root = NewRoot();
    ASSERT_NE(_root, nullptr);
    _target = ZYLIContainer_var(_root);
    TestPasteOverride::_added = NULL_var;
    TestPasteOverride::_calls = 0;
  }
  // The handles are emptied before the base class cleans up, so that none still refers to a
  // container at that point.
  void TearDown() override {
    TestPasteOverride::_added = NULL_var;
    _target = NULL_var;
    ZYLMOExtTest::TearDown();
  }
  // An element of the root's model under iFather (the root by default).
  ZYLBaseUnknown_var Element(int iPrimary, int iSecondary, ZYLMOEntity* iFather = nullptr,
                             const char* iType = ZYLMOElementTypeName) {
    // A null father stands for the root's entity. If the builder gives no entity, the caller
    // receives a null handle, as the next line does not follow a null pointer.
    ZYLMOEntity* entity = ZYLMOBuildEntity(iFather ? iFather : _root->GetEntity(), iPrimary, iSecondary, "e", iType);
    return ZYLBaseUnknown_var(entity ? entity->GetPlug() : nullptr);
  }
  static ZYLMOEntity* EntityOf(const ZYLBaseUnknown_var& iElement) { return GetZYLMOEntity(iElement); }
  ZYLListValZYLBaseUnknown_var Paste(const ZYLListValZYLBaseUnknown_var& iElements) {
    // Goes through the interface of the target and not straight to the default class, so the paste
    // bound to the target's type is the one that runs. The root has none of its own and gets the
    // default.
    return ZYLIApplicativeLGXToNGXPaste_var(_target)->ApplicativeLGXToNGXPaste(iElements, _target);
  }

  ZYLMOPlug* _root = nullptr;
  ZYLIContainer_var _target;
};

TEST(LegacyPasteKinds, TypesGiveKinds) {
  // Primary types 40, 130, 29 and 96 decide the kind alone, whatever the secondary. Secondary 30
  // makes a set only with primary 0: 0/30 is kind 3, while 40/30 stays kind 1 and 7/30 is 0, not
  // applicative.
  struct Case {
    int primary, secondary, kind;
  } cases[] = {{40, 0, 1}, {40, 30, 1}, {130, 5, 2}, {0, 30, 3}, {29, 0, 4}, {96, 1, 5}, {0, 0, 0}, {3, 46, 0}, {7, 30, 0}};
  for (const Case& c : cases) EXPECT_EQ(ZYLMOPasteKind(c.primary, c.secondary), c.kind) << c.primary << "/" << c.secondary;
}

TEST_F(LegacyPaste, EachKindByDefault) {
  ASSERT_TRUE(!!ZYLIApplicativeLGXToNGXPaste_var(_target)) << "every container pastes";
  EXPECT_EQ(Paste({}).Size(), 0);
  ZYLListValZYLBaseUnknown_var elements;
  // Kept in a variable because this is the one element that comes out of the default paste, and it
  // comes out as itself and not as a copy.
  ZYLBaseUnknown_var nonSelectable = Element(ZYLMOTypeNonSelectable, 0);
  elements.Append(nonSelectable);
  elements.Append(Element(ZYLMOTypeSelectable, 0));
  elements.Append(Element(ZYLMOTypeSelectable, ZYLMOTypeSetSecondary));  // not a set
  elements.Append(Element(ZYLMOTypeGraphDraw, 0));
  elements.Append(Element(ZYLMOTypeGraphSpace, 0));
  elements.Append(Element(7, 0));                              // not applicative
  elements.Append(ZYLBaseUnknown_var(_root->GetEntity()->IsOfModel()->GetPlug()));  // the model's top: type 0/0
  // It could convert itself, but without an entity it has no types, so no kind can be found and
  // its operation is not called.
  elements.Append(ZYLMake<TestSelfConverting>());              // no entity
  elements.Append(ZYLBaseUnknown_var());
  ZYLListValZYLBaseUnknown_var result = Paste(elements);
  // Nine entries go in, a null one among them, and one comes out: an entry that cannot be pasted
  // is passed over without stopping the rest. The result is indexed from 1.
  ASSERT_EQ(result.Size(), 1);
  EXPECT_TRUE(result[1] == nonSelectable);
}

TEST_F(LegacyPaste, SetMembersInWalkOrderNestedSetsIncluded) {
  ZYLBaseUnknown_var set = Element(ZYLMOTypeSetPrimary, ZYLMOTypeSetSecondary);
  std::vector<ZYLMOEntity*> expected;
  for (int i = 0; i < 3; ++i) expected.push_back(EntityOf(Element(ZYLMOTypeNonSelectable, 0, EntityOf(set))));
  // Added after the three plain members, so its own member must come fourth. A nested set is
  // opened at its place in the walk, and the set itself is not part of the result.
  ZYLBaseUnknown_var inner = Element(ZYLMOTypeSetPrimary, ZYLMOTypeSetSecondary, EntityOf(set));
  expected.push_back(EntityOf(Element(ZYLMOTypeNonSelectable, 0, EntityOf(inner))));
  Element(ZYLMOTypeSelectable, 0, EntityOf(set));  // produces nothing
  ZYLListValZYLBaseUnknown_var elements;
  elements.Append(set);
  ZYLListValZYLBaseUnknown_var result = Paste(elements);
  // Compared through the entities and in order, so both a member out of place and an inner set
  // left in the result would fail.
  std::vector<ZYLMOEntity*> got;
  for (const ZYLBaseUnknown_var& o : result) got.push_back(EntityOf(o));
  EXPECT_EQ(got, expected);
  // An empty set gives nothing.
  ZYLListValZYLBaseUnknown_var empty;
  empty.Append(Element(ZYLMOTypeSetPrimary, ZYLMOTypeSetSecondary));
  EXPECT_EQ(Paste(empty).Size(), 0);
}

TEST_F(LegacyPaste, ElementsConvertThemselvesPerKind) {
  const int types[][2] = {{40, 0}, {130, 0}, {0, 30}, {29, 0}, {96, 0}};
  // Entry k of the table is of kind k + 1. For k = 2 the types 0/30 give kind 3, Duplicate_Set
  // runs and three entries come back. This set has no members, so the entries can only come from
  // its own conversion.
  for (int k = 0; k < 5; ++k) {
    ZYLBaseUnknown_var element = Element(types[k][0], types[k][1], nullptr, "TestSelfConverting");
    ASSERT_TRUE(!!ZYLIApplicativeLGXToNGXDuplicate_var(element));
    ZYLListValZYLBaseUnknown_var elements;
    elements.Append(element);
    EXPECT_EQ(Paste(elements).Size(), k + 1) << "kind " << k + 1;
  }
}

TEST_F(LegacyPaste, TheTargetsOwnPasteAppliesAndASetPastedInsideItselfIsSkipped) {
  // The paste override belongs to this container, not to the root, so the root's own paste stays
  // the default while this target has its own.
  ZYLMOPlug* own = ZYLMOPlug::CreateContainer("TestPasteCont", _root, 1, nullptr);
  ASSERT_NE(own, nullptr);
  ZYLIContainer_var target(own);
  ZYLBaseUnknown_var set = Element(ZYLMOTypeSetPrimary, ZYLMOTypeSetSecondary);
  ZYLBaseUnknown_var a = Element(ZYLMOTypeNonSelectable, 0, EntityOf(set));
  ZYLBaseUnknown_var b = Element(ZYLMOTypeNonSelectable, 0, EntityOf(set));
  // The override adds the set to its members: the set holds itself.
  TestPasteOverride::_added = set;
  ZYLListValZYLBaseUnknown_var elements;
  elements.Append(set);
  // The default paste opens the set and hands a and b to the target's own paste, which appends the
  // set and calls the default again. There a and b are taken, and the set is skipped because it is
  // already being pasted. That leaves two results.
  ZYLListValZYLBaseUnknown_var result =
      ZYLMake<ZYLApplicativeContainerPaste>()->ApplicativeLGXToNGXPaste(elements, target);
  // The outer call goes straight to the default class and is not counted, so the 1 comes from the
  // members alone.
  EXPECT_EQ(TestPasteOverride::_calls, 1) << "the members go through the target's own paste, once";
  ASSERT_EQ(result.Size(), 2);
  EXPECT_TRUE(result[1] == a);
  EXPECT_TRUE(result[2] == b);
}

TEST_F(LegacyPaste, DeeplyNestedSetsEnd) {
  // Builds iDepth sets, each inside the one before, with a single pasteable element in the
  // innermost. A result of 1 means the whole chain was walked, and 0 that it was cut short.
  auto chain = [this](int iDepth) {
    ZYLBaseUnknown_var top = Element(ZYLMOTypeSetPrimary, ZYLMOTypeSetSecondary);
    ZYLMOEntity* father = EntityOf(top);
    // Starts at 1 because the top set already counts: a depth of 8 adds seven more sets.
    for (int i = 1; i < iDepth; ++i) father = EntityOf(Element(ZYLMOTypeSetPrimary, ZYLMOTypeSetSecondary, father));
    Element(ZYLMOTypeNonSelectable, 0, father);
    ZYLListValZYLBaseUnknown_var elements;
    elements.Append(top);
    return Paste(elements).Size();
  };
  EXPECT_EQ(chain(8), 1);
  // The limit itself is still allowed, and the top set is included in the count. One level more
  // loses the innermost set, and with it the only element.
  EXPECT_EQ(chain(ZYLMOPasteMaxSetDepth), 1);
  EXPECT_EQ(chain(ZYLMOPasteMaxSetDepth + 1), 0) << "the deepest set is skipped";
}

TEST_F(LegacyPaste, TracesWhenTheChannelIsOn) {
  ZYLListValZYLBaseUnknown_var elements;
  // One element of primary type 130, which is pasted, and one of type 7, which is not applicative.
  // Both branches then leave their lines in the trace, and the count reads 2.
  elements.Append(Element(ZYLMOTypeNonSelectable, 0));
  elements.Append(Element(7, 0));
  std::string text;
  {
    ScopedEnv on("ZYLTRACE", "UAXCCP");
    // The switches are read from the environment on request, so setting the variable is not enough
    // without this call.
    ZYLTrace::ReadSwitches();
    ::testing::internal::CaptureStderr();
    Paste(elements);
    // Flushed while the error stream is still captured, so that the trace lines end up in the text
    // being checked.
    traflush("STDERR", 1024);
    text = ::testing::internal::GetCapturedStderr();
  }
  // The variable set for the block is gone by now; reading the switches again turns the channel
  // off for the tests that follow.
  ZYLTrace::ReadSwitches();
  // Each line is searched for on its own, so neither the order nor any other trace text matters.
  for (const char* line : {"==> ZYLApplicativeContainerPaste::ApplicativeLGXToNGXPaste -- DEBUT",
                           "La valeur de nombre d'element a paster est : 2\n",
                           "--> L'objet adhere a l'interface ZYLImplementationZYLMO <-- \n", "- itp  = 130\n",
                           "<== Comportement par defaut pour un UAE non selectionnable -- FIN",
                           "!!! ERREUR : L'element N'EST PAS considere comme un element applicatif et n'est PAS TRAITE",
                           "<== ZYLApplicativeContainerPaste::ApplicativeLGXToNGXPaste -- FIN"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;
}

}  // namespace
