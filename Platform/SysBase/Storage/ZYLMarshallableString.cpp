/*
 * Writes and reads text objects as archive records, with one template body serving both text
 * classes. The specializations supply what differs: the class name in the archive and the concrete
 * object to create. Writing and reading must keep the same order: identity, text, end.
 */
#include "ZYLMarshallableString.h"

#include "ZYLMarshallableCorba.h"

template <>
const char* ZYLMarshallableText<ZYLString>::ArchiveClassName() {
  return "ZYLString";
}

template <>
const char* ZYLMarshallableText<ZYLUnicodeString>::ArchiveClassName() {
  return "ZYLUnicodeString";
}

template <>
ZYLMarshallableText<ZYLString>* ZYLMarshallableText<ZYLString>::NewText() {
  return new ZYLStringObject();
}

template <>
ZYLMarshallableText<ZYLUnicodeString>* ZYLMarshallableText<ZYLUnicodeString>::NewText() {
  return new ZYLUnicodeStringObject();
}

template <class Text>
int ZYLMarshallableText<Text>::Marshalling(ZYLMarshalHandle iHandle, int iFlag) {
  // 0 means either a back-reference, which is complete as it stands, or a failure; in neither case
  // may a text or end record follow.
  if (ZYLMakeMarshalIdent(iHandle, iFlag, ArchiveClassName(), this) == 0) return 0;
  ZYLMarshal archive(1);
  if (SUCCEEDED(archive.GetMarshalArchive(iHandle))) archive << _text;
  ZYLMakeMarshalEnd(ArchiveClassName(), this, iHandle);
  return 0;
}

template <class Text>
ZYLBaseUnknown* ZYLMarshallableText<Text>::Unmarshalling(ZYLMarshalHandle iHandle, ZYLBaseUnknown* iObject,
                                                          int iFlag) {
  auto* target = dynamic_cast<ZYLMarshallableText<Text>*>(iObject);
  // An object of another class is refused before anything is read, so the archive position does
  // not move.
  if (iObject && !target) return nullptr;
  ZYLMarshalIdent ident;
  if (ZYLBaseUnknown* known = ZYLCreateBegin(iHandle, iFlag, target, nullptr, &ident)) {
    // A back-reference must name a text of the same class.
    if (dynamic_cast<ZYLMarshallableText<Text>*>(known)) return known;
    known->Release();
    return nullptr;
  }
  if (ident._number == 0) return nullptr;
  ZYLBaseUnknown* fresh = nullptr;
  if (!target) {
    target = NewText();
    fresh = target;
    // ZYLCreateBegin already registered an object passed in; only a new one still needs it.
    CreateUnmarshalIdent(ident, fresh);
  }
  ZYLMarshal archive(2);
  archive.GetMarshalArchive(iHandle);
  archive >> target->_text;
  // Extraction returns no status, so a text that could not be read shows up here. An object passed
  // in stays with its caller, though its text may have changed.
  if (FAILED(ZYLMakeUnmarshalEnd(iHandle))) {
    if (fresh) fresh->Release();
    return nullptr;
  }
  return target;
}

template class ZYLMarshallableText<ZYLString>;
template class ZYLMarshallableText<ZYLUnicodeString>;

ZYLImplementClass(ZYLStringObject, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBase");
ZYLImplementClass(ZYLUnicodeStringObject, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBase");
ZYLBindInterface(ZYLMarshallableCorba, ZYLStringObject);
ZYLBindInterface(ZYLMarshallableCorba, ZYLUnicodeStringObject);
