/*
 * Opens the trim modify command on an existing trim when its editor extension is activated.
 * Activate wraps the feature in an edit command, which creates the modify command, keeps a typed
 * pointer to it and gives it the trim. The base class's handle owns the modify command, so the
 * pointer is never released on destruction.
 */
#include "ZYLPrtTrimEdit.h"

#include <new>

#include "ZYLMetaClass.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtEditTrimCom, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtTrimEdit, ZYLExtIEdit, ZYLDataExtension, "Trim", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtTrimEdit);

namespace {

constexpr int kEdition = 0;
constexpr int kTrimType = 0;

}  // namespace

ZYLPrtEditTrimCom::ZYLPrtEditTrimCom(const ZYLISpecObject_var& iTrim)
    : ZYLPrtEditCmd(iTrim, new ZYLPrtModifyTrimCom(kEdition, kTrimType)),
      _modify(dynamic_cast<ZYLPrtModifyTrimCom*>(GetModifyCommand())) {
  ZYLPrtUITraceEntry("ZYLPrtEditTrimCom::ZYLPrtEditTrimCom");
  SetRepeatMode(0);
  // The edit command's handle holds the modify command from here on.
  if (_modify) {
    _modify->Release();
    _modify->SetTrim(iTrim);
  }
}

ZYLPrtEditTrimCom::~ZYLPrtEditTrimCom() {
  ZYLPrtUITraceEntry("ZYLPrtEditTrimCom::~ZYLPrtEditTrimCom");
  _modify = nullptr;
}

const char* ZYLPrtEditTrimCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtEditTrimCom";
  // Higher levels are looked up from the base class's meta object: level 1 asks for its level 0.
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtTrimEdit::ZYLPrtTrimEdit() = default;
ZYLPrtTrimEdit::~ZYLPrtTrimEdit() = default;

ZYLCommand* ZYLPrtTrimEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtTrimEdit::Activate");
  // If the edit command itself cannot be allocated, null is returned instead of an exception.
  return new (std::nothrow) ZYLPrtEditTrimCom(ZYLISpecObject_var(GetImpl(0)));
}

ZYLBaseUnknown* ZYLPrtTrimEdit::GetInPanelEditor() { return nullptr; }
