// Turning a script's reference into a feature a dress-up feature takes as
// an input: the referenced feature, asked for ZYLIFeaturize, named again
// relative to the shape feature before the dress-up in its body (the
// solid whose cells a script picks), or on the part's body when none
// precedes it.
//   status: the conversion's (GetSpecFromReference) when it failed,
//     E_INVALIDARG for a reference that names nothing;
//     E_FAIL when the referenced feature cannot be featurized; S_OK else.
//   oConverted: the referenced feature; oFeaturized: the result (empty
//   when the featurization gives none). A shape feature before the
//   dress-up that is not built yet names nothing: the element is then
//   featurized as it stands (ZYLScriptFeaturizeOn).
#ifndef ZYLMmDressUpFeaturize_h
#define ZYLMmDressUpFeaturize_h

#include "ZYLISpecObject.h"
#include "ZYLMfBRep.h"
#include "ZYLMOMechanical.h"

HRESULT ZYLScriptFeaturize(ZYLBaseUnknown* iDressUp, ZYLMOReference* iReference, ZYLISpecObject_var& oConverted,
                           ZYLISpecObject_var& oFeaturized);

// The feature a featurizable element stands for, named on the result of
// that feature (empty: none), else, when that feature has no result yet
// (not built) or the element cannot be named on it, as the element is
// named: a plain name follows the history up to the feature being built.
ZYLISpecObject_var ZYLScriptFeaturizeOn(ZYLIFeaturize& iElement, const ZYLISpecObject_var& iRelativeTo);

// A list of one feature.
ZYLListVal<ZYLISpecObject_var> ZYLScriptListOf(const ZYLISpecObject_var& iFeature);

// Takes a featurized input that went nowhere out of its container again.
void ZYLScriptDropFeaturized(const ZYLISpecObject_var& iConverted, const ZYLISpecObject_var& iFeaturized);

// Whether two B-rep features stand for the same cells (a face picked
// again matches the list member made for it before).
bool ZYLScriptSameFace(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond);

#endif
