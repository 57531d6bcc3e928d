// The composite volumes: links to their composite shells, forwards,
// merging across a removed skin, building and connecting the volume.
#include "ZYLSubdCompositeVolume.h"

#include "ZYLSubdCompositeShell.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdCompositeVolumeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdCompositeVolume";

[[noreturn]] void ZYLSubdCompositeVolumeRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdCompositeVolumeSource, line);
}

}  // namespace

ZYLSubdCompositeVolume::~ZYLSubdCompositeVolume() {
  _external = nullptr;
  _manifold = nullptr;
}

void ZYLSubdCompositeVolume::LinkExternalCompositeShell(ZYLSubdCompositeShell*, ZYLSubdBoolean) {
  ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeVolume::UnlinkExternalCompositeShell(ZYLSubdCompositeShell*) {
  ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeVolume::LinkInternalCompositeShell(ZYLSubdCompositeShell*, ZYLSubdBoolean) {
  ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeVolume::Isolate() { ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeVolume::Destroy(ZYLSubdBoolean) { ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeVolume::Reset() { ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeVolume::ToggleSelection() { ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeVolume::RetrieveImmersedIS(ZYLSubdArrayIntersectionSkinP&) {
  ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeVolume::CleanScarTwin() { ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeVolume::RetrieveAdjacentCompositeVolumes(ZYLSubdArrayCompositeVolumeP&) {
  ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeVolume::Create3DGraphObjects(ZYLSubdArray3DConnectorP*, ZYLSubd3DPath*, int) {
  ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdBoolean ZYLSubdCompositeVolume::CalculateHasAdjacentComposites() {
  ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdCompositeVolume::SelectComplementary(ZYLSubdCompositeVolume*, ZYLSubdCompositeShell*) {
  ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdVolume* ZYLSubdCompositeVolume::BuildVolume() { ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdVolume* ZYLSubdCompositeVolume::RetrieveVolume() { ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeVolume::Connections() { ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubdCompositeVolume* ZYLSubdCompositeVolume::BuildCopy() { ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdCompositeVolume::Dump() { ZYLSubdCompositeVolumeRaise(ZYLSubdErrToDo, __LINE__); }

ZYLCGAMEM_DEFINE_POOL(ZYLSubdCompositeVolume, 50)
