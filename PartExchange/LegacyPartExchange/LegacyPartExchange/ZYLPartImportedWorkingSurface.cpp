/*
 * Describes one C2 piece of a surface by its four border iso-curves, each tied to a line in the
 * piece's parameters. PutDataWSurface does the building: it takes the corners from the surface
 * limits, tells real borders from poles, then creates each iso-curve or shares one with a
 * neighbour or with the opposite side of a closed piece. Because of that sharing, ownership is
 * settled late: the destructor deletes the iso-curves that have no twin piece, unless
 * ReleaseIsoCurves has first handed them to the caller's set. The parameter getters read the
 * surface limits and do not depend on the borders.
 */
#include "ZYLPartImportedWorkingSurface.h"

#include "ZYLAttrForEntityKo.h"
#include "ZYLDXDumpFace.h"
#include "ZYLError.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLGeoFactory.h"
#include "ZYLPCurve.h"
#include "ZYLPartImportedIsoCurve.h"
#include "ZYLPartTrace.h"
#include "ZYLSurface.h"

#include <cmath>

namespace {
// Seam gaps up to this make a closed surface share one iso-curve for its
// min and max borders.
constexpr double kSeamGap = 0.1;

double ParamDistance(double u0, double v0, double u1, double v1) { return std::hypot(u1 - u0, v1 - v0); }

// Length by integration along the curve; PutDataWSurface compares it with the factory resolution
// to recognise a pole.
double BorderLength(ZYLGeoFactory* iFactory, ZYLCurve* iCurve) {
  ZYLMassProperties1D mass(iFactory, iCurve);
  return mass.GetLength();
}

// One border: its parameter line (null for a pole) and its 3D iso-curve.
struct BorderSide {
  ZYLPLine* line = nullptr;
  // Filled together with the line, so it is null for a pole as well.
  ZYLCurve* curve = nullptr;
};

// Accepts the null curve of a pole, and clears the caller's pointer so that the removed object
// cannot be reached through it.
void RemoveIsoObject(ZYLGeoFactory* iFactory, ZYLCurve*& ioCurve) {
  if (ioCurve) iFactory->Remove(static_cast<ZYLKRNObject*>(ioCurve), ZYLKRNContainer::ZYLKeepDependancies);
  ioCurve = nullptr;
}
}  // namespace

ZYLPartImportedWorkingSurface::ZYLPartImportedWorkingSurface() {
  ZYLPartTracePrint(4, " **** CONSTRUCTOR ZYLPartImportedWorkingSurface ****");
}

ZYLPartImportedWorkingSurface::~ZYLPartImportedWorkingSurface() {
  ZYLPartTracePrint(4, " **** DESTRUCTOR ZYLPartImportedWorkingSurface ****");
  // These two are aliases of the max borders, so they are cleared without a delete.
  _isoUMaxNext = _isoVMaxNext = nullptr;
  if (_isoReleased) return;
  try {
    // One iso-curve may stand on two sides of a piece closed on itself: it
    // is deleted once.
    ZYLPartImportedIsoCurve* deleted[4] = {nullptr, nullptr, nullptr, nullptr};
    int count = 0;
    const auto drop = [&](ZYLPartImportedIsoCurve*& ioIso, bool iKeep) {
      ZYLPartImportedIsoCurve* iso = ioIso;
      ioIso = nullptr;
      // The order of the tests matters: on a closed piece the max border may be the very object
      // already deleted as the min border, so iKeep has to stop the call before the iso-curve is
      // dereferenced. An iso-curve with a twin piece is left alone, because that piece still
      // refers to it.
      if (!iso || iKeep || iso->GetTwinWSurface(this, 1)) return;
      for (int i = 0; i < count; ++i)
        if (deleted[i] == iso) return;
      deleted[count++] = iso;
      delete iso;
    };
    drop(_isoUMin, false);
    drop(_isoVMin, false);
    drop(_isoUMax, _closedU == 1);
    drop(_isoVMax, _closedV == 1);
  } catch (ZYLErrorException& e) {
    // The error is consumed here, since an exception must not leave a destructor.
    e.Take()->Flush();
  }
}

// Hands the iso-curves over to the caller. The set keeps one entry for an iso-curve standing on
// two sides or shared by two pieces, so the caller can delete each entry once. The members keep
// their values, but the destructor no longer deletes anything.
void ZYLPartImportedWorkingSurface::ReleaseIsoCurves(std::set<ZYLPartImportedIsoCurve*>& ioOwned) {
  for (ZYLPartImportedIsoCurve* iso : {_isoUMin, _isoVMin, _isoUMax, _isoVMax})
    if (iso) ioOwned.insert(iso);
  _isoReleased = true;
}

namespace {
// Corner i of the limits: 0 U low, 1 U high, 2 V low, 3 V high.
double LimitsCorner(const ZYLSurface* iSurface, int i) {
  // Without a surface every limit reads 0.0, which a caller cannot tell from a real limit of 0.
  if (!iSurface) return 0.0;
  double c[4] = {0, 0, 0, 0};
  iSurface->GetLimits().GetExtremities(c[0], c[1], c[2], c[3]);
  return c[i];
}
}  // namespace

double ZYLPartImportedWorkingSurface::GetParamIsoUMin() const { return LimitsCorner(_surface, 0); }
double ZYLPartImportedWorkingSurface::GetParamIsoUMax() const { return LimitsCorner(_surface, 1); }
double ZYLPartImportedWorkingSurface::GetParamIsoVMin() const { return LimitsCorner(_surface, 2); }
double ZYLPartImportedWorkingSurface::GetParamIsoVMax() const { return LimitsCorner(_surface, 3); }

// A zero iU or iV makes this piece create its own min border; any other value takes the iso-curve
// of the neighbour before it. Null surface or factory leaves the piece unchanged.
void ZYLPartImportedWorkingSurface::PutDataWSurface(ZYLSurface* iSurface, ZYLGeoFactory* iFactory, int iU, int,
                                                    int iV, int, ZYLPartImportedIsoCurve* iUNeighbour,
                                                    ZYLPartImportedIsoCurve* iVNeighbour) {
  if (!iSurface || !iFactory) return;
  try {
    ZYLPartTracePrint(4, "Valuation des données de la surface de travail \n");
    ZYLPartTracePrint(4, " Type de la Surface c2 : %s  \n", iSurface->IsA());
    _surface = iSurface;
    if (DXDumpGetLevel() == 1) {
      _surface->SetMode(1);
      _surface->PutAttribute(new ZYLAttrForEntityKo(ZYLEntityKoValue));
    }
    double uMin = 0, uMax = 0, vMin = 0, vMax = 0;
    _surface->GetLimits().GetExtremities(uMin, uMax, vMin, vMax);
    ZYLPartTracePrint(4, "DEBUG_UV : UMin = %f, UMax = %f, VMin = %f, VMax = %f  \n", uMin, uMax, vMin, vMax);
    ZYLPartTracePrint(4, " Distance entre les Parametres\n");
    ZYLPartTracePrint(4, " Dist (UminVMin , UMinVMax) = %f\n", ParamDistance(uMin, vMin, uMin, vMax));
    ZYLPartTracePrint(4, " Dist (UminVMin , UMaxVMin) = %f\n", ParamDistance(uMin, vMin, uMax, vMin));
    ZYLPartTracePrint(4, " Dist (UmaxVMin , UMaxVMax) = %f\n", ParamDistance(uMax, vMin, uMax, vMax));
    ZYLPartTracePrint(4, " Dist (UminVMax , UMaxVMax) = %f\n", ParamDistance(uMin, vMax, uMax, vMax));
    // First digit is U, second is V, 0 low and 1 high: p10 is U max, V min.
    const ZYLSurParam p00(uMin, vMin), p01(uMin, vMax), p10(uMax, vMin), p11(uMax, vMax);
    const ZYLMathPoint q00 = _surface->EvalPoint(p00), q01 = _surface->EvalPoint(p01);
    const ZYLMathPoint q10 = _surface->EvalPoint(p10), q11 = _surface->EvalPoint(p11);
    const double tolerance = iFactory->GetResolution();

    // U min, V min, U max, V max.
    struct Border {
      ZYLSurParam from, to;
      int kind;
      const char* valued;
      const char* pole;
    };
    // Opposite borders run the same way, low to high. With U in 0..2 and V in 0..5, U min goes
    // from (0,0) to (0,5) and U max from (2,0) to (2,5).
    const Border borders[4] = {
        {p00, p01, ZYLSurface::ZYLIsoCurveAtFixedU, "Valuation de UMin\n", " U MIN Pole \n"},
        {p00, p10, ZYLSurface::ZYLIsoCurveAtFixedV, "Valuation de VMin\n", " V Min Pole\n"},
        {p10, p11, ZYLSurface::ZYLIsoCurveAtFixedU, "Valuation de UMax\n", " U Max Pole\n"},
        {p01, p11, ZYLSurface::ZYLIsoCurveAtFixedV, "Valuation de VMax\n", " V Max Pole\n"},
    };
    BorderSide sides[4];
    for (int s = 0; s < 4; ++s) {
      ZYLPLine* line = iFactory->CreatePLine(_surface, borders[s].from, borders[s].to);
      // A border can span a full parameter range and still shrink to one point in space, so the
      // length decides, not the parameters.
      if (line && BorderLength(iFactory, line) > tolerance) {
        ZYLPartTracePrint(4, "%s", borders[s].valued);
        sides[s].line = line;
        // Min borders through the low corner, max borders through the high.
        sides[s].curve = _surface->CreateIsoCurve(borders[s].kind, s < 2 ? p00 : p11, iFactory);
      } else {
        ZYLPartTracePrint(4, "%s", borders[s].pole);
        if (line) iFactory->Remove(static_cast<ZYLKRNObject*>(line), ZYLKRNContainer::ZYLKeepDependancies);
      }
    }
    BorderSide& uMinSide = sides[0];
    BorderSide& vMinSide = sides[1];
    BorderSide& uMaxSide = sides[2];
    BorderSide& vMaxSide = sides[3];
    // Both pairs of facing corners must meet: gaps of 0.05 and 0.2 give no seam. Corners alone do
    // not prove closure, hence the added IsClosedU test below.
    const bool seamU = q00.DistanceTo(q10) <= kSeamGap && q01.DistanceTo(q11) <= kSeamGap;
    const bool seamV = q00.DistanceTo(q01) <= kSeamGap && q10.DistanceTo(q11) <= kSeamGap;

    // U min.
    if (iU == 0) {
      ZYLPartTracePrint(4, " Creation de l'isopare U MIN \n");
      _isoUMin = new ZYLPartImportedIsoCurve(uMinSide.curve, this, uMinSide.line, 0);
      if (_surface->IsClosedU()) {
        _closedU = 1;
        if (seamU) {
          ZYLPartTracePrint(4, " La Surface est closed en U \n");
          // The one iso-curve receives a second parameter line, marked 1 for the max side where 0
          // marks the min side.
          _isoUMin->ValuateIsoCurve(this, uMaxSide.line, 1);
        }
        ZYLPartTracePrint(4, " La Surface est periodique en U \n");
      }
    } else {
      ZYLPartTracePrint(4, " Valuation de l'isopare U MIN \n");
      _isoUMin = iUNeighbour;
      if (_isoUMin) _isoUMin->ValuateIsoCurve(this, uMinSide.line, 0);
      else _isoUMin = new ZYLPartImportedIsoCurve(uMinSide.curve, this, uMinSide.line, 0);
      // Tests the argument, not _isoUMin, which is set in both cases. With a neighbour this
      // piece's own 3D curve is redundant; without one the new iso-curve uses it and it must stay.
      if (iUNeighbour) RemoveIsoObject(iFactory, uMinSide.curve);
    }
    // V min.
    if (iV == 0) {
      ZYLPartTracePrint(4, " Creation de l'isopare V MIN \n");
      _isoVMin = new ZYLPartImportedIsoCurve(vMinSide.curve, this, vMinSide.line, 0);
      if (_surface->IsClosedV()) {
        _closedV = 1;
        if (seamV) {
          ZYLPartTracePrint(4, " La Surface est closed en V \n");
          _isoVMin->ValuateIsoCurve(this, vMaxSide.line, 1);
        }
        ZYLPartTracePrint(4, " La Surface est periodique en V \n");
      }
    } else {
      ZYLPartTracePrint(4, " Valuation de l'isopare V MIN \n");
      _isoVMin = iVNeighbour;
      if (_isoVMin) _isoVMin->ValuateIsoCurve(this, vMinSide.line, 0);
      else _isoVMin = new ZYLPartImportedIsoCurve(vMinSide.curve, this, vMinSide.line, 0);
      if (iVNeighbour) RemoveIsoObject(iFactory, vMinSide.curve);
    }
    // U max.
    if (_surface->IsClosedU()) _closedU = 1;
    if (_surface->IsClosedU() && seamU) {
      ZYLPartTracePrint(4, " Valuation de l'isopare U MAX \n");
      // _isoUMin is set by either branch above, so the V and U max steps must come after the min
      // ones.
      _isoUMax = _isoUMin->ValuateIsoCurve(this, uMaxSide.line, 1);
      RemoveIsoObject(iFactory, uMaxSide.curve);
    } else {
      ZYLPartTracePrint(4, " Creation de l'isopare U MAX \n");
      _isoUMax = new ZYLPartImportedIsoCurve(uMaxSide.curve, this, uMaxSide.line, 1);
    }
    // V max.
    if (_surface->IsClosedV()) _closedV = 1;
    if (_surface->IsClosedV() && seamV) {
      ZYLPartTracePrint(4, " Valuation de l'isopare V MAX \n");
      _isoVMax = _isoVMin->ValuateIsoCurve(this, vMaxSide.line, 1);
      RemoveIsoObject(iFactory, vMaxSide.curve);
    } else {
      ZYLPartTracePrint(4, " Creation de l'isopare V MAX \n");
      _isoVMax = new ZYLPartImportedIsoCurve(vMaxSide.curve, this, vMaxSide.line, 1);
    }
    _isoUMaxNext = _isoUMax;
    _isoVMaxNext = _isoVMax;
  } catch (ZYLErrorException& e) {
    // Raised again for the caller; members set before the failure keep their values.
    e.Take()->Throw(__FILE__, __LINE__);
  }
}
