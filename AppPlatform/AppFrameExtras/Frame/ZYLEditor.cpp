/*
 * Gives the editor operations bodies that do nothing or return a fixed answer, so a subclass can
 * leave out those it has no use for. None of them reads its arguments, so null pointers pass
 * through harmlessly.
 */
#include "ZYLEditor.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLEditor, ZYLImplementationAdapter, ZYLImplementation, "ZYLNull", "AppFrameExtras");

ZYLEditor::ZYLEditor() = default;
ZYLEditor::~ZYLEditor() = default;
ZYLEditor::ZYLEditor(const ZYLEditor& iOther) : ZYLImplementationAdapter(iOther) {}
// Copies nothing, not even the base part, unlike the copy constructor.
ZYLEditor& ZYLEditor::operator=(const ZYLEditor&) { return *this; }

void ZYLEditor::BuildSettingFrame(ZYLDlgFrame*) {}
void ZYLEditor::CloseWindowFromEditor() {}
ZYLUnicodeString ZYLEditor::GetEditorTitle() { return ZYLUnicodeString(); }
void ZYLEditor::SetPropertyValue(ZYLSettingRepository*, int) {}
void ZYLEditor::SetUserSettingsValue(ZYLSettingRepository*) {}
void ZYLEditor::ResetUserSettingsValue() {}
void ZYLEditor::CommitModification(ZYLSettingRepository*) {}
// Overriding just one of the two overloads in a subclass hides the other from calls made through
// the subclass type.
void ZYLEditor::CommitModification(ZYLListValZYLBaseUnknown_var*) {}
void ZYLEditor::CancelModification(ZYLSettingRepository*) {}
void ZYLEditor::CancelModification(ZYLListValZYLBaseUnknown_var*) {}
void ZYLEditor::ExtractFromSelection(ZYLListValZYLBaseUnknown_var*, ZYLListValZYLBaseUnknown_var*) {}
ZYLBoolean ZYLEditor::QueryAcceptDocument(ZYLDocument*) { return 1; }
void ZYLEditor::BuildPage(ZYLDlgFrame*) {}
ZYLUnicodeString ZYLEditor::GetPageTitle() { return ZYLUnicodeString(); }
void ZYLEditor::SetEditorSize(int) {}
ZYLBoolean ZYLEditor::GetUndoFromEditor() { return 0; }
ZYLString ZYLEditor::GetWorkshopName() { return ZYLString(); }
int ZYLEditor::GetEditorCode() { return 0; }
