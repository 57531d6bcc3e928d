// Sections: the wires where a body's shell meets another's (a hybrid
// intersection, CreateHybIntersect), and the section of a body by a
// surface (ZYLDynCreateIntersectionSurBody: a plane, bounded into a skin
// over the box of the body's edges; a curved surface through that box as
// the split bounds it, ZYLDynSplitOperator::SurfaceSpan).
//
// Run intersects each shell of one body (a skin's face sets, a solid's
// shells, its voids' included) with each of the other's through the
// topology library's IntersectShells; the result is one wire body holding
// the wires of every pair that meets (null when none do). The edges of the
// section are listed (GetNumberOfEdges, GetEdge 1-based).
// Lifetime: the result belongs to the factory (removing it removes all the
// run made); the operator to its caller.
// Failures: no factory or body: ZYLTopOpInError "InvalidInput" when made;
// a body without shell (a wire's or a point's): the same when run; a
// cutting surface the split cannot bound: as the split raises
// (ZYLDynSplitOperator.h). A failed run leaves the factory as it was.
#ifndef ZYLDynSectionOperator_h
#define ZYLDynSectionOperator_h

#include <vector>

#include "ZYLTopOperator.h"

class ZYLEdge;
class ZYLSurface;

class ZYLDynSectionOperator : public ZYLTopOperator {
 public:
  // The section of two bodies.
  ZYLDynSectionOperator(ZYLGeoFactory* iFactory, ZYLBody* iFirst, ZYLBody* iSecond, ZYLKRNJournalList* iJournal);
  // The section of a body by a surface.
  ZYLDynSectionOperator(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, ZYLBody* iBody, ZYLKRNJournalList* iJournal);
  int Run() override;
  int GetNumberOfEdges() const { return static_cast<int>(_edges.size()); }
  ZYLEdge* GetEdge(int iIndex) const;

 private:
  ZYLBody* _first = nullptr;
  ZYLBody* _second = nullptr;
  ZYLSurface* _surface = nullptr;
  std::vector<ZYLEdge*> _edges;
};

ZYLDynSectionOperator* CreateHybIntersect(ZYLGeoFactory* iFactory, ZYLBody* iFirst, ZYLBody* iSecond,
                                          ZYLKRNJournalList* iJournal = nullptr);
ZYLDynSectionOperator* ZYLDynCreateIntersectionSurBody(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, ZYLBody* iBody,
                                                       ZYLKRNJournalList* iJournal = nullptr);

#endif
