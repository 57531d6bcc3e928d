/*
 * Renews the identifiers of a document's containers and lets links follow them.
 * RegenerateAndPublishUuids walks the containers, calls the manager of each one that has it, then
 * uses Renew to change the container's identifier and record the old and new pair in the caller's
 * table. The root container comes last, together with the document descriptor. ChangeLinks walks
 * the same list and hands the table on.
 */
#include "ZYLDocumentUuidExt.h"

#include "ZYLContainerStgExt.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLIUUIDManager.h"
#include "ZYLMOPlug.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLStorageProperty.h"
#include "ZYLUuid.h"
#include "ZYLUuidTable.h"

ZYLImplementClass(ZYLDocumentUuidExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLDocument", ZYLMOFramework);
ZYLBindInterface(ZYLIUUIDManager, ZYLDocumentUuidExt);

namespace {
const char* const kDocumentUuidExtContainerName = "ZYLIContainer";

// The containers of the document from its root container (the root first),
// or null without root container.
std::unique_ptr<ZYLListValZYLBaseUnknown_var> ListContainers(ZYLDocument* iDocument, ZYLBaseUnknown_var& oRoot) {
  oRoot = iDocument ? ZYLBaseUnknown_var(iDocument->GetRootContainer(kDocumentUuidExtContainerName), ZYLAdopt) : ZYLBaseUnknown_var();
  if (!oRoot) {
    ZYLOMTrace(TraceCompo, "\n WARNING : RootContainer not found !\n");
    return nullptr;
  }
  // The caller of GetListContainers owns the list, so it is wrapped here; a null list is treated
  // as a failure by both users.
  return std::unique_ptr<ZYLListValZYLBaseUnknown_var>(GetListContainers(oRoot));
}

// The storage extension of a container takes its new identifier.
void ChangeStorageUuid(ZYLBaseUnknown* iContainer, const ZYLUuid& iUuid) {
  ZYLBaseUnknown* impl = iContainer->GetImpl(0);
  if (!impl || !impl->IsAKindOf(ZYLMOContainerType)) return;
  if (ZYLContainerStgExt* storage = ZYLContainerStgExt::Of(iContainer)) storage->ChangeUUID(iUuid);
}
}  // namespace

ZYLDocumentUuidExt::ZYLDocumentUuidExt() = default;
ZYLDocumentUuidExt::~ZYLDocumentUuidExt() = default;

HRESULT ZYLDocumentUuidExt::Renew(ZYLBaseUnknown* iObject, ZYLIUuidTable* iTable, const char* iRenewFailed,
                                  const char* iAddFailed, const ZYLUuid*& oNew) {
  oNew = nullptr;
  ZYLIUuid_var identified(iObject);
  // An object without identifier is a success with nothing renewed; callers tell it by oNew
  // staying null.
  if (!identified) return S_OK;
  const ZYLUuid* current = identified->GetUuid();
  // Copied before RegenerateUuid, because the pointer leads to the object's own identifier, which
  // may change in place.
  auto old = std::make_unique<ZYLUuid>(current ? *current : ZYLUuid());
  if (HRESULT rc = identified->RegenerateUuid(); rc != S_OK) {
    ZYLOMTrace(TraceCompo, "%s", iRenewFailed);
    return rc;
  }
  const ZYLUuid* renewed = identified->GetUuid();
  if (!renewed) {
    ZYLOMTrace(TraceCompo, "%s", iRenewFailed);
    return E_FAIL;
  }
  auto fresh = std::make_unique<ZYLUuid>(*renewed);
  HRESULT rc = iTable ? iTable->AddUuidsInTable(*old, *fresh) : E_FAIL;
  if (rc != S_OK) {
    ZYLOMTrace(TraceCompo, "%s", iAddFailed);
    return rc;
  }
  // The identifier passes to _published below, so oNew stays valid after the return; moving the
  // owning pointer does not move the identifier.
  oNew = fresh.get();
  _published.push_back(std::move(old));
  _published.push_back(std::move(fresh));
  return S_OK;
}

HRESULT ZYLDocumentUuidExt::RegenerateAndPublishUuids(ZYLIUuidTable* iTable) {
  ZYLBaseUnknown_var root;
  const auto containers = ListContainers(dynamic_cast<ZYLDocument*>(GetImpl(0)), root);
  if (!containers) return E_FAIL;
  for (const ZYLBaseUnknown_var& container : *containers) {
    if (!container) continue;
    if (ZYLIUUIDManager_var manager{container}) {
      if (HRESULT rc = manager->RegenerateAndPublishUuids(iTable); rc != S_OK) {
        ZYLOMTrace(TraceCompo, "\n WARNING : RegenerateAndPublishUuids failed on a container !\n");
        return rc;
      }
    }
    // The root is in the list but is renewed after the loop. Renewing it here as well would record
    // A to B and then B to C, so links to A could be led to B while the root carries C.
    if (container->IsEqual(root.Get())) continue;
    const ZYLUuid* renewed = nullptr;
    if (HRESULT rc = Renew(container, iTable, "\n WARNING : RegenerateUUID failed on an object !",
                           "\n WARNING : AddUuidsInTable failed for an object !", renewed);
        rc != S_OK)
      return rc;
    // The container's storage property holds the identifier too and must follow the object's new
    // one.
    if (renewed) ChangeStorageUuid(container, *renewed);
  }

  const ZYLUuid* renewed = nullptr;
  if (HRESULT rc = Renew(root, iTable, "\n WARNING : RegenerateUUID failed on the root container !",
                         "\n WARNING : AddUuidsInTable failed for the root container !", renewed);
      rc != S_OK)
    return rc;
  if (!renewed) return S_OK;
  ChangeStorageUuid(root, *renewed);
  ZYLDocument* document = dynamic_cast<ZYLDocument*>(GetImpl(0));
  ZYLBaseUnknown* descriptor = document ? document->GetDocumentDescriptor() : nullptr;
  // The descriptor names the root container by its identifier, so it has to take the new one, or
  // it would still point to the old.
  if (auto* property = descriptor ? dynamic_cast<ZYLStorageProperty*>(descriptor->GetImpl(0)) : nullptr)
    property->SetRootContainerUuid(*renewed);
  return S_OK;
}

HRESULT ZYLDocumentUuidExt::ChangeLinks(ZYLIUuidTable* iTable) {
  ZYLBaseUnknown_var root;
  const auto containers = ListContainers(dynamic_cast<ZYLDocument*>(GetImpl(0)), root);
  if (!containers) return E_FAIL;
  for (const ZYLBaseUnknown_var& container : *containers) {
    ZYLIUUIDManager_var manager(container);
    if (!manager) continue;
    // The table is just passed on, so the pairs must have been recorded before this runs. A
    // failure ends the walk, with the earlier containers already changed.
    if (HRESULT rc = manager->ChangeLinks(iTable); rc != S_OK) {
      ZYLOMTrace(TraceCompo, "\n WARNING : ChangeLinks failed on a container !");
      return rc;
    }
  }
  return S_OK;
}

// Makes no search, so a null answer does not mean that the document lacks the object.
ZYLBaseUnknown* ZYLDocumentUuidExt::FindObject(const ZYLUuid&, int) { return nullptr; }
