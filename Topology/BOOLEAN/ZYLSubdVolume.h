// ZYLSubdVolume: the subdivision cell that mirrors a concrete volume: its
// class (a counted reference), its shells with their locations (1
// external, -1 internal; owned by the class) and the coincident volume of
// the other operand (linked both ways).
#ifndef ZYLSubdVolume_h
#define ZYLSubdVolume_h

#include "ZYLCGAMEM.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLSubdUpperDimContainer.h"

class ZYLCXShell;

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

 private:
  void LinkShell(ZYLCXShell* shell, ZYLSubdBoolean orientation, short location, int line);
  void UnlinkShell(ZYLCXShell* shell, int line);
  ZYLSubdVolume* _confused = nullptr;
  ZYLCXCell* _class = nullptr;
  ZYLCXLocatedDomains _domains;
};

#endif
