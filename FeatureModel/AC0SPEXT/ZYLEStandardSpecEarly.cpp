/*
 * Gives compact features fixed failures for the standard interface, without reading the feature,
 * and defines the empty ZYLESpecStandard base.
 */
#include "ZYLEStandardSpecEarly.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLEStandardSpecEarly, ZYLBaseUnknown, ZYLDataExtension, "ZYLEarlySpecAttr", "VuzuzeDadarOrurivi");
// The interface is defined in ZYLEStandardSpecObject.cpp; this line only adds another
// implementation of it.
ZYLBindInterface(ZYLIStandard, ZYLEStandardSpecEarly);
ZYLImplementClass(ZYLESpecStandard, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VuzuzeDadarOrurivi");

ZYLEStandardSpecEarly::ZYLEStandardSpecEarly() = default;
ZYLEStandardSpecEarly::~ZYLEStandardSpecEarly() = default;

HRESULT ZYLEStandardSpecEarly::GetOrigin(const IID&, void** oObject) {
  if (oObject) *oObject = nullptr;
  return E_FAIL;
}
HRESULT ZYLEStandardSpecEarly::GetOriginContext(ZYLUnicodeString&) { return E_FAIL; }
HRESULT ZYLEStandardSpecEarly::GetCreationTime(ZYLTime&) { return E_FAIL; }
HRESULT ZYLEStandardSpecEarly::GetLastModifTime(ZYLTime&) { return E_FAIL; }
HRESULT ZYLEStandardSpecEarly::IsSynchronized() { return E_FAIL; }
// Being neither 0 nor 1, this answer keeps the feature out of ListReferences; being different from
// E_UNEXPECTED, it keeps FindOrCreateFrom from marking it.
HRESULT ZYLEStandardSpecEarly::IsLocal() { return E_FAIL; }

ZYLESpecStandard::ZYLESpecStandard() = default;
ZYLESpecStandard::~ZYLESpecStandard() = default;
