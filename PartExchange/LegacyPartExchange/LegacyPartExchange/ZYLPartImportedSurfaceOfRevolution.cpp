/*
 * Builds the surfaces for an exchange surface of revolution and later widens one of them by an
 * extrapolation length. CreateC2 reads axis, origin, angles and generatrix, imports the generatrix
 * into one or more curves, revolves each curve, registers the surfaces as working surfaces and
 * only then hands them out. A creation frame holds the curves and surfaces until that point, so an
 * error on the way undoes them. IncreaseUVLimits turns the length into parameter steps and, where
 * the angles would leave 0 .. 2 pi, calls Turn to move the profile so that the widened range fits.
 */
#include "ZYLPartImportedSurfaceOfRevolution.h"

#include "ZYLCloneManager.h"
#include "ZYLCurve.h"
#include "ZYLMathLine.h"
#include "ZYLMathTransformation.h"
#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartError.h"
#include "ZYLPartTrace.h"
#include "ZYLRevolutionSurface.h"

#include <cmath>
#include <limits>

ZYLImplementClass(ZYLPartImportedSurfaceOfRevolution, ZYLPartImportedSurface, ZYLImplementation, "ZYLNull",
                  "LegacyDocExchange");

namespace {
constexpr const char* kRevolutionError = "ZYLPartImportedSurfaceOfRevolution.Error.SurRev";
// The widest turn a surface of revolution is made with.
constexpr double kMaxTurn = 2.0 * ZYL2PI;

// Turns the surface by the angle about its own axis: the location at angle
// v has the angle v - angle afterwards. Its angle 0 lies on its profile,
// so the profile is replaced by its copy turned by the angle.
void Turn(ZYLGeoFactory* iFactory, ZYLRevolutionSurface* iSurface, double iAngle) {
  // The turn runs in the positive sense about the axis: with an angle of -0.3 the place that was
  // at -0.3 becomes angle 0, and one at 1.0 becomes 1.3.
  const ZYLMathTransformation turn(ZYLMathLine(iSurface->GetAxisOrigin(), iSurface->GetAxisDirection()), iAngle);
  ZYLTransfoManager manager(iFactory, turn, 0);
  manager.Add(iSurface->GetProfile());
  manager.Run();
  ZYLCurve* turned = manager.ReadImageAs(iSurface->GetProfile());
  // Read before Set and written back after it, so that changing the profile leaves the surface
  // with the limits it had.
  const ZYLSurLimits limits = iSurface->GetLimits();
  iSurface->Set(turned, iSurface->GetAxisOrigin(), iSurface->GetAxisDirection());
  iSurface->SetLimits(limits);
}
}  // namespace

ZYLPartImportedSurfaceOfRevolution::ZYLPartImportedSurfaceOfRevolution() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedSurfaceOfRevolution");
}

ZYLPartImportedSurfaceOfRevolution::~ZYLPartImportedSurfaceOfRevolution() {
  ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedSurfaceOfRevolution");
}

void ZYLPartImportedSurfaceOfRevolution::CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) {
  ZYLBaseUnknown_var element = GetElement();
  ZYLIExchangeSurfaceOfRevolution_var revolution(element.Get());
  try {
    oNU = oNV = 0;
    // An element without this interface leaves a 0 x 0 grid and raises no error.
    if (!revolution) return;
    double a[3] = {0, 0, 0}, o[3] = {0, 0, 0}, s = 0, e = 0;
    ZYLIExchangeCurve_var generatrix = revolution->GetSurfaceOfRevolutionData(a, o, s, e, NULL_var);
    ZYLPartTracePrint(2, "Create SurfaceOfRevolution in Part \n");
    ZYLPartTraceName(element, 4, "SurfaceOfRevolution to create in Part %s \n");
    ZYLPartTracePrint(4, "Create of Generatrix in Part \n");
    ZYLGeoFactory* factory = ZYLPartRequireFactory(GetPartInterface());
    ZYLPartCreationFrame frame(factory);
    ImportedCurve imported = ImportCurve(ZYLBaseUnknown_var(generatrix.Get()));
    if (imported.outcome != ImportedCurve::Made) {
      ZYLPartTracePrint(4, imported.outcome == ImportedCurve::NotMapped ? "Type of Generatrix is not known ...\n"
                                                                        : "Type of Generatrix is not known ... n");
      StaticMapping().PutResult(element, NULL_var, ZYLPartSurfaceStatusUnsupported);
      ZYLPartRefuse(element, kRevolutionError);
    }
    if (!imported.curves) ZYLPartRefuse(element, "ZYLPartImportedSurfaceOfRevolution.Error.SurRevBas");
    // The list counts from 1. The curves go into the frame before the axis is tested, so that a
    // refusal further down removes them as well.
    for (int k = 1; k <= imported.curves->Size(); ++k) frame.Append((*imported.curves)[k].Get());
    const ZYLMathVector axis(a);
    const double length = axis.Norm();
    ZYLPartTracePrint(6, "Origine de l'axe de Revo:[%f,%f,%f]\n", o[0], o[1], o[2]);
    // Written as a negated comparison so that a NaN length is refused along with a zero one; the
    // second test catches an infinite length. The division below relies on both.
    if (!(length > 0.0) || !std::isfinite(length)) {
      StaticMapping().PutResult(element, NULL_var, ZYLPartSurfaceStatusNotMade);
      ZYLPartRefuse(element, kRevolutionError);
    }
    const ZYLMathVector z = axis / length;
    ZYLPartTracePrint(6, "Axe de Revolution:[%f,%f,%f]\n", z.GetX(), z.GetY(), z.GetZ());
    ZYLPartTracePrint(6, "Axe de Revolution non norme:[%f,%f,%f]\n", a[0], a[1], a[2]);
    // Angles of -0.5 and 13 become 0 and about 12.57.
    if (s < 0.0) s = 0.0;
    if (e > kMaxTurn) e = kMaxTurn;
    std::vector<ZYLSurface*> made;
    for (int k = 1; k <= imported.curves->Size(); ++k) {
      auto* curve = dynamic_cast<ZYLCurve*>((*imported.curves)[k].Get());
      if (!curve) ZYLPartRefuse(element, "ZYLPartImportedSurfaceOfRevolution.Error.SurRevCatCrv");
      ZYLSurface* surface = nullptr;
      // A factory error is taken and flushed here, which leaves the surface null; the test below
      // then gives it the same status and message as a call that simply returned nothing.
      try {
        surface = factory->CreateRevolutionSurface(curve, ZYLMathPoint(o), z, s, e);
      } catch (ZYLErrorException& error) {
        error.Take()->Flush();
      }
      if (!surface) {
        StaticMapping().PutResult(element, NULL_var, ZYLPartSurfaceStatusNotMade);
        ZYLPartRefuse(element, kRevolutionError);
      }
      ZYLPartTracePrint(4, "Creation of the %d RevolutionSurface \n", k);
      frame.Append(surface);
      made.push_back(surface);
    }
    const int nU = static_cast<int>(made.size());
    try {
      // The inner handler runs while the frame is still alive, so the working surfaces are freed
      // before the frame removes the surfaces they were built on.
      CreateWorkingSurfaces(made, nU, 1);
    } catch (ZYLErrorException&) {
      FreeWorkingSurfaces();
      throw;
    }
    // From here the curves and surfaces stay in the container. The outputs are filled last, so a
    // failure leaves ioSurfaces as it came and the grid at 0 x 0.
    delete frame.Release();
    ioSurfaces.insert(ioSurfaces.end(), made.begin(), made.end());
    oNU = nU, oNV = 1;
  } catch (ZYLErrorException& error) {
    ZYLError* caught = error.Take();
    if (revolution) {
      // The locals of the try block are gone, so the generatrix is read again. Its special status
      // 2 or 3 records the element as unsupported, after whatever status the try block put, and
      // the error then goes on to the caller.
      double a[3], o[3], s = 0, e = 0;
      ZYLIExchangeCurve_var generatrix = revolution->GetSurfaceOfRevolutionData(a, o, s, e, NULL_var);
      const int status = generatrix ? StaticMapping().GetSpecialStatus(ZYLBaseUnknown_var(generatrix.Get())) : 0;
      if (status == 2 || status == 3) {
        ZYLPartTracePrint(1, " Generatrix not supported... ");
        StaticMapping().PutResult(element, NULL_var, ZYLPartSurfaceStatusUnsupported);
      }
    }
    ZYLRaise(caught, __FILE__, __LINE__);
  }
}

void ZYLPartImportedSurfaceOfRevolution::IncreaseUVLimits(ZYLBaseUnknown_var& iSurface, ZYLSurLimits& ioLimits,
                                                          Edge iBorders) const {
  try {
    auto* surface = dynamic_cast<ZYLRevolutionSurface*>(iSurface.Get());
    if (!surface || !surface->GetProfile()) return;
    ZYLPartTracePrint(4, "Surface Of Revolution Extrapolation \n");
    ZYLGeoFactory* factory = ZYLPartRequireFactory(GetPartInterface());
    const double length = GetExtrapolationLength();
    const int bits = static_cast<int>(iBorders);
    double uLow = 0, uHigh = 0, vLow = 0, vHigh = 0;
    surface->GetLimits().GetExtremities(uLow, uHigh, vLow, vHigh);
    ZYLMathVector duLow, dvLow, duHigh, dvHigh;
    const bool low = bits & (EdgeUMin | EdgeVMin), high = bits & (EdgeUMax | EdgeVMax);
    if (low) surface->EvalFirstDerivAt(uLow, vLow, duLow, dvLow);
    if (high) surface->EvalFirstDerivAt(uHigh, vHigh, duHigh, dvHigh);
    // Converts the length into a parameter step: a length of 10 at a speed of 50 per radian gives
    // 0.2. A speed near zero, as on the axis, gives no step instead of a huge one.
    const auto over = [length](const ZYLMathVector& iSpeed) {
      const double n = iSpeed.Norm();
      return n < ZYLEpsilon ? 0.0 : length / n;
    };
    double newULow = uLow, newUHigh = uHigh, newVLow = vLow, newVHigh = vHigh;
    if (bits & EdgeUMin) newULow = uLow - over(duLow);
    if (bits & EdgeUMax) newUHigh = uHigh + over(duHigh);
    if (low) {
      const double dLow = over(dvLow);
      const double dHigh = high ? over(dvHigh) : std::numeric_limits<double>::infinity();
      const double span = vHigh - vLow;
      if (span >= ZYL2PI - ZYLEpsilon) {
      } else if (dLow + dHigh + span > ZYL2PI) {
        // The two steps would meet or overlap: a span of 5 with steps of 0.8 makes 6.6, more than
        // 2 pi, so the whole turn is taken.
        newVLow = 0.0, newVHigh = ZYL2PI;
      } else if (vLow < dLow) {
        // The low end would pass below 0. With vLow 0.2, vHigh 1 and steps of 0.5, theta is -0.3
        // and the new range is 0 .. 1.8, which is still the old span of 0.8 plus both steps.
        const double theta = vLow - dLow;
        Turn(factory, surface, theta);
        newVLow = 0.0, newVHigh = vHigh + dHigh - theta;
      } else if (ZYL2PI - vHigh < dHigh) {
        // The high end would pass 2 pi. With vHigh 6 and a step of 0.5, theta is about 0.217 and
        // the end lands on 2 pi; the low end stays at or above 0 because the total was tested
        // above.
        const double theta = dHigh - (ZYL2PI - vHigh);
        Turn(factory, surface, theta);
        newVLow = vLow - dLow - theta, newVHigh = ZYL2PI;
      } else {
        newVLow = vLow - dLow, newVHigh = vHigh + dHigh;
      }
    }
    // The constructor takes both lows before both highs, unlike GetExtremities, which gives U
    // before V.
    ioLimits = ZYLSurLimits(newULow, newVLow, newUHigh, newVHigh);
  } catch (ZYLErrorException& e) {
    e.Take()->Throw(__FILE__, __LINE__);
  }
}
