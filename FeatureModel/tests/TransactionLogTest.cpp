// The current transaction of a container and the one its features record
// into, with the undo log on and off; null records.
#include "FeatureFixture.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSpecTransaction.h"

TEST_F(FeatureTest, FeaturesRecordIntoTheCurrentTransactionOnlyWhileTheLogIsOn) {
  ZYLSpecObject* f = StartUp("TlFeature")->Instanciate("F");
  const int n = _container->NewTransaction();
  ZYLSpecTransaction* current = _container->FindTransaction(n);
  ZYLSpecTransaction outside(99, nullptr, _container);
  struct Row {
    int _log;
    ZYLSpecTransaction* _outside;
    ZYLSpecTransaction* _recording;
  } rows[] = {{1, nullptr, current}, {0, nullptr, nullptr}, {0, &outside, &outside}, {1, &outside, current}};
  for (const Row& r : rows) {
    _container->SetUndoLog(r._log);
    _container->SetTransactionOutsideLog(r._outside);
    EXPECT_EQ(_container->GetCurrentTransaction(), current) << r._log;
    EXPECT_EQ(f->GetCurrentTransaction(), r._recording) << r._log << " " << (r._outside != nullptr);
  }
  _container->SetTransactionOutsideLog(nullptr);
}

TEST_F(FeatureTest, ANullRecordIsKeptAndSkipped) {
  const int n = _container->NewTransaction();
  ZYLSpecTransaction* t = _container->FindTransaction(n);
  t->Register(nullptr);
  EXPECT_EQ(t->GetRecordCount(), 1);
  EXPECT_TRUE(t->IsEmpty());
  _container->AbortTransaction(n);
  _container->RedoTransaction(n);
  EXPECT_EQ(t->GetRecordCount(), 1);
}

TEST_F(FeatureTest, LoadingOnDemandAsksAgainOnlyWithPartialLoading) {
  const int32_t was = ActivePartialLoad;
  for (int32_t partial : {1, 0}) {
    ZYLFeatContainer* container = new ZYLFeatContainer;
    ActivePartialLoad = partial;
    container->EnsureLoaded();
    EXPECT_EQ(container->IsMarkedLoaded(), partial ? 0 : 1);
    container->Release();
  }
  ActivePartialLoad = was;
}

// A record somebody else holds outlives the transaction that let it go.
TEST_F(FeatureTest, ARecordHeldElsewhereOutlivesItsTransaction) {
  ZYLSpecObject* f = StartUp("TlHeld")->Instanciate("F");
  const int n = _container->NewTransaction();
  f->SetName(ZYLUnicodeString("G"));
  ZYLSpecTransaction* t = _container->FindTransaction(n);
  ASSERT_EQ(t->GetRecordCount(), 1);
  ZYLSpecModification* record = t->GetRecord(1);
  record->AddRef();
  _container->CommitTransaction(n);  // the oldest: its plain records go
  EXPECT_EQ(_container->FindTransaction(n), nullptr);
  record->Refuse(nullptr);  // still alive: takes the name back
  EXPECT_EQ(Str(f->GetName()), "F");
  record->Release();
}
