/*
 * Shows and drives a hole's axis and bottom in the viewer through two agents. Each takes its place
 * from the hole, listens to the hole's events only while visible, and redraws itself when one
 * arrives. User actions either change the hole or its limit directly or are posted as
 * notifications for the surrounding command to act on. SetHole drops the subscriptions without
 * making new ones, so it has to come before the agent is shown. Both agents build their context
 * menu on demand and share the helpers that fill and empty it.
 */
#include "ZYLPrtHoleAxisAgents.h"

#include <cmath>
#include <cstdio>

#include "ZYLCkeParm.h"
#include "ZYLCkeParmManipulator.h"
#include "ZYLDlgRadioItem.h"
#include "ZYLDlgWidgets.h"
#include "ZYLIModelEvents.h"
#include "ZYLMathPlane.h"
#include "ZYLMetaClass.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPrtHoleUIServices.h"
#include "ZYLPrtHoleUITrace.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtNotifications.h"
#include "ZYLStFixedArrowGP.h"
#include "ZYLViewer.h"

ZYLImplementClassNoCreate(ZYLPrtHoleAxisAgent, ZYLPrtObjectAgent, ZYLImplementation, "ZYLBaseUnknown",
                          "SolidShapingUI");
ZYLImplementClassNoCreate(ZYLPrtHoleBottomAgent, ZYLPrtObjectAgent, ZYLImplementation, "ZYLBaseUnknown",
                          "SolidShapingUI");

namespace {

constexpr const char* kAxisClass = "ZYLPrtHoleAxisAgent";
constexpr const char* kBottomClass = "ZYLPrtHoleBottomAgent";
constexpr uint32_t kOrnamentSet = 0xfd014100;
constexpr uint32_t kAttributeMask = 255;
constexpr int kBlind = 0;

// Passes the key as default text, so an entry missing from the catalog still gives a readable
// label.
ZYLUnicodeString Message(const char* iCatalog, const char* iKey) {
  return ZYLMsgCatalog::BuildMessage(iCatalog, iKey, nullptr, 0, ZYLUnicodeString(iKey));
}

// The vector takes its own reference before the creation one is released, so the returned pointer
// stays valid until RemoveMenu clears the vector. A null title key, as for separators, leaves the
// item untitled.
template <class Item>
Item* AddItem(std::vector<ZYLBaseUnknown_var>& ioItems, ZYLCommand* iAgent, const char* iName, const char* iCatalog,
              const char* iTitleKey) {
  auto* item = new Item(iAgent, iName);
  if (iTitleKey) item->SetTitle(ZYLString(Message(iCatalog, iTitleKey).ConvertToChar()));
  ioItems.emplace_back(item);
  item->Release();
  return item;
}

// Carries a small integer inside the callback's pointer argument, so there is nothing to allocate
// or free. ValueOf is the way back, and the pointer must not be dereferenced.
ZYLCommandClientData Data(int iValue) { return reinterpret_cast<ZYLCommandClientData>(intptr_t{iValue}); }
int ValueOf(ZYLCommandClientData iData) { return static_cast<int>(reinterpret_cast<intptr_t>(iData)); }

// Removes the callbacks before letting the items go, since the callbacks were registered on those
// items. Calling it with nothing built does nothing.
void RemoveMenu(ZYLCommand& iAgent, std::vector<ZYLCallback>& ioCallbacks, std::vector<ZYLBaseUnknown_var>& ioItems) {
  for (ZYLCallback cookie : ioCallbacks)
    if (cookie) iAgent.RemoveAnalyseNotificationCB(cookie);
  ioCallbacks.clear();
  ioItems.clear();
}

}  // namespace

// Adds up small drag movements and gives back whole steps only. With a step of 1, a movement of
// 0.75 returns 0 and is kept; a further 0.5 makes 1.25, returns 1 and resets the sum, dropping the
// 0.25. The remainder has the sign of the sum, so snapping goes towards zero: -1.25 gives -1.
double ZYLPrtHoleDepthStep(double iMovement, double iStep, double& ioDelta) {
  // Unusable input returns 0 and leaves the sum as it was. A step of 0, which BeginManipulate sets
  // when the parameter offers none, thus makes a drag change nothing.
  if (!std::isfinite(iStep) || iStep <= 0.0 || !std::isfinite(iMovement)) return 0.0;
  ioDelta += iMovement;
  const double snapped = ioDelta - std::fmod(ioDelta, iStep);
  // Written as a negated comparison so that a NaN also counts as no step.
  if (!(std::fabs(snapped) > 0.0)) return 0.0;
  ioDelta = 0.0;
  return snapped;
}

// ---------------------------------------------------------------------------
// Axis.
// ---------------------------------------------------------------------------

ZYLPrtHoleAxisAgent::ZYLPrtHoleAxisAgent() = default;

ZYLPrtHoleAxisAgent::~ZYLPrtHoleAxisAgent() {
  Unsubscribe();
  RemoveMenu(*this, _menuCallbacks, _items);
}

void ZYLPrtHoleAxisAgent::SetHole(ZYLINewHole* iHole) {
  ZYLPrtHoleTrace("SetHole", kAxisClass);
  // Comes before the assignment because the current subscriptions are on the old hole.
  Unsubscribe();
  _hole = iHole;
}

void ZYLPrtHoleAxisAgent::SetVisibility(int iShown) {
  if (iShown) {
    // Nothing is heard while the agent is hidden, so showing it also places it again from the
    // hole's present state.
    Subscribe();
    Place();
  } else {
    Unsubscribe();
  }
  ZYLPrtAxis1Agent::SetVisibility(iShown);
}

void ZYLPrtHoleAxisAgent::Place() {
  if (!_hole) return;
  ZYLMathPoint origin;
  ZYLMathVector direction;
  ZYLPrtHoleOriginAndDirection(_hole.Get(), origin, direction);
  SetOrigin(origin);
  // A zero vector cannot give a direction; the axis then keeps the one it had.
  if (direction.Norm() > 0.0) SetFirstAxis(ZYLMathDirection(direction));
}

void ZYLPrtHoleAxisAgent::Subscribe() {
  // Makes a repeated show harmless: existing subscriptions are kept, not doubled.
  if (!_subscriptions.IsEmpty() || !_hole) return;
  _subscriptions.Add(*this, _hole.Get(), ZYLPrtModifyDirectionNotification::ClassName(),
                     ZYLMethod(&ZYLPrtHoleAxisAgent::DirectionChanged));
  _subscriptions.Add(*this, _hole.Get(), ZYLPrtModifyRevNotification::ClassName(),
                     ZYLMethod(&ZYLPrtHoleAxisAgent::FlipAxis));
  // The sketch is watched as well as the hole, because a change in it can move the hole's origin.
  // A hole without one yields empty handles and simply no subscription.
  ZYLISketch_var sketch = ZYLPrtHoleSketch(_hole.Get());
  if (ZYLIModelEvents_var events{sketch.Get()})
    if (ZYLModelDispatcher* dispatcher = events->GetDispatcher())
      _subscriptions.Add(*this, dispatcher, dispatcher->GetConnexion(), ZYLMethod(&ZYLPrtHoleAxisAgent::SketchChanged));
}

void ZYLPrtHoleAxisAgent::Unsubscribe() { _subscriptions.RemoveAll(*this); }

// Activating the manipulator has the same effect as the menu's reverse item.
void ZYLPrtHoleAxisAgent::ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ReverseHole(nullptr, nullptr, nullptr);
}

// Changes the hole and asks for a preview, but does not touch the drawn axis; FlipAxis turns that
// when the hole announces the reversal.
void ZYLPrtHoleAxisAgent::ReverseHole(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  if (!_hole) return;
  _hole->ReverseDirection();
  ZYLPrtHolePost(*this, new ZYLPrtPreviewNotification);
}

// The value 1 asks for a direction normal to the support, and anything else for a free one. Only a
// notification is posted, and the hole is not changed here.
void ZYLPrtHoleAxisAgent::ChangeNormal(ZYLCommand*, ZYLNotification*, ZYLCommandClientData iData) {
  if (ValueOf(iData) == 1)
    ZYLPrtHolePost(*this, new ZYLPrtAxisNormalNotification);
  else
    ZYLPrtHolePost(*this, new ZYLPrtAxisNoNormalNotification);
}

void ZYLPrtHoleAxisAgent::SketchChanged(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  Place();
  OnModify();
}

void ZYLPrtHoleAxisAgent::DirectionChanged(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  Place();
  OnModify();
}

// Negates the axis as drawn and does not read the hole again, so it is right only if it runs once
// per reversal.
void ZYLPrtHoleAxisAgent::FlipAxis(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  SetFirstAxis(ZYLMathDirection(-GetFirstAxis()));
  OnModify();
}

void ZYLPrtHoleAxisAgent::Context(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtHoleTrace("Context", kAxisClass);
  // Clears an earlier menu first, so that opening it again does not stack items and callbacks.
  RemoveMenu(*this, _menuCallbacks, _items);
  if (!_hole) return;
  ZYLISpecObject_var direction;
  _hole->GetDirection(direction);
  // A hole without a direction feature is the one normal to its support.
  const bool normal = !direction;
  AddItem<ZYLDlgSeparatorItem>(_items, this, "CtxSptr1", kAxisClass, nullptr);
  auto* normalItem = AddItem<ZYLDlgCheckItem>(_items, this, "CtxNormal", kAxisClass, "ItmNormal");
  normalItem->SetState(normal ? ZYLDlgCheck : ZYLDlgUncheck, 0);
  // The data is the state to switch to, the opposite of the present one: a checked item sends 0
  // and an unchecked one sends 1.
  _menuCallbacks.push_back(AddAnalyseNotificationCB(normalItem, normalItem->GetChkIModifyNotification(),
                                                    ZYLCommandMethodOf(&ZYLPrtHoleAxisAgent::ChangeNormal),
                                                    Data(normal ? 0 : 1)));
  auto* select = AddItem<ZYLDlgPushItem>(_items, this, "CtxSelect", kAxisClass, "ItmSelect");
  select->SetSensitivity(normal ? 16 : 8);
  // Gets a callback only while a direction is set. It sends 0 to ChangeNormal, so choosing it
  // posts the no-normal notification.
  if (!normal)
    _menuCallbacks.push_back(AddAnalyseNotificationCB(select, select->GetMenuIActivateNotification(),
                                                      ZYLCommandMethodOf(&ZYLPrtHoleAxisAgent::ChangeNormal), Data(0)));
  AddItem<ZYLDlgSeparatorItem>(_items, this, "CtxSptr2", kAxisClass, nullptr);
  auto* reverse = AddItem<ZYLDlgPushItem>(_items, this, "CtxReverse", kAxisClass, "ItmReverse");
  _menuCallbacks.push_back(AddAnalyseNotificationCB(reverse, reverse->GetMenuIActivateNotification(),
                                                    ZYLCommandMethodOf(&ZYLPrtHoleAxisAgent::ReverseHole), nullptr));
}

void ZYLPrtHoleAxisAgent::EndContext(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  RemoveMenu(*this, _menuCallbacks, _items);
}

// ---------------------------------------------------------------------------
// Bottom.
// ---------------------------------------------------------------------------

ZYLPrtHoleBottomAgent::ZYLPrtHoleBottomAgent()
    : ZYLPrtHandleAgent("BottomAgent", ZYL3DManipulator::PlaneTranslation, ZYL3DManipulator::DirectionTranslation) {}

ZYLPrtHoleBottomAgent::~ZYLPrtHoleBottomAgent() {
  Unsubscribe();
  RemoveMenu(*this, _menuCallbacks, _items);
}

// Goes from the origin along the direction by the limit's offset: origin (0,0,0), direction
// (0,0,-1) and offset 10 give (0,0,-10). The offset is a true distance only for a direction of
// length one. Without a limit the bottom is the origin, but a hole is expected.
ZYLMathPoint ZYLPrtHoleBottomAgent::BottomPoint() const {
  ZYLMathPoint origin;
  ZYLMathVector direction;
  ZYLPrtHoleOriginAndDirection(_hole.Get(), origin, direction);
  return _limit ? origin + direction * _limit->GetOffset() : origin;
}

void ZYLPrtHoleBottomAgent::SetHole(ZYLINewHole* iHole) {
  ZYLPrtHoleTrace("SetHole", kBottomClass);
  Unsubscribe();
  _hole = iHole;
  // Cached together with the hole, so the two have to be replaced together; both may be empty.
  _limit = ZYLPrtHoleLimit(_hole.Get());
  if (!_hole) return;
  ZYLMathPoint origin;
  ZYLPrtHoleOriginAndDirection(_hole.Get(), origin, _direction);
  const ZYLMathPoint bottom = BottomPoint();
  // Without a direction there is no plane to build, so the manipulator keeps its former position.
  if (_direction.Norm() <= 0.0) return;
  ZYLMathDirection u, v;
  // Two directions of the plane normal to the hole complete the manipulator's axis system, whose
  // third direction is the hole's own.
  ZYLMathPlane(bottom, _direction).GetDirections(u, v);
  if (ZYL3DManipulator* manipulator = GetManipulator()) {
    manipulator->SetPosition(ZYLMathAxis(bottom, u, v, _direction));
    manipulator->SetTranslationDirection(_direction);
  }
}

void ZYLPrtHoleBottomAgent::SetVisibility(int iShown) {
  if (iShown) {
    // Computed again on each show, because changes made while hidden were not heard.
    SetOrigin(BottomPoint());
    SetLabel(ZYLMsgCatalog::BuildMessage(kBottomClass, "Name", nullptr, 0, ZYLUnicodeString("Name")));
    Subscribe();
  } else {
    Unsubscribe();
  }
  ZYLPrtHandleAgent::SetVisibility(iShown);
}

void ZYLPrtHoleBottomAgent::Subscribe() {
  if (!_subscriptions.IsEmpty() || !_hole) return;
  const auto update = ZYLMethod(&ZYLPrtHoleBottomAgent::UpdateBottom);
  // The comparison is by address, so it relies on the list holding the very pointer that
  // ClassName() returns. The origin event is left to the test at the end.
  for (const char* event : ZYLPrtHoleChangeEvents())
    if (event != ZYLPrtModifyOriginNotification::ClassName()) _subscriptions.Add(*this, _hole.Get(), event, update);
  if (_limit) {
    for (const char* event : ZYLPrtLimitChangeEvents()) _subscriptions.Add(*this, _limit.Get(), event, update);
    // The depth parameter is watched besides the limit, so that a new value set on the parameter
    // itself also moves the handle.
    ZYLICkeParm_var depth = _limit->GetOffsetParm();
    if (ZYLIParmEvents_var events{depth.Get()})
      _subscriptions.Add(*this, depth.Get(), events->GetChangeValueEventName(), update);
  }
  if (ZYLPrtHoleHasPositioningPoint(_hole.Get()))
    _subscriptions.Add(*this, _hole.Get(), ZYLPrtModifyOriginNotification::ClassName(), update);
}

void ZYLPrtHoleBottomAgent::Unsubscribe() { _subscriptions.RemoveAll(*this); }

void ZYLPrtHoleBottomAgent::UpdateBottom(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  SetOrigin(BottomPoint());
  OnModify();
}

// Answers 1 when the depth parameter is driven, so that a drag does not write to it. A missing
// limit or parameter answers 0, which is why callers test the limit separately.
int ZYLPrtHoleBottomAgent::DepthLocked() const {
  ZYLICkeParm_var depth = _limit ? _limit->GetOffsetParm() : ZYLICkeParm_var();
  return depth && depth->GetUserAccess() == ZYLCkeDriven ? 1 : 0;
}

void ZYLPrtHoleBottomAgent::Preactivate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // BuildSpec3DOrnamentRep reads this flag, so the arrows come and go with the redraw that
  // follows.
  _preactivated = 1;
  OnModify();
}

void ZYLPrtHoleBottomAgent::EndPreactivate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  _preactivated = 0;
  OnModify();
}

void ZYLPrtHoleBottomAgent::BeginManipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtHoleTrace("BeginManipulate", kBottomClass);
  _preactivated = 0;
  // Only a blind hole has a depth to drag. The flag is set even when the depth is locked, so
  // MoveAlong checks the lock itself.
  _manipulable = _limit && _limit->GetExtentType() == kBlind ? 1 : 0;
  _delta = 0.0;
  if (DepthLocked() || !_limit) return;
  ZYLICkeParm_var depth = _limit->GetOffsetParm();
  ZYLIParmManipulator* steps = depth ? depth->GetManipulator() : nullptr;
  _step = steps ? steps->Step() : 0.0;
  ZYLMathPoint origin;
  // Read again because the hole may have been reversed since SetHole stored the direction.
  ZYLPrtHoleOriginAndDirection(_hole.Get(), origin, _direction);
}

// Has the manipulator translate the raw notification into a transformation and keeps only its
// translation. Without a manipulator, or when the answer is of another kind, the movement is
// ignored.
void ZYLPrtHoleBottomAgent::Manipulate(ZYLCommand*, ZYLNotification* iNotification, ZYLCommandClientData) {
  ZYL3DManipulator* manipulator = GetManipulator();
  auto* transformation = dynamic_cast<ZYLTransformationNotification*>(
      manipulator ? manipulator->SendCommandSpecificObject(ZYLTransformationNotification::ClassName(), iNotification)
                  : nullptr);
  if (transformation) MoveAlong(transformation->GetTransformation().GetVector());
}

// Only the part of the translation along the hole counts. With direction (0,0,-1), step 1 and an
// empty sum, a move of (3,0,-1.25) gives 1.25, snaps to 1 and takes a depth of 10 to 11.
void ZYLPrtHoleBottomAgent::MoveAlong(const ZYLMathVector& iTranslation) {
  if (DepthLocked() || !_manipulable || !_limit) return;
  ZYLPrtHoleTraceText("\n-> ZYLPrtHoleBottomAgent::Manipulate : Delta cumule");
  // For the trace only, and taken before the next call because that may reset the sum.
  const double delta = _delta + _direction * iTranslation;
  const double snapped = ZYLPrtHoleDepthStep(_direction * iTranslation, _step, _delta);
  if (ZYLPrtHoleTraceIsOn()) {
    char text[256];
    std::snprintf(text, sizeof text, "\n _Step  = %g\n _Delta = %g\n _Delta - fmod(_Delta, _Step) = %g", _step, delta,
                  snapped);
    ZYLPrtHoleTraceText(text);
  }
  // Leaves the depth unwritten between steps, so small movements cause no change events.
  if (snapped == 0.0) return;
  const double depth = _limit->GetOffset();
  if (ZYLPrtHoleTraceIsOn()) {
    char text[128];
    std::snprintf(text, sizeof text, "\n Depth  = %g\n Depth += stepDelta = %g", depth, depth + snapped);
    ZYLPrtHoleTraceText(text);
  }
  // The handle is not moved here; it follows through UpdateBottom when the change of depth is
  // announced.
  _limit->SetOffset(depth + snapped);
}

void ZYLPrtHoleBottomAgent::EndManipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtHoleTrace("EndManipulate", kBottomClass);
  // One notification closes the whole drag, whatever number of steps it made. Clearing the flag
  // afterwards stops further movements until the next BeginManipulate.
  if (_manipulable && _hole) ZYLPrtNotifyModification<ZYLPrtModifyManipNotification>(_hole.Get());
  _manipulable = 0;
}

// Posts the request and leaves the limit as it is. Types 1 and 5 ask for the same thing, and an
// unknown type posts nothing.
void ZYLPrtHoleBottomAgent::ChangeLimitType(int iLimitType) {
  switch (iLimitType) {
    case 0:
      ZYLPrtHolePost(*this, new ZYLPrtEndDimNotification);
      break;
    case 1:
    case 5:
      ZYLPrtHolePost(*this, new ZYLPrtEndNextNotification);
      break;
    case 2:
      ZYLPrtHolePost(*this, new ZYLPrtEndLastNotification);
      break;
    case 3:
      ZYLPrtHolePost(*this, new ZYLPrtEndSurfNotification);
      break;
    case 4:
      ZYLPrtHolePost(*this, new ZYLPrtEndSkinNotification);
      break;
    default:
      break;
  }
}

// Unlike the limit type, the bottom type is set on the hole at once, and only the preview is left
// to the command.
void ZYLPrtHoleBottomAgent::ChangeBottomType(int iBottomType) {
  if (!_hole) return;
  _hole->SetBottomType(iBottomType);
  ZYLPrtHolePost(*this, new ZYLPrtPreviewNotification);
}

void ZYLPrtHoleBottomAgent::LimitItem(ZYLCommand*, ZYLNotification*, ZYLCommandClientData iData) {
  ChangeLimitType(ValueOf(iData));
}

void ZYLPrtHoleBottomAgent::BottomItem(ZYLCommand*, ZYLNotification*, ZYLCommandClientData iData) {
  ChangeBottomType(ValueOf(iData));
}

void ZYLPrtHoleBottomAgent::Context(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtHoleTrace("Context", kBottomClass);
  // Ends the preactivated state, so the arrows are not built while the menu is open.
  _preactivated = 0;
  RemoveMenu(*this, _menuCallbacks, _items);
  if (!_hole || !_limit) return;
  const int limitType = _limit->GetExtentType();
  const int bottomType = _hole->GetBottomType();
  AddItem<ZYLDlgSeparatorItem>(_items, this, "CtxSptr1", kBottomClass, nullptr);
  // The values are the ones ChangeLimitType accepts and travel to it as callback data, so the two
  // have to stay in step.
  const struct {
    const char* name;
    const char* title;
    int value;
  } limits[] = {{"CtxDim", "ItmDim", 0},
                {"CtxNext", "ItmNext", 5},
                {"CtxLast", "ItmLast", 2},
                {"CtxPlane", "ItmPlane", 3},
                {"CtxSurf", "ItmSurf", 4}};
  for (const auto& limit : limits) {
    auto* item = AddItem<ZYLDlgRadioItem>(_items, this, limit.name, kBottomClass, limit.title);
    const bool checked = limit.value == limitType;
    item->SetState(checked ? ZYLDlgCheck : ZYLDlgUncheck, 0);
    // The item for the current type gets no callback, so choosing it again posts nothing.
    if (!checked)
      _menuCallbacks.push_back(AddAnalyseNotificationCB(item, item->GetChkIModifyNotification(),
                                                        ZYLCommandMethodOf(&ZYLPrtHoleBottomAgent::LimitItem),
                                                        Data(limit.value)));
  }
  AddItem<ZYLDlgSeparatorItem>(_items, this, "CtxSptr2", kBottomClass, nullptr);
  // The bottom's shape can be chosen only for a blind hole; for other limits the items still show
  // the current shape but have no callback.
  const bool blind = limitType == kBlind;
  const struct {
    const char* name;
    const char* title;
    int value;
  } bottoms[] = {{"CtxFlatBtm", "ItmFlatBtm", 0}, {"CtxVBottom", "ItmVBottom", 1}};
  for (const auto& bottom : bottoms) {
    auto* item = AddItem<ZYLDlgRadioItem>(_items, this, bottom.name, kBottomClass, bottom.title);
    const bool checked = bottom.value == bottomType;
    item->SetState(checked ? ZYLDlgCheck : ZYLDlgUncheck, 0);
    item->SetSensitivity(blind ? 8 : 16);
    if (!checked && blind)
      _menuCallbacks.push_back(AddAnalyseNotificationCB(item, item->GetChkIModifyNotification(),
                                                        ZYLCommandMethodOf(&ZYLPrtHoleBottomAgent::BottomItem),
                                                        Data(bottom.value)));
  }
}

void ZYLPrtHoleBottomAgent::EndContext(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  RemoveMenu(*this, _menuCallbacks, _items);
}

// Draws two opposite arrows at the bottom to show that it can be dragged both ways. Null, meaning
// no ornament, unless the handle is preactivated and the hole is blind.
ZYL3DRep* ZYLPrtHoleBottomAgent::BuildSpec3DOrnamentRep() {
  if (!_preactivated || !_limit || _limit->GetExtentType() != kBlind) return nullptr;
  const ZYLMathPointf bottom(BottomPoint());
  const ZYLMathVectorf along(_direction);
  auto* custom = new ZYL3DCustomRep;
  for (const ZYLMathVectorf& direction : {along, -along}) {
    // The handle adopts the creation reference and drops it at the end of each pass, so the arrow
    // lives on only through the representation it was added to.
    ZYLHandler<ZYLGraphicPrimitive> arrow(new ZYLStFixedArrowGP(bottom, direction, 8, 5, 0, 1, 1), ZYLAdopt);
    custom->AddGP(arrow.Get(), kOrnamentSet, kAttributeMask);
  }
  custom->SetBoundingElement(ZYL3DBoundingSphere(bottom, 0.0f, 8));
  custom->SetHighlightMode(1, 0);
  return custom;
}
