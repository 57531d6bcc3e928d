// The roll: a command of the session, armed on the application's time-outs,
// that periodically asks the session to write its recovery copy, or lets the
// documents manage their memory when no copy is configured.
#ifndef ZYLSessionRollCmd_h
#define ZYLSessionRollCmd_h

#include "ZYLCommand.h"

class ZYLApplication;
class ZYLSession;

class ZYLSessionRollCmd : public ZYLCommand {
 public:
  ZYLSessionRollCmd(ZYLApplication* iApplication, ZYLSession* iSession);
  ~ZYLSessionRollCmd() override;

  // The time-out function.
  static void LaunchCallBack(ZYLCommand* iCommand, int iSubId, void* iData);
  // The activation callback.
  void LaunchRoll(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
                  ZYLCallback iCallback);

  void UpdateStateRollCmd(int32_t iState) { _state = iState; }
  int32_t GiveStateRollCmd() const { return _state; }
  void UpdateCallBack(int32_t iCallback) { _callback = iCallback; }

  // The roll command of the session, or null.
  static ZYLSessionRollCmd* PtrRollCmd;

 private:
  void Arm(int32_t iPeriod, ZYLSession* iSession);
  int32_t _state = 0;
  int32_t _callback = 0;
  ZYLSession* _session = nullptr;
};

#endif
