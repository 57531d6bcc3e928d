// The intersection skins in the 3D graph (boundary and internal 3D
// objects), with the composites (adjacency, union), in the building of
// the result (faces into shells, flattening, confusion) and in the
// simplification and the cuttings on the disconnector.
#include "ZYLCellHashTable.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionSkinResultSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionSkin";

[[noreturn]] void ZYLSubdIntersectionSkinResultRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionSkinResultSource, line);
}

}  // namespace

// --- the 3D graph
void ZYLSubdIntersectionSkin::CreateBoundary3DConnectors(ZYLSubdArray3DConnectorP*, ZYLSubdCompositeShell*, int) {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdIntersectionSkin::CreateInternal3DGraphObjects(ZYLSubdArray3DConnectorP*) {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdIntersectionSkin::CleanScarTwin() { ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__); }

// --- composites
void ZYLSubdIntersectionSkin::RetrieveAdjacentComposites(ZYLSubdCompositeVolume**, ZYLSubdCompositeVolume**,
                                                         ZYLSubdCompositeShell**, ZYLSubdCompositeShell**) {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdCompositeVolume* ZYLSubdIntersectionSkin::UniteAdjacentComposites() {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdIntersectionSkin::RetrieveAdjacentCompositeVolumes(ZYLSubdCompositeShell*, ZYLSubdArrayCompositeVolumeP&) {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdBoolean ZYLSubdIntersectionSkin::IsImmersed() { ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdBoolean ZYLSubdIntersectionSkin::RetrieveImmersedIS(ZYLSubdArrayIntersectionSkinP&) {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}

// --- result building
void ZYLSubdIntersectionSkin::FillShell(ZYLCXShell*, ZYLSubdBoolean) {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdIntersectionSkin::FillIS(ZYLSubdIntersectionSkin*, ZYLSubdBoolean) {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdIntersectionSkin::RemoveFromShell(ZYLCXShell*, ZYLSubdBoolean) {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdIntersectionSkin::UpdateLinks(ZYLCXShell*, ZYLSubdBoolean, int) {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdIntersectionSkin::DestroyFaces() { ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdIntersectionSkin::Flatten() { ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdBoolean ZYLSubdIntersectionSkin::DetectConfusion(ZYLSubdIntersectionSkin*) {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdIntersectionSkin::ReplaceFace(ZYLSubdBoundingFace*, ZYLSubdBoundingFace*, ZYLSubdBoolean) {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdIntersectionSkin::ReplaceScarEdges(ZYLCloneManager&) {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdIntersectionSkin::RetrieveMergedCurvesEdges(ZYLSubdArrayCXEdgeP&) {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}

// --- simplification and cuttings
void ZYLSubdIntersectionSkin::AddAdditionalEdgeToSimplify(ZYLSubdEdgeCurve* edge) {
  if (!_additionalEdges) _additionalEdges = new ZYLSubdArrayEdgeCurveP(4);
  _additionalEdges->Add(edge);
}
void ZYLSubdIntersectionSkin::RetrieveCellsToSimplify(ZYLCellHashTable*) {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdIntersectionSkin::EliminateCuttingsOnDisconnector() {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdIntersectionSkin::UpdateScarAndSelectCuttingsOnDisconnector(ZYLSubdIntersectionSkin*) {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}
short ZYLSubdIntersectionSkin::IsToKeepForSewing(ZYLSubdCompositeShell*) {
  ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
}
