// The sewing of a skin body onto a volume body and its selection rule
// (ZYLSewSkin.h), the removal of lumps by a trim, and the simplification
// of a wire on its support.
#include "ZYLSewSkin.h"

#include <cstdint>

#include "ZYLBody.h"
#include "ZYLBooleanRunObjects.h"
#include "ZYLCXBody.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCutBodies.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLJournalDropSince.h"
#include "ZYLKRNJournal.h"
#include "ZYLMadeBodyScope.h"
#include "ZYLOperatorInputsSave.h"
#include "ZYLMultiVolumePair.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdComponentShell.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const SewSkinSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLSewSkin";

[[noreturn]] void SewSkinRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, SewSkinSource, line); }

void SewSkinRequire(bool present, int line) {
  if (!present) SewSkinRaise(ZYLSubdErrAbort, line);
}

// Dimensions of a skin's shells and of what they lie in.
constexpr short SewSkinDimension = 2;
constexpr short SewSpaceDimension = 3;
// The sides of a sewing: the out volume of each skin changes, the in one.
constexpr int SewOutSide = 1;
constexpr int SewInSide = -1;
// Initial slots of the arrays of a sewing.
constexpr int32_t SewSlots = 4;
// The answer of the wire simplification before it is given.
constexpr int SewUnanswered = 2;

ZYLCXBody* SewBodyImpl(ZYLBody* body) { return body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr; }

// The volume an adjacent composite of an intersection skin leads to;
// none raises 0x2000d.
ZYLSubdVolume* SewAdjacentVolume(ZYLSubdCompositeVolume* composite, int line) {
  ZYLSubdVolume* volume = composite ? composite->RetrieveVolume() : nullptr;
  SewSkinRequire(volume, line);
  return volume;
}

// Whether the cut laid a piece of skin on the volumes' boundary (a face
// of the skin on a face of the volumes) beside a piece that crosses them.
// The sewing keeps such a piece two-sided and does not cut the volumes'
// face it lies on out of their shell, so the side the face bounds is not
// told: the volume away from the material comes out with both faces,
// inside out. Such a skin is split as a tool instead, where the cut
// confuses the two faces and keeps the one of the right side.
bool SewLiesOnBoundaryBesideCrossing(ZYLSubdArrayCXShellP& shells) {
  bool boundary = false;
  bool crossing = false;
  for (int32_t i = 0; i < shells.GetCount(); ++i) {
    ZYLSubdCompositeShell* composite = shells[i] ? shells[i]->GetComposite() : nullptr;
    if (!composite) continue;
    ZYLSubdArrayComponentShellP& components = composite->GetComponents();
    for (int32_t c = 0; c < components.GetCount(); ++c) {
      ZYLSubdIntersectionSkin* piece = components[c] ? components[c]->GetSharedTopology() : nullptr;
      if (!piece) continue;
      const ZYLSubdPosition position = piece->GetPropagatedPositionVs3DDisconnector();
      boundary = boundary || position == ZYLSubdPosBoundary;
      crossing = crossing || position == ZYLSubdPosIn;
    }
  }
  return boundary && crossing;
}

}  // namespace

ZYLCXShell* ZYLSkinShellOf(ZYLDomain* domain) {
  if (!domain || domain->GetLowDimension() != SewSkinDimension) return nullptr;
  auto* impl = dynamic_cast<ZYLCXDomain*>(domain->GetImpl());
  ZYLCXShell* shell = impl ? impl->CastToShell() : nullptr;
  if (!shell || shell->GetLowDimension() != SewSkinDimension || shell->GetHighDimension() != SewSpaceDimension)
    return nullptr;
  return shell;
}

ZYLBody* ZYLTopologicalOperator::RemoveLump(ZYLBody* body, ZYLCell** toRemove, int removeCount, ZYLCell** toKeep,
                                            int keepCount) {
  SewSkinRequire(_Factory, __LINE__);
  SewSkinRequire(body, __LINE__);
  ZYLMadeBodyScope empty(this, _Factory->CreateBody());
  SewSkinRequire(empty.Get(), __LINE__);
  ZYLBody* trimmed =
      Trim(body, empty.Get(), toRemove, removeCount, toKeep, keepCount, nullptr, nullptr, 0, nullptr, nullptr, 0);
  // The empty body goes through the factory that made it.
  _Factory->Remove(static_cast<ZYLBaseUnknown*>(empty.Release()), 0);
  return trimmed;
}

ZYLBody* ZYLTopologicalOperator::SewSkin(ZYLBody* volumes, ZYLBody* skin, int side) {
  ZYLOperatorSaveInputs("SewSkin", volumes, skin);
  ZYLCXBody* volumesImpl = SewBodyImpl(volumes);
  ZYLCXBody* skinImpl = SewBodyImpl(skin);
  SewSkinRequire(volumesImpl && skinImpl, __LINE__);
  // The selection toggles one side: any other is refused before anything
  // is cut.
  SewSkinRequire(side == SewOutSide || side == SewInSide, __LINE__);
  ZYLMadeBodyScope result(this);
  // What the sewing makes and nothing holds at its end goes with it.
  const ZYLBooleanRunObjects runObjects(_Factory);
  // The intersection skins selected for the sewing: a volume takes each
  // as a content; one a failure leaves unassigned belongs to no one.
  ZYLSubdArrayIntersectionSkinP skins(SewSlots);
  // What a run that stops leaves: the skins no volume took and no
  // composite shares go, with the scar they still list (a volume's cut
  // that stops takes its skins and leaves them their scar); the operands
  // are cleaned of what the run left on them; the result made goes.
  const auto cleanUp = [&] {
    for (int32_t i = 0; i < skins.GetCount(); ++i)
      ZYLSubdQuietly([intersection = skins[i]] {
        if (!intersection || intersection->GetContainer() || intersection->GetSharings().GetCount() != 0) return;
        intersection->CleanScarTwin();
        intersection->Isolate();
        delete intersection;
      });
    ZYLSubdQuietly([volumesImpl, skinImpl] { ZYLSubdBooleanCleaner(volumesImpl, skinImpl, 1); });
    result.Discard();
    ZYLSubdQuietly([] { ZYLSubdBooleanCleaner(nullptr, nullptr, 1); });
  };
  bool split = false;
  // The journal's entries before the sew: a hand-over to the split drops
  // what the sew's own cut reported of the cells it then discards, and a
  // run that stops drops all it reported (its cells are gone with it).
  const int journalMark = _Journal ? _Journal->GetNumberOfEntries() : 0;
  try {
    for (int i = 1; i <= skin->GetNbDomains(); ++i) SewSkinRequire(ZYLSkinShellOf(skin->GetDomain(i)), __LINE__);
    SewSkinRequire(_Factory, __LINE__);
    result.Set(_Factory->CreateBody());
    ZYLCXBody* resultImpl = SewBodyImpl(result.Get());
    SewSkinRequire(resultImpl, __LINE__);
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetActiveBody(resultImpl);
    parameters->SetSubdSession(ZYLSubdTrue);
    parameters->SetJournal(_Journal);
    resultImpl->IsActiveBodyForDisjointBodies(volumesImpl, skinImpl);
    // The operands are frozen, as the cut of a boolean freezes its own:
    // the subdivision then works on duplicates in the result and leaves
    // them whole (an open operand was cut and emptied in place).
    volumesImpl->Completed(1, "ZYLTopologicalOperator::SewSkin(iVolumes)");
    skinImpl->Completed(1, "ZYLTopologicalOperator::SewSkin(iSkin)");
    ZYLSubdArrayOccurenceP cut(SewSlots);
    ZYLSubdArrayOccurenceP pieces(SewSlots);
    ZYLSubdArrayCXShellP shells(SewSlots);
    ZYLSubdArrayOccurenceP none(SewSlots);
    {
      ZYLMultiVolumePair multi;
      ZYLSubdMultiVolume* volumesMulti = multi.Fill(0, volumesImpl);
      ZYLSubdMultiVolume* skinMulti = multi.Fill(1, skinImpl);
      volumesMulti->SubdivideMulti(skinMulti, &cut, &shells, 0);
      SewSkinRequire(cut.GetCount() == 0, __LINE__);
      split = SewLiesOnBoundaryBesideCrossing(shells);
      if (split) {
        // The cut's cuttings go with the multi-volumes, before the split
        // cuts the operands again.
        volumesMulti->RemoveCuttings();
        skinMulti->RemoveCuttings();
      } else {
        volumesMulti->SelectMultiForSewing(&shells, &skins);
        multi.Delete(1);
        volumesMulti->AssignToVolumes(&skins);
        volumesMulti->Disconnect(&pieces);
        multi.Delete(0);
      }
    }
    if (split) {
      cleanUp();
      runObjects.Sweep();
      ZYLJournalDropSince(_Journal, journalMark);
      ZYLBody* sewn = SplitBySkin(volumes, skin, side);
      // The skin's cells are reported as the sewing reports them.
      if (_Journal) {
        _Journal->Tass();
        ZYLTopBooleanOperator::RattrapJournal(_Journal, skin);
      }
      return sewn;
    }
    if (pieces.GetCount() > 0) {
      pieces[0]->CleanCompatibleResults(&pieces, ZYLSubdTrue);
      CalculateManifolds(pieces, none, none);
    }
    ZYLSubdSewingSelection(this, &pieces, side, &skins);
    BuildTrimmedBody(result.Get());
    if (result.Get()->GetNbDomains() == 0) {
      _Factory->Remove(static_cast<ZYLBaseUnknown*>(result.Release()), 0);
    } else {
      result.Get()->Completed(1, "ZYLTopologicalOperator::SewSkin()");
    }
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    runObjects.RemoveEmptyShells();
    runObjects.RemoveDropped();
    if (_Journal) {
      _Journal->Tass();
      ZYLTopBooleanOperator::RattrapJournal(_Journal, skin);
    }
    return result.Release();
  } catch (ZYLErrorException&) {
    cleanUp();
    runObjects.Sweep();
    ZYLJournalDropSince(_Journal, journalMark);
    throw;
  }
}

void ZYLTopologicalOperator::Simplify(ZYLBody* body, ZYLWire* wire, ZYLSurface* surface, unsigned char flag,
                                      unsigned char& changed) {
  ZYLCXBody* bodyImpl = SewBodyImpl(body);
  auto* wireImpl = wire ? dynamic_cast<ZYLCXEdgeDomain*>(wire->GetImpl()) : nullptr;
  SewSkinRequire(bodyImpl && wireImpl && wireImpl->IsWire() == 1, __LINE__);
  if (!surface) surface = wireImpl->RetrieveSupport();
  SewSkinRequire(surface, __LINE__);
  auto answer = static_cast<ZYLSubdBoolean>(SewUnanswered);
  wireImpl->Simplify(bodyImpl, surface, flag == 1 ? ZYLSubdTrue : ZYLSubdFalse, answer);
  if (answer == ZYLSubdTrue) {
    changed = 1;
  } else if (answer == ZYLSubdFalse) {
    changed = 0;
  } else {
    SewSkinRaise(ZYLSubdErrAbort, __LINE__);
  }
}

void ZYLSubdSewingSelection(ZYLTopologicalOperator* op, ZYLSubdArrayOccurenceP* results, int side,
                            ZYLSubdArrayIntersectionSkinP* skins) {
  SewSkinRequire(op && results && skins, __LINE__);
  ZYLSubdArrayOccurenceP inVolumes(SewSlots);
  ZYLSubdArrayOccurenceP outVolumes(SewSlots);
  for (int32_t i = 0; i < skins->GetCount(); ++i) {
    ZYLSubdIntersectionSkin* skin = (*skins)[i];
    SewSkinRequire(skin, __LINE__);
    ZYLSubdCompositeVolume* in = nullptr;
    ZYLSubdCompositeVolume* out = nullptr;
    ZYLSubdCompositeShell* inShell = nullptr;
    ZYLSubdCompositeShell* outShell = nullptr;
    skin->RetrieveAdjacentComposites(&in, &out, &inShell, &outShell);
    SewSkinRequire(in && out, __LINE__);
    inVolumes.Add(SewAdjacentVolume(in, __LINE__));
    outVolumes.Add(SewAdjacentVolume(out, __LINE__));
  }
  // The side is checked before any selection changes.
  if (side != SewOutSide && side != SewInSide) {
    for (int32_t i = 0; i < results->GetCount(); ++i)
      if (inVolumes.Find((*results)[i]) >= 0 || outVolumes.Find((*results)[i]) >= 0) SewSkinRaise(ZYLSubdErrAbort, __LINE__);
    return;
  }
  for (int32_t i = 0; i < results->GetCount(); ++i) {
    ZYLSubdOccurence* occurrence = (*results)[i];
    if (inVolumes.Find(occurrence) >= 0) {
      if (side == SewInSide) occurrence->ToggleSelection();
    } else if (outVolumes.Find(occurrence) >= 0) {
      if (side == SewOutSide) occurrence->ToggleSelection();
    }
  }
}
