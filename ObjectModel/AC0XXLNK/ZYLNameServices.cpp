/*
 * Converts names and raw bytes to and from their text forms. Splitting cuts a private copy of the
 * name into fields with zero bytes, assembling allocates a new text, and ZYLAppendName chains the
 * two. The AsString overloads end in Keep and so share one text buffer, while ZYLSplitName and
 * AsSequence each have a buffer of their own. These buffers are static: copy a result before the
 * next call of the same family, and keep the calls to one thread at a time.
 */
#include "ZYLNameServices.h"

#include <cstring>
#include <string>

namespace {

// The limit counts the text without its terminator, which is why the text buffers are one byte
// longer.
constexpr size_t kMaxText = 1024;
char gSplitBuffer[kMaxText + 1];
char gStringBuffer[kMaxText + 1];
_SEQUENCE_octet gSequence(kMaxText + 1);

// '0' is not in this set, so "#0" in an escaped text can only stand for the zero byte.
bool IsEscaped(unsigned char c) { return c == '#' || c == ';' || c == '<' || c == '>'; }

// Escapes iLength bytes into oText; false when it would pass kMaxText
// bytes.
bool Escape(const unsigned char* iBytes, size_t iLength, std::string& oText) {
  oText.clear();
  for (size_t i = 0; i < iLength; ++i) {
    const unsigned char c = iBytes[i];
    if (c == 0) {
      oText += "#0";
    } else {
      if (IsEscaped(c)) oText.push_back('#');
      oText.push_back(static_cast<char>(c));
    }
    // Checked after each byte, so oText never grows more than two characters past the limit before
    // the refusal.
    if (oText.size() > kMaxText) return false;
  }
  return true;
}

// Copies iLength bytes into the static text buffer and terminates them.
const char* Keep(const char* iText, size_t iLength) {
  if (iLength > kMaxText) return nullptr;
  if (iLength) std::memcpy(gStringBuffer, iText, iLength);
  gStringBuffer[iLength] = '\0';
  return gStringBuffer;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

bool ZYLSplitName(const char* const& iText, char*& oIdentifier, char*& oRelative, char*& oLocatorType,
                  char*& oHint) {
  oIdentifier = oRelative = oLocatorType = oHint = nullptr;
  if (!iText || iText[0] != '<') return false;
  size_t length = std::strlen(iText);
  if (length > kMaxText) return false;
  // The terminator is copied too, so the last field of the name is already closed.
  std::memcpy(gSplitBuffer, iText, length + 1);
  char* fields[4] = {nullptr, nullptr, nullptr, nullptr};
  // The state counts the brackets met, which must alternate. In "<A>b<T>h" they move it from 0 to
  // 4, each one after the first is overwritten by a zero, and the fields become "A", "b", "T" and
  // "h". A fifth unescaped bracket, or one out of turn, fails the split.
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
  // A field left open at the end (no closing '>') is empty.
  if (state == 1) fields[0] = gSplitBuffer + length;
  if (state == 3) fields[2] = gSplitBuffer + length;
  oIdentifier = fields[0];
  oRelative = fields[1];
  oLocatorType = fields[2];
  oHint = fields[3];
  return true;
}

char* ZYLAssembleName(const char* iIdentifier, const char* iRelative, const char* iLocatorType, const char* iHint) {
  if (!iIdentifier || !*iIdentifier) return nullptr;
  auto text = [](const char* s) { return std::string(s ? s : ""); };
  std::string name;
  name.append("<").append(text(iIdentifier)).append(">").append(text(iRelative));
  // The second pair of brackets is written when either part is there: identifier "A", relative "b"
  // and hint "h" give "<A>b<>h", and without a hint the text stops at "<A>b".
  if ((iLocatorType && *iLocatorType) || (iHint && *iHint))
    name.append("<").append(text(iLocatorType)).append(">").append(text(iHint));
  char* result = new char[name.size() + 1];
  std::memcpy(result, name.c_str(), name.size() + 1);
  return result;
}

char* ZYLAppendName(const char* iName, const char* iSuffix) {
  if (!iName) return nullptr;
  if (!iSuffix || !*iSuffix) return const_cast<char*>(iName);
  char *identifier, *relative, *locatorType, *hint;
  if (!ZYLSplitName(iName, identifier, relative, locatorType, hint)) return nullptr;
  // The relative name is copied out of the split buffer before the suffix is added: "<A>b<T>h"
  // with the suffix "c" becomes "<A>bc<T>h".
  const std::string extended = std::string(relative ? relative : "") + iSuffix;
  return ZYLAssembleName(identifier, extended.c_str(), locatorType, hint);
}

_SEQUENCE_octet UnicodeToSequence(const ZYLUnicodeString& iText) {
  const std::string& bytes = iText.Std();
  return _SEQUENCE_octet(static_cast<uint32_t>(bytes.size()), reinterpret_cast<const uint8_t*>(bytes.data()));
}

ZYLUnicodeString SequenceToUnicode(const _SEQUENCE_octet& iBytes) {
  if (iBytes.length() == 0) return ZYLUnicodeString();
  return ZYLUnicodeString(reinterpret_cast<const char*>(iBytes.buffer()), static_cast<int>(iBytes.length()));
}

const char* AsString(int iLength, const uint8_t* iBytes, int iEscape) {
  // Null bytes are accepted with a length of 0 and give an empty text, not null.
  if (iLength < 0 || static_cast<size_t>(iLength) > kMaxText || (!iBytes && iLength > 0)) return nullptr;
  if (!iEscape) return Keep(reinterpret_cast<const char*>(iBytes), static_cast<size_t>(iLength));
  std::string text;
  if (!Escape(iBytes, static_cast<size_t>(iLength), text)) return nullptr;
  return Keep(text.data(), text.size());
}

const char* AsString(const char* iText, int iEscape) {
  if (!iText) return nullptr;
  const size_t length = std::strlen(iText);
  if (length > kMaxText) return nullptr;
  return AsString(static_cast<int>(length), reinterpret_cast<const uint8_t*>(iText), iEscape);
}

const char* AsString(ZYLUnicodeString iText, int iEscape) {
  const std::string& bytes = iText.Std();
  if (!iEscape) return bytes.size() > kMaxText ? nullptr : Keep(bytes.data(), bytes.size());
  const int characters = iText.GetLengthInChar();
  if (characters < 0 || static_cast<size_t>(characters) > kMaxText) return nullptr;
  // The characters escaped are ASCII: escaping the UTF-8 bytes adds one
  // character and one byte for each of them.
  size_t escapes = 0;
  for (unsigned char c : bytes)
    if (c == 0 || IsEscaped(c)) ++escapes;
  if (static_cast<size_t>(characters) + escapes > kMaxText) return nullptr;
  std::string text;
  // Escape applies the limit to bytes as well, so a text with multi-byte characters can be refused
  // here after its character count has passed.
  if (!Escape(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), text)) return nullptr;
  return Keep(text.data(), text.size());
}

const _SEQUENCE_octet& AsSequence(const char* iText, int* oRead) {
  // The sequence and the count are reset first, so the early returns below all hand out an empty
  // sequence and 0.
  gSequence.length(0);
  if (oRead) *oRead = 0;
  if (!iText) return gSequence;
  uint8_t value[kMaxText];
  size_t count = 0, position = 0;
  // For "a#;b;c" the value is the three bytes "a;b" and *oRead is 4: the escaped ';' counts for
  // two characters, and the bare ';' at index 4 is left for the caller to step over.
  while (iText[position] != '\0' && iText[position] != ';') {
    uint8_t byte = static_cast<uint8_t>(iText[position]);
    if (byte == '#') {
      const char next = iText[position + 1];
      if (next == '\0') {
        ++position;  // a lone '#' at the end ends the text
        break;
      }
      byte = next == '0' ? 0 : static_cast<uint8_t>(next);
      ++position;
    }
    ++position;
    // A byte beyond the limit gives up before anything is appended, so a value that is too long is
    // never returned cut short.
    if (count == kMaxText) return gSequence;
    value[count++] = byte;
  }
  gSequence.Append(value, static_cast<uint32_t>(count));
  if (oRead) *oRead = static_cast<int>(position);
  return gSequence;
}

void BinaryToPrintableUUID(const uint8_t* iBytes, char* oText, int iCount) {
  static const char kDigits[] = "0123456789abcdef";
  if (!oText) return;
  int written = 0;
  // Null bytes write no digit, and oText becomes an empty text.
  for (int i = 0; iBytes && i < iCount; ++i) {
    oText[written++] = kDigits[iBytes[i] >> 4];
    oText[written++] = kDigits[iBytes[i] & 0x0F];
  }
  oText[written] = '\0';
}

int PrintableToBinaryUUID(const char* iText, uint8_t* oBytes, int iCount) {
  if (!oBytes) return 0;
  int complete = 1;
  size_t position = 0;
  for (int i = 0; i < iCount; ++i) {
    int nibbles[2] = {0, 0};
    for (int& nibble : nibbles) {
      // Missing digits keep their nibble at 0 while the loop goes on: "a5f" read into two bytes
      // gives a5 and f0, and the answer is 0.
      if (!iText || iText[position] == '\0') {
        complete = 0;
        continue;
      }
      nibble = HexValue(iText[position++]);
    }
    oBytes[i] = static_cast<uint8_t>((nibbles[0] << 4) | nibbles[1]);
  }
  return complete;
}
