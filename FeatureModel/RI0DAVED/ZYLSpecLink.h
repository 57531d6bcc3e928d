// Links: a feature standing for a feature that is not in memory. A feature
// whose reference, startup, father or attribute value lies in another
// document (or is not loaded yet) holds a ZYLSpecLink in its place: a
// feature whose loaded flag is clear, keeping the persistent binary name of
// the pointed object and the index of the pointed document in the pointing
// document's link table (0: the same document or not known). Retrieve
// resolves it on demand and keeps the result.
//
// Registry: every link made by FindOrCreate and every list link is listed
// in the process-wide registry (GetList_Lnk, creation order) until it is
// destroyed. Anonymous links (no pointing object, index 0) are shared by
// name: FindOrCreate answers the first of them whose name has the same bytes
// (an index by name kept beside the registry finds it without a scan: a flat
// table of first links, the link keeping its name's hash, with a byte of the
// hash per slot beside it, the later links of a name chained from the first
// in creation order; each link keeps the place of its name's slot, so that
// the last link of a name leaves the table without reading it).
//
// Lifetime: counted. The creator (FindOrCreate, Instanciate) owns one
// reference; a link holds one reference on its pointing object and none on
// the object it resolved to. Links and list links come from pools of their
// own (ZYLCGAMEM): made and released by the thousand, they reuse slots that
// lie together instead of asking the allocator each time; a link made when
// no memory is left raises std::bad_alloc.
//
// Failures: Retrieve answers null when the name is empty, when the bind
// through the link table fails or raises a link-resolution error
// (ZYLLinkSolveError, consumed and traced on "SpecLinks"), or when the bind
// by name finds nothing; any other error goes on to the caller. GetIndex
// answers -2 when the pointing document is gone, 0 when it cannot tell.
#ifndef ZYLSpecLink_h
#define ZYLSpecLink_h

#include "ZYLCGAMEM.h"
#include "ZYLLists.h"
#include "ZYLSharedSequence.h"
#include "ZYLSpecObject.h"

#include <cstdint>

class ZYLIBindParameters;
class ZYLIDocLinkManager;
class ZYLDocument;
class ZYLSpecLink;
using ZYLListPtrZYLSpecLink = ZYLListPtr<ZYLSpecLink>;

class ZYLSpecLink : public ZYLSpecObject {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  // A link of iPointing (one reference held on it, may be null) to the
  // object named iName through entry iIndex. Not registered.
  ZYLSpecLink(ZYLSpecNamed* iPointing, const _SEQUENCE_octet& iName, int iIndex);

  // With no pointing object and index 0: the first registered anonymous link
  // of the same name bytes, with one more reference and its result
  // forgotten. Otherwise a new registered link.
  static ZYLSpecLink* FindOrCreate(ZYLSpecNamed* iPointing, const _SEQUENCE_octet& iName, int iIndex);
  // A copy of the registry, in creation order.
  static ZYLListPtrZYLSpecLink GetList_Lnk();

  ZYLSpecNamed* GetPointingObject() const { return _pointing; }
  // The binary name of the pointed object (not copied).
  const _SEQUENCE_octet& GetObjectName() const { return _objectName; }
  // A copy of the name.
  _SEQUENCE_octet GetIdentifier() const { return _objectName; }
  // The index given at construction.
  int GetStoredIndex() const { return _index; }
  // Asks the processor for the line GetIndex reads (see PrefetchChains).
  void PrefetchIndex() const { __builtin_prefetch(&_index); }
  // With a pointing object: the stored index. Otherwise the index of the
  // name in the link table of iPointing's document (-2 when that document is
  // gone); 0 with neither.
  int GetIndex(const ZYLSpecNamed* iPointing) const;
  // The name completed for binding from anywhere (see GetCompleteName of
  // ZYLSpecLinkServices.h): 1 when oName is usable.
  int GetCompleteName(_SEQUENCE_octet& oName) const;
  int IsRegistered() const { return _registered; }
  // The hash of the name under which the link was last put in the index of
  // anonymous links (0 before).
  uint32_t GetIndexedNameHash() const { return _nameHash; }
  // The object the link resolved to, null before (not counted, not
  // resolved by this call).
  ZYLSpecRoot* GetResult() const { return _retrieved; }
  void SetResult(ZYLSpecRoot* iResult) { _retrieved = iResult; }
  // Replaces the identifier (first part) of the name. E_FAIL, the name
  // unchanged, when the name does not split or cannot be assembled.
  HRESULT SetUuidSequenceOfName(const _SHAREDSEQUENCE_octet& iIdentifier);

  // Resolves the link (once; later calls answer the cached object): through
  // the link table of iManager (else the pointing document's) when the index
  // is not 0, by name otherwise. Null when unresolved.
  virtual ZYLSpecRoot* Retrieve(ZYLIBindParameters* iParameters, ZYLIDocLinkManager* iManager);
  // Makes the link stand for a startup that could not be loaded, in
  // iContainer: its type becomes iStartUp's, or "ZYLSpecObject_Broken"
  // without one; it becomes its own startup and declares the public
  // attributes of iStartUp. Only once (while its type is still the plain
  // feature's).
  void InitAsPseudoStartUp(ZYLFeatContainer* iContainer, ZYLSpecObject* iStartUp);
  // The metaclass of features whose type could not be loaded (one per
  // process, deriving from ZYLSpecObject's).
  static ZYLMetaClass* BrokenMetaObject();
  // Whether iObject is a live link, told without reading iObject (which may
  // be a feature of a container already gone).
  static bool IsALiveLink(const void* iObject);

  // A link is only marked removed.
  void remove(int iClosing = 0, int iNotify = 1) override;
  void PhysicalRemove(int iFlag = 0) override;
  int GetSizeInBytes() const;

 protected:
  ~ZYLSpecLink() override;
  ZYLSpecLink(const ZYLSpecLink&) = delete;
  ZYLSpecLink& operator=(const ZYLSpecLink&) = delete;
  // Puts the link in the registry (and in the index of anonymous links).
  void Register();

  // What a recount reads (index and pointing object) lies together, and so
  // does what a find by name reads (name hash, result and name). A link and
  // its pool words fit eight cache lines, each of its pool slots starting
  // one.
  int _index = 0;
  uint32_t _nameHash = 0;  // see GetIndexedNameHash
  ZYLSpecNamed* _pointing = nullptr;   // counted
  ZYLSpecRoot* _retrieved = nullptr;   // not counted
  _SEQUENCE_octet _objectName;

 private:
  void Unregister();
  bool IsAnonymous() const { return !_pointing && _index == 0; }
  // Register, given the hash of the name (used by anonymous links only).
  void Register(uint32_t iNameHash);
  // Puts the link in (takes it out of) the index of anonymous links by name,
  // at its place in creation order among the links of its name; iNameHash
  // is the hash of its name.
  void IndexByName(uint32_t iNameHash);
  void UnindexByName();
  // While registered: the links registered before and after (the registry
  // is chained through its links, so that registering allocates nothing).
  ZYLSpecLink* _registryPrevious = nullptr;
  ZYLSpecLink* _registryNext = nullptr;
  uint64_t _order = 0;  // creation order in the registry
  // While indexed: the next anonymous link of the same name (null for the
  // last), and the one before (for the first of its name: the last).
  ZYLSpecLink* _sameNext = nullptr;
  ZYLSpecLink* _samePrevious = nullptr;
  // While indexed: the place of its name's slot in the index.
  uint32_t _namePlace = 0;
  uint8_t _registered = 0;
};

// A link held by a list value: it knows its list attribute and can be
// instantiated with the list; an instance resolves through the link it was
// made from and counts against it until then (GetInstancesNumber).
class ZYLLinkRefInList : public ZYLSpecLink {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  // Registered at once.
  ZYLLinkRefInList(const _SEQUENCE_octet& iName, int iIndex, ZYLSpecObject* iPointing, ZYLLinkRefInList* iReference,
                   const ZYLUnicodeString& iInstanceName, ZYLFeatContainer* iContainer);

  ZYLSpecRoot* Retrieve(ZYLIBindParameters* iParameters, ZYLIDocLinkManager* iManager) override;
  // A new list link with an empty name, index 0, the same pointing object
  // and this link as reference (one reference for the caller).
  ZYLSpecObject* Instanciate(const ZYLUnicodeString& iName = ZYLUnicodeString(),
                             ZYLFeatContainer* iContainer = nullptr, int iFlag = 0) override;
  int GetInstancesNumber() const { return _instances; }
  void AddInverseAttrImpl(ZYLSpecAttribute* iAttribute) { _attribute = iAttribute; }
  ZYLSpecAttribute* GetAttribute() const { return _attribute; }
  ZYLLinkRefInList* GetReferenceLink() const { return _referenceLink; }
  const ZYLUnicodeString& GetInstanceName() const { return _instanceName; }
  ZYLFeatContainer* GetInstanceContainer() const { return _instanceContainer; }

 protected:
  ~ZYLLinkRefInList() override;

 private:
  ZYLSpecAttribute* _attribute = nullptr;        // not counted
  ZYLLinkRefInList* _referenceLink = nullptr;    // not counted; counts against it while set
  ZYLUnicodeString _instanceName;
  ZYLFeatContainer* _instanceContainer = nullptr;  // not counted
  int _instances = 0;
};

// The name by which a link designates a loaded feature: the full name of
// its symbolic link when it is linkable, else its UUID (a lead byte 3 and
// the 16 bytes) as identifier; empty when it has neither.
_SEQUENCE_octet ZYLSpecIdentifierOf(ZYLSpecObject* iFeature);

#endif
