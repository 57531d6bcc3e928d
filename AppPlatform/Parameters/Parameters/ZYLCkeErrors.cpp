/*
 * Defines the library's input errors and the one function that raises them. The table ties each id
 * to its key, title and message, and ZYLCkeRaise fills /p1 and /p2 before raising with the
 * caller's file and line.
 */
#include "ZYLCkeErrors.h"

#include "ZYLMetaClass.h"

ZYLImplementError(ZYLCkeInputError, ZYLInputError, "Parameters");
ZYLDefineErrorTable(ZYLCkeInputError,
                    {{ZYLCkeInputError::BadExpression, "BadExpression", "Bad expression",
                      "The relation text \"/p1\" does not read: /p2."},
                     {ZYLCkeInputError::UnknownName, "UnknownName", "Unknown name",
                      "The name /p1 is not an input of the relation."},
                     {ZYLCkeInputError::WrongMagnitude, "WrongMagnitude", "Wrong magnitude",
                      "The parameter /p1 is not of the magnitude asked."},
                     {ZYLCkeInputError::DrivenParameter, "DrivenParameter", "Driven parameter",
                      "The parameter /p1 is driven by a relation."},
                     {ZYLCkeInputError::RelationCycle, "RelationCycle", "Relation cycle",
                      "The relation /p1 would drive one of its own inputs."},
                     {ZYLCkeInputError::NoParameter, "NoParameter", "No parameter",
                      "The literal /p1 has no parameter any more."}});

void ZYLCkeRaise(uint32_t id, const char* p1, const char* p2, const char* file, int line) {
  ZYLCkeInputError* error = new ZYLCkeInputError(id);
  // A null argument becomes an empty text, so both entries can be read whatever the caller passes.
  const char* params[2] = {p1 ? p1 : "", p2 ? p2 : ""};
  error->SetNLSParameters(2, params);
  // The header declares this function noreturn, so it relies on ZYLRaise not coming back.
  ZYLRaise(error, file, line);
}
