// The messages and the report of an exchange run, and the product level.
//
// ZYLExchangeErr holds the run's messages in call order: each has a catalog,
// a key, its parameters (PutMsgPars) and, for PutMsgPard, the persistent tag
// and label of the element whose properties were given. GetExchangeErr()
// answers the holder of the current run, or null outside a run (callers
// then record nothing); ZYLExchangeErrScope installs one for its scope.
//
// ZYLReport lists elements or texts with a status and a count (PutReport);
// StaticReport() is the run's report.
//
// The product level: below 4 edges and faces are imported as edges on
// surfaces and trimmed surfaces and every element is built directly; from 4
// on the migration road is taken. 4 until set otherwise.
//
// Not thread-safe: one run at a time per process.
#ifndef ZYLExchangeErr_h
#define ZYLExchangeErr_h

#include "ZYLIExchangeModel.h"
#include "ZYLString.h"

#include <string>
#include <vector>

struct ZYLExchangeMessage {
  std::string _catalog;
  std::string _key;
  std::vector<std::string> _parameters;
  int _elementTag = 0;
  std::string _elementLabel;
};

class ZYLExchangeErr {
 public:
  void PutMsg(const ZYLString& iCatalog, const ZYLString& iKey);
  void PutMsgPars(const ZYLUnicodeString& iFirst, const ZYLUnicodeString& iSecond, const ZYLString& iCatalog,
                  const ZYLString& iKey);
  void PutMsgPard(const ZYLIExchangeProperty_var& iProperties, const ZYLString& iCatalog, const ZYLString& iKey);
  const std::vector<ZYLExchangeMessage>& GetMessages() const { return _messages; }
  void Clear() { _messages.clear(); }

 private:
  std::vector<ZYLExchangeMessage> _messages;
};

// The current run's message holder, or null.
ZYLExchangeErr* GetExchangeErr();

struct ZYLReportEntry {
  std::string _text;  // the element's label (else name) or the text given
  int _elementTag = 0;
  int _status = 0;
  int _count = 0;
};

class ZYLReport {
 public:
  void PutReport(const ZYLIExchangeProperty_var& iProperties, int iStatus, int iCount);
  void PutReport(const ZYLUnicodeString& iText, int iStatus, int iCount);
  const std::vector<ZYLReportEntry>& GetEntries() const { return _entries; }
  void Clear() { _entries.clear(); }

 private:
  std::vector<ZYLReportEntry> _entries;
};

// The run's report.
ZYLReport* StaticReport();

// Makes a message holder the current one (GetExchangeErr) for its scope;
// the previous one comes back at its end.
class ZYLExchangeErrScope {
 public:
  explicit ZYLExchangeErrScope(ZYLExchangeErr& iMessages);
  ~ZYLExchangeErrScope();
  ZYLExchangeErrScope(const ZYLExchangeErrScope&) = delete;
  ZYLExchangeErrScope& operator=(const ZYLExchangeErrScope&) = delete;

 private:
  ZYLExchangeErr* _previous;
};

// The product level, and its setting (ours, for runs and tests).
constexpr int ZYLExchangeDefaultProductLevel = 4;
int ZYLExchangeGetProductLevel();
void ZYLExchangeSetProductLevel(int iLevel);

#endif
