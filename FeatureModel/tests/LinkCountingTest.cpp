// Link counting on the real link table of a document: what is counted and
// how, the recount of a document from its features, the check and repair of
// its persistent counters, and the automatic check's exit.
#include "LinkFixture.h"
#include "ZYLBindParameters.h"
#include "ZYLError.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecTraces.h"

#include <unistd.h>

namespace {
class LinkCounting : public LinkTest {
 protected:
  LinkCounting() {
    _holder = ZYLSpecObject::CreateStartUp("Holder", "LnkHolder", _containerA);
    _target = Target("Pad.1");
    _otherRoot = new LinkRoot(std::string(17, 'c'), _b);
  }
  ~LinkCounting() override { _otherRoot->Release(); }
  ZYLSpecObject* _holder;
  ZYLSpecObject* _target;
  LinkRoot* _otherRoot;
};
}  // namespace

TEST_F(LinkCounting, ALinkInsideOneDocumentIsNotCounted) {
  ZYLSpecObject* local = ZYLSpecObject::CreateStartUp("Local", "LnkLocal", _containerA);
  EXPECT_EQ(ZYLSpecAddRefForLink(_holder, local, ZYLLinkBoth, 0, 0), S_OK);
  ZYLRawCollint indexes;
  EXPECT_EQ(ManagerOfA()->GetIndexList(indexes), S_FALSE);  // no entry was made
}

TEST_F(LinkCounting, AddAndReleaseCountOnTheIndexOfThePointedDocument) {
  ASSERT_EQ(ZYLSpecAddRefForLink(_holder, _target, ZYLLinkBoth, 0, 0), S_OK);
  const int index = IndexOfB(ZYLILinkableObject_var(_target).Get());
  EXPECT_EQ(Session(index), 1);
  EXPECT_EQ(Persist(index), 1);
  // The same index as before: a session link only.
  ASSERT_EQ(ZYLSpecAddRefForLink(_holder, _target, ZYLLinkBoth, 0, index), S_OK);
  EXPECT_EQ(Session(index), 2);
  EXPECT_EQ(Persist(index), 1);
  // Another index: added there, the previous one released (persistent).
  const int other = IndexOfB(_otherRoot);
  ASSERT_NE(other, index);
  ASSERT_EQ(ZYLSpecAddRefForLink(_holder, other, ZYLLinkBoth, 0, index), S_OK);
  EXPECT_EQ(Session(other), 1);
  EXPECT_EQ(Persist(other), 1);
  EXPECT_EQ(Session(index), 2);
  EXPECT_EQ(Persist(index), 0);
  // Release by object and by index.
  EXPECT_EQ(ZYLSpecReleaseForLink(_holder, _target, ZYLLinkSession, 0), S_OK);
  EXPECT_EQ(Session(index), 1);
  EXPECT_EQ(ZYLSpecReleaseForLink(_holder, other, ZYLLinkBoth, 0), S_OK);
  EXPECT_EQ(Persist(other), 0);
}

TEST_F(LinkCounting, FailuresAreStatuses) {
  ZYLIBindParameters* notLinkable = ZYLBindParams();
  struct Case {
    const char* _what;
    HRESULT _status;
  } cases[] = {
      {"no pointing object", ZYLSpecAddRefForLink(nullptr, _target, ZYLLinkBoth, 0, 0)},
      {"no pointed object and no index", ZYLSpecAddRefForLink(_holder, nullptr, ZYLLinkBoth, 0, 0)},
      {"an index the table does not hold", ZYLSpecAddRefForLink(_holder, 42, ZYLLinkBoth, 0, 0)},
      {"an object that is not linkable", ZYLSpecAddRefForLink(_holder, notLinkable, ZYLLinkBoth, 0, 0)},
  };
  notLinkable->Release();
  for (const Case& c : cases) {
    SCOPED_TRACE(c._what);
    EXPECT_TRUE(FAILED(c._status));
  }
  // A feature without container has no pointing document.
  ZYLSpecLink* loose = ZYLSpecLink::FindOrCreate(nullptr, LinkBytes("x"), 0);
  EXPECT_EQ(ZYLSpecAddRefForLink(loose, _target, ZYLLinkBoth, 0, 0), E_UNEXPECTED);
  loose->Release();
}

TEST_F(LinkCounting, RecountCheckAndRepair) {
  ZYLSpecObject* instance = _target->Instanciate(ZYLUnicodeString("Inst"), _containerA);
  ASSERT_EQ(instance->GetReferencePtr(), _target);
  const int index = IndexOfB(ZYLILinkableObject_var(_target).Get());
  EXPECT_EQ(Persist(index), 1);  // counted at the instantiation
  const int other = IndexOfB(_otherRoot);  // an index no feature uses
  ZYLRawCollint counters;
  ASSERT_EQ(ZYLGetSpecLinkCounters(_a, counters), 0);
  ASSERT_EQ(counters.Size(), std::max(index, other));
  EXPECT_EQ(counters[index], 1);  // the reference (the startup is no linkable)
  EXPECT_EQ(counters[other], 0);
  EXPECT_EQ(ZYLGetSpecLinkCounters(nullptr, counters), 10);

  EXPECT_EQ(CheckLinksCounters(_a, 0), 0);
  // A tampered counter is found, and repaired when asked.
  ASSERT_EQ(SetPersistIndexCount(ManagerOfA(), index, 5), S_OK);
  EXPECT_EQ(CheckLinksCounters(_a, 0), 1);
  EXPECT_EQ(Persist(index), 5);
  EXPECT_EQ(CheckLinksCounters(_a, 1), 1);
  EXPECT_EQ(Persist(index), 1);
  EXPECT_EQ(CheckLinksCounters(_a, 0), 0);
  EXPECT_EQ(CheckLinksCounters(nullptr, 1), 0);  // no recount, no check
}

// A container of more members than the recount fetches ahead of its walk:
// instances whose reference is a link through one of two indexes, removed
// instances and local ones between them. Every member still there is
// counted once, at the index its link points through.
TEST_F(LinkCounting, TheRecountCountsEveryMemberOfALongContainer) {
  constexpr int kMembers = 61;
  constexpr int kLinked[] = {3, 5};
  ZYLSpecObject* local = ZYLSpecObject::CreateStartUp("Local", "LnkLocal", _containerA);
  std::vector<int> expected(6, 0);
  for (int i = 0; i < kMembers; ++i) {
    ZYLSpecObject* instance = local->Instanciate();
    if (i % 3 == 2) {
      instance->remove(0, 1);
    } else if (i % 3 == 0) {
      const int through = kLinked[(i / 3) % 2];
      const std::string text = "Far." + std::to_string(i);
      ZYLSpecLink* link = ZYLSpecLink::FindOrCreate(
          instance, _SEQUENCE_octet(static_cast<uint32_t>(text.size()), reinterpret_cast<const uint8_t*>(text.data())),
          through);
      instance->SetReferenceAfterLoad(link, 1);
      link->Release();
      ++expected[static_cast<size_t>(through)];
    }
  }
  ZYLRawCollint counters;
  ASSERT_EQ(ZYLGetSpecLinkCounters(_a, counters), 0);
  ASSERT_EQ(counters.Size(), 5);
  for (int i = 1; i <= counters.Size(); ++i) EXPECT_EQ(counters[i], expected[static_cast<size_t>(i)]) << i;
}

TEST_F(LinkCounting, RemovalAndItsUndoKeepTheCountersBalanced) {
  _containerA->SetUndoLog(1);
  const int t = _containerA->NewTransaction();
  ZYLSpecObject* instance = _target->Instanciate(ZYLUnicodeString("Inst"), _containerA);
  const int index = IndexOfB(ZYLILinkableObject_var(_target).Get());
  EXPECT_EQ(Session(index), 1);
  EXPECT_EQ(Persist(index), 1);
  const int removal = _containerA->NewTransaction();
  instance->remove(0, 1);
  EXPECT_EQ(Session(index), 0);
  EXPECT_EQ(Persist(index), 0);
  _containerA->AbortTransaction(removal);  // Unremove
  EXPECT_FALSE(instance->IsNull());
  EXPECT_EQ(Session(index), 1);
  EXPECT_EQ(Persist(index), 1);
  EXPECT_EQ(CheckLinksCounters(_a, 0), 0);
  // A change of reference moves the count.
  ZYLSpecObject* local = ZYLSpecObject::CreateStartUp("Local", "LnkLocal", _containerA);
  instance->SetReferenceImpl(local, 0);
  EXPECT_EQ(Persist(index), 0);
  instance->SetReferenceImpl(_target, 0);
  EXPECT_EQ(Persist(index), 1);
  _containerA->CommitTransaction(t);
}

TEST_F(LinkCounting, ALinkReferenceResolvesOnUse) {
  ZYLSpecObject* instance = _target->Instanciate(ZYLUnicodeString("Inst"), _containerA);
  const int index = IndexOfB(ZYLILinkableObject_var(_target).Get());
  int32_t found = 0;
  _SEQUENCE_octet light;
  ASSERT_EQ(ManagerOfA()->GetIndexLightName(ZYLILinkableObject_var(_target).Get(), found, light, 1), S_OK);
  // As a reader leaves it: the reference is a link to B's feature.
  ZYLSpecLink* link = ZYLSpecLink::FindOrCreate(instance, light, found);
  instance->SetReferenceImpl(link, 0);
  link->Release();  // the instance holds it
  EXPECT_EQ(instance->SymbolIsLoaded(ZYLSpecObject::ParentReference), 0);
  EXPECT_EQ(instance->SymbolIsExternal(ZYLSpecObject::ParentReference), 1);
  EXPECT_EQ(Persist(index), 1);  // moved to the link's index: the same
  _SEQUENCE_octet name;
  EXPECT_EQ(instance->GetSequenceReference(name), 1);
  EXPECT_GT(name.length(), 0u);
  EXPECT_EQ(instance->GetReference(), _target);
  EXPECT_EQ(instance->GetReferencePtr(), _target);
  EXPECT_EQ(instance->SymbolIsLoaded(ZYLSpecObject::ParentReference), 1);
  EXPECT_EQ(instance->SymbolIsExternal(ZYLSpecObject::ParentReference), 1);  // another document
  // As if the reference had been loaded: a session and a persistent link.
  EXPECT_EQ(Session(index), 1);
  EXPECT_EQ(Persist(index), 1);
  EXPECT_EQ(CheckLinksCounters(_a, 0), 0);
}

namespace {
int gLinkCountingExitCode = 0;
void LinkCountingRecordExit(int iCode, const char*) { gLinkCountingExitCode = iCode; }
}  // namespace

TEST_F(LinkCounting, AutomaticCheckExitsThroughTheHook) {
  ZYLSpecObject* instance = _target->Instanciate(ZYLUnicodeString("Inst"), _containerA);
  (void)instance;
  const int index = IndexOfB(ZYLILinkableObject_var(_target).Get());
  ASSERT_EQ(SetPersistIndexCount(ManagerOfA(), index, 3), S_OK);
  ZYLSpecSetSwitch(ZYLSpecSwitchId::AutoCheckLinks, 0);
  AutoCheckLinks(_a);  // switched off: nothing checked
  ZYLSpecSetSwitch(ZYLSpecSwitchId::AutoCheckLinks, 1);
  ZYLExitHook previous = ZYLSetExitHook(&LinkCountingRecordExit);
  gLinkCountingExitCode = 0;
  EXPECT_THROW(AutoCheckLinks(_a), ZYLErrorException);  // a hook that returns: the platform raises
  EXPECT_EQ(gLinkCountingExitCode, 31);
  // Repaired: the check passes.
  CheckLinksCounters(_a, 1);
  gLinkCountingExitCode = 0;
  AutoCheckLinks(_a);
  EXPECT_EQ(gLinkCountingExitCode, 0);
  ZYLSetExitHook(previous);
  ZYLSpecSetSwitch(ZYLSpecSwitchId::AutoCheckLinks, 0);
}

TEST_F(LinkCounting, AutomaticCheckEndsTheProcessWhenTheHookDoes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  _target->Instanciate(ZYLUnicodeString("Inst"), _containerA);
  ASSERT_EQ(SetPersistIndexCount(ManagerOfA(), IndexOfB(ZYLILinkableObject_var(_target).Get()), 3), S_OK);
  EXPECT_EXIT(
      {
        ZYLSetExitHook([](int iCode, const char*) { _exit(iCode); });
        ZYLSpecSetSwitch(ZYLSpecSwitchId::AutoCheckLinks, 1);
        AutoCheckLinks(_a);
      },
      ::testing::ExitedWithCode(31), "");
}
