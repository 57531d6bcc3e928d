/*
 * Runs the dialog that edits a circular pattern in place. Panel notifications and picks in the
 * model arrive as agent outputs, and BuildGraph ties them to state transitions. The actions on the
 * transitions update the pattern where needed, then call PushButtonOK, which rebuilds dimensions,
 * sites and preview from what the pattern now holds. UpdateManipulator places the two arrows and
 * is meant to run only when the pattern has an axis. An agent must be initialised again after use,
 * or its old output would still satisfy its transition.
 */
#include "ZYLPrtModifyCircularPatternCommand.h"

#include <cmath>

#include "ZYLEnv.h"
#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLIMechanicalProperties.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDraftPicks.h"
#include "ZYLPrtErrors.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtModifyCircularPatternCommand, ZYLPrtModifyPatternCommand, ZYLImplementation,
                          "ZYLNull", "SolidShapingUI");

namespace {

constexpr ZYLDlgEngBehavior kPickBehavior = 0x800810;
constexpr unsigned int kSensitive = 8;
constexpr unsigned int kInsensitive = 16;
constexpr double kDegree = M_PI / 180.0;

// The order must match the Event enum, because the constructor and destructor index this table
// with the enum's values. A new event needs an entry in both, at the same position.
const char* const kEventClasses[] = {
    "ZYLPrtItemNotification",    "ZYLPrtReference1Notification", "ZYLPrtNumber1Notification",
    "ZYLPrtNumber2Notification", "ZYLPrtStep1Notification",      "ZYLPrtStep2Notification",
    "ZYLPrtLength1Notification", "ZYLPrtLength2Notification",    "ZYLPrtInvert1Notification",
    "ZYLPrtInvert2Notification", "ZYLPrtNumberUNotification",    "ZYLPrtNumberVNotification",
    "ZYLPrtAngleXYNotification", "ZYLPrtAxisRev2Notification"};

// One anchor shared by all instances of the command. SetPattern and ActItem write it and SetSites
// reads it, so it holds the value of whichever wrote last.
ZYLMathPoint& ClassAnchor() {
  static ZYLMathPoint anchor(0.0, 0.0, 0.0);
  return anchor;
}

// Scales to unit length: (0, 3, 4) has norm 5 and gives (0, 0.6, 0.8). A zero vector has no
// direction and would divide by zero, so it gives the X axis.
ZYLMathDirection DirectionOf(const ZYLMathVector& iV) {
  const double n = iV.Norm();
  return n > 0.0 ? ZYLMathDirection(iV.GetX() / n, iV.GetY() / n, iV.GetZ() / n) : ZYLMathDirection(1.0, 0.0, 0.0);
}

}  // namespace

ZYLPrtModifyCircularPatternCommand::ZYLPrtModifyCircularPatternCommand(int iMode)
    : ZYLPrtModifyPatternCommand(iMode),
      _panel(new ZYLPrtCreateCircularPatternPanel("Crown Pattern")),
      _itemAgent(new ZYLPathElementAgent("Item", nullptr, kPickBehavior)),
      _lineAgent(new ZYLPathElementAgent("Direction", nullptr, kPickBehavior)),
      _supportAgent(new ZYLPathElementAgent("Direction", nullptr, kPickBehavior)),
      _centreAgent(new ZYLPathElementAgent("Anchor Pt", nullptr, kPickBehavior)),
      _axis1(new ZYLPrtPatternAxis(1, 0)),
      _axis2(new ZYLPrtPatternAxis(2, 1)) {
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::ZYLPrtModifyCircularPatternCommand");
  SetRepeatMode(0);
  _panel->SetFatherCommand(this);
  for (int k = 0; k < EventCount; ++k) {
    // Each slot holds its own index so that its address can be passed as the void* argument of
    // ActValue and ActInvert, which read the event back from it.
    _eventIds[k] = k;
    _events[k] = new ZYLDialogAgent();
    _events[k]->AcceptOnNotify(nullptr, kEventClasses[k]);
    // The reversal by a click on the arrow is the one event agent put in repeat mode.
    if (k == AxisRev) _events[k]->SetRepeatMode(1);
  }
  // The types set here limit what each agent accepts: an axis may come from a line through one
  // agent, or from a plane or surface through another, since the two picks are resolved
  // differently in ActDir and ActSupport.
  _itemAgent->SetElementType("ZYLIGeometricalElement");
  _itemAgent->AddElementType("ZYLIShape");
  _itemAgent->AddElementType("ZYLIMechanicalTool");
  _lineAgent->SetElementType("ZYLLine");
  _supportAgent->SetElementType("ZYLPlane");
  _supportAgent->AddElementType("ZYLIRSur");
  _centreAgent->SetElementType("ZYLPoint");
  for (ZYLPrtPatternAxis* axis : {_axis1, _axis2}) axis->SetFather(this);
}

ZYLPrtModifyCircularPatternCommand::~ZYLPrtModifyCircularPatternCommand() {
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::~ZYLPrtModifyCircularPatternCommand");
  RemoveSites();
  for (int k = 0; k < EventCount; ++k) {
    // Undoes the AcceptOnNotify of the constructor with the same arguments, before the agent is
    // released.
    _events[k]->IgnoreOnNotify(nullptr, kEventClasses[k]);
    _events[k]->Release();
    _events[k] = nullptr;
  }
  for (ZYLPathElementAgent* agent : {_itemAgent, _lineAgent, _supportAgent, _centreAgent}) agent->Release();
  _itemAgent = _lineAgent = _supportAgent = _centreAgent = nullptr;
  _axis1->Release();
  _axis2->Release();
  _axis1 = _axis2 = nullptr;
  // The panel's destruction is delayed, so it can outlive this command. Its link to the command is
  // cut first, so that it keeps no pointer to a destroyed object.
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _panel = nullptr;
}

// Level 0 or less names this command's resource file; higher levels are looked up from the parent
// class, with one level less.
const char* ZYLPrtModifyCircularPatternCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtModifyCircularPatternCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtModifyPatternCommand::MetaObject(), iLevel - 1);
}

ZYLISpecObject_var ZYLPrtModifyCircularPatternCommand::_GetSite() {
  ZYLIPrtPattern_var pattern(_pattern.Get());
  return pattern ? pattern->GetSite() : ZYLISpecObject_var();
}

// Binds the command to a pattern and checks its inputs. An unusable item or axis is taken out of
// the pattern and reported, and the panel is still filled with what remains, so the user can pick
// a replacement.
void ZYLPrtModifyCircularPatternCommand::SetPattern(ZYLISpecObject_var iPattern) {
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::SetCircPattern");
  _axis2->Initialize();
  _panel->SetOKSensitivity(kSensitive);
  _panel->SetAPPLYSensitivity(kSensitive);
  _pattern = iPattern;
  ZYLICircPatt_var circ = Circ();
  // Null also when the object given is not a circular pattern; the panel is then emptied.
  if (!circ) {
    _panel->SetCircPattern(ZYLISpecObject_var());
    return;
  }
  // Read before the checks below, which may remove the item from the pattern.
  ClassAnchor() = circ->GetAnchorPoint();
  bool failed = false;
  if (ZYLISpecObject_var item = circ->GetItem()) {
    bool bad = false;
    // The item is rejected when it is inactive or, for a geometrical element, when it has no body
    // result. Either reason is enough.
    if (ZYLIMechanicalProperties_var mechanical{item.Get()}) bad = mechanical->IsInactive();
    if (ZYLIGeometricalElement_var geometric{item.Get()}) bad = bad || !geometric->GetBodyResult();
    if (bad) {
      failed = true;
      circ->ModifyItem(ZYLISpecObject_var());
      DisplayError(new ZYLPrtPatternInputError(0x20001, "PrtPattInp1", ZYLPrtErrorCatalog));
    }
  }
  ZYLISpecObject_var axis = circ->GetDir1();
  if (axis && ZYLPrtDraftUnresolved(axis)) {
    failed = true;
    DisplayInISO(axis);
    circ->ModifyDirection1(ZYLISpecObject_var());
    axis = ZYLISpecObject_var();
    DisplayError(new ZYLPrtPatternInputError(0x20002, "PrtPattInp2", ZYLPrtErrorCatalog));
  }
  // One rejected input skips the axis text and the arrows, even if the other input is good.
  if (!failed) {
    if (axis) _panel->SetAxialText(axis);
    if (!circ->GetInstRot()) _panel->ModifyRotate();
    if (axis) UpdateManipulator();
  }
  _panel->SetCircPattern(_pattern);
  RefreshPreview();
  int itemIsPattern = 0;
  _panel->SetSelectionModeSensitivity(SelectionModeCode(itemIsPattern));
  // SelectionModeCode also fills itemIsPattern. When that is nonzero, insensitive replaces the
  // code just set.
  if (itemIsPattern) _panel->SetSelectionModeSensitivity(kInsensitive);
}

// Places both arrows at the pattern's centre: the first along the first direction, the second
// along that direction turned by one angular step towards the second direction.
void ZYLPrtModifyCircularPatternCommand::UpdateManipulator() {
  ZYLICircPatt_var circ = Circ();
  if (!circ) return;
  const ZYLMathPoint centre = circ->GetCenterPoint();
  const ZYLMathVector a = circ->GetFirstDirection();
  const ZYLMathVector b = circ->GetSecondDirection();
  // The step is in degrees, while cos and sin take radians.
  const double angle = circ->GetStepa() * kDegree;
  _axis1->SetOrigin(centre);
  _axis2->SetOrigin(centre);
  _axis1->SetDirection(DirectionOf(a));
  // With a step of 90 the cosine is 0 and the sine 1, so the arrow lies along b; with 60 it lies
  // along 0.5 a + 0.866 b. DirectionOf then brings the sum to unit length.
  _axis2->SetDirection(DirectionOf(std::cos(angle) * a + std::sin(angle) * b));
  _axis1->SetVisibility(1);
  _axis2->SetVisibility(1);
}

// Clears the output of every agent the graph uses, so that no transition fires on a leftover event
// or pick when the command takes over.
void ZYLPrtModifyCircularPatternCommand::Rearm() {
  for (ZYLDialogAgent* agent : _events) agent->InitializeAcquisition();
  for (ZYLPathElementAgent* agent :
       {_itemAgent, _lineAgent, _supportAgent, _centreAgent, GetActivateAgent(), GetDesactivateAgent()})
    agent->InitializeAcquisition();
}

int ZYLPrtModifyCircularPatternCommand::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::Activate");
  Rearm();
  _panel->Initialize();
  // Rebuilds the sites and sets the buttons again from the pattern's present state, which covers
  // both the first start and a return from another command.
  PushButtonOK(nullptr);
  return 0;
}

// Clears only the ISO display. The arrows and sites stay; Cancel removes those as well.
int ZYLPrtModifyCircularPatternCommand::Desactivate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::Desactivate");
  EmptyISO();
  return 0;
}

int ZYLPrtModifyCircularPatternCommand::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::Cancel");
  _axis1->NoShow();
  _axis2->NoShow();
  RemoveSites();
  EmptyISO();
  ZYLPrtModifyCmd::Cancel(iFromClient, iNotification);
  return 0;
}

void ZYLPrtModifyCircularPatternCommand::BuildGraph() {
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::BuildGraph");
  // Only the return code is tested; with a null pointer for the value, the content of the variable
  // is not read.
  const bool oldSelect = ZYLGetEnvValue("PRT_OLD_SELECT_PATTERN", nullptr) == 0;
  ZYLDialogState* s0 = GetInitialPanelState("");
  ZYLDialogState* s1 = AddPanelState("");
  ZYLDialogState* s2 = AddPanelState("");
  // The state in which axis and centre are picked. In the old mode this is the main state itself,
  // so the reference event is not needed and s1 is left without agents or transitions.
  ZYLDialogState* pick = oldSelect ? s0 : s1;
  for (ZYLPathElementAgent* agent : {_supportAgent, _lineAgent, _centreAgent}) pick->AddDialogAgent(agent);
  if (!oldSelect) s0->AddDialogAgent(_events[Reference]);
  s0->AddDialogAgent(_events[Item]);
  // Starts at Number1 and so relies on Item and Reference coming first in the enum: those two lead
  // to a pick state and are added separately.
  for (int k = Number1; k < EventCount; ++k) s0->AddDialogAgent(_events[k]);
  s0->AddDialogAgent(GetActivateAgent());
  s0->AddDialogAgent(GetDesactivateAgent());
  s2->AddDialogAgent(_itemAgent);
  _itemAgent->SetFilter(Filter(&ZYLPrtModifyPatternCommand::_IsASolidItem));
  AddTransition(s2, s0, IsOutputSetCondition(_itemAgent), Action(&ZYLPrtModifyCircularPatternCommand::ActItem));
  // No action here: the panel's request only opens the item pick. The pattern changes on the way
  // back, in ActItem.
  AddTransition(s0, s2, IsOutputSetCondition(_events[Item]));
  using Self = ZYLPrtModifyCircularPatternCommand;
  // Covers the twelve events from Number1 to AxisRev. An event left out would still be acquired in
  // s0 but would trigger nothing.
  const std::pair<int, ZYLBoolean (Self::*)(void*)> handlers[] = {
      {Number1, &Self::ActNumber1}, {Number2, &Self::ActNumber2}, {Step1, &Self::ActStep1},
      {Step2, &Self::ActStep2},     {Length1, &Self::ActLength1}, {Length2, &Self::ActLength2},
      {Invert1, &Self::ActInvert1}, {Invert2, &Self::ActInvert2}, {AxisRev, &Self::ActAxisRev2},
      {NumberU, &Self::ActNumberU}, {NumberV, &Self::ActNumberV}, {Angle, &Self::ActRotateXY}};
  for (const auto& [event, handler] : handlers)
    AddTransition(s0, s0, IsOutputSetCondition(_events[event]), Action(handler));
  if (!oldSelect) AddTransition(s0, s1, IsOutputSetCondition(_events[Reference]));
  // In the old mode pick is s0, so these three transitions lead from s0 back to itself.
  AddTransition(pick, s0, IsOutputSetCondition(_centreAgent), Action(&ZYLPrtModifyCircularPatternCommand::ActPt));
  AddTransition(pick, s0, IsOutputSetCondition(_lineAgent), Action(&ZYLPrtModifyCircularPatternCommand::ActDir));
  AddTransition(pick, s0, IsOutputSetCondition(_supportAgent),
                Action(&ZYLPrtModifyCircularPatternCommand::ActSupport));
  AddTransition(s0, s0, IsOutputSetCondition(GetActivateAgent()), Action(&ZYLPrtModifyPatternCommand::ActivateSite));
  AddTransition(s0, s0, IsOutputSetCondition(GetDesactivateAgent()),
                Action(&ZYLPrtModifyPatternCommand::DesactivateSite));
  ActCreateDimensions(nullptr);
}

// The common refresh after a change. Without both item and axis it disables OK and Apply and
// stops; otherwise it rebuilds dimensions, sites and preview.
void ZYLPrtModifyCircularPatternCommand::PushButtonOK(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::PushButtonOK");
  // Old sites go before the test below, so that an incomplete pattern shows none.
  RemoveSites();
  ZYLICircPatt_var circ = Circ();
  if (!circ || !circ->GetItem() || !circ->GetDir1()) {
    _panel->SetOKSensitivity(kInsensitive);
    _panel->SetAPPLYSensitivity(kInsensitive);
    return;
  }
  ActCreateDimensions(nullptr);
  _panel->SetOKSensitivity(kSensitive);
  _panel->SetAPPLYSensitivity(kSensitive);
  SetSites();
  RefreshPreview();
  int itemIsPattern = 0;
  _panel->SetSelectionModeSensitivity(SelectionModeCode(itemIsPattern));
  if (itemIsPattern) _panel->SetSelectionModeSensitivity(kInsensitive);
}

void ZYLPrtModifyCircularPatternCommand::SetSites() {
  ZYLICircPatt_var circ = Circ();
  // Uses the shared anchor, so SetPattern or ActItem must have stored it for this pattern
  // beforehand.
  if (circ) BuildSites(ClassAnchor(), circ->GetNr(), circ->GetNa(), 0);
}

// Common handler for counts, steps, lengths and the angle. It writes no value to the pattern
// itself; it checks the counts, refreshes and moves the arrows. Null data stands for Number1.
ZYLBoolean ZYLPrtModifyCircularPatternCommand::ActValue(void* iData) {
  const int event = iData ? *static_cast<int*>(iData) : Number1;
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::ActValue");
  // Done before the early return, so the event can fire again even when there is no circular
  // pattern.
  _events[event]->InitializeAcquisition();
  ZYLICircPatt_var circ = Circ();
  if (!circ) return 1;
  ZYLPrtRunGuarded(
      [&] {
        // A pattern of 1 by 1 is reported. The count just edited is read from the panel and the
        // other from the pattern: radial 1 with angular 6 passes, radial 1 with angular 1 does
        // not. The refresh below runs either way.
        if (event == Number1 && _panel->GetRadialNumberValue() == 1 && circ->GetNba() == 1)
          DisplayError(new ZYLPrtInputError(0x20006, "PrtPattInp6", ZYLPrtErrorCatalog));
        if (event == Number2 && _panel->GetAngularNumberValue() == 1 && circ->GetNbr() == 1)
          DisplayError(new ZYLPrtInputError(0x20006, "PrtPattInp6", ZYLPrtErrorCatalog));
        PushButtonOK(nullptr);
        // The two length events leave the arrows alone; the others may move them, provided there
        // is an axis.
        if (event != Length1 && event != Length2 && circ->GetDir1()) UpdateManipulator();
      },
      this);
  return 1;
}

// Invert1 switches the instances' rotation flag, while Invert2 and AxisRev both take the other
// branch and reverse the axial orientation. The arrow and the panel therefore act on the same
// setting.
ZYLBoolean ZYLPrtModifyCircularPatternCommand::ActInvert(void* iData) {
  const int event = iData ? *static_cast<int*>(iData) : Invert1;
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::ActInvert");
  _events[event]->InitializeAcquisition();
  ZYLICircPatt_var circ = Circ();
  if (!circ) return 1;
  ZYLPrtRunGuarded(
      [&] {
        if (event == Invert1) {
          circ->SetInstRot(circ->GetInstRot() ? 0 : 1);
          // Journaled after the change and read back from the pattern, so the record holds the new
          // value.
          JournalOnPattern(ZYLMOCircPatternName, "put_RadialAlignment", nullptr, 1, circ->GetInstRot());
          PushButtonOK(nullptr);
        } else {
          circ->SetSens1(circ->GetSens1() ? 0 : 1);
          JournalOnPattern(ZYLMOCircPatternName, "put_RotationOrientation", nullptr, 1, circ->GetSens1());
          PushButtonOK(nullptr);
          if (circ->GetDir1()) UpdateManipulator();
        }
      },
      this);
  return 1;
}

ZYLBoolean ZYLPrtModifyCircularPatternCommand::ActItem(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::ActItem");
  ZYLPrtRunGuarded(
      [&] {
        // May give null; the pattern then keeps its item, and the refresh still runs.
        ZYLISpecObject_var item = ExtractItem(_itemAgent);
        ZYLICircPatt_var circ = Circ();
        if (item && circ) {
          _panel->SetRefItem(item);
          circ->ModifyItem(item);
          // Must follow ModifyItem, so that the anchor belongs to the new item, and precede
          // PushButtonOK, whose SetSites reads it.
          ClassAnchor() = circ->GetAnchorPoint();
          ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
          if (record) {
            record->SetMethod("put_ItemToCopy", 0);
            record->SetInterfaceName(ZYLMOPatternName);
            record->SetCalledObject(ZYLMOJournalObject(_pattern.Get(), ZYLMOPatternName).Get());
            record->SetInputObject(ZYLMOJournalObject(item.Get(), "ZYLMOBase").Get(), 1, 1);
            ZYLIExecLogEnv::InsertLogItem(record);
          }
        }
        PushButtonOK(nullptr);
        if (circ && circ->GetDir1()) UpdateManipulator();
      },
      this);
  // Both outputs must be cleared: the event's would lead from s0 to s2 again, and the agent's
  // would end the next pick before the user chose anything.
  _itemAgent->InitializeAcquisition();
  _events[Item]->InitializeAcquisition();
  return 1;
}

// Shared by ActDir and ActSupport. It sets the axis and clears the rotation centre, so a centre
// the user wants to keep must be picked after the axis. The caller does the refresh.
void ZYLPrtModifyCircularPatternCommand::SetAxis(const ZYLISpecObject_var& iAxis) {
  ZYLICircPatt_var circ = Circ();
  if (!circ) return;
  circ->ModifyDirection1(iAxis);
  JournalOnPattern(ZYLMOCircPatternName, "SetRotationAxis", iAxis.Get(), 0, 0);
  _panel->SetAxialText(iAxis);
  // A new axis drops the centre.
  circ->ModifyPt(ZYLISpecObject_var());
  // The cleared centre gets its own record, with a null reference as input, so that the journal
  // reflects both changes made here.
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (record) {
    record->SetMethod("SetRotationCenter", 0);
    record->SetInterfaceName(ZYLMOCircPatternName);
    record->SetCalledObject(ZYLMOJournalObject(_pattern.Get(), ZYLMOCircPatternName).Get());
    record->SetInputObject(GetNullReference().Get(), 1, 1);
    ZYLIExecLogEnv::InsertLogItem(record);
  }
}

ZYLBoolean ZYLPrtModifyCircularPatternCommand::ActPt(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::ActPt");
  ZYLISpecObject_var point;
  // The agent's own element is tried first. Failing that, the path is searched from its last
  // element back to element 1: with three elements the order is 3, 2, 1, and the first ZYLPoint
  // found wins.
  if (ZYLBaseUnknown* value = _centreAgent->GetElementValue()) {
    ZYLISpecObject_var feature(value);
    if (feature) point = feature;
  }
  if (!point)
    if (ZYLPathElement* path = _centreAgent->GetValue())
      for (int k = path->GetSize(); k >= 1 && !point; --k)
        if (ZYLISpecObject_var feature{path->GetElement(k)}; feature && feature->IsAKindOf("ZYLPoint")) point = feature;
  ZYLICircPatt_var circ = Circ();
  if (point && circ)
    ZYLPrtRunGuarded(
        [&] {
          circ->ModifyPt(point);
          JournalOnPattern(ZYLMOCircPatternName, "SetRotationCenter", point.Get(), 0, 0);
          PushButtonOK(nullptr);
          if (circ->GetDir1()) UpdateManipulator();
        },
        this);
  // Runs even when no point was found. The Reference event is cleared too, as its output would
  // send the dialog from s0 to s1 again.
  _centreAgent->InitializeAcquisition();
  _events[Reference]->InitializeAcquisition();
  return 1;
}

ZYLBoolean ZYLPrtModifyCircularPatternCommand::ActDir(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::ActDir");
  EmptyISO();
  ZYLPathElement* path = _lineAgent->GetValue();
  // Two attempts: a datum found on the path, then a feature that stands for the picked line. The
  // second is made only if the first gives nothing.
  ZYLISpecObject_var axis = ZYLPrtDraftDatumFromPath(path, "ZYLIMfMonoDimResult");
  if (!axis)
    if (ZYLGeometry* line = ZYLPrtDraftPickedGeometry(path, "ZYLIMfMonoDimResult"))
      axis = ZYLPrtDraftStandingFeature(path, line);
  // A pick that gives no axis keeps the one the pattern has.
  if (axis)
    ZYLPrtRunGuarded(
        [&] {
          SetAxis(axis);
          PushButtonOK(nullptr);
          // No test for an axis is needed, since SetAxis has just stored a non-null one.
          UpdateManipulator();
        },
        this);
  _lineAgent->InitializeAcquisition();
  _events[Reference]->InitializeAcquisition();
  return 1;
}

ZYLBoolean ZYLPrtModifyCircularPatternCommand::ActSupport(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::ActSupport");
  EmptyISO();
  ZYLPathElement* path = _supportAgent->GetValue();
  // Same two attempts as in ActDir, but for a two-dimensional result, a plane or surface. A third
  // attempt follows below.
  ZYLISpecObject_var axis = ZYLPrtDraftDatumFromPath(path, "ZYLIMfBiDimResult");
  if (!axis)
    if (ZYLGeometry* surface = ZYLPrtDraftPickedGeometry(path, "ZYLIMfBiDimResult"))
      axis = ZYLPrtDraftStandingFeature(path, surface);
  // A feature picked as it is: taken, with the warning, the arrows hidden.
  bool warned = false;
  if (!axis)
    if (ZYLBaseUnknown* value = _supportAgent->GetElementValue())
      if (ZYLISpecObject_var feature{value}) {
        DisplayError(new ZYLPrtPatternInputError(0x20003, "PrtPattInp3", ZYLPrtErrorCatalog));
        _axis1->NoShow();
        _axis2->NoShow();
        axis = feature;
        warned = true;
      }
  if (axis)
    ZYLPrtRunGuarded(
        [&] {
          SetAxis(axis);
          PushButtonOK(nullptr);
          // UpdateManipulator makes both arrows visible, so calling it here after the warning
          // would bring back the ones just hidden.
          if (!warned) UpdateManipulator();
        },
        this);
  _supportAgent->InitializeAcquisition();
  _events[Reference]->InitializeAcquisition();
  return 1;
}

// Wraps RegisterDimensions in the signature of a transition action. BuildGraph calls it once, and
// PushButtonOK calls it again at each refresh of a complete pattern.
ZYLBoolean ZYLPrtModifyCircularPatternCommand::ActCreateDimensions(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::ActCreateDimensions");
  RegisterDimensions();
  return 1;
}

// Removes the sites, then keeps the current counts, steps and design intent as defaults. Without a
// circular pattern nothing is stored.
ZYLBoolean ZYLPrtModifyCircularPatternCommand::ActOK(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::ActOK");
  RemoveSites();
  ZYLICircPatt_var circ = Circ();
  if (circ)
    StoreDefaults("CircPattern", {{"RadialNumber", circ->GetNbr()}, {"AngularNumber", circ->GetNba()}},
                  {{"RadialStep", circ->GetStepr()}, {"AngularStep", circ->GetStepa()}}, circ->GetDesignIntent());
  return 1;
}

ZYLBoolean ZYLPrtModifyCircularPatternCommand::OkAction(void* iData) {
  ZYLPrtPatternTrace("ZYLPrtModifyCircularPatternCommand::OkAction");
  // The defaults are stored before the base class handles OK, and the base's result is what the
  // caller gets, whatever ActOK returns.
  ZYLPrtRunGuarded([&] { ActOK(iData); }, this);
  return ZYLPrtPanelStateCmd::OkAction(iData);
}
