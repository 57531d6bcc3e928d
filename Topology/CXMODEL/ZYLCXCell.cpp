#include "ZYLCXCell.h"

#include <algorithm>

#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdVolume.h"
#include "ZYLSubdVertex.h"
#include "ZYLPoint.h"
#include "ZYLMacroPoint.h"
#include "ZYLGeoTypes.h"
#include "ZYLCX_POEC.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLGeometry.h"
#include "ZYLMetaClass.h"

#include "ZYLCXBody.h"
#include "ZYLCXDomain.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNError.h"
#include "ZYLKRNOutput.h"
#include "ZYLCXInterfaces.h"
#include "ZYLCell.h"
#include "ZYLTopologyErrors.h"

ZYLImplementClassNoCreate(ZYLCXCell, ZYLCXTopology, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");

ZYLCXCell::ZYLCXCell(short dimension) : ZYLCXTopology(dimension, KindCell) {}

ZYLCXCell::~ZYLCXCell() = default;

void ZYLCXUpwardIndexOutOfRange(int line) {
  ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, ZYLCX_SOURCE("UpwardTopology"), line);
}

void ZYLCXCell::Set(ZYLCXBody* body) { SetUpwardLinksComputedForBody(body); }

void ZYLCXCell::SetCellInterface(std::unique_ptr<ZYLCell> itf) {
  _interface = std::move(itf);
  SetInterface(_interface.get());
}

const ZYLCXLocatedDomains* ZYLCXCell::GetDomains() const {
  switch (GetLowDimension()) {
    case 2: {
      const ZYLSubdFaceSurface* subd = static_cast<const ZYLCXFace*>(this)->GetSubdFace();
      return subd ? &subd->GetDomains() : nullptr;
    }
    case 3: {
      const ZYLSubdVolume* subd = static_cast<const ZYLCXVolume*>(this)->GetSubdVolume();
      return subd ? &subd->GetDomains() : nullptr;
    }
    default:
      return nullptr;
  }
}

const ZYLCXLocatedDomains& ZYLCXCell::GetDomainsOrNone() const {
  static const ZYLCXLocatedDomains none;
  const ZYLCXLocatedDomains* domains = GetDomains();
  return domains ? *domains : none;
}

int32_t ZYLCXCell::GetNbDomains() const {
  const ZYLCXLocatedDomains* domains = GetDomains();
  return domains ? domains->Size() : 0;
}

ZYLCXTopology* ZYLCXCell::GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const {
  const ZYLCXLocatedDomains* domains = GetDomains();
  // A vertex has none; a face or a volume needs its located domains.
  if (GetLowDimension() == 0 || !domains) InvalidUpwardModelisation();
  ZYLCXDomain* domain = nullptr;
  short location = 0;
  domains->Access(index, domain, location);
  linkType = GetDomainLink(domain, location);
  return domain;
}

const ZYLCXLinkType& ZYLCXCell::GetDomainLink(const ZYLCXDomain* domain, short location) const {
  const bool located = (domain->GetHighDimension() == KindFaceDomain && domain->GetLowDimension() == 1) ||
                       (GetLowDimension() == 3 && domain->GetLowDimension() == 2);
  return located ? ZYLCXLinkType::GetEquivalentLocation(location) : ZYLCXLinkTypeNoAmbiguity;
}

void ZYLCXCell::AddDomainImpl(ZYLCXDomain* domain) {
  if (!domain) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Cell"), 100);
  const short dimension = GetLowDimension();
  // Only faces and volumes own domains.
  if (dimension < 2) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("Cell"), 191);
  const short kind = domain->GetHighDimension();
  const short domainDimension = domain->GetLowDimension();
  const bool fits = dimension == 2 ? (kind == KindFaceDomain && domainDimension <= 1)
                                   : (kind == KindVolumeDomain && domainDimension == 2);
  if (!fits) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("Cell"), 105);
  // A domain in space is no cell's.
  if (domain->GetLocation() == 3 || domain->GetLocation() == 4)
    ZYLTopObjInternalRaise(ZYLTopErrImpossible, ZYLCX_SOURCE("Cell"), 196);
  ZYLCXLocatedDomains* domains = MutableDomains();
  // A face handed its subdivision face away holds no domain.
  if (!domains) ZYLTopObjInternalRaise(ZYLTopErrUnavailable, ZYLCX_SOURCE("Cell"), 200);
  if ((*domains)[domain] >= 0) return;
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, dimension == 2 ? "FaceAddDomain" : "VolumeAddDomain", 1);
  domains->Add(domain, domain->GetLocation(), 1);
}

void ZYLCXCell::RemoveDomainImpl(ZYLCXDomain* domain) {
  if (!domain) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Cell"), 120);
  if (GetLowDimension() < 2) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("Cell"), 214);
  short location = 0;
  ZYLCXLocatedDomains* domains = MutableDomains();
  if (!domains) ZYLTopObjInternalRaise(ZYLTopErrUnavailable, ZYLCX_SOURCE("Cell"), 218);
  if (domains->Locate(domain, location) < 0) return;
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "RemoveDomain", 1);
  domains->Remove(domain);
}

void ZYLCXCell::AddBoundingCellImpl(ZYLCXCell* cell, short side, ZYLCXDomain* domain) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Cell"), 140);
  const short dimension = GetLowDimension();
  if (dimension == 0) Unavailable("AddBoundingCellImpl");
  // A face or a volume checks its cells itself (a face takes vertices in
  // face as well).
  if (dimension >= 2 && domain) {
    if (dimension == 2) return static_cast<ZYLCXFace*>(this)->AddBoundingCellImpl(cell, side, domain, nullptr);
    return static_cast<ZYLCXVolume*>(this)->AddBoundingCellImpl(cell, side, domain, nullptr);
  }
  if (cell->GetLowDimension() != dimension - 1) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("Cell"), 145);
  if (dimension == 1) {
    if (IsFrozen()) ZYLCX_FREEZE::Error(this, "EdgeAddBoundingCell", 0);
    // An edge binds its vertices directly: a domain is told and ignored.
    if (domain) ZYLKRNOutput::GetStandardOutput() << "ZYLCXEdge::AddBoundingCellImpl : NULL expected : IGNORED\n";
    auto* edge = static_cast<ZYLCXEdge*>(this);
    auto* vertex = static_cast<ZYLCXVertex*>(cell);
    // Any other side binds nothing.
    if (side == 1)
      edge->SetStartVertex(vertex);
    else if (side == -1)
      edge->SetEndVertex(vertex);
    return;
  }
  if (!domain) {
    ZYLKRNOutput::GetStandardOutput() << "ZYLCXCell::AddBoundingCell : NULL DOMAIN POINTER : ABORT\n";
    return;
  }
  if (dimension == 2) return static_cast<ZYLCXFace*>(this)->AddBoundingCellImpl(cell, side, domain, nullptr);
  static_cast<ZYLCXVolume*>(this)->AddBoundingCellImpl(cell, side, domain, nullptr);
}

void ZYLCXCell::RemoveBoundingCellImpl(ZYLCXCell* cell, short side) {
  if (GetLowDimension() == 2) return static_cast<ZYLCXFace*>(this)->RemoveBoundingCellImpl(cell, side);
  if (GetLowDimension() == 3) return static_cast<ZYLCXVolume*>(this)->RemoveBoundingCellImpl(cell, side);
  if (GetLowDimension() != 1) Unavailable("RemoveBoundingCellImpl");
  auto* edge = static_cast<ZYLCXEdge*>(this);
  if (!IsModifiable()) ZYLCX_FREEZE::Error(this, "EdgeAddBoundingCell", 0);
  if (side == 1) {
    edge->SetStartVertex(nullptr);
  } else if (side == -1) {
    edge->SetEndVertex(nullptr);
  } else {
    if (cell && edge->GetStartVertex() == cell) edge->SetStartVertex(nullptr);
    if (cell && edge->GetEndVertex() == cell) edge->SetEndVertex(nullptr);
  }
}

void ZYLCXCell::ApplyTransformation(const ZYLMathTransformation&) { Unavailable("ApplyTransformation"); }

int32_t ZYLCXCell::GetNumberOfDownwardLinks(int) const { return GetNbDomains(); }

int32_t ZYLCXCell::GetNumberOfUpwardLinks(int) const {
  switch (GetLowDimension()) {
    case 0:
      return static_cast<const ZYLCXVertex*>(this)->GetVertexUsers().Size();
    case 2:
      return static_cast<const ZYLCXFace*>(this)->GetShells().Size();
    case 3:
      return static_cast<const ZYLCXVolume*>(this)->GetLumps().Size();
    default:
      return 0;  // the edge answers for itself
  }
}

ZYLCXTopology* ZYLCXCell::GetUpwardLink(int32_t index, ZYLCXLinkType& linkType) const {
  switch (GetLowDimension()) {
    case 0:
      return static_cast<const ZYLCXVertex*>(this)->GetVertexUsers().Access(index, linkType);
    case 2: {
      // Without subdivision face the out arguments stay as they are.
      const ZYLSubdFaceSurface* subd = static_cast<const ZYLCXFace*>(this)->GetSubdFace();
      return subd ? subd->GetShellUses().Access(index, linkType) : nullptr;
    }
    case 3:
      linkType = ZYLCXLinkTypeNoAmbiguity;
      return static_cast<const ZYLCXVolume*>(this)->GetLumps().Access(index);
    default:
      InvalidUpwardModelisation();
  }
}

namespace {

// The forbidden marker and the invalid types raise first.
void CheckLinkType(const ZYLCXLinkType& linkType) {
  if (linkType.GetTypeBits() > ZYLCXLinkType::Side) ZYLCXLinkType::InvalidContext();
}

// The forms a vertex admits: an edge by a side link, a vertex in face or
// in volume with no ambiguity.
bool AdmittedByVertex(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) {
  if (upper->CastToCell(1)) return linkType.GetTypeBits() == ZYLCXLinkType::Side;
  const int32_t type = upper->GetType();
  return linkType == ZYLCXLinkTypeNoAmbiguity &&
         (type == ZYLCXVertexInFace::TypeNumber || type == ZYLCXVertexInVolume::TypeNumber);
}

// A volume admits its lumps with no ambiguity.
ZYLCXLump* AdmittedByVolume(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) {
  if (upper->GetType() != ZYLCXLump::TypeNumber || !(linkType == ZYLCXLinkTypeNoAmbiguity))
    ZYLCXTopology::InvalidUpwardModelisation();
  return static_cast<ZYLCXLump*>(upper);
}

// A face admits its shells by an orientation link; answers the shell and
// the orientation (1 or -1).
ZYLCXShell* AdmittedByFace(ZYLCXTopology* upper, const ZYLCXLinkType& linkType, short& orientation) {
  if (upper->GetType() != ZYLCXShell::TypeNumber || linkType.GetTypeBits() != ZYLCXLinkType::Orientation)
    ZYLCXTopology::InvalidUpwardModelisation();
  orientation = linkType.GetOrientation();
  if (orientation != 1 && orientation != -1) ZYLCXTopology::InvalidUpwardModelisation();
  return static_cast<ZYLCXShell*>(upper);
}

}  // namespace

void ZYLCXCell::AddUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) {
  if (!upper) InvalidUpwardModelisation();
  CheckLinkType(linkType);
  switch (GetLowDimension()) {
    case 0: {
      ZYLCXUpwardVertex& users = static_cast<ZYLCXVertex*>(this)->MutableVertexUsers();
      if (users.Locate(upper, linkType) >= 0) return ZYLCXLinkType::AlreadyDone(this, upper);
      if (!AdmittedByVertex(upper, linkType)) InvalidUpwardModelisation();
      users.Add(upper, linkType);
      return;
    }
    case 2: {
      short orientation = 0;
      ZYLCXShell* shell = AdmittedByFace(upper, linkType, orientation);
      // The uses live in the subdivision face (none: refused).
      ZYLSubdFaceSurface* subd = static_cast<ZYLCXFace*>(this)->GetSubdFace();
      if (!subd) InvalidUpwardModelisation();
      if (subd->GetShellUses().Locate(shell, linkType) < 0)
        subd->GetShellUses().Add(shell, linkType);
      else
        ZYLCXLinkType::AlreadyDone(this, upper);
      // The shell takes the side of its orientation; one there before is
      // replaced.
      ZYLCXShell* side = orientation == 1 ? subd->GetLeftShell() : subd->GetRightShell();
      if (side) ZYLCXLinkType::AlreadyDone(this, side);
      if (orientation == 1)
        subd->SetLeftShell(shell);
      else
        subd->SetRightShell(shell);
      return;
    }
    case 3: {
      ZYLCXLump* lump = AdmittedByVolume(upper, linkType);
      ZYLCXUpwardVolume& lumps = static_cast<ZYLCXVolume*>(this)->MutableLumps();
      if (lumps.Locate(lump) >= 0) return ZYLCXLinkType::AlreadyDone(this, upper);
      lumps.Add(lump);
      return;
    }
    default:
      InvalidUpwardModelisation();
  }
}

void ZYLCXCell::RemoveUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) {
  if (!upper) InvalidUpwardModelisation();
  CheckLinkType(linkType);
  switch (GetLowDimension()) {
    case 0: {
      ZYLCXUpwardVertex& users = static_cast<ZYLCXVertex*>(this)->MutableVertexUsers();
      if (users.Locate(upper, linkType) < 0) return ZYLCXLinkType::AlreadyDone(this, upper);
      if (!AdmittedByVertex(upper, linkType)) InvalidUpwardModelisation();
      users.Remove(upper, linkType);
      return;
    }
    case 2: {
      short orientation = 0;
      ZYLCXShell* shell = AdmittedByFace(upper, linkType, orientation);
      ZYLSubdFaceSurface* subd = static_cast<ZYLCXFace*>(this)->GetSubdFace();
      if (!subd) InvalidUpwardModelisation();
      if (subd->GetShellUses().Locate(shell, linkType) >= 0)
        subd->GetShellUses().Remove(shell, linkType);
      else
        ZYLCXLinkType::AlreadyDone(this, upper);
      if (orientation == 1 && subd->GetLeftShell() == shell) subd->SetLeftShell(nullptr);
      if (orientation == -1 && subd->GetRightShell() == shell) subd->SetRightShell(nullptr);
      return;
    }
    case 3: {
      ZYLCXLump* lump = AdmittedByVolume(upper, linkType);
      ZYLCXUpwardVolume& lumps = static_cast<ZYLCXVolume*>(this)->MutableLumps();
      if (lumps.Locate(lump) < 0) return ZYLCXLinkType::AlreadyDone(this, upper);
      lumps.Remove(lump);
      return;
    }
    default:
      InvalidUpwardModelisation();
  }
}

int ZYLCXCell::DOWNWARD(ZYLCXDOWN_DATA& scan) {
  if (scan.BeginLevel(this)) return 0;
  const short dimension = GetLowDimension();
  if (dimension == 0) {
    if (scan.GetScan() == ScanFreeze) FreezeSupport(static_cast<ZYLCXVertex*>(this)->GetOwnPoint());
    if (scan.GetAction() == ActionMakeUpwardLinks) static_cast<ZYLCXVertex*>(this)->SetCleanedTwin(ZYLSubdFalse);
  }
  // A face's surface is frozen first in a freeze scan: faces carry no
  // surface of their own yet.
  const int32_t n = GetNumberOfDownwardLinks();
  for (int32_t i = 0; i < n; ++i) {
    ZYLCXLinkType link;
    ZYLCXTopology* child = GetDownwardLink(i, link);
    // A volume hands its shells' locations whatever the scan.
    if (const int result = scan.Follow(this, child, link, dimension == 3 ? 1 : 0)) return result;
  }
  scan.EndLevel(this);
  return 0;
}

int ZYLCXCell::UPWARD(ZYLCXUP_DATA& scan) {
  if (scan.BeginLevel(this)) return 0;
  const int32_t n = GetNumberOfUpwardLinks();
  for (int32_t i = n - 1; i >= 0; --i) {
    ZYLCXLinkType link;
    ZYLCXTopology* parent = GetUpwardLink(i, link);
    if (const int result = scan.Follow(this, parent, link)) return result;
  }
  // A touched face touches its first loop as well.
  if (scan.GetAction() == ActionTouch && GetLowDimension() == 2)
    if (const ZYLCXLocatedDomains* domains = GetDomains())
      if (ZYLCXDomain* loop = domains->FirstLoopFound()) loop->SetTouched(1);
  scan.EndLevel(this);
  return 0;
}

void ZYLCXCell::FreezeSupport(ZYLBaseUnknown* geometry) {
  ZYLKRNObject* support = geometry ? ZYLKRNObject::FromInterface(geometry) : nullptr;
  if (support && !support->IsPermanentFrozen()) support->PermanentFrozen();
}

// --- edge

ZYLImplementClassNoCreate(ZYLCXEdge, ZYLCXCell, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");
ZYLCGAMEM_DEFINE_POOL(ZYLCXEdge, 200)

ZYLCXEdge::ZYLCXEdge() : ZYLCXCell(1) { SetCellInterface(ZYLCXMakeCellInterface(this)); }

ZYLCXEdge::~ZYLCXEdge() {
  // The free use the edge made goes with it; its vertices may be gone
  // already (a container deletes its objects in any order).
  if (_supportUse) _supportUse->AbandonClasses();
}

ZYLCXTopology* ZYLCXEdge::GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const {
  if (index == 0 && _start) {
    linkType = ZYLCXLinkTypeSideLeft;
    return _start;
  }
  if (index == (_start ? 1 : 0) && _end) {
    linkType = ZYLCXLinkTypeSideRight;
    return _end;
  }
  InvalidUpwardModelisation();
}

namespace {

// An occurrence of the edge that stands for an upward link: a bounding
// edge of an edge domain (bounding flag, edge curve, edge domain set).
// (Only edge curves answer IsEdgeCurve true: no dynamic cast on this path
// of every upward scan.)
ZYLSubdBoundingEdge* UpwardUse(ZYLSubdOccurence* occurrence) {
  if (occurrence->GetDimension() != 1) return nullptr;
  auto* edge = static_cast<ZYLSubdEdge*>(occurrence);
  if (edge->IsEdgeCurve() != ZYLSubdTrue || !edge->IsBoundingOccurence()) return nullptr;
  auto* use = static_cast<ZYLSubdEdgeCurve*>(edge);
  return use->RetrieveEdgeDomain() ? use : nullptr;
}

// The edge's link to upper: a loop or a wire by a bounding-edge link (the
// bounding edge answered), else InvalidUpwardModelisation.
ZYLSubdBoundingEdge* AdmittedByEdge(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) {
  if (!upper) ZYLCXTopology::InvalidUpwardModelisation();
  if (linkType.GetTypeBits() > ZYLCXLinkType::Side) ZYLCXLinkType::InvalidContext();
  const int32_t type = upper->GetType();
  if (type != ZYLCXLoop::TypeNumber && type != ZYLCXWire::TypeNumber) ZYLCXTopology::InvalidUpwardModelisation();
  if (linkType.GetTypeBits() != ZYLCXLinkType::SubdBoundingEdge) ZYLCXTopology::InvalidUpwardModelisation();
  ZYLSubdBoundingEdge* use = linkType.GetSubdBoundingEdge();
  if (!use) ZYLCXTopology::InvalidUpwardModelisation();
  return use;
}

}  // namespace

int32_t ZYLCXEdge::GetNumberOfUpwardLinks(int stopAtFirst) const {
  int32_t n = 0;
  ZYLSubdOccurence* const* occurrences = OccurenceData();
  for (int32_t i = GetNbOccurences() - 1; i >= 0; --i)
    if (UpwardUse(occurrences[i]) && (++n, stopAtFirst)) return 1;
  return n;
}

ZYLCXTopology* ZYLCXEdge::GetUpwardLink(int32_t index, ZYLCXLinkType& linkType) const {
  int32_t at = index;
  ZYLSubdOccurence* const* occurrences = OccurenceData();
  if (at >= 0)
    for (int32_t i = GetNbOccurences() - 1; i >= 0; --i) {
      ZYLSubdBoundingEdge* use = UpwardUse(occurrences[i]);
      if (!use || at-- != 0) continue;
      linkType = ZYLCXLinkType(use);
      return use->RetrieveEdgeDomain();
    }
  InvalidUpwardModelisation();
}

void ZYLCXEdge::AddUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) {
  ZYLSubdBoundingEdge* use = AdmittedByEdge(upper, linkType);
  if (!use->IsBoundingOccurence()) InvalidUpwardModelisation();
  LinkOccurence(use);
  // Each end of the use that is its own, with a vertex cell, is an
  // occurrence of that vertex.
  for (ZYLSubdBoundingVertex* end : {use->GetStartVertex(), use->GetEndVertex()})
    if (end && end->GetEdge() == use)
      if (ZYLCXCell* vertex = end->GetClass()) vertex->LinkOccurence(end);
}

void ZYLCXEdge::RemoveUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) {
  AdmittedByEdge(upper, linkType)->RemoveBackwardLinks();
}

int ZYLCXEdge::DOWNWARD(ZYLCXDOWN_DATA& scan) {
  if (scan.BeginLevel(this)) return 0;
  if (scan.GetScan() == ScanFreeze) {
    FreezeSupport(_startPoint);
    FreezeSupport(_endPoint);
    FreezeSupport(_curve);
  }
  // The vertices go with their real sides whatever the scan.
  if (_start)
    if (const int result = scan.Follow(this, _start, ZYLCXLinkTypeSideLeft, 1)) return result;
  if (_end)
    if (const int result = scan.Follow(this, _end, ZYLCXLinkTypeSideRight, 1)) return result;
  scan.EndLevel(this);
  return 0;
}

int ZYLCXEdge::UPWARD(ZYLCXUP_DATA& scan) {
  if (scan.BeginLevel(this)) return 0;
  // The uses from the last occurrence to the first: the links in order,
  // in one walk (a use that leaves on the way only shifts those passed).
  for (int32_t i = GetNbOccurences() - 1; i >= 0; --i) {
    if (i >= GetNbOccurences()) continue;
    ZYLSubdBoundingEdge* use = UpwardUse(OccurenceData()[i]);
    if (!use) continue;
    const ZYLCXLinkType link(use);
    if (const int result = scan.Follow(this, use->RetrieveEdgeDomain(), link)) return result;
  }
  scan.EndLevel(this);
  return 0;
}

void ZYLCXEdge::SetStartVertex(ZYLCXVertex* vertex, int mode) {
  SetVertex(_start, vertex, ZYLCXLinkTypeSideLeft, "SetStartVertex", true, mode);
}
void ZYLCXEdge::SetEndVertex(ZYLCXVertex* vertex, int mode) {
  SetVertex(_end, vertex, ZYLCXLinkTypeSideRight, "SetEndVertex", false, mode);
}

namespace {

ZYLMacroPoint* MacroPointOf(const ZYLCXVertex* vertex) {
  ZYLPoint* point = vertex ? vertex->GetPoint() : nullptr;
  return point && point->IsATypeOf(ZYLGeoCode::MacroPoint) ? static_cast<ZYLMacroPoint*>(point) : nullptr;
}

}  // namespace

void ZYLCXEdge::SetVertex(ZYLCXVertex*& field, ZYLCXVertex* vertex, const ZYLCXLinkType& side, const char* operation,
                          bool start, int mode) {
  if (field == vertex) return;
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, operation, 1);
  // The edge curves' subdivision vertices at that end, and the uses in
  // edge domains, counted.
  std::vector<ZYLSubdBoundingVertex*> ends;
  int32_t inDomains = 0;
  ZYLSubdOccurence* const* occurrences = OccurenceData();
  for (int32_t i = 0; i < GetNbOccurences(); ++i) {
    if (occurrences[i]->GetDimension() != 1) continue;
    auto* subd = static_cast<ZYLSubdEdge*>(occurrences[i]);
    if (subd->IsEdgeCurve() != ZYLSubdTrue) continue;
    const short along = subd->GetOriVsClass() == 1 ? _orientation : static_cast<short>(-_orientation);
    if (ZYLSubdBoundingVertex* end = (along == 1) == start ? subd->GetStartVertex() : subd->GetEndVertex())
      ends.push_back(end);
    if (static_cast<ZYLSubdEdgeCurve*>(subd)->RetrieveEdgeDomain()) ++inDomains;
  }
  // Every refusal before the first change: the usage check, then the new
  // vertex's link.
  CheckTopologyUsage(inDomains);
  if (vertex) vertex->AddedInto(this, side);
  for (ZYLSubdBoundingVertex* end : ends) end->SetClass(vertex);
  ZYLCXVertex* old = field;
  if (ZYLPointOnEdgeCurve* point = start ? _startPoint : _endPoint; point && mode != 0) {
    ZYLMacroPoint* from = MacroPointOf(old);
    ZYLMacroPoint* to = MacroPointOf(vertex);
    if (from != to && ZYLCX_POEC::IsOn()) {
      if (to) to->Append(point);
      if (from && mode != 2) from->Remove(point);
    }
  }
  field = vertex;
  if (old) old->RemovedFrom(this, side, 0);
}

void ZYLCXEdge::CheckTopologyUsage(int32_t n) {
  if (n == -1) {
    if (!GetActiveBody()) return;  // the upward links are not computed
    n = GetNumberOfUpwardLinks();
  }
  if (static_cast<uint32_t>(n) == GetTopologyUsage()) return;
  if (!ZYLKRNDebug::CheckUpwardLinksIsOn()) return;
  ZYLKRNOutput& out = ZYLKRNOutput::GetErrorOutput();
  out << "\n\n *** Edge " << GetPersistentTag() << " : Redefinition unable to achieve, "
      << " *** Please report it to your favorite VorIrezuverovoZivuvar' guy.\n"
      << " ***  Number Of EdgeDomain  : expecting = " << GetTopologyUsage() << " found = " << n << "\n\n";
  // The model is inconsistent: the caller gets the error (the process is
  // never ended here).
  ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_SOURCE("Edge"), 88);
}

ZYLCXShell* ZYLCXCell::GetLeftShell() const {
  if (GetLowDimension() != 2) return nullptr;
  ZYLSubdFaceSurface* subd = static_cast<const ZYLCXFace*>(this)->GetSubdFace();
  return subd ? subd->GetLeftShell() : nullptr;
}

ZYLCXShell* ZYLCXCell::GetRightShell() const {
  if (GetLowDimension() != 2) return nullptr;
  ZYLSubdFaceSurface* subd = static_cast<const ZYLCXFace*>(this)->GetSubdFace();
  return subd ? subd->GetRightShell() : nullptr;
}

void ZYLCXCell::InvertSide(ZYLCXEdge* edge, short side) {
  if (GetLowDimension() != 0) Unavailable("InvertSide");
  static_cast<ZYLCXVertex*>(this)->MutableVertexUsers().InvertSide(edge, side, 1);
}

void ZYLCXCell::LinkOccurence(ZYLSubdOccurence* occurrence) {
  const short dimension = GetLowDimension();
  if (!occurrence)
    ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("BuildLinkOccurence"), dimension == 0 ? 56 : 190);
  if (occurrence->GetClass() != this) {
    // The occurrence moves: its former class gives it up and this cell
    // becomes its class, which records it here (the class setter calls
    // back with the class already set). An edge's use of a loop or a wire
    // takes its link to the domain along.
    if (dimension == 1) {
      auto* edge = dynamic_cast<ZYLSubdEdge*>(occurrence);
      if (!edge) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("BuildLinkOccurence"), 190);
      return static_cast<ZYLCXEdge*>(this)->TakeOccurence(edge);
    }
    auto* vertex = dynamic_cast<ZYLSubdVertex*>(occurrence);
    if (dimension != 0 || !vertex) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("BuildLinkOccurence"), 56);
    return vertex->SetClass(this);
  }
  const int32_t held = _occurences.GetCount();
  ZYLCXLinkGeneration::Raise();
  _occurences.FindOrAdd(occurrence);
  // A vertex with a new subdivision vertex has a twin to clean again.
  if (GetLowDimension() == 0 && _occurences.GetCount() > held)
    static_cast<ZYLCXVertex*>(this)->SetCleanedTwin(ZYLSubdFalse);
}

int ZYLCXCell::RemoveOccurence(ZYLSubdOccurence* occurrence, int mustBePresent) {
  if (!occurrence) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Cell"), 89);
  ZYLCXLinkGeneration::Raise();
  if (_occurences.Remove(occurrence) < 0 && mustBePresent)
    ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCX_SOURCE("Cell"), 105);
  return (_occurences.GetCount() == 0 && !IsFrozen()) ? 2 : 1;
}

void ZYLCXCell::RemoveUpwardLink(ZYLSubdOccurence* occurrence) {
  const short dimension = GetLowDimension();
  if (occurrence && (dimension == 0 || dimension == 1)) {
    ZYLCXLinkGeneration::Raise();
    _occurences.Remove(occurrence);
  }
}

const ZYLSubdArrayMemOccurenceP* ZYLCXCell::GetOccurences() const {
  const short dimension = GetLowDimension();
  return (dimension == 0 || dimension == 1) ? &_occurences : nullptr;
}

const ZYLSubdArrayMemOccurenceP* ZYLCXCell::GetSubdVertices() const {
  return GetLowDimension() == 0 ? &_occurences : nullptr;
}

const ZYLSubdArrayMemOccurenceP* ZYLCXCell::GetSubdEdges() const {
  return GetLowDimension() == 1 ? &_occurences : nullptr;
}

namespace {

// Whether occurrence is a subdivision cell of dimension: a confusion
// limit vertex is none (it has no dimension of its own).
bool OfDimension(ZYLSubdOccurence* occurrence, int32_t dimension) {
  auto* vertex = dynamic_cast<ZYLSubdBoundingVertex*>(occurrence);
  return !(vertex && vertex->IsCLV() == ZYLSubdTrue) && occurrence->GetDimension() == dimension;
}

void CopyOfDimension(const ZYLSubdArrayMemOccurenceP& from, int32_t dimension, std::vector<ZYLSubdOccurence*>& out) {
  out.clear();
  for (int32_t i = 0; i < from.GetCount(); ++i)
    if (OfDimension(from[i], dimension)) out.push_back(from[i]);
}

int32_t CountOfDimension(const ZYLSubdArrayMemOccurenceP& from, int32_t dimension) {
  int32_t n = 0;
  for (int32_t i = 0; i < from.GetCount(); ++i)
    if (OfDimension(from[i], dimension)) ++n;
  return n;
}

}  // namespace

void ZYLCXCell::GetCopySubdVertices(std::vector<ZYLSubdOccurence*>& out) const { CopyOfDimension(_occurences, 0, out); }

int32_t ZYLCXCell::GetSubdVerticesCount() const { return CountOfDimension(_occurences, 0); }

void ZYLCXCell::GetCopySubdEdges(std::vector<ZYLSubdOccurence*>& out) const { CopyOfDimension(_occurences, 1, out); }

int32_t ZYLCXCell::GetSubdEdgesCount() const { return CountOfDimension(_occurences, 1); }

ZYLSubdBoundingEdge* ZYLCXEdge::GetSubdEdge(ZYLCXCell* face, short side) const {
  if (!face) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_SOURCE("Edge"), 610);
  constexpr short only = 2;
  // The only use asked (side 2): a second one raises 0x20009.
  ZYLSubdBoundingEdge* found = nullptr;
  const auto keepOnly = [&](ZYLSubdBoundingEdge* use) {
    if (found) ZYLTopObjInternalRaise(ZYLTopErrInvalid, ZYLCX_SOURCE("Edge"), 620);
    found = use;
  };
  // The edge's own uses while its links are those of the face's body: the
  // one on side, else the last one in the face.
  if (ZYLCXBody* body = GetActiveBody(); body && body == face->GetActiveBody()) {
    for (int32_t i = 0; i < GetNbOccurences(); ++i) {
      auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(GetOccurence(i));
      if (!use || use->IsEdgeCurve() != ZYLSubdTrue) continue;
      ZYLCXEdgeDomain* loop = use->ReturnLoop();
      ZYLSubdFace* owner = loop ? loop->RetrieveFace() : nullptr;
      if (!owner || owner->GetClass() != face) continue;
      if (side == only) {
        keepOnly(use);
        continue;
      }
      if (use->GetSide(nullptr, 0) == side) return use;
      found = use;
    }
    if (found) return found;
  }
  // Else the face's loops, walked from their first edge.
  if (const ZYLCXLocatedDomains* domains = face->GetDomains())
    for (int32_t d = 0; d < domains->Size(); ++d) {
      ZYLCXEdgeDomain* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
      ZYLSubdBoundingEdge* const first = loop ? loop->GetFirstEdge() : nullptr;
      for (ZYLSubdBoundingEdge* use = first; use;) {
        if (use->GetClass() == this) {
          if (side == only)
            keepOnly(use);
          else if (use->GetSide(nullptr, 0) == side)
            return use;
        }
        use = use->GetNextInEdgeDomain();
        if (use == first) break;
      }
    }
  return side == only ? found : nullptr;
}

short ZYLCXEdge::GetSideOnFace(ZYLCXCell* face) const {
  ZYLSubdBoundingEdge* use = GetSubdEdge(face, 2);
  if (!use) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_SOURCE("EdgeGeom"), 700);
  return use->GetSide(nullptr, 0);
}

void ZYLCXEdge::SetSideOnFace(ZYLCXCell* face, short side) {
  ZYLSubdBoundingEdge* use = GetSubdEdge(face, side);
  if (!use) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_SOURCE("EdgeGeom"), 690);
  use->SetSide(side);
}

ZYLSubdBoundingEdge* ZYLCXEdge::GetEdgeInWire(ZYLCXEdgeDomain* wire) const {
  if (!wire) return nullptr;
  for (int32_t i = 0; i < GetNbOccurences(); ++i)
    if (auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(GetOccurence(i)); use && use->RetrieveEdgeDomain() == wire)
      if (wire->GetType() == ZYLCXWire::TypeNumber) return use;
  return nullptr;
}

ZYLSubdEdge* ZYLCXEdge::RetrieveLeaderEdge() const {
  for (int32_t i = 0; i < GetNbOccurences(); ++i)
    if (auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(GetOccurence(i)); use && use->RetrieveEdgeDomain()) return use;
  return nullptr;
}

ZYLSubdEdgeCurve* ZYLCXEdge::RetrieveNotFederatedEdge() const {
  for (int32_t i = 0; i < GetNbOccurences(); ++i)
    if (auto* curve = dynamic_cast<ZYLSubdEdgeCurve*>(GetOccurence(i)); curve && !curve->RetrieveEdgeDomain())
      return curve;
  return nullptr;
}

void ZYLCXEdge::GetNextInLoop(short side, ZYLCXCell* face, ZYLEdge** edge, short* sideOut) const {
  NeighbourInLoop(side, face, edge, sideOut, true);
}

void ZYLCXEdge::GetPreviousInLoop(short side, ZYLCXCell* face, ZYLEdge** edge, short* sideOut) const {
  NeighbourInLoop(side, face, edge, sideOut, false);
}

void ZYLCXEdge::NeighbourInLoop(short side, ZYLCXCell* face, ZYLEdge** edge, short* sideOut, bool next) const {
  ZYLSubdBoundingEdge* use = face ? GetSubdEdge(face, side) : nullptr;
  ZYLCXEdgeDomain* loop = use ? use->RetrieveEdgeDomain() : nullptr;
  if (!loop) return;
  short direction = loop->GetOriVsFace();
  if (face->GetGeometryOrientation() == -1 && direction != 2) direction = static_cast<short>(-direction);
  if (direction != 1 && direction != -1) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCX_SOURCE("Edge"), 660);
  const bool forward = (direction == 1) == next;
  ZYLSubdBoundingEdge* neighbour = forward ? use->GetNextInEdgeDomain() : use->GetPreviousInEdgeDomain();
  if (loop->IsClosed()) {
    if (sideOut) *sideOut = neighbour->GetSide(nullptr, 0);
    if (edge) *edge = static_cast<ZYLEdge*>(neighbour->GetClass()->GetCellInterface());
    return;
  }
  if (edge) *edge = nullptr;
  const bool atEnd = next ? neighbour == loop->GetFirstEdge() : use == loop->GetFirstEdge();
  if (sideOut && atEnd) *sideOut = 2;
}

ZYLSubdOccurence* ZYLCXCell::GetOccurence(int32_t index) const {
  if (index < 0 || index >= GetNbOccurences()) ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, ZYLCX_SOURCE("Cell"), 60);
  return _occurences[index];
}


ZYLImplementClassNoCreate(ZYLCXFace, ZYLCXCell, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");

ZYLCXFace::ZYLCXFace() : ZYLCXCell(2) {
  SetCellInterface(ZYLCXMakeCellInterface(this));
  Adopt(std::make_unique<ZYLSubdFaceSurface>());
}

ZYLCXFace::~ZYLCXFace() {
  // No loop lies in the face any more (each holds a reference to it), or
  // its container deletes it, and the loops that stay forgot it before
  // (ReleaseBeforeFree): the loops are not told here, some may be gone.
  if (_subdFace) _subdFace->SetClass(nullptr);
}

void ZYLCXFace::ReleaseBeforeFree(int round) {
  ZYLCXCell::ReleaseBeforeFree(round);
  if (round != 0 || !_subdFace) return;
  const ZYLCXLocatedDomains& domains = _subdFace->GetDomains();
  ZYLCXTopology* owner = domains.GetOwner();
  if (!owner) return;
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* domain = nullptr;
    const ZYLCXLinkType& link = domains.Access(i, domain);
    if (!domain) continue;
    ZYLSubdQuietly([&] { domain->DelOwningCell(owner, link); });
    // Whatever the owners left, the loop names this face no more.
    if (auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(domain); loop && loop->RetrieveFace() == _subdFace.get())
      loop->SetFace(nullptr);
  }
}

const ZYLCXUpwardFace& ZYLCXFace::GetShells() const {
  static const ZYLCXUpwardFace none;
  return _subdFace ? _subdFace->GetShellUses() : none;
}

ZYLCXUpwardFace& ZYLCXFace::ShellUses() {
  if (!_subdFace) InvalidUpwardModelisation();
  return _subdFace->GetShellUses();
}

namespace {

bool HoldsNothing(const ZYLSubdFaceSurface& surface) {
  return surface.GetDomains().Size() == 0 && surface.GetShellUses().Size() == 0 && !surface.GetLeftShell() &&
         !surface.GetRightShell();
}

}  // namespace

std::unique_ptr<ZYLSubdFaceSurface> ZYLCXFace::Adopt(std::unique_ptr<ZYLSubdFaceSurface> surface) {
  // A new subdivision face takes over what the former one holds (the
  // face's loops and shell uses); LinkOccurence made sure it brings none
  // of its own then.
  const bool takeOver = _subdFace && surface && !HoldsNothing(*_subdFace);
  std::unique_ptr<ZYLSubdFaceSurface> former = std::move(_subdFace);
  if (former) {
    // The loops that named the former one name the new one.
    const ZYLCXLocatedDomains& domains = former->GetDomains();
    for (int32_t i = 0; i < domains.Size(); ++i) {
      ZYLCXDomain* domain = nullptr;
      short location = 0;
      domains.Access(i, domain, location);
      if (auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(domain); loop && loop->RetrieveFace() == former.get())
        loop->SetFace(surface.get());
    }
  }
  // The links between the face and its loops and shells stay as they are.
  if (takeOver) {
    surface->GetDomains().TakeOver(former->GetDomains());
    surface->GetShellUses() = former->GetShellUses();
    surface->SetShells(former->GetLeftShell(), former->GetRightShell());
  }
  _subdFace = std::move(surface);
  if (_subdFace) {
    _subdFace->SetClass(this);
    // Loops it holds that name no subdivision face (handed back before)
    // name it again.
    const ZYLCXLocatedDomains& domains = _subdFace->GetDomains();
    for (int32_t i = 0; i < domains.Size(); ++i)
      if (auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(domains[i]); loop && !loop->RetrieveFace())
        loop->SetFace(_subdFace.get());
  }
  if (takeOver) {
    // The shells hold the new subdivision face in place of the former.
    const ZYLCXUpwardFace& uses = _subdFace->GetShellUses();
    for (int32_t i = 0; i < uses.Size(); ++i) {
      short orientation = 0;
      auto* shell = static_cast<ZYLCXShell*>(uses.Access(i, orientation));
      if (shell->GetFaces().Find(former.get()) >= 0) shell->ReplaceFace(former.get(), _subdFace.get());
    }
    former->GetShellUses().Clear();
    former->SetShells(nullptr, nullptr);
  }
  if (former) former->SetClass(nullptr);
  return former;
}

void ZYLCXFace::LinkOccurence(ZYLSubdOccurence* occurrence) {
  if (!occurrence) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Face"), 335);
  auto* surface = dynamic_cast<ZYLSubdFaceSurface*>(occurrence);
  if (!surface) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("Face"), 336);
  if (surface == _subdFace.get()) return;
  // A face surface serves one face: one bound to another face (or whose
  // domains another face owns) is refused before any change.
  const ZYLCXTopology* owner = surface->GetDomains().GetOwner();
  if ((surface->GetClass() && surface->GetClass() != this) || (owner && owner != this))
    ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCX_SOURCE("Face"), 340);
  // One that brings loops or shells while the current one holds some
  // would leave them naming a subdivision face that goes.
  if (_subdFace && !HoldsNothing(*_subdFace) && !HoldsNothing(*surface))
    ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCX_SOURCE("Face"), 341);
  Adopt(std::unique_ptr<ZYLSubdFaceSurface>(surface));
}

int ZYLCXFace::RemoveOccurence(ZYLSubdOccurence* occurrence, int) {
  if (!occurrence) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Face"), 380);
  if (occurrence->IsModifiable() == ZYLSubdFalse) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCX_SOURCE("Face"), 381);
  if (occurrence != _subdFace.get()) ZYLSubdInternalRaise(ZYLSubdErrOccurenceNotInClass, ZYLCX_SOURCE("Face"), 387);
  // The caller takes the subdivision face back.
  static_cast<void>(Adopt(nullptr).release());
  return IsFrozen() ? 1 : 2;
}

ZYLCGAMEM_DEFINE_POOL(ZYLCXFace, 100)
