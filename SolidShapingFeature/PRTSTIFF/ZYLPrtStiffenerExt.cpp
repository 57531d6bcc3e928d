/*
 * Gives the stiffener its thickness parameter, matter side and thickness direction, its answers to
 * patterns, and its dimension display. The classes keep no model data of their own: methods query
 * the feature for an interface, then read the profile and thickness through it. The dimension
 * methods reach the feature through Served() and reuse ZYLPrtStiffenerExt's parameter and
 * direction by way of ZYLIPrtStiffener, so a change there moves the displayed dimension as well.
 * Where the profile yields no plane, (1, 0, 0) stands in for the missing direction.
 */
#include "ZYLPrtStiffenerExt.h"

#include <cmath>
#include <string>
#include <vector>

#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMathConstants.h"
#include "ZYLMathPlane.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDimConstraints.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtStiffenerExt, ZYLBaseUnknown, ZYLDataExtension, "Stiffener", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtStiffener, ZYLPrtStiffenerExt);
ZYLImplementClass(ZYLPrtStiffenerPatt, ZYLBaseUnknown, ZYLDataExtension, "Stiffener", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtToPattern, ZYLPrtStiffenerPatt);
ZYLImplementClass(ZYLPrtStiffenerDim, ZYLBaseUnknown, ZYLDataExtension, "Stiffener", "SolidShapingFeature");
ZYLBindInterface(ZYLIDimVisualization, ZYLPrtStiffenerDim);

namespace {

const char* const ExtSource = "SolidShapingFeature\\PRTSTIFF.m\\src\\ZYLPrtStiffenerExt";
constexpr int DimGeometryWanted = 1;
constexpr int DimConstraintWanted = 2;
constexpr int LengthConstraintType = 2;

void ExtTrace(const char* iLine) { ZYLPrtTrace().TraPutLN(iLine); }

std::string NameOf(ZYLBaseUnknown* iFeature) {
  ZYLISpecObject_var feature(iFeature);
  return feature ? std::string(feature->GetName().ConvertToChar()) : std::string();
}

}  // namespace

// --- ZYLPrtStiffenerExt

void ZYLPrtStiffenerExt::GetThicknessValueParm(ZYLICkeParm_var& ioParm) {
  ExtTrace("ZYLPrtStiffenerExt::GetThicknessValueParm");
  // Both tests come before the read: the name must exist on the feature and hold a value.
  // Otherwise ioParm stays as the caller passed it, which is why Register starts from an empty
  // handle.
  ZYLISpecAttrAccess_var access(GetImpl());
  if (access && access->TestAttrName("ThicknessValue") && access->TestAttributeValue("ThicknessValue"))
    ioParm = ZYLICkeParm_var(access->GetSpecObject("ThicknessValue").Get());
}

void ZYLPrtStiffenerExt::GenerateSide() {
  ExtTrace("ZYLPrtStiffenerExt::GenerateSide");
  ZYLIStiffener_var stiffener(GetImpl());
  // A missing stiffener gives a null profile, so the test below also covers it and stiffener can
  // be used without a further check.
  ZYLIPrtProfile_var profile(stiffener ? stiffener->GetProfile().Get() : nullptr);
  if (!profile || profile->GetContourCount() != 1)
    ZYLRaise(new ZYLPrtInternalError(131073, "PrtInt1", ZYLPrtErrorCatalog), ExtSource, __LINE__);
  ZYLIPrtContour_var contour;
  profile->GetContour(1, contour);
  ZYLIShapeInOutAccess_var inOut(GetImpl());
  ZYLISpecObject_var input;
  // The body is asked for only when an input feature was found; without one, GetClosingDirection
  // receives a null body.
  if (inOut) inOut->GetInputFeature(input);
  ZYLBody* body = nullptr;
  if (input) inOut->GetBodyIN(body);
  ZYLMathPoint point;
  ZYLMathDirection direction(1.0, 0.0, 0.0);
  int side = 0;
  if (contour) contour->GetClosingDirection(ZYLBody_var(body), point, direction, side);
  // SetInnerSide never receives 0: an undecided 0, also kept when the contour handle is empty,
  // becomes 1, while another value passes unchanged.
  stiffener->SetInnerSide(side == 0 ? 1 : side);
}

void ZYLPrtStiffenerExt::GetDirection(ZYLMathVector& oDirection) {
  ExtTrace("ZYLPrtStiffenerExt::GetDirection");
  ZYLIStiffener_var stiffener(GetImpl());
  ZYLMathVector normal(1.0, 0.0, 0.0);
  ZYLMathPlane plane;
  ZYLIPrtProfile_var profile(stiffener ? stiffener->GetProfile().Get() : nullptr);
  if (profile && SUCCEEDED(profile->GetPlane(plane))) normal = ZYLMathVector(plane.GetNormal());
  // Reversal flips the vector: a plane normal of (0, 0, 1) comes out as (0, 0, -1).
  oDirection = stiffener && stiffener->IsReversedThicknessDirection() ? normal * -1.0 : normal;
}

// --- ZYLPrtStiffenerPatt

int ZYLPrtStiffenerPatt::SpecificPatternNecessity() {
  ExtTrace("ZYLPrtStiffenerPatt::SpecificPatternNecessity");
  return 1;
}

int ZYLPrtStiffenerPatt::ValidForUserPattern() {
  ExtTrace("ZYLPrtStiffenerPatt::ValidForUserPattern");
  return 0;
}

// --- ZYLPrtStiffenerDim

ZYLBaseUnknown* ZYLPrtStiffenerDim::Served() { return _feature ? _feature : GetImpl(); }

void ZYLPrtStiffenerDim::Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) { Register(iProvider.get()); }

void ZYLPrtStiffenerDim::Register(ZYLIDimProvider* iProvider) {
  ExtTrace("ZYLPrtStiffenerDim::Register");
  ZYLIPrtStiffener_var stiffenerExt(Served());
  // Leaving here, before Open, means no handle is left open; past this point a feature without
  // thickness still opens and closes an empty entry.
  if (!iProvider || !stiffenerExt) return;
  const int handle = iProvider->Open(NameOf(Served()));
  ZYLICkeParm_var thickness;
  stiffenerExt->GetThicknessValueParm(thickness);
  if (thickness) iProvider->AddDimension(handle, ZYLDimSolution{thickness->GetName(), ZYLDimLength, thickness->Value()});
  iProvider->Close(handle);
}

void ZYLPrtStiffenerDim::GetQuickTempDimension(const ZYLICkeParm_var& iParameter, ZYLDimTempCst& oConstraint,
                                               ZYLDimMath& oGeometry, int iFlags) {
  ExtTrace("ZYLPrtStiffenerDim::GetQuickTempDimension");
  ZYLIStiffener_var stiffener(Served());
  ZYLIPrtStiffener_var stiffenerExt(Served());
  if (!stiffener || !stiffenerExt) return;
  if (iFlags & DimGeometryWanted) {
    ZYLMathPoint centre;
    ZYLMathVector first(1.0, 0.0, 0.0);
    if (ZYLIPrtProfile_var profile = ZYLIPrtProfile_var(stiffener->GetProfile().Get())) {
      profile->GetCenter(centre);
      ZYLMathPlane plane;
      if (SUCCEEDED(profile->GetPlane(plane))) first = plane.GetFirstDirection();
    }
    ZYLMathVector d(1.0, 0.0, 0.0);
    stiffenerExt->GetDirection(d);
    // The offsets below are lengths along d, so it must be a unit vector; a zero vector is left
    // alone because it cannot be normalised.
    if (d.SquareNorm() > 0.0) d = d.GetNormalizedVector();
    const double t = stiffener->GetThicknessValue();
    const bool symmetric = stiffener->GetSymmetry() != 0;
    // With centre (0, 0, 0), d (0, 0, 1) and t 10, the symmetric case runs from z = -5 to z = 5,
    // the other from 0 to 10.
    oGeometry.SetPoint(1, symmetric ? centre - d * (t * 0.5) : centre);
    oGeometry.SetPoint(2, symmetric ? centre + d * (t * 0.5) : centre + d * t);
    oGeometry.SetDirection(1, first);
  }
  if (iFlags & DimConstraintWanted) oConstraint = ZYLDimTempCst(LengthConstraintType, iParameter, 1, 1);
}

void ZYLPrtStiffenerDim::GetElementsWithContainer(const ZYLICkeParm_var&, ZYLBaseUnknown_var& oFirst,
                                                  ZYLBaseUnknown_var& oSecond) {
  ExtTrace("ZYLPrtStiffenerDim::GetElementsWithContainer");
  ZYLSpecObject* feature = dynamic_cast<ZYLSpecObject*>(Served()->GetImpl(0));
  ZYLIPrtContainer_var part(feature ? static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()) : nullptr);
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  if (!history) return;
  const std::string name = NameOf(Served());
  // Each key is decoded in its own try, so a failure for the top face still lets the bottom one be
  // looked for. With several faces, the first is taken.
  auto decode = [&](const char* iKey, ZYLBaseUnknown_var& oElement) {
    try {
      const std::vector<ZYLCell*> faces =
          ZYLBRepDecode(ZYLMfPrintable(ZYLMfBRepName{"Face", name, iKey, 1, name}), *history);
      if (!faces.empty()) oElement = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(faces.front()));
    } catch (ZYLErrorException&) {
      ExtTrace("ZYLPrtStiffenerDim::GetElementsWithContainer no face");
    }
  };
  decode(MfKeyTop, oFirst);
  decode(MfKeyBottom, oSecond);
}

void ZYLPrtStiffenerDim::GetDimSolutions(ZYLDimSolution& ioSolution) {
  ExtTrace("ZYLPrtStiffenerDim::GetDimSolutions");
  ZYLIStiffener_var stiffener(Served());
  if (!stiffener) return;
  ZYLIPrtProfile_var profile(stiffener->GetProfile().Get());
  // The stiffener's own constraints come first, constraints.own of them; with own = 1 and three
  // entries, index 0 is its own and 1 and 2 come from sketches.
  const ZYLPrtDimConstraints constraints = ZYLPrtListDimConstraints(Served(), profile, ioSolution.constraint);
  const ZYLMathVector fallback(1.0, 0.0, 0.0);
  ZYLMathVector n = fallback;
  if (profile) {
    ZYLMathPlane plane;
    if (SUCCEEDED(profile->GetPlane(plane)) && ZYLMathVector(plane.GetNormal()).SquareNorm() > 0.0)
      n = ZYLMathVector(plane.GetNormal()).GetNormalizedVector();
  }
  for (size_t k = 0; k < constraints.list.size(); ++k) {
    ZYLDimMath geometry;
    if (!ZYLPrtReadDimConstraint(constraints.list[k], geometry)) continue;
    const bool ofSketch = static_cast<int>(k) >= constraints.own;
    if (ioSolution.TestFlag(M_ELEMENTS)) ZYLPrtSetDimElements(Served(), constraints.list[k], ofSketch, geometry);
    if (!ioSolution.TestFlag(M_DIMMATH)) {
      ioSolution.Add(geometry);
      continue;
    }
    // The sketch's dimensions stay in their own plane: none is turned.
    for (const ZYLMathPlane& support : ioSolution.supports) {
      ZYLMathVector m(support.GetNormal());
      m = m.SquareNorm() > 0.0 ? m.GetNormalizedVector() : fallback;
      // An own dimension needs a support plane at right angles to the profile plane: with n (0, 0,
      // 1), a support of normal (1, 0, 0) gives 0 and is kept, one of normal (0, 0, 1) gives 1 and
      // is skipped. The geometry is added once for each accepted support, so no supports means no
      // result.
      if (ofSketch || std::fabs(m * n) <= ZYLEpsg) ioSolution.Add(geometry);
    }
  }
}
