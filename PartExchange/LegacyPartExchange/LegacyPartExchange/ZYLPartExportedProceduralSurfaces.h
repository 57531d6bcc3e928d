// The B-spline exchange surfaces (ZYLIExchangeBSplineSurface) of the
// modeler's procedural surfaces, one data extension per late type:
// - ten fitting members (chamfer, directional, draft, fillet, foreign,
//   generic fillet, linear and non-linear transformation, offset and
//   procedural offset surfaces) give the surface base's fit of the whole
//   surface within its current limits (the caller's face is not used);
// - the NURBS surface gives its own poles, and the sweep surface those of
//   the NURBS form it holds (nothing without one); neither is fitted.
// Every operation answers S_OK; errors reach the caller after their record
// (ZYLPartExportedCall), a fit's after the surface base's own.
#ifndef ZYLPartExportedProceduralSurfaces_h
#define ZYLPartExportedProceduralSurfaces_h

#include "ZYLBaseUnknown.h"
#include "ZYLExtensionAdapter.h"
#include "ZYLTypes.h"

class ZYLNurbsSurface;

// A member's names: the class of the messages, the trace name, and
// whether the four step traces are written.
struct ZYLPartExportedSurfaceKind {
  const char* _className;
  const char* _traceName;
  int _stepTraces;
};

class ZYLPartExportedFittedSurface : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  HRESULT GetBSplineInfo(int oDegree[2], int oPoles[2], int oKnots[2], short& oRational, short oClosed[2],
                         short oPeriodic[2], short& oFurther, const ZYLBaseUnknown_var& iFace);
  HRESULT GetBSplineData(int iPoles, int iKnotsU, int iKnotsV, int iWeights, double* oPoles, double* oKnotsU,
                         double* oKnotsV, double* oWeights, const ZYLBaseUnknown_var& iFace);

 protected:
  explicit ZYLPartExportedFittedSurface(const ZYLPartExportedSurfaceKind& iKind);
  const ZYLPartExportedSurfaceKind& _kind;
};

#define ZYLPartDeclareFittedSurface(Cls)                  \
  class Cls : public ZYLPartExportedFittedSurface {       \
    ZYLDeclareClass;                                      \
                                                          \
   public:                                                \
    Cls();                                                \
  }

ZYLPartDeclareFittedSurface(ZYLPartExportedChamferSurface);
ZYLPartDeclareFittedSurface(ZYLPartExportedDirectionalSurface);
ZYLPartDeclareFittedSurface(ZYLPartExportedDraftSurface);
ZYLPartDeclareFittedSurface(ZYLPartExportedFilletSurface);
ZYLPartDeclareFittedSurface(ZYLPartExportedForeignSurface);
ZYLPartDeclareFittedSurface(ZYLPartExportedGenericFillet);
ZYLPartDeclareFittedSurface(ZYLPartExportedLinearTransfoSurface);
ZYLPartDeclareFittedSurface(ZYLPartExportedNonLinearTransfoSurface);
ZYLPartDeclareFittedSurface(ZYLPartExportedOffsetSurface);
ZYLPartDeclareFittedSurface(ZYLPartExportedProcOffsetSurface);

// The NURBS surface and the sweep: the poles of a NURBS surface as they are.
class ZYLPartExportedOwnNurbsSurface : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  HRESULT GetBSplineInfo(int oDegree[2], int oPoles[2], int oKnots[2], short& oRational, short oClosed[2],
                         short oPeriodic[2], short& oFurther, const ZYLBaseUnknown_var& iFace);
  // Each array gets at most the caller's count of its kind.
  HRESULT GetBSplineData(int iPoles, int iKnotsU, int iKnotsV, int iWeights, double* oPoles, double* oKnotsU,
                         double* oKnotsV, double* oWeights, const ZYLBaseUnknown_var& iFace);

 protected:
  explicit ZYLPartExportedOwnNurbsSurface(const char* iClass) : _class(iClass) {}
  // The NURBS surface read (null: nothing is written).
  virtual ZYLNurbsSurface* Form() const = 0;
  const char* _class;
};

class ZYLPartExportedNurbsSurface : public ZYLPartExportedOwnNurbsSurface {
  ZYLDeclareClass;

 public:
  ZYLPartExportedNurbsSurface();

 protected:
  ZYLNurbsSurface* Form() const override;
};

class ZYLPartExportedSweepSurface : public ZYLPartExportedOwnNurbsSurface {
  ZYLDeclareClass;

 public:
  ZYLPartExportedSweepSurface();

 protected:
  ZYLNurbsSurface* Form() const override;
};

#endif
