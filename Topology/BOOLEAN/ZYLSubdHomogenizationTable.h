// ZYLSubdHomogenizationTable: for one reference edge, the ordered list of
// the intervals into which the intersection vertices cut it (confusions
// and gaps), used to pair the cuttings of two coincident edges. A table
// with no interval may hold one vertex alone (the singleton).
//
// Lifetime: made by a bounding edge for one homogenization pass and
// deleted with it; it owns its intervals, not the vertices, confusions or
// reference edge they name.
//
// Failures: ZYLSubdInternalError 0x20001 (copies), 0x20006 (a vertex in an
// impossible container state), 0x2000d (missing limits or confusions,
// failed absorptions, inconsistent counts), and what the confused edges
// raise while absorbing or simplifying a confusion or drawing the visual
// reports of the VisuHT switch.
#ifndef ZYLSubdHomogenizationTable_h
#define ZYLSubdHomogenizationTable_h

#include <vector>

#include "ZYLSubdArray.h"
#include "ZYLSubdBoolean.h"

class ZYLSubdBoundingEdge;
class ZYLSubdBoundingVertex;
class ZYLSubdEdge;
class ZYLSubdIntersectionVertex;
class ZYLSubdInterval;

class ZYLSubdHomogenizationTable {
 public:
  // An empty table of reference, no singleton.
  explicit ZYLSubdHomogenizationTable(ZYLSubdEdge* reference);
  // One vertex: the singleton; more: a gap between each two consecutive.
  ZYLSubdHomogenizationTable(ZYLSubdBoundingEdge* reference, ZYLSubdArrayIntersectionVertexP* vertices);
  ZYLSubdHomogenizationTable(const ZYLSubdHomogenizationTable& other);             // 0x20001
  ZYLSubdHomogenizationTable& operator=(const ZYLSubdHomogenizationTable& other);  // 0x20001
  // Deletes every interval (not what they name).
  virtual ~ZYLSubdHomogenizationTable();

  // --- queries
  ZYLSubdEdge* GetReference() const { return _reference; }
  ZYLSubdArrayIntervalP* GetTable() { return &_table; }
  // 1 when there is neither interval nor singleton, else -1.
  ZYLSubdBoolean IsEmpty() const;
  // The first interval from inferior to superior, else null.
  ZYLSubdInterval* SearchInterval(ZYLSubdIntersectionVertex* inferior, ZYLSubdIntersectionVertex* superior);
  // The extremity limit on side (1 first inferior, -1 last superior) when
  // it lies on a bounding vertex, else null; another side 0x2000d.
  ZYLSubdIntersectionVertex* RetrieveAnExtremity(ZYLSubdBoolean side);
  // Prints the table on the standard output.
  void Dump();

  // --- editing
  // Inserts interval at its place along the reference edge.
  void AddInterval(ZYLSubdInterval* interval);
  // Removes and deletes interval, putting back a vertex it alone held.
  void DeleteInterval(ZYLSubdInterval* interval);
  // A new gap from inferior to superior (report in gap -1) at index.
  void InsertGap(ZYLSubdIntersectionVertex* inferior, ZYLSubdIntersectionVertex* superior, int32_t index);
  // Inserts (mode 1), removes the gaps split by (-1) or only looks for
  // (other) vertex as a limit; the confused vertex, the confused interval
  // containing it and whether a limit was inserted are given back.
  void InsertLimit(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean mode, ZYLSubdIntersectionVertex** confused,
                   ZYLSubdInterval** containing, ZYLSubdBoolean* inserted);
  // InsertLimit for a vertex on the bounding vertex at the side's end.
  ZYLSubdBoolean InsertInExtremity(ZYLSubdBoolean side, ZYLSubdIntersectionVertex* vertex,
                                   ZYLSubdBoundingVertex* container, ZYLSubdBoolean mode,
                                   ZYLSubdIntersectionVertex** confused, ZYLSubdBoolean* inserted);
  // Every limit old becomes replacement.
  void ReplaceInIntervals(ZYLSubdIntersectionVertex* old, ZYLSubdIntersectionVertex* replacement);

  // --- homogenization
  // Merges vertex with the limits it coincides with (merge 1); the
  // intervals it cuts strictly between limits of different classes (owned
  // by the caller), or null.
  ZYLSubdArrayIntervalP* Homogenize(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean merge);
  // Homogenizes this table and other, facing tables of first and second.
  void HomogenizeWith(ZYLSubdHomogenizationTable* other, ZYLSubdBoundingEdge* first, ZYLSubdBoundingEdge* second,
                      ZYLSubdBoolean orientation, ZYLSubdArrayIntersectionVertexP* firstCandidates,
                      ZYLSubdArrayIntersectionVertexP* secondCandidates, ZYLSubdArrayIntersectionVertexP* vertices);
  // Reports every limit onto edge into other; 1 when a confusion reported
  // a limit into a gap of other.
  ZYLSubdBoolean HomogenizeByEdge(ZYLSubdHomogenizationTable* other, ZYLSubdBoundingEdge* edge,
                                  ZYLSubdArrayIntersectionVertexP* vertices);
  // Reports the singleton or every interval from first onto second.
  void SimpleReport(ZYLSubdBoundingEdge* first, ZYLSubdBoundingEdge* second, ZYLSubdHomogenizationTable* other,
                    ZYLSubdBoolean orientation, ZYLSubdArrayIntersectionVertexP* vertices);
  // Pairs the confusions' limits with the candidates of edge.
  void HomogenizeConfusionVertices(ZYLSubdBoundingEdge* edge, ZYLSubdArrayIntersectionVertexP* candidates,
                                   ZYLSubdBoolean orientation, ZYLSubdHomogenizationTable* other,
                                   ZYLSubdArrayIntersectionVertexP* vertices);
  // Homogenizes the containers of the vertices on this table's side.
  void HomogenizeConfusionVerticesOnSameSide(ZYLSubdArrayIntersectionVertexP* candidates,
                                             ZYLSubdArrayIntersectionVertexP* vertices);

  // --- clean-up
  // Removes duplicate confusions (the survivor absorbs the other on the
  // same side; from the second absorbed against one interval, the
  // survivor's intersection edge and twin lose their signs) and merges
  // neighbouring limits (a limit merged away leaves vertices); a
  // degenerate neighbour is destroyed as a simplified confusion, in the
  // order met, its intersection edge and twin out of occurrences first.
  void EliminateRedondancy(ZYLSubdArrayOccurenceP* occurrences, ZYLSubdArrayIntersectionVertexP* vertices);
  // Merges confusions between the same limits into multi-confusions.
  void EliminateMultiConfusion();
  // Removes the degenerate intervals (limits of one class): a confusion is
  // reduced to one of its limits and goes with its partner; a gap between
  // two vertices of one concrete vertex is reduced the same way through a
  // confused edge made between them and destroyed at once. The vertex that
  // stays takes the other's cutting edge or confusion and its report; the
  // other one, left holding nothing, leaves vertices and is deleted. A gap
  // limit without a free confusion-limit type raises 0x2000d before any
  // change.
  void Simplify(ZYLSubdBoundingEdge* edge, ZYLSubdArrayIntersectionVertexP* vertices);
  // A gap between every two intervals that do not touch.
  void FillGap();
  // Pairs the intervals of this table and other one to one: a confusion
  // facing a gap is reported on the gap's edge (a confused edge of its
  // class between its limits' reports, in its report ring; a gap not
  // between those reports raises 0x2000d before any change), two
  // unreported confusions absorb one another.
  void CleanWith(ZYLSubdHomogenizationTable* other, ZYLSubdBoundingEdge* first, ZYLSubdBoundingEdge* second,
                 ZYLSubdBoolean orientation, ZYLSubdArrayOccurenceP* occurrences,
                 ZYLSubdArrayIntersectionVertexP* vertices);
  // Empties the table of gaps into vertices, limits in order.
  void DegenerateHTable(ZYLSubdArrayIntersectionVertexP* vertices);

 private:
  static constexpr int32_t InitialCapacity = 5;
  ZYLSubdArrayIntervalP _table{InitialCapacity};
  ZYLSubdEdge* _reference = nullptr;
  ZYLSubdIntersectionVertex* _singleton = nullptr;

  // --- homogenization tables: the singleton and the passes' helpers ---
 public:
  // The vertex alone in a table without interval (null otherwise).
  ZYLSubdIntersectionVertex* GetSingleton() const { return _singleton; }

 private:
  // The parameter of vertex on the reference edge.
  double ParamOf(ZYLSubdIntersectionVertex* vertex) const;
  // Whether an interval whose limits are one concrete vertex runs along
  // the reference edge between them (a confusion round a closed edge) or is
  // a point: measured between its limits as they are now, after the merges.
  bool RunsAlong(ZYLSubdInterval* interval) const;
  // The first interval whose superior limit reaches param (bisection),
  // the first interval when none does.
  int32_t FindFirstReaching(double param) const;
  // vertex degenerates into limit and takes its confusion limits (status
  // 2, else 0x2000d at line) and its place; limit is deleted.
  void AbsorbLimit(ZYLSubdIntersectionVertex* vertex, ZYLSubdIntersectionVertex* limit, int line);
  // Deletes the intervals whose index gone marks (one flag per interval)
  // in one pass; a vertex that one of them alone held is put back as a
  // limit.
  void RemoveIntervals(const std::vector<bool>& gone);
  // InsertLimit's failure: the "KO" line, the table and the vertex dumped,
  // then 0x2000d.
  [[noreturn]] void FailInsertLimit(ZYLSubdIntersectionVertex* vertex, int line);
  // One limit of a confusion interval against the candidates of edge
  // (HomogenizeConfusionVertices, step 2).
  void HomogenizeLimitWithCandidates(ZYLSubdInterval* interval, ZYLSubdIntersectionVertex* limit,
                                     ZYLSubdBoundingEdge* edge, ZYLSubdArrayIntersectionVertexP* candidates,
                                     ZYLSubdHomogenizationTable* other, ZYLSubdArrayIntersectionVertexP* vertices,
                                     bool superiorSide, bool& lastGaveNone);
};

#endif
