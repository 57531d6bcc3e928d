/*
 * Exposes fillet features to scripts: getters and setters translate between script codes and
 * feature codes, and edits turn a script reference into a feature before handing it to the fillet.
 * Which radius-specific object a script sees depends on the fillet's type, asked of the feature
 * through conditions registered with the interface bindings. Edge and object edits run through
 * EditWith, which takes the featurized input out again on failure, while vertex edits resolve an
 * existing feature and leave nothing to take out. Collections are made on first request, kept by
 * the radius-specific object and cut from it when it is destroyed.
 */
#include "ZYLMmEdgeFilletExt.h"

#include "ZYLCkeParm.h"
#include "ZYLIFillet.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMmDressUpFeaturize.h"
#include "ZYLMmFilletCollections.h"
#include "ZYLPartAutomation.h"
#include "ZYLSpecLiteral.h"

#include <cstring>
#include <memory>
#include <string>

ZYLImplementClass(ZYLMmFilletExt, ZYLMmShapeFeatExt, ZYLDataExtension, "Fillet", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOFillet, ZYLMmFilletExt);
ZYLBindScriptBaseAs(ZYLMOFillet, ZYLMmFilletExt);
ZYLImplementClass(ZYLMmEdgeFilletExt, ZYLMmFilletExt, ZYLDataExtension, "EdgeFillet", "SolidShapingFeature");
ZYLBindScriptInterface(ZYLMOEdgeFillet, ZYLMmEdgeFilletExt);
ZYLBindInterface(ZYLIGenTrac, ZYLMmEdgeFilletExt);
ZYLImplementClass(ZYLMmEdgeFilletBaseAccessExt, ZYLBaseUnknown, ZYLDataExtension, "EdgeFillet",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIBaseAccess, ZYLMmEdgeFilletBaseAccessExt);
// Both radius-specific classes extend the same late type, EdgeFillet, so the type alone cannot
// tell a constant fillet from a variable one. That is why their script interfaces are bound with a
// condition below instead of with the plain binding macro.
ZYLImplementClass(ZYLMmCstRadiusEdgeFilletExt, ZYLMmEdgeFilletExt, ZYLDataExtension, "EdgeFillet",
                  "SolidShapingFeature");
ZYLImplementClass(ZYLMmVarRadiusEdgeFilletExt, ZYLMmEdgeFilletExt, ZYLDataExtension, "EdgeFillet",
                  "SolidShapingFeature");

// The radius-specific interfaces, each under its condition.
#define ZYL_BIND_SCRIPT_IF(Itf, Cls, PreCond)                                                    \
  static ZYLBaseUnknown* CreateTIE##Itf##Cls(ZYLBaseUnknown* iTarget) {                         \
    return Tie_Construct<TIE##Itf, Cls>(iTarget);                                               \
  }                                                                                             \
  static ZYLFillDictionary zylBinding_##Itf##_##Cls(#Itf, #Cls, &CreateTIE##Itf##Cls, &PreCond)
// Each line defines a creation function and a static dictionary entry holding the address of its
// condition. The two conditions want different fillet types (0 and 1), so at most one of these
// interfaces applies to a given fillet.
ZYL_BIND_SCRIPT_IF(ZYLMOConstRadEdgeFillet, ZYLMmCstRadiusEdgeFilletExt, ZYLMOCstRadiusEdgeFilletPreCond);
ZYL_BIND_SCRIPT_IF(ZYLMOVarRadEdgeFillet, ZYLMmVarRadiusEdgeFilletExt, ZYLMOVarRadiusEdgeFilletPreCond);
#undef ZYL_BIND_SCRIPT_IF

namespace {
// Script code -> feature code of the boundary relimitation (its own
// inverse) and of the two-valued codes (0 <-> 1).
int Relimitation(int32_t iCode) { return iCode == 3 ? 4 : iCode == 4 ? 3 : iCode; }
// Has to be checked before Relimitation, which passes unknown codes through unchanged: a 7 would
// come out as 7 and reach the feature or the script.
bool InRelimitations(int32_t iCode) { return iCode >= 0 && iCode <= 4; }
bool Binary(int32_t iCode) { return iCode == 0 || iCode == 1; }

// Turns a feature's two-valued code into the script's: 1 is read as 0 and 0 as 1. The range check
// comes first because 1 - code only makes sense for those two; a feature value of 2 would become
// -1, so it gives E_FAIL and the output keeps its former value.
HRESULT ReadInverted(int iFeatureCode, int32_t* oCode) {
  if (!oCode) return E_INVALIDARG;
  if (!Binary(iFeatureCode)) return E_FAIL;
  *oCode = 1 - iFeatureCode;
  return S_OK;
}

// The edge fillet's radius-specific interface, asked of the object.
bool Answers(ZYLBaseUnknown* iObject, const char* iInterface) {
  // A query that succeeds but leaves no pointer counts as a no, so the Release below has an object
  // to act on.
  void* out = nullptr;
  if (!iObject || !SUCCEEDED(iObject->QueryInterface(iInterface, &out)) || !out) return false;
  // Only the answer matters, so the reference gained by the query is given back at once.
  static_cast<ZYLBaseUnknown*>(out)->Release();
  return true;
}

// Shared test behind the four binding conditions. It answers 1 only when the interface asked for
// is the wanted one and the object is an edge fillet of type iType (0 constant, 1 variable); a
// different interface, a missing one or an object that is no edge fillet gives 0.
int FilletTypeIs(ZYLBaseUnknown* iObject, const IID* iIID, const IID& iWanted, int iType) {
  if (!iIID || std::memcmp(iIID, &iWanted, sizeof(IID)) != 0) return 0;
  ZYLIEdgeFillet_var fillet(iObject);
  if (!fillet) return 0;
  return fillet->GetFilletType() == iType ? 1 : 0;
}

// A feature's live length parameter straight into the output.
HRESULT LengthOf(ZYLCkeParm* iParameter, ZYLMOLength** oLength) {
  // The output is cleared before the parameter is looked at, so a missing parameter or one without
  // a literal gives E_FAIL together with a null length, not a stale pointer.
  if (!oLength) return E_INVALIDARG;
  *oLength = nullptr;
  ZYLSpecLiteral* literal = iParameter ? iParameter->GetLiteral() : nullptr;
  if (!literal) return E_FAIL;
  return ZYLScriptQueryNotNull(static_cast<ZYLBaseUnknown*>(literal), oLength);
}

// Gives the caller a reference of its own: the one held by ioRecord goes away with that variable
// when the calling function returns. The record must not be null, as it is used without a test.
ZYLICallTrac2* Handed(ZYLICallTrac2_var& ioRecord) {
  ZYLICallTrac2* out = ioRecord.Get();
  out->AddRef();
  return out;
}
}  // namespace

// An edge fillet's scripting object (its ZYLMOBase, as a script is handed
// a feature) is its radius-specific object, the one
// GiveAccurateExposedInterface answers: a script reaches every operation
// of its kind of fillet by name through it.
namespace {
// The exported conditions cannot serve here, since they compare against the radius-specific
// interface while these entries are asked for ZYLMOBase. The fillet types tested are the same,
// which keeps both routes in agreement on the kind of fillet.
int ExposedAsConstant(ZYLBaseUnknown* iObject, const IID* iIID) {
  return FilletTypeIs(iObject, iIID, ZYLMOBase::ClassId(), 0);
}
int ExposedAsVariable(ZYLBaseUnknown* iObject, const IID* iIID) {
  return FilletTypeIs(iObject, iIID, ZYLMOBase::ClassId(), 1);
}
// Builds the radius-specific tie even though the dictionary entry is registered under ZYLMOBase,
// so whoever asks for the base gets an object that also carries the constant radius operations.
ZYLBaseUnknown* CreateConstantAsBase(ZYLBaseUnknown* iTarget) {
  return Tie_Construct<TIEZYLMOConstRadEdgeFillet, ZYLMmCstRadiusEdgeFilletExt>(iTarget);
}
ZYLBaseUnknown* CreateVariableAsBase(ZYLBaseUnknown* iTarget) {
  return Tie_Construct<TIEZYLMOVarRadEdgeFillet, ZYLMmVarRadiusEdgeFilletExt>(iTarget);
}
// These static objects make the registration during initialization. The class name given here must
// match the class the creation function ties to, and the condition must test the type that class
// serves.
ZYLFillDictionary zylConstantAsBase("ZYLMOBase", "ZYLMmCstRadiusEdgeFilletExt", &CreateConstantAsBase,
                                    &ExposedAsConstant);
ZYLFillDictionary zylVariableAsBase("ZYLMOBase", "ZYLMmVarRadiusEdgeFilletExt", &CreateVariableAsBase,
                                    &ExposedAsVariable);
}  // namespace

// Asks the feature for its type on each call and remembers nothing itself. The macro above takes
// this function's address, so its signature has to stay that of a dictionary condition.
extern "C" int ZYLMOCstRadiusEdgeFilletPreCond(ZYLBaseUnknown* iObject, const IID* iIID) {
  ZYLPartAutomationWrite("ZYLMOCstRadiusEdgeFilletPreCond");
  return FilletTypeIs(iObject, iIID, ZYLMOConstRadEdgeFillet::ClassId(), 0);
}

extern "C" int ZYLMOVarRadiusEdgeFilletPreCond(ZYLBaseUnknown* iObject, const IID* iIID) {
  ZYLPartAutomationWrite("ZYLMOVarRadiusEdgeFilletPreCond");
  return FilletTypeIs(iObject, iIID, ZYLMOVarRadEdgeFillet::ClassId(), 1);
}

// Fillet.
ZYLMmFilletExt::ZYLMmFilletExt() { ZYLPartAutomationWrite("ZYLMmFilletExt::Constructor"); }
ZYLMmFilletExt::~ZYLMmFilletExt() { ZYLPartAutomationWrite("ZYLMmFilletExt::Destructor"); }

// The feature's code is checked before it is translated: 3 is handed to the script as 4, 4 as 3,
// and 0 to 2 as they are. The output is written only once the code has passed.
HRESULT ZYLMmFilletExt::get_FilletBoundaryRelimitation(int32_t* oRelimitation) {
  ZYLPartAutomationWrite("ZYLMmFilletExt::get_FilletBoundaryRelimitation");
  if (!oRelimitation) return E_INVALIDARG;
  ZYLIFillet_var fillet(GetImpl(0));
  if (!fillet) return E_FAIL;
  const int code = fillet->GetBoundariesRelimitation();
  if (!InRelimitations(code)) return E_FAIL;
  *oRelimitation = Relimitation(code);
  return S_OK;
}

// Uses the same swap as the getter, so a value written as 4 is stored as 3 and read back as 4. A
// code outside 0 to 4 is refused before the feature is touched.
HRESULT ZYLMmFilletExt::put_FilletBoundaryRelimitation(int32_t iRelimitation) {
  ZYLPartAutomationWrite("ZYLMmFilletExt::put_FilletBoundaryRelimitation");
  ZYLIFillet_var fillet(GetImpl(0));
  if (!fillet || !InRelimitations(iRelimitation)) return E_FAIL;
  fillet->ModifyBoundariesRelimitation(Relimitation(iRelimitation));
  return S_OK;
}

// Edge fillet.
ZYLMmEdgeFilletExt::ZYLMmEdgeFilletExt() { ZYLPartAutomationWrite("ZYLMmEdgeFilletExt::Constructor"); }
ZYLMmEdgeFilletExt::~ZYLMmEdgeFilletExt() { ZYLPartAutomationWrite("ZYLMmEdgeFilletExt::Destructor"); }

// The fillet is looked up before the output pointer is checked, so without a fillet the answer is
// E_FAIL even for a null pointer; with one, ReadInverted answers E_INVALIDARG.
HRESULT ZYLMmEdgeFilletExt::get_EdgePropagation(int32_t* oPropagation) {
  ZYLPartAutomationWrite("ZYLMmEdgeFilletExt::get_EdgePropagation");
  ZYLIEdgeFillet_var fillet(GetImpl(0));
  if (!fillet) return E_FAIL;
  return ReadInverted(fillet->GetPropagation(), oPropagation);
}

HRESULT ZYLMmEdgeFilletExt::put_EdgePropagation(int32_t iPropagation) {
  ZYLPartAutomationWrite("ZYLMmEdgeFilletExt::put_EdgePropagation");
  ZYLIEdgeFillet_var fillet(GetImpl(0));
  if (!fillet || !Binary(iPropagation)) return E_FAIL;
  // Same inversion as on reading: script 0 is stored as 1 and script 1 as 0. The Binary test above
  // keeps the subtraction within these two values.
  fillet->ModifyPropagation(1 - iPropagation);
  return S_OK;
}

// Finds which script call would have produced iObject and describes it in a call record.
// Candidates are compared by script name, not by pointer: the constant branch tries the one
// radius, the variable branch walks the vertices that carry a radius. Without a match the result
// is null.
ZYLICallTrac2* ZYLMmEdgeFilletExt::GiveTrace(ZYLBaseUnknown* iObject) {
  ZYLPartAutomationWrite("-->ZYLMmEdgeFilletExt::GiveTrace");
  ZYLICallTrac2_var record(GenTrac(), ZYLAdopt);
  if (!record) return nullptr;
  if (ZYLIAlias_var alias{iObject})
    ZYLPartAutomationWrite(std::string("IsA / Nom du demandeur ") + iObject->IsA() + " " +
                           alias->GetAlias().ConvertToChar());
  bool matched = false;
  ZYLUnicodeString name;
  // The branch is chosen by what the object answers, not by the class of this extension. The else
  // branch also receives an object that answers neither interface; its fillet variable then stays
  // empty and nothing matches.
  if (Answers(GetImpl(0), "ZYLMOConstRadEdgeFillet")) {
    ZYLPartAutomationWrite("Cas Rayon Constant");
    ZYLMOConstRadEdgeFillet_var fillet(static_cast<ZYLBaseUnknown*>(this));
    ZYLMOLength_var radius;
    ZYLUnicodeString radiusName;
    // The order of these tests matters: iObject is checked before it is used, radius is filled
    // before it is named, and both names are filled before they are compared. One failing step
    // ends the chain and leaves matched false.
    if (fillet && iObject && dynamic_cast<ZYLMOBase*>(iObject) && ZYLScriptNameOf(iObject, name) &&
        SUCCEEDED(fillet->get_Radius(radius.Out())) && ZYLScriptNameOf(radius.Get(), radiusName) &&
        radiusName == name) {
      ZYLPartAutomationWrite("Radius");
      ZYLScriptFillTrace(*record, "ZYLMOConstRadEdgeFillet", "get_Radius", 1, this, iObject);
      matched = true;
    }
  } else {
    ZYLPartAutomationWrite("Cas Rayon Variable");
    ZYLMOVarRadEdgeFillet_var fillet(static_cast<ZYLBaseUnknown*>(this));
    ZYLIEdgeFillet_var edgeFillet(GetImpl(0));
    // Only a length can be a vertex radius, so other objects are turned away before the vertex
    // list is fetched.
    if (fillet && edgeFillet && iObject && dynamic_cast<ZYLMOLength*>(iObject)) {
      ZYLPartAutomationWrite("Radius");
      if (ZYLScriptNameOf(iObject, name)) {
        // The list is owned here and freed on leaving the block. It may be null, which the loop
        // condition covers, and it is indexed from 1 up to and including Size().
        std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> vertices(edgeFillet->GetVertex());
        // The first vertex whose radius has O's name answers.
        for (int i = 1; vertices && !matched && i <= vertices->Size(); ++i) {
          const ZYLISpecObject_var& vertex = (*vertices)[i];
          ZYLUnicodeString radiusName;
          ZYLMOLength_var radius;
          // A vertex without a usable radius parameter is skipped, so it does not hide a match
          // further down the list.
          if (!SUCCEEDED(LengthOf(edgeFillet->GetRadiusParmOnVertex(vertex), radius.Out()))) continue;
          if (!ZYLScriptNameOf(radius.Get(), radiusName) || !(radiusName == name)) continue;
          // The reference is built only after the names agree. If it cannot be built the search
          // goes on, because a record without its vertex argument could not replay the call.
          ZYLMOReference_var reference;
          if (!SUCCEEDED(GetReferenceFromSpec(vertex, reference.Out()))) continue;
          // Describes the call ImposedVertexRadius(iVertex, oRadius) on this fillet: the vertex
          // reference goes in and iObject is what comes out.
          record->SetInterfaceName("ZYLMOVarRadEdgeFillet");
          record->SetMethod("ImposedVertexRadius", 2);
          record->SetInputObject(reference.Get(), 1, 1);
          record->SetCalledObject(fillet.Get());
          record->SetOutputObject(iObject, 0, 2);
          matched = true;
        }
      }
    }
  }
  ZYLPartAutomationWrite("<--ZYLMmEdgeFilletExt");
  return matched ? Handed(record) : nullptr;
}

// Base access.
ZYLMmEdgeFilletBaseAccessExt::ZYLMmEdgeFilletBaseAccessExt() {
  ZYLPartAutomationWrite("CTOR ZYLMmEdgeFilletBaseAccessExt");
}
ZYLMmEdgeFilletBaseAccessExt::~ZYLMmEdgeFilletBaseAccessExt() {
  ZYLPartAutomationWrite("DTOR ZYLMmEdgeFilletBaseAccessExt");
}

HRESULT ZYLMmEdgeFilletBaseAccessExt::GiveAccurateExposedInterface(ZYLBaseDispatch** oObject) {
  return ExposedObjectOf(GetImpl(0), oObject);
}

// Asks the feature for the variable radius interface first and for the constant one only if that
// fails. The binding conditions let a fillet answer just one of them, so the order decides no
// conflict. A null feature skips both queries and ends in E_FAIL with a null output.
HRESULT ZYLMmEdgeFilletBaseAccessExt::ExposedObjectOf(ZYLBaseUnknown* feature, ZYLBaseDispatch** oObject) {
  ZYLPartAutomationWrite("-> ZYLMmEdgeFilletBaseAccessExt::GiveAccurateExposedInterface");
  if (!oObject) return E_INVALIDARG;
  *oObject = nullptr;
  ZYLISpecObject_var spec(feature);
  // The name serves the trace messages only; a feature that gives no ZYLISpecObject is still
  // queried and is traced with an empty name.
  const std::string name = spec ? spec->GetDisplayName().ConvertToChar() : std::string();
  HRESULT hr = E_FAIL;
  void* out = nullptr;
  // The pointer is cast back to the very interface that was asked for and only then converted to
  // ZYLBaseDispatch. The query's reference is not released here: it passes to the caller.
  if (feature && SUCCEEDED(hr = feature->QueryInterface(ZYLMOVarRadEdgeFillet::ClassId(), &out)) && out) {
    *oObject = static_cast<ZYLMOVarRadEdgeFillet*>(out);
    ZYLPartAutomationWrite("--> Fillet variable : " + name);
  } else if (feature && SUCCEEDED(hr = feature->QueryInterface(ZYLMOConstRadEdgeFillet::ClassId(), &out)) && out) {
    *oObject = static_cast<ZYLMOConstRadEdgeFillet*>(out);
    ZYLPartAutomationWrite("--> Fillet constant : " + name);
  } else {
    // A query may succeed and still leave no pointer; without this line the caller would get a
    // success status with a null object.
    if (SUCCEEDED(hr)) hr = E_FAIL;
    ZYLPartAutomationWrite("*** ERROR *** --> autre filet non reconnu : " + name);
  }
  ZYLPartAutomationWrite("<- ZYLMmEdgeFilletBaseAccessExt::GiveAccurateExposedInterface");
  return hr;
}

// The owner-bound collections.
ZYLMmOwnedCollections::~ZYLMmOwnedCollections() {
  // Each filled slot holds two references to one collection, the one from its creation and the one
  // from the interface query, and both are given back. ClearOwner comes first because a script may
  // still hold the collection, which would otherwise keep pointing at an owner that is gone.
  for (int i = 0; i < 2; ++i) {
    if (_impl[i]) {
      _impl[i]->ClearOwner();
      _impl[i]->Release();
    }
    if (_references[i]) _references[i]->Release();
    _impl[i] = nullptr;
    _references[i] = nullptr;
  }
}

// Makes the collection at most once per slot: later calls find it kept and just add a reference.
// iSlot must be 0 or 1 and is not checked. As a template defined in this source file, it can be
// used only by code that sees this definition, such as the getters below.
template <class Make>
HRESULT ZYLMmOwnedCollections::HandOut(int iSlot, Make&& iMake, ZYLMOReferences** oCollection) {
  if (!oCollection) return E_INVALIDARG;
  *oCollection = nullptr;
  HRESULT hr = S_OK;
  if (!_references[iSlot]) {
    ZYLMmFilletCollection* made = iMake();
    void* out = nullptr;
    hr = made->QueryInterface(ZYLMOReferences::ClassId(), &out);
    // On failure the new collection is cut from its owner and released, and the slot stays empty,
    // so the next request tries again from the start.
    if (!SUCCEEDED(hr) || !out) {
      made->ClearOwner();
      made->Release();
      return SUCCEEDED(hr) ? E_FAIL : hr;
    }
    // After a first successful call three references are out: the creation's in _impl, the query's
    // in _references and the caller's, added below. A second call brings the count to four, as
    // only the caller's is added.
    _impl[iSlot] = made;
    _references[iSlot] = static_cast<ZYLMOReferences*>(out);
  }
  _references[iSlot]->AddRef();
  *oCollection = _references[iSlot];
  return hr;
}

namespace {
// Featurizes a reference for an edit of the edge fillet. E_INVALIDARG
// when the featurization gives no feature.
HRESULT Featurized(ZYLBaseUnknown* iFillet, ZYLMOReference* iReference, ZYLISpecObject_var& oConverted,
                   ZYLISpecObject_var& oFeaturized) {
  // A status other than S_OK is passed on as it came; E_INVALIDARG is kept for a featurization
  // that reports S_OK but yields nothing.
  const HRESULT status = ZYLScriptFeaturize(iFillet, iReference, oConverted, oFeaturized);
  if (status != S_OK) return status;
  return oFeaturized ? S_OK : E_INVALIDARG;
}

// How an edit answers a reference it cannot featurize into a feature: with
// the status of the step that failed (the constant radius's edits), or
// with E_FAIL whatever the step (the variable radius's edge edits).
enum class Unfeaturized { Status, Fail };

// Runs an edit of the fillet with the featurized reference (a ZYLError
// becomes E_FAIL); on any failure the featurized input is taken out again.
template <class Edit>
HRESULT EditWith(const char* iClass, const char* iMethod, ZYLBaseUnknown* iFillet, ZYLMOReference* iReference,
                 Edit&& iEdit, Unfeaturized iUnfeaturized = Unfeaturized::Status) {
  // Declared outside the guarded function so that they outlive it: when the edit throws, whatever
  // was already featurized is still known here and can be taken out.
  ZYLISpecObject_var converted, featurized;
  const HRESULT status = ZYLScriptGuard(iClass, iMethod, [&]() -> HRESULT {
    ZYLIEdgeFillet_var fillet(iFillet);
    // Checked before featurizing, so an object that is no edge fillet causes no feature to be
    // created.
    if (!fillet) return E_FAIL;
    const HRESULT hr = Featurized(iFillet, iReference, converted, featurized);
    if (hr != S_OK) return iUnfeaturized == Unfeaturized::Fail ? E_FAIL : hr;
    return iEdit(*fillet, featurized, converted);
  });
  // Keeps the featurized input only for S_OK, so an edit must return exactly that when the fillet
  // is to go on using its input. Any other status, a success code included, removes it.
  if (status != S_OK) ZYLScriptDropFeaturized(converted, featurized);
  ZYLPartAutomationWrite(std::string("<-- ") + iClass + "::" + iMethod);
  return status;
}

// A withdraw's featurized input only named what to take out: it leaves
// the part again, whether it matched or not.
HRESULT Withdrawn(const ZYLISpecObject_var& iConverted, const ZYLISpecObject_var& iFeaturized) {
  // Answering S_OK keeps EditWith from dropping the same input a second time. If the removal
  // throws before this is reached, EditWith does the dropping, so the input is dropped once on
  // either path.
  ZYLScriptDropFeaturized(iConverted, iFeaturized);
  return S_OK;
}

// The vertex feature a reference designates (not featurized: the fillet
// keeps the vertex features it hands out). S_OK with the vertex; else the
// conversion's failure, and E_INVALIDARG for a reference naming nothing,
// whose S_FALSE would report an edit that did nothing as done.
HRESULT VertexOf(ZYLMOReference* iVertex, ZYLISpecObject_var& oVertex) {
  // Callers can rely on S_OK meaning a non-null vertex. In the other cases oVertex is emptied, and
  // a success status without a vertex is turned into E_INVALIDARG.
  const HRESULT status = GetSpecFromReference(iVertex, oVertex);
  if (status == S_OK && oVertex) return S_OK;
  oVertex = NULL_var;
  return SUCCEEDED(status) ? E_INVALIDARG : status;
}
}  // namespace

// Constant radius.
ZYLMmCstRadiusEdgeFilletExt::ZYLMmCstRadiusEdgeFilletExt() {
  ZYLPartAutomationWrite("ZYLMmCstRadiusEdgeFilletExt::Constructor");
}
ZYLMmCstRadiusEdgeFilletExt::~ZYLMmCstRadiusEdgeFilletExt() {
  ZYLPartAutomationWrite("ZYLMmCstRadiusEdgeFilletExt::Destructor");
}

HRESULT ZYLMmCstRadiusEdgeFilletExt::get_ObjectsToFillet(ZYLMOReferences** oObjects) {
  ZYLPartAutomationWrite("ZYLMmCstRadiusEdgeFilletExt::get_ObjectsToFillet");
  // The collection is bound to this extension object, which is the link that ClearOwner cuts. The
  // function passed in runs inside HandOut and only while slot 1 is empty.
  return _collections.HandOut(1, [this] { return new ZYLMmElementsForEdgeFilletExt(this); }, oObjects);
}

HRESULT ZYLMmCstRadiusEdgeFilletExt::get_EdgesToKeep(ZYLMOReferences** oEdges) {
  ZYLPartAutomationWrite("ZYLMmCstRadiusEdgeFilletExt::get_EdgesToKeep");
  return _collections.HandOut(0, [this] { return new ZYLMmEdgesToKeepForEdgeFilletExt(this); }, oEdges);
}

HRESULT ZYLMmCstRadiusEdgeFilletExt::get_Radius(ZYLMOLength** oRadius) {
  ZYLPartAutomationWrite("ZYLMmCstRadiusEdgeFilletExt::get_Radius");
  if (!oRadius) return E_INVALIDARG;
  *oRadius = nullptr;
  // The output was nulled before entering the guard, so a ZYLError raised while reading the
  // parameter leaves the caller with a null radius. An object that is no edge fillet gives
  // E_NOINTERFACE here, not the E_FAIL of the edits.
  const HRESULT hr = ZYLScriptGuard("ZYLMmCstRadiusEdgeFilletExt", "get_Radius", [&]() -> HRESULT {
    ZYLIEdgeFillet_var fillet(GetImpl(0));
    if (!fillet) return E_NOINTERFACE;
    return LengthOf(fillet->GetRadiusParm(), oRadius);
  });
  ZYLPartAutomationWrite("<-- ZYLMmCstRadiusEdgeFilletExt::get_Radius");
  return hr;
}

HRESULT ZYLMmCstRadiusEdgeFilletExt::AddObjectToFillet(ZYLMOReference* iObject) {
  ZYLPartAutomationWrite("ZYLMmCstRadiusEdgeFilletExt::AddObjectToFillet");
  return EditWith("ZYLMmCstRadiusEdgeFilletExt", "AddObjectToFillet", GetImpl(0), iObject,
                  [](ZYLIEdgeFillet& f, const ZYLISpecObject_var& o, const ZYLISpecObject_var&) {
                    // The fillet takes its inputs as a list, so the single feature is wrapped in
                    // one. Returning S_OK leaves the featurized input in the part for the fillet
                    // to refer to.
                    f.AddObject(ZYLScriptListOf(o));
                    return S_OK;
                  });
}

HRESULT ZYLMmCstRadiusEdgeFilletExt::WithdrawObjectToFillet(ZYLMOReference* iObject) {
  ZYLPartAutomationWrite("ZYLMmCstRadiusEdgeFilletExt::WithdrawObjectToFillet");
  return EditWith("ZYLMmCstRadiusEdgeFilletExt", "WithdrawObjectToFillet", GetImpl(0), iObject,
                  [&](ZYLIEdgeFillet& f, const ZYLISpecObject_var& o, const ZYLISpecObject_var& converted) {
                    // The reference is featurized just to have something to compare with the
                    // fillet's inputs. No result of the removal is looked at, so an object that
                    // was not among them also ends in S_OK.
                    f.RemoveObject(ZYLScriptListOf(o));
                    return Withdrawn(converted, o);
                  });
}

HRESULT ZYLMmCstRadiusEdgeFilletExt::AddEdgeToKeep(ZYLMOReference* iEdge) {
  ZYLPartAutomationWrite("ZYLMmCstRadiusEdgeFilletExt::AddEdgeToKeep");
  return EditWith("ZYLMmCstRadiusEdgeFilletExt", "AddEdgeToKeep", GetImpl(0), iEdge,
                  [](ZYLIEdgeFillet& f, const ZYLISpecObject_var& o, const ZYLISpecObject_var&) {
                    // Goes through the same steps as AddObjectToFillet but fills the list of kept
                    // edges, which the fillet holds apart from the objects to fillet.
                    f.AddKeepEdge(ZYLScriptListOf(o));
                    return S_OK;
                  });
}

HRESULT ZYLMmCstRadiusEdgeFilletExt::WithdrawEdgeToKeep(ZYLMOReference* iEdge) {
  ZYLPartAutomationWrite("ZYLMmCstRadiusEdgeFilletExt::WithdrawEdgeToKeep");
  return EditWith("ZYLMmCstRadiusEdgeFilletExt", "WithdrawEdgeToKeep", GetImpl(0), iEdge,
                  [&](ZYLIEdgeFillet& f, const ZYLISpecObject_var& o, const ZYLISpecObject_var& converted) {
                    // Must run before Withdrawn, which takes the featurized edge out of the part;
                    // the removal still needs it to name the kept edge.
                    f.RemoveKeepEdge(ZYLScriptListOf(o));
                    return Withdrawn(converted, o);
                  });
}

// Variable radius.
ZYLMmVarRadiusEdgeFilletExt::ZYLMmVarRadiusEdgeFilletExt() {
  ZYLPartAutomationWrite("ZYLMmVarRadiusEdgeFilletExt::Constructor");
}
ZYLMmVarRadiusEdgeFilletExt::~ZYLMmVarRadiusEdgeFilletExt() {
  ZYLPartAutomationWrite("ZYLMmVarRadiusEdgeFilletExt::Destructor");
}

HRESULT ZYLMmVarRadiusEdgeFilletExt::get_EdgesToFillet(ZYLMOReferences** oEdges) {
  ZYLPartAutomationWrite("ZYLMmVarRadiusEdgeFilletExt::get_EdgesToFillet");
  // Slot numbers are private to each class: 0 holds the edges to fillet here but the edges to keep
  // in the constant radius class. Two getters of one class must not share a slot, or the second
  // would hand out the first one's collection.
  return _collections.HandOut(0, [this] { return new ZYLMmEdgesToFilletForEdgeFilletExt(this); }, oEdges);
}

HRESULT ZYLMmVarRadiusEdgeFilletExt::get_ImposedVertices(ZYLMOReferences** oVertices) {
  ZYLPartAutomationWrite("ZYLMmVarRadiusEdgeFilletExt::get_ImposedVertices");
  return _collections.HandOut(1, [this] { return new ZYLMmVerticesForEdgeFilletExt(this); }, oVertices);
}

HRESULT ZYLMmVarRadiusEdgeFilletExt::get_FilletVariation(int32_t* oVariation) {
  ZYLPartAutomationWrite("ZYLMmVarRadiusEdgeFilletExt::get_FilletVariation");
  ZYLIEdgeFillet_var fillet(GetImpl(0));
  if (!fillet) return E_FAIL;
  // The variation is inverted like the propagation: a feature value of 1 reads as script 0, and a
  // value other than 0 or 1 gives E_FAIL.
  return ReadInverted(fillet->GetVariation(), oVariation);
}

HRESULT ZYLMmVarRadiusEdgeFilletExt::put_FilletVariation(int32_t iVariation) {
  ZYLPartAutomationWrite("ZYLMmVarRadiusEdgeFilletExt::put_FilletVariation");
  ZYLIEdgeFillet_var fillet(GetImpl(0));
  if (!fillet || !Binary(iVariation)) return E_FAIL;
  fillet->ModifyVariation(1 - iVariation);
  return S_OK;
}

// Resolves the vertex first, then reads the radius parameter the fillet keeps for it. When the
// vertex cannot be resolved, *oRadius stays as the caller left it; from LengthOf on it is null or
// the live length, so a change to it acts on the fillet's own parameter.
HRESULT ZYLMmVarRadiusEdgeFilletExt::ImposedVertexRadius(ZYLMOReference* iVertex, ZYLMOLength** oRadius) {
  ZYLPartAutomationWrite("--> ZYLMmVarRadiusEdgeFilletExt::ImposedVertexRadius");
  if (!oRadius) return E_INVALIDARG;
  ZYLISpecObject_var vertex;
  if (const HRESULT status = VertexOf(iVertex, vertex); status != S_OK) return status;
  const HRESULT hr = ZYLScriptGuard("ZYLMmVarRadiusEdgeFilletExt", "ImposedVertexRadius", [&]() -> HRESULT {
    ZYLIEdgeFillet_var fillet(GetImpl(0));
    if (!fillet) return E_FAIL;
    return LengthOf(fillet->GetRadiusParmOnVertex(vertex), oRadius);
  });
  ZYLPartAutomationWrite("<-- ZYLMmVarRadiusEdgeFilletExt::ImposedVertexRadius");
  return hr;
}

HRESULT ZYLMmVarRadiusEdgeFilletExt::AddEdgeToFillet(ZYLMOReference* iEdge, double iRadius) {
  ZYLPartAutomationWrite("--> ZYLMmVarRadiusEdgeFilletExt::AddEdgeToFillet");
  return EditWith("ZYLMmVarRadiusEdgeFilletExt", "AddEdgeToFillet", GetImpl(0), iEdge,
                  [&](ZYLIEdgeFillet& f, const ZYLISpecObject_var& o, const ZYLISpecObject_var&) {
                    // The edge joins the fillet before its radius is set on it. Should either call
                    // throw a ZYLError, EditWith answers E_FAIL and takes the featurized edge out.
                    // The radius is passed on as given, with no range check here.
                    f.AddObject(ZYLScriptListOf(o));
                    f.AddFilletRadius(o, iRadius);
                    return S_OK;
                  },
                  Unfeaturized::Fail);
}

HRESULT ZYLMmVarRadiusEdgeFilletExt::WithdrawEdgeToFillet(ZYLMOReference* iEdge) {
  ZYLPartAutomationWrite("--> ZYLMmVarRadiusEdgeFilletExt::WithdrawEdgeToFillet");
  return EditWith("ZYLMmVarRadiusEdgeFilletExt", "WithdrawEdgeToFillet", GetImpl(0), iEdge,
                  [&](ZYLIEdgeFillet& f, const ZYLISpecObject_var& o, const ZYLISpecObject_var& converted) {
                    // Undoes AddEdgeToFillet in reverse order: the radius goes while the edge is
                    // still an input of the fillet, then the edge itself.
                    f.RemoveFilletRadius(o);
                    f.RemoveObject(ZYLScriptListOf(o));
                    return Withdrawn(converted, o);
                  },
                  Unfeaturized::Fail);
}

HRESULT ZYLMmVarRadiusEdgeFilletExt::AddImposedVertex(ZYLMOReference* iVertex, double iRadius) {
  ZYLPartAutomationWrite("--> ZYLMmVarRadiusEdgeFilletExt::AddImposedVertex");
  // Uses the guard directly instead of EditWith: the vertex is resolved, not featurized, so a
  // failure leaves no temporary feature to remove.
  const HRESULT hr = ZYLScriptGuard("ZYLMmVarRadiusEdgeFilletExt", "AddImposedVertex", [&]() -> HRESULT {
    ZYLIEdgeFillet_var fillet(GetImpl(0));
    if (!fillet) return E_FAIL;
    ZYLISpecObject_var vertex;
    if (const HRESULT status = VertexOf(iVertex, vertex); status != S_OK) return status;
    // A vertex needs only its radius, set through the same call as for edges; unlike an edge it is
    // not added to the fillet's objects.
    fillet->AddFilletRadius(vertex, iRadius);
    return S_OK;
  });
  ZYLPartAutomationWrite("<-- ZYLMmVarRadiusEdgeFilletExt::AddImposedVertex");
  return hr;
}

HRESULT ZYLMmVarRadiusEdgeFilletExt::WithdrawImposedVertex(ZYLMOReference* iVertex) {
  ZYLPartAutomationWrite("--> ZYLMmVarRadiusEdgeFilletExt::WithdrawImposedVertex");
  const HRESULT hr = ZYLScriptGuard("ZYLMmVarRadiusEdgeFilletExt", "WithdrawImposedVertex", [&]() -> HRESULT {
    ZYLIEdgeFillet_var fillet(GetImpl(0));
    if (!fillet) return E_FAIL;
    ZYLISpecObject_var vertex;
    // The status of the lookup is also the method's result, and the fillet is called only for
    // S_OK. Whether the vertex had an imposed radius is not reported.
    const HRESULT status = VertexOf(iVertex, vertex);
    if (status == S_OK) fillet->RemoveFilletRadius(vertex);
    return status;
  });
  ZYLPartAutomationWrite("<-- ZYLMmVarRadiusEdgeFilletExt::WithdrawImposedVertex");
  return hr;
}
