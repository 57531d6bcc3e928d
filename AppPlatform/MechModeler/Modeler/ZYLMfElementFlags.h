// Two interfaces that selected elements may answer for the features they
// are handed to:
//   ZYLIInverseFlag: whether the user asked the element's direction
//     reversed (1) or kept (0); SetInverseFlag stores it.
//   ZYLIMfBiDimResult: marks a two-dimensional result (a surface feature's
//     skin) as such; it has no operation of its own. ZYLIMfMonoDimResult
//     does the same for a one-dimensional result (a wire feature's curve).
// Answered by the elements' own extensions; no failures.
#ifndef ZYLMfElementFlags_h
#define ZYLMfElementFlags_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"

class ZYLIInverseFlag : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIInverseFlag);

 public:
  virtual int GetInverseFlag() = 0;
  virtual void SetInverseFlag(int iFlag) = 0;
};
ZYLDeclareHandler(ZYLIInverseFlag);

class ZYLIMfBiDimResult : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMfBiDimResult);
};
ZYLDeclareHandler(ZYLIMfBiDimResult);

// Marks a one-dimensional result (a wire feature's curve) as such; no
// operation of its own.
class ZYLIMfMonoDimResult : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMfMonoDimResult);
};
ZYLDeclareHandler(ZYLIMfMonoDimResult);

template <class T>
class TIEZYLIInverseFlag : public ZYLTie<ZYLIInverseFlag, T> {
 public:
  using ZYLTie<ZYLIInverseFlag, T>::ZYLTie;
  int GetInverseFlag() override { return this->Target()->GetInverseFlag(); }
  void SetInverseFlag(int iFlag) override { this->Target()->SetInverseFlag(iFlag); }
};

template <class T>
class TIEZYLIMfBiDimResult : public ZYLTie<ZYLIMfBiDimResult, T> {
 public:
  using ZYLTie<ZYLIMfBiDimResult, T>::ZYLTie;
};

template <class T>
class TIEZYLIMfMonoDimResult : public ZYLTie<ZYLIMfMonoDimResult, T> {
 public:
  using ZYLTie<ZYLIMfMonoDimResult, T>::ZYLTie;
};

#endif
