// The 3D curves of p-curves and the geometric factory of an object.
//
// ZYLCreatePCurve3DCurve: a p-curve's own 3D curve, made in the factory,
// where the image of the p-curve on its surface is exactly a line or a
// circle with the p-curve's own parameter: a p-line on a plane (a line), a
// p-circle on a plane whose two directions are orthogonal and of one
// length (a circle), a p-line along an iso line of a cylinder (a line
// along the axis, or, when u grows at unit rate, a circle of the
// cylinder's radius), a p-line along an iso line on which the surface is
// affine (a ruling of a ruled surface or of a cone, an iso line across a
// ruled surface between two lines, the generator of a
// tabulated cylinder, and the directrix of a tabulated cylinder or the
// profile of a surface of revolution turned to its fixed angle when that
// curve is a line: a line). The 3D curve takes the p-curve's limits. Every
// other p-curve gives null (nothing created): callers then fit it. The two
// trailing integers are kept for callers (0).
//
// ZYLCreatePCurveToExport: the p-curve to export on surface: a new copy of
// pcurve made in factory that lies on surface with the same parameter
// functions (identity 2D and 1D transformations), so that its limits may
// be set without touching the source. Null for a null argument; raises the
// copy's errors (ZYLKRNError InvalidInput for a kind that cannot be
// copied).
//
// ZYLGeoFactoryOf: the explicit factory (the first made) working on the
// object's container, or null when the object has no container or no such
// factory lives. Factories record themselves while they live.
#ifndef ZYLPCurve3D_h
#define ZYLPCurve3D_h

class ZYLCurve;
class ZYLGeoFactory;
class ZYLKRNContainer;
class ZYLKRNObject;
class ZYLPCurve;
class ZYLSurface;

ZYLCurve* ZYLCreatePCurve3DCurve(const ZYLPCurve* pcurve, ZYLGeoFactory* factory, int reserved1 = 0,
                                 int reserved2 = 0);

ZYLPCurve* ZYLCreatePCurveToExport(const ZYLPCurve* pcurve, ZYLSurface* surface, ZYLGeoFactory* factory);

ZYLGeoFactory* ZYLGeoFactoryOf(const ZYLKRNObject* object);
ZYLGeoFactory* ZYLGeoFactoryOfContainer(const ZYLKRNContainer* container);

// Recording, used by the factories themselves.
void ZYLRecordGeoFactory(ZYLGeoFactory* factory);
void ZYLForgetGeoFactory(ZYLGeoFactory* factory);

#endif
