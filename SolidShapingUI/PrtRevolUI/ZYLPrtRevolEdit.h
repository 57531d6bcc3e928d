// The edition of shafts and grooves: a double-click on a shaft (groove)
// runs an edit command holding the revolution modify command in edit mode,
// type 5 (6), on the feature. ZYLPrtRevolEditComp answers the sketches of a
// revolution's profile (ZYLIEditComponent).
#ifndef ZYLPrtRevolEdit_h
#define ZYLPrtRevolEdit_h

#include "ZYLIEdit.h"
#include "ZYLIEditComponent.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtModifyRevolCom.h"

class ZYLPrtEditRevolCom : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtEditRevolCom(const ZYLISpecObject_var& iFeature, ZYLPrtModifyRevolCom* iModify);
  ~ZYLPrtEditRevolCom() override;
  ZYLPrtEditRevolCom(const ZYLPrtEditRevolCom&) = delete;
  ZYLPrtEditRevolCom& operator=(const ZYLPrtEditRevolCom&) = delete;
  ZYLPrtModifyRevolCom* GetModifyRevol() const { return _modify; }

 private:
  ZYLPrtModifyRevolCom* _modify;
};

class ZYLPrtEditShaftCom : public ZYLPrtEditRevolCom {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditShaftCom(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtEditShaftCom() override;
};

class ZYLPrtEditGrooveCom : public ZYLPrtEditRevolCom {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditGrooveCom(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtEditGrooveCom() override;
};

class ZYLPrtShaftEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtShaftEdit();
  ~ZYLPrtShaftEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
};

class ZYLPrtGrooveEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtGrooveEdit();
  ~ZYLPrtGrooveEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
};

class ZYLPrtRevolEditComp : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtRevolEditComp();
  ~ZYLPrtRevolEditComp() override;
  ZYLListValZYLBaseUnknown_var* GetComponent();
};

// The sketches among a profile's elements, in order (a new list the
// caller owns; empty without a profile).
ZYLListValZYLBaseUnknown_var* ZYLPrtProfileSketches(const ZYLISpecObject_var& iProfile);

#endif
