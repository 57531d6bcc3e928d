// The feature extension of the solid feature types (ZYLPrtSpec, over the
// mechanical shape features): the update reaches a solid feature's build
// through it. Build and BuildShape call those of the feature's ZYLIShape
// and answer what it answers; a feature whose type gives no ZYLIShape
// fails its build with -1. Errors pass through.
// Late types: "Prism", "Revol", "Stiffener", "Sweep", "Hole",
// "ThickSurface", "CloseSurface", "Mirror", "RectPattern", "CircPattern",
// "UserPattern", "Scaling", "Shell", "Thickness", "Split", "SewSurface",
// "Draft", "Chamfer", "EdgeFillet", "FaceFillet", "TritangentFillet",
// "BooleanOperation".
#ifndef ZYLPrtSpec_h
#define ZYLPrtSpec_h

#include "ZYLMfShapeFeature.h"

constexpr int ZYLPrtSpecNoShape = -1;

class ZYLPrtSpec : public ZYLMfShapeFeature {
  ZYLDeclareClass;

 public:
  int Build() override;
  int BuildShape() override;
};

#endif
