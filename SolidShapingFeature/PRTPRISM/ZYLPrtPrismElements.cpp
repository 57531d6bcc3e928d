/*
 * Answers two questions about a prism from its limits and profile: whether a pattern of it needs a
 * build of its own, and which input stands behind a face key. Both classes read the feature afresh
 * through GetImpl() and hold no state.
 */
#include "ZYLPrtPrismElements.h"

#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLISpecificElement.h"
#include "ZYLMetaClass.h"
#include "ZYLMfProcReport.h"
#include "ZYLPrtTrace.h"

ZYLImplementClass(ZYLPrtPrismPatt, ZYLBaseUnknown, ZYLDataExtension, "Prism", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtToPattern, ZYLPrtPrismPatt);
ZYLImplementClass(ZYLPrtPrismSpecElt, ZYLBaseUnknown, ZYLDataExtension, "Prism", "SolidShapingFeature");
ZYLBindInterface(ZYLISpecificElement, ZYLPrtPrismSpecElt);

namespace {
constexpr int ElementLengthType = 0;
constexpr int ElementUpToPlane = 3;
constexpr int ElementUpToSurface = 4;
bool ElementUpTo(int iType) { return iType == ElementUpToPlane || iType == ElementUpToSurface; }
}  // namespace

int ZYLPrtPrismPatt::SpecificPatternNecessity() {
  ZYLPrtTrace().TraPutLN("ZYLPrtPrismPatt::SpecificPatternNecessity");
  ZYLIPrism_var prism(GetImpl());
  if (!prism) return 0;
  // Any type other than 0 is enough, so the contours are read only when both limits are lengths.
  if (prism->GetEndType() != ElementLengthType || prism->GetStartType() != ElementLengthType) return 1;
  ZYLIPrtProfile_var profile(prism->GetProfile().Get());
  // Without a profile the count is 0, the loop is skipped and the answer is 0.
  const int count = profile ? profile->GetContourCount() : 0;
  for (int i = 1; i <= count; ++i) {
    ZYLIPrtContour_var contour;
    profile->GetContour(i, contour);
    if (contour && !contour->IsClosed()) return 1;
  }
  return 0;
}

int ZYLPrtPrismPatt::ValidForUserPattern() {
  ZYLPrtTrace().TraPutLN("ZYLPrtPrismPatt::ValidForUserPattern");
  return 1;
}

// The flag says that the key is known, not that an element was added: a top key on a length limit
// sets it to 1 and appends nothing. The list is never cleared here, so earlier entries stay.
void ZYLPrtPrismSpecElt::GetSpecificElement(const std::string& iKey, ZYLListVal<ZYLISpecObject_var>& ioElements,
                                            int& oFound) {
  ZYLPrtTrace().TraPutLN("ZYLPrtPrismSpecElt::GetSpecificElement");
  oFound = 0;
  ZYLIPrism_var prism(GetImpl());
  if (!prism) return;
  if (iKey == MfKeyExtrudedFrom) {
    oFound = 1;
  } else if (iKey == MfKeyTop) {
    oFound = 1;
    if (ElementUpTo(prism->GetEndType())) ioElements.Append(prism->GetEndInit());
  } else if (iKey == MfKeyBottom) {
    oFound = 1;
    if (ElementUpTo(prism->GetStartType())) ioElements.Append(prism->GetStartInit());
  }
}
