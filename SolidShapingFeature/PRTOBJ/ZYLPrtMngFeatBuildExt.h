// The build state every solid feature of the sketch-based, pattern,
// dress-up and surface families answers (ZYLIPrtManageFeatBuild), as the
// part interfaces' state does: a data extension of those late types ("Pad",
// "Shaft", "Rib", ... see the source), made on the first query, dying with
// its feature, held in memory only.
#ifndef ZYLPrtMngFeatBuildExt_h
#define ZYLPrtMngFeatBuildExt_h

#include "ZYLPrtManageFeatBuildExt.h"

class ZYLPrtMngFeatBuildExt : public ZYLPrtManageFeatBuildExt {
  ZYLDeclareClass;
};

#endif
