/*
 * Opens an existing tritangent fillet for editing: the edit extension's Activate makes an edit
 * command, which wraps a modify command running on the same feature. Whether the fillet lies in a
 * body decides the modify command's kind and whether the shown shapes are swapped. The swap made
 * at construction is reversed in the destructor, so the two belong together.
 */
#include "ZYLPrtTriFilletEdit.h"

#include "ZYLMetaClass.h"
#include "ZYLPrtFacePicks.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtEditTriFilletCommand, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");
ZYLImplementClass(ZYLPrtTriFilletEdit, ZYLExtIEdit, ZYLDataExtension, "TritangentFillet", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtTriFilletEdit);

namespace {
constexpr int kEditMode = 0;
}  // namespace

ZYLPrtModifyTriFilletCommand* ZYLPrtEditTriFilletCommand::MakeModify(const ZYLISpecObject_var& iFeature) {
  static const ZYLString part("PART");
  static const ZYLString shape("SHAPE");
  const bool inBody = ZYLPrtInsideABody(iFeature) == 1;
  if (!inBody) ZYLPrtSwapShown(iFeature, true);
  return new ZYLPrtModifyTriFilletCommand(kEditMode, inBody ? &part : &shape);
}

// Delegates so that MakeModify runs before the base class is constructed, since the base
// constructor already needs the modify command.
ZYLPrtEditTriFilletCommand::ZYLPrtEditTriFilletCommand(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditTriFilletCommand(iFeature, MakeModify(iFeature)) {}

ZYLPrtEditTriFilletCommand::ZYLPrtEditTriFilletCommand(const ZYLISpecObject_var& iFeature,
                                                         ZYLPrtModifyTriFilletCommand* iModify)
    : ZYLPrtEditCmd(iFeature, iModify), _modify(iModify) {
  ZYLPrtUITraceEntry("ZYLPrtEditTriFilletCommand::ZYLPrtEditTriFilletCommand");
  SetRepeatMode(0);
  // The edit command's handle holds the modify command from here on.
  _modify->Release();
  // Has to happen before the modify command builds its chart, which would otherwise lead straight
  // to cancel.
  _modify->SetFillet(iFeature);
}

ZYLPrtEditTriFilletCommand::~ZYLPrtEditTriFilletCommand() {
  ZYLPrtUITraceEntry("ZYLPrtEditTriFilletCommand::~ZYLPrtEditTriFilletCommand");
  // The body test is made again here because the kind is not stored; without a feature there is
  // nothing to swap back.
  if (ZYLISpecObject_var feature = GetFeature(); feature && !ZYLPrtInsideABody(feature))
    ZYLPrtSwapShown(feature, false);
  _modify = nullptr;
}

const char* ZYLPrtEditTriFilletCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtEditTriFilletCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtTriFilletEdit::ZYLPrtTriFilletEdit() = default;
ZYLPrtTriFilletEdit::~ZYLPrtTriFilletEdit() = default;

// Hands a new command to the caller; the feature is the object this extension is attached to, and
// the path is not used.
ZYLCommand* ZYLPrtTriFilletEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtTriFilletEdit::Activate");
  return new ZYLPrtEditTriFilletCommand(ZYLISpecObject_var(GetImpl(0)));
}

ZYLBaseUnknown* ZYLPrtTriFilletEdit::GetInPanelEditor() {
  ZYLPrtUITraceEntry("ZYLPrtTriFilletEdit::GetInPanelEditor");
  return nullptr;
}
