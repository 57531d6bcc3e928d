// The temporary text object that a pasted text becomes.
//
// ZYLTextTempo holds one text; it answers ZYLIText (the text) and
// LifeCycleObject (remove releases one reference). It is never created by
// name. Lifetime: reference counted.
#ifndef ZYLTextTempo_h
#define ZYLTextTempo_h

#include "ZYLDictionary.h"
#include "ZYLImplementationAdapter.h"
#include "ZYLUnicodeString.h"

class ZYLIText : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIText);

 public:
  virtual ZYLUnicodeString Text() = 0;
};
ZYLDeclareHandler(ZYLIText);
template <class T>
class TIEZYLIText : public ZYLTie<ZYLIText, T> {
 public:
  using ZYLTie<ZYLIText, T>::ZYLTie;
  ZYLUnicodeString Text() override { return this->Target()->Text(); }
};

class ZYLTextTempo : public ZYLImplementationAdapter {
  ZYLDeclareClass;

 public:
  ZYLTextTempo();
  ~ZYLTextTempo() override;

  virtual ZYLUnicodeString Text();
  virtual void remove(int iForce);
  virtual void remove();
  void SetText(ZYLUnicodeString& iText);

 private:
  ZYLUnicodeString _text;
};

#endif
