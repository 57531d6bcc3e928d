/*
 * Moves a preview, a format number and thumbnail bytes, between the set given by OwnSet and one
 * stream of a storage. Save packs both values into a single block; Load unpacks the stream and
 * defines both again. The two methods share one byte layout, so a change to either needs the same
 * change in the other.
 */
#include "ZYLPreviewProperty.h"

#include "ZYLDictionary.h"
#include "ZYLObjectModelerTrace.h"

#include <cstring>

ZYLImplementClass(ZYLPreviewProperty, ZYLBaseUnknown, ZYLDataExtension, "ZYLPreview", "ObjectModelerBase");

ZYLBindInterface(ZYLIPersistStorage, ZYLPreviewProperty);

namespace {
const char* const kFormat = "ThumbnailFormat";
const char* const kThumbnail = "Thumbnail";
constexpr uint32_t kFormatSize = sizeof(uint32_t);
}  // namespace

ZYLPreviewProperty::ZYLPreviewProperty() = default;

ZYLPreviewProperty::~ZYLPreviewProperty() = default;

const char* ZYLPreviewProperty::StreamName() { return "\x05" "ZYLPreview"; }

HRESULT ZYLPreviewProperty::Save(ZYLStorage* iStorage, uint32_t) {
  ZYLOMTrace(TraceProperty, "\nSave of preview format and preview value");
  if (!iStorage) return E_FAIL;
  ZYLIProperty_var set = OwnSet();
  if (!set) return S_FALSE;
  const CORBAAny format = set->get_property_value(kFormat);
  const CORBAAny thumbnail = set->get_property_value(kThumbnail);
  if (!format.value() || !thumbnail.value()) return S_FALSE;
  uint16_t shortFormat = 0;
  format >> shortFormat;
  _SEQUENCE_octet bytes;
  thumbnail >> bytes;
  // The block size must fit in 32 bits, which leaves at most 4294967291 thumbnail bytes beside the
  // 4 of the format.
  if (bytes.length() > UINT32_MAX - kFormatSize) return E_FAIL;
  std::vector<uint8_t> block(kFormatSize + static_cast<size_t>(bytes.length()));
  const uint32_t wideFormat = shortFormat;
  std::memcpy(block.data(), &wideFormat, kFormatSize);
  if (bytes.length()) std::memcpy(block.data() + kFormatSize, bytes.buffer(), bytes.length());
  return WriteWholeStream(iStorage, StreamName(), block.data(), static_cast<uint32_t>(block.size()),
                          "\n !!! FAILED To  Save Preview");
}

HRESULT ZYLPreviewProperty::Load(ZYLStorage* iStorage) {
  if (!iStorage) return E_FAIL;
  std::vector<uint8_t> bytes;
  HRESULT hr = ReadWholeStream(iStorage, StreamName(), "", kFormatSize, UINT32_MAX, bytes);
  if (FAILED(hr)) return hr;
  uint32_t wideFormat = 0;
  std::memcpy(&wideFormat, bytes.data(), kFormatSize);
  // The minimum size asked of ReadWholeStream keeps this subtraction from wrapping; a stream of
  // exactly 4 bytes gives an empty thumbnail.
  const _SEQUENCE_octet thumbnail(static_cast<uint32_t>(bytes.size() - kFormatSize), bytes.data() + kFormatSize);
  if (ZYLIProperty_var set = OwnSet()) {
    // Narrowed so that the value has the unsigned short kind that Save extracts; a stored
    // 0x00010002 becomes 2.
    set->define_property(kFormat, CORBAAny(static_cast<uint16_t>(wideFormat & 0xFFFFu)));
    CORBAAny value;
    value << thumbnail;
    set->define_property(kThumbnail, value);
  }
  return hr;
}
