/*
 * Walks the member containers of a compound container, compares their user identifiers and loads
 * those that match. The load comes after the comparison, so this lookup asks no load of members
 * with another identifier.
 */
#include "ZYLCompoundContExt.h"

#include "ZYLContainerStgExt.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOPlug.h"
#include "ZYLObjectModelerTrace.h"

ZYLImplementClass(ZYLCompoundContExt, ZYLBaseUnknown, ZYLDataExtension, ZYLMOCompoundContType, ZYLMOFramework);
ZYLBindInterface(ZYLICompoundContainer, ZYLCompoundContExt);

ZYLCompoundContExt::ZYLCompoundContExt() = default;
ZYLCompoundContExt::~ZYLCompoundContExt() = default;

namespace {
// Loads the container: 0 when it is loaded.
HRESULT LoadContainer(ZYLBaseUnknown* iContainer) {
  if (ActivePartialLoad) {
    ZYLContainerStgExt* storage = ZYLContainerStgExt::Of(iContainer);
    return storage ? storage->LoadRecursiveContainers() : E_FAIL;
  }
  ZYLIPersistStorage_var persist(iContainer);
  return persist ? persist->Load(nullptr) : E_FAIL;
}
}  // namespace

ZYLBaseUnknown_var ZYLCompoundContExt::GetApplicativeContainer(const ZYLUnicodeString& iUserId) {
  ZYLOMTrace(TraceCompo, "\n ZYLCompoundContExt::GetApplicativeContainer");
  ZYLBaseUnknown_var kept;
  ZYLIContainer_var compound(GetImpl(0));
  ZYLMembersHolder members(compound ? compound->ListMembers(ZYLIContainer::ClassName()) : nullptr);
  for (uint32_t i = 0; members && i < members->length(); ++i) {
    // The handler takes over the listed reference, and the slot is then cleared so that the holder
    // does not release it again.
    ZYLBaseUnknown_var member((*members)[i], ZYLAdopt);
    (*members)[i] = nullptr;
    ZYLIUserId_var user(member);
    if (!user || !(user->GetUserId() == iUserId)) continue;
    // The walk goes on after a hit: if members 1 and 3 match and both load, 3 replaces 1; if 3
    // fails, 1 is kept.
    if (LoadContainer(member) == 0) kept = member;
  }
  if (!kept)
    ZYLOMTrace(TraceCompo, "\n  No Applicative Container Of User Id = %s ", iUserId.ConvertToChar());
  return kept;
}
