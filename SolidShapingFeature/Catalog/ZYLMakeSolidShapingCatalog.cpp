// Writes the solid features' startup catalog: a feature document whose root
// feature container holds the mechanical base types the solid features
// derive from and every feature type the startups factory builds (its
// catalog list, ZYLPrtMakeSolidShapingStartUps).
//
// Usage: ZYLMakeSolidShapingCatalog <output file>   (named SolidShaping.feat
// in a folder of "ZYLGraphicPath"). Exit status 0 when the file is written,
// 1 otherwise (the reason on the standard error stream).
#include <string>

#include "ZYLCatalogWriter.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMfStartUpsFactory.h"
#include "ZYLPrtStartUpsFactory.h"

int main(int argc, char** argv) {
  static std::string failure;
  return ZYLWriteStartupCatalog("ZYLMakeSolidShapingCatalog", argc, argv,
                                [](ZYLFeatContainer* iFeatures) -> const char* {
                                  if (!ZYLMfMakeStartUp(iFeatures, MfInternalFeature)) return "no internal feature type";
                                  if (const char* missing = ZYLPrtMakeSolidShapingStartUps(iFeatures)) {
                                    failure = std::string("no ") + missing + " type";
                                    return failure.c_str();
                                  }
                                  return nullptr;
                                });
}
