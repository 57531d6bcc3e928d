#include "ZYLLinkBinder.h"

#include "ZYLBindInterface.h"
#include "ZYLBindParameters.h"
#include "ZYLError.h"

bool ZYLLoadProhibited(ZYLIBindParameters* iParameters) {
  ZYLIBindParameters* defaults = iParameters ? nullptr : ZYLBindParameters::Default();
  ZYLIBindParameters* parameters = iParameters ? iParameters : defaults;
  const bool prohibited = parameters && parameters->Get(NoLoad) == 1;
  if (defaults) defaults->Release();
  return prohibited;
}

ZYLBaseUnknown_var ZYLBindLinkName(const _SEQUENCE_octet& iName, ZYLIBindParameters* iParameters, int iNoLoad,
                                   ZYLUnicodeString* oMessage) {
  if (iName.length() == 0) return NULL_var;
  ZYLIBindParameters* noLoad = nullptr;
  if (iNoLoad) {
    noLoad = ZYLBindParams();
    if (noLoad) noLoad->Set(NoLoad, 1);
  }
  ZYLBaseUnknown* found = nullptr;
  ZYLTry {
    found = ZYLBindInterface_B(iName, "ZYLILinkableObject", noLoad ? noLoad : iParameters, oMessage);
  }
  ZYLCatch(ZYLError, e) {
    found = nullptr;
    e->Flush();
  }
  ZYLEndTry;
  if (noLoad) noLoad->Release();
  ZYLBaseUnknown_var object(found);
  if (found) found->Release();
  return object;
}
