/*
 * Registers the edit interface with an adapter that answers null everywhere, and turns a
 * double-clicked path into a command by asking the path's leaf object for that interface.
 */
#include "ZYLIEdit.h"

#include "ZYLMetaClass.h"
#include "ZYLPathElement.h"
#include "ZYLStateCommand.h"
#include "ZYLStateEngine.h"

ZYLDefineInterface(ZYLIEdit, {0x51c0e7a2, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x01}});

ZYLImplementClass(ZYLExtIEdit, ZYLBaseUnknown, ZYLDataExtension, "ZYLNull", "AppFrame");
ZYLBindInterface(ZYLIEdit, ZYLExtIEdit);

ZYLExtIEdit::ZYLExtIEdit() = default;
ZYLExtIEdit::~ZYLExtIEdit() = default;

ZYLCommand* ZYLExtIEdit::Activate(ZYLPathElement*) { return nullptr; }
ZYLBaseUnknown* ZYLExtIEdit::GetInPanelEditor() { return nullptr; }
ZYLDialog* ZYLExtIEdit::GetPanelItem(ZYLDialog*, const ZYLString&) { return nullptr; }

ZYLCommand* ZYLEditObject(ZYLPathElement* iPath) {
  if (!iPath || !iPath->GetLeaf()) return nullptr;
  ZYLIEdit_var edit(iPath->GetLeaf());
  if (!edit) return nullptr;
  ZYLCommand* command = edit->Activate(iPath);
  // Only a state command goes to the engine; another kind of command is returned just as Activate
  // left it, and a null one fails the cast and is returned as null.
  if (auto* stateCommand = dynamic_cast<ZYLStateCommand*>(command)) ZYLStateEngine::StartCommand(stateCommand);
  return command;
}
