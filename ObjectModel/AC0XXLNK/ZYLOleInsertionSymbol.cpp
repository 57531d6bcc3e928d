/*
 * Wraps an embedded or linked OLE object as a symbolic link whose name carries the object's own
 * storage. The factories build a compound file in global memory, make the object in it and put the
 * file's bytes into the hint of the name; create from a name does the reverse and loads the object
 * back from those bytes. A save or an update marks the name as out of date, and GetName_B rebuilds
 * it when it is next asked for. The pictures are drawn into a memory bitmap and given as BMP
 * files. remove hides the server, cuts the notifications and closes the object before the
 * references go.
 */
#include "ZYLOleInsertionSymbol.h"

#include "ZYLBinaryNames.h"
#include "ZYLClientSite.h"
#include "ZYLDocIdServices.h"
#include "ZYLIDataEvents.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLLinkTraces.h"
#include "ZYLLocatorManager.h"
#include "ZYLNameServices.h"
#include "ZYLObjectModelerTrace.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>

ZYLImplementClassNoCreate(ZYLOleInsertionSymbol, ZYLSymbolicLink, ZYLImplementation, "ZYLNull",
                          "ObjectModelerBase");

// The constructor, create and Retarget themselves reach the symbol through handles on
// ZYLIContentObjectEvents and ZYLIInsertedObject, so these bindings serve this code as well as
// outside callers.
ZYLBindInterface(ZYLIInsertedObject, ZYLOleInsertionSymbol);
ZYLBindInterface(ZYLIOleInsertedObject, ZYLOleInsertionSymbol);
ZYLBindInterface(ZYLISymbolicLink, ZYLOleInsertionSymbol);
ZYLBindInterface(ZYLILinkableObject, ZYLOleInsertionSymbol);
ZYLBindInterface(ZYLIContentObjectEvents, ZYLOleInsertionSymbol);
ZYLBindInterface(ZYLIDataEvents, ZYLOleInsertionSymbol);
ZYLBindInterface(LifeCycleObject, ZYLOleInsertionSymbol);

namespace {

// New symbols all share this identifier and the locator type below, so two of their names differ
// only by the hint.
constexpr const char* kIdentifier = "Undef";
constexpr const char* kLocatorType = "ZYLWin";
constexpr const char* kDocumentPart = "ZYLUnloadable";
constexpr const char16_t* kContainerApplication = u"ZYLMO";
// OLE gives extents in hundredths of a millimetre, and an inch is 25.4 mm.
constexpr int32_t kHimetricPerInch = 2540;
// This value and the next two are the OLE wildcards for aspect, index and medium, used together to
// ask for notifications on all formats.
constexpr uint32_t kAllAspects = static_cast<uint32_t>(-1);
constexpr int32_t kAllRecords = -1;
constexpr uint32_t kAnyMedium = static_cast<uint32_t>(-1);
constexpr uint16_t kBitmapBitsPerPixel = 24;
constexpr uint32_t kFileHeaderBytes = 14;
// 14 + 40 = 54 bytes. The pixels start there only when no colour table follows the header, which
// holds for the 24 bits per pixel used here.
constexpr uint32_t kPixelsOffset = kFileHeaderBytes + sizeof(BITMAPINFOHEADER);
constexpr uint32_t kCoreHeaderBytes = sizeof(BITMAPCOREHEADER);

ZYLTrace* Channel() { return ZYLLinkDebugTrace(); }
void OleInsertionSymbolTrace(const char* iText) { ZYLOMTrace(Channel(), "%s", iText); }

_SEQUENCE_octet Bytes(const char* iText) { return UnicodeToSequence(ZYLUnicodeString(iText)); }


// A text from task memory (freed here).
ZYLUnicodeString TakeTaskText(LPOLESTR iText) {
  if (!iText) return ZYLUnicodeString();
  ZYLUnicodeString out(iText);
  CoTaskMemFree(iText);
  return out;
}

// An interface of an OLE object (one reference), or null.
template <class Itf>
Itf* Ask(IUnknown* iObject, const IID& iIID) {
  void* out = nullptr;
  // QueryInterface counts a reference on success, so the result belongs in an OlePtr or must be
  // released by hand.
  if (!iObject || FAILED(iObject->QueryInterface(iIID, &out))) return nullptr;
  return static_cast<Itf*>(out);
}

// Releases a counted OLE pointer when it goes.
struct OleRelease {
  void operator()(IUnknown* iObject) const {
    if (iObject) iObject->Release();
  }
};
template <class Itf>
using OlePtr = std::unique_ptr<Itf, OleRelease>;

// The view of an object: IViewObject2, else IViewObject; null without.
OlePtr<IViewObject> ViewOf(IOleObject* iObject) {
  // IViewObject2 derives from IViewObject, so both answers fit the same pointer type.
  if (auto* view2 = Ask<IViewObject2>(iObject, IID_IViewObject2)) return OlePtr<IViewObject>(view2);
  return OlePtr<IViewObject>(Ask<IViewObject>(iObject, IID_IViewObject));
}

// The source path of a link; empty for another object.
ZYLUnicodeString LinkPathOf(IOleObject* iObject) {
  OlePtr<IOleLink> link(Ask<IOleLink>(iObject, IID_IOleLink));
  LPOLESTR name = nullptr;
  if (!link || FAILED(link->GetSourceDisplayName(&name))) return ZYLUnicodeString();
  return TakeTaskText(name);
}

// A compound file in new global memory: the byte array and its storage.
HRESULT NewMemoryStorage(ILockBytes*& oBytes, IStorage*& oStorage) {
  oBytes = nullptr;
  oStorage = nullptr;
  // The null handle makes OLE allocate the block, and the 1 makes the byte array free it with its
  // last reference.
  HRESULT hr = CreateILockBytesOnHGlobal(nullptr, 1, &oBytes);
  if (FAILED(hr)) return hr;
  hr = StgCreateDocfileOnILockBytes(oBytes, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, &oStorage);
  if (FAILED(hr)) {
    // A failure leaves both outputs null, so the caller has nothing to release.
    oBytes->Release();
    oBytes = nullptr;
  }
  return hr;
}

// The hint of an object: the document part, the link's path, the storage's
// bytes, an empty last part.
HRESULT HintOf(IOleObject* iObject, ZYLContentObjectType iType, ILockBytes* iBytes, _SEQUENCE_octet& oHint) {
  HGLOBAL block = nullptr;
  // The block still belongs to the byte array: it is read under a lock here and must not be freed.
  if (!iBytes || FAILED(GetHGlobalFromILockBytes(iBytes, &block)) || !block) return E_FAIL;
  const size_t size = GlobalSize(block);
  // A sequence counts its bytes in 32 bits, so a larger storage is refused, not cut.
  if (size > UINT32_MAX) return E_FAIL;
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
  const _SEQUENCE_octet infos(static_cast<uint32_t>(size), bytes);
  GlobalUnlock(block);
  // An embedded object leaves the path part empty but keeps its place, because create from a name
  // expects the same four parts in the same order.
  const _SEQUENCE_octet path =
      iType == ZYLContentLink ? UnicodeToSequence(LinkPathOf(iObject)) : _SEQUENCE_octet();
  return ZYLAssembleHint_B(oHint, Bytes(kDocumentPart), path, infos, _SEQUENCE_octet());
}

// The symbol of a new object failed: the object lets go of the site.
ZYLOleInsertionSymbol* Abandon(IOleObject* iObject, ZYLClientSite* iSite) {
  // The object drops its pointer to the site before the reference counted in create is released.
  iObject->SetClientSite(nullptr);
  iSite->Release();
  return nullptr;
}

// The screen and a white bitmap of the given size selected into a memory
// context, all let go at the end of the scope.
class Canvas {
 public:
  Canvas(int32_t iWidth, int32_t iHeight) {
    _screen = GetDC(nullptr);
    if (!_screen) return;
    _memory = CreateCompatibleDC(_screen);
    if (!_memory) return;
    SetMapMode(_memory, MM_TEXT);
    // The bitmap is made compatible with the screen, not with the memory context: a new memory
    // context holds a one-pixel monochrome bitmap and would give a black and white one.
    _bitmap = CreateCompatibleBitmap(_screen, iWidth, iHeight);
    if (!_bitmap) return;
    SelectObject(_memory, _bitmap);
    _ready = PatBlt(_memory, 0, 0, iWidth, iHeight, WHITENESS) != 0;
  }
  ~Canvas() {
    // The context goes first, because GDI does not delete a bitmap that is still selected into
    // one.
    if (_memory) DeleteDC(_memory);
    if (_bitmap) DeleteObject(_bitmap);
    if (_screen) ReleaseDC(nullptr, _screen);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  // False as soon as one step of the constructor failed; the handles made before that step are
  // still let go by the destructor.
  bool Ready() const { return _ready; }
  HDC Screen() const { return _screen; }
  HDC Memory() const { return _memory; }
  HBITMAP Bitmap() const { return _bitmap; }

 private:
  HDC _screen = nullptr;
  HDC _memory = nullptr;
  HBITMAP _bitmap = nullptr;
  bool _ready = false;
};

void PutLE(std::string& ioOut, uint32_t iValue, int iBytes) {
  // Lowest byte first, whatever the host order: 70 on 4 bytes is written 46 00 00 00.
  for (int i = 0; i < iBytes; ++i) ioOut.push_back(static_cast<char>(iValue >> (8 * i)));
}

// The BMP file of a packed bitmap: the 14-byte file header, then the
// packed bitmap as it is (its fields are little-endian in memory).
bool BmpOfDib(HGLOBAL iDib, std::string& oFile) {
  static_assert(std::endian::native == std::endian::little, "packed bitmaps are kept in host order");
  const size_t size = GlobalSize(iDib);
  // Keeps the total, file header included, within the 32-bit size field of a BMP file.
  if (size == 0 || size > UINT32_MAX - kFileHeaderBytes) return false;
  oFile.clear();
  oFile += "BM";
  // A picture of 2 x 2 pixels at 24 bits has rows padded to 8 bytes, so the packed bitmap takes 40
  // + 16 = 56 bytes and the file 70.
  PutLE(oFile, static_cast<uint32_t>(kFileHeaderBytes + size), 4);
  PutLE(oFile, 0, 2);
  PutLE(oFile, 0, 2);
  PutLE(oFile, kPixelsOffset, 4);
  oFile.append(static_cast<const char*>(GlobalLock(iDib)), size);
  GlobalUnlock(iDib);
  return true;
}

// Frees a global block when it goes.
struct GlobalRelease {
  void operator()(ZYLGlobalBlock* iBlock) const { GlobalFree(iBlock); }
};
using GlobalPtr = std::unique_ptr<ZYLGlobalBlock, GlobalRelease>;

}  // namespace

// ---------------------------------------------------------------------------
// Event names.
// ---------------------------------------------------------------------------

const char* ZYLOleInsertionSymbol::EvtModifyNotification() {
  return ZYLOleInsertionSymbolEvtModifyNotificationEvt::ClassName();
}
const char* ZYLOleInsertionSymbol::EvtCreateNotification() {
  return ZYLOleInsertionSymbolEvtCreateNotificationEvt::ClassName();
}
const char* ZYLOleInsertionSymbol::EvtDeleteNotification() {
  return ZYLOleInsertionSymbolEvtDeleteNotificationEvt::ClassName();
}
const char* ZYLOleInsertionSymbol::EvtViewNotification() {
  return ZYLOleInsertionSymbolEvtViewNotificationEvt::ClassName();
}
const char* ZYLOleInsertionSymbol::EvtSaveNotification() {
  return ZYLOleInsertionSymbolEvtSaveNotificationEvt::ClassName();
}
const char* ZYLOleInsertionSymbol::EvtCloseNotification() {
  return ZYLOleInsertionSymbolEvtCloseNotificationEvt::ClassName();
}

// ---------------------------------------------------------------------------
// Construction and lookup.
// ---------------------------------------------------------------------------

ZYLOleInsertionSymbol::ZYLOleInsertionSymbol(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iRelative,
                                             const _SEQUENCE_octet& iLocatorType, const _SEQUENCE_octet& iHint,
                                             IOleObject* iObject, ZYLClientSite* iSite, IStorage* iStorage,
                                             ILockBytes* iBytes, ZYLContentObjectType iType)
    : ZYLSymbolicLink(iIdentifier, iRelative, iLocatorType, iHint),
      _object(iObject),
      _storage(iStorage),
      _bytes(iBytes),
      _site(iSite),
      _type(iType) {
  // The object, the storage and the byte array are counted here and must not be null. The site is
  // not counted: the symbol takes over the reference that create made for it.
  _object->AddRef();
  _storage->AddRef();
  _bytes->AddRef();
  RegisterAsRoot(this);
  _object->SetHostNames(kContainerApplication, nullptr);
  ActivateNotifications();
  ZYLIContentObjectEvents_var events(static_cast<ZYLBaseUnknown*>(this));
  ZYLInterfaceEvents_var publisher(static_cast<ZYLBaseUnknown*>(this));
  // The subscription makes the symbol listen to its own save event, so that a save by the server
  // refreshes the name. remove takes it away again.
  if (events && publisher)
    events->AddSubscription(publisher.Get(), GetSaveNotification(),
                            ZYLMethod(&ZYLOleInsertionSymbol::OnInsertedObjectSave), "ZYLIContentObjectEvents",
                            nullptr);
}

ZYLOleInsertionSymbol::~ZYLOleInsertionSymbol() {
  OleInsertionSymbolTrace("\n> ############\tZYLOleInsertionSymbol::~ZYLOleInsertionSymbol\t ################ <\n");
  // A symbol removed has let go of all this already.
  if (_object) _object->Release();
  if (_site) _site->Release();
  if (_storage) _storage->Release();
  if (_bytes) _bytes->Release();
}

ZYLOleInsertionSymbol* ZYLOleInsertionSymbol::find(const _SEQUENCE_octet& iName) {
  // The root links can be of other classes. One that has the right name but is not an OLE symbol
  // is passed over, and the search goes on.
  for (int i = 1; i <= RootLinkCount(); ++i) {
    ZYLSymbolicLink* link = RootLink(i);
    _SEQUENCE_octet name;
    link->GetName_B(name, ZYLFullName, 1);
    if (name == iName)
      if (auto* symbol = dynamic_cast<ZYLOleInsertionSymbol*>(link)) return symbol;
  }
  return nullptr;
}

ZYLOleInsertionSymbol* ZYLOleInsertionSymbol::create(IOleObject* iObject, IStorage* iStorage, ILockBytes* iBytes,
                                                     ZYLContentObjectType iType) {
  if (!iObject || !iStorage || !iBytes) return nullptr;
  // The first reference on the site is counted by hand. It passes to the symbol on success, and
  // each failure path below has to release it.
  auto* site = new ZYLClientSite(iStorage, nullptr);
  site->AddRef();
  site->SetReferencedObject(iObject);
  if (FAILED(iObject->SetClientSite(site))) {
    OleInsertionSymbolTrace("\n>\t!!!!!!!!!!!\t\tCANNOT SetClientSite !!!!!!!!!1 <\n");
    site->Release();
    return nullptr;
  }
  OleSetContainedObject(iObject, 1);
  // Saved before the hint is built, since the hint copies the storage's bytes and those must
  // already contain the object.
  site->SaveObject();
  _SEQUENCE_octet hint;
  if (FAILED(HintOf(iObject, iType, iBytes, hint))) return Abandon(iObject, site);
  const _SEQUENCE_octet identifier = Bytes(kIdentifier), locator = Bytes(kLocatorType);
  const _SEQUENCE_octet name = ZYLAssembleName_B(identifier, _SEQUENCE_octet(), locator, hint);
  if (name.length() == 0) return Abandon(iObject, site);
  // Because the hint holds the whole storage, an equal name means the same content, not just the
  // same source file.
  if (ZYLOleInsertionSymbol* found = find(name)) {
    // The same object is already inserted: the new one is not needed.
    found->AddRef();
    // The storage and the byte array are released by the caller's own holders; only the site has
    // to be undone here.
    Abandon(iObject, site);
    return found;
  }
  auto* symbol =
      new ZYLOleInsertionSymbol(identifier, _SEQUENCE_octet(), locator, hint, iObject, site, iStorage, iBytes, iType);
  ZYLLocatorManager::AddSessionSymbol(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(symbol)));
  // This reference is the caller's; the symbol's own one stays until remove.
  symbol->AddRef();
  site->SetReferencedSymbol(ZYLIContentObjectEvents_var(static_cast<ZYLBaseUnknown*>(symbol)));
  return symbol;
}

ZYLOleInsertionSymbol* ZYLOleInsertionSymbol::CreateInStorage(
    ZYLContentObjectType iType, const std::function<HRESULT(IStorage*, IOleObject**)>& iMake,
    void (*iFailed)(HRESULT)) {
  Channel();
  ILockBytes* bytes = nullptr;
  IStorage* storage = nullptr;
  if (FAILED(NewMemoryStorage(bytes, storage))) return nullptr;
  // The holders are declared in the order bytes, storage, object and are destroyed in reverse, so
  // the object lets go before the storage it lives in. On success the symbol has counted
  // references of its own.
  OlePtr<ILockBytes> bytesHeld(bytes);
  OlePtr<IStorage> storageHeld(storage);
  IOleObject* rawObject = nullptr;
  const HRESULT hr = iMake(storage, &rawObject);
  // Held before the result is tested, so an object handed out along with an error is still
  // released.
  OlePtr<IOleObject> object(rawObject);
  // A success code without an object is a failure too, and iFailed then receives that success
  // code.
  if (FAILED(hr) || !object) {
    iFailed(hr);
    return nullptr;
  }
  return create(object.get(), storage, bytes, iType);
}

namespace {
void InsertionFailed(HRESULT) { OleInsertionSymbolTrace("\n>  FAILED TO CREATE Inserted Object"); }
}  // namespace

ZYLOleInsertionSymbol* ZYLOleInsertionSymbol::CreateInsertedObjectFromFile(const ZYLUnicodeString& iPath,
                                                                           ZYLContentObjectType iType, int iDraw) {
  const std::u16string path = iPath.ConvertToUTF16();
  // The capture by reference is fine because CreateInStorage calls the function before it returns.
  // Embedding always caches a picture; iDraw matters for links only.
  auto make = [&](IStorage* iStorage, IOleObject** oObject) {
    void** out = reinterpret_cast<void**>(oObject);
    if (iType == ZYLContentEmbedded)
      return OleCreateFromFile(CLSID_NULL, path.c_str(), IID_IOleObject, OLERENDER_DRAW, nullptr, nullptr, iStorage,
                               out);
    if (iType != ZYLContentLink) return E_INVALIDARG;
    const HRESULT hr = OleCreateLinkToFile(path.c_str(), IID_IOleObject, iDraw ? OLERENDER_DRAW : OLERENDER_NONE,
                                           nullptr, nullptr, iStorage, out);
    // Ask accepts the null object of a failed creation, so no test of hr is needed first. The
    // option lets the link update itself when its source changes.
    if (OlePtr<IOleLink> link{Ask<IOleLink>(*oObject, IID_IOleLink)}) link->SetUpdateOptions(OLEUPDATE_ALWAYS);
    return hr;
  };
  return CreateInStorage(iType, make, &InsertionFailed);
}

ZYLOleInsertionSymbol* ZYLOleInsertionSymbol::CreateEmbeddedObject(const CLSID& iClass) {
  auto make = [&](IStorage* iStorage, IOleObject** oObject) {
    return OleCreate(iClass, IID_IOleObject, OLERENDER_DRAW, nullptr, nullptr, iStorage,
                     reinterpret_cast<void**>(oObject));
  };
  // Captures nothing, because CreateInStorage takes a plain function pointer for the failure
  // report.
  auto failed = [](HRESULT iResult) {
    OleInsertionSymbolTrace("\n>  FAILED TO CREATE Embedded Object From CLSID");
    ZYLOMTrace(Channel(), "\terror= %x", static_cast<unsigned>(iResult));
    ZYLOMTrace(Channel(), "\tOR IN DEC error= %d", static_cast<int>(iResult));
  };
  return CreateInStorage(ZYLContentEmbedded, make, failed);
}

ZYLOleInsertionSymbol* ZYLOleInsertionSymbol::CreateInsertedObjectFromData(IDataObject* iData,
                                                                           ZYLContentObjectType iType, int iDraw) {
  auto make = [&](IStorage* iStorage, IOleObject** oObject) {
    void** out = reinterpret_cast<void**>(oObject);
    if (iType == ZYLContentLink)
      return OleCreateLinkFromData(iData, IID_IOleObject, iDraw ? OLERENDER_DRAW : OLERENDER_NONE, nullptr, nullptr,
                                   iStorage, out);
    if (iType == ZYLContentEmbedded)
      return OleCreateFromData(iData, IID_IOleObject, OLERENDER_DRAW, nullptr, nullptr, iStorage, out);
    // A type that is neither a link nor an embedding reaches InsertionFailed like an OLE error.
    return E_INVALIDARG;
  };
  return CreateInStorage(iType, make, &InsertionFailed);
}

ZYLOleInsertionSymbol* ZYLOleInsertionSymbol::create(const _SEQUENCE_octet& iName) {
  Channel();
  _SHAREDSEQUENCE_octet identifier, relative, locator, hint;
  // Only names that carry this class's own locator type are accepted, even when they split
  // correctly.
  if (!ZYLSplitName_B(iName, identifier, relative, locator, hint) || !(locator == Bytes(kLocatorType))) {
    OleInsertionSymbolTrace("  !!!!! WRONG TYPE !!!!!!!!");
    return nullptr;
  }
  // Searched before the hint is unpacked, so a name already in the session gives the same symbol
  // again with one more reference and loads nothing.
  if (ZYLOleInsertionSymbol* found = find(iName)) {
    OleInsertionSymbolTrace("\n>\tsymbol found in session <\n");
    found->AddRef();
    return found;
  }
  _SHAREDSEQUENCE_octet document, path, infos, last;
  // These are the parts HintOf wrote: document part, link path, storage bytes and a last part that
  // HintOf leaves empty.
  if (!ZYLSplitHint_B(hint, document, path, infos, last)) {
    ZYLOMTrace(Channel(), "\n>\thint of %u bytes in a name of %u bytes does not split <\n", hint.length(),
               iName.length());
    return nullptr;
  }
  if (infos.length() < 1) {
    OleInsertionSymbolTrace("!!!!!!!!!! WRONG DATA: Add Info !!!!!!!!!");
    return nullptr;
  }
  // The storage's bytes in global memory of their own.
  GlobalPtr memory(GlobalAlloc(GMEM_MOVEABLE, infos.length()));
  if (!memory) return nullptr;
  std::memcpy(GlobalLock(memory.get()), infos.buffer(), infos.length());
  GlobalUnlock(memory.get());
  ILockBytes* rawBytes = nullptr;
  if (FAILED(CreateILockBytesOnHGlobal(memory.get(), 1, &rawBytes))) return nullptr;
  memory.release();  // the byte array frees it now
  OlePtr<ILockBytes> bytes(rawBytes);
  IStorage* rawStorage = nullptr;
  // The open mode has to allow writing: the site saves the object into this same storage.
  if (FAILED(StgOpenStorageOnILockBytes(bytes.get(), nullptr, STGM_SHARE_EXCLUSIVE | STGM_READWRITE, nullptr, 0,
                                        &rawStorage)))
    return nullptr;
  OlePtr<IStorage> storage(rawStorage);
  if (FAILED(storage->Commit(STGC_OVERWRITE))) return nullptr;

  auto* site = new ZYLClientSite(storage.get(), nullptr);
  site->AddRef();
  IOleObject* rawObject = nullptr;
  // The site is given to OleLoad, so the object has its client site from the start and no
  // SetClientSite call follows.
  if (FAILED(OleLoad(storage.get(), IID_IOleObject, site, reinterpret_cast<void**>(&rawObject))) || !rawObject) {
    site->Release();
    return nullptr;
  }
  OlePtr<IOleObject> object(rawObject);
  site->SetReferencedObject(object.get());

  OlePtr<IOleLink> link(Ask<IOleLink>(object.get(), IID_IOleLink));
  // The type is found from the loaded object, not from the name: an object that answers IOleLink
  // is a link.
  const ZYLContentObjectType type = link ? ZYLContentLink : ZYLContentEmbedded;
  auto* symbol = new ZYLOleInsertionSymbol(identifier, relative, locator, hint, object.get(), site, storage.get(),
                                           bytes.get(), type);
  // A link stores its source twice, in the OLE data and in the path part of the hint. When both
  // can be read and they differ, the path of the hint wins and the link is retargeted to it.
  if (link) {
    LPOLESTR displayName = nullptr;
    const bool read = SUCCEEDED(link->GetSourceDisplayName(&displayName));
    const ZYLUnicodeString current = TakeTaskText(displayName);
    ZYLUnicodeString environment, docType, recorded;
    ZYLGetPtdDocInfosFromHint(environment, docType, recorded, hint);
    if (read && current.Std() != recorded.Std()) {
      ZYLOMTrace(Channel(), "\n>\tlink source %s recorded as %s <\n", current.ConvertToChar(),
                 recorded.ConvertToChar());
      symbol->Retarget(recorded);
    }
  }
  site->SetReferencedSymbol(ZYLIContentObjectEvents_var(static_cast<ZYLBaseUnknown*>(symbol)));
  ZYLLocatorManager::AddSessionSymbol(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(symbol)));
  symbol->AddRef();
  return symbol;
}

// Only an existing regular file is a target: a name read from a document
// never starts a program nor reaches a shell (the parse takes plain paths
// only and the bind creates nothing but the link's object).
void ZYLOleInsertionSymbol::Retarget(const ZYLUnicodeString& iPath) {
  // stat follows symbolic links, so a link on disk that leads to a regular file passes, while a
  // folder, a device or a missing path leaves the source as it was.
  struct stat info {};
  if (iPath.IsEmpty() || ::stat(iPath.ConvertToChar(), &info) != 0 || !S_ISREG(info.st_mode)) {
    OleInsertionSymbolTrace("\n>FAILED TO PARSE THE FILE --  <\n");
    return;
  }
  IBindCtx* rawContext = nullptr;
  if (FAILED(CreateBindCtx(0, &rawContext))) return;
  OlePtr<IBindCtx> context(rawContext);
  const std::u16string path = iPath.ConvertToUTF16();
  uint32_t eaten = 0;
  IMoniker* rawMoniker = nullptr;
  if (FAILED(MkParseDisplayName(context.get(), path.c_str(), &eaten, &rawMoniker)) || !rawMoniker) {
    OleInsertionSymbolTrace("\n>FAILED TO PARSE THE FILE --  <\n");
    return;
  }
  OlePtr<IMoniker> moniker(rawMoniker);
  // The target is bound only to learn its class, which SetSourceMoniker wants along with the
  // moniker. It is released before the link is changed.
  IOleObject* rawBound = nullptr;
  if (FAILED(moniker->BindToObject(context.get(), nullptr, IID_IOleObject, reinterpret_cast<void**>(&rawBound))) ||
      !rawBound)
    return;
  CLSID clsid = CLSID_NULL;
  rawBound->GetUserClassID(&clsid);
  rawBound->Release();
  OlePtr<IOleLink> link(Ask<IOleLink>(_object, IID_IOleLink));
  if (!link || FAILED(link->SetSourceMoniker(moniker.get(), clsid))) return;
  // The flag 1 makes the next GetName_B save the object first, so the new source gets into the
  // storage and the name.
  if (ZYLIInsertedObject_var inserted{static_cast<ZYLBaseUnknown*>(this)}) inserted->Update(1);
}

// ---------------------------------------------------------------------------
// Names.
// ---------------------------------------------------------------------------

HRESULT ZYLOleInsertionSymbol::BuildHint(_SEQUENCE_octet& oHint) { return HintOf(_object, _type, _bytes, oHint); }

int32_t ZYLOleInsertionSymbol::GetName_B(_SEQUENCE_octet& oName, ZYLNameKind iKind, int) {
  // Nothing is computed while the name is current, so repeated calls are cheap.
  if (_nameToCompute) {
    if (!_saved) {
      // Set before the save: if saving raises the save notification, OnInsertedObjectSave comes
      // back into this method and must not save again.
      _saved = 1;
      if (_site) _site->SaveObject();
    }
    // Tested again because such a nested call may already have rebuilt the name and cleared the
    // flag.
    if (_nameToCompute) {
      _SEQUENCE_octet hint;
      const HRESULT hr = BuildHint(hint);
      // On failure the former name and the flag stay, so the next call tries again, and oName is
      // left untouched.
      if (FAILED(hr)) return hr;
      _SHAREDSEQUENCE_octet identifier, relative, locator, former;
      // The former name is split only to trace the size of the hint it had.
      ZYLSplitName_B(_name, identifier, relative, locator, former);
      _SEQUENCE_octet name = ZYLAssembleName_B(_identifier, _SEQUENCE_octet(), Bytes(kLocatorType), hint);
      if (name.length() == 0) return E_FAIL;
      ZYLOMTrace(Channel(), "\n>\thint of %u bytes replaced by %u bytes <\n", former.length(), hint.length());
      _name = std::move(name);
      _nameToCompute = 0;
    }
  }
  // The name within the document is the identifier alone. The relative part is empty, since the
  // link designates the object as a whole. Other kinds receive the full name.
  if (iKind == ZYLNameInDocument)
    oName = ZYLAssembleName_B(_identifier, _SEQUENCE_octet(), _SEQUENCE_octet(), _SEQUENCE_octet());
  else if (iKind == ZYLRelativeNamePart)
    oName = _SEQUENCE_octet();
  else
    oName = _name;
  return 0;
}

_SEQUENCE_octet ZYLOleInsertionSymbol::GetName_B(ZYLNameKind iKind, int iSameDocument) {
  _SEQUENCE_octet name;
  // The error code is dropped here: a name that could not be computed comes back empty.
  GetName_B(name, iKind, iSameDocument);
  return name;
}

_SEQUENCE_octet ZYLOleInsertionSymbol::GetName_B(ZYLNameKind iKind) { return GetName_B(iKind, 0); }

void ZYLOleInsertionSymbol::OnInsertedObjectSave(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  // The object has just been saved, so the name is rebuilt at once from the new bytes instead of
  // at the next request.
  _nameToCompute = 1;
  GetName_B(ZYLFullName, 0);
}

void ZYLOleInsertionSymbol::GetIdentifier(_SEQUENCE_octet& oIdentifier, uint8_t& oHasIdentifier) {
  oIdentifier = _identifier;
  oHasIdentifier = 1;
}

_SEQUENCE_octet ZYLOleInsertionSymbol::GetLocatorType() { return Bytes(kLocatorType); }

int ZYLOleInsertionSymbol::IsNull() const { return _object ? 0 : 1; }

void ZYLOleInsertionSymbol::RemoveInverseLink(const ZYLBaseUnknown_var& iPointing) {
  // The removal below may let the symbol's own reference go.
  const ZYLBaseUnknown_var self(static_cast<ZYLBaseUnknown*>(this));
  if (iPointing) {
    // The symbol is removed only when iPointing is the one remaining object pointing at it. The
    // list is read before the base class takes the entry out, while the count still includes it.
    const ZYLListValZYLBaseUnknown_var pointing = GetInverseLinks();
    if (pointing.Size() == 1 && pointing.Locate(iPointing)) remove(0);
  }
  ZYLSymbolicLink::RemoveInverseLink(iPointing);
}

// ---------------------------------------------------------------------------
// The inserted object.
// ---------------------------------------------------------------------------

IOleObject* ZYLOleInsertionSymbol::GetOLEInsertedObject() {
  // The caller must release the result, which is null once the symbol has been removed.
  if (_object) _object->AddRef();
  return _object;
}

ZYLUnicodeString ZYLOleInsertionSymbol::GetServerCLSID() {
  if (!_object) return ZYLUnicodeString();
  CLSID clsid{};
  if (FAILED(_object->GetUserClassID(&clsid))) {
    OleInsertionSymbolTrace("\n>\tGetUserClassID failed <\n");
    return ZYLUnicodeString();
  }
  LPOLESTR text = nullptr;
  if (FAILED(StringFromCLSID(clsid, &text))) return ZYLUnicodeString();
  return TakeTaskText(text);
}

ZYLUnicodeString ZYLOleInsertionSymbol::GetOleLinkedObjectPath() { return LinkPathOf(_object); }

HRESULT ZYLOleInsertionSymbol::LaunchServerApplication() {
  // A removed symbol has nothing to open, and that is reported as success.
  if (!_object) return S_OK;
  return _object->DoVerb(OLEIVERB_PRIMARY, nullptr, _site, 0, nullptr, nullptr);
}

HRESULT ZYLOleInsertionSymbol::CloseServerApplication() {
  // The server is hidden, not ended: the object keeps running until remove closes it. An object
  // that is not running is left alone, since a verb would start its server.
  if (!_object || !OleIsRunning(_object)) return S_OK;
  const HRESULT hr = _object->DoVerb(OLEIVERB_HIDE, nullptr, _site, 0, nullptr, nullptr);
  if (FAILED(hr)) OleInsertionSymbolTrace("\n>\tthe server application does not hide <\n");
  return hr;
}

HRESULT ZYLOleInsertionSymbol::SaveObject() { return _site ? _site->SaveObject() : E_FAIL; }

HRESULT ZYLOleInsertionSymbol::Update(uint8_t iFlag) {
  // With the flag 1 the next name is computed after a fresh save; with another value it may be
  // built from the storage as it stands, if a save was already made for an earlier name.
  if (iFlag == 1) _saved = 0;
  _nameToCompute = 1;
  return _object ? _object->Update() : S_OK;
}

HRESULT ZYLOleInsertionSymbol::ActivateNotifications() {
  // Does nothing when the notifications are on, so a second call cannot create connections that
  // would never be undone.
  if (!_object || _notificationsActive || !_site) return S_OK;
  IAdviseSink* sink = nullptr;
  _site->QueryInterface(IID_IAdviseSink, reinterpret_cast<void**>(&sink));
  if (OlePtr<IViewObject> view = ViewOf(_object)) {
    // A view has a single advise connection and returns no number for it, which is why only the
    // other two connections are kept in members.
    if (!sink || FAILED(view->SetAdvise(DVASPECT_CONTENT, 0, sink))) OleInsertionSymbolTrace("\n>\tview advise failed <\n");
  } else {
    OleInsertionSymbolTrace("!!!! PB: NO IViewObject CAN BE RETRIEVED FROM SERVER !!!");
    OleInsertionSymbolTrace(" OLE Protocol not followed ");
  }
  if (OlePtr<IDataObject> data{Ask<IDataObject>(_object, IID_IDataObject)}) {
    FORMATETC every{0, nullptr, kAllAspects, kAllRecords, kAnyMedium};
    // ADVF_NODATA announces a change without rendering the data for it. A connection number of 0
    // means there is none to undo later.
    if (FAILED(data->DAdvise(&every, ADVF_NODATA | ADVFCACHE_ONSAVE, sink, &_dataConnection))) {
      _dataConnection = 0;
      OleInsertionSymbolTrace("\n>\tdata advise failed <\n");
    }
  }
  if (FAILED(_object->Advise(sink, &_oleConnection))) _oleConnection = 0;
  // Only the local reference goes; the connections made above count their own.
  if (sink) sink->Release();
  // Set even when an advise failed, so the failed ones are not tried again until the notifications
  // have been switched off and on.
  _notificationsActive = 1;
  return S_OK;
}

HRESULT ZYLOleInsertionSymbol::DesActivateNotifications() {
  if (!_object || !_notificationsActive) return S_OK;
  if (_oleConnection) _object->Unadvise(_oleConnection);
  _oleConnection = 0;
  if (_dataConnection) {
    if (OlePtr<IDataObject> data{Ask<IDataObject>(_object, IID_IDataObject)})
      data->DUnadvise(_dataConnection);
    else
      OleInsertionSymbolTrace("!!!!!!!!!!!!!!!!!!! failed to GET PDATAOBJECT !!!!!!!!!!\n");
    _dataConnection = 0;
  }
  // A null sink ends the single connection of the view.
  if (OlePtr<IViewObject> view = ViewOf(_object)) view->SetAdvise(DVASPECT_CONTENT, ADVFCACHE_ONSAVE, nullptr);
  _notificationsActive = 0;
  return S_OK;
}

// ---------------------------------------------------------------------------
// Pictures.
// ---------------------------------------------------------------------------

namespace {

// Draws the object at its extent and gives the BMP file. iFallBack: draw
// through OleDraw when the object has no view.
HRESULT Render(IOleObject* iObject, int32_t iAspect, bool iFallBack, std::string& oFile) {
  const auto aspect = static_cast<uint32_t>(iAspect);
  SIZEL extent{};
  HRESULT hr = iObject->GetExtent(aspect, &extent);
  if (FAILED(hr)) return hr;
  HDC screen = GetDC(nullptr);
  // An extent of 5080 at 96 dots per inch gives 5080 x 96 / 2540 = 192 pixels. MulDiv keeps the
  // product in 64 bits and rounds.
  const int32_t width = MulDiv(extent.cx, GetDeviceCaps(screen, LOGPIXELSX), kHimetricPerInch);
  const int32_t height = MulDiv(extent.cy, GetDeviceCaps(screen, LOGPIXELSY), kHimetricPerInch);
  ReleaseDC(nullptr, screen);
  Canvas canvas(width, height);
  if (!canvas.Ready()) return E_FAIL;
  const RECTL bounds{0, 0, width, height};
  OlePtr<IViewObject> view = ViewOf(iObject);
  // iFallBack only concerns an object without a view. An object whose view fails to draw goes
  // through OleDraw in both cases.
  if (!view && !iFallBack) return E_NOINTERFACE;
  hr = view ? view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, canvas.Memory(), &bounds, nullptr, nullptr, 0)
            : E_FAIL;
  if (FAILED(hr)) hr = OleDraw(iObject, aspect, canvas.Memory(), &bounds);
  // Built even when the drawing failed: oFile then holds the white canvas and the error is
  // returned with it. Callers therefore look at oFile, not only at the result, to know whether
  // there is a picture.
  GlobalPtr dib(DibFromBitmap(canvas.Bitmap(), BI_RGB, kBitmapBitsPerPixel, nullptr, canvas.Screen()));
  if (!dib || !BmpOfDib(dib.get(), oFile)) return E_FAIL;
  return hr;
}

}  // namespace

HRESULT ZYLOleInsertionSymbol::CreateBitmapInFile(const ZYLUnicodeString& iPath, int32_t, int32_t iAspect) {
  if (!_object) return E_FAIL;
  if (iPath.IsEmpty()) {
    OleInsertionSymbolTrace("  NO FILE GIVEN IN ARGUMENT !!!!!!!!!!!!!!!");
    return E_FAIL;
  }
  std::string file;
  const HRESULT hr = Render(_object, iAspect, true, file);
  // An empty file text means Render stopped before any picture existed. A success code is turned
  // into an error, so nothing missing is reported as written.
  if (file.empty()) return FAILED(hr) ? hr : E_FAIL;
  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(iPath.ConvertToChar(), "w+b"), &std::fclose);
  if (!out) return E_FAIL;
  if (std::fwrite(file.data(), 1, file.size(), out.get()) != file.size()) return E_FAIL;
  // Closed by hand because the last buffered bytes are written here and can still fail; release
  // keeps the holder from closing the file twice.
  if (std::fclose(out.release()) != 0) return E_FAIL;
  return hr;
}

HRESULT ZYLOleInsertionSymbol::CreateBitmap(unsigned char*& oBuffer, int32_t& oSize, int32_t, int32_t iAspect) {
  oBuffer = nullptr;
  oSize = 0;
  if (!_object) return E_FAIL;
  std::string file;
  const HRESULT hr = Render(_object, iAspect, false, file);
  if (file.empty() || file.size() > INT32_MAX) return FAILED(hr) ? hr : E_FAIL;
  // The buffer is the caller's to delete[], also when hr reports a failed drawing, since the white
  // picture is handed over in that case too.
  oBuffer = new unsigned char[file.size()];
  std::memcpy(oBuffer, file.data(), file.size());
  oSize = static_cast<int32_t>(file.size());
  return hr;
}

uint32_t DibNumColors(const void* iHeader) {
  if (!iHeader) return 0;
  uint32_t size = 0;
  // The first field of both header kinds is their size, which tells them apart. The copies avoid
  // reading through a pointer that may not be aligned.
  std::memcpy(&size, iHeader, sizeof size);
  uint16_t bits = 0;
  if (size == kCoreHeaderBytes) {
    BITMAPCOREHEADER core;
    std::memcpy(&core, iHeader, sizeof core);
    bits = core.bcBitCount;
  } else {
    BITMAPINFOHEADER info;
    std::memcpy(&info, iHeader, sizeof info);
    // A count given in the header wins over the one derived from the depth.
    if (info.biClrUsed != 0) return info.biClrUsed;
    bits = info.biBitCount;
  }
  switch (bits) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      // Deeper pictures hold their colours in the pixels and need no table.
      return 0;
  }
}

uint32_t PaletteSize(const void* iHeader) {
  if (!iHeader) return 0;
  uint32_t size = 0;
  std::memcpy(&size, iHeader, sizeof size);
  constexpr uint32_t kCoreEntryBytes = 3, kEntryBytes = sizeof(RGBQUAD);
  // Entries of the older core header take 3 bytes, the others 4: an 8-bit picture without a count
  // of its own needs 256 x 4 = 1024 bytes.
  return DibNumColors(iHeader) * (size == kCoreHeaderBytes ? kCoreEntryBytes : kEntryBytes);
}

HGLOBAL DibFromBitmap(HBITMAP iBitmap, uint32_t iCompression, uint16_t iBitsPerPixel, HPALETTE iPalette,
                      HDC iContext) {
  if (!iBitmap || !iContext) return nullptr;
  HPALETTE palette = iPalette ? iPalette : GetStockObject(DEFAULT_PALETTE);
  BITMAP bitmap{};
  if (!GetObject(iBitmap, sizeof bitmap, &bitmap)) return nullptr;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = bitmap.bmWidth;
  header.biHeight = bitmap.bmHeight;
  header.biPlanes = 1;
  // A depth of 0 keeps the bitmap's own depth.
  header.biBitCount = iBitsPerPixel ? iBitsPerPixel : bitmap.bmBitsPixel;
  header.biCompression = iCompression;
  // Header plus colour table is also the offset of the pixels in the block. At 24 bits the table
  // is empty and this is 40.
  const uint32_t infoBytes = header.biSize + PaletteSize(&header);
  GlobalPtr dib(GlobalAlloc(GHND, infoBytes));
  if (!dib) return nullptr;
  SelectPalette(iContext, palette, 0);
  RealizePalette(iContext);
  auto* info = static_cast<BITMAPINFO*>(GlobalLock(dib.get()));
  std::memcpy(info, &header, sizeof header);
  // Without a pixel buffer GetDIBits only completes the header, and with it the image size used
  // for the final allocation.
  const int asked = GetDIBits(iContext, iBitmap, 0, static_cast<uint32_t>(header.biHeight), nullptr, info,
                              DIB_RGB_COLORS);
  std::memcpy(&header, info, sizeof header);
  GlobalUnlock(dib.get());
  if (!asked) return nullptr;
  // When the size is left at 0 it is worked out from rows padded to 4 bytes: 5 pixels at 24 bits
  // are 120 bits, (120 + 31) / 32 = 4 words, so 16 bytes a row. A compressed format gets half as
  // much again as room.
  if (header.biSizeImage == 0) {
    header.biSizeImage =
        ((header.biBitCount * static_cast<uint32_t>(header.biWidth) + 31) / 32) * 4 * static_cast<uint32_t>(header.biHeight);
    if (iCompression != BI_RGB) header.biSizeImage = header.biSizeImage * 3 / 2;
  }
  if (!GlobalReAlloc(dib.get(), infoBytes + header.biSizeImage, GMEM_ZEROINIT)) return nullptr;
  // Locked anew after the block has grown, because the address from the first lock may no longer
  // hold.
  auto* bytes = static_cast<unsigned char*>(GlobalLock(dib.get()));
  info = reinterpret_cast<BITMAPINFO*>(bytes);
  // Written again, since the image size may have been filled in on the local copy only.
  std::memcpy(info, &header, sizeof header);
  const int lines = GetDIBits(iContext, iBitmap, 0, static_cast<uint32_t>(header.biHeight), bytes + infoBytes, info,
                              DIB_RGB_COLORS);
  GlobalUnlock(dib.get());
  // Fewer rows than the height count as a failure; the holder then frees the block.
  if (lines != header.biHeight) return nullptr;
  return dib.release();
}

// ---------------------------------------------------------------------------
// Removal.
// ---------------------------------------------------------------------------

void ZYLOleInsertionSymbol::remove(int iFlag) {
  ZYLOMTrace(Channel(), "\n >  ZYLOleInsertionSymbol::remove : _IsRemoved = %d <\n", _removed);
  // A second remove has nothing left to let go (the link's own reference
  // went with the first).
  if (_removed) return;
  // The order matters: hiding needs the site, cutting the notifications needs the object, and
  // closing without saving comes after both, so that the close sends nothing to the sink.
  if (_object) {
    CloseServerApplication();
    DesActivateNotifications();
    _object->Close(OLECLOSE_NOSAVE);
    _object->Release();
    _object = nullptr;
  }
  // Only the symbol's own reference: the object let go of its own when
  // closed, and the site goes with its last reference.
  if (_site) std::exchange(_site, nullptr)->Release();
  if (_storage) std::exchange(_storage, nullptr)->Release();
  if (_bytes) std::exchange(_bytes, nullptr)->Release();
  // Undoes the subscription made in the constructor.
  RemoveCallbacksOn(static_cast<ZYLBaseUnknown*>(this), GetSaveNotification(), nullptr);
  _removed = 1;
  // Last, because the base class lets the link's own reference go and the symbol may not outlive
  // the call; no member may be used after it.
  ZYLSymbolicLink::remove(iFlag);
}

// ---------------------------------------------------------------------------
// Free services.
// ---------------------------------------------------------------------------

namespace {
ZYLISymbolicLink_var Handed(ZYLOleInsertionSymbol* iSymbol) {
  if (!iSymbol) return ZYLISymbolicLink_var();
  // The creating methods return a counted reference. The handle adopts it without adding another,
  // so the symbol is not kept alive by a reference nobody owns.
  return ZYLISymbolicLink_var(static_cast<ZYLBaseUnknown*>(iSymbol), ZYLAdopt);
}
}  // namespace

ZYLISymbolicLink_var ZYLCreateOleLinkFromFile(const ZYLBaseUnknown_var& iLinkable, const ZYLUnicodeString& iPath,
                                              int, int iDraw) {
  // OLE is initialised before the arguments are tested, as in the services below, so it happens
  // even for a refused call.
  ZYLOleInitialize();
  // iLinkable only has to be present; it is not passed on to the new symbol.
  if (!iLinkable || iPath.IsEmpty()) return ZYLISymbolicLink_var();
  return Handed(ZYLOleInsertionSymbol::CreateInsertedObjectFromFile(iPath, ZYLContentLink, iDraw));
}

ZYLISymbolicLink_var ZYLCreateOleLinkFromData(const ZYLBaseUnknown_var& iLinkable, IDataObject* iData, int,
                                              int iDraw) {
  ZYLOleInitialize();
  if (!iLinkable || !iData) return ZYLISymbolicLink_var();
  return Handed(ZYLOleInsertionSymbol::CreateInsertedObjectFromData(iData, ZYLContentLink, iDraw));
}

ZYLISymbolicLink_var ZYLCreateOleEmbedFromFile(const ZYLBaseUnknown_var&, const ZYLUnicodeString& iPath, int) {
  ZYLOleInitialize();
  if (iPath.IsEmpty()) return ZYLISymbolicLink_var();
  // Embedding has no iDraw choice to offer, so the 1 is fixed.
  return Handed(ZYLOleInsertionSymbol::CreateInsertedObjectFromFile(iPath, ZYLContentEmbedded, 1));
}

ZYLISymbolicLink_var ZYLCreateOleEmbeddedObject(const ZYLBaseUnknown_var&, const CLSID& iClass, int) {
  ZYLOleInitialize();
  return Handed(ZYLOleInsertionSymbol::CreateEmbeddedObject(iClass));
}

ZYLISymbolicLink_var ZYLCreateOleEmbeddedObjectFromData(const ZYLBaseUnknown_var&, IDataObject* iData, int) {
  ZYLOleInitialize();
  return Handed(ZYLOleInsertionSymbol::CreateInsertedObjectFromData(iData, ZYLContentEmbedded, 1));
}
