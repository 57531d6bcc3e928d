#include "ZYLSubdEdgeCurve.h"

ZYLCGAMEM_DEFINE_POOL(ZYLSubdEdgeCurve, 200)
