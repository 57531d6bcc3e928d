// Sketches as features of a part.
//
// A part's feature container (alone, or through its document container's
// late type "ZYLFeatCont") answers ZYLISketchFactory: CreateSketch makes
// the "Sketch" startup on first use (with its "SketchAxis" value: the
// origin, H and V, nine reals) and the part's sketch type "PRTSketch"
// under it, and an instance of that on the absolute axis given. Its plane
// form makes the sketch on a plane feature (a "RefPlane", any feature
// whose ZYLIMfGeom geometry is a plane): on that plane's axis (origin and
// first and second directions), the plane feature kept as the feature the
// sketch is drawn on; the flag is the caller's (0), kept for nothing. A
// sketch
// feature (of "Sketch" or a type under it) answers:
//   ZYLISketch  the engine's operations (ZYLSketch.h): support, plane, axis,
//               edition, its 2D factory, constraints, its axis element and
//               connections, Update, body; the feature it is drawn on;
//   ZYLIMfGeom  its support plane;
//   ZYLIGraphicProperties, ZYLIModelEvents  its display, kept as data, and
//               the events its views watch;
//   ZYLIMMNotifier  a ZYLModify of the sketch sent through its model events;
//   ZYLIMfLabelledCells  its naming report (ZYLSketch::GetNamingReport):
//               its edges and points by label, the same in a copy of it,
//               and after the part is read back.
// Its implementation values (GetImplementationValue) are its body.
// Its update (the feature's Build) updates the sketch: one wire body in the
// part's geometric container. A sketch whose geometry changed (Update or
// CloseEdition outside that build, finding another record than the one
// kept) or that moved (MoveToAxisData) is marked out of date, and so is
// what is built from it.
//
// The engine is made on the first call that needs it, from the axis value
// and the part's geometric container, which it shares (ZYLIPrtContainer),
// so its body is removed before the container goes. The axis is written
// with the container, and so, at each update (the feature's, Update or
// CloseEdition), are the sketch's record (its geometry and constraints,
// ZYLSketch.h: "SketchGeometry") and its body's persistent tag
// ("SketchBody"), the outside elements its constraints name that are
// features ("SketchReferences"), and once its support plane's
// ("SketchSupport"): the
// engine of a reopened part takes the saved plane as its support, replays
// the record and takes the saved body as its own, so it answers the same
// plane and body and its next update rebuilds it from the same geometry. Sketch types made before
// these values existed keep their geometry in session only.
//
// Failures (ZYLTopOpInError "InvalidInput"): a container that is no part,
// directions not unit and orthogonal (as the engine); a sketch feature
// whose axis value or record is missing or damaged, on the first call that
// needs the engine.
#ifndef ZYLSketchFeature_h
#define ZYLSketchFeature_h

#include <memory>
#include <vector>

#include "ZYLDictionary.h"
#include "ZYLISpecObject.h"
#include "ZYLMathVector.h"
#include "ZYLSketch.h"

extern const char* const ZYLSketchType;           // "Sketch"
extern const char* const ZYLSketchPartType;       // "PRTSketch"
extern const char* const ZYLSketchAxisAttribute;      // "SketchAxis"
extern const char* const ZYLSketchGeometryAttribute;  // "SketchGeometry"
extern const char* const ZYLSketchBodyAttribute;      // "SketchBody"
extern const char* const ZYLSketchSupportAttribute;   // "SketchSupport"
extern const char* const ZYLSketchReferencesAttribute;  // "SketchReferences"
extern const char* const ZYLSketchSupportFeatureAttribute;  // "SketchSupportFeature"

class ZYLISketch : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISketch);

 public:
  // The support plane (the sketch's own plane of the geometric container).
  virtual ZYLPlane* GetSupport() = 0;
  virtual ZYLPlane* GetPlane() = 0;
  virtual void GetAbsoluteAxisData(ZYLMathPoint& oOrigin, ZYLMathVector& oH, ZYLMathVector& oV) = 0;
  virtual void OpenEdition() = 0;
  // Closes the edition and updates the sketch.
  virtual void CloseEdition() = 0;
  virtual int IsInEdition() = 0;
  virtual ZYLI2DWFFactory* GetFactory() = 0;
  virtual const std::vector<ZYLSketchConstraint>& GetConstraints() = 0;
  virtual int GetPointCount() = 0;
  // The axis element (null when the sketch has none).
  virtual ZYLI2DCurve* GetAxis() = 0;
  virtual const std::vector<ZYLSketchConnection>& GetConnections() = 0;
  virtual ZYLBody* Update() = 0;
  virtual ZYLBody* GetBody() = 0;
  // The feature the sketch is drawn on (a face of a solid, a plane
  // feature), kept as its "SketchSupportFeature" value (empty when none;
  // a sketch type made before the value keeps it in session only).
  virtual void SetSupportFeature(const ZYLISpecObject_var&) {}
  virtual ZYLISpecObject_var GetSupportFeature() { return ZYLISpecObject_var(); }
  // Its 2D points and curves (axis included), in creation order; a
  // sketch of another engine answers none.
  virtual std::vector<ZYLI2DPoint*> GetPoints() { return {}; }
  virtual std::vector<ZYLI2DCurve*> GetCurves() { return {}; }
  // The edge of its body drawn from that curve (null when none).
  virtual ZYLCell* GetEdgeOf(const ZYLI2DCurve*) { return nullptr; }
  // Moves a point of the sketch and re-evaluates it (the curves through it
  // follow at the next update).
  virtual void SetPointCoordinates(ZYLI2DPoint*, double, double) {}
  // Removes a curve of the sketch, with its points no other curve uses.
  virtual void RemoveCurve(ZYLI2DCurve*) {}
  // Moves the sketch to a new absolute axis (kept with the feature).
  virtual void MoveToAxisData(const ZYLMathPoint&, const ZYLMathVector&, const ZYLMathVector&) {}
};
ZYLDeclareHandler(ZYLISketch);

class ZYLISketchFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISketchFactory);

 public:
  virtual ZYLISpecObject_var CreateSketch(const ZYLMathPoint& iOrigin, const ZYLMathVector& iH,
                                          const ZYLMathVector& iV) = 0;
  // On a plane feature; ZYLTopOpInError "InvalidInput" for an empty handler
  // or a feature whose geometry is no plane (nothing made).
  virtual ZYLISpecObject_var CreateSketch(const ZYLISpecObject_var& iPlane, int iFlag) = 0;
};
ZYLDeclareHandler(ZYLISketchFactory);

#endif
