// The 3D bars: counters, links, super ids, separation into twins,
// orientations and the resolution of delayed twin connectors.
#include "ZYLSubd3DBar.h"

#include "ZYLKRNOutput.h"
#include "ZYLSubd3DConnector.h"
#include "ZYLSubdConnected3DBarSet.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubd3DBarSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubd3DBar";

[[noreturn]] void ZYLSubd3DBarRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubd3DBarSource, line); }

int32_t ZYLSubd3DBarIdCounter = 0;
int32_t ZYLSubd3DBarLiveCount = 0;

constexpr int32_t ZYLSubd3DBarNoSuperId = -1;

int32_t ZYLSubd3DBarIdOf(const ZYLSubd3DBar* bar) { return bar ? bar->GetId() : -1; }

}  // namespace

// Takes the counter's value before it moves on: the first bar after ResetIdCounter has id 0, so
// ids are distinct only between two resets.
ZYLSubd3DBar::ZYLSubd3DBar() : _id(ZYLSubd3DBarIdCounter++) { ++ZYLSubd3DBarLiveCount; }

// The connectors that still name the bar forget it, and so does its twin:
// a bar deleted in any order leaves no dangling link behind.
ZYLSubd3DBar::~ZYLSubd3DBar() {
  --ZYLSubd3DBarLiveCount;
  // ForgetBar edits the connector's side alone and does not call back into this list, so the
  // indexes hold during the walk and the list is emptied afterwards.
  for (int32_t i = _connectors.GetCount() - 1; i >= 0; --i)
    if (ZYLSubd3DConnector* connector = _connectors[i]) connector->ForgetBar(this);
  _connectors.Flush();
  // A twin that has since been linked to another bar keeps that link.
  if (_twin && _twin->_twin == this) _twin->_twin = nullptr;
  _skin = nullptr;
  _twin = nullptr;
}

void ZYLSubd3DBar::ResetIdCounter() { ZYLSubd3DBarIdCounter = 0; }
void ZYLSubd3DBar::ResetLiveCount() { ZYLSubd3DBarLiveCount = 0; }
int32_t ZYLSubd3DBar::GetLiveCount() { return ZYLSubd3DBarLiveCount; }

// Both flags must have been set to false: an unset flag counts as not internal, so a freshly
// constructed bar answers false here.
ZYLSubdBoolean ZYLSubd3DBar::IsInternal() const {
  return _isExternalBoundary == ZYLSubdFalse && _isInternalBoundary == ZYLSubdFalse ? ZYLSubdTrue : ZYLSubdFalse;
}

void ZYLSubd3DBar::LinkTwin3DBar(ZYLSubd3DBar* bar) {
  if (!bar) ZYLSubd3DBarRaise(ZYLSubdErrAbort, __LINE__);
  _twin = bar;
  bar->_twin = this;
}

// A connector may name the bar in several roles, for instance as left and as cutting bar, yet has
// one entry here. The connector's LetGo removes that entry when the last role is gone.
void ZYLSubd3DBar::Add3DConnector(ZYLSubd3DConnector* connector) { _connectors.FindOrAdd(connector); }
void ZYLSubd3DBar::Remove3DConnector(ZYLSubd3DConnector* connector) { _connectors.Remove(connector); }

// --- super ids

void ZYLSubd3DBar::MergeSuperId(ZYLSubd3DBar* other) {
  if (!other) ZYLSubd3DBarRaise(ZYLSubdErrAbort, __LINE__);
  const bool mine = _superId != ZYLSubd3DBarNoSuperId;
  const bool its = other->_superId != ZYLSubd3DBarNoSuperId;
  if (!mine && !its) {
    // Neither bar has a label, so this bar's id becomes the shared one. Bars 4 and 7 both get 4;
    // if 7 is then merged with an unlabelled 9, bar 9 gets 4 as well.
    _superId = _id;
    other->_superId = _id;
  } else if (!mine) {
    _superId = other->_superId;
  } else if (!its) {
    other->_superId = _superId;
  } else {
    // Both have labels and this bar's wins. It is spread from the other bar rather than just
    // written on it, because further bars may carry the other's old label.
    other->PropagateSuperId(_superId);
  }
}

void ZYLSubd3DBar::PropagateSuperId(int32_t id) { SpreadSuperId(this, nullptr, id); }

// The label is written on the first step, before a connector is handed out, so a walk that comes
// back to this bar finds the id in place and does not enter it again.
ZYLSubd3DConnector* ZYLSubd3DBar::StepSuperId(int32_t& next, int32_t id) {
  if (next == 0) _superId = id;
  if (next >= 0 && next < _connectors.GetCount()) return _connectors[next++];
  next = -1;
  return nullptr;
}

// --- separation

ZYLSubd3DBar* ZYLSubd3DBar::CreateTwin3DBar() {
  auto* twin = new ZYLSubd3DBar;
  LinkTwin3DBar(twin);
  twin->_skin = _skin;
  // The flags are set to false rather than left unset, so IsInternal is true for the twin from the
  // start.
  twin->_isUsed = ZYLSubdFalse;
  twin->_isExternalBoundary = ZYLSubdFalse;
  twin->_isInternalBoundary = ZYLSubdFalse;
  if (GetSubdDebug()->GetDumpCmp())
    ZYLKRNOutput::GetStandardOutput() << "=> separation sur la coupante : barre {" << _id
                                      << "}, naissance de sa twin : {" << twin->_id << "}\n";
  return twin;
}

void ZYLSubd3DBar::BuildTwin3DConnectors(ZYLSubdArray3DConnectorP& out) {
  // Works in two phases. First the bar stops cutting its connectors: an inner one becomes a
  // boundary between the bar and its twin, while one that was already a boundary is dropped or put
  // in out. Then the connectors put in out are split into twin connectors. CreateTwin3DBar or
  // LinkTwin3DBar must have run before.
  if (!_twin) ZYLSubd3DBarRaise(ZYLSubdErrLinkBroken, __LINE__);
  // The bar's own list changes as its connectors let it go: a copy is
  // walked.
  ZYLSubdArray3DConnectorP connectors;
  connectors.Concat(_connectors);
  // Marks where this call's entries begin, so that the splitting and the clean-up below leave
  // earlier entries alone.
  const int32_t first = out.GetCount();
  int32_t eliminated = 0;
  for (int32_t i = 0; i < connectors.GetCount(); ++i) {
    ZYLSubd3DConnector* connector = connectors[i];
    const ZYLSubdBoolean boundary = connector->IsBoundary();
    // Raises Abort if the bar does not cut the connector, so the bar must be a cutting bar of all
    // its connectors. The boundary flag is read beforehand because it is changed further down.
    connector->RemoveCutting3DBar(this);
    if (boundary == ZYLSubdTrue) {
      ZYLSubd3DBar* left = connector->GetLeft3DBar();
      ZYLSubd3DBar* right = connector->GetRight3DBar();
      const int32_t leftSuper = left ? left->_superId : ZYLSubd3DBarNoSuperId;
      const int32_t rightSuper = right ? right->_superId : ZYLSubd3DBarNoSuperId;
      // A boundary between a bar and itself, or between two bars with one label, separates
      // nothing. Labels 4 and 4 eliminate the connector; -1 and -1 do not, as -1 means no label.
      bool eliminate = left && (left == right || (leftSuper == rightSuper && leftSuper != ZYLSubd3DBarNoSuperId));
      if (!eliminate) {
        int32_t count = 0;
        // Passing count makes several matches of the bar on the scar edge a reported result
        // instead of an Abort.
        connector->RetrieveOriVs3DBar(this, &count);
        eliminate = count > 1;
      }
      if (!eliminate) {
        out.Add(connector);
        continue;
      }
      ++eliminated;
      // The connector loses its side bars and the cutting bars it still has, so no bar keeps it in
      // its list through these roles. It is not deleted here.
      connector->Unlink3DBars();
      ZYLSubdArray3DBarP& cutting = connector->GetCutting3DBars();
      while (cutting.GetCount() > 0) connector->RemoveCutting3DBar(cutting[0]);
      if (GetSubdDebug()->GetDumpCmp())
        ZYLKRNOutput::GetStandardOutput()
            << "ZYLSubd3DBar::BuildTwin3DConnectors, Barre[" << _id << "]\n"
            << "Elimination du Connector[" << connector->GetId() << "], " << "Left3DBar["
            << ZYLSubd3DBarIdOf(left) << "], " << "Right3DBar[" << ZYLSubd3DBarIdOf(right) << "], "
            << "LeftSuperId = " << leftSuper << "], RightSuperId " << rightSuper << "].\n";
    } else if (boundary == ZYLSubdFalse) {
      connector->SetIsBoundary(ZYLSubdTrue);
      const ZYLSubdBoolean orientation = connector->RetrieveOriVs3DBar(this);
      // A true orientation puts this bar on the left and its twin on the right, a false one swaps
      // them. An undetermined one raises, since the sides could not be told apart.
      if (orientation == ZYLSubdTrue) {
        connector->SetLeft3DBar(this);
        connector->SetRight3DBar(_twin);
      } else if (orientation == ZYLSubdFalse) {
        connector->SetLeft3DBar(_twin);
        connector->SetRight3DBar(this);
      } else {
        ZYLSubd3DBarRaise(ZYLSubdErrInvalidBoolean, __LINE__);
      }
    } else {
      ZYLSubd3DBarRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    }
  }
  const int32_t kept = out.GetCount() - first;
  try {
    for (int32_t i = first; i < out.GetCount(); ++i) {
      // The twins must exist before the matching, which hangs this bar and its twin on their inner
      // sides and raises LinkBroken without them.
      out[i]->CreateTwinConnectors();
      out[i]->MatchConnectorsAndBars(this);
    }
  } catch (...) {
    // The twins reach the graph's list only through the caller, after a
    // whole separation: those made so far would be nobody's.
    for (int32_t i = first; i < out.GetCount(); ++i) out[i]->DeleteTwinConnectors();
    throw;
  }
  // Two eliminated and none kept raises; two eliminated and one kept passes. Inner connectors
  // turned into boundaries are not counted as kept.
  if (eliminated > 0 && kept == 0) ZYLSubd3DBarRaise(ZYLSubdErrAbort, __LINE__);
}

// --- orientations and geometry

ZYLSubdBoolean ZYLSubd3DBar::RetrieveOriVsIntersectionSkin(ZYLSubdIntersectionSkin* skin) {
  if (!skin) ZYLSubd3DBarRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubd3DBar* const bar = skin->Get3DBar();
  ZYLSubdBoolean factor = ZYLSubdTrue;
  if (bar == this)
    factor = ZYLSubdTrue;
  else if (bar && bar == _twin)
    factor = ZYLSubdFalse;
  else
    ZYLSubd3DBarRaise(ZYLSubdErrAbort, __LINE__);
  // The skin stores its orientation against its own bar. For the twin, on the opposite side, the
  // factor false turns that orientation round.
  return ZYLSubdOrientationProduct(skin->GetOriVs3DBar(), factor);
}

ZYLSubdBoolean ZYLSubd3DBar::RetrieveOriVsBoundingFace(ZYLSubdBoundingFace* face) {
  if (!face) ZYLSubd3DBarRaise(ZYLSubdErrAbort, __LINE__);
  const ZYLSubdBoolean vsSkin = RetrieveOriVsIntersectionSkin(face->GetShared());
  return ZYLSubdOrientationProduct(face->GetOriVsShared(), vsSkin);
}

void ZYLSubd3DBar::EvaluateGeometricalMiddle(ZYLMathPoint& point) {
  if (!_skin) ZYLSubd3DBarRaise(ZYLSubdErrLinkBroken, __LINE__);
  _skin->EvaluateGeometricalMiddle(point);
}

// --- delayed twin connectors

ZYLSubdBoolean ZYLSubd3DBar::HasSingleLoneConnector() {
  // True when this bar has one connector and both side bars of that connector have no other
  // connector either, so the cut touches nothing beyond it.
  if (_connectors.GetCount() != 1) return ZYLSubdFalse;
  ZYLSubd3DConnector* const connector = _connectors[0];
  ZYLSubd3DBar* const left = connector->GetLeft3DBar();
  ZYLSubd3DBar* const right = connector->GetRight3DBar();
  if (!left || !right) return ZYLSubdFalse;
  return left->_connectors.GetCount() == 1 && right->_connectors.GetCount() == 1 ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLSubdBoolean ZYLSubd3DBar::HasDelayedTwinConnector() {
  for (int32_t i = 0; i < _connectors.GetCount(); ++i)
    if (_connectors[i]->IsDelayedTwin() == ZYLSubdTrue) return ZYLSubdTrue;
  return ZYLSubdFalse;
}

void ZYLSubd3DBar::ResolveDelayedTwinConnectors() {
  // A transfer takes the connector out of this list and may append its
  // twin at the end: walking down, the next index still names the next
  // connector.
  for (int32_t i = _connectors.GetCount() - 1; i >= 0; --i) {
    // Passes over an index that lies past the end once a resolution has shortened the list.
    if (i >= _connectors.GetCount()) continue;
    ZYLSubd3DConnector* const connector = _connectors[i];
    if (connector->IsDelayedTwin() != ZYLSubdTrue) continue;
    // After a transfer the connector has no bars left and its scar is released, so it is deleted
    // here. A settled connector stays in place.
    if (connector->ResolveDelayedTwin() == ZYLSubd3DConnector::ResolvedByTransfer) delete connector;
  }
}

// --- graph object

void ZYLSubd3DBar::PropagateC3bs(ZYLSubdConnected3DBarSet* set) { SpreadC3bs(this, nullptr, set); }

ZYLSubd3DConnector* ZYLSubd3DBar::StepC3bs(int32_t& next, ZYLSubdConnected3DBarSet* set) {
  ZYLSubdConnected3DBarSet* const own = GetC3bs();
  if (!own) ZYLSubd3DBarRaise(ZYLSubdErrAbort, __LINE__);
  while (next >= 0 && next < _connectors.GetCount()) {
    ZYLSubd3DConnector* const connector = _connectors[next++];
    ZYLSubdConnected3DBarSet* const its = connector->GetC3bs();
    // A connector without a set, or in the set being absorbed, joins the bar's set and is entered
    // next. One already in the bar's set is passed over, and one in a third set raises. With
    // connectors in own, none and set, the first call returns the second with next at 2, the
    // second call returns the third, and the third call ends with -1.
    if (its == set || !its) {
      connector->SetC3bs(own);
      return connector;
    }
    if (its != own) ZYLSubd3DBarRaise(ZYLSubdErrAbort, __LINE__);
  }
  next = -1;
  return nullptr;
}

void ZYLSubd3DBar::PropagatePositionToTwin() {
  if (!_twin) return;
  const ZYLSubdPosition mine = GetPosition();
  const ZYLSubdPosition its = _twin->GetPosition();
  // IN against OUT is a contradiction and raises. For other pairs this bar's value simply replaces
  // the twin's.
  if ((its == ZYLSubdPosIn && mine == ZYLSubdPosOut) || (its == ZYLSubdPosOut && mine == ZYLSubdPosIn))
    ZYLSubd3DBarRaise(ZYLSubdErrInvalidPosition, __LINE__);
  _twin->SetPosition(mine);
}

void ZYLSubd3DBar::Destroy() {
  // Only the link from the skin is cut here; the links from connectors and twin are undone by the
  // destructor.
  if (_skin) _skin->Unlink3DBar(this);
}
