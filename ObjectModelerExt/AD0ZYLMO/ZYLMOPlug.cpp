/*
 * Ties database entities to late-typed objects and keeps the two pointers consistent. A plug
 * starts with one reference standing for its entity; Synchronise sets or clears the link, and
 * ReleaseEntityReference gives that reference up once. CreateContainer and ZYLMOMakeDynamicPlug
 * both build a plug first and then attach it, the second also feeding stored data to it.
 * GetZYLMOEntity is the way back from an object to its entity, and Copy uses the link in both
 * directions.
 */
#include "ZYLMOPlug.h"

#include "ZYLContainerStgExt.h"
#include "ZYLICatalogManager.h"
#include "ZYLMOContainer.h"
#include "ZYLMODataPlug.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOModel.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLUuid.h"

#include <cstring>

ZYLImplementClassNoCreate(ZYLMOPlug, ZYLObject, ZYLImplementation, ZYLMOPlugTypeName, ZYLMOFramework);

namespace {
bool Empty(const char* iText) { return !iText || !*iText; }

// A new feature container links the literals' catalog through its catalog
// manager (bound by the feature modeler). A catalog that cannot be found
// only leaves the link unresolved: the container is made all the same.
void OpenLiteralsCatalog(ZYLMOPlug* iPlug) {
  ZYLICatalogManager_var catalogs(iPlug);
  if (!catalogs) return;
  // The answer is adopted only so that its reference is dropped at the end of the function;
  // whether the catalog opened is not reported.
  ZYLBaseUnknown_var opened(catalogs->OpenCatalog(ZYLUnicodeString(ZYLMOLiteralsCatalog), ZYLMOBaseUnknownName),
                            ZYLAdopt);
}
}  // namespace

ZYLMOPlug::ZYLMOPlug(const char* iType, const char* iSuperType) : ZYLObject(iType, iSuperType) {
  ZYLMODebugLine(ZYLMODebugLifeCycle, ZYLMODebugMark::Inside, "ZYLMOPlug::ZYLMOPlug <%s-%s> -> %p\n",
                 iType ? iType : "", iSuperType ? iSuperType : "", static_cast<void*>(this));
  ZYLOMTrace(TraceOMPure, "ZYLMOPlug::ctor = %p\n", static_cast<void*>(this));
}

ZYLMOPlug::~ZYLMOPlug() {
  ZYLOMTrace(TraceLife, "\n ZYLMOPlug::~ZYLMOPlug.");
  ZYLOMTrace(TraceOMPure, "ZYLMOPlug::dtor = %p\n", static_cast<void*>(this));
  ZYLMODebugLine(ZYLMODebugLifeCycle, ZYLMODebugMark::Inside, "ZYLMOPlug::~ZYLMOPlug  %p\n",
                 static_cast<void*>(this));
  ZYLOMTrace(TraceLife, "\n MyTypePlug = %s.", IsA() ? IsA() : "");
  // The entity must forget the plug before the memory goes, or it would keep a pointer to a
  // destroyed object.
  if (_entity) _entity->ResetPlug();
  _entity = nullptr;
  ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Inside, "ZYLMOPlug::~ZYLMOPlug %p\n", static_cast<void*>(this));
}

ZYLMOEntity* ZYLMOPlug::GetEntity() const {
  ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Inside, "ZYLMOPlug::GetEntity %p -> %p\n",
                 static_cast<const void*>(this), static_cast<void*>(_entity));
  return _entity;
}

int ZYLMOPlug::IsNull() const { return _entity ? 0 : 1; }

void ZYLMOPlug::Synchronise(ZYLMOEntity* iEntity) {
  if (!iEntity) {
    // The entity is reset only while it still points at this plug, so detaching an old plug cannot
    // cut the link to a newer one.
    if (_entity && _entity->PeekPlug() == this) _entity->ResetPlug();
    _entity = nullptr;
  } else if (!_entity || _entity == iEntity) {
    // Attaching the same entity again is harmless, which lets callers synchronise without knowing
    // whether the link is already made.
    _entity = iEntity;
  } else {
    ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Inside, "ZYLMOPlug::Synchronise internal error \n");
  }
  ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Inside, "ZYLMOPlug::Synchronise %p entity=%p\n",
                 static_cast<void*>(this), static_cast<void*>(iEntity));
}

int ZYLMOPlug::ReleaseEntityReference() {
  if (!_entityReference) return -1;
  // The flag is cleared before Release because that call may destroy the plug, after which no
  // member can be written.
  _entityReference = false;
  return static_cast<int>(Release());
}

ZYLMOPlug* ZYLMOPlug::CreateContainer(const char* iType, ZYLMOPlug* iFather, int iFlag, const char* iSuperType) {
  ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Enter, "ZYLMOPlug::CreateContainer Type=%s Father=%p %d\n",
                 iType ? iType : "", static_cast<void*>(iFather), iFlag);
  auto failed = []() -> ZYLMOPlug* {
    ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::LeaveFailed, "ZYLMOPlug::CreateContainer **failed\n");
    return nullptr;
  };
  if (Empty(iType)) return failed();
  // The super type is chosen in three steps: a given one wins but must be a known kind of
  // container; otherwise the known type's own super type is taken; otherwise this default stays.
  // An unknown iType with no super type given therefore becomes a direct child of "ZYLContainer".
  const char* superType = ZYLMOContainerType;
  if (!Empty(iSuperType)) {
    ZYLObjectMetaType* given = ZYLObjectMetaType::find(iSuperType);
    if (!given) {
      ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Inside,
                     "ZYLMOPlug::CreateContainer **f supertype is not recognized\n");
      return failed();
    }
    if (!given->IsAKindOf(ZYLMOContainerType)) return failed();
    superType = iSuperType;
  } else if (ZYLObjectMetaType* type = ZYLObjectMetaType::find(iType)) {
    if (ZYLObjectMetaType* super = type->superType(); super && super->IsA()) superType = super->IsA();
  }
  // A father that lost its entity cannot hold a container.
  ZYLMOEntity* fatherEntity = iFather ? iFather->GetEntity() : nullptr;
  if (iFather && !fatherEntity) return failed();

  auto* plug = new ZYLMOPlug(iType, superType);
  int error = 0;
  ZYLMOEntity* entity = ZYLMOContainer::Create(fatherEntity, error, plug, iType, 0, nullptr, ZYLMOContainerPrimaryType,
                                               ZYLMOContainerSecondaryType, superType);
  if (!entity) {
    // No entity took the plug, so its single creation reference is released here.
    plug->Release();
    return failed();
  }
  plug->Synchronise(entity);
  uint8_t bytes[16];
  // An identifier is set only when getuuid answers 0; a failure there does not stop the creation.
  if (getuuid(bytes) == 0) entity->SetUUID(bytes);
  // A new container has no stored content, so it is marked as loaded, itself and recursively, when
  // its type has a storage extension.
  if (ZYLContainerStgExt* storage = ZYLContainerStgExt::Of(plug)) {
    storage->SetLoadedState();
    storage->SetRecursiveLoadedState();
  }
  if (std::strcmp(superType, ZYLMOFeatContType) == 0 && std::strcmp(iType, ZYLMOStarterContType) != 0)
    OpenLiteralsCatalog(plug);
  ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Leave, "ZYLMOPlug::CreateContainer Plug=%p\n",
                 static_cast<void*>(plug));
  return plug;
}

int ZYLMOPlug::Copy(int iCount, ZYLMOPlug* const* iSources, ZYLMOPlug** oTargets) {
  ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Enter, "ZYLMOPlug::Copy=%p  nbelt=%d\n", static_cast<void*>(this),
                 iCount);
  auto result = [this](int iRc) {
    ZYLMODebugLine(ZYLMODebugModel, iRc ? ZYLMODebugMark::LeaveFailed : ZYLMODebugMark::Leave,
                   "ZYLMOPlug::Copy=%p, rc=%d\n", static_cast<void*>(this), iRc);
    return iRc;
  };
  ZYLMOEntity* target = _entity;
  // A count of zero succeeds even with null arrays, since neither is then read.
  if (!target || iCount < 0 || (iCount > 0 && (!iSources || !oTargets))) return result(1);
  target->IsOfModel()->MakeCurrent();
  for (int i = 0; i < iCount; ++i) {
    // The slot is cleared before the copy is tried. If 4 sources are given and the third fails,
    // slots 0 and 1 hold plugs, slot 2 is null and slot 3 is untouched.
    oTargets[i] = nullptr;
    ZYLMOEntity* source = iSources[i] ? iSources[i]->GetEntity() : nullptr;
    ZYLMOEntity* copy = source ? source->Copy(target, ZYLMOWholeCopy) : nullptr;
    if (!copy) return result(1);
    copy->IsOfModel()->MakeCurrent();
    oTargets[i] = copy->GetPlug();
  }
  // The duplicated marks are cleared in a second pass, so clearing one source never happens
  // between two copies of the same call. Every source has a non-null entity here, as the first
  // loop returned otherwise.
  for (int i = 0; i < iCount; ++i) iSources[i]->GetEntity()->Clear_isDuplicated(0);
  return result(0);
}

ZYLMOEntity* GetZYLMOEntity(const ZYLBaseUnknown* iObject) {
  ZYLMOEntity* entity = nullptr;
  // GetImpl leads from an extension to the object it extends, so any interface of a plug gives the
  // same entity. An element implemented by another class than ZYLMOPlug passes the kind test but
  // fails the cast, and gives null.
  const ZYLBaseUnknown* impl = iObject ? iObject->GetImpl(0) : nullptr;
  if (impl && impl->IsAKindOf(ZYLMOElementType))
    if (auto* plug = dynamic_cast<const ZYLMOPlug*>(impl)) entity = plug->GetEntity();
  ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Inside, "GetZYLMOEntity: ZYLBaseUnknown=%p -> ZYLMOEntity=%p\n",
                 static_cast<const void*>(iObject), static_cast<void*>(entity));
  return entity;
}

void ZYLMOSynchronisePlug(ZYLMOPlug* iPlug, ZYLMOEntity* iEntity) {
  if (!iPlug) return;
  // Detaching comes first because giving up the entity's reference may destroy the plug.
  iPlug->Synchronise(iEntity);
  if (!iEntity) iPlug->ReleaseEntityReference();
}

ZYLMOPlug* ZYLMOMakeDynamicPlug(ZYLMOEntity* iEntity, const char* iName1, const char* iName2, HRESULT& oUnstream) {
  oUnstream = 0;
  if (!iEntity) return nullptr;
  auto* plug = new ZYLMOPlug(iName1, iName2);
  plug->Synchronise(iEntity);
  // The query runs after the attachment, so an extension that answers ZYLIStream can already reach
  // the entity through the plug.
  ZYLIStream_var streamed(plug);
  if (!streamed) return plug;
  int words = 0;
  ZYLMOWord* block = iEntity->DataAccess(ZYLMOBlockContainerStream, words);
  // The older block is read only when the first is absent; with neither, the plug is returned as
  // it is and oUnstream stays 0.
  if (!block) block = iEntity->DataAccess(ZYLMOBlockOldStream, words);
  if (!block) return plug;
  ZYLStreamArea area;
  area.Put(block);
  // DataAccess counts in words while the area counts in bytes: with 8-byte words, 3 words give 24.
  area.length(static_cast<uint32_t>(words) * sizeof(ZYLMOWord));
  try {
    oUnstream = streamed->UnStream(&area);
  } catch (...) {
    // The stream reference goes first, then the link, then the entity's reference, so nothing in
    // this function still holds the plug when its creation reference is released.
    streamed = NULL_var;
    plug->Synchronise(nullptr);
    plug->ReleaseEntityReference();
    throw;
  }
  return plug;
}
