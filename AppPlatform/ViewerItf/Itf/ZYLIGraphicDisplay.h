// The text an object shows of itself in the viewer's floating 3D message
// (products: their name). Implemented by other libraries through
// TIEZYLIGraphicDisplay; no state here. Failures: none; an object with
// nothing to show answers an empty text.
#ifndef ZYLIGraphicDisplay_h
#define ZYLIGraphicDisplay_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

class ZYLIGraphicDisplay : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIGraphicDisplay);

 public:
  virtual ZYLUnicodeString GetDisplayText() = 0;
};
ZYLDeclareHandler(ZYLIGraphicDisplay);

template <class T>
class TIEZYLIGraphicDisplay : public ZYLTie<ZYLIGraphicDisplay, T> {
 public:
  using ZYLTie<ZYLIGraphicDisplay, T>::ZYLTie;
  ZYLUnicodeString GetDisplayText() override { return this->Target()->GetDisplayText(); }
};

#endif
