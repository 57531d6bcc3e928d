// Update of a chain A <- B <- C through a counting build.
#include "FeatureFixture.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObjectExt.h"

#include <pthread.h>

namespace {
std::vector<std::string>& BuildLog() {
  static std::vector<std::string> log;
  return log;
}
// The name of a feature whose build fails (none when empty).
std::string& FailingBuild() {
  static std::string name;
  return name;
}
}  // namespace

class TstChainBuild : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  int Build() override {
    BuildLog().push_back(Str(GetName()));
    return FailingBuild() == Str(GetName()) ? -1 : 0;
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

namespace {
// Runs iAction on a thread with a small stack (the update of a long chain
// must not need one nesting level per link).
void OnSmallStack(std::function<void()> iAction) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  auto run = [](void* iArg) -> void* {
    (*static_cast<std::function<void()>*>(iArg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, &iAction), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}
}  // namespace

TEST_F(Chain, ALongChainUpdatesInOrderWithoutNesting) {
  ASSERT_EQ(Update(_d), 0);
  BuildLog().clear();
  std::vector<ZYLSpecObject*> chain{_a};
  for (int i = 0; i < 3000; ++i) {
    ZYLSpecObject* next = _startup->Instanciate();
    next->SetSpecObject(_input, chain.back());
    chain.push_back(next);
  }
  int result = -1;
  OnSmallStack([&] { result = Update(chain.back()); });
  ASSERT_EQ(result, 0);
  ASSERT_EQ(BuildLog().size(), chain.size());
  for (size_t i = 0; i < chain.size(); ++i) ASSERT_EQ(BuildLog()[i], Str(chain[i]->GetName())) << i;
  // A change of the first input rebuilds the whole chain again, in order.
  BuildLog().clear();
  OnSmallStack([&] { _a->SetDouble(_length, 3.0); });
  for (ZYLSpecObject* f : chain) ASSERT_NE(f->MustBeRebuilt(), 0);
  EXPECT_EQ(_d->MustBeRebuilt(), 0) << "D depends on nothing that changed";
  OnSmallStack([&] { result = Update(chain.back()); });
  ASSERT_EQ(result, 0);
  EXPECT_EQ(BuildLog().size(), chain.size());
  EXPECT_EQ(BuildLog().front(), "A");
  for (ZYLSpecObject* f : chain) ASSERT_EQ(f->MustBeRebuilt(), 0);
}

TEST_F(Chain, AFailingBuildInsideTheWalkStopsTheUpdate) {
  // D points to C; C's build is made to fail: C and D stay out of date.
  _d->SetSpecObject(_input, _c);
  FailingBuild() = "C";
  EXPECT_EQ(Update(_d), 1);
  FailingBuild().clear();
  EXPECT_EQ(BuildLog(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_NE(_c->MustBeRebuilt(), 0);
  EXPECT_NE(_d->MustBeRebuilt(), 0);
  EXPECT_EQ(_b->MustBeRebuilt(), 0);
}

TEST_F(Chain, CycleSearchListsTheFeaturesOfTheCycleStartLast) {
  ZYLListVal<ZYLISpecObject_var>* cycle = nullptr;
  // Nothing points to D: no walk, no list.
  EXPECT_EQ(ZYLUpdateFindCycle(_d, cycle), 0);
  EXPECT_EQ(cycle, nullptr);
  // A chain without a cycle.
  EXPECT_EQ(ZYLUpdateFindCycle(_a, cycle), 0);
  EXPECT_EQ(cycle, nullptr);
  // A and B point at each other.
  _a->SetSpecObject(_input, _b);
  for (auto [start, other] : {std::pair{_a, _b}, std::pair{_b, _a}}) {
    ASSERT_EQ(ZYLUpdateFindCycle(start, cycle), 2);
    ASSERT_NE(cycle, nullptr);
    EXPECT_TRUE((*cycle)[1] == ZYLISpecObject_var(other));
    EXPECT_TRUE((*cycle)[2] == ZYLISpecObject_var(start));
    delete cycle;
    cycle = nullptr;
  }
  // Through B's value of Input.
  EXPECT_EQ(ZYLUpdateFindCycle(_b, cycle, _input), 0) << "nothing points to B's value itself";
  delete cycle;
}

TEST_F(Chain, CycleSearchStopsAtUpToDateFeatures) {
  // C -> B -> A -> C: a cycle of three.
  _a->SetSpecObject(_input, _c);
  ZYLListVal<ZYLISpecObject_var>* cycle = nullptr;
  ASSERT_EQ(ZYLUpdateFindCycle(_c, cycle), 3);
  EXPECT_TRUE((*cycle)[3] == ZYLISpecObject_var(_c));
  delete cycle;
  cycle = nullptr;
  // The only way back to C goes through B: once B counts as up to date
  // there is no blocking cycle.
  ZYLISpecObject_var b(_b);
  _b->SetActiveUpdate(1);
  b->SetUpToDate(1);
  ASSERT_TRUE(b->IsUpToDate());
  EXPECT_EQ(ZYLUpdateFindCycle(_c, cycle), 0);
  EXPECT_EQ(cycle, nullptr);
}
