/*
 * Stands in as the container for one OLE object and passes what the object reports on to the
 * symbol bound to the site. A notification arrives at the advise sink, goes to the site's method
 * of the same name and, for data, view and close, on through Raise to the symbol's callback
 * manager. The sink and the site share one count, so a reference to either keeps both alive. Until
 * a symbol is set, events are dropped without an error.
 */
#include "ZYLClientSite.h"

#include "ZYLCallbackManager.h"
#include "ZYLLinkTraces.h"
#include "ZYLNotification.h"
#include "ZYLObjectModelerTrace.h"

namespace {
void ClientSiteTrace(const char* iText) { ZYLOMTrace(ZYLLinkDebugTrace(), "%s", iText); }
}  // namespace

// ---------------------------------------------------------------------------
// Advise sink: every call goes to the site.
// ---------------------------------------------------------------------------

HRESULT ZYLAdviseSinkImpl::QueryInterface(const IID& iIID, void** oObject) {
  // The site answers for its sink, so asking either one for IUnknown gives the same pointer, as
  // COM identity requires.
  return _site->QueryInterface(iIID, oObject);
}
uint32_t ZYLAdviseSinkImpl::AddRef() { return _site->AddRef(); }
uint32_t ZYLAdviseSinkImpl::Release() { return _site->Release(); }

void ZYLAdviseSinkImpl::OnDataChange(FORMATETC* iFormat, STGMEDIUM* iMedium) {
  ClientSiteTrace("\n>\tZYLAdviseSinkImpl::OnDataChange <\n");
  _site->OnDataChange(iFormat, iMedium);
}
void ZYLAdviseSinkImpl::OnViewChange(uint32_t iAspect, int32_t iIndex) {
  ClientSiteTrace("\n>\tZYLAdviseSinkImpl::OnViewChange <\n");
  _site->OnViewChange(iAspect, iIndex);
}
void ZYLAdviseSinkImpl::OnRename(IMoniker* iMoniker) {
  ClientSiteTrace("\n>\tZYLAdviseSinkImpl::OnRename <\n");
  _site->OnRename(iMoniker);
}
void ZYLAdviseSinkImpl::OnSave() {
  ClientSiteTrace("\n>\tZYLAdviseSinkImpl::OnSave <\n");
  _site->OnSave();
}
void ZYLAdviseSinkImpl::OnClose() {
  ClientSiteTrace("\n>\tZYLAdviseSinkImpl::OnClose <\n");
  _site->OnClose();
}

// ---------------------------------------------------------------------------
// Client site.
// ---------------------------------------------------------------------------

ZYLClientSite::ZYLClientSite(IStorage* iStorage, IOleObject* iObject) : _storage(iStorage), _object(iObject) {
  // The count starts at 0 and is not raised here. The creator must take a reference before anyone
  // pairs a QueryInterface with a Release, or that pair moves the count from 0 to 1 and back and
  // deletes the site.
  if (_storage) _storage->AddRef();
  if (_object) _object->AddRef();
  ClientSiteTrace("\n>\tCreation Of A ZYLClientSite <\n");
}

ZYLClientSite::~ZYLClientSite() {
  ClientSiteTrace("\n> -- ZYLClientSite::~ZYLClientSite() ------- <\n");
  if (_storage) _storage->Release();
  if (_object) _object->Release();
  // The sink has no count of its own, so it is deleted rather than released.
  delete _sink;
  if (_containerMoniker) _containerMoniker->Release();
  _symbol = NULL_var;
}

HRESULT ZYLClientSite::QueryInterface(const IID& iIID, void** oObject) {
  if (!oObject) return E_POINTER;
  *oObject = nullptr;
  if (iIID == IID_IUnknown || iIID == IID_IOleClientSite) {
    *oObject = static_cast<IOleClientSite*>(this);
  } else if (iIID == IID_IAdviseSink) {
    // Made once and kept, so that repeated requests get the same sink.
    if (!_sink) _sink = new ZYLAdviseSinkImpl(this);
    *oObject = static_cast<IAdviseSink*>(_sink);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

uint32_t ZYLClientSite::AddRef() { return ++_count; }

uint32_t ZYLClientSite::Release() {
  // The result is kept in a local because the member is gone once the site has deleted itself.
  const uint32_t count = --_count;
  if (count == 0) delete this;
  return count;
}

HRESULT ZYLClientSite::SaveObject() {
  ClientSiteTrace("\n> ----- ZYLClientSite::SaveObject ----------------  <\n");
  IPersistStorage* persist = nullptr;
  if (!_object || FAILED(_object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist)))) {
    ClientSiteTrace("\t!!! Failed To Get IPersistStorage interface !!!!!!");
    return E_FAIL;
  }
  HRESULT result = S_OK;
  // OleSave writes the object's class id and then calls its Save. When that fails, both steps are
  // done by hand, with IID_IUnknown as the class id. The 1 tells the object that this is the
  // storage it was loaded from.
  if (FAILED(OleSave(persist, _storage, 1))) {
    WriteClassStg(_storage, IID_IUnknown);
    if (FAILED(persist->Save(_storage, 1))) ClientSiteTrace("\t!!! Failed To Get SaveObject !!!!!!");
  }
  // Ends the state in which the object may not write to its storage after a Save; null means that
  // it keeps the storage it has.
  if (FAILED(persist->SaveCompleted(nullptr))) ClientSiteTrace("\t!!! Failed To SaveObject !!!!!!");
  if (!_storage || FAILED(_storage->Commit(STGC_DEFAULT))) {
    ClientSiteTrace("\t!!! Failed To Commit !!!!!!");
    ClientSiteTrace("\t!!! Failed To Get IPersistStorage interface !!!!!!");
    result = E_FAIL;
  }
  persist->Release();
  Raise(&ZYLIContentObjectEvents::GetSaveNotification);
  return result;
}

HRESULT ZYLClientSite::GetMoniker(uint32_t, uint32_t iWhich, IMoniker** oMoniker) {
  if (!oMoniker) return E_POINTER;
  *oMoniker = nullptr;
  // Only the container moniker is known here; requests for the object's relative or full moniker
  // fail.
  if (iWhich != OLEWHICHMK_CONTAINER || !_containerMoniker) return E_FAIL;
  *oMoniker = _containerMoniker;
  _containerMoniker->AddRef();
  return S_OK;
}

HRESULT ZYLClientSite::GetContainer(IOleContainer** oContainer) {
  if (oContainer) *oContainer = nullptr;
  return E_NOTIMPL;
}
HRESULT ZYLClientSite::ShowObject() { return E_NOTIMPL; }
HRESULT ZYLClientSite::OnShowWindow(int) { return E_NOTIMPL; }
HRESULT ZYLClientSite::RequestNewObjectLayout() { return E_NOTIMPL; }

void ZYLClientSite::Raise(const char* (ZYLIContentObjectEvents::*iEvent)()) {
  if (!_symbol) return;
  // The symbol may go during the dispatch: keep it until the end.
  const ZYLIContentObjectEvents_var symbol = _symbol;
  ZYLCallbackManager* manager = symbol->GetCallbackManager();
  if (!manager) return;
  // The reference from new is given back after the dispatch. The event name comes from the symbol
  // through the member pointer, so one path serves the save, modify, view and close events.
  ZYLNotification* notification = new ZYLNotification(0);
  manager->DispatchCallbacks(((*symbol).*iEvent)(), notification, symbol.Get());
  notification->Release();
}

void ZYLClientSite::OnDataChange(FORMATETC*, STGMEDIUM*) {
  ClientSiteTrace("\n> -- ZYLClientSite::OnDataChange() -------<\n");
  Raise(&ZYLIContentObjectEvents::GetModifyNotification);
}

void ZYLClientSite::OnViewChange(uint32_t, int32_t) {
  ClientSiteTrace("\n> --> ZYLClientSite::OnViewChange()  <\n");
  Raise(&ZYLIContentObjectEvents::GetViewNotification);
  ClientSiteTrace("\n> <-- ZYLClientSite::OnViewChange()  <\n");
}

void ZYLClientSite::OnRename(IMoniker*) { ClientSiteTrace("\n> -- ZYLClientSite::OnRename() ------- <\n"); }

// Only traced: the symbol's save event is raised by SaveObject.
void ZYLClientSite::OnSave() { ClientSiteTrace("\n> -- ZYLClientSite::OnSave() -------<\n"); }

void ZYLClientSite::OnClose() {
  ClientSiteTrace("\n> -- ZYLClientSite::OnClose() -------<\n");
  Raise(&ZYLIContentObjectEvents::GetCloseNotification);
}

void ZYLClientSite::SetReferencedObject(IOleObject* iObject) {
  // The new reference is taken before the old one is dropped. Setting the same object again could
  // otherwise destroy it in between, if the site held its last reference.
  if (iObject) iObject->AddRef();
  if (_object) _object->Release();
  _object = iObject;
}

void ZYLClientSite::SetReferencedSymbol(const ZYLIContentObjectEvents_var& iSymbol) { _symbol = iSymbol; }

void ZYLClientSite::SetDocContainerMoniker(IMoniker* iMoniker) {
  if (iMoniker) iMoniker->AddRef();
  if (_containerMoniker) _containerMoniker->Release();
  _containerMoniker = iMoniker;
  // Only the present object is told. One set later through SetReferencedObject is not given the
  // moniker there and has to ask for it through GetMoniker.
  if (_object) _object->SetMoniker(OLEWHICHMK_CONTAINER, iMoniker);
}
