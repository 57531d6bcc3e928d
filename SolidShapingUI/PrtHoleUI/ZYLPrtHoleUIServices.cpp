/*
 * Small read helpers shared by the hole command and its preview agent, plus the posting of events.
 * The getters accept a null hole and give an empty handle, a default or 0.
 */
#include "ZYLPrtHoleUIServices.h"

#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtObjectAgent.h"

ZYLISketch_var ZYLPrtHoleSketch(ZYLINewHole* iHole) {
  ZYLIPrtHole_var hole(iHole);
  if (!hole) return ZYLISketch_var();
  ZYLISpecObject_var sketch;
  hole->GetSketch(sketch);
  return ZYLISketch_var(sketch.Get());
}

ZYLIHoleLimit_var ZYLPrtHoleLimit(ZYLINewHole* iHole) {
  if (!iHole) return ZYLIHoleLimit_var();
  ZYLISpecObject_var limit;
  iHole->GetStartLimit(limit);
  return ZYLIHoleLimit_var(limit.Get());
}

void ZYLPrtHoleOriginAndDirection(ZYLINewHole* iHole, ZYLMathPoint& oOrigin, ZYLMathVector& oDirection) {
  oOrigin = ZYLMathPoint(0.0, 0.0, 0.0);
  // Set before the call, so both outputs are defined even for a null hole.
  oDirection = ZYLMathVector(1.0, 0.0, 0.0);
  if (iHole) iHole->GetOrigin(oOrigin, oDirection);
}

int ZYLPrtHoleHasPositioningPoint(ZYLINewHole* iHole) {
  ZYLISketch_var sketch = ZYLPrtHoleSketch(iHole);
  return sketch && !sketch->GetPoints().empty() ? 1 : 0;
}

const std::vector<const char*>& ZYLPrtHoleChangeEvents() {
  // Built at the first call and kept until exit, so callers may hold the reference.
  static const std::vector<const char*> events = {
      ZYLPrtModifyTypeNotification::ClassName(),        ZYLPrtModifyAnchorTypeNotification::ClassName(),
      ZYLPrtModifyBottomTypeNotification::ClassName(),  ZYLPrtModifyThreadingNotification::ClassName(),
      ZYLPrtModifyRevNotification::ClassName(),         ZYLPrtModifyDirectionNotification::ClassName(),
      ZYLPrtModifyOriginNotification::ClassName(),      ZYLPrtModifyManipNotification::ClassName(),
      ZYLPrtInitThreadNotification::ClassName()};
  return events;
}

const std::vector<const char*>& ZYLPrtLimitChangeEvents() {
  static const std::vector<const char*> events = {ZYLPrtModifyTypeNotification::ClassName(),
                                                  ZYLPrtModifyInitNotification::ClassName()};
  return events;
}

// Takes over the caller's reference: Send receives the event when the agent has a father command,
// otherwise it is released here so that it does not leak.
void ZYLPrtHolePost(ZYLPrtObjectAgent& iAgent, ZYLNotification* iEvent) {
  if (!iEvent) return;
  if (iAgent.GetFather())
    iAgent.Send(iEvent);
  else
    iEvent->Release();
}
