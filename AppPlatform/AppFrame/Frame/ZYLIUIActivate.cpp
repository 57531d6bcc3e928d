/*
 * Supplies the default activation, which passes the path to the current editor, and manages the
 * contextual menu the extension owns. The destructor and each new menu request share one teardown
 * routine, so a pointer from GetContextualMenu is good only until the next call.
 */
#include "ZYLIUIActivate.h"

#include "ZYLApplicationFrame.h"
#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLIUIActivate, {0x3b8e27d4, 0x51a0, 0x4c6f, {0x8d, 0x12, 0x7f, 0x90, 0x2e, 0xc4, 0x35, 0x6b}});
ZYLImplementClass(ZYLExtIUIActivate, ZYLBaseUnknown, ZYLDataExtension, "ZYLNull", "AppFrame");

ZYLExtIUIActivate::ZYLExtIUIActivate() = default;
ZYLExtIUIActivate::~ZYLExtIUIActivate() { DeleteMenu(); }

void ZYLExtIUIActivate::UIActivate(const ZYLPathElement& iPath) {
  if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor()) editor->SetUIActiveObject(iPath);
}

void ZYLExtIUIActivate::UIDeactivate() {
  if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor()) editor->SetUIActiveObject(ZYLPathElement());
}

void ZYLExtIUIActivate::DeleteMenu() {
  if (!_menu) return;
  // The chains hanging from the menu's entries are the menu's too.
  for (const auto& child : _menu->GetChildren()) {
    ZYLCmdAccess* entry = child->GetNext();
    // Links are cut before anything is deleted, so neither a child nor a chained entry still
    // points at a freed neighbour; next is read first because the link is then lost.
    child->SetNext(nullptr);
    while (entry) {
      ZYLCmdAccess* next = entry->GetNext();
      entry->SetNext(nullptr);
      delete entry;
      entry = next;
    }
  }
  _menu.reset();
}

ZYLCmdContainer* ZYLExtIUIActivate::GetContextualMenu() {
  DeleteMenu();
  _menu = std::make_unique<ZYLCmdContainer>(ZYLString("ContextualMenu"));
  return _menu.get();
}
