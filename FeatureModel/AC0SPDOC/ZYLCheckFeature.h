// The check extension of features: a code extension of the late type
// "ZYLSpecObject" answering ZYLICheckObject and ZYLICleanObject for the
// checker framework.
//
// Tests, in this order: AGG_1 (the father lists the feature as component),
// BRO_1 (the reference lists it as instance), HIE_1 and HIE_2 against its
// startup (skipped without startup), AGG_2 once per component value of its
// attributes. Before them, when the report holds a link manager, the
// references the feature holds through links are added to the report's
// counters. Repair: AGG_1 only (the feature leaves its father and is
// removed).
//
// Lifetime: no state; made by the dictionary on demand. Statuses: S_OK.
#ifndef ZYLCheckFeature_h
#define ZYLCheckFeature_h

#include "ZYLBaseUnknown.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLCheckReport;
class ZYLSpecObject;

class ZYLCheckFeature : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLCheckFeature() = default;
  ZYLCheckFeature(const ZYLCheckFeature&) = delete;
  ZYLCheckFeature& operator=(const ZYLCheckFeature&) = delete;

  virtual ZYLListValZYLUnicodeString* GetCheckRules();
  virtual HRESULT DetectAllRules(ZYLCheckReport* iReport);
  virtual HRESULT DetectSpecificRules(ZYLListValZYLUnicodeString iCodes, ZYLCheckReport* iReport);
  virtual ZYLListValZYLUnicodeString* GetCleanRules();
  virtual HRESULT Clean(ZYLCheckReport* iReport);

 private:
  ZYLSpecObject* Feature() const;
  // One test into the report, by its code; 0 for a code this object does
  // not test.
  int RunTest(const ZYLUnicodeString& iCode, ZYLCheckReport* iReport);
  void TestOwnerOfComponents(ZYLCheckReport* iReport);
};

#endif
