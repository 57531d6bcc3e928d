// The composite shells: links, queries, geometry, the 3D graph objects,
// selection, building of the concrete shell and edits. The teardown and
// the simplification are in ZYLSubdCompositeShellTeardown.cpp.
#include "ZYLSubdCompositeShell.h"

#include "ZYLCellHashTable.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdCompositeShellSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdCompositeShell";

[[noreturn]] void ZYLSubdCompositeShellRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdCompositeShellSource, line);
}

}  // namespace

ZYLSubdCompositeShell::~ZYLSubdCompositeShell() {
  delete _box;
  _box = nullptr;
  _federator = nullptr;
  _shell = nullptr;
}

// --- links
void ZYLSubdCompositeShell::LinkComponent(ZYLSubdComponentShell*, ZYLSubdBoolean) {
  ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeShell::UnlinkComponent(ZYLSubdComponentShell*) { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeShell::LinkShell(ZYLCXShell*) { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeShell::UnlinkShell(ZYLCXShell*) { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }

// --- queries
ZYLSubdIntersectionSkin* ZYLSubdCompositeShell::GetSingleShared() { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
ZYLCXShell* ZYLSubdCompositeShell::RetrieveEquivalentShell() { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeShell::GetFaces(ZYLSubdArrayBoundingFaceP&) { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeShell::GetFacesAndOri(ZYLSubdArrayBoundingFaceP&, ZYLSubdArrayBoolean&) {
  ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdBoundingBox* ZYLSubdCompositeShell::CalculateBoxOnSupport() { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
int64_t ZYLSubdCompositeShell::EvaluateComplexity() { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdBoolean ZYLSubdCompositeShell::IsExternal() { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdBoolean ZYLSubdCompositeShell::CalculateHasAdjacentComposites() {
  ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeShell::RetrieveAdjacentCompositeVolumes(ZYLSubdArrayCompositeVolumeP&) {
  ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeShell::RetrieveImmersedIS(ZYLSubdArrayIntersectionSkinP&) {
  ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeShell::IdentifyAdjacentFederators(ZYLSubdArrayOccurenceP&, ZYLSubdArrayOccurenceP&) {
  ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdBoolean ZYLSubdCompositeShell::AlreadyIntersectedWith(ZYLSubdCompositeShell*) {
  ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeShell::DeclareIntersectedWith(ZYLSubdCompositeShell*) {
  ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__);
}

// --- geometry
ZYLSubdPosition ZYLSubdCompositeShell::MathematicalCalculatePosition(ZYLMathPoint&) {
  ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdBoolean ZYLSubdCompositeShell::CalculateOrientation() { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }

// --- 3D graph
void ZYLSubdCompositeShell::Create3DGraphObjects(ZYLSubdArray3DConnectorP*, ZYLSubd3DPath*, int) {
  ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeShell::Export3DBarShared(ZYLSubd3DBar*) { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeShell::BuildConnectedDomains(ZYLSubdArrayCXShellP&) {
  ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeShell::BuildConnectedISs(ZYLSubdArrayIntersectionSkinP&) {
  ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__);
}

// --- selection
void ZYLSubdCompositeShell::ToggleSelection() { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdStatus ZYLSubdCompositeShell::IsSelected(ZYLSubdBoolean) { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeShell::IsSelectedForSewing() { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeShell::SelectComplementary(ZYLSubdCompositeShell*, ZYLSubdIntersectionSkin*) {
  ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeShell::RemoveShared(ZYLSubdIntersectionSkin*) { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeShell::RemoveTwiceShared(ZYLSubdIntersectionSkin*) {
  ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__);
}

// --- building
ZYLCXShell* ZYLSubdCompositeShell::BuildShell() { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdCompositeShell* ZYLSubdCompositeShell::BuildCopy() { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeShell::UpdateLinks(int) { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }

// --- edits
void ZYLSubdCompositeShell::ReplaceFace(ZYLCell*, ZYLCell*, ZYLSubdBoolean) {
  ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeShell::ReplaceFace(ZYLSubdBoundingFace*, ZYLSubdBoundingFace*, ZYLSubdBoolean) {
  ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeShell::ReplaceScarEdges(ZYLCloneManager&) { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeShell::CleanScarTwin() { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeShell::EliminateCuttingsOnDisconnector() { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdCompositeShell::Dump() { ZYLSubdCompositeShellRaise(ZYLSubdErrToDo, __LINE__); }

ZYLCGAMEM_DEFINE_POOL(ZYLSubdCompositeShell, 50)
