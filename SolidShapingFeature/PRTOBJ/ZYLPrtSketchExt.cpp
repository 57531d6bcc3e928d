/*
 * Answers a part sketch's section queries by working down from its wire body: bodies give wires,
 * and wires give contours that carry the sketch as their profile. Nothing is cached, so a query
 * lists the geometry again and sees the sketch as it is at that moment. Box, centre and isolated
 * points start from the same bodies, while the planes come straight from the sketcher interface.
 * The derived kinds replace just the validity test, feeding the shared isolated-point and contour
 * results to a different ZYLPrtSection function.
 */
#include "ZYLPrtSketchExt.h"

#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLGeoFactory.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIMMNotifier.h"
#include "ZYLMathLine.h"
#include "ZYLMetaClass.h"
#include "ZYLMmSpecRelations.h"
#include "ZYLPlane.h"
#include "ZYLPrtTrace.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

// All five classes extend the same late type, and each is bound to an interface of its own. The
// interface a caller asks for therefore decides which TestValidity runs on the same sketch.
ZYLImplementClass(ZYLPrtSketchExt, ZYLBaseUnknown, ZYLDataExtension, "PRTSketch", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtSketch, ZYLPrtSketchExt);
ZYLImplementClass(ZYLPrtPrismSketchExt, ZYLPrtSketchExt, ZYLDataExtension, "PRTSketch", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtPrismSketch, ZYLPrtPrismSketchExt);
ZYLImplementClass(ZYLPrtRevolSketchExt, ZYLPrtSketchExt, ZYLDataExtension, "PRTSketch", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtRevolSketch, ZYLPrtRevolSketchExt);
ZYLImplementClass(ZYLPrtStiffenerSketchExt, ZYLPrtSketchExt, ZYLDataExtension, "PRTSketch", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtStiffenerSketch, ZYLPrtStiffenerSketchExt);
ZYLImplementClass(ZYLPrtSweepSketchExt, ZYLPrtSketchExt, ZYLDataExtension, "PRTSketch", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtSweepSketch, ZYLPrtSweepSketchExt);

namespace {

// The connection's arguments: every kind of element, connected for good.
constexpr int SketchConnectAllElements = 255;
constexpr int SketchConnectFlag = 1;
// Elements pointing at the sketch, one level up.
constexpr int SketchPointingDepth = 1;

// Suspends the macro journal for its lifetime.
class ZYLPrtJournalSuspended {
 public:
  ZYLPrtJournalSuspended() { ZYLIExecLogEnv::LogForbidden(); }
  ~ZYLPrtJournalSuspended() { ZYLIExecLogEnv::LogAuthorized(); }
  // Copying is barred because a second guard would authorize the journal again when the first of
  // the two dies, while the other still needs it suspended.
  ZYLPrtJournalSuspended(const ZYLPrtJournalSuspended&) = delete;
  ZYLPrtJournalSuspended& operator=(const ZYLPrtJournalSuspended&) = delete;
};

// The sketch's plane from its absolute axis: origin, H, V.
bool SketchExtPlane(const ZYLISketch_var& iSketch, ZYLMathPlane& oPlane) {
  // On false oPlane is left as the caller had it.
  if (!iSketch || !iSketch->GetPlane()) return false;
  ZYLMathPoint origin;
  ZYLMathVector h, v;
  iSketch->GetAbsoluteAxisData(origin, h, v);
  oPlane = ZYLMathPlane(origin, h, v);
  return true;
}

}  // namespace

ZYLPrtSketchExt::ZYLPrtSketchExt() { ZYLPrtTrace().TraPutLN("ZYLPrtSketchExt::ZYLPrtSketchExt"); }
ZYLPrtSketchExt::~ZYLPrtSketchExt() { ZYLPrtTrace().TraPutLN("ZYLPrtSketchExt::~ZYLPrtSketchExt"); }

void ZYLPrtSketchExt::GetListBody(ZYLListPtrZYLBody& oBodies) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchExt::GetListBody");
  // The reference that comes with the body passes to the list, so it is not released here. The
  // methods below receive it in a ZYLPrtCountedList; a sketch without a body adds nothing.
  if (ZYLBody* body = ZYLPrtSection::FirstBodyOf(ZYLISpecObject_var(GetImpl()))) oBodies.Append(body);
}

void ZYLPrtSketchExt::GetListWire(ZYLListPtrZYLDomain& oWires) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchExt::GetListWire");
  // The bodies are needed just while their wires are being listed; the wires go to the caller's
  // list, which answers for their release.
  ZYLPrtCountedList<ZYLBody> bodies;
  GetListBody(bodies.items);
  ZYLPrtSection::WiresOf(bodies.items, oWires);
}

int ZYLPrtSketchExt::GetContourCount() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchExt::GetContourCount");
  ZYLPrtCountedList<ZYLDomain> wires;
  GetListWire(wires.items);
  // The count is that of the wires, with no contour object made for it.
  return wires.items.Size();
}

std::vector<ZYLIPrtContour_var> ZYLPrtSketchExt::Contours() {
  ZYLPrtCountedList<ZYLDomain> wires;
  GetListWire(wires.items);
  return ZYLPrtSection::ContoursOf(ZYLIPrtProfile_var(GetImpl()), wires.items);
}

void ZYLPrtSketchExt::GetContour(int iPosition, ZYLIPrtContour_var& oContour) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchExt::GetContour");
  std::vector<ZYLIPrtContour_var> contours = Contours();
  // Positions start at 1: with two contours, 2 reads index 1, while 0 and 3 leave oContour
  // untouched.
  if (iPosition >= 1 && iPosition <= static_cast<int>(contours.size())) oContour = contours[iPosition - 1];
}

// The sketch is its own plane's feature: its support plane is its geometry.
void ZYLPrtSketchExt::GetSpecPlane(ZYLISpecObject_var& oPlane) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchExt::GetSpecPlane");
  ZYLISketch_var sketch(GetImpl());
  // Without a support plane oPlane stays as it was, even where GetGeomPlane finds a plane by its
  // second way.
  if (sketch && sketch->GetSupport()) oPlane = ZYLISpecObject_var(GetImpl());
}

void ZYLPrtSketchExt::GetGeomPlane(ZYLGeometry_var& oPlane) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchExt::GetGeomPlane");
  ZYLISketch_var sketch(GetImpl());
  ZYLPlane* plane = sketch ? sketch->GetSupport() : nullptr;
  // The support comes first; the sketch's own plane stands in when there is none. With neither,
  // oPlane is not written.
  if (!plane && sketch) plane = sketch->GetPlane();
  if (plane) oPlane = static_cast<ZYLGeometry*>(plane);
}

HRESULT ZYLPrtSketchExt::GetPlane(ZYLMathPlane& oPlane) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchExt::GetPlane");
  return SketchExtPlane(ZYLISketch_var(GetImpl()), oPlane) ? S_OK : E_FAIL;
}

void ZYLPrtSketchExt::GetBoundingBox(ZYLMathBox& oBox) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchExt::GetBoundingBox");
  ZYLPrtCountedList<ZYLBody> bodies;
  GetListBody(bodies.items);
  oBox = ZYLPrtSection::BoxOf(bodies.items);
}

void ZYLPrtSketchExt::GetCenter(ZYLMathPoint& oCenter) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchExt::GetCenter");
  ZYLMathBox box;
  GetBoundingBox(box);
  // The centre derives from the bounding box and not from the contours' area or length, so it
  // follows the sketch's extremes.
  oCenter = ZYLPrtSection::MiddleOf(box);
}

int ZYLPrtSketchExt::TestVertexInVolume() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchExt::TestVertexInVolume");
  ZYLPrtCountedList<ZYLBody> bodies;
  GetListBody(bodies.items);
  // No volume is involved: the result describes the isolated points of the sketch's body, and the
  // validity tests take it as their first argument.
  return ZYLPrtSection::IsolatedPointsOf(bodies.items);
}

void ZYLPrtSketchExt::Connect() {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchExt::Connect");
  ZYLISketch_var sketch(GetImpl());
  ZYLISpecObject_var feature(GetImpl());
  if (!sketch || !feature) return;
  // Declared outside the try block, so the journal is still suspended while the handler closes the
  // edition, and resumes on leaving the method by either path.
  ZYLPrtJournalSuspended journal;
  try {
    sketch->OpenEdition();
    ZYLBaseUnknown_var connected;
    sketch->GetFactory()->Connect(connected, ZYLBaseUnknown_var(), SketchConnectAllElements, SketchConnectFlag);
    sketch->CloseEdition();
    // The update waits until the edition is closed, and is skipped when closing has already left
    // the sketch up to date.
    if (!feature->IsUpToDate()) feature->Update();
  } catch (ZYLErrorException& e) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtSketchExt::Connect");
    e.Take()->Flush();
    // The error may come from opening, connecting, closing or updating, so the edition is closed
    // here just when it is still open. An error from Update, for example, finds it closed already.
    if (sketch->IsInEdition()) {
      // Closing can raise in its turn; this inner handler keeps that second error from leaving the
      // method.
      try {
        sketch->CloseEdition();
      } catch (ZYLErrorException& closing) {
        closing.Take()->Flush();
      }
    }
  }
}

void ZYLPrtSketchExt::ManageVisibility(int iShow) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchExt::ManageVisibility");
  ZYLIGraphicProperties_var graphics(GetImpl());
  if (!graphics) return;
  // Hiding is unconditional, whereas showing depends on the elements that still point at the
  // sketch.
  if (!iShow) {
    graphics->SetShowAttr(ZYLShowStateHidden);
    return;
  }
  // The returned list is owned here and freed on each exit; a null list counts as no pointing
  // element.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> pointing(
      ZYLMmSpecRelations::GetPointingElements(ZYLISpecObject_var(GetImpl()), SketchPointingDepth));
  // One remaining user is enough to leave the show attribute as it is, so a sketch shared by two
  // features does not reappear when the first lets it go.
  if (pointing && pointing->Size() > 0) return;
  graphics->SetShowAttr(ZYLShowStateShown);
  if (ZYLIMMNotifier_var notifier = ZYLIMMNotifier_var(GetImpl())) notifier->NotifyDisplay();
}

int ZYLPrtSketchExt::TestValidity(int, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSketchExt::TestValidity");
  return ZYLPrtSection::TestGeneric(TestVertexInVolume(), Contours(), oError);
}

ZYLPrtPrismSketchExt::ZYLPrtPrismSketchExt() { ZYLPrtTrace().TraPutLN("ZYLPrtPrismSketchExt::ZYLPrtPrismSketchExt"); }
ZYLPrtPrismSketchExt::~ZYLPrtPrismSketchExt() { ZYLPrtTrace().TraPutLN("ZYLPrtPrismSketchExt::~ZYLPrtPrismSketchExt"); }

int ZYLPrtPrismSketchExt::TestValidity(int iFirst, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtPrismSketchExt::TestValidity");
  return ZYLPrtSection::TestPrism(TestVertexInVolume(), Contours(), iFirst, oError);
}

ZYLPrtRevolSketchExt::ZYLPrtRevolSketchExt() { ZYLPrtTrace().TraPutLN("ZYLPrtRevolSketchExt::ZYLPrtRevolSketchExt"); }
ZYLPrtRevolSketchExt::~ZYLPrtRevolSketchExt() { ZYLPrtTrace().TraPutLN("ZYLPrtRevolSketchExt::~ZYLPrtRevolSketchExt"); }

// The checks run from general to particular: contours first, then the axis, then the ends of an
// open contour. The first one to fail sets oError and ends the test.
int ZYLPrtRevolSketchExt::TestValidity(int iFirst, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtRevolSketchExt::TestValidity");
  const std::vector<ZYLIPrtContour_var> contours = Contours();
  bool open = false;
  if (!ZYLPrtSection::TestRevolContour(TestVertexInVolume(), contours, iFirst, open, oError)) return 0;
  ZYLISketch_var sketch(GetImpl());
  ZYLI2DCurve* axis = sketch ? sketch->GetAxis() : nullptr;
  // An axis is required for a closed contour too, which is why this comes before the test on open.
  if (!axis) {
    oError = ZYLPrtSection::OpenContour;
    return 0;
  }
  // A closed contour has no ends to place, so it is valid from here on.
  if (!open) return 1;
  ZYLI2DPoint* first = nullptr;
  ZYLI2DPoint* second = nullptr;
  axis->GetEndPoints(first, second);
  ZYLMathPlane plane;
  GetPlane(plane);
  double h1 = 0, v1 = 0, h2 = 0, v2 = 0;
  first->GetCoordinates(h1, v1);
  second->GetCoordinates(h2, v2);
  // The axis ends are in the sketch's H, V coordinates. They are evaluated on its plane to get a
  // line in space, running from the first end towards the second, to compare with the contour.
  const ZYLMathPoint start = plane.Evaluate(h1, v1);
  const ZYLMathLine line(start, plane.Evaluate(h2, v2) - start);
  ZYLGeoFactory* factory = ZYLPrtSection::PartFactoryOf(ZYLISpecObject_var(GetImpl())->GetSpecObject());
  // Taking the front contour relies on TestRevolContour having accepted the list above. The
  // tolerance is the resolution of the part's factory, or 0.0 when no factory is found.
  return ZYLPrtSection::TestEndsOnAxis(contours.front(), line, factory ? factory->GetResolution() : 0.0, oError);
}

ZYLPrtStiffenerSketchExt::ZYLPrtStiffenerSketchExt() { ZYLPrtTrace().TraPutLN("ZYLPrtStiffenerSketchExt::ZYLPrtStiffenerSketchExt"); }
ZYLPrtStiffenerSketchExt::~ZYLPrtStiffenerSketchExt() { ZYLPrtTrace().TraPutLN("ZYLPrtStiffenerSketchExt::~ZYLPrtStiffenerSketchExt"); }

// The first argument is ignored: whether the feature is the first of its body makes no difference
// to this kind.
int ZYLPrtStiffenerSketchExt::TestValidity(int, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtStiffenerSketchExt::TestValidity");
  return ZYLPrtSection::TestStiffener(TestVertexInVolume(), Contours(), oError);
}

ZYLPrtSweepSketchExt::ZYLPrtSweepSketchExt() { ZYLPrtTrace().TraPutLN("ZYLPrtSweepSketchExt::ZYLPrtSweepSketchExt"); }
ZYLPrtSweepSketchExt::~ZYLPrtSweepSketchExt() { ZYLPrtTrace().TraPutLN("ZYLPrtSweepSketchExt::~ZYLPrtSweepSketchExt"); }

int ZYLPrtSweepSketchExt::TestValidity(int iFirst, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtSweepSketchExt::TestValidity");
  // The identifier for a wrong number of contours is handed over by the caller; the centre curve's
  // test passes the same one.
  return ZYLPrtSection::TestSweep(TestVertexInVolume(), Contours(), iFirst, ZYLPrtSection::NotOneContour, oError);
}
