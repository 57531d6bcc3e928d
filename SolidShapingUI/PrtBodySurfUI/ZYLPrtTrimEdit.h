// The edition of trims and remove lumps: a double-click on a feature of
// type "Trim" runs ZYLPrtEditTrimCom, an edit command holding the trim
// modify command in edition mode (creation flag 0, type 0; a trim without
// second operand then shows the remove-lump form). ZYLPrtTrimEdit is the
// ZYLIEdit extension of the late type "Trim"; a trim has no in-panel
// editor (bound at load, CreateTIEZYLIEditZYLPrtTrimEdit).
#ifndef ZYLPrtTrimEdit_h
#define ZYLPrtTrimEdit_h

#include "ZYLIEdit.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtModifyTrimCom.h"

class ZYLPrtEditTrimCom : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditTrimCom(const ZYLISpecObject_var& iTrim);
  ~ZYLPrtEditTrimCom() override;
  ZYLPrtEditTrimCom(const ZYLPrtEditTrimCom&) = delete;
  ZYLPrtEditTrimCom& operator=(const ZYLPrtEditTrimCom&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLPrtModifyTrimCom* GetModifyTrim() const { return _modify; }

 private:
  ZYLPrtModifyTrimCom* _modify;
};

class ZYLPrtTrimEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtTrimEdit();
  ~ZYLPrtTrimEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
  ZYLBaseUnknown* GetInPanelEditor() override;
};


#endif
