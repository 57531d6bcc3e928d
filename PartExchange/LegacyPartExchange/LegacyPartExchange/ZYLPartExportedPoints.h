// The exported points: a cartesian point, a point on a curve and a point on
// a surface answer ZYLIExchangePoint with their position in space (the
// cartesian point also ZYLIExchangeProperty, looked up in the exported
// properties table by the point itself). One pattern, three classes.
#ifndef ZYLPartExportedPoints_h
#define ZYLPartExportedPoints_h

#include "ZYLExtensionAdapter.h"
#include "ZYLPartExportedProperty.h"
#include "ZYLTypes.h"
#include "ZYLUnicodeString.h"

class ZYLPartExportedPoint : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  // (0, 0, 0) when the extended object is no point.
  HRESULT GetPointData(double oPoint[3]);

 protected:
  explicit ZYLPartExportedPoint(const char* iClass) : _class(iClass) {}
  const char* _class;
};

class ZYLPartExportedCartesianPoint : public ZYLPartExportedPoint {
  ZYLDeclareClass;

 public:
  ZYLPartExportedCartesianPoint();
  using ZYLPartExportedPoint::GetName;
  char* GetName();
  HRESULT GetColor(double& oRed, double& oGreen, double& oBlue);
  short GetShow();
  HRESULT GetTypeName(ZYLUnicodeString& oName);
  HRESULT GetType(int& oType);
  char* GetLabel();
  HRESULT GetTag(int& oTag);

 private:
  ZYLBaseUnknown_var Object() const;
  ZYLPartExportedProperty _property;
};

class ZYLPartExportedPointOnCurve : public ZYLPartExportedPoint {
  ZYLDeclareClass;

 public:
  ZYLPartExportedPointOnCurve();
};

class ZYLPartExportedPointOnSurface : public ZYLPartExportedPoint {
  ZYLDeclareClass;

 public:
  ZYLPartExportedPointOnSurface();
};

#endif
