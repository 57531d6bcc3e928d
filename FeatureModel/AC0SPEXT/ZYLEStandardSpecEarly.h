// ZYLIStandard for compact features (data extension of the late type
// "ZYLEarlySpecAttr"): a compact feature is never a standard of its own,
// every operation answers E_FAIL (a null object for GetOrigin).
//
// ZYLESpecStandard: the exported base of standard objects, without
// operations of its own.
// Lifetime: no data.
#ifndef ZYLEStandardSpecEarly_h
#define ZYLEStandardSpecEarly_h

#include "ZYLIStandards.h"

class ZYLEStandardSpecEarly : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLEStandardSpecEarly();
  ~ZYLEStandardSpecEarly() override;

  HRESULT GetOrigin(const IID& iIID, void** oObject);
  HRESULT GetOriginContext(ZYLUnicodeString& oContext);
  HRESULT GetCreationTime(ZYLTime& oTime);
  HRESULT GetLastModifTime(ZYLTime& oTime);
  HRESULT IsSynchronized();
  HRESULT IsLocal();
};

class ZYLESpecStandard : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLESpecStandard();
  ~ZYLESpecStandard() override;
};

#endif
