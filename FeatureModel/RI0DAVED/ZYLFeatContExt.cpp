/*
 * Records a feature container's catalogs as links in the container's own data and renews
 * identifiers when the container is copied. The lookups by link reach the startup and its list key
 * through Manager and walk the list from position 1; a catalog is recognised by comparing
 * LinkedName with GetLinkableName. OpenCatalog is the method that creates the startup and appends
 * links. RegenerateAndPublishUuids fills the table that ChangeLinks reads, so it has to run first.
 * The functions at the end find attribute keys and hand them to a catalog's container, which holds
 * them through PlugKeys.
 */
#include "ZYLFeatContExt.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"
#include "ZYLLinkServices.h"
#include "ZYLMetaClass.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValues.h"
#include "ZYLUuidTable.h"

#include <cstring>
#include <string>
#include <utility>

ZYLImplementClass(ZYLFeatContExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLFeatCont", "FeatureModeler");
ZYLBindInterface(ZYLICatalogManager, ZYLFeatContExt);

namespace {
const char* const kFeatContExtManagerName = "catalogManager";
const char* const kFeatContExtManagerType = "ZYLCatalogManager";
const char* const kFeatContExtLinks = "catalogLinks";
constexpr uint32_t kIdentifierPart = 17;  // a lead byte and a 16-byte identifier
constexpr int kLinkPriority = 1;

void MissingKey() {
  ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, "#ERROR#ZYLFeatContExt::OpenCatalog# catalogLinks_key==NULL !!!\n");
}

// The lengths are compared first, so memcmp stays inside both buffers; two empty sequences are
// equal without their buffers being read.
bool SameBytes(const _SEQUENCE_octet& iFirst, const _SEQUENCE_octet& iSecond) {
  return iFirst.length() == iSecond.length() &&
         (iFirst.length() == 0 || std::memcmp(iFirst._buffer, iSecond._buffer, iFirst.length()) == 0);
}

// The name by which the catalog link at iPosition designates its document:
// the external keeps a light name beside the index of its entry in the
// link table, so the complete name is asked of the link table; a value
// without entry answers its saved name.
_SEQUENCE_octet LinkedName(ZYLSpecObject* iManager, ZYLSpecAttribute* iLinks, int iPosition) {
  // The cast gives null for a missing value as well as for one of another kind; both fall back to
  // the name the manager itself answers.
  auto* list = dynamic_cast<ZYLSpecValListExternal*>(iManager->GetOwnValRoot(iLinks));
  ZYLSpecExternal* external = list ? list->GetExternal(iPosition) : nullptr;
  if (!external) return iManager->GetExternalObjectName(iLinks, iPosition);
  _SEQUENCE_octet saved;
  // An index above 0 is an entry of the link table. For 0 or less the answer is the saved name,
  // which this same call filled in.
  if (external->GetSaveNameAndIndex(saved) > 0) {
    // The entry of a document read back may name it by its whole path: the
    // catalog's linkable name is made again from its file.
    _SEQUENCE_octet complete = external->GetExternalName();
    // A complete name that yields no file is answered as it stands, and an empty one falls through
    // to the saved name.
    const ZYLUnicodeString file = GetFileFromName_B(complete);
    if (!file.IsEmpty()) return ZYLFeatContExt::GetLinkableName(file);
    if (complete.length()) return complete;
  }
  return saved;
}

// The link-table index an external value was saved with (-1 without an
// external value there).
int32_t SavedIndex(ZYLSpecObject* iFeature, ZYLSpecAttribute* iKey, int iPosition) {
  // The kind of the value decides which cast succeeds; iPosition matters for a list and is ignored
  // for a single value.
  ZYLSpecValRoot* value = iFeature->GetOwnValRoot(iKey);
  ZYLSpecExternal* external = nullptr;
  if (auto* single = dynamic_cast<ZYLSpecValExternal*>(value)) external = single->GetExternal();
  if (auto* list = dynamic_cast<ZYLSpecValListExternal*>(value)) external = list->GetExternal(iPosition);
  _SEQUENCE_octet saved;
  return external ? external->GetSaveNameAndIndex(saved) : -1;
}

// A function-local static, so the channel is made at the first call and then shared by later ones.
ZYLTrace& OpenCatalogTrace() {
  static ZYLTrace channel("OpenCtgError", "Chargement & OpenCatalog", 0, "STDERR", 1024);
  return channel;
}

// The name with its identifier part replaced by the table's new identifier;
// false when the name does not split, its first part is not 17 bytes or the
// table has no replacement.
bool RenewedName(const _SEQUENCE_octet& iName, ZYLIUuidTable* iTable, _SEQUENCE_octet& oName) {
  _SHAREDSEQUENCE_octet identifier, relative, locator, hint;
  if (!ZYLSplitName_B(iName, identifier, relative, locator, hint) || identifier.length() != kIdentifierPart)
    return false;
  // Byte 0 is the lead byte, so the identifier proper starts at byte 1 and fills bytes 1 to 16 of
  // the 17.
  ZYLUuid old(identifier._buffer + 1);
  ZYLUuid fresh;
  // Compared with S_OK itself: another success code, such as S_FALSE, also counts as no
  // replacement.
  if (iTable->GetNewUuid(old, fresh) != S_OK) return false;
  // Starting from the old 17 bytes keeps the lead byte; the copy below then overwrites bytes 1 to
  // 16.
  _SEQUENCE_octet renewed(kIdentifierPart, identifier._buffer);
  std::memcpy(renewed._buffer + 1, fresh.GetBytes(), kIdentifierPart - 1);
  return SUCCEEDED(ZYLAssembleName_B(oName, renewed, relative, locator, hint));
}
}  // namespace

ZYLFeatContExt::ZYLFeatContExt() = default;
ZYLFeatContExt::~ZYLFeatContExt() = default;

// A container that is its own implementation has no separate element to ask, so it is refused
// before the interface query. The final cast refuses an object of another class that answers the
// same interface.
ZYLFeatContExt* ZYLFeatContExt::Of(ZYLFeatContainer* iContainer) {
  ZYLBaseUnknown* plug = iContainer ? iContainer->GetImpl(0) : nullptr;
  if (!plug || plug == iContainer) return nullptr;
  ZYLICatalogManager_var manager(plug);
  return manager ? dynamic_cast<ZYLFeatContExt*>(manager->GetImpl(1)) : nullptr;
}

ZYLFeatContainer* ZYLFeatContExt::Features() const {
  ZYLIFeatPlug_var plug(GetImpl(0));
  return plug ? plug->GetFeatContainer() : nullptr;
}

_SEQUENCE_octet ZYLFeatContExt::GetLinkableName(const ZYLUnicodeString& iCatalogName) {
  const std::string path = iCatalogName.Std();
  const size_t slash = path.find_last_of("/\\");
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  // The dot is searched in the file part, so dots in folder names do not count:
  // "C:\cat.old\Parts.feat" gives the file "Parts.feat" and the type "feat". The linkable name
  // itself is still made from the whole name received.
  const size_t dot = file.rfind('.');
  const std::string type = file.substr(dot == std::string::npos ? 1 : dot + 1);
  return GetDocumentLinkableName(iCatalogName, ZYLUnicodeString(type.c_str()));
}

// There are three outcomes: true with manager and key, true with both null when there is no
// container or no manager yet, and false when the manager lacks its key. Callers therefore test
// oManager as well as the result.
bool ZYLFeatContExt::Manager(ZYLSpecObject*& oManager, ZYLSpecAttribute*& oLinks) {
  ZYLFeatContainer* features = Features();
  oManager = features ? features->LocateStartUp(ZYLUnicodeString(kFeatContExtManagerType)) : nullptr;
  oLinks = oManager ? oManager->GetAttrKeyPtr(ZYLUnicodeString(kFeatContExtLinks)) : nullptr;
  if (oManager && !oLinks) {
    MissingKey();
    return false;
  }
  return true;
}

// Finds or appends the link for the name, then resolves it and asks the document's root container
// for the interface. A link appended here stays in the list even when the document cannot be bound
// afterwards, in which case the answer is null.
ZYLBaseUnknown* ZYLFeatContExt::OpenCatalog(const ZYLUnicodeString& iCatalogName, const char* iInterfaceName) {
  ZYLFeatContainer* features = Features();
  if (!features) return nullptr;
  const _SEQUENCE_octet name = GetLinkableName(iCatalogName);
  // The container is read before its startups are searched: a manager saved with it has to be
  // found, not made a second time.
  if (ActivePartialLoad && !features->IsMarkedLoaded()) {
    ZYLTrace& trace = OpenCatalogTrace();
    trace.TraPut(2, "\n ----------------------------------------");
    trace.TraPrint(2, "\n !!! OpenCatalog on non loaded container %s", features->IsA());
    trace.TraPut(2, "\n ----------------------------------------");
    trace.TraPut(2, " !!!!! \n \n \n \n");
    features->EnsureLoaded();
  }
  ZYLTrace& links = ZYLSpecTrace(ZYLSpecChannel::Links);
  ZYLSpecObject* manager = nullptr;
  ZYLSpecAttribute* key = nullptr;
  if (!Manager(manager, key)) return nullptr;
  // Positions in the list start at 1, so 0 can stand for "not found".
  int position = 0;
  bool added = false;
  if (!manager) {
    links.TraPrint(1, "\n *** Creation du catalog manager (cont=0x%lX is a %s)*** \n\n",
                   static_cast<unsigned long>(reinterpret_cast<uintptr_t>(features)), features->IsA());
    // The interface that creation returns is released at once, since the work goes on with the
    // object LocateStartUp finds in the container.
    if (ZYLBaseUnknown* created = CreateStartUp(ZYLUnicodeString(kFeatContExtManagerName), ZYLUnicodeString(kFeatContExtManagerType),
                                                "ZYLISpecObject", features))
      created->Release();
    manager = features->LocateStartUp(ZYLUnicodeString(kFeatContExtManagerType));
    // The key is added just for a startup made here; an existing one without it was already
    // refused by Manager.
    key = manager ? manager->AddAttribute(ZYLUnicodeString(kFeatContExtLinks), tk_list, tk_external) : nullptr;
  } else {
    const int size = manager->GetListSize(key);
    // The loop ends at the first match, because a position other than 0 stops it.
    for (int i = 1; i <= size && !position; ++i)
      if (SameBytes(LinkedName(manager, key, i), name)) position = i;
  }
  if (!key) {
    MissingKey();
    return nullptr;
  }
  if (!position) {
    // Position 0 appends. With three links in the list the new one becomes the fourth, and the
    // list size read next is its position.
    manager->SetExternalObjectName(key, name, 0);
    position = manager->GetListSize(key);
    added = true;
  }
  links.TraPrint(1, " OpenCatalog sur %s : %s", iCatalogName.ConvertToChar(),
                 added ? "lien a poser\n" : "lien existant deja\n");
  // Still 0 when the append left the list empty.
  if (position <= 0) return nullptr;
  const ZYLBaseUnknown_var bound = manager->GetExternalObject(key, 0, position);
  auto* document = bound ? dynamic_cast<ZYLDocument*>(bound->GetImpl(0)) : nullptr;
  // The interface comes with a count for the caller to release, as the adopting callers in this
  // code do.
  return document ? document->GetRootContainer(iInterfaceName) : nullptr;
}

// The caller receives a list made with new. It is empty, not null, when there is no manager or its
// key is missing, and otherwise follows the order of the links.
ZYLListValZYLUnicodeString* ZYLFeatContExt::ListCatalog() {
  auto* list = new ZYLListValZYLUnicodeString;
  ZYLSpecObject* manager = nullptr;
  ZYLSpecAttribute* key = nullptr;
  if (!Manager(manager, key) || !manager) return list;
  const int size = manager->GetListSize(key);
  for (int i = 1; i <= size; ++i) list->Append(GetFileFromName_B(LinkedName(manager, key, i)));
  return list;
}

// Compares names without resolving a link, so a catalog that is linked but not loaded is also
// answered with 1.
unsigned char ZYLFeatContExt::IsAccessed(const ZYLUnicodeString& iCatalogName) {
  ZYLSpecObject* manager = nullptr;
  ZYLSpecAttribute* key = nullptr;
  if (!Manager(manager, key) || !manager) return 0;
  const _SEQUENCE_octet name = GetLinkableName(iCatalogName);
  const int size = manager->GetListSize(key);
  for (int i = 1; i <= size; ++i)
    if (SameBytes(LinkedName(manager, key, i), name)) return 1;
  return 0;
}

// Looks at the documents from ListDocuments and not at the manager, so a catalog opened through
// another container counts, while a link whose document is not loaded does not. The whole strings
// must be equal, case included.
unsigned char ZYLFeatContExt::IsLoaded(const ZYLUnicodeString& iCatalogName) {
  const ZYLUnicodeString name =
      iCatalogName.Std().find('\\') == std::string::npos ? ZYLFindCatalogPath(iCatalogName) : iCatalogName;
  if (const ZYLListPtrZYLDocument* documents = ListDocuments())
    for (ZYLDocument* document : *documents)
      if (document && document->StorageName().Std() == name.Std()) return 1;
  return 0;
}

// Resolves the link at iPosition and answers null as soon as a step fails: the link is not bound,
// the object is no ZYLDocument, or its root container has no feature plug.
ZYLFeatContainer* ZYLFeatContExt::CatalogAt(ZYLSpecObject* iManager, int iPosition) {
  const ZYLBaseUnknown_var bound =
      iManager->GetExternalObject(iManager->GetAttrKeyPtr(ZYLUnicodeString(kFeatContExtLinks)), 0, iPosition);
  auto* document = bound ? dynamic_cast<ZYLDocument*>(bound->GetImpl(0)) : nullptr;
  // ZYLAdopt takes over the count that came with the interface, so it is released on leaving.
  ZYLIFeatPlug_var plug(document ? document->GetRootContainer("ZYLIFeatPlug") : nullptr, ZYLAdopt);
  return plug ? plug->GetFeatContainer() : nullptr;
}

// When two catalogs define the same type, the one linked first wins. A catalog that does not
// resolve is passed over and the search goes on.
ZYLSpecObject* ZYLFeatContExt::FindInCatalog(const ZYLUnicodeString& iType) {
  ZYLSpecObject* manager = nullptr;
  ZYLSpecAttribute* key = nullptr;
  if (!Manager(manager, key) || !manager) return nullptr;
  const int size = manager->GetListSize(key);
  for (int i = 1; i <= size; ++i)
    if (ZYLFeatContainer* catalog = CatalogAt(manager, i))
      if (ZYLSpecObject* startup = catalog->LocateStartUp(iType)) return startup;
  return nullptr;
}

ZYLSpecObject* ZYLFeatContExt::FindEarlyInCatalog(const ZYLUnicodeString& iName) {
  ZYLSpecObject* manager = nullptr;
  ZYLSpecAttribute* key = nullptr;
  if (!Manager(manager, key) || !manager) return nullptr;
  const int size = manager->GetListSize(key);
  // Catalogs go in link order and instances in table order, so the first match depends on both.
  // Empty slots are skipped, and so is a feature of the right name that has a reference.
  for (int i = 1; i <= size; ++i)
    if (ZYLFeatContainer* catalog = CatalogAt(manager, i))
      for (ZYLSpecObject* instance : catalog->GetInstanceList(1))
        if (instance && instance->IsEarly() && instance->GetName().Std() == iName.Std() &&
            !instance->GetReferencePtr())
          return instance;
  return nullptr;
}

// Renews the identifiers in table order. A feature that had no identifier receives one too, but
// without a pair in the table, as there is no old value to look up.
HRESULT ZYLFeatContExt::RegenerateAndPublishUuids(ZYLIUuidTable* iTable) {
  ZYLTrace& links = ZYLSpecTrace(ZYLSpecChannel::Links);
  links.TraPut(1, "\n >>> ZYLFeatContExt::RegenerateMembersUUID\n");
  ZYLFeatContainer* features = Features();
  if (!features || !iTable) return E_FAIL;
  HRESULT status = S_OK;
  for (ZYLSpecObject* feature : features->GetInstanceList(1)) {
    if (!feature || feature->IsEarly() || feature->IsNull()) continue;
    auto fresh = std::make_unique<ZYLUuid>();
    if (const ZYLUuid* current = feature->GetUUID()) {
      // The old value is copied because SetUUID below changes the feature it was read from.
      auto old = std::make_unique<ZYLUuid>(*current);
      status = iTable->AddUuidsInTable(*old, *fresh);
      // Moving a unique_ptr does not move the identifier it owns, so the addresses given to the
      // table stay valid while the vector grows.
      _published.push_back(std::move(old));
    }
    feature->SetUUID(*fresh);
    _published.push_back(std::move(fresh));
    // Tested after SetUUID, so the feature whose pair gave E_FAIL already carries its new
    // identifier and the following ones keep theirs. Other codes do not stop the loop; the answer
    // is the status of the last pair recorded.
    if (status == E_FAIL) break;
  }
  links.TraPut(1, "\n <<< ZYLFeatContExt::RegenerateAndPublishUuids\n");
  return status;
}

// Works in two passes: the names held by the session's links, then the external values of this
// container's features. The second pass resolves values, and by then the link names have been
// renewed. Without a table nothing changes and the answer is S_OK.
HRESULT ZYLFeatContExt::ChangeLinks(ZYLIUuidTable* iTable) {
  ZYLTrace& links = ZYLSpecTrace(ZYLSpecChannel::Links);
  links.TraPut(1, "\n >>> ZYLFeatContExt::ChangeLinks\n");
  if (!iTable) return S_OK;
  for (ZYLSpecLink* link : ZYLSpecLink::GetList_Lnk()) {
    _SHAREDSEQUENCE_octet identifier, relative, locator, hint;
    if (!link || !ZYLSplitName_B(link->GetObjectName(), identifier, relative, locator, hint) ||
        identifier.length() != kIdentifierPart)
      continue;
    ZYLUuid fresh;
    if (iTable->GetNewUuid(ZYLUuid(identifier._buffer + 1), fresh) != S_OK) continue;
    // Here just the 17-byte first part is rebuilt, because the link takes that part alone;
    // RenewedName has to assemble a whole name.
    _SEQUENCE_octet renewed(kIdentifierPart, identifier._buffer);
    std::memcpy(renewed._buffer + 1, fresh.GetBytes(), kIdentifierPart - 1);
    link->SetUuidSequenceOfName(_SHAREDSEQUENCE_octet(renewed._buffer, renewed.length()));
  }
  if (ZYLFeatContainer* features = Features())
    for (ZYLSpecObject* feature : features->GetInstanceList(1)) {
      // Compact features are not skipped here, unlike in the regeneration: their identifiers were
      // not renewed, but their external values may name features whose identifiers were.
      if (!feature || feature->IsNull()) continue;
      ZYLListPtrZYLSpecAttribute keys;
      feature->ListAttrKeys(keys);
      for (ZYLSpecAttribute* key : keys) {
        const bool list = key->GetType() == tk_list && key->GetListType() == tk_external;
        if (key->GetType() != tk_external && !list) continue;
        const int size = list ? feature->GetListSize(key) : 0;
        // One loop serves both kinds: a single value runs once at position 0, a list of three runs
        // at 1, 2 and 3, and an empty list does not run.
        for (int position = list ? 1 : 0; position <= size; ++position) {
          const ZYLBaseUnknown_var bound = feature->GetExternalObject(key, 0, position);
          const _SEQUENCE_octet name = feature->GetExternalObjectName(key, position);
          // A value that still resolves keeps its name; renaming is for values that are set but
          // lead to no object.
          if (bound || !feature->TestAttributeValue(key)) continue;
          links.TraPrint(1, "FEATURE: %s \n", feature->GetName().ConvertToChar());
          links.TraPrint(1, "ATTRIBUT: %s \n", key->GetName().ConvertToChar());
          links.TraPut(1, list ? "Sequence to change on tk_list(tk_external) attribute\n"
                               : "Sequence to change on tk_external attribute \n");
          _SEQUENCE_octet renewed;
          if (RenewedName(name, iTable, renewed)) {
            feature->SetExternalObjectName(key, renewed, position);
            links.TraPut(1, "UUID has been found and changed \n");
          }
          // A value that names its object without an entry of the link
          // table is bound again, the link table first.
          if (SavedIndex(feature, key, position) != 0) continue;
          // Done after the renaming, so the search uses the new name when there is one.
          const ZYLBaseUnknown_var priority = feature->GetExternalObject(key, kLinkPriority, position);
          if (priority) {
            // Writing the object back binds the value to it, where before it merely held a name.
            feature->SetExternalObject(key, priority.Get(), position);
            links.TraPut(1, "Object set with LINK_PRIORITY \n");
          }
        }
      }
    }
  links.TraPut(1, "\n <<< ZYLFeatContExt::ChangeLinks\n");
  return S_OK;
}

// Without an extension this answers E_FAIL, whereas ChangeLinks below answers S_OK.
HRESULT ZYLFeatContainer::RegenerateAndPublishUuids(ZYLIUuidTable* iTable) {
  ZYLFeatContExt* extension = ZYLFeatContExt::Of(this);
  return extension ? extension->RegenerateAndPublishUuids(iTable) : E_FAIL;
}

HRESULT ZYLFeatContainer::ChangeLinks(ZYLIUuidTable* iTable) {
  ZYLFeatContExt* extension = ZYLFeatContExt::Of(this);
  return extension ? extension->ChangeLinks(iTable) : S_OK;
}

namespace {
// The feature container of the named catalog: iPlug when its document's
// storage name contains the catalog's file name, else the catalog opened
// through iPlug's catalog manager (null when it does not open).
ZYLFeatContainer* CatalogContainer(ZYLFeatContainer* iPlug, const std::string& iFileName) {
  if (!iPlug) return nullptr;
  ZYLDocument* document = iPlug->GetDocument();
  // A search and not an equality, because the storage name can carry a path: "Parts.feat" is found
  // in "C:\cat\Parts.feat".
  if (document && document->StorageName().Std().find(iFileName) != std::string::npos) return iPlug;
  ZYLFeatContExt* manager = ZYLFeatContExt::Of(iPlug);
  if (!manager) return nullptr;
  ZYLIFeatPlug_var plug(manager->OpenCatalog(ZYLUnicodeString(iFileName.c_str()), "ZYLIFeatPlug"), ZYLAdopt);
  return plug ? plug->GetFeatContainer() : nullptr;
}

void TraceCatalogFound(const char* iCatalogName, const ZYLFeatContainer* iCatalog) {
  ZYLSpecTrace(ZYLSpecChannel::Links)
      .TraPrint(1, "ZYLSpecAddCatalogKey : Catalogue %s %s trouve\n", iCatalogName, iCatalog ? "" : "pas");
}

// "Parts" gives "Parts.feat"; a null name is read as an empty one.
std::string CatalogFileName(const char* iCatalogName) { return std::string(iCatalogName ? iCatalogName : "") + ".feat"; }
}  // namespace

bool ZYLSpecGetCatalogKey(ZYLBaseUnknown* iFeature, const char* iCatalogName, const char* iAttributeName,
                          ZYLISpecAttrKey** iKey) {
  if (!iKey) return false;
  ZYLSpecObject* feature = ZYLSpecObjectOf(iFeature);
  ZYLSpecObject* startup = feature ? feature->GetStartUpPtr() : nullptr;
  ZYLFeatContainer* plug = startup ? startup->GetFeatContainer() : nullptr;
  if (!plug) return false;
  const std::string file = CatalogFileName(iCatalogName);
  ZYLFeatContainer* catalog = nullptr;
  auto holds = [&file](ZYLFeatContainer* iContainer) {
    ZYLDocument* document = iContainer ? iContainer->GetDocument() : nullptr;
    return document && document->StorageName().Std().find(file) != std::string::npos;
  };
  ZYLSpecObject* super = startup->GetSuperTypePtr();
  // Three places are tried in turn: the startup's own container, that of its super type, and the
  // catalog opened by name. In the last two the startup is replaced together with the catalog, so
  // that the key and the container keeping it belong together.
  if (holds(plug)) {
    catalog = plug;
  } else if (super && holds(super->GetFeatContainer())) {
    catalog = super->GetFeatContainer();
    startup = super;
  } else if (ZYLFeatContainer* opened = CatalogContainer(plug, file); opened && opened != plug) {
    if (ZYLSpecObject* same = opened->LocateStartUp(startup->GetName())) {
      startup = same;
      catalog = opened;
    }
  }
  TraceCatalogFound(iCatalogName, catalog);
  *iKey = startup ? startup->GetAttrKey(iAttributeName) : nullptr;
  if (!catalog || !*iKey) return false;
  // PlugKeys adds the catalog's count before the count from GetAttrKey is given back, so the key
  // cannot go in between.
  catalog->PlugKeys(iKey);
  (*iKey)->Release();
  return true;
}

ZYLISpecAttrKey* ZYLSpecLookupCatalogKey(ZYLBaseUnknown* iFeature, const char* iCatalogName,
                                         const char* iAttributeName, ZYLISpecAttrKey** ioSlot) {
  if (!ioSlot) return nullptr;
  // A filled slot is answered without a search, which makes the repeated call cheap; a null
  // feature gives back the empty slot.
  if (*ioSlot || !iFeature) return *ioSlot;
  if (ZYLSpecGetCatalogKey(iFeature, iCatalogName, iAttributeName, ioSlot)) return *ioSlot;
  // The slot is emptied before the count is returned, so it does not keep a pointer that nothing
  // would clear. The key answered lives as long as its startup holds it.
  ZYLISpecAttrKey* key = std::exchange(*ioSlot, nullptr);
  if (key) key->Release();
  return key;
}

// Starts from the container of the feature itself, whereas ZYLSpecGetCatalogKey starts from that
// of its startup.
void ZYLSpecAddCatalogKey(ZYLBaseUnknown* iFeature, const char* iCatalogName, ZYLISpecAttrKey** iKey) {
  if (!iKey || !*iKey) return;
  ZYLSpecObject* feature = ZYLSpecObjectOf(iFeature);
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  if (!container) return;
  ZYLFeatContainer* catalog = CatalogContainer(container, CatalogFileName(iCatalogName));
  TraceCatalogFound(iCatalogName, catalog);
  if (catalog) catalog->PlugKeys(iKey);
}
