// libFuzzer target of the feature stream reader: reads the input as the
// stream of a feature container (ReadAll, as the container's stream
// extension calls it, an unknown version raising); a container read back
// whole is written again and that stream read into another container.
// Names of other documents become placeholders and waiting records, dropped
// after each input.
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLSpecModelRetrieve.h"
#include "ZYLSpecNewStream.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Reads the bytes into a new container: the pass's code (-1: raised).
int ReadInto(ZYLFeatContainer* iContainer, const uint8_t* iData, size_t iSize) {
  std::vector<uint8_t> copy(iData, iData + iSize);  // exact size: a read past the end is seen
  ZYLStreamArea area;
  area.Put(copy.data());
  area.length(static_cast<uint32_t>(copy.size()));
  ZYLSpecNewStream reader;
  reader.SetContainer(iContainer);
  try {
    return reader.ReadAll(&area);
  } catch (ZYLErrorException&) {
    return -1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto* container = new ZYLFeatContainer;
  if (ReadInto(container, data, size) == 0) {
    ZYLSpecNewStream writer;
    writer.SetContainer(container);
    if (ZYLStreamArea* area = writer.WriteAll()) {
      auto* again = new ZYLFeatContainer;
      ReadInto(again, static_cast<const uint8_t*>(area->Get()), area->length());
      again->Release();
      ZYLFreeStreamArea(area);
    }
  }
  container->Release();
  // The records waiting for documents that names of the input pointed to.
  while (const std::vector<ZYLSpecModelRetrieve*>* models = ZYLSpecModelRetrieve::GetListOfModels())
    delete models->back();
  return 0;
}
