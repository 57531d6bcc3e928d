// The feature implementation of the late type "ZYLSpecObject_Broken": a
// feature whose startup cannot be reached stays inert. It shows no
// components, attributes or children (null lists, traced on "SpecLinks"),
// and its update builds nothing and reports it up to date (switching the
// feature to active update).
#ifndef ZYLSpecBrokenExt_h
#define ZYLSpecBrokenExt_h

#include "ZYLSpecObjectExt.h"

class ZYLSpecBrokenExt : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ZYLSpecBrokenExt();
  ~ZYLSpecBrokenExt() override;

  ZYLListValZYLBaseUnknown_var* ListAttributes() override;
  ZYLListVal<ZYLISpecObject_var>* ListComponents() override;
  int Update(ZYLBaseUnknown* iDomain = nullptr) override;
  unsigned char IsUpToDate(ZYLBaseUnknown* iDomain = nullptr) override;
  ZYLListValZYLBaseUnknown_var* GetChildren() override;

 private:
  void TraceNull(const char* iWhat);
};

#endif
