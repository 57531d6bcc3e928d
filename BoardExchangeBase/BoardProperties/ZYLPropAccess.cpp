/*
 * Each helper tests its handler before the call, so results can be chained:
 * ZYLPropShown(ZYLPropAttribute(object, name)) gives an empty text for a null object.
 */
#include "ZYLPropAccess.h"

ZYLICkeParm_var ZYLPropAttribute(const ZYLIPcbObject_var& iObject, const char* iName) {
  ZYLICkeParm_var parm;
  if (iObject) iObject->GetAttribute(ZYLUnicodeString(iName), parm);
  return parm;
}

std::string ZYLPropShown(const ZYLICkeParm_var& iParm) { return iParm ? iParm->Show() : std::string(); }

void ZYLPropSetAccess(const ZYLICkeParm_var& iParm, int iAccess) {
  if (ZYLCkeParm* parm = iParm ? iParm->GetParm() : nullptr) parm->SetUserAccess(iAccess);
}

std::string ZYLPropClassType(const ZYLBaseUnknown_var& iObject) {
  ZYLIPcbObject_var object(iObject);
  ZYLUnicodeString type;
  // A query that fails gives the same empty text as an object of another kind.
  if (!object || FAILED(object->GetClassType(type))) return std::string();
  return type.ConvertToChar();
}
