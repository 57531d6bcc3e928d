// What the hole commands' agents and panels read of a hole: its sketch, its
// bottom limit, its origin and direction, whether its sketch holds the
// positioning point, and the change events a hole or its limit sends (any
// change is one of them). Events to a command: PostToCommand.
#ifndef ZYLPrtHoleUIServices_h
#define ZYLPrtHoleUIServices_h

#include <vector>

#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLMathVector.h"
#include "ZYLSketchFeature.h"

class ZYLNotification;
class ZYLPrtObjectAgent;

ZYLISketch_var ZYLPrtHoleSketch(ZYLINewHole* iHole);
ZYLIHoleLimit_var ZYLPrtHoleLimit(ZYLINewHole* iHole);
// The origin and the direction ((1, 0, 0) when the hole gives none).
void ZYLPrtHoleOriginAndDirection(ZYLINewHole* iHole, ZYLMathPoint& oOrigin, ZYLMathVector& oDirection);
// 1 when the hole's sketch holds a point (the one that positions it).
int ZYLPrtHoleHasPositioningPoint(ZYLINewHole* iHole);
// The class names of the change events of a hole and of a limit.
const std::vector<const char*>& ZYLPrtHoleChangeEvents();
const std::vector<const char*>& ZYLPrtLimitChangeEvents();
// Sends a new event through the agent to its command; without a command the
// event is dropped.
void ZYLPrtHolePost(ZYLPrtObjectAgent& iAgent, ZYLNotification* iEvent);

#endif
