// ZYLSubdCompositeVolume: the abstract counterpart of a volume of the
// result: one external composite shell and any number of internal ones
// (ZYLSubdCompositeShell), each bound with an orientation. Made from the
// subdivision volumes the cutting produced, it carries the boolean
// selection, is merged with its neighbours when the skin between them is
// not kept (SelectComplementary) and is turned back into subdivision and
// concrete volumes of the result (BuildVolume, Connections).
//
// Layout, in order: the external composite shell; the internal composite
// shells (ZYLSubdArrayCompositeShellP, capacity 4); the selection (1); the
// has-adjacent-composites flag (-1); the manifold (the lump of the result
// that gathers the volume, not owned); the is-in-intersection flag (-1).
// Linking and unlinking set both sides (each bound shell answers this
// volume from GetCompositeFederator).
//
// Lifetime: from the per-class pool. The composite volume owns its shells
// for Destroy, Reset and SelectComplementary, which delete them; Isolate
// only breaks the links. The destructor clears the external pointer and
// the manifold and frees the array, deleting no shell; it never throws.
// Not copyable.
//
// Failures: ZYLSubdInternalError 0x2000d (Abort), 0x20006 (InvalidBoolean);
// source "...\BOOLEAN.m\src\ZYLSubdCompositeVolume"; not caught.
#ifndef ZYLSubdCompositeVolume_h
#define ZYLSubdCompositeVolume_h

#include "ZYLCGAMEM.h"
#include "ZYLSubdArray.h"

class ZYLCXDomain;
class ZYLSubd3DPath;
class ZYLSubdCompositeShell;
class ZYLSubdVolume;

class ZYLSubdCompositeVolume {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdCompositeVolume() = default;
  virtual ~ZYLSubdCompositeVolume();
  ZYLSubdCompositeVolume(const ZYLSubdCompositeVolume&) = delete;
  ZYLSubdCompositeVolume& operator=(const ZYLSubdCompositeVolume&) = delete;

  ZYLSubdCompositeShell* GetExternalCompositeShell() const { return _external; }
  ZYLSubdArrayCompositeShellP& GetInternalCompositeShells() { return _internals; }
  ZYLSubdBoolean RetrieveSelection() const { return _selection; }
  void SetSelection(ZYLSubdBoolean selection) { _selection = selection; }
  ZYLSubdBoolean GetHasAdjacentComposites() const { return _hasAdjacentComposites; }
  void SetHasAdjacentComposites(ZYLSubdBoolean value) { _hasAdjacentComposites = value; }
  ZYLCXDomain* GetManifold() const { return _manifold; }
  void SetManifold(ZYLCXDomain* manifold) { _manifold = manifold; }
  ZYLSubdBoolean IsInIntersection() const { return _isInIntersection; }
  void SetIsInIntersection(ZYLSubdBoolean value) { _isInIntersection = value; }

  // --- links
  // A second external shell raises 0x2000d.
  void LinkExternalCompositeShell(ZYLSubdCompositeShell* shell, ZYLSubdBoolean orientation);
  // A shell other than the external one raises 0x2000d.
  void UnlinkExternalCompositeShell(ZYLSubdCompositeShell* shell);
  void LinkInternalCompositeShell(ZYLSubdCompositeShell* shell, ZYLSubdBoolean orientation);
  // Unbinds every shell, deleting none.
  void Isolate();
  // Destroys (simplify) and deletes every shell, also when one teardown
  // fails (the first failure goes on once all are freed).
  void Destroy(ZYLSubdBoolean simplify);
  // Every shell's HoldCellsToSimplify.
  void HoldCellsToSimplify();
  // Isolates and deletes every shell, also when one isolation fails (the
  // first failure goes on once all are freed).
  void Reset();

  // --- forwards to the shells
  void ToggleSelection();
  void RetrieveImmersedIS(ZYLSubdArrayIntersectionSkinP& skins);
  void CleanScarTwin();
  void RetrieveAdjacentCompositeVolumes(ZYLSubdArrayCompositeVolumeP& volumes);
  void Create3DGraphObjects(ZYLSubdArray3DConnectorP* connectors, ZYLSubd3DPath* path, int flag);

  ZYLSubdBoolean CalculateHasAdjacentComposites();
  // Takes over other's content across shell, a composite shell of other
  // whose skin is removed; other and shell are deleted.
  void SelectComplementary(ZYLSubdCompositeVolume* other, ZYLSubdCompositeShell* shell);
  ZYLSubdVolume* BuildVolume();
  ZYLSubdVolume* RetrieveVolume();
  void Connections();
  ZYLSubdCompositeVolume* BuildCopy();
  void Dump();

 private:
  // The external shell; none raises 0x2000d.
  ZYLSubdCompositeShell* External();

  ZYLSubdCompositeShell* _external = nullptr;
  ZYLSubdArrayCompositeShellP _internals{4};
  ZYLSubdBoolean _selection = ZYLSubdTrue;
  ZYLSubdBoolean _hasAdjacentComposites = ZYLSubdFalse;
  ZYLCXDomain* _manifold = nullptr;
  ZYLSubdBoolean _isInIntersection = ZYLSubdFalse;
};

#endif
