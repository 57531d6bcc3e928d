// Private scratch file that holds the uncommitted bytes of small streams, in
// fixed chunks, so that large writes do not stay in memory. The file is
// unlinked as soon as it is made and vanishes with its descriptor.
#ifndef ZYLSpillFile_h
#define ZYLSpillFile_h

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ZYLTypes.h"

class ZYLSpillFile {
 public:
  static constexpr uint32_t kChunkSize = 4096;

  ZYLSpillFile() = default;
  ~ZYLSpillFile();
  ZYLSpillFile(const ZYLSpillFile&) = delete;
  ZYLSpillFile& operator=(const ZYLSpillFile&) = delete;

  // A chunk whose bytes read as zeros.
  HRESULT Allocate(uint64_t& offset);
  void Free(uint64_t offset);
  HRESULT Write(uint64_t offset, const void* data, size_t length);
  HRESULT Read(uint64_t offset, void* data, size_t length);
  // Forgets every chunk and gives the disk space back.
  void Reset();

 private:
  HRESULT EnsureOpen();

  int _fd = -1;
  uint64_t _end = 0;
  std::vector<uint64_t> _free;
};

#endif
