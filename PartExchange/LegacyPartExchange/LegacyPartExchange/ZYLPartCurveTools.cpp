/*
 * Tests whether created curves chain into a wire, and closes holes or finds weak knots in B-spline
 * data held in the caller's arrays. The two hole closers walk the interior knots with a running
 * sum of multiplicities that gives the first pole after each knot, merge the two poles meeting
 * there and pack the arrays in place, so the caller must read pole counts and multiplicities back
 * afterwards. FindC2Breaks changes none of its input.
 */
#include "ZYLPartCurveTools.h"

#include "ZYLCurve.h"
#include "ZYLError.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLGeoFactory.h"
#include "ZYLPartTrace.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kCoordinates = 3;

// The factory the length operator is made on: it reads curves of any
// container and keeps nothing.
ZYLGeoFactory* MeasuringFactory() {
  static ZYLGeoFactoryKRN factory;
  return &factory;
}

const char* ClassOf(const ZYLCurve* iCurve) { return iCurve ? iCurve->IsA() : ""; }

ZYLMathPoint EndOf(const ZYLCurve* iCurve) { return iCurve->Eval(ZYLCrvParam(iCurve->GetLimits().GetHigh())); }
ZYLMathPoint StartOf(const ZYLCurve* iCurve) { return iCurve->Eval(ZYLCrvParam(iCurve->GetLimits().GetLow())); }

// Drops pole `at` (and its weight) of an array of `count` poles.
void DropPole(double* ioPoles, double* ioWeights, int iRational, int iCount, int iAt) {
  // iCount is the count before the drop: with 8 poles and iAt 4, poles 5 to 7 (9 doubles) move
  // down one place. The two ranges overlap, hence memmove.
  std::memmove(ioPoles + kCoordinates * iAt, ioPoles + kCoordinates * (iAt + 1),
               sizeof(double) * static_cast<size_t>(kCoordinates * (iCount - iAt - 1)));
  if (iRational && ioWeights)
    std::memmove(ioWeights + iAt, ioWeights + iAt + 1, sizeof(double) * static_cast<size_t>(iCount - iAt - 1));
}

// Pole a := mid-point of poles a and b (weights too when rational).
void Merge(double* ioPoles, double* ioWeights, int iRational, int iA, int iB) {
  for (int c = 0; c < kCoordinates; ++c)
    ioPoles[kCoordinates * iA + c] = (ioPoles[kCoordinates * iA + c] + ioPoles[kCoordinates * iB + c]) * 0.5;
  if (iRational && ioWeights) ioWeights[iA] = (ioWeights[iA] + ioWeights[iB]) * 0.5;
}
}  // namespace

int CheckCurvesForWire(ZYLListValZYLBaseUnknown_var** iList, int iCount, double iTolerance, ZYLCurve** oCurves,
                       int* oKept) {
  int kept = 0;
  int result = 1;
  try {
    ZYLListValZYLBaseUnknown_var* list = iList ? *iList : nullptr;
    const int count = list ? std::min(iCount, list->Size()) : 0;
    for (int i = 1; i <= count; ++i) {
      auto* curve = dynamic_cast<ZYLCurve*>((*list)[i].Get());
      if (!curve) continue;
      ZYLMassProperties1D mass(MeasuringFactory(), curve);
      const double length = mass.GetLength();
      // Strictly longer: a curve of exactly the tolerance is left out, and the next kept curve is
      // then compared with the kept one before it.
      if (length > iTolerance) {
        oCurves[kept++] = curve;
      } else {
        ZYLPartTracePrint(4, "Courbe %d de type %s de longueur %f non valide dans le wire.\n", i, ClassOf(curve),
                          length);
      }
    }
    // With no kept curve, or a single one, there is no joint to test and the answer stays 1.
    if (kept > 0) {
      ZYLMathPoint reference = EndOf(oCurves[0]);
      for (int k = 1; k < kept; ++k) {
        const ZYLMathPoint start = StartOf(oCurves[k]);
        const double distance = start.DistanceTo(reference);
        if (distance >= iTolerance) {
          result = 0;
          ZYLPartTracePrint(4, "Courbe %d de type %s non valide dans l'assemblage du wire.\n", k, ClassOf(oCurves[k]));
          ZYLPartTracePrint(4, "        RefPt = %f %f %f\n", reference.GetX(), reference.GetY(), reference.GetZ());
          ZYLPartTracePrint(4, "        Pt    = %f %f %f\n", start.GetX(), start.GetY(), start.GetZ());
          ZYLPartTracePrint(4, "        Ces 2 points sont eloignes de (DistanceTo) = %f.\n", distance);
        }
        // The reference moves on after a gap too, so one break is reported once and not again for
        // the curves that follow it.
        reference = EndOf(oCurves[k]);
      }
    }
  } catch (ZYLErrorException& e) {
    if (oKept) *oKept = kept;
    e.Take()->Throw(__FILE__, __LINE__);
  }
  if (oKept) *oKept = kept;
  return result;
}

int CloseCurveHoles(int iDegree, int iKnots, int* ioPoles, double* ioPoleValues, int, int* ioMults, int iRational,
                    double* ioWeights) {
  if (!ioPoles || !ioPoleValues || !ioMults || iKnots < 2) return 0;
  int result = 0;
  // i is the index of the first pole after knot k. For degree 3, multiplicities 4, 4, 4 and 8
  // poles, knot 1 finds i = 4: poles 3 and 4 merge into pole 3 and pole 4 is dropped, leaving 7
  // poles and multiplicities 4, 3, 4.
  int i = ioMults[0];
  for (int k = 1; k <= iKnots - 2; ++k) {
    if (ioMults[k] == iDegree + 1 && i >= 1 && i < *ioPoles) {
      Merge(ioPoleValues, ioWeights, iRational, i - 1, i);
      DropPole(ioPoleValues, ioWeights, iRational, *ioPoles, i);
      ioMults[k] -= 1;
      *ioPoles -= 1;
      result = 1;
    }
    // Adds the multiplicity as already lowered, to match the shortened pole array: with 4, 4, 4, 4
    // the second hole is met at i = 7, not 8.
    i += ioMults[k];
  }
  return result;
}

int CloseSurfaceHoles(int iDegreeU, int iDegreeV, int iKnotsU, int iKnotsV, int* ioPolesU, int* ioPolesV,
                      double* ioPoleValues, int, int* ioMultsU, int, int* ioMultsV, int iRational, double* ioWeights) {
  if (!ioPolesU || !ioPolesV || !ioPoleValues || !ioMultsU || !ioMultsV) return 0;
  int result = 0;
  // U: merge column w - 1 with column w in every row, then drop column w.
  int w = iKnotsU >= 2 ? ioMultsU[0] : 0;
  for (int k = 1; k <= iKnotsU - 2; ++k) {
    // Read again at each knot, since a closed hole shortens the rows and so changes the stride.
    const int nU = *ioPolesU, nV = *ioPolesV;
    if (ioMultsU[k] == iDegreeU + 1 && w >= 1 && w < nU) {
      ZYLPartTracePrint(1, "Trou en U = %d dans la surface", k);
      for (int v = 0; v < nV; ++v) Merge(ioPoleValues, ioWeights, iRational, v * nU + w - 1, v * nU + w);
      // Repack with nU - 1 columns, dropping column w.
      int to = 0;
      // to never passes from, so packing forward overwrites only poles already moved or dropped.
      // With nU = 8 and w = 4, pole 5 goes to 4 and the second row starts at 7 instead of 8.
      for (int v = 0; v < nV; ++v)
        for (int u = 0; u < nU; ++u) {
          if (u == w) continue;
          const int from = v * nU + u;
          if (to != from) {
            std::memmove(ioPoleValues + kCoordinates * to, ioPoleValues + kCoordinates * from,
                         sizeof(double) * kCoordinates);
            if (iRational && ioWeights) ioWeights[to] = ioWeights[from];
          }
          ++to;
        }
      *ioPolesU = nU - 1;
      ioMultsU[k] -= 1;
      result = 1;
    }
    w += ioMultsU[k];
  }
  // V: merge row w - 1 with row w, then drop row w.
  w = iKnotsV >= 2 ? ioMultsV[0] : 0;
  for (int k = 1; k <= iKnotsV - 2; ++k) {
    const int nU = *ioPolesU, nV = *ioPolesV;
    if (ioMultsV[k] == iDegreeV + 1 && w >= 1 && w < nV) {
      ZYLPartTracePrint(1, "Trou en V = %d dans la surface", k);
      for (int u = 0; u < nU; ++u) Merge(ioPoleValues, ioWeights, iRational, (w - 1) * nU + u, w * nU + u);
      // Rows are contiguous, so those after w move down in one block; nU is the row length left by
      // the U pass.
      std::memmove(ioPoleValues + kCoordinates * w * nU, ioPoleValues + kCoordinates * (w + 1) * nU,
                   sizeof(double) * static_cast<size_t>(kCoordinates * (nV - w - 1) * nU));
      if (iRational && ioWeights)
        std::memmove(ioWeights + w * nU, ioWeights + (w + 1) * nU, sizeof(double) * static_cast<size_t>((nV - w - 1) * nU));
      *ioPolesV = nV - 1;
      ioMultsV[k] -= 1;
      result = 1;
    }
    w += ioMultsV[k];
  }
  return result;
}

void FindC2Breaks(int iFlat, int iOrder, int iDegree, int iCount, const int* iValues, const double* iKnots,
                  int* oFound, int* oIndices, double* oKnots) {
  int found = 0;
  // The first and last knots are passed over, so fewer than 3 knots find nothing.
  for (int i = 1; i <= iCount - 2; ++i) {
    // Degree 3 and order 2 select multiplicity 2 (3 - 2 = 1) but not multiplicity 1. In flat form,
    // iValues 3, 5, 9 give the same at i = 1: 3 + 3 - 5 = 1, and the knot is read at iKnots[5].
    const bool selected = iFlat ? iValues[i - 1] + iDegree - iValues[i] < iOrder : iDegree - iValues[i] < iOrder;
    if (!selected) continue;
    oIndices[found] = i;
    oKnots[found] = iFlat ? iKnots[iValues[i]] : iKnots[i];
    ++found;
  }
  if (oFound) *oFound = found;
}
