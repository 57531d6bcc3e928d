// The platform's texts as marshallable objects, for records that refer to a
// text: ZYLStringObject (class name "ZYLString" in an archive) and
// ZYLUnicodeStringObject ("ZYLUnicodeString"). Both answer
// ZYLMarshallableCorba, so ZYLMarshalReference writes them; a reader that
// meets either class name makes the object and calls its Unmarshalling.
// Record: identity record, the text ('c' item), end record.
#ifndef ZYLMarshallableString_h
#define ZYLMarshallableString_h

#include "ZYLBaseUnknown.h"
#include "ZYLMarshal.h"
#include "ZYLString.h"
#include "ZYLUnicodeString.h"

template <class Text>
class ZYLMarshallableText : public ZYLBaseUnknown {
 public:
  ZYLMarshallableText() = default;
  explicit ZYLMarshallableText(const Text& iText) : _text(iText) {}

  const Text& GetText() const { return _text; }
  void SetText(const Text& iText) { _text = iText; }

  // As ZYLMarshallableCorba: writes the record; 0.
  int Marshalling(ZYLMarshalHandle iHandle, int iFlag);
  // Reads a record whose class name was read, into iObject (an object of
  // the same class) or a new one; null on failure.
  ZYLBaseUnknown* Unmarshalling(ZYLMarshalHandle iHandle, ZYLBaseUnknown* iObject, int iFlag);

  // Class name in an archive.
  static const char* ArchiveClassName();

 private:
  static ZYLMarshallableText* NewText();

  Text _text;
};

class ZYLStringObject : public ZYLMarshallableText<ZYLString> {
  ZYLDeclareClass;

 public:
  using ZYLMarshallableText<ZYLString>::ZYLMarshallableText;
};

class ZYLUnicodeStringObject : public ZYLMarshallableText<ZYLUnicodeString> {
  ZYLDeclareClass;

 public:
  using ZYLMarshallableText<ZYLUnicodeString>::ZYLMarshallableText;
};

template <>
const char* ZYLMarshallableText<ZYLString>::ArchiveClassName();
template <>
const char* ZYLMarshallableText<ZYLUnicodeString>::ArchiveClassName();
template <>
ZYLMarshallableText<ZYLString>* ZYLMarshallableText<ZYLString>::NewText();
template <>
ZYLMarshallableText<ZYLUnicodeString>* ZYLMarshallableText<ZYLUnicodeString>::NewText();
extern template class ZYLMarshallableText<ZYLString>;
extern template class ZYLMarshallableText<ZYLUnicodeString>;

#endif
