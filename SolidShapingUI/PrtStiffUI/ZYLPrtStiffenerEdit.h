// The edition of stiffeners: a double-click runs an edit command holding
// the stiffener modify command in edit mode on the feature;
// ZYLPrtStiffenerEditComp answers the sketches of its profile
// (ZYLIEditComponent).
#ifndef ZYLPrtStiffenerEdit_h
#define ZYLPrtStiffenerEdit_h

#include "ZYLIEdit.h"
#include "ZYLIEditComponent.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtStiffenerModifyCmd.h"

class ZYLPrtEditStiffenerCom : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditStiffenerCom(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtEditStiffenerCom() override;
  ZYLPrtEditStiffenerCom(const ZYLPrtEditStiffenerCom&) = delete;
  ZYLPrtEditStiffenerCom& operator=(const ZYLPrtEditStiffenerCom&) = delete;
  ZYLPrtStiffenerModifyCmd* GetModifyStiffener() const { return _modify; }

 private:
  ZYLPrtEditStiffenerCom(const ZYLISpecObject_var& iFeature, ZYLPrtStiffenerModifyCmd* iModify);
  ZYLPrtStiffenerModifyCmd* _modify;
};

class ZYLPrtStiffenerEditExt : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtStiffenerEditExt();
  ~ZYLPrtStiffenerEditExt() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
};

class ZYLPrtStiffenerEditComp : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtStiffenerEditComp();
  ~ZYLPrtStiffenerEditComp() override;
  ZYLListValZYLBaseUnknown_var* GetComponent();
};

#endif
