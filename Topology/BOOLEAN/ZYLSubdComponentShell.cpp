// The component shells: orientation against the material and the
// federator of a coincident composite.
#include "ZYLSubdComponentShell.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdComponentShellSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdComponentShell";

[[noreturn]] void ZYLSubdComponentShellRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdComponentShellSource, line);
}

}  // namespace

ZYLSubdComponentShell::~ZYLSubdComponentShell() {
  _composite = nullptr;
  _shared = nullptr;
}

ZYLSubdBoolean ZYLSubdComponentShell::RetrieveOriVsMaterial() { ZYLSubdComponentShellRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdUpperDimContainer* ZYLSubdComponentShell::IdentifyConfusedFederator(ZYLSubdBoolean) {
  ZYLSubdComponentShellRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdComponentShell, 50)
