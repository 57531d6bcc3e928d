// Writes the literals' catalog: a feature document whose root feature
// container holds the parameters' literal startups (ZYLCkeParmStartUps:
// "CkeLength" ... "CkeEnum" and the dimensions' "CkeLengthDimension" ...,
// each of its literal kind) and the relation features' startup
// "RelationSymetric".
//
// Usage: ZYLMakeCkeCatalog <output file>   (named Literals.feat in a
// folder of "ZYLGraphicPath"). Exit status 0 when the file is written, 1
// otherwise (the reason on the standard error stream).
#include "ZYLCatalogWriter.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLFeatContainer.h"
#include "ZYLSpecLiteral.h"

int main(int argc, char** argv) {
  return ZYLWriteStartupCatalog("ZYLMakeCkeCatalog", argc, argv, [](ZYLFeatContainer* iFeatures) -> const char* {
    for (const ZYLCkeStartUpEntry& entry : ZYLCkeParmStartUps()) {
      const ZYLUnicodeString name(entry.name);
      if (!ZYLSpecLiteral::CreateStartUp(name, entry.kind, iFeatures, nullptr, nullptr, name))
        return "a literal startup was not made";
    }
    if (!ZYLCkeMakeRelationStartUp(iFeatures)) return "the relation startup was not made";
    return nullptr;
  });
}
