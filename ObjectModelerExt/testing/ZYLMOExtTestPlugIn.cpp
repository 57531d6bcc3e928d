#include "ZYLMOExtTestPlugIn.h"

#include "ZYLMOEntity.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOPlug.h"

ZYLMOExtTestPlugIn::ZYLMOExtTestPlugIn()
    : ZYLMOTestPlugIn([](ZYLMOEntity*, const char* iType, const char* iSuperType) -> ZYLMOPlug* {
        return new ZYLMOPlug(iType, iSuperType);
      },
                      [](ZYLMOPlug* iPlug, ZYLMOEntity* iEntity) { iPlug->Synchronise(iEntity); }) {}

ZYLMOExtTestPlugIn::~ZYLMOExtTestPlugIn() = default;

void ZYLMOExtTestPlugIn::synchronize(ZYLMOPlug* iPlug, ZYLMOEntity* iEntity) {
  ZYLMOTestPlugIn::synchronize(iPlug, iEntity);
  if (iPlug && !iEntity) iPlug->ReleaseEntityReference();
}

void ZYLMOExtTestPlugIn::DynamicPlug(ZYLMOEntity* iEntity, const char* iName1, const char* iName2,
                                     ZYLMOPlug*& oPlug) {
  ZYLMOTestPlugIn::DynamicPlug(iEntity, iName1, iName2, oPlug);
  ZYLMOPlug* plug = oPlug;
  if (!plug) return;
  ZYLIStream_var streamed(plug);
  if (!streamed) return;
  int words = 0;
  ZYLMOWord* block = iEntity->DataAccess(ZYLMOBlockContainerStream, words);
  if (!block) block = iEntity->DataAccess(ZYLMOBlockOldStream, words);
  if (!block) return;
  ZYLStreamArea area;
  area.Put(block);
  area.length(static_cast<uint32_t>(words) * sizeof(ZYLMOWord));
  try {
    if (streamed->UnStream(&area) != 0) ++_unstreamFailures;
  } catch (...) {
    streamed = NULL_var;
    oPlug = nullptr;
    plug->Synchronise(nullptr);
    plug->ReleaseEntityReference();
    throw;
  }
}
