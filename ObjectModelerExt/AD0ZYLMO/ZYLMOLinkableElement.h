// The linkable view of every entity's plug (late type "ZYLElement"): how a
// symbolic link names an element of the entity-model database (its binary
// name, ZYLMOBinaryNames.h), finds its document and its naming context, and
// which locator type resolves its names ("ZYLMO").
//
// Layout: no data; a data extension of the plug (GetImpl(0)). The other
// operations of ZYLILinkableObject keep ZYLExtensionAdapter's answers.
//
// Lifetime: made on the first query of ZYLILinkableObject, it dies with the
// plug. Its first construction opens the trace channel "OMLNKDebug".
//
// Failures: an element whose plug has no entity answers null, an empty
// sequence or the unique flag 0; nothing throws.
#ifndef ZYLMOLinkableElement_h
#define ZYLMOLinkableElement_h

#include "ZYLExtensionAdapter.h"

class ZYLMOEntity;

class ZYLMOLinkableElement : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLMOLinkableElement();
  ~ZYLMOLinkableElement() override;

  // The link bound to the element (counted), or null.
  ZYLISymbolicLink* GetSymbolicLink() override;
  // A kind-3 name and oUnique 1 for an entity with a universal identifier;
  // else a kind-1 name of its coded number and oUnique 0. Without entity
  // the name is left as it is and oUnique is 0.
  void GetIdentifier(_SEQUENCE_octet& oIdentifier, uint8_t& oUnique) override;
  // The document that lists the root container of the model of the naming
  // context's entity (else of the element's own entity); null without.
  ZYLDocument* GetDocument() override;
  // "ZYLMO".
  _SEQUENCE_octet GetLocatorType() override;
  _SEQUENCE_octet GetAdditionalInfos() override;
  _SEQUENCE_octet GetLastModificationId();
  // The object that names the element, queried by the interface name
  // (counted); null for an element with a universal identifier.
  ZYLBaseUnknown* GetNamingContext(const char* iInterfaceName);

 private:
  ZYLMOLinkableElement(const ZYLMOLinkableElement&) = delete;
  ZYLMOLinkableElement& operator=(const ZYLMOLinkableElement&) = delete;
  ZYLMOEntity* Entity() const;
};

// Late types of the elements named through their model's document.
inline constexpr const char* ZYLMODocumentNamedType1 = "ZYL_1002_1";
inline constexpr const char* ZYLMODocumentNamedType2 = "ZYL_1000_4";

#endif
