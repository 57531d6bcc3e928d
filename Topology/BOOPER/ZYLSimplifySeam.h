// Faces of one surface closed in one direction that meet along its seam.
// The simplification keeps a seam edge between two faces as a rule: each
// face's p-curves lie in the surface's own parameter range, one face at its
// low end and the other at its high end, and a face made of both would
// have loops that jump a whole period. When the two faces, laid side by
// side across the seam, cover less than one period, the edge may go all
// the same: the face at the high end is first carried one period down (or,
// where the result shares an edge of that face with a frozen operand, the
// face at the low end one period up), so that both lie in one stretch of
// the parameter plane, then they merge as any other class.
//
// Layout: ZYLSimplifySeamJoin records one seam edge (and any further pieces
// of the seam between the same faces) with its two faces and the shift of
// the one carried; the pass keeps its records for its own time.
// Carrying a face gives each of its edges but the seam (which the merge
// takes away, or leaves to the frozen operand it belongs to) the moved
// p-curve: the edge's curve becomes the merged curve of its former curve
// and the moved p-curve, with the former curve's parameters, so the points
// at its vertices and its p-curves on the other faces stay as they were
// (edges that shared an open former curve and p-curve share the merged
// curve and the moved p-curve, over the span of them all). In the vertex pass
// that follows, a carried edge that meets an edge of the same curve not
// carried is put on the other's curve (new points, the other's p-curves),
// so that the two make one edge across the seam vertex. Its points are
// looked for on the other's curve one by one: the two edges' ends lie
// within the resolution of the vertex, not on one parameter.
//
// Where both faces hold edges the result shares with a frozen operand
// (neither may be carried as it is), the one holding fewer such edges is
// carried all the same, once each of those edges has a copy of its own in
// the result: the frozen faces the edge bounds there are copied first (a
// face of the result, on the same surface and boundary, in the operand's
// face's place in the shell), so that their loops and the carried face's
// take the edge's copy; the operand keeps its cells as they were.
//
// Failures: an edge without curve, p-curve or points, or a p-curve the
// platform cannot carry, raises ZYLSubdInternalError 0x2000d (the pass
// catches it per class). An edge whose geometry cannot be read, or that
// the other's curve does not reach, stays as it is, carried.
#ifndef ZYLSimplifySeam_h
#define ZYLSimplifySeam_h

#include <vector>

class ZYLBody;
class ZYLCell;
class ZYLCellTagHashTable;
class ZYLDomain;
class ZYLGeoFactory;
class ZYLSimplifyCloseOperator;
class ZYLSurface;

struct ZYLSimplifySeamJoin {
  ZYLCell* edge = nullptr;
  ZYLCell* low = nullptr;   // the face that stays where it is
  ZYLCell* high = nullptr;  // the face to carry by (du, dv): the high end's, else the low end's
  double du = 0;
  double dv = 0;
  // The carried face holds edges the result shares with a frozen operand:
  // ZYLSimplifySeamCopyFrozen first.
  bool copyFrozen = false;
  // Further pieces of the seam between the same two faces (the seam line
  // leaving their boundary and coming back), which the merge takes away
  // with edge.
  std::vector<ZYLCell*> pieces;
};

// Whether faces a and b of surface, which meet along seam edge s, cover
// less than one period once laid side by side across the seam; join is
// filled when they do (copyFrozen set when the edges of the face to carry
// but s cannot all change). A surface closed in both directions never
// fits.
bool ZYLSimplifySeamJoinFits(ZYLGeoFactory* factory, ZYLSimplifyCloseOperator& close, ZYLSurface* surface, ZYLCell* s,
                             ZYLCell* a, ZYLCell* b, ZYLSimplifySeamJoin& join);

// The seam edges next to the separators: each edge of a face that a
// separator edge bounds, when it bounds exactly two faces of one surface
// closed in a direction, joins the separators (a cut leaves an operand's
// seam between two pieces of the face that used it twice; no cut edge
// names it).
void ZYLSimplifySeamSeparators(ZYLBody* body, ZYLCellTagHashTable* separators, ZYLSimplifyCloseOperator& close);

// Gives each edge of join.high but join.edge that the result shares with
// a frozen operand a copy in body, after copying the frozen faces of shell
// it bounds; the copies are reported in the parameters' journal as merges
// of one cell. False, changing nothing, when such an edge also bounds
// join.low, or a frozen face it bounds lies in no shell or another one
// than shell, holds an edge twice or an edge of joining (it belongs to a
// class of its own pass).
bool ZYLSimplifySeamCopyFrozen(ZYLGeoFactory* factory, ZYLBody* body, ZYLDomain* shell, ZYLCellTagHashTable* joining,
                               const ZYLSimplifySeamJoin& join);

// Carries every p-curve of join.high but join.edge's and join.pieces' by
// (join.du, join.dv).
void ZYLSimplifySeamCarry(ZYLGeoFactory* factory, const ZYLSimplifySeamJoin& join);

// The vertex pass's counterpart of the carry. An edge carried with its
// face meets, at a separator vertex, an edge of the same circle that was
// not carried: their parameters there lie a period apart (or the two lie
// on two curves of the circle), and joined as they are the two would make
// the complementary arc. The carried edge is re-expressed on the other's
// curve: its parameters move by the other's less its own at the vertex,
// it gets new points on that curve there and, on each face both bound,
// the other's p-curve (the other may be shared with a frozen operand: it
// is not changed). The other's curve must reach the carried edge's
// points in space, and each p-curve the carried one's parameter points,
// at its ends and middle; otherwise nothing changes. An edge so
// re-expressed is no longer carried, and a carried edge after it on the
// same curve may follow.
void ZYLSimplifySeamRebaseEdges(ZYLGeoFactory* factory, ZYLBody* body, ZYLCellTagHashTable* separators);

// The edges carried since the last Forget and not put on another's curve
// since: a carried edge and one that was not meet at the seam, where their
// parameters jump a period, and are not joined into one edge. Pointers only are compared (an address reused by
// a later cell can only keep a vertex).
bool ZYLSimplifySeamCarried(ZYLCell* edge);
// Whether one of a and b was carried and then put on the curve of the
// other, which the result shares with a frozen operand, since the last
// Forget: the two may merge into a new edge though the other cannot change.
bool ZYLSimplifySeamRebasedOnFrozen(ZYLCell* a, ZYLCell* b);
void ZYLSimplifySeamForget();

#endif
