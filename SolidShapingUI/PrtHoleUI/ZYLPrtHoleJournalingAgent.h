// The journal of a hole being edited: a dialog agent that takes part in no
// transition and turns each change event of the hole and its limit into one
// scripting call while a macro is recorded, whoever made the change:
//
//   hole type, anchor, bottom type   "put_Type", "put_AnchorMode",
//                                    "put_BottomType" (the new value)
//   threading (and, with the thread  "put_ThreadingMode": 0 threaded,
//   switch, thread initialisation)   1 not threaded
//   reversal, direction              "Reverse"; "SetDirection" (the
//                                    direction's reference, or the null
//                                    reference when normal to the sketch)
//   end of a depth drag              the depth parameter, saved in the macro
//   limit type, limiting element     "put_LimitMode", "put_LimitingElement"
//                                    on the limit
//   the positioning point moved      "SetOrigin" (X, Y, Z of the origin)
//
// The positioning point is the first point of the hole's sketch; its moves
// are the hole's origin events. A sketch without a point gives no origin
// subscription (the rest is followed).
//
// Lifetime: the command owns the agent; it holds the hole (and its
// subscriptions) from SetHole with a hole to SetHole with null or its end.
#ifndef ZYLPrtHoleJournalingAgent_h
#define ZYLPrtHoleJournalingAgent_h

#include "ZYLDialogAgent.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLPrtSubscriptions.h"

class ZYLPrtHoleJournalingAgent : public ZYLDialogAgent {
  ZYLDeclareClass;

 public:
  ZYLPrtHoleJournalingAgent();
  ~ZYLPrtHoleJournalingAgent() override;
  ZYLPrtHoleJournalingAgent(const ZYLPrtHoleJournalingAgent&) = delete;
  ZYLPrtHoleJournalingAgent& operator=(const ZYLPrtHoleJournalingAgent&) = delete;

  virtual void SetHole(ZYLINewHole* iHole);

 private:
  void Subscribe();
  void Unsubscribe();
  void TypeModified(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void AnchorModified(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void BottomModified(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void ThreadingModified(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void Reversed(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void DirectionModified(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void DepthManipulated(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void LimitTypeModified(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void LimitElementModified(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void OriginModified(const char*, void*, ZYLNotification*, void*, ZYLCallback);

  ZYLINewHole_var _hole;
  ZYLPrtSubscriptions _subscriptions;
};

#endif
