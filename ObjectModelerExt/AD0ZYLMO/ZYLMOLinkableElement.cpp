/*
 * Gives a symbolic link what it needs to name an element and find it again. The identifier and the
 * naming context are two halves of one answer: an entity with a universal identifier is named by
 * it alone, any other by a number that has meaning only relative to the entity coded along with
 * it. The document is reached from the naming context when there is one, through the root
 * container of its model.
 */
#include "ZYLMOLinkableElement.h"

#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLISymbolicLink.h"
#include "ZYLLinkServices.h"
#include "ZYLMOBinaryNames.h"
#include "ZYLMOEntity.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"

#include <cstring>

ZYLImplementClass(ZYLMOLinkableElement, ZYLExtensionAdapter, ZYLDataExtension, ZYLMOElementType, ZYLMOFramework);
ZYLBindInterface(ZYLILinkableObject, ZYLMOLinkableElement);

namespace {
// The document that lists the root container of the entity's model.
ZYLDocument* DocumentOfModel(ZYLMOEntity* iEntity) {
  ZYLMOEntity* root = iEntity ? iEntity->IsOfModel()->GetRootContainer() : nullptr;
  ZYLMOPlug* plug = root ? root->GetPlug() : nullptr;
  ZYLIContainer_var container(plug);
  return container ? ZYLDocument::GetDocumentOfContainer(container) : nullptr;
}
}  // namespace

ZYLMOLinkableElement::ZYLMOLinkableElement() { ZYLMOOpenLinkTrace(); }
ZYLMOLinkableElement::~ZYLMOLinkableElement() = default;

ZYLMOEntity* ZYLMOLinkableElement::Entity() const { return GetZYLMOEntity(GetImpl(0)); }

ZYLISymbolicLink* ZYLMOLinkableElement::GetSymbolicLink() {
  return static_cast<ZYLISymbolicLink*>(ZYLLink_BindInterface(GetImpl(0), "ZYLISymbolicLink"));
}

void ZYLMOLinkableElement::GetIdentifier(_SEQUENCE_octet& oIdentifier, uint8_t& oUnique) {
  oUnique = 0;
  ZYLMOEntity* entity = Entity();
  if (!entity) return;
  uint8_t uuid[ZYLMOUuidLength];
  if (entity->GetUUID(uuid)) {
    // The kind byte comes first and the identifier fills the bytes behind it, so the name needs
    // room for one byte more than the identifier.
    oIdentifier = _SEQUENCE_octet(ZYLMOUuidNameLength, nullptr);
    oIdentifier[0] = ZYLMONameKindUuid;
    std::memcpy(oIdentifier.buffer() + 1, uuid, ZYLMOUuidLength);
    oUnique = 1;
    return;
  }
  int code = 0;
  ZYLMOEntity* relative = nullptr;
  // Only the number is used here; GetNamingContext makes the same call for the relative entity, so
  // both must keep coding the element alike.
  entity->CodeNumele(code, relative);
  oIdentifier = ZYLMONumberName(code);
}

ZYLBaseUnknown* ZYLMOLinkableElement::GetNamingContext(const char* iInterfaceName) {
  ZYLMOEntity* entity = Entity();
  // A universal identifier needs no context to be resolved, which is why GetIdentifier reports
  // such a name as unique.
  if (!entity || entity->GetUUID(nullptr)) return nullptr;
  ZYLBaseUnknown* impl = GetImpl(0);
  if (impl->IsAKindOf(ZYLMODocumentNamedType1) || impl->IsAKindOf(ZYLMODocumentNamedType2)) {
    ZYLDocument* document = DocumentOfModel(entity);
    return document ? ZYLMOQueryByName(document, iInterfaceName) : nullptr;
  }
  int code = 0;
  ZYLMOEntity* relative = nullptr;
  entity->CodeNumele(code, relative);
  // An element coded relative to itself or to nothing has no other object to name it.
  if (!relative || relative == entity) return nullptr;
  ZYLMOPlug* plug = relative->GetPlug();
  if (!plug || plug->IsAKindOf(ZYLMOModelTypeName)) return nullptr;
  return ZYLMOQueryByName(plug, iInterfaceName);
}

ZYLDocument* ZYLMOLinkableElement::GetDocument() {
  ZYLMOEntity* start = nullptr;
  // The context is asked for as a container, so this lookup fails for a context without that
  // interface and the element's own entity is taken below.
  if (ZYLBaseUnknown* context = GetNamingContext(ZYLIContainer::ClassName())) {
    start = GetZYLMOEntity(context);
    // The entity is kept as a plain pointer; only the counted context has to be given back.
    context->Release();
  }
  if (!start) start = Entity();
  return start ? DocumentOfModel(start) : nullptr;
}

_SEQUENCE_octet ZYLMOLinkableElement::GetLocatorType() {
  return _SEQUENCE_octet(ZYLMOLocatorTypeLength, reinterpret_cast<const uint8_t*>(ZYLMOLocatorType));
}

_SEQUENCE_octet ZYLMOLinkableElement::GetAdditionalInfos() { return {}; }

_SEQUENCE_octet ZYLMOLinkableElement::GetLastModificationId() { return {}; }
