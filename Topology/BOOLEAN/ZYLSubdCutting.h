// The finders of the cuttings that a boolean imposes on the cells of a
// body: which subdivision vertex or edge of a vertex or an edge of one
// body lies in, or cuts, a cell of another body; and which of two such
// containers lies in the other.
//
// The finders read the occurrence arrays of the cells in their stored
// order, change nothing and never own what they answer. A finder that
// finds nothing answers null (or appends nothing). Inconsistent
// subdivision data raises ZYLSubdInternalError 0x2000d (source
// "VorIrezuverovoZivuvar\BOOLEAN.m\src\ZYLSubdCutting").
#ifndef ZYLSubdCutting_h
#define ZYLSubdCutting_h

class ZYLCell;
class ZYLCXBody;
class ZYLCXCell;
class ZYLCXEdge;
class ZYLCXShell;
class ZYLCXVertex;
class ZYLSubdConfusedFace;
class ZYLEdge;
class ZYLFace;
class ZYLShell;
class ZYLVertex;
class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdArrayOccurenceP;
class ZYLSubdEdge;
class ZYLSubdIntersectionEdge;
class ZYLSubdOccurence;

// Writes "where : what : severity" and a new line on the modeler's debug
// output (a null text writes as empty); raises nothing.
void Error(const char* where, const char* what, const char* severity);

// Of two containers found for one cell (first, second), the one that is
// imposed on the other: first when the chain of containers of first's
// class (each class's RetrieveContainer in support, up to a face) reaches
// second, second when the chain of second's class reaches first. When
// neither does, a banner goes to the standard output and, with count,
// the count goes up by one and first is the answer; without count
// 0x2000d. A container without class raises 0x2000d.
ZYLSubdOccurence* HigherCutting(ZYLSubdOccurence* first, ZYLSubdOccurence* second, ZYLCXCell* support, int* count);

// Appends to out the intersection vertices of vertex whose container's
// class is cell. A null cell or vertex, or one whose concrete object is
// gone, raises 0x2000d.
void RetrieveCuttingIVsInCell(ZYLCell* cell, ZYLVertex* vertex, ZYLSubdArrayIntersectionVertexP& out);

// The intersection edge of edge that lies in face's subdivision face or
// on its boundary: the subdivision edges of edge with a container whose
// containing face is the face's, each through its own intersection edge
// or its confused edge's. The same intersection edge reached twice is
// one; two different ones, or a confused edge without intersection edge,
// raise 0x2000d. Null for a null face or edge.
ZYLSubdIntersectionEdge* RetrieveCuttingIEInFaceOrBoundary(ZYLFace* face, ZYLEdge* edge);

// The confused edge by which edge lies on support: the subdivision edges
// of edge whose container's class is support are appended to out (when
// given); the first of them with a confused edge gives the answer (that
// confused edge must have an intersection edge, else 0x2000d); a second
// one with a confused edge raises 0x2000d. Null for a null edge.
ZYLSubdEdge* RetrieveCuttingIEInEdge(ZYLEdge* support, ZYLEdge* edge, ZYLSubdArrayOccurenceP* out);

// --- shell boundary ---
// 1 when cell (an edge, or a vertex through the edges of its subdivision
// vertices) lies on shell's boundary, else 0. An edge is on it when one
// of its subdivision edges lies in the shell and none of those has an
// adjacent edge curve there (an edge used twice in the shell is not).
// Any other kind of cell: 0. A shell without concrete shell, a null cell,
// an edge or vertex without concrete cell, or a vertex's edge without
// class, raises 0x2000d.
int IsCellOnShellBoundary(ZYLCell* cell, ZYLShell* shell);

// --- the cuttings left on a disconnector (ZYLSubdCuttingCleaning.cpp)
// 1 when one of edge's subdivision edges is an intersection edge or has a
// container, else 0. A null edge raises 0x2000d.
int IsEdgeCutting(ZYLCXEdge* edge);
// 1 when one of edge's subdivision edges has shell among its shells, else
// 0. A null edge or shell raises 0x2000d.
int EdgeBoundsShell(ZYLCXEdge* edge, ZYLCXShell* shell);
// 1 when edge cuts in shell: one of its supports (GetAllCellSupports,
// faceless) is a face whose subdivision face lies in shell, or an edge
// that bounds shell; else 0. With body, shell is first activated in it. A
// null shell or edge, or a support of another dimension or kind, raises
// 0x2000d.
int IsCutting(ZYLCXBody* body, ZYLCXShell* shell, ZYLCXEdge* edge);
// The number of distinct concrete edges met at vertex that cut in shell
// (no shell: that are cutting at all). A null vertex raises 0x2000d.
int NbCuttingEdgesBoundedByVertex(ZYLCXVertex* vertex, ZYLCXShell* shell);
// The confused face (and its own confused face first), its loops' edges
// and their end vertices are cleaned; the face is destroyed and deleted.
void CleanCuttings(ZYLSubdConfusedFace* face, int untouch);
// The edge's subdivision edges that are neither edge curves of an edge
// domain nor intersection edges limiting a confusion are isolated and
// deleted; untouch (1) first marks their faces' loops untouched.
void CleanCuttings(ZYLCXEdge* edge, int untouch);
// The vertex's subdivision vertices without edge are isolated and deleted;
// untouch (1) first marks the cells around them untouched.
void CleanCuttings(ZYLCXVertex* vertex, int untouch);

#endif
