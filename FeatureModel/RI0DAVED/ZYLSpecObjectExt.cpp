/*
 * Answers the feature, property, navigation, alias and uuid interfaces of a ZYLSpecObject by
 * forwarding to the data object it extends. Methods reach that object through GetSpecObject and
 * give a neutral answer when there is none. DataOf unwraps features passed in as interfaces, and
 * Counted wraps features handed back as new references that the caller must release. Updates take
 * the feature's update extension while ZYLSpecNewUpdate() is on, else an ImplementationRoad handed
 * to the shared ZYLSpecRun functions. Free functions at the end build a feature's full name and
 * update a list of features in order.
 */
#include "ZYLSpecObjectExt.h"

#include "ZYLEnv.h"
#include "ZYLFeatContainer.h"
#include "ZYLITypeDefinition.h"
#include "ZYLISpecAttribute.h"
#include "ZYLSpecModification.h"
#include "ZYLSpecTransaction.h"
#include "ZYLISpecUpdate.h"
#include "ZYLDictionary.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecFeatureUpdate.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecScopes.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecType.h"
#include "ZYLTrace.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

ZYLImplementClass(ZYLSpecObjectExt, ZYLProperties, ZYLDataExtension, "ZYLSpecObject", "FeatureModeler");
ZYLBindInterface(ZYLISpecObject, ZYLSpecObjectExt);
ZYLBindInterface(ZYLIProperty, ZYLSpecObjectExt);
ZYLBindInterface(ZYLINavigateObject, ZYLSpecObjectExt);
ZYLBindInterface(ZYLIAlias, ZYLSpecObjectExt);
ZYLBindInterface(ZYLIUuid, ZYLSpecObjectExt);

namespace {
// A chain of owners deeper than this is taken for a loop.
constexpr int kMaxNameLevels = 4096;

// The default road: this extension's inactive test, marking and build
// (ZYLIBuild when the feature answers it, else Build).
class ImplementationRoad final : public ZYLSpecUpdateRoad {
 public:
  explicit ImplementationRoad(ZYLSpecObjectExt& iExt) : _ext(iExt) {}
  ZYLSpecObject* Feature() override { return _ext.GetSpecObject(); }
  int Inactive() override { return _ext.IsInactive(); }
  void MarkUpToDate(unsigned char iUpToDate) override { _ext.SetUpToDate(iUpToDate); }
  int Build() override {
    // GetBuildInterface returns a pointer without a reference of its own, hence the handler that
    // holds one during the call. A negative result becomes 1 and zero or a positive one becomes 0,
    // so a success code such as S_FALSE doesn't count as a failure.
    if (ZYLIBuild* build = _ext.GetBuildInterface()) {
      ZYLIBuild_var held(build);  // counted while it builds
      return build->Build() < 0 ? 1 : 0;
    }
    return _ext.Build();
  }
  unsigned char Compute(ZYLBaseUnknown* iDomain) override { return _ext.ComputeIsUpToDate(iDomain); }

 private:
  // Only a reference is kept, so a road must not outlive its extension. The methods below make it
  // on the stack for a single call.
  ZYLSpecObjectExt& _ext;
};

// Walks the components held by iFeature's set component values, in key
// order and, within a list, in list order: iOnValue(count) for each such
// value (before its components; count: the places it holds),
// iOnComponent(component) for each component.
template <class OnValue, class OnComponent>
void ForEachComponent(ZYLSpecObject* iFeature, OnValue iOnValue, OnComponent iOnComponent) {
  ZYLListPtrZYLSpecAttribute keys;
  iFeature->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) {
    // A component key without a value is passed over entirely: neither callback hears of it.
    if (!key->IsComponent() || !iFeature->TestAttributeValue(key)) continue;
    if (key->GetType() == tk_list) {
      // The list the thread keeps, taken out while in use: a product's list
      // of thousands of components is not made and freed at every listing.
      static thread_local ZYLListPtrZYLSpecObject kept;
      // Moving the list out leaves kept empty, so a callback that lists components again on the
      // same thread works on its own list and can't disturb this loop.
      ZYLListPtrZYLSpecObject components = std::move(kept);
      iFeature->ListSpecObjectsPtr(components, key);
      // This is called for an empty list too, with 0, which lets ListComponents tell a set but
      // empty value from no value at all.
      iOnValue(components.Size());
      for (ZYLSpecObject* c : components) iOnComponent(c);
      // Emptied before it is kept, so that no pointer to a feature stays behind in the thread's
      // list after the walk.
      components.RemoveAll();
      kept = std::move(components);
    } else {
      // The place is counted before the component is fetched. If the fetch gives null, the count
      // is one more than the components delivered, so take it as an upper bound.
      iOnValue(1);
      if (ZYLSpecObject* c = iFeature->GetSpecObject(key, 0)) iOnComponent(c);
    }
  }
}

// Whether iObject answers iIID: the dictionary is asked once per type of
// the walk (ioTypes) whether every object of that type answers, and only
// objects of other types are queried themselves.
bool SpecObjectExtAnswers(ZYLBaseUnknown* iObject, const IID& iIID,
                          std::vector<std::pair<const ZYLMetaClass*, bool>>& ioTypes) {
  if (!iObject) return false;
  // ioTypes doesn't record the interface asked about, so one vector must serve a single iIID.
  // Reusing it for another interface would return answers that belong to the first.
  const ZYLMetaClass* type = iObject->GetMetaObject();
  auto known = std::find_if(ioTypes.begin(), ioTypes.end(), [type](const auto& iType) { return iType.first == type; });
  if (known == ioTypes.end()) known = ioTypes.insert(ioTypes.end(), {type, ZYLDictionaryAlwaysAnswers(type, iIID)});
  // A stored false doesn't mean that the type lacks the interface, only that the dictionary can't
  // promise it for every object. Such objects are queried one by one below.
  if (known->second) return true;
  void* found = nullptr;
  if (FAILED(iObject->QueryInterface(iIID, &found)) || !found) return false;
  // Only the yes or no matters here, so the reference taken by the query is given back at once.
  static_cast<ZYLBaseUnknown*>(found)->Release();
  return true;
}

// While "NEW_UPDATE" is on, the feature's update extension answers.
ZYLISpecUpdate_var UpdateRoad(ZYLSpecObject* iFeature) { return ZYLISpecUpdate_var(iFeature); }
}  // namespace

// The road of the update is fixed when the first implementation is made (or
// at the first update, whichever comes first).
ZYLSpecObjectExt::ZYLSpecObjectExt() { ZYLSpecNewUpdate(); }
ZYLSpecObjectExt::~ZYLSpecObjectExt() = default;

ZYLSpecObject* ZYLSpecObjectExt::GetSpecObject() const {
  ZYLBaseUnknown* extended = GetImpl(0);
  // The dynamic_cast is repeated only when the extended object has changed. A failed cast is
  // remembered as well, as null, until another object is extended.
  if (extended != _castFrom) {
    _castTo = dynamic_cast<ZYLSpecObject*>(extended);
    _castFrom = extended;
  }
  return _castTo;
}

ZYLIBuild* ZYLSpecObjectExt::GetBuildInterface() const {
  ZYLSpecObject* f = GetSpecObject();
  if (!f) return nullptr;
  // The stored pointer counts only for the feature it was found on, so a change of the extended
  // object leads to a new query.
  if (_build && _buildOf == f) return _build;
  // Found, the forwarder stays in the feature's table: the reference the
  // query took is given back at once.
  ZYLIBuild_var build(f);
  _build = build.Get();
  // A failed query isn't remembered: _buildOf stays null and the next call asks again, so a build
  // interface that becomes available later is still found.
  _buildOf = _build ? f : nullptr;
  return _build;
}

namespace {
// The interface of a feature as a new reference, or null.
ZYLISpecObject* Counted(ZYLSpecObject* iFeature) {
  if (!iFeature) return nullptr;
  ZYLISpecObject_var feature(iFeature);
  ZYLISpecObject* result = feature.Get();
  // The handler gives its own reference back when it goes out of scope. This extra one belongs to
  // the caller, who would otherwise receive a pointer whose reference had just been released.
  if (result) result->AddRef();
  return result;
}

ZYLSpecObject* DataOf(ZYLISpecObject* iFeature) { return iFeature ? iFeature->GetSpecObject() : nullptr; }

// Set while RemoveOnClose runs: the removal of a component then happens as
// its document closes.
int g_onClose = 0;
}  // namespace

ZYLSpecObject* ZYLSpecObjectOf(ZYLBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  // A data feature is recognised by the cast alone, without a query. Anything else, such as an
  // interface on a feature, goes through ZYLISpecObject, and an object that answers neither way
  // gives null.
  if (auto* feature = dynamic_cast<ZYLSpecObject*>(iObject)) return feature;
  ZYLISpecObject_var feature(iObject);
  return feature ? feature->GetSpecObject() : nullptr;
}

ZYLISpecObject* ZYLSpecObjectExt::Instanciate(const ZYLUnicodeString& iName) {
  ZYLSpecObject* f = GetSpecObject();
  return f ? Counted(f->Instanciate(iName)) : nullptr;
}

ZYLISpecObject* ZYLSpecObjectExt::Instanciate(const ZYLUnicodeString& iName, const ZYLIContainer_var& iContainer,
                                              unsigned char iFlag) {
  ZYLSpecObject* f = GetSpecObject();
  ZYLFeatContainer* container = iContainer ? ZYLSpecFeatContainerOf(iContainer.Get()) : nullptr;
  // A null iContainer is accepted and passed on as a null container. One that is given but has no
  // feature container behind it is refused, rather than being treated as if none had been given.
  if (!f || (iContainer && !container)) return nullptr;
  return Counted(f->Instanciate(iName, container, iFlag));
}

ZYLUnicodeString ZYLSpecObjectExt::GetName() {
  ZYLSpecObject* f = GetSpecObject();
  if (!f) return ZYLUnicodeString();
  const int32_t index = f->ComputeIndexedName();
  // Indexes -1 and 0 leave the name bare. With another index it is appended after a dot, so "Pad"
  // with index 3 reads "Pad.3". The name returned can thus differ from the one given to SetName.
  if (index == -1 || index == 0) return f->GetName();
  ZYLUnicodeString number;
  number.BuildFromNum(static_cast<int>(index));
  return f->GetName() + ZYLUnicodeString(".") + number;
}

void ZYLSpecObjectExt::SetName(const ZYLUnicodeString& iName) {
  if (ZYLSpecObject* f = GetSpecObject()) f->SetName(iName);
}

ZYLUnicodeString ZYLSpecObjectExt::GetDisplayName() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->GetDisplayName() : ZYLUnicodeString();
}

void ZYLSpecObjectExt::SetDisplayName(const ZYLUnicodeString& iName) {
  if (ZYLSpecObject* f = GetSpecObject()) f->SetDisplayName(iName);
}

int32_t ZYLSpecObjectExt::GetTimeStamp() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->GetTimeStamp() : 0;
}

ZYLUnicodeString ZYLSpecObjectExt::GetType() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? ZYLUnicodeString(f->IsA()) : ZYLUnicodeString();
}

ZYLUnicodeString ZYLSpecObjectExt::GetSuperType() {
  // The data's supertype is its startup's (a startup's own for a startup).
  ZYLSpecObject* f = GetSpecObject();
  ZYLSpecObject* startup = f ? f->GetStartUpPtr() : nullptr;
  ZYLSpecObject* super = startup ? startup->GetSuperTypePtr() : nullptr;
  return super ? ZYLUnicodeString(super->IsA()) : ZYLUnicodeString();
}

int ZYLSpecObjectExt::IsSubTypeOf(const char* iType) {
  ZYLSpecObject* f = GetSpecObject();
  return f && iType ? f->IsAKindOf(iType) : 0;
}

ZYLISpecObject* ZYLSpecObjectExt::GetReference() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? Counted(f->GetReferencePtr()) : nullptr;
}

ZYLISpecObject* ZYLSpecObjectExt::GetStartUp() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? Counted(f->GetStartUpPtr()) : nullptr;
}

ZYLISpecObject* ZYLSpecObjectExt::GetFather() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? Counted(f->GetFatherObject()) : nullptr;
}

ZYLISpecObject* ZYLSpecObjectExt::GetRootFather() {
  ZYLSpecObject* f = GetSpecObject();
  // The root is not necessarily a feature, as the cast shows. When it is something else the result
  // is null, even though a root exists.
  return f ? Counted(dynamic_cast<ZYLSpecObject*>(f->GetRootFather())) : nullptr;
}

int ZYLSpecObjectExt::ChangeFather(const char* iOldName, ZYLISpecObject* iNewFather, const char* iNewName) {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->ChangeFather(iOldName, DataOf(iNewFather), iNewName) : 0;
}

void ZYLSpecObjectExt::Dump() {
  if (ZYLSpecObject* f = GetSpecObject()) f->Dump();
}

ZYLBaseUnknown_var ZYLSpecObjectExt::GetFeatContainer() {
  ZYLSpecObject* f = GetSpecObject();
  ZYLFeatContainer* container = f ? f->GetFeatContainer() : nullptr;
  return container ? ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(container)) : ZYLBaseUnknown_var();
}

ZYLUnicodeString ZYLSpecObjectExt::GetUserId() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->GetUserId() : ZYLUnicodeString();
}

void ZYLSpecObjectExt::SetUserId(const ZYLUnicodeString& iId) {
  if (ZYLSpecObject* f = GetSpecObject()) f->SetUserId(iId);
}

void ZYLSpecObjectExt::Synchronize() {
  if (ZYLSpecObject* f = GetSpecObject()) f->Synchronize();
}

void ZYLSpecObjectExt::Reset() {
  if (ZYLSpecObject* f = GetSpecObject()) f->Reset();
}

int ZYLSpecObjectExt::ResetFromRef() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->ResetFromRef() : 0;
}

int ZYLSpecObjectExt::IsSynchronized() {
  ZYLSpecObject* f = GetSpecObject();
  // Without data the answer is 1, unlike the 0 of the neighbouring tests, so a caller sees nothing
  // left to synchronize.
  return f ? f->IsSynchronized() : 1;
}

void ZYLSpecObjectExt::SynchronizeAllInstances(ZYLListVal<ZYLISpecObject_var>* oInstances) {
  ZYLSpecObject* f = GetSpecObject();
  if (!f) return;
  ZYLListPtrZYLSpecObject reached;
  // Instances are gathered only when the caller wants them. They are appended to oInstances, so
  // what the list already held stays in front.
  f->SynchronizeAllInstances(nullptr, oInstances ? &reached : nullptr);
  if (oInstances)
    for (ZYLSpecObject* instance : reached) oInstances->Append(ZYLISpecObject_var(instance));
}

ZYLISpecObject* ZYLSpecObjectExt::AddComponent(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType) {
  ZYLSpecObject* f = GetSpecObject();
  return f ? Counted(f->AddComponent(iName, iType)) : nullptr;
}

ZYLISpecObject* ZYLSpecObjectExt::AddComponent(ZYLISpecObject* iObject, int iQuality) {
  ZYLSpecObject* f = GetSpecObject();
  return f ? Counted(f->AddComponent(DataOf(iObject), iQuality)) : nullptr;
}

ZYLISpecObject* ZYLSpecObjectExt::GetComponent(const ZYLUnicodeString& iName) {
  ZYLSpecObject* f = GetSpecObject();
  return f ? Counted(f->GetComponent(iName)) : nullptr;
}

void ZYLSpecObjectExt::PutComponent(ZYLISpecObject* iObject) {
  if (ZYLSpecObject* f = GetSpecObject()) f->PutComponent(DataOf(iObject));
}

ZYLListValZYLBaseUnknown_var* ZYLSpecObjectExt::InverseAttrLink(const char* iInterfaceName,
                                                               const ZYLUnicodeString& iAttrName) {
  ZYLSpecObject* f = GetSpecObject();
  if (!f) return nullptr;
  // The list of raw pointers is deleted when this method ends. The caller gets a second list of
  // counted handles and has to delete that one.
  std::unique_ptr<ZYLListPtrZYLSpecAttribute> attributes(f->InverseAttrLink(iInterfaceName, iAttrName));
  auto* result = new ZYLListValZYLBaseUnknown_var;
  for (ZYLSpecAttribute* a : *attributes) result->Append(ZYLBaseUnknown_var(ZYLISpecAttribute_var(a)));
  return result;
}

namespace {
// The attribute's interface as a new reference, or null.
ZYLBaseUnknown* Counted(ZYLSpecAttribute* iAttribute) {
  if (!iAttribute) return nullptr;
  ZYLISpecAttribute_var handler(iAttribute);
  ZYLISpecAttribute* result = handler.Get();
  if (result) result->AddRef();
  return result;
}

// The attribute behind an object: itself, or the implementation of its
// interface.
ZYLSpecAttribute* AttributeOf(ZYLBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  if (auto* attribute = dynamic_cast<ZYLSpecAttribute*>(iObject)) return attribute;
  return dynamic_cast<ZYLSpecAttribute*>(iObject->GetImpl());
}

ZYLSpecType* TypeOf(ZYLITypeDefinition* iType) { return iType ? dynamic_cast<ZYLSpecType*>(iType->GetImpl()) : nullptr; }
}  // namespace

ZYLBaseUnknown* ZYLSpecObjectExt::AddAttribute(const ZYLUnicodeString& iName, int iKind, ZYLITypeDefinition* iType,
                                               int iQuality) {
  ZYLSpecObject* f = GetSpecObject();
  ZYLSpecType* type = TypeOf(iType);
  // A type definition whose implementation isn't a ZYLSpecType comes out of TypeOf as null, like a
  // null iType. Nothing is added then and the result is null.
  return f && type ? Counted(f->AddAttribute(iName, iKind, type, iQuality)) : nullptr;
}

ZYLBaseUnknown* ZYLSpecObjectExt::AddAttribute(const ZYLUnicodeString& iName, ZYLITypeDefinition* iType,
                                               int iQuality) {
  ZYLSpecObject* f = GetSpecObject();
  ZYLSpecType* type = TypeOf(iType);
  return f && type ? Counted(f->AddAttribute(iName, type, iQuality)) : nullptr;
}

ZYLBaseUnknown* ZYLSpecObjectExt::AddAttribute(const ZYLUnicodeString& iName, int iKind, int iListKind,
                                               const ZYLUnicodeString& iTypeName, int iQuality) {
  ZYLSpecObject* f = GetSpecObject();
  return f ? Counted(f->AddAttribute(iName, iKind, iListKind, iTypeName, iQuality)) : nullptr;
}

ZYLBaseUnknown* ZYLSpecObjectExt::AddAttribute(const ZYLUnicodeString& iName, int iKind, int iListKind,
                                               int iQuality) {
  ZYLSpecObject* f = GetSpecObject();
  return f ? Counted(f->AddAttribute(iName, iKind, iListKind, ZYLUnicodeString(), iQuality)) : nullptr;
}

ZYLBaseUnknown* ZYLSpecObjectExt::AddAttribute(const ZYLUnicodeString& iName, int iKind,
                                               const ZYLUnicodeString& iTypeName, int iQuality) {
  ZYLSpecObject* f = GetSpecObject();
  // With a type name, a list holds features.
  return f ? Counted(f->AddAttribute(iName, iKind, iKind == tk_list ? tk_specobject : tk_list, iTypeName, iQuality))
           : nullptr;
}

ZYLBaseUnknown* ZYLSpecObjectExt::AddAttribute(const ZYLUnicodeString& iName, int iKind, int iQuality) {
  ZYLSpecObject* f = GetSpecObject();
  // tk_list and an empty type name fill the arguments this short form leaves out, and tk_list is
  // passed as the list kind even when iKind is itself tk_list.
  return f ? Counted(f->AddAttribute(iName, iKind, tk_list, ZYLUnicodeString(), iQuality)) : nullptr;
}

ZYLBaseUnknown* ZYLSpecObjectExt::AddAttribute(ZYLBaseUnknown* iAttribute) {
  ZYLSpecObject* f = GetSpecObject();
  ZYLSpecAttribute* model = AttributeOf(iAttribute);
  return f && model ? Counted(f->AddAttribute(model, 1)) : nullptr;
}

ZYLBaseUnknown* ZYLSpecObjectExt::GetAttribute(const char* iName) {
  ZYLSpecObject* f = GetSpecObject();
  uint32_t key = 0;
  return Counted(f && iName ? f->GetAttribute(ZYLUnicodeString(iName), key) : nullptr);
}

void ZYLSpecObjectExt::RemoveAttribute(const char* iName) {
  ZYLSpecObject* f = GetSpecObject();
  // An unknown name gives no key and the call then does nothing, just as it does for a null name.
  if (ZYLSpecAttribute* attribute = f && iName ? f->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr)
    f->RemoveAttribute(attribute);
}

ZYLListValZYLBaseUnknown_var* ZYLSpecObjectExt::ListAttributes() {
  ZYLSpecObject* f = GetSpecObject();
  if (!f) return nullptr;
  std::unique_ptr<ZYLListPtrZYLSpecAttribute> attributes(f->ListAttributes());
  // Null means that there is no data or that the feature gave no list. A list that is merely empty
  // comes back as an empty list, which the caller deletes like a full one.
  if (!attributes) return nullptr;
  auto* result = new ZYLListValZYLBaseUnknown_var;
  for (ZYLSpecAttribute* a : *attributes) result->Append(ZYLBaseUnknown_var(ZYLISpecAttribute_var(a)));
  return result;
}

ZYLListVal<ZYLISpecObject_var>* ZYLSpecObjectExt::ListComponents() {
  ZYLSpecObject* f = GetSpecObject();
  if (!f) return nullptr;
  ZYLListVal<ZYLISpecObject_var>* result = nullptr;
  // The list is made at the first set component value, before its components arrive, so Append
  // below can rely on it. A feature whose only value is an empty list gives an empty result, and
  // one without set values gives null.
  ForEachComponent(f, [&result](int) {
    if (!result) result = new ZYLListVal<ZYLISpecObject_var>;
  }, [&result](ZYLSpecObject* iComponent) {
    if (ZYLISpecObject_var component = ZYLISpecObject_var(iComponent)) result->Append(component);
  });
  return result;
}

void ZYLSpecObjectExt::RemoveComponent(ZYLISpecObject* iObject) {
  ZYLSpecObject* f = GetSpecObject();
  ZYLSpecObject* object = DataOf(iObject);
  // The warning comes before the tests, so a call that ends up doing nothing still leaves its
  // line.
  ZYLSpecTrace(ZYLSpecChannel::Error)
      .TraPrint(1, "ZYLISpecObject::RemoveComponent on %s : do not use (unpredictable results)\n",
                object ? object->GetName().ConvertToChar() : "");
  if (!f || !object) return;
  ZYLListPtrZYLSpecAttribute keys;
  f->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) {
    if (!key->IsComponent()) continue;
    if (key->GetType() == tk_list) {
      // GetPosition gives 0 when the object isn't in the list. The search ends at the first key
      // that holds the object, so a second key holding it would keep it.
      if (f->GetPosition(key, object)) {
        f->RemoveSpecObject(key, object, 0);
        return;
      }
    } else if (f->GetSpecObjectPtr(key, 0) == object) {
      f->UnsetAttributeValue(key, 0, 0);
      return;
    }
  }
}

void ZYLSpecObjectExt::Remove(ZYLISpecObject* iObject) {
  ZYLSpecObject* f = GetSpecObject();
  ZYLSpecObject* object = DataOf(iObject);
  if (ZYLSpecTraceOn(ZYLSpecChannel::Life))
    ZYLSpecTrace(ZYLSpecChannel::Life)
        .TraPrint(1, "\n ZYLSpecObjectExt::Remove attempt by %s on (maybe) its component %s\n",
                  f ? f->GetName().ConvertToChar() : "", object ? object->GetName().ConvertToChar() : "");
  // Without an object there is nothing to remove. A missing f, by contrast, only skips the
  // unlinking, and the object is still removed below.
  if (!object) return;
  if (f) {
    // The component leaves this feature quietly, then goes.
    ZYLListPtrZYLSpecAttribute keys;
    f->ListAttrKeys(keys);
    for (ZYLSpecAttribute* key : keys) {
      if (!key->IsComponent()) continue;
      if (key->GetType() == tk_list && f->GetPosition(key, object)) {
        f->RemoveSpecObject(key, object, 0);
        // This leaves the loop but not the method, unlike the return in RemoveComponent, because
        // the object itself must still be removed after the link is gone.
        break;
      }
      if (key->GetType() != tk_list && f->GetSpecObjectPtr(key, 0) == object) {
        f->UnsetAttributeValue(key, 0, 0);
        break;
      }
    }
  }
  // This runs even when no key of f held the object, so Remove also deletes a feature that isn't a
  // component here. The argument is 1 while RemoveOnClose is running and 0 otherwise.
  object->remove(g_onClose);
}

void ZYLSpecObjectExt::RemoveOnClose(ZYLISpecObject* iObject) {
  ZYLSpecObject* f = GetSpecObject();
  ZYLSpecObject* object = DataOf(iObject);
  if (ZYLSpecTraceOn(ZYLSpecChannel::Life))
    ZYLSpecTrace(ZYLSpecChannel::Life)
        .TraPrint(1, "\n ZYLSpecObjectExt::RemoveOnClose() attempt by %s on (maybe) its component %s \n",
                  f ? f->GetName().ConvertToChar() : "", object ? object->GetName().ConvertToChar() : "");
  // Holds the flag at 1 until Remove has returned; without it, object->remove would be told of an
  // ordinary removal. The flag is a plain global, so removals nested inside this one see it too.
  ZYLSpecScopedValue<int> onClose(g_onClose, 1);
  Remove(iObject);
}

void ZYLSpecObjectExt::SetBindParameter(int iFlavour) {
  if (ZYLSpecObject* f = GetSpecObject()) f->SetBindFlavour(iFlavour);
}

int ZYLSpecObjectExt::GetBindParameter() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->GetBindFlavour() : 0;
}

int ZYLSpecObjectExt::CanGetReference() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->CanGetReference() : 0;
}

int ZYLSpecObjectExt::SymbolIsLoaded(int iKind) {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->SymbolIsLoaded(iKind) : 0;
}

int ZYLSpecObjectExt::SymbolIsExternal(int iKind) {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->SymbolIsExternal(iKind) : 0;
}

int ZYLSpecObjectExt::IsOlderThan(ZYLISpecObject* iOther) {
  ZYLSpecObject* f = GetSpecObject();
  ZYLSpecObject* other = DataOf(iOther);
  // The comparison is strict: stamps 5 and 9 give 1, while 5 and 5 give 0. A missing feature on
  // either side also gives 0, so a 0 doesn't prove that this feature is newer.
  return f && other && f->GetTimeStamp() < other->GetTimeStamp();
}

int32_t ZYLSpecObjectExt::GetUpdateStamp() {
  if (ZYLSpecNewUpdate()) {
    ZYLISpecUpdate_var road = UpdateRoad(GetSpecObject());
    // When no update extension answers, the stamp of the data is used instead. Update and
    // IsUpToDate have no such second choice in that mode.
    if (road) return road->GetUpdateStamp();
  }
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->GetUpdateStamp() : 0;
}

void ZYLSpecObjectExt::SetAutoNameFather(ZYLISpecObject* iOwner) {
  ZYLSpecObject* f = GetSpecObject();
  ZYLSpecObject* owner = DataOf(iOwner);
  // A null owner is ignored, so this call can't be used to clear the owner table.
  if (f && owner) f->SetOwnerTable(owner);
}

int ZYLSpecObjectExt::GetSequenceReference(_SEQUENCE_octet& oName) {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->GetSequenceReference(oName) : 0;
}

int ZYLSpecObjectExt::MarkForRebuild() {
  // Here 1 means that there was no data to mark and 0 that the mark was set, so the result reads
  // as an error code and not as a yes.
  if (!GetSpecObject()) return 1;
  SetUpToDate(0);
  return 0;
}

ZYLListValZYLUnicodeString* ZYLSpecObjectExt::GetIdentificators() {
  auto* names = new ZYLListValZYLUnicodeString;
  // There is a single identifier, the alias, which is the display name. The list is new at each
  // call and belongs to the caller.
  names->Append(GetAlias());
  return names;
}

ZYLListValZYLBaseUnknown_var* ZYLSpecObjectExt::GetChildren() {
  ZYLSpecObject* f = GetSpecObject();
  if (!f) return nullptr;
  // The components ListComponents lists, each asked for its navigation
  // straight away: the dictionary answers a feature as it answers any of
  // its forwarders, so no forwarder of ZYLISpecObject is made, counted and
  // released per component of a product of thousands (whether a component
  // answers ZYLISpecObject at all is asked once per type). The list gets
  // room for all the components at once: grown by doubling, a list of
  // thousands would free blocks large enough to set the allocator merging
  // all its small free blocks.
  ZYLListValZYLBaseUnknown_var* children = nullptr;
  int places = 0;
  std::vector<std::pair<const ZYLMetaClass*, bool>> types;
  ForEachComponent(f, [&places](int iCount) { places += iCount; },
                   [&children, &places, &types](ZYLSpecObject* iComponent) {
    // This keeps the result in step with ListComponents, which also leaves out components that
    // don't answer ZYLISpecObject. The types vector lasts for the whole walk, so thousands of
    // components of one type cost one question to the dictionary.
    if (!SpecObjectExtAnswers(iComponent, ZYLISpecObject::ClassId(), types)) return;
    void* found = nullptr;
    if (FAILED(iComponent->QueryInterface(ZYLINavigateObject::ClassId(), &found)) || !found) return;
    // ZYLAdopt takes over the reference that the query has already counted. Counting it again here
    // would leave the component with one reference too many.
    ZYLBaseUnknown_var child(static_cast<ZYLBaseUnknown*>(found), ZYLAdopt);
    if (!children) {
      children = new ZYLListValZYLBaseUnknown_var;
      // places holds the values met up to the first child. With a list of 300 followed by one of
      // 200, a first child in the first list reserves 300. The list itself is made only now, so a
      // feature without navigable components gives null, not an empty list.
      children->Reserve(places);
    }
    children->Append(std::move(child));
  });
  return children;
}

// Alias and display name are one stored value: setting either changes both, and GetIdentificators
// reports it too.
void ZYLSpecObjectExt::SetAlias(const ZYLUnicodeString& iAlias) { SetDisplayName(iAlias); }
ZYLUnicodeString ZYLSpecObjectExt::GetAlias() { return GetDisplayName(); }

const ZYLUuid* ZYLSpecObjectExt::GetUuid() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->GetUUID() : nullptr;
}

HRESULT ZYLSpecObjectExt::RegenerateUuid() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->RegenerateUuid() : E_FAIL;
}

// Shared by all the extensions, not kept per feature: while it is nonzero, ManageUndoForProperty
// records nothing for any of them.
int ZYLSpecObjectExt::_readingProperties = 0;

void ZYLSpecObjectExt::SetBasicProperty(const ZYLUnicodeString& iName, const CORBAAny& iValue) {
  if (ZYLSpecObject* f = GetSpecObject()) f->SetBasicProperty(iName, iValue);
}

CORBAAny ZYLSpecObjectExt::GetBasicProperty(const ZYLUnicodeString& iName) {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->GetBasicProperty(iName) : CORBAAny();
}

const _SEQUENCE_PropertyName* ZYLSpecObjectExt::GetBasicPropertyNames() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->GetBasicPropertyNameSequence() : nullptr;
}

void ZYLSpecObjectExt::ManageUndoForProperty(const ZYLUnicodeString& iName, const CORBAAny& iOldValue,
                                             const CORBAAny& iNewValue) {
  if (_readingProperties) return;
  ZYLSpecObject* f = GetSpecObject();
  ZYLSpecTransaction* t = f ? f->GetCurrentTransaction() : nullptr;
  // Outside a transaction no undo step is recorded, and the property change itself isn't affected
  // by that.
  if (!t) return;
  _SEQUENCE_Property snapshot;
  // The full set of properties is read only when no single one is named. A named change is
  // described by its old and new values, so its snapshot stays empty and costs nothing.
  if (iName.IsEmpty()) snapshot = get_all_properties();
  t->Register(new ZYLSpecDefineProperty(f, this, iName, iOldValue, iNewValue, snapshot));
}

unsigned char ZYLSpecObjectExt::ActiveUpdate() {
  ZYLSpecObject* f = GetSpecObject();
  return f ? f->ActiveUpdate() : 0;
}

int ZYLSpecObjectExt::SetActiveUpdate(unsigned char iOn) {
  if (ZYLSpecObject* f = GetSpecObject()) f->SetActiveUpdate(iOn);
  return 0;
}

void ZYLSpecObjectExt::SetUpToDate(unsigned char iUpToDate) {
  ZYLSpecObject* f = GetSpecObject();
  if (!f) return;
  if (!iUpToDate) {
    // Only the passage from up to date to not up to date is notified, so marking twice sends one
    // event. The test has to come before the mark, which changes what MustBeRebuilt answers.
    if (f->MustBeRebuilt() == 0) f->NotifyImpact(ZYLSpecRoot::UpdateEvent());
    f->MarkForRebuild(1);
    return;
  }
  // Read before ChronoTop, which moves the stamp. Taken later, the old and new values in the undo
  // step would be the same and undo could not bring the former stamp back.
  const int32_t before = f->GetUpdateStamp();
  f->MarkForRebuild(0);
  f->ChronoTop(ZYLSpecObject::kChronoTime | ZYLSpecObject::kChronoStamp | ZYLSpecObject::kChronoNoImpact);
  if (ZYLSpecTransaction* t = f->GetCurrentTransaction())
    t->Register(new ZYLSpecChangeObject(f, ZYLSpecChangeObject::UpdateStamp, before, f->GetUpdateStamp()));
}

int ZYLSpecObjectExt::IsInactive() {
  // Inactivity is known only to the update extension, so on the default road a feature counts as
  // active.
  if (!ZYLSpecNewUpdate()) return 0;
  ZYLISpecUpdate_var road = UpdateRoad(GetSpecObject());
  return road ? road->IsInactive() : 0;
}

void ZYLSpecObjectExt::Activate() {
  // Activate takes this road in both modes, unlike Update and IsUpToDate. The road's Inactive
  // leads back to IsInactive, which still asks the update extension while the new update is on.
  ImplementationRoad road(*this);
  ZYLSpecRunActivate(road);
}


int ZYLSpecObjectExt::Update(ZYLBaseUnknown* iDomain) {
  if (ZYLSpecNewUpdate()) {
    ZYLISpecUpdate_var road = UpdateRoad(GetSpecObject());
    // The extension receives no domain, so iDomain matters only on the default road. With no
    // extension the result is 1, which ZYLSpecObjectBatchUpdate takes as a failure and stops on.
    return road ? road->Update(nullptr) : 1;
  }
  ImplementationRoad road(*this);
  return ZYLSpecRunUpdate(road, iDomain);
}

unsigned char ZYLSpecObjectExt::IsUpToDate(ZYLBaseUnknown* iDomain) {
  if (ZYLSpecNewUpdate()) {
    ZYLISpecUpdate_var road = UpdateRoad(GetSpecObject());
    // A feature whose extension is missing is reported as not up to date, which goes with the
    // failure that Update returns for it.
    return road ? road->IsUpToDate(nullptr) : 0;
  }
  ImplementationRoad road(*this);
  return ZYLSpecRunIsUpToDate(road, iDomain);
}

unsigned char ZYLSpecObjectExt::ComputeIsUpToDate(ZYLBaseUnknown* iDomain) {
  // ImplementationRoad::Compute ends here. In the new mode the inputs aren't examined and the
  // answer is a plain 0, not up to date.
  if (ZYLSpecNewUpdate()) return 0;
  return ZYLSpecInputsUpToDate(GetSpecObject(), iDomain);
}

int GetFullName(ZYLUnicodeString& oName, const ZYLISpecObject_var& iFeature) {
  // The result is 1 on both ways out, so it doesn't tell whether a name was built. A null feature
  // leaves oName untouched.
  if (!iFeature) return 1;
  ZYLUnicodeString name = iFeature->GetName();
  ZYLSpecObject* current = iFeature->GetSpecObject();
  // Up from the feature: the owner of its naming table when it has one,
  // else its father; each named level is put in front.
  std::string full = name.ConvertToChar();
  ZYLSpecNamed* above = current;
  // The bound ends a chain of owners that closes on itself through several levels. The name
  // gathered up to then is still returned.
  for (int steps = 0; above && steps < kMaxNameLevels; ++steps) {
    auto* feature = dynamic_cast<ZYLSpecObject*>(above);
    ZYLSpecNamed* next = feature && feature->GetOwnerTable() ? feature->GetOwnerTable() : above->GetFather();
    // A level that owns itself ends the climb here, so its name isn't repeated up to the bound.
    if (!next || next == above) break;
    ZYLUnicodeString levelName;
    if (auto* levelFeature = dynamic_cast<ZYLSpecObject*>(next)) {
      ZYLISpecObject_var level(levelFeature);
      // The interface's GetName adds the index, so a level reads "Pad.3" where the data alone may
      // say "Pad". The name of the data serves only when the interface is missing.
      levelName = level ? level->GetName() : levelFeature->GetName();
    } else {
      levelName = next->GetName();
    }
    // An unnamed level adds nothing, not even a slash, but the climb goes on above it. "Hole" in
    // "Body" in "Part" gives "Part/Body/Hole", and with an unnamed middle level "Part/Hole".
    if (!levelName.IsEmpty()) full = std::string(levelName.ConvertToChar()) + "/" + full;
    above = next;
  }
  oName = ZYLUnicodeString(full.c_str());
  return 1;
}


namespace {
// A batch walks its features in list order, and thousands of them lie
// anywhere in memory: the feature at place iNext asks for what the features
// a few places after it will read first, one step of pointers per place
// (the handle's forwarder, then the feature object, then its block of
// forwarders, then those forwarders and extensions), so that each step
// reads only a line asked for earlier.
constexpr int kBatchLookAhead = 4;
// Followed for the feature at place 13: its forwarder is asked for at iNext 1, the feature object
// at 5, its block at 9 and its forwarders at 12. Each step reads what an earlier one requested, so
// the distances must keep shrinking in this order.
void PrefetchBatch(const ZYLListVal<ZYLISpecObject_var>& iFeatures, int iNext) {
  const int count = iFeatures.Size();
  const auto handle = [&](int iPlaces) -> const ZYLBaseUnknown* {
    const int at = iNext + iPlaces;
    // Places past the end give null and their step is skipped, so short lists and the last
    // features need no special case.
    return at <= count ? iFeatures[at].Get() : nullptr;
  };
  const auto feature = [&](int iPlaces) -> const ZYLBaseUnknown* {
    const ZYLBaseUnknown* forwarder = handle(iPlaces);
    return forwarder ? forwarder->GetImpl(0) : nullptr;
  };
  if (const ZYLBaseUnknown* forwarder = handle(3 * kBatchLookAhead))
    ZYLPrefetchLines(forwarder, kZYLCacheLineBytes);
  if (const ZYLBaseUnknown* object = feature(2 * kBatchLookAhead)) ZYLPrefetchLines(object, sizeof(ZYLSpecObject));
  if (const ZYLBaseUnknown* object = feature(kBatchLookAhead)) object->PrefetchCache();
  if (const ZYLBaseUnknown* object = feature(1)) ZYLPrefetchForwarders(object);
}
}  // namespace

int ZYLSpecObjectBatchUpdate(ZYLListVal<ZYLISpecObject_var>& iFeatures, ZYLBaseUnknown*) {
  // Declared outside the loop so that it lasts for the whole batch. Inside the loop it would end
  // with each feature and its single look would be lost.
  ZYLFeatContainer::NoDocumentHold hold;  // one look for a document per container
  for (int i = 1; i <= iFeatures.Size(); ++i) {
    PrefetchBatch(iFeatures, i);
    ZYLISpecObject_var& feature = iFeatures[i];
    if (!feature) {
      // An empty handle is reported and passed over, and doesn't make the batch fail.
      ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, "UPDATE WARNING : corrupted spec\n");
      continue;
    }
    // The first nonzero result ends the batch and is returned as it is. If the third of five
    // features fails, the first two stay updated and the last two aren't visited.
    if (int result = feature->Update(nullptr)) return result;
  }
  return 0;
}
