// The rectangular pattern's panel. Two tab pages of "CartesianPattern":
// "Direction1" (the mode combo "FirstDrivingBy" and the editors
// "FirstNumber", "FirstSpacing", "FirstLength" in "FirstFrameDirection1";
// the direction field "FraRefDir1" and "FirstReverse" in
// "SecondFrameDirection1") and "Direction2" (likewise "SecondDrivingBy",
// "SecondNumber", "SecondSpacing", "SecondLength", "FraRefDir2",
// "SecondReverse"); the item field "FraItem" and "CheckDesignIntent" in
// "RefItemFrame"; in the More frame the rows and the rotation angle
// ("RowInFirstDirection", "RowInSecondDirection", "RotationAngle" in
// "PositionningDefinition"). Per direction a mode (0 count and length, 1
// count and spacing, 2 spacing and length; the pattern's combo values,
// unset opening as 1) chooses which two values the user drives; the third
// follows (ZYLPrtPatternPanel), the item's row stays within the count; the
// rows are independent. Texts from the resource file named after the
// class. Each change reaches the command as its panel event; a request of
// a direction's reference shows that direction's page.
//
// Lifetime: the modify command owns it.
#ifndef ZYLPrtCreateRectangularPatternPanel_h
#define ZYLPrtCreateRectangularPatternPanel_h

#include "ZYLIPrtPattern.h"
#include "ZYLPrtPatternPanel.h"
#include "ZYLPrtSelector.h"

// The recomputation of one direction: in mode 1 (count and spacing) a
// changed count or spacing drives the length (N - 1) S; in mode 2 (spacing
// and length) a changed spacing or length drives the count trunc(L / S) + 1;
// in mode 0 (count and length) a changed count or length drives the spacing
// L / (N - 1); in mode 3 (complete crown, circular) a changed count or
// length drives the spacing L / N. Which: 'N', 'S' or 'L' changed. Answers the value driven
// ('N', 'S', 'L') with ioN, ioS or ioL updated, or 0 when nothing is driven:
// another combination, or a value that cannot be computed (S with one
// instance, N with a spacing of 0 or a count that would not fit an int),
// which is then left as it is.
char ZYLPrtPatternDrive(int iMode, char iChanged, int& ioN, double& ioS, double& ioL);

// The access states a mode gives (number, step, length): 3 driven by the
// user, 1 computed (mode 3: only the count driven).
void ZYLPrtPatternAccess(int iMode, int oAccess[3]);

class ZYLPrtCreateRectangularPatternPanel : public ZYLPrtPatternPanel {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateRectangularPatternPanel(const ZYLString& iName);
  ~ZYLPrtCreateRectangularPatternPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  void Initialize();
  ZYLISpecObject_var SetRectPattern(ZYLISpecObject_var iPattern);
  int GetNumber1Value() { return Count(Number0); }
  int GetNumber2Value() { return Count(Number1); }
  double GetStep1Value() { return Stored(Step0); }
  double GetStep2Value() { return Stored(Step1); }
  double GetLength1Value() { return Stored(Length0); }
  double GetLength2Value() { return Stored(Length1); }
  int GetNumberUValue() { return Count(Row0); }
  int GetNumberVValue() { return Count(Row1); }
  double GetAngleXYValue() { return Stored(Angle); }
  void SetItemName(ZYLISpecObject_var iItem);
  void SetDirection1Name(ZYLISpecObject_var iDirection);
  void SetDirection2Name(ZYLISpecObject_var iDirection);
  int GetItemName();
  int GetDirection1Name() { return 1; }
  int GetDirection2Name() { return 1; }
  // 0 for the first direction's page, 1 for the second's.
  int GetSelectedPage() const;
  void ChangeInvert1CheckButton() {}
  void ChangeInvert2CheckButton() {}
  void SetSelectionModeSensitivity(unsigned int iCode);

  // A mode chosen for a direction (1 or 2): 0 for a mode outside 0 to 2.
  int ModifyDrivingby(int iDirection, int iMode);
  int ModifyPattern(const char* iName) override;
  int ModifyPatternPropagateDefinition(const char* iName) override;
  int ModifyCheckInvert(const char* iName);
  int ModifyReference(const char* iName);
  // The design-intent flag from "CheckDesignIntent".
  int CheckDesignIntent();
  void DisplayInPanel() override;
  void GetNumberParm(ZYLICkeParm_var& oFirst, ZYLICkeParm_var& oSecond);
  void GetStepParm(ZYLICkeParm_var& oFirst, ZYLICkeParm_var& oSecond);
  void GetLengthParm(ZYLICkeParm_var& oFirst, ZYLICkeParm_var& oSecond);
  void GetPositionOfOriginSiteParm(ZYLICkeParm_var& oFirst, ZYLICkeParm_var& oSecond);
  void GetPropagateAngleParm(ZYLICkeParm_var& oAngle);

  ZYLISpecObject_var GetItemShown() const { return _refItem->GetFeature(); }
  ZYLISpecObject_var GetDirection1Shown() const { return _refDir[0]->GetFeature(); }
  ZYLISpecObject_var GetDirection2Shown() const { return _refDir[1]->GetFeature(); }
  unsigned int GetSelectionModeSensitivity() const { return _designIntent->GetSensitivity(); }

 protected:
  std::vector<EditorEntry> EditorTable() override;
  const char* SlotName(Slot iSlot) const override;

 private:
  void OnCombo(ZYLCommand* iWidget, ZYLNotification*, ZYLCommandClientData iData);
  void OnReference(ZYLCommand*, ZYLNotification*, ZYLCommandClientData iData);
  void OnReverse(ZYLCommand*, ZYLNotification*, ZYLCommandClientData iData);
  void OnItem(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void OnDesignIntent(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  ZYLIRectPatt_var _pattern;
  ZYLDlgTabContainer* _tabs;
  ZYLDlgTabPage* _page[2];
  ZYLDlgFrame* _modeFrame[2];
  ZYLDlgFrame* _referenceFrame[2];
  ZYLDlgLabel* _caption[2];
  ZYLDlgCombo* _combo[2];
  ZYLPrtSelector* _refDir[2];
  ZYLDlgPushButton* _reverse[2];
  ZYLDlgFrame* _itemFrame;
  ZYLPrtSelector* _refItem;
  ZYLDlgCheckButton* _designIntent;
  ZYLDlgFrame* _positionFrame;
};

#endif
