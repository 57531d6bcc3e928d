// Sketches in the part's structure (late type "Sketch" and the types under
// it): a sketch answers ZYLIMechanicalFeature, so that what climbs from a
// part's current feature to its body finds the body a sketch lies in. Its
// father is the feature it is a component of, else the body that lists it
// among its features (ZYLMfMechanicalFather); null for a sketch in no body,
// which the callers take as the part's main body.
// A plain data extension beside the sketch's own feature extension, which
// keeps answering the sketch's feature operations.
// Lifetime: made by the dictionary on the first query, dies with the sketch.
#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLSpecObject.h"

class ZYLMfSketchInBody : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLSpecObject* GetMechanicalFather() { return ZYLMfMechanicalFather(dynamic_cast<ZYLSpecObject*>(GetImpl(0))); }
};
ZYLImplementClass(ZYLMfSketchInBody, ZYLBaseUnknown, ZYLDataExtension, "Sketch", "MechModeler");
ZYLBindInterface(ZYLIMechanicalFeature, ZYLMfSketchInBody);
