/*
 * Forwards the operations of an inserted OLE object from a feature, the site, to the insertion
 * symbol that the site's external attribute points to. Resolve is the way in for the forwarded
 * calls: it watches the site's document, fetches the symbol once and keeps it in _inserted. While
 * notifications are active, the symbol's events reach the CB methods, which publish them again in
 * the site's name. A save of the document rebuilds the file moniker and the host names, since both
 * come from its path. The creation functions at the end run through MakeOleSite, which makes the
 * site, has the link made for it and fills its attributes.
 */
#include "ZYLSpecOleSiteExt.h"

#include "ZYLCallbackManager.h"
#include "ZYLClientSite.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLISymbolicLink.h"
#include "ZYLIUndoInterfaces.h"
#include "ZYLLinkServices.h"
#include "ZYLLinkTraces.h"
#include "ZYLMetaClass.h"
#include "ZYLNotifications.h"
#include "ZYLOleInsertionSymbol.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLTime.h"
#include "ZYLTrace.h"
#include "ZYLWinOleObject.h"

#include <string>

// The late type named here has to stay the same as the one MakeOleSite gives to ZYLSpecMakeSite,
// or new sites would come without this extension.
ZYLImplementClass(ZYLSpecOleSiteExt, ZYLSpecSiteEventExt, ZYLDataExtension, "ZYLOleSite", "FeatureModeler");
ZYLBindInterface(ZYLIInsertedObject, ZYLSpecOleSiteExt);
ZYLBindInterface(ZYLIOleInsertedObject, ZYLSpecOleSiteExt);
ZYLBindInterface(ZYLIContentObjectEvents, ZYLSpecOleSiteExt);

namespace {
// These names must match the attributes of the site's startup. A mismatch is silent: Key answers
// null and the code that wanted the attribute skips it.
const char* const kInserted = "ZYLInsertedObject";
const char* const kClassId = "ZYLOleCLSID";
const char* const kIconic = "IconicRepresentation";
const char* const kWidth = "Width";
const char* const kHeight = "Height";
const char* const kInsertionType = "ZYLInsertionType";
constexpr double kMillimetresPerUnit = 0.01;  // the OLE extent is in hundredths of a millimetre
constexpr uint32_t kUserTypeShort = 2;        // USERCLASSTYPE_SHORT
const char16_t kApplicationName[] = u"ZYLMO";

void LinkTrace(const char* iText) {
  if (ZYLTrace* trace = ZYLLinkDebugTrace(); trace && trace->IsActive()) trace->TraPut(1, iText);
}

// Answers null for a null site too, so callers test only the key: a key that was found implies
// that the site is there.
ZYLSpecAttribute* Key(ZYLSpecObject* iSite, const char* iName) {
  return iSite ? iSite->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
}

std::u16string Wide(const ZYLUnicodeString& iText) {
  const std::string narrow = iText.Std();
  return std::u16string(narrow.begin(), narrow.end());
}

// A null text gives an empty string, as the loop tests the pointer before it reads a character.
std::string Narrow(const OLECHAR* iText) {
  std::string text;
  for (; iText && *iText; ++iText) text += static_cast<char>(*iText);
  return text;
}

ZYLDocument* DocumentOf(ZYLSpecObject* iSite) {
  ZYLFeatContainer* container = iSite ? iSite->GetFeatContainer() : nullptr;
  return container ? container->GetDocument() : nullptr;
}

// The OLE sites made by the object modeler's creators.
template <class Create>
ZYLISpecObject_var MakeOleSite(ZYLFeatContainer* iContainer, unsigned char iIconic, bool iSiteWithoutLink,
                               Create iCreate) {
  // The site has to exist before the link, because the creator receives it as an argument.
  ZYLISpecObject_var site = ZYLSpecMakeSite("ZYLOleSite", iContainer);
  if (!site) return site;
  ZYLISymbolicLink_var link = iCreate(ZYLBaseUnknown_var(site.Get()));
  // A site answered without a link has not been through FillSite, so none of the values set there
  // have been written.
  if (!link) return iSiteWithoutLink ? site : ZYLISpecObject_var();
  ZYLBaseUnknown* symbol = link->GetPointedObject();
  ZYLSpecOleSiteExt::FillSite(site->GetSpecObject(), symbol, iIconic);
  return site;
}
}  // namespace

ZYLSpecOleSiteExt::ZYLSpecOleSiteExt() = default;

// The order matters. DesActivateNotifications calls Resolve, which may subscribe to the document
// again and build a new moniker, so the document is unwatched after it and the moniker is released
// last.
ZYLSpecOleSiteExt::~ZYLSpecOleSiteExt() {
  if (_active) DesActivateNotifications();
  UnwatchDocument();
  if (_moniker) _moniker->Release();
}

// Null when the extended object is not a ZYLSpecObject. Key and DocumentOf accept that null, other
// users test it themselves.
ZYLSpecObject* ZYLSpecOleSiteExt::Site() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

// A filled _document marks the subscription as made. When the site has no document yet, or the
// document does not answer ZYLIDocEvents, it stays empty and the next Resolve tries again.
void ZYLSpecOleSiteExt::WatchDocument() {
  if (_document) return;
  ZYLDocument* document = DocumentOf(Site());
  ZYLIDocEvents_var events(document);
  if (!events) return;
  _document = ZYLBaseUnknown_var(document);
  _documentCallback =
      AddCallback(document, events->GetSaveLoad(), ZYLMethod(&ZYLSpecOleSiteExt::CBEmbeddingDocSave), nullptr);
}

void ZYLSpecOleSiteExt::UnwatchDocument() {
  if (_document && _documentCallback) RemoveCallback(_document.Get(), _documentCallback);
  // Both fields are reset, so a second call does nothing and a later WatchDocument subscribes
  // anew.
  _document = NULL_var;
  _documentCallback = 0;
}

ZYLIOleInsertedObject_var& ZYLSpecOleSiteExt::Resolve() {
  // Done before the test of the cached symbol, because CloseServerApplication drops the
  // subscription while _inserted stays filled. The next forwarded call thus watches the document
  // again.
  WatchDocument();
  if (_inserted) return _inserted;
  ZYLSpecObject* site = Site();
  ZYLSpecAttribute* key = Key(site, kInserted);
  // A missing or unset attribute leaves _inserted empty and nothing records the failure, so each
  // later call looks again.
  if (!key || !site->TestAttributeValue(key)) return _inserted;
  _inserted = ZYLIOleInsertedObject_var(site->GetExternalObject(key, 0).Get());
  if (_inserted) RefreshHostNames();
  return _inserted;
}

// Rebuilds the moniker from the document's current storage name, then hands it to the client site
// and the names to the OLE object. Without a symbol only the moniker is renewed.
void ZYLSpecOleSiteExt::RefreshHostNames() {
  if (_moniker) _moniker->Release();
  // Cleared because an empty path skips CreateFileMoniker, and the released pointer would
  // otherwise be used and released again.
  _moniker = nullptr;
  ZYLDocument* document = DocumentOf(Site());
  const ZYLUnicodeString storage = document ? document->StorageName() : ZYLUnicodeString();
  const std::u16string path = Wide(storage);
  if (!path.empty()) CreateFileMoniker(path.c_str(), &_moniker);
  IOleObject* object = _inserted ? _inserted->GetOLEInsertedObject() : nullptr;
  if (!object) return;
  IOleClientSite* client = nullptr;
  // GetClientSite adds a reference, which is released here whether or not the client is a
  // ZYLClientSite. Only a ZYLClientSite can take the moniker.
  if (SUCCEEDED(object->GetClientSite(&client)) && client) {
    if (auto* site = dynamic_cast<ZYLClientSite*>(client)) site->SetDocContainerMoniker(_moniker);
    client->Release();
  }
  // Servers use these two names, application and document, in the title of their window.
  object->SetHostNames(kApplicationName, path.c_str());
  object->Release();
}

// Each attribute is filled on its own, so a missing one does not stop the others. The symbol is
// stored even when it does not answer ZYLIOleInsertedObject; the class identifier, extent and
// alias are then left out.
void ZYLSpecOleSiteExt::FillSite(ZYLSpecObject* iSite, ZYLBaseUnknown* iSymbol, unsigned char iIconic) {
  if (!iSite || !iSymbol) return;
  if (ZYLSpecAttribute* key = Key(iSite, kInserted)) iSite->SetExternalObject(key, iSymbol);
  ZYLIOleInsertedObject_var symbol(iSymbol);
  if (ZYLSpecAttribute* key = Key(iSite, kClassId); key && symbol) iSite->SetString(key, symbol->GetServerCLSID());
  if (ZYLSpecAttribute* key = Key(iSite, kIconic)) iSite->SetBoolean(key, iIconic);
  IOleObject* object = symbol ? symbol->GetOLEInsertedObject() : nullptr;
  if (!object) return;
  SIZEL extent{0, 0};
  // The content aspect is measured for iconic sites too. An extent of 5000 by 2500 gives a Width
  // of 50 and a Height of 25 millimetres; when the call fails, both attributes stay as they were.
  if (SUCCEEDED(object->GetExtent(DVASPECT_CONTENT, &extent))) {
    if (ZYLSpecAttribute* key = Key(iSite, kWidth)) iSite->SetDouble(key, extent.cx * kMillimetresPerUnit);
    if (ZYLSpecAttribute* key = Key(iSite, kHeight)) iSite->SetDouble(key, extent.cy * kMillimetresPerUnit);
  }
  LPOLESTR userType = nullptr;
  if (SUCCEEDED(object->GetUserType(kUserTypeShort, &userType)) && userType) {
    if (ZYLIAlias_var alias{iSite}) alias->SetAlias(ZYLUnicodeString(Narrow(userType).c_str()));
    // The text from GetUserType belongs to the caller and comes from the COM task allocator, so it
    // must be freed with CoTaskMemFree.
    CoTaskMemFree(userType);
  }
  object->Release();
}

ZYLUnicodeString ZYLSpecOleSiteExt::GetInsertionType() {
  ZYLSpecObject* site = Site();
  ZYLSpecAttribute* key = Key(site, kInsertionType);
  return key ? site->GetString(key) : ZYLUnicodeString();
}

// Reads the text stored by FillSite and does not resolve the symbol, so no document is watched and
// no host names are refreshed.
ZYLUnicodeString ZYLSpecOleSiteExt::GetServerCLSID() {
  ZYLSpecObject* site = Site();
  ZYLSpecAttribute* key = Key(site, kClassId);
  return key ? site->GetString(key) : ZYLUnicodeString();
}

// Resolve answers a reference to _inserted itself, so in this and the following methods the
// handler tested is the one called.
HRESULT ZYLSpecOleSiteExt::SaveObject() { return Resolve() ? _inserted->SaveObject() : S_OK; }
HRESULT ZYLSpecOleSiteExt::LaunchServerApplication() {
  return Resolve() ? _inserted->LaunchServerApplication() : S_OK;
}
HRESULT ZYLSpecOleSiteExt::CloseServerApplication() {
  const HRESULT status = Resolve() ? _inserted->CloseServerApplication() : S_OK;
  // Comes after the forwarded call because Resolve has just watched the document. The status is
  // kept first, so the caller gets the symbol's answer.
  UnwatchDocument();
  return status;
}
ZYLContentObjectType ZYLSpecOleSiteExt::GetContentObjectType() {
  return Resolve() ? _inserted->GetContentObjectType() : ZYLContentEmbedded;
}
// Passes on the symbol's pointer without a Release. RefreshHostNames and FillSite release the one
// they get from the symbol, so a caller of this method has to treat its pointer the same way.
IOleObject* ZYLSpecOleSiteExt::GetOLEInsertedObject() {
  return Resolve() ? _inserted->GetOLEInsertedObject() : nullptr;
}
ZYLUnicodeString ZYLSpecOleSiteExt::GetOleLinkedObjectPath() {
  return Resolve() ? _inserted->GetOleLinkedObjectPath() : ZYLUnicodeString();
}
HRESULT ZYLSpecOleSiteExt::CreateBitmapInFile(const ZYLUnicodeString& iPath, int32_t iUnused, int32_t iAspect) {
  return Resolve() ? _inserted->CreateBitmapInFile(iPath, iUnused, iAspect) : S_OK;
}
HRESULT ZYLSpecOleSiteExt::CreateBitmap(unsigned char*& oBuffer, int32_t& oSize, int32_t iUnused, int32_t iAspect) {
  return Resolve() ? _inserted->CreateBitmap(oBuffer, oSize, iUnused, iAspect) : S_OK;
}

// Updates the symbol and then sets it again as the value of the site's link attribute. The
// symbol's own status is dropped: the answer is S_OK in each case.
HRESULT ZYLSpecOleSiteExt::Update(uint8_t iFlag) {
  LinkTrace("\n  ----> ZYLSpecOleSiteExt::Update\t\n");
  if (Resolve()) {
    _inserted->Update(iFlag);
    ZYLSpecObject* site = Site();
    if (ZYLSpecAttribute* key = Key(site, kInserted)) {
      ZYLISymbolicLink_var link(ZYLLink_BindInterface(_inserted.Get(), "ZYLISymbolicLink"), ZYLAdopt);
      const ZYLBaseUnknown_var self(site);
      // The inverse link to the site is in place only while the attribute is set again. The two
      // calls form a pair around SetExternalObject and must keep the same self.
      if (link) link->AddInverseLink(self);
      site->SetExternalObject(key, _inserted.Get());
      if (link) link->RemoveInverseLink(self);
    }
    // Only a non-zero flag touches the document's modification time; CBSave passes 0 and leaves it
    // alone.
    if (ZYLDocument* document = DocumentOf(site); document && iFlag) document->SetModificationTimer(ZYLTime());
  }
  LinkTrace("\n  <------ ZYLSpecOleSiteExt::Update\t \n");
  return S_OK;
}

HRESULT ZYLSpecOleSiteExt::ActivateNotifications() {
  if (_active) return S_OK;
  // Set before the symbol is looked for, so it records the request and not the subscription. After
  // a call that found no symbol, DesActivateNotifications must come before another attempt.
  _active = 1;
  if (!Resolve()) return S_OK;
  ZYLIContentObjectEvents_var events(_inserted.Get());
  if (!events) return S_OK;
  ZYLBaseUnknown* publisher = _inserted->GetImpl(0);
  // The publisher is kept beside the callback numbers because RemoveCallback needs the same object
  // that AddCallback was given.
  _publisher = ZYLBaseUnknown_var(publisher);
  _symbolCallbacks = {
      AddCallback(publisher, events->GetSaveNotification(), ZYLMethod(&ZYLSpecOleSiteExt::CBSave), nullptr),
      AddCallback(publisher, events->GetModifyNotification(), ZYLMethod(&ZYLSpecOleSiteExt::CBModify), nullptr),
      AddCallback(publisher, events->GetViewNotification(), ZYLMethod(&ZYLSpecOleSiteExt::CBView), nullptr),
      AddCallback(publisher, events->GetCloseNotification(), ZYLMethod(&ZYLSpecOleSiteExt::CBClose), nullptr)};
  LinkTrace("\n>\tZYLSpecOleSiteExt::ActivateNotifications\t< \n");
  return S_OK;
}

HRESULT ZYLSpecOleSiteExt::DesActivateNotifications() {
  if (!_active) return S_OK;
  Resolve();
  _active = 0;
  // Removal goes by _publisher and not by _inserted. Both are empty when activation found no
  // symbol, and the loop then has nothing to do.
  for (ZYLCallback id : _symbolCallbacks)
    if (_publisher && id) RemoveCallback(_publisher.Get(), id);
  _symbolCallbacks.clear();
  _publisher = NULL_var;
  LinkTrace("\n>\tZYLSpecOleSiteExt::DesActivateNotifications\t< \n");
  return S_OK;
}

void ZYLSpecOleSiteExt::CBEmbeddingDocSave(const char*, void*, ZYLNotification* iNotification, void*, ZYLCallback) {
  auto* saveLoad = dynamic_cast<ZYLSaveLoadNotification*>(iNotification);
  ZYLSpecObject* site = Site();
  // The document's event covers loads as well as saves; only a save goes further, as it may have
  // changed the storage name.
  if (!saveLoad || !saveLoad->IsASaveNotification() || !site || site->IsNull()) return;
  LinkTrace("\n>\tZYLSpecOleSiteExt::CB_EmbeddingDocSave  < \n");
  if (Resolve()) RefreshHostNames();
}

// Defines a callback that passes one event of the symbol on as the site's own. A site that is gone
// or null publishes nothing. CBSave is written out below because it has to update the link first.
#define ZYLOleSiteCallback(Name, Event, Text)                                                          \
  void ZYLSpecOleSiteExt::CB##Name(const char*, void*, ZYLNotification*, void*, ZYLCallback) {        \
    ZYLSpecObject* site = Site();                                                                    \
    if (!site || site->IsNull()) return;                                                             \
    LinkTrace(Text);                                                                                 \
    Publish(Evt##Event##Notification());                                                             \
  }
ZYLOleSiteCallback(Modify, Modify, "\n>\tZYLSpecOleSiteExt::CB_Modify\t< \n")
ZYLOleSiteCallback(View, View, "\n>\tZYLSpecOleSiteExt::CB_View\t< \n")
ZYLOleSiteCallback(Close, Close, "\n>\tZYLSpecOleSiteExt::CB_Close\t< \n")
#undef ZYLOleSiteCallback

void ZYLSpecOleSiteExt::CBSave(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  ZYLSpecObject* site = Site();
  if (!site || site->IsNull()) return;
  LinkTrace("\n>\tZYLSpecOleSiteExt::CB_Save\t< \n");
  // Runs before the publication, so listeners to the site's save event find the link attribute
  // already set again.
  Update(0);
  Publish(EvtSaveNotification());
}

// ---------------------------------------------------------------------------
// Making sites.
// ---------------------------------------------------------------------------

ZYLISpecObject_var ZYLSpecMakeSite(const char* iType, ZYLFeatContainer* iContainer) {
  // Looks up the startup under iType as both name and type, then makes an instance of it in the
  // container. A missing startup, implementation or instance ends in an empty handler.
  ZYLBaseUnknown* found = FindStartUp("ZYLISpecObject", ZYLUnicodeString(iType), ZYLUnicodeString(iType), iContainer);
  ZYLISpecObject_var startup(found, ZYLAdopt);
  if (!startup) return ZYLISpecObject_var();
  ZYLSpecObject* implementation = startup->GetSpecObject();
  ZYLSpecObject* instance = implementation ? implementation->Instanciate(ZYLUnicodeString(), iContainer) : nullptr;
  return ZYLISpecObject_var(instance);
}

ZYLISpecObject_var ZYLCreateOleLinkedObject(const ZYLUnicodeString& iPath, ZYLFeatContainer* iContainer,
                                            unsigned char iIconic, const ZYLUnicodeString&, int iLink) {
  // The lambdas here and below capture by reference, which holds because MakeOleSite calls them
  // before it returns.
  return MakeOleSite(iContainer, iIconic, false, [&](const ZYLBaseUnknown_var& iSite) {
    return ZYLCreateOleLinkFromFile(iSite, iPath, 1, iLink);
  });
}

ZYLISpecObject_var ZYLCreateOleLinkedObject(IDataObject* iData, ZYLFeatContainer* iContainer, unsigned char iIconic,
                                            const ZYLUnicodeString&, int iLink) {
  return MakeOleSite(iContainer, iIconic, false, [&](const ZYLBaseUnknown_var& iSite) {
    return ZYLCreateOleLinkFromData(iSite, iData, 1, iLink);
  });
}

ZYLISpecObject_var ZYLCreateOleEmbeddedObject(const ZYLUnicodeString& iPath, ZYLFeatContainer* iContainer,
                                              unsigned char iIconic, const ZYLUnicodeString&) {
  return MakeOleSite(iContainer, iIconic, false,
                     [&](const ZYLBaseUnknown_var& iSite) { return ZYLCreateOleEmbedFromFile(iSite, iPath, 1); });
}

ZYLISpecObject_var ZYLCreateOleEmbeddedObject(const CLSID& iClass, ZYLFeatContainer* iContainer,
                                              unsigned char iIconic, const ZYLUnicodeString&) {
  // The inner call has three arguments, the site first, so it picks the object modeler's function
  // and not one of the four-argument overloads of this file.
  return MakeOleSite(iContainer, iIconic, false,
                     [&](const ZYLBaseUnknown_var& iSite) { return ZYLCreateOleEmbeddedObject(iSite, iClass, 1); });
}

ZYLISpecObject_var ZYLCreateOleEmbeddedObject(IDataObject* iData, ZYLFeatContainer* iContainer,
                                              unsigned char iIconic, const ZYLUnicodeString&) {
  // A caller of this form cannot take a filled handler as proof that a link was made.
  return MakeOleSite(iContainer, iIconic, true, [&](const ZYLBaseUnknown_var& iSite) {
    return ZYLCreateOleEmbeddedObjectFromData(iSite, iData, 1);
  });
}
