/*
 * Gives the "Revol" features their axis, preview update, angle dimensions, pattern answers and
 * characteristic point. GetAxis is the base of the geometric work: the quick dimension, the view
 * solutions and the anchor point all reach it through ZYLIPrtRevol, then project the profile's
 * centre on the line or turn geometry about it. Those callers do not read its HRESULT and continue
 * with whatever line it left. Feature angles are in degrees and become radians only where a
 * transformation is made.
 */
#include "ZYLPrtRevolExt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketch.h"
#include "ZYLIRevol.h"
#include "ZYLMathPlane.h"
#include "ZYLMathTransformation.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLMfProcReport.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtDimConstraints.h"
#include "ZYLPrtTrace.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

// Each class extends the "Revol" type and is bound to one interface. The code below relies on
// these bindings when it obtains a ZYLIPrtRevol handle from the feature instead of naming the
// class.
ZYLImplementClass(ZYLPrtRevolExt, ZYLBaseUnknown, ZYLDataExtension, "Revol", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtRevol, ZYLPrtRevolExt);
ZYLImplementClass(ZYLPrtRevolDim, ZYLBaseUnknown, ZYLDataExtension, "Revol", "SolidShapingFeature");
ZYLBindInterface(ZYLIDimVisualization, ZYLPrtRevolDim);
ZYLImplementClass(ZYLPrtRevolCharactGE, ZYLBaseUnknown, ZYLDataExtension, "Revol", "SolidShapingFeature");
ZYLBindInterface(ZYLICharacteristicGeomElem, ZYLPrtRevolCharactGE);
ZYLImplementClass(ZYLPrtRevolPatt, ZYLBaseUnknown, ZYLDataExtension, "Revol", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtToPattern, ZYLPrtRevolPatt);

namespace {

constexpr double FullTurn = 360.0;
constexpr double HalfTurn = 180.0;
constexpr double ReferenceFraction = 0.2;
constexpr double DimOffsetFactor = 2.2;
// These two are bits to be combined: a flags value of 3 asks for both the geometry and the
// constraint.
constexpr int DimGeometryWanted = 1;
constexpr int DimConstraintWanted = 2;
constexpr int AngleConstraintType = 7;
// The arc cosine of -1 is pi; std::acos is a run-time call, hence const and not constexpr.
const double Pi = std::acos(-1.0);

void ExtTrace(const char* iLine) { ZYLPrtTrace().TraPutLN(iLine); }

std::string NameOf(ZYLBaseUnknown* iFeature) {
  ZYLISpecObject_var feature(iFeature);
  return feature ? std::string(feature->GetName().ConvertToChar()) : std::string();
}

// Converts to radians for the transformation: 90 degrees gives 90 * Pi / 180, a quarter turn. The
// sign of the angle and the direction of the axis together set the sense of the turn.
ZYLMathPoint Turned(const ZYLMathLine& iAxis, const ZYLMathPoint& iPoint, double iDegrees) {
  return ZYLMathTransformation(iAxis, iDegrees * Pi / HalfTurn) * iPoint;
}

// A zero vector has no direction to normalize, so the default replaces it.
ZYLMathVector UnitOr(const ZYLMathVector& iVector, const ZYLMathVector& iDefault) {
  return iVector.SquareNorm() > 0.0 ? iVector.GetNormalizedVector() : iDefault;
}

// Compares the parameters behind the handles. A missing one never matches, so the callers, which
// test against the end angle, treat an empty parameter as the start angle.
bool SameParameter(const ZYLICkeParm_var& iFirst, const ZYLICkeParm_var& iSecond) {
  return iFirst && iSecond && iFirst->GetParm() == iSecond->GetParm();
}

}  // namespace

// --- ZYLPrtRevolExt

HRESULT ZYLPrtRevolExt::GetAxis(ZYLMathLine& oAxis) {
  ExtTrace("ZYLPrtRevolExt::GetAxis");
  // Without a sketch axis: the default line.
  oAxis = ZYLMathLine();
  // The line has already been reset at this point, so every E_FAIL below hands back the default
  // line and not the caller's earlier value.
  ZYLIRevol_var revol(GetImpl());
  if (!revol) return E_FAIL;
  ZYLISpecObject_var sketchFeature = revol->GetSketch();
  ZYLISketch_var sketch(sketchFeature.Get());
  ZYLIPrtSketch_var prtSketch(sketchFeature.Get());
  // The axis element comes from one interface of the sketch and the plane from another, so the
  // same object must answer both.
  ZYLI2DCurve* axis = sketch ? sketch->GetAxis() : nullptr;
  if (!axis || !prtSketch) return E_FAIL;
  ZYLI2DPoint* first = nullptr;
  ZYLI2DPoint* second = nullptr;
  axis->GetEndPoints(first, second);
  if (!first || !second) return E_FAIL;
  ZYLMathPlane plane;
  if (FAILED(prtSketch->GetPlane(plane))) return E_FAIL;
  double h1 = 0, v1 = 0, h2 = 0, v2 = 0;
  first->GetCoordinates(h1, v1);
  second->GetCoordinates(h2, v2);
  // The end points are two-dimensional sketch coordinates, and the plane lifts them into space.
  // The direction runs from the first point to the second, so swapping them would reverse the
  // sense of every rotation made about this line.
  const ZYLMathPoint start = plane.Evaluate(h1, v1);
  oAxis = ZYLMathLine(start, plane.Evaluate(h2, v2) - start);
  return S_OK;
}

ZYLBody* ZYLPrtRevolExt::UpdateShape() {
  ExtTrace("ZYLPrtRevolExt::UpdateShape");
  ZYLIRevol_var revol(GetImpl());
  ZYLIPrtPreview_var preview(GetImpl());
  ZYLIPrtManageFeatBuild_var state(GetImpl());
  if (!revol || !preview || !state) return nullptr;
  // The test comes first so that an error it raises leaves the preview unbuilt.
  revol->TestInputValidity();
  preview->BuildPreviewShape();
  // The body is read from the build state only after BuildPreviewShape, which leaves its shape
  // there.
  return state->GetBody().Get();
}

void ZYLPrtRevolExt::UpdateDim() {
  ExtTrace("ZYLPrtRevolExt::UpdateDim");
  ZYLPrtRefreshDimensions(ZYLISpecObject_var(GetImpl()));
}

// --- ZYLPrtRevolDim

ZYLBaseUnknown* ZYLPrtRevolDim::Served() { return _feature ? _feature : GetImpl(); }

// std::fmod keeps the sign of its first argument, so each side is handled alone. 450 gives 90 and
// -400 gives -40. A whole number of turns leaves 0, which would look like no angle at all, so 720
// becomes 360 and -720 becomes -360. Values from -360 to 360 are returned as they are.
double ZYLPrtRevolDim::NormalizeAngle(double iAngle) {
  if (iAngle > FullTurn) {
    const double rest = std::fmod(iAngle, FullTurn);
    return rest > 0.0 ? rest : rest + FullTurn;
  }
  if (iAngle < -FullTurn) {
    const double rest = std::fmod(iAngle, FullTurn);
    return rest < 0.0 ? rest : rest - FullTurn;
  }
  return iAngle;
}

// Only the bare pointer is passed on; an empty shared pointer ends in the null test of the other
// overload.
void ZYLPrtRevolDim::Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) { Register(iProvider.get()); }

void ZYLPrtRevolDim::Register(ZYLIDimProvider* iProvider) {
  ExtTrace("ZYLPrtRevolDim::Register");
  ZYLIRevol_var revol(Served());
  if (!iProvider || !revol) return;
  // The handle from Open ties both dimensions to this feature's name and must stay open until the
  // second is declared. A missing angle is only traced, and the other one is still declared.
  const int handle = iProvider->Open(NameOf(Served()));
  auto declare = [&](const ZYLICkeParm_var& iAngle, const char* iWhich) {
    if (iAngle) {
      ExtTrace((std::string("ZYLPrtRevolDim::CreateParameter ") + iWhich).c_str());
      iProvider->AddDimension(handle, ZYLDimSolution{iAngle->GetName(), ZYLDimAngle, iAngle->Value()});
    } else {
      ExtTrace((std::string("ZYLPrtRevolDim::CreateParameter ") + iWhich + " KO").c_str());
    }
  };
  declare(revol->GetStartAngleParm(), "START");
  declare(revol->GetEndAngleParm(), "END");
  iProvider->Close(handle);
}

void ZYLPrtRevolDim::GetQuickTempDimension(const ZYLICkeParm_var& iParameter, ZYLDimTempCst& oConstraint,
                                           ZYLDimMath& oGeometry, int iFlags) {
  ExtTrace("ZYLPrtRevolDim::GetQuickTempDimension");
  ZYLIRevol_var revol(Served());
  ZYLIPrtRevol_var revolExt(Served());
  // Both outputs stay as the caller passed them when either interface is missing.
  if (!revol || !revolExt) return;
  if (iFlags & DimGeometryWanted) {
    ZYLMathLine axis;
    revolExt->GetAxis(axis);
    ZYLMathPoint centre;
    if (ZYLIPrtProfile_var profile = ZYLIPrtProfile_var(revol->GetProfile().Get())) profile->GetCenter(centre);
    // The foot of the perpendicular from the profile's centre to the axis, which serves as the
    // centre of the angle.
    const ZYLMathPoint origin = axis.Evaluate(axis.Project(centre));
    const ZYLMathVector v = centre - origin;
    // The point is taken near the axis: for a centre 50 away from it, q lies 10 away.
    const ZYLMathPoint q = origin + v * ReferenceFraction;
    const bool endAngle = SameParameter(iParameter, revol->GetEndAngleParm());
    double angle = NormalizeAngle(endAngle ? revol->GetEndAngle() : revol->GetStartAngle());
    ZYLMathPoint first = q, second = q;
    // The end angle is measured forward from the profile and the start angle backward, hence the
    // opposite signs in the two branches. The points are ordered so that going from first to
    // second is a positive turn. An end angle of 90 gives q, then its image at +90; -90 gives the
    // image at -90, then q. A start angle of 30 gives the image at -30, then q.
    if (endAngle) {
      const ZYLMathPoint turned = Turned(axis, q, angle);
      first = angle >= 0.0 ? q : turned;
      second = angle >= 0.0 ? turned : q;
    } else {
      const ZYLMathPoint turned = Turned(axis, q, -angle);
      first = angle >= 0.0 ? turned : q;
      second = angle >= 0.0 ? q : turned;
    }
    // Beyond a half turn both directions are flipped: 270 gives -1, while exactly 180 keeps 1.
    const double sign = angle > HalfTurn || angle < -HalfTurn ? -1.0 : 1.0;
    const ZYLMathVector fallback(1.0, 0.0, 0.0);
    oGeometry.SetPoint(1, first);
    oGeometry.SetPoint(2, second);
    // A centre 50 from the axis gives an offset of 110. A centre on the axis gives 0, and both
    // directions then take the fallback.
    oGeometry.SetDefaultOffset(DimOffsetFactor * std::sqrt(v.SquareNorm()));
    oGeometry.SetDirection(1, UnitOr(first - origin, fallback) * sign);
    oGeometry.SetDirection(2, UnitOr(second - origin, fallback) * sign);
  }
  if (iFlags & DimConstraintWanted) oConstraint = ZYLDimTempCst(AngleConstraintType, iParameter, 1, 1);
}

void ZYLPrtRevolDim::GetElementsWithContainer(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst,
                                              ZYLBaseUnknown_var& oSecond) {
  ExtTrace("ZYLPrtRevolDim::GetElementsWithContainer");
  ZYLIRevol_var revol(Served());
  if (!revol) return;
  if (ZYLIPrtProfile_var profile = ZYLIPrtProfile_var(revol->GetProfile().Get())) {
    ZYLISpecObject_var plane;
    profile->GetSpecPlane(plane);
    oFirst = ZYLBaseUnknown_var(plane.Get());
    // The plane itself is already stored in oFirst and is replaced only if it resolves to at least
    // one cell, so a failed resolution still leaves a usable element.
    std::vector<ZYLCell*> cells;
    ZYLIMfBRep_var brep(plane.Get());
    if (brep && SUCCEEDED(brep->GetCells(cells)) && !cells.empty())
      oFirst = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(cells.front()));
  }
  // Whatever is not the end angle, an empty parameter included, selects the start face.
  const char* key = SameParameter(iParameter, revol->GetEndAngleParm()) ? MfKeyEnd : MfKeyStart;
  ZYLSpecObject* feature = dynamic_cast<ZYLSpecObject*>(Served()->GetImpl(0));
  ZYLIPrtContainer_var part(feature ? static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()) : nullptr);
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  // Without the part's history no face can be looked up; oFirst keeps what was set above and
  // oSecond is left alone.
  if (!history) return;
  const std::string name = NameOf(Served());
  // A face name that cannot be decoded is traced and swallowed, so the caller still receives the
  // first element.
  try {
    const std::vector<ZYLCell*> faces =
        ZYLBRepDecode(ZYLMfPrintable(ZYLMfBRepName{"Face", name, key, 1, name}), *history);
    if (!faces.empty()) oSecond = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(faces.front()));
  } catch (ZYLErrorException&) {
    ExtTrace("ZYLPrtRevolDim::GetElementsWithContainer no face");
  }
}

namespace {

// The geometry turned about the axis by the angle (radians): its points and
// directions; its elements stay.
ZYLDimMath TurnedDimension(const ZYLDimMath& iGeometry, const ZYLMathLine& iAxis, double iAngle) {
  const ZYLMathTransformation turn(iAxis, iAngle);
  const ZYLMathPoint origin = iAxis.GetOrigin();
  // Starting from a copy keeps the elements and the empty slots as they are; only the slots that
  // hold a point or a direction are rewritten.
  ZYLDimMath turned = iGeometry;
  for (int slot = 1; slot <= ZYLDimMath::MaxSlots; ++slot) {
    ZYLMathPoint point;
    if (iGeometry.GetPoint(slot, point)) turned.SetPoint(slot, turn * point);
    ZYLMathVector direction;
    // A direction must turn without being shifted, so it is taken as the difference of two turned
    // points. For a quarter turn about a vertical axis through (5, 0, 0), direction (1, 0, 0)
    // gives (5, 1, 0) - (5, 0, 0) = (0, 1, 0).
    if (iGeometry.GetDirection(slot, direction)) turned.SetDirection(slot, turn * (origin + direction) - turn * origin);
  }
  return turned;
}

// The order of the arguments matters: swapping them reverses the result, and GetDimSolutions takes
// the sense of its rotation from it.
ZYLMathVector CrossOf(const ZYLMathVector& a, const ZYLMathVector& b) {
  return ZYLMathVector(a.GetY() * b.GetZ() - a.GetZ() * b.GetY(), a.GetZ() * b.GetX() - a.GetX() * b.GetZ(),
                       a.GetX() * b.GetY() - a.GetY() * b.GetX());
}

}  // namespace

void ZYLPrtRevolDim::GetDimSolutions(ZYLDimSolution& ioSolution) {
  ExtTrace("ZYLPrtRevolDim::GetDimSolutions");
  ZYLIRevol_var revol(Served());
  ZYLIPrtRevol_var revolExt(Served());
  if (!revol || !revolExt) return;
  ZYLIPrtProfile_var profile(revol->GetProfile().Get());
  const ZYLPrtDimConstraints constraints = ZYLPrtListDimConstraints(Served(), profile, ioSolution.constraint);
  ZYLMathLine axis;
  revolExt->GetAxis(axis);
  const ZYLMathVector fallback(1.0, 0.0, 0.0);
  // d, n and m are all brought to unit length, because the tests below compare their products with
  // a fixed tolerance and take an arc cosine.
  const ZYLMathVector d = UnitOr(ZYLMathVector(axis.GetDirection()), fallback);
  ZYLMathVector n = fallback;
  if (profile) {
    ZYLMathPlane plane;
    profile->GetPlane(plane);
    n = UnitOr(ZYLMathVector(plane.GetNormal()), fallback);
  }
  for (size_t k = 0; k < constraints.list.size(); ++k) {
    ZYLDimMath geometry;
    if (!ZYLPrtReadDimConstraint(constraints.list[k], geometry)) continue;
    // The list holds the feature's own constraints first: with own equal to 2, indexes 0 and 1 are
    // the feature's and index 2 onward the sketch's.
    const bool ofSketch = static_cast<int>(k) >= constraints.own;
    if (ioSolution.TestFlag(M_ELEMENTS)) ZYLPrtSetDimElements(Served(), constraints.list[k], ofSketch, geometry);
    if (!ioSolution.TestFlag(M_DIMMATH)) {
      ioSolution.Add(geometry);
      continue;
    }
    // With M_DIMMATH set, an empty list of supports adds no solution.
    for (const ZYLMathPlane& support : ioSolution.supports) {
      const ZYLMathVector m = UnitOr(ZYLMathVector(support.GetNormal()), fallback);
      if (ofSketch && std::fabs(m * d) <= ZYLEpsg) {
        // Rounding can push the product of two unit vectors slightly past 1, where std::acos would
        // return NaN, hence the clamp.
        const double c = std::max(-1.0, std::min(1.0, m * n));
        const double orientation = CrossOf(d, n) * m;
        // Gives the turn from n to m its sense about d. With d (0, 0, 1), n (1, 0, 0) and m (0, 1,
        // 0), the cross product is (0, 1, 0), w is 1 and the angle a quarter turn. For m equal or
        // opposite to n, w is 0; the opposite case loses nothing, as the solution at angle + Pi is
        // added as well.
        const double w = orientation > 0.0 ? 1.0 : orientation < 0.0 ? -1.0 : 0.0;
        const double angle = w * std::acos(c);
        ioSolution.Add(TurnedDimension(geometry, axis, angle));
        ioSolution.Add(TurnedDimension(geometry, axis, angle + Pi));
      } else if (!ofSketch && CrossOf(m, d).SquareNorm() <= ZYLEpsg * ZYLEpsg) {
        // Reached when the support's normal is parallel or opposite to the axis. The squared
        // length is compared with the squared tolerance, which avoids a square root.
        ioSolution.Add(geometry);
      }
    }
  }
}

// --- ZYLPrtRevolPatt

int ZYLPrtRevolPatt::SpecificPatternNecessity() {
  ExtTrace("ZYLPrtRevolPatt::SpecificPatternNecessity");
  return 0;
}

int ZYLPrtRevolPatt::ValidForUserPattern() {
  ExtTrace("ZYLPrtRevolPatt::ValidForUserPattern");
  return 1;
}

// --- ZYLPrtRevolCharactGE

HRESULT ZYLPrtRevolCharactGE::GetAnchorPoint(ZYLMathPoint& oPoint) {
  ExtTrace("ZYLPrtRevolCharactGE::GetAnchorPoint");
  try {
    ZYLIRevol_var revol(GetImpl());
    ZYLIPrtRevol_var revolExt(GetImpl());
    ZYLIPrtProfile_var profile(revol ? revol->GetProfile().Get() : nullptr);
    if (!profile || !revolExt) return E_FAIL;
    ZYLMathPoint centre;
    profile->GetCenter(centre);
    ZYLMathLine axis;
    revolExt->GetAxis(axis);
    // oPoint is written only once everything has been read, so the earlier failures leave it
    // unchanged. For a vertical axis through the origin, a centre at (3, 4, 10) gives (0, 0, 10).
    oPoint = axis.Evaluate(axis.Project(centre));
  } catch (ZYLErrorException&) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT ZYLPrtRevolCharactGE::GetReferenceNormal(ZYLMathDirection& oNormal) {
  ExtTrace("ZYLPrtRevolCharactGE::GetReferenceNormal");
  try {
    // The feature's own copy/paste interface supplies the normal, so both interfaces give the same
    // answer.
    ZYLIMechanicalCCP_var ccp(GetImpl());
    if (!ccp) return E_FAIL;
    oNormal = ccp->GetReferenceNormal();
  } catch (ZYLErrorException&) {
    return E_FAIL;
  }
  return S_OK;
}
