// Errors of the naming report, message catalog "nlsGenericNamingErrorCatalog".
//
//   ZYLReportConnexityError (an input error): a reference that no longer
//     finds its cells on the current body. Its identifier is the one the
//     raiser gives; 0x20002 (ZYLReportConnexityError::NoCell, key
//     "nlsReportConnexityError") is the one raised when a feature has no
//     input body or a named cell is gone. PutList keeps the features (or
//     other objects) the error is about, counted while the error lives.
//   ZYLReportInternalError (an internal error): 0x20001 "ReportInternal1",
//     a naming structure in a state it should never reach.
// Both are raised with the source file and line.
#ifndef ZYLReportErrors_h
#define ZYLReportErrors_h

#include <cstdint>
#include <vector>

#include "ZYLError.h"

extern const char* const nlsGenericNamingErrorCatalog;

class ZYLReportConnexityError : public ZYLInputError {
  ZYLDeclareError(ZYLReportConnexityError, ZYLInputError);

 public:
  enum : uint32_t { Generic = 0x20001, NoCell = 0x20002 };
  // An error of the catalog with its identifier's key (NoCell when none).
  static ZYLReportConnexityError* Create(uint32_t iId = NoCell);
  ZYLReportConnexityError(const ZYLReportConnexityError& iOther);
  ZYLReportConnexityError& operator=(const ZYLReportConnexityError&) = delete;
  ~ZYLReportConnexityError() override;
  // Replaces the objects the error is about (each AddRef'd; null skipped).
  void PutList(const std::vector<ZYLBaseUnknown*>& iObjects);
  const std::vector<ZYLBaseUnknown*>& GetList() const { return _list; }

 private:
  void Clear();
  std::vector<ZYLBaseUnknown*> _list;
};

class ZYLReportInternalError : public ZYLInternalError {
  ZYLDeclareError(ZYLReportInternalError, ZYLInternalError);

 public:
  enum : uint32_t { Internal1 = 0x20001 };
};

#endif
