#include "ZYLSDM_Model.h"

#include "SdaiSession.h"
#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLSDMTrace.h"
#include "ZYLTrace.h"

ZYLImplementClassNoCreate(ZYLSDM_Model, ZYLSDM_Adapter, ZYLImplementation, "ZYLNull", "ObjectModelerSDM");
ZYLBindInterface(LifeCycleObject, ZYLSDM_Model);

namespace {
constexpr const char* ZYLSDM_ModelStaticName = "ZYLSDM_Model";
// Trace level of the adapters' life.
constexpr int ZYLSDM_ModelLifeLevel = 13;
}  // namespace

// ----------------------------------------------------------- session record

SessionModelInfo* SessionModelInfo::Of(SdaiModel* iModel) {
  if (!iModel || !iModel->InnerRecord()) return nullptr;
  return static_cast<SessionModelInfo*>(iModel->InnerRecord()->OMptr());
}

SessionModelInfo* SessionModelInfo::Ensure(SdaiModel* iModel) {
  if (!iModel || !iModel->InnerRecord()) return nullptr;
  if (SessionModelInfo* known = Of(iModel)) return known;
  auto* record = new SessionModelInfo();
  iModel->InnerRecord()->OMptr(record);
  return record;
}

void SessionModelInfo::Drop(SdaiModel* iModel) {
  SessionModelInfo* record = Of(iModel);
  if (!record) return;
  iModel->InnerRecord()->OMptr(nullptr);
  delete record;
}

// ------------------------------------------------------------------ adapter

ZYLSDM_Model::ZYLSDM_Model(SdaiModel* iModel, ZYLMetaClass* iMeta)
    : ZYLSDM_Adapter(iModel), _meta(iMeta ? iMeta : InitStaticModelMetaObject()) {
  if (!iModel) {
    ZYLSDMDebug()->TraPrint(0, "ZYLSDM_Model : cannot construct an implentation on null pointer\n");
    return;
  }
  BecomeModelAdapter();
  // One registration per repository: the callback finds the adapter itself.
  if (SdaiRepo* repo = iModel->Repo()) {
    repo->RemoveCallback(EvtClose, &ZYLSDM_Model::WhenModelErased);
    repo->AddCallback(EvtClose, &ZYLSDM_Model::WhenModelErased);
  }
  ZYLSDMDebug()->TraPrint(ZYLSDM_ModelLifeLevel, "ZYLSDM_Model::CONSTRUCTOR : %p %p %p\n", static_cast<void*>(this),
                          static_cast<void*>(iModel), static_cast<void*>(SessionModelInfo::Of(iModel)));
}

ZYLSDM_Model::~ZYLSDM_Model() {
  ZYLSDMDebug()->TraPrint(ZYLSDM_ModelLifeLevel, "ZYLSDM_Model::DESTRUCTOR : %p\n", static_cast<void*>(this));
  SdaiModel* model = GetModel();
  // Only the model's current adapter takes the record with it: an adapter
  // replaced by a typed one leaves the newer adapter's record alone.
  if (model && SessionModelInfo::Of(model) && SessionModelInfo::Of(model)->GetBackPointer() == this) {
    ZYLSDMDebug()->TraPrint(ZYLSDM_ModelLifeLevel, "ZYLSDM_Model::destructor : updating back pointer\n");
    SessionModelInfo::Drop(model);
  }
  SetSdaiReference(nullptr);
  _meta = nullptr;
}

void ZYLSDM_Model::BecomeModelAdapter() {
  SdaiModel* model = GetModel();
  SessionModelInfo* record = SessionModelInfo::Ensure(model);
  if (!record) return;
  ZYLSDM_Model* previous = record->GetBackPointer();
  record->PutBackPointer(this);
  _modelHoldsReference = true;
  if (previous && previous != this) previous->ReleaseModelReference();
}

void ZYLSDM_Model::ReleaseModelReference() {
  if (!_modelHoldsReference) return;
  _modelHoldsReference = false;
  Release();
}

void ZYLSDM_Model::ForgetModel() {
  SdaiModel* model = GetModel();
  if (model && SessionModelInfo::Of(model) && SessionModelInfo::Of(model)->GetBackPointer() == this)
    SessionModelInfo::Drop(model);
  SetSdaiReference(nullptr);
  MarkDeleted();
}

ZYLSDM_Model* ZYLSDM_Model::Find(SdaiModel* iModel) {
  SessionModelInfo* record = SessionModelInfo::Of(iModel);
  return record ? record->GetBackPointer() : nullptr;
}

ZYLSDM_Model* ZYLSDM_Model::Create(SdaiModel* iModel) {
  if (!iModel) {
    ZYLSDMDebug()->TraPrint(0, "ZYLSDM_Model::Create -> cannot construct an implentation on null pointer\n");
    return new ZYLSDM_Model(nullptr, nullptr);
  }
  if (ZYLSDM_Model* known = Find(iModel)) return known;
  return new ZYLSDM_Model(iModel, nullptr);
}

ZYLSDM_Model* ZYLSDM_Model::CreateTypedModel(SdaiModel* iModel, const char* iTypeName, const char* iBaseName) {
  if (!iTypeName || !iModel) return nullptr;
  return new ZYLSDM_Model(iModel, InitModelMetaObject(iTypeName, iBaseName));
}

ZYLMetaClass* ZYLSDM_Model::InitStaticModelMetaObject() { return MetaObject(); }

ZYLMetaClass* ZYLSDM_Model::InitModelMetaObject(const char* iTypeName, const char* iBaseName) {
  ZYLMetaClass* root = InitStaticModelMetaObject();
  if (!iTypeName) return nullptr;
  ZYLMetaClass* meta = fct_FindMetaObject(iTypeName);
  if (meta == root || meta->GetMetaObjectOfBaseClass()) return meta;
  ZYLMetaClass* base = fct_FindMetaObject(iBaseName ? iBaseName : ZYLSDM_ModelStaticName);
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

ZYLMetaClass* ZYLSDM_Model::GetMetaObject() const { return _meta ? _meta : MetaObject(); }

const char* ZYLSDM_Model::IsA() const { return GetMetaObject()->IsA(); }

int ZYLSDM_Model::IsAKindOf(const char* iClassName) const { return GetMetaObject()->IsAKindOf(iClassName); }

SdaiModel* ZYLSDM_Model::GetModel() const {
  return IsDeleted() ? nullptr : static_cast<SdaiModel*>(SdaiReference());
}

void ZYLSDM_Model::remove(int /*iFlag*/) {
  ZYLSDMDebug()->TraPrint(ZYLSDM_ModelLifeLevel, "ZYLSDM_Model::remove (begin) : %p\n", static_cast<void*>(this));
  // Kept alive to the end, whatever the erasure below releases.
  ZYLHandler<ZYLSDM_Model> self(this);
  if (SdaiModel* model = GetModel()) {
    SdaiRepo* repo = model->Repo();
    ForgetModel();
    if (repo) repo->DeleteModel(model);
  }
  if (ZYLIContainer_var container(this); container) {
    if (ZYLDocument* document = ZYLDocument::GetDocumentOfContainer(container))
      document->RemoveContainerToDocument(container);
  }
  MarkDeleted();
  ZYLSDMDebug()->TraPrint(ZYLSDM_ModelLifeLevel, "ZYLSDM_Model::remove (end) : %p\n", static_cast<void*>(this));
  ReleaseModelReference();
}

void ZYLSDM_Model::WhenModelErased(SdaiObject* /*iRepo*/, void* iReceiver, const SdaiEventDesc* iDesc) {
  ZYLSDMDebug()->TraPrint(ZYLSDM_ModelLifeLevel, "ZYLSDM_Model::WhenModelErased : receiver = %p\n", iReceiver);
  auto* model = iDesc ? dynamic_cast<SdaiModel*>(iDesc->Element()) : nullptr;
  ZYLSDM_Model* adapter = Find(model);
  if (!adapter) {
    // A record without adapter (made by a writer) goes with the model.
    SessionModelInfo::Drop(model);
    return;
  }
  adapter->ForgetModel();
  adapter->ReleaseModelReference();
}
