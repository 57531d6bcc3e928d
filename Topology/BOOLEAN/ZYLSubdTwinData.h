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
#include "ZYLSubdEnums.h"

class ZYLSubdBoundingVertex;
class ZYLSubdIntersectionVertex;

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
  // against the 2D disconnector and the multi-confused flag follow.
  void CopyIntersectionLinks(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoolean orientation);
  // The twin (when present) and this data take value.
  void PropagateMultiConfused(ZYLSubdBoolean value);
  void PropagatePositionVs2DDisconnector() {}
  // Leaves inter, left, right and twin (each link must point back: 0x2000c
  // before any change) and clears them.
  void Isolate();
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
};

#endif
