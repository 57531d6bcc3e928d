// The close surface's panel: a selector showing the close element; OK,
// Cancel and the window's close reach the command. Title from the
// resource key "CloseTitle" when the resources hold it.
//
// Lifetime: the command owns the panel; the layout is built once, by the
// first Initialize given a close surface.
#ifndef ZYLPrtClosePanel_h
#define ZYLPrtClosePanel_h

#include "ZYLPrtButtonPanel.h"
#include "ZYLPrtClose.h"
#include "ZYLPrtSelector.h"

class ZYLPrtClosePanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtClosePanel(const ZYLString& iName);
  ~ZYLPrtClosePanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void SetClose(ZYLIClose_var iClose) { _close = iClose; }
  void Initialize();
  void UpdatePrompt();
  ZYLPrtSelector* GetSelector() const { return _selector; }

 private:
  void BuildLayout();
  ZYLIClose_var _close;
  ZYLDlgFrame* _main = nullptr;
  ZYLPrtSelector* _selector = nullptr;
};

#endif
