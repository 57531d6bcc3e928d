/*
 * Shows the stiffener's thickness and depth arrows and turns clicks and menu choices on them into
 * notifications for the father command. Initialize places an arrow from the profile and the
 * stiffener, then subscribes to the stiffener's notifications; these arrive in UpdateVisu, which
 * resets the axis and calls OnModify. Context builds a menu whose items and callbacks are kept in
 * members until EndContext drops them. Subscriptions can be changed only while a stiffener is
 * held, which fixes the order of the steps in SetFeature.
 */
#include "ZYLPrtStiffenerAgents.h"

#include "ZYLDlgWidgets.h"
#include "ZYLIPrtProfile.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUIGeometry.h"
#include "ZYLPrtUITrace.h"

#include <utility>

namespace {

constexpr const char* kMenuCatalog = "ZYLPrtStiffenerPanel";
constexpr uint32_t kArrowAttribute = 0xFB014300;
constexpr uint32_t kAttributeMask = 255;

// The point (and direction and side) of the profile's first contour.
bool ClosingPoint(const ZYLIStiffener_var& iStiffener, ZYLMathPoint& oPoint, ZYLMathDirection& oDirection,
                  int& oSide) {
  // The outputs get defaults before anything can fail, because the Initialize methods ignore the
  // result: without a profile or contour the arrow stands at the origin, along X, with side 0.
  oPoint = ZYLMathPoint(0, 0, 0);
  oDirection = ZYLMathDirection(1, 0, 0);
  oSide = 0;
  ZYLIPrtProfile_var profile(iStiffener ? iStiffener->GetProfile().Get() : nullptr);
  if (!profile || profile->GetContourCount() < 1) return false;
  ZYLIPrtContour_var contour;
  profile->GetContour(1, contour);
  if (!contour) return false;
  contour->GetClosingDirection(ZYLBody_var(), oPoint, oDirection, oSide);
  return true;
}

ZYLMathDirection ThicknessDirection(const ZYLIStiffener_var& iStiffener) {
  ZYLMathVector direction(1, 0, 0);
  if (ZYLIPrtStiffener_var extension{iStiffener.Get()}) extension->GetDirection(direction);
  // A null vector gives no direction, so X stands in for it, as it does when there is no stiffener
  // extension.
  if (direction.Norm() == 0.0) direction = ZYLMathVector(1, 0, 0);
  return ZYLMathDirection(direction);
}

// The callers create the event in the call and keep no pointer to it, so with no father to send it
// to it has to be released here.
void Post(ZYLPrtObjectAgent& iAgent, ZYLNotification* iEvent) {
  if (iAgent.GetFather())
    iAgent.Send(iEvent);
  else
    iEvent->Release();
}

ZYLString Title(const char* iKey) {
  return ZYLString(ZYLMsgCatalog::BuildMessage(kMenuCatalog, iKey, nullptr, 0, ZYLUnicodeString("")).ConvertToChar());
}

template <class Item>
Item* AddItem(std::vector<ZYLBaseUnknown_var>& ioItems, ZYLCommand* iAgent, const char* iName, const char* iKey) {
  // The list takes its reference before the creation reference is released. The returned pointer
  // is therefore good only as long as ioItems keeps the item, that is until EndContext clears the
  // list.
  auto* item = new Item(iAgent, iName);
  item->SetTitle(Title(iKey));
  ioItems.emplace_back(item);
  item->Release();
  return item;
}

}  // namespace

// --- thickness ------------------------------------------------------------------

ZYLPrtStiffenerThicknessAgent::ZYLPrtStiffenerThicknessAgent(ZYLIStiffener_var iStiffener)
    : ZYLPrtAxis1Agent("StiffThickness", ZYL3DManipulator::DirectionTranslation,
                       ZYL3DManipulator::DirectionTranslation),
      _stiffener(iStiffener) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerThicknessAgent::ZYLPrtStiffenerThicknessAgent");
}

ZYLPrtStiffenerThicknessAgent::~ZYLPrtStiffenerThicknessAgent() {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerThicknessAgent::~ZYLPrtStiffenerThicknessAgent");
  // The subscriptions and menu callbacks name this agent as their target, so both are removed
  // before it goes away.
  _ManageModelCB(0);
  EndContext(nullptr, nullptr, nullptr);
}

void ZYLPrtStiffenerThicknessAgent::SetFeature(ZYLIStiffener_var iStiffener) {
  // Unsubscribing comes first because _ManageModelCB does nothing once _stiffener is null.
  // Changing to another stiffener leaves the subscriptions as they are until the next Initialize.
  if (!iStiffener) _ManageModelCB(0);
  _stiffener = iStiffener;
}

void ZYLPrtStiffenerThicknessAgent::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerThicknessAgent::Initialize");
  ZYLMathPoint origin;
  ZYLMathDirection direction;
  int side = 0;
  ClosingPoint(_stiffener, origin, direction, side);
  SetOrigin(origin);
  SetFirstAxis(ThicknessDirection(_stiffener));
  _ManageModelCB(1);
  SetVisibility(1);
}

// Returns 0 and leaves the subscriptions alone without a stiffener, else 1. With iOn at 0 it only
// removes them.
int ZYLPrtStiffenerThicknessAgent::_ManageModelCB(int iOn) {
  if (!_stiffener) return 0;
  // Subscribing again replaces the earlier subscriptions.
  _subscriptions.RemoveAll(*this);
  if (!iOn) return 1;
  // One method serves both notifications: it reads the direction again, and BuildSpec3DRep reads
  // the symmetry to choose between one arrow and two.
  const ZYLSubscriberMethod update = ZYLMethod(&ZYLPrtStiffenerThicknessAgent::UpdateVisu);
  _subscriptions.Add(*this, _stiffener.Get(), ZYLPrtModifyRevNotification::ClassName(), update);
  _subscriptions.Add(*this, _stiffener.Get(), ZYLPrtModifySymNotification::ClassName(), update);
  return 1;
}

void ZYLPrtStiffenerThicknessAgent::UpdateVisu(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  // The axis is read from the stiffener, not flipped, so a repeated notification gives the same
  // arrow. The depth agent works differently.
  SetFirstAxis(ThicknessDirection(_stiffener));
  OnModify();
}

void ZYLPrtStiffenerThicknessAgent::ActivateMan(ZYLCommand* iSender, ZYLNotification* iEvent,
                                                ZYLCommandClientData iData) {
  CtxMenuRev(iSender, iEvent, iData);
}

void ZYLPrtStiffenerThicknessAgent::CtxMenuRev(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  Post(*this, new ZYLPrtThickLengthNotification);
}

void ZYLPrtStiffenerThicknessAgent::CtxMenuSym(ZYLCommand* iItem, ZYLNotification*, ZYLCommandClientData) {
  // A sender that is not a check item counts as unchecked and asks for no symmetry.
  auto* check = dynamic_cast<ZYLDlgCheckItem*>(iItem);
  if (check && check->GetState() == ZYLDlgCheck)
    Post(*this, new ZYLPrtSymNotification);
  else
    Post(*this, new ZYLPrtNoSymNotification);
}

void ZYLPrtStiffenerThicknessAgent::Context(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerThicknessAgent::Context");
  if (!_stiffener) return;
  // An earlier menu is dropped first; otherwise its callback ids would be overwritten below and
  // could no longer be removed.
  EndContext(nullptr, nullptr, nullptr);
  const bool symmetric = _stiffener->GetSymmetry() != 0;
  auto* sym = AddItem<ZYLDlgCheckItem>(_items, this, "CtxMenuSym", "FrmRoot.FrmMain.FrmThickns.ChkThicknsSym.Title");
  // The state is set before the callback is added, so showing the present symmetry does not itself
  // send a request.
  sym->SetState(symmetric ? ZYLDlgCheck : ZYLDlgUncheck, 1);
  _checkItem = AddAnalyseNotificationCB(sym, sym->GetChkIModifyNotification(),
                                        ZYLCommandMethodOf(&ZYLPrtStiffenerThicknessAgent::CtxMenuSym), nullptr);
  auto* rev = AddItem<ZYLDlgPushItem>(_items, this, "CtxMenuRev", "FrmRoot.FrmMain.FrmThickns.PshThicknsDir.Title");
  // While symmetric, the item gets no callback and _pushItem stays 0, which EndContext takes as
  // nothing to remove.
  if (symmetric)
    rev->SetSensitivity(ZYLDlgInsensitive);
  else
    _pushItem = AddAnalyseNotificationCB(rev, rev->GetMenuIActivateNotification(),
                                         ZYLCommandMethodOf(&ZYLPrtStiffenerThicknessAgent::CtxMenuRev), nullptr);
}

void ZYLPrtStiffenerThicknessAgent::EndContext(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // Each id is set to 0 as it is removed, so EndContext can run again, from Context or the
  // destructor, without removing a callback twice. The callbacks go before the items they were
  // added on.
  if (_checkItem) RemoveAnalyseNotificationCB(std::exchange(_checkItem, 0));
  if (_pushItem) RemoveAnalyseNotificationCB(std::exchange(_pushItem, 0));
  _items.clear();
}

ZYL3DRep* ZYLPrtStiffenerThicknessAgent::BuildSpec3DRep() {
  auto* rep = new ZYL3DCustomRep;
  const ZYLMathPointf origin = ZYLPrtFloats(GetOrigin());
  const ZYLMathVector axis = GetFirstAxis();
  auto arrow = ZYLMake<ZYL3DFixedArrowGP>(origin, ZYLPrtFloats(axis), 15, 3, 0);
  rep->AddGP(arrow.Get(), kArrowAttribute, kAttributeMask);
  const bool symmetric = _stiffener && _stiffener->GetSymmetry() != 0;
  // The second arrow starts at the same origin with the axis negated: an axis of (0, 1, 0) adds
  // one along (0, -1, 0). The bounding value below doubles from 15 to 30 to match.
  if (symmetric) {
    auto opposite = ZYLMake<ZYL3DFixedArrowGP>(origin, ZYLPrtFloats(axis * -1.0), 15, 3, 0);
    rep->AddGP(opposite.Get(), kArrowAttribute, kAttributeMask);
  }
  rep->SetBoundingElement(ZYL3DBoundingSphere(origin, 0.0f, symmetric ? 30 : 15));
  rep->SetHighlightMode(1, 0);
  return rep;
}

// --- depth ----------------------------------------------------------------------

ZYLPrtStiffenerDepthAgent::ZYLPrtStiffenerDepthAgent(ZYLIStiffener_var iStiffener)
    : ZYLPrtAxis1Agent("StiffDepth", ZYL3DManipulator::DirectionTranslation, ZYL3DManipulator::DirectionTranslation),
      _stiffener(iStiffener) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerDepthAgent::ZYLPrtStiffenerDepthAgent");
}

ZYLPrtStiffenerDepthAgent::~ZYLPrtStiffenerDepthAgent() {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerDepthAgent::~ZYLPrtStiffenerDepthAgent");
  ManageModelCB(0);
  EndContext(nullptr, nullptr, nullptr);
}

void ZYLPrtStiffenerDepthAgent::SetFeature(ZYLIStiffener_var iStiffener) {
  // As in the thickness agent, the old stiffener must still be held when its subscription is
  // removed.
  if (!iStiffener) ManageModelCB(0);
  _stiffener = iStiffener;
}

void ZYLPrtStiffenerDepthAgent::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerDepthAgent::Initialize");
  const int inner = _stiffener ? _stiffener->GetInnerSide() : 0;
  ZYLMathPoint origin;
  ZYLMathDirection direction;
  int side = 0;
  ClosingPoint(_stiffener, origin, direction, side);
  SetOrigin(origin);
  // The contour's direction is kept when the stiffener's inner side equals the side found with it,
  // and negated otherwise. With direction (0, 0, 1) and side 1, an inner side of 1 gives (0, 0, 1)
  // and any other value (0, 0, -1). Without a stiffener both sides are 0 and the default X axis
  // stays.
  SetFirstAxis(inner == side ? direction : ZYLMathDirection(ZYLMathVector(direction) * -1.0));
  ManageModelCB(1);
  SetVisibility(1);
}

int ZYLPrtStiffenerDepthAgent::ManageModelCB(int iOn) {
  if (!_stiffener) return 0;
  // Subscribing again replaces the earlier subscription.
  _subscriptions.RemoveAll(*this);
  if (!iOn) return 1;
  _subscriptions.Add(*this, _stiffener.Get(), ZYLPrtModifyDirectionNotification::ClassName(),
                     ZYLMethod(&ZYLPrtStiffenerDepthAgent::UpdateVisu));
  return 1;
}

void ZYLPrtStiffenerDepthAgent::UpdateVisu(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  // The shown axis is flipped without asking the stiffener, so each notification must arrive
  // exactly once. Two subscriptions would turn (0, 0, 1) to (0, 0, -1) and back, leaving the arrow
  // unchanged; removing before adding in ManageModelCB prevents this. Initialize computes the axis
  // afresh.
  SetFirstAxis(ZYLMathDirection(ZYLMathVector(GetFirstAxis()) * -1.0));
  OnModify();
}

void ZYLPrtStiffenerDepthAgent::ActivateMan(ZYLCommand* iSender, ZYLNotification* iEvent, ZYLCommandClientData iData) {
  CtxMenuRev(iSender, iEvent, iData);
}

void ZYLPrtStiffenerDepthAgent::CtxMenuRev(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  Post(*this, new ZYLPrtAxisSelNotification);
}

void ZYLPrtStiffenerDepthAgent::Context(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtStiffenerDepthAgent::Context");
  if (!_stiffener) return;
  EndContext(nullptr, nullptr, nullptr);
  auto* rev = AddItem<ZYLDlgPushItem>(_items, this, "CtxMenuRev", "FrmRoot.FrmMain.FrmDepth.PshDepthDir.Title");
  _pushItem = AddAnalyseNotificationCB(rev, rev->GetMenuIActivateNotification(),
                                       ZYLCommandMethodOf(&ZYLPrtStiffenerDepthAgent::CtxMenuRev), nullptr);
}

void ZYLPrtStiffenerDepthAgent::EndContext(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  // Also run at the start of Context and from the destructor, so it has to accept that no menu is
  // open.
  if (_pushItem) RemoveAnalyseNotificationCB(std::exchange(_pushItem, 0));
  _items.clear();
}
