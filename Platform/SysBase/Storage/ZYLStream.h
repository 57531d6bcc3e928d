// A stream of a compound file, opened by ZYLStorage::OpenStream or CreateStream.
//
// Lifetime: the caller owns the object and ends it with Close() or Release()
// (the same thing; the object is deleted). A stream stays usable while its
// root storage is open; once the root is closed its calls fail with
// STG_E_INVALIDHANDLE, and it must still be closed.
// Writes land in the root's pending changes; only the root's Commit puts them
// in the file.
#ifndef ZYLStream_h
#define ZYLStream_h

#include <cstddef>
#include <cstdint>
#include <memory>

#include "ZYLFileBytes.h"
#include "ZYLStatStg.h"
#include "ZYLTypes.h"

class ZYLCompoundFile;
struct ZYLStgNode;

class ZYLStream {
 public:
  // Reads up to `length` bytes at the current position; `done` (may be null)
  // gets the count, smaller than `length` only at the end of the stream.
  HRESULT Read(void* buffer, uint32_t length, uint32_t* done);
  // Writes at the current position, growing the stream (STG_E_ACCESSDENIED
  // when opened for reading; STG_E_MEDIUMFULL past 4 GiB - 1).
  HRESULT Write(const void* buffer, uint32_t length, uint32_t* done);
  // Writes the bytes of `count` parts one after the other at the current
  // position, each from where it lies: the stream then holds what one Write
  // of the parts joined would leave, and the failures are Write's
  // (STG_E_INVALIDPOINTER for a part with bytes but no pointer, before
  // anything is written). `done` (may be null) gets the bytes written. Ours,
  // for a writer whose bytes lie in many places: a large stream's runs of
  // neighbouring sectors are each written with one gathered write.
  HRESULT WriteParts(const ZYLBytePart* parts, size_t count, uint64_t* done);
  // Origin ZYLSeekSet, ZYLSeekCur or ZYLSeekEnd; a position before the start
  // is refused (E_INVALIDARG); past the end is allowed (a later write fills
  // the gap with zeros).
  HRESULT Seek(int64_t offset, uint32_t origin, uint64_t* newPosition);
  HRESULT Stat(ZYLStatStg& out, uint32_t flag);
  HRESULT SetSize(uint64_t size);
  HRESULT Close();
  uint32_t Release();

 private:
  friend class ZYLStorage;
  ZYLStream(std::shared_ptr<ZYLCompoundFile> file, std::shared_ptr<ZYLStgNode> node, uint32_t mode);
  ~ZYLStream();
  ZYLStream(const ZYLStream&) = delete;
  ZYLStream& operator=(const ZYLStream&) = delete;
  HRESULT Usable() const;

  std::shared_ptr<ZYLCompoundFile> _file;
  std::shared_ptr<ZYLStgNode> _node;
  uint32_t _mode;
  uint64_t _position = 0;
};

#endif
