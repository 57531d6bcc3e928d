#include "ZYLSymbPropertyExt.h"

#include "ZYLMarshallableCorba.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLOctetArray.h"
#include "ZYLPropertyMarshalling.h"
#include "ZYLSymbolProperty.h"

ZYLImplementClass(ZYLSymbPropertyExt, ZYLBaseUnknown, ZYLCodeExtension, "ZYLSymbolProperty", "ObjectModelerBase");
ZYLBindInterface(ZYLMarshallableCorba, ZYLSymbPropertyExt);

namespace {
constexpr const char* kClassName = "ZYLSymbolProperty";

// The bytes of an array read from the archive, whose reference it takes.
_SEQUENCE_octet TakeArray(ZYLOctetArray* iArray) {
  const ZYLHandler<ZYLOctetArray> array(iArray, ZYLAdopt);
  return array ? array->GetSequence() : _SEQUENCE_octet();
}
}  // namespace

int ZYLSymbPropertyExt::Marshalling(ZYLMarshalHandle iHandle, int iFlag) {
  ZYLOMTrace(TraceCompo, "\n ZYLSymbPropertyExt::Marshalling \n .");
  auto* entry = dynamic_cast<ZYLSymbolProperty*>(GetImpl(0));
  ZYLMarshal* archive = ZYLExtensionArchive<ZYLSymbPropertyExt, 1>(iHandle);
  if (!entry || !archive) return 0;
  if (ZYLMakeMarshalIdent(iHandle, iFlag, kClassName, entry) == 0) return 0;
  const ZYLSymbolProperty::Record record = entry->PrepareRecord();
  *archive << record.version;
  const ZYLBaseUnknown_var name(new ZYLOctetArray(record.name), ZYLAdopt);
  if (ZYLMarshalReference(name, iHandle) == 0) return 0;
  *archive << record.saveFlag;
  if (record.version > 0) {
    *archive << record.insertionMode;
    if (record.insertionMode != 0) {
      const ZYLBaseUnknown_var embedding(new ZYLOctetArray(record.embeddingName), ZYLAdopt);
      if (ZYLMarshalReference(embedding, iHandle) == 0) return 0;
    }
  }
  if (record.version > 1) *archive << record.persist << record.persistForSave << record.custo;
  ZYLMakeMarshalEnd(kClassName, entry, iHandle);
  return 0;
}

ZYLBaseUnknown* ZYLSymbPropertyExt::Unmarshalling(ZYLMarshalHandle iHandle, ZYLBaseUnknown* iObject, int iFlag) {
  ZYLOMTrace(TraceCompo, "\n ZYLSymbPropertyExt::Unmarshalling \n .");
  ZYLMarshal* archive = ZYLExtensionArchive<ZYLSymbPropertyExt, 2>(iHandle);
  if (!archive) return nullptr;
  ZYLSymbolProperty* target = nullptr;
  ZYLMarshalIdent ident;
  ZYLBaseUnknown* known = nullptr;
  if (!ZYLBeginPropertyRecord(iHandle, iObject, iFlag, target, ident, known)) return known;
  ZYLSymbolProperty::Record record;
  *archive >> record.version;
  if (FAILED(archive->GetStatus())) return nullptr;
  ZYLOctetArray* name = nullptr;
  if (FAILED(ZYLUnmarshalPropertyReference(iHandle, kClassName, name))) return nullptr;
  record.name = TakeArray(name);
  *archive >> record.saveFlag;
  if (record.version > 0) {
    *archive >> record.insertionMode;
    if (FAILED(archive->GetStatus())) return nullptr;
    if (record.insertionMode != 0) {
      ZYLOctetArray* embedding = nullptr;
      if (FAILED(ZYLUnmarshalPropertyReference(iHandle, kClassName, embedding))) return nullptr;
      record.embeddingName = TakeArray(embedding);
    }
  }
  if (record.version > 1) *archive >> record.persist >> record.persistForSave >> record.custo;
  if (FAILED(archive->GetStatus()) || FAILED(ZYLMakeUnmarshalEnd(iHandle))) return nullptr;
  bool fresh = false;
  if (!target) {
    target = new ZYLSymbolProperty();
    fresh = true;
  }
  target->TakeRecord(record);
  if (fresh) CreateUnmarshalIdent(ident, target);
  return target;
}
