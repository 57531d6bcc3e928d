// The display text of a product in the viewer's 3D message: its feature
// name (ZYLIGraphicDisplay). A data extension of every product
// ("ASMPRODUCT"), made on the first query and gone with its product; no
// state of its own. Failures: a product that is no feature answers an
// empty text.
#ifndef ZYLGraphicDisplayExt_h
#define ZYLGraphicDisplayExt_h

#include "ZYLBaseUnknown.h"
#include "ZYLUnicodeString.h"

class ZYLGraphicDisplayExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLGraphicDisplayExt();
  ~ZYLGraphicDisplayExt() override;
  ZYLUnicodeString GetDisplayText();
};

#endif
