// 16-byte universal identifiers. A new identifier holds a per-process
// random node in bytes 0-7, the creation second (big-endian) in bytes 8-11
// and the microsecond (big-endian) in bytes 12-15; identifiers made in one
// process are all different.
#ifndef ZYLUuid_h
#define ZYLUuid_h

#include "ZYLString.h"

#include <cstdint>

// Draws 16 new bytes; 0 on success.
int getuuid(uint8_t* oBytes);

class ZYLUuid {
 public:
  // A fresh identifier.
  ZYLUuid();
  explicit ZYLUuid(const uint8_t* iBytes);

  const uint8_t* GetBytes() const { return _bytes; }
  void SetBytes(const uint8_t* iBytes);
  // Text form: 26 lowercase base-32 digits ("0-9a-v"), the bits of the
  // bytes in order. The same bytes always give the same text.
  ZYLString UUID_to_chaine() const;
  // The creation second stored in bytes 8-11.
  uint32_t GetCreationSecond() const;
  // Negative, 0 or positive, comparing the bytes.
  int Compare(const ZYLUuid& iOther) const;

  friend bool operator==(const ZYLUuid& a, const ZYLUuid& b) { return a.Compare(b) == 0; }
  friend bool operator<(const ZYLUuid& a, const ZYLUuid& b) { return a.Compare(b) < 0; }

 private:
  uint8_t _bytes[16];
};

#endif
