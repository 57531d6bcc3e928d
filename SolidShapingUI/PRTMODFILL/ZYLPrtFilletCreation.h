// What the fillet creation and edit commands share about the feature they
// make or edit: whether a feature stands in a body (its father is a mechanical tool), the removal of a feature a
// failed creation made, and a feature shown or hidden with its notifier
// told.
//
// Stateless free functions; errors of the platform pass through.
#ifndef ZYLPrtFilletCreation_h
#define ZYLPrtFilletCreation_h

#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISpecObject.h"

// True when the feature's father is a body.
bool ZYLPrtFatherIsABody(const ZYLISpecObject_var& iFeature);
// True when the feature's father is a body or the part's main body lists
// it (the features of a body here keep no father).
bool ZYLPrtInABody(const ZYLISpecObject_var& iFeature);
// Takes a feature made by a failed creation out of the current editor's
// part container (its removal format), else out of its body's features,
// and deletes it.
void ZYLPrtRemoveCreatedFeature(const ZYLISpecObject_var& iFeature);
// Sets the feature's show attribute (1 shown, 0 hidden) and tells its
// notifier.
void ZYLPrtShowFeature(const ZYLISpecObject_var& iFeature, int iShow);

#endif
