// The imposed cuttings of the operator (SetCutting, UnsetCutting, their
// status, finders, maintenance and the intersection of cutting edges): the
// free helpers that build and find the intersection vertices and edges by
// which a vertex or an edge is imposed on a face, an edge or a shell of
// another body. The operator's members are in ZYLTopologicalOperator.h;
// both are defined in ZYLImposedCuttings.cpp.
//
// Layout: free functions over the concrete cells and their subdivision
// occurrences (ZYLSubdCutting.h holds the finders built with the cells'
// cutting records).
//
// Lifetime: the finders change nothing and own nothing they answer; the
// builders make subdivision objects owned by the cells they link.
//
// Failures: a missing or inconsistent object raises ZYLSubdInternalError
// 0x2000d, an orientation or a limit cell out of its values 0x20006 (source
// ZYLSubdCutting); a builder checks everything it needs before it links
// anything. Helpers of other groups that are not written yet raise 0x20011.
#ifndef ZYLImposedCuttings_h
#define ZYLImposedCuttings_h

#include "ZYLSubdBoolean.h"

class ZYLCXCell;
class ZYLCXEdge;
class ZYLCXShell;
class ZYLCXVertex;
class ZYLEdge;
class ZYLFace;
class ZYLPCurve;
class ZYLPointOnEdgeCurve;
class ZYLShell;
class ZYLVertex;
class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdArrayOccurenceP;
class ZYLSubdBoundingEdge;
class ZYLSubdBoundingVertex;
class ZYLSubdEdge;
class ZYLSubdIntersectionEdge;
class ZYLSubdIntersectionVertex;
class ZYLSubdVertex;

// --- setting cuttings
// Links iv to vertex and appends iv's point on edge curve to the vertex's
// macro point.
void UpdateCXVertexWithNewIV(ZYLCXVertex* vertex, ZYLSubdIntersectionVertex* iv);
// The cutting intersection vertex of one end of an edge-on-edge cutting:
// found on limit (a vertex or an edge of the support) or built there.
ZYLSubdIntersectionVertex* RetrieveOrBuildCuttingIVInEdgeOrBoundary(
    ZYLCXCell* cuttingVertex, ZYLCXCell* limit, ZYLSubdBoundingVertex* boundingVertex, ZYLSubdBoolean orientation,
    ZYLSubdBoundingEdge* boundingEdge, ZYLCXEdge* support, ZYLCXVertex* supportStart, ZYLCXVertex* supportEnd,
    ZYLPointOnEdgeCurve* point, ZYLPCurve* pcurve);
// A new cutting intersection edge of edge along pcurve.
ZYLSubdIntersectionEdge* BuildIEInClass(ZYLCXEdge* edge, ZYLPCurve* pcurve);

// --- maintenance
// The faces of the shells the edge cuts in marked touched.
void TouchInShell(ZYLCXEdge* edge);
// 1 when the subdivision vertex cuts in shell; the edge through which it
// cuts handed out (when asked).
int IsSubdVertexCuttingInShell(ZYLCXShell* shell, ZYLSubdVertex* vertex, ZYLSubdBoundingEdge** through);
// 1 when the subdivision edge cuts in shell.
int IsSubdEdgeCuttingInShell(ZYLCXShell* shell, ZYLSubdEdge* edge);

// --- finders: null when nothing is found; the occurrences are scanned in
// their stored order and the first match answers. count, when given, is set
// to 0 and goes up by one for every further match; without count a second
// match raises 0x2000d
// The IV of vertex in edge (side) of face.
ZYLSubdIntersectionVertex* RetrieveCuttingIVInEdge(ZYLFace* face, ZYLEdge* edge, short side, ZYLVertex* vertex,
                                                   long* count);
// The IV of vertex contained in edge.
ZYLSubdIntersectionVertex* RetrieveCuttingIVInSubdEdge(ZYLSubdEdge* edge, ZYLVertex* vertex, long* count);
// The IV of vertex on an edge of face's boundary, and that edge.
ZYLSubdIntersectionVertex* RetrieveCuttingIVInFaceBoundary(ZYLFace* face, ZYLVertex* vertex, long* count,
                                                           ZYLSubdBoundingEdge** edge);
// The IV of vertex on an edge contained in face.
ZYLSubdIntersectionVertex* RetrieveCuttingIVInFace(ZYLFace* face, ZYLVertex* vertex, long* count);
// The IV of second contained in a subdivision vertex of first in face.
ZYLSubdIntersectionVertex* RetrieveCuttingIVInVertex(ZYLFace* face, ZYLVertex* first, ZYLVertex* second,
                                                     long* count);
// The IV of vertex contained in bounding or in its adjacent vertex.
ZYLSubdIntersectionVertex* RetrieveCuttingIVInSubdVertexOrAdjacent(ZYLSubdBoundingVertex* bounding,
                                                                   ZYLVertex* vertex);
// The intersection edge of edge contained in face's subdivision face.
ZYLSubdIntersectionEdge* RetrieveCuttingIEInFace(ZYLFace* face, ZYLEdge* edge);
// The first subdivision edge of edge whose shells include shell.
ZYLSubdEdge* FindSubdEdgeInShell(ZYLShell* shell, ZYLEdge* edge);
// The contents of subdEdge reported on edge (or on every listed edge).
void ReportOnModelisableAndCuttingEdges(ZYLEdge* edge, ZYLSubdEdge* subdEdge, ZYLSubdBoolean order,
                                        ZYLSubdBoolean lookForExisting);
void ReportOnModelisableAndCuttingEdges(ZYLSubdArrayOccurenceP* edges, ZYLSubdEdge* subdEdge, ZYLSubdBoolean order,
                                        ZYLSubdBoolean lookForExisting);
// The IV of vertex that cuts in shell, and its edge.
ZYLSubdIntersectionVertex* RetrieveCuttingIVInShell(ZYLShell* shell, ZYLVertex* vertex, ZYLSubdBoundingEdge** edge);
// Every IV of vertex that cuts in shell appended.
void RetrieveCuttingIVsInShell(ZYLShell* shell, ZYLVertex* vertex, ZYLSubdArrayOccurenceP& out);
// The subdivision edge of edge that cuts in shell.
ZYLSubdEdge* RetrieveCuttingIEInShell(ZYLShell* shell, ZYLEdge* edge);

#endif
