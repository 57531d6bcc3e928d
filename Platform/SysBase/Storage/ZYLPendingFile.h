// The new file of a compound-file writer, written while streams are written.
//
// Role: the bytes of large streams written since the last commit go once,
// straight into sectors of the temporary file that the next commit completes
// and renames over the committed file; the commit then adds only what is not
// there yet (streams copied from the old file, the mini stream, directory and
// tables) and the header.
//
// Layout: the file's sector size; sector n lies at (n + 1) * size (the
// header's sector comes first and is written by the commit). Sectors are
// handed out from the end of the data written so far, or taken back from
// those given back (such a sector is zeroed where a write leaves it
// uncovered). A sector handed out and never written reads as zeros. A list of
// sectors (ZYLSectorRuns) holds kNoSector for a part of a stream not written
// yet (it reads as zeros).
//
// Lifetime: the temporary (see ZYLMakeTempFile) is created by the first call
// that needs it and removed by the destructor, unless ReleaseFile handed it
// over after it was renamed into place. Writeback to the disk is started as
// the file grows by fresh sectors (sectors taken back and written again add
// nothing to it), so that the commit's sync has less to wait for.
//
// Failures: statuses of ZYLStorageStatusOfErrno; STG_E_MEDIUMFULL when the
// format has no more sector numbers.
#ifndef ZYLPendingFile_h
#define ZYLPendingFile_h

#include <cstdint>
#include <string>
#include <vector>

#include "ZYLFileBytes.h"
#include "ZYLSectorRuns.h"
#include "ZYLTypes.h"

class ZYLPendingFile {
 public:
  static constexpr uint32_t kNoSector = ZYLSectorRuns::kNoSector;

  // A temporary beside `base` in `dir`, with sectors of 1 << sectorShift bytes.
  ZYLPendingFile(std::string dir, std::string base, uint32_t sectorShift);
  ~ZYLPendingFile();
  ZYLPendingFile(const ZYLPendingFile&) = delete;
  ZYLPendingFile& operator=(const ZYLPendingFile&) = delete;

  HRESULT EnsureOpen();
  int Fd() const { return _fd; }
  const std::string& Name() const { return _name; }
  // Sectors handed out so far: the data part of the file.
  uint32_t SectorCount() const { return _end; }
  // Whether any sector was handed out (the file holds stream bytes).
  bool HoldsData() const { return _end > 0; }

  // Writes `length` bytes at stream position `pos` of the stream whose
  // sectors are `sectors`, taking the sectors it lacks; runs of neighbouring
  // sectors are written in one piece. `done` is what was written.
  HRESULT Write(ZYLSectorRuns& sectors, uint64_t pos, const void* in, uint64_t length, uint64_t& done);
  // The same for the bytes of `count` parts one after the other (the bytes
  // of one Write of the parts joined): each run of neighbouring sectors takes
  // its share of the parts in one gathered write, from where they lie.
  HRESULT Write(ZYLSectorRuns& sectors, uint64_t pos, const ZYLBytePart* parts, size_t count, uint64_t& done);
  HRESULT Read(const ZYLSectorRuns& sectors, uint64_t pos, void* out, uint64_t length) const;
  // Cuts a stream to `size` bytes: the sectors past it are given back, the
  // cut-off end of its last sector reads as zeros.
  HRESULT Shrink(ZYLSectorRuns& sectors, uint64_t size);
  // Gives back sectors[from...] and drops them from the list. Cannot fail.
  void Free(ZYLSectorRuns& sectors, uint64_t from = 0);
  // Fresh sectors after the data: never written, they read as zeros.
  HRESULT TakeFresh(uint32_t& sector);
  // `count` neighbouring fresh sectors from `first` on.
  HRESULT TakeFresh(uint64_t count, uint32_t& first);

  // Cuts the file to its data part (what a failed commit added goes).
  HRESULT DropTail();
  // After the rename: the file is no longer a temporary; its descriptor is
  // the caller's.
  int ReleaseFile();
  // Closes and removes the temporary.
  void Discard();

 private:
  // Up to `count` neighbouring sectors from `first` on for as many blocks
  // (`got` of them): taken back from the last run given back, else fresh.
  // `firstCovered`, `lastCovered`: whether the write fills the first and the
  // `count`-th block whole.
  HRESULT TakeRun(uint64_t count, bool firstCovered, bool lastCovered, uint32_t& first, uint64_t& got);
  HRESULT ZeroSector(uint32_t sector);
  void StartWriteback();

  std::string _dir, _base, _name;
  uint32_t _shift;
  int _fd = -1;
  uint32_t _end = 0;
  // Sectors given back, as runs of neighbours (a few bytes whatever the
  // size of the stream that gave them back); taken from the back run, lowest
  // sector first, so that a stream written again gets neighbours again.
  struct FreeRun {
    uint32_t first;
    uint32_t count;
  };
  std::vector<FreeRun> _free;
  uint64_t _unflushed = 0;  // bytes the file grew by since writeback was last started
};

#endif
