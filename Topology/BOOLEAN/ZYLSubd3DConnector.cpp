// The 3D connectors: counters, bar links, scar collection, separation
// into twin connectors, super ids, delayed twins and the dump.
#include "ZYLSubd3DConnector.h"

#include <vector>

#include "ZYLCXCell.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubdConnected3DBarSet.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DConnectorSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DConnector";

[[noreturn]] void ZYLSubd3DConnectorRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubd3DConnectorSource, line);
}

// The id counter and the live count are reset separately: the destructor lowers the count but
// gives no id back.
int32_t ZYLSubd3DConnectorIdCounter = 0;
int32_t ZYLSubd3DConnectorLiveCount = 0;

// The left and right bars come before the cutting bars in the walks.
constexpr int32_t ZYLSubd3DConnectorSideBars = 2;
constexpr double ZYLSubd3DConnectorMiddleRatio = 0.5;

// The edge curves of the concrete edge of curve that lie in a loop, in the
// order of the edge's occurrences (none without class).
std::vector<ZYLSubdEdgeCurve*> ZYLSubd3DConnectorCurvesInLoops(ZYLCXCell* edge) {
  std::vector<ZYLSubdEdgeCurve*> curves;
  if (!edge) return curves;
  std::vector<ZYLSubdOccurence*> occurrences;
  edge->GetCopySubdEdges(occurrences);
  for (ZYLSubdOccurence* occurrence : occurrences)
    if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(occurrence); curve && curve->ReturnLoop()) curves.push_back(curve);
  return curves;
}

// The connector an edge curve's twin data holds; a plain edge curve holds
// none.
ZYLSubd3DConnector* ZYLSubd3DConnectorOf(const ZYLSubdEdgeCurve* curve) {
  return curve->GetTwinData() ? curve->GetTwinData()->Get3DConnector() : nullptr;
}

void ZYLSubd3DConnectorDumpBar(ZYLKRNOutput& out, const char* label, const ZYLSubd3DBar* bar) {
  out << label;
  if (!bar) {
    out << "NULL\n";
    return;
  }
  const ZYLSubdIntersectionSkin* skin = bar->GetIntersectionSkin();
  out << "{" << bar->GetId() << "}, IS = {" << (skin ? skin->GetId() : -1) << "}\n";
}

}  // namespace

ZYLSubd3DConnector::ZYLSubd3DConnector() : _id(ZYLSubd3DConnectorIdCounter++) { ++ZYLSubd3DConnectorLiveCount; }

// The bars that still name the connector forget it (see the bar's
// destructor); twins and father are only forgotten.
ZYLSubd3DConnector::~ZYLSubd3DConnector() {
  --ZYLSubd3DConnectorLiveCount;
  if (_leftBar) _leftBar->Remove3DConnector(this);
  // A bar on both sides has a single entry for this connector, so it is told once.
  if (_rightBar && _rightBar != _leftBar) _rightBar->Remove3DConnector(this);
  for (int32_t i = 0; i < _cuttingBars.GetCount(); ++i)
    if (ZYLSubd3DBar* bar = _cuttingBars[i]) bar->Remove3DConnector(this);
  _cuttingBars.Flush();
  _leftConnector = _rightConnector = nullptr;
  _leftBar = _rightBar = nullptr;
  _delayedFather = nullptr;
}

void ZYLSubd3DConnector::ResetIdCounter() { ZYLSubd3DConnectorIdCounter = 0; }
void ZYLSubd3DConnector::ResetLiveCount() { ZYLSubd3DConnectorLiveCount = 0; }
int32_t ZYLSubd3DConnector::GetLiveCount() { return ZYLSubd3DConnectorLiveCount; }

// --- bars

void ZYLSubd3DConnector::LetGo(ZYLSubd3DBar* bar) {
  // Removes the bar's link back when the connector no longer names the bar in any role. Callers
  // must clear the role first, otherwise the bar is still found here and its link stays. A bar
  // that is both left and cutting bar thus keeps its link when it stops cutting.
  if (bar && bar != _leftBar && bar != _rightBar && _cuttingBars.Find(bar) < 0) bar->Remove3DConnector(this);
}

// The counterpart used by the bar's destructor: it changes this side alone and does not call the
// bar, which is walking its own list at that moment.
void ZYLSubd3DConnector::ForgetBar(ZYLSubd3DBar* bar) {
  if (_leftBar == bar) _leftBar = nullptr;
  if (_rightBar == bar) _rightBar = nullptr;
  // Repeated until the bar is no longer found, which covers a bar listed more than once.
  while (_cuttingBars.Remove(bar) >= 0) {
  }
}

void ZYLSubd3DConnector::SetLeft3DBar(ZYLSubd3DBar* bar) {
  ZYLSubd3DBar* const before = _leftBar;
  // The side is assigned before the old bar is let go, because LetGo judges by the current roles.
  // A null bar empties the side, and setting the same bar again leaves its link alone.
  _leftBar = bar;
  if (bar) bar->Add3DConnector(this);
  if (before != bar) LetGo(before);
}

void ZYLSubd3DConnector::SetRight3DBar(ZYLSubd3DBar* bar) {
  ZYLSubd3DBar* const before = _rightBar;
  _rightBar = bar;
  if (bar) bar->Add3DConnector(this);
  if (before != bar) LetGo(before);
}

void ZYLSubd3DConnector::UnlinkLeft3DBar() {
  ZYLSubd3DBar* const bar = _leftBar;
  // Unlinking an empty side is an error here, whereas Unlink3DBars accepts empty sides.
  if (!bar) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  _leftBar = nullptr;
  LetGo(bar);
}

void ZYLSubd3DConnector::UnlinkRight3DBar() {
  ZYLSubd3DBar* const bar = _rightBar;
  if (!bar) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  _rightBar = nullptr;
  LetGo(bar);
}

void ZYLSubd3DConnector::Unlink3DBars() {
  ZYLSubd3DBar* const left = _leftBar;
  ZYLSubd3DBar* const right = _rightBar;
  // Both sides are emptied before either bar is let go; otherwise a bar standing on both sides
  // would still be found on the other one and keep its link.
  _leftBar = _rightBar = nullptr;
  LetGo(left);
  if (right != left) LetGo(right);
}

void ZYLSubd3DConnector::AddCutting3DBar(ZYLSubd3DBar* bar) {
  if (!bar) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  _cuttingBars.Add(bar);
  bar->Add3DConnector(this);
}

void ZYLSubd3DConnector::RemoveCutting3DBar(ZYLSubd3DBar* bar) {
  // Takes out one entry. If the bar is listed again, LetGo still finds it and the link back
  // remains.
  if (!bar || _cuttingBars.Remove(bar) < 0) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  LetGo(bar);
}

ZYLSubdBoolean ZYLSubd3DConnector::HasCutting3DBar(ZYLSubd3DBar* bar) const {
  return _cuttingBars.Find(bar) >= 0 ? ZYLSubdTrue : ZYLSubdFalse;
}

// --- scar

void ZYLSubd3DConnector::LinkScarEdges(ZYLSubdEdgeCurve* start) {
  // Follows the scar from start in two passes: forward first and, unless that comes round to the
  // start's edge, backward from start again. For a chain Z, A, B started at A, the first pass
  // links A and B and the second links Z.
  if (!start) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  // The skins first: a start without concrete edge is a broken link
  // there.
  ZYLSubdArrayIntersectionSkinP skins;
  start->RetrieveIncidentISs(skins);
  ZYLCXCell* const edge = start->GetClass();
  if (!edge) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdEdgeCurve* current = start;
  ZYLSubdBoolean direction = ZYLSubdTrue;
  bool closed = false;
  for (;;) {
    // Linked before the search, since FindNextScarEdge passes over curves that already hold this
    // connector and would otherwise be free to return to one.
    current->Link3DConnector(this);
    ZYLSubdBoolean nextDirection = ZYLSubdUnset;
    ZYLSubdEdgeCurve* next = FindNextScarEdge(current, direction, skins, nextDirection);
    if (!next) break;
    // Reaching a curve on the start's concrete edge means that the scar is a loop. The whole loop
    // has been walked, so the backward pass is not needed.
    if (next->GetClass() == edge) {
      closed = true;
      break;
    }
    current = next;
    direction = nextDirection;
  }
  if (closed) return;
  current = start;
  direction = ZYLSubdFalse;
  for (;;) {
    ZYLSubdBoolean nextDirection = ZYLSubdUnset;
    ZYLSubdEdgeCurve* next = FindNextScarEdge(current, direction, skins, nextDirection);
    if (!next || next->GetClass() == edge) return;
    // Here the found curve is linked, not the current one, because start was already linked by the
    // forward pass.
    next->Link3DConnector(this);
    current = next;
    direction = nextDirection;
  }
}

// Steps across the concrete vertex at the end by which the walk leaves: the end vertex for a true
// direction, the start vertex for a false one. The result is the first curve, in the order of the
// vertex's occurrences, that belongs to the given skins, lies on another concrete edge and does
// not yet hold this connector. Null means that the scar stops there, and nextDirection is then
// left unchanged.
ZYLSubdEdgeCurve* ZYLSubd3DConnector::FindNextScarEdge(ZYLSubdEdgeCurve* from, ZYLSubdBoolean direction,
                                                       ZYLSubdArrayIntersectionSkinP& skins,
                                                       ZYLSubdBoolean& nextDirection) {
  ZYLSubdBoundingVertex* vertex = nullptr;
  if (direction == ZYLSubdTrue)
    vertex = from->GetEndVertex();
  else if (direction == ZYLSubdFalse)
    vertex = from->GetStartVertex();
  else
    ZYLSubd3DConnectorRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  ZYLCXCell* const concrete = vertex ? vertex->GetClass() : nullptr;
  if (!concrete) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  ZYLCXCell* const fromEdge = from->GetClass();
  std::vector<ZYLSubdOccurence*> occurrences;
  concrete->GetCopySubdVertices(occurrences);
  for (ZYLSubdOccurence* occurrence : occurrences) {
    auto* other = dynamic_cast<ZYLSubdBoundingVertex*>(occurrence);
    if (!other || other == vertex) continue;
    ZYLSubdEdge* const edge = other->RetrieveEdge();
    if (!edge) continue;
    auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(edge->BelongsToIncidentISs(skins));
    if (!curve || curve->GetClass() == fromEdge || ZYLSubd3DConnectorOf(curve) == this) continue;
    // The orientation of the shared vertex against its edge becomes the direction in which the
    // caller goes on from the returned curve.
    nextDirection = other->GetOriVsEdge();
    return curve;
  }
  return nullptr;
}

// --- separation

void ZYLSubd3DConnector::CreateTwinConnectors() {
  // A connector is split once: with a twin already in place the call raises, so the existing twins
  // are not overwritten and lost.
  if (_leftConnector || _rightConnector) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubd3DBar* const left = _leftBar;
  ZYLSubd3DBar* const right = _rightBar;
  // Either both sides are set or neither is; a connector with a single side cannot be split.
  if (!left != !right) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  _leftConnector = new ZYLSubd3DConnector;
  _rightConnector = new ZYLSubd3DConnector;
  for (ZYLSubd3DConnector* twin : {_leftConnector, _rightConnector}) {
    // Both twins list the same scar edge curves as this connector.
    twin->_scarEdges.Concat(_scarEdges);
    twin->_isBoundary = ZYLSubdTrue;
  }
  // Without side bars the twins keep their outer sides empty, and the matching fills the inner
  // ones.
  if (!left) return;
  // The outer bars move to the twins: the left bar becomes the left side of the left twin, the
  // right bar the right side of the right twin. The side bars are unlinked here first, so this
  // connector no longer names them as sides. The two inner sides stay empty until
  // MatchConnectorsAndBars.
  UnlinkLeft3DBar();
  UnlinkRight3DBar();
  _leftConnector->SetLeft3DBar(left);
  _rightConnector->SetRight3DBar(right);
}

// Called while another failure is being passed on, hence noexcept. The twins' destructors take
// them out of the lists of their bars, and a connector not yet split has null twins, which delete
// accepts.
void ZYLSubd3DConnector::DeleteTwinConnectors() noexcept {
  delete _leftConnector;
  delete _rightConnector;
  _leftConnector = _rightConnector = nullptr;
}

void ZYLSubd3DConnector::MatchConnectorsAndBars(ZYLSubd3DBar* bar) {
  // Asked without count, so a bar that matches the scar edge more than once raises Abort instead
  // of giving an orientation.
  const ZYLSubdBoolean orientation = RetrieveOriVs3DBar(bar);
  ZYLSubd3DBar* const twin = bar->GetTwin3DBar();
  if (!twin || !_leftConnector || !_rightConnector) ZYLSubd3DConnectorRaise(ZYLSubdErrLinkBroken, __LINE__);
  // Fills the inner sides. With sides A and B, bar C and its twin D, a true orientation gives A
  // and D on the left twin and C and B on the right one; a false one gives A and C, then D and B.
  // An undetermined orientation, as for a connector without scar edges, is handled like true.
  if (orientation == ZYLSubdUndetermined || orientation == ZYLSubdTrue) {
    _rightConnector->SetLeft3DBar(bar);
    _leftConnector->SetRight3DBar(twin);
  } else if (orientation == ZYLSubdFalse) {
    _leftConnector->SetRight3DBar(bar);
    _rightConnector->SetLeft3DBar(twin);
  } else {
    ZYLSubd3DConnectorRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  }
  if (GetSubdDebug()->GetDumpCmp())
    ZYLKRNOutput::GetStandardOutput() << "ZYLSubd3DConnector::MatchConnectorsAndBars : {" << _id
                                      << "}, OriVs3DBar = " << static_cast<int>(orientation) << " Vs Bar {"
                                      << bar->GetId() << "}\n";
}

// Judges by the first scar edge alone: among the curves on its concrete edge that lie in a loop,
// those whose 3D bar is the given bar are counted. One match, or another odd number when count is
// given, leaves a curve to read the orientation from. Two matches with count give undetermined,
// and without count the second one raises. No match at all raises LinkBroken, with or without
// count.
ZYLSubdBoolean ZYLSubd3DConnector::RetrieveOriVs3DBar(ZYLSubd3DBar* bar, int32_t* count) {
  if (count) *count = 0;
  if (!bar) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  // Without scar edges there is nothing to measure against; count, if given, stays 0.
  if (_scarEdges.GetCount() == 0) return ZYLSubdUndetermined;
  ZYLCXCell* const edge = _scarEdges[0]->GetClass();
  if (!edge) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  int32_t matches = 0;
  ZYLSubdEdgeCurve* retained = nullptr;
  for (ZYLSubdEdgeCurve* curve : ZYLSubd3DConnectorCurvesInLoops(edge)) {
    if (curve->Retrieve3DBar() != bar) continue;
    ++matches;
    if (!count && matches > 1) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
    // Odd matches retain the curve, even ones drop it.
    retained = retained ? nullptr : curve;
  }
  if (count) *count = matches;
  if (retained) {
    ZYLSubdIntersectionSkin* const skin = bar->GetIntersectionSkin();
    if (!skin) ZYLSubd3DConnectorRaise(ZYLSubdErrLinkBroken, __LINE__);
    // Chains two relations, the skin against its bar and the edge against the skin, into the
    // orientation of the edge against the bar.
    return ZYLSubdOrientationProduct(skin->GetOriVs3DBar(), retained->RetrieveOriClassVsIS());
  }
  if (count && *count > 1) return ZYLSubdUndetermined;
  ZYLSubd3DConnectorRaise(ZYLSubdErrLinkBroken, __LINE__);
}

ZYLSubd3DConnector* ZYLSubd3DConnector::RetrieveTwin3DConnectorByC3bs(ZYLSubdConnected3DBarSet* set) {
  if (!_leftConnector || !_rightConnector) ZYLSubd3DConnectorRaise(ZYLSubdErrLinkBroken, __LINE__);
  // Exactly one twin has to lie in the set. Both would make the choice ambiguous and neither would
  // leave none, so both cases raise.
  const bool left = _leftConnector->GetC3bs() == set;
  const bool right = _rightConnector->GetC3bs() == set;
  if (left && right) {
    ZYLKRNOutput::GetStandardOutput()
        << "ZYLSubd3DConnector::RetrieveTwin3DConnectorByC3bs, WARNING : _Left3DConnectorCbs == _Right3DConnectorCbs\n";
    ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  }
  if (left) return _leftConnector;
  if (right) return _rightConnector;
  ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
}

// --- super ids

void ZYLSubd3DConnector::Simplify() {
  // A connector is simple when no bar cuts it, it has no delayed father and it joins two different
  // bars. Its bars then get one super id, by which BuildTwin3DConnectors later recognises
  // boundaries with the same label on both sides.
  if (_cuttingBars.GetCount() > 0 || _delayedFather || !_leftBar || !_rightBar || _leftBar == _rightBar) return;
  _leftBar->MergeSuperId(_rightBar);
  if (GetSubdDebug()->GetDumpCmp()) {
    ZYLKRNOutput::GetStandardOutput() << "Simplif :\n";
    SubdDump();
  }
}

void ZYLSubd3DConnector::PropagateSuperId(int32_t id) { SpreadSuperId(nullptr, this, id); }

ZYLSubd3DBar* ZYLSubd3DConnector::StepSuperId(int32_t& next, int32_t id) {
  // The label does not pass through a connector that is cut or has a delayed father. This is
  // tested on the first step, before a bar is returned.
  if (next == 0 && (_cuttingBars.GetCount() > 0 || _delayedFather)) next = -1;
  while (next >= 0 && next < ZYLSubd3DConnectorSideBars) {
    ZYLSubd3DBar* const bar = next == 0 ? _leftBar : _rightBar;
    ++next;
    // Bars that already have the label are passed over, which ends the walk when the graph has
    // cycles.
    if (bar && bar->GetSuperId() != id) return bar;
  }
  next = -1;
  return nullptr;
}

// --- separable bars and delayed twins

int32_t ZYLSubd3DConnector::FindSeparableBar(ZYLSubd3DBar*& bar) {
  // Asks whether the one bar cutting this connector can be separated. The result is the number of
  // that bar's connectors, or 0 on refusal. The bar is handed back when one of those connectors
  // has a side bar with no other connector, so the result can be above 0 while bar is null:
  // callers have to look at both.
  ZYLSubdConnected3DBarSet* const own = GetC3bs();
  if (!own) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  bar = nullptr;
  if (_cuttingBars.GetCount() != 1 || _delayedFather) return 0;
  ZYLSubd3DBar* const cutting = _cuttingBars[0];
  // An unset boundary flag refuses too, since IsInternal wants both flags false. A bar with a
  // delayed twin still pending has to wait for its resolution.
  if (cutting->IsInternal() != ZYLSubdTrue || cutting->HasDelayedTwinConnector() == ZYLSubdTrue) return 0;
  if (cutting->GetC3bs() != own) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArray3DConnectorP& connectors = cutting->Get3DConnectors();
  for (int32_t i = connectors.GetCount() - 1; i >= 0; --i) {
    ZYLSubd3DConnector* const connector = connectors[i];
    // One connector cut by several bars, or having a delayed father, refuses the whole bar,
    // whatever was found before it.
    if (connector->_cuttingBars.GetCount() != 1 || connector->_delayedFather) {
      bar = nullptr;
      return 0;
    }
    // The connector is in the cutting bar's list and has a single cutting bar, so this must be the
    // same one; another bar means broken links.
    if (connector->_cuttingBars[0] != cutting) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubd3DBar* const left = connector->_leftBar;
    ZYLSubd3DBar* const right = connector->_rightBar;
    // Connectors with an empty side, or with one bar on both sides, have no say in the choice.
    if (!left || !right || left == right) continue;
    if (left->Get3DConnectors().GetCount() == 1 || right->Get3DConnectors().GetCount() == 1) {
      bar = cutting;
    } else if (bar) {
      bar = nullptr;
      return 0;
    }
  }
  return connectors.GetCount();
}

// Decides what becomes of a delayed connector once its twins belong to connected sets. Twins in
// one set leave it as it is. Twins in different sets make it hand its cutting bars to the twin
// that lies in its own set, and if neither does, it raises.
int32_t ZYLSubd3DConnector::ResolveDelayedTwin() {
  if (_isDelayedTwin == ZYLSubdFalse) return ResolvedSettled;
  if (_isDelayedTwin != ZYLSubdTrue) ZYLSubd3DConnectorRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  if (!_leftConnector || !_rightConnector) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdConnected3DBarSet* const left = _leftConnector->GetC3bs();
  ZYLSubdConnected3DBarSet* const right = _rightConnector->GetC3bs();
  if (!left || !right) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  if (left == right) return ResolvedSettled;
  ZYLSubdConnected3DBarSet* const own = GetC3bs();
  if (left == own)
    TransferTo(_leftConnector);
  else if (right == own)
    TransferTo(_rightConnector);
  else
    ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  // Tells ResolveDelayedTwinConnectors that this connector is now empty and is to be deleted.
  return ResolvedByTransfer;
}

void ZYLSubd3DConnector::TransferTo(ZYLSubd3DConnector* target) {
  // The side bars must be gone already, as they are after CreateTwinConnectors; only cutting bars
  // are moved here.
  if (!target || target == this || _leftBar || _rightBar) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  // The first entry is taken again and again because removal shortens the list. Adding the target
  // may append it to the bar's own connector list, which the downward walk in
  // ResolveDelayedTwinConnectors allows for.
  while (_cuttingBars.GetCount() > 0) {
    ZYLSubd3DBar* const bar = _cuttingBars[0];
    RemoveCutting3DBar(bar);
    target->AddCutting3DBar(bar);
  }
  if (GetSubdDebug()->GetDumpCmp())
    ZYLKRNOutput::GetStandardOutput() << " => ZYLSubd3DConnector::TransferTo : Connector {" << _id << "} devient {"
                                      << target->_id << "}\n";
  // Comes after the bars have moved: it releases the scar and the twins' links to this connector
  // as delayed father, so that the caller can delete it.
  Destroy();
}

// --- geometry and dump

void ZYLSubd3DConnector::EvaluateGeometricalMiddle(ZYLMathPoint& point) {
  const int32_t count = _scarEdges.GetCount();
  if (count == 0) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  // Takes the middle entry of the list, not the middle of the scar's length: index 2 for 4 or 5
  // edges, index 0 for one.
  _scarEdges[count / 2]->EvaluateGeometricalMiddle(ZYLSubd3DConnectorMiddleRatio, point);
}

void ZYLSubd3DConnector::SubdDump() {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << "  ZYLSubd3DConnector : {" << _id << "}\n";
  ZYLSubd3DConnectorDumpBar(out, "     Left3DBar       = ", _leftBar);
  ZYLSubd3DConnectorDumpBar(out, "     Right3DBar      = ", _rightBar);
  if (_cuttingBars.GetCount() > 0) {
    out << "     IS coupantes : \n";
    for (int32_t i = 0; i < _cuttingBars.GetCount(); ++i) {
      const ZYLSubdIntersectionSkin* skin = _cuttingBars[i]->GetIntersectionSkin();
      out << "        3DBar[" << i + 1 << "] = {" << _cuttingBars[i]->GetId() << "}, IS = {"
          << (skin ? skin->GetId() : -1) << "}\n";
    }
  }
  out << "     NbScarEdges     = " << _scarEdges.GetCount() << "\n";
  out << "     Edges du connecteur : \n";
  for (int32_t i = 0; i < _scarEdges.GetCount(); ++i) {
    const ZYLCXCell* edge = _scarEdges[i]->GetClass();
    // An edge curve without a concrete edge is printed with tag 0.
    out << "        Edge[" << i + 1 << "] : " << static_cast<long long>(edge ? edge->GetPersistentTag() : 0u) << "\n";
  }
  if (_leftConnector) out << "     Left3DConnector       = {" << _leftConnector->_id << "}\n";
  if (_rightConnector) out << "     Right3DConnector      = {" << _rightConnector->_id << "}\n";
  // The two flags are printed only in these states, so a missing line means another value, unset
  // included.
  if (_isBoundary == ZYLSubdFalse) out << "     IsBoundary            = {" << -1 << "}\n";
  if (_isDelayedTwin == ZYLSubdTrue) out << "     DelayedTwin            = {" << 1 << "}\n";
  if (_delayedFather) out << "     DelayedFather       = {" << _delayedFather->_id << "}\n";
}

// --- graph object

void ZYLSubd3DConnector::PropagateC3bs(ZYLSubdConnected3DBarSet* set) { SpreadC3bs(nullptr, this, set); }

ZYLSubd3DBar* ZYLSubd3DConnector::StepC3bs(int32_t& next, ZYLSubdConnected3DBarSet* set) {
  // A connector with a delayed father ends the walk at once, and its set is then not asked for, so
  // having none does not raise.
  if (next == 0 && _delayedFather) next = -1;
  ZYLSubdConnected3DBarSet* const own = next >= 0 ? GetC3bs() : nullptr;
  if (next >= 0 && !own) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  while (next >= 0 && next < ZYLSubd3DConnectorSideBars + _cuttingBars.GetCount()) {
    // One index runs over all roles: 0 is the left bar, 1 the right bar, and from 2 on the cutting
    // bars, so 3 names the second cutting bar.
    ZYLSubd3DBar* const bar = next == 0 ? _leftBar
                              : next == 1 ? _rightBar
                                          : _cuttingBars[next - ZYLSubd3DConnectorSideBars];
    // Moved on before the bar is returned, so the next call resumes behind it.
    ++next;
    if (!bar) continue;
    ZYLSubdConnected3DBarSet* const its = bar->GetC3bs();
    if (!its || (set && its == set)) {
      // A bar in the set being absorbed leaves it before it joins this connector's set; a bar
      // without a set just joins.
      if (its) set->Remove3DBar(bar);
      own->Add3DBar(bar);
      return bar;
    }
    // A bar may already be in this connector's set, but a third set means that the walk has run
    // into a part it should not reach.
    if (its != own) ZYLSubd3DConnectorRaise(ZYLSubdErrAbort, __LINE__);
  }
  next = -1;
  return nullptr;
}

void ZYLSubd3DConnector::Destroy() {
  // Every check first: a refused destruction leaves the scar as it was.
  std::vector<ZYLSubdEdgeCurve*> curves;
  for (int32_t i = 0; i < _scarEdges.GetCount(); ++i) {
    ZYLCXCell* const edge = _scarEdges[i]->GetClass();
    if (!edge) ZYLSubd3DConnectorRaise(ZYLSubdErrLinkBroken, __LINE__);
    for (ZYLSubdEdgeCurve* curve : ZYLSubd3DConnectorCurvesInLoops(edge)) {
      ZYLSubd3DConnector* const held = ZYLSubd3DConnectorOf(curve);
      // A curve on the scar that holds another connector is a broken link, while one that holds
      // none is passed over.
      if (held && held != this) ZYLSubd3DConnectorRaise(ZYLSubdErrLinkBroken, __LINE__);
      if (held) curves.push_back(curve);
    }
  }
  for (ZYLSubdEdgeCurve* curve : curves) curve->Set3DConnector(nullptr);
  // Only links that name this connector are cleared. The destructor does not touch the twins, so
  // Destroy has to run before the connector is deleted.
  for (ZYLSubd3DConnector* twin : {_leftConnector, _rightConnector})
    if (twin && twin->_delayedFather == this) twin->_delayedFather = nullptr;
}
