// The shaft and groove panel: one row per angle, a label and the angle
// parameter's editor (spinner, no label of its own). The editors write the
// parameters; the panel sends no event of its own (the command, handles
// and preview follow the parameters' change events). Title by type: 5
// "Shaft Definition" ("ShaftTitle"), 6 "Groove Definition" ("GrooveTitle"),
// the resource value first.
//
// Lifetime: the command owns the panel; the layout is built once, by
// Initialize, for the feature given then.
#ifndef ZYLPrtRevolPanel_h
#define ZYLPrtRevolPanel_h

#include "ZYLCkeParamFrame.h"
#include "ZYLISpecObject.h"
#include "ZYLPrtButtonPanel.h"

class ZYLPrtRevolPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  ZYLPrtRevolPanel(const ZYLString& iName, int iType);
  ~ZYLPrtRevolPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void SetRevol(ZYLISpecObject_var iFeature);
  void Initialize();
  int ManageModelCB(int iOn);
  ZYLCkeParamFrame* GetEndEditor() const { return _endEditor; }
  ZYLCkeParamFrame* GetStartEditor() const { return _startEditor; }

 private:
  void BuildLayout();
  ZYLDlgFrame* _main;
  ZYLCkeParamFrame* _endEditor = nullptr;
  ZYLCkeParamFrame* _startEditor = nullptr;
  ZYLDlgLabel* _endLabel = nullptr;
  ZYLDlgLabel* _startLabel = nullptr;
  ZYLISpecObject_var _feature;
  ZYLBaseUnknown_var _publisher;
};

#endif
