// The repartitions of the patterns: stand-alone scripting objects made by
// a pattern object (their owner) and shared by every script that asks that
// object. Each reads the pattern's count and spacing parameters afresh on
// every call and hands out the parameters' own scripting interfaces, so a
// value set through them changes the feature.
//   ZYLMmLinearRepartitionExt, ZYLMmAngularRepartitionExt: the radial and
//     angular repartitions of a circular pattern;
//   ZYLMmFirstLinearRepartitionExt, ZYLMmSecondLinearRepartitionExt: the
//     two directions of a rectangular pattern;
//   ZYLMmUserRepartitionExt: the copies of a user pattern (no pattern
//     object hands one out).
// Lifetime: counted; the owner's slot holds one reference. The owner
// pointer is plain and cleared by the owner's destructor (Orphan): a
// repartition held by a script past its pattern object answers E_FAIL.
#ifndef ZYLMmRepartitionExts_h
#define ZYLMmRepartitionExts_h

#include "ZYLMOShapeFactory.h"
#include "ZYLMmPatternExt.h"

class ZYLMmRepartitionBase : public ZYLBaseObject {
  ZYLDeclareClass;

 public:
  explicit ZYLMmRepartitionBase(ZYLMmPatternExt* iOwner) : _Owner(iOwner) {}
  // The owner is gone: every later call fails.
  void Orphan() { _Owner = nullptr; }
  ZYLMmPatternExt* Owner() const { return _Owner; }

 private:
  ZYLMmPatternExt* _Owner;
};

#define ZYL_REPARTITION_CLASS(Cls, SpacingItf, SpacingOp)  \
  class Cls : public ZYLMmRepartitionBase {                \
    ZYLDeclareClass;                                       \
                                                           \
   public:                                                 \
    explicit Cls(ZYLMmPatternExt* iOwner);                 \
    ~Cls() override;                                       \
    HRESULT get_Parent(ZYLBaseDispatch** oParent) override; \
    HRESULT get_Name(BSTR* oName) override;                \
    HRESULT SpacingOp(SpacingItf** oSpacing);              \
    HRESULT get_InstancesCount(ZYLMOIntParam** oCount);    \
    ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);     \
  }

ZYL_REPARTITION_CLASS(ZYLMmLinearRepartitionExt, ZYLMOLength, get_Spacing);
ZYL_REPARTITION_CLASS(ZYLMmAngularRepartitionExt, ZYLMOAngle, get_AngularSpacing);
ZYL_REPARTITION_CLASS(ZYLMmFirstLinearRepartitionExt, ZYLMOLength, get_Spacing);
ZYL_REPARTITION_CLASS(ZYLMmSecondLinearRepartitionExt, ZYLMOLength, get_Spacing);
#undef ZYL_REPARTITION_CLASS

class ZYLMmUserRepartitionExt : public ZYLMmRepartitionBase {
  ZYLDeclareClass;

 public:
  explicit ZYLMmUserRepartitionExt(ZYLMmPatternExt* iOwner);
  ~ZYLMmUserRepartitionExt() override;
  HRESULT get_Parent(ZYLBaseDispatch** oParent) override;
  HRESULT get_Name(BSTR* oName) override;
  HRESULT get_InstancesCount(ZYLMOIntParam** oCount);
  // No feature of its own to convert: E_FAIL.
  HRESULT get_FeatureToLocatePosotions(ZYLMOBase** oFeature);
  // Ignores its argument: E_FAIL.
  HRESULT AddFeatureToLocatePositions(ZYLMOBase* iFeature);
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);
};

template <class I, class Make>
HRESULT ZYLMmPatternExt::HandOut(ZYLMmRepartitionBase*& ioSlot, I** oOutput, Make&& iMake) {
  if (!oOutput) return E_INVALIDARG;
  *oOutput = nullptr;
  if (!ioSlot) ioSlot = iMake();
  void* out = nullptr;
  const HRESULT hr = ioSlot->QueryInterface(I::ClassId(), &out);
  if (SUCCEEDED(hr)) *oOutput = static_cast<I*>(out);
  return hr;
}

#endif
