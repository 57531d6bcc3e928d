// The panel of the thickness: the editor of its value parameter (it writes
// the parameter itself) and the faces to thicken counted as "Face" lines.
// Each change of the value or of the list shows the thickness's dimension
// again.
//
// Lifetime: SetThickness before Initialize (the widgets built once, with a
// thickness); SetThickness with null drops the subscription; widgets
// released with the panel.
#ifndef ZYLPrtCreateThickPanel_h
#define ZYLPrtCreateThickPanel_h

#include "ZYLCkeParamFrame.h"
#include "ZYLPrtButtonPanel.h"
#include "ZYLPrtSelector.h"
#include "ZYLPrtSubscriptions.h"

class ZYLPrtCreateThickPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateThickPanel(const ZYLString& iName);
  ~ZYLPrtCreateThickPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  void Initialize();
  void BuildLayout();
  void SetThickness(ZYLISpecObject_var iThickness);
  // One "Face" line more or fewer, then the dimensions shown again unless
  // iShow is false (a run of changes shows them once, at its end).
  void SetObjectList(const ZYLString& iKind, bool iShow = true);
  void DelElemObjectList(const ZYLString& iKind, bool iShow = true);
  void ManageModelCB(int iAdd);
  void UpdateOffset(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateDim();

  ZYLPrtSelectObject* GetFaceList() const { return _faces; }
  ZYLCkeParamFrame* GetValueFrame() const { return _value; }

 private:
  ZYLString Text(const char* iKey, const char* iDefault) const;
  ZYLCkeParamFrame* _value = nullptr;
  ZYLPrtSelectObject* _faces = nullptr;
  ZYLDlgLabel* _valueLabel = nullptr;
  ZYLDlgLabel* _facesLabel = nullptr;
  ZYLISpecObject_var _thickness;
  ZYLPrtSubscriptions _subscription;
};

#endif
