// Errors of the topological operators.
//
//   ZYLTopOpInError  "InvalidInput" (0x20001): a missing or unusable argument
//                    (/p1 the operator, /p2 what).
//                    "OpenWire" (0x20002): a wire that should be closed is
//                    open (/p1 the operator).
//                    "NotRun" (0x20003): a result asked before Run (/p1).
//   ZYLTopOpIntError "NotYet" (0x20001): the operation is not available yet
//                    (/p1 the operator).
//                    "NotSupported" (0x20002): the operator does not solve
//                    this case (/p1 the operator, /p2 the case).
//                    "Failed" (0x20003): the geometric computation failed
//                    on this input (/p1 the operator, /p2 why).
//
//   ZYLAdvTopoOpeInputError "AdvInvalidInput" (0x20001): unusable input of an
//                    advanced operator (/p1 the operator).
//
// All are raised with the source file and line. The features catch the first
// two classes only, so an error of the topology library met inside an
// operator is handed on converted (ZYLTopOpConvertError): an input error
// becomes a ZYLTopOpInError, any other a ZYLTopOpIntError, keeping its
// identifier, message key, catalog, parameters and message text.
#ifndef ZYLTopOpErrors_h
#define ZYLTopOpErrors_h

#include <cstdint>
#include <string>

#include "ZYLError.h"

class ZYLTopOpIntError : public ZYLInternalError {
  ZYLDeclareError(ZYLTopOpIntError, ZYLInternalError);

 public:
  enum : uint32_t { NotYet = 0x20001, NotSupported = 0x20002, Failed = 0x20003 };
  // A converted error answers the message of the error it replaces.
  ZYLUnicodeString GetNLSMessage() const override;
  void SetConvertedMessage(const ZYLUnicodeString& iText) { _converted = iText.ConvertToChar(), _isConverted = true; }

 private:
  std::string _converted;
  bool _isConverted = false;
};

class ZYLTopOpInError : public ZYLInputError {
  ZYLDeclareError(ZYLTopOpInError, ZYLInputError);

 public:
  enum : uint32_t { InvalidInput = 0x20001, OpenWire = 0x20002, NotRun = 0x20003 };
  ZYLUnicodeString GetNLSMessage() const override;
  void SetConvertedMessage(const ZYLUnicodeString& iText) { _converted = iText.ConvertToChar(), _isConverted = true; }

 private:
  std::string _converted;
  bool _isConverted = false;
};

class ZYLAdvTopoOpeInputError : public ZYLInputError {
  ZYLDeclareError(ZYLAdvTopoOpeInputError, ZYLInputError);

 public:
  enum : uint32_t { InvalidInput = 0x20001 };
};

[[noreturn]] void ZYLTopOpRaiseInt(uint32_t id, const char* op, const char* what, const char* file, int line);
[[noreturn]] void ZYLTopOpRaiseIn(uint32_t id, const char* op, const char* what, const char* file, int line);

// A new error of this library standing for iError (not consumed): the
// errors of the topology library's input classes give a ZYLTopOpInError,
// every other error a ZYLTopOpIntError; identifier, key, catalog,
// parameters and message text are kept. Errors already of this library
// are cloned as they are.
ZYLError* ZYLTopOpConvertError(const ZYLError* iError);

#define ZYLTopOpBadInput(op, what) ZYLTopOpRaiseIn(ZYLTopOpInError::InvalidInput, (op), (what), __FILE__, __LINE__)
#define ZYLTopOpNotYet(op) ZYLTopOpRaiseInt(ZYLTopOpIntError::NotYet, (op), "", __FILE__, __LINE__)

// Runs iBody; a ZYLError raised inside leaves converted (the original is
// flushed), the new error raised at the original's first position.
template <class F>
void ZYLTopOpConverting(F&& iBody) {
  try {
    iBody();
  } catch (ZYLErrorException& e) {
    ZYLError* original = e.Take();
    ZYLError* converted = ZYLTopOpConvertError(original);
    const std::string file = original->GetSourceFileName() ? original->GetSourceFileName() : "";
    const int line = original->GetSourceLineNumber();
    original->Flush();
    ZYLRaise(converted, file.empty() ? nullptr : file.c_str(), line);
  }
}

#endif
