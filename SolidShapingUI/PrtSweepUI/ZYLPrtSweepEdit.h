// The edition of ribs and slots: a double-click on a rib (slot) runs an
// edit command holding the sweep modify command in edition mode, kind 3
// (4), on the feature. ZYLPrtSweepEditComp answers the sketches a sweep
// uses: its profile's, then its centre curve when that is a sketch.
#ifndef ZYLPrtSweepEdit_h
#define ZYLPrtSweepEdit_h

#include "ZYLIEdit.h"
#include "ZYLIEditComponent.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtSweepModifyCmd.h"

class ZYLPrtSweepEditCmd : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtSweepEditCmd(const ZYLISpecObject_var& iFeature, ZYLPrtSweepModifyCmd* iModify);
  ~ZYLPrtSweepEditCmd() override;
  ZYLPrtSweepEditCmd(const ZYLPrtSweepEditCmd&) = delete;
  ZYLPrtSweepEditCmd& operator=(const ZYLPrtSweepEditCmd&) = delete;
  ZYLPrtSweepModifyCmd* GetModifySweep() const { return _modify; }

 private:
  ZYLPrtSweepModifyCmd* _modify;
};

class ZYLPrtRibEditCmd : public ZYLPrtSweepEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtRibEditCmd(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtRibEditCmd() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
};

class ZYLPrtSlotEditCmd : public ZYLPrtSweepEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtSlotEditCmd(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtSlotEditCmd() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
};

class ZYLPrtRibEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtRibEdit();
  ~ZYLPrtRibEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
};

class ZYLPrtSlotEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtSlotEdit();
  ~ZYLPrtSlotEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
};

class ZYLPrtSweepEditComp : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtSweepEditComp();
  ~ZYLPrtSweepEditComp() override;
  ZYLListValZYLBaseUnknown_var* GetComponent();
};

#endif
