// Whether an edge domain's chain of uses meets itself, or another chain:
// every pair of uses is checked with the ends they share (along the chain,
// or at one concrete vertex for two chains) taken as known meeting points. Raises ZYLSubdInternalError 0x2000d on an empty chain,
// a missing factory or a use without its vertices; the edge checks' own
// refusals pass through. Nothing is kept between calls.
#include <string>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXDomainSelfIntersectionSource = ZYLCX_SOURCE("EdgeDomainSelfInter");
// Width of the banners around a meeting written under the Check switch.
constexpr size_t ZYLCXDomainSelfIntersectionBanner = 67;
// Known points of one pair: two junctions at most, two points each.
constexpr int32_t ZYLCXDomainSelfIntersectionKnownCapacity = 4;

[[noreturn]] void ZYLCXDomainSelfIntersectionRaise(int line) {
  ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCXDomainSelfIntersectionSource, line);
}

uint32_t ZYLCXDomainSelfIntersectionTag(ZYLSubdBoundingEdge* use) {
  return use && use->GetClass() ? use->GetClass()->GetPersistentTag() : 0u;
}

// The meeting written between two banners under the Check switch.
void ZYLCXDomainSelfIntersectionTrace(const std::string& text) {
  if (!GetSubdDebug()->GetCheck()) return;
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  out << std::string(ZYLCXDomainSelfIntersectionBanner, '<').c_str() << "\n";
  out << text.c_str() << "\n";
  out << std::string(ZYLCXDomainSelfIntersectionBanner, '>').c_str() << "\n";
}

// The point of a use's end vertex; a missing vertex or point raises.
ZYLMathPoint ZYLCXDomainSelfIntersectionPoint(ZYLSubdBoundingVertex* vertex, int line) {
  ZYLPointOnEdgeCurve* point = vertex ? vertex->ReturnPOEC() : nullptr;
  if (!point) ZYLCXDomainSelfIntersectionRaise(line);
  return point->GetMathPoint();
}

// A single use: its ends are different concrete vertices at one place.
bool ZYLCXDomainSelfIntersectionSingle(ZYLSubdBoundingEdge* use) {
  ZYLSubdBoundingVertex* start = use->GetStartVertex();
  ZYLSubdBoundingVertex* end = use->GetEndVertex();
  if (!start || !end || !start->GetClass() || !end->GetClass()) ZYLCXDomainSelfIntersectionRaise(58);
  if (start->GetClass() == end->GetClass()) return false;
  const double resolution = ::GetFactory()->GetResolution();
  const ZYLMathPoint a = ZYLCXDomainSelfIntersectionPoint(start, 62);
  const ZYLMathPoint b = ZYLCXDomainSelfIntersectionPoint(end, 63);
  if (a.DistanceTo(b) >= resolution) return false;
  ZYLCXDomainSelfIntersectionTrace("Auto-intersection de l'edge sur une extremite " +
                                   std::to_string(ZYLCXDomainSelfIntersectionTag(use)));
  return true;
}

// The meeting of two uses written between the banners.
void ZYLCXDomainSelfIntersectionTracePair(ZYLSubdBoundingEdge* e, ZYLSubdBoundingEdge* f) {
  ZYLCXDomainSelfIntersectionTrace("Auto-intersection de l'edge " + std::to_string(ZYLCXDomainSelfIntersectionTag(e)) +
                                   " avec l'edge " + std::to_string(ZYLCXDomainSelfIntersectionTag(f)));
}

// The uses of a chain in ring order from the first, gaps (no concrete
// edge, no support) left out.
std::vector<ZYLSubdBoundingEdge*> ZYLCXDomainSelfIntersectionUses(const ZYLCXEdgeDomain& domain) {
  std::vector<ZYLSubdBoundingEdge*> uses;
  ZYLSubdBoundingEdge* head = domain.GetFirstEdge();
  for (ZYLSubdBoundingEdge* use = head; use;) {
    if (!dynamic_cast<ZYLSubdVirtualEdge*>(use)) uses.push_back(use);
    use = use->GetNextInEdgeDomain();
    if (use == head) break;
  }
  return uses;
}

}  // namespace

unsigned char ZYLCXEdgeDomain::CheckIntersection(ZYLCXEdgeDomain* other, ZYLSurface* surface,
                                                 ZYLSubdArrayCXVertexP* vertices) {
  if (!other || other == this) ZYLCXDomainSelfIntersectionRaise(__LINE__);
  const std::vector<ZYLSubdBoundingEdge*> mine = ZYLCXDomainSelfIntersectionUses(*this);
  const std::vector<ZYLSubdBoundingEdge*> its = ZYLCXDomainSelfIntersectionUses(*other);
  unsigned char met = 0;
  for (ZYLSubdBoundingEdge* e : mine)
    for (ZYLSubdBoundingEdge* f : its) {
      // Two uses of one concrete edge meet, geometry aside.
      bool pairMeets = e->GetClass() && e->GetClass() == f->GetClass();
      if (!pairMeets) {
        ZYLSubdArrayPointOnEdgeCurveP known(ZYLCXDomainSelfIntersectionKnownCapacity);
        ComputeAuthorizedPOECSForIntersection(e, f, &known, vertices);
        pairMeets = e->CheckGeometricIntersection(surface, f, &known) != 0;
      }
      if (!pairMeets) continue;
      met = 1;
      ZYLCXDomainSelfIntersectionTracePair(e, f);
    }
  return met;
}

unsigned char ZYLCXEdgeDomain::CheckWireSelfIntersection(ZYLSurface* surface) {
  ZYLSubdBoundingEdge* head = GetFirstEdge();
  if (!head || !::IsFactorySet()) ZYLCXDomainSelfIntersectionRaise(75);
  const unsigned char closed = IsClosed() ? 1 : 0;
  if (head->GetNextInEdgeDomain() == head) return ZYLCXDomainSelfIntersectionSingle(head) ? 1 : 0;
  unsigned char met = 0;
  for (ZYLSubdBoundingEdge* e = head; e->GetNextInEdgeDomain() != head; e = e->GetNextInEdgeDomain())
    for (ZYLSubdBoundingEdge* f = e->GetNextInEdgeDomain(); f != head; f = f->GetNextInEdgeDomain()) {
      // Two uses of one concrete edge meet, geometry aside.
      bool pairMeets = e->GetClass() && e->GetClass() == f->GetClass();
      if (!pairMeets) {
        ZYLSubdBoundingEdge* first = nullptr;
        ZYLSubdBoundingEdge* second = nullptr;
        ZYLSubdArrayPointOnEdgeCurveP known(ZYLCXDomainSelfIntersectionKnownCapacity);
        ComputeAuthorizedPOECSForSelfIntersection(e, f, closed, &first, &second, &known);
        if (!first || !second) ZYLCXDomainSelfIntersectionRaise(88);
        pairMeets = first->CheckGeometricIntersection(surface, second, &known) != 0;
      }
      if (!pairMeets) continue;
      met = 1;
      ZYLCXDomainSelfIntersectionTracePair(e, f);
    }
  return met;
}
