// Instances kept in line with their reference: components matched through
// their references (added, removed, reordered), copied values refreshed,
// relations inside the structure transposed, values copied on request.
#include "FeatureFixture.h"

namespace {
// Fixture with a body whose reference feature "Ref" owns the public components c1 and c2 and the
// private component c3. Target is a plain relation and Length a plain value, so each test can
// change one sort of attribute on the reference and look at what its instances make of it.
class Synchronisation : public FeatureTest {
 protected:
  Synchronisation() {
    _part = StartUp("SyPart");
    _body = StartUp("SyBody");
    _parts = _body->AddAttribute("Parts", tk_list, tk_component);
    _hidden = _body->AddAttribute("Hidden", tk_component, tk_list, ZYLUnicodeString(), sp_NEUTRAL, sp_PRIVATE);
    _target = _body->AddAttribute("Target", tk_specobject);
    _length = _body->AddAttribute("Length", tk_real);
    _reference = _body->Instanciate("Ref");
    // Setting a feature on a list attribute without a position appends it, so Parts ends up as c1,
    // c2.
    for (const char* name : {"c1", "c2"}) _reference->SetSpecObject(_parts, _part->Instanciate(name));
    _reference->SetSpecObject(_hidden, _part->Instanciate("c3"));
    _reference->SetAccess(_hidden, sp_PRIVATE);
  }
  // The references of the instance's components, by their names.
  std::vector<std::string> Copies(ZYLSpecObject* iInstance) {
    // Components of an instance are recognised by the feature they were made from, not by their
    // own names. A missing component or one without a reference shows as "?", so the comparison
    // fails with a readable list instead of a crash.
    std::vector<std::string> out;
    for (int i = 1; i <= iInstance->GetListSize(_parts); ++i) {
      ZYLSpecObject* c = iInstance->GetSpecObject(_parts, i);
      out.push_back(c && c->GetReferencePtr() ? Str(c->GetReferencePtr()->GetName()) : "?");
    }
    return out;
  }
  ZYLSpecObject* Component(const char* iName) {
    // Searches the components of the reference, never those of an instance, and gives null once
    // the component has been removed there.
    for (int i = 1; i <= _reference->GetListSize(_parts); ++i)
      if (Str(_reference->GetSpecObject(_parts, i)->GetName()) == iName) return _reference->GetSpecObject(_parts, i);
    return nullptr;
  }

  ZYLSpecObject *_part, *_body, *_reference;
  ZYLSpecAttribute *_parts, *_hidden, *_target, *_length;
};
}  // namespace

TEST_F(Synchronisation, AnInstanceOwnsCopiesOfThePublicComponents) {
  ZYLSpecObject* instance = _reference->Instanciate("I");
  EXPECT_EQ(Copies(instance), (std::vector<std::string>{"c1", "c2"}));
  // The instance has a component of its own for c1, with the instance as its father. The private
  // attribute is not copied, so no value of its own exists for it.
  EXPECT_NE(instance->GetSpecObject(_parts, 1), Component("c1"));
  EXPECT_EQ(instance->GetSpecObject(_parts, 1)->GetFatherObject(), instance);
  EXPECT_EQ(instance->GetOwnValRoot(_hidden), nullptr);
}

TEST_F(Synchronisation, ComponentsFollowTheReference) {
  ZYLSpecObject* instance = _reference->Instanciate("I");
  // The steps build on one another and on the same instance, so their order matters. The changes
  // are stored as functions because each must run just before its own synchronisation, when the
  // earlier steps have taken effect.
  struct Step {
    const char* _what;
    std::function<void()> _change;
    bool _reset;
    std::vector<std::string> _copies;
  } steps[] = {
      {"a component added in the middle comes at its place",
       [&] {
         // Beginning and one Next put the cursor on c1, so the insertion after it gives c1, c4,
         // c2.
         _reference->Beginning(_parts);
         _reference->Next(_parts);
         _reference->InsertAfterCurrent(_parts, _part->Instanciate("c4"));
       },
       false,
       {"c1", "c4", "c2"}},
      {"the reference's order is taken over",
       [&] { _reference->ChangePosition(_parts, Component("c2"), 1); },
       false,
       {"c2", "c1", "c4"}},
      {"a component gone from the reference stays on synchronisation, behind those it still has",
       [&] { _reference->RemoveSpecObject(_parts, Component("c1"), 0); },
       false,
       {"c2", "c4", "c1"}},
      {"and goes on reset", [] {}, true, {"c2", "c4"}},
  };
  for (Step& s : steps) {
    SCOPED_TRACE(s._what);
    s._change();
    if (s._reset)
      instance->Reset();
    else
      instance->Synchronize();
    EXPECT_EQ(Copies(instance), s._copies);
  }
}

TEST_F(Synchronisation, CopiedValuesAreRefreshedWrittenOnesStay) {
  _reference->SetDouble(_length, 1.0);
  // Both instances are made while the reference holds 1.0. Changing the access gives the first a
  // value of its own without writing a number, while the second writes 5.0. After the reference
  // moves to 2.0, only the first follows.
  ZYLSpecObject* copied = _reference->Instanciate("Copied");
  ZYLSpecObject* written = _reference->Instanciate("Written");
  copied->SetAccess(_length, sp_PUBLIC);  // a copy it did not write
  written->SetDouble(_length, 5.0);
  _reference->SetDouble(_length, 2.0);
  copied->Synchronize();
  written->Synchronize();
  EXPECT_EQ(copied->GetDouble(_length), 2.0);
  EXPECT_EQ(written->GetDouble(_length), 5.0);
}

TEST_F(Synchronisation, AllInstancesDepthFirst) {
  ZYLSpecObject* i1 = _reference->Instanciate("I1");
  ZYLSpecObject* i2 = i1->Instanciate("I2");
  ZYLSpecObject* i3 = _reference->Instanciate("I3");
  // The component is added after all three instances exist, so they can get it only through the
  // synchronisation.
  _reference->SetSpecObject(_parts, _part->Instanciate("c5"));
  ZYLListPtrZYLSpecObject reached;
  _reference->SynchronizeAllInstances(nullptr, &reached);
  ASSERT_EQ(reached.Size(), 3);
  EXPECT_EQ(reached[1], i1);
  EXPECT_EQ(reached[2], i2);
  EXPECT_EQ(reached[3], i3);
  // I2 takes its components from I1, not directly from the reference. I1 has to be brought up to
  // date first, which the depth-first order ensures; only then does I2 reach three components.
  EXPECT_EQ(Copies(i2).size(), 3u);
}

TEST_F(Synchronisation, RelationsInsideTheStructureAreTransposed) {
  ZYLSpecObject* outside = _part->Instanciate("Outside");
  // The target must point to c2 before the instance is made. The instance then points to its own
  // copy of c2, so the relation stays inside its structure instead of leading back to the
  // reference.
  _reference->SetSpecObject(_target, Component("c2"));
  ZYLSpecObject* instance = _reference->Instanciate("I");
  ZYLSpecObject* pointed = instance->GetSpecObject(_target);
  ASSERT_NE(pointed, nullptr);
  EXPECT_EQ(pointed->GetFatherObject(), instance);
  EXPECT_EQ(pointed->GetReferencePtr(), Component("c2"));
  // A relation to a feature outside the structure keeps its feature.
  _reference->SetSpecObject(_target, outside);
  EXPECT_EQ(_reference->Instanciate("J")->GetSpecObject(_target), outside);
}

TEST_F(Synchronisation, CopyValueDeclaresAndCopies) {
  ZYLSpecObject* other = StartUp("SyOther");
  _reference->SetDouble(_length, 3.5);
  // The other startup has no Length attribute, so the copy has to declare it first. It is then
  // looked up by name, because _length belongs to the body.
  other->CopyValue(_reference, _length);
  ZYLSpecAttribute* declared = other->GetAttrKeyPtr(ZYLUnicodeString("Length"));
  ASSERT_NE(declared, nullptr);
  EXPECT_EQ(other->GetDouble(declared), 3.5);
  other->CopyValue(_reference, _parts);
  ZYLSpecAttribute* parts = other->GetAttrKeyPtr(ZYLUnicodeString("Parts"));
  ASSERT_NE(parts, nullptr);
  ASSERT_EQ(other->GetListSize(parts), 2);
  // Components are not shared with the source: the receiver gets new ones that have c1 and c2 as
  // their references and the receiver as their father.
  EXPECT_EQ(other->GetSpecObject(parts, 1)->GetReferencePtr(), Component("c1"));
  EXPECT_EQ(other->GetSpecObject(parts, 1)->GetFatherObject(), other);
}
