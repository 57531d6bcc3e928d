/*
 * Activating the edit extension of a "ThickSurface" feature creates an edit command, which wraps a
 * new thick-surface modify command in mode 0, leaves its ownership to the base's handle and then
 * gives it the feature to edit.
 */
#include "ZYLPrtOffsetEdit.h"

#include "ZYLMetaClass.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtOffsetEditCom, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtOffsetEdit, ZYLExtIEdit, ZYLDataExtension, "ThickSurface", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtOffsetEdit);

namespace {
constexpr int kEditMode = 0;
}  // namespace

ZYLPrtOffsetEditCom::ZYLPrtOffsetEditCom(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditCmd(iFeature, new ZYLPrtModifyOffsetCom(kEditMode, ZYLISpecObject_var())),
      _modify(dynamic_cast<ZYLPrtModifyOffsetCom*>(GetModifyCommand())) {
  ZYLPrtUITraceEntry("ZYLPrtOffsetEditCom::ZYLPrtOffsetEditCom");
  // The edit command's handle holds the modify command from here on.
  if (_modify) _modify->Release();
  SetRepeatMode(0);
  // The modify command was built with an empty feature, so it has nothing to edit until this call.
  if (_modify) _modify->SetOffset(iFeature);
}

ZYLPrtOffsetEditCom::~ZYLPrtOffsetEditCom() {
  ZYLPrtUITraceEntry("ZYLPrtOffsetEditCom::~ZYLPrtOffsetEditCom");
  _modify = nullptr;
}

const char* ZYLPrtOffsetEditCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtEditOffsetCom";
  return ZYLPrtEditCmd::GetResourceFilename(iLevel - 1);
}

ZYLPrtOffsetEdit::ZYLPrtOffsetEdit() = default;
ZYLPrtOffsetEdit::~ZYLPrtOffsetEdit() = default;

// The path is not used: the feature edited is the object this extension sits on.
ZYLCommand* ZYLPrtOffsetEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtOffsetEdit::Activate");
  return new ZYLPrtOffsetEditCom(ZYLISpecObject_var(GetImpl(0)));
}
