// The multi-threaded surface/surface intersection of two concrete shells:
// every face pair the face-by-face intersection will ask for is computed
// beforehand by worker threads, and each pair then fetches its operators
// instead of computing them.
//
// Role: made by the shell/shell intersection in multi-thread mode (the
// session's multi-thread mode is the worker count), run at once and
// registered in the session parameters (SetMultiThreadIntersector) while
// the faces are intersected; IsIntersectedByFace fetches through
// GetResult.
//
// Layout: the intersector is its own lock (a ZYLKRNMutex). It keeps the
// two shells' faces as they were when it was made (pointers, not owned),
// with an index of each face, and per face, from Run on, its support
// surface, its parameter box and its 3D box (read on the calling thread
// before the workers start, so that the workers read no lazily built
// data). Pairs are handed out once each, the second shell's faces outer
// and the first shell's inner, only those whose 3D boxes overlap (a box
// tree over the first shell's faces, queried once per face of the second
// shell); a pair is keyed by i + j x F1 (i its index in the first shell,
// j in the second, F1 the first shell's face count). A worker skips a
// pair on one surface object, else runs the identical-surfaces operator
// as the face intersection would (on the second face's surface against
// the first's, within the second face's parameter box) and, when the
// surfaces are not identical, the surface/surface intersection within
// both parameter boxes and the overlap of the 3D boxes; an operator that
// found something is stored under the pair's key.
//
// Lifetime: the stored operators are owned by the intersector until a face
// pair fetches them (GetResult hands them over and forgets the pair); the
// destructor frees every operator no pair fetched. The workers exist only
// during Run. Geometry the operators create lives in the engine's factory
// (GetFactory at construction), as in the sequential run.
//
// Concurrency: NextPair and StoreResult hold the intersector's lock; the
// geometric operators run outside it, one per worker at a time; GetResult
// runs after Run, on the calling thread, without locking. The workers'
// trace lines (" [thd n] ... Begin" / " End", on the standard output,
// only while the trace channel "ZYLSubdMTInter" is on) hold a process-wide
// trace lock.
//
// Failures: Run raises ZYLSubdInternalError 0x2000d for a face without its
// boxes or surface, and raises again, once every worker has ended, the
// first error a worker met (the operators stored until then stay owned
// and are freed with the intersector). GetResult answers 0, and nothing,
// for a face it does not know or a pair with no stored result.
#ifndef ZYLMTInterSurSur_h
#define ZYLMTInterSurSur_h

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ZYLGeoParams.h"
#include "ZYLKRNMutex.h"
#include "ZYLKRNThread.h"
#include "ZYLMathBox.h"
#include "ZYLSubdBoolean.h"

class ZYLCXShell;
class ZYLGeoFactory;
class ZYLIdenticalSurSur;
class ZYLIntersectionSurSur;
class ZYLMathTreeDim;
class ZYLSubdFace;
class ZYLSurface;

class ZYLMTInterSurSur : public ZYLKRNMutex {
 public:
  // The faces of both shells (null shells: ZYLSubdInternalError 0x2000d)
  // and the worker count: -1 one per processor; any other count is kept
  // within 1 .. the processor count (below -1 or 0: one worker, which
  // runs on the calling thread).
  ZYLMTInterSurSur(ZYLCXShell* first, ZYLCXShell* second, int threads);
  ~ZYLMTInterSurSur() override;
  ZYLMTInterSurSur(const ZYLMTInterSurSur&) = delete;
  ZYLMTInterSurSur& operator=(const ZYLMTInterSurSur&) = delete;

  // Computes every candidate pair with the workers.
  void Run();
  // 1 and the next candidate pair (its key, and for each face its support
  // surface, parameter box and 3D box); 0 when every pair was handed out.
  int NextPair(int64_t& key, ZYLSurface*& firstSurface, ZYLSurLimits& firstLimits, ZYLMathBox& firstBox,
               ZYLSurface*& secondSurface, ZYLSurLimits& secondLimits, ZYLMathBox& secondBox);
  // Takes the operators of a pair (nothing stored when both are null).
  void StoreResult(int64_t key, ZYLIdenticalSurSur* identical, ZYLIntersectionSurSur* intersection);
  // The stored operators of the pair of a and b, handed to the caller
  // (answer 1; the pair is forgotten); swapped is TRUE when a is a face of
  // the second shell. 0 and nulls when either face is unknown or nothing
  // is stored for the pair.
  int GetResult(ZYLSubdFace* a, ZYLSubdFace* b, ZYLSubdBoolean& swapped, ZYLIdenticalSurSur*& identical,
                ZYLIntersectionSurSur*& intersection);

  int32_t GetThreadCount() const { return _threads; }
  // The number of pairs whose operators are stored and not fetched yet.
  int32_t GetStoredCount() const { return static_cast<int32_t>(_results.size()); }

 private:
  // What a worker reads of a face.
  struct FaceData {
    ZYLSurface* surface = nullptr;
    ZYLSurLimits limits;
    ZYLMathBox box;
  };
  struct Stored {
    std::unique_ptr<ZYLIdenticalSurSur> identical;
    std::unique_ptr<ZYLIntersectionSurSur> intersection;
  };
  // The index of face in shell 1 or 2; -1 when absent.
  int32_t Find(int shell, ZYLSubdFace* face) const;
  int64_t Key(int32_t i, int32_t j) const { return i + static_cast<int64_t>(j) * _count1; }
  // The candidates of face j of the second shell (none when j is past the
  // last face).
  void ComputeCandidates();
  void Prepare();

  int32_t _i = -1;
  int32_t _j = 0;
  ZYLGeoFactory* _factory;
  std::vector<ZYLSubdFace*> _faces1, _faces2;
  std::unordered_map<ZYLSubdFace*, int32_t> _index1, _index2;
  int32_t _count1, _count2;
  std::unique_ptr<ZYLMathTreeDim> _tree;
  // The first shell's faces whose boxes overlap face _j's, ascending, and
  // the next of them to hand out.
  std::vector<int> _candidates;
  size_t _next = 0;
  std::vector<FaceData> _data1, _data2;
  // Sorted by key; each pair is stored at most once.
  std::map<int64_t, Stored> _results;
  int32_t _threads;
};

// A worker: takes pairs from the intersector until none is left.
class ZYLMTInterSurSurThread : public ZYLKRNThread {
 public:
  ZYLMTInterSurSurThread(ZYLGeoFactory* factory, ZYLMTInterSurSur* intersector, int32_t number)
      : _factory(factory), _intersector(intersector), _number(number) {}
  ~ZYLMTInterSurSurThread() override = default;
  int Run() override;

 private:
  ZYLGeoFactory* _factory;
  ZYLMTInterSurSur* _intersector;
  int32_t _number;
};

#endif
