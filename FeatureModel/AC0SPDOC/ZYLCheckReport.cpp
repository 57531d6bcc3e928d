/*
 * Collects the rules that found a fault, has the recorded objects cleaned, and prints both stages.
 * CheckAndRecord feeds two parallel lists, WriteAfterCheck prints them, LaunchClean walks them and
 * builds one message per finding, and WriteAfterClean prints those messages. _currentPosition ties
 * a running Clean to its finding: the cleaned object calls back into GetCurrentCode and
 * AddCleanMessage, which both work on that position.
 */
#include "ZYLCheckReport.h"

#include "ZYLICheckObject.h"
#include "ZYLMetaClass.h"
#include "ZYLTrace.h"

#include <cstdio>
#include <string>

ZYLImplementClassNoCreate(ZYLCheckReport, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VuzuzeDadarOrurivi");

namespace {
constexpr int kCleanerTraceBuffer = 1024;
constexpr const char* kCleanerTraceName = "CleanerTrace";
// The title of the channel the report writes make for each call (the
// channel of that name is shared with the progress lines).
constexpr const char* kCallTraceTitle = "AppliCleaner Traces";
// The channel exists from the library's load.
[[maybe_unused]] ZYLTrace& gCleanerTraceAtLoad = ZYLCleanerTrace();

constexpr const char* kCheckTitle = "###### Report For Check Process #####";
constexpr const char* kCheckEnd = "###### End of Report For Check Process #####";
constexpr const char* kCleanTitleFile = "##### Report For Clean Process #####";
constexpr const char* kCleanTitleTrace = "###### Report For Clean Process #####";
constexpr const char* kCleanEnd = "###### End of Report For Clean Process #####";
constexpr const char* kCanBeFixed = "         --> Can be fixed.";
constexpr const char* kCannotBeFixed = "         --> Can not be fixed.";
constexpr const char* kCorrupted = " Data corrupted can not be fixed.";

// A report file opened for appending, closed on every exit.
using AppendFile = std::unique_ptr<FILE, int (*)(FILE*)>;
// A failed fopen gives an empty pointer, for which unique_ptr does not call fclose; callers test
// it before writing.
AppendFile OpenForAppend(const char* iName) { return AppendFile(std::fopen(iName, "a"), &std::fclose); }

const char* CheckReportText(const ZYLUnicodeString& iText) { return iText.ConvertToChar(); }
}  // namespace

ZYLTrace& ZYLCleanerTrace() {
  // Made on the first call, so the initializer of gCleanerTraceAtLoad can rely on it while static
  // objects are still being set up.
  static ZYLTrace trace(kCleanerTraceName, "Traces for Cleaner", 0, "STDERR", kCleanerTraceBuffer);
  return trace;
}

// The counters exist from the start, so callers can dereference GetCounter at once; the finding
// lists stay null until the first finding.
ZYLCheckReport::ZYLCheckReport(const char* iReportFileName)
    : _reportFileName(iReportFileName), _counters(std::make_unique<ZYLRawCollint>()) {}

ZYLCheckReport::~ZYLCheckReport() {
  if (_rules)
    for (ZYLCheckRule* rule : *_rules) delete rule;
}

void ZYLCheckReport::AddRuleAndObject(ZYLCheckRule* iRule, ZYLBaseUnknown* iObject) {
  if (!_objects) _objects = std::make_unique<ZYLListPtrZYLBaseUnknown>();
  if (!_rules) _rules = std::make_unique<ZYLListPtrZYLCheckRule>();
  _objects->Append(iObject);
  _rules->Append(iRule);
}

HRESULT ZYLCheckReport::CheckAndRecord(ZYLCheckRule* iRule, ZYLBaseUnknown* iObject, ZYLBaseUnknown* iContext) {
  std::unique_ptr<ZYLCheckRule> rule(iRule);
  // Only E_FAIL makes a finding. With any other status the unique_ptr still holds the rule and
  // deletes it on return.
  if (!rule || rule->CheckObject(iObject, iContext) != E_FAIL) return S_OK;
  AddRuleAndObject(rule.release(), iObject);
  return E_FAIL;
}

ZYLUnicodeString ZYLCheckReport::GetRuleCode(int iPosition) const {
  // Positions run from 1 to GetNbRules(): with two findings, 0 and 3 both give an empty code. The
  // 0 that _currentPosition starts with therefore matches no rule code.
  if (iPosition < 1 || iPosition > GetNbRules()) return ZYLUnicodeString();
  return (*_rules)[iPosition]->GetRuleCode();
}

ZYLUnicodeString ZYLCheckReport::GetCurrentCode() const { return GetRuleCode(_currentPosition); }

void ZYLCheckReport::AddCleanMessage(const ZYLUnicodeString& iText) {
  // Text is dropped when no line exists at the current position, so LaunchClean has to append the
  // line before it calls Clean.
  if (!_cleanMessages || _currentPosition < 1 || _currentPosition > _cleanMessages->Size()) return;
  (*_cleanMessages)[_currentPosition] += iText;
}

void ZYLCheckReport::WriteAfterCheck() {
  const int count = GetNbRules();
  if (_reportFileName) {
    AppendFile file = OpenForAppend(_reportFileName);
    // A named file that cannot be opened ends the report here; there is no fallback to the trace
    // channel.
    if (!file) return;
    std::fprintf(file.get(), "%s\n", kCheckTitle);
    for (int k = 1; k <= count; ++k) {
      const ZYLCheckRule* rule = (*_rules)[k];
      // A finding takes at least two lines: "Rule : 1 (AGG_1) => " with its message, then whether
      // it can be fixed.
      std::fprintf(file.get(), "Rule : %d (%s) => %s\n", k, CheckReportText(rule->GetRuleCode()), CheckReportText(rule->GetErrorMessage()));
      std::fprintf(file.get(), "%s\n", rule->IsFixable() ? kCanBeFixed : kCannotBeFixed);
    }
    std::fprintf(file.get(), "%s\n\n", kCheckEnd);
    return;
  }
  ZYLTrace trace(kCleanerTraceName, kCallTraceTitle, 0, "STDERR", kCleanerTraceBuffer);
  trace.TraPrint(0, "%s\n", kCheckTitle);
  for (int k = 1; k <= count; ++k) {
    const ZYLCheckRule* rule = (*_rules)[k];
    trace.TraPrint(0, "Rule : %d (%s) => %s\n", k, CheckReportText(rule->GetRuleCode()), CheckReportText(rule->GetErrorMessage()));
    trace.TraPrint(0, "%s\n", rule->IsFixable() ? kCanBeFixed : kCannotBeFixed);
  }
  trace.TraPrint(0, "%s\n\n", kCheckEnd);
  trace.TraFlush();
}

void ZYLCheckReport::LaunchClean() {
  const int count = _objects ? _objects->Size() : 0;
  for (int k = 1; k <= count; ++k) {
    if (!_cleanMessages) _cleanMessages = std::make_unique<ZYLListValZYLUnicodeString>();
    // Set before Clean is called, since the cleaned object finds its rule code and its message
    // line through this position.
    _currentPosition = k;
    const ZYLCheckRule* rule = (*_rules)[k];
    const std::string line = "Rule : " + std::to_string(k) + " (" + CheckReportText(rule->GetRuleCode()) + ") => ";
    // Line k belongs to finding k.
    _cleanMessages->Size(k - 1);
    _cleanMessages->Append(ZYLUnicodeString(line.c_str()));
    ZYLICleanObject_var clean((*_objects)[k]);
    // Cleaning needs both an object that answers ZYLICleanObject and a fixable rule. Otherwise the
    // line is completed as "Rule : 2 (BRO_1) =>  Data corrupted can not be fixed."
    if (clean && rule->IsFixable()) {
      clean->Clean(this);
      ++_correctedErrors;
    } else {
      AddCleanMessage(ZYLUnicodeString(kCorrupted));
    }
  }
}

void ZYLCheckReport::WriteAfterClean() {
  if (_reportFileName) {
    AppendFile file = OpenForAppend(_reportFileName);
    if (!file) return;
    std::fprintf(file.get(), "%s\n", kCleanTitleFile);
    // Without findings LaunchClean makes no message list, and the report consists of its title and
    // end line.
    if (_cleanMessages)
      for (const ZYLUnicodeString& message : *_cleanMessages) std::fprintf(file.get(), "%s\n", CheckReportText(message));
    std::fprintf(file.get(), "%s\n\n", kCleanEnd);
    return;
  }
  ZYLTrace trace(kCleanerTraceName, kCallTraceTitle, 0, "STDERR", kCleanerTraceBuffer);
  trace.TraPrint(0, "%s\n", kCleanTitleTrace);
  if (_cleanMessages)
    for (const ZYLUnicodeString& message : *_cleanMessages) trace.TraPrint(0, "%s\n", CheckReportText(message));
  trace.TraPrint(0, "%s\n\n", kCleanEnd);
  trace.TraFlush();
}
