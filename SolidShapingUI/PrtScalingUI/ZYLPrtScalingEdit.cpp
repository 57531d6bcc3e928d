/*
 * Opens an existing scaling for editing. Activate wraps the scaling behind the extension in a new
 * edit command, whose constructor creates the modify command, gives it the scaling and highlights
 * the support the scaling refers to. The base's handle keeps the modify command alive; _modify is
 * only a typed view of it.
 */
#include "ZYLPrtScalingEdit.h"

#include <new>

#include "ZYLMetaClass.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtEditScalingCommand, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtScalingEdit, ZYLExtIEdit, ZYLDataExtension, "Scaling", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtScalingEdit);

namespace {
constexpr int kEdition = 0;
}  // namespace

// The modify command is created in the base call and read back through GetModifyCommand, since
// members are set only after the base is built. A failed cast leaves _modify null, and the body
// stops before using it.
ZYLPrtEditScalingCommand::ZYLPrtEditScalingCommand(const ZYLISpecObject_var& iScaling)
    : ZYLPrtEditCmd(iScaling, new ZYLPrtModifyScalingCommand(kEdition)),
      _modify(dynamic_cast<ZYLPrtModifyScalingCommand*>(GetModifyCommand())) {
  ZYLPrtUITraceEntry("ZYLPrtEditScalingCommand::ZYLPrtEditScalingCommand");
  if (!_modify) return;
  // The edit command's handle holds the modify command from here on.
  _modify->Release();
  _modify->SetScaling(iScaling);
  ZYLIScaling_var scaling(iScaling.Get());
  if (ZYLISpecObject_var reference = scaling ? scaling->GetSupport() : ZYLISpecObject_var()) {
    _modify->EmptySO();
    // Only the highlight is wanted here, so the path handed back is released at once.
    if (ZYLPathElement* path = _modify->AddInHSO(reference.Get())) path->Release();
  } else {
    _modify->DisplayError(new ZYLPrtContextuelInputError(0x20002, "PrtContextuelInp2", ZYLPrtErrorCatalog));
  }
}

ZYLPrtEditScalingCommand::~ZYLPrtEditScalingCommand() {
  ZYLPrtUITraceEntry("ZYLPrtEditScalingCommand::~ZYLPrtEditScalingCommand");
  _modify = nullptr;
}

// Level 0 names this class; level 1 asks the base class for its level 0, and so on upwards.
const char* ZYLPrtEditScalingCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtEditScalingCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtScalingEdit::ZYLPrtScalingEdit() = default;
ZYLPrtScalingEdit::~ZYLPrtScalingEdit() = default;

ZYLCommand* ZYLPrtScalingEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtScalingEdit::Activate");
  return new (std::nothrow) ZYLPrtEditScalingCommand(ZYLISpecObject_var(GetImpl(0)));
}

ZYLBaseUnknown* ZYLPrtScalingEdit::GetInPanelEditor() {
  ZYLPrtUITraceEntry("ZYLPrtScalingEdit::GetInPanelEditor");
  return nullptr;
}
