#include "ZYLSpillFile.h"

#include "ZYLFileBytes.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

ZYLSpillFile::~ZYLSpillFile() {
  if (_fd >= 0) ::close(_fd);
}

HRESULT ZYLSpillFile::EnsureOpen() {
  if (_fd >= 0) return S_OK;
  const char* dir = std::getenv("TMPDIR");
  std::string pattern = (dir && *dir) ? dir : "/tmp";
  pattern += "/zylspill.XXXXXX";
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return ZYLStorageStatusOfErrno(errno, true);
  ::unlink(pattern.c_str());
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  _fd = fd;
  return S_OK;
}

HRESULT ZYLSpillFile::Allocate(uint64_t& offset) {
  HRESULT hr = EnsureOpen();
  if (FAILED(hr)) return hr;
  if (!_free.empty()) {
    // A chunk given back earlier still holds old bytes.
    static const unsigned char zeros[kChunkSize] = {};
    hr = Write(_free.back(), zeros, kChunkSize);
    if (FAILED(hr)) return hr;
    offset = _free.back();
    _free.pop_back();
    return S_OK;
  }
  // Past the end of the file the bytes read as zeros until written.
  offset = _end;
  _end += kChunkSize;
  return S_OK;
}

void ZYLSpillFile::Free(uint64_t offset) { _free.push_back(offset); }

HRESULT ZYLSpillFile::Write(uint64_t offset, const void* data, size_t length) {
  HRESULT hr = EnsureOpen();
  return FAILED(hr) ? hr : ZYLWriteFileBytes(_fd, offset, data, length);
}

HRESULT ZYLSpillFile::Read(uint64_t offset, void* data, size_t length) {
  if (_fd < 0) {
    std::memset(data, 0, length);
    return S_OK;
  }
  // Allocated chunks never written lie past the end and read as zeros.
  return ZYLReadFileBytes(_fd, offset, data, length);
}

void ZYLSpillFile::Reset() {
  // Chunks past the end must read as zeros again: a file that cannot be
  // emptied is dropped and a fresh one is made on the next allocation.
  if (_fd >= 0 && ::ftruncate(_fd, 0) != 0) {
    ::close(_fd);
    _fd = -1;
  }
  _end = 0;
  _free.clear();
}
