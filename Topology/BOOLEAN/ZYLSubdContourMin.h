// ZYLSubdContourMin: an inner contour, the outer loop of one region of a
// face cut; the outer contours under it are the region's holes. Each one
// becomes a graph face and then a new subdivision face (see
// ZYLSubdContour.h).
//
// Layout: the contour, then its outer contours (not owned).
//
// Lifetime: made by oriented sets whose boundary is a whole region (it
// always consumes its path) and as the root of the tree (no path); deleted
// by its graph face, or by the graph's clean-up for the root, after
// ClearPath. The destructor never throws.
//
// Failures: ZYLSubdInternalError 0x20006 for an undecided inclusion, 0x2000d
// for a broken list.
#ifndef ZYLSubdContourMin_h
#define ZYLSubdContourMin_h

#include <cstdint>

#include "ZYLSubdContour.h"

class ZYLSubdContourMin : public ZYLSubdContour {
 public:
  static constexpr int32_t ChildCapacity = 4;

  // path null: the root of a contour tree.
  explicit ZYLSubdContourMin(ZYLSubdPath* path);
  ~ZYLSubdContourMin() override;

  void AddContour(ZYLSubdContourMax* contour) override;
  void CreateGraphFaces(ZYLSubdArrayGraphFaceP* faces) override;
  ZYLSubdBoolean Contains(ZYLSubdContourMax* contour) override;
  void Dump() override;

  ZYLSubdArrayContourMaxP* GetContourMaxs() { return &_contourMaxs; }

 private:
  ZYLSubdArrayContourMaxP _contourMaxs{ChildCapacity};
};

#endif
