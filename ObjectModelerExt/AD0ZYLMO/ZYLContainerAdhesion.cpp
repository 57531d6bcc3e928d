/*
 * Gives a container's plug its member listings, the creation of sub-containers and a cached
 * identifier. Both listing calls end in FillMembers, after a load when partial load is active, and
 * FindObject searches through the bound listing interface. The identifier belongs to the entity
 * and is mirrored in _uuid: it is read on first demand, and a change goes to the entity first and
 * the cache second. Removal resets the storage extension, then removes the element, then drops the
 * cache.
 */
#include "ZYLContainerAdhesion.h"

#include "ZYLContainerStgExt.h"
#include "ZYLDocument.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLIUUIDManager.h"
#include "ZYLLinkServices.h"
#include "ZYLMOCurrentModelScope.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSymbolicLink.h"

#include <cstring>

ZYLImplementClass(ZYLContainerAdhesion, ZYLElementAdhesion, ZYLDataExtension, ZYLMOContainerType, ZYLMOFramework);
ZYLBindInterface(ZYLIContainer, ZYLContainerAdhesion);
ZYLBindInterface(ZYLIFactoryOfContainers, ZYLContainerAdhesion);
ZYLBindInterface(ZYLIStream, ZYLContainerAdhesion);
ZYLBindInterface(ZYLIUuid, ZYLContainerAdhesion);
ZYLBindInterface(ZYLIUUIDManager, ZYLContainerAdhesion);
ZYLBindInterface(LifeCycleObject, ZYLContainerAdhesion);

namespace {
const char* const kLifeCycleName = "LifeCycleObject";
const char* const kUuidName = "ZYLIUuid";
const char* const kSymbolicLinkName = "ZYLISymbolicLink";

bool IsContainerListing(const char* iInterfaceName) {
  return iInterfaceName && std::strcmp(iInterfaceName, ZYLIContainer::ClassName()) == 0;
}
}  // namespace

ZYLContainerAdhesion::ZYLContainerAdhesion() = default;
ZYLContainerAdhesion::~ZYLContainerAdhesion() = default;

// Listing sub-containers does not trigger a load, so a caller can look through them and load only
// the one it needs. A null name is no container listing and does load. After a failed load the
// listing still runs, on the members the entity has.
void ZYLContainerAdhesion::LoadBeforeListing(const char* iInterfaceName, const char* iTrace) {
  if (!ActivePartialLoad || IsContainerListing(iInterfaceName)) return;
  ZYLIPersistStorage_var storage(GetImpl(0));
  if (!storage || storage->Load(nullptr) >= 0) return;
  ZYLBaseUnknown* impl = GetImpl(0);
  ZYLOMTrace(TraceCompo, "%s", iTrace);
  ZYLOMTrace(TraceCompo, "\n !!!! FAILED TO LOAD CONTAINER !!!! of %s ", impl && impl->IsA() ? impl->IsA() : "");
}

// Needs an entity, which both callers check first. Members without a plug, or whose plug does not
// answer the interface, take no position, so the entries written are contiguous from 0.
uint32_t ZYLContainerAdhesion::FillMembers(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& ioMembers) {
  ZYLMOEntity* entity = Entity();
  const char* name = iInterfaceName ? iInterfaceName : kLifeCycleName;
  // The walk mode follows the state of the model, so that members can still be listed while their
  // model is being deleted.
  const int mode = entity->IsOfModel()->IsBeingDeleted() ? ZYLMOWalkDeleting : ZYLMOWalkLive;
  uint32_t count = 0;
  int end = 0;
  for (ZYLMOEntity* member = entity->NextMember(nullptr, mode, end); member && !end;
       member = entity->NextMember(member, mode, end)) {
    ZYLMOPlug* plug = member->GetPlug();
    if (!plug) continue;
    void* out = nullptr;
    if (FAILED(plug->QueryInterface(name, &out)) || !out) continue;
    // Grows by one only past the current length: with 5 entries and 3 members, entries 0 to 2 are
    // overwritten, 3 and 4 stay, and the count is 3.
    if (count >= ioMembers.length()) ioMembers.length(count + 1);
    ioMembers[count++] = static_cast<ZYLBaseUnknown*>(out);
  }
  return count;
}

_SEQUENCE_ZYLBaseUnknown_ptr* ZYLContainerAdhesion::ListMembers(const char* iInterfaceName) {
  // Held until handed over: a member that raises while it is made (its
  // plug unstreams it) lets the list and the members taken so far go.
  ZYLMembersHolder members(new _SEQUENCE_ZYLBaseUnknown_ptr(ZYLMOMembersRoom));
  // Without entity the caller gets an empty sequence, not null, and owns it as it does any other
  // answer.
  if (!Entity()) return members.release();
  LoadBeforeListing(iInterfaceName, "\n ZYLContainerAdhesion::ListMembers: !!!! FAILED TO LOAD CONTAINER !!!!\n");
  const ZYLMOCurrentModelScope current(nullptr);
  FillMembers(iInterfaceName, *members);
  return members.release();
}

HRESULT ZYLContainerAdhesion::ListMembersHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& oMembers) {
  if (!Entity()) return 0;
  LoadBeforeListing(iInterfaceName, "\n ZYLContainerAdhesion::ListMembersHere: ERROR IN LOAD !!!!!!! \n");
  // Written from the first position; entries past the new count are left
  // as they were.
  return static_cast<HRESULT>(FillMembers(iInterfaceName, oMembers));
}

HRESULT ZYLContainerAdhesion::Stream(ZYLStreamArea*& oArea) {
  oArea = nullptr;
  return 0;
}

ZYLStreamArea* ZYLContainerAdhesion::Stream() { return nullptr; }

void ZYLContainerAdhesion::Unstream(ZYLStreamArea*) {}

HRESULT ZYLContainerAdhesion::UnStream(ZYLStreamArea*) { return 0; }

ZYLBaseUnknown* ZYLContainerAdhesion::CreateContainer(const char* iType, const char* iInterfaceName,
                                                      const char* iSuperType) {
  ZYLOMTrace(TraceOMZylmo, "\n ZYLContainerAdhesion::CreateContainer .");
  ZYLMOPlug* plug = ZYLMOPlug::CreateContainer(iType, dynamic_cast<ZYLMOPlug*>(GetImpl(0)), 1, iSuperType);
  if (!plug) {
    ZYLOMTrace(TraceOMZylmo, "\n pb with ZYLMOPlug::CreateContainer....");
    return nullptr;
  }
  ZYLBaseUnknown_var root = ZYLMORootContainerOf(plug);
  if (ZYLDocument* document = root ? ZYLDocument::GetDocumentOfContainer(root) : nullptr)
    document->AddContainerForUndo(plug);
  if (ZYLITime_var time{plug}) time->SetTimeStamp(ZYLTime::GetCurrentTime());
  void* out = nullptr;
  // The sub-container already exists and is known to the document's undo at this point, so null
  // here does not mean that nothing was created.
  if (!iInterfaceName || FAILED(plug->QueryInterface(iInterfaceName, &out))) return nullptr;
  return static_cast<ZYLBaseUnknown*>(out);
}

const ZYLUuid* ZYLContainerAdhesion::GetUuid() {
  // The cache is filled only after a successful read, so a failed one is tried again at the next
  // call.
  if (_uuid) return _uuid.get();
  ZYLMOEntity* entity = Entity();
  uint8_t bytes[16];
  if (!entity || !entity->GetUUID(bytes)) return nullptr;
  _uuid = std::make_unique<ZYLUuid>(bytes);
  return _uuid.get();
}

HRESULT ZYLContainerAdhesion::RegenerateUuid() {
  uint8_t bytes[16];
  if (getuuid(bytes) != 0) return E_FAIL;
  return SetUuid(ZYLUuid(bytes));
}

// The entity is written first: if it refuses, the cache still agrees with it. SetUUID reports
// success as 1, unlike getuuid, which reports it as 0.
HRESULT ZYLContainerAdhesion::SetUuid(const ZYLUuid& iUuid) {
  ZYLMOEntity* entity = Entity();
  if (!entity) return E_FAIL;
  uint8_t bytes[16];
  std::memcpy(bytes, iUuid.GetBytes(), sizeof bytes);
  if (entity->SetUUID(bytes) != 1) return E_FAIL;
  // Changed in place, so a pointer given out earlier by GetUuid stays valid and shows the new
  // identifier.
  if (_uuid) _uuid->SetBytes(bytes);
  else _uuid = std::make_unique<ZYLUuid>(bytes);
  ZYLBaseUnknown_var link(ZYLLink_Find(GetImpl(0), kSymbolicLinkName), ZYLAdopt);
  if (auto* symbolic = link ? dynamic_cast<ZYLSymbolicLink*>(link->GetImpl(0)) : nullptr) {
    ZYLOMTrace(TraceOMZylmo, "\n RegenerateUuid : symbolic link to the new object exists");
    symbolic->Reset();
  }
  return 0;
}

HRESULT ZYLContainerAdhesion::RegenerateAndPublishUuids(ZYLIUuidTable*) { return 0; }

HRESULT ZYLContainerAdhesion::ChangeLinks(ZYLIUuidTable*) { return 0; }

ZYLBaseUnknown* ZYLContainerAdhesion::FindObject(const ZYLUuid& iUuid, int) {
  ZYLOMTrace(TraceOMZylmo, "\n ZYLContainerAdhesion::FindObject .");
  // Goes through the interface rather than calling ListMembers directly, so the lookup uses the
  // listing bound to the implementation.
  ZYLIContainer_var self(GetImpl(0));
  ZYLMembersHolder members(self ? self->ListMembers(kUuidName) : nullptr);
  if (!members) return nullptr;
  for (uint32_t i = 0; i < members->length(); ++i) {
    // The cast relies on the listing having been asked for kUuidName: each entry is then the
    // answer to that interface.
    auto* member = static_cast<ZYLIUuid*>((*members)[i]);
    if (!member) continue;
    ZYLBaseUnknown* impl = member->GetImpl(0);
    ZYLOMTrace(TraceOMZylmo, "\n on compare l'uuid n= %u , object IsA = %s", i + 1,
               impl && impl->IsA() ? impl->IsA() : "");
    const ZYLUuid* uuid = member->GetUuid();
    if (uuid && *uuid == iUuid) return impl;
  }
  return nullptr;
}

void ZYLContainerAdhesion::remove(int iForce) {
  // Keeps the implementation alive through the removal, because this extension dies with its plug
  // and _uuid is still touched after the base call.
  ZYLBaseUnknown_var keep(GetImpl(0));
  if (keep && keep->IsAKindOf(ZYLMOContainerType))
    if (ZYLContainerStgExt* storage = ZYLContainerStgExt::Of(keep)) storage->Reset();
  ZYLElementAdhesion::remove(iForce);
  _uuid.reset();
}
