// The multi-volume's calling sequences: the intersection test,
// subdivision and selection for relimitation and sewing, the assignment
// of skins to volumes, the relimitation of shells and the recovery of
// missed confusions.
#include <algorithm>
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXShell.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdComponentShell.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSkinRelimit.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

// Finds where two boolean operands meet, cuts the shells of one against the other and sorts the
// resulting pieces. IntersectTopologyMulti walks the shell pairs whose boxes allow a contact and
// reports what it found to the touched shells; SubdivideMulti starts with it and then cuts.
// Cutting goes through RelimitShells, which leaves a composite on each shell and collects the
// component skins lying on the cutting operand's boundary. SelectMulti and SelectMultiForSewing
// consume those composites and delete them, so each needs a fresh cut before it.
// ComputeMissedConfusions matches the boundary skins of both operands.
const char* const ZYLSubdMultiVolumeSelectSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdMultiVolume";

// Never returns, which is why the callers use a pointer straight after testing it.
[[noreturn]] void ZYLSubdMultiVolumeSelectRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdMultiVolumeSelectSource, line);
}

// The math box of an occurrence's or a shell's box on support.
const ZYLMathBox& ZYLSubdMultiVolumeSelectBox(ZYLSubdBoundingBox* box, int line) {
  // A missing box, XYZ box or math box all end in the same raise. The reference returned points
  // into the box itself, so it is good only as long as that box lives.
  ZYLSubdBoundingBoxXYZ* xyz = box ? box->GetXYZ() : nullptr;
  const ZYLMathBox* math = xyz ? xyz->GetMathBox() : nullptr;
  if (!math) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, line);
  return *math;
}

// The concrete shells among a volume's domains, in order.
std::vector<ZYLCXShell*> ZYLSubdMultiVolumeSelectShells(ZYLSubdOccurence* occurrence) {
  // The result is a separate list of pointers, so a caller may unlink shells from the volume while
  // looping over it, as AssignToVolumes does. Null domains and domains that are not shells are
  // passed over; an occurrence that is not a subdivision volume raises.
  std::vector<ZYLCXShell*> shells;
  auto* volume = dynamic_cast<ZYLSubdVolume*>(occurrence);
  if (!volume) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 40);
  const ZYLCXLocatedDomains& domains = volume->GetDomains();
  for (int32_t d = 0; d < domains.Size(); ++d)
    if (ZYLCXDomain* domain = domains[d])
      if (ZYLCXShell* shell = domain->CastToShell()) shells.push_back(shell);
  return shells;
}

// The walk of the shell pairs of an intersection test: every call's
// objects join the total, and a stop flag that a call sets ends the walk.
class ZYLSubdMultiVolumeIntersection {
 public:
  // The caller's flag is cleared here, so a value left over from an earlier test cannot end the
  // walk at its first pair. With a null flag the walk has no early end.
  explicit ZYLSubdMultiVolumeIntersection(int* stop) : _stop(stop) {
    if (_stop) *_stop = 0;
  }
  // False once the walk must stop.
  bool Run(ZYLCXShell* first, ZYLCXShell* second) {
    // The objects of one call are gathered apart, appended to the total, then cleared, so that the
    // next pair does not append them a second time.
    first->IntersectTopology(second, &_call, _stop);
    _total.Concat(_call);
    _call.RemoveAllFrom(0);
    return !(_stop && *_stop);
  }
  ZYLSubdArrayOccurenceP& GetTotal() { return _total; }
  bool Stopped() const { return _stop && *_stop; }

 private:
  int* _stop;
  ZYLSubdArrayOccurenceP _total{20};
  ZYLSubdArrayOccurenceP _call{20};
};

}  // namespace

// Returns True when a shell whose mark was read is touched, which happens as a side effect of
// intersecting the pairs. With a stop flag the return value is never True, because a touched shell
// raises at the end; such a caller must read the flag itself to learn whether the operands meet.
// The pairs run volumes against volumes, volumes against skins, skins against volumes and skins
// against skins, with this operand's shell always first.
ZYLSubdBoolean ZYLSubdMultiVolume::IntersectTopologyMulti(ZYLSubdMultiVolume* other, int* stop) {
  if (!other) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 70);
  const ZYLMathBox& mine = ZYLSubdMultiVolumeSelectBox(CalculateBoxOnSupport(), 71);
  const ZYLMathBox& its = ZYLSubdMultiVolumeSelectBox(other->CalculateBoxOnSupport(), 72);
  ZYLSubdMultiVolumeIntersection walk(stop);
  ZYLSubdBoolean result = ZYLSubdFalse;
  // Only ever turns the result to True, so one touched shell settles it whatever the later ones
  // say. The qualified call runs the ZYLKRNObject version of IsTouched, not one the shell class
  // may define.
  const auto touched = [&result](ZYLCXShell* shell) {
    if (shell->ZYLKRNObject::IsTouched()) result = ZYLSubdTrue;
  };
  // The pairs, in order; false when a stop flag ended the walk.
  const auto pairs = [&]() -> bool {
    // Operands whose boxes are apart have no pair to run, but this still counts as a complete
    // walk: the reporting step below takes place, with an empty total.
    if (!mine.IsIntersecting(its, 0.0)) return true;
    for (int32_t v = 0; v < _volumes.GetCount(); ++v) {
      const ZYLMathBox& volumeBox = ZYLSubdMultiVolumeSelectBox(_volumes[v]->CalculateBoxOnSupport(), 82);
      if (!volumeBox.IsIntersecting(its, 0.0)) continue;
      const std::vector<ZYLCXShell*> shells = ZYLSubdMultiVolumeSelectShells(_volumes[v]);
      for (int32_t w = 0; w < other->_volumes.GetCount(); ++w) {
        const ZYLMathBox& otherBox = ZYLSubdMultiVolumeSelectBox(other->_volumes[w]->CalculateBoxOnSupport(), 87);
        if (!otherBox.IsIntersecting(volumeBox, 0.0)) continue;
        const std::vector<ZYLCXShell*> otherShells = ZYLSubdMultiVolumeSelectShells(other->_volumes[w]);
        for (ZYLCXShell* shell : shells) {
          for (ZYLCXShell* otherShell : otherShells)
            if (!walk.Run(shell, otherShell)) return false;
          // Read after the inner loop, once this shell has met all the shells of the other volume,
          // since those calls are what may touch it.
          touched(shell);
        }
      }
      for (int32_t u = 0; u < other->_shells.GetCount(); ++u) {
        ZYLCXShell* skin = other->_shells[u];
        // Every skin shell's mark is read, once its pairs with this volume
        // are done: a mark read before would miss what they touched.
        if (ZYLSubdMultiVolumeSelectBox(skin->CalculateBoxOnSupport(), 100).IsIntersecting(volumeBox, 0.0))
          for (ZYLCXShell* shell : shells)
            if (!walk.Run(shell, skin)) return false;
        touched(skin);
      }
    }
    for (int32_t u = 0; u < _shells.GetCount(); ++u) {
      ZYLCXShell* skin = _shells[u];
      const ZYLMathBox& skinBox = ZYLSubdMultiVolumeSelectBox(skin->CalculateBoxOnSupport(), 108);
      // A skin outside the other operand's whole box skips all its pairs, and its mark is not read
      // in this loop.
      if (!skinBox.IsIntersecting(its, 0.0)) continue;
      for (int32_t w = 0; w < other->_volumes.GetCount(); ++w) {
        ZYLSubdOccurence* volume = other->_volumes[w];
        if (auto* subd = dynamic_cast<ZYLSubdVolume*>(volume)) subd->GetFirstShell();
        if (!ZYLSubdMultiVolumeSelectBox(volume->CalculateBoxOnSupport(), 114).IsIntersecting(skinBox, 0.0)) continue;
        for (ZYLCXShell* otherShell : ZYLSubdMultiVolumeSelectShells(volume))
          if (!walk.Run(skin, otherShell)) return false;
      }
      // Two skins are not compared by their own boxes; the test against the other operand's whole
      // box is the only filter here.
      for (int32_t t = 0; t < other->_shells.GetCount(); ++t)
        if (!walk.Run(skin, other->_shells[t])) return false;
      touched(skin);
    }
    return true;
  };
  // A walk ended by the stop flag holds only part of the intersections, so nothing is filtered or
  // reported from it.
  if (pairs()) {
    // A line of contact between two faces of one operand, found again
    // where the other operand lies on one of them, is no cut.
    ZYLSubdIntersectionEdge::DropContactsWithinConfusions(&walk.GetTotal());
    GetParameters()->SetCouplingFunction(&ZYLSubdIntersectionVertex::Coupling);
    // Reporting waits until all pairs are done, because each touched shell of either operand is
    // given the whole total and not just the objects of its own pairs.
    for (ZYLSubdMultiVolume* operand : {this, other}) {
      for (int32_t v = 0; v < operand->_volumes.GetCount(); ++v)
        for (ZYLCXShell* shell : ZYLSubdMultiVolumeSelectShells(operand->_volumes[v]))
          if (shell->ZYLKRNObject::IsTouched()) shell->ReportAndMissing(&walk.GetTotal());
      for (int32_t u = 0; u < operand->_shells.GetCount(); ++u)
        if (operand->_shells[u]->ZYLKRNObject::IsTouched()) operand->_shells[u]->ReportAndMissing(&walk.GetTotal());
    }
  }
  // An intersection test must leave the topology as it found it.
  if (stop && result == ZYLSubdTrue) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 135);
  return result;
}

// Cuts the other operand by this one. The volumes go through Disconnect into results, and the
// other operand's skin shells are appended to shells, still carrying the composites that
// SelectMulti or SelectMultiForSewing will read. A nonzero keepThis leaves this operand out of the
// duplication.
void ZYLSubdMultiVolume::SubdivideMulti(ZYLSubdMultiVolume* other, ZYLSubdArrayOccurenceP* results,
                                        ZYLSubdArrayCXShellP* shells, int keepThis) {
  if (!other || !results || !shells) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 141);
  // Both start as the operands themselves and change only if SmartDuplicate answers with another
  // object, which the identity check below refuses.
  ZYLSubdOccurence* mine = this;
  ZYLSubdOccurence* its = other;
  const ZYLSubdBoolean met = IntersectTopologyMulti(other, nullptr);
  if (met == ZYLSubdTrue) {
    ZYLCXBody* active = GetParameters()->GetActiveBody();
    its = other->SmartDuplicate(active, nullptr);
    if (!keepThis) mine = SmartDuplicate(active, nullptr);
  } else if (met != ZYLSubdFalse) {
    ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrInvalidBoolean, 151);
  }
  // Only operands already modifiable in the active body come here.
  if (mine != this || its != other) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 154);
  ZYLSubdArrayIntersectionSkinP skins(2);
  RelimitShells(other, &skins);
  // A component skin lying on this operand's boundary is collected by RelimitShells, and this
  // sequence has no use for one: a single such skin raises.
  if (skins.GetCount() != 0) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 157);
  other->Disconnect(results);
  // The other operand keeps these shells in its own list too, so SelectMulti has to take a kept
  // shell out of it before deleting the operand.
  shells->Concat(other->_shells);
}

// Keeps the pieces lying on the wanted side of the cutting operand: with side True those inside,
// with side False those outside. The volumes in results are filtered in place, while shells is
// emptied and rebuilt from the selected pieces. As the other operand is deleted last, a raise on
// the way leaves it to the caller, though results and shells may already be changed.
void ZYLSubdMultiVolume::SelectMulti(ZYLSubdMultiVolume* other, ZYLSubdArrayOccurenceP* results,
                                     ZYLSubdArrayCXShellP* shells, ZYLSubdBoolean side, int eliminate) {
  if (!other || !results || !shells) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 163);
  // Going from the end keeps the indices still to be visited valid when an element is removed.
  for (int32_t i = results->GetCount() - 1; i >= 0; --i) {
    ZYLSubdOccurence* element = (*results)[i];
    const ZYLSubdPosition position = element->RetrievePositionVs3DDisconnector();
    // With side True, a piece at PosOut is dropped and one at PosIn stays; with side False it is
    // the reverse. PosUnknown stays on both sides, and any other position raises below.
    const bool dropped = (position == ZYLSubdPosIn && side == ZYLSubdFalse) ||
                         (position == ZYLSubdPosOut && side == ZYLSubdTrue);
    const bool kept = (position == ZYLSubdPosIn && side == ZYLSubdTrue) ||
                      (position == ZYLSubdPosOut && side == ZYLSubdFalse) || position == ZYLSubdPosUnknown;
    if (dropped) {
      if (results->Remove(element) < 0) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 172);
      RemoveOccIfModifiableForSkinRelimit(element);
    } else if (!kept) {
      ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 175);
    }
  }
  // The loop needs the old list while it fills the same array with the outcome. It runs backwards,
  // so the surviving shells come out in reverse order.
  ZYLSubdArrayCXShellP copy(4);
  copy.Concat(*shells);
  shells->RemoveAllFrom(0);
  for (int32_t i = copy.GetCount() - 1; i >= 0; --i) {
    ZYLCXShell* shell = copy[i];
    ZYLSubdCompositeShell* composite = shell->GetComposite();
    if (!composite) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 183);
    if (eliminate) composite->EliminateCuttingsOnDisconnector();
    const ZYLSubdStatus status = composite->IsSelected(side);
    if (status == ZYLSubdStatusKept) {
      // The destructor of the other operand may remove the shells still in its list from their
      // container, so a shell that survives must leave that list first.
      if (other->_shells.Remove(shell) < 0) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 188);
      ZYLCXShell* kept = shell;
      // A frozen shell is not handed out itself: its smart duplicate in the active body takes its
      // place in the result.
      if (shell->IsFrozen()) {
        ZYLCXBody* active = GetParameters()->GetActiveBody();
        if (!active) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 192);
        ZYLCXTopology* image = shell->SmartDuplicate(active, nullptr);
        kept = image ? image->CastToShell() : nullptr;
        if (!kept) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 195);
      }
      shells->Add(kept);
    } else if (status == ZYLSubdStatusReplaced) {
      // Only some components survive, so new shells are built from them. The old shell stays in
      // the other operand's list and meets its end there.
      composite->BuildConnectedDomains(*shells);
    } else {
      ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrInvalidStatus, 201);
    }
    // The pointer on the shell is cleared only if it still names this composite, so that deleting
    // it leaves no dangling pointer and a different composite is not lost.
    composite->Destroy(ZYLSubdFalse);
    if (shell->GetComposite() == composite) shell->SetComposite(nullptr);
    delete composite;
  }
  delete other;
}

// The sewing counterpart of SelectMulti: no side is chosen, and the connected intersection skins
// built from each composite are added to skins for AssignToVolumes. The shell list itself is left
// as it was; only the composites are used up.
void ZYLSubdMultiVolume::SelectMultiForSewing(ZYLSubdArrayCXShellP* shells, ZYLSubdArrayIntersectionSkinP* skins) {
  if (!shells || !skins) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 211);
  for (int32_t i = shells->GetCount() - 1; i >= 0; --i) {
    ZYLCXShell* shell = (*shells)[i];
    ZYLSubdCompositeShell* composite = shell->GetComposite();
    if (!composite) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 215);
    composite->IsSelectedForSewing();
    composite->BuildConnectedISs(*skins);
    composite->Destroy(ZYLSubdFalse);
    if (shell->GetComposite() == composite) shell->SetComposite(nullptr);
    delete composite;
  }
}

// Hangs each skin in the volume its scar meets. When the scar meets several, they are first merged
// into the one that comes first in this multi-volume: with volumes V1, V2, V3 and a scar meeting
// V3 and V1, V3 is emptied into V1 and deleted, leaving V1 and V2. The volumes met are asked for
// again for each skin, because an earlier skin may have merged some away.
void ZYLSubdMultiVolume::AssignToVolumes(ZYLSubdArrayIntersectionSkinP* skins) {
  if (!skins) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 225);
  for (int32_t s = 0; s < skins->GetCount(); ++s) {
    ZYLSubdIntersectionSkin* skin = (*skins)[s];
    // The volumes the skin's scar meets, in the multi-volume's order.
    const std::vector<ZYLSubdOccurence*> met = skin->Retrieve3DDisconnectorVolumes();
    std::vector<ZYLSubdVolume*> found;
    for (int32_t v = 0; v < _volumes.GetCount() && found.size() < met.size(); ++v) {
      if (std::find(met.begin(), met.end(), _volumes[v]) == met.end()) continue;
      if (auto* volume = dynamic_cast<ZYLSubdVolume*>(_volumes[v])) found.push_back(volume);
    }
    if (found.empty()) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 233);
    ZYLSubdVolume* first = found.front();
    for (size_t k = 1; k < found.size(); ++k) {
      ZYLSubdVolume* volume = found[k];
      // Merging rewrites both volumes, so both must be modifiable; this is checked before the
      // first shell of the pair is moved.
      if (first->IsModifiable() != ZYLSubdTrue || volume->IsModifiable() != ZYLSubdTrue)
        ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 238);
      for (ZYLCXShell* shell : ZYLSubdMultiVolumeSelectShells(volume)) {
        // The orientation is relative to the federator, so it is read while the shell is still
        // linked to its old volume and then passed on to the new one.
        const ZYLSubdBoolean orientation = shell->GetOriVsFederator();
        volume->UnlinkExternalShell(shell);
        first->LinkInternalShell(shell, orientation);
      }
      // The contents are taken from the end, and the loop relies on UnlinkLowerDimContent
      // shrinking this very array.
      if (ZYLSubdArrayOccurenceP* contents = volume->GetLowerDimContents())
        while (contents->GetCount() > 0) {
          ZYLSubdOccurence* content = (*contents)[contents->GetCount() - 1];
          volume->UnlinkLowerDimContent(content);
          first->LinkLowerDimContent(content);
        }
      // Taken out of the list before it is deleted, so that the search for the next skin does not
      // run into a dead volume.
      if (_volumes.Remove(volume) < 0) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 252);
      volume->Isolate();
      delete volume;
    }
    first->LinkLowerDimContent(skin);
  }
}

// It is the other operand's shells that are cut, volumes first and then skins; this operand serves
// as the reference for the positions. Separating two operands therefore takes two calls, one from
// each side.
void ZYLSubdMultiVolume::RelimitShells(ZYLSubdMultiVolume* other, ZYLSubdArrayIntersectionSkinP* skins) {
  if (!other) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 261);
  for (int32_t v = 0; v < other->_volumes.GetCount(); ++v)
    for (ZYLCXShell* shell : ZYLSubdMultiVolumeSelectShells(other->_volumes[v])) RelimitShell(shell, skins);
  for (int32_t u = 0; u < other->_shells.GetCount(); ++u) RelimitShell(other->_shells[u], skins);
}

// IsSeparatedByMultiVolume uses the answer to choose which operand is cut first. Shells of volumes
// and skin shells count alike, untouched shells and faces are passed over, and the first hit ends
// the search.
bool ZYLSubdMultiVolume::HoldsLineOfContactEndingInside() {
  std::vector<ZYLCXShell*> shells;
  for (int32_t v = 0; v < _volumes.GetCount(); ++v)
    for (ZYLCXShell* shell : ZYLSubdMultiVolumeSelectShells(_volumes[v])) shells.push_back(shell);
  for (int32_t u = 0; u < _shells.GetCount(); ++u) shells.push_back(_shells[u]);
  for (ZYLCXShell* shell : shells) {
    if (!shell || !shell->ZYLKRNObject::IsTouched()) continue;
    const ZYLSubdArrayBoundingFaceP& faces = shell->GetFaces();
    for (int32_t f = 0; f < faces.GetCount(); ++f)
      if (ZYLSubdBoundingFace* face = faces[f]; face && face->IsTouched() == ZYLSubdTrue)
        if (face->HoldsLineOfContactEndingInside()) return true;
  }
  return false;
}

// The disconnection comes first because SelectShell works on the shell's composite and raises if
// there is none.
void ZYLSubdMultiVolume::RelimitShell(ZYLCXShell* shell, ZYLSubdArrayIntersectionSkinP* skins) {
  if (!shell) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 268);
  shell->Disconnect(1);
  SelectShell(shell, skins);
}

// Positions the shared skin of each component against this multi-volume and collects those found
// on its boundary. No component is removed or kept here.
void ZYLSubdMultiVolume::SelectShell(ZYLCXShell* shell, ZYLSubdArrayIntersectionSkinP* skins) {
  if (!shell || !skins) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 274);
  ZYLSubdCompositeShell* composite = shell->GetComposite();
  if (!composite) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 276);
  ZYLSubdArrayComponentShellP& components = composite->GetComponents();
  for (int32_t i = 0; i < components.GetCount(); ++i) {
    ZYLSubdIntersectionSkin* skin = components[i]->GetSharedTopology();
    if (!skin) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 280);
    ZYLSubdPosition position = ZYLSubdPosUnset;
    Position(skin, position);
    if (position == ZYLSubdPosOnBoundary) {
      // PosOnBoundary and PosBoundary are different answers: only the first is collected, the
      // second is accepted and passed over like In, Out and Unknown.
      skins->FindOrAdd(skin);
    } else if (position != ZYLSubdPosIn && position != ZYLSubdPosOut && position != ZYLSubdPosUnknown &&
               position != ZYLSubdPosBoundary) {
      ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrInvalidPosition, 287);
    }
  }
}

// Takes out of both lists the skins that are confused with each other, then has the leftovers
// looked up in the opposite operand. The first list holds skins of this operand and the second
// those of the other. With A, B, C against B2, D, where only B and B2 are confused, A and C go to
// the other operand and D comes to this one.
void ZYLSubdMultiVolume::ComputeMissedConfusions(ZYLSubdMultiVolume* other, ZYLSubdArrayIntersectionSkinP* first,
                                                 ZYLSubdArrayIntersectionSkinP* second) {
  if (!other || !first || !second) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 294);
  int32_t index = 0;
  while (index < first->GetCount()) {
    ZYLSubdIntersectionSkin* skin = (*first)[index];
    ZYLSubdIntersectionSkin* partner = nullptr;
    for (int32_t j = 0; j < second->GetCount() && !partner; ++j) {
      ZYLSubdIntersectionSkin* candidate = (*second)[j];
      // Each skin compared must have exactly one shared face; zero or several raise.
      if (skin->GetSharedFaces().GetCount() != 1 || candidate->GetSharedFaces().GetCount() != 1)
        ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 302);
      const ZYLSubdBoolean confused = skin->DetectConfusion(candidate);
      // An answer other than True or False would leave the walk where it
      // is for ever.
      if (confused == ZYLSubdTrue)
        partner = candidate;
      else if (confused != ZYLSubdFalse)
        ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 309);
    }
    if (!partner) {
      ++index;
      continue;
    }
    // Removing the skin moves the next one into its place, so the index stays put. Removing the
    // partner too keeps it from being matched twice.
    first->Remove(skin);
    second->Remove(partner);
  }
  if (first->GetCount() > 0) other->RetrieveLostConfusion(first);
  if (second->GetCount() > 0) RetrieveLostConfusion(second);
}

// Looks in this operand for the partner of each skin given, and empties the list on success. Every
// turn removes one skin or raises, so the loop ends.
void ZYLSubdMultiVolume::RetrieveLostConfusion(ZYLSubdArrayIntersectionSkinP* skins) {
  if (!skins) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 323);
  ZYLSubdArrayIntersectionSkinP gathered(4);
  // Gathered once before the loop; a partner unlinked from its container later on stays in this
  // list and can still match another skin.
  RetrieveIS(&gathered);
  while (skins->GetCount() > 0) {
    ZYLSubdIntersectionSkin* skin = (*skins)[0];
    ZYLSubdIntersectionSkin* partner = nullptr;
    for (int32_t j = 0; j < gathered.GetCount() && !partner; ++j) {
      ZYLSubdIntersectionSkin* candidate = gathered[j];
      // A candidate already propagated as lying on the boundary cannot be the partner sought here.
      if (candidate->GetPropagatedPositionVs3DDisconnector() == ZYLSubdPosBoundary) continue;
      const ZYLSubdBoolean confused = skin->DetectConfusion(candidate);
      if (confused == ZYLSubdTrue)
        partner = candidate;
      else if (confused != ZYLSubdFalse)
        ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 336);
    }
    // A confusion is lost.
    if (!partner) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 339);
    skins->Remove(skin);
    // A partner classed as inside hangs in its container as lower-dimensional content. Being
    // confused with a skin of the other operand, it is detached from there; a partner with another
    // position is left where it is.
    if (partner->GetPropagatedPositionVs3DDisconnector() == ZYLSubdPosIn) {
      ZYLSubdOccurence* container = partner->GetContainer();
      if (!container) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 343);
      container->UnlinkLowerDimContent(partner);
    }
  }
}

// Appends to the caller's list, volumes before skin shells. That order decides which candidate
// RetrieveLostConfusion tries first.
void ZYLSubdMultiVolume::RetrieveIS(ZYLSubdArrayIntersectionSkinP* skins) {
  if (!skins) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 350);
  for (int32_t v = 0; v < _volumes.GetCount(); ++v) {
    auto* volume = dynamic_cast<ZYLSubdVolume*>(_volumes[v]);
    if (!volume) ZYLSubdMultiVolumeSelectRaise(ZYLSubdErrAbort, 353);
    volume->RetrieveIS(*skins);
  }
  for (int32_t u = 0; u < _shells.GetCount(); ++u) _shells[u]->RetrieveIS(*skins);
}
