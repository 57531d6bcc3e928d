#include "ZYLFileUuid.h"

#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLStorageManager.h"
#include "ZYLUuid.h"

ZYLImplementClass(ZYLFileUuid, ZYLBaseUnknown, ZYLDataExtension, "ZYLDocument", "ObjectModelerBase");
ZYLBindInterface(ZYLIUuid, ZYLFileUuid);

ZYLFileUuid::ZYLFileUuid() = default;

ZYLFileUuid::~ZYLFileUuid() {
  delete _uuid;
  _uuid = nullptr;
}

const ZYLUuid* ZYLFileUuid::GetUuid() {
  Compute();
  return _uuid;
}

void ZYLFileUuid::Compute() {
  if (_computed) return;
  // The file is the one of the document's storage name (the part before an
  // embedded document's "|").
  auto* document = dynamic_cast<ZYLDocument*>(GetImpl(0));
  if (!document) return;
  _computed = true;
  _fileName = GetFileName(document->StorageName());
  if (_fileName.IsEmpty()) return;
  ZYLStorageManager* manager = ZYLStorageManager::GetStorageManager(_fileName, 0);
  ZYLStorageManager* made = nullptr;
  if (!manager) manager = made = ZYLStorageManager::CreateStorageManager(_fileName);
  if (!manager) return;
  ZYLListValZYLBaseUnknown_var* roots = manager->GetRootStorageData();
  if (roots && roots->Size() == 1) {
    ZYLIStorageData_var data((*roots)[1].Get());
    ZYLIStorageProperty_var property = data ? data->GetStorageProperty() : ZYLIStorageProperty_var();
    ZYLUuid uuid;
    if (property && SUCCEEDED(property->GetRootContainerUuid(uuid))) _uuid = new ZYLUuid(uuid);
  }
  delete roots;
  if (made) made->remove();
}
