// The site of an OLE object inserted in a feature container: a feature of
// the startup "ZYLOleSite" whose attributes hold the link to the object
// modeler's insertion symbol ("ZYLInsertedObject", external), the server's
// class identifier ("ZYLOleCLSID"), the iconic flag
// ("IconicRepresentation"), the extent in millimetres ("Width", "Height")
// and the insertion type ("ZYLInsertionType"). The extension (late type
// "ZYLOleSite") answers ZYLIInsertedObject and ZYLIOleInsertedObject by
// forwarding to the insertion symbol, resolved on first need, and
// re-publishes the symbol's save, modify, view and close events as its own
// (ZYLIContentObjectEvents, see ZYLSpecSiteEventExt).
//
// Layout after its base: the insertion symbol (empty until resolved), the
// file moniker of the site's document (owned) and the notifications-active
// flag.
// Failures: without symbol the forwarded operations answer 0 (S_OK) or an
// empty text; a missing attribute is skipped. No error is raised.
#ifndef ZYLSpecOleSiteExt_h
#define ZYLSpecOleSiteExt_h

#include "ZYLIInsertedObject.h"
#include "ZYLISpecObject.h"
#include "ZYLSpecSiteEventExt.h"

#include <vector>

class ZYLFeatContainer;
class ZYLSpecObject;
class IMoniker;
class IDataObject;

class ZYLSpecOleSiteExt : public ZYLSpecSiteEventExt {
  ZYLDeclareClass;

 public:
  ZYLSpecOleSiteExt();
  ~ZYLSpecOleSiteExt() override;

  virtual ZYLUnicodeString GetInsertionType();
  virtual HRESULT SaveObject();
  virtual HRESULT ActivateNotifications();
  virtual HRESULT DesActivateNotifications();
  virtual HRESULT Update(uint8_t iFlag);
  virtual IOleObject* GetOLEInsertedObject();
  virtual HRESULT LaunchServerApplication();
  virtual HRESULT CloseServerApplication();
  virtual ZYLUnicodeString GetServerCLSID();
  virtual ZYLContentObjectType GetContentObjectType();
  virtual ZYLUnicodeString GetOleLinkedObjectPath();
  virtual HRESULT CreateBitmapInFile(const ZYLUnicodeString& iPath, int32_t iUnused, int32_t iAspect);
  virtual HRESULT CreateBitmap(unsigned char*& oBuffer, int32_t& oSize, int32_t iUnused, int32_t iAspect);

  // The callbacks: the site's document saved; the symbol's events.
  void CBEmbeddingDocSave(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
                          ZYLCallback iId);
  void CBSave(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void CBModify(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void CBView(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void CBClose(const char*, void*, ZYLNotification*, void*, ZYLCallback);

  // Fills a new site from its insertion symbol (a symbolic link to it): the
  // link, the class identifier text, the iconic flag, the extent of the
  // content aspect (hundredths of a millimetre times 0.01) and the short
  // user type as the site's alias.
  static void FillSite(ZYLSpecObject* iSite, ZYLBaseUnknown* iSymbol, unsigned char iIconic);

 private:
  ZYLSpecObject* Site() const;
  // The insertion symbol, resolved on first need (moniker and host names
  // refreshed then); empty when it cannot be.
  ZYLIOleInsertedObject_var& Resolve();
  void RefreshHostNames();
  // Subscribes once to the save-load event of the site's document.
  void WatchDocument();
  void UnwatchDocument();

  ZYLIOleInsertedObject_var _inserted;
  IMoniker* _moniker = nullptr;  // owned
  uint8_t _active = 0;
  ZYLBaseUnknown_var _document;    // the watched document's events
  ZYLCallback _documentCallback = 0;
  ZYLBaseUnknown_var _publisher;   // the symbol's events, while active
  std::vector<ZYLCallback> _symbolCallbacks;
};

// Sites made from a file, a class identifier or a data object of the
// clipboard; each answers the site, or an empty handler when the object
// modeler made no link (the data-embedded form answers the site anyway).
// The text argument is not used.
ZYLISpecObject_var ZYLCreateOleLinkedObject(const ZYLUnicodeString& iPath, ZYLFeatContainer* iContainer,
                                            unsigned char iIconic, const ZYLUnicodeString& iText, int iLink);
ZYLISpecObject_var ZYLCreateOleLinkedObject(IDataObject* iData, ZYLFeatContainer* iContainer, unsigned char iIconic,
                                            const ZYLUnicodeString& iText, int iLink);
ZYLISpecObject_var ZYLCreateOleEmbeddedObject(const ZYLUnicodeString& iPath, ZYLFeatContainer* iContainer,
                                              unsigned char iIconic, const ZYLUnicodeString& iText);
ZYLISpecObject_var ZYLCreateOleEmbeddedObject(const CLSID& iClass, ZYLFeatContainer* iContainer,
                                              unsigned char iIconic, const ZYLUnicodeString& iText);
ZYLISpecObject_var ZYLCreateOleEmbeddedObject(IDataObject* iData, ZYLFeatContainer* iContainer,
                                              unsigned char iIconic, const ZYLUnicodeString& iText);
// A new site of type iType ("ZYLOleSite", "ZYLVeldtSite"): its startup's
// instance in the container; empty without startup.
ZYLISpecObject_var ZYLSpecMakeSite(const char* iType, ZYLFeatContainer* iContainer);

#endif
