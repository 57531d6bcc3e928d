#include "ZYLWorkSceneUIActivate.h"

#include "ZYLIStorageInterfaces.h"
#include "ZYLIWorkScene.h"
#include "ZYLMetaClass.h"
#include "ZYLMsgCatalog.h"
#include "ZYLWorkScenePersistent.h"

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>

ZYLImplementClass(ZYLWorkSceneUIActivate, ZYLExtIUIActivate, ZYLDataExtension, "ZYLWorkSceneFeat",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLIUIActivate, ZYLWorkSceneUIActivate);

namespace {
// The access persistence of the menu's entries.
constexpr int kWorkSceneUIActivatePersistence = 2;
// The catalog of the sub-menus' titles.
constexpr const char* kWorkSceneUIActivateCatalog = "PRDCmdWorkshop";

// The scene set of the scene's document, or an empty handler.
ZYLIWorkScenePersistent_var WorkSceneUIActivateScenes(ZYLBaseUnknown* iScene) {
  ZYLILinkableObject_var linkable(iScene);
  if (!linkable) return ZYLIWorkScenePersistent_var();
  return ZYLIWorkScenePersistent_var(linkable->GetDocument());
}

template <class T>
std::unique_ptr<T> WorkSceneUIActivateEntry(const char* iName) {
  auto entry = std::make_unique<T>(ZYLString(iName));
  entry->SetAccessPersistence(kWorkSceneUIActivatePersistence);
  if constexpr (std::is_same_v<T, ZYLCmdStarter>) entry->SetAccessCommand(ZYLString(iName));
  return entry;
}

// A titled sub-menu whose children are starters of the given headers,
// chained in that order.
std::unique_ptr<ZYLCmdContainer> WorkSceneUIActivateSubMenu(const char* iName, const char* iTitleKey,
                                                             std::initializer_list<const char*> iHeaders) {
  auto menu = WorkSceneUIActivateEntry<ZYLCmdContainer>(iName);
  menu->SetTitle(
      ZYLMsgCatalog::BuildMessage(kWorkSceneUIActivateCatalog, iTitleKey, nullptr, 0, ZYLUnicodeString("")));
  // The sub-menu owns every entry; the first is its child, the others follow
  // it in the chain.
  ZYLCmdAccess* previous = nullptr;
  for (const char* header : iHeaders) {
    auto entry = WorkSceneUIActivateEntry<ZYLCmdStarter>(header);
    if (!previous) {
      previous = menu->SetChild(std::move(entry));
      continue;
    }
    ZYLCmdAccess* next = menu->AddChild(std::move(entry));
    previous->SetNext(next);
    previous = next;
  }
  return menu;
}
}  // namespace

ZYLWorkSceneUIActivate::ZYLWorkSceneUIActivate() {
  _workshop = ZYLString(kWorkshop);
  _defaultCommand = ZYLString(kDefaultCommand);
}
ZYLWorkSceneUIActivate::~ZYLWorkSceneUIActivate() = default;

void ZYLWorkSceneUIActivate::UIActivate(const ZYLPathElement& iPath) {
  ZYLIWorkScenePersistent_var scenes = WorkSceneUIActivateScenes(GetImpl(0));
  if (!scenes) return;
  ZYLIWorkScene_var previous = scenes->GetCurrentScene();
  ZYLIWorkScene_var next(GetImpl(0));
  ZYLExtIUIActivate::UIActivate(iPath);
  scenes->SwitchScene(previous, next);
}

void ZYLWorkSceneUIActivate::UIDeactivate() {
  ZYLExtIUIActivate::UIDeactivate();
  ZYLIWorkScenePersistent_var scenes = WorkSceneUIActivateScenes(GetImpl(0));
  if (!scenes) return;
  scenes->SwitchScene(scenes->GetCurrentScene(), ZYLIWorkScene_var());
}

ZYLCmdContainer* ZYLWorkSceneUIActivate::GetContextualMenu() {
  ZYLCmdContainer* menu = ZYLExtIUIActivate::GetContextualMenu();
  if (!menu) return nullptr;
  // The chain hangs from its head, which the menu owns; the adapter deletes
  // the rest of the chain with the menu.
  auto head = WorkSceneUIActivateEntry<ZYLCmdSeparator>("SeparatorScene");
  ZYLCmdAccess* last = head.get();
  auto chain = [&last](std::unique_ptr<ZYLCmdAccess> iEntry) {
    ZYLCmdAccess* entry = iEntry.release();
    last->SetNext(entry);
    last = entry;
  };
  chain(WorkSceneUIActivateEntry<ZYLCmdStarter>("PrdMultiRep"));
  chain(WorkSceneUIActivateSubMenu("ActivationDisplay", "Activation",
                                   {"AsmActRep", "AsmDesactRep", "AsmActRepInside", "AsmDesactRepInside"}));
  chain(WorkSceneUIActivateEntry<ZYLCmdSeparator>("SeparatorScene1"));
  chain(WorkSceneUIActivateSubMenu("InOutDisplay", "InOutCont", {"InSide", "OutSide", "AllSide"}));
  menu->AddChild(std::move(head), "Properties");
  menu->AddChild(WorkSceneUIActivateEntry<ZYLCmdStarter>("AsmActRepInside"), "UIActivation");
  return menu;
}
