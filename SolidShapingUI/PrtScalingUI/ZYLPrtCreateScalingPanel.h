// The scaling panel ("ScalingPanel"): the scaling's reference element in
// the field "ObjectFrame" and an editor of its ratio, the scaling's
// "Factor" parameter (the editor writes it as the user types or spins).
// A click on the reference field makes Apply sensitive and sends
// ZYLPrtObjectNotification to the panel's command; OK, Apply, Cancel and
// the window's close go to the command as they come.
//
// Texts (resource file "ZYLPrtCreateScalingPanel"): the title
// "PanelScalingTitle" (the default title kept without it), the labels
// "PanelScalingSupport" ("Reference Support") and "PanelScalingFactor"
// ("Factor").
//
// Initialize builds the widgets once (a command resumed after an
// interruption initializes its panel again) and a ratio editor per
// scaling; later calls show the reference again.
#ifndef ZYLPrtCreateScalingPanel_h
#define ZYLPrtCreateScalingPanel_h

#include "ZYLCkeParamFrame.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLPrtButtonPanel.h"
#include "ZYLPrtSelector.h"

class ZYLPrtCreateScalingPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateScalingPanel(const ZYLString& iName);
  ~ZYLPrtCreateScalingPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  virtual void Initialize();
  virtual void PushOK(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void SelectElement(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void SetObjectList(ZYLISpecObject_var iFeature);
  virtual void Send(ZYLNotification* iNotification);
  virtual void SetScaling(ZYLIScaling_var iScaling);

  ZYLPrtSelector* GetReferenceField() const { return _reference; }
  ZYLCkeParamFrame* GetRatioEditor() const { return _ratio; }
  ZYLDlgLabel* GetRatioLabel() const { return _ratioLabel; }
  ZYLDlgLabel* GetReferenceLabel() const { return _referenceLabel; }
  // The widgets built so far (for the checks of a resumed command).
  int GetWidgetCount() const { return _built; }

 private:
  ZYLDlgLabel* Label(const char* iName, const char* iKey, const char* iDefault);
  ZYLIScaling_var _scaling;
  ZYLIScaling_var _edited;
  ZYLPrtSelector* _reference = nullptr;
  ZYLCkeParamFrame* _ratio = nullptr;
  ZYLDlgLabel* _ratioLabel = nullptr;
  ZYLDlgLabel* _referenceLabel = nullptr;
  int _built = 0;
};

// The scaling's ratio parameter (its "Factor"), null without one.
ZYLICkeParm_var ZYLPrtScalingFactorParm(const ZYLISpecObject_var& iScaling);

#endif
