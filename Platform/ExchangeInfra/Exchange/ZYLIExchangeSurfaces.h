// The exchange interfaces of surfaces, in slot order. Parameters pass as
// (u, v) pairs, points and directions as three doubles; the face handler
// (may be empty) restricts what a surface gives to a face's domain. B-spline
// surfaces: poles with the U index running fastest, knots repeated by their
// multiplicity, one weight per pole.
#ifndef ZYLIExchangeSurfaces_h
#define ZYLIExchangeSurfaces_h

#include "ZYLIExchangeCurves.h"

// Holds what is common to surfaces of different kinds: evaluation at parameters, the kind and the
// parameter range. As with curves, the shape interfaces below do not derive from it, so a handler
// on a plane or a cone offers none of these operations.
class ZYLIExchangeSurface : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeSurface);

 public:
  // One evaluation reads two doubles and writes three: for iCount = 3, iParams holds 6 values u,
  // v, u, v, u, v and oNormal receives 9.
  virtual HRESULT GetNormal(int iCount, const double* iParams, double* oNormal) = 0;
  // oDu and oDv are separate arrays of 3 * iCount doubles, one for the tangent along u and one for
  // that along v.
  virtual HRESULT GetTangents(int iCount, const double* iParams, double* oDu, double* oDv) = 0;
  virtual HRESULT GetSurfaceType(IID& oType) = 0;
  // The range is a rectangle given by two (u, v) corners. The evaluations beside it take no face;
  // this is the one operation here that a face can restrict.
  virtual HRESULT GetParamRangeRect(double oLow[2], double oHigh[2], const ZYLBaseUnknown_var& iFace) = 0;
  // Unlike the operation of the same name on a circle, this one takes two doubles per point:
  // iCount = 2 reads 4 and writes 6.
  virtual HRESULT GetPointAtParam(int iCount, const double* iParams, double* oPoints) = 0;
};
// Makes the ZYLIExchangeSurface_var name that the offset surface returns, so it must stay ahead of
// that interface.
ZYLDeclareHandler(ZYLIExchangeSurface);
template <class T>
class TIEZYLIExchangeSurface : public ZYLTie<ZYLIExchangeSurface, T> {
 public:
  using ZYLTie<ZYLIExchangeSurface, T>::ZYLTie;
  // The ties in this header add no checks or conversions: counts, array sizes and an empty face
  // reach T as the caller gave them.
  HRESULT GetNormal(int iCount, const double* iParams, double* oNormal) override { return this->Target()->GetNormal(iCount, iParams, oNormal); }
  HRESULT GetTangents(int iCount, const double* iParams, double* oDu, double* oDv) override { return this->Target()->GetTangents(iCount, iParams, oDu, oDv); }
  HRESULT GetSurfaceType(IID& oType) override { return this->Target()->GetSurfaceType(oType); }
  HRESULT GetParamRangeRect(double oLow[2], double oHigh[2], const ZYLBaseUnknown_var& iFace) override { return this->Target()->GetParamRangeRect(oLow, oHigh, iFace); }
  HRESULT GetPointAtParam(int iCount, const double* iParams, double* oPoints) override { return this->Target()->GetPointAtParam(iCount, iParams, oPoints); }
};

// Read in two steps like the B-spline curve: the information operation gives the counts, the
// caller allocates, and the data operation fills the arrays.
class ZYLIExchangeBSplineSurface : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeBSplineSurface);

 public:
  // The two-element arrays carry one value per parameter direction, while oRational holds for the
  // whole surface. Degree 3 by 2 with 4 by 3 poles that is not periodic has 4 + 3 + 1 = 8 knots in
  // one direction and 3 + 2 + 1 = 6 in the other.
  virtual HRESULT GetBSplineInfo(int oDegree[2], int oPoles[2], int oKnots[2], short& oRational, short oClosed[2], short oPeriodic[2], short& oFurther, const ZYLBaseUnknown_var& iFace) = 0;
  // Pass the same face as to GetBSplineInfo, because a face restricts what is given and the counts
  // may depend on it. With 4 by 3 poles there are 12 poles, 36 doubles and 12 weights. As U runs
  // fastest, pole (1, 2) counted from 0 is number 1 + 2 * 4 = 9 and starts at oPoles[27].
  virtual HRESULT GetBSplineData(int iPoles, int iKnotsU, int iKnotsV, int iWeights, double* oPoles, double* oKnotsU, double* oKnotsV, double* oWeights, const ZYLBaseUnknown_var& iFace) = 0;
};
ZYLDeclareHandler(ZYLIExchangeBSplineSurface);
template <class T>
class TIEZYLIExchangeBSplineSurface : public ZYLTie<ZYLIExchangeBSplineSurface, T> {
 public:
  using ZYLTie<ZYLIExchangeBSplineSurface, T>::ZYLTie;
  HRESULT GetBSplineInfo(int oDegree[2], int oPoles[2], int oKnots[2], short& oRational, short oClosed[2], short oPeriodic[2], short& oFurther, const ZYLBaseUnknown_var& iFace) override { return this->Target()->GetBSplineInfo(oDegree, oPoles, oKnots, oRational, oClosed, oPeriodic, oFurther, iFace); }
  HRESULT GetBSplineData(int iPoles, int iKnotsU, int iKnotsV, int iWeights, double* oPoles, double* oKnotsU, double* oKnotsV, double* oWeights, const ZYLBaseUnknown_var& iFace) override { return this->Target()->GetBSplineData(iPoles, iKnotsU, iKnotsV, iWeights, oPoles, oKnotsU, oKnotsV, oWeights, iFace); }
};

class ZYLIExchangePlane : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangePlane);

 public:
  // An empty face handler asks for the plane without restriction. Origin and normal have the same
  // type, so only their order tells them apart.
  virtual HRESULT GetPlaneData(double oOrigin[3], double oNormal[3], const ZYLBaseUnknown_var& iFace) = 0;
};
ZYLDeclareHandler(ZYLIExchangePlane);
template <class T>
class TIEZYLIExchangePlane : public ZYLTie<ZYLIExchangePlane, T> {
 public:
  using ZYLTie<ZYLIExchangePlane, T>::ZYLTie;
  HRESULT GetPlaneData(double oOrigin[3], double oNormal[3], const ZYLBaseUnknown_var& iFace) override { return this->Target()->GetPlaneData(oOrigin, oNormal, iFace); }
};

class ZYLIExchangeCylinder : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeCylinder);

 public:
  // Gives no height: the extent of the cylinder has to come from GetParamRangeRect of
  // ZYLIExchangeSurface.
  virtual HRESULT GetCylinderData(double oOrigin[3], double oAxis[3], double& oRadius, const ZYLBaseUnknown_var& iFace) = 0;
};
ZYLDeclareHandler(ZYLIExchangeCylinder);
template <class T>
class TIEZYLIExchangeCylinder : public ZYLTie<ZYLIExchangeCylinder, T> {
 public:
  using ZYLTie<ZYLIExchangeCylinder, T>::ZYLTie;
  HRESULT GetCylinderData(double oOrigin[3], double oAxis[3], double& oRadius, const ZYLBaseUnknown_var& iFace) override { return this->Target()->GetCylinderData(oOrigin, oAxis, oRadius, iFace); }
};

// Offers the cone in two forms: GetAllConeData repeats the arguments of GetConeData and adds a
// reference direction, so a change to the shared arguments concerns both signatures and both
// forwards in the tie.
class ZYLIExchangeCone : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeCone);

 public:
  virtual HRESULT GetConeData(double oOrigin[3], double oAxis[3], double& oRadius, double& oHalfAngle, int& oExpanding, double& oStartAngle, double& oEndAngle, const ZYLBaseUnknown_var& iFace) = 0;
  // The answer is in oDirect. The returned status tells only whether the call worked, and since
  // S_OK is 0 it must not be tested as a yes or no.
  virtual HRESULT IsAxisDirect(int& oDirect) = 0;
  // oReference comes after iFace, so here the face is not the last argument as it is in
  // GetConeData.
  virtual HRESULT GetAllConeData(double oOrigin[3], double oAxis[3], double& oRadius, double& oHalfAngle, int& oExpanding, double& oStartAngle, double& oEndAngle, const ZYLBaseUnknown_var& iFace, double oReference[3]) = 0;
};
ZYLDeclareHandler(ZYLIExchangeCone);
template <class T>
class TIEZYLIExchangeCone : public ZYLTie<ZYLIExchangeCone, T> {
 public:
  using ZYLTie<ZYLIExchangeCone, T>::ZYLTie;
  HRESULT GetConeData(double oOrigin[3], double oAxis[3], double& oRadius, double& oHalfAngle, int& oExpanding, double& oStartAngle, double& oEndAngle, const ZYLBaseUnknown_var& iFace) override { return this->Target()->GetConeData(oOrigin, oAxis, oRadius, oHalfAngle, oExpanding, oStartAngle, oEndAngle, iFace); }
  HRESULT IsAxisDirect(int& oDirect) override { return this->Target()->IsAxisDirect(oDirect); }
  HRESULT GetAllConeData(double oOrigin[3], double oAxis[3], double& oRadius, double& oHalfAngle, int& oExpanding, double& oStartAngle, double& oEndAngle, const ZYLBaseUnknown_var& iFace, double oReference[3]) override { return this->Target()->GetAllConeData(oOrigin, oAxis, oRadius, oHalfAngle, oExpanding, oStartAngle, oEndAngle, iFace, oReference); }
};

class ZYLIExchangeSphere : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeSphere);

 public:
  // The radius stands between the centre and the axis, whereas the cylinder and the cone give the
  // axis first.
  virtual HRESULT GetSphereData(double oCenter[3], double& oRadius, double oAxis[3], const ZYLBaseUnknown_var& iFace) = 0;
  // Completes GetSphereData with a reference direction. It takes no face, so its answer cannot
  // depend on one.
  virtual HRESULT GetSphereInfo(double oReference[3]) = 0;
};
ZYLDeclareHandler(ZYLIExchangeSphere);
template <class T>
class TIEZYLIExchangeSphere : public ZYLTie<ZYLIExchangeSphere, T> {
 public:
  using ZYLTie<ZYLIExchangeSphere, T>::ZYLTie;
  HRESULT GetSphereData(double oCenter[3], double& oRadius, double oAxis[3], const ZYLBaseUnknown_var& iFace) override { return this->Target()->GetSphereData(oCenter, oRadius, oAxis, iFace); }
  HRESULT GetSphereInfo(double oReference[3]) override { return this->Target()->GetSphereInfo(oReference); }
};

class ZYLIExchangeTorus : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeTorus);

 public:
  // Shares its name with the one-argument overload below. This one gives the shape itself, major
  // radius before minor.
  virtual HRESULT GetTorusData(double oCenter[3], double oAxis[3], double& oMajor, double& oMinor, const ZYLBaseUnknown_var& iFace) = 0;
  // As for the cone, read oDirect for the answer and the status for success alone.
  virtual HRESULT IsAxisDirect(int& oDirect) = 0;
  // Gives the reference direction alone; a caller that needs the full placement of the torus makes
  // both calls.
  virtual HRESULT GetTorusData(double oReference[3]) = 0;
};
ZYLDeclareHandler(ZYLIExchangeTorus);
template <class T>
class TIEZYLIExchangeTorus : public ZYLTie<ZYLIExchangeTorus, T> {
 public:
  using ZYLTie<ZYLIExchangeTorus, T>::ZYLTie;
  // T must offer both overloads of GetTorusData, since the argument count picks the one that is
  // called.
  HRESULT GetTorusData(double oCenter[3], double oAxis[3], double& oMajor, double& oMinor, const ZYLBaseUnknown_var& iFace) override { return this->Target()->GetTorusData(oCenter, oAxis, oMajor, oMinor, iFace); }
  HRESULT IsAxisDirect(int& oDirect) override { return this->Target()->IsAxisDirect(oDirect); }
  HRESULT GetTorusData(double oReference[3]) override { return this->Target()->GetTorusData(oReference); }
};

class ZYLIExchangeSurfaceOfRevolution : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeSurfaceOfRevolution);

 public:
  // Returns the curve itself and so has no status: check the handler before using it. The axis
  // comes before the origin, the reverse of the plane, cylinder and cone, and a swap compiles
  // because both are arrays of three doubles.
  virtual ZYLIExchangeCurve_var GetSurfaceOfRevolutionData(double oAxis[3], double oOrigin[3], double& oStartAngle, double& oEndAngle, const ZYLBaseUnknown_var& iFace) = 0;
};
ZYLDeclareHandler(ZYLIExchangeSurfaceOfRevolution);
template <class T>
class TIEZYLIExchangeSurfaceOfRevolution : public ZYLTie<ZYLIExchangeSurfaceOfRevolution, T> {
 public:
  using ZYLTie<ZYLIExchangeSurfaceOfRevolution, T>::ZYLTie;
  ZYLIExchangeCurve_var GetSurfaceOfRevolutionData(double oAxis[3], double oOrigin[3], double& oStartAngle, double& oEndAngle, const ZYLBaseUnknown_var& iFace) override { return this->Target()->GetSurfaceOfRevolutionData(oAxis, oOrigin, oStartAngle, oEndAngle, iFace); }
};

class ZYLIExchangeTabulatedCylinder : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeTabulatedCylinder);

 public:
  // Here too the result is the curve and not a status. The direction and the two limits come back
  // through the arguments, and the limits are plain doubles beside it, not points.
  virtual ZYLIExchangeCurve_var GetTabulatedCylinderData(double oDirection[3], double& oBegin, double& oEnd, const ZYLBaseUnknown_var& iFace) = 0;
};
ZYLDeclareHandler(ZYLIExchangeTabulatedCylinder);
template <class T>
class TIEZYLIExchangeTabulatedCylinder : public ZYLTie<ZYLIExchangeTabulatedCylinder, T> {
 public:
  using ZYLTie<ZYLIExchangeTabulatedCylinder, T>::ZYLTie;
  ZYLIExchangeCurve_var GetTabulatedCylinderData(double oDirection[3], double& oBegin, double& oEnd, const ZYLBaseUnknown_var& iFace) override { return this->Target()->GetTabulatedCylinderData(oDirection, oBegin, oEnd, iFace); }
};

class ZYLIExchangeRuledSurface : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeRuledSurface);

 public:
  // The two curves are fetched by separate calls, each with its own flag. They come as
  // ZYLBaseUnknown handlers, so the caller must ask them for ZYLIExchangeCurve before using curve
  // operations.
  virtual ZYLBaseUnknown_var GetRuledSurfaceFirstCurve(short& oFlag, const ZYLBaseUnknown_var& iFace) = 0;
  virtual ZYLBaseUnknown_var GetRuledSurfaceSecondCurve(short& oFlag, const ZYLBaseUnknown_var& iFace) = 0;
};
ZYLDeclareHandler(ZYLIExchangeRuledSurface);
template <class T>
class TIEZYLIExchangeRuledSurface : public ZYLTie<ZYLIExchangeRuledSurface, T> {
 public:
  using ZYLTie<ZYLIExchangeRuledSurface, T>::ZYLTie;
  // Forwards to the T member of the same name; first and second must not be crossed, as the
  // signatures are alike and the compiler would accept it.
  ZYLBaseUnknown_var GetRuledSurfaceFirstCurve(short& oFlag, const ZYLBaseUnknown_var& iFace) override { return this->Target()->GetRuledSurfaceFirstCurve(oFlag, iFace); }
  ZYLBaseUnknown_var GetRuledSurfaceSecondCurve(short& oFlag, const ZYLBaseUnknown_var& iFace) override { return this->Target()->GetRuledSurfaceSecondCurve(oFlag, iFace); }
};

// Describes a surface by another surface and a distance. Neither operation takes a face, so a
// restriction to a face's domain has to be asked for on ZYLIExchangeSurface.
class ZYLIExchangeOffsetSurface : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeOffsetSurface);

 public:
  // The basis is a general surface handler; GetSurfaceType on it tells which shape interface to
  // use next. It may be an offset surface in its turn, so a reader should be ready to repeat the
  // step.
  virtual ZYLIExchangeSurface_var GetOffsetSurfaceBasis() = 0;
  // The distance is the second argument, but the caller must still pass an int for the first,
  // because it is taken by reference.
  virtual HRESULT GetOffsetSurfaceDistance(int& oUnused, double& oDistance) = 0;
};
ZYLDeclareHandler(ZYLIExchangeOffsetSurface);
template <class T>
class TIEZYLIExchangeOffsetSurface : public ZYLTie<ZYLIExchangeOffsetSurface, T> {
 public:
  using ZYLTie<ZYLIExchangeOffsetSurface, T>::ZYLTie;
  ZYLIExchangeSurface_var GetOffsetSurfaceBasis() override { return this->Target()->GetOffsetSurfaceBasis(); }
  HRESULT GetOffsetSurfaceDistance(int& oUnused, double& oDistance) override { return this->Target()->GetOffsetSurfaceDistance(oUnused, oDistance); }
};

#endif
