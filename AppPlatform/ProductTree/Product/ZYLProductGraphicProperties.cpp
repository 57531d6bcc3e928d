/*
 * Registers two product extensions during static initialization; both classes inherit all their
 * behaviour from their adapter bases and add only their type bindings.
 */
#include "ZYLProductGraphicProperties.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLProductGraphicProperties, ZYLExtIGraphicProperties, ZYLDataExtension, "ASMPRODUCT",
                  "ProductTree");
ZYLBindInterface(ZYLIAsmGraphicProperties, ZYLProductGraphicProperties);
ZYLBindInterface(ZYLIGraphicProperties, ZYLProductGraphicProperties);
ZYLImplementClass(ZYLProductModelEvents, ZYLExtIModelEvents, ZYLDataExtension, "ASMPRODUCT", "ProductTree");
ZYLBindInterface(ZYLIModelEvents, ZYLProductModelEvents);

namespace {
// The class macro above names one late type, so this initializer runs for its side effect of
// adding the second; the stored result is never read, hence maybe_unused.
[[maybe_unused]] const HRESULT kProductGraphicPropertiesSecondType =
    ZYLProductGraphicProperties::MetaObject()->SetExtensionOf("PRODUCT");
// Model events have their own meta object, so they need their own call.
[[maybe_unused]] const HRESULT kProductModelEventsSecondType =
    ZYLProductModelEvents::MetaObject()->SetExtensionOf("PRODUCT");
}

ZYLProductGraphicProperties::ZYLProductGraphicProperties() = default;
ZYLProductGraphicProperties::~ZYLProductGraphicProperties() = default;

ZYLProductModelEvents::ZYLProductModelEvents() = default;
ZYLProductModelEvents::~ZYLProductModelEvents() = default;
