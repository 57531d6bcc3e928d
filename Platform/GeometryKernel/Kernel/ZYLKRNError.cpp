/*
 * Defines the kernel's error class with its message table, and the two functions that raise it.
 * Each allocates an error, gives it one text for the /p1 place of its message and passes it to
 * ZYLRaise; both are declared noreturn, so they rely on that call not coming back.
 */
#include "ZYLKRNError.h"

#include <string>

#include "ZYLKRNObject.h"
#include "ZYLMetaClass.h"

ZYLImplementError(ZYLKRNError, ZYLInternalError, "GeometryKernel");
ZYLDefineErrorTable(ZYLKRNError,
                    {{ZYLKRNError::FrozenObject, "FrozenObject", "Frozen object",
                      "The operation /p1 is refused: the object is frozen."},
                     {ZYLKRNError::DeletedObject, "DeletedObject", "Deleted object",
                      "The operation /p1 is refused: the object was removed."},
                     {ZYLKRNError::InvalidInput, "InvalidInput", "Invalid input", "Invalid input to /p1."},
                     {ZYLKRNError::BadStream, "BadStream", "Corrupted container stream",
                      "The container stream is truncated or corrupted: /p1."},
                     {ZYLKRNError::UnknownType, "UnknownType", "Unknown object type",
                      "The container stream names an unknown object type: /p1."},
                     {ZYLKRNError::NotReferenced, "NotReferenced", "Reference not held",
                      "A reference was released that was not held: /p1."},
                     {ZYLKRNError::NotRemovable, "NotRemovable", "Object not removable",
                      "The object is marked not removable: /p1."}});

void ZYLKRNRaise(uint32_t id, const char* text, const char* file, int line) {
  ZYLKRNError* error = new ZYLKRNError(id);
  const char* params[1] = {text ? text : ""};
  error->SetNLSParameters(1, params);
  ZYLRaise(error, file, line);
}

void ZYLCX_FREEZE::Error(const ZYLKRNObject* object, const char* operation, int mode) {
  // Operation "SetMode" on an object with tag 12 gives "SetMode (tag 12)"; without an object only
  // the operation is named.
  std::string text = operation ? operation : "";
  if (object) text += " (tag " + std::to_string(object->GetPersistentTag()) + ")";
  ZYLKRNError* error = new ZYLKRNError(ZYLKRNError::FrozenObject);
  // The parameter points into text, which must stay alive and unchanged until SetNLSParameters has
  // run.
  const char* params[1] = {text.c_str()};
  error->SetNLSParameters(1, params);
  error->SetInformationOnErrorType(mode);
  // The position given is this one, whereas ZYLKRNThrow passes its caller's.
  ZYLRaise(error, __FILE__, __LINE__);
}
