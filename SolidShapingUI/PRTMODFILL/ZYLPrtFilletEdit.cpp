/*
 * Opens an existing edge fillet for editing by wrapping the modify command that fits its type.
 * Activate builds the edit command, whose constructor first obtains the modify command and then
 * passes it to the base class. For a fillet outside a body, building the command hides the fillet
 * and shows its input, and the destructor reverses this. The edit command therefore has to be
 * destroyed for the display to return to normal.
 */
#include "ZYLPrtFilletEdit.h"

#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtFilletCreation.h"
#include "ZYLPrtModifyFilletCommand.h"
#include "ZYLPrtModifyVarFilletCommand.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClassNoCreate(ZYLPrtEditFilletCommand, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
// Attaches the edit behaviour to features of type EdgeFillet as a data extension, so the fillet
// being edited is the object extended.
ZYLImplementClass(ZYLPrtFilletEdit, ZYLExtIEdit, ZYLDataExtension, "EdgeFillet", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtFilletEdit);

namespace {
constexpr int kEditMode = 0;
constexpr int kConstant = 0;
constexpr int kVariable = 1;

// The modify command of the fillet's type, its display swapped for a
// fillet made on a shape.
ZYLStateCommand* ModifyCommandFor(const ZYLISpecObject_var& iFillet) {
  const bool part = ZYLPrtInABody(iFillet);
  const ZYLString kind(part ? "PART" : "SHAPE");
  if (!part && iFillet) {
    ZYLPrtShowFeature(iFillet, 0);
    ZYLPrtShowFeature(ZYLPrtInputShapeOf(iFillet), 1);
  }
  ZYLIEdgeFillet_var fillet(iFillet.Get());
  // A feature that is no edge fillet gets -1, which matches neither type and leads to the null
  // result below.
  const int type = fillet ? fillet->GetFilletType() : -1;
  if (type == kConstant) {
    ZYLPrtUITraceEntry("Type CONSTANT");
    auto* modify = new ZYLPrtModifyFilletCommand(kEditMode, &kind);
    modify->SetFillet(iFillet);
    return modify;
  }
  if (type == kVariable) {
    ZYLPrtUITraceEntry("Type VARIABLE");
    auto* modify = new ZYLPrtModifyVarFilletCommand(kEditMode, &kind);
    modify->SetFillet(iFillet);
    return modify;
  }
  return nullptr;
}
}  // namespace

// Delegation lets ModifyCommandFor run before the base is constructed, since the base needs the
// command as an argument. The display swap therefore happens before this object exists.
ZYLPrtEditFilletCommand::ZYLPrtEditFilletCommand(const ZYLISpecObject_var& iFeature, const ZYLString*)
    : ZYLPrtEditFilletCommand(iFeature, ModifyCommandFor(iFeature)) {}

ZYLPrtEditFilletCommand::ZYLPrtEditFilletCommand(const ZYLISpecObject_var& iFeature, ZYLStateCommand* iModify)
    : ZYLPrtEditCmd(iFeature, iModify), _fillet(iFeature), _modify(iModify) {
  ZYLPrtUITraceEntry("ZYLPrtEditFilletCommand::ZYLPrtEditFilletCommand");
  SetRepeatMode(0);
  // The base's handle holds the modify command from here on.
  if (_modify) _modify->Release();
}

ZYLPrtEditFilletCommand::~ZYLPrtEditFilletCommand() {
  ZYLPrtUITraceEntry("ZYLPrtEditFilletCommand::~ZYLPrtEditFilletCommand");
  // Repeats the test made when the command was built, so only a fillet whose display was swapped
  // is switched back.
  if (_fillet && !ZYLPrtInABody(_fillet)) {
    ZYLPrtShowFeature(ZYLPrtInputShapeOf(_fillet), 0);
    ZYLPrtShowFeature(_fillet, 1);
  }
  // Only the pointer is cleared: this class gave up its reference in the constructor, and
  // releasing again would drop one it does not own.
  _modify = nullptr;
  _fillet = ZYLISpecObject_var();
}

const char* ZYLPrtEditFilletCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtEditFilletCommand";
  // Each level up is one class further towards the base: level 1 asks for ZYLPrtEditCmd's own
  // name, level 2 for that of its parent.
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtFilletEdit::ZYLPrtFilletEdit() = default;
ZYLPrtFilletEdit::~ZYLPrtFilletEdit() = default;

ZYLCommand* ZYLPrtFilletEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtFilletEdit::Activate");
  return new ZYLPrtEditFilletCommand(ZYLISpecObject_var(GetImpl(0)));
}

ZYLBaseUnknown* ZYLPrtFilletEdit::GetInPanelEditor() {
  ZYLPrtUITraceEntry("ZYLPrtFilletEdit::GetInPanelEditor");
  return nullptr;
}
