/*
 * Works out the dimensions shown for a prism: it declares the lengths to a provider, places a
 * temporary dimension for one length, finds the elements that length runs between and lists the
 * constraints to display. Each method asks Served() for the feature anew and returns with its
 * outputs untouched when the feature gives no ZYLIPrism. The two methods that take a parameter let
 * GetLimitFromParam of ZYLIPrtPrism decide which length is meant: 1, 2, or 0 for neither. No
 * result is kept between calls, so the methods need no order among themselves.
 */
#include "ZYLPrtPrismDim.h"

#include <cmath>
#include <string>
#include <vector>

#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMathPlane.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLSpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtDimConstraints.h"
#include "ZYLPrtTrace.h"

ZYLImplementClass(ZYLPrtPrismDim, ZYLBaseUnknown, ZYLDataExtension, "Prism", "SolidShapingFeature");
ZYLBindInterface(ZYLIDimVisualization, ZYLPrtPrismDim);

namespace {

constexpr int DimLengthType = 0;
// The two Wanted values are bits of one flag word, so 3 asks for the geometry and the constraint
// together.
constexpr int DimGeometryWanted = 1;
constexpr int DimConstraintWanted = 2;
constexpr int LengthConstraintType = 2;
constexpr double DimOffsetFactor = 0.1;
// These two values must match what GetLimitFromParam returns for the first and second limit.
constexpr int DimFirstLength = 1;
constexpr int DimSecondLength = 2;

void DimTrace(const char* iLine) { ZYLPrtTrace().TraPutLN(iLine); }

// A null handle comes back when the object is no limit; the declare step of Register then skips
// it.
ZYLICkeParm_var DimLengthOf(const ZYLISpecObject_var& iLimit) {
  ZYLIPrtLimit_var limit(iLimit.Get());
  return limit ? limit->GetOffsetParm() : ZYLICkeParm_var();
}

ZYLMathVector DimCross(const ZYLMathVector& a, const ZYLMathVector& b) {
  return ZYLMathVector(a.GetY() * b.GetZ() - a.GetZ() * b.GetY(), a.GetZ() * b.GetX() - a.GetX() * b.GetZ(),
                       a.GetX() * b.GetY() - a.GetY() * b.GetX());
}

double DimNorm(const ZYLMathVector& a) { return std::sqrt(a.GetX() * a.GetX() + a.GetY() * a.GetY() + a.GetZ() * a.GetZ()); }

// A null vector is returned as it is, which avoids a division by zero.
ZYLMathVector DimUnit(const ZYLMathVector& a) {
  const double n = DimNorm(a);
  return n > 0.0 ? ZYLMathVector(a.GetX() / n, a.GetY() / n, a.GetZ() / n) : a;
}

std::string DimNameOf(ZYLBaseUnknown* iFeature) {
  ZYLISpecObject_var feature(iFeature);
  return feature ? std::string(feature->GetName().ConvertToChar()) : std::string();
}

}  // namespace

void ZYLPrtPrismDim::Register(ZYLIDimProvider* iProvider) {
  DimTrace("ZYLPrtPrismDim::Register");
  ZYLIPrism_var prism(Served());
  if (!iProvider || !prism) return;
  const int handle = iProvider->Open(DimNameOf(Served()));
  // A length whose parameter is missing is passed over without an error, so the registration still
  // gets closed with what was found.
  auto declare = [&](const ZYLICkeParm_var& iLength) {
    if (iLength) iProvider->AddDimension(handle, ZYLDimSolution{iLength->GetName(), ZYLDimLength, iLength->Value()});
  };
  // Withdrawn: a new registration simply leaves the length out.
  if (prism->GetEndType() == DimLengthType) {
    // CreateParameter and RemoveParameter appear in the trace text only; the registration changes
    // through declare alone.
    DimTrace("ZYLPrtPrismDim::CreateParameter END");
    declare(DimLengthOf(prism->GetEndLimit()));
  } else {
    DimTrace("ZYLPrtPrismDim::RemoveParameter END");
  }
  // A symmetric prism has one length to edit. With both limits as lengths and GetSym() at 1, only
  // the first length is declared.
  if (prism->GetStartType() == DimLengthType && prism->GetSym() == 0) {
    DimTrace("ZYLPrtPrismDim::CreateParameter START");
    declare(DimLengthOf(prism->GetStartLimit()));
  } else {
    DimTrace("ZYLPrtPrismDim::RemoveParameter START");
  }
  iProvider->Close(handle);
}

// Each output is written only when its flag is set. The parameter decides just the far point q;
// the start point, the directions and the offset are the same for both lengths.
void ZYLPrtPrismDim::GetQuickTempDimension(const ZYLICkeParm_var& iParameter, ZYLDimTempCst& oConstraint,
                                           ZYLDimMath& oGeometry, int iFlags) {
  DimTrace("ZYLPrtPrismDim::GetQuickTempDimension");
  ZYLIPrism_var prism(Served());
  ZYLIPrtPrism_var services(Served());
  if (!prism || !services) return;
  if (iFlags & DimGeometryWanted) {
    DimTrace("ZYLPrtPrismDim::GetQuickTempDimension DimMath");
    ZYLIPrtProfile_var profile(prism->GetProfile().Get());
    ZYLMathPoint centre(0.0, 0.0, 0.0);
    ZYLMathPlane plane;
    if (profile) {
      profile->GetCenter(centre);
      profile->GetPlane(plane);
    }
    // Starting from the centre gives p a value even when the profile has no contour or the contour
    // cannot be read.
    ZYLMathPoint p = centre;
    if (profile && profile->GetContourCount() > 0) {
      ZYLIPrtContour_var contour;
      // Contours are counted from 1, not from 0.
      profile->GetContour(1, contour);
      ZYLMathPoint end;
      if (contour) contour->GetExtremities(p, end);
    }
    const ZYLMathVector d = prism->GetDirection();
    const int which = services->GetLimitFromParam(iParameter.Get());
    ZYLMathPoint q(0.0, 0.0, 0.0);
    // With p = (30, 40, 0), d = (0, 0, 1) and an end offset of 20, q is (30, 40, 20) and the
    // middle point (30, 40, 10).
    if (which == DimFirstLength) q = p + d * prism->GetEndOffset();
    // The second length is measured against d, hence the minus sign.
    if (which == DimSecondLength) q = p - d * prism->GetStartOffset();
    oGeometry.SetPoint(1, p);
    oGeometry.SetPoint(2, q);
    oGeometry.SetPoint(3, ZYLMathPoint((p.GetX() + q.GetX()) / 2, (p.GetY() + q.GetY()) / 2,
                                       (p.GetZ() + q.GetZ()) / 2));
    const ZYLMathVector radial = p - centre;
    const double distance = DimNorm(radial);
    // When p lies on the centre the radial vector has no usable direction, so the plane's first
    // direction stands in for it.
    const ZYLMathVector r = distance >= ZYLEpsg ? DimUnit(radial) : ZYLMathVector(plane.GetFirstDirection());
    // The dimension's plane through p spanned by d and r.
    const ZYLMathVector normal = DimUnit(DimCross(d, r));
    // Crossing back with d keeps only the part of r at right angles to d, so s is orthogonal to d
    // even when r is not. For d = (0, 0, 1) and r = (1, 0, 0), normal is (0, 1, 0), s is (1, 0, 0)
    // and direction 3 is (0, -1, 0).
    const ZYLMathVector s = DimUnit(DimCross(normal, d));
    oGeometry.SetDirection(1, d);
    oGeometry.SetDirection(2, s);
    oGeometry.SetDirection(3, DimUnit(DimCross(s, d)));
    // With the centre at the origin and p = (30, 40, 0) the distance is 50 and the offset 5; it is
    // 0 when p is the centre.
    oGeometry.SetDefaultOffset(DimOffsetFactor * distance);
  }
  if (iFlags & DimConstraintWanted) {
    DimTrace("ZYLPrtPrismDim::GetQuickTempDimension TempCst");
    oConstraint = ZYLDimTempCst(LengthConstraintType, iParameter, 1, 1);
  }
}

void ZYLPrtPrismDim::GetElementsWithContainer(const ZYLICkeParm_var& iParameter, ZYLBaseUnknown_var& oFirst,
                                              ZYLBaseUnknown_var& oSecond) {
  DimTrace("ZYLPrtPrismDim::GetElementsWithContainer");
  ZYLIPrism_var prism(Served());
  ZYLIPrtPrism_var services(Served());
  if (!prism || !services) return;
  ZYLIPrtProfile_var profile(prism->GetProfile().Get());
  ZYLISpecObject_var plane;
  if (profile) profile->GetSpecPlane(plane);
  oFirst = ZYLBaseUnknown_var(plane.Get());
  // The plane object is kept as a fallback and replaced by the first cell only when the reference
  // resolves to at least one.
  if (ZYLIMfBRep_var reference = ZYLIMfBRep_var(plane.Get())) {
    std::vector<ZYLCell*> cells;
    if (SUCCEEDED(reference->GetCells(cells)) && !cells.empty()) oFirst = ZYLBaseUnknown_var(cells.front());
  }
  const int which = services->GetLimitFromParam(iParameter.Get());
  // The first element is already set here; a parameter that is neither length leaves just the
  // second one untouched.
  if (which != DimFirstLength && which != DimSecondLength) return;
  ZYLISpecObject_var feature(Served());
  ZYLSpecObject* object = feature ? feature->GetSpecObject() : nullptr;
  ZYLIPrtContainer_var part(object ? static_cast<ZYLBaseUnknown*>(object->GetFeatContainer()) : nullptr);
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  if (!history) return;
  // The face is found by name, not by geometry: the fields must agree with those under which the
  // build recorded it, or the decoding finds nothing.
  ZYLMfBRepName name;
  name.label = "Face";
  name.feature = DimNameOf(Served());
  name.key = which == DimFirstLength ? MfKeyTop : MfKeyBottom;
  name.rank = 1;
  name.holder = name.feature;
  try {
    const std::vector<ZYLCell*> cells = ZYLBRepDecode(ZYLMfPrintable(name), *history);
    if (!cells.empty()) oSecond = ZYLBaseUnknown_var(cells.front());
  } catch (ZYLErrorException&) {
    // Not found: the element stays as it was.
  }
}

void ZYLPrtPrismDim::GetDimSolutions(ZYLDimSolution& ioSolution) {
  DimTrace("ZYLPrtPrismDim::GetDimSolutions");
  ZYLIPrism_var prism(Served());
  if (!prism) return;
  const ZYLPrtDimConstraints constraints =
      ZYLPrtListDimConstraints(Served(), ZYLIPrtProfile_var(prism->GetProfile().Get()), ioSolution.constraint);
  const ZYLMathVector d = prism->GetDirection();
  for (size_t i = 0; i < constraints.list.size(); ++i) {
    ZYLDimMath geometry;
    if (!ZYLPrtReadDimConstraint(constraints.list[i], geometry)) continue;
    // The list holds the feature's own constraints first, then those of the sketches. With own at
    // 2 and five entries, indexes 2 to 4 belong to sketches.
    const bool ofSketch = static_cast<int>(i) >= constraints.own;
    if (ioSolution.TestFlag(M_ELEMENTS)) ZYLPrtSetDimElements(Served(), constraints.list[i], ofSketch, geometry);
    if (!ioSolution.TestFlag(M_DIMMATH)) {
      ioSolution.Add(geometry);
      continue;
    }
    // The same geometry is added once per accepted support, so no support means no geometry in
    // this mode.
    for (const ZYLMathPlane& support : ioSolution.supports) {
      const ZYLMathVector n(support.GetNormal());
      // Multiplying the tolerance by both norms makes the test depend on the angle alone, not on
      // the lengths of n and d.
      if (ofSketch || std::fabs(n * d) <= ZYLEpsg * DimNorm(n) * DimNorm(d)) ioSolution.Add(geometry);
    }
  }
}
