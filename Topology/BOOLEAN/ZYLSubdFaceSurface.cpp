#include "ZYLSubdFaceSurface.h"

#include "ZYLCXCell.h"
#include "ZYLTopologyErrors.h"

ZYLSubdBoolean ZYLSubdFaceSurface::IsModifiable() {
  ZYLCXCell* face = GetClass();
  if (!face) Raise(ZYLSubdErrLinkBroken, 12);
  return face->IsFrozen() ? ZYLSubdFalse : ZYLSubdTrue;
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdFaceSurface, 100)
