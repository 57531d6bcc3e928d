// The behaviour of every entity's plug (late type "ZYLElement"): the record
// numbers of its entity, the container that holds it, its father, its
// document, and its removal with everything under it.
//
// Layout: no data of its own; a data extension of the plug (GetImpl(0)).
//
// Lifetime: made on the first query of one of its interfaces, it dies with
// the plug. remove takes a reference on the plug for its own duration, so
// the plug and this extension outlive the release of the entity's reference.
//
// Failures: an element whose plug has no entity answers 0, null or an empty
// handler and removes nothing; nothing throws.
#ifndef ZYLElementAdhesion_h
#define ZYLElementAdhesion_h

#include "ZYLExtensionAdapter.h"

#include <cstdint>

class ZYLMOEntity;

class ZYLElementAdhesion : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLElementAdhesion();
  ~ZYLElementAdhesion() override;

  // ZYLImplementationZYLMO
  int GetReferenceJele();
  uintptr_t GetReferenceMnum();
  ZYLBaseUnknown* GetElementContainer(const IID& iIID);
  ZYLBaseUnknown* GetElementContainer(const char* iInterfaceName);
  // ZYLIAscendant: the holding container as ZYLIContainer (empty: none).
  ZYLBaseUnknown_var GetFather();
  // The document whose root container holds the element (ZYLILinkableObject
  // itself is answered by ZYLMOLinkableElement).
  ZYLDocument* GetDocument() override;
  // LifeCycleObject
  virtual void remove(int iForce);
  void remove() { remove(0); }

 protected:
  ZYLElementAdhesion(const ZYLElementAdhesion&) = delete;
  ZYLElementAdhesion& operator=(const ZYLElementAdhesion&) = delete;
  // The entity of the extended plug, or null.
  ZYLMOEntity* Entity() const;
};

// The record number and the model number of the entity behind an object; 0
// for an object without entity.
int GetZYLMOJele(const ZYLBaseUnknown* iObject);
uintptr_t GetZYLMOMnum(const ZYLBaseUnknown* iObject);
// The root container above an element (itself when it is the root): the
// last element reached through the containers before the model's top;
// null when the element has no entity. One reference for the caller.
ZYLBaseUnknown_var ZYLMORootContainerOf(ZYLBaseUnknown* iElement);

#endif
