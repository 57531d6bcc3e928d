/*
 * Gives a product its display text by reading the feature name of the object it extends, for
 * clients such as ZYLMessageTextCmd that query ZYLIGraphicDisplay on picked objects.
 */
#include "ZYLGraphicDisplayExt.h"

#include "ZYLIGraphicDisplay.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLProductServices.h"

ZYLImplementClass(ZYLGraphicDisplayExt, ZYLBaseUnknown, ZYLDataExtension, ZYLProductLateType, "NavigatorHYXUI");
ZYLBindInterface(ZYLIGraphicDisplay, ZYLGraphicDisplayExt);

ZYLGraphicDisplayExt::ZYLGraphicDisplayExt() = default;
ZYLGraphicDisplayExt::~ZYLGraphicDisplayExt() = default;

ZYLUnicodeString ZYLGraphicDisplayExt::GetDisplayText() {
  ZYLISpecObject_var feature(GetImpl(0));
  return feature ? feature->GetName() : ZYLUnicodeString();
}
