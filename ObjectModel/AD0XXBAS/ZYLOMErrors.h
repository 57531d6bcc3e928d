// Errors of the object modeler: failures of saving and loading documents,
// links that cannot be resolved, null or invalid handlers.
#ifndef ZYLOMErrors_h
#define ZYLOMErrors_h

#include "ZYLError.h"

// Save and load failures. Never thrown by the object modeler: handed to the
// session (ZYLISaveLoadError), which keeps it for the caller of the service.
class ZYLSaveLoadError : public ZYLInternalError {
  ZYLDeclareError(ZYLSaveLoadError, ZYLInternalError);
};

// A document or object that a link names cannot be found.
class ZYLLinkSolveError : public ZYLInternalError {
  ZYLDeclareError(ZYLLinkSolveError, ZYLInternalError);

 public:
  // The document (or link) name that could not be resolved.
  const ZYLUnicodeString& GetDocName() const { return _DocName; }
  void SetDocName(const ZYLUnicodeString& iName) { _DocName = iName; }

 private:
  ZYLUnicodeString _DocName;
};

// A handler that is null or invalid.
class ZYLHandlerError : public ZYLInputError {
  ZYLDeclareError(ZYLHandlerError, ZYLInputError);
};

// The object modeler's own save-load catalog.
inline constexpr const char* ZYLOMSaveLoadCatalog = "ZYLOMSaveLoadError";

#endif
