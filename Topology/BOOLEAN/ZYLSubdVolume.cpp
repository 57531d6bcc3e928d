#include "ZYLSubdVolume.h"

#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLTopologyErrors.h"

ZYLSubdVolume::~ZYLSubdVolume() {
  LinkConfusedVolume(nullptr);
  ChangeClass(_class, nullptr);
}

void ZYLSubdVolume::SetClass(ZYLCXCell* cell) {
  if (cell && !cell->CastToCell(3)) Raise(ZYLSubdErrAbort, 15);
  ChangeClass(_class, cell);
  if (cell) _domains.SetOwner(cell);
}

void ZYLSubdVolume::LinkConfusedVolume(ZYLSubdVolume* volume) {
  if (volume == _confused) return;
  if (volume == this) Raise(ZYLSubdErrAbort, 22);
  if (_confused && _confused->_confused == this) _confused->_confused = nullptr;
  _confused = volume;
  if (volume) {
    if (volume->_confused && volume->_confused != this) volume->_confused->_confused = nullptr;
    volume->_confused = this;
  }
}

ZYLSubdBoolean ZYLSubdVolume::IsModifiable() {
  if (!_class) Raise(ZYLSubdErrLinkBroken, 30);
  return _class->IsFrozen() ? ZYLSubdFalse : ZYLSubdTrue;
}

// --- shells

void ZYLSubdVolume::LinkShell(ZYLCXShell* shell, ZYLSubdBoolean orientation, short location, int line) {
  if (!shell) Raise(ZYLSubdErrAbort, line);
  shell->SetOriVsFederator(orientation);
  shell->SetLocation(location);
  _domains.Add(shell, location);
}

void ZYLSubdVolume::UnlinkShell(ZYLCXShell* shell, int line) {
  if (!shell) Raise(ZYLSubdErrAbort, line);
  shell->SetFederator(nullptr);
  _domains.Remove(shell);
}

void ZYLSubdVolume::LinkExternalShell(ZYLCXShell* shell, ZYLSubdBoolean orientation) {
  LinkShell(shell, orientation, 1, 101);
}
void ZYLSubdVolume::LinkInternalShell(ZYLCXShell* shell, ZYLSubdBoolean orientation) {
  LinkShell(shell, orientation, -1, 111);
}
void ZYLSubdVolume::UnlinkExternalShell(ZYLCXShell* shell) { UnlinkShell(shell, 121); }
void ZYLSubdVolume::UnlinkInternalShell(ZYLCXShell* shell) { UnlinkShell(shell, 131); }

ZYLCGAMEM_DEFINE_POOL(ZYLSubdVolume, 50)

// --- occurrence

namespace {

const char* const ZYLSubdVolumeOpsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdVolume";

[[noreturn]] void ZYLSubdVolumeToDo(int line) { ZYLSubdInternalRaise(ZYLSubdErrToDo, ZYLSubdVolumeOpsSource, line); }

}  // namespace

ZYLSubdOccurence* ZYLSubdVolume::CloneSelf() { ZYLSubdVolumeToDo(__LINE__); }
void ZYLSubdVolume::Isolate() { ZYLSubdVolumeToDo(__LINE__); }
void ZYLSubdVolume::LightIsolate() { ZYLSubdVolumeToDo(__LINE__); }
void ZYLSubdVolume::Destroy(ZYLSubdArrayOccurenceP*) { ZYLSubdVolumeToDo(__LINE__); }
ZYLSubdBoundingBox* ZYLSubdVolume::CalculateBoxOnSupport() { ZYLSubdVolumeToDo(__LINE__); }
void ZYLSubdVolume::DisconnectBoundary() { ZYLSubdVolumeToDo(__LINE__); }
ZYLSubdStatus ZYLSubdVolume::DisconnectInterior(ZYLSubdArrayOccurenceP*) { ZYLSubdVolumeToDo(__LINE__); }
void ZYLSubdVolume::SubdCheck() { ZYLSubdVolumeToDo(__LINE__); }
void ZYLSubdVolume::ToggleSelection() { ZYLSubdVolumeToDo(__LINE__); }
ZYLSubdBoolean ZYLSubdVolume::RetrieveSelection() { ZYLSubdVolumeToDo(__LINE__); }
void ZYLSubdVolume::SetSelection(ZYLSubdBoolean) { ZYLSubdVolumeToDo(__LINE__); }
void ZYLSubdVolume::LogInJournal(ZYLCXBody*, int, ZYLSubdArrayOccurenceP&) { ZYLSubdVolumeToDo(__LINE__); }
ZYLSubdBoolean ZYLSubdVolume::IsTouched() { ZYLSubdVolumeToDo(__LINE__); }
ZYLSubdBoolean ZYLSubdVolume::BoundaryIsTouched() { ZYLSubdVolumeToDo(__LINE__); }
ZYLCXShell* ZYLSubdVolume::GetFirstShell() { ZYLSubdVolumeToDo(__LINE__); }
ZYLCXShell* ZYLSubdVolume::CloneBoundary() { ZYLSubdVolumeToDo(__LINE__); }
ZYLSubdBoolean ZYLSubdVolume::RetrieveConfusionRelativeOri() { ZYLSubdVolumeToDo(__LINE__); }
void ZYLSubdVolume::RetrieveIS(ZYLSubdArrayIntersectionSkinP&) { ZYLSubdVolumeToDo(__LINE__); }
void ZYLSubdVolume::UpdateLinks(int) { ZYLSubdVolumeToDo(__LINE__); }
void ZYLSubdVolume::Flatten() { ZYLSubdVolumeToDo(__LINE__); }

// --- double dispatch

void ZYLSubdVolume::Separate(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) { ZYLSubdVolumeToDo(__LINE__); }
ZYLSubdStatus ZYLSubdVolume::IsSeparatedByVolume(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) {
  ZYLSubdVolumeToDo(__LINE__);
}
ZYLSubdStatus ZYLSubdVolume::IsSeparatedBySkin(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) {
  ZYLSubdVolumeToDo(__LINE__);
}
void ZYLSubdVolume::Position(ZYLSubdOccurence*, ZYLSubdPosition&) { ZYLSubdVolumeToDo(__LINE__); }
void ZYLSubdVolume::Smartify(ZYLSubdOccurence*, ZYLSubdOccurence*&, ZYLSubdOccurence*&) { ZYLSubdVolumeToDo(__LINE__); }
void ZYLSubdVolume::IsSmartifiedByVolume(ZYLSubdOccurence*, ZYLSubdOccurence*&, ZYLSubdOccurence*&) {
  ZYLSubdVolumeToDo(__LINE__);
}
void ZYLSubdVolume::IsSmartifiedBySkin(ZYLSubdOccurence*, ZYLSubdOccurence*&, ZYLSubdOccurence*&) {
  ZYLSubdVolumeToDo(__LINE__);
}
