/*
 * Writes and reads the record of one link-table entry, leaving the entry's state to PrepareRecord
 * and TakeRecord and the framing of the record to ZYLPropertyRecordExt. Write and Read must keep
 * the same order of items and the same version tests, since an item is recognised by its position.
 */
#include "ZYLSymbPropertyExt.h"

#include "ZYLMarshallableCorba.h"
#include "ZYLOctetArray.h"
#include "ZYLSymbolProperty.h"

template <>
struct ZYLPropertyRecordFields<ZYLSymbolProperty> {
  static constexpr const char* kClassName = "ZYLSymbolProperty";
  static constexpr const char* kExtensionName = "ZYLSymbPropertyExt";

  static bool Write(ZYLSymbolProperty& iEntry, ZYLMarshal& ioArchive, ZYLMarshalHandle iHandle) {
    const ZYLSymbolProperty::Record record = iEntry.PrepareRecord();
    ioArchive << record.version;
    if (!WriteArray(record.name, iHandle)) return false;
    ioArchive << record.saveFlag;
    // An entry of version 2 with insertion mode 0 gives version, name, save flag, mode and three
    // counters, with no embedding name.
    if (record.version > 0) {
      ioArchive << record.insertionMode;
      if (record.insertionMode != 0 && !WriteArray(record.embeddingName, iHandle)) return false;
    }
    if (record.version > 1) ioArchive << record.persist << record.persistForSave << record.custo;
    return true;
  }

  bool Read(ZYLMarshal& ioArchive, ZYLMarshalHandle iHandle) {
    ioArchive >> record.version;
    // The version steers the rest of the reading, so a failed read stops here.
    if (FAILED(ioArchive.GetStatus()) || !ReadArray(iHandle, record.name)) return false;
    ioArchive >> record.saveFlag;
    if (record.version > 0) {
      ioArchive >> record.insertionMode;
      if (FAILED(ioArchive.GetStatus())) return false;
      if (record.insertionMode != 0 && !ReadArray(iHandle, record.embeddingName)) return false;
    }
    if (record.version > 1) ioArchive >> record.persist >> record.persistForSave >> record.custo;
    // A failure on the last items is caught by Unmarshalling, which tests the archive's status
    // before the fields are applied.
    return true;
  }

  void Apply(ZYLSymbolProperty& ioEntry) { ioEntry.TakeRecord(record); }

  ZYLSymbolProperty::Record record;

 private:
  // A name is written as a reference to an octet array.
  static bool WriteArray(const _SEQUENCE_octet& iBytes, ZYLMarshalHandle iHandle) {
    const ZYLHandler<ZYLOctetArray> array = ZYLMake<ZYLOctetArray>(iBytes);
    return ZYLMarshalReference(array, iHandle) != 0;
  }
  static bool ReadArray(ZYLMarshalHandle iHandle, _SEQUENCE_octet& oBytes) {
    ZYLOctetArray* read = nullptr;
    if (FAILED(ZYLUnmarshalPropertyReference(iHandle, kClassName, read))) return false;
    const ZYLHandler<ZYLOctetArray> array(read, ZYLAdopt);
    // A null reference reads as an empty name.
    oBytes = array ? array->GetSequence() : _SEQUENCE_octet();
    return true;
  }
};

ZYLImplementClass(ZYLSymbPropertyExt, ZYLBaseUnknown, ZYLCodeExtension, "ZYLSymbolProperty", "ObjectModelerBase");
ZYLBindInterface(ZYLMarshallableCorba, ZYLSymbPropertyExt);
