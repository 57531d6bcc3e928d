// ZYLSubdGraphFace: one region found by a face's planar graph - the inner
// contour whose path becomes the outer loop of a new face, and the outer
// contours whose paths become its inner loops.
//
// Layout: the contour and the holes.
//
// Lifetime: made by ZYLSubdContourMin::CreateGraphFaces, listed and deleted
// by the graph (ZYLSubdGraph::Clean). The graph face's Clean frees its
// contour and its holes (paths and bars included); the destructor only
// lets go and never throws. Not copyable.
//
// Failures: the errors of the path and face operations pass through.
#ifndef ZYLSubdGraphFace_h
#define ZYLSubdGraphFace_h

#include <cstdint>

#include "ZYLSubdArray.h"

class ZYLSubdContourMin;
class ZYLSubdFace;

class ZYLSubdGraphFace {
 public:
  static constexpr int32_t HoleCapacity = 4;

  ZYLSubdGraphFace();
  virtual ~ZYLSubdGraphFace();
  ZYLSubdGraphFace(const ZYLSubdGraphFace&) = delete;
  ZYLSubdGraphFace& operator=(const ZYLSubdGraphFace&) = delete;

  void SetContour(ZYLSubdContourMin* contour) { _contour = contour; }
  ZYLSubdContourMin* GetContour() const { return _contour; }
  // Appends a hole.
  void AddContour(ZYLSubdContourMax* contour) { _holes.Add(contour); }
  ZYLSubdArrayContourMaxP* GetHoles() { return &_holes; }
  // Links the region's loops into face (reusing a loop already attached to
  // the bars when it can).
  void ExportFace(ZYLSubdFace* face);
  // Clears and deletes the contour and the holes.
  void Clean();

 private:
  ZYLSubdContourMin* _contour = nullptr;
  ZYLSubdArrayContourMaxP _holes{HoleCapacity};
};

#endif
