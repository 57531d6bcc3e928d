// Storages of a compound file (the public Compound File Binary format,
// versions 3 and 4: a new file is written in version 3, a rewritten one keeps
// its version and sector size, and the class ids, state bits and times of its
// elements; a storage under which something changed gets a new modification
// time).
//
// Modes: ZYLStgModeRead (0) reads; ZYLStgModeWrite (2) reads and writes, and an
// element opened in mode 2 is created when it does not exist yet (a root file
// is created by its first Commit). A stream opened in mode 2 starts empty.
// A root opened in mode 2 | ZYLStgModeCreate starts empty whatever the file
// holds; its first Commit replaces the file whole.
//
// Writers: a root opened in mode 2 holds an advisory lock on the file until
// it is closed; another writer (in this process or another) is refused with
// STG_E_LOCKVIOLATION, readers are not affected. A commit through a symbolic
// link replaces the link's target; the replaced file's mode, owner and group
// (when permitted) are kept. A commit that finds another file in place than
// the one it opened (written by someone else meanwhile) fails with
// STG_E_LOCKVIOLATION and keeps its changes; so does the commit of a writer
// that opened no file when another writer created it first (of two that
// create one new file, exactly one commit succeeds). A new file gets the
// mode of any new file of the process; the temporary written before it
// takes the file's place is private to its owner (mode 0600).
// Names are UTF-8 (or UTF-16 through the char16_t overloads): 1 to 31 UTF-16
// units, without '/', '\\', ':' or '!'; they may begin with 0x03 or 0x05.
// Names are looked up and kept by their UTF-16 units: a damaged name with a
// surrogate alone is listed with that unit in its three-byte form, opens by
// that text (or by its units) and is rewritten as it is.
// Names compare as the format does (case-insensitively; elements are listed
// by length, then by upper-cased units).
//
// Transactions: every change made under a root is pending until the root's
// Commit, which writes a complete new file beside the old one and renames it
// over it. Commit of a sub-storage does nothing (its changes are the root's).
// Closing a root without Commit drops the pending changes and leaves the file
// untouched. A failing Commit leaves the old file as it was and keeps the
// pending changes for another try; its temporary file is removed, unless it
// holds bytes of large streams written since the last commit (they are
// written there once, as they come): it then stays until the next Commit or
// the root's Close. A root
// opened for reading never writes anything.
//
// Lifetime: the caller owns each storage and stream object and ends it with
// Close (or Release, which is Close(0)); the object is deleted. Objects opened
// under a root may be closed before or after it; once the root is closed
// their calls fail with STG_E_INVALIDHANDLE.
//
// Failures: STG_E_FILENOTFOUND (no such file or element in mode 0),
// STG_E_PATHNOTFOUND (no folder for a new file), STG_E_ACCESSDENIED (no right
// to the file or folder, a file of another user in a folder with the sticky
// bit that a commit could not replace, a write under something opened for
// reading),
// STG_E_INVALIDNAME, STG_E_INVALIDFLAG (another mode), STG_E_MEDIUMFULL,
// STG_E_INVALIDHEADER (not a compound file), STG_E_DOCFILECORRUPT (a damaged
// one: see below), STG_E_FILEALREADYEXISTS (a stream where a storage is asked, or the
// reverse, in mode 2), STG_E_LOCKVIOLATION (another writer).
//
// Damaged files are read as far as the trusted readers of the format read
// them: the tree is walked as they walk it (an element, its left siblings,
// its right siblings, then what lies under it), an element reached a second
// time (a cross link or a cycle) stays where it was reached first, a tree
// pointer out of the directory is taken as absent, an element of an unknown
// kind is left out alone, a root element other than the first is read as a
// storage, the byte-order field is not checked, a name ends at its first zero unit, counts of the header larger
// than the file needs and a mini stream of unknown size are taken as far as
// the file goes, a chain that loops back at its last sector ends there. A
// stream whose chain is broken fails alone (STG_E_DOCFILECORRUPT on its
// reads, or on a commit that would copy it). No read ever answers bytes the
// file does not hold. Such a file opens for writing unless a rewrite would
// lose or change something it holds (an element left out of the tree or
// reached twice, a second root, names equal under the comparison, a name
// without its zero): then the open for writing fails with
// STG_E_DOCFILECORRUPT.
#ifndef ZYLStorage_h
#define ZYLStorage_h

#include <cstdint>
#include <memory>
#include <string>

#include "ZYLStatStg.h"
#include "ZYLTypes.h"

class ZYLCompoundFile;
class ZYLStream;
class ZYLUnicodeString;
struct ZYLStgNode;

class ZYLStorage {
 public:
  // Opens the root storage of the file `path` ('/' or '\\' separate folders).
  static HRESULT OpenRootStg(const char* path, uint32_t mode, ZYLStorage*& out);
  static HRESULT OpenRootStg(const char16_t* path, uint32_t mode, ZYLStorage*& out);
  static HRESULT OpenRootStg(const ZYLUnicodeString& path, uint32_t mode, ZYLStorage*& out);

  HRESULT OpenStorage(const char* name, uint32_t mode, ZYLStorage*& out);
  HRESULT OpenStorage(const char16_t* name, uint32_t mode, ZYLStorage*& out);
  HRESULT OpenStorage(const ZYLUnicodeString& name, uint32_t mode, ZYLStorage*& out);
  HRESULT OpenStream(const char* name, uint32_t mode, ZYLStream*& out);
  HRESULT OpenStream(const char16_t* name, uint32_t mode, ZYLStream*& out);
  HRESULT OpenStream(const ZYLUnicodeString& name, uint32_t mode, ZYLStream*& out);
  // Creates the stream, or empties the one of that name: OpenStream(name, 2).
  HRESULT CreateStream(const char* name, ZYLStream*& out);
  HRESULT CreateStream(const ZYLUnicodeString& name, ZYLStream*& out);

  // One element per call, in name order: S_OK with `out` filled, then
  // ZYLStgEnumEnd (STG_E_INVALIDFLAG) after the last one; the next call starts
  // again from the first. `reserved` is 0.
  HRESULT EnumElements(ZYLStatStg& out, uint32_t reserved);
  // Name (the path for a root; none with ZYLStatNoName), type 1, size 0.
  HRESULT Stat(ZYLStatStg& out, uint32_t flag);
  // Copies every element under this storage into `dest` (opened in mode 2),
  // replacing elements of the same name. No exclusions are supported: the
  // first three arguments are 0, null, null. Within one file the two storages
  // must not contain each other.
  HRESULT CopyTo(uint32_t excludeCount, const IID* excludeIids, const char* const* excludeNames, ZYLStorage* dest);
  HRESULT Commit();
  // Ends this object; for a root, drops what was not committed. `abandon` is
  // accepted for both values: nothing is ever written by Close.
  HRESULT Close(int abandon);
  uint32_t Release();

 private:
  ZYLStorage(std::shared_ptr<ZYLCompoundFile> file, std::shared_ptr<ZYLStgNode> node, uint32_t mode, bool root);
  ~ZYLStorage();
  ZYLStorage(const ZYLStorage&) = delete;
  ZYLStorage& operator=(const ZYLStorage&) = delete;
  HRESULT Usable() const;
  HRESULT OpenElement(const char* name, uint32_t mode, uint8_t type, std::shared_ptr<ZYLStgNode>& out);

  std::shared_ptr<ZYLCompoundFile> _file;
  std::shared_ptr<ZYLStgNode> _node;
  uint32_t _mode;
  bool _root;
  bool _enumStarted = false;
  std::u16string _enumLast;
};

#endif
