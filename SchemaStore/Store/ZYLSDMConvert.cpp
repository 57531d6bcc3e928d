/*
 * Converts values between CORBAAny and the SDAI primitive by switching on the type held by the
 * source. Interfaces are unwrapped to the SDAI object behind them on the way in, and objects are
 * bound to their adapter's interface on the way out. A conversion that yields nothing leaves the
 * target unchanged, so a caller who needs to notice this must start from a known value.
 */
#include "ZYLSDMConvert.h"

#include "SdaiSession.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMInterfaces.h"
#include "ZYLSDM_Adapter.h"

#include <cstdlib>

namespace {
// Bounds of the lists made for sequences of instances.
constexpr int32_t ZYLSDMConvertListLower = 0;
constexpr int32_t ZYLSDMConvertListUpper = 2147483647;
constexpr const char* ZYLSDMConvertInstanceInterface = "SDM_AppInstance";
constexpr const char* ZYLSDMConvertAggrInterface = "SDM_AggrInstance";
// The boolean value that an unknown logical gives.
constexpr uint8_t ZYLSDMConvertUnknown = 2;

// The interface bound to the object, the binding's reference given to the
// value, which keeps one of its own.
void ZYLSDMConvertPutObject(CORBAAny& oAny, SdaiObject* iObject, const char* iInterface) {
  ZYLBaseUnknown* bound = SDMBindInterface(iObject, iInterface);
  // A null object and an interface that is not answered both end here, with oAny keeping its
  // earlier value.
  if (!bound) return;
  oAny = CORBAAny(bound);
  bound->Release();
}
}  // namespace

ZYLSDMValue::~ZYLSDMValue() = default;

SdaiObject* ZYLSDMReferenceOf(const ZYLBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  ZYLBaseUnknown* impl = const_cast<ZYLBaseUnknown*>(iObject)->GetImpl(0);
  if (!impl) return nullptr;
  // The store's own adapters answer ZYLImplementationSDM with their
  // GetReference: asked directly, the object's table of interfaces and the
  // forwarder stay untouched (this runs once per object of every copy).
  if (auto* adapter = dynamic_cast<ZYLSDM_Adapter*>(impl)) return adapter->GetReference();
  // Reached by implementations that do not derive from ZYLSDM_Adapter; they are asked through the
  // interface instead, and one that does not answer it gives null.
  ZYLImplementationSDM_var sdm(impl);
  return sdm ? sdm->GetReference() : nullptr;
}

// An SDAI object of another kind, such as a model or an aggregate, fails the cast and gives null,
// just as a missing object does.
SdaiAppInstance* ZYLSDMInstanceOf(const ZYLBaseUnknown* iObject) {
  return dynamic_cast<SdaiAppInstance*>(ZYLSDMReferenceOf(iObject));
}

// One oValue may be converted into repeatedly. A list from an earlier sequence stays owned until
// another sequence replaces it or oValue is destroyed, even when a later scalar has taken its
// place in _value.
ZYLSDMValue& operator<<(ZYLSDMValue& oValue, const CORBAAny& iAny) {
  SdaiPrimitiveH& value = oValue._value;
  switch (iAny.type()) {
    case CORBAAny::tk_short: {
      int16_t v = 0;
      iAny >> v;
      value = SdaiPrimitiveH(static_cast<SdaiInteger>(v));
      break;
    }
    case CORBAAny::tk_ushort: {
      uint16_t v = 0;
      iAny >> v;
      value = SdaiPrimitiveH(static_cast<SdaiInteger>(v));
      break;
    }
    case CORBAAny::tk_long: {
      int32_t v = 0;
      iAny >> v;
      value = SdaiPrimitiveH(static_cast<SdaiInteger>(v));
      break;
    }
    case CORBAAny::tk_ulong: {
      uint32_t v = 0;
      iAny >> v;
      value = SdaiPrimitiveH(static_cast<SdaiInteger>(v));
      break;
    }
    case CORBAAny::tk_double: {
      double v = 0.0;
      iAny >> v;
      value = SdaiPrimitiveH(static_cast<SdaiReal>(v));
      break;
    }
    case CORBAAny::tk_boolean: {
      uint8_t v = 0;
      iAny >> CORBAAny::to_boolean(v);
      // Any nonzero value counts as true, including the 2 that operator>> gives for an unknown
      // logical.
      value = SdaiPrimitiveH(v ? sdaiTRUE : sdaiFALSE);
      break;
    }
    case CORBAAny::tk_interface: {
      if (SdaiAppInstance* instance = ZYLSDMInstanceOf(static_cast<const ZYLBaseUnknown*>(iAny)))
        value = SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(instance));
      break;
    }
    case CORBAAny::tk_string: {
      char* text = nullptr;
      iAny >> text;
      value = SdaiPrimitiveH(SdaiString(ZYLUnicodeString(text ? text : "")));
      // The extracted text belongs to this function and is freed only after the string value has
      // been built from it; a null text has become an empty string.
      std::free(text);
      break;
    }
    case CORBAAny::tk_sequence: {
      ZYLListValZYLBaseUnknown_var objects;
      objects << iAny;
      // An empty sequence makes no list at all: the target keeps its earlier value.
      if (objects.Size() == 0) break;
      auto list = std::make_unique<SdaiAggrInstance>(SdaiAggrList, SdaiTypeInstance, ZYLSDMConvertListLower,
                                                     ZYLSDMConvertListUpper);
      for (int i = 1; i <= objects.Size(); ++i) {
        SdaiAppInstance* instance = ZYLSDMInstanceOf(objects[i]);
        // Members are numbered from 1. If members 1 and 2 have instances and member 3 has none,
        // the list ends with two entries whatever follows; if member 1 has none, an empty list is
        // still assigned.
        if (!instance) break;
        list->Append(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(instance)));
      }
      // The value is pointed at the new list before the move below deletes the previous one, so it
      // is not left naming a deleted list in between.
      value = SdaiPrimitiveH(list.get());
      oValue._list = std::move(list);
      break;
    }
    case CORBAAny::tk_octets: {
      _SEQUENCE_octet bytes;
      iAny >> bytes;
      // The test avoids indexing element 0 of an empty sequence; unlike an empty sequence of
      // objects, empty octets do replace the target, with an empty binary.
      value = SdaiPrimitiveH(SdaiBinary(bytes.length() ? &bytes[0] : nullptr, bytes.length()));
      break;
    }
    case CORBAAny::tk_unicode: {
      ZYLUnicodeString text;
      iAny >> text;
      value = SdaiPrimitiveH(SdaiString(text));
      break;
    }
    default:
      break;
  }
  return oValue;
}

const SdaiPrimitiveH& operator>>(const SdaiPrimitiveH& iValue, CORBAAny& oAny) {
  switch (iValue.UnderlyingTypeCode()) {
    case SdaiTypeInteger:
      oAny << static_cast<int32_t>(iValue.GetInteger());
      break;
    case SdaiTypeReal:
      oAny << static_cast<double>(iValue.GetReal());
      break;
    case SdaiTypeBoolean:
      oAny << CORBAAny::from_boolean(iValue.GetBoolean() == sdaiTRUE ? 1 : 0);
      break;
    case SdaiTypeLogical: {
      const SdaiLogical logical = iValue.GetLogical();
      uint8_t v = 0;
      if (logical == sdaiLTRUE) v = 1;
      else if (logical == sdaiUNKNOWN) v = ZYLSDMConvertUnknown;
      oAny << CORBAAny::from_boolean(v);
      break;
    }
    case SdaiTypeString:
      // The value keeps a copy of its own: the primitive may go first.
      oAny << iValue.GetString();
      break;
    case SdaiTypeBinary: {
      const std::vector<uint8_t>& bytes = iValue.GetBytes();
      // An empty binary writes nothing, so oAny keeps its earlier value rather than becoming an
      // empty octet sequence.
      if (bytes.empty()) break;
      _SEQUENCE_octet octets(static_cast<uint32_t>(bytes.size()), bytes.data());
      oAny << octets;
      break;
    }
    case SdaiTypeInstance:
      // The any ends up holding a counted reference to the adapter's interface, not the SDAI
      // instance itself; ZYLSDMInstanceOf makes the way back.
      ZYLSDMConvertPutObject(oAny, iValue.GetInstance(), ZYLSDMConvertInstanceInterface);
      break;
    case SdaiTypeAggregate:
      ZYLSDMConvertPutObject(oAny, iValue.GetAggr(), ZYLSDMConvertAggrInterface);
      break;
    default:
      break;
  }
  return iValue;
}
