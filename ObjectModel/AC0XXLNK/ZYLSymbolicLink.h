// The symbolic link of a pointed object: the session's stand for one object
// that other objects (possibly of other documents) point to. It knows the
// object while it is loaded and computes once the object's binary name.
// Links follow the naming contexts of the pointed objects: an object inside
// another linkable object gets a child link of its context's link; the
// links of objects without context are root links, registered in a
// process-wide list. A link also keeps the objects that point at it (its
// inverse links) and a dirty flag for the link tables.
//
// Counting: a link made by create holds one reference on itself, let go by
// its remove; a father holds its children, a child holds its father, a link
// holds its pointed object, its inverse links hold the pointing objects.
// remove breaks all of these. RemoveAll, at the end of the session, removes
// every root link with its children.
#ifndef ZYLSymbolicLink_h
#define ZYLSymbolicLink_h

#include "ZYLImplementationAdapter.h"
#include "ZYLSequence.h"

#include <memory>
#include <vector>

class ZYLDocument;
class ZYLISymbolicLink;

// Name kinds of GetName_B: the name inside its document, the full name, the
// relative part.
constexpr ZYLNameKind ZYLNameInDocument = 1;
constexpr ZYLNameKind ZYLFullName = 3;
constexpr ZYLNameKind ZYLRelativeNamePart = 100;

class ZYLSymbolicLink : public ZYLImplementationAdapter {
  ZYLDeclareClass;

 public:
  // The object's link (no reference added), made with its father links when
  // needed; null when no link can be made.
  static ZYLSymbolicLink* create(ZYLBaseUnknown* iObject);
  // The registered link of the object, looked for through the naming
  // contexts when iThroughContexts is set; null when there is none.
  static ZYLSymbolicLink* find(ZYLBaseUnknown* iObject, unsigned char iThroughContexts);
  // The registered link that a binary name designates, or null. Root links
  // whose objects are gone are removed on the way.
  static ZYLSymbolicLink* find(const _SEQUENCE_octet& iName);
  // Removes every root link with its children.
  static void RemoveAll();
  // Resets the root links whose name points at that document (document type
  // and document name parts of their hint); answers how many.
  static int32_t ResetFromDocTypeAndDocPath(const _SEQUENCE_octet& iDocType, const _SEQUENCE_octet& iDocPath);
  // No object is found from the parts of a name here (link resolution goes
  // through the locators): always null.
  static ZYLBaseUnknown* FindPointed(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iRelative,
                                     const _SEQUENCE_octet& iLocatorType, const _SEQUENCE_octet& iHint,
                                     const char* iInterfaceName);

  // A link assembled from the four parts of a name: not registered, no
  // pointed object; the caller owns the reference it is created with.
  ZYLSymbolicLink(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iRelative,
                  const _SEQUENCE_octet& iLocatorType, const _SEQUENCE_octet& iHint);
  ZYLSymbolicLink(const ZYLSymbolicLink&) = delete;
  ZYLSymbolicLink& operator=(const ZYLSymbolicLink&) = delete;

  // True when the link points at nothing.
  int IsNull() const override;
  // Ignores an empty handler; a new pointing object sets the dirty flag.
  void AddInverseLink(const ZYLBaseUnknown_var& iPointing) override;
  void RemoveInverseLink(const ZYLBaseUnknown_var& iPointing) override;
  ZYLListValZYLBaseUnknown_var GetInverseLinks() override;
  // This link as ZYLISymbolicLink (counted) when it points at nothing; null
  // when it points at an object.
  ZYLISymbolicLink* GetSymbolicLink() override;
  _SEQUENCE_octet GetAdditionalInfos() override;

  using ZYLImplementationAdapter::GetName_B;
  // The name of the kind (ZYLNameInDocument, ZYLFullName, ZYLRelativeNamePart;
  // any other kind is the full name); with iSameDocument, the full name's
  // hint has empty document type and document name parts. S_OK, or E_FAIL
  // with an empty output when the name must be computed and the link points
  // at nothing.
  virtual int32_t GetName_B(_SEQUENCE_octet& oName, ZYLNameKind iKind, int iSameDocument);
  _SEQUENCE_octet GetName_B(ZYLNameKind iKind, int iSameDocument);
  // The pointed object's implementation and the father link (not counted;
  // null when none).
  ZYLBaseUnknown* GetPointedObject() const { return _pointed.Get(); }
  ZYLISymbolicLink* GetFatherSymbol();
  ZYLSymbolicLink* GetFather() const;
  // Appends the inverse links of this link and of every child not yet in
  // the list; true when this link or a child is dirty.
  int GetAllChildInverseLinks(ZYLListValZYLBaseUnknown_var& ioList);
  int IsDirty(int iRecursive) const;
  void ChangeDirtyState(int iState, int iRecursive);

  // Children. AddChild: 0 for null, the position of a child already there,
  // else the new count. RemoveChild: the removed position or 0.
  int AddChild(ZYLISymbolicLink* iChild);
  int AppendChild(ZYLISymbolicLink* iChild);
  int RemoveChild(ZYLISymbolicLink* iChild);
  // The children (implementations), or null when there are none.
  ZYLListValZYLBaseUnknown_var* GetChildrenList() { return _children; }

  // Reset: the name is computed again at the next request (children whose
  // name is computed too). Update: computes it now.
  void Reset();
  void Update();

  // Link tables index their entries by the names of their links. WatchName
  // marks the link as read by one: from then on each change of its kept
  // name (computed again to another value, or reset) is counted in
  // WatchedNameChanges, so that a table knows when its names may be stale.
  // A link that keeps its name by other means answers false to
  // TracksNameChanges, and is then not to be indexed by name.
  // The links of the last changes are kept in order: WatchedNameChangesSince
  // appends the implementations of the links whose name changed from change
  // number iSince on (WatchedNameChanges before them), false when changes
  // that old are no longer kept.
  void WatchName() { _nameWatched = 1; }
  virtual bool TracksNameChanges() const { return true; }
  static uint64_t WatchedNameChanges();
  static bool WatchedNameChangesSince(uint64_t iSince, std::vector<const ZYLBaseUnknown*>& oLinks);

  // Unregisters the link, lets go of the pointed object, the father, the
  // inverse links and the children (removed too), then of the link's own
  // reference. A second call does nothing.
  virtual void remove(int iForCloseContext);
  virtual void remove() { remove(0); }

 protected:
  explicit ZYLSymbolicLink(ZYLBaseUnknown* iObject);
  ~ZYLSymbolicLink() override;

  // Registers this link (made from the parts of a name) as a root link
  // whose pointed object is iPointed; the link then holds itself until its
  // remove, like a link made by create.
  void RegisterAsRoot(ZYLBaseUnknown* iPointed);
  // The registered root links, 1-based (null out of range).
  static int RootLinkCount();
  static ZYLSymbolicLink* RootLink(int iPosition);

  // The kept name, its identifier and whether the name must be computed
  // again at the next request.
  _SEQUENCE_octet _name;
  _SEQUENCE_octet _identifier;
  uint8_t _nameToCompute = 1;

  // The registry of root links is not handed out: both answer null.
  static ZYLRawCollPV* GetSymbols();
  static ZYLRawCollPV* GetAdapters();

  ZYLSymbolicLink* FindChild(ZYLBaseUnknown* iObject);
  ZYLSymbolicLink* FindChild(const _SEQUENCE_octet& iSegment);
  // The locator type of a root link; the additional infos; the document
  // type and document name parts of the name of a root link.
  _SEQUENCE_octet GetType(ZYLDocument* iDocument);
  _SEQUENCE_octet GetAdditionalInfos(ZYLDocument* iDocument);
  void GetDocumentInfo(ZYLDocument* iDocument, _SEQUENCE_octet& oDocType, _SEQUENCE_octet& oDocName);

 private:
  // The seek mode (SeekDocument) that the default bind parameters give.
  static int32_t GetDefaultSeekParameters();

  int32_t ComputeName(ZYLNameKind iKind, _SEQUENCE_octet& oName);
  ZYLDocument* DocumentOfPointed() const;

  ZYLBaseUnknown_var _pointed;
  ZYLBaseUnknown_var _father;
  uint8_t _hasUuid = 0;
  uint8_t _dirty = 0;
  uint8_t _holdsItself = 0;
  // In the registry of root links (RootLinkCount): only those are searched
  // for there when removed.
  uint8_t _inRegistry = 0;
  uint8_t _nameWatched = 0;
  ZYLListValZYLBaseUnknown_var* _inverseLinks = nullptr;
  // The implementations of _inverseLinks, beside it, so that adding a link
  // does not scan every link already there; kept equal to the list's.
  struct InverseIndex;
  std::unique_ptr<InverseIndex> _inverseIndex;
  ZYLListValZYLBaseUnknown_var* _children = nullptr;
  // The children by the object they point at, beside _children, so that
  // finding the link of an object does not scan every child.
  struct ChildIndex;
  std::unique_ptr<ChildIndex> _childIndex;
  void IndexChild(ZYLBaseUnknown* iChild);
  void UnindexChild(ZYLBaseUnknown* iChild, ZYLBaseUnknown* iPointed);
};

#endif
