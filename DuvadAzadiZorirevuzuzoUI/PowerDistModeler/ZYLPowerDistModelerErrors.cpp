/*
 * Raises the modeler's input and internal errors. Both Raise methods go through one template,
 * which builds the error from its number, the key KeyOf gives for that number and the catalog
 * name, adds the parameters if there are some, and throws it with the caller's source position. A
 * number without a case gets an empty key and is still raised.
 */
#include "ZYLPowerDistModelerErrors.h"

#include "ZYLMetaClass.h"

#include <vector>

const char* const ZYLPowerDistModelerErrMsgCat = "ZYLPowerDistModelerErrMsgCat";

ZYLImplementError(ZYLPowerDistModelerInputErr, ZYLInputError, "DuvadAzadiZorirevuzuzoUI");
ZYLDefineEmptyErrorTable(ZYLPowerDistModelerInputErr);
ZYLImplementError(ZYLPowerDistModelerInternalErr, ZYLInternalError, "DuvadAzadiZorirevuzuzoUI");
ZYLDefineEmptyErrorTable(ZYLPowerDistModelerInternalErr);

namespace {

// The error class is the template argument because each class has its own static KeyOf: number 1
// gives "DuplicateNode" for an input error but "CreateFailure" for an internal one.
template <class Error>
[[noreturn]] void ZYLPowerDistModelerErrorsRaise(uint32_t iId, std::initializer_list<ZYLUnicodeString> iParameters,
                                                 const char* iFile, int iLine) {
  Error* error = new Error(iId, Error::KeyOf(iId), ZYLPowerDistModelerErrMsgCat);
  // Without parameters the call is skipped, so SetNLSParameters is not given a count of 0.
  if (iParameters.size()) {
    const std::vector<ZYLUnicodeString> values(iParameters);
    error->SetNLSParameters(static_cast<int>(values.size()), values.data());
  }
  error->Throw(iFile, iLine);
  // Throw does not come back; should an override ever do, the error is
  // still raised.
  throw ZYLErrorException(error);
}

}  // namespace

const char* ZYLPowerDistModelerInputErr::KeyOf(uint32_t iId) {
  switch (iId) {
    case InvalidInput: return "InvalidInput";
    case DuplicateNode: return "DuplicateNode";
    case DuplicateBranch: return "DuplicateBranch";
    default: return "";
  }
}

void ZYLPowerDistModelerInputErr::Raise(uint32_t iId, std::initializer_list<ZYLUnicodeString> iParameters,
                                        const char* iFile, int iLine) {
  ZYLPowerDistModelerErrorsRaise<ZYLPowerDistModelerInputErr>(iId, iParameters, iFile, iLine);
}

const char* ZYLPowerDistModelerInternalErr::KeyOf(uint32_t iId) {
  switch (iId) {
    case InitFailure: return "InitFailure";
    case CreateFailure: return "CreateFailure";
    default: return "";
  }
}

void ZYLPowerDistModelerInternalErr::Raise(uint32_t iId, std::initializer_list<ZYLUnicodeString> iParameters,
                                           const char* iFile, int iLine) {
  ZYLPowerDistModelerErrorsRaise<ZYLPowerDistModelerInternalErr>(iId, iParameters, iFile, iLine);
}
