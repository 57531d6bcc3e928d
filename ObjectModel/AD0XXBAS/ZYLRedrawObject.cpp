/*
 * Carries out redraw requests for one object through the controllers that show it. Redraw only
 * puts the object in each controller's update list, whereas RedrawNodeVisu and RedrawChildren work
 * on its nodes and update the container at once. RedrawParent follows the graph links upwards and
 * calls Redraw for the instances it finds there. Controllers without elements for the object are
 * skipped.
 */
#include "ZYLRedrawObject.h"

#include "ZYLIGraphInterfaces.h"
#include "ZYLNavigController.h"
#include "ZYLNodeExtension.h"
#include "ZYLNavigElementSupport.h"

#include <memory>
#include <vector>

ZYLImplementClass(ZYLRedrawObjectEvtRedrawNotificationEvt, ZYLNotification, ZYLImplementation, "ZYLNull",
                  "ObjectModelerBase");
ZYLImplementClass(ZYLRedrawObject, ZYLEventSubscriber, ZYLDataExtension, "ZYLBaseUnknown", "ObjectModelerBase");
ZYLBindInterface(ZYLIRedrawEvent, ZYLRedrawObject);

namespace {

// The controllers of the process, held while a request walks them.
std::vector<ZYLHandler<ZYLNavigController>> Controllers() {
  // A list of its own with handlers, so that a controller leaving the process list during a walk
  // does not disturb the loop.
  std::vector<ZYLHandler<ZYLNavigController>> controllers;
  if (const ZYLListPtrZYLBaseUnknown* all = ZYLNavigController::GetControllers())
    for (ZYLBaseUnknown* controller : *all) controllers.emplace_back(static_cast<ZYLNavigController*>(controller));
  return controllers;
}

}  // namespace

ZYLRedrawObject::ZYLRedrawObject() = default;
ZYLRedrawObject::~ZYLRedrawObject() = default;

const char* ZYLRedrawObject::EvtRedrawNotification() { return ZYLRedrawObjectEvtRedrawNotificationEvt::ClassName(); }

const char* ZYLRedrawObject::GetRedrawNotification() { return EvtRedrawNotification(); }

void ZYLRedrawObject::Redraw() {
  ZYLBaseUnknown_var object(Object());
  // The element list serves only as a test whether the controller shows the object; the unique_ptr
  // deletes it, as the other methods do with theirs.
  for (auto& controller : Controllers())
    if (std::unique_ptr<ZYLListValZYLBaseUnknown_var> shown{controller->GetAssociatedElements(object)})
      controller->PutInUpdateList(object);
}

void ZYLRedrawObject::CBRedraw(const char*, void*, ZYLNotification*, void*, ZYLCallback) { Redraw(); }

HRESULT ZYLRedrawObject::RedrawParent() {
  ZYLBaseUnknown_var object(Object());
  bool told = false;
  for (auto& controller : Controllers()) {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> nodes{controller->GetAssociatedElements(object)};
    if (!nodes) continue;
    for (const ZYLBaseUnknown_var& element : *nodes) {
      ZYLIGraphNode_var node(element.Get());
      if (!node) continue;
      const int parents = node->GetParentLinkCount();
      // Parent links are numbered from 1. A parent reached over several links or in several
      // controllers is told once for each.
      for (int i = 1; i <= parents; ++i) {
        ZYLIGraphLink_var link(node->GetParentLink(i));
        ZYLINavigElement_var father(link ? link->GetFatherNode() : nullptr);
        ZYLNavigInstance* instance = father ? father->GetAssociatedInstance() : nullptr;
        if (!instance) continue;
        if (ZYLIRedrawEvent_var redraw{instance->GetReference().Get()}) {
          redraw->Redraw();
          told = true;
        }
      }
    }
  }
  return told ? S_OK : E_FAIL;
}

HRESULT ZYLRedrawObject::RedrawNodeVisu() {
  ZYLBaseUnknown_var object(Object());
  bool changed = false;
  for (auto& controller : Controllers()) {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> nodes{controller->GetAssociatedElements(object)};
    if (!nodes) continue;
    bool here = false;
    for (const ZYLBaseUnknown_var& node : *nodes) {
      auto* extension = ZYLElementOf<ZYLNodeExtension>(node);
      if (!extension) continue;
      ZYLNavigDepthKeeper depth(controller);
      if (extension->UpdateText()) here = true;
      // Kept apart from the text update: joined by ||, the icon would be left out whenever the
      // text reported a change.
      if (extension->UpdateIcon()) here = true;
    }
    // One update per controller, after all its nodes, and none when no text or icon reported a
    // change.
    if (here && controller->GetContainer()) {
      controller->GetContainer()->Update();
      controller->GetContainer()->SetMarked(0);
      changed = true;
    }
  }
  // E_FAIL therefore also covers an object whose nodes were found but reported no change.
  return changed ? S_OK : E_FAIL;
}

HRESULT ZYLRedrawObject::RedrawChildren() {
  ZYLBaseUnknown_var object(Object());
  bool done = false;
  for (auto& controller : Controllers()) {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> nodes{controller->GetAssociatedElements(object)};
    if (!nodes) continue;
    for (const ZYLBaseUnknown_var& node : *nodes)
      if (auto* extension = ZYLElementOf<ZYLNodeExtension>(node)) extension->UpdateChildren();
    // Unlike RedrawNodeVisu, this updates the container whenever the controller returned a list,
    // whether or not a node in it had the extension.
    if (ZYLINavigContainer* container = controller->GetContainer()) {
      container->Update();
      container->SetMarked(0);
      done = true;
    }
  }
  return done ? S_OK : E_FAIL;
}
