// The multi-volume: filling from the bodies, its occurrence operations
// and its double dispatch. The calling sequences of relimitation, sewing
// and selection are in ZYLSubdMultiVolumeSelect.cpp.
#include "ZYLSubdMultiVolume.h"

#include <memory>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLCXSmartBodyDuplicator.h"
#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLKRNContainer.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdFirstError.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdRecords.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdMultiVolumeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdMultiVolume";

[[noreturn]] void ZYLSubdMultiVolumeRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdMultiVolumeSource, line);
}

// The math box of an occurrence's XYZ box on support (0x2000d when any
// link of the chain is missing).
const ZYLMathBox& ZYLSubdMultiVolumeMathBox(ZYLSubdBoundingBox* box, int line) {
  ZYLSubdBoundingBoxXYZ* xyz = box ? box->GetXYZ() : nullptr;
  const ZYLMathBox* math = xyz ? xyz->GetMathBox() : nullptr;
  if (!math) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, line);
  return *math;
}

// A skin shell whose interface object the multi-volume takes away at its
// end: in a run, without federator, not frozen and still alive.
bool ZYLSubdMultiVolumeRemovesShell(ZYLCXShell* shell) {
  return shell && !shell->IsDeleted() && !shell->IsFrozen() && !shell->GetFederator();
}

}  // namespace

ZYLSubdMultiVolume::~ZYLSubdMultiVolume() {
  if (_ownerSlot && *_ownerSlot == this) *_ownerSlot = nullptr;
  // Never raises: a skin shell without container, or a session flag other
  // than True or False, was refused by Isolate. Whatever the container
  // refuses stays with it.
  if (GetParameters()->GetSubdSession() == ZYLSubdTrue) {
    for (int32_t i = 0; i < _shells.GetCount(); ++i) {
      ZYLCXShell* shell = _shells[i];
      if (!ZYLSubdMultiVolumeRemovesShell(shell)) continue;
      ZYLKRNContainer* container = shell->GetContainer();
      if (!container) continue;
      try {
        container->Remove(shell);
      } catch (ZYLErrorException& e) {
        if (ZYLError* error = e.Take()) error->Flush();
      } catch (...) {
        // The container keeps what it cannot let go.
      }
    }
  }
  delete _box;
  _box = nullptr;
}

void ZYLSubdMultiVolume::AddVolume(ZYLSubdVolume* volume) { _volumes.Add(volume); }

void ZYLSubdMultiVolume::AddShell(ZYLCXShell* shell) { _shells.Add(shell); }

void ZYLSubdMultiVolume::FillWithBody(ZYLCXBody* body) {
  if (!body) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 60);
  ZYLMathBox accumulated;
  if (_box) accumulated = ZYLSubdMultiVolumeMathBox(_box, 63);
  for (int32_t d = 1; d <= body->GetNbDomains(); ++d) {
    ZYLCXDomain* domain = body->GetDomainImpl(d);
    if (!domain) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 66);
    if (ZYLCXLump* lump = domain->CastToLump()) {
      for (int32_t v = 1; v <= lump->GetNbVolumes(); ++v) {
        ZYLCXCell* cell = lump->GetCell(v);
        ZYLCXVolume* volume = cell ? cell->CastToVolume() : nullptr;
        if (!volume) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 71);
        ZYLSubdVolume* subd = volume->GetSubdVolume();
        if (!subd) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 73);
        AddVolume(subd);
        accumulated.SetToUnion(ZYLSubdMultiVolumeMathBox(subd->CalculateBoxOnSupport(), 75));
      }
    } else if (ZYLCXShell* shell = domain->CastToShell()) {
      AddShell(shell);
      accumulated.SetToUnion(ZYLSubdMultiVolumeMathBox(shell->CalculateBoxOnSupport(), 81));
    } else {
      ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 83);
    }
  }
  // The box grows in place: the new one replaces the old.
  auto grown = std::make_unique<ZYLSubdBoundingBoxXYZ>(accumulated);
  delete _box;
  _box = grown.release();
}

void ZYLSubdMultiVolume::Isolate() {
  ZYLSubdOccurence::Isolate();
  if (_volumes.GetCount() != 0) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 94);
  // What the destructor will do must be possible: it may not raise.
  const ZYLSubdBoolean session = GetParameters()->GetSubdSession();
  if (session != ZYLSubdTrue && session != ZYLSubdFalse) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 98);
  if (session == ZYLSubdTrue)
    for (int32_t i = 0; i < _shells.GetCount(); ++i)
      if (ZYLSubdMultiVolumeRemovesShell(_shells[i]) && !_shells[i]->GetContainer())
        ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 102);
  // The skin shells go to the active body: it must be there before the
  // first shell loses its composite.
  ZYLCXBody* active = GetParameters()->GetActiveBody();
  if (_only3D && _shells.GetCount() > 0 && !active) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 108);
  for (int32_t i = 0; i < _shells.GetCount(); ++i) {
    ZYLCXShell* shell = _shells[i];
    if (_only3D) {
      ZYLSubdCompositeShell::DestroyOf(shell, ZYLSubdFalse);
      active->AddDomainImpl(shell);
      continue;
    }
    if (shell->GetFederator()) {
      shell->UnlinkUsedFaces(0);
    } else {
      shell->UnlinkUsedFaces(1);
      ZYLSubdCompositeShell::DestroyOf(shell, ZYLSubdFalse);
      if (!shell->IsFrozen()) shell->Isolate();
    }
  }
  if (_only3D) _shells.RemoveAllFrom(0);
}

ZYLSubdBoundingBox* ZYLSubdMultiVolume::CalculateBoxOnSupport() {
  if (!_box) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 126);
  return _box;
}

void ZYLSubdMultiVolume::DisconnectBoundary() {
  for (int32_t i = 0; i < _volumes.GetCount(); ++i) _volumes[i]->DisconnectBoundary();
  for (int32_t i = 0; i < _shells.GetCount(); ++i) _shells[i]->Disconnect(1);
}

ZYLSubdStatus ZYLSubdMultiVolume::DisconnectInterior(ZYLSubdArrayOccurenceP* results) {
  if (!results) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 136);
  const int32_t first = results->GetCount();
  for (int32_t i = 0; i < _volumes.GetCount(); ++i) {
    ZYLSubdOccurence* volume = _volumes[i];
    const ZYLSubdBoolean touched = volume->IsTouched();
    if (touched == ZYLSubdFalse) {
      results->Add(volume);
      continue;
    }
    if (touched != ZYLSubdTrue) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 145);
    const ZYLSubdBoolean modifiable = volume->IsModifiable();
    if (volume->DisconnectInterior(results) != ZYLSubdStatusReplaced) continue;
    if (modifiable == ZYLSubdTrue) {
      volume->Isolate();
      delete volume;
    } else if (modifiable == ZYLSubdFalse) {
      volume->DestroyComposites(ZYLSubdFalse);
    } else {
      ZYLSubdMultiVolumeRaise(ZYLSubdErrInvalidBoolean, 154);
    }
  }
  for (int32_t i = first; i < results->GetCount(); ++i) {
    auto* volume = dynamic_cast<ZYLSubdVolume*>((*results)[i]);
    if (!volume || volume->GetConfusedVolume()) continue;
    if (ZYLSubdVolume* confused = volume->IdentifyConfusedVolume()) volume->LinkConfusedVolume(confused);
  }
  _volumes.RemoveAllFrom(0);
  return ZYLSubdStatusReplaced;
}

void ZYLSubdMultiVolume::SubdCheck() {
  for (int32_t i = 0; i < _volumes.GetCount(); ++i) _volumes[i]->SubdCheck();
  for (int32_t i = 0; i < _shells.GetCount(); ++i) _shells[i]->SubdCheck();
}

void ZYLSubdMultiVolume::CleanCompatibleResults(ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean simplify) {
  if (results && results->GetCount() > 0) (*results)[0]->CleanCompatibleResults(results, simplify);
}

void ZYLSubdMultiVolume::DestroyComposites(ZYLSubdBoolean simplify) {
  // Every volume's and shell's composites go, whatever one of them
  // raises; the first error is the caller's.
  ZYLSubdFirstError errors;
  for (int32_t i = 0; i < _volumes.GetCount(); ++i) errors.Run([&] { _volumes[i]->DestroyComposites(simplify); });
  for (int32_t i = 0; i < _shells.GetCount(); ++i)
    errors.Run([&] { ZYLSubdCompositeShell::DestroyOf(_shells[i], simplify); });
  errors.Rethrow();
}

void ZYLSubdMultiVolume::Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* pieces) {
  if (!other) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 180);
  if (other->IsSeparatedByMultiVolume(this, pieces) == ZYLSubdStatusReplaced) {
    other->Isolate();
    delete other;
  }
}

ZYLSubdStatus ZYLSubdMultiVolume::IsSeparatedByMultiVolume(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) {
  auto* caller = dynamic_cast<ZYLSubdMultiVolume*>(by);
  if (!caller) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 189);
  ZYLSubdArrayIntersectionSkinP mineSkins(2);
  ZYLSubdArrayIntersectionSkinP itsSkins(2);
  // A line of contact ending inside a face is eliminated with its twin
  // when that face is cut; cut after the face its twin lies in, it would
  // have parted that face already. The operand holding such a line alone
  // is cut first: the result does not hang on the operands' order.
  if (HoldsLineOfContactEndingInside() && !caller->HoldsLineOfContactEndingInside()) {
    caller->RelimitShells(this, &mineSkins);
    RelimitShells(caller, &itsSkins);
  } else {
    RelimitShells(caller, &itsSkins);
    caller->RelimitShells(this, &mineSkins);
  }
  ComputeMissedConfusions(caller, &mineSkins, &itsSkins);
  return Disconnect(pieces);
}

void ZYLSubdMultiVolume::Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) {
  if (!other) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 199);
  position = other->IsPositionnedByMultiVolume(this);
}

ZYLSubdOccurence* ZYLSubdMultiVolume::duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  if (!body) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 161);
  for (int32_t i = 0; i < _volumes.GetCount(); ++i) {
    ZYLSubdOccurence* volume = _volumes[i];
    const ZYLSubdBoolean touched = volume->IsTouched();
    if (touched == ZYLSubdTrue) {
      const ZYLSubdBoolean modifiable = volume->IsModifiable();
      if (modifiable == ZYLSubdFalse)
        _volumes[i] = volume->duplicate(body, duplicator);
      else if (modifiable != ZYLSubdTrue)
        ZYLSubdMultiVolumeRaise(ZYLSubdErrInvalidBoolean, 177);
    } else if (touched == ZYLSubdFalse) {
      if (ZYLCXCell* cell = volume->GetClass()) cell->Activate(body, 1);
    } else {
      ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 185);
    }
  }
  for (int32_t i = 0; i < _shells.GetCount(); ++i) {
    ZYLCXShell* shell = _shells[i];
    if (!shell->ZYLKRNObject::IsTouched() || !shell->IsFrozen()) continue;
    ZYLSubdBoolean orientation = ZYLSubdUnset;
    auto* skin = dynamic_cast<ZYLSubdSkin*>(shell->GetFederator());
    if (skin) {
      orientation = shell->GetOriVsFederator();
      skin->UnlinkOpenShell(shell);
    }
    ZYLCXTopology* image = shell->duplicate(body, duplicator);
    ZYLCXShell* duplicated = image ? image->CastToShell() : nullptr;
    if (!duplicated) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 208);
    if (skin) skin->LinkOpenShell(duplicated, orientation);
    _shells[i] = duplicated;
  }
  return this;
}

void ZYLSubdMultiVolume::Smartify(ZYLSubdOccurence* other, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) {
  if (!other) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 224);
  other->IsSmartifiedByMultiVolume(this, its, mine);
}

void ZYLSubdMultiVolume::IsSmartifiedByMultiVolume(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine,
                                                   ZYLSubdOccurence*& its) {
  auto* caller = dynamic_cast<ZYLSubdMultiVolume*>(by);
  if (!caller) ZYLSubdMultiVolumeRaise(ZYLSubdErrAbort, 231);
  const ZYLSubdBoolean met = IntersectTopologyMulti(caller, nullptr);
  if (met == ZYLSubdTrue) {
    ZYLSubdParameters* parameters = GetParameters();
    ZYLCXBody* active = parameters->GetActiveBody();
    const auto duplicator = std::make_unique<ZYLCXSmartBodyDuplicator>(nullptr, active, parameters->GetJournal());
    mine = SmartDuplicate(active, duplicator.get());
    its = caller->SmartDuplicate(active, duplicator.get());
  } else if (met == ZYLSubdFalse) {
    mine = this;
    its = caller;
  } else {
    ZYLSubdMultiVolumeRaise(ZYLSubdErrInvalidBoolean, 244);
  }
}

void ZYLSubdMultiVolume::RemoveCuttings() {
  // Each cell is cleaned in its own protected block: a failure of one
  // never stops the others.
  const auto clean = [](ZYLCXTopology* domain) {
    ZYLListPtrZYLCell cells;
    domain->GetAllCells(cells, -1);
    for (int c = 1; c <= cells.Size(); ++c) {
      try {
        ZYLSubdCleanIsoAndLowerDimContents(dynamic_cast<ZYLCXCell*>(cells[c]->GetImpl()));
      } catch (ZYLErrorException& e) {
        ZYLError* error = e.Take();
        if (!error) throw;
        error->Flush();
      }
    }
  };
  for (int32_t i = 0; i < _volumes.GetCount(); ++i) {
    ZYLCXCell* cell = _volumes[i]->GetClass();
    const ZYLCXLocatedDomains* domains = cell ? cell->GetDomains() : nullptr;
    if (!domains) continue;
    for (int32_t d = 0; d < domains->Size(); ++d) {
      ZYLCXDomain* domain = (*domains)[d];
      if (domain && !domain->CastToCell() && !domain->CastToBody()) clean(domain);
    }
  }
  for (int32_t i = 0; i < _shells.GetCount(); ++i) clean(_shells[i]);
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdMultiVolume, 10)
