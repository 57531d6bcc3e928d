/*
 * Makes one cylinder surface from an exchange cylinder, taking the axis and radius from the
 * cylinder data and the zero-angle direction from the surface normal at parameters (0, 0). Default
 * limits are set first and then replaced by the element's own range if it has one. The new surface
 * and the two counts go to the caller through KeepElementary.
 */
#include "ZYLPartImportedCylinder.h"

#include "ZYLCylinder.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartTrace.h"

ZYLImplementClass(ZYLPartImportedCylinder, ZYLPartImportedSurface, ZYLImplementation, "ZYLNull",
                  "LegacyDocExchange");

ZYLPartImportedCylinder::ZYLPartImportedCylinder() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedCylinder");
}

ZYLPartImportedCylinder::~ZYLPartImportedCylinder() {
  ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedCylinder");
}

void ZYLPartImportedCylinder::CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) {
  constexpr const char* kKey = "ZYLPartImportedCylinder.Error.Cylinder";
  try {
    ZYLGeoFactory* factory = FactoryOrMessage();
    if (!factory) return;
    ZYLBaseUnknown_var element = GetElement();
    ZYLIExchangeCylinder_var cylinder(element.Get());
    ZYLIExchangeSurface_var surface(element.Get());
    double o[3] = {0, 0, 0}, a[3] = {0, 0, 0}, n[3] = {0, 0, 0}, radius = 0;
    const double at[2] = {0, 0};
    // Both interfaces of the element are needed: without the normal there is no direction to
    // measure U from, so its failure refuses the cylinder as well.
    if (!cylinder || cylinder->GetCylinderData(o, a, radius, NULL_var) != S_OK || !surface ||
        surface->GetNormal(1, at, n) != S_OK) {
      Refused(kKey);
      return;
    }
    ZYLPartTracePrint(2, "Create Cylinder in Part:\n");
    ZYLPartTraceName(element, 4, "Cylinder to create in Part: %s \n");
    ZYLPartTracePrint(6, "Origine:%f,%f,%f \n", o[0], o[1], o[2]);
    ZYLPartTracePrint(6, "Axe:%f,%f,%f\n", a[0], a[1], a[2]);
    ZYLPartTracePrint(6, "Normale:%f,%f,%f\n", n[0], n[1], n[2]);
    const ZYLMathVector x(n), z(a);
    // Angles grow counter-clockwise about the axis: z = (0,0,1) and x = (1,0,0) give y = (0,1,0).
    const ZYLMathVector y = z ^ x;
    const double size = factory->GetModelSize();
    // Index 0 is U and index 1 is V. With a model size of 1000, the default is a full turn over
    // heights -1000 .. 1000.
    double low[2] = {0, -size}, high[2] = {ZYL2PI, size};
    ReadParamRange(low, high);
    ZYLPartTracePrint(6, "Radius = %f, Axis Start = %f, Axis End = %f\n", radius, low[1], high[1]);
    ZYLPartTracePrint(6, "Angle Start = %f, Angle End = %f \n", low[0], high[0]);
    ZYLSurface* made = MakeOrMessage(kKey, [&]() -> ZYLSurface* {
      // The limits are passed as low corner, then high corner (U, V, U, V), not as one range after
      // the other.
      return factory->CreateCylinder(ZYLMathPoint(o), z, x, y, radius, ZYLSurLimits(low[0], low[1], high[0], high[1]));
    });
    // On null the caller's list and counts stay untouched.
    if (made) KeepElementary({made}, ioSurfaces, oNU, oNV);
  } catch (ZYLErrorException& e) {
    e.Take()->Throw(__FILE__, __LINE__);
  }
}
