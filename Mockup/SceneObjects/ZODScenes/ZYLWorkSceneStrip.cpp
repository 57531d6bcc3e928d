/*
 * Scrolls the strip of scene thumbnails sideways and tells whether there is anything to scroll.
 * GetManipulatorAgent sets up a handle along x; BeginMove takes the bounds, _upper from the room
 * and _lower from the extent, and Move shifts SceneStripOffset between them and notifies the
 * scenes container. The sum of the bounds is negative when the strip is wider than its room, which
 * is the test IsSceneSelectMovable makes on fresh values. Move works with the bounds of the last
 * BeginMove, so it has to come after it.
 */
#include "ZYLWorkSceneStrip.h"

#include "ZYL2DReps.h"
#include "ZYL2DVisuHandle.h"
#include "ZYLApplicationFrame.h"
#include "ZYLCameraTools.h"
#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIModelEvents.h"
#include "ZYLISpecObject.h"
#include "ZYLIWorkScene.h"
#include "ZYLMetaClass.h"
#include "ZYLModelNotifications.h"
#include "ZYLWorkScenePersistent.h"

#include <cmath>

ZYLImplementClass(ZYLWorkSceneSelectMove2D, ZYLBaseUnknown, ZYLDataExtension, "ZYLWorkSceneFeat",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLIEditMove2D, ZYLWorkSceneSelectMove2D);

namespace {
// The share of the viewer's width the strip may take.
constexpr float kWorkSceneStripRoom = 0.25f;
// The width of one scene in the strip, and the step of a scroll.
constexpr float kWorkSceneStripSceneWidth = 20.0f;
constexpr double kWorkSceneStripStep = 10.0;
// The handle's index, manipulation style and style.
constexpr int kWorkSceneStripHandleIndex = 2;
constexpr int kWorkSceneStripHandleManipulation = 2;
constexpr int kWorkSceneStripHandleStyle = 0;
// The argument of a model notification.
constexpr int kWorkSceneStripNotifyFlag = 1;

// A quarter of the current viewer's width; false without a viewer.
bool WorkSceneStripRoom(float& oRoom) {
  ZYLFrmLayout* layout = ZYLFrmLayout::GetCurrentLayout();
  ZYLFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  ZYL3DViewer* viewer = window ? window->GetViewer() : nullptr;
  if (!viewer) return false;
  int width = 0, height = 0;
  viewer->GetGraphicSize(width, height);
  oRoom = kWorkSceneStripRoom * static_cast<float>(width);
  return true;
}

// The document's scenes container: the last member of its compound
// container that is a kind of ZYLWorkSceneContainer.
ZYLBaseUnknown_var WorkSceneStripContainer(ZYLDocument* iDocument) {
  ZYLBaseUnknown_var found;
  ZYLBaseUnknown_var compound = iDocument ? iDocument->GetCompoundContainer() : ZYLBaseUnknown_var();
  if (!compound) return found;
  for (const ZYLBaseUnknown_var& member : ZYLCameraListMembers(ZYLIContainer_var(compound.Get()).Get(), "ZYLIContainer"))
    if (member->GetImpl(0)->IsAKindOf("ZYLWorkSceneContainer")) found = member;
  return found;
}

// The count is made signed before callers subtract 1: an empty container then gives -1, not a huge
// unsigned number.
int WorkSceneStripSceneCount(const ZYLBaseUnknown_var& iContainer) {
  return static_cast<int>(ZYLCameraListMembers(ZYLIContainer_var(iContainer.Get()).Get(), "ZYLIWorkScene").size());
}
}  // namespace

ZYLWorkSceneSelectMove2D::ZYLWorkSceneSelectMove2D() = default;
ZYLWorkSceneSelectMove2D::~ZYLWorkSceneSelectMove2D() = default;

ZYL2DManipulatorAgent* ZYLWorkSceneSelectMove2D::GetManipulatorAgent() {
  ZYLISpecObject_var feature(GetImpl(0));
  ZYLBaseUnknown_var container = feature ? feature->GetFeatContainer() : ZYLBaseUnknown_var();
  auto* agent = new ZYL2DManipulatorAgent(GetImpl(0));
  agent->SetAxis(ZYLMathPoint2D(0.0, 0.0), ZYLMathVector2D(1.0, 0.0));
  ZYLI2DGeoVisu_var visu(container.Get());
  if (ZYLRep* rep = visu ? visu->GiveRep() : nullptr) {
    ZYLHandler<ZYL2DVisuHandle> handle(new ZYL2DVisuHandle(agent, "LineHandle", kWorkSceneStripHandleIndex,
                                                           kWorkSceneStripHandleManipulation, rep,
                                                           kWorkSceneStripHandleStyle, nullptr),
                                       ZYLAdopt);
    // The handle sits at the origin and points along x, matching Move, which reads the
    // displacement as the x of the transformed origin.
    handle->SetPosition(ZYLMathPoint2D(0.0, 0.0), ZYLMathVector2D(1.0, 0.0), ZYLMathVector2D(0.0, 1.0));
    agent->AddTranslationManipulator(handle.Get());
    agent->UpdateManipulators();
  }
  return agent;
}

void ZYLWorkSceneSelectMove2D::BeginMove(const ZYLMathTransformation2D* iMove) {
  float room = 0.0f;
  // Without a viewer the bound of the earlier drag stays, or 0 before the first one.
  if (WorkSceneStripRoom(room)) _upper = room;
  ZYLILinkableObject_var linkable(GetImpl(0));
  auto* document = linkable ? dynamic_cast<ZYLDocument*>(linkable->GetDocument()) : nullptr;
  if (!document || !document->GetCompoundContainer()) return;
  // With 21 scenes the lower bound is 20 * -20 = -400; a viewer 1200 wide gives an upper bound of
  // 300, so the sum is -100 and the strip can scroll. An empty container gives +20, which counts
  // as fitting.
  if (ZYLBaseUnknown_var container = WorkSceneStripContainer(document); container)
    _lower = static_cast<float>(WorkSceneStripSceneCount(container) - 1) * -kWorkSceneStripSceneWidth;
  if (_upper + _lower < 0.0f) Move(iMove);
}

void ZYLWorkSceneSelectMove2D::Move(const ZYLMathTransformation2D* iMove) {
  // The reset does not depend on the displacement, so it comes before the null check of iMove.
  if (_upper + _lower > 0.0f) {
    if (SceneStripOffset != 0.0f) SceneStripOffset = 0.0f;
    return;
  }
  if (!iMove) return;
  double x = ((*iMove) * ZYLMathPoint2D(0.0, 0.0)).GetX();
  if (x != 0.0) {
    // Dividing by the whole part keeps each step between 10 and just under 20, however long the
    // drag: 3.5 gives 3.5 * 10 / 3 = 11.67, and -25 gives -10. A drag shorter than one unit has a
    // whole part of 0 and must stop before the division.
    const double whole = std::fabs(std::trunc(x));
    if (whole == 0.0) return;
    x = x * kWorkSceneStripStep / whole;
  }
  const float value = static_cast<float>(x) + SceneStripOffset;
  // A step that would reach or pass a bound is dropped, not cut short: at 295 with an upper bound
  // of 300, a step of 10 leaves the offset at 295. Written as a negation, the test also rejects a
  // value that is not a number.
  if (!(_lower < value && value < _upper)) return;
  // Set before the notification, so that whatever redraws during Dispatch reads the new offset.
  SceneStripOffset = value;
  ZYLISpecObject_var feature(GetImpl(0));
  ZYLBaseUnknown_var container = feature ? feature->GetFeatContainer() : ZYLBaseUnknown_var();
  if (ZYLIModelEvents_var events(container.Get()); events) {
    ZYLModify modified(container->GetImpl(0), ZYLModify::ClassId(), kWorkSceneStripNotifyFlag);
    events->Dispatch(modified);
  }
}

int IsSceneSelectMovable() {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  auto* document = editor ? dynamic_cast<ZYLDocument*>(editor->GetDocument()) : nullptr;
  if (!document) return 0;
  float room = 0.0f;
  if (!WorkSceneStripRoom(room)) return 0;
  ZYLIWorkScenePersistent_var scenes(document);
  if (!scenes || scenes->GetCurrentScene()) return 0;
  ZYLBaseUnknown_var container = WorkSceneStripContainer(document);
  if (!container) return 0;
  const int count = WorkSceneStripSceneCount(container);
  // For a viewer 1200 wide the room is 300: 16 scenes take 15 * 20 = 300 and give 0, 17 scenes
  // take 320 and give 1.
  return room - kWorkSceneStripSceneWidth * static_cast<float>(count - 1) < 0.0f ? 1 : 0;
}
