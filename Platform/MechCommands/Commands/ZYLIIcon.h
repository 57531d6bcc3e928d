// The icon of an object in the feature tree. In slot order:
// GetIconName sets the name of the icon resource shown for the object
// (leaving it as it is when the object has no icon of its own) and answers
// 1; SetIconName asks the object to show another icon, which the part
// features refuse (E_FAIL).
#ifndef ZYLIIcon_h
#define ZYLIIcon_h

#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

class ZYLIIcon : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIIcon);

 public:
  virtual int GetIconName(ZYLUnicodeString& ioName) = 0;
  virtual HRESULT SetIconName(const ZYLUnicodeString& iName) = 0;
};
ZYLDeclareHandler(ZYLIIcon);

template <class T>
class TIEZYLIIcon : public ZYLTie<ZYLIIcon, T> {
 public:
  using ZYLTie<ZYLIIcon, T>::ZYLTie;
  int GetIconName(ZYLUnicodeString& ioName) override { return this->Target()->GetIconName(ioName); }
  HRESULT SetIconName(const ZYLUnicodeString& iName) override { return this->Target()->SetIconName(iName); }
};

#endif
