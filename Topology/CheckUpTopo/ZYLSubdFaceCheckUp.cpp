// The check-ups of the volume, the face and their subdivision objects: a
// volume hands over to its subdivision volume (the volume under check-up
// meanwhile), which hands over to its shells; a face hands over to its
// bounding face, which checks its loops against the face: their
// locations, their chains of edges turning around the matter, their
// p-curves on the face's surface, the inner loops inside the outer one and
// apart from each other, and no boolean working data left.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXCheckUpTools.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNObject.h"
#include "ZYLPCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"
#include "ZYLSurface.h"

namespace {

// The volume under check-up for the time of its subdivision volume's.
class VolumeUnderCheckUp {
 public:
  // Holding this in an object clears the member even when a shell's check-up raises. The
  // destructor stores null, not the earlier value, so two of these must not be alive at once.
  explicit VolumeUnderCheckUp(ZYLCXVolume* volume) { ZYLCXVolume::CheckupCurrent = volume; }
  ~VolumeUnderCheckUp() { ZYLCXVolume::CheckupCurrent = nullptr; }
  VolumeUnderCheckUp(const VolumeUnderCheckUp&) = delete;
  VolumeUnderCheckUp& operator=(const VolumeUnderCheckUp&) = delete;
};

// "KRNCheckAutoIntersection", read once per process.
bool BoundaryAutoIntersectionWanted() {
  // Only the presence of the variable counts, so an empty value switches the check on as well.
  // Setting it after the first call changes nothing.
  static const bool wanted = std::getenv("KRNCheckAutoIntersection") != nullptr;
  return wanted;
}

// The loop's bounding edges in chain order; empty when it has no first
// edge or its chain does not come back to it.
std::vector<ZYLSubdBoundingEdge*> ClosedChainOf(ZYLCXEdgeDomain* loop) {
  std::vector<ZYLSubdBoundingEdge*> chain;
  ZYLSubdBoundingEdge* first = loop->GetFirstEdge();
  if (!first) return chain;
  // Catches a chain that closes on a later edge instead of the first: for A, B, C, B the second B
  // is already in the set, and the walk ends empty rather than running forever.
  std::unordered_set<const ZYLSubdBoundingEdge*> met;
  ZYLSubdBoundingEdge* use = first;
  do {
    if (!met.insert(use).second) return {};
    chain.push_back(use);
    ZYLSubdBoundingEdge* next = nullptr;
    // A failed read and a null next edge both mean an open chain; the edges gathered so far are
    // dropped, so the caller gets no partial loop.
    if (!ZYLCXCheckUpRead([&] { next = use->GetNextInEdgeDomain(); }) || !next) return {};
    use = next;
  } while (use != first);
  return chain;
}

// Answers null when the read fails or the class object is not a ZYLCXEdge, so callers must test
// the result.
ZYLCXEdge* FaceCheckClassEdge(ZYLSubdBoundingEdge* use) {
  ZYLCXEdge* edge = nullptr;
  ZYLCXCheckUpRead([&] { edge = dynamic_cast<ZYLCXEdge*>(use->GetClass()); });
  return edge;
}

// The working values of one bounding-face check-up.
struct FaceCheck {
  ZYLCXFace* face;
  ZYLSurface* surface;
  ZYLCX_CHECKUP* reporter;
  // Totals over the loops of the face, added up by CheckPCurves and reported once near the end of
  // the bounding face's check-up.
  int32_t soundEdges = 0;
  int32_t failures = 0;

  void Offense(const ZYLKRNObject* object, const char* subject, const char* keyword, int nbRelated = 0,
               const ZYLKRNObject* const* related = nullptr, int nbIntegers = 0, const int32_t* integers = nullptr,
               int nbStrings = 0, const ZYLUnicodeString* strings = nullptr) const {
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, object, subject, keyword, nbRelated, related, nbIntegers,
                      integers, nbStrings, strings);
  }
};

// Two consecutive bounding edges of loop share their class vertex as
// their sides ask.
void CheckConsecutiveEdges(const FaceCheck& c, ZYLCXEdgeDomain* loop, ZYLSubdBoundingEdge* e1,
                           ZYLSubdBoundingEdge* e2) {
  // 2 stands for no usable side: it is neither 1 nor -1, so a failed read is treated below like a
  // wrong value.
  short s1 = 2, s2 = 2;
  if (!ZYLCXCheckUpRead([&] { s1 = e1->GetSide(nullptr, 0); })) s1 = 2;
  if (!ZYLCXCheckUpRead([&] { s2 = e2->GetSide(nullptr, 0); })) s2 = 2;
  ZYLCXEdge* c1 = FaceCheckClassEdge(e1);
  ZYLCXEdge* c2 = FaceCheckClassEdge(e2);
  // Only the first edge's side is reported. The caller goes round the whole chain, so a bad second
  // side is reported when that edge comes first in its own turn.
  if (s1 != 1 && s1 != -1) {
    const ZYLKRNObject* related[2] = {loop, c1};
    c.Offense(c.face, "LoopEdgeVertex", "NoMatterSide", 2, related);
    return;
  }
  // Nothing can be compared without both class edges and both sides. A missing class edge is not
  // lost: CheckPCurves counts it as a failure.
  if (!c1 || !c2 || (s2 != 1 && s2 != -1)) return;
  ZYLCXVertex *start1 = nullptr, *end1 = nullptr, *start2 = nullptr, *end2 = nullptr;
  ZYLCXCheckUpRead([&] { c1->GetVerticesImpl(&start1, &end1); });
  ZYLCXCheckUpRead([&] { c2->GetVerticesImpl(&start2, &end2); });
  ZYLCXVertex* shared = nullptr;
  // With equal sides the end of one edge must meet the start of the other; with opposite sides
  // they meet start to start or end to end. For sides 1 and 1, V1-V2 then V2-V3 share V2 through
  // end1 and start2; for 1 and -1, V1-V2 and V3-V2 share V2 through end1 and end2. The null tests
  // keep two unread vertices from passing as a shared one.
  if (s1 == s2)
    shared = start1 && start1 == end2 ? start1 : end1 && end1 == start2 ? end1 : nullptr;
  else
    shared = start1 && start1 == start2 ? start1 : end1 && end1 == end2 ? end1 : nullptr;
  if (shared && !c.reporter->IsWithRespect()) return;
  const ZYLUnicodeString sides[2] = {ZYLCXCheckUpSide(s1), ZYLCXCheckUpSide(s2)};
  if (shared) {
    const ZYLKRNObject* related[4] = {loop, c1, c2, shared};
    c.reporter->Respect(c.face, "LoopEdgeVertex", 4, related, 0, nullptr, 2, sides);
    return;
  }
  const ZYLKRNObject* related[7] = {loop, c1, c2, start1, end1, start2, end2};
  c.Offense(c.face, "LoopEdgeVertex", "Disjoint", 7, related, 0, nullptr, 2, sides);
}

// The p-curves of the loop's edges lie on the face's surface.
void CheckPCurves(FaceCheck& c, ZYLCXEdgeDomain* loop, const std::vector<ZYLSubdBoundingEdge*>& chain) {
  int32_t sound = 0, failures = 0;
  for (ZYLSubdBoundingEdge* use : chain) {
    ZYLPCurve* pcurve = nullptr;
    ZYLCXCheckUpRead([&] { pcurve = use->RetrievePCurve(); });
    ZYLCXEdge* edge = FaceCheckClassEdge(use);
    // Counted without an offence of its own; it shows in the face's final count of failures and
    // withholds the loop's respect.
    if (!pcurve || !edge) {
      ++failures;
      continue;
    }
    // The surfaces are compared by address: an equal but separate surface object is an offence.
    if (pcurve->GetSurface() == c.surface) {
      ++sound;
      continue;
    }
    ++failures;
    const ZYLKRNObject* related[5] = {c.face, ZYLCXCheckUpObject(c.surface),
                                      ZYLCXCheckUpObject(pcurve->GetSurface()), edge, ZYLCXCheckUpObject(pcurve)};
    c.Offense(loop, "PCurveOnSurface", "Distinct", 5, related);
  }
  c.soundEdges += sound;
  c.failures += failures;
  if (failures != 0) return;
  const ZYLKRNObject* related[2] = {c.face, ZYLCXCheckUpObject(c.surface)};
  c.reporter->Respect(loop, "PCurveOnSurface", 2, related, 1, &sound, 0, nullptr);
}

// The inner loops lie inside the first loop and outside each other. The
// positions need the engine's current factory: outside a run, one on the
// face's container.
void CheckLoopPositions(const FaceCheck& c, ZYLCXEdgeDomain* outer, std::vector<ZYLCXEdgeDomain*> inner) {
  if (inner.empty()) return;
  // Declared before the scope so that it is destroyed after it: the scope may refer to this
  // factory until the function ends.
  ZYLGeoFactory ownFactory(c.face ? c.face->GetContainer() : nullptr, 0);
  const ZYLSubdFactoryScope factoryScope(IsFactorySet() ? GetFactory() : &ownFactory);
  // Ordering by persistent tag makes the order of the pairs, and so of the reports, independent of
  // the order of the domains.
  std::sort(inner.begin(), inner.end(), [](ZYLCXEdgeDomain* a, ZYLCXEdgeDomain* b) {
    return a->GetPersistentTag() < b->GetPersistentTag();
  });
  ZYLCXEdgeDomain *first = outer, *second = nullptr;
  // first and second follow the pair being computed, so that the Aborted offence below can name
  // it. One failed computation ends the whole pass, later pairs included.
  const bool positioned = ZYLCXCheckUpRead([&] {
    for (ZYLCXEdgeDomain* loop : inner) {
      second = loop;
      // 1 is the answer wanted for a loop lying inside the outer one; between two inner loops it
      // is -1, for loops apart.
      if (outer->MathematicalCalculatePosition(loop) == 1) continue;
      const ZYLKRNObject* related[2] = {outer, loop};
      c.Offense(c.face, "InternalLoop", "Outer", 2, related);
    }
    for (size_t i = 0; i < inner.size(); ++i)
      for (size_t j = i + 1; j < inner.size(); ++j) {
        first = inner[i];
        second = inner[j];
        const ZYLKRNObject* related[2] = {inner[i], inner[j]};
        // Each pair is asked both ways, since a loop that does not contain another may still lie
        // inside it. Three inner loops make 3 pairs and 6 computations.
        if (inner[i]->MathematicalCalculatePosition(inner[j]) != -1)
          c.Offense(c.face, "InternalLoop", "InInternal", 2, related);
        if (inner[j]->MathematicalCalculatePosition(inner[i]) != -1)
          c.Offense(c.face, "InternalLoop", "InInternal", 2, related);
      }
  });
  if (positioned) return;
  const ZYLKRNObject* related[2] = {first, second};
  c.Offense(c.face, "LoopLoop", "Aborted", 2, related);
}

}  // namespace

void ZYLCXVolume::CheckUp(ZYLCX_CHECKUP* reporter) {
  if (!ZYLCXCheckUpHead(this, reporter)) return;
  ZYLSubdVolume* subd = GetSubdVolume();
  if (!subd) return;
  const VolumeUnderCheckUp current(this);
  subd->CheckUp(reporter);
}

void ZYLSubdVolume::CheckUp(ZYLCX_CHECKUP* reporter) {
  const ZYLCXLocatedDomains& domains = GetDomains();
  if (domains.Size() == 0)
    reporter->PotDeVin(ZYLCX_CHECKUP::CategoryTopology, GetClass(), "Volume", "WithoutShell", 0, nullptr, 0, nullptr,
                       0, nullptr);
  for (int32_t i = 0; i < domains.Size(); ++i)
    if (ZYLCXDomain* domain = domains[i]) domain->CheckUp(reporter);
}

void ZYLCXFace::CheckUp(ZYLCX_CHECKUP* reporter) {
  if (!ZYLCXCheckUpHead(this, reporter)) return;
  if (ZYLSubdFaceSurface* subd = GetSubdFace()) subd->CheckUp(reporter);
}

void ZYLSubdBoundingFace::CheckUp(ZYLCX_CHECKUP* reporter) {
  auto* face = dynamic_cast<ZYLCXFace*>(GetClass());
  // Asked only while a body is under check-up. A class object that is not a ZYLCXFace leaves face
  // null, which counts as incoherent too.
  if (ZYLCXBody* current = ZYLCXBody::CheckupCurrentActive) {
    const ZYLKRNObject* related[1] = {current};
    if (face && face->GetActiveBody() == current)
      reporter->Respect(face, "ActiveBody", 1, related, 0, nullptr, 0, nullptr);
    else
      reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, face, "ActiveBody", "Incoherent", 1, related, 0, nullptr, 0,
                        nullptr);
  }
  FaceCheck c{face, GetSurface(), reporter};
  ZYLCXEdgeDomain* outer = GetFirstLoop();
  // Without an outer loop there is no reference for the location and position checks below, so the
  // check-up stops.
  if (!outer) {
    reporter->Offense(ZYLCX_CHECKUP::CategoryTopology, face, "Loop", "Empty", 0, nullptr, 0, nullptr, 0, nullptr);
    return;
  }
  ZYLKRNObject* surfaceObject = const_cast<ZYLKRNObject*>(ZYLCXCheckUpObject(c.surface));
  if (!c.surface || !surfaceObject) {
    const ZYLKRNObject* related[1] = {surfaceObject};
    reporter->Offense(ZYLCX_CHECKUP::CategoryTopology, face, "Loop", "NoSurface", 1, related, 0, nullptr, 0, nullptr);
    return;
  }
  if (!ZYLCXCheckUpRead([&] { surfaceObject->CheckUp(reporter); })) {
    const ZYLKRNObject* related[1] = {surfaceObject};
    c.Offense(face, "Surface", "Aborted", 1, related);
  }

  // The domains: their locations, then their own check-ups.
  std::vector<ZYLCXEdgeDomain*> loops;
  const ZYLCXLocatedDomains& domains = GetDomains();
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* domain = nullptr;
    short location = 0;
    domains.Access(i, domain, location);
    if (!domain) continue;
    ZYLCXEdgeDomain* loop = domain->CastToLoop();
    if (!loop && !domain->CastToVertexInFace()) {
      const ZYLKRNObject* related[1] = {domain};
      const int32_t rank = i + 1;
      c.Offense(face, "Domain", "InvalidDomain", 1, related, 1, &rank);
      return;
    }
    domain->CheckUp(reporter);
    const ZYLKRNObject* related[1] = {domain};
    if (!loop) {
      if (location != 2) c.Offense(face, "VertexInFace", "Full", 1, related);
      continue;
    }
    loops.push_back(loop);
    if (loop == outer && location != 1) c.Offense(face, "Loop", "FirstOuter", 1, related);
    if (loop != outer && location != -1) {
      // This rank counts loops, not domains: with a vertex in face, the outer loop and a misplaced
      // inner loop in that order, the inner loop gets rank 2 though it is the third domain.
      const int32_t rank = static_cast<int32_t>(loops.size());
      c.Offense(face, "Loop", "IfNotFirstInner", 1, related, 1, &rank);
    }
  }

  // Each loop: a closed chain whose consecutive edges share a vertex, and
  // p-curves on the face's surface.
  for (ZYLCXEdgeDomain* loop : loops) {
    const std::vector<ZYLSubdBoundingEdge*> chain = ClosedChainOf(loop);
    // An open chain ends the check-up of the whole face: later loops, the p-curve summary and the
    // loop positions are not reached.
    if (chain.empty()) {
      reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, loop, "AdjacentEdges", "NoEdge", 0, nullptr, 0, nullptr, 0,
                        nullptr);
      return;
    }
    for (size_t k = 0; k < chain.size(); ++k) {
      // The modulo closes the ring: 3 edges give the pairs 0-1, 1-2 and 2-0. A loop of one edge is
      // its own next and has no pair to compare.
      ZYLSubdBoundingEdge* next = chain[(k + 1) % chain.size()];
      if (next != chain[k]) CheckConsecutiveEdges(c, loop, chain[k], next);
    }
    CheckPCurves(c, loop, chain);
  }
  const ZYLKRNObject* surfaceRelated[1] = {surfaceObject};
  const int32_t nbLoops = static_cast<int32_t>(loops.size());
  if (c.failures != 0) {
    const int32_t integers[3] = {nbLoops, c.soundEdges, c.failures};
    c.Offense(face, "PCurveOnSurface", "Failed", 1, surfaceRelated, 3, integers);
  } else {
    const int32_t integers[2] = {nbLoops, c.soundEdges};
    reporter->Respect(face, "PCurveOnSurface", 1, surfaceRelated, 2, integers, 0, nullptr);
  }

  std::vector<ZYLCXEdgeDomain*> inner;
  for (ZYLCXEdgeDomain* loop : loops)
    if (loop != outer) inner.push_back(loop);
  CheckLoopPositions(c, outer, std::move(inner));

  if (GetNbFlatten() != 0 || GetOriVsClass() != 2) c.Offense(face, "BoundingFace", "BooleanData");
  if (GetIsoDimContentsCount() != 0 || GetLowerDimContentsCount() != 0)
    c.Offense(face, "BoundingFace", "BooleanDataDimContents");
  if (GetConfusedFace()) c.Offense(face, "BoundingFace", "BooleanDataConfused");
  if (!BoundaryAutoIntersectionWanted()) return;
  ZYLSubdBoolean crossing = ZYLSubdFalse;
  // A search that fails reports nothing, and a crossing that is found is raised as a PotDeVin, not
  // as an offence.
  if (ZYLCXCheckUpRead([&] { crossing = CheckBoundarySelfIntersection(); }) && crossing == ZYLSubdTrue)
    reporter->PotDeVin(ZYLCX_CHECKUP::CategoryGeometry, face, "BoundingFace", "AutoIntersection", 0, nullptr, 0,
                       nullptr, 0, nullptr);
}
