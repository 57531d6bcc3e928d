// A value as the argument of an operation: the value (ZYLIAny, a counted
// reference or null), its type name, and the name of the operand it is
// bound to. Answered by the argument extension of typed values
// (ZYLSpecValueExt).
#ifndef ZYLISpecArgument_h
#define ZYLISpecArgument_h

#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

class ZYLIAny;

class ZYLISpecArgument : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecArgument);

 public:
  virtual ZYLIAny* GetValue() = 0;
  virtual ZYLUnicodeString GetType() = 0;
  virtual void SetAssociatedOperand(const ZYLUnicodeString& iName) = 0;
  virtual ZYLUnicodeString GetAssociatedOperand() = 0;
};
ZYLDeclareHandler(ZYLISpecArgument);

template <class T>
class TIEZYLISpecArgument : public ZYLTie<ZYLISpecArgument, T> {
 public:
  using ZYLTie<ZYLISpecArgument, T>::ZYLTie;
  ZYLIAny* GetValue() override { return this->Target()->GetValue(); }
  ZYLUnicodeString GetType() override { return this->Target()->GetType(); }
  void SetAssociatedOperand(const ZYLUnicodeString& n) override { this->Target()->SetAssociatedOperand(n); }
  ZYLUnicodeString GetAssociatedOperand() override { return this->Target()->GetAssociatedOperand(); }
};

#endif
