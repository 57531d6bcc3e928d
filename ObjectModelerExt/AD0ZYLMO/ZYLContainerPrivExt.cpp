/*
 * Copies the entity model behind a container and finds the root container of the copy by listing
 * the sub-containers of the new model's plug. The steps run from entity to model to copy, and a
 * null at one of them ends in the same empty answer.
 */
#include "ZYLContainerPrivExt.h"

#include "ZYLIDocumentInterfaces.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOEntity.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLObjectModelerTrace.h"

ZYLImplementClass(ZYLContainerPrivExt, ZYLBaseUnknown, ZYLDataExtension, ZYLMOContainerType, ZYLMOFramework);
ZYLBindInterface(ZYLIDuplicateData, ZYLContainerPrivExt);

namespace {
constexpr int kNoModel = 1;
constexpr int kNotOneRoot = 2;
}  // namespace

ZYLContainerPrivExt::ZYLContainerPrivExt() = default;
ZYLContainerPrivExt::ZYLContainerPrivExt(const ZYLContainerPrivExt&) : ZYLBaseUnknown() {}
ZYLContainerPrivExt::~ZYLContainerPrivExt() = default;

ZYLBaseUnknown_var ZYLContainerPrivExt::Duplicate() {
  ZYLOMTrace(TraceOMZylmo, "\n ZYLContainerPrivExt::Duplicate .");
  ZYLBaseUnknown_var result;
  int rc = 0;
  ZYLMOEntity* entity = GetZYLMOEntity(GetImpl(0));
  ZYLMOModel* model = entity ? entity->IsOfModel() : nullptr;
  ZYLMOModel* copy = model ? model->CopyAndRecover() : nullptr;
  if (!copy) {
    rc = kNoModel;
  } else {
    ZYLOMTrace(TraceOMZylmo, "\n  ZYLContainerPrivExt : model copied");
    copy->MakeCurrent();
    ZYLIContainer_var top(copy->GetPlug());
    ZYLMembersHolder members(top ? top->ListMembers(ZYLIContainer::ClassName()) : nullptr);
    const uint32_t count = members ? members->length() : 0;
    // The answer must be unambiguous: with 0 or 2 root containers nothing is chosen and the result
    // stays empty.
    if (count == 1 && (*members)[0]) {
      result = (*members)[0];
    } else {
      ZYLOMTrace(TraceOMZylmo, "\n WARNING : on trouve %u  rootcontainers dans le plug.", count);
      rc = kNotOneRoot;
    }
    ZYLOMTrace(TraceOMZylmo, "\n ZYLContainerPrivExt : root container retrieved");
  }
  // The code goes only to the trace: 1 when there was no model to copy or the copy failed, 2 when
  // there was not exactly one root. The caller sees an empty handler in both cases.
  ZYLOMTrace(TraceOMZylmo, "\n ZYLContainerPrivExt::Duplicate : rc = %d \n", rc);
  return result;
}
