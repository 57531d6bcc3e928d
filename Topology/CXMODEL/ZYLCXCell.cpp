#include "ZYLCXCell.h"

#include <algorithm>

#include "ZYLSubdEdge.h"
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

ZYLCXCell::ZYLCXCell(short dimension) : ZYLCXTopology(dimension, KindCell), _domains(this) {}

ZYLCXCell::~ZYLCXCell() = default;

void ZYLCXUpwardIndexOutOfRange(int line) {
  ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, ZYLCX_SOURCE("UpwardTopology"), line);
}

void ZYLCXCell::Set(ZYLCXBody* body) { SetUpwardLinksComputedForBody(body); }

void ZYLCXCell::SetCellInterface(std::unique_ptr<ZYLCell> itf) {
  _interface = std::move(itf);
  SetInterface(_interface.get());
}

ZYLCXTopology* ZYLCXCell::GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const {
  ZYLCXDomain* domain = nullptr;
  short location = 0;
  _domains.Access(index, domain, location);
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
  if (dimension < 2) Unavailable("AddDomain");
  const short kind = domain->GetHighDimension();
  const short domainDimension = domain->GetLowDimension();
  const bool fits = dimension == 2 ? (kind == KindFaceDomain && domainDimension <= 1)
                                   : (kind == KindVolumeDomain && domainDimension == 2);
  if (!fits) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("Cell"), 105);
  if (_domains[domain] >= 0) return;
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, dimension == 2 ? "FaceAddDomain" : "VolumeAddDomain", 1);
  _domains.Add(domain, domain->GetLocation(), 1);
}

void ZYLCXCell::RemoveDomainImpl(ZYLCXDomain* domain) {
  if (!domain) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Cell"), 120);
  short location = 0;
  if (_domains.Locate(domain, location) < 0) return;
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "RemoveDomain", 1);
  _domains.Remove(domain);
}

void ZYLCXCell::AddBoundingCellImpl(ZYLCXCell* cell, short side, ZYLCXDomain* domain) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Cell"), 140);
  const short dimension = GetLowDimension();
  if (dimension == 0) Unavailable("AddBoundingCellImpl");
  if (cell->GetLowDimension() != dimension - 1) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_SOURCE("Cell"), 145);
  if (dimension == 1) {
    auto* edge = static_cast<ZYLCXEdge*>(this);
    auto* vertex = static_cast<ZYLCXVertex*>(cell);
    if (side == 1)
      edge->SetStartVertex(vertex);
    else if (side == -1)
      edge->SetEndVertex(vertex);
    else
      ZYLCXLinkType::InvalidContext();
    return;
  }
  if (!domain) {
    ZYLKRNOutput::GetStandardOutput() << "ZYLCXCell::AddBoundingCell : NULL DOMAIN POINTER : ABORT\n";
    return;
  }
  AddDomainImpl(domain);
  domain->AddCellImpl(cell, side);
}

void ZYLCXCell::RemoveBoundingCellImpl(ZYLCXCell* cell, short side) {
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

int32_t ZYLCXCell::GetNumberOfUpwardLinks(int inActiveBody) const {
  if (!inActiveBody) return 0;
  switch (GetLowDimension()) {
    case 0:
      return _vertexUsers.Size();
    case 3:
      return _lumps.Size();
    default:
      return _upward.Size();
  }
}

ZYLCXTopology* ZYLCXCell::GetUpwardLink(int32_t index, ZYLCXLinkType& linkType) const {
  switch (GetLowDimension()) {
    case 0:
      return _vertexUsers.Access(index, linkType);
    case 3:
      linkType = ZYLCXLinkTypeNoAmbiguity;
      return _lumps.Access(index);
    default: {
      const ZYLCXUpwardUse& use = _upward[index];
      linkType = use.link;
      return use.upper;
    }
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

}  // namespace

void ZYLCXCell::AddUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) {
  if (!upper) InvalidUpwardModelisation();
  CheckLinkType(linkType);
  switch (GetLowDimension()) {
    case 0:
      if (_vertexUsers.Locate(upper, linkType) >= 0) return ZYLCXLinkType::AlreadyDone(this, upper);
      if (!AdmittedByVertex(upper, linkType)) InvalidUpwardModelisation();
      _vertexUsers.Add(upper, linkType);
      return;
    case 3: {
      ZYLCXLump* lump = AdmittedByVolume(upper, linkType);
      if (_lumps.Locate(lump) >= 0) return ZYLCXLinkType::AlreadyDone(this, upper);
      _lumps.Add(lump);
      return;
    }
    default:
      _upward.Add({upper, linkType});
  }
}

void ZYLCXCell::RemoveUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) {
  if (!upper) InvalidUpwardModelisation();
  CheckLinkType(linkType);
  switch (GetLowDimension()) {
    case 0:
      if (_vertexUsers.Locate(upper, linkType) < 0) return ZYLCXLinkType::AlreadyDone(this, upper);
      if (!AdmittedByVertex(upper, linkType)) InvalidUpwardModelisation();
      _vertexUsers.Remove(upper, linkType);
      return;
    case 3: {
      ZYLCXLump* lump = AdmittedByVolume(upper, linkType);
      if (_lumps.Locate(lump) < 0) return ZYLCXLinkType::AlreadyDone(this, upper);
      _lumps.Remove(lump);
      return;
    }
    default:
      if (!_upward.Remove({upper, linkType})) ZYLCXLinkType::AlreadyDone(this, upper);
  }
}

// --- edge

ZYLImplementClassNoCreate(ZYLCXEdge, ZYLCXCell, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");
ZYLCGAMEM_DEFINE_POOL(ZYLCXEdge, 200)

ZYLCXEdge::ZYLCXEdge() : ZYLCXCell(1) { SetCellInterface(ZYLCXMakeCellInterface(this)); }

ZYLCXEdge::~ZYLCXEdge() = default;

ZYLCXTopology* ZYLCXEdge::GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const {
  if (index == 0 && _start) {
    linkType = ZYLCXLinkTypeSideLeft;
    return _start;
  }
  if (index == (_start ? 1 : 0) && _end) {
    linkType = ZYLCXLinkTypeSideRight;
    return _end;
  }
  ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, ZYLCX_SOURCE("UpwardTopology"), 480);
}

void ZYLCXEdge::SetStartVertex(ZYLCXVertex* vertex) { SetVertex(_start, vertex, ZYLCXLinkTypeSideLeft, "SetStartVertex"); }
void ZYLCXEdge::SetEndVertex(ZYLCXVertex* vertex) { SetVertex(_end, vertex, ZYLCXLinkTypeSideRight, "SetEndVertex"); }

void ZYLCXEdge::SetVertex(ZYLCXVertex*& field, ZYLCXVertex* vertex, const ZYLCXLinkType& side, const char* operation) {
  if (field == vertex) return;
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, operation, 1);
  CheckTopologyUsage(-1);
  ZYLCXVertex* old = field;
  if (vertex) vertex->AddedInto(this, side);  // refuses before anything changes
  field = vertex;
  if (old) old->RemovedFrom(this, side, 0);
}

void ZYLCXEdge::CheckTopologyUsage(int32_t n) {
  if (n == -1) {
    n = 0;
    for (int32_t i = 0; i < GetUpwardLinks().Size(); ++i)
      if (GetUpwardLinks()[i].upper->CastToDomain()) ++n;
    if (!GetActiveBody()) return;  // the upward links are not computed
  }
  if (static_cast<uint32_t>(n) == _usage) return;
  if (!ZYLKRNDebug::CheckUpwardLinksIsOn()) return;
  ZYLKRNOutput& out = ZYLKRNOutput::GetErrorOutput();
  out << "\n\n *** Edge " << GetPersistentTag() << " : Redefinition unable to achieve, "
      << " *** Please report it to your favorite VorIrezuverovoZivuvar' guy.\n"
      << " ***  Number Of EdgeDomain  : expecting = " << _usage << " found = " << n << "\n\n";
  // The model is inconsistent: the caller gets the error (the process is
  // never ended here).
  ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_SOURCE("Edge"), 88);
}

void ZYLCXCell::InvertSide(ZYLCXEdge* edge, short side) {
  if (GetLowDimension() != 0) Unavailable("InvertSide");
  _vertexUsers.InvertSide(edge, side, 1);
}

void ZYLCXCell::LinkOccurence(ZYLSubdOccurence* occurrence) {
  if (!occurrence) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Cell"), 40);
  for (ZYLSubdOccurence* held : _occurences)
    if (held == occurrence) return;
  _occurences.push_back(occurrence);
}

int ZYLCXCell::RemoveOccurence(ZYLSubdOccurence* occurrence, int mustBePresent) {
  if (!occurrence) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Cell"), 89);
  const auto it = std::find(_occurences.begin(), _occurences.end(), occurrence);
  if (it != _occurences.end())
    _occurences.erase(it);
  else if (mustBePresent)
    ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCX_SOURCE("Cell"), 105);
  return (_occurences.empty() && !IsFrozen()) ? 2 : 1;
}

void ZYLCXCell::GetCopySubdVertices(std::vector<ZYLSubdOccurence*>& out) const {
  out.clear();
  for (ZYLSubdOccurence* occurrence : _occurences)
    if (occurrence->GetDimension() == 0) out.push_back(occurrence);
}

int32_t ZYLCXCell::GetSubdVerticesCount() const {
  return static_cast<int32_t>(
      std::count_if(_occurences.begin(), _occurences.end(), [](ZYLSubdOccurence* o) { return o->GetDimension() == 0; }));
}

void ZYLCXCell::GetCopySubdEdges(std::vector<ZYLSubdOccurence*>& out) const {
  out.clear();
  for (ZYLSubdOccurence* occurrence : _occurences)
    if (occurrence->GetDimension() == 1) out.push_back(occurrence);
}

int32_t ZYLCXCell::GetSubdEdgesCount() const {
  return static_cast<int32_t>(
      std::count_if(_occurences.begin(), _occurences.end(), [](ZYLSubdOccurence* o) { return o->GetDimension() == 1; }));
}

ZYLSubdBoundingEdge* ZYLCXEdge::GetSubdEdge(ZYLCXCell* face, short side) const {
  ZYLSubdBoundingEdge* found = nullptr;
  for (int32_t i = 0; i < GetNbOccurences(); ++i) {
    auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(GetOccurence(i));
    ZYLCXEdgeDomain* domain = use ? use->RetrieveEdgeDomain() : nullptr;
    if (!domain || domain->GetType() != ZYLCXLoop::TypeNumber || !face) continue;
    short location = 0;
    if (!face->GetDomains() || face->GetDomains()->Locate(domain, location) < 0) continue;
    if (side != 2) {
      if (use->GetSide() == side) return use;
      continue;
    }
    if (found) ZYLTopObjInternalRaise(ZYLTopErrInvalid, ZYLCX_SOURCE("Edge"), 620);
    found = use;
  }
  return found;
}

short ZYLCXEdge::GetSideOnFace(ZYLCXCell* face) const {
  ZYLSubdBoundingEdge* use = GetSubdEdge(face, 2);
  if (!use) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_SOURCE("EdgeGeom"), 700);
  return use->GetSide();
}

void ZYLCXEdge::SetSideOnFace(ZYLCXCell* face, short side) {
  ZYLSubdBoundingEdge* use = GetSubdEdge(face, side);
  if (!use) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_SOURCE("EdgeGeom"), 690);
  use->SetSide(side);
}

ZYLSubdOccurence* ZYLCXCell::GetOccurence(int32_t index) const {
  if (index < 0 || index >= GetNbOccurences()) ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, ZYLCX_SOURCE("Cell"), 60);
  return _occurences[static_cast<size_t>(index)];
}

#define ZYLCX_DEFINE_CELL(Cls, Dim, Type, Code)                                                       \
  ZYLImplementClassNoCreate(Cls, ZYLCXCell, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");   \
  Cls::Cls() : ZYLCXCell(Dim) { SetCellInterface(ZYLCXMakeCellInterface(this)); }
ZYLCX_CELL_CLASSES(ZYLCX_DEFINE_CELL)
#undef ZYLCX_DEFINE_CELL

ZYLCGAMEM_DEFINE_POOL(ZYLCXFace, 100)
ZYLCGAMEM_DEFINE_POOL(ZYLCXVolume, 50)
