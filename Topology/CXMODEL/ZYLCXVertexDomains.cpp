/*
 * Lets one vertex stand alone as a domain, inside a face or inside a volume. Both kinds hold a
 * single vertex pointer, filled by AddCellImpl and emptied by RemoveCellImpl, which also announce
 * the link to the vertex. Cell ranks start at 1, while downward links are indexed from 0. The face
 * kind also holds a point on surface as a support. Links and supports are undone in Clear; the
 * destructors only drop the pointers.
 */
#include "ZYLCXVertexDomains.h"

#include <memory>

#include "ZYLCXCell.h"
#include "ZYLCXInterfaces.h"
#include "ZYLCXIterators.h"
#include "ZYLDomain.h"
#include "ZYLKRNError.h"
#include "ZYLMetaClass.h"
#include "ZYLPoint.h"
#include "ZYLPointOnSurface.h"
#include "ZYLTopologyErrors.h"

ZYLImplementClassNoCreate(ZYLCXVertexInFace, ZYLCXDomain, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");
ZYLCGAMEM_DEFINE_POOL(ZYLCXVertexInFace, 40)
ZYLImplementClassNoCreate(ZYLCXVertexInVolume, ZYLCXDomain, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");
ZYLCGAMEM_DEFINE_POOL(ZYLCXVertexInVolume, 40)

namespace {

const char* const CXVertexDomainsFaceSource = ZYLCX_SOURCE("VIFace");
const char* const VolumeSource = ZYLCX_SOURCE("VIVolume");

// Does not return, which lets callers use _vertex straight after their check.
[[noreturn]] void OutOfRange(const char* operation, const char* className, const char* source, int line) {
  auto* error = new ZYLTopObjInternalError(ZYLTopErrOutOfRange);
  const char* const parameters[] = {operation, className};
  error->SetNLSParameters(2, parameters);
  ZYLTopRaise(error, source, line);
}

// Leaves the box untouched when there is no vertex or no point. It asks GetPoint, so a frozen
// vertex may answer with its run point.
void PointBox(const ZYLCXVertex* vertex, ZYLMathBox& box) {
  if (ZYLPoint* point = vertex ? vertex->GetPoint() : nullptr) point->GetBoundingBox(box);
}

}  // namespace

// --- vertex in face

ZYLCXVertexInFace::ZYLCXVertexInFace() : ZYLCXDomain(0, 2) { SetDomainInterface(ZYLCXMakeDomainInterface(this)); }

ZYLCXVertexInFace::~ZYLCXVertexInFace() {
  _vertex = nullptr;
  _point = nullptr;
}

// A vertex without an interface counts as no cell here and in GetCell, yet it is still reported as
// a downward link.
int32_t ZYLCXVertexInFace::GetNbCellUses() const { return (_vertex && _vertex->GetInterface()) ? 1 : 0; }

ZYLCXCell* ZYLCXVertexInFace::GetCell(int32_t rank, short* orientation) const {
  if (rank != 1 || !_vertex || !_vertex->GetInterface()) OutOfRange("GetCellImpl", "ZYLCXVertexInFace", CXVertexDomainsFaceSource, 140);
  if (orientation) *orientation = 2;
  return _vertex;
}

void ZYLCXVertexInFace::AddCellImpl(ZYLCXCell* cell, short) {
  if (!cell || cell->GetLowDimension() != 0) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CXVertexDomainsFaceSource, 153);
  if (_vertex) OutOfRange("AddCellImpl", "ZYLCXVertexInFace", CXVertexDomainsFaceSource, 156);
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "AddCell", 1);
  // The vertex is told of its new user before the member is set, so if that raises, the domain is
  // still empty.
  cell->AddedInto(this, ZYLCXLinkTypeNoAmbiguity);
  _vertex = static_cast<ZYLCXVertex*>(cell);
}

int ZYLCXVertexInFace::RemoveCellImpl(ZYLCXCell* cell) {
  if (!cell || cell != _vertex) OutOfRange("RemoveCellImpl", "ZYLCXVertexInFace", CXVertexDomainsFaceSource, 170);
  // The member is emptied first, so the domain no longer refers to the vertex while the vertex
  // handles the removal.
  _vertex = nullptr;
  if (cell->MayBeLetGo()) cell->RemovedFrom(this, ZYLCXLinkTypeNoAmbiguity, 0);
  return 1;
}

// As in ZYLCXVertex::SetPoint, the new support is attached before the old one is detached.
void ZYLCXVertexInFace::SetPointOnSurface(ZYLPointOnSurface* point) {
  if (point == _point) return;
  if (point) AttachSupport(point);
  if (_point) DetachSupport(_point);
  _point = point;
}

void ZYLCXVertexInFace::GetBoundingBox(ZYLMathBox& box) const {
  if (_vertex && _vertex->GetInterface()) PointBox(_vertex, box);
}

void ZYLCXVertexInFace::Clear() {
  LeaveUsers();
  if (_vertex) RemoveCellImpl(_vertex);
  // The detach is made only while neither the point nor this domain is marked deleted; the pointer
  // is dropped in either case.
  if (_point && !_point->IsDeleted() && !IsDeleted()) DetachSupport(_point);
  _point = nullptr;
  ClearZYLCXTopology();
}

// Ownership passes to the caller. The unique_ptr frees the iterator if SetElement throws before
// the release.
ZYLCXDomainBrdrIter* ZYLCXVertexInFace::CreateBrdrIter() {
  auto iterator = std::make_unique<ZYLCXVertexInFaceBrdrIter>();
  iterator->SetElement(this);
  return iterator.release();
}

int32_t ZYLCXVertexInFace::GetNumberOfDownwardLinks(int) const { return _vertex ? 1 : 0; }

ZYLCXTopology* ZYLCXVertexInFace::GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const {
  if (index != 0 || !_vertex) InvalidUpwardModelisation();
  linkType = ZYLCXLinkTypeNoAmbiguity;
  return _vertex;
}

// --- vertex in volume

ZYLCXVertexInVolume::ZYLCXVertexInVolume() : ZYLCXDomain(0, 3) { SetDomainInterface(ZYLCXMakeDomainInterface(this)); }

ZYLCXVertexInVolume::~ZYLCXVertexInVolume() { _vertex = nullptr; }

ZYLCXCell* ZYLCXVertexInVolume::GetCell(int32_t rank, short* orientation) const {
  if (rank != 1 || !_vertex) OutOfRange("GetCellImpl", "ZYLCXVertexInVolume", VolumeSource, 106);
  if (orientation) *orientation = 2;
  return _vertex;
}

// The occupied test comes first: a null cell is ignored by an empty domain but raises on one that
// already holds a vertex.
void ZYLCXVertexInVolume::AddCellImpl(ZYLCXCell* cell, short) {
  if (_vertex) OutOfRange("AddCellImpl", "ZYLCXVertexInVolume", VolumeSource, 119);
  if (!cell) return;
  if (cell->GetLowDimension() != 0) OutOfRange("AddCellImpl", "ZYLCXVertexInVolume", VolumeSource, 126);
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "AddCell", 1);
  cell->AddedInto(this, ZYLCXLinkTypeNoAmbiguity);
  _vertex = static_cast<ZYLCXVertex*>(cell);
}

// An empty domain raises even for a null cell. With a vertex held, null returns 0 and changes
// nothing, and only the held vertex itself can be removed.
int ZYLCXVertexInVolume::RemoveCellImpl(ZYLCXCell* cell) {
  if (!_vertex) OutOfRange("RemoveCellImpl", "ZYLCXVertexInVolume", VolumeSource, 140);
  if (!cell) return 0;
  if (cell->GetLowDimension() != 0) OutOfRange("RemoveCellImpl", "ZYLCXVertexInVolume", VolumeSource, 146);
  if (cell != _vertex) OutOfRange("RemoveCellImpl", "ZYLCXVertexInVolume", VolumeSource, 149);
  _vertex = nullptr;
  if (cell->MayBeLetGo()) cell->RemovedFrom(this, ZYLCXLinkTypeNoAmbiguity, 0);
  return 1;
}

// The box is emptied first, so a missing vertex or point gives an empty box.
void ZYLCXVertexInVolume::GetBoundingBox(ZYLMathBox& box) const {
  box.SetToEmpty();
  PointBox(_vertex, box);
}

void ZYLCXVertexInVolume::Clear() {
  LeaveUsers();
  // Passing the held vertex itself satisfies each check in RemoveCellImpl; the test before it
  // avoids the raise on an empty domain.
  if (_vertex) RemoveCellImpl(_vertex);
  ClearZYLCXTopology();
}

ZYLCXDomainBrdrIter* ZYLCXVertexInVolume::CreateBrdrIter() {
  auto iterator = std::make_unique<ZYLCXVertexInVolumeBrdrIter>();
  iterator->SetElement(this);
  return iterator.release();
}

int32_t ZYLCXVertexInVolume::GetNumberOfDownwardLinks(int) const { return _vertex ? 1 : 0; }

ZYLCXTopology* ZYLCXVertexInVolume::GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const {
  if (index != 0 || !_vertex) InvalidUpwardModelisation();
  linkType = ZYLCXLinkTypeNoAmbiguity;
  return _vertex;
}
