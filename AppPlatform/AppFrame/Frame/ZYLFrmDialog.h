// A panel or dialog box of the application frame: a dialog window made on
// the frame's main window when no father is given (none without a frame).
// Lifetime: part of its father's dialog tree, released with it or through
// RequestDelayedDestruction. Failures: none.
#ifndef ZYLFrmDialog_h
#define ZYLFrmDialog_h

#include "ZYLDlgWidgets.h"

class ZYLFrmDialog : public ZYLDlgDialog {
  ZYLDeclareClass;

 public:
  ZYLFrmDialog(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  ~ZYLFrmDialog() override;
};

#endif
