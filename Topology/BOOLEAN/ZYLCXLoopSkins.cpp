// A loop's part in the growth of an intersection skin against the 3D
// disconnector.
#include "ZYLCXDomain.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLCXLoopSkinsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLCXLoop";

}  // namespace

ZYLSubdBoolean ZYLCXEdgeDomain::AddAdjacentFacesVs3DDisconnector(ZYLSubdIntersectionSkin*, ZYLCXShell*) {
  ZYLSubdInternalRaise(ZYLSubdErrToDo, ZYLCXLoopSkinsSource, __LINE__);
}
