// The rectangular pattern's panel: the item and the two direction fields
// (the feature each shows), the page of the direction being picked, the two
// orientation check states, the selection-mode sensitivity, and per
// direction a mode choosing which two of count, spacing and length the user
// drives (0 count and length, 1 count and spacing, 2 spacing and length;
// kept in the pattern's combo values, unset opening as 1): the third is
// computed after every change (ZYLPrtPatternDrive) and the item's rows are
// kept within the counts. A value typed is written into the pattern's
// parameter (the lengths are the panel's own), the dependent value
// recomputed, then the matching event sent to the command. The panel adds
// no parameter to the part: the user's parameters are never touched.
//
// Lifetime: the modify command owns it.
#ifndef ZYLPrtCreateRectangularPatternPanel_h
#define ZYLPrtCreateRectangularPatternPanel_h

#include "ZYLIPrtPattern.h"
#include "ZYLPrtButtonPanel.h"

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

class ZYLPrtCreateRectangularPatternPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtCreateRectangularPatternPanel(const ZYLString& iName);
  ~ZYLPrtCreateRectangularPatternPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  void Initialize();
  void SetRectPattern(ZYLISpecObject_var iPattern);
  int GetNumber1Value();
  int GetNumber2Value();
  void SetItemName(ZYLISpecObject_var iItem) { _item = iItem; }
  void SetDirection1Name(ZYLISpecObject_var iDirection) { _direction1 = iDirection; }
  void SetDirection2Name(ZYLISpecObject_var iDirection) { _direction2 = iDirection; }
  int GetSelectedPage() const { return _page; }
  void SetSelectedPage(int iPage) { _page = iPage; }
  void ChangeInvert1CheckButton() { _invert1 = !_invert1; }
  void ChangeInvert2CheckButton() { _invert2 = !_invert2; }
  void SetSelectionModeSensitivity(unsigned int iCode) { _selectionMode = iCode; }

  // The user's entries. Which: "Nb1", "Nb2", "Step1", "Step2", "Length1",
  // "Length2", "Nu", "Nv", "AngleXY"; 0 when unknown or the pattern lacks
  // the parameter.
  int EnterValue(const char* iWhich, double iValue);
  // A mode chosen for a direction (1 or 2): 0 for a mode outside 0 to 2.
  int ModifyDrivingby(int iDirection, int iMode);
  int GetMode(int iDirection) const { return _mode[iDirection == 1 ? 0 : 1]; }
  double GetLength1Value() const { return _length[0]; }
  double GetLength2Value() const { return _length[1]; }
  // The access state of a direction's number (0), step (1) or length (2).
  int GetAccess(int iDirection, int iWhich) const { return _access[iDirection == 1 ? 0 : 1][iWhich]; }
  void ClickInvert(int iDirection);
  void ReselectItem();
  void ReselectDirection(int iDirection);

  // The panel's handlers, by the names of its values and controls:
  // ModifyPattern after a change of "Number1", "Number2", "Step1", "Step2",
  // "Length1" or "Length2" (the dependent value recomputed, then the event
  // sent); ModifyPatternPropagateDefinition after "NumberU", "NumberV" or
  // "Angle" (the event only); ModifyCheckInvert ("Invert1", "Invert2"),
  // ModifyReference ("Reference1", "Reference2") and GetItemName send the
  // matching requests. 0 for another name.
  int ModifyPattern(const char* iName);
  int ModifyPatternPropagateDefinition(const char* iName);
  int ModifyCheckInvert(const char* iName);
  int ModifyReference(const char* iName);
  int GetItemName();
  int GetDirection1Name() { return 1; }
  int GetDirection2Name() { return 1; }
  // The design-intent flag from the check state (1 checked).
  int CheckDesignIntent(int iChecked);
  double GetStep1Value() { return _pattern ? _pattern->GetStep1() : 0.0; }
  double GetStep2Value() { return _pattern ? _pattern->GetStep2() : 0.0; }
  int GetNumberUValue() { return _pattern ? _pattern->GetNu() : 0; }
  int GetNumberVValue() { return _pattern ? _pattern->GetNv() : 0; }
  double GetAngleXYValue() { return _pattern ? _pattern->GetAngleXY() : 0.0; }
  // The pattern's parameters (the lengths are the panel's values, not
  // parameters: their handles stay empty).
  void GetNumberParm(ZYLICkeParm_var& oFirst, ZYLICkeParm_var& oSecond);
  void GetStepParm(ZYLICkeParm_var& oFirst, ZYLICkeParm_var& oSecond);
  void GetLengthParm(ZYLICkeParm_var& oFirst, ZYLICkeParm_var& oSecond);
  void GetPositionOfOriginSiteParm(ZYLICkeParm_var& oFirst, ZYLICkeParm_var& oSecond);
  void GetPropagateAngleParm(ZYLICkeParm_var& oAngle);

  ZYLISpecObject_var GetItemShown() const { return _item; }
  ZYLISpecObject_var GetDirection1Shown() const { return _direction1; }
  ZYLISpecObject_var GetDirection2Shown() const { return _direction2; }
  int GetInvert1Checked() const { return _invert1; }
  int GetInvert2Checked() const { return _invert2; }
  unsigned int GetSelectionModeSensitivity() const { return _selectionMode; }

 private:
  ZYLIRectPatt_var _pattern;
  ZYLISpecObject_var _item, _direction1, _direction2;
  int _page = 0;
  int _invert1 = 0;
  int _invert2 = 0;
  unsigned int _selectionMode = 8;
  int _mode[2] = {1, 1};
  double _length[2] = {0.0, 0.0};
  int _access[2][3] = {{3, 3, 1}, {3, 3, 1}};
  // Recomputes a direction after a change of 'N', 'S' or 'L' and keeps the
  // rows within the counts.
  void Recompute(int iDirection, char iChanged);
};

#endif
