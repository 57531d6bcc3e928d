// One entry of a document's link table: one pointed document as reached
// through one root symbolic link of the pointing document. It keeps the
// binary name through which the pointed document is found again, that name
// as last stored, the link and the object it is bound to while the pointed
// document is loaded, the embedding document of an embedded pointed
// document, a save flag (the pointed document is saved with the pointing
// one) and the link counters. Entries of one table that point to the same
// file form a ring through their related entry.
//
// The table owns its entries (one reference each) and indexes them by link
// and by name: every change of an entry's name or link is told to its owner.
// An entry holds one reference on its symbolic link and on its bound
// object, none on its owner or its related entry.
#ifndef ZYLSymbolProperty_h
#define ZYLSymbolProperty_h

#include "ZYLBaseClassProperty.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

class ZYLDocument;
class ZYLDocumentProperty;
class ZYLIBindParameters;
class ZYLIDocId;
class ZYLISymbolicLink;
class ZYLOctetArray;

class ZYLSymbolProperty : public ZYLBaseClassProperty {
  ZYLDeclareClass;

 public:
  // From a link (null: no link), with a save flag and an owner (may be null).
  explicit ZYLSymbolProperty(ZYLISymbolicLink* iLink = nullptr, int32_t iSaveFlag = 0,
                             ZYLDocumentProperty* iOwner = nullptr);
  // From a binary name.
  ZYLSymbolProperty(const _SEQUENCE_octet& iName, int32_t iSaveFlag, ZYLDocumentProperty* iOwner);
  ~ZYLSymbolProperty() override;
  ZYLSymbolProperty(const ZYLSymbolProperty&) = delete;
  // Copies everything but the owner and the related entry (see Duplicate).
  ZYLSymbolProperty& operator=(const ZYLSymbolProperty& iOther);

  // The version entries are made with: 2 while link counting is on, else 1.
  static int32_t LastVersion();

  // Names. GetName_B: the current name, followed from the live link (never
  // for a catalog).
  HRESULT GetName_B(_SEQUENCE_octet& oName);
  _SEQUENCE_octet GetName_B();
  _SEQUENCE_octet GetStoredName_B() const;
  void SetStoredName(const _SEQUENCE_octet& iName);
  HRESULT GetPointedFileName(ZYLUnicodeString& oFile);
  HRESULT SetPointedFileName(const ZYLUnicodeString& iFile);
  HRESULT SetPointedDocId(ZYLIDocId* iDocId, const ZYLUnicodeString& iType);
  // Renaming for a moved pointing document: with document environments,
  // from its new binary name; otherwise from its current and stored files.
  void UpdateName(const _SEQUENCE_octet& iPointingName);
  void UpdateName(const ZYLUnicodeString& iCurrentFile, const ZYLUnicodeString& iStoredFile);

  // Link and binding. GetSymbolicLink: counted, or null (a link that became
  // null is dropped).
  ZYLISymbolicLink* GetSymbolicLink();
  void SetSymbolicLink(ZYLISymbolicLink* iLink);
  ZYLDocument* GetDocument();
  // The pointed root object, bound through the link services (or found in
  // the session); the owner's current symbol guards against binding an
  // entry through its ring back into itself.
  HRESULT Bind(ZYLBaseUnknown_var& oObject, ZYLIBindParameters* iParameters, ZYLUnicodeString* oMessage);
  int IsBroken() const { return _broken != 0; }

  // Flags and ring.
  void SetSymbolicSaveFlag(int32_t iFlag) { _saveFlag = iFlag; }
  int32_t GetSaveFlag() const { return _saveFlag; }
  int32_t NeedToSavePointed() const { return _saveFlag ? _saveFlag : _mcRefPersistForSave; }
  int32_t GetInsertionMode() const { return _insertionMode; }
  _SEQUENCE_octet GetEmbeddingName();
  void SetRelatedSymbol(ZYLSymbolProperty* iRelated) { _related = iRelated; }
  ZYLSymbolProperty* GetRelatedSymbol() const;
  void SetOwner(ZYLDocumentProperty* iOwner) { _owner = iOwner; }
  ZYLDocumentProperty* GetOwner() const { return _owner; }

  // Counters (modes ZYLLinkPersistent, ZYLLinkSession, ZYLLinkBoth; the
  // for-save byte counts only when it is 1).
  HRESULT AddRefForLink(int iMode, uint8_t iForSave);
  HRESULT ReleaseForLink(int iMode, uint8_t iForSave);
  HRESULT GetLinkCounter(int32_t& oCount, uint8_t iSession, uint8_t iForSave) const;
  HRESULT SetLinkCounter(int32_t iValue, uint8_t iSession, uint8_t iForSave, uint8_t iUpgrade);
  void SetCustoCounter(int16_t iCount) { _mcRefCusto = iCount; }
  int16_t GetCustoCounter() const { return _mcRefCusto; }

  // LifeCycleObject: lets go of names and link; ZYLIDuplicateData: a new
  // entry of the same owner, without link.
  void remove(int iForCloseContext = 0);
  ZYLBaseUnknown_var Duplicate();
  void Dump() override;

  // The record of the marshalling extension.
  struct Record {
    int32_t version = 0;
    _SEQUENCE_octet name;
    int32_t saveFlag = 0;
    int32_t insertionMode = 0;
    _SEQUENCE_octet embeddingName;
    int32_t persist = -1;
    int16_t persistForSave = -1;
    int16_t custo = 0;
  };
  // Refreshes the name and gives what is to be written (the stored name
  // becomes the current one).
  Record PrepareRecord();
  // Takes what was read.
  void TakeRecord(const Record& iRecord);

 protected:
  // The name followed from the link, run at construction and before saves.
  void UpdateName();
  HRESULT InternalBind(ZYLBaseUnknown_var& oObject, ZYLIBindParameters* iParameters, ZYLUnicodeString* oMessage);

 private:
  void Init(int32_t iSaveFlag, ZYLDocumentProperty* iOwner);
  void SetName(const _SEQUENCE_octet& iName);
  // Tells the owning table that the name or the link changed (the table
  // keeps its entries indexed by both).
  void TellOwner();
  void WarnCounters(const char* iOperation);
  // Gives the other entries of the ring the pointed document of iName.
  HRESULT MoveRelatedEntries(const _SEQUENCE_octet& iName);

  ZYLDocumentProperty* _owner = nullptr;
  ZYLISymbolicLink* _link = nullptr;
  ZYLBaseUnknown_var _bound;
  ZYLDocument* _embeddingContainer = nullptr;
  int32_t _broken = 0;
  ZYLSymbolProperty* _related = nullptr;
  ZYLOctetArray* _name = nullptr;
  ZYLOctetArray* _storedName = nullptr;
  int32_t _saveFlag = 0;
  int32_t _mcRefSession = 0;
  int32_t _mcRefPersist = 0;
  int16_t _mcRefSessionForSave = 0;
  int16_t _mcRefPersistForSave = 0;
  int16_t _mcRefCusto = 0;
  int16_t _removed = 0;
  int16_t _catalogState = -1;
  int32_t _insertionMode = 0;
  ZYLOctetArray* _embeddingName = nullptr;
};

#endif
