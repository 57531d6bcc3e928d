// The records of the topology objects in the container stream, current
// layout. A record is its reference part (count, then one reference per
// linked object) and its data part; the order of the calls on the stream
// is the format:
//   body      refs: domains; long n; box
//   vertex    refs: point; lying-on data (ZYLCXStreamLyingOn.h)
//   edge      refs: curve, start, end, start point, end point; short
//             orientation; lying-on data (ZYLCXStreamLyingOn.h)
//   loop      refs: (p-curve, edge) per use; ulong n; short orientation
//             against the face, short location, short hermetic state (-1);
//             3n shorts (side, against the edge, against the loop)
//   wire      refs: edge per use; ulong n; 2n shorts (against the edge,
//             against the wire); short 1; short location
//   face      refs: surface, domains; short orientation; byte infinite
//   volume    refs: domains
//   shell     refs: faces; ulong f; short location; f shorts (stored
//             orientations); short closedness cache; short orientation
//             against the volume (1, -1, or 2 unset; optional: a record
//             written without it leaves it unset)
//   lump      refs: volumes; long v; short location
//   vertex in face    refs: vertex, point on surface; short location
//   vertex in volume  refs: vertex; short location
// A reader checks every count and kind before it links anything; a short
// or inconsistent record raises ZYLTopObjInternalError 0x20009 (a vertex
// without reference 0x20008), hostile lying-on data ZYLSubdInternalError
// 0x2000d. The readers keep no state between calls, but for one case: a loop or a wire
// read before some of its edges keeps its record in an attribute of its own
// until the last of those edges is read, and builds its uses then.
#include <algorithm>
#include <array>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNAttribute.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLKRNStream.h"
#include "ZYLPCurve.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"
#include "ZYLCXStreamLyingOn.h"
#include "ZYLCXStreamTools.h"

using namespace ZYLCXStreamTools;

namespace {

// A domain whose own record comes later has no location yet: it is held
// under the one its kind starts with, and its reader's SetLocation moves
// the link to the streamed one.
void ProvisionalLocation(ZYLCXDomain* domain) {
  if (domain->IsRead() || domain->GetLocation() != 10) return;
  const int32_t type = domain->GetType();
  if (type == ZYLCXLoop::TypeNumber || type == ZYLCXShell::TypeNumber)
    domain->SetLocation(1);
  else if (type == ZYLCXVertexInFace::TypeNumber || type == ZYLCXVertexInVolume::TypeNumber)
    domain->SetLocation(2);
}

// Whether object's own record comes later in the stream being read.
bool IsReadLater(const ZYLKRNObject* object, const ZYLKRNStream& stream) {
  return stream.GetContainer() && object->GetContainer() == stream.GetContainer() && !object->IsRead();
}

ZYLKRNAttribute* NoAttribute() { return nullptr; }

// A loop's or wire's record read before some of its edges: its references
// and values, and the number of those edges not read yet.
class PendingUses : public ZYLKRNAttribute {
 public:
  PendingUses() : ZYLKRNAttribute(Id()) {}
  static int Id() {
    static const int id = ZYLKRNAttribute::LoadAttributeDef("ZYLCXPendingUsesForUnstream", "NoAppDef",
                                                            ZYLKRNAttribute::GetBaseAttributeId(), NoAttribute);
    return id;
  }
  std::vector<const ZYLKRNObject*> refs;
  std::vector<int16_t> values;
  uint32_t n = 0;
  bool pcurvesPresent = true;
  int32_t waiting = 0;
};

// On an edge not read yet: the loops and wires whose records wait for it.
class WaitingDomains : public ZYLKRNAttribute {
 public:
  WaitingDomains() : ZYLKRNAttribute(Id()) {}
  static int Id() {
    static const int id = ZYLKRNAttribute::LoadAttributeDef("ZYLCXWaitingDomainsForUnstream", "NoAppDef",
                                                            ZYLKRNAttribute::GetBaseAttributeId(), NoAttribute);
    return id;
  }
  std::vector<ZYLCXEdgeDomain*> domains;
};

}  // namespace

// --- body

void ZYLCXBody::Stream(ZYLKRNStream& stream) const {
  const int32_t n = GetNbDomains();
  stream.WriteLinkedObjectsCount(static_cast<uint32_t>(n));
  for (int32_t i = 0; i < n; ++i) WriteRef(stream, _domains[i]);
  stream.WriteLong(n);
  // The box as kept, with its state: a box waiting to be built again
  // (stale since the last change) goes as an empty box, which the reader
  // takes as not computed.
  stream.WriteBox(_boxToRecompute ? ZYLMathBox() : _box);
}

void ZYLCXBody::UnStream(ZYLKRNStream& stream) {
  const char* const source = ZYLCX_SOURCE("BodyStr");
  RefList refs;
  refs.Read(stream, source, 110);
  int32_t count = 0;
  Need(stream.ReadLong(count), source, 112);
  if (count < 0 || static_cast<uint32_t>(count) > refs.Size()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 118);
  // Every reference is checked before the first is added.
  for (int32_t i = 0; i < count; ++i) As<ZYLCXDomain>(refs[i], source, 120);
  SetUpwardLinksComputedForBody(nullptr);
  for (int32_t i = 0; i < count; ++i)
    if (auto* domain = As<ZYLCXDomain>(refs[i], source, 120)) AddDomain(domain->GetDomainInterface());
  if (stream.GetRemainingSize() > 0) {
    ZYLMathBox box;
    Need(stream.ReadBox(box), source, 130);
    if (ZYLCX_STREAM::UnstreamManagement() == 1) {
      _boxToRecompute = 1;
    } else {
      _box = box;
      _boxToRecompute = box.IsEmpty() ? 1 : 0;
    }
  }
}

// --- vertex

void ZYLCXVertex::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(1);
  WriteRef(stream, _point);
  ZYLCXWriteLyingOn(*this, stream);
}

void ZYLCXVertex::UnStream(ZYLKRNStream& stream) {
  const char* const source = ZYLCX_SOURCE("VertexStr");
  uint32_t count = 0;
  Need(stream.ReadLinkedObjectsCount(count), source, 340);
  if (count == 0) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, source, 346);
  ZYLKRNObject* object = nullptr;
  Need(stream.ReadObject(object), source, 348);
  Need(stream.SkipRemainingLinkedObjectsToRead(), source, 349);
  auto* point = As<ZYLPoint>(object, source, 350);
  SetPoint(point, 0);
  ZYLCXReadLyingOn(*this, stream);
}

// --- edge

void ZYLCXEdge::Stream(ZYLKRNStream& stream) const {
  const char* const source = ZYLCX_SOURCE("EdgeStr");
  if (!_curve) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 149);
  stream.WriteLinkedObjectsCount(5);
  stream.WriteObject(static_cast<const ZYLBaseUnknown*>(_curve));
  WriteRef(stream, _start);
  WriteRef(stream, _end);
  WriteRef(stream, _startPoint);
  WriteRef(stream, _endPoint);
  stream.WriteShort(_orientation);
  ZYLCXWriteLyingOn(*this, stream);
}

void ZYLCXEdge::UnStream(ZYLKRNStream& stream) {
  const char* const source = ZYLCX_SOURCE("EdgeStr");
  uint32_t count = 0;
  Need(stream.ReadLinkedObjectsCount(count), source, 420);
  if (count != 5) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 427);
  std::array<ZYLKRNObject*, 5> refs{};
  for (ZYLKRNObject*& ref : refs) Need(stream.ReadObject(ref), source, 430);
  auto* curve = As<ZYLEdgeCurve>(refs[0], source, 432);
  auto* start = As<ZYLCXVertex>(refs[1], source, 433);
  auto* end = As<ZYLCXVertex>(refs[2], source, 434);
  auto* startPoint = As<ZYLPointOnEdgeCurve>(refs[3], source, 435);
  auto* endPoint = As<ZYLPointOnEdgeCurve>(refs[4], source, 436);
  int16_t orientation = 0;
  if (stream.GetRemainingSize() > 0) Need(stream.ReadShort(orientation), source, 440);
  if (orientation != 1 && orientation != -1 && orientation != 2) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 441);
  SetCurve(curve, orientation);
  if (start) SetStartVertex(start, 0);
  if (end) SetEndVertex(end, 0);
  // A point whose own record comes later does not name its curve yet:
  // it is held as it is.
  const auto setPoint = [&](ZYLPointOnEdgeCurve*& field, ZYLPointOnEdgeCurve* point, bool start) {
    if (!point) return;
    if (point->IsRead()) {
      start ? SetStartPointOnEdgeCurve(point, 1, 0) : SetEndPointOnEdgeCurve(point, 1, 0);
      return;
    }
    if (!(start ? _start : _end)) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, source, 450);
    if (field == point) return;
    AttachSupport(point);
    if (field) DetachSupport(field);
    field = point;
  };
  setPoint(_startPoint, startPoint, true);
  setPoint(_endPoint, endPoint, false);
  ZYLCXReadLyingOn(*this, stream);
  // Loops and wires read before this edge build their uses now.
  ZYLCXEdgeDomain::EdgeOfRecordRead(this, stream);
}

// --- loop and wire

void ZYLCXEdgeDomain::Stream(ZYLKRNStream& stream) const {
  const char* const source = ZYLCX_SOURCE("EdgeDomainStr");
  const bool loop = GetType() == ZYLCXLoop::TypeNumber;
  const int32_t n = GetNbRingUses();
  if (n > 0 && !_firstEdge) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 96);
  std::vector<int16_t> values;
  values.reserve(static_cast<size_t>(n) * (loop ? 3u : 2u));
  stream.WriteLinkedObjectsCount(static_cast<uint32_t>(n) * (loop ? 2u : 1u));
  ZYLSubdBoundingEdge* use = _firstEdge;
  for (int32_t i = 0; i < n; ++i) {
    if (!use) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 148);
    ZYLCXCell* edge = use->GetClass();
    if (!edge) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 122);
    if (!edge->GetInterface()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 124);
    if (loop) WriteRef(stream, use->RetrievePCurve());
    WriteRef(stream, edge);
    if (loop) values.push_back(use->GetSide(nullptr, 0));
    values.push_back(use->GetOriVsClass());
    values.push_back(use->GetOriVsEdgeDomain());
    use = use->GetNextInEdgeDomain();
  }
  if (values.size() != static_cast<size_t>(n) * (loop ? 3u : 2u)) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 154);
  stream.WriteULong(static_cast<uint32_t>(n));
  if (loop) {
    stream.WriteShort(GetOriVsFace());
    stream.WriteShort(GetLocation());
    stream.WriteShort(-1);  // hermetic state: not kept
    if (!values.empty()) stream.WriteShort(values.data(), static_cast<uint32_t>(values.size()));
  } else {
    if (!values.empty()) stream.WriteShort(values.data(), static_cast<uint32_t>(values.size()));
    stream.WriteShort(1);
    stream.WriteShort(GetLocation());
  }
}

void ZYLCXEdgeDomain::UnStream(ZYLKRNStream& stream) {
  const char* const source = ZYLCX_SOURCE("EdgeDomainStr");
  const bool loop = GetType() == ZYLCXLoop::TypeNumber;
  const uint32_t per = loop ? 2u : 1u;
  RefList refs;
  refs.Read(stream, source, 210);
  uint32_t n = 0;
  Need(stream.ReadULong(n), source, 220);
  // 64-bit products: a streamed n cannot wrap round.
  if (static_cast<uint64_t>(n) * per != refs.Size()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 226);
  int16_t orientation = 1, location = 10, hermetic = -1;
  ShortList values;
  if (loop) {
    Need(stream.ReadShort(orientation), source, 230);
    Need(stream.ReadShort(location), source, 231);
    Need(stream.ReadShort(hermetic), source, 232);
    values.Read(stream, static_cast<size_t>(n) * 3u, source, 233);
  } else {
    values.Read(stream, static_cast<size_t>(n) * 2u, source, 235);
    int16_t ignored = 0;
    Need(stream.ReadShort(ignored), source, 236);
    Need(stream.ReadShort(location), source, 237);
  }
  CheckLocation(location, source, 240);
  // The references and the values, all checked before the ring is built;
  // the edges whose records come later are counted, each once.
  bool edgesPresent = true, pcurvesPresent = true;
  std::vector<ZYLCXEdge*> unread;
  for (uint32_t i = 0; i < n; ++i) {
    if (loop && !As<ZYLPCurve>(refs[i * 2], source, 250)) pcurvesPresent = false;
    auto* edge = As<ZYLCXEdge>(refs[i * per + per - 1], source, 251);
    if (!edge) {
      edgesPresent = false;
      continue;
    }
    if (IsReadLater(edge, stream) && std::find(unread.begin(), unread.end(), edge) == unread.end())
      unread.push_back(edge);
    const size_t at = static_cast<size_t>(i) * (loop ? 3u : 2u);
    for (size_t k = loop ? 1 : 0; k < (loop ? 3u : 2u); ++k)
      if (values[at + k] != 1 && values[at + k] != -1) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 257);
    if (loop && values[at] != 1 && values[at] != -1 && values[at] != 2) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 258);
  }
  if (loop) SetOriVsFace(orientation);
  SetLocation(location);
  if (!edgesPresent) return;
  const size_t valueCount = static_cast<size_t>(n) * (loop ? 3u : 2u);
  if (unread.empty()) {
    std::vector<int16_t> copied(valueCount);
    for (size_t k = 0; k < valueCount; ++k) copied[k] = values[k];
    std::vector<const ZYLKRNObject*> references(refs.Size());
    for (uint32_t k = 0; k < refs.Size(); ++k) references[k] = refs[k];
    return BuildStreamedUses(stream, references.data(), copied.data(), n, pcurvesPresent);
  }
  // Kept until the last of those edges is read.
  auto* pending = new PendingUses();
  pending->refs.assign(refs.Size(), nullptr);
  for (uint32_t k = 0; k < refs.Size(); ++k) pending->refs[k] = refs[k];
  pending->values.assign(valueCount, 0);
  for (size_t k = 0; k < valueCount; ++k) pending->values[k] = values[k];
  pending->n = n;
  pending->pcurvesPresent = pcurvesPresent;
  pending->waiting = static_cast<int32_t>(unread.size());
  PutAttribute(pending);
  for (ZYLCXEdge* edge : unread) {
    auto* waiting = static_cast<WaitingDomains*>(edge->GetAttribute(WaitingDomains::Id()));
    if (!waiting) {
      waiting = new WaitingDomains();
      edge->PutAttribute(waiting);
    }
    waiting->domains.push_back(this);
  }
}

void ZYLCXEdgeDomain::EdgeOfRecordRead(ZYLCXEdge* edge, ZYLKRNStream& stream) {
  auto* waiting = static_cast<WaitingDomains*>(edge->GetAttribute(WaitingDomains::Id()));
  if (!waiting) return;
  const std::vector<ZYLCXEdgeDomain*> domains = waiting->domains;
  edge->ReleaseAttribute(waiting);
  for (ZYLCXEdgeDomain* domain : domains) {
    auto* pending = static_cast<PendingUses*>(domain->GetAttribute(PendingUses::Id()));
    if (!pending || --pending->waiting > 0) continue;
    // Taken off the domain before the build, which may raise.
    const std::vector<const ZYLKRNObject*> refs = std::move(pending->refs);
    const std::vector<int16_t> values = std::move(pending->values);
    const uint32_t n = pending->n;
    const bool pcurvesPresent = pending->pcurvesPresent;
    domain->ReleaseAttribute(pending);
    domain->BuildStreamedUses(stream, refs.data(), values.data(), n, pcurvesPresent);
  }
}

void ZYLCXEdgeDomain::BuildStreamedUses(ZYLKRNStream& stream, const ZYLKRNObject* const* refs, const int16_t* values,
                                        uint32_t n, bool pcurvesPresent) {
  const char* const source = ZYLCX_SOURCE("EdgeDomainStr");
  const bool loop = GetType() == ZYLCXLoop::TypeNumber;
  const uint32_t per = loop ? 2u : 1u;
  auto edgeAt = [&](uint32_t i) {
    return static_cast<ZYLCXEdge*>(As<ZYLCXEdge>(const_cast<ZYLKRNObject*>(refs[i * per + per - 1]), source, 251));
  };
  // The edges are read: their direction is known.
  for (uint32_t i = 0; i < n; ++i) {
    const short geometry = edgeAt(i)->GetGeometryOrientation();
    if (geometry != 1 && geometry != -1) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 255);
  }
  for (uint32_t i = 0; i < n; ++i) {
    ZYLCXEdge* edge = edgeAt(i);
    const size_t at = static_cast<size_t>(i) * (loop ? 3u : 2u);
    const short oriVsClass = values[at + (loop ? 1 : 0)];
    const short oriVsDomain = values[at + (loop ? 2 : 1)];
    const short side = loop ? values[at] : static_cast<short>(oriVsDomain * oriVsClass * edge->GetGeometryOrientation());
    ZYLSubdEdgeCurve* use = InsertEdgeImpl(edge, 0, side == 2 ? short{1} : side, 1);
    if (oriVsClass == -1) ZYLCXEdge::InvertSubdEdge(use);
    use->SetOriVsEdgeDomain(oriVsDomain);
    if (loop)
      if (auto* pcurve = const_cast<ZYLKRNObject*>(refs[i * 2]))
        use->SetSupportCurve(static_cast<ZYLCurve*>(As<ZYLPCurve>(pcurve, source, 250)));
  }
  MirrorRing();
  if (loop && n > 0 && pcurvesPresent) {
    try {
      Done();
    } catch (ZYLErrorException&) {
      ZYLKRNOutput& err = ZYLKRNOutput::GetErrorOutput();
      err << " **** ERROR in Loop->Done() tag=" << static_cast<int>(GetPersistentTag()) << "\n";
      Dump(err);
      // The load reports it: its result is a failure, not a model built
      // half.
      stream.SetCorrupted();
    }
  }
  // Vertices read before this domain lie on its uses now.
  ZYLCXFinishPendingLyingOn(*this);
}

// --- face

void ZYLCXFace::Stream(ZYLKRNStream& stream) const {
  const int32_t m = GetNbDomains();
  stream.WriteLinkedObjectsCount(static_cast<uint32_t>(m) + 1u);
  WriteRef(stream, _subdFace ? _subdFace->GetSupportSurface() : nullptr);
  const ZYLCXLocatedDomains& domains = GetDomainsOrNone();
  for (int32_t i = 0; i < m; ++i) WriteRef(stream, domains[i]);
  stream.WriteShort(_orientation);
  stream.WriteUChar(GetInfinite());
}

void ZYLCXFace::UnStream(ZYLKRNStream& stream) {
  const char* const source = ZYLCX_SOURCE("FaceStr");
  RefList refs;
  refs.Read(stream, source, 60);
  ZYLSurface* surface = refs.Size() > 0 ? As<ZYLSurface>(refs[0], source, 62) : nullptr;
  for (uint32_t i = 1; i < refs.Size(); ++i) {
    auto* domain = As<ZYLCXDomain>(refs[i], source, 64);
    if (domain && (domain->GetHighDimension() != 2 || domain->GetLowDimension() > 1))
      ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 65);
  }
  int16_t orientation = 1;
  uint8_t infinite = 0;
  Need(stream.ReadShort(orientation), source, 70);
  if (orientation != 1 && orientation != -1) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 71);
  if (stream.GetRemainingSize() > 0) Need(stream.ReadUChar(infinite), source, 72);
  if (surface && _subdFace) {
    AttachSupport(surface);
    _subdFace->SetSupportSurface(surface);
  }
  for (uint32_t i = 1; i < refs.Size(); ++i)
    if (auto* domain = As<ZYLCXDomain>(refs[i], source, 64)) {
      ProvisionalLocation(domain);
      AddDomainImpl(domain);
    }
  _orientation = orientation;
  SetInfinite(infinite ? 1 : 0);
}

// --- volume

void ZYLCXVolume::Stream(ZYLKRNStream& stream) const {
  const ZYLCXLocatedDomains& domains = GetDomainsOrNone();
  stream.WriteLinkedObjectsCount(static_cast<uint32_t>(domains.Size()));
  for (int32_t i = 0; i < domains.Size(); ++i) WriteRef(stream, domains[i]);
}

void ZYLCXVolume::UnStream(ZYLKRNStream& stream) {
  const char* const source = ZYLCX_SOURCE("VolumeStr");
  RefList refs;
  refs.Read(stream, source, 60);
  for (uint32_t i = 0; i < refs.Size(); ++i) {
    auto* domain = As<ZYLCXDomain>(refs[i], source, 62);
    if (domain && domain->GetHighDimension() != 3) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 63);
  }
  for (uint32_t i = 0; i < refs.Size(); ++i)
    if (auto* domain = As<ZYLCXDomain>(refs[i], source, 62)) {
      ProvisionalLocation(domain);
      AddDomainImpl(domain);
    }
}

// --- shell

void ZYLCXShell::Stream(ZYLKRNStream& stream) const {
  const char* const source = ZYLCX_SOURCE("ShellStr");
  const int32_t f = _faces.GetCount();
  if (_orientations.GetCount() != f) ZYLSubdInternalRaise(ZYLSubdErrAbort, source, 100);
  stream.WriteLinkedObjectsCount(static_cast<uint32_t>(f));
  for (int32_t i = 0; i < f; ++i) WriteRef(stream, _faces[i]->GetClass());
  stream.WriteULong(static_cast<uint32_t>(f));
  stream.WriteShort(GetLocation());
  for (int32_t i = 0; i < f; ++i) stream.WriteShort(static_cast<int16_t>(_orientations[i]));
  stream.WriteShort(_closed);
  stream.WriteShort(static_cast<int16_t>(_oriVsFederator));
}

void ZYLCXShell::UnStream(ZYLKRNStream& stream) {
  const char* const source = ZYLCX_SOURCE("ShellStr");
  RefList refs;
  refs.Read(stream, source, 160);
  uint32_t f = 0;
  Need(stream.ReadULong(f), source, 165);
  if (f != refs.Size()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 167);
  int16_t location = 10, closed = -1;
  Need(stream.ReadShort(location), source, 170);
  CheckLocation(location, source, 171);
  ShortList stored;
  stored.Read(stream, f, source, 172);
  Need(stream.ReadShort(closed), source, 175);
  int16_t oriVsVolume = ZYLSubdUnset;
  const bool withOrientation = stream.GetRemainingSize() > 0;
  if (withOrientation) Need(stream.ReadShort(oriVsVolume), source, 176);
  if (oriVsVolume != ZYLSubdTrue && oriVsVolume != ZYLSubdFalse && oriVsVolume != ZYLSubdUnset)
    ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 177);
  for (uint32_t i = 0; i < f; ++i) {
    As<ZYLCXFace>(refs[i], source, 180);
    if (refs[i] && stored[i] != 1 && stored[i] != -1) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 181);
  }
  if (closed < -1 || closed > 1) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 182);
  SetLocation(location);
  for (uint32_t i = 0; i < f; ++i)
    if (auto* face = As<ZYLCXFace>(refs[i], source, 180)) AddFace(face, static_cast<ZYLSubdBoolean>(stored[i]));
  _closed = closed;
  _oriVsFederator = static_cast<ZYLSubdBoolean>(oriVsVolume);
  _orientationToDerive = !withOrientation;
}

// --- lump

void ZYLCXLump::Stream(ZYLKRNStream& stream) const {
  const char* const source = ZYLCX_SOURCE("LumpStr");
  stream.WriteLinkedObjectsCount(static_cast<uint32_t>(_count));
  for (int32_t i = 0; i < _count; ++i) {
    if (!_volumes[i]) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 74);
    if (!_volumes[i]->GetInterface()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 78);
    WriteRef(stream, _volumes[i]);
  }
  stream.WriteLong(_count);
  stream.WriteShort(GetLocation());
}

void ZYLCXLump::UnStream(ZYLKRNStream& stream) {
  const char* const source = ZYLCX_SOURCE("LumpStr");
  RefList refs;
  refs.Read(stream, source, 100);
  int32_t v = 0;
  Need(stream.ReadLong(v), source, 103);
  // The count is checked before anything is kept.
  if (v < 0 || static_cast<uint32_t>(v) != refs.Size()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 105);
  int16_t location = 10;
  Need(stream.ReadShort(location), source, 110);
  CheckLocation(location, source, 111);
  for (uint32_t i = 0; i < refs.Size(); ++i)
    if (!As<ZYLCXVolume>(refs[i], source, 122)) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 122);
  for (uint32_t i = 0; i < refs.Size(); ++i) AppendVolume(As<ZYLCXVolume>(refs[i], source, 122));
  SetLocation(location);
}

// --- vertex in face, vertex in volume

void ZYLCXVertexInFace::Stream(ZYLKRNStream& stream) const {
  if (!_vertex) ZYLTopObjInternalRaise(ZYLTopErrInvalid, ZYLCX_SOURCE("VIFaceStr"), 55);
  stream.WriteLinkedObjectsCount(2);
  WriteRef(stream, _vertex);
  WriteRef(stream, _point);
  stream.WriteShort(GetLocation());
}

void ZYLCXVertexInFace::UnStream(ZYLKRNStream& stream) {
  const char* const source = ZYLCX_SOURCE("VIFaceStr");
  RefList refs;
  refs.Read(stream, source, 80);
  if (refs.Size() < 2) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 83);
  auto* vertex = As<ZYLCXVertex>(refs[0], source, 85);
  auto* point = As<ZYLPointOnSurface>(refs[1], source, 86);
  int16_t location = 2;
  Need(stream.ReadShort(location), source, 88);
  CheckLocation(location, source, 89);
  SetLocation(location);
  if (vertex) AddCellImpl(vertex, 1);
  SetPointOnSurface(point);
}

void ZYLCXVertexInVolume::Stream(ZYLKRNStream& stream) const {
  if (!_vertex) ZYLTopObjInternalRaise(ZYLTopErrInvalid, ZYLCX_SOURCE("VIVolumeStr"), 54);
  stream.WriteLinkedObjectsCount(1);
  WriteRef(stream, _vertex);
  stream.WriteShort(GetLocation());
}

void ZYLCXVertexInVolume::UnStream(ZYLKRNStream& stream) {
  const char* const source = ZYLCX_SOURCE("VIVolumeStr");
  RefList refs;
  refs.Read(stream, source, 75);
  if (refs.Size() < 1) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 79);
  auto* vertex = As<ZYLCXVertex>(refs[0], source, 81);
  int16_t location = 2;
  Need(stream.ReadShort(location), source, 83);
  CheckLocation(location, source, 84);
  SetLocation(location);
  if (vertex) AddCellImpl(vertex, 1);
}
