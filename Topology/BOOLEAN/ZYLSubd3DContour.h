// ZYLSubd3DContour: a closed shell of a volume's 3D graph placed in the
// contour tree. Two kinds alternate down the tree: a contour min
// (ZYLSubd3DContourMin) bounds material from outside (a future volume's
// external shell), the maxes under it its holes; a contour max
// (ZYLSubd3DContourMax) is a hole (an internal shell) or, without path, a
// grouping node, the mins under it the volumes inside. The root is a
// contour min without path that contains everything.
//
// Layout: the 3D path (owned, may be null), the sort key (-1), whether the
// children are sorted (-1 until sorted, back to -1 after an insertion),
// whether the contour contains everything (is-root, -1) and, in the
// derived classes, the children of the other kind (not owned).
//
// Lifetime: the 3D graph's clean-up deletes each contour once (the root's
// children by Clean, the contours of graph volumes by DestroyContours).
// DestroyPath destroys the path's bars and deletes the path. The
// destructor only forgets the path and never throws. Not copyable.
//
// Children are sorted by ascending key with a stable sort, so children of
// equal keys keep their insertion order and two runs give the same tree.
//
// Failures: ZYLSubdInternalError 0x20006 (undecided containment), 0x2000d
// (Abort, also for a contour of the wrong kind handed to Insert), 0x20002
// for RemoveDuplicateContours on the base;
// ZYLSubd3DContourIntError 0x20002 for a contour max without child.
#ifndef ZYLSubd3DContour_h
#define ZYLSubd3DContour_h

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "ZYLSubdArray.h"
#include "ZYLSubdEnums.h"

class ZYLSubd3DPath;

class ZYLSubd3DContour {
 public:
  virtual ~ZYLSubd3DContour();
  ZYLSubd3DContour(const ZYLSubd3DContour&) = delete;
  ZYLSubd3DContour& operator=(const ZYLSubd3DContour&) = delete;

  virtual void Insert(ZYLSubd3DContour* contour) = 0;
  virtual void CreateGraphVolumes(ZYLSubdArray3DGraphVolumeP* volumes) = 0;
  // When a path is held: its bars destroyed, the path deleted and
  // forgotten.
  virtual void DestroyPath();
  // 1 when contour lies in this one, -1 when not, 0 undecided (also when
  // this contour, not the root, or contour has no path to test with).
  virtual ZYLSubdBoolean Contains(ZYLSubd3DContour* contour) = 0;
  virtual void RemoveDuplicateContours();

  ZYLSubd3DPath* GetPath() const { return _path; }
  void SetPath(ZYLSubd3DPath* path) { _path = path; }
  void SetIsRoot(ZYLSubdBoolean value) { _isRoot = value; }
  ZYLSubdBoolean GetIsRoot() const { return _isRoot; }
  int32_t GetSortKey() const { return _sortKey; }
  ZYLSubdBoolean GetChildrenSorted() const { return _childrenSorted; }
  void SetChildrenSorted(ZYLSubdBoolean value) { _childrenSorted = value; }

  // The children of the other kind, as plain contours; ForgetChildren
  // empties the list without deleting anything (the clean-up's walk).
  virtual int32_t GetChildCount() const = 0;
  virtual ZYLSubd3DContour* GetChildAt(int32_t index) const = 0;
  virtual void ForgetChildren() = 0;

 protected:
  explicit ZYLSubd3DContour(ZYLSubd3DPath* path) : _path(path) {}

  // The containment test common to both kinds.
  ZYLSubdBoolean PathContains(ZYLSubd3DContour* contour);
  // Whether container contains contour; an undecided answer raises
  // InvalidBoolean.
  static bool Holds(ZYLSubd3DContour* container, ZYLSubd3DContour* contour);

  // Sorts the children by ascending key when there are more than one and
  // they are not sorted yet. The sort is stable: children of equal keys
  // keep their order, whatever the C library.
  template <class Children>
  void SortChildren(Children& children) {
    const int32_t count = children.GetCount();
    if (count < 2 || _childrenSorted == ZYLSubdTrue) return;
    using Element = std::remove_reference_t<decltype(children[0])>;
    std::vector<Element> sorted;
    sorted.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) sorted.push_back(children[i]);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Element a, const Element b) { return a->GetSortKey() < b->GetSortKey(); });
    for (int32_t i = 0; i < count; ++i) children[i] = sorted[static_cast<size_t>(i)];
    _childrenSorted = ZYLSubdTrue;
  }

 private:
  ZYLSubd3DPath* _path;
  int32_t _sortKey = -1;
  ZYLSubdBoolean _childrenSorted = ZYLSubdFalse;
  ZYLSubdBoolean _isRoot = ZYLSubdFalse;
};

#endif
