/*
 * Tells where the entity behind a plug sits in its model, and removes it together with its
 * members. The class works from GetImpl(0) and the entity found behind it, and keeps no result
 * between calls. GetElementContainer climbs one level, to the plug of the entity's holder;
 * ZYLMORootContainerOf repeats that step until just below the model's top, and GetDocument asks
 * the root found there. Removal runs downwards: remove calls the members' own LifeCycleObject
 * first, then gives up the entity and erases its record or, for the top entity, the model.
 */
#include "ZYLElementAdhesion.h"

#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMORoutines.h"
#include "ZYLObjectModelerTrace.h"

ZYLImplementClass(ZYLElementAdhesion, ZYLExtensionAdapter, ZYLDataExtension, ZYLMOElementType, ZYLMOFramework);
ZYLBindInterface(LifeCycleObject, ZYLElementAdhesion);
ZYLBindInterface(ZYLImplementationZYLMO, ZYLElementAdhesion);
ZYLBindInterface(ZYLIAscendant, ZYLElementAdhesion);

int GetZYLMOJele(const ZYLBaseUnknown* iObject) {
  ZYLMOEntity* entity = GetZYLMOEntity(iObject);
  return entity ? entity->GetJele() : 0;
}

// The number is the model's address, so it tells models apart only while they exist in this
// process.
uintptr_t GetZYLMOMnum(const ZYLBaseUnknown* iObject) {
  ZYLMOEntity* entity = GetZYLMOEntity(iObject);
  return entity ? reinterpret_cast<uintptr_t>(entity->IsOfModel()) : 0;
}

// Climbs one holder at a time. For an element E in a container C in a root R held by the model's
// top, root becomes E, C, then R; the next holder has record number 0, so R is the answer.
ZYLBaseUnknown_var ZYLMORootContainerOf(ZYLBaseUnknown* iElement) {
  ZYLImplementationZYLMO_var current(iElement);
  ZYLBaseUnknown_var root;
  if (!current || !GetZYLMOEntity(iElement)) return root;
  root = iElement;
  // Up through the holding containers while they answer; the model's top
  // entity answers none, so the root is the last one met below it.
  while (current) {
    ZYLImplementationZYLMO_var up(current->GetElementContainer(ZYLImplementationZYLMO::ClassName()), ZYLAdopt);
    if (!up) break;
    // GetZYLMOJele gives 0 for a holder without entity too, so the climb ends there as well.
    if (GetZYLMOJele(up) == 0) break;  // the model's own plug
    root = up.Get();
    current = up;
  }
  return root;
}

ZYLElementAdhesion::ZYLElementAdhesion() = default;
ZYLElementAdhesion::~ZYLElementAdhesion() = default;

ZYLMOEntity* ZYLElementAdhesion::Entity() const { return GetZYLMOEntity(GetImpl(0)); }

int ZYLElementAdhesion::GetReferenceJele() { return GetZYLMOJele(GetImpl(0)); }

uintptr_t ZYLElementAdhesion::GetReferenceMnum() { return GetZYLMOMnum(GetImpl(0)); }

// The pointer comes from QueryInterface, so a non-null result brings a reference that the caller
// must release or adopt, as GetFather does.
ZYLBaseUnknown* ZYLElementAdhesion::GetElementContainer(const IID& iIID) {
  ZYLOMTrace(TraceOMZylmo, "\n ZYLContainerAdhesion::GetElementContainer .");
  ZYLMOEntity* entity = Entity();
  if (!entity) {
    ZYLOMTrace(TraceOMZylmo, "\n GetElementContainer : Not an implementationZYLMO...");
    return nullptr;
  }
  ZYLMOEntity* holder = entity->GetContainer();
  if (!holder) return nullptr;
  ZYLMOPlug* plug = holder->GetPlug();
  if (!plug) {
    ZYLOMTrace(TraceOMZylmo, "\n element without related container's ZYLMOPlug...");
    return nullptr;
  }
  void* out = nullptr;
  if (FAILED(plug->QueryInterface(iIID, &out))) return nullptr;
  return static_cast<ZYLBaseUnknown*>(out);
}

ZYLBaseUnknown* ZYLElementAdhesion::GetElementContainer(const char* iInterfaceName) {
  ZYLMetaClass* meta = iInterfaceName ? QueryMetaObject(iInterfaceName) : nullptr;
  if (!meta || !meta->GetClassId()) return nullptr;
  return GetElementContainer(*meta->GetClassId());
}

ZYLBaseUnknown_var ZYLElementAdhesion::GetFather() {
  ZYLImplementationZYLMO_var self(GetImpl(0));
  if (!self) return ZYLBaseUnknown_var();
  return ZYLBaseUnknown_var(self->GetElementContainer(ZYLIContainer::ClassName()), ZYLAdopt);
}

ZYLDocument* ZYLElementAdhesion::GetDocument() {
  ZYLBaseUnknown_var root = ZYLMORootContainerOf(GetImpl(0));
  return root ? ZYLDocument::GetDocumentOfContainer(root) : nullptr;
}

void ZYLElementAdhesion::remove(int) {
  ZYLBaseUnknown* impl = GetImpl(0);
  const char* type = impl && impl->IsA() ? impl->IsA() : "";
  ZYLOMTrace(TraceLife, "\n ZYLElement adhesion remove.");
  ZYLOMTrace(TraceLife, "\n type element = %s .", type);
  ZYLOMTrace(TraceOMPure, "ZYLElementAdhesion::remove type element= %s (plug=%p)\n", type, static_cast<void*>(impl));
  ZYLOMTrace(TraceOMPure, "+++++++++++++++++++++++\n");
  auto* plug = dynamic_cast<ZYLMOPlug*>(impl);
  ZYLMOEntity* entity = Entity();
  ZYLMOModel* model = entity ? entity->IsOfModel() : nullptr;
  if (!plug || !model) return;
  // Keeps the plug, and so this extension, alive until the end.
  ZYLBaseUnknown_var keep(impl);
  // Taken before any member goes, because the choice between erasing one record and deleting the
  // whole model is made after the entity's reference is released.
  const int jele = entity->GetJele();
  if (jele == 0) {
    ZYLOMTrace(TraceLife, "\n Nous sommes dans le plug du model.");
    // Called ahead of the walk, as the walk below and the members' own remove choose their way by
    // IsBeingDeleted.
    model->ToBeDeleted();
  }

  // Members, depth first through their own removal.
  auto removeMember = [](ZYLMOEntity* iMember) {
    ZYLMOPlug* memberPlug = iMember->GetPlug();
    if (!memberPlug || memberPlug->IsNull()) return;
    void* out = nullptr;
    if (FAILED(memberPlug->QueryInterface(LifeCycleObject::ClassName(), &out)) || !out) return;
    auto* life = static_cast<LifeCycleObject*>(out);
    ZYLOMTrace(TraceLife, "\n*****************************************");
    ZYLOMTrace(TraceLife, "\n EFFACEMENT plug intermediaire = %p", static_cast<void*>(memberPlug));
    ZYLOMTrace(TraceLife, "\n type plug intermediaire = %s", memberPlug->IsA() ? memberPlug->IsA() : "");
    life->remove(0);
    ZYLOMTrace(TraceLife, "\n  plug intermediaire = %p", static_cast<void*>(memberPlug));
    const uint32_t left = life->Release();
    ZYLOMTrace(TraceLife, "\n compteur plug intermediaire = %u", left);
  };
  int end = 0;
  // In a model being deleted the walk goes on from the member just handled. Elsewhere that
  // member's record is erased and cannot mark a position, so each pass starts again at the first
  // member left.
  if (model->IsBeingDeleted()) {
    for (ZYLMOEntity* member = entity->NextMember(nullptr, ZYLMOWalkDeleting, end); member && !end;
         member = entity->NextMember(member, ZYLMOWalkDeleting, end))
      removeMember(member);
  } else {
    // A member is known by its record number: once erased it is gone.
    int removedJele = -1;
    for (ZYLMOEntity* member = entity->NextMember(nullptr, ZYLMOWalkDeleting, end); member && !end;
         member = entity->NextMember(nullptr, ZYLMOWalkDeleting, end)) {
      // Meeting the same number twice running means the removal did not take the member out. With
      // members 12 and 15, 12 goes, then 15, and the walk ends; if 12 stayed, the next pass would
      // find 12 again and, without this exit, never finish.
      if (member->GetJele() == removedJele) {
        ZYLOMTrace(TraceLife, "\n!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
        ZYLOMTrace(TraceLife, "\n Cas de l'element pointe en effacement.  ");
        ZYLOMTrace(TraceLife, "\n!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n");
        break;
      }
      removedJele = member->GetJele();
      removeMember(member);
    }
  }

  const int left = plug->ReleaseEntityReference();
  ZYLOMTrace(TraceLife, "\n compteur du plug = %d", left > 0 ? left - 1 : left);
  int error = 0;
  if (jele != 0) {
    const bool deleting = model->IsBeingDeleted() != 0;
    gieras(model, jele, error);
    if (deleting) plug->Synchronise(nullptr);
  } else {
    plug->Synchronise(nullptr);
    gimdel(model, error);
  }
}
