/*
 * Shows the geometry behind a failed feature build in the viewer and takes it away again.
 * BuildErrorRep reads two lists from the feature and has ShowList wrap the representations of each
 * in a bag, held by an error representation that is placed in the current editor's set.
 * UnreferenceErrorRep reverses this and removes the lists. Both look up the current editor when
 * called, and the two error representations are reused from one display to the next.
 */
#include "ZYLPrtFeatureGeomUpdateError.h"

#include "ZYLApplicationFrame.h"
#include "ZYLGeometry.h"
#include "ZYLISpecAttribute.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtUITrace.h"
#include "ZYLReps.h"
#include "ZYLSO.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtErrorRep, ZYLExtIVisu, ZYLImplementation, "ErrorRep", "SolidShapingUI");
ZYLBindInterface(ZYLI3DGeoVisu, ZYLPrtErrorRep);
ZYLImplementClass(ZYLPrtFeatureGeomUpdateError, ZYLMfUpdateError, ZYLDataExtension, "Draft", "SolidShapingUI");
ZYLBindInterface(ZYLIUpdateError, ZYLPrtFeatureGeomUpdateError);

namespace {

constexpr const char* kErrorList1 = "listErrorGeom1";
constexpr const char* kErrorList2 = "listErrorGeom2";
constexpr int kErrorColor1 = 247;
constexpr int kErrorColor2 = 246;
constexpr int kErrorThickness = 3;

// The class macro above ties the extension to "Draft"; this loop adds the other feature types. A
// new feature type needs its name here for this extension to answer for it.
bool ExtendTheErrorTypes() {
  for (const char* type : {"EdgeFillet", "FaceFillet", "TritangentFillet", "Chamfer", "Mirror", "Split", "Scaling",
                           "Shell", "Thickness", "Pad", "Pocket", "Shaft", "Groove", "Stiffener", "Hole", "Rib", "Slot",
                           "CircPattern", "RectPattern"})
    ZYLPrtFeatureGeomUpdateError::MetaObject()->SetExtensionOf(type);
  return true;
}
// The initialiser runs the registration when the library is loaded. It stands below the class
// macros because initialisers within one source file run from top to bottom.
[[maybe_unused]] const bool zylErrorTypesExtended = ExtendTheErrorTypes();

ZYLISO* CurrentISO() {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  return editor ? editor->GetISO() : nullptr;
}

// The object or, handed over as an interface, the object behind it.
bool IsGeometry(ZYLBaseUnknown* iObject) {
  if (!iObject) return false;
  if (dynamic_cast<ZYLGeometry*>(iObject)) return true;
  return dynamic_cast<ZYLGeometry*>(iObject->GetImpl(0)) != nullptr;
}

// Gives the error representation a bag of the representations of the list's
// geometry that have one, and puts it in the set; nothing when none has.
void ShowList(ZYLSpecObject* iFeature, const char* iList, int iColor, ZYLPrtErrorRep* ioErrorRep, ZYLISO* ioISO) {
  ZYLSpecAttribute* key = iFeature->GetAttrKeyPtr(ZYLUnicodeString(iList));
  if (!key || !ioErrorRep) return;
  // The handler owns the bag, so the early return for an empty bag frees it.
  ZYLHandler<ZYL3DBagRep> bag(new ZYL3DBagRep, ZYLAdopt);
  iFeature->Beginning(key);
  const int size = iFeature->GetListSize(key);
  for (int i = 1; i <= size; ++i) {
    // Advances before any of the continue statements, so the list position stays in step with i.
    // If element 2 of 3 is not geometry, element 3 is still read at position 3.
    iFeature->Next(key);
    const ZYLBaseUnknown_var element = iFeature->GetExternalObject(key, 0, i);
    if (!IsGeometry(element.Get())) continue;
    ZYLI3DGeoVisu_var visu(element.Get());
    ZYLRep* rep = visu ? visu->GetRep() : nullptr;
    if (!rep) continue;
    // Colour and thickness are set on the representation the element answers, not on a copy made
    // here.
    rep->SetColor(iColor);
    rep->SetThickness(kErrorThickness);
    bag->AddChild(rep);
  }
  if (bag->GetChildCount() == 0) return;
  // SetRep adopts a reference while the handler releases its own on return. The count goes from 1
  // to 2 here and back to 1 when the handler goes, leaving the one held by ioErrorRep.
  bag->AddRef();
  ioErrorRep->SetRep(bag.Get());
  // Added after SetRep, so the bag is in place when the set asks for a representation. Without an
  // editor the bag is still stored but not displayed.
  if (ioISO) ioISO->AddElement(ioErrorRep);
}

}  // namespace

// ---------------------------------------------------------------------------
// Error representation.
// ---------------------------------------------------------------------------

ZYLPrtErrorRep::ZYLPrtErrorRep() = default;
ZYLPrtErrorRep::~ZYLPrtErrorRep() = default;

// The added reference belongs to the caller, so the bag handed out survives a later SetRep.
ZYLRep* ZYLPrtErrorRep::BuildRep() {
  if (_rep) _rep->AddRef();
  return _rep.Get();
}

void ZYLPrtErrorRep::SetRep(ZYLRep* iRep) {
  _rep = ZYLHandler<ZYLRep>(iRep, ZYLAdopt);
  // The representation handed out before is the replaced one.
  UnreferenceRep();
}

// ---------------------------------------------------------------------------
// Update error.
// ---------------------------------------------------------------------------

ZYLPrtFeatureGeomUpdateError::ZYLPrtFeatureGeomUpdateError()
    : _first(new ZYLPrtErrorRep), _second(new ZYLPrtErrorRep) {}

ZYLPrtFeatureGeomUpdateError::~ZYLPrtFeatureGeomUpdateError() {
  _first->Release();
  _second->Release();
}

void ZYLPrtFeatureGeomUpdateError::SetFormUpdateError(ZYLMfErrUpdate*) {}

void ZYLPrtFeatureGeomUpdateError::UnsetFormUpdateError() {
  ZYLPrtUITraceEntry("ZYLPrtFeatureGeomUpdateError::UnsetFormUpdateError");
  ZYLISpecObject_var feature(GetImpl(0));
  if (!feature) return;
  ZYLISpecAttribute_var attribute(feature->GetAttribute(MaFormUpdateError), ZYLAdopt);
  // An attribute that holds no value is left on the feature; one with a value is unset first and
  // then removed.
  if (!attribute || !attribute->TestAttributeValue()) return;
  // Unsetting the value lets its error go.
  attribute->GetError();
  attribute->UnsetAttributeValue(0);
  feature->RemoveAttribute(MaFormUpdateError);
}

// Answers 0 in every case, in line with SetFormUpdateError, which stores nothing.
int ZYLPrtFeatureGeomUpdateError::TestFormUpdateError() { return 0; }

void ZYLPrtFeatureGeomUpdateError::BuildErrorRep() {
  ZYLPrtUITraceEntry("ZYLPrtFeatureGeomUpdateError::BuildErrorRep");
  ZYLSpecObject* feature = ZYLSpecObjectOf(GetImpl(0));
  if (!feature) return;
  // May be null when no editor is current; ShowList accepts that.
  ZYLISO* iso = CurrentISO();
  ShowList(feature, kErrorList1, kErrorColor1, _first, iso);
  ShowList(feature, kErrorList2, kErrorColor2, _second, iso);
}

void ZYLPrtFeatureGeomUpdateError::UnreferenceErrorRep() {
  ZYLPrtUITraceEntry("ZYLPrtFeatureGeomUpdateError::UnreferenceErrorRep");
  // Cleared before the feature is looked up, so the display is cleaned even if the feature cannot
  // be reached.
  if (ZYLISO* iso = CurrentISO()) {
    iso->RemoveElement(_first);
    iso->RemoveElement(_second);
  }
  ZYLISpecObject_var feature(GetImpl(0));
  if (!feature) return;
  // Removing the lists keeps a later BuildErrorRep from showing geometry of an earlier failure.
  for (const char* list : {kErrorList1, kErrorList2}) {
    ZYLISpecAttribute_var attribute(feature->GetAttribute(list), ZYLAdopt);
    if (attribute) feature->RemoveAttribute(list);
  }
}
