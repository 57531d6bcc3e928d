// ZYLPartExportedWire: a modeler wire as an exchange composite curve: the
// 3D curves of its edges' edge curves in wire order (new curves at each
// call, an edge whose curve cannot be converted left out), and its
// properties (the entry of the last of its edges that has one, else its
// own). Its curve interface exists only to be a curve: GetEndPoints,
// GetParamExtents and GetParamAtPoint answer E_NOINTERFACE, GetCurveType 0.
#ifndef ZYLPartExportedWire_h
#define ZYLPartExportedWire_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLPartExportedProperty.h"
#include "ZYLTypes.h"

class ZYLPartExportedWire : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLPartExportedWire();
  ZYLListValZYLIExchangeCurve_var* GetListOfElements();
  HRESULT GetEndPoints(double oStart[3], double oEnd[3]);
  HRESULT GetParamExtents(double& oStart, double& oEnd);
  HRESULT GetParamAtPoint(int iCount, const double* iPoints, double* oParams);
  HRESULT GetCurveType(IID& oType);
  ZYLPartDeclarePropertyAnswers;

 private:
  ZYLPartExportedProperty _property;
};

#endif
