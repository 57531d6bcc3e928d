// The extension that gives every property set (every late type whose super
// type is "ZYLPropertySet") its named values, as ZYLIProperty.
#ifndef ZYLPropertySetExt_h
#define ZYLPropertySetExt_h

#include "ZYLProperties.h"

class ZYLPropertySetExt : public ZYLProperties {
  ZYLDeclareClass;

 public:
  ZYLPropertySetExt();
  ~ZYLPropertySetExt() override;

 protected:
  ZYLPropertySetExt(const ZYLPropertySetExt&) = default;
  ZYLPropertySetExt& operator=(const ZYLPropertySetExt&) = default;
};

#endif
