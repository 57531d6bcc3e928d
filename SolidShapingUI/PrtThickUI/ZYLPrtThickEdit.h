// The thickness's edit extension and edit command: editing a thickness
// runs the thickness modify command in edition mode (0) on it.
#ifndef ZYLPrtThickEdit_h
#define ZYLPrtThickEdit_h

#include "ZYLIEdit.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLPrtModifyThickCom.h"

class ZYLPrtEditThickCom : public ZYLPrtEditCmd {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtEditThickCom(const ZYLISpecObject_var& iFeature);
  ~ZYLPrtEditThickCom() override;
  ZYLPrtEditThickCom(const ZYLPrtEditThickCom&) = delete;
  ZYLPrtEditThickCom& operator=(const ZYLPrtEditThickCom&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLPrtModifyThickCom* GetModifyCommand() const { return _modify; }

 private:
  ZYLPrtEditThickCom(const ZYLISpecObject_var& iFeature, ZYLPrtModifyThickCom* iModify);
  ZYLPrtModifyThickCom* _modify;
};

class ZYLPrtThickEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  ZYLPrtThickEdit();
  ~ZYLPrtThickEdit() override;
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
  ZYLBaseUnknown* GetInPanelEditor() override;
};

#endif
