// The edition of pads and pockets: a double-click on a pad (pocket) runs
// an edit command holding the pad and pocket modify command in edit mode,
// kind 0 (1) on the feature. ZYLPrtPrismEditComp answers the sketches of a
// prism's profile (ZYLIEditComponent).
#ifndef ZYLPrtPrismEdit_h
#define ZYLPrtPrismEdit_h

#include "ZYLIEdit.h"
#include "ZYLIEditComponent.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtModifyPrismCom.h"

class ZYLPrtEditPrismCom : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtEditPrismCom(const ZYLISpecObject_var& iFeature, ZYLPrtModifyPrismCom* iModify);
  ~ZYLPrtEditPrismCom() override;
  ZYLPrtEditPrismCom(const ZYLPrtEditPrismCom&) = delete;
  ZYLPrtEditPrismCom& operator=(const ZYLPrtEditPrismCom&) = delete;
  ZYLPrtModifyPrismCom* GetModifyPrism() const { return _modify; }

 private:
  ZYLPrtModifyPrismCom* _modify;
};

class ZYLPrtEditPadCom : public ZYLPrtEditPrismCom {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditPadCom(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtEditPadCom() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
};

class ZYLPrtEditPocketCom : public ZYLPrtEditPrismCom {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditPocketCom(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtEditPocketCom() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
};

class ZYLPrtPadEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtPadEdit();
  ~ZYLPrtPadEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
};

class ZYLPrtPocketEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtPocketEdit();
  ~ZYLPrtPocketEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
};

class ZYLPrtPrismEditComp : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtPrismEditComp();
  ~ZYLPrtPrismEditComp() override;
  ZYLListValZYLBaseUnknown_var* GetComponent();
};

#endif
