// The helpers of the operator's splits of edges and wires (SplitEdge,
// SplitCuttingEdge, SplitWire, defined with them in ZYLSplitEdges.cpp): a
// concrete edge carries edge-curve (modelisable), intersection (cutting)
// and confused subdivision edges; these sort them, cut them consistently
// into results and read the result edges and their locations.
//
// Layout: free functions over concrete edges and vertices, subdivision
// edges and occurrence arrays.
//
// Lifetime: result arrays handed out (edges, locations) are new and the
// caller's; occurrence arrays are filled, never owned.
//
// Failures: a null or inconsistent argument raises ZYLSubdInternalError
// 0x2000d; a helper not written yet raises 0x20011 after its checks.
#ifndef ZYLSplitEdges_h
#define ZYLSplitEdges_h

#include "ZYLSubdBoolean.h"
#include "ZYLSubdEnums.h"

class ZYLCXEdge;
class ZYLCXVertex;
class ZYLEdge;
class ZYLEdgeCurve;
class ZYLFace;
class ZYLPCurve;
class ZYLSubdArrayOccurenceP;
class ZYLSubdBoundingVertex;
class ZYLSubdEdge;
class ZYLSubdEdgeCurve;
class ZYLSubdFace;

// The edge's master subdivision edge (on pcurve when given).
ZYLSubdEdge* GetSplitMasterSubdEdge(ZYLCXEdge* edge, ZYLPCurve* pcurve);
// The subdivision vertices of vertex that have a container.
void GetCuttingSubdVertices(ZYLCXVertex* vertex, ZYLSubdArrayOccurenceP& out);
// The subdivision edges of edge that carry an intersection edge.
void GetCuttingSubdEdges(ZYLCXEdge* edge, ZYLSubdArrayOccurenceP& out);
// The subdivision edges of edge sorted: edge curves, intersection edges
// (into cutting, and into second when given).
void GetModelisableAndCuttingSubdEdges(ZYLCXEdge* edge, ZYLSubdArrayOccurenceP& edgeCurves,
                                       ZYLSubdArrayOccurenceP& cutting, ZYLSubdArrayOccurenceP* second = nullptr);
// The edge's leader subdivision edge.
ZYLSubdEdge* GetOneLeaderEdge(ZYLCXEdge* edge);
// Cuts every subdivision edge of edge consistently: the cutting edges
// first (each homogenized first with relimit), then the first edge curve
// (master, when given and no cutting edge is confused with it), their
// pieces fused one to one into the same new concrete edges. results
// receives the pieces, orientation the last cut edge's orientation
// against edge, count the number of pieces; the status of the last cut.
ZYLSubdStatus CutModelisableAndCuttingEdges(ZYLCXEdge* edge, ZYLSubdBoolean relimit, ZYLSubdArrayOccurenceP* results,
                                            ZYLSubdBoolean* orientation, int* count, ZYLSubdEdge* master);
ZYLSubdStatus CutModelisableAndCuttingEdges(ZYLSubdEdgeCurve* edge, ZYLSubdArrayOccurenceP* results);
// The result edges of a split (new array, the caller's): order, first and
// last new vertices handed out.
ZYLEdge** RetrieveResultEdges(ZYLCXEdge* edge, ZYLEdgeCurve* curve, short orientation, short masterOrientation,
                              ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean clean, ZYLSubdBoolean& order,
                              ZYLCXVertex** first, ZYLCXVertex** last);
// The location of each result against face (1 out, -1 in, 0 boundary;
// new array, the caller's).
void RetrieveResultLocationsVsFace(ZYLSubdFace* face, ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean order,
                                   short** locations);
// The location of each result edge against the other cutting edges of
// face (new array, the caller's).
void RetrieveResultLocationsVsOtherCuttingEdges(ZYLFace* face, ZYLEdge** edges, int count, ZYLSubdBoolean order,
                                                short** locations);
// The concrete edge that cut at bounding, and its orientation.
ZYLSubdBoolean RetrieveIntersectorEdge(ZYLSubdBoundingVertex* bounding, ZYLCXEdge** edge);
// The concrete edge inverted.
void InvertOrientation(ZYLCXEdge* edge);

#endif
