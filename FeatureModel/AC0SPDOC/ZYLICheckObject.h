// The interfaces of the checker and cleaner of feature documents, answered
// by the check extensions of documents, feature containers and features
// (ZYLCheckDocument, ZYLCheckContainer, ZYLCheckFeature).
//
// ZYLICheckObject: GetCheckRules answers a new list of the rule codes the
// object tests (the caller deletes it; null when it has none);
// DetectAllRules runs every test of the object into the report;
// DetectSpecificRules runs the tests producing the listed codes (unknown
// codes ignored). ZYLICleanObject: GetCleanRules answers the codes the
// object repairs (same ownership); Clean repairs the report's finding at
// its current position. Statuses: S_OK, or E_FAIL as each object says.
//
// ZYLISpecChecker: declared here for the feature core, which asks the first
// feature object of a process for it; nothing in this system implements it.
#ifndef ZYLICheckObject_h
#define ZYLICheckObject_h

#include "ZYLDictionary.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLCheckReport;

class ZYLICheckObject : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICheckObject);

 public:
  virtual ZYLListValZYLUnicodeString* GetCheckRules() = 0;
  virtual HRESULT DetectAllRules(ZYLCheckReport* iReport) = 0;
  virtual HRESULT DetectSpecificRules(ZYLListValZYLUnicodeString iCodes, ZYLCheckReport* iReport) = 0;
};
ZYLDeclareHandler(ZYLICheckObject);
template <class T>
class TIEZYLICheckObject : public ZYLTie<ZYLICheckObject, T> {
 public:
  using ZYLTie<ZYLICheckObject, T>::ZYLTie;
  ZYLListValZYLUnicodeString* GetCheckRules() override { return this->Target()->GetCheckRules(); }
  HRESULT DetectAllRules(ZYLCheckReport* iReport) override { return this->Target()->DetectAllRules(iReport); }
  HRESULT DetectSpecificRules(ZYLListValZYLUnicodeString iCodes, ZYLCheckReport* iReport) override {
    return this->Target()->DetectSpecificRules(iCodes, iReport);
  }
};

class ZYLICleanObject : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICleanObject);

 public:
  virtual ZYLListValZYLUnicodeString* GetCleanRules() = 0;
  virtual HRESULT Clean(ZYLCheckReport* iReport) = 0;
};
ZYLDeclareHandler(ZYLICleanObject);
template <class T>
class TIEZYLICleanObject : public ZYLTie<ZYLICleanObject, T> {
 public:
  using ZYLTie<ZYLICleanObject, T>::ZYLTie;
  ZYLListValZYLUnicodeString* GetCleanRules() override { return this->Target()->GetCleanRules(); }
  HRESULT Clean(ZYLCheckReport* iReport) override { return this->Target()->Clean(iReport); }
};

class ZYLISpecChecker : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecChecker);
};
ZYLDeclareHandler(ZYLISpecChecker);

#endif
