/*
 * Puts a prism feature's manipulators on screen and lets the user edit the feature through them: a
 * direction arrow, a side arrow for an open profile, two limit handles and a wire preview. An
 * agent gets its feature through SetPrism; Initialize then places it, subscribes it to the
 * feature's events and shows it. User actions write into the feature through ZYLPrtRunGuarded and,
 * once accepted, ask the command for a new shape or post it an event. The agents then follow the
 * notifications of the feature, its axis, its limits and its length parameters, so a change made
 * elsewhere, as in the panel, moves them too. The stepping and preview rules are free functions
 * that work on plain numbers and points.
 */
#include "ZYLPrtPrismAgents.h"

#include "ZYL4x4Matrix.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCkeParmManipulator.h"
#include "ZYLError.h"
#include "ZYLGeoParams.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtPrismAuto.h"
#include "ZYLIPrtProfile.h"
#include "ZYLMathBox.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPoint.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtModifyPrismCom.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtSection.h"
#include "ZYLPrtUIGeometry.h"
#include "ZYLPrtUITrace.h"
#include "ZYLDlgRadioItem.h"
#include "ZYLStFixedArrowGP.h"
#include "ZYLSurface.h"

#include <cmath>
#include <memory>

namespace {

constexpr const char* kAxisCatalog = "ZYLPrtPrismAxis";
constexpr const char* kHandleCatalog = "ZYLPrtPrismHandle";
constexpr uint32_t kOrnamentAttribute = 0xFB014100;
constexpr uint32_t kAttributeMask = 255;
// Limit types.
constexpr int kLength = 0;
// Types 3 and 4 end on an element read with GetInit, so they are incomplete until one is given.
// Types 1, 2 and 5 appear further down as plain numbers; 1 and 5 share the menu entry "ItemNext".
constexpr int kPlane = 3;
constexpr int kSurface = 4;

// The modify command an agent works for.
ZYLPrtModifyPrismCom* Command(const ZYLPrtObjectAgent& iAgent) {
  // Null when the agent works for no command or for one of another class; the callers test for it,
  // so the agents also run without this command.
  return dynamic_cast<ZYLPrtModifyPrismCom*>(iAgent.GetModifyCommand());
}

void UpdateShapeOfCommand(const ZYLPrtObjectAgent& iAgent) {
  if (ZYLPrtModifyPrismCom* command = Command(iAgent)) command->UpdateShape();
}

ZYLUnicodeString Message(const char* iCatalog, const char* iKey) {
  return ZYLMsgCatalog::BuildMessage(iCatalog, iKey, nullptr, 0, ZYLUnicodeString(""));
}

ZYLIPrtProfile_var ProfileOf(const ZYLIPrism_var& iFeature) {
  return iFeature ? ZYLIPrtProfile_var(iFeature->GetProfile().Get()) : ZYLIPrtProfile_var();
}

ZYLMathPoint CenterOf(const ZYLIPrism_var& iFeature) {
  ZYLMathPoint center;
  if (ZYLIPrtProfile_var profile = ProfileOf(iFeature)) profile->GetCenter(center);
  return center;
}

ZYLMathVector AxisDirection(const ZYLIPrism_var& iFeature) {
  // The fallbacks run from the axis object, to the feature's own direction when there is no axis,
  // to Z when there is no feature, so a caller gets a direction in each case.
  if (!iFeature) return ZYLMathVector(0, 0, 1);
  ZYLIPrtAxis1_var axis(iFeature->GetAxis().Get());
  return axis ? axis->GetDirection() : iFeature->GetDirection();
}

template <class E>
ZYLNotification* NewEvent() {
  return new E;
}

// Sends a new event through the agent; an agent without command sends
// nothing and the event is dropped here.
void Post(ZYLPrtObjectAgent& iAgent, ZYLNotification* iEvent) {
  if (iAgent.GetFather())
    iAgent.Send(iEvent);
  else
    iEvent->Release();
}

// A contextual menu item of an agent: made with the agent as father, the
// agent keeping a reference until the menu ends.
template <class Item>
Item* AddItem(std::vector<ZYLBaseUnknown_var>& ioItems, ZYLCommand* iAgent, const char* iName, const char* iCatalog) {
  // The item's name is also its key in the message catalog. Separators pass a null catalog and get
  // no title. The local reference is released once ioItems holds its own, so the returned pointer
  // is good only until the agent clears its items.
  auto* item = new Item(iAgent, iName);
  if (iCatalog) item->SetTitle(ZYLString(Message(iCatalog, iName).ConvertToChar()));
  ioItems.emplace_back(item);
  item->Release();
  return item;
}

// The middle point of a face's parameter box.
int FacePoint(ZYLFace* iFace, ZYLMathPoint& oPoint) {
  ZYLSurParam middle;
  return ZYLPrtFaceMiddle(iFace, middle, oPoint);
}

}  // namespace

// --- pure rules ---------------------------------------------------------------

double ZYLPrtDragStep(double iMovement, double iStep, double& ioCarried) {
  // Turns a continuous drag into whole steps and carries the rest over to the next call. With a
  // step of 5, a movement of 12 applies 10 and carries 2; a further 2 applies 0 and carries 4; a
  // further 1 then applies 5. A step that is zero, negative or not finite applies nothing and
  // leaves the carried amount as it was.
  if (!std::isfinite(iStep) || iStep <= 0.0 || !std::isfinite(iMovement)) return 0.0;
  const double accumulated = ioCarried + iMovement;
  // The remainder has the sign of the accumulated movement, so dragging backwards is symmetric: -7
  // with a step of 5 applies -5 and carries -2.
  const double remainder = std::fmod(accumulated, iStep);
  const double applied = accumulated - remainder;
  if (std::fabs(applied) < iStep) {
    ioCarried = accumulated;
    return 0.0;
  }
  ioCarried = remainder;
  return applied;
}

// Appends to oPoints without clearing it. An open contour of two edges gives three points, the two
// starts and the last end; a triangle gives three as well, because its last end falls back on its
// first start. This relies on the edges being in order and oriented head to tail, as
// ZYLPrtProfileContours orients them.
void ZYLPrtPreviewPoints(const std::vector<std::vector<ZYLPrtPreviewEdge>>& iContours, double iResolution,
                         std::vector<ZYLMathPoint>& oPoints) {
  for (const auto& contour : iContours) {
    if (contour.empty()) continue;
    for (const ZYLPrtPreviewEdge& edge : contour) oPoints.push_back(edge._start);
    // A closed contour ends on its first point: one point per vertex.
    const ZYLMathPoint& end = contour.back()._end;
    if ((end - contour.front()._start).Norm() > iResolution) oPoints.push_back(end);
  }
}

void ZYLPrtPreviewSegments(const std::vector<ZYLMathPoint>& iPoints, const ZYLMathVector& iDirection, double iFirst,
                           double iSecond, double iResolution, std::vector<double>& oSegments) {
  // Appends six numbers per segment, the lower end and then the upper end, which is the layout
  // BuildSpec3DRep reads back. The reserve is an upper bound, as segments without length are
  // skipped.
  oSegments.reserve(oSegments.size() + 6 * iPoints.size());
  const ZYLMathVector up = iDirection * iFirst;
  // The second length is measured against the direction, hence the minus sign. With direction
  // (0,0,1), first 20 and second 5, a point at the origin gives a segment from z = -5 to z = 20.
  const ZYLMathVector down = iDirection * -iSecond;
  for (const ZYLMathPoint& p : iPoints) {
    const ZYLMathPoint a = p + down;
    const ZYLMathPoint b = p + up;
    // Offsets that cancel out, such as 10 and -10, would give a segment of no length, so it is
    // left out.
    if ((b - a).Norm() <= iResolution) continue;
    oSegments.insert(oSegments.end(), {a.GetX(), a.GetY(), a.GetZ(), b.GetX(), b.GetY(), b.GetZ()});
  }
}

namespace {

// The subscriptions every prism agent makes to the feature's axis.
void FollowAxis(ZYLPrtSubscriptions& ioSubscriptions, ZYLEventSubscriber& iAgent, const ZYLIPrism_var& iFeature,
                ZYLSubscriberMethod iMethod) {
  // The direction and its reversal are separate notifications of the axis object; an agent that
  // followed just one of them would keep pointing the old way after the other.
  ZYLISpecObject_var axis = iFeature->GetAxis();
  ioSubscriptions.Add(iAgent, axis.Get(), ZYLPrtModifyDirectionNotification::ClassName(), iMethod);
  ioSubscriptions.Add(iAgent, axis.Get(), ZYLPrtModifyRevNotification::ClassName(), iMethod);
}

}  // namespace

// --- axis ---------------------------------------------------------------------

ZYLPrtPrismAxis::ZYLPrtPrismAxis()
    : ZYLPrtAxis1Agent("PrismAxis", ZYL3DManipulator::DirectionTranslation, ZYL3DManipulator::DirectionTranslation) {}

// Subscriptions and menu callbacks both point back at this agent, so both are withdrawn before it
// goes. EndContext ignores its arguments, which is why nulls will do.
ZYLPrtPrismAxis::~ZYLPrtPrismAxis() {
  ManageModelCB(0);
  EndContext(nullptr, nullptr, nullptr);
}

void ZYLPrtPrismAxis::SetPrism(ZYLIPrism_var iFeature) {
  // The subscriptions go while the old feature is still held, since ManageModelCB returns at once
  // when there is no feature.
  if (!iFeature) ManageModelCB(0);
  _feature = iFeature;
}

void ZYLPrtPrismAxis::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtPrismAxis::Initialize");
  ComputePosition();
  ManageModelCB(1);
  SetVisibility(1);
}

// The position is computed before OnModify, so that what is redrawn already uses the new origin
// and direction.
void ZYLPrtPrismAxis::Refresh() {
  ComputePosition();
  OnModify();
}

int ZYLPrtPrismAxis::ManageModelCB(int iOn) {
  if (!_feature) return 0;
  if (!iOn) {
    _subscriptions.RemoveAll(*this);
  } else if (_subscriptions.IsEmpty()) {
    FollowAxis(_subscriptions, *this, _feature, ZYLMethod(&ZYLPrtPrismAxis::UpdateDir));
  }
  return 1;
}

void ZYLPrtPrismAxis::ComputePosition() {
  if (!_feature) return;
  SetOrigin(CenterOf(_feature));
  SetFirstAxis(ZYLMathDirection(AxisDirection(_feature)));
}

void ZYLPrtPrismAxis::UpdateDir(const char*, void*, ZYLNotification*, void*, ZYLCallback) { Refresh(); }

// Activating the arrow reverses the feature's direction. The arrow itself is not turned here: it
// follows through UpdateDir when the axis reports the change. If the guarded call fails, no event
// is posted and the shape is not recomputed.
void ZYLPrtPrismAxis::ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtPrismAxis::ActivateMan");
  if (!_feature || !ZYLPrtRunGuarded([&] { _feature->ReverseDirection(); }, GetModifyCommand())) return;
  Post(*this, NewEvent<ZYLPrtAxisRevNotification>());
  UpdateShapeOfCommand(*this);
}

void ZYLPrtPrismAxis::Context(ZYLCommand*, ZYLNotification* iNotification, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtPrismAxis::Context");
  (void)iNotification;
  if (!_feature) return;
  // A menu still open from before is dropped first, otherwise its callbacks would be overwritten
  // in _itemSel and _itemNorm and could no longer be removed.
  EndContext(nullptr, nullptr, nullptr);
  AddItem<ZYLDlgSeparatorItem>(_items, this, "Sep1", nullptr);
  auto* select = AddItem<ZYLDlgPushItem>(_items, this, "ItemSel", kAxisCatalog);
  auto* normal = AddItem<ZYLDlgCheckItem>(_items, this, "ItemNorm", kAxisCatalog);
  ZYLIPrtPrism_var extension(_feature.Get());
  normal->SetState(extension && extension->IsDirNormal() ? ZYLDlgCheck : ZYLDlgUncheck, 0);
  _itemSel = AddAnalyseNotificationCB(select, select->GetMenuIActivateNotification(),
                                      ZYLCommandMethodOf(&ZYLPrtPrismAxis::ItemSel), nullptr);
  _itemNorm = AddAnalyseNotificationCB(normal, normal->GetChkIModifyNotification(),
                                       ZYLCommandMethodOf(&ZYLPrtPrismAxis::ItemNorm), nullptr);
}

void ZYLPrtPrismAxis::EndContext(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // The exchange sets the cookie to 0 as it is used, so a second call, from Context or from the
  // destructor, does not remove the same callback again.
  if (_itemSel) RemoveAnalyseNotificationCB(std::exchange(_itemSel, 0));
  if (_itemNorm) RemoveAnalyseNotificationCB(std::exchange(_itemNorm, 0));
  _items.clear();
}

void ZYLPrtPrismAxis::ItemSel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  Post(*this, NewEvent<ZYLPrtAxisSelNotification>());
}

void ZYLPrtPrismAxis::ItemNorm(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLIPrtPrism_var extension(_feature.Get());
  if (!extension) return;
  // Being normal to the profile cannot simply be switched off, since some other direction has to
  // replace it. When the direction is already normal, the entry therefore posts the same event as
  // ItemSel and leaves the feature unchanged.
  if (extension->IsDirNormal()) {
    Post(*this, NewEvent<ZYLPrtAxisSelNotification>());
    return;
  }
  if (!ZYLPrtRunGuarded([&] { extension->SetDirNormal(); }, GetModifyCommand())) return;
  Post(*this, NewEvent<ZYLPrtAxisNormalNotification>());
  UpdateShapeOfCommand(*this);
}

// --- side ---------------------------------------------------------------------

ZYLPrtPrismSide::ZYLPrtPrismSide()
    : ZYLPrtAxis1Agent("PrismSide", ZYL3DManipulator::DirectionTranslation, ZYL3DManipulator::DirectionTranslation) {}

ZYLPrtPrismSide::~ZYLPrtPrismSide() { ManageModelCB(0); }

void ZYLPrtPrismSide::SetPrism(ZYLIPrism_var iFeature) {
  if (!iFeature) ManageModelCB(0);
  _feature = iFeature;
}

// The side arrow makes sense for a profile of exactly one open contour, the case where material
// could lie on either side of it. Contours are numbered from 1. Without a feature ProfileOf gives
// null and the answer is 0.
int ZYLPrtPrismSide::IsShown() {
  ZYLIPrtProfile_var profile = ProfileOf(_feature);
  if (!profile || profile->GetContourCount() != 1) return 0;
  ZYLIPrtContour_var contour;
  profile->GetContour(1, contour);
  return contour && contour->IsClosed() == 0 ? 1 : 0;
}

void ZYLPrtPrismSide::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtPrismSide::Initialize");
  if (!IsShown()) return;
  ComputePosition();
  ManageModelCB(1);
  SetVisibility(1);
}

// The profile can change between open and closed while the command runs. The subscription is
// therefore made here too, as Initialize returns before subscribing when the arrow is not shown;
// ManageModelCB takes care not to double it.
void ZYLPrtPrismSide::Refresh() {
  if (!IsShown()) {
    SetVisibility(0);
    return;
  }
  ComputePosition();
  ManageModelCB(1);
  SetVisibility(1);
}

int ZYLPrtPrismSide::ManageModelCB(int iOn) {
  if (!_feature) return 0;
  if (!iOn)
    _subscriptions.RemoveAll(*this);
  else if (_subscriptions.IsEmpty())
    _subscriptions.Add(*this, _feature.Get(), ZYLPrtModifySideNotification::ClassName(),
                       ZYLMethod(&ZYLPrtPrismSide::UpdateSide));
  return 1;
}

void ZYLPrtPrismSide::ComputePosition() {
  ZYLMathPoint point(0, 0, 0);
  ZYLMathDirection direction(1, 0, 0);
  int side = 0;
  ZYLIPrtProfile_var profile = ProfileOf(_feature);
  if (!profile) return;
  ZYLIPrtContour_var contour;
  profile->GetContour(1, contour);
  ZYLIPrtPrismContour_var prismContour(contour.Get());
  if (!prismContour) return;
  // A side of 0 means that none is chosen yet: the contour then proposes one, taking the input
  // body into account, and it is stored in the feature. Otherwise the stored side rules and the
  // contour supplies just the geometry.
  const int chosen = _feature->GetInnerSide();
  if (chosen == 0) {
    ZYLBody_var body;
    if (ZYLIShapeInOutAccess_var access{_feature.Get()}) {
      ZYLBody* input = nullptr;
      if (SUCCEEDED(access->GetBodyIN(input))) body = ZYLBody_var(input);
    }
    prismContour->GetClosingDirection(body, point, direction, side);
    // The side first: a side change this agent follows then finds the
    // arrow it flips, which is set right after.
    _feature->ModifyInnerSide(side);
    SetOrigin(point);
    SetFirstAxis(direction);
    // Only a proposal of -1 is journalled here; other proposed values are stored without an entry.
    if (side == -1)
      if (ZYLIPrtPrismAuto_var journal{_feature.Get()}) journal->LogModifyInnerSide();
    return;
  }
  prismContour->GetClosingDirection(ZYLBody_var(), point, direction, side);
  SetOrigin(point);
  // The direction returned belongs to the returned side, so it is reversed when the feature holds
  // the other one. For example, side 1 with direction (1,0,0) and a stored side of -1 gives an
  // arrow along (-1,0,0).
  SetFirstAxis(side == chosen ? direction : ZYLMathDirection(direction * -1.0));
}

void ZYLPrtPrismSide::UpdateSide(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  // The arrow is flipped, not recomputed, so it stays right as long as one notification stands for
  // one real change of side. A notification sent without a change would leave it pointing the
  // wrong way until the next Refresh.
  SetFirstAxis(ZYLMathDirection(GetFirstAxis() * -1.0));
  OnModify();
}

void ZYLPrtPrismSide::ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtPrismSide::ActivateMan");
  // Negating switches between 1 and -1. The arrow is turned by UpdateSide, through the feature's
  // notification, and not here.
  if (!_feature || !ZYLPrtRunGuarded([&] { _feature->ModifyInnerSide(-_feature->GetInnerSide()); }, GetModifyCommand()))
    return;
  UpdateShapeOfCommand(*this);
}

// --- limit handles ------------------------------------------------------------

ZYLPrtPrismHandle::ZYLPrtPrismHandle(int iIndex, const ZYLString& iName)
    : ZYLPrtHandleAgent(iName, ZYL3DManipulator::PlaneTranslation, ZYL3DManipulator::DirectionTranslation),
      _index(iIndex) {}

ZYLPrtPrismHandle::~ZYLPrtPrismHandle() {
  ManageModelCB(0);
  EndContext(nullptr, nullptr, nullptr);
}

void ZYLPrtPrismHandle::SetPrism(ZYLIPrism_var iFeature) {
  if (!iFeature) ManageModelCB(0);
  _feature = iFeature;
}

void ZYLPrtPrismHandle::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtPrismHandle::Initialize");
  if (!_feature) return;
  // Index 1 stands for the end limit, which grows along the direction, and any other index for the
  // start limit, which grows against it; _sign carries this into the position and drag
  // computations. _limit has to be set before ComputePosition and ManageModelCB, as both do
  // nothing useful without it.
  const bool first = _index == 1;
  _limit = ZYLIPrtLimit_var((first ? _feature->GetEndLimit() : _feature->GetStartLimit()).Get());
  _sign = first ? 1 : -1;
  SetAnchorPoint(first ? 3 : 5);
  SetLabel(Message(kHandleCatalog, first ? "Lim1" : "Lim2"));
  ComputePosition();
  ManageModelCB(1);
  SetVisibility(1);
}

void ZYLPrtPrismHandle::Refresh() {
  ComputePosition();
  OnModify();
}

int ZYLPrtPrismHandle::ManageModelCB(int iOn) {
  if (!_feature) return 0;
  if (!iOn) {
    _subscriptions.RemoveAll(*this);
    return 1;
  }
  if (!_subscriptions.IsEmpty() || !_limit) return 1;
  FollowAxis(_subscriptions, *this, _feature, ZYLMethod(&ZYLPrtPrismHandle::UpdateDir));
  _subscriptions.Add(*this, _limit.Get(), ZYLPrtModifyTypeNotification::ClassName(),
                     ZYLMethod(&ZYLPrtPrismHandle::UpdateType));
  _subscriptions.Add(*this, _limit.Get(), ZYLPrtModifyInitNotification::ClassName(),
                     ZYLMethod(&ZYLPrtPrismHandle::UpdateInit));
  // The length is a parameter with its own change event, whose name the parameter itself supplies.
  // If it does not offer ZYLIParmEvents, the handle still follows the axis and the limit but not
  // the bare length value.
  ZYLICkeParm_var length = _limit->GetOffsetParm();
  if (ZYLIParmEvents_var events{length.Get()})
    _subscriptions.Add(*this, length.Get(), events->GetChangeValueEventName(),
                       ZYLMethod(&ZYLPrtPrismHandle::UpdateOffset));
  return 1;
}

void ZYLPrtPrismHandle::ComputePosition() {
  if (!_feature || !_limit) return;
  const ZYLMathVector direction = AxisDirection(_feature);
  const ZYLMathPoint center = CenterOf(_feature);
  // This is the position from the length, kept whenever no better one is found below. With the
  // center at the origin, direction (0,0,1) and an offset of 20, the first handle stands at z = 20
  // and the second at z = -20.
  ZYLMathPoint origin = center + direction * (_sign * _limit->GetOffset());
  try {
    const int type = _limit->GetExtentType();
    if (type == kPlane || type == kSurface) {
      if (ZYLISpecObject_var element = _limit->GetInit()) {
        // An element that is a boundary feature gives the middle of its first face; another
        // element gives the center of its first body's bounding box. The lists are numbered from 1
        // and owned here, hence the unique_ptr. An element with no result yet leaves the handle at
        // its length position.
        if (ZYLIMfBRep_var(element.Get())) {
          std::unique_ptr<ZYLListValZYLBaseUnknown_var> faces(element->GetImplementationValue("ZYLFace"));
          ZYLMathPoint point;
          if (faces && faces->Size() > 0 && FacePoint(dynamic_cast<ZYLFace*>((*faces)[1].Get()), point)) origin = point;
        } else {
          std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(element->GetImplementationValue("ZYLBody"));
          if (bodies && bodies->Size() > 0)
            if (auto* body = dynamic_cast<ZYLBody*>((*bodies)[1].Get())) {
              ZYLMathBox box;
              body->GetBoundingBox(box);
              if (!box.IsEmpty()) origin = ZYLMathPoint((box.GetLow().GetX() + box.GetHigh().GetX()) / 2,
                                                        (box.GetLow().GetY() + box.GetHigh().GetY()) / 2,
                                                        (box.GetLow().GetZ() + box.GetHigh().GetZ()) / 2);
            }
        }
      }
    }
  } catch (ZYLErrorException& e) {
    // A failure to read the limiting element must not stop the command: the error is taken over
    // and released, and the handle goes back to its length position.
    e.Take()->Release();
    origin = center + direction * (_sign * _limit->GetOffset());
  }
  SetOrigin(origin);
  // A manipulator that already exists keeps its own position and sliding direction, so moving the
  // agent's origin alone would leave it behind.
  if (ZYL3DManipulator* manipulator = GetManipulator()) {
    manipulator->SetTranslationDirection(_feature->GetDirection());
    ZYLMathAxis position = manipulator->GetPosition();
    position.SetOrigin(origin);
    manipulator->SetPosition(position);
  }
}

// Dragging and its arrows are offered just for a limit given by a length, and only if that length
// is not driven by something else, since a driven value is not the user's to set.
int ZYLPrtPrismHandle::DirectlyModifiable() {
  if (!_limit || _limit->GetExtentType() != kLength) return 0;
  ZYLICkeParm_var length = _limit->GetOffsetParm();
  return length && length->GetUserAccess() != ZYLCkeDriven ? 1 : 0;
}

void ZYLPrtPrismHandle::UpdateDir(const char*, void*, ZYLNotification*, void*, ZYLCallback) { Refresh(); }
void ZYLPrtPrismHandle::UpdateOffset(const char*, void*, ZYLNotification*, void*, ZYLCallback) { Refresh(); }

void ZYLPrtPrismHandle::UpdateType(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  const int type = _limit ? _limit->GetExtentType() : -1;
  // These types need no element, so the handle can be placed at once. For a plane or surface it
  // stays where it is, because the element may still have to be picked; UpdateInit moves it when
  // the element is set.
  if (type == 0 || type == 1 || type == 2 || type == 5) ComputePosition();
  OnModify();
}

void ZYLPrtPrismHandle::UpdateInit(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  // When the element is cleared the handle stays in place instead of jumping back to its length
  // position.
  if (_limit && _limit->GetInit()) Refresh();
}

void ZYLPrtPrismHandle::Preactivate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  if (!DirectlyModifiable()) return;
  _preactivated = 1;
  OnModify();
}

void ZYLPrtPrismHandle::EndPreactivate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  _preactivated = 0;
  OnModify();
}

void ZYLPrtPrismHandle::ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  _preactivated = 0;
  OnModify();
}

void ZYLPrtPrismHandle::BeginManipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtPrismHandle::BeginManipulate");
  // The command's update flag is lowered for the whole drag and raised again by EndManipulate, so
  // the two calls have to come in pairs. The carried movement is reset as well, or a remainder
  // from the previous drag would count in this one.
  if (ZYLPrtModifyPrismCom* command = Command(*this)) command->ManageUpdate(0);
  _moved = 0;
  _refused = 0;
  _accumulated = 0.0;
}

void ZYLPrtPrismHandle::Manipulate(ZYLCommand*, ZYLNotification* iNotification, ZYLCommandClientData) {
  // A length refused once in a drag is not tried again until the next drag.
  if (!_feature || _refused || !DirectlyModifiable()) return;
  ZYL3DManipulator* manipulator = GetManipulator();
  auto* transformation = dynamic_cast<ZYLTransformationNotification*>(
      manipulator ? manipulator->SendCommandSpecificObject(ZYLTransformationNotification::ClassName(), iNotification)
                  : nullptr);
  if (!transformation) return;
  const ZYLMathVector movement = transformation->GetTransformation().GetVector();
  // The projection on the direction drops sideways movement: with direction (0,0,1), a movement of
  // (3,0,7) gives 7. The movement is taken as the increment since the last call, because the
  // result is added to the current length.
  const double delta = _feature->GetDirection() * movement;
  ZYLICkeParm_var length = _limit->GetOffsetParm();
  ZYLIParmManipulator* steps = length ? length->GetManipulator() : nullptr;
  // The step comes from the length parameter's own manipulator. Without one the step is 0,
  // ZYLPrtDragStep returns 0 and the drag has no effect.
  const double applied = ZYLPrtDragStep(delta, steps ? steps->Step() : 0.0, _accumulated);
  if (applied == 0.0) return;
  // Steps count from the current length and are not rounded to a grid: with a step of 5, a length
  // of 12 goes to 17. For the second handle the sign turns a pull against the direction, say -5,
  // into a longer length.
  const double value = _limit->GetOffset() + _sign * applied;
  if (ZYLPrtRunGuarded([&] { _index == 1 ? _feature->ModifyEndOffset(value) : _feature->ModifyStartOffset(value); },
                       GetModifyCommand()))
    _moved = 1;
  else
    _refused = 1;
}

void ZYLPrtPrismHandle::EndManipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtPrismHandle::EndManipulate");
  ZYLPrtModifyPrismCom* command = Command(*this);
  // The flag is raised before the test on _moved, otherwise a drag that changed nothing would
  // leave the command with updates switched off.
  if (command) command->ManageUpdate(1);
  if (!_moved) return;
  if (command) command->UpdateShape();
  // The journal entry is written once here, after the last step, and not for each intermediate
  // length. A drag whose later step was refused is still logged, since the earlier steps stand in
  // the feature.
  if (ZYLIPrtPrismAuto_var journal{_feature.Get()}) _index == 1 ? journal->LogModifyEndOffset() : journal->LogModifyStartOffset();
}

void ZYLPrtPrismHandle::Context(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtPrismHandle::Context");
  _preactivated = 0;
  OnModify();
  if (!_feature || !_limit) return;
  EndContext(nullptr, nullptr, nullptr);
  const int type = _limit->GetExtentType();
  AddItem<ZYLDlgSeparatorItem>(_items, this, "Sep1", nullptr);
  using Callback = void (ZYLPrtPrismHandle::*)(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  // The checks show the limit's current type. Type 5 is the form "ItemNext" takes on a pocket, as
  // set in ItemType, so both 1 and 5 check that entry.
  const struct {
    const char* name;
    bool checked;
    Callback callback;
  } radios[] = {{"ItemDim", type == 0, &ZYLPrtPrismHandle::ItemDim},
                {"ItemNext", type == 1 || type == 5, &ZYLPrtPrismHandle::ItemNext},
                {"ItemLast", type == 2, &ZYLPrtPrismHandle::ItemLast},
                {"ItemPlane", type == 3, &ZYLPrtPrismHandle::ItemPlane},
                {"ItemSurf", type == 4, &ZYLPrtPrismHandle::ItemSurf}};
  for (const auto& radio : radios) {
    auto* item = AddItem<ZYLDlgRadioItem>(_items, this, radio.name, kHandleCatalog);
    item->SetState(radio.checked ? ZYLDlgCheck : ZYLDlgUncheck, 0);
    _menuCallbacks.push_back(AddAnalyseNotificationCB(item, item->GetChkIModifyNotification(),
                                                      ZYLCommandMethodOf(radio.callback), nullptr));
  }
  if (type == kPlane || type == kSurface) {
    AddItem<ZYLDlgSeparatorItem>(_items, this, "Sep2", nullptr);
    auto* select = AddItem<ZYLDlgPushItem>(_items, this, "ItemSel", kHandleCatalog);
    _menuCallbacks.push_back(AddAnalyseNotificationCB(select, select->GetMenuIActivateNotification(),
                                                      ZYLCommandMethodOf(&ZYLPrtPrismHandle::ItemSel), nullptr));
  }
  // The test is on the end limit whichever handle is clicked, so both menus offer symmetry under
  // the same condition.
  if (_feature->GetEndType() == kLength) {
    AddItem<ZYLDlgSeparatorItem>(_items, this, "Sep3", nullptr);
    auto* sym = AddItem<ZYLDlgCheckItem>(_items, this, "ItemSym", kHandleCatalog);
    sym->SetState(_feature->GetSym() ? ZYLDlgCheck : ZYLDlgUncheck, 0);
    _menuCallbacks.push_back(AddAnalyseNotificationCB(sym, sym->GetChkIModifyNotification(),
                                                      ZYLCommandMethodOf(&ZYLPrtPrismHandle::ItemSym), nullptr));
  }
}

void ZYLPrtPrismHandle::EndContext(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // The callbacks are removed while their items still exist; clearing _items lets go of the items
  // themselves.
  for (ZYLCallback cookie : _menuCallbacks)
    if (cookie) RemoveAnalyseNotificationCB(cookie);
  _menuCallbacks.clear();
  _items.clear();
}

void ZYLPrtPrismHandle::ItemDim(ZYLCommand* iItem, ZYLNotification*, ZYLCommandClientData) { ItemType(iItem, 0); }
void ZYLPrtPrismHandle::ItemNext(ZYLCommand* iItem, ZYLNotification*, ZYLCommandClientData) { ItemType(iItem, 1); }
void ZYLPrtPrismHandle::ItemLast(ZYLCommand* iItem, ZYLNotification*, ZYLCommandClientData) { ItemType(iItem, 2); }
void ZYLPrtPrismHandle::ItemPlane(ZYLCommand* iItem, ZYLNotification*, ZYLCommandClientData) { ItemType(iItem, 3); }
void ZYLPrtPrismHandle::ItemSurf(ZYLCommand* iItem, ZYLNotification*, ZYLCommandClientData) { ItemType(iItem, 4); }

void ZYLPrtPrismHandle::ItemType(ZYLCommand* iItem, int iEntry) {
  auto* item = dynamic_cast<ZYLDlgCheckItem*>(iItem);
  // An entry that ends up unchecked is ignored, so that only the newly chosen type is written into
  // the feature.
  if (!item || item->GetState() == ZYLDlgUncheck || !_feature) return;
  const bool first = _index == 1;
  const int type = iEntry == 1 && ZYLIPocket_var(_feature.Get()) ? 5 : iEntry;
  ZYLNotification* event = nullptr;
  switch (iEntry) {
    case 0:
      event = first ? NewEvent<ZYLPrtEndDimNotification>() : NewEvent<ZYLPrtStartDimNotification>();
      break;
    case 1:
      event = first ? NewEvent<ZYLPrtEndNextNotification>() : NewEvent<ZYLPrtStartNextNotification>();
      break;
    case 2:
      event = first ? NewEvent<ZYLPrtEndLastNotification>() : NewEvent<ZYLPrtStartLastNotification>();
      break;
    case 3:
      event = first ? NewEvent<ZYLPrtEndPlaneNotification>() : NewEvent<ZYLPrtStartPlaneNotification>();
      break;
    default:
      event = first ? NewEvent<ZYLPrtEndSurfNotification>() : NewEvent<ZYLPrtStartSurfNotification>();
      break;
  }
  if (!ZYLPrtRunGuarded([&] { first ? _feature->ModifyEndType(type) : _feature->ModifyStartType(type); },
                        GetModifyCommand())) {
    // Post would have disposed of the event, but after a refusal it is not reached, so the event
    // is released here. The command thus hears of a new type only when the feature has accepted
    // it.
    event->Release();
    return;
  }
  Post(*this, event);
  // A plane or surface limit may still lack its element at this point, so the shape is not
  // recomputed for types 3 and 4.
  if (type <= 2 || type == 5) UpdateShapeOfCommand(*this);
}

void ZYLPrtPrismHandle::ItemSel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLNotification* event =
      _index == 1 ? NewEvent<ZYLPrtEndSelNotification>() : NewEvent<ZYLPrtStartSelNotification>();
  Post(*this, event);
}

void ZYLPrtPrismHandle::ItemSym(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  if (!_feature) return;
  // Either way the shape changes (unchecking clears the second length).
  const int on = _feature->GetSym() ? 0 : 1;
  if (ZYLPrtRunGuarded([&] { _feature->ModifySym(on); }, GetModifyCommand())) UpdateShapeOfCommand(*this);
}

ZYL3DRep* ZYLPrtPrismHandle::BuildSpec3DOrnamentRep() {
  // The ornament exists only between Preactivate and the calls that clear the flag; each of these
  // calls OnModify so that the two arrows appear and vanish.
  if (!_preactivated || !_feature) return nullptr;
  try {
    auto* rep = new ZYL3DCustomRep;
    const ZYLMathVector direction = AxisDirection(_feature);
    const ZYLMathPoint origin = GetOrigin();
    for (double sense : {1.0, -1.0}) {
      auto arrow = ZYLMake<ZYLStFixedArrowGP>(ZYLPrtFloats(origin), ZYLPrtFloats(direction * sense), 8, 5, 0, 1, 1);
      rep->AddGP(arrow.Get(), kOrnamentAttribute, kAttributeMask);
    }
    rep->SetBoundingElement(ZYL3DBoundingSphere(ZYLPrtFloats(origin), 0.0f, 8));
    rep->SetHighlightMode(1, 0);
    return rep;
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtPrismHandle::BuildSpec3DOrnamentRep");
    throw;
  }
}

// --- wire preview -------------------------------------------------------------

ZYLPrtPrismPreview::ZYLPrtPrismPreview()
    : ZYLPrtObjectAgent(ZYL3DManipulator::DirectionTranslation, ZYL3DManipulator::DirectionTranslation,
                        "ZYLPrtObjectAgent") {}

ZYLPrtPrismPreview::~ZYLPrtPrismPreview() { ManageModelCB(0); }

void ZYLPrtPrismPreview::SetPrism(ZYLIPrism_var iFeature) {
  if (!iFeature) {
    // Besides unsubscribing, the stored segments are dropped, since they describe the feature
    // being let go.
    ManageModelCB(0);
    _segments.clear();
  }
  _feature = iFeature;
}

void ZYLPrtPrismPreview::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtPrismPreview::Initialize");
  ComputePosition();
  ManageModelCB(1);
  SetVisibility(1);
}

void ZYLPrtPrismPreview::Refresh() {
  ComputePosition();
  OnModify();
}

int ZYLPrtPrismPreview::ManageModelCB(int iOn) {
  if (!_feature) return 0;
  if (!iOn) {
    _subscriptions.RemoveAll(*this);
    return 1;
  }
  if (!_subscriptions.IsEmpty()) return 1;
  const ZYLSubscriberMethod update = ZYLMethod(&ZYLPrtPrismPreview::Update);
  _subscriptions.Add(*this, _feature.Get(), ZYLPrtModifySymNotification::ClassName(), update);
  FollowAxis(_subscriptions, *this, _feature, update);
  // Both limits are followed in type and length, all through one method: Refresh recomputes the
  // whole preview, so it does not matter which value changed. A limit without the expected
  // interface is passed over.
  for (ZYLISpecObject_var limitObject : {_feature->GetEndLimit(), _feature->GetStartLimit()}) {
    ZYLIPrtLimit_var limit(limitObject.Get());
    if (!limit) continue;
    _subscriptions.Add(*this, limit.Get(), ZYLPrtModifyTypeNotification::ClassName(), update);
    ZYLICkeParm_var length = limit->GetOffsetParm();
    if (ZYLIParmEvents_var events{length.Get()})
      _subscriptions.Add(*this, length.Get(), events->GetChangeValueEventName(), update);
  }
  return 1;
}

void ZYLPrtPrismPreview::Update(const char*, void*, ZYLNotification*, void*, ZYLCallback) { Refresh(); }

std::vector<std::vector<ZYLPrtPreviewEdge>> ZYLPrtProfileContours(const ZYLIPrtProfile_var& iProfile) {
  std::vector<std::vector<ZYLPrtPreviewEdge>> contours;
  if (!iProfile) return contours;
  for (int c = 1; c <= iProfile->GetContourCount(); ++c) {
    ZYLIPrtContour_var contour;
    iProfile->GetContour(c, contour);
    if (!contour) continue;
    // The contour hands out counted edges, released when the walk ends.
    ZYLPrtCountedList<ZYLEdge> edges;
    ZYLList<int> orientations;
    contour->GetListEdge(edges.items, orientations);
    std::vector<ZYLPrtPreviewEdge> oriented;
    oriented.reserve(static_cast<size_t>(edges.items.Size()));
    for (int i = 1; i <= edges.items.Size(); ++i) {
      ZYLVertex* start = nullptr;
      ZYLVertex* end = nullptr;
      edges.items[i]->GetVertices(&start, &end);
      // A negative orientation means that the contour runs through the edge backwards. An edge
      // from A to B then enters as B to A, so that the next edge starts where this one ends. An
      // edge without a listed orientation is taken as it is.
      if (i <= orientations.Size() && orientations[i] < 0) std::swap(start, end);
      // An edge without both end points cannot give preview lines and is skipped; a contour left
      // with no edges is not returned at all.
      if (!start || !end || !start->GetPoint() || !end->GetPoint()) continue;
      oriented.push_back({start->GetPoint()->GetMathPoint(), end->GetPoint()->GetMathPoint()});
    }
    if (!oriented.empty()) contours.push_back(std::move(oriented));
  }
  return contours;
}

ZYLHandler<ZYL3DBagRep> ZYLPrtProfileCopyRep(const ZYLIPrtProfile_var& iProfile, const ZYL4x4Matrix& iMatrix) {
  auto bag = ZYLMake<ZYL3DBagRep>();
  for (int c = 1; iProfile && c <= iProfile->GetContourCount(); ++c) {
    ZYLIPrtContour_var contour;
    iProfile->GetContour(c, contour);
    if (!contour) continue;
    ZYLPrtCountedList<ZYLEdge> edges;
    ZYLList<int> orientations;
    contour->GetListEdge(edges.items, orientations);
    for (int i = 1; i <= edges.items.Size(); ++i)
      if (ZYLI3DGeoVisu_var visu{edges.items[i]})
        if (ZYLHandler<ZYLRep> rep{visu->BuildRep(), ZYLAdopt}) bag->AddChild(rep.Get());
  }
  // The edges are built where they lie and the whole bag is moved by one matrix, so the profile
  // geometry itself is not changed.
  bag->SetMatrix(iMatrix);
  return bag;
}

void ZYLPrtPrismPreview::ComputePosition() {
  _segments.clear();
  // The connecting lines need a known length at both ends. With a plane on one side there are
  // none, and BuildSpec3DRep draws just the profile copy at the side that has a length. The old
  // segments are cleared first, so none survive a change of type.
  if (!_feature || _feature->GetEndType() != kLength || _feature->GetStartType() != kLength) return;
  const double resolution = _feature->GetModelResolution();
  std::vector<ZYLMathPoint> points;
  ZYLPrtPreviewPoints(ZYLPrtProfileContours(ProfileOf(_feature)), resolution, points);
  ZYLPrtPreviewSegments(points, _feature->GetDirection(), _feature->GetEndOffset(), _feature->GetStartOffset(),
                        resolution, _segments);
}

namespace {

ZYL4x4Matrix Translation(const ZYLMathVector& iMove) {
  return ZYL4x4Matrix(ZYLMathVectorf(1, 0, 0), ZYLMathVectorf(0, 1, 0), ZYLMathVectorf(0, 0, 1), ZYLPrtFloats(iMove));
}

}  // namespace

ZYL3DRep* ZYLPrtPrismPreview::BuildSpec3DRep() {
  ZYLPrtUITraceEntry("ZYLPrtPrismPreview::BuildSpec3DRep");
  // Held until returned: anything else thrown on the way leaves no rep.
  auto root = ZYLMake<ZYL3DBagRep>();
  try {
    root->SetHighlightMode(1, 0);
    root->SetInheritanceMode(80);
    if (_feature && (_feature->GetEndType() == kLength || _feature->GetStartType() == kLength)) {
      ZYLIPrtProfile_var profile = ProfileOf(_feature);
      const ZYLMathVector direction = _feature->GetDirection();
      auto copy = [&](double iOffset) {
        root->AddChild(ZYLPrtProfileCopyRep(profile, Translation(direction * iOffset)).Get());
      };
      // The copies stand at the same offsets as the segment ends: with an end offset of 20 and a
      // start offset of 5, at +20 and -5 along the direction.
      if (_feature->GetEndType() == kLength) copy(_feature->GetEndOffset());
      if (_feature->GetStartType() == kLength) copy(-_feature->GetStartOffset());
      // Six numbers make one line; the condition stops before a group that is not complete.
      for (size_t s = 0; s + 5 < _segments.size(); s += 6) {
        std::vector<ZYLMathPointf> ends{
            ZYLMathPointf(static_cast<float>(_segments[s]), static_cast<float>(_segments[s + 1]),
                          static_cast<float>(_segments[s + 2])),
            ZYLMathPointf(static_cast<float>(_segments[s + 3]), static_cast<float>(_segments[s + 4]),
                          static_cast<float>(_segments[s + 5]))};
        auto line = ZYLMake<ZYL3DLineRep>(ends);
        root->AddChild(line.Get());
      }
    }
    root->SetLineType(2);
    root->SetThickness(2);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtPrismPreview::BuildSpec3DRep");
    // After an error the representation is returned with whatever was added so far, so a failing
    // edge costs part of the preview and not the command.
    e.Take()->Release();
  }
  // The handler gives up its reference on return, so one is added for the caller, who receives a
  // raw pointer.
  root->AddRef();
  return root.Get();
}
