// ZYLSubdFaceSurface: the subdivision face that stands for one concrete
// face during a boolean (class: the face; support: its surface; domains:
// its loops).
#ifndef ZYLSubdFaceSurface_h
#define ZYLSubdFaceSurface_h

#include "ZYLCGAMEM.h"
#include "ZYLSubdFace.h"

class ZYLSubdFaceSurface : public ZYLSubdBoundingFace {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLSubdFaceSurface() = default;
  explicit ZYLSubdFaceSurface(ZYLSurface* surface) : ZYLSubdBoundingFace(surface) {}

  ZYLSubdBoolean MustBeLogged() override { return ZYLSubdTrue; }
  // False when the concrete face is frozen; LinkBroken (0x2000c) without it.
  ZYLSubdBoolean IsModifiable() override;
};

#endif
