/*
 * Gives state commands access to the selection sets of whichever editor is current. Each getter
 * looks the editor up again at every call, so no set is cached and a change of editor takes effect
 * at once. The methods that add to or empty the sets go through these getters and do nothing when
 * no editor is current.
 */
#include "ZYLMMUIStateCommand.h"

#include "ZYLApplicationFrame.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLMMUIStateCommand, ZYLStateCommand, ZYLImplementation, "ZYLNull", "MechModelerUI");

ZYLMMUIStateCommand::ZYLMMUIStateCommand(const ZYLString& iName, ZYLDlgEngBehavior iBehavior, int iMode)
    : ZYLStateCommand(iName, iBehavior, iMode) {}

ZYLMMUIStateCommand::~ZYLMMUIStateCommand() = default;

ZYLSO* ZYLMMUIStateCommand::GetCSO() const {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  return editor ? editor->GetCSO() : nullptr;
}

ZYLHSO* ZYLMMUIStateCommand::GetHSO() const {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  return editor ? editor->GetHSO() : nullptr;
}

ZYLSO* ZYLMMUIStateCommand::GetPSO() const {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  return editor ? editor->GetPSO() : nullptr;
}

ZYLSO* ZYLMMUIStateCommand::GetISO() const {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  return editor ? editor->GetISO() : nullptr;
}

ZYLPathElement* ZYLMMUIStateCommand::AddInHSO(ZYLBaseUnknown* iObject) {
  ZYLHSO* hso = GetHSO();
  if (!hso || !iObject) return nullptr;
  ZYLPathElement* path = nullptr;
  if (auto* given = dynamic_cast<ZYLPathElement*>(iObject)) {
    // A path given by the caller is cloned, so the set receives a path object of its own. To take
    // it out later, use the path answered here, not the one passed in.
    path = given->Clone();
  } else {
    path = new ZYLPathElement(iObject);
  }
  hso->AddElement(path);
  return path;
}

// Adds the object as it is, without wrapping it in a path, and answers nothing to remove it by.
void ZYLMMUIStateCommand::AddInISO(ZYLBaseUnknown* iObject) {
  if (ZYLSO* iso = GetISO(); iso && iObject) iso->AddElement(iObject);
}

// The current and interactive sets keep their contents; what AddInISO added must be removed
// separately.
void ZYLMMUIStateCommand::EmptySO() {
  if (ZYLHSO* hso = GetHSO()) hso->Empty();
  if (ZYLSO* pso = GetPSO()) pso->Empty();
}
