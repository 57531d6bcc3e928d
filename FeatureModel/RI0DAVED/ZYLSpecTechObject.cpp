/*
 * Stores, resolves and copies objects designated by path name, for single values and for lists.
 * The value classes check position and mode, then pass the work to holders, which keep a name and
 * the last known object and go through the resolver when a lookup is needed. A write first drops
 * any features held, then hands its status to Written, which turns technical mode on only for a
 * success; the getters test that mode before they read a holder. Unsetting empties the holders but
 * leaves the mode on until a feature is written. Owners are plain pointers and must outlive the
 * holders that resolve through them.
 */
#include "ZYLSpecTechObject.h"

// ---------------------------------------------------------------------------
// Resolver of the techno-linkable interface.
// ---------------------------------------------------------------------------

namespace {
ZYLITechnoLinkable_var AskObject(ZYLBaseUnknown* iContext) { return ZYLITechnoLinkable_var(iContext); }
// The static is local to the function so that it is initialised on first use, even when a resolver
// is set during start-up of another translation unit.
ZYLSpecTechnoResolver& Resolver() {
  static ZYLSpecTechnoResolver resolver = AskObject;
  return resolver;
}
}  // namespace

// A null context stops here, so a resolver that is plugged in is not called with null from this
// path.
ZYLITechnoLinkable_var ZYLSpecTechnoLinkableOf(ZYLBaseUnknown* iContext) {
  return iContext ? Resolver()(iContext) : ZYLITechnoLinkable_var();
}

// Null is turned into AskObject, so the stored pointer can be called without a test. The answered
// value lets a caller put the earlier resolver back.
ZYLSpecTechnoResolver ZYLSpecSetTechnoResolver(ZYLSpecTechnoResolver iResolver) {
  ZYLSpecTechnoResolver old = Resolver();
  Resolver() = iResolver ? iResolver : AskObject;
  return old;
}

// ---------------------------------------------------------------------------
// Holder.
// ---------------------------------------------------------------------------

ZYLSpecTechObjectHolder::ZYLSpecTechObjectHolder(ZYLBaseUnknown* iOwner) : _owner(iOwner) {}

// The name and the counted reference are both copied: the new holder answers a cached object at
// once, without resolving the name from its new owner.
ZYLSpecTechObjectHolder::ZYLSpecTechObjectHolder(const ZYLSpecTechObjectHolder& iOther, ZYLBaseUnknown* iOwner)
    : _owner(iOwner), _name(iOther._name), _cached(iOther._cached) {}

ZYLSpecTechObjectHolder::~ZYLSpecTechObjectHolder() = default;

// The caller's context wins over the owner; when both are null the result is empty and the lookups
// answer E_FAIL.
ZYLITechnoLinkable_var ZYLSpecTechObjectHolder::Linkable(ZYLBaseUnknown* iContext) const {
  return ZYLSpecTechnoLinkableOf(iContext ? iContext : _owner);
}

HRESULT ZYLSpecTechObjectHolder::SetObject(ZYLBaseUnknown* iObject, ZYLITechnoLinkable* iLinkable,
                                           const ZYLListPtrZYLBaseUnknown* iPath) {
  // This test precedes any change, so a refused call leaves the former name and object in place.
  if (!iObject || !iLinkable) return E_FAIL;
  _cached = iObject;
  ZYLListPtrZYLBaseUnknown path;
  if (iPath) path = *iPath;
  path.Append(iObject);
  // The object is cached whatever the name becomes: the holder answers it.
  // The linkable appends to the name it is given.
  ZYLUnicodeString name;
  // The name is built in an empty local because appending to _name would join the old path to the
  // new one. When nothing is written, _name becomes empty.
  iLinkable->GetPathName(path, name);
  _name = name;
  return S_OK;
}

HRESULT ZYLSpecTechObjectHolder::SetName(const ZYLUnicodeString& iName) {
  _name = iName;
  // Without this, GetObject would go on answering the object of the former name.
  _cached = NULL_var;
  return S_OK;
}

// Once an object is cached, iContext is not consulted: a call with another context gets the same
// object until SetObject, SetName or Reset. A name that resolves to nothing still gives S_OK with
// a null oObject, and since nothing was cached the next call tries again. On E_FAIL oObject is
// left as it was.
HRESULT ZYLSpecTechObjectHolder::GetObject(ZYLBaseUnknown_var& oObject, ZYLBaseUnknown* iContext) {
  if (!_cached) {
    ZYLITechnoLinkable_var linkable = Linkable(iContext);
    if (!linkable) return E_FAIL;
    _cached = ZYLBaseUnknown_var(linkable->GetObject(_name, IID_ZYLBaseUnknown), ZYLAdopt);
  }
  oObject = _cached;
  return S_OK;
}

// Unlike GetObject this does not use the cache: the path comes from the name each time, so a
// linkable is needed even when the object is already known. The object found serves only as the
// test of success and is let go on return.
HRESULT ZYLSpecTechObjectHolder::GetPath(ZYLListPtrZYLBaseUnknown& ioPath, ZYLBaseUnknown* iContext) {
  ZYLITechnoLinkable_var linkable = Linkable(iContext);
  if (!linkable) return E_FAIL;
  const ZYLBaseUnknown_var found(linkable->GetPathObject(_name, IID_ZYLBaseUnknown, ioPath), ZYLAdopt);
  return found ? S_OK : E_FAIL;
}

HRESULT ZYLSpecTechObjectHolder::GetName(ZYLUnicodeString& oName) const {
  oName = _name;
  return S_OK;
}

HRESULT ZYLSpecTechObjectHolder::Reset() {
  _name = ZYLUnicodeString();
  _cached = NULL_var;
  return S_OK;
}

// ---------------------------------------------------------------------------
// Single technical object.
// ---------------------------------------------------------------------------

ZYLSpecValTechObject::ZYLSpecValTechObject(ZYLSpecValRoot* iReplaced, ZYLBaseUnknown* iOwner, int iComponent)
    : ZYLSpecTechValue(iReplaced, iComponent), _holder(new ZYLSpecTechObjectHolder(iOwner)) {}

// Each value releases its own holder, so a copy gets a new holder for the same owner instead of
// sharing the pointer.
ZYLSpecValTechObject::ZYLSpecValTechObject(const ZYLSpecValTechObject& iOther)
    : ZYLSpecTechValue(iOther),
      _holder(new ZYLSpecTechObjectHolder(*iOther._holder, iOther._holder->GetOwner())) {}

ZYLSpecValTechObject::~ZYLSpecValTechObject() { _holder->Release(); }

ZYLSpecValRoot* ZYLSpecValTechObject::Duplicate() const { return new ZYLSpecValTechObject(*this); }

// A holder's owner is fixed when it is made, so a new holder replaces the old one. The copy must
// come before the release, as it reads the old holder's name and object.
void ZYLSpecValTechObject::SetOwner(ZYLBaseUnknown* iOwner) {
  ZYLSpecTechObjectHolder* moved = new ZYLSpecTechObjectHolder(*_holder, iOwner);
  _holder->Release();
  _holder = moved;
}

// Position is checked before the mode, so a bad position leaves a feature in place. A null object
// or linkable is found only by the holder, after the feature was unset; Written then passes E_FAIL
// on and leaves the mode as it was.
HRESULT ZYLSpecValTechObject::SetTechnicalObject(ZYLBaseUnknown* iObject, ZYLITechnoLinkable* iLinkable,
                                                 const ZYLListPtrZYLBaseUnknown* iPath, int iPosition) {
  if (iPosition != 0) return E_UNEXPECTED;
  LeaveFeatureMode();
  return Written(_holder->SetObject(iObject, iLinkable, iPath));
}

HRESULT ZYLSpecValTechObject::SetTechnicalObjectName(const ZYLUnicodeString& iName, int iPosition) {
  if (iPosition != 0) return E_UNEXPECTED;
  LeaveFeatureMode();
  return Written(_holder->SetName(iName));
}

// Tells two cases apart: E_UNEXPECTED for a position other than 0 or a value not in technical
// mode, E_FAIL for a technical value that has since been unset.
HRESULT ZYLSpecValTechObject::Readable(int iPosition) const {
  if (iPosition != 0 || !_technical) return E_UNEXPECTED;
  return TestAttributeValue() ? S_OK : E_FAIL;
}

HRESULT ZYLSpecValTechObject::GetTechnicalObject(ZYLBaseUnknown_var& oObject, ZYLBaseUnknown* iContext,
                                                 int iPosition) {
  HRESULT status = Readable(iPosition);
  return SUCCEEDED(status) ? _holder->GetObject(oObject, iContext) : status;
}

HRESULT ZYLSpecValTechObject::GetTechnicalObjectPath(ZYLListPtrZYLBaseUnknown& ioPath, ZYLBaseUnknown* iContext,
                                                     int iPosition) {
  HRESULT status = Readable(iPosition);
  return SUCCEEDED(status) ? _holder->GetPath(ioPath, iContext) : status;
}

HRESULT ZYLSpecValTechObject::GetTechnicalObjectName(ZYLUnicodeString& oName, int iPosition) const {
  HRESULT status = Readable(iPosition);
  return SUCCEEDED(status) ? _holder->GetName(oName) : status;
}

// _technical stays 1, so a later getter answers E_FAIL through Readable rather than E_UNEXPECTED.
// SetSpecObject clears the flag itself after calling this.
void ZYLSpecValTechObject::UnsetAttributeValue() {
  if (_technical) _holder->Reset();
  ZYLSpecValObject::UnsetAttributeValue();
}

ZYLUnicodeString ZYLSpecValTechObject::Dump() const {
  if (!_technical) return ZYLSpecValObject::Dump();
  ZYLUnicodeString name;
  _holder->GetName(name);
  return name;
}

// ---------------------------------------------------------------------------
// List of technical objects.
// ---------------------------------------------------------------------------

ZYLSpecValListTechObject::ZYLSpecValListTechObject(ZYLSpecValRoot* iReplaced, ZYLBaseUnknown* iOwner,
                                                   int iComponent)
    : ZYLSpecTechValue(iReplaced, iComponent), _owner(iOwner) {}

// Holders are copied one by one in order, so positions match those of the source. A source that
// never made its vector leaves the copy without one too.
ZYLSpecValListTechObject::ZYLSpecValListTechObject(const ZYLSpecValListTechObject& iOther)
    : ZYLSpecTechValue(iOther), _owner(iOther._owner) {
  if (!iOther._holders) return;
  _holders = std::make_unique<std::vector<ZYLSpecTechObjectHolder*>>();
  _holders->reserve(iOther._holders->size());
  for (ZYLSpecTechObjectHolder* h : *iOther._holders) _holders->push_back(new ZYLSpecTechObjectHolder(*h, _owner));
}

ZYLSpecValListTechObject::~ZYLSpecValListTechObject() { ClearHolders(); }

ZYLSpecValRoot* ZYLSpecValListTechObject::Duplicate() const { return new ZYLSpecValListTechObject(*this); }

// The vector holds raw pointers, so each holder must be released before the clear. The emptied
// vector is kept for later writes.
void ZYLSpecValListTechObject::ClearHolders() {
  if (!_holders) return;
  for (ZYLSpecTechObjectHolder* h : *_holders) h->Release();
  _holders->clear();
}

void ZYLSpecValListTechObject::SetOwner(ZYLBaseUnknown* iOwner) {
  _owner = iOwner;
  if (!_holders) return;
  // The loop variable refers to the slot itself, so each holder is replaced in place and keeps its
  // position. Holders appended later take _owner, set above.
  for (ZYLSpecTechObjectHolder*& h : *_holders) {
    ZYLSpecTechObjectHolder* moved = new ZYLSpecTechObjectHolder(*h, iOwner);
    h->Release();
    h = moved;
  }
}

// Common path of both setters; iWrite fills the chosen holder and gives the status. With two
// holders, position 0 appends a third, position 2 rewrites index 1 and position 3 is refused.
// While there is no vector the size counts as 0, so only position 0 passes.
template <class WriteOp>
HRESULT ZYLSpecValListTechObject::Write(int iPosition, WriteOp iWrite) {
  // A list of features is unset first, even when the position is refused.
  LeaveFeatureMode();
  const int size = _holders ? static_cast<int>(_holders->size()) : 0;
  if (iPosition < 0 || iPosition > size) return E_UNEXPECTED;
  if (!_holders) _holders = std::make_unique<std::vector<ZYLSpecTechObjectHolder*>>();
  HRESULT status;
  if (iPosition == 0) {
    auto* holder = new ZYLSpecTechObjectHolder(_owner);
    status = iWrite(*holder);
    _holders->push_back(holder);
  } else {
    status = iWrite(*(*_holders)[static_cast<size_t>(iPosition - 1)]);
  }
  return Written(status);
}

HRESULT ZYLSpecValListTechObject::SetTechnicalObject(ZYLBaseUnknown* iObject, ZYLITechnoLinkable* iLinkable,
                                                     const ZYLListPtrZYLBaseUnknown* iPath, int iPosition) {
  return Write(iPosition,
               [&](ZYLSpecTechObjectHolder& ioHolder) { return ioHolder.SetObject(iObject, iLinkable, iPath); });
}

HRESULT ZYLSpecValListTechObject::SetTechnicalObjectName(const ZYLUnicodeString& iName, int iPosition) {
  return Write(iPosition, [&](ZYLSpecTechObjectHolder& ioHolder) { return ioHolder.SetName(iName); });
}

// All refusals come back as null, so the list getters answer E_UNEXPECTED even for an unset list,
// where a single value answers E_FAIL. The pointer is borrowed: no reference is added for the
// caller.
ZYLSpecTechObjectHolder* ZYLSpecValListTechObject::ReadableHolder(int iPosition) const {
  if (!_technical || !_holders || !TestAttributeValue()) return nullptr;
  if (iPosition < 1 || iPosition > static_cast<int>(_holders->size())) return nullptr;
  return (*_holders)[static_cast<size_t>(iPosition - 1)];
}

HRESULT ZYLSpecValListTechObject::GetTechnicalObject(ZYLBaseUnknown_var& oObject, ZYLBaseUnknown* iContext,
                                                     int iPosition) {
  ZYLSpecTechObjectHolder* holder = ReadableHolder(iPosition);
  return holder ? holder->GetObject(oObject, iContext) : E_UNEXPECTED;
}

HRESULT ZYLSpecValListTechObject::GetTechnicalObjectPath(ZYLListPtrZYLBaseUnknown& ioPath,
                                                         ZYLBaseUnknown* iContext, int iPosition) {
  ZYLSpecTechObjectHolder* holder = ReadableHolder(iPosition);
  return holder ? holder->GetPath(ioPath, iContext) : E_UNEXPECTED;
}

HRESULT ZYLSpecValListTechObject::GetTechnicalObjectName(ZYLUnicodeString& oName, int iPosition) const {
  ZYLSpecTechObjectHolder* holder = ReadableHolder(iPosition);
  return holder ? holder->GetName(oName) : E_UNEXPECTED;
}

int ZYLSpecValListTechObject::GetListSize() const {
  if (_technical) return _holders ? static_cast<int>(_holders->size()) : 0;
  return ZYLSpecValListObject::GetListSize();
}

// Later holders move down: after removing position 2 of 3, the former third is at 2. The result is
// 1 for a removal and 0 for a refused position. Written without a status is the base's and does
// not touch the mode, so a list that loses its last holder stays technical.
int ZYLSpecValListTechObject::RemovePosition(int iPosition) {
  if (!_technical) return ZYLSpecValListObject::RemovePosition(iPosition);
  if (!_holders || iPosition < 1 || iPosition > static_cast<int>(_holders->size())) return 0;
  (*_holders)[static_cast<size_t>(iPosition - 1)]->Release();
  _holders->erase(_holders->begin() + (iPosition - 1));
  Written();
  return 1;
}

// In technical mode the emptied list is reported as written, whereas UnsetAttributeValue hands
// over to the base's unset. Outside that mode members go from the front until the base counts
// none.
void ZYLSpecValListTechObject::RemoveAll() {
  if (_technical) {
    ClearHolders();
    Written();
    return;
  }
  while (ZYLSpecValListObject::GetListSize() > 0) ZYLSpecValListObject::RemovePosition(1);
}

// The mode is kept, so GetListSize then answers 0 from the emptied holders.
void ZYLSpecValListTechObject::UnsetAttributeValue() {
  if (_technical) ClearHolders();
  ZYLSpecValListObject::UnsetAttributeValue();
}

// Two holders named A and B give "N = 2 <A>,<B>". Only stored names are read, so dumping resolves
// nothing, and a holder without a name shows as "<>".
ZYLUnicodeString ZYLSpecValListTechObject::Dump() const {
  if (!_technical) return ZYLSpecValListObject::Dump();
  if (!_holders || _holders->empty()) return ZYLUnicodeString("Empty");
  ZYLUnicodeString count;
  count.BuildFromNum(static_cast<int>(_holders->size()));
  ZYLUnicodeString s = ZYLUnicodeString("N = ") + count + ZYLUnicodeString(" ");
  bool first = true;
  for (ZYLSpecTechObjectHolder* h : *_holders) {
    ZYLUnicodeString name;
    h->GetName(name);
    if (!first) s += ZYLUnicodeString(",");
    s += ZYLUnicodeString("<") + name + ZYLUnicodeString(">");
    first = false;
  }
  return s;
}
