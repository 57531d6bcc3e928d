/*
 * Computes the surface intersections of two shells' faces in worker threads and keeps the
 * operators until a caller asks for them pair by pair. The constructor records and numbers the
 * faces; Run gathers their surfaces and boxes, builds the box tree, lists the first candidates and
 * starts the workers. Each worker loops between NextPair, which advances the shared cursor, and
 * StoreResult, which fills the shared map, both under the intersector's lock. GetResult reads that
 * map without the lock, so it must wait until Run has returned.
 */
#include "ZYLMTInterSurSur.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "ZYLCXShell.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLIdenticalSurSur.h"
#include "ZYLIntersectionSurSur.h"
#include "ZYLKRNObject.h"
#include "ZYLKetchup.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathTreeDim.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdParameters.h"
#include "ZYLSurface.h"
#include "ZYLThreads.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

const char* const ZYLMTInterSurSurSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLMTInterSurSur";

// Callers count on this not returning: the constructor uses both shells right after its null test,
// and Prepare uses the boxes.
[[noreturn]] void ZYLMTInterSurSurRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLMTInterSurSurSource, line); }

// The box tree's answer for boxes that overlap along the three axes.
constexpr long ZYLMTInterSurSurFullOverlap = 7;
// The thread count that stands for one worker per processor.
constexpr int ZYLMTInterSurSurOnePerProcessor = -1;
// Operators wait for Run; the surface/surface intersection's option.
constexpr int ZYLMTInterSurSurSkill = 1;
constexpr int ZYLMTInterSurSurOption = 1;

// Serializes the workers' trace lines (constant-initialised: usable from
// the first worker on, whatever the order of static initialisation).
ZYLKRNMutex theMTInterSurSurTraceLock;

ZYLTrace& ZYLMTInterSurSurTrace() {
  // Built on first use; the language makes this initialisation happen once even when several
  // workers arrive together.
  static ZYLTrace trace("ZYLSubdMTInter", "Traces des threads d'intersection Surface/Surface", 0, "STDOUT");
  return trace;
}

// One worker line: " [thd n] Class tag x Class tag  : word".
void ZYLMTInterSurSurTraceLine(int32_t number, ZYLSurface* first, ZYLSurface* second, const char* word) {
  // Tested before the lock, so workers do not wait on one another when the trace is off.
  if (!ZYLMTInterSurSurTrace().IsActive()) return;
  theMTInterSurSurTraceLock.Lock();
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << " [thd " << number << "] " << KetchupClassName(first).c_str() << " "
      << static_cast<ZYLKRNObject*>(first)->GetPersistentTag() << " x " << KetchupClassName(second).c_str() << " "
      << static_cast<ZYLKRNObject*>(second)->GetPersistentTag() << "  : " << word << "\n";
  theMTInterSurSurTraceLock.Unlock();
}

// Holds the intersector's lock for a scope.
class ZYLMTInterSurSurLocked {
 public:
  // The intersector is itself the mutex, so its methods pass *this. The destructor unlocks on each
  // way out of the scope, early returns and exceptions included.
  explicit ZYLMTInterSurSurLocked(ZYLKRNMutex& mutex) : _mutex(mutex) { _mutex.Lock(); }
  ~ZYLMTInterSurSurLocked() { _mutex.Unlock(); }
  ZYLMTInterSurSurLocked(const ZYLMTInterSurSurLocked&) = delete;
  ZYLMTInterSurSurLocked& operator=(const ZYLMTInterSurSurLocked&) = delete;

 private:
  ZYLKRNMutex& _mutex;
};

int32_t ZYLMTInterSurSurWorkers(int threads) {
  // At least 1, because std::clamp requires its upper bound not to be below its lower one. With 8
  // processors, -1 gives 8, 12 gives 8, and 0 or -5 gives 1.
  const int processors = std::max(1, ZYLThreads::GetProcessorsNumber());
  if (threads == ZYLMTInterSurSurOnePerProcessor) return processors;
  return std::clamp(threads, 1, processors);
}

}  // namespace

ZYLMTInterSurSur::ZYLMTInterSurSur(ZYLCXShell* first, ZYLCXShell* second, int threads)
    : _factory(nullptr), _count1(0), _count2(0), _threads(ZYLMTInterSurSurWorkers(threads)) {
  if (!first || !second) ZYLMTInterSurSurRaise(ZYLSubdErrAbort, 80);
  _factory = ::GetFactory();
  for (auto [shell, faces, index] : {std::tuple{first, &_faces1, &_index1}, std::tuple{second, &_faces2, &_index2}}) {
    const ZYLSubdArrayBoundingFaceP& listed = shell->GetFaces();
    faces->reserve(static_cast<size_t>(listed.GetCount()));
    for (int32_t k = 0; k < listed.GetCount(); ++k) {
      ZYLSubdFace* face = listed[k];
      faces->push_back(face);
      // The index is the face's place in the shell's list, the same number that selects its entry
      // in the data arrays and forms the pair key. For a face listed twice, emplace keeps the
      // first place.
      index->emplace(face, k);
    }
  }
  _count1 = static_cast<int32_t>(_faces1.size());
  _count2 = static_cast<int32_t>(_faces2.size());
}

// The stored operators go with their nodes.
ZYLMTInterSurSur::~ZYLMTInterSurSur() = default;

void ZYLMTInterSurSur::Prepare() {
  // Each face's surface and boxes are read here, on the calling thread:
  // the workers only read them. The surfaces build nothing lazily.
  for (auto [faces, data] : {std::pair{&_faces1, &_data1}, std::pair{&_faces2, &_data2}}) {
    data->assign(faces->size(), FaceData());
    for (size_t k = 0; k < faces->size(); ++k) {
      ZYLSubdFace* face = (*faces)[k];
      // Each step passes a null on to the next, so the single test below covers a null face,
      // missing boxes and a missing surface.
      ZYLSubdBoundingBox* box = face ? face->CalculateBoxOnSupport() : nullptr;
      ZYLSubdBoundingBoxUV* uv = box ? box->GetUV() : nullptr;
      ZYLSubdBoundingBoxXYZ* xyz = box ? box->GetXYZ() : nullptr;
      ZYLSurface* surface = face ? face->GetSupportSurface() : nullptr;
      if (!uv || !xyz || !xyz->GetMathBox() || !surface) ZYLMTInterSurSurRaise(ZYLSubdErrAbort, 104);
      (*data)[k] = FaceData{surface, *uv->GetGeometricBox(), *xyz->GetMathBox()};
    }
  }
  _tree = std::make_unique<ZYLMathTreeDim>(3, _count1);
  // Boxes go in by ascending face index, because NextPair uses the numbers the tree lists directly
  // as indices into _data1.
  for (const FaceData& face : _data1) _tree->AddBox(face.box);
  _tree->Build(0.0);
}

void ZYLMTInterSurSur::ComputeCandidates() {
  _candidates.clear();
  _next = 0;
  // _j equals _count2 once the second shell is used up, or from the start if it has no faces;
  // reading _data2 there would be out of range. The list is already cleared, so no old candidate
  // remains.
  if (_j >= _count2 || !_tree) return;
  double low[3], high[3];
  _data2[static_cast<size_t>(_j)].box.GetLow().GetCoord(low);
  _data2[static_cast<size_t>(_j)].box.GetHigh().GetCoord(high);
  _tree->ListBox(low, high, _candidates);
}

void ZYLMTInterSurSur::Run() {
  Prepare();
  _i = -1;
  _j = 0;
  // NextPair lists candidates only after moving _j on, so those of face 0 must be ready here. No
  // lock is needed, as no worker runs yet.
  ComputeCandidates();
  std::vector<std::unique_ptr<ZYLMTInterSurSurThread>> workers;
  std::vector<ZYLKRNThread*> threads;
  for (int32_t n = 1; n <= _threads; ++n) {
    // The workers vector owns the thread objects and threads only points to them, so they must
    // live until MultiRun returns.
    workers.push_back(std::make_unique<ZYLMTInterSurSurThread>(_factory, this, n));
    threads.push_back(workers.back().get());
  }
  ZYLKRNThreadManager::MultiRun(threads.data(), _threads, _threads);
}

int ZYLMTInterSurSur::NextPair(int64_t& key, ZYLSurface*& firstSurface, ZYLSurLimits& firstLimits,
                               ZYLMathBox& firstBox, ZYLSurface*& secondSurface, ZYLSurLimits& secondLimits,
                               ZYLMathBox& secondBox) {
  // Held for the whole search: the cursor and candidate list are shared, and two workers must not
  // take the same pair. Surface pointers, limits and boxes are copied out, so the geometry can run
  // after the lock is released.
  ZYLMTInterSurSurLocked locked(*this);
  // The first shell's faces whose boxes overlap face _j's fully, in
  // order; then the next face of the second shell.
  while (_j < _count2) {
    if (_next < _candidates.size()) {
      _i = _candidates[_next++];
      const FaceData& first = _data1[static_cast<size_t>(_i)];
      const FaceData& second = _data2[static_cast<size_t>(_j)];
      key = Key(_i, _j);
      firstSurface = first.surface, firstLimits = first.limits, firstBox = first.box;
      secondSurface = second.surface, secondLimits = second.limits, secondBox = second.box;
      return 1;
    }
    // Faces of the second shell without candidates are passed over by the loop. Once _j reaches
    // _count2 it stays there, so every worker gets its own 0 and stops.
    ++_j;
    ComputeCandidates();
  }
  return 0;
}

void ZYLMTInterSurSur::StoreResult(int64_t key, ZYLIdenticalSurSur* identical, ZYLIntersectionSurSur* intersection) {
  // Ownership is taken before anything can fail, so the operators are freed if adding the map
  // entry throws.
  std::unique_ptr<ZYLIdenticalSurSur> heldIdentical(identical);
  std::unique_ptr<ZYLIntersectionSurSur> heldIntersection(intersection);
  if (!identical && !intersection) return;
  ZYLMTInterSurSurLocked locked(*this);
  Stored& stored = _results[key];
  // A pair is handed out once; a second store replaces the first.
  stored.identical = std::move(heldIdentical);
  stored.intersection = std::move(heldIntersection);
}

int32_t ZYLMTInterSurSur::Find(int shell, ZYLSubdFace* face) const {
  const auto& index = shell == 1 ? _index1 : _index2;
  const auto found = index.find(face);
  return found == index.end() ? -1 : found->second;
}

int ZYLMTInterSurSur::GetResult(ZYLSubdFace* a, ZYLSubdFace* b, ZYLSubdBoolean& swapped,
                                ZYLIdenticalSurSur*& identical, ZYLIntersectionSurSur*& intersection) {
  swapped = ZYLSubdFalse;
  identical = nullptr;
  intersection = nullptr;
  // The first shell is searched first, so a face present in both counts as one of the first. The
  // other face must then be in the opposite shell; two faces of one shell give 0.
  int32_t first = Find(1, a);
  if (first < 0) {
    first = Find(2, a);
    if (first < 0) return 0;
    swapped = ZYLSubdTrue;
  }
  const int32_t second = Find(swapped == ZYLSubdTrue ? 1 : 2, b);
  if (second < 0) return 0;
  // Keys take the first shell's index first, whatever the order of the arguments. With 4 faces in
  // the first shell, a at 3 in the second and b at 2 in the first give 2 + 3 x 4 = 14, the key
  // NextPair issued.
  const int64_t key = swapped == ZYLSubdTrue ? Key(second, first) : Key(first, second);
  const auto found = _results.find(key);
  if (found == _results.end()) return 0;
  // Released before the erase, which would otherwise destroy the operators being handed over. A
  // second request for the same pair therefore answers 0.
  identical = found->second.identical.release();
  intersection = found->second.intersection.release();
  _results.erase(found);
  return 1;
}

int ZYLMTInterSurSurThread::Run() {
  int64_t key = 0;
  ZYLSurface *first = nullptr, *second = nullptr;
  ZYLSurLimits firstLimits, secondLimits;
  ZYLMathBox firstBox, secondBox;
  while (_intersector->NextPair(key, first, firstLimits, firstBox, second, secondLimits, secondBox)) {
    ZYLMTInterSurSurTraceLine(_number, first, second, " Begin ");
    // A pair on one surface object is confused whole without geometry.
    if (first != second) {
      // As the face intersection asks: the second face's surface against
      // the first's, within the second face's parameters.
      std::unique_ptr<ZYLIdenticalSurSur> identical(CreateIdentical(_factory, second, first, ZYLMTInterSurSurSkill));
      // The limits must be set before Run. Until StoreResult takes the operator, the unique_ptr
      // frees it if Run throws.
      identical->SetLimits(secondLimits);
      identical->Run();
      if (identical->IsIdentical()) {
        _intersector->StoreResult(key, identical.release(), nullptr);
      } else {
        // The identity operator has served its purpose here and is freed before the intersection
        // is built.
        identical.reset();
        std::unique_ptr<ZYLIntersectionSurSur> intersection(
            CreateIntersection(_factory, first, firstLimits, second, secondLimits, ZYLMTInterSurSurSkill));
        // Worked on as a copy, narrowed to the part common to both faces' boxes.
        ZYLMathBox box = firstBox;
        box.SetToIntersection(secondBox);
        intersection->SetBox(box);
        intersection->SetOption(ZYLMTInterSurSurOption);
        intersection->Run();
        // An intersection with no points, curves or confusions is not stored, so GetResult answers
        // 0 for it, just as for a pair that was never a candidate.
        if (intersection->GetNumberOfPoints() > 0 || intersection->GetNumberOfCurves() > 0 ||
            intersection->GetNumberOfConfusions() > 0)
          _intersector->StoreResult(key, nullptr, intersection.release());
      }
    }
    ZYLMTInterSurSurTraceLine(_number, first, second, " End ");
  }
  return 0;
}
