/*
 * Saves the lying-on records of topology vertices and edges to a stream and rebuilds them on load.
 * The writers filter the occurrences, then write a count, the entries, and links naming entries by
 * index, so entry order is part of the format and the readers must follow it. A record may refer
 * to a loop, wire or vertex that is read later; it then waits in an attribute on that object.
 * ZYLCXFinishPendingLyingOn settles what waits on a domain once its ring exists, and a vertex's
 * own read settles its waiting limits. A guard frees the new records when a read raises.
 */
#include "ZYLCXStreamLyingOn.h"

#include <cstdint>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXCutting.h"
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
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLTopologyErrors.h"

using namespace ZYLCXStreamTools;

namespace {

// These three names are passed as the source of a raise, together with a number, so that an error
// tells which check refused the data.
const char* const ZYLCXStreamLyingOnCodes = ZYLCX_SOURCE("LyingOnStr");
const char* const ZYLCXStreamLyingOnVertex = ZYLCX_SOURCE("VertexStr");
const char* const ZYLCXStreamLyingOnEdge = ZYLCX_SOURCE("EdgeStr");

// Geometric type codes of the objects named by tag.
constexpr uint32_t ZYLCXStreamLyingOnAnyCurve = 0x03000002u;
// The curve kind (a p-curve) on which a confused edge read back without
// partner gets an intersection edge.
constexpr uint32_t ZYLCXStreamLyingOnPCurve = 0x03700003u;
constexpr uint32_t ZYLCXStreamLyingOnAnyPoint = 0x04000002u;
constexpr uint32_t ZYLCXStreamLyingOnFace = 0x09200003u;
constexpr uint32_t ZYLCXStreamLyingOnLoop = 0x0A100003u;
constexpr uint32_t ZYLCXStreamLyingOnWire = 0x0A600003u;
// The kind byte of an intersection edge's entry and of a confused edge's.
constexpr uint8_t ZYLCXStreamLyingOnKindIE = 2;
// The reader branches on this byte before anything else in an entry, because the two kinds have
// different layouts and lengths.
constexpr uint8_t ZYLCXStreamLyingOnKindCE = 1;
// The smallest sizes of an entry and of a pair or link, for the counts
// read against what is left of the record.
constexpr size_t ZYLCXStreamLyingOnVertexEntry = 4 + 6 + 4;
// Kind byte, two tags and six code bytes make 15. A confused edge's entry is longer, 1 + 31 = 32
// bytes, so 15 stays a lower bound for a mix of both kinds.
constexpr size_t ZYLCXStreamLyingOnEdgeEntry = 1 + 4 + 4 + 6;
// A confused edge's entry after its kind byte: domain, position, curve,
// orientation, two limit groups (vertex, number, type).
constexpr size_t ZYLCXStreamLyingOnConfusedEntry = 4 + 4 + 4 + 1 + 2 * (4 + 4 + 1);
// Two 4-byte indexes, one for each partner.
constexpr size_t ZYLCXStreamLyingOnPair = 8;
// Three 4-byte indexes: the entry itself, its intersection partner and its confused partner.
constexpr size_t ZYLCXStreamLyingOnLink = 12;

// One code table: the values and the bytes written for them.
struct ZYLCXStreamLyingOnTable {
  // The two arrays are parallel: the value at an index belongs to the byte at the same index, and
  // size must not exceed the length of either.
  const int* values;
  const uint8_t* bytes;
  int size;
  // Searches the values in order and returns the byte at the matching index. A value that is not
  // in the table raises, so an unknown state never reaches the stream.
  uint8_t Encode(int value, int line) const {
    for (int i = 0; i < size; ++i)
      if (values[i] == value) return bytes[i];
    ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, ZYLCXStreamLyingOnCodes, line);
  }
  // The inverse of Encode over the same arrays. For a round trip no value and no byte may occur
  // twice in a table, since the first match wins.
  int Decode(uint8_t byte, int line) const {
    for (int i = 0; i < size; ++i)
      if (bytes[i] == byte) return values[i];
    ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, ZYLCXStreamLyingOnCodes, line);
  }
};

// The bytes below are the stored form. Changing one, or its place relative to the values, makes
// existing streams decode differently or raise.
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
constexpr int ZYLCXStreamLyingOnLimitValues[] = {0, 1, 2, 3, 4, 5};
constexpr uint8_t ZYLCXStreamLyingOnLimitBytes[] = {1, 2, 3, 4, 5, 6};
constexpr ZYLCXStreamLyingOnTable ZYLCXStreamLyingOnLimit{ZYLCXStreamLyingOnLimitValues, ZYLCXStreamLyingOnLimitBytes,
                                                          6};
constexpr ZYLCXStreamLyingOnTable ZYLCXStreamLyingOnSign{ZYLCXStreamLyingOnSignValues, ZYLCXStreamLyingOnSignBytes, 6};

// Being noreturn, it lets callers use a pointer or index right after the check that calls it,
// without a further branch.
[[noreturn]] void ZYLCXStreamLyingOnRefuse(const char* source, int line) {
  ZYLSubdInternalRaise(ZYLSubdErrAbort, source, line);
}

// The intersection vertices parked on a loop or a wire read later.
class ZYLCXLyingOnAttrForUnstream : public ZYLKRNAttribute {
 public:
  ZYLCXLyingOnAttrForUnstream() : ZYLKRNAttribute(Id()) {}
  // The function-local static registers the attribute definition once, on the first call; later
  // calls return the same id. Create is handed over as the factory for that definition.
  static int Id() {
    static const int id = ZYLKRNAttribute::LoadAttributeDef("ZYLCXLyingOnAttrForUnstream", "NoAppDef",
                                                            ZYLKRNAttribute::GetBaseAttributeId(), Create);
    return id;
  }
  static ZYLKRNAttribute* Create() { return new ZYLCXLyingOnAttrForUnstream(); }
  // position is the zero-based place of an edge use in the ring of the domain that carries the
  // attribute. Its upper bound can't be tested until that ring exists.
  struct Parked {
    ZYLSubdIntersectionVertex* vertex;
    int32_t position;
  };
  std::vector<Parked> vertices;
  // Confused edges waiting for the domain's uses (they keep the position).
  struct ParkedEdge {
    ZYLSubdConfusedEdge* edge;
    int32_t position;
  };
  std::vector<ParkedEdge> confusedEdges;
  // Confusion-limit vertices waiting for the intersection vertices of the
  // vertex that carries the attribute.
  struct ParkedLimit {
    // This is an end vertex of a confused edge, not the edge itself, so cleaning up after a failed
    // read has to look at the ends of the edges too.
    ZYLSubdConfusionLimitVertex* vertex;
    // The index among the intersection vertices of the carrying vertex, in the order
    // ZYLCXStreamLyingOnIVNumber counts them.
    int32_t number;
    ZYLSubdConfusionLimitType type;
  };
  std::vector<ParkedLimit> limits;
  // The attribute on object, made when absent.
  static ZYLCXLyingOnAttrForUnstream& On(ZYLKRNObject& object) {
    // The static_cast relies on Id() being registered for this class alone.
    auto* parked = static_cast<ZYLCXLyingOnAttrForUnstream*>(object.GetAttribute(Id()));
    if (!parked) {
      parked = new ZYLCXLyingOnAttrForUnstream();
      object.PutAttribute(parked);
    }
    return *parked;
  }
};

// The records one read makes, freed unless the read completes: a refused
// load leaves none on its cell. Each is first taken off the parked lists
// that name it or one of its ends, then isolated and deleted, each once
// (null records are skipped).
class ZYLCXStreamLyingOnMade {
 public:
  ZYLCXStreamLyingOnMade() = default;
  // Copying is disabled because two guards over the same records would both delete them.
  ZYLCXStreamLyingOnMade(const ZYLCXStreamLyingOnMade&) = delete;
  ZYLCXStreamLyingOnMade& operator=(const ZYLCXStreamLyingOnMade&) = delete;
  // Unparking has to come before the deletion, since Names reads the records and their end
  // vertices to recognise the parked entries.
  ~ZYLCXStreamLyingOnMade() {
    if (_kept) return;
    for (ZYLKRNObject* object : _parkedOn) Unpark(*object);
    ZYLCXPutAside aside;
    for (ZYLSubdOccurence* record : _records) aside.Add(record);
    // aside isolates and deletes them as it goes out of scope.
  }
  void Add(ZYLSubdOccurence* record) {
    if (record) _records.push_back(record);
  }
  // object holds a parked list that may name a record made here.
  void ParkedOn(ZYLKRNObject& object) {
    // Several records of one read can wait on the same object, which is listed once so that it is
    // unparked once.
    for (const ZYLKRNObject* known : _parkedOn)
      if (known == &object) return;
    _parkedOn.push_back(&object);
  }
  // Call this after the last step that can raise. Until then an exception leaving the scope makes
  // the destructor take the records away again.
  void Keep() { _kept = true; }

 private:
  // Tells whether held is one of the records or an end vertex of an edge among them. The ends
  // matter because parked limits point at the end vertices of confused edges.
  bool Names(const ZYLSubdOccurence* held) const {
    for (ZYLSubdOccurence* record : _records) {
      if (record == held) return true;
      // The dimension test is what makes the cast to an edge valid; intersection vertices are
      // compared by their own address and go no further.
      if (record->GetDimension() != 1) continue;
      auto* edge = static_cast<ZYLSubdEdge*>(record);
      const ZYLSubdOccurence* start = edge->GetStartVertex();
      const ZYLSubdOccurence* end = edge->GetEndVertex();
      if (start == held || end == held) return true;
    }
    return false;
  }
  void Unpark(ZYLKRNObject& object) {
    auto* parked = static_cast<ZYLCXLyingOnAttrForUnstream*>(object.GetAttribute(ZYLCXLyingOnAttrForUnstream::Id()));
    if (!parked) return;
    // Entries that other reads parked on the same object match none of these records and stay in
    // the lists.
    std::erase_if(parked->vertices, [this](const auto& entry) { return Names(entry.vertex); });
    std::erase_if(parked->confusedEdges, [this](const auto& entry) { return Names(entry.edge); });
    std::erase_if(parked->limits, [this](const auto& entry) { return Names(entry.vertex); });
    // The attribute goes when its three lists are empty; otherwise it still serves the entries of
    // other reads.
    if (parked->vertices.empty() && parked->confusedEdges.empty() && parked->limits.empty())
      object.ReleaseAttribute(parked);
  }

  std::vector<ZYLSubdOccurence*> _records;
  std::vector<ZYLKRNObject*> _parkedOn;
  bool _kept = false;
};

// Whether object goes into the stream being written (a stream that names
// no container takes everything).
bool ZYLCXStreamLyingOnInStream(const ZYLKRNObject* object, const ZYLKRNStream& stream) {
  return !stream.GetContainer() || object->GetContainer() == stream.GetContainer();
}

// Tag 0 stands for "no object" in the stream, so it gives null without a lookup, as does an owner
// that is in no container. Callers decide whether null is an error.
ZYLKRNObject* ZYLCXStreamLyingOnFind(const ZYLKRNObject& owner, uint32_t tag) {
  ZYLKRNContainer* container = owner.GetContainer();
  return container && tag != 0 ? container->FindObjectFromTag(tag) : nullptr;
}

// The loop or wire named by tag (else 0x2000d at line).
ZYLCXEdgeDomain* ZYLCXStreamLyingOnDomain(const ZYLKRNObject& owner, uint32_t tag, const char* source, int line) {
  ZYLKRNObject* object = ZYLCXStreamLyingOnFind(owner, tag);
  // The type code is tested before the cast, so an object of another type is refused even if it
  // could be cast to an edge domain.
  if (!object || (!object->IsATypeOf(ZYLCXStreamLyingOnLoop) && !object->IsATypeOf(ZYLCXStreamLyingOnWire)))
    ZYLCXStreamLyingOnRefuse(source, line);
  auto* domain = dynamic_cast<ZYLCXEdgeDomain*>(object);
  if (!domain) ZYLCXStreamLyingOnRefuse(source, line);
  return domain;
}

// The use at position in domain's ring; a position past the ring 0x2000d.
ZYLSubdBoundingEdge* ZYLCXStreamLyingOnUse(ZYLCXEdgeDomain* domain, int32_t position, const char* source, int line) {
  // Positions are zero-based: a ring of 4 uses accepts 0 to 3 and refuses 4. The domain must have
  // its ring before this is called.
  if (position < 0 || position >= domain->GetNbRingUses()) ZYLCXStreamLyingOnRefuse(source, line);
  return domain->RetrieveEdge(position);
}

// Reports a dropped record on the standard output without raising, so a partial save goes on.
// target is null for an intersection edge without container, and the text then names just the
// curve.
void ZYLCXStreamLyingOnLost(const char* kind, const ZYLKRNObject& owner, const ZYLKRNObject* target,
                            const char* with, const ZYLKRNObject* support) {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << "<*** LyingOn LOST ***  " << kind << "_" << static_cast<int>(owner.GetPersistentTag());
  if (target) {
    // The class name comes from another base class, hence the cast; when it fails the name is left
    // empty and the tag is still printed.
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
  // vertex is not owned; it stays with the topology vertex being written.
  ZYLSubdIntersectionVertex* vertex;
  uint8_t dimension;
  // 1 when the container is the start vertex of its edge, 2 when it is the end vertex, 0 when the
  // container is not an edge's end.
  uint8_t side;
  // The object whose tag is written: the class of the container for dimension 2, the loop or wire
  // for dimensions 1 and 0. Null means that there is nothing to refer to.
  ZYLKRNObject* target;
  int32_t position;
};

// Turns the container, which has no tag of its own in the entry, into something the reader can
// find again: a face tag, or a domain tag with a ring position and, for an end vertex, a side.
// Returns false when no target is found.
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
        // A use that names a domain but has no place in its ring can't be found again by position,
        // so the write stops here instead of dropping the entry.
        if (entry.position < 0) ZYLCXStreamLyingOnRefuse(ZYLCXStreamLyingOnVertex, 264);
      }
      break;
    case 0: {
      // The container is the end of an edge use; the path back to the domain goes from this vertex
      // to its edge and from there to the ring.
      auto* bounding = dynamic_cast<ZYLSubdVertex*>(container);
      ZYLSubdEdge* edge = bounding ? bounding->RetrieveEdge() : nullptr;
      if (!edge) return false;
      // The ends are compared by address, start first, so an edge whose two ends are the same
      // object gives side 1.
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

// Whether the vertex writer keeps occurrence as one of its entries
// (filled in entry); a dropped one of a partial stream is reported when
// report is set.
bool ZYLCXStreamLyingOnKeepVertexEntry(const ZYLCXVertex& vertex, ZYLSubdOccurence* occurrence,
                                       const ZYLKRNStream& stream, bool report,
                                       ZYLCXStreamLyingOnVertexEntryData& entry) {
  // This predicate is shared by the writer and by ZYLCXStreamLyingOnIVNumber. Both must drop the
  // same occurrences, or the numbers stored with confused edges would point at other vertices.
  auto* iv = dynamic_cast<ZYLSubdIntersectionVertex*>(occurrence);
  if (!iv || !iv->GetContainer()) return false;
  ZYLPoint* point = iv->GetSupportPoint();
  if (!point || point->IsDeleted()) return false;
  if (!ZYLCXStreamLyingOnVertexTarget(iv, entry) || entry.target->IsDeleted()) return false;
  // Both the point and the target must go into the stream, because the entry holds their tags and
  // the reader raises on a tag it can't resolve.
  if (!ZYLCXStreamLyingOnInStream(point, stream) || !ZYLCXStreamLyingOnInStream(entry.target, stream)) {
    if (report) ZYLCXStreamLyingOnLost("Vertex", vertex, entry.target, " with POEC ", point);
    return false;
  }
  return true;
}

// The number of iv among the entries its vertex writes (-1 when it writes
// none for it): the number the vertex's reader gives it back.
int32_t ZYLCXStreamLyingOnIVNumber(const ZYLCXVertex& vertex, const ZYLSubdIntersectionVertex* iv,
                                   const ZYLKRNStream& stream) {
  // Dropped occurrences don't advance the number. With occurrences A kept, B dropped and C kept, C
  // gets 1, its index in what the vertex writes.
  int32_t number = 0;
  for (int32_t i = 0; i < vertex.GetNbOccurences(); ++i) {
    ZYLSubdOccurence* occurrence = vertex.GetOccurence(i);
    ZYLCXStreamLyingOnVertexEntryData entry{};
    // Reporting is off here: the vertex's own write prints the loss, and counting may run many
    // times over the same occurrences.
    if (!ZYLCXStreamLyingOnKeepVertexEntry(vertex, occurrence, stream, false, entry)) continue;
    if (occurrence == iv) return number;
    ++number;
  }
  return -1;
}

// The n-th intersection vertex of a vertex read back (null when fewer).
ZYLSubdIntersectionVertex* ZYLCXStreamLyingOnIV(const ZYLCXVertex& vertex, int32_t n) {
  // Also covers the -1 that stands for a limit without a number.
  if (n < 0) return nullptr;
  // The short circuit lets n drop just for intersection vertices; other occurrences are passed
  // over. With n = 1, the first one compares 1 with 0 and leaves n at 0, and the second one
  // matches.
  for (int32_t i = 0; i < vertex.GetNbOccurences(); ++i)
    if (auto* iv = dynamic_cast<ZYLSubdIntersectionVertex*>(vertex.GetOccurence(i)); iv && n-- == 0) return iv;
  return nullptr;
}

// Whether the stream being read comes from an older version.
bool ZYLCXStreamLyingOnOldVersion(const ZYLKRNObject& owner, const ZYLKRNStream& stream) {
  // The stream's container takes precedence and the owner's is the fallback. Without a container
  // or a version the data counts as current, and the separate checking pass is skipped.
  ZYLKRNContainer* container = stream.GetContainer() ? stream.GetContainer() : owner.GetContainer();
  ZYLKRNVersionDefinition* version = container ? container->GetVersion() : nullptr;
  return version && version->GetVersionLevel() == 0;
}

// Reads the k entries of a vertex's lying-on data and checks them,
// building nothing: a missing or mistyped object, an unknown code, a
// side or a dimension out of range raise.
void ZYLCXStreamLyingOnCheckVertexEntries(const ZYLCXVertex& vertex, ZYLKRNStream& stream, uint32_t k) {
  const char* const source = ZYLCXStreamLyingOnVertex;
  // Bounds the count before the loop trusts it. The 64-bit product matters where size_t has 32
  // bits: 0x80000000 entries of 14 bytes would wrap to 0 there and pass.
  if (static_cast<uint64_t>(k) * ZYLCXStreamLyingOnVertexEntry > stream.GetRemainingSize())
    ZYLCXStreamLyingOnRefuse(source, 390);
  for (uint32_t i = 0; i < k; ++i) {
    uint32_t tag = 0;
    Need(stream.ReadULong(tag), source, 392);
    ZYLKRNObject* point = ZYLCXStreamLyingOnFind(vertex, tag);
    if (!point || !point->IsATypeOf(ZYLCXStreamLyingOnAnyPoint)) ZYLCXStreamLyingOnRefuse(source, 393);
    uint8_t bytes[6] = {};
    Need(stream.ReadUChar(bytes, 6), source, 395);
    // The decoded value is thrown away; the call is made for the raise on an unknown byte.
    ZYLCXStreamLyingOnBoolean.Decode(bytes[0], 238);
    // Bytes 1 to 4 are the signs; byte 5 is the dimension and selects the branch below.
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
        // Called for its checks alone. The position that follows is read to keep the stream
        // aligned but is not compared with the ring.
        ZYLCXStreamLyingOnDomain(vertex, tag, source, 420);
        Need(stream.ReadLong(position), source, 421);
        break;
      case 0:
        Need(stream.ReadUChar(side), source, 429);
        // The side has to name one of the two ends, since there is no other vertex to attach to on
        // an edge use.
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
  // The entries are gathered before anything is written because the count precedes them in the
  // stream.
  std::vector<ZYLCXStreamLyingOnVertexEntryData> kept;
  for (int32_t i = 0; i < vertex.GetNbOccurences(); ++i) {
    ZYLCXStreamLyingOnVertexEntryData entry{};
    if (ZYLCXStreamLyingOnKeepVertexEntry(vertex, vertex.GetOccurence(i), stream, true, entry)) kept.push_back(entry);
  }
  stream.WriteULong(static_cast<uint32_t>(kept.size()));
  // An empty list is written as the count 0 alone. The reader stops at that 0 too and expects no
  // pair count after it.
  if (kept.empty()) return;
  for (const ZYLCXStreamLyingOnVertexEntryData& entry : kept) {
    ZYLSubdIntersectionVertex* iv = entry.vertex;
    stream.WriteULong(iv->GetSupportPoint()->GetPersistentTag());
    // The order of these six bytes is fixed: the multi-confused state, the four signs in the order
    // in which CreateIntersectionVertex takes them, and the dimension, which tells the reader what
    // follows.
    const uint8_t bytes[6] = {ZYLCXStreamLyingOnBoolean.Encode(iv->GetMultiConfused(), 210),
                              ZYLCXStreamLyingOnSign.Encode(iv->GetBeforeVsBefore(), 223),
                              ZYLCXStreamLyingOnSign.Encode(iv->GetBeforeVsAfter(), 223),
                              ZYLCXStreamLyingOnSign.Encode(iv->GetAfterVsBefore(), 223),
                              ZYLCXStreamLyingOnSign.Encode(iv->GetAfterVsAfter(), 223),
                              entry.dimension};
    stream.WriteUChar(bytes, 6);
    // A face is found by its tag alone, so no position follows; an edge use needs the domain's tag
    // and the place in its ring.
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
  // A pair is counted once from each end, so an odd total means that a partner is not among the
  // kept vertices. Four vertices with a partner give the count 2.
  if (withPartner % 2 != 0) ZYLCXStreamLyingOnRefuse(ZYLCXStreamLyingOnVertex, 301);
  stream.WriteLong(withPartner / 2);
  std::vector<bool> written(kept.size(), false);
  for (size_t i = 0; i < kept.size(); ++i) {
    if (written[i] || !kept[i].vertex->GetInter()) continue;
    const int32_t partner = numberOf(kept[i].vertex->GetInter());
    if (partner < 0) continue;
    stream.WriteLong(static_cast<int32_t>(i));
    stream.WriteLong(partner);
    // Marking both ends writes a pair once. If entries 0 and 3 are partners, 0 writes (0, 3) and 3
    // is skipped later.
    written[i] = true;
    written[static_cast<size_t>(partner)] = true;
  }
}

namespace {

void ZYLCXStreamLyingOnReadVertex(ZYLCXVertex& vertex, ZYLKRNStream& stream) {
  const char* const source = ZYLCXStreamLyingOnVertex;
  // A record that ends here holds no lying-on data at all; the vertex is left as it is.
  if (stream.GetRemainingSize() == 0) return;
  uint32_t k = 0;
  Need(stream.ReadULong(k), source, 460);
  if (k == 0) return;
  if (ZYLCXStreamLyingOnOldVersion(vertex, stream)) {
    // Older files may hold lying-on data that no longer makes sense: it is
    // checked whole first; a corrupted one is dropped, the vertex keeps its
    // point, and the load says so in its result.
    try {
      // Nothing has been built at this point, so a failure can be given up by returning, with no
      // record to take back.
      ZYLCXStreamLyingOnCheckVertexEntries(vertex, stream, k);
    } catch (ZYLErrorException&) {
      ZYLCXStreamLyingOnReportCorrupted(vertex);
      // The exception is swallowed, so this mark is what carries the loss to whoever looks at the
      // result of the load.
      stream.SetCorrupted();
      return;
    }
    uint32_t references = 0;
    // The checking pass has consumed the entries. The stream goes back to the start of the object,
    // passes over the linked objects that come first and reads the count again, so that the loop
    // below starts at the first entry.
    Need(stream.ResetToObjectUnstreaming(), source, 455);
    Need(stream.ReadLinkedObjectsCount(references), source, 456);
    Need(stream.SkipRemainingLinkedObjectsToRead(), source, 457);
    Need(stream.ReadULong(k), source, 458);
  }
  if (static_cast<uint64_t>(k) * ZYLCXStreamLyingOnVertexEntry > stream.GetRemainingSize())
    ZYLCXStreamLyingOnRefuse(source, 462);
  // Kept in entry order, because the pairs at the end of the record refer to entries by index.
  std::vector<ZYLSubdIntersectionVertex*> made;
  // Declared before the loop so that a raise in a later entry also frees the vertices built for
  // the earlier ones.
  ZYLCXStreamLyingOnMade undo;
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
    // Set when the domain can't supply the container yet; container then stays null and the vertex
    // is parked after it is built.
    ZYLCXEdgeDomain* parkOn = nullptr;
    int32_t position = -1;
    uint8_t side = 0;
    switch (bytes[5]) {
      case 2: {
        uint32_t faceTag = 0;
        Need(stream.ReadULong(faceTag), source, 490);
        ZYLKRNObject* object = ZYLCXStreamLyingOnFind(vertex, faceTag);
        auto* face = object && object->IsATypeOf(ZYLCXStreamLyingOnFace) ? dynamic_cast<ZYLCXFace*>(object) : nullptr;
        // A face has no waiting list here: its subdivision face must exist when the vertex is
        // read, otherwise the read is refused.
        if (!face || !face->GetSubdFace()) ZYLCXStreamLyingOnRefuse(source, 496);
        container = face->GetSubdFace();
        break;
      }
      case 1: {
        uint32_t domainTag = 0;
        Need(stream.ReadULong(domainTag), source, 500);
        ZYLCXEdgeDomain* domain = ZYLCXStreamLyingOnDomain(vertex, domainTag, source, 508);
        Need(stream.ReadLong(position), source, 510);
        // The lower bound is checked right away, while the upper one needs the ring.
        // ZYLCXFinishPendingLyingOn relies on this and tests the upper bound alone.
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
          // The cast gives both branches of the conditional one type; side was limited to 1 or 2
          // above, so anything but 1 means the end vertex.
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
    undo.Add(iv);
    if (parkOn) {
      // The side tells what to take from the use later: 0 for the use itself, 1 or 2 for one of
      // its ends. In dimension 1 no side was read, so 0 is passed explicitly.
      iv->SetStreamedContainerInformation(parkOn, position, bytes[5] == 1 ? uint8_t{0} : side);
      // The domain is made known to the guard before the vertex enters its list, so a raise at any
      // later point also clears that entry.
      undo.ParkedOn(*parkOn);
      ZYLCXLyingOnAttrForUnstream::On(*parkOn).vertices.push_back({iv, position});
    }
  }
  int32_t pairs = 0;
  Need(stream.ReadLong(pairs), source, 580);
  // The sign is tested first, since a negative count cast to an unsigned type would turn into a
  // huge one.
  if (pairs < 0 || static_cast<uint64_t>(pairs) * ZYLCXStreamLyingOnPair > stream.GetRemainingSize())
    ZYLCXStreamLyingOnRefuse(source, 582);
  const auto count = static_cast<int32_t>(made.size());
  for (int32_t p = 0; p < pairs; ++p) {
    int32_t a = -1, b = -1;
    Need(stream.ReadLong(a), source, 584);
    Need(stream.ReadLong(b), source, 585);
    if (a < 0 || a >= count) ZYLCXStreamLyingOnRefuse(source, 586);
    if (b < 0 || b >= count) ZYLCXStreamLyingOnRefuse(source, 587);
    // One call is made for each stored pair, from the first index to the second; the writer stores
    // no mirrored pair.
    made[static_cast<size_t>(a)]->LinkInter(made[static_cast<size_t>(b)]);
  }
  undo.Keep();
}

// The confusion-limit vertices parked on vertex by edges read before it
// get their intersection vertices, now read.
void ZYLCXStreamLyingOnFinishLimits(ZYLCXVertex& vertex) {
  auto* parked = static_cast<ZYLCXLyingOnAttrForUnstream*>(vertex.GetAttribute(ZYLCXLyingOnAttrForUnstream::Id()));
  if (!parked) return;
  // The list is moved out first, because the attribute is given up on the next line and its
  // members must not be used after that.
  const std::vector<ZYLCXLyingOnAttrForUnstream::ParkedLimit> limits = std::move(parked->limits);
  vertex.ReleaseAttribute(parked);
  // The limits keep the order in which they were parked. A number beyond the vertices that were
  // read leaves its limit unlinked and raises nothing, for instance after a corrupted record was
  // dropped.
  for (const ZYLCXLyingOnAttrForUnstream::ParkedLimit& limit : limits)
    if (ZYLSubdIntersectionVertex* iv = ZYLCXStreamLyingOnIV(vertex, limit.number))
      iv->LinkConfusionLimitVertexFromType(limit.type, limit.vertex);
}

}  // namespace

void ZYLCXReadLyingOn(ZYLCXVertex& vertex, ZYLKRNStream& stream) {
  // The vertices must exist before the limits look them up by number. This order also means that a
  // raise in the first call leaves the limits parked.
  ZYLCXStreamLyingOnReadVertex(vertex, stream);
  ZYLCXStreamLyingOnFinishLimits(vertex);
}

// Call it once the ring of the domain is complete, because the positions are resolved against that
// ring. A domain on which nothing waits is left untouched.
void ZYLCXFinishPendingLyingOn(ZYLCXEdgeDomain& domain) {
  auto* parked = static_cast<ZYLCXLyingOnAttrForUnstream*>(domain.GetAttribute(ZYLCXLyingOnAttrForUnstream::Id()));
  if (!parked) return;
  // Taken off the domain first: a refusal below leaves no attribute behind.
  const std::vector<ZYLCXLyingOnAttrForUnstream::Parked> vertices = std::move(parked->vertices);
  // The list of limits is not taken along: limits are parked on vertices, not on loops or wires.
  const std::vector<ZYLCXLyingOnAttrForUnstream::ParkedEdge> edges = std::move(parked->confusedEdges);
  domain.ReleaseAttribute(parked);
  // Every position is checked against the ring before the first is placed;
  // a refusal frees the records that waited here.
  ZYLCXStreamLyingOnMade undo;
  for (const ZYLCXLyingOnAttrForUnstream::Parked& entry : vertices) undo.Add(entry.vertex);
  for (const ZYLCXLyingOnAttrForUnstream::ParkedEdge& entry : edges) undo.Add(entry.edge);
  // A ring of 4 uses refuses a parked position of 4. Negative positions were refused before
  // anything was parked.
  for (const ZYLCXLyingOnAttrForUnstream::Parked& entry : vertices)
    if (entry.position >= domain.GetNbRingUses()) ZYLCXStreamLyingOnRefuse(ZYLCXStreamLyingOnVertex, 544);
  for (const ZYLCXLyingOnAttrForUnstream::ParkedEdge& entry : edges)
    if (entry.position >= domain.GetNbRingUses()) ZYLCXStreamLyingOnRefuse(ZYLCXStreamLyingOnEdge, 616);
  // The positions have passed, so the records belong to their cells from here on and the guard
  // must not delete them.
  undo.Keep();
  for (const ZYLCXLyingOnAttrForUnstream::Parked& entry : vertices) {
    ZYLSubdIntersectionVertex* iv = entry.vertex;
    // This comes before the container is asked for, since the dimension and the lying-on state
    // below are set from the finished vertex.
    iv->FinishUnstream();
    ZYLSubdOccurence* container = iv->GetContainer();
    // -1 marks a vertex that has no container even after finishing.
    iv->SetContainerDimension(container ? container->GetDimension() : -1);
    iv->SetLyingOn(ZYLSubdTrue);
  }
  for (const ZYLCXLyingOnAttrForUnstream::ParkedEdge& entry : edges) {
    ZYLSubdConfusedEdge* ce = entry.edge;
    ce->FinishUnstream();
    // The streamed domain gives way to the lying-on state, which holds the
    // container's domain itself. The edge lies as one read with its
    // domain already there, made lying before its partner was linked: the
    // partner, an intersection edge without container, is left as it is.
    ce->SetStreamedContainerInformation(nullptr, -1);
    ZYLSubdEdge* partner = ce->GetConfusedEdge();
    ce->SetConfusedEdge(nullptr);
    ce->SetLyingOn(ZYLSubdTrue);
    ce->SetConfusedEdge(partner);
  }
}

// --- edge

namespace {

// Whether the edge writer keeps subd (a record dropped from a partial
// stream is reported); a lying record that is neither an intersection
// edge nor a confused edge in an edge use raises 0x2000d.
bool ZYLCXStreamLyingOnKeepEdgeEntry(const ZYLCXEdge& edge, ZYLSubdEdge* subd, const ZYLKRNStream& stream) {
  ZYLCurve* curve = subd->GetSupportCurve();
  if (!curve || curve->IsDeleted()) return false;
  ZYLSubdOccurence* container = subd->GetContainer();
  ZYLKRNObject* target = nullptr;
  if (subd->IsIE() == ZYLSubdTrue) {
    // An intersection edge may have no container; its entry then carries tag 0 for the cell and
    // depends on the curve alone.
    if (!container) {
      if (ZYLCXStreamLyingOnInStream(curve, stream)) return true;
      ZYLCXStreamLyingOnLost("Edge", edge, nullptr, " with curve ", curve);
      return false;
    }
    target = container->GetClass();
  } else {
    // A confused edge is stored by the ring position of its container, so the container has to be
    // an edge use. Any other container could not be described in the entry.
    auto* use = container && container->GetDimension() == 1 ? dynamic_cast<ZYLSubdBoundingEdge*>(container) : nullptr;
    if (!use) ZYLCXStreamLyingOnRefuse(ZYLCXStreamLyingOnEdge, 236);
    target = use->RetrieveEdgeDomain();
  }
  if (!target || target->IsDeleted()) return false;
  if (!ZYLCXStreamLyingOnInStream(curve, stream) || !ZYLCXStreamLyingOnInStream(target, stream)) {
    ZYLCXStreamLyingOnLost("Edge", edge, target, " with curve ", curve);
    return false;
  }
  return true;
}

// One limit group of a confused edge's entry: the topology vertex of the
// intersection vertex that limits end, its number there, the limit type.
// An end without limit writes tag 0 and number -1.
void ZYLCXStreamLyingOnWriteLimit(ZYLSubdBoundingVertex* end, ZYLKRNStream& stream) {
  auto* limitVertex = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
  ZYLSubdIntersectionVertex* limit = limitVertex ? limitVertex->GetLimit() : nullptr;
  auto* vertex = limit ? dynamic_cast<ZYLCXVertex*>(limit->GetClass()) : nullptr;
  // Counts with the same stream and filter as the vertex's own write. If that write drops the
  // intersection vertex, the number is -1 and the tag becomes 0, so the reader looks for nothing.
  const int32_t number = vertex ? ZYLCXStreamLyingOnIVNumber(*vertex, limit, stream) : -1;
  stream.WriteULong(vertex && number >= 0 ? vertex->GetPersistentTag() : 0u);
  stream.WriteLong(vertex ? number : -1);
  const ZYLSubdConfusionLimitType type = limitVertex ? limitVertex->GetGeometricType() : ZYLSubdConfusionLimitUnset;
  // The type is written even without a limit, which keeps the group at a fixed 4 + 4 + 1 = 9
  // bytes.
  stream.WriteUChar(ZYLCXStreamLyingOnLimit.Encode(type, 267));
}

// A confused edge's entry after its kind byte.
void ZYLCXStreamLyingOnWriteConfused(ZYLSubdConfusedEdge* ce, ZYLKRNStream& stream) {
  auto* use = dynamic_cast<ZYLSubdBoundingEdge*>(ce->GetContainer());
  ZYLCXEdgeDomain* domain = use ? use->RetrieveEdgeDomain() : nullptr;
  // Both checks stand before the first field is written. Curve and domain have to be present here,
  // as ZYLCXStreamLyingOnKeepEdgeEntry requires for a kept entry.
  if (!domain) ZYLCXStreamLyingOnRefuse(ZYLCXStreamLyingOnEdge, 324);
  const int32_t position = domain->GetPosition(use);
  if (position < 0) ZYLCXStreamLyingOnRefuse(ZYLCXStreamLyingOnEdge, 328);
  stream.WriteULong(domain->GetPersistentTag());
  stream.WriteLong(position);
  stream.WriteULong(ce->GetSupportCurve()->GetPersistentTag());
  stream.WriteUChar(ZYLCXStreamLyingOnBoolean.Encode(ce->GetOriVsClass(), 123));
  ZYLCXStreamLyingOnWriteLimit(ce->GetStartVertex(), stream);
  ZYLCXStreamLyingOnWriteLimit(ce->GetEndVertex(), stream);
}

// A limit group read back: the vertex (null for tag 0), the number and
// the type. A tag naming no vertex raises 0x2000d.
struct ZYLCXStreamLyingOnLimitData {
  // Null vertex or a negative number means that there is no limit to link; the type is then read
  // but not used.
  ZYLCXVertex* vertex = nullptr;
  int32_t number = -1;
  ZYLSubdConfusionLimitType type = ZYLSubdConfusionLimitUnset;
};

ZYLCXStreamLyingOnLimitData ZYLCXStreamLyingOnReadLimit(const ZYLCXEdge& edge, ZYLKRNStream& stream) {
  const char* const source = ZYLCXStreamLyingOnEdge;
  ZYLCXStreamLyingOnLimitData data;
  uint32_t tag = 0;
  uint8_t code = 0;
  // The three fields are read before any of them is judged, which keeps the group at its fixed
  // length in the stream.
  Need(stream.ReadULong(tag), source, 620);
  Need(stream.ReadLong(data.number), source, 621);
  Need(stream.ReadUChar(code), source, 622);
  data.type = static_cast<ZYLSubdConfusionLimitType>(ZYLCXStreamLyingOnLimit.Decode(code, 282));
  if (tag != 0) {
    data.vertex = dynamic_cast<ZYLCXVertex*>(ZYLCXStreamLyingOnFind(edge, tag));
    if (!data.vertex) ZYLCXStreamLyingOnRefuse(source, 623);
  }
  return data;
}

// end gets its limit: at once when the vertex is read, else parked on it.
void ZYLCXStreamLyingOnLinkLimit(ZYLSubdBoundingVertex* end, const ZYLCXStreamLyingOnLimitData& data,
                                  ZYLCXStreamLyingOnMade& undo) {
  auto* limitVertex = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
  // Nothing to link without a vertex, a limit vertex or a number. This leaves the end as it was
  // built.
  if (!data.vertex || !limitVertex || data.number < 0) return;
  // An unread vertex has no intersection vertices to count yet, so the link is parked and made by
  // ZYLCXStreamLyingOnFinishLimits when that vertex is read.
  if (!data.vertex->IsRead()) {
    undo.ParkedOn(*data.vertex);
    ZYLCXLyingOnAttrForUnstream::On(*data.vertex).limits.push_back({limitVertex, data.number, data.type});
    return;
  }
  // A vertex already read but with too few intersection vertices leaves the end unlinked, the same
  // outcome as for a parked limit.
  if (ZYLSubdIntersectionVertex* iv = ZYLCXStreamLyingOnIV(*data.vertex, data.number))
    iv->LinkConfusionLimitVertexFromType(data.type, limitVertex);
}

// Reads a confused edge's entry after its kind byte, whole, then builds
// it: null when its domain or curve is missing or of another kind.
ZYLSubdConfusedEdge* ZYLCXStreamLyingOnReadConfused(ZYLCXEdge& edge, ZYLKRNStream& stream,
                                                    ZYLCXStreamLyingOnMade& undo) {
  const char* const source = ZYLCXStreamLyingOnEdge;
  // The fixed part is 4 + 4 + 4 + 1 + 2 * 9 = 31 bytes, so 30 left are refused before any field is
  // read.
  if (stream.GetRemainingSize() < ZYLCXStreamLyingOnConfusedEntry) ZYLCXStreamLyingOnRefuse(source, 609);
  uint32_t domainTag = 0, curveTag = 0;
  int32_t position = -1;
  uint8_t code = 0;
  Need(stream.ReadULong(domainTag), source, 610);
  Need(stream.ReadLong(position), source, 611);
  Need(stream.ReadULong(curveTag), source, 612);
  Need(stream.ReadUChar(code), source, 613);
  // Both groups are read before the domain and curve are judged. Returning null earlier would
  // leave the stream inside this entry and misread the next one.
  const ZYLCXStreamLyingOnLimitData start = ZYLCXStreamLyingOnReadLimit(edge, stream);
  const ZYLCXStreamLyingOnLimitData end = ZYLCXStreamLyingOnReadLimit(edge, stream);
  ZYLKRNObject* object = ZYLCXStreamLyingOnFind(edge, domainTag);
  ZYLKRNObject* found = ZYLCXStreamLyingOnFind(edge, curveTag);
  auto* domain = object && (object->IsATypeOf(ZYLCXStreamLyingOnLoop) || object->IsATypeOf(ZYLCXStreamLyingOnWire))
                     ? dynamic_cast<ZYLCXEdgeDomain*>(object)
                     : nullptr;
  auto* curve = found && found->IsATypeOf(ZYLCXStreamLyingOnAnyCurve) ? dynamic_cast<ZYLCurve*>(found) : nullptr;
  // Null is no error: the caller keeps an empty place at this index. This comes before the checks
  // of orientation and position, which are skipped for such an entry.
  if (!domain || !curve) return nullptr;
  const auto orientation = static_cast<ZYLSubdBoolean>(ZYLCXStreamLyingOnBoolean.Decode(code, 135));
  if (position < 0) ZYLCXStreamLyingOnRefuse(source, 615);
  ZYLSubdBoundingEdge* container = nullptr;
  // The position is resolved now if the ring exists; otherwise container stays null and the edge
  // waits on the domain.
  if (domain->IsRead()) container = ZYLCXStreamLyingOnUse(domain, position, source, 616);
  auto* ce = static_cast<ZYLSubdConfusedEdge*>(edge.CreateConfusedEdge(container, curve, orientation));
  // Registered before its ends may be parked on vertices, so that the guard can recognise those
  // ends through the edge if a later step raises.
  undo.Add(ce);
  if (!container) {
    ce->SetStreamedContainerInformation(domain, position);
    undo.ParkedOn(*domain);
    ZYLCXLyingOnAttrForUnstream::On(*domain).confusedEdges.push_back({ce, position});
  }
  ZYLCXStreamLyingOnLinkLimit(ce->GetStartVertex(), start, undo);
  ZYLCXStreamLyingOnLinkLimit(ce->GetEndVertex(), end, undo);
  return ce;
}

// The edge's lying records in the order of its occurrences.
std::vector<ZYLSubdEdge*> ZYLCXStreamLyingOnEdgeRecords(const ZYLCXEdge& edge, const ZYLKRNStream& stream) {
  std::vector<ZYLSubdEdge*> kept;
  for (int32_t i = 0; i < edge.GetNbOccurences(); ++i) {
    ZYLSubdOccurence* occurrence = edge.GetOccurence(i);
    // Occurrences of other dimensions are passed over before the cast, which is valid for
    // dimension 1.
    if (!occurrence || occurrence->GetDimension() != 1) continue;
    auto* subd = static_cast<ZYLSubdEdge*>(occurrence);
    if (subd->IsLyingOn() != ZYLSubdTrue) continue;
    if (subd->IsIE() != ZYLSubdTrue && subd->IsCE() != ZYLSubdTrue) continue;
    if (ZYLCXStreamLyingOnKeepEdgeEntry(edge, subd, stream)) kept.push_back(subd);
  }
  return kept;
}

}  // namespace

void ZYLCXWriteLyingOn(const ZYLCXEdge& edge, ZYLKRNStream& stream) {
  const std::vector<ZYLSubdEdge*> kept = ZYLCXStreamLyingOnEdgeRecords(edge, stream);
  stream.WriteULong(static_cast<uint32_t>(kept.size()));
  if (kept.empty()) return;
  const auto numberOf = [&kept](const ZYLSubdEdge* subd) {
    for (size_t i = 0; i < kept.size(); ++i)
      if (kept[i] == subd) return static_cast<int32_t>(i);
    return int32_t{-1};
  };
  // Each link is written first by the intersection edge that counted it,
  // so that a reader taking as many triples as the count finds them all;
  // the triples of the other marked entries follow.
  std::vector<bool> marked(kept.size(), false);
  std::vector<size_t> counting;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (kept[i]->IsIE() != ZYLSubdTrue) {
      stream.WriteUChar(ZYLCXStreamLyingOnKindCE);
      ZYLCXStreamLyingOnWriteConfused(static_cast<ZYLSubdConfusedEdge*>(kept[i]), stream);
      continue;
    }
    auto* ie = static_cast<ZYLSubdIntersectionEdge*>(kept[i]);
    stream.WriteUChar(ZYLCXStreamLyingOnKindIE);
    ZYLSubdOccurence* container = ie->GetContainer();
    // Tag 0 stands for an edge without container and is read back as a null face.
    stream.WriteULong(container && container->GetClass() ? container->GetClass()->GetPersistentTag() : 0u);
    stream.WriteULong(ie->GetSupportCurve()->GetPersistentTag());
    const uint8_t bytes[6] = {ZYLCXStreamLyingOnBoolean.Encode(ie->GetOriVsClass(), 123),
                              ZYLCXStreamLyingOnOrder.Encode(ie->GetInitialOrder(), 150),
                              ZYLCXStreamLyingOnSign.Encode(ie->GetBeforeVsBefore(), 163),
                              ZYLCXStreamLyingOnSign.Encode(ie->GetBeforeVsAfter(), 163),
                              ZYLCXStreamLyingOnSign.Encode(ie->GetAfterVsBefore(), 163),
                              ZYLCXStreamLyingOnSign.Encode(ie->GetAfterVsAfter(), 163)};
    stream.WriteUChar(bytes, 6);
    // The intersection partner goes first and the confused edge is the fallback, so an entry with
    // both is counted once; its triple names both.
    ZYLSubdEdge* partner = ie->GetInter() ? static_cast<ZYLSubdEdge*>(ie->GetInter()) : ie->GetConfusedEdge();
    if (!marked[i] && partner) {
      const int32_t at = numberOf(partner);
      // A partner that isn't kept has no index to mark. The link is still counted, and its triple
      // carries -1 in that place.
      if (at >= 0) marked[static_cast<size_t>(at)] = true;
      marked[i] = true;
      counting.push_back(i);
    }
  }
  // For two intersection edges 0 and 1 linked to each other, entry 0 marks both and is counted,
  // and entry 1 is skipped. The count is 1, the first triple is (0, 1, -1), and (1, 0, -1) follows
  // beyond the count.
  stream.WriteLong(static_cast<int32_t>(counting.size()));
  if (counting.empty()) return;
  const auto writeTriple = [&](size_t i) {
    // A confused edge writes -1 three times, which the reader would pass over. Its link is carried
    // by the intersection edge: with that at 0 and the confused edge at 1, the triple is (0, -1,
    // 1).
    auto* ie = kept[i]->IsIE() == ZYLSubdTrue ? static_cast<ZYLSubdIntersectionEdge*>(kept[i]) : nullptr;
    stream.WriteLong(ie ? static_cast<int32_t>(i) : -1);
    stream.WriteLong(ie ? numberOf(ie->GetInter()) : -1);
    stream.WriteLong(ie ? numberOf(ie->GetConfusedEdge()) : -1);
  };
  for (size_t i : counting) {
    writeTriple(i);
    // Clearing the mark keeps the loop below from writing this triple a second time.
    marked[i] = false;
  }
  for (size_t i = 0; i < kept.size(); ++i)
    if (marked[i]) writeTriple(i);
}

void ZYLCXReadLyingOn(ZYLCXEdge& edge, ZYLKRNStream& stream) {
  const char* const source = ZYLCXStreamLyingOnEdge;
  if (stream.GetRemainingSize() == 0) return;
  uint32_t k = 0;
  Need(stream.ReadULong(k), source, 560);
  if (k == 0) return;
  if (static_cast<uint64_t>(k) * ZYLCXStreamLyingOnEdgeEntry > stream.GetRemainingSize())
    ZYLCXStreamLyingOnRefuse(source, 562);
  // Has one place for each entry read, null where no edge could be built. Leaving those out would
  // shift the later indexes and attach links to other edges.
  std::vector<ZYLSubdEdge*> made;
  std::vector<ZYLSubdConfusedEdge*> confused;
  ZYLCXStreamLyingOnMade undo;
  for (uint32_t i = 0; i < k; ++i) {
    uint8_t kind = 0;
    Need(stream.ReadUChar(kind), source, 570);
    if (kind == ZYLCXStreamLyingOnKindCE) {
      // May be null; the place is still filled, and the edge goes to the second list just when it
      // exists.
      ZYLSubdConfusedEdge* ce = ZYLCXStreamLyingOnReadConfused(edge, stream, undo);
      made.push_back(ce);
      if (ce) confused.push_back(ce);
      continue;
    }
    if (kind != ZYLCXStreamLyingOnKindIE) ZYLCXStreamLyingOnRefuse(source, 591);
    uint32_t cellTag = 0, curveTag = 0;
    Need(stream.ReadULong(cellTag), source, 572);
    Need(stream.ReadULong(curveTag), source, 573);
    uint8_t bytes[6] = {};
    Need(stream.ReadUChar(bytes, 6), source, 574);
    ZYLKRNObject* cell = ZYLCXStreamLyingOnFind(edge, cellTag);
    ZYLKRNObject* found = ZYLCXStreamLyingOnFind(edge, curveTag);
    auto* curve = found && found->IsATypeOf(ZYLCXStreamLyingOnAnyCurve) ? dynamic_cast<ZYLCurve*>(found) : nullptr;
    // A missing curve drops this one entry and the read goes on. The fields were read before, so
    // the stream already stands at the next entry, and the codes of the dropped one are not
    // decoded.
    if (!curve) {
      made.push_back(nullptr);
      continue;
    }
    const auto orientation = static_cast<ZYLSubdBoolean>(ZYLCXStreamLyingOnBoolean.Decode(bytes[0], 135));
    const auto order = static_cast<ZYLSubdOrder>(ZYLCXStreamLyingOnOrder.Decode(bytes[1], 180));
    ZYLSubdSign signs[4];
    for (int s = 0; s < 4; ++s) signs[s] = static_cast<ZYLSubdSign>(ZYLCXStreamLyingOnSign.Decode(bytes[s + 2], 193));
    // A cell tag that is 0 or names no face gives a null container here and does not refuse the
    // read, unlike a vertex's face.
    auto* face = cell && cell->IsATypeOf(ZYLCXStreamLyingOnFace) ? dynamic_cast<ZYLCXFace*>(cell) : nullptr;
    made.push_back(edge.CreateIntersectionEdge(face ? face->GetSubdFace() : nullptr, curve, orientation, order, signs[0],
                                               signs[1], signs[2], signs[3]));
    undo.Add(made.back());
  }
  int32_t links = 0;
  Need(stream.ReadLong(links), source, 600);
  // The count covers the leading triples alone; more may follow, so the check asks for at least
  // that many bytes and not for an exact fit.
  if (links < 0 || static_cast<uint64_t>(links) * ZYLCXStreamLyingOnLink > stream.GetRemainingSize())
    ZYLCXStreamLyingOnRefuse(source, 602);
  const auto count = static_cast<int32_t>(made.size());
  // Null comes back both for -1 and for an entry that was dropped. Any other index outside 0 to
  // count - 1 raises.
  const auto at = [&](int32_t index, int line) -> ZYLSubdEdge* {
    if (index == -1) return nullptr;
    if (index < 0 || index >= count) ZYLCXStreamLyingOnRefuse(source, line);
    return made[static_cast<size_t>(index)];
  };
  for (int32_t l = 0; l < links; ++l) {
    int32_t own = -1, partner = -1, withConfused = -1;
    Need(stream.ReadLong(own), source, 604);
    Need(stream.ReadLong(partner), source, 605);
    Need(stream.ReadLong(withConfused), source, 606);
    // Every index is checked before the first link of the triple.
    ZYLSubdEdge* self = at(own, 607);
    ZYLSubdEdge* inter = at(partner, 608);
    ZYLSubdEdge* confusedEdge = at(withConfused, 609);
    // The triple belongs to an entry that was dropped or is a confused edge's -1, so there is
    // nothing to link from.
    if (!self) continue;
    if (inter) {
      auto* first = dynamic_cast<ZYLSubdIntersectionEdge*>(self);
      auto* second = dynamic_cast<ZYLSubdIntersectionEdge*>(inter);
      // Two confused edges, or one of each kind, can't be linked this way; an index that leads to
      // such a pair means bad data and is refused.
      if (!first || !second) ZYLCXStreamLyingOnRefuse(source, 610);
      ZYLCXEdge::LinkInterEdge(first, second);
    }
    if (confusedEdge) ZYLCXEdge::LinkConfusedEdge(self, confusedEdge);
  }
  // A confused edge on a p-curve whose partner was not written gets an
  // intersection edge of its own on that curve as partner.
  ZYLEdgeCurve* own = edge.GetCurve(nullptr);
  for (ZYLSubdConfusedEdge* ce : confused) {
    // This must run after the triples, because a partner that was written is set by them and such
    // an edge must not get a second one.
    if (ce->GetConfusedEdge()) continue;
    ZYLCurve* curve = ce->GetSupportCurve();
    if (!curve || !curve->IsATypeOf(ZYLCXStreamLyingOnPCurve)) continue;
    // The new edge turns false just when the edge's curve reports -1 for the p-curve; any other
    // answer leaves it true.
    const ZYLSubdBoolean orientation = own && own->GetOrientation(curve) == -1 ? ZYLSubdFalse : ZYLSubdTrue;
    ZYLSubdIntersectionEdge* ie =
        edge.CreateIntersectionEdge(nullptr, curve, orientation, ZYLSubdOrderUnset, ZYLSubdSignUnknown,
                                    ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    // Registered before it is linked, so that a raise while linking frees it with the rest.
    undo.Add(ie);
    ZYLCXEdge::LinkConfusedEdge(ie, ce);
  }
  undo.Keep();
}
