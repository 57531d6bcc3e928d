// The intersection skins in the 3D graph (boundary and internal 3D
// objects), with the composites (adjacency, union), in the building of
// the result (faces into shells, flattening, confusion) and in the
// simplification and the cuttings on the disconnector.
#include <memory>
#include <string>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLCloneManager.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubd3DConnector.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdComponentShell.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdConfusedFace.h"
#include "ZYLSubdCutting.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdIntersectionSkinResultSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdIntersectionSkin";
// The disconnection kind's "DisconnectError".
constexpr uint32_t ZYLSubdIntersectionSkinResultDisconnectError = 0x20001;

// It does not return, so the code after a check may use what the check has established. The caller
// passes its own __LINE__, since one taken here would name this helper in every error.
[[noreturn]] void ZYLSubdIntersectionSkinResultRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdIntersectionSkinResultSource, line);
}

// The product of two orientations, 2 absorbing.
ZYLSubdBoolean ZYLSubdIntersectionSkinResultProduct(int first, int second) {
  // Unset is tested before the multiplication: with 2 as the unset value, 2 times 2 would give 4,
  // which is no orientation at all. An unset operand therefore stays visible to the callers that
  // check for it.
  if (first == ZYLSubdUnset || second == ZYLSubdUnset) return ZYLSubdUnset;
  return static_cast<ZYLSubdBoolean>(first * second);
}

// The twin of an edge curve is cleaned: it loses its twin data and its
// boundary class twins.
void ZYLSubdIntersectionSkinResultClean(ZYLSubdEdgeCurve* curve) {
  curve->CleanTwin(ZYLSubdFalse);
  curve->CleanBoundaryClassTwin();
}

// Removes curve from a scar walked from its end, where it is at index
// (found from the start when it is not there); absent, it raises 0x2000d.
void RemoveScarEdgeAt(ZYLSubdArrayEdgeCurveP& scar, int32_t index, ZYLSubdEdgeCurve* curve) {
  // The bound comes first because the scar may be shorter than index by now. The search is the
  // fallback when the edges have moved, and only an edge found in neither way is an error.
  if (index < scar.GetCount() && scar[index] == curve)
    scar.RemoveByIndex(index);
  else if (scar.Remove(curve) < 0)
    ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
}

// The loops of a face, in domains order.
std::vector<ZYLCXLoop*> ZYLSubdIntersectionSkinResultLoops(ZYLSubdFace* face) {
  std::vector<ZYLCXLoop*> loops;
  const ZYLCXLocatedDomains& domains = face->GetDomains();
  // A null domain, or one that is not a loop, is passed over, so the result may be shorter than
  // the domains and holds no null.
  for (int32_t i = 0; i < domains.Size(); ++i)
    if (ZYLCXLoop* loop = domains[i] ? domains[i]->CastToLoop() : nullptr) loops.push_back(loop);
  return loops;
}

// The bounding edges of a loop, once each, from its first edge.
std::vector<ZYLSubdBoundingEdge*> ZYLSubdIntersectionSkinResultRing(ZYLCXEdgeDomain* loop) {
  std::vector<ZYLSubdBoundingEdge*> ring;
  ZYLSubdBoundingEdge* first = loop->GetFirstEdge();
  // The walk ends either on a null next edge or on coming back to the first one, so an open chain
  // and a ring both give each edge once. A loop without first edge gives an empty ring.
  for (ZYLSubdBoundingEdge* edge = first; edge;) {
    ring.push_back(edge);
    edge = edge->GetNextInEdgeDomain();
    if (edge == first) break;
  }
  return ring;
}

// A face's loops lose their touched mark, with its one or two shells.
void ZYLSubdIntersectionSkinResultUntouch(ZYLSubdFace* face) {
  for (ZYLCXLoop* loop : ZYLSubdIntersectionSkinResultLoops(face)) loop->SetTouched(0);
  if (ZYLCXShell* left = face->GetLeftShell()) left->SetTouched(0);
  if (ZYLCXShell* right = face->GetRightShell()) right->SetTouched(0);
}

// The shell keeps its activation while its faces leave it (restored on
// every exit).
class ZYLSubdIntersectionSkinResultKeepActive {
 public:
  // The call that sets the mark also gives back the earlier setting, which the destructor puts
  // back. It is thus restored when UnlinkFace raises in the middle of a skin as well.
  explicit ZYLSubdIntersectionSkinResultKeepActive(ZYLCXShell* shell)
      : _shell(shell), _previous(shell->KeepActiveOnLastRemoveFrom(1)) {}
  ~ZYLSubdIntersectionSkinResultKeepActive() { _shell->KeepActiveOnLastRemoveFrom(_previous); }
  // A copy would restore the setting a second time, perhaps after the shell had been given another
  // one.
  ZYLSubdIntersectionSkinResultKeepActive(const ZYLSubdIntersectionSkinResultKeepActive&) = delete;
  ZYLSubdIntersectionSkinResultKeepActive& operator=(const ZYLSubdIntersectionSkinResultKeepActive&) = delete;

 private:
  ZYLCXShell* _shell;
  int _previous;
};

// The bar a skin makes for itself: until a connector lists it the graph
// cannot reach it, so a failure before then frees it here and the skin is
// left without bar, as it came.
class ZYLSubdIntersectionSkinResultNewBar {
 public:
  ZYLSubdIntersectionSkinResultNewBar(ZYLSubdIntersectionSkin* skin, ZYLSubd3DBar* bar) : _skin(skin), _bar(bar) {}
  ~ZYLSubdIntersectionSkinResultNewBar() {
    // A bar listed by at least one connector belongs to the graph and is left alone, even when the
    // building failed afterwards.
    if (!_armed || _bar->Get3DConnectors().GetCount() > 0) return;
    // The skin may not have the bar yet, if the failure came in Link3DBar itself. When it has it,
    // the link goes before the delete, or the skin would keep a pointer to freed memory.
    if (_skin->Get3DBar() == _bar) _skin->Unlink3DBar(_bar);
    delete _bar;
  }
  ZYLSubdIntersectionSkinResultNewBar(const ZYLSubdIntersectionSkinResultNewBar&) = delete;
  ZYLSubdIntersectionSkinResultNewBar& operator=(const ZYLSubdIntersectionSkinResultNewBar&) = delete;
  // Called on both normal exits. A skin whose connectors are all non-manifold has a bar that
  // CreateInternal3DGraphObjects adds to none of them, and the destructor's count of connectors
  // would otherwise free it.
  void Keep() { _armed = false; }

 private:
  ZYLSubdIntersectionSkin* _skin;
  ZYLSubd3DBar* _bar;
  bool _armed = true;
};

}  // namespace

// --- the 3D graph
void ZYLSubdIntersectionSkin::CreateBoundary3DConnectors(ZYLSubdArray3DConnectorP* connectors,
                                                         ZYLSubdCompositeShell* composite, int wireMode) {
  // The shell may be missing in wire mode only; the composite and the list are needed in both
  // modes.
  ZYLCXShell* shell = composite ? composite->GetShell() : nullptr;
  if (!connectors || !composite || (!wireMode && !shell))
    ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrLinkBroken, __LINE__);
  bool connected = false;
  bool nonManifold = false;
  for (int32_t i = 0; i < _scar.GetCount(); ++i) {
    ZYLSubdEdgeCurve* curve = _scar[i];
    // The edge was linked before this turn, for instance with an earlier edge of the scar by
    // LinkScarEdges. It counts as connected and gets no second connector.
    if (curve->Get3DConnector()) {
      connected = true;
      continue;
    }
    ZYLSubdEdgeCurve* neighbour = nullptr;
    if (!wireMode) {
      // The adjacent links of the edge are detached before its neighbour in the shell is asked
      // for. Wire mode leaves them in place.
      if (auto* edge = dynamic_cast<ZYLCXEdge*>(curve->GetClass())) ZYLSubdAdjacentLink::DetachAdjacentLinks(edge);
      neighbour = curve->GetAdjacentEdge(shell, 1);
    } else {
      // Without a shell there are no faces to turn around the edge, so its twin stands for the
      // neighbour.
      neighbour = shell ? curve->GetAdjacentEdge(shell, 1) : curve->GetTwin();
    }
    // An edge without neighbour gets no connector here. It gets one after the loop only if the
    // whole scar turns out to be in that case.
    if (!neighbour) continue;
    // The bars on both sides must exist before this method runs: it joins them and makes none. A
    // neighbour outside a skin, or in a skin without bar, is a broken link.
    ZYLSubdIntersectionSkin* other = neighbour->GetTwinData() ? neighbour->RetrieveShared() : nullptr;
    if (!other || !other->Get3DBar() || !_bar) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrLinkBroken, __LINE__);
    // The list owns the connector from the start: the graph frees it
    // on every path, after the scar edges it linked are gone too.
    auto* connector = new ZYLSubd3DConnector();
    connectors->Add(connector);
    connector->SetIsBoundary(ZYLSubdTrue);
    connector->LinkScarEdges(curve);
    constexpr int32_t manifoldFaces = 3;
    // Up to three incident faces the connector joins two bars; from four on it is marked
    // non-manifold and gets neither a left nor a right bar. Without a shell the count is 0, so the
    // connector is taken as manifold.
    if ((shell ? curve->GetNbIncidentFacesInShell(shell) : 0) > manifoldFaces) {
      connector->SetIsNonManifold(ZYLSubdTrue);
      nonManifold = true;
    } else {
      connected = true;
      int32_t count = 0;
      const ZYLSubdBoolean orientation = connector->RetrieveOriVs3DBar(_bar, &count);
      // An orientation of 0 is neither ZYLSubdTrue nor ZYLSubdFalse and is accepted only with a
      // count above 1. So 0 with a count of 2 goes on and puts this bar on the left, while 0 with
      // a count of 1 raises.
      if (orientation == 0 && count <= 1) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
      if (orientation == ZYLSubdTrue || orientation == 0) {
        connector->SetLeft3DBar(_bar);
        connector->SetRight3DBar(other->Get3DBar());
      } else if (orientation == ZYLSubdFalse) {
        connector->SetLeft3DBar(other->Get3DBar());
        connector->SetRight3DBar(_bar);
      } else {
        ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrInvalidBoolean, __LINE__);
      }
    }
  }
  // One manifold or already linked edge is enough. The non-manifold connectors made beside it stay
  // in the list, and edges without neighbour stay without connector.
  if (connected) return;
  // A skin that meets only non-manifold connectors is not handled.
  if (nonManifold) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrToDo, __LINE__);
  // Reached with an empty scar, or with one where no edge has a neighbour. A single connector then
  // carries the bar on both its sides and takes the whole scar, so that the skin is still present
  // in the graph.
  auto* connector = new ZYLSubd3DConnector();
  connectors->Add(connector);
  connector->SetIsBoundary(ZYLSubdTrue);
  connector->SetLeft3DBar(_bar);
  connector->SetRight3DBar(_bar);
  for (int32_t i = 0; i < _scar.GetCount(); ++i) _scar[i]->Link3DConnector(connector);
}

void ZYLSubdIntersectionSkin::CreateInternal3DGraphObjects(ZYLSubdArray3DConnectorP* connectors) {
  // The bar is made once per skin: a second call raises instead of replacing a bar that connectors
  // may list.
  if (_bar || !connectors) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  auto* bar = new ZYLSubd3DBar();
  // The guard is set before Link3DBar, so that a failure inside that call frees the bar too.
  ZYLSubdIntersectionSkinResultNewBar made(this, bar);
  Link3DBar(bar, ZYLSubdTrue);
  bar->SetIsExternalBoundary(ZYLSubdFalse);
  bar->SetIsInternalBoundary(ZYLSubdFalse);
  bar->SetIsUsed(ZYLSubdFalse);
  _container = nullptr;
  std::vector<ZYLSubdEdgeCurve*> removed;
  // A scar whose every edge the skin holds on both sides (its seam lying
  // on the volume's boundary from end to end) cuts nothing: the skin only
  // touches the boundary along lines, and closes a volume on its own as a
  // skin without scar does.
  bool paired = _scar.GetCount() > 0;
  for (int32_t i = 0; i < _scar.GetCount() && paired; ++i) {
    int32_t uses = 0;
    // The count includes the edge itself. Edges on the classes A, A, B, B count 2 each and the
    // scar is paired; with A, A, B the last one counts 1, and the scar is treated as a cutting
    // one.
    for (int32_t k = 0; k < _scar.GetCount(); ++k)
      if (_scar[k]->GetClass() == _scar[i]->GetClass()) ++uses;
    paired = uses == 2;
  }
  for (int32_t i = 0; i < _scar.GetCount() && !paired; ++i) {
    ZYLSubdEdgeCurve* curve = _scar[i];
    if (curve->Get3DConnector()) continue;
    if (ZYLSubdEdgeCurve* twin = curve->GetTwin()) {
      // A twin in another skin is taken out of that skin's scar at once. A twin in this skin is
      // left alone here, because it has its own turn in this loop.
      ZYLSubdIntersectionSkin* other = twin->GetTwinData() ? twin->GetShared() : nullptr;
      if (other && other != this) {
        if (other->GetScar().Remove(twin) < 0) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
        ZYLSubdIntersectionSkinResultClean(twin);
      }
      // Only noted for now. Removing it here would shift the indices of the loop, and cleaning it
      // could hide the twin from the other edge of a pair lying in this same scar, which would
      // then get a connector.
      removed.push_back(curve);
      continue;
    }
    auto* connector = new ZYLSubd3DConnector();
    connectors->Add(connector);
    connector->SetIsBoundary(ZYLSubdFalse);
    // This may link other scar edges along with curve, which is why the loop skips edges that have
    // a connector already.
    connector->LinkScarEdges(curve);
  }
  // The bar is added in a second pass, once all the connectors are made and their edges linked.
  for (int32_t i = 0; i < _scar.GetCount() && !paired; ++i) {
    ZYLSubd3DConnector* connector = _scar[i]->Get3DConnector();
    if (!connector) continue;
    // Manifold connectors alone get the bar. The flag has more than two states, so a value that is
    // neither true nor false is an error and not taken for one of them.
    const ZYLSubdBoolean manifold = connector->IsNonManifold();
    if (manifold == ZYLSubdFalse) {
      // Several scar edges may lead to the same connector. The first one adds the bar and the
      // others find it there, so it is listed once.
      const ZYLSubdBoolean has = connector->Has3DBar(bar);
      if (has == ZYLSubdFalse)
        connector->Add3DBar(bar);
      else if (has != ZYLSubdTrue)
        ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    } else if (manifold != ZYLSubdTrue) {
      ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    }
  }
  // Both loops over the scar are done, so the edges lying on a twin can now be cleaned and taken
  // out.
  for (ZYLSubdEdgeCurve* curve : removed) {
    ZYLSubdIntersectionSkinResultClean(curve);
    if (_scar.Remove(curve) < 0) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  }
  // Edges that remain bound the skin, and their connectors describe it fully. A scar emptied just
  // above goes on below, like one that was empty from the start or is paired.
  if (_scar.GetCount() != 0 && !paired) {
    made.Keep();
    return;
  }
  // A skin without scar (or with a paired one) closes a volume on its own
  // when its shell is closed: the shell of the first sharing whose
  // composite holds no other component.
  ZYLCXShell* shell = nullptr;
  // A composite with two components or more is passed over, since its shell needs other skins to
  // close and says nothing of this one alone.
  for (int32_t i = 0; i < _sharings.GetCount() && !shell; ++i) {
    ZYLSubdCompositeShell* composite = _sharings[i] ? _sharings[i]->GetComposite() : nullptr;
    if (composite && composite->GetComponents().GetCount() == 1) shell = composite->GetShell();
  }
  if (!shell) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  // This is raised as a disconnection error, not as an internal one. No connector lists the bar at
  // this point, so the guard unlinks and frees it on the way out.
  if (!shell->IsClosed())
    ZYLTopRaise(new ZYLSubdDisconnectIntError(ZYLSubdIntersectionSkinResultDisconnectError),
                ZYLSubdIntersectionSkinResultSource, __LINE__);
  // This connector links no scar edge and is marked as boundary, unlike those made in the loop
  // above. The edges of a paired scar stay in the scar.
  auto* connector = new ZYLSubd3DConnector();
  connectors->Add(connector);
  connector->SetIsBoundary(ZYLSubdTrue);
  connector->Add3DBar(bar);
  made.Keep();
}

void ZYLSubdIntersectionSkin::CleanScarTwin() {
  // The additional edges may be missing, as their list is made on first use, and a null list is
  // skipped.
  for (ZYLSubdArrayEdgeCurveP* list : {&_scar, _additionalEdges}) {
    if (!list) continue;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
      ZYLSubdEdgeCurve* curve = (*list)[i];
      // The twin is read before the curve is cleaned, because cleaning takes away the twin data
      // that leads to it.
      ZYLSubdEdgeCurve* twin = curve->GetTwinData() ? curve->GetTwin() : nullptr;
      ZYLSubdIntersectionSkinResultClean(curve);
      // The twin would otherwise still point back to the cleaned curve. If it stands later in the
      // same list, it is cleaned on its own turn, with no twin left to reach.
      if (twin && twin->GetTwinData()) twin->SetTwin(nullptr);
    }
    // The list is emptied but the edge curves are not deleted: they still bound their faces.
    list->RemoveAllFrom(0);
  }
}

// --- composites
void ZYLSubdIntersectionSkin::RetrieveAdjacentComposites(ZYLSubdCompositeVolume** inVolume,
                                                         ZYLSubdCompositeVolume** outVolume,
                                                         ZYLSubdCompositeShell** inShell,
                                                         ZYLSubdCompositeShell** outShell) {
  constexpr int32_t twoSides = 2;
  // The skin must lie between two sides, so exactly two sharings are required and all four results
  // must be asked for.
  if (_sharings.GetCount() != twoSides || !inVolume || !outVolume || !inShell || !outShell)
    ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  *inVolume = *outVolume = nullptr;
  *inShell = *outShell = nullptr;
  for (int32_t i = 0; i < _sharings.GetCount(); ++i) {
    ZYLSubdComponentShell* component = _sharings[i];
    ZYLSubdCompositeShell* composite = component->GetComposite();
    ZYLSubdCompositeVolume* federator = composite ? composite->GetCompositeFederator() : nullptr;
    if (!federator) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
    const ZYLSubdBoolean side = component->RetrieveOriVsMaterial();
    if (side != ZYLSubdTrue && side != ZYLSubdFalse) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    // The references name the pair of results for this side, so that shell and volume are always
    // stored together. A composite that shares the skin on both sides comes back as both inShell
    // and outShell.
    ZYLSubdCompositeShell*& shell = side == ZYLSubdTrue ? *inShell : *outShell;
    ZYLSubdCompositeVolume*& volume = side == ZYLSubdTrue ? *inVolume : *outVolume;
    // Two sharings on the same side of the material would fill one slot twice and leave the other
    // null. The second one raises here, so a normal return has all four results set.
    if (shell) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
    shell = composite;
    volume = federator;
  }
}

// Joins what lies on the two sides of the skin. The result is a volume that existed already when
// one shell holds both sides, and a new one otherwise. The composites that were joined are not
// deleted here.
ZYLSubdCompositeVolume* ZYLSubdIntersectionSkin::UniteAdjacentComposites() {
  ZYLSubdCompositeVolume* inVolume = nullptr;
  ZYLSubdCompositeVolume* outVolume = nullptr;
  ZYLSubdCompositeShell* inShell = nullptr;
  ZYLSubdCompositeShell* outShell = nullptr;
  RetrieveAdjacentComposites(&inVolume, &outVolume, &inShell, &outShell);
  ZYLSubdCompositeVolume* result = nullptr;
  // The skin is a wall inside one composite shell. Taking out its two sharings is enough, and the
  // volume stays the same object.
  if (inShell == outShell) {
    if (inVolume != outVolume) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
    result = inVolume;
    inShell->RemoveTwiceShared(this);
  } else {
    const bool inExternal = inShell->IsExternal() == ZYLSubdTrue;
    const bool outExternal = outShell->IsExternal() == ZYLSubdTrue;
    // Both are held by unique_ptr while they are filled, since each of the calls below may raise.
    auto volume = std::make_unique<ZYLSubdCompositeVolume>();
    auto shell = std::make_unique<ZYLSubdCompositeShell>();
    const bool bothExternal = inExternal && outExternal;
    // The new shell is external only if both old ones are. An external shell joined to an internal
    // one gives an internal shell, which is linked further down, once it is known to hold
    // something.
    if (bothExternal) volume->LinkExternalCompositeShell(shell.get(), ZYLSubdTrue);
    shell->SelectComplementary(inShell, this);
    shell->SelectComplementary(outShell, this);
    volume->SelectComplementary(inVolume, inShell);
    volume->SelectComplementary(outVolume, outShell);
    // A shell left without component is not kept: it is unlinked if it was linked above, and its
    // unique_ptr frees it on leaving the block.
    if (shell->GetComponents().GetCount() == 0) {
      if (bothExternal) volume->UnlinkExternalCompositeShell(shell.get());
    } else if (!bothExternal) {
      volume->LinkInternalCompositeShell(shell.release(), ZYLSubdTrue);
    } else {
      // The volume has had this shell since the external link above, so the pointer only gives up
      // its ownership and must not free it.
      static_cast<void>(shell.release());
    }
    result = volume.release();
  }
  // Computed again in both cases, because removing the skin changes which composites touch the
  // result.
  result->CalculateHasAdjacentComposites();
  return result;
}

void ZYLSubdIntersectionSkin::RetrieveAdjacentCompositeVolumes(ZYLSubdCompositeShell* shell,
                                                               ZYLSubdArrayCompositeVolumeP& volumes) {
  for (int32_t i = 0; i < _sharings.GetCount(); ++i) {
    ZYLSubdCompositeShell* composite = _sharings[i]->GetComposite();
    if (!composite) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
    // The caller's own composite is left out, so a skin it holds on both sides adds nothing. A
    // volume reached twice is added once, and a composite without volume is passed over in
    // silence.
    if (composite == shell) continue;
    if (ZYLSubdCompositeVolume* federator = composite->GetCompositeFederator()) volumes.FindOrAdd(federator);
  }
}

ZYLSubdBoolean ZYLSubdIntersectionSkin::IsImmersed() {
  constexpr int32_t twoSides = 2;
  if (_sharings.GetCount() == 1) return ZYLSubdFalse;
  if (_sharings.GetCount() != twoSides) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  // The two sides must be opposite, which gives a product of ZYLSubdFalse. Two equal sides or an
  // unset one give something else and raise, so two sharings never end in a plain "no". No
  // sharing, or three, has raised just before.
  const ZYLSubdBoolean product =
      ZYLSubdIntersectionSkinResultProduct(_sharings[0]->RetrieveOriVsMaterial(), _sharings[1]->RetrieveOriVsMaterial());
  if (product != ZYLSubdFalse) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  return ZYLSubdTrue;
}

ZYLSubdBoolean ZYLSubdIntersectionSkin::RetrieveImmersedIS(ZYLSubdArrayIntersectionSkinP& skins) {
  const ZYLSubdBoolean immersed = IsImmersed();
  // A skin may be reached from both composites that share it; FindOrAdd keeps it once in the list.
  if (immersed == ZYLSubdTrue)
    skins.FindOrAdd(this);
  else if (immersed != ZYLSubdFalse)
    ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  return immersed;
}

// --- result building
void ZYLSubdIntersectionSkin::FillShell(ZYLCXShell* shell, ZYLSubdBoolean orientation) {
  if (!shell) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  for (int32_t i = 0; i < _sharedFaces.GetCount(); ++i) {
    ZYLSubdBoundingFace* face = _sharedFaces[i];
    // The orientation of the face against the skin times that of the skin against the shell gives
    // the face against the shell. The faces stay in the skin's own list, so RemoveFromShell can
    // take them out again.
    shell->LinkFace(face, ZYLSubdIntersectionSkinResultProduct(face->GetOriVsShared(), orientation), -1);
  }
}

void ZYLSubdIntersectionSkin::FillIS(ZYLSubdIntersectionSkin* skin, ZYLSubdBoolean orientation) {
  if (!skin || skin == this) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  for (int32_t i = 0; i < _sharedFaces.GetCount(); ++i) {
    ZYLSubdBoundingFace* face = _sharedFaces[i];
    // The face's orientation is read before LinkSharedFace gives it a new one against the
    // receiving skin.
    skin->LinkSharedFace(face, ZYLSubdIntersectionSkinResultProduct(face->GetOriVsShared(), orientation));
  }
  // The faces now belong to the other skin, so the list is only emptied and nothing is undone on
  // the faces themselves.
  _sharedFaces.RemoveAllFrom(0);
}

void ZYLSubdIntersectionSkin::RemoveFromShell(ZYLCXShell* shell, ZYLSubdBoolean orientation) {
  if (!shell) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdIntersectionSkinResultKeepActive keep(shell);
  for (int32_t i = 0; i < _sharedFaces.GetCount(); ++i) {
    ZYLSubdBoundingFace* face = _sharedFaces[i];
    // The product is the one of FillShell. The caller must give the orientation used there, so
    // that each face leaves the shell on the side where it was linked.
    shell->UnlinkFace(face, ZYLSubdIntersectionSkinResultProduct(face->GetOriVsShared(), orientation), 1);
  }
}

void ZYLSubdIntersectionSkin::UpdateLinks(ZYLCXShell* shell, ZYLSubdBoolean, int flag) {
  // With the flag, only skins on the boundary are updated and the mode is 2. Without it, every
  // skin is updated, whatever its position, in mode 1.
  if (flag && _propagatedPosition != ZYLSubdPosBoundary) return;
  constexpr int reportAmbiguity = 2;
  constexpr int refuseAmbiguity = 1;
  for (int32_t i = 0; i < _sharedFaces.GetCount(); ++i)
    _sharedFaces[i]->UpdateLeftRightShell(shell, flag ? reportAmbiguity : refuseAmbiguity);
}

void ZYLSubdIntersectionSkin::DestroyFaces() {
  // A skin still shared by a component is in use, and its faces cannot go.
  if (_sharings.GetCount() != 0) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdParameters* parameters = GetParameters();
  ZYLKRNJournalList* journal = parameters->GetJournal();
  // Every face is checked before the first one is released: a refused
  // skin keeps all its faces, none of them waiting in the garbage.
  std::vector<ZYLSubdBoolean> modifiables;
  for (int32_t i = 0; i < _sharedFaces.GetCount(); ++i) {
    ZYLSubdBoundingFace* face = _sharedFaces[i];
    const ZYLSubdBoolean modifiable = face->IsModifiable();
    // A face in the list that names another skin would be torn out of that skin by the release
    // below.
    if (face->GetShared() != this) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrLinkBroken, __LINE__);
    if (modifiable != ZYLSubdTrue && modifiable != ZYLSubdFalse)
      ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
    modifiables.push_back(modifiable);
  }
  for (int32_t i = 0; i < _sharedFaces.GetCount(); ++i) {
    ZYLSubdBoundingFace* face = _sharedFaces[i];
    // The links to the skin go first, whatever becomes of the face. A modifiable one then goes to
    // the garbage; one that may not be modified lives on and only loses its boundary twin.
    face->SetShared(nullptr);
    face->SetOriVsShared(ZYLSubdUnset);
    if (modifiables[static_cast<size_t>(i)] == ZYLSubdTrue)
      GetIsolateGarbage()->Add(face);
    else
      face->CleanBoundaryTwin(ZYLSubdFalse);
    // The face is still read after it was added to the garbage, so the garbage must not free it
    // before the Flush at the end.
    if (journal && parameters->GetFaceJournalling() == ZYLSubdTrue && face->GetClass()) {
      constexpr int deletionType = 26;
      ZYLListPtrZYLGeometry olds, news;
      // The old cell is reported with an empty list of new ones: nothing takes its place.
      olds.Append(face->GetClass()->GetCellInterface());
      journal->Report(deletionType, olds, news);
    }
  }
  _sharedFaces.RemoveAllFrom(0);
  // Flushed last, when neither the skin's list nor the journal needs the faces any more.
  GetIsolateGarbage()->Flush();
}

void ZYLSubdIntersectionSkin::Flatten() {
  if (_sharedFaces.GetCount() == 0) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBoundingFace* first = _sharedFaces[0];
  // The first face alone decides which skin is absorbed and how it is turned; the loop below holds
  // every other face to that answer.
  ZYLSubdBoundingFace* confused = first->GetConfusedFace() ? first->GetConfusedFace()->IsBoundingFace() : nullptr;
  ZYLSubdIntersectionSkin* other = confused ? confused->GetShared() : nullptr;
  if (!other || other == this) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  // The chain goes from this skin to its face, across the confusion, and from the partner to its
  // own skin. For example true, false and true give false: the other skin is turned against this
  // one.
  const ZYLSubdBoolean relative = ZYLSubdIntersectionSkinResultProduct(
      ZYLSubdIntersectionSkinResultProduct(first->GetOriVsShared(), first->RetrieveConfusionRelativeOri()),
      confused->GetOriVsShared());
  if (GetSubdDebug()->GetDumpCmp() == ZYLSubdTrue)
    ZYLKRNOutput::GetStandardOutput() << "   ZYLSubdIntersectionSkin::Flatten : {" << static_cast<int>(_id)
                                      << "} absorbe {" << static_cast<int>(other->GetId()) << "}" << "\n";
  // Both skins must have been put on the boundary beforehand, as DetectConfusion does.
  if (_propagatedPosition != ZYLSubdPosBoundary || other->GetPropagatedPositionVs3DDisconnector() != ZYLSubdPosBoundary)
    ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  // Every face is checked before the first confused face goes.
  std::vector<ZYLSubdBoundingFace*> partners;
  for (int32_t i = 0; i < _sharedFaces.GetCount(); ++i) {
    ZYLSubdBoundingFace* face = _sharedFaces[i];
    ZYLSubdBoundingFace* partner = face->GetConfusedFace() ? face->GetConfusedFace()->IsBoundingFace() : nullptr;
    if (!partner || partner->GetShared() != other ||
        ZYLSubdIntersectionSkinResultProduct(
            ZYLSubdIntersectionSkinResultProduct(face->GetOriVsShared(), face->RetrieveConfusionRelativeOri()),
            partner->GetOriVsShared()) != relative)
      ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
    partners.push_back(partner);
  }
  for (size_t i = 0; i < partners.size(); ++i) {
    ZYLSubdBoundingFace* partner = partners[i];
    // The order counts: the partner is replaced in its shells by the face confused with it, then
    // cut from its remaining links, and only then deleted.
    partner->ReplaceByConfusedInShell();
    partner->Isolate();
    delete partner;
    _sharedFaces[static_cast<int32_t>(i)]->SetOriVsClass(ZYLSubdUnset);
  }
  // The absorbed skin's sharings join this one in their order.
  ZYLSubdArrayComponentShellP& sharings = other->GetSharings();
  // The sharings are copied and the old list emptied before they are linked here, so neither the
  // walk nor the delete of the other skin depends on a list that is changing.
  std::vector<ZYLSubdComponentShell*> moved;
  for (int32_t i = 0; i < sharings.GetCount(); ++i) moved.push_back(sharings[i]);
  sharings.RemoveAllFrom(0);
  for (ZYLSubdComponentShell* component : moved) {
    LinkSharing(component);
    // The orientation was given against the absorbed skin and must now hold for this one. If the
    // two are turned against each other, true becomes false; if they agree, it stays as it is.
    component->SetOriVsComposite(ZYLSubdIntersectionSkinResultProduct(component->GetOriVsComposite(), relative));
  }
  delete other;
}

ZYLSubdBoolean ZYLSubdIntersectionSkin::DetectConfusion(ZYLSubdIntersectionSkin* other) {
  if (!other) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  // The counts are compared first, as they rule out most pairs without walking an edge. Two skins
  // without faces are not confused.
  if (_sharedFaces.GetCount() != other->_sharedFaces.GetCount() || _scar.GetCount() != other->_scar.GetCount() ||
      _sharedFaces.GetCount() == 0)
    return ZYLSubdFalse;
  // Only the first face of each skin is compared and linked.
  ZYLSubdBoundingFace* mine = _sharedFaces[0];
  ZYLSubdBoundingFace* its = other->_sharedFaces[0];
  std::vector<ZYLCXCell*> classes;
  ZYLSubdBoundingEdge* firstEdge = nullptr;
  for (ZYLCXLoop* loop : ZYLSubdIntersectionSkinResultLoops(mine))
    for (ZYLSubdBoundingEdge* edge : ZYLSubdIntersectionSkinResultRing(loop)) {
      if (!edge->GetClass()) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
      classes.push_back(edge->GetClass());
      if (!firstEdge) firstEdge = edge;
    }
  ZYLSubdBoundingEdge* otherEdge = nullptr;
  for (ZYLCXLoop* loop : ZYLSubdIntersectionSkinResultLoops(its))
    for (ZYLSubdBoundingEdge* edge : ZYLSubdIntersectionSkinResultRing(loop)) {
      bool known = false;
      for (ZYLCXCell* cell : classes) known = known || cell == edge->GetClass();
      // One edge lying on a class unknown to the first face settles it. With mine on A, B, C, a
      // face on C, A, B passes, whatever its order, and one on C, A, D is refused at D.
      if (!known) return ZYLSubdFalse;
      if (firstEdge && edge->GetClass() == firstEdge->GetClass()) otherEdge = edge;
    }
  // The faces are compared on the class of mine's first edge, so the other face must have it too.
  // A face that passed the test above without an edge on it raises here.
  if (!firstEdge || !otherEdge) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  // Each edge gives its direction along the face against the class they share, and the product
  // compares the two. If both run the same way it is true; if one runs the other way it is false,
  // and the faces are turned against each other.
  const ZYLSubdBoolean orientation = ZYLSubdIntersectionSkinResultProduct(
      ZYLSubdIntersectionSkinResultProduct(firstEdge->RetrieveOriVsMaterial(), firstEdge->GetOriVsClass()),
      ZYLSubdIntersectionSkinResultProduct(otherEdge->RetrieveOriVsMaterial(), otherEdge->GetOriVsClass()));
  mine->LinkConfusedFace(its, orientation);
  mine->UpdateMacroPoints();
  its->UpdateMacroPoints();
  // Both skins are marked, since Flatten requires it of each and the clean-up of the cuttings uses
  // the mark to know that there are confused faces to undo.
  _propagatedPosition = ZYLSubdPosBoundary;
  other->_propagatedPosition = ZYLSubdPosBoundary;
  const std::string banner(50, '<');
  ZYLKRNOutput::GetStandardOutput() << banner.c_str() << "\n"
                                    << " Topological confusion found between Face["
                                    << (mine->GetClass() ? mine->GetClass()->GetPersistentTag() : 0u) << "] and Face["
                                    << (its->GetClass() ? its->GetClass()->GetPersistentTag() : 0u) << "]\n"
                                    << banner.c_str() << "\n";
  return ZYLSubdTrue;
}

void ZYLSubdIntersectionSkin::ReplaceFace(ZYLSubdBoundingFace* oldFace, ZYLSubdBoundingFace* newFace,
                                          ZYLSubdBoolean orientation) {
  // The new face must be free: taking one that belongs to a skin would leave it listed in two.
  if (!oldFace || !newFace || oldFace->GetShared() != this || newFace->GetShared())
    ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t index = _sharedFaces.Find(oldFace);
  if (index < 0) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  // The new face takes the place of the old one, so the order of the faces is kept; FillShell and
  // Flatten go by that order.
  _sharedFaces[index] = newFace;
  // Read before it is unset below. The given orientation is that of the new face against the old
  // one, so their product orients the new face against the skin.
  const ZYLSubdBoolean old = oldFace->GetOriVsShared();
  oldFace->SetShared(nullptr);
  oldFace->SetOriVsShared(ZYLSubdUnset);
  newFace->SetShared(this);
  newFace->SetOriVsShared(ZYLSubdIntersectionSkinResultProduct(old, orientation));
}

void ZYLSubdIntersectionSkin::ReplaceScarEdges(ZYLCloneManager& manager) {
  for (int32_t i = 0; i < _scar.GetCount(); ++i) {
    ZYLSubdEdgeCurve* curve = _scar[i];
    auto* edge = dynamic_cast<ZYLCXEdge*>(curve->GetClass());
    ZYLSubdFace* face = curve->RetrieveFace();
    ZYLCXCell* faceCell = face ? face->GetClass() : nullptr;
    if (!edge || !face || !faceCell) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
    auto* edgeImage = dynamic_cast<ZYLCXEdge*>(manager.ReadImage(edge));
    auto* faceImage = dynamic_cast<ZYLCXCell*>(manager.ReadImage(faceCell));
    if (!edgeImage || !faceImage) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
    // Nothing is looked up when both images are the cells themselves. If only the face was cloned,
    // the edge curve still has to be replaced, because it belongs to one edge on one face.
    if (edgeImage == edge && faceImage == faceCell) continue;
    // The side is passed on because one edge may bound the same face twice, and the edge and face
    // alone would not tell the two edge curves apart.
    auto* replacement = dynamic_cast<ZYLSubdEdgeCurve*>(edgeImage->GetSubdEdge(faceImage, curve->GetSide(nullptr, 0)));
    if (!replacement) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
    _scar[i] = replacement;
  }
}

void ZYLSubdIntersectionSkin::RetrieveMergedCurvesEdges(ZYLSubdArrayCXEdgeP& edges) {
  for (int32_t i = 0; i < _scar.GetCount(); ++i) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(_scar[i]->GetClass());
    if (!edge) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
    // Two edges of the scar may lie on the same edge, as twins do, and it is listed once.
    if (edge->GetEdgeCurveList()) edges.FindOrAdd(edge);
  }
}

// --- simplification and cuttings
void ZYLSubdIntersectionSkin::AddAdditionalEdgeToSimplify(ZYLSubdEdgeCurve* edge) {
  // Made on first use, so that skins without additional edges carry no list. The array and the
  // index take the same edges and have to be filled together.
  if (!_additionalEdges) _additionalEdges = new ZYLSubdArrayEdgeCurveP(4);
  _additionalEdges->Add(edge);
  _additionalIndex.Insert(edge);
}

void ZYLSubdIntersectionSkin::RetrieveCellsToSimplify(ZYLCellHashTable* cells) {
  // A null table is accepted only here, where nothing is to be simplified; an unset mark raises
  // just below.
  if (_toSimplify == ZYLSubdFalse) return;
  if (_toSimplify != ZYLSubdTrue || !cells) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  for (ZYLSubdArrayEdgeCurveP* list : {&_scar, _additionalEdges}) {
    if (!list) continue;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
      ZYLSubdEdgeCurve* curve = (*list)[i];
      // Each edge has its own mark besides the one of the skin. An edge kept out of the
      // simplification does not bring its ends either.
      const ZYLSubdBoolean simplify = curve->IsToSimplify();
      if (simplify == ZYLSubdFalse) continue;
      if (simplify != ZYLSubdTrue) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrInvalidBoolean, __LINE__);
      ZYLCXCell* edge = curve->GetClass();
      ZYLCell* cell = edge ? edge->GetCellInterface() : nullptr;
      if (!cell) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
      cells->Insert(cell);
      // The ends of a scar edge go with it: a closed intersection curve
      // comes in pieces, which may become one closed edge on a vertex
      // between them; and a vertex of an operand where the scar ends may
      // be left between two edges on one line (an edge of an earlier
      // result, the scar's piece running on along it), which become one.
      auto* cxEdge = dynamic_cast<ZYLCXEdge*>(edge);
      if (!cxEdge) continue;
      for (ZYLCXVertex* vertex : {cxEdge->GetStartVertex(), cxEdge->GetEndVertex()})
        if (ZYLCell* end = vertex ? vertex->GetCellInterface() : nullptr) cells->Insert(end);
    }
  }
  // A cut of an edge of the skin's faces that no scar edge ends at (a
  // point contact, the end of a line of contact) left a vertex there: it
  // goes too.
  const ZYLSubdParameters* parameters = GetParameters();
  for (int32_t i = 0; i < _sharedFaces.GetCount(); ++i)
    for (ZYLCXLoop* loop : ZYLSubdIntersectionSkinResultLoops(_sharedFaces[i]))
      for (ZYLSubdBoundingEdge* bounding : ZYLSubdIntersectionSkinResultRing(loop)) {
        auto* edge = dynamic_cast<ZYLCXEdge*>(bounding->GetClass());
        if (!edge) continue;
        // Only vertices that the parameters know as cuts of an edge are taken. The other corners
        // of the faces are not proposed.
        for (ZYLCXVertex* vertex : {edge->GetStartVertex(), edge->GetEndVertex()})
          if (vertex && parameters->IsEdgeCut(vertex))
            if (ZYLCell* cell = vertex->GetCellInterface()) cells->Insert(cell);
      }
}

void ZYLSubdIntersectionSkin::EliminateCuttingsOnDisconnector() {
  for (int32_t i = 0; i < _scar.GetCount(); ++i) {
    ZYLSubdIntersectionEdge* inter = _scar[i]->GetInter();
    if (!inter) continue;
    // The two sides forget the intersection edge while it still names them, then it forgets them.
    // An edge curve of the scar on its other side may then find none left on its turn, and is
    // skipped.
    for (ZYLSubdEdgeCurve* side : {inter->GetLeft(), inter->GetRight()})
      if (side && side->GetTwinData()) side->SetInter(nullptr);
    inter->SetLeft(nullptr);
    inter->SetRight(nullptr);
  }
  if (_propagatedPosition == ZYLSubdPosBoundary) {
    for (int32_t i = 0; i < _sharedFaces.GetCount(); ++i) {
      ZYLSubdBoundingFace* face = _sharedFaces[i];
      auto* confused = dynamic_cast<ZYLSubdConfusedFace*>(face->GetConfusedFace());
      auto* container = confused ? dynamic_cast<ZYLSubdFace*>(confused->GetContainer()) : nullptr;
      if (!container) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
      // The marks are taken off while the container is still known; it is reached only through the
      // confused face, which is deleted below.
      ZYLSubdIntersectionSkinResultUntouch(container);
      // Both directions of the confusion are cut before the confused face is destroyed, so that
      // the face never points to a deleted one.
      face->SetConfusedFace(nullptr);
      confused->SetConfusedFace(nullptr);
      confused->Destroy(nullptr);
      delete confused;
      // Updated once the confused face is gone, so that neither the vertices nor the macro points
      // are taken from it.
      face->UpdateRefToVertices();
      face->UpdateMacroPoints();
    }
  }
  for (int32_t i = 0; i < _scar.GetCount(); ++i) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(_scar[i]->GetClass());
    if (!edge) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
    // Both ends are read before the cuttings of the edge are cleaned, since they are needed
    // afterwards.
    ZYLCXVertex* start = edge->GetStartVertex();
    ZYLCXVertex* end = edge->GetEndVertex();
    CleanCuttings(edge, 1);
    if (start) CleanCuttings(start, 1);
    if (end) CleanCuttings(end, 1);
  }
  if (_container) {
    if (auto* volume = dynamic_cast<ZYLSubdVolume*>(_container)) {
      const ZYLCXLocatedDomains& domains = volume->GetDomains();
      for (int32_t i = 0; i < domains.Size(); ++i)
        if (auto* shell = domains[i] ? dynamic_cast<ZYLCXShell*>(domains[i]) : nullptr) shell->SetTouched(0);
    }
    // The container drops the skin from its content before the skin forgets the container, as
    // there would be no way back to it afterwards.
    _container->UnlinkLowerDimContent(this);
    _container = nullptr;
  }
}

void ZYLSubdIntersectionSkin::UpdateScarAndSelectCuttingsOnDisconnector(ZYLSubdIntersectionSkin* other) {
  // This method takes over the scar of another skin. Its edges without twin move into this scar,
  // while those with a twin become edges to simplify.
  if (!other || other == this) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  if (other->_propagatedPosition == ZYLSubdPosBoundary)
    for (int32_t i = 0; i < other->_sharedFaces.GetCount(); ++i) {
      ZYLSubdFace* confused = other->_sharedFaces[i]->GetConfusedFace();
      auto* container = confused ? dynamic_cast<ZYLSubdFace*>(confused->GetContainer()) : nullptr;
      if (!container) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
      // Here the container's touched state is brought up to date, where
      // EliminateCuttingsOnDisconnector clears it. It is done before the confused face that leads
      // to the container is deleted.
      container->UpdateTouched();
      other->_sharedFaces[i]->SetConfusedFace(nullptr);
      confused->SetConfusedFace(nullptr);
      confused->Isolate();
      delete confused;
    }
  // Walked from the end, so that a removal at i moves none of the edges still to come. The moved
  // edges arrive in reverse: a, b, c without twins are added here as c, b, a.
  for (int32_t i = other->_scar.GetCount() - 1; i >= 0; --i) {
    ZYLSubdEdgeCurve* curve = other->_scar[i];
    ZYLSubdEdgeCurve* twin = curve->GetTwin();
    if (!twin) {
      RemoveScarEdgeAt(other->_scar, i, curve);
      _scar.Add(curve);
      // The edge must name the skin whose scar holds it; it named the other skin until now.
      curve->SetShared(this);
      continue;
    }
    auto* edge = dynamic_cast<ZYLCXEdge*>(curve->GetClass());
    if (!edge) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
    ZYLCXVertex* start = edge->GetStartVertex();
    ZYLCXVertex* end = edge->GetEndVertex();
    CleanCuttings(edge, 0);
    // An end is cleaned only when no cutting edge is bounded by it any more. The edge was cleaned
    // first, so that it does not count itself and keep its own ends.
    for (ZYLCXVertex* vertex : {start, end})
      if (vertex && NbCuttingEdgesBoundedByVertex(vertex, nullptr) == 0) CleanCuttings(vertex, 0);
    // One of a pair of twins is enough among the edges to simplify.
    if (IsAdditionalEdgeToSimplify(twin)) continue;
    // Reached by the first edge of a pair. With c and its twin both in the other scar, the one
    // nearer the end is listed and removed, and the second then stays in that scar.
    AddAdditionalEdgeToSimplify(curve);
    RemoveScarEdgeAt(other->_scar, i, curve);
  }
}

short ZYLSubdIntersectionSkin::IsToKeepForSewing(ZYLSubdCompositeShell* composite) {
  // The shell is required, because an edge counts as free only with regard to the faces of that
  // shell.
  ZYLCXShell* shell = composite ? composite->GetShell() : nullptr;
  if (!shell) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  bool keep = true;
  for (int32_t i = 0; i < _sharedFaces.GetCount() && keep; ++i) {
    const std::vector<ZYLCXLoop*> loops = ZYLSubdIntersectionSkinResultLoops(_sharedFaces[i]);
    if (loops.empty()) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
    for (ZYLCXLoop* loop : loops) {
      if (!loop->GetFirstEdge()) ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
      for (ZYLSubdBoundingEdge* edge : ZYLSubdIntersectionSkinResultRing(loop)) {
        auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(edge);
        // An edge curve is free when it has no neighbour in the shell and is not in the scar. One
        // such edge is enough to refuse the skin. Bounding edges of another kind are not tested.
        if (curve && !curve->GetAdjacentEdge(shell, 1) && _scar.Find(curve) < 0) keep = false;
        if (!keep) break;
      }
      if (!keep) break;
    }
  }
  // The answer found must agree with the mark the skin carries: no free edge found but marked as
  // having some, or the reverse, raises. A mark that is still unset passes with either answer.
  if ((keep && _hasFreeEdges == ZYLSubdTrue) || (!keep && _hasFreeEdges == ZYLSubdFalse))
    ZYLSubdIntersectionSkinResultRaise(ZYLSubdErrAbort, __LINE__);
  // A skin closed by its scar may still lie outside the volumes: in a
  // hole through them (the disc the hole's wall cuts out of the skin). It
  // is dropped with the skins that reach out, so that its scar is left
  // to the skin kept beside it.
  if (keep && _propagatedPosition == ZYLSubdPosOut) keep = false;
  return keep ? 1 : 0;
}
