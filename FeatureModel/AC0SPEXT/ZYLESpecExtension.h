// ZYLIExtension for every extension feature (data extension of the late
// type "FeatExt", and so of every extension type derived from it): GetID
// answers the feature's type name, IsActive false, and the queries
// E_UNEXPECTED with a null object. Lifetime: no data.
#ifndef ZYLESpecExtension_h
#define ZYLESpecExtension_h

#include "ZYLIFeatExtensions.h"

class ZYLESpecExtension : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLESpecExtension();
  ~ZYLESpecExtension() override;

  ZYLUnicodeString GetID();
  int IsActive();
  HRESULT QueryBaseObject(const IID& iIID, void** oObject);
  HRESULT ExtendedQueryInterface(const IID& iIID, void** oObject, const char* iName);
};

#endif
