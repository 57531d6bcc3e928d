/*
 * Keeps one link per pointed object and gives it a binary name. A link whose object has no naming
 * context is a root link in a process-wide registry; the others hang as children under the link of
 * their context, and their names are built on that father's name. create finds or makes a link and
 * its chain of fathers, while the find methods look one up by object or by name. Names are
 * computed on demand and kept until Reset marks them, and changes of watched names go to a bounded
 * log that readers follow by change number. remove undoes it all: registry, father, children and
 * lastly the link's own reference.
 */
#include "ZYLSymbolicLink.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLISymbolicLink.h"
#include "ZYLBindParameters.h"
#include "ZYLDocIdServices.h"
#include "ZYLIDocLinkInterfaces.h"
#include "ZYLLinkServices.h"
#include "ZYLLinkTraces.h"
#include "ZYLLocatorManager.h"
#include "ZYLNameServices.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLString.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

ZYLImplementClassNoCreate(ZYLSymbolicLink, ZYLImplementationAdapter, ZYLImplementation, "ZYLNull",
                          "ObjectModelerBase");

ZYLBindInterface(LifeCycleObject, ZYLSymbolicLink);
ZYLBindInterface(ZYLISymbolicLink, ZYLSymbolicLink);

namespace {

// The registry of root links: the links, their pointed objects'
// implementations at the same positions and, for the crash report, the
// class names of those objects.
ZYLRawCollPV* gSymbols = nullptr;
ZYLRawCollPV* gAdapters = nullptr;
// Made only if SymbolicAbendInfo is set when the registry is made, so it may be null while the
// other lists exist.
ZYLListValZYLString* gClassNames = nullptr;
// The root links of each pointed object in registry order, beside gAdapters,
// so that finding an object's root link is one probe.
std::unordered_map<const ZYLBaseUnknown*, std::vector<void*>>* gRootLinksByPointed = nullptr;
// Changes of names of links that link tables read (see WatchName), and the
// links of the last of them: change number gSymbolicLinkWatchedBase first.
uint64_t gSymbolicLinkWatchedNameChanges = 0;
// Counts the changes dropped from the front of the log: the log's size is always the number of
// changes less this base.
uint64_t gSymbolicLinkWatchedBase = 0;
constexpr size_t kSymbolicLinkWatchedKept = size_t{1} << 16;

// Never destroyed: links may change after the statics go.
std::deque<const ZYLBaseUnknown*>& SymbolicLinkWatchedLog() {
  static auto* log = new std::deque<const ZYLBaseUnknown*>;
  return *log;
}

// Counter, log and base move together here, which keeps change number n at index n - base. After
// 65537 changes the log holds 65536 links and the base is 1. The log takes no reference on the
// links.
void SymbolicLinkNameChanged(const ZYLBaseUnknown* iLink) {
  std::deque<const ZYLBaseUnknown*>& log = SymbolicLinkWatchedLog();
  ++gSymbolicLinkWatchedNameChanges;
  log.push_back(iLink);
  if (log.size() > kSymbolicLinkWatchedKept) {
    log.pop_front();
    ++gSymbolicLinkWatchedBase;
  }
}

_SEQUENCE_octet SymbolicLinkBytes(const char* iText) { return UnicodeToSequence(ZYLUnicodeString(iText)); }

ZYLDocument* DocumentOf(ZYLBaseUnknown* iObject) {
  ZYLILinkableObject_var linkable(iObject);
  return linkable ? linkable->GetDocument() : nullptr;
}

// The naming context of an object, queried by the interface name (counted).
ZYLBaseUnknown* NamingContextOf(ZYLBaseUnknown* iObject, const char* iInterface) {
  ZYLILinkableObject_var linkable(iObject);
  return linkable ? linkable->GetNamingContext(iInterface) : nullptr;
}

// Both kinds of slash count, whatever the platform: "a/b\c.x" gives "c.x". A path without a slash
// is returned whole, and one that ends with a slash gives an empty string.
std::string FileNamePart(const std::string& iPath) {
  const size_t cut = iPath.find_last_of("/\\");
  return cut == std::string::npos ? iPath : iPath.substr(cut + 1);
}

// The document type and document name parts that a whole document's name
// has in its hint.
void DocumentParts(ZYLDocument* iDocument, _SEQUENCE_octet& oType, _SEQUENCE_octet& oName) {
  const char* type = iDocument->IsA() ? iDocument->IsA() : "";
  oType = SymbolicLinkBytes(type);
  ZYLUnicodeString name = iDocument->StorageName();
  if (IsCatalogType(type) == S_OK) name = ZYLUnicodeString(FileNamePart(name.Std()).c_str());
  oName = UnicodeToSequence(name);
}

void TraceLink(const char* iText) { ZYLOMTrace(ZYLLinkDebugTrace(), "%s", iText); }

// Appends a root link and its pointed object to the registry (made when
// missing).
void AppendRootLink(void* iLink, ZYLBaseUnknown* iPointed) {
  // gSymbols alone tells whether the registry exists: the lists and the map are made here and
  // deleted in remove together.
  if (!gSymbols) {
    gSymbols = new ZYLRawCollPV;
    gAdapters = new ZYLRawCollPV;
    gRootLinksByPointed = new std::unordered_map<const ZYLBaseUnknown*, std::vector<void*>>;
    if (SymbolicAbendInfo) gClassNames = new ZYLListValZYLString;
  }
  // The same position in these lists must describe the same link, so each append here has its
  // counterpart in remove.
  gSymbols->Append(iLink);
  gAdapters->Append(iPointed);
  (*gRootLinksByPointed)[iPointed].push_back(iLink);
  // An empty name is appended for a null object or class name, so that the positions stay in step
  // with gSymbols.
  if (gClassNames) gClassNames->Append(ZYLString(iPointed && iPointed->IsA() ? iPointed->IsA() : ""));
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation and lookup.
// ---------------------------------------------------------------------------

ZYLSymbolicLink::ZYLSymbolicLink(ZYLBaseUnknown* iObject) {
  // The implementation is what is kept and used as a key, so that a later lookup through another
  // interface of the same object finds this link.
  ZYLBaseUnknown* impl = iObject ? iObject->GetImpl(0) : nullptr;
  _pointed = impl;
  // Stands for the one reference that remove releases at its end; while it is 0, remove does
  // nothing.
  _holdsItself = 1;
  ZYLBaseUnknown_var context(NamingContextOf(impl, "ZYLILinkableObject"), ZYLAdopt);
  if (context) {
    ZYLILinkableObject_var linkable(context.Get());
    ZYLISymbolicLink_var contextLink(linkable ? linkable->GetSymbolicLink() : nullptr, ZYLAdopt);
    if (contextLink) {
      _father = contextLink->GetImpl(0);
      // The father holds the child in its list and the child holds its father in _father. This
      // ring is undone by remove, not by the destructor.
      if (auto* father = dynamic_cast<ZYLSymbolicLink*>(_father.Get())) {
        if (!father->_children) father->_children = new ZYLListValZYLBaseUnknown_var;
        father->_children->Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(this)));
        father->IndexChild(this);
      }
    }
    // A link whose object has a context stays out of the registry, even when no father could be
    // set.
    return;
  }
  AppendRootLink(this, impl);
  _inRegistry = 1;
}

// Builds a link from name parts with no pointed object. The name counts as computed, so GetName_B
// can answer it although ComputeName would fail. A non-empty relative part becomes the identifier
// and clears _hasUuid. The link is not registered here; RegisterAsRoot does that.
ZYLSymbolicLink::ZYLSymbolicLink(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iRelative,
                                 const _SEQUENCE_octet& iLocatorType, const _SEQUENCE_octet& iHint) {
  _name = ZYLAssembleName_B(iIdentifier, iRelative, iLocatorType, iHint);
  _nameToCompute = 0;
  if (iRelative.length() != 0) {
    _identifier = iRelative;
    _hasUuid = 0;
  } else {
    _identifier = iIdentifier;
    _hasUuid = 1;
  }
}

// Does nothing for a link that already holds itself, so a link made from an object or registered
// before does not enter the registry twice. The object given is only the registry key: _pointed is
// left as it is.
void ZYLSymbolicLink::RegisterAsRoot(ZYLBaseUnknown* iPointed) {
  if (_holdsItself) return;
  _holdsItself = 1;
  AppendRootLink(this, iPointed);
  _inRegistry = 1;
}

int ZYLSymbolicLink::RootLinkCount() { return gSymbols ? gSymbols->Size() : 0; }

// Positions run from 1 to RootLinkCount(); others give null, also when there is no registry. The
// pointer is not counted, and a removal shifts the positions behind it.
ZYLSymbolicLink* ZYLSymbolicLink::RootLink(int iPosition) {
  if (iPosition < 1 || iPosition > RootLinkCount()) return nullptr;
  return static_cast<ZYLSymbolicLink*>((*gSymbols)[iPosition]);
}

// Maps a child's pointed implementation to the child. It takes no references, so an entry has to
// go before the child does. Several children may share one pointed object.
struct ZYLSymbolicLink::ChildIndex {
  std::unordered_multimap<ZYLBaseUnknown*, ZYLSymbolicLink*> _byPointed;
};

// A child of another class or without a pointed object is left out of the index: it stays in
// _children, but FindChild by object does not see it.
void ZYLSymbolicLink::IndexChild(ZYLBaseUnknown* iChild) {
  auto* link = dynamic_cast<ZYLSymbolicLink*>(iChild);
  if (!link || !link->_pointed) return;
  if (!_childIndex) _childIndex = std::make_unique<ChildIndex>();
  _childIndex->_byPointed.emplace(link->_pointed.Get(), link);
}

// The pointed object is passed in because it must be the key the child was indexed under: callers
// run this before _pointed is cleared. Of several children with that key, only the entry of this
// one goes.
void ZYLSymbolicLink::UnindexChild(ZYLBaseUnknown* iChild, ZYLBaseUnknown* iPointed) {
  auto* link = dynamic_cast<ZYLSymbolicLink*>(iChild);
  if (!link || !iPointed || !_childIndex) return;
  auto [first, last] = _childIndex->_byPointed.equal_range(iPointed);
  for (auto it = first; it != last; ++it)
    if (it->second == link) {
      _childIndex->_byPointed.erase(it);
      return;
    }
}

// Frees the lists and does not touch the registry or the father, which are left through remove.
ZYLSymbolicLink::~ZYLSymbolicLink() {
  delete _inverseLinks;
  _inverseLinks = nullptr;
  _inverseIndex.reset();
  delete _children;
  _children = nullptr;
}

// Climbs the naming contexts first: for an object in context B, itself in context A, the link of A
// is found or made, then that of B, then the object's own. A context that gives no link makes the
// whole call give null. A link that was found is returned without an added reference.
ZYLSymbolicLink* ZYLSymbolicLink::create(ZYLBaseUnknown* iObject) {
  ZYLLinkDebugTrace();
  ZYLBaseUnknown* impl = iObject ? iObject->GetImpl(0) : nullptr;
  if (!impl) return nullptr;
  ZYLSymbolicLink* link = nullptr;
  bool made = false;
  if (ZYLBaseUnknown_var context(NamingContextOf(impl, "ZYLINamingContext"), ZYLAdopt); context) {
    ZYLSymbolicLink* contextLink = create(context.Get());
    if (!contextLink) return nullptr;
    link = contextLink->FindChild(impl);
    if (!link) {
      link = new ZYLSymbolicLink(impl);
      made = true;
    }
  } else {
    link = find(impl, 1);
    if (!link) {
      link = new ZYLSymbolicLink(impl);
      made = true;
    }
  }
  // A new link tries its name at once. A found link is left as it is, so its name may still be
  // waiting to be computed.
  if (made) link->GetName_B(ZYLFullName, 0);
  return link;
}

// With iThroughContexts the fathers are looked up recursively and the child is taken from its
// father's index; nothing is made on the way. With 0, only root links are looked at.
ZYLSymbolicLink* ZYLSymbolicLink::find(ZYLBaseUnknown* iObject, unsigned char iThroughContexts) {
  if (!iObject || !gSymbols) return nullptr;
  ZYLBaseUnknown* impl = iObject->GetImpl(0);
  if (iThroughContexts) {
    ZYLILinkableObject_var linkable(impl);
    if (!linkable) return nullptr;
    if (ZYLBaseUnknown_var context(linkable->GetNamingContext("ZYLINamingContext"), ZYLAdopt); context) {
      ZYLSymbolicLink* contextLink = find(context.Get(), 1);
      return contextLink ? contextLink->FindChild(impl) : nullptr;
    }
  }
  // A vector in this map is never empty, because remove erases the entry with its last link;
  // front() relies on that. Of several root links to one object, the first registered wins.
  auto found = gRootLinksByPointed->find(impl);
  return found == gRootLinksByPointed->end() ? nullptr : static_cast<ZYLSymbolicLink*>(found->second.front());
}

int32_t ZYLSymbolicLink::GetDefaultSeekParameters() {
  const int32_t seek = ZYLSeekModeFromParameters(nullptr, false);
  ZYLOMTrace(ZYLLinkDebugTrace(), "\n ******************************seekParams calculer");
  return seek;
}

ZYLRawCollPV* ZYLSymbolicLink::GetSymbols() { return nullptr; }
ZYLRawCollPV* ZYLSymbolicLink::GetAdapters() { return nullptr; }

ZYLBaseUnknown* ZYLSymbolicLink::FindPointed(const _SEQUENCE_octet&, const _SEQUENCE_octet&, const _SEQUENCE_octet&,
                                             const _SEQUENCE_octet&, const char*) {
  return nullptr;
}

ZYLSymbolicLink* ZYLSymbolicLink::find(const _SEQUENCE_octet& iName) {
  // Computed on the first call of the process and kept.
  static const int32_t defaultSeekMode = GetDefaultSeekParameters();
  // Without root links the search ends here, before any name is split or any document is sought.
  if (!gSymbols || gSymbols->Size() == 0) return nullptr;
  _SEQUENCE_octet contextName, segment;
  // A name inside a context is split into the context's name and its last segment. The context's
  // link is found by this same method, and the segment is then resolved below it.
  if (GetNamingContextName_B(iName, contextName, segment)) {
    ZYLSymbolicLink* contextLink = find(contextName);
    return contextLink ? contextLink->FindChild(segment) : nullptr;
  }
  _SHAREDSEQUENCE_octet identifier, relative, locatorType, hint;
  if (!ZYLSplitName_B(iName, identifier, relative, locatorType, hint) || identifier.length() == 0) return nullptr;
  // An identifier of 17 octets is taken as a uuid and is matched by file name, or alone in
  // uuid-only mode. Any other length has meaning only within one document, so that document has to
  // be found first.
  const bool uuid = identifier.length() == 17;
  const bool uuidOnly = uuid && IsUUIDOnlyMode();
  ZYLUnicodeString fileName;
  ZYLDocument* document = nullptr;
  if (uuid) {
    if (!uuidOnly) {
      ZYLUnicodeString environment, type, path;
      // A hint that cannot be read ends the search. For an environment other than "File" the file
      // name stays empty, and the test below then accepts the first link with this uuid that has a
      // document.
      if (FAILED(ZYLGetPtdDocInfosFromHint(environment, type, path, hint))) return nullptr;
      // Only the file-name part of the pointed document's path counts.
      if (environment == ZYLUnicodeString("File")) fileName = ZYLUnicodeString(FileNamePart(path.Std()).c_str());
    }
  } else {
    // Nothing is loaded here: only documents already in the session.
    document = SeekDocument(hint, defaultSeekMode, 0);
    if (!document) return nullptr;
  }
  const _SEQUENCE_octet wanted(identifier);
  // The position does not advance after a removal, because the next link has moved into it.
  // gSymbols is tested on each turn, since removing the last link deletes the registry.
  for (int i = 1; gSymbols && i <= gSymbols->Size();) {
    auto* link = static_cast<ZYLSymbolicLink*>((*gSymbols)[i]);
    if (link->IsNull()) {
      link->remove(0);
      continue;
    }
    ++i;
    _SEQUENCE_octet name = link->GetName_B(ZYLNameInDocument, 1);
    // The name within the document is expected to be one leading octet followed by the identifier:
    // for 17 octets wanted, 18 are needed, and the comparison starts at the second.
    if (name.length() != wanted.length() + 1) continue;
    if (!std::equal(wanted.buffer(), wanted.buffer() + wanted.length(), name.buffer() + 1)) continue;
    ZYLDocument* linked = link->DocumentOfPointed();
    // In this mode the uuid alone decides, so a link without a document is accepted too.
    if (uuidOnly) return link;
    if (uuid) {
      if (!linked) continue;
      // Directories do not count: a hint with "/a/p.x" matches a pointed document whose file name
      // is "/b/p.x".
      if (fileName.IsEmpty() || FileNamePart(GetFileName(linked->StorageName()).Std()) == fileName.Std()) return link;
    } else if (linked == document) {
      return link;
    }
  }
  return nullptr;
}

void ZYLSymbolicLink::RemoveAll() {
  // The last registered first: the registry is then never shifted.
  while (gSymbols && gSymbols->Size() > 0) static_cast<ZYLSymbolicLink*>((*gSymbols)[gSymbols->Size()])->remove(0);
  CleanLocalCatalogPath();
}

// Resets the root links whose document type and path in the hint both equal those given, and
// returns how many. Children are reset through their father's Reset and are not counted. An empty
// type or path matches nothing.
int32_t ZYLSymbolicLink::ResetFromDocTypeAndDocPath(const _SEQUENCE_octet& iDocType, const _SEQUENCE_octet& iDocPath) {
  if (iDocType.length() == 0 || iDocPath.length() == 0 || !gSymbols) return 0;
  int32_t count = 0;
  for (int i = 1; i <= gSymbols->Size(); ++i) {
    auto* link = static_cast<ZYLSymbolicLink*>((*gSymbols)[i]);
    // A name still to be computed needs no reset, and asking for it here would compute it.
    if (link->_nameToCompute) continue;
    _SEQUENCE_octet name = link->GetName_B(ZYLFullName, 0);
    _SHAREDSEQUENCE_octet id, rel, loc, hint, type, path, infos, last;
    if (!ZYLSplitName_B(name, id, rel, loc, hint) || !ZYLSplitHint_B(hint, type, path, infos, last)) continue;
    if (type == iDocType && path == iDocPath) {
      link->Reset();
      ++count;
    }
  }
  return count;
}

// ---------------------------------------------------------------------------
// Names.
// ---------------------------------------------------------------------------

ZYLDocument* ZYLSymbolicLink::DocumentOfPointed() const { return DocumentOf(_pointed.Get()); }

int ZYLSymbolicLink::IsNull() const { return !_pointed ? 1 : 0; }

// A link without a pointed object answers itself, with the reference taken by QueryInterface. A
// link that has one answers null.
ZYLISymbolicLink* ZYLSymbolicLink::GetSymbolicLink() {
  if (_pointed) return nullptr;
  void* out = nullptr;
  if (FAILED(QueryInterface(ZYLISymbolicLink::ClassId(), &out))) return nullptr;
  return static_cast<ZYLISymbolicLink*>(out);
}

// A father of another class counts as none, and the link is then named like a root link.
ZYLSymbolicLink* ZYLSymbolicLink::GetFather() const { return dynamic_cast<ZYLSymbolicLink*>(_father.Get()); }

ZYLISymbolicLink* ZYLSymbolicLink::GetFatherSymbol() {
  ZYLSymbolicLink* father = GetFather();
  if (!father) return nullptr;
  // The forwarder lives with the father: a plain pointer is enough here.
  ZYLISymbolicLink_var link(static_cast<ZYLBaseUnknown*>(father));
  return link.Get();
}

// Drops the status, so a failure for want of a pointed object shows only as an empty name.
_SEQUENCE_octet ZYLSymbolicLink::GetName_B(ZYLNameKind iKind, int iSameDocument) {
  _SEQUENCE_octet name;
  GetName_B(name, iKind, iSameDocument);
  return name;
}

uint64_t ZYLSymbolicLink::WatchedNameChanges() { return gSymbolicLinkWatchedNameChanges; }

// iSince is a count read earlier from WatchedNameChanges. With base 10 and 15 changes, 12 skips
// two entries and appends the last three. False means that the count is ahead or that changes
// after it were dropped, so the list would be incomplete. Links may appear more than once, and
// their pointers carry no reference.
bool ZYLSymbolicLink::WatchedNameChangesSince(uint64_t iSince, std::vector<const ZYLBaseUnknown*>& oLinks) {
  if (iSince < gSymbolicLinkWatchedBase || iSince > gSymbolicLinkWatchedNameChanges) return false;
  const std::deque<const ZYLBaseUnknown*>& log = SymbolicLinkWatchedLog();
  oLinks.insert(oLinks.end(), log.begin() + static_cast<std::ptrdiff_t>(iSince - gSymbolicLinkWatchedBase), log.end());
  return true;
}

int32_t ZYLSymbolicLink::GetName_B(_SEQUENCE_octet& oName, ZYLNameKind iKind, int iSameDocument) {
  if (_nameToCompute) {
    // Cleared before the computation, because ComputeName sets it again when the pointed object or
    // its document is missing; the next call then tries once more.
    _nameToCompute = 0;
    const _SEQUENCE_octet before = _nameWatched ? _name : _SEQUENCE_octet();
    const int32_t rc = ComputeName(iKind, oName);
    // A first name is not a change, and neither is the name computed after Reset: Reset empties
    // the old name and has logged it already.
    if (_nameWatched && before.length() != 0 && !(before == _name)) SymbolicLinkNameChanged(GetImpl(0));
    if (rc != 1) return rc;  // answered at once, or failed
  }
  // A link with a uuid has no relative part and answers an empty one.
  if (iKind == ZYLRelativeNamePart) {
    oName = _hasUuid ? _SEQUENCE_octet() : _identifier;
    return S_OK;
  }
  if (iKind == ZYLNameInDocument) {
    if (_hasUuid) {
      oName = ZYLAssembleName_B(_identifier, {}, {}, {});
    } else {
      _SHAREDSEQUENCE_octet id, rel, loc, hint;
      ZYLSplitName_B(_name, id, rel, loc, hint);
      oName = ZYLAssembleName_B(id, rel, {}, {});
    }
    return S_OK;
  }
  // The full kept name, with the document's type and path in its hint.
  if (!iSameDocument) {
    oName = _name;
    return S_OK;
  }
  _SHAREDSEQUENCE_octet id, rel, loc, hint, type, path, infos, last;
  if (!ZYLSplitName_B(_name, id, rel, loc, hint) || !ZYLSplitHint_B(hint, type, path, infos, last)) {
    oName = _name;
    return S_OK;
  }
  // For a reader in the same document, type and path are left out of the hint, so the name no
  // longer depends on where that document is. A name or hint that cannot be split is given whole,
  // above.
  oName = ZYLAssembleName_B(id, rel, loc, ZYLAssembleHint_B({}, {}, infos, last));
  return S_OK;
}

// Computes the kept name. Answers 1 when the output is to be produced from
// the kept fields, otherwise the status to return at once (the output then
// given).
int32_t ZYLSymbolicLink::ComputeName(ZYLNameKind iKind, _SEQUENCE_octet& oName) {
  if (!_pointed) {
    _nameToCompute = 1;
    oName.length(0);
    return E_FAIL;
  }
  ZYLILinkableObject_var linkable(_pointed.Get());
  _identifier.length(0);
  uint8_t hasUuid = 0;
  if (linkable) linkable->GetIdentifier(_identifier, hasUuid);
  _hasUuid = hasUuid;
  // An object without an identifier is named only if it is a document itself. Its name is then the
  // document's linkable name, with the locator type taken from the document.
  if (_identifier.length() == 0) {
    _hasUuid = 1;
    if (auto* document = dynamic_cast<ZYLDocument*>(_pointed->GetImpl(0))) {
      _identifier = SymbolicLinkBytes("o");
      _SEQUENCE_octet documentName = GetDocumentLinkableName(document);
      _SHAREDSEQUENCE_octet id, rel, loc, hint;
      if (ZYLSplitName_B(documentName, id, rel, loc, hint))
        _name = ZYLAssembleName_B(id, rel, document->GetLocatorType(), hint);
    }
    return 1;
  }
  // A uuid names the object by itself, so no father's name is asked for and the relative part
  // stays empty.
  if (_hasUuid) {
    ZYLDocument* document = linkable ? linkable->GetDocument() : nullptr;
    // The hint then has no type or path. The name is still kept and answered, but marked so that
    // the next request computes it again.
    if (!document) _nameToCompute = 1;
    _SEQUENCE_octet type, path;
    GetDocumentInfo(document, type, path);
    _SEQUENCE_octet hint = ZYLAssembleHint_B(type, path, GetAdditionalInfos(document),
                                             linkable ? linkable->GetLastModificationId() : _SEQUENCE_octet());
    _name = ZYLAssembleName_B(_identifier, {}, GetType(document), hint);
    return 1;
  }
  _SEQUENCE_octet infos = GetAdditionalInfos();
  _SEQUENCE_octet lastModification = linkable ? linkable->GetLastModificationId() : _SEQUENCE_octet();
  ZYLSymbolicLink* father = GetFather();
  // A root link without a uuid takes its document's name: relative part, locator type, document
  // type, path and infos. Only the last modification is the object's own. The identifier becomes
  // "r", and the answer is given here instead of from the kept fields.
  if (!father) {
    _SEQUENCE_octet documentName = GetDocumentLinkableName(linkable ? linkable->GetDocument() : nullptr);
    _SHAREDSEQUENCE_octet id, rel, loc, hint, type, path, docInfos, last;
    ZYLSplitName_B(documentName, id, rel, loc, hint);
    ZYLSplitHint_B(hint, type, path, docInfos, last);
    _identifier = SymbolicLinkBytes("r");
    _hasUuid = 1;
    _name = ZYLAssembleName_B(_identifier, rel, loc, ZYLAssembleHint_B(type, path, docInfos, lastModification));
    oName = iKind == ZYLRelativeNamePart ? _SEQUENCE_octet(rel) : _name;
    return S_OK;
  }
  // Asking the father would here return this link's own kept name, and the identifier would be
  // appended to it. The bare identifier is answered instead and _name is left alone.
  if (father == this) {
    ZYLTrace* trace = ZYLLinkDebugTrace();
    ZYLOMTrace(trace, "\n==========================================================");
    ZYLOMTrace(trace, "\n>           ==> Warning SymbolicLink and its father are equal <\n");
    ZYLOMTrace(trace, "\n>           ==> returning the relativename <\n");
    ZYLOMTrace(trace, "\n==========================================================");
    oName = _identifier;
    return S_OK;
  }
  // The father's kept name is always its full name, whatever kind this
  // request is for: the child's kept name is built on it.
  _SEQUENCE_octet fatherName = father->GetName_B(ZYLFullName, 0);
  _SHAREDSEQUENCE_octet id, rel, loc, hint, type, path, fatherInfos, last;
  ZYLSplitName_B(fatherName, id, rel, loc, hint);
  ZYLSplitHint_B(hint, type, path, fatherInfos, last);
  // Identifier, relative part, locator type and document come from the father; the infos and the
  // last modification in the hint are the child's own.
  _SEQUENCE_octet base = ZYLAssembleName_B(id, rel, loc, ZYLAssembleHint_B(type, path, infos, lastModification));
  _name = ZYLAppendName_B(base, _identifier);
  return 1;
}

// Empty for a child link. For a root link, a document that overloads the locator type takes
// precedence over the pointed object.
_SEQUENCE_octet ZYLSymbolicLink::GetType(ZYLDocument* iDocument) {
  if (GetFather() || !_pointed) return {};
  if (iDocument && iDocument->OverloadLocatorType() == 1) return iDocument->GetLocatorType();
  ZYLILinkableObject_var linkable(_pointed.Get());
  return linkable ? linkable->GetLocatorType() : _SEQUENCE_octet();
}

_SEQUENCE_octet ZYLSymbolicLink::GetAdditionalInfos() { return GetAdditionalInfos(DocumentOfPointed()); }

_SEQUENCE_octet ZYLSymbolicLink::GetAdditionalInfos(ZYLDocument* iDocument) {
  if (!_pointed) return {};
  // A root link in a document that overloads its locator type: that
  // locator's informations.
  if (!GetFather() && iDocument && iDocument->OverloadLocatorType() == 1) {
    // If no locator can be made for this type, the pointed object's own infos are used below.
    const _SEQUENCE_octet type = iDocument->GetLocatorType();
    if (ZYLILocate_var locator(ZYLLocatorManager::Create(SequenceToUnicode(type)), ZYLAdopt); locator)
      return locator->GetAdditionalInformations(type, _pointed);
  }
  ZYLILinkableObject_var linkable(_pointed.Get());
  return linkable ? linkable->GetAdditionalInfos() : _SEQUENCE_octet();
}

// For a child link, or without a pointed object or document, the outputs are left untouched, so
// the caller passes them in empty. An embedded document is only traced and still gets its type and
// name.
void ZYLSymbolicLink::GetDocumentInfo(ZYLDocument* iDocument, _SEQUENCE_octet& oDocType, _SEQUENCE_octet& oDocName) {
  if (GetFather() || !_pointed || !iDocument) return;
  if (iDocument->IsEmbedded())
    TraceLink("\n ###########  THE DOCUMENT IS EMBEDDED: INTER DOCUMENT LINKS TO ITSELF WILL NOT BE SAVED #####<");
  // With document environments the name is the sequence made from the document. If that fails, the
  // document's class name and storage name are used, as without environments.
  if (ActiveDocEnv) {
    _SEQUENCE_octet sequence;
    if (SUCCEEDED(ZYLCreateSequenceFromDocument(sequence, iDocument))) {
      oDocType = ZYLGetDocIdId();
      oDocName = sequence;
      return;
    }
  }
  DocumentParts(iDocument, oDocType, oDocName);
}

// ---------------------------------------------------------------------------
// Inverse links, dirty state, children.
// ---------------------------------------------------------------------------

// Handlers compare equal by implementation, so the index holds those.
struct ZYLSymbolicLink::InverseIndex {
  std::unordered_set<const ZYLBaseUnknown*> _impls;
};

void ZYLSymbolicLink::AddInverseLink(const ZYLBaseUnknown_var& iPointing) {
  if (!iPointing) return;
  if (!_inverseLinks) _inverseLinks = new ZYLListValZYLBaseUnknown_var;
  if (!_inverseIndex) _inverseIndex = std::make_unique<InverseIndex>();
  // The insertion into the index decides: a pointing object already there is neither appended
  // again nor makes the link dirty. Index and list must keep holding the same objects.
  if (!_inverseIndex->_impls.insert(iPointing->GetImpl(0)).second) return;
  _inverseLinks->Append(iPointing);
  _dirty = 1;
}

// The dirty state stays as it was. The list is searched only when the index knew the object.
void ZYLSymbolicLink::RemoveInverseLink(const ZYLBaseUnknown_var& iPointing) {
  if (!iPointing || !_inverseLinks || !_inverseIndex) return;
  if (_inverseIndex->_impls.erase(iPointing->GetImpl(0)) != 0) _inverseLinks->RemoveValue(iPointing);
}

ZYLListValZYLBaseUnknown_var ZYLSymbolicLink::GetInverseLinks() {
  return _inverseLinks ? *_inverseLinks : ZYLListValZYLBaseUnknown_var();
}

int ZYLSymbolicLink::GetAllChildInverseLinks(ZYLListValZYLBaseUnknown_var& ioList) {
  if (_inverseLinks)
    for (const ZYLBaseUnknown_var& pointing : *_inverseLinks)
      if (!ioList.Locate(pointing)) ioList.Append(pointing);
  // The answer is 1 if this link or one below it is dirty. The descent goes on after the first
  // dirty link, because the inverse links of the whole subtree are wanted. It runs over a copy of
  // the child list, so changes to the list do not disturb it.
  int dirty = _dirty ? 1 : 0;
  if (_children)
    for (const ZYLBaseUnknown_var& child : ZYLListValZYLBaseUnknown_var(*_children))
      if (auto* link = dynamic_cast<ZYLSymbolicLink*>(child.Get()))
        if (link->GetAllChildInverseLinks(ioList)) dirty = 1;
  return dirty;
}

// Stops at the first dirty link, unlike GetAllChildInverseLinks. Without iRecursive only the
// link's own state counts.
int ZYLSymbolicLink::IsDirty(int iRecursive) const {
  if (_dirty || !iRecursive || !_children) return _dirty ? 1 : 0;
  for (const ZYLBaseUnknown_var& child : *_children)
    if (auto* link = dynamic_cast<ZYLSymbolicLink*>(child.Get()); link && link->IsDirty(1)) return 1;
  return 0;
}

void ZYLSymbolicLink::ChangeDirtyState(int iState, int iRecursive) {
  _dirty = static_cast<uint8_t>(iState);
  if (iRecursive && _children)
    for (const ZYLBaseUnknown_var& child : *_children)
      if (auto* link = dynamic_cast<ZYLSymbolicLink*>(child.Get())) link->ChangeDirtyState(iState, 1);
}

// Returns the child's position, counted from 1, or 0 for null. A child already in the list keeps
// its place and is not added again.
int ZYLSymbolicLink::AddChild(ZYLISymbolicLink* iChild) {
  if (!iChild) return 0;
  ZYLBaseUnknown_var impl(iChild->GetImpl(0));
  if (_children)
    if (int position = _children->Locate(impl)) return position;
  return AppendChild(iChild);
}

// Does not look for duplicates; AddChild does. The child's _father is not set here, and remove
// later passes over children whose father is another link.
int ZYLSymbolicLink::AppendChild(ZYLISymbolicLink* iChild) {
  if (!iChild) return 0;
  if (!_children) _children = new ZYLListValZYLBaseUnknown_var;
  ZYLBaseUnknown* impl = iChild->GetImpl(0);
  _children->Append(ZYLBaseUnknown_var(impl));
  IndexChild(impl);
  return _children->Size();
}

int ZYLSymbolicLink::RemoveChild(ZYLISymbolicLink* iChild) {
  if (!iChild || !_children) return 0;
  ZYLBaseUnknown* impl = iChild->GetImpl(0);
  // The index entry goes first: the list may hold the last reference on the child, whose pointed
  // object is needed as the key.
  if (auto* link = dynamic_cast<ZYLSymbolicLink*>(impl)) UnindexChild(link, link->_pointed.Get());
  return _children->RemoveValue(ZYLBaseUnknown_var(impl));
}

ZYLSymbolicLink* ZYLSymbolicLink::FindChild(ZYLBaseUnknown* iObject) {
  if (!_children || !iObject || !_childIndex) return nullptr;
  ZYLBaseUnknown* impl = iObject->GetImpl(0);
  const auto found = _childIndex->_byPointed.find(impl);
  return found != _childIndex->_byPointed.end() ? found->second : nullptr;
}

// Does not search _children: the pointed context resolves the segment to an object, and that
// object's own link is taken. The result carries no reference, since the adopted one is given back
// on return.
ZYLSymbolicLink* ZYLSymbolicLink::FindChild(const _SEQUENCE_octet& iSegment) {
  ZYLINamingContext_var context(_pointed.Get());
  if (!context) return nullptr;
  const ZYLIBindParameters_var parameters(ZYLBindParameters::Default(), ZYLAdopt);
  const ZYLBaseUnknown_var object(context->GetObject_B(iSegment, "ZYLILinkableObject", parameters), ZYLAdopt);
  if (!object) return nullptr;
  // The object answered as ZYLILinkableObject.
  const ZYLISymbolicLink_var link(static_cast<ZYLILinkableObject*>(object.Get())->GetSymbolicLink(), ZYLAdopt);
  return link ? dynamic_cast<ZYLSymbolicLink*>(link->GetImpl(0)) : nullptr;
}

void ZYLSymbolicLink::Reset() {
  // Logged only while there is something to forget, so a second Reset in a row adds no further
  // change.
  if (_nameWatched && (!_nameToCompute || _name.length() != 0)) SymbolicLinkNameChanged(GetImpl(0));
  _nameToCompute = 1;
  _name = _SEQUENCE_octet();
  // Children go along because their names are built on this one. A child already marked is passed
  // over together with what is below it.
  if (_children)
    for (const ZYLBaseUnknown_var& child : *_children)
      if (auto* link = dynamic_cast<ZYLSymbolicLink*>(child.Get()); link && !link->_nameToCompute) link->Reset();
}

// Computes the name only if it is marked; a kept name is not refreshed without a Reset before.
void ZYLSymbolicLink::Update() { GetName_B(ZYLFullName, 0); }

// ---------------------------------------------------------------------------
// Removal.
// ---------------------------------------------------------------------------

void ZYLSymbolicLink::remove(int) {
  // Cleared before anything else, so that a second call, or one that comes back here during the
  // removal, does nothing and the reference is released once.
  if (!_holdsItself) return;
  _holdsItself = 0;
  ZYLOMBAbendInfo* abend = nullptr;
  if (SymbolicAbendInfo) GetZYLOMBAbendInfo(abend);
  if (gSymbols && _inRegistry) {
    _inRegistry = 0;
    // Searched from the end, where the links of RemoveAll are.
    int position = gSymbols->Size();
    while (position >= 1 && (*gSymbols)[position] != this) --position;
    if (position >= 1) {
      // The key is read from gAdapters and not from _pointed, as RegisterAsRoot may have
      // registered the link under an object it does not hold. This has to come before the position
      // is removed.
      if (auto found = gRootLinksByPointed->find(static_cast<ZYLBaseUnknown*>((*gAdapters)[position]));
          found != gRootLinksByPointed->end()) {
        std::vector<void*>& links = found->second;
        if (auto mine = std::find(links.begin(), links.end(), static_cast<void*>(this)); mine != links.end())
          links.erase(mine);
        // find takes the first link of an entry without testing, so an empty vector must not stay.
        if (links.empty()) gRootLinksByPointed->erase(found);
      }
      gSymbols->RemovePosition(position);
      gAdapters->RemovePosition(position);
      if (gClassNames && position <= gClassNames->Size()) {
        if (abend) abend->SetSymbolicLinkRemoveIsA((*gClassNames)[position].CastToCharPtr());
        gClassNames->RemovePosition(position);
      }
      // The registry goes with its last link, and AppendRootLink makes a new one when needed.
      // Loops over it must therefore test gSymbols again after a removal.
      if (gSymbols->Size() == 0) {
        delete gSymbols;
        delete gAdapters;
        delete gRootLinksByPointed;
        gRootLinksByPointed = nullptr;
        delete gClassNames;
        gSymbols = gAdapters = nullptr;
        gClassNames = nullptr;
      }
    }
  }
  delete _inverseLinks;
  _inverseLinks = nullptr;
  _inverseIndex.reset();
  // Must come before _pointed is cleared, as the pointed object is the key in the father's index.
  if (ZYLSymbolicLink* father = GetFather()) father->UnindexChild(this, _pointed.Get());
  _pointed = NULL_var;
  if (ZYLSymbolicLink* father = GetFather()) {
    if (abend) {
      ZYLBaseUnknown* pointed = father->GetPointedObject();
      abend->SetFatherSymbolicLinkRemoveIsA(pointed && pointed->IsA() ? pointed->IsA() : "");
    }
    // The list is null when the father is itself being removed, since it takes its list away
    // before it removes its children. The link outlives its entry here through its own reference,
    // released last.
    if (father->_children) father->_children->RemoveValue(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(this)));
    _father = NULL_var;
  } else if (abend) {
    abend->SetFatherSymbolicLinkRemoveIsA("NULL");
  }
  // The children, first to last. Their list is taken away first: a child's
  // removal then neither searches nor shifts it, and they go in one pass.
  while (_children) {
    // The outer loop runs again if children were added during the removals. The detached list
    // keeps its entries held until the pass is over.
    const std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(_children);
    _children = nullptr;
    _childIndex.reset();
    for (const ZYLBaseUnknown_var& held : *children) {
      auto* child = dynamic_cast<ZYLSymbolicLink*>(held.Get());
      // Skips a child already removed during this pass and one that was only appended here but has
      // another father.
      if (child && child->_holdsItself && child->GetFather() == this) child->remove(0);
    }
  }
  if (abend) {
    abend->SetSymbolicLinkRemoveIsA("");
    abend->SetFatherSymbolicLinkRemoveIsA("");
  }
  // Has to stay last: this may be the final reference, and no member may be used after it.
  Release();
}
