#include "ZYLCatalogWriter.h"

#include "ZYLContainerAdhesion.h"
#include "ZYLContainerStgExt.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"
#include "ZYLUuid.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr const char* ZYLCatalogWriterSession = "catalog writer session";

// The session of the program, ended on every way out.
class ZYLCatalogWriterScope {
 public:
  ZYLCatalogWriterScope() {
    ZYLSession* session = nullptr;
    _open = SUCCEEDED(Create_Session(ZYLCatalogWriterSession, session));
  }
  ~ZYLCatalogWriterScope() {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (_open) Delete_Session(ZYLCatalogWriterSession, 0, 0);
  }
  ZYLCatalogWriterScope(const ZYLCatalogWriterScope&) = delete;
  ZYLCatalogWriterScope& operator=(const ZYLCatalogWriterScope&) = delete;
  bool IsOpen() const { return _open; }

 private:
  bool _open = false;
};

// What an identifier of the catalog names: bytes 8-11 of it.
enum class ZYLCatalogPiece : uint32_t { RootContainer = 1, CompoundContainer = 2, Feature = 3 };

// The identifier of a piece of the catalog named iCatalogName (its file
// name): bytes 0-7 a hash of the name (64-bit FNV-1a, most significant
// byte first), bytes 8-11 the piece, bytes 12-15 its number (a feature's
// instance number, 0 for a container), both most significant byte first.
// The same catalog written again gets the same identifiers, so the links
// stored documents hold to its startups (its root container's identifier
// and the startup's instance number) still find them; another catalog
// gets others.
ZYLUuid ZYLCatalogIdentifier(const std::string& iCatalogName, ZYLCatalogPiece iPiece, uint32_t iNumber) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const unsigned char c : iCatalogName) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  uint8_t bytes[16];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(hash >> (56 - 8 * i));
  const auto piece = static_cast<uint32_t>(iPiece);
  for (int i = 0; i < 4; ++i) {
    bytes[8 + i] = static_cast<uint8_t>(piece >> (24 - 8 * i));
    bytes[12 + i] = static_cast<uint8_t>(iNumber >> (24 - 8 * i));
  }
  return ZYLUuid(bytes);
}

// Gives a container of the catalog its fixed identifier (entity, cache and
// storage description); false when it cannot take one.
bool ZYLFixContainerIdentifier(ZYLBaseUnknown* iContainer, const ZYLUuid& iUuid) {
  ZYLIUuid_var identified(iContainer);
  auto* adhesion = identified ? dynamic_cast<ZYLContainerAdhesion*>(identified->GetImpl(1)) : nullptr;
  if (!adhesion || adhesion->SetUuid(iUuid) != S_OK) return false;
  if (ZYLContainerStgExt* storage = ZYLContainerStgExt::Of(iContainer)) storage->ChangeUUID(iUuid);
  return true;
}

int ZYLCatalogWriterFail(const char* iProgram, const char* iWhy) {
  std::fprintf(stderr, "%s: %s\n", iProgram, iWhy);
  return 1;
}

}  // namespace

int ZYLWriteStartupCatalog(const char* iProgram, int iArgc, char** iArgv, const ZYLCatalogFill& iFill) {
  if (iArgc != 2) {
    const std::string usage = std::string("usage: ") + iProgram + " <output file>";
    return ZYLCatalogWriterFail(iProgram, usage.c_str());
  }
  const std::filesystem::path path(iArgv[1]);
  ZYLMOExtTestPlugIn plugIn;  // writes the model into the document's file
  ZYLCatalogWriterScope session;
  if (!session.IsOpen()) return ZYLCatalogWriterFail(iProgram, "no session");
  ZYLDocument* catalog = ZYLDocument::Create("feat", "");
  if (!catalog) return ZYLCatalogWriterFail(iProgram, "no feature document");
  // The identifiers come from the catalog's name and content only, never
  // from the clock: stored documents keep finding its startups whenever
  // the catalog is written again.
  const std::string catalogName = path.filename().string();
  ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  if (!root || !ZYLFixContainerIdentifier(root, ZYLCatalogIdentifier(catalogName, ZYLCatalogPiece::RootContainer, 0)))
    return ZYLCatalogWriterFail(iProgram, "no root container");
  catalog->AddContainerToDocument(root);
  ZYLMOPlug* compound = ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
  if (!compound ||
      !ZYLFixContainerIdentifier(compound, ZYLCatalogIdentifier(catalogName, ZYLCatalogPiece::CompoundContainer, 0)))
    return ZYLCatalogWriterFail(iProgram, "no compound container");
  ZYLIFeatPlug_var plug(root);
  ZYLFeatContainer* features = plug ? plug->GetFeatContainer() : nullptr;
  if (!features) return ZYLCatalogWriterFail(iProgram, "no feature container");
  if (const char* why = iFill(features)) return ZYLCatalogWriterFail(iProgram, why);
  for (ZYLSpecObject* feature : features->GetInstanceList(1)) {
    if (!feature || feature->IsEarly() || feature->IsNull()) continue;
    feature->SetUUID(ZYLCatalogIdentifier(catalogName, ZYLCatalogPiece::Feature,
                                          static_cast<uint32_t>(feature->GetInstanceNumber())));
  }
  std::error_code ec;
  std::filesystem::remove(path, ec);
  const std::string file = path.string();
  catalog->storageName(file.c_str());
  ZYLIPersistent_var(catalog)->SaveAs(file.c_str(), 0);
  if (!std::filesystem::exists(path)) return ZYLCatalogWriterFail(iProgram, "the catalog was not saved");
  return 0;
}
