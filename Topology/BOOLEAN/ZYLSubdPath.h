// ZYLSubdPath: an ordered chain of bars of a face's planar graph - a
// boundary loop of the face, the chain a connected bar set walks, a closed
// part cut out of that walk, the path of a contour.
//
// Layout: the closed flag (ZYLSubdBoolean, false at construction), the
// counts of external, internal and internal-boundary bars, the bars in
// order (not owned), the path's id (from a process-wide counter that
// ResetIds restarts before each face cut; stamped on its bars and their
// start connectors, which is how a walk sees that it came back onto
// itself) and the loop built from the bars once asked for (BuildLoop).
//
// Lifetime: a path does not own its bars (DestroyBars frees them
// explicitly). Derived paths (Extract*, Build*, the paths Invert and
// SplitOneBarLoopsAt append) belong to the caller. The loop built for
// positions lives as long as the path: the destructor gives a loop that
// nothing holds back to its container (isolated, then removed) and only
// lets go of a loop attached elsewhere; it never throws (a refusal leaves
// the loop with its container). Not copyable.
//
// Failures: ZYLSubdPathIntError 0x20001 (NotClosed) for a bar that does not
// start where the path ends or an open path where a closed one is needed,
// 0x2000d (Empty) for an empty path; ZYLSubdGraphIntError 0x20007
// (MissingLink) when no bar of a connector carries the expected id;
// ZYLSubdInternalError 0x2000d (Abort), 0x20006 (InvalidBoolean) and 0x20003
// (InvalidPosition) for missing links, unexpected flags and undecided
// containment. AddBar and InsertBarAt check before they change anything;
// the other operations do not repair a path after an error.
#ifndef ZYLSubdPath_h
#define ZYLSubdPath_h

#include <cstdint>

#include "ZYLSubdArray.h"
#include "ZYLSubdEnums.h"

class ZYLCXLoop;
class ZYLSubdBar;
class ZYLSubdConnectedBarSet;
class ZYLSubdConnector;

class ZYLSubdPath {
 public:
  // Initial capacity of the bar array.
  static constexpr int32_t DefaultCapacity = 5;
  // The identifiers raised as ZYLSubdPathIntError and ZYLSubdGraphIntError.
  static constexpr uint32_t ErrNotClosed = 0x20001;
  static constexpr uint32_t ErrEmpty = 0x2000d;
  static constexpr uint32_t ErrMissingLink = 0x20007;

  explicit ZYLSubdPath(int32_t capacity = DefaultCapacity);
  virtual ~ZYLSubdPath();
  ZYLSubdPath(const ZYLSubdPath&) = delete;
  ZYLSubdPath& operator=(const ZYLSubdPath&) = delete;

  // The path id counter restarts at 0.
  static void ResetIds();

  // --- building and counting
  // Appends bar; the end connector while the path stays open, null once
  // it closes.
  ZYLSubdConnector* AddBar(ZYLSubdBar* bar);
  void RemoveBar(ZYLSubdBar* bar);
  void InsertBarAt(ZYLSubdBar* bar, int32_t index);
  void InsertLoopAt(ZYLSubdConnector* connector, int32_t index, ZYLSubdPath* loop);
  void Concat(ZYLSubdPath* path);
  void AddCycleAfter(ZYLSubdBar* bar);
  // Counts the bars again; returns the start connector.
  ZYLSubdConnector* Recount();
  ZYLSubdBoolean Close();
  void Relink();
  void Reset();
  void RestartAfterSplit(ZYLSubdConnectedBarSet* set);

  // --- queries
  int32_t GetId() const { return _id; }
  ZYLSubdArrayBarP* GetBars() { return &_bars; }
  ZYLSubdBoolean IsClosed() const { return _closed; }
  int32_t GetNbExternal() const { return _nbExternal; }
  ZYLSubdBar* GetLastBar() {
    const int32_t count = _bars.GetCount();
    return count > 0 ? BarAt(count - 1) : nullptr;
  }
  ZYLSubdConnector* GetStartConnector();
  ZYLSubdConnector* GetEndConnector();
  ZYLSubdBoolean HasExternalBars() const { return _nbExternal > 0 ? ZYLSubdTrue : ZYLSubdFalse; }
  ZYLSubdBoolean HasInternalBars() const { return _nbInternal > 0 ? ZYLSubdTrue : ZYLSubdFalse; }
  ZYLSubdBoolean HasInternalBoundaryBars() const { return _nbInternalBoundary > 0 ? ZYLSubdTrue : ZYLSubdFalse; }
  ZYLSubdBoolean IsAllInternalBoundary();
  ZYLSubdBoolean IsTwinPair();
  ZYLSubdBoolean AreAllTwinsVirtual();
  ZYLSubdBoolean ContainsBar(ZYLSubdBar* bar);
  ZYLSubdBoolean SharesBar(ZYLSubdPath* path);
  int32_t FindStartIndex(ZYLSubdConnector* connector);
  ZYLSubdBoolean CountBarsAt(ZYLSubdConnector* connector, int32_t& index);
  ZYLSubdBar* GetNextBarOf(ZYLSubdBar* bar);
  ZYLSubdBar* GetPreviousBarOf(ZYLSubdBar* bar);
  ZYLSubdBar* FindFirstAfter(ZYLSubdBar* start, ZYLSubdBar* first, ZYLSubdBar* second);
  ZYLSubdBoolean JoinsTo(ZYLSubdPath* path);
  void CollectCommonConnectors(ZYLSubdPath* path, ZYLSubdArrayConnectorP* connectors);
  int32_t LocateClosedPart(ZYLSubdBoolean& allExternal);

  // --- derived paths (new, owned by the caller)
  ZYLSubdPath* ExtractFrom(int32_t index, ZYLSubdBoolean copy);
  ZYLSubdPath* ExtractClosedPath();
  ZYLSubdPath* ExtractLastInternalBars();
  ZYLSubdPath* BuildReverse();
  ZYLSubdPath* BuildAndReorder(ZYLSubdConnector* connector);
  // Fills this empty path with the twins of bar's closed path.
  void BuildTwinPath(ZYLSubdBar* bar);
  // Appends to paths the paths made of this path's free twins.
  void Invert(ZYLSubdArrayPathP* paths);

  // --- marks, loops and positions
  void StampPathIds();
  void UnmarkPathIds();
  void UnsetPositions();
  void MarkUsed();
  void MarkAsBoundary();
  void CreateVirtualTwins();
  void RemoveVirtualTwins();
  void DestroyBars();
  ZYLCXLoop* BuildLoop();
  void ExportLoop(ZYLCXLoop* loop);
  ZYLCXLoop* GetExistingLoop();
  int64_t EvaluateComplexity();
  ZYLSubdBoolean CalculateOrientation(ZYLSubdBoolean flag);
  ZYLSubdPosition CalculatePosition(ZYLSubdBar* bar, ZYLSubdBoolean flag);
  ZYLSubdPosition ContainsPath(ZYLSubdPath* path, ZYLSubdBoolean flag);
  // True (1) when path lies in this one or on it, false (0) when out.
  int32_t Contains(ZYLSubdPath* path);

  // --- operations on several paths
  // This closed part grafts the boundary's loops hanging at the connectors
  // where the boundary passes several times (listed in connectors, emptied
  // at the end); the loops are appended to kept (the caller's), the bars
  // the current walk held move to this path with their links kept.
  void ConnectBoundary(ZYLSubdPath* boundary, ZYLSubdPath* current, ZYLSubdArrayPathP* kept,
                       ZYLSubdArrayConnectorP* connectors);
  // This closed walk keeps the kept pieces that belong to its region;
  // pieces that are regions of their own go to the front of closedPaths,
  // the others are deleted; kept ends empty.
  void SelectLoop(ZYLSubdArrayPathP* kept, ZYLSubdArrayPathP* closedPaths);
  // Deletes the listed paths that leave this one; result lists the bars no
  // remaining path holds.
  void ExtractComplement(ZYLSubdArrayPathP* paths, ZYLSubdPath* result);
  void RemoveBarsOf(ZYLSubdPath* path, ZYLSubdBoolean flag);
  void SplitOneBarLoopsAt(ZYLSubdConnector* connector, ZYLSubdArrayPathP* paths);

  // --- debug
  void Dump();
  void Visu(const char* name);

 private:
  ZYLSubdBar* BarAt(int32_t index) const { return static_cast<const ZYLSubdArrayBarP&>(_bars)[index]; }
  // The index of bar in the array, -1 when absent; a walk along the array
  // finds each bar at once (the last index found is tried first).
  int32_t IndexOfBar(ZYLSubdBar* bar);
  // Adds (step 1) or takes off (step -1) bar in the counts its flags give.
  void CountBar(ZYLSubdBar* bar, int32_t step);
  void ClearCounts();
  // RemoveBar less the array: links, marks and counts.
  void DetachBar(ZYLSubdBar* bar);
  // Appends the count bars at run as count calls of AddBar would, with the
  // same end state: every check is made on the whole run first, then the
  // array, links, marks and counts are written in one pass. A run that
  // fails a check goes through AddBar bar by bar, which raises at the same
  // bar with the same bars before it added.
  void AppendRun(ZYLSubdBar* const* run, int32_t count);
  // Keeps in the array only the bars keep answers true for, in order.
  template <class Keep>
  void KeepBars(Keep keep);

  ZYLSubdBoolean _closed = ZYLSubdFalse;
  int32_t _nbExternal = 0;
  int32_t _nbInternal = 0;
  int32_t _nbInternalBoundary = 0;
  ZYLSubdArrayBarP _bars;
  int32_t _id;
  ZYLCXLoop* _loop = nullptr;
  int32_t _hint = 0;
};

#endif
