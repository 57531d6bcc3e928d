/*
 * Reads one property value back from a marshalling handle, as an object or as a text. Both entry
 * points take the class name off the handle first, and that name decides how the rest of the
 * record is read: as a text object, through the class's marshalling interface, or by creating an
 * object and unserializing it. Each step continues where the last one stopped, so their order is
 * fixed.
 */
#include "ZYLPropertyMarshalling.h"

#include "ZYLMarshallableCorba.h"
#include "ZYLMarshallableString.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Only the first 9 characters count, so a longer name that begins the same way matches too.
// "ZYLUnicodeString" does not: it differs at the fourth character.
bool IsStringClass(const char* iName) { return std::strncmp(iName, "ZYLString", 9) == 0; }
bool IsUnicodeStringClass(const char* iName) { return std::strncmp(iName, "ZYLUnicodeString", 16) == 0; }

// Reads a text object's record (its class name read) through a fresh object.
template <class Text>
ZYLBaseUnknown* ReadTextObject(ZYLMarshalHandle iHandle) {
  auto* text = new Text();
  ZYLBaseUnknown* read = text->Unmarshalling(iHandle, text, 0);
  // A back-reference answers the object read before: ours is not needed.
  if (read != text) text->Release();
  return read;
}

// The record of class iName, whose class name was read.
ZYLBaseUnknown* ReadNamedObject(ZYLMarshalHandle iHandle, const char* iName, bool& oKnownClass) {
  // Stays true when the class is known but its record fails to read, so a null result alone does
  // not mean an unknown class.
  oKnownClass = true;
  if (IsStringClass(iName)) return ReadTextObject<ZYLStringObject>(iHandle);
  if (IsUnicodeStringClass(iName)) return ReadTextObject<ZYLUnicodeStringObject>(iHandle);
  ZYLMarshallableCorba_var marshallable;
  if (SUCCEEDED(ZYLQueryInterfaceOnClass(iName, IID_ZYLMarshallableCorba,
                                         reinterpret_cast<void**>(marshallable.Out()))) &&
      marshallable)
    return marshallable->Unmarshalling(iHandle, nullptr, 0);
  ZYLCreateCorba_var creator;
  if (FAILED(ZYLQueryInterfaceOnClass(iName, IID_ZYLCreateCorba, reinterpret_cast<void**>(creator.Out()))) ||
      !creator) {
    oKnownClass = false;
    return nullptr;
  }
  int kind = 0;
  // The reading protocol hands the caller the made object's reference.
  ZYLBaseUnknown* made = creator->CreateCorbaObject(&kind);
  // With kind -1 the object is returned as made, without Unserialize being called on it.
  if (!made || kind == -1) return made;
  ZYLSerialize_var serialize(made);
  if (!serialize || FAILED(serialize->Unserialize(iHandle))) {
    made->Release();
    return nullptr;
  }
  return made;
}

// Null means the name could not be read; otherwise the buffer is freed with delete[] when the
// pointer goes.
std::unique_ptr<char[]> ReadClassName(ZYLMarshalHandle iHandle) {
  char* name = nullptr;
  int32_t length = 0;
  if (FAILED(ZYLUnmarshalGetClassName(iHandle, &name, &length))) return nullptr;
  return std::unique_ptr<char[]>(name);
}

}  // namespace

HRESULT ZYLUnmarshalPropertyReference(ZYLMarshalHandle iHandle, const char* iOwner, ZYLBaseUnknown*& oObject) {
  oObject = nullptr;
  std::unique_ptr<char[]> name = ReadClassName(iHandle);
  if (!name) return E_FAIL;
  // A null reference is a valid value: the answer is S_OK with oObject null, so callers must test
  // both.
  if (std::strcmp(name.get(), ZYLMarshalNullClass) == 0) return S_OK;
  bool known = true;
  oObject = ReadNamedObject(iHandle, name.get(), known);
  if (oObject) return S_OK;
  if (!known) {
    std::printf("UnmarshalReference NULL Unmarshal Pointer\n");
    std::printf("UnmarshalReference Unknown Interface: %s\n", iOwner ? iOwner : "");
  }
  return E_FAIL;
}

// oText is assigned only on success; after a failure it keeps its former value.
HRESULT ZYLUnmarshalPropertyText(ZYLMarshalHandle iHandle, const char* iOwner, ZYLUnicodeString& oText) {
  std::unique_ptr<char[]> name = ReadClassName(iHandle);
  if (!name) return E_FAIL;
  if (IsStringClass(name.get()) || IsUnicodeStringClass(name.get())) {
    ZYLUnicodeString text;
    if (FAILED(ZYLUnmarshalCallAg(iHandle, &text))) return E_FAIL;
    oText = text;
    return S_OK;
  }
  // Another class: only a record that gives a text can stand for the item.
  bool known = true;
  const ZYLBaseUnknown_var object(ReadNamedObject(iHandle, name.get(), known), ZYLAdopt);
  HRESULT status = E_FAIL;
  if (auto* unicode = dynamic_cast<ZYLUnicodeStringObject*>(object.Get())) {
    oText = unicode->GetText();
    status = S_OK;
  } else if (auto* text = dynamic_cast<ZYLStringObject*>(object.Get())) {
    oText = ZYLUnicodeString(text->GetText().Std().c_str(), static_cast<int>(text->GetText().Std().size()));
    status = S_OK;
  }
  // Also reached when no object was read, since dynamic_cast of a null pointer gives null.
  if (FAILED(status)) {
    std::printf("UnmarshalAggregate DL_uuname_class:%s\n", name.get());
    std::printf("UnmarshalAggregateNULL pointer");
    std::printf("Unknown Unmarshalling Interface: %s\n", iOwner ? iOwner : "");
  }
  return status;
}
