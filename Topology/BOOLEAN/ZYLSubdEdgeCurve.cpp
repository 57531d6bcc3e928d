#include "ZYLSubdEdgeCurve.h"

#include "ZYLSubdAdjacentLink.h"

ZYLCGAMEM_DEFINE_POOL(ZYLSubdEdgeCurve, 200)

ZYLSubdEdgeCurve::~ZYLSubdEdgeCurve() {
  if (_adjacentLinks) ZYLSubdAdjacentLink::DetachAdjacentLinks(this);
}
