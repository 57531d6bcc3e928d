// Reading a feature-valued attribute of a feature by name (the attribute
// names of the solid features: "ThreadDepth", "TopOffset", "BotOffset" ..):
// the feature held, or an empty handler when the feature, the attribute or
// its value is missing. No reference stays behind.
#ifndef ZYLPartScriptAttributes_h
#define ZYLPartScriptAttributes_h

#include "ZYLISpecObject.h"
#include "ZYLUnicodeString.h"

ZYLISpecObject_var ZYLScriptAttributeFeature(ZYLBaseUnknown* iFeature, const ZYLUnicodeString& iName);

#endif
