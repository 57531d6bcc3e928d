// Writes the feature modeler's extension catalog: a feature document whose
// root feature container holds the base extension type, the startup
// "FeatExt", with the external attribute "_ExtensionOf" through which every
// extension feature points at the feature it extends.
//
// Usage: ZYLMakeExtCatalog <output file>   (named VuzuzeDadarOrurivi.feat
// in a folder of "ZYLGraphicPath"). Exit status 0 when the file is written,
// 1 otherwise (the reason on the standard error stream).
#include "ZYLCatalogWriter.h"
#include "ZYLFeatContainer.h"
#include "ZYLSpecExtensionServices.h"
#include "ZYLSpecObject.h"

int main(int argc, char** argv) {
  return ZYLWriteStartupCatalog("ZYLMakeExtCatalog", argc, argv, [](ZYLFeatContainer* iFeatures) -> const char* {
    ZYLSpecObject* featExt = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(ZYLFeatExtType),
                                                          ZYLUnicodeString(ZYLFeatExtType), iFeatures);
    if (!featExt || !featExt->AddAttribute(ZYLUnicodeString(ZYLExtensionOfAttribute), tk_external))
      return "the base extension type was not made";
    return nullptr;
  });
}
