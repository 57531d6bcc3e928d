/*
 * Registers the class that offers the value list inherited from ZYLProperties under the interface
 * ZYLIProperty.
 */
#include "ZYLPropertySetExt.h"

#include "ZYLDictionary.h"

ZYLImplementClass(ZYLPropertySetExt, ZYLProperties, ZYLDataExtension, "ZYLPropertySet", "ObjectModelerBase");

ZYLBindInterface(ZYLIProperty, ZYLPropertySetExt);

ZYLPropertySetExt::ZYLPropertySetExt() = default;

ZYLPropertySetExt::~ZYLPropertySetExt() = default;
