// Peer solids: one description of a box, a cylinder, a cone frustum, a
// sphere or a torus built in both kernels with the same cells, and the
// measures that compare a body of ours with an Open CASCADE shape.
// Role: the boolean tests (and the bench) run one operation in both
// kernels on the same inputs and compare volumes, distinct cell counts and
// validity. The check-up tests can use the same support for their own
// peer table: build a body from a description, apply one mutation to it,
// and compare its counts and measures with the peer shape's.
// Layout: PeerSolid describes a solid; BuildPeerBody makes it through a
// geometric factory (TestPeerBodies.h), BuildPeerShape with Open CASCADE's
// primitives, with the same cells. Our cells are counted on our own body
// (PeerCountBody: distinct cells, degenerated edges not counted, a seam
// once), Open CASCADE's on its shape (PeerCountShape, alike).
// PeerShapeOfBody converts the analytic faces of a body (planes,
// cylinders, cones, spheres, tori; p-lines, p-circles and p-nurbs on
// them) into an Open CASCADE solid per volume; it is used only to measure
// (BRepGProp, BRepCheck_Analyzer), never to answer what the body is.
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

#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>

#include "TestPeerBodies.h"
#include "ZYLMathVector.h"

class ZYLBody;
class ZYLCXShell;
class ZYLGeoFactory;
class ZYLTopologicalOperator;

// Distinct cells.
struct PeerCounts {
  int32_t faces = 0;
  int32_t edges = 0;
  int32_t vertices = 0;
  bool operator==(const PeerCounts&) const = default;
};

// The solid made by Open CASCADE's primitive.
TopoDS_Shape BuildPeerShape(const PeerSolid& solid);

PeerCounts PeerCountBody(ZYLBody* body);
PeerCounts PeerCountShape(const TopoDS_Shape& shape);
// The peer's counts as our resolution rules count the same solid: a
// vertex no edge reaches (a point contact) is none; an edge no longer than
// the resolution is one vertex; a line of contact that a plane face holds on
// both sides is no edge, the faces it parted on one surface one face, and at its
// ends two pieces of one line or circle meeting alone one edge; two faces
// of one sphere parted along its seam from a pole are one face; two edges
// between the same two faces meeting alone at a vertex where they run on
// (with one tangent, or to either side of it where the faces cross) are
// one edge; a wall of a closed surface holding its seam that touches itself
// at a vertex (four of its edges reach it) is two faces.
PeerCounts PeerCountShapeAsOurs(const TopoDS_Shape& shape);

// The polyhedron as an Open CASCADE solid whose faces share their edges.
TopoDS_Shape BuildPeerPolyhedronShape(const PeerPolyhedron& polyhedron);
// The patch's face in Open CASCADE (the face of the cylindrical surface
// over the same parameters).
TopoDS_Shape BuildPeerPatchFace(const PeerPatch& patch);

// The shells of the body's volumes, volume after volume.
std::vector<ZYLCXShell*> PeerShells(ZYLBody* body);

struct PeerConversion {
  TopoDS_Shape shape;    // a compound of one solid per volume, empty on failure
  std::string failure;   // why the conversion failed (empty on success)
};
PeerConversion PeerShapeOfBody(ZYLBody* body);
// The edge of the shape whose two vertices lie at the points (either way
// round, within 1e-6), empty when none.
TopoDS_Edge PeerEdgeOfShape(const TopoDS_Shape& shape, const ZYLMathPoint& from, const ZYLMathPoint& to);

// The four booleans as the peer table names them: union, intersection,
// first minus second, second minus first.
enum class PeerOperation : uint8_t { Union, Inter, Diff, ReverseDiff };
// Open CASCADE's boolean (BRepAlgoAPI_*) of first and second, simplified
// by SimplifyResult; empty when the operation fails.
TopoDS_Shape PeerBoolean(PeerOperation operation, const TopoDS_Shape& first, const TopoDS_Shape& second);
// Our boolean of the same name, through op.
ZYLBody* PeerRunOurs(ZYLTopologicalOperator& op, PeerOperation operation, ZYLBody* first, ZYLBody* second);
// A solid with a void: outer less inner (inner strictly inside outer),
// through our boolean on sound operands (PeerHoldEdgePointsAtVertices), so
// that the result passes the body check; one lump, one volume, the outer
// shell then the void's. Null when the boolean gives none; its errors pass
// through.
ZYLBody* BuildPeerBodyWithVoid(ZYLGeoFactory& factory, const PeerSolid& outer, const PeerSolid& inner);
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
// The volume integrated adaptively to a relative error of 1e-9: the fixed
// rule of PeerVolume reads faces bounded by spline p-curves up to 2e-5
// low, both kernels' solids alike; slower, for where the two disagree.
double PeerVolumeFine(const TopoDS_Shape& shape);
// The volumes of ours and of the peer's shape, read by the fixed rule,
// both reread adaptively when they are more than 1e-6 relative apart.
void PeerVolumesBeside(const TopoDS_Shape& ours, const TopoDS_Shape& peer, double& measured, double& volume);
// The area of the shape's faces BRepGProp computes.
double PeerArea(const TopoDS_Shape& shape);
// BRepCheck_Analyzer's answer, and every shell of the shape closed.
bool PeerValid(const TopoDS_Shape& shape);

#endif
