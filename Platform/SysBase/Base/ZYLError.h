// Errors of the platform.
//
// An error is a counted object (ZYLBaseUnknown) with an identifier, a message
// key, a catalog name, message parameters and the place it was raised.
// Raising: allocate with new, set parameters, then
//     err->Throw(__FILE__, __LINE__);     // or ZYLThrow(err)
// Throw gives up the caller's reference: the C++ exception (ZYLErrorException)
// carries it. Catching:
//     ZYLTry {
//       ...
//     } ZYLCatch(ZYLInputError, e) {
//       ... e->Flush();                   // or e->Throw(nullptr, 0) to raise it again
//     } ZYLCatchOthers {
//       ...                               // any other ZYLError, already flushed
//     } ZYLEndTry
// A clause matches when the error IsAKindOf its class. The catcher owns the
// error (flush it, raise it again, or hand it on). Errors that no clause
// matches go on up, keeping their first position; exceptions that are not
// ZYLErrors pass through untouched.
//
// An error class with its table, one line each:
//   header: class ZYLFooError : public ZYLInputError { ZYLDeclareError(ZYLFooError, ZYLInputError); };
//   source: ZYLImplementError(ZYLFooError, ZYLInputError, "MyFramework");
//           ZYLDefineErrorTable(ZYLFooError, {{0x20001, "FooInp1", "Short /p1", "Detailed /p1 and /p2"}});
//           (or ZYLDefineEmptyErrorTable(ZYLFooError))
#ifndef ZYLError_h
#define ZYLError_h

#include "ZYLBaseUnknown.h"
#include "ZYLUnicodeString.h"

#include <exception>

// One entry of an error table: identifier, message key, and the short and
// detailed texts, in which /p1../pN stand for the message parameters.
struct ZYLErrDsc {
  uint32_t _Id;
  const char* _Key;
  const char* _ShortText;
  const char* _DetailedText;
};

class ZYLError : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLError();
  // Key and texts come from the class's table entry with that identifier.
  explicit ZYLError(uint32_t iId);
  ZYLError(uint32_t iId, const char* iMsgKey, const char* iCatalog);
  ZYLError(const char* iMsgKey, const char* iCatalog);
  ZYLError(const ZYLError& iOther);
  ZYLError& operator=(const ZYLError& iOther);
  ~ZYLError() override;

  virtual uint32_t GetId() const;
  // The message key: the one given, else the table entry's, else "".
  virtual const char* GetMsgId() const;
  // The catalog: the one given, else the class name.
  virtual const char* GetMsgCatalog() const;
  virtual const char* GetSourceFileName() const;
  virtual void SetSourceFileName(const char* iFile);
  virtual int GetSourceLineNumber() const;
  virtual void SetSourceLineNumber(int iLine);
  // 8-bit message: 0 the short text, otherwise the full message. Valid until
  // the next call on this error.
  virtual const char* GetMessageText(int iMode = 1);
  // The message built from the catalog (key, parameters), falling back to
  // the table's detailed text, then to the key.
  virtual ZYLUnicodeString GetNLSMessage() const;
  virtual ZYLUnicodeString GetNLSRequest() const;
  virtual ZYLUnicodeString GetNLSDiagnostic() const;
  virtual ZYLUnicodeString GetNLSAdvice() const;
  // The catalog's "<key>.Source" message; without one, where the error was
  // first raised ("file (line)"), empty when it was never raised.
  virtual ZYLUnicodeString GetNLSSource() const;
  // The catalog's "<key>.HelpFile" and "<key>.HelpContext" messages: where
  // the user's help on this error lies; empty when the catalog has none.
  virtual ZYLUnicodeString GetNLSHelpFile() const;
  virtual ZYLUnicodeString GetNLSHelpContext() const;
  // Shows the error to the user. There is no window here: the report (class
  // and message, then the request, diagnostic, advice and source lines that
  // are not empty) goes to standard error.
  virtual void Display();
  // Writes the message and the places where the error was raised, first
  // first, to standard error.
  virtual void PrintHistory();
  // Records (iFile, iLine) (when iFile is given) and raises the error. The
  // first position is kept as the source; a raise with (null, 0) adds none.
  // A context text, when given, becomes the source context.
  [[noreturn]] virtual void Throw(const char* iFile, int iLine, const char* iContext = nullptr);
  virtual void SetNLSParameters(int iCount, const ZYLUnicodeString* iValues);
  virtual void SetNLSParameters(int iCount, const char* const* iValues);
  virtual void SetNLSRequestParams(int iCount, const ZYLUnicodeString* iValues);
  virtual void SetNLSDiagnosticParams(int iCount, const ZYLUnicodeString* iValues);
  virtual void SetNLSAdviceParams(int iCount, const ZYLUnicodeString* iValues);
  // A free text telling in what the error was raised (the operation, the
  // object); copied; null clears it. Get answers "" when none is set.
  virtual void SetSourceContext(const char* iContext);
  virtual const char* GetSourceContext() const;
  virtual int GetReturnCode() const;
  virtual void SetReturnCode(int iCode);
  virtual int GetInformationOnErrorType() const;
  virtual void SetInformationOnErrorType(int iInfo);
  // A new copy of the error (same class); the caller owns it.
  virtual ZYLError* CloneSelf() const;
  // The class's own table.
  virtual void GetErrorTable(unsigned int* oCount, const ZYLErrDsc** oTable) const;

  // Records the raise position (as Throw does) and answers the error.
  ZYLError* Setup(const char* iFile, int iLine);
  ZYLError* Self() { return this; }
  // Gives up the catcher's reference (the error is deleted when no one else
  // holds it).
  void Flush();

  int GetParameterCount() const;
  const ZYLUnicodeString* GetParameter(int iIndex) const;  // 1-based; null when absent

  static const ZYLErrDsc* const errorTable;
  static const unsigned int errorTableLength;

 private:
  const ZYLErrDsc* FindTableEntry() const;
  struct Data;
  Data* _data;
};

// The three kinds of errors every other error derives from.
#define ZYLDeclareError(Cls, Base)                                    \
 public:                                                              \
  using Base::Base;                                                   \
  Cls* Setup(const char* iFile, int iLine) {                          \
    ZYLError::Setup(iFile, iLine);                                    \
    return this;                                                      \
  }                                                                   \
  Cls* Self() { return this; }                                        \
  ZYLError* CloneSelf() const override;                               \
  void GetErrorTable(unsigned int* oCount, const ZYLErrDsc** oTable) const override; \
  static const ZYLErrDsc* const errorTable;                           \
  static const unsigned int errorTableLength;                         \
  ZYLDeclareClass

#define ZYLImplementError(Cls, Base, Framework)                                                    \
  ZYLError* Cls::CloneSelf() const { return new Cls(*this); }                                      \
  void Cls::GetErrorTable(unsigned int* oCount, const ZYLErrDsc** oTable) const {                  \
    if (oCount) *oCount = errorTableLength;                                                        \
    if (oTable) *oTable = errorTable;                                                              \
  }                                                                                                \
  ZYLImplementClassNoCreate(Cls, Base, ZYLImplementation, "ZYLNull", Framework)

#define ZYLDefineErrorTable(Cls, ...)                                                       \
  static const ZYLErrDsc zylErrorTable_##Cls[] = __VA_ARGS__;                               \
  const ZYLErrDsc* const Cls::errorTable = zylErrorTable_##Cls;                             \
  const unsigned int Cls::errorTableLength = sizeof(zylErrorTable_##Cls) / sizeof(ZYLErrDsc)

#define ZYLDefineEmptyErrorTable(Cls)                 \
  const ZYLErrDsc* const Cls::errorTable = nullptr;  \
  const unsigned int Cls::errorTableLength = 0

class ZYLInternalError : public ZYLError {
  ZYLDeclareError(ZYLInternalError, ZYLError);
};
class ZYLInputError : public ZYLError {
  ZYLDeclareError(ZYLInputError, ZYLError);
};
class ZYLResourceError : public ZYLError {
  ZYLDeclareError(ZYLResourceError, ZYLError);
};

// The C++ exception that carries a raised error (one counted reference).
class ZYLErrorException : public std::exception {
 public:
  explicit ZYLErrorException(ZYLError* iAdopted) noexcept : _error(iAdopted) {}
  ZYLErrorException(const ZYLErrorException& iOther) noexcept;
  ZYLErrorException& operator=(const ZYLErrorException&) = delete;
  ~ZYLErrorException() override;
  ZYLError* Peek() const noexcept { return _error; }
  // A counted reference for the catcher.
  ZYLError* Take() noexcept;
  const char* what() const noexcept override;

 private:
  ZYLError* _error;
};

// Raises iError (adopting the caller's reference) through its Throw.
[[noreturn]] void ZYLRaise(ZYLError* iError, const char* iFile, int iLine);
// Raises iError with the current source position.
#define ZYLThrow(iError) ZYLRaise((iError), __FILE__, __LINE__)

// Helpers of the catch clauses.
template <class C>
C* ZYLCatchMatch(ZYLError*& ioError, bool& ioDone) {
  if (ioDone || !ioError || !ioError->IsAKindOf(C::ClassName())) return nullptr;
  C* typed = dynamic_cast<C*>(ioError);
  if (!typed) return nullptr;
  ioDone = true;
  ioError = nullptr;
  return typed;
}
bool ZYLCatchOthersMatch(ZYLError*& ioError, bool& ioDone);
void ZYLEndTryRaise(ZYLError*& ioError, bool iDone);

#define ZYLTry                            \
  {                                       \
    ZYLError* zylCaughtError_ = nullptr;  \
    bool zylCaughtDone_ = false;          \
    try

#define ZYLCatchStore_                                  \
  catch (ZYLErrorException & zylException_) {           \
    if (zylCaughtDone_) throw;                          \
    zylCaughtError_ = zylException_.Take();             \
  }

#define ZYLCatch(Class, e) \
  ZYLCatchStore_ if ([[maybe_unused]] Class* e = ZYLCatchMatch<Class>(zylCaughtError_, zylCaughtDone_)) try

#define ZYLCatchOthers ZYLCatchStore_ if (ZYLCatchOthersMatch(zylCaughtError_, zylCaughtDone_)) try

#define ZYLEndTry                                       \
  ZYLCatchStore_ ZYLEndTryRaise(zylCaughtError_, zylCaughtDone_); \
  }

// ---------------------------------------------------------------------------
// Process exit requests. Library code never ends the process: it calls
// ZYLExit, which runs the installed hook; the default hook (and any hook that
// returns) raises a ZYLInternalError.
// ---------------------------------------------------------------------------
using ZYLExitHook = void (*)(int iCode, const char* iReason);
// Installs a hook (null restores the default) and answers the previous one.
ZYLExitHook ZYLSetExitHook(ZYLExitHook iHook);
[[noreturn]] void ZYLExit(int iCode, const char* iReason);

#endif
