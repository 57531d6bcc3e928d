/*
 * Keeps a profile's elements in a list attribute on the feature and derives the rest from them at
 * each call. Sketches give bodies, the domains of the bodies give wires, and a contour is built
 * around each wire, so contour positions follow wire order. The editing methods change the list
 * first, then the sketch's visibility and the trees, and notify last. Plane queries look at the
 * first element alone, while the box, the centre and the validity test take in the bodies of all
 * listed sketches.
 */
#include "ZYLPrtProfile.h"

#include <memory>

#include "ZYLBody.h"
#include "ZYLDomain.h"
#include "ZYLIMfGeom.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtContour.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtSection.h"
#include "ZYLPrtTrace.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtProfile, ZYLBaseUnknown, ZYLDataExtension, "Profile", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtProfile, ZYLPrtProfile);

namespace {

// Sketch input error identifiers of the validity test.
constexpr int ProfileNoContour = 0x20001;
constexpr int ProfileIsolatedPoint = 0x20006;

// Redraws the object's children in its trees (nothing when it answers none).
void RedrawChildrenOf(ZYLBaseUnknown* iObject) {
  if (ZYLIRedrawEvent_var redraw = ZYLIRedrawEvent_var(iObject)) redraw->RedrawChildren();
}

void RedrawParentOf(ZYLBaseUnknown* iObject) {
  if (ZYLIRedrawEvent_var redraw = ZYLIRedrawEvent_var(iObject)) redraw->RedrawParent();
}

ZYLBaseUnknown* FatherOf(const ZYLISpecObject_var& iFeature) {
  ZYLSpecObject* object = iFeature ? iFeature->GetSpecObject() : nullptr;
  return object ? object->GetFatherObject() : nullptr;
}

// Releases the counted pointers of a list when it goes.
template <class T>
struct CountedList {
  ZYLListPtr<T> items;
  CountedList() = default;
  // Copying is barred because two copies would each release the same references.
  CountedList(const CountedList&) = delete;
  CountedList& operator=(const CountedList&) = delete;
  ~CountedList() {
    for (int i = 1; i <= items.Size(); ++i) items[i]->Release();
  }
};

}  // namespace

ZYLPrtProfile::ZYLPrtProfile() { ZYLPrtTrace().TraPutLN("ZYLPrtProfile::ZYLPrtProfile"); }
ZYLPrtProfile::~ZYLPrtProfile() { ZYLPrtTrace().TraPutLN("ZYLPrtProfile::~ZYLPrtProfile"); }

ZYLISpecAttrAccess_var ZYLPrtProfile::Access() const { return ZYLISpecAttrAccess_var(GetImpl()); }

// Null when the feature gives no attribute access. GetElementCount turns that into 0, so the loops
// and range checks bounded by the count never use a null key.
ZYLISpecAttrKey* ZYLPrtProfile::ListKey() const {
  ZYLISpecAttrAccess_var access = Access();
  return access ? ZYLKeySetSolidShaping::GetKeyProfileProfileList(access.Get()) : nullptr;
}

ZYLBaseUnknown* ZYLPrtProfile::Father() const { return FatherOf(ZYLISpecObject_var(GetImpl())); }

int ZYLPrtProfile::GetElementCount() {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::GetElementCount");
  ZYLISpecAttrKey* key = ListKey();
  return key ? Access()->GetListSize(key) : 0;
}

void ZYLPrtProfile::AddElement(ZYLISpecObject_var iElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::AddElement");
  ZYLISpecAttrKey* key = ListKey();
  if (key && iElement) {
    Access()->SetSpecObject(key, iElement.Get());
    // Elements that are not sketches are listed without being connected or hidden.
    if (ZYLISketch_var(iElement.Get())) {
      if (ZYLIPrtSketch_var sketch = ZYLIPrtSketch_var(iElement.Get())) {
        sketch->Connect();
        sketch->ManageVisibility(0);
      }
      RedrawParentOf(iElement.Get());
      RedrawChildrenOf(Father());
    }
  }
  ZYLPrtNotifyModification<ZYLPrtModifyProfileNotification>(GetImpl());
}

void ZYLPrtProfile::GetElement(int iPosition, ZYLISpecObject_var& oElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::GetElement");
  // Emptied first, so a position outside 1 to the count answers null and not the caller's earlier
  // value.
  oElement = ZYLISpecObject_var();
  if (iPosition > 0 && iPosition <= GetElementCount()) oElement = Access()->GetSpecObject(ListKey(), iPosition);
}

// Called once the element has left the list, so the redrawn trees show the new state. Elements
// that are not sketches need nothing here.
void ZYLPrtProfile::Released(const ZYLISpecObject_var& iElement) {
  if (!ZYLISketch_var(iElement.Get())) return;
  if (ZYLIPrtSketch_var sketch = ZYLIPrtSketch_var(iElement.Get())) sketch->ManageVisibility(1);
  RedrawChildrenOf(FatherOf(iElement));
  RedrawChildrenOf(Father());
}

void ZYLPrtProfile::RemoveElement(ZYLISpecObject_var iElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::RemoveElement");
  ZYLISpecAttrKey* key = ListKey();
  if (key && iElement) {
    Access()->RemoveSpecObject(key, iElement.Get());
    Released(iElement);
  }
  ZYLPrtNotifyModification<ZYLPrtModifyProfileNotification>(GetImpl());
}

void ZYLPrtProfile::RemoveElement(int iPosition) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::RemoveElement");
  if (iPosition > 0 && iPosition <= GetElementCount()) {
    // The element is read before its position is removed, as the position no longer leads to it
    // afterwards.
    ZYLISpecObject_var element = Access()->GetSpecObject(ListKey(), iPosition);
    Access()->RemovePosition(ListKey(), iPosition);
    if (ZYLISketch_var(element.Get())) {
      if (ZYLIPrtSketch_var sketch = ZYLIPrtSketch_var(element.Get())) sketch->ManageVisibility(1);
      RedrawParentOf(element.Get());
      RedrawChildrenOf(Father());
    }
  }
  ZYLPrtNotifyModification<ZYLPrtModifyProfileNotification>(GetImpl());
}

void ZYLPrtProfile::RemoveAllElements() {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::RemoveAllElements");
  // Position 1 is removed on each pass while i only counts the passes: with three elements i runs
  // 3, 2, 1 and the current first one goes each time. A single notification follows for the whole
  // clearing.
  for (int i = GetElementCount(); i > 0; --i) {
    ZYLISpecObject_var element = Access()->GetSpecObject(ListKey(), 1);
    Access()->RemovePosition(ListKey(), 1);
    Released(element);
  }
  ZYLPrtNotifyModification<ZYLPrtModifyProfileNotification>(GetImpl());
}

// Appends to the list without clearing it. Elements that are not sketches or give no body are
// skipped, so a body's position can differ from its element's: if the second of three elements is
// no sketch, the third one's body comes second.
void ZYLPrtProfile::GetListBody(ZYLListPtrZYLBody& oBodies) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::GetListBody");
  const int count = GetElementCount();
  for (int i = 1; i <= count; ++i) {
    ZYLISpecObject_var element = Access()->GetSpecObject(ListKey(), i);
    if (!element || !ZYLISketch_var(element.Get())) continue;
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(element->GetImplementationValue("ZYLBody"));
    auto* body = values && values->Size() > 0 ? dynamic_cast<ZYLBody*>((*values)[1].Get()) : nullptr;
    if (!body) continue;
    // The value list that gave the body dies at the end of this pass, so a reference is taken for
    // the caller, who must release it.
    body->AddRef();
    oBodies.Append(body);
  }
}

// Wires are numbered across the bodies in order: with two wires in the first body and one in the
// second, position 3 is the second body's wire. Domains that are not wires are left out.
void ZYLPrtProfile::GetListWire(ZYLListPtrZYLDomain& oWires) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::GetListWire");
  CountedList<ZYLBody> bodies;
  GetListBody(bodies.items);
  for (int b = 1; b <= bodies.items.Size(); ++b)
    for (int d = 1; d <= bodies.items[b]->GetNbDomains(); ++d)
      if (auto* wire = dynamic_cast<ZYLWire*>(bodies.items[b]->GetDomain(d))) {
        // The wire needs its own reference because those on the bodies are released when this
        // method returns.
        wire->AddRef();
        oWires.Append(wire);
      }
}

int ZYLPrtProfile::GetContourCount() {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::GetContourCount");
  CountedList<ZYLDomain> wires;
  GetListWire(wires.items);
  return wires.items.Size();
}

ZYLIPrtContour_var ZYLPrtProfile::ContourOf(ZYLDomain* iWire) {
  auto* contour = new ZYLPrtContour(ZYLIPrtProfile_var(GetImpl()), dynamic_cast<ZYLWire*>(iWire));
  ZYLIPrtContour_var answer(contour);
  // The handler already counts the contour, so the reference that came with new is dropped.
  // Releasing it before the handler exists would destroy the contour.
  contour->Release();
  return answer;
}

void ZYLPrtProfile::GetContour(int iPosition, ZYLIPrtContour_var& oContour) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::GetContour");
  CountedList<ZYLDomain> wires;
  GetListWire(wires.items);
  // A position out of range leaves the caller's contour as it was, unlike GetElement, which
  // empties its output.
  if (iPosition <= 0 || iPosition > wires.items.Size()) return;
  oContour = ContourOf(wires.items[iPosition]);
}

// The plane queries built on this leave their output untouched when it answers null, and GetPlane
// also returns E_FAIL.
ZYLIPrtSketch_var ZYLPrtProfile::FirstSketch() {
  if (GetElementCount() == 0) return ZYLIPrtSketch_var();
  return ZYLIPrtSketch_var(Access()->GetSpecObject(ListKey(), 1).Get());
}

void ZYLPrtProfile::GetSpecPlane(ZYLISpecObject_var& oPlane) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::GetSpecPlane");
  if (ZYLIPrtSketch_var sketch = FirstSketch()) sketch->GetSpecPlane(oPlane);
}

void ZYLPrtProfile::GetGeomPlane(ZYLGeometry_var& oPlane) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::GetGeomPlane");
  if (ZYLIPrtSketch_var sketch = FirstSketch()) sketch->GetGeomPlane(oPlane);
}

HRESULT ZYLPrtProfile::GetPlane(ZYLMathPlane& oPlane) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::GetPlane");
  ZYLIPrtSketch_var sketch = FirstSketch();
  return sketch ? sketch->GetPlane(oPlane) : E_FAIL;
}

// With no element, or a first one that is no sketch or gives no geometry interface, the output
// keeps its value. Once the geometry is asked, the output is replaced, by null if the first item
// is not a plane.
void ZYLPrtProfile::GetSupportPlane(ZYLPlane_var& oPlane) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::GetSupportPlane");
  if (GetElementCount() == 0) return;
  ZYLISpecObject_var first = Access()->GetSpecObject(ListKey(), 1);
  ZYLIMfGeom_var geometry(first.Get());
  if (!ZYLISketch_var(first.Get()) || !geometry) return;
  std::vector<ZYLGeometry*> support;
  geometry->GetGeometry(support);
  oPlane = support.empty() ? nullptr : dynamic_cast<ZYLPlane*>(support.front());
}

void ZYLPrtProfile::GetBoundingBox(ZYLMathBox& oBox) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::GetBoundingBox");
  // Starts from an empty box so that nothing the caller left in it joins the union.
  oBox = ZYLMathBox();
  CountedList<ZYLBody> bodies;
  GetListBody(bodies.items);
  for (int i = 1; i <= bodies.items.Size(); ++i) {
    ZYLMathBox box;
    bodies.items[i]->GetBoundingBox(box);
    if (box.IsEmpty()) {  // a body that keeps no box of its own: its edges'
      ZYLListPtrZYLCell edges;
      bodies.items[i]->GetAllCells(edges, 1);
      for (int e = 1; e <= edges.Size(); ++e) {
        ZYLMathBox edgeBox;
        edges[e]->GetBoundingBox(edgeBox);
        box.SetToUnion(edgeBox);
      }
    }
    oBox.SetToUnion(box);
  }
}

// The centre is the middle of the bounding box, not a centre of area: a box from (0, 0, 0) to (40,
// 20, 0) gives (20, 10, 0). A profile without a box gives the origin.
void ZYLPrtProfile::GetCenter(ZYLMathPoint& oCenter) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::GetCenter");
  ZYLMathBox box;
  GetBoundingBox(box);
  if (box.IsEmpty()) {
    oCenter = ZYLMathPoint(0.0, 0.0, 0.0);
    return;
  }
  const ZYLMathPoint low = box.GetLow(), high = box.GetHigh();
  oCenter = ZYLMathPoint((low.GetX() + high.GetX()) * 0.5, (low.GetY() + high.GetY()) * 0.5,
                         (low.GetZ() + high.GetZ()) * 0.5);
}

// Counts the domains that are a lone vertex in space. TestValidity refuses the profile as soon as
// there is one.
int ZYLPrtProfile::TestVertexInVolume() {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::TestVertexInVolume");
  CountedList<ZYLBody> bodies;
  GetListBody(bodies.items);
  int isolated = 0;
  for (int b = 1; b <= bodies.items.Size(); ++b)
    for (int d = 1; d <= bodies.items[b]->GetNbDomains(); ++d)
      if (dynamic_cast<ZYLVertexInVolume*>(bodies.items[b]->GetDomain(d))) ++isolated;
  return isolated;
}

// Returns 1 when valid, else 0 with the reason in oError. Isolated points are tested before
// contours, so a profile with both faults reports the point. The first argument plays no part
// here, but derived kinds use it.
int ZYLPrtProfile::TestValidity(int, int& oError) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::TestValidity");
  oError = 0;
  if (TestVertexInVolume() != 0) {
    oError = ProfileIsolatedPoint;
    return 0;
  }
  // The wires are listed once for the whole test: listing them again per
  // contour would cost the square of their number.
  CountedList<ZYLDomain> wires;
  GetListWire(wires.items);
  const int count = wires.items.Size();
  if (count == 0) {
    oError = ProfileNoContour;
    return 0;
  }
  for (int i = 1; i <= count; ++i) {
    ZYLIPrtContour_var contour = ContourOf(wires.items[i]);
    // An open contour passes only when it is alone: one open contour is valid, while one open and
    // one closed together give ProfileNoContour.
    if (!contour || (!contour->IsClosed() && count > 1)) {
      oError = ProfileNoContour;
      return 0;
    }
    CountedList<ZYLEdge> edges;
    ZYLList<int> orientations;
    contour->GetListEdge(edges.items, orientations);
    if (edges.items.Size() == 0) {
      oError = ProfileNoContour;
      return 0;
    }
  }
  return 1;
}

// Without a body the output is left untouched.
void ZYLPrtProfile::GetBody(int iFlags, ZYLBody_var& ioBody) {
  ZYLPrtTrace().TraPutLN("ZYLPrtProfile::GetBody");
  ZYLBody* wireBody = nullptr;
  {
    CountedList<ZYLBody> bodies;
    GetListBody(bodies.items);
    if (bodies.items.Size() == 0) return;
    if (bodies.items.Size() > 1) {
      ZYLPrtTrace().TraPutLN("ZYLPrtProfile::GetBody PLUSIEURS BODIES INIT");
      ZYLPrtTrace().TraPutLN("ZYLPrtProfile::GetBody NOT YET IMPLEMENTED !");
    }
    wireBody = bodies.items[1];
  }
  // A single contour is answered as its wire body unless it is closed and the face is asked for.
  // One closed contour gives the wire body with iFlags 0 and a face with iFlags 1. Two contours go
  // on to the face whatever the flags.
  if (GetContourCount() == 1) {
    ZYLIPrtContour_var contour;
    GetContour(1, contour);
    if (!(contour && contour->IsClosed() && (iFlags & FaceWanted))) {
      ioBody = wireBody;
      return;
    }
  }
  ZYLSpecObject* feature = ZYLISpecObject_var(GetImpl()) ? ZYLISpecObject_var(GetImpl())->GetSpecObject() : nullptr;
  ZYLPlane_var support;
  GetSupportPlane(support);
  // MakeFace raises on failure, so ioBody is assigned only when the face was made.
  ioBody = ZYLPrtSection::MakeFace(ZYLPrtSection::PartFactoryOf(feature), wireBody, support.Get(),
                                   "ZYLPrtProfile::GetBody");
}
