#include "ZYLOctetArrayExt.h"

#include "ZYLMarshallableCorba.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLOctetArray.h"
#include "ZYLPropertyMarshalling.h"

#include <memory>

ZYLImplementClass(ZYLOctetArrayExt, ZYLBaseUnknown, ZYLCodeExtension, "ZYLOctetArray", "ObjectModelerBase");
ZYLBindInterface(ZYLMarshallableCorba, ZYLOctetArrayExt);

namespace {
constexpr const char* kClassName = "ZYLOctetArray";
}

int ZYLOctetArrayExt::Marshalling(ZYLMarshalHandle iHandle, int iFlag) {
  ZYLOMTrace(TraceCompo, "\n ZYLOctetArrayExt::Marshalling \n .");
  auto* array = dynamic_cast<ZYLOctetArray*>(GetImpl(0));
  ZYLMarshal* archive = ZYLExtensionArchive<ZYLOctetArrayExt, 1>(iHandle);
  if (!array || !archive) return 0;
  if (ZYLMakeMarshalIdent(iHandle, iFlag, kClassName, array) == 0) return 0;
  const int32_t size = array->GetTabSize();
  *archive << size;
  for (int32_t i = 0; i < size; ++i) *archive << static_cast<unsigned char>(array->GetTab()[i]);
  ZYLMakeMarshalEnd(kClassName, array, iHandle);
  return 0;
}

ZYLBaseUnknown* ZYLOctetArrayExt::Unmarshalling(ZYLMarshalHandle iHandle, ZYLBaseUnknown* iObject, int iFlag) {
  ZYLOMTrace(TraceCompo, "\n ZYLOctetArrayExt::Unmarshalling \n .");
  ZYLMarshal* archive = ZYLExtensionArchive<ZYLOctetArrayExt, 2>(iHandle);
  if (!archive) return nullptr;
  ZYLOctetArray* target = nullptr;
  ZYLMarshalIdent ident;
  ZYLBaseUnknown* known = nullptr;
  if (!ZYLBeginPropertyRecord(iHandle, iObject, iFlag, target, ident, known)) return known;
  ZYLBaseUnknown* fresh = nullptr;
  if (!target) {
    target = new ZYLOctetArray();
    fresh = target;
    CreateUnmarshalIdent(ident, fresh);
  }
  // The count is bounded by the bytes left in the archive.
  const int32_t size = archive->ReadCount(ZYLMarshal::ByteItemSize);
  ZYLOMTrace(TraceCompo, "\n Array Size Decoded %d ", static_cast<int>(size));
  std::unique_ptr<unsigned char[]> bytes(size > 0 ? new unsigned char[static_cast<size_t>(size)] : nullptr);
  for (int32_t i = 0; i < size; ++i) *archive >> bytes[static_cast<size_t>(i)];
  if (FAILED(archive->GetStatus()) || FAILED(ZYLMakeUnmarshalEnd(iHandle))) {
    if (fresh) fresh->Release();
    return nullptr;
  }
  target->SetTab(bytes.get(), size);
  target->Dump();
  return target;
}
