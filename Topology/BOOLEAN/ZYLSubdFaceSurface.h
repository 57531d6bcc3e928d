// ZYLSubdFaceSurface: the subdivision face that stands for one concrete
// face during a boolean (class: the face; support: its surface; domains:
// its loops). The face creates it, owns it and deletes it (ZYLCXFace):
// binding the class neither locks the face nor links back to it, and a
// face surface forgets its class before it goes.
#ifndef ZYLSubdFaceSurface_h
#define ZYLSubdFaceSurface_h

#include "ZYLCGAMEM.h"
#include "ZYLSubdFace.h"

class ZYLSubdFaceSurface : public ZYLSubdBoundingFace {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdFaceSurface() = default;
  explicit ZYLSubdFaceSurface(ZYLSurface* surface) : ZYLSubdBoundingFace(surface) {}
  ~ZYLSubdFaceSurface() override { StoreClass(nullptr); }

  // The face (else 0x2000d) when it differs from the class; it becomes the
  // owner of the domains list.
  void SetClass(ZYLCXCell* cell) override {
    if (cell != GetClass()) StoreClass(cell);
  }

  ZYLSubdBoolean MustBeLogged() override { return ZYLSubdTrue; }
  // False when the concrete face is frozen; LinkBroken (0x2000c) without it.
  ZYLSubdBoolean IsModifiable() override;
};

#endif
