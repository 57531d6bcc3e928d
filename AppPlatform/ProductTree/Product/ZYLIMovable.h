// A movable object: its placement (a transformation) relative to another
// movable, or to the model when the reference is empty.
//
// GetPosition (reference, context, mode): the placement, relative to the
// reference when one is given. SetPosition (placement, reference, context,
// mode): places the object; S_OK on success. The context, when given,
// receives the product context the placement is read in (ours: left empty
// by objects outside products). The three unnamed operations of the
// platform's interface carry names of ours: GetAbsPosition and
// SetAbsPosition (one argument each) and ResetPosition (four arguments).
#ifndef ZYLIMovable_h
#define ZYLIMovable_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLMathTransformation.h"

class ZYLIMovable;
ZYLDeclareHandler(ZYLIMovable);

class ZYLIMovable : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMovable);

 public:
  virtual ZYLMathTransformation GetPosition(const ZYLIMovable_var& iReference, ZYLBaseUnknown_var* oContext = nullptr,
                                            int iMode = 0) = 0;
  virtual HRESULT GetAbsPosition(ZYLMathTransformation& oPosition) = 0;
  virtual HRESULT SetPosition(const ZYLMathTransformation& iPosition, const ZYLIMovable_var& iReference,
                              ZYLBaseUnknown_var* oContext = nullptr, int iMode = 0) = 0;
  virtual HRESULT SetAbsPosition(const ZYLMathTransformation& iPosition) = 0;
  virtual HRESULT ResetPosition(const ZYLMathTransformation& iPosition, const ZYLIMovable_var& iReference,
                                ZYLBaseUnknown_var* oContext, int iMode) = 0;
};

template <class T>
class TIEZYLIMovable : public ZYLTie<ZYLIMovable, T> {
 public:
  using ZYLTie<ZYLIMovable, T>::ZYLTie;
  ZYLMathTransformation GetPosition(const ZYLIMovable_var& r, ZYLBaseUnknown_var* c, int m) override {
    return this->Target()->GetPosition(r, c, m);
  }
  HRESULT GetAbsPosition(ZYLMathTransformation& o) override { return this->Target()->GetAbsPosition(o); }
  HRESULT SetPosition(const ZYLMathTransformation& p, const ZYLIMovable_var& r, ZYLBaseUnknown_var* c,
                      int m) override {
    return this->Target()->SetPosition(p, r, c, m);
  }
  HRESULT SetAbsPosition(const ZYLMathTransformation& p) override { return this->Target()->SetAbsPosition(p); }
  HRESULT ResetPosition(const ZYLMathTransformation& p, const ZYLIMovable_var& r, ZYLBaseUnknown_var* c,
                        int m) override {
    return this->Target()->ResetPosition(p, r, c, m);
  }
};

#endif
