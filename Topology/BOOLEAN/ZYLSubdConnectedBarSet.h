// ZYLSubdConnectedBarSet: one connected component of a face's planar
// graph. Its walk (BuildClosedPaths) turns its bars into closed paths: a
// path enclosing a region splits off a child set (an oriented connected bar
// set) that takes the bars inside it and is walked in turn; a path going
// round the set from outside becomes an outer contour. At the end the set
// holds one outer contour and the inner contours its children produced.
//
// Layout: the bars (hashed set; iteration in its storage order), the inner
// contours collected from child sets, the outer contours stored by the
// walk, the open boundary pieces an oriented set keeps aside, and the
// number of its bars whose external-boundary flag is false.
//
// Lifetime: made by the graph (top-level sets, which the graph deletes) or
// by a parent set (deleted by the parent right after the child's walk).
// The set owns the kept paths; contours move on to the contour tree, bars
// belong to the paths that consume them. A walk that fails frees the bars
// still in the set exactly once before the error leaves it, together with
// the contours and kept paths it holds then (their bars included), so that
// nothing the set answers for is left behind or freed twice. The
// destructor frees the kept paths and the arrays, not the other elements,
// and never throws. Not copyable.
//
// Failures: ZYLSubdInternalError 0x2000d (Abort), 0x20006 (InvalidBoolean),
// 0x20003 (InvalidPosition), 0x20010 (UndetectedConfusion: a doubled trace);
// ZYLSubdCBSIntError 0x20004 (InvalidMaxNumber), 0x20009
// (BarNotPositionned); ZYLSubdBarIntError 0x20001 (NoNextBar).
#ifndef ZYLSubdConnectedBarSet_h
#define ZYLSubdConnectedBarSet_h

#include <cstdint>

#include "ZYLSubdArray.h"
#include "ZYLSubdEnums.h"
#include "ZYLSubdSetBar.h"

class ZYLSubdBar;
class ZYLSubdContourMax;
class ZYLSubdOrientedConnectedBarSet;
class ZYLSubdPath;

class ZYLSubdConnectedBarSet {
 public:
  static constexpr int32_t InnerContourCapacity = 4;
  static constexpr int32_t OuterContourCapacity = 1;
  static constexpr int32_t PathCapacity = 4;

  explicit ZYLSubdConnectedBarSet(int32_t barCapacity);
  virtual ~ZYLSubdConnectedBarSet();
  ZYLSubdConnectedBarSet(const ZYLSubdConnectedBarSet&) = delete;
  ZYLSubdConnectedBarSet& operator=(const ZYLSubdConnectedBarSet&) = delete;

  // The walk. A child set is walked as its parent's walk meets it, each on
  // a frame of the heap: regions nested however deep take no more stack.
  void BuildClosedPaths();
  // --- the walk's steps (the oriented set overrides each)
  // A set whose region is found without a walk closes it here (true);
  // false leaves the set to the walk.
  virtual bool ClosesWithoutWalk() { return false; }
  virtual void StoreClosedPath(ZYLSubdPath* current, ZYLSubdArrayConnectorP* connectors,
                               ZYLSubdArrayPathP* closedPaths);
  virtual void InitializePositions(ZYLSubdOrientedConnectedBarSet* child);
  virtual void PropagatePositions(ZYLSubdOrientedConnectedBarSet* child, ZYLSubdBoolean boundary);
  virtual ZYLSubdContourMax* BuildContoursTree(ZYLSubdBoolean flag);
  virtual ZYLSubdBar* FindNextBar(ZYLSubdBar* arriving, ZYLSubdPath* current, ZYLSubdArrayConnectorP* connectors);
  virtual ZYLSubdBoolean IsOriented() { return ZYLSubdFalse; }

  // Bars enter and leave the set only here (the bar's set and the internal
  // count follow).
  void AddBar(ZYLSubdBar* bar);
  void RemoveBar(ZYLSubdBar* bar);
  // A bar of the set changes its external-boundary flag.
  void UpdateInternalCount(ZYLSubdBoolean oldValue, ZYLSubdBoolean newValue);
  ZYLSubdBoolean HasInternalBars() const { return _nbInternal > 0 ? ZYLSubdTrue : ZYLSubdFalse; }
  ZYLSubdBoolean ContainsBar(ZYLSubdBar* bar);
  ZYLSubdArrayContourMinP* GetContourMins() { return &_contourMins; }
  ZYLSubdArrayContourMaxP* GetContourMaxs() { return &_contourMaxs; }
  ZYLSubdBar* GetStartBar();
  // Hands child the bars its oriented path encloses; when that fails, the
  // bars the child took are back in this set.
  void SplitChild(ZYLSubdOrientedConnectedBarSet* child, ZYLSubdBoolean boundary);
  void RemoveEnclosedContours(ZYLSubdOrientedConnectedBarSet* child);
  void MergeOuterContours();
  // Removes and returns the first outer contour whose path has that id.
  ZYLSubdContourMax* ExtractOuterContour(int32_t pathId);
  // Keeps path (owned from then on) less the bars a kept path holds, or
  // deletes it when none remains.
  void AddPath(ZYLSubdPath* path);
  void Dump();

 protected:
  ZYLSubdSetBarP* GetBars() { return &_bars; }
  ZYLSubdArrayPathP* GetPaths() { return &_paths; }
  int32_t GetNbInternal() const { return _nbInternal; }
  // The walk shared by both kinds of set (through the virtual steps).
  void WalkClosedPaths();

 public:
  // After a failed walk (its own, or that of a set walked before it, for a
  // set never walked): frees, each exactly once, the bars still in the set
  // and those of the contours it holds, deletes those contours and the
  // kept paths. Never throws.
  void FreeAfterFailedWalk() noexcept;

 private:
  struct WalkFrame;
  // Runs this set's walk on from where frame stands: up to the next child
  // split off (returned, held by frame until TakeChildContours) or to the
  // end of the walk (null).
  ZYLSubdOrientedConnectedBarSet* WalkOn(WalkFrame& frame);
  // Takes the inner contours of frame's child, walked, and drops the child.
  void TakeChildContours(WalkFrame& frame);
  // Takes back every bar of other (a split that failed). Never throws.
  void TakeBackBars(ZYLSubdConnectedBarSet* other) noexcept;
  // SplitChild's steps once its checks passed.
  void SplitChildBars(ZYLSubdOrientedConnectedBarSet* child, ZYLSubdPath* childPath, ZYLSubdBoolean boundary);

  ZYLSubdSetBarP _bars;
  ZYLSubdArrayContourMinP _contourMins{InnerContourCapacity};
  ZYLSubdArrayContourMaxP _contourMaxs{OuterContourCapacity};
  ZYLSubdArrayPathP _paths{PathCapacity};
  int32_t _nbInternal = 0;
};

#endif
