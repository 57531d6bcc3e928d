/*
 * Gives a document the operations on its model: closing deletes the model, compacting collects and
 * checks it, and copying builds a second document around a duplicate of it. MakeCopy streams the
 * containers into the model, duplicates it, creates the new document and hands it the duplicate's
 * root container. GetCopy lends that document and DiscardCopy removes it. While a copy is being
 * made, CopyScope guards the duplicate model and the session's current document and model.
 */
#include "ZYLDocumentExtension.h"

#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMODocDrivers.h"
#include "ZYLMOEntity.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMORoutines.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"

#include <string>

ZYLImplementClass(ZYLDocumentExtension, ZYLBaseUnknown, ZYLDataExtension, "ZYLDocument", ZYLMOFramework);
ZYLBindInterface(ZYLIManage, ZYLDocumentExtension);

namespace {
const char* const kDocumentExtensionContainerName = "ZYLIContainer";
const char* const kDocumentExtensionLifeCycleName = "LifeCycleObject";

// The model copy of a MakeCopy: deleted when the scope ends unless a copy
// document took it; the current model and the session's current document
// are given back.
class CopyScope {
 public:
  // Records both current values when built, so the scope has to exist before the copy's model or
  // document is made current.
  CopyScope() : _model(GiveCurrentModel()), _document(ZYLSession::GetCurrentDoc()) {}
  ~CopyScope() {
    ZYLSession::SetCurrentDoc(_document);
    // The copy may already have gone with its document, so it is deleted only while CheckAdress
    // still knows it. The former model is made current after the deletion, so whatever gimdel
    // leaves current does not last.
    if (_copy && ZYLMOModel::CheckAdress(_copy)) {
      int error = 0;
      gimdel(_copy, error);
    }
    SetCurrentModel(_model);
  }
  CopyScope(const CopyScope&) = delete;
  CopyScope& operator=(const CopyScope&) = delete;
  void Hold(ZYLMOModel* iCopy) { _copy = iCopy; }
  // Cancels the deletion alone; the current document and model are still given back.
  void Keep() { _copy = nullptr; }

 private:
  void* _model;
  ZYLDocument* _document;
  ZYLMOModel* _copy = nullptr;
};

void RemoveDocument(ZYLDocument* iDocument) {
  if (LifeCycleObject_var life{static_cast<ZYLBaseUnknown*>(iDocument)}) life->remove(0);
}
}  // namespace

// Gives back one reference instead of deleting, since the session or others may still hold the
// document.
void ZYLDocumentExtension::Releaser::operator()(ZYLDocument* iDocument) const { iDocument->Release(); }

ZYLDocumentExtension::ZYLDocumentExtension() { ZYLOMTrace(TraceLife, "\n ZYLDocumentExtension constructor."); }

ZYLDocumentExtension::~ZYLDocumentExtension() {
  ZYLOMTrace(TraceLife, "\n ZYLDocumentExtension destructor.");
  DiscardCopy();
}

ZYLDocumentExtension* ZYLDocumentExtension::Of(ZYLDocument* iDocument) {
  ZYLIManage_var manage(static_cast<ZYLBaseUnknown*>(iDocument));
  return manage ? dynamic_cast<ZYLDocumentExtension*>(manage->GetImpl(1)) : nullptr;
}

ZYLDocument* ZYLDocumentExtension::Document() const { return dynamic_cast<ZYLDocument*>(GetImpl(0)); }

int ZYLDocumentExtension::Close() {
  ZYLOMTrace(TraceLife, "\n ZYLDocumentExtension::Close");
  return DeleteZYLMOModel(Document());
}

void ZYLDocumentExtension::Compact() {
  ZYLOMTrace(TraceRoll, "\n ZYLDocumentExtension::Compact");
  ZYLDocument* document = Document();
  if (!document) {
    ZYLOMTrace(TraceRoll, "\n no document found.");
    return;
  }
  ZYLBaseUnknown_var root(document->GetRootContainer(kDocumentExtensionLifeCycleName), ZYLAdopt);
  ZYLMOEntity* entity = root ? GetZYLMOEntity(root->GetImpl(0)) : nullptr;
  if (!entity) {
    ZYLOMTrace(TraceRoll, "\n container root non trouve.");
    return;
  }
  // No return stands between here and SetCurrentModel; an exit added in between would have to
  // restore the current model itself.
  void* current = GiveCurrentModel();
  ZYLMOModel* model = entity->IsOfModel();
  model->MakeCurrent();
  model->GarbageCollector(1);
  model->Checker(0);
  SetCurrentModel(current);
  ZYLOMTrace(TraceRoll, "\n Model Compact successful.");
}

HRESULT ZYLDocumentExtension::MakeCopy() {
  ZYLOMTrace(TraceOMZylmo, "\n ZYLDocumentExtension::MakeCopy.");
  // The copy's name depends on the document's name alone, so a second copy would ask for the same
  // name while the first still exists.
  if (_copy) DiscardCopy();
  ZYLDocument* document = Document();
  // The containers must be streamed first: CopyAndRecover duplicates the model, so data not yet
  // put into it would be absent from the copy.
  if (!document || PutStreamInZYLMO(document) != 0) return E_FAIL;
  ZYLOMTrace(TraceOMZylmo, "\n ZYLDocument::MakeCopy() : copy DATA table updated ");

  ZYLBaseUnknown_var root(document->GetRootContainer(kDocumentExtensionContainerName), ZYLAdopt);
  ZYLMOEntity* entity = root ? GetZYLMOEntity(root->GetImpl(0)) : nullptr;
  ZYLMOModel* model = entity ? entity->IsOfModel() : nullptr;
  ZYLMOModel* modelCopy = model ? model->CopyAndRecover() : nullptr;
  if (!modelCopy) return E_FAIL;
  ZYLOMTrace(TraceOMZylmo, "\n ZYLDocument::MakeCopy() : model copied");

  CopyScope scope;
  scope.Hold(modelCopy);
  modelCopy->MakeCurrent();

  const std::string name = document->StorageName().Std();
  const size_t point = name.rfind('.');
  ZYLDocument* copy = nullptr;
  // "Part.model" gives the type "model" and the name "Part_INTERNALCOPY.model". "Part", ".model"
  // and "Part." lack a type or a stem and give no copy.
  if (point == std::string::npos || point == 0 || point + 1 == name.size()) {
    ZYLOMTrace(TraceOMZylmo, "\n WARNING : Document Type unknown !");
  } else {
    const std::string type = name.substr(point + 1);
    const std::string copyName = name.substr(0, point) + ZYLMOInternalCopyMark + name.substr(point);
    copy = ZYLDocument::Create(type.c_str(), copyName.c_str());
  }
  if (!copy) {
    ZYLOMTrace(TraceOMZylmo, "\n WARNING : Document creation failed !");
    return E_FAIL;
  }

  ZYLOMTrace(TraceOMZylmo, "\n ZYLDocument::MakeCopy() : created doc =%s ", copy->StorageName().ConvertToChar());
  ZYLSession::SetCurrentDoc(copy);
  ZYLMOPlug* top = modelCopy->GetPlug();
  ZYLIContainer_var container(top);
  ZYLMembersHolder members(container ? container->ListMembers(kDocumentExtensionContainerName) : nullptr);
  const uint32_t count = members ? members->length() : 0;
  if (count != 1) {
    ZYLOMTrace(TraceOMZylmo, "\n WARNING : on trouve %u  rootcontainers dans le plug.", count);
    // The new document is removed first; the scope then deletes the duplicate model if it is still
    // there.
    RemoveDocument(copy);
    return E_FAIL;
  }
  ZYLOMTrace(TraceOMZylmo, "\n ZYLDocument::MakeCopy() : root container retrieved");
  copy->AddContainerToDocument((*members)[0]);
  members.reset();
  // The root container now belongs to the copy document, so the scope must no longer delete its
  // model. The AddRef that follows pairs with the Release made by Releaser.
  scope.Keep();
  copy->AddRef();
  _copy.reset(copy);
  ZYLOMTrace(TraceOMZylmo, "\n ZYLDocument::MakeCopy() : root container added to copy document ...Copy successful.");
  return S_OK;
}

HRESULT ZYLDocumentExtension::AcceptCopy(int, int) { return S_OK; }

ZYLDocument* ZYLDocumentExtension::GetCopy() {
  if (!_copy) ZYLOMTrace(TraceOMZylmo, "\n The document has not been copied yet !");
  // Lent to the caller: without a reference of its own, the caller must not use it after the next
  // MakeCopy or DiscardCopy.
  return _copy.get();
}

HRESULT ZYLDocumentExtension::DiscardCopy() {
  ZYLOMTrace(TraceOMZylmo, "\n ZYLDocumentExtension::DiscardCopy.");
  if (!_copy) return S_OK;
  ZYLOMTrace(TraceOMZylmo, "\n ZYLDocument::DiscardCopy() : docname=%s ", _copy->StorageName().ConvertToChar());
  // _copy is emptied before the removal, so a DiscardCopy reached again meanwhile returns at once.
  // The local pointer keeps the reference until RemoveDocument is done.
  const std::unique_ptr<ZYLDocument, Releaser> copy(_copy.release());
  RemoveDocument(copy.get());
  return S_OK;
}
