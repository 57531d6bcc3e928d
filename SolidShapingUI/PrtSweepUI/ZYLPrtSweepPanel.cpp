/*
 * Runs the dialog that edits one rib or slot feature held in _sweep. Data flows two ways: the
 * Modify callbacks write a user's choice into the feature, and the Update callbacks, run by events
 * from the feature and its inputs, read it back into the widgets. The Adapt methods derive widget
 * state from the feature, so they serve both the first display and later refreshes. SetSweep has
 * to come before Initialize, which builds the layout once, fills the fields and then subscribes.
 * The free functions read the sweep's inputs and set up subscriptions without needing a panel.
 */
#include "ZYLPrtSweepPanel.h"

#include "ZYLIMMNotifier.h"
#include "ZYLIModelEvents.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtProfile.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMuiConstraintEvents.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtSweepModifyCmd.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSketchFeature.h"

ZYLImplementClassNoCreate(ZYLPrtSweepPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr unsigned long kPanelStyle = 0x42000;
constexpr ZYLDlgStyle kFrameStyle = 1;
constexpr ZYLDlgStyle kComboStyle = 0x200000;
constexpr unsigned long kSelectorFrame = 0xc0000;
constexpr unsigned long kSelectorLabel = 0x100000;
constexpr int kDefaultButton = 1024;
constexpr int kJustification = 30;
// These three values are the line positions in the combo and the indices into kLines. SetSelect
// and GetSelect both use them, so a reordered or inserted line needs the constants and the array
// changed together.
constexpr int kNormal = 0;
constexpr int kPullDir = 1;
constexpr int kRefSurf = 2;
const char* const kLines[] = {"Normal", "PullDir", "RefSurf"};

template <class E>
ZYLNotification* Event() {
  return new E;
}

// The cast yields null when there is no current command or when it is of another type, and the
// shape is then left as it is.
void UpdateShapeOfCommand() {
  if (auto* command = dynamic_cast<ZYLPrtSweepModifyCmd*>(ZYLPrtModifyCmd::GetCurrentCmd())) command->UpdateShape();
}

}  // namespace

// A null sweep, a missing profile and a profile with no element all give a null result, so callers
// test only the returned object. Elements are counted from 1, hence the check on the count before
// element 1 is read.
ZYLISpecObject_var ZYLPrtSweepProfileElement(const ZYLISweep_var& iSweep) {
  ZYLISpecObject_var element;
  ZYLIPrtProfile_var profile(iSweep ? iSweep->GetProfile().Get() : nullptr);
  if (profile && profile->GetElementCount() >= 1) profile->GetElement(1, element);
  return element;
}

ZYLISpecObject_var ZYLPrtSweepCenterElement(const ZYLISweep_var& iSweep) {
  ZYLISpecObject_var element;
  ZYLIPrtCenterCurve_var center(iSweep ? iSweep->GetCenterCurve().Get() : nullptr);
  if (center) center->GetElement(element);
  return element;
}

// The result stays null when the sweep is null or does not offer ZYLIPrtSweep, the interface that
// gives access to the limits.
ZYLISpecObject_var ZYLPrtSweepLimit(const ZYLISweep_var& iSweep, int iIndex) {
  ZYLISpecObject_var limit;
  if (ZYLIPrtSweep_var extension{iSweep.Get()}) extension->GetLimit(iIndex, limit);
  return limit;
}

void ZYLPrtFollowSweep(ZYLPrtSubscriptions& ioSubscriptions, ZYLEventSubscriber& iSubscriber,
                       const ZYLISweep_var& iSweep, const ZYLPrtSweepFollowers& iMethods) {
  if (!iSweep) return;
  // Skipping null publishers lets a half-defined sweep be followed: with a profile but no centre
  // curve, the profile is subscribed and the curve is passed over. Skipping null methods lets a
  // caller follow just some of the inputs.
  auto follow = [&](const ZYLISpecObject_var& iPublisher, const char* iEvent, ZYLSubscriberMethod iMethod) {
    if (iPublisher && iMethod) ioSubscriptions.Add(iSubscriber, iPublisher.Get(), iEvent, iMethod);
  };
  follow(iSweep->GetProfile(), ZYLPrtModifyProfileNotification::ClassName(), iMethods._profile);
  follow(iSweep->GetCenterCurve(), ZYLPrtModifyCenterCurveNotification::ClassName(), iMethods._centerCurve);
  follow(ZYLPrtSweepLimit(iSweep, 2), ZYLPrtModifyTypeNotification::ClassName(), iMethods._startLimit);
  follow(ZYLPrtSweepLimit(iSweep, 1), ZYLPrtModifyTypeNotification::ClassName(), iMethods._endLimit);
  ZYLISpecAttrAccess_var access(iSweep.Get());
  ZYLISpecAttrKey* key = access ? ZYLKeySetSolidShaping::GetKeySweepDirection(access.Get()) : nullptr;
  // The attribute is tested for a value before it is read, and the object found must also be a
  // ZYLIPrtAxis1. The direction is followed through that axis object, not through the sweep.
  if (key && access->TestAttributeValue(key))
    if (ZYLIPrtAxis1_var axis{access->GetSpecObject(key).Get()})
      follow(ZYLISpecObject_var(axis.Get()), ZYLPrtModifyDirectionNotification::ClassName(),
             iMethods._pullingDirection);
  // Changes of the reference surface are published by the sweep itself, so this subscription does
  // not depend on a surface being set.
  follow(ZYLISpecObject_var(iSweep.Get()), ZYLPrtModifyRefSurfaceNotification::ClassName(),
         iMethods._referenceSurface);
}

// Dispatches a remove event when iAppend is false and an append event when it is true, both
// carrying the sweep. The callers send the removal before they change an input and the append
// afterwards. A sweep without ZYLIModelEvents is skipped.
void ZYLPrtSweepConstraintEvent(const ZYLISweep_var& iSweep, bool iAppend) {
  ZYLIModelEvents_var events(iSweep.Get());
  if (!events) return;
  ZYLBaseUnknown* object = iSweep.Get();
  if (iAppend) {
    ZYLMuiAppendConstraint event(object);
    events->Dispatch(event);
  } else {
    ZYLMuiRemoveConstraint event(object);
    events->Dispatch(event);
  }
}

// Members are initialised in the order the class declares them, so _main and _controlFrame must
// stay declared ahead of the widgets that take them as parent. The widgets exist from here on, but
// they get their layout and callbacks in BuildLayout, and the panel stays hidden until Initialize.
ZYLPrtSweepPanel::ZYLPrtSweepPanel(int iKind)
    : ZYLPrtButtonPanel("SweepPanel", kPanelStyle),
      _main(GetMainFrame()),
      _controlFrame(Adopt(new ZYLDlgFrame(_main, "FrmPflCtrl", kFrameStyle))),
      _control(Adopt(new ZYLDlgCombo(_controlFrame, "CmbPflCtrl", kComboStyle))),
      _profile(Adopt(new ZYLPrtSelector(_main, "ProfileId", kSelectorFrame, kSelectorLabel, 0))),
      _centerCurve(Adopt(new ZYLPrtSelector(_main, "CenterCrvId", kSelectorFrame, kSelectorLabel, 0))),
      _select(Adopt(new ZYLPrtSelector(_controlFrame, "SelectId", kSelectorFrame, kSelectorLabel, 0))),
      _mergeEnds(Adopt(new ZYLDlgCheckButton(_main, "ChkBtnLimits", 0))) {
  ZYLPrtUITraceEntry("ZYLPrtSweepPanel::ZYLPrtSweepPanel");
  // For a kind other than 3 or 4 the key is null, the lookup is skipped and found stays false, so
  // no title is set here.
  const char* key = iKind == 3 ? "RibTitle" : iKind == 4 ? "SlotTitle" : nullptr;
  bool found = false;
  const std::string title = key ? GetResourceValueFromKey(key, found) : std::string();
  if (found) SetTitle(ZYLString(title.c_str()));
  SetDefaultButton(kDefaultButton);
  SetVisibility(ZYLDlgHide);
}

ZYLPrtSweepPanel::~ZYLPrtSweepPanel() {
  ZYLPrtUITraceEntry("ZYLPrtSweepPanel::~ZYLPrtSweepPanel");
  // No subscription outlives the panel (after OK the sweep stays set).
  _subscriptions.RemoveAll(*this);
}

// Level 0 or below names this panel's own resource file, and higher levels continue in
// ZYLPrtDialog with one level less: level 1 here is level 0 there.
const char* ZYLPrtSweepPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtSweepPanel";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 1);
}

void ZYLPrtSweepPanel::SetSweep(ZYLISweep_var iSweep) {
  ZYLPrtUITraceEntry("ZYLPrtSweepPanel::SetSweep");
  // The subscriptions must go before _sweep is cleared, because ManageModelCB returns at once when
  // there is no sweep and would leave them in place.
  if (!iSweep) ManageModelCB(0);
  _sweep = iSweep;
}

void ZYLPrtSweepPanel::BuildLayout() {
  ZYLPrtUITraceEntry("ZYLPrtSweepPanel::BuildLayout");
  // Initialize may run again for the same panel. Without this guard the combo would receive its
  // three lines twice and the callbacks would be registered a second time.
  if (_built) return;
  _built = true;
  _main->SetVerticalAttachment(0, 1, {_profile, _centerCurve, _controlFrame, _mergeEnds});
  _main->SetVerticalAttachment(1, 3, {_profile, _centerCurve, _controlFrame});
  _controlFrame->SetGridConstraints(_control, 0, 0, 1, 1, kJustification);
  _controlFrame->SetGridConstraints(_select, 1, 0, 1, 1, kJustification);
  for (const char* line : kLines) {
    bool found = false;
    const std::string text = GetResourceValueFromKey(line, found);
    // When the resource has no text for a line, the key itself is shown. The line is inserted
    // either way, which keeps the positions equal to kNormal, kPullDir and kRefSurf.
    _control->SetLine(ZYLString(found ? text.c_str() : line), -1, ZYLDlgInsert);
  }
  On(_control, _control->GetComboSelectNotification(), ZYLCommandMethodOf(&ZYLPrtSweepPanel::ModifyPflCtrl));
  On(_profile->GetEditor(), _profile->GetEditor()->GetListSelectNotification(),
     ZYLCommandMethodOf(&ZYLPrtSweepPanel::ModifyProfile));
  On(_centerCurve->GetEditor(), _centerCurve->GetEditor()->GetListSelectNotification(),
     ZYLCommandMethodOf(&ZYLPrtSweepPanel::ModifyCenterCrv));
  On(_select->GetEditor(), _select->GetEditor()->GetListSelectNotification(),
     ZYLCommandMethodOf(&ZYLPrtSweepPanel::ModifySelect));
  On(_mergeEnds, _mergeEnds->GetChkBModifyNotification(), ZYLCommandMethodOf(&ZYLPrtSweepPanel::ModifyMergeEnds));
}

void ZYLPrtSweepPanel::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtSweepPanel::Initialize");
  BuildLayout();
  _profile->SetFeature(ZYLPrtSweepProfileElement(_sweep));
  _centerCurve->SetFeature(ZYLPrtSweepCenterElement(_sweep));
  // The combo line is deduced from the feature. A pulling direction is tested first and wins over
  // a reference surface; with neither, or without a sweep, the line is kNormal.
  int line = kNormal;
  if (_sweep && _sweep->HasPullingDirection())
    line = kPullDir;
  else if (_sweep && _sweep->GetReferenceSurface())
    line = kRefSurf;
  _control->SetSelect(line, 0);
  // Must follow SetSelect, since AdaptPflCtrl decides what to show from the line selected in the
  // combo.
  AdaptPflCtrl();
  AdaptMergeEnds();
  ManageModelCB(1);
  SetVisibility(ZYLDlgShow);
}

// Brings the element field into line with the combo. For kNormal it is emptied and disabled; for
// the other two it is enabled and shows the matching input, or nothing when that input is not set
// yet. With no known line selected the field is left alone.
void ZYLPrtSweepPanel::AdaptPflCtrl() {
  switch (_control->GetSelect()) {
    case kNormal:
      _select->SetSensitivity(ZYLDlgInsensitive);
      _select->SetFeature(ZYLISpecObject_var());
      break;
    case kPullDir: {
      _select->SetSensitivity(ZYLDlgSensitive);
      ZYLISpecObject_var direction;
      if (_sweep && _sweep->HasPullingDirection()) _sweep->GetPullingDirection(direction);
      _select->SetFeature(direction);
      break;
    }
    case kRefSurf:
      _select->SetSensitivity(ZYLDlgSensitive);
      _select->SetFeature(_sweep ? _sweep->GetReferenceSurface() : ZYLISpecObject_var());
      break;
    default:
      break;
  }
}

// The check can be used only when both the profile and the centre curve have an element. Its state
// comes from the limits: it is ticked when both report extent type 1, so 1 at the end and 0 at the
// start leaves it unticked, as does a missing limit.
void ZYLPrtSweepPanel::AdaptMergeEnds() {
  const bool complete = ZYLPrtSweepProfileElement(_sweep) && ZYLPrtSweepCenterElement(_sweep);
  _mergeEnds->SetSensitivity(complete ? ZYLDlgSensitive : ZYLDlgInsensitive);
  ZYLIPrtSimpleLimit_var end(ZYLPrtSweepLimit(_sweep, 1).Get());
  ZYLIPrtSimpleLimit_var start(ZYLPrtSweepLimit(_sweep, 2).Get());
  const bool merged = end && start && end->GetExtentType() == 1 && start->GetExtentType() == 1;
  _mergeEnds->SetState(merged ? ZYLDlgCheck : ZYLDlgUncheck, 0);
}

void ZYLPrtSweepPanel::ModifyProfile(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtSweepPanel::ModifyProfile");
  if (!_sweep) return;
  // The old element is read before SetProfile clears it, because it is still needed afterwards to
  // refresh the sketch's display.
  ZYLISpecObject_var old = ZYLPrtSweepProfileElement(_sweep);
  const bool sketch = old && ZYLISketch_var(old.Get());
  if (sketch) ZYLPrtSweepConstraintEvent(_sweep, false);
  ZYLPrtRunGuarded([&] { _sweep->SetProfile(ZYLISpecObject_var()); });
  _profile->SetFeature(ZYLISpecObject_var());
  if (sketch)
    if (ZYLIMMNotifier_var notifier{old.Get()}) notifier->NotifyDisplay();
  ZYLPrtSweepConstraintEvent(_sweep, true);
  // Sent last, so whoever handles the request for a new profile finds the sweep and the field
  // already emptied.
  _Send(Event<ZYLPrtProfileNotification>());
}

// Follows the same sequence as ModifyProfile for the centre curve: keep the old element, announce
// the removal of a sketch, clear the input, refresh the sketch, announce the append and then ask
// for a new curve.
void ZYLPrtSweepPanel::ModifyCenterCrv(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtSweepPanel::ModifyCenterCrv");
  if (!_sweep) return;
  ZYLISpecObject_var old = ZYLPrtSweepCenterElement(_sweep);
  const bool sketch = old && ZYLISketch_var(old.Get());
  if (sketch) ZYLPrtSweepConstraintEvent(_sweep, false);
  ZYLPrtRunGuarded([&] { _sweep->SetCenterCurve(ZYLISpecObject_var()); });
  _centerCurve->SetFeature(ZYLISpecObject_var());
  if (sketch)
    if (ZYLIMMNotifier_var notifier{old.Get()}) notifier->NotifyDisplay();
  ZYLPrtSweepConstraintEvent(_sweep, true);
  _Send(Event<ZYLPrtCenterCrvNotification>());
}

void ZYLPrtSweepPanel::ModifySelect(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtSweepPanel::ModifySelect");
  if (!_sweep) return;
  _select->SetFeature(ZYLISpecObject_var());
  // Both inputs are cleared whichever line is selected; the combo line then decides which kind of
  // element is asked for. On kNormal nothing is requested.
  ZYLPrtRunGuarded([&] {
    _sweep->UnsetPullingDirection();
    _sweep->SetReferenceSurface(ZYLISpecObject_var());
  });
  const int line = _control->GetSelect();
  if (line == kPullDir) _Send(Event<ZYLPrtPullDirNotification>());
  if (line == kRefSurf) _Send(Event<ZYLPrtRefSurfaceNotification>());
}

void ZYLPrtSweepPanel::ModifyPflCtrl(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtSweepPanel::ModifyPflCtrl");
  if (!_sweep) return;
  // A sweep is controlled by one input at a time, so choosing a line clears the other one.
  // Choosing kPullDir, for example, drops the reference surface, keeps a direction already set and
  // asks for a direction. kNormal clears both and needs no further pick, so the shape is updated
  // at once.
  switch (_control->GetSelect()) {
    case kNormal:
      ZYLPrtRunGuarded([&] {
        _sweep->UnsetPullingDirection();
        _sweep->SetReferenceSurface(ZYLISpecObject_var());
      });
      UpdateShapeOfCommand();
      break;
    case kPullDir:
      ZYLPrtRunGuarded([&] { _sweep->SetReferenceSurface(ZYLISpecObject_var()); });
      _Send(Event<ZYLPrtPullDirNotification>());
      break;
    case kRefSurf:
      ZYLPrtRunGuarded([&] { _sweep->UnsetPullingDirection(); });
      _Send(Event<ZYLPrtRefSurfaceNotification>());
      break;
    default:
      break;
  }
  // Runs after the switch because it reads back the inputs that the switch has just changed.
  AdaptPflCtrl();
}

void ZYLPrtSweepPanel::ModifyMergeEnds(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtSweepPanel::ModifyMergeEnds");
  if (!_sweep) return;
  const ZYLUnicodeString& type = _mergeEnds->GetState() == ZYLDlgCheck ? strUpToNext : strNone;
  ZYLPrtRunGuarded([&] {
    // Both limits receive the same type. The end limit, index 1, is written last, and it is the
    // end limit's callback that refreshes the check, so both limits have been written by then.
    _sweep->SetLimit(2, type);
    _sweep->SetLimit(1, type);
  });
  UpdateShapeOfCommand();
}

// Returns 0 when there is no sweep and 1 otherwise. A zero flag removes the subscriptions; any
// other value adds them.
int ZYLPrtSweepPanel::ManageModelCB(int iFlag) {
  if (!_sweep) return 0;
  if (!iFlag) {
    _subscriptions.RemoveAll(*this);
    return 1;
  }
  // Existing subscriptions are kept as they are, so repeated calls do not make a callback run
  // twice for one event.
  if (!_subscriptions.IsEmpty()) return 1;
  ZYLPrtSweepFollowers methods;
  methods._profile = ZYLMethod(&ZYLPrtSweepPanel::UpdateProfile);
  methods._centerCurve = ZYLMethod(&ZYLPrtSweepPanel::UpdateCenterCrv);
  methods._startLimit = ZYLMethod(&ZYLPrtSweepPanel::UpdateStartLimitType);
  methods._endLimit = ZYLMethod(&ZYLPrtSweepPanel::UpdateEndLimitType);
  methods._pullingDirection = ZYLMethod(&ZYLPrtSweepPanel::UpdatePullDir);
  methods._referenceSurface = ZYLMethod(&ZYLPrtSweepPanel::UpdateRefSurf);
  ZYLPrtFollowSweep(_subscriptions, *this, _sweep, methods);
  return 1;
}

// A new or removed profile also changes whether the ends can be merged, so the check is refreshed
// together with the field.
void ZYLPrtSweepPanel::UpdateProfile(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  _profile->SetFeature(ZYLPrtSweepProfileElement(_sweep));
  AdaptMergeEnds();
}
void ZYLPrtSweepPanel::UpdateCenterCrv(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  _centerCurve->SetFeature(ZYLPrtSweepCenterElement(_sweep));
  AdaptMergeEnds();
}
void ZYLPrtSweepPanel::UpdateEndLimitType(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  AdaptMergeEnds();
}
void ZYLPrtSweepPanel::UpdateStartLimitType(const char*, void*, ZYLNotification*, void*, ZYLCallback) {}
void ZYLPrtSweepPanel::UpdatePullDir(const char*, void*, ZYLNotification*, void*, ZYLCallback) { AdaptPflCtrl(); }
void ZYLPrtSweepPanel::UpdateRefSurf(const char*, void*, ZYLNotification*, void*, ZYLCallback) { AdaptPflCtrl(); }
