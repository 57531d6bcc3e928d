/*
 * Gives mechanical features their names, parents and references in scripting, and finds list
 * members by script index. While the library loads, two callbacks are handed to the scripting
 * layer and the part and body interfaces are bound to extension classes. A parent found by the
 * general callback goes through GetZYLMOBaseAccessFromSpec, so the father's own answer to
 * ZYLMOBase decides the object; parts and bodies override that path.
 */
#include "ZYLMOMechanical.h"

#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"

ZYLDefineScriptInterface(ZYLMOShape, "Shape", {0x5A591203, 0x0001, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x03, 0x01}});
ZYLDefineScriptInterface(ZYLMOFactory, "Factory",
                         {0x5A591203, 0x0002, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x03, 0x02}});
ZYLDefineScriptInterface(ZYLMOPart, "Part", {0x5A591203, 0x0003, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x03, 0x03}});
ZYLDefineScriptInterface(ZYLMOBody, "Body", {0x5A591203, 0x0004, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x03, 0x04}});
ZYLDefineScriptInterface(ZYLMOReferences, "References",
                         {0x5A591203, 0x0005, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x03, 0x05}});

namespace {

// The feature's name, for every scripting object that keeps no name of its
// own.
bool FeatureName(ZYLBaseUnknown* iImpl, ZYLUnicodeString& oName) {
  ZYLISpecObject_var feature(iImpl);
  if (!feature) return false;
  oName = feature->GetName();
  return true;
}

// The father feature's scripting object.
HRESULT FatherObject(ZYLBaseUnknown* iImpl, ZYLBaseDispatch** oParent) {
  ZYLISpecObject_var feature(iImpl);
  if (!feature) return E_FAIL;
  // ZYLAdopt takes over the reference that GetFather returns; a plain handler would add a second
  // one that nobody releases.
  ZYLISpecObject_var father(feature->GetFather(), ZYLAdopt);
  if (!father) return E_FAIL;
  return GetZYLMOBaseAccessFromSpec(father, oParent);
}

// The constant exists for its initializer, which registers the callbacks during static
// initialization; its value is never read.
[[maybe_unused]] const bool gProvidersAtLoad = [] {
  ZYLSetScriptProviders(&FeatureName, &FatherObject);
  return true;
}();

}  // namespace

// The part's and the bodies' scripting objects.
class ZYLMmPartObject : public ZYLBaseObject {
  ZYLDeclareClass;

 public:
  HRESULT get_Parent(ZYLBaseDispatch** oParent) override {
    if (!oParent) return E_INVALIDARG;
    *oParent = nullptr;
    return E_FAIL;
  }
};
class ZYLMmBodyObject : public ZYLBaseObject {
  ZYLDeclareClass;

 public:
  HRESULT get_Parent(ZYLBaseDispatch** oParent) override {
    if (!oParent) return E_INVALIDARG;
    *oParent = nullptr;
    ZYLISpecObject_var body(GetImpl(0));
    if (!body) return E_FAIL;
    // The root father is used, not the direct one, so a body nested under other features still
    // answers the part. A root that does not answer ZYLMOPart gives E_FAIL and a null output.
    ZYLISpecObject_var part(body->GetRootFather(), ZYLAdopt);
    ZYLMOPart_var script(part.Get());
    if (!script) return E_FAIL;
    // The query gives the caller a reference of its own, since the one held by script goes at the
    // return.
    return script->QueryInterface(IID_ZYLBaseDispatch, reinterpret_cast<void**>(oParent));
  }
};
ZYLImplementClass(ZYLMmPartObject, ZYLBaseObject, ZYLDataExtension, "MechanicalPart", "MechModelerItf");
ZYLImplementClass(ZYLMmBodyObject, ZYLBaseObject, ZYLDataExtension, MfTool, "MechModelerItf");
ZYLBindScriptInterface(ZYLMOPart, ZYLMmPartObject);
ZYLBindScriptInterface(ZYLMOBody, ZYLMmBodyObject);
ZYLBindScriptBaseAs(ZYLMOBody, ZYLMmBodyObject);

HRESULT GetReferenceFromSpec(const ZYLISpecObject_var& iSpec, ZYLMOReference** oReference) {
  if (!oReference) return E_INVALIDARG;
  *oReference = nullptr;
  if (!iSpec) return E_INVALIDARG;
  *oReference = new ZYLMOReference(iSpec.Get());
  return S_OK;
}

HRESULT GetSpecFromReference(ZYLMOReference* iReference, ZYLISpecObject_var& oSpec) {
  oSpec = NULL_var;
  // A reference naming nothing (or none): S_FALSE; an element that is no
  // feature: E_FAIL.
  if (!iReference || !iReference->GetElement()) return S_FALSE;
  oSpec = ZYLISpecObject_var(iReference->GetElement());
  return oSpec ? S_OK : E_FAIL;
}

HRESULT GetZYLMOBaseAccessFromSpec(const ZYLISpecObject_var& iSpec, ZYLBaseDispatch** oObject) {
  if (!oObject) return E_INVALIDARG;
  *oObject = nullptr;
  if (!iSpec) return E_FAIL;
  void* out = nullptr;
  const HRESULT hr = iSpec->QueryInterface(IID_ZYLMOBase, &out);
  // The void pointer is first cast to the interface that was asked for, and only then converted to
  // its base. The query's reference passes to the caller.
  if (SUCCEEDED(hr) && out) *oObject = static_cast<ZYLMOBase*>(out);
  // A query that succeeds without a pointer is turned into E_FAIL, so S_OK guarantees a non-null
  // output.
  return *oObject ? S_OK : (SUCCEEDED(hr) ? E_FAIL : hr);
}

namespace {
template <class List>
HRESULT PositionOf(const List& iList, const VARIANT& iIndex, int32_t& ioPosition) {
  // A string is taken as a name even when it holds digits: "2" looks for a feature called 2, not
  // for the second member. The position is written only on success.
  if (iIndex.vt == VT_BSTR) {
    ZYLUnicodeString name;
    BuildFromBSTR(iIndex.bstrVal, name);
    for (int i = 1; i <= iList.Size(); ++i) {
      // Members that are no features are passed over but still count: in a list of a non-feature
      // followed by Pad.1, the name Pad.1 gives 2.
      ZYLISpecObject_var member(iList[i].Get());
      if (member && member->GetName() == name) {
        ioPosition = i;
        return S_OK;
      }
    }
    return E_FAIL;
  }
  int32_t n = 0;
  // A boolean is refused by its type, whatever the conversion makes of it. In a list of three, 1
  // to 3 pass, while 0 and 4 give E_FAIL below.
  if (!SUCCEEDED(ZYLVariantToInteger(iIndex, n)) || iIndex.vt == VT_BOOL) return E_INVALIDARG;
  if (n < 1 || n > iList.Size()) return E_FAIL;
  ioPosition = n;
  return S_OK;
}
}  // namespace

HRESULT GetSpecObjectByVariantIndex(const ZYLListVal<ZYLISpecObject_var>& iList, const VARIANT& iIndex,
                                    int32_t& ioPosition) {
  return PositionOf(iList, iIndex, ioPosition);
}

HRESULT GetSpecObjectByVariantIndex(const ZYLListVal<ZYLBaseUnknown_var>& iList, const VARIANT& iIndex,
                                    int32_t& ioPosition) {
  return PositionOf(iList, iIndex, ioPosition);
}
