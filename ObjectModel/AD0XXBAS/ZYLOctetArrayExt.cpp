/*
 * Defines how a ZYLOctetArray is archived: a 32-bit count, then the bytes one by one, so the bytes
 * 7 and 9 are written as 2, 7, 9. Reading takes two steps: Read fills the fields held here, and
 * Apply then hands them to the object.
 */
#include "ZYLOctetArrayExt.h"

#include <memory>

#include "ZYLMarshallableCorba.h"
#include "ZYLOctetArray.h"

template <>
struct ZYLPropertyRecordFields<ZYLOctetArray> {
  static constexpr const char* kClassName = "ZYLOctetArray";
  static constexpr const char* kExtensionName = "ZYLOctetArrayExt";

  static bool Write(ZYLOctetArray& iArray, ZYLMarshal& ioArchive, ZYLMarshalHandle) {
    const int32_t count = iArray.GetTabSize();
    ioArchive << count;
    for (int32_t i = 0; i < count; ++i) ioArchive << static_cast<unsigned char>(iArray.GetTab()[i]);
    return true;
  }

  bool Read(ZYLMarshal& ioArchive, ZYLMarshalHandle) {
    // The count is bounded by the bytes left in the archive.
    size = ioArchive.ReadCount(ZYLMarshal::ByteItemSize);
    ZYLOMTrace(TraceCompo, "\n Array Size Decoded %d ", static_cast<int>(size));
    // For a count of 0 nothing is allocated and the loop is skipped; Apply then passes null and 0,
    // which empties the array.
    bytes.reset(size > 0 ? new unsigned char[static_cast<size_t>(size)] : nullptr);
    for (int32_t i = 0; i < size; ++i) ioArchive >> bytes[static_cast<size_t>(i)];
    return true;
  }

  void Apply(ZYLOctetArray& ioArray) {
    // SetTab makes its own copy, so the buffer stays owned here.
    ioArray.SetTab(bytes.get(), size);
    ioArray.Dump();
  }

  int32_t size = 0;
  std::unique_ptr<unsigned char[]> bytes;
};

ZYLImplementClass(ZYLOctetArrayExt, ZYLBaseUnknown, ZYLCodeExtension, "ZYLOctetArray", "ObjectModelerBase");
ZYLBindInterface(ZYLMarshallableCorba, ZYLOctetArrayExt);
