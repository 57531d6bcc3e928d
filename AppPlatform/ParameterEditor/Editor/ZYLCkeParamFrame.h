// The editing frame of a parameter. A real parameter is shown in a
// spinner (named after the frame with "Spinner" added), in its stored unit
// (mm, degrees); a text parameter (a string or an enumeration) in a combo
// ("Combo" added) offering its manipulator's authorized texts or its
// enumeration's values, else in a text field ("Editor" added). The frame
// follows the parameter's value changes.
//
// Styles: ZYLCkeNoLabel, ZYLCkeWithSpinner and ZYLCkeNoRename are stored;
// ZYLCkeLabel adds a label ("Label" added) whose title SetLabelName gives;
// ZYLCkeWithApply adds the frame's own apply button ("Apply" added). A frame
// with either of the last two is a property page's frame: what the user
// edits waits in the widget until Apply writes it (a value equal to the
// parameter's is not written again), and a parameter the user may only see
// (user access ZYLCkeDriven) is shown insensitive and never written. A
// frame without them writes each edit at once, as command panels expect
// (its sensitivity is its panel's); its Apply writes nothing more.
//
// ZYLICkeParamFrame (answered by every parameter literal that has a
// parameter): GetInPanelEdition makes the parameter's editing frame under
// the parent given, a new frame for the caller (release it).
//
// SaveInMacro records, while a macro is recorded, the parameter's current
// value as the call "put_Value" on its ZYLMOLength dispatch object (a real
// argument at position 1), or on its dispatch object of the interface
// given (ZYLMORealParam for a plain real).
//
// Lifetime: a child of its parent frame, released by its maker; it holds
// the parameter and its own widgets. Failures: writing raises what the
// parameter raises (a value of the wrong kind, a driven parameter); the
// widget then shows the parameter's value again.
#ifndef ZYLCkeParamFrame_h
#define ZYLCkeParamFrame_h

#include "ZYLDlgWidgets.h"
#include "ZYLICkeParm.h"

#include <string>

inline constexpr ZYLDlgStyle ZYLCkeNoLabel = 0x1;
inline constexpr ZYLDlgStyle ZYLCkeWithSpinner = 0x2;
inline constexpr ZYLDlgStyle ZYLCkeNoRename = 0x4;
inline constexpr ZYLDlgStyle ZYLCkeLabel = 0x8;
inline constexpr ZYLDlgStyle ZYLCkeWithApply = 0x10;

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
  ZYLDlgCombo* GetCombo() const { return _combo; }
  ZYLDlgEditor* GetEditor() const { return _editor; }
  ZYLDlgLabel* GetLabel() const { return _label; }
  ZYLDlgPushButton* GetApplyButton() const { return _apply; }
  // Writes what the user edited into the parameter (page frames; see above).
  void Apply();
  void SetLabelName(const ZYLString& iLabel);
  const ZYLString& GetLabelName() const { return _labelName; }
  // The width of the value's widget, in characters (stored).
  void SetVisibleTextWidth(int iCharacters);
  int GetVisibleTextWidth() const { return _textWidth; }
  // 1 when the frame waits for Apply (a page's frame).
  int IsDeferred() const { return _deferred ? 1 : 0; }
  const ZYLICkeParm_var& GetParameter() const { return _parm; }
  void SetSensitivity(int iState) override;

  static void SaveInMacro(const ZYLICkeParm_var& iParm);
  static void SaveInMacro(const ZYLICkeParm_var& iParm, const char* iInterface);

 private:
  void OnSpin(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void OnEdit(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void OnApply(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void OnValueChanged(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
                      ZYLCallback iCookie);
  void Refresh();
  // The text the widget shows now (text parameters).
  std::string ShownText() const;
  void WriteText(const std::string& iText);
  // A panel's frame writes every spin; Apply only a changed value.
  void WriteSpinner(bool iEvenEqual);
  // Runs a write of the parameter; a raise shows the parameter's value again.
  template <class Write>
  void Writing(Write&& iWrite);
  ZYLICkeParm_var _parm;
  ZYLBaseUnknown_var _publisher;
  ZYLDlgSpinner* _spinner = nullptr;
  ZYLDlgCombo* _combo = nullptr;
  ZYLDlgEditor* _editor = nullptr;
  ZYLDlgLabel* _label = nullptr;
  ZYLDlgPushButton* _apply = nullptr;
  ZYLString _labelName;
  bool _deferred = false;
  int _textWidth = 0;
  ZYLCallback _spinCookie = 0;
  ZYLCallback _editCookie = 0;
  ZYLCallback _applyCookie = 0;
  ZYLCallback _valueCookie = 0;
  bool _writing = false;
};

class ZYLICkeParamFrame : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICkeParamFrame);

 public:
  virtual ZYLCkeParamFrame* GetInPanelEdition(ZYLBaseUnknown* iPublisher, ZYLDialog* iParent, ZYLDlgStyle iStyle,
                                              const ZYLString& iName) = 0;
};
ZYLDeclareHandler(ZYLICkeParamFrame);

#endif
