// Points placed on an edge: B-rep features (late type MfBrep) that also
// hold an edge B-rep feature ("MfPointEdge", among their components'
// references) and a ratio along it ("MfPointRatio": 0.0 at the edge's
// start, 1.0 at its end, by length along its curve's parameter), both
// declared on the feature itself. Only such features answer
// ZYLIMfPointOnEdge. Their B-rep version is the edge feature's; their
// printable name is the edge's with the ratio appended.
//
// GetPoint and GetSupportEdge decode the edge feature on the part's
// current body (the first edge of its cells); E_FAIL when it is lost.
// IsSame: 1 when the other point stands on the same edge element (same
// edge feature or same name) at the same ratio within 1e-9, or when both
// evaluate to positions closer than the part's resolution.
// ZYLMfCreatePointOnEdge makes one in the edge feature's container (null
// for a feature that is no B-rep feature); ratios are kept as given.
#ifndef ZYLMfPointOnEdge_h
#define ZYLMfPointOnEdge_h

#include "ZYLISpecObject.h"
#include "ZYLMathVector.h"
#include "ZYLBaseUnknown.h"

class ZYLEdge;
class ZYLSpecObject;

extern const char* const ZYLMfPointEdgeAttribute;   // tk_specobject
extern const char* const ZYLMfPointRatioAttribute;  // tk_real

class ZYLIMfPointOnEdge : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMfPointOnEdge);

 public:
  virtual ZYLISpecObject_var GetEdgeFeature() = 0;
  virtual double GetRatio() = 0;
  virtual HRESULT GetPoint(ZYLMathPoint& oPoint) = 0;
  virtual HRESULT GetSupportEdge(ZYLEdge*& oEdge, double& oRatio) = 0;
  virtual int IsSame(ZYLIMfPointOnEdge* iOther) = 0;
};
ZYLDeclareHandler(ZYLIMfPointOnEdge);

template <class T>
class TIEZYLIMfPointOnEdge : public ZYLTie<ZYLIMfPointOnEdge, T> {
 public:
  using ZYLTie<ZYLIMfPointOnEdge, T>::ZYLTie;
  ZYLISpecObject_var GetEdgeFeature() override { return this->Target()->GetEdgeFeature(); }
  double GetRatio() override { return this->Target()->GetRatio(); }
  HRESULT GetPoint(ZYLMathPoint& oPoint) override { return this->Target()->GetPoint(oPoint); }
  HRESULT GetSupportEdge(ZYLEdge*& oEdge, double& oRatio) override {
    return this->Target()->GetSupportEdge(oEdge, oRatio);
  }
  int IsSame(ZYLIMfPointOnEdge* iOther) override { return this->Target()->IsSame(iOther); }
};

ZYLISpecObject_var ZYLMfCreatePointOnEdge(const ZYLISpecObject_var& iEdgeFeature, double iRatio);
// The same at the point of the edge nearest to iPoint (the ratio of that
// point on the edge feature's first edge, within [0, 1]); null also when
// the edge is lost.
ZYLISpecObject_var ZYLMfCreatePointOnEdge(const ZYLISpecObject_var& iEdgeFeature, const ZYLMathPoint& iPoint);
// The ratio of the point of the edge nearest to iPoint: S_OK, or E_FAIL
// for an edge without curve.
HRESULT ZYLMfRatioOnEdge(ZYLEdge* iEdge, const ZYLMathPoint& iPoint, double& oRatio);

class ZYLMfPointOnEdge : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLISpecObject_var GetEdgeFeature();
  double GetRatio();
  HRESULT GetPoint(ZYLMathPoint& oPoint);
  HRESULT GetSupportEdge(ZYLEdge*& oEdge, double& oRatio);
  int IsSame(ZYLIMfPointOnEdge* iOther);

 private:
  ZYLSpecObject* GetSpecObject() const;
};

#endif
