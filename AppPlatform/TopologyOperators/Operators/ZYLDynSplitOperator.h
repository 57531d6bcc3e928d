// The split operator: the part of a body on one side of a cutting element.
//
// Made by ZYLDynCreateSplit (factory, body, type, journal); the cutting
// element is a plane (bounded over the body's box), a skin body (open
// shells, closed ones too) or a surface: a cylinder, sphere or torus whole
// (a closed skin; cylinders over the body's box), a cone's nappe over the
// box, an offset of a plane or of one of those as the surface it is
// (ExactOffset), another surface (a NURBS, an offset of one) over its own
// limits. Type 1 keeps the
// side the cutting element's normal points to (a cylinder's, a cone's, a
// sphere's outside when its frame is direct), type 2 the other. Run splits
// a copy of the body by the skin through the topology library's
// SplitBySkin (a cone's nappe as its closed skin over the box); the result
// is null when nothing is kept. The journal is the split's.
// Lifetime: the result belongs to the factory (removing it removes all the
// run made); the operator to its caller.
// Failures: a type other than 1 or 2, no factory or body:
// ZYLTopOpInError "InvalidInput" when made; no cutting element when run:
// the same, as are a cone whose nappe misses the body's box and an offset
// folding its surface through its axis or centre, and a surface unbounded
// other than along a cylinder's or cone's axis (over an endless curve);
// what the topology library cannot split passes
// its error (it meets NURBS surfaces and offsets of the surfaces the
// general slice takes through that slice). A failed run leaves the
// factory as it was.
#ifndef ZYLDynSplitOperator_h
#define ZYLDynSplitOperator_h

#include "ZYLGeoParams.h"
#include "ZYLMathBox.h"
#include "ZYLTopOperator.h"

class ZYLGeoFactory;
class ZYLPlane;
class ZYLSurface;

class ZYLDynSplitOperator : public ZYLTopOperator {
 public:
  ZYLDynSplitOperator(ZYLGeoFactory* iFactory, ZYLBody* iBody, int iType, ZYLKRNJournalList* iJournal);
  void SetCuttingElement(ZYLPlane* iPlane);
  void SetCuttingElement(ZYLBody* iSkin);
  void SetCuttingElement(ZYLSurface* iSurface);
  int Run() override;
  int GetType() const { return _type; }
  // The square of the plane's parameters covering the box's shadow on it,
  // and a margin: the plane's skin that cuts through the whole box.
  static ZYLSurLimits PlaneSquare(ZYLPlane* iPlane, const ZYLMathBox& iBox);
  // The parameters of a curved surface's skin that cuts through the whole
  // box: the surface's whole natural domain, a cylinder's or a cone's axis
  // over the box's heights and the margin (a cone on its reference
  // circle's side of the apex); a surface unbounded otherwise reaches as
  // far as its own limits (none: ZYLTopOpInError "InvalidInput").
  static ZYLSurLimits SurfaceSpan(ZYLSurface* iSurface, const ZYLMathBox& iBox);
  // The surface over limits: a new cylinder, cone, sphere or torus of the
  // same frame and shape (a face's surface may be limited to the face, and
  // its box bounds what meets it), another surface itself.
  // The surface an offset of a plane, cylinder, cone, sphere or torus is
  // (offsets of offsets added up): a new surface of the basis's kind, its
  // frame and limits, moved or with its radius grown (a cone's by the
  // distance over the cosine of its half angle); another surface itself.
  // An offset that folds its basis through its axis or centre (no radius
  // left): ZYLTopOpInError "InvalidInput".
  static ZYLSurface* ExactOffset(ZYLGeoFactory* iFactory, ZYLSurface* iSurface);
  static ZYLSurface* SurfaceOver(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, const ZYLSurLimits& iLimits);

 private:
  ZYLBody* _body;
  int _type;
  ZYLPlane* _plane = nullptr;
  ZYLBody* _skin = nullptr;
  ZYLSurface* _surface = nullptr;
};

ZYLDynSplitOperator* ZYLDynCreateSplit(ZYLGeoFactory* iFactory, ZYLBody* iBody, int iType,
                                       ZYLKRNJournalList* iJournal = nullptr);

#endif
