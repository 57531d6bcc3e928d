/*
 * Collects the messages and report entries of an exchange run in call order, using one helper to
 * turn an element's properties into a text and a tag. The current message holder is a process-wide
 * pointer that a scope object sets and puts back; the report and the product level are also
 * process-wide and keep their content between runs until changed.
 */
#include "ZYLExchangeErr.h"

#include <memory>

namespace {
ZYLExchangeErr* gZYLExchangeErrCurrent = nullptr;
int gZYLExchangeProductLevel = ZYLExchangeDefaultProductLevel;

// The label of an element (else its name; "" when it gives none) and its tag.
void ZYLExchangeErrDescribe(const ZYLIExchangeProperty_var& iProperties, std::string& oText, int& oTag) {
  // Cleared first, so null properties leave an empty text and tag 0.
  oText.clear();
  oTag = 0;
  if (!iProperties) return;
  // The returned array is owned here and freed with delete[]. An empty label counts as missing and
  // gives way to the name.
  std::unique_ptr<char[]> label(iProperties->GetLabel());
  if (!label || !label[0]) label.reset(iProperties->GetName());
  if (label) oText = label.get();
  // A separate variable keeps oTag at 0 when GetTag fails, whatever it wrote.
  int tag = 0;
  if (SUCCEEDED(iProperties->GetTag(tag))) oTag = tag;
}
}  // namespace

void ZYLExchangeErr::PutMsg(const ZYLString& iCatalog, const ZYLString& iKey) {
  _messages.push_back(ZYLExchangeMessage{iCatalog.CastToCharPtr(), iKey.CastToCharPtr(), {}, 0, {}});
}

void ZYLExchangeErr::PutMsgPars(const ZYLUnicodeString& iFirst, const ZYLUnicodeString& iSecond,
                                const ZYLString& iCatalog, const ZYLString& iKey) {
  _messages.push_back(ZYLExchangeMessage{iCatalog.CastToCharPtr(), iKey.CastToCharPtr(),
                                         {iFirst.ConvertToChar(), iSecond.ConvertToChar()}, 0, {}});
}

void ZYLExchangeErr::PutMsgPard(const ZYLIExchangeProperty_var& iProperties, const ZYLString& iCatalog,
                                const ZYLString& iKey) {
  ZYLExchangeMessage m{iCatalog.CastToCharPtr(), iKey.CastToCharPtr(), {}, 0, {}};
  ZYLExchangeErrDescribe(iProperties, m._elementLabel, m._elementTag);
  _messages.push_back(std::move(m));
}

ZYLExchangeErr* GetExchangeErr() { return gZYLExchangeErrCurrent; }

void ZYLReport::PutReport(const ZYLIExchangeProperty_var& iProperties, int iStatus, int iCount) {
  ZYLReportEntry e;
  ZYLExchangeErrDescribe(iProperties, e._text, e._elementTag);
  e._status = iStatus;
  e._count = iCount;
  _entries.push_back(std::move(e));
}

void ZYLReport::PutReport(const ZYLUnicodeString& iText, int iStatus, int iCount) {
  _entries.push_back(ZYLReportEntry{iText.ConvertToChar(), 0, iStatus, iCount});
}

ZYLReport* StaticReport() {
  static ZYLReport report;
  return &report;
}

// Saving the previous holder lets scopes nest: inside A, a scope for B makes B current, and its
// end brings A back. Only the address is kept, so the holder must outlive the scope.
ZYLExchangeErrScope::ZYLExchangeErrScope(ZYLExchangeErr& iMessages) : _previous(gZYLExchangeErrCurrent) {
  gZYLExchangeErrCurrent = &iMessages;
}

ZYLExchangeErrScope::~ZYLExchangeErrScope() { gZYLExchangeErrCurrent = _previous; }

int ZYLExchangeGetProductLevel() { return gZYLExchangeProductLevel; }
void ZYLExchangeSetProductLevel(int iLevel) { gZYLExchangeProductLevel = iLevel; }
