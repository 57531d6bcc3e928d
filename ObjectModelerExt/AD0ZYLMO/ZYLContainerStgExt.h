// The storage behaviour of every container (late type "ZYLContainer") in its
// document's compound file, with its time stamp, user identifier, alias and
// storage property.
//
// Two kinds of containers: one kept in the model streams into its entity's
// data block 16380 (see the document drivers) and needs no load of its own;
// an applicative container (whose father is the document's compound
// container) and the containers under it are each one stream of the
// applicative container's sub-storage, named "Cont_<identifier text>" (the
// older "ContainerStream,<identifier text>" read and written as fallback),
// holding exactly the bytes its Stream produced. Under partial load such a
// container loads itself on demand.
//
// Layout: the storage property (owned, filled with the container's basic
// properties on first use), the alias (owned), the loaded, loadable,
// applicative and recursively-loaded marks, the time stamp. With the
// switches ActiveProperties and StoreAppliTimer on, an applicative container
// also keeps its time stamp in the property set "ZYLInformations" as six
// longs "Year", "Month", "Day", "Hour", "Minute", "Second".
//
// Lifetime: a data extension of the plug; Reset (the destructor, the
// container's removal) frees the property and the alias.
//
// Failures: statuses only. A container whose stream does not unstream is
// marked not loadable for the session and leaves the error 1127 "ERR_1127"
// ("OMZYLSaveLoadError") in the session; a full medium on save leaves
// "ERR_0070" (the object modeler's "ZYLOMSaveLoadError") and any failed write
// sets the session's failed-save mark.
#ifndef ZYLContainerStgExt_h
#define ZYLContainerStgExt_h

#include "ZYLBaseUnknown.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLTime.h"
#include "ZYLUnicodeString.h"

#include <memory>

class ZYLStorage;
class ZYLStorageProperty;

class ZYLContainerStgExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLContainerStgExt();
  ~ZYLContainerStgExt() override;

  // The storage extension of a container's plug (made on first query), or
  // null.
  static ZYLContainerStgExt* Of(ZYLBaseUnknown* iContainer);

  // ZYLIPersistStorage
  virtual HRESULT IsDirty();
  virtual HRESULT InitNew(ZYLStorage* iStorage);
  virtual HRESULT SaveCompleted(ZYLStorage* iStorage);
  virtual HRESULT HandsOffStorage();
  virtual HRESULT GetClassID(CLSID* oId);
  // Null: loads on demand through the document's storage manager.
  virtual HRESULT Load(ZYLStorage* iStorage);
  virtual HRESULT Save(ZYLStorage* iStorage, uint32_t iFlags);
  // 0 loaded or nothing to load, 1 an unloaded container under the compound
  // container, E_FAIL without document.
  virtual HRESULT IsLoaded();
  // ZYLIUserId, ZYLIAlias
  virtual void SetUserId(const ZYLUnicodeString& iId);
  virtual ZYLUnicodeString GetUserId();
  virtual void SetAlias(const ZYLUnicodeString& iAlias);
  virtual ZYLUnicodeString GetAlias();

  HRESULT LoadRecursiveContainers();
  HRESULT IsRecursivelyLoaded();
  // ZYLITime
  ZYLTime GetTimeStamp();
  void SetTimeStamp(const ZYLTime& iTime);
  void SetLoadedState();
  void SetRecursiveLoadedState();
  HRESULT ChangeUUID(const ZYLUuid& iUuid);
  void Reset();

  // The storage property (filled on first use), or null after Reset.
  ZYLStorageProperty* GetStorageProperty();
  // 1 while the container may still be loaded.
  int IsLoadable() const { return _loadable; }

 protected:
  // The container's stream name: flag 1 the current one, 0 the older one;
  // empty without identifier.
  virtual ZYLUnicodeString GetStreamName(ZYLBaseUnknown* iContainer, int iCurrent);
  virtual void LoadTimer();

 private:
  ZYLContainerStgExt(const ZYLContainerStgExt&) = delete;
  ZYLContainerStgExt& operator=(const ZYLContainerStgExt&) = delete;
  // Fills the property and finds whether the container is applicative, once.
  void Prepare();
  HRESULT LoadOnDemand();
  HRESULT LoadFromStorage(ZYLStorage* iStorage);
  // The document of the container, or null.
  ZYLDocument* Document();

  ZYLStorageProperty* _property = nullptr;
  std::unique_ptr<ZYLUnicodeString> _alias;
  uint8_t _loaded = 0;
  uint8_t _loadable = 1;
  uint8_t _applicative = 0;
  ZYLTime _timeStamp;
  uint8_t _recursivelyLoaded = 0;
  bool _prepared = false;
};

// Names of the container streams.
inline constexpr const char* ZYLMOStreamPrefix = "Cont_";
inline constexpr const char* ZYLMOOldStreamPrefix = "ContainerStream,";
// The property set of the time stamp.
inline constexpr const char* ZYLMOInformationsSet = "ZYLInformations";

#endif
