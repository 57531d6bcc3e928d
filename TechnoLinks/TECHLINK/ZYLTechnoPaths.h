// Helpers of the techno-link sources: cutting and joining of the paths of
// techno directories and files (over the platform's path functions, the same
// way for Create and Find), and interface queries that answer a counted
// pointer or null.
//
// A path is cut into its folder part and its last component after its
// trailing separators are dropped; a root ("/") has neither a folder part
// nor a name, so that a chain of folders always ends. Buffers are sized to
// the path: no length limit beyond the text's own.
#ifndef ZYLTechnoPaths_h
#define ZYLTechnoPaths_h

#include "ZYLBaseUnknown.h"
#include "ZYLString.h"

void ZYLTechnoCutPath(const ZYLString& iPath, ZYLString& oFolder, ZYLString& oLast);
// The folder and the name joined by one separator; an empty part gives the
// other.
ZYLString ZYLTechnoJoinPath(const ZYLString& iFolder, const ZYLString& iName);

// iObject queried for the interface: a new reference, or null (also for a
// null object or name).
ZYLBaseUnknown* ZYLTechnoQuery(ZYLBaseUnknown* iObject, const IID& iIID);
ZYLBaseUnknown* ZYLTechnoQuery(ZYLBaseUnknown* iObject, const char* iIntfName);

#endif
