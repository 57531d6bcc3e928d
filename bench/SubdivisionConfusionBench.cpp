// Confusion in the subdivision engine.
//
// Two coplanar faces: two squares drawn with 10,000 and 100,000 sides of
// unit length in their outer loops, each on a plane object of its own of
// one plane, the second moved by half a side along both directions so
// that every corner of one falls in the middle of a side of the other. The separation of the
// first face by the second runs in four stages, each timed alone (the
// stages before it run untimed on a fresh pair of faces):
//   Intersection  the face/face intersection: the pair of complete
//                 confused faces of identical surfaces;
//   Confusion     the confused face on the second face's side relimited by
//                 it: the face's loop copied as confusion limits and
//                 reported on the partner;
//   Relimitation  the partner relimited by the first face: its loop copied
//                 into a temporary face and intersected with the reported
//                 one, kept pieces redressed;
//   Cutting       the first face cut by its confusion;
// and, after the confusion, LoopsMeet: the relimitation's first half alone,
// the first face's loop copied into a temporary face and met by the
// reported loop (edge against edge through the loop's box tree).
// A stage that raises is skipped with the error, where it was raised and
// the CPU time it ran before.
// The confusion keeps several kilobytes of new objects per edge, and most
// of its time goes to the first touch of that memory (page faults), not
// to the work on it: a size run after a larger one in the same process
// finds those pages already there and is several times faster. Each stage
// reports the page faults it took (page_faults) so that sizes are compared
// in the same state.
//
// The report rings of confused edges: 10,000 and 100,000 merges into one
// ring, of lone edges and of rings of three. A merge walks only the ring
// it moves, so the whole run grows linearly with the number of merges
// whatever the size of the receiving ring. The edges and the small rings
// are made outside the timing; the merges are timed. Beside them, when the
// Boost headers are found, the same merges in Boost.Intrusive's rings of
// nodes of an edge's size (BenchPeerRings.h). Each size runs until its
// timed merges add up to 50 ms (its own minimum time, whatever the
// program's), so that the 10,000 rows are read from many runs.
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#if ZYL_BENCH_BOOST
#include "BenchPeerRings.h"
#endif
#include "TestSubdFaceCutFixture.h"
#include "ZYLError.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusedFace.h"
#include "ZYLSubdConfusedLoop.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"

namespace {

// --- two coplanar faces

// The second face is moved by half a side.
constexpr double kCoplanarHalfSide = 0.5;

enum class CoplanarStage : int { Intersection, Confusion, Relimitation, Cutting, LoopsMeet };

// The square of SubdFaceCutPolygonSquare(perSide) grown to sides of unit
// length (far above the resolution whatever the count), moved by shift
// along u and v.
PlanarRing CoplanarSquare(int32_t perSide, double shift) {
  PlanarRing ring = SubdFaceCutPolygonSquare(perSide);
  for (ZYLSurParam& corner : ring.corners)
    corner = ZYLSurParam(corner.GetParamU() * perSide + shift, corner.GetParamV() * perSide + shift);
  return ring;
}

// The two faces, each in a body of its own, and what each stage hands to
// the next. The engine's session lives as long as the pair.
class CoplanarFaces {
 public:
  explicit CoplanarFaces(int32_t perSide) {
    run.Get().SetActiveBody(first.body);
    run.Get().SetSubdSession(ZYLSubdTrue);
    ResetIsolateGarbage();
    const ZYLMathPoint origin(0, 0, 0);
    const ZYLMathVector u(1, 0, 0), v(0, 1, 0);
    mine = Subd(first.Face(first.Plane(origin, u, v), {CoplanarSquare(perSide, 0)}));
    its = Subd(second.Face(second.Plane(origin, u, v), {CoplanarSquare(perSide, kCoplanarHalfSide)}));
  }
  CoplanarFaces(const CoplanarFaces&) = delete;
  CoplanarFaces& operator=(const CoplanarFaces&) = delete;
  ~CoplanarFaces() { ResetIsolateGarbage(); }

  // The steps of the first face's separation by the second, each a
  // function of its own so that a profile gives each its cost.
  void Run(CoplanarStage stage) {
    switch (stage) {
      case CoplanarStage::Intersection: return Intersect();
      case CoplanarStage::Confusion: return Confuse();
      case CoplanarStage::Relimitation: return Relimit();
      case CoplanarStage::Cutting: return Cut();
      case CoplanarStage::LoopsMeet: return MeetLoops();
    }
  }
  [[gnu::noinline]] void Intersect() { its->IntersectGeometry(mine, &intersections); }
  [[gnu::noinline]] void Confuse() {
    for (int32_t i = 0; i < intersections.GetCount(); ++i) its->Relimit(intersections[i], &relimited);
  }
  [[gnu::noinline]] void Relimit() {
    for (int32_t i = 0; i < relimited.GetCount(); ++i) {
      ZYLSubdArrayOccurenceP selected(4);
      mine->Relimit(relimited[i]->RetrieveIntersector(), &selected);
      for (int32_t k = 0; k < selected.GetCount(); ++k)
        if (selected[k]->RedressGeomVsTopo(mine, its) != ZYLSubdStatusKept)
          throw std::runtime_error("a relimited piece is not kept as it is");
    }
  }
  [[gnu::noinline]] void Cut() {
    mine->UpdateTouched();
    its->UpdateTouched();
    its->Dishermetise();
    mine->Dishermetise();
    mine->Disconnect(&pieces);
  }
  // The relimitation up to its loop intersection (what the relimitation
  // does before the loop is disconnected): the first face's loop copied
  // into a temporary face and met by the partner's reported loop. The
  // temporary faces stay with the pair.
  [[gnu::noinline]] void MeetLoops() {
    for (int32_t i = 0; i < relimited.GetCount(); ++i) {
      auto* partner = dynamic_cast<ZYLSubdConfusedFace*>(relimited[i]->RetrieveIntersector());
      if (!partner) throw std::runtime_error("no confused partner");
      const ZYLCXLocatedDomains& domains = mine->GetDomains();
      for (int32_t d = 0; d < domains.Size(); ++d) {
        ZYLCXLoop* loop = domains[d]->CastToLoop();
        ZYLSubdConfusedLoop* copy = loop->Duplicate(partner->RetrieveConfusionRelativeOri());
        temporaries.push_back(std::make_unique<ZYLSubdConfusedFace>(partner->GetSupportSurface()));
        temporaries.back()->LinkExternalLoop(copy, static_cast<ZYLSubdBoolean>(loop->GetOriVsFace()));
        copy->Hermetise();
        const ZYLCXLocatedDomains& own = partner->GetDomains();
        for (int32_t k = 0; k < own.Size(); ++k) {
          own[k]->CastToLoop()->Hermetise();
          own[k]->CastToLoop()->IntersectTopology(copy);
        }
      }
    }
  }

  ZYLSubdArrayOccurenceP intersections{4};
  ZYLSubdArrayOccurenceP relimited{4};
  ZYLSubdArrayOccurenceP pieces{4};

 private:
  static ZYLSubdFaceSurface* Subd(ZYLFace* face) { return dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace(); }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces first{factory};
  PlanarFaces second{factory};
  ZYLSubdFaceSurface* mine = nullptr;
  ZYLSubdFaceSurface* its = nullptr;
  std::vector<std::unique_ptr<ZYLSubdConfusedFace>> temporaries;
};

const char* const kCoplanarStageNames[] = {"intersection", "confusion", "relimitation", "cutting",
                                           "loops meet"};

// Runs stage on faces, timed when timed; answers the error it raised
// (empty when none).
std::string CoplanarRunStage(CoplanarFaces& faces, CoplanarStage stage) {
  const std::string name = kCoplanarStageNames[static_cast<int>(stage)];
  try {
    faces.Run(stage);
  } catch (ZYLErrorException& e) {
    const ZYLError* error = e.Peek();
    char id[16];
    snprintf(id, sizeof id, "0x%x", error ? error->GetId() : 0u);
    std::string where = error && error->GetSourceFileName() ? error->GetSourceFileName() : "?";
    return name + ": " + (error ? error->IsA() : "error") + " " + id + " at " + where + ":" +
           std::to_string(error ? error->GetSourceLineNumber() : 0);
  } catch (std::exception& e) {
    return name + ": " + e.what();
  }
  return {};
}

// The page faults the process has taken so far (minor ones: pages
// touched for the first time).
double CoplanarPageFaults() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_minflt);
}

void BM_CoplanarFaces(benchmark::State& state, CoplanarStage stage) {
  const auto edges = static_cast<int32_t>(state.range(0));
  double faults = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string failed;
    {
      CoplanarFaces faces(edges / 4);
      // The loops meet after the confusion, in place of the relimitation.
      const int before = static_cast<int>(stage == CoplanarStage::LoopsMeet ? CoplanarStage::Relimitation : stage);
      for (int s = 0; failed.empty() && s < before; ++s)
        failed = CoplanarRunStage(faces, static_cast<CoplanarStage>(s));
      if (failed.empty()) {
        const std::clock_t start = std::clock();
        const double faultsBefore = CoplanarPageFaults();
        state.ResumeTiming();
        failed = CoplanarRunStage(faces, stage);
        state.PauseTiming();
        faults += CoplanarPageFaults() - faultsBefore;
        // A stage that stops says how long it ran before.
        if (!failed.empty())
          failed += " after " + std::to_string((std::clock() - start) * 1000 / CLOCKS_PER_SEC) + " ms of CPU";
      }
    }
    state.ResumeTiming();
    if (!failed.empty()) {
      state.SkipWithError(failed.c_str());
      break;
    }
  }
  state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
  state.SetComplexityN(edges);
}
#define ZYL_COPLANAR_STAGE(stage)                                                                      \
  BENCHMARK_CAPTURE(BM_CoplanarFaces, stage, CoplanarStage::stage)->Arg(10000)->Arg(100000)->Unit(           \
      benchmark::kMillisecond)->Iterations(1)
ZYL_COPLANAR_STAGE(Intersection);
ZYL_COPLANAR_STAGE(Confusion);
ZYL_COPLANAR_STAGE(Relimitation);
ZYL_COPLANAR_STAGE(Cutting);
ZYL_COPLANAR_STAGE(LoopsMeet);

// --- report rings

// The members' operations, for the engine's edges and, beside them, for
// Boost.Intrusive's singly linked rings of nodes of an edge's size.
void JoinRing(ZYLSubdConfusedEdge* receiver, ZYLSubdConfusedEdge* joining) { receiver->AddReport(joining); }
int64_t RingSize(const ZYLSubdConfusedEdge* first) {
  int64_t size = 1;
  for (const ZYLSubdConfusedEdge* x = first->GetReport(); x && x != first; x = x->GetReport()) ++size;
  return size;
}
// Each member's report is cleared before it is deleted, so that no
// deletion walks the ring.
void LeaveRing(ZYLSubdConfusedEdge* edge) { edge->SetReport(nullptr); }
#if ZYL_BENCH_BOOST
using PeerEdge = BenchPeerRingNode<sizeof(ZYLSubdConfusedEdge)>;
void JoinRing(PeerEdge* receiver, PeerEdge* joining) { BenchPeerJoinSingly(receiver, joining); }
int64_t RingSize(const PeerEdge* first) { return static_cast<int64_t>(BenchPeerSinglyRing<PeerEdge>::count(first)); }
void LeaveRing(PeerEdge*) {}
#endif

// Members made one by one in index order, that leave their ring untimed
// and in linear time.
template <class Member>
class RingMembers {
 public:
  explicit RingMembers(int64_t count) {
    members.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) members.push_back(std::make_unique<Member>());
  }
  RingMembers(const RingMembers&) = delete;
  RingMembers& operator=(const RingMembers&) = delete;
  ~RingMembers() {
    for (auto& member : members) LeaveRing(member.get());
  }
  Member* operator[](int64_t i) const { return members[static_cast<size_t>(i)].get(); }

 private:
  std::vector<std::unique_ptr<Member>> members;
};

// Each of joining merges its ring into first's; a function of its own so
// that a profile counts the merges alone.
template <class Member>
[[gnu::noinline]] void JoinRings(Member* first, const std::vector<Member*>& joining) {
  for (Member* member : joining) JoinRing(first, member);
}

// merges rings of members join the ring of the first edge, each reached
// through its last member; a ring of one is a lone edge. A merge reads
// every member of the joining ring (it must not be the first edge's ring
// already) and links two of them: the same instructions at every size, and
// one cache line per member, read one after the other through the links.
// The set-up has just written every edge, so while they fit in the cache
// (10,000 merges) no merge misses; at 100,000 every member is a miss, and
// past that size the time per merge stays where it is.
template <class Member>
void RunJoinRings(benchmark::State& state, int64_t members) {
  const int64_t merges = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    {
      RingMembers<Member> ring((merges + 1) * members);
      std::vector<Member*> joining;
      joining.reserve(static_cast<size_t>(merges));
      for (int64_t i = 0; i <= merges; ++i) {
        Member* head = ring[i * members];
        for (int64_t k = 1; k < members; ++k) JoinRing(head, ring[i * members + k]);
        if (i > 0) joining.push_back(ring[i * members + members - 1]);
      }
      state.ResumeTiming();
      JoinRings(ring[0], joining);
      state.PauseTiming();
      if (RingSize(ring[0]) != (merges + 1) * members) state.SkipWithError("wrong ring");
    }
    state.ResumeTiming();
  }
  state.counters["edge_bytes"] = static_cast<double>(sizeof(Member));
  state.SetComplexityN(merges);
}

// One run of 10,000 merges takes well under a millisecond, too short to
// read alone: every row, ours and the peer's, repeats its runs until they
// add up to kJoinRingsMinSeconds of timed merges, each run's set-up (which
// writes every edge just before its merges) still outside the timing. The
// warm-up is cut to one run: the set-up rewrites every edge before each
// run's merges, so a longer one would settle nothing the merges read, and
// at 10,000 merges it would repeat the set-up thousands of times.
constexpr double kJoinRingsMinSeconds = 0.05;
constexpr double kJoinRingsWarmUpSeconds = 0.001;

template <class Member>
void RegisterJoinRings(const char* name, int64_t members) {
  benchmark::RegisterBenchmark(name, [members](benchmark::State& state) { RunJoinRings<Member>(state, members); })
      ->Arg(10000)
      ->Arg(100000)
      ->MinTime(kJoinRingsMinSeconds)
      ->MinWarmUpTime(kJoinRingsWarmUpSeconds)
      ->Unit(benchmark::kMillisecond);
}

// The rows of ours, then, when the Boost headers are found, the same
// merges in Boost.Intrusive's rings, made the same way: the peer rows.
[[maybe_unused]] const bool kJoinRingsRegistered = [] {
  RegisterJoinRings<ZYLSubdConfusedEdge>("BM_JoinRings/LoneEdges", 1);
  RegisterJoinRings<ZYLSubdConfusedEdge>("BM_JoinRings/RingsOfThree", 3);
#if ZYL_BENCH_BOOST
  RegisterJoinRings<PeerEdge>("BM_JoinRingsPeer/LoneEdges", 1);
  RegisterJoinRings<PeerEdge>("BM_JoinRingsPeer/RingsOfThree", 3);
#endif
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
