// The exchange interfaces of points and curves, in slot order. Points and
// directions are three doubles x, y, z; arrays are the caller's, sized from
// the counts of the matching information operation. B-spline form: knots
// repeated by their multiplicity, one weight per pole, rational or not.
// Lists returned belong to the caller.
#ifndef ZYLIExchangeCurves_h
#define ZYLIExchangeCurves_h

#include "ZYLIExchangeModel.h"

// Named ahead of its class so that the handler and list types below can be formed; the composite
// curve returns that list and the offset curve that handler.
class ZYLIExchangeCurve;
using ZYLIExchangeCurve_var = ZYLHandler<ZYLIExchangeCurve>;
ZYLDeclareListVal(ZYLIExchangeCurve_var);

// Shows the pattern the other interfaces here follow: an abstract class, its handler, and a TIE
// template that joins the interface to an implementing class T. T need not derive from the
// interface.
class ZYLIExchangePoint : public ZYLBaseUnknown {
  // Goes with a ZYLDefineInterface line in ZYLIExchangeInterfaces.cpp, which gives the interface
  // its identifier; a new interface needs both.
  ZYLDeclareInterface(ZYLIExchangePoint);

 public:
  // The array bound in the signature is not checked, since the parameter is a plain pointer: the
  // caller must provide room for three doubles.
  virtual HRESULT GetPointData(double oPoint[3]) = 0;
};
ZYLDeclareHandler(ZYLIExchangePoint);
template <class T>
class TIEZYLIExchangePoint : public ZYLTie<ZYLIExchangePoint, T> {
 public:
  using ZYLTie<ZYLIExchangePoint, T>::ZYLTie;
  // Forwards to the object behind the tie and hands its status back unchanged. T needs a member of
  // this name that takes these arguments, or the tie does not compile.
  HRESULT GetPointData(double oPoint[3]) override { return this->Target()->GetPointData(oPoint); }
};

// Holds what is common to curves of different kinds. The line, circle and other shape interfaces
// derive from ZYLBaseUnknown and not from this one, so a handler on a shape offers no end points
// or parameters; those are asked for through this interface.
class ZYLIExchangeCurve : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeCurve);

 public:
  virtual HRESULT GetEndPoints(double oStart[3], double oEnd[3]) = 0;
  virtual HRESULT GetParamExtents(double& oStart, double& oEnd) = 0;
  // Works on a batch: iPoints holds 3 * iCount doubles and oParams receives iCount. For iCount =
  // 2, six doubles are read and two written.
  virtual HRESULT GetParamAtPoint(int iCount, const double* iPoints, double* oParams) = 0;
  // The kind comes back as an interface identifier, to be compared with the identifiers of the
  // shape interfaces, not as a number of an enumeration.
  virtual HRESULT GetCurveType(IID& oType) = 0;
};
ZYLDeclareHandler(ZYLIExchangeCurve);
template <class T>
class TIEZYLIExchangeCurve : public ZYLTie<ZYLIExchangeCurve, T> {
 public:
  using ZYLTie<ZYLIExchangeCurve, T>::ZYLTie;
  HRESULT GetEndPoints(double oStart[3], double oEnd[3]) override { return this->Target()->GetEndPoints(oStart, oEnd); }
  HRESULT GetParamExtents(double& oStart, double& oEnd) override { return this->Target()->GetParamExtents(oStart, oEnd); }
  HRESULT GetParamAtPoint(int iCount, const double* iPoints, double* oParams) override { return this->Target()->GetParamAtPoint(iCount, iPoints, oParams); }
  HRESULT GetCurveType(IID& oType) override { return this->Target()->GetCurveType(oType); }
};

class ZYLIExchangeLine : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeLine);

 public:
  // Gives no ends and no length; the bounds of the curve come from GetEndPoints or GetParamExtents
  // of ZYLIExchangeCurve.
  virtual HRESULT GetLineData(double oOrigin[3], double oDirection[3]) = 0;
};
ZYLDeclareHandler(ZYLIExchangeLine);
template <class T>
class TIEZYLIExchangeLine : public ZYLTie<ZYLIExchangeLine, T> {
 public:
  using ZYLTie<ZYLIExchangeLine, T>::ZYLTie;
  HRESULT GetLineData(double oOrigin[3], double oDirection[3]) override { return this->Target()->GetLineData(oOrigin, oDirection); }
};

class ZYLIExchangeCircle : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeCircle);

 public:
  virtual HRESULT GetCircleData(double oCenter[3], double oNormal[3], double& oRadius) = 0;
  // Goes from parameters to points, the reverse of GetParamAtPoint. One parameter makes three
  // coordinates, so iCount = 4 needs an oPoints of 12 doubles.
  virtual HRESULT GetPointAtParam(int iCount, const double* iParams, double* oPoints) = 0;
};
ZYLDeclareHandler(ZYLIExchangeCircle);
template <class T>
class TIEZYLIExchangeCircle : public ZYLTie<ZYLIExchangeCircle, T> {
 public:
  using ZYLTie<ZYLIExchangeCircle, T>::ZYLTie;
  HRESULT GetCircleData(double oCenter[3], double oNormal[3], double& oRadius) override { return this->Target()->GetCircleData(oCenter, oNormal, oRadius); }
  HRESULT GetPointAtParam(int iCount, const double* iParams, double* oPoints) override { return this->Target()->GetPointAtParam(iCount, iParams, oPoints); }
};

class ZYLIExchangeEllipse : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeEllipse);

 public:
  // Two overloads that differ in the number of arguments: five give both axis directions, four
  // give the normal in their place. The major value comes before the minor one in both.
  virtual HRESULT GetEllipseData(double oCenter[3], double oFirst[3], double oSecond[3], double& oMajor, double& oMinor) = 0;
  virtual HRESULT GetEllipseData(double oCenter[3], double oNormal[3], double& oMajor, double& oMinor) = 0;
};
ZYLDeclareHandler(ZYLIExchangeEllipse);
template <class T>
class TIEZYLIExchangeEllipse : public ZYLTie<ZYLIExchangeEllipse, T> {
 public:
  using ZYLTie<ZYLIExchangeEllipse, T>::ZYLTie;
  // T must offer both overloads, as the argument count alone decides which one a call reaches.
  HRESULT GetEllipseData(double oCenter[3], double oFirst[3], double oSecond[3], double& oMajor, double& oMinor) override { return this->Target()->GetEllipseData(oCenter, oFirst, oSecond, oMajor, oMinor); }
  HRESULT GetEllipseData(double oCenter[3], double oNormal[3], double& oMajor, double& oMinor) override { return this->Target()->GetEllipseData(oCenter, oNormal, oMajor, oMinor); }
};

class ZYLIExchangeParabola : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeParabola);

 public:
  // The three arrays have the same type, so the compiler does not notice a swapped normal and
  // axis; keep the order in callers and implementations.
  virtual HRESULT GetParabolaData(double oOrigin[3], double oNormal[3], double oAxis[3]) = 0;
};
ZYLDeclareHandler(ZYLIExchangeParabola);
template <class T>
class TIEZYLIExchangeParabola : public ZYLTie<ZYLIExchangeParabola, T> {
 public:
  using ZYLTie<ZYLIExchangeParabola, T>::ZYLTie;
  HRESULT GetParabolaData(double oOrigin[3], double oNormal[3], double oAxis[3]) override { return this->Target()->GetParabolaData(oOrigin, oNormal, oAxis); }
};

class ZYLIExchangeHyperbola : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeHyperbola);

 public:
  // Five arrays of the same type follow one another here, and swapped arguments compile without a
  // warning. No separate lengths are returned beside the two last arrays.
  virtual HRESULT GetHyperbolaData(double oCenter[3], double oNormal[3], double oAxis[3], double oFirst[3], double oSecond[3]) = 0;
};
ZYLDeclareHandler(ZYLIExchangeHyperbola);
template <class T>
class TIEZYLIExchangeHyperbola : public ZYLTie<ZYLIExchangeHyperbola, T> {
 public:
  using ZYLTie<ZYLIExchangeHyperbola, T>::ZYLTie;
  HRESULT GetHyperbolaData(double oCenter[3], double oNormal[3], double oAxis[3], double oFirst[3], double oSecond[3]) override { return this->Target()->GetHyperbolaData(oCenter, oNormal, oAxis, oFirst, oSecond); }
};

class ZYLIExchangeBSplineCurve : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeBSplineCurve);

 public:
  // Call this first: its pole and knot counts size the arrays of GetBSplineData. For a curve that
  // is not periodic, knots = poles + degree + 1, so degree 3 with 4 poles gives 8 knots, such as 0
  // 0 0 0 1 1 1 1.
  virtual HRESULT GetBSplineInfo(int& oDegree, int& oPoles, int& oKnots, short& oRational, short& oClosed, short& oPeriodic, short& oPlanar, double oNormal[3]) = 0;
  // The three counts state the room in the arrays. With 4 poles and 8 knots, oPoles holds 12
  // doubles, oKnots 8 and oWeights 4; the weights need their room even when oRational is 0.
  virtual HRESULT GetBSplineData(int iPoles, int iKnots, int iWeights, double* oPoles, double* oKnots, double* oWeights) = 0;
};
ZYLDeclareHandler(ZYLIExchangeBSplineCurve);
template <class T>
class TIEZYLIExchangeBSplineCurve : public ZYLTie<ZYLIExchangeBSplineCurve, T> {
 public:
  using ZYLTie<ZYLIExchangeBSplineCurve, T>::ZYLTie;
  HRESULT GetBSplineInfo(int& oDegree, int& oPoles, int& oKnots, short& oRational, short& oClosed, short& oPeriodic, short& oPlanar, double oNormal[3]) override { return this->Target()->GetBSplineInfo(oDegree, oPoles, oKnots, oRational, oClosed, oPeriodic, oPlanar, oNormal); }
  HRESULT GetBSplineData(int iPoles, int iKnots, int iWeights, double* oPoles, double* oKnots, double* oWeights) override { return this->Target()->GetBSplineData(iPoles, iKnots, iWeights, oPoles, oKnots, oWeights); }
};

// Only GetListOfElements is virtual. GetCompositeCurveData is a plain call to it, takes no slot,
// and also hands over a list that the caller must delete.
class ZYLIExchangeCompositeCurve : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeCompositeCurve);

 public:
  virtual ZYLListValZYLIExchangeCurve_var* GetListOfElements() = 0;
  // The same list under the name the curve importers read.
  ZYLListValZYLIExchangeCurve_var* GetCompositeCurveData() { return GetListOfElements(); }
};
ZYLDeclareHandler(ZYLIExchangeCompositeCurve);
template <class T>
class TIEZYLIExchangeCompositeCurve : public ZYLTie<ZYLIExchangeCompositeCurve, T> {
 public:
  using ZYLTie<ZYLIExchangeCompositeCurve, T>::ZYLTie;
  // The one operation to forward: GetCompositeCurveData reaches T through this override.
  ZYLListValZYLIExchangeCurve_var* GetListOfElements() override { return this->Target()->GetListOfElements(); }
};

class ZYLIExchangeOffsetCurve : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeOffsetCurve);

 public:
  // The basis comes back through a counted handler, so the caller has nothing to delete.
  // oDirection takes three doubles but oRange two.
  virtual HRESULT GetOffsetCurveData(ZYLIExchangeCurve_var& oBasis, double& oDistance, double oDirection[3], double oRange[2]) = 0;
};
ZYLDeclareHandler(ZYLIExchangeOffsetCurve);
template <class T>
class TIEZYLIExchangeOffsetCurve : public ZYLTie<ZYLIExchangeOffsetCurve, T> {
 public:
  using ZYLTie<ZYLIExchangeOffsetCurve, T>::ZYLTie;
  HRESULT GetOffsetCurveData(ZYLIExchangeCurve_var& oBasis, double& oDistance, double oDirection[3], double oRange[2]) override { return this->Target()->GetOffsetCurveData(oBasis, oDistance, oDirection, oRange); }
};

class ZYLIExchangePolyLine : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangePolyLine);

 public:
  // Ask for oCount first, then allocate 3 * oCount doubles for GetPolyLineData: 5 points need 15.
  virtual HRESULT GetPolyLineInfo(int& oCount, short& oFirst, short& oSecond, double oDirection[3]) = 0;
  virtual HRESULT GetPolyLineData(int iCount, double* oPoints) = 0;
};
ZYLDeclareHandler(ZYLIExchangePolyLine);
template <class T>
class TIEZYLIExchangePolyLine : public ZYLTie<ZYLIExchangePolyLine, T> {
 public:
  using ZYLTie<ZYLIExchangePolyLine, T>::ZYLTie;
  HRESULT GetPolyLineInfo(int& oCount, short& oFirst, short& oSecond, double oDirection[3]) override { return this->Target()->GetPolyLineInfo(oCount, oFirst, oSecond, oDirection); }
  HRESULT GetPolyLineData(int iCount, double* oPoints) override { return this->Target()->GetPolyLineData(iCount, oPoints); }
};

// Has no operations of its own. What it offers is its identity: an object can be asked whether it
// answers this interface, and further data must come from its other interfaces.
class ZYLIExchangePCurve : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangePCurve);

 public:
};
ZYLDeclareHandler(ZYLIExchangePCurve);
// Nothing to forward; the tie only lets T answer to the interface.
template <class T>
class TIEZYLIExchangePCurve : public ZYLTie<ZYLIExchangePCurve, T> {
 public:
  using ZYLTie<ZYLIExchangePCurve, T>::ZYLTie;
};

#endif
