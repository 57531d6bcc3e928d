// What Stat and EnumElements tell about an element of a compound file, and the
// small constants of the structured-storage calls.
#ifndef ZYLStatStg_h
#define ZYLStatStg_h

#include <cstdint>
#include <string>

#include "ZYLTypes.h"

// Open modes of OpenRootStg, OpenStorage and OpenStream.
constexpr uint32_t ZYLStgModeRead = 0;   // read only; the element must exist
constexpr uint32_t ZYLStgModeWrite = 2;  // read and write; created when absent
// Added to ZYLStgModeWrite when a root is opened: the root starts empty and
// the first Commit replaces the file in place, whatever it held.
constexpr uint32_t ZYLStgModeCreate = 0x1000;

// Element kinds.
constexpr uint32_t ZYLStgTypeStorage = 1;
constexpr uint32_t ZYLStgTypeStream = 2;

// Stat flag: leave the name out.
constexpr uint32_t ZYLStatNoName = 1;

// What EnumElements answers once every element was listed: a failure, so
// that loops running while the status is not negative end too; callers take
// it as the normal end of the listing.
constexpr HRESULT ZYLStgEnumEnd = STG_E_INVALIDFLAG;

// Seek origins of ZYLStream::Seek.
constexpr uint32_t ZYLSeekSet = 0;
constexpr uint32_t ZYLSeekCur = 1;
constexpr uint32_t ZYLSeekEnd = 2;

struct ZYLStatStg {
  // UTF-8; the file path for a root storage. A lone surrogate in a damaged
  // name comes in the three-byte form of its unit, which the open calls take.
  std::string name;
  uint32_t type = 0;  // ZYLStgTypeStorage or ZYLStgTypeStream
  uint64_t size = 0;  // bytes of a stream; 0 for a storage
};

#endif
