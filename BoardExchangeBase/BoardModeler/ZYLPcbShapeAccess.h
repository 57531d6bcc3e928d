// Where the board modeler reaches the part modeler: the part of a product's
// "Default" shape representation, the sketches it draws outlines in and
// the update of a part. Every call of the board modeler to these services
// goes through here, so that each has one place.
//
// ZYLPcbDefaultShape: the product's shape representation "Default" (flag
// 1), that is the part feature of its reference product's part document,
// with the product structure's status; an empty handler and a failure
// status when the product has none.
//
// ZYLPcbSketchOnPlane: a new sketch of the part's feature container on the
// plane (its origin, its first direction and the direction normal to it in
// the plane), drawn on iSupport when one is given; empty on failure.
//
// ZYLPcbDrawOutline: draws the outline point list (see
// ZYLIPcbRepresentation.h) in the sketch between opening and closing its
// edition; an angle counts as an arc when its square exceeds
// iArcThreshold (0 for "differs from 0.0"). A last point equal to the
// first closes on it. What the part's resolution cannot draw is drawn the
// nearest way: a point within it of the point before adds no segment, an
// arc whose sagitta is within it is drawn as its chord. 0 when the list is
// missing or holds no segment.
#ifndef ZYLPcbShapeAccess_h
#define ZYLPcbShapeAccess_h

#include "ZYLIProduct.h"
#include "ZYLISpecObject.h"
#include "ZYLListOfDouble.h"
#include "ZYLMOMechanical.h"
#include "ZYLMathPlane.h"

// ZYLPcbPartNumber: the part number of a product (its reference's), read
// through the product's scripting object (ZYLMOProduct); the product
// structure's own answer when it has none.
ZYLUnicodeString ZYLPcbPartNumber(const ZYLIProduct_var& iProduct);

HRESULT ZYLPcbDefaultShape(const ZYLIProduct_var& iProduct, ZYLBaseUnknown_var& oShape);

// The part feature of a scripting part, and its feature container.
ZYLISpecObject_var ZYLPcbPartFeature(const ZYLMOPart_var& iPart);
ZYLBaseUnknown_var ZYLPcbPartContainer(const ZYLMOPart_var& iPart);
// Updates the part (its feature's build): S_OK, or E_FAIL.
HRESULT ZYLPcbUpdatePart(const ZYLMOPart_var& iPart);

ZYLISpecObject_var ZYLPcbSketchOnPlane(const ZYLBaseUnknown_var& iContainer, const ZYLMathPlane& iPlane,
                                       const ZYLISpecObject_var& iSupport = ZYLISpecObject_var());

int ZYLPcbDrawOutline(const ZYLISpecObject_var& iSketch, const ZYLRawColldouble* iOutline, double iArcThreshold);

// The middle point of the segment (x1, y1) to (x2, y2) bent by iAngle
// degrees: on the right of the travel for a positive angle.
void ZYLPcbArcMiddle(double x1, double y1, double x2, double y2, double iAngle, double& oX, double& oY);

#endif
