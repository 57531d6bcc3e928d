// ZYLPartImportedSurfaceOfRevolution: an exchange surface of revolution
// made as one surface of revolution per curve its generatrix imports as
// (through the run's mapping), on the element's axis, between its angles
// (a start below 0 taken as 0, an end above 4 pi as 4 pi): an nU x 1 grid.
//
// Failures (each a ZYLPartError after its message, and whatever was made
// for the element removed): a generatrix not mapped or without an imported
// element: status 4 and "...Error.SurRev"; no curve made: "...Error.
// SurRevBas"; a made entry that is no curve: "...Error.SurRevCatCrv"; a
// null or non-finite axis, or a surface not made: status -1 and
// "...Error.SurRev" (catalog ZYLImportIntoSolidShaping, keys
// ZYLPartImportedSurfaceOfRevolution.Error.*).
#ifndef ZYLPartImportedSurfaceOfRevolution_h
#define ZYLPartImportedSurfaceOfRevolution_h

#include "ZYLPartImportedSurface.h"

class ZYLPartImportedSurfaceOfRevolution : public ZYLPartImportedSurface {
  ZYLDeclareClass;

 public:
  ZYLPartImportedSurfaceOfRevolution();
  ~ZYLPartImportedSurfaceOfRevolution() override;

  void CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) override;
  void IncreaseUVLimits(ZYLBaseUnknown_var& iSurface, ZYLSurLimits& ioLimits, Edge iBorders) const override;
};

#endif
