// ZYLPartImportedOffsetSurface: an exchange offset surface made as the
// offsets by its distance of the C2 pieces its basis surface imports as
// (the basis's own imported surface, through the run's mapping), on the
// basis's grid.
//
// Failures: none raised by the kind itself; no basis (status 4,
// "ZYLPartImportedOffsetSurface.Error.OffsetSur"), a basis not mapped or
// not a surface import ("ZYLPartImportedOffSur.Error.ObjectOffSur"), or an
// offset not made ("ZYLPartImportedOffsetSurface.Error.SurRev") end it
// without a surface: what was made for the element (the basis's pieces and
// the offsets so far) is removed.
#ifndef ZYLPartImportedOffsetSurface_h
#define ZYLPartImportedOffsetSurface_h

#include "ZYLPartImportedSurface.h"

class ZYLPartImportedOffsetSurface : public ZYLPartImportedSurface {
  ZYLDeclareClass;

 public:
  ZYLPartImportedOffsetSurface();
  ~ZYLPartImportedOffsetSurface() override;

  void CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) override;
};

#endif
