// The component view of every named feature: a data extension of the late
// type "ZYLSpecNamed" answering ZYLIComponent. It keeps the composites the
// feature belongs to (its fathers), in registration order, each counted
// until it is unregistered or the extension dies with the feature.
// Failures: statuses (see the operations); in development stage a second
// registration of a father is refused with a "SpecError" warning.
#ifndef ZYLESpecComponent_h
#define ZYLESpecComponent_h

#include "ZYLIComposite.h"

#include <memory>

class ZYLESpecComponent : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLESpecComponent();
  ~ZYLESpecComponent() override;
  ZYLESpecComponent(const ZYLESpecComponent&) = delete;
  ZYLESpecComponent& operator=(const ZYLESpecComponent&) = delete;

  int GetNumberOfFathers();
  // The first father (a new reference) when its properties are exclusive:
  // S_OK; E_UNEXPECTED when it is not exclusive; E_FAIL without fathers.
  HRESULT GetExclusiveFather(ZYLIComposite** oFather);
  // A new list of the fathers in registration order, one reference each:
  // S_OK; E_FAIL (and null) without fathers or output.
  HRESULT GetAllFathers(ZYLListPtrZYLIComposite** oFathers);

  HRESULT RegisterFather(ZYLIComposite* iFather);
  // E_UNEXPECTED when iFather is not a father.
  HRESULT UnregisterFather(ZYLIComposite* iFather);

 private:
  std::unique_ptr<ZYLListPtrZYLIComposite> _fathers;  // each counted
};

#endif
