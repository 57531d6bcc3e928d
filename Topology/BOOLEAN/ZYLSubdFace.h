// ZYLSubdFace: a subdivision cell of dimension 2: its concrete face (the
// class, a counted reference), its support surface, its domains (the
// face's located domains: loops and vertices in face with their
// locations, the face as their owner), its orientation
// against the class, its left and right shells, its orientation against
// the material, its confused face and its container.
// ZYLSubdBoundingFace: a subdivision face that bounds a volume; it keeps
// the uses of its face by shells (ZYLCXUpwardFace, one orientation link
// per use) beside the left and right shell.
#ifndef ZYLSubdFace_h
#define ZYLSubdFace_h

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "ZYLCXLocatedDomains.h"
#include "ZYLCXUpwardLinks.h"
#include "ZYLSubdUpperDimContainer.h"

class ZYLSubdIntersectionSkin;
class ZYLCXLoop;
class ZYLSubdBoundingFace;
class ZYLCXShell;
class ZYLCrvParam;
class ZYLSubdBoundingEdge;
class ZYLSubdEdge;
class ZYLSurParam;
class ZYLSurface;
// Named by the face's services.
class ZYLMathTransformation2D;
class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdConfusedFace;
class ZYLSubdGraph;
class ZYLSubdIntersectionEdge;
class ZYLSubdIntersectionVertex;
class ZYLSubdBoundingBoxS;
class ZYLEdgeCurve;
class ZYLCurve;
class ZYLPointOnEdgeCurve;
class ZYLIntersectionSurSur;
class ZYLSubdArrayBoundingEdgeP;

class ZYLSubdFace : public ZYLSubdUpperDimContainer {
 public:
  ZYLSubdFace() = default;
  explicit ZYLSubdFace(ZYLSurface* surface) : _surface(surface) {}
  ~ZYLSubdFace() override;

  int32_t GetDimension() override { return 2; }
  ZYLCXCell* GetClass() override { return _class; }
  ZYLCXCell* RetrieveClass() override { return _class; }
  ZYLSubdOccurence* RetrieveConfusedOccurence() override;
  void SetContainer(ZYLSubdOccurence* container) override { _container = container; }
  ZYLSubdOccurence* GetContainer() override { return _container; }
  int32_t GetContainerDimension() override { return _containerDimension; }
  void SetContainerDimension(int32_t dimension) override { _containerDimension = dimension; }
  ZYLSubdBoolean GetIsoDimContainer() override {
    return _container ? (_containerDimension == 0 ? ZYLSubdTrue : ZYLSubdFalse) : ZYLSubdUnset;
  }
  short GetOriVsClass() override { return _oriVsClass; }
  // 1 when the face has contents of any dimension or one of its loops is
  // touched, else -1.
  ZYLSubdBoolean IsTouched() override;

  // The concrete face (raises 0x2000d when cell is not a face); it owns
  // the domains list.
  virtual void SetClass(ZYLCXCell* cell);
  // 0, 1 and -1 stored as such, any other value as 2.
  void SetOriVsClass(short orientation) {
    _oriVsClass = (orientation == 0 || orientation == 1 || orientation == -1) ? orientation : short{2};
  }
  // Null: only a bounding face answers itself.
  virtual ZYLSubdBoundingFace* IsBoundingFace() { return nullptr; }
  // Cuts the face along its cutting edges: without any, the face closes
  // and flattens its loops and is its own piece (Kept); with some, a
  // planar graph of its cutting edges and loops rebuilds it, the pieces
  // appended (Replaced). A flattened cutting face is disconnected first;
  // a flattened face loses its degenerate and multi-confused boundary
  // edges and is cut by the graph while still flattened. After the cut
  // each cutting face hands its confusion to the piece that carries it;
  // a face kept whole absorbs its one cutting face (two raise the cutting
  // error 0x20001). A failure in the graph frees every graph object
  // left on the face's boundary and passes on. Isolated intersection
  // vertices left in the face go either way. A null list or a face that
  // may not change raises 0x2000d.
  virtual ZYLSubdStatus CutSelfOnEdges(ZYLSubdArrayOccurenceP* pieces);
  // --- flattened faces and cutting faces (ZYLSubdFaceFlattened.cpp)
  // Called on the confused partner of a cutting face of face: the piece of
  // results that takes over the confusion (null when none).
  ZYLSubdFace* FindFutureConfusedFace(ZYLSubdFace* face, ZYLSubdArrayOccurenceP* results);
  // Takes over the confusion of the cutting face face.
  void Absorb(ZYLSubdFace* face);
  // Degenerate boundary edges go; the kept edges and the multi-confused
  // ones are listed.
  void EliminateDegeneratedBoundaries(ZYLSubdArrayBoundingEdgeP* kept, ZYLSubdArrayBoundingEdgeP* multiConfused);
  // Whether the two ends of an edge closed on one concrete vertex, points
  // of its support curve, are one point: within tolerance of each other,
  // and the curve between their parameters within tolerance of the first
  // too (the two ends of a whole circle meet, yet a turn lies between).
  static bool EndsCollapse(ZYLPointOnEdgeCurve* first, ZYLPointOnEdgeCurve* last, ZYLCurve* curve, double tolerance);
  // Pairs of multi-confused boundary edges joining the same two vertices
  // and lying on each other (never two on either side of the seam) are
  // marked multi-confused and share a flattened merged curve.
  void DetectFlattenedBoundaries(ZYLSubdArrayBoundingEdgeP* multiConfused);
  void EliminateMultiConfused(ZYLSubdArrayBoundingEdgeP* kept);
  // --- face/face intersection (ZYLSubdFaceIntersection.cpp)
  // Intersects this face with by: intersection vertices, intersection
  // edges and confused faces are appended to results.
  void IsIntersectedByFace(ZYLSubdFace* by, ZYLSubdArrayOccurenceP* results) override;
  // The pair of confused faces of the operator's next confusion zone
  // (mine on surface of face, its on other of otherFace); answers its.
  static ZYLSubdConfusedFace* CreateConfusedFaces(ZYLIntersectionSurSur* operation, ZYLSurface* surface,
                                                  ZYLSurface* other, ZYLSubdFace* face, ZYLSubdFace* otherFace);
  // 1 when the two faces of one body intersect each other, else 0.
  int16_t CheckGeometricIntersection(ZYLSubdFace* other);
  // The flatten counter; GetFlattened: 1 when it is not 0, else -1.
  void SetNbFlatten(int16_t count) { _nbFlatten = count; }
  int16_t GetNbFlatten() const { return _nbFlatten; }
  ZYLSubdBoolean GetFlattened() const { return _nbFlatten != 0 ? ZYLSubdTrue : ZYLSubdFalse; }
  // One more flattened edge (1) or one less (-1); another value, or a
  // count that would leave 0 to 128, raises 0x2000d with the count kept.
  void SetFlattened(ZYLSubdBoolean flattened);
  ZYLSurface* GetSupportSurface() const { return _surface; }
  void SetSupportSurface(ZYLSurface* surface) { _surface = surface; }
  const ZYLCXLocatedDomains& GetDomains() const { return _domains; }
  ZYLCXLocatedDomains& GetDomains() { return _domains; }
  void SetShells(ZYLCXShell* left, ZYLCXShell* right) { _left = left, _right = right; }
  ZYLCXShell* GetLeftShell() const { return _left; }
  ZYLCXShell* GetRightShell() const { return _right; }
  ZYLSubdFace* GetConfusedFace() const { return _confused; }
  // Links both ways (null unlinks).
  void LinkConfusedFace(ZYLSubdFace* face);
  // Links both ways with the relative orientation r, after the checks: an
  // unset orientation of this face becomes 1 (the other's must be unset
  // too, else 0x2000d; 0 raises 0x2000d); an unset orientation of the
  // other becomes this one's times r (2 when r is 2), a set one must equal
  // it (else 0x2000d). The former partners of both are dropped.
  void LinkConfusedFace(ZYLSubdFace* face, ZYLSubdBoolean relative);
  // Plain store on this side only.
  void SetConfusedFace(ZYLSubdFace* face) { _confused = face; }
  // The product of the two faces' orientations against their classes (2
  // when either is 2); 0x2000c without confused face.
  ZYLSubdBoolean RetrieveConfusionRelativeOri() const;
  // Makes surface the face's support (null detaches): the same surface
  // changes nothing; otherwise the class takes a reference on the new
  // surface before it lets the old one go (each when it exists) and the
  // face forgets its box.
  void AttachSurface(ZYLSurface* surface);
  // Every loop updates its touched state from its edges
  // (ZYLCXEdgeDomain::UpdateTouched); the class is touched when any loop
  // is. A face without loops raises 0x2000d.
  void UpdateTouched();

  // --- loops and contents two dimensions down
  // The loop takes this face, orientation as its orientation against the
  // face and location 1 (external) or -1 (internal), then joins the
  // domains under that location. A null loop raises 0x2000d.
  void LinkExternalLoop(ZYLCXLoop* loop, ZYLSubdBoolean orientation);
  void LinkInternalLoop(ZYLCXLoop* loop, ZYLSubdBoolean orientation);
  // The loop forgets its face and leaves the domains (a loop not held
  // changes nothing but its face). A null loop raises 0x2000d.
  void UnlinkExternalLoop(ZYLCXLoop* loop);
  void UnlinkInternalLoop(ZYLCXLoop* loop);
  // The vertices that cut the face (container dimension 2); the array is
  // owned, the contents are not. Removals reach the array when it is next
  // asked for (or counted, linked to, destroyed): a pointer to it kept
  // across an unlink is read again through this call.
  ZYLSubdArrayOccurenceP* GetLower2DimContents() override;
  int32_t GetLower2DimContentsCount() override;
  // Appends content (container: this face, dimension 2); null or this face
  // raises 0x2000d.
  void LinkLower2DimContent(ZYLSubdOccurence* content) override;
  // Removes content (container: none, dimension -1; its first place in the
  // array goes with the next pass, order kept); no array or a null content
  // raises 0x2000d.
  void UnlinkLower2DimContent(ZYLSubdOccurence* content) override;

  // The box of the face in its surface's parameters: the box of its first
  // loop of location 1 (the loop keeps it; a box the loop already holds is
  // borrowed as it is), marked inflatable. A box new to the loop is grown
  // by 0.1 under the debug switch InflateBox and cut down to the surface's
  // limits. The face does not keep it in its own box field. Raises
  // ZYLSubdInternalError 0x2000d (Abort) when the face already holds a box
  // of its own, has no such loop, or the loop's box has no parameter part.
  ZYLSubdBoundingBox* CalculateBoxOnSupport() override;
  // Deletes the face's own box and the box of its first loop of location 1.
  void ResetBoundingBox() override;

  // --- positions, contents and checks (ZYLSubdFacePositions.cpp,
  // ZYLSubdFaceContents.cpp)
  // Unlinks every content (lower, lower-2), then the confused face's link
  // back (it must name this face, else 0x2000c).
  void Isolate() override;
  ZYLSurface* RetrieveSurface() override;
  // Double dispatch: other is intersected (projected) by this face.
  void IntersectGeometry(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results) override;
  void ProjectXYZ(ZYLSubdOccurence* other, ZYLSubdBoundingBox* box, ZYLSubdArrayOccurenceP* results) override;
  // old's place in the domains (same location) goes to loop, which takes
  // this face, old's orientation against it and location; old forgets the
  // face. A null loop, or old not held, raises 0x2000d.
  void ReplaceLoop(ZYLCXLoop* old, ZYLCXLoop* loop);
  // The first domain (null when none) and the edges over every loop.
  ZYLCXLoop* GetFirstLoop() const;
  long GetNbEdges() const;
  // The position of a point of the surface's parameters: every loop but
  // the parameters' loop not to intersect answers (a hole's answer
  // inverted; a loop of another location raises 0x20007); the first OUT,
  // UNKNOWN or BOUNDARY (with the edge met and the parameter on it) is the
  // face's, IN when every loop says IN. Another answer raises 0x20003, a
  // face without loop to ask 0x2000d.
  ZYLSubdPosition MathematicalCalculatePosition(const ZYLSurParam& point, ZYLSubdBoundingEdge*& edge,
                                                ZYLCrvParam& param);
  // The first IN or OUT of points of edge at ratios 0.5, 0 (start without
  // intersection vertex), 1 (end likewise), then 0.05 + 0.1 i. All on the
  // boundary: OUT for an intersection edge about to degenerate, else
  // 0x20003 after the report on the debug output; another last answer
  // 0x20003.
  ZYLSubdPosition MathematicalCalculatePosition(ZYLSubdEdge* edge);
  // UNKNOWN for a loop without edges, else the first IN or OUT of its
  // edges (the last answer when none).
  ZYLSubdPosition MathematicalCalculatePosition(ZYLCXLoop* loop);
  // A point strictly inside the face beside edge at ratio: the middle of
  // the segment from the point there along the edge's normal into the
  // material to the first boundary met. 1 with uv when that point is IN,
  // else -1 (also for a degenerate tangent, or no boundary met). A face
  // without domains raises 0x2000d.
  ZYLSubdBoolean CalculatePointInside(ZYLSubdBoundingEdge* edge, double ratio, ZYLSurParam& uv);
  // --- the occurrences that cut the face, appended to list; each answers
  // how many it appended.
  int32_t GetCuttingFaces(ZYLSubdArrayOccurenceP& list);
  // The intersection edges inside (0x2000d for a content without one)
  // and those of the confused edges of the boundary, but for those that
  // limit a confusion.
  int32_t GetCuttingEdgesInInterior(ZYLSubdArrayOccurenceP& list);
  int32_t GetCuttingEdgesInBoundary(ZYLSubdArrayOccurenceP& list);
  int32_t GetCuttingEdges(ZYLSubdArrayOccurenceP& list);
  // The lower-2 contents; the boundary edges' lower contents and their
  // ends' iso-dimension contents.
  int32_t GetCuttingVerticesInInterior(ZYLSubdArrayOccurenceP& list);
  int32_t GetCuttingVerticesInBoundary(ZYLSubdArrayOccurenceP& list);
  int32_t GetCuttingVertices(ZYLSubdArrayOccurenceP& list);
  // The confused edges of the boundary edges.
  int32_t GetConfusedEdges(ZYLSubdArrayOccurenceP& list);
  // 1 when a shell lies on both sides, else -1.
  ZYLSubdBoolean IsAWall();
  // Every cutting face, edge, confused edge and vertex is isolated and
  // deleted; the work goes on past a failing one, and the first error is
  // raised again at the end.
  void RemoveCuttings() override;
  // Each loop passes its own check (ZYLCXEdgeDomain::SubdCheck), and its
  // turning sense times its location's sign must be its
  // orientation against the face (else 0x20004; a sense neither 1 nor -1
  // 0x20002), and each other loop must lie IN an outer loop and OUT of a
  // hole (else 0x20005), all raised as check errors. The first loop must
  // be outer (0x20007; no loop 0x2000d).
  void SubdCheck() override;
  // 1 when a loop meets itself on the face's surface or two distinct loops
  // meet (a loop met twice in one pair raises 0x2000d), else -1. A face
  // without domains raises 0x2000d.
  ZYLSubdBoolean CheckBoundarySelfIntersection();

 protected:
  // Stores the class (a face, else 0x2000d) without telling it; a face
  // becomes the owner of the domains list.
  void StoreClass(ZYLCXCell* cell);

 private:
  ZYLCXCell* _class = nullptr;
  ZYLSurface* _surface = nullptr;
  ZYLCXLocatedDomains _domains;
  ZYLSubdFace* _confused = nullptr;
  ZYLCXShell* _left = nullptr;
  ZYLCXShell* _right = nullptr;
  ZYLSubdOccurence* _container = nullptr;
  int32_t _containerDimension = -1;
  short _oriVsClass = 2;
  int16_t _nbFlatten = 0;
  void LinkLoop(ZYLCXLoop* loop, ZYLSubdBoolean orientation, short location, int line);
  void UnlinkLoop(ZYLCXLoop* loop, int line);
  ZYLSubdArrayOccurenceP* _lower2Contents = nullptr;
  // The contents unlinked since the last pass: address -> how many of its
  // first places go. A run of departures costs one pass over the array.
  std::unique_ptr<std::unordered_map<ZYLSubdOccurence*, int32_t>> _leaving;
  void SettleLower2DimContents();

 public:
  // --- services (ZYLSubdFaceServices.cpp): complexity, touched state,
  // debug output, the operations a plain face refuses and the work handed
  // to every loop. The loops' own operations that are not written yet
  // raise ZYLSubdInternalError 0x20011 (ToDo); the operations marked
  // "domains" first raise 0x2000d (Abort) for a face without domains.
  // The patches the support surface's limits cover (rows in V times
  // columns in U; the platform's surface parameters make one patch) plus
  // the loops' complexities. No surface raises 0x2000d.
  long EvaluateComplexity();
  // The support surface (null when none), as GetSupportSurface.
  ZYLSurface* GetSurface() const { return _surface; }
  // Domains: every loop computes its touched state, and the class is
  // touched when any loop is.
  void CalculateTouched();
  // Every touched loop loses its touched mark.
  void Untouch();
  // The class may not be picked (Highlight) or may again (Unhighlight);
  // no class raises 0x2000d.
  void Highlight();
  void Unhighlight();
  // Every loop shown in the three colour components, implicit debug events
  // on meanwhile (off again on every exit).
  void Visu(int red, int green, int blue) override;
  // The parameter box of the face (CalculateBoxOnSupport) shown in the
  // visual garbage colour (0 to 9, else 0x2000d) with the three
  // components, a debug check point named name, then that garbage
  // flushed.
  virtual void VisuFace(const char* name, int colour, int red, int green, int blue);
  // "Face=" and the face's address on the standard output, then every
  // loop's dump.
  void DumpSubd();
  // Refused by a plain face (0x20002; CloseBoundary 0x20001): the kinds of
  // face that have them override them.
  virtual ZYLMathTransformation2D* RetrieveTransfo2D();
  virtual void ReportConfusedFace(ZYLSubdConfusedFace* face);
  virtual void BuildCutEdges(ZYLSubdIntersectionEdge* edge, ZYLSubdBoundingEdge** left, ZYLSubdBoundingEdge** right);
  virtual ZYLCXLoop* CloneBoundary();
  virtual void CloseBoundary();
  virtual void UnsetCutting();
  // Handed to every loop in domains order.
  void Flatten();                                   // domains
  void AdjacentDisconnectBoundary();                // domains
  void AdjacentReport(ZYLSubdArrayIntersectionVertexP* vertices,
                      ZYLSubdArrayOccurenceP* occurrences);  // domains: the loops' VerticesCoupling
  void CleanBoundaryTwin(ZYLSubdBoolean value) override;    // domains: the loops' CleanTwin
  void CleanBoundaryOfBoundaryTwin();                       // domains: the loops' CleanBoundaryTwin(-1)
  void DisconnectBoundary() override;
  // Each loop gives back its gaps (ZYLCXEdgeDomain::Dishermetise).
  void Dishermetise();
  void UpdateRefToVertices();
  void UpdateMacroPoints();
  // Fills graph: each cutting edge becomes two twin bars between the
  // connectors of its ends (a closed one within twice the resolution is
  // destroyed instead), every one of them even when the face's BuildCutEdges
  // takes it out of the list (a confused face hands it to its container),
  // then every loop exports itself; a new connector of
  // two bars is removed, one of a single bar is a dead end, eliminated on a
  // non-manifold boundary, else the face is "Non Disconnectable"
  // (ZYLSubdImportGraphIntError 0x20004). On any failure the bars and
  // connectors made are unlinked and freed. A null graph, or a cutting
  // edge or end without its concrete cell, raises 0x2000d.
  void CreateGraphObjects(ZYLSubdGraph* graph);
  // Whether a line of contact with a plane (a cutting intersection edge
  // tangent on both its faces, one of them a plane) has an end that meets
  // nothing of this face: no boundary and no other cutting edge there.
  // Cutting the face makes it a dead end of the graph, eliminated with its
  // twin.
  bool HoldsLineOfContactEndingInside();

  // --- intersection bookkeeping (ZYLSubdBoundingFaceIntersection.cpp) ---
  // Whether the composite shells of this face's shells and of other's
  // were intersected already: -1 when neither face has both its shells;
  // else the first answer other than -1 of the composites of this face's
  // shells asked against those of other's (missing composites skipped).
  // A null other raises 0x2000d.
  ZYLSubdBoolean AlreadyIntersectedWith(ZYLSubdFace* other);
};

class ZYLSubdBoundingFace : public ZYLSubdFace {
 public:
  using ZYLSubdFace::ZYLSubdFace;
  // The shell on each side of the face (not counted).
  void SetLeftShell(ZYLCXShell* shell) { SetShells(shell, GetRightShell()); }
  void SetRightShell(ZYLCXShell* shell) { SetShells(GetLeftShell(), shell); }
  // The shells that use the face, each with its orientation in the shell.
  const ZYLCXUpwardFace& GetShellUses() const { return _shellUses; }
  ZYLCXUpwardFace& GetShellUses() { return _shellUses; }
  const ZYLCXUpwardFace& GetUpwardTopology() const { return _shellUses; }
  // The shell of the face that the subdivision stands in: the active shell
  // for a face between two shells (it must be one of them, else 0x2000d),
  // else the face's one shell (null without any). Without active shell,
  // the one of the two that is among the intersection's shells (null when
  // neither is; both, or no intersection shell, raise 0x2000d).
  ZYLCXShell* DetermineShell() const;
  // The intersection skin that shares the face (null while none does) and
  // the face's orientation against it (unset 2 until a skin links it).
  ZYLSubdIntersectionSkin* GetShared() const { return _shared; }
  void SetShared(ZYLSubdIntersectionSkin* skin) { _shared = skin; }
  ZYLSubdBoolean GetOriVsShared() const { return _oriVsShared; }
  void SetOriVsShared(ZYLSubdBoolean orientation) { _oriVsShared = orientation; }
  // The left and the right shell (either may be null).
  void RetrieveShells(ZYLCXShell*& first, ZYLCXShell*& second) override {
    first = GetLeftShell();
    second = GetRightShell();
  }
  // The face itself (a plain subdivision face answers null).
  ZYLSubdBoundingFace* IsBoundingFace() override { return this; }
  // The face's orientation against the material of its volume: through
  // the shell the face stands in (DetermineShell), the left shell's
  // orientation against its federator (1 without federator), the right
  // shell's opposite (-1 without; 2 stays 2); without shell, the
  // orientation against the shared skin when there is one, else 1.
  ZYLSubdBoolean RetrieveOriVsMaterial() override;
  // 1 for the left shell, -1 for the right one; equal left and right
  // shells (both null too) or another shell raise 0x2000d.
  ZYLSubdBoolean GetOriVsShell(ZYLCXShell* shell) const;
  // How many shells using this face also use other; shell receives the
  // last one found (unchanged when none).
  int32_t RetrieveCommonShell(ZYLSubdBoundingFace* other, ZYLCXShell*& shell) const;
  // With a journal and face journalling on: one item of type 26 from the
  // face's concrete face to nothing (type is not used).
  void LogInJournal(ZYLCXBody* body, int itemType, ZYLSubdArrayOccurenceP& occurrences) override;
  // A gap meets no face: nothing is added.
  void IsIntersectedByVirtualEdge(ZYLSubdVirtualEdge* gap, ZYLSubdArrayOccurenceP* results) override;

  // --- shells, federators, checks (ZYLSubdBoundingFace.cpp)
  // Forgets the shell uses, the shared skin and both shells.
  ~ZYLSubdBoundingFace() override;
  // Refused while the face still has a left or right shell, or a shared
  // skin that does not list it (0x2000d), before any change; then the
  // subdivision face's isolation, and the face leaves its skin's faces.
  void Isolate() override;
  // The subdivision face's check; then a shared skin or an orientation
  // against it other than unset raises 0x2000d.
  void SubdCheck() override;
  // Check-up against the class face (CheckUpTopo/ZYLSubdFaceCheckUp.cpp).
  void CheckUp(class ZYLCX_CHECKUP* reporter) override;
  // The federators of the shells using the face, from the last use to the
  // first (uses without shell skipped): a shell whose orientation against
  // its federator, times the face's orientation in it, is 1 gives first,
  // -1 gives second (a second of either, or another value, 0x2000d). No
  // class, no body, or a class active in another body raise 0x20006.
  // Both outputs are written (null when none).
  void RetrieveFederators(ZYLCXBody* body, ZYLSubdUpperDimContainer*& first,
                          ZYLSubdUpperDimContainer*& second) override;
  // 1 when an edge of one of the face's loops has, in shell, an adjacent
  // edge whose loop lies on other, else -1. Every shell of both faces
  // that is set must be shell (else 0x2000d; a null other too).
  ZYLSubdBoolean IsAdjacentTo(ZYLSubdBoundingFace* other, ZYLCXShell* shell);
  // Makes shell the left (face used with orientation 1 in it) or the right
  // (-1) shell. Nothing unless the shell is active in the class's body. An
  // already different side is kept with mode 0, replaced with mode 2
  // (after an ambiguity line on the debug output), refused with mode 1
  // (0x2000c). A null shell or class, or a shell that does not use the
  // face, raise 0x2000d; another orientation in it 0x20006.
  void UpdateLeftRightShell(ZYLCXShell* shell, int mode);
  // Each shell using the face (last use first) takes the confused face's
  // concrete face with the use's orientation times the confusion's
  // relative one, then lets this face go (its keep-active mark set for
  // the call); then CleanScar, and with face journalling an item of type
  // 23 from this face's concrete face to the confused one's. Without
  // shared skin, confused face or their concrete faces: 0x2000d first.
  void ReplaceByConfusedInShell();
  // Every loop cleans its scar against the shared skin (none: 0x2000d).
  void CleanScar();
  // A point of the face away from its scars, asked of each loop in turn
  // (1 when found, -1 not; another answer 0x20006). With force 1 and no
  // loop's point, the first point inside next to an edge (at half of it)
  // is taken; none then raises 0x20006. A face without loops: 0x2000d.
  ZYLSubdBoolean EvaluateXYZPointOutOfScar(ZYLMathPoint& point, ZYLSubdBoolean force);
  // The shared skin's propagated position (none: unset).
  ZYLSubdPosition RetrievePositionVs3DDisconnector() override;
  // Every loop lets the faces beyond its edges join skin (1 when one met
  // an incoherence, else -1); a skin left unknown on a face with a
  // confused face lies on the boundary (3). A null skin raises 0x2000d.
  ZYLSubdBoolean AddAdjacentFacesVs3DDisconnector(ZYLSubdIntersectionSkin* skin, ZYLCXShell* shell);
  // The face's inventory (ZYLKetchup.h, ZYLSubdInventory.cpp): its line
  // (address, surface, shells' tags, orientation against the shared
  // skin) and its class face's line at the same level, or, for a client
  // that builds, the class face, its surface, the face and their links;
  // then its first loop and its other domains one level deeper.
  void Inventory(int level, const char* prefix) override;

 private:
  ZYLCXUpwardFace _shellUses;
  ZYLSubdIntersectionSkin* _shared = nullptr;
  ZYLSubdBoolean _oriVsShared = ZYLSubdUnset;

 public:
  // --- intersection by an edge (ZYLSubdBoundingFaceIntersection.cpp) ---
  // Stores the concrete face (a face, else 0x2000d) when it differs from
  // the class, without telling it; it becomes the owner of the domains.
  void SetClass(ZYLCXCell* cell) override;
  // Nothing when the 3D boxes of the face and of the edge are apart
  // (within the resolution). An edge curve whose p-curve lies on the
  // face's surface is the intersection itself: it duplicates itself on a
  // new concrete edge and two new concrete vertices of the active body
  // (on new macro points of its ends' points), the confused edge on the
  // pair redressed; the intersection edge on the edge goes to results.
  // Another kind of edge, or no active body, raises 0x2000d. Otherwise the edge curve is crossed with the surface
  // within the face's parameter box: each crossing point gives a pair of
  // linked intersection vertices (the first in the face, its partner on
  // the edge, located on the edge's span), the partner appended to
  // results; a pair whose set-up fails is deleted before the error goes
  // on. Each stretch of the edge lying in the surface gives a pair of
  // intersection edges on a new concrete edge (the first in the face, its
  // partner on the edge carrying a confused edge that the edge holds,
  // between two new limits), the partner appended to results; every
  // stretch is checked before any vertex is made (0x2000d). No edge, no
  // results, no surface, no parameter box, or stretches without an active
  // body raise 0x2000d.
  void IsIntersectedByEdge(ZYLSubdEdge* edge, ZYLSubdArrayOccurenceP* results) override;

 private:
  void IsIntersected2DByEdge(ZYLSubdEdge* edge, ZYLSubdArrayOccurenceP* results);
  void IsIntersected3DByEdge(ZYLSubdEdge* edge, ZYLSubdArrayOccurenceP* results);
  // The set-up of a crossing pair (mine in the face, its twin on edge).
  void ManageCrossing(ZYLSubdEdge* edge, ZYLSubdIntersectionVertex* mine, ZYLSubdBoundingBoxS* span,
                      ZYLEdgeCurve* edgeCurve);
};

#endif
