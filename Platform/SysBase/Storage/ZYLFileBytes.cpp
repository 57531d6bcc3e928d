#include "ZYLFileBytes.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

HRESULT ZYLReadFileBytes(int fd, uint64_t offset, void* buffer, size_t length) {
  char* p = static_cast<char*>(buffer);
  while (length > 0) {
    ssize_t n = ::pread(fd, p, length, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return STG_E_READFAULT;
    if (n == 0) {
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
    if (n <= 0) return ZYLStorageStatusOfErrno(n < 0 ? errno : ENOSPC, true);
    p += n;
    offset += static_cast<uint64_t>(n);
    length -= static_cast<size_t>(n);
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
