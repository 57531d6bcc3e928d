/*
 * Keeps the process-wide current project as a bare pointer, which the destructor clears only when
 * it names the dying object.
 */
#include "ZYLMOPrjEntity.h"

namespace {
ZYLMOPrjEntity* ZYLMOPrjEntityCurrent = nullptr;
}

ZYLMOPrjEntity::ZYLMOPrjEntity(const char* iPath) : _path(iPath ? iPath : "") {}

ZYLMOPrjEntity::~ZYLMOPrjEntity() {
  if (ZYLMOPrjEntityCurrent == this) ZYLMOPrjEntityCurrent = nullptr;
}

void ZYLMOPrjEntity::SetCurrent() { ZYLMOPrjEntityCurrent = this; }

ZYLMOPrjEntity* ZYLMOPrjEntity::GetCurrent() { return ZYLMOPrjEntityCurrent; }
