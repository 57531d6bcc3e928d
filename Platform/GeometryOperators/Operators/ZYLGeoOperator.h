// The protocol and conventions every geometric operator shares.
//
// Protocol. An operator is made on a geometric factory with a skill: 0
// computes at once (in the constructor or the Create... function), 1
// computes on Run. Run may be called again after new settings and
// computes afresh. Results are read through the operator's getters; a
// getter called before any run raises ZYLGeoOpInError "NotRun". Curves,
// points and edge curves an operator creates are explicit objects of its
// factory's container and belong to the caller; the operator itself is
// deleted by the caller (Remove, delete, or a std::unique_ptr). Each
// concrete operator class is allocated from its own pool (ZYLCGAMEM, chunks
// of ZYLGeoOpPoolChunk, the pool's mutex taken in the multi-thread mode),
// so making and removing operators in a loop reuses the same slots; an
// operator made on the stack takes no slot. The Create... and
// ZYLDynCreate... functions of ZYLGeoOpCreate.h make the same operators
// (null only when no memory is left).
// An operator keeps no state outside itself, so operators run at the same
// time on different threads (ZYLKRNThreadManager::MultiRun workers) when
// each thread has its own operators and the geometry read stays unchanged.
// Operators that create results (p-curves, edge curves, points on curves)
// in one factory may run at the same time only on the thread manager's
// workers: while they run, the kernel takes its shared lock around the
// references and the container's tag table (ZYLKRNObject.h); elsewhere
// they must be kept to one thread. Those that create nothing (point in
// loop, loop orientation, measures, parameters of inclusions) run
// anywhere.
//
// Tolerances. One 3D tolerance, the factory's resolution (0.001 mm by
// default): two points closer than it are confused. In a parameter space
// the tolerance is the resolution over the local speed
// (ZYLComputeUVTolerance). Analytic cases are computed in closed form; no
// answer holds a NaN, and near-degenerate input is decided by these
// tolerances: planes are parallel when the sine of their angle is below
// ZYLGeoOpAngleTolerance or the distance they draw apart across the
// geometry stays within the resolution; a tangency is declared when the
// gap between the curves or surfaces is within the resolution; a limit
// interval shorter than the parameter tolerance is a point.
//
// Crossings (ZYLIntersectionCrossing, and ZYLIntersectionPCrvPCrvCrossing
// for curves in a plane): how the other element passes the element the
// answer is given on.
//   1 transversal: it crosses;
//   2 tangent, staying on the + side: for a curve C1 in a parameter plane,
//     the side of its left normal (its tangent turned by +90 degrees); for
//     a surface, the side its normal points to;
//   3 tangent, staying on the - side;
//   4 tangent without side (the two coincide to second order);
//   5 unknown; 6 none.
// Signatures of two curves in a plane (ZYLIntersectionPCrvPCrvSign), with
// T1 and T2 the tangents of the first and second curve at the point:
//   1 transversal, T1 ^ T2 > 0 (the second curve passes from the right of
//     the first to its left); 2 transversal, T1 ^ T2 < 0. Exchanging the
//     operands exchanges 1 and 2.
//   3 confusion or tangency in the same direction (T1 . T2 > 0); 4 in
//     opposite directions; 5 unknown; 6 none.
// Signs of a surface/surface intersection curve (ZYLIntersectionSign), on
// surface Si with normal Ni, the other surface's normal Nj and the curve's
// tangent T: 1 when T . (Ni ^ Nj) > 0 (the other surface's normal points to
// the right of the curve seen from the + side of Si), -1 when < 0; 3 and 4
// for a confusion with normals in the same or opposite directions; 5
// unknown; 0 unset. Along a transversal curve the signs on the two
// surfaces are opposite.
#ifndef ZYLGeoOperator_h
#define ZYLGeoOperator_h

#include <cstddef>

#include "ZYLGeoOpErrors.h"
#include "ZYLGeoParams.h"
#include "ZYLGeoTolerance.h"

class ZYLGeoFactory;
class ZYLSurface;

enum ZYLIntersectionCrossing : int {
  ZYLCrossingTransversal = 1,
  ZYLCrossingTangentPlus = 2,
  ZYLCrossingTangentMinus = 3,
  ZYLCrossingTangentNoSide = 4,
  ZYLCrossingUnknown = 5,
  ZYLCrossingNone = 6
};
using ZYLIntersectionPCrvPCrvCrossing = ZYLIntersectionCrossing;

enum ZYLIntersectionPCrvPCrvSign : int {
  ZYLPCrvSignLeftward = 1,
  ZYLPCrvSignRightward = 2,
  ZYLPCrvSignSameDirection = 3,
  ZYLPCrvSignOppositeDirection = 4,
  ZYLPCrvSignUnknown = 5,
  ZYLPCrvSignNone = 6
};

enum ZYLIntersectionSign : int {
  ZYLSignUnset = 0,
  ZYLSignPlus = 1,
  ZYLSignMinus = -1,
  ZYLSignConfusedSame = 3,
  ZYLSignConfusedOpposite = 4,
  ZYLSignUnknown = 5
};

// Operators per chunk of each operator class's pool.
constexpr int ZYLGeoOpPoolChunk = 16;

// Sine of the largest angle between two directions held parallel.
constexpr double ZYLGeoOpAngleTolerance = 0.0087266463;

// The parameter tolerance at param on surface for a 3D tolerance (the
// resolution over the larger speed of the surface there).
double ZYLComputeUVTolerance(const ZYLGeoFactory* factory, const ZYLSurface* surface, const ZYLSurParam& param,
                             double tolerance);

// The walk over one list of an operator's results: Reset (Beginning...),
// Next (1 and the next result current, 0 at the end) and Current (the
// current index; ZYLGeoOpInError NoCurrentResult naming the operator and
// what is walked when none is current).
class ZYLGeoOpCursor {
 public:
  void Reset() { _index = -1; }
  int Next(size_t count);
  size_t Current(size_t count, const char* op, const char* what) const;

 private:
  long _index = -1;
};

class ZYLGeoOperator {
 public:
  virtual ~ZYLGeoOperator() = default;
  ZYLGeoOperator(const ZYLGeoOperator&) = delete;
  ZYLGeoOperator& operator=(const ZYLGeoOperator&) = delete;

  ZYLGeoFactory* GetFactory() const { return _factory; }
  int GetSkill() const { return _skill; }
  // Computes the results (again).
  void Run();
  int IsRun() const { return _run ? 1 : 0; }
  // The process-wide check mode of the operators (the checks themselves
  // are no-ops here).
  static void SetCheckGeometry(int on);
  static int GetCheckGeometry();
  // Deletes an operator made with new (the Create... functions): back to
  // its class's pool.
  void Remove() { delete this; }

 protected:
  // A null factory or a skill other than 0 or 1 raises InvalidInput.
  ZYLGeoOperator(ZYLGeoFactory* factory, int skill, const char* name);
  // Called at the end of the most derived constructor: runs for skill 0.
  void RunIfSkill0() {
    if (_skill == 0) Run();
  }
  // For an operator whose constructor calls its own Compute directly (a
  // final class, so that no virtual call is made): the results are
  // computed.
  void MarkRun() { _run = true; }
  virtual void Compute() = 0;
  // Raises NotRun before any run.
  void RequireRun() const {
    if (!_run) RaiseNotRun();
  }
  const char* Name() const { return _name; }
  double Resolution() const { return _resolution; }
  void Invalidate() { _run = false; }

 private:
  [[noreturn]] void RaiseNotRun() const;

  ZYLGeoFactory* _factory;
  int _skill;
  const char* _name;
  double _resolution;
  bool _run = false;
};

#endif
