// The main application as the libraries see it: time-outs armed on a clock
// that tests drive, and the pump that runs them and delayed destructions.
#ifndef ZYLApplication_h
#define ZYLApplication_h

#include "ZYLCommand.h"

#include <cstdint>

class ZYLApplication : public ZYLCommand {
 public:
  using TimeOutFunction = void (*)(ZYLCommand* iCommand, int iSubId, void* iData);

  // The main application; null until one is made.
  static ZYLApplication* MainApplication();

  // Makes this the main application (the first one made becomes it).
  explicit ZYLApplication(const char* iName = "ZYLApplication");
  ~ZYLApplication() override;

  // Arms a time-out of iMilliseconds from now on the clock.
  void AddTimeOut(int iMilliseconds, ZYLCommand* iCommand, void* iData, TimeOutFunction iFunction);
  // Removes the time-outs of that period armed for the command; 1 when one was.
  int RemoveTimeOut(int iMilliseconds, ZYLCommand* iCommand);
  int GetTimeOutCount() const;

  // The clock, in milliseconds since the application was made.
  int64_t GetClock() const { return _clock; }
  // Moves the clock on and pumps: due time-outs run in the order they fall due.
  void AdvanceClock(int64_t iMilliseconds);
  // Runs delayed destructions.
  void Pump();

  void DestroyLater(ZYLCommand* iCommand);
  // A command being destroyed: its time-outs and pending destruction go.
  void ForgetCommand(ZYLCommand* iCommand);

 private:
  struct Impl;
  Impl* _impl;
  int64_t _clock = 0;
};

#endif
