/*
 * Turns a list of named property sets into one block of bytes and back. WriteAll walks the name
 * and set lists in step and writes the values only of sets without ZYLIPersistStorage. Nothing in
 * the bytes marks that choice, so ReadAll creates each set from its name and asks the same
 * question before it reads on. WriteAny and ReadAny are mirror images that call themselves for
 * sequences. SetProperties must come before WriteAll, and ReadAll needs an area, from
 * SetStreamArea or an earlier WriteAll.
 */
#include "ZYLPropertySetStream.h"

#include "ZYLObject.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLStreamDefinition.h"

#include <cstring>
#include <exception>
#include <string>
#include <unordered_set>

namespace {
// Fewest bytes that one element can take: a set entry (its name length), a
// property (name length and kind), a value of a sequence (its kind).
constexpr uint32_t kSetEntryBytes = 2;
constexpr uint32_t kPropertyBytes = 2 + 4;
constexpr uint32_t kValueBytes = 4;

// A set's name is the name of its late type: a text of its own, without
// null characters.
bool IsSetName(const ZYLUnicodeString& iName) {
  // ReadAll builds the set from a C string, so a name with a null character inside would be cut
  // there and come back as another name.
  return !iName.IsEmpty() && iName.Std().find('\0') == std::string::npos;
}

// Holds only while the position is not past the length; otherwise the unsigned difference would
// wrap to a huge number.
uint32_t Remaining(const ZYLStreamDefinition& iStream) { return iStream.GetLength() - iStream.GetCurrentPosition(); }

// Copies sizeof(T) bytes blindly, so the caller must choose T by the kind of the value.
template <class T>
T StoredNumber(const CORBAAny& iValue) {
  T number{};
  if (const void* data = iValue.value()) std::memcpy(&number, data, sizeof(T));
  return number;
}

// The read method comes in as a member pointer, and T decides the kind that the value gets. oValue
// stays untouched when the stream is too short.
template <class T>
int ReadNumber(ZYLStreamDefinition& ioStream, CORBAAny& oValue, int (ZYLStreamDefinition::*iRead)(T&)) {
  T number{};
  if (!(ioStream.*iRead)(number)) return 0;
  oValue = CORBAAny(number);
  return 1;
}

// The next iCount bytes of the stream, or null when fewer remain.
const uint8_t* TakeBytes(ZYLStreamDefinition& ioStream, uint32_t iCount) {
  // Compared with what remains rather than added to the position, so a huge count cannot overflow:
  // with 10 bytes left, 0xFFFFFFFF is refused at once.
  if (iCount > Remaining(ioStream)) return nullptr;
  // Points into the stream's own buffer, without a copy, and must be taken before the position
  // moves on.
  const uint8_t* bytes = static_cast<const uint8_t*>(ioStream.GetBuffer()) + ioStream.GetCurrentPosition();
  ioStream.Advance(iCount);
  return bytes;
}
}  // namespace

// The result is dropped; the call just makes the static marker be computed early.
ZYLPropertySetStream::ZYLPropertySetStream() { ByteOrderMarker(); }

ZYLPropertySetStream::~ZYLPropertySetStream() = default;

uint8_t ZYLPropertySetStream::ByteOrderMarker() {
  // Computed once: the first byte in memory of the 16-bit number 1 is 1 on a little-endian machine
  // and 0 on a big-endian one.
  static const uint8_t marker = [] {
    const uint16_t probe = 1;
    uint8_t first = 0;
    std::memcpy(&first, &probe, 1);
    return static_cast<uint8_t>(first == 1 ? 1 : 0);
  }();
  return marker;
}

const char* ZYLPropertySetStream::StreamName() { return "\x03" "ZYLPropertySets"; }

HRESULT ZYLPropertySetStream::SetProperties(ZYLListValZYLBaseUnknown_var* iSets, ZYLListValZYLUnicodeString* iNames) {
  if (!iSets || !iNames || iSets->Size() != iNames->Size()) return E_FAIL;
  _sets = iSets;
  _names = iNames;
  return S_OK;
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

ZYLStreamArea* ZYLPropertySetStream::WriteAll() {
  if (!_names || !_sets) return nullptr;
  const int count = _names->Size();
  ZYLOMTrace(TraceProperty, "\n ZYLPropertySetStream::WriteAll ");
  ZYLOMTrace(TraceProperty, "\n Nb Of Properties To Save = %d ", count);
  // The lists belong to the caller and may have changed since SetProperties compared them.
  if (_sets->Size() != count) return nullptr;
  try {
    ZYLStreamDefinition stream;
    WriteHeader(stream);
    stream.WriteULong(static_cast<uint32_t>(count));
    // Positions in these lists start at 1, unlike the sequences below, which start at 0.
    for (int i = 1; i <= count; ++i) {
      const ZYLUnicodeString& name = (*_names)[i];
      ZYLOMTrace(TraceProperty, "\n Write Property Set %s", name.ConvertToChar());
      if (!IsSetName(name) || !stream.WriteUnicode(name)) return nullptr;
      ZYLBaseUnknown* set = (*_sets)[i].Get();
      ZYLIProperty_var handler(set);
      ZYLIPersistStorage_var persistent(set);
      // A set that stores itself adds its name alone. For a null handler WriteProperties still
      // writes a count of 0, because the reader expects a count there.
      if (!persistent && !WriteProperties(stream, handler)) return nullptr;
    }
    auto* area = new ZYLStreamArea();
    area->length(stream.GetLength());
    // The bytes pass to the area here, so they outlive the local stream.
    area->Put(stream.GiveBuffer());
    // The caller owns this area. Once it is deleted, ReadAll needs a new one from SetStreamArea
    // first.
    _area = area;
    return area;
  } catch (const std::exception& e) {
    ZYLOMTrace(TraceProperty, "\n ZYLPropertySetStream::WriteAll failed: %s", e.what());
    return nullptr;
  }
}

void ZYLPropertySetStream::WriteHeader(ZYLStreamDefinition& ioStream) {
  // The marker goes first and is a single byte, so it reads the same in either byte order and can
  // settle the order of the numbers after it.
  ioStream.WriteUChar(ByteOrderMarker());
  ioStream.WriteUShort(_version);
}

int ZYLPropertySetStream::WriteProperties(ZYLStreamDefinition& ioStream, ZYLIProperty* iSet) {
  if (!iSet) {
    ioStream.WriteULong(0u);
    return 1;
  }
  const _SEQUENCE_Property properties = iSet->get_all_properties();
  ioStream.WriteULong(properties.length());
  for (uint32_t i = 0; i < properties.length(); ++i) {
    const Property& property = properties[i];
    ZYLOMTrace(TraceProperty, "\n Write Property  %s", property.name.ConvertToChar());
    ZYLOMTrace(TraceProperty, "  of type  %d", static_cast<int>(property.value.type()));
    if (!ioStream.WriteUnicode(property.name) || !WriteAny(ioStream, property.value)) return 0;
  }
  return 1;
}

// iDepth is 0 for the value of a property and grows by one per enclosing sequence: 64 still
// passes, 65 is refused. ReadAny has the same limit, so no value written here is too deep to be
// read.
int ZYLPropertySetStream::WriteAny(ZYLStreamDefinition& ioStream, const CORBAAny& iValue, int iDepth) {
  if (iDepth > MaxNesting) return 0;
  // The kind comes first because ReadAny has nothing else to tell it how many bytes follow.
  ioStream.WriteULong(static_cast<uint32_t>(iValue.type()));
  // A value with a kind and no data is written as zeros of its kind.
  switch (iValue.type()) {
    case CORBAAny::tk_short: ioStream.WriteShort(StoredNumber<int16_t>(iValue)); break;
    case CORBAAny::tk_long: ioStream.WriteLong(StoredNumber<int32_t>(iValue)); break;
    case CORBAAny::tk_ushort: ioStream.WriteUShort(StoredNumber<uint16_t>(iValue)); break;
    case CORBAAny::tk_ulong: ioStream.WriteULong(StoredNumber<uint32_t>(iValue)); break;
    case CORBAAny::tk_double: ioStream.WriteDouble(StoredNumber<double>(iValue)); break;
    case CORBAAny::tk_boolean: ioStream.WriteUChar(StoredNumber<uint8_t>(iValue)); break;
    case CORBAAny::tk_string: {
      const auto* text = static_cast<const char*>(iValue.value());
      if (text) ioStream.WriteString(text);
      else ioStream.WriteULong(0u);
      break;
    }
    case CORBAAny::tk_sequence: {
      const auto* values = static_cast<const _SEQUENCE_CORBAAny*>(iValue.value());
      const uint32_t count = values ? values->length() : 0u;
      ioStream.WriteULong(count);
      for (uint32_t i = 0; i < count; ++i)
        if (!WriteAny(ioStream, (*values)[i], iDepth + 1)) return 0;
      break;
    }
    case CORBAAny::tk_octets: {
      const auto* bytes = static_cast<const _SEQUENCE_octet*>(iValue.value());
      const uint32_t count = bytes ? bytes->length() : 0u;
      ioStream.WriteULong(count);
      if (count) ioStream.WriteUChar(bytes->buffer(), count);
      break;
    }
    // The length takes 4 bytes here, not 2 as for names, so a text value may be longer than 65,535
    // bytes.
    case CORBAAny::tk_unicode: {
      ZYLUnicodeString text;
      iValue >> text;
      const std::string& utf8 = text.Std();
      if (utf8.size() > UINT32_MAX) return 0;
      ioStream.WriteULong(static_cast<uint32_t>(utf8.size()));
      if (!utf8.empty()) ioStream.WriteUChar(reinterpret_cast<const uint8_t*>(utf8.data()), static_cast<uint32_t>(utf8.size()));
      break;
    }
    default: break;  // the kind alone
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

int ZYLPropertySetStream::ReadAll() {
  ZYLOMTrace(TraceProperty, "\n ZYLPropertySetStream::ReadAll ");
  if (!_area) return ReadNoArea;
  // An area without bytes counts as length 0 and so ends in ReadBadHeader.
  ZYLStreamDefinition stream(_area->Get(), _area->Get() ? _area->length() : 0u);
  if (!ReadHeader(stream)) return ReadBadHeader;

  // Lists made here belong to this object and go away with it.
  if (!_sets || !_names) {
    _ownSets = std::make_unique<ZYLListValZYLBaseUnknown_var>();
    _ownNames = std::make_unique<ZYLListValZYLUnicodeString>();
    _sets = _ownSets.get();
    _names = _ownNames.get();
  }
  // Emptied only after the header was read, so a bad header leaves the earlier contents in place.
  _sets->RemoveAll();
  _names->RemoveAll();

  uint32_t count = 0;
  // With 10 bytes left at most 5 sets can follow, so a damaged count is refused before the loop
  // starts.
  if (!stream.ReadULong(count) || count > Remaining(stream) / kSetEntryBytes) return ReadBadData;
  std::unordered_set<std::string> seen;
  for (uint32_t i = 0; i < count; ++i) {
    ZYLUnicodeString name;
    if (!stream.ReadUnicode(name)) return ReadBadData;
    if (!IsSetName(name)) {
      ZYLOMTrace(TraceProperty, "\n Property Set without a name");
      return ReadBadData;
    }
    if (!seen.insert(name.Std()).second) {
      ZYLOMTrace(TraceProperty, "\n Property Set %s read twice", name.ConvertToChar());
      return ReadBadData;
    }
    // The handler takes over the reference made by new, so the early return below releases the
    // object.
    const ZYLBaseUnknown_var set(new ZYLObject(name.ConvertToChar(), "ZYLPropertySet"), ZYLAdopt);
    // A name already taken by a late type of another kind makes no set.
    if (!set->IsAKindOf("ZYLPropertySet")) {
      ZYLOMTrace(TraceProperty, "\n %s is no property set", name.ConvertToChar());
      return ReadBadData;
    }
    _names->Append(name);
    ZYLOMTrace(TraceProperty, "\n Read Property Set %s", name.ConvertToChar());
    int read = 1;
    ZYLIPersistStorage_var persistent(set.Get());
    // The same test as in WriteAll. Reading values for a set that stores itself would take the
    // name of the next set for a count.
    if (!persistent) {
      ZYLIProperty_var handler(set.Get());
      read = ReadProperties(stream, handler);
    }
    // Appended even when the values failed, because the name is in its list already and both lists
    // must stay the same size. Such a set keeps the values defined before the damage.
    _sets->Append(set);
    if (!read) return ReadBadData;
  }
  return ReadDone;
}

int ZYLPropertySetStream::ReadHeader(ZYLStreamDefinition& ioStream) {
  uint8_t marker = 0;
  if (!ioStream.ReadUChar(marker)) return 0;
  // Must precede the first number wider than a byte. Version 1 from a little-endian writer is the
  // bytes 01 00, which a big-endian reader would take for 256 without the conversion.
  ioStream.SetConversion(marker != ByteOrderMarker() ? 1 : 0);
  uint16_t version = 0;
  if (!ioStream.ReadUShort(version)) return 0;
  // Stored only when complete, so GetVersion keeps its former value after a bad header.
  _version = version;
  return 1;
}

int ZYLPropertySetStream::ReadProperties(ZYLStreamDefinition& ioStream, ZYLIProperty* iSet) {
  uint32_t count = 0;
  // A property takes at least 6 bytes, so with 20 bytes left a count of 4 is refused.
  if (!ioStream.ReadULong(count) || count > Remaining(ioStream) / kPropertyBytes) return 0;
  for (uint32_t i = 0; i < count; ++i) {
    ZYLUnicodeString name;
    CORBAAny value;
    if (!ioStream.ReadUnicode(name) || !ReadAny(ioStream, value)) return 0;
    ZYLOMTrace(TraceProperty, "\n Read Property  %s", name.ConvertToChar());
    ZYLOMTrace(TraceProperty, "  of type  %d", static_cast<int>(value.type()));
    // Without a set the bytes are still consumed, so that the next name is looked for in the right
    // place.
    if (iSet) iSet->define_property(name, value);
  }
  return 1;
}

int ZYLPropertySetStream::ReadAny(ZYLStreamDefinition& ioStream, CORBAAny& oValue, int iDepth) {
  if (iDepth > MaxNesting) return 0;
  uint32_t kind = 0;
  if (!ioStream.ReadULong(kind)) return 0;
  switch (kind) {
    case CORBAAny::tk_short: return ReadNumber<int16_t>(ioStream, oValue, &ZYLStreamDefinition::ReadShort);
    case CORBAAny::tk_long: return ReadNumber<int32_t>(ioStream, oValue, &ZYLStreamDefinition::ReadLong);
    case CORBAAny::tk_ushort: return ReadNumber<uint16_t>(ioStream, oValue, &ZYLStreamDefinition::ReadUShort);
    case CORBAAny::tk_ulong: return ReadNumber<uint32_t>(ioStream, oValue, &ZYLStreamDefinition::ReadULong);
    case CORBAAny::tk_double: return ReadNumber<double>(ioStream, oValue, &ZYLStreamDefinition::ReadDouble);
    case CORBAAny::tk_boolean: {
      uint8_t flag = 0;
      if (!ioStream.ReadUChar(flag)) return 0;
      // The wrapper marks the byte as a boolean, which its C++ type alone would not tell.
      oValue << CORBAAny::from_boolean(flag);
      return 1;
    }
    case CORBAAny::tk_string: {
      char* text = nullptr;
      if (!ioStream.ReadString(text)) return 0;
      oValue << static_cast<const char*>(text);
      // ReadString leaves an array for the caller to delete, here once the value has been filled
      // from it.
      delete[] text;
      return 1;
    }
    case CORBAAny::tk_sequence: {
      uint32_t count = 0;
      // Each element needs at least the 4 bytes of its kind, so 40 bytes allow at most 10. The
      // check must stay ahead of values.length, which would otherwise size the sequence from a
      // damaged number.
      if (!ioStream.ReadULong(count) || count > Remaining(ioStream) / kValueBytes) return 0;
      _SEQUENCE_CORBAAny values;
      values.length(count);
      for (uint32_t i = 0; i < count; ++i)
        if (!ReadAny(ioStream, values[i], iDepth + 1)) return 0;
      oValue << values;
      return 1;
    }
    case CORBAAny::tk_octets: {
      uint32_t count = 0;
      if (!ioStream.ReadULong(count)) return 0;
      const uint8_t* bytes = TakeBytes(ioStream, count);
      if (!bytes) return 0;
      oValue << _SEQUENCE_octet(count, bytes);
      return 1;
    }
    case CORBAAny::tk_unicode: {
      uint32_t length = 0;
      if (!ioStream.ReadULong(length)) return 0;
      const uint8_t* bytes = TakeBytes(ioStream, length);
      // The text is built with an int length, and anything above 2147483647 could turn negative in
      // the cast.
      if (!bytes || length > static_cast<uint32_t>(INT32_MAX)) return 0;
      oValue << ZYLUnicodeString(reinterpret_cast<const char*>(bytes), static_cast<int>(length));
      return 1;
    }
    default:
      // Kinds without bytes (and unknown kinds) read back as an empty value.
      oValue = CORBAAny();
      // Success, not damage: for a kind that WriteAny writes without bytes, the stream already
      // stands at the next item.
      return 1;
  }
}
