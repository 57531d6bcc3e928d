// Re-basing an instance on another reference, and the instantiation used to
// copy a feature.
//
// ZYLSpecChangeReference moves an instance F from its reference R onto a new
// reference (by default R's own reference) without changing what F reads:
//  - F declares for itself every attribute R declares (from the last to the
//    first); each stands for what R's stands for, so an attribute R declares
//    itself becomes one F declares, with an index of F's own;
//  - the values F holds at R's owner level move to F's own level (with the
//    links of their entries), and that level goes from F;
//  - F takes its own copy of every value R holds and F does not (components
//    are instantiated for F, those of R not loaded yet resolved first);
//    F's components move one level up the same way
//    (compact ones through ZYLEarlySpecAttr::ChangeEarlyRef);
//  - F takes R's standard mark;
//  - F's reference becomes the new one (a recorded change: F leaves R's
//    instances for the new reference's).
// Nothing happens without a new reference, or when it is R. After the move
// F keeps no pointer to R, which may then go.
//
// InstanciateForCopy makes an instance of a feature and re-bases it on the
// feature's reference: a sibling of the feature that holds the feature's
// values.
//
// Failures: null arguments do nothing (null for InstanciateForCopy); errors
// raised by value writes pass through.
#ifndef ZYLSpecChangeReference_h
#define ZYLSpecChangeReference_h

#include "ZYLISpecObject.h"
#include "ZYLUnicodeString.h"

class ZYLSpecObject;
class ZYLIContainer;

void ZYLSpecChangeReference(ZYLSpecObject* iFeature, ZYLSpecObject* iNewReference, int iMode);
// The interface form of ZYLEarlySpecAttr::ChangeEarlyRef (nothing for a
// feature that is not compact).
void ChangeEarlyRef(ZYLISpecObject* iFeature, int iMode);
// A copy of iFeature in iContainer (null: iFeature's container) as the
// interface of that name, with one reference for the caller; null when the
// instantiation makes nothing or the copy does not answer the interface.
ZYLBaseUnknown* InstanciateForCopy(const ZYLISpecObject_var& iFeature, const ZYLUnicodeString& iName,
                                   const ZYLHandler<ZYLIContainer>& iContainer, const char* iInterfaceName);

#endif
