// Startup catalogs written again by their writer, as every build does: the
// same content gives the same catalog (every stream byte for byte), and a
// part saved against the catalog of one run keeps its features' types, the
// values they inherit and their supertypes against the catalog of the
// next run.
#include "CatalogFolderFixture.h"
#include "ZYLCatalogWriter.h"
#include "ZYLDocument.h"
#include "ZYLFeatContExt.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMOPlug.h"
#include "ZYLMORootContainer.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLStatStg.h"
#include "ZYLStorage.h"
#include "ZYLStream.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kCatalog = "Fasteners.feat";

// The catalog: a washer first (so that the bolt is not the first startup),
// a bolt with a length and a width of 7, a nut under the bolt.
const char* FillFasteners(ZYLFeatContainer* iFeatures) {
  ZYLSpecObject::CreateStartUp("Washer", "Washer", iFeatures)->AddAttribute("Diameter", tk_real);
  ZYLSpecObject* bolt = ZYLSpecObject::CreateStartUp("Bolt", "Bolt", iFeatures);
  bolt->AddAttribute("Length", tk_integer);
  bolt->SetInteger(bolt->AddAttribute("Width", tk_integer), 7);
  ZYLSpecObject::CreateStartUp("Nut", "Nut", iFeatures, bolt);
  return nullptr;
}

// Every stream under a storage, by path.
void CollectStreams(ZYLStorage* iStorage, const std::string& iPath, std::map<std::string, std::vector<char>>& ioStreams) {
  ZYLStatStg element;
  while (SUCCEEDED(iStorage->EnumElements(element, 0))) {
    const std::string path = iPath + "/" + element.name;
    if (element.type == ZYLStgTypeStorage) {
      ZYLStorage* child = nullptr;
      ASSERT_EQ(iStorage->OpenStorage(element.name.c_str(), ZYLStgModeRead, child), S_OK) << path;
      CollectStreams(child, path, ioStreams);
      child->Close(0);
      continue;
    }
    ZYLStream* stream = nullptr;
    ASSERT_EQ(iStorage->OpenStream(element.name.c_str(), ZYLStgModeRead, stream), S_OK) << path;
    std::vector<char> bytes(element.size);
    uint32_t done = 0;
    if (!bytes.empty()) {
      EXPECT_EQ(stream->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &done), S_OK);
    }
    EXPECT_EQ(done, bytes.size()) << path;
    stream->Close();
    ioStreams[path] = std::move(bytes);
  }
}

std::map<std::string, std::vector<char>> Streams(const std::string& iFile) {
  std::map<std::string, std::vector<char>> streams;
  ZYLStorage* root = nullptr;
  EXPECT_EQ(ZYLStorage::OpenRootStg(iFile.c_str(), ZYLStgModeRead, root), S_OK) << iFile;
  if (!root) return streams;
  CollectStreams(root, "", streams);
  root->Close(0);
  return streams;
}

class CatalogRewrite : public CatalogFolderTest {
 protected:
  CatalogRewrite() : CatalogFolderTest("fmcatrewrite_", "catalog rewrite session") {}

  // Runs the catalog writer as the build does, into that file; the test's
  // session is ended before and a new one opened after (the writer runs
  // in a session of its own and ends every model).
  void WriteCatalog(const std::string& iFile, const ZYLCatalogFill& iFill = FillFasteners) {
    CloseSession();
    std::vector<char> file(iFile.begin(), iFile.end());
    file.push_back('\0');
    char program[] = "CatalogRewriteTest";
    char* argv[] = {program, file.data()};
    EXPECT_EQ(ZYLWriteStartupCatalog(program, 2, argv, iFill), 0);
    NewSession();
  }
  // The catalog as it was written before its identifiers were fixed: the
  // same containers, with identifiers from the clock; the time stamps of
  // its startups by type.
  std::map<std::string, int32_t> WriteClockCatalog(const std::string& iFile) {
    std::map<std::string, int32_t> stamps;
    CloseSession();
    NewSession();
    ZYLDocument* catalog = ZYLDocument::Create("feat", "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    catalog->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    ZYLFeatContainer* features = ZYLIFeatPlug_var(root)->GetFeatContainer();
    EXPECT_TRUE(features);
    if (!features) return stamps;
    FillFasteners(features);
    for (ZYLSpecObject* feature : features->GetInstanceList(1))
      if (feature && feature->IsAStartUp()) stamps[feature->GetTypeName().ConvertToChar()] = feature->GetTimeStamp();
    catalog->storageName(iFile.c_str());
    ZYLIPersistent_var(catalog)->SaveAs(iFile.c_str(), 0);
    NewSession();
    return stamps;
  }
  static ZYLFeatContainer* RootFeatures(ZYLDocument* iDocument) {
    ZYLIFeatPlug_var plug(iDocument->GetRootContainer("ZYLIFeatPlug"), ZYLAdopt);
    return plug ? plug->GetFeatContainer() : nullptr;
  }
  // A part whose root container is a feature container linked to the
  // catalog, with a bolt of length 25 and a nut of length 30.
  void SavePart(const std::string& iFile) {
    ZYLDocument* part = ZYLDocument::Create("ZYLPart", "");
    ZYLIFeatPlug_var root(ZYLMOCreateRootContainer(part, ZYLMOFeatContType, "ZYLIFeatPlug", ZYLMOFeatContType),
                          ZYLAdopt);
    ASSERT_TRUE(root);
    ZYLFeatContainer* features = root->GetFeatContainer();
    ZYLBaseUnknown_var opened(ZYLFeatContExt::Of(features)->OpenCatalog(ZYLUnicodeString(kCatalog), "ZYLIContainer"),
                              ZYLAdopt);
    ASSERT_TRUE(opened);
    const std::pair<const char*, int> made[] = {{"Bolt", 25}, {"Nut", 30}};
    for (const auto& [type, length] : made) {
      ZYLISpecObject_var startUp(FindStartUp("ZYLISpecObject", "", type, features), ZYLAdopt);
      ASSERT_TRUE(startUp) << type;
      ASSERT_NE(startUp->GetSpecObject()->GetFeatContainer(), features);
      ZYLSpecObject* instance =
          startUp->GetSpecObject()->Instanciate(ZYLUnicodeString((std::string(type) + ".1").c_str()), features);
      instance->SetInteger("Length", length);
    }
    ZYLIPersistent_var(part)->SaveAs(iFile.c_str(), 0);
  }
  // The part read back in a new session: each feature of the catalog's
  // types is an instance of the catalog's startup (not a stand-in for a
  // type not found), with its own length and the width its type gives.
  void ExpectPartTyped(const std::string& iFile) {
    NewSession();
    ZYLDocument* part = ZYLDocument::Create("ZYLPart", "");
    part->storageName(iFile.c_str());
    ZYLIPersistent_var(part)->Load(iFile.c_str(), 0);
    ZYLFeatContainer* features = RootFeatures(part);
    ASSERT_TRUE(features);
    const struct {
      const char* name;
      const char* type;
      const char* super;
      int length;
    } rows[] = {{"Bolt.1", "Bolt", "", 25}, {"Nut.1", "Nut", "Bolt", 30}};
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      ZYLSpecObject* feature = features->FindInstanceByName(ZYLUnicodeString(row.name));
      ASSERT_TRUE(feature);
      ZYLSpecObject* startUp = feature->GetStartUpPtr();
      ASSERT_TRUE(startUp);
      ASSERT_TRUE(startUp->IsLoaded()) << "a stand-in startup: the type was not found";
      EXPECT_EQ(std::string(startUp->GetTypeName().ConvertToChar()), row.type);
      ASSERT_NE(startUp->GetFeatContainer(), features);
      ZYLDocument* catalog = startUp->GetFeatContainer()->GetDocument();
      ASSERT_TRUE(catalog);
      EXPECT_NE(catalog->StorageName().Std().find(kCatalog), std::string::npos);
      ZYLSpecObject* super = startUp->GetSuperTypePtr();
      EXPECT_EQ(super ? std::string(super->GetTypeName().ConvertToChar()) : std::string(), row.super);
      EXPECT_EQ(feature->GetInteger("Length"), row.length);
      EXPECT_EQ(feature->GetInteger("Width"), 7);
    }
  }
};

// A part saved against a catalog whose identifiers came from the clock,
// read after the writer wrote the catalog again (its startups' time stamps
// those of the first catalog, as a new run of the same program gives
// them): the features find their startups again by the catalog's name and
// their instance numbers. With a startup added before the bolt, the
// numbers designate other startups, whose time stamps differ: the features
// get stand-ins, never another type.
TEST_F(CatalogRewrite, StartUpsOfACatalogOnceIdentifiedByTheClockAreFoundAgain) {
  const std::map<std::string, int32_t> stamps = WriteClockCatalog(File(kCatalog));
  ASSERT_EQ(stamps.size(), 4u);  // with the catalog manager
  SavePart(File("Assembly.ZYLPart"));
  ExpectPartTyped(File("Assembly.ZYLPart"));
  static std::map<std::string, int32_t> kept;
  kept = stamps;
  static bool spacer = false;
  const ZYLCatalogFill again = [](ZYLFeatContainer* iFeatures) -> const char* {
    if (spacer) ZYLSpecObject::CreateStartUp("Spacer", "Spacer", iFeatures);
    FillFasteners(iFeatures);
    for (ZYLSpecObject* feature : iFeatures->GetInstanceList(1))
      if (feature && feature->IsAStartUp()) {
        const auto stamp = kept.find(feature->GetTypeName().ConvertToChar());
        if (stamp != kept.end()) feature->SetTimeStamp(stamp->second);
      }
    return nullptr;
  };
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "a startup added" : "the same content");
    spacer = changed;
    CloseSession();
    std::filesystem::remove(File(kCatalog));
    WriteCatalog(File(kCatalog), again);
    if (!changed) {
      ExpectPartTyped(File("Assembly.ZYLPart"));
      continue;
    }
    NewSession();
    ZYLDocument* part = ZYLDocument::Create("ZYLPart", "");
    part->storageName(File("Assembly.ZYLPart").c_str());
    ZYLIPersistent_var(part)->Load(File("Assembly.ZYLPart").c_str(), 0);
    ZYLFeatContainer* features = RootFeatures(part);
    ASSERT_TRUE(features);
    for (const char* name : {"Bolt.1", "Nut.1"}) {
      ZYLSpecObject* feature = features->FindInstanceByName(ZYLUnicodeString(name));
      ASSERT_TRUE(feature) << name;
      ZYLSpecObject* startUp = feature->GetStartUpPtr();
      ASSERT_TRUE(startUp) << name;
      EXPECT_FALSE(startUp->IsLoaded()) << name << " typed " << startUp->GetTypeName().ConvertToChar();
    }
  }
}

// The build's own writer, run twice (as two builds do): every stream of
// the two catalogs is the same, byte for byte.
TEST_F(CatalogRewrite, TheBuildsWriterRunTwiceWritesTheSameCatalog) {
  std::filesystem::create_directories(_folder / "first");
  const std::string first = (_folder / "first" / "VuzuzeDadarOrurivi.feat").string();
  const std::string second = File("VuzuzeDadarOrurivi.feat");
  for (const std::string& file : {first, second})
    ASSERT_EQ(std::system(("'" ZYL_EXT_CATALOG_WRITER "' '" + file + "'").c_str()), 0) << file;
  const auto a = Streams(first);
  const auto b = Streams(second);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a.size(), b.size());
  for (const auto& [path, bytes] : a) {
    const auto other = b.find(path);
    ASSERT_NE(other, b.end()) << path;
    EXPECT_TRUE(bytes == other->second) << path << " differs";
  }
}

TEST_F(CatalogRewrite, APartKeepsItsTypesWhenTheCatalogIsWrittenAgain) {
  WriteCatalog(File(kCatalog));
  SavePart(File("Assembly.ZYLPart"));
  ExpectPartTyped(File("Assembly.ZYLPart"));
  // The build writes the catalog again (the file replaced whole).
  CloseSession();
  std::filesystem::remove(File(kCatalog));
  WriteCatalog(File(kCatalog));
  ExpectPartTyped(File("Assembly.ZYLPart"));
}

}  // namespace
