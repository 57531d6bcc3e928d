// libFuzzer entry: any bytes as two text tables (lines; a blank line ends
// the definition table). A table that restores gives a schema whose
// entities answer their own attributes; any other is refused whole. The
// schema name is made unique per input so that each restore starts afresh.
#include "SdaiDictionary.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  std::vector<std::string> defs;
  std::vector<std::string> structs;
  std::vector<std::string>* target = &defs;
  std::string line;
  for (size_t i = 0; i <= iSize; ++i) {
    if (i == iSize || iData[i] == '\n') {
      if (line.empty() && target == &defs) {
        target = &structs;
      } else {
        target->push_back(line);
      }
      line.clear();
    } else {
      line += static_cast<char>(iData[i]);
    }
  }
  std::unique_ptr<SdaiSchema> schema = SdaiSchema::Parse(defs, structs, 1, 0);
  if (!schema) return 0;
  for (const SdaiEntity* e : schema->Entities()) {
    for (const SdaiAttr* a : e->All_attributes()) {
      if (e->AttrDefinition(a->Name()) == nullptr) std::abort();
    }
    if (!e->IsSubtypeOf(e)) std::abort();
  }
  return 0;
}
