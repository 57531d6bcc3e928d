/*
 * Opens an existing face fillet for editing by wrapping the face modify command in an edit
 * command. The extension's Activate creates the edit command on its own feature; the constructor
 * then swaps what is shown, builds the modify command and gives it the fillet. The destructor
 * swaps the display back, so the edit command's lifetime bounds the change.
 */
#include "ZYLPrtFaceFilletEdit.h"

#include "ZYLMetaClass.h"
#include "ZYLPrtFacePicks.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtEditFaceFilletCommand, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");
ZYLImplementClass(ZYLPrtFaceFilletEdit, ZYLExtIEdit, ZYLDataExtension, "FaceFillet", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtFaceFilletEdit);

namespace {
constexpr int kEditMode = 0;
}  // namespace

// Static because it runs before the object's bases are built. The two strings are static too, so
// the address passed on stays valid after the return.
ZYLPrtModifyFaceFilletCommand* ZYLPrtEditFaceFilletCommand::MakeModify(const ZYLISpecObject_var& iFeature) {
  static const ZYLString part("PART");
  static const ZYLString shape("SHAPE");
  const bool inBody = ZYLPrtInsideABody(iFeature) == 1;
  if (!inBody) ZYLPrtSwapShown(iFeature, true);
  return new ZYLPrtModifyFaceFilletCommand(kEditMode, inBody ? &part : &shape);
}

// Delegates so that the one modify command made here reaches both the base class and the typed
// member _modify.
ZYLPrtEditFaceFilletCommand::ZYLPrtEditFaceFilletCommand(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditFaceFilletCommand(iFeature, MakeModify(iFeature)) {}

ZYLPrtEditFaceFilletCommand::ZYLPrtEditFaceFilletCommand(const ZYLISpecObject_var& iFeature,
                                                         ZYLPrtModifyFaceFilletCommand* iModify)
    : ZYLPrtEditCmd(iFeature, iModify), _modify(iModify) {
  ZYLPrtUITraceEntry("ZYLPrtEditFaceFilletCommand::ZYLPrtEditFaceFilletCommand");
  SetRepeatMode(0);
  // The edit command's handle holds the modify command from here on.
  _modify->Release();
  // Still usable after the release above, because the base class's handle keeps the modify command
  // alive.
  _modify->SetFillet(iFeature);
}

// Undoes the swap only for a fillet outside a body, the same test that decided on it at the start.
ZYLPrtEditFaceFilletCommand::~ZYLPrtEditFaceFilletCommand() {
  ZYLPrtUITraceEntry("ZYLPrtEditFaceFilletCommand::~ZYLPrtEditFaceFilletCommand");
  if (ZYLISpecObject_var feature = GetFeature(); feature && !ZYLPrtInsideABody(feature))
    ZYLPrtSwapShown(feature, false);
  // Only nulled, not released: this pointer gave up its own reference in the constructor.
  _modify = nullptr;
}

const char* ZYLPrtEditFaceFilletCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtEditFaceFilletCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtFaceFilletEdit::ZYLPrtFaceFilletEdit() = default;
ZYLPrtFaceFilletEdit::~ZYLPrtFaceFilletEdit() = default;

ZYLCommand* ZYLPrtFaceFilletEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtFaceFilletEdit::Activate");
  return new ZYLPrtEditFaceFilletCommand(ZYLISpecObject_var(GetImpl(0)));
}

ZYLBaseUnknown* ZYLPrtFaceFilletEdit::GetInPanelEditor() {
  ZYLPrtUITraceEntry("ZYLPrtFaceFilletEdit::GetInPanelEditor");
  return nullptr;
}
