// ZYLPartImportedRuledSurface: an exchange ruled surface made as NURBS
// surfaces between its two rails: each rail is imported through the run's
// mapping, its curves made NURBS and joined end to end into one profile
// (meeting poles farther apart than ZYLEpsg both moved to their middle),
// both profiles brought to one degree and one knot vector, cut at their
// C2 breaks, and each pair of pieces made one surface (reparametrised
// toward arc length when there are breaks): an nU x 1 grid.
//
// Failures (each a ZYLPartError after "ZYLPartImportedRuledSurface.Error.
// RuledSur", and every curve and surface made for the element removed): a
// rail that is not a curve (status 4), a rail that gives no curves, a
// piece that gives no surface (status -1 when there are breaks).
#ifndef ZYLPartImportedRuledSurface_h
#define ZYLPartImportedRuledSurface_h

#include "ZYLPartImportedSurface.h"

class ZYLFrFNurbsMultiForm;

class ZYLPartImportedRuledSurface : public ZYLPartImportedSurface {
  ZYLDeclareClass;

 public:
  ZYLPartImportedRuledSurface();
  ~ZYLPartImportedRuledSurface() override;

  void CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) override;
  // Writes that it does not widen and leaves the limits.
  void IncreaseUVLimits(ZYLBaseUnknown_var& iSurface, ZYLSurLimits& ioLimits, Edge iBorders) const override;

  // The NURBS curves a rail imports as (a new list, the caller's; entries
  // the conversion could not make are empty), or null when the rail is not
  // mapped (status 4) or makes nothing. oMade receives every curve made.
  ZYLListValZYLBaseUnknown_var* CreateBasicCurve(ZYLBaseUnknown_var& iRail,
                                                 std::vector<ZYLBaseUnknown*>* oMade = nullptr);
  // The curves joined into one multi-form (empty entries are skipped; none
  // left: InvalidInput of the forms).
  std::unique_ptr<ZYLFrFNurbsMultiForm> CreateProfil(ZYLListValZYLBaseUnknown_var*& ioCurves);
};

#endif
