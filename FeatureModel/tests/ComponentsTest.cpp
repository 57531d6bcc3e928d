#include "FeatureFixture.h"
#include "ZYLISpecObject.h"
#include "ZYLSpecStartUpServices.h"

namespace {
class Components : public FeatureTest {
 protected:
  Components() {
    _padStartup = StartUp("CPad");
    _width = _padStartup->AddAttribute("Width", tk_real);
    _body = StartUp("CBody");
    _pads = _body->AddAttribute("Pads", tk_list, tk_component);
    _sketch = _body->AddAttribute("Sketch", tk_component);
    _height = _body->AddAttribute("Height", tk_real);
    _body->SetSpecObject(_pads, _padStartup->Instanciate());
    _body->SetSpecObject(_pads, _padStartup->Instanciate());
    _body->SetSpecObject(_sketch, _padStartup->Instanciate("Sketch"));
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
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { other->SetSpecObject(holder, first); }),
            ZYLSpecInputError::MultiFatherForbiden);
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { first->AddAttribute("Up", tk_component);
                                               first->SetSpecObject(first->GetAttrKeyPtr("Up"), _body); }),
            ZYLSpecInputError::MultiFatherForbiden);
  EXPECT_EQ(first->GetFatherObject(), _body);
  // Removed from its list, it may be given to another father.
  _body->RemovePosition(_pads, 1);
  EXPECT_EQ(first->GetFatherObject(), nullptr);
  other->SetSpecObject(holder, first);
  EXPECT_EQ(first->GetFatherObject(), other);
}

TEST_F(Components, SynchronizeKeepsLocalChangesAndResetDropsThem) {
  ZYLSpecObject* instance = _body->Instanciate();
  instance->SetDouble(_height, 8.0);
  _body->SetSpecObject(_pads, _padStartup->Instanciate());
  EXPECT_EQ(instance->GetListSize(_pads), 2);

  instance->Synchronize();
  EXPECT_EQ(instance->GetListSize(_pads), 3);
  EXPECT_EQ(instance->GetSpecObject(_pads, 3)->GetReferencePtr(), _body->GetSpecObject(_pads, 3));
  EXPECT_EQ(instance->GetDouble(_height), 8.0);
  instance->Synchronize();
  EXPECT_EQ(instance->GetListSize(_pads), 3);

  instance->Reset();
  EXPECT_EQ(instance->GetOwnValRoot(_height), nullptr);
  EXPECT_EQ(instance->GetDouble(_height), 5.0);
  EXPECT_EQ(instance->GetListSize(_pads), 3);
}

TEST_F(Components, AReorderMovesTheEntry) {
  ZYLSpecObject* first = _body->GetSpecObject(_pads, 1);
  ZYLSpecObject* second = _body->GetSpecObject(_pads, 2);
  EXPECT_EQ(_body->ChangePosition(_pads, first, 3), 1);
  EXPECT_EQ(_body->GetPosition(_pads, first), 2);
  EXPECT_EQ(_body->GetSpecObject(_pads, 1), second);
  EXPECT_EQ(_body->ChangePosition(_pads, first, 1), 1);
  EXPECT_EQ(_body->GetSpecObject(_pads, 1), first);
  EXPECT_EQ(_body->ChangePosition(_pads, first, 9), 0);
  EXPECT_EQ(_body->ChangePosition(_pads, _body, 1), 0);
}

TEST_F(Components, ALightInstanceCopiesItsComponentsOnTheirFirstRead) {
  const int32_t before = _container->GetInstanceTableSize();
  ZYLBaseUnknown* made = InstanciateLight(ZYLISpecObject_var(_body), "LightBody", nullptr, IID_ZYLISpecObject);
  ASSERT_NE(made, nullptr);
  ZYLSpecObject* light = static_cast<ZYLISpecObject*>(made)->GetSpecObject();
  made->Release();
  EXPECT_EQ(light->IsLightInstance(), 1);
  EXPECT_EQ(_container->GetInstanceTableSize(), before + 1) << "no component copied yet";
  EXPECT_EQ(light->GetOwnValRoot(_pads), nullptr);
  // The next instantiation is a full one again.
  EXPECT_EQ(_body->Instanciate()->IsLightInstance(), 0);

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
