// ZYLPartImportedTorus: an exchange torus made as a torus of the output
// container: U the angle about the axis from the normal at (0, 0), V the
// angle about the tube, both 0 .. 2 pi unless the element gives them; an
// opposed element turns the axis round (the normal becomes a x n).
//
// Failures: no geometric container: "ZYLPartImported.Error.GeomFact" and
// no surface; values the factory refuses or that make no surface:
// "ZYLPartImportedTorus.Error.Torus" with the element's properties and no
// surface (no working surface either).
#ifndef ZYLPartImportedTorus_h
#define ZYLPartImportedTorus_h

#include "ZYLPartImportedSurface.h"

class ZYLPartImportedTorus : public ZYLPartImportedSurface {
  ZYLDeclareClass;

 public:
  ZYLPartImportedTorus();
  ~ZYLPartImportedTorus() override;

  void CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) override;
};

#endif
