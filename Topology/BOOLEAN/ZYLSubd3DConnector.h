// ZYLSubd3DConnector: a scar of a volume's 3D graph, the chain of edge
// curves along which intersection skins meet. It knows the two bars that
// meet there on the boundary (left and right 3D bar), the bars of the
// skins that cut through it (cutting bars) and, once separated, its two
// twin connectors.
//
// Layout, in order: the left and right twin connectors (null until
// CreateTwinConnectors), the left and right 3D bars, the cutting bars
// (ZYLSubdArray3DBarP), the scar edges (ZYLSubdArrayEdgeCurveP), the flags
// is-boundary (unset 2), is-non-manifold (-1) and is-delayed-twin (-1),
// the delayed father (the delayed connector whose twin this one is) and
// the id (next value of the class's id counter). Nothing is owned; the bar
// links are kept both ways (a connector that takes a bar is added to the
// bar's connectors, and taken off when it lets go).
//
// A connector lets go of a bar (UnlinkLeft3DBar, RemoveCutting3DBar ...)
// by taking itself off the bar's connectors only when it names the bar in
// no other role (left, right or cutting), so the two sides always agree.
//
// Lifetime: made by the skins, the connected 3D bar sets and
// CreateTwinConnectors into the 3D graph's connector list; the graph or
// the connected sets delete them after Destroy. The class counts its live
// objects for the graph's clean-up check. Not copyable. The destructor
// takes the connector off the bars that still hold it (see the bar's
// destructor: either may go first), forgets twins and father and never
// throws.
//
// Failures: ZYLSubdInternalError 0x2000d (Abort), 0x2000c (LinkBroken),
// 0x20006 (InvalidBoolean), source "...\BOOLEAN.m\src\ZYLSubd3DConnector".
#ifndef ZYLSubd3DConnector_h
#define ZYLSubd3DConnector_h

#include <cstdint>

#include "ZYLMathVector.h"
#include "ZYLSubd3DGraphObject.h"
#include "ZYLSubdArray.h"

class ZYLSubd3DBar;
class ZYLSubdConnected3DBarSet;
class ZYLSubdEdgeCurve;

class ZYLSubd3DConnector : public ZYLSubd3DGraphObject {
 public:
  ZYLSubd3DConnector();
  ~ZYLSubd3DConnector() override;

  // --- class-wide counters
  static void ResetIdCounter();
  static void ResetLiveCount();
  static int32_t GetLiveCount();

  // --- bars
  ZYLSubd3DBar* GetLeft3DBar() const { return _leftBar; }
  ZYLSubd3DBar* GetRight3DBar() const { return _rightBar; }
  // Stores the bar and adds the connector to it.
  void SetLeft3DBar(ZYLSubd3DBar* bar);
  void SetRight3DBar(ZYLSubd3DBar* bar);
  // Takes the connector off that bar and forgets it; a connector without
  // that bar raises Abort.
  void UnlinkLeft3DBar();
  void UnlinkRight3DBar();
  // Both (the right one only when it differs from the left one); a missing
  // one is passed (an eliminated connector may lack one).
  void Unlink3DBars();
  void AddCutting3DBar(ZYLSubd3DBar* bar);
  // A bar that is not a cutting bar raises Abort.
  void RemoveCutting3DBar(ZYLSubd3DBar* bar);
  ZYLSubdBoolean HasCutting3DBar(ZYLSubd3DBar* bar) const;
  ZYLSubdArray3DBarP& GetCutting3DBars() { return _cuttingBars; }
  // The skins' and the connected sets' forms (the bars of the skins that
  // cut through the scar): HasCutting3DBar and AddCutting3DBar.
  ZYLSubdBoolean Has3DBar(ZYLSubd3DBar* bar) const { return HasCutting3DBar(bar); }
  void Add3DBar(ZYLSubd3DBar* bar) { AddCutting3DBar(bar); }
  ZYLSubdArray3DBarP& Get3DBars() { return _cuttingBars; }

  // --- twins and flags
  ZYLSubd3DConnector* GetLeft3DConnector() const { return _leftConnector; }
  ZYLSubd3DConnector* GetRight3DConnector() const { return _rightConnector; }
  void SetIsBoundary(ZYLSubdBoolean value) { _isBoundary = value; }
  ZYLSubdBoolean IsBoundary() const { return _isBoundary; }
  void SetIsNonManifold(ZYLSubdBoolean value) { _isNonManifold = value; }
  ZYLSubdBoolean IsNonManifold() const { return _isNonManifold; }
  ZYLSubdBoolean GetIsNonManifold() const { return _isNonManifold; }
  void SetIsDelayedTwin(ZYLSubdBoolean value) { _isDelayedTwin = value; }
  ZYLSubdBoolean IsDelayedTwin() const { return _isDelayedTwin; }
  void SetDelayedFather(ZYLSubd3DConnector* father) { _delayedFather = father; }
  ZYLSubd3DConnector* GetDelayedFather() const { return _delayedFather; }
  int32_t GetId() const { return _id; }
  // The connected 3D bar sets' names of the delayed-twin marks.
  void SetDelayed() { _isDelayedTwin = ZYLSubdTrue; }
  ZYLSubdBoolean IsDelayed() const { return _isDelayedTwin; }
  void SetFather(ZYLSubd3DConnector* father) { _delayedFather = father; }

  // --- scar
  void AddScarEdge(ZYLSubdEdgeCurve* edge) { _scarEdges.Add(edge); }
  ZYLSubdArrayEdgeCurveP& GetScarEdges() { return _scarEdges; }
  // Collects the scar starting from an edge curve.
  void LinkScarEdges(ZYLSubdEdgeCurve* start);

  // --- separation
  void CreateTwinConnectors();
  void MatchConnectorsAndBars(ZYLSubd3DBar* bar);
  // The orientation of bar at the scar (0 without scar edges); count (may
  // be null) receives the number of matching edge curves (0 without).
  ZYLSubdBoolean RetrieveOriVs3DBar(ZYLSubd3DBar* bar, int32_t* count = nullptr);
  ZYLSubd3DConnector* RetrieveTwin3DConnectorByC3bs(ZYLSubdConnected3DBarSet* set);
  void Simplify();
  // 0 when no bar can be separated first, else the number of the cutting
  // bar's connectors; bar receives the bar or null.
  int32_t FindSeparableBar(ZYLSubd3DBar*& bar);
  int32_t AnalyseSeparation(ZYLSubd3DBar*& bar) { return FindSeparableBar(bar); }
  void PropagateSuperId(int32_t id);
  // The answers of ResolveDelayedTwin.
  static constexpr int32_t ResolvedSettled = 1;
  static constexpr int32_t ResolvedByTransfer = 2;
  // 1 settled, 2 transferred to a twin (the caller deletes this one).
  int32_t ResolveDelayedTwin();
  // Hands every cutting bar to target and destroys itself.
  void TransferTo(ZYLSubd3DConnector* target);
  void EvaluateGeometricalMiddle(ZYLMathPoint& point);
  void SubdDump();

  // --- graph object
  void PropagateC3bs(ZYLSubdConnected3DBarSet* set) override;
  // Does nothing.
  void PropagatePositionToTwin() override {}
  // The edge curves in loops of the scar edges' concrete edges let go of
  // the connector (one held by another connector: LinkBroken, checked
  // before any change; a plain edge curve holds none); the twins whose
  // delayed father it is forget it.
  void Destroy() override;

 private:
  friend class ZYLSubd3DBar;
  friend class ZYLSubd3DGraphObject;
  // Takes the connector off bar unless it names bar in another role.
  void LetGo(ZYLSubd3DBar* bar);
  // A bar being deleted: every role it has here is cleared.
  void ForgetBar(ZYLSubd3DBar* bar);
  // A separation that failed: the twins it made go (their bars forget
  // them).
  void DeleteTwinConnectors() noexcept;
  // The next edge curve of the scar from from's end (direction 1) or start
  // (-1), on a concrete edge other than from's, belonging to skins and not
  // linked to this connector yet, with its direction; null when none.
  ZYLSubdEdgeCurve* FindNextScarEdge(ZYLSubdEdgeCurve* from, ZYLSubdBoolean direction,
                                     ZYLSubdArrayIntersectionSkinP& skins, ZYLSubdBoolean& nextDirection);
  // The connector's steps of the walks (see the bar's).
  ZYLSubd3DBar* StepC3bs(int32_t& next, ZYLSubdConnected3DBarSet* set);
  ZYLSubd3DBar* StepSuperId(int32_t& next, int32_t id);

  ZYLSubd3DConnector* _leftConnector = nullptr;
  ZYLSubd3DConnector* _rightConnector = nullptr;
  ZYLSubd3DBar* _leftBar = nullptr;
  ZYLSubd3DBar* _rightBar = nullptr;
  ZYLSubdArray3DBarP _cuttingBars{4};
  ZYLSubdArrayEdgeCurveP _scarEdges{10};
  ZYLSubdBoolean _isBoundary = ZYLSubdUnset;
  ZYLSubdBoolean _isNonManifold = ZYLSubdFalse;
  ZYLSubdBoolean _isDelayedTwin = ZYLSubdFalse;
  ZYLSubd3DConnector* _delayedFather = nullptr;
  int32_t _id;
};

#endif
