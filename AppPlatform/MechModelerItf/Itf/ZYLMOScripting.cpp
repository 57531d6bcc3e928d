/*
 * Supplies the objects that stand for features in scripting calls and journals. ZYLMOJournalObject
 * prefers an interface the object answers itself, then one its part answers, and falls back on a
 * thin dispatch object from ZYLMODispatch::Of. That method and the dispatch destructor share one
 * map, which is how repeated requests get the same object. References are independent of the map:
 * each carries an element and a name taken at construction.
 */
#include "ZYLMOScripting.h"

#include "ZYLIPrtContainer.h"
#include "ZYLISpecObject.h"
#include "ZYLSpecObject.h"
#include "ZYLMetaClass.h"

#include <map>
#include <utility>

ZYLImplementClassNoCreate(ZYLMODispatch, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "MechModelerItf");
ZYLImplementClass(ZYLMOReference, ZYLMOBase, ZYLImplementation, "ZYLNull", "MechModelerItf");

namespace {

// The living dispatch objects by implementation and interface name (not
// counted: a dispatch object leaves the map when it dies).
std::map<std::pair<const void*, std::string>, ZYLMODispatch*>& LivingDispatches() {
  static std::map<std::pair<const void*, std::string>, ZYLMODispatch*> living;
  return living;
}

// Reduces an object to its implementation, so that different interface pointers on one feature
// give the same key; an object without an implementation is its own key.
const void* KeyOf(ZYLBaseUnknown* iObject) {
  ZYLBaseUnknown* impl = iObject->GetImpl(0);
  return impl ? impl : iObject;
}

}  // namespace

ZYLMODispatch::ZYLMODispatch() = default;

ZYLMODispatch::ZYLMODispatch(ZYLBaseUnknown* iObject, const char* iInterface)
    : _interface(iInterface ? iInterface : ""), _object(iObject) {}

ZYLMODispatch::~ZYLMODispatch() {
  // The entry must go while _object still holds its object, because the key is computed from it
  // again and has to equal the one Of stored.
  if (_object) LivingDispatches().erase({KeyOf(_object.Get()), _interface});
}

ZYLHandler<ZYLMODispatch> ZYLMODispatch::Of(ZYLBaseUnknown* iObject, const char* iInterface) {
  if (!iObject) return ZYLHandler<ZYLMODispatch>();
  const std::pair<const void*, std::string> key{KeyOf(iObject), iInterface ? iInterface : ""};
  auto& living = LivingDispatches();
  // A found object gets an added reference for the caller, while a new one below is adopted with
  // the reference it was born with. A null interface name and an empty one share a key.
  if (auto it = living.find(key); it != living.end()) return ZYLHandler<ZYLMODispatch>(it->second);
  ZYLHandler<ZYLMODispatch> made(new ZYLMODispatch(iObject, iInterface), ZYLAdopt);
  living[key] = made.Get();
  return made;
}

ZYLBaseUnknown_var ZYLMOJournalObject(ZYLBaseUnknown* iObject, const char* iInterface) {
  if (!iObject) return ZYLBaseUnknown_var();
  auto answer = [iInterface](ZYLBaseUnknown* iAsked) -> ZYLBaseUnknown_var {
    void* real = nullptr;
    if (!iAsked || !iInterface || !SUCCEEDED(iAsked->QueryInterface(iInterface, &real)) || !real)
      return ZYLBaseUnknown_var();
    return ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(real), ZYLAdopt);
  };
  if (ZYLBaseUnknown_var real = answer(iObject)) return real;
  // A part's feature container stands for its part (the part answers the
  // shape factory).
  ZYLIPrtContainer_var container(iObject);
  // When iObject itself does not answer as a container, its implementation is asked too.
  if (!container && iObject->GetImpl(0) != iObject) container = ZYLIPrtContainer_var(iObject->GetImpl(0));
  if (container)
    if (ZYLBaseUnknown_var real = answer(static_cast<ZYLBaseUnknown*>(container->GetPart()))) return real;
  // The fallback wraps iObject itself, even when it is a container whose part was tried. The
  // returned handler takes its reference before the temporary from Of releases its own.
  return ZYLBaseUnknown_var(ZYLMODispatch::Of(iObject, iInterface).Get());
}

ZYLMOReference::ZYLMOReference(ZYLBaseUnknown* iElement) : _element(iElement) {
  if (!iElement) return;
  if (ZYLISpecObject_var feature{iElement}) {
    // The name is copied here, so renaming the feature later does not change the reference; an
    // element that is no feature shows its class name.
    _name = feature->GetName().ConvertToChar();
  } else {
    _name = iElement->IsA();
  }
}

ZYLMOReference::~ZYLMOReference() = default;

HRESULT ZYLMOReference::QueryInterface(const IID& iIID, void** oPtr) {
  if (oPtr && (iIID == ZYLMOReference::ClassId() || iIID == ZYLMOBase::ClassId() || iIID == ZYLBaseDispatch::ClassId())) {
    AddRef();
    *oPtr = static_cast<ZYLMOBase*>(this);
    return S_OK;
  }
  return ZYLMOBase::QueryInterface(iIID, oPtr);
}

HRESULT ZYLMOReference::get_Application(ZYLMOApplication** oApplication) {
  // A short-lived plain scripting object is made just to obtain the application from its
  // implementation.
  ZYLBaseObject application;
  return application.get_Application(oApplication);
}

HRESULT ZYLMOReference::get_Parent(ZYLBaseDispatch** oParent) {
  if (!oParent) return E_INVALIDARG;
  *oParent = nullptr;
  return E_FAIL;
}

HRESULT ZYLMOReference::get_Name(BSTR* oName) { return ConvertToBSTR(ZYLUnicodeString(_name.c_str()), oName); }

// Changes only the name kept in the reference; the element keeps its own.
HRESULT ZYLMOReference::put_Name(BSTR iName) {
  ZYLUnicodeString name;
  BuildFromBSTR(iName, name);
  _name = name.ConvertToChar();
  return S_OK;
}

HRESULT ZYLMOReference::GetItem(BSTR, ZYLBaseDispatch** oItem) {
  if (!oItem) return E_INVALIDARG;
  *oItem = nullptr;
  return E_FAIL;
}

void GetReferenceFromSpec(ZYLBaseUnknown* iFeature, ZYLMOReference_var& oReference) {
  oReference = iFeature ? ZYLMOReference_var(new ZYLMOReference(iFeature), ZYLAdopt) : ZYLMOReference_var();
}

// Each call makes a new object, so a null reference is recognized by its null GetElement, not by
// comparing pointers.
ZYLMOReference_var GetNullReference() { return ZYLMOReference_var(new ZYLMOReference(nullptr), ZYLAdopt); }
