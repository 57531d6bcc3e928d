/*
 * Ties the rectangular, circular and user patterns to the edit mechanism. Activate on an edit
 * extension takes the feature it extends and returns a new edit command for it. That command's
 * public constructor makes the matching modify command in edit mode and delegates to a private
 * one, which passes it to the base and keeps a typed pointer to give it the feature. The three
 * families are built alike, so a change to one usually concerns the other two. A separate
 * extension answers which feature is being edited along with a pattern.
 */
#include "ZYLPrtPatternEdit.h"

#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLPrtEditRectPatternCommand, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");
ZYLImplementClass(ZYLPrtRectPatternEdit, ZYLExtIEdit, ZYLDataExtension, "RectPattern", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtRectPatternEdit);
ZYLImplementClassNoCreate(ZYLPrtEditCircPatternCommand, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");
ZYLImplementClass(ZYLPrtCircPatternEdit, ZYLExtIEdit, ZYLDataExtension, "CircPattern", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtCircPatternEdit);
ZYLImplementClassNoCreate(ZYLPrtEditUserPatternCommand, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");
ZYLImplementClass(ZYLPrtUserPatternEdit, ZYLExtIEdit, ZYLDataExtension, "UserPattern", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtUserPatternEdit);
// The macro names "RectPattern" alone; the other two pattern types are added below, when the
// library's statics are initialised.
ZYLImplementClass(ZYLPrtPatternEditComp, ZYLBaseUnknown, ZYLDataExtension, "RectPattern", "SolidShapingUI");
ZYLBindInterface(ZYLIEditComponent, ZYLPrtPatternEditComp);

namespace {
// Passed to the constructor of each of the three modify commands, which tells them that they work
// on an existing feature.
constexpr int kEditMode = 0;
// Extends the one meta object to the remaining types, so a new pattern type that needs the
// component is added to this list.
bool ExtendTheEditedPatterns() {
  for (const char* type : {"CircPattern", "UserPattern"}) ZYLPrtPatternEditComp::MetaObject()->SetExtensionOf(type);
  return true;
}
// Initialising this constant is what makes the call. Its value is not read, hence the attribute,
// but removing it would leave the component on rectangular patterns only.
[[maybe_unused]] const bool zylEditedPatternsExtended = ExtendTheEditedPatterns();
}  // namespace

// Delegates because the same new command has to reach both the base and _modify; the private
// constructor receives it once as a parameter and uses it twice.
ZYLPrtEditRectPatternCommand::ZYLPrtEditRectPatternCommand(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditRectPatternCommand(iFeature, new ZYLPrtModifyRectangularPatternCommand(kEditMode)) {}

ZYLPrtEditRectPatternCommand::ZYLPrtEditRectPatternCommand(const ZYLISpecObject_var& iFeature,
                                                           ZYLPrtModifyRectangularPatternCommand* iModify)
    : ZYLPrtEditCmd(iFeature, iModify), _modify(iModify) {
  ZYLPrtPatternTrace("ZYLPrtEditRectPatternCommand::ZYLPrtEditRectPatternCommand");
  // The edit command's handle holds the modify command from here on.
  if (_modify) {
    // Gives back the reference left by new, which is possible only now that the base has been
    // built with the command. _modify counts nothing from here on.
    _modify->Release();
    _modify->SetPattern(iFeature);
  }
}

// No Release here: the constructor has already given back its reference, and a second one would
// take away the base's.
ZYLPrtEditRectPatternCommand::~ZYLPrtEditRectPatternCommand() { _modify = nullptr; }

// Level 0 is this class's own resource file; higher levels continue from the base class with one
// level used up, so level 1 asks ZYLPrtEditCmd for its level 0.
const char* ZYLPrtEditRectPatternCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtEditRectPatternCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtRectPatternEdit::ZYLPrtRectPatternEdit() = default;
ZYLPrtRectPatternEdit::~ZYLPrtRectPatternEdit() = default;
// The path is not used: the feature comes from GetImpl(0), the object this extension sits on. The
// new command goes to the caller and nothing of it is kept here.
ZYLCommand* ZYLPrtRectPatternEdit::Activate(ZYLPathElement*) {
  return new ZYLPrtEditRectPatternCommand(ZYLISpecObject_var(GetImpl(0)));
}

ZYLPrtEditCircPatternCommand::ZYLPrtEditCircPatternCommand(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditCircPatternCommand(iFeature, new ZYLPrtModifyCircularPatternCommand(kEditMode)) {}

ZYLPrtEditCircPatternCommand::ZYLPrtEditCircPatternCommand(const ZYLISpecObject_var& iFeature,
                                                           ZYLPrtModifyCircularPatternCommand* iModify)
    : ZYLPrtEditCmd(iFeature, iModify), _modify(iModify) {
  ZYLPrtPatternTrace("ZYLPrtEditCircPatternCommand::ZYLPrtEditCircPatternCommand");
  // Release comes after the base has taken the command and before SetPattern, as for the
  // rectangular pattern; the pointer stays usable through the base's handle.
  if (_modify) {
    _modify->Release();
    _modify->SetPattern(iFeature);
  }
}

ZYLPrtEditCircPatternCommand::~ZYLPrtEditCircPatternCommand() { _modify = nullptr; }

const char* ZYLPrtEditCircPatternCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtEditCircPatternCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtCircPatternEdit::ZYLPrtCircPatternEdit() = default;
ZYLPrtCircPatternEdit::~ZYLPrtCircPatternEdit() = default;
ZYLCommand* ZYLPrtCircPatternEdit::Activate(ZYLPathElement*) {
  return new ZYLPrtEditCircPatternCommand(ZYLISpecObject_var(GetImpl(0)));
}

ZYLPrtEditUserPatternCommand::ZYLPrtEditUserPatternCommand(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditUserPatternCommand(iFeature, new ZYLPrtModifyUserPatternCommand(kEditMode)) {}

ZYLPrtEditUserPatternCommand::ZYLPrtEditUserPatternCommand(const ZYLISpecObject_var& iFeature,
                                                           ZYLPrtModifyUserPatternCommand* iModify)
    : ZYLPrtEditCmd(iFeature, iModify), _modify(iModify) {
  ZYLPrtPatternTrace("ZYLPrtEditUserPatternCommand::ZYLPrtEditUserPatternCommand");
  if (_modify) {
    _modify->Release();
    _modify->SetPattern(iFeature);
  }
}

ZYLPrtEditUserPatternCommand::~ZYLPrtEditUserPatternCommand() { _modify = nullptr; }

// The string must stay equal to the name of the command's resource file, since it is returned as
// it stands for level 0.
const char* ZYLPrtEditUserPatternCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtEditUserPatternCommand";
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtUserPatternEdit::ZYLPrtUserPatternEdit() = default;
ZYLPrtUserPatternEdit::~ZYLPrtUserPatternEdit() = default;
ZYLCommand* ZYLPrtUserPatternEdit::Activate(ZYLPathElement*) {
  return new ZYLPrtEditUserPatternCommand(ZYLISpecObject_var(GetImpl(0)));
}

ZYLPrtPatternEditComp::ZYLPrtPatternEditComp() = default;
ZYLPrtPatternEditComp::~ZYLPrtPatternEditComp() = default;

// Returns a newly allocated list on each call and keeps no pointer to it, so it is the caller's to
// delete.
ZYLListValZYLBaseUnknown_var* ZYLPrtPatternEditComp::GetComponent() {
  ZYLPrtPatternTrace("ZYLPrtPatternEditComp::GetComponent");
  auto* list = new ZYLListValZYLBaseUnknown_var;
  ZYLIPrtPattern_var pattern(GetImpl(0));
  // An object that is no pattern, or a pattern without an item, gives an empty list rather than
  // null.
  if (ZYLISpecObject_var item = pattern ? pattern->GetItem() : ZYLISpecObject_var())
    list->Append(ZYLBaseUnknown_var(item.Get()));
  return list;
}
