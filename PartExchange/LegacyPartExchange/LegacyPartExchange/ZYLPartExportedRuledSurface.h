// ZYLPartExportedRuledSurface: a modeler ruled surface as an exchange
// ruled surface between two curves and as a B-spline surface (the surface
// base's fit over its own limits). The first curve passes through the low
// corner of the parameter box (the maximal limits, or the named face's
// box), the second through the high corner: the 3D curve of the iso-curve
// along V there (kind 1), unless that is a line (a ruling), when the
// iso-curve along U is taken instead (with a face, a straight one runs
// across the face's box in increasing U). The generic ruled surface
// (ZYLPartExportedGenericRuledSurface) also takes the U iso-curve when the
// V iso-curve is a p-line whose 3D length its converted curve keeps within
// ZYLEpsg. The flag reads 0 on every path that finds the geometric factory
// (and for an object of another kind). A face without parameter box counts
// as no face; curves made stay in the factory. Errors are recorded and
// raised again.
#ifndef ZYLPartExportedRuledSurface_h
#define ZYLPartExportedRuledSurface_h

#include "ZYLPartExportedCanonicalSurface.h"

class ZYLSurface;

// A ruled kind's names and the query of its modeler surface.
struct ZYLPartExportedRuledKind {
  ZYLPartExportedCanonicalKind _canonical;
  const char* _secondName;  // the report name of GetRuledSurfaceSecondCurve
  int _generic;             // 1: the length test of generic ruled surfaces
  ZYLSurface* (*_query)(ZYLBaseUnknown* iObject);
};

class ZYLPartExportedRuledSurface : public ZYLPartExportedCanonicalSurface {
  ZYLDeclareClass;

 public:
  ZYLPartExportedRuledSurface();
  ZYLBaseUnknown_var GetRuledSurfaceFirstCurve(short& oFlag, const ZYLBaseUnknown_var& iFace);
  ZYLBaseUnknown_var GetRuledSurfaceSecondCurve(short& oFlag, const ZYLBaseUnknown_var& iFace);
  ZYLBaseUnknown_var GetRuledSurfaceFirstCurveGeom(short& oFlag);
  ZYLBaseUnknown_var GetRuledSurfaceSecondCurveGeom(short& oFlag);

 protected:
  explicit ZYLPartExportedRuledSurface(const ZYLPartExportedRuledKind& iKind);

 private:
  ZYLBaseUnknown_var Curve(int iSecond, short& oFlag, const ZYLBaseUnknown_var& iFace);
  ZYLBaseUnknown_var CurveGeom(int iSecond, short& oFlag);
  const ZYLPartExportedRuledKind& _ruled;
};

#endif
