// ZYLPartImportedWorkingSurface: one C2 piece of an imported surface with
// its four border iso-curves (U min, V min, U max, V max). The pieces of a
// grid are filled in grid order (U outer, V inner); a piece takes its U min
// iso-curve from the piece before it in U and its V min iso-curve from the
// piece before it in V (PutDataWSurface's neighbour arguments), so a
// border between two pieces is one iso-curve, bounding the first on its
// max side and the second on its min side. A surface closed in U (V) whose
// seam gaps are at most 0.1 has one iso-curve for its U (V) min and max.
// A side shorter than the container's resolution is a pole: its line is
// removed and its iso-curve made all the same, empty.
//
// Lifetime: the C2 surface belongs to its container. The iso-curves are
// this piece's unless ReleaseIsoCurves handed them to an owner (the
// imported surface does, and frees each once); the destructor otherwise
// deletes those it does not share (GetTwinWSurface(this, 1) null), but not
// a separate U (V) max iso-curve of a surface closed in U (V).
// Failures: platform errors raised while filling or reading parameters go
// on; errors raised while destroying are consumed.
#ifndef ZYLPartImportedWorkingSurface_h
#define ZYLPartImportedWorkingSurface_h

#include <cstdint>
#include <set>

class ZYLGeoFactory;
class ZYLPartImportedIsoCurve;
class ZYLSurface;

class ZYLPartImportedWorkingSurface {
 public:
  ZYLPartImportedWorkingSurface();
  virtual ~ZYLPartImportedWorkingSurface();
  ZYLPartImportedWorkingSurface(const ZYLPartImportedWorkingSurface&) = delete;
  ZYLPartImportedWorkingSurface& operator=(const ZYLPartImportedWorkingSurface&) = delete;

  // Fills the piece (nothing for a null surface). The last indices are not
  // read.
  void PutDataWSurface(ZYLSurface* iSurface, ZYLGeoFactory* iFactory, int iU, int iLastU, int iV, int iLastV,
                       ZYLPartImportedIsoCurve* iUNeighbour, ZYLPartImportedIsoCurve* iVNeighbour);

  ZYLSurface* GetC2Surface() const { return _surface; }
  ZYLPartImportedIsoCurve* GetIsoUMin() const { return _isoUMin; }
  ZYLPartImportedIsoCurve* GetIsoVMin() const { return _isoVMin; }
  ZYLPartImportedIsoCurve* GetIsoUMax() const { return _isoUMax; }
  ZYLPartImportedIsoCurve* GetIsoVMax() const { return _isoVMax; }
  ZYLPartImportedIsoCurve* GetIsoUMaxPrec() const { return _isoUMaxNext; }
  ZYLPartImportedIsoCurve* GetIsoVMaxPrec() const { return _isoVMaxNext; }
  // The corners of the C2 surface's limits (0 without a surface).
  double GetParamIsoUMin() const;
  double GetParamIsoVMin() const;
  double GetParamIsoUMax() const;
  double GetParamIsoVMax() const;
  int32_t IsClosedU() const { return _closedU; }
  int32_t IsClosedV() const { return _closedV; }
  void AddCut() { ++_cuts; }
  int32_t GetCut() const { return _cuts; }

  // Adds this piece's iso-curves to ioOwned and leaves their freeing to its
  // holder: the destructor deletes none afterwards.
  void ReleaseIsoCurves(std::set<ZYLPartImportedIsoCurve*>& ioOwned);

 private:
  ZYLSurface* _surface = nullptr;
  ZYLPartImportedIsoCurve* _isoUMin = nullptr;
  ZYLPartImportedIsoCurve* _isoUMax = nullptr;
  ZYLPartImportedIsoCurve* _isoVMin = nullptr;
  ZYLPartImportedIsoCurve* _isoVMax = nullptr;
  ZYLPartImportedIsoCurve* _isoUMaxNext = nullptr;
  ZYLPartImportedIsoCurve* _isoVMaxNext = nullptr;
  int32_t _closedU = 0;
  int32_t _closedV = 0;
  int32_t _cuts = 0;
  bool _isoReleased = false;
};

#endif
