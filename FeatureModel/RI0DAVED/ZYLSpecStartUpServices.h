// Startup services.
#ifndef ZYLSpecStartUpServices_h
#define ZYLSpecStartUpServices_h

#include "ZYLTypes.h"
#include "ZYLUnicodeString.h"

class ZYLISpecObject;

// The name of the message resource of the catalog that holds the feature's
// startup: the catalog document's file name without its extension, followed
// by "NLS" (Sample.ZYLfct gives SampleNLS), and S_OK. E_FAIL without
// startup or document, or when the file name has no extension (the name is
// then the whole file name).
HRESULT ZYLSpecResourceFile(const ZYLISpecObject* iFeature, ZYLUnicodeString& oName);
// The same from the storage name of the catalog document; a name of any
// length is split.
HRESULT ZYLSpecResourceName(const ZYLUnicodeString& iStorageName, ZYLUnicodeString& oName);

class ZYLBaseUnknown;
class ZYLFeatContainer;

// A light instance of iReference (see ZYLSpecObject::IsLightInstance) named
// iName in iContainer (null: the reference's), answered as a new reference
// to its interface iIID; null when iReference is no feature or the instance
// does not answer iIID.
ZYLBaseUnknown* InstanciateLight(ZYLISpecObject* iReference, const ZYLUnicodeString& iName,
                                 ZYLFeatContainer* iContainer, const IID& iIID);

#endif
