// The edition of thick surfaces: a double-click on a thick surface runs an
// edit command holding the thick-surface modify command in edit mode (no
// remembered offsets applied) on the feature.
#ifndef ZYLPrtOffsetEdit_h
#define ZYLPrtOffsetEdit_h

#include "ZYLIEdit.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtModifyOffsetCom.h"

class ZYLPrtOffsetEditCom : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtOffsetEditCom(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtOffsetEditCom() override;
  ZYLPrtOffsetEditCom(const ZYLPrtOffsetEditCom&) = delete;
  ZYLPrtOffsetEditCom& operator=(const ZYLPrtOffsetEditCom&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLPrtModifyOffsetCom* GetModifyOffset() const { return _modify; }

 private:
  ZYLPrtModifyOffsetCom* _modify;
};

class ZYLPrtOffsetEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtOffsetEdit();
  ~ZYLPrtOffsetEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
};

#endif
