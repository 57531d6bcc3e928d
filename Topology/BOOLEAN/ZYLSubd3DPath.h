// ZYLSubd3DPath: a set of 3D bars that closes a shell in a volume's 3D
// graph. It counts its bars by kind and builds, on first need, the
// composite shell they form, to position points against it or to export
// the shell.
//
// Layout: the external count (bars whose is-external-boundary is true),
// the internal count (false) and the internal-boundary count (internal
// bars whose is-internal-boundary is true), the bars (ZYLSubdArray3DBarP,
// not owned: see Destroy3DBars) and the composite shell (owned, null until
// GetCompositeShell).
//
// Lifetime: paths come from the per-class pool "ZYLSubd3DPath" (chunks of
// 20). A contour owns its path (DestroyPath destroys the bars and deletes
// the path); a connected 3D bar set owns its boundary path until it hands
// it over. The destructor isolates and deletes a composite shell still
// held (a failure there is flushed: it never throws); the bars are not
// deleted. Not copyable.
//
// Failures: ZYLSubdInternalError 0x20006 (InvalidBoolean) for a bar flag
// other than true or false (the bar stays appended), 0x2000d (Abort) for a
// missing bar, path or shell; source "...\BOOLEAN.m\src\ZYLSubd3DPath".
// A composite shell whose building fails is isolated and deleted before
// the error goes on. Destroy3DBars deletes every bar even when a Destroy
// fails, then lets the first failure through.
#ifndef ZYLSubd3DPath_h
#define ZYLSubd3DPath_h

#include <cstdint>

#include "ZYLCGAMEM.h"
#include "ZYLMathVector.h"
#include "ZYLSubdArray.h"

class ZYLCXShell;
class ZYLSubd3DBar;
class ZYLSubdCompositeShell;

class ZYLSubd3DPath {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubd3DPath() = default;
  virtual ~ZYLSubd3DPath();
  ZYLSubd3DPath(const ZYLSubd3DPath&) = delete;
  ZYLSubd3DPath& operator=(const ZYLSubd3DPath&) = delete;

  // Appends the bar and counts it by its flags.
  void Add3DBar(ZYLSubd3DBar* bar);
  // Resets the three counters and counts every bar again.
  void RecountBars();
  // Every bar becomes external boundary; the counters follow.
  void SetAllExternal();
  // The connected 3D bar sets' name of SetAllExternal.
  void MarkAsBoundary() { SetAllExternal(); }
  ZYLSubdBoolean HasExternalBars() const;
  ZYLSubdBoolean HasInternalBars() const;
  ZYLSubdBoolean HasInternalBoundaryBars() const;
  ZYLSubdBoolean AllBarsAreInternalBoundary() const;
  ZYLSubdArray3DBarP& Get3DBars() { return _bars; }
  int32_t GetExternalCount() const { return _externalCount; }
  int32_t GetInternalCount() const { return _internalCount; }
  int32_t GetInternalBoundaryCount() const { return _internalBoundaryCount; }

  // --- the composite shell of the bars
  // Built on first call, one component per bar in order; later calls
  // answer the same shell (still owned by the path).
  ZYLSubdCompositeShell* GetCompositeShell();
  // The shell (built if needed), forgotten: the caller owns it.
  ZYLSubdCompositeShell* ReleaseCompositeShell();
  ZYLSubdPosition CalculatePositionOfPoint(ZYLMathPoint& point);
  ZYLSubdPosition CalculatePositionOfBar(ZYLSubd3DBar* bar);
  // The first bar of other whose position is 1 or -1 decides; else the
  // last position found, 2 for a path without bars.
  ZYLSubdPosition CalculatePositionOfPath(ZYLSubd3DPath* other);
  ZYLSubdBoolean CalculateOrientation();
  int64_t EvaluateComplexity();
  // The connected 3D bar sets' name of the bar position (flag true: the
  // bar's position against this path; any other flag raises 0x20006).
  ZYLSubdPosition CalculatePosition(ZYLSubd3DBar* bar, int flag);

  // Each bar's faces go into shell, in order.
  void Export3DBarFaces(ZYLCXShell* shell);
  // Each bar is destroyed and deleted; the list is emptied.
  void Destroy3DBars();

 private:
  // Counts bar by its flags (0x20006 for a flag other than true or false).
  void Count(ZYLSubd3DBar* bar);

  int32_t _externalCount = 0;
  int32_t _internalCount = 0;
  int32_t _internalBoundaryCount = 0;
  ZYLSubdArray3DBarP _bars{5};
  ZYLSubdCompositeShell* _composite = nullptr;
};

#endif
