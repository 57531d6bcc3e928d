/*
 * Binds a link name to its object through the link services, turning a ZYLError raised on the way
 * into an empty handler, and tells whether bind parameters forbid loading.
 */
#include "ZYLLinkBinder.h"

#include "ZYLBindInterface.h"
#include "ZYLBindParameters.h"
#include "ZYLError.h"

bool ZYLLoadProhibited(ZYLIBindParameters* iParameters) {
  const ZYLIBindParameters_var parameters = ZYLParametersOrDefaults(iParameters);
  return parameters && parameters->Get(NoLoad) == 1;
}

ZYLBaseUnknown_var ZYLBindLinkName(const _SEQUENCE_octet& iName, ZYLIBindParameters* iParameters, int iNoLoad,
                                   ZYLUnicodeString* oMessage) {
  if (iName.length() == 0) return NULL_var;
  // The handler owns these parameters until the function returns, so the raw pointer lent to the
  // bind call below stays valid.
  const ZYLIBindParameters_var noLoad(iNoLoad ? ZYLBindParams() : nullptr, ZYLAdopt);
  if (noLoad) noLoad->Set(NoLoad, 1);
  ZYLBaseUnknown_var object;
  ZYLTry {
    object = ZYLBaseUnknown_var(
        ZYLBindInterface_B(iName, "ZYLILinkableObject", noLoad ? noLoad.Get() : iParameters, oMessage), ZYLAdopt);
  }
  ZYLCatch(ZYLError, e) {
    object = NULL_var;
    e->Flush();
  }
  ZYLEndTry;
  return object;
}
