// The subdivision volume's composite volume, its cutting by the skins
// inside it (the 3D graph), the trimmed result, the manifolds, the
// duplication into another body and the self-intersection check.
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdVolumeCompositesSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdVolume";

[[noreturn]] void ZYLSubdVolumeCompositesToDo(int line) {
  ZYLSubdInternalRaise(ZYLSubdErrToDo, ZYLSubdVolumeCompositesSource, line);
}

}  // namespace

ZYLSubdCompositeVolume* ZYLSubdVolume::RetrieveCompositeVolume() { ZYLSubdVolumeCompositesToDo(__LINE__); }
ZYLSubdCompositeVolume* ZYLSubdVolume::CreateCompositeVolume() { ZYLSubdVolumeCompositesToDo(__LINE__); }
int32_t ZYLSubdVolume::GetNbComponents() { ZYLSubdVolumeCompositesToDo(__LINE__); }
void ZYLSubdVolume::CleanCompatibleResults(ZYLSubdArrayOccurenceP*, ZYLSubdBoolean) {
  ZYLSubdVolumeCompositesToDo(__LINE__);
}
void ZYLSubdVolume::DestroyComposites(ZYLSubdBoolean) { ZYLSubdVolumeCompositesToDo(__LINE__); }
void ZYLSubdVolume::SimplifyConfusion() { ZYLSubdVolumeCompositesToDo(__LINE__); }
ZYLSubdCompositeVolume* ZYLSubdVolume::DisjointComposite() { ZYLSubdVolumeCompositesToDo(__LINE__); }
void ZYLSubdVolume::RetrieveAdjacentTrimmedOccurences(ZYLSubdArrayOccurenceP&) { ZYLSubdVolumeCompositesToDo(__LINE__); }
void ZYLSubdVolume::PropagateManifolds(ZYLCXDomain*, ZYLSubdArrayOccurenceP*) { ZYLSubdVolumeCompositesToDo(__LINE__); }
void ZYLSubdVolume::BuildTrimmedOccurence(ZYLBody*, ZYLDomain*, ZYLSubdArrayOccurenceP&, ZYLSubdArrayOccurenceP&) {
  ZYLSubdVolumeCompositesToDo(__LINE__);
}
ZYLSubdOccurence* ZYLSubdVolume::DuplicateInBody(ZYLCXBody*) { ZYLSubdVolumeCompositesToDo(__LINE__); }
void ZYLSubdVolume::Create3DGraphObjects(ZYLSubdArray3DConnectorP*, ZYLSubd3DPath*) {
  ZYLSubdVolumeCompositesToDo(__LINE__);
}
ZYLSubdStatus ZYLSubdVolume::CutSelfOnSkins(ZYLSubdArrayOccurenceP*) { ZYLSubdVolumeCompositesToDo(__LINE__); }
ZYLSubdBoolean ZYLSubdVolume::CheckSelfIntersection(ZYLListPtrZYLCell*, int) { ZYLSubdVolumeCompositesToDo(__LINE__); }
