/*
 * Lets a shell be edited by running its modify command on it. Activating the edit extension builds
 * an edit command on the extended object; that command's constructor creates the modify command,
 * hands it to the base class and then gives it the shell.
 */
#include "ZYLPrtShellEdit.h"

#include "ZYLMetaClass.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtEditShellCom, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtShellEdit, ZYLExtIEdit, ZYLDataExtension, "Shell", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtShellEdit);

namespace {
constexpr int kEditMode = 0;
}  // namespace

ZYLPrtEditShellCom::ZYLPrtEditShellCom(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditShellCom(iFeature, new ZYLPrtModifyShellCom(kEditMode)) {}

// The base class receives the modify command before the body runs, so the creation reference can
// be given up there. _modify is then a plain pointer that holds no reference.
ZYLPrtEditShellCom::ZYLPrtEditShellCom(const ZYLISpecObject_var& iFeature, ZYLPrtModifyShellCom* iModify)
    : ZYLPrtEditCmd(iFeature, iModify), _modify(iModify) {
  ZYLPrtUITraceEntry("ZYLPrtEditShellCom::ZYLPrtEditShellCom");
  SetRepeatMode(0);
  // The edit command's handle holds the modify command from here on.
  _modify->Release();
  _modify->SetShell(iFeature);
}

ZYLPrtEditShellCom::~ZYLPrtEditShellCom() { _modify = nullptr; }

const char* ZYLPrtEditShellCom::GetResourceFilename(int iLevel) const {
  // Level 0 is this class; level 1 asks the base class for its level 0, and so on upwards.
  if (iLevel <= 0) return "ZYLPrtEditShellCom";
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtShellEdit::ZYLPrtShellEdit() = default;
ZYLPrtShellEdit::~ZYLPrtShellEdit() = default;

ZYLCommand* ZYLPrtShellEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtShellEdit::Activate");
  return new ZYLPrtEditShellCom(ZYLISpecObject_var(GetImpl(0)));
}

ZYLBaseUnknown* ZYLPrtShellEdit::GetInPanelEditor() { return nullptr; }
