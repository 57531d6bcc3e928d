// The clipboard is emptied when its source document goes.
#include "SessionFixture.h"
#include "ZYLCLE.h"
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLSession.h"
#include "ZYLFormat.h"
#include "ZYLTextTempo.h"

using ClipboardDocuments = SessionFixture;

// Each pass uses two fresh documents and one value of the force argument. Removing the unrelated
// document must leave the clipboard alone, and removing the source must empty it, so the emptying
// is tied to the source and not to removal in general.
TEST_F(ClipboardDocuments, RemovingTheSourceDocumentEmptiesTheClipboard) {
  ZYLFormat::OpenSession();
  ZYLFormat* text = TextBindNativeFormat();
  ZYLBaseUnknown_var copied(new ZYLTextTempo(), ZYLAdopt);
  for (int force : {0, 1}) {
    ZYLDocument* source = ZYLDocument::Create("ZYLPart", "source");
    ZYLDocument* other = ZYLDocument::Create("ZYLPart", "other");
    // The test's own references keep both objects alive after remove, which is what lets IsNull be
    // asked of a removed document. They are given back at the end of each pass.
    source->AddRef();
    other->AddRef();
    ZYLOpenClipboard();
    ZYLSetClipboard(copied.Get(), text);
    ZYLSetSourceDocument(source);
    ZYLCloseClipboard();
    EXPECT_EQ(ZYLClipIsDocSource(source), 1);
    EXPECT_EQ(ZYLClipIsDocSource(other), 0);
    other->remove(force);
    EXPECT_NE(ZYLGetSystemClipboard(), nullptr) << force;
    int flag = 0;
    EXPECT_EQ(source->IsRemovable(flag), S_OK);
    EXPECT_EQ(flag, 1);
    source->remove(force);
    EXPECT_TRUE(source->IsNull());
    EXPECT_EQ(ZYLGetSystemClipboard(), nullptr) << force;
    EXPECT_EQ(ZYLGetClipboard(text), nullptr) << force;
    source->Release();
    other->Release();
  }
  ZYLFormat::CloseSession();
}

TEST_F(ClipboardDocuments, ClipboardDocumentsAreKnownByTheirFileName) {
  struct Case {
    // The two refusals fix the rule as a prefix of the file name: "ccp_dumm" is one letter short,
    // and "my_ccp_dummy1" holds the text but does not begin with it.
    const char* _name;
    int _expected;
  } cases[] = {{"ccp_dummy12", 1}, {"ccp_dummy", 1}, {"ccp_dumm", 0}, {"my_ccp_dummy1", 0}, {"ordinary_name", 0}};
  for (const Case& c : cases) {
    ZYLDocument* d = ZYLDocument::Create("ZYLPart", PathOf(c._name).c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(IsClipboard(ZYLBaseUnknown_var(d)), c._expected) << c._name;
    d->remove(1);
  }
  EXPECT_EQ(IsClipboard(NULL_var), 0);
}

// Closing through the services with the clear flag empties the clipboard of
// its source document even when the document stays (here: locked); without
// the flag the clipboard is kept.
TEST_F(ClipboardDocuments, RemoveServiceClearsTheClipboardOnRequest) {
  ZYLFormat::OpenSession();
  ZYLFormat* text = TextBindNativeFormat();
  ZYLBaseUnknown_var copied(new ZYLTextTempo(), ZYLAdopt);
  ZYLDocument* source = ZYLDocument::Create("ZYLPart", "locked-source");
  source->AddRef();
  // The lock makes both Remove calls return E_FAIL, so a change of the clipboard can only come
  // from the second argument.
  ZYLLockDocument(*source);
  ZYLOpenClipboard();
  ZYLSetClipboard(copied.Get(), text);
  ZYLSetSourceDocument(source);
  ZYLCloseClipboard();
  EXPECT_EQ(ZYLDocumentServices::Remove(source, 0), E_FAIL);
  EXPECT_NE(ZYLGetSystemClipboard(), nullptr);
  EXPECT_EQ(ZYLDocumentServices::Remove(source, 1), E_FAIL);
  EXPECT_FALSE(source->IsNull());
  EXPECT_EQ(ZYLGetSystemClipboard(), nullptr);
  EXPECT_EQ(ZYLGetClipboard(text), nullptr);
  // The refused removal is carried out at the unlock: IsNull is false before this call and true
  // after it.
  EXPECT_EQ(ZYLUnLockDocument(*source), S_OK);
  EXPECT_TRUE(source->IsNull());
  source->Release();
  ZYLFormat::CloseSession();
}
