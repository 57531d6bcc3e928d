/*
 * Defines the identifiers of the exchange interfaces declared in the model, curve, surface and
 * topology headers. ZYLExchangeIID puts its number both into the first field and into the last
 * byte, and the other fields are the same for the whole family. Numbers must therefore differ, and
 * must fit the last byte, so 255 is the highest.
 */
#include "ZYLIExchangeTopology.h"

#include "ZYLMetaClass.h"

// The identifiers of the exchange interfaces: one family, numbered in the
// order the interfaces are declared.
#define ZYLExchangeIID(n) {0x3c7d5e00u + (n), 0x2b19, 0x4e6a, {0x8f, 0x41, 0x6d, 0x0b, 0x93, 0x5a, 0x17, (n)}}
// The number 1 gives a first field of 0x3c7d5e01 and a last byte of 0x01.
ZYLDefineInterface(ZYLIExchangeInterface, ZYLExchangeIID(1));
ZYLDefineInterface(ZYLIExchangeElement, ZYLExchangeIID(2));
ZYLDefineInterface(ZYLIExchangeProperty, ZYLExchangeIID(3));
// Numbers 4 to 15 are the points and curves. Callers compiled with an identifier find the
// interface by it, so give a new interface the next free number and do not renumber.
ZYLDefineInterface(ZYLIExchangePoint, ZYLExchangeIID(4));
ZYLDefineInterface(ZYLIExchangeCurve, ZYLExchangeIID(5));
ZYLDefineInterface(ZYLIExchangeLine, ZYLExchangeIID(6));
ZYLDefineInterface(ZYLIExchangeCircle, ZYLExchangeIID(7));
ZYLDefineInterface(ZYLIExchangeEllipse, ZYLExchangeIID(8));
ZYLDefineInterface(ZYLIExchangeParabola, ZYLExchangeIID(9));
ZYLDefineInterface(ZYLIExchangeHyperbola, ZYLExchangeIID(10));
ZYLDefineInterface(ZYLIExchangeBSplineCurve, ZYLExchangeIID(11));
ZYLDefineInterface(ZYLIExchangeCompositeCurve, ZYLExchangeIID(12));
ZYLDefineInterface(ZYLIExchangeOffsetCurve, ZYLExchangeIID(13));
ZYLDefineInterface(ZYLIExchangePolyLine, ZYLExchangeIID(14));
ZYLDefineInterface(ZYLIExchangePCurve, ZYLExchangeIID(15));
// Numbers 16 to 26 are the surfaces, from the general interface to the particular shapes.
ZYLDefineInterface(ZYLIExchangeSurface, ZYLExchangeIID(16));
ZYLDefineInterface(ZYLIExchangeBSplineSurface, ZYLExchangeIID(17));
ZYLDefineInterface(ZYLIExchangePlane, ZYLExchangeIID(18));
ZYLDefineInterface(ZYLIExchangeCylinder, ZYLExchangeIID(19));
ZYLDefineInterface(ZYLIExchangeCone, ZYLExchangeIID(20));
ZYLDefineInterface(ZYLIExchangeSphere, ZYLExchangeIID(21));
ZYLDefineInterface(ZYLIExchangeTorus, ZYLExchangeIID(22));
ZYLDefineInterface(ZYLIExchangeSurfaceOfRevolution, ZYLExchangeIID(23));
ZYLDefineInterface(ZYLIExchangeTabulatedCylinder, ZYLExchangeIID(24));
ZYLDefineInterface(ZYLIExchangeRuledSurface, ZYLExchangeIID(25));
ZYLDefineInterface(ZYLIExchangeOffsetSurface, ZYLExchangeIID(26));
// Numbers 27 to 37 are the topology and the structures above it.
ZYLDefineInterface(ZYLIExchangeVertex, ZYLExchangeIID(27));
ZYLDefineInterface(ZYLIExchangeEdge, ZYLExchangeIID(28));
ZYLDefineInterface(ZYLIExchangeEdgeUse, ZYLExchangeIID(29));
ZYLDefineInterface(ZYLIExchangeLoop, ZYLExchangeIID(30));
ZYLDefineInterface(ZYLIExchangeFace, ZYLExchangeIID(31));
ZYLDefineInterface(ZYLIExchangeTrimmedSurface, ZYLExchangeIID(32));
ZYLDefineInterface(ZYLIExchangeShell, ZYLExchangeIID(33));
ZYLDefineInterface(ZYLIExchangeVolume, ZYLExchangeIID(34));
ZYLDefineInterface(ZYLIExchangeSurfaceBody, ZYLExchangeIID(35));
ZYLDefineInterface(ZYLIExchangeDitto, ZYLExchangeIID(36));
// Last number in use: 37 is 0x25, so the first field is 0x3c7d5e25. The next free one is 38.
ZYLDefineInterface(ZYLIExchangeGroup, ZYLExchangeIID(37));
