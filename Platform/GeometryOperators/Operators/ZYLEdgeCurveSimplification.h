// Simplifications of edge curves (two operators).
//
// ZYLEdgeCrvSimplify: several edge curves stand for one edge (one of them,
//   the edge's own, is given with its start and end points); the entries
//   are the two p-curves of the edge's faces. The result is one edge curve
//   holding both p-curves: an added curve that already holds both (not
//   new), else a new merged curve of the two p-curves over the edge's range
//   (new; its range on the second p-curve found by inclusion of the edge's
//   ends). The orientation is that of the result against the edge's own
//   curve; the points are the edge's ends on the result (the given ones
//   when the result is the edge's own curve). No result when the p-curves
//   are not confused over the range (GetResult gives null).
// ZYLSimplifEdgeCrvOnSupport: a chain of edges (edge curves, their p-curves
//   on one surface, start and end points in the chain's direction) whose
//   consecutive p-curves are one line (p-lines along one line, running on)
//   or one circle (p-circles of one circle, running on) are joined: each
//   group becomes a new p-line or p-circle with a new simple edge curve and
//   new end points; a group of one keeps its curves and points. With
//   closure simplification (the default) the last and first groups of a
//   closed chain join too; otherwise the chain's closure point stays.
//   GetSimplifiedIndex gives, for each input edge, the 0-based index of the
//   curve it went into. Other p-curves are kept as they are.
//
// Results belong to the caller. Failures: null or mismatched arrays, a
// count below 1, p-curves of another surface raise ZYLGeoOpInError
// InvalidInput.
#ifndef ZYLEdgeCurveSimplification_h
#define ZYLEdgeCurveSimplification_h

#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"

class ZYLEdgeCurve;
class ZYLPCurve;
class ZYLPointOnEdgeCurve;
class ZYLSurface;

class ZYLEdgeCrvSimplify : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  explicit ZYLEdgeCrvSimplify(ZYLGeoFactory* factory, int skill = 1);
  // start and end are given for the edge's own curve only.
  void AddMergedCurve(ZYLEdgeCurve* curve, ZYLPointOnEdgeCurve* start = nullptr, ZYLPointOnEdgeCurve* end = nullptr);
  void SetEntries(ZYLPCurve* pcurve1, ZYLSurface* surface1, ZYLPCurve* pcurve2, ZYLSurface* surface2);
  void GetResult(ZYLEdgeCurve*& curve, int& orientation, int& isNew) const;
  void GetPoecs(ZYLPointOnEdgeCurve*& start, ZYLPointOnEdgeCurve*& end) const;

 protected:
  void Compute() override;

 private:
  struct Entry {
    ZYLEdgeCurve* curve;
    ZYLPointOnEdgeCurve* start;
    ZYLPointOnEdgeCurve* end;
  };
  std::vector<Entry> _curves;
  ZYLPCurve* _pcurve[2] = {nullptr, nullptr};
  ZYLEdgeCurve* _result = nullptr;
  int _orientation = 0, _isNew = 0;
  ZYLPointOnEdgeCurve* _poec[2] = {nullptr, nullptr};
};

class ZYLSimplifEdgeCrvOnSupport : public ZYLGeoOperator {
 public:
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSimplifEdgeCrvOnSupport(ZYLGeoFactory* factory, int count, ZYLEdgeCurve* const* curves, ZYLPCurve* const* pcurves,
                             ZYLPointOnEdgeCurve* const* starts, ZYLPointOnEdgeCurve* const* ends, ZYLSurface* surface,
                             int skill = 1);
  void SetClosureSimplification(int allowed) { _closure = allowed != 0; }

  int GetNumberOfCurves() const;
  // 0-based.
  void GetCurve(int k, ZYLEdgeCurve*& curve, ZYLPCurve*& pcurve, ZYLPointOnEdgeCurve*& start,
                ZYLPointOnEdgeCurve*& end) const;
  int GetSimplifiedIndex(int input) const;

 protected:
  void Compute() override;

 private:
  struct Output {
    ZYLEdgeCurve* curve;
    ZYLPCurve* pcurve;
    ZYLPointOnEdgeCurve *start, *end;
  };
  std::vector<ZYLEdgeCurve*> _curves;
  std::vector<ZYLPCurve*> _pcurves;
  std::vector<ZYLPointOnEdgeCurve*> _starts, _ends;
  ZYLSurface* _surface;
  bool _closure = true;
  std::vector<Output> _out;
  std::vector<int> _index;
};

#endif
