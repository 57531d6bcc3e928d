/*
 * Turns a link table into its stream record and back. Write asks the table for its state through
 * PrepareSave and sends it in a fixed order. Read takes the fields in that same order into the
 * members here, and Apply then hands them to the table through TakeLoaded, so the table stays
 * untouched until Apply runs.
 */
#include "ZYLDocPropertyExt.h"

#include <vector>

#include "ZYLDocumentProperty.h"
#include "ZYLMarshallableCorba.h"
#include "ZYLSymbolProperty.h"

template <>
struct ZYLPropertyRecordFields<ZYLDocumentProperty> {
  static constexpr const char* kClassName = "ZYLDocumentProperty";
  static constexpr const char* kExtensionName = "ZYLDocPropertyExt";
  // Named in the messages of an entry reference that cannot be read.
  static constexpr const char* kEntryClassName = "ZYLSymbolProperty";

  static bool Write(ZYLDocumentProperty& iTable, ZYLMarshal& ioArchive, ZYLMarshalHandle iHandle) {
    ZYLSymbolProperty* own = nullptr;
    ZYLListPtrZYLSymbolProperty entries;
    ZYLRawCollint indexes;
    // PrepareSave has to come first: it also sets the version that GetVersion returns on the next
    // line.
    iTable.PrepareSave(own, entries, indexes);
    ioArchive << iTable.GetVersion();
    ioArchive << static_cast<int32_t>(entries.Size());
    if (ZYLMarshalReference(own, iHandle) == 0) return false;
    for (ZYLSymbolProperty* entry : entries)
      if (ZYLMarshalReference(entry, iHandle) == 0) return false;
    for (int index : indexes) ioArchive << static_cast<int32_t>(index);
    return true;
  }

  bool Read(ZYLMarshal& ioArchive, ZYLMarshalHandle iHandle) {
    int32_t count = 0;
    ioArchive >> version >> count;
    if (FAILED(ioArchive.GetStatus()) || count < 0) return false;
    ZYLSymbolProperty* read = nullptr;
    // A version 0 stream holds no own reference, so reading one here would swallow the first
    // entry's reference.
    if (version > 0) {
      if (FAILED(ZYLUnmarshalPropertyReference(iHandle, kEntryClassName, read))) return false;
      own = ZYLHandler<ZYLSymbolProperty>(read, ZYLAdopt);
    }
    for (int32_t i = 0; i < count; ++i) {
      if (FAILED(ZYLUnmarshalPropertyReference(iHandle, kEntryClassName, read))) return false;
      entries.emplace_back(read, ZYLAdopt);
    }
    for (int32_t i = 0; version > 0 && i < count; ++i) {
      int32_t index = 0;
      ioArchive >> index;
      indexes.push_back(index);
    }
    return true;
  }

  void Apply(ZYLDocumentProperty& ioTable) {
    // A null entry has no use: it is left out with its index.
    ZYLListPtrZYLSymbolProperty kept;
    ZYLRawCollint keptIndexes;
    // Entry and index are dropped together to keep the lists parallel: entries A, null, C with
    // indexes 1, 4, 7 become A, C with 1, 7.
    for (size_t i = 0; i < entries.size(); ++i) {
      if (!entries[i]) continue;
      // TakeLoaded keeps the pointers it receives, so it gets references of its own; the handlers'
      // references end with this record.
      kept.Append(ZYLNewReference(entries[i]));
      if (version > 0) keptIndexes.Append(indexes[i]);
    }
    ioTable.TakeLoaded(version, ZYLNewReference(own), kept, keptIndexes);
  }

  int32_t version = 0;
  ZYLHandler<ZYLSymbolProperty> own;
  std::vector<ZYLHandler<ZYLSymbolProperty>> entries;
  std::vector<int32_t> indexes;
};

ZYLImplementClass(ZYLDocPropertyExt, ZYLBaseUnknown, ZYLCodeExtension, "ZYLDocumentProperty", "ObjectModelerBase");
ZYLBindInterface(ZYLMarshallableCorba, ZYLDocPropertyExt);
