// A late naming: a late-typed object, made for the resolution of one name of
// kind 5, whose late type is the text of the name; whatever answers
// ZYLINamingContext for that late type resolves the rest of the name. It
// keeps the container it was made from.
//
// Layout: the container (not counted; it outlives the resolution).
// Lifetime: one reference for its maker, who releases it when the
// resolution ends. Failures: none.
#ifndef ZYLLateNaming_h
#define ZYLLateNaming_h

#include "ZYLObject.h"

class ZYLLateNaming : public ZYLObject {
  ZYLDeclareLateTypedClass;

 public:
  ZYLLateNaming(const char* iType, ZYLBaseUnknown* iContainer);
  ~ZYLLateNaming() override;

  // The container it was made from.
  ZYLBaseUnknown* GetData() const { return _container; }
  // Changes nothing; null.
  void* SetData(void*) { return nullptr; }

 private:
  ZYLLateNaming(const ZYLLateNaming&) = delete;
  ZYLLateNaming& operator=(const ZYLLateNaming&) = delete;

  ZYLBaseUnknown* _container;
};

#endif
