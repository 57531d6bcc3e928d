// Support unification of an equivalence class.
//
// Faces: the class's faces may lie on several surface objects describing
// one surface. A common surface C is chosen among them (the one most
// objects refer to, of those onto which every other maps through the
// identical-surfaces operator) and every other surface S is replaced by C,
// the p-curves on S carried by S -> C's parameter map. The rebuild is
// limited to what refers to S, directly or through other geometry: the
// geometry is copied, the cells, loops and vertices in faces of the class's
// shell holding it move in place, or are copied where another body shares
// them (the shell's objects holding a copy then move or are copied in
// turn); the rest of the body stays as it is. Where that cannot be done
// (see PlanLocalRebuild) the simplification manager rebuilds the class's
// shell whole, or the whole body when another shell shares a vertex or an
// edge with it; the shells and lumps that do not touch the class's shell
// then stay as they are (their own images).
//
// Edges: the two end edges of a chain lie on two curves; when the one
// curve lies on the other, the body is rebuilt with the first replaced by
// the second (and its p-curves by the other's on the same faces). Two ends
// on one curve need nothing, unless the chain goes round a closed curve
// from one to the other through another curve: then its pieces are joined,
// the second end first put on a copy of the curve, or the chain stays.
//
// The rebuilt cells then take the places of the old ones in the classes of
// the pass from the class on and in the joining table; the manager's
// report goes to the subdivision journal, or to a child list from which
// the impacted-cells list installed by a caller is filled.
#include "ZYLSimplifySupports.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLGeoTolerance.h"
#include "ZYLGeoTypes.h"
#include "ZYLIdenticalSurSur.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLPCurve.h"
#include "ZYLSimplifyCloseOperator.h"
#include "ZYLSimplifyJoinSegments.h"
#include "ZYLSimplifyManager.h"
#include "ZYLSimplifyOperator.h"
#include "ZYLSimplifySeam.h"
#include "ZYLSimplifyTools.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSurface.h"
#include "ZYLTopIterators.h"
#include "ZYLTopTools.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const SimplifySource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\Simplify";

ZYLListPtrZYLCell* impactedCellsForTrim = nullptr;
ZYLCellTagHashTable* waitingSeparators = nullptr;
// The tables held for later simplifications (ZYLHoldSeparators).
std::vector<ZYLCellTagHashTable*> heldSeparators;

template <class T>
T* ImplOf(ZYLBaseUnknown* itf) {
  return itf ? dynamic_cast<T*>(ZYLKRNObject::FromInterface(itf)) : nullptr;
}

ZYLKRNOutput& Out() { return ZYLKRNOutput::GetStandardOutput(); }

void PrintTags(const ZYLCellHashTable& table) {
  for (ZYLCell* cell = table.Next(nullptr); cell; cell = table.Next(cell)) Out() << cell->GetPersistentTag() << " ";
  Out() << "\n";
}

// The cells of one dimension below a shell, as a tag table.
void CellsOf(ZYLCXShell* shell, short dimension, ZYLCellTagHashTable& table) {
  ZYLListPtrZYLCell cells;
  shell->GetAllCells(cells, dimension);
  for (int32_t i = 1; i <= cells.Size(); ++i) table.Insert(cells[i]);
}

// A shell other than the class's one shares a vertex or an edge with it.
bool IsDependent(ZYLCXShell* shell, const ZYLCellTagHashTable& vertices, const ZYLCellTagHashTable& edges) {
  for (short dimension : {short{1}, short{0}}) {
    ZYLListPtrZYLCell cells;
    shell->GetAllCells(cells, dimension);
    const ZYLCellTagHashTable& mine = dimension == 1 ? edges : vertices;
    for (int32_t i = 1; i <= cells.Size(); ++i)
      if (mine.Locate(cells[i])) return true;
  }
  return false;
}

// Adds as their own images the shells and lumps of the body that do not
// touch the class's shell; false when some shell depends on it.
bool KeepIndependentDomains(ZYLCXBody* body, ZYLCXShell* classShell, ZYLSimplifyManager& manager) {
  ZYLCellTagHashTable vertices, edges;
  CellsOf(classShell, 0, vertices);
  CellsOf(classShell, 1, edges);
  bool alone = true;
  const ZYLCXLocatedDomains& domains = *body->GetDomains();
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* domain = domains[i];
    if (!domain) continue;
    if (domain->GetLowDimension() == 2) {
      auto* shell = dynamic_cast<ZYLCXShell*>(domain);
      if (!shell || shell == classShell) continue;
      if (IsDependent(shell, vertices, edges))
        alone = false;
      else
        manager.Add(shell, shell);
    } else if (domain->GetLowDimension() == 3) {
      bool touched = false;
      for (int32_t rank = 1; rank <= domain->GetNbCellUses(); ++rank) {
        auto* volume = dynamic_cast<ZYLCXVolume*>(domain->GetCell(rank));
        if (!volume) continue;
        const ZYLCXLocatedDomains& shells = volume->GetDomainsOrNone();
        for (int32_t j = 0; j < shells.Size(); ++j) {
          auto* shell = dynamic_cast<ZYLCXShell*>(shells[j]);
          if (!shell) continue;
          if (shell == classShell) {
            touched = true;
          } else if (IsDependent(shell, vertices, edges)) {
            touched = true;
            alone = false;
          } else {
            manager.Add(shell, shell);
          }
        }
      }
      if (!touched) manager.Add(domain, domain);
    }
  }
  return alone;
}

// The platform's manager rebuilds everything it reaches. Once restricted,
// this one lets every object it reaches that depends on no replaced object
// be its own image and copies the dependent ones; the topology objects
// given as moved are their own images while Run copies, and move in place
// afterwards (Move).
class LocalSimplifyManager : public ZYLSimplifyManager {
 public:
  using ZYLSimplifyManager::ZYLSimplifyManager;

  void Restrict(std::unordered_set<const ZYLKRNObject*> dependent, std::unordered_set<const ZYLKRNObject*> moved) {
    _restricted = true;
    _dependent = std::move(dependent);
    _moved = std::move(moved);
  }

  // Moves the objects given as moved, in order, once Run made the copies
  // (every image they ask for is then made, or they are their own). An
  // error leaves the objects moved before it moved (the copies stay).
  void Move(const std::vector<ZYLCXTopology*>& objects) {
    for (ZYLCXTopology* object : objects) RecordImage(object, object);
    for (ZYLCXTopology* object : objects) object->Move3D(*this);
  }

  // Whether Run put a new cell in place of an old one.
  bool ReplacedCells() const {
    for (const auto& [old, image] : GetReplaced())
      if (old->IsATypeOf(CellTypeCode)) return true;
    return false;
  }

 protected:
  ZYLKRNObject* MakeImage(const ZYLKRNObject* object) override {
    if (!_restricted) return ZYLSimplifyManager::MakeImage(object);
    if (!_dependent.count(object) || _moved.count(object)) return const_cast<ZYLKRNObject*>(object);
    return ZYLSimplifyManager::MakeImage(object);
  }

 private:
  bool _restricted = false;
  std::unordered_set<const ZYLKRNObject*> _dependent;
  std::unordered_set<const ZYLKRNObject*> _moved;
};

// The ways up from a topology object through the objects holding it: to
// the class's shell, to another shell of its body, elsewhere (a shell of
// another body, no holder at all).
enum : int { WayToShell = 1, WayInBody = 2, WayElsewhere = 4 };
int WaysUp(ZYLCXTopology* object, ZYLCXShell* shell, std::unordered_map<ZYLCXTopology*, int>& known) {
  if (auto* reached = dynamic_cast<ZYLCXShell*>(object)) {
    if (reached == shell) return WayToShell;
    return reached->GetActiveBody() == shell->GetActiveBody() ? WayInBody : WayElsewhere;
  }
  if (const auto at = known.find(object); at != known.end()) return at->second;
  known[object] = 0;  // a way back to the object adds nothing
  int ways = 0;
  for (ZYLKRNObject* referrer : object->GetReferrers())
    if (auto* container = dynamic_cast<ZYLCXTopology*>(referrer)) ways |= WaysUp(container, shell, known);
  if (!ways) ways = WayElsewhere;
  known[object] = ways;
  return ways;
}

// The order in which the topology objects move: an edge takes its new
// curve before its loops give its uses the new p-curves, and a face its new
// surface before its loops take the p-curves on it (-1: a kind a limited
// rebuild does not take).
int RebuildRank(ZYLCXTopology* object) {
  if (dynamic_cast<ZYLCXVertex*>(object)) return 0;
  if (dynamic_cast<ZYLCXEdge*>(object)) return 1;
  if (dynamic_cast<ZYLCXFace*>(object)) return 2;
  if (dynamic_cast<ZYLCXEdgeDomain*>(object) || dynamic_cast<ZYLCXVertexInFace*>(object)) return 3;
  if (dynamic_cast<ZYLCXShell*>(object)) return 4;
  return -1;
}
constexpr int kRebuildRanks = 5;

// Prepares the rebuild of the class's shell around the replaced surfaces,
// limited to what depends on them instead of the whole shell:
// - the geometry that refers, directly or not, to a replaced surface is
//   copied (added first);
// - a topology object of the shell that holds such geometry, or an object
//   copied below, changes: if it belongs to the shell alone it moves in
//   place, else (another body shares it) it is copied and the objects of
//   the shell holding it change in turn; the loops of a moved edge move
//   (they carry its p-curves), a copied face has its loops copied;
// - every other object reached stays.
// Run makes the copies; nothing moves before they are all made. moved
// receives the objects to move afterwards, in their order. false when the
// rebuild cannot be limited so (an object to change is shared with another
// shell of the body, an object to move is frozen, one on the way was
// removed, or of a kind the rebuild does not take): the caller rebuilds the
// shell, or the body, whole.
bool PlanLocalRebuild(ZYLCXShell* shell, const std::vector<ZYLKRNObject*>& replaced, LocalSimplifyManager& manager,
                      std::vector<ZYLCXTopology*>& moved) {
  moved.clear();
  std::unordered_set<const ZYLKRNObject*> dependent(replaced.begin(), replaced.end());
  std::vector<ZYLKRNObject*> queue(replaced.begin(), replaced.end());
  std::vector<ZYLCXTopology*> holders;
  std::unordered_set<const ZYLKRNObject*> held;
  for (size_t i = 0; i < queue.size(); ++i)
    for (ZYLKRNObject* referrer : queue[i]->GetReferrers()) {
      if (!referrer) continue;
      if (auto* topology = dynamic_cast<ZYLCXTopology*>(referrer)) {
        if (held.insert(topology).second) holders.push_back(topology);
      } else if (dependent.insert(referrer).second) {
        queue.push_back(referrer);
      }
    }

  std::unordered_map<ZYLCXTopology*, int> known;
  std::vector<ZYLCXTopology*> changed;
  std::unordered_set<const ZYLKRNObject*> changedSet;
  const auto change = [&](ZYLCXTopology* object) {
    if (changedSet.count(object)) return true;
    const int ways = WaysUp(object, shell, known);
    if (!(ways & WayToShell)) return true;  // outside the shell: never reached
    // Shared with another shell of the body: copying it would part them.
    if (ways & WayInBody) return false;
    if (RebuildRank(object) < 0 || (ways == WayToShell && object->IsFrozen())) return false;
    // A removed object on the way stops the rebuild as the whole one would.
    if (object->IsDeleted()) return false;
    for (const ZYLKRNObject* link : object->GetLinks())
      if (link && link->IsDeleted()) return false;
    changedSet.insert(object);
    changed.push_back(object);
    return true;
  };
  for (ZYLCXTopology* holder : holders)
    if (!change(holder)) return false;
  std::vector<ZYLCXTopology*> ranked[kRebuildRanks][2];  // [rank][copied]
  for (size_t i = 0; i < changed.size(); ++i) {
    ZYLCXTopology* object = changed[i];
    const bool copied = (WaysUp(object, shell, known) & WayElsewhere) != 0;
    ranked[RebuildRank(object)][copied].push_back(object);
    const bool edge = dynamic_cast<ZYLCXEdge*>(object) != nullptr;
    if (copied || edge)
      for (ZYLKRNObject* referrer : object->GetReferrers()) {
        auto* container = dynamic_cast<ZYLCXTopology*>(referrer);
        if (!container || (!copied && !dynamic_cast<ZYLCXEdgeDomain*>(container))) continue;
        if (!change(container)) return false;
      }
    if (auto* face = copied ? dynamic_cast<ZYLCXFace*>(object) : nullptr) {
      const ZYLCXLocatedDomains& domains = face->GetDomainsOrNone();
      for (int32_t k = 0; k < domains.Size(); ++k)
        if (domains[k] && !change(domains[k])) return false;
    }
  }

  // The dependent geometry the changed objects reach.
  std::vector<ZYLKRNObject*> copies;
  std::unordered_set<const ZYLKRNObject*> seen(replaced.begin(), replaced.end());
  bool removed = false;
  const auto reach = [&](const ZYLKRNObject* from) {
    for (ZYLKRNObject* link : from->GetLinks())
      if (link && dependent.count(link) && seen.insert(link).second) {
        removed = removed || link->IsDeleted();
        copies.push_back(link);
      }
  };
  for (ZYLCXTopology* object : changed) reach(object);
  for (size_t i = 0; i < copies.size(); ++i) reach(copies[i]);
  if (removed) return false;

  std::unordered_set<const ZYLKRNObject*> movedSet;
  for (ZYLKRNObject* object : copies) manager.Add(object);
  for (const auto& rank : ranked)
    for (ZYLCXTopology* object : rank[1]) {
      manager.AddCopied(object);
      dependent.insert(object);
    }
  for (const auto& rank : ranked)
    for (ZYLCXTopology* object : rank[0]) {
      movedSet.insert(object);
      moved.push_back(object);
    }
  manager.Restrict(std::move(dependent), std::move(movedSet));
  return true;
}

// A distinct surface of the class with the union of its faces' boxes.
struct ClassSurface {
  ZYLSurface* surface;
  ZYLSurLimits box;
  ZYLMathTransformation2D toCommon;
};

// The map of S's parameters onto C's when both are identical over S's box.
bool MapsOnto(ZYLGeoFactory* factory, ClassSurface& s, ZYLSurface* c) {
  std::unique_ptr<ZYLIdenticalSurSur, void (*)(ZYLIdenticalSurSur*)> op(nullptr, [](ZYLIdenticalSurSur* o) {
    if (o) o->Remove();
  });
  try {
    op.reset(CreateIdentical(factory, s.surface, c, 1));
    if (!s.box.IsEmpty()) op->SetLimits(s.box);
    op->Run();
    if (!op->IsIdentical()) return false;
    s.toCommon = op->GetTransfo2D(1);
    return true;
  } catch (ZYLErrorException& e) {
    // Surfaces the operator cannot compare are not identical for us.
    ZYLError* error = e.Peek();
    if (!error || !(error->IsAKindOf("ZYLGeoOpInError") || error->IsAKindOf("ZYLGeoOpIntError"))) throw;
  }
  return false;
}

// The common surface of the class's faces (null when there is none); run
// tells whether the manager must run (more than one surface), replaced
// receives the surfaces replaced by it and turns whether the map of one of
// them onto it reverses the parameters' orientation.
ZYLSurface* ChooseCommonSurface(ZYLGeoFactory* factory, ZYLCXBody* body, ZYLCellTagHashTable& cls,
                                ZYLSimplifyManager& manager, bool& run, std::vector<ZYLKRNObject*>& replaced,
                                bool& turns) {
  run = false;
  turns = false;
  std::vector<ClassSurface> surfaces;
  std::unordered_map<ZYLSurface*, size_t> rankOf;
  for (ZYLCell* cell = cls.Next(nullptr); cell; cell = cls.Next(cell)) {
    auto* face = ImplOf<ZYLCXFace>(cell);
    ZYLSurface* surface = face ? face->GetSurface(nullptr) : nullptr;
    if (!surface) return nullptr;
    const ZYLSurLimits* box = face->Get2DBoundingBox();
    const auto [at, added] = rankOf.try_emplace(surface, surfaces.size());
    if (added) surfaces.push_back({surface, ZYLSurLimits(), ZYLMathTransformation2D()});
    ClassSurface* known = &surfaces[at->second];
    if (box && !box->IsEmpty()) {
      ZYLSurParam low, high;
      box->GetLow(low);
      box->GetHigh(high);
      known->box.AddInside(low);
      known->box.AddInside(high);
    }
  }
  if (surfaces.size() == 1) return surfaces.front().surface;

  std::vector<ZYLSurface*> shared;
  ZYLSimplifyCloseOperator closeness;
  if (closeness.IsClosedU(surfaces.front().surface) || closeness.IsClosedV(surfaces.front().surface)) {
    // The surfaces that carry a face of the body outside the class, in the
    // class's order.
    ZYLListPtrZYLCell faces;
    body->GetAllCells(faces, 2);
    std::vector<char> outside(surfaces.size(), 0);
    for (int32_t i = 1; i <= faces.Size(); ++i) {
      auto* face = ImplOf<ZYLCXFace>(faces[i]);
      if (!face || cls.Locate(faces[i])) continue;
      if (const auto at = rankOf.find(face->GetSurface(nullptr)); at != rankOf.end()) outside[at->second] = 1;
    }
    for (size_t k = 0; k < surfaces.size(); ++k)
      if (outside[k]) shared.push_back(surfaces[k].surface);
    if (shared.size() >= 2) return nullptr;
  }

  run = true;
  std::vector<ZYLSurface*> candidates;
  if (shared.size() == 1) {
    candidates.push_back(shared.front());
  } else {
    // The surface that most objects refer to first: the others are
    // replaced by it, and what refers to them is rebuilt.
    for (const ClassSurface& s : surfaces) candidates.push_back(s.surface);
    std::stable_sort(candidates.begin(), candidates.end(), [](const ZYLSurface* a, const ZYLSurface* b) {
      return a->GetReferrers().size() > b->GetReferrers().size();
    });
  }
  for (ZYLSurface* c : candidates) {
    bool all = true;
    for (ClassSurface& s : surfaces) {
      if (s.surface == c) continue;
      if (MapsOnto(factory, s, c)) continue;
      all = false;
      if (ZYLGetSimplifySwitches().debug)
        Out() << "SimplifySupport: could not run TransfoManager because the " << s.surface->IsA()
              << " with Tag " << s.surface->GetPersistentTag() << " and the " << c->IsA() << " with Tag "
              << c->GetPersistentTag() << " are not confused or mapping = " << static_cast<const void*>(nullptr)
              << " is null." << "\n";
      break;
    }
    if (!all) continue;
    for (const ClassSurface& s : surfaces) {
      if (s.surface == c) continue;
      manager.Add(s.surface, c);
      manager.SetTransfoUV(s.surface, s.toCommon);
      replaced.push_back(s.surface);
      turns = turns || ZYLTransfoManager::GetSign(s.toCommon) < 0;
    }
    return c;
  }
  return nullptr;
}

// Samples of a curve found again on another, and starts of the search.
constexpr int kReachSamples = 9;
// How far past its limits, relative to their span, a curve is still
// within them (the point at the end shared with the other curve).
constexpr double kReachSlack = 1e-6;

// Whether a curve's parameter runs on past its limits along the same curve
// (a line, a circle or an ellipse, in space or in a surface's parameters):
// the first component of an edge curve tells. A nurbs past its limits is
// an extrapolation, another curve.
bool RunsOnPastLimits(const ZYLCurve* curve) {
  while (auto* edgeCurve = dynamic_cast<const ZYLEdgeCurve*>(curve)) curve = edgeCurve->GetCurve(1);
  if (!curve) return false;
  switch (curve->GetType()) {
    case ZYLGeoTypeLine:
    case ZYLGeoTypeCircle:
    case ZYLGeoTypeEllipse:
    case ZYLGeoTypePLine:
    case ZYLGeoTypePCircle:
      return true;
    default:
      return false;
  }
}

// The parameter t on curve of a point, within its (non-empty) limits, the
// search started from kReachSamples places over them; where maxDistance is
// not negative the point there must also lie that near.
bool LocateWithinLimits(const ZYLCurve* curve, const ZYLMathPoint& target, double& t, double maxDistance = -1) {
  const ZYLCrvLimits& limits = curve->GetLimits();
  const double low = limits.GetLow(), high = limits.GetHigh(), slack = kReachSlack * (high - low);
  for (int g = 0; g < kReachSamples; ++g)
    if (curve->LocateParam(target, low + (high - low) * g / (kReachSamples - 1), ZYLGeoResolution, t) &&
        t >= low - slack && t <= high + slack &&
        (maxDistance < 0 || curve->Eval(ZYLCrvParam(t)).DistanceTo(target) <= maxDistance))
      return true;
  return false;
}

// Whether the points of curve are found again on other: anywhere on a
// curve that runs on past its limits, else within other's limits (a nurbs
// p-curve of one end edge of a chain does not reach the other end's).
bool ReachedOn(const ZYLCurve* curve, const ZYLCurve* other) {
  if (RunsOnPastLimits(other)) return true;
  const ZYLCrvLimits& mine = curve->GetLimits();
  if (mine.IsEmpty() || other->GetLimits().IsEmpty()) return false;
  for (int i = 0; i < kReachSamples; ++i) {
    const double w = mine.GetLow() + (mine.GetHigh() - mine.GetLow()) * i / (kReachSamples - 1);
    double t = 0;
    if (!LocateWithinLimits(other, curve->Eval(ZYLCrvParam(w)), t)) return false;
  }
  return true;
}

// How far apart, against the resolution, two copies of one p-curve may
// lie.
constexpr double kCopyReach = 0.1;

// Whether two components are one curve: the same, or p-curves on one
// surface over one range through the same points (a p-curve copied with
// the face it lies on).
bool SameComponent(const ZYLCurve* mine, const ZYLCurve* theirs) {
  if (mine == theirs) return true;
  const auto* a = dynamic_cast<const ZYLPCurve*>(mine);
  const auto* b = dynamic_cast<const ZYLPCurve*>(theirs);
  if (!a || !b || a->GetSurface() != b->GetSurface() || a->GetType() != b->GetType()) return false;
  const ZYLCrvLimits& range = a->GetLimits();
  const ZYLCrvLimits& others = b->GetLimits();
  const double span = range.GetHigh() - range.GetLow();
  if (range.IsEmpty() || others.IsEmpty() || !(span > 0) || std::fabs(others.GetLow() - range.GetLow()) > kReachSlack * span ||
      std::fabs(others.GetHigh() - range.GetHigh()) > kReachSlack * span)
    return false;
  for (int i = 0; i < kReachSamples; ++i) {
    const ZYLCrvParam t(range.GetLow() + span * i / (kReachSamples - 1));
    if (a->Eval(t).DistanceTo(b->Eval(t)) > kCopyReach * ZYLGeoResolution) return false;
  }
  return true;
}

// Whether two edge curves are one curve over other limits: one set of
// components on the same maps (the pieces of one intersection curve cut
// at a vertex, each piece's edge curve over its own part of the
// components' range). Each evaluates through a component the other holds
// on the same parameter, so either lies on the other wherever it is.
bool SameComponents(const ZYLEdgeCurve* curve, const ZYLEdgeCurve* other) {
  const int count = curve->GetNumberOfCurves();
  const ZYLCrvLimits& limits = curve->GetLimits();
  if (count < 1 || count != other->GetNumberOfCurves() || limits.IsEmpty()) return false;
  for (int i = 1; i <= count; ++i) {
    const ZYLCurve* mine = curve->GetCurve(i);
    const ZYLCurve* theirs = other->GetCurve(i);
    if (!mine || !theirs || !SameComponent(mine, theirs) ||
        other->GetOrientation(theirs) != curve->GetOrientation(mine))
      return false;
    for (const double t : {limits.GetLow(), limits.GetHigh()}) {
      ZYLCrvParam on, otherOn;
      if (!curve->GetParamOnCurve(ZYLCrvParam(t), mine, on) ||
          !other->GetParamOnCurve(ZYLCrvParam(t), theirs, otherOn) ||
          std::fabs(on.GetParam() - otherOn.GetParam()) > kReachSlack * (1 + std::fabs(on.GetParam())))
        return false;
    }
  }
  return true;
}

// Whether curve lies on other where other is that curve: anywhere on a
// curve that runs on past its limits, else within other's limits (two
// segments of one intersection curve approximated apart are two curves: the
// one replaced by the other would lie on its extrapolation).
bool LiesOn(const ZYLEdgeCurve* curve, const ZYLEdgeCurve* other) {
  if (!curve->IsCoincident(other, ZYLMathTransformation())) return false;
  return ReachedOn(curve, other);
}

// A chain of segments of one intersection curve approximated apart
// (ZYLSimplifyJoinSegments.h): every segment's curve and p-curves are replaced
// by the joined ones, through the segments' parameter maps. False, nothing
// added, when the chain is not such segments, or when a segment's curve or
// p-curve is also held by an edge curve, or by an edge outside the chain
// on other geometry (it would be rebuilt on the joined curve too). Edges
// of other bodies, and edge curves held only by them and the chain, count
// for nothing: the body alone is rebuilt. An edge outside the chain on a
// segment's curve and p-curves alone (the rest of that curve beyond a true
// vertex) goes onto the joined curve with the chain: the joined curve is
// each segment's whole curve on its map. So does an edge of the body on a
// merged curve nested in a segment's curve (the earlier intersection curve
// the segment runs along, beyond a true vertex) and on that curve's own
// components alone: the nested curve is rebuilt on the joined p-curve.
bool JoinPieces(ZYLGeoFactory* factory, ZYLBody* body, ZYLCellTagHashTable& cls, ZYLCellTagHashTable* joining,
                ZYLSimplifyManager& manager) {
  ZYLSimplifyJoinedSegments joined;
  if (!ZYLSimplifyJoinSegments(factory, body, cls, joining, joined)) return false;
  std::unordered_set<const ZYLKRNObject*> inChain;
  for (const ZYLSimplifyJoinedSegments::Image& image : joined.images) inChain.insert(image.old);
  for (ZYLCell* cell = cls.Next(nullptr); cell; cell = cls.Next(cell))
    if (auto* edge = ImplOf<ZYLCXEdge>(cell)) inChain.insert(edge);
  // An edge of another body (the operand's edge as it was, whose curves
  // and p-curves the result's edges share or nest) is never reached by
  // the rebuild: it keeps the curves it has, and holds nothing up. Asked
  // first: the body's own queries refuse a cell outside it.
  const auto elsewhere = [body](const ZYLKRNObject* referrer) {
    auto* edge = const_cast<ZYLCXEdge*>(dynamic_cast<const ZYLCXEdge*>(referrer));
    return edge && !edge->IsInside(body);
  };
  std::unordered_set<const ZYLKRNObject*> olds;
  for (const ZYLSimplifyJoinedSegments::Image& image : joined.images) olds.insert(image.old);
  // A merged curve nested in a segment's curve (the earlier intersection
  // curve the segment also lies on) is rebuilt with it: each of its
  // components is a segment's p-curve or stays as it is.
  const auto componentOf = [](const ZYLKRNObject* pcurve, ZYLEdgeCurve* curve) {
    for (int k = 1; k <= curve->GetNumberOfCurves(); ++k)
      if (curve->GetCurve(k) == dynamic_cast<const ZYLCurve*>(pcurve)) return true;
    return false;
  };
  std::unordered_set<const ZYLKRNObject*> nested;
  for (const ZYLSimplifyJoinedSegments::Image& image : joined.images) {
    auto* curve = dynamic_cast<ZYLEdgeCurve*>(image.old);
    if (!curve || curve->GetType() != ZYLGeoTypeMergedCurve) continue;
    for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) {
      auto* inner = dynamic_cast<ZYLEdgeCurve*>(curve->GetCurve(i));
      if (!inner || inner->GetType() != ZYLGeoTypeMergedCurve) continue;
      nested.insert(inner);
    }
  }
  // An edge of the body on a segment's curve and p-curves alone (the rest
  // of that curve beyond a true vertex), or on a nested curve and its
  // components alone (the rest of the earlier curve beyond one).
  const auto onSegmentAlone = [body, &olds, &nested, &componentOf](const ZYLKRNObject* referrer) {
    auto* edge = const_cast<ZYLCXEdge*>(dynamic_cast<const ZYLCXEdge*>(referrer));
    auto* curve = edge ? dynamic_cast<ZYLEdgeCurve*>(edge->GetGeometry(nullptr)) : nullptr;
    if (!curve) return false;
    const bool onNested = nested.count(curve) > 0;
    if (!onNested && !olds.count(curve)) return false;
    std::vector<ZYLSimplifyTools::Use> faces;
    ZYLSimplifyTools::BoundedCells(edge->GetCellInterface(), body, faces);
    for (const ZYLSimplifyTools::Use& use : faces) {
      auto* face = ImplOf<ZYLCXFace>(use.cell);
      const ZYLPCurve* pcurve = face ? edge->GetGeometryOnFace(face, use.side, nullptr, nullptr, nullptr) : nullptr;
      if (!pcurve || !(onNested ? componentOf(pcurve, curve) : olds.count(pcurve) > 0)) return false;
    }
    return !faces.empty();
  };
  // An edge curve held by the chain alone (the former curve of a carried
  // piece, nested in its curve) goes with the chain; so does a nested
  // curve held besides only by edges on it alone.
  const auto chainOnly = [&inChain, &elsewhere, &nested, &onSegmentAlone](const ZYLKRNObject* curve) {
    for (const ZYLKRNObject* referrer : curve->GetReferrers())
      if ((dynamic_cast<const ZYLEdgeCurve*>(referrer) || dynamic_cast<const ZYLCXEdge*>(referrer)) &&
          !inChain.count(referrer) && !elsewhere(referrer) &&
          !(nested.count(curve) && onSegmentAlone(referrer)))
        return false;
    return true;
  };
  for (const ZYLSimplifyJoinedSegments::Image& image : joined.images)
    for (const ZYLKRNObject* referrer : image.old->GetReferrers())
      if ((dynamic_cast<const ZYLEdgeCurve*>(referrer) || dynamic_cast<const ZYLCXEdge*>(referrer)) &&
          !inChain.count(referrer) && !(dynamic_cast<const ZYLEdgeCurve*>(referrer) && chainOnly(referrer)) &&
          !elsewhere(referrer) && !onSegmentAlone(referrer)) {
        joined.Discard(factory);
        return false;
      }
  std::unordered_set<ZYLSurface*> surfaces;
  for (const ZYLSimplifyJoinedSegments::Image& image : joined.images) {
    manager.Add(image.old, image.image);
    manager.RecordTransfoW(image.old, image.map);
    if (auto* pcurve = dynamic_cast<ZYLPCurve*>(image.image)) surfaces.insert(pcurve->GetSurface());
  }
  for (ZYLSurface* surface : surfaces) manager.Add(surface, surface);
  return true;
}

// Whether a chain whose two end edges lie on one curve runs past the
// curve's parameters between them: it leaves the first end's free vertex
// and reaches the second's running one way along the curve, yet the
// second lies the other way (the pieces of a closed curve made of two
// curves, the chain going round through the other one). The merged edge on
// that curve between the two vertices would be the rest of the circle.
bool RunsRoundPastEnds(ZYLCXEdge* const ends[2], const ZYLCellTagHashTable* joining) {
  double free[2] = {}, inner[2] = {};
  for (int i = 0; i < 2; ++i) {
    ZYLCXVertex* start = ends[i]->GetStartVertex();
    ZYLCXVertex* end = ends[i]->GetEndVertex();
    if (!start || !end || !joining) return false;
    const bool startFree = !joining->Locate(start->GetCellInterface());
    if (startFree == !joining->Locate(end->GetCellInterface())) return false;
    if (!ZYLSimplifyTools::VertexParam(startFree ? start : end, ends[i], free[i]) ||
        !ZYLSimplifyTools::VertexParam(startFree ? end : start, ends[i], inner[i]))
      return false;
  }
  const double leaves = inner[0] - free[0], arrives = free[1] - inner[1];
  if (leaves * arrives <= 0) return false;
  return (free[1] - free[0]) * leaves < 0;
}

// Edges on a copy of their merged curve (the same two components over the
// same limits) for the scope's life, or for good once kept: their points
// and their uses' p-curves go onto the copy, and back onto the former curve
// (the copy leaving the factory) when the scope ends unkept. No copy is
// made for a frozen edge, for edges on different curves, or for another
// curve than a merged one of two curves that are no edge curves.
class OwnEdgeCurve {
 public:
  OwnEdgeCurve(ZYLGeoFactory* factory, ZYLBody* body, const std::vector<ZYLCXEdge*>& edges) : _factory(factory) {
    if (edges.empty()) return;
    _former = edges.front()->GetCurve(nullptr);
    if (!_former || _former->GetType() != ZYLGeoTypeMergedCurve || _former->GetNumberOfCurves() != 2) return;
    ZYLCurve* components[2] = {_former->GetCurve(1), _former->GetCurve(2)};
    const ZYLCrvLimits& limits = _former->GetLimits();
    ZYLCrvParam low(limits.GetLow()), high(limits.GetHigh()), lowOn, highOn;
    for (ZYLCurve* component : components)
      if (!component || dynamic_cast<ZYLEdgeCurve*>(component)) return;
    if (limits.IsEmpty() || !_former->GetParamOnCurve(low, components[1], lowOn) ||
        !_former->GetParamOnCurve(high, components[1], highOn))
      return;
    for (ZYLCXEdge* edge : edges) {
      EdgeUse own;
      own.edge = edge;
      if (edge->GetCurve(&own.orientation) != _former || !edge->IsModifiable() ||
          (own.orientation != 1 && own.orientation != -1))
        return;
      std::vector<ZYLSimplifyTools::Use> faces;
      ZYLSimplifyTools::BoundedCells(edge->GetCellInterface(), body, faces);
      for (const ZYLSimplifyTools::Use& use : faces) {
        auto* face = ImplOf<ZYLCXFace>(use.cell);
        ZYLPCurve* pcurve = face ? edge->GetGeometryOnFace(face, use.side, nullptr, nullptr, nullptr) : nullptr;
        if (!pcurve) return;
        own.uses.push_back({face, use.side, pcurve});
      }
      edge->GetVerticesParamsOnEdgeCurve(&own.start, &own.end);
      _edges.push_back(std::move(own));
    }
    _copy = factory->CreateMergedCurve(components[0], low, high, components[1], lowOn, highOn, _former->GetTolerance());
    if (!_copy) return;
    try {
      Put(_copy);
    } catch (...) {
      Restore();
      throw;
    }
  }
  ~OwnEdgeCurve() {
    if (_copy && !_kept) Restore();
  }
  OwnEdgeCurve(const OwnEdgeCurve&) = delete;
  OwnEdgeCurve& operator=(const OwnEdgeCurve&) = delete;

  bool Made() const { return _copy != nullptr; }
  void Keep() { _kept = true; }

 private:
  struct FaceUse {
    ZYLCXFace* face;
    short side;
    ZYLPCurve* pcurve;
  };
  struct EdgeUse {
    ZYLCXEdge* edge = nullptr;
    short orientation = 2;
    ZYLCrvParam start, end;
    std::vector<FaceUse> uses;
  };
  void Put(ZYLEdgeCurve* curve) {
    for (const EdgeUse& own : _edges) {
      own.edge->SetCurve(curve, own.orientation);
      own.edge->SetStartPointOnEdgeCurve(_factory->CreatePointOnEdgeCurve(curve, own.start), 1, 1);
      own.edge->SetEndPointOnEdgeCurve(_factory->CreatePointOnEdgeCurve(curve, own.end), 1, 1);
      for (const FaceUse& use : own.uses) own.edge->SetGeometryOnFace(use.face, use.side, use.pcurve, nullptr, nullptr);
    }
  }
  void Restore() noexcept {
    ZYLSubdQuietly([this] { Put(_former); });
    ZYLSubdQuietly([this] { _factory->Remove(static_cast<ZYLKRNObject*>(_copy)); });
    _copy = nullptr;
  }

  ZYLGeoFactory* _factory;
  ZYLEdgeCurve* _former = nullptr;
  ZYLEdgeCurve* _copy = nullptr;
  std::vector<EdgeUse> _edges;
  bool _kept = false;
};

// The edges of the chain from its end edge end inwards that lie on end's
// curve and run on through their joints on its parameter: up to the
// joint where the chain leaves that curve, or goes on past the curve's
// origin (its parameter a period away).
std::vector<ZYLCXEdge*> EndRun(ZYLBody* body, ZYLCellTagHashTable& cls, const ZYLCellTagHashTable* joining,
                               ZYLCXEdge* end) {
  std::vector<ZYLCXEdge*> run{end};
  ZYLEdgeCurve* curve = end->GetCurve(nullptr);
  ZYLCXEdge* edge = end;
  ZYLCXVertex* start = end->GetStartVertex();
  if (!joining || !start || !end->GetEndVertex()) return run;
  ZYLCXVertex* joint = joining->Locate(start->GetCellInterface()) ? start : end->GetEndVertex();
  while (joint && joining->Locate(joint->GetCellInterface()) && run.size() < static_cast<size_t>(cls.Size())) {
    std::vector<ZYLSimplifyTools::Use> uses;
    ZYLSimplifyTools::BoundedCells(joint->GetCellInterface(), body, uses);
    ZYLCXEdge* next = nullptr;
    for (const ZYLSimplifyTools::Use& use : uses)
      if (auto* other = ImplOf<ZYLCXEdge>(use.cell); other && other != edge && cls.Locate(use.cell)) next = other;
    double here = 0, there = 0;
    if (!next || next->GetCurve(nullptr) != curve || !ZYLSimplifyTools::VertexParam(joint, edge, here) ||
        !ZYLSimplifyTools::VertexParam(joint, next, there) || std::fabs(here - there) > ZYLSqrtEpsg * (1 + std::fabs(here)))
      break;
    run.push_back(next);
    edge = next;
    joint = next->GetStartVertex() == joint ? next->GetEndVertex() : next->GetStartVertex();
  }
  return run;
}

// End edge e of a chain re-expressed on the curve of the other end edge f
// (both between the same two faces, meeting at the chain's joints): where
// the two ends' curves come from different intersections, so that neither
// lies on the other over its whole limits and each is held by other edges
// beyond the chain (the rest of an earlier result's curve), yet e itself
// lies on f's curve within its limits (f's curve reaching back over the
// joint). e takes f's curve, new points there at its vertices and, on each
// face it bounds, f's p-curve there, where f's curve and p-curves reach
// e's points, its ends and inner samples, within the resolution; then one
// curve holds both ends. False, nothing changed, otherwise.
bool ReSupportOnOther(ZYLGeoFactory* factory, ZYLBody* body, ZYLCXEdge* e, ZYLCXEdge* f, double period = 0) {
  short orientation = 2;
  ZYLEdgeCurve* from = e->GetCurve(&orientation);
  ZYLEdgeCurve* to = f->GetCurve(nullptr);
  if (!factory || !from || !to || from == to || !e->IsModifiable() || (orientation != 1 && orientation != -1))
    return false;
  const ZYLCrvLimits& limits = to->GetLimits();
  if (limits.IsEmpty()) return false;
  const double low = limits.GetLow(), high = limits.GetHigh(), slack = kReachSlack * (high - low);
  const double tolerance = std::max(factory->GetResolution(), std::max(from->GetTolerance(), to->GetTolerance()));
  ZYLCrvParam start, end;
  e->GetVerticesParamsOnEdgeCurve(&start, &end);
  std::vector<double> olds, news;
  for (int k = 0; k < kReachSamples; ++k) {
    const double w = start.GetParam() + (end.GetParam() - start.GetParam()) * k / (kReachSamples - 1);
    double t = 0;
    if (!LocateWithinLimits(to, from->Eval(ZYLCrvParam(w)), t, tolerance)) return false;
    olds.push_back(w);
    news.push_back(t);
  }
  // On a closed curve a point at its origin is found at either end of its
  // limits: each parameter is taken within a period of the middle one's.
  if (period > 0) {
    const double middle = news[news.size() / 2];
    for (double& t : news)
      for (const double shifted : {t - period, t + period})
        if (std::fabs(shifted - middle) < std::fabs(t - middle) && shifted >= low - slack && shifted <= high + slack)
          t = shifted;
  }
  // The located parameters run one way along f's curve.
  for (size_t k = 2; k < news.size(); ++k)
    if ((news[k] - news[k - 1]) * (news[1] - news[0]) <= 0) return false;
  struct Use {
    ZYLCXFace* face;
    short side;
    ZYLPCurve* pcurve;
  };
  std::vector<Use> uses;
  std::vector<ZYLSimplifyTools::Use> eFaces, fFaces;
  ZYLSimplifyTools::BoundedCells(e->GetCellInterface(), body, eFaces);
  ZYLSimplifyTools::BoundedCells(f->GetCellInterface(), body, fFaces);
  if (eFaces.size() != 2 || eFaces[0].cell == eFaces[1].cell) return false;
  for (const ZYLSimplifyTools::Use& use : eFaces) {
    auto* face = ImplOf<ZYLCXFace>(use.cell);
    const auto other = std::find_if(fFaces.begin(), fFaces.end(),
                                    [&use](const ZYLSimplifyTools::Use& candidate) { return candidate.cell == use.cell; });
    if (!face || other == fFaces.end()) return false;
    ZYLPCurve* mine = e->GetGeometryOnFace(face, use.side, nullptr, nullptr, nullptr);
    ZYLPCurve* theirs = f->GetGeometryOnFace(face, other->side, nullptr, nullptr, nullptr);
    if (!mine || !theirs || mine->GetSurface() != theirs->GetSurface()) return false;
    for (size_t k = 0; k < olds.size(); ++k) {
      ZYLCrvParam onMine, onTheirs;
      if (!from->GetParamOnCurve(ZYLCrvParam(olds[k]), mine, onMine) ||
          !to->GetParamOnCurve(ZYLCrvParam(news[k]), theirs, onTheirs))
        return false;
      ZYLSurParam here, there;
      mine->EvalParam(onMine, here);
      theirs->EvalParam(onTheirs, there);
      if (mine->GetSurface()->EvalPoint(here).DistanceTo(theirs->GetSurface()->EvalPoint(there)) > tolerance)
        return false;
    }
    uses.push_back({face, use.side, theirs});
  }
  e->SetCurve(to, news.back() > news.front() ? 1 : -1);
  e->SetStartPointOnEdgeCurve(factory->CreatePointOnEdgeCurve(to, ZYLCrvParam(news.front())), 1, 1);
  e->SetEndPointOnEdgeCurve(factory->CreatePointOnEdgeCurve(to, ZYLCrvParam(news.back())), 1, 1);
  for (const Use& use : uses) e->SetGeometryOnFace(use.face, use.side, use.pcurve, nullptr, nullptr);
  return true;
}

// The edge case: the curve of one end edge of the chain replaced by the
// other's, or the pieces of one curve joined. 1 to go on (run tells
// whether the manager runs), 0 to fail.
int UnifyEdgeCurves(ZYLGeoFactory* factory, ZYLBody* body, ZYLCellTagHashTable& cls, ZYLCellTagHashTable* joining,
                    ZYLSimplifyManager& manager, bool& run) {
  run = false;
  ZYLCXEdge* ends[2] = {};
  if (ZYLSimplifyTools::ChainEnds(cls, joining, ends) < 2) return 1;
  auto* first = dynamic_cast<ZYLEdgeCurve*>(ends[0]->GetGeometry(nullptr));
  auto* second = dynamic_cast<ZYLEdgeCurve*>(ends[1]->GetGeometry(nullptr));
  if (!first || !second) return 1;
  if (first == second) {
    // One curve holds the chain, unless it goes round past its ends
    // (through the other half of a circle made of two curves, or on
    // through one closed curve's origin): then only a join of its pieces
    // makes one curve of it, the edges of the second end's run on a copy
    // of the curve (a curve takes one place on the joined one), else the
    // chain stays as it is.
    if (!RunsRoundPastEnds(ends, joining)) return 1;
    OwnEdgeCurve own(factory, body, EndRun(body, cls, joining, ends[1]));
    if (!own.Made()) return 0;
    run = true;
    if (JoinPieces(factory, body, cls, joining, manager)) {
      own.Keep();
      return 1;
    }
    run = false;
    return 0;
  }
  run = true;
  // A carried edge and one that was not lie a period apart on the face
  // they were carried on: only the join of pieces, which checks their
  // p-curves meet, may put them on one curve.
  bool carried = false, notCarried = false;
  for (ZYLCell* cell = cls.Next(nullptr); cell; cell = cls.Next(cell))
    (ZYLSimplifySeamCarried(cell) ? carried : notCarried) = true;
  if (carried && notCarried) {
    if (JoinPieces(factory, body, cls, joining, manager)) return 1;
    run = false;
    return 0;
  }
  int kept = 0;  // the end edge whose curve goes (E)
  // Two edge curves over one set of components are one curve, unless the
  // chain goes round through the rest of it between them (the merged
  // edge on either would be that rest).
  if (SameComponents(first, second) && !RunsRoundPastEnds(ends, joining))
    kept = 0;
  else if (LiesOn(first, second))
    kept = 0;
  else if (LiesOn(second, first))
    kept = 1;
  else if (JoinPieces(factory, body, cls, joining, manager))
    return 1;
  else if (ReSupportOnOther(factory, body, ends[0], ends[1]) || ReSupportOnOther(factory, body, ends[1], ends[0])) {
    run = false;
    return 1;
  } else {
    ZYLKRNOutput::GetErrorOutput() << "Warning simplification on edges could not occur" << "\n";
    return 0;
  }
  for (bool swapped = false;;) {
    ZYLCXEdge* e = ends[kept];
    ZYLCXEdge* f = ends[1 - kept];
    // A p-curve of E may also be held by an edge curve outside the chain (a
    // piece of the same intersection curve beyond it, cut where it ran onto
    // another face): that edge is rebuilt on F's p-curve, so it must lie on
    // F's curve. Where it does not (two pieces of one curve approximated
    // apart), the chain stays as it is.
    const ZYLEdgeCurve* const stays = kept == 0 ? second : first;
    std::unordered_set<const ZYLKRNObject*> chainCurves;
    for (ZYLCell* cell = cls.Next(nullptr); cell; cell = cls.Next(cell))
      if (auto* edge = ImplOf<ZYLCXEdge>(cell))
        if (auto* curve = dynamic_cast<ZYLEdgeCurve*>(edge->GetGeometry(nullptr))) chainCurves.insert(curve);
    const auto heldOutside = [&chainCurves, stays](const ZYLKRNObject* pcurve) {
      for (const ZYLKRNObject* referrer : pcurve->GetReferrers())
        if (auto* holder = dynamic_cast<const ZYLEdgeCurve*>(referrer))
          if (!chainCurves.count(holder) && !LiesOn(holder, stays)) return true;
      return false;
    };
    // An edge curve outside the chain whose ends meet (a whole circle) is
    // rebuilt on F's p-curve through the parameters its ends map to, which
    // tell nothing of the sense: where F's p-curve runs against E's, the
    // curve of the other end goes instead when E's lies on it, else the
    // chain stays as it is.
    const auto closedHolderAgainst = [&chainCurves](const ZYLKRNObject* from, const ZYLKRNObject* to) {
      const auto* mine = dynamic_cast<const ZYLCurve*>(from);
      const auto* theirs = dynamic_cast<const ZYLCurve*>(to);
      if (!mine || !theirs || mine->GetLimits().IsEmpty()) return false;
      bool closedHolder = false;
      for (const ZYLKRNObject* referrer : from->GetReferrers())
        if (auto* holder = dynamic_cast<const ZYLEdgeCurve*>(referrer))
          if (!chainCurves.count(holder) && !holder->GetLimits().IsEmpty() &&
              holder->Eval(ZYLCrvParam(holder->GetLimits().GetLow()))
                      .DistanceTo(holder->Eval(ZYLCrvParam(holder->GetLimits().GetHigh()))) <= ZYLGeoResolution)
            closedHolder = true;
      if (!closedHolder) return false;
      const double w = mine->GetLimits().GetLow();
      ZYLCrvDerivs at, on;
      mine->EvalUpTo(w, ZYLEvalFirstOrder, at);
      double t = 0;
      if (!theirs->LocateParam(at.P, w, ZYLGeoResolution, t)) return false;
      theirs->EvalUpTo(t, ZYLEvalFirstOrder, on);
      return (at.D1 * on.D1) < 0;
    };
    std::vector<std::pair<ZYLKRNObject*, ZYLKRNObject*>> pcurves;
    std::vector<ZYLSurface*> surfaces;
    bool against = false;
    // Set when E's p-curve on a face runs beyond the reach of F's there (F's
    // curve in space reaches E's, its p-curve does not).
    bool apart = false;
    std::unique_ptr<ZYLBoundedCellsIterator> faces(ends[0]->CreateBoundedCellsIterator(body));
    short side = 0;
    while (ZYLCell* cell = faces ? faces->Next(&side) : nullptr) {
      auto* face = ImplOf<ZYLCXFace>(cell);
      if (!face) continue;
      ZYLGeometry* mine = e->GetGeometryOnCell(face, side, nullptr);
      ZYLGeometry* other = f->GetGeometryOnCell(face, side, nullptr);
      auto* from = mine ? ZYLKRNObject::FromInterface(mine) : nullptr;
      auto* to = other ? ZYLKRNObject::FromInterface(other) : nullptr;
      // The curve that stays holds F's p-curve as it is: the rebuild keeps
      // that p-curve, also when both curves hold it (an edge cut where it ran
      // onto another face shares the p-curve on its own face with its other
      // piece), and the face's surface under it, instead of copying them
      // away from the curve.
      if (from && to) {
        if (from != to && heldOutside(from)) {
          run = false;
          return 0;
        }
        if (from != to && closedHolderAgainst(from, to)) {
          against = true;
          break;
        }
        const auto* fromCurve = dynamic_cast<const ZYLCurve*>(from);
        const auto* toCurve = dynamic_cast<const ZYLCurve*>(to);
        if (from != to && fromCurve && toCurve && !ReachedOn(fromCurve, toCurve)) apart = true;
        pcurves.emplace_back(from, to);
      }
      if (ZYLSurface* surface = face->GetSurface(nullptr)) surfaces.push_back(surface);
    }
    if (against) {
      if (!swapped && LiesOn(kept == 0 ? second : first, kept == 0 ? first : second)) {
        kept = 1 - kept, swapped = true;
        continue;
      }
      run = false;
      return 0;
    }
    if (apart) {
      if (JoinPieces(factory, body, cls, joining, manager)) return 1;
      ZYLKRNOutput::GetErrorOutput() << "Warning simplification on edges could not occur" << "\n";
      run = false;
      return 0;
    }
    manager.Add(kept == 0 ? first : second, kept == 0 ? second : first);
    for (const auto& [from, to] : pcurves) manager.Add(from, to);
    for (ZYLSurface* surface : surfaces) manager.Add(surface, surface);
    return 1;
  }
}

// The edges of cls re-expressed on the closed curve one of them lies on
// (ReSupportOnOther, taking the curve's period); true when every edge of
// cls lies on that curve.
bool PutOnClosedCurve(ZYLGeoFactory* factory, ZYLBody* body, ZYLCellTagHashTable& cls, ZYLSimplifyCloseOperator& close) {
  ZYLCXEdge* onClosed = nullptr;
  ZYLEdgeCurve* closed = nullptr;
  for (ZYLCell* cell = cls.Next(nullptr); cell && !onClosed; cell = cls.Next(cell))
    if (auto* edge = ImplOf<ZYLCXEdge>(cell))
      if (ZYLEdgeCurve* curve = edge->GetCurve(nullptr); curve && close.IsClosed(curve))
        onClosed = edge, closed = curve;
  if (!closed || closed->GetLimits().IsEmpty()) return false;
  const double period = closed->GetLimits().GetHigh() - closed->GetLimits().GetLow();
  bool all = true;
  for (ZYLCell* cell = cls.Next(nullptr); cell; cell = cls.Next(cell)) {
    auto* edge = ImplOf<ZYLCXEdge>(cell);
    if (!edge) return false;
    if (edge->GetCurve(nullptr) != closed && !ReSupportOnOther(factory, body, edge, onClosed, period)) all = false;
  }
  return all;
}

// Every cell of table with an image other than itself gives its place to
// the image; true when something changed.
bool ReplaceByImages(ZYLCellTagHashTable& table, ZYLSimplifyManager& manager) {
  std::vector<std::pair<ZYLCell*, ZYLCell*>> moves;
  for (ZYLCell* cell = table.Next(nullptr); cell; cell = table.Next(cell)) {
    ZYLKRNObject* old = ZYLKRNObject::FromInterface(cell);
    ZYLKRNObject* image = old ? manager.ReadImage(old) : nullptr;
    if (!image || image == old) continue;
    auto* cellImage = dynamic_cast<ZYLCell*>(image->GetInterface());
    if (cellImage) moves.emplace_back(cell, cellImage);
  }
  for (const auto& [cell, image] : moves) {
    table.Remove(cell);
    table.Insert(image);
  }
  return !moves.empty();
}

// The cells the report replaced outside the class, each once, into the
// impacted list.
void CollectImpacted(ZYLKRNJournalList& report, const ZYLCellTagHashTable& cls, ZYLListPtrZYLCell& impacted) {
  std::unordered_set<ZYLCell*> listed;
  for (int32_t i = 1; i <= impacted.Size(); ++i) listed.insert(impacted[i]);
  for (ZYLKRNJournal* entry = report.Next(nullptr); entry; entry = report.Next(entry)) {
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    if (!item || item->GetType() != ZYLKRNJournalItem::Modification) continue;
    const ZYLListPtrZYLGeometry& olds = item->GetOldObjects();
    for (int32_t i = olds.Size(); i >= 1; --i) {
      auto* cell = dynamic_cast<ZYLCell*>(olds[i]);
      if (!cell || cls.Locate(cell) || !listed.insert(cell).second) continue;
      impacted.Append(cell);
    }
  }
}

}  // namespace

bool ZYLSimplifyPutOnClosedCurve(ZYLGeoFactory* factory, ZYLBody* body, ZYLCellTagHashTable* cls,
                                 ZYLSimplifyCloseOperator& close) {
  return factory && body && cls && PutOnClosedCurve(factory, body, *cls, close);
}

int SimplifySupports(ZYLGeoFactory* factory, int dimension, ZYLBody* body, ZYLDomain*,
                     ZYLCellTagHashTable* equivalenceClass, ZYLCellTagHashTable* joiningTable,
                     ZYLSurface*& commonSurface, ZYLMathSetOfLongs* classes, int index) {
  commonSurface = nullptr;
  if (dimension != 1 && dimension != 2) return 1;
  if (!equivalenceClass || equivalenceClass->Size() == 0) return 0;
  auto* cxBody = ImplOf<ZYLCXBody>(body);
  if (!factory || !cxBody) ZYLSubdInternalRaise(ZYLSubdErrAbort, SimplifySource, __LINE__);
  const bool debug = ZYLGetSimplifySwitches().debug != 0;
  if (debug) {
    Out() << "\n" << "SimplifySupports" << " de dimension " << dimension << " de cellules  ";
    PrintTags(*equivalenceClass);
  }

  LocalSimplifyManager manager(factory);
  bool run = false;
  bool alone = true;
  ZYLCXShell* classShell = nullptr;
  // The cells moved in place by a rebuild limited to the replaced surfaces'
  // neighbourhood (none: the shell or the body is rebuilt whole).
  std::vector<ZYLCXTopology*> moved;
  bool local = false;
  if (dimension == 2) {
    ZYLShell* shell = ZYLTopTools::GetShell(body, equivalenceClass->Next(nullptr));
    classShell = shell ? dynamic_cast<ZYLCXShell*>(ZYLKRNObject::FromInterface(shell)) : nullptr;
    if (!classShell) ZYLSubdInternalRaise(ZYLSubdErrAbort, SimplifySource, __LINE__);
    std::vector<ZYLKRNObject*> replaced;
    bool turns = false;
    commonSurface = ChooseCommonSurface(factory, cxBody, *equivalenceClass, manager, run, replaced, turns);
    if (!commonSurface) return 0;
    if (run) local = !turns && PlanLocalRebuild(classShell, replaced, manager, moved);
    if (run && !local) alone = KeepIndependentDomains(cxBody, classShell, manager);
  } else {
    if (!ZYLGetSimplifySwitches().curves) return 1;
    if (!UnifyEdgeCurves(factory, body, *equivalenceClass, joiningTable, manager, run)) return 0;
    // Fewer than two end edges, or one curve already: nothing to do.
    if (!run) return 1;
  }

  if (!run) {
    if (debug) Out() << "Inutile de lancer le TransfoManager" << "\n";
    return 1;
  }
  if (debug) Out() << "\n" << "AVANT Run TransfoManager" << "\n\n";
  const bool shellOnly = dimension == 2 && alone;
  // A limited rebuild's plan added what Run copies; its cells move after.
  if (!local) manager.Add(shellOnly ? static_cast<ZYLKRNObject*>(classShell) : cxBody);
  if (commonSurface) manager.Add(commonSurface, commonSurface);
  try {
    ZYLCXCloneBodyScope scope(cxBody);
    manager.Run();
    manager.Move(moved);
  } catch (...) {
    // The manager freed what it made: the body is as it was. (Moving the
    // cells afterwards asks for no new image; a failure there would leave
    // them half moved, the copies kept, for the boolean to drop.)
    commonSurface = nullptr;
    ZYLSubdInternalRaise(ZYLSubdErrAbort, SimplifySource, __LINE__);
  }
  // The boxes below the body are made again on demand.
  if (local) {
    for (ZYLCXTopology* object : moved) {
      if (!dynamic_cast<ZYLCXFace*>(object)) continue;
      object->Down(ZYLCXTopology::ScanAll, ZYLCXTopology::ActionResetBox, nullptr, nullptr);
      object->Up(ZYLCXTopology::ScanResetBox, ZYLCXTopology::ActionPlain, nullptr, nullptr);
    }
    cxBody->ResetCachedBox();
  } else if (shellOnly) {
    cxBody->Down(ZYLCXTopology::ScanAll, ZYLCXTopology::ActionResetBox, nullptr, nullptr);
    cxBody->ResetCachedBox();
  }
  if (debug) Out() << "\n" << "APRES Run TransfoManager" << "\n\n";

  ZYLKRNJournalList* journal = GetParameters()->GetJournal();
  if (!impactedCellsForTrim) {
    manager.WriteReport(journal, ZYLKRNJournalItem::Modification, ZYLSimplifyManager::ReportCells);
  } else {
    // Without a journal the report list is the call's own.
    std::unique_ptr<ZYLKRNJournalList> own;
    ZYLKRNJournalList* report = nullptr;
    if (journal) {
      report = new ZYLKRNJournalList(journal);
    } else {
      own = std::make_unique<ZYLKRNJournalList>();
      report = own.get();
    }
    manager.WriteReport(report, ZYLKRNJournalItem::Modification, ZYLSimplifyManager::ReportCells);
    CollectImpacted(*report, *equivalenceClass, *impactedCellsForTrim);
  }

  // Cells moved in place keep their places in the tables.
  if (!manager.ReplacedCells()) return 1;
  for (int k = index < 0 ? 0 : index; classes && k < classes->Size(); ++k) {
    auto* table = reinterpret_cast<ZYLCellTagHashTable*>(static_cast<intptr_t>((*classes)[k]));
    if (!table) continue;
    if (ReplaceByImages(*table, manager) && debug) {
      Out() << "Classe d'equivalence " << k << " modifiee par clonage: ";
      PrintTags(*table);
    }
  }
  if (classes == nullptr || index < 0 || index >= classes->Size() ||
      reinterpret_cast<ZYLCellTagHashTable*>(static_cast<intptr_t>((*classes)[index])) != equivalenceClass)
    ReplaceByImages(*equivalenceClass, manager);
  if (joiningTable && ReplaceByImages(*joiningTable, manager) && debug) {
    Out() << "Table des cellules jointives modifiee par clonage: ";
    PrintTags(*joiningTable);
  }
  if (waitingSeparators) ReplaceByImages(*waitingSeparators, manager);
  for (ZYLCellTagHashTable* held : heldSeparators) ReplaceByImages(*held, manager);
  return 1;
}

void ZYLWriteListOfImpactedCellsForTrim(ZYLListPtrZYLCell* cells) { impactedCellsForTrim = cells; }

ZYLCellTagHashTable* ZYLWriteWaitingSeparators(ZYLCellTagHashTable* cells) {
  ZYLCellTagHashTable* const previous = waitingSeparators;
  waitingSeparators = cells;
  return previous;
}

void ZYLHoldSeparators(ZYLCellTagHashTable* cells, bool hold) {
  if (!cells) return;
  std::erase(heldSeparators, cells);
  if (hold) heldSeparators.push_back(cells);
}

int ZYLTopologicalOperator::WithSupportSimplification() { return 1; }
