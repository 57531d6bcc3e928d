// ZYLPartImportedBSplineSurface: an exchange B-spline surface rebuilt as
// NURBS surfaces of the output container, each C2 over its domain and
// closed in neither direction, laid out as the grid of working surfaces.
// The data are checked before anything is sized from them (per direction:
// degree at least 1, knots = poles + degree + 1, knots not decreasing,
// numbers finite, weights positive); holes are closed (CloseSurfaceHoles);
// a direction whose first multiplicity is not degree + 1 is periodic and
// keeps its own poles; the form is reparametrised toward arc length; it is
// cut at every inner knot where it is not C2 and in halves where it closes
// on itself (a surface closed both ways without a break is refused). With
// the recognition switched on (ReconnaissanceCanonicite(0)) a single piece
// that is a plane or a cylinder is made as that surface.
//
// Failures: all counts 0: a ZYLPartError; bad counts or knots:
// "ZYLPartImportedBSplineSurface.Error.Knot" (PutMsg) and a ZYLPartError;
// a piece not made or a surface closed both ways:
// "ZYLPartImportedBSplineSurface.Error.BSplSur" with the element's
// properties and a ZYLPartError. The pieces made are removed on every
// failure, the working surfaces with them.
#ifndef ZYLPartImportedBSplineSurface_h
#define ZYLPartImportedBSplineSurface_h

#include "ZYLPartImportedSurface.h"

#include <array>
#include <memory>

class ZYLFrFNurbsBipar;

class ZYLPartImportedBSplineSurface : public ZYLPartImportedSurface {
  ZYLDeclareClass;

 public:
  ZYLPartImportedBSplineSurface();
  ~ZYLPartImportedBSplineSurface() override;

  void CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) override;
  // A NURBS surface's own limits, widened on each side by the
  // extrapolation length over the speed there (none where the speed is
  // below ZYLEpsilon, or at all with bit 1 of the borders set).
  void IncreaseUVLimits(ZYLBaseUnknown_var& iSurface, ZYLSurLimits& ioLimits, Edge iBorders) const override;

  // The form cut at the middle of its range in a direction (1 U, else V):
  // the first half (a new form) and the second (the form given, reduced).
  std::array<std::unique_ptr<ZYLFrFNurbsBipar>, 2> BreakClosedSurface(std::unique_ptr<ZYLFrFNurbsBipar> iForm,
                                                                      long iDirection);
  int IsClosedSurface(const ZYLFrFNurbsBipar* iForm, long iDirection, double iTolerance) const;
  // 0 switches the recognition of a single piece on, anything else off.
  void ReconnaissanceCanonicite(int iValue);

 private:
  int _canonicalRecognition = 0;
};

#endif
