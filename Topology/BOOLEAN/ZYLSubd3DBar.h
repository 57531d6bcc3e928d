// ZYLSubd3DBar: one oriented side of an intersection skin in a volume's 3D
// graph. Every skin lying inside the volume has one bar, and a second one,
// its twin, once the volume is separated along it; the bars of the skins
// made of the volume's bounding faces form the boundary.
//
// Layout: the 3D connectors that refer to the bar as left, right or
// cutting bar (not owned; links kept both ways by the connectors), the
// skin (not owned), the twin bar (not owned), the flags is-external-
// boundary, is-internal-boundary and is-used (ZYLSubdBoolean, unset 2 at
// construction), the id (next value of the class's id counter) and the
// super id (-1: none), a label shared by bars joined through simple
// connectors.
//
// Lifetime: made by the skins, the composite shells and CreateTwin3DBar;
// deleted with the paths of the graph's contours (ZYLSubd3DPath::
// Destroy3DBars) after Destroy. The class counts its live objects (the
// constructor adds one, the destructor takes one off) for the 3D graph's
// clean-up check. Not copyable. The destructor forgets skin and twin, and
// the connectors and the twin that still name the bar forget it, so bars
// and connectors may be deleted in any order; it never throws.
//
// Failures: ZYLSubdInternalError 0x2000d (Abort), 0x2000c (LinkBroken),
// 0x20003 (InvalidPosition), 0x20006 (InvalidBoolean), source
// "...\BOOLEAN.m\src\ZYLSubd3DBar".
#ifndef ZYLSubd3DBar_h
#define ZYLSubd3DBar_h

#include <cstdint>

#include "ZYLMathVector.h"
#include "ZYLSubd3DGraphObject.h"
#include "ZYLSubdArray.h"

class ZYLSubd3DConnector;
class ZYLSubdBoundingFace;
class ZYLSubdConnected3DBarSet;
class ZYLSubdIntersectionSkin;

class ZYLSubd3DBar : public ZYLSubd3DGraphObject {
 public:
  ZYLSubd3DBar();
  ~ZYLSubd3DBar() override;

  // --- class-wide counters
  static void ResetIdCounter();
  static void ResetLiveCount();
  static int32_t GetLiveCount();

  // --- flags
  void SetIsExternalBoundary(ZYLSubdBoolean value) { _isExternalBoundary = value; }
  ZYLSubdBoolean IsExternalBoundary() const { return _isExternalBoundary; }
  void SetIsInternalBoundary(ZYLSubdBoolean value) { _isInternalBoundary = value; }
  ZYLSubdBoolean IsInternalBoundary() const { return _isInternalBoundary; }
  void SetIsUsed(ZYLSubdBoolean value) { _isUsed = value; }
  ZYLSubdBoolean IsUsed() const { return _isUsed; }
  // 1 when is-external-boundary and is-internal-boundary are both false,
  // else -1.
  ZYLSubdBoolean IsInternal() const;

  // --- links
  void SetIntersectionSkin(ZYLSubdIntersectionSkin* skin) { _skin = skin; }
  ZYLSubdIntersectionSkin* GetIntersectionSkin() const { return _skin; }
  ZYLSubd3DBar* GetTwin3DBar() const { return _twin; }
  // Makes the two bars each other's twin.
  void LinkTwin3DBar(ZYLSubd3DBar* bar);
  // Find-or-add, remove, the array.
  void Add3DConnector(ZYLSubd3DConnector* connector);
  void Remove3DConnector(ZYLSubd3DConnector* connector);
  ZYLSubdArray3DConnectorP& Get3DConnectors() { return _connectors; }

  // --- ids
  int32_t GetId() const { return _id; }
  int32_t GetSuperId() const { return _superId; }
  void SetSuperId(int32_t id) { _superId = id; }
  // Unites the super ids of the two bars (a null other raises Abort).
  void MergeSuperId(ZYLSubd3DBar* other);
  // Sets the super id and spreads it through simple connectors.
  void PropagateSuperId(int32_t id);

  // --- separation
  // A new bar, twin of this one, on the same skin, with is-used,
  // is-external-boundary and is-internal-boundary false.
  ZYLSubd3DBar* CreateTwin3DBar();
  // Separates the bar's connectors; the kept ones are appended to out
  // (what out held before is left alone). A failure while the twin
  // connectors are made deletes the twins made so far.
  void BuildTwin3DConnectors(ZYLSubdArray3DConnectorP& out);

  // --- orientations and geometry
  // The orientation of the bar against skin (the skin's bar: its
  // orientation, the twin: the opposite; another skin raises Abort).
  ZYLSubdBoolean RetrieveOriVsIntersectionSkin(ZYLSubdIntersectionSkin* skin);
  // The face's orientation against its shared skin times the bar's
  // against that skin (2 absorbing).
  ZYLSubdBoolean RetrieveOriVsBoundingFace(ZYLSubdBoundingFace* face);
  // The skin's geometric middle point (no skin: LinkBroken).
  void EvaluateGeometricalMiddle(ZYLMathPoint& point);

  // --- delayed twin connectors
  ZYLSubdBoolean HasSingleLoneConnector();
  ZYLSubdBoolean HasDelayedTwinConnector();
  // From the last connector to the first: a delayed twin that resolves
  // with 2 is deleted.
  void ResolveDelayedTwinConnectors();
  // The connected 3D bar sets' names of the same operations.
  ZYLSubdBoolean HasDelayedConnector() { return HasDelayedTwinConnector(); }
  void RemoveDelayedConnectors() { ResolveDelayedTwinConnectors(); }
  ZYLSubdBoolean IsIsolatedCutting() { return HasSingleLoneConnector(); }
  void SeparateConnectors(ZYLSubdArray3DConnectorP& out) { BuildTwin3DConnectors(out); }
  void RemoveConnector(ZYLSubd3DConnector* connector) { Remove3DConnector(connector); }

  // --- graph object
  void PropagateC3bs(ZYLSubdConnected3DBarSet* set) override;
  // Gives the bar's position to its twin (IN against OUT raises 0x20003).
  void PropagatePositionToTwin() override;
  // The skin forgets the bar.
  void Destroy() override;

 private:
  friend class ZYLSubd3DGraphObject;
  // The bar's steps of the walks: from link next on, the next connector
  // to enter (next moved past it), or null with next -1 once done.
  ZYLSubd3DConnector* StepC3bs(int32_t& next, ZYLSubdConnected3DBarSet* set);
  ZYLSubd3DConnector* StepSuperId(int32_t& next, int32_t id);

  ZYLSubdArray3DConnectorP _connectors{5};
  ZYLSubdIntersectionSkin* _skin = nullptr;
  ZYLSubd3DBar* _twin = nullptr;
  ZYLSubdBoolean _isExternalBoundary = ZYLSubdUnset;
  ZYLSubdBoolean _isInternalBoundary = ZYLSubdUnset;
  ZYLSubdBoolean _isUsed = ZYLSubdUnset;
  int32_t _id;
  int32_t _superId = -1;
};

#endif
