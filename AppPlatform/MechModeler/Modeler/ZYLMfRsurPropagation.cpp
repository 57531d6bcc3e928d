/*
 * Keeps on a reference surface the propagation handed to it last. The interface is bound under a
 * condition, so a B-rep feature that does not answer ZYLIMfRsur does not answer this one either.
 */
#include "ZYLMfRsurPropagation.h"

#include <utility>

#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"

ZYLDefineInterface(ZYLIMfRsurPropagation,
                   {0x5b81d3b9, 0x2c47, 0x4e19, {0xa6, 0x3d, 0x71, 0x0e, 0x9c, 0x52, 0x18, 0x19}});
ZYLImplementClass(ZYLMfRsurPropagationExt, ZYLBaseUnknown, ZYLDataExtension, MfBrep, "MechModeler");

namespace {

// Only a reference surface carries a propagation.
int MfIsReferenceSurface(ZYLBaseUnknown* iFeature, const IID*) {
  ZYLIMfRsur_var surface(iFeature);
  return surface ? 1 : 0;
}

}  // namespace

ZYLBindInterfaceIf(ZYLIMfRsurPropagation, ZYLMfRsurPropagationExt, &MfIsReferenceSurface);

void ZYLMfRsurPropagationExt::SetPropagation(std::unique_ptr<ZYLMfPropagation> iPropagation, const std::string& iMode) {
  // Init has to run before the move, which leaves iPropagation null. A null argument skips it.
  if (iPropagation) iPropagation->Init(iPropagation->GetBody(), iPropagation->GetInitialCells(), iMode);
  _propagation = std::move(iPropagation);
}
