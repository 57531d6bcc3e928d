// Dropping an occurrence during a skin relimitation.
#include "ZYLSubdSkinRelimit.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdSkinRelimitSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdSkinRelimit";

}  // namespace

void RemoveOccIfModifiableForSkinRelimit(ZYLSubdOccurence*) {
  ZYLSubdInternalRaise(ZYLSubdErrToDo, ZYLSubdSkinRelimitSource, __LINE__);
}
