/*
 * Builds the surfaces for an exchange tabulated cylinder and later widens one of them. CreateC2
 * settles the lengths first, imports the directrix into curves, sweeps each along the unit
 * direction and cuts the result to the element's parameter range before registering the pieces as
 * working surfaces. A creation frame holds curves and surfaces until the registration has
 * succeeded, so an error on the way undoes them. IncreaseUVLimits turns the extrapolation length
 * into parameter steps at the corners and writes the new limits both to its argument and to the
 * surface.
 */
#include "ZYLPartImportedTabulatedCylinder.h"

#include "ZYLCurve.h"
#include "ZYLExchangeMapping.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartError.h"
#include "ZYLPartImportedCurve.h"
#include "ZYLPartTrace.h"
#include "ZYLTabulatedCylinder.h"

#include <algorithm>
#include <cmath>

ZYLImplementClass(ZYLPartImportedTabulatedCylinder, ZYLPartImportedSurface, ZYLImplementation, "ZYLNull",
                  "LegacyDocExchange");

namespace {
constexpr const char* kTabulatedError = "ZYLPartImportedTabCyl.Error.ObjectTabCyl";
// A span of lengths beyond this many model sizes makes the cylinder reach
// kTabulatedReach model sizes each way.
constexpr double kTabulatedSpan = 2.0;
constexpr double kTabulatedReach = 10.0;
}  // namespace

ZYLPartImportedTabulatedCylinder::ZYLPartImportedTabulatedCylinder() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedTabulatedCylinder");
}

ZYLPartImportedTabulatedCylinder::~ZYLPartImportedTabulatedCylinder() {
  ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedTabulatedCylinder");
}

void ZYLPartImportedTabulatedCylinder::CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) {
  ZYLBaseUnknown_var element = GetElement();
  try {
    ZYLGeoFactory* factory = ZYLPartRequireFactory(GetPartInterface());
    oNU = oNV = 0;
    ZYLIExchangeTabulatedCylinder_var tabulated(element.Get());
    if (!tabulated) return;
    ZYLPartTracePrint(2, "Create Tabulated Cylinder in Part \n");
    ZYLPartTraceName(element, 4, "Tabulated Cylinder to create in Part %s\n");
    ZYLPartTracePrint(4, "Create of Directrix in Part \n");
    double d[3] = {0, 0, 0}, b = 0.0, e = 0.0;
    ZYLIExchangeCurve_var directrix = tabulated->GetTabulatedCylinderData(d, b, e, NULL_var);
    IID type{};
    // The type is asked before anything is created, so this way out has nothing to undo and leaves
    // a 0 x 0 grid. A missing directrix passes here and is refused further down.
    if (directrix && directrix->GetCurveType(type) == S_OK &&
        (type == IID_ZYLIExchangeParabola || type == IID_ZYLIExchangeHyperbola)) {
      ZYLPartTracePrint(1, " Directrix not supported... ");
      StaticMapping().PutResult(element, NULL_var, ZYLPartSurfaceStatusUnsupported);
      return;
    }
    const double size = factory->GetModelSize();
    ZYLPartTracePrint(4, "LengthBegin at start = %f\n", b);
    ZYLPartTracePrint(4, "LengthEnd   at start   = %f\n", e);
    ZYLPartTracePrint(4, "ModelSize = %f\n", size);
    // With a model size of 1000, lengths -1500 .. 1500 span 3000 and become -10000 .. 10000, while
    // -1500 .. 0 spans 1500 and is only clamped to -1000 .. 0.
    if (e - b > kTabulatedSpan * size) {
      b = -kTabulatedReach * size, e = kTabulatedReach * size;
    } else {
      b = std::max(b, -size), e = std::min(e, size);
    }
    ZYLPartTracePrint(4, "LengthBegin = %f\n", b);
    ZYLPartTracePrint(4, "LengthEnd   = %f\n", e);
    if (!directrix) {
      ZYLPartTracePrint(4, "No Directrix for Tabulated Cylinder \n");
      ZYLPartRefuse(element, kTabulatedError);
    }
    ZYLPartCreationFrame frame(factory);
    ImportedCurve imported = ImportCurve(ZYLBaseUnknown_var(directrix.Get()));
    if (imported.outcome != ImportedCurve::Made) {
      ZYLPartTracePrint(4, imported.outcome == ImportedCurve::NotMapped ? "Type of Directrix is not known ... \n"
                                                                        : "Type of Element Directrix is not known ...\n");
      StaticMapping().PutResult(element, NULL_var, ZYLPartSurfaceStatusUnsupported);
      ZYLPartRefuse(element, kTabulatedError);
    }
    // A directrix that was imported but gives no curve list ends with a 0 x 0 grid and no error.
    if (!imported.curves) return;
    for (int k = 1; k <= imported.curves->Size(); ++k) frame.Append((*imported.curves)[k].Get());
    ZYLPartTracePrint(4, "Nb Of profil curves (Directrix) = %d\n", imported.curves->Size());
    const ZYLMathVector direction(d);
    const double norm = direction.Norm();
    // The negated comparison refuses a NaN norm as well as a zero one, and the second test an
    // infinite one, before the division below.
    if (!(norm > 0.0) || !std::isfinite(norm)) ZYLPartRefuse(element, kTabulatedError);
    const ZYLMathVector unit = direction / norm;
    // Holds the change of parameter made when the directrix was imported. If the cast gives null,
    // the element's U range is used as it stands.
    const auto* importedCurve = dynamic_cast<const ZYLPartImportedCurve*>(imported.imported);
    std::vector<ZYLSurface*> made;
    for (int k = 1; k <= imported.curves->Size(); ++k) {
      auto* curve = dynamic_cast<ZYLCurve*>((*imported.curves)[k].Get());
      ZYLSurface* surface = nullptr;
      if (curve) {
        ZYLPartTracePrint(4, "Create Tabulated Cylinder with :\n");
        ZYLMassProperties1D mass(factory, curve);
        ZYLPartTracePrint(4, "Profil de longueur = %f\n", mass.GetLength());
        ZYLPartTracePrint(4, "Direction = (%f, %f, %f)\n", unit.GetX(), unit.GetY(), unit.GetZ());
        ZYLPartTracePrint(4, "LengthBegin = %f\n", b);
        ZYLPartTracePrint(4, "LengthEnd   = %f\n", e);
        // An error from the factory is flushed and leaves the surface null; like an entry that is
        // no curve, it ends in the refusal below.
        try {
          surface = factory->CreateTabulatedCylinder(curve, unit, b, e);
        } catch (ZYLErrorException& error) {
          error.Take()->Flush();
        }
      }
      // Done before the range test, because that test may set the pointer to null and the frame is
      // then what still knows the surface to remove.
      frame.Append(surface);
      double low[2] = {0, 0}, high[2] = {0, 0};
      if (surface && ReadParamRange(low, high)) {
        const double uL = importedCurve ? importedCurve->GetNewParam(low[0]) : low[0];
        const double uH = importedCurve ? importedCurve->GetNewParam(high[0]) : high[0];
        double tL = 0, tH = 0, vL = 0, vH = 0;
        surface->GetLimits().GetExtremities(tL, tH, vL, vH);
        // U is intersected with the surface's own range: 5 .. 15 on a surface of 0 .. 10 gives 5
        // .. 10, while 12 .. 15 misses it and refuses the element. V is taken from the element as
        // given, since only U follows the directrix's parameters.
        if (tL > uH || tH < uL) {
          surface = nullptr;
        } else {
          surface->SetLimits(ZYLSurLimits(std::max(uL, tL), low[1], std::min(uH, tH), high[1]));
        }
      }
      if (!surface) {
        StaticMapping().PutResult(element, NULL_var, ZYLPartSurfaceStatusNotMade);
        ZYLPartRefuse(element, kTabulatedError);
      }
      ZYLPartTracePrint(4, " Tabulated Cylinder N° %d created \n", k);
      made.push_back(surface);
    }
    const int nU = static_cast<int>(made.size());
    try {
      // On failure the working surfaces are freed while the frame still holds the surfaces under
      // them; the error then reaches the outer handler.
      CreateWorkingSurfaces(made, nU, 1);
    } catch (ZYLErrorException&) {
      FreeWorkingSurfaces();
      throw;
    }
    // Ends the frame's hold, so that the curves and surfaces outlive this method. The caller's
    // list and grid size change only after this.
    delete frame.Release();
    ioSurfaces.insert(ioSurfaces.end(), made.begin(), made.end());
    oNU = nU, oNV = 1;
  } catch (ZYLErrorException& error) {
    ZYLError* caught = error.Take();
    ZYLPartTracePrint(1, "Exception in TabulatedCylinder creation: %u", static_cast<unsigned>(caught->GetId()));
    ZYLRaise(caught, __FILE__, __LINE__);
  }
}

void ZYLPartImportedTabulatedCylinder::IncreaseUVLimits(ZYLBaseUnknown_var& iSurface, ZYLSurLimits& ioLimits,
                                                        Edge iBorders) const {
  try {
    auto* surface = dynamic_cast<ZYLTabulatedCylinder*>(iSurface.Get());
    // Anything but a tabulated cylinder with a directrix leaves the limits untouched.
    if (!surface || !surface->GetDirectrix()) return;
    ZYLPartTracePrint(2, "TabulatedCylinder Extrapolation \n");
    const double length = GetExtrapolationLength();
    const int bits = static_cast<int>(iBorders);
    double uLow = 0, uHigh = 0, vLow = 0, vHigh = 0;
    surface->GetLimits().GetExtremities(uLow, uHigh, vLow, vHigh);
    ZYLMathVector duLow, dvLow, duHigh, dvHigh;
    // One evaluation at a corner gives both derivatives, so it is made when either of the two
    // borders meeting there is asked for. The vectors of a corner not evaluated are not read
    // below.
    if (bits & (EdgeUMin | EdgeVMin)) surface->EvalFirstDerivAt(uLow, vLow, duLow, dvLow);
    if (bits & (EdgeUMax | EdgeVMax)) surface->EvalFirstDerivAt(uHigh, vHigh, duHigh, dvHigh);
    // Length divided by speed: 10 at a speed of 2 is a step of 5 in the parameter. A vanishing
    // derivative gives a step of 0.
    const auto over = [length](const ZYLMathVector& iSpeed) {
      const double n = iSpeed.Norm();
      return n < ZYLEpsilon ? 0.0 : length / n;
    };
    if (bits & EdgeVMin) vLow -= over(dvLow);
    if (bits & EdgeVMax) vHigh += over(dvHigh);
    if (bits & EdgeUMin) uLow -= over(duLow);
    if (bits & EdgeUMax) uHigh += over(duHigh);
    const ZYLCurve* directrix = surface->GetDirectrix();
    // A closed directrix ends where it starts, so going past its limits would lay the surface over
    // itself; U is held within them. V has no such bound.
    if (directrix->IsClosed()) {
      uLow = std::max(uLow, directrix->GetLimits().GetLow());
      uHigh = std::min(uHigh, directrix->GetLimits().GetHigh());
    }
    // Both lows come before both highs here, while GetExtremities gives U before V.
    ioLimits = ZYLSurLimits(uLow, vLow, uHigh, vHigh);
    surface->SetLimits(ioLimits);
  } catch (ZYLErrorException& e) {
    e.Take()->Throw(__FILE__, __LINE__);
  }
}
