// ZYLSubdOrientedConnectedBarSet: a connected bar set that knows its own
// oriented boundary, a closed path around the region it stands for. The
// graph makes one per boundary loop of the face; every walk makes one per
// closed path enclosing a region and hands it the bars inside. It walks its
// bars following its boundary, keeps aside the boundary pieces it closes on
// its own, recomputes its remaining boundary after each child took a
// region away, and gives its inner contours to its parent.
//
// Layout: the connected bar set, then the oriented path and the flattened
// flag (ZYLSubdBoolean held in 16 bits, false at construction).
//
// Lifetime: the set owns its oriented path until a contour takes it over;
// the destructor deletes the path it still holds and never throws. The
// constructor marks the path as boundary. Not copyable.
//
// Failures: as the connected bar set's (ZYLSubdInternalError 0x2000d,
// 0x20006, 0x20003; ZYLSubdCBSIntError 0x20004; ZYLSubdBarIntError 0x20001).
#ifndef ZYLSubdOrientedConnectedBarSet_h
#define ZYLSubdOrientedConnectedBarSet_h

#include <cstdint>

#include "ZYLSubdConnectedBarSet.h"

class ZYLSubdOrientedConnectedBarSet : public ZYLSubdConnectedBarSet {
 public:
  ZYLSubdOrientedConnectedBarSet(ZYLSubdPath* path, int32_t barCapacity);
  ~ZYLSubdOrientedConnectedBarSet() override;

  // A region with nothing inside: its boundary is its one inner contour.
  bool ClosesWithoutWalk() override;
  void StoreClosedPath(ZYLSubdPath* current, ZYLSubdArrayConnectorP* connectors,
                       ZYLSubdArrayPathP* closedPaths) override;
  void InitializePositions(ZYLSubdOrientedConnectedBarSet* child) override;
  void PropagatePositions(ZYLSubdOrientedConnectedBarSet* child, ZYLSubdBoolean boundary) override;
  ZYLSubdContourMax* BuildContoursTree(ZYLSubdBoolean flag) override;
  ZYLSubdBar* FindNextBar(ZYLSubdBar* arriving, ZYLSubdPath* current, ZYLSubdArrayConnectorP* connectors) override;
  ZYLSubdBoolean IsOriented() override { return ZYLSubdTrue; }

  ZYLSubdPath* GetOrientedPath() const { return _orientedPath; }
  // Does not delete the former path.
  void SetOrientedPath(ZYLSubdPath* path) { _orientedPath = path; }
  ZYLSubdBoolean IsFlattened() const { return static_cast<ZYLSubdBoolean>(_flattened); }
  void SetFlattened(ZYLSubdBoolean flattened) { _flattened = static_cast<int16_t>(flattened); }
  int32_t GetNbExternal();
  // The one path the inner contours' free twins make (null when none).
  ZYLSubdPath* FindInvertedBoundary();

 private:
  ZYLSubdPath* _orientedPath;
  int16_t _flattened = ZYLSubdFalse;
};

#endif
