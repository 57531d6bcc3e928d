// The copy of a container's whole model (late type "ZYLContainer"): a deep
// copy of the entity model that holds the container, made current, whose
// root container is answered.
//
// Layout: no data; a data extension of the plug. Its copy constructor and
// assignment copy nothing.
//
// Failures: an empty handler (the copy made stays current and loaded).
#ifndef ZYLContainerPrivExt_h
#define ZYLContainerPrivExt_h

#include "ZYLBaseUnknown.h"

class ZYLContainerPrivExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLContainerPrivExt();
  ~ZYLContainerPrivExt() override;

  // ZYLIDuplicateData: the copy's root container, or an empty handler.
  ZYLBaseUnknown_var Duplicate();

 private:
  ZYLContainerPrivExt(const ZYLContainerPrivExt&);
  ZYLContainerPrivExt& operator=(const ZYLContainerPrivExt&) { return *this; }
};

#endif
