/*
 * Reads an exchange sphere's centre, radius, axis and reference direction, completes them to a
 * frame and has the factory build the surface within the element's parameter range. A successful
 * sphere is handed to KeepElementary as a 1 x 1 grid; every refusal ends with a message and leaves
 * the output list as it was.
 */
#include "ZYLPartImportedSphere.h"

#include "ZYLElementarySurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartTrace.h"

ZYLImplementClass(ZYLPartImportedSphere, ZYLPartImportedSurface, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

ZYLPartImportedSphere::ZYLPartImportedSphere() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedSphere");
}

ZYLPartImportedSphere::~ZYLPartImportedSphere() {
  ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedSphere");
}

void ZYLPartImportedSphere::CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) {
  constexpr const char* kKey = "ZYLPartImportedSphere.Error.Sphere";
  try {
    ZYLGeoFactory* factory = FactoryOrMessage();
    if (!factory) return;
    ZYLBaseUnknown_var element = GetElement();
    ZYLIExchangeSphere_var sphere(element.Get());
    double c[3] = {0, 0, 0}, a[3] = {0, 0, 0}, r[3] = {0, 0, 0}, radius = 0;
    // The tests run in order, so the reference direction is asked for only once the sphere data
    // has been read.
    if (!sphere || sphere->GetSphereData(c, radius, a, NULL_var) != S_OK || sphere->GetSphereInfo(r) != S_OK) {
      Refused(kKey);
      return;
    }
    ZYLPartTracePrint(2, "Create Sphere in Part:\n");
    ZYLPartTraceName(element, 4, "Sphere to create in Part:%s\n");
    ZYLPartTracePrint(6, "Origine:%f,%f,%f \n", c[0], c[1], c[2]);
    ZYLPartTracePrint(6, "Axe:%f,%f,%f\n", a[0], a[1], a[2]);
    ZYLPartTracePrint(6, "Radius:%f\n", radius);
    ZYLPartTracePrint(6, "RefDirection:%f,%f,%f\n", r[0], r[1], r[2]);
    const ZYLMathVector x(r), z(a);
    // The cross product completes a right-handed frame: axis (0,0,1) and reference (1,0,0) give y
    // = (0,1,0).
    const ZYLMathVector y = z ^ x;
    double low[2] = {0, -ZYLPIBY2}, high[2] = {ZYL2PI, ZYLPIBY2};
    ReadParamRange(low, high);
    ZYLPartTracePrint(6, "Meridian Start = %f, Meridian End = %f\n", low[0], high[0]);
    ZYLPartTracePrint(6, "Parallel Start = %f, ParallelEnd = %f \n", low[1], high[1]);
    ZYLSurface* made = MakeOrMessage(kKey, [&]() -> ZYLSurface* {
      // The limits take both low bounds first, then both high ones, while low and high each hold U
      // then V.
      return factory->CreateSphere(ZYLMathPoint(c), z, x, y, radius, ZYLSurLimits(low[0], low[1], high[0], high[1]));
    });
    if (made) KeepElementary({made}, ioSurfaces, oNU, oNV);
  } catch (ZYLErrorException& e) {
    // Factory errors are already consumed by MakeOrMessage, so what arrives here comes from the
    // other steps and goes on to the caller.
    e.Take()->Throw(__FILE__, __LINE__);
  }
}
