// Interfaces of stored objects: persistence into a storage, the storage
// property that describes each stored object, property sets, the storage
// data tree of a file, and what containers tell the storage manager about
// themselves.
#ifndef ZYLIStorageInterfaces_h
#define ZYLIStorageInterfaces_h

#include "CORBAAny.h"
#include "ZYLDictionary.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"
#include "ZYLUuid.h"

class ZYLStorage;

// Kinds of stored objects: the file itself, a document, an applicative
// container, an embedded document.
using ZYLStorageType = int32_t;
constexpr ZYLStorageType ZYLFileStorage = 1;
constexpr ZYLStorageType ZYLDocumentStorage = 2;
constexpr ZYLStorageType ZYLContainerStorage = 3;
constexpr ZYLStorageType ZYLEmbeddedStorage = 4;

// A (length, bytes) block that never owns its bytes.
class ZYLStreamArea {
 public:
  ZYLStreamArea() = default;
  void Put(void* iData) { _data = iData; }
  void* Get() const { return _data; }
  uint32_t length() const { return _length; }
  void length(uint32_t iLength) { _length = iLength; }

 private:
  uint32_t _length = 0;
  void* _data = nullptr;
};

// Persistence of an object into a storage.
class ZYLIPersistStorage : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPersistStorage);

 public:
  virtual HRESULT GetClassID(CLSID* oId) = 0;
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT InitNew(ZYLStorage* iStorage) = 0;
  virtual HRESULT SaveCompleted(ZYLStorage* iStorage) = 0;
  virtual HRESULT HandsOffStorage() = 0;
  virtual HRESULT Load(ZYLStorage* iStorage) = 0;
  virtual HRESULT Save(ZYLStorage* iStorage, uint32_t iFlags) = 0;
  // 0 when the object is loaded, 1 when it is not.
  virtual HRESULT IsLoaded() = 0;
};
ZYLDeclareHandler(ZYLIPersistStorage);
template <class T>
class TIEZYLIPersistStorage : public ZYLTie<ZYLIPersistStorage, T> {
 public:
  using ZYLTie<ZYLIPersistStorage, T>::ZYLTie;
  HRESULT GetClassID(CLSID* oId) override { return this->Target()->GetClassID(oId); }
  HRESULT IsDirty() override { return this->Target()->IsDirty(); }
  HRESULT InitNew(ZYLStorage* s) override { return this->Target()->InitNew(s); }
  HRESULT SaveCompleted(ZYLStorage* s) override { return this->Target()->SaveCompleted(s); }
  HRESULT HandsOffStorage() override { return this->Target()->HandsOffStorage(); }
  HRESULT Load(ZYLStorage* s) override { return this->Target()->Load(s); }
  HRESULT Save(ZYLStorage* s, uint32_t f) override { return this->Target()->Save(s, f); }
  HRESULT IsLoaded() override { return this->Target()->IsLoaded(); }
};

// One named property of a property set.
struct Property {
  ZYLUnicodeString name;
  CORBAAny value;
  bool operator==(const Property& iOther) const { return name == iOther.name && value == iOther.value; }
};
using _SEQUENCE_Property = ZYLSequence<Property>;
using _SEQUENCE_PropertyName = ZYLSequence<ZYLUnicodeString>;

// A set of named values.
class ZYLIProperty : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIProperty);

 public:
  virtual void define_property(ZYLUnicodeString iName, CORBAAny iValue) = 0;
  virtual void define_properties(_SEQUENCE_Property iProperties) = 0;
  virtual uint32_t get_number_of_properties() = 0;
  virtual _SEQUENCE_PropertyName get_all_property_names() = 0;
  virtual CORBAAny get_property_value(ZYLUnicodeString iName) = 0;
  virtual _SEQUENCE_Property get_properties(_SEQUENCE_PropertyName iNames) = 0;
  virtual _SEQUENCE_Property get_all_properties() = 0;
  virtual void delete_property(ZYLUnicodeString iName) = 0;
  virtual void delete_properties(_SEQUENCE_PropertyName iNames) = 0;
  virtual int delete_all_properties() = 0;
  virtual int is_property_defined(ZYLUnicodeString iName) = 0;
};
ZYLDeclareHandler(ZYLIProperty);
template <class T>
class TIEZYLIProperty : public ZYLTie<ZYLIProperty, T> {
 public:
  using ZYLTie<ZYLIProperty, T>::ZYLTie;
  void define_property(ZYLUnicodeString n, CORBAAny v) override { this->Target()->define_property(n, v); }
  void define_properties(_SEQUENCE_Property p) override { this->Target()->define_properties(p); }
  uint32_t get_number_of_properties() override { return this->Target()->get_number_of_properties(); }
  _SEQUENCE_PropertyName get_all_property_names() override { return this->Target()->get_all_property_names(); }
  CORBAAny get_property_value(ZYLUnicodeString n) override { return this->Target()->get_property_value(n); }
  _SEQUENCE_Property get_properties(_SEQUENCE_PropertyName n) override { return this->Target()->get_properties(n); }
  _SEQUENCE_Property get_all_properties() override { return this->Target()->get_all_properties(); }
  void delete_property(ZYLUnicodeString n) override { this->Target()->delete_property(n); }
  void delete_properties(_SEQUENCE_PropertyName n) override { this->Target()->delete_properties(n); }
  int delete_all_properties() override { return this->Target()->delete_all_properties(); }
  int is_property_defined(ZYLUnicodeString n) override { return this->Target()->is_property_defined(n); }
};

class ZYLDocument;
class ZYLISymbolicLink;
class ZYLISymbolProperty;

// The link table of a document, as the storage property holds it: its
// entries (one per pointed root, ZYLISymbolProperty), its own symbol, and
// the documents it points to, that point to it and to save with it.
class ZYLIPointedSymbols : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPointedSymbols);

 public:
  // The entries in table order (the list is cleared first).
  virtual HRESULT GetPointedSymbols(ZYLListValZYLBaseUnknown_var& oEntries) = 0;
  // Registers a link from the document to another one.
  virtual HRESULT AddPointedSymbolList(ZYLISymbolicLink* iLink, int32_t iSaveFlag) = 0;
  // Removes every entry.
  virtual HRESULT ResetPointedSymbolList() = 0;
  // The document's own symbol (counted); E_FAIL when there is none.
  virtual HRESULT GetOwnSymbolProperty(ZYLISymbolProperty*& oOwn) = 0;
  // The entry that a full binary name goes through, found or created.
  virtual HRESULT GetRootSymbolProperty(const _SEQUENCE_octet& iName, ZYLBaseUnknown_var& oEntry) = 0;
  // The distinct pointed files, in table order.
  virtual HRESULT GetPointedFileNames(ZYLListValZYLUnicodeString& oFiles) = 0;
  // Gives iNewFile to the entries whose pointed file is iOldDirectory.
  virtual HRESULT ReplaceLink(const ZYLUnicodeString& iOldDirectory, const ZYLUnicodeString& iNewFile) = 0;
  // The number of links to a pointed file.
  virtual HRESULT GetCounter(const ZYLUnicodeString& iFile, int16_t& oCount) = 0;
  // The table's own lists (not copies; they live as long as the table).
  virtual HRESULT GetPointedDocuments(ZYLListPtr<ZYLDocument>*& oDocuments) = 0;
  virtual HRESULT GetPointingDocuments(ZYLListPtr<ZYLDocument>*& oDocuments) = 0;
  virtual HRESULT GetPointedDocumentsToSave(ZYLListPtr<ZYLDocument>*& oDocuments) = 0;
};
ZYLDeclareHandler(ZYLIPointedSymbols);
template <class T>
class TIEZYLIPointedSymbols : public ZYLTie<ZYLIPointedSymbols, T> {
 public:
  using ZYLTie<ZYLIPointedSymbols, T>::ZYLTie;
  HRESULT GetPointedSymbols(ZYLListValZYLBaseUnknown_var& o) override { return this->Target()->GetPointedSymbols(o); }
  HRESULT AddPointedSymbolList(ZYLISymbolicLink* l, int32_t f) override {
    return this->Target()->AddPointedSymbolList(l, f);
  }
  HRESULT ResetPointedSymbolList() override { return this->Target()->ResetPointedSymbolList(); }
  HRESULT GetOwnSymbolProperty(ZYLISymbolProperty*& o) override { return this->Target()->GetOwnSymbolProperty(o); }
  HRESULT GetRootSymbolProperty(const _SEQUENCE_octet& n, ZYLBaseUnknown_var& o) override {
    return this->Target()->GetRootSymbolProperty(n, o);
  }
  HRESULT GetPointedFileNames(ZYLListValZYLUnicodeString& o) override {
    return this->Target()->GetPointedFileNames(o);
  }
  HRESULT ReplaceLink(const ZYLUnicodeString& d, const ZYLUnicodeString& f) override {
    return this->Target()->ReplaceLink(d, f);
  }
  HRESULT GetCounter(const ZYLUnicodeString& f, int16_t& o) override { return this->Target()->GetCounter(f, o); }
  HRESULT GetPointedDocuments(ZYLListPtr<ZYLDocument>*& o) override { return this->Target()->GetPointedDocuments(o); }
  HRESULT GetPointingDocuments(ZYLListPtr<ZYLDocument>*& o) override {
    return this->Target()->GetPointingDocuments(o);
  }
  HRESULT GetPointedDocumentsToSave(ZYLListPtr<ZYLDocument>*& o) override {
    return this->Target()->GetPointedDocumentsToSave(o);
  }
};

// The persistent description of a stored object.
class ZYLIStorageProperty : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIStorageProperty);

 public:
  virtual ZYLStorageType GetStorageType() = 0;
  virtual ZYLUnicodeString GetObjectType() = 0;
  virtual ZYLUnicodeString GetObjectUserId() = 0;
  virtual ZYLUuid GetObjectUuid() = 0;
  virtual HRESULT GetRootContainerUuid(ZYLUuid& oUuid) = 0;
  virtual HRESULT GetDocumentProperty(ZYLIPointedSymbols_var& oTable) = 0;
  virtual HRESULT CreatePropertySet(const ZYLUnicodeString& iName, ZYLIProperty*& oSet) = 0;
  virtual HRESULT GetPropertySet(const ZYLUnicodeString& iName, ZYLIProperty*& oSet) = 0;
  virtual HRESULT RemovePropertySet(const ZYLUnicodeString& iName) = 0;
  virtual HRESULT ListPropertySets(ZYLListValZYLUnicodeString& oNames, ZYLListValZYLBaseUnknown_var& oSets) = 0;
};
ZYLDeclareHandler(ZYLIStorageProperty);
template <class T>
class TIEZYLIStorageProperty : public ZYLTie<ZYLIStorageProperty, T> {
 public:
  using ZYLTie<ZYLIStorageProperty, T>::ZYLTie;
  ZYLStorageType GetStorageType() override { return this->Target()->GetStorageType(); }
  ZYLUnicodeString GetObjectType() override { return this->Target()->GetObjectType(); }
  ZYLUnicodeString GetObjectUserId() override { return this->Target()->GetObjectUserId(); }
  ZYLUuid GetObjectUuid() override { return this->Target()->GetObjectUuid(); }
  HRESULT GetRootContainerUuid(ZYLUuid& o) override { return this->Target()->GetRootContainerUuid(o); }
  HRESULT GetDocumentProperty(ZYLIPointedSymbols_var& o) override { return this->Target()->GetDocumentProperty(o); }
  HRESULT CreatePropertySet(const ZYLUnicodeString& n, ZYLIProperty*& o) override {
    return this->Target()->CreatePropertySet(n, o);
  }
  HRESULT GetPropertySet(const ZYLUnicodeString& n, ZYLIProperty*& o) override {
    return this->Target()->GetPropertySet(n, o);
  }
  HRESULT RemovePropertySet(const ZYLUnicodeString& n) override { return this->Target()->RemovePropertySet(n); }
  HRESULT ListPropertySets(ZYLListValZYLUnicodeString& n, ZYLListValZYLBaseUnknown_var& s) override {
    return this->Target()->ListPropertySets(n, s);
  }
};

// A copy of an object's data.
class ZYLIDuplicateData : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDuplicateData);

 public:
  virtual ZYLBaseUnknown_var Duplicate() = 0;
};
ZYLDeclareHandler(ZYLIDuplicateData);
template <class T>
class TIEZYLIDuplicateData : public ZYLTie<ZYLIDuplicateData, T> {
 public:
  using ZYLTie<ZYLIDuplicateData, T>::ZYLTie;
  ZYLBaseUnknown_var Duplicate() override { return this->Target()->Duplicate(); }
};

class ZYLIStorageData;
ZYLDeclareHandler(ZYLIStorageData);
// A node of the tree that mirrors the storages of a file.
class ZYLIStorageData : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIStorageData);

 public:
  virtual ZYLUnicodeString GetStoragePath() = 0;
  virtual ZYLIStorageProperty_var GetStorageProperty() = 0;
  virtual ZYLUnicodeString GetAlias() = 0;
  virtual ZYLIStorageData_var GetFatherData() = 0;
  // S_OK when the node's object is loaded, 1 when not, E_FAIL without property.
  virtual HRESULT AreDataLoaded() = 0;
  virtual HRESULT LoadData(ZYLBaseUnknown_var& oObject) = 0;
};
template <class T>
class TIEZYLIStorageData : public ZYLTie<ZYLIStorageData, T> {
 public:
  using ZYLTie<ZYLIStorageData, T>::ZYLTie;
  ZYLUnicodeString GetStoragePath() override { return this->Target()->GetStoragePath(); }
  ZYLIStorageProperty_var GetStorageProperty() override { return this->Target()->GetStorageProperty(); }
  ZYLUnicodeString GetAlias() override { return this->Target()->GetAlias(); }
  ZYLIStorageData_var GetFatherData() override { return this->Target()->GetFatherData(); }
  HRESULT AreDataLoaded() override { return this->Target()->AreDataLoaded(); }
  HRESULT LoadData(ZYLBaseUnknown_var& o) override { return this->Target()->LoadData(o); }
};

// Walking a tree of named objects.
class ZYLINavigateObject : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLINavigateObject);

 public:
  // New lists that the caller deletes.
  virtual ZYLListValZYLUnicodeString* GetIdentificators() = 0;
  virtual ZYLListValZYLBaseUnknown_var* GetChildren() = 0;
};
ZYLDeclareHandler(ZYLINavigateObject);
template <class T>
class TIEZYLINavigateObject : public ZYLTie<ZYLINavigateObject, T> {
 public:
  using ZYLTie<ZYLINavigateObject, T>::ZYLTie;
  ZYLListValZYLUnicodeString* GetIdentificators() override { return this->Target()->GetIdentificators(); }
  ZYLListValZYLBaseUnknown_var* GetChildren() override { return this->Target()->GetChildren(); }
};

// The universal identifier of an object (null when it has none).
class ZYLIUuid : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIUuid);

 public:
  virtual const ZYLUuid* GetUuid() = 0;
  virtual HRESULT RegenerateUuid() = 0;
};
ZYLDeclareHandler(ZYLIUuid);
template <class T>
class TIEZYLIUuid : public ZYLTie<ZYLIUuid, T> {
 public:
  using ZYLTie<ZYLIUuid, T>::ZYLTie;
  const ZYLUuid* GetUuid() override { return this->Target()->GetUuid(); }
  HRESULT RegenerateUuid() override { return this->Target()->RegenerateUuid(); }
};

// The user identifier and the user name (alias) of a container.
class ZYLIUserId : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIUserId);

 public:
  virtual void SetUserId(const ZYLUnicodeString& iId) = 0;
  virtual ZYLUnicodeString GetUserId() = 0;
};
ZYLDeclareHandler(ZYLIUserId);
template <class T>
class TIEZYLIUserId : public ZYLTie<ZYLIUserId, T> {
 public:
  using ZYLTie<ZYLIUserId, T>::ZYLTie;
  void SetUserId(const ZYLUnicodeString& i) override { this->Target()->SetUserId(i); }
  ZYLUnicodeString GetUserId() override { return this->Target()->GetUserId(); }
};

class ZYLIAlias : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAlias);

 public:
  virtual void SetAlias(const ZYLUnicodeString& iAlias) = 0;
  virtual ZYLUnicodeString GetAlias() = 0;
};
ZYLDeclareHandler(ZYLIAlias);
template <class T>
class TIEZYLIAlias : public ZYLTie<ZYLIAlias, T> {
 public:
  using ZYLTie<ZYLIAlias, T>::ZYLTie;
  void SetAlias(const ZYLUnicodeString& i) override { this->Target()->SetAlias(i); }
  ZYLUnicodeString GetAlias() override { return this->Target()->GetAlias(); }
};

// The father of an object (its container).
class ZYLIAscendant : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAscendant);

 public:
  virtual ZYLBaseUnknown_var GetFather() = 0;
};
ZYLDeclareHandler(ZYLIAscendant);
template <class T>
class TIEZYLIAscendant : public ZYLTie<ZYLIAscendant, T> {
 public:
  using ZYLTie<ZYLIAscendant, T>::ZYLTie;
  ZYLBaseUnknown_var GetFather() override { return this->Target()->GetFather(); }
};

// The compound container of a document: loads its applicative containers
// on demand.
class ZYLICompoundContainer : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICompoundContainer);

 public:
  virtual ZYLBaseUnknown_var GetApplicativeContainer(const ZYLUnicodeString& iIdentifier) = 0;
};
ZYLDeclareHandler(ZYLICompoundContainer);
template <class T>
class TIEZYLICompoundContainer : public ZYLTie<ZYLICompoundContainer, T> {
 public:
  using ZYLTie<ZYLICompoundContainer, T>::ZYLTie;
  ZYLBaseUnknown_var GetApplicativeContainer(const ZYLUnicodeString& i) override {
    return this->Target()->GetApplicativeContainer(i);
  }
};

// Containers that keep project flags.
class ZYLIProjectFlag : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIProjectFlag);
};
ZYLDeclareHandler(ZYLIProjectFlag);

#endif
