/*
 * Gives the exchange the position of three kinds of modeler point. One base method reads the
 * coordinates for all of them, and the derived classes differ in the late type they extend and the
 * class name they pass up for the run's messages. The cartesian point also answers the property
 * interface by forwarding each question to a property member, built from a constant kind.
 */
#include "ZYLPartExportedPoints.h"

#include "ZYLIExchangeCurves.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"
#include "ZYLPoint.h"

// Registered without a creation function, as only the derived classes are meant to be
// instantiated.
ZYLImplementClassNoCreate(ZYLPartExportedPoint, ZYLExtensionAdapter, ZYLImplementation, "ZYLNull",
                          "LegacyDocExchange");
ZYLImplementClass(ZYLPartExportedCartesianPoint, ZYLPartExportedPoint, ZYLDataExtension, "ZYLCartesianPointKRN",
                  "LegacyDocExchange");
ZYLImplementClass(ZYLPartExportedPointOnCurve, ZYLPartExportedPoint, ZYLDataExtension, "ZYLPointOnCurveKRN",
                  "LegacyDocExchange");
ZYLImplementClass(ZYLPartExportedPointOnSurface, ZYLPartExportedPoint, ZYLDataExtension, "ZYLPointOnSurfaceKRN",
                  "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangePoint, ZYLPartExportedCartesianPoint);
// The property interface is bound for the cartesian point alone; the other two answer only for
// their position.
ZYLBindInterface(ZYLIExchangeProperty, ZYLPartExportedCartesianPoint);
ZYLBindInterface(ZYLIExchangePoint, ZYLPartExportedPointOnCurve);
ZYLBindInterface(ZYLIExchangePoint, ZYLPartExportedPointOnSurface);

namespace {
const ZYLPartExportedKind kCartesianPointKind{"ZYLPartExportedCartesianPoint", "ZYLCartesianPoint", 0, 0, 1};
}  // namespace

HRESULT ZYLPartExportedPoint::GetPointData(double oPoint[3]) {
  return ZYLPartExportedRun("GetPointData", _class, 0, [&]() -> HRESULT {
    // The point starts at the origin so that a failed cast below still writes defined coordinates.
    ZYLMathPoint p(0.0, 0.0, 0.0);
    if (auto* point = dynamic_cast<ZYLPoint*>(GetImpl(0))) p = point->GetMathPoint();
    oPoint[0] = p.GetX(), oPoint[1] = p.GetY(), oPoint[2] = p.GetZ();
    return S_OK;
  });
}

ZYLPartExportedCartesianPoint::ZYLPartExportedCartesianPoint()
    : ZYLPartExportedPoint("ZYLPartExportedCartesianPoint"), _property(kCartesianPointKind) {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedCartesianPoint");
}

// The handle is made anew from the extended object at each call and passed to the property
// questions that concern this particular point, such as colour, visibility, label and tag. Name,
// type name and type are asked without it.
ZYLBaseUnknown_var ZYLPartExportedCartesianPoint::Object() const { return ZYLBaseUnknown_var(GetImpl(0)); }
char* ZYLPartExportedCartesianPoint::GetName() { return _property.GetName(); }
HRESULT ZYLPartExportedCartesianPoint::GetColor(double& oRed, double& oGreen, double& oBlue) {
  return _property.GetColor(Object(), oRed, oGreen, oBlue);
}
short ZYLPartExportedCartesianPoint::GetShow() { return _property.GetShow(Object()); }
HRESULT ZYLPartExportedCartesianPoint::GetTypeName(ZYLUnicodeString& oName) { return _property.GetTypeName(oName); }
HRESULT ZYLPartExportedCartesianPoint::GetType(int& oType) { return _property.GetType(oType); }
char* ZYLPartExportedCartesianPoint::GetLabel() { return _property.GetLabel(Object()); }
HRESULT ZYLPartExportedCartesianPoint::GetTag(int& oTag) { return _property.GetTag(Object(), oTag); }

// Adds no behaviour of its own; GetPointData comes from the base, which uses this name when it
// runs.
ZYLPartExportedPointOnCurve::ZYLPartExportedPointOnCurve() : ZYLPartExportedPoint("ZYLPartExportedPointOnCurve") {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedPointOnCurve");
}

ZYLPartExportedPointOnSurface::ZYLPartExportedPointOnSurface()
    : ZYLPartExportedPoint("ZYLPartExportedPointOnSurface") {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedPointOnSurface");
}
