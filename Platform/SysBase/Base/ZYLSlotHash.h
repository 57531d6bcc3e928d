// Spreads a hash key over all its bits before an open-addressing table
// keeps its low bits. Keys here are object addresses and products of
// addresses: their low bits repeat from one object to the next, so a slot
// taken from them directly makes long runs of taken slots.
// Header only; no state, no failure.
#ifndef ZYLSlotHash_h
#define ZYLSlotHash_h

#include <cstddef>
#include <cstdint>

// The slot of iKey in a table of iMask + 1 slots (a power of two).
inline size_t ZYLSlotOfKey(uint64_t iKey, size_t iMask) {
  constexpr uint64_t kFirstMultiplier = 0xff51afd7ed558ccdull;
  constexpr uint64_t kSecondMultiplier = 0xc4ceb9fe1a85ec53ull;
  constexpr int kFold = 33;
  uint64_t h = iKey;
  h ^= h >> kFold;
  h *= kFirstMultiplier;
  h ^= h >> kFold;
  h *= kSecondMultiplier;
  h ^= h >> kFold;
  return static_cast<size_t>(h) & iMask;
}

#endif
