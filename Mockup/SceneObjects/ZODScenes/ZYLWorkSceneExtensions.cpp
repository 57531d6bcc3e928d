/*
 * Extensions of the scene feature answer the frame's requests for renaming, command availability,
 * removal, the contextual menu and model events, and one more on the viewer's objects passes
 * select/show requests up the path. Changes are announced through ZYLIModelEvents, which
 * ZYLWorkSceneModelEvents serves for the scene and the scenes container alike. Whether a scene may
 * be cut or deleted depends on the document's current scene, kept by ZYLIWorkScenePersistent. A
 * rename is announced after the change, a removal before it. The menu chain is the state that
 * lives between calls.
 */
#include "ZYLWorkSceneExtensions.h"

#include "ZYLDocument.h"
#include "ZYLFrmInteraction.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIModelEvents.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLIWorkScene.h"
#include "ZYLMetaClass.h"
#include "ZYLModelNotifications.h"
#include "ZYLPathElement.h"
#include "ZYLSceneServices.h"
#include "ZYLSpecObject.h"

#include <cstring>
#include <memory>

ZYLImplementClass(ZYLWorkSceneAlias, ZYLBaseUnknown, ZYLDataExtension, "ZYLWorkSceneFeat", "ObjectSceneManagement");
ZYLBindInterface(ZYLIAlias, ZYLWorkSceneAlias);
ZYLImplementClass(ZYLWorkSceneAvailability, ZYLBaseUnknown, ZYLDataExtension, "ZYLWorkSceneFeat",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLICmdAvailabilityMng, ZYLWorkSceneAvailability);
ZYLImplementClass(ZYLWorkSceneLifeCycle, ZYLSpecObjectExt, ZYLDataExtension, "ZYLWorkSceneFeat",
                  "ObjectSceneManagement");
ZYLBindInterface(LifeCycleObject, ZYLWorkSceneLifeCycle);
ZYLDefineInterface(ZYLIWorkSceneSelectShow,
                   {0x7a5e1c43, 0x2b19, 0x4d6e, {0x93, 0x0a, 0x51, 0xc7, 0x2e, 0x84, 0x16, 0x40}});
ZYLImplementClass(ZYLWorkSceneContextualSubMenu, ZYLExtIContextualSubMenu, ZYLDataExtension, "ZYLWorkSceneFeat",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLIContextualSubMenu, ZYLWorkSceneContextualSubMenu);
ZYLImplementClass(ZYLWorkSceneMasterSelectShow, ZYLBaseUnknown, ZYLDataExtension, "ZYL_1000_1",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLIWorkSceneSelectShow, ZYLWorkSceneMasterSelectShow);
ZYLImplementClass(ZYLWorkSceneModelEvents, ZYLExtIModelEvents, ZYLDataExtension, "ZYLWorkSceneFeat",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLIModelEvents, ZYLWorkSceneModelEvents);
ZYLImplementClassNoCreate(ZYLWorkSceneEventsSCENE_ACTIVATEDEvt, ZYLNotification, ZYLImplementation, "ZYLNull",
                          "ObjectSceneManagement");
ZYLImplementClass(ZYLWorkSceneEvents, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "ObjectSceneManagement");

namespace {
// A namespace-scope initialiser is used for its side effect: at load it attaches the model events
// class to the scenes container as well, where the removal of a scene and the paste look for
// ZYLIModelEvents. It has to stay below the class's ZYLImplementClass, since initialisers in one
// source file run in the order written.
[[maybe_unused]] const HRESULT kWorkSceneExtensionsContainerEvents =
    ZYLWorkSceneModelEvents::MetaObject()->SetExtensionOf("ZYLWorkSceneContainer");
// The access persistence of the sub-menu's entries.
constexpr int kWorkSceneExtensionsMenuPersistence = 2;
// The argument of a model notification.
constexpr int kWorkSceneExtensionsNotifyFlag = 1;

// 1 when the scene is the current scene of its document.
bool WorkSceneExtensionsIsCurrent(ZYLBaseUnknown* iScene) {
  ZYLILinkableObject_var linkable(iScene);
  ZYLIWorkScenePersistent_var scenes(linkable ? linkable->GetDocument() : nullptr);
  ZYLIWorkScene_var current = scenes ? scenes->GetCurrentScene() : ZYLIWorkScene_var();
  return current && current->IsEqual(iScene);
}
}  // namespace

// ---------------------------------------------------------------------------

void ZYLWorkSceneAlias::SetAlias(const ZYLUnicodeString& iAlias) {
  ZYLISpecObject_var feature(GetImpl(0));
  if (!feature) return;
  // The name is changed before the events go out, so a listener that reads it back during the call
  // gets the new one.
  feature->SetName(iAlias);
  ZYLObjectsModifySpecEvent(ZYLBaseUnknown_var(GetImpl(0)));
  ZYLObjectsModifySpecEvent(feature->GetFeatContainer());
  if (ZYLIModelEvents_var events(GetImpl(0)); events) {
    ZYLModify modified(GetImpl(0), ZYLModify::ClassId(), kWorkSceneExtensionsNotifyFlag);
    events->Dispatch(modified);
  }
}

ZYLUnicodeString ZYLWorkSceneAlias::GetAlias() {
  ZYLISpecObject_var feature(GetImpl(0));
  return feature ? feature->GetName() : ZYLUnicodeString();
}

// ---------------------------------------------------------------------------

int ZYLWorkSceneAvailability::IsAvailable(ZYLBaseUnknown*, const char* iCommandName) {
  ZYLIWorkScene_var scene(GetImpl(0));
  if (!scene || !scene->GetSceneRoot() || !iCommandName) return 0;
  if (std::strcmp(iCommandName, "Copy") == 0) return 1;
  if (std::strcmp(iCommandName, "Cut") == 0 || std::strcmp(iCommandName, "Delete") == 0)
    return WorkSceneExtensionsIsCurrent(GetImpl(0)) ? 0 : 1;
  return 0;
}

// ---------------------------------------------------------------------------

ZYLWorkSceneLifeCycle::ZYLWorkSceneLifeCycle() = default;
ZYLWorkSceneLifeCycle::~ZYLWorkSceneLifeCycle() = default;

void ZYLWorkSceneLifeCycle::remove(int iFlag) {
  ZYLSpecObject* feature = GetSpecObject();
  if (!feature) return;
  if (iFlag != 0) {
    feature->remove(iFlag, 1);
    return;
  }
  // Holds the scene until the end, so the events carry a living pointer.
  ZYLBaseUnknown_var scene(GetImpl(0));
  // Container and scene are held before anything is removed, as the later steps still need both.
  // The order matters: ZYLDelete and the parent redraw go out while the scene is whole, root and
  // camera follow while their links can still be read, and the feature goes last.
  ZYLBaseUnknown_var container = GetFeatContainer();
  if (!container) return;
  if (ZYLIModelEvents_var events(container.Get()); events) {
    ZYLDelete notification(GetImpl(0));
    events->Dispatch(notification);
  }
  if (ZYLIRedrawEvent_var redraw(this); redraw) redraw->RedrawParent();
  ZYLIWorkScene_var workScene(GetImpl(0));
  if (workScene) {
    // An empty root link is skipped, which the paste relies on: it clears the link of a clipboard
    // scene so that this line finds no product to remove.
    if (LifeCycleObject_var root(workScene->GetSceneRoot().Get()); root) root->remove(0);
    // The scene owns the camera made beside it, which goes with it. A copy
    // of a scene in another container (a clipboard document's) points at
    // the camera of the scene it copies: that one is not its to remove.
    ZYLBaseUnknown_var camera(workScene->GetSceneCamera().Get());
    ZYLISpecObject_var cameraFeature(camera.Get());
    ZYLBaseUnknown_var cameraContainer = cameraFeature ? cameraFeature->GetFeatContainer() : ZYLBaseUnknown_var();
    if (cameraContainer && cameraContainer->IsEqual(container.Get()))
      if (LifeCycleObject_var life(camera.Get()); life) life->remove(1);
  }
  feature->remove(0, 1);
}

// ---------------------------------------------------------------------------

ZYLWorkSceneContextualSubMenu::ZYLWorkSceneContextualSubMenu() = default;
ZYLWorkSceneContextualSubMenu::~ZYLWorkSceneContextualSubMenu() { DeleteMenu(); }

// The member is cleared before the walk, and the successor is read before its predecessor is
// deleted. An empty chain is fine, so the call may be repeated.
void ZYLWorkSceneContextualSubMenu::DeleteMenu() {
  ZYLCmdAccess* entry = _menu;
  _menu = nullptr;
  while (entry) {
    ZYLCmdAccess* next = entry->GetNext();
    entry->SetNext(nullptr);
    delete entry;
    entry = next;
  }
}

// The chain returned stays owned through _menu, so a caller may neither delete it nor use it after
// the next request.
ZYLCmdAccess* ZYLWorkSceneContextualSubMenu::GetContextualSubMenu() {
  DeleteMenu();
  auto edit = std::make_unique<ZYLCmdStarter>(ZYLString("EditScene"));
  edit->SetAccessCommand(ZYLString("EditScene"));
  auto separator = std::make_unique<ZYLCmdSeparator>(ZYLString("Separator1"));
  auto apply = std::make_unique<ZYLCmdStarter>(ZYLString("SceneApply"));
  apply->SetAccessCommand(ZYLString("SceneApply"));
  for (ZYLCmdAccess* entry : {static_cast<ZYLCmdAccess*>(edit.get()), static_cast<ZYLCmdAccess*>(separator.get()),
                              static_cast<ZYLCmdAccess*>(apply.get())})
    entry->SetAccessPersistence(kWorkSceneExtensionsMenuPersistence);
  // Links are made from the tail forward, each release passing ownership to the entry before it,
  // until _menu holds the whole chain. Up to then the unique_ptrs free the entries if something
  // throws.
  separator->SetNext(apply.release());
  edit->SetNext(separator.release());
  _menu = edit.release();
  return _menu;
}

// ---------------------------------------------------------------------------

IID ZYLWorkSceneMasterSelectShow::GetSelectShowIID() { return ZYLIWorkSceneSelectShow::ClassId(); }

int ZYLWorkSceneMasterSelectShow::SelectShow(ZYLPathElement* iPath) {
  if (!iPath) return 0;
  ZYLHandler<ZYLPathElement> copy(iPath->Clone(), ZYLAdopt);
  ZYLBaseUnknown* self = GetImpl(0);
  // The loop counts down on the untouched original, so positions hold while the copy shrinks. With
  // the path {P, S, V, X} and V as this object, X and V are taken off and {P, S} is left. If this
  // object is not in the path and no null element stops the loop, the copy ends up empty and the
  // answer is 0.
  for (int position = iPath->GetSize(); position >= 1; --position) {
    ZYLBaseUnknown* element = iPath->GetElement(position);
    if (!element) break;
    copy->RemoveElement(element);
    if (element == self) break;
  }
  ZYLISelectShow_var above(copy->FindElement(ZYLISelectShow::ClassId()), ZYLAdopt);
  return above ? above->SelectShow(copy.Get()) : 0;
}

// ---------------------------------------------------------------------------

ZYLWorkSceneModelEvents::ZYLWorkSceneModelEvents() = default;
ZYLWorkSceneModelEvents::~ZYLWorkSceneModelEvents() = default;

ZYLWorkSceneEvents::ZYLWorkSceneEvents() = default;
// The base part is default-constructed, so nothing the source has subscribed to is carried over;
// assignment likewise leaves the target as it was.
ZYLWorkSceneEvents::ZYLWorkSceneEvents(const ZYLWorkSceneEvents&) : ZYLEventSubscriber() {}
ZYLWorkSceneEvents& ZYLWorkSceneEvents::operator=(const ZYLWorkSceneEvents&) { return *this; }
ZYLWorkSceneEvents::~ZYLWorkSceneEvents() = default;

// The event's name is the class name of its notification. ZYLWorkScenePersistent subscribes with
// the same text written out as a literal, so renaming the class means changing both.
const char* ZYLWorkSceneEvents::SCENE_ACTIVATED() {
  return ZYLWorkSceneEventsSCENE_ACTIVATEDEvt::MetaObject()->IsA();
}
