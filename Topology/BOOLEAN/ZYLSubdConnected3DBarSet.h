// ZYLSubdConnected3DBarSet: one connected component of a volume's 3D
// graph. Create3DContours separates the component along its internal 3D
// bars into smaller components, recursively, until no component has an
// internal bar left; each such component turns its boundary path into one
// 3D contour, a contour min when it is oriented outward (1), a contour max
// when inward (-1). Build3DContoursTree answers the component's outer
// contour with its inner contours under it: they leave the set's inner
// list then (the outer contour, still listed, holds them).
//
// Layout: the bars (ZYLSubdSet3DBarP, 30 expected, 4 when built on a path),
// the inner contours (ZYLSubdArray3DContourMinP, capacity 4) and outer
// contours (ZYLSubdArray3DContourMaxP, capacity 1) collected from the
// component and its sub-components (not owned: the 3D graph deletes the
// contours), the number of internal bars, the boundary path (owned until
// handed to a contour), the orientation (ZYLSubdBoolean, unset 2) and the
// orientation the tree is built with when it differs (an inward component
// whose outer contour a part split off took, going on outward).
//
// Lifetime: made by the 3D graph (owned by its set lists) or, for
// sub-components, by Create3DContours during its own run. Should that run
// fail, each sub-component hands its bars and contours back to its parent
// before it is deleted, and the connectors the separation took out of the
// graph's list are destroyed (their bars forget them first), so that the
// graph's clean-up finds whatever is left. The destructor deletes the
// boundary path still held (not its bars) and never throws. Not copyable.
//
// Failures: ZYLSubdInternalError 0x2000d (Abort), 0x2000c (LinkBroken),
// 0x20003 (InvalidPosition), 0x20006 (InvalidBoolean), 0x20011 (cases the
// engine does not handle); ZYLSubdC3BSIntError 0x20003 (InvalidMaxNumber).
// Nothing is undone.
#ifndef ZYLSubdConnected3DBarSet_h
#define ZYLSubdConnected3DBarSet_h

#include <cstdint>
#include <memory>

#include "ZYLSubdArray.h"
#include "ZYLSubdSetBar.h"

class ZYLSubd3DBar;
class ZYLSubd3DContourMax;
class ZYLSubd3DPath;

class ZYLSubdConnected3DBarSet {
 public:
  ZYLSubdConnected3DBarSet();
  // The set on path, which it owns from here on and marks as boundary.
  explicit ZYLSubdConnected3DBarSet(ZYLSubd3DPath* path);
  virtual ~ZYLSubdConnected3DBarSet();
  ZYLSubdConnected3DBarSet(const ZYLSubdConnected3DBarSet&) = delete;
  ZYLSubdConnected3DBarSet& operator=(const ZYLSubdConnected3DBarSet&) = delete;

  ZYLSubdSet3DBarP* Get3DBars() { return &_bars; }
  ZYLSubdArray3DContourMinP* GetContourMins() { return &_contourMins; }
  ZYLSubdArray3DContourMaxP* GetContourMaxs() { return &_contourMaxs; }
  // The bar at that index of the storage; outside the set null.
  ZYLSubd3DBar* GetAt(int32_t index) const;
  void SetOriented(int oriented) { _oriented = static_cast<ZYLSubdBoolean>(oriented); }
  ZYLSubdBoolean GetOriented() const { return _oriented; }
  // Keeps path (owned) and marks it as boundary.
  void SetBoundary3DPath(ZYLSubd3DPath* path);
  ZYLSubdBoolean HasInternal3DBars() const { return _internalCount > 0 ? ZYLSubdTrue : ZYLSubdFalse; }
  void Add3DBar(ZYLSubd3DBar* bar);
  void Remove3DBar(ZYLSubd3DBar* bar);
  // Built once from the bars that are not internal; answered after.
  ZYLSubd3DPath* GetBoundary3DPath();
  void Create3DContours(ZYLSubdArray3DConnectorP* connectors);
  ZYLSubd3DContourMax* CreateBoundaryContours();
  ZYLSubd3DContourMax* Build3DContoursTree();
  void Dump();

  // The 3D graph's names of the same operations.
  void SetOrientation(int oriented) { SetOriented(oriented); }
  void AddBar(ZYLSubd3DBar* bar) { Add3DBar(bar); }
  void RemoveBar(ZYLSubd3DBar* bar) { Remove3DBar(bar); }
  void SetBoundaryPath(ZYLSubd3DPath* path) { SetBoundary3DPath(path); }
  ZYLSubd3DPath* BuildBoundaryPath() { return GetBoundary3DPath(); }
  ZYLSubd3DContourMax* CreateSingleContours() { return CreateBoundaryContours(); }
  ZYLSubd3DContourMax* GetOuterContour() { return Build3DContoursTree(); }

 private:
  class Child;

  // Creates bar's twin, separates bar's connectors into created and
  // replaces each separated connector in connectors by its twins; answers
  // the twin.
  ZYLSubd3DBar* SeparateConnector(ZYLSubdArray3DConnectorP* connectors, ZYLSubd3DBar* bar,
                                  ZYLSubdArray3DConnectorP& created);
  void SeparateBars(ZYLSubdArray3DConnectorP* connectors, ZYLSubdArray3DBarP& bars);
  std::unique_ptr<ZYLSubdConnected3DBarSet> SplitOff(ZYLSubd3DBar* bar);
  void SplitAt(ZYLSubd3DBar* bar, std::unique_ptr<Child>& first, std::unique_ptr<Child>& second);
  void DistributeConnectors(ZYLSubd3DBar* bar, ZYLSubdArray3DConnectorP& created, ZYLSubdConnected3DBarSet* first,
                            ZYLSubdConnected3DBarSet* second);
  void TakeBackAfterFailure(ZYLSubdConnected3DBarSet& child) noexcept;

  ZYLSubdSet3DBarP _bars;
  ZYLSubdArray3DContourMinP _contourMins{4};
  ZYLSubdArray3DContourMaxP _contourMaxs{1};
  int32_t _internalCount = 0;
  ZYLSubd3DPath* _boundaryPath = nullptr;
  ZYLSubdBoolean _oriented = ZYLSubdUnset;
  ZYLSubdBoolean _treeOriented = ZYLSubdUnset;
};

#endif
