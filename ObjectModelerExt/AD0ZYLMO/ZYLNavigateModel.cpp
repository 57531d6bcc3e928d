/*
 * Answers the name and the named children of a model element from data extensions that keep no
 * state and start from GetImpl(0) at each call. GetChildren asks the container for its members and
 * calls each member's own GetIdentificators, so the same answer that names a member decides
 * whether it is listed. The ditto and master classes inherit both methods and differ only in their
 * bindings.
 */
#include "ZYLNavigateModel.h"

#include "ZYLIDocumentInterfaces.h"
#include "ZYLMOEntity.h"
#include "ZYLMOPlug.h"

#include <memory>

ZYLDefineInterface(ZYLINavigateModel, {0x7d2b1390u, 0x42e3, 0x11ea, {0x8b, 0x21, 0x00, 0x10, 0x4b, 0x33, 0x01, 0x90}});

ZYLImplementClass(ZYLNavigateModel, ZYLExtensionAdapter, ZYLDataExtension, ZYLMOElementType, ZYLMOFramework);
ZYLBindInterface(ZYLINavigateModel, ZYLNavigateModel);
ZYLImplementClass(ZYLNavigateDittoModel, ZYLNavigateModel, ZYLDataExtension, ZYLMODittoType, ZYLMOFramework);
ZYLBindInterface(ZYLINavigateModel, ZYLNavigateDittoModel);
ZYLImplementClass(ZYLNavigateMasterModel, ZYLNavigateModel, ZYLDataExtension, ZYLMOMasterType, ZYLMOFramework);
ZYLBindInterface(ZYLINavigateObject, ZYLNavigateMasterModel);

ZYLNavigateModel::ZYLNavigateModel() = default;
ZYLNavigateModel::~ZYLNavigateModel() = default;
ZYLNavigateDittoModel::ZYLNavigateDittoModel() = default;
ZYLNavigateDittoModel::~ZYLNavigateDittoModel() = default;
ZYLNavigateMasterModel::ZYLNavigateMasterModel() = default;
ZYLNavigateMasterModel::~ZYLNavigateMasterModel() = default;

ZYLListValZYLUnicodeString* ZYLNavigateModel::GetIdentificators() {
  ZYLMOEntity* entity = GetZYLMOEntity(GetImpl(0));
  if (!entity) return nullptr;
  auto* list = new ZYLListValZYLUnicodeString;
  char name[ZYLMOBasicPropertyLength + 1] = {};
  // A result of zero or less gives an empty list, not null; GetChildren leaves the member out in
  // both cases.
  if (entity->GetBasicProperty(0, name) > 0) list->Append(ZYLUnicodeString(name));
  return list;
}

ZYLListValZYLBaseUnknown_var* ZYLNavigateModel::GetChildren() {
  auto* list = new ZYLListValZYLBaseUnknown_var;
  ZYLIContainer_var container(GetImpl(0));
  if (!container) return list;
  ZYLMembersHolder members(container->ListMembers(ZYLINavigateModel::ClassName()));
  if (!members) return list;
  for (uint32_t i = 0; i < members->length(); ++i) {
    // The handler takes over the reference held by the sequence; the slot is then cleared so that
    // the holder does not release it a second time.
    ZYLBaseUnknown_var member((*members)[i], ZYLAdopt);
    (*members)[i] = nullptr;
    ZYLINavigateModel_var navigate(member);
    if (!navigate) continue;
    std::unique_ptr<ZYLListValZYLUnicodeString> names(navigate->GetIdentificators());
    if (names && names->Size() > 0) list->Append(member);
  }
  return list;
}
