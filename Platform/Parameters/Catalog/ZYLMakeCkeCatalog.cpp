// Writes the literals' catalog: a feature document whose root feature
// container holds the parameters' literal startups (ZYLCkeParmStartUps:
// "CkeLength" ... "CkeEnum", each of its literal kind).
//
// Usage: ZYLMakeCkeCatalog <output file>   (named Literals.feat in a
// folder of "ZYLGraphicPath"). Exit status 0 when the file is written, 1
// otherwise (the reason on the standard error stream).
#include "ZYLCkeParmFactory.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLSpecLiteral.h"
#include "ZYLStorageManager.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr const char* ZYLMakeCkeCatalogSession = "literals catalog session";

// The session of the program, ended on every way out.
class ZYLMakeCkeCatalogScope {
 public:
  ZYLMakeCkeCatalogScope() {
    ZYLSession* session = nullptr;
    _open = SUCCEEDED(Create_Session(ZYLMakeCkeCatalogSession, session));
  }
  ~ZYLMakeCkeCatalogScope() {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (_open) Delete_Session(ZYLMakeCkeCatalogSession, 0, 0);
  }
  ZYLMakeCkeCatalogScope(const ZYLMakeCkeCatalogScope&) = delete;
  ZYLMakeCkeCatalogScope& operator=(const ZYLMakeCkeCatalogScope&) = delete;
  bool IsOpen() const { return _open; }

 private:
  bool _open = false;
};

int ZYLMakeCkeCatalogFail(const char* iWhy) {
  std::fprintf(stderr, "ZYLMakeCkeCatalog: %s\n", iWhy);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return ZYLMakeCkeCatalogFail("usage: ZYLMakeCkeCatalog <output file>");
  const std::filesystem::path path(argv[1]);
  ZYLMOExtTestPlugIn plugIn;  // writes the model into the document's file
  ZYLMakeCkeCatalogScope session;
  if (!session.IsOpen()) return ZYLMakeCkeCatalogFail("no session");
  ZYLDocument* catalog = ZYLDocument::Create("feat", "");
  if (!catalog) return ZYLMakeCkeCatalogFail("no feature document");
  ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  catalog->AddContainerToDocument(root);
  ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
  ZYLIFeatPlug_var plug(root);
  ZYLFeatContainer* features = plug ? plug->GetFeatContainer() : nullptr;
  if (!features) return ZYLMakeCkeCatalogFail("no feature container");
  for (const ZYLCkeStartUpEntry& entry : ZYLCkeParmStartUps()) {
    const ZYLUnicodeString name(entry.name);
    if (!ZYLSpecLiteral::CreateStartUp(name, entry.kind, features, nullptr, nullptr, name))
      return ZYLMakeCkeCatalogFail("a literal startup was not made");
  }
  std::error_code ec;
  std::filesystem::remove(path, ec);
  const std::string file = path.string();
  catalog->storageName(file.c_str());
  ZYLIPersistent_var(catalog)->SaveAs(file.c_str(), 0);
  if (!std::filesystem::exists(path)) return ZYLMakeCkeCatalogFail("the catalog was not saved");
  return 0;
}
