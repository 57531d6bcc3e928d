#include "ZYLUuid.h"

#include <chrono>
#include <cstring>
#include <random>

namespace {

struct UuidState {
  uint8_t _node[8];
  uint64_t _lastMicros = 0;  // last (second, microsecond) given, as microseconds
  UuidState() {
    std::random_device rd;
    for (int i = 0; i < 8; i += 4) {
      uint32_t r = rd();
      std::memcpy(_node + i, &r, 4);
    }
  }
};

void PutBigEndian(uint8_t* oBytes, uint32_t iValue) {
  oBytes[0] = static_cast<uint8_t>(iValue >> 24);
  oBytes[1] = static_cast<uint8_t>(iValue >> 16);
  oBytes[2] = static_cast<uint8_t>(iValue >> 8);
  oBytes[3] = static_cast<uint8_t>(iValue);
}

}  // namespace

int getuuid(uint8_t* oBytes) {
  if (!oBytes) return -1;
  static UuidState state;
  auto now = std::chrono::system_clock::now().time_since_epoch();
  uint64_t micros = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
  // Never twice the same instant: identifiers of one process stay distinct.
  if (micros <= state._lastMicros) micros = state._lastMicros + 1;
  state._lastMicros = micros;
  std::memcpy(oBytes, state._node, 8);
  PutBigEndian(oBytes + 8, static_cast<uint32_t>(micros / 1000000u));
  PutBigEndian(oBytes + 12, static_cast<uint32_t>(micros % 1000000u));
  return 0;
}

ZYLUuid::ZYLUuid() {
  if (getuuid(_bytes) != 0) std::memset(_bytes, 0, sizeof _bytes);
}

ZYLUuid::ZYLUuid(const uint8_t* iBytes) { SetBytes(iBytes); }

void ZYLUuid::SetBytes(const uint8_t* iBytes) {
  if (iBytes)
    std::memcpy(_bytes, iBytes, sizeof _bytes);
  else
    std::memset(_bytes, 0, sizeof _bytes);
}

ZYLString ZYLUuid::UUID_to_chaine() const {
  // 26 base-32 digits of 5 bits each, most significant first (the last digit
  // holds the 3 last bits): short enough for element names of compound files
  // (31 characters) with a prefix of 5.
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
  char text[27];
  int bit = 0;
  for (int k = 0; k < 26; ++k) {
    int value = 0;
    for (int b = 0; b < 5; ++b, ++bit) {
      value <<= 1;
      if (bit < 128 && (_bytes[bit / 8] >> (7 - bit % 8)) & 1) value |= 1;
    }
    text[k] = kDigits[value];
  }
  text[26] = '\0';
  return ZYLString(text);
}

uint32_t ZYLUuid::GetCreationSecond() const {
  return (static_cast<uint32_t>(_bytes[8]) << 24) | (static_cast<uint32_t>(_bytes[9]) << 16) |
         (static_cast<uint32_t>(_bytes[10]) << 8) | _bytes[11];
}

int ZYLUuid::Compare(const ZYLUuid& iOther) const { return std::memcmp(_bytes, iOther._bytes, sizeof _bytes); }
