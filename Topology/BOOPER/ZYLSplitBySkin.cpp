// The split of a body's volumes by a skin body: the operator's SplitBySkin
// (the skins around the skin body's shells, the cut, the side selection,
// the trim or the distribution into two bodies), the side selection and
// the distribution.
#include "ZYLSplitBySkin.h"

#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLBooleanRunObjects.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCutBodies.h"
#include "ZYLDomain.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLJournalDropSince.h"
#include "ZYLKRNContainer.h"
#include "ZYLMadeBodyScope.h"
#include "ZYLOperatorInputsSave.h"
#include "ZYLPlane.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdRecords.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const SplitSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLSplitBySkin";

// The initial capacity of the volume lists.
constexpr int32_t SplitVolumeSlots = 4;
// The dimension of a skin's shells.
constexpr short SplitSkinDimension = 2;
// The side that keeps both sides (or selects none).
constexpr int SplitBothSides = 2;
// The identifier of a graph import that met a dead end, and of the input
// error it becomes.
constexpr uint32_t SplitImpasse = 0x20004;
constexpr uint32_t SplitIncompleteSplit = 16;

[[noreturn]] void SplitRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, SplitSource, line); }

// The subdivision volume of a volume cell of the cut; a cell that is not a
// concrete volume, or one without subdivision volume, raises 0x2000d.
ZYLSubdVolume* SplitSubdVolume(ZYLCXTopology* cell) {
  ZYLCXVolume* volume = cell ? cell->CastToVolume() : nullptr;
  ZYLSubdVolume* subd = volume ? volume->GetSubdVolume() : nullptr;
  if (!subd) SplitRaise(ZYLSubdErrAbort, __LINE__);
  return subd;
}

// Its composite volume; none raises 0x2000d.
ZYLSubdCompositeVolume* SplitCompositeVolume(ZYLSubdVolume* volume) {
  ZYLSubdCompositeVolume* composite = volume->RetrieveCompositeVolume();
  if (!composite) SplitRaise(ZYLSubdErrAbort, __LINE__);
  return composite;
}

// The plane of the only face of a one-face skin shell, else null.
ZYLPlane* SplitPlaneOf(ZYLCXShell* shell) {
  if (shell->GetNbFaces() != 1) return nullptr;
  auto* face = dynamic_cast<ZYLCXFace*>(shell->GetCell(1));
  short orientation = 1;
  return face ? dynamic_cast<ZYLPlane*>(face->GetSurface(&orientation)) : nullptr;
}

// The skins of one split, one per shell of the skin body, each its shell's
// federator. Each is unlinked from its shell and deleted on every exit.
class SplitSkins {
 public:
  SplitSkins() = default;
  ~SplitSkins() { Release(); }
  SplitSkins(const SplitSkins&) = delete;
  SplitSkins& operator=(const SplitSkins&) = delete;

  void Add(ZYLCXShell* shell) {
    _owned.push_back(std::make_unique<ZYLSubdSkin>());
    _owned.back()->LinkOpenShell(shell, ZYLSubdTrue);
    _skins.push_back(_owned.back().get());
  }
  const std::vector<ZYLSubdSkin*>& Get() const { return _skins; }
  void Release() {
    for (const std::unique_ptr<ZYLSubdSkin>& skin : _owned)
      if (ZYLCXShell* shell = skin->GetOpenShell()) skin->UnlinkOpenShell(shell);
    _skins.clear();
    _owned.clear();
  }

 private:
  std::vector<std::unique_ptr<ZYLSubdSkin>> _owned;
  std::vector<ZYLSubdSkin*> _skins;
};

}  // namespace

ZYLBody* ZYLTopologicalOperator::SplitBySkin(ZYLBody* volumes, ZYLBody* skin, int side, ZYLBody** second,
                                             unsigned char* changed, ZYLListPtrZYLCell* unclassified) {
  // 1.
  ZYLOperatorSaveInputs("SplitBySkin", volumes, skin);
  if (changed) *changed = 0;
  if (second) *second = nullptr;
  auto* volumesImpl = volumes ? dynamic_cast<ZYLCXBody*>(volumes->GetImpl()) : nullptr;
  auto* skinImpl = skin ? dynamic_cast<ZYLCXBody*>(skin->GetImpl()) : nullptr;
  SplitSkins skins;
  ZYLMadeBodyScope result(this);
  ZYLMadeBodyScope right(this);
  // What the split makes and nothing holds at its end goes with it.
  const ZYLBooleanRunObjects runObjects(GetFactory());
  const int journalMark = _Journal ? _Journal->GetNumberOfEntries() : 0;
  try {
    // 2. Both bodies are needed: without a skin the cut would hand back
    // the volume body itself, and the trim would change the caller's body.
    if (!volumesImpl || !skinImpl) SplitRaise(ZYLSubdErrAbort, __LINE__);
    ZYLListPtrZYLCell onlySkin;
    ZYLListPtrZYLCell onlyVolumes;
    ZYLListPtrZYLCell common;
    std::vector<ZYLCXShell*> shells;
    for (int i = 1; i <= skin->GetNbDomains(); ++i) {
      ZYLDomain* domain = skin->GetDomain(i);
      auto* impl = domain ? dynamic_cast<ZYLCXDomain*>(domain->GetImpl()) : nullptr;
      if (!impl) SplitRaise(ZYLSubdErrAbort, __LINE__);
      ZYLCXShell* shell = impl->CastToShell();
      if (!shell || shell->GetComposite()) SplitRaise(ZYLSubdErrAbort, __LINE__);
      shells.push_back(shell);
      if (domain->GetLowDimension() != SplitSkinDimension) SplitRaise(ZYLSubdErrAbort, __LINE__);
    }
    if (shells.empty()) SplitRaise(ZYLSubdErrAbort, __LINE__);
    // 3.
    ZYLPlane* plane = shells.size() == 1 ? SplitPlaneOf(shells[0]) : nullptr;
    // 4.
    for (ZYLCXShell* shell : shells) skins.Add(shell);
    // 5.
    result.Set(CutBodies(skin, volumes, onlySkin, onlyVolumes, common));
    auto* resultImpl = result.Get() ? dynamic_cast<ZYLCXBody*>(result.Get()->GetImpl()) : nullptr;
    if (!resultImpl) SplitRaise(ZYLSubdErrAbort, __LINE__);
    GetParameters()->SetActiveBody(resultImpl);
    GetParameters()->SetJournal(GetJournal());
    // 6.
    if (second) {
      if (side != SplitBothSides) SplitRaise(ZYLSubdErrAbort, __LINE__);
      ZYLSubdSplitBySkinSelection(this, onlyVolumes, 1, skins.Get(), plane, changed, unclassified);
      if (changed) *changed = 0;
    } else {
      ZYLSubdSplitBySkinSelection(this, onlyVolumes, side, skins.Get(), plane, changed, unclassified);
    }
    // 7.
    for (ZYLSubdSkin* wrapper : skins.Get()) {
      ZYLCXShell* shell = wrapper->GetOpenShell();
      if (!shell) SplitRaise(ZYLSubdErrAbort, __LINE__);
      if (shell->IsFrozen()) {
        shell->Destroy(nullptr);
        wrapper->UnlinkOpenShell(shell);
        continue;
      }
      wrapper->UnlinkOpenShell(shell);
      GetParameters()->SetSubdSession(ZYLSubdTrue);
      shell->Destroy(nullptr);
      shell->Isolate();
      ZYLKRNContainer* container = shell->GetContainer();
      if (!container) SplitRaise(ZYLSubdErrAbort, __LINE__);
      container->Remove(shell);
    }
    // 8.
    if (side != SplitBothSides) {
      BuildTrimmedBody(result.Get());
    } else if (second) {
      FillBodyWithUnselectedCells(this, result.Get(), second);
      right.Set(*second);
      if (GetFreezeResultBody()) {
        result.Get()->Completed(1, "ZYLTopologicalOperator::SplitBySkin(NewBody)");
        if (*second) (*second)->Completed(1, "ZYLTopologicalOperator::SplitBySkin(oRightBody)");
      }
    }
    // 9. An empty result is removed (it leaves the clean-up's hands first).
    if (result.Get()->GetNbDomains() == 0) {
      ZYLBody* empty = result.Release();
      ZYLGeoFactory* factory = empty->GetFactory();
      if (!factory) SplitRaise(ZYLSubdErrAbort, __LINE__);
      factory->Remove(static_cast<ZYLBaseUnknown*>(empty), 0);
    }
    if (second && *second && (*second)->GetNbDomains() == 0) SplitRaise(ZYLSubdErrAbort, __LINE__);
    // 10.
    skins.Release();
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    // The trim of one side drops the other's pieces (the distribution
    // into two bodies keeps them all).
    if (side != SplitBothSides) {
      runObjects.RemoveEmptyShells();
      runObjects.RemoveDropped();
    }
    right.Release();
    return result.Release();
  } catch (...) {
    // 11. The skins go, the operands are cleaned, what the split made is
    // removed with what it reported; a dead end met by a face graph becomes the input error of
    // an incomplete split, every other error goes on as it is.
    skins.Release();
    if (second) {
      // A second body made before the error goes too.
      if (*second && !right.Get()) right.Set(*second);
      *second = nullptr;
    }
    ZYLSubdQuietly([volumesImpl, skinImpl] { ZYLSubdBooleanCleaner(volumesImpl, skinImpl, 1); });
    right.Discard();
    result.Discard();
    runObjects.Sweep();
    ZYLJournalDropSince(_Journal, journalMark);
    try {
      throw;
    } catch (ZYLErrorException& e) {
      ZYLError* error = e.Peek();
      if (!dynamic_cast<ZYLSubdImportGraphIntError*>(error) || error->GetId() != SplitImpasse) throw;
      e.Take()->Flush();
      ZYLTopRaise(new ZYLTopObInError(SplitIncompleteSplit, "TopObInIncompleteSplit", "BrepTopology"), SplitSource,
                  __LINE__);
    }
  }
}

void ZYLSubdSplitBySkinSelection(ZYLTopologicalOperator*, ZYLListPtrZYLCell& volumes, int side,
                                 const std::vector<ZYLSubdSkin*>& skins, ZYLPlane* plane, unsigned char* changed,
                                 ZYLListPtrZYLCell* unclassified) {
  // 1.
  if (changed) *changed = 0;
  // 2. No side: the volumes lose their composite volumes.
  if (side == SplitBothSides) {
    for (int i = 1; i <= volumes.Size(); ++i) {
      ZYLSubdVolume* volume = SplitSubdVolume(volumes[i] ? dynamic_cast<ZYLCXTopology*>(volumes[i]->GetImpl()) : nullptr);
      ZYLSubdCompositeVolume* composite = SplitCompositeVolume(volume);
      composite->Destroy(ZYLSubdFalse);
      delete composite;
    }
    return;
  }
  // 3. The volumes the cut made on either side of each skin.
  ZYLSubdArrayOccurenceP plusSide(SplitVolumeSlots);
  ZYLSubdArrayOccurenceP minusSide(SplitVolumeSlots);
  for (ZYLSubdSkin* skin : skins) {
    ZYLCXShell* shell = skin ? skin->GetOpenShell() : nullptr;
    if (!shell) SplitRaise(ZYLSubdErrAbort, __LINE__);
    shell->IdentifyAdjacentFederators(plusSide, minusSide);
  }
  // 4.
  ZYLMathPoint origin;
  ZYLMathVector normal;
  if (plane) {
    const ZYLSurParam corner(0, 0);
    origin = plane->EvalPoint(corner);
    normal = plane->EvalNormal(corner);
  }
  for (int i = 1; i <= volumes.Size(); ++i) {
    ZYLSubdVolume* volume = SplitSubdVolume(volumes[i] ? dynamic_cast<ZYLCXTopology*>(volumes[i]->GetImpl()) : nullptr);
    // The side whose volumes go.
    int dropped = 0;
    if (plusSide.Find(volume) >= 0) {
      if (minusSide.Find(volume) >= 0) SplitRaise(ZYLSubdErrAbort, __LINE__);
      dropped = -1;
    } else if (minusSide.Find(volume) >= 0) {
      dropped = 1;
    } else if (!plane) {
      if (unclassified) unclassified->Append(volumes[i]);
      continue;
    } else {
      ZYLMathPoint point;
      volume->EvaluateXYZPointOnBoundary(point);
      const double distance = (point - origin) * normal;
      if (distance == 0) SplitRaise(ZYLSubdErrAbort, __LINE__);
      dropped = distance < 0 ? 1 : -1;
    }
    if (side != 1 && side != -1) SplitRaise(ZYLSubdErrAbort, __LINE__);
    if (side != dropped) continue;
    volume->ToggleSelection();
    if (changed) *changed = 1;
  }
}

void FillBodyWithUnselectedCells(ZYLTopologicalOperator* op, ZYLBody* body, ZYLBody** second) {
  // 1.
  if (!op || !body || !second) SplitRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArrayOccurenceP selected(SplitVolumeSlots);
  ZYLSubdArrayOccurenceP unselected(SplitVolumeSlots);
  // 2. Every volume leaves the body, sorted by its selection.
  while (body->GetNbDomains() > 0) {
    ZYLDomain* domain = body->GetDomain(1);
    auto* domainImpl = domain ? dynamic_cast<ZYLCXDomain*>(domain->GetImpl()) : nullptr;
    if (!domainImpl) SplitRaise(ZYLSubdErrAbort, __LINE__);
    while (domainImpl->GetNbCellUses() > 0) {
      ZYLCXCell* cell = domainImpl->GetCell(1);
      ZYLSubdVolume* volume = SplitSubdVolume(cell);
      ZYLSubdCompositeVolume* composite = SplitCompositeVolume(volume);
      switch (volume->RetrieveSelection()) {
        case ZYLSubdFalse:
          unselected[unselected.GetCount()] = volume;
          break;
        case ZYLSubdTrue:
          selected[selected.GetCount()] = volume;
          break;
        default:
          SplitRaise(ZYLSubdErrInvalidBoolean, __LINE__);
      }
      composite->SetManifold(nullptr);
      domain->RemoveCell(cell->GetCellInterface());
    }
    body->RemoveDomain(domain);
    ZYLKRNContainer* container = domainImpl->GetContainer();
    if (!container) SplitRaise(ZYLSubdErrAbort, __LINE__);
    container->Remove(domainImpl);
  }
  // 3. The selected volumes make the body's lumps again.
  auto* bodyImpl = dynamic_cast<ZYLCXBody*>(body->GetImpl());
  if (!bodyImpl) SplitRaise(ZYLSubdErrAbort, __LINE__);
  CalculateManifoldsRestricted(bodyImpl, selected);
  for (int32_t i = 0; i < selected.GetCount(); ++i) selected[i]->DestroyComposites(ZYLSubdFalse);
  // 4. The unselected ones those of a new body.
  ZYLGeoFactory* factory = op->GetFactory();
  if (!factory) SplitRaise(ZYLSubdErrAbort, __LINE__);
  *second = factory->CreateBody();
  auto* secondImpl = *second ? dynamic_cast<ZYLCXBody*>((*second)->GetImpl()) : nullptr;
  if (!secondImpl) SplitRaise(ZYLSubdErrAbort, __LINE__);
  CalculateManifoldsRestricted(secondImpl, unselected);
  for (int32_t i = 0; i < unselected.GetCount(); ++i) unselected[i]->DestroyComposites(ZYLSubdFalse);
}
