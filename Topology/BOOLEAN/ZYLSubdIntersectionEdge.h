// ZYLSubdIntersectionEdge: a piece of the curve along which a face of one
// operand of a boolean meets a face of the other. Intersection edges come
// in twin pairs (inter), one on each operand, both occurrences of the
// concrete edge that will carry the intersection curve. An edge lies
// inside a face of its operand (its container, container dimension 1) or
// along a boundary edge of it (then it has a confused edge and container
// dimension 0). It carries four topological signs, the geometric crossing
// and sign of the surface/surface intersection, a topological status, the
// initial order of its face, up to four confusion-limit edges (types 0 to
// 3, each naming this edge as its limit) and the edge curves built on it
// on its left and right (each naming it as its inter).
//
// Lifetime: pooled; it owns nothing but what ZYLSubdEdge owns (its bounding
// vertices). Isolate unlinks it from its container (or stops lying on it),
// its confusion-limit edges, its twin and its edge curves, clearing its own
// fields too, and deletes nothing; Destroy also destroys and deletes its
// twin, its edge curves, its confused edge and the end intersection
// vertices left unused. Both check every back-link and every
// modifiability before they change anything. Lying on holds the concrete
// face of the container whole (ZYLSubdSupportHold): removed, it reads as
// removed; freed, the edge forgets it and its container. The destructor
// never raises: whatever still names the edge forgets it.
//
// Failures: ZYLSubdInternalError 0x20001 (copies), 0x20006 (a boolean out
// of range), 0x2000c (a broken or missing mutual link), 0x2000d (every
// other inconsistency), 0x20011 (work of the confusion machinery not
// written yet).
#ifndef ZYLSubdIntersectionEdge_h
#define ZYLSubdIntersectionEdge_h

#include <cstdint>

#include "ZYLCGAMEM.h"
#include "ZYLGeoOperator.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"

class ZYLSubdIntersectionSkin;
class ZYLCurve;
class ZYLEdgeCurve;
class ZYLCXBody;
class ZYLCXTopology;
class ZYLPointOnEdgeCurve;
class ZYLSubdArrayArrayConfusedEdgePP;
class ZYLSubdArrayBoundingEdgeP;
class ZYLSubdArrayCXVertexP;
class ZYLSubdArrayConfusedEdgeP;
class ZYLSubdArrayEdgeP;
class ZYLSubdArrayFaceP;
class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdArrayOccurenceP;
class ZYLSubdBoundingVertex;
class ZYLSubdEdgeCurve;
class ZYLSubdFace;
class ZYLSubdIntersectionVertex;

class ZYLSubdIntersectionEdge : public ZYLSubdEdge {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  static constexpr int NbConfusionLimits = 4;

  // Every field at its initial value (no twin, signs "0", crossing 6).
  ZYLSubdIntersectionEdge();
  // The same on curve between two points (new bounding vertices on them).
  ZYLSubdIntersectionEdge(ZYLCurve* curve, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end);
  ZYLSubdIntersectionEdge(const ZYLSubdIntersectionEdge&);
  ZYLSubdIntersectionEdge& operator=(const ZYLSubdIntersectionEdge&);
  // With the scar switch on, the debug curve leaves the factory; with the
  // check switch on, an edge still listed in the parameters' topological
  // intersection results is reported on the standard output and taken out
  // of the list. Never raises.
  ~ZYLSubdIntersectionEdge() override;

  // A new edge on the same curve with the same orientation against its
  // class, signs, crossings, statuses, order and container dimension, in
  // the same container (linked as content, or lying on it); no twin, no
  // confusion limit, no edge curves. A lying-on value other than 1 or -1
  // raises 0x2000d.
  ZYLSubdOccurence* CloneSelf() override;

  // --- plain fields
  ZYLSubdIntersectionEdge* GetInter() const { return _inter; }
  void SetInter(ZYLSubdIntersectionEdge* twin) { _inter = twin; }
  ZYLSubdEdgeCurve* GetLeft() const { return _left; }
  void SetLeft(ZYLSubdEdgeCurve* curve) { _left = curve; }
  ZYLSubdEdgeCurve* GetRight() const { return _right; }
  void SetRight(ZYLSubdEdgeCurve* curve) { _right = curve; }
  ZYLCurve* GetDebugGeometry() const { return _debugGeometry; }
  void SetDebugGeometry(ZYLCurve* curve) { _debugGeometry = curve; }
  ZYLIntersectionCrossing GetGeometricCrossing() const { return _crossing; }
  ZYLIntersectionSign GetGeometricSign() const { return _geometricSign; }
  ZYLSubdTopologicalStatus GetTopoStatus() const { return _topoStatus; }
  ZYLSubdOrder GetInitialOrder() const { return _initialOrder; }
  ZYLSubdSign GetBeforeVsBefore() const { return _signs[0]; }
  ZYLSubdSign GetBeforeVsAfter() const { return _signs[1]; }
  ZYLSubdSign GetAfterVsBefore() const { return _signs[2]; }
  ZYLSubdSign GetAfterVsAfter() const { return _signs[3]; }
  // --- signs, orders and positions (ZYLSubdIntersectionEdgeSigns.cpp).
  // bb, ba, ab, aa: the side of this edge on its face (before, after)
  // versus the side of its twin on its own; seen from the twin, ba and ab
  // exchange roles.
  void SetGeometricSign(ZYLIntersectionSign sign) { _geometricSign = sign; }
  void SetGeometricCrossing(ZYLIntersectionCrossing crossing) { _crossing = crossing; }
  void SetTopoStatus(ZYLSubdTopologicalStatus status) { _topoStatus = status; }
  void SetInitialOrder(ZYLSubdOrder order) { _initialOrder = order; }
  // The geometric sign, the topological status and the crossing at once.
  void SetGeometricFeatures(ZYLIntersectionSign sign, ZYLSubdTopologicalStatus status,
                            ZYLIntersectionCrossing crossing);
  // The four signs; a value outside 0..5 raises 0x20008 before any change.
  void SetSigns(ZYLSubdSign beforeBefore, ZYLSubdSign beforeAfter, ZYLSubdSign afterBefore, ZYLSubdSign afterAfter);
  // sign into every slot whose flag is 1 (a sign outside 0..5: 0x20008).
  void SetSigns(ZYLSubdSign sign, ZYLSubdBoolean beforeBefore, ZYLSubdBoolean beforeAfter, ZYLSubdBoolean afterBefore,
                ZYLSubdBoolean afterAfter);
  // "?" into every slot whose flag is 1.
  void UnsetSigns(ZYLSubdBoolean beforeBefore, ZYLSubdBoolean beforeAfter, ZYLSubdBoolean afterBefore,
                  ZYLSubdBoolean afterAfter);
  // Every "0" becomes "?".
  void InitSigns();
  // " bb=+ ba=- ab=+ aa=-" on the standard output.
  void DumpSigns() const;
  // The sign index of the geometric sign (0 -> "0", 1 -> "+", -1 -> "-",
  // 3 -> ">>", 4 -> "<>", 5 -> "?"; another value 0x20008).
  ZYLSubdSign ConvertSign() const;
  // The crossing flag and the side of the geometric crossing; outside the
  // table the flag is left and the side is 2.
  void ConvertCrossing(ZYLSubdBoolean& crossing, ZYLSubdBoolean& side) const;
  // The order of the edge's face: 3 inside it, else from the side of the
  // boundary edge holding the confused edge (with orientations when
  // withOrientations is 1): side 1 gives -1, -1 gives 1 (else 0x2000d).
  ZYLSubdOrder TopologicalFacePosition(ZYLSubdBoolean withOrientations);
  // The signs of this edge and its twin from the geometry, and their
  // initial orders (no twin, or an unknown placement: 0x2000d).
  void ValuateSigns();
  void InteriorVsInteriorSigns();
  void AssociatedSignsFromOrder(int order, int twinOrder);
  // Brings a pair with geometric signs into the topological frame; a pair
  // limiting no confusion whose ends ask for it is first positioned again
  // by second (Replaced when the twin is found outside).
  ZYLSubdStatus RedressGeomVsTopo(ZYLSubdOccurence* first, ZYLSubdOccurence* second) override;
  // Valuates and redresses the pair by the orientations of their faces
  // against material (and the confusion limits), status 1 on both.
  void RedressSignAndConfusion(ZYLSubdBoolean orientation, ZYLSubdBoolean twinOrientation);
  // orientation x twinOrientation must be 1 or -1 (else 0x2000d).
  void RedressSignsVsTopo(ZYLSubdBoolean orientation, ZYLSubdBoolean twinOrientation);
  void InvertSigns(ZYLSubdBoolean orientation);
  void _InvertSigns();
  void InvertCrossing();
  void InvertValuatedSigns();
  // Turns the geometric signs of the pair over when curve runs against
  // the class's edge curve (no class 0x2000c; an orientation other than 1
  // or -1 0x20006).
  void UpdateSigns(ZYLEdgeCurve* curve);
  // Hides the signs the orders of the faces do not determine.
  void MaskSigns();
  // Merges the signs of other and its twin into this edge and its twin;
  // orientation: of other along this edge (1 or -1, else 0x2000d).
  void AbsorbSigns(ZYLSubdIntersectionEdge* other, ZYLSubdBoolean orientation);
  // Takes the geometric sign of other (0 refused with 0x2000d).
  void AbsorbGeometricSign(ZYLSubdIntersectionEdge* other, ZYLSubdBoolean orientation);
  void AbsorbSignsAndConfusionLimit(ZYLSubdIntersectionEdge* other, ZYLSubdBoolean orientation,
                                    ZYLSubdBoolean twinOrientation);
  // Fills "?" and "0" from the valued signs when they agree; none valued
  // gives four "?"; two different ones change nothing.
  void ReadaptSigns();
  void AdaptOrder(ZYLSubdBoolean withOrientations);
  void _AdaptOrder(ZYLSubdOrder order);
  // The positions before and after the edge from the position table; a
  // sign not valuated ("0") raises 0x2000d.
  ZYLSubdPosition RetrieveBeforePosition() const;
  ZYLSubdPosition RetrieveAfterPosition() const;
  ZYLSubdBoolean PotentialDeadEnd() const;
  void DeadEndCriteria(ZYLSubdBoolean& criteria) const;
  int StabilizeBySigns(ZYLSubdBoolean orientation) const;
  int StabilizeByConfusion(ZYLSubdBoolean orientation);
  // ReadaptSigns on the edge and its twin, then the import into the 2D
  // graph (ZYLSubdEdge::_AddConnectorsAndBars).
  void AddConnectorsAndBars(ZYLSubdArrayConnectorP* connectors, ZYLSubdArrayBarP* bars,
                            ZYLSubdArrayIntersectionVertexP* vertices) override;
  // --- confusion limits and multi-confusion
  // (ZYLSubdIntersectionEdgeConfusion.cpp). Slot types: 0 left-left, 1
  // left-right, 2 right-left, 3 right-right. Plain accessors first (no
  // back-link).
  ZYLSubdConfusionLimitEdge* GetLeftLeftConfusionLimit() const { return _limits[0]; }
  ZYLSubdConfusionLimitEdge* GetLeftRightConfusionLimit() const { return _limits[1]; }
  ZYLSubdConfusionLimitEdge* GetRightLeftConfusionLimit() const { return _limits[2]; }
  ZYLSubdConfusionLimitEdge* GetRightRightConfusionLimit() const { return _limits[3]; }
  void SetLeftLeftConfusionLimit(ZYLSubdConfusionLimitEdge* edge) { _limits[0] = edge; }
  void SetLeftRightConfusionLimit(ZYLSubdConfusionLimitEdge* edge) { _limits[1] = edge; }
  void SetRightLeftConfusionLimit(ZYLSubdConfusionLimitEdge* edge) { _limits[2] = edge; }
  void SetRightRightConfusionLimit(ZYLSubdConfusionLimitEdge* edge) { _limits[3] = edge; }
  // Stores edge in the slot of type (another type 0x2000d) and makes this
  // edge its limit.
  void _LinkCLEFromType(ZYLSubdConfusionLimitType type, ZYLSubdConfusionLimitEdge* edge);
  // _LinkCLEClassAndOri, then _LinkCLEFromType.
  void LinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitType type, ZYLSubdConfusionLimitEdge* edge);
  // Empties the slot of type (another type 0x2000d), its edge forgets its
  // limit.
  void UnlinkConfusionLimitEdgeFromType(ZYLSubdConfusionLimitType type);
  // Left (right) slot by the orientation of edge along this one: 1
  // left-left (right-left), -1 left-right (right-right), else 0x2000d.
  void LinkLeftConfusionLimit(ZYLSubdConfusionLimitEdge* edge, ZYLSubdBoolean orientation);
  void LinkRightConfusionLimit(ZYLSubdConfusionLimitEdge* edge, ZYLSubdBoolean orientation);
  // The slot of edge (none 0x2000c).
  ZYLSubdConfusionLimitType RetrieveLimitType(const ZYLSubdConfusionLimitEdge* edge) const;
  // The first empty slot from 3 down to 0; 4 when all are held.
  ZYLSubdConfusionLimitType FindFreeType() const;
  // 1 when a confusion-limit edge is linked, else -1; LimitsOneConfusion:
  // 1 when exactly one is.
  ZYLSubdBoolean LimitsConfusion() const;
  ZYLSubdBoolean LimitsOneConfusion() const;
  // The faces of the confusion-limit edges' edge domains, added once.
  void RetrieveLimitedConfusedFaces(ZYLSubdArrayFaceP* faces) const;
  // The confused face of face as its one confusion-limit edge on it sees
  // it (two answers 0x2000d); null when none.
  ZYLSubdFace* RetrieveConfusedFace(ZYLSubdFace* face) const;
  // Appends the confusion-limit edges whose face is face.
  void RetrieveBorderInRef(ZYLSubdFace* face, ZYLSubdArrayBoundingEdgeP* edges) override;
  // -1 when edge is this edge or one of its confusion-limit edges, or when
  // this edge is in edges; else 1.
  ZYLSubdBoolean IsLeaderEdge(ZYLSubdEdge* edge, ZYLSubdArrayEdgeP* edges) const;
  // This edge's and its twin's orientations against the class multiplied
  // (no twin 0x2000c; not 1 or -1 0x20006).
  ZYLSubdBoolean RetrieveInterRelativeOri() const;
  // Faces limited both by this edge and by other, and their confused
  // faces, become flattened; 1 when one did, else -1. A face whose limits
  // of the two edges lie only on the two sides of its seam (the two uses
  // of a seam edge) is not flattened.
  ZYLSubdBoolean ComputeFlattenedConfusedFaces(ZYLSubdIntersectionEdge* other);
  ZYLSubdBoolean _IsMultiConfusedReference();
  // Makes edge and this edge agree on orientation and class before edge
  // is linked (an unknown orientation of edge 0x20006).
  void _LinkCLEClassAndOri(ZYLSubdConfusionLimitEdge* edge);
  // Moves the four confusion-limit edges at once to their redressed types
  // (orientations other than 1 or -1: 0x2000d, nothing moved).
  void RedressConfusionLimitsVsTopo(ZYLSubdBoolean orientation, ZYLSubdBoolean twinOrientation);
  // Puts edge on this edge's curve, orientation and points (orientation:
  // of this edge's curve against edge's).
  void AdaptGeometry(ZYLSubdConfusionLimitEdge* edge, ZYLSubdBoolean orientation);
  // Moves the confusion limits of the redundant edge other (and, with
  // withTwin -1, those of its twin onto this edge's twin). Every target is
  // decided first: no free slot, or a missing twin limit, raises 0x2000d
  // with nothing moved.
  void AbsorbConfusionLimit(ZYLSubdIntersectionEdge* other, ZYLSubdBoolean orientation, ZYLSubdBoolean withTwin);
  // The class goes to the confusion-limit edges and the confused edge (no
  // class, another class, or an edge curve on a side: 0x2000d, checked
  // first).
  void SetConfusionLimitsAndConfusedClass();
  // 1 when the edge runs inside a face of the other operand (not its
  // twin's) with which its own face is confused on one surface or two
  // identical ones: one of ten samples along it strictly inside that
  // face; else -1.
  ZYLSubdBoolean LiesWithinConfusion();
  // An intersection edge running within a confusion lies there on two
  // faces of one operand that meet with no edge: the line along which they
  // touch (a wall touching a plane or another wall), which bounds nothing
  // in that operand nor in any result, where the confused faces are one;
  // where it runs on beyond the confusion, it is the same wall touching
  // the same face from within that operand, no edge either. Each such edge
  // of results goes with its twin before the report (its cut would part
  // the face on one side of the confusion only, none of the pieces
  // carrying it); its ends that stay point solutions take its place in
  // results. Null results raise 0x2000d.
  static void DropContactsWithinConfusions(ZYLSubdArrayOccurenceP* results);
  void UpdateOriVsClass(ZYLSubdBoolean orientation) override;
  void PropagateMultiConfused(ZYLSubdBoolean value) override;
  void PropagateConfusedAndCLEMultiConfused(ZYLSubdBoolean value);
  void NewUpdatePOECS(ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end) override;
  // Each confused face of the confusion-limit edges' loops, once: it cuts
  // its container again (an iso-dimension content, not lying on) when the
  // container's class stands in body, or without body and flag; it is
  // isolated and deleted when what it lies on was removed, or with flag
  // in another body. Desactivated, it leaves the container's contents and
  // lies on its class (one not lying on then raises 0x2000d).
  void ActivateCutting(ZYLCXBody* body, int flag) override;
  void DesactivateCutting() override;

  // The slot of type 0..3 as stored (another type 0x2000d).
  ZYLSubdConfusionLimitEdge* GetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitType type) const;
  // Stores edge in the slot of type without back-link; other types are
  // ignored.
  void SetConfusionLimitEdgeFromType(ZYLSubdConfusionLimitType type, ZYLSubdConfusionLimitEdge* edge) {
    if (type >= 0 && type < NbConfusionLimits) _limits[type] = edge;
  }
  // Empties every slot that holds edge, without raising (for the
  // destructor of a confusion-limit edge).
  void ForgetConfusionLimitEdge(const ZYLSubdConfusionLimitEdge* edge) noexcept;

  // --- placement in the operand
  // The container and its dimension are the edge's (-1 while unknown, 0
  // along a boundary edge, 1 inside a face).
  // 1 along a boundary edge (dimension 0), 2 while the dimension is
  // unknown, -1 otherwise. Neither container nor confused edge, a confused
  // edge without container at a dimension other than 0, or a container at
  // dimension 0 or -1 raise 0x2000d.
  ZYLSubdBoolean GetIsoDimContainer() override;
  // -1: the container; 1: the confused edge's answer (second face to the
  // out-parameter); otherwise 0x2000d.
  ZYLSubdFace* RetrieveContainerFace(ZYLSubdFace** second) override;
  // The twin's container face (no twin 0x2000c).
  ZYLSubdFace* RetrieveInterContainerFace();
  // The intersection skin of the container face (no face or no skin
  // 0x2000c).
  ZYLSubdIntersectionSkin* RetrieveShared();
  // The container of the confused edge, else the own container; the same
  // for the twin (null without twin).
  void RetrieveParents(ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its);
  // The intersection edge beyond the start (end) bounding vertex, through
  // its adjacent vertex; orientation: that vertex's orientation against
  // its edge, negated at the start (0 and null when there is none).
  ZYLSubdIntersectionEdge* RetrieveStartAdjacentEdge(ZYLSubdBoolean& orientation);
  ZYLSubdIntersectionEdge* RetrieveEndAdjacentEdge(ZYLSubdBoolean& orientation);
  ZYLSubdOccurence* RetrieveIntersector() override { return _inter; }
  // The container face's flatten count goes up (1) or down (-1).
  void SetFlattenedContainerFace(ZYLSubdBoolean value) override;
  // 1 when other is an edge in the same container face, else -1.
  ZYLSubdBoolean FullInSameFace(ZYLSubdIntersectionEdge* other);

  // --- lying on the concrete face of the container: 1 holds it
  // (ZYLSubdSupportHold), -1 lets it go; every check comes first (no
  // concrete face, or a value other than 1 or -1: 0x2000d, nothing
  // changed).
  ZYLSubdBoolean IsLyingOn() override { return _lyingOn; }
  void SetLyingOn(ZYLSubdBoolean value) override;
  // Stores the value with no side effect.
  void _SetLyingOn(ZYLSubdBoolean value) { _lyingOn = value; }
  // The class of the container (null without container).
  ZYLCXTopology* RetrieveCXLyingOn() override;

  // --- identity and small virtual operations
  ZYLSubdBoolean IsIE() override { return ZYLSubdTrue; }
  ZYLSubdBoolean IsModifiable() override { return ZYLSubdTrue; }
  ZYLSubdEdge* RetrieveCuttingEdge() override { return this; }
  ZYLSubdEdge* RetrieveIE() { return this; }
  ZYLSubdFace* RetrieveFace() { return nullptr; }
  ZYLCXEdgeDomain* RetrieveEdgeDomain() const { return nullptr; }
  ZYLSubdEdgeCurve* GetAdjacentEdge(ZYLCXShell*, int) const { return nullptr; }
  ZYLCXEdgeDomain* RetrieveLoop() const { return nullptr; }
  ZYLCXEdgeDomain* RetrieveWire() const { return nullptr; }
  // Visual debugging: this library has no visual debugger, so nothing is
  // shown; VisuEdgeBoxUV answers 1.
  void VisuEdge(int, int, int) {}
  int VisuEdgeBoxUV(ZYLSubdIntersectionEdge*, int, int, int) { return 1; }
  void VisualDebugCut(const char*, ZYLSubdPosition) {}
  // The confused edge's answer; else the one confusion-limit edge's (two
  // answering 0x2000d); 1 with neither.
  ZYLSubdBoolean RetrieveOriVsMaterial() override;
  // The confused edge's work (none 0x2000d).
  void ComputeIntersectionBody(ZYLCXBody* body) override;
  // Clears the touched mark of the edge domains holding this edge's and
  // the twin's confused edges; a side without confused edge has none to
  // clear. No twin, or a confused edge outside any edge domain: 0x2000d,
  // all checked first.
  void CleanTouched() override;
  // Writes " F ".
  void SubdDump() override;
  void DestroyDegeneratedEdge() { Isolate(); }
  void IsolateMultiConfused() { Isolate(); }

  // --- life cycle
  // Leaves the container (or stops lying on it), the confusion-limit
  // edges, the twin and the edge curves, clearing its own fields; every
  // back-link and the container's state are checked first (0x2000c,
  // 0x2000d).
  void Isolate() override;
  // Removes this edge, its twin and everything built on them: the point
  // solutions kept, the twin destroyed and deleted, the edge curves and
  // the confused edge destroyed and deleted, this edge isolated, the end
  // intersection vertices left unused isolated and deleted (once when
  // shared). Every check comes first. pieces gets the point solutions.
  void Destroy(ZYLSubdArrayOccurenceP* pieces) override;
  // Keeps reported confusions in place: 1 and nothing removed when the
  // twin's confused edge has no report; else 2 once this edge and its twin
  // are isolated and the unused end vertices deleted (removed from
  // vertices, which must be given when there are some).
  ZYLSubdStatus LightDestroy(ZYLSubdArrayOccurenceP* occurrences, ZYLSubdArrayIntersectionVertexP* vertices);
  // Destroys the edge and its twin, keeping the twin's reported confused
  // edge.
  void KeepReportedAndDestroy(ZYLSubdArrayOccurenceP* occurrences);
  // With a twin: the end intersection vertices that survive as point
  // solutions go to occurrences.
  void KeepPointSolution(ZYLSubdArrayOccurenceP* occurrences);
  // Isolates and deletes the confusion-limit edges in no edge domain, then
  // a multi-confused twin with neither confused edge nor container.
  void DestroyIsolatedCLEAndIE();
  // Takes every confusion-limit edge out of its edge domain and isolates
  // it; deletes all but kept.
  void DestroyCLE(ZYLSubdConfusionLimitEdge* kept);
  // Destroys and deletes every confused edge of the report ring of this
  // edge's confused edge, that one last (each unlinked from its partner
  // first, the partners kept); nothing when the confused edge has no ring.
  void DestroyReportCycle();
  // With the edge multi-confused: destroys and deletes the multi-confused
  // edges of its class (no class 0x2000d).
  void DestroyIsolatedMultiConfused();

 private:
  // Raises 0x2000c unless the twin, the confusion-limit edges and the
  // edge curves point back (the edge curves 0x2000d), and 0x2000d when the
  // container cannot let the edge go.
  void CheckBackLinks();
  // Isolate's unlinking once everything is checked.
  void Unlink();
  // The intersection vertex of the start (end) bounding vertex.
  ZYLSubdIntersectionVertex* EndInter(ZYLSubdBoundingVertex* end) const;
  // Isolates and deletes the end intersection vertices no longer used
  // (reportFree: also without report), removing them from vertices.
  static void DeleteUnusedEnds(ZYLSubdIntersectionVertex* start, ZYLSubdIntersectionVertex* end, bool reportFree,
                               ZYLSubdArrayIntersectionVertexP* vertices);
  // Whether an end intersection vertex will be deleted by the light
  // destructions (then the list of vertices is needed).
  bool EndsNeedVertexList() const;
  // Every check of Destroy on this edge: back-links, the modifiability of
  // the edge curves and of the confused edge.
  void CheckDestroyable();
  // What KeepPointSolution needs of each end carrying an intersection
  // vertex, checked before it changes anything (0x2000d): the end's twin
  // data and, when that data has no twin, the homologous end on the twin
  // edge with twin data of its own and no twin.
  void CheckPointSolutions();
  // The end bounding vertices leave the intersection vertices they are
  // the left or right of.
  void LeaveEndIntersectionVertices();

  ZYLIntersectionCrossing _crossing = ZYLCrossingNone;
  ZYLIntersectionSign _geometricSign = ZYLSignUnset;
  ZYLSubdTopologicalStatus _topoStatus = ZYLSubdTopoUnknown;
  ZYLSubdSign _signs[4] = {ZYLSubdSignNone, ZYLSubdSignNone, ZYLSubdSignNone, ZYLSubdSignNone};
  ZYLSubdConfusionLimitEdge* _limits[NbConfusionLimits] = {};
  ZYLSubdIntersectionEdge* _inter = nullptr;
  ZYLSubdOrder _initialOrder = ZYLSubdOrderUnset;
  ZYLSubdBoolean _lyingOn = ZYLSubdFalse;
  ZYLSubdEdgeCurve* _left = nullptr;
  ZYLSubdEdgeCurve* _right = nullptr;
  ZYLCurve* _debugGeometry = nullptr;
  ZYLSubdSupportHold _lyingOnHeld{this};

 public:
  // --- concrete class ---
  // (ZYLSubdIntersectionEdgeClass.cpp) A new concrete edge in the active
  // body, on curve with orientation, of this edge and of its twin; with
  // edge journalling on, journalled as created from the given faces (each
  // may be null). Every check comes first: a class already there (this
  // edge or its twin), no active body or no curve 0x2000d; an orientation
  // against the class other than 1 or -1 0x20006.
  ZYLCXEdge* BuildClass(ZYLEdgeCurve* curve, short orientation, ZYLSubdFace* first, ZYLSubdFace* second);

  // --- disconnection, closing of paths, positioning and compatibility ---
  // (ZYLSubdIntersectionEdgeCutting.cpp) Pieces are matched by the
  // relative orientation r of the two edges cut: piece i with piece i for
  // r = 1, with piece n - 1 - i for r = -1.
  // Nothing unless an end has iso-dimension contents; then the twin (when
  // there is one) and this edge report this edge's ends onto what runs
  // along them and cut those ends.
  void DisconnectBoundary() override;
  // EdgeDisconnectInterior without lists of reported confused edges.
  ZYLSubdStatus DisconnectInterior(ZYLSubdArrayOccurenceP* pieces) override;
  // Cuts this edge and its twin at this edge's vertices: 1 (the edge alone
  // appended) or 2 (its pieces appended, start to end; the cut twin is
  // isolated and deleted, this edge is the caller's to dispose of). Each
  // piece ends with a class, its twin piece, its share of the confused
  // edge and of the confusion limits, and signs on the class's curve; the
  // cut is journalled (type 24, or 23 for one piece of another class).
  // No class 0x2000d; a twin that would be cut into another number of
  // pieces (it carries cutting vertices of its own) 0x20004 before
  // anything is reported or cut; an unknown orientation 0x20006.
  virtual ZYLSubdStatus EdgeDisconnectInterior(ZYLSubdArrayOccurenceP* pieces, ZYLSubdArrayConfusedEdgeP* reported,
                                               ZYLSubdArrayArrayConfusedEdgePP* reportedPieces);
  // Reports the ends of edge onto this edge (when edge is another one),
  // its confused edge, its confusion limits and, for edge itself, the
  // multi-confused edges of the class, then cuts all their ends.
  void CutConfusionLimitsAndConfusedBoundary(ZYLSubdEdge* edge);
  // Reports the cutting vertices of edge the same way, cuts this edge
  // (pieces appended), its confused edge, its confusion-limit edges and
  // the multi-confused edges into as many pieces and matches them; a
  // confused edge with a report goes to reported and its pieces, as one
  // new list, to reportedPieces (both then required, 0x2000d). Answers
  // this edge's cut status. A companion cut otherwise (status or count)
  // raises 0x20004; a confusion-limit edge of unknown orientation against
  // this one 0x20006 before anything is reported.
  ZYLSubdStatus CutConfusionLimitsAndConfused(ZYLSubdEdge* edge, ZYLSubdArrayOccurenceP* pieces,
                                              ZYLSubdArrayConfusedEdgeP* reported,
                                              ZYLSubdArrayArrayConfusedEdgePP* reportedPieces);
  // The concrete edge that carries this edge in the result: its class when
  // not frozen (its ends must be this edge's ends' classes in the class's
  // direction, 0x2000d); for a frozen class a new concrete edge that takes
  // its scar mark (the frozen one losing its scar and report-done marks),
  // its curve, this edge's ends, and merges it. A missing class or end
  // class, or an orientation not 1 or -1, raises 0x2000d.
  ZYLCXEdge* ComputeAdequatEdge();
  // Cuts the edge (and its twin) in two at ratio of its parameter range
  // through a new intersection vertex with a concrete vertex; anything but
  // two pieces raises 0x2000d. No class or p-curve raises 0x2000d before
  // anything is made.
  void Split(double ratio, ZYLSubdArrayOccurenceP* pieces);
  // The same at param of its p-curve; answers the new concrete vertex.
  ZYLCXVertex* SplitAt(const ZYLCrvParam& param, ZYLSubdArrayOccurenceP* pieces);
  // Gives the ends of this edge and of its twin the concrete vertices of
  // the path: vertices[start] (made from the two starts when missing, and
  // stored there), the same for the ends at vertices[end]; start equal to
  // end closes the edge on one vertex. No twin, a class on one of the four
  // ends, no class, no list, a negative index, a held vertex without macro
  // point or an end without point raise 0x2000d before that end changes.
  // With the check switch a held vertex farther than the largest merge
  // tolerance is written out and raises 0x2000d.
  void CloseIntersectionPath(int32_t start, int32_t end, ZYLSubdArrayCXVertexP* vertices);
  // A copy of this lying-on edge without twin in the active body: a new
  // edge on the same curve and points with this edge's features (not lying
  // on), of a new concrete edge, between the copies of its ends' concrete
  // vertices (pairs holds old and copy one after the other; a vertex not
  // there yet is copied on its point and appended). The end intersection
  // vertices are duplicated onto the copies, on the same side; a confused
  // edge gets a copy between them, in the same container; without one the
  // copy goes into this edge's container. The copy is journalled. Every
  // check comes first (0x2000d): lying on, no twin, classes of the edge and
  // its ends, ends that are no neighbours' sides, end vertices whose side
  // is known, the confused edge's limits, a known relative orientation.
  ZYLSubdIntersectionEdge* Duplicate(ZYLSubdArrayCXVertexP* pairs);
  // The orientation of this edge next to other in a path: orientation
  // times -1 when this start's class is an end class of other, else 1 when
  // this end's class is; times this edge's orientation against its class,
  // turned for a class against its curve. Missing classes or no common
  // vertex raise 0x2000d.
  ZYLSubdBoolean ComputeOri(ZYLSubdIntersectionEdge* other, ZYLSubdBoolean orientation);
  // The orientations of this edge (first) and of other (second) in a cycle
  // through their common vertices (same refusals as ComputeOri).
  void ComputeCycleOri(ZYLSubdIntersectionEdge* other, ZYLSubdBoolean& first, ZYLSubdBoolean& second);

  // (ZYLSubdIntersectionEdgePositioning.cpp)
  // Double dispatch: the position of other by this edge, and other
  // separated by this edge (isolated and deleted when replaced).
  void Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) override;
  void Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* pieces) override;
  // 3 along a confused edge (container dimension 0); else from the ends'
  // positions against the 2D disconnector, or computed by the face when
  // both are unknown. Inside: the face takes the edge as content; outside:
  // the multi-confused edges of the class go. Two opposite ends raise
  // ZYLSubdPropagatePositionIntError 0x20006; a boundary found where no
  // confusion is 0x20010 (an end at 3 with the other inside or outside
  // 0x2000d); a computed position neither inside nor outside 0x20003; no
  // face 0x2000d.
  ZYLSubdPosition IsPositionnedByFaceSurface(ZYLSubdOccurence* by) override;
  // 3 (container dimension 0); no confused edge 0x2000d.
  ZYLSubdPosition IsPositionnedByEdgeCurve(ZYLSubdOccurence* by) override;
  // Every loop of the face (a ZYLSubdFace, else 0x2000d) but the
  // session's loop not to intersect is made hermetic and meets the edge;
  // the edge then homogenizes its cuttings and is disconnected into
  // pieces, whose status is the answer.
  ZYLSubdStatus IsSeparatedByFaceSurface(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  // Never cuts: the edge goes to pieces and 1 is answered; its confused
  // edge must lie on by (0x2000d).
  ZYLSubdStatus IsSeparatedByEdgeCurve(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  // 1 when the edge must be positioned again after its redressing: an end
  // carries an intersection vertex that the twin's homologue lacks (see
  // the source); -1 when the twin has a confused edge. No twin 0x2000d.
  ZYLSubdBoolean NeedToBePositionned();
  // Separates the edge by occurrence with conditional edge intersection
  // on (the former value back on every exit), then, along a confused
  // edge, takes it out of occurrence; else, when an end got a new
  // intersection vertex, takes it out and positions it again: 2 outside,
  // 1 otherwise. A cut edge or another position raises 0x2000d.
  ZYLSubdStatus IsRepositionnedBy(ZYLSubdOccurence* occurrence);
  // Whether two edges may be reported against each other: 1 with the
  // manifold report off, for a multi-confused edge, for edges of one face,
  // or of faces in no common shell; else -1. An edge along a boundary edge
  // waits for the confusion machinery (0x20011); an unknown placement
  // raises 0x20006.
  ZYLSubdBoolean IsCompatibleWith(ZYLSubdIntersectionEdge* other);
  // The confusion of this edge with other computed by other with the roles
  // exchanged (the twin of the vertex found is answered in end).
  ZYLSubdBoolean CalculateConfusion(ZYLSubdEdge* other, ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* second,
                                    ZYLPointOnEdgeCurve* third, ZYLPointOnEdgeCurve* fourth,
                                    ZYLSubdIntersectionVertex* vertex, ZYLSubdConfusionLimitType type,
                                    ZYLSubdIntersectionVertex*& end, ZYLPointOnEdgeCurve*& firstDistance,
                                    ZYLPointOnEdgeCurve*& secondDistance, ZYLSubdBoolean& flag) override;
  // 1 when both ends carry intersection vertices lying on bounding
  // vertices of one concrete vertex (the edge shrinks to a point); else -1.
  ZYLSubdBoolean WillBeDegenerated();
};

#endif
