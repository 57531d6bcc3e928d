/*
 * Gives the board errors their run-time definitions; the message text comes from the catalog key
 * named at each raise.
 */
#include "ZYLPCBErrors.h"

#include "ZYLMetaClass.h"

const char* const ZYLPCBErrorCatalog = "ZYLPCBErrors";

ZYLImplementError(ZYLPCBInputError, ZYLInputError, "BoardExchangeBase");
ZYLDefineErrorTable(ZYLPCBInputError, {{0, "", "", ""}});
ZYLImplementError(ZYLPCBInternalError, ZYLInternalError, "BoardExchangeBase");
ZYLDefineErrorTable(ZYLPCBInternalError, {{0, "", "", ""}});
