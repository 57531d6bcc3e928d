// The edition of splits and sew surfaces: a double-click on a split (sew
// surface) runs an edit command holding the modify command in edit mode,
// kind 0 (1), on the feature; the splitting element is checked before the
// panel shows ("PrtInt3" when it is empty or lost, then "PrtThicknessInp1"
// for a lost B-rep element).
#ifndef ZYLPrtSuSplitEdit_h
#define ZYLPrtSuSplitEdit_h

#include "ZYLIEdit.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtModifySplitCommand.h"

class ZYLPrtEditSuSplitCom : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtEditSuSplitCom(const ZYLISpecObject_var& iFeature, ZYLPrtModifySplitCommand* iModify);
  ~ZYLPrtEditSuSplitCom() override;
  ZYLPrtEditSuSplitCom(const ZYLPrtEditSuSplitCom&) = delete;
  ZYLPrtEditSuSplitCom& operator=(const ZYLPrtEditSuSplitCom&) = delete;
  ZYLPrtModifySplitCommand* GetModifySplit() const { return _modify; }

 private:
  ZYLPrtModifySplitCommand* _modify;
};

class ZYLPrtEditSewingCom : public ZYLPrtEditSuSplitCom {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditSewingCom(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtEditSewingCom() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
};

class ZYLPrtEditSplitCom : public ZYLPrtEditSuSplitCom {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditSplitCom(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtEditSplitCom() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
};

class ZYLPrtSewingEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtSewingEdit();
  ~ZYLPrtSewingEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
};

class ZYLPrtSplitEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtSplitEdit();
  ~ZYLPrtSplitEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
};

#endif
