// Writes the solid features' startup catalog: a feature document whose root
// feature container holds the mechanical base types the solid features
// derive from and the feature types of the pad road (the limits with their
// enumerated types, the prisms at their second release, the axis, the
// profile, the centre curve) and of the edge propagations.
//
// Usage: ZYLMakeSolidShapingCatalog <output file>   (named SolidShaping.feat
// in a folder of "ZYLGraphicPath"). Exit status 0 when the file is written,
// 1 otherwise (the reason on the standard error stream).
#include "ZYLCatalogWriter.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMfStartUpsFactory.h"
#include "ZYLPrtFAxis1.h"
#include "ZYLPrtFPrism.h"
#include "ZYLPrtFPropagation.h"
#include "ZYLPrtFSimpleLimit.h"
#include "ZYLPrtNames.h"

int main(int argc, char** argv) {
  return ZYLWriteStartupCatalog("ZYLMakeSolidShapingCatalog", argc, argv,
                                [](ZYLFeatContainer* iFeatures) -> const char* {
                                  if (!ZYLMfMakeStartUp(iFeatures, MfInternalFeature)) return "no internal feature type";
                                  if (!ZYLPrtFSimpleLimit().CreateLimitStartUp(iFeatures)) return "no simple limit type";
                                  if (!ZYLPrtFLimit().CreateLimitStartUp(iFeatures)) return "no limit type";
                                  ZYLPrtFPrism prisms;
                                  if (!prisms.CreatePrismStartUp(iFeatures, strPad)) return "no prism types";
                                  prisms.ModifyPrismStartUp(iFeatures);
                                  if (!ZYLPrtFAxis1().CreateAxis1StartUp(iFeatures)) return "no axis type";
                                  if (!ZYLPrtFProfile().CreateProfileStartUp(iFeatures)) return "no profile type";
                                  if (!ZYLPrtFCenterCurve().CreateStartUp(iFeatures)) return "no centre curve type";
                                  ZYLPrtFPropagation propagations;
                                  if (!propagations.CreateEdgeTangencyPropagationStartUp(iFeatures) ||
                                      !propagations.CreateEdgeMinimalPropagationStartUp(iFeatures))
                                    return "no propagation types";
                                  return nullptr;
                                });
}
