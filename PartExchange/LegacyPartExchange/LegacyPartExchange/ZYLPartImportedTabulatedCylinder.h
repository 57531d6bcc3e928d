// ZYLPartImportedTabulatedCylinder: an exchange tabulated cylinder made
// as one tabulated cylinder per curve its directrix imports as, along the
// element's unit direction between its lengths (a span above twice the
// model size M becomes -10 M .. 10 M, else the lengths are clamped to
// -M .. M), limited in U by the element's range mapped through the
// directrix's reparametrisation: an nU x 1 grid. A parabola or hyperbola
// directrix is not supported: status 4, no surface, no error.
//
// Failures (each a ZYLPartError after its message, and whatever was made
// for the element removed): no directrix, one not mapped or without an
// imported element (status 4), a null direction, a surface not made or a
// range that misses it (status -1): "ZYLPartImportedTabCyl.Error.
// ObjectTabCyl".
#ifndef ZYLPartImportedTabulatedCylinder_h
#define ZYLPartImportedTabulatedCylinder_h

#include "ZYLPartImportedSurface.h"

class ZYLPartImportedTabulatedCylinder : public ZYLPartImportedSurface {
  ZYLDeclareClass;

 public:
  ZYLPartImportedTabulatedCylinder();
  ~ZYLPartImportedTabulatedCylinder() override;

  void CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) override;
  void IncreaseUVLimits(ZYLBaseUnknown_var& iSurface, ZYLSurLimits& ioLimits, Edge iBorders) const override;
};

#endif
