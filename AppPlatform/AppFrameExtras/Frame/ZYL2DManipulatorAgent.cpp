/*
 * Turns the drag notifications of manipulators into BeginMove, Move and EndMove calls on one held
 * object. UpdateManipulators subscribes OnDrag to three notifications of each manipulator, with
 * the drag step as client data. OnDrag then asks MoveOf for the translation, flattened to the
 * plane or projected on the axis, and passes it on.
 */
#include "ZYL2DManipulatorAgent.h"

#include "ZYLMetaClass.h"
#include "ZYLViewer.h"

ZYLDefineInterface(ZYLIEditMove2D, {0x6a2f41c0, 0x7e19, 0x4b2d, {0x9c, 0x35, 0x18, 0xe4, 0x0a, 0x5d, 0x62, 0x04}});

ZYLImplementClass(ZYL2DManipulatorAgent, ZYLCommand, ZYLImplementation, "ZYLNull", "AppFrameExtras");

namespace {

// Which step of a drag a followed event is (the callback's client data).
enum class DragStep { Begin = 1, Step = 2, End = 3 };

// The step is carried in the pointer value itself, so nothing is allocated or freed; OnDrag casts
// it back.
void* DataOf(DragStep iStep) { return reinterpret_cast<void*>(static_cast<intptr_t>(iStep)); }

}  // namespace

ZYL2DManipulatorAgent::ZYL2DManipulatorAgent(ZYLBaseUnknown* iObject, ZYLCommand* iFather, const char* iName)
    : ZYLCommand(iFather, iName), _object(iObject) {}

// The callbacks lead to this agent, so they must go before it does: a manipulator may outlive it.
ZYL2DManipulatorAgent::~ZYL2DManipulatorAgent() {
  for (Held& held : _manipulators)
    for (ZYLCallback callback : held._callbacks) RemoveAnalyseNotificationCB(callback);
}

HRESULT ZYL2DManipulatorAgent::SetAxis(const ZYLMathPoint2D& iOrigin, const ZYLMathVector2D& iDirection) {
  // A zero vector cannot be normalized. It is refused before any member changes, so an earlier
  // axis stays.
  if (iDirection.SquareNorm() == 0.0) return E_INVALIDARG;
  _origin = iOrigin;
  _direction = iDirection.GetNormalizedVector();
  _onAxis = true;
  return S_OK;
}

HRESULT ZYL2DManipulatorAgent::AddTranslationManipulator(ZYLManipulator* iManipulator) {
  if (!iManipulator) return E_INVALIDARG;
  // Compared by address; a second entry for the same manipulator would be followed separately and
  // send each step twice.
  for (const Held& held : _manipulators)
    if (held._manipulator.Get() == iManipulator) return S_FALSE;
  _manipulators.push_back(Held{ZYLHandler<ZYLManipulator>(iManipulator), {}});
  return S_OK;
}

void ZYL2DManipulatorAgent::UpdateManipulators() {
  const auto method = ZYLCommandMethodOf(&ZYL2DManipulatorAgent::OnDrag);
  for (Held& held : _manipulators) {
    // Already followed, so calling again after an addition subscribes only the new ones.
    if (!held._callbacks.empty()) continue;
    ZYLManipulator* m = held._manipulator.Get();
    const std::pair<ZYLManipulator::Notification, DragStep> steps[] = {
        {ZYLManipulator::BeginManipulateEvent, DragStep::Begin},
        {ZYLManipulator::ManipulateEvent, DragStep::Step},
        {ZYLManipulator::EndManipulateEvent, DragStep::End}};
    for (const auto& [kind, step] : steps)
      held._callbacks.push_back(AddAnalyseNotificationCB(m, m->GetNotification(kind), method, DataOf(step)));
  }
}

ZYLMathTransformation2D ZYL2DManipulatorAgent::MoveOf(ZYLManipulator* iManipulator,
                                                      ZYLNotification* iNotification) const {
  auto* carried = dynamic_cast<ZYLTransformationNotification*>(
      iManipulator->SendCommandSpecificObject(ZYLTransformationNotification::ClassName(), iNotification));
  // Without a transformation to read, the step still reaches the object, with a default one.
  if (!carried) return ZYLMathTransformation2D();
  const ZYLMathVector& moved = carried->GetTransformation().GetVector();
  ZYLMathVector2D inPlane(moved.GetX(), moved.GetY());
  // The dot product gives the length along the axis, which is right only because SetAxis stores a
  // unit vector. For direction (3, 4), stored as (0.6, 0.8), a drag of (5, 0) gives 3 and so the
  // move (1.8, 2.4).
  if (_onAxis) inPlane = (inPlane * _direction) * _direction;
  return ZYLMathTransformation2D(inPlane);
}

void ZYL2DManipulatorAgent::OnDrag(ZYLCommand* iPublisher, ZYLNotification* iNotification,
                                   ZYLCommandClientData iData) {
  auto* manipulator = dynamic_cast<ZYLManipulator*>(iPublisher);
  ZYLIEditMove2D_var edit(_object.Get());
  if (!manipulator || !edit) return;
  const ZYLMathTransformation2D move = MoveOf(manipulator, iNotification);
  switch (static_cast<DragStep>(reinterpret_cast<intptr_t>(iData))) {
    case DragStep::Begin: edit->BeginMove(&move); break;
    case DragStep::Step: edit->Move(&move); break;
    case DragStep::End: edit->EndMove(&move); break;
  }
}
