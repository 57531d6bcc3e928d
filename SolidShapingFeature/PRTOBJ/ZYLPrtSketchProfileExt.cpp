/*
 * Lets a sketch stand in for a profile or a centre curve without an intermediate object, by
 * querying its own implementation for the sketch interfaces and forwarding to them. Element
 * operations are fixed, since the sketch is its own single element. The profile kinds inherit all
 * but the validity test, which they send to the matching sketch interface. GetBody does work of
 * its own: it picks between the sketch's existing wire body and a new face, going by the contour
 * count, closure and the caller's flags.
 */
#include "ZYLPrtSketchProfileExt.h"

#include "ZYLIMfGeom.h"
#include "ZYLMetaClass.h"
#include "ZYLPlane.h"
#include "ZYLPrtSection.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

// As with the sketch extensions, one late type carries several classes, and the profile interface
// asked for selects the kind of test.
ZYLImplementClass(ZYLPrtSketchProfileExt, ZYLBaseUnknown, ZYLDataExtension, "PRTSketch", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtProfile, ZYLPrtSketchProfileExt);
ZYLImplementClass(ZYLPrtSketchPrismProfileExt, ZYLPrtSketchProfileExt, ZYLDataExtension, "PRTSketch",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtPrismProfile, ZYLPrtSketchPrismProfileExt);
ZYLImplementClass(ZYLPrtSketchRevolProfileExt, ZYLPrtSketchProfileExt, ZYLDataExtension, "PRTSketch",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtRevolProfile, ZYLPrtSketchRevolProfileExt);
ZYLImplementClass(ZYLPrtSketchStiffenerProfileExt, ZYLPrtSketchProfileExt, ZYLDataExtension, "PRTSketch",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtStiffenerProfile, ZYLPrtSketchStiffenerProfileExt);
ZYLImplementClass(ZYLPrtSketchSweepProfileExt, ZYLPrtSketchProfileExt, ZYLDataExtension, "PRTSketch",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtSweepProfile, ZYLPrtSketchSweepProfileExt);
ZYLImplementClass(ZYLPrtSketchCenterCurveExt, ZYLBaseUnknown, ZYLDataExtension, "PRTSketch", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtCenterCurve, ZYLPrtSketchCenterCurveExt);

ZYLPrtSketchProfileExt::ZYLPrtSketchProfileExt() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::ZYLPrtSketchProfileExt");
}
ZYLPrtSketchProfileExt::~ZYLPrtSketchProfileExt() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::~ZYLPrtSketchProfileExt");
}

// The query goes to the object being extended, so nothing is stored. The result is empty when that
// object does not answer the interface, which is why the forwarding methods test it first.
ZYLIPrtSketch_var ZYLPrtSketchProfileExt::Sketch() const { return ZYLIPrtSketch_var(GetImpl()); }

int ZYLPrtSketchProfileExt::GetElementCount() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::GetElementCount");
  // Fixed at 1, in step with GetElement, which answers position 1 alone.
  return 1;
}

// Accepted without effect: the element list is the sketch itself and cannot grow or shrink. The
// three removal methods follow the same rule, so GetElementCount still gives 1 after
// RemoveAllElements.
void ZYLPrtSketchProfileExt::AddElement(ZYLISpecObject_var) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::AddElement");
}

void ZYLPrtSketchProfileExt::GetElement(int iPosition, ZYLISpecObject_var& oElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::GetElement");
  // Any other position leaves oElement unchanged.
  if (iPosition == 1) oElement = ZYLISpecObject_var(GetImpl());
}

void ZYLPrtSketchProfileExt::RemoveElement(ZYLISpecObject_var) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::RemoveElement");
}

void ZYLPrtSketchProfileExt::RemoveElement(int) { ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::RemoveElement"); }

void ZYLPrtSketchProfileExt::RemoveAllElements() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::RemoveAllElements");
}

int ZYLPrtSketchProfileExt::GetContourCount() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::GetContourCount");
  ZYLIPrtSketch_var sketch = Sketch();
  return sketch ? sketch->GetContourCount() : 0;
}

void ZYLPrtSketchProfileExt::GetContour(int iPosition, ZYLIPrtContour_var& oContour) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::GetContour");
  // When the interface is missing oContour keeps its former value; the plane, box and centre
  // queries below behave alike.
  if (ZYLIPrtSketch_var sketch = Sketch()) sketch->GetContour(iPosition, oContour);
}

void ZYLPrtSketchProfileExt::GetSpecPlane(ZYLISpecObject_var& oPlane) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::GetSpecPlane");
  if (ZYLIPrtSketch_var sketch = Sketch()) sketch->GetSpecPlane(oPlane);
}

void ZYLPrtSketchProfileExt::GetGeomPlane(ZYLGeometry_var& oPlane) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::GetGeomPlane");
  if (ZYLIPrtSketch_var sketch = Sketch()) sketch->GetGeomPlane(oPlane);
}

HRESULT ZYLPrtSketchProfileExt::GetPlane(ZYLMathPlane& oPlane) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::GetPlane");
  ZYLIPrtSketch_var sketch = Sketch();
  return sketch ? sketch->GetPlane(oPlane) : E_FAIL;
}

void ZYLPrtSketchProfileExt::GetBoundingBox(ZYLMathBox& oBox) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::GetBoundingBox");
  if (ZYLIPrtSketch_var sketch = Sketch()) sketch->GetBoundingBox(oBox);
}

void ZYLPrtSketchProfileExt::GetCenter(ZYLMathPoint& oCenter) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::GetCenter");
  if (ZYLIPrtSketch_var sketch = Sketch()) sketch->GetCenter(oCenter);
}

int ZYLPrtSketchProfileExt::TestValidity(int iArgument, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::TestValidity");
  // Cleared first so that an old identifier cannot be taken for this test's result. If the sketch
  // interface is missing, the answer is 0 with oError still 0.
  oError = 0;
  ZYLIPrtSketch_var sketch = Sketch();
  return sketch ? sketch->TestValidity(iArgument, oError) : 0;
}

ZYLPrtSketchPrismProfileExt::ZYLPrtSketchPrismProfileExt() { ZYLPrtTrace().TraPutLN("ZYLPrtSketchPrismProfileExt::ZYLPrtSketchPrismProfileExt"); }
ZYLPrtSketchPrismProfileExt::~ZYLPrtSketchPrismProfileExt() { ZYLPrtTrace().TraPutLN("ZYLPrtSketchPrismProfileExt::~ZYLPrtSketchPrismProfileExt"); }

int ZYLPrtSketchPrismProfileExt::TestValidity(int iFirst, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchPrismProfileExt::TestValidity");
  oError = 0;
  // Asks for the prism interface and not Sketch(), whose TestValidity would run the general test.
  // The three other kinds below do the same with their own interfaces.
  ZYLIPrtPrismSketch_var sketch(GetImpl());
  return sketch ? sketch->TestValidity(iFirst, oError) : 0;
}

ZYLPrtSketchRevolProfileExt::ZYLPrtSketchRevolProfileExt() { ZYLPrtTrace().TraPutLN("ZYLPrtSketchRevolProfileExt::ZYLPrtSketchRevolProfileExt"); }
ZYLPrtSketchRevolProfileExt::~ZYLPrtSketchRevolProfileExt() { ZYLPrtTrace().TraPutLN("ZYLPrtSketchRevolProfileExt::~ZYLPrtSketchRevolProfileExt"); }

int ZYLPrtSketchRevolProfileExt::TestValidity(int iFirst, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchRevolProfileExt::TestValidity");
  oError = 0;
  ZYLIPrtRevolSketch_var sketch(GetImpl());
  return sketch ? sketch->TestValidity(iFirst, oError) : 0;
}

ZYLPrtSketchStiffenerProfileExt::ZYLPrtSketchStiffenerProfileExt() { ZYLPrtTrace().TraPutLN("ZYLPrtSketchStiffenerProfileExt::ZYLPrtSketchStiffenerProfileExt"); }
ZYLPrtSketchStiffenerProfileExt::~ZYLPrtSketchStiffenerProfileExt() { ZYLPrtTrace().TraPutLN("ZYLPrtSketchStiffenerProfileExt::~ZYLPrtSketchStiffenerProfileExt"); }

// The argument is passed on for the sake of the common signature; the stiffener sketch's test
// ignores it.
int ZYLPrtSketchStiffenerProfileExt::TestValidity(int iUnused, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchStiffenerProfileExt::TestValidity");
  oError = 0;
  ZYLIPrtStiffenerSketch_var sketch(GetImpl());
  return sketch ? sketch->TestValidity(iUnused, oError) : 0;
}

ZYLPrtSketchSweepProfileExt::ZYLPrtSketchSweepProfileExt() { ZYLPrtTrace().TraPutLN("ZYLPrtSketchSweepProfileExt::ZYLPrtSketchSweepProfileExt"); }
ZYLPrtSketchSweepProfileExt::~ZYLPrtSketchSweepProfileExt() { ZYLPrtTrace().TraPutLN("ZYLPrtSketchSweepProfileExt::~ZYLPrtSketchSweepProfileExt"); }

int ZYLPrtSketchSweepProfileExt::TestValidity(int iFirst, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchSweepProfileExt::TestValidity");
  oError = 0;
  ZYLIPrtSweepSketch_var sketch(GetImpl());
  return sketch ? sketch->TestValidity(iFirst, oError) : 0;
}

// Example: a single closed contour gives its face for flags 1 or 3, as bit 0 is set, and the wire
// body for 0 or 2. Two contours give a face even with flags 0.
void ZYLPrtSketchProfileExt::GetBody(int iFlags, ZYLBody_var& ioBody) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchProfileExt::GetBody");
  ZYLISpecObject_var feature(GetImpl());
  ZYLBody* wireBody = ZYLPrtSection::FirstBodyOf(feature);
  // Without a wire body ioBody is left as the caller passed it.
  if (!wireBody) return;
  // Dropping the counted reference at once covers all later exits, including an error raised while
  // making the face. The pointer stays usable below because of the sketch's own hold on the body.
  wireBody->Release();  // the sketch keeps it
  if (GetContourCount() == 1) {
    ZYLIPrtContour_var contour;
    GetContour(1, contour);
    // The wire body is the answer unless three things hold together: the contour was obtained, it
    // is closed, and a face is wanted. An open contour thus ignores the flag.
    if (!(contour && contour->IsClosed() && (iFlags & FaceWanted))) {
      ioBody = wireBody;
      return;
    }
  }
  ZYLPlane* support = nullptr;
  if (ZYLIMfGeom_var geometry = ZYLIMfGeom_var(GetImpl())) {
    std::vector<ZYLGeometry*> planes;
    geometry->GetGeometry(planes);
    // The support is the first geometry of the sketch, if that is a plane. With no geometry, or
    // another type in first place, it stays null and MakeFace is called without one.
    support = planes.empty() ? nullptr : dynamic_cast<ZYLPlane*>(planes.front());
  }
  // When MakeFace raises, the assignment is not reached and ioBody keeps its former value.
  ioBody = ZYLPrtSection::MakeFace(ZYLPrtSection::PartFactoryOf(feature->GetSpecObject()), wireBody, support,
                                   "ZYLPrtSketchProfileExt::GetBody");
}

ZYLPrtSketchCenterCurveExt::ZYLPrtSketchCenterCurveExt() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchCenterCurveExt::ZYLPrtSketchCenterCurveExt");
}
ZYLPrtSketchCenterCurveExt::~ZYLPrtSketchCenterCurveExt() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchCenterCurveExt::~ZYLPrtSketchCenterCurveExt");
}

// Ignores the element given: GetElement goes on answering the sketch itself.
void ZYLPrtSketchCenterCurveExt::SetElement(ZYLISpecObject_var) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchCenterCurveExt::SetElement");
}

void ZYLPrtSketchCenterCurveExt::GetElement(ZYLISpecObject_var& oElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchCenterCurveExt::GetElement");
  oElement = ZYLISpecObject_var(GetImpl());
}

void ZYLPrtSketchCenterCurveExt::GetGeomSupport(ZYLGeometry_var& oSupport) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchCenterCurveExt::GetGeomSupport");
  // Emptied first, so a sketch without a plane does not leave the caller with an earlier support.
  // The profile's GetGeomPlane has no such reset.
  oSupport = NULL_var;
  if (ZYLIPrtSketch_var sketch = ZYLIPrtSketch_var(GetImpl())) sketch->GetGeomPlane(oSupport);
}

void ZYLPrtSketchCenterCurveExt::GetBody(ZYLBody_var& oBody) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchCenterCurveExt::GetBody");
  // Emptied first, so that an empty oBody reliably means the sketch has no body.
  oBody = NULL_var;
  if (ZYLBody* body = ZYLPrtSection::FirstBodyOf(ZYLISpecObject_var(GetImpl()))) {
    // The order matters: oBody takes its hold on the body before the reference obtained from
    // FirstBodyOf is given back.
    oBody = body;
    body->Release();
  }
}

int ZYLPrtSketchCenterCurveExt::TestValidity(int, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchCenterCurveExt::TestValidity");
  ZYLBody_var body;
  GetBody(body);
  // A sketch without a body is not singled out here: the emptied handle's pointer goes to
  // TestCenterCurve, which decides that case and sets oError. The handle lives until the return,
  // so the body is held throughout the test.
  return ZYLPrtSection::TestCenterCurve(body.Get(), ZYLPrtSection::NotOneContour, oError);
}
