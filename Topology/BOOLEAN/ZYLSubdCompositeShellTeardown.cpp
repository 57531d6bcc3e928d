// The composite shells' teardown (Isolate, HeavyIsolate, Destroy, Clean)
// and the simplification of the cells and merged curves the cutting left.
#include <memory>
#include <vector>

#include "ZYLAddressIndex.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLCXSmartBodyDuplicator.h"
#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLSimplifyOperator.h"
#include "ZYLSimplifySupports.h"
#include "ZYLSimplifyTools.h"
#include "ZYLSubdComponentShell.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdFirstError.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdCompositeShellTeardownSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdCompositeShell";

// Each caller passes its own __LINE__, so the error reports the place of the failed check and not
// this helper.
[[noreturn]] void ZYLSubdCompositeShellTeardownRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdCompositeShellTeardownSource, line);
}

}  // namespace

// Frees the component in one slot and hands back its skin, leaving the caller to decide whether
// that skin dies too. An empty slot gives null. A component without skin raises before the slot is
// touched, so it is still listed for a later cleanup.
ZYLSubdIntersectionSkin* ZYLSubdCompositeShell::ReleaseComponent(int32_t index) {
  ZYLSubdComponentShell* component = _components[index];
  if (!component) return nullptr;
  ZYLSubdIntersectionSkin* skin = component->GetSharedTopology();
  if (!skin) ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrAbort, __LINE__);
  // The slot is emptied before anything can raise: if UnlinkSharing raises, the component is still
  // freed, once, and no slot points at it.
  _components[index] = nullptr;
  std::unique_ptr<ZYLSubdComponentShell> owned(component);
  skin->UnlinkSharing(component);
  return skin;
}

// Cuts the link in both directions. The back link is checked first, so a shell that belongs to
// another composite is left unchanged. A second call finds no shell and does nothing.
void ZYLSubdCompositeShell::UnlinkShellSide() {
  if (!_shell) return;
  if (_shell->GetComposite() != this) ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrLinkBroken, __LINE__);
  _shell->SetComposite(nullptr);
  _shell = nullptr;
}

void ZYLSubdCompositeShell::Isolate() {
  UnlinkShellSide();
  // The skins stay as they are.
  for (int32_t i = 0; i < _components.GetCount(); ++i) ReleaseComponent(i);
  // ReleaseComponent only nulls slots, so the indexes hold during the loop; the array is emptied
  // once all are done.
  _components.Flush();
}

// Dissolves the composite along with the skins nobody shares afterwards. With a nonzero flag it
// also takes down the other composites on a shared skin, unless one of them is disconnected. The
// caller still deletes this composite itself.
void ZYLSubdCompositeShell::HeavyIsolate(int flag) {
  if (ZYLSubdCompositeVolume* federator = _federator) {
    // The volume's Isolate unbinds its shells without freeing them, this one included. Without it
    // they would keep a pointer to the volume deleted on the next line.
    federator->Isolate();
    delete federator;
  }
  for (int32_t i = 0; i < _components.GetCount(); ++i) {
    ZYLSubdIntersectionSkin* skin = ReleaseComponent(i);
    if (!skin) continue;
    ZYLSubdArrayComponentShellP& sharings = skin->GetSharings();
    if (sharings.GetCount() == 0) {
      skin->Isolate();
      delete skin;
      continue;
    }
    // With flag 0 a skin that others still share stays alive with them. The nested calls below
    // pass 0, so they do not go on to the neighbours of the neighbours.
    if (!flag) continue;
    // The composites sharing the skin now, each once (never this one, which
    // may use the skin from its other side): their isolations shrink the
    // skin's list, and the last one deletes the skin itself.
    std::vector<ZYLSubdCompositeShell*> others;
    // The list is copied before any isolation because sharings is the skin's own list. Take a skin
    // shared by this composite and one other: one sharing is left after the release, the other's
    // HeavyIsolate(0) brings it to zero and deletes the skin, and neither skin nor sharings may be
    // read after that.
    bool disconnected = false;
    for (int32_t j = 0; j < sharings.GetCount(); ++j) {
      ZYLSubdCompositeShell* other = sharings[j] ? sharings[j]->GetComposite() : nullptr;
      // If this composite also uses the skin from its other side, that sharing stays in the list
      // and keeps the skin alive. A later turn of the outer loop releases it, finds the count at
      // zero and deletes the skin.
      if (!other || other == this) continue;
      bool seen = false;
      for (ZYLSubdCompositeShell* known : others) seen = seen || known == other;
      if (seen) continue;
      others.push_back(other);
      disconnected = disconnected || other->GetDisconnected() == ZYLSubdTrue;
    }
    // One disconnected composite is enough to leave all the others, and the skin, in place.
    if (disconnected) continue;
    for (ZYLSubdCompositeShell* other : others) {
      other->HeavyIsolate(0);
      delete other;
    }
  }
  _components.Flush();
  UnlinkShellSide();
}

// The order matters. Cells and edges are gathered while the skins still exist, then the components
// go, then the curves are merged while the shell is still linked, and the cells are simplified
// last. The curve step may replace cells in the table that the cell step reads.
void ZYLSubdCompositeShell::Destroy(ZYLSubdBoolean simplify) {
  if (!ZYLSubdIsOrientation(simplify)) ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  ZYLSubdDebug* debug = GetSubdDebug();
  // The two simplifications are switched separately: when only the parameters forbid
  // simplification, the merged curves are still processed but the cells are not.
  const bool mergedCurves = simplify == ZYLSubdTrue && !debug->GetNoECSimplif();
  const bool simplifyCells =
      simplify == ZYLSubdTrue && !debug->GetNoSimplif() && GetParameters()->GetNoSimplif() != ZYLSubdTrue;
  std::unique_ptr<ZYLCellHashTable> cells;
  // Held cells are taken even when they will not be simplified, because TakeHeldCells also ends
  // the hold on them. The table is then dropped just below.
  if (_held)
    cells = TakeHeldCells();
  else if (simplifyCells && _shell)
    cells = RetrieveCellsToSimplify();
  if (!simplifyCells) cells.reset();
  ZYLSubdArrayCXEdgeP edges;
  // The merged curves are those of the shell's edges: a composite without
  // shell has none to gather.
  if (mergedCurves && _shell) RetrieveMergedCurvesEdges(edges);
  // Stays true only if no skin is still shared, and both simplifications return early otherwise.
  // With one skin between two composites, the first Destroy finds one sharing left and simplifies
  // nothing; the second finds none, deletes the skin and does the work.
  _empty = ZYLSubdTrue;
  for (int32_t i = 0; i < _components.GetCount(); ++i) {
    ZYLSubdIntersectionSkin* skin = ReleaseComponent(i);
    if (!skin) continue;
    if (skin->GetSharings().GetCount() != 0) {
      _empty = ZYLSubdFalse;
      continue;
    }
    skin->CleanScarTwin();
    skin->Isolate();
    delete skin;
  }
  _components.Flush();
  if (mergedCurves) SimplifyMergedCurves(edges, cells.get());
  if (_shell) {
    if (_shell->GetComposite() != this) ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrLinkBroken, __LINE__);
    // Only the shell's pointer to this composite is cut here. _shell itself is kept until Simplify
    // has taken its domain from it.
    _shell->SetComposite(nullptr);
  }
  if (simplifyCells) Simplify(cells.get());
  _shell = nullptr;
}

// The teardown for error paths: where ReleaseComponent and UnlinkShellSide raise, it skips and
// goes on, so every component is freed. With dropOrphans, skins left without sharing are deleted
// as well, without being isolated first.
void ZYLSubdCompositeShell::ReleaseAll(bool dropOrphans) noexcept {
  // A teardown may come after cells were freed that the skins still list:
  // only the faces the shell still holds are read, its list hashed once.
  ZYLCXShell* hashed = nullptr;
  ZYLAddressSet held;
  for (int32_t i = 0; i < _components.GetCount(); ++i) {
    ZYLSubdComponentShell* component = _components[i];
    if (!component) continue;
    _components[i] = nullptr;
    std::unique_ptr<ZYLSubdComponentShell> owned(component);
    ZYLSubdIntersectionSkin* skin = component->GetSharedTopology();
    if (!skin) continue;
    try {
      ZYLSubdCompositeShell* composite = component->GetComposite();
      ZYLCXShell* shell = composite ? composite->GetShell() : nullptr;
      // Successive components of the same shell reuse the set; it is rebuilt only when the shell
      // changes.
      if (shell && shell != hashed) {
        const ZYLSubdArrayBoundingFaceP& faces = shell->GetFaces();
        held.Clear();
        held.Reserve(static_cast<size_t>(faces.GetCount()));
        for (int32_t f = 0; f < faces.GetCount(); ++f) held.Insert(faces[f]);
        hashed = shell;
      }
      skin->UnlinkSharing(component, &held);
    } catch (...) {
      // Never raises: a skin that refuses keeps its list.
      continue;
    }
    // A skin whose unlinking raised does not get here and is left alive, though its component is
    // freed.
    if (dropOrphans && skin->GetSharings().GetCount() == 0) delete skin;
  }
  _components.Flush();
  // A shell linked to another composite keeps that link; only the pointer on this side is cleared.
  if (_shell && _shell->GetComposite() == this) _shell->SetComposite(nullptr);
  _shell = nullptr;
}

void ZYLSubdCompositeShell::Clean() { ReleaseAll(true); }

// Leaves the skins alive even when their last sharing has gone. A caller that wants them freed
// must note them beforehand, as DestroyOf does.
void ZYLSubdCompositeShell::ReleaseComponents() noexcept { ReleaseAll(false); }

// Destroys the composite of a shell and deletes it, whether or not the destruction raises. A null
// shell, or one without composite, is accepted and nothing happens.
void ZYLSubdCompositeShell::DestroyOf(ZYLCXShell* shell, ZYLSubdBoolean simplify) {
  ZYLSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr;
  if (!composite) return;
  std::unique_ptr<ZYLSubdCompositeShell> owned(composite);
  ZYLSubdFirstError errors;
  if (errors.Run([&] { composite->Destroy(simplify); })) {
    // The components the destruction did not reach are freed; a skin
    // they alone shared goes as the destruction would have freed it.
    std::vector<ZYLSubdIntersectionSkin*> skins;
    // The skins are listed first because ReleaseComponents empties the slots, and the components
    // are the way to reach them.
    for (int32_t i = 0; i < composite->_components.GetCount(); ++i)
      if (ZYLSubdComponentShell* component = composite->_components[i])
        if (ZYLSubdIntersectionSkin* skin = component->GetSharedTopology()) skins.push_back(skin);
    composite->ReleaseComponents();
    for (ZYLSubdIntersectionSkin* skin : skins)
      errors.Run([skin] {
        // A skin that some other composite still shares is left to it.
        if (skin->GetSharings().GetCount() != 0) return;
        skin->Isolate();
        delete skin;
      });
  }
  // The teardown unlinks the shell; a shell still pointing at it would
  // keep a dangling composite.
  if (shell->GetComposite() == composite) shell->SetComposite(nullptr);
  // Raised last, so the caller gets the first error with the shell already unlinked; the composite
  // is freed as the scope is left.
  errors.Rethrow();
}

// Collects the cells from every skin into a new table, or returns null if there are none. It needs
// the shell and a skin behind every slot, so it must run before the components are released.
std::unique_ptr<ZYLCellHashTable> ZYLSubdCompositeShell::RetrieveCellsToSimplify() {
  if (!_shell) ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrAbort, __LINE__);
  int32_t size = 0;
  for (int32_t i = 0; i < _components.GetCount(); ++i) {
    ZYLSubdComponentShell* component = _components[i];
    ZYLSubdIntersectionSkin* skin = component ? component->GetSharedTopology() : nullptr;
    if (!skin) ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrAbort, __LINE__);
    const ZYLSubdBoolean marked = skin->GetToSimplify();
    // Only marked skins count towards the table size. Two marked skins with scars of 4 and 3 and
    // one unmarked skin give 7, and the 1 added below keeps the size above zero when nothing is
    // marked.
    if (marked == ZYLSubdTrue)
      size += skin->GetScar().GetCount();
    else if (marked != ZYLSubdFalse)
      ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  }
  // A skin without scar may still hold the vertex of a point contact.
  auto cells = std::make_unique<ZYLCellHashTable>(ZYLCellHashTable::HashKeyFunction, ZYLCellHashTable::CompareFunction,
                                                  size + 1);
  // The loop above raised on any empty slot, so the pointers need no test here. Unmarked skins are
  // asked too.
  for (int32_t i = 0; i < _components.GetCount(); ++i)
    _components[i]->GetSharedTopology()->RetrieveCellsToSimplify(cells.get());
  if (cells->Size() == 0) return nullptr;
  return cells;
}

// Gathers the cells ahead of Destroy, under the same switches, and keeps them in _held. A second
// call changes nothing while a set is held.
void ZYLSubdCompositeShell::HoldCellsToSimplify() {
  const bool simplifyCells = !GetSubdDebug()->GetNoSimplif() && GetParameters()->GetNoSimplif() != ZYLSubdTrue;
  if (!simplifyCells || !_shell || _held) return;
  std::unique_ptr<ZYLCellHashTable> cells = RetrieveCellsToSimplify();
  if (!cells) return;
  _held = std::make_unique<ZYLCellTagHashTable>(cells.get());
  // Paired with the call passing false in TakeHeldCells, which Destroy makes.
  ZYLHoldSeparators(_held.get(), true);
}

// Needs a non-null _held, which Destroy tests. Moving it out leaves the member null, so the hold
// is ended once and a later HoldCellsToSimplify can start afresh.
std::unique_ptr<ZYLCellHashTable> ZYLSubdCompositeShell::TakeHeldCells() {
  std::unique_ptr<ZYLCellTagHashTable> held = std::move(_held);
  ZYLHoldSeparators(held.get(), false);
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  auto cells = std::make_unique<ZYLCellHashTable>(ZYLCellHashTable::HashKeyFunction, ZYLCellHashTable::CompareFunction,
                                                  held->Size() + 1);
  for (int i = 0; i < held->Size(); ++i) {
    ZYLCell* cell = held->Get(i);
    // A cell that a merge of an earlier simplification took away is no
    // separator any more.
    auto* impl = cell ? dynamic_cast<ZYLCXCell*>(cell->GetImpl()) : nullptr;
    // Without an active body no cell passes, and the result is null, as for an empty set.
    if (impl && body && impl->HasUpwardPathToBody(body) == body) cells->Insert(cell);
  }
  if (cells->Size() == 0) return nullptr;
  return cells;
}

// A null table means no cells were found. The _empty test makes this wait for the composite that
// frees the last shared skins.
void ZYLSubdCompositeShell::Simplify(ZYLCellHashTable* table) {
  if (!table || _empty != ZYLSubdTrue) return;
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  if (!body) ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSimplifyOperator simplifier(GetFactory(), GetParameters()->GetJournal());
  // A shell that the simplification of another composite replaced by its
  // image (the body rebuilt) bounds nothing: the whole body's, where each
  // class takes its own shell.
  ZYLCXShell* shell = _shell && _shell->HasUpwardPathToBody(body) == body ? _shell : nullptr;
  simplifier.SetBody(body->GetBodyInterface(), shell ? shell->GetDomainInterface() : nullptr);
  simplifier.SimplifyByCells(table);
  simplifier.Run();
}

void ZYLSubdCompositeShell::RetrieveMergedCurvesEdges(ZYLSubdArrayCXEdgeP& edges) {
  if (GetSubdDebug()->GetNoECSimplif()) return;
  if (!_shell) ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrAbort, __LINE__);
  for (int32_t i = 0; i < _components.GetCount(); ++i) {
    ZYLSubdComponentShell* component = _components[i];
    ZYLSubdIntersectionSkin* skin = component ? component->GetSharedTopology() : nullptr;
    if (!skin) ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrAbort, __LINE__);
    skin->RetrieveMergedCurvesEdges(edges);
  }
}

// Works in three steps: compute a simplified curve for each edge, renew the kept edges if any of
// them is frozen, then set the curves. The computation changes no list here, so nothing is renewed
// if no edge yields a curve.
void ZYLSubdCompositeShell::SimplifyMergedCurves(ZYLSubdArrayCXEdgeP& edges, ZYLCellHashTable* table) {
  // Comes before the shell test because Destroy calls this for a composite without shell too, with
  // an empty array.
  if (edges.GetCount() == 0) return;
  if (!_shell) ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrAbort, __LINE__);
  if (_empty != ZYLSubdTrue) return;
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  if (!body) ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrAbort, __LINE__);
  struct Kept {
    ZYLCXEdge* edge;
    ZYLEdgeCurve* curve;
    short orientation;
    ZYLPointOnEdgeCurve* start;
    ZYLPointOnEdgeCurve* end;
  };
  std::vector<Kept> kept;
  for (int32_t i = 0; i < edges.GetCount(); ++i) {
    Kept entry{edges[i], nullptr, ZYLSubdUnset, nullptr, nullptr};
    entry.edge->CalculateSimplifiedCurve(_shell, entry.curve, entry.orientation, entry.start, entry.end);
    // An edge for which no curve was found drops out and is neither renewed nor updated.
    if (entry.curve) kept.push_back(entry);
  }
  int32_t frozen = 0;
  for (const Kept& entry : kept) {
    if (!entry.edge->IsFrozen()) continue;
    ++frozen;
    for (ZYLCXVertex* vertex : {entry.edge->GetStartVertex(), entry.edge->GetEndVertex()})
      if (vertex) vertex->Touch(body->GetBodyInterface());
  }
  // With no frozen edge the duplicator is not run and the curves are set on the edges as they are.
  if (frozen > 0) {
    // The frozen edges are renewed in place before their curves change.
    ZYLCXSmartBodyDuplicator duplicator(body, body, GetParameters()->GetJournal());
    duplicator.Run();
    body->SetTouched(0);
    _shell->SetTouched(0);
    int32_t changed = 0;
    for (Kept& entry : kept) {
      ZYLCell* cell = entry.edge->GetCellInterface();
      ZYLCell* image = cell ? duplicator.GetDuplicatedCell(cell) : nullptr;
      auto* renewed = image ? dynamic_cast<ZYLCXEdge*>(image->GetImpl()) : nullptr;
      if (!renewed) ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrAbort, __LINE__);
      if (renewed != entry.edge) ++changed;
      // From here the entry refers to the renewed edge, so that the update at the end does not
      // write to the frozen one.
      entry.edge = renewed;
      ZYLCXVertex* ends[2] = {renewed->GetStartVertex(), renewed->GetEndVertex()};
      for (ZYLCXVertex* vertex : ends) {
        if (!vertex) ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrAbort, __LINE__);
        vertex->DuplicateMacroPointIfShared();
      }
    }
    // Exactly as many edges must have been replaced as were frozen. With three kept edges and one
    // frozen, one must have a new image and two must come back as themselves; any other count
    // raises before a curve is changed.
    if (changed != frozen) ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrAbort, __LINE__);
    if (table) {
      // Destroy passes this same table on to Simplify, so replaced cells must give way to their
      // images. The pairs are collected first because removing and inserting would alter the table
      // while it is being read by index.
      std::vector<std::pair<ZYLCell*, ZYLCell*>> swaps;
      for (int i = 0; i < table->Size(); ++i) {
        ZYLCell* cell = table->Get(i);
        ZYLCell* image = duplicator.GetDuplicatedCell(cell);
        if (!image) ZYLSubdCompositeShellTeardownRaise(ZYLSubdErrAbort, __LINE__);
        if (image != cell) swaps.emplace_back(cell, image);
      }
      for (const auto& [cell, image] : swaps) {
        table->Remove(cell);
        table->Insert(image);
      }
    }
  }
  for (const Kept& entry : kept) entry.edge->UpdateSimplifiedCurve(entry.curve, entry.orientation, entry.start, entry.end);
}
