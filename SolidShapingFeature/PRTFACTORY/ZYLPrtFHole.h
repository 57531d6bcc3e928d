// The startup factory of the holes: the "Hole" type under MfFormFeature
// ("Type", "BottomType", "ThreadType", "AnchorType" integers; "Sketch" of
// type "Sketch"; "Profile" of type "Sketch", neutral; "Direction";
// "Rev" integer; "StartLimit" of type "HoleLimit"; "EndLimit" of type
// "SimpleLimit"; "Diameter"; "TypeObject" of type "HoleSimpleType";
// "ThreadDepth"; "Support"; "RefPlane"; input unless said) and the five
// ways to make a hole:
//   sketch form       on a sketch of the caller (a hole point is added at
//                     its origin when it has no point);
//   support form      on a plane (at its origin) or a face of a solid (at
//                     the mean of its edges' ends on a plane, the first
//                     edge's start otherwise);
//   point form        at a point, projected on the support unless kept; on
//                     a planar face bounded by two circle edges, at their
//                     centre; on any other planar face, at the point given;
//   reference point   at a point feature, projected unless kept, with a
//                     constraint of kind 7 on the hole point;
//   constraint form   at a point, tied to one or two edges or curves by
//                     constraints of kinds 1 and 3 (a circle's centre
//                     becoming a point of its own).
// Every form but the first makes the positioning sketch: on a plane, the
// plane through the anchor along the support's normal as seen from outside
// the solid the face bounds (the solid of the face's owner, or of its
// master when the owner is slave geometry); on another surface, a plane
// feature tangent at the anchor's projection, held by the hole and given
// to it with the support (SetNonPlanarData). The sketch holds the hole
// point at its origin (symbol 7); the scripting journal is off while the
// sketch is edited. The constraints name the 3D references themselves. The hole then gets
// its limits ("HoleLimit" with the preferred type, depth and bottom angle;
// "SimpleLimit"), its sketch, direction ("Rev" 1 without one), type codes,
// diameter ("Diameter") and thread depth ("ThreadingDepth") parameters,
// all from the part's hole preferences (ZYLPrtFHoleType.h).
//
// Failures (the creation scope removes on every error what the creation
// made: the hole with its sub-features, the sketch it made; the error then
// goes on unchanged): ZYLPrtInputError 0x20001 "PrtInp1" before anything
// is made for a support without surface, an empty sketch, a face without
// edge or curve, a reference that is no point, a missing first reference
// or references that give no constraint; ZYLPrtInternalError 0x20001
// "PrtInt1" for a face whose solid cannot be found, a part without
// wireframe factory under a curved support, or a sketcher that cannot
// make the hole point or name an outside element; ZYLPrtInputError
// 0x20003 "PrtInt3" for a direction that is no line.
// Made on the stack for one call; no state.
#ifndef ZYLPrtFHole_h
#define ZYLPrtFHole_h

#include <vector>

#include "ZYLISpecObject.h"
#include "ZYLMathVector.h"
#include "ZYLPrtFHoleType.h"

class ZYLGeoFactory;
class ZYLPrtFCreation;
class ZYLSpecObject;
class ZYLSurface;

// The point of the surfaces nearest to iPoint: the first within the
// factory's resolution, else the nearest of all (oNormal: the surface's
// normal there, when asked). Null oFound when there is no surface.
ZYLMathPoint ZYLPrtFProjectOnSurfaces(ZYLGeoFactory* iFactory, const std::vector<ZYLSurface*>& iSurfaces,
                                      const ZYLMathPoint& iPoint, ZYLMathVector* oNormal, int* oFound = nullptr);

class ZYLPrtFHole {
 public:
  virtual ~ZYLPrtFHole() = default;

  ZYLISpecObject_var CreateHoleStartUp(ZYLFeatContainer* iContainer);
  ZYLPrtHolePreferences ReadHolePreferences(ZYLFeatContainer* iContainer);

  // Sketch form (iFirst is not read).
  ZYLISpecObject_var CreateHole(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iFirst,
                                const ZYLISpecObject_var& iSketch, const ZYLISpecObject_var& iDirection);
  // Support form.
  ZYLISpecObject_var CreateHole(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iSupport,
                                const ZYLISpecObject_var& iDirection);
  // Point form.
  ZYLISpecObject_var CreateHole(ZYLFeatContainer* iContainer, const double iPoint[3],
                                const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection,
                                int iKeepPoint);
  // Reference-point form.
  ZYLISpecObject_var CreateHole(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iReference,
                                const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection,
                                int iKeepPoint);
  // Constraint form.
  ZYLISpecObject_var CreateHole(ZYLFeatContainer* iContainer, const double iPoint[3],
                                const ZYLISpecObject_var& iFirstReference, const ZYLISpecObject_var& iSecondReference,
                                const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection);

  ZYLMathPoint ProjectOnSupport(ZYLFeatContainer* iContainer, const ZYLMathPoint& iPoint,
                                const ZYLISpecObject_var& iSupport);
  ZYLMathPoint ProjectOnSupportWithNormal(ZYLFeatContainer* iContainer, const ZYLMathPoint& iPoint,
                                          const ZYLISpecObject_var& iSupport, ZYLMathVector& oNormal);

 private:
  ZYLSpecObject* InstantiateHole(ZYLFeatContainer* iContainer, ZYLPrtFCreation& ioCreation);
  ZYLISpecObject_var CreatePositioningSketch(ZYLSpecObject* iHole, const ZYLMathPoint& iAnchor,
                                             const ZYLISpecObject_var& iSupport, ZYLPrtFCreation& ioCreation);
  void ValuateHole(ZYLSpecObject* iHole, const ZYLISpecObject_var& iSketch, const ZYLISpecObject_var& iDirection,
                   ZYLPrtFCreation& ioCreation);
  // The hole made at the anchor on the support, with its positioning
  // sketch holding the hole point; iConstrain adds what ties it further.
  template <class Constrain>
  ZYLISpecObject_var Make(ZYLFeatContainer* iContainer, const ZYLMathPoint& iAnchor,
                          const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iDirection,
                          Constrain iConstrain);
};

#endif
