// ZYLSubdEdgeCurve: a piece of a concrete edge during a boolean (a bounding
// edge whose class is that edge and whose support is the edge's curve).
// Its modifiable flag is kept in bits 12-15 of the edge's flag word.
//
// A twin edge curve (on the scar where the operands meet) owns its twin
// data (ZYLSubdTwinEdgeData); the operations that read or write that data
// raise ZYLSubdInternalError 0x2000c on a plain edge curve. Its adjacent
// links (one per shell) go with it. Both lie in the occurrence's side
// record (ZYLSubdOccurence.h). Copies raise 0x20001; a constructor
// flag other than 1 raises 0x20006. What needs a later step raises
// 0x20011.
#ifndef ZYLSubdEdgeCurve_h
#define ZYLSubdEdgeCurve_h

#include <memory>

#include "ZYLCGAMEM.h"
#include "ZYLMathVector.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdTwinData.h"

class ZYLSubdIntersectionSkin;
class ZYLCXFace;
class ZYLCXShell;
class ZYLCXVertex;
class ZYLSubdAdjacentLink;
class ZYLSubdArray3DBarP;
class ZYLSubdArrayIntersectionSkinP;

class ZYLSubdEdgeCurve : public ZYLSubdBoundingEdge {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdEdgeCurve() = default;
  // With 1: a twin edge curve (new twin data), modifiable.
  explicit ZYLSubdEdgeCurve(ZYLSubdBoolean twin);
  ZYLSubdEdgeCurve(ZYLCurve* curve, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end)
      : ZYLSubdBoundingEdge(curve, start, end) {}
  // Its twin forgets it; its twin data and adjacent links go with it.
  ~ZYLSubdEdgeCurve() override;
  // Deletes an edge a failed face cut gives up. An edge curve first cuts
  // its twin links (the intersection edge it was cut from, its neighbours
  // and its twin forget it; links that do not point back are left alone),
  // so nothing names it once deleted. Never throws.
  static void Release(ZYLSubdEdge* edge) noexcept;

  ZYLSubdBoolean IsEdgeCurve() override { return ZYLSubdTrue; }
  // Check-up against its class edge and edge domain, then its class
  // edge's and its bounding vertices' (CheckUpTopo/ZYLSubdEdgeCheckUp.cpp).
  void CheckUp(class ZYLCX_CHECKUP* reporter) override;
  ZYLSubdBoolean IsModifiable() override { return GetFlag(12); }
  void SetIsModifiable(ZYLSubdBoolean value) { SetFlag(12, value); }
  // The head of the ring of its adjacent links (ZYLSubdAdjacentLink).
  ZYLSubdAdjacentLink* GetAdjacentLinks() const { return Side() ? Side()->adjacentLinks : nullptr; }
  void SetAdjacentLinks(ZYLSubdAdjacentLink* links) {
    if (links || Side()) MakeSide().adjacentLinks = links;
  }

  // --- twin data
  ZYLSubdTwinEdgeData* GetTwinData() const { return Side() ? Side()->twinData : nullptr; }
  // Takes data over; the data held before is deleted.
  void SetTwinData(ZYLSubdTwinEdgeData* data);
  // Creates the twin data when there is none.
  void BecomeTwin();

  // Forwards to the twin data (0x2000c without).
  ZYLSubdEdgeCurve* GetLeft() const { return Twin(0).GetLeft(); }
  void SetLeft(ZYLSubdEdgeCurve* curve) { Twin(1).SetLeft(curve); }
  ZYLSubdEdgeCurve* GetRight() const { return Twin(2).GetRight(); }
  void SetRight(ZYLSubdEdgeCurve* curve) { Twin(3).SetRight(curve); }
  ZYLSubdEdgeCurve* GetTwin() const { return Twin(4).GetTwin(); }
  void SetTwin(ZYLSubdEdgeCurve* twin) { Twin(5).SetTwin(twin); }
  void LinkTwin(ZYLSubdEdgeCurve* curve) { Twin(6).LinkTwin(curve); }
  ZYLSubd3DConnector* Get3DConnector() const { return Twin(7).Get3DConnector(); }
  void Set3DConnector(ZYLSubd3DConnector* connector) { Twin(8).Set3DConnector(connector); }
  // Twin data's: every edge curve in a loop on the concrete edge takes the
  // connector, this one joins its scar edges.
  void Link3DConnector(ZYLSubd3DConnector* connector);
  ZYLSubdPosition GetPositionVs3DDisconnector() const { return Twin(9).GetPositionVs3DDisconnector(); }
  void SetPositionVs3DDisconnector(ZYLSubdPosition position) { Twin(10).SetPositionVs3DDisconnector(position); }
  ZYLSubdIntersectionEdge* GetInter() const { return Twin(11).GetInter(); }
  void SetInter(ZYLSubdIntersectionEdge* inter) { Twin(12).SetInter(inter); }
  ZYLSubdEdgeCurve* RetrieveLeft(ZYLSubdBoolean& orientation) const { return Twin(13).RetrieveLeft(orientation); }
  ZYLSubdEdgeCurve* RetrieveRight(ZYLSubdBoolean& orientation) const { return Twin(14).RetrieveRight(orientation); }
  ZYLSubdUpperDimContainer* Retrieve3DDisconnector() const { return Twin(15).Retrieve3DDisconnector(); }
  ZYLSubdIntersectionSkin* GetShared() const { return Twin(16).GetShared(); }
  void SetShared(ZYLSubdIntersectionSkin* skin) { Twin(17).SetShared(skin); }
  ZYLSubdBoolean IsToSimplify() const { return Twin(18).IsToSimplify(); }
  void SetToSimplify(ZYLSubdBoolean value) { Twin(19).SetToSimplify(value); }
  // The 3D bar of its face's skin (twin data's).
  // The intersection edge's links: forwarded to the twin data.
  ZYLSubd3DBar* Retrieve3DBar() const;
  void CopyIntersectionLinks(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean orientation);
  void CopyIntersectionFeatures(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean orientation);

  // Forwards to the twin data when there is one, else their own answer.
  // The shared container of its face; none for a plain edge curve.
  ZYLSubdIntersectionSkin* RetrieveShared() const;
  // A plain edge curve lies on no scar: nothing to build.
  void BuildScar();
  // Plain: 2 on a scar edge; else from the face of its adjacent edge in the
  // session's active shell (none: 2). No class or active shell: 0x2000d; a
  // scar flag other than 1 or -1: 0x20006; an adjacent edge without edge
  // domain or face: 0x2000c.
  ZYLSubdPosition RetrievePositionVs3DDisconnector() override;
  // Twin: the twin data's clone. Plain: a new modifiable plain edge curve on
  // the same support, orientation against the class, edge domain and
  // orientation against it.
  ZYLSubdOccurence* CloneSelf() override;
  // Isolates and deletes the twin data, isolates the bounding edge, then
  // detaches its adjacent links.
  void Isolate() override;
  // Destruction of an edge curve and what it carries: not available yet
  // (0x20011, nothing changed).
  void Destroy(ZYLSubdArrayOccurenceP* pieces) override;

  // --- the walls between two shells
  // For this edge curve, then other, when it has a left and a right shell:
  // it and its adjacent edge curve in each shell become twin edge curves
  // (a new one at position 2 against the 3D disconnector); 1 when either
  // had two shells, else -1. A missing adjacent edge curve is passed.
  ZYLSubdBoolean WallLimits(ZYLSubdEdgeCurve* other);
  // -1 when it has an adjacent edge curve in its left or right shell, else 1.
  ZYLSubdBoolean MustBeLogged() override;
  // Twin: nothing. Plain: for each edge curve on the same concrete edge
  // that bounds a face of shell not shared yet, the wall limits with the
  // first of them decide; without walls, when two faces of shell meet at
  // the edge (or the skin is not manifold), skin shares the face with its
  // orientation in shell. A scar edge adds nothing; no class or skin
  // 0x2000d, a scar flag other than 1 or -1 0x20006.
  void AddAdjacentFacesVs3DDisconnector(ZYLSubdIntersectionSkin* skin, ZYLCXShell* shell);
  // Plain: the middle of the edge (parameter ratio 0.5) and found 1 when
  // exactly two pieces of its concrete edge lie in loops, else found -1.
  // Twin: found -1, point untouched.
  void EvaluateXYZPointOutOfScar(ZYLMathPoint& point, ZYLSubdBoolean& found);

  // --- scars
  // Becomes twin, takes simplify as its to-simplify flag and joins skin's
  // scar (null skin 0x2000d).
  void AddInScar(ZYLSubdIntersectionSkin* skin, ZYLSubdBoolean simplify);
  // Plain: 0, simplify untouched. Twin: simplify takes its to-simplify
  // flag; shared with another skin than skin 0x2000d; 1 when it was in
  // skin's scar and left it, else 0.
  int RemoveFromScar(ZYLSubdIntersectionSkin* skin, ZYLSubdBoolean& simplify);
  // A twin edge curve leaves skin's scar (not in it: 0x2000d); a plain one
  // lies inside the skin. Then the adjacent links of its concrete edge are
  // detached. A null skin raises 0x2000d.
  void CleanScar(ZYLSubdIntersectionSkin* skin);
  // The skins (their 3D bars) of the twin edge curves of its concrete
  // edge, each once; no class 0x2000c.
  void RetrieveIncidentISs(ZYLSubdArrayIntersectionSkinP& skins);
  void RetrieveIncident3DBars(ZYLSubdArray3DBarP& bars);
  ZYLSubdEdge* BelongsToIncidentScars(ZYLSubdArray3DBarP& bars) override;
  ZYLSubdEdge* BelongsToIncidentISs(ZYLSubdArrayIntersectionSkinP& skins) override;

  // --- small answers
  ZYLSubdBoundingEdge* RetrieveBorder() override { return this; }
  ZYLSubdBoundingEdge* _GetPreviousInEdgeDomain() { return this; }
  ZYLSubdBoundingEdge* _GetNextInEdgeDomain() { return this; }
  ZYLSubdBoolean RetrieveOriVsLimit() const { return ZYLSubdTrue; }
  // -1 in a wire, else 1.
  ZYLSubdBoolean NeedCleanTwin() override;
  // 1 when other has the same surface, else -1.
  ZYLSubdBoolean ShallNotBeSimplified(ZYLSubdEdge* other) override;
  // Appended when it bounds face.
  void RetrieveBorderInRef(ZYLSubdFace* face, ZYLSubdArrayBoundingEdgeP* borders) override;
  // The face of its loop counts one flattened edge more or less (no face
  // 0x2000d).
  void SetFlattenedContainerFace(ZYLSubdBoolean flattened) override;
  // Only an edge curve of a wire homogenizes its cuttings (the edge's own
  // homogenization); others do nothing.
  void HomogenizeCuttings();
  // other computes with the roles exchanged: its points first, the twin of
  // vertex, the type as the twin sees it; the end vertex answered is the
  // twin of other's.
  ZYLSubdBoolean CalculateConfusion(ZYLSubdEdge* other, ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* second,
                                    ZYLPointOnEdgeCurve* third, ZYLPointOnEdgeCurve* fourth,
                                    ZYLSubdIntersectionVertex* vertex, ZYLSubdConfusionLimitType type,
                                    ZYLSubdIntersectionVertex*& end, ZYLPointOnEdgeCurve*& firstDistance,
                                    ZYLPointOnEdgeCurve*& secondDistance, ZYLSubdBoolean& flag) override;

  // The concrete face its face comes from (the face surface's answer,
  // null for another face); not bounding a face 0x2000c.
  ZYLCXFace* RetrieveOriginatingFace();
  // Debug: without a topological journal in the session, one line saying
  // so; with one, its position and the faces around the scar (a missing
  // twin or originating face 0x2000d, the left curve's 0x2000c).
  void DumpScarEdges();
  // Debug: the middle of the edge curve, coloured by position, in the
  // scar display garbage (nothing without support or end points).
  void VisuScarEdge(ZYLSubdPosition position);
  // The edge leaves its edge domain and is isolated; a confused edge's
  // intersection edge (required, else 0x2000d) goes with it: its four
  // confusion limits when it limits a confusion, else itself (it must have
  // no twin, else 0x2000d). Checked before anything changes.
  void IsolateMultiConfused();
  // The confused edge (required, else 0x2000d) is isolated as
  // multi-confused and deleted.
  void DestroyMultiConfused();
  // Needs an edge domain (else 0x2000d): the confused edge is isolated and
  // deleted, the edge leaves the domain and is destroyed.
  void DestroyDegeneratedEdge();
  // The destruction of a dead-end piece with its twin: without twin or
  // concrete edge, or with either piece still in an edge domain, 0x2000d and
  // nothing changed. Both are isolated and the twin deleted (the caller
  // deletes this one). With clean 1 and an intersection edge, its ends at
  // first or second lose their report cycles on the concrete edge, the
  // intersection edge goes with its report cycle and its pieces, and the
  // concrete vertices of the ends whose cycle went have their twins
  // cleaned; with clean 1 and none, both concrete vertices do, and an edge
  // curve of the concrete edge shared with a skin raises 0x20011 (skins
  // come later) before anything changes.
  void DestroyImpasse(ZYLSubdBoolean side, ZYLCXVertex* first, ZYLCXVertex* second);

  // --- double dispatch with the other occurrence
  void Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) override;
  ZYLSubdPosition IsPositionnedByFaceSurface(ZYLSubdOccurence* by) override;
  // The twin data's answer (1 inside the asking face, 3 on its boundary);
  // without twin data -1, unless the edge curve has a confused edge (then
  // 0x2000c, as for every failed requirement of the twin data's).
  ZYLSubdPosition IsAskedForPositionByFaceSurface(ZYLSubdFaceSurface* by) override;
  void Smartify(ZYLSubdOccurence* other, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) override;
  void IsSmartifiedByEdgeCurve(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) override;
  void IsSmartifiedByFaceSurface(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) override;

  // The edge curve joined to this one in shell (null shell: none): the
  // stored or built adjacent link; else the session's choice among the
  // other curves of the edge without partner in shell, the one on the
  // opposite side first, else the last one of known side, each side the
  // one in shell (GetSide(shell, 0); unknown for a face outside shell or
  // an unset orientation against the material). The session's
  // active shell is left as found. With the check switch on, a found edge
  // whose loop is not in shell raises ZYLSubdCheckIntError 0x20009.
  ZYLSubdEdgeCurve* GetAdjacentEdge(ZYLCXShell* shell, int build);

  // --- smart duplication (ZYLSubdSmartDuplicate.cpp)
  // Hands the twin data over to the caller (null without).
  ZYLSubdTwinEdgeData* ReleaseTwinData() {
    ZYLSubdTwinEdgeData* const data = GetTwinData();
    if (data) Side()->twinData = nullptr;
    return data;
  }
  // Not modifiable: a new modifiable edge curve on the same support with
  // the same orientation against the class, the twin data (its partners
  // name the new one), the bounding vertices' duplicates, the contents and
  // the adjacent links. Otherwise this one (its bounding vertices must be
  // their own duplicates). The class takes the result, or its duplicate
  // does under full duplication or in a wire. Checks first: a confused
  // edge curve, no class, a class that is not an edge, or a replacement
  // without body raise ZYLSubdInternalError 0x2000d. A replaced twin on a
  // skin's scar is replaced there too.
  ZYLSubdOccurence* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) override;

 private:
  // The twin data, else 0x2000c raised at line.
  ZYLSubdTwinEdgeData& Twin(int line) const;
  // data (null: none) becomes the twin data, then the one held before is
  // deleted.
  void ResetTwinData(ZYLSubdTwinEdgeData* data = nullptr);

 public:
  // --- the boolean's operations on an edge curve (ZYLSubdEdgeCurveBoolean.cpp) ---
  // Failures (ZYLSubdInternalError): 0x2000d for a missing object or a
  // broken precondition, 0x20006 for a session value or flag outside 1
  // and -1; what needs a later step (the modelisable-only cut, the loops'
  // intersection) raises 0x20011 after the checks.
  // Cuts the edge at its boundary when an end holds an intersection vertex.
  void DisconnectBoundary() override;
  // The inner intersection vertices sorted, then the class disconnection
  // (DisconnectClass with 1) under the session's "disconnect only
  // modelisable occurrences" 1; -1 needs pieces and the modelisable cut
  // (0x20011); another value 0x20006. A twin edge curve whose twin data
  // has a twin, or no class, raises 0x2000d.
  ZYLSubdStatus DisconnectInterior(ZYLSubdArrayOccurenceP* pieces) override;
  // other separated by this edge curve; a replaced other is isolated and
  // deleted.
  void Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* pieces) override;
  // The topology of this edge curve intersected with by, then this edge
  // curve disconnected into pieces (its status answered).
  ZYLSubdStatus IsSeparatedByEdgeCurve(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  // by (a face surface) relimits this edge curve's duplicate on its own
  // concrete cells (Duplicate), gives back its loops' gaps and updates its
  // touched state; this edge curve is then disconnected into pieces (its
  // status answered). A piece holding a confused edge is flattened onto
  // that edge's cutting edge, which comes with the confusions (0x20011).
  // by not a face, no class or an end without concrete vertex: 0x2000d.
  ZYLSubdStatus IsSeparatedByFaceSurface(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  // A closed confusion structure on the edge curve's own p-curve: two
  // linked intersection edges A (answered, an occurrence of edge, oriented
  // as this edge curve against its class) and B on the p-curve between
  // the ends' points, a confused edge on B between two new intersection
  // vertices at those points (held by this edge curve and its ends as
  // contents of their own dimension), and the vertices shared by the
  // concrete vertices start (the start side) and end. Every check comes
  // first: a missing argument, p-curve or end point raises 0x2000d, an
  // orientation against the class other than 1 or -1 0x20006, nothing
  // made.
  ZYLSubdIntersectionEdge* Duplicate(ZYLCXEdge* edge, ZYLCXVertex* start, ZYLCXVertex* end);
  // The part of the edge curve between from and to (points of curve, the
  // edge's curve) duplicated as new concrete topology of the active body:
  // a concrete edge on the class's edge curve holding an intersection edge
  // F (answered) linked to G, a confused edge on G between two new
  // intersection vertices held by this edge curve, and a concrete vertex
  // at each end (the end vertex's own when the point is confused with the
  // edge's end, else one on a new macro point of the given point). Checks
  // first (0x2000d, nothing made): no active body, a curve that is not the
  // edge's, a point off it, two confused points, from after to.
  ZYLSubdIntersectionEdge* RelimitedDuplicate(ZYLPointOnEdgeCurve* from, ZYLPointOnEdgeCurve* to, ZYLCurve* curve);
  // Sets the multi-confused flag; the confused edge, if any, propagates it
  // without coming back to this edge curve.
  void PropagateMultiConfused(ZYLSubdBoolean value) override;
  // The confused edge (needed, and modifiable) is destroyed and deleted;
  // else 0x2000d.
  void SimplifyConfusion() override;
  // Each occurrence of results cleans its boundary twin, then its twin.
  void CleanCompatibleResults(ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean simplify) override;
  // The twin data is isolated and deleted, the concrete edge is no scar;
  // with 1 and an active shell, the adjacent edge curve in it is cleaned
  // too.
  void CleanTwin(ZYLSubdBoolean value) override;
  // The clean-up after a failed run: the twin data goes whatever state
  // the run left its links in (ZYLSubdTwinEdgeData::IsolateLeftover), the
  // concrete edge is no scar. Never raises.
  void ReleaseTwin() noexcept;
  // Flattens this edge curve onto edge (which must have a class): twin
  // data made when missing, both ends at position 3 against the 2D
  // disconnector; with sense -1 it copies edge's support links (other
  // than 1 or -1: 0x2000d); edge's order reversed, its intersection links
  // copied into the twin data on this edge curve's side.
  void Flatten(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean sense);
};

#endif
