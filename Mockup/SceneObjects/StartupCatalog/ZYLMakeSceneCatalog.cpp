// Writes the startup catalog of the work scenes: a feature document whose
// root feature container holds the startup of type ZYLWorkSceneFeat with
// its four attributes: "SceneRoot" (external), "SceneCamera" (feature),
// "SceneImage" (list of octets) and "SceneContainer" (external).
//
// Usage: ZYLMakeSceneCatalog <output file>   (named ZYLObjectSceneStUp.feat
// in a folder of "ZYLGraphicPath"). Exit status 0 when the file is written,
// 1 otherwise (the reason on the standard error stream).
#include "ZYLCatalogWriter.h"
#include "ZYLFeatContainer.h"
#include "ZYLSpecObject.h"

namespace {
constexpr const char* ZYLMakeSceneCatalogStartupType = "ZYLWorkSceneFeat";
}  // namespace

int main(int argc, char** argv) {
  return ZYLWriteStartupCatalog("ZYLMakeSceneCatalog", argc, argv, [](ZYLFeatContainer* iFeatures) -> const char* {
    ZYLSpecObject* startup =
        ZYLSpecObject::CreateStartUp(ZYLUnicodeString(ZYLMakeSceneCatalogStartupType),
                                     ZYLUnicodeString(ZYLMakeSceneCatalogStartupType), iFeatures);
    if (!startup || !startup->AddAttribute(ZYLUnicodeString("SceneRoot"), tk_external) ||
        !startup->AddAttribute(ZYLUnicodeString("SceneCamera"), tk_specobject) ||
        !startup->AddAttribute(ZYLUnicodeString("SceneImage"), tk_list, tk_octet) ||
        !startup->AddAttribute(ZYLUnicodeString("SceneContainer"), tk_external))
      return "the scene startup was not made";
    return nullptr;
  });
}
