#include "ZYLCatalogWriter.h"

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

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
  ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  catalog->AddContainerToDocument(root);
  ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
  ZYLIFeatPlug_var plug(root);
  ZYLFeatContainer* features = plug ? plug->GetFeatContainer() : nullptr;
  if (!features) return ZYLCatalogWriterFail(iProgram, "no feature container");
  if (const char* why = iFill(features)) return ZYLCatalogWriterFail(iProgram, why);
  std::error_code ec;
  std::filesystem::remove(path, ec);
  const std::string file = path.string();
  catalog->storageName(file.c_str());
  ZYLIPersistent_var(catalog)->SaveAs(file.c_str(), 0);
  if (!std::filesystem::exists(path)) return ZYLCatalogWriterFail(iProgram, "the catalog was not saved");
  return 0;
}
