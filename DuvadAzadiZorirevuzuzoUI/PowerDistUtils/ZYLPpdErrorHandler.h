// Shows errors and questions of the power distribution utilities to the user
// in message boxes of the application frame (on its main window; no box
// without a frame window is still made headless).
//
// Display kinds: 1 error, 2 warning, 3 information (titles from the catalog
// "ZYLPowerDistUtilsMsgCat"), 4 question (DisplayErrorPnl only; the answer 1
// is the user's acceptance). Any other kind shows nothing.
// Lifetime: the box shown is held only while it is shown, then released
// through its delayed destruction. Failures never reach the caller: what was
// not shown is traced on channel 2 and answers 0.
#ifndef ZYLPpdErrorHandler_h
#define ZYLPpdErrorHandler_h

#include "ZYLBaseUnknown.h"
#include "ZYLUnicodeString.h"

class ZYLError;
class ZYLFrmNotify;

extern const char* const ZYLPowerDistUtilsMsgCat;

class ZYLPpdErrorHandler : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // Box styles by display kind (the dialog library's style words).
  static constexpr uint64_t ErrorStyle = 135266304;
  static constexpr uint64_t WarningStyle = 135266304;
  static constexpr uint64_t InformationStyle = 68157440;
  static constexpr uint64_t QuestionStyle = 35652096;

  ZYLPpdErrorHandler();
  ~ZYLPpdErrorHandler() override;
  ZYLPpdErrorHandler(const ZYLPpdErrorHandler&) = delete;
  ZYLPpdErrorHandler& operator=(const ZYLPpdErrorHandler&) = delete;

  // Shows the error's message (kinds 1 to 3) under the kind's catalog title.
  // The error stays the caller's; a null one shows nothing.
  void DisplayError(int iKind, ZYLError* iError);
  // Shows a modal box and answers the user's answer, 0 when none was shown.
  int DisplayErrorPnl(int iKind, ZYLUnicodeString iMessage, ZYLUnicodeString iTitle);

 private:
  ZYLFrmNotify* _box = nullptr;
};

#endif
