// Degenerate contacts beside Open CASCADE: a sphere's pole on a box's
// edge or face, its seam in a face's plane, an edge of one box lying in a
// face of the other, two cylinders of one radius crossing at right angles.
// Each row runs the booleans it names on fresh bodies (simplification on)
// and expects what the same solids give in general position: no error,
// Open CASCADE's simplified result's distinct cell counts and volume
// (within 1e-6 relative), closed shells, a converted solid valid for
// BRepCheck_Analyzer.
#include <gtest/gtest.h>

#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Pnt.hxx>

#include <cmath>
#include <cstdint>
#include <ios>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "TestPeerMatch.h"
#include "TestPeerSolids.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLPoint.h"
#include "ZYLSubdEdge.h"
#include "ZYLCXShell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLMathConstants.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr uint8_t kUnion = 1 << static_cast<int>(PeerOperation::Union);
constexpr uint8_t kInter = 1 << static_cast<int>(PeerOperation::Inter);
constexpr uint8_t kDiff = 1 << static_cast<int>(PeerOperation::Diff);
constexpr uint8_t kReverseDiff = 1 << static_cast<int>(PeerOperation::ReverseDiff);
constexpr uint8_t kAllBooleans = kUnion | kInter | kDiff | kReverseDiff;

struct DegenerateRow {
  const char* name;
  PeerSolid first;
  PeerSolid second;
  uint8_t operations;  // a bit per PeerOperation
  // Where ours differ on purpose from the peer's cells, in the order of
  // PeerOperation (zero counts: the peer's).
  PeerCounts counts[4] = {};
};

void PrintTo(const DegenerateRow& row, std::ostream* os) { *os << row.name; }

constexpr const char* kOperationNames[] = {"union", "intersection", "first minus second", "second minus first"};
constexpr PeerOperation kOperations[] = {PeerOperation::Union, PeerOperation::Inter, PeerOperation::Diff,
                                         PeerOperation::ReverseDiff};

const ZYLMathVector kAlongX(1, 0, 0), kAlongY(0, 1, 0);

const DegenerateRow kDegenerateRows[] = {
    // The north pole inside the face x = 0; the seam in no face's plane.
    // The piece of the sphere inside the box runs across the seam from the
    // equator to the pole: the peer's intersection and first difference
    // part it at the seam meridian into two faces, ours is one face holding
    // the meridian (the peer's cells as our rules count them).
    {"sphere pole on a box face", PeerBox(0, 0, 0, 2, 2, 2), PeerSphere(0, 1, 0, 0.5), kAllBooleans},
    // The seam in the plane of the face y = 0, a piece of it on the face
    // (from its top edge to its side x = 2), both poles beyond the box;
    // the box's edges run through the sphere.
    {"sphere seam in a face plane", PeerBox(0, 0, 0, 2, 2, 2), PeerSphere(1, 0, 1, 1.2), kAllBooleans},
    // The north pole on the box's vertical edge through the corner, the
    // seam (angle 0, towards x) in the plane of the face y = 0.
    {"sphere pole on a box corner", PeerBox(0, 0, 0, 2, 2, 2), PeerSphere(0, 0, 0, 1), kAllBooleans},
    // Both poles on the box's vertical edge x = y = 0, the seam (towards
    // x) on the face y = 0, the box on either side of that face: the
    // sphere's graph has the seam and the meridian on the face x = 0 for
    // cutting edges, both from pole to pole, and its loop reaches each
    // pole at the seam's u, where the meridian ends at another u. They
    // are one point: the meridian ends at the loop's connector (a dead
    // end of the graph once stopped all four booleans, 0x20004).
    {"sphere poles on a box edge", PeerBox(0, 0, 0, 2, 2, 2), PeerSphere(0, 0, 1, 0.5), kAllBooleans},
    {"sphere poles on an edge of a box below the seam", PeerBox(0, -2, 0, 2, 2, 2), PeerSphere(0, 0, 1, 0.5),
     kAllBooleans},
    // The box's vertical edge x = y = 2 on the sphere's axis, through its
    // south pole: the faces x = 2 and y = 2 are cut by meridians from the
    // pole to their top edges, and the vertical edge at the pole. On the
    // sphere the pole's gap meets each meridian at its first end; that
    // crossing once cut the meridian there into a piece no longer than a
    // point, so the meridian's end and the edge's cut were two vertices
    // and the face's graph met a dead end (0x20004; seed 3's fourth step).
    {"box edge along the sphere axis through its pole", PeerBox(0, 0, 0, 2, 2, 2), PeerSphere(2, 2, 1.5, 1),
     kAllBooleans},
    // A square prism turned by 45 degrees about z whose vertical edge lies
    // in the box's face x = 2, from outside. The peer's box minus the prism
    // keeps the line of contact as an edge inside the face x = 2
    // (6/13/10); ours, where that line bounds no face, is the plain box,
    // the peer's cells without its line of contact.
    {"turned box edge on a face", PeerBox(0, 0, 0, 2, 2, 2), PeerPrism(3, 1, 0.5, 4, 1, 1, 0), kDiff | kReverseDiff},
    // The bicylinder, the second cylinder along y: both seams pass through
    // the points where the two curves of the intersection cross.
    {"equal cylinders crossing on their seams", PeerCylinder(0, 0, -2, 1, 4),
     PeerCylinderAlong(0, -2, 0, kAlongY, 1, 4), kAllBooleans},
    // Along x: the first one's seam runs inside the second from (1, 0, -1)
    // to (1, 0, 1), and the second one's seam through the crossing (0, 1,
    // 0). Volumes and validity are the peer's. The cells differ by one
    // vertex, where two pieces of one curve of the intersection meet at
    // (-1, 0, 1), each on a p-nurbs of its own: the peer keeps that vertex
    // in the union, the intersection and the first difference, and ours
    // joins the pieces into one edge in every result. The intersection and
    // the second difference also join the pieces meeting on a seam (two
    // vertices fewer): there each curve of the intersection runs from one
    // crossing point to the other in one edge (4/4/2 and 6/8/4).
    {"equal cylinders crossing", PeerCylinder(0, 0, -2, 1, 4), PeerCylinderAlong(-2, 0, 0, kAlongX, 1, 4),
     kAllBooleans, {{8, 14, 8}, {4, 4, 2}, {6, 10, 6}, {6, 8, 4}}},
    // A cylinder inside the box touching the faces x = 0 and y = 4 along
    // two of its lines, its seam towards x inside the box: the hole's wall
    // is cut at the lines and at the seam, and the simplification joins
    // the pieces on each side of the seam into one face (the intersection
    // keeps the wall in two faces cut at the lines of contact: 4/6/4 where
    // the peer has the plain cylinder, 3/3/2, as the simplification joins
    // no faces that span a whole period).
    {"cylinder touching two box faces from inside", PeerBox(0, 0, 0, 4, 4, 2), PeerCylinder(0.5, 3.5, 0, 0.5, 3),
     kAllBooleans, {{}, {4, 6, 4}, {}, {}}},
    // The south pole touching the box's bottom from inside, the sphere
    // crossing the top: the pole's vertex on the bottom's plane stands in
    // no corner of a face. The peer's union keeps a vertex at the pole in
    // the bottom face, which no edge reaches; ours drops the point contact
    // (no point solution) and has the peer's cells without that vertex.
    {"sphere pole touching a face from inside", PeerBox(0, 0, 0, 4, 4, 2), PeerSphere(2, 3, 1.5, 1.5), kAllBooleans},
    // The south pole on the box's corner from outside: the peer's union
    // shares one vertex between the pole and the corner, ours keeps the
    // pole's vertex beside the box's (no point solution; as on an edge,
    // the contact changes neither solid's cells).
    {"sphere pole touching a box corner from outside", PeerBox(0, 0, 0, 1, 1, 1), PeerSphere(1, 1, 1.5, 0.5),
     kAllBooleans},
    // A sphere inside the box touching the face x = 4 from inside at the
    // middle of its seam (and the bottom at its pole): the point first
    // tried for the sphere's place is the contact, and the rays from the
    // seam across the face meet the seam's other use at their own start.
    // The peer's intersection is the sphere turned inside out (volume
    // -pi/6): ours is measured apart (ASphereTouchingAFaceAtItsSeamFromInside).
    {"sphere seam middle touching a face from inside", PeerBox(0, 0, 0, 4, 4, 2), PeerSphere(3.5, 3, 1, 0.5),
     kUnion | kDiff | kReverseDiff},
    {"sphere seam middle and pole touching two faces from inside", PeerBox(0, 0, 0, 4, 4, 2),
     PeerSphere(3.5, 3, 0.5, 0.5), kUnion | kDiff | kReverseDiff},
    // The centre in the plane of the face x = 4, the south pole on that
    // face: the circle of the cut runs through the pole, where the
    // sphere's parameters cross the pole's line; on the box's face that
    // stretch is no longer than a point and bounds nothing.
    {"sphere pole on a face through its centre", PeerBox(0, 0, 0, 4, 4, 2), PeerSphere(4, 0.5, 3, 1.5),
     kAllBooleans},
    // A cylinder along the box's top edge line y = 2 from the face x = 0 to
    // the face x = 4: each cap's circle, alone in its loop, lies half in a
    // side face with its vertex on that face's top edge, and the seam lies
    // in the top face. Both uses of each circle take the cut at the vertex
    // at the same end (the cylinder minus the box once took the cap's at
    // the other end, and the circle's intervals did not agree).
    {"cylinder along the top between two faces", PeerBox(0, 0, 0, 4, 4, 2), PeerCylinderAlong(0, 2, 2, kAlongX, 1, 4),
     kAllBooleans},
    // Two cylinders of radius 1 tangent from outside along the line x = 1,
    // y = 0, of one height and of heights shifted by 0.5. Volumes and
    // validity are the peer's. The cells differ by how much of the line of
    // contact each keeps as edges of the wall a difference leaves: of one
    // height, the second minus the first has its wall cut at the line
    // (4/6/4 where the peer has the plain cylinder, 3/3/2). Shifted, each
    // difference is the plain cylinder: the line's end cut the top circle
    // of the first (once kept, 3/4/3), and the second keeps no edge of the
    // line where the peer's wall holds it inside (3/3/2 against 3/5/4).
    {"cylinders tangent from outside", PeerCylinder(0, 0, 0, 1, 2), PeerCylinder(2, 0, 0, 1, 2),
     kUnion | kDiff | kReverseDiff, {{}, {}, {}, {4, 6, 4}}},
    {"cylinders tangent from outside at shifted heights", PeerCylinder(0, 0, 0, 1, 2), PeerCylinder(2, 0, 0.5, 1, 2),
     kUnion | kDiff | kReverseDiff, {{}, {}, {}, {3, 3, 2}}},
    // A cylinder of radius 1 inside one of radius 2, tangent along the
    // line x = 2, y = 0, through both caps.
    {"cylinder tangent inside a cylinder through its caps", PeerCylinder(0, 0, 0, 2, 2),
     PeerCylinder(1, 0, -0.5, 1, 3), kAllBooleans},
    // The small one through the top only, tangent along x = 0, y = 2, away
    // from both seams (on the seams, the rows below). Volumes and validity
    // are the peer's; the union and the first difference keep one edge and
    // vertex of the line of contact fewer than the peer (5/8/5 where it has
    // 5/9/6), the first difference one face fewer too (6/10/6).
    {"cylinder tangent inside a cylinder through one cap away from the seams", PeerCylinder(0, 0, 0, 2, 2),
     PeerCylinder(0, 1, 1, 1, 2), kAllBooleans, {{5, 8, 5}, {}, {5, 8, 5}, {}}},
    // The small one through the big one's top (or its bottom), tangent
    // along x = 2, y = 0, where both seams lie, its other cap inside the
    // big one and touching its wall at (2, 0, 1). The line of contact lies
    // on the small one's wall at u = 2 pi; confused from the cap's vertex
    // with the seam's use at u = 0 too, it once gave that use its own
    // p-curve, so that the wall's loop ran up and down the seam at u = 2 pi
    // and enclosed no area (the use now keeps its side). In the union
    // the big one's seam, cut at (2, 0, 1), is joined again: its loop
    // takes the joined edge on either side of the seam (it once took it
    // on one side only and stopped, 0x2000d), and a vertex on the seam is
    // asked for the p-curve of each side (it once raised 0x20009).
    {"cylinder tangent inside a cylinder through one cap", PeerCylinder(0, 0, 0, 2, 2), PeerCylinder(1, 0, 1, 1, 2),
     kAllBooleans},
    {"cylinder tangent inside a cylinder through its bottom", PeerCylinder(0, 0, 0, 2, 2),
     PeerCylinder(1, 0, -1, 1, 2), kAllBooleans},
    // Both caps of the small one inside the big one, tangent on the seams:
    // the line of contact, from cap to cap on both seams, is the only place
    // where the small one's skin meets the big one's boundary, and it holds
    // it on both sides. That cuts nothing: the small one closes a volume on
    // its own (the volumes' graph once separated along it, found no
    // connector to keep, and raised 0x2000d in every boolean).
    {"cylinder tangent inside a cylinder between its caps", PeerCylinder(0, 0, 0, 2, 2),
     PeerCylinder(1, 0, 0.5, 1, 1), kAllBooleans},
    // Radii 1 and 2 tangent from outside along x = 1, y = 0, on the first
    // one's seam, the second one shorter and higher. Volumes and validity
    // are the peer's. The first minus the second is the plain cylinder
    // (its seam, cut at the line's ends, once kept in three edges: 3/5/4);
    // the second minus the first keeps its wall cut in two faces at the
    // line where the peer has the plain wall (4/6/4 against 3/3/2).
    {"cylinders of two radii tangent from outside", PeerCylinder(0, 0, 0, 1, 2), PeerCylinder(3, 0, 0.5, 2, 1),
     kUnion | kDiff | kReverseDiff, {{}, {}, {}, {4, 6, 4}}},
    // Radius 1 both, tangent along x = 0, y = 1, the second one taller at
    // both ends: the first one's caps touch the second one's wall at (0, 1,
    // 0) and (0, 1, 2), where the plane of each cap meets that wall in a
    // circle touching the cap's edge from outside (it was once lost, and
    // the line of contact's ends had no partner on the caps: 0x20001).
    // Volumes and validity are the peer's; the first difference keeps the
    // wall cut at the line (4/6/4 where the peer has 3/3/2), the second
    // one leaves the second wall plain where the peer keeps the line as an
    // edge (3/3/2 where it has 3/4/4).
    {"cylinders tangent from outside one taller at both ends", PeerCylinder(0, 0, 0, 1, 2),
     PeerCylinder(0, 2, -1, 1, 4), kUnion | kDiff | kReverseDiff, {{}, {}, {4, 6, 4}, {3, 3, 2}}},
    // Two boxes touching on a whole face, and a small box on a piece of a
    // face of a big one: the union is one body, the shared face gone.
    {"boxes sharing a face", PeerBox(0, 0, 0, 1, 1, 1), PeerBox(1, 0, 0, 1, 1, 1), kAllBooleans},
    {"box on a piece of a face", PeerBox(0, 0, 0, 2, 2, 2), PeerBox(2, 0.5, 0.5, 1, 1, 1), kAllBooleans},
    // A pocket of the block's whole section through its top: the tool
    // shares the block's four side planes and its top plane, and each side
    // face of the block is cut where the tool's bottom meets it.
    {"pocket sharing five planes", PeerBox(0, 0, 0, 10, 10, 20), PeerBox(0, 0, 15, 10, 10, 5), kAllBooleans},
    {"slab inside sharing five planes", PeerBox(0, 0, 0, 10, 10, 10), PeerBox(0, 0, 9, 10, 10, 1), kAllBooleans},
    {"slab on the top sharing four side planes", PeerBox(0, 0, 0, 10, 10, 10), PeerBox(0, 0, 10, 10, 10, 1),
     kAllBooleans},
    {"slab on the top sharing two side planes", PeerBox(0, 0, 0, 10, 10, 10), PeerBox(0, 2, 10, 10, 6, 1),
     kAllBooleans},
    {"slab inside sharing three planes", PeerBox(0, 0, 0, 10, 10, 10), PeerBox(0, 2, 9, 10, 6, 1), kAllBooleans},
    // The same contacts with the tool's planes on other frames than the
    // block's (a square prism turned by 45 degrees, as the pad's own pocket
    // makes it): the tool's bottom edges run against the block's top edges
    // they lie on. Each such pair joins one class through the limit of its
    // confusion, whose class must turn with it (it once did not: the
    // tool's edges joined the block's class against their run and the
    // loops of the side faces no longer closed).
    {"square prism pocket sharing five planes", PeerBox(0, 0, 0, 10, 10, 20),
     PeerPrism(5, 5, 15, 4, 5 * std::sqrt(2.0), 5, ZYLPI / 4), kAllBooleans},
    {"square prism slab on the whole top", PeerBox(0, 0, 0, 10, 10, 10),
     PeerPrism(5, 5, 10, 4, 5 * std::sqrt(2.0), 1, ZYLPI / 4), kAllBooleans},
    // The slab as a thickening of the block's top read back from another
    // kernel makes it: its edges on p-curves of poles, its planes described
    // from other origins than the block's. The simplification merges each
    // side face of the block with the slab's on the block's plane, and
    // copies the slab's p-curves onto it (their poles once stayed on the
    // slab's parameters, so the edges' points fell off the common plane and
    // the union stopped, 0x2000d).
    // A sphere standing on a box's top edge from outside, its south pole
    // on the edge's middle: the contact is a point solution of the top
    // face and of the face x = 0, whose plane holds the sphere's centre.
    // The point touched the edge's class and only the top face's loop, so
    // the side face's loop stayed frozen while the edge was disconnected
    // (0x2000d). The union keeps the edge whole where the peer splits it
    // at the pole: no point solution is kept.
    {"sphere pole on a box edge from outside", PeerBox(0, 0, 0, 4, 4, 2), PeerSphere(0, 1, 3, 1), kAllBooleans,
     {{7, 13, 10}, {}, {}, {}}},
    // The same on a cylinder's cap circle at its seam's vertex: the peer's
    // union makes the pole and that vertex one.
    {"sphere pole on a cylinder cap circle from outside", PeerCylinder(0, 0, 0, 0.5, 2),
     PeerSphere(0.5, 0, 2.5, 0.5), kAllBooleans, {{4, 4, 4}, {}, {}, {}}},
    // A cylinder under a cone, its top cap on the cone's base plane, the
    // two circles touching from outside at (0.5, 1.5, 3): the confused
    // discs meet at that point only, a point solution that cut the base
    // circle there. The simplification took only the scar's edges and
    // ends, and the difference kept the circle in two edges (3/4/3 where
    // the peer has the plain cone, 3/3/2): no point solution is kept.
    {"cone base circle touching a cylinder cap circle from outside", PeerCone(2, 1.5, 3, 1.5, 1, 1.5),
     PeerCylinder(0, 1.5, 1.5, 0.5, 1.5), kAllBooleans},
    // A cone standing on the box's bottom plane, its base circle touching
    // the bottom's edge on x = 0 from inside and its wall widening out
    // through the face x = 0. The base circle and the curve where the wall
    // crosses that face touch at (0, 1.5, 0) and stay within the
    // resolution of each other from y = 1.481 to 1.519. The general slice
    // once answered that stretch as a common part of the two curves: it was
    // cut into short pieces of the crossing curve, which the simplification
    // once joined by moving the long piece sharing their p-curve onto the
    // other half's, where it does not run (0x2000d); kept apart, they were
    // edges where the peer has one vertex, and the cone minus the box
    // stopped in the report of missing intersections (0x20001). The curves
    // cross there at one vertex now, the peer's cells. The intersection
    // keeps the wall in two faces, parted at that vertex and the wall's
    // seam (one face would span the whole period, which the simplification
    // does not merge), as the peer's counts as ours take it.
    {"cone base touching a box bottom edge from inside", PeerBox(0, 0, 0, 4, 4, 2), PeerCone(1, 1.5, 0, 1, 1.5, 1),
     kAllBooleans},
    // A cone whose rim circle touches a box side face from inside, its wall
    // crossing the face: the hyperbola's vertex lies on the rim (once two
    // curves ending there, and the piece of one up to the rim was lost: a
    // loop gap, 0x20006). Where the hyperbola runs within the resolution of
    // the rim, over 0.05, the two are one confused edge; the contact of the
    // disc's plane with the face, a point on the rim inside that stretch,
    // is a point of the confusion, not its end (it was taken for the end
    // at 0.026 from it, the stretch between lost: 0x20006 again). The
    // general slice answers that touch as one point now, the peer's vertex;
    // the intersection and the box minus the cone keep the wall, which goes
    // round its whole turn touching itself there, in two faces parted at
    // that vertex and its seam (one face would span the whole period,
    // which the simplification does not merge), as the peer's counts as
    // ours take it.
    {"cone base circle touching a box side face from inside", PeerBox(0, 0, 0, 4, 4, 2),
     PeerCone(2, 3, 0.5, 1, 1.5, 1), kAllBooleans},
    {"narrowing cone top circle touching a box side face from inside", PeerBox(0, 0, 0, 4, 4, 2),
     PeerCone(0.5, 1.5, 0.5, 1, 0.5, 1), kAllBooleans},
    // A cone's top circle through the box's vertical edge x = 0, y = 4
    // (its wall leaving the box through the faces x = 0 and y = 4 below
    // it), then 9.7e-4 from that edge, outside: points closer
    // than the resolution are one, so ours is the cells of the touch in
    // both, the edge parted at the touch and the side face y = 4, which
    // narrows to that point, two faces, where the peer's face narrows past
    // the edge (the peer's cells as our rules count them).
    {"cone top circle through a box vertical edge", PeerBox(0, 0, 0, 4, 4, 2.2), PeerCone(0.9, 2.8, -0.5, 1.2, 1.5, 1.5),
     kAllBooleans},
    {"cone top circle within the resolution of a box vertical edge", PeerBox(0, 0, 0, 4, 4, 2.2),
     PeerCone(1.079, 2.957, -0.487, 1.2, 1.5, 1.3), kAllBooleans},
    {"slab of poled edges on the top sharing four side planes", PeerBox(0, 0, 0, 10, 10, 10),
     PeerWithPoledEdges(PeerBox(0, 0, 10, 10, 10, 1)), kAllBooleans},
    {"slab of poled edges across the top sharing four side planes", PeerBox(0, 0, 0, 10, 10, 10),
     PeerWithPoledEdges(PeerBox(0, 0, 8, 10, 10, 3)), kAllBooleans},
    {"slab of poled edges on the top sharing two side planes", PeerBox(0, 0, 0, 10, 10, 10),
     PeerWithPoledEdges(PeerBox(0, 2, 10, 10, 6, 1)), kAllBooleans},
    // Two cones of one opening, the smaller inside the bigger touching it
    // along the generator through both apexes, both from one base plane to
    // one top plane: the contact is one tangent line (the general slice
    // answered it twice, 0x20010). The union and the intersection keep the
    // cone's side cut at that line in two faces (4/6/4 where the peer has
    // 3/3/2): one face would span the whole period, which the
    // simplification does not merge, as for cylinders touching along a
    // line.
    {"cone touching a cone of one opening along a generator", PeerCone(4, 4, 0.5, 1.5, 1, 1.5),
     PeerCone(3.5, 4, 0.5, 1, 0.5, 1.5), kAllBooleans, {{4, 6, 4}, {4, 6, 4}, {}, {}}},
    // A small sphere over the box's corner (4, 0, 2.2), which it holds: its
    // circle in the face x = 4 crosses the top edge at (4, 0.215, 2.2) at
    // a low angle, and the crossing's confusion interval on that edge
    // ended on two vertices merged into one. Measured between the confused
    // edge's own ends, taken before the merge, it seemed a run along the
    // edge and was kept on one side only (interval counts 0 / 1 across the
    // edge, 0x20001); between the interval's limits it is a point. The
    // intersection and the sphere minus the box are valid and closed but
    // differ by the resolution's rule: the circle in the face y = 0 stays
    // within the resolution of the top edge from x = 3.943 to 3.946 (it
    // meets the edge at 13 degrees), one stretch here with a vertex at its
    // end, a crossing point for the peer (one edge and vertex more, and on
    // a lens of 9.6e-5 a volume 2.7e-8 off): left out of the row.
    // A cone about a vertical axis in the face y = 4, its seam generator
    // (and the opposite one) lying in that face: the section is the seam
    // line, at u = 0 on the cone's parameters, reaching the base and top
    // circles at their closed vertex, where each circle meets it at both
    // ends (0 and 2 pi). The vertices at the top circle's start and end,
    // one corner each on either side of the seam, were made one, and the
    // seam's use at 2 pi took a confusion limit at the other use's corner
    // (0x20001 in the report of missing intersections, all four).
    {"cone seam generator in a box face", PeerBox(0, 0, 0, 4, 4, 2), PeerCone(2, 4, 0.5, 1.5, 1, 1), kAllBooleans},
    {"sphere over a box corner its circles crossing the edges at low angles", PeerBox(0, 0, 0, 4, 4, 2.2),
     PeerSphere(4.079, 0.079, 2.779, 0.6), kUnion | kDiff},
    // The centre in the plane of the face x = 4, the south pole on its
    // bottom edge; the sphere touches the plane y = 4 at the vertical edge
    // x = y = 4 (a random chain's first step), or, raised by 0.1, at that
    // edge only. The circle in the face x = 4 touches those edges at the
    // pole and at (4, 4, 1.5); the general slice answered the stretch on
    // either side of each contact where the circle stays within the
    // resolution of the edge as a common part of the two, which the report
    // of missing intersections (0x20001), the face cut (0x20004) and the
    // booleans' positions (0x20006) could not place. Each is the point of
    // contact now.
    {"sphere pole on a box edge its centre in the face plane", PeerBox(0, 0, 0, 4, 4, 2),
     PeerSphere(4, 2.5, 1.5, 1.5), kAllBooleans},
    {"sphere touching a face at a box edge its centre in the other face plane", PeerBox(0, 0, 0, 4, 4, 2),
     PeerSphere(4, 2.5, 1.6, 1.5), kAllBooleans},
    // A cone standing on a sphere, its base circle and wall crossing the
    // sphere's seam meridian at about 34 degrees: the two curves stay
    // within the resolution of each other over 1.1e-3 there, which the
    // general slice answered as a common part next to the crossing point
    // (a confused edge of 8e-4, both limits at the intersection edge's
    // end: 0x20005). The intersection is a lens of 0.0241 (a quadrature
    // gives 0.02411057738, the peer's within 1e-8) bounded by the curve of
    // the wall and the sphere: fitted within a hundredth of the resolution
    // its interpolation strayed to one side all along, and the lens
    // measured 3.1e-6 relative short.
    {"cone on a sphere crossing its seam", PeerSphere(0.5, 4, 2.5, 1.5), PeerCone(3, 3, 3, 1.5, 1, 3),
     kAllBooleans},
    // A sphere touching the face x = 4 from inside at the middle of its
    // seam, the point its position against the box is first read at (all
    // four booleans raised 0x20003). The intersection, the sphere itself,
    // is measured exactly (PeerExactVolumes): the peer answers it turned
    // inside out (volume -pi/6).
    {"sphere touching a box face from inside at its seam", PeerBox(0, 0, 0, 4, 4, 2), PeerSphere(3.5, 1, 1, 0.5),
     kUnion | kDiff | kReverseDiff},
};

class PeerDegenerate : public ::testing::TestWithParam<DegenerateRow> {
 protected:
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

 private:
  int _previousCheck = 0;
};

TEST_P(PeerDegenerate, MatchesOpenCascade) {
  const DegenerateRow& row = GetParam();
  const TopoDS_Shape first = BuildPeerShape(row.first), second = BuildPeerShape(row.second);
  for (size_t o = 0; o < std::size(kOperations); ++o) {
    if (!(row.operations & (1 << static_cast<int>(kOperations[o])))) continue;
    SCOPED_TRACE(kOperationNames[o]);
    const TopoDS_Shape expected = PeerBoolean(kOperations[o], first, second);
    ASSERT_FALSE(expected.IsNull());
    ZYLGeoFactoryKRN factory;
    ZYLBody* ours1 = BuildPeerBody(factory, row.first);
    ZYLBody* ours2 = BuildPeerBody(factory, row.second);
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* result = nullptr;
    const char* errorClass = nullptr;
    const uint32_t raised = RaisedId([&] { result = PeerRunOurs(op, kOperations[o], ours1, ours2); }, &errorClass);
    if (raised) {
      ADD_FAILURE() << "raises 0x" << std::hex << raised << " " << (errorClass ? errorClass : "");
      continue;
    }
    if (PeerIsEmpty(expected)) {
      EXPECT_EQ(result, nullptr);
      continue;
    }
    ASSERT_NE(result, nullptr);
    ExpectPeerMatch(result, expected, row.counts[o]);
  }
}

// A sphere whose seam meridian touches a cylinder's wall at the equator,
// the wall tangent to the meridian's plane along x = 4: the meridian lies
// within the resolution of the wall from z = 1.70 to 2.30, and the
// closed intersection curve runs along it there, in pieces of coincident
// curves. The simplification linked every joint of that chain into one
// class without an end, which no edge can be made of (0x2000d in the
// intersection and the cylinder minus the sphere): the joint that closes
// the chain stays. Each boolean is the peer's solid, cell for cell: the
// stretch where the seam runs within the resolution of the wall is the
// one point where they touch, so the curve is one closed edge, as the
// peer's, not pieces along the seam.
TEST(PeerDegenerateContact, ASphereSeamTouchingACylinderWallCombines) {
  const PeerSolid sphere = PeerSphere(2.5, 3.5, 2, 1.5), cylinder = PeerCylinder(4, 4, 0, 0.5, 4);
  const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  for (size_t o = 0; o < std::size(kOperations); ++o) {
    SCOPED_TRACE(kOperationNames[o]);
    const TopoDS_Shape expected = PeerBoolean(kOperations[o], BuildPeerShape(sphere), BuildPeerShape(cylinder));
    ASSERT_FALSE(expected.IsNull());
    ZYLGeoFactoryKRN factory;
    ZYLBody* result = PeerRunFresh(factory, kOperations[o], sphere, cylinder);
    ASSERT_NE(result, nullptr);
    ExpectPeerMatch(result, expected);
  }
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
}

// The chain of booleans from solids[0], operation k with solids[k + 1], in
// both kernels: our last result (null, with a failure, when a step raises
// or gives none) and the peer's in expected.
ZYLBody* DegenerateChain(ZYLGeoFactory& factory, const std::vector<PeerSolid>& solids,
                         const std::vector<PeerOperation>& operations, TopoDS_Shape& expected) {
  expected = BuildPeerShape(solids[0]);
  ZYLBody* ours = BuildPeerBody(factory, solids[0]);
  for (size_t s = 0; s < operations.size(); ++s) {
    expected = PeerBoolean(operations[s], expected, BuildPeerShape(solids[s + 1]));
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* result = nullptr;
    const uint32_t raised =
        RaisedId([&] { result = PeerRunOurs(op, operations[s], ours, BuildPeerBody(factory, solids[s + 1])); });
    if (raised || !result) {
      ADD_FAILURE() << "step " << s + 1 << (raised ? " raises" : " gives nothing");
      return nullptr;
    }
    ours = result;
  }
  return ours;
}

// A cylinder standing on the box's bottom plane, touching the face y = 0
// along a line from outside and across the face x = 4: the vertex where
// the line meets the bottom bounds the confused edges of the two bottoms,
// and the union runs. Volume and validity are the peer's. The side left
// outside the box crosses the cylinder's seam: it is one face, as the
// peer's, and the arcs of its caps on either side of the seam's ends are
// one edge each. The peer keeps the line where the side touches the face
// y = 0 from inside as an edge in that face, from (3, 0, 0), where it
// cuts the bottom's edge, to (3, 0, 1): two edges and two vertices more
// than ours, which leaves the face whole.
TEST(PeerDegenerateContact, ACylinderTouchingAFaceAlongALineJoinsTheBox) {
  const PeerSolid box = PeerBox(0, 0, 0, 4, 4, 2), cylinder = PeerCylinder(3, 1.5, 0, 1.5, 1);
  const TopoDS_Shape expected = PeerBoolean(PeerOperation::Union, BuildPeerShape(box), BuildPeerShape(cylinder));
  ZYLGeoFactoryKRN factory;
  ZYLBody* result = PeerRunFresh(factory, PeerOperation::Union, box, cylinder);
  ASSERT_NE(result, nullptr);
  ExpectPeerSolid(result, PeerVolume(expected));
  const PeerCounts peer = PeerCountShape(expected);
  EXPECT_EQ(PeerCountBody(result), (PeerCounts{peer.faces, peer.edges - 2, peer.vertices - 2}));
  const auto verticesOnTheContactLine = [](const TopoDS_Shape& shape) {
    int32_t count = 0;
    TopTools_IndexedMapOfShape vertices;
    TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
    for (int i = 1; i <= vertices.Extent(); ++i) {
      const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(vertices(i)));
      if (p.Distance(gp_Pnt(3, 0, 0)) < 1e-6 || p.Distance(gp_Pnt(3, 0, 1)) < 1e-6) ++count;
    }
    return count;
  };
  EXPECT_EQ(verticesOnTheContactLine(expected), 2);
  EXPECT_EQ(verticesOnTheContactLine(PeerShapeOfBody(result).shape), 0);
}

// The intersection of the box with a sphere inside it touching its faces
// at the middle of the seam (and at the pole) is the sphere as it was:
// one face, its seam and the two poles.
TEST(PeerDegenerateContact, ASphereTouchingAFaceAtItsSeamFromInsideIsItsIntersection) {
  constexpr double kRadius = 0.5;
  const double volume = 4.0 / 3.0 * ZYLPI * kRadius * kRadius * kRadius;
  for (const PeerSolid& sphere : {PeerSphere(3.5, 3, 1, kRadius), PeerSphere(3.5, 3, 0.5, kRadius)}) {
    ZYLGeoFactoryKRN factory;
    ZYLBody* result = PeerRunFresh(factory, PeerOperation::Inter, PeerBox(0, 0, 0, 4, 4, 2), sphere);
    ASSERT_NE(result, nullptr);
    ExpectPeerSolid(result, volume);
    EXPECT_EQ(PeerCountBody(result), PeerCountShape(BuildPeerShape(sphere)));
  }
}

// A sphere centred on the face y = 0, its seam meridian in that face's
// plane, the middle of the seam touching the box's edge x = 4 (and, for
// the second, its north pole on the top edge): the intersection is the
// half sphere, its half disc on y = 0 bounded by the seam's half and the
// opposite meridian, parted at the poles. The seam's two pieces beside
// the contact lie on two approximated p-curves that do not reach each
// other: one edge was rebuilt on the other's p-curve, its pole found
// nowhere on it (0x2000d); they are joined instead. The peer's solid is
// turned inside out (a negative volume): the closed form stands for it.
TEST(PeerDegenerateContact, ASphereSeamInAFaceTouchingItsEdgeIsTheHalfSphere) {
  constexpr double kRadius = 0.5;
  const double volume = 2.0 / 3.0 * ZYLPI * kRadius * kRadius * kRadius;
  for (const PeerSolid& sphere : {PeerSphere(3.5, 0, 1, kRadius), PeerSphere(3.5, 0, 1.5, kRadius)}) {
    ZYLGeoFactoryKRN factory;
    ZYLBody* result = PeerRunFresh(factory, PeerOperation::Inter, PeerBox(0, 0, 0, 4, 4, 2), sphere);
    ASSERT_NE(result, nullptr);
    ExpectPeerSolid(result, volume);
    EXPECT_EQ(PeerCountBody(result), (PeerCounts{2, 2, 2}));
  }
}

// A sphere standing on the box's bottom plane from inside, across the
// box's top and its face y = 4 (seed 33's first step): its pole touches
// the bottom face at (2, 3, 0). The union is the peer's solid, cell for
// cell, but for that point: the peer keeps it as an internal vertex of the
// bottom face, bounding no edge; ours leaves the face as it was.
TEST(PeerDegenerateContact, ASpherePoleTouchingAFaceFromInsideLeavesNoVertex) {
  const PeerSolid box = PeerBox(0, 0, 0, 4, 4, 2), sphere = PeerSphere(2, 3, 1.5, 1.5);
  const TopoDS_Shape expected = PeerBoolean(PeerOperation::Union, BuildPeerShape(box), BuildPeerShape(sphere));
  ZYLGeoFactoryKRN factory;
  ZYLBody* result = PeerRunFresh(factory, PeerOperation::Union, box, sphere);
  ASSERT_NE(result, nullptr);
  ExpectPeerSolid(result, PeerVolume(expected));
  const PeerCounts peer = PeerCountShape(expected);
  EXPECT_EQ(PeerCountBody(result), (PeerCounts{peer.faces, peer.edges, peer.vertices - 1}));
  const auto atThePole = [](const TopoDS_Shape& shape, int32_t& internal) {
    int32_t count = 0;
    internal = 0;
    TopTools_IndexedDataMapOfShapeListOfShape edgesOf;
    TopExp::MapShapesAndAncestors(shape, TopAbs_VERTEX, TopAbs_EDGE, edgesOf);
    for (int i = 1; i <= edgesOf.Extent(); ++i) {
      const TopoDS_Shape& vertex = edgesOf.FindKey(i);
      if (BRep_Tool::Pnt(TopoDS::Vertex(vertex)).Distance(gp_Pnt(2, 3, 0)) >= 1e-6) continue;
      ++count;
      if (vertex.Orientation() == TopAbs_INTERNAL && edgesOf(i).IsEmpty()) ++internal;
    }
    return count;
  };
  int32_t internal = 0;
  EXPECT_EQ(atThePole(expected, internal), 1);
  EXPECT_EQ(internal, 1);
  EXPECT_EQ(atThePole(PeerShapeOfBody(result).shape, internal), 0);
}

// A hole of a cylinder touching the face y = 4 along a line from inside,
// its top above the block, cut from a block that a cone and a sphere were
// added to (a random chain's third step). Ours is the peer's solid, its
// volume and validity; the peer keeps the line of contact, from (1, 4,
// 1.5) on the hole's bottom to (1, 4, 2) on the block's top edge, as an
// edge, with a vertex where it meets the bottom's circle (one face, two
// edges and one vertex more than ours in all); ours has no edge there,
// only the top's circle touching the edge y = 4 at (1, 4, 2).
TEST(PeerDegenerateContact, AHoleTouchingAFaceAlongALineFromInsideIsThePeersSolid) {
  ZYLGeoFactoryKRN factory;
  TopoDS_Shape expected;
  ZYLBody* ours = DegenerateChain(factory,
                                  {PeerBox(0, 0, 0, 4, 4, 2), PeerCone(1, 3, 2, 0.5, 1, 3), PeerSphere(0, 0.5, 1, 1.5),
                                   PeerCylinder(1, 3.5, 1.5, 0.5, 1)},
                                  {PeerOperation::Union, PeerOperation::Union, PeerOperation::Diff}, expected);
  ASSERT_NE(ours, nullptr);
  ExpectPeerSolid(ours, PeerVolume(expected));
  const PeerCounts peer = PeerCountShape(expected);
  EXPECT_EQ(PeerCountBody(ours), (PeerCounts{peer.faces - 1, peer.edges - 2, peer.vertices - 1}));
  const auto onTheContactLine = [](const TopoDS_Shape& shape) {
    int32_t count = 0;
    TopTools_IndexedMapOfShape vertices;
    TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
    for (int i = 1; i <= vertices.Extent(); ++i) {
      const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(vertices(i)));
      if (std::abs(p.X() - 1) < 1e-6 && std::abs(p.Y() - 4) < 1e-6) ++count;
    }
    return count;
  };
  const TopoDS_Shape mine = PeerShapeOfBody(ours).shape;
  EXPECT_EQ(onTheContactLine(expected), 2);
  EXPECT_EQ(onTheContactLine(mine), 1);
  const ZYLMathPoint bottom(1, 4, 1.5), top(1, 4, 2);
  EXPECT_FALSE(PeerEdgeOfShape(expected, bottom, top).IsNull());
  EXPECT_TRUE(PeerEdgeOfShape(mine, bottom, top).IsNull());
}

// A cylinder standing in the box from its middle height to above its top,
// touching the face x = 4 from inside along its seam (a random chain's
// first step): the top's circle is one closed edge on the vertex (4, 1.5,
// 2) where it touches the top's edge x = 4, so the top's one loop passes
// twice through that vertex. Ours is the peer's solid, its volume and
// validity (the converter gives the circle a wire of its own); the peer
// keeps the line of contact, from (4, 1.5, 1) to (4, 1.5, 2), as an edge
// in the face x = 4: one edge and one vertex more than ours.
TEST(PeerDegenerateContact, ACylinderTouchingAFaceOnItsSeamJoinsTheBox) {
  const PeerSolid box = PeerBox(0, 0, 0, 4, 4, 2), cylinder = PeerCylinder(3, 1.5, 1, 1, 2);
  const TopoDS_Shape expected = PeerBoolean(PeerOperation::Union, BuildPeerShape(box), BuildPeerShape(cylinder));
  ZYLGeoFactoryKRN factory;
  ZYLBody* result = PeerRunFresh(factory, PeerOperation::Union, box, cylinder);
  ASSERT_NE(result, nullptr);
  ExpectPeerSolid(result, PeerVolume(expected));
  const PeerCounts peer = PeerCountShape(expected);
  EXPECT_EQ(PeerCountBody(result), (PeerCounts{peer.faces, peer.edges - 1, peer.vertices - 1}));
  const ZYLMathPoint bottom(4, 1.5, 1), top(4, 1.5, 2);
  EXPECT_FALSE(PeerEdgeOfShape(expected, bottom, top).IsNull());
  EXPECT_TRUE(PeerEdgeOfShape(PeerShapeOfBody(result).shape, bottom, top).IsNull());
}

// Two cones standing on the plane z = -0.5, their base circles tangent at
// (0.5, 1, -0.5), the second cut from a block the first was added to (a
// random chain): their intersection curve touches the base plane at that
// point, and lies within the resolution of it over 0.0075 about it. The
// curve's two branches end there on the first base circle at one vertex,
// the peer's cells (the general slice once answered where they cross that
// circle as a common part, and ours joined them by a piece of it: one edge
// and one vertex more). The branches' p-curves on the second cone run on
// past their last knot to those ends: the volume and validity are the
// peer's (the converter took the curves only up to their knots, and the
// measure was 2.8e-6 relative off).
TEST(PeerDegenerateContact, TwoConesOnBaseCirclesTouchingAtAPointAreThePeersSolid) {
  ZYLGeoFactoryKRN factory;
  TopoDS_Shape expected;
  ZYLBody* ours = DegenerateChain(factory,
                                  {PeerBox(0, 0, 0, 4, 4, 2), PeerBox(0, 0, 0.5, 1.5, 1.5, 1.5),
                                   PeerCone(0.5, 0, -0.5, 1, 0.5, 3), PeerCone(0.5, 1.5, -0.5, 0.5, 1, 2.5)},
                                  {PeerOperation::Union, PeerOperation::Union, PeerOperation::Diff}, expected);
  ASSERT_NE(ours, nullptr);
  ExpectPeerSolid(ours, PeerVolume(expected));
  EXPECT_EQ(PeerCountBody(ours), PeerCountShapeAsOurs(expected));
}

// A frozen body whose vertices hold plain points, as the converter from
// Open CASCADE makes them, is an operand like one whose vertices gather
// their points in macro points: a slab on a box's top or inside it under
// the top gives the peer's result with every boolean, the slab frozen or
// not, first or second (a frozen plain point once reached the engine
// where it writes the run's macro point of a vertex, and the union raised
// 0x2000d).
TEST(PeerDegenerateContact, VerticesHoldingPlainPointsCombineAsAnyOther) {
  const PeerSolid box = PeerBox(0, 0, 0, 10, 10, 10);
  const struct {
    const char* name;
    PeerSolid slab;
  } rows[] = {
      {"on the whole top", PeerBox(0, 0, 10, 10, 10, 1)},
      {"on a piece of the top", PeerBox(2, 2, 10, 5, 6, 1)},
      {"inside under the whole top", PeerBox(0, 0, 9, 10, 10, 1)},
  };
  for (const auto& row : rows)
    for (const bool frozen : {true, false})
      for (const bool slabFirst : {false, true})
        for (size_t o = 0; o < std::size(kOperations); ++o) {
          SCOPED_TRACE(std::string(row.name) + (frozen ? ", frozen, " : ", ") + (slabFirst ? "slab first, " : "") +
                       kOperationNames[o]);
          const TopoDS_Shape boxShape = BuildPeerShape(box), slabShape = BuildPeerShape(row.slab);
          const TopoDS_Shape expected = slabFirst ? PeerBoolean(kOperations[o], slabShape, boxShape)
                                                  : PeerBoolean(kOperations[o], boxShape, slabShape);
          ZYLGeoFactoryKRN factory;
          ZYLBody* block = BuildPeerBody(factory, box);
          ZYLBody* slab = BuildPeerBody(factory, row.slab);
          ZYLListPtrZYLCell vertices;
          slab->GetAllCells(vertices, 0);
          for (int32_t i = 1; i <= vertices.Size(); ++i) {
            auto* vertex = dynamic_cast<ZYLCXVertex*>(vertices[i]->GetImpl());
            ASSERT_NE(vertex, nullptr);
            vertex->SetPoint(factory.CreateCartesianPoint(vertex->GetPoint()->GetMathPoint()));
          }
          if (frozen) slab->Freeze();
          ZYLTopologicalOperator op(&factory, nullptr, nullptr);
          ZYLBody* result = nullptr;
          ASSERT_EQ(RaisedId([&] {
                      result = slabFirst ? PeerRunOurs(op, kOperations[o], slab, block)
                                         : PeerRunOurs(op, kOperations[o], block, slab);
                    }),
                    0u);
          if (PeerIsEmpty(expected)) {
            EXPECT_EQ(result, nullptr);
            continue;
          }
          ASSERT_NE(result, nullptr);
          ExpectPeerMatch(result, expected);
        }
}

// Each loop of a boolean's result closes in its surface's parameters, or
// the boolean refuses the result (0x20006) rather than answer a face that
// encloses no area. A cylinder's wall runs up its seam on one side and
// down it on the other: its loop closes; with both uses of the seam on one
// side (as a cut once left a wall tangent to another cylinder along the
// seam) it is closed in space, but the loop jumps a whole turn in the
// parameters where the seam meets each cap's circle.
TEST(PeerDegenerateContact, ALoopTakingBothSidesOfASeamOnOneLeavesAParameterGap) {
  ZYLGeoFactoryKRN factory;
  ZYLBody* cylinder = BuildPeerBody(factory, PeerCylinder(0, 0, 0, 1, 2));
  const double tolerance = 10 * factory.GetResolution();
  ZYLListPtrZYLCell faces;
  cylinder->GetAllCells(faces, 2);
  ZYLCXEdgeDomain* wall = nullptr;
  ZYLSubdBoundingEdge* seamUses[2] = {};
  for (int i = 1; i <= faces.Size() && !wall; ++i) {
    auto* face = dynamic_cast<ZYLCXCell*>(faces[i]->GetImpl());
    ASSERT_NE(face, nullptr);
    for (int32_t rank = 1; rank <= face->GetNbDomains(); ++rank) {
      auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(face->GetDomain(rank)->GetImpl());
      ZYLSubdBoundingEdge* first = loop ? loop->GetFirstEdge() : nullptr;
      if (!first) continue;
      std::vector<ZYLSubdBoundingEdge*> uses;
      ZYLSubdBoundingEdge* use = first;
      do {
        uses.push_back(use);
        use = use->GetNextInEdgeDomain();
      } while (use && use != first);
      for (size_t a = 0; a < uses.size() && !wall; ++a)
        for (size_t b = a + 1; b < uses.size() && !wall; ++b)
          if (uses[a]->GetClass() == uses[b]->GetClass()) {
            wall = loop;
            seamUses[0] = uses[a], seamUses[1] = uses[b];
          }
    }
  }
  ASSERT_NE(wall, nullptr);
  ZYLCurve* const own = seamUses[1]->GetSupportCurve();
  ASSERT_NE(own, seamUses[0]->GetSupportCurve());
  own->AddReference(static_cast<ZYLKRNObject*>(nullptr));
  EXPECT_FALSE(wall->LeavesParameterGap(tolerance));
  seamUses[1]->SetSupportCurve(seamUses[0]->GetSupportCurve());
  EXPECT_TRUE(wall->LeavesParameterGap(tolerance));
  seamUses[1]->SetSupportCurve(own);
  own->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
  EXPECT_FALSE(wall->LeavesParameterGap(tolerance));
}

// The peer's counts as our rules count them take off exactly the cells
// its representation adds, and nothing where ours has the same cells: each
// case the cells the peer's result loses that way, and our result has
// what is left.
TEST(PeerCountsAsOurs, TakeOffOnlyWhatThePeerAloneKeeps) {
  struct Case {
    const char* name;
    PeerSolid first, second;
    PeerOperation operation;
    PeerCounts lost;
  };
  const Case cases[] = {
      // The pole's vertex, alone inside the bottom face.
      {"point contact", PeerBox(0, 0, 0, 4, 4, 2), PeerSphere(2, 3, 1.5, 1.5), PeerOperation::Union, {0, 0, 1}},
      // The line (3, 0, 0)-(3, 0, 1) inside the face y = 0, dangling from
      // the bottom edge, which it cuts in two.
      {"line of contact in a face", PeerBox(0, 0, 0, 4, 4, 2), PeerCylinder(3, 1.5, 0, 1.5, 1),
       PeerOperation::Union, {0, 2, 2}},
      // The hole's wall touching the face x = 0 from inside: the line parts
      // the wall in two faces and the bottom circle in two arcs.
      {"line of contact parting a wall", PeerBox(0, 0, 0, 4, 4, 2), PeerCylinder(1, 2.5, 1.5, 1, 1),
       PeerOperation::Diff, {1, 2, 1}},
      // The hole's wall touching the faces x = 0 and y = 4 along lines: the
      // peer parts it in two faces there, the corner's and the rest, which
      // runs across the wall's seam with no edge there, and each circle in
      // two arcs at the lines. Ours is one wall round its turn holding its
      // seam, whose vertex parts the top circle's longer arc; the top face
      // is two faces for both, the corner's between the touching points and
      // the rest.
      {"lines of contact closing a wall round its turn", PeerBox(0, 0, 0, 4, 4, 2),
       PeerCylinder(1.5, 2.5, 0.5, 1.5, 2), PeerOperation::Diff, {1, 1, 0}},
      // The same at the corner on x = 0 and y = 0, where the peer's faces
      // lie on a trimmed surface.
      {"lines of contact closing a wall at the origin's corner", PeerBox(0, 0, 0, 4, 4, 2),
       PeerCylinder(1.5, 1.5, 0.5, 1.5, 2), PeerOperation::Diff, {1, 1, 0}},
      // A wall touching all four sides, one line on its seam: the peer's
      // four faces are one wall, parted at the seam line alone, closing no
      // turn.
      {"lines of contact on four sides, one the seam", PeerBox(0, 0, 0, 4, 4, 2), PeerCylinder(2, 2, 0.5, 2, 2),
       PeerOperation::Diff, {3, 6, 3}},
      // The line of contact is the hole's seam: an edge of ours too.
      {"line of contact on a seam", PeerBox(0, 0, 0, 4, 4, 2), PeerCylinder(3.5, 2.5, 0.5, 0.5, 2.5),
       PeerOperation::Diff, {0, 0, 0}},
      // The box's face x = 2 touching the cylinder's wall along its seam from
      // z = 1 up to the top: the line is the wall's seam for us too; the
      // peer cuts the seam at (2, 1, 1), where the box's bottom edge
      // touches the wall, and that edge in two.
      {"line of contact ending inside a seam", PeerBox(2, 0, 1, 2, 2, 2), PeerCylinder(1, 1, 0, 1, 2),
       PeerOperation::Union, {0, 2, 1}},
      // The box's edge x = 2, y = 2 touching the wall from z = 1 up to the
      // top circle: the peer holds that piece inside the wall too and cuts
      // the edge and the circle at (2, 2, 2), where they touch. Ours keeps
      // the box's edge whole and the wall and its circle whole.
      {"box edge touching a wall up to its top circle", PeerCylinder(3, 2, 0, 1, 2), PeerBox(0, 2, 1, 2, 2, 2),
       PeerOperation::Union, {0, 2, 1}},
      // The line where two walls touch, inside the taller one: ours keeps it.
      {"line of contact between walls", PeerCylinder(0, 0, 0, 1, 2), PeerCylinder(0, 2, -1, 1, 4),
       PeerOperation::Union, {0, 0, 0}},
      // The line (1.5, 2, 0.5)-(1.5, 2, 2) where a cylinder the difference
      // takes nothing from touches the wall from outside: the peer keeps it
      // inside the wall, from the top circle, which it cuts in two, down to
      // a vertex of its own; ours is the plain cylinder.
      {"line of contact inside a wall", PeerCylinder(3, 2, 0, 1.5, 2), PeerCylinder(0.5, 2, 0.5, 1, 1.5),
       PeerOperation::Diff, {0, 2, 2}},
      // Two faces of a quarter sphere parted at its seam meridian, from
      // the north pole down to the equator, and from the south pole up:
      // ours is one face either way, the meridian bounds nothing and the
      // equator's two arcs are one.
      {"sphere parted at its seam from the north pole", PeerBox(0, 0, 0, 2, 2, 2), PeerSphere(0, 1, 0, 0.5),
       PeerOperation::Inter, {1, 2, 1}},
      {"sphere parted at its seam from the south pole", PeerBox(0, 0, -2, 2, 2, 2), PeerSphere(0, 1, 0, 0.5),
       PeerOperation::Inter, {1, 2, 1}},
      // A sphere whose seam lies in a face's plane: the faces either side of
      // the meridian away from the poles are two for us as well.
      {"sphere seam away from the poles", PeerBox(0, 0, 0, 2, 2, 2), PeerSphere(1, 0, 1, 1.2),
       PeerOperation::Union, {0, 0, 0}},
      // A pole touching a cap circle away from its seam: the peer's union
      // cuts the circle at the pole's vertex; its difference, where the
      // sphere takes nothing, does not.
      {"pole on a circle", PeerCylinder(0, 0, 0, 0.5, 2), PeerSphere(0, 0.5, 2.5, 0.5), PeerOperation::Union,
       {0, 1, 0}},
      {"pole on a circle, nothing taken", PeerCylinder(0, 0, 0, 0.5, 2), PeerSphere(0, 0.5, 2.5, 0.5),
       PeerOperation::Diff, {0, 0, 0}},
      // A plain corner cut.
      {"general position", PeerBox(0, 0, 0, 2, 2, 2), PeerBox(1, 1, 1, 2, 2, 2), PeerOperation::Diff, {0, 0, 0}},
      // A cone's base circle touching the bottom edge on x = 0 from inside,
      // its wall crossing that face: the wall left goes round its whole
      // turn touching itself at (0, 1.5, 0), one face holding its seam for
      // the peer, two faces for us (parted at the seam and that vertex).
      {"wall round its turn touching itself", PeerBox(0, 0, 0, 4, 4, 2), PeerCone(1, 1.5, 0, 1, 1.5, 1),
       PeerOperation::Inter, {-1, 0, 0}},
      // A hole's whole wall holds its seam, its circles alone at the seam's
      // ends: one face for both.
      {"whole wall with its seam", PeerBox(0, 0, 0, 4, 4, 2), PeerCylinder(2, 2, -1, 1, 4), PeerOperation::Diff,
       {0, 0, 0}},
  };
  const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TopoDS_Shape peer = PeerBoolean(c.operation, BuildPeerShape(c.first), BuildPeerShape(c.second));
    ASSERT_FALSE(peer.IsNull());
    const PeerCounts all = PeerCountShape(peer), asOurs = PeerCountShapeAsOurs(peer);
    EXPECT_EQ((PeerCounts{all.faces - asOurs.faces, all.edges - asOurs.edges, all.vertices - asOurs.vertices}),
              c.lost);
    ZYLGeoFactoryKRN factory;
    ZYLBody* ours = PeerRunFresh(factory, c.operation, c.first, c.second);
    ASSERT_NE(ours, nullptr);
    EXPECT_EQ(PeerCountBody(ours), asOurs);
  }
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
}

INSTANTIATE_TEST_SUITE_P(Rows, PeerDegenerate, ::testing::ValuesIn(kDegenerateRows), RowName());

}  // namespace
