// The description of an element of a previous-generation model for the rows
// of migration reports: a data extension answering ZYLIReportMigr. Its name,
// type and identifier come from the entity behind the element (the
// extension's GetImpl(0), through GetZYLMOEntity); the result list is its
// own.
//
// Binding: a data extension of no late type ("ZYLNull"); the migration tools
// that use it extend the element types they migrate with it
// (ZYLMetaClass::SetExtensionOf). CreateItself makes one.
//
// Layout: the result list, which holds one text of a single blank at
// construction.
//
// Lifetime: made on the first query of ZYLIReportMigr, dies with its
// object. Texts answered belong to the caller (ZYLIReportMigr.h).
//
// Failures: an element without entity answers null names and identifiers
// and an empty type; nothing throws.
#ifndef ZYLReportMigr_h
#define ZYLReportMigr_h

#include "ZYLIReportMigr.h"

class ZYLReportMigr : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLReportMigr();
  ~ZYLReportMigr() override;

  std::unique_ptr<char[]> GetName();
  ZYLUnicodeString GetType();
  std::unique_ptr<char[]> GetId();
  ZYLListValZYLUnicodeString GetResult();
  void SetResult(const ZYLListValZYLUnicodeString& iResult);

 private:
  ZYLReportMigr(const ZYLReportMigr&) = delete;
  ZYLReportMigr& operator=(const ZYLReportMigr&) = delete;

  ZYLListValZYLUnicodeString _result;
};

ZYLBaseUnknown* CreateTIEZYLIReportMigrZYLReportMigr(ZYLBaseUnknown* iTarget);

#endif
