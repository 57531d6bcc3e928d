// Compound files in global memory: a byte array over a global memory block
// (ILockBytes) and the storage of a compound file kept in such a byte array
// (IStorage, with its streams).
//
// Layout: the byte array's block holds the complete compound file as the
// structured storage of SysBase writes it (its GlobalSize is the file's size
// after each commit; its root entry keeps no times, so that equal contents
// give equal bytes). A storage works on a private scratch copy of the
// bytes (a file of the process's own temporary folder, deleted when the
// storage goes): opening reads the block through SysBase's bounded reader,
// Commit writes the compound file back into the block whole.
// The class id of a storage (WriteClassStg) is kept in its stream
// "ZYLClassId" (16 bytes, the GUID's fields little-endian).
// Lifetime: counted objects. A storage holds its byte array; a byte array
// made with delete-on-release frees its block with its last reference.
// Failures: HRESULT codes of the storage (STG_E_...); bytes that are not a
// compound file give STG_E_INVALIDHEADER or STG_E_DOCFILECORRUPT, never a
// read outside the block.
#ifndef ZYLWinDocfile_h
#define ZYLWinDocfile_h

#include "ZYLWinOle.h"

constexpr uint32_t STGM_READ = 0x00000000;
constexpr uint32_t STGM_WRITE = 0x00000001;
constexpr uint32_t STGM_READWRITE = 0x00000002;
constexpr uint32_t STGM_SHARE_EXCLUSIVE = 0x00000010;
constexpr uint32_t STGM_CREATE = 0x00001000;

constexpr uint32_t STGC_DEFAULT = 0;
constexpr uint32_t STGC_OVERWRITE = 1;

constexpr uint32_t STREAM_SEEK_SET = 0;
constexpr uint32_t STREAM_SEEK_CUR = 1;
constexpr uint32_t STREAM_SEEK_END = 2;

class ILockBytes : public IUnknown {
 public:
  virtual HRESULT ReadAt(uint64_t iOffset, void* oBuffer, uint32_t iCount, uint32_t* oRead) = 0;
  virtual HRESULT WriteAt(uint64_t iOffset, const void* iBuffer, uint32_t iCount, uint32_t* oWritten) = 0;
  virtual HRESULT Flush() = 0;
  virtual HRESULT SetSize(uint64_t iSize) = 0;
  // The byte count (in place of the STATSTG record).
  virtual HRESULT GetSize(uint64_t* oSize) = 0;
};

class IStream : public IUnknown {
 public:
  virtual HRESULT Read(void* oBuffer, uint32_t iCount, uint32_t* oRead) = 0;
  virtual HRESULT Write(const void* iBuffer, uint32_t iCount, uint32_t* oWritten) = 0;
  virtual HRESULT Seek(int64_t iMove, uint32_t iOrigin, uint64_t* oPosition) = 0;
};

class IStorage : public IUnknown {
 public:
  // Creates (or empties) the stream of that name; names as SysBase's storage
  // takes them (UTF-8).
  virtual HRESULT CreateStream(const char* iName, uint32_t iMode, uint32_t iReserved1, uint32_t iReserved2,
                               IStream** oStream) = 0;
  // Opens a stream for reading (a write mode is refused: STG_E_INVALIDFLAG).
  virtual HRESULT OpenStream(const char* iName, void* iReserved1, uint32_t iMode, uint32_t iReserved2,
                             IStream** oStream) = 0;
  virtual HRESULT Commit(uint32_t iFlags) = 0;
  virtual HRESULT SetClass(const CLSID& iClass) = 0;
  // The class id set by SetClass (CLSID_NULL when none).
  virtual HRESULT GetClass(CLSID* oClass) = 0;
};

extern const IID IID_ILockBytes;
extern const IID IID_IStream;
extern const IID IID_IStorage;
extern const CLSID CLSID_NULL;

// A byte array over iBlock (a new empty block when null).
HRESULT CreateILockBytesOnHGlobal(HGLOBAL iBlock, int iDeleteOnRelease, ILockBytes** oBytes);
// The block of a byte array made by CreateILockBytesOnHGlobal.
HRESULT GetHGlobalFromILockBytes(ILockBytes* iBytes, HGLOBAL* oBlock);
// A new empty compound file in the byte array (written into it at once).
HRESULT StgCreateDocfileOnILockBytes(ILockBytes* iBytes, uint32_t iMode, uint32_t iReserved, IStorage** oStorage);
// The compound file the byte array holds, for reading and writing.
HRESULT StgOpenStorageOnILockBytes(ILockBytes* iBytes, IStorage* iPriority, uint32_t iMode, void* iExclude,
                                   uint32_t iReserved, IStorage** oStorage);
HRESULT WriteClassStg(IStorage* iStorage, const CLSID& iClass);
HRESULT ReadClassStg(IStorage* iStorage, CLSID* oClass);

// Storages alive (for leak checks in tests).
int ZYLWinLiveStorageCount();

#endif
