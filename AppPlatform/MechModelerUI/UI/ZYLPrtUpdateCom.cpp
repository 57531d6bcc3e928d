#include "ZYLPrtUpdateCom.h"

#include "ZYLMfErrUpdate.h"

ZYLError* ZYLPrtUpdateCom::Run() {
  if (!_feature) return nullptr;
  try {
    _feature->Update();
  } catch (ZYLErrorException& e) {
    return e.Take();
  }
  // An update that recorded its failure on the feature instead of raising.
  if (ZYLIUpdateError_var holder{_feature.Get()})
    if (ZYLMfErrUpdate* error = holder->GetUpdateError())
      // A plain error of the same identity: the feature keeps its own.
      return new ZYLError(error->GetId(), error->GetMsgId(), error->GetMsgCatalog());
  return nullptr;
}
