/*
 * Makes container entities and, when no father supplies a model, the model to hold them. Create
 * checks its arguments, finds or allocates the model, adds the entity, makes a new model current
 * and attaches the plug last. The refused late type is process-wide and stays set between calls.
 */
#include "ZYLMOContainer.h"

#include "ZYLMODataPlug.h"
#include "ZYLMOModel.h"

#include <memory>
#include <string>

namespace {
// The late type Create refuses (RefuseTypeForTest); empty: none.
std::string& ZYLMOContainerRefusedType() {
  static std::string refused;
  return refused;
}
}  // namespace

void ZYLMOContainer::RefuseTypeForTest(const char* iType) { ZYLMOContainerRefusedType() = iType ? iType : ""; }

ZYLMOEntity* ZYLMOContainer::Create(ZYLMOEntity* iFather, int& oError, ZYLMOPlug* iPlug, const char* iType,
                                    int iFlags, const void* iInitial, int iPrimary, int iSecondary,
                                    const char* iSuperType) {
  oError = 0;
  // The null and empty tests come first, so the string comparison never sees a null type and the
  // default empty refused type matches nothing.
  if (!iType || !*iType || iFlags != 0 || iInitial || (iFather && iFather->IsErased()) ||
      ZYLMOContainerRefusedType() == iType) {
    oError = ZYLMOErrInvalid;
    return nullptr;
  }
  const char* superType = iSuperType && *iSuperType ? iSuperType : ZYLMOContainerTypeName;
  // Owns a freshly allocated model until the entity exists; if AddEntity fails, the return frees
  // it.
  std::unique_ptr<ZYLMOModel> newModel;
  ZYLMOModel* model = iFather ? iFather->IsOfModel() : nullptr;
  if (!model) {
    ZYLMOWord* index = nullptr;
    ZYLMOWord* data = nullptr;
    newModel.reset(ZYLMOModel::Allocate(-1, nullptr, 0, 0, index, data, oError));
    if (!newModel) return nullptr;
    model = newModel.get();
  }
  ZYLMOEntity* container =
      model->AddEntity(iFather ? iFather : model, iPrimary, iSecondary, iType, superType, oError);
  if (!container) return nullptr;
  if (newModel) {
    model->SetRootContainer(container);
    model->MakeCurrent();
    newModel.release();
  }
  ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Inside, "ZYLMOContainer::Create <%s-%s> jele=%d mnum=%p\n", iType,
                 superType, container->GetJele(), static_cast<void*>(model));
  if (iPlug) {
    container->_plug = iPlug;
    // Uses only a plug-in already installed; unlike GetPlug, this does not load one.
    if (ZYLMODataPlug::_DataPlugIn) ZYLMODataPlug::_DataPlugIn->synchronize(iPlug, container);
  }
  return container;
}
