// Our side of the peer solids (TestPeerSolids.h gives Open CASCADE's): a
// description of a box, a cylinder, a cone frustum, a sphere, a torus or a
// prism, a polyhedron or an
// open cylindrical patch, built as a body through a geometric factory.
// Needs neither a test framework nor Open CASCADE: the benchmarks and the
// sample build the same solids.
// Layout: BuildPeerBody makes a solid with planes, cylinders, cones,
// spheres and tori,
// p-curves on both sides of every edge, edge curves merged from them, macro
// points at the vertices; the shell along its volume, each face's use
// against the material, as the booleans take their operands. A box has 6
// faces, 12 edges, 8 vertices; a cylinder (axis along z) 3/3/2: two caps,
// two circles, one seam, a vertex on each circle at angle 0; a cone
// frustum as a cylinder; a sphere 1/1/2: one face, its seam from pole to
// pole (at angle 0), the two poles; a split cylinder of n side faces
// (n + 2)/3n/2n; a torus (axis along z) 1/2/1: one face,
// its two seams (the outer equator and a meridian) through one vertex; a
// prism over n corners (n + 2)/3n/2n.
// Lifetime: a body belongs to its factory.
// Failures: the builders raise the factory's and the model's errors on a
// degenerate description.
#ifndef TestPeerBodies_h
#define TestPeerBodies_h

#include <cstdint>
#include <vector>

#include "ZYLKnotVector.h"
#include "ZYLMathVector.h"

class ZYLBody;
class ZYLCell;
class ZYLGeoFactory;

enum class PeerKind : uint8_t { Box, Cylinder, Sphere, Prism, Cone, Torus };

// origin: a box's low corner, a cylinder's, a cone's or a prism's bottom
// centre, a sphere's or a torus's centre. Box: a, b, c its sizes along x,
// y, z. Cylinder: a its radius, b its height along axis (z unless given; the
// vertices and the seam at angle 0 of PeerCylinderFrame's x). Cone frustum:
// a its bottom radius, b its height (axis along z), c its top radius (both
// above 0, unequal). Sphere: a its radius. Torus (axis along z): a its
// major radius, b its minor radius, c the angle of its seam meridian from
// x. Prism over a regular polygon of sides corners: a the polygon's
// radius, b the height (along z), c the angle of its first corner.
struct PeerSolid {
  PeerKind kind;
  ZYLMathPoint origin;
  double a;
  double b;
  double c;
  int32_t sides = 0;
  ZYLMathVector axis = ZYLMathVector(0, 0, 1);
  // A box's or a prism's edges on p-curves of poles (degree 1) instead of
  // p-lines, as a solid read from another kernel may have them.
  bool poledEdges = false;
};

inline PeerSolid PeerBox(double x, double y, double z, double dx, double dy, double dz) {
  return {PeerKind::Box, ZYLMathPoint(x, y, z), dx, dy, dz};
}
inline PeerSolid PeerCylinder(double x, double y, double z, double radius, double height) {
  return {PeerKind::Cylinder, ZYLMathPoint(x, y, z), radius, height, 0};
}
// A cylinder (axis along z) whose side is split along its axis into sides
// faces of equal angles, the first from angle 0 (only our body: Open
// CASCADE's primitive keeps one side face; PeerShapeOfBody converts it).
inline PeerSolid PeerSplitCylinder(double x, double y, double z, double radius, double height, int32_t sides) {
  return {PeerKind::Cylinder, ZYLMathPoint(x, y, z), radius, height, 0, sides};
}
// A cylinder along axis (any length but zero).
inline PeerSolid PeerCylinderAlong(double x, double y, double z, const ZYLMathVector& axis, double radius,
                                   double height) {
  return {PeerKind::Cylinder, ZYLMathPoint(x, y, z), radius, height, 0, 0, axis};
}
inline PeerSolid PeerSphere(double x, double y, double z, double radius) {
  return {PeerKind::Sphere, ZYLMathPoint(x, y, z), radius, 0, 0};
}
inline PeerSolid PeerCone(double x, double y, double z, double bottomRadius, double topRadius, double height) {
  return {PeerKind::Cone, ZYLMathPoint(x, y, z), bottomRadius, height, topRadius};
}
inline PeerSolid PeerTorus(double x, double y, double z, double majorRadius, double minorRadius, double turn = 0) {
  return {PeerKind::Torus, ZYLMathPoint(x, y, z), majorRadius, minorRadius, turn};
}
inline PeerSolid PeerPrism(double x, double y, double z, int32_t sides, double radius, double height, double turn) {
  return {PeerKind::Prism, ZYLMathPoint(x, y, z), radius, height, turn, sides};
}

// The same box or prism with its edges on p-curves of poles.
inline PeerSolid PeerWithPoledEdges(PeerSolid solid) {
  solid.poledEdges = true;
  return solid;
}

// The corners of a prism: bottom corner i at 0 .. n - 1, top corner i at
// n + i.
std::vector<ZYLMathPoint> PeerPrismCorners(const PeerSolid& solid);

// A cylinder's right-handed unit frame in both kernels: z along its axis,
// x the direction of angle 0 (x of the world for an axis along z of the
// world either way, else z of the world ^ axis, normed), y = z ^ x.
void PeerCylinderFrame(const PeerSolid& solid, ZYLMathVector& x, ZYLMathVector& y, ZYLMathVector& z);

// The body of one lump, one volume, one outer shell.
ZYLBody* BuildPeerBody(ZYLGeoFactory& factory, const PeerSolid& solid);
// Each vertex's macro point gains the points of the edges that end there,
// as the body check expects of a sound body (the builders keep the corner
// points only).
void PeerHoldEdgePointsAtVertices(ZYLBody* body);
// The solid as one more lump of body.
void AddPeerSolid(ZYLGeoFactory& factory, ZYLBody* body, const PeerSolid& solid);
// A closed polyhedron: its corners and its faces, each the indexes of its
// corners anticlockwise seen from outside (every face planar).
struct PeerPolyhedron {
  std::vector<ZYLMathPoint> points;
  std::vector<std::vector<int>> faces;
};
// A faceted sphere of meridians x parallels faces: quadrilaterals between
// consecutive parallels, triangles around the poles (on the axis along z).
PeerPolyhedron PeerFacetedSphere(const ZYLMathPoint& centre, double radius, int32_t meridians, int32_t parallels);
// The polyhedron as a body of one lump (the cells of a prism's: planes,
// p-lines on both sides of every edge, merged edge curves).
ZYLBody* BuildPeerPolyhedronBody(ZYLGeoFactory& factory, const PeerPolyhedron& polyhedron);

// An open patch of a cylinder: the rectangle [angleLow, angleHigh] x
// [heightLow, heightHigh] of its parameters (the angle about the axis from
// x, towards axis ^ x; the height along the unit axis from origin), bounded
// by two lines along the axis and two arcs. Its normal points away from
// the axis.
struct PeerPatch {
  ZYLMathPoint origin;
  ZYLMathVector axis;
  ZYLMathVector x;
  double radius;
  double angleLow;
  double angleHigh;
  double heightLow;
  double heightHigh;
};
// The patch as the one face of an open shell of a new skin body: its four
// corners vertices, its sides edges on p-lines of the cylinder, one loop
// anticlockwise in the parameters.
ZYLBody* BuildPeerPatchBody(ZYLGeoFactory& factory, const PeerPatch& patch);
// Whether point lies on the side the patch's normal points to (farther
// from the axis than the radius).
bool PeerPatchOutside(const PeerPatch& patch, const ZYLMathPoint& point);

// A plate over a planar outline in z = base, height along z: its outline
// anticlockwise seen from +z, a chain of segments, each from its first
// pole to the next segment's first: one pole a line, more the poles of a
// non-rational NURBS curve of knots (every pole in z = base). A line's
// wall is a plane, a curve's a tabulated cylinder over that curve (made
// anew for each plate), along +z. Faces 0 .. n - 1 the walls, n the
// bottom, n + 1 the top; (n + 2)/3n/2n.
struct PeerOutlineSegment {
  std::vector<ZYLMathPoint> poles;
  ZYLKnotVector knots;
};
ZYLBody* BuildPeerOutlinePlateBody(ZYLGeoFactory& factory, const std::vector<PeerOutlineSegment>& outline,
                                   double base, double height);
// A curve segment run the other way: poles reversed, knots mirrored (a
// line as it is).
PeerOutlineSegment PeerReversedSegment(const PeerOutlineSegment& segment);

// The edge of the body whose two vertices lie at the points (either way
// round, within 1e-6), null when none: found by a walk of every edge.
ZYLCell* PeerEdgeOfBody(ZYLBody* body, const ZYLMathPoint& from, const ZYLMathPoint& to);

#endif
