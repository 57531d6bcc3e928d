/*
 * Forwards the store's plug requests to this library's plug routines and counts the unstreams that
 * answered non-zero.
 */
#include "ZYLMOExtTestPlugIn.h"

#include "ZYLMOEntity.h"
#include "ZYLMOPlug.h"

ZYLMOExtTestPlugIn::ZYLMOExtTestPlugIn()
    : ZYLMOTestPlugIn(nullptr, nullptr) {}

ZYLMOExtTestPlugIn::~ZYLMOExtTestPlugIn() = default;

void ZYLMOExtTestPlugIn::synchronize(ZYLMOPlug* iPlug, ZYLMOEntity* iEntity) {
  ZYLMODebugLine(ZYLMODebugLifeCycle, ZYLMODebugMark::Inside, "ZYLMOExtTestPlugIn::synchronize Plug=%p Entity=%p\n",
                 static_cast<void*>(iPlug), static_cast<void*>(iEntity));
  ZYLMOSynchronisePlug(iPlug, iEntity);
}

void ZYLMOExtTestPlugIn::DynamicPlug(ZYLMOEntity* iEntity, const char* iName1, const char* iName2,
                                     ZYLMOPlug*& oPlug) {
  // Cleared first, so that an error passing out of the call below leaves the caller with null, not
  // an old pointer.
  oPlug = nullptr;
  HRESULT unstream = 0;
  oPlug = ZYLMOMakeDynamicPlug(iEntity, iName1, iName2, unstream);
  if (unstream != 0) ++_unstreamFailures;
}
