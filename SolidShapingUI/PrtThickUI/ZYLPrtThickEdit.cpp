/*
 * Opens the thickness modify command when a thickness is edited. ZYLPrtThickEdit answers the edit
 * request for the feature it extends by creating a ZYLPrtEditThickCom, which creates the modify
 * command, passes it to its base and gives it the feature.
 */
#include "ZYLPrtThickEdit.h"

#include "ZYLMetaClass.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtEditThickCom, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtThickEdit, ZYLExtIEdit, ZYLDataExtension, "Thickness", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtThickEdit);

namespace {
constexpr int kEditMode = 0;
}  // namespace

// Delegates so that a single new object reaches both the base class and _modify.
ZYLPrtEditThickCom::ZYLPrtEditThickCom(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditThickCom(iFeature, new ZYLPrtModifyThickCom(kEditMode)) {}

ZYLPrtEditThickCom::ZYLPrtEditThickCom(const ZYLISpecObject_var& iFeature, ZYLPrtModifyThickCom* iModify)
    : ZYLPrtEditCmd(iFeature, iModify), _modify(iModify) {
  ZYLPrtUITraceEntry("ZYLPrtEditThickCom::ZYLPrtEditThickCom");
  SetRepeatMode(0);
  // The edit command's handle holds the modify command from here on.
  _modify->Release();
  // _modify remains usable after the Release above because the base holds its own reference. The
  // destructor therefore just nulls the pointer.
  _modify->SetThickness(iFeature);
}

ZYLPrtEditThickCom::~ZYLPrtEditThickCom() { _modify = nullptr; }

// Level 0 names this class; each higher level is passed on one lower, so level 1 asks for level 0
// of the base.
const char* ZYLPrtEditThickCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtEditThickCom";
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtThickEdit::ZYLPrtThickEdit() = default;
ZYLPrtThickEdit::~ZYLPrtThickEdit() = default;

ZYLCommand* ZYLPrtThickEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtThickEdit::Activate");
  return new ZYLPrtEditThickCom(ZYLISpecObject_var(GetImpl(0)));
}

ZYLBaseUnknown* ZYLPrtThickEdit::GetInPanelEditor() { return nullptr; }
