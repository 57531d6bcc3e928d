/*
 * Implements the stored state and the simulated user actions of the headless widgets. A user
 * action first tests whether the widget can react, then updates the state, then publishes, so a
 * handler reads the new value; setters share that path but skip the test. Notifications are
 * created in the constructors and released in the destructors. Radio buttons, check items and
 * combos reuse their base class and only swap its notification object. File boxes draw their
 * answers from one queue shared by the whole process.
 */
#include "ZYLDlgWidgets.h"

#include "ZYLMetaClass.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>

// The second argument names the direct C++ base, so it must follow the header: the lock names
// ZYLDlgCheckButton, the combo ZYLDlgLineList.
ZYLImplementClassNoCreate(ZYLDlgDialog, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgFrame, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgLabel, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgSeparator, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgPushButton, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgCheckButton, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgLock, ZYLDlgCheckButton, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgRadioButton, ZYLDlgCheckButton, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgLineList, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgCombo, ZYLDlgLineList, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgSelectorList, ZYLDlgLineList, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgMultiList, ZYLDlgLineList, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgEditor, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgSpinner, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgTabPage, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgTabContainer, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgFile, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgContextualMenu, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgSubMenu, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgSeparatorItem, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgPushItem, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClassNoCreate(ZYLDlgCheckItem, ZYLDlgCheckButton, ZYLImplementation, "ZYLNull", "DialogWidgets");

namespace {

// Only the widget's own two settings are asked here; a hidden or insensitive father is not looked
// up.
bool Sensitive(const ZYLDialog& iDialog) {
  return iDialog.GetSensitivity() != ZYLDlgInsensitive && iDialog.GetVisibility() != ZYLDlgHide;
}

std::deque<ZYLString>& FileQueue() {
  // The local static is built on the first call, so a path can be queued even during static
  // initialisation elsewhere.
  static std::deque<ZYLString> queue;
  return queue;
}

}  // namespace

// --- dialog window ----------------------------------------------------------

ZYLDlgDialog::ZYLDlgDialog(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDialog(iFather, iName, iStyle),
      _ok(new ZYLDlgDiaOKNotification),
      _apply(new ZYLDlgDiaAPPLYNotification),
      _cancel(new ZYLDlgDiaCANCELNotification),
      _close(new ZYLDlgWindCloseNotification),
      _preview(new ZYLDlgDiaPREVIEWNotification) {
  // A window starts hidden, so its buttons answer 0 until something shows it.
  SetVisibility(ZYLDlgHide);
}

ZYLDlgDialog::~ZYLDlgDialog() {
  for (ZYLNotification* n : {_ok, _apply, _cancel, _close, _preview}) n->Release();
}

// iSensitivity is the pressed button's own state. Cancel, Preview and Close pass ZYLDlgSensitive,
// so only the window's state can refuse them.
int ZYLDlgDialog::Press(ZYLNotification* iEvent, int iSensitivity) {
  if (GetVisibility() == ZYLDlgHide || GetSensitivity() == ZYLDlgInsensitive || iSensitivity == ZYLDlgInsensitive)
    return 0;
  // The handle spans the publish because a handler may let go of the window while this call is
  // still running.
  ZYLBaseUnknown_var keep(this);
  PublishNotification(iEvent);
  return 1;
}

int ZYLDlgDialog::PressOK() { return Press(_ok, _okSensitivity); }
int ZYLDlgDialog::PressApply() { return Press(_apply, _applySensitivity); }
int ZYLDlgDialog::PressCancel() { return Press(_cancel, ZYLDlgSensitive); }
int ZYLDlgDialog::PressPreview() { return Press(_preview, ZYLDlgSensitive); }
int ZYLDlgDialog::Close() { return Press(_close, ZYLDlgSensitive); }

// --- frame ------------------------------------------------------------------

void ZYLDlgFrame::SetGridConstraints(ZYLDialog* iChild, int iRow, int iColumn, int iRowSpan, int iColumnSpan,
                                     int iJustification) {
  if (!iChild) return;
  GridConstraints c{iRow, iColumn, iRowSpan, iColumnSpan, iJustification};
  // A child has at most one grid entry: placing it at row 0 and later at row 2 overwrites the
  // first place instead of adding a second.
  for (auto& entry : _grid)
    if (entry.first == iChild) {
      entry.second = c;
      return;
    }
  _grid.emplace_back(iChild, c);
}

ZYLDlgFrame::GridConstraints ZYLDlgFrame::GetGridConstraints(const ZYLDialog* iChild) const {
  for (const auto& entry : _grid)
    if (entry.first == iChild) return entry.second;
  // The default (row 0, column 0, spans of 1) looks the same as a real place there; IsAttached
  // tells the two apart.
  return {};
}

void ZYLDlgFrame::SetVerticalAttachment(int iTabulation, int iMode, const std::vector<ZYLDialog*>& iChildren) {
  // Each call adds its own record, even for a tabulation already used; GetAttached joins them when
  // reading.
  _attachments.push_back({true, iTabulation, iMode, iChildren});
}

void ZYLDlgFrame::SetHorizontalAttachment(int iTabulation, int iMode, const std::vector<ZYLDialog*>& iChildren) {
  _attachments.push_back({false, iTabulation, iMode, iChildren});
}

void ZYLDlgFrame::RemoveAttachments(const std::vector<ZYLDialog*>& iChildren) {
  // Two passes: first the children leave each record, then the empty records go. Four-side
  // attachments and grid places stay, unlike in ResetAttachment.
  for (Attachment& attachment : _attachments)
    std::erase_if(attachment._children, [&](ZYLDialog* iChild) {
      return std::find(iChildren.begin(), iChildren.end(), iChild) != iChildren.end();
    });
  std::erase_if(_attachments, [](const Attachment& iAttachment) { return iAttachment._children.empty(); });
}

std::vector<ZYLDialog*> ZYLDlgFrame::GetAttached(bool iVertical, int iTabulation) const {
  std::vector<ZYLDialog*> attached;
  // Vertical and horizontal tabulations with the same number are separate. Attaching a and b, then
  // c, on vertical tabulation 5 yields a, b, c.
  for (const Attachment& attachment : _attachments)
    if (attachment._vertical == iVertical && attachment._tabulation == iTabulation)
      attached.insert(attached.end(), attachment._children.begin(), attachment._children.end());
  return attached;
}

void ZYLDlgFrame::ResetAttachment(ZYLDialog* iChild) {
  if (!iChild) return;
  // The child has to leave all three stores, or IsAttached would still answer 1. Only the pointers
  // are dropped; the child is not released.
  for (Attachment& attachment : _attachments) std::erase(attachment._children, iChild);
  std::erase_if(_attachments, [](const Attachment& a) { return a._children.empty(); });
  std::erase(_attached4, iChild);
  std::erase_if(_grid, [iChild](const auto& place) { return place.first == iChild; });
}

int ZYLDlgFrame::IsAttached(const ZYLDialog* iChild) const {
  for (const Attachment& attachment : _attachments)
    for (const ZYLDialog* child : attachment._children)
      if (child == iChild) return 1;
  for (const ZYLDialog* child : _attached4)
    if (child == iChild) return 1;
  for (const auto& place : _grid)
    if (place.first == iChild) return 1;
  return 0;
}

// --- buttons ----------------------------------------------------------------

ZYLDlgPushButton::ZYLDlgPushButton(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDialog(iFather, iName, iStyle),
      _activate(new ZYLDlgPushBActivateNotification),
      _repeat(new ZYLDlgPushBRepeatNotification) {}

ZYLDlgPushButton::~ZYLDlgPushButton() {
  _activate->Release();
  _repeat->Release();
}

int ZYLDlgPushButton::Push() {
  if (!Sensitive(*this)) return 0;
  PublishNotification(_activate);
  return 1;
}

int ZYLDlgPushButton::Hold(int iRepeats) {
  if (!Sensitive(*this)) return 0;
  // Sensitivity is tested once, before the loop, so a handler that disables the button does not
  // cut the repeats short. A count of 0 or less publishes nothing and still answers 1. The
  // activate notification is not sent.
  for (int i = 0; i < iRepeats; ++i) PublishNotification(_repeat);
  return 1;
}

ZYLDlgCheckButton::ZYLDlgCheckButton(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDialog(iFather, iName, iStyle), _modify(new ZYLDlgChkBModifyNotification) {}

ZYLDlgCheckButton::~ZYLDlgCheckButton() { _modify->Release(); }

// Setting the state it already has still publishes when iNotify is set; there is no test for a
// change.
int ZYLDlgCheckButton::SetState(int iState, int iNotify) {
  if (iState != ZYLDlgCheck && iState != ZYLDlgUncheck) return 0;
  _state = iState;
  if (iNotify) PublishNotification(_modify);
  return 1;
}

int ZYLDlgCheckButton::Click() {
  if (!Sensitive(*this)) return 0;
  return SetState(_state == ZYLDlgCheck ? ZYLDlgUncheck : ZYLDlgCheck, 1);
}

ZYLDlgLock::ZYLDlgLock(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDlgCheckButton(iFather, iName, iStyle) {}

ZYLDlgLock::~ZYLDlgLock() = default;

int ZYLDlgLock::ViewLock(int iLocked) {
  // Silent, and done even when the lock itself is insensitive, since it shows a setting rather
  // than a click. The answer is meant for the value widget; the lock's own sensitivity does not
  // change.
  SetState(iLocked ? ZYLDlgCheck : ZYLDlgUncheck, 0);
  return iLocked ? ZYLDlgInsensitive : ZYLDlgSensitive;
}

ZYLDlgRadioButton::ZYLDlgRadioButton(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDlgCheckButton(iFather, iName, iStyle) {
  // The base constructor has already created a notification, so it is released before being
  // replaced, or it would leak. The base destructor releases whatever _modify holds, which is why
  // this class's destructor has nothing to do.
  _modify->Release();
  _modify = new ZYLDlgRadBModifyNotification;
}

ZYLDlgRadioButton::~ZYLDlgRadioButton() = default;

ZYLDlgCheckItem::ZYLDlgCheckItem(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDlgCheckButton(iFather, iName, iStyle) {
  // Same swap as in the radio button; radio items inherit the result.
  _modify->Release();
  _modify = new ZYLDlgChkIModifyNotification;
}

ZYLDlgCheckItem::~ZYLDlgCheckItem() = default;

// --- lines ------------------------------------------------------------------

ZYLDlgLineList::ZYLDlgLineList(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle, int iColumns)
    : ZYLDialog(iFather, iName, iStyle), _columns(iColumns) {
  _select = new ZYLDlgListSelectNotification;
}

ZYLDlgLineList::~ZYLDlgLineList() {
  if (_select) _select->Release();
}

// The single writer behind SetLine and SetColumnItem. It keeps _rows and _selected the same
// length, index for index, and tests its arguments before changing anything.
int ZYLDlgLineList::WriteRow(int iColumn, const ZYLString& iText, int iRow, int iMode) {
  if (iColumn < 0 || iColumn >= _columns) return -1;
  const int count = GetLineCount();
  if (iMode == ZYLDlgInsert) {
    // The row equal to the count is valid and appends: with 3 rows, -1 and 3 both write row 3,
    // while 4 is refused.
    if (iRow < -1 || iRow > count) return -1;
    const int at = iRow == -1 ? count : iRow;
    // A new row gets a cell for each column, the others empty, so later column reads stay in
    // range.
    std::vector<ZYLString> row(static_cast<size_t>(_columns));
    row[static_cast<size_t>(iColumn)] = iText;
    _rows.insert(_rows.begin() + at, std::move(row));
    // The unselected mark goes in at the same place, so marks move with their rows: if row 1 is
    // selected, an insert at 0 leaves row 2 selected, and the count stays right.
    _selected.insert(_selected.begin() + at, 0);
    return at;
  }
  if (iMode == ZYLDlgReplace) {
    // With 3 rows, -1 becomes row 2; on an empty list it stays -1 and is refused below.
    const int at = iRow == -1 ? count - 1 : iRow;
    if (at < 0 || at >= count) return -1;
    _rows[static_cast<size_t>(at)][static_cast<size_t>(iColumn)] = iText;
    return at;
  }
  return -1;
}

int ZYLDlgLineList::SetLine(const ZYLString& iText, int iRow, int iMode) { return WriteRow(0, iText, iRow, iMode); }

int ZYLDlgLineList::GetLine(ZYLString& oText, int iRow) const { return GetColumnItem(0, oText, iRow); }

// The columns and titles stay, and no select notification is sent.
void ZYLDlgLineList::ClearLine() {
  _rows.clear();
  _selected.clear();
  _selectedCount = 0;
}

void ZYLDlgLineList::SetSelect(const int* iRows, int iCount, int iNotify) {
  std::fill(_selected.begin(), _selected.end(), 0);
  _selectedCount = 0;
  for (int i = 0; iRows && i < iCount; ++i) {
    const int row = iRows[i];
    // Skipping rows already marked keeps _selectedCount exact: 2, 2, 7 on a list of 5 rows selects
    // row 2 and counts 1.
    if (row < 0 || row >= GetLineCount() || _selected[static_cast<size_t>(row)]) continue;
    _selected[static_cast<size_t>(row)] = 1;
    ++_selectedCount;
  }
  if (iNotify) PublishNotification(_select);
}

int ZYLDlgLineList::GetSelect(int* oRows, int iSize) const {
  int written = 0;
  for (int row = 0; row < GetLineCount() && written < iSize; ++row)
    if (_selected[static_cast<size_t>(row)]) {
      // With a null oRows the rows are only counted, still up to iSize.
      if (oRows) oRows[written] = row;
      ++written;
    }
  return written;
}

int ZYLDlgLineList::GetSelectCount() const { return _selectedCount; }

int ZYLDlgLineList::IsSelected(int iRow) const {
  return iRow >= 0 && iRow < GetLineCount() && _selected[static_cast<size_t>(iRow)] ? 1 : 0;
}

void ZYLDlgLineList::SetColumnTitles(const std::vector<ZYLString>& iTitles) {
  _titles = iTitles;
  // Columns only grow: 3 titles on a 2-column list widen each row with an empty cell, and a later
  // single title leaves 3 columns.
  if (static_cast<int>(iTitles.size()) > _columns) {
    _columns = static_cast<int>(iTitles.size());
    for (auto& row : _rows) row.resize(static_cast<size_t>(_columns));
  }
}

int ZYLDlgLineList::SetColumnItem(int iColumn, const ZYLString& iText, int iRow, int iMode) {
  // The default mode inserts, so filling a second cell of the same row needs ZYLDlgReplace.
  return WriteRow(iColumn, iText, iRow, iMode);
}

int ZYLDlgLineList::GetColumnItem(int iColumn, ZYLString& oText, int iRow) const {
  // On refusal oText is left as it was.
  if (iColumn < 0 || iColumn >= _columns || iRow < 0 || iRow >= GetLineCount()) return 0;
  oText = _rows[static_cast<size_t>(iRow)][static_cast<size_t>(iColumn)];
  return 1;
}

int ZYLDlgLineList::UserSelect(int iRow, int iAdd) {
  if (!Sensitive(*this) || iRow < 0 || iRow >= GetLineCount()) return 0;
  std::vector<int> rows;
  if (iAdd) {
    // The size relies on _selectedCount matching the marks: a spare element would stay 0 and
    // select row 0. Adding 0 to rows 1 and 3 passes 1, 3, 0. Adding a selected row keeps it
    // selected and still notifies.
    rows.resize(static_cast<size_t>(_selectedCount));
    GetSelect(rows.data(), _selectedCount);
  }
  rows.push_back(iRow);
  SetSelect(rows.data(), static_cast<int>(rows.size()), 1);
  return 1;
}

ZYLDlgCombo::ZYLDlgCombo(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDlgLineList(iFather, iName, iStyle, 1) {
  _select->Release();
  _select = new ZYLDlgComboSelectNotification;
}

int ZYLDlgCombo::GetSelect() const {
  int row = -1;
  // Asks for one row at most, so the lowest selected row is the answer.
  return ZYLDlgLineList::GetSelect(&row, 1) ? row : -1;
}

// --- editor, spinner, tabs ----------------------------------------------------

ZYLDlgEditor::ZYLDlgEditor(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDialog(iFather, iName, iStyle), _modify(new ZYLDlgEditModifyNotification) {}

ZYLDlgEditor::~ZYLDlgEditor() { _modify->Release(); }

void ZYLDlgEditor::SetValue(double iValue) {
  char buffer[64];
  // Fifteen significant digits give 0.1 as "0.1" without binary rounding noise, and the result
  // fits the buffer easily. Silent, unlike Type.
  std::snprintf(buffer, sizeof buffer, "%.15g", iValue);
  _text = buffer;
}

double ZYLDlgEditor::GetValue() const {
  const char* text = _text.CastToCharPtr();
  char* end = nullptr;
  double value = std::strtod(text, &end);
  // strtod leaves end at the start when it finds no number. Trailing text is ignored: "12 mm"
  // reads as 12, "abc" as 0.0.
  return end == text ? 0.0 : value;
}

int ZYLDlgEditor::Type(const ZYLString& iText) {
  if (!Sensitive(*this)) return 0;
  // The typed text replaces the whole content; it is not appended.
  _text = iText;
  PublishNotification(_modify);
  return 1;
}

ZYLDlgSpinner::ZYLDlgSpinner(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDialog(iFather, iName, iStyle), _modify(new ZYLDlgSpinnerModifyNotification) {}

ZYLDlgSpinner::~ZYLDlgSpinner() { _modify->Release(); }

int ZYLDlgSpinner::SetRange(double iMin, double iMax, int iSteps) {
  if (iMin > iMax || iSteps < 1) return 0;
  _min = iMin;
  _max = iMax;
  _steps = iSteps;
  // The test above guarantees the ordered bounds std::clamp requires. A value of 8 becomes 5 under
  // a range of 0 to 5, without a notification.
  _value = std::clamp(_value, _min, _max);
  return 1;
}

void ZYLDlgSpinner::SetCurrentValue(double iValue, int iNotify) {
  _value = std::clamp(iValue, _min, _max);
  if (iNotify) PublishNotification(_modify);
}

int ZYLDlgSpinner::Spin(double iValue) {
  if (!Sensitive(*this)) return 0;
  SetCurrentValue(iValue, 1);
  return 1;
}

ZYLDlgTabContainer::ZYLDlgTabContainer(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDialog(iFather, iName, iStyle), _select(new ZYLDlgTabSelectNotification) {}

ZYLDlgTabContainer::~ZYLDlgTabContainer() { _select->Release(); }

void ZYLDlgTabContainer::SetSelectedPage(ZYLDlgTabPage* iPage, int iNotify) {
  // A page of another container is ignored entirely, with no notification even if iNotify is set.
  // Null passes and clears the selection.
  if (iPage && iPage->GetFather() != this) return;
  _page = iPage;
  if (iNotify) PublishNotification(_select);
}

// --- file box and menus ---------------------------------------------------------

ZYLDlgFile::ZYLDlgFile(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDialog(iFather, iName, iStyle),
      _ok(new ZYLDlgFileOKNotification),
      _cancel(new ZYLDlgDiaCANCELNotification),
      _close(new ZYLDlgWindCloseNotification) {}

ZYLDlgFile::~ZYLDlgFile() {
  _ok->Release();
  _cancel->Release();
  _close->Release();
}

int ZYLDlgFile::PressOK() {
  if (GetVisibility() == ZYLDlgHide) return 0;
  // Only visibility was tested, so an insensitive box still answers. With an empty queue the name
  // already set is published as the selection.
  if (!FileQueue().empty()) {
    _fileName = FileQueue().front();
    FileQueue().pop_front();
  }
  PublishNotification(_ok);
  return 1;
}

int ZYLDlgFile::PressCancel() {
  if (GetVisibility() == ZYLDlgHide) return 0;
  PublishNotification(_cancel);
  return 1;
}

int ZYLDlgFile::Close() {
  if (GetVisibility() == ZYLDlgHide) return 0;
  PublishNotification(_close);
  return 1;
}

int ZYLDlgFile::Show() {
  // The box stays shown afterwards, so the button actions work on it. With A and B queued, Show
  // takes A and a following PressOK takes B.
  SetVisibility(ZYLDlgShow);
  // No cancel notification is published here; the 0 is the caller's only sign.
  if (FileQueue().empty()) return 0;
  _fileName = FileQueue().front();
  // Popped before publishing, so a handler that shows a box again gets the next path, not this
  // one.
  FileQueue().pop_front();
  PublishNotification(_ok);
  return 1;
}

void ZYLDlgFile::QueueSelection(const ZYLString& iPath) { FileQueue().push_back(iPath); }
// Paths left over would go to whichever file box is shown next.
void ZYLDlgFile::ResetQueue() { FileQueue().clear(); }

ZYLDlgPushItem::ZYLDlgPushItem(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDialog(iFather, iName, iStyle), _activate(new ZYLDlgMenuIActivateNotification) {}

ZYLDlgPushItem::~ZYLDlgPushItem() { _activate->Release(); }

int ZYLDlgPushItem::Push() {
  // A hidden item is refused as well as an insensitive one.
  if (!Sensitive(*this)) return 0;
  PublishNotification(_activate);
  return 1;
}
