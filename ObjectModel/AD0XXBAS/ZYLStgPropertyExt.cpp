#include "ZYLStgPropertyExt.h"

#include "ZYLMarshallableCorba.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLOctetArray.h"
#include "ZYLPropertyMarshalling.h"
#include "ZYLStorageProperty.h"

ZYLImplementClass(ZYLStgPropertyExt, ZYLBaseUnknown, ZYLCodeExtension, "ZYLStorageProperty", "ObjectModelerBase");
ZYLBindInterface(ZYLMarshallableCorba, ZYLStgPropertyExt);

namespace {

constexpr const char* kClassName = "ZYLStorageProperty";

// The storage type read back from its saved form: 1, 3, 4 and -1 stand as
// they are, every other value is a document.
ZYLStorageType StorageTypeOfSaved(int32_t iSaved) {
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

}  // namespace

int ZYLStgPropertyExt::Marshalling(ZYLMarshalHandle iHandle, int iFlag) {
  ZYLOMTrace(TraceCompo, "\n ZYLStgPropertyExt::Marshalling \n .");
  auto* property = dynamic_cast<ZYLStorageProperty*>(GetImpl(0));
  ZYLMarshal* archive = ZYLExtensionArchive<ZYLStgPropertyExt, 1>(iHandle);
  if (!property || !archive) return 0;
  if (ZYLMakeMarshalIdent(iHandle, iFlag, kClassName, property) == 0) return 0;
  property->SetVersion(1);
  *archive << property->GetVersion();
  *archive << property->GetSavedStorageType();
  const ZYLUnicodeString objectType = property->GetObjectType();
  const ZYLUnicodeString userId = property->GetObjectUserId();
  ZYLMarshalAggregate(iHandle, &objectType, nullptr);
  ZYLMarshalAggregate(iHandle, &userId, nullptr);
  if (ZYLMarshalReference(property->GetObjectUuidArray(), iHandle) == 0) return 0;
  if (property->GetSavedStorageType() == ZYLDocumentStorage) {
    ZYLOctetArray* root = property->GetRootContainerUuidArray();
    if (!root) {
      ZYLOMTrace(TraceCompo, "\n ZYLStgPropertyExt::Marshalling  Failed: \n .");
      ZYLOMTrace(TraceCompo, "\n No UUID on RootContainer: \n .");
    }
    if (ZYLMarshalReference(root, iHandle) == 0) return 0;
  }
  ZYLMakeMarshalEnd(kClassName, property, iHandle);
  return 0;
}

ZYLBaseUnknown* ZYLStgPropertyExt::Unmarshalling(ZYLMarshalHandle iHandle, ZYLBaseUnknown* iObject, int iFlag) {
  ZYLOMTrace(TraceCompo, "\n ZYLStgPropertyExt::Unmarshalling \n .");
  ZYLMarshal* archive = ZYLExtensionArchive<ZYLStgPropertyExt, 2>(iHandle);
  if (!archive) return nullptr;
  ZYLStorageProperty* target = nullptr;
  ZYLMarshalIdent ident;
  ZYLBaseUnknown* known = nullptr;
  if (!ZYLBeginPropertyRecord(iHandle, iObject, iFlag, target, ident, known)) return known;

  // Every item is read before the property changes: a record that breaks off
  // leaves the property as it was.
  int32_t version = 0;
  int32_t saved = -1;
  *archive >> version >> saved;
  if (FAILED(archive->GetStatus())) return nullptr;
  ZYLOMTrace(TraceCompo, "\n Version Loaded = %d ", static_cast<int>(version));
  ZYLOMTrace(TraceCompo, "\n Storage Type Loaded = %d ", static_cast<int>(saved));
  ZYLUnicodeString objectType;
  ZYLUnicodeString userId;
  if (FAILED(ZYLUnmarshalPropertyText(iHandle, kClassName, objectType)) ||
      FAILED(ZYLUnmarshalPropertyText(iHandle, kClassName, userId)))
    return nullptr;
  ZYLOctetArray* uuid = nullptr;
  if (FAILED(ZYLUnmarshalPropertyReference(iHandle, kClassName, uuid))) return nullptr;
  ZYLOctetArray* root = nullptr;
  if (version > 0 && saved == ZYLDocumentStorage &&
      FAILED(ZYLUnmarshalPropertyReference(iHandle, kClassName, root))) {
    if (uuid) uuid->Release();
    return nullptr;
  }
  if (FAILED(ZYLMakeUnmarshalEnd(iHandle))) {
    if (uuid) uuid->Release();
    if (root) root->Release();
    return nullptr;
  }

  ZYLBaseUnknown* fresh = nullptr;
  if (!target) {
    target = new ZYLStorageProperty();
    fresh = target;
    CreateUnmarshalIdent(ident, fresh);
  }
  target->SetVersion(version);
  target->_savedStorageType = saved;
  target->_storageType = StorageTypeOfSaved(saved);
  target->SetObjectType(objectType);
  target->SetObjectUserId(userId);
  target->AdoptObjectUuidArray(uuid);
  target->AdoptRootContainerUuidArray(root);
  return target;
}
