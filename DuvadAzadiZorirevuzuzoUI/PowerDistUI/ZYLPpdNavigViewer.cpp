/*
 * Wraps a navigation tree box in a dialog frame and sets it up once, in the constructor: depth, no
 * duplicates, centring and the context-menu callback. Afterwards callers drive the tree through
 * the controller or the box itself, both of which this frame hands out while keeping ownership of
 * the box.
 */
#include "ZYLPpdNavigViewer.h"

#include "ZYLGraphContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLNavigBox.h"
#include "ZYLNavigController.h"
#include "ZYLPpdUITrace.h"

#include <string>

ZYLImplementClassNoCreate(ZYLPpdNavigViewer, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "DuvadAzadiZorirevuzuzoUI");

ZYLPpdNavigViewer::ZYLPpdNavigViewer(ZYLDialog* iParent) : ZYLDlgFrame(iParent, "ZYLPpdNavigViewer", ViewerStyle) {
  ZYLPpdUITrace(1).TraPrint(1, "--> ZYLPpdNavigViewer : Constructor\n");
  // The graph style names the container (style 1 here).
  _box = std::make_unique<ZYLNavigBox>(this, "WindowBox", std::to_string(GraphStyle).c_str());
  // The controller, the container and its viewer may each be missing; the setting that depends on
  // one is then skipped.
  if (ZYLNavigController* controller = _box->GetController()) {
    controller->SetDepth(TreeDepth);
    controller->SetNoDuplicate();
  }
  if (ZYLGraphContainer* container = _box->GetGraphContainer())
    if (ZYLGraph* graph = container->GetViewer()) graph->setHorizontalCentered(1);
  _reframeCheck = new ZYLDlgCheckButton(this, "ReframeCheck", 0);
  // Being hidden but checked, the button makes GetReframe return 1 unless code changes its state
  // through GetReframeCheck.
  _reframeCheck->SetState(ZYLDlgCheck);
  _reframeCheck->SetVisibility(ZYLDlgHide);
  AddAnalyseNotificationCB(this, ZYLGraphContextNotification::ClassName(),
                           ZYLCommandMethodOf(&ZYLPpdNavigViewer::ProcessMenu), nullptr);
  ZYLPpdUITrace(1).TraPrint(1, "<-- ZYLPpdNavigViewer : Constructor\n");
}

ZYLPpdNavigViewer::~ZYLPpdNavigViewer() {
  ZYLPpdUITrace(1).TraPrint(1, "--> ZYLPpdNavigViewer : Destructor\n");
  if (_reframeCheck) _reframeCheck->Release();
  _reframeCheck = nullptr;
  // The box was built with this frame as its parent, so it goes before the base frame's destructor
  // runs.
  _box.reset();
  ZYLPpdUITrace(1).TraPrint(1, "<-- ZYLPpdNavigViewer : Destructor\n");
}

ZYLNavigController* ZYLPpdNavigViewer::GetController() const { return _box ? _box->GetController() : nullptr; }

int ZYLPpdNavigViewer::GetReframe() const { return _reframeCheck && _reframeCheck->GetState() == ZYLDlgCheck ? 1 : 0; }

void ZYLPpdNavigViewer::ProcessMenu(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPpdUITrace(2).TraPrint(1, "--> ZYLPpdNavigViewer : ProcessMenu\n");
  ZYLPpdUITrace(2).TraPrint(1, "<-- ZYLPpdNavigViewer : ProcessMenu\n");
}
