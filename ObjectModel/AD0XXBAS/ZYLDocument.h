// The document: the unit the session holds, opened from and saved to one
// file (or one storage of another document's file), owner of containers of
// objects. Its late type is the document type ("ZYLPart", "feat" ...) under
// "ZYLDocument"; what a type does beyond this class (above all its
// ZYLIPersistent) comes from extensions bound to that late type.
#ifndef ZYLDocument_h
#define ZYLDocument_h

#include "ZYLIDocumentInterfaces.h"
#include "ZYLObject.h"
#include "ZYLSequence.h"
#include "ZYLTime.h"
#include "ZYLUnicodeString.h"

class ZYLDocument;
class ZYLDocumentProperty;
class ZYLIStorageProperty;
class ZYLIDocEnvironment;
class ZYLStorage;
using ZYLListPtrZYLDocument = ZYLListPtr<ZYLDocument>;

// An entry of the process-wide container registry.
class ZYLDocumentToken {
 public:
  ZYLDocumentToken(ZYLDocument* iDocument, ZYLIContainer* iContainer);
  virtual ~ZYLDocumentToken();
  ZYLDocumentToken(const ZYLDocumentToken&) = delete;
  ZYLDocumentToken& operator=(const ZYLDocumentToken&) = delete;

  ZYLDocumentToken* _next = nullptr;
  ZYLDocument* _document;
  ZYLIContainer* _container;
  bool _linked = false;
};

class ZYLDocument : public ZYLObject {
 public:
  // Creation.
  static ZYLDocument* Create(const char* iType, const char* iStorageName);
  static ZYLDocument* Create(const char* iType, const _SEQUENCE_octet& iUuid, const char* iStorageName);
  // A document of the descriptor's object type when it describes a document
  // (storage type 2), with that descriptor; null otherwise.
  static ZYLDocument* Create(ZYLBaseUnknown* iDescriptor, const char* iStorageName);
  static ZYLDocument* GetDocumentOfContainer(ZYLBaseUnknown* iContainer);
  static int32_t GetNumDocUnderRemove();
  // The reference a document is created with belongs to the session, which
  // lets it go once when the document leaves it: answers 1 the first time.
  int32_t TakeCreationReference();

  static ZYLMetaClass* MetaObject();
  static const char* ClassName() { return "ZYLDocument"; }
  static ZYLBaseUnknown* CreateItself() { return nullptr; }

  int IsNull() const override;

  // Containers.
  virtual void AddContainerToDocument(ZYLBaseUnknown* iContainer);
  virtual void RemoveContainerToDocument(ZYLBaseUnknown* iContainer);
  const ZYLListPtrZYLIContainer& ListContainer() const { return _containers; }
  virtual ZYLBaseUnknown* GetRootContainer(const char* iInterfaceName);
  virtual _SEQUENCE_ZYLBaseUnknown_ptr* ListMembers(const char* iInterfaceName);
  virtual HRESULT ListMembersHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& oMembers);
  ZYLBaseUnknown_var GetCompoundContainer();

  // Identity and names.
  // A new heap copy of the storage name (delete[] by the caller), or null.
  virtual char* storageName() const;
  virtual void storageName(const char* iName);
  const ZYLUnicodeString& StorageName() const { return _unicodeStorageName; }
  int IsNamed(const ZYLUnicodeString& iName) const;
  ZYLUnicodeString displayName() const;
  void displayName(const ZYLUnicodeString& iName) { _displayName = iName; }
  virtual _SEQUENCE_octet uuid() const { return _uuid; }
  _SEQUENCE_octet GetLocatorType() override;
  virtual int OverloadLocatorType() const { return _locatorType.length() != 0; }
  virtual void SetLocatorType(const _SEQUENCE_octet& iType) { _locatorType = iType; }
  _SEQUENCE_octet GetAdditionalInfos() override { return {}; }
  void ListSupportedAreasIdentifier(ZYLListValZYLUnicodeString* ioAreas, uint8_t& oFlag) override;
  int IsAFilledArea(const ZYLUnicodeString&) override { return 0; }
  void FillArea(const ZYLUnicodeString&, _SEQUENCE_octet, uint8_t) override {}
  ZYLDocument* GetDocument() override { return this; }
  ZYLISymbolicLink* GetSymbolicLink() override;
  virtual ZYLBaseUnknown* GetNamingContext() { return nullptr; }
  virtual _SEQUENCE_octet GetLastModificationId();
  ZYLListValZYLBaseUnknown_var ExternalBindPointedObjects(const char* iName, ZYLIBindParameters* iParameters) override;
  void SetClsIdEditor(const GUID& iId) { _editorClsId = iId; }
  const GUID& GetClsIdEditor() const { return _editorClsId; }
  virtual ZYLBaseUnknown* GetEditor() { return nullptr; }
  virtual void ExportData(const char*, ZYLStreamArea*) {}
  virtual ZYLListValZYLString ListFormats() { return {}; }
  virtual int QueryGetData(const char*) { return 0; }
  // The environment held (one reference), as its ZYLIDocEnvironment.
  HRESULT SetDocEnvironment(ZYLBaseUnknown* iEnvironment);
  HRESULT GetDocEnvironment(ZYLBaseUnknown*& oEnvironment);

  // Descriptor and link table (set by the storage and link layers).
  // The descriptor held (one reference), as its ZYLIStorageProperty.
  void SetDocumentDescriptor(ZYLBaseUnknown* iDescriptor);
  ZYLBaseUnknown* GetDocumentDescriptor() const { return _descriptor; }
  ZYLDocumentProperty* GetDocumentProperty(int iCreate);
  HRESULT UpdateProperties();

  // Persistence of the plain document.
  virtual int Dirty();
  virtual void Save() {}
  virtual void SaveAs(const char*, int) {}
  virtual void SaveAs_B(const _SEQUENCE_octet&, int) {}
  virtual void Load(const char* iPath, int iFlag);
  virtual void Load_B(const _SEQUENCE_octet& iName, int iFlag);
  void SetDirty(int iFlag);
  int IsSaved() const;
  void SetSaveFlag(uint8_t iFlag) { _saveFlag = iFlag; }
  uint8_t DocReadOnly() const { return _readOnly; }
  void SetReadOnly(uint8_t iFlag) { _readOnly = iFlag; }
  uint8_t ComputeReadOnly();
  HRESULT SetStorage(ZYLStorage* iStorage);
  HRESULT GetStorage(ZYLStorage*& oStorage);

  // Times.
  virtual ZYLTime GetTimeStamp() { return _timeStamp; }
  virtual void SetTimeStamp(const ZYLTime& iTime) { _timeStamp = iTime; }
  ZYLTime GetModificationTime() const { return _modificationTime; }
  void SetModificationTimer(const ZYLTime& iTime);
  HRESULT SetCreationMode(int32_t iMode);
  HRESULT GetCreationMode(int32_t& oMode) const;

  // Initialisation, roots, backup.
  virtual void Init(int) {}
  virtual ZYLListValZYLBaseUnknown_var* GiveDocRoots();
  virtual void FeedDocRoots(const ZYLBaseUnknown_var& iRoot);
  virtual HRESULT Rollout();
  virtual HRESULT Rollin();

  // Meters and locks.
  int32_t EditorMeter() const { return _editorMeter; }
  int32_t WindowsMeter() const { return _windowsMeter; }
  virtual void IncreaseEditorMeter(int32_t iDelta);
  virtual void SetWindowsMeter(int32_t iCount);
  int32_t AddRefForLock();
  int32_t ReleaseForLock();
  int32_t IsLocked() const { return _locks; }
  // A lock held for the time of an operation that reads the document (a
  // paste reading the features of its source documents): the document is
  // locked meanwhile (IsLocked counts it; it is not removable), and a
  // closing asked of it meanwhile (a remove (0) refused because it was
  // locked, as when its last pointing document goes) is put off,
  // not dropped. ReleaseForHold releases the lock and, when it was the last
  // lock and a closing was put off, asks again (remove (0), which succeeds
  // only if the document is removable). Unlike ReleaseForLock, it closes
  // nothing that was not asked to close. Both return the new lock count.
  int32_t AddRefForHold();
  int32_t ReleaseForHold();

  // Embedding.
  int IsEmbedded() const;
  int IsZYLEmbedded() const { return _embedNumber != 0; }
  HRESULT GetEmbedConnection(ZYLDocument*& oDocument, int32_t& oNumber);
  HRESULT AddEmbeddedDocument(ZYLDocument* iDocument, int32_t iNumber);
  HRESULT RemoveEmbeddedDocument(ZYLDocument* iDocument);
  HRESULT GetEmbeddedDocuments(ZYLListPtrZYLDocument& oDocuments);

  // Links between documents (through the link table, when there is one).
  // The lists are new copies of the table's (the caller deletes them), null
  // without a table: the documents that point to this one, that this one
  // points to, and the pointed documents to save with this one.
  ZYLListPtrZYLDocument* IsPointedBy(int iCreate);
  int IsPointedBy(ZYLDocument* iDocument);
  ZYLListPtrZYLDocument* IsPointingAt();
  int IsPointingAt(ZYLDocument* iDocument);
  ZYLListPtrZYLDocument* GetListDocumentToSave();
  // Registers the root object of iDocument in this document's table as a
  // pointed document to save with this one.
  void SetDocumentToSave(ZYLDocument* iDocument);
  void RemoveDocumentToSave(ZYLDocument* iDocument);
  // A new link table for a document (oTable counted); a table read from the
  // stream 0x03"ZYLDocumentProperty" of a storage, with no document and the
  // given name: the load's status, oTable null on failure.
  static HRESULT CreateDocLinkManager(ZYLDocument* iDocument, ZYLBaseUnknown*& oTable);
  static HRESULT CreateDocLinkManager(ZYLStorage* iStorage, ZYLBaseUnknown*& oTable, const _SEQUENCE_octet* iName);

  // Undo support.
  void AddDocForUndo(ZYLDocument* iDocument);
  void RemoveDocForUndo(ZYLDocument* iDocument);
  ZYLListPtrZYLDocument& GetDocsForUndo() { return _docsForUndo; }
  ZYLRawCollint& GetDeltaForUndo() { return _deltaForUndo; }
  ZYLRawCollPV* GetContainersForUndo() { return _containersForUndo; }
  void AddContainerForUndo(ZYLBaseUnknown* iContainer);

  // Life cycle.
  virtual void remove(int iForce);
  virtual void remove() { remove(0); }
  HRESULT IsRemovable(int& oClipboardFlag);

 protected:
  ZYLDocument(const char* iType, const char* iStorageName);
  ZYLDocument(const char* iType, const _SEQUENCE_octet& iUuid, const char* iStorageName);
  ~ZYLDocument() override;

  HRESULT SetEmbedConnection(ZYLDocument* iDocument, int32_t iNumber);
  HRESULT RemoveEmbedMode();

 private:
  ZYLDocument(const ZYLDocument&) = delete;
  ZYLDocument& operator=(const ZYLDocument&) = delete;
  void Construct(const char* iStorageName);
  void ReleaseUndoContainers();
  void DeleteTokens();

  _SEQUENCE_octet _uuid;
  _SEQUENCE_octet _locatorType;
  int32_t _editorMeter = 0;
  int32_t _windowsMeter = 0;
  char* _storageName = nullptr;
  ZYLTime _timeStamp;
  ZYLTime _modificationTime;
  int32_t _creationMode = 0;
  ZYLListPtrZYLDocument _docsForUndo;
  ZYLRawCollint _deltaForUndo;
  ZYLUnicodeString _displayName;
  ZYLUnicodeString _unicodeStorageName;
  ZYLListPtrZYLIContainer _containers;
  ZYLListValZYLBaseUnknown_var* _docRoots = nullptr;
  uint8_t _saveFlag = 0;
  GUID _editorClsId{};
  ZYLDocumentProperty* _documentProperty = nullptr;
  ZYLBaseUnknown* _descriptor = nullptr;
  ZYLDocument* _embeddingDocument = nullptr;
  int32_t _embedNumber = 0;
  int32_t _lastEmbedNumber = 0;
  ZYLListPtrZYLDocument _embeddedDocuments;
  ZYLStorage* _storage = nullptr;
  int16_t _removed = 0;
  int32_t _locks = 0;
  int32_t _removing = 0;
  // 1 once a remove (0) was refused while the document was locked, until the
  // lock count falls to 0 again.
  int32_t _closeAskedWhileLocked = 0;
  int32_t _creationReference = 0;
  uint8_t _readOnly = 0;
  ZYLRawCollPV* _containersForUndo = nullptr;
  ZYLBaseUnknown* _docEnvironment = nullptr;

  static ZYLDocumentToken* _token_head;
  static int32_t _mcRefForDocUnderRemove;
};

#endif
