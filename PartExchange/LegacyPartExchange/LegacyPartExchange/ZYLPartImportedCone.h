// ZYLPartImportedCone: an exchange cone made as a cone of the output
// container: U the angle from the reference direction between the cone's
// start and end angles, V the height along the axis (reversed for a cone
// that does not expand), -M .. M unless the element gives its V range. A
// range that runs past the apex gives two cones meeting there (the second
// on the frame mirrored through the apex, covering what lies beyond it);
// the first alone gets the working surface. A half angle outside
// (0, pi/2) is refused with the kind's message.
//
// Failures: no geometric container: "ZYLPartImported.Error.GeomFact" and
// no surface; values the factory refuses or that make no surface:
// "ZYLPartImportedCone.Error.Cone" with the element's properties and no
// surface (no working surface either).
#ifndef ZYLPartImportedCone_h
#define ZYLPartImportedCone_h

#include "ZYLPartImportedSurface.h"

class ZYLPartImportedCone : public ZYLPartImportedSurface {
  ZYLDeclareClass;

 public:
  ZYLPartImportedCone();
  ~ZYLPartImportedCone() override;

  void CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) override;
};

#endif
