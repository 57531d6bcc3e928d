// The frame's message box: a DialogWidgets message box made on the frame's
// main window (or the given father). It answers from the test queue and
// never blocks, as ZYLDlgNotify does.
#ifndef ZYLFrmNotify_h
#define ZYLFrmNotify_h

#include "ZYLDlgNotify.h"

class ZYLFrmNotify : public ZYLDlgNotify {
  ZYLDeclareClass;

 public:
  // A null father puts the box on the frame's main window (none without a frame).
  ZYLFrmNotify(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  ~ZYLFrmNotify() override;
};

#endif
