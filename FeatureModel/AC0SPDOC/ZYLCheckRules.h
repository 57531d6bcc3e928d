// The rules of the checker framework, one class per rule code, each
// derived from ZYLCheckRule with the code, severity and fixable flag its
// constructor sets (code level 0 for all):
//
//   ZYLRootContainerRule       "DOC_0"  severe  not fixable  (no context)
//   ZYLLinkCounterRule         "DOC_4"  minor   fixable      (context: the report)
//   ZYLComponentKnownRule      "AGG_1"  severe  fixable      (no context)
//   ZYLOwnerKnownRule          "AGG_2"  severe  not fixable  (context: the component)
//   ZYLInstanceKnownRule       "BRO_1"  severe  not fixable  (no context)
//   ZYLReferenceHierarchyRule  "HIE_1"  severe  not fixable  (context: the startup)
//   ZYLStartUpTypeRule         "HIE_2"  severe  not fixable  (context: the startup)
//
// CheckObject's first argument is the check extension of the object under
// test; the rule works on its implementation (the document for DOC_0 and
// DOC_4, the feature, or the owner for AGG_2). A rule that cannot reach
// what it needs reports nothing, except DOC_4, which answers E_FAIL with
// an empty message without document or report. The fault tests are those
// of ZYLSpecCheckFaults.h.
#ifndef ZYLCheckRules_h
#define ZYLCheckRules_h

#include "ZYLCheckRule.h"

#define ZYLDeclareCheckRule(Cls)                                                  \
  class Cls : public ZYLCheckRule {                                               \
   public:                                                                        \
    Cls();                                                                        \
    HRESULT CheckObject(ZYLBaseUnknown* iObject, ZYLBaseUnknown* iContext) override; \
  }

ZYLDeclareCheckRule(ZYLRootContainerRule);
ZYLDeclareCheckRule(ZYLLinkCounterRule);
ZYLDeclareCheckRule(ZYLComponentKnownRule);
ZYLDeclareCheckRule(ZYLOwnerKnownRule);
ZYLDeclareCheckRule(ZYLInstanceKnownRule);
ZYLDeclareCheckRule(ZYLReferenceHierarchyRule);
ZYLDeclareCheckRule(ZYLStartUpTypeRule);

#undef ZYLDeclareCheckRule

// Severity values of the rules.
inline constexpr int16_t ZYLCheckSevere = 0;
inline constexpr int16_t ZYLCheckMinor = 1;

#endif
