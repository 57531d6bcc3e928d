// ZYLSubd3DGraphVolume: one volume found by a 3D graph: an outer shell
// (a contour min) and the holes directly inside it (contour maxes).
//
// Layout: the contour min and the contour maxes (ZYLSubdArray3DContourMaxP,
// capacity 4); neither is owned until DestroyContours, which deletes them.
//
// Lifetime: made and owned by the 3D graph (Create3DGraphVolumes), deleted
// by its clean-up after DestroyContours. The destructor forgets the
// contour and frees the array, deleting nothing; it never throws. Not
// copyable.
//
// Failures: ZYLSubdInternalError 0x2000d (Abort), source
// "...\BOOLEAN.m\src\ZYLSubd3DGraphVolume".
#ifndef ZYLSubd3DGraphVolume_h
#define ZYLSubd3DGraphVolume_h

#include "ZYLSubdArray.h"

class ZYLSubd3DContourMax;
class ZYLSubd3DContourMin;
class ZYLSubdCompositeVolume;
class ZYLSubdVolume;

class ZYLSubd3DGraphVolume {
 public:
  ZYLSubd3DGraphVolume() = default;
  virtual ~ZYLSubd3DGraphVolume();
  ZYLSubd3DGraphVolume(const ZYLSubd3DGraphVolume&) = delete;
  ZYLSubd3DGraphVolume& operator=(const ZYLSubd3DGraphVolume&) = delete;

  void SetContour(ZYLSubd3DContourMin* contour) { _contour = contour; }
  ZYLSubd3DContourMin* GetContour() const { return _contour; }
  void AddContourMax(ZYLSubd3DContourMax* contour) { _contourMaxes.Add(contour); }
  ZYLSubdArray3DContourMaxP& GetContourMaxes() { return _contourMaxes; }
  // Gives volume an external shell filled from the contour's path and an
  // internal shell per contour max.
  void FillVolume(ZYLSubdVolume* volume);
  // Binds the paths' released composite shells to volume (external, then
  // internal ones).
  void FillCompositeVolume(ZYLSubdCompositeVolume* volume);
  // Each contour destroys its path and is deleted.
  void DestroyContours();

 private:
  ZYLSubd3DContourMin* _contour = nullptr;
  ZYLSubdArray3DContourMaxP _contourMaxes{4};
};

#endif
