// The edition of drafts: a double-click on a draft runs ZYLPrtDraftEditCom,
// an edit command holding the draft modify command in edit mode with the
// draft's own mode as its reflect-line flag (the standard layout for a
// standard draft, the reflect-line layout for modes 1 and 2, whatever
// DRAFT_REFLECTLINE says). ZYLPrtDraftEdit is the ZYLIEdit extension of
// the late type "Draft"; a draft has no in-panel editor.
#ifndef ZYLPrtDraftEdit_h
#define ZYLPrtDraftEdit_h

#include "ZYLIEdit.h"
#include "ZYLPrtDraftModifyCom.h"
#include "ZYLPrtEditCmd.h"

class ZYLPrtDraftEditCom : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtDraftEditCom(const ZYLISpecObject_var& iDraft, int iMode);
  ~ZYLPrtDraftEditCom() override;
  ZYLPrtDraftEditCom(const ZYLPrtDraftEditCom&) = delete;
  ZYLPrtDraftEditCom& operator=(const ZYLPrtDraftEditCom&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLPrtDraftModifyCom* GetModifyDraft() const { return _modify; }

 private:
  ZYLPrtDraftModifyCom* _modify;
};

class ZYLPrtDraftEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtDraftEdit();
  ~ZYLPrtDraftEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
  ZYLBaseUnknown* GetInPanelEditor() override;
};

#endif
