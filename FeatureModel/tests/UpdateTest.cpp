// Update of a chain A <- B <- C through a counting build.
#include "FeatureFixture.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObjectExt.h"

namespace {
std::vector<std::string>& BuildLog() {
  static std::vector<std::string> log;
  return log;
}
}  // namespace

class TstChainBuild : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  int Build() override {
    BuildLog().push_back(Str(GetName()));
    return 0;
  }
};
ZYLImplementClass(TstChainBuild, ZYLSpecObjectExt, ZYLDataExtension, "TstChain", "FeatureModelerTests");
ZYLBindInterface(ZYLIBuild, TstChainBuild);

namespace {
class Chain : public FeatureTest {
 protected:
  Chain() {
    BuildLog().clear();
    _startup = StartUp("TstChain");
    _length = _startup->AddAttribute("Length", tk_real, tk_list, "", sp_IN);
    _input = _startup->AddAttribute("Input", tk_specobject, tk_list, "", sp_IN);
    _a = _startup->Instanciate("A");
    _b = _startup->Instanciate("B");
    _c = _startup->Instanciate("C");
    _d = _startup->Instanciate("D");
    _a->SetDouble(_length, 1.0);
    _a->SetQuality(_length, sp_IN);
    _b->SetSpecObject(_input, _a);
    _c->SetSpecObject(_input, _b);
  }
  int Update(ZYLSpecObject* iFeature) { return ZYLISpecObject_var(iFeature)->Update(); }

  ZYLSpecObject* _startup;
  ZYLSpecAttribute* _length;
  ZYLSpecAttribute* _input;
  ZYLSpecObject *_a, *_b, *_c, *_d;
};
}  // namespace

TEST_F(Chain, BuildsOnceInOrderThenNothing) {
  ASSERT_EQ(Update(_c), 0);
  EXPECT_EQ(BuildLog(), (std::vector<std::string>{"A", "B", "C"}));
  for (ZYLSpecObject* f : {_a, _b, _c}) EXPECT_EQ(f->MustBeRebuilt(), 0) << Str(f->GetName());
  EXPECT_NE(_d->MustBeRebuilt(), 0);
  BuildLog().clear();
  EXPECT_EQ(Update(_c), 0);
  EXPECT_EQ(Update(_b), 0);
  EXPECT_TRUE(BuildLog().empty());
  EXPECT_TRUE(ZYLISpecObject_var(_c)->IsUpToDate());
}

TEST_F(Chain, ChangingTheFirstInputMarksItsDependentsOnly) {
  ASSERT_EQ(Update(_c), 0);
  ASSERT_EQ(Update(_d), 0);
  BuildLog().clear();
  _a->SetDouble(_length, 2.0);
  for (ZYLSpecObject* f : {_a, _b, _c}) EXPECT_NE(f->MustBeRebuilt(), 0) << Str(f->GetName());
  EXPECT_EQ(_d->MustBeRebuilt(), 0);
  EXPECT_FALSE(ZYLISpecObject_var(_c)->IsUpToDate());
  ASSERT_EQ(Update(_c), 0);
  EXPECT_EQ(BuildLog(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_GT(_c->GetUpdateStamp(), _b->GetUpdateStamp());
  EXPECT_GT(_b->GetUpdateStamp(), _a->GetUpdateStamp());
}

TEST_F(Chain, ChangingAMiddleInputLeavesTheFirstAlone) {
  ASSERT_EQ(Update(_c), 0);
  BuildLog().clear();
  _b->SetSpecObject(_input, _d);
  EXPECT_EQ(_a->MustBeRebuilt(), 0);
  ASSERT_EQ(Update(_c), 0);
  EXPECT_EQ(BuildLog(), (std::vector<std::string>{"D", "B", "C"}));
}

TEST_F(Chain, ACycleReportsBothFeatures) {
  _a->SetSpecObject(_input, _b);
  try {
    Update(_a);
    FAIL() << "no cycle reported";
  } catch (ZYLErrorException& e) {
    auto* cycle = dynamic_cast<ZYLSpecCycleError*>(e.Peek());
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(cycle->GetId(), ZYLSpecCycleError::Detected);
    ASSERT_EQ(cycle->GetCycle().Size(), 2);
    EXPECT_TRUE(cycle->GetCycle()[1] == ZYLISpecObject_var(_a));
    EXPECT_TRUE(cycle->GetCycle()[2] == ZYLISpecObject_var(_b));
    EXPECT_EQ(cycle->IsLooped(), 1);
    EXPECT_EQ(Str(*cycle->GetParameter(1)), "A");
  }
  for (ZYLSpecObject* f : {_a, _b}) {
    EXPECT_EQ(f->IsUpdateRunning(), 0);
    EXPECT_NE(f->MustBeRebuilt(), 0);
  }
  // Breaking the cycle makes the update possible again.
  _a->UnsetAttributeValue(_input);
  EXPECT_EQ(Update(_c), 0);
}

TEST_F(Chain, AttributeReferenceFollowsThePointedValue) {
  ZYLSpecAttribute* source = _startup->AddAttribute("Source", tk_specobject, tk_list, "", sp_IN);
  _d->SetSpecAttribute(source, _a, _length);
  ZYLSpecObject* pointed = nullptr;
  EXPECT_EQ(_d->GetSpecAttribute(source, &pointed), _length);
  EXPECT_EQ(pointed, _a);
  ASSERT_EQ(Update(_d), 0);
  EXPECT_EQ(_d->MustBeRebuilt(), 0);
  BuildLog().clear();
  _a->SetDouble(_length, 7.0);
  EXPECT_NE(_d->MustBeRebuilt(), 0);
  ASSERT_EQ(Update(_d), 0);
  EXPECT_EQ(BuildLog(), (std::vector<std::string>{"D"}));
}

TEST_F(Chain, BatchUpdateStopsAtNothingWhenAllSucceed) {
  ZYLListVal<ZYLISpecObject_var> list;
  list.Append(ZYLISpecObject_var(_d));
  list.Append(ZYLISpecObject_var());
  list.Append(ZYLISpecObject_var(_c));
  EXPECT_EQ(ZYLSpecObjectBatchUpdate(list), 0);
  EXPECT_EQ(BuildLog(), (std::vector<std::string>{"D", "A", "B", "C"}));
}
