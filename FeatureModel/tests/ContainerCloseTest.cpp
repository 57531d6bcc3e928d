// Closing documents whose features are tied across containers: a component
// of a feature of document A that lies in document B, single or listed,
// removed in either order; and a component whose father goes first in its
// own container while a feature of another document points to it. Whatever
// the order, no value keeps naming a feature that went with its container
// (under ASan a stale one is a use after free at the session's end).
// Beside, the display names that the catalog named after a document's file
// gives to its features, compact ones included.
#include "EarlyFixture.h"
#include "FeatureFixture.h"
#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLMsgCatalog.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecDocument.h"
#include "ZYLStorageManager.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  // The document's removal, as on a close (the documents pointing to it go
  // first).
  static void Remove(ZYLDocument* iDocument) {
    LifeCycleObject_var life(static_cast<ZYLBaseUnknown*>(iDocument));
    ASSERT_TRUE(life);
    life->remove(1);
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
  } cases[] = {{"single, B first", false, true},
               {"listed, B first", true, true},
               {"single, A first", false, false},
               {"listed, A first", true, false}};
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
    // A points to B through its counted link: removing B closes A first;
    // removing A lets B go with its last pointing document. The session's
    // end takes whatever is left.
    Remove(c.componentFirst ? _b : _a);
    TearDown();
    SetUp();
  }
}

// In B, a component after its father in the table is met first, while it
// still has its father; the father then goes and lets it go. A feature of A
// points to the component (not as a component). Removing B closes A, which
// points to it, first.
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
  Remove(_b);
}

// A catalog of display names in a folder of its own, found while the
// scope lasts.
class CatalogFolder {
 public:
  CatalogFolder(const char* iName, const char* iText)
      : _folder(std::filesystem::temp_directory_path() / ("fix14_nls_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(_folder);
    std::ofstream(_folder / iName) << iText;
    if (const char* kept = std::getenv("ZYLMsgCatalogPath")) _kept = kept;
    setenv("ZYLMsgCatalogPath", _folder.string().c_str(), 1);
    ZYLMsgCatalog::ResetCatalogs();
  }
  ~CatalogFolder() {
    if (_kept.empty())
      unsetenv("ZYLMsgCatalogPath");
    else
      setenv("ZYLMsgCatalogPath", _kept.c_str(), 1);
    ZYLMsgCatalog::ResetCatalogs();
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  CatalogFolder(const CatalogFolder&) = delete;
  CatalogFolder& operator=(const CatalogFolder&) = delete;

 private:
  std::filesystem::path _folder;
  std::string _kept;
};

TEST_F(ContainerClose, TheCatalogOfTheFileNamesCompactFeaturesToo) {
  ZYLSpecObject* bolt = StartUp("FdBolt", _featuresA);
  auto* gear = new ZYLTestEarlyFeature(ZYLUnicodeString("FdGear"), _featuresA);
  gear->Release();  // the container holds it
  ZYLIPersistent_var persistent(static_cast<ZYLBaseUnknown*>(_a));
  ASSERT_TRUE(persistent);
  auto* document = dynamic_cast<ZYLSpecDocument*>(persistent->GetImpl(1));
  ASSERT_NE(document, nullptr);
  {
    CatalogFolder catalog("LibNLS.ZYLMsg", "FdBolt = \"Bolt M8\";\nFdGear = \"Gear Z20\";\n");
    document->SetDisplayNames("/nowhere/Lib.feat");
  }
  EXPECT_EQ(Str(bolt->GetDisplayName()), "Bolt M8");
  EXPECT_EQ(Str(gear->GetDisplayName()), "Gear Z20") << "a compact feature shows what its catalog says";
}

}  // namespace
