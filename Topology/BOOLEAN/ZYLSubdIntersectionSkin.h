// ZYLSubdIntersectionSkin: a connected set of bounding faces that one or
// more composite shells share after the operands of a boolean have been
// cut against each other: a piece of the result's boundary that separates
// two regions of space. Its scar is the set of twin edge curves along
// which it was cut out of the faces around it. The skin knows its faces,
// the component shells that share it, its scar, its 3D bar in the 3D
// graph and its position against the 3D disconnector (the other operand's
// volume), propagated from face to face.
//
// Layout, in order: the container (an occurrence, a volume once the skin
// is positioned inside it; not owned); the shared faces
// (ZYLSubdArrayBoundingFaceP, 25; each face keeps its orientation against
// the skin); the sharings (component shells, 10); the scar (edge curves,
// 50); the propagated position against the 3D disconnector (unset 4); the
// 3D bar and the orientation against it (2); the selection (1); the
// to-simplify flag (-1); the id (next value of a process-wide counter,
// reset by ResetIds); the additional edges to simplify (owned, made on
// first use); the has-free-edges (-1) and is-manifold (1) flags. Faces,
// sharings, scar edges and bar are not owned.
//
// Lifetime: from the per-class pool; created empty by the compatibility of
// shells, filled during the intersection, positioned, given a 3D bar by
// the 3D graph, isolated (faces and container released, scar empty)
// before deletion. The destructor leaves its container's contents (a
// skin deleted without isolation), frees the additional edges and the
// arrays, clears container and bar links and never throws. Not copyable.
//
// Failures: ZYLSubdInternalError 0x2000d (Abort), 0x2000c (LinkBroken),
// 0x2000f (EmptyIS), 0x20003 (InvalidPosition), 0x20006 (InvalidBoolean),
// 0x20011 for a skin that meets only non-manifold connectors;
// ZYLSubdPropagatePositionIntError 0x20006 and 0x20008;
// ZYLSubdDisconnectIntError 0x20001. Source
// "...\BOOLEAN.m\src\ZYLSubdIntersectionSkin".
#ifndef ZYLSubdIntersectionSkin_h
#define ZYLSubdIntersectionSkin_h

#include <cstdint>
#include <vector>

#include "ZYLAddressIndex.h"
#include "ZYLCGAMEM.h"
#include "ZYLMathVector.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdOccurence.h"

class ZYLCellHashTable;
class ZYLCloneManager;
class ZYLCXBody;
class ZYLCXShell;
class ZYLSubd3DBar;
class ZYLSubdBoundingFace;
class ZYLSubdComponentShell;
class ZYLSubdCompositeShell;
class ZYLSubdCompositeVolume;
class ZYLSubdEdgeCurve;
class ZYLSubdVolume;

class ZYLSubdIntersectionSkin : public ZYLSubdOccurence {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdIntersectionSkin();
  ~ZYLSubdIntersectionSkin() override;

  // The process-wide id counter goes back to 0.
  static void ResetIds();

  // --- occurrence
  // The container forgets the skin; every shared face (which must have
  // this skin, else LinkBroken) loses it; the scar must be empty
  // (LinkBroken).
  void Isolate() override;
  void SetContainer(ZYLSubdOccurence* container) override { _container = container; }
  ZYLSubdOccurence* GetContainer() override { return _container; }
  ZYLSubdBoolean GetIsoDimContainer() override { return ZYLSubdFalse; }
  int32_t GetContainerDimension() override { return 1; }
  // Only 1 or -1 (else Abort).
  void SetContainerDimension(int32_t dimension) override;
  ZYLSubdPosition RetrievePositionVs3DDisconnector() override { return _propagatedPosition; }
  void RetrieveFederators(ZYLCXBody* body, ZYLSubdUpperDimContainer*& first,
                          ZYLSubdUpperDimContainer*& second) override;
  // The selection changes sign (2 stays 2).
  void ToggleSelection() override;
  ZYLSubdBoolean RetrieveSelection() override { return _selection; }
  ZYLSubdPosition IsPositionnedByVolume(ZYLSubdOccurence* volume) override;
  ZYLSubdPosition IsPositionnedByMultiVolume(ZYLSubdOccurence* multiVolume) override;

  // --- links
  void LinkSharedFace(ZYLSubdBoundingFace* face, ZYLSubdBoolean orientation);
  void LinkSharing(ZYLSubdComponentShell* component);
  // The component stops sharing the skin; each shared face the component's
  // shell bounds takes that shell as its side again. A face is asked for
  // its own shell uses (at most two), so unlinking every skin of a shell
  // stays linear in the faces. In a teardown the skin may still list faces
  // already freed (a failed run's sweep frees cells one by one while the
  // composites still stand): the caller then passes the addresses of the
  // faces the shell still holds (heldFaces, the shell's list hashed once
  // for all its components) and only those are read.
  void UnlinkSharing(ZYLSubdComponentShell* component, const ZYLAddressSet* heldFaces = nullptr);
  ZYLSubdArrayBoundingFaceP& GetSharedFaces() { return _sharedFaces; }
  ZYLSubdArrayComponentShellP& GetSharings() { return _sharings; }
  ZYLSubdArrayEdgeCurveP& GetScar() { return _scar; }
  void Link3DBar(ZYLSubd3DBar* bar, ZYLSubdBoolean orientation);
  void Unlink3DBar(ZYLSubd3DBar* bar);
  ZYLSubd3DBar* Get3DBar() const { return _bar; }
  ZYLSubdBoolean GetOriVs3DBar() const { return _oriVsBar; }
  void SetPropagatedPositionVs3DDisconnector(ZYLSubdPosition position) { _propagatedPosition = position; }
  ZYLSubdPosition GetPropagatedPositionVs3DDisconnector() const { return _propagatedPosition; }
  void SetHasFreeEdges(ZYLSubdBoolean value) { _hasFreeEdges = value; }
  ZYLSubdBoolean GetHasFreeEdges() const { return _hasFreeEdges; }
  void SetIsManifold(ZYLSubdBoolean value) { _isManifold = value; }
  ZYLSubdBoolean GetIsManifold() const { return _isManifold; }
  void SetToSimplify(ZYLSubdBoolean value) { _toSimplify = value; }
  ZYLSubdBoolean GetToSimplify() const { return _toSimplify; }
  int32_t GetId() const { return _id; }

  // --- geometry
  // A skin without faces raises EmptyIS (0x2000f).
  void EvaluateGeometricalMiddle(ZYLMathPoint& point);
  int64_t EvaluateComplexity();

  // --- positions and federators. ExpandByPropagationVs3DDisconnector
  // grows the skin over the faces of shell reached across edges that are
  // no scar, taking the position of the first decided edge; incoherent
  // edges are reported (50 "<" ... 50 ">") and raise
  // ZYLSubdPropagatePositionIntError 0x20006 unless the ScarPos switch is
  // on; a position still unset ends unknown (2).
  void ExpandByPropagationVs3DDisconnector(ZYLCXShell* shell);
  ZYLSubdPosition RetrieveScarPosition();
  ZYLSubdPosition RetrievePositionVsWire(ZYLCXBody* body);
  ZYLSubdPosition GetPositionInOptimizedUnionCase();
  ZYLSubdBoolean Has3DDisconnector(ZYLSubdVolume* volume, int all);
  // The volumes the scar meets, each once: the federators of the shells
  // around the cells Has3DDisconnector reads. A volume out of it has no
  // 3D disconnector of the skin (Has3DDisconnector answers false in both
  // modes), so a caller asking many volumes asks only those in it.
  std::vector<ZYLSubdOccurence*> Retrieve3DDisconnectorVolumes();

  // --- checks and dumps
  void CheckScar();
  void Dump();
  void DumpScarEdges();
  void DumpPropag();

  // --- the 3D graph (ZYLSubdIntersectionSkinResult.cpp). Every connector
  // made is appended to connectors first, so that the graph frees it on
  // every path. The bar made by CreateInternal3DGraphObjects is the
  // skin's (not owned: it dies with the graph's paths); when the call fails
  // before any connector lists it, it is freed and the skin has none.
  void CreateBoundary3DConnectors(ZYLSubdArray3DConnectorP* connectors, ZYLSubdCompositeShell* composite, int wireMode);
  void CreateInternal3DGraphObjects(ZYLSubdArray3DConnectorP* connectors);
  void CleanScarTwin();

  // --- composites
  void RetrieveAdjacentComposites(ZYLSubdCompositeVolume** inVolume, ZYLSubdCompositeVolume** outVolume,
                                  ZYLSubdCompositeShell** inShell, ZYLSubdCompositeShell** outShell);
  ZYLSubdCompositeVolume* UniteAdjacentComposites();
  void RetrieveAdjacentCompositeVolumes(ZYLSubdCompositeShell* shell, ZYLSubdArrayCompositeVolumeP& volumes);
  ZYLSubdBoolean IsImmersed();
  ZYLSubdBoolean RetrieveImmersedIS(ZYLSubdArrayIntersectionSkinP& skins);

  // --- result building
  void FillShell(ZYLCXShell* shell, ZYLSubdBoolean orientation);
  void FillIS(ZYLSubdIntersectionSkin* skin, ZYLSubdBoolean orientation);
  void RemoveFromShell(ZYLCXShell* shell, ZYLSubdBoolean orientation);
  void UpdateLinks(ZYLCXShell* shell, ZYLSubdBoolean orientation, int flag);
  void DestroyFaces();
  void Flatten();
  ZYLSubdBoolean DetectConfusion(ZYLSubdIntersectionSkin* other);
  void ReplaceFace(ZYLSubdBoundingFace* oldFace, ZYLSubdBoundingFace* newFace, ZYLSubdBoolean orientation);
  void ReplaceScarEdges(ZYLCloneManager& manager);
  void RetrieveMergedCurvesEdges(ZYLSubdArrayCXEdgeP& edges);

  // --- simplification and cuttings
  // The additional edges are kept in the order given, with an index of
  // them, so that asking whether an edge is among them takes constant time.
  void AddAdditionalEdgeToSimplify(ZYLSubdEdgeCurve* edge);
  ZYLSubdArrayEdgeCurveP* GetAdditionalEdgesToSimplify() const { return _additionalEdges; }
  bool IsAdditionalEdgeToSimplify(const ZYLSubdEdgeCurve* edge) const { return _additionalIndex.Contains(edge); }
  void RetrieveCellsToSimplify(ZYLCellHashTable* cells);
  void EliminateCuttingsOnDisconnector();
  void UpdateScarAndSelectCuttingsOnDisconnector(ZYLSubdIntersectionSkin* other);
  short IsToKeepForSewing(ZYLSubdCompositeShell* composite);

 private:
  ZYLSubdOccurence* _container = nullptr;
  ZYLSubdArrayBoundingFaceP _sharedFaces{25};
  ZYLSubdArrayComponentShellP _sharings{10};
  ZYLSubdArrayEdgeCurveP _scar{50};
  ZYLSubdPosition _propagatedPosition = ZYLSubdPosUnset;
  ZYLSubd3DBar* _bar = nullptr;
  ZYLSubdBoolean _oriVsBar = ZYLSubdUnset;
  ZYLSubdBoolean _selection = ZYLSubdTrue;
  ZYLSubdBoolean _toSimplify = ZYLSubdFalse;
  int32_t _id;
  ZYLSubdArrayEdgeCurveP* _additionalEdges = nullptr;
  ZYLAddressSet _additionalIndex;  // the edges of _additionalEdges
  ZYLSubdBoolean _hasFreeEdges = ZYLSubdFalse;
  ZYLSubdBoolean _isManifold = ZYLSubdTrue;
};

#endif
