#include "ZYLCXStreamLyingOn.h"

#include <cstdint>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXStreamTools.h"
#include "ZYLCurve.h"
#include "ZYLKRNAttribute.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNOutput.h"
#include "ZYLKRNStream.h"
#include "ZYLKRNVersion.h"
#include "ZYLError.h"
#include "ZYLPoint.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLTopologyErrors.h"

using namespace ZYLCXStreamTools;

namespace {

const char* const ZYLCXStreamLyingOnCodes = ZYLCX_SOURCE("LyingOnStr");
const char* const ZYLCXStreamLyingOnVertex = ZYLCX_SOURCE("VertexStr");
const char* const ZYLCXStreamLyingOnEdge = ZYLCX_SOURCE("EdgeStr");

// Geometric type codes of the objects named by tag.
constexpr uint32_t ZYLCXStreamLyingOnAnyCurve = 0x03000002u;
constexpr uint32_t ZYLCXStreamLyingOnAnyPoint = 0x04000002u;
constexpr uint32_t ZYLCXStreamLyingOnFace = 0x09200003u;
constexpr uint32_t ZYLCXStreamLyingOnLoop = 0x0A100003u;
constexpr uint32_t ZYLCXStreamLyingOnWire = 0x0A600003u;
// The kind byte of an intersection edge's entry and of a confused edge's.
constexpr uint8_t ZYLCXStreamLyingOnKindIE = 2;
constexpr uint8_t ZYLCXStreamLyingOnKindCE = 1;
// The smallest sizes of an entry and of a pair or link, for the counts
// read against what is left of the record.
constexpr size_t ZYLCXStreamLyingOnVertexEntry = 4 + 6 + 4;
constexpr size_t ZYLCXStreamLyingOnEdgeEntry = 1 + 4 + 4 + 6;
constexpr size_t ZYLCXStreamLyingOnPair = 8;
constexpr size_t ZYLCXStreamLyingOnLink = 12;

// One code table: the values and the bytes written for them.
struct ZYLCXStreamLyingOnTable {
  const int* values;
  const uint8_t* bytes;
  int size;
  uint8_t Encode(int value, int line) const {
    for (int i = 0; i < size; ++i)
      if (values[i] == value) return bytes[i];
    ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, ZYLCXStreamLyingOnCodes, line);
  }
  int Decode(uint8_t byte, int line) const {
    for (int i = 0; i < size; ++i)
      if (bytes[i] == byte) return values[i];
    ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, ZYLCXStreamLyingOnCodes, line);
  }
};

constexpr int ZYLCXStreamLyingOnBooleanValues[] = {-1, 0, 1, 2};
constexpr uint8_t ZYLCXStreamLyingOnBooleanBytes[] = {17, 66, 51, 26};
constexpr int ZYLCXStreamLyingOnOrderValues[] = {-1, 1, 3, 5};
constexpr uint8_t ZYLCXStreamLyingOnOrderBytes[] = {7, 11, 13, 17};
constexpr int ZYLCXStreamLyingOnSignValues[] = {0, 1, 2, 3, 4, 5};
constexpr uint8_t ZYLCXStreamLyingOnSignBytes[] = {6, 16, 26, 36, 46, 56};
constexpr ZYLCXStreamLyingOnTable ZYLCXStreamLyingOnBoolean{ZYLCXStreamLyingOnBooleanValues,
                                                            ZYLCXStreamLyingOnBooleanBytes, 4};
constexpr ZYLCXStreamLyingOnTable ZYLCXStreamLyingOnOrder{ZYLCXStreamLyingOnOrderValues, ZYLCXStreamLyingOnOrderBytes,
                                                          4};
constexpr ZYLCXStreamLyingOnTable ZYLCXStreamLyingOnSign{ZYLCXStreamLyingOnSignValues, ZYLCXStreamLyingOnSignBytes, 6};

[[noreturn]] void ZYLCXStreamLyingOnRefuse(const char* source, int line) {
  ZYLSubdInternalRaise(ZYLSubdErrAbort, source, line);
}

// The intersection vertices parked on a loop or a wire read later.
class ZYLCXLyingOnAttrForUnstream : public ZYLKRNAttribute {
 public:
  ZYLCXLyingOnAttrForUnstream() : ZYLKRNAttribute(Id()) {}
  static int Id() {
    static const int id = ZYLKRNAttribute::LoadAttributeDef("ZYLCXLyingOnAttrForUnstream", "NoAppDef",
                                                            ZYLKRNAttribute::GetBaseAttributeId(), Create);
    return id;
  }
  static ZYLKRNAttribute* Create() { return new ZYLCXLyingOnAttrForUnstream(); }
  struct Parked {
    ZYLSubdIntersectionVertex* vertex;
    int32_t position;
  };
  std::vector<Parked> vertices;
};

// Whether object goes into the stream being written (a stream that names
// no container takes everything).
bool ZYLCXStreamLyingOnInStream(const ZYLKRNObject* object, const ZYLKRNStream& stream) {
  return !stream.GetContainer() || object->GetContainer() == stream.GetContainer();
}

ZYLKRNObject* ZYLCXStreamLyingOnFind(const ZYLKRNObject& owner, uint32_t tag) {
  ZYLKRNContainer* container = owner.GetContainer();
  return container && tag != 0 ? container->FindObjectFromTag(tag) : nullptr;
}

// The loop or wire named by tag (else 0x2000d at line).
ZYLCXEdgeDomain* ZYLCXStreamLyingOnDomain(const ZYLKRNObject& owner, uint32_t tag, const char* source, int line) {
  ZYLKRNObject* object = ZYLCXStreamLyingOnFind(owner, tag);
  if (!object || (!object->IsATypeOf(ZYLCXStreamLyingOnLoop) && !object->IsATypeOf(ZYLCXStreamLyingOnWire)))
    ZYLCXStreamLyingOnRefuse(source, line);
  auto* domain = dynamic_cast<ZYLCXEdgeDomain*>(object);
  if (!domain) ZYLCXStreamLyingOnRefuse(source, line);
  return domain;
}

// The use at position in domain's ring; a position past the ring 0x2000d.
ZYLSubdBoundingEdge* ZYLCXStreamLyingOnUse(ZYLCXEdgeDomain* domain, int32_t position, const char* source, int line) {
  if (position < 0 || position >= domain->GetNbRingUses()) ZYLCXStreamLyingOnRefuse(source, line);
  return domain->RetrieveEdge(position);
}

void ZYLCXStreamLyingOnLost(const char* kind, const ZYLKRNObject& owner, const ZYLKRNObject* target,
                            const char* with, const ZYLKRNObject* support) {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << "<*** LyingOn LOST ***  " << kind << "_" << static_cast<int>(owner.GetPersistentTag());
  if (target) {
    const auto* named = dynamic_cast<const ZYLBaseUnknown*>(target);
    out << " is saved without its Lying" << " On " << (named ? named->IsA() : "") << "_"
        << static_cast<int>(target->GetPersistentTag());
  } else {
    out << " is saved without its LyingOn ";
  }
  out << with << static_cast<int>(support ? support->GetPersistentTag() : 0) << "  due to partial Stream " << "\n";
}

// --- vertex

// What a vertex writes of one of its intersection vertices.
struct ZYLCXStreamLyingOnVertexEntryData {
  ZYLSubdIntersectionVertex* vertex;
  uint8_t dimension;
  uint8_t side;
  ZYLKRNObject* target;
  int32_t position;
};

bool ZYLCXStreamLyingOnVertexTarget(ZYLSubdIntersectionVertex* iv, ZYLCXStreamLyingOnVertexEntryData& entry) {
  ZYLSubdOccurence* container = iv->GetContainer();
  entry = {iv, 0, 0, nullptr, -1};
  switch (iv->GetContainerDimension()) {
    case 2:
      entry.dimension = 2;
      entry.target = container->GetClass();
      break;
    case 1:
      entry.dimension = 1;
      if (auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(container); use && use->RetrieveEdgeDomain()) {
        entry.target = use->RetrieveEdgeDomain();
        entry.position = use->RetrieveEdgeDomain()->GetPosition(use);
        if (entry.position < 0) ZYLCXStreamLyingOnRefuse(ZYLCXStreamLyingOnVertex, 264);
      }
      break;
    case 0: {
      auto* bounding = dynamic_cast<ZYLSubdVertex*>(container);
      ZYLSubdEdge* edge = bounding ? bounding->RetrieveEdge() : nullptr;
      if (!edge) return false;
      entry.side = edge->GetStartVertex() == container ? 1 : edge->GetEndVertex() == container ? 2 : 0;
      if (auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(edge); use && use->RetrieveEdgeDomain()) {
        entry.target = use->RetrieveEdgeDomain();
        entry.position = use->RetrieveEdgeDomain()->GetPosition(use);
        if (entry.side != 0 && entry.position < 0) ZYLCXStreamLyingOnRefuse(ZYLCXStreamLyingOnVertex, 286);
      } else {
        entry.target = nullptr;
      }
      break;
    }
    default: return false;
  }
  return entry.target != nullptr;
}

// Whether the stream being read comes from an older version.
bool ZYLCXStreamLyingOnOldVersion(const ZYLKRNObject& owner, const ZYLKRNStream& stream) {
  ZYLKRNContainer* container = stream.GetContainer() ? stream.GetContainer() : owner.GetContainer();
  ZYLKRNVersionDefinition* version = container ? container->GetVersion() : nullptr;
  return version && version->GetVersionLevel() == 0;
}

// Reads the k entries of a vertex's lying-on data and checks them,
// building nothing: a missing or mistyped object, an unknown code, a
// side or a dimension out of range raise.
void ZYLCXStreamLyingOnCheckVertexEntries(const ZYLCXVertex& vertex, ZYLKRNStream& stream, uint32_t k) {
  const char* const source = ZYLCXStreamLyingOnVertex;
  if (static_cast<uint64_t>(k) * ZYLCXStreamLyingOnVertexEntry > stream.GetRemainingSize())
    ZYLCXStreamLyingOnRefuse(source, 390);
  for (uint32_t i = 0; i < k; ++i) {
    uint32_t tag = 0;
    Need(stream.ReadULong(tag), source, 392);
    ZYLKRNObject* point = ZYLCXStreamLyingOnFind(vertex, tag);
    if (!point || !point->IsATypeOf(ZYLCXStreamLyingOnAnyPoint)) ZYLCXStreamLyingOnRefuse(source, 393);
    uint8_t bytes[6] = {};
    Need(stream.ReadUChar(bytes, 6), source, 395);
    ZYLCXStreamLyingOnBoolean.Decode(bytes[0], 238);
    for (int s = 1; s < 5; ++s) ZYLCXStreamLyingOnSign.Decode(bytes[s], 251);
    int32_t position = 0;
    uint8_t side = 0;
    switch (bytes[5]) {
      case 2: {
        Need(stream.ReadULong(tag), source, 410);
        ZYLKRNObject* face = ZYLCXStreamLyingOnFind(vertex, tag);
        if (!face || !face->IsATypeOf(ZYLCXStreamLyingOnFace)) ZYLCXStreamLyingOnRefuse(source, 411);
        break;
      }
      case 1:
        Need(stream.ReadULong(tag), source, 419);
        ZYLCXStreamLyingOnDomain(vertex, tag, source, 420);
        Need(stream.ReadLong(position), source, 421);
        break;
      case 0:
        Need(stream.ReadUChar(side), source, 429);
        if (side != 1 && side != 2) ZYLCXStreamLyingOnRefuse(source, 430);
        Need(stream.ReadULong(tag), source, 434);
        ZYLCXStreamLyingOnDomain(vertex, tag, source, 435);
        Need(stream.ReadLong(position), source, 436);
        break;
      default: ZYLCXStreamLyingOnRefuse(source, 443);
    }
  }
}

// The five lines of a corrupted lying-on of an older version.
void ZYLCXStreamLyingOnReportCorrupted(const ZYLCXVertex& vertex) {
  const char* const rule = "<*****************************************************************";
  ZYLKRNOutput& err = ZYLKRNOutput::GetErrorOutput();
  err << rule << "\n";
  err << "<** ZYLCXVertex::UnStream ** Corrupted LyingOn on oldVersion    **" << "\n";
  err << "<**       Vertex : " << static_cast<int>(vertex.GetPersistentTag()) << "\n";
  err << "<**       No Exeption Thrown, But LyingOn is Lost               ** " << "\n";
  err << rule << "\n";
}

}  // namespace

void ZYLCXWriteLyingOn(const ZYLCXVertex& vertex, ZYLKRNStream& stream) {
  std::vector<ZYLCXStreamLyingOnVertexEntryData> kept;
  for (int32_t i = 0; i < vertex.GetNbOccurences(); ++i) {
    auto* iv = dynamic_cast<ZYLSubdIntersectionVertex*>(vertex.GetOccurence(i));
    if (!iv || !iv->GetContainer()) continue;
    ZYLPoint* point = iv->GetSupportPoint();
    if (!point || point->IsDeleted()) continue;
    ZYLCXStreamLyingOnVertexEntryData entry{};
    if (!ZYLCXStreamLyingOnVertexTarget(iv, entry) || entry.target->IsDeleted()) continue;
    if (!ZYLCXStreamLyingOnInStream(point, stream) || !ZYLCXStreamLyingOnInStream(entry.target, stream)) {
      ZYLCXStreamLyingOnLost("Vertex", vertex, entry.target, " with POEC ", point);
      continue;
    }
    kept.push_back(entry);
  }
  stream.WriteULong(static_cast<uint32_t>(kept.size()));
  if (kept.empty()) return;
  for (const ZYLCXStreamLyingOnVertexEntryData& entry : kept) {
    ZYLSubdIntersectionVertex* iv = entry.vertex;
    stream.WriteULong(iv->GetSupportPoint()->GetPersistentTag());
    const uint8_t bytes[6] = {ZYLCXStreamLyingOnBoolean.Encode(iv->GetMultiConfused(), 210),
                              ZYLCXStreamLyingOnSign.Encode(iv->GetBeforeVsBefore(), 223),
                              ZYLCXStreamLyingOnSign.Encode(iv->GetBeforeVsAfter(), 223),
                              ZYLCXStreamLyingOnSign.Encode(iv->GetAfterVsBefore(), 223),
                              ZYLCXStreamLyingOnSign.Encode(iv->GetAfterVsAfter(), 223),
                              entry.dimension};
    stream.WriteUChar(bytes, 6);
    if (entry.dimension == 2) {
      stream.WriteULong(entry.target->GetPersistentTag());
    } else if (entry.dimension == 1) {
      stream.WriteULong(entry.target->GetPersistentTag());
      stream.WriteLong(entry.position);
    } else {
      stream.WriteUChar(entry.side);
      if (entry.side != 0) {
        stream.WriteULong(entry.target->GetPersistentTag());
        stream.WriteLong(entry.position);
      }
    }
  }
  // The pairs of partners among the kept vertices.
  const auto numberOf = [&kept](const ZYLSubdIntersectionVertex* iv) {
    for (size_t i = 0; i < kept.size(); ++i)
      if (kept[i].vertex == iv) return static_cast<int32_t>(i);
    return int32_t{-1};
  };
  int32_t withPartner = 0;
  for (const ZYLCXStreamLyingOnVertexEntryData& entry : kept) withPartner += entry.vertex->GetInter() ? 1 : 0;
  if (withPartner % 2 != 0) ZYLCXStreamLyingOnRefuse(ZYLCXStreamLyingOnVertex, 301);
  stream.WriteLong(withPartner / 2);
  std::vector<bool> written(kept.size(), false);
  for (size_t i = 0; i < kept.size(); ++i) {
    if (written[i] || !kept[i].vertex->GetInter()) continue;
    const int32_t partner = numberOf(kept[i].vertex->GetInter());
    if (partner < 0) continue;
    stream.WriteLong(static_cast<int32_t>(i));
    stream.WriteLong(partner);
    written[i] = true;
    written[static_cast<size_t>(partner)] = true;
  }
}

void ZYLCXReadLyingOn(ZYLCXVertex& vertex, ZYLKRNStream& stream) {
  const char* const source = ZYLCXStreamLyingOnVertex;
  if (stream.GetRemainingSize() == 0) return;
  uint32_t k = 0;
  Need(stream.ReadULong(k), source, 460);
  if (k == 0) return;
  if (ZYLCXStreamLyingOnOldVersion(vertex, stream)) {
    // Older files may hold lying-on data that no longer makes sense: it is
    // checked whole first; a corrupted one is dropped, the vertex keeps its
    // point, and the load says so in its result.
    try {
      ZYLCXStreamLyingOnCheckVertexEntries(vertex, stream, k);
    } catch (ZYLErrorException&) {
      ZYLCXStreamLyingOnReportCorrupted(vertex);
      stream.SetCorrupted();
      return;
    }
    uint32_t references = 0;
    Need(stream.ResetToObjectUnstreaming(), source, 455);
    Need(stream.ReadLinkedObjectsCount(references), source, 456);
    Need(stream.SkipRemainingLinkedObjectsToRead(), source, 457);
    Need(stream.ReadULong(k), source, 458);
  }
  if (static_cast<uint64_t>(k) * ZYLCXStreamLyingOnVertexEntry > stream.GetRemainingSize())
    ZYLCXStreamLyingOnRefuse(source, 462);
  std::vector<ZYLSubdIntersectionVertex*> made;
  for (uint32_t i = 0; i < k; ++i) {
    uint32_t pointTag = 0;
    Need(stream.ReadULong(pointTag), source, 470);
    ZYLKRNObject* found = ZYLCXStreamLyingOnFind(vertex, pointTag);
    auto* point = found && found->IsATypeOf(ZYLCXStreamLyingOnAnyPoint) ? dynamic_cast<ZYLPoint*>(found) : nullptr;
    if (!point) ZYLCXStreamLyingOnRefuse(source, 479);
    uint8_t bytes[6] = {};
    Need(stream.ReadUChar(bytes, 6), source, 481);
    const auto multi = static_cast<ZYLSubdBoolean>(ZYLCXStreamLyingOnBoolean.Decode(bytes[0], 238));
    ZYLSubdSign signs[4];
    for (int s = 0; s < 4; ++s) signs[s] = static_cast<ZYLSubdSign>(ZYLCXStreamLyingOnSign.Decode(bytes[s + 1], 251));
    ZYLSubdOccurence* container = nullptr;
    ZYLCXEdgeDomain* parkOn = nullptr;
    int32_t position = -1;
    uint8_t side = 0;
    switch (bytes[5]) {
      case 2: {
        uint32_t faceTag = 0;
        Need(stream.ReadULong(faceTag), source, 490);
        ZYLKRNObject* object = ZYLCXStreamLyingOnFind(vertex, faceTag);
        auto* face = object && object->IsATypeOf(ZYLCXStreamLyingOnFace) ? dynamic_cast<ZYLCXFace*>(object) : nullptr;
        if (!face || !face->GetSubdFace()) ZYLCXStreamLyingOnRefuse(source, 496);
        container = face->GetSubdFace();
        break;
      }
      case 1: {
        uint32_t domainTag = 0;
        Need(stream.ReadULong(domainTag), source, 500);
        ZYLCXEdgeDomain* domain = ZYLCXStreamLyingOnDomain(vertex, domainTag, source, 508);
        Need(stream.ReadLong(position), source, 510);
        if (position < 0) ZYLCXStreamLyingOnRefuse(source, 511);
        if (domain->IsRead())
          container = ZYLCXStreamLyingOnUse(domain, position, source, 512);
        else
          parkOn = domain;
        break;
      }
      case 0: {
        Need(stream.ReadUChar(side), source, 530);
        if (side != 1 && side != 2) ZYLCXStreamLyingOnRefuse(source, 535);
        uint32_t domainTag = 0;
        Need(stream.ReadULong(domainTag), source, 537);
        ZYLCXEdgeDomain* domain = ZYLCXStreamLyingOnDomain(vertex, domainTag, source, 540);
        Need(stream.ReadLong(position), source, 541);
        if (position < 0) ZYLCXStreamLyingOnRefuse(source, 542);
        if (domain->IsRead() && domain->GetFirstEdge()) {
          ZYLSubdBoundingEdge* use = ZYLCXStreamLyingOnUse(domain, position, source, 543);
          container = side == 1 ? static_cast<ZYLSubdOccurence*>(use->GetStartVertex()) : use->GetEndVertex();
        } else {
          parkOn = domain;
        }
        break;
      }
      default: ZYLCXStreamLyingOnRefuse(source, 572);
    }
    ZYLSubdIntersectionVertex* iv =
        vertex.CreateIntersectionVertex(container, point, multi, signs[0], signs[1], signs[2], signs[3]);
    made.push_back(iv);
    if (parkOn) {
      iv->SetStreamedContainerInformation(parkOn, position, bytes[5] == 1 ? uint8_t{0} : side);
      auto* parked = static_cast<ZYLCXLyingOnAttrForUnstream*>(parkOn->GetAttribute(ZYLCXLyingOnAttrForUnstream::Id()));
      if (!parked) {
        parked = new ZYLCXLyingOnAttrForUnstream();
        parkOn->PutAttribute(parked);
      }
      parked->vertices.push_back({iv, position});
    }
  }
  int32_t pairs = 0;
  Need(stream.ReadLong(pairs), source, 580);
  if (pairs < 0 || static_cast<uint64_t>(pairs) * ZYLCXStreamLyingOnPair > stream.GetRemainingSize())
    ZYLCXStreamLyingOnRefuse(source, 582);
  const auto count = static_cast<int32_t>(made.size());
  for (int32_t p = 0; p < pairs; ++p) {
    int32_t a = -1, b = -1;
    Need(stream.ReadLong(a), source, 584);
    Need(stream.ReadLong(b), source, 585);
    if (a < 0 || a >= count) ZYLCXStreamLyingOnRefuse(source, 586);
    if (b < 0 || b >= count) ZYLCXStreamLyingOnRefuse(source, 587);
    made[static_cast<size_t>(a)]->LinkInter(made[static_cast<size_t>(b)]);
  }
}

void ZYLCXFinishPendingLyingOn(ZYLCXEdgeDomain& domain) {
  auto* parked = static_cast<ZYLCXLyingOnAttrForUnstream*>(domain.GetAttribute(ZYLCXLyingOnAttrForUnstream::Id()));
  if (!parked) return;
  // Taken off the domain first: a refusal below leaves no attribute behind.
  const std::vector<ZYLCXLyingOnAttrForUnstream::Parked> vertices = std::move(parked->vertices);
  domain.ReleaseAttribute(parked);
  // Every position is checked against the ring before the first is placed.
  for (const ZYLCXLyingOnAttrForUnstream::Parked& entry : vertices)
    if (entry.position >= domain.GetNbRingUses()) ZYLCXStreamLyingOnRefuse(ZYLCXStreamLyingOnVertex, 544);
  for (const ZYLCXLyingOnAttrForUnstream::Parked& entry : vertices) {
    ZYLSubdIntersectionVertex* iv = entry.vertex;
    iv->FinishUnstream();
    ZYLSubdOccurence* container = iv->GetContainer();
    iv->SetContainerDimension(container ? container->GetDimension() : -1);
    iv->SetLyingOn(ZYLSubdTrue);
  }
}

// --- edge

void ZYLCXWriteLyingOn(const ZYLCXEdge& edge, ZYLKRNStream& stream) {
  std::vector<ZYLSubdIntersectionEdge*> kept;
  for (int32_t i = 0; i < edge.GetNbOccurences(); ++i) {
    ZYLSubdOccurence* occurrence = edge.GetOccurence(i);
    if (!occurrence || occurrence->GetDimension() != 1) continue;
    auto* subd = static_cast<ZYLSubdEdge*>(occurrence);
    if (subd->IsIE() != ZYLSubdTrue || subd->IsLyingOn() != ZYLSubdTrue) continue;
    auto* ie = static_cast<ZYLSubdIntersectionEdge*>(subd);
    ZYLCurve* curve = ie->GetSupportCurve();
    if (!curve || curve->IsDeleted()) continue;
    ZYLSubdOccurence* container = ie->GetContainer();
    if (!container) {
      if (ZYLCXStreamLyingOnInStream(curve, stream))
        kept.push_back(ie);
      else
        ZYLCXStreamLyingOnLost("Edge", edge, nullptr, " with curve ", curve);
      continue;
    }
    ZYLCXCell* target = container->GetClass();
    if (!target || target->IsDeleted()) continue;
    if (!ZYLCXStreamLyingOnInStream(curve, stream) || !ZYLCXStreamLyingOnInStream(target, stream)) {
      ZYLCXStreamLyingOnLost("Edge", edge, target, " with curve ", curve);
      continue;
    }
    kept.push_back(ie);
  }
  stream.WriteULong(static_cast<uint32_t>(kept.size()));
  if (kept.empty()) return;
  const auto numberOf = [&kept](const ZYLSubdEdge* subd) {
    for (size_t i = 0; i < kept.size(); ++i)
      if (kept[i] == subd) return static_cast<int32_t>(i);
    return int32_t{-1};
  };
  std::vector<bool> marked(kept.size(), false);
  int32_t links = 0;
  for (size_t i = 0; i < kept.size(); ++i) {
    ZYLSubdIntersectionEdge* ie = kept[i];
    stream.WriteUChar(ZYLCXStreamLyingOnKindIE);
    ZYLSubdOccurence* container = ie->GetContainer();
    stream.WriteULong(container && container->GetClass() ? container->GetClass()->GetPersistentTag() : 0u);
    stream.WriteULong(ie->GetSupportCurve()->GetPersistentTag());
    const uint8_t bytes[6] = {ZYLCXStreamLyingOnBoolean.Encode(ie->GetOriVsClass(), 123),
                              ZYLCXStreamLyingOnOrder.Encode(ie->GetInitialOrder(), 150),
                              ZYLCXStreamLyingOnSign.Encode(ie->GetBeforeVsBefore(), 163),
                              ZYLCXStreamLyingOnSign.Encode(ie->GetBeforeVsAfter(), 163),
                              ZYLCXStreamLyingOnSign.Encode(ie->GetAfterVsBefore(), 163),
                              ZYLCXStreamLyingOnSign.Encode(ie->GetAfterVsAfter(), 163)};
    stream.WriteUChar(bytes, 6);
    ZYLSubdEdge* partner = ie->GetInter() ? static_cast<ZYLSubdEdge*>(ie->GetInter()) : ie->GetConfusedEdge();
    if (!marked[i] && partner) {
      const int32_t at = numberOf(partner);
      if (at >= 0) marked[static_cast<size_t>(at)] = true;
      marked[i] = true;
      ++links;
    }
  }
  stream.WriteLong(links);
  if (links == 0) return;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (!marked[i]) continue;
    stream.WriteLong(static_cast<int32_t>(i));
    stream.WriteLong(numberOf(kept[i]->GetInter()));
    stream.WriteLong(numberOf(kept[i]->GetConfusedEdge()));
  }
}

void ZYLCXReadLyingOn(ZYLCXEdge& edge, ZYLKRNStream& stream) {
  const char* const source = ZYLCXStreamLyingOnEdge;
  if (stream.GetRemainingSize() == 0) return;
  uint32_t k = 0;
  Need(stream.ReadULong(k), source, 560);
  if (k == 0) return;
  if (static_cast<uint64_t>(k) * ZYLCXStreamLyingOnEdgeEntry > stream.GetRemainingSize())
    ZYLCXStreamLyingOnRefuse(source, 562);
  std::vector<ZYLSubdEdge*> made;
  for (uint32_t i = 0; i < k; ++i) {
    uint8_t kind = 0;
    Need(stream.ReadUChar(kind), source, 570);
    // Confused-edge entries are not read yet.
    if (kind == ZYLCXStreamLyingOnKindCE) ZYLTopObjInternalRaise(ZYLTopErrUnavailable, source, 590);
    if (kind != ZYLCXStreamLyingOnKindIE) ZYLCXStreamLyingOnRefuse(source, 591);
    uint32_t cellTag = 0, curveTag = 0;
    Need(stream.ReadULong(cellTag), source, 572);
    Need(stream.ReadULong(curveTag), source, 573);
    uint8_t bytes[6] = {};
    Need(stream.ReadUChar(bytes, 6), source, 574);
    ZYLKRNObject* cell = ZYLCXStreamLyingOnFind(edge, cellTag);
    ZYLKRNObject* found = ZYLCXStreamLyingOnFind(edge, curveTag);
    auto* curve = found && found->IsATypeOf(ZYLCXStreamLyingOnAnyCurve) ? dynamic_cast<ZYLCurve*>(found) : nullptr;
    if (!curve) {
      made.push_back(nullptr);
      continue;
    }
    const auto orientation = static_cast<ZYLSubdBoolean>(ZYLCXStreamLyingOnBoolean.Decode(bytes[0], 135));
    const auto order = static_cast<ZYLSubdOrder>(ZYLCXStreamLyingOnOrder.Decode(bytes[1], 180));
    ZYLSubdSign signs[4];
    for (int s = 0; s < 4; ++s) signs[s] = static_cast<ZYLSubdSign>(ZYLCXStreamLyingOnSign.Decode(bytes[s + 2], 193));
    auto* face = cell && cell->IsATypeOf(ZYLCXStreamLyingOnFace) ? dynamic_cast<ZYLCXFace*>(cell) : nullptr;
    made.push_back(edge.CreateIntersectionEdge(face ? face->GetSubdFace() : nullptr, curve, orientation, order, signs[0],
                                               signs[1], signs[2], signs[3]));
  }
  int32_t links = 0;
  Need(stream.ReadLong(links), source, 600);
  if (links < 0 || static_cast<uint64_t>(links) * ZYLCXStreamLyingOnLink > stream.GetRemainingSize())
    ZYLCXStreamLyingOnRefuse(source, 602);
  const auto count = static_cast<int32_t>(made.size());
  const auto at = [&](int32_t index, int line) -> ZYLSubdEdge* {
    if (index == -1) return nullptr;
    if (index < 0 || index >= count) ZYLCXStreamLyingOnRefuse(source, line);
    return made[static_cast<size_t>(index)];
  };
  for (int32_t l = 0; l < links; ++l) {
    int32_t own = -1, partner = -1, confused = -1;
    Need(stream.ReadLong(own), source, 604);
    Need(stream.ReadLong(partner), source, 605);
    Need(stream.ReadLong(confused), source, 606);
    // Every index is checked before the first link of the triple.
    ZYLSubdEdge* self = at(own, 607);
    ZYLSubdEdge* inter = at(partner, 608);
    ZYLSubdEdge* withConfused = at(confused, 609);
    if (!self) continue;
    if (inter) {
      auto* first = dynamic_cast<ZYLSubdIntersectionEdge*>(self);
      auto* second = dynamic_cast<ZYLSubdIntersectionEdge*>(inter);
      if (!first || !second) ZYLCXStreamLyingOnRefuse(source, 610);
      ZYLCXEdge::LinkInterEdge(first, second);
    }
    if (withConfused) ZYLCXEdge::LinkConfusedEdge(self, withConfused);
  }
}
