// ZYLSubdEdgeCurve: a piece of a concrete edge during a boolean (a bounding
// edge whose class is that edge and whose support is the edge's curve).
// Its modifiable flag is kept in bits 12-15 of the edge's flag word.
//
// A twin edge curve (on the scar where the operands meet) owns its twin
// data (ZYLSubdTwinEdgeData); the operations that read or write that data
// raise ZYLSubdInternalError 0x2000c on a plain edge curve. Its adjacent
// links (one per shell) go with it. Copies raise 0x20001; a constructor
// flag other than 1 raises 0x20006. What needs the intersection edges or
// the skins raises 0x20011 until they exist.
#ifndef ZYLSubdEdgeCurve_h
#define ZYLSubdEdgeCurve_h

#include <memory>

#include "ZYLCGAMEM.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdTwinData.h"

class ZYLCXShell;
class ZYLSubdAdjacentLink;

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

  ZYLSubdBoolean IsEdgeCurve() override { return ZYLSubdTrue; }
  ZYLSubdBoolean IsModifiable() override { return GetFlag(12); }
  void SetIsModifiable(ZYLSubdBoolean value) { SetFlag(12, value); }
  // The head of the ring of its adjacent links (ZYLSubdAdjacentLink).
  ZYLSubdAdjacentLink* GetAdjacentLinks() const { return _adjacentLinks; }
  void SetAdjacentLinks(ZYLSubdAdjacentLink* links) { _adjacentLinks = links; }

  // --- twin data
  ZYLSubdTwinEdgeData* GetTwinData() const { return _twinData.get(); }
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
  // The connector's list of edge curves comes with the skins (0x20011).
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
  // The skin's 3D bar comes with the skins (0x20011 on a twin edge curve).
  // The intersection edge's links: forwarded to the twin data.
  ZYLSubd3DBar* Retrieve3DBar() const;
  void CopyIntersectionLinks(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean orientation);
  void CopyIntersectionFeatures(ZYLSubdIntersectionEdge* edge, ZYLSubdBoolean orientation);

  // Forwards to the twin data when there is one, else their own answer.
  // The shared container of its face; none for a plain edge curve.
  ZYLSubdUpperDimContainer* RetrieveShared() const;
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

  // The edge curve joined to this one in shell (null shell: none): the
  // stored or built adjacent link; else the session's choice among the
  // other curves of the edge without partner in shell, the one on the
  // opposite side first, else the last one of known side. The session's
  // active shell is left as found. With the check switch on, a found edge
  // whose loop is not in shell raises ZYLSubdCheckIntError 0x20009.
  ZYLSubdEdgeCurve* GetAdjacentEdge(ZYLCXShell* shell, int build);

 private:
  // The twin data, else 0x2000c raised at line.
  ZYLSubdTwinEdgeData& Twin(int line) const;

  ZYLSubdAdjacentLink* _adjacentLinks = nullptr;
  std::unique_ptr<ZYLSubdTwinEdgeData> _twinData;
};

#endif
