/*
 * Tests how a feature holds other features as components: copying on instantiation, the single
 * father, removal, synchronizing, reordering and light instances. The fixture builds one body with
 * two listed pads, a private sketch and a height, and the tests either change that body,
 * instantiate it, or build fathers of their own from the pad type. A component is reached through
 * an attribute of its father, with list positions counted from 1, and is checked from both ends:
 * the father's value and the component's own father link. Where removal matters, the instance
 * number is read beforehand and looked up in the container afterwards.
 */
#include "FeatureFixture.h"

#include <functional>
#include <string>
#include <vector>
#include "ZYLISpecObject.h"
#include "ZYLSpecStartUpServices.h"

namespace {
// The body is itself a start-up, so it serves both as a father holding components and as the
// reference that instances copy from. Its values are therefore what an unchanged instance shows,
// such as the height 5.0. GoogleTest builds a new fixture for each test, so changes to the body do
// not carry over.
class Components : public FeatureTest {
 protected:
  Components() {
    _padStartup = StartUp("CPad");
    _width = _padStartup->AddAttribute("Width", tk_real);
    _body = StartUp("CBody");
    _pads = _body->AddAttribute("Pads", tk_list, tk_component);
    _sketch = _body->AddAttribute("Sketch", tk_component);
    _height = _body->AddAttribute("Height", tk_real);
    // Without a position, a value set on a list attribute is appended: this pad gets position 1
    // and the next one position 2. The tests rely on that order.
    _body->SetSpecObject(_pads, _padStartup->Instanciate());
    _body->SetSpecObject(_pads, _padStartup->Instanciate());
    _body->SetSpecObject(_sketch, _padStartup->Instanciate("Sketch"));
    // Access is set after the value, and the body keeps its sketch. It only stops instances from
    // getting a copy, which is why they list two components and not three.
    _body->SetAccess(_sketch, sp_PRIVATE);
    _body->SetDouble(_height, 5.0);
  }
  ZYLSpecObject *_padStartup, *_body;
  ZYLSpecAttribute *_width, *_pads, *_sketch, *_height;
};
}  // namespace

TEST_F(Components, PublicComponentsAreCopiedAndNumbered) {
  ZYLSpecObject* first = _body->GetSpecObject(_pads, 1);
  EXPECT_EQ(first->GetFatherObject(), _body);
  EXPECT_EQ(Str(first->GetDisplayName()), "CPad.1");
  EXPECT_EQ(Str(_body->GetSpecObject(_pads, 2)->GetDisplayName()), "CPad.2");

  ZYLSpecObject* instance = _body->Instanciate();
  ASSERT_EQ(instance->GetListSize(_pads), 2);
  ZYLSpecObject* copy = instance->GetSpecObject(_pads, 1);
  EXPECT_NE(copy, first);
  EXPECT_EQ(copy->GetReferencePtr(), first);
  EXPECT_EQ(copy->GetFatherObject(), instance);
  // The copy is a new feature, yet it shows the same number as its reference: numbering runs
  // within the father, not over the whole container.
  EXPECT_EQ(Str(instance->GetSpecObject(_pads, 2)->GetDisplayName()), "CPad.2");
  // The private component stays with the body: the instance reads none.
  EXPECT_EQ(instance->GetOwnValRoot(_sketch), nullptr);
  EXPECT_EQ(instance->GetSpecObject(_sketch), nullptr);
  ZYLListPtrZYLSpecObject listed;
  instance->ListComponents(listed);
  EXPECT_EQ(listed.Size(), 2);  // the two copies
}

TEST_F(Components, ASecondFatherIsRefused) {
  ZYLSpecObject* first = _body->GetSpecObject(_pads, 1);
  ZYLSpecObject* other = StartUp("COther");
  ZYLSpecAttribute* holder = other->AddAttribute("Holder", tk_component);
  // The pad already has the body as father, so another component attribute cannot take it, even on
  // an unrelated feature.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { other->SetSpecObject(holder, first); }),
            ZYLSpecInputError::MultiFatherForbiden);
  // The reverse link would make the body a component of its own component. It is refused with the
  // same error id, although nothing here has given the body a father.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { first->AddAttribute("Up", tk_component);
                                               first->SetSpecObject(first->GetAttrKeyPtr("Up"), _body); }),
            ZYLSpecInputError::MultiFatherForbiden);
  // Both refused calls must leave the existing link as it was.
  EXPECT_EQ(first->GetFatherObject(), _body);
  // Taken out of its list without removal, it may be given to another father.
  _body->RemoveSpecObject(_pads, first, 0);
  EXPECT_EQ(first->GetFatherObject(), nullptr);
  EXPECT_FALSE(first->IsNull());
  other->SetSpecObject(holder, first);
  EXPECT_EQ(first->GetFatherObject(), other);
}

// A component that a value lets go leaves the model; the other entries keep
// their links.
TEST_F(Components, ComponentsLetGoAreRemoved) {
  // Carries what a row's action needs, so the lambdas capture nothing and can be written before
  // the feature they act on exists.
  struct Body {
    ZYLSpecObject* _feature;
    ZYLSpecAttribute* _pads;
    ZYLSpecObject* _padStartup;
  };
  struct Row {
    const char* _what;
    std::function<void(Body&)> _drop;
    int _gone;  // 1: the first pad goes; 2: both go
    // Where the second pad stands afterwards: 1 when the list closes up over the gap, 2 when a new
    // pad took the first place. It is read only when one pad goes, so the 0 in the other rows is
    // never compared.
    int _secondAt;
  } rows[] = {
      {"by position", [](Body& b) { b._feature->RemovePosition(b._pads, 1); }, 1, 1},
      {"replaced at its position",
       [](Body& b) { b._feature->SetSpecObject(b._pads, b._padStartup->Instanciate(), 1); }, 1, 2},
      {"at the current position",
       [](Body& b) {
         // Beginning places the cursor before the first entry, so Next is needed to step onto it.
         // RemoveCurrent then drops the first pad, as the row expects.
         b._feature->Beginning(b._pads);
         b._feature->Next(b._pads);
         b._feature->RemoveCurrent(b._pads);
       },
       1, 1},
      {"all of them", [](Body& b) { b._feature->RemoveAll(b._pads); }, 2, 0},
      {"unset", [](Body& b) { b._feature->UnsetAttributeValue(b._pads); }, 2, 0},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row._what);
    // The container lives through the whole loop, so each row declares a type of its own, CDrop1
    // to CDrop5, and starts with an empty list.
    const std::string type = "CDrop" + std::to_string(++n);
    Body b{StartUp(type.c_str()), nullptr, _padStartup};
    b._pads = b._feature->AddAttribute("Pads", tk_list, tk_component);
    ZYLSpecObject* first = _padStartup->Instanciate();
    ZYLSpecObject* second = _padStartup->Instanciate();
    b._feature->SetSpecObject(b._pads, first);
    b._feature->SetSpecObject(b._pads, second);
    row._drop(b);
    // A removed feature can still be asked through its old pointer: it reports itself as null and
    // has no father.
    EXPECT_TRUE(first->IsNull());
    EXPECT_EQ(first->GetFatherObject(), nullptr);
    EXPECT_EQ(second->IsNull() != 0, row._gone == 2);
    if (row._gone == 1) {
      EXPECT_EQ(second->GetFatherObject(), b._feature);
      EXPECT_EQ(b._feature->GetPosition(b._pads, second), row._secondAt);
    }
  }
  // A single component replaced goes too.
  ZYLSpecObject* sketch = _body->GetSpecObject(_sketch);
  // Setting a single attribute overwrites its value, and the sketch that loses its place is
  // removed just like a replaced list entry.
  _body->SetSpecObject(_sketch, _padStartup->Instanciate("Other"));
  EXPECT_TRUE(sketch->IsNull());
}

// A feature removed takes its components with it, listed or single, its
// own or copied from its reference, also when its container closes: none
// stays behind fatherless in the container. An undo brings all back, a
// redo takes all away again.
TEST_F(Components, AFatherRemovedTakesItsComponents) {
  struct Row {
    const char* _what;
    bool _copied;
    int _closing;
    bool _undone;
  } rows[] = {
      {"own components", false, 0, false},
      {"own components, closing", false, 1, false},
      {"components copied from the reference", true, 0, false},
      {"own components, removal undone", false, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row._what);
    // The copied father gets its pads from the body by instantiation. The other is a plain pad
    // instance that receives component attributes of its own below.
    ZYLSpecObject* father = row._copied ? _body->Instanciate() : _padStartup->Instanciate("Father");
    ZYLSpecAttribute* pads = row._copied ? _pads : father->AddAttribute("OwnPads", tk_list, tk_component);
    // The body's sketch is private, so a copied father has no single component to check.
    ZYLSpecAttribute* single = row._copied ? nullptr : father->AddAttribute("OwnSketch", tk_component);
    if (!row._copied) {
      father->SetSpecObject(pads, _padStartup->Instanciate());
      father->SetSpecObject(pads, _padStartup->Instanciate());
      father->SetSpecObject(single, _padStartup->Instanciate("Sketch"));
    }
    // Collected before the removal, while the father's values can still be read. The order is pad
    // 1, pad 2, then the single component at index 2, which the check after the undo uses.
    std::vector<ZYLSpecObject*> components{father->GetSpecObject(pads, 1), father->GetSpecObject(pads, 2)};
    if (single) components.push_back(father->GetSpecObject(single));
    std::vector<int32_t> numbers;
    for (ZYLSpecObject* component : components) {
      ASSERT_NE(component, nullptr);
      ASSERT_EQ(component->GetFatherObject(), father);
      // The number is noted now because the lookup after the removal needs it.
      numbers.push_back(component->GetInstanceNumber());
    }
    // Opened only once the father is complete, so the abort takes back the removal and not the
    // building of the father. The 0 of the other rows is never used, as they leave the loop before
    // the abort.
    const int transaction = row._undone ? _container->NewTransaction() : 0;
    father->remove(row._closing);
    EXPECT_TRUE(father->IsNull());
    for (size_t i = 0; i < components.size(); ++i) {
      EXPECT_TRUE(components[i]->IsNull()) << i;
      EXPECT_EQ(components[i]->GetFatherObject(), nullptr) << i;
      EXPECT_EQ(_container->RetrieveInstanceFromNumber(numbers[i]), nullptr) << i;
    }
    if (!row._undone) continue;
    _container->AbortTransaction(transaction);
    EXPECT_FALSE(father->IsNull());
    EXPECT_EQ(father->GetListSize(pads), 2);
    for (size_t i = 0; i < components.size(); ++i) {
      EXPECT_FALSE(components[i]->IsNull()) << i;
      EXPECT_EQ(components[i]->GetFatherObject(), father) << i;
      // The undo revives the same objects under their old numbers, so pointers taken before the
      // removal are valid again.
      EXPECT_EQ(_container->RetrieveInstanceFromNumber(numbers[i]), components[i]) << i;
    }
    EXPECT_EQ(father->GetSpecObject(pads, 1), components[0]);
    // The single attribute is not null here, since the only row with an undo has components of its
    // own.
    EXPECT_EQ(father->GetSpecObject(single), components[2]);
    // A redo takes them away again.
    _container->RedoTransaction(transaction);
    EXPECT_TRUE(father->IsNull());
    for (ZYLSpecObject* component : components) EXPECT_TRUE(component->IsNull());
  }
}

// Removing a component attribute unsets its value: the components it held
// go with it. With propagation off the value stays, and so do they.
TEST_F(Components, RemovingTheAttributeRemovesItsComponents) {
  // 0 lets the removal reach the components, 1 keeps it from them.
  for (const int noPropagation : {0, 1}) {
    SCOPED_TRACE(noPropagation);
    ZYLSpecObject* father = _padStartup->Instanciate("Father");
    ZYLSpecAttribute* pads = father->AddAttribute("OwnPads", tk_list, tk_component);
    father->SetSpecObject(pads, _padStartup->Instanciate());
    father->SetSpecObject(pads, _padStartup->Instanciate());
    std::vector<ZYLSpecObject*> components{father->GetSpecObject(pads, 1), father->GetSpecObject(pads, 2)};
    std::vector<int32_t> numbers;
    for (ZYLSpecObject* component : components) {
      ASSERT_NE(component, nullptr);
      numbers.push_back(component->GetInstanceNumber());
    }
    // The attribute is used again after the father has dropped it, so the test holds a reference
    // of its own until the Release at the end of the pass.
    if (noPropagation) pads->AddRef();
    father->RemoveAttribute(pads, noPropagation);
    for (size_t i = 0; i < components.size(); ++i) {
      EXPECT_EQ(components[i]->IsNull(), !noPropagation) << i;
      // The lookup must find the component exactly when propagation is off: for 0 both sides are
      // false, for 1 both are true.
      EXPECT_EQ(_container->RetrieveInstanceFromNumber(numbers[i]) == components[i], noPropagation != 0) << i;
    }
    EXPECT_FALSE(father->IsNull());
    if (!noPropagation) continue;
    // Declared again, the value kept is its own once more.
    EXPECT_EQ(father->AddAttribute(pads), pads);
    EXPECT_EQ(father->GetSpecObject(pads, 2), components[1]);
    pads->Release();
  }
}

TEST_F(Components, SynchronizeKeepsLocalChangesAndResetDropsThem) {
  ZYLSpecObject* instance = _body->Instanciate();
  instance->SetDouble(_height, 8.0);
  // The third pad is added to the body after the instantiation, so the instance still counts two
  // until it is synchronized.
  _body->SetSpecObject(_pads, _padStartup->Instanciate());
  EXPECT_EQ(instance->GetListSize(_pads), 2);

  instance->Synchronize();
  EXPECT_EQ(instance->GetListSize(_pads), 3);
  EXPECT_EQ(instance->GetSpecObject(_pads, 3)->GetReferencePtr(), _body->GetSpecObject(_pads, 3));
  EXPECT_EQ(instance->GetDouble(_height), 8.0);
  // A second call finds nothing new: the pads already copied are recognized and not copied again,
  // so the size stays 3.
  instance->Synchronize();
  EXPECT_EQ(instance->GetListSize(_pads), 3);

  instance->Reset();
  // With its own 8.0 gone, the instance holds no height value, and reading it falls through to the
  // 5.0 of the body.
  EXPECT_EQ(instance->GetOwnValRoot(_height), nullptr);
  EXPECT_EQ(instance->GetDouble(_height), 5.0);
  EXPECT_EQ(instance->GetListSize(_pads), 3);
}

TEST_F(Components, AReorderMovesTheEntry) {
  ZYLSpecObject* first = _body->GetSpecObject(_pads, 1);
  ZYLSpecObject* second = _body->GetSpecObject(_pads, 2);
  // In a list of two, 3 is one past the end and means the last place, so the pad then reads back
  // as position 2.
  EXPECT_EQ(_body->ChangePosition(_pads, first, 3), 1);
  EXPECT_EQ(_body->GetPosition(_pads, first), 2);
  EXPECT_EQ(_body->GetSpecObject(_pads, 1), second);
  EXPECT_EQ(_body->ChangePosition(_pads, first, 1), 1);
  EXPECT_EQ(_body->GetSpecObject(_pads, 1), first);
  // A position too far past the end, or a feature that is not in the list, gives 0.
  EXPECT_EQ(_body->ChangePosition(_pads, first, 9), 0);
  EXPECT_EQ(_body->ChangePosition(_pads, _body, 1), 0);
}

TEST_F(Components, ALightInstanceCopiesItsComponentsOnTheirFirstRead) {
  const int32_t before = _container->GetInstanceTableSize();
  ZYLBaseUnknown* made = InstanciateLight(ZYLISpecObject_var(_body), "LightBody", nullptr, IID_ZYLISpecObject);
  ASSERT_NE(made, nullptr);
  ZYLSpecObject* light = static_cast<ZYLISpecObject*>(made)->GetSpecObject();
  // The feature is used to the end of the test, so it must not depend on this reference.
  made->Release();
  EXPECT_EQ(light->IsLightInstance(), 1);
  EXPECT_EQ(_container->GetInstanceTableSize(), before + 1) << "no component copied yet";
  // Asking for the own value does not start the copying, so it can tell whether the copies exist.
  // GetSpecObject and ListComponents do start it.
  EXPECT_EQ(light->GetOwnValRoot(_pads), nullptr);
  // The next instantiation is a full one again.
  EXPECT_EQ(_body->Instanciate()->IsLightInstance(), 0);

  // The first read creates features, so the transaction has to be open before it for the abort to
  // take the copies back.
  const int t = _container->NewTransaction();
  ZYLSpecObject* first = light->GetSpecObject(_pads, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, _body->GetSpecObject(_pads, 1));
  EXPECT_EQ(first->GetReferencePtr(), _body->GetSpecObject(_pads, 1));
  EXPECT_EQ(first->GetFatherObject(), light);
  EXPECT_EQ(first->IsLightInstance(), 1);
  EXPECT_EQ(light->GetListSize(_pads), 2);
  EXPECT_EQ(light->GetSpecObject(_pads, 1), first) << "copied once";
  // The private component is not copied.
  EXPECT_EQ(light->GetOwnValRoot(_sketch), nullptr);
  // The copy is undone with its transaction.
  _container->AbortTransaction(t);
  EXPECT_EQ(light->GetOwnValRoot(_pads), nullptr);
  ZYLListPtrZYLSpecObject listed;
  light->ListComponents(listed);
  EXPECT_EQ(listed.Size(), 2);  // two light copies; the private one is the body's
  EXPECT_NE(light->GetOwnValRoot(_pads), nullptr);
}

TEST_F(Components, InstanciateLightRefusesWhatIsNoFeature) {
  EXPECT_EQ(InstanciateLight(nullptr, "None", nullptr, IID_ZYLISpecObject), nullptr);
}
