/*
 * Moves six numbers between a property set and one fixed-size stream. Save collects them into a
 * zeroed array and writes it whole; Load reads the stream whole and defines the properties from
 * it. Both go through the same name table, so they agree on the layout.
 */
#include "ZYLInformationProperty.h"

#include "ZYLDictionary.h"
#include "ZYLObjectModelerTrace.h"

#include <cstring>

ZYLImplementClass(ZYLInformationProperty, ZYLBaseUnknown, ZYLDataExtension, "ZYLInformations",
                  "ObjectModelerBase");

ZYLBindInterface(ZYLIPersistStorage, ZYLInformationProperty);

namespace {
// The order here is the stream's layout: entry i sits at byte 4 * i, so Hour (i = 3) takes bytes
// 12 to 15. Reordering would misread stored streams.
const char* const kFields[6] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};
constexpr uint32_t kStreamSize = sizeof(int32_t) * 6;

bool Enabled() { return StoreAppliTimer && ActiveProperties; }
}  // namespace

ZYLInformationProperty::ZYLInformationProperty() = default;

ZYLInformationProperty::~ZYLInformationProperty() = default;

const char* ZYLInformationProperty::StreamName() { return "\x05" "ZYLInformations"; }

HRESULT ZYLInformationProperty::Save(ZYLStorage* iStorage, uint32_t) {
  ZYLOMTrace(TraceProperty, "\nSave of preview format and preview value");
  if (!Enabled() || !iStorage) return E_FAIL;
  int32_t values[6] = {0, 0, 0, 0, 0, 0};
  // Without a set the zeros are still written, and the write decides the result.
  if (ZYLIProperty_var set = OwnSet()) {
    for (int i = 0; i < 6; ++i) {
      const CORBAAny value = set->get_property_value(kFields[i]);
      if ((value.type() == CORBAAny::tk_long || value.type() == CORBAAny::tk_ulong) && value.value())
        value >> values[i];
    }
  }
  return WriteWholeStream(iStorage, StreamName(), values, kStreamSize,
                          "\n !!! FAILED To  Save Informations !!!!!!");
}

HRESULT ZYLInformationProperty::Load(ZYLStorage* iStorage) {
  if (!Enabled() || !iStorage) return E_FAIL;
  std::vector<uint8_t> bytes;
  HRESULT hr = ReadWholeStream(iStorage, StreamName(), " !!!", kStreamSize, kStreamSize, bytes);
  if (FAILED(hr)) return hr;
  int32_t values[6];
  std::memcpy(values, bytes.data(), kStreamSize);
  if (ZYLIProperty_var set = OwnSet())
    for (int i = 0; i < 6; ++i) set->define_property(kFields[i], CORBAAny(values[i]));
  return hr;
}
