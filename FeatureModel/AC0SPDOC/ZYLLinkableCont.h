// The linkable view of a feature container (a data extension of the
// container's plug, late type "ZYLFeatCont"): how symbolic links of other
// documents see the container. It keeps the entity-model element's naming
// (ZYLMOLinkableElement: identifier, naming context, locator type, the
// bound symbolic link) and answers for the rest: the document is the one of
// the container's feature plug (null without), the container has no
// modification identifier, no additional information and no areas (all of
// them supported), and binds no pointed objects.
//
// Layout: no data of its own. Lifetime: made on the first query of
// ZYLILinkableObject on the plug, it dies with it. Failures: null or empty
// answers; nothing raises.
#ifndef ZYLLinkableCont_h
#define ZYLLinkableCont_h

#include "ZYLMOLinkableElement.h"

class ZYLLinkableCont : public ZYLMOLinkableElement {
  ZYLDeclareClass;

 public:
  ZYLLinkableCont();
  ~ZYLLinkableCont() override;

  ZYLDocument* GetDocument() override;
  _SEQUENCE_octet GetLastModificationId();
  _SEQUENCE_octet GetAdditionalInfos() override;
  // Leaves the list alone; oAll 1: every area is supported.
  void ListSupportedAreasIdentifier(ZYLListValZYLUnicodeString* ioAreas, uint8_t& oAll) override;
  int IsAFilledArea(const ZYLUnicodeString& iArea) override;
  void FillArea(const ZYLUnicodeString& iArea, _SEQUENCE_octet iBytes, uint8_t iFlag) override;
  ZYLListValZYLBaseUnknown_var ExternalBindPointedObjects(const char* iName, ZYLIBindParameters* iParameters) override;

 private:
  ZYLLinkableCont(const ZYLLinkableCont&) = delete;
  ZYLLinkableCont& operator=(const ZYLLinkableCont&) = delete;
};

#endif
