// The report of the checker framework: the findings of one check run and
// the messages of the clean that follows.
//
// Layout: the object list and the rule list are parallel (finding k is the
// check object at position k, whose test found the fault, and the rule at
// position k); both are made at the first finding. The report owns the
// rules, not the objects: the driver keeps the checked document open until
// the report is gone. The clean messages hold one line per finding
// cleaned. The link counters hold, per link index of the document's link
// table (position = index), the references that features hold through it;
// the document's check fills them and stores the link manager here.
//
// Report file: the name given to the constructor is kept as given (not
// copied); the writes append to that file and never truncate it. Without a
// name, the reports go to the trace channel "CleanerTrace".
//
// Lifetime: one check and its clean; findings only grow; LaunchClean runs
// once. Neither copied nor assigned. Nothing raises.
#ifndef ZYLCheckReport_h
#define ZYLCheckReport_h

#include "ZYLBaseUnknown.h"
#include "ZYLCheckRule.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

#include <cstdint>
#include <memory>

class ZYLTrace;

class ZYLCheckReport : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  explicit ZYLCheckReport(const char* iReportFileName);
  ~ZYLCheckReport() override;
  ZYLCheckReport(const ZYLCheckReport&) = delete;
  ZYLCheckReport& operator=(const ZYLCheckReport&) = delete;

  // Appends the rule (owned from now on) and the object at one position.
  void AddRuleAndObject(ZYLCheckRule* iRule, ZYLBaseUnknown* iObject);
  // Runs iRule (owned from now on) on the check object with the context:
  // a finding is added (E_FAIL answered), otherwise the rule is deleted
  // (S_OK answered).
  HRESULT CheckAndRecord(ZYLCheckRule* iRule, ZYLBaseUnknown* iObject, ZYLBaseUnknown* iContext);

  ZYLListPtrZYLBaseUnknown* GetObjectList() const { return _objects.get(); }
  ZYLListPtrZYLCheckRule* GetRuleList() const { return _rules.get(); }
  int GetNbRules() const { return _rules ? _rules->Size() : 0; }
  // The code of finding iPosition (1-based); empty out of range.
  ZYLUnicodeString GetRuleCode(int iPosition) const;
  ZYLRawCollint* GetCounter() const { return _counters.get(); }
  ZYLBaseUnknown* GetLinkManager() const { return _linkManager.Get(); }
  void SetLinkManager(const ZYLBaseUnknown_var& iManager) { _linkManager = iManager; }
  int32_t GetCorrectedErrors() const { return _correctedErrors; }
  // The code of the finding being cleaned; empty outside a clean.
  ZYLUnicodeString GetCurrentCode() const;
  // Appends iText to the clean message of the current position.
  void AddCleanMessage(const ZYLUnicodeString& iText);
  const ZYLListValZYLUnicodeString* GetCleanMessages() const { return _cleanMessages.get(); }

  void WriteAfterCheck();
  // Cleans each finding in order (see the source file).
  void LaunchClean();
  void WriteAfterClean();

 private:
  std::unique_ptr<ZYLListPtrZYLBaseUnknown> _objects;
  std::unique_ptr<ZYLListPtrZYLCheckRule> _rules;
  std::unique_ptr<ZYLListValZYLUnicodeString> _cleanMessages;
  const char* _reportFileName;
  int _currentPosition = 0;
  std::unique_ptr<ZYLRawCollint> _counters;
  ZYLBaseUnknown_var _linkManager;
  int32_t _correctedErrors = 0;
};

// The trace channel of the checker and cleaner: "CleanerTrace" (standard
// error, buffer 1024), on when switched on like every channel.
ZYLTrace& ZYLCleanerTrace();

#endif
