// The multi-volume: filling from the bodies, its occurrence operations
// and its double dispatch. The calling sequences of relimitation, sewing
// and selection are in ZYLSubdMultiVolumeSelect.cpp.
#include "ZYLSubdMultiVolume.h"

#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdMultiVolumeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdMultiVolume";

[[noreturn]] void ZYLSubdMultiVolumeToDo(int line) {
  ZYLSubdInternalRaise(ZYLSubdErrToDo, ZYLSubdMultiVolumeSource, line);
}

}  // namespace

ZYLSubdMultiVolume::~ZYLSubdMultiVolume() {
  // The removal of the skin shells' interface objects is the builder's; it
  // must not throw here.
  delete _box;
  _box = nullptr;
}

void ZYLSubdMultiVolume::AddVolume(ZYLSubdVolume* volume) { _volumes.Add(volume); }

void ZYLSubdMultiVolume::FillWithBody(ZYLCXBody*) { ZYLSubdMultiVolumeToDo(__LINE__); }
void ZYLSubdMultiVolume::Isolate() { ZYLSubdMultiVolumeToDo(__LINE__); }
ZYLSubdBoundingBox* ZYLSubdMultiVolume::CalculateBoxOnSupport() { ZYLSubdMultiVolumeToDo(__LINE__); }
void ZYLSubdMultiVolume::DisconnectBoundary() { ZYLSubdMultiVolumeToDo(__LINE__); }
ZYLSubdStatus ZYLSubdMultiVolume::DisconnectInterior(ZYLSubdArrayOccurenceP*) { ZYLSubdMultiVolumeToDo(__LINE__); }
void ZYLSubdMultiVolume::SubdCheck() { ZYLSubdMultiVolumeToDo(__LINE__); }
void ZYLSubdMultiVolume::CleanCompatibleResults(ZYLSubdArrayOccurenceP*, ZYLSubdBoolean) {
  ZYLSubdMultiVolumeToDo(__LINE__);
}
void ZYLSubdMultiVolume::DestroyComposites(ZYLSubdBoolean) { ZYLSubdMultiVolumeToDo(__LINE__); }
void ZYLSubdMultiVolume::Separate(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) { ZYLSubdMultiVolumeToDo(__LINE__); }
ZYLSubdStatus ZYLSubdMultiVolume::IsSeparatedByMultiVolume(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) {
  ZYLSubdMultiVolumeToDo(__LINE__);
}
void ZYLSubdMultiVolume::Position(ZYLSubdOccurence*, ZYLSubdPosition&) { ZYLSubdMultiVolumeToDo(__LINE__); }
ZYLSubdOccurence* ZYLSubdMultiVolume::duplicate(ZYLCXBody*, ZYLCXSmartBodyDuplicator*) {
  ZYLSubdMultiVolumeToDo(__LINE__);
}
void ZYLSubdMultiVolume::Smartify(ZYLSubdOccurence*, ZYLSubdOccurence*&, ZYLSubdOccurence*&) {
  ZYLSubdMultiVolumeToDo(__LINE__);
}
void ZYLSubdMultiVolume::IsSmartifiedByMultiVolume(ZYLSubdOccurence*, ZYLSubdOccurence*&, ZYLSubdOccurence*&) {
  ZYLSubdMultiVolumeToDo(__LINE__);
}
void ZYLSubdMultiVolume::RemoveCuttings() { ZYLSubdMultiVolumeToDo(__LINE__); }

ZYLCGAMEM_DEFINE_POOL(ZYLSubdMultiVolume, 10)
