// The concrete shell in a boolean run: isolation, its composite shell and
// the propagation of its position against the 3D disconnector, the faces
// of 3D bars, its box, its journal and its check.
#include <memory>
#include <unordered_map>
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXKeepActiveScope.h"
#include "ZYLCXLinkType.h"
#include "ZYLCXShell.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdComponentShell.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdUpperDimContainer.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXShellCompositeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLCXShell";

// Declared noreturn, so callers can test a pointer, raise, and use it on the next line without a
// branch of their own.
[[noreturn]] void ZYLCXShellCompositeRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLCXShellCompositeSource, line);
}

// Any stored value other than ZYLSubdTrue gives the negative link. Linking and unlinking both go
// through here, so a face is removed under the same link type it was added with.
const ZYLCXLinkType& ZYLCXShellCompositeLink(ZYLSubdBoolean stored) {
  return stored == ZYLSubdTrue ? ZYLCXLinkTypeOrientationPositive : ZYLCXLinkTypeOrientationNegative;
}

// Gives null both for a null face and for a face whose class object is not a ZYLCXFace; callers
// decide whether that is an error.
ZYLCXFace* ZYLCXShellCompositeFace(ZYLSubdBoundingFace* face) {
  return face ? dynamic_cast<ZYLCXFace*>(face->GetClass()) : nullptr;
}

// The session's active shell for a scope, put back on every exit.
class ZYLCXShellCompositeActiveShell {
 public:
  // The previous shell is read in the initializer list, before the body overwrites it, so nested
  // scopes unwind in order.
  explicit ZYLCXShellCompositeActiveShell(ZYLCXShell* shell) : _previous(GetParameters()->GetActiveShell()) {
    GetParameters()->SetActiveShell(shell);
  }
  ~ZYLCXShellCompositeActiveShell() { GetParameters()->SetActiveShell(_previous); }
  // A copy would put the previous shell back a second time, possibly after another scope had set
  // its own.
  ZYLCXShellCompositeActiveShell(const ZYLCXShellCompositeActiveShell&) = delete;
  ZYLCXShellCompositeActiveShell& operator=(const ZYLCXShellCompositeActiveShell&) = delete;

 private:
  ZYLCXShell* _previous;
};

// The shell's composite is torn down and freed. A teardown that fails
// half-way is finished without raising (the components left are freed,
// their skins stay), the composite is freed, the shell forgets it, and the
// first error goes on.
template <class Teardown>
void ZYLCXShellCompositeRelease(ZYLCXShell* shell, Teardown teardown) {
  ZYLSubdCompositeShell* composite = shell->GetComposite();
  if (!composite) return;
  // Owned from before the teardown starts, so the composite is freed on both paths. It is declared
  // outside the try block and therefore still alive in the handler, which goes on using it.
  std::unique_ptr<ZYLSubdCompositeShell> owned(composite);
  try {
    teardown(composite);
  } catch (...) {
    composite->ReleaseComponents();
    // Cleared only if the shell still points at this composite, since the teardown may already
    // have changed the link.
    if (shell->GetComposite() == composite) shell->SetComposite(nullptr);
    throw;
  }
  if (shell->GetComposite() == composite) shell->SetComposite(nullptr);
}

}  // namespace

// Detaches the shell from its composite first, then from its faces one by one. A face is freed
// only when it is modifiable, its concrete face has no use left, and it is not that concrete
// face's own subdivision face.
void ZYLCXShell::Isolate() {
  LightIsolate();
  ZYLSubdParameters* parameters = GetParameters();
  const bool journalling = parameters->GetJournal() && parameters->GetFaceJournalling() == ZYLSubdTrue;
  ZYLSubdArrayOccurenceP none;
  // Runs from the last index down because each turn removes entry i; the entries still to visit
  // keep their index.
  for (int32_t i = GetNbFaces() - 1; i >= 0; --i) {
    ZYLSubdBoundingFace* face = _faces[i];
    // Read before the removal below: the orientation is still needed to name the link when the
    // concrete face is released.
    const ZYLSubdBoolean stored = _orientations[i];
    ZYLCXFace* cxFace = ZYLCXShellCompositeFace(face);
    if (!cxFace) ZYLCXShellCompositeRaise(ZYLSubdErrAbort, __LINE__);
    const ZYLSubdBoolean modifiable = face->IsModifiable();
    _faces.RemoveByIndex(i);
    _orientations.RemoveByIndex(i);
    // The face list has changed, so _closed goes back to -1, as it does where faces are appended
    // in Export3DBarFaces.
    _closed = -1;
    // The face leaves this shell's side.
    if (face->GetLeftShell() == this) face->SetLeftShell(nullptr);
    // Tested independently of the left side: a face with this shell on both sides loses both.
    if (face->GetRightShell() == this) face->SetRightShell(nullptr);
    const ZYLCXUpwardFace& uses = face->GetShellUses();
    // This shell's own record may still be listed, as RemovedFrom runs only further down. Uses of
    // {this} or {} give false; {B} or {this, B} give true.
    const bool otherShells = uses.Size() > 1 || (uses.Size() == 1 && uses.GetRecord(0).Evaluate() != this);
    const bool usedElsewhere = cxFace->GetUseCount() > 1 && cxFace->IsActive() && otherShells;
    // Must come before RemovedFrom and the freeing below, while the face and its links can still
    // be written to the journal.
    if (journalling && !usedElsewhere) face->LogInJournal(nullptr, 26, none);
    // The count returned is what remains after this shell's use is gone; zero is one of the
    // conditions for freeing the face.
    const uint32_t remaining = cxFace->RemovedFrom(this, ZYLCXShellCompositeLink(stored), 0);
    if (modifiable != ZYLSubdTrue && modifiable != ZYLSubdFalse) ZYLCXShellCompositeRaise(ZYLSubdErrAbort, __LINE__);
    // The concrete face's own subdivision face goes with the concrete face.
    if (modifiable == ZYLSubdTrue && remaining == 0 && face != static_cast<ZYLSubdBoundingFace*>(cxFace->GetSubdFace())) {
      // Ownership is taken before Isolate, so the face is freed even if Isolate raises.
      std::unique_ptr<ZYLSubdBoundingFace> owned(face);
      face->Isolate();
    }
  }
}

// Drops only the composite; the shell keeps its faces and orientations. Without a composite it
// does nothing.
void ZYLCXShell::LightIsolate() {
  ZYLCXShellCompositeRelease(this, [](ZYLSubdCompositeShell* composite) { composite->Isolate(); });
}

// The argument is ignored. Like LightIsolate it leaves the face list alone, but it tears the
// composite down through Destroy.
void ZYLCXShell::Destroy(ZYLSubdArrayOccurenceP*) {
  ZYLCXShellCompositeRelease(this, [](ZYLSubdCompositeShell* composite) { composite->Destroy(ZYLSubdFalse); });
}

// Resolves faces that have a confused face. With a skin on the boundary, the skin is flattened;
// with a skin elsewhere, the confused face is replaced in its shell and freed; without a skin, a
// concrete face is an error and other faces are left as they are.
void ZYLCXShell::Flatten() {
  // Collected before anything is changed, because the second loop replaces faces in shells and
  // could disturb a walk over _faces.
  ZYLSubdArrayBoundingFaceP confused;
  for (int32_t i = 0; i < _faces.GetCount(); ++i)
    if (_faces[i] && _faces[i]->GetConfusedFace()) confused.Add(_faces[i]);
  for (int32_t i = 0; i < confused.GetCount(); ++i) {
    ZYLSubdBoundingFace* face = confused[i];
    ZYLSubdFace* coincident = face->GetConfusedFace();
    if (ZYLSubdIntersectionSkin* skin = face->GetShared()) {
      if (skin->GetPropagatedPositionVs3DDisconnector() == ZYLSubdPosBoundary) {
        skin->Flatten();
        skin->SetToSimplify(ZYLSubdTrue);
      } else {
        ZYLSubdBoundingFace* other = coincident ? coincident->IsBoundingFace() : nullptr;
        if (!other) ZYLCXShellCompositeRaise(ZYLSubdErrAbort, __LINE__);
        other->ReplaceByConfusedInShell();
        // Taken only after the replacement has succeeded; if that raises, the face is not freed
        // here.
        std::unique_ptr<ZYLSubdBoundingFace> owned(other);
        other->Isolate();
      }
    } else if (ZYLCXShellCompositeFace(face)) {
      ZYLCXShellCompositeRaise(ZYLSubdErrAbort, __LINE__);
    }
  }
}

// Returns the composite only when it was made here. When an existing empty one is filled the
// result is null, so callers must not read null as failure.
ZYLSubdCompositeShell* ZYLCXShell::CreateComposite() {
  ZYLCXShellCompositeActiveShell active(this);
  ZYLSubdCompositeShell* made = nullptr;
  if (!_composite) {
    auto composite = std::make_unique<ZYLSubdCompositeShell>();
    // This link must set _composite: the propagation below raises without it. It also means that a
    // composite left behind by a failed propagation can still be reached and freed by the shell's
    // teardown.
    composite->LinkShell(this);
    composite->SetDisconnected(ZYLSubdFalse);
    made = composite.release();
  } else if (_composite->GetEmpty() != ZYLSubdTrue) {
    ZYLCXShellCompositeRaise(ZYLSubdErrAbort, __LINE__);
  }
  PropagatePositionVs3DDisconnector();
  return made;
}

ZYLSubdCompositeShell* ZYLCXShell::CreateEmptyComposite() {
  // An existing composite is returned as it is, filled or empty.
  if (_composite) return _composite;
  auto composite = std::make_unique<ZYLSubdCompositeShell>();
  composite->LinkShell(this);
  composite->SetDisconnected(ZYLSubdFalse);
  // This mark is what lets CreateComposite fill the composite later instead of raising.
  composite->SetEmpty(ZYLSubdTrue);
  return composite.release();
}

// Gives each face's skin one component on this composite. A face that already has a skin joins it;
// a face without one starts a new skin, which is then expanded from there.
void ZYLCXShell::PropagatePositionVs3DDisconnector() {
  ZYLSubdCompositeShell* composite = _composite;
  if (!composite || composite->GetShell() != this) ZYLCXShellCompositeRaise(ZYLSubdErrLinkBroken, __LINE__);
  const bool trace = GetSubdDebug()->GetPropag() != 0;
  for (int32_t i = 0; i < _faces.GetCount(); ++i) {
    ZYLSubdBoundingFace* face = _faces[i];
    const ZYLSubdBoolean inShell = _orientations[i];
    if (ZYLSubdIntersectionSkin* skin = face->GetShared()) {
      ZYLSubdArrayComponentShellP& sharings = skin->GetSharings();
      bool mine = false;
      for (int32_t j = 0; j < sharings.GetCount() && !mine; ++j)
        mine = sharings[j] && sharings[j]->GetComposite() == composite;
      // Two faces of this shell on the same skin give a single component, since the second finds
      // the first one's component here.
      if (mine) continue;
      // Registered first: from its link on, the composite's teardown owns it.
      auto component = std::make_unique<ZYLSubdComponentShell>();
      skin->LinkSharing(component.get());
      composite->LinkComponent(component.release(), ZYLSubdOrientationProduct(face->GetOriVsShared(), inShell));
      continue;
    }
    auto component = std::make_unique<ZYLSubdComponentShell>();
    auto skin = std::make_unique<ZYLSubdIntersectionSkin>();
    skin->LinkSharing(component.get());
    // Always ZYLSubdTrue, because the new skin takes its sense from the shell: the face is linked
    // with its own orientation inShell below. A face stored as ZYLSubdFalse is false against the
    // skin, while the skin stays true against the shell.
    composite->LinkComponent(component.release(), ZYLSubdTrue);
    // The composite's teardown frees a skin its component leaves alone.
    ZYLSubdIntersectionSkin* grown = skin.release();
    grown->LinkSharedFace(face, inShell);
    if (trace) {
      ZYLKRNOutput::GetStandardOutput() << "Creation IS [" << grown->GetId() << "] ("
                                        << static_cast<const void*>(grown) << ")\n";
      // The skin as it starts, before it grows.
      grown->Dump();
    }
    grown->ExpandByPropagationVs3DDisconnector(this);
  }
  // Set only once every face has been handled; from then on CreateComposite refuses this
  // composite.
  composite->SetEmpty(ZYLSubdFalse);
}

// Moves the faces of the bar's skin into this shell. With a twin bar they are simply added and no
// other shell is touched; without one, they are first taken from the live shells that hold them.
void ZYLCXShell::Export3DBarFaces(ZYLSubd3DBar* bar) {
  ZYLSubdCompositeShell* composite = _composite;
  if (!composite || !bar) ZYLCXShellCompositeRaise(ZYLSubdErrLinkBroken, __LINE__);
  composite->Export3DBarShared(bar);
  ZYLSubdIntersectionSkin* skin = bar->GetIntersectionSkin();
  if (!skin) ZYLCXShellCompositeRaise(ZYLSubdErrLinkBroken, __LINE__);
  ZYLSubdArrayBoundingFaceP& shared = skin->GetSharedFaces();
  if (bar->GetTwin3DBar()) {
    for (int32_t i = 0; i < shared.GetCount(); ++i) {
      ZYLSubdBoundingFace* face = shared[i];
      const ZYLSubdBoolean b = bar->RetrieveOriVsBoundingFace(face);
      _faces.Add(face);
      _orientations.Add(b);
      _closed = -1;
      // The concrete face records its use by this shell, the counterpart of RemovedFrom in
      // Isolate.
      if (ZYLCXFace* cxFace = ZYLCXShellCompositeFace(face)) cxFace->AddedInto(this, ZYLCXShellCompositeLink(b));
    }
    return;
  }
  // Each face is found in the shell holding it, then every holder lets go
  // of its faces in one pass over its list (a skin may hold most faces of
  // a large shell: one list search and shift per face would be quadratic),
  // then this shell links the faces in the skin's order. Which shell holds
  // a face reads only that face's sides, which the others' moves leave.
  std::vector<ZYLSubdBoolean> orientations;
  orientations.reserve(static_cast<size_t>(shared.GetCount()));
  // Keeps the holders in the order they are first met; walking the map would follow pointer hashes
  // and could differ between runs.
  std::vector<ZYLCXShell*> holders;
  std::unordered_map<ZYLCXShell*, std::vector<ZYLSubdBoundingFace*>> leaving;
  for (int32_t i = 0; i < shared.GetCount(); ++i) {
    ZYLSubdBoundingFace* face = shared[i];
    const ZYLSubdBoolean b = bar->RetrieveOriVsBoundingFace(face);
    orientations.push_back(b);
    ZYLCXShell* left = face->GetLeftShell();
    ZYLCXShell* right = face->GetRightShell();
    const bool leftOn = left && !left->IsFrozen();
    const bool rightOn = right && !right->IsFrozen();
    // The face's orientation carried over to the federator, so it can be compared with the
    // orientations of the shells on either side.
    const ZYLSubdBoolean c = ZYLSubdOrientationProduct(_oriVsFederator, b);
    ZYLCXShell* holder = nullptr;
    if (leftOn && rightOn) {
      const ZYLSubdBoolean d = left->GetOriVsFederator();
      const ZYLSubdBoolean e = ZYLSubdOrientationProduct(-1, right->GetOriVsFederator());
      // With both sides live, d and e must be opposite, so that c matches exactly one. With d true
      // and e false, a true c picks the left shell and a false c the right.
      if (ZYLSubdOrientationProduct(d, e) != ZYLSubdFalse) ZYLCXShellCompositeRaise(ZYLSubdErrLinkBroken, __LINE__);
      if (c == d) {
        holder = left;
      } else {
        if (c != e) ZYLCXShellCompositeRaise(ZYLSubdErrLinkBroken, __LINE__);
        holder = right;
      }
    } else if (!leftOn && right) {
      if (c != ZYLSubdOrientationProduct(-1, right->GetOriVsFederator()))
        ZYLCXShellCompositeRaise(ZYLSubdErrLinkBroken, __LINE__);
      // The orientation is checked even against a frozen right shell, but only a live one gives up
      // the face.
      if (rightOn) holder = right;
    } else if (!leftOn) {
      // On a frozen shell alone (an operand's, kept whole): it keeps the
      // face, as a frozen right side does.
      if (!left || c != left->GetOriVsFederator()) ZYLCXShellCompositeRaise(ZYLSubdErrLinkBroken, __LINE__);
    } else {
      if (c != left->GetOriVsFederator()) ZYLCXShellCompositeRaise(ZYLSubdErrLinkBroken, __LINE__);
      holder = left;
    }
    if (!holder) continue;
    std::vector<ZYLSubdBoundingFace*>& faces = leaving[holder];
    // An empty list means the map has just created the entry, so each holder is listed once
    // however many faces it loses.
    if (faces.empty()) holders.push_back(holder);
    faces.push_back(face);
  }
  for (ZYLCXShell* holder : holders) {
    ZYLCXKeepActiveScope keep(holder);
    holder->UnlinkFaces(leaving[holder], 1);
  }
  // Starts only after every holder has let go. Faces and orientations are matched by index alone,
  // so the skin's list must keep its order since the first loop.
  for (int32_t i = 0; i < shared.GetCount(); ++i) LinkFace(shared[i], orientations[static_cast<size_t>(i)], -1);
}

void ZYLCXShell::UpdateLinks(int flag) {
  if (!_composite) ZYLCXShellCompositeRaise(ZYLSubdErrLinkBroken, __LINE__);
  _composite->UpdateLinks(flag);
}

// Built once and then served from the cache. A face without a box raises before anything is
// cached, so no partial union is kept.
ZYLSubdBoundingBox* ZYLCXShell::CalculateBoxOnSupport() {
  if (ZYLSubdBoundingBox* cached = GetCachedBox()) return cached;
  ZYLMathBox box;
  for (int32_t i = 0; i < _faces.GetCount(); ++i) {
    ZYLSubdBoundingBox* support = _faces[i] ? _faces[i]->CalculateBoxOnSupport() : nullptr;
    ZYLSubdBoundingBoxXYZ* xyz = support ? support->GetXYZ() : nullptr;
    const ZYLMathBox* math = xyz ? xyz->GetMathBox() : nullptr;
    if (!math) ZYLCXShellCompositeRaise(ZYLSubdErrAbort, __LINE__);
    box.SetToUnion(*math);
  }
  auto* made = new ZYLSubdBoundingBoxXYZ(box);
  SetCachedBox(made);
  return made;
}

void ZYLCXShell::LogInJournal(ZYLCXBody* body, int itemType, ZYLSubdArrayOccurenceP& occurrences) {
  ZYLSubdUpperDimContainer* own = GetFederator();
  for (int32_t i = 0; i < _faces.GetCount(); ++i) {
    ZYLSubdBoundingFace* face = _faces[i];
    ZYLSubdUpperDimContainer* first = nullptr;
    ZYLSubdUpperDimContainer* second = nullptr;
    face->RetrieveFederators(body, first, second);
    // A face lacking one of its federators is always logged. Between containers A and B, both in
    // occurrences, only the shell whose federator is first logs it, so the shell on the other side
    // does not repeat it. If just one of them is listed, the face is skipped.
    const bool log = !first || !second ||
                     (occurrences.Find(first) >= 0 && occurrences.Find(second) >= 0 && first == own);
    if (log) face->LogInJournal(body, itemType, occurrences);
  }
}

void ZYLCXShell::SubdCheck() {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << " SubdCheck du Shell " << static_cast<const void*>(this) << "\n";
  // The check is only for a shell without a composite; one still attached raises, after the
  // heading has been written.
  if (_composite) ZYLCXShellCompositeRaise(ZYLSubdErrAbort, __LINE__);
  {
    ZYLCXShellCompositeActiveShell active(this);
    for (int32_t i = 0; i < _faces.GetCount(); ++i) _faces[i]->SubdCheck();
  }
  out << "\n";
}
