// Smart duplication of the subdivision occurrences that stand for the
// cells of a frozen body: the subdivision volume, the face surface, the
// edge curve and the bounding vertex. An occurrence whose cell may not
// change is replaced by a new one that takes over its contents (each
// content told its new container) and is bound to the cell or to the
// cell's duplicate; one that may change is kept and swaps in place what
// was replaced below it. The checks that can refuse an occurrence come
// before it or its neighbours change.
#include <cstdint>
#include <memory>
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXKeepActiveScope.h"
#include "ZYLCXShell.h"
#include "ZYLCXSmartBodyDuplicator.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdSmartDuplicateSource = ZYLCX_SOURCE("SmartInternal");
// The size of the optimized-union marks on faces.
constexpr int ZYLSubdSmartDuplicateMarkSize = 4;
constexpr int ZYLSubdSmartDuplicateMarkKeep = 0;
// The subdivision error for a domain location other than 1 or -1.
constexpr uint32_t ZYLSubdSmartDuplicateBadLocationId = 0x20007;
// Where an edge curve that would be replaced without a body is refused.
constexpr int ZYLSubdSmartDuplicateEdgeCurveNoBodyLine = 975;

[[noreturn]] void ZYLSubdSmartDuplicateAbort(int line) {
  ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdSmartDuplicateSource, line);
}

[[noreturn]] void ZYLSubdSmartDuplicateBadLocation(int line) {
  ZYLSubdInternalRaise(ZYLSubdSmartDuplicateBadLocationId, ZYLSubdSmartDuplicateSource, line);
}

std::vector<ZYLSubdOccurence*> ZYLSubdSmartDuplicateCopy(const ZYLSubdArrayOccurenceP* contents) {
  std::vector<ZYLSubdOccurence*> copy;
  if (!contents) return copy;
  copy.reserve(static_cast<size_t>(contents->GetCount()));
  for (int32_t i = 0; i < contents->GetCount(); ++i) copy.push_back((*contents)[i]);
  return copy;
}

// Which contents a replacement takes over.
enum ZYLSubdSmartDuplicateContents : unsigned {
  ZYLSubdSmartDuplicateLower2 = 1u,
  ZYLSubdSmartDuplicateLower = 2u,
  ZYLSubdSmartDuplicateIso = 4u
};

// The contents of from (two dimensions down, one down, same dimension, in
// that order, as asked) go to to in their order, each told its container.
void ZYLSubdSmartDuplicateHandContents(ZYLSubdOccurence* from, ZYLSubdOccurence* to, unsigned which) {
  if (which & ZYLSubdSmartDuplicateLower2)
    for (ZYLSubdOccurence* content : ZYLSubdSmartDuplicateCopy(from->GetLower2DimContents())) {
      from->UnlinkLower2DimContent(content);
      to->LinkLower2DimContent(content);
    }
  if (which & ZYLSubdSmartDuplicateLower)
    for (ZYLSubdOccurence* content : ZYLSubdSmartDuplicateCopy(from->GetLowerDimContents())) {
      from->UnlinkLowerDimContent(content);
      to->LinkLowerDimContent(content);
    }
  if (which & ZYLSubdSmartDuplicateIso)
    for (ZYLSubdOccurence* content : ZYLSubdSmartDuplicateCopy(from->GetIsoDimContents())) {
      from->UnlinkIsoDimContent(content);
      to->LinkIsoDimContent(content);
    }
}

bool ZYLSubdSmartDuplicateFull(const ZYLCXSmartBodyDuplicator* duplicator) {
  return duplicator && duplicator->GetFullDuplication() != 0;
}

// A domain of a located-domains array with its location.
struct ZYLSubdSmartDuplicateEntry {
  ZYLCXDomain* domain;
  short location;
};

std::vector<ZYLSubdSmartDuplicateEntry> ZYLSubdSmartDuplicateEntries(const ZYLCXLocatedDomains& domains) {
  std::vector<ZYLSubdSmartDuplicateEntry> entries;
  entries.reserve(static_cast<size_t>(domains.Size()));
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* domain = nullptr;
    short location = 0;
    domains.Access(i, domain, location);
    if (domain) entries.push_back({domain, location});
  }
  return entries;
}

}  // namespace

// --- subdivision volume

ZYLSubdOccurence* ZYLSubdVolume::duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  if (!body) ZYLSubdSmartDuplicateAbort(362);
  if (!_class) ZYLSubdSmartDuplicateAbort(365);
  std::vector<ZYLSubdSmartDuplicateEntry> shells;
  for (const ZYLSubdSmartDuplicateEntry& entry : ZYLSubdSmartDuplicateEntries(_domains))
    if (entry.domain->CastToShell()) shells.push_back(entry);
  if (_confused || shells.empty()) ZYLSubdSmartDuplicateAbort(373);
  const bool replace = _class->IsFrozen() != 0;
  for (const ZYLSubdSmartDuplicateEntry& entry : shells)
    if (entry.location != 1 && entry.location != -1) ZYLSubdSmartDuplicateBadLocation(replace ? 417 : 407);

  ZYLSubdVolume* result = this;
  if (replace) {
    ZYLCXTopology* image = _class->duplicate(body, duplicator);
    ZYLCXVolume* volume = image ? image->CastToVolume() : nullptr;
    if (!volume) ZYLSubdSmartDuplicateAbort(380);
    auto fresh = std::make_unique<ZYLSubdVolume>();
    volume->LinkOccurence(fresh.get());
    result = fresh.release();
  }
  for (const ZYLSubdSmartDuplicateEntry& entry : shells) {
    auto* shell = entry.domain->CastToShell();
    const ZYLSubdBoolean orientation = shell->GetOriVsFederator();
    ZYLCXTopology* image = shell->duplicate(body, duplicator);
    ZYLCXShell* duplicated = image ? image->CastToShell() : nullptr;
    if (!duplicated) ZYLSubdSmartDuplicateAbort(387);
    if (result == this) {
      if (duplicated == shell) continue;
      if (entry.location == 1) {
        UnlinkExternalShell(shell);
        LinkExternalShell(duplicated, orientation);
      } else {
        UnlinkInternalShell(shell);
        LinkInternalShell(duplicated, orientation);
      }
    } else if (entry.location == 1) {
      result->LinkExternalShell(duplicated, orientation);
    } else {
      result->LinkInternalShell(duplicated, orientation);
    }
  }
  if (result != this)
    ZYLSubdSmartDuplicateHandContents(this, result, ZYLSubdSmartDuplicateLower | ZYLSubdSmartDuplicateIso);
  return result;
}

// --- face surface

ZYLSubdOccurence* ZYLSubdFaceSurface::duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  if (!body) ZYLSubdSmartDuplicateAbort(641);
  ZYLCXCell* cell = GetClass();
  ZYLCXFace* face = cell ? cell->CastToFace() : nullptr;
  if (!face) ZYLSubdSmartDuplicateAbort(648);
  const std::vector<ZYLSubdSmartDuplicateEntry> entries = ZYLSubdSmartDuplicateEntries(GetDomains());
  bool hasLoop = false;
  for (const ZYLSubdSmartDuplicateEntry& entry : entries) hasLoop = hasLoop || entry.domain->CastToLoop();
  if (GetConfusedFace() || !hasLoop) ZYLSubdSmartDuplicateAbort(652);
  const bool replace = face->IsFrozen() != 0;
  for (const ZYLSubdSmartDuplicateEntry& entry : entries)
    if (entry.domain->CastToLoop() && entry.location != 1 && entry.location != -1)
      ZYLSubdSmartDuplicateBadLocation(replace ? 846 : 686);
  // A shared face must be among its skin's faces, checked first.
  if (replace && GetShared() && GetShared()->GetSharedFaces().Find(this) < 0) ZYLSubdSmartDuplicateAbort(736);

  if (!replace) {
    // Kept: the touched loops are duplicated in place, the face keeping
    // its activation meanwhile.
    const bool wasActive = body->GetActiveBody() != nullptr;
    {
      ZYLCXKeepActiveScope keepActive(face);
      for (const ZYLSubdSmartDuplicateEntry& entry : entries) {
        ZYLCXLoop* loop = entry.domain->CastToLoop();
        if (!loop) continue;
        const auto orientation = static_cast<ZYLSubdBoolean>(loop->GetOriVsFace());
        if (entry.location == 1)
          UnlinkExternalLoop(loop);
        else
          UnlinkInternalLoop(loop);
        ZYLCXTopology* image = loop->ZYLKRNObject::IsTouched() ? loop->duplicate(body, duplicator) : loop;
        ZYLCXLoop* duplicated = image ? image->CastToLoop() : nullptr;
        if (!duplicated) ZYLSubdSmartDuplicateAbort(690);
        if (entry.location == 1)
          LinkExternalLoop(duplicated, orientation);
        else
          LinkInternalLoop(duplicated, orientation);
        if (duplicated != loop) loop->NoUpwardLinksDepthInactivate(1);
      }
    }
    if (wasActive && !body->GetActiveBody()) body->Activate();
    return this;
  }

  auto fresh = std::make_unique<ZYLSubdFaceSurface>();
  fresh->SetOriVsClass(GetOriVsClass());
  fresh->SetNbFlatten(GetNbFlatten());
  SetNbFlatten(0);
  // The skin shares the new face in place of this one.
  if (ZYLSubdIntersectionSkin* skin = GetShared()) {
    const ZYLSubdBoolean orientation = GetOriVsShared();
    skin->GetSharedFaces().Remove(this);
    skin->LinkSharedFace(fresh.get(), orientation);
    SetShared(nullptr);
    SetOriVsShared(ZYLSubdUnset);
  }
  ZYLSubdSmartDuplicateHandContents(
      this, fresh.get(), ZYLSubdSmartDuplicateLower2 | ZYLSubdSmartDuplicateLower | ZYLSubdSmartDuplicateIso);
  ZYLCXTopology* image = face->duplicate(body, duplicator);
  ZYLCXFace* duplicated = image ? image->CastToFace() : nullptr;
  if (!duplicated) ZYLSubdSmartDuplicateAbort(720);
  duplicated->LinkOccurence(fresh.get());
  ZYLSubdFaceSurface* result = fresh.release();
  // The support, held by the new face.
  result->AttachSurface(GetSupportSurface());

  // The marks of an optimized union move to the new face.
  ZYLSubdParameters* parameters = GetParameters();
  int size = 0;
  if (parameters->GetOptimizedUnion(1) == ZYLSubdTrue || parameters->GetOptimizedUnion(2) == ZYLSubdTrue) {
    const int key = parameters->GetAttributeKeyForFacesToIntersect();
    if (face->GetAttribute(key, size)) {
      duplicated->PutAttribute(key, reinterpret_cast<void*>(intptr_t{1}), ZYLSubdSmartDuplicateMarkSize,
                               ZYLSubdSmartDuplicateMarkKeep);
      face->DeleteAttribute(key);
    }
  }
  const int positionKey = parameters->GetAttributeKeyForFaceVsVolPosition();
  if (void* position = face->GetAttribute(positionKey, size)) {
    duplicated->PutAttribute(positionKey, position, ZYLSubdSmartDuplicateMarkSize, ZYLSubdSmartDuplicateMarkKeep);
    face->DeleteAttribute(positionKey);
  }
  if (duplicated != face) face->Inactivate(1);

  // The loops (touched ones duplicated) and the vertices in face, which
  // stand for themselves, with their locations.
  for (const ZYLSubdSmartDuplicateEntry& entry : entries) {
    if (ZYLCXLoop* loop = entry.domain->CastToLoop()) {
      const auto orientation = static_cast<ZYLSubdBoolean>(loop->GetOriVsFace());
      ZYLCXTopology* loopImage = loop->ZYLKRNObject::IsTouched() ? loop->duplicate(body, duplicator) : loop;
      ZYLCXLoop* newLoop = loopImage ? loopImage->CastToLoop() : nullptr;
      if (!newLoop) ZYLSubdSmartDuplicateAbort(840);
      if (entry.location == 1)
        result->LinkExternalLoop(newLoop, orientation);
      else
        result->LinkInternalLoop(newLoop, orientation);
    } else if (entry.domain->CastToVertexInFace()) {
      result->GetDomains().Add(entry.domain, entry.location);
    }
  }
  return result;
}

// --- edge curve

ZYLSubdOccurence* ZYLSubdEdgeCurve::duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  const bool replace = IsModifiable() == ZYLSubdFalse;
  ZYLCXCell* cell = GetClass();
  if (replace && (GetConfusedEdge() || !cell)) ZYLSubdSmartDuplicateAbort(978);
  // A twin belongs to a body: without one it is refused before the twin
  // data, the partners' references or the bounding vertices move to it.
  if (replace && !body) ZYLSubdSmartDuplicateAbort(ZYLSubdSmartDuplicateEdgeCurveNoBodyLine);
  ZYLCXEdge* edge = cell ? cell->CastToEdge() : nullptr;
  if (!edge) ZYLSubdSmartDuplicateAbort(1093);
  // The skin whose scar may hold the old curve, read while it has its data.
  ZYLSubdIntersectionSkin* const skin = replace && GetTwinData() ? RetrieveShared() : nullptr;

  ZYLSubdBoundingVertex* start = GetStartVertex();
  ZYLSubdBoundingVertex* end = GetEndVertex();
  ZYLSubdEdgeCurve* result = this;
  std::unique_ptr<ZYLSubdEdgeCurve> twin;
  if (replace) {
    twin = std::make_unique<ZYLSubdEdgeCurve>();
    twin->SetIsModifiable(ZYLSubdTrue);
    twin->SetSupportCurve(GetSupportCurve());
    twin->SetOriVsClass(GetOriVsClass());
    result = twin.get();
  }
  auto* startImage = start ? dynamic_cast<ZYLSubdBoundingVertex*>(start->duplicate(body, duplicator)) : nullptr;
  auto* endImage = end ? dynamic_cast<ZYLSubdBoundingVertex*>(end->duplicate(body, duplicator)) : nullptr;
  if (!replace) {
    if (startImage != start) ZYLSubdSmartDuplicateAbort(1049);
    if (endImage != end) ZYLSubdSmartDuplicateAbort(1050);
  } else {
    if (GetTwinData()) {
      // The twin data and the partners' references go to the new curve.
      ZYLSubdEdgeCurve* partners[] = {GetTwinData()->GetTwin(), GetTwinData()->GetLeft(), GetTwinData()->GetRight()};
      ZYLSubdTwinEdgeData* data = ReleaseTwinData();
      data->SetEdgeCurve(result);
      result->SetTwinData(data);
      for (ZYLSubdEdgeCurve* partner : partners) {
        ZYLSubdTwinEdgeData* its = partner ? partner->GetTwinData() : nullptr;
        if (!its) continue;
        if (its->GetTwin() == this) its->SetTwin(result);
        if (its->GetLeft() == this) its->SetLeft(result);
        if (its->GetRight() == this) its->SetRight(result);
      }
      if (skin && skin->GetScar().Remove(this) >= 0) skin->GetScar().Add(result);
    }
    result->LinkStart(startImage);
    result->LinkEnd(endImage);
    ZYLSubdSmartDuplicateHandContents(this, result, ZYLSubdSmartDuplicateLower | ZYLSubdSmartDuplicateIso);
  }
  ZYLCXCell* target = edge;
  if (ZYLSubdSmartDuplicateFull(duplicator) || ReturnWire()) {
    ZYLCXTopology* image = edge->duplicate(body, duplicator);
    target = image ? image->CastToEdge() : nullptr;
    if (!target) ZYLSubdSmartDuplicateAbort(1095);
  }
  if (replace && GetAdjacentLinks()) ZYLSubdAdjacentLink::ChangeEdge(this, result);
  target->LinkOccurence(result);
  static_cast<void>(twin.release());
  return result;
}

// --- bounding vertex

ZYLSubdOccurence* ZYLSubdBoundingVertex::duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) {
  ZYLCXCell* cell = GetClass();
  if (!_edge || !cell) ZYLSubdSmartDuplicateAbort(1125);
  ZYLSubdBoundingVertex* result = this;
  std::unique_ptr<ZYLSubdBoundingVertex> fresh;
  if (_edge->IsModifiable() == ZYLSubdFalse) {
    if (_twinData) ZYLSubdSmartDuplicateAbort(1131);
    fresh = std::make_unique<ZYLSubdBoundingVertex>();
    fresh->SetSupportPoint(GetSupportPoint());
    ZYLSubdSmartDuplicateHandContents(this, fresh.get(), ZYLSubdSmartDuplicateIso);
    result = fresh.get();
  }
  ZYLCXCell* target = cell;
  if (ZYLSubdSmartDuplicateFull(duplicator) || _edge->ReturnWire()) {
    ZYLCXTopology* image = cell->duplicate(body, duplicator);
    target = image ? image->CastToVertex() : nullptr;
    if (!target) ZYLSubdSmartDuplicateAbort(1140);
  }
  target->LinkOccurence(result);
  static_cast<void>(fresh.release());
  return result;
}
