// A property editor as the property dialog drives it: it picks out of the
// selection the objects it edits (filling the output list), builds its page
// inside a frame of the dialog, and commits it when the user applies. The
// slots forward to the editor's ZYLEditor operations, in this order:
// ExtractFromSelection, BuildPage, SetPropertyValue, CommitModification,
// CancelModification, CloseWindowFromEditor, GetPageTitle, SetEditorSize,
// GetUndoFromEditor.
//
// Lifetime: the page BuildPage makes is a child of the given frame; the
// editor that made it releases it.
#ifndef ZYLIEditProperties_h
#define ZYLIEditProperties_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLDlgFrame;
class ZYLSettingRepository;

class ZYLIEditProperties : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIEditProperties);

 public:
  virtual void ExtractFromSelection(ZYLListValZYLBaseUnknown_var* oExtracted,
                                    ZYLListValZYLBaseUnknown_var* iSelection) = 0;
  virtual void BuildPage(ZYLDlgFrame* iParent) = 0;
  virtual void SetPropertyValue(ZYLSettingRepository* iRepository, int iMode) = 0;
  virtual void CommitModification(ZYLListValZYLBaseUnknown_var* iObjects) = 0;
  virtual void CancelModification(ZYLListValZYLBaseUnknown_var* iObjects) = 0;
  virtual void CloseWindowFromEditor() = 0;
  virtual ZYLUnicodeString GetPageTitle() = 0;
  virtual void SetEditorSize(int iSize) = 0;
  virtual ZYLBoolean GetUndoFromEditor() = 0;
};
ZYLDeclareHandler(ZYLIEditProperties);

template <class T>
class TIEZYLIEditProperties : public ZYLTie<ZYLIEditProperties, T> {
 public:
  using ZYLTie<ZYLIEditProperties, T>::ZYLTie;
  void ExtractFromSelection(ZYLListValZYLBaseUnknown_var* oExtracted,
                            ZYLListValZYLBaseUnknown_var* iSelection) override {
    this->Target()->ExtractFromSelection(oExtracted, iSelection);
  }
  void BuildPage(ZYLDlgFrame* iParent) override { this->Target()->BuildPage(iParent); }
  void SetPropertyValue(ZYLSettingRepository* iRepository, int iMode) override {
    this->Target()->SetPropertyValue(iRepository, iMode);
  }
  void CommitModification(ZYLListValZYLBaseUnknown_var* iObjects) override {
    this->Target()->CommitModification(iObjects);
  }
  void CancelModification(ZYLListValZYLBaseUnknown_var* iObjects) override {
    this->Target()->CancelModification(iObjects);
  }
  void CloseWindowFromEditor() override { this->Target()->CloseWindowFromEditor(); }
  ZYLUnicodeString GetPageTitle() override { return this->Target()->GetPageTitle(); }
  void SetEditorSize(int iSize) override { this->Target()->SetEditorSize(iSize); }
  ZYLBoolean GetUndoFromEditor() override { return this->Target()->GetUndoFromEditor(); }
};

#endif
