// Writes the behaviour catalog of the board objects: a feature document
// whose root feature container holds the startup "ElecBehaviour" and, below
// it, one startup per kind of board object ("ElecBoard", "ElecComponent",
// "ElecZone", "ElecHole", "ElecPocket"), each named as its type. Every
// behaviour points at its object through "_ElecExtension" (external); the
// behaviours whose object gets a shape of its own (board, component, zone)
// also point at that shape through "_ElecRepresentation" (external).
//
// Usage: ZYLMakePCBDictionary <output file>   (named PCBDictionary.feat in a
// folder of "ZYLGraphicPath"). Exit status 0 when the file is written, 1
// otherwise (the reason on the standard error stream).
#include "ZYLCatalogWriter.h"
#include "ZYLFeatContainer.h"
#include "ZYLSpecObject.h"

namespace {

constexpr const char* ZYLPCBBehaviourType = "ElecBehaviour";
constexpr const char* ZYLPCBExtensionRelation = "_ElecExtension";
constexpr const char* ZYLPCBRepresentationRelation = "_ElecRepresentation";

struct ZYLPCBBehaviourKind {
  const char* type;
  bool shaped;
};
constexpr ZYLPCBBehaviourKind ZYLPCBBehaviourKinds[] = {
    {"ElecBoard", true}, {"ElecComponent", true}, {"ElecZone", true}, {"ElecHole", false}, {"ElecPocket", false}};

}  // namespace

int main(int argc, char** argv) {
  return ZYLWriteStartupCatalog("ZYLMakePCBDictionary", argc, argv, [](ZYLFeatContainer* iFeatures) -> const char* {
    ZYLSpecObject* behaviour = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(ZYLPCBBehaviourType),
                                                            ZYLUnicodeString(ZYLPCBBehaviourType), iFeatures);
    if (!behaviour || !behaviour->AddAttribute(ZYLUnicodeString(ZYLPCBExtensionRelation), tk_external))
      return "the behaviour startup was not made";
    for (const ZYLPCBBehaviourKind& kind : ZYLPCBBehaviourKinds) {
      ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(kind.type), ZYLUnicodeString(kind.type),
                                                            iFeatures, behaviour);
      if (!startup) return "a board behaviour startup was not made";
      if (kind.shaped && !startup->AddAttribute(ZYLUnicodeString(ZYLPCBRepresentationRelation), tk_external))
        return "a board behaviour's shape relation was not made";
    }
    return nullptr;
  });
}
