/*
 * Stands in for the OLE document services within the process: container code can create, link,
 * save, load and notify inserted objects without any server program. A process-wide table maps a
 * class id to a user type, an extent and a file extension, and must be filled before objects are
 * created from a class or a file. The creation calls resolve a class, a path or a data object to a
 * table entry, build one counted object from copies of its values, and pass it out through a
 * common hand-over step. Saving turns the object's state into one stream record, and loading
 * rebuilds an object from that record without consulting the table. Monikers carry a path and lead
 * back into the same creation route when bound.
 */
#include "ZYLWinOleObject.h"

#include "ZYLUnicodeString.h"
#include "ZYLWinClipboard.h"
#include "ZYLWinCounted.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

// The ids below differ in their first field alone, so the macro takes that field and fills in the
// shared rest. It is undefined again right after its last use.
#define ZYLOleIID(n) {(n), 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}
// A const at namespace scope has internal linkage by default in C++. The extern declarations in
// the header, seen first, are what make these definitions visible to other translation units.
const IID IID_IAdviseSink = ZYLOleIID(0x0000010f);
const IID IID_IOleClientSite = ZYLOleIID(0x00000118);
const IID IID_IOleObject = ZYLOleIID(0x00000112);
const IID IID_IOleLink = ZYLOleIID(0x0000011d);
const IID IID_IPersistStorage = ZYLOleIID(0x0000010a);
const IID IID_IViewObject = ZYLOleIID(0x0000010d);
const IID IID_IViewObject2 = ZYLOleIID(0x00000127);
const IID IID_IMoniker = ZYLOleIID(0x0000000f);
const IID IID_IBindCtx = ZYLOleIID(0x0000000e);
#undef ZYLOleIID

namespace {

// Save and OleLoad must agree on this stream name, on the version and on the kind values below;
// changing one makes records already saved unreadable.
constexpr const char* kRecordStream = "ZYLOleObject";
constexpr uint32_t kRecordVersion = 1;
// Upper bound on a text's byte count when a record is read back, checked before memory is taken
// for it.
constexpr uint32_t kMaxTextBytes = 4096;
constexpr uint8_t kKindLink = 1;
constexpr uint8_t kKindEmbedded = 2;
constexpr const char* kFileNameFormat = "FileName";

struct Server {
  std::string _userType;
  SIZEL _extent;
  std::string _extension;  // lower case, without the dot
};

// A function-local static is built on first use, so a registration made during another file's
// static initialisation still finds a constructed map.
std::map<CLSID, Server>& Servers() {
  static std::map<CLSID, Server> servers;
  return servers;
}

// Raised in the FakeOleObject constructor and lowered in its destructor, so a reference left
// unreleased shows up as a count that does not return to its earlier value.
std::atomic<int> gLiveObjects{0};

// Null becomes an empty text, which the path functions then refuse: a null path given to
// OleCreateLinkToFile ends as STG_E_FILENOTFOUND.
std::string ToUtf8(const OLECHAR* iText) {
  return iText ? ZYLUnicodeString(iText).Std() : std::string();
}

// A copy of the text in task memory.
LPOLESTR TaskText(const std::string& iUtf8) {
  const std::u16string wide = ZYLUnicodeString(iUtf8.c_str()).ConvertToUTF16();
  // The size counts UTF-16 units plus one for the terminator, not characters; a character outside
  // the basic plane takes two units. The receiver owns the block and frees it with CoTaskMemFree.
  auto* out = static_cast<LPOLESTR>(CoTaskMemAlloc((wide.size() + 1) * sizeof(OLECHAR)));
  if (!out) return nullptr;
  std::copy(wide.begin(), wide.end(), out);
  out[wide.size()] = 0;
  return out;
}

std::string LowerExtension(const std::string& iPath) {
  const size_t slash = iPath.find_last_of("/\\");
  const size_t dot = iPath.find_last_of('.');
  // A dot before the last separator belongs to a directory: "dir.v2/readme" gives an empty
  // extension, while "dir.v2/Report.XLS" gives "xls". Both slash styles count as separators.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  std::string out = iPath.substr(dot + 1);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// stat follows symbolic links, so a link to a regular file passes; a directory or a device does
// not.
bool IsReadableFile(const std::string& iPath) {
  struct stat info {};
  return !iPath.empty() && ::stat(iPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(iPath.c_str(), R_OK) == 0;
}

// The server of a file; REGDB_E_CLASSNOTREG or STG_E_FILENOTFOUND.
HRESULT ServerOfFile(const std::string& iPath, CLSID& oClass) {
  if (!IsReadableFile(iPath)) return STG_E_FILENOTFOUND;
  const std::string extension = LowerExtension(iPath);
  // The map is walked in key order, so when two classes share an extension the one with the
  // smaller class id wins.
  for (const auto& [clsid, server] : Servers())
    if (!extension.empty() && server._extension == extension) {
      // Reached only for a non-empty extension: a server registered without one holds an empty
      // text and must not claim files that have no extension.
      oClass = clsid;
      return S_OK;
    }
  return REGDB_E_CLASSNOTREG;
}

// Little-endian record fields.
void PutU32(std::string& ioOut, uint32_t iValue) {
  for (int i = 0; i < 4; ++i) ioOut.push_back(static_cast<char>(iValue >> (8 * i)));
}
uint32_t GetU32(const unsigned char* iBytes) {
  // The top byte is widened to unsigned first, because shifting a value of 0x80 or more left by 24
  // as a signed int would not fit.
  return iBytes[0] | (iBytes[1] << 8) | (iBytes[2] << 16) | (static_cast<uint32_t>(iBytes[3]) << 24);
}
// The three integer fields go out little-endian and the last eight bytes as they stand, 4 + 2 + 2
// + 8 = 16 bytes. WinOleObjectGetGuid reads the same layout and must change together with it.
void PutGuid(std::string& ioOut, const CLSID& iClass) {
  PutU32(ioOut, iClass.Data1);
  for (int i = 0; i < 2; ++i) ioOut.push_back(static_cast<char>(iClass.Data2 >> (8 * i)));
  for (int i = 0; i < 2; ++i) ioOut.push_back(static_cast<char>(iClass.Data3 >> (8 * i)));
  ioOut.append(reinterpret_cast<const char*>(iClass.Data4), 8);
}
CLSID WinOleObjectGetGuid(const unsigned char* iBytes) {
  CLSID out{};
  out.Data1 = GetU32(iBytes);
  out.Data2 = static_cast<uint16_t>(iBytes[4] | (iBytes[5] << 8));
  out.Data3 = static_cast<uint16_t>(iBytes[6] | (iBytes[7] << 8));
  std::memcpy(out.Data4, iBytes + 8, 8);
  return out;
}

// Reads exactly iCount bytes; false when the stream holds fewer.
bool ReadExactly(IStream* iStream, void* oBuffer, uint32_t iCount) {
  uint32_t done = 0;
  // A stream may report success and still deliver fewer bytes at its end, so the count is compared
  // as well as the result code.
  return SUCCEEDED(iStream->Read(oBuffer, iCount, &done)) && done == iCount;
}

bool ReadText(IStream* iStream, std::string& oText) {
  unsigned char raw[4];
  if (!ReadExactly(iStream, raw, sizeof raw)) return false;
  const uint32_t length = GetU32(raw);
  // The count comes from the stream, so it is bounded before the assign; otherwise a damaged
  // record could ask for up to 4 GB.
  if (length > kMaxTextBytes) return false;
  oText.assign(length, '\0');
  // An empty text is valid and needs no second read; an embedded object made from a file has an
  // empty path, for example.
  return length == 0 || ReadExactly(iStream, oText.data(), length);
}

class FileMoniker;

// ---------------------------------------------------------------------------
// The fake object.
// ---------------------------------------------------------------------------

class FakeOleObject
    : public ZYLWinCounted<IOleObject, IOleLink, IPersistStorage, IViewObject2, IDataObject> {
 public:
  // User type and extent arrive as copies, so registering the class anew or clearing the table
  // does not change objects that already exist.
  FakeOleObject(const CLSID& iClass, std::string iUserType, SIZEL iExtent, uint8_t iKind, std::string iPath)
      : _class(iClass), _userType(std::move(iUserType)), _extent(iExtent), _kind(iKind), _path(std::move(iPath)) {
    ++gLiveObjects;
  }

  HRESULT QueryInterface(const IID& iIID, void** oObject) override {
    if (!oObject) return E_POINTER;
    *oObject = nullptr;
    // Each base interface brings its own IUnknown, so the cast has to name one. COM compares
    // objects by their IUnknown pointer, which is why this request must yield the same base every
    // time.
    if (iIID == IID_IUnknown || iIID == IID_IOleObject) return Give(static_cast<IOleObject*>(this), oObject);
    // An embedded object denies the link interface, so a container can tell a link from an
    // embedding by asking for it.
    if (iIID == IID_IOleLink && _kind == kKindLink) return Give(static_cast<IOleLink*>(this), oObject);
    if (iIID == IID_IPersistStorage) return Give(static_cast<IPersistStorage*>(this), oObject);
    if (iIID == IID_IViewObject) return Give(static_cast<IViewObject*>(this), oObject);
    if (iIID == IID_IViewObject2) return Give(static_cast<IViewObject2*>(this), oObject);
    if (iIID == IID_IDataObject) return Give(static_cast<IDataObject*>(this), oObject);
    return E_NOINTERFACE;
  }

  // IOleObject.
  HRESULT SetClientSite(IOleClientSite* iSite) override {
    // The new site is retained before the old one is released; with the same site passed twice,
    // the reverse order could destroy it in between. Null simply clears the site.
    if (iSite) iSite->AddRef();
    if (_site) _site->Release();
    _site = iSite;
    return S_OK;
  }
  HRESULT GetClientSite(IOleClientSite** oSite) override {
    if (!oSite) return E_POINTER;
    *oSite = _site;
    if (_site) _site->AddRef();
    return S_OK;
  }
  HRESULT SetHostNames(const OLECHAR* iApp, const OLECHAR*) override {
    _host = ToUtf8(iApp);
    return S_OK;
  }
  HRESULT Close(uint32_t iSaveOption) override {
    // The order matters: the site is asked to save while it is still held, the sinks then hear of
    // the closing, and only after that are the connections dropped. Any option other than
    // OLECLOSE_NOSAVE asks for the save, with no check for changes.
    if (iSaveOption != OLECLOSE_NOSAVE && _site) _site->SaveObject();
    _running = false;
    Notify(_sinks, [](IAdviseSink* iSink) { iSink->OnClose(); });
    DropConnections();
    return S_OK;
  }
  HRESULT SetMoniker(uint32_t, IMoniker*) override { return S_OK; }
  HRESULT DoVerb(int32_t iVerb, void*, IOleClientSite*, int32_t, void*, const RECT*) override {
    // Recorded only: no server program exists to run it.
    _verbs.push_back(iVerb);
    // Other verbs, OLEIVERB_HIDE among them, are recorded but leave the running state as it was;
    // Close is what clears it.
    if (iVerb == OLEIVERB_PRIMARY || iVerb == OLEIVERB_SHOW || iVerb == OLEIVERB_OPEN) _running = true;
    return S_OK;
  }
  HRESULT Update() override { return S_OK; }
  HRESULT GetUserClassID(CLSID* oClass) override {
    if (!oClass) return E_POINTER;
    *oClass = _class;
    return S_OK;
  }
  HRESULT GetUserType(uint32_t, LPOLESTR* oType) override {
    if (!oType) return E_POINTER;
    *oType = TaskText(_userType);
    return *oType ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT SetExtent(uint32_t, SIZEL* iSize) override {
    if (!iSize) return E_POINTER;
    _extent = *iSize;
    return S_OK;
  }
  HRESULT GetExtent(uint32_t, SIZEL* oSize) override {
    if (!oSize) return E_POINTER;
    *oSize = _extent;
    return S_OK;
  }
  HRESULT Advise(IAdviseSink* iSink, uint32_t* oConnection) override {
    if (!iSink || !oConnection) return E_INVALIDARG;
    iSink->AddRef();
    // Advise and DAdvise draw from one counter, so their numbers do not overlap: if Advise returns
    // 1, a following DAdvise returns 2. Passing that 2 to Unadvise gives OLE_E_NOCONNECTION.
    _sinks[*oConnection = _nextConnection++] = iSink;
    return S_OK;
  }
  HRESULT Unadvise(uint32_t iConnection) override { return Drop(_sinks, iConnection); }

  // IOleLink.
  HRESULT SetUpdateOptions(uint32_t iOptions) override {
    _updateOptions = iOptions;
    return S_OK;
  }
  HRESULT GetUpdateOptions(uint32_t* oOptions) override {
    if (!oOptions) return E_POINTER;
    *oOptions = _updateOptions;
    return S_OK;
  }
  // Defined further down, since this method and the next need the complete FileMoniker type.
  HRESULT SetSourceMoniker(IMoniker* iMoniker, const CLSID& iClass) override;
  HRESULT GetSourceMoniker(IMoniker** oMoniker) override;
  HRESULT GetSourceDisplayName(LPOLESTR* oName) override {
    if (!oName) return E_POINTER;
    *oName = TaskText(_path);
    return *oName ? S_OK : E_OUTOFMEMORY;
  }

  // IPersistStorage.
  HRESULT GetClassID(CLSID* oClass) override { return GetUserClassID(oClass); }
  HRESULT IsDirty() override { return S_OK; }
  HRESULT InitNew(IStorage*) override { return S_OK; }
  // A saved object comes back through OleLoad, which builds a new one from the record instead of
  // filling an existing one.
  HRESULT Load(IStorage*) override { return E_NOTIMPL; }
  HRESULT Save(IStorage* iStorage, int) override {
    if (!iStorage) return E_INVALIDARG;
    // The whole record is built in memory first and written with a single call. With the user type
    // "Sheet" and an empty path it takes 4 + 16 + 1 + 4 + 4 + (4 + 5) + (4 + 0) = 42 bytes.
    std::string record;
    PutU32(record, kRecordVersion);
    PutGuid(record, _class);
    record.push_back(static_cast<char>(_kind));
    PutU32(record, static_cast<uint32_t>(_extent.cx));
    PutU32(record, static_cast<uint32_t>(_extent.cy));
    PutU32(record, static_cast<uint32_t>(_userType.size()));
    record += _userType;
    PutU32(record, static_cast<uint32_t>(_path.size()));
    record += _path;
    IStream* stream = nullptr;
    // STGM_CREATE replaces the stream of an earlier save, so saving repeatedly into one storage
    // keeps a single record.
    HRESULT hr = iStorage->CreateStream(kRecordStream, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0,
                                        &stream);
    if (FAILED(hr)) return hr;
    uint32_t written = 0;
    hr = stream->Write(record.data(), static_cast<uint32_t>(record.size()), &written);
    // Released before the sinks are told, so a sink reacting to OnSave does not meet the stream
    // still open for exclusive use.
    stream->Release();
    // A write that succeeds but stores less than the record counts as a full medium, and no OnSave
    // is sent.
    if (SUCCEEDED(hr) && written != record.size()) hr = STG_E_MEDIUMFULL;
    if (SUCCEEDED(hr))
      Notify(_sinks, [](IAdviseSink* iSink) { iSink->OnSave(); });
    return hr;
  }
  HRESULT SaveCompleted(IStorage*) override { return S_OK; }
  HRESULT HandsOffStorage() override { return S_OK; }

  // IViewObject2: nothing is painted.
  HRESULT Draw(uint32_t, int32_t, void*, DVTARGETDEVICE*, HDC, HDC iContext, const RECTL* iBounds, const RECTL*,
               void*, uintptr_t) override {
    return iContext && iBounds ? S_OK : E_INVALIDARG;
  }
  // There is one slot for a view sink, so a new sink replaces the old one. Retaining before
  // releasing keeps a sink alive when it is set again.
  HRESULT SetAdvise(uint32_t, uint32_t, IAdviseSink* iSink) override {
    if (iSink) iSink->AddRef();
    if (_viewSink) _viewSink->Release();
    _viewSink = iSink;
    return S_OK;
  }
  HRESULT GetAdvise(uint32_t*, uint32_t*, IAdviseSink** oSink) override {
    if (oSink) {
      *oSink = _viewSink;
      if (_viewSink) _viewSink->AddRef();
    }
    return S_OK;
  }
  // This overload comes from IViewObject2; index and device play no part, and it reports the same
  // extent as the IOleObject one.
  HRESULT GetExtent(uint32_t iAspect, int32_t, DVTARGETDEVICE*, SIZEL* oSize) override {
    return GetExtent(iAspect, oSize);
  }

  // IDataObject: only data advises.
  HRESULT GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
  HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
  HRESULT QueryGetData(FORMATETC*) override { return DV_E_FORMATETC; }
  HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT SetData(FORMATETC*, STGMEDIUM*, int) override { return E_NOTIMPL; }
  HRESULT EnumFormatEtc(uint32_t, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT DAdvise(FORMATETC*, uint32_t, IAdviseSink* iSink, uint32_t* oConnection) override {
    if (!iSink || !oConnection) return E_INVALIDARG;
    iSink->AddRef();
    _dataSinks[*oConnection = _nextConnection++] = iSink;
    return S_OK;
  }
  HRESULT DUnadvise(uint32_t iConnection) override { return Drop(_dataSinks, iConnection); }
  HRESULT EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

  // The format and medium are empty: sinks learn that something changed but get no data with the
  // call. Both live on this stack frame, so a sink must not keep the pointers.
  void RaiseDataChange() {
    FORMATETC format{0, nullptr, DVASPECT_CONTENT, -1, TYMED_NULL};
    STGMEDIUM medium{};
    Notify(_dataSinks, [&](IAdviseSink* iSink) { iSink->OnDataChange(&format, &medium); });
  }
  const std::vector<int32_t>& Verbs() const { return _verbs; }
  bool Running() const { return _running; }
  const std::string& Host() const { return _host; }
  bool _contained = false;

 private:
  // Being private, it keeps outside code from deleting an object directly; the end comes through
  // the reference count.
  ~FakeOleObject() override {
    DropConnections();
    --gLiveObjects;
  }
  // Calls every sink of the table; a sink unadvised meanwhile stays alive
  // until the end.
  template <class Call>
  static void Notify(const std::map<uint32_t, IAdviseSink*>& iSinks, Call iCall) {
    // The calls run over a copy of the table, because a sink may advise or unadvise from inside
    // its callback and change the map. Each copy holds its own reference, and a sink removed by an
    // earlier one is still called in this round.
    std::vector<IAdviseSink*> sinks;
    for (const auto& entry : iSinks) {
      entry.second->AddRef();
      sinks.push_back(entry.second);
    }
    for (IAdviseSink* sink : sinks) iCall(sink);
    for (IAdviseSink* sink : sinks) sink->Release();
  }
  static HRESULT Drop(std::map<uint32_t, IAdviseSink*>& ioSinks, uint32_t iConnection) {
    auto found = ioSinks.find(iConnection);
    if (found == ioSinks.end()) return OLE_E_NOCONNECTION;
    IAdviseSink* sink = found->second;
    // The entry goes before the reference does: Release may run the sink's own code, which could
    // come back to this table and must not find a dying sink there.
    ioSinks.erase(found);
    sink->Release();
    return S_OK;
  }
  // Lets go of the site and of every sink.
  void DropConnections() {
    for (auto* sinks : {&_sinks, &_dataSinks})
      while (!sinks->empty()) Drop(*sinks, sinks->begin()->first);
    // Passing null reuses the replace logic to release what is held. Running all of this twice is
    // harmless, which matters as Close and then the destructor both do it.
    SetAdvise(0, 0, nullptr);
    SetClientSite(nullptr);
  }

  CLSID _class;
  std::string _userType;
  SIZEL _extent;
  uint8_t _kind;
  // Source file of a link; objects made as embeddings start with it empty.
  std::string _path;
  std::string _host;
  IOleClientSite* _site = nullptr;
  IAdviseSink* _viewSink = nullptr;
  std::map<uint32_t, IAdviseSink*> _sinks;
  std::map<uint32_t, IAdviseSink*> _dataSinks;
  // Starts at 1, so a zero-initialised connection variable does not match the first sink.
  uint32_t _nextConnection = 1;
  uint32_t _updateOptions = 0;
  std::vector<int32_t> _verbs;
  bool _running = false;
};

// The dynamic cast works from whichever of the object's interfaces the caller holds, and gives
// null for an object of another implementation.
FakeOleObject* AsFake(IUnknown* iObject) { return iObject ? dynamic_cast<FakeOleObject*>(iObject) : nullptr; }

// Gives the new object as iIID with its site; the creation reference goes.
HRESULT Hand(FakeOleObject* iObject, const IID& iIID, IOleClientSite* iSite, void** oObject) {
  // The site is set before the interface is requested. If iIID is not supported, the Release below
  // drops the last reference and destroys the object, which in turn lets go of the site.
  if (iSite) iObject->SetClientSite(iSite);
  const HRESULT hr = iObject->QueryInterface(iIID, oObject);
  iObject->Release();
  return hr;
}

// oObject is written only on success and then carries the creation reference, which the caller
// passes on to Hand.
HRESULT CreateOfClass(const CLSID& iClass, uint8_t iKind, const std::string& iPath, FakeOleObject*& oObject) {
  auto found = Servers().find(iClass);
  if (found == Servers().end()) return REGDB_E_CLASSNOTREG;
  oObject = new FakeOleObject(iClass, found->second._userType, found->second._extent, iKind, iPath);
  return S_OK;
}

HRESULT CreateFromPath(const std::string& iPath, uint8_t iKind, const IID& iIID, IOleClientSite* iSite,
                       void** oObject) {
  if (!oObject) return E_POINTER;
  *oObject = nullptr;
  CLSID clsid{};
  HRESULT hr = ServerOfFile(iPath, clsid);
  if (FAILED(hr)) return hr;
  FakeOleObject* object = nullptr;
  // The path is kept for links alone; for an embedding the file serves just to pick the server.
  hr = CreateOfClass(clsid, iKind, iKind == kKindLink ? iPath : std::string(), object);
  return FAILED(hr) ? hr : Hand(object, iIID, iSite, oObject);
}

// The path a data object gives in the "FileName" format.
HRESULT PathOfData(IDataObject* iData, std::string& oPath) {
  if (!iData) return E_INVALIDARG;
  FORMATETC format{static_cast<CLIPFORMAT>(RegisterClipboardFormatA(kFileNameFormat)), nullptr, DVASPECT_CONTENT, -1,
                   TYMED_HGLOBAL};
  STGMEDIUM medium{};
  HRESULT hr = iData->GetData(&format, &medium);
  if (FAILED(hr)) return hr;
  if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
    const size_t size = GlobalSize(medium.hGlobal);
    const auto* text = static_cast<const char*>(GlobalLock(medium.hGlobal));
    // The length is bounded by the size of the memory block, so a text without a terminator is not
    // read past its end. A block larger than its text is cut at the first zero byte.
    oPath.assign(text, strnlen(text, size));
    GlobalUnlock(medium.hGlobal);
  } else {
    hr = DV_E_FORMATETC;
  }
  // The medium belongs to the receiver after GetData succeeds, so it is released on the
  // unsuitable-medium path too.
  ReleaseStgMedium(&medium);
  return hr;
}

// ---------------------------------------------------------------------------
// Monikers.
// ---------------------------------------------------------------------------

class BindContext : public ZYLWinCounted<IBindCtx> {
 public:
  // The context carries no state. MkParseDisplayName insists on having one but reads nothing from
  // it.
  HRESULT QueryInterface(const IID& iIID, void** oObject) override {
    if (!oObject) return E_POINTER;
    *oObject = nullptr;
    if (iIID == IID_IUnknown || iIID == IID_IBindCtx) return Give(static_cast<IBindCtx*>(this), oObject);
    return E_NOINTERFACE;
  }
};

class FileMoniker : public ZYLWinCounted<IMoniker> {
 public:
  explicit FileMoniker(std::string iPath) : _path(std::move(iPath)) {}
  HRESULT QueryInterface(const IID& iIID, void** oObject) override {
    if (!oObject) return E_POINTER;
    *oObject = nullptr;
    if (iIID == IID_IUnknown || iIID == IID_IMoniker) return Give(static_cast<IMoniker*>(this), oObject);
    return E_NOINTERFACE;
  }
  // A linked object of the file's server: nothing is started.
  HRESULT BindToObject(IBindCtx*, IMoniker*, const IID& iIID, void** oObject) override {
    const HRESULT hr = CreateFromPath(_path, kKindLink, iIID, nullptr, oObject);
    return hr == STG_E_FILENOTFOUND ? MK_E_NOOBJECT : hr;
  }
  HRESULT GetDisplayName(IBindCtx*, IMoniker*, LPOLESTR* oName) override {
    if (!oName) return E_POINTER;
    *oName = TaskText(_path);
    return *oName ? S_OK : E_OUTOFMEMORY;
  }
  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

HRESULT FakeOleObject::SetSourceMoniker(IMoniker* iMoniker, const CLSID& iClass) {
  // The path can be read only from this implementation's own moniker, so null and foreign monikers
  // are refused before anything changes.
  auto* file = dynamic_cast<FileMoniker*>(iMoniker);
  if (!file) return E_INVALIDARG;
  _path = file->Path();
  // An unregistered class id leaves the present class in place while the new path still applies.
  // User type and extent stay as they were in both cases.
  if (Servers().count(iClass)) _class = iClass;
  return S_OK;
}

// The moniker takes a copy of the path, so a later SetSourceMoniker does not alter monikers
// already given out.
HRESULT FakeOleObject::GetSourceMoniker(IMoniker** oMoniker) {
  if (!oMoniker) return E_POINTER;
  *oMoniker = new FileMoniker(_path);
  return S_OK;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation, loading, saving.
// ---------------------------------------------------------------------------

HRESULT ZYLOleInitialize() { return S_OK; }

// Needs a registered class but no file. The storage is not touched here; the object reaches it on
// a later save.
HRESULT OleCreate(const CLSID& iClass, const IID& iIID, uint32_t, FORMATETC*, IOleClientSite* iSite, IStorage*,
                  void** oObject) {
  if (!oObject) return E_POINTER;
  *oObject = nullptr;
  FakeOleObject* object = nullptr;
  const HRESULT hr = CreateOfClass(iClass, kKindEmbedded, std::string(), object);
  return FAILED(hr) ? hr : Hand(object, iIID, iSite, oObject);
}

// The class id argument is ignored: the file's extension decides the server.
HRESULT OleCreateFromFile(const CLSID&, const OLECHAR* iPath, const IID& iIID, uint32_t, FORMATETC*,
                          IOleClientSite* iSite, IStorage*, void** oObject) {
  return CreateFromPath(ToUtf8(iPath), kKindEmbedded, iIID, iSite, oObject);
}

HRESULT OleCreateLinkToFile(const OLECHAR* iPath, const IID& iIID, uint32_t, FORMATETC*, IOleClientSite* iSite,
                            IStorage*, void** oObject) {
  return CreateFromPath(ToUtf8(iPath), kKindLink, iIID, iSite, oObject);
}

HRESULT OleCreateFromData(IDataObject* iData, const IID& iIID, uint32_t, FORMATETC*, IOleClientSite* iSite,
                          IStorage*, void** oObject) {
  // Checked and cleared before the data object is asked, so the caller sees null when reading the
  // path fails as well.
  if (!oObject) return E_POINTER;
  *oObject = nullptr;
  std::string path;
  const HRESULT hr = PathOfData(iData, path);
  return FAILED(hr) ? hr : CreateFromPath(path, kKindEmbedded, iIID, iSite, oObject);
}

HRESULT OleCreateLinkFromData(IDataObject* iData, const IID& iIID, uint32_t, FORMATETC*, IOleClientSite* iSite,
                              IStorage*, void** oObject) {
  if (!oObject) return E_POINTER;
  *oObject = nullptr;
  std::string path;
  const HRESULT hr = PathOfData(iData, path);
  return FAILED(hr) ? hr : CreateFromPath(path, kKindLink, iIID, iSite, oObject);
}

HRESULT OleLoad(IStorage* iStorage, const IID& iIID, IOleClientSite* iSite, void** oObject) {
  if (!oObject) return E_POINTER;
  *oObject = nullptr;
  if (!iStorage) return E_INVALIDARG;
  IStream* stream = nullptr;
  HRESULT hr = iStorage->OpenStream(kRecordStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
  if (FAILED(hr)) return hr;
  // Version, class id, kind and the two extents, 29 bytes in all. The offsets used below follow
  // from it: version at 0, class id at 4, kind at 20, cx at 21 and cy at 25.
  constexpr uint32_t kFixedBytes = 4 + 16 + 1 + 4 + 4;
  unsigned char fixed[kFixedBytes];
  std::string userType, path;
  const bool read = ReadExactly(stream, fixed, kFixedBytes) && ReadText(stream, userType) && ReadText(stream, path);
  stream->Release();
  // The stream is released before any verdict, so each refusal below can return without cleaning
  // up. A short record and an unknown version give the same code.
  if (!read || GetU32(fixed) != kRecordVersion) return STG_E_DOCFILECORRUPT;
  const uint8_t kind = fixed[20];
  if (kind != kKindLink && kind != kKindEmbedded) return STG_E_DOCFILECORRUPT;
  // The casts restore the sign lost when saving: -1 is stored as 0xFFFFFFFF and comes back as -1.
  const SIZEL extent{static_cast<int32_t>(GetU32(fixed + 21)), static_cast<int32_t>(GetU32(fixed + 25))};
  auto* object = new FakeOleObject(WinOleObjectGetGuid(fixed + 4), userType, extent, kind, path);
  return Hand(object, iIID, iSite, oObject);
}

HRESULT OleSave(IPersistStorage* iPersist, IStorage* iStorage, int iSameAsLoad) {
  if (!iPersist || !iStorage) return E_INVALIDARG;
  CLSID clsid{};
  HRESULT hr = iPersist->GetClassID(&clsid);
  // The class id goes in first; if that fails, the object is not asked to save.
  if (SUCCEEDED(hr)) hr = WriteClassStg(iStorage, clsid);
  return FAILED(hr) ? hr : iPersist->Save(iStorage, iSameAsLoad);
}

HRESULT OleSetContainedObject(IUnknown* iObject, int iContained) {
  FakeOleObject* object = AsFake(iObject);
  if (!object) return E_INVALIDARG;
  object->_contained = iContained != 0;
  return S_OK;
}

int OleIsRunning(IOleObject* iObject) {
  FakeOleObject* object = AsFake(iObject);
  return object && object->Running() ? 1 : 0;
}

HRESULT OleDraw(IUnknown* iObject, uint32_t iAspect, HDC iContext, const RECT* iBounds) {
  if (!iObject) return E_INVALIDARG;
  IViewObject* view = nullptr;
  HRESULT hr = iObject->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view));
  if (FAILED(hr)) return hr;
  // The index -1 stands for the whole object. The view needs a context and bounds, so a null for
  // either comes back as E_INVALIDARG.
  hr = view->Draw(iAspect, -1, nullptr, nullptr, nullptr, iContext, iBounds, nullptr, nullptr, 0);
  view->Release();
  return hr;
}

// ---------------------------------------------------------------------------
// Monikers and class-id text.
// ---------------------------------------------------------------------------

HRESULT CreateBindCtx(uint32_t, IBindCtx** oContext) {
  if (!oContext) return E_POINTER;
  *oContext = new BindContext;
  return S_OK;
}

HRESULT CreateFileMoniker(const OLECHAR* iPath, IMoniker** oMoniker) {
  if (!oMoniker) return E_POINTER;
  *oMoniker = nullptr;
  // A null path turns into an empty text here and is refused just like one.
  const std::string path = ToUtf8(iPath);
  if (path.empty()) return MK_E_SYNTAX;
  *oMoniker = new FileMoniker(path);
  return S_OK;
}

HRESULT MkParseDisplayName(IBindCtx* iContext, const OLECHAR* iName, uint32_t* oEaten, IMoniker** oMoniker) {
  if (!oMoniker) return E_POINTER;
  *oMoniker = nullptr;
  if (oEaten) *oEaten = 0;
  if (!iContext || !iName) return E_INVALIDARG;
  const std::string name = ToUtf8(iName);
  // Only plain paths: no composite, no "progid:" or "scheme:" name.
  const size_t colon = name.find(':');
  const bool driveLetter = colon == 1 && std::isalpha(static_cast<unsigned char>(name[0]));
  if (name.empty() || name.find('!') != std::string::npos || (colon != std::string::npos && !driveLetter))
    return MK_E_SYNTAX;
  const HRESULT hr = CreateFileMoniker(iName, oMoniker);
  // The count is in units of the caller's wide text, not UTF-8 bytes, and covers the whole name,
  // as nothing is parsed in part. On failure it stays 0.
  if (SUCCEEDED(hr) && oEaten) *oEaten = static_cast<uint32_t>(ZYLWideLength(iName));
  return hr;
}

HRESULT StringFromCLSID(const CLSID& iClass, LPOLESTR* oText) {
  if (!oText) return E_INVALIDARG;
  // Two braces, 32 hex digits and four hyphens make 38 characters, plus the terminator.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(iClass.Data1), iClass.Data2, iClass.Data3, iClass.Data4[0], iClass.Data4[1],
                iClass.Data4[2], iClass.Data4[3], iClass.Data4[4], iClass.Data4[5], iClass.Data4[6],
                iClass.Data4[7]);
  *oText = TaskText(text);
  return *oText ? S_OK : E_OUTOFMEMORY;
}

// ---------------------------------------------------------------------------
// Test side of the fake servers.
// ---------------------------------------------------------------------------

void ZYLWinRegisterOleServer(const CLSID& iClass, const char* iUserType, int32_t iExtentX, int32_t iExtentY,
                             const char* iExtension) {
  // The extension must come without its dot, since file extensions are compared that way: "XLS" is
  // stored as "xls" and matches, ".xls" would match nothing. Null registers a class that OleCreate
  // can make but no file selects.
  std::string extension = iExtension ? iExtension : "";
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Registering a class again replaces its entry.
  Servers()[iClass] = Server{iUserType ? iUserType : "", SIZEL{iExtentX, iExtentY}, extension};
}

// Objects already made keep working, and saved ones still load; creating from a class or a file
// fails until something is registered again.
void ZYLWinResetOleServers() { Servers().clear(); }

// Gives a copy, which stays valid after the object is gone. An object of another kind yields an
// empty list, the same as one that was asked nothing.
std::vector<int32_t> ZYLWinOleVerbs(IUnknown* iObject) {
  FakeOleObject* object = AsFake(iObject);
  return object ? object->Verbs() : std::vector<int32_t>();
}

int ZYLWinOleIsContained(IUnknown* iObject) {
  FakeOleObject* object = AsFake(iObject);
  return object && object->_contained ? 1 : 0;
}

std::string ZYLWinOleHostName(IUnknown* iObject) {
  FakeOleObject* object = AsFake(iObject);
  return object ? object->Host() : std::string();
}

HRESULT ZYLWinOleRaiseDataChange(IUnknown* iObject) {
  FakeOleObject* object = AsFake(iObject);
  if (!object) return E_INVALIDARG;
  object->RaiseDataChange();
  return S_OK;
}

int ZYLWinLiveOleObjectCount() { return gLiveObjects.load(); }
