// ZYLSubd3DContourMin: a 3D contour that bounds material from outside
// (ZYLSubd3DContour), with its holes, the contour maxes, as children.
//
// Layout: the base, then the children (ZYLSubdArray3DContourMaxP, capacity
// 4, not owned).
//
// Lifetime: ordinary allocation; deleted once by the 3D graph's clean-up
// or by its graph volume. Not copyable; the destructor never throws.
//
// Failures: see ZYLSubd3DContour.
#ifndef ZYLSubd3DContourMin_h
#define ZYLSubd3DContourMin_h

#include "ZYLSubd3DContour.h"

class ZYLSubd3DContourMin : public ZYLSubd3DContour {
 public:
  explicit ZYLSubd3DContourMin(ZYLSubd3DPath* path) : ZYLSubd3DContour(path) {}
  ~ZYLSubd3DContourMin() override;

  // Into the tree: into a child max that contains it, else taking in the
  // children it contains.
  void Insert(ZYLSubd3DContour* contour) override;
  // A new graph volume of this contour and its child maxes.
  void CreateGraphVolumes(ZYLSubdArray3DGraphVolumeP* volumes) override;
  ZYLSubdBoolean Contains(ZYLSubd3DContour* contour) override;
  // Each child max, from the last to the first.
  void RemoveDuplicateContours() override;

  ZYLSubdArray3DContourMaxP& GetChildren() { return _children; }
  int32_t GetChildCount() const override { return _children.GetCount(); }
  ZYLSubd3DContour* GetChildAt(int32_t index) const override;
  void ForgetChildren() override { _children.Flush(); }

 private:
  ZYLSubdArray3DContourMaxP _children{4};
};

#endif
