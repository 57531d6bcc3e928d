// How two faces meet along an edge. The faces' unit normals are evaluated
// at parameters of the edge curve through the edge's p-curves on them (the
// edge curve's parameter mapping gives each p-curve's parameter); their
// dot product c tells smooth from sharp, the mixed product m = (N1 x N2).T
// with the edge's tangent tells convex (m < 0) from concave, and when m is
// too small the normal curvatures of the surfaces across the edge decide.
// The face order is fixed first so that N1 is the normal of the face that
// has the matter on the edge's left (side 1, in the shell's orientation
// when a shell is given).
//
// The global evaluation takes one sample (both faces planar, or a plane
// against a cylinder) or five (end, start, 1/4, 1/2, 3/4); each sample is
// evaluated under its own error guard. Nothing is allocated per sample.
#include <cmath>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLGeoTypes.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathConstants.h"
#include "ZYLMathVector.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSurface.h"
#include "ZYLTopSharpness.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr const char* ZYLCXEdgeSharpnessSource = ZYLCX_SOURCE("Sharpness");
// Half a degree, and its cosine: below that angle the faces meet smoothly.
constexpr double ZYLCXEdgeSharpnessAngle = 0.0087266463;
constexpr double ZYLCXEdgeSharpnessCosine = 0.999961923063822;
// sin(ZYLEpsg): the mixed product below which the curvatures decide (the
// series sin x = x - x^3/6 is exact in double precision for so small an x).
constexpr double ZYLCXEdgeSharpnessConvexity = ZYLEpsg - ZYLEpsg * ZYLEpsg * ZYLEpsg / 6.0;
// Continuities and convexities of the result.
constexpr short ZYLCXEdgeSharpnessUnknown = 0;
constexpr short ZYLCXEdgeSharpnessSharp = 1;
constexpr short ZYLCXEdgeSharpnessSmooth = 2;
constexpr short ZYLCXEdgeSharpnessConvex = 1;
constexpr short ZYLCXEdgeSharpnessConcave = -1;
// Sample positions along the edge, in the order they are taken.
constexpr int ZYLCXEdgeSharpnessSamples = 5;
constexpr double ZYLCXEdgeSharpnessRatios[ZYLCXEdgeSharpnessSamples] = {1.0, 0.0, 0.25, 0.5, 0.75};
constexpr int ZYLCXEdgeSharpnessRanks[ZYLCXEdgeSharpnessSamples] = {4, 0, 1, 2, 3};

ZYLCXFace* ZYLCXEdgeSharpnessFace(ZYLFace* face) {
  auto* cell = face ? dynamic_cast<ZYLCXCell*>(face->GetImpl()) : nullptr;
  return cell ? cell->CastToFace() : nullptr;
}

// What the three operations prepare: per face (in the caller's order) its
// orientation in the shell, the edge's side on it and its p-curve; the
// order of the normals; whether the pair is reversed.
struct ZYLCXEdgeSharpnessPairing {
  ZYLCXFace* faces[2] = {};
  short inShell[2] = {2, 2};
  short sides[2] = {0, 0};
  ZYLPCurve* pcurves[2] = {};
  int firstNormal = 0;  // the face whose normal is N1
  bool reversed = false;
  short report = 1;
};

void ZYLCXEdgeSharpnessPrepare(ZYLCXEdge& edge, ZYLFace* face1, ZYLFace* face2, ZYLShell* shell,
                               ZYLCXEdgeSharpnessPairing& pairing) {
  ZYLFace* itfs[2] = {face1, face2};
  ZYLCXShell* cxShell = shell ? dynamic_cast<ZYLCXShell*>(shell->GetImpl()) : nullptr;
  if (shell && !cxShell) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCXEdgeSharpnessSource, 60);
  for (int k = 0; k < 2; ++k) {
    pairing.faces[k] = ZYLCXEdgeSharpnessFace(itfs[k]);
    if (!pairing.faces[k]) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCXEdgeSharpnessSource, 64);
    if (cxShell && !cxShell->Owns(itfs[k], &pairing.inShell[k]))
      ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCXEdgeSharpnessSource, 66);
  }
  for (int k = 0; k < 2; ++k) {
    pairing.sides[k] = edge.GetSideOnFace(pairing.faces[k]);
    if (pairing.sides[k] == 0) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLCXEdgeSharpnessSource, 71);
    short orientation = 2;
    pairing.pcurves[k] = edge.GetGeometryOnFace(pairing.faces[k], pairing.sides[k], &orientation, nullptr, nullptr);
    if (!pairing.pcurves[k]) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCXEdgeSharpnessSource, 75);
  }
  int key = pairing.sides[0];
  if (cxShell) {
    key = pairing.sides[0] * pairing.inShell[0];
  } else if (pairing.sides[0] == pairing.sides[1]) {
    pairing.reversed = true;
  }
  pairing.firstNormal = key == 1 ? 0 : 1;
  pairing.report = 1;
  if ((cxShell && pairing.inShell[0] != pairing.inShell[1]) || (!cxShell && pairing.reversed)) pairing.report = -1;
}

// The parameter on face k's p-curve and the surface parameter there.
void ZYLCXEdgeSharpnessOnFace(const ZYLEdgeCurve& curve, const ZYLCXEdgeSharpnessPairing& pairing, int k,
                              const ZYLCrvParam& t, ZYLCrvParam& onPCurve, ZYLSurParam& onSurface) {
  if (!curve.GetParamOnCurve(t, pairing.pcurves[k], onPCurve))
    ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLCXEdgeSharpnessSource, 95);
  pairing.pcurves[k]->EvalParam(onPCurve, onSurface);
}

// Face k's unit normal at t, turned with the face's orientation in the shell.
ZYLMathVector ZYLCXEdgeSharpnessNormal(const ZYLEdgeCurve& curve, const ZYLCXEdgeSharpnessPairing& pairing, int k,
                                       const ZYLCrvParam& t) {
  ZYLCrvParam onPCurve;
  ZYLSurParam onSurface;
  ZYLCXEdgeSharpnessOnFace(curve, pairing, k, t, onPCurve, onSurface);
  ZYLMathVector normal;
  if (!pairing.faces[k]->EvalNormal(onSurface, normal, 1))
    ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLCXEdgeSharpnessSource, 108);
  const double norm = normal.Norm();
  if (!(norm > 0.0)) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLCXEdgeSharpnessSource, 110);
  normal = normal / norm;
  return pairing.inShell[k] == -1 ? -normal : normal;
}

// c and, when the edge has a tangent at t, m; answers whether it has one.
bool ZYLCXEdgeSharpnessMeasures(ZYLCXEdge& edge, const ZYLEdgeCurve& curve, const ZYLCXEdgeSharpnessPairing& pairing,
                                const ZYLCrvParam& t, double& c, double& m) {
  const ZYLMathVector n1 = ZYLCXEdgeSharpnessNormal(curve, pairing, pairing.firstNormal, t);
  const ZYLMathVector n2 = ZYLCXEdgeSharpnessNormal(curve, pairing, 1 - pairing.firstNormal, t);
  c = n1 * n2;
  ZYLMathVector tangent;
  const bool hasTangent = edge.EvalTangent(t, tangent, 1) != 0;
  m = hasTangent ? (n1 ^ n2) * tangent : 0.0;
  if (pairing.reversed) {
    c = -c;
    m = -m;
  }
  return hasTangent;
}

// The convexity of a sharp sample whose mixed product is too small, from
// the surfaces' normal curvatures across the edge. A p-curve whose
// derivative vanishes there gives no direction across: convexity 0.
short ZYLCXEdgeSharpnessByCurvature(ZYLCXEdge& edge, const ZYLEdgeCurve& curve,
                                    const ZYLCXEdgeSharpnessPairing& pairing, const ZYLCrvParam& t) {
  ZYLCXBody* body = edge.GetActiveBody();
  ZYLBody* bodyItf = body ? body->GetBodyInterface() : nullptr;
  ZYLGeoFactory* factory = bodyItf ? bodyItf->GetFactory() : nullptr;
  double s[2] = {};
  double k[2] = {};
  for (int i = 0; i < 2; ++i) {
    short orientation = 1;
    ZYLSurface* surface = pairing.faces[i]->GetSurface(&orientation);
    if (!surface) ZYLTopObjInternalRaise(ZYLTopErrNullCell, ZYLCXEdgeSharpnessSource, 150);
    s[i] = (pairing.inShell[i] == -1 ? -1.0 : 1.0) * (orientation == -1 ? -1.0 : 1.0);
    ZYLCrvParam onPCurve;
    ZYLSurParam onSurface;
    ZYLCXEdgeSharpnessOnFace(curve, pairing, i, t, onPCurve, onSurface);
    double du = 0, dv = 0;
    pairing.pcurves[i]->EvalFirstDerivParam(onPCurve, du, dv);
    if (std::fabs(du) <= ZYLEpsg && std::fabs(dv) <= ZYLEpsg) return ZYLCXEdgeSharpnessUnknown;
    double a = 1, b = 1;
    if (std::fabs(du) > std::fabs(dv))
      a = -dv / du;
    else
      b = -du / dv;
    const ZYLLocalAnalysis2D analysis(factory, surface, onSurface);
    k[i] = analysis.GetCurvatureAlongDirection(a, b);
  }
  const double k1 = std::fabs(k[0]), k2 = std::fabs(k[1]);
  auto bySign = [](double signedCurvature) {
    return signedCurvature >= 0 ? ZYLCXEdgeSharpnessConcave : ZYLCXEdgeSharpnessConvex;
  };
  if (k1 <= ZYLEpsg && k2 <= ZYLEpsg) return ZYLCXEdgeSharpnessUnknown;
  if (k1 < ZYLEpsg) return bySign(s[1] * k[1]);
  if (k2 < ZYLEpsg) return bySign(s[0] * k[0]);
  if (s[0] * s[1] * k[0] * k[1] > 0) return bySign(s[0] * k[0]);
  if (k1 == k2) return ZYLCXEdgeSharpnessConcave;
  const int smaller = k1 < k2 ? 0 : 1;
  return s[smaller] * k[smaller] > 0 ? ZYLCXEdgeSharpnessConvex : ZYLCXEdgeSharpnessConcave;
}

struct ZYLCXEdgeSharpnessSample {
  bool valid = false;
  short continuity = ZYLCXEdgeSharpnessUnknown;
  short convexity = ZYLCXEdgeSharpnessUnknown;
};

// One sample of the global evaluation; an error inside leaves it invalid.
ZYLCXEdgeSharpnessSample ZYLCXEdgeSharpnessEvalSample(ZYLCXEdge& edge, const ZYLEdgeCurve& curve,
                                                      const ZYLCXEdgeSharpnessPairing& pairing, const ZYLCrvParam& t) {
  ZYLCXEdgeSharpnessSample sample;
  try {
    double c = 0, m = 0;
    const bool hasTangent = ZYLCXEdgeSharpnessMeasures(edge, curve, pairing, t, c, m);
    sample.continuity = c < ZYLCXEdgeSharpnessCosine ? ZYLCXEdgeSharpnessSharp : ZYLCXEdgeSharpnessSmooth;
    if (sample.continuity == ZYLCXEdgeSharpnessSharp && hasTangent) {
      if (std::fabs(m) > ZYLCXEdgeSharpnessConvexity)
        sample.convexity = m < 0 ? ZYLCXEdgeSharpnessConvex : ZYLCXEdgeSharpnessConcave;
      else
        sample.convexity = ZYLCXEdgeSharpnessByCurvature(edge, curve, pairing, t);
    }
    sample.valid = true;
  } catch (ZYLErrorException&) {
    sample.valid = false;
  }
  return sample;
}

ZYLEdgeCurve* ZYLCXEdgeSharpnessCurve(const ZYLCXEdge& edge, int line) {
  ZYLEdgeCurve* curve = edge.GetCurve(nullptr);
  if (!curve) ZYLTopObjInternalRaise(ZYLTopErrNullCell, ZYLCXEdgeSharpnessSource, line);
  return curve;
}

}  // namespace

double ZYLCXEdge::EvalSharpness(const ZYLCrvParam& param, ZYLFace* face1, ZYLFace* face2, ZYLTopSharpness& result,
                                short* orientation, ZYLShell* shell) {
  if (!face1 || !face2) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCXEdgeSharpnessSource, 250);
  const ZYLEdgeCurve* curve = ZYLCXEdgeSharpnessCurve(*this, 252);
  ZYLCXEdgeSharpnessPairing pairing;
  ZYLCXEdgeSharpnessPrepare(*this, face1, face2, shell, pairing);
  if (orientation) *orientation = pairing.report;
  double c = 0, m = 0;
  const bool hasTangent = ZYLCXEdgeSharpnessMeasures(*this, *curve, pairing, param, c, m);
  if (hasTangent) {
    double angle = 0;
    if (std::fabs(c) > ZYLEpsg)
      angle = std::atan2(m, std::fabs(c));
    else
      angle = m > ZYLEpsg ? ZYLPIBY2 : -ZYLPIBY2;
    if (std::fabs(angle) <= ZYLCXEdgeSharpnessAngle && c > 0) {
      result = ZYLTopSharpness(ZYLCXEdgeSharpnessSmooth, ZYLCXEdgeSharpnessUnknown);
      return angle;
    }
    EvalGlobalSharpness(face1, face2, result, nullptr, shell);
    if (angle < -ZYLSqrtEpsg) {
      result.SetConvexity(ZYLCXEdgeSharpnessConvex);
      return -angle;
    }
    if (angle > ZYLSqrtEpsg) {
      result.SetConvexity(ZYLCXEdgeSharpnessConcave);
      return angle;
    }
    if (result.GetContinuity() == ZYLCXEdgeSharpnessUnknown) result.SetContinuity(ZYLCXEdgeSharpnessSharp);
    return angle;
  }
  const double angle = std::acos(c < -1 ? -1 : c > 1 ? 1 : c);
  if (std::fabs(angle) <= ZYLCXEdgeSharpnessAngle && c >= 0)
    result = ZYLTopSharpness(ZYLCXEdgeSharpnessSmooth, ZYLCXEdgeSharpnessUnknown);
  else
    EvalGlobalSharpness(face1, face2, result, nullptr, shell);
  return angle;
}

void ZYLCXEdge::EvalGlobalSharpness(ZYLFace* face1, ZYLFace* face2, ZYLTopSharpness& result, short* orientation,
                                    ZYLShell* shell) {
  result = ZYLTopSharpness(ZYLCXEdgeSharpnessUnknown, ZYLCXEdgeSharpnessUnknown);
  if (orientation) *orientation = 2;
  const ZYLEdgeCurve* curve = ZYLCXEdgeSharpnessCurve(*this, 300);
  if (!face1 || !face2) {
    // Nothing is known without both faces: the result stays (0, 0).
    ZYLKRNOutput::GetErrorOutput() << " ZYLEdge::EvalGlobalSharpness : Faces are not given ...\n";
    return;
  }
  ZYLSurface* surfaces[2] = {face1->GetSurface(nullptr), face2->GetSurface(nullptr)};
  if (!surfaces[0] || !surfaces[1]) ZYLTopObjInternalRaise(ZYLTopErrNullCell, ZYLCXEdgeSharpnessSource, 310);
  ZYLCXEdgeSharpnessPairing pairing;
  ZYLCXEdgeSharpnessPrepare(*this, face1, face2, shell, pairing);
  if (orientation) *orientation = pairing.report;

  short continuity = 0, convexity = 0;
  if (curve->GetSharpness(pairing.pcurves[0], pairing.pcurves[1], continuity, convexity) &&
      continuity == ZYLCXEdgeSharpnessSmooth) {
    result = ZYLTopSharpness(ZYLCXEdgeSharpnessSmooth, convexity);
    return;
  }

  const bool plane0 = surfaces[0]->IsATypeOf(ZYLGeoCode::Plane), plane1 = surfaces[1]->IsATypeOf(ZYLGeoCode::Plane);
  const bool cylinder0 = surfaces[0]->IsATypeOf(ZYLGeoCode::Cylinder);
  const bool cylinder1 = surfaces[1]->IsATypeOf(ZYLGeoCode::Cylinder);
  if ((plane0 && plane1) || (plane0 && cylinder1) || (cylinder0 && plane1)) {
    ZYLPointOnEdgeCurve* point = GetStartPointOnEdgeCurve() ? GetStartPointOnEdgeCurve() : GetEndPointOnEdgeCurve();
    if (!point) return;
    const ZYLCXEdgeSharpnessSample sample = ZYLCXEdgeSharpnessEvalSample(*this, *curve, pairing, point->GetParam());
    if (!sample.valid) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLCXEdgeSharpnessSource, 330);
    result = ZYLTopSharpness(sample.continuity, sample.convexity);
    return;
  }

  if (!GetStartPointOnEdgeCurve() || !GetEndPointOnEdgeCurve())
    ZYLTopObjInternalRaise(ZYLTopErrNullCell, ZYLCXEdgeSharpnessSource, 336);
  ZYLCrvParam start, end;
  GetVerticesParamsOnEdgeCurve(&start, &end);
  ZYLCXEdgeSharpnessSample samples[ZYLCXEdgeSharpnessSamples];
  for (int i = 0; i < ZYLCXEdgeSharpnessSamples; ++i) {
    ZYLCrvParam t;
    t.SetParam(ZYLCXEdgeSharpnessRatios[i], start, end);
    samples[i] = ZYLCXEdgeSharpnessEvalSample(*this, *curve, pairing, t);
    if (i == 0 || !samples[i].valid || samples[i].continuity != ZYLCXEdgeSharpnessSharp) continue;
    short found = samples[i].convexity;
    for (int j = 0; j < i; ++j)
      if (samples[j].valid && samples[j].convexity != 0 && samples[j].convexity != found) found = 0;
    result = ZYLTopSharpness(samples[i].continuity, found);
    return;
  }
  int best = -1;
  for (int i = 0; i < ZYLCXEdgeSharpnessSamples; ++i)
    if (samples[i].valid && (best < 0 || ZYLCXEdgeSharpnessRanks[i] > ZYLCXEdgeSharpnessRanks[best])) best = i;
  if (best < 0) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLCXEdgeSharpnessSource, 360);
  result = ZYLTopSharpness(samples[best].continuity, samples[best].convexity);
}

void ZYLCXEdge::SetSharpness(ZYLFace* face1, ZYLFace* face2, short continuity, short convexity, ZYLShell* shell) {
  ZYLEdgeCurve* curve = ZYLCXEdgeSharpnessCurve(*this, 400);
  if (!face1 || !face2) ZYLTopObjInternalRaise(ZYLTopErrNullCell, ZYLCXEdgeSharpnessSource, 402);
  for (ZYLFace* face : {face1, face2}) {
    ZYLCXFace* cxFace = ZYLCXEdgeSharpnessFace(face);
    if (!cxFace || !cxFace->GetGeometry(nullptr)) ZYLTopObjInternalRaise(ZYLTopErrNullCell, ZYLCXEdgeSharpnessSource, 405);
  }
  ZYLCXEdgeSharpnessPairing pairing;
  ZYLCXEdgeSharpnessPrepare(*this, face1, face2, shell, pairing);
  if (continuity != ZYLCXEdgeSharpnessSmooth) return;
  short readContinuity = 0, readConvexity = 0;
  if (!curve->SetSharpness(pairing.pcurves[0], pairing.pcurves[1], continuity, convexity) ||
      !curve->GetSharpness(pairing.pcurves[0], pairing.pcurves[1], readContinuity, readConvexity) ||
      readContinuity != continuity || readConvexity != convexity)
    ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLCXEdgeSharpnessSource, 414);
}
