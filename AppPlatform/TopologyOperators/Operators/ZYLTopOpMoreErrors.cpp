/*
 * Implements four error classes under the name "TopologyOperators" and gives each a one-entry
 * table: id, key, title and message. The messages take /p1 and /p2, which ZYLTopOpRaiseAs fills in
 * that order with the operator's name and the reason.
 */
#include "ZYLTopOpMoreErrors.h"

#include "ZYLMetaClass.h"

ZYLImplementError(ZYLOperatorError, ZYLInternalError, "TopologyOperators");
// All four ids have the value 0x20001, so the class, not the id alone, tells these errors apart.
ZYLDefineErrorTable(ZYLOperatorError, {{ZYLOperatorError::OperatorFailed, "OperatorFailed", "Operator failed",
                                        "The operator /p1 could not build its result: /p2."}});

ZYLImplementError(ZYLHybInputError, ZYLInputError, "TopologyOperators");
ZYLDefineErrorTable(ZYLHybInputError, {{ZYLHybInputError::InvalidInput, "HybInvalidInput", "Invalid input",
                                        "Invalid input to the hybrid operator /p1: /p2."}});

ZYLImplementError(ZYLHybInternalError, ZYLInternalError, "TopologyOperators");
ZYLDefineErrorTable(ZYLHybInternalError, {{ZYLHybInternalError::InternalError, "HybInternalError", "Internal error",
                                           "The hybrid operator /p1 could not compute its result: /p2."}});

ZYLImplementError(ZYLBasicTopInputError, ZYLInputError, "TopologyOperators");
ZYLDefineErrorTable(ZYLBasicTopInputError, {{ZYLBasicTopInputError::InvalidInput, "BasicInvalidInput",
                                             "Invalid input", "Invalid input to the basic operator /p1: /p2."}});
