// ZYLPartImportedIsoCurve: one border of the working surfaces of an
// imported surface: its 3D curve and, for each of the at most two working
// surfaces it bounds, the border as a line of that surface's parameters
// (the min surface has it as its U min or V min side, the max surface as
// its U max or V max side). A border shared by two neighbouring pieces is
// one iso-curve; a pole keeps an iso-curve whose curve and line are empty.
//
// Lifetime: the curve and the two lines are objects of their geometric
// containers; the iso-curve keeps them (ZYLKRNObject::Keep), so one freed
// by its container is only forgotten, and its destructor removes those
// still there. The working surfaces are not owned.
// Failures: none of its own; an error raised while removing is consumed.
#ifndef ZYLPartImportedIsoCurve_h
#define ZYLPartImportedIsoCurve_h

#include "ZYLKRNObject.h"

class ZYLCurve;
class ZYLPLine;
class ZYLPartImportedWorkingSurface;

class ZYLPartImportedIsoCurve : public ZYLKRNKeeper {
 public:
  ZYLPartImportedIsoCurve();
  // Side 1: the max surface and line; side 0: the min ones.
  ZYLPartImportedIsoCurve(ZYLCurve* iCurve, ZYLPartImportedWorkingSurface* iSurface, ZYLPLine* iLine, int iSide);
  ~ZYLPartImportedIsoCurve() override;
  ZYLPartImportedIsoCurve(const ZYLPartImportedIsoCurve&) = delete;
  ZYLPartImportedIsoCurve& operator=(const ZYLPartImportedIsoCurve&) = delete;

  // Sets the surface and line of a side (0 min, 1 max; another side
  // changes nothing), replacing a line set before.
  ZYLPartImportedIsoCurve* ValuateIsoCurve(ZYLPartImportedWorkingSurface* iSurface, ZYLPLine* iLine, int iSide);
  // The line of the side when the surface is that side's surface, else
  // null (traced).
  ZYLPLine* ReturnAssociatedPCurve(const ZYLPartImportedWorkingSurface* iSurface, short iSide) const;
  // The other working surface of the border; null when the surface is
  // neither; with mode 1, also null when both sides are the same surface.
  ZYLPartImportedWorkingSurface* GetTwinWSurface(const ZYLPartImportedWorkingSurface* iSurface, int iMode) const;

  ZYLCurve* GetCurve() const { return _curve; }
  ZYLPartImportedWorkingSurface* GetMinSurface() const { return _minSurface; }
  ZYLPartImportedWorkingSurface* GetMaxSurface() const { return _maxSurface; }

  void KeptObjectFreed(ZYLKRNObject* iObject) override;

 private:
  void Hold(ZYLKRNObject* iObject);
  void Drop(ZYLKRNObject*& ioObject, const char* iTrace);

  ZYLCurve* _curve = nullptr;
  ZYLPartImportedWorkingSurface* _minSurface = nullptr;
  ZYLPartImportedWorkingSurface* _maxSurface = nullptr;
  ZYLPLine* _minLine = nullptr;
  ZYLPLine* _maxLine = nullptr;
};

#endif
