// The concrete shell in a boolean run: isolation, its composite shell and
// the propagation of its position against the 3D disconnector, the faces
// of 3D bars, its box, its journal and its check.
#include "ZYLCXShell.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXShellCompositeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLCXShell";

[[noreturn]] void ZYLCXShellCompositeToDo(int line) {
  ZYLSubdInternalRaise(ZYLSubdErrToDo, ZYLCXShellCompositeSource, line);
}

}  // namespace

void ZYLCXShell::Isolate() { ZYLCXShellCompositeToDo(__LINE__); }

void ZYLCXShell::LightIsolate() {
  // Without composite shell there is nothing to drop.
  if (_composite) ZYLCXShellCompositeToDo(__LINE__);
}

void ZYLCXShell::Destroy(ZYLSubdArrayOccurenceP*) { ZYLCXShellCompositeToDo(__LINE__); }
void ZYLCXShell::Flatten() { ZYLCXShellCompositeToDo(__LINE__); }
ZYLSubdCompositeShell* ZYLCXShell::CreateComposite() { ZYLCXShellCompositeToDo(__LINE__); }
ZYLSubdCompositeShell* ZYLCXShell::CreateEmptyComposite() { ZYLCXShellCompositeToDo(__LINE__); }
void ZYLCXShell::PropagatePositionVs3DDisconnector() { ZYLCXShellCompositeToDo(__LINE__); }
void ZYLCXShell::Export3DBarFaces(ZYLSubd3DBar*) { ZYLCXShellCompositeToDo(__LINE__); }
void ZYLCXShell::UpdateLinks(int) { ZYLCXShellCompositeToDo(__LINE__); }
ZYLSubdBoundingBox* ZYLCXShell::CalculateBoxOnSupport() { ZYLCXShellCompositeToDo(__LINE__); }
void ZYLCXShell::LogInJournal(ZYLCXBody*, int, ZYLSubdArrayOccurenceP&) { ZYLCXShellCompositeToDo(__LINE__); }
void ZYLCXShell::SubdCheck() { ZYLCXShellCompositeToDo(__LINE__); }
