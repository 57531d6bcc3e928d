// ZYLSubd3DContourMax: a 3D contour that is a hole (an internal shell) or,
// without path, a grouping node (ZYLSubd3DContour), with the contour mins
// inside it as children.
//
// Layout: the base, then the children (ZYLSubdArray3DContourMinP, capacity
// 4, not owned).
//
// Lifetime: from the per-class pool "ZYLSubd3DContourMax" (chunks of 50);
// deleted once by the 3D graph's clean-up or by its graph volume. Not
// copyable; the destructor never throws.
//
// Failures: see ZYLSubd3DContour; an insertion into a max without child
// raises ZYLSubd3DContourIntError 0x20002.
#ifndef ZYLSubd3DContourMax_h
#define ZYLSubd3DContourMax_h

#include "ZYLCGAMEM.h"
#include "ZYLSubd3DContour.h"

class ZYLSubd3DContourMax : public ZYLSubd3DContour {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  explicit ZYLSubd3DContourMax(ZYLSubd3DPath* path) : ZYLSubd3DContour(path) {}
  ~ZYLSubd3DContourMax() override;

  // Into the child min that contains it (the last child without test).
  void Insert(ZYLSubd3DContour* contour) override;
  // Each child min, in order.
  void CreateGraphVolumes(ZYLSubdArray3DGraphVolumeP* volumes) override;
  ZYLSubdBoolean Contains(ZYLSubd3DContour* contour) override;
  // Drops the child mins that only repeat this max's path.
  void RemoveDuplicateContours() override;

  ZYLSubdArray3DContourMinP& GetChildren() { return _children; }
  int32_t GetChildCount() const override { return _children.GetCount(); }
  ZYLSubd3DContour* GetChildAt(int32_t index) const override;
  void ForgetChildren() override { _children.Flush(); }

 private:
  ZYLSubdArray3DContourMinP _children{4};
};

#endif
