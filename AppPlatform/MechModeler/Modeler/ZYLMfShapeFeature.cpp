/*
 * Gives shape features their links and their place in a part: the input they read, the feature and
 * body they produce, the body that lists them and the descendants they hold. Links are attributes
 * of the feature itself, declared when first needed, while bodies are found in the part's reports
 * and scopes by feature name. The methods of ZYLMfShapeFeature are mostly thin calls to free
 * functions taking a spec object. Insertion brings these together: it picks the body and the
 * place, relinks the inputs around it, then numbers the feature, lists it and makes it current.
 */
#include "ZYLMfShapeFeature.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLFeatContainer.h"
#include "ZYLIMfGeom.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttribute.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfProcReport.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecValRoot.h"

const char* const ZYLMfResultINAttribute = "MfResultIN";
const char* const ZYLMfPolarityAttribute = "MfPolarity";
const char* const ZYLMfDescendantsAttribute = "MfDescendants";
const char* const ZYLMfBRepSpecsAttribute = "MfBRepSpecs";
const char* const ZYLMfPolarityAdd = "Add";
const char* const ZYLMfPolarityRemove = "Remove";
const char* const PrtNone = "None";

ZYLDefineInterface(ZYLIShapeInOutAccess, {0x3f0c9a51, 0x7d21, 0x4c0e, {0x9b, 0x12, 0x40, 0x6a, 0xe1, 0x5c, 0x27, 0x01}});
ZYLDefineInterface(ZYLIShapeFeatureBody, {0x3f0c9a52, 0x7d21, 0x4c0e, {0x9b, 0x12, 0x40, 0x6a, 0xe1, 0x5c, 0x27, 0x02}});
ZYLDefineInterface(ZYLIShapeFeatureProperties,
                   {0x3f0c9a53, 0x7d21, 0x4c0e, {0x9b, 0x12, 0x40, 0x6a, 0xe1, 0x5c, 0x27, 0x03}});
ZYLDefineInterface(ZYLIPrtProceduralView, {0x3f0c9a63, 0x7d21, 0x4c0e, {0x9b, 0x12, 0x40, 0x6a, 0xe1, 0x5c, 0x27, 0x13}});
ZYLDefineInterface(ZYLIGeometricalElement, {0x3f0c9a54, 0x7d21, 0x4c0e, {0x9b, 0x12, 0x40, 0x6a, 0xe1, 0x5c, 0x27, 0x04}});
ZYLDefineInterface(ZYLIMfGeometryAccess, {0x3f0c9a7b, 0x7d21, 0x4c0e, {0x9b, 0x12, 0x40, 0x6a, 0xe1, 0x5c, 0x27, 0x2b}});
ZYLDefineInterface(ZYLIMf3DBehavior, {0x3f0c9a7a, 0x7d21, 0x4c0e, {0x9b, 0x12, 0x40, 0x6a, 0xe1, 0x5c, 0x27, 0x2a}});

// This name is the key of reports and scopes; a null feature gives an empty string rather than a
// failure.
std::string ZYLMfShapeFeatureName(ZYLSpecObject* iFeature) {
  return ZYLISpecObject_var(iFeature) ? ZYLISpecObject_var(iFeature)->GetName().ConvertToChar() : std::string();
}

ZYLImplementClass(ZYLMfShapeFeature, ZYLSpecObjectExt, ZYLDataExtension, MfShapeFeature, "MechModeler");
// ZYLIShapeFeatureBody is not bound here but to ZYLMfShapeBody, which reaches this class through
// ZYLIShapeInOutAccess.
ZYLBindInterface(ZYLIShapeInOutAccess, ZYLMfShapeFeature);
ZYLBindInterface(ZYLIShapeFeatureProperties, ZYLMfShapeFeature);
ZYLBindInterface(ZYLIGeometricalElement, ZYLMfShapeFeature);
ZYLBindInterface(ZYLIMfGeometryAccess, ZYLMfShapeFeature);
ZYLBindInterface(ZYLIDescendants, ZYLMfShapeFeature);
ZYLBindInterface(ZYLIPrtProceduralView, ZYLMfShapeFeature);
ZYLBindInterface(ZYLIUpdateError, ZYLMfShapeFeature);
ZYLBindInterface(ZYLIMechanicalFeature, ZYLMfShapeFeature);
ZYLBindInterface(ZYLIMf3DBehavior, ZYLMfShapeFeature);

ZYLMfShapeFeature::ZYLMfShapeFeature() = default;

// Scans the extension chain, and if the extension is not there yet, queries an interface bound to
// it so that the dictionary makes it, then scans again. Null when the second scan finds none
// either. No reference is added for the caller.
ZYLMfShapeFeature* ZYLMfShapeFeature::Of(ZYLBaseUnknown* iFeature) {
  if (!iFeature) return nullptr;
  const auto find = [iFeature]() -> ZYLMfShapeFeature* {
    for (const ZYLChainLink& link : ZYLScanExtensionChain(iFeature))
      if (auto* shape = dynamic_cast<ZYLMfShapeFeature*>(link._object)) return shape;
    return nullptr;
  };
  if (ZYLMfShapeFeature* shape = find()) return shape;
  // Made on the first query of one of its interfaces.
  ZYLIMechanicalFeature_var made(iFeature);
  return made ? find() : nullptr;
}
ZYLMfShapeFeature::~ZYLMfShapeFeature() = default;

ZYLIPrtContainer_var ZYLMfShapeFeature::Part() const {
  ZYLSpecObject* feature = GetSpecObject();
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  return container ? ZYLIPrtContainer_var(static_cast<ZYLBaseUnknown*>(container)) : ZYLIPrtContainer_var();
}

HRESULT ZYLMfShapeFeature::InsertInProceduralView(const ZYLISpecObject_var& iAfter) {
  return ZYLMfInsertInProceduralView(GetSpecObject(), iAfter ? iAfter->GetSpecObject() : nullptr);
}

namespace {

ZYLIMechanicalTool_var ZYLMfToolOf(ZYLSpecObject* iFeature) {
  return iFeature ? ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(iFeature)) : ZYLIMechanicalTool_var();
}

// Compares by object identity; a null tool lists nothing.
bool ZYLMfLists(const ZYLIMechanicalTool_var& iTool, ZYLSpecObject* iFeature) {
  if (!iTool) return false;
  const std::vector<ZYLSpecObject*>& features = iTool->GetFeatures();
  return std::find(features.begin(), features.end(), iFeature) != features.end();
}

}  // namespace

// Goes from the cheapest answer to the dearest. The owner table only tells where the feature was
// numbered, so each tool is checked against its actual list before it is answered. A pad numbered
// in the main body but listed by a second body fails the first two checks and is found by the
// walk. Null means it is outside a part or no tool lists it.
ZYLSpecObject* ZYLMfListingTool(ZYLSpecObject* iFeature) {
  ZYLFeatContainer* container = iFeature ? iFeature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(container ? static_cast<ZYLBaseUnknown*>(container) : nullptr);
  // Past this test iFeature is known not to be null, since the part was reached through its
  // container.
  if (!part) return nullptr;
  // The tool it was numbered in, else the main tool, else (a feature moved
  // to another body) the part's tool that lists it.
  ZYLSpecObject* owner = iFeature->GetOwnerTable();
  if (ZYLMfLists(ZYLMfToolOf(owner), iFeature)) return owner;
  ZYLIPrtPart_var prtPart = part->GetPrtPart();
  ZYLIMechanicalTool_var mainTool = prtPart ? prtPart->GetMainTool() : ZYLIMechanicalTool_var();
  if (ZYLMfLists(mainTool, iFeature)) return mainTool->GetFeature();
  // B-rep features are in no body: no walk of the container for them.
  if (iFeature->IsAKindOf(MfBrep)) return nullptr;
  for (ZYLSpecObject* candidate : container->GetInstanceList(1)) {
    // These two were tried above and do not list it.
    if (candidate == owner || (mainTool && candidate == mainTool->GetFeature())) continue;
    if (ZYLMfLists(ZYLMfToolOf(candidate), iFeature)) return candidate;
  }
  return nullptr;
}

// Take a body listing Pad.1 then Pad.2, where Pad.2 reads Pad.1, and insert N after Pad.1. The
// anchor is Pad.1, the previous shape is Pad.1 and the next is Pad.2, which reads that same input
// and so is made to read N. N then reads Pad.1, and the body lists Pad.1, N, Pad.2. E_FAIL is
// answered before anything is changed.
HRESULT ZYLMfInsertInProceduralView(ZYLSpecObject* iFeature, ZYLSpecObject* iAfter) {
  ZYLFeatContainer* container = iFeature ? iFeature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(container ? static_cast<ZYLBaseUnknown*>(container) : nullptr);
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  ZYLIMechanicalTool_var mainTool = prtPart ? prtPart->GetMainTool() : ZYLIMechanicalTool_var();
  if (!mainTool || !iFeature) return E_FAIL;
  // Where it goes: after the destination, else after the part's current
  // feature, in the body that lists it; at the end of a body given or
  // current; at the end of the main body when neither is in a body.
  ZYLSpecObject* anchor = iAfter ? iAfter : prtPart->GetCurrentFeature();
  // A feature cannot go after itself; with no anchor left it goes to the end of the main body.
  if (anchor == iFeature) anchor = nullptr;
  ZYLIMechanicalTool_var tool = ZYLMfToolOf(anchor);
  if (tool) {
    // The anchor is itself a body, so the place is its end, which a null anchor stands for from
    // here on.
    anchor = nullptr;
  } else if (anchor) {
    // The body it ends first (no walk of the body's features), else the
    // body that lists it.
    ZYLIMechanicalTool_var byOwner = ZYLMfToolOf(anchor->GetOwnerTable());
    if (byOwner && byOwner->GetLastFeature() == anchor)
      tool = byOwner;
    else if (ZYLSpecObject* listing = ZYLMfListingTool(anchor))
      tool = ZYLMfToolOf(listing);
  }
  // Reached with no anchor, or with one that no body lists.
  if (!tool) {
    tool = mainTool;
    anchor = nullptr;
  }
  // Its input: the nearest shape feature at the place or before it. The
  // first shape feature after the place reads the new feature instead when
  // it read that input.
  ZYLISpecObject_var previous;
  ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(iFeature));
  ZYLSpecObject* last = tool->GetLastFeature();
  // At the end of the body nothing follows that would need relinking, so when the last feature is
  // a shape feature it is the input and the list is neither copied nor walked. Otherwise the
  // search below looks further back.
  if (!anchor || anchor == last) {
    anchor = nullptr;
    if (last && last != iFeature && ZYLIShapeFeatureBody_var(static_cast<ZYLBaseUnknown*>(last)))
      previous = ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(last));
  }
  if (!previous) {
    const std::vector<ZYLSpecObject*> features = tool->GetFeatures();
    // An anchor still set here was found in this tool by ZYLMfListingTool, so find cannot return
    // the end and adding 1 stays in range.
    auto place = anchor ? std::find(features.begin(), features.end(), anchor) + 1 : features.end();
    // Starting from place, the first element visited backwards is the anchor itself, or the last
    // feature when there is no anchor.
    for (auto it = std::make_reverse_iterator(place); it != features.rend() && !previous; ++it) {
      ZYLISpecObject_var neighbour(*it);
      if (*it != iFeature && neighbour && neighbour->IsSubTypeOf(MfShapeFeature)) previous = neighbour;
    }
    for (auto it = place; inOut && it != features.end(); ++it) {
      ZYLISpecObject_var next(*it);
      // Only the first shape feature after the place is considered: others are skipped, and the
      // break below ends the loop once it has been handled.
      if (*it == iFeature || !next || !next->IsSubTypeOf(MfShapeFeature)) continue;
      ZYLIShapeInOutAccess_var nextInOut(next.Get());
      ZYLISpecObject_var nextInput;
      if (nextInOut) nextInOut->GetInputFeature(nextInput);
      ZYLSpecObject* read = nextInput ? nextInput->GetSpecObject() : nullptr;
      // Two nulls count as equal: if no shape comes before and the next one has no input, it reads
      // the new feature too. A next feature that reads something else keeps its input.
      if (nextInOut && read == (previous ? previous->GetSpecObject() : nullptr))
        nextInOut->SetInputFeature(ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iFeature)));
      break;
    }
  }
  // Done after the next feature's input was compared and relinked; without a previous shape the
  // feature's own input is not touched.
  if (inOut && previous) inOut->SetInputFeature(previous);
  // Numbered among the part's features in its main body ("Pad.1", "Pad.2"),
  // whichever body lists it: reports and scopes go by that name, one name
  // in the whole part.
  if (ZYLSpecObject* numbering = mainTool->GetFeature()) iFeature->SetOwnerTable(numbering);
  tool->InsertFeatureAfter(iFeature, anchor);
  prtPart->SetCurrentFeature(iFeature);
  return S_OK;
}

HRESULT ZYLMfShapeFeature::RemoveFromProceduralView() { return ZYLMfRemoveFromProceduralView(GetSpecObject()); }

// Changes the listing and the part's current feature only; input links, reports and scopes are not
// touched here.
HRESULT ZYLMfRemoveFromProceduralView(ZYLSpecObject* iFeature) {
  ZYLFeatContainer* container = iFeature ? iFeature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(container ? static_cast<ZYLBaseUnknown*>(container) : nullptr);
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  ZYLIMechanicalTool_var mainTool = prtPart ? prtPart->GetMainTool() : ZYLIMechanicalTool_var();
  if (!mainTool || !iFeature) return E_FAIL;
  // The listing body must be found before the removal, since afterwards no tool lists the feature.
  // The main tool stands in when none does.
  ZYLSpecObject* listing = ZYLMfListingTool(iFeature);
  ZYLIMechanicalTool_var tool = listing ? ZYLMfToolOf(listing) : mainTool;
  tool->RemoveFeature(iFeature);
  // Read after the removal, the last feature is one that remains: taking the current Pad.2 out of
  // Pad.1, Pad.2 makes Pad.1 current.
  if (prtPart->GetCurrentFeature() == iFeature) prtPart->SetCurrentFeature(tool->GetLastFeature());
  return S_OK;
}

// With iDeclare at 0 a missing attribute gives null, so reading does not alter the feature. With 1
// it is added with a type chosen from its name: a list of objects for descendants and B-rep
// specifications, a component for the result, a string for the polarity, a single object link for
// the rest. A new attribute name must be given its case here unless a single link suits it.
ZYLSpecAttribute* ZYLMfShapeFeature::Key(const char* iName, int iDeclare) {
  ZYLSpecObject* feature = GetSpecObject();
  if (!feature) return nullptr;
  ZYLSpecAttribute* key = feature->GetAttrKeyPtr(ZYLUnicodeString(iName));
  if (key || !iDeclare) return key;
  const std::string_view name(iName);
  if (name == ZYLMfDescendantsAttribute || name == ZYLMfBRepSpecsAttribute)
    return feature->AddAttribute(ZYLUnicodeString(iName), tk_list, tk_specobject);
  if (name == MaResultOUT) return feature->AddAttribute(ZYLUnicodeString(iName), tk_component);
  return feature->AddAttribute(ZYLUnicodeString(iName), name == ZYLMfPolarityAttribute ? tk_string : tk_specobject);
}

// The result feature is made on the first request and then kept in the attribute, so later calls
// answer the same one. Fails when the container has no MaResultOUT start-up to instantiate.
HRESULT ZYLMfShapeFeature::GetResultOUT(ZYLISpecObject_var& oResult) {
  oResult = NULL_var;
  ZYLSpecObject* feature = GetSpecObject();
  ZYLSpecAttribute* key = feature ? Key(MaResultOUT, 1) : nullptr;
  if (!key) return E_FAIL;
  ZYLSpecObject* result = feature->GetSpecObject(key);
  if (!result) {
    ZYLFeatContainer* container = feature->GetFeatContainer();
    ZYLSpecObject* startUp = container ? container->LocateStartUp(ZYLUnicodeString(MaResultOUT)) : nullptr;
    result = startUp ? startUp->Instanciate() : nullptr;
    if (!result) return E_FAIL;
    feature->SetSpecObject(key, result);
  }
  oResult = ZYLISpecObject_var(result);
  return oResult ? S_OK : E_FAIL;
}

// S_OK is answered whether or not there is an input; callers have to test the handler, not the
// return code.
HRESULT ZYLMfShapeFeature::GetInputFeature(ZYLISpecObject_var& oInput) {
  ZYLSpecAttribute* key = Key(ZYLMfResultINAttribute, 0);
  oInput = ZYLISpecObject_var(key ? GetSpecObject()->GetSpecObject(key) : nullptr);
  return S_OK;
}

// A null input removes the value but leaves the attribute declared, which GetInputFeature then
// reads as no input.
HRESULT ZYLMfShapeFeature::SetInputFeature(const ZYLISpecObject_var& iInput) {
  ZYLSpecAttribute* key = Key(ZYLMfResultINAttribute, 1);
  if (!key) return E_FAIL;
  if (iInput)
    GetSpecObject()->SetSpecObject(key, iInput->GetSpecObject());
  else
    GetSpecObject()->UnsetAttributeValue(key);
  return S_OK;
}

// Null and empty differ: null means no report or no result in it, an empty list means there is a
// result but not of the class asked for. A null class name asks for every shape. The list holds
// plain pointers to what the report keeps.
std::unique_ptr<ZYLMfGeometryList> ZYLMfShapesOf(ZYLSpecObject* iFeature, const char* iClassName) {
  ZYLFeatContainer* container = iFeature ? iFeature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(container ? static_cast<ZYLBaseUnknown*>(container) : nullptr);
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  ZYLMfProcReport* report = history ? history->Find(ZYLMfShapeFeatureName(iFeature)) : nullptr;
  if (!report || !report->GetResult()) return nullptr;
  auto shapes = std::make_unique<ZYLMfGeometryList>();
  // Bodies are the only shapes a report keeps.
  if (!iClassName || std::string(iClassName) == "ZYLBody") shapes->push_back(report->GetResult());
  return shapes;
}

// Having no input, or an input without a result, is not a failure: the body is null and S_OK is
// answered.
HRESULT ZYLMfShapeFeature::GetBodyIN(ZYLBody*& oBody) {
  oBody = nullptr;
  ZYLISpecObject_var input;
  GetInputFeature(input);
  if (!input) return S_OK;
  std::unique_ptr<ZYLMfGeometryList> bodies = ZYLMfShapesOf(input->GetSpecObject(), "ZYLBody");
  if (bodies && !bodies->empty()) oBody = static_cast<ZYLBody*>(bodies->front());
  return S_OK;
}

// Appends the attribute itself, not its value, and does nothing when the feature has not declared
// it.
void ZYLMfAppendAttribute(ZYLSpecObject* iFeature, const char* iName, ZYLListValZYLBaseUnknown_var& oAttributes) {
  if (!iFeature || !iFeature->GetAttrKeyPtr(ZYLUnicodeString(iName))) return;
  uint32_t nameKey = 0;
  ZYLSpecAttribute* attribute = iFeature->GetAttribute(ZYLUnicodeString(iName), nameKey);
  if (ZYLISpecAttribute_var handle = attribute ? ZYLISpecAttribute_var(static_cast<ZYLBaseUnknown*>(attribute))
                                               : ZYLISpecAttribute_var())
    oAttributes.Append(ZYLBaseUnknown_var(handle.Get()));
}

int ZYLMfShapeFeature::IsAContextualFeature() {
  ZYLISpecObject_var self(GetSpecObject());
  // A form feature answers 0 even when its type also derives from the contextual one.
  return self && self->IsSubTypeOf(MfContextualFeature) && !self->IsSubTypeOf(MfFormFeature) ? 1 : 0;
}

ZYLUnicodeString ZYLMfShapeFeature::GetPolarity() {
  ZYLSpecAttribute* key = Key(ZYLMfPolarityAttribute, 0);
  // An attribute declared but never given a value counts as no polarity, just like one not
  // declared.
  if (!key || !GetSpecObject()->TestAttributeValue(key)) return ZYLUnicodeString(PrtNone);
  return GetSpecObject()->GetString(key);
}

void ZYLMfShapeFeature::SetPolarity(const ZYLUnicodeString& iPolarity) {
  if (ZYLSpecAttribute* key = Key(ZYLMfPolarityAttribute, 1)) GetSpecObject()->SetString(key, iPolarity);
}

// Adds to the caller's list without emptying it first.
void ZYLMfShapeFeature::GiveMeYourBRepSpecifications(ZYLListVal<ZYLISpecObject_var>& oSpecifications) {
  ZYLSpecAttribute* key = Key(ZYLMfBRepSpecsAttribute, 0);
  if (!key) return;
  ZYLListPtrZYLSpecObject held;
  GetSpecObject()->ListSpecObjectsPtr(held, key);
  for (int i = 1; i <= held.Size(); ++i) oSpecifications.Append(ZYLISpecObject_var(held[i]));
}

// Scopes are kept in a history of their own, apart from the reports, but under the same feature
// name.
ZYLMfProcReport* ZYLMfShapeFeature::GetScope() {
  ZYLIPrtContainer_var part = Part();
  ZYLMfReportHistory* scopes = part ? part->GetScopeContainer() : nullptr;
  return scopes ? scopes->Find(ZYLMfShapeFeatureName(GetSpecObject())) : nullptr;
}

void ZYLMfShapeFeature::DeleteScope() {
  ZYLIPrtContainer_var part = Part();
  // A scope can only have been found through the part, so the part needs no test of its own here.
  if (ZYLMfProcReport* scope = GetScope()) ZYLMfCloseReport(*part->GetScopeContainer(), scope);
}

// The scope's body comes before the report's; a scope that has no result yet falls through to the
// report.
ZYLBody* ZYLMfShapeFeature::GetBodyResult() {
  if (ZYLMfProcReport* scope = GetScope())
    if (ZYLBody* body = scope->GetResult()) return body;
  std::unique_ptr<ZYLMfGeometryList> bodies = ZYLMfShapesOf(GetSpecObject(), "ZYLBody");
  return bodies && !bodies->empty() ? static_cast<ZYLBody*>(bodies->front()) : nullptr;
}

// Makes one new access per face (cell of dimension 2) of the current result, each naming this
// feature. Calling it again makes new objects.
HRESULT ZYLMfShapeFeature::GetBReps(ZYLListValZYLBaseUnknown_var& oReferences) {
  ZYLBody* body = GetBodyResult();
  if (!body) return E_FAIL;
  ZYLListPtrZYLCell faces;
  body->GetAllCells(faces, 2);
  const ZYLISpecObject_var self(GetSpecObject());
  for (ZYLCell* face : faces) {
    auto* access = new ZYLMfBRepAccess({face}, self);
    oReferences.Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(access)));
    // The handler in the list keeps the access alive; this gives up the reference from its
    // creation, which would otherwise leak.
    access->Release();
  }
  return S_OK;
}

// Position 0 lies outside the list's range, which starts at 1, and so means at the end.
void ZYLMfShapeFeature::AddChild(const ZYLISpecObject_var& iChild) { ZYLMfInsertDescendant(GetSpecObject(), iChild, 0); }

void ZYLMfShapeFeature::InsertChild(const ZYLISpecObject_var& iChild, int iPosition) {
  ZYLMfInsertDescendant(GetSpecObject(), iChild, iPosition);
}

void ZYLMfShapeFeature::ListChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oChildren) {
  ZYLMfListDescendants(GetSpecObject(), iInterfaceName, oChildren);
}

int ZYLMfShapeFeature::RemoveChild(const ZYLISpecObject_var& iChild) {
  return ZYLMfRemoveDescendant(GetSpecObject(), iChild);
}

// A child already held is left where it is, whatever the position asked for. With A, B, C held, D
// at position 2 gives A, D, B, C, while D at 0 or at 4 goes to the end.
void ZYLMfInsertDescendant(ZYLSpecObject* iFeature, const ZYLISpecObject_var& iChild, int iPosition) {
  ZYLSpecObject* child = iChild ? iChild->GetSpecObject() : nullptr;
  if (!iFeature || !child) return;
  ZYLSpecAttribute* key = iFeature->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfDescendantsAttribute));
  if (!key) key = iFeature->AddAttribute(ZYLUnicodeString(ZYLMfDescendantsAttribute), tk_list, tk_specobject);
  // A loaded child tells through its inverse links (one pair per entry
  // naming it) whether the feature's own list holds it: an addition at the
  // end then neither copies nor walks the list.
  if (key && child->IsLoaded() && !child->IsNull() && iFeature->GetOwnValRoot(key)) {
    const ZYLSpecInverseLinks& links = child->GetInverseAttrLinks();
    // Both the feature and the attribute key must match, since the same feature may name this
    // child through another attribute, such as its input.
    for (int i = 1; i <= links.Size(); ++i)
      if (links.GetObject(i) == iFeature && links.GetPosition(i) == key->GetValueKey()) return;
    if (iPosition < 1 || iPosition > iFeature->GetListSize(key)) {
      iFeature->SetSpecObject(key, child);
      return;
    }
  }
  // Used for an insertion inside the list, and when the inverse links could not be consulted; the
  // duplicate test is then made on the list itself.
  ZYLListPtrZYLSpecObject held;
  iFeature->ListSpecObjectsPtr(held, key);
  std::vector<ZYLSpecObject*> children;
  for (int i = 1; i <= held.Size(); ++i) children.push_back(held[i]);
  if (std::find(children.begin(), children.end(), child) != children.end()) return;
  if (iPosition >= 1 && iPosition <= static_cast<int>(children.size())) {
    // The list is written again in its new order.
    children.insert(children.begin() + (iPosition - 1), child);
    // Setting an object on a list attribute adds it at the end, so the old entries must go before
    // the new order is written.
    iFeature->RemoveAll(key);
    for (ZYLSpecObject* each : children) iFeature->SetSpecObject(key, each);
  } else {
    iFeature->SetSpecObject(key, child);
  }
}

// Makes no duplicate test, unlike ZYLMfInsertDescendant: the caller must know that the child is
// not held yet.
void ZYLMfAppendNewDescendant(ZYLSpecObject* iFeature, ZYLSpecObject* iChild) {
  if (!iFeature || !iChild) return;
  ZYLSpecAttribute* key = iFeature->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfDescendantsAttribute));
  if (!key) key = iFeature->AddAttribute(ZYLUnicodeString(ZYLMfDescendantsAttribute), tk_list, tk_specobject);
  iFeature->SetSpecObject(key, iChild);
}

// 0 covers a null feature, an undeclared attribute and a list without a value of its own.
int32_t ZYLMfDescendantsStamp(ZYLSpecObject* iFeature) {
  ZYLSpecAttribute* key = iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfDescendantsAttribute)) : nullptr;
  const ZYLSpecValRoot* value = key ? iFeature->GetOwnValRoot(key) : nullptr;
  return value ? value->GetStamp() : 0;
}

// Keeps the order of the list. A null interface name lists every child; otherwise only those
// answering that interface are appended.
void ZYLMfListDescendants(ZYLSpecObject* iFeature, const char* iInterfaceName,
                          ZYLListVal<ZYLISpecObject_var>& oChildren) {
  ZYLSpecAttribute* key = iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfDescendantsAttribute)) : nullptr;
  if (!key) return;
  ZYLListPtrZYLSpecObject held;
  iFeature->ListSpecObjectsPtr(held, key);
  for (int i = 1; i <= held.Size(); ++i) {
    ZYLISpecObject_var child(held[i]);
    if (!child) continue;
    if (iInterfaceName) {
      void* answer = nullptr;
      if (child->QueryInterface(iInterfaceName, &answer) != S_OK || !answer) continue;
      // The query serves as a test only, so the reference it handed out is given back at once.
      static_cast<ZYLBaseUnknown*>(answer)->Release();
    }
    oChildren.Append(child);
  }
}

// A father that holds the feature comes first, then the part for a body, then the body that lists
// it. Climbing from a pad that has no such father gives its body, then the part, then null.
ZYLSpecObject* ZYLMfMechanicalFather(ZYLSpecObject* iFeature) {
  if (!iFeature) return nullptr;
  if (ZYLSpecObject* father = iFeature->GetFatherObject()) return father;
  ZYLFeatContainer* container = iFeature->GetFeatContainer();
  ZYLIPrtContainer_var part =
      container ? ZYLIPrtContainer_var(static_cast<ZYLBaseUnknown*>(container)) : ZYLIPrtContainer_var();
  ZYLSpecObject* partFeature = part ? part->GetPart() : nullptr;
  // The part feature ends the climb; this also keeps it from being answered as its own father.
  if (!partFeature || iFeature == partFeature) return nullptr;
  if (ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(iFeature))) return partFeature;
  return ZYLMfListingTool(iFeature);
}

// Answers 1 when the child was held and removed, 0 when there was nothing to remove.
int ZYLMfRemoveDescendant(ZYLSpecObject* iFeature, const ZYLISpecObject_var& iChild) {
  ZYLSpecAttribute* key = iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfDescendantsAttribute)) : nullptr;
  ZYLSpecObject* child = iChild ? iChild->GetSpecObject() : nullptr;
  if (!key || !child || iFeature->GetPosition(key, child) <= 0) return 0;
  iFeature->RemoveSpecObject(key, child, 0);
  return 1;
}

// A name accepted by ZYLMfIsBodyClass is passed on as null, because ZYLMfShapesOf matches only the
// exact name "ZYLBody" and would answer an empty list for any other. The list is newly allocated
// for the caller. ZYLMfResultOut forwards its own queries to its holder, so a change here also
// shows in what result features answer.
ZYLListValZYLBaseUnknown_var* ZYLMfShapeFeature::GetImplementationValue(const char* iClassName) {
  std::unique_ptr<ZYLMfGeometryList> shapes =
      ZYLMfShapesOf(GetSpecObject(), ZYLMfIsBodyClass(iClassName) ? nullptr : iClassName);
  if (!shapes) return nullptr;
  auto* values = new ZYLListValZYLBaseUnknown_var;
  for (ZYLGeometry* shape : *shapes) values->Append(ZYLBaseUnknown_var(shape));
  return values;
}
