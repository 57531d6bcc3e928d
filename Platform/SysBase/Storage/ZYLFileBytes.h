// Positioned reads and writes of the structured storage's files, with the
// status each system failure maps to.
#ifndef ZYLFileBytes_h
#define ZYLFileBytes_h

#include <cstddef>
#include <cstdint>

#include "ZYLTypes.h"

// Reads `length` bytes at `offset`; what lies past the end of the file reads
// as zeros. STG_E_READFAULT on a failure.
HRESULT ZYLReadFileBytes(int fd, uint64_t offset, void* buffer, size_t length);
// Writes all `length` bytes at `offset`.
HRESULT ZYLWriteFileBytes(int fd, uint64_t offset, const void* buffer, size_t length);
// Storage status of an errno value, for an operation that reads or writes.
HRESULT ZYLStorageStatusOfErrno(int err, bool writing);

#endif
