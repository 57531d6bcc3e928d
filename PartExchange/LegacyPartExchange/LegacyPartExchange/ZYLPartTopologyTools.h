// Small services of the imported topology (edges, faces, relimitation):
// curve lengths, quiet removal from the container, a p-curve's surface
// parameters and the current dump face record.
#ifndef ZYLPartTopologyTools_h
#define ZYLPartTopologyTools_h

#include "ZYLBaseUnknown.h"
#include "ZYLGeoParams.h"
#include "ZYLGeometry.h"

#include <cstdint>
#include <string>

class ZYLBody;
class ZYLCurve;
class ZYLDXDumpFace;
class ZYLGeoFactory;
class ZYLKRNObject;
class ZYLPCurve;

// The arc length of the curve within its limits (0 for none or empty
// limits).
double ZYLPartLength(ZYLGeoFactory* iFactory, ZYLCurve* iCurve);
// Removes the object (its dependencies kept); errors of the removal are
// dropped; null does nothing.
void ZYLPartRemove(ZYLGeoFactory* iFactory, ZYLKRNObject* iObject);
inline void ZYLPartRemove(ZYLGeoFactory* iFactory, ZYLGeometricObject* iObject) {
  ZYLPartRemove(iFactory, static_cast<ZYLKRNObject*>(iObject));
}
// The seams of the body's faces whose two uses lie on one side: an edge
// used twice by a face (once each way) along a closed side of its surface
// must have two p-curves apart in the face's parameters, one on each side
// of the seam; both on one side leave the face's domain open on the
// other. Counts the edges offending (0 for null).
int ZYLPartSeamUsesOnOneSide(ZYLBody* iBody);
// The surface parameters of the p-curve at the parameter.
ZYLSurParam ZYLPartUVAt(const ZYLPCurve* iPCurve, double iParam);
// The dump's current face record when the dump is on, else null.
ZYLDXDumpFace* ZYLPartDumpFace();
// A handler on a geometric object (empty for null).
inline ZYLBaseUnknown_var ZYLPartHandler(ZYLGeometricObject* iObject) {
  return ZYLBaseUnknown_var(iObject ? static_cast<ZYLBaseUnknown*>(static_cast<ZYLGeometry*>(iObject)) : nullptr);
}

// Records an edge cause on the dump's face record when the dump is on.
void ZYLPartEdgeCause(int iCode);
// The element's name (its second name when it has none), "" without
// properties.
std::string ZYLPartNameOf(const ZYLBaseUnknown_var& iElement);
// The element's identifier (its tag), 0 without properties.
int64_t ZYLPartIdOf(const ZYLBaseUnknown_var& iElement);
// Empties and deletes a list the caller owns (null does nothing).
void ZYLPartFreeList(ZYLListValZYLBaseUnknown_var* iList);

#endif
