/*
 * Keeps an error's identity, parameters and raise positions in one private record, and builds its
 * texts on request from the message catalog, with the class's error table as fallback. Raising
 * goes from ZYLRaise through Throw, which records the position with Setup and hands the caller's
 * reference to a ZYLErrorException. The try/catch helpers then take a reference out of that
 * exception and either release it or raise the error again without a new position. ZYLExit turns
 * an exit request into such an error unless the installed hook does not return.
 */
#include "ZYLError.h"

#include "ZYLMetaClass.h"
#include "ZYLMsgCatalog.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

ZYLImplementClassNoCreate(ZYLError, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBase");
const ZYLErrDsc* const ZYLError::errorTable = nullptr;
const unsigned int ZYLError::errorTableLength = 0;

// Supplies the class's CloneSelf, GetErrorTable and metaclass; GetErrorTable reads the two static
// members that the table macro on the next line defines, so each class needs both macros.
ZYLImplementError(ZYLInternalError, ZYLError, "SysBase");
ZYLDefineEmptyErrorTable(ZYLInternalError);
ZYLImplementError(ZYLInputError, ZYLError, "SysBase");
ZYLDefineEmptyErrorTable(ZYLInputError);
ZYLImplementError(ZYLResourceError, ZYLError, "SysBase");
ZYLDefineEmptyErrorTable(ZYLResourceError);

struct ZYLError::Data {
  uint32_t _id = 0;
  std::string _key;
  std::string _catalog;
  std::vector<ZYLUnicodeString> _params;
  std::vector<ZYLUnicodeString> _requestParams;
  std::vector<ZYLUnicodeString> _diagnosticParams;
  std::vector<ZYLUnicodeString> _adviceParams;
  std::string _file;
  std::string _context;
  int _line = 0;
  // Set by Setup alone; the file and line setters leave it false, so a later Setup with a file
  // still replaces what they stored.
  bool _hasSource = false;
  std::vector<std::pair<std::string, int>> _history;
  int _returnCode = 0;
  int _information = 0;
  std::string _text;  // last GetMessageText answer
  mutable std::string _catalogName;
};

namespace {

// A null array gives an empty list whatever the count, and so does a count of zero or less; the
// setters using this thereby clear their parameters.
std::vector<ZYLUnicodeString> Copy(int iCount, const ZYLUnicodeString* iValues) {
  std::vector<ZYLUnicodeString> out;
  if (iValues)
    for (int i = 0; i < iCount; ++i) out.push_back(iValues[i]);
  return out;
}

ZYLUnicodeString Build(const char* iCatalog, const std::string& iKey, const std::vector<ZYLUnicodeString>& iParams,
                       const ZYLUnicodeString& iDefault) {
  return ZYLMsgCatalog::BuildMessage(iCatalog, iKey.c_str(), iParams.data(), static_cast<int>(iParams.size()),
                                     iDefault);
}

}  // namespace

ZYLError::ZYLError() : _data(new Data) {}

ZYLError::ZYLError(uint32_t iId) : _data(new Data) { _data->_id = iId; }

ZYLError::ZYLError(uint32_t iId, const char* iMsgKey, const char* iCatalog) : _data(new Data) {
  _data->_id = iId;
  if (iMsgKey) _data->_key = iMsgKey;
  if (iCatalog) _data->_catalog = iCatalog;
}

ZYLError::ZYLError(const char* iMsgKey, const char* iCatalog) : ZYLError(0u, iMsgKey, iCatalog) {}

ZYLError::ZYLError(const ZYLError& iOther) : ZYLBaseUnknown(iOther), _data(new Data(*iOther._data)) {}

// Copies the contents of the record into the one already owned, so each error keeps its own record
// and the destructor deletes it once.
ZYLError& ZYLError::operator=(const ZYLError& iOther) {
  if (this != &iOther) *_data = *iOther._data;
  return *this;
}

ZYLError::~ZYLError() { delete _data; }

// Asks through the virtual GetErrorTable, so the table searched is that of the object's own class,
// not of its bases. The first entry with the identifier wins; a class without a table gives null.
const ZYLErrDsc* ZYLError::FindTableEntry() const {
  unsigned int count = 0;
  const ZYLErrDsc* table = nullptr;
  GetErrorTable(&count, &table);
  if (!table) return nullptr;
  for (unsigned int i = 0; i < count; ++i)
    if (table[i]._Id == _data->_id) return &table[i];
  return nullptr;
}

uint32_t ZYLError::GetId() const { return _data->_id; }

const char* ZYLError::GetMsgId() const {
  if (!_data->_key.empty()) return _data->_key.c_str();
  const ZYLErrDsc* entry = FindTableEntry();
  return entry && entry->_Key ? entry->_Key : "";
}

const char* ZYLError::GetMsgCatalog() const {
  if (!_data->_catalog.empty()) return _data->_catalog.c_str();
  // The class name is copied into the record so that the returned pointer refers to storage the
  // error owns; it is refreshed on each call that finds no explicit catalog.
  _data->_catalogName = IsA();
  return _data->_catalogName.c_str();
}

const char* ZYLError::GetSourceFileName() const { return _data->_file.c_str(); }
void ZYLError::SetSourceFileName(const char* iFile) { _data->_file = iFile ? iFile : ""; }
int ZYLError::GetSourceLineNumber() const { return _data->_line; }
void ZYLError::SetSourceLineNumber(int iLine) { _data->_line = iLine; }

ZYLUnicodeString ZYLError::GetNLSMessage() const {
  const ZYLErrDsc* entry = FindTableEntry();
  std::string key = GetMsgId();
  ZYLUnicodeString fallback;
  // Empty texts count as absent here: the detailed text is tried first, then the short one, then
  // the key, and last the word "Error", so the fallback is not left empty for want of a table
  // entry.
  if (entry && entry->_DetailedText && *entry->_DetailedText)
    fallback = entry->_DetailedText;
  else if (entry && entry->_ShortText && *entry->_ShortText)
    fallback = entry->_ShortText;
  else
    fallback = key.empty() ? ZYLUnicodeString("Error") : ZYLUnicodeString(key.c_str());
  return Build(GetMsgCatalog(), key, _data->_params, fallback);
}

ZYLUnicodeString ZYLError::GetNLSRequest() const {
  const ZYLErrDsc* entry = FindTableEntry();
  ZYLUnicodeString fallback = entry && entry->_ShortText ? ZYLUnicodeString(entry->_ShortText) : ZYLUnicodeString();
  // Request parameters replace the message's parameters as a whole, they are not merged: with none
  // set, /p1 is the message's first parameter. Diagnostic and advice follow the same rule.
  const auto& params = _data->_requestParams.empty() ? _data->_params : _data->_requestParams;
  // The key gets a suffix per kind of text: "FooInp1" is looked up as "FooInp1.Request".
  return Build(GetMsgCatalog(), std::string(GetMsgId()) + ".Request", params, fallback);
}

ZYLUnicodeString ZYLError::GetNLSDiagnostic() const {
  const auto& params = _data->_diagnosticParams.empty() ? _data->_params : _data->_diagnosticParams;
  const ZYLErrDsc* entry = FindTableEntry();
  ZYLUnicodeString fallback =
      entry && entry->_DetailedText ? ZYLUnicodeString(entry->_DetailedText) : ZYLUnicodeString();
  return Build(GetMsgCatalog(), std::string(GetMsgId()) + ".Diagnostic", params, fallback);
}

ZYLUnicodeString ZYLError::GetNLSAdvice() const {
  const auto& params = _data->_adviceParams.empty() ? _data->_params : _data->_adviceParams;
  return Build(GetMsgCatalog(), std::string(GetMsgId()) + ".Advice", params, ZYLUnicodeString());
}

ZYLUnicodeString ZYLError::GetNLSSource() const {
  ZYLUnicodeString fallback;
  if (_data->_hasSource)
    fallback = ZYLUnicodeString((_data->_file + " (" + std::to_string(_data->_line) + ")").c_str());
  return Build(GetMsgCatalog(), std::string(GetMsgId()) + ".Source", _data->_params, fallback);
}

ZYLUnicodeString ZYLError::GetNLSHelpFile() const {
  return Build(GetMsgCatalog(), std::string(GetMsgId()) + ".HelpFile", _data->_params, ZYLUnicodeString());
}

ZYLUnicodeString ZYLError::GetNLSHelpContext() const {
  return Build(GetMsgCatalog(), std::string(GetMsgId()) + ".HelpContext", _data->_params, ZYLUnicodeString());
}

void ZYLError::Display() {
  std::string report = std::string(IsA()) + ": " + GetMessageText(1) + "\n";
  const std::pair<const char*, ZYLUnicodeString> parts[] = {{"Request", GetNLSRequest()},
                                                            {"Diagnostic", GetNLSDiagnostic()},
                                                            {"Advice", GetNLSAdvice()},
                                                            {"Source", GetNLSSource()}};
  for (const auto& [label, text] : parts)
    if (!text.IsEmpty()) report += std::string("   ") + label + ": " + text.ConvertToChar() + "\n";
  std::fputs(report.c_str(), stderr);
  std::fflush(stderr);
}

const char* ZYLError::GetMessageText(int iMode) {
  if (iMode == 0) {
    const ZYLErrDsc* entry = FindTableEntry();
    // The short text gets its parameters filled in directly, with no catalog lookup. An entry
    // without one falls through to the full message, as any other mode does.
    if (entry && entry->_ShortText && *entry->_ShortText) {
      ZYLUnicodeString text = ZYLMsgCatalog::Substitute(entry->_ShortText, _data->_params.data(),
                                                        static_cast<int>(_data->_params.size()));
      _data->_text = text.ConvertToChar();
      return _data->_text.c_str();
    }
  }
  // Kept in the record because the converted string is a temporary; the next call overwrites it
  // and so ends the life of the pointer given out before.
  _data->_text = GetNLSMessage().ConvertToChar();
  return _data->_text.c_str();
}

void ZYLError::PrintHistory() {
  std::fprintf(stderr, "%s (id 0x%X, key \"%s\", catalog \"%s\"): %s\n", IsA(), static_cast<unsigned>(GetId()),
               GetMsgId(), GetMsgCatalog(), GetMessageText(1));
  for (const auto& [file, line] : _data->_history) std::fprintf(stderr, "   raised at %s:%d\n", file.c_str(), line);
}

// The first position given becomes the source and every one given joins the history: raised at
// a.cpp:10 and again at b.cpp:20, the source stays a.cpp:10 and the history lists both. A null
// file records nothing, which lets an error be raised again without a trace.
ZYLError* ZYLError::Setup(const char* iFile, int iLine) {
  if (iFile) {
    if (!_data->_hasSource) {
      _data->_file = iFile;
      _data->_line = iLine;
      _data->_hasSource = true;
    }
    _data->_history.emplace_back(iFile, iLine);
  }
  return this;
}

void ZYLError::Throw(const char* iFile, int iLine, const char* iContext) {
  Setup(iFile, iLine);
  // A null context leaves an earlier one in place, so raising again does not lose it.
  if (iContext) SetSourceContext(iContext);
  // No AddRef here: the exception adopts the caller's reference and releases it when destroyed, so
  // the caller must not release the error after this.
  throw ZYLErrorException(this);
}

void ZYLError::SetNLSParameters(int iCount, const ZYLUnicodeString* iValues) {
  _data->_params = Copy(iCount, iValues);
}

void ZYLError::SetNLSParameters(int iCount, const char* const* iValues) {
  // Old parameters go first, so a null array leaves none.
  _data->_params.clear();
  if (iValues)
    for (int i = 0; i < iCount; ++i) _data->_params.emplace_back(iValues[i]);
}

void ZYLError::SetNLSRequestParams(int iCount, const ZYLUnicodeString* iValues) {
  _data->_requestParams = Copy(iCount, iValues);
}
void ZYLError::SetNLSDiagnosticParams(int iCount, const ZYLUnicodeString* iValues) {
  _data->_diagnosticParams = Copy(iCount, iValues);
}
void ZYLError::SetNLSAdviceParams(int iCount, const ZYLUnicodeString* iValues) {
  _data->_adviceParams = Copy(iCount, iValues);
}

void ZYLError::SetSourceContext(const char* iContext) { _data->_context = iContext ? iContext : ""; }
const char* ZYLError::GetSourceContext() const { return _data->_context.c_str(); }

int ZYLError::GetReturnCode() const { return _data->_returnCode; }
void ZYLError::SetReturnCode(int iCode) { _data->_returnCode = iCode; }
int ZYLError::GetInformationOnErrorType() const { return _data->_information; }
void ZYLError::SetInformationOnErrorType(int iInfo) { _data->_information = iInfo; }

ZYLError* ZYLError::CloneSelf() const { return new ZYLError(*this); }

void ZYLError::GetErrorTable(unsigned int* oCount, const ZYLErrDsc** oTable) const {
  if (oCount) *oCount = errorTableLength;
  if (oTable) *oTable = errorTable;
}

void ZYLError::Flush() { Release(); }

int ZYLError::GetParameterCount() const { return static_cast<int>(_data->_params.size()); }

const ZYLUnicodeString* ZYLError::GetParameter(int iIndex) const {
  // Indexes follow the /p1../pN numbering: 1 answers the first stored parameter, while 0 or
  // anything past the count answers null.
  if (iIndex < 1 || iIndex > GetParameterCount()) return nullptr;
  return &_data->_params[static_cast<size_t>(iIndex - 1)];
}

// ---------------------------------------------------------------------------

ZYLErrorException::ZYLErrorException(const ZYLErrorException& iOther) noexcept : _error(iOther._error) {
  // Each copy of the exception releases once in its destructor, so each needs a reference of its
  // own.
  if (_error) _error->AddRef();
}

ZYLErrorException::~ZYLErrorException() {
  if (_error) _error->Release();
}

ZYLError* ZYLErrorException::Take() noexcept {
  // The exception still releases its own reference when the catch block ends; this extra one keeps
  // the error alive for the clause that receives it.
  if (_error) _error->AddRef();
  return _error;
}

const char* ZYLErrorException::what() const noexcept {
  if (!_error) return "ZYLError";
  try {
    return _error->GetMessageText(1);
  } catch (...) {
    return "ZYLError";
  }
}

// Takes whatever error no earlier clause claimed. The reference is released before the clause body
// runs, so the body has no error to look at, and the done flag keeps ZYLEndTryRaise from raising
// it again.
bool ZYLCatchOthersMatch(ZYLError*& ioError, bool& ioDone) {
  if (ioDone || !ioError) return false;
  ioDone = true;
  ioError->Release();
  ioError = nullptr;
  return true;
}

void ZYLEndTryRaise(ZYLError*& ioError, bool iDone) {
  if (iDone || !ioError) return;
  ZYLError* error = ioError;
  // The reference passes to the new exception, so the caller's variable is cleared before the
  // raise. The null file makes Setup skip recording, which keeps the first position as the source.
  ioError = nullptr;
  ZYLRaise(error, nullptr, 0);
}

void ZYLRaise(ZYLError* iError, const char* iFile, int iLine) {
  iError->Throw(iFile, iLine);
  throw ZYLErrorException(iError);  // an override of Throw that returned
}

// ---------------------------------------------------------------------------

namespace {
// Answers a reference so that ZYLSetExitHook can swap the hook in place and return the old one;
// null means no hook is installed.
ZYLExitHook& Hook() {
  static ZYLExitHook hook = nullptr;
  return hook;
}
}  // namespace

ZYLExitHook ZYLSetExitHook(ZYLExitHook iHook) { return std::exchange(Hook(), iHook); }

void ZYLExit(int iCode, const char* iReason) {
  // A hook may end the process or throw; when it returns, or none is installed, the error below is
  // raised, so control does not come back to the caller.
  if (ZYLExitHook hook = Hook()) hook(iCode, iReason);
  auto* error = new ZYLInternalError(0u, "ProcessExit", "SysBase");
  std::string code = std::to_string(iCode);
  // ZYLExit(3, "disk") gives the message "3" as /p1 and "disk" as /p2; a null reason becomes an
  // empty text, so there are two parameters either way.
  const char* params[] = {code.c_str(), iReason ? iReason : ""};
  error->SetNLSParameters(2, params);
  ZYLThrow(error);
}
