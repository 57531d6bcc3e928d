// What the thick-surface, split, sew-surface and close-surface commands ask
// of a picked surface and of the part they work in:
// - the part's current body (the body of its current feature, else its
//   main body) and the body a picked path lies in (the path's mechanical
//   tool);
// - the plane rules: a path holding a wireframe plane, an element whose
//   first body is one domain of a single planar face;
// - whether an element still resolves (a B-rep element that names no cell
//   of the part any more does not; any other element does);
// - the element a pick in context stands for (the second element above the
//   path's leaf);
// - the face imports (a reference surface picked on a feature of the part,
//   named on that feature's result), the origin and normal of a face at
//   the middle of its parameter box, and the journal record of a call
//   without argument.
//
// Stateless free functions; errors of the platform pass through.
#ifndef ZYLPrtSurfaceCommandServices_h
#define ZYLPrtSurfaceCommandServices_h

#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISpecObject.h"
#include "ZYLPathElement.h"

class ZYLBody;
class ZYLPathElementAgent;

// Scripting interface names of the surface commands' records.
inline constexpr const char* ZYLMOThickSurfaceName = "ZYLMOThickSurface";
inline constexpr const char* ZYLMOSplitName = "ZYLMOSplit";
inline constexpr const char* ZYLMOSewingName = "ZYLMOSewing";
inline constexpr const char* ZYLMOCloseSurfaceName = "ZYLMOCloseSurface";

// The part of the current editor's UI-active path (empty without one).
ZYLIPrtPart_var ZYLPrtSurfPart();
// The part factory of the UI-active part's feature container (oContainer:
// that container); raises ZYLPrtInternalError "PrtInt3" without one.
ZYLIPrtFactory_var ZYLPrtSurfFactory(ZYLBaseUnknown_var& oContainer);
// The part's current body: the body its current feature lies in (the
// feature itself when it is one), else its main body.
ZYLISpecObject_var ZYLPrtSurfCurrentBody(const ZYLIPrtPart_var& iPart);
// 1 when both stand for the same object (their implementations compared).
int ZYLPrtSurfSame(ZYLBaseUnknown* iFirst, ZYLBaseUnknown* iSecond);
// The mechanical tool of the path nearest its leaf (empty when none).
ZYLISpecObject_var ZYLPrtSurfToolOf(ZYLPathElement* iPath);
// 1 when the path holds a wireframe plane.
int ZYLPrtSurfHoldsWireframePlane(ZYLPathElement* iPath);
// 1 when the element's first body has one domain made of a single face
// lying on a plane.
int ZYLPrtSurfIsSinglePlanarFace(ZYLBaseUnknown* iElement);
// 0 for an empty element and for a B-rep element that names no cell any
// more; 1 otherwise.
int ZYLPrtSurfResolves(const ZYLISpecObject_var& iElement);
// The element a pick in another product's context stands for: the second
// element above the path's leaf (empty when the path is shorter).
ZYLISpecObject_var ZYLPrtSurfContextElement(ZYLPathElement* iPath);
// The feature a reference surface was picked on (its creating feature
// when it has no scope).
ZYLISpecObject_var ZYLPrtSurfOwnerOf(ZYLBaseUnknown* iSurface);
// 1 when the feature has a shape output (its result).
int ZYLPrtSurfHasShapeOutput(const ZYLISpecObject_var& iFeature);
// The import of a picked reference surface: its first face named on the
// result of the feature it was picked on, on a permanent body (empty when
// that feature has no result).
ZYLISpecObject_var ZYLPrtSurfImportFace(ZYLBaseUnknown* iSurface);
// The first body of an element's implementation values (null when none).
ZYLBody* ZYLPrtSurfBodyOf(const ZYLISpecObject_var& iElement);

// A journal record, while a macro is recorded, of a call without argument
// on the feature's scripting object (the calls with a reference or an
// integer: ZYLPrtJournalReference, ZYLPrtJournalInteger).
void ZYLPrtSurfJournalPlain(const char* iMethod, const char* iInterface, const ZYLISpecObject_var& iFeature);

#endif
