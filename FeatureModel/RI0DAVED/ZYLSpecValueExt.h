// A typed value as the argument of an operation: a data extension of the
// late type "ZYLSpecValue" answering ZYLISpecArgument. It keeps the name of
// the operand the value is bound to (empty at first); the value and its
// type name are the extended value's.
#ifndef ZYLSpecValueExt_h
#define ZYLSpecValueExt_h

#include "ZYLBaseUnknown.h"
#include "ZYLUnicodeString.h"

class ZYLIAny;
class ZYLSpecValue;

class ZYLSpecValueExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLSpecValueExt() = default;
  ZYLSpecValueExt(const ZYLSpecValueExt&) = delete;
  ZYLSpecValueExt& operator=(const ZYLSpecValueExt&) = delete;

  // ZYLISpecArgument: the value's GetValue (a counted reference or null)
  // and its type name (empty when it has none).
  ZYLIAny* GetValue();
  ZYLUnicodeString GetType();
  void SetAssociatedOperand(const ZYLUnicodeString& iName) { _operand = iName; }
  ZYLUnicodeString GetAssociatedOperand() { return _operand; }

 private:
  ZYLSpecValue* Value() const;
  ZYLUnicodeString _operand;
};

#endif
