/*
 * Provides the services around a prism's direction, limits and preview, working on the feature
 * through its interfaces and keeping no data of its own. GetNormalDir is the base of the direction
 * services: SetDirNormal and TestDirectionValidity both start from it. The Store and Retrieve
 * methods work in pairs through the default values held by ZYLIShape. UpdateShape runs
 * TestDimValidity before it builds, so lengths that cancel out never reach the preview.
 */
#include "ZYLPrtPrismExt.h"

#include <cmath>
#include <string>

#include "ZYLICkeParm.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIShape.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtTrace.h"

ZYLImplementClass(ZYLPrtPrismExt, ZYLBaseUnknown, ZYLDataExtension, "Prism", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtPrism, ZYLPrtPrismExt);

namespace {

// Each name links a Store method to its Retrieve method; both must use the same constant, or the
// stored value is not found again.
const ZYLUnicodeString strStoredLength("Prism_EndLimit_Length");
const ZYLUnicodeString strStoredPocketType("Pocket_EndLimit_Type");
// The stored pocket types applied: "Up To Next" and "Up To Last ".
constexpr int ExtUpToNextType = 1;
constexpr int ExtUpToLastType = 2;
constexpr int ExtThruNextType = 5;
constexpr int ExtDimensionType = 0;

void ExtTrace(const char* iOperation) {
  ZYLPrtTrace().TraPutLN((std::string("ZYLPrtPrismExt::") + iOperation).c_str());
}

double ExtDot(const ZYLMathVector& iA, const ZYLMathVector& iB) {
  return iA.GetX() * iB.GetX() + iA.GetY() * iB.GetY() + iA.GetZ() * iB.GetZ();
}

ZYLIPrtLimit_var ExtLimitOf(const ZYLISpecObject_var& iLimit) { return ZYLIPrtLimit_var(iLimit.Get()); }

}  // namespace

// The answer comes from the kind of reference, not from comparing vectors: an edge that happens to
// be parallel to the normal still gives 0.
int ZYLPrtPrismExt::IsDirNormal() {
  ExtTrace("IsDirNormal");
  ZYLIPrism_var prism(GetImpl());
  ZYLISpecObject_var reference = prism ? prism->GetReferenceDir() : ZYLISpecObject_var();
  return reference && ZYLIPrtProfile_var(reference.Get()) ? 1 : 0;
}

ZYLMathDirection ZYLPrtPrismExt::GetNormalDir() {
  ExtTrace("GetNormalDir");
  ZYLIPrism_var prism(GetImpl());
  ZYLIPrtProfile_var profile(prism ? prism->GetProfile().Get() : nullptr);
  ZYLMathPlane plane;
  // Callers get a usable direction even without a profile or a readable plane.
  if (!profile || FAILED(profile->GetPlane(plane))) return ZYLMathDirection(0.0, 0.0, 1.0);
  return ZYLMathDirection(plane.GetNormal());
}

ZYLMathVector ZYLPrtPrismExt::SetDirNormal() {
  ExtTrace("SetDirNormal");
  const ZYLMathVector normal(GetNormalDir());
  ZYLIPrism_var prism(GetImpl());
  if (!prism) return normal;
  // The old direction must be read before ModifyDirection replaces it, since its sign against the
  // normal decides the reversal. With normal (0, 0, 1) and old direction (0, 0, -1) the product is
  // -1 and the prism is reversed; at exactly 0 it is not. The value returned is the normal itself,
  // not the oriented direction.
  const ZYLMathVector direction = prism->GetDirection();
  prism->ModifyDirection(prism->GetProfile());
  if (ExtDot(direction, normal) < 0.0) prism->ReverseDirection();
  return normal;
}

int ZYLPrtPrismExt::GetLimitFromParam(ZYLBaseUnknown* iParameter) {
  ExtTrace("GetLimitFromParam");
  ZYLIPrism_var prism(GetImpl());
  if (!prism || !iParameter) return 0;
  ZYLICkeParm_var asked(iParameter);
  if (!asked) return 0;
  auto same = [&](const ZYLISpecObject_var& iLimit) {
    ZYLIPrtLimit_var limit = ExtLimitOf(iLimit);
    ZYLICkeParm_var length = limit ? limit->GetOffsetParm() : ZYLICkeParm_var();
    // Compares the underlying parameters, because two different handles can refer to the same one.
    return length && length->GetParm() == asked->GetParm();
  };
  if (same(prism->GetEndLimit())) return 1;
  if (same(prism->GetStartLimit())) return 2;
  return 0;
}

void ZYLPrtPrismExt::StoreEndOffsetDefaultValue() {
  ExtTrace("StoreEndOffsetDefaultValue");
  ZYLIPrism_var prism(GetImpl());
  ZYLIShape_var shape(GetImpl());
  if (prism && shape) shape->SetDefaultValue(strStoredLength, prism->GetEndOffset());
}

void ZYLPrtPrismExt::RetrieveEndOffsetDefaultValue() {
  ExtTrace("RetrieveEndOffsetDefaultValue");
  ZYLIPrism_var prism(GetImpl());
  ZYLIShape_var shape(GetImpl());
  if (!prism || !shape) return;
  double stored = 0.0;
  shape->GetDefaultValue(strStoredLength, stored);
  ZYLIPrtLimit_var limit = ExtLimitOf(prism->GetEndLimit());
  // Zero serves as the mark for no default, so a stored length of 0 is not applied.
  if (stored != 0.0 && limit) limit->SetOffset(stored);
}

void ZYLPrtPrismExt::StoreEndTypeDefaultValue() {
  ExtTrace("StoreEndTypeDefaultValue");
  ZYLIPocket_var pocket(GetImpl());
  ZYLIShape_var shape(GetImpl());
  // Works through ZYLIPocket, so a feature that does not answer to that interface stores nothing.
  if (pocket && shape) shape->SetDefaultValue(strStoredPocketType, pocket->GetEndType());
}

void ZYLPrtPrismExt::RetrieveEndTypeDefaultValue() {
  ExtTrace("RetrieveEndTypeDefaultValue");
  ZYLIPocket_var pocket(GetImpl());
  ZYLIShape_var shape(GetImpl());
  if (!pocket || !shape) return;
  // Starts from a type that the test below rejects, so the limit stays unchanged unless an
  // accepted type is read.
  int stored = ExtDimensionType;
  shape->GetDefaultValue(strStoredPocketType, stored);
  // Only the kinds a pocket is confirmed with and that need no element: up
  // to the next face (1, or 5 as the pocket's command sets it) or the last.
  if (stored != ExtUpToNextType && stored != ExtUpToLastType && stored != ExtThruNextType) return;
  if (ZYLIPrtLimit_var limit = ExtLimitOf(pocket->GetEndLimit())) limit->SetExtentType(stored);
}

int ZYLPrtPrismExt::TestDirectionValidity(const ZYLMathVector& iDirection, double& oValue) {
  ExtTrace("TestDirectionValidity");
  ZYLIPrism_var prism(GetImpl());
  ZYLIShape_var shape(GetImpl());
  const double r = shape ? shape->GetModelResolution() : 0.0;
  const ZYLMathVector normal(GetNormalDir());
  const ZYLMathVector direction = prism ? prism->GetDirection() : ZYLMathVector(0.0, 0.0, 0.0);
  const double c = ExtDot(direction, normal);
  // A current direction almost in the profile plane would shrink the product to nearly nothing, so
  // the factor becomes 1 and only the tested direction counts.
  const double factor = std::fabs(c) >= r ? c : 1.0;
  // The sign tells the side: with normal (0, 0, 1) and current direction (0, 0, -1), testing (0,
  // 0, 1) gives -1, which is valid but opposite to the current direction.
  oValue = factor * ExtDot(normal, iDirection);
  return r * r <= std::fabs(oValue) ? 1 : 0;
}

int ZYLPrtPrismExt::TestPlaneValidity(const ZYLMathPlane& iPlane) {
  ExtTrace("TestPlaneValidity");
  ZYLIPrism_var prism(GetImpl());
  ZYLIShape_var shape(GetImpl());
  if (!prism || !shape) return 0;
  const double r = shape->GetModelResolution();
  // A plane that contains the prism direction gives a product near 0 and is refused, as the
  // extrusion would never cross it.
  return std::fabs(ExtDot(prism->GetDirection(), ZYLMathVector(iPlane.GetNormal()))) >= r ? 1 : 0;
}

int ZYLPrtPrismExt::TestDimValidity() {
  ExtTrace("TestDimValidity");
  ZYLIPrism_var prism(GetImpl());
  ZYLIShape_var shape(GetImpl());
  if (!prism || !shape) return 0;
  if (prism->GetEndType() != ExtDimensionType || prism->GetStartType() != ExtDimensionType) return 1;
  // A symmetric prism uses its first length on both sides: 10 gives a total of 20. Otherwise 10
  // and -10 add up to 0 and are refused, as the solid would have no thickness.
  const double second = prism->GetSym() ? prism->GetEndOffset() : prism->GetStartOffset();
  return shape->GetModelResolution() <= std::fabs(prism->GetEndOffset() + second) ? 1 : 0;
}

ZYLBody* ZYLPrtPrismExt::UpdateShape() {
  ExtTrace("UpdateShape");
  // TestDimValidity also answers 0 when the feature lacks ZYLIPrism or ZYLIShape, so the same
  // error is raised in that case.
  if (!TestDimValidity())
    ZYLRaise(new ZYLPrtPrismInputError(0x20001, "PrtPrismInp1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  ZYLIPrtPreview_var preview(GetImpl());
  ZYLIPrtManageFeatBuild_var state(GetImpl());
  if (!preview || !state) return nullptr;
  // The preview has to be built before the body is read from the build state.
  preview->BuildPreviewShape();
  return state->GetBody().Get();
}

void ZYLPrtPrismExt::UpdateDim() {
  ExtTrace("UpdateDim");
  ZYLPrtRefreshDimensions(ZYLISpecObject_var(GetImpl()));
}
