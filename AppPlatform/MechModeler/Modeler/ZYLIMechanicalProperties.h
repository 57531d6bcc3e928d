// Mechanical properties of a shape feature (ZYLIMechanicalProperties): its
// state of activity. IsInactive answers non-zero while the feature is
// switched off: operations that repeat or reuse a feature (a pattern of it)
// refuse an inactive one. SetInactive switches it off (non-zero) or on.
// ZYLMfMechanicalProperties answers it for every shape feature (late type
// MfShapeFeature and its subtypes); the state is an integer attribute of
// the feature itself ("MfInactive"), declared on the first switch, so it is
// undone with its transaction and saved with the part. A feature never
// switched off has no such attribute and is active.
// Lifetime: a data extension without data, made by the dictionary on the
// first query, dies with the feature.
// Failures: SetInactive answers E_FAIL on an extension without feature.
#ifndef ZYLIMechanicalProperties_h
#define ZYLIMechanicalProperties_h

#include "ZYLDictionary.h"
#include "ZYLISpecObject.h"

class ZYLIMechanicalProperties : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMechanicalProperties);

 public:
  virtual int IsInactive() = 0;
  virtual HRESULT SetInactive(int iInactive) = 0;
};
ZYLDeclareHandler(ZYLIMechanicalProperties);

template <class T>
class TIEZYLIMechanicalProperties : public ZYLTie<ZYLIMechanicalProperties, T> {
 public:
  using ZYLTie<ZYLIMechanicalProperties, T>::ZYLTie;
  int IsInactive() override { return this->Target()->IsInactive(); }
  HRESULT SetInactive(int iInactive) override { return this->Target()->SetInactive(iInactive); }
};

// The attribute that holds the state.
inline constexpr const char* ZYLMfInactiveAttribute = "MfInactive";

class ZYLSpecObject;

class ZYLMfMechanicalProperties : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int IsInactive();
  HRESULT SetInactive(int iInactive);

 private:
  ZYLSpecObject* Feature();
};

#endif
