/*
 * Keeps the volume cell's links to its class, shells and confused volume, and plays its part in
 * the operations between two occurrences. Work on the boundary walks the domains through
 * ForEachShell, which passes over domains that are not shells, and is handed to the shells.
 * Separation, positioning and smartification are double dispatch: the first call gives this volume
 * to the other operand, whose by-volume method does the work. Separation and smartification
 * intersect first, and only then disconnect or duplicate. LinkConfusedVolume keeps the confused
 * link mutual, and isolation raises when it finds it one-sided.
 */
#include "ZYLSubdVolume.h"

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

// Unlinking first clears the partner's back pointer, which would otherwise outlive this volume.
ZYLSubdVolume::~ZYLSubdVolume() {
  LinkConfusedVolume(nullptr);
  ChangeClass(_class, nullptr);
}

// The dimension is tested before the change, so a refused cell leaves the class as it was. A null
// cell clears the class but leaves the owner of the domains unchanged.
void ZYLSubdVolume::SetClass(ZYLCXCell* cell) {
  if (cell && !cell->CastToCell(3)) Raise(ZYLSubdErrAbort, 15);
  ChangeClass(_class, cell);
  if (cell) _domains.SetOwner(cell);
}

// Breaks the former pairs on both sides before making the new one. With A-B and C-D linked,
// A.LinkConfusedVolume(C) clears the links of B and D and leaves A-C.
void ZYLSubdVolume::LinkConfusedVolume(ZYLSubdVolume* volume) {
  if (volume == _confused) return;
  if (volume == this) Raise(ZYLSubdErrAbort, 22);
  // A former partner that already points to another volume keeps that link.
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
  // The line reported tells which entry point was called: 101 for an external shell, 111 for an
  // internal one.
  if (!shell) Raise(ZYLSubdErrAbort, line);
  shell->SetOriVsFederator(orientation);
  shell->SetLocation(location);
  _domains.Add(shell, location);
}

// The orientation and location given at linking are not reset here.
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

// The scratch list of a separation's intersection.
constexpr int32_t ZYLSubdVolumeScratchGrowth = 5;
// The gathered intersection results of a smartification.
constexpr int32_t ZYLSubdVolumeSmartifyGrowth = 20;
// The location a cloned boundary shell is made with (not known yet).
constexpr short ZYLSubdVolumeCloneLocation = 10;

}  // namespace

// The location is written even when the domain is not a shell, so test the returned pointer before
// using it.
ZYLCXShell* ZYLSubdVolume::ShellAt(int32_t index, short* location) const {
  ZYLCXDomain* domain = nullptr;
  short at = 0;
  _domains.Access(index, domain, at);
  if (location) *location = at;
  return dynamic_cast<ZYLCXShell*>(domain);
}

// The subdivision volume comes from the new concrete one and is not made here; this volume's
// shells and contents are not copied.
ZYLSubdOccurence* ZYLSubdVolume::CloneSelf() {
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  if (!body) Raise(ZYLSubdErrAbort, __LINE__);
  ZYLCXVolume* volume = body->CreateVolumeInContainer();
  ZYLSubdVolume* clone = volume ? volume->GetSubdVolume() : nullptr;
  if (!clone) Raise(ZYLSubdErrAbort, __LINE__);
  return clone;
}

void ZYLSubdVolume::IsolateWith(int light) {
  if (_confused) {
    // Checked before anything is cleared, so a one-sided link raises with both volumes still as
    // they were.
    if (_confused->_confused != this) Raise(ZYLSubdErrLinkBroken, __LINE__);
    _confused->_confused = nullptr;
    _confused = nullptr;
  }
  _domains.SubdIsolate(light);
  ZYLSubdUpperDimContainer::Isolate();
}

void ZYLSubdVolume::Isolate() { IsolateWith(0); }
void ZYLSubdVolume::LightIsolate() { IsolateWith(1); }

// The composites are handled before Isolate detaches the domains. The object itself is not deleted
// here.
void ZYLSubdVolume::Destroy(ZYLSubdArrayOccurenceP*) {
  if (_domains.Size() == 0) Raise(ZYLSubdErrAbort, __LINE__);
  DestroyComposites(ZYLSubdFalse);
  Isolate();
}

// The first external shell answers alone: with locations -1, 1, 1 it is the second domain. Without
// an external shell it raises.
ZYLSubdBoundingBox* ZYLSubdVolume::CalculateBoxOnSupport() {
  for (int32_t i = 0; i < _domains.Size(); ++i) {
    short location = 0;
    ZYLCXShell* shell = ShellAt(i, &location);
    if (shell && location == 1) return shell->CalculateBoxOnSupport();
  }
  Raise(ZYLSubdErrAbort, __LINE__);
}

void ZYLSubdVolume::DisconnectBoundary() {
  ForEachShell([](ZYLCXShell* shell) { shell->Disconnect(1); });
}

ZYLSubdStatus ZYLSubdVolume::DisconnectInterior(ZYLSubdArrayOccurenceP* pieces) { return CutSelfOnSkins(pieces); }

void ZYLSubdVolume::SubdCheck() {
  ForEachShell([](ZYLCXShell* shell) { shell->SubdCheck(); });
}

// The selection is held by the composite volume, so reading, setting or toggling it raises until
// there is one.
ZYLSubdCompositeVolume* ZYLSubdVolume::RequiredCompositeVolume(int line) {
  ZYLSubdCompositeVolume* composite = RetrieveCompositeVolume();
  if (!composite) Raise(ZYLSubdErrAbort, line);
  return composite;
}

void ZYLSubdVolume::ToggleSelection() { RequiredCompositeVolume(__LINE__)->ToggleSelection(); }
ZYLSubdBoolean ZYLSubdVolume::RetrieveSelection() { return RequiredCompositeVolume(__LINE__)->RetrieveSelection(); }
void ZYLSubdVolume::SetSelection(ZYLSubdBoolean selection) {
  RequiredCompositeVolume(__LINE__)->SetSelection(selection);
}

// A shell without an explicit shell logs nothing.
void ZYLSubdVolume::LogInJournal(ZYLCXBody* body, int itemType, ZYLSubdArrayOccurenceP& occurrences) {
  ForEachShell([&](ZYLCXShell* shell) {
    if (ZYLCXShell* explicitShell = shell->GetExplicitShell()) explicitShell->LogInJournal(body, itemType, occurrences);
  });
}

ZYLSubdBoolean ZYLSubdVolume::IsTouched() {
  if (GetLowerDimContentsCount() > 0 || GetIsoDimContentsCount() > 0) return ZYLSubdTrue;
  return BoundaryIsTouched();
}

ZYLSubdBoolean ZYLSubdVolume::BoundaryIsTouched() {
  bool touched = false;
  // Once a touched shell is found, the short circuit spares the remaining shells the test, though
  // the walk goes on.
  ForEachShell([&](ZYLCXShell* shell) { touched = touched || shell->IsTouched(); });
  return touched ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLCXShell* ZYLSubdVolume::GetFirstShell() { return dynamic_cast<ZYLCXShell*>(_domains.FirstShellFound()); }

ZYLCXShell* ZYLSubdVolume::CloneBoundary() {
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  if (!body) Raise(ZYLSubdErrAbort, __LINE__);
  // The location 10 is neither external nor internal; linking the shell to a volume replaces it
  // with 1 or -1.
  ZYLCXShell* shell = body->CreateShellInContainer(ZYLSubdVolumeCloneLocation);
  if (!shell) Raise(ZYLSubdErrAbort, __LINE__);
  auto* composite = new ZYLSubdCompositeShell();
  composite->LinkShell(shell);
  return shell;
}

// No orientations are compared: linked volumes count as having the same one, and the link is the
// only condition.
ZYLSubdBoolean ZYLSubdVolume::RetrieveConfusionRelativeOri() {
  if (!_confused) Raise(ZYLSubdErrLinkBroken, __LINE__);
  return ZYLSubdTrue;
}

void ZYLSubdVolume::RetrieveIS(ZYLSubdArrayIntersectionSkinP& skins) {
  ForEachShell([&](ZYLCXShell* shell) { shell->RetrieveIS(skins); });
}

void ZYLSubdVolume::UpdateLinks(int flag) {
  ForEachShell([&](ZYLCXShell* shell) { shell->UpdateLinks(flag); });
}

void ZYLSubdVolume::Flatten() {
  // An empty volume is an error here, whereas UpdateLinks and RetrieveIS simply do nothing on one.
  if (_domains.Size() == 0) Raise(ZYLSubdErrAbort, __LINE__);
  ForEachShell([](ZYLCXShell* shell) { shell->Flatten(); });
}

// --- double dispatch

void ZYLSubdVolume::Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* pieces) {
  if (!other) Raise(ZYLSubdErrAbort, __LINE__);
  // On Replaced, other is detached and then deleted, so the caller must not use that pointer
  // afterwards; with another status it stays alive.
  if (other->IsSeparatedByVolume(this, pieces) == ZYLSubdStatusReplaced) {
    other->Isolate();
    delete other;
  }
}

ZYLSubdStatus ZYLSubdVolume::IsSeparatedByVolume(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) {
  if (!by) Raise(ZYLSubdErrAbort, __LINE__);
  // The intersection's results are dropped with this list; the caller gets only what Disconnect
  // puts in pieces.
  ZYLSubdArrayOccurenceP scratch(ZYLSubdVolumeScratchGrowth);
  IntersectTopology(by, &scratch);
  return Disconnect(pieces);
}

ZYLSubdStatus ZYLSubdVolume::IsSeparatedBySkin(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) {
  ZYLTopRaise(new ZYLSubdVolumeSeparatedBySkinIntError(ZYLSubdErrCopyOrEqualOpIllegal), ZYLSubdVolumeOpsSource,
              __LINE__);
}

void ZYLSubdVolume::Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) {
  if (!other) Raise(ZYLSubdErrAbort, __LINE__);
  position = other->IsPositionnedByVolume(this);
}

void ZYLSubdVolume::Smartify(ZYLSubdOccurence* other, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) {
  if (!other) Raise(ZYLSubdErrAbort, __LINE__);
  // The outputs are crossed because the roles are: in A.Smartify(B, mine, its), B runs the method,
  // so its own form must land in its.
  other->IsSmartifiedByVolume(this, its, mine);
}

namespace {

// The volume itself when it may change, else its smart duplicate in the
// active body.
ZYLSubdOccurence* ZYLSubdVolumeSmartForm(ZYLSubdVolume* volume) {
  // A value that is neither true nor false raises instead of being taken for one of them.
  switch (volume->IsModifiable()) {
    case ZYLSubdTrue: return volume;
    case ZYLSubdFalse: return volume->SmartDuplicate(GetParameters()->GetActiveBody(), nullptr);
    default: ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, ZYLSubdVolumeOpsSource, __LINE__);
  }
}

}  // namespace

void ZYLSubdVolume::IsSmartifiedByVolume(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) {
  auto* other = dynamic_cast<ZYLSubdVolume*>(by);
  if (!other) Raise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArrayOccurenceP results(ZYLSubdVolumeSmartifyGrowth);
  ForEachShell([&](ZYLCXShell* shell) {
    // Each shell meets each shell of the other volume: 2 against 3 gives 6 intersections. Every
    // pair fills a fresh list, and results gathers them all for the reports below.
    other->ForEachShell([&](ZYLCXShell* otherShell) {
      ZYLSubdArrayOccurenceP found(ZYLSubdVolumeSmartifyGrowth);
      shell->IntersectTopology(otherShell, &found, nullptr);
      results.Concat(found);
    });
  });
  // Without a touched shell on this volume, both operands are answered as they are, even frozen
  // ones, and nothing is duplicated.
  if (BoundaryIsTouched() != ZYLSubdTrue) {
    mine = this;
    its = other;
    return;
  }
  // Set before the reports start, and not put back on return.
  GetParameters()->SetCouplingFunction(&ZYLSubdIntersectionVertex::Coupling);
  // Touched shells of either volume receive the results of all pairs, not just their own.
  auto report = [&](ZYLCXShell* shell) {
    if (shell->IsTouched()) shell->ReportAndMissing(&results);
  };
  ForEachShell(report);
  other->ForEachShell(report);
  // Smart forms are taken once the shells of both volumes have reported, so a frozen volume is not
  // duplicated halfway through.
  mine = ZYLSubdVolumeSmartForm(this);
  its = ZYLSubdVolumeSmartForm(other);
}

// The skin does the work with this volume as its partner, hence the crossed outputs, as in
// Smartify.
void ZYLSubdVolume::IsSmartifiedBySkin(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) {
  if (!by) Raise(ZYLSubdErrAbort, __LINE__);
  by->IsSmartifiedByVolume(this, its, mine);
}
