/*
 * Reads the root-container identifier from the document's file on the first GetUuid call and keeps
 * the outcome for later calls.
 */
#include "ZYLFileUuid.h"

#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLIStorageInterfaces.h"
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
  // Set only once the document is known, so a call made without one tries again, while a failed
  // read is not repeated.
  _computed = true;
  _fileName = GetFileName(document->StorageName());
  if (_fileName.IsEmpty()) return;
  ZYLUuid uuid;
  if (SUCCEEDED(GetRootContainerUUIDFromPath(_fileName, uuid))) _uuid = new ZYLUuid(uuid);
}
