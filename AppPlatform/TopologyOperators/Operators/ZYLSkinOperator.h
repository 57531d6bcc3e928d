// The skin operator: a body of one face of a surface, in one open shell.
//
// Two forms:
// - a rectangle: made on a factory with the surface and the parameter
//   limits (the surface's own when none are given); Run builds the face,
//   bounded by four p-lines;
// - loops of p-curves: made with the p-curves of the outer loop (all on
//   one surface), each over the limits given beside it (its own when no
//   limits are given), and given further loops as holes by
//   AddInternalLoop. The p-curves of a loop follow each other, each run
//   either way, their ends meeting within the tolerance (SetTolerance; the
//   resolution by default) in shared vertices, the last meeting the first.
//   Run builds the face on that surface: one edge per p-curve (its curve
//   the p-curve), the outer loop turned anticlockwise in the surface's
//   parameters and the holes clockwise.
// A rectangle on a surface closed on itself (a whole turn of a cylinder,
// cone, sphere or torus) is a closed skin: a whole turn in u between two
// boundaries is two faces of a half turn each (the booleans cut such a
// skin across a seam badly; a sphere whole is one face), two
// sides that meet along their length are the two uses of one edge, and a
// side that shrinks to a point (a sphere's pole, a cone's apex) bounds
// nothing. The journal then receives each face's creation.
// The journal receives the face's creation (21) from the surface. The
// operator is a geometry-to-topology operator (ZYLGeoToTopOperator.h):
// GetResult freezes the body when the freeze mode is on (the rectangle
// form's default is off); a target body given is refused.
// Lifetime: the body belongs to the factory; the operator to its caller;
// the operator keeps its own copies of the arrays it is given.
// Failures: no factory or surface, empty or unbounded limits, a rectangle
// without area (two opposite sides at poles with the two others at poles
// or meeting), no p-curve, a null p-curve, p-curves on two surfaces, loops
// whose ends do not meet, a tolerance not above 0: ZYLTopOpInError
// "InvalidInput". A failed run leaves the factory as it was.
#ifndef ZYLSkinOperator_h
#define ZYLSkinOperator_h

#include <functional>
#include <vector>

#include "ZYLGeoParams.h"
#include "ZYLGeoToTopOperator.h"

class ZYLPCurve;
class ZYLSurface;

class ZYLSkinOperator : public ZYLGeoToTopOperator {
 public:
  ZYLSkinOperator(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, ZYLKRNJournalList* iJournal = nullptr);
  ZYLSkinOperator(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, const ZYLSurLimits& iLimits,
                  ZYLKRNJournalList* iJournal = nullptr);
  // iLimits: null, or one per p-curve.
  ZYLSkinOperator(ZYLGeoFactory* iFactory, int iCount, ZYLPCurve* const* iPCurves, const ZYLCrvLimits* iLimits,
                  ZYLBody* iBody = nullptr, ZYLBodyFreezeMode iFreezeMode = ZYLBodyFreezeOn,
                  ZYLKRNJournalList* iJournal = nullptr);
  void SetTolerance(double iTolerance);
  double GetTolerance() const { return _tolerance; }
  void AddInternalLoop(int iCount, ZYLPCurve* const* iPCurves, const ZYLCrvLimits* iLimits);
  int Run() override;

 private:
  struct Piece {
    ZYLPCurve* pcurve;
    ZYLCrvLimits limits;
  };
  using Loop = std::vector<Piece>;
  Loop TakeLoop(int iCount, ZYLPCurve* const* iPCurves, const ZYLCrvLimits* iLimits) const;
  // iMakeLoops, when given, makes the loops within the run's scope.
  int RunLoops(const std::function<void()>& iMakeLoops = nullptr);
  // The rectangle of a surface closed on itself or with poles: sides at a
  // pole dropped, sides that meet one edge; a whole turn in u between two
  // boundaries two faces.
  int RunClosedRectangle(const ZYLSurParam* iCorners, const bool* iPole, const bool* iMeets);
  ZYLSurface* _surface;
  ZYLSurLimits _limits;
  std::vector<Loop> _loops;  // empty: the rectangle form
  double _tolerance;
};

// A skin of copies of faces, whatever their surfaces: a new body with one
// open shell (a face set) per entry, holding copies of its faces, which
// are faces of its body; copies of faces that share an edge share it. The
// journal receives a creation (21) of each copy from its face. Runs
// through Open CASCADE. Lifetime: the body belongs to the factory.
// Failures: no factory, no entry, an entry without body or face, a null
// face: ZYLTopOpInError "InvalidInput", as is a face not of its entry's
// body; a result Open CASCADE finds invalid: ZYLTopOpIntError "Failed". A
// failed run leaves the factory as it was.
class ZYLFace;
struct ZYLTopSkinShell {
  ZYLBody* body = nullptr;
  std::vector<ZYLFace*> faces;
};
ZYLBody* ZYLTopCreateSkinOfFaces(ZYLGeoFactory* iFactory, const std::vector<ZYLTopSkinShell>& iShells,
                                 ZYLKRNJournalList* iJournal = nullptr);

#endif
