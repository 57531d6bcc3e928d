/*
 * Turns the storage calls on names and modes into operations on the nodes of one shared
 * ZYLCompoundFile. The overloads for other string types convert their text and end in the `const
 * char*` forms; opening a storage or stream then goes through OpenElement, which checks state,
 * mode and name before it finds or creates the node. Each object shares ownership of the file and
 * its node, so closing a root leaves the other objects in memory but makes Usable refuse their
 * calls. Changes are written only by a Commit on the root.
 */
#include "ZYLStorage.h"

#include <algorithm>

#include "ZYLCompoundFile.h"
#include "ZYLStorageFaults.h"
#include "ZYLStream.h"
#include "ZYLUnicodeString.h"

namespace {

constexpr uint8_t kStorageTypeStorage = 1;
constexpr uint8_t kStorageTypeStream = 2;

// UTF-16 text to UTF-8; false when it is not valid UTF-16.
bool Narrow(const char16_t* text, std::string& out) {
  std::u16string wide(text);
  return ZYLCompoundFile::ToUtf8(wide, out);
}

// An element name's UTF-16 units to UTF-8, a lone surrogate of a damaged
// name included (it converts back to the same unit).
std::string NarrowName(const char16_t* name) {
  std::string out;
  (void)ZYLCompoundFile::ToUtf8(std::u16string(name), out);
  return out;
}

// The UTF-8 text of a platform string; null when it holds a 0 byte, which no
// name or path may.
const char* Text(const ZYLUnicodeString& text) {
  return text.Std().find('\0') == std::string::npos ? text.ConvertToChar() : nullptr;
}

}  // namespace

ZYLStorage::ZYLStorage(std::shared_ptr<ZYLCompoundFile> file, std::shared_ptr<ZYLStgNode> node, uint32_t mode,
                       bool root)
    : _file(std::move(file)), _node(std::move(node)), _mode(mode), _root(root) {}

ZYLStorage::~ZYLStorage() = default;

// A handle can outlive its element: the shared pointer keeps the node in memory after it is marked
// removed, so this test, not the pointer, tells whether it may still be used.
HRESULT ZYLStorage::Usable() const {
  return _file->IsOpen() && !_node->removed ? S_OK : STG_E_INVALIDHANDLE;
}

HRESULT ZYLStorage::OpenRootStg(const char* path, uint32_t mode, ZYLStorage*& out) {
  out = nullptr;
  if (!path) return STG_E_INVALIDPOINTER;
  // Create is accepted only together with write; 0x1000 alone is refused.
  if (mode != ZYLStgModeRead && mode != ZYLStgModeWrite && mode != (ZYLStgModeWrite | ZYLStgModeCreate))
    return STG_E_INVALIDFLAG;
  std::string p(path);
  if (p.empty()) return STG_E_INVALIDNAME;
  std::replace(p.begin(), p.end(), '\\', '/');
  std::shared_ptr<ZYLCompoundFile> file;
  HRESULT hr = ZYLCompoundFile::Open(p, mode, file);
  if (FAILED(hr)) return hr;
  std::shared_ptr<ZYLStgNode> root = file->Root();
  // The create bit matters only to the open above. It is taken off (0x1002 becomes 2) because
  // later checks compare `_mode` with ZYLStgModeWrite for equality; with the bit left in, every
  // write and Commit under this root would be denied.
  out = new ZYLStorage(std::move(file), std::move(root), mode & ~ZYLStgModeCreate, true);
  return S_OK;
}

HRESULT ZYLStorage::OpenRootStg(const char16_t* path, uint32_t mode, ZYLStorage*& out) {
  out = nullptr;
  if (!path) return STG_E_INVALIDPOINTER;
  std::string narrow;
  if (!Narrow(path, narrow)) return STG_E_INVALIDNAME;
  return OpenRootStg(narrow.c_str(), mode, out);
}

// Common path of OpenStorage and OpenStream. `out` stays empty on every failure before CreateChild
// is reached, and a node is created only in write mode, after the name was not found.
HRESULT ZYLStorage::OpenElement(const char* name, uint32_t mode, uint8_t type, std::shared_ptr<ZYLStgNode>& out) {
  out.reset();
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  if (mode != ZYLStgModeRead && mode != ZYLStgModeWrite) return STG_E_INVALIDFLAG;
  std::u16string wide;
  hr = ZYLCompoundFile::CheckName(name, wide);
  if (FAILED(hr)) return hr;
  // Tested before the lookup, so a write under a storage opened for reading is denied whether or
  // not the element exists.
  if (mode == ZYLStgModeWrite && (_mode != ZYLStgModeWrite || !_file->IsWritable())) return STG_E_ACCESSDENIED;
  std::shared_ptr<ZYLStgNode> found = _file->Find(*_node, wide);
  if (found) {
    // An element of the other kind counts as absent to a reader, but blocks a writer, since its
    // name is taken.
    if (found->type != type) return mode == ZYLStgModeRead ? STG_E_FILENOTFOUND : STG_E_FILEALREADYEXISTS;
    hr = ZYLStorageFaults::Take(ZYLStorageFaults::Open);
    if (FAILED(hr)) return hr;
    out = std::move(found);
    return S_OK;
  }
  // A name with a surrogate alone only finds an element a damaged file holds.
  if (!ZYLCompoundFile::IsSoundName(wide)) return STG_E_INVALIDNAME;
  if (mode == ZYLStgModeRead) return STG_E_FILENOTFOUND;
  return _file->CreateChild(*_node, wide, type, out);
}

HRESULT ZYLStorage::OpenStorage(const char* name, uint32_t mode, ZYLStorage*& out) {
  out = nullptr;
  std::shared_ptr<ZYLStgNode> node;
  HRESULT hr = OpenElement(name, mode, kStorageTypeStorage, node);
  if (FAILED(hr)) return hr;
  out = new ZYLStorage(_file, std::move(node), mode, false);
  return S_OK;
}

HRESULT ZYLStorage::OpenStorage(const char16_t* name, uint32_t mode, ZYLStorage*& out) {
  out = nullptr;
  if (!name) return STG_E_INVALIDNAME;
  return OpenStorage(NarrowName(name).c_str(), mode, out);
}

HRESULT ZYLStorage::OpenStream(const char* name, uint32_t mode, ZYLStream*& out) {
  out = nullptr;
  std::shared_ptr<ZYLStgNode> node;
  HRESULT hr = OpenElement(name, mode, kStorageTypeStream, node);
  if (FAILED(hr)) return hr;
  // Whoever opens a stream for writing writes it whole: what was there goes,
  // so a shorter content leaves no stale tail behind.
  if (mode == ZYLStgModeWrite) _file->Truncate(*node);
  // By now the stream is already empty in the pending state, so opening for writing is itself a
  // change that the root's Commit will write, even if nothing is written afterwards.
  out = new ZYLStream(_file, std::move(node), mode);
  return S_OK;
}

HRESULT ZYLStorage::OpenStream(const char16_t* name, uint32_t mode, ZYLStream*& out) {
  out = nullptr;
  if (!name) return STG_E_INVALIDNAME;
  return OpenStream(NarrowName(name).c_str(), mode, out);
}

HRESULT ZYLStorage::CreateStream(const char* name, ZYLStream*& out) { return OpenStream(name, ZYLStgModeWrite, out); }

HRESULT ZYLStorage::OpenRootStg(const ZYLUnicodeString& path, uint32_t mode, ZYLStorage*& out) {
  out = nullptr;
  const char* text = Text(path);
  // Text that holds a 0 byte is answered here as a bad name; passed on as null it would come back
  // as STG_E_INVALIDPOINTER.
  return text ? OpenRootStg(text, mode, out) : STG_E_INVALIDNAME;
}

HRESULT ZYLStorage::OpenStorage(const ZYLUnicodeString& name, uint32_t mode, ZYLStorage*& out) {
  return OpenStorage(Text(name), mode, out);
}

HRESULT ZYLStorage::OpenStream(const ZYLUnicodeString& name, uint32_t mode, ZYLStream*& out) {
  return OpenStream(Text(name), mode, out);
}

HRESULT ZYLStorage::CreateStream(const ZYLUnicodeString& name, ZYLStream*& out) {
  return OpenStream(Text(name), ZYLStgModeWrite, out);
}

// The position is kept as the last name listed, not as an iterator, so children may be added or
// removed between calls. If "b" was listed and then removed, the next call goes on with the first
// name after "b". This relies on `children` being sorted by NameLess.
HRESULT ZYLStorage::EnumElements(ZYLStatStg& out, uint32_t /*reserved*/) {
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  const auto& kids = _node->children;
  auto it = kids.begin();
  if (_enumStarted)
    it = std::upper_bound(kids.begin(), kids.end(), _enumLast, [](const std::u16string& n, const auto& c) {
      return ZYLCompoundFile::NameLess(n, c->name);
    });
  if (it == kids.end()) {
    // Forgetting the position makes the next call start over. An empty storage gets here on its
    // first call.
    _enumStarted = false;
    _enumLast.clear();
    return ZYLStgEnumEnd;
  }
  const ZYLStgNode& e = **it;
  ZYLCompoundFile::ToUtf8(e.name, out.name);
  out.type = e.type == kStorageTypeStream ? ZYLStgTypeStream : ZYLStgTypeStorage;
  out.size = e.type == kStorageTypeStream ? e.size : 0;
  _enumLast = e.name;
  _enumStarted = true;
  return S_OK;
}

HRESULT ZYLStorage::Stat(ZYLStatStg& out, uint32_t flag) {
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  out.name.clear();
  if (!(flag & ZYLStatNoName)) {
    if (_root)
      out.name = _file->Path();
    else
      ZYLCompoundFile::ToUtf8(_node->name, out.name);
  }
  out.type = ZYLStgTypeStorage;
  out.size = 0;
  return S_OK;
}

HRESULT ZYLStorage::CopyTo(uint32_t excludeCount, const IID* excludeIids, const char* const* excludeNames,
                           ZYLStorage* dest) {
  if (excludeCount != 0 || excludeIids || excludeNames) return E_NOTIMPL;
  if (!dest) return STG_E_INVALIDPOINTER;
  HRESULT hr = Usable();
  if (SUCCEEDED(hr)) hr = dest->Usable();
  if (FAILED(hr)) return hr;
  // Only the destination needs write mode; the source may be open for reading.
  if (dest->_mode != ZYLStgModeWrite) return STG_E_ACCESSDENIED;
  return ZYLCompoundFile::CopyTree(*_file, _node, *dest->_file, dest->_node);
}

HRESULT ZYLStorage::Commit() {
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  // Success here means nothing was written: a sub-storage's changes stay pending until the root
  // commits, and this holds for one opened for reading too.
  if (!_root) return S_OK;
  if (_mode != ZYLStgModeWrite) return STG_E_ACCESSDENIED;
  return _file->Commit();
}

// The object deletes itself, so the pointer must not be used after Close or Release. Only a root
// closes the file; closing a sub-storage just drops its share of the file and node.
HRESULT ZYLStorage::Close(int /*abandon*/) {
  if (_root) _file->Close();
  delete this;
  return S_OK;
}

uint32_t ZYLStorage::Release() {
  Close(0);
  return 0;
}
