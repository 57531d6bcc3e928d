// DebugZYL3DTopology: entry points a developer calls by hand to run one
// step of the subdivision engine in isolation (relimit a face by another,
// split an edge on a face, simplify a wire), to test self-intersections,
// to check the subdivision structures of a body and to measure where two
// geometries are confused. Findings go to the standard output stream;
// measured points are left, coloured, in the factory. Nothing in the
// library calls them.
//
// Layout: static operations only; the class has no instances.
//
// Lifetime: RelimitFace, SplitEdge, ShellIntersecting and SimplifyWire
// work in a body they make in the factory and remove it on every exit,
// with the engine's parameters and current factory put back as they were.
// The points ComputeConfusion appends to its list are explicit objects of
// the factory, the caller's.
//
// Failures: RelimitFace, SplitEdge, SimplifyWire and SubdCheck run inside
// an error shell: a platform error is caught, the boolean's temporary data
// cleaned, its message written on the standard output and the error
// released (the first two then answer 0); any other exception goes on.
// The other operations let errors pass. A null argument raises
// ZYLTopObjInternalError 0x20009, and so does ComputeConfusion with fewer
// than two samples in a sampled direction. An operation of the engine not
// written yet raises 0x20011 through the shell like any other error.
#ifndef DebugZYL3DTopology_h
#define DebugZYL3DTopology_h

#include "ZYLLists.h"
#include "ZYLMathVector.h"

class ZYLBody;
class ZYLEdge;
class ZYLFace;
class ZYLGeoFactory;
class ZYLGeometry;
class ZYLShell;
class ZYLSurface;
class ZYLWire;
ZYLDeclareListPtr(ZYLPoint);

class DebugZYL3DTopology {
 public:
  DebugZYL3DTopology() = delete;

  // Intersects the second face's subdivision face with the first's in a
  // new body (the engine's subdivision session on); the results are shown
  // unless the scar switch is on. 1 when the intersection ran, 0 when an
  // error was caught.
  static int RelimitFace(ZYLGeoFactory* factory, ZYLFace* first, ZYLFace* second);
  // Splits edge on face through the topological operator, after putting
  // it alone in a wire of a new body; prints the pieces and their
  // positions against the face. 1 when the split ran, 0 when the wire
  // could not be made or an error was caught.
  static int SplitEdge(ZYLGeoFactory* factory, ZYLFace* face, ZYLEdge* edge);
  // 1 when the wire's chain of edges meets itself, else 0.
  static unsigned char WireIntersecting(ZYLWire* wire);
  // 1 when the face's boundary meets itself, else 0; of a body, the or of
  // its faces' answers (faces of shell domains and of the volumes of its
  // lumps; every face is tested).
  static unsigned char FaceIntersecting(ZYLFace* face);
  static unsigned char FaceIntersecting(ZYLBody* body);
  // 1 when two distinct faces of the shell intersect geometrically, else
  // 0; of a body, the or of the self-intersection checks of its volumes
  // and shell domains.
  static unsigned char ShellIntersecting(ZYLGeoFactory* factory, ZYLShell* shell);
  static unsigned char ShellIntersecting(ZYLBody* body);
  // Samples the geometry sampled (a face or surface: samplesU x samplesV
  // points; an edge or curve: samplesU points; a vertex or point: its
  // point) and, for each sample inside target's box enlarged by ten times
  // the search distance, looks for target's points within the search
  // distance (ComputeDistances), green within confusion, red beyond.
  // With useGivenLimits the sampled parameters are (lowU, highU[, lowV,
  // highV]); on return they hold the box of the sample parameters that
  // found points. Prints the limits and the three counts.
  static void ComputeConfusion(ZYLGeoFactory* factory, ZYLGeometry* sampled, ZYLGeometry* target, int samplesU,
                               int samplesV, double confusion, double search, int faceRestriction,
                               int useGivenLimits, ZYLListPtrZYLPoint* points, double& lowU, double& highU,
                               double& lowV, double& highV);
  // Simplifies the wire on surface into a new body and prints whether it
  // was simplified (edges before and after).
  static void SimplifyWire(ZYLGeoFactory* factory, ZYLWire* wire, ZYLSurface* surface);
  // Runs the subdivision checks of the body's wires (finishing those not
  // done), shells and the subdivision volumes of its lumps.
  static void SubdCheck(ZYLBody* body);

 protected:
  // The points of target within search of point, appended to points; the
  // number appended.
  static int ComputeDistances(ZYLGeoFactory* factory, ZYLGeometry* target, ZYLMathPoint point, double confusion,
                              double search, int faceRestriction, ZYLListPtrZYLPoint* points);
};

#endif
