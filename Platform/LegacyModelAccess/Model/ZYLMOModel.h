// A previous-generation model: a store of entities (ZYLMOEntity) with one
// current model per process, and the model's persistent image: a header
// block of ZYLMOGesBytes bytes, an index area and a data area of 8-byte
// words.
//
// The model is its own top entity (record number 0, late type "ZYL_Model"
// under "ZYLContainer", numeric types 0 and 0, so that its plug lists the
// model's containers). Its root container is the container made with no
// father (ZYLMOContainer::Create), a member of the top entity. Every loaded model is registered process-wide (CheckAdress,
// UUID_locate, gimsearch) until it is deleted.
//
// The image (MemoryBoundary, Allocate, Recovery) is what persistence reads
// and writes; its layout is documented in ZYLMOModelImage.h. MemoryBoundary
// rewrites only the image record of the header block; the other header
// bytes are kept as read or set. MemoryBoundary
// packs the live entities into the areas (MemoryBoundaryRuns packs the
// header and the index only and gives the data area's words where they lie,
// for a writer that copies them once); Recovery rebuilds the entities from
// the areas, checking every number read: a damaged image gives 1 and the
// error 286 and leaves the model with its top entity only. The rebuilt
// entities' data blocks keep their words where they lie in the data area (no
// copy); the model keeps that area for them (the next MemoryBoundary packs
// into a fresh one) until Recovery or deletion clears the entities.
//
// The entities of a model live in its own slot pool (ZYLMOSlotPool), next to
// each other in the order they were made.
//
// Lifetime: a model is made by Allocate, by ZYLMOContainer::Create with no
// father, by CopyAndRecover or by the test builders, and ends with gimdel
// (or delete). Entities' plugs are detached before the entities go. Not
// thread-safe: the store and the current model are process-wide.
#ifndef ZYLMOModel_h
#define ZYLMOModel_h

#include "ZYLLargeArray.h"
#include "ZYLMOEntity.h"
#include "ZYLMOSlotPool.h"
#include "ZYLMOUuidIndex.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Whether Allocate clears the areas it gives (the default) or leaves them for
// a reader that fills every word at once, before anything reads them.
enum class ZYLMOAreaFill { Zeroed, FilledByCaller };

// The allocator of the image areas: a resize leaves new words unset, so that
// areas a reader fills whole, or the packing overwrites, are not cleared
// first. Value-initialising calls (assign, resize with a value) still clear.
// Large areas are mapped in huge pages and kept mapped once freed
// (ZYLLargeArray.h): a model of millions of words is packed and read
// through a few huge pages instead of one page per 4 KiB, and the area a
// read takes reuses one a deleted model gave back.
template <class T>
struct ZYLMOAreaAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = ZYLMOAreaAllocator<U>;
  };
  ZYLMOAreaAllocator() = default;
  template <class U>
  ZYLMOAreaAllocator(const ZYLMOAreaAllocator<U>&) noexcept {}
  T* allocate(size_t iCount) { return static_cast<T*>(ZYLLargeArrayAllocate(iCount * sizeof(T))); }
  void deallocate(T* iBlock, size_t iCount) noexcept { ZYLLargeArrayFree(iBlock, iCount * sizeof(T)); }
  template <class U, class... Args>
  void construct(U* iAt, Args&&... iArgs) {
    if constexpr (sizeof...(Args) == 0) ::new (static_cast<void*>(iAt)) U;
    else ::new (static_cast<void*>(iAt)) U(std::forward<Args>(iArgs)...);
  }
};
using ZYLMOArea = std::vector<ZYLMOWord, ZYLMOAreaAllocator<ZYLMOWord>>;

// Size of the header block: a 28-byte roll prefix followed by the 1540-byte
// document record.
constexpr int ZYLMOGesBytes = 1568;
constexpr int ZYLMOGesDocumentBytes = 1540;
constexpr int ZYLMOGesDocumentOffset = ZYLMOGesBytes - ZYLMOGesDocumentBytes;
// The GES block: the ZYLMOGesBlockBytes header bytes from ZYLMOGesBlockOffset
// on, which the persistence records carry at byte ZYLMOGesBlockInDocument of a
// document record (ZYLMOGesDocumentBytes) and ZYLMOGesBlockInModel of a roll or
// model record (ZYLMOGesBytes).
constexpr int ZYLMOGesBlockOffset = 4;
constexpr int ZYLMOGesBlockBytes = 1492;
constexpr int ZYLMOGesBlockInDocument = 48;
constexpr int ZYLMOGesBlockInModel = 76;
// The storage unit's double in the header (tolerance block at 1032, + 104).
constexpr int ZYLMOGesStorageUnit = 1136;

// The data area of an image as runs of words, in order (MemoryBoundaryRuns):
// a run with `at` set is `words` words lying at `at` (an entity's block, or
// the data area itself), one with `at` null is `words` words of `heads` from
// `head` on (the entities' identifiers, texts and block counts).
struct ZYLMODataRun {
  const ZYLMOWord* at = nullptr;
  size_t head = 0;
  size_t words = 0;
};
struct ZYLMODataRuns {
  std::vector<ZYLMOWord> heads;
  std::vector<ZYLMODataRun> runs;
};

class ZYLMOModel : public ZYLMOEntity {
 public:
  // The current model, or null.
  static ZYLMOModel* GetCurrent();
  // Makes this model the current one.
  virtual void MakeCurrent();
  // 1 when `iAddress` is the address of a loaded model, else 0.
  static int CheckAdress(const void* iAddress);
  // The loaded models, in load order (ours).
  static const std::vector<ZYLMOModel*>& LoadedModels();
  // Deletes every loaded model (a reset for test fixtures; ours).
  static void DeleteAll();

  // A new model from a persistence record of ZYLMOGesDocumentBytes (the
  // document record) or ZYLMOGesBytes (the roll and model records), whose GES
  // block (see above) becomes the header's, or -1 (none: an empty header),
  // with index and data areas of iIndexWords and iDataWords words, zeroed
  // unless iFill is FilledByCaller (a reader that fills both areas whole,
  // or deletes the model, before anything reads them), whose addresses come
  // back in oIndex and oData. The model holds only its
  // top entity until Recovery. Null with oError ZYLMOErrInvalid for another
  // record length, a null record or an area size outside 0..ZYLMOMaxAreaWords.
  static ZYLMOModel* Allocate(int iRecordLength, const void* iRecord, int iIndexWords, int iDataWords,
                              ZYLMOWord*& oIndex, ZYLMOWord*& oData, int& oError,
                              ZYLMOAreaFill iFill = ZYLMOAreaFill::Zeroed);
  // The same from a whole header block of ZYLMOGesBytes, copied as it stands
  // (the form MemoryBoundary gives; ours, for copies and test plug-ins).
  static ZYLMOModel* AllocateImage(const void* iHeader, int iIndexWords, int iDataWords, ZYLMOWord*& oIndex,
                                   ZYLMOWord*& oData, int& oError, ZYLMOAreaFill iFill = ZYLMOAreaFill::Zeroed);
  // Packs the live entities into the image and gives its parts: for each area
  // the boundaries {length + 1, 1, length} in words, the header block, the
  // index and the data areas (valid until the next MemoryBoundary, Allocate or
  // deletion). 0 on success.
  int MemoryBoundary(int oIndexBounds[3], int oDataBounds[3], uint8_t*& oGes, ZYLMOWord*& oIndex,
                     ZYLMOWord*& oData);
  // The same image for a writer that copies the data area once, straight
  // to where it goes: the header block and the index area as MemoryBoundary
  // gives them, the data area's words as runs (valid while the model is not
  // changed) instead of packed. The model keeps no packed data area then: a
  // Recovery before the next MemoryBoundary or Allocate packs it first.
  int MemoryBoundaryRuns(int oIndexBounds[3], int oDataBounds[3], uint8_t*& oGes, ZYLMOWord*& oIndex,
                         ZYLMODataRuns& oData);
  // Rebuilds the entities from the image. Returns 0 when the model is sound,
  // 1 with oError 286 when the image is damaged (the model keeps its top
  // entity only). An image whose header's image record is all zeros (a model made
  // by Allocate (-1) and filled from a library detail) is rebuilt from its
  // areas alone: no root container, no master record. With iFlag 0 the model
  // must be one object that can stand alone: 2 when element 1 is a symbol,
  // section or NC tool (ZYLMOTypeSymbol..ZYLMOTypeNCTool), 3 when it is a
  // detail (ZYLMOTypeDrawingDetail, ZYLMOTypeDetail3D) holding a section;
  // the model is rebuilt all the same. `iName` is not read.
  int Recovery(int& oError, const char* iName, int iFlag);

  // Reverses the byte order of the header's 32-bit fields (the integers of
  // the document record, ZYLMOModelImage.h), as the integer format 1 of the
  // previous generation's machines stores them; twice gives them back.
  void SwapHeaderFields();
  // The same on a header block of ZYLMOGesBytes held elsewhere.
  static void SwapHeaderFields(uint8_t* ioHeader);
  // The storage unit of the model in millimetres: the double of the header
  // at ZYLMOGesStorageUnit (the first word of the tolerance block), 1.0 while
  // it is zero.
  double GetStorageUnit() const;
  void SetStorageUnit(double iUnit);

  // The conversion-mode switch of the persistence plug-in (no effect here).
  void SetConversionMode(int iOn) { _conversionMode = iOn ? 1 : 0; }
  int GetConversionMode() const { return _conversionMode; }

  // The entity of the record number, or null (erased ones included: null).
  ZYLMOEntity* EntityFromJele(int iJele) const;
  // The root container (the container made with no father), or null.
  ZYLMOEntity* GetRootContainer() const { return _rootContainer; }
  // The master record, or -1 when none is set.
  int GetMasterRecord() const { return _masterRecord; }
  // Sets the master record (an entity of this model); 0 or ZYLMOErrInvalid.
  int SetMasterRecord(int iJele);

  // Deletion in progress: set by ToBeDeleted, read by the member walks.
  int IsBeingDeleted() const { return _beingDeleted ? 1 : 0; }
  void ToBeDeleted() { _beingDeleted = true; }

  // A deep, independent copy: the same records, types, names, identifiers,
  // blocks and member order, no plugs; not current, not named. Null on
  // failure.
  ZYLMOModel* CopyAndRecover();
  // Frees the entities erased while the model was being deleted; returns the
  // number freed. The argument is 1.
  int GarbageCollector(int iLevel);
  // Checks the store's links (members, containers, records, identifiers);
  // returns the number of faults found (0: sound). The argument is 0.
  int Checker(int iLevel);

  // The origin the model was read from or written to ("" when none).
  const std::string& GetOrigin() const { return _origin; }
  void SetOrigin(const char* iOrigin) { _origin = iOrigin ? iOrigin : ""; }
  // The number of live entities, the top one included.
  int EntityCount() const { return static_cast<int>(_byJele.size()) + 1; }
  // The first and next records of the record chain (creation order), null at
  // the end; erased records are skipped.
  ZYLMOEntity* FirstRecord() const;
  ZYLMOEntity* NextRecord(const ZYLMOEntity* iRecord) const;

  // A new entity of this model as last member of `iFather` (this model or one
  // of its entities); null with oError ZYLMOErrInvalid when the father is not
  // a live entity of this model or a type name is too long.
  ZYLMOEntity* AddEntity(ZYLMOEntity* iFather, int iPrimary, int iSecondary, const char* iType,
                         const char* iSuperType, int& oError);
  // Erases an entity (not the top) and everything under it: freed at once,
  // or, while the model is being deleted, marked erased. 0 or
  // ZYLMOErrInvalid.
  int Erase(int iJele);
  // Records the root container (made by ZYLMOContainer::Create).
  void SetRootContainer(ZYLMOEntity* iContainer) { _rootContainer = iContainer; }

  ~ZYLMOModel() override;

 protected:
  ZYLMOModel();

 private:
  friend class ZYLMOEntity;
  friend class ZYLMOImageReader;
  friend class ZYLMOImageWriter;
  using UuidKey = ZYLMOUuidIndex::Key;
  struct UuidHash {
    size_t operator()(const UuidKey& k) const;
  };
  struct EntityDeleter {
    void operator()(ZYLMOEntity* e) const;
  };
  using EntityPtr = std::unique_ptr<ZYLMOEntity, EntityDeleter>;

  ZYLMOEntity* MakeEntity(int iJele, int iPrimary, int iSecondary, const char* iType, const char* iSuperType);
  void LinkRecord(ZYLMOEntity* iEntity);
  void FreeEntity(ZYLMOEntity* iEntity);
  void DetachPlug(ZYLMOEntity* iEntity);
  void MarkErased(ZYLMOEntity* iEntity);
  void Clear();
  bool RegisterUuid(ZYLMOEntity* iEntity, const uint8_t iBytes[16]);
  void UnregisterUuid(ZYLMOEntity* iEntity);
  ZYLMOEntity* FindUuid(const uint8_t iBytes[16]) const;

  // The entities' storage: declared before the entities so that it goes
  // after them.
  ZYLMOSlotPool<ZYLMOEntity> _entitySlots;
  std::unordered_map<int, EntityPtr> _byJele;
  ZYLMOUuidIndex _byUuid;
  ZYLMOEntity* _firstRecord = nullptr;
  ZYLMOEntity* _lastRecord = nullptr;
  ZYLMOEntity* _rootContainer = nullptr;
  int _nextJele = 1;
  int _masterRecord = -1;
  int _conversionMode = 0;
  // Sizes both areas, cleared or left for the caller to fill.
  void AllocateAreas(int iIndexWords, int iDataWords, ZYLMOAreaFill iFill);
  // Areas given by Allocate and not recovered yet: MemoryBoundary gives
  // them as they are instead of packing the (not yet built) entities.
  bool _imagePending = false;
  bool _beingDeleted = false;
  std::string _origin;
  // The image.
  std::vector<uint8_t> _ges;
  ZYLMOArea _index;
  ZYLMOArea _data;
  // Recovery leaves the rebuilt blocks' words in the data area: while
  // _blocksInData is set, packing the image first moves that area to
  // _blockArea (kept until the entities are cleared) and packs a fresh one.
  bool _blocksInData = false;
  ZYLMOArea _blockArea;
  // Set by MemoryBoundaryRuns: the header and index are the entities'
  // image, the data area is not.
  bool _dataUnpacked = false;
};

#endif
