// The persistent description of a stored object (the file, a document, an
// applicative container, an embedded document): its storage type, the type,
// user identifier and universal identifier of the object, a document's root
// container identifier, the document's link table and its property sets.
// Written to the stream 0x03"ZYLStorageProperty" of the object's storage.
#ifndef ZYLStorageProperty_h
#define ZYLStorageProperty_h

#include "ZYLBaseClassProperty.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIStorageInterfaces.h"

class ZYLOctetArray;
class ZYLDocumentProperty;
class ZYLIDocId;
class ZYLStorage;
template <class Target>
struct ZYLPropertyRecordFields;

class ZYLStorageProperty : public ZYLBaseClassProperty {
  ZYLDeclareClass;

 public:
  // Version of the record this build writes.
  static constexpr int32_t CurrentVersion = 1;

  ZYLStorageProperty();
  // The storage is not used.
  ZYLStorageProperty(const ZYLStorage& iStorage, _SEQUENCE_octet* iCurrentName);
  // The current name (a binary document name) is copied; null for none.
  explicit ZYLStorageProperty(_SEQUENCE_octet* iCurrentName);
  // Holds the document identifier (one reference) as well.
  ZYLStorageProperty(ZYLIDocId* iId, _SEQUENCE_octet* iCurrentName);
  ~ZYLStorageProperty() override;
  ZYLStorageProperty(const ZYLStorageProperty&) = delete;

  void Dump() override;
  HRESULT Load(ZYLStorage* iStorage) override;
  HRESULT Save(ZYLStorage* iStorage, uint32_t iFlags) override;

  // Storage type (ZYLFileStorage ... ZYLEmbeddedStorage); -1 until set.
  // Other values are kept but marshalled as 0.
  virtual ZYLStorageType GetStorageType();
  void SetStorageType(const ZYLStorageType& iType);
  virtual ZYLUnicodeString GetObjectType();
  void SetObjectType(const ZYLUnicodeString& iType);
  virtual ZYLUnicodeString GetObjectUserId();
  void SetObjectUserId(const ZYLUnicodeString& iId);
  // A default identifier unless 16 bytes are held.
  virtual ZYLUuid GetObjectUuid();
  void SetObjectUuid(const ZYLUuid& iUuid);
  // Both E_FAIL unless the storage type is ZYLDocumentStorage.
  virtual HRESULT GetRootContainerUuid(ZYLUuid& oUuid);
  HRESULT SetRootContainerUuid(const ZYLUuid& iUuid);
  // The document's link table, made on first demand; E_FAIL unless the
  // storage type is ZYLDocumentStorage or ZYLEmbeddedStorage.
  virtual HRESULT GetDocumentProperty(ZYLIPointedSymbols_var& oTable);
  void SetDocumentProperty(const ZYLIPointedSymbols_var& iTable);
  // The object described (not held); a document is also handed to the link
  // table.
  void SetAssociatedData(const ZYLBaseUnknown_var& iObject);
  ZYLBaseUnknown* GetAssociatedData() const { return _associatedData; }
  // The held binary name (not a copy), or null.
  _SEQUENCE_octet* GetCurrentName();
  // Keeps a copy (none for null).
  void SetCurrentName(_SEQUENCE_octet* iName);
  // The document identifier: SetDocId holds the given one (a reference
  // added; null lets go). GetDocId makes one when none is held, from the
  // current binary name or else from the described document's environment
  // and storage name; it answers the held identifier with a reference for
  // the caller, or null when none can be made.
  void SetDocId(ZYLIDocId* iId);
  ZYLIDocId* GetDocId();

  // Property sets, by unique name; all E_FAIL when neither properties nor
  // preview are active. The caller releases oSet.
  HRESULT CreatePropertySet(const ZYLUnicodeString& iName, ZYLIProperty*& oSet);
  HRESULT GetPropertySet(const ZYLUnicodeString& iName, ZYLIProperty*& oSet);
  HRESULT RemovePropertySet(const ZYLUnicodeString& iName);
  HRESULT ListPropertySets(ZYLListValZYLUnicodeString& oNames, ZYLListValZYLBaseUnknown_var& oSets);

  // The standard property sets of a new document / a new container.
  static HRESULT CreateDocBasicProperties(const ZYLIStorageProperty_var& iProperty);
  static HRESULT CreateContBasicProperties(const ZYLIStorageProperty_var& iProperty,
                                           const ZYLIContainer_var& iContainer);

  // ZYLIDuplicateData: a copy without property sets nor associated data.
  ZYLBaseUnknown_var Duplicate();
  // LifeCycleObject: lets go of everything held; once.
  void remove(int iForCloseContext = 0);
  int IsRemoved() const { return _removed != 0; }

  // What the marshalling extension writes: the storage type as marshalled
  // (the storage type for 1 to 4, else 0; -1 until set) and the uuid arrays.
  int32_t GetSavedStorageType() const { return _savedStorageType; }
  ZYLOctetArray* GetObjectUuidArray() const { return _objectUuid; }
  ZYLOctetArray* GetRootContainerUuidArray() const { return _rootContainerUuid; }

 protected:
  HRESULT SaveProperties(ZYLStorage* iStorage);
  HRESULT LoadProperties(ZYLStorage* iStorage);

 private:
  friend struct ZYLPropertyRecordFields<ZYLStorageProperty>;
  // Keeps a counted array (null allowed), letting go of the one held.
  void AdoptObjectUuidArray(ZYLOctetArray* iArray);
  void AdoptRootContainerUuidArray(ZYLOctetArray* iArray);
  ZYLStorageProperty& operator=(const ZYLStorageProperty& iOther);
  int FindPropertySet(const ZYLUnicodeString& iName) const;

  int32_t _savedStorageType = -1;
  ZYLStorageType _storageType = -1;
  ZYLUnicodeString _objectType;
  ZYLUnicodeString _objectUserId;
  ZYLOctetArray* _objectUuid = nullptr;
  ZYLOctetArray* _rootContainerUuid = nullptr;
  ZYLDocumentProperty* _documentProperty = nullptr;
  ZYLListValZYLBaseUnknown_var _propertySets;
  ZYLListValZYLUnicodeString _propertySetNames;
  ZYLBaseUnknown* _associatedData = nullptr;
  int16_t _removed = 0;
  _SEQUENCE_octet* _currentName = nullptr;
  ZYLIDocId* _docId = nullptr;
};

#endif
