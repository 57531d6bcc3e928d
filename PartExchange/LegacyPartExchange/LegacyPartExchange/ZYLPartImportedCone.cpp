/*
 * Reads an exchange cone, turns its data to a frame whose Z axis runs the way the cone widens, and
 * creates one surface, or two when the height range crosses the apex. The steps depend on their
 * order: the half angle is made positive before the apex distance is computed, and the ranges are
 * turned before they are compared with that distance. Finished surfaces reach the caller's list
 * and counts through KeepElementary.
 */
#include "ZYLPartImportedCone.h"

#include "ZYLElementarySurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartTrace.h"

#include <cmath>

ZYLImplementClass(ZYLPartImportedCone, ZYLPartImportedSurface, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

ZYLPartImportedCone::ZYLPartImportedCone() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedCone");
}

ZYLPartImportedCone::~ZYLPartImportedCone() { ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedCone"); }

void ZYLPartImportedCone::CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) {
  constexpr const char* kKey = "ZYLPartImportedCone.Error.Cone";
  try {
    ZYLGeoFactory* factory = FactoryOrMessage();
    if (!factory) return;
    ZYLBaseUnknown_var element = GetElement();
    ZYLIExchangeCone_var cone(element.Get());
    ZYLIExchangeSurface_var surface(element.Get());
    double o[3] = {0, 0, 0}, a[3] = {0, 0, 0}, ref[3] = {0, 0, 0}, radius = 0, half = 0, a0 = 0, a1 = 0;
    int expanding = 1;
    if (!cone || cone->GetAllConeData(o, a, radius, half, expanding, a0, a1, NULL_var, ref) != S_OK) {
      Refused(kKey);
      return;
    }
    double position[3] = {0, 0, 0};
    const double at[2] = {0, 0};
    // The point at parameters (0, 0) serves the trace only; the cone does not depend on it.
    if (surface) surface->GetPointAtParam(1, at, position);
    ZYLPartTracePrint(2, "Create Cone in Part:\n");
    ZYLPartTraceName(element, 4, "Cone to create in Part:%s\n");
    ZYLPartTracePrint(6, "Radius = %f, Half Angle = %f, Is Expanding = %d\n", radius, half, expanding);
    ZYLPartTracePrint(6, "Angle Start = %f, Angle End = %f \n", a0, a1);
    ZYLPartTracePrint(6, "Origine:%f,%f,%f \n", o[0], o[1], o[2]);
    ZYLPartTracePrint(6, "Axe:%f,%f,%f\n", a[0], a[1], a[2]);
    ZYLPartTracePrint(6, "Axe Perpendicular:%f,%f,%f\n", ref[0], ref[1], ref[2]);
    ZYLPartTracePrint(6, "Position:%f,%f,%f\n", position[0], position[1], position[2]);
    // A cone that narrows along its axis (a negative half angle, the
    // expanding flag 0) is the cone of the opposite half angle on the
    // reversed axis, its angles and rule lengths turned with the axis.
    const bool narrowing = half < 0.0 && expanding == 0;
    // A half angle of -0.5 with flag 0 becomes 0.5; a negative one with another flag stays
    // negative and is refused below.
    if (narrowing) half = -half;
    // The apex distance r / tan(half angle) needs a half angle strictly
    // between 0 and a right angle.
    if (!(half > 0.0 && half < ZYLPIBY2)) {
      // The test is written as a negation so that a NaN half angle is refused too.
      Refused(kKey);
      return;
    }
    const ZYLMathPoint origin(o);
    const ZYLMathVector x(ref);
    ZYLMathVector z(a);
    if (expanding == 0) z = -z;
    // Computed after the reversal of z so that the frame stays right-handed: x = (1,0,0) with z =
    // (0,0,1) gives y = (0,1,0), with z = (0,0,-1) it gives (0,-1,0).
    const ZYLMathVector y = z ^ x;
    ZYLPartTracePrint(6, "X Direction  = (%f,%f, %f)\n", x.GetX(), x.GetY(), x.GetZ());
    ZYLPartTracePrint(6, "Y Direction  = (%f,%f, %f)\n", y.GetX(), y.GetY(), y.GetZ());
    ZYLPartTracePrint(6, "Z Direction  = (%f,%f, %f)\n", z.GetX(), z.GetY(), z.GetZ());
    const double size = factory->GetModelSize();
    double low[2] = {a0, -size}, high[2] = {a1, size};
    double s = -size, e = size;
    // Only the V limits are taken from the element's range; the angles stay those of the cone
    // data.
    if (ReadParamRange(low, high)) s = low[1], e = high[1];
    if (narrowing) {
      // Negating a range swaps its ends, so the old starts are saved first: V 2 .. 5 becomes -5 ..
      // -2, and angles 0 .. 1 become -1 .. 0.
      const double start = s, angle = a0;
      s = -e, e = -start;
      a0 = -a1, a1 = -angle;
    }
    ZYLPartTracePrint(6, "Start Rule Length = %f, End Rule Length = %f \n", s, e);
    // The apex lies at V = -d: radius 10 with a half angle of pi/4 puts it at -10.
    const double d = radius / std::tan(half);
    ZYLPartTracePrint(6, "Dist(Origin, Apex) = %f \n", d);
    const auto make = [&](const ZYLMathPoint& iOrigin, const ZYLMathVector& iY, const ZYLMathVector& iZ, double iV0,
                          double iV1) {
      return MakeOrMessage(kKey, [&]() -> ZYLSurface* {
        return factory->CreateCone(iOrigin, iZ, x, iY, radius, half, ZYLSurLimits(a0, iV0, a1, iV1));
      });
    };
    if (-s > d) {
      // Past the apex: the nappe beyond it is the cone of the frame
      // mirrored through the apex, from the apex to the start.
      ZYLPartTracePrint(6, "CONE N°1=> va de (-DistOriginApex) = %f a EndRuleLength = %f \n", -d, e);
      // Holds the surfaces made so far, so that a failed second cone or an error does not leave
      // the first one behind.
      ZYLPartCreationFrame frame(factory);
      ZYLSurface* first = make(origin, y, z, -d, e);
      frame.Append(first);
      // End of the second cone in its own V. With d = 10 and s = -15 it is -5: measured back from
      // the mirrored origin at -20, V -10 .. -5 covers heights -10 to -15.
      const double beyond = -2.0 * d - s;
      ZYLPartTracePrint(6, "CONE N°2=> va de (-DistOriginApex) = %f a (-StartRuleLength) = %f \n", -d, beyond);
      // Negating both Y and Z while keeping X leaves the mirrored frame right-handed.
      ZYLSurface* second = first ? make(origin - z * (2.0 * d), -y, -z, -d, beyond) : nullptr;
      frame.Append(second);
      if (!first || !second) return;
      KeepElementary({first, second}, ioSurfaces, oNU, oNV);
      // Comes after KeepElementary, so an error there still finds both surfaces held by the frame.
      delete frame.Release();
      return;
    }
    // A range that starts exactly at the apex (s = -d) also comes here, as the test above is
    // strict.
    if (ZYLSurface* made = make(origin, y, z, s, e)) KeepElementary({made}, ioSurfaces, oNU, oNV);
  } catch (ZYLErrorException& e) {
    e.Take()->Throw(__FILE__, __LINE__);
  }
}
