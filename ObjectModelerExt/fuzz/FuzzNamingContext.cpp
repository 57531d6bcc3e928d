// libFuzzer target of the resolution of binary names read from documents:
// the input is resolved as a whole name by the naming contexts of a fixed
// model's root container, of a container below it (with and without its
// record index), of the model itself and of a model document listing the
// root container. Whatever is found must be an element of that model; no
// name may read past its end, recurse without bound or crash.
//
// The model (records in creation order): root (1) {a (2) {e (3)}, f (4)}.
#include "ZYLDocument.h"
#include "ZYLILinkableObject.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMONamingContextForDoc.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Model {
  ZYLMOExtTestPlugIn _plugIn;
  ZYLMOModel* _model = nullptr;
  ZYLINamingContext_var _contexts[5];
};

Model& TheModel() {
  static Model* model = [] {
    ZYLSession* session = nullptr;
    if (FAILED(Create_Session("fuzz session", session))) std::abort();
    ZYLObject::DefType("FuzzCont", "ZYLContainer");
    ZYLObject::DefType("FuzzElement", "ZYLElement");
    auto* m = new Model;
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer("FuzzCont", nullptr, 1, nullptr);
    if (!root) std::abort();
    m->_model = root->GetEntity()->IsOfModel();
    int error = 0;
    ZYLMOEntity* a = m->_model->AddEntity(root->GetEntity(), 3, 46, "FuzzCont", "ZYLContainer", error);
    ZYLMOEntity* e = a ? m->_model->AddEntity(a, 1, 1, "FuzzElement", "ZYLElement", error) : nullptr;
    ZYLMOEntity* f = m->_model->AddEntity(root->GetEntity(), 3, 46, "FuzzCont", "ZYLContainer", error);
    if (!e || !f) std::abort();
    ZYLMOEntity* indexed = m->_model->AddEntity(root->GetEntity(), 3, 46, "FuzzCont", "ZYLContainer", error);
    ZYLDocument* document = ZYLDocument::Create(ZYLMOModelDocumentType, "");
    document->AddContainerToDocument(root);
    m->_contexts[0] = ZYLINamingContext_var(root);
    m->_contexts[1] = ZYLINamingContext_var(a->GetPlug());
    m->_contexts[2] = ZYLINamingContext_var(m->_model->GetPlug());
    m->_contexts[3] = ZYLINamingContext_var(document);
    m->_contexts[4] = ZYLINamingContext_var(indexed->GetPlug());
    for (const ZYLINamingContext_var& c : m->_contexts)
      if (!c) std::abort();
    m->_contexts[4]->CreateIndex();
    m->_model->MakeCurrent();
    return m;
  }();
  return *model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  Model& model = TheModel();
  // An exact-size copy, so that a read past the end is seen.
  const _SEQUENCE_octet name(static_cast<uint32_t>(size), data);
  for (const ZYLINamingContext_var& context : model._contexts) {
    ZYLBaseUnknown* found = context->GetObject_B(name, "LifeCycleObject", nullptr);
    if (!found) continue;
    ZYLMOEntity* entity = GetZYLMOEntity(found->GetImpl(0));
    if (!entity || entity->IsOfModel() != model._model) std::abort();
    found->Release();
  }
  return 0;
}
