// Instances, copies and removal of compact features.
#include "ZYLEarlyAttribute.h"
#include "ZYLEarlyChanges.h"
#include "ZYLEarlyData.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLEarlyLinkCount.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSpecChangeReference.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecTransaction.h"

#include <memory>

namespace {
constexpr const char* kEarlySpecAttrCopySource = "VuzuzeDadarOrurivi\\AC0EARLY.m\\src\\ZYLEarlySpecAttr";
// Remove raises the same TypeMismatch for its three failures, so the line number passed along
// tells them apart: 343 for a null component, 352 for one whose father is another object, 360 for
// one without links.
constexpr int kEarlySpecAttrCopyRemoveNullLine = 343, kEarlySpecAttrCopyRemoveNotFatherLine = 352, kEarlySpecAttrCopyRemoveNoLinkLine = 360;

[[noreturn]] void EarlySpecAttrCopyMismatch(int iLine) {
  ZYLRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch), kEarlySpecAttrCopySource, iLine);
}
}  // namespace

// ---------------------------------------------------------------------------
// Reference and instances.
// ---------------------------------------------------------------------------

void ZYLEarlySpecAttr::SetReferencePtr(ZYLEarlySpecAttr* iReference) {
  // Moves the link and its count from the old reference to the new one. The new reference's
  // _instances list is not filled here: InternalInstanciate and ChangeEarlyRef append the feature
  // themselves after this call.
  if (iReference == _reference) return;
  ZYLEarlySpecAttr* old = _reference;
  // The new reference is held before the old one is released, because the old one may be what
  // keeps it alive, as when ChangeEarlyRef moves a feature up to the reference of its reference.
  if (iReference) iReference->AddRef();
  _reference = iReference;
  ZYLEarlyCountLink(this, iReference, 1);
  if (old) {
    if (old->_instances) old->_instances->RemoveValue(this);
    ZYLEarlyCountLink(this, old, -1);
    old->Release();
  }
}

// First half of InstanciateEarly and InstanciateWithoutData: makes the copy, places and names it,
// and links it with this feature in both directions. Without iContainer the copy goes to this
// feature's container. The caller receives one reference of its own, or null when Copy gives
// nothing.
ZYLEarlySpecAttr* ZYLEarlySpecAttr::InternalInstanciate(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer,
                                                        int) {
  ZYLFeatContainer* container = iContainer ? iContainer : GetFeatPlug();
  // The copy is held here until the container takes it: nothing is left
  // behind when a step below fails.
  ZYLHandler<ZYLEarlySpecAttr> instance(Copy(), ZYLAdopt);
  if (!instance) return nullptr;
  instance->SetContainerField(container);
  if (container) instance->PlugInContainer();
  if (!iName.IsEmpty()) instance->ZYLSpecNamed::SetName(iName);
  instance->SetReferencePtr(this);
  if (!_instances) _instances = std::make_unique<ZYLListPtrZYLEarlySpecAttr>();
  _instances->Append(instance.Get());
  // Balances the release done by the local handler on return, so that the pointer carries the
  // caller's reference.
  instance->AddRef();
  return instance.Get();
}

// Gives the new instance a relay for each slot of this feature; slots that MustBeInstancied get
// values of their own at once. The result carries one reference for the caller.
ZYLEarlySpecAttr* ZYLEarlySpecAttr::InstanciateEarly(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer,
                                                     int iFlag) {
  ZYLHandler<ZYLEarlySpecAttr> instance(InternalInstanciate(iName, iContainer, iFlag), ZYLAdopt);
  if (!instance) return nullptr;
  for (int n = 1; n <= _count; ++n) {
    ZYLEarlyAttribute* slot = _slots[n - 1];
    // Attribute numbers start at 1 while _slots starts at 0: attribute 3 is _slots[2].
    instance->SetAttribute(slot->MakeRelay(instance.Get()), n);
    if (slot->MustBeInstancied()) instance->_slots[n - 1]->InstanciateAttribute(this, n);
  }
  // Needs the complete set of slots, since it walks them all and hands each one the reference, so
  // it cannot move into the loop.
  instance->CopyRelative();
  if (ZYLSpecTransaction* transaction = instance->GetCurrentTransaction()) {
    transaction->Register(new ZYLEarlyNewInstance(instance.Get()));
    transaction->AppendCreatedObject(instance.Get());
  }
  instance->AddRef();
  return instance.Get();
}

ZYLSpecObject* ZYLEarlySpecAttr::Instanciate(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer,
                                             int iDocToSave) {
  // For an instance in no container, the reference from InstanciateEarly stays with the caller,
  // who must release it.
  ZYLEarlySpecAttr* instance = InstanciateEarly(iName, iContainer, iDocToSave);
  // The container holds it, as it holds every feature it numbers.
  if (instance && instance->GetFeatPlug()) instance->Release();
  return instance;
}

// Leaves out the slot work of InstanciateEarly. The two lists are filled only when both are given,
// one entry each per call, so that a reference and its instance stay at matching positions. The
// caller owns a reference to the result only if the instance has no container.
ZYLEarlySpecAttr* ZYLEarlySpecAttr::InstanciateWithoutData(const ZYLUnicodeString& iName,
                                                           ZYLFeatContainer* iContainer, int iFlag,
                                                           ZYLListPtrZYLSpecObject* oReferences,
                                                           ZYLListPtrZYLSpecObject* oNewInstances) {
  ZYLHandler<ZYLEarlySpecAttr> instance(InternalInstanciate(iName, iContainer, iFlag), ZYLAdopt);
  if (!instance) return nullptr;
  if (ZYLSpecTransaction* transaction = instance->GetCurrentTransaction()) {
    transaction->Register(new ZYLEarlyNewInstance(instance.Get()));
    transaction->AppendCreatedObject(instance.Get());
  }
  if (oReferences && oNewInstances) {
    oNewInstances->Append(instance.Get());
    oReferences->Append(this);
  }
  // The container holds it (the caller fills it with CopyDataFrom).
  return instance->GetFeatPlug() ? instance.Get() : (instance->AddRef(), instance.Get());
}

// Fills this feature slot by slot from iSource, numbers matching. Answers 0 when done, 2 when the
// source is not a compact feature, 1 when a component could not be instanced; an error from a
// nested copy is passed up as it is, with the slots done so far left filled.
int ZYLEarlySpecAttr::CopyDataFrom(ZYLSpecObject* iSource, int iOwnValuesOnly, int iDeepComponents, int iUnused,
                                   ZYLFeatContainer* iContainer, ZYLListPtrZYLSpecObject* oReferences,
                                   ZYLListPtrZYLSpecObject* oNewInstances) {
  auto* source = dynamic_cast<ZYLEarlySpecAttr*>(iSource);
  if (!source || !source->IsAKindOf("ZYLEarlySpecAttr")) return 2;
  for (int n = 1; n <= source->_count; ++n) {
    ZYLEarlyAttribute* from = source->_slots[n - 1];
    // Every slot first becomes a relay. With iOwnValuesOnly, one that is a relay in the source
    // stays so; the others receive values below.
    SetAttribute(from->MakeRelay(this), n);
    ZYLEarlyAttribute* slot = _slots[n - 1];
    if (iOwnValuesOnly && from->IsRelay()) continue;
    if (!iDeepComponents) {
      slot->InstanciateAttribute(source, n);
      continue;
    }
    // Deep copy: the slot takes its values without the components, then each component is
    // instanced from its own reference, filled from the source component and set at the same
    // position i. Null components and those without a reference are passed over.
    slot->InstanciateAttrWithoutComp(source, n);
    std::unique_ptr<ZYLListValZYLISpecObject_var> components(from->ListComponents(1));
    if (!components) continue;
    for (int i = 1; i <= components->Size(); ++i) {
      ZYLSpecObject* component = (*components)[i] ? (*components)[i]->GetSpecObject() : nullptr;
      if (!component) continue;
      ZYLFeatContainer* container = iContainer ? iContainer : GetFeatPlug();
      if (auto* compact = dynamic_cast<ZYLEarlySpecAttr*>(component)) {
        ZYLEarlySpecAttr* reference = compact->_reference;
        if (!reference) continue;
        ZYLEarlySpecAttr* copy =
            reference->InstanciateWithoutData(ZYLUnicodeString(), container, 0, oReferences, oNewInstances);
        if (!copy) return 1;
        if (int error = copy->CopyDataFrom(compact, iOwnValuesOnly, iDeepComponents, iUnused, iContainer,
                                           oReferences, oNewInstances))
          return error;
        slot->SetComponent(ZYLISpecObject_var(static_cast<ZYLSpecObject*>(copy)), i, 0, 0);
        // Without a container, InstanciateWithoutData handed over a reference, which is given back
        // once the slot has the component. With a container there is none to give back.
        if (!copy->GetFeatPlug()) copy->Release();
      } else {
        ZYLSpecObject* reference = component->GetReferencePtr();
        if (!reference) continue;
        ZYLSpecObject* copy =
            reference->InstanciateWithoutData(ZYLUnicodeString(), container, 0, oNewInstances, oReferences);
        if (!copy) return 1;
        if (int error = copy->CopyDataFrom(component, iOwnValuesOnly, 1, 0, container, oNewInstances, oReferences))
          return error;
        slot->SetComponent(ZYLISpecObject_var(copy), i, 0, 0);
      }
    }
  }
  return 0;
}

void ZYLEarlySpecAttr::CopyRelative() {
  for (int n = 1; n <= _count; ++n) _slots[n - 1]->CopyRelative(_reference, n);
}

// Gives each relay slot values of its own, taken from _reference. That pointer must still be set,
// so callers cut or change the reference only afterwards.
void ZYLEarlySpecAttr::InstanciateAllAttributes() {
  ZYLSpecTransaction* transaction = GetCurrentTransaction();
  for (int n = 1; n <= _count; ++n) {
    ZYLEarlyAttribute* slot = _slots[n - 1];
    if (!slot->IsRelay()) continue;
    // The change sits between two RollAttribute calls: what the first returns is passed to the
    // second together with the changed slot and its number.
    ZYLEarlyAttribute* old = RollAttribute(transaction, slot);
    slot->InstanciateAttribute(_reference, n);
    RollAttribute(transaction, old, slot, n);
  }
}

// Makes the instances independent before their reference goes away. The list itself is kept,
// because Unremove walks it to link the same instances again.
void ZYLEarlySpecAttr::SonBehaviorWhenRemoved() {
  if (!_instances) return;
  const ZYLListPtrZYLEarlySpecAttr instances(*_instances);
  for (ZYLEarlySpecAttr* instance : instances) {
    // Passes over instances that have moved to another reference, and a repeated entry too, since
    // its first visit has cleared _reference.
    if (!instance || instance->_reference != this) continue;
    instance->InstanciateAllAttributes();
    // Cleared directly: SetReferencePtr would also take the instance out of _instances.
    instance->_reference = nullptr;
    ZYLEarlyCountLink(instance, this, -1);
    // Gives up the reference that the instance held on this feature, so three instances mean three
    // releases. The caller must hold the feature meanwhile, as remove does.
    Release();
  }
}

// Moves a feature one level up. If C refers to B and B to A, C ends under A; if B has no
// reference, C ends with none. Its components are then treated likewise, whether or not the
// feature had a reference.
void ZYLEarlySpecAttr::ChangeEarlyRef(ZYLEarlySpecAttr* iFeature, int iFlag) {
  if (!iFeature) return;
  if (ZYLEarlySpecAttr* reference = iFeature->_reference) {
    iFeature->InstanciateAllAttributes();
    // Read before SetReferencePtr, which releases the old reference and may end its life.
    ZYLEarlySpecAttr* above = reference->_reference;
    iFeature->SetReferencePtr(above);
    if (above) {
      if (!above->_instances) above->_instances = std::make_unique<ZYLListPtrZYLEarlySpecAttr>();
      above->_instances->Append(iFeature);
    }
  }
  std::unique_ptr<ZYLListValZYLISpecObject_var> components(iFeature->ListAllSpecObjects(Components));
  if (!components) return;
  for (const ZYLISpecObject_var& component : *components) {
    ZYLSpecObject* feature = component ? component->GetSpecObject() : nullptr;
    if (auto* compact = dynamic_cast<ZYLEarlySpecAttr*>(feature))
      ChangeEarlyRef(compact, iFlag);
    else if (feature)
      ZYLSpecChangeReference(feature, nullptr, iFlag);
  }
}

// ---------------------------------------------------------------------------
// Removal.
// ---------------------------------------------------------------------------

void ZYLEarlySpecAttr::remove(int, int) {
  if (IsNull()) return;
  ZYLSpecNamed* father = GetFatherPtr();
  // A feature with a father goes on only when ActivePartialLoad is set and that father is not
  // loaded. Otherwise the father has to detach it first, through Remove.
  if (father && (!ActivePartialLoad || father->IsLoaded())) return;
  // Keeps the feature alive to the last line, while SonBehaviorWhenRemoved releases it once per
  // instance and the container drops it.
  ZYLHandler<ZYLEarlySpecAttr> self(this);
  NotifyImpact(UpdateEvent(), nullptr);
  if (ZYLSpecTransaction* transaction = GetCurrentTransaction()) {
    transaction->Register(new ZYLEarlyRemoveInstance(this));
    transaction->AppendDeletedObject(this);
  }
  // Only the list entry goes; _reference stays set, which lets Unremove put the feature back in
  // the list.
  if (_reference && _reference->_instances) _reference->_instances->RemoveValue(this);
  SonBehaviorWhenRemoved();
  for (int n = 0; n < _count; ++n) _slots[n]->RemoveAllSpecObjects();
  if (ZYLFeatContainer* container = GetFeatPlug()) {
    if (!container->IsTransactionOpen() || !_undo) container->AddRemovedObject(this);
    container->RemoveInstance(this);
  }
  SetRemoved(1);
}

// Reverses remove: plugs the feature again, restores it to its reference's list, takes back its
// instances and revives the pointed objects.
void ZYLEarlySpecAttr::Unremove() {
  if (GetFeatPlug()) PlugFeature();
  if (_reference) {
    if (!_reference->_instances) _reference->_instances = std::make_unique<ZYLListPtrZYLEarlySpecAttr>();
    // The search prevents a second entry when the feature is still in the list.
    if (!_reference->_instances->Locate(this)) _reference->_instances->Append(this);
  }
  if (_instances)
    for (ZYLEarlySpecAttr* instance : *_instances) {
      // An instance that already points here has its link counted and its reference held, so doing
      // it again would count it twice.
      if (!instance || instance->_reference == this) continue;
      // Takes again the reference released for this instance in SonBehaviorWhenRemoved.
      AddRef();
      if (instance->_reference) {
        ZYLEarlyCountLink(instance, instance->_reference, -1);
        instance->_reference->Release();
      }
      instance->_reference = this;
      ZYLEarlyCountLink(instance, this, 1);
    }
  for (int n = 0; n < _count; ++n) _slots[n]->UnRemoveAllSpecObjects();
  SetRemoved(0);
}

// Frees the slots and cuts the links both ways, with no transaction record. Unlike
// SonBehaviorWhenRemoved, it gives the instances no values of their own. The caller must hold the
// feature, as each instance cut off releases it once and members are still written afterwards.
void ZYLEarlySpecAttr::PhysicalRemove(int) {
  if (_reference) {
    if (_reference->_instances) _reference->_instances->RemoveValue(this);
    ZYLEarlySpecAttr* reference = _reference;
    _reference = nullptr;
    ZYLEarlyCountLink(this, reference, -1);
    reference->Release();
  }
  for (int n = 0; n < _count; ++n) {
    _slots[n]->LinkObjects(0);
    delete _slots[n];
  }
  // The slot pointers are not cleared, so the zero count is what keeps later loops away from
  // deleted slots.
  _count = 0;
  _current = 0;
  if (_instances)
    for (ZYLEarlySpecAttr* instance : *_instances)
      if (instance && instance->_reference == this) {
        instance->_reference = nullptr;
        ZYLEarlyCountLink(instance, this, -1);
        Release();
      }
  _instances.reset();
  _leadingEmpty = 0;
}

// Takes a component out of each slot of this feature that links to it. Slots of other features in
// the link list are left alone.
void ZYLEarlySpecAttr::Remove(const ZYLISpecObject_var& iComponent) {
  ZYLSpecObject* object = iComponent ? iComponent->GetSpecObject() : nullptr;
  if (!object) EarlySpecAttrCopyMismatch(kEarlySpecAttrCopyRemoveNullLine);
  if (object->GetFatherPtr() != this) EarlySpecAttrCopyMismatch(kEarlySpecAttrCopyRemoveNotFatherLine);
  std::unique_ptr<ZYLListPtr<ZYLEarlyAttribute>> links(object->GetInverseEarlyAttrLink());
  if (!links) EarlySpecAttrCopyMismatch(kEarlySpecAttrCopyRemoveNoLinkLine);
  ZYLSpecTransaction* transaction = GetCurrentTransaction();
  // Holds the object while its links are cut, since it is still used after the slot has let it go.
  ZYLHandler<ZYLSpecObject> hold(object);
  for (ZYLEarlyAttribute* slot : *links) {
    if (!slot || slot->GetOwner() != this) continue;
    const int number = GetAttributeNumber(slot);
    if (slot->GetComponentPosition(iComponent, 0)) {
      ZYLEarlyAttribute* old = RollAttribute(transaction, slot);
      // Detaching comes before object->remove, because a compact feature that still has a father
      // returns from remove at once.
      slot->RemoveComponent(iComponent);
      RollAttribute(transaction, old, slot, number);
      object->remove(0, 1);
    } else if (int p = slot->GetComponentPosition(iComponent, 1)) {
      ZYLEarlyAttribute* old = RollAttribute(transaction, slot);
      // Found only with flag 1: position p is emptied, and the object is not removed in this
      // branch.
      slot->SetComponent(ZYLISpecObject_var(), p, 0, 0);
      RollAttribute(transaction, old, slot, number);
    }
  }
}

// ---------------------------------------------------------------------------
// Pointed objects.
// ---------------------------------------------------------------------------

ZYLListValZYLISpecObject_var* ZYLEarlySpecAttr::ListAllSpecObjects(int iQuery) {
  // Answers null for no slots, for other queries and when no slot gives a list; otherwise the
  // caller owns the result. Relay slots are passed over, so only the feature's own values are
  // listed.
  if (!_count || (iQuery != SpecObjects && iQuery != Components)) return nullptr;
  std::unique_ptr<ZYLListValZYLISpecObject_var> result;
  for (int n = 0; n < _count; ++n) {
    ZYLEarlyAttribute* slot = _slots[n];
    if (slot->IsRelay()) continue;
    std::unique_ptr<ZYLListValZYLISpecObject_var> list;
    try {
      list.reset(iQuery == SpecObjects ? slot->ListSpecObjects(1) : slot->ListComponents(1));
    } catch (ZYLErrorException& raised) {
      // A slot that answers with ZYLSpecInputError is skipped and the walk goes on; other errors
      // are thrown on to the caller.
      if (!raised.Peek() || !raised.Peek()->IsAKindOf("ZYLSpecInputError")) throw;
      continue;
    }
    if (!list) continue;
    if (!result) result = std::make_unique<ZYLListValZYLISpecObject_var>();
    result->Append(*list);
  }
  return result.release();
}

// Same walk as ListAllSpecObjects for components, but the result holds plain pointers. The caller
// owns the list, not the objects in it.
ZYLListPtr<ZYLSpecRoot>* ZYLEarlySpecAttr::ListAllComponentsImpl() {
  std::unique_ptr<ZYLListPtr<ZYLSpecRoot>> result;
  for (int n = 0; n < _count; ++n) {
    ZYLEarlyAttribute* slot = _slots[n];
    if (slot->IsRelay()) continue;
    std::unique_ptr<ZYLListValZYLISpecObject_var> list;
    try {
      list.reset(slot->ListComponents(1));
    } catch (ZYLErrorException& raised) {
      if (!raised.Peek() || !raised.Peek()->IsAKindOf("ZYLSpecInputError")) throw;
      continue;
    }
    if (!list) continue;
    if (!result) result = std::make_unique<ZYLListPtr<ZYLSpecRoot>>();
    for (const ZYLISpecObject_var& component : *list)
      if (component && component->GetSpecObject()) result->Append(component->GetSpecObject());
  }
  return result.release();
}

void ZYLEarlySpecAttr::ReplaceAllSpecObjects(const ZYLISpecObject_var& iOld, const ZYLISpecObject_var& iNew,
                                             int iQuery) {
  if (iQuery != SpecObjects) return;
  for (int n = 0; n < _count; ++n) {
    ZYLEarlyAttribute* slot = _slots[n];
    if (slot->IsRelay()) continue;
    try {
      // Position 0 means that the slot does not hold iOld.
      if (int p = slot->GetPosition(iOld, 1)) slot->SetSpecObject(iNew, p, 0, 0);
    } catch (ZYLErrorException& raised) {
      if (!raised.Peek() || !raised.Peek()->IsAKindOf("ZYLSpecInputError")) throw;
    }
  }
}

// Looks up iOld in the model but writes iNew here, at the same place: if the model has iOld at
// position 2 of attribute 3, iNew goes to position 2 of attribute 3 of this feature. The loop
// stops at the shorter of the two slot counts.
void ZYLEarlySpecAttr::MapSpecObject(const ZYLISpecObject_var& iOld, const ZYLISpecObject_var& iNew,
                                     ZYLEarlySpecAttr* iModel, int iQuery) {
  if (!iModel || (iQuery != SpecObjects && iQuery != Components)) return;
  for (int n = 1; n <= iModel->_count && n <= _count; ++n) {
    ZYLEarlyAttribute* slot = _slots[n - 1];
    if (slot->IsRelay()) continue;
    try {
      if (iQuery == Components) {
        if (int p = iModel->_slots[n - 1]->GetComponentPosition(iOld, 1)) {
          slot->SetComponent(iNew, p, 0, 0);
          // A component is mapped at one place only, whereas for SpecObjects the remaining slots
          // are searched as well.
          return;
        }
      } else if (int p = iModel->_slots[n - 1]->GetPosition(iOld, 1)) {
        slot->SetSpecObject(iNew, p, 0, 0);
      }
    } catch (ZYLErrorException& raised) {
      if (!raised.Peek() || !raised.Peek()->IsAKindOf("ZYLSpecInputError")) throw;
    }
  }
}

// The container and number are stored before PlugFeature runs. With a null container they are only
// stored.
void ZYLEarlySpecAttr::PlugAt(ZYLFeatContainer* iContainer, int32_t iNumber) {
  SetContainerField(iContainer);
  SetInstanceNumber(iNumber);
  if (iContainer) PlugFeature();
}

// Takes the feature apart without touching link counts, unlike PhysicalRemove, which passes each
// cut through ZYLEarlyCountLink.
void ZYLEarlySpecAttr::DropEarlyLinks() {
  if (ZYLEarlySpecAttr* reference = _reference) {
    if (reference->_instances) reference->_instances->RemoveValue(this);
    _reference = nullptr;
    reference->Release();
  }
  for (int n = 0; n < _count; ++n) {
    ZYLEarlyAttribute* slot = _slots[n];
    if (ZYLEarlyData* data = slot->GetData()) {
      // Both start as null because the data may leave a list unset, and a null one is skipped
      // below.
      ZYLListValZYLISpecObject_var* lists[2] = {nullptr, nullptr};
      data->GetSpecObjectListRef(lists[0]);
      data->GetComponentListRef(lists[1]);
      for (ZYLListValZYLISpecObject_var* list : lists)
        if (list)
          for (const ZYLISpecObject_var& object : *list)
            if (ZYLSpecObject* named = object ? object->GetSpecObject() : nullptr)
              named->RemoveInverseEarlyAttrImpl(slot, 0);  // kind 0: nothing counted
    }
    // Emptied before the delete, so that _slots holds no pointer to a slot being destroyed.
    _slots[n] = nullptr;
    delete slot;
  }
  _count = 0;
  _current = 0;
}

// Adds the list entry only: _reference is not set, and no link is counted or held.
void ZYLEarlySpecAttr::AppendToInstancesOf(ZYLEarlySpecAttr* iReference) {
  if (!iReference) return;
  if (!iReference->_instances) iReference->_instances = std::make_unique<ZYLListPtrZYLEarlySpecAttr>();
  // Called once per instance read: appended without a search.
  iReference->_instances->Append(this);
}
