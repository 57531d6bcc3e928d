/*
 * Gives the object modeler's three error classes their definitions and message tables. Failed
 * links and bad handlers have rows made of a code, a key, a title and a longer text; the table for
 * save and load failures is empty.
 */
#include "ZYLOMErrors.h"

#include "ZYLDictionary.h"

ZYLImplementError(ZYLSaveLoadError, ZYLInternalError, "ObjectModelerBase");
ZYLDefineEmptyErrorTable(ZYLSaveLoadError);

ZYLImplementError(ZYLLinkSolveError, ZYLInternalError, "ObjectModelerBase");
ZYLDefineErrorTable(ZYLLinkSolveError,
                    {{0x20001, "DocLinkFail", "The document could not be found",
                      "/p1 :\n   The document /p2 could not be found in the Search Order paths."},
                     {0x20002, "UUIDLinkFail", "The UUID could not be solved", "The UUID could not be solved."},
                     {0x20003, "ObjectLinkFail", "The pointed object could not be found",
                      "/p1 : The pointed object could not be found \n   -> /p2"}});

ZYLImplementError(ZYLHandlerError, ZYLInputError, "ObjectModelerBase");
// The codes start again at 0x20001 here, so a code identifies a message only together with its
// error class.
ZYLDefineErrorTable(ZYLHandlerError,
                    {{0x20001, "NullReference", "The reference is Null", "The pointer referenced with the Handler is Null"},
                     {0x20002, "InvalidReference", "The reference is Invalid",
                      "The pointer referenced with the handler is Invalid"}});
