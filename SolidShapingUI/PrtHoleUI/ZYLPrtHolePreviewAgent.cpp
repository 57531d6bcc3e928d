/*
 * Draws the wireframe of a hole and lets the user drag, retype or thread it from the graphic.
 * ZYLPrtHoleOutlineOf computes circles and segments from plain numbers; BuildSpec3DRep reads the
 * hole, calls it and turns the result into graphic primitives. SetHole stores the hole, its sketch
 * and its limit, but the change events are subscribed only when SetVisibility shows the agent. A
 * drag writes the snapped point into the hole at each move and posts one preview notification at
 * its end. _drawingOrigin holds the origin last drawn, from which RedrawPositionCB measures the
 * next shift.
 */
#include "ZYLPrtHolePreviewAgent.h"

#include <cmath>
#include <cstdio>

#include "DYS_SnapPoint.h"
#include "ZYL4x4Matrix.h"
#include "ZYLDlgRadioItem.h"
#include "ZYLDlgWidgets.h"
#include "ZYLICkeParm.h"
#include "ZYLMathPlane.h"
#include "ZYLMathTransformation.h"
#include "ZYLMetaClass.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPrtHoleUIServices.h"
#include "ZYLPrtHoleUITrace.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtNotifications.h"
#include "ZYLViewer.h"

ZYLImplementClassNoCreate(ZYLPrtHolePreviewAgent, ZYLPrtObjectAgent, ZYLImplementation, "ZYLBaseUnknown",
                          "SolidShapingUI");

namespace {

constexpr const char* kClass = "ZYLPrtHolePreviewAgent";
constexpr const char* kCatalog = "ZYLPrtHolePreviewAgent";
constexpr uint32_t kFirstSet = 0xfb014200;
constexpr uint32_t kSecondSet = 0xfb024300;
constexpr uint32_t kOrnamentSet = 0xfd014100;
constexpr uint32_t kAttributeMask = 255;
constexpr float kFullCircle = 6.2831855f;
constexpr int kBlind = 0;

// The values are those of ZYLPrtHoleDimensions::_type and also the row numbers of the menu table
// in Context, so a new type needs the same place in both.
enum HoleType { kSimple = 0, kTapered = 1, kCounterbored = 2, kCountersunk = 3, kCounterdrilled = 4 };

ZYLMathPointf Single(const ZYLMathPoint& iPoint) { return ZYLMathPointf(iPoint); }
ZYLMathVectorf Single(const ZYLMathVector& iVector) { return ZYLMathVectorf(iVector); }

// The key doubles as the default text, so a title missing from the catalog shows its key.
ZYLUnicodeString Message(const char* iKey) {
  return ZYLMsgCatalog::BuildMessage(kCatalog, iKey, nullptr, 0, ZYLUnicodeString(iKey));
}

// Creates a menu item and stores it in ioItems. The returned pointer is borrowed: it is good only
// until EndContext clears the list.
template <class Item>
Item* AddItem(std::vector<ZYLBaseUnknown_var>& ioItems, ZYLCommand* iAgent, const char* iName, const char* iTitleKey) {
  auto* item = new Item(iAgent, iName);
  if (iTitleKey) item->SetTitle(ZYLString(Message(iTitleKey).ConvertToChar()));
  ioItems.emplace_back(item);
  // The handle in the list now keeps the item alive, so the reference from new is given back;
  // clearing the list then frees it.
  item->Release();
  return item;
}

void TracePoint(const char* iTitle, const ZYLMathPoint& iPoint) {
  // Tested before formatting, since Manipulate comes here at each mouse move.
  if (!ZYLPrtHoleTraceIsOn()) return;
  char text[256];
  std::snprintf(text, sizeof text, "%s\n Ox = %g\n Oy = %g\n Oz = \n%g", iTitle, iPoint.GetX(), iPoint.GetY(),
                iPoint.GetZ());
  ZYLPrtHoleTraceText(text);
}

// Adds both segments from iFrom +- a n to iTo +- b n.
void AddPair(ZYLPrtHoleOutline& ioOutline, const ZYLMathPoint& iFrom, double iA, const ZYLMathPoint& iTo, double iB,
             int iSet) {
  // The +n side fills points 0 and 1, the -n side points 2 and 3. With iB = 0 both segments meet
  // at iTo, which is how the bottom cone gets its tip.
  const ZYLMathVector& n = ioOutline._normal;
  ioOutline._lines.push_back({{iFrom + n * iA, iTo + n * iB, iFrom - n * iA, iTo - n * iB}, iSet});
}

}  // namespace

// ---------------------------------------------------------------------------
// Outline.
// ---------------------------------------------------------------------------

ZYLPrtHoleOutline ZYLPrtHoleOutlineOf(const ZYLPrtHoleDimensions& iHole, const ZYLMathPoint& iOrigin,
                                      const ZYLMathVector& iDirection, int iLimitType) {
  ZYLPrtHoleOutline outline;
  const double r = iHole._diameter / 2.0;
  const double R = iHole._headDiameter / 2.0;
  const double D = iHole._depth;
  const double h = iHole._headDepth;
  const double theta = iHole._angle;
  const double beta = iHole._bottomAngle;
  ZYLMathVector d = iDirection;
  const double length = d.Norm();
  // A null direction falls back to the X axis, so the divisions by a norm below stay defined.
  d = length > 0.0 ? d * (1.0 / length) : ZYLMathVector(1.0, 0.0, 0.0);
  // Only the two types with a cylindrical head can be anchored at the head's bottom; for the
  // others the anchor value is ignored.
  const bool anchoredMid =
      (iHole._type == kCounterbored || iHole._type == kCounterdrilled) && iHole._anchor == 1;
  // The top of the head.
  const ZYLMathPoint O = anchoredMid ? iOrigin - d * h : iOrigin;
  // For d = (0, 0, 1) this gives (-1, 1, 0), then (-0.707, 0.707, 0) once normalised.
  ZYLMathVector n(d.GetY() - d.GetZ(), d.GetZ() - d.GetX(), d.GetX() - d.GetY());
  if (n.Norm() <= 1e-12) n = ZYLMathVector(0.0, d.GetZ(), -d.GetY());  // d x (1, 0, 0)
  n = n * (1.0 / n.Norm());
  outline._origin = O;
  outline._direction = d;
  outline._normal = n;
  // The depth runs from the top of the head, not from the anchor. With the middle anchor, origin z
  // = 0, d = +Z, h = 4 and D = 20, O is at z = -4, H at 0 and B at 16.
  const ZYLMathPoint B = O + d * D;
  const ZYLMathPoint H = O + d * h;
  const bool blind = iLimitType == kBlind;
  const int bottomSet = blind ? 1 : 2;

  outline._circles.push_back({B, r, bottomSet});
  // The tip is drawn only on a blind hole with bottom type 1.
  if (iHole._bottom == 1 && blind) {
    const double half = std::tan(beta / 2.0);
    // A zero angle would divide by zero below and a half angle near 90 degrees gives a huge or
    // negative tangent; a tangent that fails the test leaves the bottom flat.
    if (half > 0.0 && std::isfinite(half)) {
      // The cone is r / tan(beta / 2) high. With r = 5, beta = 120 degrees and D = 20 it adds
      // about 2.89, so the tip lies 22.89 from O.
      const ZYLMathPoint apex = O + d * (D + r / half);
      AddPair(outline, B, r, apex, 0.0, 1);
    }
  }
  switch (iHole._type) {
    case kTapered: {
      // The bore has its nominal radius at the bottom and widens towards the top: r = 5, D = 20
      // and theta = 60 degrees give 5 + 20 * 0.577 = 16.55 at O.
      const double R1 = r + D * std::tan(theta / 2.0);
      outline._circles.push_back({O, R1, 1});
      AddPair(outline, O, R1, B, r, bottomSet);
      break;
    }
    case kCounterbored:
      outline._circles.push_back({O, R, 1});
      outline._circles.push_back({H, R, 1});
      outline._circles.push_back({H, r, 1});
      AddPair(outline, O, R, H, R, 1);
      AddPair(outline, H, R, H, r, 1);
      AddPair(outline, H, r, B, r, bottomSet);
      break;
    case kCountersunk: {
      // The head radius comes from the head's depth and angle; _headDiameter is not used for this
      // type. With r = 5, h = 5 and theta = 90 degrees it is 10.
      const double R3 = r + h * std::tan(theta / 2.0);
      outline._circles.push_back({O, R3, 1});
      outline._circles.push_back({H, r, 1});
      AddPair(outline, O, R3, H, r, 1);
      AddPair(outline, H, r, B, r, bottomSet);
      break;
    }
    case kCounterdrilled: {
      const double half = std::tan(theta / 2.0);
      // Length of the cone that leads from the head radius to the bore radius. With R = 10, r = 5
      // and theta = 90 degrees it is 5, so for h = 4 the bore starts 9 below O. An unusable angle
      // gives length 0, a flat step.
      const double cone = half > 0.0 && std::isfinite(half) ? (R - r) / half : 0.0;
      const ZYLMathPoint C = O + d * (h + cone);
      outline._circles.push_back({O, R, 1});
      outline._circles.push_back({H, R, 1});
      outline._circles.push_back({C, r, 1});
      AddPair(outline, O, R, H, R, 1);
      AddPair(outline, H, R, C, r, 1);
      AddPair(outline, C, r, B, r, bottomSet);
      break;
    }
    // A simple hole, and also any type value outside the enumeration, is drawn as a plain
    // cylinder.
    default:
      outline._circles.push_back({O, r, 1});
      AddPair(outline, O, r, B, r, bottomSet);
      break;
  }
  // With the middle anchor, H is the origin that was passed in, so the mark stays on the hole's
  // own origin in both cases.
  outline._anchor = anchoredMid ? H : O;
  return outline;
}

// ---------------------------------------------------------------------------
// Agent.
// ---------------------------------------------------------------------------

ZYLPrtHolePreviewAgent::ZYLPrtHolePreviewAgent()
    : ZYLPrtObjectAgent(ZYL3DManipulator::Rotation, ZYL3DManipulator::DirectionTranslation, "ZYLPrtObjectAgent") {}

// The virtual call resolves to this class's SetHole even when a derived class overrides it,
// because the derived part does not exist yet.
ZYLPrtHolePreviewAgent::ZYLPrtHolePreviewAgent(ZYLINewHole* iHole) : ZYLPrtHolePreviewAgent() { SetHole(iHole); }

// The event and menu callbacks point at this object, so they are removed before its members go.
ZYLPrtHolePreviewAgent::~ZYLPrtHolePreviewAgent() {
  Unsubscribe();
  EndContext(nullptr, nullptr, nullptr);
}

void ZYLPrtHolePreviewAgent::SetHole(ZYLINewHole* iHole) {
  ZYLPrtHoleTrace("SetHole", kClass);
  // Done before the handles change, while the old hole and limit are still held. The new hole gets
  // its subscriptions at the next SetVisibility(1), not here.
  Unsubscribe();
  _hole = iHole;
  _sketch = NULL_var;
  _limit = NULL_var;
  if (!_hole) return;
  _sketch = ZYLPrtHoleSketch(_hole.Get());
  _limit = ZYLPrtHoleLimit(_hole.Get());
  ZYLMathPoint origin;
  ZYLMathVector direction;
  ZYLPrtHoleOriginAndDirection(_hole.Get(), origin, direction);
  _drawingOrigin = origin;
  // A null direction defines no plane; the manipulator then keeps its former position.
  if (direction.Norm() <= 0.0) return;
  const ZYLMathPlane plane(origin, direction);
  ZYLMathDirection u, v;
  plane.GetDirections(u, v);
  // The manipulator's axis system has u and v in the plane through the origin and the hole's
  // direction as its third axis.
  if (ZYL3DManipulator* manipulator = GetManipulator())
    manipulator->SetPosition(ZYLMathAxis(origin, u, v, direction));
}

void ZYLPrtHolePreviewAgent::SetVisibility(int iShown) {
  if (iShown)
    Subscribe();
  else
    Unsubscribe();
  ZYLPrtObjectAgent::SetVisibility(iShown);
}

void ZYLPrtHolePreviewAgent::Subscribe() {
  // Showing the agent twice must not subscribe twice, or each change would redraw twice.
  if (!_subscriptions.IsEmpty() || !_hole) return;
  const auto redraw = ZYLMethod(&ZYLPrtHolePreviewAgent::Redraw);
  // The origin event is left out here because it has its own callback below. The test compares
  // pointers, not text, so it relies on ClassName() returning the same pointer at each call.
  for (const char* event : ZYLPrtHoleChangeEvents())
    if (event != ZYLPrtModifyOriginNotification::ClassName()) _subscriptions.Add(*this, _hole.Get(), event, redraw);
  if (_limit) {
    for (const char* event : ZYLPrtLimitChangeEvents()) _subscriptions.Add(*this, _limit.Get(), event, redraw);
    // The depth belongs to the limit, as its offset parameter. A changed value is announced by the
    // parameter itself, under an event name that must be asked from it.
    ZYLICkeParm_var depth = _limit->GetOffsetParm();
    if (ZYLIParmEvents_var events{depth.Get()})
      _subscriptions.Add(*this, depth.Get(), events->GetChangeValueEventName(), redraw);
  }
  ZYLICkeParm_var diameter;
  _hole->GetDiameter(diameter);
  if (ZYLIParmEvents_var events{diameter.Get()})
    _subscriptions.Add(*this, diameter.Get(), events->GetChangeValueEventName(), redraw);
  if (ZYLPrtHoleHasPositioningPoint(_hole.Get()))
    _subscriptions.Add(*this, _hole.Get(), ZYLPrtModifyOriginNotification::ClassName(),
                       ZYLMethod(&ZYLPrtHolePreviewAgent::RedrawPositionCB));
}

void ZYLPrtHolePreviewAgent::Unsubscribe() { _subscriptions.RemoveAll(*this); }

// The flag makes BuildSpec3DOrnamentRep return the arrows; OnModify then has the graphic follow.
void ZYLPrtHolePreviewAgent::Preactivate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  _preactivated = 1;
  OnModify();
}

void ZYLPrtHolePreviewAgent::EndPreactivate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  _preactivated = 0;
  OnModify();
}

// Drops the flag without asking for a redraw: Manipulate does that at the first move it accepts.
void ZYLPrtHolePreviewAgent::BeginManipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  _preactivated = 0;
}

void ZYLPrtHolePreviewAgent::Manipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYL3DManipulator* manipulator = GetManipulator();
  if (!_hole || !manipulator) return;
  const ZYLMathPoint position = manipulator->GetPosition().GetOrigin();
  TracePoint("\n-> ZYLPrtHolePreviewAgent::Manipulate : position du trou", position);
  // No positioning point: the hole stays where it is.
  ZYLIPrtHole_var hole(_hole.Get());
  if (!hole || !_sketch || !ZYLPrtHoleHasPositioningPoint(_hole.Get())) return;
  ZYLMathPoint2D snapped;
  // When no snapped point is found this move is skipped and the hole keeps its last position. The
  // result is in sketch coordinates, as SetOrigin2D takes them.
  if (DYS_SnapPoint(_sketch.Get(), position, snapped) != S_OK) return;
  hole->SetOrigin2D(snapped.GetX(), snapped.GetY());
  OnModify();
}

void ZYLPrtHolePreviewAgent::EndManipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  if (ZYL3DManipulator* manipulator = GetManipulator())
    TracePoint("\n-> ZYLPrtHolePreviewAgent::EndManipulate : position du trou", manipulator->GetPosition().GetOrigin());
  // The command's Preview event agent accepts this class and answers with RefreshVisu, which
  // rebuilds the solid preview.
  ZYLPrtHolePost(*this, new ZYLPrtPreviewNotification);
}

void ZYLPrtHolePreviewAgent::ChangeType(int iType) {
  if (!_hole) return;
  _hole->SetType(iType);
  ZYLPrtHolePost(*this, new ZYLPrtPreviewNotification);
}

// Posts no preview notification, unlike ChangeType. The outline does not depend on the thread
// either: BuildSpec3DRep reads the thread values but passes none on.
void ZYLPrtHolePreviewAgent::ChangeThreading(int iThreading) {
  if (_hole) _hole->SetThreadType(iThreading);
}

void ZYLPrtHolePreviewAgent::Redraw(const char*, void*, ZYLNotification*, void*, ZYLCallback) { OnModify(); }

void ZYLPrtHolePreviewAgent::RedrawPositionCB(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (!_hole) return;
  ZYLMathPoint origin;
  ZYLMathVector direction;
  ZYLPrtHoleOriginAndDirection(_hole.Get(), origin, direction);
  TracePoint("\n-> ZYLPrtHolePreviewAgent::RedrawPositionCB : ancienne position du trou", _drawingOrigin);
  TracePoint("\n-> ZYLPrtHolePreviewAgent::RedrawPositionCB : nouvelle position du trou", origin);
  if (ZYL3DBagRep* bag = GetBagRep()) {
    // The shift is the new origin minus the drawn one: from (10, 0, 0) to (10, 5, 0) it is (0, 5,
    // 0). It is combined with the bag's present matrix rather than replacing it.
    const ZYL4x4Matrix move(ZYLMathTransformation(origin - _drawingOrigin));
    bag->SetMatrix(move * bag->GetMatrix());
  }
  // Updated even without a bag, so that the next shift is measured from here.
  _drawingOrigin = origin;
  OnModify();
}

void ZYLPrtHolePreviewAgent::Context(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtHoleTrace("Context", kClass);
  // Clears what an earlier menu left, so that items and callbacks do not pile up.
  EndContext(nullptr, nullptr, nullptr);
  if (!_hole) return;
  const int type = _hole->GetType();
  AddItem<ZYLDlgSeparatorItem>(_items, this, "CtxSptr1", nullptr);
  const struct {
    const char* name;
    const char* title;
  } types[] = {{"CtxSimpleHole", "ItmSimpleHole"},
               {"CtxTaperedHole", "ItmTaperedHole"},
               {"CtxCBHole", "ItmCBHole"},
               {"CtxCSHole", "ItmCSHole"},
               {"CtxCDHole", "ItmCDHole"}};
  for (int value = 0; value < 5; ++value) {
    auto* item = AddItem<ZYLDlgRadioItem>(_items, this, types[value].name, types[value].title);
    const bool checked = value == type;
    item->SetState(checked ? ZYLDlgCheck : ZYLDlgUncheck, 0);
    // The checked type gets no callback, so choosing it again changes nothing. The other items
    // carry their type value inside the client data pointer, which TypeItem converts back.
    if (!checked)
      _menuCallbacks.push_back(AddAnalyseNotificationCB(item, item->GetChkIModifyNotification(),
                                                        ZYLCommandMethodOf(&ZYLPrtHolePreviewAgent::TypeItem),
                                                        reinterpret_cast<ZYLCommandClientData>(intptr_t{value})));
  }
  AddItem<ZYLDlgSeparatorItem>(_items, this, "CtxSptr2", nullptr);
  auto* threading = AddItem<ZYLDlgCheckItem>(_items, this, "CtxThreading", "ItmThreading");
  // Any nonzero thread type shows as checked. The callback carries the opposite value, fixed while
  // the menu is built: 0 for a checked item, 1 for an unchecked one.
  const int threaded = _hole->GetThreadType() != 0 ? 1 : 0;
  threading->SetState(threaded ? ZYLDlgCheck : ZYLDlgUncheck, 0);
  _menuCallbacks.push_back(AddAnalyseNotificationCB(threading, threading->GetChkIModifyNotification(),
                                                    ZYLCommandMethodOf(&ZYLPrtHolePreviewAgent::ThreadingItem),
                                                    reinterpret_cast<ZYLCommandClientData>(intptr_t{threaded ? 0 : 1})));
}

void ZYLPrtHolePreviewAgent::EndContext(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // The callbacks sit on the items, so they are removed before the items are released.
  for (ZYLCallback cookie : _menuCallbacks)
    if (cookie) RemoveAnalyseNotificationCB(cookie);
  _menuCallbacks.clear();
  _items.clear();
}

void ZYLPrtHolePreviewAgent::TypeItem(ZYLCommand*, ZYLNotification*, ZYLCommandClientData iData) {
  ChangeType(static_cast<int>(reinterpret_cast<intptr_t>(iData)));
}

void ZYLPrtHolePreviewAgent::ThreadingItem(ZYLCommand*, ZYLNotification*, ZYLCommandClientData iData) {
  ChangeThreading(static_cast<int>(reinterpret_cast<intptr_t>(iData)));
}

// Builds a new representation at each call, and an empty bag, not null, when there is no hole to
// read. It also refreshes _outline and _drawingOrigin, so both match what is drawn.
ZYL3DRep* ZYLPrtHolePreviewAgent::BuildSpec3DRep() {
  ZYLPrtHoleTrace("BuildSpec3DRep", kClass);
  auto* bag = new ZYL3DBagRep;
  ZYLIHole_var values(_hole.Get());
  if (!values) return bag;
  ZYLPrtHoleDimensions dimensions;
  int thread = 0;
  double threadDepth = 0.0;
  values->GetValues(dimensions._type, dimensions._bottom, thread, dimensions._anchor, dimensions._diameter,
                    dimensions._depth, dimensions._bottomAngle, dimensions._headDiameter, dimensions._headDepth,
                    dimensions._angle, threadDepth);
  ZYLMathPoint origin;
  ZYLMathVector direction;
  ZYLPrtHoleOriginAndDirection(_hole.Get(), origin, direction);
  _drawingOrigin = origin;
  // Without a limit the hole is drawn as blind.
  _outline = ZYLPrtHoleOutlineOf(dimensions, origin, direction, _limit ? _limit->GetExtentType() : kBlind);
  ZYLHandler<ZYL3DCustomRep> custom(new ZYL3DCustomRep, ZYLAdopt);
  const ZYLMathVectorf d = Single(_outline._direction);
  const ZYLMathVectorf n = Single(_outline._normal);
  const auto setOf = [](int iSet) { return iSet == 1 ? kFirstSet : kSecondSet; };
  for (const ZYLPrtHoleOutline::Circle& circle : _outline._circles) {
    // The arc starts at the normal n, so its first point, centre + radius * n, is where the
    // segments of the same radius end.
    ZYLHandler<ZYLGraphicPrimitive> gp(
        new ZYL3DArcCircleGP(Single(circle._center), d, static_cast<float>(circle._radius), n, 0.0f, kFullCircle),
        ZYLAdopt);
    custom->AddGP(gp.Get(), setOf(circle._set), kAttributeMask);
  }
  for (const ZYLPrtHoleOutline::Lines& lines : _outline._lines) {
    std::vector<ZYLMathPointf> points;
    for (const ZYLMathPoint& p : lines._points) points.push_back(Single(p));
    ZYLHandler<ZYLGraphicPrimitive> gp(new ZYL3DLineGP(points, 4, 1, 0), ZYLAdopt);
    custom->AddGP(gp.Get(), setOf(lines._set), kAttributeMask);
  }
  ZYLHandler<ZYLGraphicPrimitive> mark(new ZYL3DAnnotationTextGP(Single(_outline._anchor), "o", 4, 0.0f, 0),
                                       ZYLAdopt);
  custom->AddGP(mark.Get(), kFirstSet, kAttributeMask);
  custom->SetHighlightMode(1, 0);
  bag->AddChild(custom.Get());
  return bag;
}

// Returns null, meaning no ornament, unless the pointer is over the handle and the hole has a
// usable direction.
ZYL3DRep* ZYLPrtHolePreviewAgent::BuildSpec3DOrnamentRep() {
  if (!_preactivated || !_hole) return nullptr;
  ZYLMathPoint origin;
  ZYLMathVector direction;
  ZYLPrtHoleOriginAndDirection(_hole.Get(), origin, direction);
  if (direction.Norm() <= 0.0) return nullptr;
  ZYLMathDirection u, v;
  ZYLMathPlane(origin, direction).GetDirections(u, v);
  auto* custom = new ZYL3DCustomRep;
  // One arrow each way along both axes of the plane, to show where the handle can be dragged.
  for (const ZYLMathVector& along : {ZYLMathVector(u), ZYLMathVector(v), ZYLMathVector(-u), ZYLMathVector(-v)}) {
    ZYLHandler<ZYLGraphicPrimitive> arrow(new ZYL3DFixedArrowGP(Single(origin), Single(along), 8, 5, 0), ZYLAdopt);
    custom->AddGP(arrow.Get(), kOrnamentSet, kAttributeMask);
  }
  custom->SetBoundingElement(ZYL3DBoundingSphere(Single(origin), 0.0f, 8));
  custom->SetHighlightMode(1, 0);
  return custom;
}
