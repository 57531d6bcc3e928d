// NewFrom gives the copy new identities through the document's identifier
// manager, and stops on its failures.
#include "FakeStoredDocument.h"
#include "SessionFixture.h"
#include "ZYLDocumentServices.h"
#include "ZYLIUUIDManager.h"
#include "ZYLUuid.h"
#include "ZYLUuidTable.h"

#include <gtest/gtest.h>

namespace {
// The test saves a document, asks NewFrom for a copy by path, and reads from a global log what the
// fake identifier manager was asked to do. The manager puts an old and new identity pair into the
// table it is given, and its ChangeLinks looks the pair up again, which shows that both calls saw
// the same table. The log is global because the test never gets hold of the manager itself. It has
// to be reset before a NewFrom whose counts are checked.
struct ManagerLog {
  int regenerated = 0;
  int changed = 0;
  HRESULT regenerateAnswer = 0;
  bool tableFilled = false;
};
ManagerLog gLog;
}  // namespace

// The identifier manager of the stored test documents.
class FakeUuidManager : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT RegenerateAndPublishUuids(ZYLIUuidTable* iTable) {
    ++gLog.regenerated;
    // The pair is entered even when the answer below is a failure, so the order of the two calls
    // is visible only through the counters.
    if (iTable) iTable->AddUuidsInTable(_old, _new);
    return gLog.regenerateAnswer;
  }
  HRESULT ChangeLinks(ZYLIUuidTable* iTable) {
    ++gLog.changed;
    ZYLUuid found;
    // True only if the table from RegenerateAndPublishUuids arrives here with its pair intact; a
    // null table counts as not filled.
    gLog.tableFilled = iTable && SUCCEEDED(iTable->GetNewUuid(_old, found)) && found == _new;
    return 0;
  }
  ZYLBaseUnknown* FindObject(const ZYLUuid&, int) { return nullptr; }

 private:
  ZYLUuid _old;
  ZYLUuid _new;
};
ZYLImplementClass(FakeUuidManager, ZYLBaseUnknown, ZYLDataExtension, "ZYLStoredPart", "ObjectModelerTests");
ZYLBindInterface(ZYLIUUIDManager, FakeUuidManager);

class NewFromIdentities : public SessionFixture {};

TEST_F(NewFromIdentities, CopiesGetNewIdentitiesAndFailuresStop) {
  const std::string path = PathOf("n.ZYLStoredPart");
  ZYLDocument* document = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New("ZYLStoredPart", document), S_OK);
  ASSERT_EQ(ZYLDocumentServices::SaveAs(document, path.c_str(), "", 0), S_OK);
  ASSERT_EQ(ZYLDocumentServices::Remove(document), S_OK);

  // New, SaveAs and Remove may have used the manager too, so counting starts here.
  gLog = ManagerLog();
  ZYLListValZYLUnicodeString paths;
  paths.Append(path.c_str());
  ZYLListPtrZYLDocument made;
  ASSERT_EQ(ZYLDocumentServices::NewFrom(&paths, &made), S_OK);
  EXPECT_EQ(gLog.regenerated, 1);
  EXPECT_EQ(gLog.changed, 1);
  EXPECT_TRUE(gLog.tableFilled);
  ASSERT_EQ(made.Size(), 1);
  ASSERT_EQ(ZYLDocumentServices::Remove(made[1]), S_OK);

  gLog = ManagerLog();
  // 5 passes the sign test of SUCCEEDED, yet NewFrom is expected to stop on it and hand it back
  // unchanged: a nonzero answer is enough.
  gLog.regenerateAnswer = 5;
  ZYLListPtrZYLDocument none;
  EXPECT_EQ(ZYLDocumentServices::NewFrom(&paths, &none), 5);
  EXPECT_EQ(gLog.changed, 0);
  EXPECT_EQ(none.Size(), 0);
  // Puts the answer back to 0, so that later tests in this program do not inherit the refusal.
  gLog = ManagerLog();
}
