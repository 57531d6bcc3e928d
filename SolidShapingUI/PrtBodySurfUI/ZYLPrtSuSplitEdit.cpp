/*
 * Opens the modify command on an existing split or sew surface when its editor extension is
 * activated. Activate builds an edit command from the feature the extension sits on; its
 * constructor creates the modify command in edit mode, and the shared base hands it the feature
 * and has the support checked. The two features differ in the kind passed and the resource name,
 * so common behaviour belongs in the shared base.
 */
#include "ZYLPrtSuSplitEdit.h"

#include "ZYLMetaClass.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtEditSuSplitCom, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClassNoCreate(ZYLPrtEditSewingCom, ZYLPrtEditSuSplitCom, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClassNoCreate(ZYLPrtEditSplitCom, ZYLPrtEditSuSplitCom, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtSewingEdit, ZYLExtIEdit, ZYLDataExtension, "SewSurface", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtSewingEdit);
ZYLImplementClass(ZYLPrtSplitEdit, ZYLExtIEdit, ZYLDataExtension, "Split", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtSplitEdit);

namespace {
constexpr int kEditMode = 0;
constexpr int kSplit = 0;
constexpr int kSewing = 1;
}  // namespace

ZYLPrtEditSuSplitCom::ZYLPrtEditSuSplitCom(const ZYLISpecObject_var& iFeature, ZYLPrtModifySplitCommand* iModify)
    : ZYLPrtEditCmd(iFeature, iModify), _modify(iModify) {
  ZYLPrtUITraceEntry("ZYLPrtEditSuSplitCom::ZYLPrtEditSuSplitCom");
  // The edit command's handle holds the modify command from here on.
  if (!_modify) return;
  // Drops the reference left from new. This must come after the base constructor has taken its
  // own, or the command would be destroyed here.
  _modify->Release();
  // The feature is set before CheckSupport, so the check runs on a command that knows its split.
  _modify->SetSplit(iFeature);
  _modify->CheckSupport();
}

ZYLPrtEditSuSplitCom::~ZYLPrtEditSuSplitCom() {
  ZYLPrtUITraceEntry("ZYLPrtEditSuSplitCom::~ZYLPrtEditSuSplitCom");
  // Only the bare pointer is cleared: the reference belongs to the base class's handle, so a
  // Release here would be one too many.
  _modify = nullptr;
}

ZYLPrtEditSewingCom::ZYLPrtEditSewingCom(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditSuSplitCom(iFeature, new ZYLPrtModifySplitCommand(kEditMode, kSewing)) {}
ZYLPrtEditSewingCom::~ZYLPrtEditSewingCom() = default;

const char* ZYLPrtEditSewingCom::GetResourceFilename(int iLevel) const {
  // Level 0 names this class and each higher level moves one class up: level 1 asks the base for
  // its level 0.
  if (iLevel <= 0) return "ZYLPrtEditSewingCommand";
  return ZYLPrtEditSuSplitCom::GetResourceFilename(iLevel - 1);
}

ZYLPrtEditSplitCom::ZYLPrtEditSplitCom(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditSuSplitCom(iFeature, new ZYLPrtModifySplitCommand(kEditMode, kSplit)) {}
ZYLPrtEditSplitCom::~ZYLPrtEditSplitCom() = default;

const char* ZYLPrtEditSplitCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtEditSplitCommand";
  return ZYLPrtEditSuSplitCom::GetResourceFilename(iLevel - 1);
}

ZYLPrtSewingEdit::ZYLPrtSewingEdit() = default;
ZYLPrtSewingEdit::~ZYLPrtSewingEdit() = default;
ZYLCommand* ZYLPrtSewingEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtSewingEdit::Activate");
  // GetImpl(0) gives the object this extension is attached to, the feature to edit; the path is
  // not used.
  return new ZYLPrtEditSewingCom(ZYLISpecObject_var(GetImpl(0)));
}

ZYLPrtSplitEdit::ZYLPrtSplitEdit() = default;
ZYLPrtSplitEdit::~ZYLPrtSplitEdit() = default;
ZYLCommand* ZYLPrtSplitEdit::Activate(ZYLPathElement*) {
  ZYLPrtUITraceEntry("ZYLPrtSplitEdit::Activate");
  return new ZYLPrtEditSplitCom(ZYLISpecObject_var(GetImpl(0)));
}
