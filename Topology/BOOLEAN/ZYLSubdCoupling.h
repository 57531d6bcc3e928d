// The coupling of the intersection vertices of a loop's bounding edges:
// the driver that pairs the vertices of a bounding edge and its adjacent
// edge, the clean-up of the vertices left without partner, the two steps
// a loop runs (manifold pairs and single edges, then the non-manifold
// reports between pairs), and the coupling's work tables.
//
// The driver's tables, for n vertices numbered 1 to n: counts (n + 1
// entries, entry 0 is -1, then how many other vertices may still be each
// vertex's partner), matrix ((n + 1) x (n + 1), entry (i, j) is j while j
// may still be i's partner, else -1) and one data list per vertex
// (index i - 1, made on demand, deleted when emptied). One owner holds
// them all: ZYLSubdCouplingTables (below) makes the counts and the lists,
// and the matrix only when the driver needs it: for a criterion that
// declares its candidate pairs (ZYLSubdCouplingIndex) the driver keeps
// them in candidate rows instead, each vertex's candidates in ascending
// order (memory and work in the pairs, not in n^2), and answers the same.
// The owner frees everything once, with ZYLSubdCouplingFreeTables, when it
// goes, however the coupling ends. The driver frees nothing, even when it
// raises.
//
// Failures: ZYLSubdInternalError 0x2000d (a missing loop, criterion,
// container, class, shell or adjacent edge, a null argument, a point
// solution naming a third vertex), ZYLSubdReportMissingIntError 0x20001
// (a criterion answer other than 1 and -1, a pair that cannot be
// committed, a pair with more than one record, a vertex left with several
// candidates).
#ifndef ZYLSubdCoupling_h
#define ZYLSubdCoupling_h

#include <vector>

#include "ZYLSubdArray.h"

class ZYLSubdArrayArrayECSurfaceDataPP;
class ZYLSubdArrayBoundingEdgeP;
class ZYLSubdArrayHomogenizationTableP;
class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdArrayOccurenceP;
class ZYLSubdBoundingEdge;
class ZYLSubdIntersectionVertex;

class ZYLSubdCouplingTables;

// Couples the vertices of edge and adjacent through the session's coupling
// function; every coupling found is reported, the vertices left without
// partner are appended to missing. On the counts, data lists and matrix
// given (made by ZYLSubdCouplingAllocateTables).
void ZYLSubdCoupling(ZYLSubdBoundingEdge* edge, ZYLSubdBoundingEdge* adjacent,
                     ZYLSubdArrayIntersectionVertexP* vertices, int* counts, ZYLSubdArrayArrayECSurfaceDataPP* data,
                     int** matrix, ZYLSubdArrayIntersectionVertexP* missing);
// The same on tables made for the vertices' count (another count raises
// 0x2000d): candidate rows when the criterion declares its pairs, the
// matrix otherwise; the couplings, reports and missing vertices are those
// of the form above, in the same order.
void ZYLSubdCoupling(ZYLSubdBoundingEdge* edge, ZYLSubdBoundingEdge* adjacent,
                     ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdCouplingTables& tables,
                     ZYLSubdArrayIntersectionVertexP* missing);
// True when vertex ends, on one side only, an intersection edge that
// coincides with an edge of an operand (that edge or its twin has a
// confused edge): a coupling with a surface leaves such an end alone.
bool ZYLSubdEndsConfusedEdge(ZYLSubdIntersectionVertex* vertex);
// Removes from missing the vertices that need no missing structure.
void ZYLSubdEpureMissingList(ZYLSubdArrayIntersectionVertexP* missing);
// A loop's manifold step: each pair of bounding edges couples its vertices
// (two tables appended to pairTables), each single edge on its one side
// (one table appended to edgeTables); each edge's loop loses its gaps
// first (both loops of a pair checked before either changes). The active
// shell is put back on every exit.
void ZYLSubdReport(ZYLSubdArrayBoundingEdgeP* pairs, ZYLSubdArrayBoundingEdgeP* edges,
                   ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdArrayHomogenizationTableP* pairTables,
                   ZYLSubdArrayHomogenizationTableP* edgeTables, ZYLSubdArrayOccurenceP* occurrences);
// A loop's non-manifold step: the reports between further pairs and
// single edges and a reference pair; deletes every table of both arrays.
void ZYLSubdNonManifoldReport(ZYLSubdArrayBoundingEdgeP* pairs, ZYLSubdArrayBoundingEdgeP* edges,
                              ZYLSubdArrayHomogenizationTableP* pairTables,
                              ZYLSubdArrayHomogenizationTableP* edgeTables,
                              ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdArrayOccurenceP* occurrences);
// Makes the driver's counts and matrix for count vertices (count below 0,
// or a null output, raises 0x2000d before anything is made).
void ZYLSubdCouplingAllocateTables(int count, int** counts, int*** matrix);
// Deletes what counts, the data lists (may be null) and matrix hold, and
// clears them: the references become null and the data array empty, so
// that a second release frees nothing.
void ZYLSubdCouplingFreeTables(int count, int*& counts, ZYLSubdArrayArrayECSurfaceDataPP* data, int**& matrix);

// --- the coupling's work tables, one owner ---
// Candidate rows: the candidates of vertex i (from 1) are
// items[start[i]] .. items[start[i] + length[i] - 1], ascending; a row
// shrinks in place.
struct ZYLSubdCouplingRows {
  std::vector<int> start;
  std::vector<int> length;
  std::vector<int> items;
};

// The counts, data lists and candidates (matrix or rows) of one coupling
// of count vertices (below 0 raises 0x2000d): the counts at construction,
// the matrix at its first GetMatrix, everything freed once at destruction
// (on every exit of the scope that holds them). Not copyable.
class ZYLSubdCouplingTables {
 public:
  explicit ZYLSubdCouplingTables(int count);
  ~ZYLSubdCouplingTables();
  ZYLSubdCouplingTables(const ZYLSubdCouplingTables&) = delete;
  ZYLSubdCouplingTables& operator=(const ZYLSubdCouplingTables&) = delete;

  int GetCount() const { return _count; }
  int* GetCounts() const { return _counts; }
  int** GetMatrix();
  ZYLSubdCouplingRows* GetRows() { return &_rows; }
  ZYLSubdArrayArrayECSurfaceDataPP* GetData() { return &_data; }

 private:
  int _count;
  int* _counts = nullptr;
  int** _matrix = nullptr;
  ZYLSubdCouplingRows _rows;
  ZYLSubdArrayArrayECSurfaceDataPP _data;
};

#endif
