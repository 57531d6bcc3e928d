// The inventories of the subdivision objects that stand in the topology
// tree (ZYLKetchup.h): the volume, the bounding face, the bounding edge
// (its whole chain) and the bounding vertex. Their lines carry the
// object's address, every digit of it.
#include <string>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCurve.h"
#include "ZYLGeoParams.h"
#include "ZYLKetchup.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdVertex.h"
#include "ZYLSubdVolume.h"
#include "ZYLSurface.h"

namespace {

// Walks volumes, faces, edges and vertices from parent to child and, at each object, either
// registers it with KetchupServer or prints an indented text line. KetchupServer::Builds() selects
// the mode: when true, objects are created, linked and given their geometry; otherwise lines are
// dumped. Children are visited one level deeper, while the class cell of a face or edge is written
// at its owner's level. The edge walk follows the uses of its edge domain and visits the start and
// end vertices of each use. A null prefix counts as empty.
std::string ZYLSubdInventoryStart(int level, const char* prefix) {
  return " " + KetchupIndent(level) + (prefix ? prefix : "");
}

// Tag 0 stands for an absent object in the printed lines: a face with only a left shell tagged 12
// shows Shell(12,0).
uint32_t ZYLSubdInventoryTag(const ZYLCXTopology* object) { return object ? object->GetPersistentTag() : 0u; }

}  // namespace

void ZYLSubdVolume::Inventory(int level, const char* prefix) {
  if (KetchupServer::Builds())
    KetchupServer::CreateOn(this);
  else
    KetchupServer::DumpInventoryLine(this, ZYLSubdInventoryStart(level, prefix) +
                                               KetchupFormat("SubdVolume %s NbShell=%d", KetchupAddress(this).c_str(),
                                                             _domains.Size()));
  // Null slots are skipped but keep their rank: with the second of three domains null, the
  // children are labelled [1] and [3], while NbShell still prints 3.
  for (int32_t i = 0; i < _domains.Size(); ++i)
    if (ZYLCXDomain* domain = _domains[i]) {
      domain->Inventory(level + 1, KetchupFormat("[%d]", i + 1).c_str());
      KetchupServer::LinkChild(_class, domain, KetchupServer::SensUnknown);
    }
}

void ZYLSubdBoundingFace::Inventory(int level, const char* prefix) {
  ZYLCXCell* const cell = GetClass();
  // Null when the face has no class cell or the cell is not a face; the printed line does not
  // depend on it.
  ZYLCXFace* const face = cell ? cell->CastToFace() : nullptr;
  ZYLSurface* const surface = GetSurface();
  ZYLCXLoop* const first = GetFirstLoop();
  const ZYLCXLocatedDomains& domains = GetDomains();
  if (KetchupServer::Builds()) {
    KetchupServer::CreateOn(face);
    // The surface is attached to the class face rather than to the bounding face, so without a
    // class face it is not attached.
    if (face) KetchupServer::AttachGeometry(face, surface, KetchupServer::SensOf(face->GetGeometryOrientation()));
    KetchupServer::CreateOn(static_cast<ZYLSubdFace*>(this));
    // The first loop's orientation gives the sense for every domain linked below; the value 2 is
    // passed when there is no loop.
    const KetchupServer::Sens sens = KetchupServer::SensOf(first ? first->GetOriVsFace() : 2);
    KetchupServer::LinkChild(face, first, sens);
    // The first loop was linked just above, so it is passed over here to avoid a second link.
    for (int32_t i = 0; i < domains.Size(); ++i)
      if (domains[i] != first) KetchupServer::LinkChild(face, domains[i], sens);
  } else {
    KetchupServer::DumpInventoryLine(
        this, ZYLSubdInventoryStart(level, prefix) +
                  KetchupFormat("BoundingFace %s %s Shell(%u,%u) %s/Shared", KetchupAddress(this).c_str(),
                                KetchupObject(surface).c_str(), ZYLSubdInventoryTag(GetLeftShell()),
                                ZYLSubdInventoryTag(GetRightShell()), KetchupBORI(GetOriVsShared()).c_str()));
    // The class face gets its own line right after the bounding face, at the same level, with the
    // orientation between the two as prefix.
    if (face) face->InventoryLine(level, (KetchupORI(GetOriVsClass()) + "/Class ").c_str());
  }
  // The first loop is the first domain: the others follow it.
  if (first) first->Inventory(level + 1, "");
  // Skipping the first loop keeps it from being listed twice, since it also belongs to the
  // domains.
  for (int32_t i = 0; i < domains.Size(); ++i)
    if (domains[i] && domains[i] != first) domains[i]->Inventory(level + 1, "");
}

void ZYLSubdBoundingEdge::Inventory(int level, const char* prefix) {
  ZYLCXEdgeDomain* const domain = RetrieveEdgeDomain();
  // A broken ring cannot make the walk endless: one turn at most.
  const int32_t uses = domain ? domain->GetNbRingUses() : 1;
  ZYLSubdBoundingEdge* use = this;
  // The count is raised to at least 1, so this edge is listed even if the domain reports no uses.
  // With a count of 3 the ranks run from 1 to 3, unless the chain ends or comes back to this edge
  // earlier.
  for (int32_t rank = 1; use && rank <= (uses > 0 ? uses : 1); ++rank) {
    ZYLCXCell* const cell = use->GetClass();
    ZYLCXEdge* const edge = cell ? cell->CastToEdge() : nullptr;
    ZYLCurve* const curve = use->GetSupportCurve();
    ZYLSubdBoundingVertex* const start = use->GetStart();
    ZYLSubdBoundingVertex* const end = use->GetEnd();
    const std::string classPrefix = KetchupORI(use->GetOriVsClass()) + "/Class ";
    if (KetchupServer::Builds()) {
      KetchupServer::CreateOn(use);
      KetchupServer::LinkChild(domain, use, KetchupServer::SensOf(use->GetOriVsEdgeDomain()));
      KetchupServer::AttachGeometry(use, curve, KetchupServer::SensUnknown);
    } else {
      std::string ends;
      // The UV pair is worked out only when both ends have a support point and the use has a
      // pcurve; otherwise the text stays empty and the line is printed without it.
      if (start && end && start->GetSupportPoint() && end->GetSupportPoint() && use->ReturnPCurve()) {
        ZYLSurParam first, last;
        // Ratios 0 and 1 give the two extremities of the use. The format rounds to whole numbers,
        // so 12.6 prints as 13.
        use->EvaluateGeometricalMiddle(0., first);
        use->EvaluateGeometricalMiddle(1., last);
        ends = KetchupFormat("PoecUV [(%.0f,%.0f),(%.0f,%.0f)] ", first.GetParamU(), first.GetParamV(),
                             last.GetParamU(), last.GetParamV());
      }
      KetchupServer::DumpInventoryLine(
          use, " " + KetchupIndent(level) +
                   KetchupFormat("[%d]%s %s/Loop BoundingEdge %s %s %s", rank, prefix ? prefix : "",
                                 KetchupORI(use->GetOriVsEdgeDomain()).c_str(), KetchupAddress(use).c_str(),
                                 KetchupObject(curve).c_str(), ends.c_str()));
    }
    // From here to the links both modes run the same code: the called inventories test the mode
    // themselves, and the children are inventoried before they are linked to the use.
    if (edge) edge->Inventory(level, classPrefix.c_str());
    if (start) start->Inventory(level + 1, "Start  ");
    if (end) end->Inventory(level + 1, "Ending ");
    KetchupServer::LinkChild(use, edge, KetchupServer::SensOf(use->GetOriVsClass()));
    KetchupServer::LinkChild(use, start, KetchupServer::SensUnknown);
    KetchupServer::LinkChild(use, end, KetchupServer::SensUnknown);
    use = use->GetNextInEdgeDomain();
    // Coming back to the starting use closes the ring, so no use is listed twice even when the
    // domain's count is larger than the ring.
    if (use == this) break;
  }
}

void ZYLSubdBoundingVertex::Inventory(int level, const char* prefix) {
  ZYLCXCell* const cell = GetClass();
  ZYLCXVertex* const vertex = cell ? cell->CastToVertex() : nullptr;
  ZYLPoint* const point = GetSupportPoint();
  if (KetchupServer::Builds()) {
    KetchupServer::CreateOn(this);
    KetchupServer::CreateOn(vertex);
    KetchupServer::LinkChild(this, vertex, KetchupServer::SensUnknown);
    KetchupServer::AttachGeometry(this, point, KetchupServer::SensUnknown);
    // Building ends here; the texts below serve only the printed line.
    return;
  }
  // Both texts stay empty when the vertex has no support point, and the line is still printed.
  std::string pointText, coordinates;
  if (point) {
    // A point on edge curve is shown by its tag and use count; any other point goes through the
    // general object text. The coordinates are added in both cases.
    if (ZYLPointOnEdgeCurve* const poec = ReturnPOEC())
      pointText = KetchupFormat("POEC=%u%s ", poec->GetPersistentTag(), KetchupUseCount(poec->GetUseCount()).c_str());
    else
      pointText = KetchupObject(point);
    const ZYLMathPoint at = point->GetMathPoint();
    coordinates = KetchupFormat("(%.0f, %.0f, %.0f)", at.GetX(), at.GetY(), at.GetZ());
  }
  KetchupServer::DumpInventoryLine(
      this, ZYLSubdInventoryStart(level, prefix) +
                KetchupFormat("BoundingVertex %s %s/Edge Vertex=%u %s %s", KetchupAddress(this).c_str(),
                              KetchupORI(static_cast<short>(GetOriVsEdge())).c_str(), ZYLSubdInventoryTag(vertex), pointText.c_str(),
                              coordinates.c_str()));
}
