// The replace of a face of the shell's or the thickness's "FaceList"
// (ZYLIReplace) and the behaviour asked of those faces (ZYLIAttrBehavior:
// for "FaceList" one alternative, a reference surface ZYLIRSur; E_FAIL and
// no list for another attribute).
// IsElementValidForReplace: the base check, then the role must be
// "FaceList", the element a reference surface and the owner the shell (or
// thickness): S_OK with the validity 1, else E_FAIL with 0.
// Replace: an element that is no reference surface goes to the base
// replace; otherwise the new face is made relative to the owner's incoming
// feature and checked first, then the entries equal to the old element are
// withdrawn and the new one added (S_OK). A new face that cannot be made
// or names no face of the incoming solid answers E_FAIL and changes nothing.
// Lifetime: data extensions of the feature. Errors of the feature modeler
// pass through.
#ifndef ZYLPrtShellReplace_h
#define ZYLPrtShellReplace_h

#include "ZYLPrtInputReplace.h"

ZYLPrtDeclareReplace(ZYLPrtShellReplace);
ZYLPrtDeclareReplace(ZYLPrtThickReplace);
ZYLPrtDeclareABehavior(ZYLPrtShellBehavior);
ZYLPrtDeclareABehavior(ZYLPrtThickBehavior);

#endif
