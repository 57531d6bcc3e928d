#include "ZYLDocPropertyExt.h"

#include "ZYLDocumentProperty.h"
#include "ZYLMarshallableCorba.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLPropertyMarshalling.h"

ZYLImplementClass(ZYLDocPropertyExt, ZYLBaseUnknown, ZYLCodeExtension, "ZYLDocumentProperty", "ObjectModelerBase");
ZYLBindInterface(ZYLMarshallableCorba, ZYLDocPropertyExt);

namespace {
constexpr const char* kClassName = "ZYLDocumentProperty";
// Name given in the messages of a reference that cannot be read.
constexpr const char* kEntryClassName = "ZYLSymbolProperty";
}  // namespace

int ZYLDocPropertyExt::Marshalling(ZYLMarshalHandle iHandle, int iFlag) {
  ZYLOMTrace(TraceCompo, "\n ZYLDocPropertyExt::Marshalling \n .");
  auto* table = dynamic_cast<ZYLDocumentProperty*>(GetImpl(0));
  ZYLMarshal* archive = ZYLExtensionArchive<ZYLDocPropertyExt, 1>(iHandle);
  if (!table || !archive) return 0;
  if (ZYLMakeMarshalIdent(iHandle, iFlag, kClassName, table) == 0) return 0;
  table->SetVersion(ZYLDocumentProperty::LastVersion());
  *archive << table->GetVersion();
  *archive << static_cast<int32_t>(table->GetNbOfPointedSymbols());
  // No own symbol yet: a null reference stands for it.
  if (ZYLMarshalReference(nullptr, iHandle) == 0) return 0;
  ZYLMakeMarshalEnd(kClassName, table, iHandle);
  return 0;
}

ZYLBaseUnknown* ZYLDocPropertyExt::Unmarshalling(ZYLMarshalHandle iHandle, ZYLBaseUnknown* iObject, int iFlag) {
  ZYLOMTrace(TraceCompo, "\n ZYLDocPropertyExt::Unmarshalling \n .");
  ZYLMarshal* archive = ZYLExtensionArchive<ZYLDocPropertyExt, 2>(iHandle);
  if (!archive) return nullptr;
  ZYLDocumentProperty* target = nullptr;
  ZYLMarshalIdent ident;
  ZYLBaseUnknown* known = nullptr;
  if (!ZYLBeginPropertyRecord(iHandle, iObject, iFlag, target, ident, known)) return known;
  int32_t version = 0;
  int32_t count = 0;
  *archive >> version >> count;
  // A table with entries cannot be held yet: refused rather than emptied.
  if (FAILED(archive->GetStatus()) || count != 0) return nullptr;
  if (version > 0) {
    // The own symbol is rebuilt at each save; what was stored is not kept.
    ZYLBaseUnknown* own = nullptr;
    if (FAILED(ZYLUnmarshalPropertyReference(iHandle, kEntryClassName, own))) return nullptr;
    if (own) own->Release();
  }
  if (FAILED(ZYLMakeUnmarshalEnd(iHandle))) return nullptr;
  if (!target) {
    target = new ZYLDocumentProperty();
    CreateUnmarshalIdent(ident, target);
  }
  target->SetVersion(version);
  return target;
}
