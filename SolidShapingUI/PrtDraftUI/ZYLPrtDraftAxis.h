// The draft axis: the arrow of a draft's pulling direction at the axis's
// origin. Activating it reverses the arrow (its first axis becomes the
// opposite), flips the sense flag (0 at construction, 1 after one
// activation, 0 again after the next), marks the agent modified and sends
// its command a ZYLPrtAxisRevNotification; the command reverses the
// draft's direction. Its lines go to the "PRTDRAFTUI" channel.
#ifndef ZYLPrtDraftAxis_h
#define ZYLPrtDraftAxis_h

#include "ZYLPrtObjectAgent.h"

class ZYLPrtDraftAxis : public ZYLPrtAxis1Agent {
 public:
  ZYLPrtDraftAxis();
  ~ZYLPrtDraftAxis() override;
  void ActivateMan(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  int GetSense() const;

 private:
  int _sense = 0;
};

#endif
