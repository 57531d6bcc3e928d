// Copies of features (instantiation without data, copy of the data of
// another feature), synchronisation tests, the instances and sub-types of a
// feature, components and the callbacks of features.
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLNotification.h"
#include "ZYLNotifications.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecModification.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecTransaction.h"
#include "ZYLSpecValues.h"
#include "ZYLTime.h"
#include "ZYLTrace.h"

#include <memory>
#include <vector>

// Makes a feature that has this one as its reference, records it in the transaction and tells this
// feature's subscribers. No values are copied; CopyDataFrom does that as a second step. The two
// lists are filled in parallel, so entry n of oSources is the reference of entry n of oNewObjects,
// and neither is filled unless both are given.
ZYLSpecObject* ZYLSpecObject::InstanciateWithoutData(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer,
                                                     int, ZYLListPtrZYLSpecObject* oNewObjects,
                                                     ZYLListPtrZYLSpecObject* oSources) {
  SynchronizeStructure();
  ZYLFeatContainer* container = iContainer ? iContainer : _container;
  // An instance hands on its own startup, so a chain of instances shares one; a feature without a
  // startup serves as the startup itself.
  ZYLSpecObject* startup = _startup ? _startup : this;
  ZYLSpecObject* copy = nullptr;
  if (auto* literal = dynamic_cast<ZYLSpecLiteral*>(this)) {
    // A literal's copy is a literal of its kind, under its own late type
    // when it has one that differs from its startup's.
    ZYLMetaClass* meta = GetMetaObject();
    const ZYLUnicodeString late =
        meta != startup->GetMetaObject() ? ZYLUnicodeString(meta->IsA()) : ZYLUnicodeString();
    copy = new ZYLSpecLiteral(GetName(), literal->GetType(), container, nullptr, startup, this, late);
    if (iName.IsEmpty() && _indexedName == 0 && !IsAStartUp()) copy->_indexedName = 0;
  } else {
    copy = new ZYLSpecObject(GetName(), ZYLUnicodeString(), container, nullptr, startup, this);
  }
  copy->Release();  // the container holds it
  if (!iName.IsEmpty()) {
    copy->ZYLSpecNamed::SetName(iName);
    copy->_indexedName = 0;
  }
  // Recorded only after the naming above, so the transaction receives the copy with its final
  // name.
  if (ZYLSpecTransaction* t = copy->GetCurrentTransaction()) {
    t->Register(new ZYLSpecNewInstance(copy));
    t->AppendCreatedObject(copy);
  }
  if (ZYLSpecTraceOn(ZYLSpecChannel::Life))
    ZYLSpecTrace(ZYLSpecChannel::Life)
        .TraPrint(1, "\n >>>ZYLSpecObject::InstanciateWithoutData()\n ^ ref name  = %s\n ^ inst name = %s\n",
                  GetDisplayName().ConvertToChar(), copy->GetDisplayName().ConvertToChar());
  if (oNewObjects && oSources) {
    oNewObjects->Append(copy);
    oSources->Append(this);
  }
  // The notification is built only if someone listens, and this function's own reference to it is
  // dropped once it has been propagated.
  if (HasSubscribers()) {
    auto* notification = new ZYLCreationNotification(copy->GetNotificationHandler());
    Propagate(nullptr, notification);
    notification->Release();
  }
  return copy;
}

// Turns an existing free feature into an instance of iReference, with the same name, transaction
// record and creation notice that InstanciateWithoutData gives a new one.
HRESULT ZYLSpecObject::PlugInstanceToReference(ZYLSpecObject* iReference) {
  if (!iReference || iReference == this) return E_INVALIDARG;
  // Plugging works once: a feature that already has a reference or a startup, even itself as
  // startup, is refused before anything changes.
  if (_reference || _startup) return E_UNEXPECTED;
  // The startup (held when it is a link) and its late type.
  SetStartUpAfterLoad(iReference->GetStartUpPtr());
  SetReferenceAfterLoad(iReference, 0);
  ZYLSpecNamed::SetName(iReference->GetName());
  if (ZYLSpecTransaction* t = GetCurrentTransaction()) {
    t->Register(new ZYLSpecNewInstance(this));
    t->AppendCreatedObject(this);
  }
  if (iReference->HasSubscribers()) {
    auto* notification = new ZYLCreationNotification(GetNotificationHandler());
    iReference->Propagate(nullptr, notification);
    notification->Release();
  }
  return S_OK;
}

// Replaces this feature's values by copies of the source's. Returns 0 when done, 2 without a
// source (nothing touched) and 1 when a component could not be made; in that last case the old
// values are already gone and those copied so far stay. iNoInheritance limits the copy to values
// the source itself holds, and components are skipped unless iCopyComponents is set.
int ZYLSpecObject::CopyDataFrom(ZYLSpecObject* iSource, int iNoInheritance, int iCopyComponents, int iMode,
                                ZYLFeatContainer* iContainer, ZYLListPtrZYLSpecObject* oNewObjects,
                                ZYLListPtrZYLSpecObject* oSources) {
  if (!iSource) return 2;
  // The values this feature holds go first.
  for (ZYLSpecValArray& a : _arrays)
    for (int i = 1; i <= a.Size(); ++i) {
      ZYLSpecValRoot** slot = a.Slot(i);
      if (!*slot) continue;
      // The link is taken off while the value still exists, since UnlinkValue works from it. The
      // emptied slot then lets the copy below fill it, as filled slots are passed over.
      if (ZYLSpecAttribute* key = KeyOfIndex(a.GetOwner(), i)) UnlinkValue(*slot, key);
      delete *slot;
      *slot = nullptr;
    }
  ZYLFeatContainer* container = iContainer ? iContainer : _container;
  // The source's arrays may grow while its attributes are declared here
  // (the source may be this feature's reference): walk a snapshot.
  std::vector<std::pair<ZYLSpecObject*, int>> levels;
  for (const ZYLSpecValArray& a : iSource->_arrays)
    if (a.GetOwner()) levels.emplace_back(a.GetOwner(), a.Size());
  for (const auto& [owner, size] : levels) {
    for (int k = 1; k <= size; ++k) {
      ZYLSpecAttribute* model = iSource->KeyOfIndex(owner, k);
      if (!model) continue;
      // Mode 0 copies only into attributes this feature already knows. Mode 2 skips the lookup and
      // goes to AddAttribute for each one; other modes add just the missing ones.
      ZYLSpecAttribute* target = iMode == 2 ? nullptr : GetAttrKeyPtr(model->GetNameKey());
      bool declared = false;
      if (!target && iMode == 0) continue;
      if (!target) {
        ZYLSpecTrace(ZYLSpecChannel::Error)
            .TraPrint(1, "#CopyDataFrom# create and copy the att [%s]\n", model->GetName().ConvertToChar());
        // Read before AddAttribute, because afterwards the name would be found either way and a
        // new declaration could not be told from an old one.
        const bool known = GetAttrKeyPtr(model->GetNameKey()) != nullptr;
        target = AddAttribute(model->GetName(), model->GetType(), model->GetListType(), model->GetTypeName(),
                              model->GetDefaultQuality(), model->GetAccess());
        declared = !known;
      }
      if (!target) continue;
      ZYLSpecValRoot** slot = CreateValRoot(target);
      if (!slot) continue;
      if (declared && *slot && !(*slot)->TestAttributeValue()) {
        // The unset value of the declaration gives way to the copy.
        delete *slot;
        *slot = nullptr;
      }
      // A value that is set stays, for instance one copied from an earlier level into the same
      // attribute.
      if (*slot) continue;
      ZYLSpecValRoot* source = iSource->GetOwnValRoot(model);
      if (!source && !iNoInheritance) source = GetValRoot(target);
      if (!source) continue;
      if (!source->IsComponent()) {
        ZYLSpecValRoot* clone = source->Copy();
        *CreateValRoot(target) = clone;
        LinkValue(clone, target);
        continue;
      }
      if (!iCopyComponents) continue;
      // The value stays in the unique_ptr until it is complete, so the early returns below free
      // it.
      std::unique_ptr<ZYLSpecValRoot> copy(ZYLSpecCreateEmptyValue(target->GetType(), target->GetListType()));
      if (!copy) continue;
      copy->SetAccess(source->GetAccess());
      copy->SetQuality(source->GetQuality());
      const bool list = target->GetType() == tk_list;
      for (int i = 1; i <= source->GetListSize(); ++i) {
        ZYLSpecObject* element = source->GetSpecObject(i);
        if (!element) continue;
        // The new component is made from the element's reference, which makes it a sibling of the
        // element and not its instance; its data then comes from the element. An element without a
        // reference becomes the reference itself.
        ZYLSpecObject* reference = element->GetReferencePtr() ? element->GetReferencePtr() : element;
        ZYLSpecObject* made =
            reference->InstanciateWithoutData(ZYLUnicodeString(), container, 0, oNewObjects, oSources);
        if (!made) return 1;
        // Components of components are copied by this recursion, and the first failure stops the
        // whole copy with its code.
        if (int result = made->CopyDataFrom(element, iNoInheritance, iCopyComponents, iMode, iContainer, oNewObjects,
                                            oSources))
          return result;
        copy->SetSpecObject(made, nullptr, list ? 0 : 1);
      }
      // The slot is asked for again because making and filling the elements may have grown the
      // arrays, which could leave the earlier address stale.
      ZYLSpecValRoot* value = copy.release();
      *CreateValRoot(target) = value;
      LinkValue(value, target);
    }
  }
  // A literal's local data lies outside the attribute values walked above, so it is copied
  // separately, and only between two literals.
  auto* literal = dynamic_cast<ZYLSpecLiteral*>(this);
  auto* sourceLiteral = dynamic_cast<ZYLSpecLiteral*>(iSource);
  if (literal && sourceLiteral) literal->SetLocalDatas(sourceLiteral);
  return 0;
}

int ZYLSpecObject::ResetFromRef() {
  Reset();
  return 0;
}

// Returns 1 when nothing in the reference is newer, 0 when an attribute is behind or the reference
// is not loaded and cannot be compared. Equal chronos count as behind: with 5 on both sides an
// unmodified attribute gives 0, while with 6 here against 5 in the reference it passes. An
// attribute modified here passes whatever the chronos.
int ZYLSpecObject::IsSynchronized() const {
  if (!_reference) return 1;
  if (!_reference->IsLoaded()) return 0;
  for (ZYLSpecAttribute* mine : _attributes) {
    ZYLSpecAttribute* counterpart = _reference->GetAttrKeyPtr(mine->GetNameKey());
    if (!counterpart || counterpart == mine) {
      // This test is const but may still change the feature here, when the reference lacks the
      // attribute or both share the same object.
      const_cast<ZYLSpecObject*>(this)->SynchronizeStructure();
      continue;
    }
    if (counterpart->GetChrono() >= mine->GetChrono() && !mine->IsModified()) return 0;
  }
  return 1;
}

// Lists direct instances only, and only those in this feature's own container; GetInstancesImpl
// covers the document. Found features are added to what oInstances already holds.
void ZYLSpecObject::GetInstances(ZYLListPtrZYLSpecObject& oInstances) const {
  if (!_container) return;
  for (int32_t n = 1; n <= _container->GetInstanceTableSize(); ++n) {
    ZYLSpecObject* f = _container->RetrieveInstanceFromNumber(n);
    if (f && f != this && f->_reference == this && !f->IsNull()) oInstances.Append(f);
  }
}

// The list belongs to this feature and must not be deleted by the caller. It is emptied and
// refilled on each call, so a pointer kept from an earlier call shows the new content.
ZYLListPtrZYLSpecObject* ZYLSpecObject::GetInstancesImpl() {
  if (!_seldom || !_seldom->_instancesImpl) {
    // With no counted referrers the scan is spared and null returned, but only while no list
    // exists; once built, the list is always refreshed and returned, empty if need be.
    if (_referrers <= 0) return nullptr;
    SeldomData()._instancesImpl = std::make_unique<ZYLListPtrZYLSpecObject>();
  }
  ZYLListPtrZYLSpecObject& instances = *_seldom->_instancesImpl;
  instances.RemoveAll();
  if (!_container) return &instances;
  // The feature containers of the document, each once, this feature's own
  // first: the document's root containers and the members of its compound
  // container.
  std::vector<ZYLFeatContainer*> containers{_container};
  auto add = [&containers](ZYLBaseUnknown* iContainer) {
    ZYLFeatContainer* features = ZYLSpecFeatContainerOf(iContainer);
    if (!features) return;
    // A container can be both a root and a member of the compound one; scanned twice, its
    // instances would be listed twice.
    for (ZYLFeatContainer* known : containers)
      if (known == features) return;
    containers.push_back(features);
  };
  if (ZYLDocument* document = ZYLSpecDocumentOf(this)) {
    for (ZYLIContainer* root : document->ListContainer()) add(root);
    if (ZYLIContainer_var compound(document->GetCompoundContainer().Get()); compound) {
      ZYLMembersHolder members(compound->ListMembers("ZYLIContainer"));
      for (uint32_t i = 0; members && i < members->length(); ++i) add((*members)[i]);
    }
  }
  for (ZYLFeatContainer* container : containers)
    for (int32_t n = 1; n <= container->GetInstanceTableSize(); ++n) {
      ZYLSpecObject* f = container->RetrieveInstanceFromNumber(n);
      if (f && f != this && f->_reference == this && !f->IsNull()) instances.Append(f);
    }
  return &instances;
}

// Only a feature that is its own startup has sub-types, and only the direct ones in its container
// are added. If B derives from A and C from B, asking A gives B alone.
void ZYLSpecObject::GetSubStartUps(ZYLListPtrZYLSpecObject& oSubTypes) const {
  if (!_container || _startup != this) return;
  for (int32_t n = 1; n <= _container->GetInstanceTableSize(); ++n) {
    ZYLSpecObject* f = _container->RetrieveInstanceFromNumber(n);
    if (f && f != this && f->_startup == f && f->_supertype == this && !f->IsNull()) oSubTypes.Append(f);
  }
}

// A startup that is not loaded is a counted link, while a loaded one is held without counting; the
// AddRef and Release below keep to this rule.
void ZYLSpecObject::SetStartUpAfterLoad(ZYLSpecObject* iStartUp) {
  if (!iStartUp || iStartUp == this) return;
  // A link standing for the startup gives its values' owner level to the
  // startup, and is let go.
  ZYLSpecObject* old = _startup;
  // The owners are moved before the old link is released, otherwise the arrays would still point
  // to it.
  if (old && old != this && !old->IsLoaded()) {
    for (ZYLSpecValArray& array : _arrays)
      if (array.GetOwner() == old) array.SetOwner(iStartUp);
  }
  _startup = iStartUp;
  // The new link is counted before the old one is released, so passing the same link again cannot
  // drop its last reference.
  if (!iStartUp->IsLoaded()) iStartUp->AddRef();
  if (old && old != this && !old->IsLoaded()) old->Release();
  _metaclass = iStartUp->_metaclass;
}

// ---------------------------------------------------------------------------
// Components.
// ---------------------------------------------------------------------------

ZYLSpecObject* ZYLSpecObject::AddComponent(const ZYLUnicodeString&, const ZYLUnicodeString&) {
  ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, "ZYLSpecObject::AddComponent not yet implemented \n");
  return nullptr;
}

ZYLSpecObject* ZYLSpecObject::AddComponent(ZYLSpecObject*, int) {
  ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, "ZYLSpecObject::AddComponent not yet implemented \n");
  return nullptr;
}

ZYLSpecObject* ZYLSpecObject::GetComponent(const ZYLUnicodeString&) {
  ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, "ZYLSpecObject::GetComponent not yet implemented \n");
  return nullptr;
}

void ZYLSpecObject::PutComponent(ZYLSpecObject*) {
  ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, "ZYLSpecObject::PutComponent not yet implemented \n");
}

// The component only loses its father and is not deleted; one that belongs to another feature is
// left as it is.
void ZYLSpecObject::RemoveComponent(ZYLSpecObject* iComponent) {
  if (iComponent && iComponent->GetFatherObject() == this) iComponent->SetFather(nullptr);
}

// ---------------------------------------------------------------------------
// Links, size, callbacks.
// ---------------------------------------------------------------------------

ZYLListPtrZYLSpecAttribute* ZYLSpecObject::InverseAttrLink(const char* iInterfaceName,
                                                           const ZYLUnicodeString& iAttrName) const {
  // The caller owns the returned list, which is empty but never null when nothing passes. A given
  // attribute name decides alone and the interface is ignored; with neither filter no attribute
  // passes.
  auto* result = new ZYLListPtrZYLSpecAttribute;
  const bool byInterface = iInterfaceName && *iInterfaceName;
  for (const InverseLink& link : GetInverseLinks()) {
    if (!link._feature || !link._attribute) continue;
    // The attribute is looked up again by name on the linking feature, so the list holds that
    // feature's own answer, not the pointer stored in the link.
    ZYLSpecAttribute* attribute = link._feature->GetAttrKeyPtr(link._attribute->GetNameKey());
    if (!attribute) continue;
    bool passes = false;
    if (!iAttrName.IsEmpty()) {
      passes = attribute->GetName() == iAttrName;
    } else if (byInterface) {
      void* found = nullptr;
      // The query is only a test for the interface, so its reference is given back at once.
      if (SUCCEEDED(link._feature->QueryInterface(iInterfaceName, &found)) && found) {
        passes = true;
        static_cast<ZYLBaseUnknown*>(found)->Release();
      }
    }
    if (passes && !result->Locate(attribute)) result->Append(attribute);
  }
  return result;
}

// Adds up an estimate, block by block, each size passed through RealMemCost separately. Value
// arrays count only their slots: with 8-byte pointers, 4 slots add RealMemCost(32), and the values
// they point to are left out.
int ZYLSpecObject::GetSizeInBytes() const {
  int size = RealMemCost(static_cast<int>(sizeof(ZYLSpecObject)));
  size += RealMemCost(static_cast<int>(GetName().Std().size()));
  if (_displayName) size += RealMemCost(static_cast<int>(_displayName->Std().size()));
  if (_seldom && _seldom->_userId) size += RealMemCost(static_cast<int>(_seldom->_userId->Std().size()));
  for (const ZYLSpecValArray& a : _arrays) size += RealMemCost(a.Size() * static_cast<int>(sizeof(void*)));
  size += RealMemCost(_attributes.Size() * static_cast<int>(sizeof(void*)));
  if (const NameTable* table = GetNameTable())
    size += RealMemCost(static_cast<int>(table->size() * (sizeof(uint32_t) + sizeof(int32_t))));
  if (_seldom) {
    size += RealMemCost(static_cast<int>(sizeof(Seldom)));
    if (_seldom->_propertyNames)
      for (const ZYLUnicodeString& name : *_seldom->_propertyNames)
        size += RealMemCost(static_cast<int>(name.Std().size()));
  }
  return size;
}

// Without a notification the callback does nothing, not even a trace. Otherwise the notification
// goes on under the event returned by the feature's matching Get...Notification, not under iEvent,
// which serves only for the trace. Each name in the list therefore needs such a function.
#define ZYLSpecEventCallback(Name)                                                                              \
  void ZYLSpecObject::CB##Name(const char* iEvent, void* iPublisher, ZYLNotification* iNotification,            \
                               void* iClientData, ZYLCallback iCallbackId) {                                    \
    if (!iNotification) return;                                                                                 \
    CBTrace(iEvent, iPublisher, iNotification, iClientData, iCallbackId);                                       \
    if (ZYLSpecTraceOn(ZYLSpecChannel::Events))                                                                 \
      ZYLSpecTrace(ZYLSpecChannel::Events)                                                                      \
          .TraPrint(1, "### INFO EVT : Le Feature %s recoit une Notification de type %s \n",                   \
                    GetName().ConvertToChar(), iNotification->IsA());                                           \
    Propagate(Get##Name##Notification(), iNotification);                                                       \
  }
ZYLSpecEventNames(ZYLSpecEventCallback)
#undef ZYLSpecEventCallback
