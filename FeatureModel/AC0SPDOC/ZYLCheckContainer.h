// The check extension of feature containers: a code extension of the late
// type "ZYLFeatCont" answering ZYLICheckObject and ZYLICleanObject for the
// checker framework. A container has no test of its own: DetectAllRules
// runs the check of each feature it holds, in order, with progress lines
// on the "CleanerTrace" channel ("Container %s => Objects to process :
// %d", then "Processed Objects : %d" before every thousandth feature).
//
// Statuses: DetectAllRules answers E_FAIL, recording nothing, when the
// extended object is no feature container; S_OK otherwise. The other
// operations do nothing and answer null or S_OK. No state.
#ifndef ZYLCheckContainer_h
#define ZYLCheckContainer_h

#include "ZYLBaseUnknown.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLCheckReport;

class ZYLCheckContainer : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLCheckContainer() = default;
  ZYLCheckContainer(const ZYLCheckContainer&) = delete;
  ZYLCheckContainer& operator=(const ZYLCheckContainer&) = delete;

  virtual ZYLListValZYLUnicodeString* GetCheckRules() { return nullptr; }
  virtual HRESULT DetectAllRules(ZYLCheckReport* iReport);
  virtual HRESULT DetectSpecificRules(ZYLListValZYLUnicodeString, ZYLCheckReport*) { return S_OK; }
  virtual ZYLListValZYLUnicodeString* GetCleanRules() { return nullptr; }
  virtual HRESULT Clean(ZYLCheckReport*) { return S_OK; }
};

#endif
