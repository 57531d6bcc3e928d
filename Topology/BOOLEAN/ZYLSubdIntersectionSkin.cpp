// The intersection skins: links, positions against the 3D disconnector,
// federators, checks and dumps. Their part in the 3D graph, the
// composites and the result is in ZYLSubdIntersectionSkinResult.cpp.
#include "ZYLSubdIntersectionSkin.h"

#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionSkinSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionSkin";

[[noreturn]] void ZYLSubdIntersectionSkinRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionSkinSource, line);
}

int32_t ZYLSubdIntersectionSkinIdCounter = 0;

}  // namespace

ZYLSubdIntersectionSkin::ZYLSubdIntersectionSkin() : _id(ZYLSubdIntersectionSkinIdCounter++) {}

ZYLSubdIntersectionSkin::~ZYLSubdIntersectionSkin() {
  delete _additionalEdges;
  _additionalEdges = nullptr;
  _container = nullptr;
  _bar = nullptr;
}

void ZYLSubdIntersectionSkin::ResetIds() { ZYLSubdIntersectionSkinIdCounter = 0; }

void ZYLSubdIntersectionSkin::Isolate() { ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdIntersectionSkin::SetContainerDimension(int32_t dimension) {
  if (dimension != 1 && dimension != -1) ZYLSubdIntersectionSkinRaise(ZYLSubdErrAbort, __LINE__);
}

void ZYLSubdIntersectionSkin::RetrieveFederators(ZYLCXBody*, ZYLSubdUpperDimContainer*&, ZYLSubdUpperDimContainer*&) {
  ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdIntersectionSkin::ToggleSelection() {
  if (_selection == ZYLSubdTrue || _selection == ZYLSubdFalse) _selection = static_cast<ZYLSubdBoolean>(-_selection);
}

ZYLSubdPosition ZYLSubdIntersectionSkin::IsPositionnedByVolume(ZYLSubdOccurence*) {
  ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdPosition ZYLSubdIntersectionSkin::IsPositionnedByMultiVolume(ZYLSubdOccurence*) {
  ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__);
}

// --- links
void ZYLSubdIntersectionSkin::LinkSharedFace(ZYLSubdBoundingFace*, ZYLSubdBoolean) {
  ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdIntersectionSkin::LinkSharing(ZYLSubdComponentShell*) { ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdIntersectionSkin::UnlinkSharing(ZYLSubdComponentShell*) { ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdIntersectionSkin::Link3DBar(ZYLSubd3DBar*, ZYLSubdBoolean) { ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdIntersectionSkin::Unlink3DBar(ZYLSubd3DBar*) { ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__); }

// --- geometry
void ZYLSubdIntersectionSkin::EvaluateGeometricalMiddle(ZYLMathPoint&) {
  ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__);
}
int64_t ZYLSubdIntersectionSkin::EvaluateComplexity() { ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__); }

// --- positions
void ZYLSubdIntersectionSkin::ExpandByPropagationVs3DDisconnector(ZYLCXShell*) {
  ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdPosition ZYLSubdIntersectionSkin::RetrieveScarPosition() { ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdPosition ZYLSubdIntersectionSkin::RetrievePositionVsWire(ZYLCXBody*) {
  ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdPosition ZYLSubdIntersectionSkin::GetPositionInOptimizedUnionCase() {
  ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdBoolean ZYLSubdIntersectionSkin::Has3DDisconnector(ZYLSubdVolume*, int) {
  ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__);
}

// --- checks and dumps
void ZYLSubdIntersectionSkin::CheckScar() { ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdIntersectionSkin::Dump() { ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdIntersectionSkin::DumpScarEdges() { ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdIntersectionSkin::DumpPropag() { ZYLSubdIntersectionSkinRaise(ZYLSubdErrToDo, __LINE__); }

ZYLCGAMEM_DEFINE_POOL(ZYLSubdIntersectionSkin, 50)
