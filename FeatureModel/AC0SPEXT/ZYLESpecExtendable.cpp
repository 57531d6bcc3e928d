/*
 * Creates a new extension feature for the feature behind this object and links it back. The public
 * activation call passes on to ActivateExtension_Impl without a reference; that method settles the
 * type and stream names, finds the applicative container in the feature's document, and creates
 * the extension there from a startup or as a copy of the reference. The link to the extended
 * feature is written last, once creation has succeeded. Nothing is kept between calls, so feature,
 * document and container are looked up afresh for each activation.
 */
#include "ZYLESpecExtendable.h"

#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecChangeReference.h"
#include "ZYLSpecExtensionServices.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLSpecTraces.h"

ZYLImplementClass(ZYLESpecExtendable, ZYLBaseUnknown, ZYLDataExtension, "ZYLSpecObject", "VuzuzeDadarOrurivi");
ZYLDefineInterface(ZYLIExtendable, {0x0a15f0e1, 0x0017, 0x4c17, {0x8f, 0x17, 0x00, 0x00, 0x00, 0x00, 0x17, 0x01}});
ZYLBindInterface(ZYLIExtendable, ZYLESpecExtendable);

namespace {

// The key is worked out from the attribute name on the first call and kept in the static, so later
// activations skip the conversion.
uint32_t ExtensionOfKey() {
  static const uint32_t key = ZYLSpecNamed::NameKey(ZYLUnicodeString(ZYLExtensionOfAttribute));
  return key;
}

// Writes the exit line on every way out of an activation.
class ActivationExit {
 public:
  ActivationExit() = default;
  ~ActivationExit() { ZYLSpecExtTrace().TraPut(1, "Exiting ZYLESpecExtendable::ActivateExtension_Impl"); }
  // A copy would have a destructor of its own and write a second exit line.
  ActivationExit(const ActivationExit&) = delete;
  ActivationExit& operator=(const ActivationExit&) = delete;
};

// The applicative feature container named iStreamId in the feature's
// document, or null (a missing applicative container traced).
ZYLBaseUnknown_var ApplicativeFeatures(ZYLSpecObject* iFeature, const ZYLUnicodeString& iStreamId) {
  ZYLDocument* document = ZYLSpecDocumentOf(iFeature);
  if (!document) return ZYLBaseUnknown_var();
  ZYLICompoundContainer_var compound(document->GetCompoundContainer().Get());
  if (!compound) return ZYLBaseUnknown_var();
  ZYLBaseUnknown_var applicative = compound->GetApplicativeContainer(iStreamId);
  // Both a missing container and one that cannot hold features end here, because the caller
  // creates the extension in its feature container. A missing document or compound container has
  // already returned without a trace.
  if (!applicative || !ZYLSpecFeatContainerOf(applicative.Get())) {
    ZYLSpecExtTrace().TraPut(
        1, "#WARNING#ZYLESpecExtendable::ActivateExtension_Impl : no applicative container found for extension !\n");
    return ZYLBaseUnknown_var();
  }
  return applicative;
}

}  // namespace

ZYLESpecExtendable::ZYLESpecExtendable() = default;
ZYLESpecExtendable::~ZYLESpecExtendable() = default;

// The cast gives null when the implementation object is not a ZYLSpecObject; the activation then
// answers E_FAIL.
ZYLSpecObject* ZYLESpecExtendable::Feature() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

HRESULT ZYLESpecExtendable::ActivateExtension(const char* iExtensionType, const char* iStreamId, int) {
  return ActivateExtension_Impl(iExtensionType, iStreamId, nullptr);
}

HRESULT ZYLESpecExtendable::ActivateExtension_Impl(const char* iExtensionType, const char* iStreamId,
                                                   ZYLSpecObject* iReference) {
  // Null names become empty strings, so the defaults below treat null and "" alike.
  ZYLUnicodeString type(iExtensionType ? iExtensionType : "");
  ZYLUnicodeString streamId(iStreamId ? iStreamId : "");
  // A name the caller gave is kept. With a reference, the type is used only in the trace, since
  // the copy takes its nature from the reference itself.
  if (iReference && type.IsEmpty()) type = iReference->GetTypeName();
  if (iReference && streamId.IsEmpty()) {
    ZYLFeatContainer* container = iReference->GetFeatContainer();
    ZYLIUserId_var user(container ? container->GetImpl(0) : nullptr);
    if (user) streamId = user->GetUserId();
  }
  ZYLSpecTrace(ZYLSpecChannel::Error)
      .TraPrint(1, "Entering ZYLESpecExtendable::ActivateExtension_Impl ext=%s, streamId=%s\n", type.ConvertToChar(),
                streamId.ConvertToChar());
  // Never read: it lives for its destructor. It stands after the entry trace so that the two lines
  // come out in order, even on the early returns below.
  const ActivationExit exit;
  ZYLSpecObject* feature = Feature();
  if (!feature) return E_FAIL;
  // No lookup of an existing extension: a new one is made each time.
  const ZYLBaseUnknown_var applicative = ApplicativeFeatures(feature, streamId);
  // This raw pointer is obtained through the applicative handler, which therefore stays in scope
  // for the whole creation.
  ZYLFeatContainer* features = ZYLSpecFeatContainerOf(applicative.Get());
  if (!features) return E_FAIL;
  ZYLSpecObject* extension = nullptr;
  try {
    if (!iReference) {
      // Startups are found by type; the type is also the startup's name.
      ZYLISpecObject_var startup(FindStartUp("ZYLISpecObject", type, type, features), ZYLAdopt);
      if (!startup) return E_FAIL;
      extension = startup->GetSpecObject()->Instanciate(ZYLUnicodeString(), features);
    } else {
      // A copy of the reference: its instance re-based on the reference's
      // own reference, keeping the reference's values.
      const ZYLISpecObject_var copy(
          static_cast<ZYLISpecObject*>(InstanciateForCopy(ZYLISpecObject_var(iReference), ZYLUnicodeString(),
                                                          ZYLHandler<ZYLIContainer>(applicative.Get()),
                                                          "ZYLISpecObject")),
          ZYLAdopt);
      extension = copy ? copy->GetSpecObject() : nullptr;
    }
  } catch (ZYLErrorException&) {
    // Only ZYLErrorException becomes a status here; another exception type passes on to the
    // caller.
    return E_FAIL;
  }
  if (!extension) return E_FAIL;
  // The link needs the attribute on the new extension; without it the step is skipped and the
  // answer is still S_OK.
  if (ZYLSpecAttribute* key = extension->GetAttrKeyPtr(ExtensionOfKey()))
    extension->SetExternalObject(key, feature, 0);
  return S_OK;
}

HRESULT ZYLESpecExtendable::DeactivateExtension(const char*, int) { return E_FAIL; }
HRESULT ZYLESpecExtendable::IsExtensionActive(const char*, const char*) { return E_FAIL; }

HRESULT ZYLESpecExtendable::QueryTopExtension(const IID&, void** oObject) {
  // Cleared before failing, so that a caller who ignores the status does not use a stale pointer.
  if (oObject) *oObject = nullptr;
  return E_UNEXPECTED;
}

HRESULT ZYLESpecExtendable::QueryAllExtensions(const IID&, ZYLListValZYLBaseUnknown_var** oList) {
  if (oList) *oList = nullptr;
  return E_UNEXPECTED;
}
