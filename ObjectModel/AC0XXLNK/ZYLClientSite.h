// The container side of one inserted OLE object: the client site saves the
// object into its storage, answers the container questions and turns the
// object's advise notifications (through its advise sink) into events of the
// OLE insertion symbol it is bound to.
//
// Layout: the site holds the object's storage and the object (one reference
// each), the container moniker (one reference, null until set), its advise
// sink (owned, made on the first request), its own count and the handler of
// the symbol whose events it raises.
// Lifetime: counted; the site deletes itself when its count reaches 0. The
// advise sink forwards its count to the site and lives as long as it.
// Failures: OLE failures are traced on the links' debug channel and answered
// as E_FAIL; nothing is raised.
#ifndef ZYLClientSite_h
#define ZYLClientSite_h

#include "ZYLIInsertedObject.h"
#include "ZYLWinOleObject.h"

class ZYLClientSite;

class ZYLAdviseSinkImpl : public IAdviseSink {
 public:
  explicit ZYLAdviseSinkImpl(ZYLClientSite* iSite) : _site(iSite) {}
  ~ZYLAdviseSinkImpl() override = default;
  ZYLAdviseSinkImpl(const ZYLAdviseSinkImpl&) = delete;
  ZYLAdviseSinkImpl& operator=(const ZYLAdviseSinkImpl&) = delete;

  HRESULT QueryInterface(const IID& iIID, void** oObject) override;
  uint32_t AddRef() override;
  uint32_t Release() override;
  void OnDataChange(FORMATETC* iFormat, STGMEDIUM* iMedium) override;
  void OnViewChange(uint32_t iAspect, int32_t iIndex) override;
  void OnRename(IMoniker* iMoniker) override;
  void OnSave() override;
  void OnClose() override;

 private:
  ZYLClientSite* _site;
};

class ZYLClientSite : public IOleClientSite {
 public:
  // Keeps the storage and the object (each may be null) with a reference.
  ZYLClientSite(IStorage* iStorage, IOleObject* iObject);
  ZYLClientSite(const ZYLClientSite&) = delete;
  ZYLClientSite& operator=(const ZYLClientSite&) = delete;

  // IUnknown and IOleClientSite give the site, IAdviseSink its sink.
  HRESULT QueryInterface(const IID& iIID, void** oObject) override;
  uint32_t AddRef() override;
  uint32_t Release() override;
  // Saves the object into the storage, commits it and raises the symbol's
  // save event. S_OK or E_FAIL.
  HRESULT SaveObject() override;
  // The container moniker (iWhich 1) when one is set; E_FAIL otherwise.
  HRESULT GetMoniker(uint32_t iAssign, uint32_t iWhich, IMoniker** oMoniker) override;
  HRESULT GetContainer(IOleContainer** oContainer) override;
  HRESULT ShowObject() override;
  HRESULT OnShowWindow(int iShow) override;
  HRESULT RequestNewObjectLayout() override;

  // Called by the advise sink.
  void OnDataChange(FORMATETC* iFormat, STGMEDIUM* iMedium);
  void OnViewChange(uint32_t iAspect, int32_t iIndex);
  void OnRename(IMoniker* iMoniker);
  void OnSave();
  void OnClose();

  void SetReferencedObject(IOleObject* iObject);
  void SetReferencedSymbol(const ZYLIContentObjectEvents_var& iSymbol);
  // Keeps the moniker of the document holding the object and gives it to
  // the object as its container moniker.
  void SetDocContainerMoniker(IMoniker* iMoniker);

 protected:
  ~ZYLClientSite() override;

 private:
  // Dispatches a new notification under the event name the symbol gives.
  void Raise(const char* (ZYLIContentObjectEvents::*iEvent)());

  IStorage* _storage = nullptr;
  IOleObject* _object = nullptr;
  IMoniker* _containerMoniker = nullptr;
  ZYLAdviseSinkImpl* _sink = nullptr;
  uint32_t _count = 0;
  ZYLIContentObjectEvents_var _symbol;
};

#endif
