/*
 * Moves objects through a clipboard engine and a drag engine that share one class but no data. The
 * source side opens an engine, appends pairs of object and format, then closes it, which wraps
 * copies of the lists in a data object that becomes the engine's server. The paste side lists what
 * the server offers, turns the data of one asked format into an object and searches the paired
 * lists for it. Clipboard reads first compare the held server with the one on the OLE clipboard,
 * while drag reads go straight to the held server.
 */
#include "ZYLCLE.h"

#include "ZYLApplication.h"
#include "ZYLCLEDataObject.h"
#include "ZYLDocument.h"
#include "ZYLFileServices.h"
#include "ZYLTrace.h"
#include "ZYLNotification.h"
#include "ZYLSystemFormat.h"
#include "ZYLWinClipboard.h"

#include <cstring>

const char* const ZYLCLE::CLE_MODIFICATION_NOTIFICATION = "ZYLCLECLE_MODIFICATION_NOTIFICATIONEvt";
const char* const ZYLCLE::EMPTY_CLIPBOARD_NOTIFICATION = "ZYLCLEEMPTY_CLIPBOARD_NOTIFICATIONEvt";

namespace {

ZYLCLE& ClipboardEngine() {
  static ZYLCLE* engine = new ZYLCLE();  // lives for the whole process
  return *engine;
}

ZYLCLE& DragEngine() {
  static ZYLCLE* engine = new ZYLCLE();
  return *engine;
}

// The viewer: the clipboard's change event in place of a window.
struct ClipViewer {
  int _cookie = 0;
  int _changes = 0;
};

ClipViewer& Viewer() {
  static ClipViewer viewer;
  return viewer;
}

// Counts the change for IsSessionClipViewerLaunched and passes it on to the subscribers of the
// clipboard engine, whose time stamp moves too. The drag engine is not concerned.
void OnClipboardChange(void*) {
  ++Viewer()._changes;
  ClipboardEngine().DispatchIsModified();
}

// Only a yes or no is wanted, so the reference added by a successful QueryInterface is given back
// at once. A yes is what permits the cast to IMyDataObjectCLE in update_cle_data.
bool IsOwnDataObject(IDataObject* iData) {
  if (!iData) return false;
  void* own = nullptr;
  if (iData->QueryInterface(IID_IMyDataObjectCLE, &own) != S_OK || !own) return false;
  static_cast<IDataObject*>(own)->Release();
  return true;
}

// Refreshes the paste side of the clipboard engine from the clipboard.
void RefreshFromClipboard(ZYLFormat* iFormat) {
  // Called for its side effect: it installs the clipboard listener if that has not been done yet.
  IsSessionClipViewerLaunched();
  ZYLCLE& engine = ClipboardEngine();
  engine.alloc_cle_data();
  IDataObject* local = engine.server();
  IDataObject* current = nullptr;
  OleGetClipboard(&current);
  // An empty clipboard drops a held server, and without one nothing changes. If the held server is
  // still the current one, the engine's lists are kept as they are, so the source's own objects
  // are found without conversion. In the remaining case the clipboard's data object replaces the
  // server and the lists are rebuilt.
  bool reset = false;
  if (!current) {
    reset = local != nullptr;
  } else if (local && OleIsCurrentClipboard(local) == S_OK) {
    ZYLClipDebugf("\n ZYLCLE: local server still current");
  } else {
    if (local && local != current) {
      ZYLClipDebugf("\n *** strange: server provided by oleClipboard not known as the current server");
    }
    reset = true;
  }
  if (reset) {
    engine.set_server(current);
    engine.update_cle_data(iFormat);
  }
  // Gives back the reference obtained from OleGetClipboard; set_server has taken its own if the
  // engine keeps the object.
  if (current) current->Release();
}

}  // namespace

ZYLCLE::ZYLCLE() = default;

ZYLCLE::~ZYLCLE() { set_server(nullptr); }

const char* ZYLCLE::IsModifiedEvent() { return CLE_MODIFICATION_NOTIFICATION; }
const char* ZYLCLE::GetEmptyClipEvent() { return EMPTY_CLIPBOARD_NOTIFICATION; }

void ZYLCLE::DispatchIsModified() {
  // The stamp moves before the callbacks run, so a subscriber that reads GetTimeStamp sees the new
  // value.
  ++_timeStamp;
  ZYLBaseUnknown_var notification(new ZYLNotification(0), ZYLAdopt);
  DispatchCallbacks(CLE_MODIFICATION_NOTIFICATION, static_cast<ZYLNotification*>(notification.Get()), this);
}

void ZYLCLE::DispatchIsEmpty() {
  ZYLBaseUnknown_var notification(new ZYLNotification(0), ZYLAdopt);
  DispatchCallbacks(EMPTY_CLIPBOARD_NOTIFICATION, static_cast<ZYLNotification*>(notification.Get()), this);
}

int ZYLCLE::GetTimeStamp() const { return _timeStamp; }
IDataObject* ZYLCLE::GetDataServer() { return _server; }
IDataObject* ZYLCLE::server() { return _server; }
void ZYLCLE::SetDataServer(IDataObject* iServer) { set_server(iServer); }

// The stamp advances even when the same server is set again. The new server is counted and stored
// before the old one is released, so _server never points to an object whose last reference has
// just gone.
void ZYLCLE::set_server(IDataObject* iServer) {
  ++_timeStamp;
  if (iServer == _server) return;
  if (iServer) iServer->AddRef();
  IDataObject* previous = _server;
  _server = iServer;
  if (previous) previous->Release();
}

ZYLListPtrZYLFormat ZYLCLE::GetFormats() {
  alloc_cle_data();
  return *_available;
}

// Creates only the lists that are missing and leaves existing contents alone, so it can be called
// before each use.
void ZYLCLE::alloc_cle_data() {
  if (!_objects) _objects = std::make_unique<ZYLListValZYLBaseUnknown_var>();
  if (!_formats) _formats = std::make_unique<ZYLListPtrZYLFormat>();
  alloc_available_cle_format();
}

void ZYLCLE::release_cle_data() {
  // What the callers got from the dropped list stays alive until the next
  // release.
  _previous = std::move(_objects);
  _objects = std::make_unique<ZYLListValZYLBaseUnknown_var>();
  // Objects and formats are paired by position, so both lists must be emptied together.
  if (_formats) _formats->RemoveAll();
}

void ZYLCLE::alloc_available_cle_format() {
  if (!_available) _available = std::make_unique<ZYLListPtrZYLFormat>();
}

void ZYLCLE::release_available_cle_format() {
  alloc_available_cle_format();
  _available->RemoveAll();
}

void ZYLCLE::order_available_cle_format() {}

// Rebuilds the list of offered formats from the server; it stays empty when there is no server or
// no enumerator.
void ZYLCLE::update_available_cle_format() {
  alloc_available_cle_format();
  _available->RemoveAll();
  if (!_server) return;
  IEnumFORMATETC* enumerator = nullptr;
  if (FAILED(_server->EnumFormatEtc(DATADIR_GET, &enumerator)) || !enumerator) return;
  enumerator->Reset();
  FORMATETC record{};
  uint32_t fetched = 0;
  // Records are taken one at a time until the enumerator runs out. A record that matches no
  // registered format is traced and left out, so the list can be shorter than what the server
  // offers.
  while (enumerator->Next(1, &record, &fetched) == S_OK && fetched == 1) {
    if (ZYLFormat* format = OleToZYLFormat(&record, *ZYLFormat::GetAllRegisteredFormats())) {
      ZYLClipDebugf("\n        ZYLCLE: ->one format provided: %s", format->Name() ? format->Name() : "");
      _available->Append(format);
    } else {
      ZYLClipDebugf("\n ***ZYLCLE: zyl format cannot be retreived from ole fmt: %u",
                    static_cast<unsigned>(record.cfFormat));
    }
  }
  enumerator->Release();
}

// Drops the loaded objects, lists the server's formats again, then loads an object for iFormat
// alone. With a null format it stops after the listing, which leaves the object list empty.
void ZYLCLE::update_cle_data(ZYLFormat* iFormat) {
  alloc_cle_data();
  release_cle_data();
  update_available_cle_format();
  if (!iFormat) return;
  if (!_available->Locate(iFormat)) {
    ZYLClipDebugf("\n ***ZYLCLE: format asked: %s not available in current CLE", iFormat->Name() ? iFormat->Name() : "");
    return;
  }
  if (_formats->Locate(iFormat)) return;
  // A format without an operating-system side or description cannot be requested from the server,
  // so nothing is loaded for it.
  ZYLSystemFormat* impl = iFormat->GetImpl();
  FORMATETC* description = impl ? impl->SystemFormat() : nullptr;
  if (!_server || !description) return;
  FORMATETC asked = *description;
  STGMEDIUM medium{};
  medium.tymed = TYMED_HGLOBAL;
  medium.hGlobal = nullptr;
  medium.pUnkForRelease = nullptr;
  // The server is asked whether it supports the description before it is asked to produce the
  // data.
  bool obtained = _server->QueryGetData(&asked) == S_OK && SUCCEEDED(_server->GetData(&asked, &medium));
  ZYLBaseUnknown_var object;
  if (obtained) {
    ZYLBaseUnknown* tempo = nullptr;
    impl->ProvideTempoObject(&asked, &medium, tempo);
    if (tempo) object = ZYLBaseUnknown_var(tempo, ZYLAdopt);
    // When the medium yields no temporary object but the server is one of our own, the source
    // object itself is taken from it.
    if (!object && IsOwnDataObject(_server))
      object = static_cast<IMyDataObjectCLE*>(_server)->ObjectFor(&asked);
    // The medium was read: hand it back to whoever provided it.
    ReleaseStgMedium(&medium);
  }
  if (!object) {
    ZYLClipDebugf("\n ***ZYLCLE: Unable to load a object in client");
    return;
  }
  // Both lists grow in the same step, which keeps position i of one paired with position i of the
  // other.
  _objects->Append(object);
  _formats->Append(iFormat);
}

// An object may be appended with a null format: it keeps its place in the paired lists, but Search
// skips it and it is not announced as available.
void ZYLCLE::AppendObject(ZYLBaseUnknown* iObject, ZYLFormat* iFormat) {
  alloc_cle_data();
  _objects->Append(ZYLBaseUnknown_var(iObject));
  _formats->Append(iFormat);
  if (iFormat) _available->Append(iFormat);
}

ZYLBaseUnknown* ZYLCLE::Search(ZYLFormat* iFormat) {
  if (!iFormat || !_objects || !_formats) return nullptr;
  // Positions start at 1 and the walk goes backwards, so if positions 1 and 3 both match, the
  // object at 3 is returned. Formats are compared by name through Match, not by pointer.
  for (int i = _objects->Size(); i >= 1; --i) {
    ZYLBaseUnknown* object = (*_objects)[i].Get();
    ZYLFormat* paired = i <= _formats->Size() ? (*_formats)[i] : nullptr;
    if (object && paired && paired->Match(iFormat->Name())) return object;
  }
  return nullptr;
}

ZYLListValZYLBaseUnknown_var* ZYLCLE::Objects() { return _objects.get(); }
ZYLListPtrZYLFormat* ZYLCLE::ObjectFormats() { return _formats.get(); }
void ZYLCLE::SetSourceDocument(ZYLDocument* iDocument) { _sourceDocument = iDocument; }
ZYLDocument* ZYLCLE::GetSourceDocument() const { return _sourceDocument; }

// ---------------------------------------------------------------------------
// Clipboard services
// ---------------------------------------------------------------------------

void ZYLOpenClipboard() {
  ZYLCLE& engine = ClipboardEngine();
  // The flush comes before the server is dropped: OLE then renders the data of the object on the
  // clipboard and lets go of that object.
  OleFlushClipboard();
  if (engine.server()) engine.set_server(nullptr);
  engine.SetSourceDocument(nullptr);
  // Subscribers are told before the lists are cleared: during the callbacks the server and source
  // document are already null, but the old objects are still in the engine.
  engine.DispatchIsEmpty();
  engine.alloc_cle_data();
  engine.release_cle_data();
  engine.release_available_cle_format();
  engine._opened = 1;
}

void ZYLSetClipboard(ZYLBaseUnknown* iObject, ZYLFormat* iFormat) {
  ZYLCLE& engine = ClipboardEngine();
  // A missing open is made up for here, which discards the earlier contents; later calls then
  // append to the same set.
  if (!engine._opened) {
    ZYLClipTracef("\n Missing ZYLOpenClipboard");
    ZYLOpenClipboard();
  }
  engine.AppendObject(iObject, iFormat);
}

void ZYLCloseClipboard() {
  ZYLCLE& engine = ClipboardEngine();
  engine._opened = 0;
  engine.set_server(nullptr);
  engine.alloc_cle_data();
  if (engine.Objects()->Size() >= 1) {
    auto* data = new IMyDataObjectCLE(*engine.Objects(), *engine.ObjectFormats());
    // The data object starts with a count of 0. This reference makes it 1 and set_server makes it
    // 2. If OleSetClipboard fails, set_server(nullptr) brings it back to 1, so the object is still
    // valid until the Release below destroys it.
    data->AddRef();
    engine.set_server(data);
    if (FAILED(OleSetClipboard(data))) {
      engine.set_server(nullptr);
      ZYLClipTracef("\n ***ZYLCloseClipboard: failed in Clipboard setting");
    } else {
      ZYLClipDebugf("\n    ZYLClip: succeed in oleclipboad setting");
    }
    data->Release();
  } else {
    OleFlushClipboard();
  }
  IsSessionClipViewerLaunched();
  // Raised in both cases, with or without objects, and even if no listener could be installed.
  engine.DispatchIsModified();
}

ZYLBaseUnknown* ZYLGetClipboard(ZYLFormat* iFormat) {
  RefreshFromClipboard(iFormat);
  return ClipboardEngine().Search(iFormat);
}

ZYLListPtrZYLFormat ZYLGetClipboardFormats() {
  // The null format asks for the listing only; if the server is replaced here, the objects loaded
  // before leave the engine's list.
  RefreshFromClipboard(nullptr);
  return ClipboardEngine().GetFormats();
}

// Changes the engine's server and its format list only; the OLE clipboard itself is not written.
int ZYLSetSystemClipboard(IDataObject* iData) {
  ZYLCLE& engine = ClipboardEngine();
  engine.set_server(iData);
  engine.update_cle_data(nullptr);
  return 1;
}

IDataObject* ZYLGetSystemClipboard() { return ClipboardEngine().server(); }
ZYLCLE* ZYLGetObjectClipboard() { return &ClipboardEngine(); }
// Must follow ZYLOpenClipboard, which resets the source document to null.
void ZYLSetSourceDocument(ZYLDocument* iDocument) { ClipboardEngine().SetSourceDocument(iDocument); }

int ZYLClipIsDocSource(ZYLDocument* iDocument) {
  ZYLDocument* source = ClipboardEngine().GetSourceDocument();
  return source && source->GetDocument() == iDocument ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Drag services
// ---------------------------------------------------------------------------

void ZYLOpenDrag() {
  // Unlike the clipboard opening, this raises no empty event, flushes nothing and leaves the
  // source document alone.
  ZYLCLE& engine = DragEngine();
  if (engine.server()) engine.set_server(nullptr);
  engine.alloc_cle_data();
  engine.release_cle_data();
  engine.release_available_cle_format();
  engine._opened = 1;
}

void ZYLSetDrag(ZYLBaseUnknown* iObject, ZYLFormat* iFormat) {
  ZYLCLE& engine = DragEngine();
  if (!engine._opened) {
    ZYLClipTracef("\n ZYLSetDrag: Missing ZYLOpenDrag");
    ZYLOpenDrag();
  }
  engine.AppendObject(iObject, iFormat);
}

int ZYLCloseDrag(int iObsolete) {
  ZYLCLE& engine = DragEngine();
  engine.set_server(nullptr);
  engine._opened = 0;
  // A nonzero argument is only traced; the drag is closed as usual.
  if (iObsolete) {
    ZYLClipTracef("\n ERROR>>>");
    ZYLClipTracef("\n ERROR>>>");
    ZYLClipTracef("\n ERROR>>> ZYLCloseDrag no more Argument expected");
    ZYLClipTracef("\n ERROR>>>");
    ZYLClipTracef("\n ERROR>>>");
  }
  engine.alloc_cle_data();
  int result = 0;
  if (engine.Objects()->Size() >= 1) {
    auto* data = new IMyDataObjectCLE(*engine.Objects(), *engine.ObjectFormats());
    data->AddRef();
    engine.set_server(data);
    // The engine's reference is now the only one, so the data object lives until another server,
    // or null, is set.
    data->Release();
    ZYLClipDebugf("\n ZYLDrag: begin drag");
    result = 1;
  } else {
    ZYLClipDebugf("\n ZYLCloseDrag: no dragging information set");
  }
  engine.DispatchIsModified();
  return result;
}

// Reloads from the server on each call, so afterwards the engine's list holds at most the object
// for this one format.
ZYLBaseUnknown* ZYLGetDrag(ZYLFormat* iFormat) {
  ZYLCLE& engine = DragEngine();
  engine.alloc_cle_data();
  engine.update_cle_data(iFormat);
  return engine.Search(iFormat);
}

ZYLListPtrZYLFormat ZYLGetDragFormats() {
  ZYLCLE& engine = DragEngine();
  engine.update_cle_data(nullptr);
  return engine.GetFormats();
}

int ZYLSetSystemDrag(IDataObject* iData) {
  ZYLCLE& engine = DragEngine();
  // A different server is refused with 0 while one is held, so the caller must set null first.
  // Null is accepted at any time, and so is the server already held.
  if (iData && engine.server() && iData != engine.server()) {
    ZYLClipTracef("\n ERROR>>> ZYLSetSystemDrag: there is already system data in Drag Key");
    return 0;
  }
  if (iData && iData == engine.server()) ZYLClipDebugf("\n WARNING>>> ZYLSetSystemDrag: Drag Key already initialized");
  engine.set_server(iData);
  engine.update_cle_data(nullptr);
  return 1;
}

IDataObject* ZYLGetSystemDrag() { return DragEngine().server(); }
ZYLCLE* ZYLGetObjectDrag() { return &DragEngine(); }

int IsSessionClipViewerLaunched() {
  ClipViewer& viewer = Viewer();
  // The listener needs the main application; until that exists the cookie stays 0 and each call
  // tries again. With a cookie and 2 changes seen the result is 3.
  if (!viewer._cookie && ZYLApplication::MainApplication())
    viewer._cookie = ZYLWinAddClipboardListener(&OnClipboardChange, nullptr);
  return viewer._cookie ? 1 + viewer._changes : 0;
}

int IsClipboard(const ZYLBaseUnknown_var& iContainer) {
  if (!iContainer) return 0;
  // The notice about this old test is printed only in development; the result does not depend on
  // it.
  if (ZYLDevelopmentStage()) {
    static ZYLTrace oldTest("OldClipTest", "Methode perimee", 0, "STDERR");
    oldTest.TraPrint(0, "\n# IsClipboard() : test is performed on a %s\n", iContainer->GetImpl()->IsA());
    oldTest.TraPut(0, "# This function will be soon removed.\n");
    oldTest.TraPut(0, "# Use 'ZYLSpecIsClipSource' instead.\n ");
    oldTest.TraFlush();
  }
  // A document is its own container.
  auto* document = dynamic_cast<ZYLDocument*>(iContainer->GetImpl());
  if (!document) document = ZYLDocument::GetDocumentOfContainer(iContainer.Get());
  if (!document) return 0;
  constexpr int kPathBuffer = 260;
  char folder[kPathBuffer] = {0};
  char file[kPathBuffer] = {0};
  ZYLSplitPath(document->StorageName().ConvertToChar(), folder, file, kPathBuffer);
  // The 9 characters compared are the whole of "ccp_dummy", so "ccp_dummy3" gives 1 and
  // "my_ccp_dummy" gives 0.
  return std::strncmp(file, "ccp_dummy", 9) == 0 ? 1 : 0;
}
