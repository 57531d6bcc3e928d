// libFuzzer target of the marshalling archive's reader: reads the input as a
// property stream is read (header check, class name, marshalling extension by
// class name, records, references, aggregates, back-references, serialized
// objects), once into a new object and once into a given one.
#include <cstddef>
#include <cstdint>

#include "TestMarshalSchema.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  const char* bytes = reinterpret_cast<const char*>(data);
  const auto length = static_cast<int32_t>(size);
  HRESULT status = S_OK;
  if (ZYLBaseUnknown* read = marshaltest::ReadBuffer(bytes, length, nullptr, &status)) read->Release();
  auto* target = new marshaltest::TstNode;
  if (ZYLBaseUnknown* read = marshaltest::ReadBuffer(bytes, length, target, &status); read && read != target)
    read->Release();
  target->Release();
  return 0;
}
