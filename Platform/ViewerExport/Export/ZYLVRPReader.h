// Reads a VRP file (layout in ZYLVRPFormat.h) back into its model: for tests
// and tools that check what the converters wrote.
//
// Every count is checked against the bytes that remain before anything is
// allocated; a vertex number must address a whole vertex of its face. A file
// is read whole up to ZYLVRPReader::MaxFileBytes.
// Failures: -1 with a message in oError (if given) and oModel untouched, for
// a missing or unreadable file, a wrong magic or version, truncated data,
// trailing bytes, or an out-of-range vertex number.
#ifndef ZYLVRPReader_h
#define ZYLVRPReader_h

#include "ZYLVRPFormat.h"

#include <cstddef>
#include <string>

class ZYLVRPReader {
 public:
  static constexpr size_t MaxFileBytes = size_t(1) << 30;
  static int Read(const char* iPath, ZYLVRPModel& oModel, std::string* oError = nullptr);
  static int ReadBuffer(const void* iData, size_t iSize, ZYLVRPModel& oModel, std::string* oError = nullptr);
};

// The bytes of a model in the VRP layout (the writer's encoding).
std::string ZYLEncodeVRP(const ZYLVRPModel& iModel);
// Writes the model straight from its arrays under a temporary name beside
// iPath ('/' separators), then renames it over iPath. The file gets the mode
// of any new file of the process (0666 less the umask). 0, or -1 with no
// file of either name left.
int ZYLWriteVRPFile(const ZYLVRPModel& iModel, const char* iPath);

#endif
