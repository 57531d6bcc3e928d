/*
 * Gives each kind of sketch-based feature its own validity test over the common profile. Each test
 * collects the isolated point count and the contours through the inherited methods, then leaves
 * the rules and the error code to a ZYLPrtSection function. The revolution kind adds a second step
 * that may need the axis of the father feature. A contour extension for prisms forwards the
 * closing direction to the contour it extends.
 */
#include "ZYLPrtProfileKinds.h"

#include <vector>

#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMathLine.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtSection.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

// The four profile classes extend the same late type, so the interface asked of a profile decides
// which TestValidity runs.
ZYLImplementClass(ZYLPrtPrismProfile, ZYLPrtProfile, ZYLDataExtension, "Profile", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtPrismProfile, ZYLPrtPrismProfile);
ZYLImplementClass(ZYLPrtRevolProfile, ZYLPrtProfile, ZYLDataExtension, "Profile", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtRevolProfile, ZYLPrtRevolProfile);
ZYLImplementClass(ZYLPrtStiffenerProfile, ZYLPrtProfile, ZYLDataExtension, "Profile", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtStiffenerProfile, ZYLPrtStiffenerProfile);
ZYLImplementClass(ZYLPrtSweepProfile, ZYLPrtProfile, ZYLDataExtension, "Profile", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtSweepProfile, ZYLPrtSweepProfile);
ZYLImplementClass(ZYLPrtPrismContourExt, ZYLPrtContourExt, ZYLDataExtension, "ZYLPrtContour", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtPrismContour, ZYLPrtPrismContourExt);

namespace {

// The profile's contours, its wires listed once.
std::vector<ZYLIPrtContour_var> KindContoursOf(ZYLPrtProfile& iProfile) {
  ZYLPrtCountedList<ZYLDomain> wires;
  iProfile.GetListWire(wires.items);
  return ZYLPrtSection::ContoursOf(ZYLIPrtProfile_var(iProfile.GetImpl()), wires.items);
}

}  // namespace

ZYLPrtPrismProfile::ZYLPrtPrismProfile() { ZYLPrtTrace().TraPutLN("ZYLPrtPrismProfile::ZYLPrtPrismProfile"); }
ZYLPrtPrismProfile::~ZYLPrtPrismProfile() { ZYLPrtTrace().TraPutLN("ZYLPrtPrismProfile::~ZYLPrtPrismProfile"); }

// A lone open contour is valid with iFirst 0 and refused with iFirst 1. Two contours of which one
// is open are refused either way.
int ZYLPrtPrismProfile::TestValidity(int iFirst, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtPrismProfile::TestValidity");
  return ZYLPrtSection::TestPrism(TestVertexInVolume(), KindContoursOf(*this), iFirst, oError);
}

ZYLPrtRevolProfile::ZYLPrtRevolProfile() { ZYLPrtTrace().TraPutLN("ZYLPrtRevolProfile::ZYLPrtRevolProfile"); }
ZYLPrtRevolProfile::~ZYLPrtRevolProfile() { ZYLPrtTrace().TraPutLN("ZYLPrtRevolProfile::~ZYLPrtRevolProfile"); }

int ZYLPrtRevolProfile::TestValidity(int iFirst, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtRevolProfile::TestValidity");
  const std::vector<ZYLIPrtContour_var> contours = KindContoursOf(*this);
  bool open = false;
  if (!ZYLPrtSection::TestRevolContour(TestVertexInVolume(), contours, iFirst, open, oError)) return 0;
  // The flag is set only for the first feature of a body with an open contour, so a closed contour
  // or a later feature ends here without an axis being looked up.
  if (!open) return 1;
  ZYLISpecObject_var feature(GetImpl());
  ZYLSpecObject* object = feature ? feature->GetSpecObject() : nullptr;
  ZYLBaseUnknown* father = object ? object->GetFatherObject() : nullptr;
  // A father that is no revolution gives no axis: tested as without father.
  ZYLIPrtRevol_var revolution(father);
  ZYLIRevol_var kind(father);
  ZYLMathLine axis;
  // The order matters: GetAxis is called only once both interfaces are known to be there.
  if (!revolution || !kind || FAILED(revolution->GetAxis(axis))) return 1;
  // Taking the front is sound because the first test passes only with exactly one contour.
  return ZYLPrtSection::TestEndsOnAxis(contours.front(), axis, kind->GetModelResolution(), oError);
}

ZYLPrtStiffenerProfile::ZYLPrtStiffenerProfile() { ZYLPrtTrace().TraPutLN("ZYLPrtStiffenerProfile::ZYLPrtStiffenerProfile"); }
ZYLPrtStiffenerProfile::~ZYLPrtStiffenerProfile() { ZYLPrtTrace().TraPutLN("ZYLPrtStiffenerProfile::~ZYLPrtStiffenerProfile"); }

int ZYLPrtStiffenerProfile::TestValidity(int, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStiffenerProfile::TestValidity");
  return ZYLPrtSection::TestStiffener(TestVertexInVolume(), KindContoursOf(*this), oError);
}

ZYLPrtSweepProfile::ZYLPrtSweepProfile() { ZYLPrtTrace().TraPutLN("ZYLPrtSweepProfile::ZYLPrtSweepProfile"); }
ZYLPrtSweepProfile::~ZYLPrtSweepProfile() { ZYLPrtTrace().TraPutLN("ZYLPrtSweepProfile::~ZYLPrtSweepProfile"); }

int ZYLPrtSweepProfile::TestValidity(int iFirst, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSweepProfile::TestValidity");
  // NoContour is handed over as the count error, so no contour and two contours give the same
  // code.
  return ZYLPrtSection::TestSweep(TestVertexInVolume(), KindContoursOf(*this), iFirst, ZYLPrtSection::NoContour, oError);
}

ZYLPrtPrismContourExt::ZYLPrtPrismContourExt() { ZYLPrtTrace().TraPutLN("ZYLPrtPrismContourExt::ZYLPrtPrismContourExt"); }
ZYLPrtPrismContourExt::~ZYLPrtPrismContourExt() { ZYLPrtTrace().TraPutLN("ZYLPrtPrismContourExt::~ZYLPrtPrismContourExt"); }

int ZYLPrtPrismContourExt::GetClosingDirection(ZYLBody_var iBody, ZYLMathPoint& oPoint, ZYLMathDirection& oDirection,
                                              int& oSide) {
  ZYLPrtTrace().TraPutLN("ZYLPrtPrismContourExt::GetClosingDirection");
  // Set before the cast, so an object that is no ZYLPrtContour answers 0 with side 0, its point
  // and direction untouched.
  oSide = 0;
  auto* contour = dynamic_cast<ZYLPrtContour*>(GetImpl());
  return contour ? contour->GetClosingDirection(iBody, oPoint, oDirection, oSide) : 0;
}
