/*
 * Ties one SDAI application instance to one object-modeler adapter, through a slot in the instance
 * that holds the adapter's address. Create reuses the adapter in the slot or builds one, which
 * registers for deletion and takes a class derived from the instance's entity. Run-time callbacks
 * find the adapter again through the slot, mark it deleted or pass modifications to its callback
 * manager, if one was requested. Link changes are kept on both sides: the adapter holds the object
 * it points at, whose symbolic link is told of the adapter.
 */
#include "ZYLSDM_AppInstance.h"

#include "SdaiSession.h"
#include "ZYLCallbackManager.h"
#include "ZYLIDataEvents.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLISymbolicLink.h"
#include "ZYLMetaClass.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMConvert.h"
#include "ZYLSDMTrace.h"
#include "ZYLTrace.h"

#include <ostream>

ZYLImplementClassNoCreate(ZYLSDM_AppInstance, ZYLSDM_Adapter, ZYLImplementation, "ZYLNull", "ObjectModelerSDM");
ZYLBindInterface(LifeCycleObject, ZYLSDM_AppInstance);
ZYLBindInterface(SDM_AppInstance, ZYLSDM_AppInstance);
ZYLBindInterface(ZYLIDataEvents, ZYLSDM_AppInstance);

namespace {
constexpr const char* ZYLSDM_AppInstanceStaticName = "ZYLSDM_AppInstance";
constexpr const char* ZYLSDM_AppInstanceGenericName = "AppInstance";
constexpr const char* ZYLSDM_AppInstanceAggrInterface = "SDM_AggrInstance";
// Trace levels: the adapters' life, their classes and entities.
constexpr int ZYLSDM_AppInstanceLifeLevel = 10;
constexpr int ZYLSDM_AppInstanceClassLevel = 15;
// The aggregate events that an aggregate attribute value reports.
constexpr SdaiEventType ZYLSDM_AppInstanceAggrEvents[] = {EvtAddMember, EvtRemoveMember, EvtChangeElem};

// Gives a class made by name its identity and base, once.
ZYLMetaClass* ZYLSDM_AppInstanceSetUp(ZYLMetaClass* iMeta, ZYLMetaClass* iBase) {
  // A class that already has a base counts as set up and is returned untouched; null passes
  // through.
  if (!iMeta || iMeta->GetMetaObjectOfBaseClass()) return iMeta;
  // Identity and type are filled in before the base, because the presence of a base is what marks
  // the class as finished.
  iMeta->SetClassId(fct_CreateCLSID());
  iMeta->SetTypeOfClass(ZYLImplementation);
  // A base that would close a loop leaves the class on the generic one.
  if (FAILED(iMeta->SetMetaObjectOfBaseClass(iBase))) iMeta->SetMetaObjectOfBaseClass(ZYLSDM_AppInstance::MetaObject());
  return iMeta;
}

// The callbacks are removed before they are added, so watching the same aggregate twice does not
// report each change twice. They carry the instance, not the adapter, as receiver: the adapter is
// looked up at event time and may by then be gone.
void ZYLSDM_AppInstanceWatchAggregate(SdaiAggrInstance* iAggregate, SdaiAppInstance* iInstance, bool iOn) {
  if (!iAggregate) return;
  iAggregate->RemoveCallback(EvtDelete, &ZYLSDM_AppInstance::WhenAppInstanceAggrAttrDeleted, iInstance);
  for (SdaiEventType event : ZYLSDM_AppInstanceAggrEvents)
    iAggregate->RemoveCallback(event, &ZYLSDM_AppInstance::WhenAppInstanceAggrAttrModified, iInstance);
  if (!iOn) return;
  iAggregate->AddCallback(EvtDelete, &ZYLSDM_AppInstance::WhenAppInstanceAggrAttrDeleted, iInstance);
  for (SdaiEventType event : ZYLSDM_AppInstanceAggrEvents)
    iAggregate->AddCallback(event, &ZYLSDM_AppInstance::WhenAppInstanceAggrAttrModified, iInstance);
}
}  // namespace

// ------------------------------------------------------------------ classes

ZYLMetaClass* ZYLSDM_AppInstance::InitStaticMeta() { return MetaObject(); }

ZYLMetaClass* ZYLSDM_AppInstance::InitAppInstanceMeta() {
  // The generic class is placed directly under the static class of this adapter and is the
  // fallback for entities without a class of their own.
  return ZYLSDM_AppInstanceSetUp(fct_FindMetaObject(ZYLSDM_AppInstanceGenericName), InitStaticMeta());
}

// Finds the class named after an entity and builds its chain of bases by recursion. Take C with
// first supertype B, which has none: C gets B as base, B gets the generic class, and that one gets
// the static class. Classes met before are reused, so the recursion stops at the first one already
// set up.
ZYLMetaClass* ZYLSDM_AppInstance::InitSdaiMetaObject(const SdaiEntity* iEntity) {
  if (!iEntity) return InitAppInstanceMeta();
  ZYLMetaClass* meta = fct_FindMetaObject(iEntity->Name());
  if (!meta) return InitAppInstanceMeta();
  if (meta->GetMetaObjectOfBaseClass()) {
    // A class of that name that is not an instance class (a compiled one)
    // cannot carry the instance: the generic class does.
    return meta->IsAKindOf(ZYLSDM_AppInstanceGenericName) ? meta : InitAppInstanceMeta();
  }
  // Members count from 1, and only the first supertype becomes the base; further supertypes do not
  // appear in the class chain.
  const SdaiEntity* super = iEntity->TestSupertypes() ? iEntity->Supertypes().Member(1) : nullptr;
  ZYLMetaClass* base = super ? InitSdaiMetaObject(super) : InitAppInstanceMeta();
  return ZYLSDM_AppInstanceSetUp(meta, base);
}

ZYLMetaClass* ZYLSDM_AppInstance::GetMetaObject() const {
  if (ZYLTrace* trace = ZYLSDMDebug(); trace->IsActive())
    trace->TraPrint(ZYLSDM_AppInstanceClassLevel, "== ZYLSDM_AppInstance::GetMetaObject ==\n");
  // The static class stands in while no entity class is set, as for an adapter built on null.
  return _meta ? _meta : MetaObject();
}

const char* ZYLSDM_AppInstance::IsA() const {
  if (ZYLTrace* trace = ZYLSDMDebug(); trace->IsActive())
    trace->TraPrint(ZYLSDM_AppInstanceClassLevel, "== ZYLSDM_AppInstance::IsA ==\n");
  return (_meta ? _meta : MetaObject())->IsA();
}

int ZYLSDM_AppInstance::IsAKindOf(const char* iClassName) const {
  ZYLTrace* trace = ZYLSDMDebug();
  // The text is made only for a channel that is on.
  const bool traced = trace->IsActive() != 0;
  if (traced) {
    trace->TraPrint(ZYLSDM_AppInstanceClassLevel, "++ ZYLSDM_AppInstance::IsAKindOf ++\n");
    trace->TraPrint(ZYLSDM_AppInstanceClassLevel, "   < %s %s", "IsAKindOf", iClassName ? iClassName : "");
  }
  // A null class name answers 0 without asking the class.
  const int answer = iClassName ? (_meta ? _meta : MetaObject())->IsAKindOf(iClassName) : 0;
  if (traced) trace->TraPrint(ZYLSDM_AppInstanceClassLevel, "-- ZYLSDM_AppInstance::IsAKindOf --\n");
  return answer;
}

// ------------------------------------------------------------------ life

ZYLSDM_AppInstance::ZYLSDM_AppInstance(SdaiAppInstance* iInstance) : ZYLSDM_Adapter(iInstance) {
  ZYLTrace* trace = ZYLSDMDebug();
  // One adapter is made per instance bound: its lines are made only for a
  // channel that is on.
  const bool traced = trace->IsActive() != 0;
  if (traced) {
    trace->TraPrint(ZYLSDM_AppInstanceLifeLevel, "++ ZYLSDM_AppInstance::ZYLSDM_AppInstance ++\n");
    trace->TraPrint(ZYLSDM_AppInstanceLifeLevel, "   > AppInstance = %d %s",
                    iInstance ? iInstance->GetInstanceNameId() : 0, iInstance ? iInstance->GetTypeName() : "");
  }
  if (!iInstance) {
    // The adapter is left without slot, callback or entity class, and LiveInstance stays null, so
    // the destructor has nothing to undo on an instance.
    Raise_Exception("ZYLSDM_AppInstance", "cannot construct an implementation on null pointer");
    return;
  }
  // The erasure event below does not come while event logging is off: the
  // instance's destruction tells the adapter in its slot all the same.
  static const bool released = (SdaiAppInstance::SetOMRelease(&ZYLSDM_AppInstance::WhenAppInstanceDestroyed), true);
  (void)released;
  // The slot is filled before the callback is registered, because the erasure handler finds its
  // adapter only through the slot.
  iInstance->OMptr(this);
  // Removing first keeps the registration single, even if an earlier adapter of the instance left
  // one behind.
  iInstance->RemoveCallback(EvtDelete, &ZYLSDM_AppInstance::WhenAppInstanceErased);
  iInstance->AddCallback(EvtDelete, &ZYLSDM_AppInstance::WhenAppInstanceErased);
  InitStaticMeta();
  if (!_meta) _meta = InitSdaiMetaObject(iInstance->GetInstanceType());
  if (traced) trace->TraPrint(ZYLSDM_AppInstanceLifeLevel, "-- ZYLSDM_AppInstance::ZYLSDM_AppInstance --\n");
}

ZYLSDM_AppInstance::~ZYLSDM_AppInstance() {
  // After the instance has been erased or destroyed LiveInstance is null, so the destructor does
  // not touch an instance that may no longer exist.
  if (SdaiAppInstance* instance = LiveInstance()) {
    // The slot is cleared only while it still names this adapter.
    if (instance->OMptr() == this) instance->OMptr(nullptr);
    DesactivateEvents();
    instance->RemoveCallback(EvtDelete, &ZYLSDM_AppInstance::WhenAppInstanceErased);
  }
  SetSdaiReference(nullptr);
  _extraInfo.reset();
  _inverseLinks.reset();
  // Assigned directly, not through ChangeDirectLink, which would wrap this object in a new handle
  // while it is being destroyed.
  _directLink = NULL_var;
}

ZYLSDM_AppInstance* ZYLSDM_AppInstance::Find(SdaiAppInstance* iInstance) {
  // Null means either no instance or an instance that has no adapter yet.
  return iInstance ? static_cast<ZYLSDM_AppInstance*>(iInstance->OMptr()) : nullptr;
}

ZYLSDM_AppInstance* ZYLSDM_AppInstance::Create(SdaiAppInstance* iInstance) {
  if (!iInstance) return nullptr;
  if (ZYLSDM_AppInstance* known = Find(iInstance)) {
    // The adapter in the slot is shared, so the caller needs a count of its own to release later.
    known->AddRef();
    return known;
  }
  return new ZYLSDM_AppInstance(iInstance);
}

void ZYLSDM_AppInstance::remove(int /*iFlag*/) {
  SdaiAppInstance* instance = LiveInstance();
  if (!instance) return;
  // Kept alive through the erasure event that the deletion sends.
  ZYLHandler<ZYLSDM_AppInstance> self(this);
  // Unsubscribing must come before MarkDeleted: DesactivateEvents starts from LiveInstance, which
  // is null once the mark is set.
  DesactivateEvents();
  // With the handler removed and the slot emptied, the deletion below does not run
  // WhenAppInstanceErased for this adapter, and OnDelete goes out once, from here.
  instance->RemoveCallback(EvtDelete, &ZYLSDM_AppInstance::WhenAppInstanceErased);
  if (instance->OMptr() == this) instance->OMptr(nullptr);
  MarkDeleted();
  // The pointed object lets go of this adapter before the instance disappears; the handle above
  // keeps the adapter alive if that was the last outside hold.
  ChangeDirectLink(NULL_var);
  instance->Delete();
  // Sent after the deletion, so receivers find an adapter that already answers as empty.
  if (HasCallbackManager()) GetCallbackManager()->DispatchCallbacks(OnDelete(), nullptr, this);
}

// ------------------------------------------------------------------ values

void ZYLSDM_AppInstance::PutAttr(SDM_Attr* iAttr, const CORBAAny& iValue) {
  SdaiAppInstance* instance = LiveInstance();
  const SdaiAttr* attr = AttrOf(iAttr);
  // A sequence is not accepted as an attribute value and leaves the attribute unchanged.
  // Aggregates are made with CreateAggrInstance and filled through its result.
  if (!instance || !attr || iValue.type() == CORBAAny::tk_sequence) return;
  ZYLSDMValue value;
  value << iValue;
  instance->PutAttr(attr, value.Primitive());
}

void ZYLSDM_AppInstance::PutAttr(const char* iName, const CORBAAny& iValue) {
  SdaiAppInstance* instance = LiveInstance();
  if (!instance || !iName || iValue.type() == CORBAAny::tk_sequence) return;
  ZYLSDMValue value;
  value << iValue;
  instance->PutAttr(iName, value.Primitive());
}

void ZYLSDM_AppInstance::UnsetAttr(SDM_Attr* iAttr) {
  SdaiAppInstance* instance = LiveInstance();
  const SdaiAttr* attr = AttrOf(iAttr);
  if (instance && attr) instance->UnsetAttr(attr);
}

void ZYLSDM_AppInstance::UnsetAttr(const char* iName) {
  SdaiAppInstance* instance = LiveInstance();
  if (instance && iName) instance->UnsetAttr(iName);
}

ZYLBaseUnknown* ZYLSDM_AppInstance::CreateAggrInstance(SDM_Attr* iAttr) {
  SdaiAppInstance* instance = LiveInstance();
  const SdaiAttr* attr = AttrOf(iAttr);
  if (!instance || !attr) return nullptr;
  // The run time makes the aggregate for the attribute, and the caller receives it bound as
  // SDM_AggrInstance.
  return SDMBindInterface(instance->CreateAggrInstance(attr), ZYLSDM_AppInstanceAggrInterface);
}

ZYLBaseUnknown* ZYLSDM_AppInstance::CreateAggrInstance(const char* iName) {
  SdaiAppInstance* instance = LiveInstance();
  if (!instance || !iName) return nullptr;
  return SDMBindInterface(instance->CreateAggrInstance(iName), ZYLSDM_AppInstanceAggrInterface);
}

ZYLBaseUnknown* ZYLSDM_AppInstance::FindEntityInstanceModel(const char* iInterfaceName) {
  SdaiAppInstance* instance = LiveInstance();
  return instance ? SDMBindInterface(instance->FindEntityInstanceModel(), iInterfaceName) : nullptr;
}

const SdaiEntity* ZYLSDM_AppInstance::GetEntity() const {
  ZYLTrace* trace = ZYLSDMDebug();
  trace->TraPrint(ZYLSDM_AppInstanceClassLevel, "++ ZYLSDM_AppInstance::GetEntity ++\n");
  SdaiAppInstance* instance = LiveInstance();
  SdaiModel* model = instance ? instance->FindEntityInstanceModel() : nullptr;
  // The entity is looked up by type name in the instance's own model; an instance without a model
  // gives null.
  const SdaiEntity* entity = model ? model->GetEntityDefinition(instance->GetTypeName()) : nullptr;
  if (!entity) trace->TraPrint(ZYLSDM_AppInstanceClassLevel, "   > NULL\n");
  else trace->TraPrint(ZYLSDM_AppInstanceClassLevel, "   > %s %s", "Entity", instance->GetTypeName());
  return entity;
}

void ZYLSDM_AppInstance::PutExtraInfo(void* iInfo) {
  // Passing the pointer already held must change nothing: reset would release it and then keep the
  // released address. A different pointer replaces the old one, which the holder releases.
  if (iInfo != _extraInfo.get()) _extraInfo.reset(iInfo);
}

// ------------------------------------------------------------------ links

void ZYLSDM_AppInstance::AddInverseLink(const ZYLBaseUnknown_var& iPointing) {
  // The list is made with the first link, so an instance nobody points at carries none.
  if (!_inverseLinks) _inverseLinks = std::make_unique<ZYLListValZYLBaseUnknown_var>();
  _inverseLinks->Append(iPointing);
}

void ZYLSDM_AppInstance::RemoveInverseLink(const ZYLBaseUnknown_var& iPointing) {
  if (!_inverseLinks) return;
  // Only a position above 0 counts as found; an object that is not in the list changes nothing.
  if (int at = _inverseLinks->Locate(iPointing); at > 0) _inverseLinks->RemovePosition(at);
}

ZYLListValZYLBaseUnknown_var ZYLSDM_AppInstance::GetInverseLinks() {
  // The caller gets a copy and can walk it while links are being added or removed.
  return _inverseLinks ? *_inverseLinks : ZYLListValZYLBaseUnknown_var();
}

void ZYLSDM_AppInstance::ChangeDirectLink(const ZYLBaseUnknown_var& iObject) {
  // This instance as the pointing object of the links.
  ZYLBaseUnknown_var self(static_cast<ZYLBaseUnknown*>(this));
  // The old target is told before the new one. Linking again to the same object thus removes one
  // entry and adds one, leaving a single entry; a null object only undoes the old link.
  if (_directLink) {
    ZYLILinkableObject_var linkable(_directLink);
    if (ZYLISymbolicLink* link = linkable ? linkable->GetSymbolicLink() : nullptr) {
      link->RemoveInverseLink(self);
      link->Release();
    }
  }
  _directLink = iObject;
  if (!_directLink) return;
  ZYLILinkableObject_var linkable(_directLink);
  if (ZYLISymbolicLink* link = linkable ? linkable->GetSymbolicLink() : nullptr) {
    link->AddInverseLink(self);
    // The link returned by GetSymbolicLink is given back here, as it is for the old target above.
    link->Release();
  }
}

// ------------------------------------------------------------------ events

void ZYLSDM_AppInstance::ActivateEvents() {
  SdaiAppInstance* instance = LiveInstance();
  if (!instance) return;
  // Clears earlier registrations first, so repeated activation does not make one change arrive
  // twice.
  DesactivateEvents();
  instance->AddCallback(EvtModifyAttribute, &ZYLSDM_AppInstance::WhenAppInstanceModified);
  instance->AddCallback(EvtCreateAggrAttribute, &ZYLSDM_AppInstance::WhenAppInstanceModified);
}

void ZYLSDM_AppInstance::DesactivateEvents() {
  SdaiAppInstance* instance = LiveInstance();
  if (!instance) return;
  instance->RemoveCallback(EvtModifyAttribute, &ZYLSDM_AppInstance::WhenAppInstanceModified);
  instance->RemoveCallback(EvtCreateAggrAttribute, &ZYLSDM_AppInstance::WhenAppInstanceModified);
}

void ZYLSDM_AppInstance::NotifyModified() {
  // The test comes first because GetCallbackManager would turn the events on for an adapter nobody
  // listens to.
  if (HasCallbackManager()) GetCallbackManager()->DispatchCallbacks(OnDataModify(), nullptr, this);
}

void ZYLSDM_AppInstance::WhenAppInstanceErased(SdaiObject* iInstance, void*, const SdaiEventDesc*) {
  auto* instance = dynamic_cast<SdaiAppInstance*>(iInstance);
  ZYLSDM_AppInstance* adapter = Find(instance);
  // An adapter that went through remove has already left the slot, so its deletion is not handled
  // twice.
  if (!adapter) return;
  // Holds the adapter to the end of the function, as undoing the link or a receiver of OnDelete
  // may release the last other reference.
  ZYLHandler<ZYLSDM_AppInstance> keep(adapter);
  // Has to run before MarkDeleted, after which the adapter no longer reaches its instance and
  // could not unsubscribe.
  adapter->DesactivateEvents();
  adapter->MarkDeleted();
  instance->OMptr(nullptr);
  // The pointed object's link holds this adapter: the pair lets go.
  adapter->ChangeDirectLink(NULL_var);
  if (adapter->HasCallbackManager())
    adapter->GetCallbackManager()->DispatchCallbacks(OnDelete(), nullptr, adapter);
}

// Sets the mark and nothing more: the instance is on its way out, so no call is made on it and no
// notification is sent.
void ZYLSDM_AppInstance::WhenAppInstanceDestroyed(void* iSlot, SdaiAppInstance*) {
  // Only this class puts itself into the slot, and takes itself out before
  // it goes: the slot holds a live adapter of the instance.
  static_cast<ZYLSDM_AppInstance*>(iSlot)->MarkDeleted();
}

void ZYLSDM_AppInstance::WhenAppInstanceModified(SdaiObject* iInstance, void*, const SdaiEventDesc* iDesc) {
  auto* instance = dynamic_cast<SdaiAppInstance*>(iInstance);
  ZYLSDM_AppInstance* adapter = Find(instance);
  if (!adapter || !adapter->LiveInstance()) return;
  if (iDesc && iDesc->Type() == EvtCreateAggrAttribute) {
    const auto* attrEvent = dynamic_cast<const SdaiAttrEventDesc*>(iDesc);
    if (attrEvent) {
      SdaiPrimitiveH value = instance->GetAttr(attrEvent->AttrName());
      // Later member changes are reported by the aggregate, not the instance. The new aggregate
      // therefore gets callbacks of its own, or additions and removals in it would go unnoticed; a
      // null aggregate is ignored.
      ZYLSDM_AppInstanceWatchAggregate(value.GetAggr(), instance, true);
    }
  }
  // Receivers may release the adapter while they run; the handle keeps it until the dispatch is
  // over.
  ZYLHandler<ZYLSDM_AppInstance> keep(adapter);
  adapter->NotifyModified();
}

void ZYLSDM_AppInstance::WhenAppInstanceAggrAttrModified(SdaiObject*, void* iReceiver, const SdaiEventDesc*) {
  // The receiver is the instance given when the aggregate was registered, so the adapter is found
  // as it stands now.
  ZYLSDM_AppInstance* adapter = Find(static_cast<SdaiAppInstance*>(iReceiver));
  if (!adapter || !adapter->LiveInstance()) return;
  ZYLHandler<ZYLSDM_AppInstance> keep(adapter);
  adapter->NotifyModified();
}

void ZYLSDM_AppInstance::WhenAppInstanceAggrAttrDeleted(SdaiObject* iAggregate, void* iReceiver,
                                                        const SdaiEventDesc*) {
  // The aggregate's callbacks are taken off even when the instance has no adapter any more.
  ZYLSDM_AppInstanceWatchAggregate(dynamic_cast<SdaiAggrInstance*>(iAggregate),
                                   static_cast<SdaiAppInstance*>(iReceiver), false);
  ZYLSDM_AppInstance* adapter = Find(static_cast<SdaiAppInstance*>(iReceiver));
  if (!adapter) return;
  ZYLHandler<ZYLSDM_AppInstance> keep(adapter);
  // Losing an aggregate value counts as a modification of the instance, so OnDataModify is sent,
  // not OnDelete.
  adapter->NotifyModified();
}

std::ostream& operator<<(std::ostream& oStream, const ZYLSDM_AppInstance& iAdapter) {
  oStream << "Adapter on AppInstance :";
  // Without an instance only the leading text is written; otherwise the number and type name
  // follow.
  if (SdaiAppInstance* instance = iAdapter.GetAppInstance())
    oStream << " #" << instance->GetInstanceNameId() << " " << instance->GetTypeName();
  return oStream;
}
