// The graphic properties of a product (late types "ASMPRODUCT" and
// "PRODUCT"): ZYLIAsmGraphicProperties and ZYLIGraphicProperties kept as
// data by the adapter, shown with default values until set; and its model
// events (ZYLIModelEvents), through which its changes are told.
//
// Lifetime: an extension, made on the first query and gone with the product.
#ifndef ZYLProductGraphicProperties_h
#define ZYLProductGraphicProperties_h

#include "ZYLExtIModelEvents.h"
#include "ZYLIAsmGraphicProperties.h"

class ZYLProductGraphicProperties : public ZYLExtIGraphicProperties {
  ZYLDeclareClass;

 public:
  ZYLProductGraphicProperties();
  ~ZYLProductGraphicProperties() override;
};

class ZYLProductModelEvents : public ZYLExtIModelEvents {
  ZYLDeclareClass;

 public:
  ZYLProductModelEvents();
  ~ZYLProductModelEvents() override;
};

#endif
