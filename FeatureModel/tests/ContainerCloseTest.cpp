// Closing documents whose features are tied across containers: a component
// of a feature of document A that lies in document B, single or listed,
// closed in either order; and a component whose father goes first in its
// own container while a feature of another document points to it. Whatever
// the order, no value keeps naming a feature that went with its container
// (under ASan a stale one is a use after free on the second close).
#include "FeatureFixture.h"
#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLSpecAttribute.h"
#include "ZYLStorageManager.h"

#include <string>

namespace {

class ContainerClose : public ::testing::Test {
 protected:
  void SetUp() override {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session("close session", session), S_OK);
    _a = NewPart("/tmp/fix14_A.ZYLPart", _featuresA);
    _b = NewPart("/tmp/fix14_B.ZYLPart", _featuresB);
    ASSERT_NE(_featuresA, nullptr);
    ASSERT_NE(_featuresB, nullptr);
  }
  void TearDown() override {
    if (ZYLSession::GetPtrSession()) Delete_Session("close session", 0, 0);
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
  }
  static ZYLDocument* NewPart(const char* iPath, ZYLFeatContainer*& oFeatures) {
    ZYLDocument* document = ZYLDocument::Create("ZYLPart", iPath);
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    document->AddContainerToDocument(root);
    ZYLIFeatPlug_var plug(static_cast<ZYLBaseUnknown*>(root));
    oFeatures = plug ? plug->GetFeatContainer() : nullptr;
    return document;
  }
  static ZYLSpecObject* StartUp(const char* iType, ZYLFeatContainer* iContainer) {
    return ZYLSpecObject::CreateStartUp(ZYLUnicodeString(iType), ZYLUnicodeString(iType), iContainer);
  }
  // The document's model goes, as on a close: its root container's removal.
  static void Close(ZYLDocument* iDocument) {
    ZYLIManage_var manage(static_cast<ZYLBaseUnknown*>(iDocument));
    ASSERT_TRUE(manage);
    EXPECT_EQ(manage->Close(), 0);
  }

  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _a = nullptr;
  ZYLDocument* _b = nullptr;
  ZYLFeatContainer* _featuresA = nullptr;
  ZYLFeatContainer* _featuresB = nullptr;
};

TEST_F(ContainerClose, AComponentInAnotherDocumentLeavesItsFatherWhicheverCloses) {
  struct Case {
    const char* name;
    bool listed;
    bool componentFirst;
  } cases[] = {{"single, B then A", false, true},
               {"listed, B then A", true, true},
               {"single, A then B", false, false},
               {"listed, A then B", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLSpecObject* holderType = StartUp("CcHolder", _featuresA);
    ZYLSpecAttribute* key = c.listed ? holderType->AddAttribute("Pieces", tk_list, tk_component)
                                     : holderType->AddAttribute("Piece", tk_component);
    ZYLSpecObject* holder = holderType->Instanciate(ZYLUnicodeString("Holder"));
    ZYLSpecObject* piece = StartUp("CcPiece", _featuresB)->Instanciate(ZYLUnicodeString("Piece"));
    ZYLSpecObject* kept = StartUp("CcKept", _featuresB)->Instanciate(ZYLUnicodeString("Kept"));
    holder->SetSpecObject(key, piece);
    if (c.listed) holder->SetSpecObject(key, kept);
    ASSERT_EQ(piece->GetFatherObject(), holder);
    ASSERT_EQ(holder->GetSpecObject(key, 1), piece);
    if (c.componentFirst) {
      Close(_b);
      // Document A stays whole, without the features of B.
      EXPECT_FALSE(holder->IsNull());
      EXPECT_EQ(holder->GetSpecObject(key, 1), nullptr);
      if (c.listed) {
        EXPECT_EQ(holder->GetListSize(key), 0) << "both components of B leave the list";
      }
      Close(_a);
    } else {
      Close(_a);
      // The component stays in B, without father.
      EXPECT_FALSE(piece->IsNull());
      EXPECT_EQ(piece->GetFatherObject(), nullptr);
      Close(_b);
    }
    TearDown();
    SetUp();
  }
}

// In B, a component after its father in the table is met first, while it
// still has its father; the father then goes and lets it go. A feature of A
// points to the component (not as a component): the component is removed
// as well, so that A's value forgets it.
TEST_F(ContainerClose, AComponentMetBeforeItsFatherWentIsRemovedToo) {
  ZYLSpecObject* bodyType = StartUp("CcBody", _featuresB);
  ZYLSpecAttribute* sketch = bodyType->AddAttribute("Sketch", tk_component);
  ZYLSpecObject* body = bodyType->Instanciate(ZYLUnicodeString("Body"));
  ZYLSpecObject* part = StartUp("CcSketch", _featuresB)->Instanciate(ZYLUnicodeString("Part"));
  body->SetSpecObject(sketch, part);
  ASSERT_EQ(part->GetFatherObject(), body);
  ASSERT_GT(part->GetInstanceNumber(), body->GetInstanceNumber());
  ZYLSpecObject* readerType = StartUp("CcReader", _featuresA);
  ZYLSpecAttribute* seen = readerType->AddAttribute("Seen", tk_specobject);
  ZYLSpecObject* reader = readerType->Instanciate(ZYLUnicodeString("Reader"));
  reader->SetSpecObject(seen, part);
  ASSERT_EQ(reader->GetSpecObject(seen), part);

  Close(_b);
  EXPECT_EQ(reader->GetSpecObject(seen), nullptr);
  Close(_a);
}

}  // namespace
