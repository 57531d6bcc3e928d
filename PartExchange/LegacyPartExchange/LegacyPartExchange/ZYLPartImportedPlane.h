// ZYLPartImportedPlane: an exchange plane made directly as a plane of the
// output container (no migration): its origin and normal (reversed for an
// opposed element), its directions the element's tangents at (0, 0) when
// it gives them (reversed too), else a pair the normal fixes; its limits
// the element's parameter range, else the square -M .. M.
//
// Failures: no geometric container: "ZYLPartImported.Error.GeomFact" and a
// ZYLPartError; no plane made: "ZYLPartImportedPlane.Error.Plane" and a
// ZYLPartError.
#ifndef ZYLPartImportedPlane_h
#define ZYLPartImportedPlane_h

#include "ZYLPartImportedSurface.h"

class ZYLPartImportedPlane : public ZYLPartImportedSurface {
  ZYLDeclareClass;

 public:
  ZYLPartImportedPlane();
  ~ZYLPartImportedPlane() override;

  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
  void CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) override;
};

#endif
