// ZYLSubdComponentShell: one oriented use of an intersection skin by a
// composite shell (ZYLSubdCompositeShell): it binds the skin to the
// composite with the skin's orientation in it.
//
// Layout: the composite shell, the skin (shared topology) and the
// orientation versus the composite (ZYLSubdBoolean, unset 2). Nothing is
// owned. The composite lists the component, the skin lists it among its
// sharings: the three links are made and broken together.
//
// Lifetime: from the per-class pool; created and deleted by the composite
// shells and the skins. The destructor clears both pointers, deletes
// nothing and never throws. Not copyable.
//
// Failures: ZYLSubdInternalError 0x2000c (LinkBroken), 0x2000d (Abort),
// 0x20006 (InvalidBoolean), source "...\BOOLEAN.m\src\ZYLSubdComponentShell".
#ifndef ZYLSubdComponentShell_h
#define ZYLSubdComponentShell_h

#include "ZYLCGAMEM.h"
#include "ZYLSubdEnums.h"

class ZYLSubdCompositeShell;
class ZYLSubdIntersectionSkin;
class ZYLSubdUpperDimContainer;

class ZYLSubdComponentShell {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdComponentShell() = default;
  virtual ~ZYLSubdComponentShell();
  ZYLSubdComponentShell(const ZYLSubdComponentShell&) = delete;
  ZYLSubdComponentShell& operator=(const ZYLSubdComponentShell&) = delete;

  ZYLSubdCompositeShell* GetComposite() const { return _composite; }
  void SetComposite(ZYLSubdCompositeShell* composite) { _composite = composite; }
  ZYLSubdIntersectionSkin* GetSharedTopology() const { return _shared; }
  void SetSharedTopology(ZYLSubdIntersectionSkin* skin) { _shared = skin; }
  ZYLSubdBoolean GetOriVsComposite() const { return _oriVsComposite; }
  void SetOriVsComposite(ZYLSubdBoolean orientation) { _oriVsComposite = orientation; }

  // The skin's orientation against the material of the volume that the
  // composite bounds (through the CX shell's federator when the composite
  // has a shell, else through its composite federator).
  ZYLSubdBoolean RetrieveOriVsMaterial();
  // The federator of the CX shell of another composite using the same skin
  // with orientation side times this component's, or null.
  ZYLSubdUpperDimContainer* IdentifyConfusedFederator(ZYLSubdBoolean side);

 private:
  ZYLSubdCompositeShell* _composite = nullptr;
  ZYLSubdIntersectionSkin* _shared = nullptr;
  ZYLSubdBoolean _oriVsComposite = ZYLSubdUnset;
};

#endif
