// Property records of the feature stream.
#include "CORBAAny.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLSpecNewStream.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"
#include "ZYLSpecPrivateServices.h"

namespace {

// The least bytes one property takes: a name and a kind.
constexpr uint32_t kLeastPropertyBytes = 2;

}  // namespace

// Writes the kind as an integer, then the value in the form of that kind. ReadAny depends on this
// order, since the kind alone tells it what to take next, so a kind added or changed here needs
// the same change there.
void ZYLSpecNewStream::WriteAny(const CORBAAny& iValue) {
  switch (iValue.type()) {
    case CORBAAny::tk_short: {
      int16_t v = 0;
      iValue >> v;
      WriteInt(CORBAAny::tk_short);
      return WriteInt(v);
    }
    case CORBAAny::tk_long: {
      int32_t v = 0;
      iValue >> v;
      WriteInt(CORBAAny::tk_long);
      return WriteInt(v);
    }
    case CORBAAny::tk_ushort: {
      uint16_t v = 0;
      iValue >> v;
      WriteInt(CORBAAny::tk_ushort);
      return WriteInt(v);
    }
    case CORBAAny::tk_ulong: {
      uint32_t v = 0;
      iValue >> v;
      WriteInt(CORBAAny::tk_ulong);
      // The bits go out as a signed integer: 4294967295 is written as -1, and the cast to uint32_t
      // in ReadAny turns -1 back into 4294967295.
      return WriteInt(static_cast<int32_t>(v));
    }
    case CORBAAny::tk_boolean: {
      uint8_t v = 0;
      iValue >> CORBAAny::to_boolean(v);
      WriteInt(CORBAAny::tk_boolean);
      return WriteInt(v);
    }
    case CORBAAny::tk_double: {
      double v = 0;
      iValue >> v;
      WriteInt(CORBAAny::tk_double);
      return WriteDouble(v);
    }
    case CORBAAny::tk_string:
    case CORBAAny::tk_unicode: {
      // A Unicode string goes as a string: its text comes back.
      ZYLUnicodeString v;
      iValue >> v;
      WriteInt(CORBAAny::tk_string);
      return WriteString(v);
    }
    case CORBAAny::tk_octets: {
      _SEQUENCE_octet v;
      iValue >> v;
      WriteInt(CORBAAny::tk_octets);
      return WriteBinary(v.buffer(), v.length());
    }
    default:
      // Only the kind is written here, so ReadAny must take nothing more for such a kind, or the
      // next property would be read out of step.
      return WriteInt(iValue.type());
  }
}

// Returns 0 once the stream has failed. oValue may then already hold a value made from the failed
// read, so the result or Failed() has to be tested before it is used, as ReadProperties does.
int ZYLSpecNewStream::ReadAny(CORBAAny& oValue) {
  const int32_t kind = ReadInt();
  if (Failed()) return 0;
  switch (kind) {
    case CORBAAny::tk_short:
      oValue = CORBAAny(static_cast<int16_t>(ReadInt()));
      break;
    case CORBAAny::tk_long:
      oValue = CORBAAny(static_cast<int32_t>(ReadInt()));
      break;
    case CORBAAny::tk_ushort:
      oValue = CORBAAny(static_cast<uint16_t>(ReadInt()));
      break;
    case CORBAAny::tk_ulong:
      oValue = CORBAAny(static_cast<uint32_t>(ReadInt()));
      break;
    case CORBAAny::tk_boolean: {
      CORBAAny value;
      // A nonzero integer counts as true, so 1 and 7 give the same boolean.
      value << CORBAAny::from_boolean(static_cast<uint8_t>(ReadInt() != 0));
      oValue = value;
      break;
    }
    case CORBAAny::tk_double:
      oValue = CORBAAny(ReadDouble());
      break;
    case CORBAAny::tk_string: {
      ZYLUnicodeString text;
      ReadString(text);
      oValue = CORBAAny(text.ConvertToChar());
      break;
    }
    case CORBAAny::tk_octets: {
      uint32_t size = 0;
      const uint8_t* bytes = ReadBinary(size);
      CORBAAny value;
      value << _SEQUENCE_octet(size, bytes);
      oValue = value;
      break;
    }
    default:
      // Kinds without stored value (a bare Unicode string, an interface)
      // read back empty.
      oValue = CORBAAny();
      break;
  }
  return Failed() ? 0 : 1;
}

void ZYLSpecNewStream::WriteProperties(ZYLBaseUnknown* iObject) {
  ZYLIProperty_var properties = iObject ? ZYLIProperty_var(iObject) : ZYLIProperty_var();
  // No object, or one without ZYLIProperty, is written as a count of 0, which ReadProperties takes
  // as an empty set.
  if (!properties) return WriteInt(0);
  const _SEQUENCE_Property all = properties->get_all_properties();
  WriteInt(static_cast<int32_t>(all.length()));
  for (uint32_t i = 0; i < all.length(); ++i) {
    WriteString(all[i].name);
    WriteAny(all[i].value);
  }
}

namespace {

// Raises the flag that properties are being read for one record, lowered
// on every exit.
class ReadingProperties {
 public:
  // The flag is static, shared by the whole process, so its earlier value is kept rather than
  // assumed to be 0.
  ReadingProperties() : _kept(ZYLSpecObjectExt::_readingProperties) { ZYLSpecObjectExt::_readingProperties = 1; }
  // With nested reads the inner guard keeps 1 and puts 1 back; only the outer one, which kept 0,
  // lowers the flag.
  ~ReadingProperties() { ZYLSpecObjectExt::_readingProperties = _kept; }
  ReadingProperties(const ReadingProperties&) = delete;
  ReadingProperties& operator=(const ReadingProperties&) = delete;

 private:
  int _kept;
};

}  // namespace

// Counterpart of WriteProperties. Returns 0 when the stream failed; the properties defined before
// the failure stay on the object.
int ZYLSpecNewStream::ReadProperties(ZYLBaseUnknown* iObject) {
  const int32_t count = ReadCount(kLeastPropertyBytes);
  // A feature that is not compact keeps the reserved properties
  // ("OwnerName", "CreationDate", "Identifier") itself.
  auto* feature = dynamic_cast<ZYLSpecObject*>(iObject);
  // With the pointer cleared, reserved names of such a feature go through define_property like
  // other names.
  if (feature && feature->IsEarly()) feature = nullptr;
  ZYLIProperty_var properties = iObject ? ZYLIProperty_var(iObject) : ZYLIProperty_var();
  // The properties read are no change to undo.
  ReadingProperties reading;
  // A property that has no receiver is still read in full and then dropped, which keeps the stream
  // in step for the record that follows.
  for (int32_t i = 0; i < count && !Failed(); ++i) {
    ZYLUnicodeString name;
    CORBAAny value;
    ReadString(name);
    ReadAny(value);
    // Leaves before a half-read name or value can reach the object.
    if (Failed()) break;
    if (feature && IsReservedPropertyName(name))
      feature->SetPropertyAfterLoad(new Property{name, value});
    else if (properties)
      properties->define_property(name, value);
  }
  return Failed() ? 0 : 1;
}
