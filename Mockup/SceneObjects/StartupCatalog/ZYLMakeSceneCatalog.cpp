// Writes the startup catalog of the work scenes: a feature document whose
// root feature container holds the startup of type ZYLWorkSceneFeat with
// its four attributes: "SceneRoot" (external), "SceneCamera" (feature),
// "SceneImage" (list of octets) and "SceneContainer" (external).
//
// Usage: ZYLMakeSceneCatalog <output file>   (named ZYLObjectSceneStUp.feat
// in a folder of "ZYLGraphicPath"). Exit status 0 when the file is written,
// 1 otherwise (the reason on the standard error stream).
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMetaClass.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr const char* kSessionName = "scene catalog session";
constexpr const char* kSceneStartupType = "ZYLWorkSceneFeat";

// The session of the program, ended on every way out.
class CatalogSession {
 public:
  CatalogSession() {
    ZYLSession* session = nullptr;
    _open = SUCCEEDED(Create_Session(kSessionName, session));
  }
  ~CatalogSession() {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (_open) Delete_Session(kSessionName, 0, 0);
  }
  CatalogSession(const CatalogSession&) = delete;
  CatalogSession& operator=(const CatalogSession&) = delete;
  bool IsOpen() const { return _open; }

 private:
  bool _open = false;
};

int Fail(const char* iWhy) {
  std::fprintf(stderr, "ZYLMakeSceneCatalog: %s\n", iWhy);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: ZYLMakeSceneCatalog <output file>");
  const std::filesystem::path path(argv[1]);
  ZYLMOExtTestPlugIn plugIn;  // writes the model into the document's file
  CatalogSession session;
  if (!session.IsOpen()) return Fail("no session");
  ZYLDocument* catalog = ZYLDocument::Create("feat", "");
  if (!catalog) return Fail("no feature document");
  ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  catalog->AddContainerToDocument(root);
  ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
  ZYLIFeatPlug_var plug(root);
  ZYLFeatContainer* features = plug ? plug->GetFeatContainer() : nullptr;
  if (!features) return Fail("no feature container");
  ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(kSceneStartupType),
                                                        ZYLUnicodeString(kSceneStartupType), features);
  if (!startup || !startup->AddAttribute(ZYLUnicodeString("SceneRoot"), tk_external) ||
      !startup->AddAttribute(ZYLUnicodeString("SceneCamera"), tk_specobject) ||
      !startup->AddAttribute(ZYLUnicodeString("SceneImage"), tk_list, tk_octet) ||
      !startup->AddAttribute(ZYLUnicodeString("SceneContainer"), tk_external))
    return Fail("the scene startup was not made");
  std::error_code ec;
  std::filesystem::remove(path, ec);
  const std::string file = path.string();
  catalog->storageName(file.c_str());
  ZYLIPersistent_var(catalog)->SaveAs(file.c_str(), 0);
  if (!std::filesystem::exists(path)) return Fail("the catalog was not saved");
  return 0;
}
