// Peer solids: one description of a box, a cylinder or a sphere built in
// both kernels with the same cells, and the measures that compare a body
// of ours with an Open CASCADE shape.
// Role: the boolean tests (and the bench) run one operation in both
// kernels on the same inputs and compare volumes, distinct cell counts and
// validity. The check-up tests can use the same support for their own
// peer table: build a body from a description, apply one mutation to it,
// and compare its counts and measures with the peer shape's.
// Layout: PeerSolid describes a solid; BuildPeerBody makes it through a
// geometric factory (planes, cylinders and spheres with p-curves on both
// sides of every edge, edge curves merged from them, macro points at the
// vertices; the shell along its volume, each face's use against the
// material, as the booleans take their operands), BuildPeerShape makes it
// with Open CASCADE's primitives. The
// cells agree: a box has 6 faces, 12 edges, 8 vertices; a cylinder (axis
// along z) 3/3/2: two caps, two circles, one seam, a vertex on each
// circle at angle 0; a sphere 1/1/2: one face, its seam from pole to pole
// (at angle 0), the two poles; a prism over n corners (n + 2)/3n/2n. Our cells are counted on our own body
// (PeerCountBody: distinct cells, degenerated edges not counted, a seam
// once), Open CASCADE's on its shape (PeerCountShape, alike).
// PeerShapeOfBody converts the analytic faces of a body (planes,
// cylinders, spheres; p-lines, p-circles and p-nurbs on them) into an
// Open CASCADE solid per volume; it is used only to measure (BRepGProp,
// BRepCheck_Analyzer), never to answer what the body is.
// Lifetime: a body belongs to its factory, a shape to itself (handles).
// BuildPeerPatchBody and BuildPeerPatchFace make an open cylindrical
// patch, a skin tool, from one description in both kernels.
// Failures: BuildPeerBody raises the factory's and the model's errors on
// a degenerate description; PeerShapeOfBody answers an empty shape and
// says why in its failure text for a face it cannot convert (another
// surface, a use without p-curve); it never raises.
#ifndef TestPeerSolids_h
#define TestPeerSolids_h

#include <cstdint>
#include <string>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "ZYLMathVector.h"

class ZYLBody;
class ZYLCXShell;
class ZYLGeoFactory;
class ZYLTopologicalOperator;

enum class PeerKind : uint8_t { Box, Cylinder, Sphere, Prism };

// origin: a box's low corner, a cylinder's or a prism's bottom centre, a
// sphere's centre. Box: a, b, c its sizes along x, y, z. Cylinder: a its
// radius, b its height along axis (z unless given; the vertices and the
// seam at angle 0 of PeerCylinderFrame's x). Sphere: a its radius. Prism
// over a regular polygon of sides corners: a the polygon's radius, b the
// height (along z), c the angle of its first corner.
struct PeerSolid {
  PeerKind kind;
  ZYLMathPoint origin;
  double a;
  double b;
  double c;
  int32_t sides = 0;
  ZYLMathVector axis = ZYLMathVector(0, 0, 1);
};

inline PeerSolid PeerBox(double x, double y, double z, double dx, double dy, double dz) {
  return {PeerKind::Box, ZYLMathPoint(x, y, z), dx, dy, dz};
}
inline PeerSolid PeerCylinder(double x, double y, double z, double radius, double height) {
  return {PeerKind::Cylinder, ZYLMathPoint(x, y, z), radius, height, 0};
}
// A cylinder along axis (any length but zero).
inline PeerSolid PeerCylinderAlong(double x, double y, double z, const ZYLMathVector& axis, double radius,
                                   double height) {
  return {PeerKind::Cylinder, ZYLMathPoint(x, y, z), radius, height, 0, 0, axis};
}
inline PeerSolid PeerSphere(double x, double y, double z, double radius) {
  return {PeerKind::Sphere, ZYLMathPoint(x, y, z), radius, 0, 0};
}
inline PeerSolid PeerPrism(double x, double y, double z, int32_t sides, double radius, double height, double turn) {
  return {PeerKind::Prism, ZYLMathPoint(x, y, z), radius, height, turn, sides};
}

// Distinct cells.
struct PeerCounts {
  int32_t faces = 0;
  int32_t edges = 0;
  int32_t vertices = 0;
  bool operator==(const PeerCounts&) const = default;
};

// A cylinder's right-handed unit frame in both kernels: z along its axis,
// x the direction of angle 0 (x of the world for an axis along z of the
// world either way, else z of the world ^ axis, normed), y = z ^ x.
void PeerCylinderFrame(const PeerSolid& solid, ZYLMathVector& x, ZYLMathVector& y, ZYLMathVector& z);

// The body of one lump, one volume, one outer shell.
ZYLBody* BuildPeerBody(ZYLGeoFactory& factory, const PeerSolid& solid);
// The solid as one more lump of body.
void AddPeerSolid(ZYLGeoFactory& factory, ZYLBody* body, const PeerSolid& solid);
// The solid made by Open CASCADE's primitive.
TopoDS_Shape BuildPeerShape(const PeerSolid& solid);

PeerCounts PeerCountBody(ZYLBody* body);
PeerCounts PeerCountShape(const TopoDS_Shape& shape);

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
// p-lines on both sides of every edge, merged edge curves), and as an
// Open CASCADE solid whose faces share their edges.
ZYLBody* BuildPeerPolyhedronBody(ZYLGeoFactory& factory, const PeerPolyhedron& polyhedron);
TopoDS_Shape BuildPeerPolyhedronShape(const PeerPolyhedron& polyhedron);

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
// anticlockwise in the parameters. And the same face in Open CASCADE
// (the face of the cylindrical surface over the same parameters).
ZYLBody* BuildPeerPatchBody(ZYLGeoFactory& factory, const PeerPatch& patch);
TopoDS_Shape BuildPeerPatchFace(const PeerPatch& patch);
// Whether point lies on the side the patch's normal points to (farther
// from the axis than the radius).
bool PeerPatchOutside(const PeerPatch& patch, const ZYLMathPoint& point);

// The shells of the body's volumes, volume after volume.
std::vector<ZYLCXShell*> PeerShells(ZYLBody* body);

struct PeerConversion {
  TopoDS_Shape shape;    // a compound of one solid per volume, empty on failure
  std::string failure;   // why the conversion failed (empty on success)
};
PeerConversion PeerShapeOfBody(ZYLBody* body);

// The four booleans as the peer table names them: union, intersection,
// first minus second, second minus first.
enum class PeerOperation : uint8_t { Union, Inter, Diff, ReverseDiff };
// Open CASCADE's boolean (BRepAlgoAPI_*) of first and second, simplified
// by SimplifyResult; empty when the operation fails.
TopoDS_Shape PeerBoolean(PeerOperation operation, const TopoDS_Shape& first, const TopoDS_Shape& second);
// Our boolean of the same name, through op.
ZYLBody* PeerRunOurs(ZYLTopologicalOperator& op, PeerOperation operation, ZYLBody* first, ZYLBody* second);
// Whether the shape holds no solid.
bool PeerIsEmpty(const TopoDS_Shape& shape);
// V - E + F - H of each shell of the shape (distinct cells, degenerated
// edges not counted, H the wires of its faces beyond each face's first),
// in increasing order: 2 - 2g for a shell of genus g.
std::vector<int32_t> PeerShapeCharacteristics(const TopoDS_Shape& shape);
// The same for the shells of our body (SubdShellEuler's count).
std::vector<int32_t> PeerBodyCharacteristics(ZYLBody* body);

// The volume BRepGProp computes.
double PeerVolume(const TopoDS_Shape& shape);
// The area of the shape's faces BRepGProp computes.
double PeerArea(const TopoDS_Shape& shape);
// BRepCheck_Analyzer's answer, and every shell of the shape closed.
bool PeerValid(const TopoDS_Shape& shape);

#endif
