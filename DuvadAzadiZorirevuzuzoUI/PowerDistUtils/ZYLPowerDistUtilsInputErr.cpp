/*
 * Makes input errors from an identifier: Create gets the message key from KeyOf and passes it on
 * with the catalog name.
 */
#include "ZYLPowerDistUtilsInputErr.h"

#include "ZYLMetaClass.h"

const char* const ZYLPowerDistUtilsErrMsgCat = "ZYLPowerDistUtilsErrMsgCat";

ZYLImplementError(ZYLPowerDistUtilsInputErr, ZYLInputError, "DuvadAzadiZorirevuzuzoUI");
ZYLDefineEmptyErrorTable(ZYLPowerDistUtilsInputErr);

// A new identifier in the enum needs its own case here, or Create builds its error without a
// matching key.
const char* ZYLPowerDistUtilsInputErr::KeyOf(uint32_t iId) {
  switch (iId) {
    case InvalidInput: return "InvalidInput";
    case UndefinedZYLEDSAPath: return "UndefinedZYLEDSAPath";
    case UndefinedJobFile: return "UndefinedJobFile";
    case UnableToLocateExe: return "UnableToLocateExe";
    default: return "";
  }
}

ZYLPowerDistUtilsInputErr* ZYLPowerDistUtilsInputErr::Create(uint32_t iId) {
  return new ZYLPowerDistUtilsInputErr(iId, KeyOf(iId), ZYLPowerDistUtilsErrMsgCat);
}
