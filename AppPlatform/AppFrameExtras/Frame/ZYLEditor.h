// Base class of property and settings editors. A property editor picks its
// object out of the selection (ExtractFromSelection), builds its page and
// commits or cancels it on a list of objects; a settings editor builds its
// page (BuildSettingFrame), shows, commits, cancels or resets repositories.
// A subclass overrides what it does; the base's operations do nothing and
// answer neutral values: no title, no workshop, code 0, no undo, and every
// document accepted.
//
// Lifetime: reference counted (a factory makes it with count 1); pages are
// children of the dialog frame they were built in, never the editor's.
#ifndef ZYLEditor_h
#define ZYLEditor_h

#include "ZYLImplementationAdapter.h"
#include "ZYLString.h"
#include "ZYLUnicodeString.h"

class ZYLDlgFrame;
class ZYLDocument;
class ZYLSettingRepository;

class ZYLEditor : public ZYLImplementationAdapter {
  ZYLDeclareClass;

 public:
  ZYLEditor();
  ~ZYLEditor() override;

  virtual void BuildSettingFrame(ZYLDlgFrame* iParent);
  virtual void CloseWindowFromEditor();
  virtual ZYLUnicodeString GetEditorTitle();
  virtual void SetPropertyValue(ZYLSettingRepository* iRepository, int iMode);
  virtual void SetUserSettingsValue(ZYLSettingRepository* iRepository);
  virtual void ResetUserSettingsValue();
  virtual void CommitModification(ZYLSettingRepository* iRepository);
  virtual void CommitModification(ZYLListValZYLBaseUnknown_var* iObjects);
  virtual void CancelModification(ZYLSettingRepository* iRepository);
  virtual void CancelModification(ZYLListValZYLBaseUnknown_var* iObjects);
  // Fills oExtracted (when given) with the members of iSelection this editor
  // handles; the base handles none and leaves the list as it is.
  virtual void ExtractFromSelection(ZYLListValZYLBaseUnknown_var* oExtracted, ZYLListValZYLBaseUnknown_var* iSelection);
  virtual ZYLBoolean QueryAcceptDocument(ZYLDocument* iDocument);
  // A property editor builds its page inside the dialog's frame; the base
  // builds none. The page's title: none for the base.
  virtual void BuildPage(ZYLDlgFrame* iParent);
  virtual ZYLUnicodeString GetPageTitle();
  virtual void SetEditorSize(int iSize);
  virtual ZYLBoolean GetUndoFromEditor();
  virtual ZYLString GetWorkshopName();
  virtual int GetEditorCode();

 protected:
  ZYLEditor(const ZYLEditor&);
  ZYLEditor& operator=(const ZYLEditor&);
};

#endif
