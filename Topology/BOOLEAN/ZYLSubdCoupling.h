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
// (index i - 1, made on demand). The caller owns the tables: made by
// ZYLSubdCouplingAllocateTables, freed by ZYLSubdCouplingFreeTables.
//
// Failures: ZYLSubdInternalError 0x2000d (a missing loop, inconsistent
// tables), ZYLSubdReportMissingIntError 0x20001 (a pair that cannot be
// committed). Work not written yet raises ZYLSubdInternalError 0x20011.
#ifndef ZYLSubdCoupling_h
#define ZYLSubdCoupling_h

class ZYLSubdArrayArrayECSurfaceDataPP;
class ZYLSubdArrayBoundingEdgeP;
class ZYLSubdArrayHomogenizationTableP;
class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdArrayOccurenceP;
class ZYLSubdBoundingEdge;

// Couples the vertices of edge and adjacent through the session's coupling
// function; every coupling found is reported, the vertices left without
// partner are appended to missing.
void ZYLSubdCoupling(ZYLSubdBoundingEdge* edge, ZYLSubdBoundingEdge* adjacent,
                     ZYLSubdArrayIntersectionVertexP* vertices, int* counts, ZYLSubdArrayArrayECSurfaceDataPP* data,
                     int** matrix, ZYLSubdArrayIntersectionVertexP* missing);
// Removes from missing the vertices that need no missing structure.
void ZYLSubdEpureMissingList(ZYLSubdArrayIntersectionVertexP* missing);
// A loop's manifold step: each pair of bounding edges couples its vertices
// (two tables appended to pairTables), each single edge on its one side
// (one table appended to edgeTables).
void ZYLSubdReport(ZYLSubdArrayBoundingEdgeP* pairs, ZYLSubdArrayBoundingEdgeP* edges,
                   ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdArrayHomogenizationTableP* pairTables,
                   ZYLSubdArrayHomogenizationTableP* edgeTables, ZYLSubdArrayOccurenceP* occurrences);
// A loop's non-manifold step: the reports between further pairs and
// single edges and a reference pair; deletes every table of both arrays.
void ZYLSubdNonManifoldReport(ZYLSubdArrayBoundingEdgeP* pairs, ZYLSubdArrayBoundingEdgeP* edges,
                              ZYLSubdArrayHomogenizationTableP* pairTables,
                              ZYLSubdArrayHomogenizationTableP* edgeTables,
                              ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdArrayOccurenceP* occurrences);
// Makes the driver's counts and matrix for count vertices.
void ZYLSubdCouplingAllocateTables(int count, int** counts, int*** matrix);
// Deletes what counts, the data lists (may be null) and matrix hold; the
// references are left as they are.
void ZYLSubdCouplingFreeTables(int count, int*& counts, ZYLSubdArrayArrayECSurfaceDataPP* data, int**& matrix);

#endif
