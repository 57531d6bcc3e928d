// Update of a chain A <- B <- C through a counting build, on both roads of
// the update: the features' implementations (the default) and their update
// extensions ("NEW_UPDATE").
#include "FeatureFixture.h"
#include "ZYLDictionaryQueries.h"
#include "ZYLISpecUpdate.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObjectExt.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecUpdateExt.h"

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
int& PlainInactive() {
  static int inactive = 0;
  return inactive;
}
}  // namespace

// An implementation that builds through Build (no ZYLIBuild) and may say it
// is inactive.
class TstPlainBuild : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  int Build() override {
    BuildLog().push_back("plain " + Str(GetName()));
    return 0;
  }
  int IsInactive() override { return PlainInactive(); }
};
ZYLImplementClass(TstPlainBuild, ZYLSpecObjectExt, ZYLDataExtension, "TstPlain", "FeatureModelerTests");

namespace {
// Runs a test with "NEW_UPDATE" set as the parameter says, as if read so.
class OnRoad {
 public:
  explicit OnRoad(int iNewUpdate) : _was(ZYLSpecSwitch(ZYLSpecSwitchId::NewUpdate)) {
    ZYLSpecSetSwitch(ZYLSpecSwitchId::NewUpdate, iNewUpdate);
  }
  ~OnRoad() { ZYLSpecSetSwitch(ZYLSpecSwitchId::NewUpdate, _was); }
  OnRoad(const OnRoad&) = delete;
  OnRoad& operator=(const OnRoad&) = delete;

 private:
  int _was;
};

class Chain : public FeatureTest, public ::testing::WithParamInterface<int> {
 protected:
  Chain() : _road(GetParam()) {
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

  OnRoad _road;
  ZYLSpecObject* _startup;
  ZYLSpecAttribute* _length;
  ZYLSpecAttribute* _input;
  ZYLSpecObject *_a, *_b, *_c, *_d;
};
}  // namespace

TEST_P(Chain, BuildsOnceInOrderThenNothing) {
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

TEST_P(Chain, ChangingTheFirstInputMarksItsDependentsOnly) {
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

TEST_P(Chain, ChangingAMiddleInputLeavesTheFirstAlone) {
  ASSERT_EQ(Update(_c), 0);
  BuildLog().clear();
  _b->SetSpecObject(_input, _d);
  EXPECT_EQ(_a->MustBeRebuilt(), 0);
  ASSERT_EQ(Update(_c), 0);
  EXPECT_EQ(BuildLog(), (std::vector<std::string>{"D", "B", "C"}));
}

TEST_P(Chain, ACycleReportsBothFeatures) {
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

TEST_P(Chain, AttributeReferenceFollowsThePointedValue) {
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

TEST_P(Chain, BatchUpdateStopsAtNothingWhenAllSucceed) {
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

TEST_P(Chain, ALongChainUpdatesInOrderWithoutNesting) {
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

TEST_P(Chain, AFailingBuildInsideTheWalkStopsTheUpdate) {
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

TEST_P(Chain, CycleSearchListsTheFeaturesOfTheCycleStartLast) {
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

TEST_P(Chain, CycleSearchStopsAtUpToDateFeatures) {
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

INSTANTIATE_TEST_SUITE_P(Roads, Chain, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& iInfo) {
                           return iInfo.param ? "UpdateExtension" : "Implementation";
                         });

namespace {
// The extension of class iClass made for a feature's interface iItf.
template <class Ext, class Itf>
Ext* ExtensionOf(ZYLSpecObject* iFeature, const char* iClass) {
  ZYLHandler<Itf> itf(iFeature);
  return itf ? dynamic_cast<Ext*>(ZYLFindExtension(iFeature, iClass)) : nullptr;
}

// A feature of a type without ZYLIBuild whose input is A.
ZYLSpecObject* PlainFeature(ZYLFeatContainer* iContainer, ZYLSpecObject* iInput) {
  ZYLSpecObject* startup =
      ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TstPlain"), ZYLUnicodeString("TstPlain"), iContainer);
  ZYLSpecAttribute* input = startup->AddAttribute("Input", tk_specobject, tk_list, "", sp_IN);
  ZYLSpecObject* plain = startup->Instanciate("P");
  plain->SetSpecObject(input, iInput);
  return plain;
}
}  // namespace

TEST_P(Chain, OnlyTheDefaultRoadBuildsWithoutZYLIBuild) {
  ZYLSpecObject* plain = PlainFeature(_container, _a);
  ASSERT_EQ(Update(plain), 0);
  const std::vector<std::string> expected[] = {{"A", "plain P"}, {"A"}};
  EXPECT_EQ(BuildLog(), expected[GetParam()]);
  EXPECT_EQ(plain->MustBeRebuilt(), 0);
  EXPECT_TRUE(ZYLISpecObject_var(plain)->IsUpToDate());
}

TEST_P(Chain, OnlyTheDefaultRoadSkipsAnInactiveFeature) {
  ZYLSpecObject* plain = PlainFeature(_container, _a);
  PlainInactive() = 1;
  const int result = Update(plain);
  const int inactive = plain->IsInactive();
  PlainInactive() = 0;
  ASSERT_EQ(result, 0);
  EXPECT_EQ(inactive, GetParam() ? 0 : 1);
  if (GetParam()) {
    EXPECT_EQ(BuildLog(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(plain->MustBeRebuilt(), 0);
  } else {
    // Neither its inputs nor itself are touched; it stays marked.
    EXPECT_TRUE(BuildLog().empty());
    EXPECT_NE(plain->MustBeRebuilt(), 0);
  }
}

TEST_P(Chain, ActivateTellsTheDependents) {
  ASSERT_EQ(Update(_c), 0);
  const int32_t before = _a->GetUpdateStamp();
  _a->SetRebuildState(1);  // B and C do not know yet
  ASSERT_EQ(_b->MustBeRebuilt(), 0);
  if (GetParam())
    ExtensionOf<ZYLSpecUpdateExt, ZYLISpecUpdate>(_a, "ZYLSpecUpdateExt")->Activate();
  else
    ExtensionOf<ZYLSpecObjectExt, ZYLISpecObject>(_a, "TstChainBuild")->Activate();
  EXPECT_GT(_a->GetUpdateStamp(), before);
  for (ZYLSpecObject* f : {_a, _b, _c}) EXPECT_NE(f->MustBeRebuilt(), 0) << Str(f->GetName());
  // Nothing to re-arm on an up-to-date feature.
  ASSERT_EQ(Update(_c), 0);
  ExtensionOf<ZYLSpecUpdateExt, ZYLISpecUpdate>(_a, "ZYLSpecUpdateExt")->Activate();
  EXPECT_EQ(_c->MustBeRebuilt(), 0);
}

TEST_P(Chain, AnInputObjectImpactsItsSubscriber) {
  ASSERT_EQ(Update(_a), 0);
  ASSERT_EQ(Update(_d), 0);
  auto* ext = ExtensionOf<ZYLSpecUpdateExt, ZYLISpecUpdate>(_d, "ZYLSpecUpdateExt");
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(ext->AddINObject(nullptr), 1);
  ZYLISpecObject_var a(_a);
  EXPECT_EQ(ext->AddINObject(a), 0);
  _a->SetDouble(_length, 5.0);
  EXPECT_NE(_d->MustBeRebuilt(), 0);
  BuildLog().clear();
  ASSERT_EQ(Update(_d), 0);
  EXPECT_EQ(BuildLog(), (std::vector<std::string>{"D"}));
  ASSERT_EQ(Update(_a), 0);
  EXPECT_EQ(ext->RemoveINObject(a), 0);
  _a->SetDouble(_length, 6.0);
  EXPECT_EQ(_d->MustBeRebuilt(), 0);
}

TEST(UpdateExtension, WithoutAFeatureNothingIsUpdated) {
  auto* ext = new ZYLSpecUpdateExt;
  EXPECT_EQ(ext->MarkForRebuild(), 1);
  EXPECT_EQ(ext->Update(), 1);
  EXPECT_EQ(ext->IsUpToDate(), 0);
  EXPECT_EQ(ext->IsInactive(), 0);
  EXPECT_EQ(ext->GetUpdateStamp(), 0);
  EXPECT_EQ(ext->ActiveUpdate(), 0);
  EXPECT_EQ(ext->SetActiveUpdate(1), 0);
  ext->SetUpToDate(1);
  ext->Activate();
  EXPECT_EQ(ext->RemoveINObject(nullptr), 1);
  ext->Release();
}

namespace {
// The dictionary's query counter, on for the scope.
class CountedQueries {
 public:
  CountedQueries() { ZYLCountDictionaryQueries(true); }
  ~CountedQueries() { ZYLCountDictionaryQueries(false); }
  CountedQueries(const CountedQueries&) = delete;
  CountedQueries& operator=(const CountedQueries&) = delete;
  uint64_t Take() {
    const uint64_t counted = ZYLDictionaryQueries();
    ZYLCountDictionaryQueries(true);
    return counted;
  }
};
}  // namespace

// The interface queries of a chain of 1,000 features, made and then updated
// in order after a change of its first input, stay few per feature (each
// one found in the object's own table once made), with the undo log on and
// off (off, the container asks above it for a document, and finds none).
class QueriedChain : public FeatureTest, public ::testing::WithParamInterface<int> {};

TEST_P(QueriedChain, IsBuiltAndUpdatedWithFewInterfaceQueries) {
  const int undoLog = GetParam();
  _container->SetUndoLog(undoLog);
  constexpr int kFeatures = 1000;
  ZYLSpecObject* startup = StartUp("TstChain");
  ZYLSpecAttribute* length = startup->AddAttribute("Length", tk_real, tk_list, "", sp_IN);
  ZYLSpecAttribute* input = startup->AddAttribute("Input", tk_specobject, tk_list, "", sp_IN);
  CountedQueries counted;
  std::vector<ZYLSpecObject*> chain;
  for (int i = 0; i < kFeatures; ++i) {
    ZYLSpecObject* f = startup->Instanciate();
    if (chain.empty()) {
      f->SetDouble(length, 1.0);
      f->SetQuality(length, sp_IN);
    } else {
      f->SetSpecObject(input, chain.back());
    }
    chain.push_back(f);
  }
  const uint64_t building = counted.Take();
  ZYLListVal<ZYLISpecObject_var> handles;
  for (ZYLSpecObject* f : chain) handles.Append(ZYLISpecObject_var(f));
  ASSERT_EQ(ZYLSpecObjectBatchUpdate(handles), 0);
  BuildLog().clear();
  counted.Take();
  chain.front()->SetDouble(length, 2.0);
  ASSERT_EQ(ZYLSpecObjectBatchUpdate(handles), 0);
  const uint64_t updating = counted.Take();
  EXPECT_EQ(BuildLog().size(), static_cast<size_t>(kFeatures));
  // Building asks the container for its storage once per feature (a
  // container made on its own looks for its document once, not for every
  // link counted); the change's impact asks each feature once for its marks,
  // and updating asks each input once for the update and the check after it
  // (its build interface is held by its implementation); each of them asks
  // the container once for a document it does not have.
  constexpr uint64_t kPerWalk = 2;
  EXPECT_LE(building, uint64_t{1} * kFeatures + 1);
  EXPECT_LE(updating, uint64_t{2} * kFeatures + kPerWalk);
}
INSTANTIATE_TEST_SUITE_P(UndoLog, QueriedChain, ::testing::Values(1, 0));
