// ZYLSubdCompositeShell: an abstract shell made of oriented uses (component
// shells) of intersection skins, which exists before, and independently
// of, any concrete shell. Composite shells come from the 3D graph, are
// grouped into composite volumes, selected or discarded by the boolean
// selection and finally turned into concrete shells of the result
// (BuildShell). While a composite mirrors a concrete shell the two are
// linked both ways (LinkShell, UnlinkShell).
//
// Layout, in order: the composite federator (a composite volume, not
// owned) and the orientation against it (unset 2); the components
// (ZYLSubdArrayComponentShellP, capacity 25; owned: each teardown releases
// and deletes them); the concrete shell (not owned); the disconnected flag
// (2); the box cache (owned, computed once); the composites already
// intersected with this one (capacity 4, not owned); the empty flag (1 at
// creation, -1 once a component is added from a 3D bar).
//
// Lifetime: from the per-class pool. A composite ends through one of
// Isolate, HeavyIsolate, Clean or Destroy, after which its owner deletes
// it. The destructor deletes the box cache and the arrays, not the
// components, the skins or the shell, and never throws. The cells-to-
// simplify table is handed out owned (std::unique_ptr), so it is freed on
// every path. HeavyIsolate walks a copy of a skin's sharings taken first,
// each composite once. Not copyable.
//
// Failures: ZYLSubdInternalError 0x2000c (LinkBroken), 0x2000d (Abort),
// 0x20003 (InvalidPosition), 0x20006 (InvalidBoolean), 0x20007
// (InvalidLocation), 0x20004 (InvalidStatus); source
// "...\BOOLEAN.m\src\ZYLSubdCompositeShell". Never caught here; no state is
// restored when an error is raised in the middle of a teardown.
#ifndef ZYLSubdCompositeShell_h
#define ZYLSubdCompositeShell_h

#include <cstdint>
#include <memory>

#include "ZYLCGAMEM.h"
#include "ZYLCellHashTable.h"
#include "ZYLMathVector.h"
#include "ZYLSubdArray.h"

class ZYLCell;
class ZYLCellHashTable;
class ZYLCloneManager;
class ZYLCXShell;
class ZYLSubd3DBar;
class ZYLSubd3DGraph;
class ZYLSubd3DPath;
class ZYLSubdBoundingBox;
class ZYLSubdBoundingFace;
class ZYLSubdComponentShell;
class ZYLSubdCompositeVolume;
class ZYLSubdIntersectionSkin;

class ZYLSubdCompositeShell {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdCompositeShell() = default;
  virtual ~ZYLSubdCompositeShell();
  ZYLSubdCompositeShell(const ZYLSubdCompositeShell&) = delete;
  ZYLSubdCompositeShell& operator=(const ZYLSubdCompositeShell&) = delete;

  // --- links
  ZYLSubdCompositeVolume* GetCompositeFederator() const { return _federator; }
  void SetCompositeFederator(ZYLSubdCompositeVolume* federator) { _federator = federator; }
  ZYLSubdBoolean GetOriVsCompositeFederator() const { return _oriVsFederator; }
  void SetOriVsCompositeFederator(ZYLSubdBoolean orientation) { _oriVsFederator = orientation; }
  ZYLSubdArrayComponentShellP& GetComponents() { return _components; }
  ZYLCXShell* GetShell() const { return _shell; }
  void SetShell(ZYLCXShell* shell) { _shell = shell; }
  ZYLSubdBoolean GetDisconnected() const { return _disconnected; }
  void SetDisconnected(ZYLSubdBoolean value) { _disconnected = value; }
  ZYLSubdBoolean GetEmpty() const { return _empty; }
  void SetEmpty(ZYLSubdBoolean value) { _empty = value; }
  // Appends component and sets its composite and orientation.
  void LinkComponent(ZYLSubdComponentShell* component, ZYLSubdBoolean orientation);
  // Removes component; it forgets its composite (orientation 2).
  void UnlinkComponent(ZYLSubdComponentShell* component);
  // Both sides: a second shell raises 0x2000d.
  void LinkShell(ZYLCXShell* shell);
  // Both sides: a shell other than the linked one raises 0x2000d.
  void UnlinkShell(ZYLCXShell* shell);

  // --- queries
  ZYLSubdIntersectionSkin* GetSingleShared();
  ZYLCXShell* RetrieveEquivalentShell();
  // Appends the skins' shared faces.
  void GetFaces(ZYLSubdArrayBoundingFaceP& faces);
  void GetFacesAndOri(ZYLSubdArrayBoundingFaceP& faces, ZYLSubdArrayBoolean& orientations);
  // The box of all faces of all skins, computed once and kept.
  ZYLSubdBoundingBox* CalculateBoxOnSupport();
  int64_t EvaluateComplexity();
  ZYLSubdBoolean IsExternal();
  ZYLSubdBoolean CalculateHasAdjacentComposites();
  void RetrieveAdjacentCompositeVolumes(ZYLSubdArrayCompositeVolumeP& volumes);
  void RetrieveImmersedIS(ZYLSubdArrayIntersectionSkinP& skins);
  void IdentifyAdjacentFederators(ZYLSubdArrayOccurenceP& plusSide, ZYLSubdArrayOccurenceP& minusSide);
  // Searches the shorter of the two intersected-with lists.
  ZYLSubdBoolean AlreadyIntersectedWith(ZYLSubdCompositeShell* other);
  // Each composite goes into the other's list.
  void DeclareIntersectedWith(ZYLSubdCompositeShell* other);

  // --- geometry
  ZYLSubdPosition MathematicalCalculatePosition(ZYLMathPoint& point);
  ZYLSubdBoolean CalculateOrientation();

  // --- 3D graph
  void Create3DGraphObjects(ZYLSubdArray3DConnectorP* connectors, ZYLSubd3DPath* path, int flag);
  // A new component of the bar's skin with the bar's orientation against
  // it; the composite is no longer empty.
  void Export3DBarShared(ZYLSubd3DBar* bar);
  void Build3DBarComponent(ZYLSubd3DBar* bar) { Export3DBarShared(bar); }
  void BuildConnectedDomains(ZYLSubdArrayCXShellP& shells);
  void BuildConnectedISs(ZYLSubdArrayIntersectionSkinP& skins);

  // --- selection
  void ToggleSelection();
  ZYLSubdStatus IsSelected(ZYLSubdBoolean side);
  void IsSelectedForSewing();
  void SelectComplementary(ZYLSubdCompositeShell* other, ZYLSubdIntersectionSkin* skin);
  void RemoveShared(ZYLSubdIntersectionSkin* skin);
  void RemoveTwiceShared(ZYLSubdIntersectionSkin* skin);

  // --- building
  ZYLCXShell* BuildShell();
  ZYLSubdCompositeShell* BuildCopy();
  void UpdateLinks(int flag);

  // --- edits
  void ReplaceFace(ZYLCell* cell, ZYLCell* cell2, ZYLSubdBoolean orientation);
  void ReplaceFace(ZYLSubdBoundingFace* face, ZYLSubdBoundingFace* face2, ZYLSubdBoolean orientation);
  void ReplaceScarEdges(ZYLCloneManager& manager);
  void CleanScarTwin();
  void EliminateCuttingsOnDisconnector();

  // --- teardown (each releases and deletes the components; the owner then
  // deletes the composite)
  void Isolate();
  void HeavyIsolate(int flag);
  // simplify: 1 with simplification, -1 without (else 0x20006). With 1
  // the merged curves of the shell's edges and the cells of the marked
  // skins are simplified, unless a no-simplification switch is on.
  void Destroy(ZYLSubdBoolean simplify);
  // Never raises.
  void Clean();
  // On the error path of a teardown: the components still listed leave
  // their skins and are freed, the skins stay as they are (as by Isolate),
  // and the shell, if it names this composite, forgets it. Never throws.
  void ReleaseComponents() noexcept;
  // The composite of shell, if any, destroyed and freed, shell forgetting
  // it, even when the destruction raises: the components left are then
  // released (as by ReleaseComponents), the skins they alone shared
  // isolated and freed, and the first error is raised again.
  static void DestroyOf(ZYLCXShell* shell, ZYLSubdBoolean simplify);

  // --- simplification
  // Null when no marked skin has scar edges; the caller owns the table.
  std::unique_ptr<ZYLCellHashTable> RetrieveCellsToSimplify();
  // Before any composite of a result is destroyed: the cells Destroy will
  // simplify are taken now and held (ZYLHoldSeparators), since the
  // simplification of another composite may rebuild the body, which puts
  // their images in their place. Destroy then takes these, less those a
  // merge before took away. Nothing when Destroy would simplify nothing.
  void HoldCellsToSimplify();
  // Acts only with a table and an empty flag of 1; the table stays the
  // caller's. Without active body 0x2000d. The simplification operator
  // removes the table's cells from the active body within the shell.
  void Simplify(ZYLCellHashTable* table);
  void RetrieveMergedCurvesEdges(ZYLSubdArrayCXEdgeP& edges);
  void SimplifyMergedCurves(ZYLSubdArrayCXEdgeP& edges, ZYLCellHashTable* table);

  void Dump();

  // On an error path of a 3D graph run: each skin's 3D bar is destroyed
  // and freed (a bar its skin still names after Destroy is left to it).
  // Never throws.
  void Release3DBars() noexcept;

 private:
  // The component's skin; none raises 0x2000d.
  static ZYLSubdIntersectionSkin* SkinOf(ZYLSubdComponentShell* component);
  // A new component registered in skin's sharings (not linked here yet).
  static ZYLSubdComponentShell* NewSharingOf(ZYLSubdIntersectionSkin* skin);
  static void DumpGraph(ZYLSubd3DGraph& graph, const char* title);
  // Whether the selection for side drops the component (its skin's
  // position against the 3D disconnector: 1, 3 or -1, else 0x2000d).
  static bool IsDroppedFor(ZYLSubdComponentShell* component, ZYLSubdBoolean side);
  // The component leaves the list and its skin and is deleted; its skin,
  // which must have no sharing left (0x2000d), loses its scar (cleaned of
  // twins or emptied), is isolated and deleted.
  void DropComponent(ZYLSubdComponentShell* component, bool cleanScarTwin);
  // The shell is unlinked and, unless frozen, isolated.
  void LeaveShell();
  // The teardown's release of the index-th component: its entry is
  // cleared, it leaves its skin (required, 0x2000d) and is deleted; answers
  // the skin. A teardown interrupted by an error never frees twice.
  ZYLSubdIntersectionSkin* ReleaseComponent(int32_t index);
  // The shell forgets this composite (0x2000c when it names another one)
  // and the field is cleared.
  void UnlinkShellSide();
  // The components still listed leave their skins and are freed (with
  // dropOrphans, a skin left without sharing is deleted); the shell, if it
  // names this composite, forgets it. Never throws.
  void ReleaseAll(bool dropOrphans) noexcept;

  // The held table's cells for Destroy, emptied and let go.
  std::unique_ptr<ZYLCellHashTable> TakeHeldCells();

  ZYLSubdCompositeVolume* _federator = nullptr;
  ZYLSubdBoolean _oriVsFederator = ZYLSubdUnset;
  std::unique_ptr<ZYLCellTagHashTable> _held;
  ZYLSubdArrayComponentShellP _components{25};
  ZYLCXShell* _shell = nullptr;
  ZYLSubdBoolean _disconnected = ZYLSubdUnset;
  ZYLSubdBoundingBox* _box = nullptr;
  ZYLSubdArrayCompositeShellP _intersectedWith{4};
  ZYLSubdBoolean _empty = ZYLSubdTrue;
};

#endif
