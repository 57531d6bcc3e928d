// The rectangular pattern's panel, thin: the item and the two direction
// fields (the feature each shows), the page of the direction being picked,
// the two orientation check states, the selection-mode sensitivity, and the
// value entries: a value typed for a count, spacing, length, item position
// or angle is written into the pattern's parameter and the matching event
// sent to the command (the panel changes no other input of the pattern).
//
// Lifetime: the modify command owns it.
#ifndef ZYLPrtCreateRectangularPatternPanel_h
#define ZYLPrtCreateRectangularPatternPanel_h

#include "ZYLIPrtPattern.h"
#include "ZYLPrtButtonPanel.h"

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
  void ClickInvert(int iDirection);
  void ReselectItem();
  void ReselectDirection(int iDirection);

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
};

#endif
