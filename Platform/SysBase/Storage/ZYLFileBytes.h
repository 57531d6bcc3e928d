// Positioned reads and writes of the structured storage's files, with the
// status each system failure maps to.
//
// Layout: a gathered write takes its bytes as a list of parts, each a
// pointer and a length, written one after the other from one file offset
// on; an empty part adds nothing.
//
// Failures: a short write is carried on until every byte is written; what
// the system refuses gives the status of ZYLStorageStatusOfErrno (a write
// that makes no progress counts as a full medium).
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

// Bytes of a write made of parts, each written from where it lies.
struct ZYLBytePart {
  const void* bytes;
  uint64_t length;
};
// Writes the `count` parts' bytes in order, all of them, from `offset` on,
// with as few system calls as the system's limit on parts per call allows.
HRESULT ZYLWriteFileParts(int fd, uint64_t offset, const ZYLBytePart* parts, size_t count);
// Storage status of an errno value, for an operation that reads or writes.
HRESULT ZYLStorageStatusOfErrno(int err, bool writing);

#endif
