// ZYLSubdContour: a closed path of a face's planar graph placed in the
// contour tree of one face cut. Two kinds alternate down the tree: an
// inner contour (ZYLSubdContourMin) is the outer loop of a region, the
// outer contours under it its holes; an outer contour (ZYLSubdContourMax)
// goes round a connected piece of the graph, the inner contours under it
// the regions that piece encloses. The root is an inner contour without
// path that contains everything.
//
// Layout: the path (null for the root and for the outer contour of a
// single boundary set), the cached complexity of the path's loop (-1 until
// asked), whether the children are sorted by complexity, and whether the
// contour contains every other without test (ZYLSubdBoolean, false at
// construction), then the path's box in the parameter plane once asked.
//
// Lifetime: building a contour on a path with consumed false marks the
// path's bars used (they leave their set). The destructor only forgets the
// path and never throws; ClearPath destroys the path's bars and deletes
// the path. The graph's clean-up deletes each contour exactly once. Not
// copyable.
//
// Failures: ZYLSubdContourIntError 0x20003 (InclusionIncoherence);
// ZYLSubdInternalError 0x20006 (undecided inclusion, bad consuming flag),
// 0x2000d (missing path, broken list).
#ifndef ZYLSubdContour_h
#define ZYLSubdContour_h

#include <cstdint>

#include "ZYLGeoParams.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEnums.h"

class ZYLSubdContourMax;
class ZYLSubdPath;

class ZYLSubdContour {
 public:
  virtual ~ZYLSubdContour();
  ZYLSubdContour(const ZYLSubdContour&) = delete;
  ZYLSubdContour& operator=(const ZYLSubdContour&) = delete;

  virtual void AddContour(ZYLSubdContourMax* contour) = 0;
  virtual void CreateGraphFaces(ZYLSubdArrayGraphFaceP* faces) = 0;
  // Destroys the path's bars, deletes the path and forgets it.
  virtual void ClearPath();
  // Whether contour lies in this one: true, false, or 0 undecided.
  virtual ZYLSubdBoolean Contains(ZYLSubdContourMax* contour) = 0;
  virtual void Dump();

  ZYLSubdPath* GetPath() const { return _path; }
  // The complexity of the path's loop, computed once (no path: Abort).
  int64_t GetComplexity();
  void SetContainsAll(ZYLSubdBoolean value) { _containsAll = value; }
  ZYLSubdBoolean GetContainsAll() const { return _containsAll; }
  ZYLSubdBoolean IsSorted() const { return _sorted; }
  void SetSorted(ZYLSubdBoolean sorted) { _sorted = sorted; }
  // 1 when first is more complex than second, -1 less, 0 equal; a contour
  // containing everything counts as the most complex.
  static int32_t CompareComplexity(ZYLSubdContour* first, ZYLSubdContour* second);
  // Whether the paths of first and second lie apart in the parameter
  // plane: their boxes (the union of their edges' boxes, computed once)
  // are more than a margin apart. Then neither contains the other, which
  // the test of Contains would answer. False whenever a box is unknown (no
  // path, an edge without parameter-plane box) or one contains everything.
  static bool LieApart(ZYLSubdContour* first, ZYLSubdContour* second);

 protected:
  // Whether the path of contour lies in this contour: true when this one
  // contains everything, else the position of the path against this
  // contour's path (in true, out false, anything else 0). A missing path
  // raises 0x2000d.
  ZYLSubdBoolean ContainsPathOf(ZYLSubdContourMax* contour);
  // Forgets the path and hands it to the caller (its bars untouched).
  ZYLSubdPath* TakePath() {
    ZYLSubdPath* path = _path;
    _path = nullptr;
    return path;
  }
  // Sorts children by increasing complexity, once, and marks them sorted.
  // The complexities are computed before the sort, so that the comparison
  // never raises inside it.
  template <class Children>
  void SortChildren(Children& children) {
    if (children.GetCount() < 2 || _sorted == ZYLSubdTrue) return;
    for (int32_t i = 0; i < children.GetCount(); ++i)
      if (children[i]->GetContainsAll() != ZYLSubdTrue) children[i]->GetComplexity();
    children.Sort(&CompareEntries);
    _sorted = ZYLSubdTrue;
  }

  // Adds child to children. Sorted children stay sorted: the child goes
  // after those no more complex than it, where sorting the children with
  // it last would put it, so a face of many loops is not sorted again at
  // each loop added. Unsorted ones, and a child whose complexity cannot be
  // known (no path), take it last and are sorted at the next need.
  template <class Children, class Child>
  void AddChild(Children& children, Child* child) {
    const bool ranked = child->GetContainsAll() == ZYLSubdTrue || child->GetPath();
    if (_sorted != ZYLSubdTrue || children.GetCount() == 0 || !ranked) {
      children.Add(child);
      _sorted = ZYLSubdFalse;
      return;
    }
    if (child->GetContainsAll() != ZYLSubdTrue) child->GetComplexity();
    int32_t low = 0, high = children.GetCount();
    while (low < high) {
      const int32_t middle = low + (high - low) / 2;
      ZYLSubdContour* entries[2] = {children[middle], child};
      if (CompareEntries(&entries[0], &entries[1]) <= 0)
        low = middle + 1;
      else
        high = middle;
    }
    children.InsertByIndex(low, child);
  }

  // consumed: true leaves the path's bars alone, false consumes them; any
  // other value raises 0x20006.
  ZYLSubdContour(ZYLSubdPath* path, ZYLSubdBoolean consumed);

 private:
  static int CompareEntries(const void* first, const void* second);
  // The box of the path with its margin; null when unknown.
  const ZYLSurLimits* GetParamBox();

  ZYLSubdPath* _path;
  int64_t _complexity = -1;
  ZYLSubdBoolean _sorted = ZYLSubdFalse;
  ZYLSubdBoolean _containsAll = ZYLSubdFalse;
  // 0 not computed, 1 known (_box), -1 unknown.
  int8_t _boxState = 0;
  ZYLSurLimits _box;
};

#endif
