/*
 * Offers compound-file storages on a byte array by working on a scratch file. Creating or opening
 * a storage prepares a file in a private folder, opens it as a ZYLStorage root and wraps that
 * root; opening first copies the byte array into the file. Streams work on the root, and Commit
 * alone writes the file back to the byte array, so changes that are not committed do not reach it.
 * Each object handed out starts with one reference, which belongs to the caller.
 */
#include "ZYLWinDocfile.h"

#include "ZYLStorage.h"
#include "ZYLStream.h"
#include "ZYLWinCounted.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

const IID IID_ILockBytes = {0x0000000a, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IStream = {0x0000000c, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IStorage = {0x0000000b, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const CLSID CLSID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

namespace {

constexpr const char* kClassStream = "ZYLClassId";
constexpr size_t kGuidBytes = 16;
constexpr size_t kCopyChunk = 64 * 1024;

// Goes up and down with the constructor and destructor of the storages, so a storage that is never
// released stays visible in the count.
std::atomic<int> gLiveStorages{0};

// ---------------------------------------------------------------------------
// Scratch files: one private folder per process, one file per storage.
// ---------------------------------------------------------------------------

// The folder goes at the end of the process (empty by then: each file goes
// with its storage).
struct PrivateFolder {
  PrivateFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = (base && *base) ? base : "/tmp";
    pattern += "/zylole-XXXXXX";
    // mkdtemp writes the final name into the string in place. On failure the path stays empty,
    // which the functions that need a scratch file turn into STG_E_MEDIUMFULL.
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~PrivateFolder() {
    // rmdir removes only an empty folder, so a file still there keeps the folder too.
    if (!_path.empty()) ::rmdir(_path.c_str());
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  std::string _path;
};

const std::string& ScratchFolder() {
  static const PrivateFolder folder;
  return folder._path;
}

std::string NewScratchPath() {
  static std::atomic<unsigned> counter{0};
  const std::string& folder = ScratchFolder();
  if (folder.empty()) return std::string();
  // The atomic counter gives each storage its own name, docfile-1, docfile-2 and so on, even when
  // several are made at once.
  return folder + "/docfile-" + std::to_string(++counter) + ".stg";
}

// The file's bytes whole; false when it cannot be read.
bool ReadWholeFile(const std::string& iPath, std::vector<unsigned char>& oBytes) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(iPath.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  oBytes.clear();
  unsigned char chunk[4096];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) oBytes.insert(oBytes.end(), chunk, chunk + got);
  // fread returns 0 both at the end of the file and on an error, and only ferror tells them apart.
  return !std::ferror(file.get());
}

// Writes the numeric fields lowest byte first whatever the machine's own order: a Data1 of
// 0x0000000b becomes 0b 00 00 00. GetGuid reads them back the same way, so the two must change
// together.
void PutGuid(const CLSID& iClass, unsigned char* oBytes) {
  for (int i = 0; i < 4; ++i) oBytes[i] = static_cast<unsigned char>(iClass.Data1 >> (8 * i));
  for (int i = 0; i < 2; ++i) oBytes[4 + i] = static_cast<unsigned char>(iClass.Data2 >> (8 * i));
  for (int i = 0; i < 2; ++i) oBytes[6 + i] = static_cast<unsigned char>(iClass.Data3 >> (8 * i));
  std::memcpy(oBytes + 8, iClass.Data4, 8);
}

CLSID GetGuid(const unsigned char* iBytes) {
  CLSID out{};
  for (int i = 0; i < 4; ++i) out.Data1 |= static_cast<uint32_t>(iBytes[i]) << (8 * i);
  out.Data2 = static_cast<uint16_t>(iBytes[4] | (iBytes[5] << 8));
  out.Data3 = static_cast<uint16_t>(iBytes[6] | (iBytes[7] << 8));
  std::memcpy(out.Data4, iBytes + 8, 8);
  return out;
}

// The root entry of the file keeps no times (both 0), so that equal contents
// give equal bytes: the root entry is the first entry of the first directory
// sector.
void ClearRootTimes(std::vector<unsigned char>& ioFile) {
  constexpr size_t kHeaderBytes = 512, kShiftAt = 0x1E, kFirstDirAt = 0x30;
  constexpr size_t kTimesAt = 0x64, kTimesBytes = 16, kEntryBytes = 128;
  if (ioFile.size() < kHeaderBytes) return;
  const unsigned shift = ioFile[kShiftAt] | (ioFile[kShiftAt + 1] << 8);
  // The sector size is a power of two given by this shift, from 512 bytes (9) to 4096 (12). Other
  // values leave the file untouched.
  if (shift < 9 || shift > 12) return;
  uint32_t first = 0;
  for (int i = 0; i < 4; ++i) first |= static_cast<uint32_t>(ioFile[kFirstDirAt + i]) << (8 * i);
  // Sector 0 comes after the space of one sector taken by the header, hence the + 1: with first =
  // 1 and shift = 9 the entry is at 2 * 512 = 1024. The 64-bit type keeps a large sector number
  // from wrapping round below the size check.
  const uint64_t entry = (static_cast<uint64_t>(first) + 1) << shift;
  if (entry + kEntryBytes > ioFile.size()) return;
  std::memset(ioFile.data() + entry + kTimesAt, 0, kTimesBytes);
}

// ---------------------------------------------------------------------------
// Byte array on global memory.
// ---------------------------------------------------------------------------

class LockBytesOnGlobal : public ZYLWinCounted<ILockBytes> {
 public:
  LockBytesOnGlobal(HGLOBAL iBlock, bool iDeleteOnRelease) : _block(iBlock), _delete(iDeleteOnRelease) {}

  HRESULT QueryInterface(const IID& iIID, void** oObject) override {
    if (!oObject) return E_POINTER;
    *oObject = nullptr;
    if (iIID == IID_IUnknown || iIID == IID_ILockBytes) return Give(static_cast<ILockBytes*>(this), oObject);
    return E_NOINTERFACE;
  }
  HRESULT ReadAt(uint64_t iOffset, void* oBuffer, uint32_t iCount, uint32_t* oRead) override {
    const size_t size = GlobalSize(_block);
    uint32_t done = 0;
    if (iOffset < size) {
      // A read across the end gives what is left: 20 bytes asked at offset 90 of a 100-byte block
      // give 10. At or past the end it gives 0 bytes and still S_OK, so callers must look at the
      // count.
      done = static_cast<uint32_t>(std::min<uint64_t>(iCount, size - iOffset));
      std::memcpy(oBuffer, static_cast<unsigned char*>(GlobalLock(_block)) + iOffset, done);
      GlobalUnlock(_block);
    }
    if (oRead) *oRead = done;
    return S_OK;
  }
  HRESULT WriteAt(uint64_t iOffset, const void* iBuffer, uint32_t iCount, uint32_t* oWritten) override {
    // Set before anything can fail, so a failed write reports 0 bytes.
    if (oWritten) *oWritten = 0;
    // A write past the end grows the block first. Writing 20 bytes at offset 100 of a 50-byte
    // block makes it 120 bytes long, and the gap from 50 to 99 reads as zeros because of
    // GMEM_ZEROINIT.
    if (iOffset + iCount > GlobalSize(_block)) {
      HRESULT hr = SetSize(iOffset + iCount);
      if (FAILED(hr)) return hr;
    }
    std::memcpy(static_cast<unsigned char*>(GlobalLock(_block)) + iOffset, iBuffer, iCount);
    GlobalUnlock(_block);
    if (oWritten) *oWritten = iCount;
    return S_OK;
  }
  HRESULT Flush() override { return S_OK; }
  HRESULT SetSize(uint64_t iSize) override {
    return GlobalReAlloc(_block, static_cast<size_t>(iSize), GMEM_ZEROINIT) ? S_OK : STG_E_MEDIUMFULL;
  }
  HRESULT GetSize(uint64_t* oSize) override {
    if (!oSize) return E_POINTER;
    *oSize = GlobalSize(_block);
    return S_OK;
  }
  // Lends the handle: the block stays under the ownership rule chosen at construction.
  HGLOBAL Block() const { return _block; }

 private:
  ~LockBytesOnGlobal() override {
    // Without the flag the block outlives this object, and whoever holds the handle must free it.
    if (_delete) GlobalFree(_block);
  }
  HGLOBAL _block;
  bool _delete;
};

// ---------------------------------------------------------------------------
// Streams and storages.
// ---------------------------------------------------------------------------

class StreamOnStorage : public ZYLWinCounted<IStream> {
 public:
  // Takes over the caller's reference on the stream without adding one; the destructor gives it
  // back.
  explicit StreamOnStorage(ZYLStream* iStream) : _stream(iStream) {}

  HRESULT QueryInterface(const IID& iIID, void** oObject) override {
    if (!oObject) return E_POINTER;
    *oObject = nullptr;
    if (iIID == IID_IUnknown || iIID == IID_IStream) return Give(static_cast<IStream*>(this), oObject);
    return E_NOINTERFACE;
  }
  HRESULT Read(void* oBuffer, uint32_t iCount, uint32_t* oRead) override {
    return _stream->Read(oBuffer, iCount, oRead);
  }
  HRESULT Write(const void* iBuffer, uint32_t iCount, uint32_t* oWritten) override {
    return _stream->Write(iBuffer, iCount, oWritten);
  }
  HRESULT Seek(int64_t iMove, uint32_t iOrigin, uint64_t* oPosition) override {
    return _stream->Seek(iMove, iOrigin, oPosition);
  }

 private:
  ~StreamOnStorage() override { _stream->Release(); }
  ZYLStream* _stream;
};

class DocfileOnLockBytes : public ZYLWinCounted<IStorage> {
 public:
  // Takes over the root and the scratch file; holds the byte array.
  DocfileOnLockBytes(ILockBytes* iBytes, ZYLStorage* iRoot, std::string iPath)
      : _bytes(iBytes), _root(iRoot), _path(std::move(iPath)) {
    // The byte array is shared with the caller, so it gets its own reference here, while the root
    // and the file are simply taken over.
    _bytes->AddRef();
    ++gLiveStorages;
  }

  HRESULT QueryInterface(const IID& iIID, void** oObject) override {
    if (!oObject) return E_POINTER;
    *oObject = nullptr;
    if (iIID == IID_IUnknown || iIID == IID_IStorage) return Give(static_cast<IStorage*>(this), oObject);
    return E_NOINTERFACE;
  }
  HRESULT CreateStream(const char* iName, uint32_t, uint32_t, uint32_t, IStream** oStream) override {
    if (!oStream) return STG_E_INVALIDPOINTER;
    *oStream = nullptr;
    ZYLStream* stream = nullptr;
    HRESULT hr = _root->CreateStream(iName, stream);
    if (FAILED(hr)) return hr;
    *oStream = new StreamOnStorage(stream);
    return S_OK;
  }
  HRESULT OpenStream(const char* iName, void*, uint32_t iMode, uint32_t, IStream** oStream) override {
    if (!oStream) return STG_E_INVALIDPOINTER;
    *oStream = nullptr;
    // An existing stream can be opened for reading only, and a mode that asks for writing is
    // refused before the root is touched.
    if (iMode & (STGM_WRITE | STGM_READWRITE)) return STG_E_INVALIDFLAG;
    ZYLStream* stream = nullptr;
    const HRESULT hr = _root->OpenStream(iName, ZYLStgModeRead, stream);
    if (FAILED(hr)) return hr;
    *oStream = new StreamOnStorage(stream);
    return S_OK;
  }
  // Writes the compound file and copies it into the byte array whole.
  HRESULT Commit(uint32_t) override {
    // The root must write its own file first, because the bytes are then read back from that file
    // and not from the root.
    HRESULT hr = _root->Commit();
    if (FAILED(hr)) return hr;
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(_path, bytes)) return STG_E_READFAULT;
    ClearRootTimes(bytes);
    // Setting the size first cuts off the tail of an earlier, longer content, and spares the block
    // growing with each chunk.
    hr = _bytes->SetSize(bytes.size());
    uint32_t written = 0;
    // Goes on by what was really written, in chunks of at most 64 KB, and stops at the first
    // error.
    for (size_t at = 0; SUCCEEDED(hr) && at < bytes.size(); at += written) {
      const auto count = static_cast<uint32_t>(std::min(kCopyChunk, bytes.size() - at));
      hr = _bytes->WriteAt(at, bytes.data() + at, count, &written);
    }
    return hr;
  }
  HRESULT SetClass(const CLSID& iClass) override {
    unsigned char raw[kGuidBytes];
    PutGuid(iClass, raw);
    ZYLStream* stream = nullptr;
    // The class is kept as an ordinary stream of 16 bytes in the root, so it reaches the byte
    // array with the next Commit like other content.
    HRESULT hr = _root->CreateStream(kClassStream, stream);
    if (FAILED(hr)) return hr;
    uint32_t done = 0;
    hr = stream->Write(raw, sizeof raw, &done);
    stream->Release();
    return hr;
  }
  HRESULT GetClass(CLSID* oClass) override {
    if (!oClass) return E_POINTER;
    *oClass = CLSID_NULL;
    ZYLStream* stream = nullptr;
    // A storage whose class was never set is no error: the answer is S_OK with CLSID_NULL. A
    // stream shorter than 16 bytes gives the same.
    if (FAILED(_root->OpenStream(kClassStream, ZYLStgModeRead, stream))) return S_OK;
    unsigned char raw[kGuidBytes];
    uint32_t done = 0;
    const HRESULT hr = stream->Read(raw, sizeof raw, &done);
    stream->Release();
    if (SUCCEEDED(hr) && done == sizeof raw) *oClass = GetGuid(raw);
    return SUCCEEDED(hr) ? S_OK : hr;
  }

 private:
  ~DocfileOnLockBytes() override {
    // The root is closed before its file is unlinked and before the byte array is released.
    // Nothing is committed here.
    _root->Close(0);
    ::unlink(_path.c_str());
    _bytes->Release();
    --gLiveStorages;
  }
  ILockBytes* _bytes;
  ZYLStorage* _root;
  std::string _path;
};

// The scratch file removed unless kept.
class ScratchFile {
 public:
  explicit ScratchFile(std::string iPath) : _path(std::move(iPath)) {}
  ~ScratchFile() {
    if (!_path.empty()) ::unlink(_path.c_str());
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string& Path() const { return _path; }
  // Hands the path over and leaves an empty one behind, which tells the destructor that the file
  // now has another owner.
  std::string Keep() { return std::exchange(_path, std::string()); }

 private:
  std::string _path;
};

// Copies the byte array into the scratch file, bounded by its size.
HRESULT CopyToFile(ILockBytes* iBytes, const std::string& iPath) {
  uint64_t size = 0;
  HRESULT hr = iBytes->GetSize(&size);
  if (FAILED(hr)) return hr;
  // O_EXCL makes the call fail if the name already exists, and 0600 keeps the file to the current
  // user.
  const int fd = ::open(iPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return STG_E_WRITEFAULT;
  std::vector<unsigned char> chunk(kCopyChunk);
  for (uint64_t at = 0; SUCCEEDED(hr) && at < size;) {
    uint32_t got = 0;
    hr = iBytes->ReadAt(at, chunk.data(), static_cast<uint32_t>(std::min<uint64_t>(kCopyChunk, size - at)), &got);
    // No bytes before the announced size would repeat the loop for ever, so it counts as a read
    // fault.
    if (SUCCEEDED(hr) && got == 0) hr = STG_E_READFAULT;
    if (SUCCEEDED(hr) && ::write(fd, chunk.data(), got) != static_cast<ssize_t>(got)) hr = STG_E_WRITEFAULT;
    at += got;
  }
  // close may be the first to report that data could not be written. An earlier error is kept, as
  // it tells more.
  if (::close(fd) != 0 && SUCCEEDED(hr)) hr = STG_E_WRITEFAULT;
  return hr;
}

}  // namespace

HRESULT CreateILockBytesOnHGlobal(HGLOBAL iBlock, int iDeleteOnRelease, ILockBytes** oBytes) {
  if (!oBytes) return E_INVALIDARG;
  *oBytes = nullptr;
  // Without a block from the caller an empty one is made, which grows as bytes are written.
  HGLOBAL block = iBlock ? iBlock : GlobalAlloc(GMEM_MOVEABLE, 0);
  if (!block) return E_OUTOFMEMORY;
  *oBytes = new LockBytesOnGlobal(block, iDeleteOnRelease != 0);
  return S_OK;
}

HRESULT GetHGlobalFromILockBytes(ILockBytes* iBytes, HGLOBAL* oBlock) {
  if (!oBlock) return E_INVALIDARG;
  *oBlock = nullptr;
  // Only this file's own byte arrays have a block to give. Another implementation, or null, makes
  // the cast null and is answered with E_INVALIDARG.
  auto* bytes = dynamic_cast<LockBytesOnGlobal*>(iBytes);
  if (!bytes) return E_INVALIDARG;
  *oBlock = bytes->Block();
  return S_OK;
}

HRESULT StgCreateDocfileOnILockBytes(ILockBytes* iBytes, uint32_t, uint32_t, IStorage** oStorage) {
  if (!oStorage) return STG_E_INVALIDPOINTER;
  *oStorage = nullptr;
  if (!iBytes) return STG_E_INVALIDPOINTER;
  ScratchFile file(NewScratchPath());
  if (file.Path().empty()) return STG_E_MEDIUMFULL;
  ZYLStorage* root = nullptr;
  HRESULT hr = ZYLStorage::OpenRootStg(file.Path().c_str(), ZYLStgModeWrite | ZYLStgModeCreate, root);
  if (FAILED(hr)) return hr;
  // From here the storage owns root and file, so the failure below needs only a Release to close
  // the one and delete the other.
  auto* storage = new DocfileOnLockBytes(iBytes, root, file.Keep());
  // Committed at once, so the byte array holds a complete, empty compound file even if the caller
  // never commits.
  hr = storage->Commit(STGC_DEFAULT);
  if (FAILED(hr)) {
    storage->Release();
    return hr;
  }
  *oStorage = storage;
  return S_OK;
}

HRESULT StgOpenStorageOnILockBytes(ILockBytes* iBytes, IStorage*, uint32_t, void*, uint32_t, IStorage** oStorage) {
  if (!oStorage) return STG_E_INVALIDPOINTER;
  *oStorage = nullptr;
  if (!iBytes) return STG_E_INVALIDPOINTER;
  // No bytes are no compound file (the storage would take them as a new one).
  uint64_t size = 0;
  if (FAILED(iBytes->GetSize(&size)) || size == 0) return STG_E_INVALIDHEADER;
  ScratchFile file(NewScratchPath());
  if (file.Path().empty()) return STG_E_MEDIUMFULL;
  HRESULT hr = CopyToFile(iBytes, file.Path());
  if (FAILED(hr)) return hr;
  ZYLStorage* root = nullptr;
  // Opened without the create flag, so the content just copied is kept. On failure the guard still
  // owns the file and removes it.
  hr = ZYLStorage::OpenRootStg(file.Path().c_str(), ZYLStgModeWrite, root);
  if (FAILED(hr)) return hr;
  *oStorage = new DocfileOnLockBytes(iBytes, root, file.Keep());
  return S_OK;
}

HRESULT WriteClassStg(IStorage* iStorage, const CLSID& iClass) {
  return iStorage ? iStorage->SetClass(iClass) : E_INVALIDARG;
}

HRESULT ReadClassStg(IStorage* iStorage, CLSID* oClass) {
  return iStorage ? iStorage->GetClass(oClass) : E_INVALIDARG;
}

int ZYLWinLiveStorageCount() { return gLiveStorages.load(); }
