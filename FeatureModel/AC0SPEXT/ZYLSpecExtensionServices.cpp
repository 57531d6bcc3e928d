/*
 * Walks the extension features of a container to connect them to the features they extend or to
 * cut that connection, and tells extension features from other objects. The versions taking a
 * document resolve the named applicative container, then hand over to the versions taking a
 * container. Both walks work on a list gathered beforehand by ExtensionsOf. Activation only asks
 * each extension for its base object, while deactivation clears the attribute that points at it.
 */
#include "ZYLSpecExtensionServices.h"

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatExtensions.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLISpecObject.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecLocalCopies.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"

#include <string>
#include <vector>

ZYLTrace& ZYLSpecExtTrace() { return ZYLSpecTrace(ZYLSpecChannel::Ext); }

HRESULT ZYLKeySetVuzuzeDadarOrurivi::GetKeyFeatExt_ExtensionOf(ZYLISpecObject* iAccess, ZYLISpecAttrKey*& oKey) {
  oKey = nullptr;
  ZYLSpecObject* feature = iAccess ? iAccess->GetSpecObject() : nullptr;
  if (!feature) return E_FAIL;
  // The key is asked of the feature itself on each call. The caller owns the reference and has to
  // release it or adopt it in a handler.
  oKey = feature->GetAttrKey(ZYLExtensionOfAttribute);
  return oKey ? S_OK : E_FAIL;
}

namespace {

// The features of a container that answer ZYLIExtension, last first.
std::vector<ZYLBaseUnknown_var> ExtensionsOf(ZYLBaseUnknown* iContainer) {
  std::vector<ZYLBaseUnknown_var> members;
  ZYLFeatContainer* features = ZYLSpecFeatContainerOf(iContainer);
  if (!features) return members;
  _SEQUENCE_ZYLBaseUnknown_ptr listed;
  features->ListInstances("ZYLIExtension", listed);
  // Counting down with i - 1 as index keeps the unsigned counter from wrapping: a length of 3
  // reads entries 2, 1, 0, and a length of 0 reads none.
  for (uint32_t i = listed.length(); i > 0; --i)
    members.emplace_back(listed[i - 1], ZYLAdopt);  // the listed reference passes to the handler
  return members;
}

// The applicative container of that name in the document, traced when it
// is missing; E_UNEXPECTED, E_FAIL or S_OK.
HRESULT ApplicativeContainer(ZYLDocument* iDocument, const char* iName, bool iActivation,
                             ZYLBaseUnknown_var& oContainer) {
  if (!iDocument || !iName || !*iName) return E_UNEXPECTED;
  ZYLTrace& trace = ZYLSpecExtTrace();
  ZYLICompoundContainer_var compound(iDocument->GetCompoundContainer().Get());
  if (!compound) {
    trace.TraPut(1, iActivation ? "#WARNING#ZYLActivateExtensions# No compound container found for extensions !\n"
                                : "#WARNING#ZYLDeactivateExtensions# No compound container found for extensions !\n");
    return E_FAIL;
  }
  oContainer = compound->GetApplicativeContainer(ZYLUnicodeString(iName));
  if (!oContainer) {
    if (iActivation)
      trace.TraPrint(1, "#WARNING#ZYLActivateExtensions# No applicative container <%s> found for extensions !\n",
                     iName);
    else
      trace.TraPut(1, "#WARNING#ZYLActivateExtensions : no applicative container found for extension !\n");
    return E_FAIL;
  }
  return S_OK;
}

}  // namespace

HRESULT ZYLActivateExtensions(ZYLDocument* iDocument, const char* iContainerName) {
  ZYLBaseUnknown_var container;
  const HRESULT found = ApplicativeContainer(iDocument, iContainerName, true, container);
  // A failed lookup is returned as it is, so callers can tell a missing argument (E_UNEXPECTED)
  // from a missing container (E_FAIL).
  return FAILED(found) ? found : ZYLActivateExtensions(container.Get());
}

HRESULT ZYLActivateExtensions(ZYLBaseUnknown* iContainer) {
  if (!iContainer) return E_UNEXPECTED;
  for (const ZYLBaseUnknown_var& member : ExtensionsOf(iContainer)) {
    ZYLIExtension_var extension(member);
    void* base = nullptr;
    // The query is made for its effect, not its result: the base object is released at once. An
    // extension that finds no base is passed over and the walk still answers S_OK.
    if (extension) extension->QueryBaseObject(IID_ZYLIExtendable, &base);
    if (base) static_cast<ZYLBaseUnknown*>(base)->Release();
  }
  return S_OK;
}

HRESULT ZYLDeactivateExtensions(ZYLDocument* iDocument, const char* iContainerName) {
  ZYLBaseUnknown_var container;
  const HRESULT found = ApplicativeContainer(iDocument, iContainerName, false, container);
  return FAILED(found) ? found : ZYLDeactivateExtensions(container.Get());
}

HRESULT ZYLDeactivateExtensions(ZYLBaseUnknown* iContainer) {
  if (!iContainer) return E_UNEXPECTED;
  for (const ZYLBaseUnknown_var& member : ExtensionsOf(iContainer)) {
    ZYLISpecObject_var access(member);
    ZYLISpecAttrKey* found = nullptr;
    // Members without a feature or without the attribute are skipped. Success here also proves
    // that GetSpecObject is not null, which the unset below relies on.
    if (!access || FAILED(ZYLKeySetVuzuzeDadarOrurivi::GetKeyFeatExt_ExtensionOf(access.Get(), found))) continue;
    ZYLISpecAttrKey_var key(found, ZYLAdopt);
    // The resolved feature is let go, then the value itself: nothing is
    // left through which the extension could find its feature again.
    ResetExternal(access.Get(), key.Get(), 1);
    access->GetSpecObject()->UnsetAttributeValue(key->GetSpecAttribute());
  }
  return S_OK;
}

int IsAFeatExtension(ZYLBaseUnknown* iObject) {
  // The run-time class of extension features, made once.
  [[maybe_unused]] static ZYLMetaClass* const featExt = fct_RetrieveMetaObject(
      ZYLFeatExtType, ZYLImplementation, ZYLSpecObject::MetaObject(), nullptr, "VuzuzeDadarOrurivi");
  ZYLBaseUnknown* impl = iObject ? iObject->GetImpl(0) : nullptr;
  ZYLMetaClass* meta = impl ? impl->GetMetaObject() : nullptr;
  return meta && meta->IsAKindOf(ZYLFeatExtType) ? 1 : 0;
}

// Neither argument is looked at, so 0 does not tell that the two objects are unrelated.
int IsFeatExtensionOf(ZYLBaseUnknown*, ZYLBaseUnknown*) { return 0; }
