/*
 * Resolves a binary name from its front: the first byte selects a refusal, the base context's own
 * resolution or the feature path. The feature path reads a number, gets the instance through the
 * container's plug and hands the remaining bytes to that feature's naming context.
 */
#include "ZYLNamingCont.h"

#include "ZYLIFeatPlug.h"
#include "ZYLILinkableObject.h"
#include "ZYLLinkBinder.h"
#include "ZYLMOBinaryNames.h"
#include "ZYLMOPlug.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

ZYLImplementClass(ZYLNamingCont, ZYLMONamingContext, ZYLDataExtension, ZYLMOFeatContType, "VuzuzeDadarOrurivi");
ZYLBindInterface(ZYLINamingContext, ZYLNamingCont);

ZYLNamingCont::ZYLNamingCont() = default;
ZYLNamingCont::~ZYLNamingCont() = default;

ZYLBaseUnknown* ZYLNamingCont::GetObject(const ZYLUnicodeString&, const char*, ZYLIBindParameters*) { return nullptr; }

ZYLBaseUnknown* ZYLNamingCont::GetObject_B(const _SEQUENCE_octet& iName, const char* iInterfaceName,
                                           ZYLIBindParameters* iParameters) {
  // Lives until the call returns, so it still counts while the nested GetObject_B at the end runs.
  // The empty-name test must precede the read of byte 0.
  const ZYLMONameDepth depth;
  if (iName.length() == 0 || !depth.Allowed()) return nullptr;
  const uint8_t tag = iName[0];
  if (tag == ZYLFeatContNameReserved) {
    ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, " GetObject_B on ZYLFeatCont : type 0x0a not yet implemented\n");
    return nullptr;
  }
  if (tag != ZYLFeatContNameFeature) return ZYLMONamingContext::GetObject_B(iName, iInterfaceName, iParameters);
  // No complete number: nothing is designated.
  if (iName.length() < ZYLFeatContFeatureNameLength) return nullptr;
  // Bytes 09 2C 01 00 00 give 0x0000012C, feature 300.
  const auto number = static_cast<int32_t>(ZYLMOReadNumber(iName, 1));
  const int16_t load = ZYLLoadProhibited(iParameters) ? 0 : 1;
  ZYLIFeatPlug_var plug(GetImpl(0));
  ZYLSpecObject* feature = plug ? plug->RetrieveInstanceFromNumber(number, load) : nullptr;
  if (!feature) return nullptr;
  // Exactly five bytes designate the feature itself. An eight-byte name passes its last three
  // bytes on, with the same parameters, so a load prohibition holds further down.
  if (iName.length() == ZYLFeatContFeatureNameLength) return ZYLMOQueryByName(feature, iInterfaceName);
  ZYLINamingContext_var context(feature);
  if (!context) return nullptr;
  return context->GetObject_B(ZYLMONameRest(iName, ZYLFeatContFeatureNameLength), iInterfaceName, iParameters);
}

_SEQUENCE_ZYLBaseUnknown_ptr* ZYLNamingCont::ListNamedObjects(const char*) { return new _SEQUENCE_ZYLBaseUnknown_ptr; }

HRESULT ZYLNamingCont::ListNamedObjectsHere(const char*, _SEQUENCE_ZYLBaseUnknown_ptr&) { return 0; }

_SEQUENCE_octet ZYLNamingCont::GetRelativeName_B(ZYLBaseUnknown*, const char*) { return _SEQUENCE_octet(); }
