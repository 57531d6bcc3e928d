// The headless windows and widgets. Each keeps the values it is given and
// publishes its notification when it changes through a user action (the
// test driver) or through a setter given iNotify 1; setters default to
// silent unless stated. Rows and columns are 0-based; -1 means "at the end"
// (SetLine) or "none" (selection reads).
//
// Lines: SetLine(text, row, mode) with ZYLDlgInsert 64 inserts before the
// row (-1 appends), with ZYLDlgReplace 128 replaces the row (-1: the last).
// A row out of range is refused (answers -1). Selections are sets of rows.
//
// Check states: ZYLDlgCheck 0x40000, ZYLDlgUncheck 0x80000.
//
// Failures: bad rows and out-of-range values are refused with -1 or 0 and
// change nothing; nothing throws.
#ifndef ZYLDlgWidgets_h
#define ZYLDlgWidgets_h

#include "ZYLDialog.h"

#include <deque>
#include <string>
#include <vector>

inline constexpr int ZYLDlgInsert = 64;
inline constexpr int ZYLDlgReplace = 128;
inline constexpr int ZYLDlgCheck = 0x40000;
inline constexpr int ZYLDlgUncheck = 0x80000;

// Dialog window buttons (ZYLDlgDialog::SetDefaultButton and style bits).
inline constexpr int ZYLDlgOKButton = 1024;
inline constexpr int ZYLDlgApplyButton = 2048;
inline constexpr int ZYLDlgCancelButton = 4096;

// A dialog window: OK, Apply, Cancel and close, each with its notification.
class ZYLDlgDialog : public ZYLDialog {
  ZYLDeclareClass;

 public:
  ZYLDlgDialog(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  ~ZYLDlgDialog() override;
  void SetDefaultButton(int iButton) { _defaultButton = iButton; }
  int GetDefaultButton() const { return _defaultButton; }
  void SetOKSensitivity(int iState) { _okSensitivity = iState; }
  int GetOKSensitivity() const { return _okSensitivity; }
  void SetApplySensitivity(int iState) { _applySensitivity = iState; }
  int GetApplySensitivity() const { return _applySensitivity; }
  ZYLNotification* GetDiaOKNotification() { return _ok; }
  ZYLNotification* GetDiaAPPLYNotification() { return _apply; }
  ZYLNotification* GetDiaCANCELNotification() { return _cancel; }
  ZYLNotification* GetWindCloseNotification() { return _close; }
  ZYLNotification* GetDiaPREVIEWNotification() { return _preview; }
  // User actions: refused (0) while the button is insensitive or the window
  // hidden; 1 when the notification was published.
  int PressOK();
  int PressApply();
  int PressCancel();
  int PressPreview();
  int Close();
  // Attaches a child (a frame, usually) on its four sides to the window.
  void Attach4Sides(ZYLDialog* iChild) {
    if (iChild && !IsAttached4Sides(iChild)) _attached4.push_back(iChild);
  }
  // 1 when the child was attached on its four sides.
  int IsAttached4Sides(const ZYLDialog* iChild) const {
    for (const ZYLDialog* child : _attached4)
      if (child == iChild) return 1;
    return 0;
  }

 private:
  int Press(ZYLNotification* iEvent, int iSensitivity);
  std::vector<ZYLDialog*> _attached4;
  int _defaultButton = 0;
  int _okSensitivity = ZYLDlgSensitive;
  int _applySensitivity = ZYLDlgSensitive;
  ZYLNotification* _ok;
  ZYLNotification* _apply;
  ZYLNotification* _cancel;
  ZYLNotification* _close;
  ZYLNotification* _preview;
};

// A container laid out in a grid or by tabulations; attachments are stored.
class ZYLDlgFrame : public ZYLDialog {
  ZYLDeclareClass;

 public:
  using ZYLDialog::ZYLDialog;
  struct GridConstraints {
    int _row = 0, _column = 0, _rowSpan = 1, _columnSpan = 1, _justification = 0;
  };
  void SetGridConstraints(ZYLDialog* iChild, int iRow, int iColumn, int iRowSpan, int iColumnSpan,
                          int iJustification);
  // The constraints given to a child (defaults when none were).
  GridConstraints GetGridConstraints(const ZYLDialog* iChild) const;
  void SetVerticalAttachment(int iTabulation, int iMode, const std::vector<ZYLDialog*>& iChildren);
  void SetHorizontalAttachment(int iTabulation, int iMode, const std::vector<ZYLDialog*>& iChildren);
  void Attach4Sides(ZYLDialog* iChild) { _attached4.push_back(iChild); }
  // Takes the children out of every tabulation attachment (an attachment
  // left with none goes).
  void RemoveAttachments(const std::vector<ZYLDialog*>& iChildren);
  // The children attached on that tabulation, in attachment order.
  std::vector<ZYLDialog*> GetAttached(bool iVertical, int iTabulation) const;
  // Detaches the child from every attachment and grid place (an attachment
  // left without children goes).
  void ResetAttachment(ZYLDialog* iChild);
  // 1 when the child is in an attachment or grid place.
  int IsAttached(const ZYLDialog* iChild) const;
  int GetAttachmentCount() const { return static_cast<int>(_attachments.size() + _attached4.size()); }

 private:
  struct Attachment {
    bool _vertical;
    int _tabulation;
    int _mode;
    std::vector<ZYLDialog*> _children;
  };
  std::vector<std::pair<const ZYLDialog*, GridConstraints>> _grid;
  std::vector<Attachment> _attachments;
  std::vector<ZYLDialog*> _attached4;
};

class ZYLDlgLabel : public ZYLDialog {
  ZYLDeclareClass;

 public:
  using ZYLDialog::ZYLDialog;
  // The icon shown (normal state); the other states' names are not kept.
  void SetIconName(const ZYLString& iNormal, const ZYLString& = ZYLString(), const ZYLString& = ZYLString(),
                   const ZYLString& = ZYLString()) {
    _icon = iNormal;
  }
  const ZYLString& GetIconName() const { return _icon; }

 private:
  ZYLString _icon;
};

class ZYLDlgSeparator : public ZYLDialog {
  ZYLDeclareClass;

 public:
  using ZYLDialog::ZYLDialog;
};

class ZYLDlgPushButton : public ZYLDialog {
  ZYLDeclareClass;

 public:
  ZYLDlgPushButton(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  ~ZYLDlgPushButton() override;
  ZYLNotification* GetPushBActivateNotification() { return _activate; }
  // Sent again and again while the button is held down.
  ZYLNotification* GetPushBRepetitiveNotification() { return _repeat; }
  // The user pushes it: refused (0) while insensitive.
  int Push();
  // The user holds it down for iRepeats repetitions (each sends the
  // repetitive notification); refused (0) while insensitive.
  int Hold(int iRepeats);

 private:
  ZYLNotification* _activate;
  ZYLNotification* _repeat;
};

// Check and radio buttons: a state, ZYLDlgCheck or ZYLDlgUncheck.
class ZYLDlgCheckButton : public ZYLDialog {
  ZYLDeclareClass;

 public:
  ZYLDlgCheckButton(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  ~ZYLDlgCheckButton() override;
  // Any other value is refused (answers 0).
  int SetState(int iState, int iNotify = 0);
  int GetState() const { return _state; }
  ZYLNotification* GetChkBModifyNotification() { return _modify; }
  // The user clicks it: the state flips and the notification goes.
  int Click();

 protected:
  ZYLNotification* _modify;
  int _state = ZYLDlgUncheck;
};

// The lock beside a setting's widget: ticked while the setting is locked.
// The user's click ticks or clears it and sends the check button's modify
// notification; ViewLock shows a setting's lock silently and answers the
// sensitivity its value widget takes (insensitive while locked).
class ZYLDlgLock : public ZYLDlgCheckButton {
  ZYLDeclareClass;

 public:
  ZYLDlgLock(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  ~ZYLDlgLock() override;
  // iLocked 0: cleared; any other value: ticked.
  int ViewLock(int iLocked);
  int IsLocked() const { return _state == ZYLDlgCheck ? 1 : 0; }
};

class ZYLDlgRadioButton : public ZYLDlgCheckButton {
  ZYLDeclareClass;

 public:
  ZYLDlgRadioButton(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  ~ZYLDlgRadioButton() override;
  ZYLNotification* GetRadBModifyNotification() { return _modify; }
};

// Lines of text with a selection: the base of combos, selector lists and
// multi-column lists (a single column for the first two).
class ZYLDlgLineList : public ZYLDialog {
  ZYLDeclareClass;

 public:
  ZYLDlgLineList(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle, int iColumns);
  ~ZYLDlgLineList() override;

  // The row written, or -1 when refused.
  int SetLine(const ZYLString& iText, int iRow = -1, int iMode = ZYLDlgInsert);
  // 1 and the text of the row, 0 when out of range.
  int GetLine(ZYLString& oText, int iRow) const;
  int GetLineCount() const { return static_cast<int>(_rows.size()); }
  void ClearLine();
  // Selects exactly these rows (rows out of range are ignored); with iNotify
  // 1 the select notification goes.
  void SetSelect(const int* iRows, int iCount, int iNotify = 1);
  void SetSelect(int iRow, int iNotify = 1) { SetSelect(&iRow, iRow < 0 ? 0 : 1, iNotify); }
  // Fills up to iSize selected rows in increasing order; answers the count.
  int GetSelect(int* oRows, int iSize) const;
  int GetSelectCount() const;
  void ClearSelect() { SetSelect(nullptr, 0, 0); }
  int IsSelected(int iRow) const;
  ZYLNotification* GetListSelectNotification() { return _select; }
  ZYLNotification* GetComboSelectNotification() { return _select; }

  // Multi-column forms.
  void SetColumnTitles(const std::vector<ZYLString>& iTitles);
  int GetColumnCount() const { return _columns; }
  int SetColumnItem(int iColumn, const ZYLString& iText, int iRow = -1, int iMode = ZYLDlgInsert);
  int GetColumnItem(int iColumn, ZYLString& oText, int iRow) const;

  // The user selects one row (others unselected) or adds one (iAdd 1).
  int UserSelect(int iRow, int iAdd = 0);

  // Removes the line at that row (its selection with it); 0 out of range.
  int RemoveLine(int iRow);
  // The first line shown (scrolling) and the visible size (stored).
  void SetFirstLine(int iRow) { _firstLine = iRow; }
  int GetFirstLine() const { return _firstLine; }
  void SetVisibleTextHeight(int iLines) { _visibleHeight = iLines; }
  int GetVisibleTextHeight() const { return _visibleHeight; }
  void SetVisibleTextWidth(int iCharacters) { _visibleWidth = iCharacters; }
  int GetVisibleTextWidth() const { return _visibleWidth; }

 protected:
  ZYLNotification* _select;

 private:
  int WriteRow(int iColumn, const ZYLString& iText, int iRow, int iMode);
  int _columns;
  std::vector<ZYLString> _titles;
  // Rows in a deque: lines inserted or removed at the top cost no move of
  // the others.
  std::deque<std::vector<ZYLString>> _rows;
  std::deque<char> _selected;
  int _selectedCount = 0;
  int _firstLine = 0;
  int _visibleHeight = 0;
  int _visibleWidth = 0;
};

class ZYLDlgCombo : public ZYLDlgLineList {
  ZYLDeclareClass;

 public:
  ZYLDlgCombo(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  // The selected row, -1 when none.
  int GetSelect() const;
  using ZYLDlgLineList::GetSelect;
  void SetText(const ZYLString& iText) { _text = iText; }
  const ZYLString& GetText() const { return _text; }

 private:
  ZYLString _text;
};

class ZYLDlgSelectorList : public ZYLDlgLineList {
  ZYLDeclareClass;

 public:
  ZYLDlgSelectorList(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0)
      : ZYLDlgLineList(iFather, iName, iStyle, 1) {}
};

class ZYLDlgMultiList : public ZYLDlgLineList {
  ZYLDeclareClass;

 public:
  ZYLDlgMultiList(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0, int iColumns = 1)
      : ZYLDlgLineList(iFather, iName, iStyle, iColumns < 1 ? 1 : iColumns) {}
};

class ZYLDlgEditor : public ZYLDialog {
  ZYLDeclareClass;

 public:
  ZYLDlgEditor(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  ~ZYLDlgEditor() override;
  void SetText(const ZYLString& iText) { _text = iText; }
  const ZYLString& GetText() const { return _text; }
  void SetValue(double iValue);
  // The text read as a number (0.0 when it is none).
  double GetValue() const;
  ZYLNotification* GetEditModifyNotification() { return _modify; }
  // The user types a text (refused while insensitive).
  int Type(const ZYLString& iText);
  // The visible text width in characters (stored only).
  void SetVisibleTextWidth(int iCharacters) { _visibleWidth = iCharacters; }
  int GetVisibleTextWidth() const { return _visibleWidth; }

 private:
  ZYLString _text;
  ZYLNotification* _modify;
  int _visibleWidth = 0;
};

class ZYLDlgSpinner : public ZYLDialog {
  ZYLDeclareClass;

 public:
  ZYLDlgSpinner(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  ~ZYLDlgSpinner() override;
  // Refused (0) when iMin > iMax or iSteps < 1.
  int SetRange(double iMin, double iMax, int iSteps);
  // Clamped to the range; silent unless iNotify is 1.
  void SetCurrentValue(double iValue, int iNotify = 0);
  double GetCurrentValue() const { return _value; }
  double GetMinimum() const { return _min; }
  double GetMaximum() const { return _max; }
  ZYLNotification* GetSpinnerModifyNotification() { return _modify; }
  // The user sets a value (clamped; refused while insensitive).
  int Spin(double iValue);
  int GetStepCount() const { return _steps; }
  // The printf format of the value shown (stored only).
  void SetFormat(const char* iFormat) { _format = iFormat ? iFormat : ""; }
  const std::string& GetFormat() const { return _format; }
  // The visible text width (stored only).
  void SetVisibleTextWidth(int iWidth) { _textWidth = iWidth; }
  int GetVisibleTextWidth() const { return _textWidth; }

 private:
  std::string _format;
  int _textWidth = 0;
  double _value = 0.0;
  double _min = -1e30;
  double _max = 1e30;
  int _steps = 1;
  ZYLNotification* _modify;
};

class ZYLDlgTabPage : public ZYLDialog {
  ZYLDeclareClass;

 public:
  using ZYLDialog::ZYLDialog;
};

class ZYLDlgTabContainer : public ZYLDialog {
  ZYLDeclareClass;

 public:
  ZYLDlgTabContainer(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  ~ZYLDlgTabContainer() override;
  // Selects the page (a tab page child, or null); silent unless iNotify.
  void SetSelectedPage(ZYLDlgTabPage* iPage, int iNotify = 0);
  ZYLDlgTabPage* GetSelectedPage() const { return _page; }
  ZYLNotification* GetTabSelectNotification() { return _select; }

 private:
  ZYLDlgTabPage* _page = nullptr;
  ZYLNotification* _select;
};

// A file box: the test driver queues the path the user would choose.
class ZYLDlgFile : public ZYLDialog {
  ZYLDeclareClass;

 public:
  ZYLDlgFile(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  ~ZYLDlgFile() override;
  void SetFileName(const ZYLString& iName) { _fileName = iName; }
  const ZYLString& GetSelection() const { return _fileName; }
  void SetFilterStrings(const std::vector<ZYLString>& iFilters) { _filters = iFilters; }
  const std::vector<ZYLString>& GetFilterStrings() const { return _filters; }
  // The filter shown (0-based, as the user last chose it; 0 at first).
  void SetActiveFilterIndex(int iIndex) { _activeFilter = iIndex; }
  int GetActiveFilterIndex() const { return _activeFilter; }
  ZYLNotification* GetFileOKNotification() { return _ok; }
  ZYLNotification* GetDiaCANCELNotification() { return _cancel; }
  ZYLNotification* GetWindCloseNotification() { return _close; }
  // Shows the box: takes the next queued path (ZYLDlgFile::QueueSelection);
  // with one, the selection is set and the OK notification goes (1);
  // without, the box counts as cancelled (0).
  int Show();
  // The user's buttons on the shown box (0 and nothing published while it
  // is hidden): OK takes the next queued path, when one is queued, as the
  // selection, then publishes the OK notification; CANCEL and the window's
  // close button publish theirs.
  int PressOK();
  int PressCancel();
  int Close();
  static void QueueSelection(const ZYLString& iPath);
  static void ResetQueue();

 private:
  ZYLString _fileName;
  std::vector<ZYLString> _filters;
  ZYLNotification* _ok;
  ZYLNotification* _cancel;
  ZYLNotification* _close;

  int _activeFilter = 0;
};

// Menus: contextual menus, sub-menus, push items, check items, separators.
class ZYLDlgContextualMenu : public ZYLDialog {
  ZYLDeclareClass;

 public:
  using ZYLDialog::ZYLDialog;
};

class ZYLDlgSubMenu : public ZYLDialog {
  ZYLDeclareClass;

 public:
  using ZYLDialog::ZYLDialog;
};

class ZYLDlgSeparatorItem : public ZYLDialog {
  ZYLDeclareClass;

 public:
  using ZYLDialog::ZYLDialog;
};

class ZYLDlgPushItem : public ZYLDialog {
  ZYLDeclareClass;

 public:
  ZYLDlgPushItem(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  ~ZYLDlgPushItem() override;
  ZYLNotification* GetMenuIActivateNotification() { return _activate; }
  int Push();

 private:
  ZYLNotification* _activate;
};

class ZYLDlgCheckItem : public ZYLDlgCheckButton {
  ZYLDeclareClass;

 public:
  ZYLDlgCheckItem(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  ~ZYLDlgCheckItem() override;
  ZYLNotification* GetChkIModifyNotification() { return _modify; }
};

#endif
