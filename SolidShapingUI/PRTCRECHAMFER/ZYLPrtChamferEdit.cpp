/*
 * Connects the edit action on a "Chamfer" feature to the chamfer modify command. Activate wraps
 * the edited feature in an edit command, whose constructor creates the modify command, passes it
 * to the base class and then gives it the chamfer.
 */
#include "ZYLPrtChamferEdit.h"

#include "ZYLMetaClass.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtEditChamferCommand, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtChamferEdit, ZYLExtIEdit, ZYLDataExtension, "Chamfer", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtChamferEdit);

namespace {
constexpr int kEditMode = 0;
}  // namespace

// Delegates so that one new modify command can reach both the base class and _modify.
ZYLPrtEditChamferCommand::ZYLPrtEditChamferCommand(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditChamferCommand(iFeature, new ZYLPrtModifyChamferCommand(kEditMode)) {}

ZYLPrtEditChamferCommand::ZYLPrtEditChamferCommand(const ZYLISpecObject_var& iFeature,
                                                   ZYLPrtModifyChamferCommand* iModify)
    : ZYLPrtEditCmd(iFeature, iModify), _modify(iModify) {
  ZYLPrtUITraceEntry("ZYLPrtEditChamferCommand::ZYLPrtEditChamferCommand");
  SetRepeatMode(0);
  // The edit command's handle holds the modify command from here on.
  if (_modify) {
    _modify->Release();
    _modify->SetChamfer(iFeature);
  }
}

ZYLPrtEditChamferCommand::~ZYLPrtEditChamferCommand() {
  ZYLPrtUITraceEntry("ZYLPrtEditChamferCommand::~ZYLPrtEditChamferCommand");
  // Only the pointer is cleared; the base class's handle does the releasing.
  _modify = nullptr;
}

// Level 0 or below names this command; level 1 starts at the parent's own name, hence the minus
// one.
const char* ZYLPrtEditChamferCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtEditChamferCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtChamferEdit::ZYLPrtChamferEdit() = default;
ZYLPrtChamferEdit::~ZYLPrtChamferEdit() = default;

ZYLCommand* ZYLPrtChamferEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtChamferEdit::Activate");
  // GetImpl(0) supplies the feature this extension is attached to.
  return new ZYLPrtEditChamferCommand(ZYLISpecObject_var(GetImpl(0)));
}

ZYLBaseUnknown* ZYLPrtChamferEdit::GetInPanelEditor() {
  ZYLPrtUITraceEntry("ZYLPrtChamferEdit::GetInPanelEditor");
  return nullptr;
}
