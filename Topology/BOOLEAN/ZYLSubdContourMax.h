// ZYLSubdContourMax: an outer contour, going round a connected piece of a
// face's planar graph from outside; the inner contours under it are the
// regions that piece encloses (see ZYLSubdContour.h).
//
// Layout: the contour, then its inner contours (not owned: the graph faces
// take them over).
//
// Lifetime: made by the sets' walks and by BuildContoursTree; deleted by
// the graph's clean-up (directly under the root) or by its graph face (as a
// hole), each once, after ClearPath. The destructor never throws.
//
// Failures: ZYLSubdContourIntError 0x20003 when a contour must be handed to
// a region and there is none; ZYLSubdInternalError 0x20006, 0x2000d.
#ifndef ZYLSubdContourMax_h
#define ZYLSubdContourMax_h

#include <cstdint>

#include "ZYLSubdContour.h"

class ZYLSubdConnectedBarSet;

class ZYLSubdContourMax : public ZYLSubdContour {
 public:
  static constexpr int32_t ChildCapacity = 4;

  // On path (consuming its bars unless consumed is true), or without path.
  ZYLSubdContourMax(ZYLSubdPath* path, ZYLSubdBoolean consumed);
  ZYLSubdContourMax();
  ~ZYLSubdContourMax() override;

  void AddContour(ZYLSubdContourMax* contour) override;
  void CreateGraphFaces(ZYLSubdArrayGraphFaceP* faces) override;
  ZYLSubdBoolean Contains(ZYLSubdContourMax* contour) override;
  void Dump() override;

  ZYLSubdArrayContourMinP* GetContourMins() { return &_contourMins; }
  // Joins this contour with the outer contours of set that touch it
  // through internal-boundary bars and replaces it in set; the caller
  // deletes this contour.
  void MergeAdjacent(ZYLSubdConnectedBarSet* set);

 private:
  ZYLSubdArrayContourMinP _contourMins{ChildCapacity};
};

#endif
