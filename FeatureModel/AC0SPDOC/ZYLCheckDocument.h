// The check extension of documents: a code extension of the late type
// "ZYLDocument" answering ZYLICheckObject and ZYLICleanObject for the
// checker framework.
//
// DetectAllRules: the root-container test (DOC_0; E_FAIL at once when it
// fails); then the link manager goes into the report and the report's
// counters get one zero per link index; each container of the document
// (the root container and those below it) is checked; last the
// link-counter test (DOC_4) compares the counts made with the document's
// link table. DetectSpecificRules knows only "DOC_0" (DOC_4 needs the
// counts of a whole check). Clean repairs DOC_4 by storing the counts
// (ZYLSetLinksCounters) and answers its status.
//
// Lifetime: no state; made by the dictionary on demand.
#ifndef ZYLCheckDocument_h
#define ZYLCheckDocument_h

#include "ZYLBaseUnknown.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLCheckReport;
class ZYLDocument;

class ZYLCheckDocument : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLCheckDocument() = default;
  ZYLCheckDocument(const ZYLCheckDocument&) = delete;
  ZYLCheckDocument& operator=(const ZYLCheckDocument&) = delete;

  virtual ZYLListValZYLUnicodeString* GetCheckRules();
  virtual HRESULT DetectAllRules(ZYLCheckReport* iReport);
  virtual HRESULT DetectSpecificRules(ZYLListValZYLUnicodeString iCodes, ZYLCheckReport* iReport);
  virtual ZYLListValZYLUnicodeString* GetCleanRules();
  virtual HRESULT Clean(ZYLCheckReport* iReport);

 private:
  ZYLDocument* Document();
};

#endif
