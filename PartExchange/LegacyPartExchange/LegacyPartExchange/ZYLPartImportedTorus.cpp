/*
 * Makes one torus from the exchange data and keeps it as the element's elementary surface.
 * CreateC2 takes the axis from the torus data and the start direction of U from the surface normal
 * at (0, 0), completes them to a frame, and creates the torus through a wrapper that reports a
 * failure under the torus key.
 */
#include "ZYLPartImportedTorus.h"

#include "ZYLElementarySurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartTrace.h"

ZYLImplementClass(ZYLPartImportedTorus, ZYLPartImportedSurface, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

ZYLPartImportedTorus::ZYLPartImportedTorus() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedTorus");
}

ZYLPartImportedTorus::~ZYLPartImportedTorus() { ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedTorus"); }

void ZYLPartImportedTorus::CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) {
  constexpr const char* kKey = "ZYLPartImportedTorus.Error.Torus";
  try {
    ZYLGeoFactory* factory = FactoryOrMessage();
    if (!factory) return;
    ZYLBaseUnknown_var element = GetElement();
    ZYLIExchangeTorus_var torus(element.Get());
    ZYLIExchangeSurface_var surface(element.Get());
    double o[3] = {0, 0, 0}, a[3] = {0, 0, 0}, n[3] = {0, 0, 0}, major = 0, minor = 0;
    const double at[2] = {0, 0};
    // The element has to answer both interfaces: one gives the radii and axis, the other the
    // normal that fixes where U starts.
    if (!torus || torus->GetTorusData(o, a, major, minor, NULL_var) != S_OK || !surface ||
        surface->GetNormal(1, at, n) != S_OK) {
      Refused(kKey);
      return;
    }
    ZYLPartTracePrint(2, "Create Torus in Part:\n");
    ZYLPartTraceName(element, 4, "Torus to create in Part: %s \n");
    ZYLPartTracePrint(6, "Origine:%f,%f,%f \n", o[0], o[1], o[2]);
    ZYLPartTracePrint(6, "Axe:%f,%f,%f\n", a[0], a[1], a[2]);
    ZYLPartTracePrint(6, "MajorRadius:%f\n", major);
    ZYLPartTracePrint(6, "MinorRadius:%f\n", minor);
    ZYLMathVector z(a), x(n);
    // z is reversed first, and the new x is computed from the reversed z, so these two lines
    // cannot change places.
    if (IsOpposedToGeometry()) {
      z = -z;
      x = z ^ x;
      ZYLPartTracePrint(4, "Torus Axis and Normal inverted Because face inverted IsOpposedToGeometry \n");
    }
    ZYLPartTracePrint(6, "Normale:%f,%f,%f\n", x.GetX(), x.GetY(), x.GetZ());
    // Computed after the reversal so that it fits the final axes: z (0, 0, 1) and x (1, 0, 0) give
    // y (0, 1, 0).
    const ZYLMathVector y = z ^ x;
    double low[2] = {0, 0}, high[2] = {ZYL2PI, ZYL2PI};
    // The result is not tested, since the full turns set above serve when the element has no
    // range.
    ReadParamRange(low, high);
    ZYLSurface* made = MakeOrMessage(kKey, [&]() -> ZYLSurface* {
      return factory->CreateTorus(ZYLMathPoint(o), z, x, y, major, minor, ZYLSurLimits(low[0], low[1], high[0], high[1]));
    });
    if (made) KeepElementary({made}, ioSurfaces, oNU, oNV);
  } catch (ZYLErrorException& e) {
    e.Take()->Throw(__FILE__, __LINE__);
  }
}
