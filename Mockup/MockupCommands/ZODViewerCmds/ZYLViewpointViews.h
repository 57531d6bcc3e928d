// Standard views of a viewpoint: ViewpointGetOtherView turns a 3D viewpoint
// to one of eight views taken from two directions d1 and d2 (in the viewer,
// its north and vertical directions), N = d1 x d2 normalised:
//   0 isometric (sight along d1 - N - d2), 1 along d1, 2 against d1,
//   3 along N, 4 against N, 5 down d2 (up d1), 6 up d2 (up -d1),
//   7 level: the current sight projected on the plane orthogonal to d2.
// With iKeepTarget 1 the target point (origin + focus x sight) stays where
// it was and the origin moves; any other value keeps the origin. The sight,
// up (and origin) are written inside one modification bracket, closed with
// iEndMode.
//
// Failures: a view type outside 0..7, or d1 parallel to d2 for the types
// that need N (0, 3, 4, 7), leaves the viewpoint unchanged (no bracket).
// Nothing is allocated and nothing raises.
#ifndef ZYLViewpointViews_h
#define ZYLViewpointViews_h

#include "ZYLMathVector.h"

class ZYL3DViewpoint;

inline constexpr int ZYLViewIsometric = 0;
inline constexpr int ZYLViewLevel = 7;
inline constexpr int ZYLViewKeepTarget = 1;

void ViewpointGetOtherView(ZYL3DViewpoint& ioViewpoint, const ZYLMathDirectionf& iD1, const ZYLMathDirectionf& iD2,
                           int iViewType, int iKeepTarget, int iEndMode);

#endif
