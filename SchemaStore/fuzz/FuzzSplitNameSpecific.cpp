// libFuzzer entry: any bytes as a binary name of the older layout. The
// split gives views that lie inside the name and, when it accepts the
// name, cover it exactly; the hint part then splits into its three fields,
// whose lengths never exceed the hint's, and a binary-form save's path is
// cut to its file name.
#include "ZYLSDMLinks.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
bool FuzzSplitNameSpecificInside(const _SEQUENCE_octet& iPart, const uint8_t* iData, size_t iSize) {
  if (iPart.length() == 0) return true;
  const uint8_t* begin = &iPart[0];
  return begin >= iData && begin + iPart.length() <= iData + iSize;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  if (iSize > UINT32_MAX) return 0;
  const _SEQUENCE_octet name(static_cast<uint32_t>(iSize), iData);
  _SHAREDSEQUENCE_octet identifier, relative, type, hint;
  const bool exact = ZYLSplitName_Specific(name, identifier, relative, type, hint);
  const uint8_t* bytes = iSize ? &name[0] : nullptr;
  for (const _SEQUENCE_octet* part : {&identifier, &relative, &type, &hint})
    if (!FuzzSplitNameSpecificInside(*part, bytes, iSize)) std::abort();
  if (exact) {
    size_t used = 1 + identifier.length();
    if (used < iSize) used += 2 + relative.length();
    if (used < iSize) used += 1 + type.length();
    if (used < iSize) used += 2 + hint.length();
    if (used != iSize) std::abort();
  }
  const std::string text = hint.length() ? std::string(reinterpret_cast<const char*>(&hint[0]), hint.length()) : "";
  std::string saveType, saveInfo, entityName;
  ZYLSDMSplitHint(text, saveType, saveInfo, entityName);
  if (saveType.size() + saveInfo.size() + entityName.size() > text.size()) std::abort();
  std::string path, model;
  ZYLSDMSplitInfo(saveInfo, path, model);
  const std::string file = ZYLSDMFileNameOf(path);
  if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos) std::abort();
  return 0;
}
