// Copies of faces on any surfaces, described to a B-rep builder: each copy
// lies on its face's surface on the same side, its loops those of the face
// (the outer one first), each use on a copy of the p-curve of the face's
// edge there; edges and vertices shared by faces are shared by their
// copies. The shell-body operator makes an open skin of them, the close
// operator a solid.
// Answers the builder's face of each source face, in order (solid 0, outer
// shell).
// A use without p-curve on a plane takes one made from its edge: a p-line
// of its line, a p-circle of its circle in the plane.
// Failures: a face that is no topological face or has no surface:
// ZYLTopOpInError "InvalidInput"; an edge use without p-curve other than
// those: ZYLTopOpIntError "NotSupported" (iName names the operator).
#ifndef ZYLTopFaceCopies_h
#define ZYLTopFaceCopies_h

#include <vector>

class ZYLCell;
class ZYLGeoFactory;
class ZYLTopBrepBuilder;

std::vector<int> ZYLTopCopyFacesOnTheirSurfaces(ZYLGeoFactory* iFactory, ZYLTopBrepBuilder& ioBuilder,
                                                const std::vector<ZYLCell*>& iFaces, const char* iName);

#endif
