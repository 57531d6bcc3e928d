// ZYLIExtendable for every feature (data extension of the late type
// "ZYLSpecObject"): activating an extension makes an extension feature of
// the given extension type in the applicative container (of the feature's
// document) named by the stream identifier, and points its "_ExtensionOf"
// at the feature. Existing extensions are not looked for: every activation
// makes a new one.
//
// Statuses: ActivateExtension S_OK when an extension feature was made,
// E_FAIL otherwise (no document, compound or applicative container, no
// startup of the type there, a creation that failed); the other operations
// answer E_FAIL (DeactivateExtension, IsExtensionActive) or E_UNEXPECTED
// (QueryTopExtension, QueryAllExtensions).
// Traces: the entry on "SpecError", the exit and a missing applicative
// container on "SpecExt".
// Lifetime: no data.
#ifndef ZYLESpecExtendable_h
#define ZYLESpecExtendable_h

#include "ZYLIFeatExtensions.h"

class ZYLSpecObject;

class ZYLESpecExtendable : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLESpecExtendable();
  ~ZYLESpecExtendable() override;

  // iFlag is not used.
  HRESULT ActivateExtension(const char* iExtensionType, const char* iStreamId, int iFlag);
  HRESULT DeactivateExtension(const char* iExtensionType, int iFlag);
  HRESULT IsExtensionActive(const char* iExtensionType, const char* iStreamId);
  HRESULT QueryTopExtension(const IID& iIID, void** oObject);
  HRESULT QueryAllExtensions(const IID& iIID, ZYLListValZYLBaseUnknown_var** oList);

  // The activation itself. With iReference, the extension feature is a
  // copy of that feature (its data included) instead of an instance of the
  // type's startup; a missing type name is then the reference's type and a
  // missing stream identifier the user identifier of its container.
  HRESULT ActivateExtension_Impl(const char* iExtensionType, const char* iStreamId, ZYLSpecObject* iReference);

 private:
  ZYLSpecObject* Feature() const;
};

#endif
