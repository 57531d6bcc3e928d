// The scripting object of pockets: ZYLMmPocketExt (late type "Pocket",
// ZYLMOPocket and ZYLIGenTrac) is the prism's, with the journal of the
// pocket: its first limit (the end limit), its second limit (the start
// limit) and its sketch, found by name in that order.
#ifndef ZYLMmPocketExt_h
#define ZYLMmPocketExt_h

#include "ZYLMmPrismExt.h"

class ZYLMmPocketExt : public ZYLMmPrismExt {
  ZYLDeclareClass;

 public:
  ZYLMmPocketExt();
  ~ZYLMmPocketExt() override;
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);
};

#endif
