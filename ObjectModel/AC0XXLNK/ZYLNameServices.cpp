#include "ZYLNameServices.h"

#include <cstring>
#include <string>

namespace {
constexpr size_t kMaxText = 1024;
char gSplitBuffer[kMaxText + 1];
}  // namespace

bool ZYLSplitName(const char* const& iText, char*& oIdentifier, char*& oRelative, char*& oLocatorType,
                  char*& oHint) {
  oIdentifier = oRelative = oLocatorType = oHint = nullptr;
  if (!iText || iText[0] != '<') return false;
  size_t length = std::strlen(iText);
  if (length > kMaxText) return false;
  std::memcpy(gSplitBuffer, iText, length + 1);
  char* fields[4] = {nullptr, nullptr, nullptr, nullptr};
  int state = 0;
  for (size_t i = 0; i < length; ++i) {
    char c = gSplitBuffer[i];
    if (c == '\\') {
      ++i;  // the next character is ordinary
      continue;
    }
    if (c == '<') {
      if (state == 0) {
        state = 1;
        fields[0] = gSplitBuffer + i + 1;
      } else if (state == 2) {
        gSplitBuffer[i] = '\0';
        state = 3;
        fields[2] = gSplitBuffer + i + 1;
      } else {
        return false;
      }
    } else if (c == '>') {
      if (state == 1) {
        gSplitBuffer[i] = '\0';
        state = 2;
        fields[1] = gSplitBuffer + i + 1;
      } else if (state == 3) {
        gSplitBuffer[i] = '\0';
        state = 4;
        fields[3] = gSplitBuffer + i + 1;
      } else {
        return false;
      }
    }
  }
  oIdentifier = fields[0];
  oRelative = fields[1];
  oLocatorType = fields[2];
  oHint = fields[3];
  return true;
}

char* ZYLAssembleName(const char* iIdentifier, const char* iRelative, const char* iLocatorType, const char* iHint) {
  if (!iIdentifier || !*iIdentifier) return nullptr;
  auto text = [](const char* s) { return std::string(s ? s : ""); };
  std::string name = "<" + text(iIdentifier) + ">" + text(iRelative);
  if ((iLocatorType && *iLocatorType) || (iHint && *iHint)) name += "<" + text(iLocatorType) + ">" + text(iHint);
  char* result = new char[name.size() + 1];
  std::memcpy(result, name.c_str(), name.size() + 1);
  return result;
}

_SEQUENCE_octet UnicodeToSequence(const ZYLUnicodeString& iText) {
  const std::string& bytes = iText.Std();
  return _SEQUENCE_octet(static_cast<uint32_t>(bytes.size()), reinterpret_cast<const uint8_t*>(bytes.data()));
}

ZYLUnicodeString SequenceToUnicode(const _SEQUENCE_octet& iBytes) {
  if (iBytes.length() == 0) return ZYLUnicodeString();
  return ZYLUnicodeString(reinterpret_cast<const char*>(iBytes.buffer()), static_cast<int>(iBytes.length()));
}
