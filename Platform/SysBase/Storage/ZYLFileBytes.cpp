/*
 * Moves whole byte ranges between memory and a file at explicit offsets, looping until the system
 * has handled them all. Calls cut off by a signal are repeated, and partial transfers resume where
 * they stopped. The descriptor's own file position is neither used nor moved. Write failures pass
 * through ZYLStorageStatusOfErrno, while a failed read has one fixed status.
 */
#include "ZYLFileBytes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include <sys/uio.h>
#include <unistd.h>

namespace {
// Parts handed to one gathered system call.
constexpr size_t kPartsPerCall = IOV_MAX < 1024 ? IOV_MAX : 1024;
}  // namespace

HRESULT ZYLReadFileBytes(int fd, uint64_t offset, void* buffer, size_t length) {
  char* p = static_cast<char*>(buffer);
  while (length > 0) {
    ssize_t n = ::pread(fd, p, length, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return STG_E_READFAULT;
    if (n == 0) {
      // The file ended early: the rest of the caller's buffer is zeroed, so no stale bytes remain
      // in it.
      std::memset(p, 0, length);
      return S_OK;
    }
    p += n;
    offset += static_cast<uint64_t>(n);
    length -= static_cast<size_t>(n);
  }
  return S_OK;
}

HRESULT ZYLWriteFileBytes(int fd, uint64_t offset, const void* buffer, size_t length) {
  const char* p = static_cast<const char*>(buffer);
  while (length > 0) {
    ssize_t n = ::pwrite(fd, p, length, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    // A write that returns 0 gives no errno, so ENOSPC is passed for it; looping on instead could
    // spin forever.
    if (n <= 0) return ZYLStorageStatusOfErrno(n < 0 ? errno : ENOSPC, true);
    p += n;
    offset += static_cast<uint64_t>(n);
    length -= static_cast<size_t>(n);
  }
  return S_OK;
}

HRESULT ZYLWriteFileParts(int fd, uint64_t offset, const ZYLBytePart* parts, size_t count) {
  if (count == 1) return ZYLWriteFileBytes(fd, offset, parts[0].bytes, static_cast<size_t>(parts[0].length));
  std::vector<iovec> batch;
  batch.reserve(std::min(count, kPartsPerCall));
  size_t next = 0;
  while (next < count || !batch.empty()) {
    while (next < count && batch.size() < kPartsPerCall) {
      const ZYLBytePart& part = parts[next++];
      // Empty parts stay out of the batch: a call made only of them would return 0 and be reported
      // as a full medium.
      if (part.length) batch.push_back(iovec{const_cast<void*>(part.bytes), static_cast<size_t>(part.length)});
    }
    if (batch.empty()) break;
    const ssize_t n = ::pwritev(fd, batch.data(), static_cast<int>(batch.size()), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return ZYLStorageStatusOfErrno(n < 0 ? errno : ENOSPC, true);
    offset += static_cast<uint64_t>(n);
    // Drops what was written; a part written in part keeps its rest.
    auto done = static_cast<size_t>(n);
    size_t first = 0;
    while (first < batch.size() && done >= batch[first].iov_len) done -= batch[first++].iov_len;
    // With parts of 10 and 20 bytes and 14 written, the first is dropped and the second moves on
    // by 4, leaving 16.
    if (first < batch.size()) {
      batch[first].iov_base = static_cast<uint8_t*>(batch[first].iov_base) + done;
      batch[first].iov_len -= done;
    }
    batch.erase(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(first));
  }
  return S_OK;
}

HRESULT ZYLStorageStatusOfErrno(int err, bool writing) {
  switch (err) {
    case ENOENT:
      return writing ? STG_E_PATHNOTFOUND : STG_E_FILENOTFOUND;
    case ENOTDIR:
      return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return STG_E_ACCESSDENIED;
    case ENAMETOOLONG:
      return STG_E_INVALIDNAME;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return STG_E_MEDIUMFULL;
    case ENOMEM:
      return STG_E_INSUFFICIENTMEMORY;
    default:
      return writing ? STG_E_WRITEFAULT : STG_E_READFAULT;
  }
}
