// The description of an element of a previous-generation model for a row of
// a migration report (ZYLReportServices): its name, type and identifier, and
// the results its migration gave.
//
// Ownership: GetName and GetId hand the caller a new text of
// ZYLReportMigrTextBytes bytes in a unique_ptr (freed by the caller's
// scope); GetResult answers a copy of the list; SetResult copies the list
// given. Nothing is shared with the caller.
#ifndef ZYLIReportMigr_h
#define ZYLIReportMigr_h

#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

#include <memory>

// Size of the texts of GetName and GetId: a name of up to 72 bytes and its 0.
inline constexpr int ZYLReportMigrTextBytes = 73;

class ZYLIReportMigr : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIReportMigr);

 public:
  // The element's name (0-terminated); null when the element has no entity.
  virtual std::unique_ptr<char[]> GetName() = 0;
  // "<first> - <second>": the two numbers that describe the element's type;
  // empty when the element has no entity.
  virtual ZYLUnicodeString GetType() = 0;
  // "Jele <record number>" (0-terminated); null when the element has no
  // entity.
  virtual std::unique_ptr<char[]> GetId() = 0;
  virtual ZYLListValZYLUnicodeString GetResult() = 0;
  virtual void SetResult(const ZYLListValZYLUnicodeString& iResult) = 0;
};
ZYLDeclareHandler(ZYLIReportMigr);
template <class T>
class TIEZYLIReportMigr : public ZYLTie<ZYLIReportMigr, T> {
 public:
  using ZYLTie<ZYLIReportMigr, T>::ZYLTie;
  std::unique_ptr<char[]> GetName() override { return this->Target()->GetName(); }
  ZYLUnicodeString GetType() override { return this->Target()->GetType(); }
  std::unique_ptr<char[]> GetId() override { return this->Target()->GetId(); }
  ZYLListValZYLUnicodeString GetResult() override { return this->Target()->GetResult(); }
  void SetResult(const ZYLListValZYLUnicodeString& i) override { this->Target()->SetResult(i); }
};

#endif
