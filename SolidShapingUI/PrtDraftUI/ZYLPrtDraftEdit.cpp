/*
 * Turns the activation of a draft into an edit command: Activate reads the draft's mode, and the
 * command's constructor makes the modify command, lets the base hold it and then gives it the
 * draft.
 */
#include "ZYLPrtDraftEdit.h"

#include <new>

#include "ZYLMetaClass.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtDraftEditCom, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtDraftEdit, ZYLExtIEdit, ZYLDataExtension, "Draft", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtDraftEdit);

namespace {

constexpr int kEdition = 0;

ZYLPrtDraftModifyCom* ModifyFor(int iMode) { return new ZYLPrtDraftModifyCom(kEdition, iMode); }

}  // namespace

ZYLPrtDraftEditCom::ZYLPrtDraftEditCom(const ZYLISpecObject_var& iDraft, int iMode)
    : ZYLPrtEditCmd(iDraft, ModifyFor(iMode)),
      _modify(dynamic_cast<ZYLPrtDraftModifyCom*>(GetModifyCommand())) {
  ZYLPrtUITraceEntry("ZYLPrtDraftEditCom::ZYLPrtDraftEditCom");
  // The edit command's handle holds the modify command from here on.
  if (_modify) {
    // This drops the reference that new gave, so the base's handle alone keeps the modify command
    // alive and _modify is a borrowed pointer.
    _modify->Release();
    _modify->SetDraft(iDraft);
  }
}

ZYLPrtDraftEditCom::~ZYLPrtDraftEditCom() {
  ZYLPrtUITraceEntry("ZYLPrtDraftEditCom::~ZYLPrtDraftEditCom");
  _modify = nullptr;
}

const char* ZYLPrtDraftEditCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtDraftEditCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtDraftEdit::ZYLPrtDraftEdit() = default;
ZYLPrtDraftEdit::~ZYLPrtDraftEdit() = default;

ZYLCommand* ZYLPrtDraftEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftEdit::Activate");
  ZYLISpecObject_var draft(GetImpl(0));
  ZYLIDraft_var itf(draft.Get());
  // An object without the ZYLIDraft interface is edited in mode 0, the standard one.
  return new (std::nothrow) ZYLPrtDraftEditCom(draft, itf ? itf->GetMode() : 0);
}

ZYLBaseUnknown* ZYLPrtDraftEdit::GetInPanelEditor() { return nullptr; }
