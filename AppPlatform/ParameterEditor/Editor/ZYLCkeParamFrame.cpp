/*
 * Builds the one widget that suits a parameter and keeps the two in step both ways. A widget
 * notification writes the parameter at once, or waits for Apply when the frame is deferred, and a
 * change event from the parameter refreshes the widget. Both kinds of write run inside Writing,
 * whose _writing flag keeps the frame from refreshing on the event its own write causes. The last
 * part lets parameter literals make such frames, through one extension class per startup name.
 */
#include "ZYLCkeParamFrame.h"

#include "ZYLExecLog.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {
// The spinner takes any value a model holds.
constexpr double ZYLCkeFrameLimit = 1.0e7;
}  // namespace

ZYLImplementClassNoCreate(ZYLCkeParamFrame, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "ParameterEditor");

namespace {

// A parameter shown as a text (a string or an enumeration).
bool ZYLCkeShownAsText(const ZYLICkeParm_var& iParm) {
  const ZYLICkeMagnitude* magnitude = iParm ? iParm->GetMagnitude() : nullptr;
  // The name test keeps an INTEGER magnitude out of the text group, so it gets the spinner. A null
  // parameter, or one without a magnitude, answers false and gets the spinner too.
  return magnitude && !magnitude->IsReal() && std::strcmp(magnitude->Name(), "INTEGER") != 0;
}

// The texts a text parameter offers: its manipulator's, else its
// enumeration's values.
std::vector<std::string> ZYLCkeOfferedTexts(const ZYLICkeParm_var& iParm) {
  // An empty list of authorized texts does not count as an offer and falls through to the
  // enumeration's values. iParm must not be null here; the constructor calls this only after
  // ZYLCkeShownAsText has answered true.
  if (auto* manipulator = dynamic_cast<ZYLCkeParmManipulator*>(iParm->GetManipulator()))
    if (!manipulator->GetAuthorizedValues().empty()) return manipulator->GetAuthorizedValues();
  if (ZYLCkeParm* parm = iParm->GetParm()) return parm->GetEnumValues();
  return {};
}

std::string ZYLCkeWidgetName(const ZYLString& iName, const char* iSuffix) {
  return std::string(iName.CastToCharPtr()) + iSuffix;
}

}  // namespace

ZYLCkeParamFrame::ZYLCkeParamFrame(ZYLCommand* iFather, const ZYLString& iName, const ZYLICkeParm_var& iParm,
                                   ZYLBaseUnknown* iPublisher, ZYLDlgStyle iStyle)
    : ZYLDlgFrame(iFather, iName, iStyle),
      _parm(iParm),
      _publisher(iPublisher),
      _deferred((iStyle & (ZYLCkeLabel | ZYLCkeWithApply)) != 0) {
  // The two styles tested for _deferred mask as 0x18. Style 0xA (spinner and label) leaves 0x8, so
  // the frame is deferred; style 0x6 leaves 0, so it writes at once. A labelled frame without the
  // button is therefore deferred too, and its owner has to call Apply.
  if (iStyle & ZYLCkeLabel) _label = new ZYLDlgLabel(this, ZYLCkeWidgetName(iName, "Label").c_str());
  if (ZYLCkeShownAsText(_parm)) {
    const std::vector<std::string> offered = ZYLCkeOfferedTexts(_parm);
    if (!offered.empty()) {
      _combo = new ZYLDlgCombo(this, ZYLCkeWidgetName(iName, "Combo").c_str());
      for (const std::string& text : offered) _combo->SetLine(text.c_str());
      _editCookie = AddAnalyseNotificationCB(_combo, _combo->GetComboSelectNotification(),
                                             ZYLCommandMethodOf(&ZYLCkeParamFrame::OnEdit), nullptr);
    } else {
      _editor = new ZYLDlgEditor(this, ZYLCkeWidgetName(iName, "Editor").c_str());
      _editCookie = AddAnalyseNotificationCB(_editor, _editor->GetEditModifyNotification(),
                                             ZYLCommandMethodOf(&ZYLCkeParamFrame::OnEdit), nullptr);
    }
  } else {
    _spinner = new ZYLDlgSpinner(this, ZYLCkeWidgetName(iName, "Spinner").c_str());
    _spinner->SetRange(-ZYLCkeFrameLimit, ZYLCkeFrameLimit, 0);
    _spinCookie = AddAnalyseNotificationCB(_spinner, _spinner->GetSpinnerModifyNotification(),
                                           ZYLCommandMethodOf(&ZYLCkeParamFrame::OnSpin), nullptr);
  }
  if (iStyle & ZYLCkeWithApply) {
    _apply = new ZYLDlgPushButton(this, ZYLCkeWidgetName(iName, "Apply").c_str());
    _applyCookie = AddAnalyseNotificationCB(_apply, _apply->GetPushBActivateNotification(),
                                            ZYLCommandMethodOf(&ZYLCkeParamFrame::OnApply), nullptr);
  }
  // When the parameter answers no events, _valueCookie stays 0: changes made elsewhere do not
  // reach the widget, and the destructor has nothing to remove.
  if (ZYLIParmEvents_var events{_parm.Get()})
    _valueCookie = AddCallback(_parm.Get(), events->GetChangeValueEventName(),
                               ZYLMethod(&ZYLCkeParamFrame::OnValueChanged), nullptr);
  Refresh();
}

ZYLCkeParamFrame::~ZYLCkeParamFrame() {
  // Callbacks are taken off before the widgets they listen to are released. A cookie of 0 marks a
  // callback that was not added; a frame has a spin cookie or an edit cookie, not both.
  for (ZYLCallback cookie : {_spinCookie, _editCookie, _applyCookie})
    if (cookie) RemoveAnalyseNotificationCB(cookie);
  if (_valueCookie && _parm) RemoveCallback(_parm.Get(), _valueCookie);
  for (ZYLDialog* widget : std::initializer_list<ZYLDialog*>{_spinner, _combo, _editor, _label, _apply})
    if (widget) widget->Release();
}

void ZYLCkeParamFrame::SetSensitivity(int iState) {
  ZYLDlgFrame::SetSensitivity(iState);
  // The label is not in this list, but the apply button is, so a driven parameter disables the
  // button along with the value's widget.
  for (ZYLDialog* widget : std::initializer_list<ZYLDialog*>{_spinner, _combo, _editor, _apply})
    if (widget) widget->SetSensitivity(iState);
}

void ZYLCkeParamFrame::SetLabelName(const ZYLString& iLabel) {
  _labelName = iLabel;
  if (_label) _label->SetTitle(iLabel);
}

void ZYLCkeParamFrame::SetVisibleTextWidth(int iCharacters) {
  if (_spinner) _spinner->SetVisibleTextWidth(iCharacters);
  if (_combo) _combo->SetVisibleTextWidth(iCharacters);
  _textWidth = iCharacters;
}

void ZYLCkeParamFrame::Refresh() {
  // A page's frame shows the parameter's user access; a panel's frame keeps
  // the sensitivity its panel gives it.
  if (_parm && _deferred)
    SetSensitivity(_parm->GetUserAccess() != ZYLCkeDriven ? ZYLDlgSensitive : ZYLDlgInsensitive);
  // The spinner takes the stored number, not the text from Show. If the parameter gives no stored
  // value, the spinner keeps what it displays.
  if (_spinner) {
    ZYLIParmAsStored_var stored(_parm.Get());
    if (stored) _spinner->SetCurrentValue(stored->GetValueStored(), 0);
    return;
  }
  const std::string shown = _parm ? _parm->Show() : std::string();
  if (_editor) _editor->SetText(shown.c_str());
  if (_combo) {
    // The scan runs to the end, so the last of several equal lines wins: with lines A, B, A and
    // the value A, row ends as 2. A value that is not offered leaves -1, and the selection is
    // cleared.
    int row = -1;
    ZYLString line;
    for (int i = 0; i < _combo->GetLineCount(); ++i)
      if (_combo->GetLine(line, i) && shown == line.CastToCharPtr()) row = i;
    if (row >= 0) _combo->SetSelect(row, 0);
    else _combo->ClearSelect();
  }
}

std::string ZYLCkeParamFrame::ShownText() const {
  if (_editor) return _editor->GetText().CastToCharPtr();
  ZYLString line;
  // With nothing selected the parameter's own text is returned, which WriteText then finds equal
  // and does not write.
  if (_combo && _combo->GetSelect() >= 0 && _combo->GetLine(line, _combo->GetSelect())) return line.CastToCharPtr();
  return _parm ? _parm->Show() : std::string();
}

template <class Write>
void ZYLCkeParamFrame::Writing(Write&& iWrite) {
  _writing = true;
  try {
    iWrite();
  } catch (...) {
    // The flag has to drop before the rethrow: left up, it would make OnValueChanged ignore all
    // later changes of the parameter.
    _writing = false;
    Refresh();
    throw;
  }
  _writing = false;
}

void ZYLCkeParamFrame::WriteText(const std::string& iText) {
  ZYLCkeParm* parm = _parm ? _parm->GetParm() : nullptr;
  // Text equal to what the parameter shows is not written, in panel frames as well as in deferred
  // ones.
  if (!parm || iText == parm->Show()) return;
  Writing([&] { parm->Valuate(iText); });
}

void ZYLCkeParamFrame::WriteSpinner(bool iEvenEqual) {
  ZYLIParmAsStored_var stored(_parm.Get());
  // OnSpin passes true, so a spinner at 5 over a stored 5 is written again; Apply passes false and
  // skips it. The comparison of doubles is exact, so even a tiny difference counts as a change.
  if (!stored || !_spinner || (!iEvenEqual && stored->GetValueStored() == _spinner->GetCurrentValue())) return;
  Writing([&] { stored->SetValueStored(_spinner->GetCurrentValue()); });
}

void ZYLCkeParamFrame::Apply() {
  // User access is asked again at the moment of writing, because the widget's sensitivity dates
  // from the last Refresh and Apply can also be called directly from code.
  if (!_deferred || !_parm || _parm->GetUserAccess() == ZYLCkeDriven) return;
  if (_spinner) WriteSpinner(false);
  else WriteText(ShownText());
}

void ZYLCkeParamFrame::OnSpin(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  if (!_deferred) WriteSpinner(true);
}

void ZYLCkeParamFrame::OnEdit(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  if (!_deferred) WriteText(ShownText());
}

void ZYLCkeParamFrame::OnApply(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) { Apply(); }

void ZYLCkeParamFrame::OnValueChanged(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (!_writing) Refresh();
}

void ZYLCkeParamFrame::SaveInMacro(const ZYLICkeParm_var& iParm) { SaveInMacro(iParm, ZYLMOLengthName); }

void ZYLCkeParamFrame::SaveInMacro(const ZYLICkeParm_var& iParm, const char* iInterface) {
  ZYLIParmAsStored_var stored(iParm.Get());
  if (!stored || !iInterface) return;
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return;
  record->SetMethod("put_Value", 0);
  record->SetInterfaceName(iInterface);
  record->SetCalledObject(ZYLMOJournalObject(iParm.Get(), iInterface).Get());
  // The value is read from the parameter now, so an edit must be written before it is recorded;
  // one still waiting in a deferred frame is not seen.
  record->SetDoubleArgument(stored->GetValueStored(), 1);
  ZYLIExecLogEnv::InsertLogItem(record);
}

// Every parameter literal answers the editing frame of its parameter, one
// extension class per parameter startup.
class ZYLCkeParamFrameExt : public ZYLSpecObjectExt {
 public:
  ZYLCkeParamFrame* GetInPanelEdition(ZYLBaseUnknown* iPublisher, ZYLDialog* iParent, ZYLDlgStyle iStyle,
                                      const ZYLString& iName) {
    return new ZYLCkeParamFrame(iParent, iName, ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(GetSpecObject())),
                                iPublisher, iStyle);
  }
};

namespace {

template <class T>
class TIEZYLICkeParamFrame : public ZYLTie<ZYLICkeParamFrame, T> {
 public:
  using ZYLTie<ZYLICkeParamFrame, T>::ZYLTie;
  ZYLCkeParamFrame* GetInPanelEdition(ZYLBaseUnknown* iPublisher, ZYLDialog* iParent, ZYLDlgStyle iStyle,
                                      const ZYLString& iName) override {
    return this->Target()->GetInPanelEdition(iPublisher, iParent, iStyle, iName);
  }
};

// Decides for each object whether the interface is answered: having one of the late types below is
// not enough, the literal must also have a parameter.
int ZYLCkeParamFrameHasParm(ZYLBaseUnknown* iObject, const IID*) {
  return ZYLCkeParm::FromLiteral(dynamic_cast<ZYLSpecObject*>(iObject)) ? 1 : 0;
}

}  // namespace

ZYLDefineInterface(ZYLICkeParamFrame, {0x51c0e7b1, 0x0b3d, 0x4f62, {0xa4, 0x19, 0x6e, 0x23, 0x7c, 0x90, 0x12, 0x01}});

// The metaclass line names ZYLSpecObjectExt as the base because ZYLCkeParamFrameExt has no
// ZYLDeclareClass of its own.
#define ZYLCkeParamFrameExtFor(Cls, LateType)                                          \
  class Cls : public ZYLCkeParamFrameExt {                                             \
    ZYLDeclareClass;                                                                   \
  };                                                                                   \
  ZYLImplementClass(Cls, ZYLSpecObjectExt, ZYLDataExtension, LateType, "ParameterEditor"); \
  ZYLBindInterfaceIf(ZYLICkeParamFrame, Cls, ZYLCkeParamFrameHasParm)

// A new parameter startup needs its own line in this list, or its literals get no editing frame
// from here.
ZYLCkeParamFrameExtFor(ZYLCkeLengthFrameExt, "CkeLength");
ZYLCkeParamFrameExtFor(ZYLCkeAngleFrameExt, "CkeAngle");
ZYLCkeParamFrameExtFor(ZYLCkeRealFrameExt, "CkeReal");
ZYLCkeParamFrameExtFor(ZYLCkeIntegerFrameExt, "CkeInteger");
ZYLCkeParamFrameExtFor(ZYLCkeStringFrameExt, "CkeString");
ZYLCkeParamFrameExtFor(ZYLCkeEnumFrameExt, "CkeEnum");
ZYLCkeParamFrameExtFor(ZYLCkeLengthDimensionFrameExt, "CkeLengthDimension");
ZYLCkeParamFrameExtFor(ZYLCkeAngleDimensionFrameExt, "CkeAngleDimension");
ZYLCkeParamFrameExtFor(ZYLCkeRealDimensionFrameExt, "CkeRealDimension");
