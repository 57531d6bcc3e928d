// ZYLTopTools: topology services on the concrete model that the body's
// propagation and grouping services call: the shell of a body that holds a
// cell, and the faces of a shell along an edge. Static, stateless; every
// pointer is borrowed.
//
// Failures: ZYLTopObjInternalError, as each operation says.
#ifndef ZYLTopTools_h
#define ZYLTopTools_h

#include "ZYLGeoParams.h"
#include "ZYLLists.h"

class ZYLBody;
class ZYLCell;
class ZYLDomain;
class ZYLEdge;
class ZYLFace;

#include "ZYLMathVector.h"
class ZYLShell;
class ZYLVertex;
ZYLDeclareListPtr(ZYLEdge);
ZYLDeclareListPtr(ZYLFace);

class ZYLTopTools {
 public:
  // The shell of body that holds cell. A face answers its shell with its
  // orientation in it (1 or -1); a vertex or an edge the one shell of the
  // cells it bounds (orientation 0 when the body is active and the cell
  // reaches it upward, else 2). Null for a null body or no shell; a null
  // cell or one without concrete object raises 0x20007, a volume 0x20007,
  // a cell on two shells 0x20006.
  static ZYLShell* GetShell(ZYLBody* body, ZYLCell* cell, short* orientation = nullptr);
  // The number of faces of shell bounded by edge in body (counting stops at
  // two); the capacity entries of faces are cleared, then the first ones
  // found written. The shell is activated in body; 0 when the edge is not
  // active in body. A null or non-concrete edge or shell raises 0x20007.
  static int GetBnddFacesOnShell(ZYLCell* edge, ZYLShell* shell, ZYLBody* body, ZYLFace** faces, int capacity);

  // --- static queries on cells and shells (ZYLTopToolsStatic.cpp). Errors
  // are ZYLTopObjInternalError: 0x20007 for a null cell, shell or face, or
  // a cell without concrete object.
  // The domains that cell bounds in body (activated first): the first max
  // are written (as interfaces) with their orientations when asked; the
  // answer is the number found, which may exceed max; 0 when the cell is
  // not active in body.
  static int GetBoundedDomains(ZYLCell* cell, ZYLBody* body, ZYLDomain** const domains, short* orientations,
                               int max);
  // Appends the edges of face's boundary that start or end at vertex.
  static void GetBnddEdgesOnFace(ZYLVertex* vertex, ZYLFace* face, ZYLListPtrZYLEdge& edges);
  // Appends the edges of face's boundary, in the boundary iterator's order.
  static void GetAllEdges(ZYLFace* face, ZYLListPtrZYLEdge& edges);
  // A point inside face (the shell's first face when null) and the unit
  // normal there, turned outward from the shell's matter (negated when the
  // face's orientation in the shell is -1).
  static void EvalNormalOnShell(ZYLShell* shell, ZYLMathPoint& point, ZYLMathVector& normal, ZYLFace* face = nullptr);
  // The normal curvature of face across edge at param (a parameter of the
  // edge curve), signed by the face's orientation on its surface; ok is 1
  // when evaluated, 0 on a degenerate surface point (answer 0).
  static double EvalTransversalCurvature(ZYLCrvParam param, ZYLEdge* edge, ZYLFace* face, unsigned char& ok);
  // A new shell of body grown from start (with orientation) across the
  // edges that two faces of faces share, each face oriented against its
  // neighbour. The faces taken leave the list; the others stay. An edge
  // used by three or more faces of the list is not crossed.
  static ZYLDomain* MakeShellFromFaces(ZYLBody* body, ZYLListPtrZYLFace& faces, ZYLFace* start, short orientation);
  // The points of the edge curve at the edge's two vertices / halfway
  // between their parameters.
  static void EvalExtremities(ZYLEdge* edge, ZYLMathPoint& start, ZYLMathPoint& end);
  static void EvalMiddle(ZYLEdge* edge, ZYLMathPoint& point);
  // 1 when every edge occurs an even number of times on the boundaries of
  // the shell's faces (body is not used), else 0.
  static unsigned char IsShellAVolume(ZYLBody* body, ZYLShell* shell);
};

#endif
