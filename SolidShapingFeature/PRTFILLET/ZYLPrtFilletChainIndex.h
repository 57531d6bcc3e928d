// The tangency chains of an edge fillet's ribbons, kept across the calls
// that place a radius on the ribbon whose chain carries it.
//
// Role: placing a radius on an edge or a point looks for the ribbon one of
// whose objects' chains (the tangency propagation of the object on the
// solid) holds the edge or carries the point. Propagating every object of
// every ribbon at each call made a run of n placements cost n^2
// propagations; this index propagates each object once and finds the last
// ribbon holding an edge through a map from the edges to it.
//
// Layout: the ribbons in list order, each with its objects' chains (none
// where the propagation gives none), and for every edge of a chain the
// last ribbon position whose chain holds it. Kept while the solid is the
// one it was read on (ZYLPrtEdgeFillet::SolidKey, never 0) and the stamps
// of ZYLPrtEditStamps (every spec change, geometry change, undo, abort,
// topology link change...) have not moved. Within a call of the fillet's
// own (ZYLPrtEditCalls::Call) the stamps are those at its start and an
// index current then takes the stamps at its end: the call's changes
// append radii, which no chain depends on; a call that gives a ribbon a
// new object drops the index (Drop).
//
// Lifetime: owned by the edge fillet's extension; holds raw pointers to
// the ribbons and the solid's edges, which live while it is current.
//
// Failures: a propagation that raises leaves the index unread and the
// error goes to the caller, as the walk over the ribbons would raise it.
#ifndef ZYLPrtFilletChainIndex_h
#define ZYLPrtFilletChainIndex_h

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ZYLLists.h"
#include "ZYLPrtEditStamps.h"

class ZYLCell;
class ZYLSpecObject;
ZYLDeclareListPtr(ZYLEdge);

class ZYLPrtFilletChainIndex : public ZYLPrtEditCalls {
 public:
  // One ribbon and its objects' chains in list order (null: none).
  struct Ribbon {
    ZYLSpecObject* ribbon = nullptr;
    std::vector<std::shared_ptr<ZYLListPtrZYLEdge>> chains;
  };
  using Read = std::function<std::vector<Ribbon>()>;

  ZYLPrtFilletChainIndex() = default;
  ~ZYLPrtFilletChainIndex() override = default;
  ZYLPrtFilletChainIndex(const ZYLPrtFilletChainIndex&) = delete;
  ZYLPrtFilletChainIndex& operator=(const ZYLPrtFilletChainIndex&) = delete;

  // The ribbons with their chains on the solid of key iSolid, read again
  // with iRead when stale (always when iSolid is 0: nothing is kept then).
  const std::vector<Ribbon>& Chains(uint64_t iSolid, const Read& iRead);
  // The last ribbon (position in Chains, -1 none) one of whose chains
  // holds one of iCells; after Chains with the same solid.
  int LastHolding(const std::vector<ZYLCell*>& iCells) const;
  // Read again next time.
  void Drop() { _read = false; }

  // Checking: while on, each answer is also given by the walk over the
  // ribbons and a different one counted (for tests).
  static void SetChecking(bool iOn);
  static bool Checking();
  static void CountCheck(bool iSame);
  static size_t Checks();
  static size_t Mismatches();

 protected:
  void Advance(const ZYLPrtEditStamps& iStart, const ZYLPrtEditStamps& iEnd) override;

 private:
  static ZYLPrtIndexCheck& Check();
  bool _read = false;
  uint64_t _solid = 0;
  ZYLPrtEditStamps _stamps;
  std::vector<Ribbon> _ribbons;
  std::unordered_map<ZYLCell*, int> _last;
};

#endif
