// Notifications of the command-state engine. Each carries a type:
// - ZYLStateAgentEndNotification: a sub-command ended, 0 OK, 1 cancelled;
//   the father command receives it as its last notification.
// - ZYLStateCancelNotification: passed to Cancel; 1 is an interruption by
//   another command.
// - ZYLStateActivateNotification: passed to Activate; 0 at the first
//   activation, 1 at a resumption.
// - ZYLStateValuationNotification: the last notification of a command whose
//   agent was valued by SetValuation.
#ifndef ZYLStateNotifications_h
#define ZYLStateNotifications_h

#include "ZYLNotification.h"

#define ZYLDeclareStateNotification(Cls)                          \
  class Cls : public ZYLNotification {                           \
    ZYLDeclareClass;                                             \
                                                                 \
   public:                                                       \
    explicit Cls(int iType = 0) : ZYLNotification(0), _type(iType) {} \
    int GetType() const { return _type; }                        \
                                                                 \
   private:                                                      \
    int _type;                                                   \
  }

ZYLDeclareStateNotification(ZYLStateAgentEndNotification);
ZYLDeclareStateNotification(ZYLStateCancelNotification);
ZYLDeclareStateNotification(ZYLStateActivateNotification);
ZYLDeclareStateNotification(ZYLStateValuationNotification);

#undef ZYLDeclareStateNotification

inline constexpr int ZYLStateEndOK = 0;
inline constexpr int ZYLStateEndCancel = 1;
inline constexpr int ZYLStateCancelInterruption = 1;

#endif
