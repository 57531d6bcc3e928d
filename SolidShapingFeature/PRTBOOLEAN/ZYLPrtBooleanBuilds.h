// The builds of the four plain boolean features, each the shape interface
// (ZYLIShape) of its late type: "Add" unites the second body with the solid
// reaching the feature, "Remove" subtracts it, "Intersect" intersects them
// and "Assemble" unites or subtracts by the two bodies' polarities (the
// assembled body's, the tool's, against the receiving body's: Add/Add and
// Remove/Remove unite, Remove into Add and Add into Remove subtract, any
// other pair gives no result). With one body only, the result is a copy of
// it; with none, the internal error "First Operand == NULL &&
// SecondOperand ==NULL" becomes the feature's update error. BuildShape
// makes nothing.
// Failures: the part's input errors ("PrtInp5", "PrtInp6", "PrtInt3") pass
// through; every other error of the platform becomes the feature's update
// error, raised; the report opened is dropped first and the output body
// stays as it was.
// Lifetime: data extensions without data.
#ifndef ZYLPrtBooleanBuilds_h
#define ZYLPrtBooleanBuilds_h

#include "ZYLPrtOperationExt.h"

#define ZYLPrtDeclareBooleanKind(Cls)                                     \
  class Cls : public ZYLPrtOperationExt {                                 \
    ZYLDeclareClass;                                                      \
                                                                          \
   public:                                                                \
    int Build() override;                                                 \
    int BuildShape() override;                                            \
                                                                          \
   protected:                                                             \
    const char* ImplName() const override { return #Cls; }                \
  }
ZYLPrtDeclareBooleanKind(ZYLPrtAddExt);
ZYLPrtDeclareBooleanKind(ZYLPrtRemovalExt);
ZYLPrtDeclareBooleanKind(ZYLPrtIntersectionExt);
ZYLPrtDeclareBooleanKind(ZYLPrtAssembleExt);
#undef ZYLPrtDeclareBooleanKind

#endif
