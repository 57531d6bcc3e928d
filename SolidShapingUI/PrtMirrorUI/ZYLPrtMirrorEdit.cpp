/*
 * Opens an existing mirror for editing: the extension's Activate wraps the mirror in an edit
 * command, whose constructor creates the modify command, gives it the mirror and highlights the
 * plane. From then on the modify command handles the picks and the panel.
 */
#include "ZYLPrtMirrorEdit.h"

#include <new>

#include "ZYLMetaClass.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtEditMirrorCommand, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtMirrorEdit, ZYLExtIEdit, ZYLDataExtension, "Mirror", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtMirrorEdit);

namespace {
constexpr int kEdition = 0;
}  // namespace

ZYLPrtEditMirrorCommand::ZYLPrtEditMirrorCommand(const ZYLISpecObject_var& iMirror)
    : ZYLPrtEditCmd(iMirror, new ZYLPrtModifyMirrorCommand(kEdition)),
      _modify(dynamic_cast<ZYLPrtModifyMirrorCommand*>(GetModifyCommand())) {
  ZYLPrtUITraceEntry("ZYLPrtEditMirrorCommand::ZYLPrtEditMirrorCommand");
  // The edit command's handle holds the modify command from here on.
  if (_modify) {
    // Gives up the reference that came with new; _modify is then a plain pointer, valid only as
    // long as the base class holds the command.
    _modify->Release();
    // Must precede HighLightSpec, which reads the mirror stored here.
    _modify->SetMirror(iMirror);
    _modify->HighLightSpec();
  }
  ZYLPrtUITraceEntry("ZYLPrtEditMirrorCommand::ZYLPrtEditMirrorCommand - OK");
}

ZYLPrtEditMirrorCommand::~ZYLPrtEditMirrorCommand() {
  ZYLPrtUITraceEntry("ZYLPrtEditMirrorCommand::~ZYLPrtEditMirrorCommand");
  _modify = nullptr;
}

const char* ZYLPrtEditMirrorCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtEditMirrorCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtMirrorEdit::ZYLPrtMirrorEdit() = default;
ZYLPrtMirrorEdit::~ZYLPrtMirrorEdit() = default;

ZYLCommand* ZYLPrtMirrorEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtMirrorEdit::Activate");
  // A failed allocation returns null to the caller instead of throwing.
  return new (std::nothrow) ZYLPrtEditMirrorCommand(ZYLISpecObject_var(GetImpl(0)));
}

ZYLBaseUnknown* ZYLPrtMirrorEdit::GetInPanelEditor() {
  ZYLPrtUITraceEntry("ZYLPrtMirrorEdit::GetInPanelEditor");
  return nullptr;
}
