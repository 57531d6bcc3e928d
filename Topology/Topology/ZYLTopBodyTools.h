// ZYLTopBodyTools: static operations that edit or derive bodies directly
// through the body's cell factory, without a topological operator: split
// an edge at parameters, extract the domains of one dimension, list the
// border cells of a body or domain, merge bodies, invert or close wires,
// move or insert the closure vertex of a closed wire, tell an infinite
// body, remove an edge, collapse a two-edge face, and (re)activate a body.
//
// Lifetimes: every pointer given is borrowed. A result body is created in
// the given factory and belongs to it; domains that a result shares with
// its input (GetMonoDimensionBody, MergeBodies) stay shared, not copied.
// FreezeMode 1 completes (freezes) the result body at the end.
//
// Failures raise ZYLTopObjInternalError (source
// "VorIrezuverovoZivuvar\Topology.m\src\ZYLTopBodyTools"): a missing
// factory 0x20008, parameters that are not strictly increasing inside the
// edge for SplitEdge 0x20009, edge
// removal 0x20001 (the vertex merge it needs is not offered yet); face
// removal: a face on no shell or without body factory 0x20008, a face not
// bounded by exactly two edges each shared with one other face 0x20009,
// raised before anything changes.
// CloseWire and InsertClosureVertex answer their expected failures as
// codes; MergeBodies reports shared cells on the error output only and then
// answers no result (0x20010).
#ifndef ZYLTopBodyTools_h
#define ZYLTopBodyTools_h

#include "ZYLBody.h"
#include "ZYLSetOfCrvParams.h"

class ZYLCell;
class ZYLDomain;
class ZYLEdge;
class ZYLFace;
class ZYLGeoFactory;
class ZYLKRNJournalList;
class ZYLVertex;
class ZYLWire;

class ZYLTopBodyTools {
 public:
  // 1: complete (freeze) the result body at the end; anything else leaves
  // it open.
  using FreezeMode = int;
  static constexpr FreezeMode FreezeOn = 1;
  static constexpr FreezeMode FreezeOff = 0;

  // Codes of InsertClosureVertex.
  enum ClosureCode : int {
    ClosureDone = 0,
    ClosureVertexNotDimension0 = 10,
    ClosureVertexNotOneDomain = 11,
    ClosurePointOnNoEdge = 12,
    ClosureWireNotOneDomain = 20,
    ClosureWireNotDimension1 = 21,
    ClosureWireNotClosed = 22
  };

  // Splits edge of body at params (strictly increasing, strictly inside
  // the edge's range on its curve, in the curve's direction): n parameters
  // give n + 1 edges and n vertices in every loop and wire that used the
  // edge. Works in place when body and those domains are modifiable, else
  // on a smart duplicate into a new body (journal, when given, receives
  // the duplication and one item of type 24 when one domain used the
  // edge). vertices, when given, receives the n new vertices. No parameter:
  // result = body. Bad parameters raise 0x20009 before anything changes.
  static void SplitEdge(ZYLGeoFactory* factory, ZYLBody* body, ZYLEdge* edge, const ZYLSetOfCrvParams& params,
                        ZYLBody*& result, FreezeMode mode, ZYLKRNJournalList* journal = nullptr,
                        ZYLVertex** vertices = nullptr);
  // Adds to result (created at the first match when null) every domain of
  // body whose low dimension is dimension (0..3); nothing otherwise.
  static void GetMonoDimensionBody(ZYLGeoFactory* factory, ZYLBody* body, short dimension, ZYLBody*& result,
                                   FreezeMode mode);
  // Appends the border cells of dimension (-1..3): without domain every
  // cell of body of that dimension that bounds fewer than two cells of
  // body (last cell first); with a domain, each of the domain's cells of
  // that dimension that bounds fewer than two of the domain's cells of the
  // next dimension.
  static void GetDomainBoundingCells(ZYLBody* body, ZYLListPtrZYLCell& list, short dimension,
                                     ZYLDomain* domain = nullptr);
  // A new body sharing the domains of bodies, in order; a domain holding a
  // cell met before is refused with a warning on the error output. Nothing
  // when result is already set. When a domain was refused, the new body is
  // removed and 0x20010 raised.
  static void MergeBodies(ZYLGeoFactory* factory, ZYLListPtrZYLBody bodies, ZYLBody*& result, FreezeMode mode);
  // A new frozen body holding, for each wire of body, a wire of the same
  // edges in reverse order with opposite orientations.
  static void InvertWire(ZYLGeoFactory* factory, ZYLBody* body, ZYLBody*& result);
  // Closes an open wire whose ends meet within the factory's resolution
  // with a new closure vertex in a new frozen body: 0 done, 1 the wire was
  // closed already, 2 its ends are apart.
  static long CloseWire(ZYLGeoFactory* factory, ZYLWire* wire, ZYLBody*& result);
  // Makes the vertex of vertexBody the closure vertex of the closed wire of
  // wireBody in a new frozen body, splitting the wire's edge that holds it
  // when no wire vertex is there: a ClosureCode.
  static int InsertClosureVertex(ZYLGeoFactory* factory, ZYLBody* wireBody, ZYLBody* vertexBody, ZYLBody*& result,
                                 ZYLKRNJournalList* journal = nullptr);
  // 1 when body reaches the factory's infinite value, else 0.
  static int GetInfinite(ZYLBody* body);
  // The edge leaves every cell it bounds in body, its two vertices are
  // merged when they differ (the operator's MergeVertices), and it leaves
  // its factory. A body without factory raises 0x20008.
  static void RemoveEdge(ZYLBody* body, ZYLEdge* edge);
  // Inactivates body; ForceActivate then activates it again.
  static void Inactivate(ZYLBody* body);
  static void ForceActivate(ZYLBody* body);
  // Collapses face, bounded by exactly two edges E0 and E1, each also
  // bounding one other face (F0, F1) of body: the face leaves its shell
  // and the factory, E0 takes a new edge curve joining its p-curve on F0
  // and E1's on F1, and takes E1's place in F1's loop. E1 stays in the
  // factory, used by no loop.
  static void RemoveFace(ZYLBody* body, ZYLFace* face);

  // --- bodies from loose cells (ZYLTopBodyToolsBuild.cpp). The domains of
  // body (created with the factory when null) are built from cells:
  // connected cells make one family, oriented from its first cell (across
  // a boundary cell that two cells use with opposite sides they get the
  // same orientation, with the same side opposite ones), split into
  // manifolds at boundary cells shared by more than two cells; each
  // manifold becomes one domain (edges: one wire, walked from its
  // extremity). Cells of dimension 3 come first, then 2, 1, 0. An
  // orientation of 0 means none is given; a single cell is added with -1
  // when given -1, else 1. Every created domain is appended to domains
  // when given. No attribute of the work is left on any cell, also after a
  // refusal. Raises 0x20010 when the counts of cells and orientations
  // differ (nothing is created), 0x20007 for a family that cannot be
  // oriented or that reaches a cell whose work attribute went with an
  // earlier family (a wire touching a face's vertex), 0x20008 for a
  // missing cell, vertex or attribute. Freezes with
  // "ZYLTopBodyTools::BuildBody(1)" or "(2)" when mode is 1.
  static void BuildBody(ZYLGeoFactory* factory, const ZYLListPtrZYLCell& cells, ZYLBody*& body, FreezeMode mode);
  static void BuildBody(ZYLGeoFactory* factory, const ZYLListPtrZYLCell& cells, const ZYLRawCollint& orientations,
                        ZYLBody*& body, FreezeMode mode, ZYLListPtr<ZYLDomain>* domains = nullptr);
};

#endif
