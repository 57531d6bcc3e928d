// ZYLPartExportedTabulatedCylinder: a modeler tabulated cylinder as an
// exchange tabulated cylinder (its directrix's 3D curve, its unit
// direction, begin and end lengths; with a named face: the iso-curve
// along U at the face box's low corner, a straight one cut to the box's U
// extent, the direction and length between the surface points at the two
// V ends of the box at uLow, begin 0) and as a B-spline surface (the
// surface base's fit over its own limits). A face without parameter box
// counts as no face. Curves made stay in the factory. Errors are recorded
// and raised again.
#ifndef ZYLPartExportedTabulatedCylinder_h
#define ZYLPartExportedTabulatedCylinder_h

#include "ZYLPartExportedCanonicalSurface.h"

class ZYLPartExportedTabulatedCylinder : public ZYLPartExportedCanonicalSurface {
  ZYLDeclareClass;

 public:
  ZYLPartExportedTabulatedCylinder();
  ZYLIExchangeCurve_var GetTabulatedCylinderData(double oDirection[3], double& oBegin, double& oEnd,
                                                 const ZYLBaseUnknown_var& iFace);
  ZYLIExchangeCurve_var GetTabulatedCylinderDataGeom(double oDirection[3], double& oBegin, double& oEnd);
};

#endif
