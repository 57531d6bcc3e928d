// ZYLPositionPtFaceOperatorCx3: the library's point-in-face operator (see
// ZYLPositionPtFaceOperator.h for the codes).
//
// At construction the face's loops of location 1 or -1 and of cells of
// dimension 1 are read once into a chain of fast loops (ZYLTopFastLoop),
// and the box of the face in its surface's parameters is taken from its
// subdivision face (its own parameter box when it holds one, else its
// outer loop's box, ZYLSubdFace::CalculateBoxOnSupport).
//
// One point is classified by one rule (ClassifyPoint), on the sequential
// path and on the worker threads alike: outside the box (within the
// tolerance) it is outside; otherwise each fast loop's point-in-loop
// operator is run in chain order: on a loop gives 2, outside an outer loop
// or inside a hole gives 1, else the next loop; no loop deciding gives -1.
//
// Run reads the processor count (ZYLThreads) and the tolerance each time.
// From 4 points on, with more than one processor, the points are handed
// one at a time (NextParam, under the operator's lock) to
// min(processors, points) workers (ZYLPositionPtFaceOperatorCx3Thd), each
// with point-in-loop operators of its own (GetOperators), run through
// ZYLKRNThreadManager::MultiRun; the workers live only inside Run.
// Otherwise the points are classified one after the other with
// IsPointInFace, which uses the fast loops' cached operators (made again
// after a change of tolerance).
//
// Failures: a null face or factory at construction, null points with a
// count above 0, IsOnBoundary on a face whose container is unknown:
// ZYLTopObjInternalError 0x20008. What reading the face and the
// point-in-loop operators raise goes through (an error of a worker comes
// back from Run once every worker has ended).
#ifndef ZYLPositionPtFaceOperatorCx3_h
#define ZYLPositionPtFaceOperatorCx3_h

#include <memory>

#include "ZYLKRNMutex.h"
#include "ZYLKRNThread.h"
#include "ZYLPositionPtFaceOperator.h"

class ZYLEdge;
class ZYLPositionPtLoop;
class ZYLSubdBoundingBoxUV;
class ZYLSurface;
class ZYLTopFastLoop;

class ZYLPositionPtFaceOperatorCx3 : public ZYLPositionPtFaceOperator {
 public:
  ZYLPositionPtFaceOperatorCx3(ZYLGeoFactory* factory, const ZYLSurParam& point, ZYLFace* face);
  ZYLPositionPtFaceOperatorCx3(ZYLGeoFactory* factory, int count, ZYLSurParam* const points, ZYLFace* face);
  ~ZYLPositionPtFaceOperatorCx3() override;

  void SetSurParam(const ZYLSurParam& point) override;
  void SetSurParams(int count, ZYLSurParam* const points) override;
  void Run() override;
  short GetOneResult() override;
  const short* GetResults() override;
  void SetToleranceOnBoundary(double tolerance) override;

  double GetTol() const { return _tolerance; }
  ZYLSubdBoundingBoxUV* GetBox() const { return _box; }
  int GetCount() const { return _count; }
  // The code of one point, on the fast loops' cached operators.
  short IsPointInFace(const ZYLSurParam& point);
  // count := the number of fast loops; operators := a new array of as many
  // new point-in-loop operators (null for a loop without curves), in chain
  // order, for the first point and the current tolerance. The caller owns
  // the array (delete[]) and the operators.
  void GetOperators(int& count, ZYLPositionPtLoop**& operators);
  // Under the lock: the next point's index and address (answers 1), or 0
  // when every point has been handed out.
  int NextParam(int& index, ZYLSurParam*& point);
  // Under the lock: the code of point index.
  void SetResult(int index, short code);
  // An edge of face on which point lies (null when none), looked for on the
  // loops of location 1 or -1 within the factory's resolution.
  static void IsOnBoundary(const ZYLSurParam& point, ZYLFace* face, ZYLEdge*& edge);
  // The one rule of classification: operators[i] is the operator of the
  // i-th fast loop (null entries are skipped); when operators is null the
  // fast loops' cached operators are used.
  short ClassifyPoint(const ZYLSurParam& point, ZYLPositionPtLoop* const* operators);

 private:
  void InitData();
  void Initialise();
  void FreeLoops();
  void SetPoints(int count, ZYLSurParam* const points);
  const ZYLSurParam& FirstPoint() const;

  ZYLGeoFactory* _factory;
  ZYLFace* _face;
  double _tolerance = 0.0;
  int _count = 1;
  ZYLSurParam _point;
  short _result = ZYLTopPositionUnknown;
  std::unique_ptr<ZYLSurParam[]> _points;
  std::unique_ptr<short[]> _results;
  ZYLSurface* _surface = nullptr;
  ZYLSubdBoundingBoxUV* _box = nullptr;
  ZYLTopFastLoop* _firstLoop = nullptr;
  ZYLKRNMutex _lock;
  int _next = 0;
};

// A worker of Run: classifies the points NextParam hands out with its own
// point-in-loop operators (owned).
class ZYLPositionPtFaceOperatorCx3Thd : public ZYLKRNThread {
 public:
  explicit ZYLPositionPtFaceOperatorCx3Thd(ZYLPositionPtFaceOperatorCx3* owner);
  ~ZYLPositionPtFaceOperatorCx3Thd() override;
  int Run() override;

 private:
  ZYLPositionPtFaceOperatorCx3* _owner;
  ZYLPositionPtLoop** _operators = nullptr;
  int _count = 0;
};

#endif
