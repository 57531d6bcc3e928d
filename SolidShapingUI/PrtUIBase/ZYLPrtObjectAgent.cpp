/*
 * Builds the pictures of the 3D handles and turns what happens to them into calls on the agents. A
 * request for a representation goes from the extension to the agent's bag builder, which collects
 * what the derived class draws and ties the manipulator to the first bag. From then on the
 * manipulator's notifications reach private entry points that forward to virtual handlers, which
 * only trace here and are meant for overriding. The setters of the derived agents only store
 * values, so a change shows at the next build.
 */
#include "ZYLPrtObjectAgent.h"

#include "ZYLPrtModifyCmd.h"

#include "ZYL4x4Matrix.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLGeoParams.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtUIGeometry.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSurface.h"
#include "ZYLTopTools.h"

#include <cmath>

ZYLImplementClassNoCreate(ZYLPrtObjectAgent, ZYLDialogAgent, ZYLImplementation, "ZYLPrtObjectAgent", "SolidShapingUI");
// The extension is attached to the class name ZYLPrtObjectAgent. The derived agents below declare
// no class of their own, so they are drawn through this same extension.
ZYLImplementClass(ZYLPrtObjectExtAgent, ZYLExtIVisu, ZYLDataExtension, "ZYLPrtObjectAgent", "SolidShapingUI");
ZYLBindInterface(ZYLI3DGeoVisu, ZYLPrtObjectExtAgent);

namespace {

// The agents' behaviour words and command mode (the platform's values).
constexpr ZYLDlgEngBehavior kDefaultBehavior = 3;
// Agents constructed with a name pass this behaviour, the default constructor passes the other, so
// the two constructors do not give interchangeable agents.
constexpr ZYLDlgEngBehavior kNamedBehavior = 0;
constexpr int kAgentMode = 3;
// Graphic attributes and primitive sizes of the handles.
constexpr uint32_t kArrowAttribute = 0xF7014300;
constexpr uint32_t kTextAttribute = 0xFF014000;
constexpr uint32_t kMarkerAttribute = 0xFB014300;
constexpr uint32_t kAttributeMask = 255;
constexpr int kArrowLength = 15;
constexpr int kArrowHead = 5;
constexpr int kMarkerSymbol = 5;
// The colour the visualisation gives status 1.
constexpr int kStatusColor[4] = {255, 255, 0, 255};

// Runs a representation build, tracing a platform error before it goes on.
template <class F>
ZYL3DRep* BuildTraced(const char* iWhere, F iBuild) {
  // The error is traced and rethrown as it was, so the caller of the build must still expect it.
  // Other exception types pass untraced.
  try {
    return iBuild();
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError(iWhere);
    throw;
  }
}

}  // namespace

// The manipulator is created with this agent as its parent, but no callback is set yet: that waits
// for AddManip, so an agent that is never drawn holds only zero cookies.
ZYLPrtObjectAgent::ZYLPrtObjectAgent()
    : ZYLDialogAgent("ZYLPrtObjectAgent", kDefaultBehavior, kAgentMode),
      _manipulator(new ZYL3DManipulator(this, "Manip", ZYL3DManipulator::PlaneTranslation,
                                        ZYL3DManipulator::DirectionTranslation)) {}

ZYLPrtObjectAgent::ZYLPrtObjectAgent(ZYL3DManipulator::ManipulationStyle iFirst,
                                     ZYL3DManipulator::ManipulationStyle iSecond, const ZYLString& iName)
    : ZYLDialogAgent(iName, kNamedBehavior, kAgentMode),
      _manipulator(new ZYL3DManipulator(this, "Manip", iFirst, iSecond)) {}

ZYLPrtObjectAgent::~ZYLPrtObjectAgent() {
  // Callbacks go first, while the manipulator they were set on still exists. A zero cookie means
  // nothing was subscribed for that notification.
  for (ZYLCallback& cookie : _callbacks)
    if (cookie) RemoveAnalyseNotificationCB(std::exchange(cookie, 0));
  if (_manipulator) _manipulator->Release();
  _manipulator = nullptr;
  // Only forgotten, not released: the agent holds no reference to the bag, and a Release here
  // would take away the caller's.
  _bag = nullptr;
}

void ZYLPrtObjectAgent::Send(ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtObjectAgent::Send");
  ZYLCommand* father = GetFather();
  // Both refusals come before the cleaner learns of the event, which is why an event that was not
  // sent still has to be freed by the caller.
  if (!father || !iNotification) return;
  // Scheduled ahead of the send, so the event is already accounted for whatever the command does
  // while handling it.
  ZYLCleaner::DeleteOnTransactionEnd(iNotification);
  SendNotification(father, iNotification);
}

void ZYLPrtObjectAgent::Initialize() {}

void ZYLPrtObjectAgent::AddManip(ZYL3DRep* iRep) {
  // Works once per agent. BuildSpec3DBagRep calls this on every build, and the flag makes later
  // calls return at once, so the callbacks are not registered twice and their cookies not
  // overwritten.
  if (!_firstAssociation || !_manipulator) return;
  _firstAssociation = 0;
  _manipulator->AssociateToRep(iRep);
  using Handler = void (ZYLPrtObjectAgent::*)(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  // Must follow the order of ZYLManipulator::Notification, since one index picks both the
  // notification and its handler. A kind inserted there without an entry here would shift the
  // pairs, and entries missing at the end would be null pointers.
  const Handler handlers[ZYLManipulator::NotificationCount] = {
      &ZYLPrtObjectAgent::OnPreactivate,     &ZYLPrtObjectAgent::OnEndPreactivate, &ZYLPrtObjectAgent::OnActivate,
      &ZYLPrtObjectAgent::OnBeginManipulate, &ZYLPrtObjectAgent::OnManipulate,     &ZYLPrtObjectAgent::OnEndManipulate,
      &ZYLPrtObjectAgent::OnContext,         &ZYLPrtObjectAgent::OnEndContext,     &ZYLPrtObjectAgent::OnEdit,
      &ZYLPrtObjectAgent::OnEndEdit,         &ZYLPrtObjectAgent::OnMove};
  for (int kind = 0; kind < ZYLManipulator::NotificationCount; ++kind)
    _callbacks[kind] = AddAnalyseNotificationCB(
        _manipulator, _manipulator->GetNotification(static_cast<ZYLManipulator::Notification>(kind)),
        ZYLCommandMethodOf(handlers[kind]), nullptr);
}

// Null until the first build. After that the pointer is good only as long as whoever received the
// bag keeps it.
ZYL3DBagRep* ZYLPrtObjectAgent::GetBagRep() { return _bag; }

ZYLPrtModifyCmd* ZYLPrtObjectAgent::GetModifyCommand() const {
  return _modifyCommand ? _modifyCommand : ZYLPrtModifyCmd::GetCurrentCmd();
}
ZYL3DManipulator* ZYLPrtObjectAgent::GetManipulator() { return _manipulator; }

// Each use defines a pair: a virtual handler that only traces, and the private method registered
// as the callback. The callback holds a reference to the agent during the call, so a handler that
// leads to the agent's release does not destroy it halfway. The virtual call then reaches a
// subclass's override.
#define ZYLPrtAgentHandler(Name, Handler)                                                         \
  void ZYLPrtObjectAgent::Name(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {             \
    ZYLPrtUITraceEntry("ZYLPrtObjectAgent::" #Name);                                             \
  }                                                                                               \
  void ZYLPrtObjectAgent::Handler(ZYLCommand* iSender, ZYLNotification* iEvent, ZYLCommandClientData iData) { \
    ZYLBaseUnknown_var keep(this);                                                                \
    Name(iSender, iEvent, iData);                                                                 \
  }
// ActivateMan is paired with OnActivate; in the other pairs the callback is the handler's name
// with On in front.
ZYLPrtAgentHandler(Preactivate, OnPreactivate)
ZYLPrtAgentHandler(EndPreactivate, OnEndPreactivate)
ZYLPrtAgentHandler(ActivateMan, OnActivate)
ZYLPrtAgentHandler(BeginManipulate, OnBeginManipulate)
ZYLPrtAgentHandler(Manipulate, OnManipulate)
ZYLPrtAgentHandler(EndManipulate, OnEndManipulate)
ZYLPrtAgentHandler(Context, OnContext)
ZYLPrtAgentHandler(EndContext, OnEndContext)
ZYLPrtAgentHandler(Edit, OnEdit)
ZYLPrtAgentHandler(EndEdit, OnEndEdit)
ZYLPrtAgentHandler(Move, OnMove)
#undef ZYLPrtAgentHandler

ZYL3DRep* ZYLPrtObjectAgent::BuildSpec3DRep() { return nullptr; }
// A null from either builder means that part has nothing to draw, and the bag builder skips it.
ZYL3DRep* ZYLPrtObjectAgent::BuildSpec3DOrnamentRep() { return nullptr; }

ZYL3DBagRep* ZYLPrtObjectAgent::BuildSpec3DBagRep() {
  ZYLPrtUITraceEntry("ZYLPrtObjectAgent::BuildSpec3DBagRep");
  // Held until built: a build that throws leaves nothing behind and the
  // agent's bag as it was.
  ZYLHandler<ZYL3DBagRep> bag(new ZYL3DBagRep, ZYLAdopt);
  // The builders hand over a new representation with its one reference, so it is adopted rather
  // than counted again.
  ZYLHandler<ZYL3DRep> main(BuildSpec3DRep(), ZYLAdopt);
  ZYLHandler<ZYL3DRep> ornament(BuildSpec3DOrnamentRep(), ZYLAdopt);
  for (ZYL3DRep* child : {main.Get(), ornament.Get()})
    if (child) bag->AddChild(child);
  // The editor places its objects as they are: the identity.
  bag->SetMatrix(ZYL4x4Matrix());
  // The manipulator is tied to the bag, not to a child, so the main and ornament representations
  // both sit beneath it.
  AddManip(bag.Get());
  _bag = bag.Get();
  // The count goes from 1 to 2 here and back to 1 when the local handler ends, which leaves just
  // the reference the caller receives.
  _bag->AddRef();
  return _bag;
}

ZYLPrtObjectExtAgent::ZYLPrtObjectExtAgent() = default;
ZYLPrtObjectExtAgent::~ZYLPrtObjectExtAgent() = default;

ZYLRep* ZYLPrtObjectExtAgent::BuildRep() {
  // GetImpl gives the object this extension is attached to; if that is not one of these agents,
  // the cast and the result are null.
  auto* agent = dynamic_cast<ZYLPrtObjectAgent*>(GetImpl(0));
  return agent ? agent->BuildSpec3DBagRep() : nullptr;
}

// --- axis ---------------------------------------------------------------------

ZYLPrtAxis1Agent::ZYLPrtAxis1Agent() = default;
// The name comes first here but last in the base constructor.
ZYLPrtAxis1Agent::ZYLPrtAxis1Agent(const ZYLString& iName, ZYL3DManipulator::ManipulationStyle iFirst,
                                   ZYL3DManipulator::ManipulationStyle iSecond)
    : ZYLPrtObjectAgent(iFirst, iSecond, iName) {}
ZYLPrtAxis1Agent::~ZYLPrtAxis1Agent() = default;
ZYLMathPoint ZYLPrtAxis1Agent::GetOrigin() { return _origin; }
void ZYLPrtAxis1Agent::SetOrigin(const ZYLMathPoint& iOrigin) { _origin = iOrigin; }
ZYLMathDirection ZYLPrtAxis1Agent::GetFirstAxis() { return _axis; }
void ZYLPrtAxis1Agent::SetFirstAxis(const ZYLMathDirection& iAxis) { _axis = iAxis; }

ZYL3DRep* ZYLPrtAxis1Agent::BuildSpec3DRep() {
  ZYLPrtUITraceEntry("ZYLPrtAxis1Agent::BuildSpec3DRep");
  return BuildTraced("ZYLPrtAxis1Agent::BuildSpec3DRep", [this]() -> ZYL3DRep* {
    auto* rep = new ZYL3DCustomRep;
    // Origin and axis are read through the virtual getters, so a subclass that overrides them
    // moves the arrow. The label and point agents read their field directly: overriding GetOrigin
    // there does not change the picture.
    const ZYLMathPoint origin = GetOrigin();
    auto arrow = ZYLMake<ZYL3DFixedArrowGP>(ZYLPrtFloats(origin), ZYLPrtFloats(GetFirstAxis()), kArrowLength, kArrowHead, 0);
    rep->AddGP(arrow.Get(), kArrowAttribute, kAttributeMask);
    // The 15 is written out and does not follow kArrowLength when that changes.
    rep->SetBoundingElement(ZYL3DBoundingSphere(ZYLPrtFloats(origin), 0.0f, 15));
    rep->SetHighlightMode(1, 0);
    return rep;
  });
}

// --- handle -------------------------------------------------------------------

ZYLPrtHandleAgent::ZYLPrtHandleAgent(const ZYLString& iName, ZYL3DManipulator::ManipulationStyle iFirst,
                                     ZYL3DManipulator::ManipulationStyle iSecond)
    : ZYLPrtObjectAgent(iFirst, iSecond, iName) {}
ZYLPrtHandleAgent::~ZYLPrtHandleAgent() = default;
ZYLMathPoint ZYLPrtHandleAgent::GetOrigin() { return _origin; }
void ZYLPrtHandleAgent::SetOrigin(const ZYLMathPoint& iOrigin) { _origin = iOrigin; }
ZYLUnicodeString ZYLPrtHandleAgent::GetLabel() { return _label; }
void ZYLPrtHandleAgent::SetLabel(const ZYLUnicodeString& iLabel) { _label = iLabel; }
void ZYLPrtHandleAgent::SetAnchorPoint(int iAnchor) { _anchor = iAnchor; }

ZYL3DRep* ZYLPrtHandleAgent::BuildSpec3DRep() {
  ZYLPrtUITraceEntry("ZYLPrtHandleAgent::BuildSpec3DRep");
  return BuildTraced("ZYLPrtHandleAgent::BuildSpec3DRep", [this]() -> ZYL3DRep* {
    auto* rep = new ZYL3DCustomRep;
    // Label, origin and anchor are read at build time, so a later SetLabel or SetAnchorPoint needs
    // another build to show.
    auto text = ZYLMake<ZYL3DAnnotationTextGP>(ZYLPrtFloats(_origin), std::string(_label.ConvertToChar()), _anchor, 0.0f, 1);
    rep->AddGP(text.Get(), kTextAttribute, kAttributeMask);
    rep->SetColorRGBA(kStatusColor[0], kStatusColor[1], kStatusColor[2], kStatusColor[3]);
    return rep;
  });
}

// --- point --------------------------------------------------------------------

ZYLPrtPoint1Agent::ZYLPrtPoint1Agent() = default;
ZYLPrtPoint1Agent::ZYLPrtPoint1Agent(const ZYLString& iName, ZYL3DManipulator::ManipulationStyle iFirst,
                                     ZYL3DManipulator::ManipulationStyle iSecond)
    : ZYLPrtObjectAgent(iFirst, iSecond, iName) {}
ZYLPrtPoint1Agent::~ZYLPrtPoint1Agent() = default;
ZYLMathPoint ZYLPrtPoint1Agent::GetOrigin() { return _origin; }
void ZYLPrtPoint1Agent::SetOrigin(const ZYLMathPoint& iOrigin) { _origin = iOrigin; }

ZYL3DRep* ZYLPrtPoint1Agent::BuildSpec3DRep() {
  ZYLPrtUITraceEntry("ZYLPrtPoint1Agent::BuildSpec3DRep");
  return BuildTraced("ZYLPrtPoint1Agent::BuildSpec3DRep", [this]() -> ZYL3DRep* {
    auto* rep = new ZYL3DCustomRep;
    // The marker primitive takes a list of points; this agent gives it exactly one.
    auto marker = ZYLMake<ZYL3DMarkerGP>(std::vector<ZYLMathPointf>{ZYLPrtFloats(_origin)}, kMarkerSymbol);
    rep->AddGP(marker.Get(), kMarkerAttribute, kAttributeMask);
    rep->SetBoundingElement(ZYL3DBoundingSphere(ZYLPrtFloats(_origin), 0.0f, 1));
    rep->SetHighlightMode(1, 0);
    return rep;
  });
}

// --- arrows on faces ----------------------------------------------------------

ZYLPrtMultiAxisAgent::ZYLPrtMultiAxisAgent() = default;
ZYLPrtMultiAxisAgent::ZYLPrtMultiAxisAgent(const ZYLString& iName, ZYL3DManipulator::ManipulationStyle iFirst,
                                           ZYL3DManipulator::ManipulationStyle iSecond)
    : ZYLPrtObjectAgent(iFirst, iSecond, iName) {}
ZYLPrtMultiAxisAgent::~ZYLPrtMultiAxisAgent() = default;

// Reduces the agent to one arrow but leaves the directions alone. After a SetConfiguration with
// six faces the build takes min(1, 1, 6) = 1 arrow, at the new origin along the first face's
// direction. On a fresh agent nothing is drawn until SetFirstAxis is called too.
void ZYLPrtMultiAxisAgent::SetOrigin(const ZYLMathPoint& iOrigin) {
  _count = 1;
  _origins.assign(1, iOrigin);
}

void ZYLPrtMultiAxisAgent::SetFirstAxis(const ZYLMathDirection& iAxis) {
  _count = 1;
  _directions.assign(1, iAxis);
}

void ZYLPrtMultiAxisAgent::SetConfiguration(ZYLISpecObject_var iFeature) {
  // A null feature, an empty result or a first entry that is not a body leaves the arrows of the
  // previous call in place.
  if (!iFeature) return;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(iFeature->GetImplementationValue("ZYLBody"));
  if (!bodies || bodies->Size() == 0) return;
  // These lists count from 1, so this is the first body; further ones are ignored.
  auto* body = dynamic_cast<ZYLBody*>((*bodies)[1].Get());
  if (!body) return;
  ZYLListPtrZYLCell faces;
  // Dimension 2 selects the faces.
  body->GetAllCells(faces, 2);
  _count = faces.Size();
  // Both lists are sized before the loop so that slot i - 1 belongs to face i. A face whose middle
  // cannot be found is skipped, yet keeps its slot and stays in the count.
  _origins.assign(static_cast<size_t>(_count), ZYLMathPoint());
  _directions.assign(static_cast<size_t>(_count), ZYLMathVector());
  for (int i = 1; i <= faces.Size(); ++i) {
    auto* face = dynamic_cast<ZYLFace*>(faces[i]);
    ZYLSurParam middle;
    if (!ZYLPrtFaceMiddle(face, middle, _origins[static_cast<size_t>(i - 1)])) continue;
    ZYLMathVector normal;
    face->EvalNormal(middle, normal);
    // The surface normal does not tell which side is outside; the face's orientation in its shell
    // gives the sign. A normal (0, 0, 1) with orientation -1 becomes (0, 0, -1).
    short orientation = 1;
    ZYLTopTools::GetShell(body, face, &orientation);
    ZYLMathVector direction = normal * static_cast<double>(orientation);
    // A zero vector has no direction to normalize and is stored as it is.
    if (direction.Norm() > 0.0) direction.Normalize();
    _directions[static_cast<size_t>(i - 1)] = direction;
  }
}

ZYL3DRep* ZYLPrtMultiAxisAgent::BuildSpec3DRep() {
  ZYLPrtUITraceEntry("ZYLPrtMultiAxisAgent::BuildSpec3DRep");
  auto* rep = new ZYL3DCustomRep;
  // The lists are set separately and may differ in length, so only complete pairs are drawn. A
  // negative count is raised to 0 before the cast, which would otherwise turn it into a huge size.
  const size_t arrows = std::min({static_cast<size_t>(std::max(_count, 0)), _origins.size(), _directions.size()});
  for (size_t i = 0; i < arrows; ++i) {
    auto arrow = ZYLMake<ZYL3DFixedArrowGP>(ZYLPrtFloats(_origins[i]), ZYLPrtFloats(_directions[i]), kArrowLength, kArrowHead, 0);
    rep->AddGP(arrow.Get(), kArrowAttribute, kAttributeMask);
  }
  // The sphere is centred on the first arrow, and the test keeps _origins[0] from being read in an
  // empty list. With no arrows the representation is still returned, empty but not null.
  if (arrows > 0) rep->SetBoundingElement(ZYL3DBoundingSphere(ZYLPrtFloats(_origins[0]), 0.0f, 700));
  rep->SetHighlightMode(1, 0);
  return rep;
}
