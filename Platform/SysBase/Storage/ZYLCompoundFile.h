// Engine of the structured storage: one open compound file (the public Compound
// File Binary format, versions 3 and 4; a new file is written in version 3, a
// rewritten one keeps its version and sector size).
//
// The tree of storages and streams is held in memory; stream bytes are not.
// Bytes already in the file are read from it on demand, and so is its sector
// table (ZYLFatReader); a stream's chain is kept as runs of neighbouring
// sectors, and a commit writes the new table in pieces (ZYLFatWriter), so
// memory does not grow with the size of the streams. Bytes written since
// the last commit go straight into the sectors of the next file (a temporary
// beside the old one, see ZYLPendingFile), those of small streams (under the
// mini-stream cutoff, bound for the mini stream) into a private spill file.
// A commit completes the new file and renames it over the old one, so the old
// file is either wholly kept or wholly replaced. A rewrite keeps what the file held
// for each element (class id, state bits, times) and stamps the modification
// time of each storage under which something changed. Used by ZYLStorage and
// ZYLStream only.
#ifndef ZYLCompoundFile_h
#define ZYLCompoundFile_h

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ZYLFatReader.h"
#include "ZYLFileBytes.h"
#include "ZYLFileReplace.h"
#include "ZYLSectorRuns.h"
#include "ZYLTypes.h"

class ZYLPendingFile;
class ZYLSpillFile;

// One element of the tree.
struct ZYLStgNode {
  std::u16string name;
  uint8_t type = 0;  // 1 storage, 2 stream, 5 root
  uint8_t clsid[16] = {};
  uint32_t stateBits = 0;
  uint64_t created = 0;   // times as the file keeps them (100 ns since 1601)
  uint64_t modified = 0;
  bool changed = false;   // something below changed since the last commit
  ZYLStgNode* parent = nullptr;  // valid while the node is not removed
  bool removed = false;
  std::vector<std::shared_ptr<ZYLStgNode>> children;  // sorted by NameLess

  // Where a stream's bytes are: in the committed file, in spill chunks, or
  // in sectors of the new file.
  enum class Bytes : uint8_t { Spill, Committed, New };
  uint64_t size = 0;
  Bytes bytes = Bytes::Spill;
  uint32_t start = 0;
  bool chainReady = false;
  ZYLSectorRuns chain;            // committed sectors or mini sectors, checked on first use
  std::vector<uint64_t> chunks;   // spill offsets; kNoChunk reads as zeros
  ZYLSectorRuns sectors;          // sectors of the new file; kNoSector reads as zeros
};

class ZYLCompoundFile {
 public:
  using NodePtr = std::shared_ptr<ZYLStgNode>;

  static constexpr uint32_t kMaxNameUnits = 31;

  // Opens `path` (mode 0 read, 2 read-write creating the file at the first
  // commit when it does not exist yet). `path` is a file-system path.
  static HRESULT Open(const std::string& path, uint32_t mode, std::shared_ptr<ZYLCompoundFile>& out);

  ~ZYLCompoundFile();
  ZYLCompoundFile(const ZYLCompoundFile&) = delete;
  ZYLCompoundFile& operator=(const ZYLCompoundFile&) = delete;

  bool IsOpen() const { return _open; }
  bool IsWritable() const { return _writable; }
  const std::string& Path() const { return _path; }
  const NodePtr& Root() const { return _root; }

  // Child of `parent` named `name` (case-insensitive as the format compares).
  NodePtr Find(const ZYLStgNode& parent, const std::u16string& name) const;
  // New empty storage (type 1) or stream (type 2) under `parent`.
  HRESULT CreateChild(ZYLStgNode& parent, const std::u16string& name, uint8_t type, NodePtr& out);
  // Takes `child` and its subtree out of `parent`; objects still holding it fail.
  void RemoveChild(ZYLStgNode& parent, const NodePtr& child);

  HRESULT ReadStream(ZYLStgNode& node, uint64_t pos, void* buffer, uint32_t length, uint32_t& done);
  HRESULT WriteStream(ZYLStgNode& node, uint64_t pos, const void* buffer, uint32_t length, uint32_t& done);
  // The same for the bytes of `count` parts one after the other: the stream
  // holds what one WriteStream of the parts joined leaves. A stream in sectors
  // of the new file takes each run of neighbouring sectors' share in one
  // gathered write; a small one takes the parts in turn.
  HRESULT WriteStream(ZYLStgNode& node, uint64_t pos, const ZYLBytePart* parts, size_t count, uint64_t& done);
  HRESULT SetStreamSize(ZYLStgNode& node, uint64_t size);
  // Empties a stream (a stream opened for writing starts empty). Cannot fail.
  void Truncate(ZYLStgNode& node);
  // Gives back the sector list cached for reading a stream.
  static void ForgetChain(ZYLStgNode& node);

  // Writes the whole tree to a new file and puts it in place of the old one.
  HRESULT Commit();
  // Drops every uncommitted change and closes the file. Never writes.
  void Close();

  // Copies the elements under `from` into `to` (replacing same-named ones).
  static HRESULT CopyTree(ZYLCompoundFile& src, const NodePtr& from, ZYLCompoundFile& dst, const NodePtr& to);

  // Name rules of the format.
  static int CompareNames(const std::u16string& a, const std::u16string& b);
  // A total order: CompareNames, then the units as they are.
  static bool NameLess(const std::u16string& a, const std::u16string& b);
  // UTF-8 element name to UTF-16; STG_E_INVALIDNAME when it breaks the rules.
  // A lone surrogate passes (it finds an element of a damaged file); see
  // IsSoundName for a name to be created.
  static HRESULT CheckName(const char* utf8, std::u16string& out);
  // Whether every surrogate of `name` has its pair: only such names are given
  // to new elements.
  static bool IsSoundName(const std::u16string& name);
  // UTF-16 to UTF-8. A surrogate without its pair (a damaged name) is
  // written in the three-byte form of its unit, so that the name converts
  // back to the same units; it gives false.
  static bool ToUtf8(const std::u16string& in, std::string& out);
  // UTF-8 to UTF-16; a lone surrogate in its three-byte form gives its unit.
  static bool ToUtf16(const char* utf8, std::u16string& out);

 private:
  ZYLCompoundFile() = default;

  HRESULT Load();
  HRESULT ReadAt(uint64_t offset, void* buffer, size_t length) const;
  HRESULT ReadSector(uint32_t sector, std::vector<uint8_t>& buffer) const;
  HRESULT EnsureChain(ZYLStgNode& node);
  HRESULT WalkToEnd(uint32_t start, ZYLSectorRuns& out, bool* clean = nullptr) const;
  HRESULT WriteNewFile(ZYLPendingFile& file, uint32_t& fatStart, uint32_t& fatCount, std::vector<uint32_t>& miniFat,
                       std::vector<uint32_t>& starts, std::vector<ZYLStgNode*>& order, uint32_t& miniStart,
                       uint64_t& miniBytes, uint32_t& total);
  static void Dismantle(std::shared_ptr<ZYLStgNode> top);
  static void MarkChanged(ZYLStgNode* node);
  HRESULT Pending(ZYLPendingFile*& out);
  // Makes the bytes of a committed stream writable: copied into the spill
  // (a small stream) or into the new file.
  HRESULT Detach(ZYLStgNode& node);
  // A small stream grown past the cutoff moves from the spill into the new file.
  HRESULT SpillToNewFile(ZYLStgNode& node);
  void FreeBytes(ZYLStgNode& node);
  bool IsMini(const ZYLStgNode& node) const;

  std::string _path;
  std::string _target;  // _path with its symbolic links followed
  ZYLFileId _fileId;    // the file _fd holds
  bool _writable = false;
  bool _open = false;
  int _fd = -1;  // the committed file, or -1 when there is none yet
  uint64_t _fileSize = 0;
  bool _keepsDamage = false;  // a rewrite would lose or change what the file holds
  uint32_t _sectorShift = 9;  // kept by a rewrite, with the version it goes with
  uint32_t _numSectors = 0;
  ZYLFatReader _fat;  // read from the file as chains are walked
  std::vector<uint32_t> _miniFat;
  ZYLSectorRuns _miniStreamChain;
  uint64_t _miniStreamSize = 0;
  NodePtr _root;
  std::unique_ptr<ZYLSpillFile> _spill;
  std::unique_ptr<ZYLPendingFile> _pending;  // the next file, once something needs it
};

#endif
