// The shell-body operator: an open shell of copies of faces.
//
// Made by ZYLDynCreateShellBody (factory, faces, journal); Run copies the
// faces into one open shell of a new body, faces that share an edge
// sharing its copy; each copy keeps its face's side. Planes bounded by
// straight edges and circular arcs are copied onto new planes from their
// edges; when any face lies on another surface or has another edge (an
// ellipse, a NURBS curve) every face is copied onto its own surface, its
// loops (holes, seams) those of the face, each use on a copy of its edge's
// p-curve there, one made where it has none (ZYLTopFaceCopies.h). The
// journal receives each face's creation (21) from its source.
// Lifetime: the body belongs to the factory; the operator to its caller.
// Failures: no factory, no face: ZYLTopOpInError "InvalidInput"; see
// ZYLTopFaceCopies.h for the faces copied on their surfaces, ZYLTopProfile
// for the planar copies' edges. A failed run leaves the factory as it was.
#ifndef ZYLDynShellBodyOperator_h
#define ZYLDynShellBodyOperator_h

#include <vector>

#include "ZYLTopOperator.h"

class ZYLCell;

class ZYLDynShellBodyOperator : public ZYLTopOperator {
 public:
  ZYLDynShellBodyOperator(ZYLGeoFactory* iFactory, const std::vector<ZYLCell*>& iFaces, ZYLKRNJournalList* iJournal);
  int Run() override;

 private:
  std::vector<ZYLCell*> _faces;
};

ZYLDynShellBodyOperator* ZYLDynCreateShellBody(ZYLGeoFactory* iFactory, const std::vector<ZYLCell*>& iFaces,
                                               ZYLKRNJournalList* iJournal = nullptr);

#endif
