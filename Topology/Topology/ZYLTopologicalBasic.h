// Topological basic functions: free functions for everyday questions on
// the cells of a body and their geometry: normals and tangents, bounding an
// edge with vertices, the cells around a vertex or an edge, splitting an
// edge at a parameter, common boundaries of two cells, normal and tangent
// continuity at a vertex, and the geometry of one cell on another.
//
// Stateless; every pointer given or answered is borrowed, except the new
// vertices and edges, which belong to the body that made them.
//
// Continuity answers (short): 0 not evaluable, 1 not continuous, 2
// continuous; normals or tangents count as parallel within half a degree.
// Sides: 1 start/left, -1 end/right, 2 none or several.
//
// Failures raise ZYLTopObjInternalError (source "TopologicalBasic"):
// 0x20007 for a side outside 1, -1, 2 or missing geometry, 0x20002 for
// cells of different dimensions, 0x20008 for a vertex without container,
// 0x20009 for a split parameter not strictly inside the edge.
#ifndef ZYLTopologicalBasic_h
#define ZYLTopologicalBasic_h

#include "ZYLGeoParams.h"
#include "ZYLLists.h"

class ZYLBody;
class ZYLCell;
class ZYLCurve;
class ZYLDomain;
class ZYLEdge;
class ZYLFace;
#include "ZYLMathVector.h"
class ZYLPCurve;
class ZYLPointOnEdgeCurve;
class ZYLSurface;
class ZYLVertex;
ZYLDeclareListPtr(ZYLCell);
ZYLDeclareListPtr(ZYLEdge);
ZYLDeclareListPtr(ZYLFace);

// --- normals and tangents
// The unit normal Su x Sv at param: 1, or 0 at a degenerate point (normal
// left as it was). The last argument is not used.
unsigned char NormalOnSurface(ZYLSurface* surface, ZYLSurParam& param, ZYLMathVector& normal,
                              unsigned char normalise = 1);
// The first derivative at param: 0 when it vanishes (tangent holds the
// derivative), else 1, normalised when asked.
unsigned char TangentToCurve(ZYLCurve* curve, ZYLCrvParam& param, ZYLMathVector& tangent, unsigned char normalise);

// --- building
// Bounds edge by a vertex at each end (start on side 1, end on side -1),
// each with its point on the edge curve: a vertex given takes the point
// into its macro point; otherwise a new vertex of body on a new macro
// point. The vertices are written back when pointers are given.
void CreateBorder(ZYLBody* body, ZYLEdge* edge, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end,
                  ZYLVertex** startVertex, ZYLVertex** endVertex);
// A new vertex of body on a new macro point holding the point of edge's
// curve at param.
ZYLVertex* CreateVertexOnEdge(ZYLBody* body, ZYLEdge* edge, ZYLCrvParam& param);
// Splits edge at param: edge (first) now ends at the new vertex, a new edge
// (second) of body on the same curve runs from it to the old end. Domains
// are not updated: the caller inserts second. A parameter not strictly
// between the edge's ends raises 0x20009 and changes nothing.
void SplitEdgeAtPoint(ZYLBody* body, ZYLEdge* edge, ZYLCrvParam& param, ZYLEdge*& first, ZYLVertex*& vertex,
                      ZYLEdge*& second);

// --- neighbourhoods
// For each edge vertex bounds in body: the edge, the vertex's side on it,
// and (each once) the faces the edge bounds in body.
void GetAllBnddCell(ZYLVertex* vertex, ZYLBody* body, ZYLListPtrZYLEdge& edges, ZYLRawCollint& sides,
                    ZYLListPtrZYLFace& faces);
// face when edge bounds it; else the only face bounded by edge that shares
// a border cell with face; else null. The last argument is not used.
ZYLFace* GetAdjacentFace(ZYLEdge* edge, ZYLFace* face, ZYLBody* body, int unused = 0);
// The faces edge bounds in body (appended; nothing when edge is not in it).
void GetBnddFaces(ZYLEdge* edge, ZYLBody* body, ZYLListPtrZYLFace& faces);
// Every cell that cell bounds in body (appended; nothing for null input).
void GetBnddCells(ZYLCell* cell, ZYLBody* body, ZYLListPtrZYLCell& cells);
// The cells cell bounds in body on side (1, -1 or 2 any); another side
// raises 0x20007.
void GetBoundedCellsOnSide(ZYLCell* cell, short side, ZYLBody* body, ZYLListPtrZYLCell& cells);
// The first domain of body owning cell, with the cell's orientation in it.
ZYLDomain* GetDomain(ZYLBody* body, ZYLCell* cell, short& orientation);
// The boundary cells a and b share, down to depth levels (cells of
// different dimensions raise 0x20002).
void GetCommonBorderCells(ZYLCell* a, ZYLCell* b, long depth, ZYLListPtrZYLCell& cells);
// The side of shell's matter along edge: 2 unless edge bounds exactly one
// face of the shell, else its matter side on that face times the face's
// orientation in the shell.
short GetSideEdgeVsShell(ZYLBody* body, ZYLDomain* shell, ZYLEdge* edge);
// 1 when a lies on b's border (side written), 0 otherwise or for null a.
unsigned char IsOnBorder(ZYLCell* a, ZYLCell* b, short& side);
// The domain of cell through which border bounds it (in body's context
// when given), null when border does not bound it.
ZYLDomain* GetDomainOfBorderCell(ZYLBody* body, ZYLCell* cell, ZYLCell* border);
ZYLDomain* GetDomainOfBorderCell(ZYLCell* cell, ZYLCell* border);

// --- continuity at a vertex
// The faces' normals at vertex: 2 when parallel (sign 1 same way, -1
// opposite), 1 when not (sign 0), 0 when either cannot be evaluated.
short CheckNormalContinuity(ZYLFace* face1, ZYLFace* face2, ZYLVertex* vertex, int& sign);
// The edges' tangents at vertex: 2 when the edges continue each other
// (angle the angle between them, orientation GetGoodOrientation), 1 when
// not, 0 when not evaluable.
short CheckTangencyContinuity(ZYLEdge* edge1, ZYLEdge* edge2, ZYLVertex* vertex, double& angle, int& orientation);
// 2 when edge lies on face's border or one face bounded by edge is normal
// continuous with face at vertex, else 1.
short CheckTangencyContinuity(ZYLFace* face, ZYLEdge* edge, ZYLBody* body, ZYLVertex* vertex);
// -1 when a and b differ and vertex has the same side on both, 1
// otherwise, 0 when vertex does not bound both of them.
int GetGoodOrientation(ZYLCell* a, ZYLCell* b, ZYLCell* vertex);

// --- geometry of one cell on another
// The point on edge's curve at vertex (its end point, the point its macro
// point holds on the curve, or that of a supporting vertex); null if none.
ZYLPointOnEdgeCurve* GetGeometryOn(ZYLVertex* vertex, ZYLEdge* edge);
// The parameter on edge's curve at vertex; none raises 0x20007.
void GetGeometryOn(ZYLVertex* vertex, ZYLEdge* edge, ZYLCrvParam& param);
// The parameter at vertex on edge's curve in face's parameter space (the
// curve written to pcurve); 1 on success.
unsigned char GetGeometryOn(ZYLVertex* vertex, ZYLEdge* edge, ZYLFace* face, ZYLCrvParam& param, ZYLPCurve*& pcurve);
// edge's curve on face (pcurve) and the point at vertex on the edge curve.
ZYLPointOnEdgeCurve* GetGeometryOn(ZYLVertex* vertex, ZYLEdge* edge, ZYLFace* face, ZYLPCurve*& pcurve);
// edge's curve in face's parameter space and its orientation against the
// edge (2 and null when none).
ZYLPCurve* GetGeometryOn(ZYLEdge* edge, ZYLFace* face, short& orientation);

// The cells that support a vertex or an edge (the cells whose subdivision
// occurrences hold its occurrences) or a face (through its confused face),
// appended without duplicates; a volume adds nothing. For an edge, faceless
// set leaves out the supports that are only faces around a supporting edge.
void GetAllCellSupports(ZYLCell* cell, ZYLListPtrZYLCell& supports, int faceless);

#endif
