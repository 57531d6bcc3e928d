/*
 * Classifies a point as inside, outside or on the boundary of a volume by casting segments from it
 * and counting the faces each one crosses. Topological volumes and client callbacks are both
 * reached through one work volume, and the start, next and end steps hide the difference from the
 * loops over faces. Run rejects by bounding box first, then on request tests the point against the
 * faces, then casts two rays and, if they disagree, three more. The answer stays in _Position
 * until a setter clears it. The iteration state is single, so one loop over the faces must end
 * before another starts.
 */
#include "ZYLPositionPtClientVol.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEnv.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLKRNOutput.h"
#include "ZYLLine.h"
#include "ZYLPositionPtFaceOperator.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLPositionPtClientVolSource = "VorIrezuverovoZivuvar\\YI00IMPL.m\\src\\ZYLPositionPtClientVol";
// The same codes serve the final answer, the face tests and the points stored on a ray. Inside is
// -1 here, while a ray's result uses 1 for inside, so the two scales must not be mixed.
constexpr short ZYLPositionPtClientVolUnknown = 10;
constexpr short ZYLPositionPtClientVolInside = -1;
constexpr short ZYLPositionPtClientVolOutside = 1;
constexpr short ZYLPositionPtClientVolOnBoundary = 2;
// A ray's result before it is decided, and on a face.
constexpr int ZYLPositionPtClientVolUndecided = -2;
// A ray's result is otherwise 1 for an odd and -1 for an even number of crossings. Undecided has
// to differ from all three, because the loops test for it to see which rays still need work.
constexpr int ZYLPositionPtClientVolRayOnFace = 0;
// Spare room when a buffer or the ray array grows.
constexpr int ZYLPositionPtClientVolSpare = 10;

// The directions need not be unit vectors, since GenerateRays normalises them. No component is
// zero, so no ray can lie in a face parallel to a coordinate plane.
constexpr double ZYLPositionPtClientVolFirstSet[2][3] = {{0.348132454, 0.57893487, 0.4453654},
                                                          {-0.329271377, -0.08965348, 0.2843774}};
// Used when the first two rays disagree; three more make the number of votes odd, so a tie cannot
// occur.
constexpr double ZYLPositionPtClientVolSecondSet[3][3] = {{0.391901324, -0.27121487, -0.3942496},
                                                           {0.348132454, -0.31009742, 0.2253654},
                                                           {-0.328121377, 0.29265348, 0.2845521}};

// Read once during static initialisation, so a later change of the environment has no effect. An
// unset variable or text without a leading number gives 0; the lines about single faces need a
// level above 1.
const int ZYLPositionPtClientVolTrace = [] {
  const char* value = ZYLGetEnv("ZYLKRNDebugYI00IMPL");
  return value ? std::atoi(value) : 0;
}();

// Serves both _Position and the _Loc of a ray's points; whatever is not one of the three answers,
// 10 included, prints as U.
char ZYLPositionPtClientVolLetter(short position) {
  switch (position) {
    case ZYLPositionPtClientVolOutside: return 'O';
    case ZYLPositionPtClientVolInside: return 'I';
    case ZYLPositionPtClientVolOnBoundary: return 'F';
    default: return 'U';
  }
}

// A null object gives 0, so the dump can print faces and surfaces without testing them first.
uint32_t ZYLPositionPtClientVolTag(const void* object, const ZYLKRNObject* krn) {
  return object && krn ? krn->GetPersistentTag() : 0u;
}

[[noreturn]] void ZYLPositionPtClientVolNoFactory(int line) {
  ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLPositionPtClientVolSource, line);
}

}  // namespace

int ZYLPositionPtClientVolTraceLevel() { return ZYLPositionPtClientVolTrace; }

// --- client volume of the second kind

ZYLClientVolume2::ZYLClientVolume2(ZYLVolume* volume) : _Volume(volume), _Volume_CurDomainIndex(-1) {
  // Both indices start before the first element, because NextFace advances before it looks.
  _CVol1_CurFaceIndex = -1;
  _Volume_CurCellIndexWithinDomain = -1;
}

ZYLClientVolume2::ZYLClientVolume2(ZYLClientVolume1* volume) : _CVol1(volume) {}

// Each callback may be null, as it is tested before it is called: without next the iteration ends
// at once, and without positions the points stay unknown and count as no crossing.
ZYLClientVolume2::ZYLClientVolume2(void* data, BoxFn box, UVBoxFn uvBox, StartFn start, EndFn end, NextFn next,
                                   SurfaceFn surface, PositionsFn positions)
    : _ClientData(data),
      _Box(box),
      _UVBox(uvBox),
      _Start(start),
      _End(end),
      _Next(next),
      _Surface(surface),
      _Positions(positions) {}

ZYLClientVolume2::~ZYLClientVolume2() { CleanAllocatedData(); }

// Frees only the results of the last face test and leaves the volume pointers and callbacks alone,
// so a client's own object can still be used afterwards.
void ZYLClientVolume2::CleanAllocatedData() {
  _CurPFO.reset();
  _CurPosList.reset();
}

void ZYLClientVolume2::Dump(ZYLKRNOutput& output) const {
  output << "   /ZYLClientVolume2/ _ClientData = " << _ClientData << " _CVol1 = " << static_cast<const void*>(_CVol1)
         << " _Volume = " << static_cast<const void*>(_Volume) << "\n";
  output << "   _CVol1_NbFaces =" << _CVol1_NbFaces << " _CVol1_CurFaceIndex =" << _CVol1_CurFaceIndex
         << " _Volume_CurDomainIndex =" << _Volume_CurDomainIndex
         << " _Volume_CurCellIndexWithinDomain =" << _Volume_CurCellIndexWithinDomain << "\n";
  output << "   _Volume_CurFace=" << static_cast<const void*>(_Volume_CurFace)
         << " _CurPFO = " << static_cast<const void*>(_CurPFO.get())
         << " _CurPosList = " << static_cast<const void*>(_CurPosList.get()) << "\n";
}

// --- rays

struct ZYLPositionPtClientVol::OneRay {
  ZYLPositionPtClientVol* _Owner = nullptr;
  // Made by the factory and held as a plain pointer: ResetRay has to remove it through the
  // factory, as dropping the ray does not.
  ZYLLine* _HalfLine = nullptr;
  std::unique_ptr<ZYLIntersectionCrvSur> _CurXLnSur;
  ZYLSurface* _Surf = nullptr;
  int _NbPtsOnCurSurf = 0;
  // _SParm, _CParm and _Loc run in parallel: one index is one intersection point. They hold
  // _MaxNbPoints entries, of which the first _NbPoints are in use.
  std::vector<ZYLSurParam> _SParm;
  std::vector<double> _CParm;  // the points' parameters along the ray
  std::vector<short> _Loc;
  // Sums the points of the faces met so far, whereas _NbPtsOnCurSurf covers the current face
  // alone.
  int _NbPoints = 0;
  int _MaxNbPoints = 0;
  int _NbConfirmed = 0;
  // Counted from 1 within the current face's points; 0 means that no point lies at the ray's
  // start.
  int _SolutionNumberOnCenter = 0;
  short _FoundOnBorder = 0;
  ZYLMathVector _Direction;
  double _Length = 0.0;
};

// --- the classifier

ZYLPositionPtClientVol::ZYLPositionPtClientVol(ZYLMathPoint* point) : _Point(point) {}

// Clean has to run in the destructor body, while _OwnFactory still exists, because removing the
// rays' lines needs the factory.
ZYLPositionPtClientVol::~ZYLPositionPtClientVol() { Clean(); }

void ZYLPositionPtClientVol::Clean() {
  CleanWorkVol();
  for (int i = 0; i < _NbAllocatedRays; ++i) ResetRay(_Rays[static_cast<size_t>(i)]);
  _Rays.reset();
  _NbAllocatedRays = 0;
}

// The work volume is owned unless it is the client's own _CVol2, which only has its buffers freed.
// The box and the answer depend on the volume, so they are dropped with it.
void ZYLPositionPtClientVol::CleanWorkVol() {
  if (_WorkCVol && _WorkCVol != _CVol2) delete _WorkCVol;
  else if (_WorkCVol) _WorkCVol->CleanAllocatedData();
  _WorkCVol = nullptr;
  _Is3DBoxSet = 0;
  _Position = ZYLPositionPtClientVolUnknown;
}

// The point is borrowed. Changing its coordinates in place does not clear the answer, so call this
// again after such a change.
void ZYLPositionPtClientVol::SetPoint(ZYLMathPoint* point) {
  _Point = point;
  _Position = ZYLPositionPtClientVolUnknown;
}

void ZYLPositionPtClientVol::SetVolume(ZYLVolume* volume) {
  // Has to come before _CVol2 is changed: ownership is decided by comparing with the old _CVol2,
  // and clearing that first would delete the client's object.
  CleanWorkVol();
  _CVol1 = nullptr;
  _CVol2 = nullptr;
  _WorkCVol = new ZYLClientVolume2(volume);
}

void ZYLPositionPtClientVol::SetVolume(ZYLClientVolume1* volume) {
  CleanWorkVol();
  _CVol1 = volume;
  _CVol2 = nullptr;
  _WorkCVol = new ZYLClientVolume2(volume);
}

// Uses the client's object directly, without a wrapper. The face test buffers are then kept in
// that object, and it must live as long as it is set here.
void ZYLPositionPtClientVol::SetVolume(ZYLClientVolume2* volume) {
  CleanWorkVol();
  _CVol1 = nullptr;
  _CVol2 = volume;
  _WorkCVol = volume;
}

// One tolerance serves the box test, the test for a point on a face, the face boundaries and the
// merging of crossings, so a new value makes the old answer void.
void ZYLPositionPtClientVol::SetXYZTolerance(double tolerance) {
  _TolXYZ = tolerance;
  _IsTolXYZSet = 1;
  _Position = ZYLPositionPtClientVolUnknown;
}

// When set, Run tests the point against the faces before casting rays, and the rays then leave out
// their own test for a crossing at the start.
void ZYLPositionPtClientVol::ForceComputationOnBorders(short force) {
  _ForceComputationOnBorder = force;
  _Position = ZYLPositionPtClientVolUnknown;
}

void ZYLPositionPtClientVol::GetBoundaryInformation(int& index, ZYLFace** face, ZYLSurface** surface,
                                                    ZYLSurParam* param) const {
  // Unless the last answer was on boundary, index is -1 and the other arguments keep their values.
  // For client volumes the face is null even when the index is valid.
  index = -1;
  if (_Position != ZYLPositionPtClientVolOnBoundary) return;
  index = _FoundBorderFaceIndex;
  if (face) *face = _FoundBorderFace;
  if (surface) *surface = _FoundBorderSurf;
  if (param) *param = _FoundBorderParm;
}

ZYLVolume* ZYLPositionPtClientVol::GetVolume() const { return _WorkCVol ? _WorkCVol->_Volume : nullptr; }

// Without a given tolerance the factory's resolution is taken and kept. Finding the factory may
// iterate over the faces, so call this before StartIterator, not inside a loop.
double ZYLPositionPtClientVol::GetXYZTolerance() {
  if (!_IsTolXYZSet) {
    _TolXYZ = GetFactory()->GetResolution();
    _IsTolXYZSet = 1;
  }
  return _TolXYZ;
}

// The first surface that has a container decides the factory; once one is set, further calls
// return at once.
void ZYLPositionPtClientVol::TakeFactory(ZYLSurface* surface) {
  if (_Factory || !surface) return;
  const ZYLKRNObject* object = surface->GetKRNObject();
  if (!object || !object->GetContainer()) return;
  _OwnFactory = std::make_unique<ZYLGeoFactory>(object->GetContainer(), 0);
  _Factory = _OwnFactory.get();
}

// Without a factory this runs an iteration of its own and tries the first face only. Inside
// another loop that would lose the loop's place, hence the TakeFactory calls there. Raises
// ZYLTopErrMissingObject when no factory is found.
ZYLGeoFactory* ZYLPositionPtClientVol::GetFactory() {
  if (!_Factory && _WorkCVol) {
    StartIterator();
    if (NextFace()) TakeFactory(GetCurrentSurface());
    EndIterator();
  }
  if (!_Factory) ZYLPositionPtClientVolNoFactory(230);
  return _Factory;
}

// Computed once for each volume set; CleanWorkVol clears the flag. Without a volume or a box
// callback the box stays empty.
void ZYLPositionPtClientVol::Compute3DBox() {
  if (_Is3DBoxSet) return;
  _3DBox.SetToEmpty();
  if (_WorkCVol) {
    if (_WorkCVol->_Volume) _WorkCVol->_Volume->GetBoundingBox(_3DBox);
    else if (_WorkCVol->_CVol1 && _WorkCVol->_CVol1->_Box) _WorkCVol->_CVol1->_Box(_WorkCVol->_CVol1->_ClientData, _3DBox);
    else if (_WorkCVol->_Box) _WorkCVol->_Box(_WorkCVol->_ClientData, _3DBox);
  }
  _Is3DBoxSet = 1;
}

// --- face iteration

void ZYLPositionPtClientVol::StartIterator() {
  ZYLClientVolume2* work = _WorkCVol;
  if (!work) return;
  if (work->_Volume) {
    work->_Volume_CurDomainIndex = 0;
    work->_Volume_CurCellIndexWithinDomain = -1;
    work->_Volume_CurFace = nullptr;
  } else if (ZYLClientVolume1* first = work->_CVol1) {
    work->_CVol1_NbFaces = first->_NbFaces ? static_cast<int>(first->_NbFaces(first->_ClientData)) : 0;
    work->_CVol1_CurFaceIndex = -1;
  } else if (work->_Start) {
    work->_Start(work->_ClientData);
  }
}

// Moves to the next face and returns 1, or 0 at the end. The position lives in the work volume, so
// each call resumes where the last one stopped.
int ZYLPositionPtClientVol::NextFace() {
  ZYLClientVolume2* work = _WorkCVol;
  if (!work) return 0;
  if (ZYLVolume* volume = work->_Volume) {
    work->_Volume_CurFace = nullptr;
    const int domains = volume->GetNbDomains();
    while (work->_Volume_CurDomainIndex < domains) {
      // GetDomain counts from 1, while the stored index counts from 0.
      ZYLDomain* domain = volume->GetDomain(work->_Volume_CurDomainIndex + 1);
      // Domains whose lowest cells are not faces are passed over whole.
      if (domain && domain->GetLowDimension() == 2) {
        const int cells = domain->GetNbCellUses();
        int& cell = work->_Volume_CurCellIndexWithinDomain;
        // cell refers to the stored index, so the place survives the return: from -1 the scan
        // starts at cell 1, and after cell 3 was returned it goes on at 4.
        for (cell = cell < 1 ? 1 : cell + 1; cell <= cells; ++cell) {
          ZYLCell* candidate = domain->GetCell(cell, nullptr);
          if (candidate && candidate->GetDimension() == 2) {
            work->_Volume_CurFace = dynamic_cast<ZYLFace*>(candidate);
            if (work->_Volume_CurFace) return 1;
          }
        }
      }
      ++work->_Volume_CurDomainIndex;
      // Puts the index back before the first cell; otherwise the next domain would be entered in
      // the middle.
      work->_Volume_CurCellIndexWithinDomain = -1;
    }
    return 0;
  }
  // Counts from -1, so with two faces the callbacks see 0 and 1, and the third call returns 0.
  if (work->_CVol1) return ++work->_CVol1_CurFaceIndex < work->_CVol1_NbFaces ? 1 : 0;
  return work->_Next ? (work->_Next(work->_ClientData) ? 1 : 0) : 0;
}

// Only a volume with its own callbacks has anything to close; the other kinds keep nothing but
// indices and a face pointer.
void ZYLPositionPtClientVol::EndIterator() {
  ZYLClientVolume2* work = _WorkCVol;
  if (work && !work->_Volume && !work->_CVol1 && work->_End) work->_End(work->_ClientData);
}

// Valid only after NextFace returned 1, and it does not test for a missing work volume. A null
// answer makes the loops skip the face.
ZYLSurface* ZYLPositionPtClientVol::GetCurrentSurface() {
  ZYLClientVolume2* work = _WorkCVol;
  if (work->_Volume) return work->_Volume_CurFace ? work->_Volume_CurFace->GetSurface(nullptr) : nullptr;
  if (ZYLClientVolume1* first = work->_CVol1)
    return first->_Surface ? first->_Surface(work->_CVol1_CurFaceIndex, first->_ClientData) : nullptr;
  return work->_Surface ? work->_Surface(work->_ClientData) : nullptr;
}

ZYLFace* ZYLPositionPtClientVol::GetCurrentFace() const {
  return _WorkCVol && _WorkCVol->_Volume ? _WorkCVol->_Volume_CurFace : nullptr;
}

// If no source fills the limits they stay as the caller made them; callers apply them only when
// they are not empty.
void ZYLPositionPtClientVol::GetUVBox(ZYLSurLimits& limits) {
  ZYLClientVolume2* work = _WorkCVol;
  if (work->_Volume) {
    ZYLSurface* surface = GetCurrentSurface();
    if (surface) surface->GetLimits(limits);
  } else if (ZYLClientVolume1* first = work->_CVol1) {
    if (first->_UVBox) first->_UVBox(first->_ClientData, limits);
  } else if (work->_UVBox) {
    work->_UVBox(work->_ClientData, limits);
  }
}

// Writes one position code for each of count parameters on the current face. A topological face is
// tested by a face operator, a client face by its callback.
void ZYLPositionPtClientVol::ArePointsInsideCurrentFace(const ZYLSurParam* params, int count, double tolerance,
                                                        short* positions) {
  ZYLClientVolume2* work = _WorkCVol;
  if (count <= 0 || !work) return;
  if (work->_Volume) {
    work->_CurPFO.reset();
    ZYLFace* face = work->_Volume_CurFace;
    std::vector<ZYLSurParam> points(params, params + count);
    work->_CurPFO.reset(ZYLCreatePositionPtFaceOperator(GetFactory(), count, points.data(), face));
    if (!work->_CurPFO) ZYLPositionPtClientVolNoFactory(330);
    work->_CurPFO->SetToleranceOnBoundary(tolerance);
    work->_CurPFO->Run();
    const short* results = work->_CurPFO->GetResults();
    std::copy(results, results + count, positions);
    return;
  }
  work->_CurPosList.reset(new short[static_cast<size_t>(count)]);
  short* list = work->_CurPosList.get();
  // Points that no callback classifies keep the unknown code and are then taken as neither inside
  // nor on the boundary.
  std::fill(list, list + count, ZYLPositionPtClientVolUnknown);
  if (ZYLClientVolume1* first = work->_CVol1) {
    // The first kind of client volume is asked point by point with the face index, the second kind
    // gets the whole array in one call.
    for (int i = 0; i < count; ++i)
      if (first->_Position) list[i] = first->_Position(params[i], work->_CVol1_CurFaceIndex, tolerance, first->_ClientData);
  } else if (work->_Positions) {
    work->_Positions(params, count, tolerance, work->_ClientData, list);
  }
  std::copy(list, list + count, positions);
}

// --- the classification

int ZYLPositionPtClientVol::CheckOnBorder() {
  const double tolerance = GetXYZTolerance();
  int found = 0;
  StartIterator();
  // found is tested before NextFace, so the iteration does not move past the face found. The index
  // also counts faces without a surface, so it stays the place in iteration order.
  for (int index = 0; !found && NextFace(); ++index) {
    ZYLSurface* surface = GetCurrentSurface();
    // Must precede GetFactory below: when the caller gave a tolerance, no factory may have been
    // looked up yet, and GetFactory would then restart the iteration.
    TakeFactory(surface);
    if (!surface) continue;
    ZYLSurLimits limits;
    GetUVBox(limits);
    std::unique_ptr<ZYLInclusionPtSur> inclusion(CreateInclusion(GetFactory(), *_Point, surface, tolerance, 1, 1));
    if (!limits.IsEmpty()) inclusion->SetLimits(limits);
    inclusion->Run();
    inclusion->BeginningSolution();
    while (!found && inclusion->NextSolution()) {
      ZYLSurParam param;
      inclusion->GetParam(param);
      short position = ZYLPositionPtClientVolUnknown;
      ArePointsInsideCurrentFace(&param, 1, tolerance, &position);
      if (position == ZYLPositionPtClientVolInside || position == ZYLPositionPtClientVolOnBoundary) {
        found = 1;
        _FoundBorderFaceIndex = index;
        _FoundBorderFace = GetCurrentFace();
        _FoundBorderSurf = surface;
        _FoundBorderParm = param;
        if (ZYLPositionPtClientVolTrace > 1)
          ZYLKRNOutput::GetStandardOutput() << "ZYLPositionPtClientVol::CheckOnBorder - point sur face #" << index
                                            << " surp=" << param.GetParamU() << " " << param.GetParamV() << "\n";
      }
    }
  }
  EndIterator();
  return found;
}

// Makes a ray ready for reuse but keeps its arrays and _MaxNbPoints, so later casts need not
// allocate again.
void ZYLPositionPtClientVol::ResetRay(OneRay& ray) {
  if (ray._HalfLine && _Factory) _Factory->Remove(static_cast<ZYLKRNObject*>(ray._HalfLine));
  ray._HalfLine = nullptr;
  ray._CurXLnSur.reset();
  ray._Surf = nullptr;
  ray._FoundOnBorder = 0;
  ray._SolutionNumberOnCenter = 0;
  ray._NbPoints = 0;
  ray._NbPtsOnCurSurf = 0;
  ray._NbConfirmed = 0;
}

void ZYLPositionPtClientVol::GenerateRays(const double (*directions)[3], int count, double length) {
  // Lines of the previous cast are removed before the array may grow, so the rays moved to the new
  // array carry no line.
  for (int i = 0; i < _NbAllocatedRays; ++i) ResetRay(_Rays[static_cast<size_t>(i)]);
  if (_NbAllocatedRays < count) {
    // With the spare room the first cast of 2 rays allocates 12, and the second cast of 3 fits
    // without growing.
    const int allocated = count + ZYLPositionPtClientVolSpare;
    std::unique_ptr<OneRay[]> rays(new OneRay[static_cast<size_t>(allocated)]);
    for (int i = 0; i < _NbAllocatedRays; ++i) rays[static_cast<size_t>(i)] = std::move(_Rays[static_cast<size_t>(i)]);
    _Rays = std::move(rays);
    _NbAllocatedRays = allocated;
  }
  ZYLGeoFactory* factory = GetFactory();
  for (int i = 0; i < count; ++i) {
    OneRay& ray = _Rays[static_cast<size_t>(i)];
    ray._Owner = this;
    ZYLMathVector direction(directions[i][0], directions[i][1], directions[i][2]);
    // Puts the end point exactly length away. The first direction has a norm of about 0.81, so
    // without this step its segment would reach only 81 percent of length.
    direction = direction / direction.Norm();
    ray._Direction = direction;
    ray._Length = length;
    ray._HalfLine = factory->CreateLine(*_Point, *_Point + direction * length);
  }
}

// Writes for each ray 1 for an odd number of crossings, -1 for an even number, or 0 when the point
// itself lies on a face. All faces are intersected first and the crossings are counted afterwards,
// since the parity is known only at the end.
void ZYLPositionPtClientVol::ComputePositionsFromRays(const double (*directions)[3], int count, double length,
                                                      int* results) {
  const double tolerance = GetXYZTolerance();
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  if (ZYLPositionPtClientVolTrace) out << "ZYLPositionPtClientVol::ComputePositionsFromRays - iNbRays=" << count << "\n";
  // Also makes sure of a factory before the iteration starts.
  GenerateRays(directions, count, length);
  if (ZYLPositionPtClientVolTrace) DumpObj(out);
  std::fill(results, results + count, ZYLPositionPtClientVolUndecided);
  StartIterator();
  for (int f = 0; NextFace(); ++f) {
    ZYLSurface* surface = GetCurrentSurface();
    TakeFactory(surface);
    if (!surface) continue;
    ZYLSurLimits limits;
    GetUVBox(limits);
    ZYLGeoFactory* factory = GetFactory();
    for (int i = 0; i < count; ++i) {
      // A ray already known to start on a face needs no further intersections.
      if (results[i] != ZYLPositionPtClientVolUndecided) continue;
      OneRay& ray = _Rays[static_cast<size_t>(i)];
      // One intersection operator is made for each ray and then moved from surface to surface.
      if (!ray._CurXLnSur)
        ray._CurXLnSur.reset(CreateIntersection(factory, static_cast<ZYLCurve*>(ray._HalfLine), surface, 1));
      else
        ray._CurXLnSur->SetSurface(surface);
      ray._Surf = surface;
      ray._CurXLnSur->SetCurve(ray._HalfLine);
      // Restricts the search to the stretch ahead of the point; crossings behind it would spoil
      // the parity.
      ray._CurXLnSur->SetCurveLimits(ZYLCrvLimits(0.0, ray._Length));
      if (!limits.IsEmpty()) ray._CurXLnSur->SetLimits(limits);
      ray._SolutionNumberOnCenter = 0;
      ray._CurXLnSur->Run();
      const int k = ray._CurXLnSur->GetNumberOfPoints();
      ray._NbPtsOnCurSurf = k;
      if (k == 0) continue;
      const int needed = ray._NbPoints + k;
      // Resizing keeps the points of earlier faces. A first face with 3 points gives room for 13.
      if (needed > ray._MaxNbPoints) {
        ray._MaxNbPoints = needed + ZYLPositionPtClientVolSpare;
        ray._SParm.resize(static_cast<size_t>(ray._MaxNbPoints));
        ray._CParm.resize(static_cast<size_t>(ray._MaxNbPoints));
        ray._Loc.resize(static_cast<size_t>(ray._MaxNbPoints));
      }
      const size_t first = static_cast<size_t>(ray._NbPoints);
      ray._CurXLnSur->BeginningPoint();
      // A point closer to the start than the tolerance is remembered by its number. With a
      // tolerance of 0.001, one at 0.0004 qualifies and one at 0.002 does not. If several qualify,
      // the last is kept.
      for (int p = 1; p <= k && ray._CurXLnSur->NextPoint(); ++p) {
        ZYLCrvParam t;
        ZYLSurParam uv;
        ray._CurXLnSur->GetParams(t, uv);
        const size_t at = first + static_cast<size_t>(p - 1);
        ray._SParm[at] = uv;
        ray._CParm[at] = t.GetParam();
        ray._Loc[at] = ZYLPositionPtClientVolUnknown;
        // The segment starts at the point: its parameter is the distance.
        if (!_ForceComputationOnBorder && t.GetParam() * t.GetParam() < tolerance * tolerance)
          ray._SolutionNumberOnCenter = p;
      }
      ArePointsInsideCurrentFace(&ray._SParm[first], k, tolerance, &ray._Loc[first]);
      if (const int center = ray._SolutionNumberOnCenter) {
        // Being near the start on the surface is not enough: the point must also lie within the
        // face or on its border.
        const short position = ray._Loc[first + static_cast<size_t>(center - 1)];
        if (position == ZYLPositionPtClientVolInside || position == ZYLPositionPtClientVolOnBoundary) {
          ray._FoundOnBorder = 1;
          _FoundBorderParm = ray._SParm[first + static_cast<size_t>(center - 1)];
          // This ray is decided and will not be counted, so the change shows only in the dump.
          for (int p = center + 1; p <= k; ++p) ray._Loc[first + static_cast<size_t>(p - 1)] = ZYLPositionPtClientVolUnknown;
        }
      }
      ray._NbPoints += k;
      if (ray._FoundOnBorder) {
        // When several rays start on a face, the last one found overwrites the details, with the
        // parameter above from the same face.
        _FoundBorderFaceIndex = f;
        _FoundBorderFace = GetCurrentFace();
        _FoundBorderSurf = surface;
        results[i] = ZYLPositionPtClientVolRayOnFace;
        if (ZYLPositionPtClientVolTrace > 1)
          out << "ZYLPositionPtClientVol::ComputePositionsFromRays - rayon#" << i << " perce face #" << f
              << " OneRay associe=" << static_cast<const void*>(&ray) << "\n";
      }
    }
  }
  EndIterator();
  for (int i = 0; i < count; ++i) {
    if (results[i] != ZYLPositionPtClientVolUndecided) continue;
    OneRay& ray = _Rays[static_cast<size_t>(i)];
    // Crossings within the tolerance of each other along the ray are one:
    // a ray through an edge meets both faces of the edge there.
    std::vector<double> crossings;
    for (int p = 0; p < ray._NbPoints; ++p) {
      // Surface points outside the face are no crossings and are left out.
      const short position = ray._Loc[static_cast<size_t>(p)];
      if (position == ZYLPositionPtClientVolInside || position == ZYLPositionPtClientVolOnBoundary)
        crossings.push_back(ray._CParm[static_cast<size_t>(p)]);
    }
    // Merging compares neighbours only, so the crossings must be in order along the ray.
    std::sort(crossings.begin(), crossings.end());
    // With a tolerance of 0.001, crossings at 2.0, 2.0005 and 5.0 give 2. Each is compared with
    // the one just before it, so 2.0, 2.0008 and 2.0016 count as one.
    int distinct = 0;
    for (size_t p = 0; p < crossings.size(); ++p)
      if (p == 0 || crossings[p] - crossings[p - 1] > tolerance) ++distinct;
    ray._NbConfirmed = distinct;
    // An odd count means the ray left the volume once more than it entered. No crossing at all
    // counts as even and gives -1, which means outside here.
    results[i] = distinct % 2 ? 1 : -1;
  }
  if (ZYLPositionPtClientVolTrace) {
    out << "ZYLPositionPtClientVol::ComputePositionsFromRays - sortie" << "\n";
    for (int i = 0; i < count; ++i) out << "    oPositions[" << i << "] = " << results[i] << "\n";
  }
}

void ZYLPositionPtClientVol::Run() {
  // A known answer is kept; the setters reset it to unknown.
  if (_Position != ZYLPositionPtClientVolUnknown) return;
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  if (ZYLPositionPtClientVolTrace) {
    out << "ZYLPositionPtClientVol::Run - entree : this=" << static_cast<const void*>(this) << "\n";
    DumpObj(out);
  }
  _FoundBorderFaceIndex = -1;
  _FoundBorderFace = nullptr;
  _FoundBorderSurf = nullptr;
  Compute3DBox();
  const double tolerance = GetXYZTolerance();
  // A point farther than the tolerance from the box is outside, without any face being looked at.
  if (!_3DBox.IsContaining(*_Point, tolerance)) {
    _Position = ZYLPositionPtClientVolOutside;
    if (ZYLPositionPtClientVolTrace) out << "ZYLPositionPtClientVol::Run - point hors de la boite 3d" << "\n";
    return;
  }
  const ZYLMathPoint low = _3DBox.GetLow(), high = _3DBox.GetHigh();
  // The sum of the box sides is at least its diagonal, so a ray from a point in the box cannot end
  // short of the far side: for sides 3, 4 and 12 the length is 19 and the diagonal 13.
  const double length = (high.GetX() - low.GetX()) + (high.GetY() - low.GetY()) + (high.GetZ() - low.GetZ());
  if (_ForceComputationOnBorder) {
    const int onBorder = CheckOnBorder();
    if (ZYLPositionPtClientVolTrace) out << "ZYLPositionPtClientVol::Run - CheckOnBorder rend " << onBorder << "\n";
    if (onBorder) {
      _Position = ZYLPositionPtClientVolOnBoundary;
      return;
    }
  }
  int first[2] = {};
  ComputePositionsFromRays(ZYLPositionPtClientVolFirstSet, 2, length, first);
  // Has to be tested before the comparison: two rays that both give 0 are equal too and would be
  // taken as inside.
  if (first[0] == ZYLPositionPtClientVolRayOnFace || first[1] == ZYLPositionPtClientVolRayOnFace)
    _Position = ZYLPositionPtClientVolOnBoundary;
  else if (first[0] == first[1])
    _Position = first[0] == -1 ? ZYLPositionPtClientVolOutside : ZYLPositionPtClientVolInside;
  if (ZYLPositionPtClientVolTrace) {
    out << "ZYLPositionPtClientVol::Run - apres 2 rayons: this=" << static_cast<const void*>(this) << "\n";
    DumpObj(out);
  }
  if (_Position == ZYLPositionPtClientVolUnknown) {
    int second[3] = {};
    ComputePositionsFromRays(ZYLPositionPtClientVolSecondSet, 3, length, second);
    if (second[0] == ZYLPositionPtClientVolRayOnFace || second[1] == ZYLPositionPtClientVolRayOnFace ||
        second[2] == ZYLPositionPtClientVolRayOnFace) {
      _Position = ZYLPositionPtClientVolOnBoundary;
    } else {
      // Five votes of 1 or -1 cannot sum to zero. The first two cancel when this is reached, so 1,
      // 1, -1 from the second set gives 1 and the point is inside.
      const int sum = first[0] + first[1] + second[0] + second[1] + second[2];
      _Position = sum > 0 ? ZYLPositionPtClientVolInside : ZYLPositionPtClientVolOutside;
    }
  }
  if (ZYLPositionPtClientVolTrace) {
    out << "ZYLPositionPtClientVol::Run - sortie: this=" << static_cast<const void*>(this) << "\n";
    DumpObj(out);
  }
}

// Run calls this at its start when tracing, so it has to cope with a missing point, volume or box
// and with rays not yet cast.
void ZYLPositionPtClientVol::DumpObj(ZYLKRNOutput& output) const {
  output << "----------------------------------------" << "\n";
  output << "ZYLPositionPtClientVol : _Point = ";
  if (_Point) output << *_Point;
  output << "\n" << "_CVol1 = " << static_cast<const void*>(_CVol1) << " _CVol2 = " << static_cast<const void*>(_CVol2)
         << "\n";
  output << "_TolXYZ = " << _TolXYZ << "_IsTolXYZSet = " << _IsTolXYZSet
         << "  _Factory = " << static_cast<const void*>(_Factory)
         << " _ForceComputationOnBorder = " << _ForceComputationOnBorder << "\n";
  output << "_WorkCVol = " << static_cast<const void*>(_WorkCVol) << "_Is3DBoxSet = " << _Is3DBoxSet << "\n";
  if (_Is3DBoxSet && !_3DBox.IsEmpty()) output << "  " << _3DBox.GetLow() << " " << _3DBox.GetHigh() << "\n";
  output << "_NbAllocatedRays = " << _NbAllocatedRays << "  _Position = " << ZYLPositionPtClientVolLetter(_Position)
         << " _FoundBorderFaceIndex =" << _FoundBorderFaceIndex << "\n";
  if (_FoundBorderFaceIndex >= 0)
    output << "   face " << ZYLPositionPtClientVolTag(_FoundBorderFace, _FoundBorderFace ? _FoundBorderFace->GetKRNObject() : nullptr)
           << " surface "
           << ZYLPositionPtClientVolTag(_FoundBorderSurf, _FoundBorderSurf ? _FoundBorderSurf->GetKRNObject() : nullptr)
           << " parm " << _FoundBorderParm.GetParamU() << " " << _FoundBorderParm.GetParamV() << "\n";
  output << "   dump de _WorkCVol : " << "\n";
  if (_WorkCVol) _WorkCVol->Dump(output);
  for (int j = 0; j < _NbAllocatedRays; ++j) {
    const OneRay& ray = _Rays[static_cast<size_t>(j)];
    // Rays without a line are spare or have been reset, so they are left out.
    if (!ray._HalfLine) continue;
    output << "   dump de _Rays[" << j << "]" << "\n";
    output << "   /OneRay/ _HalfLine : start pt " << ray._HalfLine->GetOrigin() << " direction "
           << ray._HalfLine->GetDirection() << "\n";
    output << "_Surf =" << ZYLPositionPtClientVolTag(ray._Surf, ray._Surf ? ray._Surf->GetKRNObject() : nullptr)
           << " _CurXLnSur = " << static_cast<const void*>(ray._CurXLnSur.get())
           << " _NbPtsOnCurSurf =" << ray._NbPtsOnCurSurf << " _NbPoints =" << ray._NbPoints
           << " _MaxNbPoints =" << ray._MaxNbPoints << " _NbConfirmed =" << ray._NbConfirmed
           << " _SolutionNumberOnCenter = " << ray._SolutionNumberOnCenter << " _FoundOnBorder = " << ray._FoundOnBorder
           << "\n";
    for (int i = 0; i < ray._NbPoints; ++i)
      output << "#" << i << " -> _Loc=" << ZYLPositionPtClientVolLetter(ray._Loc[static_cast<size_t>(i)])
             << "     _SParm =" << ray._SParm[static_cast<size_t>(i)].GetParamU() << " "
             << ray._SParm[static_cast<size_t>(i)].GetParamV() << "\n";
  }
  output << "----------------------------------------" << "\n";
}

ZYLKRNOutput& operator<<(ZYLKRNOutput& output, const ZYLPositionPtClientVol& op) {
  op.DumpObj(output);
  return output;
}
