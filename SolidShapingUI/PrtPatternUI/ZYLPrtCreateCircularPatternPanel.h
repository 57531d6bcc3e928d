// The circular pattern's panel ("Crown Pattern"). Two tab pages of
// "EulerianPattern": "AxialReference" (the angular mode combo
// "FirstDrivingby" and its editors "Instance", "AngularSpacing",
// "TotalAngle" in "FirstFrame"; the axis field "FraRefDir" and the
// "Reverse" button in "SecondFrame") and "Crown" (the radial mode combo
// "SecondDrivingBy" and "Circle", "CircleSpacing", "CrownThickness" in
// "CrownFrame"); the item field "FraItem" and "CheckDesignIntent" in
// "RefItemFrame"; in the More frame the rows and the rotation angle
// ("RowinRadialDirection", "RowinAngularDirection", "RotationAngle" in
// "PositionningDefinition") and "RotationStatus".
//
// Modes: angular (the pattern's first combo value) 0 count and total
// angle, 1 count and spacing, 2 spacing and total angle, 3 complete crown
// (the total angle 360, the spacing driven by the formula "funct" =
// 360 deg / count kept in the pattern's "link", only the count editable);
// radial (its second) 0 to 2; unset opens as 1. Leaving the crown makes
// the formula inactive (count and total angle then spreads the instances
// over the total: 360 / (count - 1), left as it is with one instance). A
// radial row of 0 takes the angular row to 0, a non-zero one brings it back
// to 1, and the other way round. Texts from the resource file named after
// the class. Each change reaches the command as its panel event.
//
// Lifetime: the modify command owns it.
#ifndef ZYLPrtCreateCircularPatternPanel_h
#define ZYLPrtCreateCircularPatternPanel_h

#include "ZYLIPrtPattern.h"
#include "ZYLPrtPatternPanel.h"
#include "ZYLPrtSelector.h"

class ZYLPrtCreateCircularPatternPanel : public ZYLPrtPatternPanel {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateCircularPatternPanel(const ZYLString& iName);
  ~ZYLPrtCreateCircularPatternPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  void Initialize();
  ZYLISpecObject_var SetCircPattern(ZYLISpecObject_var iPattern);
  int GetRadialNumberValue() { return Count(Number0); }
  int GetAngularNumberValue() { return Count(Number1); }
  double GetSteprValue() { return Stored(Step0); }
  double GetStepaValue() { return Stored(Step1); }
  double GetLengthrValue() { return Stored(Length0); }
  double GetLengthaValue() { return Stored(Length1); }
  int GetNumberUValue() { return Count(Row0); }
  int GetNumberVValue() { return Count(Row1); }
  double GetAngleXYValue() { return Stored(Angle); }
  void SetAxialText(ZYLISpecObject_var iAxis);
  void SetRefItem(ZYLISpecObject_var iItem);
  int GetAxialText() { return 1; }
  void InvertAxe() {}
  // Checks or unchecks "RotationStatus", silently.
  void ModifyRotate();
  void SetSelectionModeSensitivity(unsigned int iCode);
  int GetSelectedPage() const;
  void SetAPPLYSensitivity(int iState) { SetApplySensitivity(iState); }

  // A mode chosen: direction 1 radial (0 to 2), 2 angular (0 to 3); 0 for
  // another.
  int ModifyDrivingby(int iDirection, int iMode);
  int ModifyPattern(const char* iName) override;
  int ModifyPatternPropagateDefinition(const char* iName) override;
  int ModifyReference(const char* iName);
  int ModifyCheckInvert();
  int ModifyCheckRotate();
  int GetRefItem();
  // The design-intent flag from "CheckDesignIntent".
  int CheckDesignIntent();
  void DisplayInPanel() override;
  void GetNumberParm(ZYLICkeParm_var& oRadial, ZYLICkeParm_var& oAngular);
  void GetStepParm(ZYLICkeParm_var& oRadial, ZYLICkeParm_var& oAngular);
  void GetLengthParm(ZYLICkeParm_var& oRadial, ZYLICkeParm_var& oAngular);
  void GetPositionOfOriginSiteParm(ZYLICkeParm_var& oRadial, ZYLICkeParm_var& oAngular);
  void GetPropagateAngleParm(ZYLICkeParm_var& oAngle);

  ZYLISpecObject_var GetAxisShown() const { return _refDir->GetFeature(); }
  ZYLISpecObject_var GetItemShown() const { return _refItem->GetFeature(); }
  int GetRotationChecked() const { return _rotation->GetState() == ZYLDlgCheck; }
  unsigned int GetSelectionModeSensitivity() const { return _designIntent->GetSensitivity(); }

 protected:
  std::vector<EditorEntry> EditorTable() override;
  const char* SlotName(Slot iSlot) const override;

 private:
  void OnCombo(ZYLCommand* iWidget, ZYLNotification*, ZYLCommandClientData iData);
  void OnReference(ZYLCommand*, ZYLNotification*, ZYLCommandClientData iData);
  void OnReverse(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void OnRotation(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void OnItem(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void OnDesignIntent(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  // The row of iChanged (1 radial, 2 angular) moved: the other follows.
  void KeepRows(int iChanged);
  // The formula of the complete crown, made or activated / deactivated.
  void CrownFormula(bool iActive);
  ZYLICircPatt_var _pattern;
  ZYLDlgTabContainer* _tabs;
  ZYLDlgTabPage* _axialPage;
  ZYLDlgTabPage* _crownPage;
  ZYLDlgFrame* _firstFrame;
  ZYLDlgFrame* _secondFrame;
  ZYLDlgFrame* _crownFrame;
  ZYLDlgFrame* _itemFrame;
  ZYLDlgFrame* _positionFrame;
  ZYLDlgFrame* _rotationFrame;
  ZYLDlgLabel* _angularCaption;
  ZYLDlgLabel* _radialCaption;
  ZYLDlgCombo* _angularCombo;
  ZYLDlgCombo* _radialCombo;
  ZYLPrtSelector* _refDir;
  ZYLDlgPushButton* _reverse;
  ZYLPrtSelector* _refItem;
  ZYLDlgCheckButton* _designIntent;
  ZYLDlgCheckButton* _rotation;
};

#endif
