// What the board property pages and editors read of board objects: a
// parameter by name, its value text, the user access a page gives it and
// an object's class type. Null objects and parameters read as empty.
#ifndef ZYLPropAccess_h
#define ZYLPropAccess_h

#include "ZYLDialog.h"
#include "ZYLIPcbObject.h"

#include <string>

// The style word of the pages' own frames.
inline constexpr ZYLDlgStyle ZYLPropPageStyle = 0x80000;

ZYLICkeParm_var ZYLPropAttribute(const ZYLIPcbObject_var& iObject, const char* iName);
std::string ZYLPropShown(const ZYLICkeParm_var& iParm);
// ZYLCkeDriven: shown only; ZYLCkeEditable.
void ZYLPropSetAccess(const ZYLICkeParm_var& iParm, int iAccess);
// The class type of a board object ("" when it is none).
std::string ZYLPropClassType(const ZYLBaseUnknown_var& iObject);

#endif
