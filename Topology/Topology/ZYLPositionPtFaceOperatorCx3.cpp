/*
 * Classifies points given in surface parameters against a face by testing them against its loops.
 * Construction stores the points, then reads the face once into a tolerance, a parameter box and a
 * linked chain of fast loops that the operator owns. Run passes each point through the same rule,
 * either in turn on the calling thread or through workers that draw points and write results under
 * one lock. Points and tolerance may change between runs but not during one. A separate static
 * search finds an edge under a point without using the chain.
 */
#include "ZYLPositionPtFaceOperatorCx3.h"

#include <algorithm>
#include <new>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLThreads.h"
#include "ZYLTopFastLoop.h"
#include "ZYLTopIterators.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLPositionPtFaceOperatorCx3Source = "VorIrezuverovoZivuvar\\Topology.m\\src\\ZYLPositionPtFaceOperatorCx3";
// Below this many points the workers cost more than they save.
constexpr int ZYLPositionPtFaceOperatorCx3MinThreadedPoints = 4;
// Codes of ZYLPositionPtLoop::GetPosition.
constexpr int ZYLPositionPtFaceOperatorCx3InLoop = 1;
// These codes differ from the operator's own: inside is 1 here but -1 in ZYLTopPositionInside, and
// on the boundary is 0 here but 2 there.
constexpr int ZYLPositionPtFaceOperatorCx3OutOfLoop = -1;
constexpr int ZYLPositionPtFaceOperatorCx3OnLoop = 0;

// A usable loop: location 1 or -1, cells of dimension 1.
bool ZYLPositionPtFaceOperatorCx3Usable(ZYLDomain* domain) {
  if (!domain || domain->GetLowDimension() != 1) return false;
  const short location = domain->GetLocation();
  return location == 1 || location == -1;
}

// Releases the boundary iterator on every exit.
using ZYLPositionPtFaceOperatorCx3Iterator = std::unique_ptr<ZYLBoundaryIterator>;

}  // namespace

ZYLPositionPtFaceOperatorCx3::ZYLPositionPtFaceOperatorCx3(ZYLGeoFactory* factory, const ZYLSurParam& point,
                                                           ZYLFace* face)
    : _factory(factory), _face(face), _point(point) {
  Initialise();
}

ZYLPositionPtFaceOperatorCx3::ZYLPositionPtFaceOperatorCx3(ZYLGeoFactory* factory, int count,
                                                           ZYLSurParam* const points, ZYLFace* face)
    : _factory(factory), _face(face) {
  SetPoints(count, points);
  Initialise();
}

ZYLPositionPtFaceOperatorCx3::~ZYLPositionPtFaceOperatorCx3() { FreeLoops(); }

// The head moves on before each delete, since the next pointer lives in the loop being deleted.
// The chain is left empty.
void ZYLPositionPtFaceOperatorCx3::FreeLoops() {
  while (ZYLTopFastLoop* loop = _firstLoop) {
    _firstLoop = loop->GetNext();
    delete loop;
  }
}

void ZYLPositionPtFaceOperatorCx3::Initialise() {
  // A constructor that raises runs no destructor: the loops read so far
  // go here.
  try {
    InitData();
  } catch (...) {
    FreeLoops();
    throw;
  }
}

void ZYLPositionPtFaceOperatorCx3::SetPoints(int count, ZYLSurParam* const points) {
  // Tested before anything is changed, so a refused call keeps the earlier points and results.
  if (count > 0 && !points) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLPositionPtFaceOperatorCx3Source, 96);
  _points.reset();
  _results.reset();
  _count = std::max(count, 0);
  _result = ZYLTopPositionUnknown;
  // Fewer than two points need no arrays: _point and _result serve a single one, and with none
  // GetResults answers null. A negative count has become 0 by now.
  if (_count < 2) {
    if (_count == 1) _point = points[0];
    return;
  }
  _points.reset(new ZYLSurParam[static_cast<size_t>(_count)]);
  _results.reset(new short[static_cast<size_t>(_count)]);
  for (int i = 0; i < _count; ++i) {
    _points[static_cast<size_t>(i)] = points[i];
    _results[static_cast<size_t>(i)] = ZYLTopPositionUnknown;
  }
}

void ZYLPositionPtFaceOperatorCx3::InitData() {
  if (!_factory || !_face) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLPositionPtFaceOperatorCx3Source, 110);
  auto* cxFace = dynamic_cast<ZYLCXFace*>(_face->GetImpl());
  ZYLSubdFaceSurface* subd = cxFace ? cxFace->GetSubdFace() : nullptr;
  if (!subd) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLPositionPtFaceOperatorCx3Source, 113);
  _tolerance = _factory->GetResolution();
  _surface = _face->GetSurface(nullptr);
  // The face's own parameter box when it keeps one (the union of its
  // loops' boxes), else its outer loop's.
  if (ZYLSubdBoundingBox* own = subd->GetBox())
    _box = dynamic_cast<ZYLSubdBoundingBoxUV*>(own);
  else if (ZYLSubdBoundingBox* outer = subd->CalculateBoxOnSupport())
    _box = outer->GetUV();
  // An own box that is not a UV box also ends here; the outer loop's box is not tried in its
  // place.
  if (!_box) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLPositionPtFaceOperatorCx3Source, 121);

  ZYLPositionPtFaceOperatorCx3Iterator iterator(_face->CreateBoundaryIterator());
  ZYLTopFastLoop* last = nullptr;
  ZYLDomain* lastDomain = nullptr;
  short orientation = 0, newDomain = 0, pcurveOrientation = 0;
  ZYLDomain* domain = nullptr;
  ZYLPCurve* pcurve = nullptr;
  ZYLCrvParam start, end;
  while (iterator->Next(&orientation, &domain, &newDomain, &pcurve, &pcurveOrientation, &start, &end)) {
    if (!ZYLPositionPtFaceOperatorCx3Usable(domain)) continue;
    // lastDomain starts null and unusable domains have been skipped, so the first usable cell
    // makes a loop and last is set before Add is called.
    if (newDomain || domain != lastDomain) {
      // Usable domains have cells of dimension 1, which the cast to ZYLLoop relies on. The new
      // loop is linked before it gets a curve, so FreeLoops reaches it if Add raises.
      auto* loop = new ZYLTopFastLoop(static_cast<ZYLLoop*>(domain));
      if (last) last->SetNext(loop);
      else _firstLoop = loop;
      last = loop;
      lastDomain = domain;
    }
    // The product gives the direction of travel along the p-curve: -1 and -1 make 1, so start to
    // end; 1 and -1 make -1, so the ends are swapped. Another product adds no curve.
    const int sense = orientation * pcurveOrientation;
    if (sense == 1) last->Add(pcurve, start, end);
    else if (sense == -1) last->Add(pcurve, end, start);
  }
}

const ZYLSurParam& ZYLPositionPtFaceOperatorCx3::FirstPoint() const {
  return _count >= 2 ? _points[0] : _point;
}

void ZYLPositionPtFaceOperatorCx3::SetSurParam(const ZYLSurParam& point) { SetPoints(1, const_cast<ZYLSurParam*>(&point)); }

void ZYLPositionPtFaceOperatorCx3::SetSurParams(int count, ZYLSurParam* const points) { SetPoints(count, points); }

void ZYLPositionPtFaceOperatorCx3::SetToleranceOnBoundary(double tolerance) { _tolerance = tolerance; }

short ZYLPositionPtFaceOperatorCx3::GetOneResult() { return _count == 1 ? _result : ZYLTopPositionUnknown; }

const short* ZYLPositionPtFaceOperatorCx3::GetResults() { return _count == 1 ? &_result : _results.get(); }

short ZYLPositionPtFaceOperatorCx3::ClassifyPoint(const ZYLSurParam& point, ZYLPositionPtLoop* const* operators) {
  if (_box->Contains(point, _tolerance) != ZYLSubdTrue) return ZYLTopPositionOutside;
  int rank = 0;
  for (ZYLTopFastLoop* loop = _firstLoop; loop; loop = loop->GetNext(), ++rank) {
    ZYLPositionPtLoop* op = nullptr;
    if (operators) {
      op = operators[rank];
      if (op) op->SetSurParam(point);
    } else {
      // This operator is cached in the fast loop: it must not be deleted here, nor used by two
      // threads at once, which is why workers bring their own.
      op = loop->GetPositionPtLoop(_factory, point, _tolerance);
    }
    if (!op) continue;
    op->Run();
    const int position = op->GetPosition();
    if (position == ZYLPositionPtFaceOperatorCx3OnLoop) return ZYLTopPositionOnBoundary;
    // With an outer loop of location 1 and a hole of -1, a point in the hole gets 1 from both: the
    // outer loop decides nothing, the hole makes it outside. A point in the matter gets 1, then
    // -1, and falls through to inside.
    if ((position == ZYLPositionPtFaceOperatorCx3InLoop && loop->GetLocation() == -1) ||
        (position == ZYLPositionPtFaceOperatorCx3OutOfLoop && loop->GetLocation() == 1))
      return ZYLTopPositionOutside;
  }
  return ZYLTopPositionInside;
}

short ZYLPositionPtFaceOperatorCx3::IsPointInFace(const ZYLSurParam& point) { return ClassifyPoint(point, nullptr); }

void ZYLPositionPtFaceOperatorCx3::GetOperators(int& count, ZYLPositionPtLoop**& operators) {
  // Held by unique_ptr until the array exists, so operators already made are freed if a later
  // creation or the array allocation raises. A loop without an operator keeps a null entry,
  // because ClassifyPoint matches operators to loops by rank.
  std::vector<std::unique_ptr<ZYLPositionPtLoop>> made;
  for (ZYLTopFastLoop* loop = _firstLoop; loop; loop = loop->GetNext())
    made.emplace_back(loop->CreatePositionPtLoop(_factory, FirstPoint(), _tolerance));
  count = static_cast<int>(made.size());
  operators = new ZYLPositionPtLoop*[made.size()];
  for (size_t i = 0; i < made.size(); ++i) operators[i] = made[i].release();
}

int ZYLPositionPtFaceOperatorCx3::NextParam(int& index, ZYLSurParam*& point) {
  _lock.Lock();
  const int given = _next < _count ? _next++ : -1;
  _lock.Unlock();
  if (given < 0) return 0;
  index = given;
  point = _count >= 2 ? &_points[static_cast<size_t>(given)] : &_point;
  return 1;
}

void ZYLPositionPtFaceOperatorCx3::SetResult(int index, short code) {
  if (index < 0 || index >= _count) return;
  _lock.Lock();
  if (_count >= 2) _results[static_cast<size_t>(index)] = code;
  else _result = code;
  _lock.Unlock();
}

void ZYLPositionPtFaceOperatorCx3::Run() {
  if (_count == 1) {
    _result = IsPointInFace(_point);
    return;
  }
  if (_count < 1) return;
  const int processors = ZYLThreads::GetProcessorsNumber();
  if (processors <= 1 || _count < ZYLPositionPtFaceOperatorCx3MinThreadedPoints) {
    for (int i = 0; i < _count; ++i) _results[static_cast<size_t>(i)] = IsPointInFace(_points[static_cast<size_t>(i)]);
    return;
  }
  const int workerCount = std::min(processors, _count);
  // Needed for a second Run, which would otherwise find the points already handed out.
  _next = 0;
  std::vector<std::unique_ptr<ZYLPositionPtFaceOperatorCx3Thd>> workers;
  std::vector<ZYLKRNThread*> threads;
  for (int i = 0; i < workerCount; ++i) {
    // Each worker makes its loop operators in its constructor, here on the calling thread, so the
    // fast loops are not asked for them concurrently. The workers vector owns the threads and must
    // outlive MultiRun.
    workers.push_back(std::make_unique<ZYLPositionPtFaceOperatorCx3Thd>(this));
    threads.push_back(workers.back().get());
  }
  ZYLKRNThreadManager::MultiRun(threads.data(), workerCount, workerCount);
}

void ZYLPositionPtFaceOperatorCx3::IsOnBoundary(const ZYLSurParam& point, ZYLFace* face, ZYLEdge*& edge) {
  edge = nullptr;
  ZYLKRNContainer* container = face ? face->GetContainer() : nullptr;
  if (!container) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLPositionPtFaceOperatorCx3Source, 298);
  ZYLGeoFactory factory(container, 0);
  ZYLPositionPtFaceOperatorCx3Iterator iterator(face->CreateBoundaryIterator());
  short orientation = 0, newDomain = 0, pcurveOrientation = 0;
  ZYLDomain* domain = nullptr;
  ZYLPCurve* pcurve = nullptr;
  ZYLCrvParam start, end;
  while (!edge) {
    ZYLCell* cell = iterator->Next(&orientation, &domain, &newDomain, &pcurve, &pcurveOrientation, &start, &end);
    if (!cell) break;
    if (!ZYLPositionPtFaceOperatorCx3Usable(domain) || !pcurve) continue;
    // start and end may come in either order along the p-curve: 5 and 2 give the limits 2 to 5.
    ZYLCrvLimits limits(std::min(start.GetParam(), end.GetParam()), std::max(start.GetParam(), end.GetParam()));
    std::unique_ptr<ZYLInclusionPtPCrv> inclusion(CreateInclusion(&factory, point, pcurve, factory.GetResolution(), 1));
    inclusion->SetLimits(limits);
    inclusion->Run();
    // The first edge found ends the search. A cell that is not a ZYLEdge leaves edge null, and the
    // search goes on.
    if (inclusion->GetNumberOfSolutions() > 0) edge = dynamic_cast<ZYLEdge*>(cell);
  }
}

ZYLPositionPtFaceOperatorCx3Thd::ZYLPositionPtFaceOperatorCx3Thd(ZYLPositionPtFaceOperatorCx3* owner)
    : _owner(owner) {
  _owner->GetOperators(_count, _operators);
}

ZYLPositionPtFaceOperatorCx3Thd::~ZYLPositionPtFaceOperatorCx3Thd() {
  for (int i = 0; i < _count; ++i) delete _operators[i];
  delete[] _operators;
}

int ZYLPositionPtFaceOperatorCx3Thd::Run() {
  int index = 0;
  ZYLSurParam* point = nullptr;
  while (_owner->NextParam(index, point)) _owner->SetResult(index, _owner->ClassifyPoint(*point, _operators));
  return 0;
}

ZYLPositionPtFaceOperator* ZYLCreatePositionPtFaceOperator(ZYLGeoFactory* factory, ZYLSurParam& point, ZYLFace* face) {
  // std::nothrow covers only the memory of the operator object itself; what its constructor raises
  // still goes to the caller.
  return new (std::nothrow) ZYLPositionPtFaceOperatorCx3(factory, point, face);
}

ZYLPositionPtFaceOperator* ZYLCreatePositionPtFaceOperator(ZYLGeoFactory* factory, int count,
                                                           ZYLSurParam* const points, ZYLFace* face) {
  return new (std::nothrow) ZYLPositionPtFaceOperatorCx3(factory, count, points, face);
}
