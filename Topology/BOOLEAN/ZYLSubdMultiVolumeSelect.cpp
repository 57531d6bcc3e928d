// The multi-volume's calling sequences: the intersection test,
// subdivision and selection for relimitation and sewing, the assignment
// of skins to volumes, the relimitation of shells and the recovery of
// missed confusions.
#include "ZYLSubdMultiVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdMultiVolumeSelectSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdMultiVolume";

[[noreturn]] void ZYLSubdMultiVolumeSelectToDo(int line) {
  ZYLSubdInternalRaise(ZYLSubdErrToDo, ZYLSubdMultiVolumeSelectSource, line);
}

}  // namespace

ZYLSubdBoolean ZYLSubdMultiVolume::IntersectTopologyMulti(ZYLSubdMultiVolume*, int*) {
  ZYLSubdMultiVolumeSelectToDo(__LINE__);
}
void ZYLSubdMultiVolume::SubdivideMulti(ZYLSubdMultiVolume*, ZYLSubdArrayOccurenceP*, ZYLSubdArrayCXShellP*, int) {
  ZYLSubdMultiVolumeSelectToDo(__LINE__);
}
void ZYLSubdMultiVolume::SelectMulti(ZYLSubdMultiVolume*, ZYLSubdArrayOccurenceP*, ZYLSubdArrayCXShellP*, ZYLSubdBoolean,
                                     int) {
  ZYLSubdMultiVolumeSelectToDo(__LINE__);
}
void ZYLSubdMultiVolume::SelectMultiForSewing(ZYLSubdArrayCXShellP*, ZYLSubdArrayIntersectionSkinP*) {
  ZYLSubdMultiVolumeSelectToDo(__LINE__);
}
void ZYLSubdMultiVolume::AssignToVolumes(ZYLSubdArrayIntersectionSkinP*) { ZYLSubdMultiVolumeSelectToDo(__LINE__); }
void ZYLSubdMultiVolume::RelimitShells(ZYLSubdMultiVolume*, ZYLSubdArrayIntersectionSkinP*) {
  ZYLSubdMultiVolumeSelectToDo(__LINE__);
}
void ZYLSubdMultiVolume::RelimitShell(ZYLCXShell*, ZYLSubdArrayIntersectionSkinP*) {
  ZYLSubdMultiVolumeSelectToDo(__LINE__);
}
void ZYLSubdMultiVolume::SelectShell(ZYLCXShell*, ZYLSubdArrayIntersectionSkinP*) {
  ZYLSubdMultiVolumeSelectToDo(__LINE__);
}
void ZYLSubdMultiVolume::ComputeMissedConfusions(ZYLSubdMultiVolume*, ZYLSubdArrayIntersectionSkinP*,
                                                 ZYLSubdArrayIntersectionSkinP*) {
  ZYLSubdMultiVolumeSelectToDo(__LINE__);
}
void ZYLSubdMultiVolume::RetrieveLostConfusion(ZYLSubdArrayIntersectionSkinP*) { ZYLSubdMultiVolumeSelectToDo(__LINE__); }
void ZYLSubdMultiVolume::RetrieveIS(ZYLSubdArrayIntersectionSkinP*) { ZYLSubdMultiVolumeSelectToDo(__LINE__); }
