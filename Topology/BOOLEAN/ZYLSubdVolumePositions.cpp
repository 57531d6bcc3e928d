// The subdivision volume's positions: of a point, a face, a skin and a
// shell against the volume, against the 3D disconnector, and the search
// of the coincident volume of the other operand.
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdVolumePositionsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdVolume";

[[noreturn]] void ZYLSubdVolumePositionsToDo(int line) {
  ZYLSubdInternalRaise(ZYLSubdErrToDo, ZYLSubdVolumePositionsSource, line);
}

}  // namespace

ZYLSubdPosition ZYLSubdVolume::CalculatePosition(ZYLMathPoint&) { ZYLSubdVolumePositionsToDo(__LINE__); }
ZYLSubdPosition ZYLSubdVolume::CalculatePosition(ZYLSubdBoundingFace*, ZYLSubdBoolean) {
  ZYLSubdVolumePositionsToDo(__LINE__);
}
ZYLSubdPosition ZYLSubdVolume::AccurateCalculatePosition(ZYLSubdBoundingFace*) { ZYLSubdVolumePositionsToDo(__LINE__); }
ZYLSubdPosition ZYLSubdVolume::CalculatePosition(ZYLSubdIntersectionSkin*) { ZYLSubdVolumePositionsToDo(__LINE__); }
ZYLSubdPosition ZYLSubdVolume::CalculatePosition(ZYLCXShell*) { ZYLSubdVolumePositionsToDo(__LINE__); }
ZYLSubdPosition ZYLSubdVolume::RetrievePositionVs3DDisconnector() { ZYLSubdVolumePositionsToDo(__LINE__); }
void ZYLSubdVolume::EvaluateXYZPointOnBoundary(ZYLMathPoint&) { ZYLSubdVolumePositionsToDo(__LINE__); }
ZYLSubdVolume* ZYLSubdVolume::FindFutureConfusedVolume() { ZYLSubdVolumePositionsToDo(__LINE__); }
ZYLSubdVolume* ZYLSubdVolume::IdentifyConfusedVolume() { ZYLSubdVolumePositionsToDo(__LINE__); }
