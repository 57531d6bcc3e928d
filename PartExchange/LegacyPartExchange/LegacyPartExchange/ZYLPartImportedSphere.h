// ZYLPartImportedSphere: an exchange sphere made as a sphere of the output
// container: U the meridian angle from the reference direction, V the
// latitude; without a range from the element, U 0 .. 2 pi, V -pi/2 .. pi/2.
//
// Failures: no geometric container: "ZYLPartImported.Error.GeomFact" and
// no surface; values the factory refuses or that make no surface:
// "ZYLPartImportedSphere.Error.Sphere" with the element's properties and no
// surface (no working surface either).
#ifndef ZYLPartImportedSphere_h
#define ZYLPartImportedSphere_h

#include "ZYLPartImportedSurface.h"

class ZYLPartImportedSphere : public ZYLPartImportedSurface {
  ZYLDeclareClass;

 public:
  ZYLPartImportedSphere();
  ~ZYLPartImportedSphere() override;

  void CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) override;
};

#endif
