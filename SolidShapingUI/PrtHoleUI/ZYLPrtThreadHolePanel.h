// The thread definition panel "ThreadPanel" of a threaded hole: its type
// (one entry, "Metric"), the minor diameter, the thread depth, the major
// diameter and the pitch (the hole's own parameters, edited in place; the
// major diameter and pitch editors only when the hole has them) and the
// sense (right- or left-threaded radio buttons; the panel writes only the
// sense). OK, Cancel and closing the window only hide it: typed values stay.
//
// Lifetime: the modify command owns it; it holds the hole from SetFeature
// on; its widgets are its own (released with it).
#ifndef ZYLPrtThreadHolePanel_h
#define ZYLPrtThreadHolePanel_h

#include "ZYLDlgWidgets.h"
#include "ZYLICkeParm.h"
#include "ZYLPrtDialog.h"

class ZYLCkeParamFrame;

class ZYLPrtThreadHolePanel : public ZYLPrtDialog {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtThreadHolePanel(const ZYLString& iName);
  ~ZYLPrtThreadHolePanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  void SetFeature(ZYLBaseUnknown* iHole);
  void BuildLayout();
  void PushOK(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void PushCancel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ModifySens(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);

  ZYLDlgRadioButton* GetRightButton() const { return _right; }
  ZYLDlgRadioButton* GetLeftButton() const { return _left; }
  ZYLCkeParamFrame* GetEditor(const char* iName) const;

 private:
  std::string Text(const char* iKey, const char* iDefault) const;
  ZYLCkeParamFrame* Editor(const char* iName, const ZYLICkeParm_var& iParm);

  ZYLBaseUnknown_var _hole;
  ZYLBaseUnknown_var _publisher;
  ZYLCkeParamFrame* _majorDiameter = nullptr;
  ZYLCkeParamFrame* _diameter = nullptr;
  ZYLCkeParamFrame* _depth = nullptr;
  ZYLCkeParamFrame* _pitch = nullptr;
  ZYLDlgCombo* _type = nullptr;
  ZYLDlgRadioButton* _right = nullptr;
  ZYLDlgRadioButton* _left = nullptr;
  ZYLDlgLabel* _labels[5] = {};
  ZYLCallback _rightCookie = 0;
  ZYLCallback _leftCookie = 0;
  std::vector<ZYLHandler<ZYLDialog>> _widgets;
  bool _built = false;
};

#endif
