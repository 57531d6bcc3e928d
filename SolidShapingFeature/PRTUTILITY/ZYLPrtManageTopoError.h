// How a feature's build turns the error it caught into the feature's update
// error (ZYLMfErrUpdate), attached to the feature through its
// ZYLIUpdateError (which keeps a reference) and raised to the update.
//   CreateTopoInputError, CreateTopoInternalError: a new update error whose
//     diagnostic is the caught error's message; attached; the caller's
//     reference is returned (the caller raises it).
//   CatchPrtError: never returns: the new update error, built by the
//     caught error's kind (an update error keeps its sick features and
//     diagnostic; a naming connexity error adds the feature's unsolvable
//     B-rep specifications), is attached and raised. The caught error is
//     left to the caller's catch context.
//   AddSickUnresolved: adds to the update error, in list order, each B-rep
//     element the feature names that cannot be resolved; answers 1.
// A null feature or error is tolerated (nothing attached, empty texts).
#ifndef ZYLPrtManageTopoError_h
#define ZYLPrtManageTopoError_h

#include "ZYLMfErrUpdate.h"

ZYLMfErrUpdate* CreateTopoInputError(ZYLIUpdateError_var iFeature, ZYLError* iError);
ZYLMfErrUpdate* CreateTopoInternalError(ZYLIUpdateError_var iFeature, ZYLError* iError);
[[noreturn]] int CatchPrtError(ZYLIUpdateError_var iFeature, ZYLError* iError);
int AddSickUnresolved(ZYLIUpdateError_var iFeature, ZYLMfErrUpdate* iError);

#endif
