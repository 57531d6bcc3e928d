// Gap confusion propagation: whether a gap (a virtual edge bridging two
// boundary vertices of a face that do not meet) runs together with the
// curve of an edge, or with another gap, and where that zone ends on each.
//
//   CreateGapData                   the gap as a straight line in the
//                                   surface's parameter space (a new
//                                   ZYLSubdGapData, the caller's), or null
//                                   for a degenerate gap (its two ends
//                                   within the resolution)
//   ZYLConfusionPropagationGapCrv   a gap against an edge's curve
//   ZYLConfusionPropagationGapGap   a gap against another gap
//
// Layout: each calculator keeps the points and curves it was given (not
// owned), the gap data in use (never owned: the virtual edge stores it),
// the gap lines' points standing for the gaps' own points, and owns at
// most one worker: the curve/curve propagation of the geometric operators
// (or, for two gaps of which only one has a line, a gap-versus-curve
// calculator). Without a line the answers fall back on the projection of
// the gap's end onto the other curve.
//
// Lifetime: made by the Create functions, which run them; the virtual edge
// reads the answers (projection ends before plain ends) and removes them
// with the Remove functions (null ignored); a calculator's destructor
// removes its worker.
//
// Given gap data is used as it stands: the gap's first point stands for
// the line's first point when it lies on the line, else the line's point
// per orientation does (a gap asked again from its neighbour's point).
//
// Failures (ZYLSubdInternalError): a query of a gap-against-gap calculator
// that needs a gap data it does not have, a null factory, tolerance or
// gap-data address, a gap end not on the curve given for it or on no
// p-curve raise 0x2000d; an orientation other than 1 or -1 raises 0x20006.
// A degenerate gap or a failed projection is no error (null answers). The
// Create functions hand the gap data Run built to the caller even when
// Run then fails.
#ifndef ZYLConfusionPropagationGap_h
#define ZYLConfusionPropagationGap_h

#include <cstdint>
#include <memory>

class ZYLConfusionPropagationCrvCrv;
class ZYLCurve;
class ZYLEdgeCurve;
class ZYLGeoFactory;
class ZYLPCurve;
class ZYLPointOnEdgeCurve;
class ZYLSubdGapData;

// The gap from first (on firstCurve) to second (on secondCurve) as a line
// in the parameter space of firstCurve's surface, run from first to second
// for orientation 1, from second to first for -1; null when degenerate.
ZYLSubdGapData* CreateGapData(ZYLGeoFactory* factory, int32_t orientation, ZYLPointOnEdgeCurve* first,
                              ZYLCurve* firstCurve, ZYLPointOnEdgeCurve* second, ZYLCurve* secondCurve);

class ZYLConfusionPropagationGapCrv {
 public:
  ZYLConfusionPropagationGapCrv(ZYLGeoFactory* factory, ZYLPointOnEdgeCurve* edgeStart, ZYLPointOnEdgeCurve* edgeEnd,
                                ZYLCurve* edgeCurve, ZYLPointOnEdgeCurve* gapFirst, ZYLPointOnEdgeCurve* gapSecond,
                                int32_t orientation, ZYLCurve* gapFirstCurve, ZYLCurve* gapSecondCurve,
                                double tolerance, ZYLSubdGapData* gapData);
  virtual ~ZYLConfusionPropagationGapCrv();
  ZYLConfusionPropagationGapCrv(const ZYLConfusionPropagationGapCrv&) = delete;
  ZYLConfusionPropagationGapCrv& operator=(const ZYLConfusionPropagationGapCrv&) = delete;

  // Builds the gap data when none was given, then the propagation when
  // the gap has a line.
  void Run();
  // Non-zero when the two are confused; 1 without propagation.
  int GetConfusion() const;
  ZYLPointOnEdgeCurve* GetConfusionEndOnCurve(ZYLEdgeCurve* curve) const;
  ZYLPointOnEdgeCurve* GetConfusionEndOnVirtualEdge() const;
  ZYLPointOnEdgeCurve* GetConfusionProjectionEndOnCurve(ZYLEdgeCurve* curve);
  ZYLPointOnEdgeCurve* GetConfusionProjectionEndOnVirtualEdge() const;
  ZYLSubdGapData* GetGapData() const { return _gapData; }

 private:
  ZYLGeoFactory* _factory;
  ZYLPointOnEdgeCurve* _edgeStart;
  ZYLPointOnEdgeCurve* _edgeEnd;
  ZYLPointOnEdgeCurve* _gapFirst;
  ZYLPointOnEdgeCurve* _gapSecond;
  ZYLCurve* _edgeCurve;
  ZYLCurve* _gapFirstCurve;
  ZYLCurve* _gapSecondCurve;
  ZYLSubdGapData* _gapData;
  double _tolerance;
  int32_t _orientation;
  ZYLPointOnEdgeCurve* _lineFirst = nullptr;
  ZYLPointOnEdgeCurve* _lineSecond = nullptr;
  ZYLPointOnEdgeCurve* _projectedEnd = nullptr;
  std::unique_ptr<ZYLConfusionPropagationCrvCrv> _propagation;
};

class ZYLConfusionPropagationGapGap {
 public:
  ZYLConfusionPropagationGapGap(ZYLGeoFactory* factory, ZYLPointOnEdgeCurve* firstGapFirst,
                                ZYLPointOnEdgeCurve* firstGapSecond, int32_t firstOrientation,
                                ZYLCurve* firstGapFirstCurve, ZYLCurve* firstGapSecondCurve,
                                ZYLPointOnEdgeCurve* secondGapFirst, ZYLPointOnEdgeCurve* secondGapSecond,
                                int32_t secondOrientation, ZYLCurve* secondGapFirstCurve,
                                ZYLCurve* secondGapSecondCurve, double tolerance, ZYLSubdGapData* firstGapData,
                                ZYLSubdGapData* secondGapData);
  virtual ~ZYLConfusionPropagationGapGap();
  ZYLConfusionPropagationGapGap(const ZYLConfusionPropagationGapGap&) = delete;
  ZYLConfusionPropagationGapGap& operator=(const ZYLConfusionPropagationGapGap&) = delete;

  // Builds the missing gap data, then the one worker the lines allow.
  void Run();
  int GetConfusion() const;
  ZYLPointOnEdgeCurve* GetConfusionEndOnFirstGap() const;
  ZYLPointOnEdgeCurve* GetConfusionEndOnSecondGap() const;
  ZYLPointOnEdgeCurve* GetConfusionProjectionEndOnFirstGap() const;
  ZYLPointOnEdgeCurve* GetConfusionProjectionEndOnSecondGap() const;
  ZYLSubdGapData* GetFirstGapData() const { return _firstGapData; }
  ZYLSubdGapData* GetSecondGapData() const { return _secondGapData; }

 private:
  // The end of the zone (or its projection) on the first gap or the second.
  ZYLPointOnEdgeCurve* EndOnGap(bool onFirst, bool projection) const;

  ZYLGeoFactory* _factory;
  ZYLPointOnEdgeCurve* _firstGapFirst;
  ZYLPointOnEdgeCurve* _firstGapSecond;
  ZYLCurve* _firstGapFirstCurve;
  ZYLCurve* _firstGapSecondCurve;
  int32_t _firstOrientation;
  ZYLPointOnEdgeCurve* _secondGapFirst;
  ZYLPointOnEdgeCurve* _secondGapSecond;
  ZYLCurve* _secondGapFirstCurve;
  ZYLCurve* _secondGapSecondCurve;
  int32_t _secondOrientation;
  ZYLSubdGapData* _firstGapData;
  ZYLSubdGapData* _secondGapData;
  ZYLPointOnEdgeCurve* _firstLineFirst = nullptr;
  ZYLPointOnEdgeCurve* _firstLineSecond = nullptr;
  ZYLPointOnEdgeCurve* _secondLineFirst = nullptr;
  ZYLPointOnEdgeCurve* _secondLineSecond = nullptr;
  double _tolerance;
  std::unique_ptr<ZYLConfusionPropagationCrvCrv> _propagation;
  std::unique_ptr<ZYLConfusionPropagationGapCrv> _secondAgainstFirstLine;
  std::unique_ptr<ZYLConfusionPropagationGapCrv> _firstAgainstSecondLine;
};

// Makes and runs a calculator; a null *gapData receives the gap data that
// Run built (or stays null for a degenerate gap).
ZYLConfusionPropagationGapCrv* CreateConfusionPropagationGapCrv(
    ZYLGeoFactory* factory, ZYLPointOnEdgeCurve* edgeStart, ZYLPointOnEdgeCurve* edgeEnd, ZYLCurve* edgeCurve,
    ZYLPointOnEdgeCurve* gapFirst, ZYLPointOnEdgeCurve* gapSecond, int32_t orientation, ZYLCurve* gapFirstCurve,
    ZYLCurve* gapSecondCurve, const double* tolerance, ZYLSubdGapData** gapData);
void RemoveConfusionPropagationGapCrv(ZYLConfusionPropagationGapCrv* calculator);
ZYLConfusionPropagationGapGap* CreateConfusionPropagationGapGap(
    ZYLGeoFactory* factory, ZYLPointOnEdgeCurve* firstGapFirst, ZYLPointOnEdgeCurve* firstGapSecond,
    int32_t firstOrientation, ZYLCurve* firstGapFirstCurve, ZYLCurve* firstGapSecondCurve,
    ZYLPointOnEdgeCurve* secondGapFirst, ZYLPointOnEdgeCurve* secondGapSecond, int32_t secondOrientation,
    ZYLCurve* secondGapFirstCurve, ZYLCurve* secondGapSecondCurve, const double* tolerance,
    ZYLSubdGapData** firstGapData, ZYLSubdGapData** secondGapData);
void RemoveConfusionPropagationGapGap(ZYLConfusionPropagationGapGap* calculator);

#endif
