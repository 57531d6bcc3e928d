// libFuzzer target of the property-set stream reader: reads the input as the
// bytes of a property-set stream; what reads back whole is written again and
// must read back the same sets.
#include "ZYLObjectMetaType.h"
#include "ZYLPropertySetStream.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

int ReadBytes(const uint8_t* data, size_t size, ZYLListValZYLBaseUnknown_var& sets, ZYLListValZYLUnicodeString& names) {
  std::vector<uint8_t> copy(data, data + size);  // exact size: a read past the end is seen
  ZYLStreamArea area;
  area.Put(copy.data());
  area.length(static_cast<uint32_t>(copy.size()));
  ZYLPropertySetStream reader;
  if (reader.SetProperties(&sets, &names) != S_OK) std::abort();
  reader.SetStreamArea(&area);
  const int status = reader.ReadAll();
  if (sets.Size() != names.Size()) std::abort();
  return status;
}

void Check(const uint8_t* data, size_t size) {
  ZYLListValZYLBaseUnknown_var sets;
  ZYLListValZYLUnicodeString names;
  if (ReadBytes(data, size, sets, names) != ZYLPropertySetStream::ReadDone) return;

  ZYLPropertySetStream writer;
  writer.SetProperties(&sets, &names);
  writer.SetVersion(1);
  std::unique_ptr<ZYLStreamArea> area(writer.WriteAll());
  if (!area) std::abort();
  auto* bytes = static_cast<uint8_t*>(area->Get());
  ZYLListValZYLBaseUnknown_var setsAgain;
  ZYLListValZYLUnicodeString namesAgain;
  const int status = ReadBytes(bytes, area->length(), setsAgain, namesAgain);
  delete[] bytes;
  if (status != ZYLPropertySetStream::ReadDone || !(namesAgain == names)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  Check(data, size);
  // Names read from the input must not pile up as late types between runs.
  ZYLObjectMetaType::RemoveAllMeta();
  return 0;
}
