// The helpers of the operator's merges and destructions of edges and
// vertices (MergeVertices, MergeEdges, DestroyEdge, DestroyVertex, defined
// with them in ZYLMergeCells.cpp): the fusion of two points on one edge
// curve, the move of subdivision vertices from one point to another, and
// the clean-up of intersection vertices left unused by a destruction.
//
// Layout: free functions over concrete cells and points on edge curves.
//
// Lifetime: an absorbed point is removed from its container; the cells and
// subdivision objects stay their owners'.
//
// Failures: a null or inconsistent argument raises ZYLSubdInternalError
// 0x2000d; a helper not written yet raises 0x20011 after its checks.
#ifndef ZYLMergeCells_h
#define ZYLMergeCells_h

class ZYLCXEdge;
class ZYLCXVertex;
class ZYLPointOnEdgeCurve;

// kept takes absorbed's missing curve pairs; absorbed is removed.
void MergePOECS(ZYLPointOnEdgeCurve* kept, ZYLPointOnEdgeCurve* absorbed);
// The subdivision vertices at end (1 start, -1 end) of every subdivision
// edge of edge move from oldPoint to newPoint.
void ReplacePOECSInSubdVertices(ZYLCXEdge* edge, short end, ZYLPointOnEdgeCurve* newPoint,
                                ZYLPointOnEdgeCurve* oldPoint);
// second's cutting subdivision vertices move to first's points on the
// same edge curves.
void ReplacePOECSInSubdVertices(ZYLCXVertex* first, ZYLCXVertex* second);
// vertex's subdivision vertices on oldPoint move to newPoint.
void ReplacePOECSInSubdVertices(ZYLCXVertex* vertex, ZYLPointOnEdgeCurve* oldPoint, ZYLPointOnEdgeCurve* newPoint);
// The unused intersection vertices of edge's start and end vertices
// cleaned (force: also those still cutting).
void CleanUnusedIV(ZYLCXEdge* edge, int force);
void CleanUnusedIV(ZYLCXVertex* vertex, ZYLCXEdge* edge, int force);
// The number of distinct concrete edges met at vertex: the edges of its
// subdivision vertices (of their confusion limits for those without edge
// but with a container), edge when given, and the edges it bounds.
int NbEdgesBoundedByVertex(ZYLCXVertex* vertex, ZYLCXEdge* edge);

#endif
