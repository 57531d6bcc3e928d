#ifndef ZYLPrtFirstFeatureMode_H
#define ZYLPrtFirstFeatureMode_H

// The sketch tests' mode, shared by the commands that turn a sketch into a
// solid (pads, pockets, shafts, grooves): whether the body the new feature
// goes to has a solid feature yet. The body is the mechanical tool the
// part's current feature belongs to, found by climbing its mechanical
// fathers (else its plain fathers), so a current sketch answers the body
// that lists it; the part's main body when the climb finds none.

#include "ZYLISpecObject.h"

// 1 when that body has no solid feature yet (or the sketch is in no part),
// else 0.
int ZYLPrtFirstFeatureMode(const ZYLISpecObject_var& iSketch);

#endif
