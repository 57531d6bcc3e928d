// A rule of the checker of feature documents: one detected violation of a
// rule code and its description.
//
// Fields: the rule code ("AGG_1" ...), the error message (filled by the
// rule's test when it finds the fault), the code level (0 for every rule
// of this library), the fixable flag (1 when the cleaner repairs the fault)
// and the severity (0 severe, 1 minor). The base class finds nothing; each
// concrete rule (ZYLCheckRules.h) sets code, level, fixable and severity in
// its constructor and tests one fault in CheckObject.
//
// CheckObject (the check extension of the object under test, a context
// object named per rule): E_FAIL when the fault was found (the message is
// then set), S_OK otherwise.
//
// Lifetime: plain objects, not reference counted; a report owns the rules
// handed to it (ZYLCheckReport::AddRuleAndObject). ZYLListPtrZYLCheckRule
// owns nothing.
#ifndef ZYLCheckRule_h
#define ZYLCheckRule_h

#include "ZYLBaseUnknown.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

#include <cstdint>

class ZYLCheckRule {
 public:
  ZYLCheckRule() = default;
  virtual ~ZYLCheckRule() = default;
  ZYLCheckRule(const ZYLCheckRule&) = default;
  ZYLCheckRule& operator=(const ZYLCheckRule&) = default;

  virtual HRESULT CheckObject(ZYLBaseUnknown* iObject, ZYLBaseUnknown* iContext);

  const ZYLUnicodeString& GetRuleCode() const { return _ruleCode; }
  const ZYLUnicodeString& GetErrorMessage() const { return _errorMessage; }
  void SetErrorMessage(const ZYLUnicodeString& iMessage) { _errorMessage = iMessage; }
  unsigned char IsFixable() const { return _fixable; }
  short GetSeverity() const { return _severity; }
  int GetCodeLevel() const { return _codeLevel; }

 protected:
  ZYLUnicodeString _ruleCode;
  ZYLUnicodeString _errorMessage;
  int32_t _codeLevel = 0;
  unsigned char _fixable = 0;
  int16_t _severity = 0;
};

ZYLDeclareListPtr(ZYLCheckRule);

#endif
