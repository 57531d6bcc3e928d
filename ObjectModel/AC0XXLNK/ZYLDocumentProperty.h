// The link table of a document, kept in the stream 0x03"ZYLDocumentProperty"
// of the document's storage. Each entry (ZYLSymbolProperty) stands for one
// root symbol of a pointed document and carries a positive index; links of
// the document's objects store an index and a light name (the name of the
// pointed object relative to that root). The table turns indexes back into
// objects (binding, loading when allowed), objects of other documents into
// indexes (creating entries on first use), counts the links per entry and
// ties the documents together while live links exist (the pointed document
// is held with one reference), and keeps the lists of pointed, pointing and
// to-save documents. It also keeps the document's own symbol, through which
// a reloaded table learns where the document lay when it was saved.
//
// Entries of one pointed file are chained in a ring (their related entry).
// Indexes only grow; an index freed by removing the last entry may be given
// again.
//
// Finding the entry of a link, of a root name or of a pointed file (the
// ring a new entry joins) is one hash probe: the table keeps its entries
// indexed by the implementation of their link, by their name and by the
// file of their name, beside the list. Entries tell every change of their name or
// link (EntryChanged); names that follow a live link change with the link,
// which counts such changes (ZYLSymbolicLink::WatchedNameChanges) and keeps
// the links of the last ones: the entries of those links are then filed
// again (all of them when the changes are too old to be known). A hit is checked against the entry before it is
// answered; where the index cannot know (indexes not aligned with the
// entries, a link that keeps its name by other means, a name that cannot be
// read), the entries are walked as before.
#ifndef ZYLDocumentProperty_h
#define ZYLDocumentProperty_h

#include "ZYLBaseClassProperty.h"
#include "ZYLLists.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

#include <memory>

class ZYLDocument;
class ZYLIBindParameters;
class ZYLISymbolicLink;
class ZYLISymbolProperty;
class ZYLSymbolProperty;
struct ZYLCountTexts;
using ZYLListPtrZYLDocument = ZYLListPtr<ZYLDocument>;
using ZYLListPtrZYLSymbolProperty = ZYLListPtr<ZYLSymbolProperty>;

class ZYLDocumentProperty : public ZYLBaseClassProperty {
  ZYLDeclareClass;

 public:
  // With a document, the table belongs to it; without one, a given binary
  // name (may be null) is the document's name.
  explicit ZYLDocumentProperty(ZYLDocument* iDocument = nullptr, const _SEQUENCE_octet* iName = nullptr);
  ~ZYLDocumentProperty() override;
  ZYLDocumentProperty(const ZYLDocumentProperty&) = delete;
  // Copies the content of a table that is not removed (entries duplicated).
  ZYLDocumentProperty& operator=(const ZYLDocumentProperty& iOther);

  void Dump() override;
  // The stream 0x03"ZYLDocumentProperty" of iStorage: the open or the
  // stream operation's status. Load moves the entries' paths afterwards in
  // every case.
  HRESULT Load(ZYLStorage* iStorage) override;
  HRESULT Save(ZYLStorage* iStorage, uint32_t iFlags) override;

  // The owning document (not counted); nothing happens for the current one.
  void SetDocument(ZYLDocument* iDocument);
  ZYLDocument* GetDocument() const { return _document; }
  const _SEQUENCE_octet& GetDocumentName() const { return _documentName; }
  // The entry whose binding is in progress.
  void SetCurrentSymbolProperty(ZYLSymbolProperty* iEntry) { _currentSymbol = iEntry; }
  ZYLSymbolProperty* GetCurrentSymbolProperty() const { return _currentSymbol; }
  // The file of the document when the table was saved (from the own symbol
  // read back).
  const ZYLUnicodeString& GetStoredDocumentFile() const { return _storedDocumentFile; }

  // Entries.
  int32_t GetNbOfPointedSymbols() const { return _nbEntries; }
  // The index of an entry (0 when not in the table) and the entry of an
  // index (null when absent).
  int32_t GetIndexOf(const ZYLSymbolProperty* iEntry) const;
  ZYLSymbolProperty* GetEntryOfIndex(int32_t iIndex) const;
  // A new entry for a link (or a binary name) with the next index; answers
  // that index (0 on failure).
  int32_t CreateRootSymbolProperty(ZYLISymbolicLink* iLink, int32_t iSaveFlag);
  int32_t CreateRootSymbolProperty(const _SEQUENCE_octet& iName, int32_t iSaveFlag);
  // A new entry from a binary name with the given index (replacing the entry
  // that had it); answers its position.
  int32_t CreateRootSymbolProperty(const _SEQUENCE_octet& iName, int32_t iIndex, int32_t iSaveFlag);
  // Removes the entry at a position; with iRelation, the document relation
  // goes when no entry of the same file has live links left.
  HRESULT RemoveRootSymbolProperty(int32_t iPosition, int iRelation);

  // ZYLIDocLinkManager.
  HRESULT Bind(int32_t iIndex, const _SEQUENCE_octet& iRelativeName, ZYLBaseUnknown_var& oObject,
               ZYLIBindParameters* iParameters, ZYLUnicodeString* oMessage);
  HRESULT GetCompleteName(int32_t iIndex, const _SEQUENCE_octet& iRelativeName, _SEQUENCE_octet& oCompleteName);
  HRESULT GetIndex(ZYLBaseUnknown* iObject, int32_t& oIndex, int32_t iMode);
  HRESULT GetIndexLightName(const _SEQUENCE_octet& iName, int32_t& oIndex, _SEQUENCE_octet& oLightName,
                            int32_t iMode);
  HRESULT GetIndexLightName(ZYLBaseUnknown* iObject, int32_t& oIndex, _SEQUENCE_octet& oLightName, int32_t iMode);
  HRESULT GetIndexList(ZYLRawCollint& oIndexes);
  HRESULT GetRootNameFromIndex(int32_t iIndex, _SEQUENCE_octet& oName);
  HRESULT AddRefForLink(int32_t iIndex, int iMode, uint8_t iForSave);
  HRESULT ReleaseForLink(int32_t iIndex, int iMode, uint8_t iForSave);

  // ZYLIPointedSymbols.
  HRESULT GetPointedSymbols(ZYLListValZYLBaseUnknown_var& oEntries);
  HRESULT AddPointedSymbolList(ZYLISymbolicLink* iLink, int32_t iSaveFlag);
  HRESULT ResetPointedSymbolList();
  HRESULT GetOwnSymbolProperty(ZYLISymbolProperty*& oOwn);
  HRESULT GetRootSymbolProperty(const _SEQUENCE_octet& iName, ZYLBaseUnknown_var& oEntry);
  HRESULT GetPointedFileNames(ZYLListValZYLUnicodeString& oFiles);
  HRESULT ReplaceLink(const ZYLUnicodeString& iOldDirectory, const ZYLUnicodeString& iNewFile);
  HRESULT GetCounter(const ZYLUnicodeString& iFile, int16_t& oCount);
  HRESULT GetPointedDocuments(ZYLListPtrZYLDocument*& oDocuments);
  HRESULT GetPointingDocuments(ZYLListPtrZYLDocument*& oDocuments);
  HRESULT GetPointedDocumentsToSave(ZYLListPtrZYLDocument*& oDocuments);

  // Document link relations.
  void CreateDocumentLinkRelation(ZYLDocument* iPointed, int32_t iToSave);
  void RemoveDocumentLinkRelation(ZYLDocument* iPointed, int32_t iToSave);
  void AddPointingDocument(ZYLDocument* iDocument);
  void RemovePointingDoc(ZYLDocument* iDocument);
  void UpdateCustoCounters();
  // An entry of the table changed its name or its link (told by the entry;
  // an entry not in the table is passed over).
  void EntryChanged(ZYLSymbolProperty* iEntry);

  // ZYLIDuplicateData: a copy of the table; LifeCycleObject: empties the
  // table, unties it from its documents and marks it removed.
  ZYLBaseUnknown_var Duplicate();
  void remove(int iForCloseContext = 0);
  int IsRemoved() const { return _removed != 0 || IsNull(); }

  // The version this build writes: 2 while link counting is on, else 1.
  static int32_t LastVersion();

  // For the marshalling extension. PrepareSave rebuilds the own symbol and
  // gives the entries to write (persistent counter not 0) and their indexes;
  // TakeLoaded takes what was read (own symbol and entries counted, adopted).
  void PrepareSave(ZYLSymbolProperty*& oOwn, ZYLListPtrZYLSymbolProperty& oEntries, ZYLRawCollint& oIndexes);
  void TakeLoaded(int32_t iVersion, ZYLSymbolProperty* iOwn, const ZYLListPtrZYLSymbolProperty& iEntries,
                  const ZYLRawCollint& iIndexes);

 private:
  int32_t PositionOfIndex(int32_t iIndex) const;
  int32_t Locate(ZYLISymbolicLink* iRoot) const;
  int32_t LocateRootName(const _SEQUENCE_octet& iName) const;
  void JoinRing(ZYLSymbolProperty* iEntry);
  int32_t AppendEntry(ZYLSymbolProperty* iEntry);
  ZYLSymbolProperty* MakeOwnSymbol();
  void UpdateAfterLoad();
  void RenameEntries();
  int BindForCount(ZYLSymbolProperty* iEntry);
  ZYLSymbolProperty* EntryToCount(int32_t iIndex, int& ioMode, const ZYLCountTexts& iTexts);
  HRESULT LightNameInDocument(const _SEQUENCE_octet& iName, _SEQUENCE_octet& oLightName) const;
  // The index by link and by name (see the top of this file).
  struct Lookup;
  Lookup& LookupReady() const;
  void IndexEntry(ZYLSymbolProperty* iEntry, int32_t iIndex) const;
  void UnindexEntry(const ZYLSymbolProperty* iEntry) const;
  void ForgetLookup() const;
  int32_t WalkLocate(ZYLBaseUnknown* iWanted) const;
  int32_t WalkLocateRootName(const _SEQUENCE_octet& iName) const;
  int32_t LocateFile(const ZYLUnicodeString& iFile, const ZYLSymbolProperty* iExcept) const;
  int32_t WalkLocateFile(const ZYLUnicodeString& iFile, const ZYLSymbolProperty* iExcept) const;

  int32_t _nbEntries = 0;
  int32_t _savedEntries = 0;
  ZYLListPtrZYLSymbolProperty _entries;
  ZYLRawCollint _indexes;
  ZYLDocument* _document = nullptr;
  ZYLSymbolProperty* _ownSymbol = nullptr;
  ZYLUnicodeString _storedDocumentFile;
  _SEQUENCE_octet _documentName;
  _SEQUENCE_octet _storedOwnName;
  ZYLListPtrZYLSymbolProperty _fileEntries;
  int32_t _removed = 0;
  ZYLListPtrZYLDocument _pointedDocuments;
  ZYLListPtrZYLDocument _pointingDocuments;
  ZYLListPtrZYLDocument _pointedDocumentsToSave;
  ZYLSymbolProperty* _currentSymbol = nullptr;
  mutable std::unique_ptr<Lookup> _lookup;
};

#endif
