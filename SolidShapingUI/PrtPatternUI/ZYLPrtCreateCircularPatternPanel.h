// The circular pattern's panel ("Crown Pattern"): the item and the axis
// fields, the instance-rotation check state, the selection-mode
// sensitivity, and the two definitions: angular (instances around the
// axis; modes 0 count and total angle, 1 count and spacing, 2 spacing and
// total angle, 3 complete crown: the total angle 360 and the spacing
// 360 / count, only the count editable) and radial (circles; modes 0 to 2).
// The modes are the pattern's combo values (angular the first, radial the
// second; unset opens as 1). A typed value is written into the pattern's
// parameter (the lengths are the panel's own), the dependent value
// recomputed (ZYLPrtPatternDrive), the item's rows kept within the counts
// (a radial row 0 takes the angular row to 0, a non-zero one brings it
// back to 1, and the other way round), then the event sent to the command.
// The panel adds no parameter to the part.
//
// Lifetime: the modify command owns it.
#ifndef ZYLPrtCreateCircularPatternPanel_h
#define ZYLPrtCreateCircularPatternPanel_h

#include "ZYLIPrtPattern.h"
#include "ZYLPrtButtonPanel.h"

class ZYLPrtCreateCircularPatternPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateCircularPatternPanel(const ZYLString& iName);
  ~ZYLPrtCreateCircularPatternPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  void Initialize();
  void SetCircPattern(ZYLISpecObject_var iPattern);
  int GetRadialNumberValue();
  int GetAngularNumberValue();
  void SetAxialText(ZYLISpecObject_var iAxis) { _axis = iAxis; }
  void SetRefItem(ZYLISpecObject_var iItem) { _item = iItem; }
  void ModifyRotate() { _rotate = !_rotate; }
  void SetSelectionModeSensitivity(unsigned int iCode) { _selectionMode = iCode; }
  int GetSelectedPage() const { return 0; }
  void SetAPPLYSensitivity(int iState) { SetApplySensitivity(iState); }

  // The user's entries. Which: "RadialNumber", "AngularNumber", "Stepr",
  // "Stepa", "Lengthr", "Lengtha", "NumberU" (radial row), "NumberV"
  // (angular row), "Angle"; 0 when unknown or the parameter is missing.
  int EnterValue(const char* iWhich, double iValue);
  // A mode chosen: direction 1 radial (0 to 2), 2 angular (0 to 3).
  int ModifyDrivingby(int iDirection, int iMode);
  void ClickRotation();
  void ClickReverse();
  void ReselectItem();
  void ReselectReference();

  // The panel's handlers by the names of its values and controls:
  // ModifyPattern after "RadialNumber", "AngularNumber", "Stepr", "Stepa",
  // "Lengthr", "Lengtha" (recomputed, then the event sent);
  // ModifyPatternPropagateDefinition after "NumberU", "NumberV" (the other
  // row kept consistent) or "Angle"; ModifyReference ("ReferenceAxe"),
  // ModifyCheckInvert, ModifyCheckRotate and GetRefItem send the requests.
  int ModifyPattern(const char* iName);
  int ModifyPatternPropagateDefinition(const char* iName);
  int ModifyReference(const char* iName);
  int ModifyCheckInvert();
  int ModifyCheckRotate();
  int GetRefItem();
  int GetAxialText() { return 1; }
  void InvertAxe() {}
  int CheckDesignIntent(int iChecked);
  double GetSteprValue() { return _pattern ? _pattern->GetStepr() : 0.0; }
  double GetStepaValue() { return _pattern ? _pattern->GetStepa() : 0.0; }
  int GetNumberUValue() { return _pattern ? _pattern->GetNr() : 0; }
  int GetNumberVValue() { return _pattern ? _pattern->GetNa() : 0; }
  double GetAngleXYValue() { return _pattern ? _pattern->GetAngleXY() : 0.0; }
  void GetNumberParm(ZYLICkeParm_var& oRadial, ZYLICkeParm_var& oAngular);
  void GetStepParm(ZYLICkeParm_var& oRadial, ZYLICkeParm_var& oAngular);
  void GetLengthParm(ZYLICkeParm_var& oRadial, ZYLICkeParm_var& oAngular);
  void GetPositionOfOriginSiteParm(ZYLICkeParm_var& oRadial, ZYLICkeParm_var& oAngular);
  void GetPropagateAngleParm(ZYLICkeParm_var& oAngle);

  int GetMode(int iDirection) const { return _mode[iDirection == 1 ? 0 : 1]; }
  double GetLengthrValue() const { return _length[0]; }
  double GetLengthaValue() const { return _length[1]; }
  int GetAccess(int iDirection, int iWhich) const { return _access[iDirection == 1 ? 0 : 1][iWhich]; }
  ZYLISpecObject_var GetAxisShown() const { return _axis; }
  ZYLISpecObject_var GetItemShown() const { return _item; }
  int GetRotationChecked() const { return _rotate; }
  unsigned int GetSelectionModeSensitivity() const { return _selectionMode; }

 private:
  void Recompute(int iDirection, char iChanged);
  void KeepRows(int iChangedRow);
  ZYLICircPatt_var _pattern;
  ZYLISpecObject_var _item, _axis;
  int _rotate = 1;
  unsigned int _selectionMode = 8;
  int _mode[2] = {1, 1};
  double _length[2] = {0.0, 0.0};
  int _access[2][3] = {{3, 3, 1}, {3, 3, 1}};
};

#endif
