// The update of an attribute: its owner's value brought up to date or
// tested, one element at a time, and the inputs an attribute declares.
#include "FeatureFixture.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecFeatureUpdate.h"
#include "ZYLSpecObjectExt.h"

// A feature implementation whose build fails (through the feature
// interface: a non-zero answer).
class TstFailingBuild : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  int Build() override { return 1; }
};
ZYLImplementClass(TstFailingBuild, ZYLSpecObjectExt, ZYLDataExtension, "TstFailing", "FeatureModelerTests");

// A feature implementation that says it is inactive.
class TstIdleImpl : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  int IsInactive() override { return 1; }
};
ZYLImplementClass(TstIdleImpl, ZYLSpecObjectExt, ZYLDataExtension, "TstIdle", "FeatureModelerTests");

namespace {
class AttributeUpdate : public FeatureTest {
 protected:
  AttributeUpdate() {
    _type = StartUp("TstAttrUpd");
    _input = _type->AddAttribute("Input", tk_specobject, tk_list, "", sp_IN);
    _length = _type->AddAttribute("Length", tk_real, tk_list, "", sp_NEUTRAL);
    _g = StartUp("TstAttrUpdTarget")->Instanciate("G");
    _failing = StartUp("TstFailing")->Instanciate("F");
  }
  static int Update(ZYLSpecObject* iFeature) { return ZYLISpecObject_var(iFeature)->Update(); }
  ZYLSpecObject* _type;
  ZYLSpecAttribute* _input;
  ZYLSpecAttribute* _length;
  ZYLSpecObject* _g;
  ZYLSpecObject* _failing;
};
}  // namespace

TEST_F(AttributeUpdate, UpdateRefFoldsTheStampsOfItsElements) {
  ASSERT_EQ(Update(_g), 0);  // up to date, and active: it has no inputs
  ASSERT_TRUE(_g->ActiveUpdate());
  _type->SetDouble(_length, 2.0);
  struct Case {
    const char* _name;
    ZYLSpecRoot* _element;
    int _result;
    int32_t _greatest;
    int _switchable;
  } cases[] = {
      {"none", nullptr, 0, 5, 1},
      {"active feature", _g, 0, std::max(5, _g->GetUpdateStamp()), 1},
      {"attribute", _length, 0, std::max(5, _type->GetOwnValRoot(_length)->GetStamp()), 1},
      {"failing feature", _failing, 1, 5, 1},
  };
  for (const Case& c : cases) {
    int switchable = 1;
    int32_t greatest = 5;
    EXPECT_EQ(_input->UpdateRef(c._element, nullptr, switchable, greatest), c._result) << c._name;
    if (c._result == 0) {
      EXPECT_EQ(greatest, c._greatest) << c._name;
      EXPECT_EQ(switchable, c._switchable) << c._name;
    }
  }
  // The test of an element that is out of date answers false, unless it is
  // inactive; a passive one clears switchable.
  _g->SetUpToDate(0);
  int switchable = 1;
  int32_t greatest = 0;
  EXPECT_FALSE(_input->IsRefUpToDate(_g, nullptr, switchable, greatest));
  ZYLSpecObject* idle = StartUp("TstIdle")->Instanciate("I");
  idle->SetUpToDate(1);
  idle->SetUpToDate(0);
  ASSERT_FALSE(idle->ActiveUpdate());
  EXPECT_TRUE(_input->IsRefUpToDate(idle, nullptr, switchable, greatest));
  EXPECT_EQ(switchable, 0);
  EXPECT_EQ(greatest, idle->GetUpdateStamp());
}

// The attribute's update is its owner's value update: the value takes the
// stamp of the feature it points to and is up to date.
TEST_F(AttributeUpdate, UpdateBringsTheOwnersValueUpToDate) {
  _type->SetSpecObject(_input, _g);
  ZYLSpecValRoot* value = _type->GetOwnValRoot(_input);
  ASSERT_NE(value, nullptr);
  EXPECT_FALSE(_input->IsUpToDate());
  ASSERT_EQ(_input->Update(), 0);
  EXPECT_EQ(value->GetStamp(), _g->GetUpdateStamp());
  EXPECT_TRUE(value->IsUpToDate());
  EXPECT_TRUE(_input->IsUpToDate());
  EXPECT_TRUE(_input->ComputeIsUpToDate());

  _type->SetSpecObject(_input, _failing);
  EXPECT_NE(_input->Update(), 0);  // the pointed feature fails to build
  EXPECT_FALSE(_type->GetOwnValRoot(_input)->IsUpToDate());
}

// An attribute that declared a feature as input sees its owner's value
// impacted with that feature.
TEST_F(AttributeUpdate, AnInputOfTheAttributeImpactsItsValue) {
  EXPECT_EQ(_input->AddINObject(nullptr), 1);
  ASSERT_EQ(_input->AddINObject(_g), 0);
  _type->SetSpecObject(_input, _failing);  // any value of its own
  ZYLSpecValRoot* value = _type->GetOwnValRoot(_input);
  for (int subscribed : {1, 0}) {
    _type->SetRebuildState(0);
    value->SetUpToDateBit(1);
    _g->SetRebuildState(0);
    _g->NotifyImpact();
    EXPECT_EQ(value->IsUpToDate(), subscribed ? 0 : 1) << subscribed;
    EXPECT_EQ(_type->MustBeRebuilt() != 0, subscribed == 1) << subscribed;  // an input value
    _input->RemoveINObject(_g);
  }
}
