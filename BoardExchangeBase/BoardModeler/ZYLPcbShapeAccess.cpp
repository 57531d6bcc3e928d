/*
 * Gives the board modeler its way into a product's part: reading the part number and default
 * shape, updating the part, and drawing outlines in sketches. Work on a part starts from a
 * ZYLMOPart handler, whose feature leads to the feature container, and that container makes the
 * sketch that ZYLPcbDrawOutline then fills. Outlines arrive as flat lists of x, y and angle, where
 * ZYLPcbArcMiddle turns the angle into the third point an arc needs. The functions keep no state
 * between calls and report failure through an empty handler, a status or 0.
 */
#include "ZYLPcbShapeAccess.h"

#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMathConstants.h"
#include "ZYLMOProducts.h"
#include "ZYLProductServices.h"
#include "ZYLAutomation.h"
#include "ZYLSpecObject.h"
#include "ZYLSketchFeature.h"

#include <cmath>
#include <vector>

ZYLUnicodeString ZYLPcbPartNumber(const ZYLIProduct_var& iProduct) {
  ZYLUnicodeString number;
  if (!iProduct) return number;
  // Through the product's scripting object, as a script reads it.
  void* out = nullptr;
  if (FAILED(iProduct->QueryInterface(ZYLMOProduct::ClassId(), &out)) || !out) return iProduct->GetPartNumber();
  // QueryInterface hands over a counted reference; adopting it lets every return below release it
  // exactly once.
  const ZYLHandler<ZYLMOProduct> scripted(static_cast<ZYLMOProduct*>(out), ZYLAdopt);
  BSTR text = nullptr;
  if (FAILED(scripted->get_PartNumber(&text)) || !text) return iProduct->GetPartNumber();
  BuildFromBSTR(text, number);
  // The BSTR belongs to the caller of the getter, so it is freed once its text has been copied
  // into number.
  SysFreeString(text);
  return number;
}

HRESULT ZYLPcbDefaultShape(const ZYLIProduct_var& iProduct, ZYLBaseUnknown_var& oShape) {
  // Cleared first, so a failed call cannot leave the caller with the shape of an earlier product.
  oShape = ZYLBaseUnknown_var();
  if (!iProduct) return E_FAIL;
  ZYLBaseUnknown_var representation;
  const HRESULT status = iProduct->GetShapeRep(representation, ZYLUnicodeString(ZYLPrdDefaultShapeRep), 1);
  // A success status that comes with no representation is turned into E_FAIL, so success here
  // implies a filled oShape.
  if (FAILED(status) || !representation) return FAILED(status) ? status : E_FAIL;
  oShape = representation;
  return status;
}

ZYLISpecObject_var ZYLPcbPartFeature(const ZYLMOPart_var& iPart) {
  return iPart ? ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iPart.Get())) : ZYLISpecObject_var();
}

ZYLBaseUnknown_var ZYLPcbPartContainer(const ZYLMOPart_var& iPart) {
  const ZYLISpecObject_var feature = ZYLPcbPartFeature(iPart);
  return feature ? feature->GetFeatContainer() : ZYLBaseUnknown_var();
}

HRESULT ZYLPcbUpdatePart(const ZYLMOPart_var& iPart) {
  const ZYLISpecObject_var feature = ZYLPcbPartFeature(iPart);
  if (!feature || feature->Update() != 0) return E_FAIL;
  // The last feature of the part's main body, and with it those before.
  ZYLIPrtContainer_var container(ZYLPcbPartContainer(iPart));
  ZYLIPrtPart_var part = container ? container->GetPrtPart() : ZYLIPrtPart_var();
  ZYLIMechanicalTool_var body = part ? part->GetMainTool() : ZYLIMechanicalTool_var();
  ZYLSpecObject* bodyFeature = body ? body->GetLastFeature() : nullptr;
  // A part whose body or last feature cannot be reached has nothing more to build, and the part
  // feature's own update already succeeded.
  if (!bodyFeature) return S_OK;
  return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(bodyFeature))->Update() == 0 ? S_OK : E_FAIL;
}

ZYLISpecObject_var ZYLPcbSketchOnPlane(const ZYLBaseUnknown_var& iContainer, const ZYLMathPlane& iPlane,
                                       const ZYLISpecObject_var& iSupport) {
  ZYLISketchFactory_var factory(iContainer);
  if (!factory) return ZYLISpecObject_var();
  // The sketch's axes are unit and orthogonal: the plane's first direction
  // and the direction normal to it in the plane.
  const ZYLMathVector normal(iPlane.GetNormal());
  const ZYLMathVector h = ZYLMathVector(iPlane.GetFirstDirection()).GetNormalizedVector();
  // The order of the cross product fixes the sketch's orientation: normal (0,0,1) and h (1,0,0)
  // give v (0,1,0), while swapping them would mirror the outline.
  const ZYLMathVector v = (normal ^ h).GetNormalizedVector();
  ZYLISpecObject_var sketch = factory->CreateSketch(iPlane.GetOrigin(), h, v);
  if (sketch && iSupport)
    if (ZYLISketch_var drawn(sketch); drawn) drawn->SetSupportFeature(iSupport);
  return sketch;
}

void ZYLPcbArcMiddle(double x1, double y1, double x2, double y2, double iAngle, double& oX, double& oY) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double chord = std::hypot(dx, dy);
  oX = (x1 + x2) / 2.0;
  oY = (y1 + y2) / 2.0;
  // With coincident ends the middle is the point itself, and the divisions by chord below must not
  // be reached.
  if (chord <= 0.0) return;
  // The height of an arc over its chord is half the chord times the tangent of a quarter of its
  // angle. From (0,0) to (2,0) with 90 degrees it is 1 * tan(22.5) = 0.414, so the middle is (1,
  // -0.414), right of the travel; -90 gives (1, 0.414). The angle must stay below a full turn,
  // where the tangent has no finite value.
  const double sagitta = chord / 2.0 * std::fabs(std::tan(iAngle * ZYLDegreeToRadian / 4.0));
  const double side = iAngle > 0.0 ? 1.0 : -1.0;
  oX += side * sagitta * dy / chord;
  oY -= side * sagitta * dx / chord;
}

int ZYLPcbDrawOutline(const ZYLISpecObject_var& iSketch, const ZYLRawColldouble* iOutline, double iArcThreshold) {
  ZYLISketch_var sketch(iSketch);
  if (!sketch || !iOutline) return 0;
  // Three values make a point, and an incomplete triple at the end is ignored: 7 values give 2
  // points.
  const int n = iOutline->Size() / 3;
  if (n < 2) return 0;
  const ZYLRawColldouble& list = *iOutline;
  // The list counts from 1 and the points from 0, so point 1 sits at positions 4, 5 and 6.
  auto x = [&](int i) { return list[3 * i + 1]; };
  auto y = [&](int i) { return list[3 * i + 2]; };
  auto angle = [&](int i) { return list[3 * i + 3]; };
  sketch->OpenEdition();
  ZYLI2DWFFactory* factory = sketch->GetFactory();
  if (!factory) {
    sketch->CloseEdition();
    return 0;
  }
  // What the sketch can draw: no segment shorter than the part's
  // resolution (its end is the point before), no arc flatter than it (its
  // chord instead).
  ZYLIPrtContainer_var part(iSketch->GetFeatContainer());
  ZYLGeoFactory* geometry = part ? part->GetGeometricContainer() : nullptr;
  const double resolution = geometry ? geometry->GetResolution() : ZYLSqrtEpsg;
  std::vector<ZYLI2DPoint*> points;
  points.reserve(n);
  points.push_back(factory->CreatePoint(x(0), y(0)));
  int last = 0;
  for (int i = 1; i < n; ++i) {
    // Measured from the last point kept, not from the previous list entry, so tiny steps add up
    // instead of vanishing. With a resolution of 0.001 and x at 0, 0.0006 and 0.0012, the second
    // point is dropped and the third is joined to the first.
    const double chord = std::hypot(x(i) - x(last), y(i) - y(last));
    if (chord <= resolution) continue;
    const bool closing = i == n - 1 && std::hypot(x(i) - x(0), y(i) - y(0)) <= resolution;
    // Reusing the first point object makes the outline share one end point there, rather than have
    // two points that merely coincide.
    ZYLI2DPoint* end = closing ? points.front() : factory->CreatePoint(x(i), y(i));
    // The angle stored with a point bends the segment that arrives at it, so the angle of point 0
    // is not read.
    const double a = angle(i);
    // The threshold is compared with the square, which also makes the sign irrelevant: with 0.01,
    // an angle of 0.05 gives 0.0025 and a line, and -0.2 gives 0.04 and an arc.
    bool arc = iArcThreshold > 0.0 ? a * a > iArcThreshold : a != 0.0;
    double mx = 0, my = 0;
    if (arc) {
      ZYLPcbArcMiddle(x(last), y(last), x(i), y(i), a, mx, my);
      arc = std::hypot(mx - (x(last) + x(i)) / 2.0, my - (y(last) + y(i)) / 2.0) > resolution;
    }
    if (arc)
      factory->CreateArc(points.back(), factory->CreatePoint(mx, my), end);
    else
      factory->CreateLine(points.back(), end);
    points.push_back(end);
    // Moves together with points.back(), so that the coordinates measured from and the point
    // object drawn from stay the same point.
    last = i;
  }
  sketch->CloseEdition();
  return 1;
}
