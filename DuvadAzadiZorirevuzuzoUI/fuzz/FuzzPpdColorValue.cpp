// The colour value of a colour result line.
#include "ZYLPpdResultData.h"

#include <cstdint>
#include <string>

// Parses the same bytes twice: directly through the static parser, then through a colour node's
// constructor (kind 2), which reaches that parser by way of TakeValue.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  const std::string value(reinterpret_cast<const char*>(iData), iSize);
  EDSA_RGB color;
  ZYLPpdResultData::ParseColorAnnotationString(ZYLUnicodeString(value.c_str(), static_cast<int>(value.size())),
                                               &color);
  ZYLPpdResultData node(2, "N1", ZYLUnicodeString(value.c_str(), static_cast<int>(value.size())));
  return 0;
}
