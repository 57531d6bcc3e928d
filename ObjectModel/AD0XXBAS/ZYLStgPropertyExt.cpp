/*
 * Writes the fields of a storage property to an archive and reads them back for the property
 * record extension. Read fills only the members of this record, and Apply then copies them to the
 * property, so a read that stops halfway can be dropped with the property unchanged. Write and
 * Read must keep the same order of fields.
 */
#include "ZYLStgPropertyExt.h"

#include "ZYLMarshallableCorba.h"
#include "ZYLOctetArray.h"
#include "ZYLStorageProperty.h"

template <>
struct ZYLPropertyRecordFields<ZYLStorageProperty> {
  static constexpr const char* kClassName = "ZYLStorageProperty";
  static constexpr const char* kExtensionName = "ZYLStgPropertyExt";

  static bool Write(ZYLStorageProperty& ioProperty, ZYLMarshal& ioArchive, ZYLMarshalHandle iHandle) {
    // Stamps the property itself and not just the archive, so the version in memory is 1 after a
    // save.
    ioProperty.SetVersion(1);
    ioArchive << ioProperty.GetVersion();
    ioArchive << ioProperty.GetSavedStorageType();
    const ZYLUnicodeString objectType = ioProperty.GetObjectType();
    const ZYLUnicodeString userId = ioProperty.GetObjectUserId();
    ZYLMarshalAggregate(iHandle, &objectType, nullptr);
    ZYLMarshalAggregate(iHandle, &userId, nullptr);
    if (ZYLMarshalReference(ioProperty.GetObjectUuidArray(), iHandle) == 0) return false;
    if (ioProperty.GetSavedStorageType() == ZYLDocumentStorage) {
      ZYLOctetArray* root = ioProperty.GetRootContainerUuidArray();
      if (!root) {
        ZYLOMTrace(TraceCompo, "\n ZYLStgPropertyExt::Marshalling  Failed: \n .");
        ZYLOMTrace(TraceCompo, "\n No UUID on RootContainer: \n .");
      }
      if (ZYLMarshalReference(root, iHandle) == 0) return false;
    }
    return true;
  }

  bool Read(ZYLMarshal& ioArchive, ZYLMarshalHandle iHandle) {
    ioArchive >> version >> saved;
    // One test covers both values extracted above.
    if (FAILED(ioArchive.GetStatus())) return false;
    ZYLOMTrace(TraceCompo, "\n Version Loaded = %d ", static_cast<int>(version));
    ZYLOMTrace(TraceCompo, "\n Storage Type Loaded = %d ", static_cast<int>(saved));
    if (FAILED(ZYLUnmarshalPropertyText(iHandle, kClassName, objectType)) ||
        FAILED(ZYLUnmarshalPropertyText(iHandle, kClassName, userId)))
      return false;
    ZYLOctetArray* read = nullptr;
    if (FAILED(ZYLUnmarshalPropertyReference(iHandle, kClassName, read))) return false;
    uuid = ZYLHandler<ZYLOctetArray>(read, ZYLAdopt);
    // A version 0 record is read without a root reference, even for a document; root then stays
    // empty.
    if (version > 0 && saved == ZYLDocumentStorage) {
      read = nullptr;
      if (FAILED(ZYLUnmarshalPropertyReference(iHandle, kClassName, read))) return false;
      root = ZYLHandler<ZYLOctetArray>(read, ZYLAdopt);
    }
    return true;
  }

  void Apply(ZYLStorageProperty& ioProperty) {
    ioProperty.SetVersion(version);
    // The raw value and the type derived from it are both kept: a saved 7 stays 7 in
    // _savedStorageType while _storageType becomes ZYLDocumentStorage.
    ioProperty._savedStorageType = saved;
    ioProperty._storageType = StorageTypeOfSaved(saved);
    ioProperty.SetObjectType(objectType);
    ioProperty.SetObjectUserId(userId);
    // The property adopts references of its own, since the handlers of this record release theirs
    // when it goes.
    ioProperty.AdoptObjectUuidArray(ZYLNewReference(uuid));
    ioProperty.AdoptRootContainerUuidArray(ZYLNewReference(root));
  }

  int32_t version = 0;
  int32_t saved = -1;
  ZYLUnicodeString objectType;
  ZYLUnicodeString userId;
  ZYLHandler<ZYLOctetArray> uuid;
  ZYLHandler<ZYLOctetArray> root;

 private:
  // The storage type read back from its saved form: 1, 3, 4 and -1 stand as
  // they are, every other value is a document.
  static ZYLStorageType StorageTypeOfSaved(int32_t iSaved) {
    switch (iSaved) {
      case ZYLFileStorage:
      case ZYLContainerStorage:
      case ZYLEmbeddedStorage:
      case -1:
        return iSaved;
      default:
        return ZYLDocumentStorage;
    }
  }
};

ZYLImplementClass(ZYLStgPropertyExt, ZYLBaseUnknown, ZYLCodeExtension, "ZYLStorageProperty", "ObjectModelerBase");
ZYLBindInterface(ZYLMarshallableCorba, ZYLStgPropertyExt);
