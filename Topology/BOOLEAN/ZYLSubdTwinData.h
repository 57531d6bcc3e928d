// ZYLSubdTwinVertexData: what a bounding vertex laid where the two
// operands meet carries beside its own fields: its twin on the other
// operand, the intersection vertex of the other operand whose left or
// right it is (inter), the bounding vertices linked on its left and right,
// its position against the 2D disconnector and its multi-confused flag.
// Links are mutual: the twin's twin is the owner; inter's left or right is
// the owner, and the owner's own intersection link names inter.
//
// Lifetime: owned by its bounding vertex (pooled); it frees nothing and
// its destructor clears every field. Copies raise ZYLSubdInternalError
// 0x20001. Refusals: 0x2000c for a link that does not point back, 0x2000d
// for a missing or conflicting object, 0x20006 for an orientation other
// than 1 or -1; every check comes before any change.
#ifndef ZYLSubdTwinData_h
#define ZYLSubdTwinData_h

#include <cstdint>

#include "ZYLCGAMEM.h"
#include "ZYLMathVector.h"
#include "ZYLSubdEnums.h"

class ZYLSubd3DBar;
class ZYLSubd3DConnector;
class ZYLCXEdge;
class ZYLCXShell;
class ZYLSubdBoundingEdge;
class ZYLSubdBoundingVertex;
class ZYLSubdEdgeCurve;
class ZYLSubdFaceSurface;
class ZYLSubdIntersectionEdge;
class ZYLSubdIntersectionSkin;
class ZYLSubdIntersectionVertex;
class ZYLSubdArrayOccurenceP;
class ZYLSubdUpperDimContainer;

class ZYLSubdTwinVertexData {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  explicit ZYLSubdTwinVertexData(ZYLSubdBoundingVertex* owner) : _owner(owner) {}
  virtual ~ZYLSubdTwinVertexData();
  ZYLSubdTwinVertexData(const ZYLSubdTwinVertexData&);
  ZYLSubdTwinVertexData& operator=(const ZYLSubdTwinVertexData&);

  ZYLSubdBoundingVertex* GetOwner() const { return _owner; }
  ZYLSubdBoundingVertex* GetTwin() const { return _twin; }
  void SetTwin(ZYLSubdBoundingVertex* twin) { _twin = twin; }
  ZYLSubdIntersectionVertex* GetInter() const { return _inter; }
  ZYLSubdIntersectionVertex* RetrieveInter() const { return _inter; }
  void SetInter(ZYLSubdIntersectionVertex* inter) { _inter = inter; }
  ZYLSubdBoundingVertex* GetLeft() const { return _left; }
  void SetLeft(ZYLSubdBoundingVertex* vertex) { _left = vertex; }
  ZYLSubdBoundingVertex* GetRight() const { return _right; }
  void SetRight(ZYLSubdBoundingVertex* vertex) { _right = vertex; }
  void SetPositionVs2DDisconnector(ZYLSubdPosition position) { _position = position; }
  ZYLSubdPosition RetrievePositionVs2DDisconnector() const { return _position; }
  // Stored on 16 bits: 0, 1 and -1 as such, any other value as 2.
  ZYLSubdBoolean GetMultiConfused() const { return static_cast<ZYLSubdBoolean>(_multiConfused); }
  void SetMultiConfused(ZYLSubdBoolean value) {
    _multiConfused = static_cast<int16_t>((value == 0 || value == 1 || value == -1) ? value : 2);
  }

  // Makes vertex (null: none) the owner's twin, the twin's twin the owner;
  // former twins lose their link. The two concrete vertices must agree
  // (two different ones: the message on the standard output, then
  // 0x2000d, nothing changed); one alone becomes the other's class.
  void LinkTwin(ZYLSubdBoundingVertex* vertex);
  // 1 when the owner has an adjacent vertex or a twin, else -1.
  ZYLSubdBoolean HasAdjacent() const;
  // Hangs the owner on the structure of intersection vertex: its concrete
  // vertex becomes the owner's class (or merges the owner's), the owner
  // becomes the left (orientation 1) or right (-1) of its twin, or of its
  // left and right bounding vertices when it has no twin; the position
  // against the 2D disconnector and the multi-confused flag follow. An
  // owner that already stood for an intersection vertex first leaves the
  // sides it held there; given a vertex without twin, left or right (a
  // report of the same point found from the other operand), it keeps them
  // and only the classes become one.
  void CopyIntersectionLinks(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean orientation);
  // The owner takes vertex's support point, then CopyIntersectionLinks; a
  // refused link gives the owner its former point back.
  void CopyIntersectionFeatures(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean orientation);
  // The twin (when present) and this data take value.
  void PropagateMultiConfused(ZYLSubdBoolean value);
  void PropagatePositionVs2DDisconnector() {}
  // Leaves inter, left, right and twin (each link must point back: 0x2000c
  // before any change; every side of them that names the owner forgets
  // it) and clears them.
  void Isolate();
  // Isolate for the clean-up after a failed run: the checks are skipped;
  // each link that points back is cut, the rest (a twin already gone, a
  // side or an intersection vertex half made) only forgotten. Never
  // raises.
  void IsolateLeftover() noexcept;
  // A new bounding vertex on the owner's support point.
  ZYLSubdBoundingVertex* CloneSelf() const;

 private:
  void CheckLinksBack() const;

  ZYLSubdBoundingVertex* _owner;
  ZYLSubdBoundingVertex* _twin = nullptr;
  ZYLSubdPosition _position = ZYLSubdPosUnset;
  int16_t _multiConfused = -1;
  ZYLSubdIntersectionVertex* _inter = nullptr;
  ZYLSubdBoundingVertex* _left = nullptr;
  ZYLSubdBoundingVertex* _right = nullptr;

 public:
  // --- destruction, geometry, point solutions and report cycles
  // Destroys and deletes inter (the owner first leaves its sides), the
  // left and the right bounding vertices (each must be modifiable:
  // 0x2000d, checked first), unlinks the twin (modifiable too), then
  // Isolate. The data itself is left to its owner.
  void Destroy();
  // Without twin, the owner's support point leaves the geometric factory.
  void RemoveAssociatedGeometry();
  // Whether inter survives as an isolated point of contact when edge goes:
  // edge's twin, the owner's homologue on it and that homologue's twin
  // data without twin are needed (0x2000d). Null without inter, or unless
  // inter and the homologue's intersection vertex (when it has one) both
  // will be point solutions; then both let their bounding vertices go and
  // inter is made a point solution with the other one, or, without one,
  // with a new vertex on the homologue's surface (both surfaces needed,
  // 0x2000d, checked before anything changes). Answers inter.
  ZYLSubdIntersectionVertex* KeepPointSolution(ZYLSubdIntersectionEdge* edge);
  // 1 without inter. Else every occurrence of the owner's concrete vertex
  // (needed: 0x2000d) is asked ConnectedToOtherEdge(edge): when one
  // answers 1 the vertices collected are lightly isolated and -1 is
  // answered; else the intersection vertices collected leave vertices
  // (when given), are destroyed and deleted, and 1 is answered.
  ZYLSubdBoolean DestroyReportCycle(ZYLCXEdge* edge, class ZYLSubdArrayIntersectionVertexP* vertices);
  // Only with inter: a point of the engine's factory at the owner's
  // parameter on its edge's p-curve (needed: 0x2000d), coloured and given
  // to the visual garbage; the view is recorded as a debug line.
  void VisuVertex(int red, int green, int blue);
};

// ZYLSubdTwinEdgeData: what an edge curve laid on the scar where the two
// operands meet carries: its twin on the other operand, the intersection
// edge of the other operand whose left or right it is (inter), the edge
// curves on its left and right, its position against the 3D disconnector,
// its 3D connector, the intersection skin whose scar holds it (shared) and
// its to-simplify flag. Links are mutual like the vertex data's.
//
// Lifetime: owned by its edge curve (pooled); it frees nothing and its
// destructor clears every field. Making one marks the owner's concrete
// edge as a scar. Copies raise ZYLSubdInternalError 0x20001. Refusals:
// 0x2000c for a link that does not point back, 0x2000d for a missing or
// conflicting object, 0x20006 for an orientation other than 1 or -1; every
// check comes before any change.
class ZYLSubdTwinEdgeData {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  explicit ZYLSubdTwinEdgeData(ZYLSubdEdgeCurve* owner);
  ~ZYLSubdTwinEdgeData();
  ZYLSubdTwinEdgeData(const ZYLSubdTwinEdgeData&);
  ZYLSubdTwinEdgeData& operator=(const ZYLSubdTwinEdgeData&);

  ZYLSubdEdgeCurve* GetEdgeCurve() const { return _owner; }
  void SetEdgeCurve(ZYLSubdEdgeCurve* owner) { _owner = owner; }
  ZYLSubdIntersectionEdge* GetInter() const { return _inter; }
  void SetInter(ZYLSubdIntersectionEdge* inter) { _inter = inter; }
  ZYLSubdEdgeCurve* GetLeft() const { return _left; }
  void SetLeft(ZYLSubdEdgeCurve* curve) { _left = curve; }
  ZYLSubdEdgeCurve* GetRight() const { return _right; }
  void SetRight(ZYLSubdEdgeCurve* curve) { _right = curve; }
  ZYLSubdEdgeCurve* GetTwin() const { return _twin; }
  void SetTwin(ZYLSubdEdgeCurve* twin) { _twin = twin; }
  ZYLSubdPosition GetPositionVs3DDisconnector() const { return _position; }
  void SetPositionVs3DDisconnector(ZYLSubdPosition position) { _position = position; }
  ZYLSubd3DConnector* Get3DConnector() const { return _connector; }
  void Set3DConnector(ZYLSubd3DConnector* connector) { _connector = connector; }
  ZYLSubdIntersectionSkin* GetShared() const { return _shared; }
  void SetShared(ZYLSubdIntersectionSkin* skin) { _shared = skin; }
  ZYLSubdBoolean IsToSimplify() const { return _toSimplify; }
  void SetToSimplify(ZYLSubdBoolean value) { _toSimplify = value; }

  // The owner's concrete edge stops being a scar; the owner leaves inter,
  // its left and right curves (each must name it back: 0x2000d) and its
  // twin (0x2000c), all checked before any change; the data's links are
  // cleared.
  void Isolate();
  // Isolate for the clean-up after a failed run: nothing is checked; each
  // link that names the owner back is cut, the rest only forgotten. Never
  // raises.
  void IsolateLeftover() noexcept;
  // Makes curve (null: none) the owner's twin, the twin's twin the owner;
  // former twins lose their link. A concrete edge alone becomes the other
  // curve's; two must be the same, and with one the orientations against
  // the class of both curves must be known (0x2000d, nothing changed).
  void LinkTwin(ZYLSubdEdgeCurve* curve);
  // Without inter: the left and right curves. With inter (then no left or
  // right, and inter along a boundary edge, else 0x2000d): the boundary
  // edge that holds inter's confused edge and its adjacent edge in the
  // parameters' active shell (none 0x2000d), built when side is 1; both
  // null when the active shell is none of the boundary edge's shells.
  void RetrieveLeftRight(ZYLSubdArrayOccurenceP* occurrences, ZYLSubdBoundingEdge*& left,
                         ZYLSubdBoundingEdge*& right, int side);
  // The left (right) curve and the product of its orientation against the
  // class with the owner's (none: null and 2; a product other than 1 or -1
  // raises 0x20006).
  ZYLSubdEdgeCurve* RetrieveLeft(ZYLSubdBoolean& orientation) const;
  ZYLSubdEdgeCurve* RetrieveRight(ZYLSubdBoolean& orientation) const;
  // The shared container of the face of the owner's edge domain (no
  // domain or no face: 0x2000c).
  ZYLSubdIntersectionSkin* RetrieveShared() const;
  // The federator that separates the owner in space: the first one found
  // on inter's container face, then the left and the right curves (a cell
  // gives one when exactly one of its two shells has one); else null.
  ZYLSubdUpperDimContainer* Retrieve3DDisconnector() const;
  // The owner's position for face: 1 (inside) when face is inter's
  // container, 3 (boundary) when it is the face of the edge domain of
  // inter's confused edge's border; 0x2000c otherwise or without inter.
  ZYLSubdPosition IsAskedForPositionByFaceSurface(ZYLSubdFaceSurface* face) const;
  // Nothing to add for a twin edge curve.
  void AddAdjacentFacesVs3DDisconnector(ZYLSubdIntersectionSkin*, ZYLCXShell*) {}
  // The 3D bar of the skin RetrieveShared answers (null without).
  ZYLSubd3DBar* Retrieve3DBar() const;
  // Every edge curve lying in a loop on the owner's concrete edge
  // (required, 0x2000d) takes connector; each must have none yet (0x2000d,
  // checked before any change); the owner joins the connector's scar
  // edges.
  void Link3DConnector(ZYLSubd3DConnector* connector);
  // The owner joins the scar of the skin of its face (RetrieveShared) and
  // is shared with it.
  void BuildScar();
  // A twin edge curve gives no point out of its scar: found becomes -1,
  // point is left as it is.
  void EvaluateXYZPointOutOfScar(ZYLMathPoint&, ZYLSubdBoolean& found) const { found = ZYLSubdFalse; }
  // The stored position when there is a 3D disconnector, else 2.
  ZYLSubdPosition RetrievePositionVs3DDisconnector() const;
  // Hangs the owner on edge's structure (edge's concrete edge, required,
  // becomes a scar and takes or merges the owner's): inter becomes edge's
  // twin, left and right its edge curves, and the owner becomes inter's
  // left (orientation 1) or right (-1), else the same side of those edge
  // curves; the position against the 3D disconnector is edge's after (1)
  // or before (-1) position. Every check first: 0x2000d for a missing
  // class or a side held by another curve, 0x20006 for an orientation.
  void CopyIntersectionLinks(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean orientation);
  // The owner copies edge's support links
  // (ZYLSubdBoundingEdge::CopySupportLinks), then CopyIntersectionLinks.
  // The links are checked before the support changes; a later refusal of
  // the class merge leaves the support copied.
  void CopyIntersectionFeatures(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean orientation);
  // A new twin edge curve on the owner's p-curve, with its orientation
  // against the class, edge domain, orientation against it, and position.
  ZYLSubdEdgeCurve* CloneSelf() const;

 private:
  // What CopyIntersectionLinks decided, every check made.
  struct LinksCopy {
    ZYLCXEdge* cell;
    ZYLSubdIntersectionEdge* inter;
    ZYLSubdEdgeCurve* left;
    ZYLSubdEdgeCurve* right;
    int interSide;
    int leftSide;
    int rightSide;
    bool onLeft;
    ZYLSubdPosition position;
  };
  LinksCopy PlanIntersectionLinks(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean orientation) const;
  void ApplyIntersectionLinks(const LinksCopy& plan);

  ZYLSubdEdgeCurve* _owner;
  ZYLSubdIntersectionEdge* _inter = nullptr;
  ZYLSubdEdgeCurve* _left = nullptr;
  ZYLSubdEdgeCurve* _right = nullptr;
  ZYLSubdEdgeCurve* _twin = nullptr;
  ZYLSubdPosition _position = ZYLSubdPosUnset;
  ZYLSubd3DConnector* _connector = nullptr;
  ZYLSubdIntersectionSkin* _shared = nullptr;
  ZYLSubdBoolean _toSimplify = ZYLSubdTrue;
};

#endif
