/*
 * Lets the user edit a rectangular pattern in place: panel events and 3D picks drive the state
 * chart made in BuildGraph, and its actions change the pattern at once. Activate and the value,
 * inversion and pick actions lead to PushButtonOK, which checks that the pattern is complete, sets
 * the panel buttons and rebuilds markers and preview. SetPattern has to come first, since it
 * stores the pattern and sets the anchor. That anchor is one static point for the whole class,
 * from which arrows and markers are placed. OK itself only removes the markers and stores the
 * defaults.
 */
#include "ZYLPrtModifyRectangularPatternCommand.h"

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
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtModifyRectangularPatternCommand, ZYLPrtModifyPatternCommand, ZYLImplementation,
                          "ZYLNull", "SolidShapingUI");

namespace {

constexpr ZYLDlgEngBehavior kPickBehavior = 0x800810;
constexpr unsigned int kSensitive = 8;
constexpr unsigned int kInsensitive = 16;
// The angular tolerance of the model: two directions within it are parallel.
constexpr double kParallel = 1e-9;

// Entry k is the class that _events[k] listens to, so the order must follow the event constants:
// Item, the two references, then Number1 and the others. The destructor uses the same index to
// stop listening.
const char* const kEventClasses[] = {
    "ZYLPrtItemNotification",    "ZYLPrtReference1Notification", "ZYLPrtReference2Notification",
    "ZYLPrtNumber1Notification", "ZYLPrtNumber2Notification",    "ZYLPrtStep1Notification",
    "ZYLPrtStep2Notification",   "ZYLPrtLength1Notification",    "ZYLPrtLength2Notification",
    "ZYLPrtInvert1Notification", "ZYLPrtInvert2Notification",    "ZYLPrtNumberUNotification",
    "ZYLPrtNumberVNotification", "ZYLPrtAngleXYNotification",    "ZYLPrtAxisRevNotification",
    "ZYLPrtAxisRev2Notification"};

ZYLMathPoint& ClassAnchor() {
  // One point for the class, not one per command: SetPattern and ActItem write it, PlaceAxis and
  // SetSites read it.
  static ZYLMathPoint anchor(0.0, 0.0, 0.0);
  return anchor;
}

bool Parallel(const ZYLMathVector& iA, const ZYLMathVector& iB) {
  const double na = iA.Norm(), nb = iB.Norm();
  // Without this test a zero vector would give a zero cross product and count as parallel to
  // everything.
  if (na == 0.0 || nb == 0.0) return false;
  // The length of the cross product is |A| |B| sin(angle), so weighing it against both lengths
  // makes the test independent of scale and of sense: (1,0,0) and (-2,0,0) are parallel.
  return (iA ^ iB).Norm() <= kParallel * na * nb;
}

bool IsPlane(const ZYLISpecObject_var& iElement) { return iElement && iElement->IsAKindOf("ZYLPlane"); }

}  // namespace

ZYLMathPoint ZYLPrtModifyRectangularPatternCommand::GetClassAnchor() { return ClassAnchor(); }

ZYLPrtModifyRectangularPatternCommand::ZYLPrtModifyRectangularPatternCommand(int iMode)
    : ZYLPrtModifyPatternCommand(iMode),
      _panel(new ZYLPrtCreateRectangularPatternPanel(" Rectangular Pattern")),
      _itemAgent(new ZYLPathElementAgent("Item", nullptr, kPickBehavior)),
      _lineAgent(new ZYLPathElementAgent("Direction", nullptr, kPickBehavior)),
      _planeAgent(new ZYLPathElementAgent("Direction", nullptr, kPickBehavior)),
      _axis1(new ZYLPrtPatternAxis(1, 1)),
      _axis2(new ZYLPrtPatternAxis(2, 1)) {
  ZYLPrtPatternTrace("ZYLPrtModifyRectangularPatternCommand::ZYLPrtModifyRectangularPatternCommand");
  SetRepeatMode(0);
  _panel->SetFatherCommand(this);
  for (int k = 0; k < EventCount; ++k) {
    _eventIds[k] = k;
    _events[k] = new ZYLDialogAgent();
    _events[k]->AcceptOnNotify(nullptr, kEventClasses[k]);
    if (k == AxisRev1 || k == AxisRev2) _events[k]->SetRepeatMode(1);
  }
  // The three types are alternatives. BuildGraph adds _IsASolidItem as a filter, which narrows the
  // picks further.
  _itemAgent->SetElementType("ZYLIGeometricalElement");
  _itemAgent->AddElementType("ZYLIShape");
  _itemAgent->AddElementType("ZYLIMechanicalTool");
  _lineAgent->SetElementType("ZYLLine");
  _planeAgent->SetElementType("ZYLPlane");
  for (ZYLPrtPatternAxis* axis : {_axis1, _axis2}) axis->SetFather(this);
}

ZYLPrtModifyRectangularPatternCommand::~ZYLPrtModifyRectangularPatternCommand() {
  ZYLPrtPatternTrace("ZYLPrtModifyRectangularPatternCommand::~ZYLPrtModifyRectangularPatternCommand");
  // The base destructor calls this again, on a list that is empty by then.
  RemoveSites();
  for (int k = 0; k < EventCount; ++k) {
    _events[k]->IgnoreOnNotify(nullptr, kEventClasses[k]);
    _events[k]->Release();
    _events[k] = nullptr;
  }
  for (ZYLPathElementAgent* agent : {_itemAgent, _lineAgent, _planeAgent}) agent->Release();
  _itemAgent = _lineAgent = _planeAgent = nullptr;
  if (_axis1) _axis1->Release();
  if (_axis2) _axis2->Release();
  _axis1 = _axis2 = nullptr;
  // The link back is cut first because the panel's destruction is only requested here, and the
  // panel may still exist when this command is gone.
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _panel = nullptr;
}

const char* ZYLPrtModifyRectangularPatternCommand::GetResourceFilename(int iLevel) const {
  // Level 0 is this class. Higher levels are counted from the base class, so level 1 asks there
  // for 0 and level 2 for 1.
  if (iLevel <= 0) return "ZYLPrtModifyRectangularPatternCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtModifyPatternCommand::MetaObject(), iLevel - 1);
}

ZYLISpecObject_var ZYLPrtModifyRectangularPatternCommand::_GetSite() {
  ZYLIPrtPattern_var pattern(_pattern.Get());
  return pattern ? pattern->GetSite() : ZYLISpecObject_var();
}

ZYLMathDirection ZYLPrtModifyRectangularPatternCommand::Oriented(int iDirection) {
  ZYLIRectPatt_var rect = Rect();
  // The X axis is the fallback, both without a rectangular pattern and for a vector of zero
  // length, which could not make a direction.
  ZYLMathVector v(1.0, 0.0, 0.0);
  if (!rect) return ZYLMathDirection(v.GetX(), v.GetY(), v.GetZ());
  iDirection == 1 ? rect->GetFirstDirection(v) : rect->GetSecondDirection(v);
  const int sense = iDirection == 1 ? rect->GetSens1() : rect->GetSens2();
  // Sense 0 turns the vector round: (0,2,0) becomes (0,-2,0).
  if (!sense) v = -1.0 * v;
  if (v.Norm() == 0.0) v = ZYLMathVector(1.0, 0.0, 0.0);
  return ZYLMathDirection(v.GetX(), v.GetY(), v.GetZ());
}

void ZYLPrtModifyRectangularPatternCommand::PlaceAxis(int iDirection) {
  ZYLPrtPatternAxis* axis = iDirection == 1 ? _axis1 : _axis2;
  if (!axis) return;
  // Both values are read at the call, so the class anchor and the pattern's direction and sense
  // must be up to date before it.
  axis->SetOrigin(ClassAnchor());
  axis->SetDirection(Oriented(iDirection));
}

void ZYLPrtModifyRectangularPatternCommand::SetPattern(ZYLISpecObject_var iPattern) {
  ZYLPrtPatternTrace("ZYLPrtModifyRectangularPatternCommand::SetRectPattern");
  _axis1->Initialize();
  _axis2->Initialize();
  _panel->SetOKSensitivity(kSensitive);
  _panel->SetApplySensitivity(kSensitive);
  _pattern = iPattern;
  ZYLIRectPatt_var rect = Rect();
  // When the handle is empty or not a rectangular pattern, the arrows are still reset and the
  // panel is emptied, but the class anchor keeps its last value.
  if (!rect) {
    _panel->SetRectPattern(ZYLISpecObject_var());
    return;
  }
  // Has to precede the PlaceAxis calls below, which put the arrows at this point.
  ClassAnchor() = rect->GetAnchorPoint();
  bool failed = false;
  // The item: one without a body, or inactive, is cleared.
  if (ZYLISpecObject_var item = rect->GetItem()) {
    bool bad = false;
    // Each test applies only when the item answers the interface; an item with neither is kept.
    if (ZYLIMechanicalProperties_var mechanical{item.Get()}) bad = mechanical->IsInactive();
    if (ZYLIGeometricalElement_var geometric{item.Get()}) bad = bad || !geometric->GetBodyResult();
    if (bad) {
      failed = true;
      rect->ModifyItem(ZYLISpecObject_var());
      DisplayError(new ZYLPrtPatternInputError(0x20001, "PrtPattInp1", ZYLPrtErrorCatalog));
    }
  }
  // Directions lost with their B-rep elements are cleared.
  for (int d = 1; d <= 2; ++d) {
    ZYLISpecObject_var line = d == 1 ? rect->GetDir1() : rect->GetDir2();
    if (line && ZYLPrtDraftUnresolved(line)) {
      failed = true;
      DisplayInISO(line);
      d == 1 ? rect->ModifyDirection1(ZYLISpecObject_var()) : rect->ModifyDirection2(ZYLISpecObject_var());
      DisplayError(new ZYLPrtPatternInputError(0x20002, "PrtPattInp2", ZYLPrtErrorCatalog));
    }
  }
  _panel->SetRectPattern(_pattern);
  // Names and arrows are filled in only when nothing had to be cleared above.
  if (!failed) {
    _panel->SetItemName(rect->GetItem());
    if (ZYLISpecObject_var line = rect->GetDir1()) {
      _panel->SetDirection1Name(line);
      PlaceAxis(1);
    }
    if (ZYLISpecObject_var line = rect->GetDir2()) {
      _panel->SetDirection2Name(line);
      PlaceAxis(2);
    }
  }
  RefreshPreview();
  int itemIsPattern = 0;
  _panel->SetSelectionModeSensitivity(SelectionModeCode(itemIsPattern));
  // A pattern as the item overrides the code just set, whatever SelectionModeCode returned.
  if (itemIsPattern) _panel->SetSelectionModeSensitivity(kInsensitive);
}

void ZYLPrtModifyRectangularPatternCommand::Rearm() {
  // The events and the pick agents all start anew when the command becomes active. The two site
  // agents belong to the base class and are reached through its getters.
  for (ZYLDialogAgent* agent : _events) agent->InitializeAcquisition();
  for (ZYLPathElementAgent* agent : {_itemAgent, _lineAgent, _planeAgent, GetActivateAgent(), GetDesactivateAgent()})
    agent->InitializeAcquisition();
}

int ZYLPrtModifyRectangularPatternCommand::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtPatternTrace("ZYLPrtModifyRectangularPatternCommand::Activate");
  Rearm();
  _panel->Initialize();
  // Comes after the panel's own initialisation, so that the button states worked out from the
  // pattern are the ones that hold.
  PushButtonOK(nullptr);
  return 0;
}

int ZYLPrtModifyRectangularPatternCommand::Desactivate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtPatternTrace("ZYLPrtModifyRectangularPatternCommand::Desactivate");
  // Markers and arrows are left as they are; Cancel is what removes the markers and hides the
  // arrows.
  EmptyISO();
  return 0;
}

int ZYLPrtModifyRectangularPatternCommand::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtPatternTrace("ZYLPrtModifyRectangularPatternCommand::Cancel");
  if (_axis1) _axis1->NoShow();
  if (_axis2) _axis2->NoShow();
  RemoveSites();
  EmptyISO();
  ZYLPrtModifyCmd::Cancel(iFromClient, iNotification);
  return 0;
}

void ZYLPrtModifyRectangularPatternCommand::BuildGraph() {
  ZYLPrtPatternTrace("ZYLPrtModifyRectangularPatternCommand::BuildGraph");
  // A result of 0 from the lookup selects the flow where lines and planes are picked straight from
  // the initial state. Otherwise a Reference1 or Reference2 event has to open the picking state
  // first.
  const bool oldSelect = ZYLGetEnvValue("PRT_OLD_SELECT_PATTERN", nullptr) == 0;
  // s0 waits for panel events and marker clicks, s1 for a direction pick, s2 for an item pick.
  // With oldSelect s1 stays without agents.
  ZYLDialogState* s0 = GetInitialPanelState("");
  ZYLDialogState* s1 = AddPanelState("");
  ZYLDialogState* s2 = AddPanelState("");
  s0->AddDialogAgent(_events[Item]);
  if (oldSelect) {
    s0->AddDialogAgent(_lineAgent);
    s0->AddDialogAgent(_planeAgent);
  } else {
    s0->AddDialogAgent(_events[Reference1]);
    s0->AddDialogAgent(_events[Reference2]);
    s1->AddDialogAgent(_lineAgent);
    s1->AddDialogAgent(_planeAgent);
  }
  // Relies on Item, Reference1 and Reference2 being the constants before Number1; those three are
  // handled apart.
  for (int k = Number1; k < EventCount; ++k) s0->AddDialogAgent(_events[k]);
  s0->AddDialogAgent(GetActivateAgent());
  s0->AddDialogAgent(GetDesactivateAgent());
  s2->AddDialogAgent(_itemAgent);
  _itemAgent->SetFilter(Filter(&ZYLPrtModifyPatternCommand::_IsASolidItem));
  // The way into s2 has no action; the work is done on the way back, when a pick has passed the
  // filter.
  AddTransition(s2, s0, IsOutputSetCondition(_itemAgent), Action(&ZYLPrtModifyRectangularPatternCommand::ActItem));
  AddTransition(s0, s2, IsOutputSetCondition(_events[Item]));
  using Self = ZYLPrtModifyRectangularPatternCommand;
  // These 13 events keep the chart in s0 and, with Item and the two references, make up the 16 of
  // kEventClasses. A new event needs an entry in both tables, or s0 would hold its agent without a
  // transition.
  const std::pair<int, ZYLBoolean (Self::*)(void*)> handlers[] = {
      {Number1, &Self::ActNumber1}, {Number2, &Self::ActNumber2},   {Step1, &Self::ActStep1},
      {Step2, &Self::ActStep2},     {Length1, &Self::ActLength1},   {Length2, &Self::ActLength2},
      {Invert1, &Self::ActInvert1}, {Invert2, &Self::ActInvert2},   {AxisRev1, &Self::ActAxisRev1},
      {AxisRev2, &Self::ActAxisRev2}, {NumberU, &Self::ActNumberU}, {NumberV, &Self::ActNumberV},
      {Angle, &Self::ActRotateXY}};
  for (const auto& [event, handler] : handlers)
    AddTransition(s0, s0, IsOutputSetCondition(_events[event]), Action(handler));
  // Direction picks leave from whichever state was given the line and plane agents above.
  ZYLDialogState* pick = oldSelect ? s0 : s1;
  if (!oldSelect) {
    AddTransition(s0, s1, IsOutputSetCondition(_events[Reference1]));
    AddTransition(s0, s1, IsOutputSetCondition(_events[Reference2]));
  }
  AddTransition(pick, s0, IsOutputSetCondition(_lineAgent), Action(&ZYLPrtModifyRectangularPatternCommand::ActDir));
  AddTransition(pick, s0, IsOutputSetCondition(_planeAgent),
                Action(&ZYLPrtModifyRectangularPatternCommand::ActPlane));
  AddTransition(s0, s0, IsOutputSetCondition(GetActivateAgent()), Action(&ZYLPrtModifyPatternCommand::ActivateSite));
  AddTransition(s0, s0, IsOutputSetCondition(GetDesactivateAgent()),
                Action(&ZYLPrtModifyPatternCommand::DesactivateSite));
  ActCreateDimensions(nullptr);
}

void ZYLPrtModifyRectangularPatternCommand::PushButtonOK(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyRectangularPatternCommand::PushButtonOK");
  // Despite its name this is the common refresh after a change, not only a button's action.
  // Markers go first, so an incomplete pattern shows none.
  RemoveSites();
  ZYLIRectPatt_var rect = Rect();
  // One direction is enough: an item with Dir1 alone is complete, an item without a direction is
  // not, and OK and Apply are then blocked.
  const bool complete = rect && rect->GetItem() && (rect->GetDir1() || rect->GetDir2());
  if (!complete) {
    _panel->SetOKSensitivity(kInsensitive);
    _panel->SetApplySensitivity(kInsensitive);
    return;
  }
  ActCreateDimensions(nullptr);
  _panel->SetOKSensitivity(kSensitive);
  _panel->SetApplySensitivity(kSensitive);
  SetSites();
  RefreshPreview();
  int itemIsPattern = 0;
  _panel->SetSelectionModeSensitivity(SelectionModeCode(itemIsPattern));
  if (itemIsPattern) _panel->SetSelectionModeSensitivity(kInsensitive);
}

void ZYLPrtModifyRectangularPatternCommand::SetSites() {
  // The pattern's Nu and Nv serve as the item's place in the grid, counted from 1, and that place
  // gets no marker.
  ZYLIRectPatt_var rect = Rect();
  if (!rect) return;
  // Entries of state 3 are renewed at every refresh: a grid that shrank
  // below ten leaves none behind.
  BuildSites(ClassAnchor(), rect->GetNu(), rect->GetNv(), 0);
}

ZYLBoolean ZYLPrtModifyRectangularPatternCommand::ActValue(void* iData) {
  // The chart hands over a pointer to the event number; null is taken as Number1.
  const int event = iData ? *static_cast<int*>(iData) : Number1;
  ZYLPrtPatternTrace("ZYLPrtModifyRectangularPatternCommand::ActValue");
  _events[event]->InitializeAcquisition();
  ZYLIRectPatt_var rect = Rect();
  if (!rect) return 1;
  ZYLPrtRunGuarded(
      [&] {
        // Setting one count to 1 while the other is 1 leaves a single instance, the item itself.
        // The message is shown, but the refresh below still runs.
        if (event == Number1 && _panel->GetNumber1Value() == 1 && rect->GetNb2() == 1)
          DisplayError(new ZYLPrtInputError(0x20006, "PrtPattInp6", ZYLPrtErrorCatalog));
        if (event == Number2 && _panel->GetNumber2Value() == 1 && rect->GetNb1() == 1)
          DisplayError(new ZYLPrtInputError(0x20006, "PrtPattInp6", ZYLPrtErrorCatalog));
        // A count, step or length matters only once its own direction is set, so Step2 without a
        // second direction refreshes nothing. NumberU, NumberV and the angle are in neither group
        // and refresh in any case.
        const bool first = event == Number1 || event == Step1 || event == Length1;
        const bool second = event == Number2 || event == Step2 || event == Length2;
        if (event == NumberU) PlaceAxis(1);
        if (event == NumberV) PlaceAxis(2);
        if ((first && rect->GetDir1()) || (second && rect->GetDir2()) || (!first && !second)) PushButtonOK(nullptr);
      },
      this);
  return 1;
}

ZYLBoolean ZYLPrtModifyRectangularPatternCommand::ActInvert(void* iData) {
  const int event = iData ? *static_cast<int*>(iData) : Invert1;
  ZYLPrtPatternTrace("ZYLPrtModifyRectangularPatternCommand::ActInvert");
  _events[event]->InitializeAcquisition();
  ZYLIRectPatt_var rect = Rect();
  if (!rect) return 1;
  // Each direction can be turned by its panel event (Invert) or by its arrow (AxisRev); both end
  // in the same change.
  const int direction = event == Invert1 || event == AxisRev1 ? 1 : 2;
  ZYLPrtRunGuarded(
      [&] {
        if (direction == 1) {
          // Any value but 0 becomes 0, and 0 becomes 1. The journal call reads the sense back, so
          // the record holds the new value.
          rect->SetSens1(rect->GetSens1() ? 0 : 1);
          JournalOnPattern(ZYLMORectPatternName, "put_FirstOrientation", nullptr, 1, rect->GetSens1());
          if (rect->GetDir1()) PushButtonOK(nullptr);
        } else {
          rect->SetSens2(rect->GetSens2() ? 0 : 1);
          JournalOnPattern(ZYLMORectPatternName, "put_SecondOrientation", nullptr, 1, rect->GetSens2());
          if (rect->GetDir2()) PushButtonOK(nullptr);
        }
        // The arrow clicked has turned itself.
        if (event == Invert1 || event == Invert2) PlaceAxis(direction);
      },
      this);
  return 1;
}

ZYLBoolean ZYLPrtModifyRectangularPatternCommand::ActItem(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyRectangularPatternCommand::ActItem");
  ZYLPrtRunGuarded(
      [&] {
        // An empty item means the pick was refused: the pattern stays as it was, but the agents
        // below are still rearmed and the arrows hidden.
        ZYLISpecObject_var item = ExtractItem(_itemAgent);
        ZYLIRectPatt_var rect = Rect();
        if (item && rect) {
          rect->ModifyItem(item);
          // Read after ModifyItem, since the new item may bring another anchor. PushButtonOK
          // places its markers from this point, so it comes last.
          ClassAnchor() = rect->GetAnchorPoint();
          // PushButtonOK does not move the arrows, so they are given the new origin here.
          _axis1->SetOrigin(ClassAnchor());
          _axis2->SetOrigin(ClassAnchor());
          _panel->SetItemName(item);
          ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
          if (record) {
            record->SetMethod("put_ItemToCopy", 0);
            record->SetInterfaceName(ZYLMOPatternName);
            record->SetCalledObject(ZYLMOJournalObject(_pattern.Get(), ZYLMOPatternName).Get());
            // The item is recorded through its own journal object, not through
            // GetReferenceFromSpec as in JournalOnPattern, which is why the record is built by
            // hand.
            record->SetInputObject(ZYLMOJournalObject(item.Get(), "ZYLMOBase").Get(), 1, 1);
            ZYLIExecLogEnv::InsertLogItem(record);
          }
          PushButtonOK(nullptr);
        }
      },
      this);
  _itemAgent->InitializeAcquisition();
  _events[Item]->InitializeAcquisition();
  _axis1->SetVisibility(0);
  _axis2->SetVisibility(0);
  return 1;
}

ZYLBoolean ZYLPrtModifyRectangularPatternCommand::ActDir(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyRectangularPatternCommand::ActDir");
  EmptyISO();
  ZYLPathElement* path = _lineAgent->GetValue();
  // A datum on the path is preferred; failing that, a feature is obtained to stand for the picked
  // geometry. If both fail, the pattern keeps its directions.
  ZYLISpecObject_var element = ZYLPrtDraftDatumFromPath(path, "ZYLIMfMonoDimResult");
  if (!element)
    if (ZYLGeometry* line = ZYLPrtDraftPickedGeometry(path, "ZYLIMfMonoDimResult"))
      element = ZYLPrtDraftStandingFeature(path, line);
  ZYLIRectPatt_var rect = Rect();
  if (element && rect)
    ZYLPrtRunGuarded(
        [&] {
          const int page = _panel->GetSelectedPage();
          // The open panel page tells which direction the pick is for: page 0 the first, page 1
          // the second. On another page the pick changes nothing.
          if (page != 0 && page != 1) return;
          const int mine = page == 0 ? 1 : 2;
          // Gives the opposite number: 3 - 1 = 2 and 3 - 2 = 1.
          const int other = 3 - mine;
          auto modify = [&](int iDirection, const ZYLISpecObject_var& iElement) {
            iDirection == 1 ? rect->ModifyDirection1(iElement) : rect->ModifyDirection2(iElement);
            iDirection == 1 ? _panel->SetDirection1Name(iElement) : _panel->SetDirection2Name(iElement);
          };
          auto axisOf = [&](int iDirection) { return iDirection == 1 ? _axis1 : _axis2; };
          // Set before the checks, because the parallel test reads both vectors back from the
          // pattern; a refused line is taken out again below.
          modify(mine, element);
          JournalOnPattern(ZYLMORectPatternName, mine == 1 ? "SetFirstDirection" : "SetSecondDirection",
                           element.Get(), 0, 0);
          PlaceAxis(mine);
          ZYLISpecObject_var otherElement = other == 1 ? rect->GetDir1() : rect->GetDir2();
          // A plane serves both directions at once (see ActPlane) and cannot be paired with a
          // line. It is cleared from the other side, which leaves the pattern with the new line
          // alone.
          if (IsPlane(otherElement)) {
            axisOf(other)->NoShow();
            modify(other, ZYLISpecObject_var());
            otherElement = ZYLISpecObject_var();
          }
          if (otherElement) {
            ZYLMathVector v1, v2;
            rect->GetFirstDirection(v1);
            rect->GetSecondDirection(v2);
            // Parallel either way, within the angular tolerance: refused.
            if (Parallel(v1, v2)) {
              // Example: with the first line along (1,0,0), a second along (-1,0,0) has a zero
              // cross product. The second is cleared and its arrow hidden, while the first stays.
              DisplayError(new ZYLPrtInputError(0x20001, "PrtInp1", ZYLPrtErrorCatalog));
              axisOf(mine)->NoShow();
              modify(mine, ZYLISpecObject_var());
            }
          }
        },
        this);
  // Runs also after a failed or refused pick, so buttons and markers follow what the pattern holds
  // now.
  PushButtonOK(nullptr);
  _lineAgent->InitializeAcquisition();
  // Either reference may have led here, so both are rearmed for the next pick.
  _events[Reference1]->InitializeAcquisition();
  _events[Reference2]->InitializeAcquisition();
  return 1;
}

ZYLBoolean ZYLPrtModifyRectangularPatternCommand::ActPlane(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyRectangularPatternCommand::ActPlane");
  EmptyISO();
  ZYLPathElement* path = _planeAgent->GetValue();
  ZYLISpecObject_var plane = ZYLPrtDraftDatumFromPath(path, "ZYLIMfBiDimResult");
  if (!plane)
    if (ZYLGeometry* surface = ZYLPrtDraftPickedGeometry(path, "ZYLIMfBiDimResult"))
      plane = ZYLPrtDraftStandingFeature(path, surface);
  // Last resort: the picked element itself is taken, but only when it is a plane feature.
  if (!plane)
    if (ZYLBaseUnknown* value = _planeAgent->GetElementValue())
      if (ZYLISpecObject_var feature{value}; IsPlane(feature)) plane = feature;
  ZYLIRectPatt_var rect = Rect();
  if (plane && rect)
    ZYLPrtRunGuarded(
        [&] {
          // The same plane goes into both directions, whatever page is open, and replaces what was
          // there. ActDir later recognises this case by finding a plane on the other side.
          rect->ModifyDirection1(plane);
          rect->ModifyDirection2(plane);
          _panel->SetDirection1Name(plane);
          _panel->SetDirection2Name(plane);
          // After both changes, because each arrow takes its vector from the pattern: the first
          // and second direction the pattern gives for this plane.
          PlaceAxis(1);
          PlaceAxis(2);
          JournalOnPattern(ZYLMORectPatternName, "SetFirstDirection", plane.Get(), 0, 0);
          JournalOnPattern(ZYLMORectPatternName, "SetSecondDirection", plane.Get(), 0, 0);
        },
        this);
  PushButtonOK(nullptr);
  _planeAgent->InitializeAcquisition();
  _events[Reference1]->InitializeAcquisition();
  _events[Reference2]->InitializeAcquisition();
  return 1;
}

ZYLBoolean ZYLPrtModifyRectangularPatternCommand::ActCreateDimensions(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyRectangularPatternCommand::ActCreateDimensions");
  // Wraps the base method in the form of a chart action; BuildGraph and PushButtonOK call it
  // directly and pass null.
  RegisterDimensions();
  return 1;
}

ZYLBoolean ZYLPrtModifyRectangularPatternCommand::ActOK(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyRectangularPatternCommand::ActOK");
  // The edits are already in the pattern, so what remains on OK is to take the markers away and
  // keep the counts, steps and design intent as defaults, under names such as RectPattern_Step1.
  RemoveSites();
  ZYLIRectPatt_var rect = Rect();
  if (rect)
    StoreDefaults("RectPattern", {{"Nb1", rect->GetNb1()}, {"Nb2", rect->GetNb2()}},
                  {{"Step1", rect->GetStep1()}, {"Step2", rect->GetStep2()}}, rect->GetDesignIntent());
  return 1;
}

ZYLBoolean ZYLPrtModifyRectangularPatternCommand::OkAction(void* iData) {
  ZYLPrtPatternTrace("ZYLPrtModifyRectangularPatternCommand::OkAction");
  // The defaults are stored before the panel class closes the dialog step, and its result is the
  // one returned, whatever ActOK gave.
  ZYLPrtRunGuarded([&] { ActOK(iData); }, this);
  return ZYLPrtPanelStateCmd::OkAction(iData);
}
