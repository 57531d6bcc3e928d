// Filling closed wires of a plane with faces.
//
// CreateShellFromClosedWire(factory, wire body, plane, journal) makes the
// operator; Run builds, in a new body of the factory given, one shell of
// planar faces on that plane: every closed wire of the input body becomes
// a loop; a loop inside an even number of others (none included) bounds a
// face on the outside, a loop inside an odd number is a hole of the face
// of the loop right around it. Outer loops run anticlockwise about the
// plane's normal, holes clockwise (the face's normal is the plane's).
// The input is only read. Wires are made of edges on any curves lying in
// the plane: lines and circles (or p-lines and p-circles of planes)
// parallel to it give p-lines and p-circles of the plane (circles when its
// parameters are orthonormal); any other curve (ellipses, splines,
// p-curves of other surfaces, circles of stretched parameters) its
// p-curve projected onto the plane (ZYLTopPCurveProjection.h).
//
// CheckAutoCrossing (after Run, which it runs when needed) answers 1 when
// the boundary of the result crosses itself: two of its edges meet
// elsewhere than at a vertex they share, run along each other, or a
// vertex is shared by more than two edges; else 0. A refused result is
// removed by the caller through the factory (cascade): everything the run
// made hangs under the result body, so the factory ends as it was. The
// check sweeps the edges' boxes along u (sorted once), so only edges whose
// boxes meet are intersected: n log n for a polygon, never all pairs.
//
// Failures (ZYLTopOpInError): a null factory, body or surface, a surface
// that is not a plane, no wire, a piece off the plane (at its ends, or
// between them) or shorter than the resolution, edges that do not follow
// each other ("InvalidInput"); an open wire ("OpenWire"). On any failure
// nothing is left in the factory.
#ifndef ZYLShellFromWireOperator_h
#define ZYLShellFromWireOperator_h

#include <memory>

#include "ZYLTopOperator.h"

class ZYLSurface;

class ZYLShellFromWireOperator : public ZYLTopOperator {
 public:
  ZYLShellFromWireOperator(ZYLGeoFactory* iFactory, ZYLBody* iWireBody, ZYLSurface* iSurface,
                           ZYLKRNJournalList* iJournal);
  ~ZYLShellFromWireOperator() override;
  int Run() override;
  int CheckAutoCrossing();
  // The number of faces and of loops of the last run.
  int GetNumberOfFaces() const;
  int GetNumberOfLoops() const;

  struct Data;

 private:
  ZYLBody* _wireBody;
  ZYLSurface* _surface;
  std::unique_ptr<Data> _data;
};

ZYLShellFromWireOperator* CreateShellFromClosedWire(ZYLGeoFactory* iFactory, ZYLBody* iWireBody,
                                                    ZYLSurface* iSurface, ZYLKRNJournalList* iJournal = nullptr);

#endif
