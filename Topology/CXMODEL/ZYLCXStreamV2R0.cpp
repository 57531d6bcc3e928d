// The older records (stream versions V2R0 to V2R3) of the edge, the loop
// and the wire, the face, the shell, the volume and the vertex domains.
// They differ from the current ones (ZYLCXStream.cpp) as follows:
//   edge      refs: curve, and with count 5 (an edge no object uses, with
//             both vertices and points) start, end, start point, end
//             point; short orientation; no lying-on data
//   loop      refs per use: p-curve, edge, start point, start vertex, end
//             point, end vertex; then the next domain (itself when none)
//             and the face; the data as the current record
//   wire      refs per use: edge, start point, start vertex, end point,
//             end vertex; then the next domain; the data as the current
//   face      refs: first domain, surface; short orientation; byte
//             infinite (optional); the loops link themselves to the face
//   shell     refs: faces, next domain; the data as the current record,
//             the closedness cache optional
//   vertex in face    refs: vertex, point, next domain, face; short
//                     location (optional, else 2)
//   vertex in volume  refs: vertex, next domain; short location (optional)
//   volume    as the current record
// Readers check counts and kinds before linking; failures raise
// ZYLTopObjInternalError 0x20009.
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCXStreamTools.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNOutput.h"
#include "ZYLKRNStream.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdVertex.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

using namespace ZYLCXStreamTools;

namespace {

// A chain's last domain names itself, so the next-domain reference written by the loop, wire,
// shell and vertex domain records is never null. The readers below only count that slot or pass
// over it; they don't link from it.
const ZYLCXDomain* NextOrSelf(const ZYLCXDomain& domain) {
  return domain.GetNextDomain() ? domain.GetNextDomain() : &domain;
}

// Only reports: prints the edge's tag and the two differing tags, with 0 standing for a null
// object. What follows is up to the caller: the loop and wire writer carries on, the reader marks
// the domain as not complete.
void Ambiguity(const char* what, const ZYLCXEdge* edge, const ZYLKRNObject* own, const ZYLKRNObject* other) {
  ZYLKRNOutput::GetErrorOutput() << what << static_cast<int>(edge->GetPersistentTag()) << " [ "
                                 << static_cast<int>(own ? own->GetPersistentTag() : 0) << " , "
                                 << static_cast<int>(other ? other->GetPersistentTag() : 0) << " ] " << "\n";
}

}  // namespace

// --- edge

void ZYLCXEdge::StreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream) {
  auto& edge = static_cast<ZYLCXEdge&>(object);
  if (!edge._curve) ZYLTopObjInternalRaise(ZYLTopErrInvalid, ZYLCX_SOURCE("EdgeStr"), 669);
  // The ends go into the edge's own record only when no use exists. As soon as a loop or wire uses
  // the edge, that domain's record carries the points and vertices of each use, and its reader
  // hands them to the edge. A missing vertex or point also reduces the record to the curve alone.
  const bool whole = edge.GetUseCount() == 0 && edge._start && edge._end && edge._startPoint && edge._endPoint;
  stream.WriteLinkedObjectsCount(whole ? 5 : 1);
  stream.WriteObject(static_cast<const ZYLBaseUnknown*>(edge._curve));
  if (whole) {
    WriteRef(stream, edge._start);
    WriteRef(stream, edge._end);
    WriteRef(stream, edge._startPoint);
    WriteRef(stream, edge._endPoint);
  }
  stream.WriteShort(edge._orientation);
}

void ZYLCXEdge::UnStreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream) {
  // Reads and checks the whole record before touching the edge, so a wrong count, kind or
  // orientation raises while the edge still is as it was.
  const char* const source = ZYLCX_SOURCE("EdgeStr");
  auto& edge = static_cast<ZYLCXEdge&>(object);
  RefList refs;
  refs.Read(stream, source, 700);
  if (refs.Size() != 1 && refs.Size() != 5) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 701);
  auto* curve = As<ZYLEdgeCurve>(refs[0], source, 702);
  ZYLCXVertex* start = refs.Size() == 5 ? As<ZYLCXVertex>(refs[1], source, 703) : nullptr;
  ZYLCXVertex* end = refs.Size() == 5 ? As<ZYLCXVertex>(refs[2], source, 704) : nullptr;
  auto* startPoint = refs.Size() == 5 ? As<ZYLPointOnEdgeCurve>(refs[3], source, 705) : nullptr;
  auto* endPoint = refs.Size() == 5 ? As<ZYLPointOnEdgeCurve>(refs[4], source, 706) : nullptr;
  int16_t orientation = 0;
  Need(stream.ReadShort(orientation), source, 710);
  // 0 is refused here, while 2 passes and goes to SetCurve unchanged.
  if (orientation != 1 && orientation != -1 && orientation != 2) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 711);
  // Loops read before may have given the edge its vertices: a reversed
  // edge is turned to run along its curve.
  if ((edge._start || edge._end) && orientation == -1) {
    // The curve is set with the orientation as stored, and Invert then turns the edge together
    // with the ends it already has. An edge without ends takes the other branch and keeps -1; the
    // loop reader allows for that through GetGeometryOrientation.
    edge.SetCurve(curve, -1);
    edge.Invert();
  } else {
    edge.SetCurve(curve, orientation);
  }
  // Only a record of 5 references gets here with non-null ends; a null slot leaves the edge's
  // present end alone. These calls follow the possible turn above, so the record's start and end
  // are stored under the names they were written with.
  if (start) edge.SetStartVertex(start, 0);
  if (end) edge.SetEndVertex(end, 0);
  if (startPoint) edge.SetStartPointOnEdgeCurve(startPoint, 1, 0);
  if (endPoint) edge.SetEndPointOnEdgeCurve(endPoint, 1, 0);
}

// --- loop and wire

void ZYLCXEdgeDomain::StreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream) {
  // Makes one pass over the ring. References go straight to the stream, while the orientations are
  // collected in values, because a record's data comes after all its references.
  const char* const source = ZYLCX_SOURCE("EdgeDomainStr");
  auto& domain = static_cast<ZYLCXEdgeDomain&>(object);
  const bool loop = domain.GetType() == ZYLCXLoop::TypeNumber;
  const int32_t n = domain.GetNbRingUses();
  // An empty ring is valid and writes no uses; a ring with uses must have a first edge to start
  // from.
  if (n > 0 && !domain._firstEdge) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 481);
  std::vector<int16_t> values;
  // This count must equal the number of references written below. A loop of 4 uses announces 4 * 6
  // + 2 = 26, a wire of 3 uses 3 * 5 + 1 = 16; the reader refuses any other relation between count
  // and n.
  stream.WriteLinkedObjectsCount(static_cast<uint32_t>(n) * (loop ? 6u : 5u) + (loop ? 2u : 1u));
  ZYLSubdBoundingEdge* use = domain._firstEdge;
  for (int32_t i = 0; i < n; ++i) {
    // The walk takes exactly n steps along GetNextInEdgeDomain, so a chain that ends earlier than
    // the ring count raises here.
    if (!use) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 634);
    auto* edge = dynamic_cast<ZYLCXEdge*>(use->GetClass());
    if (!edge) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 514);
    if (!edge->GetInterface()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 516);
    ZYLSubdBoundingVertex* start = use->GetStartVertex();
    ZYLSubdBoundingVertex* end = use->GetEndVertex();
    if (!start) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 520);
    // A null support point and one of another kind both end as null and raise. The writer is
    // stricter than the reader, which accepts null ends and then only skips Done.
    auto* startPoint = dynamic_cast<ZYLPointOnEdgeCurve*>(start->GetSupportPoint());
    if (!startPoint) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 522);
    if (!start->GetClass()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 524);
    if (!start->GetClass()->GetInterface()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 526);
    if (!end) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 530);
    auto* endPoint = dynamic_cast<ZYLPointOnEdgeCurve*>(end->GetSupportPoint());
    if (!endPoint) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 532);
    if (!end->GetClass()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 534);
    if (!end->GetClass()->GetInterface()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 536);
    // The use's ends against the edge's (taken the other way round when
    // the use runs against the edge's curve): a difference is reported.
    const short along = use->GetOriVsClass(), c = edge->GetGeometryOrientation();
    // With either orientation at 0 there is no telling which end of the edge matches which end of
    // the use, so the comparison is left out.
    if (along != 0 && c != 0) {
      // Equal signs mean that use and edge run the same way. With along -1 and c 1 the use's start
      // is compared with the edge's end; with both at -1, start is compared with start.
      const bool same = along == c;
      const ZYLKRNObject* ownStart = same ? edge->GetStartVertex() : edge->GetEndVertex();
      const ZYLKRNObject* ownEnd = same ? edge->GetEndVertex() : edge->GetStartVertex();
      const ZYLKRNObject* ownStartPoint = same ? edge->GetStartPointOnEdgeCurve() : edge->GetEndPointOnEdgeCurve();
      const ZYLKRNObject* ownEndPoint = same ? edge->GetEndPointOnEdgeCurve() : edge->GetStartPointOnEdgeCurve();
      const auto compare = [&](const char* what, const ZYLKRNObject* own, const ZYLKRNObject* used) {
        if (own != used) Ambiguity(what, edge, own, used);
      };
      compare("<***Stream::EdgeDomain, StartVertex Ambiguity for Edge ", ownStart, start->GetClass());
      compare("<***Stream::EdgeDomain, EndVertex Ambiguity for Edge ", ownEnd, end->GetClass());
      compare("<***Stream::EdgeDomain, StartPOEC Ambiguity for Edge ", ownStartPoint, startPoint);
      compare("<***Stream::EdgeDomain, EndPOEC Ambiguity for Edge ", ownEndPoint, endPoint);
    }
    // The p-curve may be null: it still takes its slot, which keeps six references per use, and
    // the reader then leaves out Done for the loop.
    if (loop) WriteRef(stream, use->RetrievePCurve());
    WriteRef(stream, edge);
    WriteRef(stream, startPoint);
    WriteRef(stream, start->GetClass());
    WriteRef(stream, endPoint);
    WriteRef(stream, end->GetClass());
    // The order side, orientation against the edge, orientation against the domain is what the
    // reader indexes as v, v + 1 and v + 2. A wire leaves out the side, which moves the other two
    // down by one.
    if (loop) values.push_back(use->GetSide(nullptr, 0));
    values.push_back(use->GetOriVsClass());
    values.push_back(use->GetOriVsEdgeDomain());
    use = use->GetNextInEdgeDomain();
  }
  // The reader takes exactly n * 3 values for a loop and n * 2 for a wire, so a list of another
  // length would shift every field after it.
  if (values.size() != static_cast<size_t>(n) * (loop ? 3u : 2u)) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 640);
  WriteRef(stream, NextOrSelf(domain));
  if (loop) {
    ZYLSubdFace* face = domain.RetrieveFace();
    ZYLCXCell* faceCell = face ? face->GetClass() : nullptr;
    if (faceCell && !faceCell->GetInterface()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 657);
    // A loop without a face writes a null here. The face must stay the last reference, since the
    // reader finds it at refs.Size() - 1.
    WriteRef(stream, faceCell);
  }
  stream.WriteULong(static_cast<uint32_t>(n));
  // The two kinds order their data differently: a loop puts its three single values before the
  // per-use values, a wire puts its two after them. The reader branches in the same way.
  if (loop) {
    stream.WriteShort(domain.GetOriVsFace());
    stream.WriteShort(domain.GetLocation());
    stream.WriteShort(-1);
    if (!values.empty()) stream.WriteShort(values.data(), static_cast<uint32_t>(values.size()));
  } else {
    if (!values.empty()) stream.WriteShort(values.data(), static_cast<uint32_t>(values.size()));
    stream.WriteShort(1);
    stream.WriteShort(domain.GetLocation());
  }
}

void ZYLCXEdgeDomain::UnStreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream) {
  // Works in two passes over the uses: the first checks kinds and signs without linking, the
  // second gives the edges their ends and inserts the uses. A reference of the wrong kind
  // therefore raises before the domain is changed.
  const char* const source = ZYLCX_SOURCE("EdgeDomainStr");
  auto& domain = static_cast<ZYLCXEdgeDomain&>(object);
  const bool loop = domain.GetType() == ZYLCXLoop::TypeNumber;
  const uint32_t per = loop ? 6u : 5u;
  RefList refs;
  refs.Read(stream, source, 730);
  uint32_t n = 0;
  Need(stream.ReadULong(n), source, 732);
  // The product is taken in 64 bits because n comes from the stream. In 32 bits, n = 715827883
  // times 6 would wrap to 2, and with the 2 trailing references would match a record of only 4.
  // Once this holds, n is bounded by the references really read, so the 32-bit index arithmetic
  // below can't overflow.
  if (static_cast<uint64_t>(n) * per + (loop ? 2u : 1u) != refs.Size()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 736);
  int16_t orientation = 1, location = 10, hermetic = -1;
  ShortList values;
  if (loop) {
    Need(stream.ReadShort(orientation), source, 740);
    Need(stream.ReadShort(location), source, 741);
    Need(stream.ReadShort(hermetic), source, 742);
    values.Read(stream, static_cast<size_t>(n) * 3u, source, 743);
  } else {
    values.Read(stream, static_cast<size_t>(n) * 2u, source, 745);
    // Taken only to move past the constant the writer puts between the per-use values and the
    // location.
    int16_t ignored = 0;
    Need(stream.ReadShort(ignored), source, 746);
    Need(stream.ReadShort(location), source, 747);
  }
  CheckLocation(location, source, 750);
  // A null face is accepted and leaves the loop unattached; a face that is given must already have
  // its ZYLSubdFace.
  ZYLCXFace* face = loop ? As<ZYLCXFace>(refs[refs.Size() - 1], source, 790) : nullptr;
  if (face && !face->GetSubdFace()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 792);
  // Decides only whether Done is called at the end. A missing p-curve, a missing end or an end
  // that differs from the edge's clears it, yet the uses are still inserted.
  bool complete = true;
  for (uint32_t i = 0; i < n; ++i) {
    // Index of the edge within the use's group; a loop has the p-curve in front of it. For i = 2 a
    // loop has the p-curve at 12, the edge at 13 and the ends at 14 to 17, while a wire has the
    // edge at 10.
    const uint32_t at = i * per + (loop ? 1u : 0u);
    if (loop && !As<ZYLPCurve>(refs[i * per], source, 760)) complete = false;
    auto* edge = As<ZYLCXEdge>(refs[at], source, 761);
    // Called for the kind check alone: null passes, another kind raises. Of a use's references
    // only the edge must be present.
    As<ZYLPointOnEdgeCurve>(refs[at + 1], source, 762);
    As<ZYLCXVertex>(refs[at + 2], source, 763);
    As<ZYLPointOnEdgeCurve>(refs[at + 3], source, 764);
    As<ZYLCXVertex>(refs[at + 4], source, 765);
    if (!edge) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 766);
    const size_t v = static_cast<size_t>(i) * (loop ? 3u : 2u);
    // For a loop k starts at 1 because the side in slot 0 isn't limited to 1 and -1; the value 2
    // is handled at the insertion.
    for (size_t k = loop ? 1 : 0; k < (loop ? 3u : 2u); ++k)
      if (values[v + k] != 1 && values[v + k] != -1) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 767);
  }
  if (loop) domain.SetOriVsFace(orientation);
  domain.SetLocation(location);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = i * per + (loop ? 1u : 0u);
    auto* edge = static_cast<ZYLCXEdge*>(As<ZYLCXEdge>(refs[at], source, 761));
    auto* startPoint = As<ZYLPointOnEdgeCurve>(refs[at + 1], source, 762);
    auto* start = As<ZYLCXVertex>(refs[at + 2], source, 763);
    auto* endPoint = As<ZYLPointOnEdgeCurve>(refs[at + 3], source, 764);
    auto* end = As<ZYLCXVertex>(refs[at + 4], source, 765);
    const size_t v = static_cast<size_t>(i) * (loop ? 3u : 2u);
    const short oriVsClass = values[v + (loop ? 1 : 0)];
    const short oriVsDomain = values[v + (loop ? 2 : 1)];
    // The use's ends as the edge's: swapped when the use runs against the
    // edge's curve.
    const short c = edge->GetGeometryOrientation();
    // 1 when the use runs the same way as the edge, -1 when opposite. An orientation against the
    // edge of -1 with c = 1 gives -1, so the streamed start belongs to the edge's end; after the
    // swap, start and end mean the edge's own.
    const short o = (c == 1 || c == -1) ? static_cast<short>(oriVsClass == c ? 1 : -1) : short{0};
    if (o == 0) complete = false;
    if (o == -1) std::swap(start, end), std::swap(startPoint, endPoint);
    // Settles one end of the edge. A null streamed end changes nothing, an end the edge lacks is
    // set, an equal one is accepted, and a different one is reported while the edge keeps its own.
    // For an edge shared by several uses, the first to bring an end thus fixes it and later ones
    // are checked against it.
    const auto give = [&](ZYLKRNObject* own, ZYLKRNObject* streamed, const char* what, auto set) {
      if (!streamed) {
        complete = false;
        return;
      }
      if (!own)
        set();
      else if (own != streamed) {
        Ambiguity(what, edge, own, streamed);
        complete = false;
      }
    };
    give(edge->GetStartVertex(), start, "<***Unstream::EdgeDomain, StartVertex Ambiguity for Edge ",
         [&] { edge->SetStartVertex(start, 0); });
    give(edge->GetEndVertex(), end, "<***Unstream::EdgeDomain, EndVertex Ambiguity for Edge ",
         [&] { edge->SetEndVertex(end, 0); });
    give(edge->GetStartPointOnEdgeCurve(), startPoint, "<***Unstream::EdgeDomain, StartPOEC Ambiguity for Edge ",
         [&] { edge->SetStartPointOnEdgeCurve(startPoint, 1, 0); });
    give(edge->GetEndPointOnEdgeCurve(), endPoint, "<***Unstream::EdgeDomain, EndPOEC Ambiguity for Edge ",
         [&] { edge->SetEndPointOnEdgeCurve(endPoint, 1, 0); });
    // c is a factor of the wire's side below, so only 1 and -1 may go further.
    if (c != 1 && c != -1) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 770);
    // A wire stores no side, so it is derived as a product of signs: 1 against the domain, -1
    // against the edge and c = 1 give -1. All three factors are 1 or -1 by now, hence so is the
    // result.
    const short side = loop ? values[v] : static_cast<short>(oriVsDomain * oriVsClass * c);
    // A stored side of 2 is inserted as side 1; other values are passed as read.
    ZYLSubdEdgeCurve* use = domain.InsertEdgeImpl(edge, 0, side == 2 ? short{1} : side, 1);
    if (oriVsClass == -1) ZYLCXEdge::InvertSubdEdge(use);
    // Set after the insertion and the inversion, so the stored orientation is what remains
    // whatever those two calls leave in the use.
    use->SetOriVsEdgeDomain(oriVsDomain);
    // Only loop records have a p-curve slot. A null one sets no support curve on the use, and
    // complete is already false for it.
    if (loop)
      if (ZYLKRNObject* pcurve = refs[i * per])
        use->SetSupportCurve(static_cast<ZYLCurve*>(As<ZYLPCurve>(pcurve, source, 760)));
  }
  domain.MirrorRing();
  // The face the loop lies in takes it (the old face record does not).
  if (face && face->GetDomainsOrNone()[&domain] < 0) face->AddDomainImpl(&domain);
  // Done runs only on a loop with at least one use and all its data; an incomplete loop stays
  // linked as it was read, without this step.
  if (loop && n > 0 && complete) {
    try {
      domain.Done();
    } catch (ZYLErrorException&) {
      // A ZYLErrorException from Done doesn't stop the read: the loop is reported and dumped, the
      // stream is marked corrupted, and the loop stays attached to its face. Callers learn of it
      // from the stream's state, not from an exception.
      ZYLKRNOutput& err = ZYLKRNOutput::GetErrorOutput();
      err << " **** ERROR in Loop->Done() tag=" << static_cast<int>(domain.GetPersistentTag()) << "\n";
      domain.Dump(err);
      stream.SetCorrupted();
    }
  }
}

// --- face

void ZYLCXFace::StreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream) {
  auto& face = static_cast<ZYLCXFace&>(object);
  ZYLKRNOutput& err = ZYLKRNOutput::GetErrorOutput();
  const int tag = static_cast<int>(face.GetPersistentTag());
  stream.WriteLinkedObjectsCount(2);
  // Only the first domain is named. The others can be followed through the next-domain reference
  // in each domain's own record, up to the one that names itself.
  ZYLCXDomain* first = face.GetDomainsOrNone()[0];
  if (!first) err << " TOPO-STREAM WARNING : Face " << tag << " with no Loop " << "\n";
  WriteRef(stream, first);
  // Stays null when either the ZYLSubdFace or its surface is missing. Both cases only warn, and
  // the null is still written so that the announced count of 2 holds.
  ZYLSurface* surface = nullptr;
  if (!face._subdFace)
    err << " TOPO-STREAM WARNING : Face " << tag << " with no SubdFace " << "\n";
  else if (!(surface = face._subdFace->GetSupportSurface()))
    err << " TOPO-STREAM WARNING : Face " << tag << " with no Surface " << "\n";
  WriteRef(stream, surface);
  stream.WriteShort(face._orientation);
  stream.WriteUChar(face.GetInfinite());
}

void ZYLCXFace::UnStreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream) {
  const char* const source = ZYLCX_SOURCE("FaceStr");
  auto& face = static_cast<ZYLCXFace&>(object);
  RefList refs;
  refs.Read(stream, source, 160);
  // A record with fewer than two references is accepted and gives no surface. The first domain in
  // slot 0 is not used here.
  ZYLSurface* surface = refs.Size() > 1 ? As<ZYLSurface>(refs[1], source, 162) : nullptr;
  int16_t orientation = 1;
  uint8_t infinite = 0;
  Need(stream.ReadShort(orientation), source, 165);
  if (orientation != 1 && orientation != -1) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 166);
  // A record that ends after the orientation leaves infinite at 0.
  if (stream.GetRemainingSize() > 0) Need(stream.ReadUChar(infinite), source, 167);
  // The surface has to reach both the face and its ZYLSubdFace. Without a surface, or without a
  // ZYLSubdFace to hold it, neither is changed.
  if (surface && face._subdFace) {
    face.AttachSupport(surface);
    face._subdFace->SetSupportSurface(surface);
  }
  face._orientation = orientation;
  // Any nonzero byte counts as 1.
  face.SetInfinite(infinite ? 1 : 0);
}

// --- volume

void ZYLCXVolume::StreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream) { static_cast<ZYLCXVolume&>(object).Stream(stream); }

void ZYLCXVolume::UnStreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream) {
  static_cast<ZYLCXVolume&>(object).UnStream(stream);
}

// --- shell

void ZYLCXShell::StreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream) {
  auto& shell = static_cast<ZYLCXShell&>(object);
  const int32_t f = shell._faces.GetCount();
  // Faces and orientations are parallel lists: entry i of one belongs to entry i of the other, so
  // unequal lengths could not be written as pairs.
  if (shell._orientations.GetCount() != f) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLCX_SOURCE("ShellStr"), 222);
  stream.WriteLinkedObjectsCount(static_cast<uint32_t>(f) + 1u);
  // Each reference is to the face's cell, obtained by GetClass, because the reader expects
  // ZYLCXFace objects in these slots.
  for (int32_t i = 0; i < f; ++i) WriteRef(stream, shell._faces[i]->GetClass());
  WriteRef(stream, NextOrSelf(shell));
  stream.WriteULong(static_cast<uint32_t>(f));
  stream.WriteShort(shell.GetLocation());
  for (int32_t i = 0; i < f; ++i) stream.WriteShort(static_cast<int16_t>(shell._orientations[i]));
  stream.WriteShort(shell._closed);
}

void ZYLCXShell::UnStreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream) {
  // Checks every value and kind first and adds faces only afterwards, so a refused record leaves
  // the shell without a partial set of its faces.
  const char* const source = ZYLCX_SOURCE("ShellStr");
  auto& shell = static_cast<ZYLCXShell&>(object);
  RefList refs;
  refs.Read(stream, source, 260);
  uint32_t f = 0;
  Need(stream.ReadULong(f), source, 262);
  // The old count is not checked against f; the faces must still be among
  // the references read.
  if (f > refs.Size()) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 263);
  int16_t location = 10, closed = -1;
  Need(stream.ReadShort(location), source, 265);
  CheckLocation(location, source, 266);
  ShortList stored;
  stored.Read(stream, f, source, 267);
  // A record without the closedness cache leaves closed at -1, the lowest value the range check
  // below lets through.
  if (stream.GetRemainingSize() > 0) Need(stream.ReadShort(closed), source, 268);
  for (uint32_t i = 0; i < f; ++i) {
    As<ZYLCXFace>(refs[i], source, 270);
    // The orientation is checked only where there is a face. A null face is skipped when faces are
    // added, so the shell can end up with fewer than f faces.
    if (refs[i] && stored[i] != 1 && stored[i] != -1) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 271);
  }
  if (closed < -1 || closed > 1) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 272);
  shell.SetLocation(location);
  for (uint32_t i = 0; i < f; ++i)
    if (auto* face = As<ZYLCXFace>(refs[i], source, 270)) shell.AddFace(face, static_cast<ZYLSubdBoolean>(stored[i]));
  // Stored after the faces are added, so the value read stands whatever AddFace does to the cache.
  shell._closed = closed;
  // The layout holds no orientation against the volume.
  shell._orientationToDerive = true;
}

// --- vertex domains

void ZYLCXVertexInFace::StreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream) {
  auto& domain = static_cast<ZYLCXVertexInFace&>(object);
  stream.WriteLinkedObjectsCount(4);
  WriteRef(stream, domain._vertex);
  WriteRef(stream, domain._point);
  WriteRef(stream, NextOrSelf(domain));
  // This is the face that holds the vertex; the reader uses it to enter the domain in that face's
  // list, as loops do.
  WriteRef(stream, domain.GetExclusiveOwningCell());
  stream.WriteShort(domain.GetLocation());
}

void ZYLCXVertexInFace::UnStreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream) {
  const char* const source = ZYLCX_SOURCE("VIFaceStr");
  auto& domain = static_cast<ZYLCXVertexInFace&>(object);
  RefList refs;
  refs.Read(stream, source, 140);
  // Vertex, point and next domain are required as slots, though each may be null; the face in the
  // fourth slot is optional and without it the domain is attached to no face here.
  if (refs.Size() < 3) ZYLTopObjInternalRaise(ZYLTopErrInvalid, source, 147);
  auto* vertex = As<ZYLCXVertex>(refs[0], source, 150);
  auto* point = As<ZYLPointOnSurface>(refs[1], source, 151);
  ZYLCXFace* face = refs.Size() > 3 ? As<ZYLCXFace>(refs[3], source, 152) : nullptr;
  int16_t location = 2;
  // A short takes two bytes, so with fewer left the location keeps its default of 2.
  if (stream.GetRemainingSize() >= 2) Need(stream.ReadShort(location), source, 155);
  CheckLocation(location, source, 156);
  if (vertex) domain.AddCellImpl(vertex, 1);
  domain.SetPointOnSurface(point);
  domain.SetLocation(location);
  // Added only when the face does not list this domain yet, so it can't appear there twice.
  if (face && face->GetDomainsOrNone()[&domain] < 0) face->AddDomainImpl(&domain);
}

void ZYLCXVertexInVolume::StreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream) {
  auto& domain = static_cast<ZYLCXVertexInVolume&>(object);
  // Unlike the vertex in a face, this record holds no owner, so its reader attaches the domain to
  // its vertex only.
  stream.WriteLinkedObjectsCount(2);
  WriteRef(stream, domain._vertex);
  WriteRef(stream, NextOrSelf(domain));
  stream.WriteShort(domain.GetLocation());
}

void ZYLCXVertexInVolume::UnStreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream) {
  const char* const source = ZYLCX_SOURCE("VIVolumeStr");
  auto& domain = static_cast<ZYLCXVertexInVolume&>(object);
  RefList refs;
  refs.Read(stream, source, 140);
  // Even a record with no references is accepted: the domain then gets a location but no vertex.
  auto* vertex = refs.Size() > 0 ? As<ZYLCXVertex>(refs[0], source, 141) : nullptr;
  int16_t location = 2;
  if (stream.GetRemainingSize() >= 2) Need(stream.ReadShort(location), source, 145);
  CheckLocation(location, source, 146);
  if (vertex) domain.AddCellImpl(vertex, 1);
  domain.SetLocation(location);
}
