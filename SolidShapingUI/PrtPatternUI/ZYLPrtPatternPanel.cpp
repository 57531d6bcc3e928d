/*
 * Runs the parameter slots that the pattern panels share. TakeParms fills them and makes the two
 * lengths, GetInPanelEdition puts editors over them and AddTotalCallback subscribes to their
 * changes. TakeParms drops the editors and subscriptions of the earlier parameters, so the other
 * two have to follow it each time. A changed value comes back through OnValue to the concrete
 * panel by name, while Drive works out the dependent value of a direction and writes it through
 * Store.
 */
#include "ZYLPrtPatternPanel.h"

#include <cmath>
#include <cstdint>

#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"
#include "ZYLPrtCreateRectangularPatternPanel.h"

namespace {
// The editor brings no label because GetInPanelEdition makes a separate one, which LayOut can
// place in its own column.
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeNoLabel | ZYLCkeWithSpinner;
constexpr ZYLDlgStyle kLabelStyle = 0x100000;
constexpr int kJustification = 2;
// The spinner steps of the panel's lengths: 1 mm, 5 degrees.
constexpr double kLengthStep = 1.0;
constexpr double kAngleStep = 5.0;

// An empty slot gives null here, which is what lets Stored and Count answer 0 instead of failing.
ZYLCkeParm* ParmOf(const ZYLICkeParm_var& iParm) { return iParm ? iParm->GetParm() : nullptr; }
}  // namespace

// Goes from the feature to its container to the part; a null result at any step ends in a null
// handle.
ZYLBaseUnknown_var ZYLPrtPatternPartOf(const ZYLISpecObject_var& iFeature) {
  ZYLBaseUnknown_var container = iFeature ? iFeature->GetFeatContainer() : ZYLBaseUnknown_var();
  if (ZYLIPrtContainer_var parts{container.Get()})
    if (ZYLSpecObject* part = parts->GetPart()) return ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part));
  return ZYLBaseUnknown_var();
}

ZYLPrtPatternPanel::ZYLPrtPatternPanel(const ZYLString& iName, unsigned long iStyle)
    : ZYLPrtButtonPanel(iName, iStyle) {}

// Subscriptions go first, while the parameters and widgets they refer to still exist, and the
// container of the lengths goes last.
ZYLPrtPatternPanel::~ZYLPrtPatternPanel() {
  RemoveTotalCallback();
  for (ZYLCallback cookie : _widgetCallbacks)
    if (cookie) RemoveAnalyseNotificationCB(cookie);
  ReleaseEditors();
  remove();
}

// Clearing the pointers makes a repeated call harmless and lets remove, which looks at the length
// editors again, find nothing to release twice.
void ZYLPrtPatternPanel::ReleaseEditors() {
  for (int s = 0; s < SlotCount; ++s) {
    if (_editors[s]) _editors[s]->Release();
    if (_labels[s]) _labels[s]->Release();
    _editors[s] = nullptr;
    _labels[s] = nullptr;
  }
}

void ZYLPrtPatternPanel::remove() {
  // The editors of the lengths hold them: they go first.
  for (Slot s : {Length0, Length1}) {
    if (_editors[s]) _editors[s]->Release();
    _editors[s] = nullptr;
    _parms[s] = ZYLICkeParm_var();
  }
  // The container goes only after the editors and slots have let go of the parameters made in it.
  if (_own) _own->Release();
  _own = nullptr;
}

double ZYLPrtPatternPanel::Stored(Slot iSlot) const {
  ZYLCkeParm* parm = ParmOf(_parms[iSlot]);
  return parm ? parm->GetValueStored() : 0.0;
}

// 0 also stands for a slot without a parameter; Drive relies on this to leave the rows alone when
// there is no count.
int ZYLPrtPatternPanel::Count(Slot iSlot) const {
  ZYLCkeParm* parm = ParmOf(_parms[iSlot]);
  return parm ? parm->ValueAsInt() : 0;
}

ZYLString ZYLPrtPatternPanel::Text(const char* iKey, const char* iDefault) const {
  bool found = false;
  const std::string text = GetResourceValueFromKey(iKey, found);
  return ZYLString(found ? text.c_str() : iDefault);
}

// The cookie is kept so that the destructor can remove the callback; the const_cast is needed
// because the callback interface takes client data as plain void*.
void ZYLPrtPatternPanel::OnWidget(ZYLCommand* iWidget, ZYLNotification* iEvent, ZYLCommandMethod iMethod,
                                  const void* iData) {
  _widgetCallbacks.push_back(
      AddAnalyseNotificationCB(iWidget, iEvent, iMethod, const_cast<void*>(iData)));
}

void ZYLPrtPatternPanel::TakeParms(const ZYLICkeParm_var iParms[SlotCount], bool iSecondIsAngle) {
  // The order matters: subscriptions and editors refer to the lengths, which remove then destroys.
  RemoveTotalCallback();
  ReleaseEditors();
  remove();
  for (int s = 0; s < SlotCount; ++s) _parms[s] = iParms[s];
  // The lengths: the panel's own, from 0 up, valued (N - 1) S.
  _own = new ZYLFeatContainer;
  ZYLICkeParmFactory_var factories(static_cast<ZYLBaseUnknown*>(_own));
  ZYLCkeParmFactory* factory = factories ? factories->GetFactory() : nullptr;
  if (!factory) return;
  for (int d = 0; d < 2; ++d) {
    // Which 2 is the length, so d = 0 gives Length0 (slot 2) and d = 1 gives Length1 (slot 5).
    const Slot slot = SlotOf(d, 2);
    const bool angle = d == 1 && iSecondIsAngle;
    ZYLCkeParm* length = angle ? factory->CreateAngle(SlotName(slot), 0.0) : factory->CreateLength(SlotName(slot), 0.0);
    std::shared_ptr<ZYLCkeParmManipulator> manipulator = factory->CreateManipulator();
    manipulator->SetRange(0.0, false, 0.0, false);
    manipulator->SetStep(angle ? kAngleStep : kLengthStep);
    length->SetManipulator(manipulator);
    // N copies span N - 1 gaps: a count of 4 at a spacing of 20 gives 3 x 20 = 60, and a count of
    // 1 gives 0.
    length->Valuate(double(Count(SlotOf(d, 0)) - 1) * Stored(SlotOf(d, 1)));
    _parms[slot] = ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(length->GetLiteral()));
  }
}

// Takes 1 for the first direction and anything else for the second. Without editors only the
// access table changes; GetInPanelEdition applies it once they exist.
void ZYLPrtPatternPanel::SetMode(int iDirection, int iMode) {
  const int d = iDirection == 1 ? 0 : 1;
  _mode[d] = iMode;
  ZYLPrtPatternAccess(iMode, _access[d]);
  ApplyAccess(d);
}

// Expects the index 0 or 1, unlike SetMode and Drive, which take 1 or 2. The rows and the angle
// are not touched.
void ZYLPrtPatternPanel::ApplyAccess(int iDirection) {
  for (int k = 0; k < 3; ++k)
    if (ZYLCkeParamFrame* editor = _editors[SlotOf(iDirection, k)])
      editor->SetSensitivity(_access[iDirection][k] == 3 ? ZYLDlgSensitive : ZYLDlgInsensitive);
}

void ZYLPrtPatternPanel::Store(Slot iSlot, double iValue) {
  ZYLCkeParm* parm = ParmOf(_parms[iSlot]);
  if (!parm || parm->GetUserAccess() == ZYLCkeDriven) return;
  // An unchanged value is not written again: its relations and
  // subscribers would go round once more.
  if (iSlot == Number0 || iSlot == Number1 || iSlot == Row0 || iSlot == Row1) {
    // Counts and rows are compared and written as integers, so a fractional value is cut first:
    // 4.9 is stored as 4.
    if (parm->ValueAsInt() != static_cast<int>(iValue)) parm->Valuate(static_cast<int>(iValue));
  } else if (parm->GetValueStored() != iValue) {
    parm->SetValueStored(iValue);
  }
}

void ZYLPrtPatternPanel::Drive(int iDirection, char iChanged) {
  // The values this drive stores come back through their subscriptions:
  // their events go, the drive is this one's.
  if (_driving) return;
  // Clears the flag on every way out, an exception included; a flag left set would turn all later
  // drives into no-ops.
  struct Scope {
    bool& flag;
    explicit Scope(bool& iFlag) : flag(iFlag) { flag = true; }
    ~Scope() { flag = false; }
  } scope(_driving);
  const int d = iDirection == 1 ? 0 : 1;
  int n = Count(SlotOf(d, 0));
  double s = Stored(SlotOf(d, 1));
  double l = Stored(SlotOf(d, 2));
  // n, s and l are local copies that the call may change; the letter it returns names the single
  // one to write back, and any other letter writes nothing.
  switch (ZYLPrtPatternDrive(_mode[d], iChanged, n, s, l)) {
    case 'N':
      Store(SlotOf(d, 0), n);
      break;
    case 'S':
      Store(SlotOf(d, 1), s);
      break;
    case 'L':
      Store(SlotOf(d, 2), l);
      break;
    default:
      break;
  }
  // The item's rows stay inside the grid, each against its direction's
  // count; their ranges end at the counts.
  for (int k = 0; k < 2; ++k) {
    const Slot row = k == 0 ? Row0 : Row1;
    // Read again after the switch, so a count that has just been computed is the one that limits
    // the row.
    const int count = Count(SlotOf(k, 0));
    // With a count of 3, row 5 becomes 3 while row 2 stays.
    if (count != 0 && count < Count(row)) Store(row, count);
    if (ZYLCkeParm* parm = ParmOf(_parms[row]))
      if (ZYLIParmManipulator* manipulator = parm->GetManipulator()) {
        double low = 0.0, high = 0.0;
        bool hasLow = false, hasHigh = false;
        // The present range is read first so that the lower limit survives; only the upper one is
        // replaced.
        manipulator->Range(low, hasLow, high, hasHigh);
        manipulator->SetRange(low, hasLow, double(count), true);
      }
  }
}

void ZYLPrtPatternPanel::GetInPanelEdition() {
  ReleaseEditors();
  for (const EditorEntry& entry : EditorTable()) {
    // An entry without a parent leaves its slot with neither editor nor label, which the other
    // methods accept.
    if (!entry.parent) continue;
    const ZYLDlgStyle style = kEditorStyle;
    _editors[entry.slot] = new ZYLCkeParamFrame(entry.parent, entry.name, _parms[entry.slot], Publisher(), style);
    _labels[entry.slot] = new ZYLDlgLabel(entry.parent, entry.label, kLabelStyle);
    _labels[entry.slot]->SetTitle(Text(entry.name, entry.text));
  }
  // New editors know nothing of the modes chosen earlier, so both directions' access is applied to
  // them.
  ApplyAccess(0);
  ApplyAccess(1);
}

void ZYLPrtPatternPanel::AddTotalCallback() {
  // Makes a second call replace the subscriptions instead of doubling them, which would report
  // each change twice.
  RemoveTotalCallback();
  for (int s = 0; s < SlotCount; ++s) {
    ZYLIParmEvents_var events(_parms[s].Get());
    if (!events) continue;
    // The slot rides as the client data.
    void* data = reinterpret_cast<void*>(static_cast<intptr_t>(s));
    // The publisher is stored beside its cookie because RemoveCallback needs both.
    _valueCallbacks.emplace_back(ZYLBaseUnknown_var(_parms[s].Get()),
                                 AddCallback(_parms[s].Get(), events->GetChangeValueEventName(),
                                             ZYLMethod(&ZYLPrtPatternPanel::OnValue), data));
  }
}

void ZYLPrtPatternPanel::RemoveTotalCallback() {
  for (auto& [publisher, cookie] : _valueCallbacks)
    if (publisher && cookie) RemoveCallback(publisher.Get(), cookie);
  _valueCallbacks.clear();
}

void ZYLPrtPatternPanel::OnValue(const char*, void*, ZYLNotification*, void* iData, ZYLCallback) {
  const auto slot = static_cast<Slot>(reinterpret_cast<intptr_t>(iData));
  if (slot < 0 || slot >= SlotCount) return;
  // Relies on the enum's order: Row0, Row1 and Angle (6 to 8) come after the counts, spacings and
  // lengths (0 to 5). Row0 therefore propagates, while Length0 (2) is a plain change.
  if (slot >= Row0)
    ModifyPatternPropagateDefinition(SlotName(slot));
  else
    ModifyPattern(SlotName(slot));
}

void ZYLPrtPatternPanel::LayOut(ZYLDlgFrame* iFrame, const std::vector<ZYLDialog*>& iWidgets) {
  if (!iFrame) return;
  int row = 0;
  for (ZYLDialog* widget : iWidgets) {
    // A null widget is skipped without using up a row, so no gap appears.
    if (!widget) continue;
    ZYLDialog* label = nullptr;
    for (int s = 0; s < SlotCount; ++s)
      if (_editors[s] == widget) label = _labels[s];
    if (label) iFrame->SetGridConstraints(label, row, 0, 1, 1, kJustification);
    // An editor with a label starts in column 1, beside it; any other widget starts in column 0.
    iFrame->SetGridConstraints(widget, row, label ? 1 : 0, 1, label ? 1 : 2, kJustification);
    ++row;
  }
}
