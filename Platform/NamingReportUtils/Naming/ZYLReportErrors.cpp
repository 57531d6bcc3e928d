/*
 * Defines the naming errors, their message tables and the counted list of objects a connexity
 * error carries. Each list holds its own references: PutList takes them, and Clear gives them
 * back.
 */
#include "ZYLReportErrors.h"

#include "ZYLMetaClass.h"

const char* const nlsGenericNamingErrorCatalog = "nlsGenericNamingErrorCatalog";

ZYLImplementError(ZYLReportConnexityError, ZYLInputError, "NamingReportUtils");
ZYLDefineErrorTable(ZYLReportConnexityError,
                    {{ZYLReportConnexityError::Generic, "nlsReportConnexityGeneric", "Naming error",
                      "A reference cannot be resolved."},
                     {ZYLReportConnexityError::NoCell, "nlsReportConnexityError", "Element not found",
                      "A referenced element no longer exists in the current result."}});

ZYLImplementError(ZYLReportInternalError, ZYLInternalError, "NamingReportUtils");
ZYLDefineErrorTable(ZYLReportInternalError, {{ZYLReportInternalError::Internal1, "ReportInternal1",
                                              "Naming internal error", "The naming report is inconsistent."}});

ZYLReportConnexityError* ZYLReportConnexityError::Create(uint32_t iId) {
  // Any identifier but Generic gets the NoCell key, while the error keeps the identifier it was
  // given.
  const char* key = iId == Generic ? "nlsReportConnexityGeneric" : "nlsReportConnexityError";
  return new ZYLReportConnexityError(iId, key, nlsGenericNamingErrorCatalog);
}

ZYLReportConnexityError::ZYLReportConnexityError(const ZYLReportConnexityError& iOther) : ZYLInputError(iOther) {
  // The copy takes references of its own, since both destructors release.
  PutList(iOther._list);
}

ZYLReportConnexityError::~ZYLReportConnexityError() { Clear(); }

void ZYLReportConnexityError::Clear() {
  for (ZYLBaseUnknown* object : _list) object->Release();
  _list.clear();
}

void ZYLReportConnexityError::PutList(const std::vector<ZYLBaseUnknown*>& iObjects) {
  std::vector<ZYLBaseUnknown*> kept;
  for (ZYLBaseUnknown* object : iObjects)
    if (object) {
      // New references are taken before Clear drops the old ones. An object in both lists with a
      // count of 1 goes to 2 and back to 1 instead of being destroyed.
      object->AddRef();
      kept.push_back(object);
    }
  Clear();
  _list = std::move(kept);
}
