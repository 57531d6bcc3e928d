// The creation functions of the NURBS fitting operators. Each makes the
// operator on the factory with the skill given (0 runs at once, 1 waits for
// Run) and hands it to the caller, who removes it (Remove or delete). They
// raise what the constructors raise (ZYLCrvFittingToNurbsCrv.h,
// ZYLSurFittingToNurbsSur.h).
#ifndef ZYLNurbsFittingCreate_h
#define ZYLNurbsFittingCreate_h

#include "ZYLCrvFittingToNurbsCrv.h"
#include "ZYLSurFittingToNurbsSur.h"

inline ZYLCrvFittingToNurbsCrv* CreateCrvFittingToNurbsCrv(ZYLGeoFactory* factory, const ZYLCurve* curve,
                                                           double tolerance, int mode, int skill = 1) {
  return new ZYLCrvFittingToNurbsCrv(factory, curve, tolerance, mode, skill);
}
inline ZYLConvertCrvToNurbsCrv* CreateConvertCrvToNurbsCrv(ZYLGeoFactory* factory, const ZYLCurve* curve,
                                                           int skill = 1) {
  return new ZYLConvertCrvToNurbsCrv(factory, curve, skill);
}
inline ZYLSurFittingToNurbsSur* CreateSurFittingToNurbsSur(ZYLGeoFactory* factory, const ZYLSurface* surface,
                                                           double tolerance, int mode, int skill = 1) {
  return new ZYLSurFittingToNurbsSur(factory, surface, tolerance, mode, skill);
}
inline ZYLSurParametricExtend* CreateSurParametricExtend(const ZYLSurface* surface, const ZYLSurParam& param,
                                                         double length, int skill = 0) {
  return new ZYLSurParametricExtend(surface, param, length, skill);
}

#endif
