// ZYLSubdMultiVolume: the occurrence that stands for one whole operand of a
// boolean: all the volumes of one or several bodies (their subdivision
// volumes) and all their skin shells (concrete shells bounding no
// volume). The boolean operator fills one per operand list and drives
// everything through the occurrence drivers: SimplifiedCompatible between
// two multi-volumes for the booleans, SubdivideMulti and SelectMulti for
// relimiting a skin, SubdivideMulti, SelectMultiForSewing and
// AssignToVolumes for sewing, IntersectTopologyMulti alone for the
// intersection test.
//
// Layout, after the occurrence: the volumes (ZYLSubdArrayOccurenceP,
// growth step 2; not owned: each belongs to its concrete volume), the skin
// shells (ZYLSubdArrayCXShellP, growth step 4; not owned), the box (owned,
// the union of the boxes of all volumes and shells, built by FillWithBody),
// the only-3D switch (skin shells handed to the active body on
// isolation instead of being unlinked) and the owner's slot (not owned).
//
// Lifetime: from the per-class pool; created empty, filled once per body,
// used by one operation, then deleted by the operator, by SelectMulti or
// replaced through smart duplication; the destructor empties the owner's
// slot when it still names this multi-volume. The destructor, in a subdivision
// session, removes the interface object of every skin shell that has no
// federator and is not frozen; it never throws (a skin shell without
// container is refused by Isolate, before). Not copyable.
//
// Failures: ZYLSubdInternalError 0x2000d (Abort), 0x20006 (InvalidBoolean),
// 0x20003 (InvalidPosition), 0x20004 (InvalidStatus); only RemoveCuttings
// catches errors (per cell). A DetectConfusion answer other than true or
// false ends the confusion walks with 0x2000d.
#ifndef ZYLSubdMultiVolume_h
#define ZYLSubdMultiVolume_h

#include "ZYLCGAMEM.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdOccurence.h"

class ZYLCXBody;
class ZYLCXShell;
class ZYLSubdVolume;

class ZYLSubdMultiVolume : public ZYLSubdOccurence {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdMultiVolume() = default;
  ~ZYLSubdMultiVolume() override;

  void AddVolume(ZYLSubdVolume* volume);
  void AddShell(ZYLCXShell* shell);
  ZYLSubdArrayOccurenceP& GetVolumes() { return _volumes; }
  ZYLSubdArrayCXShellP& GetShells() { return _shells; }
  void SetOnly3D(int only3D) { _only3D = only3D; }
  // The owner's slot for this multi-volume (null: none): the destructor
  // empties it, so that an owner who hands the multi-volume to a step that
  // may delete it knows what is left to delete.
  void SetOwnerSlot(ZYLSubdMultiVolume** slot) { _ownerSlot = slot; }
  int GetOnly3D() const { return _only3D; }

  // --- filling and the calling sequences (ZYLSubdMultiVolume.cpp and
  // ZYLSubdMultiVolumeSelect.cpp)
  void FillWithBody(ZYLCXBody* body);
  // Whether the two operands meet; with stop, the first shell pair that
  // sets it stops the search.
  ZYLSubdBoolean IntersectTopologyMulti(ZYLSubdMultiVolume* other, int* stop);
  void SubdivideMulti(ZYLSubdMultiVolume* other, ZYLSubdArrayOccurenceP* results, ZYLSubdArrayCXShellP* shells,
                      int keepThis);
  // Deletes other once the selection is done; when it raises, other is
  // not deleted and stays the caller's.
  void SelectMulti(ZYLSubdMultiVolume* other, ZYLSubdArrayOccurenceP* results, ZYLSubdArrayCXShellP* shells,
                   ZYLSubdBoolean side, int eliminate);
  void SelectMultiForSewing(ZYLSubdArrayCXShellP* shells, ZYLSubdArrayIntersectionSkinP* skins);
  void AssignToVolumes(ZYLSubdArrayIntersectionSkinP* skins);
  void RelimitShells(ZYLSubdMultiVolume* other, ZYLSubdArrayIntersectionSkinP* skins);
  // Whether a touched face of the shells holds a line of contact ending
  // inside it (ZYLSubdFace::HoldsLineOfContactEndingInside).
  bool HoldsLineOfContactEndingInside();
  void RelimitShell(ZYLCXShell* shell, ZYLSubdArrayIntersectionSkinP* skins);
  void SelectShell(ZYLCXShell* shell, ZYLSubdArrayIntersectionSkinP* skins);
  void ComputeMissedConfusions(ZYLSubdMultiVolume* other, ZYLSubdArrayIntersectionSkinP* first,
                               ZYLSubdArrayIntersectionSkinP* second);
  void RetrieveLostConfusion(ZYLSubdArrayIntersectionSkinP* skins);
  void RetrieveIS(ZYLSubdArrayIntersectionSkinP* skins);

  // --- occurrence
  // The volumes must be gone (0x2000d); the skin shells are handed to the
  // active body (only 3D) or unlinked and isolated.
  void Isolate() override;
  ZYLCXCell* GetClass() override { return nullptr; }
  ZYLSubdBoundingBox* CalculateBoxOnSupport() override;
  void DisconnectBoundary() override;
  ZYLSubdStatus DisconnectInterior(ZYLSubdArrayOccurenceP* results) override;
  void SubdCheck() override;
  void CleanCompatibleResults(ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean simplify) override;
  void DestroyComposites(ZYLSubdBoolean simplify) override;
  void Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* pieces) override;
  ZYLSubdStatus IsSeparatedByMultiVolume(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  void Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) override;
  ZYLSubdBoolean IsTouched() override { return ZYLSubdTrue; }
  ZYLSubdBoolean IsModifiable() override { return ZYLSubdTrue; }
  ZYLSubdOccurence* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) override;
  void Smartify(ZYLSubdOccurence* other, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) override;
  void IsSmartifiedByMultiVolume(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) override;
  void RemoveCuttings() override;

 private:
  ZYLSubdArrayOccurenceP _volumes{2};
  ZYLSubdArrayCXShellP _shells{4};
  ZYLSubdBoundingBox* _box = nullptr;
  int _only3D = 0;
  ZYLSubdMultiVolume** _ownerSlot = nullptr;
};

#endif
