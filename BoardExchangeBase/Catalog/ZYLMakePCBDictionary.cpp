// Writes the behaviour catalog of the board objects: a feature document
// whose root feature container holds the startup "ElecBehaviour" and, below
// it, one startup per kind of board object ("ElecBoard", "ElecComponent",
// "ElecZone", "ElecHole", "ElecPocket"), each named as its type. Every
// behaviour points at its object through "_ElecExtension" (external); the
// behaviours whose object gets a shape of its own (board, component, zone)
// also point at that shape through "_ElecRepresentation" (external).
// The parameters each behaviour publishes are listed, in order, in its
// list of texts "_ElecParameters": a name, followed by ":" and the
// magnitude for a dimension ("ElecHeightMin:LENGTH"), alone for a text.
// Every new behaviour gets parameters of its own from that list.
//
// Usage: ZYLMakePCBDictionary <output file>   (named PCBDictionary.feat in a
// folder of "ZYLGraphicPath"). Exit status 0 when the file is written, 1
// otherwise (the reason on the standard error stream).
#include "ZYLCatalogWriter.h"
#include "ZYLFeatContainer.h"
#include "ZYLSpecObject.h"

#include <vector>

namespace {

constexpr const char* ZYLPCBBehaviourType = "ElecBehaviour";
constexpr const char* ZYLPCBExtensionRelation = "_ElecExtension";
constexpr const char* ZYLPCBRepresentationRelation = "_ElecRepresentation";
constexpr const char* ZYLPCBParameterList = "_ElecParameters";

struct ZYLPCBBehaviourKind {
  const char* type;
  bool shaped;
  std::vector<const char*> parameters;
};
// A hole lists its plating last: the writer of board files reads it there.
const ZYLPCBBehaviourKind ZYLPCBBehaviourKinds[] = {
    {"ElecBoard", true, {"ElecTopLayer"}},
    {"ElecComponent", true, {"ElecPackageNumber", "ElecStatus", "ElecHeightMin:LENGTH", "ElecHeightMax:LENGTH"}},
    {"ElecZone", true, {"ElecSubType", "ElecHeightMin:LENGTH", "ElecHeightMax:LENGTH"}},
    {"ElecHole", false, {"ElecCompName", "ElecSubType"}},
    {"ElecPocket", false, {}}};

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
      ZYLSpecAttribute* list = startup->AddAttribute(ZYLUnicodeString(ZYLPCBParameterList), tk_list, tk_string);
      if (!list) return "a board behaviour's parameter list was not made";
      ZYLList<ZYLUnicodeString> names;
      for (const char* parameter : kind.parameters) names.Append(ZYLUnicodeString(parameter));
      startup->SetListString(list, names);
    }
    return nullptr;
  });
}
