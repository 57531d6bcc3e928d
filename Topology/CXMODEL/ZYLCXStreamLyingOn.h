// The lying-on data that vertices and edges append to their records in the
// container stream: the intersection vertices of a vertex, and the
// intersection edges and confused edges of an edge that lie on cells of
// other bodies, with the links between them.
//
//   vertex: ulong k; k entries (ulong point tag; bytes: multi-confusion,
//           four signs, container dimension d; d 2: ulong face tag; d 1:
//           ulong domain tag, long position; d 0: byte side 1/2/0, then
//           with a side ulong domain tag, long position); long pairs; per
//           pair long a, long b.
//   edge:   ulong k; k entries, intersection edge (byte kind 2; ulong face
//           tag or 0; ulong curve tag; bytes: orientation, order, four
//           signs) or confused edge (byte kind 1; ulong domain tag; long
//           position of the container use; ulong curve tag; byte
//           orientation; for the start then the end: ulong tag of the
//           limit's vertex or 0, long the limit's number among that
//           vertex's entries, byte limit type); long links; per link long
//           own number, long partner, long confused edge (the triples of
//           the counted links first).
// Enumerated values go as code bytes (see the tables in the .cpp).
//
// Writers change nothing; a record whose target lies outside the stream is
// dropped with a "LyingOn LOST" line on the standard output. Readers
// rebuild the records lying (not cutting). A record that names a loop or a
// wire whose own record comes later is parked on it and finished when that
// domain has built its uses (ZYLCXFinishPendingLyingOn); a confused edge's
// limit on a vertex read later is parked on that vertex and linked once
// the vertex has read its own entries. A confused edge on a p-curve read
// without its partner gets an intersection edge on that curve as partner.
// Hostile data (a count, pair or index past the record or the list, a
// position past the ring, a missing or mistyped object, an unset
// orientation) raises ZYLSubdInternalError 0x2000d before anything is
// linked for that entry; an unknown code byte 0x20006. A confused edge's
// orientation 0 is computed from the edge's curve (0x20006 when the curve
// is none of its curves). A refused read takes the records it made (and
// those a refused ZYLCXFinishPendingLyingOn had parked) off their cells and
// parked lists and frees them; records of an earlier object read whole
// stay on that object.
#ifndef ZYLCXStreamLyingOn_h
#define ZYLCXStreamLyingOn_h

class ZYLCXEdge;
class ZYLCXEdgeDomain;
class ZYLCXVertex;
class ZYLKRNStream;

void ZYLCXWriteLyingOn(const ZYLCXVertex& vertex, ZYLKRNStream& stream);
void ZYLCXReadLyingOn(ZYLCXVertex& vertex, ZYLKRNStream& stream);
void ZYLCXWriteLyingOn(const ZYLCXEdge& edge, ZYLKRNStream& stream);
void ZYLCXReadLyingOn(ZYLCXEdge& edge, ZYLKRNStream& stream);
// The intersection vertices parked on domain get their container once
// its uses exist.
void ZYLCXFinishPendingLyingOn(ZYLCXEdgeDomain& domain);

#endif
