/*
 * Links a site feature to the document embedded in its container's document and keeps that link in
 * step with saves. Resolve is the entry to most operations: it starts watching the embedding
 * document, then reads the external link and caches it in _inserted. Two subscriptions run
 * separately: one on the embedding document, which leads through CBEmbeddingDocSave to RelinkTo,
 * and one on the embedded document, held between ActivateNotifications and
 * DesActivateNotifications, which publishes a save event. The functions at the end make a site,
 * embed the document and fill in the link that Resolve later reads.
 */
#include "ZYLSpecVeldtSiteExt.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocument.h"
#include "ZYLEmbeddedDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIUndoInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLNotifications.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecOleSiteExt.h"

#include <string>

ZYLImplementClass(ZYLSpecVeldtSiteExt, ZYLSpecSiteEventExt, ZYLDataExtension, "ZYLVeldtSite", "FeatureModeler");
ZYLDefineInterface(ZYLIVeldtInsertedObject,
                   {0x0a15f0e1, 0x0015, 0x4c15, {0x8f, 0x15, 0x00, 0x00, 0x00, 0x00, 0x15, 0x04}});
ZYLBindInterface(ZYLIInsertedObject, ZYLSpecVeldtSiteExt);
ZYLBindInterface(ZYLIVeldtInsertedObject, ZYLSpecVeldtSiteExt);
ZYLBindInterface(ZYLIContentObjectEvents, ZYLSpecVeldtSiteExt);

namespace {
const char* const kSpecVeldtSiteExtInserted = "ZYLInsertedObject";
const char* const kVeldtType = "ZYLVeldtType";
constexpr ZYLContentObjectType kProductDocument = static_cast<ZYLContentObjectType>(3);
constexpr int kCompleteName = 3;

// Goes from the site through its container to the document; a null at either step gives null, so
// callers test only the result.
ZYLDocument* SpecVeldtSiteExtDocumentOf(ZYLSpecObject* iSite) {
  ZYLFeatContainer* container = iSite ? iSite->GetFeatContainer() : nullptr;
  return container ? container->GetDocument() : nullptr;
}

// The length is carried explicitly, here and in Text, so zero bytes inside a name part do not cut
// it short.
_SEQUENCE_octet Bytes(const std::string& iText) {
  return _SEQUENCE_octet(static_cast<uint32_t>(iText.size()), reinterpret_cast<const unsigned char*>(iText.data()));
}

// Raises a flag for the life of the scope.
class RaisedWhileAlive {
 public:
  // Holds a reference, so the flag must outlive this object; the destructor lowers it on every way
  // out of the scope, early returns included.
  explicit RaisedWhileAlive(uint8_t& ioFlag) : _flag(ioFlag) { _flag = 1; }
  ~RaisedWhileAlive() { _flag = 0; }
  RaisedWhileAlive(const RaisedWhileAlive&) = delete;
  RaisedWhileAlive& operator=(const RaisedWhileAlive&) = delete;

 private:
  uint8_t& _flag;
};

std::string Text(const _SEQUENCE_octet& iBytes) {
  return std::string(reinterpret_cast<const char*>(iBytes._buffer), iBytes.length());
}
}  // namespace

ZYLSpecVeldtSiteExt::ZYLSpecVeldtSiteExt() = default;

// Both subscriptions name methods of this object, so they are removed before it goes. The document
// callback has no other place where it is removed.
ZYLSpecVeldtSiteExt::~ZYLSpecVeldtSiteExt() {
  if (_active) DesActivateNotifications();
  if (_document && _documentCallback) RemoveCallback(_document.Get(), _documentCallback);
}

ZYLSpecObject* ZYLSpecVeldtSiteExt::Site() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

// Called only from Resolve, so watching begins with the first operation that needs the link. The
// storage name is taken once and is what CBEmbeddingDocSave compares against. A set _document
// means already subscribed; while it is empty, each call tries again.
void ZYLSpecVeldtSiteExt::WatchDocument() {
  ZYLDocument* document = SpecVeldtSiteExtDocumentOf(Site());
  if (!_storageNameTaken && document) {
    _storageName = document->StorageName();
    _storageNameTaken = 1;
  }
  if (_document) return;
  ZYLIDocEvents_var events(document);
  if (!events) return;
  _document = ZYLBaseUnknown_var(document);
  _documentCallback =
      AddCallback(document, events->GetSaveLoad(), ZYLMethod(&ZYLSpecVeldtSiteExt::CBEmbeddingDocSave), nullptr);
}

// Returns the member itself, not a copy, so clearing _inserted makes the next call read the
// attribute again. An empty result is not remembered: a link set later is still found.
ZYLILinkableObject_var& ZYLSpecVeldtSiteExt::Resolve() {
  WatchDocument();
  if (_inserted) return _inserted;
  ZYLSpecObject* site = Site();
  ZYLSpecAttribute* key = site ? site->GetAttrKeyPtr(ZYLUnicodeString(kSpecVeldtSiteExtInserted)) : nullptr;
  if (key && site->TestAttributeValue(key)) _inserted = ZYLILinkableObject_var(site->GetExternalObject(key, 0).Get());
  return _inserted;
}

HRESULT ZYLSpecVeldtSiteExt::LaunchServerApplication() {
  if (!Resolve()) return S_OK;
  ZYLIDocVisualization_var visualization(_inserted->GetDocument());
  return visualization ? visualization->VisualizationOperation1() : S_OK;
}

ZYLContentObjectType ZYLSpecVeldtSiteExt::GetContentObjectType() { return kProductDocument; }

HRESULT ZYLSpecVeldtSiteExt::SaveObject() {
  if (!Resolve()) return S_OK;
  ZYLIPersistent_var persistent(_inserted.Get());
  // The linked object may not be persistent itself; its document is then saved instead.
  if (!persistent) persistent = ZYLIPersistent_var(_inserted->GetDocument());
  if (persistent) persistent->Save();
  return S_OK;
}

ZYLBaseUnknown_var ZYLSpecVeldtSiteExt::GetInsertedObject() {
  // Dropping the cached link forces Resolve to read the attribute again, so a changed link is
  // seen.
  _inserted = NULL_var;
  return ZYLBaseUnknown_var(Resolve().Get());
}

ZYLUnicodeString ZYLSpecVeldtSiteExt::GetInsertedObjectType() {
  const ZYLBaseUnknown_var inserted = GetInsertedObject();
  ZYLBaseUnknown* implementation = inserted ? inserted->GetImpl(0) : nullptr;
  return implementation ? ZYLUnicodeString(implementation->IsA()) : ZYLUnicodeString();
}

HRESULT ZYLSpecVeldtSiteExt::ActivateNotifications() {
  if (_active) return S_OK;
  // Set before the link is resolved, so it stays raised even when nothing could be subscribed;
  // DesActivateNotifications therefore checks the callback separately.
  _active = 1;
  if (!Resolve()) return S_OK;
  ZYLDocument* embedded = _inserted->GetDocument();
  ZYLIDocEvents_var events(embedded);
  if (!events) return S_OK;
  // Kept apart from _inserted, which may be cleared or resolved to something else meanwhile; the
  // callback has to be removed from the same document it was added to.
  _embedded = ZYLBaseUnknown_var(embedded);
  _embeddedCallback =
      AddCallback(embedded, events->GetSaveLoad(), ZYLMethod(&ZYLSpecVeldtSiteExt::CBEmbeddedDocSave), nullptr);
  return S_OK;
}

HRESULT ZYLSpecVeldtSiteExt::DesActivateNotifications() {
  if (!_active) return S_OK;
  _active = 0;
  if (_embedded && _embeddedCallback) RemoveCallback(_embedded.Get(), _embeddedCallback);
  _embedded = NULL_var;
  _embeddedCallback = 0;
  return S_OK;
}

void ZYLSpecVeldtSiteExt::CBEmbeddedDocSave(const char*, void*, ZYLNotification* iNotification, void*, ZYLCallback) {
  auto* saveLoad = dynamic_cast<ZYLSaveLoadNotification*>(iNotification);
  ZYLSpecObject* site = Site();
  // Loads share this notification class with saves and are filtered out, as is a site that is gone
  // or null.
  if (!saveLoad || !saveLoad->IsASaveNotification() || !site || site->IsNull()) return;
  Publish(EvtSaveNotification());
}

void ZYLSpecVeldtSiteExt::CBEmbeddingDocSave(const char*, void*, ZYLNotification* iNotification, void*,
                                             ZYLCallback) {
  auto* saveLoad = dynamic_cast<ZYLSaveLoadNotification*>(iNotification);
  if (!saveLoad || !saveLoad->IsASaveNotification()) return;
  ZYLDocument* document = SpecVeldtSiteExtDocumentOf(Site());
  if (!document || document->StorageName().Std() == _storageName.Std()) return;
  RelinkTo(document->StorageName());
}

// Takes the link's name apart, then its hint, replaces only the file part and puts both together
// again. The other parts go back unchanged, and any failed step returns before the attribute is
// touched.
void ZYLSpecVeldtSiteExt::RelinkTo(const ZYLUnicodeString& iStorageName) {
  ZYLSpecObject* site = Site();
  ZYLSpecAttribute* key = site ? site->GetAttrKeyPtr(ZYLUnicodeString(kSpecVeldtSiteExtInserted)) : nullptr;
  // The _relinking test stops the nested call that arises when SaveObject below makes the host
  // save again.
  if (!key || _relinking || !Resolve()) return;
  // Saving the embedded document may save its host again.
  const RaisedWhileAlive relinking(_relinking);
  const _SEQUENCE_octet name = _inserted->GetName_B(kCompleteName);
  _SHAREDSEQUENCE_octet identifier, relative, locator, hint;
  if (!ZYLSplitName_B(name, identifier, relative, locator, hint)) return;
  _SHAREDSEQUENCE_octet type, file, infos, last;
  if (!ZYLSplitHint_B(hint, type, file, infos, last)) return;
  const std::string linked = Text(file);
  size_t bang = linked.find('!');
  // The '!' wins wherever it stands. With new storage name "new", "old!part" becomes "new!part",
  // "old|part" becomes "new|part", "a|b!c" becomes "new!c", and plain "old" becomes "new".
  if (bang == std::string::npos) bang = linked.find('|');
  const std::string rewritten = iStorageName.Std() + (bang == std::string::npos ? std::string() : linked.substr(bang));
  _SEQUENCE_octet newHint;
  if (FAILED(ZYLAssembleHint_B(newHint, type, Bytes(rewritten), infos, last))) return;
  _SEQUENCE_octet newName;
  if (FAILED(ZYLAssembleName_B(newName, identifier, relative, locator, newHint))) return;
  site->SetExternalObjectName(key, newName);
  // The cached object was reached through the old name; clearing it makes SaveObject resolve the
  // rewritten link. The flag is still raised during that save.
  _inserted = NULL_var;
  SaveObject();
}

// ---------------------------------------------------------------------------
// Making sites.
// ---------------------------------------------------------------------------

namespace {
// The two attributes are filled independently, so a feature lacking one still gets the other.
void FillDocumentSite(const ZYLISpecObject_var& iSite, ZYLDocument* iDocument) {
  ZYLSpecObject* feature = iSite ? iSite->GetSpecObject() : nullptr;
  if (!feature || !iDocument) return;
  if (ZYLSpecAttribute* key = feature->GetAttrKeyPtr(ZYLUnicodeString(kSpecVeldtSiteExtInserted)))
    feature->SetExternalObject(key, iDocument);
  if (ZYLSpecAttribute* key = feature->GetAttrKeyPtr(ZYLUnicodeString(kVeldtType)))
    feature->SetString(key, ZYLUnicodeString(iDocument->IsA()));
}
}  // namespace

ZYLISpecObject_var ZYLCreateEmbeddedDoc(ZYLFeatContainer* iContainer, ZYLDocument* iDocument, unsigned char iFlag,
                                        unsigned char) {
  ZYLISpecObject_var site = ZYLSpecMakeSite("ZYLVeldtSite", iContainer);
  // Without a document or container the site is returned as made, with no link; the overload
  // taking a path returns an empty result instead.
  if (!iDocument || !iContainer) return site;
  ZYLCreateEmbeddedDocument(iContainer->GetDocument(), *iDocument, iFlag);
  FillDocumentSite(site, iDocument);
  return site;
}

ZYLISpecObject_var ZYLCreateEmbeddedDoc(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iPath,
                                        unsigned char iFlag, unsigned char) {
  ZYLISpecObject_var site = ZYLSpecMakeSite("ZYLVeldtSite", iContainer);
  // A null container is treated like a document that could not be made.
  ZYLDocument* embedded = iContainer ? ZYLCreateEmbeddedDocument(iContainer->GetDocument(), iPath, iFlag) : nullptr;
  if (!embedded) return ZYLISpecObject_var();
  FillDocumentSite(site, embedded);
  return site;
}
