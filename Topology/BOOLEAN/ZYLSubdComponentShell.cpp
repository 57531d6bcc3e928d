// The component shells: orientation against the material and the
// federator of a coincident composite.
#include "ZYLSubdComponentShell.h"

#include "ZYLCXShell.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"

namespace {

// Answers two questions for a shell component: its orientation once its composite's federator is
// counted, and which federator lies behind the one other component that shares the same geometry
// with a wanted orientation; broken links raise rather than return.
const char* const ZYLSubdComponentShellSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdComponentShell";

[[noreturn]] void ZYLSubdComponentShellRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdComponentShellSource, line);
}

}  // namespace

ZYLSubdComponentShell::~ZYLSubdComponentShell() {
  // Both pointers are only dropped here, not deleted.
  _composite = nullptr;
  _shared = nullptr;
}

ZYLSubdBoolean ZYLSubdComponentShell::RetrieveOriVsMaterial() {
  if (!_composite) ZYLSubdComponentShellRaise(ZYLSubdErrLinkBroken, __LINE__);
  // A concrete shell takes precedence: when it has no federator the stored orientation is returned
  // as it is, and the composite's own federator is not consulted.
  if (ZYLCXShell* shell = _composite->GetShell()) {
    if (!shell->GetFederator()) return _oriVsComposite;
    return ZYLSubdOrientationProduct(shell->GetOriVsFederator(), _oriVsComposite);
  }
  if (!_composite->GetCompositeFederator()) return _oriVsComposite;
  return ZYLSubdOrientationProduct(_composite->GetOriVsCompositeFederator(), _oriVsComposite);
}

ZYLSubdUpperDimContainer* ZYLSubdComponentShell::IdentifyConfusedFederator(ZYLSubdBoolean side) {
  if (!_shared) ZYLSubdComponentShellRaise(ZYLSubdErrAbort, __LINE__);
  const ZYLSubdBoolean wanted = ZYLSubdOrientationProduct(_oriVsComposite, side);
  // Anything but true or false stops here, before it could be compared with the sharings'
  // orientations.
  if (wanted != ZYLSubdTrue && wanted != ZYLSubdFalse) ZYLSubdComponentShellRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  ZYLSubdArrayComponentShellP& sharings = _shared->GetSharings();
  ZYLCXShell* found = nullptr;
  for (int32_t i = 0; i < sharings.GetCount(); ++i) {
    ZYLSubdComponentShell* other = sharings[i];
    if (other == this || !other || other->GetOriVsComposite() != wanted) continue;
    ZYLSubdCompositeShell* composite = other->GetComposite();
    if (!composite) ZYLSubdComponentShellRaise(ZYLSubdErrLinkBroken, __LINE__);
    ZYLCXShell* shell = composite->GetShell();
    // A match without a concrete shell is passed over and does not count as a duplicate.
    if (!shell) continue;
    // A second match raises, so the answer never depends on the order of the sharings.
    if (found) ZYLSubdComponentShellRaise(ZYLSubdErrLinkBroken, __LINE__);
    found = shell;
  }
  // Null means either no match or a matching shell without federator.
  return found ? found->GetFederator() : nullptr;
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdComponentShell, 50)
