/*
 * Lets a feature container act as a catalog whose startups carry the identifier of one client in
 * their names. CreateCatalog makes the document and its root container, and UpgradeCatalog loads
 * an existing one and checks the client; both answer the container's catalog interface. A new
 * catalog needs SetClientId before CreateSUInCatalog or RetrieveSU can work, since both refuse an
 * empty client. The client is stored as an attribute of a manager startup, from which Init reads
 * it back once per object into the cached copy the methods use.
 */
#include "ZYLECatalog.h"

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLFileServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMORootContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"

#include <string>

ZYLImplementClass(ZYLECatalog, ZYLBaseUnknown, ZYLDataExtension, "ZYLFeatCont", "FeatureModeler");
ZYLDefineInterface(ZYLICatalog, {0x0a15f0e1, 0x0015, 0x4c15, {0x8f, 0x15, 0x00, 0x00, 0x00, 0x00, 0x15, 0x06}});
ZYLBindInterface(ZYLICatalog, ZYLECatalog);

namespace {
const char* const kCatalogType = "ZYLfct";
const char* const kManagerName = "catalogManager";
const char* const kManagerType = "ZYLCatalogManager";
const char* const kLinks = "catalogLinks";
const char* const kClient = "clientId";
const char* const kSuffixSeparator = "_";
constexpr unsigned kRegularFile = 0x8000;

bool IsDocAlreadyCreated(const ZYLUnicodeString& iName) {
  const std::string name = iName.Std();
  // A name containing "ISTO:" counts as existing without any look at the disk: CreateCatalog
  // therefore refuses it, and UpgradeCatalog goes on to load it.
  if (name.find("ISTO:") != std::string::npos) return true;
  ZYLFileInfo info{};
  return ZYLGetFileInfo(name.c_str(), &info) == 0 && (info._Mode & kRegularFile);
}

// The file name completed with the catalog extension; false for another
// extension.
bool CatalogFileName(const ZYLUnicodeString& iName, ZYLUnicodeString& oName) {
  // The name "parts" becomes "parts.ZYLfct", "parts.ZYLfct" is kept, and "parts.feat" is refused.
  // The comparison is case-sensitive.
  const ZYLUnicodeString extension = ZYLECatalog::GetExtensionAfterSeparator(iName, '.');
  oName = iName;
  if (extension.IsEmpty()) {
    oName = iName + ZYLUnicodeString(".") + ZYLUnicodeString(kCatalogType);
    return true;
  }
  return extension.Std() == kCatalogType;
}

void EnsureSession() {
  // Creating a document comes after this in both entry points; a session already open is reused
  // and left alone.
  if (!ZYLSession::GetPtrSession()) ZYLSession::Create_Session("CatalogCreation");
}
}  // namespace

ZYLUnicodeString ZYLECatalog::GetExtensionAfterSeparator(const ZYLUnicodeString& iText, char iSeparator) {
  const std::string text = iText.Std();
  // The search is from the end, so only the last separator counts: "Bolt_v2_ACME" with '_' gives
  // "ACME". A text without separator and one ending with it both give an empty string.
  const size_t last = text.rfind(iSeparator);
  if (last == std::string::npos) return ZYLUnicodeString();
  return ZYLUnicodeString(text.substr(last + 1).c_str());
}

ZYLECatalog::ZYLECatalog() = default;

ZYLECatalog::~ZYLECatalog() = default;

void ZYLECatalog::Init() {
  // The flag is set before the work, so this runs once only. A document not found then is not
  // looked for again: the container must already belong to its document at the first call that
  // gets here.
  if (_initialised) return;
  _initialised = 1;
  void* out = nullptr;
  if (ZYLBaseUnknown* extended = GetImpl(0); extended && extended != this)
    extended->QueryInterface("ZYLIContainer", &out);
  // Not counted: the extension lives inside the container it extends, a
  // counted reference would keep both alive for ever.
  _container = static_cast<ZYLBaseUnknown*>(out);
  if (_container) _container->Release();
  _document = _container ? ZYLDocument::GetDocumentOfContainer(_container) : nullptr;
  if (!IsCatalogDocument()) return;
  ZYLFeatContainer* features = Features();
  ZYLSpecObject* manager = features ? features->LocateStartUp(ZYLUnicodeString(kManagerType)) : nullptr;
  // A catalog without manager or without a client value keeps an empty client, which SetClientId
  // takes as leave to set one.
  if (manager && manager->TestAttributeValue(kClient)) _clientId = manager->GetString(kClient);
}

int ZYLECatalog::IsCatalogDocument() {
  // Relies on the document found by Init, and answers false as long as there is none, so callers
  // run Init first.
  return _document && std::string(_document->IsA()) == kCatalogType;
}

ZYLFeatContainer* ZYLECatalog::Features() {
  ZYLIFeatPlug_var plug(GetImpl(0));
  return plug ? plug->GetFeatContainer() : nullptr;
}

ZYLUnicodeString ZYLECatalog::GetClientId() {
  Init();
  return _clientId;
}

HRESULT ZYLECatalog::SetClientId(const ZYLUnicodeString* iClientId) {
  if (!iClientId) return E_UNEXPECTED;
  Init();
  // The client can be set once: a catalog that already has one, whether set now or read from its
  // document, refuses another, even an equal one.
  if (!_clientId.IsEmpty() || !IsCatalogDocument()) return E_FAIL;
  ZYLFeatContainer* features = Features();
  if (!features) return E_FAIL;
  // The catalog may already use other catalogs: their manager takes the
  // client too.
  ZYLSpecObject* manager = features->LocateStartUp(ZYLUnicodeString(kManagerType));
  if (!manager) {
    ZYLBaseUnknown* created = CreateStartUp(ZYLUnicodeString(kManagerName), ZYLUnicodeString(kManagerType),
                                            "ZYLISpecObject", features);
    // The reference from the creation is given back at once; the manager is then located again in
    // the container, which yields the feature itself rather than the requested interface.
    if (created) created->Release();
    manager = features->LocateStartUp(ZYLUnicodeString(kManagerType));
  }
  if (!manager) return E_FAIL;
  // The manager may be new or may have been there before, so each of the two attributes is added
  // only when it is missing.
  if (!manager->GetAttrKeyPtr(ZYLUnicodeString(kLinks)))
    manager->AddAttribute(ZYLUnicodeString(kLinks), tk_list, tk_external);
  ZYLSpecAttribute* client = manager->GetAttrKeyPtr(ZYLUnicodeString(kClient));
  if (!client) client = manager->AddAttribute(ZYLUnicodeString(kClient), tk_string);
  manager->SetString(client, *iClientId);
  // Init will not run again for this object, so the cached copy has to be updated along with the
  // attribute.
  _clientId = *iClientId;
  return S_OK;
}

HRESULT ZYLECatalog::CreateSUInCatalog(ZYLBaseUnknown*& oStartUp, const ZYLUnicodeString* iName,
                                       const ZYLUnicodeString* iType, const char* iInterfaceName,
                                       const ZYLUnicodeString* iSuperTypeName) {
  if (!iName || !iType || !iInterfaceName) return E_UNEXPECTED;
  oStartUp = nullptr;
  Init();
  if (_clientId.IsEmpty() || !IsCatalogDocument()) return E_FAIL;
  ZYLFeatContainer* features = Features();
  if (!features) return E_FAIL;
  ZYLUnicodeString name = *iName;
  const ZYLUnicodeString suffix = GetExtensionAfterSeparator(name, kSuffixSeparator[0]);
  // The client suffix is added unless the name already ends with it: for client "ACME", "Bolt"
  // becomes "Bolt_ACME", "Bolt_v2" becomes "Bolt_v2_ACME", and "Bolt_ACME" stays.
  if (suffix.IsEmpty() || suffix.Std() != _clientId.Std())
    name = name + ZYLUnicodeString(kSuffixSeparator) + _clientId;
  ZYLISpecObject_var super;
  const ZYLUnicodeString superName = iSuperTypeName ? *iSuperTypeName : ZYLUnicodeString();
  // A supertype that is not found does not stop the call here: its name is still passed on, with a
  // null object beside it.
  if (!superName.IsEmpty()) super = ZYLISpecObject_var(FindStartUp("ZYLISpecObject", superName, superName, features), ZYLAdopt);
  oStartUp = CreateStartUp(name, *iType, iInterfaceName, features, superName, super.Get());
  return oStartUp ? S_OK : E_FAIL;
}

HRESULT ZYLECatalog::RetrieveSU(ZYLBaseUnknown*& oStartUp, const ZYLUnicodeString* iType,
                                const char* iInterfaceName) {
  if (!iType || !iInterfaceName) return E_UNEXPECTED;
  oStartUp = nullptr;
  Init();
  if (!IsCatalogDocument() || _clientId.IsEmpty()) return E_FAIL;
  ZYLFeatContainer* features = Features();
  if (!features) return E_FAIL;
  // The name is derived from the type, so type "Bolt" for client "ACME" is looked up as
  // "Bolt_ACME". A startup created under a name not based on its type is not asked for by its own
  // name here.
  const ZYLUnicodeString named = *iType + ZYLUnicodeString(kSuffixSeparator) + _clientId;
  oStartUp = FindStartUp(iInterfaceName, named, *iType, features);
  return oStartUp ? S_OK : E_FAIL;
}

HRESULT CreateCatalog(const ZYLUnicodeString* iFileName, ZYLICatalog** oCatalog) {
  if (!iFileName || !oCatalog) return E_UNEXPECTED;
  *oCatalog = nullptr;
  ZYLUnicodeString name;
  if (!CatalogFileName(*iFileName, name)) return E_FAIL;
  EnsureSession();
  // Checked on the completed name and before the document is created, so that an existing catalog
  // is not replaced.
  if (IsDocAlreadyCreated(name)) return E_FAIL;
  ZYLDocument* document = ZYLDocument::Create(kCatalogType, name.ConvertToChar());
  if (!document) return E_FAIL;
  ZYLBaseUnknown* root = ZYLMOCreateRootContainer(document, "ZYLFeatCont", "ZYLIContainer", "");
  if (!root) return E_FAIL;
  // The interface handed out holds its own reference, so the one on the root is released whatever
  // the query answers.
  const HRESULT status = root->QueryInterface(IID_ZYLICatalog, reinterpret_cast<void**>(oCatalog));
  root->Release();
  return status;
}

HRESULT UpgradeCatalog(const ZYLUnicodeString* iFileName, ZYLICatalog** oCatalog, const ZYLUnicodeString* iClientId) {
  if (!iFileName || !oCatalog || !iClientId) return E_UNEXPECTED;
  *oCatalog = nullptr;
  ZYLUnicodeString name;
  if (!CatalogFileName(*iFileName, name)) return E_FAIL;
  EnsureSession();
  if (!IsDocAlreadyCreated(name)) return E_FAIL;
  ZYLDocument* document = ZYLDocument::Create(kCatalogType, name.ConvertToChar());
  if (!document) return E_FAIL;
  // The content has to be loaded before the root container is asked for, and before GetClientId
  // below, whose single run of Init reads the client from the stored manager.
  if (ZYLIPersistent_var persistent{document}) persistent->Load(name.ConvertToChar(), 1);
  ZYLICatalog* catalog = static_cast<ZYLICatalog*>(document->GetRootContainer("ZYLICatalog"));
  if (!catalog) return E_FAIL;
  auto* extension = dynamic_cast<ZYLECatalog*>(catalog->GetImpl(1));
  // The client given must equal the stored one exactly; on a mismatch the interface is released
  // and the caller's pointer stays null. An empty client matches a catalog that has none yet.
  if (!extension || extension->GetClientId().Std() != iClientId->Std()) {
    catalog->Release();
    return E_FAIL;
  }
  *oCatalog = catalog;
  return S_OK;
}
