/*
 * Wraps an SDAI model in a counted adapter that serves it as a container, naming context, instance
 * factory, linkable object and source of creation events. A record hung on the model's inner
 * record points back to the model's current adapter, and the model holds one reference on that
 * adapter. Creation goes through this record, so asking again for a known model gives the same
 * adapter unless a typed one is requested. When the model is erased or removed, the adapter first
 * cuts its callbacks, record and model pointer, and gives back the model's reference last. From
 * then on its model reads as null and the methods that need one give null or empty results.
 */
#include "ZYLSDM_Model.h"

#include "SdaiSession.h"
#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIDataEvents.h"
#include "ZYLILinkableObject.h"
#include "ZYLISymbolicLink.h"
#include "ZYLLinkServices.h"
#include "ZYLLinkTraces.h"
#include "ZYLMetaClass.h"
#include "ZYLNotifications.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMInterfaces.h"
#include "ZYLSDMTrace.h"
#include "ZYLTrace.h"

#include <cstdio>
#include <cstring>
#include <memory>

ZYLImplementClassNoCreate(ZYLSDM_Model, ZYLSDM_Adapter, ZYLImplementation, "ZYLNull", "ObjectModelerSDM");
ZYLBindInterface(LifeCycleObject, ZYLSDM_Model);
ZYLBindInterface(ZYLINamingContext, ZYLSDM_Model);
ZYLBindInterface(ZYLIContainer, ZYLSDM_Model);
ZYLBindInterface(ZYLIBackup, ZYLSDM_Model);
ZYLBindInterface(ZYLSDMFactory, ZYLSDM_Model);
ZYLBindInterface(GenericFactory, ZYLSDM_Model);
ZYLBindInterface(ZYLILinkableObject, ZYLSDM_Model);
ZYLBindInterface(ZYLIDataEvents, ZYLSDM_Model);

namespace {
// Default base name in InitModelMetaObject. It must stay the name of the class implemented above:
// with another name the lookup would not yield the root metaobject, and a separate class would be
// set up under it.
constexpr const char* ZYLSDM_ModelStaticName = "ZYLSDM_Model";
// Trace level of the adapters' life.
constexpr int ZYLSDM_ModelLifeLevel = 13;
// Trace levels of the links and of the factory.
constexpr int ZYLSDM_ModelLinkLevel = 30;
constexpr int ZYLSDM_ModelFactoryLevel = 1;
// A relative name is one 32-bit name id.
constexpr uint32_t ZYLSDM_ModelRelativeNameSize = sizeof(int32_t);
constexpr uint32_t ZYLSDM_ModelUuidSize = 16;
constexpr const char* ZYLSDM_ModelInstanceInterface = "SDM_AppInstance";
}  // namespace

// ----------------------------------------------------------- session record

SessionModelInfo* SessionModelInfo::Of(SdaiModel* iModel) {
  // The slot is cast without a type check, so nothing but a SessionModelInfo may be stored in it.
  // A model that has no record yet gives null, like a null model.
  if (!iModel || !iModel->InnerRecord()) return nullptr;
  return static_cast<SessionModelInfo*>(iModel->InnerRecord()->OMptr());
}

// Gives the model's record, making an empty one on first use. The back pointer is left for
// BecomeModelAdapter to fill, so a record may exist while Find still answers null.
SessionModelInfo* SessionModelInfo::Ensure(SdaiModel* iModel) {
  if (!iModel || !iModel->InnerRecord()) return nullptr;
  if (SessionModelInfo* known = Of(iModel)) return known;
  auto* record = new SessionModelInfo();
  iModel->InnerRecord()->OMptr(record);
  // The record goes with the model even when no adapter was ever made (a
  // writer's record): the repository's erasure callback drops it.
  if (SdaiRepo* repo = iModel->Repo()) {
    // Taking the registration off before adding it keeps a single one per repository, however many
    // of its models get a record.
    repo->RemoveCallback(EvtClose, &ZYLSDM_Model::WhenModelErased);
    repo->AddCallback(EvtClose, &ZYLSDM_Model::WhenModelErased);
  }
  return record;
}

// The slot is emptied before the record is deleted, so Of cannot hand out a freed record. A null
// model or one without a record is left as it is, which lets callers drop without testing.
void SessionModelInfo::Drop(SdaiModel* iModel) {
  SessionModelInfo* record = Of(iModel);
  if (!record) return;
  iModel->InnerRecord()->OMptr(nullptr);
  delete record;
}

// ------------------------------------------------------------------ adapter

ZYLSDM_Model::ZYLSDM_Model(SdaiModel* iModel, ZYLMetaClass* iMeta)
    : ZYLSDM_Adapter(iModel), _meta(iMeta ? iMeta : InitStaticModelMetaObject()) {
  // An adapter on a null model is still a usable object: it has a metaobject, but no record, no
  // callbacks and no reference held by a model.
  if (!iModel) {
    ZYLSDMDebug()->TraPrint(0, "ZYLSDM_Model : cannot construct an implentation on null pointer\n");
    return;
  }
  // May release the adapter that served the model until now, and so destroy it, before this
  // constructor ends.
  BecomeModelAdapter();
  // One registration per repository finds the model's current adapter; each
  // adapter also has its own, so that one replaced by a newer adapter
  // forgets the model too instead of keeping a dangling pointer.
  if (SdaiRepo* repo = iModel->Repo()) {
    repo->RemoveCallback(EvtClose, &ZYLSDM_Model::WhenModelErased);
    repo->AddCallback(EvtClose, &ZYLSDM_Model::WhenModelErased);
    repo->AddCallback(EvtClose, &ZYLSDM_Model::WhenModelErased, this);
  }
  ZYLTrace* trace = ZYLSDMDebug();
  trace->TraPrint(ZYLSDM_ModelLifeLevel, "ZYLSDM_Model::CONSTRUCTOR : %p\n", static_cast<void*>(this));
  trace->TraPrint(ZYLSDM_ModelLifeLevel, "    SdaiModel : %p\n", static_cast<void*>(iModel));
  trace->TraPrint(ZYLSDM_ModelLifeLevel, "    inner record : %p\n", static_cast<void*>(iModel->InnerRecord()));
  trace->TraPrint(ZYLSDM_ModelLifeLevel, "    session record : %p\n", static_cast<void*>(SessionModelInfo::Of(iModel)));
}

ZYLSDM_Model::~ZYLSDM_Model() {
  ZYLSDMDebug()->TraPrint(ZYLSDM_ModelLifeLevel, "ZYLSDM_Model::DESTRUCTOR : %p\n    %p\n    %d\n",
                          static_cast<void*>(this), static_cast<void*>(SdaiReference()), IsDeleted() ? 1 : 0);
  // GetModel answers null once ForgetModel has run, so an adapter whose model was erased or
  // removed skips the whole clean-up below.
  SdaiModel* model = GetModel();
  // Only the model's current adapter takes the record with it: an adapter
  // replaced by a typed one leaves the newer adapter's record alone.
  if (model && SessionModelInfo::Of(model) && SessionModelInfo::Of(model)->GetBackPointer() == this) {
    ZYLSDMDebug()->TraPrint(ZYLSDM_ModelLifeLevel, "ZYLSDM_Model::destructor : updating back pointer\n");
    SessionModelInfo::Drop(model);
  }
  if (model) {
    // Both unsubscriptions need the model pointer, so they come before it is reset. A registration
    // left behind would later call back with a freed receiver.
    DesactivateEvents();
    if (SdaiRepo* repo = model->Repo()) repo->RemoveCallback(EvtClose, &ZYLSDM_Model::WhenModelErased, this);
  }
  SetSdaiReference(nullptr);
  _meta = nullptr;
}

// Makes this adapter the one Find returns for the model. No reference is added: the flag notes
// that the one from construction now belongs to the model, to be given back by
// ReleaseModelReference.
void ZYLSDM_Model::BecomeModelAdapter() {
  SdaiModel* model = GetModel();
  SessionModelInfo* record = SessionModelInfo::Ensure(model);
  if (!record) return;
  ZYLSDM_Model* previous = record->GetBackPointer();
  // The back pointer moves before the previous adapter is released. In the other order that
  // adapter's destructor would still find itself in the record and delete it while it is in use
  // here.
  record->PutBackPointer(this);
  _modelHoldsReference = true;
  if (previous && previous != this) previous->ReleaseModelReference();
}

void ZYLSDM_Model::ReleaseModelReference() {
  if (!_modelHoldsReference) return;
  // The flag is cleared first because Release may destroy the adapter, after which no member may
  // be touched. It also makes a second call harmless, so replacement, erasure and removal can each
  // call this without counting twice.
  _modelHoldsReference = false;
  Release();
}

// Cuts the ties with the model but keeps the reference the model holds, which the caller gives
// back afterwards. The steps that reach the model through GetModel come first, since resetting the
// pointer and marking the adapter deleted make it answer null.
void ZYLSDM_Model::ForgetModel() {
  DesactivateEvents();
  SdaiModel* model = GetModel();
  if (model && model->Repo()) model->Repo()->RemoveCallback(EvtClose, &ZYLSDM_Model::WhenModelErased, this);
  // A replaced adapter can outlive its replacement while others hold it. The record then names the
  // newer adapter and must stay.
  if (model && SessionModelInfo::Of(model) && SessionModelInfo::Of(model)->GetBackPointer() == this)
    SessionModelInfo::Drop(model);
  SetSdaiReference(nullptr);
  MarkDeleted();
}

// Looks up without creating. Null means that the model has no record, or that its record was made
// without an adapter.
ZYLSDM_Model* ZYLSDM_Model::Find(SdaiModel* iModel) {
  SessionModelInfo* record = SessionModelInfo::Of(iModel);
  return record ? record->GetBackPointer() : nullptr;
}

ZYLSDM_Model* ZYLSDM_Model::Create(SdaiModel* iModel) {
  if (!iModel) {
    ZYLSDMDebug()->TraPrint(0, "ZYLSDM_Model::Create -> cannot construct an implentation on null pointer\n");
    return new ZYLSDM_Model(nullptr, nullptr);
  }
  // The known adapter is returned as it stands, typed or not, and without adding a reference.
  if (ZYLSDM_Model* known = Find(iModel)) return known;
  return new ZYLSDM_Model(iModel, nullptr);
}

// Makes a new adapter even when the model has one: the constructor takes over the back pointer and
// releases the older adapter. Event subscriptions do not move along, so ActivateEvents has to be
// called on the new one.
ZYLSDM_Model* ZYLSDM_Model::CreateTypedModel(SdaiModel* iModel, const char* iTypeName, const char* iBaseName) {
  if (!iTypeName || !iModel) return nullptr;
  return new ZYLSDM_Model(iModel, InitModelMetaObject(iTypeName, iBaseName));
}

ZYLMetaClass* ZYLSDM_Model::InitStaticModelMetaObject() { return MetaObject(); }

// Finds or completes the metaobject of a type and ties it, through its base, to this class. With
// type A and base B both new, B is put under the root and A under B. A later call for A with base
// C returns A still under B, since a type that already has a base is not changed.
ZYLMetaClass* ZYLSDM_Model::InitModelMetaObject(const char* iTypeName, const char* iBaseName) {
  ZYLMetaClass* root = InitStaticModelMetaObject();
  if (!iTypeName) return nullptr;
  ZYLMetaClass* meta = fct_FindMetaObject(iTypeName);
  if (meta == root || meta->GetMetaObjectOfBaseClass()) return meta;
  ZYLMetaClass* base = fct_FindMetaObject(iBaseName ? iBaseName : ZYLSDM_ModelStaticName);
  // The root is left out because it must not become its own base, and a base that already has one
  // keeps its class id and its place in the chain.
  if (base != root && !base->GetMetaObjectOfBaseClass()) {
    base->SetClassId(fct_CreateCLSID());
    base->SetTypeOfClass(ZYLImplementation);
    base->SetMetaObjectOfBaseClass(root);
  }
  meta->SetClassId(fct_CreateCLSID());
  meta->SetTypeOfClass(ZYLImplementation);
  // A type named as its own base stays without one: the chain must not loop.
  if (FAILED(meta->SetMetaObjectOfBaseClass(base))) meta->SetMetaObjectOfBaseClass(root);
  return meta;
}

// The static metaobject stands in once the destructor has cleared _meta. IsA and IsAKindOf go
// through here, so a typed adapter answers with its own type and chain.
ZYLMetaClass* ZYLSDM_Model::GetMetaObject() const { return _meta ? _meta : MetaObject(); }

const char* ZYLSDM_Model::IsA() const { return GetMetaObject()->IsA(); }

int ZYLSDM_Model::IsAKindOf(const char* iClassName) const { return GetMetaObject()->IsAKindOf(iClassName); }

// The other methods take the model from here rather than from the raw reference, so that marking
// the adapter deleted is enough to cut them off.
SdaiModel* ZYLSDM_Model::GetModel() const {
  return IsDeleted() ? nullptr : static_cast<SdaiModel*>(SdaiReference());
}

void ZYLSDM_Model::remove(int /*iFlag*/) {
  ZYLSDMDebug()->TraPrint(ZYLSDM_ModelLifeLevel, "ZYLSDM_Model::remove (begin) : %p\n    %p\n    %d\n",
                          static_cast<void*>(this), static_cast<void*>(SdaiReference()), IsDeleted() ? 1 : 0);
  // Kept alive to the end, whatever the erasure below releases.
  ZYLHandler<ZYLSDM_Model> self(this);
  // An adapter whose model has already gone skips the erasure but is still taken out of its
  // document below.
  if (SdaiModel* model = GetModel()) {
    SdaiRepo* repo = model->Repo();
    // Forgetting comes before the deletion, which raises the erasure callback. By then this
    // adapter's registration and record are gone, so WhenModelErased finds nothing to do and does
    // not release the reference in the middle of the removal.
    ForgetModel();
    if (repo) repo->DeleteModel(model);
  }
  if (ZYLIContainer_var container(this); container) {
    if (ZYLDocument* document = ZYLDocument::GetDocumentOfContainer(container))
      document->RemoveContainerToDocument(container);
  }
  // Needed for an adapter without a model, for which ForgetModel was not called.
  MarkDeleted();
  ZYLSDMDebug()->TraPrint(ZYLSDM_ModelLifeLevel, "ZYLSDM_Model::remove (end) : %p\n    %p\n    %d\n",
                          static_cast<void*>(this), static_cast<void*>(SdaiReference()), IsDeleted() ? 1 : 0);
  // Does nothing if the erasure callback or a newer adapter has already given the reference back.
  // If it was the last outside reference, the local handle keeps the adapter until the return.
  ReleaseModelReference();
}

// Serves two kinds of registration on a repository. With a receiver, it speaks for that adapter
// alone; without one, it finds the model's current adapter through the record. Whichever call
// comes first drops the record of a current adapter, so the other has nothing left to undo.
void ZYLSDM_Model::WhenModelErased(SdaiObject* /*iRepo*/, void* iReceiver, const SdaiEventDesc* iDesc) {
  ZYLSDMDebug()->TraPrint(ZYLSDM_ModelLifeLevel, "ZYLSDM_Model::WhenModelErased : receiver = %p\n", iReceiver);
  auto* model = iDesc ? dynamic_cast<SdaiModel*>(iDesc->Element()) : nullptr;
  if (iReceiver) {
    // An adapter's own registration: only its model concerns it.
    auto* own = static_cast<ZYLSDM_Model*>(iReceiver);
    // The repository reports the erasure of its other models here too. With models A and B in one
    // repository, erasing A also calls B's adapter, which must keep its model.
    if (!model || own->GetModel() != model) return;
    ZYLHandler<ZYLSDM_Model> keep(own);
    own->ForgetModel();
    own->ReleaseModelReference();
    return;
  }
  // An element that is not a model arrives here as null; Find and Drop both accept that.
  ZYLSDM_Model* adapter = Find(model);
  if (!adapter) {
    // A record without adapter (made by a writer) goes with the model.
    SessionModelInfo::Drop(model);
    return;
  }
  adapter->ForgetModel();
  adapter->ReleaseModelReference();
}

// ------------------------------------------------------------------- events

void ZYLSDM_Model::ActivateEvents() {
  ZYLSDMDebug()->TraPrint(ZYLSDM_ModelLifeLevel, "ZYLSDM_Model::ActivateEvents : %p\n    %p\n    %d\n",
                          static_cast<void*>(this), static_cast<void*>(SdaiReference()), IsDeleted() ? 1 : 0);
  SdaiModel* model = GetModel();
  if (!model) return;
  // Registered for this adapter only, so that a replaced adapter's
  // unsubscription leaves the current one's in place.
  model->RemoveCallback(EvtCreate, &ZYLSDM_Model::WhenAppInstanceCreated, this);
  model->AddCallback(EvtCreate, &ZYLSDM_Model::WhenAppInstanceCreated, this);
}

void ZYLSDM_Model::DesactivateEvents() {
  ZYLSDMDebug()->TraPrint(ZYLSDM_ModelLifeLevel, "ZYLSDM_Model::DesactivateEvents : %p\n    %p\n    %d\n",
                          static_cast<void*>(this), static_cast<void*>(SdaiReference()), IsDeleted() ? 1 : 0);
  // Has no effect once the model pointer is gone, which is why ForgetModel and the destructor call
  // it before resetting that pointer.
  if (SdaiModel* model = GetModel()) model->RemoveCallback(EvtCreate, &ZYLSDM_Model::WhenAppInstanceCreated, this);
}

void ZYLSDM_Model::WhenAppInstanceCreated(SdaiObject* iModel, void* iReceiver, const SdaiEventDesc* iDesc) {
  ZYLSDM_Model* adapter = Find(dynamic_cast<SdaiModel*>(iModel));
  // The receiver is compared by address with the model's current adapter and not dereferenced. A
  // replaced adapter that is still subscribed therefore sends nothing, and one creation is not
  // announced twice.
  if (!adapter || adapter != iReceiver || !adapter->GetModel() || !iDesc) return;
  // The reference from the binding and the one from the new notification are both adopted, so they
  // are given back when the handlers go out of scope after the dispatch.
  ZYLBaseUnknown_var created(SDMBindInterface(iDesc->Element(), ZYLSDM_ModelInstanceInterface), ZYLAdopt);
  ZYLHandler<ZYLCreateNotification> notification(new ZYLCreateNotification(created), ZYLAdopt);
  adapter->GetCallbackManager()->DispatchCallbacks(OnCreate(), notification.Get(), adapter);
}

// ---------------------------------------------------------------- container

_SEQUENCE_ZYLBaseUnknown_ptr* ZYLSDM_Model::ListMembers(const char* iInterfaceName) {
  // The caller owns the returned sequence. It is empty, not null, when the model is gone or has no
  // instances.
  auto members = std::make_unique<_SEQUENCE_ZYLBaseUnknown_ptr>();
  SdaiModel* model = GetModel();
  SdaiAggrInstance* instances = model ? model->Contents()->Instances() : nullptr;
  if (!instances) return members.release();
  SdaiIterator walk(instances);
  walk.Beginning();
  while (walk.Next()) {
    // Instances that do not answer the interface are skipped, so the sequence has no null entries
    // and can be shorter than the model's contents: five instances of which two do not bind give a
    // length of 3.
    ZYLBaseUnknown* member = SDMBindInterface(walk.GetCurrentMember(), iInterfaceName);
    if (!member) continue;
    members->length(members->length() + 1);
    (*members)[members->length() - 1] = member;
  }
  return members.release();
}

HRESULT ZYLSDM_Model::ListMembersHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& ioMembers) {
  return static_cast<HRESULT>(ZYLSDMFillHere(ioMembers, ListMembers(iInterfaceName)));
}

// ----------------------------------------------------------- naming context

ZYLBaseUnknown* ZYLSDM_Model::GetObject_B(const _SEQUENCE_octet& iName, const char* iInterfaceName,
                                          ZYLIBindParameters* /*iParameters*/) {
  ZYLTrace* links = ZYLLinkDebugTrace();
  links->TraPrint(ZYLSDM_ModelLinkLevel, "\n> ZYLSDM_Model::GetObject_B <\n");
  SdaiModel* model = GetModel();
  // The length is tested before the copy below, which reads exactly four bytes. A name of another
  // size is not an error, it just designates nothing.
  if (!model || iName.length() != ZYLSDM_ModelRelativeNameSize) return nullptr;
  int32_t nameId = 0;
  // Copied rather than cast because the octets need not be aligned for an integer. The id is in
  // the machine's byte order: on a little-endian machine the bytes 2A 00 00 00 give 42.
  std::memcpy(&nameId, &iName[0], sizeof nameId);
  links->TraPrint(ZYLSDM_ModelLinkLevel, ">   ==> relativeName  = %d<\n", nameId);
  SdaiAppInstance* instance = model->Contents()->InnerRecord()->RetrieveInstance(nameId);
  links->TraPrint(ZYLSDM_ModelLinkLevel, ">   ==> AppInstance   = %p<\n", static_cast<void*>(instance));
  return instance ? SDMBindInterface(instance, iInterfaceName) : nullptr;
}

ZYLBaseUnknown* ZYLSDM_Model::GetObjectW(const ZYLUnicodeString&, const char*, ZYLIBindParameters*) {
  ZYLSDMDebug()->TraPrint(0, "ZYLSDM_Model::GetObjectFromPrintableName : Not yet implemented\n");
  return nullptr;
}

ZYLSequence<ZYLBaseUnknown*>* ZYLSDM_Model::ListNamedObjects(const char*) {
  ZYLSDMDebug()->TraPrint(0, "ZYLSDM_Model::ListNamedObjects : Not yet implemented\n");
  return new ZYLSequence<ZYLBaseUnknown*>;
}

HRESULT ZYLSDM_Model::ListNamedObjectsHere(const char*, ZYLSequence<ZYLBaseUnknown*>&) {
  ZYLSDMDebug()->TraPrint(0, "ZYLSDM_Model::ListNamedObjectsHere : Not yet implemented\n");
  return 0;
}

_SEQUENCE_octet ZYLSDM_Model::GetRelativeName_B(ZYLBaseUnknown*, const char*) { return {}; }
int ZYLSDM_Model::CreateIndex() { return 1; }
int ZYLSDM_Model::UnsetIndex() { return 1; }

HRESULT ZYLSDM_Model::Rollout() { return S_OK; }
HRESULT ZYLSDM_Model::Rollin() { return S_OK; }

// ------------------------------------------------------------------ factory

char* ZYLSDM_Model::GetSchemaName() {
  SdaiModel* model = GetModel();
  const SdaiSchema* schema = model ? model->Underlying_schema() : nullptr;
  // The name is tested before it is read, as a schema may have none set. The result is a strdup
  // copy, which the caller releases with free; null means no model, schema or name.
  return (schema && schema->TestName()) ? strdup(schema->Name()) : nullptr;
}

ZYLBaseUnknown* ZYLSDM_Model::create_instance(const char* iEntityName) {
  ZYLSDMDebug()->TraPrint(ZYLSDM_ModelFactoryLevel, "ZYLSDM_Model::create_instance : beginning\n");
  SdaiModel* model = GetModel();
  // The entity is looked up through the model itself. A missing model, a null name or an unknown
  // entity leaves it null, and nothing is created.
  const SdaiEntity* entity = (model && iEntityName) ? model->GetEntityDefinition(iEntityName) : nullptr;
  SdaiAppInstance* instance = entity ? entity->CreateEntityInstance(model) : nullptr;
  ZYLSDMDebug()->TraPrint(ZYLSDM_ModelFactoryLevel, "ZYLSDM_Model::create_instance : end\n");
  // Bound to the same interface as the objects sent by WhenAppInstanceCreated, so callers and
  // listeners see the instance in the same form.
  return instance ? SDMBindInterface(instance, ZYLSDM_ModelInstanceInterface) : nullptr;
}

int ZYLSDM_Model::supports(const char*) {
  ZYLSDMDebug()->TraPrint(0, "ZYLSDM_Model::supports(key) : On this screen soon\n");
  return 0;
}

ZYLBaseUnknown* ZYLSDM_Model::create_object(const char*, const ZYLListValZYLUnicodeString&) {
  ZYLSDMDebug()->TraPrint(0, "ZYLSDM_Model::create_object(key)  Soon In a Theater near you\n");
  return nullptr;
}

// --------------------------------------------------------------- linkable

ZYLBaseUnknown* ZYLSDM_Model::GetNamingContext(const char*) {
  if (ZYLTrace* trace = ZYLLinkDebugTrace(); trace->IsActive()) {
    trace->TraPrint(0, "\n> ZYLSDM_Model::GetNamingContext <\n");
    trace->TraPrint(0, ">   ==> naming context : %d <\n", 0);
  }
  return nullptr;
}

_SEQUENCE_octet ZYLSDM_Model::GetLastModificationId() { return {}; }

ZYLISymbolicLink* ZYLSDM_Model::GetSymbolicLink() {
  return static_cast<ZYLISymbolicLink*>(ZYLLink_BindInterface(this, ZYLISymbolicLink::ClassName()));
}

void ZYLSDM_Model::GetIdentifier(_SEQUENCE_octet& oIdentifier, uint8_t& oHasUuid) {
  ZYLLinkDebugTrace()->TraPrint(0, "\n> ZYLSDM_Model::GetIdentifier <\n");
  oHasUuid = 1;
  // An adapter without model still gives 16 bytes, all zero.
  oIdentifier.length(0);
  // Cutting the sequence to zero before growing it to 16 keeps octets left by the caller from
  // showing through when there is no model to supply them.
  oIdentifier.length(ZYLSDM_ModelUuidSize);
  SdaiModel* model = GetModel();
  const uint8_t* uuid = model ? model->Uuid() : nullptr;
  if (uuid)
    for (uint32_t i = 0; i < ZYLSDM_ModelUuidSize; ++i) oIdentifier[i] = uuid[i];
  // The text of the identifier is made only for a channel that writes it.
  ZYLTrace* trace = ZYLLinkDebugTrace();
  if (!trace->IsActive()) return;
  // Two hexadecimal digits per byte and a final zero make 33 characters. Byte i goes to position 2
  // * i, and the next write covers its terminator: byte 3 with value 0x0A puts "0a" at positions 6
  // and 7.
  char text[2 * ZYLSDM_ModelUuidSize + 1] = {};
  for (uint32_t i = 0; i < ZYLSDM_ModelUuidSize; ++i)
    std::snprintf(text + 2 * i, 3, "%02x", static_cast<unsigned>(oIdentifier[i]));
  trace->TraPrint(0, "\n>   ==> uuid = %s <\n", text);
}

ZYLDocument* ZYLSDM_Model::GetDocument() {
  // The document is reached through the adapter's container interface, so a model that is in no
  // document's containers has none to give.
  if (IsNull()) return nullptr;
  ZYLIContainer_var container(this);
  return container ? ZYLDocument::GetDocumentOfContainer(container) : nullptr;
}

_SEQUENCE_octet ZYLSDM_Model::GetAdditionalInfos() { return {}; }
_SEQUENCE_octet ZYLSDM_Model::GetStoredName(const ZYLUnicodeString&) { return {}; }
ZYLListValZYLBaseUnknown_var ZYLSDM_Model::ExternalBindPointedObjects(const char*, ZYLIBindParameters*) { return {}; }
// The list is left as the caller passed it, and the pointer is not used, so it may be null.
void ZYLSDM_Model::ListSupportedAreasIdentifier(ZYLListValZYLUnicodeString*, uint8_t& oFlag) { oFlag = 1; }
int ZYLSDM_Model::IsAFilledArea(const ZYLUnicodeString&) { return 0; }
void ZYLSDM_Model::FillArea(const ZYLUnicodeString&, _SEQUENCE_octet, uint8_t) {}
