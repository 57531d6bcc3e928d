// ZYLPartImportedCylinder: an exchange cylinder made as a cylinder of the
// output container: U the angle from the normal at (0, 0) about the axis,
// V the position along the axis; without a parameter range from the
// element, U 0 .. 2 pi and V -M .. M (M the model size).
//
// Failures: no geometric container: "ZYLPartImported.Error.GeomFact" and
// no surface; values the factory refuses or that make no surface:
// "ZYLPartImportedCylinder.Error.Cylinder" with the element's properties and no
// surface (no working surface either).
#ifndef ZYLPartImportedCylinder_h
#define ZYLPartImportedCylinder_h

#include "ZYLPartImportedSurface.h"

class ZYLPartImportedCylinder : public ZYLPartImportedSurface {
  ZYLDeclareClass;

 public:
  ZYLPartImportedCylinder();
  ~ZYLPartImportedCylinder() override;

  void CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) override;
};

#endif
