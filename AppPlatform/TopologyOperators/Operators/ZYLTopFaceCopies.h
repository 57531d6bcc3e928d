// Copies of faces on any surfaces, described to a B-rep builder: each copy
// lies on its face's surface on the same side, its loops those of the face
// (the outer one first), each use on a copy of the p-curve of the face's
// edge there; edges and vertices shared by faces are shared by their
// copies. The shell-body operator makes an open skin of them, the close
// operator a solid.
// Answers the builder's face of each source face, in order (solid 0, outer
// shell).
// A use without p-curve takes one made from its edge's curve: on a plane a
// p-line of its line, a p-circle of its circle in the plane, a p-NURBS of
// an ellipse or NURBS curve lying in it (its exact form's poles in the
// plane's parameters); on another surface a p-line of a curve running
// along an iso-line at a constant rate (the circles and generators of
// cylinders, cones, spheres and tori, the directrix of a tabulated surface
// moved along it), exactly; any other its curve projected onto the surface
// (ZYLTopPCurveProjection.h). On a surface closed along a direction the
// p-curves made lie within its limits, a seam's two uses a period apart
// (the one its loop runs up v, or back along u, with the face on its
// left at the high end).
// Failures: a face that is no topological face or has no surface, an edge
// without p-curve off its face's surface: ZYLTopOpInError "InvalidInput"
// (iName names the operator); the geometric operators' errors pass.
#ifndef ZYLTopFaceCopies_h
#define ZYLTopFaceCopies_h

#include <vector>

class ZYLCell;
class ZYLGeoFactory;
class ZYLTopBrepBuilder;

std::vector<int> ZYLTopCopyFacesOnTheirSurfaces(ZYLGeoFactory* iFactory, ZYLTopBrepBuilder& ioBuilder,
                                                const std::vector<ZYLCell*>& iFaces, const char* iName);

#endif
