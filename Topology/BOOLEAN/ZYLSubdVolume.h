// ZYLSubdVolume: the subdivision cell that mirrors a concrete volume: its
// class (a counted reference), its shells with their locations (1
// external, -1 internal; owned by the class) and the coincident volume of
// the other operand (linked both ways). It answers where a point, a face,
// a skin or a shell lies against the volume, takes part in the double
// dispatch of separation, positioning and smartification, carries the
// boolean selection through its composite volume, cuts itself along the
// skins inside it (the 3D disconnection) and builds the volumes of the
// trimmed result.
//
// Lifetime: made by the concrete volume's constructor, CloneSelf,
// ZYLSubdCompositeVolume::BuildVolume and the 3D graph; ends by Isolate or
// LightIsolate and deletion (often through Destroy). The destructor
// clears the confused volume and the class and frees the domains list,
// not the shells; it never throws. The operations that switch the
// subdivision parameters' active body (DuplicateInBody,
// CheckSelfIntersection) put it back on every exit.
//
// Failures: ZYLSubdInternalError 0x2000c, 0x2000d, 0x20003, 0x20006,
// 0x20007; ZYLSubdVolumeSeparatedBySkinIntError 0x20001 (IsSeparatedBySkin,
// always); ZYLSubdCuttingIntError 0x20002 (no future confused volume);
// ZYLTopObInError 16 "TopObInIncompleteSplit" for a skin with free edges
// inside the volume. CutSelfOnSkins and CheckSelfIntersection catch errors
// only to clean up and raise them again: the 3D graph is cleaned without
// its live-count check, the scratch body is removed, and a failure of the
// clean-up itself is disposed of, so that the first error goes through.
// DuplicateInBody deletes a copy that built no volume.
#ifndef ZYLSubdVolume_h
#define ZYLSubdVolume_h

#include "ZYLCGAMEM.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLLists.h"
#include "ZYLMathVector.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdUpperDimContainer.h"

class ZYLCXShell;
class ZYLSubd3DPath;
class ZYLSubdBoundingFace;
class ZYLSubdCompositeShell;
class ZYLSubdCompositeVolume;
class ZYLSubdIntersectionSkin;
ZYLDeclareListPtr(ZYLCell);

class ZYLSubdVolume : public ZYLSubdUpperDimContainer {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdVolume() = default;
  ~ZYLSubdVolume() override;

  int32_t GetDimension() override { return 3; }
  ZYLCXCell* GetClass() override { return _class; }
  ZYLCXCell* RetrieveClass() override { return _class; }
  ZYLSubdOccurence* RetrieveConfusedOccurence() override { return _confused; }

  // The concrete volume (raises 0x2000d when cell is not a volume); it
  // owns the domains list.
  void SetClass(ZYLCXCell* cell);
  const ZYLCXLocatedDomains& GetDomains() const { return _domains; }
  ZYLCXLocatedDomains& GetDomains() { return _domains; }
  // The volume's inventory line (address, number of shells), then its
  // shells one level deeper with their rank as prefix (ZYLKetchup.h,
  // ZYLSubdInventory.cpp).
  void Inventory(int level, const char* prefix) override;
  ZYLSubdVolume* GetConfusedVolume() const { return _confused; }
  void SetConfusedVolume(ZYLSubdVolume* volume) { _confused = volume; }
  // Links both ways (null unlinks).
  void LinkConfusedVolume(ZYLSubdVolume* volume);
  // False when the concrete volume is frozen; LinkBroken (0x2000c)
  // without it.
  ZYLSubdBoolean IsModifiable() override;

  // --- shells
  // The shell takes orientation as its orientation against its federator
  // and location 1 (external) or -1 (internal), then joins the domains
  // under that location. A null shell raises 0x2000d.
  void LinkExternalShell(ZYLCXShell* shell, ZYLSubdBoolean orientation);
  void LinkInternalShell(ZYLCXShell* shell, ZYLSubdBoolean orientation);
  // The shell forgets its federator and leaves the domains (a shell not
  // held changes nothing more). A null shell raises 0x2000d.
  void UnlinkExternalShell(ZYLCXShell* shell);
  void UnlinkInternalShell(ZYLCXShell* shell);

  // --- smart duplication (ZYLSubdSmartDuplicate.cpp)
  // Checks first: a null body, no class, a confused volume or no shell
  // raise ZYLSubdInternalError 0x2000d. A frozen class: a new subdivision
  // volume of the class's duplicate with the shells' duplicates (each
  // with its location and orientation against its federator) and this
  // one's contents. Otherwise this one, its shells that changed swapped.
  // A shell's duplicate that is not a shell raises 0x2000d, a location
  // other than 1 or -1 0x20007.
  ZYLSubdOccurence* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) override;

  // --- occurrence (ZYLSubdVolume.cpp)
  // A new concrete volume in the active body, answered as its subdivision
  // volume.
  ZYLSubdOccurence* CloneSelf() override;
  void Isolate() override;
  // As Isolate, with the light isolation of the shells.
  void LightIsolate();
  void Destroy(ZYLSubdArrayOccurenceP* pieces) override;
  ZYLSubdBoundingBox* CalculateBoxOnSupport() override;
  void DisconnectBoundary() override;
  ZYLSubdStatus DisconnectInterior(ZYLSubdArrayOccurenceP* pieces) override;
  void SubdCheck() override;
  // Check-up: its shells' check-ups (CheckUpTopo/ZYLSubdFaceCheckUp.cpp).
  void CheckUp(class ZYLCX_CHECKUP* reporter) override;
  void ToggleSelection() override;
  ZYLSubdBoolean RetrieveSelection() override;
  void SetSelection(ZYLSubdBoolean selection) override;
  void LogInJournal(ZYLCXBody* body, int itemType, ZYLSubdArrayOccurenceP& occurrences) override;
  ZYLSubdBoolean IsTouched() override;
  // 1 when a shell carries the kernel's touched mark, -1 otherwise.
  ZYLSubdBoolean BoundaryIsTouched();
  ZYLCXShell* GetFirstShell();
  // Does nothing.
  void CloseBoundary() {}
  // A new shell of the active body linked to a new composite shell.
  ZYLCXShell* CloneBoundary();
  ZYLSubdBoolean RetrieveConfusionRelativeOri();
  void RetrieveIS(ZYLSubdArrayIntersectionSkinP& skins);
  void UpdateLinks(int flag);
  void Flatten();

  // --- double dispatch (ZYLSubdVolume.cpp)
  void Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* pieces) override;
  ZYLSubdStatus IsSeparatedByVolume(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  // Always ZYLSubdVolumeSeparatedBySkinIntError 0x20001: a volume is the
  // operand that receives a skin.
  ZYLSubdStatus IsSeparatedBySkin(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) override;
  void Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) override;
  void Smartify(ZYLSubdOccurence* other, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) override;
  void IsSmartifiedByVolume(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) override;
  void IsSmartifiedBySkin(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) override;

  // --- positions (ZYLSubdVolumePositions.cpp)
  ZYLSubdPosition CalculatePosition(ZYLMathPoint& point);
  ZYLSubdPosition CalculatePosition(ZYLSubdBoundingFace* face, ZYLSubdBoolean side);
  ZYLSubdPosition AccurateCalculatePosition(ZYLSubdBoundingFace* face);
  ZYLSubdPosition CalculatePosition(ZYLSubdIntersectionSkin* skin);
  ZYLSubdPosition CalculatePosition(ZYLCXShell* shell);
  ZYLSubdPosition RetrievePositionVs3DDisconnector() override;
  void EvaluateXYZPointOnBoundary(ZYLMathPoint& point);
  ZYLSubdVolume* FindFutureConfusedVolume();
  ZYLSubdVolume* IdentifyConfusedVolume();

  // --- composites, 3D disconnection and result (ZYLSubdVolumeComposites.cpp)
  ZYLSubdCompositeVolume* RetrieveCompositeVolume();
  ZYLSubdCompositeVolume* CreateCompositeVolume();
  int32_t GetNbComponents();
  void CleanCompatibleResults(ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean keep) override;
  void DestroyComposites(ZYLSubdBoolean simplify) override;
  void SimplifyConfusion() override;
  ZYLSubdCompositeVolume* DisjointComposite();
  void RetrieveAdjacentTrimmedOccurences(ZYLSubdArrayOccurenceP& volumes) override;
  void PropagateManifolds(ZYLCXDomain* lump, ZYLSubdArrayOccurenceP* filter) override;
  void BuildTrimmedOccurence(ZYLBody* body, ZYLDomain* domain, ZYLSubdArrayOccurenceP& volumes,
                             ZYLSubdArrayOccurenceP& results) override;
  ZYLSubdOccurence* DuplicateInBody(ZYLCXBody* body) override;
  void Create3DGraphObjects(ZYLSubdArray3DConnectorP* connectors, ZYLSubd3DPath* path);
  ZYLSubdStatus CutSelfOnSkins(ZYLSubdArrayOccurenceP* pieces);
  // 1 when two faces of the shells intersect geometrically, else -1.
  ZYLSubdBoolean CheckSelfIntersection(ZYLListPtrZYLCell* faces, int stopAtFirst);

 private:
  // The index-th domain when it is a shell (else null), with its location.
  ZYLCXShell* ShellAt(int32_t index, short* location = nullptr) const;
  // Calls visit on every domain that is a shell, in domain order.
  template <class Visit>
  void ForEachShell(Visit visit) {
    for (int32_t i = 0; i < _domains.Size(); ++i)
      if (ZYLCXShell* shell = ShellAt(i)) visit(shell);
  }
  // Isolate (light 0) and LightIsolate (light 1).
  void IsolateWith(int light);
  // The composite volume; none raises 0x2000d at line.
  ZYLSubdCompositeVolume* RequiredCompositeVolume(int line);
  // The composite shell of shell; none raises 0x2000d at line.
  ZYLSubdCompositeShell* RequiredComposite(ZYLCXShell* shell, int line);
  void LinkShell(ZYLCXShell* shell, ZYLSubdBoolean orientation, short location, int line);
  void UnlinkShell(ZYLCXShell* shell, int line);
  ZYLSubdVolume* _confused = nullptr;
  ZYLCXCell* _class = nullptr;
  ZYLCXLocatedDomains _domains;
};

#endif
