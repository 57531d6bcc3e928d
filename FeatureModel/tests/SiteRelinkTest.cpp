// A product-document site follows its host document: saving the host under
// a new name rewrites the link to the embedded document so that it names
// the embedded document inside the renamed host.
#include "FeatureFixture.h"
#include "ZYLBinaryNames.h"
#include "ZYLDocument.h"
#include "ZYLIFeatPlug.h"
#include "ZYLILinkableObject.h"
#include "ZYLIInsertedObject.h"
#include "ZYLIVeldtInsertedObject.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecValues.h"
#include "ZYLSpecVeldtSiteExt.h"
#include "ZYLStorageManager.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// Saves a host document under a new name and checks that the link held by its site follows. The
// test builds a host part, declares the site startup in the host's features, embeds a second part
// and asks the site for its inserted object, which must happen before the save. After SaveAs the
// external name stored in the feature is split in two stages to get the file part of its hint.
// That part must join the new host path to the unchanged tail of the embedded document's name.
class SiteRelink : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = std::filesystem::temp_directory_path() / ("fmsite_" + std::to_string(::getpid()));
    std::filesystem::create_directories(_folder);
    ZYLSession* session = nullptr;
    // Documents are created only in the test body, once this session exists.
    ASSERT_EQ(Create_Session("site session", session), S_OK);
  }
  void TearDown() override {
    // The session may be missing if SetUp failed, so it is looked up before it is deleted.
    if (ZYLSession::GetPtrSession()) Delete_Session("site session", 0, 0);
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  std::string Path(const char* iName) const { return (_folder / iName).string(); }
  static ZYLDocument* NewPart(const std::string& iPath, ZYLFeatContainer*& oFeatures) {
    ZYLDocument* document = ZYLDocument::Create("ZYLPart", iPath.c_str());
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    document->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    ZYLIFeatPlug_var plug(static_cast<ZYLBaseUnknown*>(root));
    // The result is null when the container has no feature interface; the caller has to check it.
    oFeatures = plug ? plug->GetFeatContainer() : nullptr;
    return document;
  }
  // The document part of the hint of a stored name.
  static std::string LinkedFile(const _SEQUENCE_octet& iName) {
    _SHAREDSEQUENCE_octet identifier, relative, locator, hint, type, file, infos, last;
    // A name that cannot be split gives an empty string, which can never equal the expected path,
    // so the failure shows in the final comparison.
    if (!ZYLSplitName_B(iName, identifier, relative, locator, hint)) return std::string();
    // The second split takes a plain sequence, so the hint's octets are put into one first.
    const _SEQUENCE_octet hintBytes(hint.length(), hint._buffer);
    if (!ZYLSplitHint_B(hintBytes, type, file, infos, last)) return std::string();
    // The length is passed because the octets need not end with a zero.
    return std::string(reinterpret_cast<const char*>(file._buffer), file.length());
  }

  ZYLMOExtTestPlugIn _plugIn;
  std::filesystem::path _folder;
};

TEST_F(SiteRelink, SavingTheHostUnderANewNameKeepsTheEmbeddedPartOfTheLink) {
  ZYLFeatContainer* features = nullptr;
  ZYLDocument* host = NewPart(Path("host.ZYLPart"), features);
  ASSERT_TRUE(features);
  // No catalog of the system holds the site startup: the test declares it.
  ZYLSpecObject* veldt = ZYLSpecObject::CreateStartUp("ZYLVeldtSite", "ZYLVeldtSite", features);
  // The attribute is kept because the stored value is later fetched by this key.
  ZYLSpecAttribute* inserted = veldt->AddAttribute("ZYLInsertedObject", tk_external);
  veldt->AddAttribute("ZYLVeldtType", tk_string);
  ZYLFeatContainer* embeddedFeatures = nullptr;
  ZYLDocument* embedded = NewPart(Path("piece.ZYLPart"), embeddedFeatures);
  ZYLISpecObject_var site = ZYLCreateEmbeddedDoc(features, embedded, 0, 0);
  ASSERT_TRUE(site);
  ZYLSpecObject* feature = site->GetSpecObject();
  EXPECT_EQ(Str(feature->GetString("ZYLVeldtType")), "ZYLPart");
  // Taken before the save and copied into a string, so it keeps the name the embedded document had
  // inside the old host.
  const std::string embeddedName = embedded->StorageName().ConvertToChar();
  const size_t bar = embeddedName.find('|');
  // Without a bar, substr(bar) below would throw, so the test stops here.
  ASSERT_NE(bar, std::string::npos) << embeddedName;
  ZYLIVeldtInsertedObject_var veldtSite(site.Get());
  ASSERT_TRUE(veldtSite);
  ASSERT_TRUE(veldtSite->GetInsertedObject());  // the site watches its host from here on
  ZYLIPersistent_var(host)->SaveAs(Path("renamed.ZYLPart").c_str(), 0);
  auto* value = dynamic_cast<ZYLSpecValExternal*>(feature->GetOwnValRoot(inserted));
  ASSERT_TRUE(value);
  const std::string linked = LinkedFile(value->GetExternal()->GetExternalName());
  // substr(bar) keeps the bar itself: from "host|piece" with bar at 4 it takes "|piece", and the
  // new host path goes in front of that.
  EXPECT_EQ(linked, Path("renamed.ZYLPart") + embeddedName.substr(bar));
}

}  // namespace
