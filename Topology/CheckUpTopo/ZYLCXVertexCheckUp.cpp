// The vertex's check-up: its geometry is a macro point holding the
// support points of its subdivision vertices; the vertices in a face or in
// a volume hand over to their vertex.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXCheckUpTools.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLMacroPoint.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdVertex.h"

// Walks the subdivision vertices and looks up the support point of each in the macro point, then
// walks the macro point the other way to find points that no subdivision vertex uses. Without a
// macro point neither walk is possible, so that case is reported and ends the check.
void ZYLCXVertex::CheckUp(ZYLCX_CHECKUP* reporter) {
  if (!ZYLCXCheckUpHead(this, reporter)) return;
  ZYLPoint* point = GetPoint();
  auto* macro = dynamic_cast<ZYLMacroPoint*>(point);
  ZYLKRNObject* macroObject = const_cast<ZYLKRNObject*>(ZYLCXCheckUpObject(macro));
  if (!macro || !macroObject) {
    const ZYLKRNObject* related[1] = {ZYLCXCheckUpObject(point)};
    reporter->Offense(ZYLCX_CHECKUP::CategoryTopology, this, "Basics", "NoMacroPoint", 1, related, 0, nullptr, 0,
                      nullptr);
    return;
  }
  macroObject->CheckUp(reporter);
  // Points on an edge curve go to a, points on a surface to b, and everything else, a null point
  // included, to c. These totals serve only the closing report.
  int32_t a = 0, b = 0, c = 0;
  const int count = macro->GetNumberOfPoints();
  // Points of the macro point are numbered from 1 to count inclusive, while the occurrences below
  // run from 0.
  for (int i = 1; i <= count; ++i) {
    ZYLPoint* p = macro->GetPoint(i);
    if (dynamic_cast<ZYLPointOnEdgeCurve*>(p))
      ++a;
    else if (dynamic_cast<ZYLPointOnSurface*>(p))
      ++b;
    else
      ++c;
  }
  int32_t ko = 0, minor = 0, found = 0;
  const int32_t nbSubd = GetNbOccurences();
  std::vector<const ZYLPoint*> supports;
  supports.reserve(static_cast<size_t>(std::max<int32_t>(nbSubd, 0)));
  for (int32_t i = 0; i < nbSubd; ++i) {
    auto* subd = dynamic_cast<ZYLSubdVertex*>(GetOccurence(i));
    if (!subd) {
      ++ko;
      continue;
    }
    // Zero lets the vertex go on to the support check. A positive answer counts as ko, a negative
    // one as minor, and either way the vertex adds nothing to supports or found.
    const int internal = subd->CheckUpInternal(this, reporter);
    if (internal != 0) {
      ++(internal > 0 ? ko : minor);
      continue;
    }
    // Starts null, so a read that assigns nothing leaves a null support, which falls through to
    // the reports below instead of being looked up.
    ZYLPoint* support = nullptr;
    ZYLCXCheckUpRead([&] { support = subd->GetSupportPoint(); });
    supports.push_back(support);
    if (support && macro->Locate(support) > 0) {
      ++found;
      continue;
    }
    // A support outside the macro point is an offense when the subdivision edge lies on an edge
    // curve; otherwise, or with no edge at all, it is reported through PotDeVin.
    ZYLSubdEdge* edge = subd->RetrieveEdge();
    if (edge && edge->IsEdgeCurve() == ZYLSubdTrue) {
      const ZYLKRNObject* related[3] = {macroObject, ZYLCXCheckUpObject(support), edge->GetClass()};
      reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, this, "PoecMacroPoint", "NotInMacroPoint", 3, related, 0,
                        nullptr, 0, nullptr);
    } else {
      const ZYLKRNObject* related[2] = {macroObject, ZYLCXCheckUpObject(support)};
      reporter->PotDeVin(ZYLCX_CHECKUP::CategoryGeometry, this, "PoecMacroPoint", "SubdNotInMacroPoint", 2, related,
                         0, nullptr, 0, nullptr);
    }
  }
  // One report at most: with ko at 2 and minor at 3, only the 2 is reported.
  if (ko > 0)
    reporter->Offense(ZYLCX_CHECKUP::CategoryGeometry, this, "SubdVertex", "NumberOfKO", 0, nullptr, 1, &ko, 0,
                      nullptr);
  else if (minor > 0)
    reporter->PotDeVin(ZYLCX_CHECKUP::CategoryGeometry, this, "SubdVertex", "NumberOfKO", 0, nullptr, 1, &minor, 0,
                       nullptr);
  // Sorted by address for the binary search below, which compares point identity and not position.
  std::sort(supports.begin(), supports.end());
  int32_t bounding = 0;
  for (int i = 1; i <= count; ++i) {
    ZYLPoint* p = macro->GetPoint(i);
    if (!dynamic_cast<ZYLPointOnEdgeCurve*>(p) && !dynamic_cast<ZYLPointOnSurface*>(p)) continue;
    if (std::binary_search(supports.begin(), supports.end(), p)) {
      ++bounding;
      continue;
    }
    const ZYLKRNObject* related[2] = {macroObject, ZYLCXCheckUpObject(p)};
    reporter->Respect(this, "PoecMacroPointNotBounding", 2, related, 0, nullptr, 0, nullptr);
  }
  // A single subdivision vertex that failed or was skipped above keeps found below nbSubd and so
  // withholds this closing report.
  if (a == bounding && found == nbSubd) {
    const ZYLKRNObject* related[1] = {macroObject};
    const int32_t integers[5] = {a, b, c, nbSubd, 0};
    reporter->Respect(this, "PoecMacroPoint", 1, related, 5, integers, 0, nullptr);
  }
}

namespace {
// Checks the domain itself first, then passes on to the vertex it holds; a null or deleted vertex
// is reported against the domain.
void CheckHeldVertex(ZYLCXDomain* domain, ZYLCXVertex* vertex, const char* subject, ZYLCX_CHECKUP* reporter) {
  if (!ZYLCXCheckUpHead(domain, reporter)) return;
  if (vertex && !vertex->IsDeleted())
    vertex->CheckUp(reporter);
  else
    reporter->Offense(ZYLCX_CHECKUP::CategoryWorkingData, domain, subject, "Empty", 0, nullptr, 0, nullptr, 0,
                      nullptr);
}
}  // namespace

void ZYLCXVertexInFace::CheckUp(ZYLCX_CHECKUP* reporter) { CheckHeldVertex(this, GetVertex(), "VertexInFace", reporter); }

void ZYLCXVertexInVolume::CheckUp(ZYLCX_CHECKUP* reporter) {
  CheckHeldVertex(this, GetVertex(), "VertexInVolume", reporter);
}
