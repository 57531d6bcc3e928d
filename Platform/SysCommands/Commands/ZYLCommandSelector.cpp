/*
 * Keeps one selector, made on first request and made anew after a deletion, and announces
 * activations through its callback manager.
 */
#include "ZYLCommandSelector.h"

#include "ZYLDictionary.h"

ZYLImplementClassNoCreate(ZYLNotifyActivated, ZYLNotification, ZYLImplementation, "ZYLNull", "SysCommands");
ZYLImplementClassNoCreate(ZYLCommandSelector, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "SysCommands");

namespace {
ZYLCommandSelector* gSelector = nullptr;
}

ZYLCommandSelector* ZYLCommandSelector::GetCommandSelectorInstance() {
  if (!gSelector) gSelector = new ZYLCommandSelector;
  return gSelector;
}

void ZYLCommandSelector::DeleteCommandSelectorInstance() {
  if (gSelector) gSelector->Release();
  gSelector = nullptr;
}

void ZYLCommandSelector::NotifyActivation() {
  ZYLNotifyActivated notification;
  // Keeps the selector alive through the dispatch even if a callback calls
  // DeleteCommandSelectorInstance.
  AddRef();
  GetCallbackManager()->DispatchCallbacks(ZYLNotifyActivated::ClassName(), &notification, this);
  Release();
}
