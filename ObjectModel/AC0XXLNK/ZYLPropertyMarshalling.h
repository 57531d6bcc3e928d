// Helpers shared by the marshalling extensions of the persistent properties
// (storage property, link table, octet array): the long-lived archives an
// extension works through, and the reading of a reference or of a text item
// in a property record.
#ifndef ZYLPropertyMarshalling_h
#define ZYLPropertyMarshalling_h

#include "ZYLMarshal.h"

#include "ZYLBaseUnknown.h"
class ZYLUnicodeString;

// The writing (mode 1) or reading (mode 2) archive of the extension class
// Ext, made on first use and kept until the library is unloaded; it takes
// over the state of iHandle. Null when the handle is not an open archive of
// that direction. One property stream at a time: not reentrant for one Ext.
template <class Ext, int Mode>
ZYLMarshal* ZYLExtensionArchive(ZYLMarshalHandle iHandle) {
  static_assert(Mode == 1 || Mode == 2, "extension archives write in mode 1 and read in mode 2");
  static ZYLMarshal archive(Mode);
  return SUCCEEDED(archive.GetMarshalArchive(iHandle)) ? &archive : nullptr;
}

// Begins reading a record of class T (its class name read) into iObject, a
// T or null. True when the items follow: oTarget is iObject as a T (null
// when a new object is to be made) and oIdent the record's identifier.
// False otherwise, with oKnown the T read before for a back-reference
// (counted) or null on failure (iObject of another class included).
template <class T>
bool ZYLBeginPropertyRecord(ZYLMarshalHandle iHandle, ZYLBaseUnknown* iObject, int iFlag, T*& oTarget,
                            ZYLMarshalIdent& oIdent, ZYLBaseUnknown*& oKnown) {
  oKnown = nullptr;
  oTarget = dynamic_cast<T*>(iObject);
  if (iObject && !oTarget) return false;
  if (ZYLBaseUnknown* known = ZYLCreateBegin(iHandle, iFlag, oTarget, nullptr, &oIdent)) {
    if (dynamic_cast<T*>(known)) {
      oKnown = known;
    } else {
      known->Release();
    }
    return false;
  }
  return oIdent._number != 0;
}

// Reads the reference that comes next in a property record: "__NULL_POINTER"
// gives S_OK with a null object; a text class gives a text object; any other
// class is read through its marshalling extension, or made by its creation
// interface and filled through its serialization. S_OK with a counted object
// (the caller releases it) or null; E_FAIL when the reference cannot be read
// (iOwner names the record in the message printed then).
HRESULT ZYLUnmarshalPropertyReference(ZYLMarshalHandle iHandle, const char* iOwner, ZYLBaseUnknown*& oObject);

// The same, reading into T: a reference to an object of another class is
// refused (E_FAIL) and let go.
template <class T>
HRESULT ZYLUnmarshalPropertyReference(ZYLMarshalHandle iHandle, const char* iOwner, T*& oObject) {
  oObject = nullptr;
  ZYLBaseUnknown* object = nullptr;
  const HRESULT status = ZYLUnmarshalPropertyReference(iHandle, iOwner, object);
  if (FAILED(status) || !object) return status;
  oObject = dynamic_cast<T*>(object);
  if (oObject) return S_OK;
  object->Release();
  return E_FAIL;
}

// Reads a text item of a property record: an aggregate of class "ZYLString"
// or "ZYLUnicodeString" (or a reference to a text object of another class).
// E_FAIL when none can be read; oText is then unchanged.
HRESULT ZYLUnmarshalPropertyText(ZYLMarshalHandle iHandle, const char* iOwner, ZYLUnicodeString& oText);

#endif
