// The editing frame of a parameter: a frame holding a spinner (named after
// the frame with "Spinner" added) that shows the parameter's stored value
// (mm, degrees) and writes the value the user spins or types into the
// parameter; it follows the parameter's value changes. Styles
// (ZYLCkeNoLabel, ZYLCkeWithSpinner) are stored.
//
// SaveInMacro records, while a macro is recorded, the parameter's current
// value as the call "put_Value" on its ZYLMOLength dispatch object (a real
// argument at position 1), or on its dispatch object of the interface
// given (ZYLMORealParam for a plain real).
//
// Lifetime: a child of its parent frame; it holds the parameter.
#ifndef ZYLCkeParamFrame_h
#define ZYLCkeParamFrame_h

#include "ZYLDlgWidgets.h"
#include "ZYLICkeParm.h"

inline constexpr ZYLDlgStyle ZYLCkeNoLabel = 0x1;
inline constexpr ZYLDlgStyle ZYLCkeWithSpinner = 0x2;

class ZYLCkeParamFrame : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  // A null parameter gives an empty frame whose spinner writes nothing.
  ZYLCkeParamFrame(ZYLCommand* iFather, const ZYLString& iName, const ZYLICkeParm_var& iParm,
                   ZYLBaseUnknown* iPublisher, ZYLDlgStyle iStyle);
  ~ZYLCkeParamFrame() override;
  ZYLCkeParamFrame(const ZYLCkeParamFrame&) = delete;
  ZYLCkeParamFrame& operator=(const ZYLCkeParamFrame&) = delete;
  ZYLDlgSpinner* GetSpinner() const { return _spinner; }
  const ZYLICkeParm_var& GetParameter() const { return _parm; }
  void SetSensitivity(int iState) override;

  static void SaveInMacro(const ZYLICkeParm_var& iParm);
  static void SaveInMacro(const ZYLICkeParm_var& iParm, const char* iInterface);

 private:
  void OnSpin(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void OnValueChanged(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
                      ZYLCallback iCookie);
  void Refresh();
  ZYLICkeParm_var _parm;
  ZYLBaseUnknown_var _publisher;
  ZYLDlgSpinner* _spinner;
  ZYLCallback _spinCookie = 0;
  ZYLCallback _valueCookie = 0;
  bool _writing = false;
};

#endif
