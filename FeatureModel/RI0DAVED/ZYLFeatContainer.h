// The feature container: its table of startups by type name, its table of
// features by number (holding one reference on each), and its nested undo
// transactions.
//
// Transactions: NewTransaction opens one nested in the current one and
// answers its number; AbortTransaction(n) refuses n and everything opened
// after it; CommitTransaction(n) merges n into the transaction it is nested
// in; RedoTransaction(n) replays the refused transactions up to n. While the
// undo log is off (the default, unless the container's document has an undo
// manager whose log is on) nothing is recorded.
//
// Interfaces: ZYLIFeatPlug (the tables, for the feature code),
// ZYLIUndoTransaction (the transactions, driven by the document's undo
// manager: ZYLDocument::AddContainerForUndo) and ZYLIBeforeUndoRedo (the
// features an undo or redo will erase).
//
// State: 0 normal; 1 once the container is being removed; 2 while it is
// read from its stream. In states 1 and 2 no feature is found by number.
//
// Place: a data extension of the container entities' plugs of late type
// "ZYLFeatCont" (and its subtypes), derived from the object modeler's
// container behaviour (ZYLContainerAdhesion), whose interfaces it answers
// for that plug through the bindings of its base. The document is the one
// that lists the root container above the plug (cached once found). A
// container made on its own (no plug: tests, tools) has no document until
// one is adopted and nothing to load.
#ifndef ZYLFeatContainer_h
#define ZYLFeatContainer_h

#include "ZYLContainerAdhesion.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLSpecModification.h"
#include "ZYLUnicodeString.h"

#include <map>
#include <string>
#include <unordered_set>

class ZYLSpecTransaction;
class ZYLDocument;
class ZYLISpecAttrKey;

class ZYLFeatContainer : public ZYLContainerAdhesion {
  ZYLDeclareClass;

 public:
  ZYLFeatContainer();
  ~ZYLFeatContainer() override;
  ZYLFeatContainer(const ZYLFeatContainer&) = delete;
  ZYLFeatContainer& operator=(const ZYLFeatContainer&) = delete;

  // The document the container belongs to (not counted; null when none):
  // the cached one, else the document that lists the outermost container
  // above the plug. While links are counted, a container with no document
  // takes the session's current document when it is its own outermost
  // container, or the document of the outermost container when that one
  // is a feature container. Also the element's document for the plug's
  // ZYLILinkableObject.
  ZYLDocument* GetDocument() override { return FindDocument(); }
  // While one lives, a container that found no document above it keeps
  // that answer instead of walking up through its plug again: an update or
  // an impact asks for it at every feature it visits, and nothing it does
  // places a container under a document. The outermost hold opens a period
  // of its own; the answers kept end with it. A document found is cached in
  // any case.
  class NoDocumentHold {
   public:
    NoDocumentHold();
    ~NoDocumentHold();
    NoDocumentHold(const NoDocumentHold&) = delete;
    NoDocumentHold& operator=(const NoDocumentHold&) = delete;
  };
  // Caches iDocument when no document is found; answers the document found
  // (null when none was).
  ZYLDocument* AdoptDocument(ZYLDocument* iDocument);
  int16_t GetState() const { return _state; }
  void SetState(int16_t iState) { _state = iState; }
  // Loading on demand: once nothing is loaded on demand (the object
  // modeler's partial loading off) the container is marked loaded; with
  // partial loading on, every access asks the plug's storage behaviour
  // (ZYLIPersistStorage) to load the container when it is not loaded yet,
  // and asks again next time. A failed load is left to the storage's own
  // report; the container answers from what it holds.
  void EnsureLoaded() const;
  int IsMarkedLoaded() const { return _loaded; }
  int LoadIfNeeded(int, int) {
    EnsureLoaded();
    return 1;
  }

  // Startups.
  ZYLSpecObject* LocateStartUp(const ZYLUnicodeString& iType) const;
  // Raises ZYLSpecInputError TypeMismatch when the type name is taken.
  int InsertStartUp(const ZYLUnicodeString& iType, ZYLSpecObject* iStartUp);
  void RemoveStartUp(ZYLSpecObject* iStartUp);
  // The startup of that type in the mirror containers among the
  // container's members (those answering "ZYLIMirrorContainer"), visited
  // from the last listed to the first; null when none knows it.
  ZYLSpecObject* FindInMirrorContainers(const char* iType);
  // The startup of that type (this container's own table).
  ZYLSpecObject* FindStartUp(const ZYLUnicodeString& iType) const { return LocateStartUp(iType); }

  // Instances.
  // Numbers the feature: a new feature is appended; a feature that already
  // carries a number (read from a stream) takes that slot, which must exist
  // (ZYLSpecInternalError DataNotSet otherwise).
  int32_t AddInstance(ZYLSpecObject* iFeature);
  // Empties the feature's slot; a number outside the table is ignored.
  void RemoveInstance(ZYLSpecObject* iFeature);
  // Sizes the table before features read from a stream are added.
  void SetInstanceTableSize(int32_t iSize);
  int32_t GetInstanceTableSize() const { return static_cast<int32_t>(_instances.size()); }
  // Grows whenever the instance table changes (a feature added, removed or
  // put back, the table replaced) and at every undo and redo: an index kept
  // beside the container is valid while this count has not moved.
  uint64_t GetInstanceChangeCount() const { return _instanceChanges; }
  ZYLSpecObject* RetrieveInstanceFromNumber(int32_t iNumber) const;
  // The same for the feature code: null in states 1 and 2; a number beyond
  // the table is traced on "SpecError".
  ZYLSpecObject* RetrieveInstanceFromNumber(int32_t iNumber, int16_t iLoad);
  // Appends to ioFeatures the features that answer the interface of that
  // name (each a new reference): 0 when no such interface is known, else the
  // table size plus 1.
  int ListInstances(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& ioFeatures);
  const std::vector<ZYLSpecObject*>& GetInstanceList(int16_t iLoad) const {
    if (iLoad) EnsureLoaded();
    return _instances;
  }
  // Takes iTable as the table of features by number (null: an empty
  // table); answers its size. The container holds the features it lists.
  int SetInstanceList(const ZYLListPtr<ZYLSpecObject>* iTable);
  // Releases the plugged keys, empties the tables and forgets the document.
  void UnplugAll();
  // Key cells of static key caches: each cell holds a key (counted by the
  // container) that ReleaseKeys releases, emptying the cell.
  void PlugKeys(ZYLISpecAttrKey** iCell);
  void ReleaseKeys();
  // Removes physically the features removed while no transaction was open.
  void ReleaseRemovedObjects();
  ZYLSpecObject* FindInstanceByName(const ZYLUnicodeString& iName) const;
  // Used by the creation record: takes a feature out of the table and puts
  // it back at its number (the record holds it meanwhile).
  void UnplugInstance(ZYLSpecObject* iFeature);
  void ReplugInstance(ZYLSpecObject* iFeature);
  // Told when a feature leaves the instance table (removed, its creation
  // undone; already out of it, still alive) and when one is put back (the
  // removal undone, the creation redone): a container keeping data of its
  // own by feature follows them. Nothing here.
  virtual void InstanceLeft(ZYLSpecObject* /*iFeature*/) {}
  virtual void InstanceBack(ZYLSpecObject* /*iFeature*/) {}
  // Removed features: the container holds them (one reference each) until it
  // goes, or until they are brought back.
  void AddRemovedObject(ZYLSpecObject* iFeature);
  void RemoveRemovedObject(ZYLSpecObject* iFeature);
  const ZYLListPtrZYLSpecObject& GetRemovedObjects() const { return _removedObjects; }

  // Undo.
  void SetUndoLog(int iOn) { _undoLog = iOn ? 1 : 0; }
  int IsUndoLogOn() const;
  // The current transaction, whatever the state of the undo log.
  ZYLSpecTransaction* GetCurrentTransaction() const { return _current; }
  // The transaction the features record their changes into: the current one
  // while the undo log is on (and no undo or redo runs), else the
  // transaction outside the log (null unless an undo record installed one).
  ZYLSpecTransaction* GetRecordingTransaction() const;
  // Installed and cleared by the undo record of a creation while it removes
  // its feature during an undo; not owned.
  void SetTransactionOutsideLog(ZYLSpecTransaction* iTransaction) { _outsideLog = iTransaction; }
  ZYLSpecTransaction* GetTransactionOutsideLog() const { return _outsideLog; }
  int NewTransaction();
  void AbortTransaction(int iNumber);
  void CommitTransaction(int iNumber);
  ZYLSpecTransaction* RedoTransaction(int iNumber);
  // True when every transaction from the current one back to number
  // iNumber is empty (true when there is none).
  int IsEmptyTransaction(int iNumber) const;
  // The features an undo (mode 0: created) or a redo (mode 1: deleted) of
  // the transactions between the current one and iNumber will erase: a new
  // list the caller deletes.
  ZYLListValZYLBaseUnknown_var* GetErasableObjectsForUndoRedo(int32_t iNumber, int32_t iMode) const;
  ZYLSpecTransaction* FindTransaction(int iNumber) const;
  int IsTransactionOpen() const { return _current || _newest; }
  // Called when a transaction opened after an undo records its first change:
  // the redo branch kept until then is freed.
  void RemoveTempoTransaction(ZYLSpecTransaction* iRegistering);
  // The features touched by the last abort or redo.
  const ZYLListPtrZYLSpecObject& GetLastModified() const { return _lastModified; }

  // Identifiers on copy (ZYLFeatContExt.cpp): new identifiers for the
  // features, and the links rewritten after them (see ZYLFeatContExt).
  HRESULT RegenerateAndPublishUuids(ZYLIUuidTable* iTable) override;
  HRESULT ChangeLinks(ZYLIUuidTable* iTable) override;

 private:
  ZYLDocument* FindDocument() const;
  void FreeDetached();
  void RestoreDetached();
  void Own(ZYLSpecTransaction* iTransaction);
  void Disown(ZYLSpecTransaction* iTransaction);
  // Gives the features touched by an undo or redo to the document's undo
  // manager, which sends them with its notification.
  void FeedUndoManager() const;

  std::map<std::string, ZYLSpecObject*> _startups;  // not counted (the instance table holds them)
  std::vector<ZYLSpecObject*> _instances;           // counted; number n at n-1
  uint64_t _instanceChanges = 0;
  uint8_t _undoLog = 0;
  uint8_t _replaying = 0;
  ZYLSpecTransaction* _current = nullptr;
  ZYLSpecTransaction* _newest = nullptr;
  ZYLSpecTransaction* _savedCurrent = nullptr;
  ZYLSpecTransaction* _savedNewest = nullptr;
  ZYLSpecTransaction* _outsideLog = nullptr;  // not owned
  // Transactions that are nobody's record: the oldest ones and the start of
  // a detached redo branch. The container frees them.
  ZYLListPtrZYLSpecModification _owned;
  ZYLSpecTransaction* _detachedBranch = nullptr;
  ZYLListPtrZYLSpecObject _lastModified;
  ZYLListPtrZYLSpecObject _removedObjects;  // counted
  // The members of _removedObjects: whether a feature is held there is
  // answered without walking every feature removed so far.
  std::unordered_set<const ZYLSpecObject*> _removedIndex;
  mutable ZYLDocument* _document = nullptr;  // cache of GetDocument
  mutable uint64_t _noDocumentPeriod = 0;    // the hold's period in which none was found
  std::vector<ZYLISpecAttrKey**> _keyCells;
  int16_t _state = 0;
  mutable uint8_t _loaded = 0;
  // 1 once a look-up found the container made on its own (its element is no
  // plug of a model): no document lies above it, so later look-ups answer
  // at once (a document can still be adopted).
  mutable uint8_t _alone = 0;
};

#endif
