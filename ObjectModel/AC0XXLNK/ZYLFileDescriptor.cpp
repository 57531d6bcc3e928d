/*
 * Reads a document file through a storage tree and answers questions about it. Creation takes the
 * file status, then picks the type, root identifier and link table from the first child of the
 * tree. The getters return those kept values, except the access right, which is asked for anew at
 * each call. Link edits go to the link table in memory and reach the file when SaveModifications
 * is called.
 */
#include "ZYLFileDescriptor.h"

#include "ZYLIStorageInterfaces.h"
#include "ZYLStorageData.h"
#include "ZYLUuid.h"

#include <memory>

ZYLImplementClassNoCreate(ZYLFileDescriptor, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerBase");
ZYLBindInterface(ZYLIFileDescriptor, ZYLFileDescriptor);
ZYLDefineInterface(ZYLIFileDescriptor,
                   {0x6c1a1109u, 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x05, 0x09}});

HRESULT ZYLFileDescriptor::CreateFileDescriptor(const ZYLUnicodeString& iPath, ZYLIFileDescriptor** oOut) {
  if (!oOut) return E_FAIL;
  *oOut = nullptr;
  ZYLFileInfo info;
  if (ZYLGetFileInfo(iPath.ConvertToChar(), &info) != 0) return E_FAIL;
  // The handler adopts the reference that new gives, and QueryInterface adds the caller's own. If
  // the query fails, the handler's release destroys the object.
  const ZYLHandler<ZYLFileDescriptor> descriptor(new ZYLFileDescriptor(iPath, info), ZYLAdopt);
  return descriptor->QueryInterface(IID_ZYLIFileDescriptor, reinterpret_cast<void**>(oOut));
}

ZYLFileDescriptor::ZYLFileDescriptor(const ZYLUnicodeString& iPath, const ZYLFileInfo& iInfo)
    : _path(iPath), _info(iInfo) {
  CreateInternalData();
}

ZYLFileDescriptor::~ZYLFileDescriptor() {
  delete _rootUuid;
  // The link table was obtained through the storage tree, so it is let go before the tree.
  _linkTable = NULL_var;
  if (_storageData) _storageData->Release();
}

ZYLIStorageData_var ZYLFileDescriptor::FirstChild() const {
  ZYLINavigateObject_var navigate(_storageData);
  const std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(navigate ? navigate->GetChildren() : nullptr);
  ZYLIStorageData_var first;
  // Lists count from 1, so [1] is the first element. The list itself belongs to this function and
  // is deleted by the unique_ptr.
  if (children && children->Size() > 0) first = ZYLIStorageData_var((*children)[1].Get());
  return first;
}

void ZYLFileDescriptor::CreateInternalData() {
  if (_storageData) _storageData->Release();
  _storageData = new ZYLStorageData(_path);
  delete _rootUuid;
  _rootUuid = nullptr;
  ZYLIStorageData_var first = FirstChild();
  ZYLIStorageProperty_var property = first ? first->GetStorageProperty() : ZYLIStorageProperty_var();
  // Storage that does not hold a document leaves the type empty, the identifier null and the link
  // table unset. The getters for these then fail, while the file status can still be read.
  if (!property || property->GetStorageType() != ZYLDocumentStorage) return;
  _documentType = property->GetObjectType();
  ZYLUuid uuid;
  if (SUCCEEDED(property->GetRootContainerUuid(uuid))) _rootUuid = new ZYLUuid(uuid);
  // A missing identifier or link table does not fail the creation; the calls that need it return
  // E_FAIL later.
  if (FAILED(property->GetDocumentProperty(_linkTable))) _linkTable = NULL_var;
}

HRESULT ZYLFileDescriptor::GetFilePath(ZYLUnicodeString& oPath) {
  oPath = _path;
  return S_OK;
}
HRESULT ZYLFileDescriptor::GetSize(int& oSize) {
  oSize = static_cast<int>(_info._Size);
  return S_OK;
}
HRESULT ZYLFileDescriptor::GetAccessRight(int iMode, int& oStatus) {
  oStatus = ZYLFileAccess(_path.ConvertToChar(), iMode);
  return S_OK;
}
HRESULT ZYLFileDescriptor::GetCreationTime(int64_t& oTime) {
  oTime = _info._CreateTime;
  return S_OK;
}
HRESULT ZYLFileDescriptor::GetLastModificationTime(int64_t& oTime) {
  oTime = _info._ModifyTime;
  return S_OK;
}
HRESULT ZYLFileDescriptor::GetLastAccessTime(int64_t& oTime) {
  oTime = _info._AccessTime;
  return S_OK;
}

HRESULT ZYLFileDescriptor::GetDocumentType(ZYLUnicodeString& oType) {
  oType = _documentType;
  return _documentType.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT ZYLFileDescriptor::GetRootContainerUuid(ZYLUuid& oUuid) {
  if (!_rootUuid) return E_FAIL;
  oUuid = *_rootUuid;
  return S_OK;
}

HRESULT ZYLFileDescriptor::GetPointedFileNames(ZYLListValZYLUnicodeString& oFiles) {
  return _linkTable ? _linkTable->GetPointedFileNames(oFiles) : E_FAIL;
}

HRESULT ZYLFileDescriptor::GetDocDescriptor(ZYLIDocDescriptor** oDescriptor) {
  if (!oDescriptor) return E_FAIL;
  *oDescriptor = nullptr;
  ZYLIStorageData_var first = FirstChild();
  ZYLIStorageProperty_var property = first ? first->GetStorageProperty() : ZYLIStorageProperty_var();
  if (!property) return E_FAIL;
  return property->QueryInterface(IID_ZYLIDocDescriptor, reinterpret_cast<void**>(oDescriptor));
}

HRESULT ZYLFileDescriptor::ReplaceLink(const ZYLUnicodeString& iOldFile, const ZYLUnicodeString& iNewFile) {
  if (!_linkTable) return E_FAIL;
  HRESULT rc = _linkTable->ReplaceLink(iOldFile, iNewFile);
  // Set only after a successful replacement, so that SaveModifications can skip the write when no
  // link changed.
  if (SUCCEEDED(rc)) _modified = true;
  return rc;
}

// Writes the link table back into the document's storage of the file,
// without touching the rest of the document.
HRESULT ZYLFileDescriptor::SaveModifications() {
  if (!_linkTable || !_storageData) return E_FAIL;
  if (!_modified) return S_OK;
  ZYLIStorageData_var first = FirstChild();
  // SaveProperties is called on the implementation class, hence the step from the interface
  // handler to the object behind it.
  auto* node = first ? dynamic_cast<ZYLStorageData*>(first->GetImpl(0)) : nullptr;
  return node ? node->SaveProperties() : E_FAIL;
}

ZYLIStorageData_var ZYLFileDescriptor::GetStorageData() { return ZYLIStorageData_var(_storageData); }
