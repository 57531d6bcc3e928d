// Which extensions the dictionary knows for a late type: the names of the
// extension classes of a late type (its own, not those of its bases), in the
// order they were declared; empty for a null or unknown name. The frame
// finds its factories this way. Reads the registry only.
#ifndef ZYLDictionaryExtensions_h
#define ZYLDictionaryExtensions_h

#include "ZYLLists.h"
#include "ZYLString.h"

ZYLListValZYLString ZYLListExtensionsOf(const char* iLateType);

#endif
