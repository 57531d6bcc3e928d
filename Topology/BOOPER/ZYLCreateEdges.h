// Edges made from a piece of geometry: one topological edge with its two
// vertices (start bounding with side 1, end with side -1), each vertex on a
// macro point holding the edge's point at that end. The operator's
// CreateWiresFromCuttings is defined with them in ZYLCreateEdges.cpp.
//
// Layout: free functions; each makes a temporary operator on the factory
// (which makes it the engine's current factory) for the time of the call.
//
// Lifetime: the edge and vertices belong to body (a new body of the
// factory when null is given, where allowed).
//
// Failures: a null factory or geometry raises ZYLSubdInternalError
// 0x2000d; work not written yet raises 0x20011 after the checks.
#ifndef ZYLCreateEdges_h
#define ZYLCreateEdges_h

class ZYLBody;
class ZYLCurve;
class ZYLEdge;
class ZYLEdgeCurve;
class ZYLGeoFactory;
class ZYLPCurve;
class ZYLPointOnEdgeCurve;
class ZYLSurParam;
class ZYLSurface;
class ZYLVertex;

// The segment of surface between two parameters.
ZYLEdge* CreateEdge(ZYLGeoFactory* factory, ZYLSurface* surface, const ZYLSurParam& first, const ZYLSurParam& second,
                    ZYLBody* body);
// Along pcurve on surface.
ZYLEdge* CreateEdge(ZYLGeoFactory* factory, ZYLSurface* surface, ZYLPCurve* pcurve, ZYLBody* body);
// Along curve in body (required), on the given end vertices (or new ones).
ZYLEdge* CreateEdge(ZYLGeoFactory* factory, ZYLCurve* curve, ZYLBody* body, ZYLVertex* start, ZYLVertex* end);
// On edgeCurve with orientation, between two of its points.
ZYLEdge* CreateEdge(ZYLGeoFactory* factory, ZYLEdgeCurve* edgeCurve, short orientation, ZYLPointOnEdgeCurve* start,
                    ZYLPointOnEdgeCurve* end, ZYLBody* body);

#endif
