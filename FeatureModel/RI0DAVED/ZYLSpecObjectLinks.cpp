// Features and the links standing for their reference or startup: their
// resolution, their installation after a load, the queries on where they
// live, the unloading of a startup into a link, the reset of a value entry
// into a link, and the link counting of a feature's chains.
#include "ZYLSpecObject.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLFileServices.h"
#include "ZYLIDocLinkInterfaces.h"
#include "ZYLILinkTables.h"
#include "ZYLILinkableObject.h"
#include "ZYLISymbolicLink.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecModelRetrieve.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValRoot.h"

#include <algorithm>
#include <cstring>

namespace {
// Keeps a feature's reference, startup and father usable while the features they name may be
// loaded or not. Each pointer holds either a loaded feature or a ZYLSpecLink standing for it, and
// the link alone is held by AddRef and Release. GetReference and GetStartUp resolve a link on
// demand with _bindFlavour and install what they find, while the queries only look at the pointers
// and load nothing. UnloadStartup and ResetSpecObject go the other way and put links back. Link
// counts follow these changes through LinkCount, so a pointer and its count must be changed
// together.
constexpr int kSpecObjectLinksModePersistent = 1;
constexpr int kSpecObjectLinksModeSession = 2;
// The union of the two modes above, 1 | 2 = 3.
constexpr int kSpecObjectLinksModeBoth = 3;
constexpr int kFullNameKind = 3;
constexpr uint8_t kUuidLead = 3;
constexpr uint32_t kSpecObjectLinksRegularFile = 0x8000;

// Holds a link for the time of a resolution.
class HeldLink {
 public:
  // iLink must not be null. The hold is needed because installing the resolved feature releases
  // the link that the field held, possibly its last reference, while the getter still uses it.
  explicit HeldLink(ZYLSpecLink* iLink) : _link(iLink) { _link->AddRef(); }
  ~HeldLink() { _link->Release(); }
  // A copy would release the link twice for one AddRef.
  HeldLink(const HeldLink&) = delete;
  HeldLink& operator=(const HeldLink&) = delete;

 private:
  ZYLSpecLink* _link;
};

// Resolves a link with the bind parameters of a flavour.
ZYLSpecObject* Resolve(ZYLSpecLink* iLink, int iFlavour) {
  // The parameters are given back on both ways out, which is why the exception is caught and
  // thrown again.
  ZYLIBindParameters* parameters = FlavorToBindParams(iFlavour);
  ZYLSpecRoot* found = nullptr;
  try {
    found = iLink->Retrieve(parameters, nullptr);
  } catch (...) {
    if (parameters) parameters->Release();
    throw;
  }
  if (parameters) parameters->Release();
  // Null covers both nothing found and a root that is not a feature. No reference is added for the
  // caller.
  return dynamic_cast<ZYLSpecObject*>(found);
}

// Counts (or gives back) the link of iFeature to iPointed: a loaded feature
// with iLoadedMode, a link through its index with mode 1.
void CountLink(int iDirection, ZYLSpecObject* iFeature, ZYLSpecObject* iPointed, int iLoadedMode,
               unsigned char iFlag) {
  if (!iPointed || iPointed == iFeature) return;
  if (iPointed->IsLoaded()) {
    LinkCount(iDirection, iFeature, iPointed, 0, iLoadedMode, iFlag, 0);
    return;
  }
  // A link that stands for an unloaded feature is counted by its index for iFeature, and
  // iLoadedMode is ignored. With index 4 the call passes no feature, index 4 and mode 1; an index
  // of 0 or less counts nothing.
  auto* link = dynamic_cast<ZYLSpecLink*>(iPointed);
  const int index = link ? link->GetIndex(iFeature) : 0;
  if (index > 0) LinkCount(iDirection, iFeature, nullptr, index, kSpecObjectLinksModePersistent, iFlag, 0);
}

}  // namespace

// The name by which a link designates a feature: the full name of its
// symbolic link when it is linkable, else its UUID (a lead byte 3 and the
// 16 bytes) as identifier.
_SEQUENCE_octet ZYLSpecIdentifierOf(ZYLSpecObject* iFeature) {
  ZYLILinkableObject_var linkable(iFeature);
  if (linkable) {
    ZYLISymbolicLink_var link(linkable->GetSymbolicLink(), ZYLAdopt);
    if (link) {
      // An empty name does not end the search: the UUID below then serves as identifier.
      _SEQUENCE_octet name = link->GetName_B(kFullNameKind, 0);
      if (name.length()) return name;
    }
  }
  const ZYLUuid* uuid = iFeature->GetUUID();
  // Without a UUID the answer is an empty sequence, so callers can receive an empty name.
  if (!uuid) return {};
  uint8_t identifier[17] = {kUuidLead};
  std::memcpy(identifier + 1, uuid->GetBytes(), 16);
  return ZYLAssembleName_B(_SEQUENCE_octet(17, identifier), {}, {}, {});
}

// A null or loaded reference is answered as it stands. A link is resolved and replaced in the
// field, so the next call returns at the first test. When nothing is found the link stays in place
// and a later call tries again.
ZYLSpecObject* ZYLSpecObject::GetReference() {
  if (!_reference || _reference->IsLoaded()) return _reference;
  auto* link = dynamic_cast<ZYLSpecLink*>(_reference);
  if (!link) return nullptr;
  ZYLTrace& links = ZYLSpecTrace(ZYLSpecChannel::Links);
  links.TraPut(1, " >>>>ZYLSpecObject::GetReference -- resol. SpecLink");
  HeldLink hold(link);
  ZYLSpecObject* found = Resolve(link, _bindFlavour);
  // A resolution that answers the link itself installs nothing, and the link is returned, so a
  // non-null answer is not always a loaded feature.
  if (found && found != link) {
    // Index 0 makes SetReferenceAfterLoad ask the old link for its index.
    SetReferenceAfterLoad(found, 0);
    if (links.IsActive()) {
      links.TraPrint(1, " ^ inst name = %s --- plug = %p", GetDisplayName().ConvertToChar(), static_cast<void*>(_container));
      links.TraPrint(1, " ^   rajout a la liste des inst. de %s --- plug = %p", found->GetDisplayName().ConvertToChar(),
                     static_cast<void*>(found->_container));
    }
  }
  links.TraPut(1, " ^<<<<<<<");
  return found;
}

// Follows the same steps as GetReference for _startup, with the same flavour; a link that cannot
// be resolved stays and the answer is null.
ZYLSpecObject* ZYLSpecObject::GetStartUp() {
  if (!_startup || _startup->IsLoaded()) return _startup;
  auto* link = dynamic_cast<ZYLSpecLink*>(_startup);
  if (!link) return nullptr;
  HeldLink hold(link);
  ZYLSpecObject* found = Resolve(link, _bindFlavour);
  if (found && found != link) SetStartUpAfterLoad(found);
  return found;
}

// Replaces the reference without going through SetReferenceImpl. A null, the feature itself or the
// present reference is ignored, so this method cannot clear the field.
void ZYLSpecObject::SetReferenceAfterLoad(ZYLSpecObject* iReference, int iIndex) {
  if (!iReference || iReference == this || iReference == _reference) return;
  ZYLSpecObject* old = _reference;
  int index = iIndex;
  if (old && !old->IsLoaded()) {
    auto* link = dynamic_cast<ZYLSpecLink*>(old);
    // The index must be read before the old link is released below. If iIndex is 0 and the link
    // knows this feature under 5, then 5 goes on to LinkCount.
    if (index == 0 && link) index = link->GetIndex(this);
  } else if (old && old->_referrers > 0) {
    // Loaded references are tracked by _referrers instead of AddRef; the test above keeps the
    // count from going below zero.
    --old->_referrers;
  }
  _reference = iReference;
  if (!iReference->IsLoaded())
    iReference->AddRef();
  else
    ++iReference->_referrers;
  // Released last, once the field points elsewhere and the index has been read.
  if (old && !old->IsLoaded()) old->Release();
  if (!_metaclass) _metaclass = iReference->_metaclass;
  if (!IsLoaded() && ZYLSpecTraceOn(ZYLSpecChannel::Links))
    ZYLSpecTrace(ZYLSpecChannel::Links)
        .TraPrint(1, " !!! Ajout d'un ZYLSpecLink dans la liste d'instance de %s", iReference->GetName().ConvertToChar());
  // Only a loaded reference is counted here; a link put in the field adds no count.
  if (iReference->IsLoaded()) LinkCount(1, this, iReference, 0, kSpecObjectLinksModeBoth, _docToSave, index);
}

namespace {
// Reads the raw pointers, so asking never resolves a link. A father that is not a feature gives
// null, like an unknown kind.
ZYLSpecObject* ParentOf(const ZYLSpecObject* iFeature, int iKind) {
  switch (iKind) {
    case ZYLSpecObject::ParentReference: return iFeature->GetReferencePtr();
    case ZYLSpecObject::ParentStartUp: return iFeature->GetStartUpPtr();
    case ZYLSpecObject::ParentFather: return dynamic_cast<ZYLSpecObject*>(iFeature->GetFatherPtr());
    default: return nullptr;
  }
}
}  // namespace

int ZYLSpecObject::SymbolIsLoaded(int iKind) const {
  const ZYLSpecObject* parent = ParentOf(this, iKind);
  return parent ? parent->IsLoaded() : 0;
}

int ZYLSpecObject::SymbolIsExternal(int iKind) const {
  const ZYLSpecObject* parent = ParentOf(this, iKind);
  if (!parent) return 0;
  // An unloaded parent counts as external without comparing documents. Among loaded ones, a parent
  // in the same document gives 0 and one in another document gives 1.
  if (!parent->IsLoaded()) return 1;
  return ZYLSpecDocumentOf(parent) != ZYLSpecDocumentOf(this) ? 1 : 0;
}

// Names the reference without resolving it: a link gives its complete name, a loaded feature its
// identifier. Without a reference the answer is 0 and oName is untouched.
int ZYLSpecObject::GetSequenceReference(_SEQUENCE_octet& oName) const {
  if (!_reference) return 0;
  if (!_reference->IsLoaded()) {
    const auto* link = dynamic_cast<const ZYLSpecLink*>(_reference);
    return link ? link->GetCompleteName(oName) : 0;
  }
  oName = ZYLSpecIdentifierOf(_reference);
  return 1;
}

// Tells whether a resolution has something to open, without starting one: a loaded reference is
// enough, while for a link the file of the pointed document must exist on disk.
int ZYLSpecObject::CanGetReference() const {
  if (!_reference) return 0;
  if (_reference->IsLoaded()) return 1;
  const auto* link = dynamic_cast<const ZYLSpecLink*>(_reference);
  ZYLDocument* document = ZYLSpecDocumentOf(this);
  if (!link || !document) return 0;
  ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(document));
  _SEQUENCE_octet root;
  const int index = link->GetIndex(this);
  // The link's index for this feature is turned into a root name by this feature's own document,
  // and the file path is taken from that name.
  if (!manager || index <= 0 || FAILED(manager->GetRootNameFromIndex(index, root))) return 0;
  const ZYLUnicodeString file = GetFileFromName_B(root);
  ZYLFileInfo info{};
  return !file.IsEmpty() && ZYLGetFileInfo(file.ConvertToChar(), &info) == 0 && (info._Mode & kSpecObjectLinksRegularFile) ? 1 : 0;
}

// Works in two stages. Called without a document, on the startup itself, it detaches the direct
// instances; it then calls itself on each with the startup's document, and that form replaces
// _startup down the whole tree of instances.
void ZYLSpecObject::UnloadStartup(ZYLSpecObject* iLink, ZYLDocument* iDocument) {
  ZYLTrace& links = ZYLSpecTrace(ZYLSpecChannel::Links);
  if (!iDocument) {
    if (!_startup || !_startup->IsLoaded()) {
      links.TraPut(1, " \nTHIS OBJECT IS ALREADY UNLOADED !!!\n");
      return;
    }
    // A startup without instances has nothing to unload.
    ZYLListPtrZYLSpecObject instances;
    GetInstances(instances);
    if (instances.Size() == 0) return;
    links.TraPut(1, " >>>>ZYLSpecObject::UnloadStartup\n");
    if (links.IsActive()) links.TraPrint(1, " ^ %s se transforme en link...\n", GetDisplayName().ConvertToChar());
    ZYLDocument* document = ZYLSpecDocumentOf(this);
    ZYLSpecLink* link = nullptr;
    for (int i = instances.Size(); i >= 1; --i) {
      ZYLSpecObject* instance = instances[i];
      if (!instance || !instance->IsLoaded()) {
        links.TraPut(1, "# WARNING # UnloadStartup : An invalid instance appears in a ref's list !!!\n");
        continue;
      }
      if (instance->_reference == this) {
        if (ZYLSpecDocumentOf(instance) != document) {
          // Made for the first instance found in another document and shared by the following
          // ones; the reference obtained here is released after the loop.
          if (!link) link = ZYLSpecLink::FindOrCreate(nullptr, ZYLSpecIdentifierOf(this), 0);
          instance->SetReferenceImpl(link, 0);
        } else {
          // An instance in the same document needs no link to stand for the startup.
          instance->SetReferenceImpl(nullptr, 0);
        }
        instance->Dissynchronize();
      }
      // The link is still null if no instance in another document came earlier in the walk; the
      // callee then makes one from its own old startup when it needs it.
      instance->UnloadStartup(link, document);
    }
    if (link) link->Release();
    links.TraPut(1, " ^<<<<<<<\n");
    return;
  }
  if (ZYLSpecDocumentOf(this) == iDocument) {
    _startup = nullptr;
  } else {
    if (links.IsActive()) links.TraPrint(1, " ^ UnloadStartup pour (inst)%s", GetDisplayName().ConvertToChar());
    ZYLSpecObject* old = _startup;
    ZYLSpecObject* link = iLink;
    // Either branch leaves one reference for the field, as required for any link kept in _startup.
    if (!link && old) link = ZYLSpecLink::FindOrCreate(nullptr, ZYLSpecIdentifierOf(old), 0);
    else if (link) link->AddRef();
    _startup = link;
    // Values are stored by owning level, so the arrays owned by the old startup must follow to the
    // link or they would still name the unloaded feature.
    for (ZYLSpecValArray& array : _arrays)
      if (old && array.GetOwner() == old) array.SetOwner(link);
    if (old && old != this && !old->IsLoaded()) old->Release();
  }
  // From now on GetReference and GetStartUp resolve this feature's links with the no-load flavour.
  _bindFlavour = ZYLFlavorNoLoad;
  ZYLListPtrZYLSpecObject instances;
  GetInstances(instances);
  // Skipping the feature itself prevents an endless recursion.
  for (int i = instances.Size(); i >= 1; --i)
    if (instances[i] && instances[i] != this) instances[i]->UnloadStartup(iLink, iDocument);
}

// Counts or gives back, according to iDirection, all links of the feature's chains; only the
// reference carries the _docToSave flag. An unloaded feature counts nothing.
void ZYLSpecObject::CountChainLinks(int iDirection) {
  if (!IsLoaded()) return;
  CountLink(iDirection, this, _reference, kSpecObjectLinksModeBoth, _docToSave);
  if (!IsAStartUp()) CountLink(iDirection, this, _startup, kSpecObjectLinksModePersistent, 0);
  // Unlike the two others, a supertype that is still a link is not counted.
  if (_supertype && _supertype->IsLoaded()) CountLink(iDirection, this, _supertype, kSpecObjectLinksModeBoth, 0);
}

// Takes the reference as an argument, so it can be counted before it enters the field or after it
// has left.
void ZYLSpecObject::CountReferenceLink(ZYLSpecObject* iReference, int iDirection) {
  if (IsLoaded()) CountLink(iDirection, this, iReference, kSpecObjectLinksModeBoth, _docToSave);
}

// Unlike SetReferenceAfterLoad, this accepts null and clears the father. A new link is held before
// the old one is released.
void ZYLSpecObject::SetAggrFatherAfterLoad(ZYLSpecNamed* iFather) {
  ZYLSpecNamed* old = GetFatherPtr();
  if (old == iFather || iFather == this) return;
  if (iFather && !iFather->IsLoaded()) iFather->AddRef();
  SetFatherField(iFather);
  if (old && !old->IsLoaded()) old->Release();
  if (iFather && iFather->IsLoaded())
    if (auto* father = dynamic_cast<ZYLSpecObject*>(iFather)) KeepIndexedNameInFather(father);
}

// Moves the value arrays of the old startup to the new one, which may be null;
// ListAttrKeysModified skips arrays without an owner.
void ZYLSpecObject::SetStartUpAfterUntie(ZYLSpecObject* iStartUp) {
  ZYLSpecObject* old = _startup;
  if (old == iStartUp) return;
  for (ZYLSpecValArray& array : _arrays)
    if (old && array.GetOwner() == old) array.SetOwner(iStartUp);
  if (iStartUp && !iStartUp->IsLoaded()) iStartUp->AddRef();
  _startup = iStartUp;
  if (old && old != this && !old->IsLoaded()) old->Release();
}

void ZYLSpecObject::PrepareForUnload() {
  _rebuild = 1;
  for (ZYLSpecAttribute* attribute : _attributes)
    if (attribute) attribute->SetUpToDateFlag(0);
}

// Appends to oKeys, without emptying it, the keys whose slot holds a value on this feature itself.
// A negative iQuality takes every quality. If only slots 2 and 3 of an array are filled, the keys
// of indices 2 and 3 are candidates.
void ZYLSpecObject::ListAttrKeysModified(ZYLListPtrZYLSpecAttribute& oKeys, int iQuality) {
  for (ZYLSpecValArray& array : _arrays) {
    ZYLSpecObject* owner = array.GetOwner();
    if (!owner || !owner->IsLoaded()) continue;
    for (int i = 1; i <= array.Size(); ++i) {
      if (!*array.Slot(i)) continue;
      ZYLSpecAttribute* key = KeyOfIndex(owner, i);
      if (key && (iQuality < 0 || key->GetQuality() == iQuality)) oKeys.Append(key);
    }
  }
}

void ZYLSpecObject::ChangeExtendedCount(int iDelta) {
  constexpr int kMaxExtended = 0xff;
  // The field has 8 bits: without the clamp 255 + 1 would wrap to 0, and 0 - 1 to 255.
  _extended = static_cast<uint8_t>(std::clamp(_extended + iDelta, 0, kMaxExtended));
}

// Turns a pointer to a loaded object back into a link that waits for its document. Every check
// comes before the first change, so an early return leaves the value as it was.
void ZYLSpecObject::ResetSpecObject(ZYLSpecAttribute* iKey, int iPosition) {
  ZYLSpecValRoot* value = iKey ? GetOwnValRoot(iKey) : nullptr;
  if (!value || !value->TestAttributeValue()) return;
  const bool list = iKey->GetType() == tk_list;
  const int kind = list ? iKey->GetListType() : iKey->GetType();
  // The any kind is accepted only as the element kind of a list.
  if (kind != tk_specobject && kind != tk_component && !(list && kind == tk_any))
    ZYLSpecRaiseFrom(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), "ZYLSpecObject", __LINE__);
  if (list && iPosition == 0) return;
  // A single value ignores iPosition and uses 0; a list takes 3 as its third entry and has
  // returned above for 0.
  const int position = list ? iPosition : 0;
  ZYLSpecAttribute* designated = nullptr;
  ZYLSpecObject* object = value->GetSpecObject(position, &designated);
  if (!object || !object->IsLoaded()) return;
  ZYLDocument* document = ZYLSpecDocumentOf(this);
  ZYLIDocLinkManager_var manager = document ? ZYLIDocLinkManager_var(static_cast<ZYLBaseUnknown*>(document))
                                            : ZYLIDocLinkManager_var();
  ZYLILinkableObject_var linkable(object);
  if (!manager || !linkable) return;
  int32_t index = 0;
  _SEQUENCE_octet name;
  if (FAILED(manager->GetIndexLightName(linkable.Get(), index, name, ZYLFindOrCreateIndex)) || index == 0) return;
  // The session count goes with the pointer; the saved one stays for the
  // entry, which is bound again (and counted again) when the pointed
  // document is loaded.
  if (!designated) object->RemoveInverseAttrImpl(this, iKey, kSpecObjectLinksModeSession);
  ZYLSpecLink* link = ZYLSpecLink::FindOrCreate(this, name, index);
  value->SetSpecObject(link, nullptr, position);
  // The waiting record holds the link.
  ZYLSpecModelRetrieve::Create(_container, index)->AddObjectToRetrieve(
      new ZYLSpecAttrToRefNewImpl(this, link, iKey, position, 1));
  // Told last, when the link is in the value and its waiting record exists.
  ValueModified(value, iKey);
}
