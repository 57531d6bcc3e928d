/*
 * Answers link, pointing-object and untie calls on a feature, fetching the extended object through
 * Feature() on each call, so nothing is cached between calls. The identity methods turn the
 * feature's name, identifier and stamp into strings or octets, and GetDocument goes through the
 * container that GetNamingContext queries. Untie works in two stages under a document lock:
 * UntieModel first swaps the reference and startup for links, then a walk over the modified
 * attribute keys resets the values that hold the target.
 */
#include "ZYLLinkableSpecObject.h"

#include "ZYLByteOrder.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLILinkableObject.h"
#include "ZYLIUnloadInterfaces.h"
#include "ZYLLinkServices.h"
#include "ZYLMetaClass.h"
#include "ZYLSession.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecValRoot.h"
#include "ZYLTrace.h"

#include <cstring>
#include <memory>

ZYLImplementClass(ZYLLinkableSpecObject, ZYLExtensionAdapter, ZYLDataExtension, "ZYLSpecObject", "FeatureModeler");
ZYLBindInterface(ZYLILinkableObject, ZYLLinkableSpecObject);
ZYLBindInterface(ZYLIPointingObjects, ZYLLinkableSpecObject);
ZYLBindInterface(ZYLIUntie, ZYLLinkableSpecObject);
// Compact features are linkable the same way.
[[maybe_unused]] static const HRESULT zylLinkableCompact =
    ZYLLinkableSpecObject::MetaObject()->SetExtensionOf("ZYLEarlySpecAttr");

namespace {
// An array rather than a pointer, because GetLocatorType takes its length with sizeof.
const char kLocatorType[] = "FEATLOC";

// The unloading channel of the object modeler.
ZYLTrace& UnloadTracer() {
  // Built on the first call, so it does not depend on the order in which static objects of
  // different files are set up.
  static ZYLTrace channel("OMUnload", "To follow unloading", 0, "STDERR", 1024);
  return channel;
}

// Locks a document for the life of the scope.
class DocumentLock {
 public:
  // A null document is accepted and locks nothing, which lets Untie build the lock without testing
  // first.
  explicit DocumentLock(ZYLDocument* iDocument) : _document(iDocument) {
    if (_document) ZYLLockDocument(*_document);
  }
  ~DocumentLock() {
    if (_document) ZYLUnLockDocument(*_document);
  }
  // A copy would unlock the same document a second time.
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;

 private:
  ZYLDocument* _document;
};

// Appends each instance followed by its own instances: with B and D under the feature and C under
// B, the order is B, C, D. The feature itself is not added. The recursion relies on instances
// forming no loop.
void AppendInstances(ZYLSpecObject* iFeature, ZYLListValZYLBaseUnknown_var& ioList) {
  ZYLListPtrZYLSpecObject instances;
  iFeature->GetInstances(instances);
  for (ZYLSpecObject* instance : instances) {
    ioList.Append(ZYLBaseUnknown_var(instance));
    AppendInstances(instance, ioList);
  }
}
}  // namespace

ZYLLinkableSpecObject::ZYLLinkableSpecObject() = default;
ZYLLinkableSpecObject::~ZYLLinkableSpecObject() = default;

// Null when the extended object is not a ZYLSpecObject, so callers test the result before using
// it.
ZYLSpecObject* ZYLLinkableSpecObject::Feature() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

// Without a feature the answer is an empty heap string, not null, so the caller deletes it in
// either case. The extra byte holds the terminator.
const char* ZYLLinkableSpecObject::GetName(ZYLNameKind) {
  ZYLSpecObject* feature = Feature();
  const std::string name = feature ? feature->GetName().Std() : std::string();
  auto* copy = new char[name.size() + 1];
  std::memcpy(copy, name.c_str(), name.size() + 1);
  return copy;
}

ZYLISymbolicLink* ZYLLinkableSpecObject::GetSymbolicLink() {
  ZYLSpecObject* feature = Feature();
  // The cast adjusts no address, so the binding must answer exactly the interface named in the
  // string.
  return feature ? reinterpret_cast<ZYLISymbolicLink*>(ZYLLink_BindInterface(feature, "ZYLISymbolicLink")) : nullptr;
}

ZYLBaseUnknown* ZYLLinkableSpecObject::GetNamingContext(const char* iInterfaceName) {
  ZYLSpecObject* feature = Feature();
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  if (!container) return nullptr;
  // The query's status is not read; starting from null makes a failed query that leaves out
  // untouched answer null.
  void* out = nullptr;
  container->QueryInterface(iInterfaceName, &out);
  return static_cast<ZYLBaseUnknown*>(out);
}

void ZYLLinkableSpecObject::GetIdentifier(_SEQUENCE_octet& oIdentifier, uint8_t& oFlag) {
  // Set before the feature test so that the flag is defined on both ways out.
  oFlag = 0;
  ZYLSpecObject* feature = Feature();
  if (!feature) return;
  feature->ConcatTypeAndId(oIdentifier);
}

ZYLDocument* ZYLLinkableSpecObject::GetDocument() {
  ZYLBaseUnknown* context = GetNamingContext("ZYLILinkableObject");
  if (!context) return nullptr;
  // The cast is valid because the context was queried for this very interface; the two names must
  // change together. The context is released once the document has been read from it.
  ZYLDocument* document = static_cast<ZYLILinkableObject*>(context)->GetDocument();
  context->Release();
  return document;
}

_SEQUENCE_octet ZYLLinkableSpecObject::GetLastModificationId() {
  ZYLSpecObject* feature = Feature();
  int stamp = feature ? feature->GetTimeStamp() : 0;
  // Converts the stamp in place, so it must run before the bytes are taken below. Without a
  // feature the stamp is 0.
  WindowsFormat(stamp);
  return _SEQUENCE_octet(sizeof stamp, reinterpret_cast<const unsigned char*>(&stamp));
}

_SEQUENCE_octet ZYLLinkableSpecObject::GetLocatorType() {
  // Leaves out the terminator: sizeof is 8, so 7 bytes are answered.
  return _SEQUENCE_octet(sizeof kLocatorType - 1, reinterpret_cast<const unsigned char*>(kLocatorType));
}

_SEQUENCE_octet ZYLLinkableSpecObject::GetAdditionalInfos() { return _SEQUENCE_octet(); }

ZYLListValZYLBaseUnknown_var ZYLLinkableSpecObject::ExternalBindPointedObjects(const char*, ZYLIBindParameters*) {
  return ZYLListValZYLBaseUnknown_var();
}

HRESULT ZYLLinkableSpecObject::ListPointingObjects(ZYLListValZYLBaseUnknown_var& ioList) {
  ZYLSpecObject* feature = Feature();
  if (!feature) return S_OK;
  AppendInstances(feature, ioList);
  // The list belongs to this call and is deleted at the end of the statement; a null list is
  // skipped. Positions start at 1, so three entries are appended as 3, 2, 1.
  if (std::unique_ptr<ZYLListValZYLBaseUnknown_var> pointing{feature->ListPointingObjects("ZYLISpecObject")})
    for (int i = pointing->Size(); i >= 1; --i) ioList.Append((*pointing)[i]);
  if (ZYLBaseUnknown* link = ZYLLink_Find(feature, "ZYLILinkableObject")) {
    for (const ZYLBaseUnknown_var& holder : static_cast<ZYLILinkableObject*>(link)->GetInverseLinks())
      ioList.Append(holder);
    link->Release();
  }
  return S_OK;
}

HRESULT ZYLLinkableSpecObject::Untie(const ZYLBaseUnknown_var& iTarget) {
  if (!iTarget) return S_OK;
  ZYLSpecObject* feature = Feature();
  if (!feature) return S_OK;
  ZYLTrace& unload = UnloadTracer();
  unload.TraPrint(5, "#ZYLLinkableSpecObject::Untie# from %s (is-a %s)\n", feature->GetName().ConvertToChar(),
                  feature->IsA());
  ZYLILinkableObject_var linkable(iTarget.Get());
  // Locks the target's document, not the feature's, and holds it through each later return.
  const DocumentLock lock(linkable ? linkable->GetDocument() : nullptr);
  if (feature->IsEarly()) return S_OK;
  ZYLBaseUnknown* target = iTarget->GetImpl(0);
  auto* named = dynamic_cast<ZYLSpecNamed*>(target);
  // A target that is named but not a feature skips this stage, yet its pointer is still compared
  // with the attribute values below.
  if (auto* pointed = dynamic_cast<ZYLSpecObject*>(named)) UntieModel(feature, pointed);
  const std::string targetName = named ? named->GetName().Std() : std::string(target ? target->IsA() : "");
  // Values: an external value holding the target lets it go.
  feature->SetBindFlavour(ZYLFlavorNoLoad);
  ZYLListPtrZYLSpecAttribute keys;
  feature->ListAttrKeysModified(keys);
  for (ZYLSpecAttribute* key : keys) {
    const bool list = key->GetType() == tk_list;
    // For a list the element kind decides, so single values and lists share the two branches
    // below.
    const int kind = list ? key->GetListType() : key->GetType();
    if (kind == tk_specobject && named) {
      // A feature value holding the target becomes a link to it.
      const int count = list ? feature->GetListSize(key) : 0;
      // Position 0 stands for a single value and gives one pass. A list of 3 gives 1, 2, 3, and an
      // empty list gives none. The count is read once, so a reset must not shift the later
      // positions.
      for (int position = list ? 1 : 0; position <= count; ++position) {
        if (feature->GetSpecObjectPtr(key, position) != named) continue;
        if (unload.IsActive())
          unload.TraPrint(5, "                               to %s (att=%s tk_specobject) \n", targetName.c_str(),
                          key->GetName().ConvertToChar());
        feature->ResetSpecObject(key, position);
      }
      continue;
    }
    if (kind != tk_external) continue;
    const int size = list ? feature->GetListSize(key) : 0;
    for (int position = list ? 1 : 0; position <= size; ++position) {
      const ZYLBaseUnknown_var held = feature->GetExternalObject(key, ZYLSpecExternal::NoBindFlavour, position);
      // Compared with IsEqual rather than by address, as the two handlers may hold different
      // interfaces of one object.
      if (!held || !held->IsEqual(iTarget.Get())) continue;
      if (unload.IsActive())
        unload.TraPrint(5, "                               to %s (att=%s tk_external) \n", targetName.c_str(),
                        key->GetName().ConvertToChar());
      feature->ResetExternal(key, position);
    }
  }
  return S_OK;
}

void ZYLLinkableSpecObject::UntieModel(ZYLSpecObject* iFeature, ZYLSpecObject* iTarget) {
  iFeature->SetBindFlavour(ZYLFlavorNoLoad);
  if (!iTarget->IsLoaded()) return;
  ZYLTrace& unload = UnloadTracer();
  ZYLFeatContainer* own = iFeature->GetFeatContainer();
  ZYLFeatContainer* other = iTarget->GetFeatContainer();
  ZYLSpecLink* link = nullptr;
  // A reference within the same container is kept.
  if (iTarget == iFeature->GetReferencePtr() && own != other) {
    unload.TraPrint(5, "                               to %s (ref) \n", iTarget->GetName().ConvertToChar());
    link = ZYLSpecLink::FindOrCreate(nullptr, ZYLSpecIdentifierOf(iTarget), 0);
    // The feature holds the link as its reference, with a count of its own.
    iFeature->SetReferenceImpl(link, 0);
    link->Release();
  }
  // Holds when the target is its own startup, is also the feature's startup, and the two
  // containers have different implementation objects.
  const bool startupGoes = iTarget->GetStartUpPtr() == iTarget && iFeature->GetStartUpPtr() == iTarget &&
                           (own ? own->GetImpl(0) : nullptr) != (other ? other->GetImpl(0) : nullptr);
  if (startupGoes) {
    unload.TraPrint(5, "                               to %s (SU) \n", iTarget->GetName().ConvertToChar());
    // Reuses the link made for the reference. The added count matches the one a new link arrives
    // with, so the single release below balances both cases.
    if (link)
      link->AddRef();
    else
      link = ZYLSpecLink::FindOrCreate(nullptr, ZYLSpecIdentifierOf(iTarget), 0);
    // A broken link is not set up as a pseudo startup, but still replaces the startup below.
    if (!link->IsAKindOf("ZYLSpecObject_Broken")) link->InitAsPseudoStartUp(own, iTarget);
    iFeature->SetStartUpAfterUntie(link);
    link->Release();
  }
  // Tests the pointer without using the link, whose local count is already released. Non-null
  // means the reference, the startup or both were replaced.
  if (link) iFeature->Dissynchronize();
}
