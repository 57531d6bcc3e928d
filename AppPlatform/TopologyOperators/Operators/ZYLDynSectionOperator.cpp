/*
 * Cuts a body with another body or with a surface, and gives the wires where they meet plus a
 * numbered list of their edges. A surface is first made into a temporary skin body, placed and
 * sized from the box of the body to cut. From there both forms share one path: the shells of the
 * two sides are intersected pair by pair, the wires gathered into one body, the temporary skin
 * removed and the edges listed. The edge list and the result are filled by Run, so they are empty
 * until it has succeeded.
 */
#include "ZYLDynSectionOperator.h"

#include <cmath>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDynSplitOperator.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNObject.h"
#include "ZYLMathBox.h"
#include "ZYLPlane.h"
#include "ZYLSkinOperator.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopProfile.h"
#include "ZYLTopResultScope.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr const char* SectionName = "ZYLDynSectionOperator";
// The skin of a plane reaches this far past the body's box.
constexpr double SectionMargin = 1.0;

// The body's shells: its own, and those bounding its volumes.
std::vector<ZYLShell*> ShellsOf(ZYLBody* body) {
  // The cast is not tested here because the constructors already checked it for the bodies they
  // were given.
  auto* cx = dynamic_cast<ZYLCXBody*>(body->GetImpl());
  std::vector<ZYLShell*> shells;
  // A null domain or one that is not a shell fails the casts and is passed over, so callers need
  // not test first.
  const auto add = [&](ZYLCXDomain* domain) {
    if (auto* shell = dynamic_cast<ZYLCXShell*>(domain))
      if (auto* itf = dynamic_cast<ZYLShell*>(shell->GetDomainInterface())) shells.push_back(itf);
  };
  for (int32_t i = 1; i <= cx->GetNbDomains(); ++i) {
    ZYLCXDomain* domain = cx->GetDomainImpl(i);
    // A shell standing directly in the body is taken whole; its own cells are not searched for
    // volumes.
    if (dynamic_cast<ZYLCXShell*>(domain)) {
      add(domain);
      continue;
    }
    for (int32_t k = 1; domain && k <= domain->GetNbCellUses(); ++k)
      if (ZYLCXCell* volume = domain->GetCell(k)) {
        // Domains and cell uses count from 1, but this list counts from 0.
        const ZYLCXLocatedDomains& inner = volume->GetDomainsOrNone();
        for (int32_t d = 0; d < inner.Size(); ++d) add(inner[d]);
      }
  }
  // A body holding just wires or points is refused, not treated as a section that meets nothing.
  if (shells.empty()) ZYLTopOpBadInput(SectionName, "a body without shell");
  return shells;
}

}  // namespace

ZYLDynSectionOperator::ZYLDynSectionOperator(ZYLGeoFactory* iFactory, ZYLBody* iFirst, ZYLBody* iSecond,
                                             ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _first(iFirst), _second(iSecond) {
  if (!iFactory) ZYLTopOpBadInput(SectionName, "no factory");
  for (ZYLBody* body : {iFirst, iSecond})
    if (!body || !dynamic_cast<ZYLCXBody*>(body->GetImpl())) ZYLTopOpBadInput(SectionName, "no body");
}

// Here the body to cut goes into _second, and a set _surface is what tells Run to build the first
// body itself.
ZYLDynSectionOperator::ZYLDynSectionOperator(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, ZYLBody* iBody,
                                             ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _second(iBody), _surface(iSurface) {
  if (!iFactory) ZYLTopOpBadInput(SectionName, "no factory");
  if (!iSurface) ZYLTopOpBadInput(SectionName, "no surface");
  if (!iBody || !dynamic_cast<ZYLCXBody*>(iBody->GetImpl())) ZYLTopOpBadInput(SectionName, "no body");
}

// Edges count from 1: index 1 gives _edges[0], while 0 or an index past the last gives null.
ZYLEdge* ZYLDynSectionOperator::GetEdge(int iIndex) const {
  return iIndex >= 1 && iIndex <= GetNumberOfEdges() ? _edges[static_cast<size_t>(iIndex - 1)] : nullptr;
}

int ZYLDynSectionOperator::Run() {
  // Result and edges are cleared together, so a run that fails or finds nothing shows no edges of
  // an earlier one.
  SetResult(nullptr);
  _edges.clear();
  ZYLGeoFactory* factory = GetFactory();
  ZYLTopOpConverting([&] {
    ZYLTopResultScope scope(factory);
    ZYLBody* first = _first;
    if (_surface) {
      // An offset of a plane or a quadric is that surface's kind moved.
      ZYLSurface* surface = ZYLDynSplitOperator::ExactOffset(factory, _surface);
      auto* plane = dynamic_cast<ZYLPlane*>(surface);
      const ZYLMathBox box = ZYLTopProfile::EdgeBox(_second);
      // The box places and sizes the skin, so without edges there is nothing to build it from.
      if (box.IsEmpty()) ZYLTopOpBadInput(SectionName, "a body without edges");
      if (!plane) {
        // A curved surface: its skin through the whole box (closed round a
        // cylinder, cone, sphere or torus), as the split takes it.
        const ZYLSurLimits limits = ZYLDynSplitOperator::SurfaceSpan(surface, box);
        ZYLSkinOperator skin(factory, ZYLDynSplitOperator::SurfaceOver(factory, surface, limits), limits);
        skin.Run();
        first = skin.GetResult();
      } else {
        const ZYLMathPoint low = box.GetLow(), high = box.GetHigh();
        // The square is centred on the projection of the box's centre, as the plane's origin may
        // lie far from the body.
        const ZYLSurParam c = plane->Project(ZYLMathPoint((low.GetX() + high.GetX()) / 2, (low.GetY() + high.GetY()) / 2,
                                                          (low.GetZ() + high.GetZ()) / 2));
        // Faces may bulge past their edges: the square reaches a whole
        // diagonal past the box's centre.
        const double half = (high - low).Norm() + SectionMargin;
        // Dividing by the direction's length turns a distance into a parameter step: a half of 14
        // along a direction of length 2 is 7 in u.
        const double hu = half / plane->GetFirstDirection().Norm(), hv = half / plane->GetSecondDirection().Norm();
        ZYLSkinOperator skin(factory, plane,
                             ZYLSurLimits(c.GetParamU() - hu, c.GetParamV() - hv, c.GetParamU() + hu, c.GetParamV() + hv));
        skin.Run();
        first = skin.GetResult();
      }
    }
    ZYLBody* result = nullptr;
    {
      // Each shell of one against each of the other; the wires of several
      // pairs gathered into one body.
      ZYLTopologicalOperator op(factory, GetJournal(), nullptr);
      std::vector<ZYLBody*> met;
      // A pair that does not meet gives null and adds nothing.
      for (ZYLShell* a : ShellsOf(first))
        for (ZYLShell* b : ShellsOf(_second))
          if (ZYLBody* wires = op.IntersectShells(a, b, first, _second)) met.push_back(wires);
      // A single wire body is used as it is, several are cloned into one, and none leaves the
      // result null.
      if (met.size() == 1) result = met.front();
      if (met.size() > 1) result = op.CloneBodies(met.data(), static_cast<int>(met.size()));
    }
    // The square goes; the section keeps none of its cells.
    if (first != _first) factory->Remove(dynamic_cast<ZYLKRNObject*>(first->GetImpl()));
    // Not meeting is no error: Run still returns 0, with a null result and no edges.
    if (!result) return;
    scope.DropUnreached(result);
    auto* cx = dynamic_cast<ZYLCXBody*>(result->GetImpl());
    // Domain order, then cell order, fixes the numbers GetEdge answers to. There is one entry per
    // use, so an edge used twice would be listed twice.
    for (int32_t i = 1; i <= cx->GetNbDomains(); ++i)
      if (ZYLCXDomain* wire = cx->GetDomainImpl(i))
        for (int32_t k = 1; k <= wire->GetNbCellUses(); ++k)
          if (auto* edge = dynamic_cast<ZYLCXEdge*>(wire->GetCell(k)))
            _edges.push_back(dynamic_cast<ZYLEdge*>(edge->GetCellInterface()));
    // Reached just on success; an error or the empty return above leaves the scope with nothing
    // kept.
    scope.Keep(result);
    SetResult(result);
  });
  return 0;
}

// Making the operator only checks its inputs; Run must be called before the result or edges are
// read.
ZYLDynSectionOperator* CreateHybIntersect(ZYLGeoFactory* iFactory, ZYLBody* iFirst, ZYLBody* iSecond,
                                          ZYLKRNJournalList* iJournal) {
  return new ZYLDynSectionOperator(iFactory, iFirst, iSecond, iJournal);
}

ZYLDynSectionOperator* ZYLDynCreateIntersectionSurBody(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, ZYLBody* iBody,
                                                       ZYLKRNJournalList* iJournal) {
  return new ZYLDynSectionOperator(iFactory, iSurface, iBody, iJournal);
}
