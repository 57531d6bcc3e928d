// ZYLIFactoryOfStandards for every feature container (data extension of the
// late type "ZYLFeatCont").
//
// FindOrCreateFrom: a feature of this container becomes (or stays) a local
// standard and is answered itself; a feature of another container is
// answered by its copied standard here: the first one whose origin is that
// feature, whose origin document is the feature's and which was made after
// the feature's last change; when there is none (always for a compact
// feature) a new copy is made (ZYLSpecCreateLocalReference) and marked as a
// standard.
//
// Statuses: E_UNEXPECTED for a missing argument; the failure of the
// object's query for ZYLISpecObject or ZYLIStandard; E_FAIL when no copy
// could be made or, for ListReferences, when nothing is listed (the list
// then stays null).
// Lifetime: no data.
#ifndef ZYLEStandardFactoryContainer_h
#define ZYLEStandardFactoryContainer_h

#include "ZYLIStandards.h"

#include <vector>

class ZYLFeatContainer;

class ZYLEStandardFactoryContainer : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLEStandardFactoryContainer();
  ~ZYLEStandardFactoryContainer() override;

  virtual HRESULT FindOrCreateFrom(ZYLBaseUnknown* iObject, ZYLIStandard** oStandard);
  // Copied standards, and local ones too when iWithLocal is set.
  virtual HRESULT ListReferences(int iWithLocal, ZYLListValZYLIStandard_var** oList);
  // The origin of the object's standard as ZYLIStandard.
  virtual HRESULT FindReferenceOf(ZYLBaseUnknown* iObject, ZYLIStandard** oStandard);

 private:
  ZYLFeatContainer* Features() const;
  // The container's features answering ZYLIStandard, in table order.
  std::vector<ZYLIStandard_var> Members() const;
};

#endif
