// The solid a cylinder, a cone, a sphere or a torus bounds, moved by an
// offset along its normal: what an end up to such a surface is trimmed by.
//
// ZYLTopSurfaceSolid (factory, surface, offset, at, along, box) answers a new body of
// the factory: the revolution (ZYLTopRevol) of the surface's profile about
// its axis, a whole turn: a cylinder's rectangle from the axis out to the
// radius over the heights of the box's corners and a margin, a sphere's
// half disc, a torus's disc, a cone's trapezium from the axis out to its
// nappe holding the reference circle (cut at the apex, moved by the offset
// across the axis by offset / cos of the half angle) over the box's
// heights; the radius (a torus's minor one) moved by the
// offset along the way along runs at the point at, where a ray meets the
// surface (larger where the ray leaves the solid, smaller where it enters).
// Null for another surface, or when the offset leaves no radius.
// Lifetime: the body and its profile belong to the factory; the caller
// removes the body (its profile is removed here).
// Failures: the revolution's errors pass.
#ifndef ZYLTopSurfaceSolid_h
#define ZYLTopSurfaceSolid_h

#include "ZYLMathBox.h"

class ZYLBody;
class ZYLGeoFactory;
class ZYLSurface;

ZYLBody* ZYLTopSurfaceSolid(ZYLGeoFactory* iFactory, ZYLSurface* iSurface, double iOffset, const ZYLMathPoint& iAt,
                            const ZYLMathVector& iAlong, const ZYLMathBox& iBox);

#endif
