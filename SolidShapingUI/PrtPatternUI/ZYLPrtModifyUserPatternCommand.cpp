/*
 * Edits a pattern whose copies stand at positions given by locating features, either a sketch or
 * points. Panel notifications and geometry picks drive a three-state dialog: a resting state, one
 * that waits for the item and one that waits for the step element. The pick actions write straight
 * into the pattern and then call PushButtonOK, which sets the button sensitivity and rebuilds the
 * site markers and preview. SetPattern and ActItem refresh one shared anchor point, which the
 * counting and the marker placement both read, so it has to be current before either runs.
 */
#include "ZYLPrtModifyUserPatternCommand.h"

#include <algorithm>
#include <cmath>

#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLGeoFactory.h"
#include "ZYLIMechanicalProperties.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIRevol.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDraftPicks.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtNotifications.h"
#include "ZYLSketch.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtModifyUserPatternCommand, ZYLPrtModifyPatternCommand, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

namespace {

constexpr ZYLDlgEngBehavior kPickBehavior = 0x800810;
constexpr unsigned int kSensitive = 8;
constexpr unsigned int kInsensitive = 16;
constexpr double kDefaultTolerance = 1e-6;
// The number of copies' access: typed by the user, or computed.
constexpr int kTyped = 3;
constexpr int kComputed = 1;

// One point for the whole class, not one per command: it is built at the origin on the first call
// and keeps its last value between commands. SetPattern and ActItem assign it from the pattern.
// With a stale value the count would leave out the wrong sketch point and the markers would be
// shifted.
ZYLMathPoint& ClassAnchor() {
  static ZYLMathPoint anchor(0.0, 0.0, 0.0);
  return anchor;
}

}  // namespace

// --- the counting -------------------------------------------------------------------

int ZYLPrtUserPatternSketchCount(const ZYLISpecObject_var& iSketch, const ZYLMathPoint& iAnchor, double iTolerance) {
  // The result is -1 when the feature is no sketch, which differs from 0, a sketch without a
  // countable point. Callers rely on this difference to decide whether the number of copies can be
  // derived.
  ZYLISketch_var sketch(iSketch.Get());
  if (!sketch) return -1;
  ZYLMathPoint origin;
  ZYLMathVector h, v;
  sketch->GetAbsoluteAxisData(origin, h, v);
  int count = 0;
  for (ZYLI2DPoint* point : sketch->GetPoints()) {
    if (!point || point->IsConstruction()) continue;
    double u = 0, w = 0;
    point->GetCoordinates(u, w);
    // Sketch coordinates become a model point through the sketch's own axes, because the anchor is
    // in model space. With origin (10,0,0), h (1,0,0) and v (0,1,0), the sketch point (5,3)
    // becomes (15,3,0).
    const ZYLMathPoint at = origin + u * h + w * v;
    // A point on the anchor coincides with the item itself and is left out. For an anchor at
    // (0,0,0) and points at x = 0, 20 and 40 the count is 2, and callers add 1 for the item to get
    // 3. If no point lies on the anchor, three points give 3 and then 4.
    if (at.DistanceTo(iAnchor) <= iTolerance) continue;
    ++count;
  }
  return count;
}

// --- the command --------------------------------------------------------------------

ZYLPrtModifyUserPatternCommand::ZYLPrtModifyUserPatternCommand(int iMode)
    : ZYLPrtModifyPatternCommand(iMode),
      _panel(new ZYLPrtCreateUserPatternPanel(" User Pattern")),
      _item(new ZYLDialogAgent()),
      _position(new ZYLDialogAgent()),
      _step(new ZYLDialogAgent()),
      _number(new ZYLDialogAgent()),
      _itemAgent(new ZYLPathElementAgent("Item", nullptr, kPickBehavior)),
      _positionAgent(new ZYLPathElementAgent("Position", nullptr, kPickBehavior)),
      _stepAgent(new ZYLPathElementAgent("Step", nullptr, kPickBehavior)) {
  ZYLPrtPatternTrace("ZYLPrtModifyUserPatternCommand::ZYLPrtModifyUserPatternCommand");
  SetRepeatMode(0);
  _panel->SetFatherCommand(this);
  // These notification names must stay the same as those passed to IgnoreOnNotify in the
  // destructor, pair by pair.
  _item->AcceptOnNotify(nullptr, "ZYLPrtItemNotification");
  _position->AcceptOnNotify(nullptr, "ZYLPrtPosNotification");
  _step->AcceptOnNotify(nullptr, "ZYLPrtStepNotification");
  _number->AcceptOnNotify(nullptr, "ZYLPrtNumber1Notification");
  _itemAgent->SetElementType("ZYLIShape");
  // Both kinds end in ActLocationElt, which derives the number of copies from a sketch but leaves
  // it alone for a point.
  _positionAgent->AddElementType("ZYLISketch");
  _positionAgent->AddElementType("ZYLPoint");
  _stepAgent->SetElementType("ZYLPlane");
  _stepAgent->AddElementType("ZYLPoint");
}

ZYLPrtModifyUserPatternCommand::~ZYLPrtModifyUserPatternCommand() {
  ZYLPrtPatternTrace("ZYLPrtModifyUserPatternCommand::~ZYLPrtModifyUserPatternCommand");
  // The markers have this command as their father, so they go before the agents and the panel are
  // given up.
  RemoveSites();
  _item->IgnoreOnNotify(nullptr, "ZYLPrtItemNotification");
  _position->IgnoreOnNotify(nullptr, "ZYLPrtPosNotification");
  _step->IgnoreOnNotify(nullptr, "ZYLPrtStepNotification");
  _number->IgnoreOnNotify(nullptr, "ZYLPrtNumber1Notification");
  for (ZYLDialogAgent* agent : {_item, _position, _step, _number}) agent->Release();
  for (ZYLPathElementAgent* agent : {_itemAgent, _positionAgent, _stepAgent}) agent->Release();
  _item = _position = _step = _number = nullptr;
  _itemAgent = _positionAgent = _stepAgent = nullptr;
  // The panel is detached first because its destruction is only requested here and may come after
  // this command is gone.
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _panel = nullptr;
}

// Level 0 is this class's own resource file; higher levels are counted from the base class, so
// level 2 here asks for level 1 there.
const char* ZYLPrtModifyUserPatternCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtModifyUserPatternCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtModifyPatternCommand::MetaObject(), iLevel - 1);
}

ZYLISpecObject_var ZYLPrtModifyUserPatternCommand::_GetSite() {
  ZYLIPrtPattern_var pattern(_pattern.Get());
  return pattern ? pattern->GetSite() : ZYLISpecObject_var();
}

// Gives the distance under which two points count as one. Any missing link between the edited part
// and its geometry factory, or a resolution that is not positive, falls back to 1e-6. The count
// and the markers both use it, so they agree on which position is the item's.
double ZYLPrtModifyUserPatternCommand::Tolerance() {
  ZYLISpecObject_var part = ZYLPrtDraftEditorPart();
  ZYLBaseUnknown_var container = part ? part->GetFeatContainer() : ZYLBaseUnknown_var();
  ZYLIPrtContainer_var geometry(container.Get());
  ZYLGeoFactory* factory = geometry ? geometry->GetGeometricContainer() : nullptr;
  return factory && factory->GetResolution() > 0.0 ? factory->GetResolution() : kDefaultTolerance;
}

void ZYLPrtModifyUserPatternCommand::SetPattern(ZYLISpecObject_var iPattern) {
  ZYLPrtPatternTrace("ZYLPrtModifyUserPatternCommand::SetPattern");
  _panel->SetOKSensitivity(kSensitive);
  _panel->SetApplySensitivity(kSensitive);
  _pattern = iPattern;
  ZYLIUserPatt_var user = User();
  if (!user) {
    _panel->SetUserPattern(ZYLISpecObject_var());
    return;
  }
  // An inactive item, or one without a resulting body, is taken off the pattern as soon as it is
  // loaded. PushButtonOK then finds no item and keeps OK and Apply insensitive until another is
  // picked.
  if (ZYLISpecObject_var item = user->GetItem()) {
    bool bad = false;
    if (ZYLIMechanicalProperties_var mechanical{item.Get()}) bad = mechanical->IsInactive();
    if (ZYLIGeometricalElement_var geometric{item.Get()}) bad = bad || !geometric->GetBodyResult();
    if (bad) {
      user->ModifyItem(ZYLISpecObject_var());
      DisplayError(new ZYLPrtPatternInputError(0x20001, "PrtPattInp1", ZYLPrtErrorCatalog));
    }
  }
  // Must precede the loop below, where the count compares sketch points with this anchor.
  ClassAnchor() = user->GetAnchorPoint();
  _panel->SetUserPattern(_pattern);
  _panel->SetItemName(user->GetItem());
  const std::vector<ZYLISpecObject_var> locating = user->GetListSpec();
  ZYLICkeParm_var copies = user->GetParmNbCopy();
  // Typing is the starting assumption; the loop withdraws it only if the first locating element
  // turns out to be a sketch.
  _panel->SetCountAccess(kTyped);
  for (size_t k = 0; k < locating.size(); ++k) {
    _panel->SetPosEltName(locating[k]);
    if (k == 0 && copies) {
      const int n = ZYLPrtUserPatternSketchCount(locating[k], ClassAnchor(), Tolerance());
      if (n >= 0) {
        // The stored number includes the item: 4 counted points give 5, and a sketch with none
        // gives 1.
        copies->Valuate(n + 1);
        _panel->SetCountAccess(kComputed);
      }
    }
  }
  RefreshPreview();
  int itemIsPattern = 0;
  _panel->SetSelectionModeSensitivity(SelectionModeCode(itemIsPattern));
}

int ZYLPrtModifyUserPatternCommand::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtPatternTrace("ZYLPrtModifyUserPatternCommand::Activate");
  for (ZYLDialogAgent* agent : {_number}) agent->InitializeAcquisition();
  // Clears what an earlier activation may have left in the agents, since the transitions fire on
  // an agent whose output is set.
  for (ZYLPathElementAgent* agent : {_itemAgent, _positionAgent, _stepAgent, GetActivateAgent(), GetDesactivateAgent()})
    agent->InitializeAcquisition();
  _panel->Initialize();
  _panel->SetCountAccess(kComputed);
  PushButtonOK(nullptr);
  return 0;
}

int ZYLPrtModifyUserPatternCommand::Desactivate(ZYLCommand*, ZYLNotification*) { return 0; }

int ZYLPrtModifyUserPatternCommand::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtPatternTrace("ZYLPrtModifyUserPatternCommand::Cancel");
  RemoveSites();
  _panel->SetUserPattern(ZYLISpecObject_var());
  // The call names ZYLPrtModifyCmd explicitly, so the direct base ZYLPrtModifyPatternCommand is
  // bypassed.
  ZYLPrtModifyCmd::Cancel(iFromClient, iNotification);
  return 0;
}

// s0 is the resting state, s1 waits for an item and s2 for a step element. Position picks are
// taken directly in s0, whereas the item and step picks need their panel notification first.
void ZYLPrtModifyUserPatternCommand::BuildGraph() {
  ZYLPrtPatternTrace("ZYLPrtModifyUserPatternCommand::BuildGraph");
  ZYLDialogState* s0 = GetInitialPanelState("");
  ZYLDialogState* s1 = AddPanelState("");
  ZYLDialogState* s2 = AddPanelState("");
  for (ZYLDialogAgent* agent : {static_cast<ZYLDialogAgent*>(_item), static_cast<ZYLDialogAgent*>(_positionAgent),
                                _step, static_cast<ZYLDialogAgent*>(GetActivateAgent()),
                                static_cast<ZYLDialogAgent*>(GetDesactivateAgent()), _number})
    s0->AddDialogAgent(agent);
  s1->AddDialogAgent(_itemAgent);
  for (ZYLDialogAgent* agent : {_item, _position, static_cast<ZYLDialogAgent*>(_stepAgent)}) s2->AddDialogAgent(agent);
  _itemAgent->SetFilter(Filter(&ZYLPrtModifyPatternCommand::_IsASolidItem));
  AddTransition(s1, s0, IsOutputSetCondition(_itemAgent), Action(&ZYLPrtModifyUserPatternCommand::ActItem));
  AddTransition(s0, s1, IsOutputSetCondition(_item));
  AddTransition(s2, s1, IsOutputSetCondition(_item));
  // A position notification abandons the step pick and returns to s0, where the position agent
  // listens.
  AddTransition(s2, s0, IsOutputSetCondition(_position));
  AddTransition(s0, s2, IsOutputSetCondition(_step));
  // This transition loops on s0, so its action has to re-arm the agent or the condition would
  // remain met.
  AddTransition(s0, s0, IsOutputSetCondition(_number), Action(&ZYLPrtModifyUserPatternCommand::ActNumber));
  AddTransition(s0, s0, IsOutputSetCondition(_positionAgent), Action(&ZYLPrtModifyUserPatternCommand::ActLocationElt));
  AddTransition(s2, s0, IsOutputSetCondition(_stepAgent), Action(&ZYLPrtModifyUserPatternCommand::ActStepElt));
  AddTransition(s0, s0, IsOutputSetCondition(GetActivateAgent()), Action(&ZYLPrtModifyPatternCommand::ActivateSite));
  AddTransition(s0, s0, IsOutputSetCondition(GetDesactivateAgent()),
                Action(&ZYLPrtModifyPatternCommand::DesactivateSite));
}

// Despite its name this is the common refresh, called after activation and after each accepted
// change. The markers are removed before the test, so an incomplete pattern shows none.
// Completeness means an item and at least one locating element.
void ZYLPrtModifyUserPatternCommand::PushButtonOK(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyUserPatternCommand::PushButtonOK");
  RemoveSites();
  ZYLIUserPatt_var user = User();
  if (!user || !user->GetItem() || user->GetListSpec().empty()) {
    _panel->SetOKSensitivity(kInsensitive);
    _panel->SetApplySensitivity(kInsensitive);
    return;
  }
  _panel->SetOKSensitivity(kSensitive);
  _panel->SetApplySensitivity(kSensitive);
  SetSites();
  RefreshPreview();
  int itemIsPattern = 0;
  _panel->SetSelectionModeSensitivity(SelectionModeCode(itemIsPattern));
}

void ZYLPrtModifyUserPatternCommand::SetSites() {
  RemoveSites();
  ZYLIUserPatt_var user = User();
  if (!user) return;
  // The caller owns the returned grid, hence the unique_ptr; a null grid simply leaves no markers.
  std::unique_ptr<ZYLMathGridOfVectors> grid(user->GetPositions());
  if (!grid) return;
  ZYLISpecObject_var siteFeature = user->GetSite();
  ZYLIPrtSite_var site(siteFeature.Get());
  const ZYLMathPoint anchor = ClassAnchor();
  // The item's own position, within the model's resolution as the count.
  const double tolerance = Tolerance();
  for (int i = 0; i < grid->GetFirstSize(); ++i) {
    const ZYLMathVector& v = grid->Get(i, 0);
    // Skipping does not renumber: i stays the grid index, so the state read below belongs to the
    // same position. Offsets of 0, 20 and 40 along x produce markers with i = 1 and 2 only.
    if (v.Norm() <= tolerance) continue;
    auto* agent = new ZYLPrtSingleSite;
    // Grid vectors are offsets from the anchor: anchor (5,0,0) and offset (20,0,0) put the marker
    // at (25,0,0).
    agent->SetOrigin(ZYLMathPoint(anchor.GetX() + v.GetX(), anchor.GetY() + v.GetY(), anchor.GetZ() + v.GetZ()));
    agent->SetI(i);
    agent->SetJ(0);
    int s = site ? site->GetState(i, 0) : -1;
    // States -1 and 1 are both shown as 2; other values pass unchanged. A pattern without a site
    // object also arrives here with -1, so its markers get state 2.
    if (s == -1 || s == 1) s = 2;
    agent->SetState(s);
    agent->SetFather(this);
    agent->SetVisibility(1);
    _sites.push_back(agent);
  }
}

ZYLBoolean ZYLPrtModifyUserPatternCommand::ActNumber(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyUserPatternCommand::ActNumber1");
  // The agent is only re-armed; no value is read from it, and the refresh works from the pattern.
  _number->InitializeAcquisition();
  ZYLPrtRunGuarded([&] { PushButtonOK(nullptr); }, this);
  return 1;
}

ZYLBoolean ZYLPrtModifyUserPatternCommand::ActItem(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyUserPatternCommand::ActItem");
  ZYLPrtRunGuarded(
      [&] {
        ZYLISpecObject_var item = ExtractItem(_itemAgent);
        if (item)
          if (ZYLIPrtToPattern_var toPattern{item.Get()}; toPattern && !toPattern->ValidForUserPattern()) {
            DisplayError(new ZYLPrtPatternInputError(0x20005, "PrtPattInp5", ZYLPrtErrorCatalog));
            // Clearing the handle makes the refused item skip the block below, so the pattern
            // keeps its former item.
            item = ZYLISpecObject_var();
          }
        ZYLIUserPatt_var user = User();
        if (item && user) {
          user->ModifyItem(item);
          _panel->SetItemName(item);
          // A new item can move the anchor, so it is reread before PushButtonOK places the
          // markers.
          ClassAnchor() = user->GetAnchorPoint();
          PushButtonOK(nullptr);
          ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
          // Without an active log there is no record, and the change stands unjournaled.
          if (record) {
            record->SetMethod("put_ItemToCopy", 0);
            record->SetInterfaceName(ZYLMOPatternName);
            record->SetCalledObject(ZYLMOJournalObject(_pattern.Get(), ZYLMOPatternName).Get());
            record->SetInputObject(ZYLMOJournalObject(item.Get(), "ZYLMOBase").Get(), 1, 1);
            ZYLIExecLogEnv::InsertLogItem(record);
          }
        }
      },
      this);
  // Reached for a refused item too, so the user can pick again.
  _itemAgent->InitializeAcquisition();
  _item->InitializeAcquisition();
  return 1;
}

ZYLBoolean ZYLPrtModifyUserPatternCommand::ActLocationElt(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyUserPatternCommand::ActLocationElt");
  ZYLIUserPatt_var user = User();
  ZYLPathElement* path = _positionAgent->GetValue();
  ZYLISpecObject_var feature;
  if (ZYLBaseUnknown* value = _positionAgent->GetElementValue()) feature = ZYLISpecObject_var(value);
  // When the pick gives no direct element, the path is searched from its last element to its
  // first, with indices starting at 1. For a size of 3 the order is 3, 2, 1, and the first sketch
  // met is used.
  if (!feature && path)
    for (int k = path->GetSize(); k >= 1 && !feature; --k)
      if (ZYLISketch_var sketch{path->GetElement(k)}) feature = ZYLISpecObject_var(path->GetElement(k));
  if (user) _panel->SetCountAccess(kComputed);
  if (user && feature)
    ZYLPrtRunGuarded(
        [&] {
          ZYLICkeParm_var copies = user->GetParmNbCopy();
          if (ZYLISketch_var(feature.Get())) {
            // Refused before anything changes: a sketch with no usable point.
            const int n = ZYLPrtUserPatternSketchCount(feature, ClassAnchor(), Tolerance());
            // Covers both -1 and 0, so a sketch that gets past this has at least one point away
            // from the item.
            if (n <= 0) {
              DisplayError(new ZYLPrtInputError(0x20001, "PrtInp1", ZYLPrtErrorCatalog));
              return;
            }
            // The number of copies is now set from this sketch alone, so the names listed so far
            // are dropped. Picked points skip this and add to the list.
            _panel->ClearListPosElt();
            if (copies) copies->Valuate(n + 1);
          }
          JournalOnPattern(ZYLMOPatternName, "AddFeatureToLocatePositions", feature.Get(), 0, 0);
          // The pattern's answer decides whether the panel gains or loses the name, which keeps
          // the list in step with what the pattern accepted.
          if (user->AddLocatingElement(feature))
            _panel->SetPosEltName(feature);
          else
            _panel->UnsetPosEltName(feature);
          PushButtonOK(nullptr);
        },
        this);
  _positionAgent->InitializeAcquisition();
  _position->InitializeAcquisition();
  return 1;
}

ZYLBoolean ZYLPrtModifyUserPatternCommand::ActStepElt(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyUserPatternCommand::ActStepElt");
  ZYLIUserPatt_var user = User();
  ZYLISpecObject_var feature;
  if (ZYLBaseUnknown* value = _stepAgent->GetElementValue()) feature = ZYLISpecObject_var(value);
  // Without a pattern or an element nothing is modified, yet both agents are still re-armed below.
  if (user && feature)
    ZYLPrtRunGuarded(
        [&] {
          user->ModifyStepElt(feature);
          _panel->SetStepEltName(feature);
          PushButtonOK(nullptr);
        },
        this);
  _stepAgent->InitializeAcquisition();
  _step->InitializeAcquisition();
  return 1;
}

ZYLBoolean ZYLPrtModifyUserPatternCommand::ActOK(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyUserPatternCommand::ActOK");
  RemoveSites();
  // Only the design intent is kept as a default; the two lists are passed empty.
  if (ZYLIUserPatt_var user = User()) StoreDefaults("UserPattern", {}, {}, user->GetDesignIntent());
  return 1;
}

ZYLBoolean ZYLPrtModifyUserPatternCommand::OkAction(void* iData) {
  ZYLPrtPatternTrace("ZYLPrtModifyUserPatternCommand::OkAction");
  // Runs before the base OkAction so that the markers are gone and the defaults stored first. The
  // result of ActOK is dropped; the base class decides the return value.
  ZYLPrtRunGuarded([&] { ActOK(iData); }, this);
  return ZYLPrtPanelStateCmd::OkAction(iData);
}
