#include "ZYLDocPropertyExt.h"

#include "ZYLDocumentProperty.h"
#include "ZYLMarshallableCorba.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLPropertyMarshalling.h"
#include "ZYLSymbolProperty.h"

ZYLImplementClass(ZYLDocPropertyExt, ZYLBaseUnknown, ZYLCodeExtension, "ZYLDocumentProperty", "ObjectModelerBase");
ZYLBindInterface(ZYLMarshallableCorba, ZYLDocPropertyExt);

namespace {
constexpr const char* kClassName = "ZYLDocumentProperty";
// Name given in the messages of a reference that cannot be read.
constexpr const char* kEntryClassName = "ZYLSymbolProperty";

void ReleaseAll(ZYLSymbolProperty* iOwn, ZYLListPtrZYLSymbolProperty& ioEntries) {
  if (iOwn) iOwn->Release();
  for (ZYLSymbolProperty* entry : ioEntries)
    if (entry) entry->Release();
  ioEntries.RemoveAll();
}
}  // namespace

int ZYLDocPropertyExt::Marshalling(ZYLMarshalHandle iHandle, int iFlag) {
  ZYLOMTrace(TraceCompo, "\n ZYLDocPropertyExt::Marshalling \n .");
  auto* table = dynamic_cast<ZYLDocumentProperty*>(GetImpl(0));
  ZYLMarshal* archive = ZYLExtensionArchive<ZYLDocPropertyExt, 1>(iHandle);
  if (!table || !archive) return 0;
  if (ZYLMakeMarshalIdent(iHandle, iFlag, kClassName, table) == 0) return 0;
  ZYLSymbolProperty* own = nullptr;
  ZYLListPtrZYLSymbolProperty entries;
  ZYLRawCollint indexes;
  table->PrepareSave(own, entries, indexes);
  *archive << table->GetVersion();
  *archive << static_cast<int32_t>(entries.Size());
  if (ZYLMarshalReference(own, iHandle) == 0) return 0;
  for (ZYLSymbolProperty* entry : entries)
    if (ZYLMarshalReference(entry, iHandle) == 0) return 0;
  for (int index : indexes) *archive << static_cast<int32_t>(index);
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
  // Every item is read before the table changes: a record that breaks off
  // leaves the table as it was.
  int32_t version = 0;
  int32_t count = 0;
  *archive >> version >> count;
  if (FAILED(archive->GetStatus()) || count < 0) return nullptr;
  ZYLSymbolProperty* own = nullptr;
  if (version > 0 && FAILED(ZYLUnmarshalPropertyReference(iHandle, kEntryClassName, own))) return nullptr;
  ZYLListPtrZYLSymbolProperty entries;
  for (int32_t i = 0; i < count; ++i) {
    ZYLSymbolProperty* entry = nullptr;
    if (FAILED(ZYLUnmarshalPropertyReference(iHandle, kEntryClassName, entry))) {
      ReleaseAll(own, entries);
      return nullptr;
    }
    entries.Append(entry);
  }
  ZYLRawCollint indexes;
  if (version > 0) {
    for (int32_t i = 0; i < count; ++i) {
      int32_t index = 0;
      *archive >> index;
      indexes.Append(index);
    }
  }
  if (FAILED(archive->GetStatus()) || FAILED(ZYLMakeUnmarshalEnd(iHandle))) {
    ReleaseAll(own, entries);
    return nullptr;
  }
  // A null entry has no use: it is left out with its index.
  ZYLListPtrZYLSymbolProperty kept;
  ZYLRawCollint keptIndexes;
  for (int i = 1; i <= entries.Size(); ++i) {
    if (!entries[i]) continue;
    kept.Append(entries[i]);
    if (version > 0) keptIndexes.Append(indexes[i]);
  }
  if (!target) {
    target = new ZYLDocumentProperty();
    CreateUnmarshalIdent(ident, target);
  }
  target->TakeLoaded(version, own, kept, keptIndexes);
  return target;
}
