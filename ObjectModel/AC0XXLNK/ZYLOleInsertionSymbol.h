// The OLE insertion symbol: the symbolic link of an object of another
// application (a linked file or an embedded object) inserted into a
// document. Its binary name carries the object's whole OLE storage, so that
// wherever the name is stored the object can be rebuilt from it (by the
// locator of type "ZYLWin", see ZYLWinLocator).
//
// Binary name: identifier "Undef", an empty relative part, locator type
// "ZYLWin", and a hint of four parts: "ZYLUnloadable", the link's source path
// (empty for an embedded object), every byte of the in-memory compound file
// holding the object's storage, an empty last part.
//
// Ownership: the symbol holds the OLE object, its storage, the byte array
// behind the storage and its client site (one reference each); the site
// holds the symbol's events handler until the site goes. A symbol made by a
// creator holds itself until its remove (as every root link) and is handed
// to the caller with one more reference. remove closes the object (without
// saving), lets go of everything and unregisters the link; a second remove
// does nothing.
// Failures: creators answer null (the free services an empty handler) and
// release what they made; names that do not rebuild (wrong locator type,
// hint that does not split, no storage bytes, storage that does not open or
// load) answer null. Every report is a trace on "OMLNKDebug".
#ifndef ZYLOleInsertionSymbol_h
#define ZYLOleInsertionSymbol_h

#include "ZYLIInsertedObject.h"
#include "ZYLISymbolicLink.h"
#include "ZYLNotifications.h"
#include "ZYLSymbolicLink.h"
#include "ZYLWinOleObject.h"

#include <functional>

class ZYLClientSite;

// The events of a symbol (their class names are the event names).
#define ZYLOleSymbolEvent(Cls)                   \
  class Cls : public ZYLNotification {           \
    ZYLNamedNotification(Cls, ZYLNotification);  \
                                                 \
   public:                                       \
    Cls() : ZYLNotification(0) {}                \
  }
ZYLOleSymbolEvent(ZYLOleInsertionSymbolEvtModifyNotificationEvt);
ZYLOleSymbolEvent(ZYLOleInsertionSymbolEvtCreateNotificationEvt);
ZYLOleSymbolEvent(ZYLOleInsertionSymbolEvtDeleteNotificationEvt);
ZYLOleSymbolEvent(ZYLOleInsertionSymbolEvtViewNotificationEvt);
ZYLOleSymbolEvent(ZYLOleInsertionSymbolEvtSaveNotificationEvt);
ZYLOleSymbolEvent(ZYLOleInsertionSymbolEvtCloseNotificationEvt);
#undef ZYLOleSymbolEvent

class ZYLOleInsertionSymbol : public ZYLSymbolicLink {
  ZYLDeclareClass;

 public:
  // Creators: the symbol with one reference for the caller, or null.
  static ZYLOleInsertionSymbol* CreateInsertedObjectFromFile(const ZYLUnicodeString& iPath,
                                                             ZYLContentObjectType iType, int iDraw);
  static ZYLOleInsertionSymbol* CreateEmbeddedObject(const CLSID& iClass);
  static ZYLOleInsertionSymbol* CreateInsertedObjectFromData(IDataObject* iData, ZYLContentObjectType iType,
                                                             int iDraw);
  // Rebuilds the symbol of a binary name, or finds the one already rebuilt.
  static ZYLOleInsertionSymbol* create(const _SEQUENCE_octet& iName);

  // Event names.
  static const char* EvtModifyNotification();
  static const char* EvtCreateNotification();
  static const char* EvtDeleteNotification();
  static const char* EvtViewNotification();
  static const char* EvtSaveNotification();
  static const char* EvtCloseNotification();

  // Names: kind 1 the identifier's name ("Undef"), kind 100 empty, any other
  // the full name. 0, or the failure when the name must be built and cannot.
  int32_t GetName_B(_SEQUENCE_octet& oName, ZYLNameKind iKind, int iSameDocument) override;
  _SEQUENCE_octet GetName_B(ZYLNameKind iKind, int iSameDocument);
  _SEQUENCE_octet GetName_B(ZYLNameKind iKind) override;
  // The name is built here, not by the link's computation.
  bool TracksNameChanges() const override { return false; }

  // Linkable object: the symbol points at itself (not counted).
  ZYLBaseUnknown* GetPointedObject() { return this; }
  void GetIdentifier(_SEQUENCE_octet& oIdentifier, uint8_t& oHasIdentifier) override;
  _SEQUENCE_octet GetLocatorType() override;
  ZYLBaseUnknown* GetNamingContext(const char*) { return nullptr; }
  ZYLDocument* GetDocument() override { return nullptr; }
  _SEQUENCE_octet GetLastModificationId() { return {}; }
  // The last inverse link going removes the symbol first.
  void RemoveInverseLink(const ZYLBaseUnknown_var& iPointing) override;
  // 1 without an OLE object.
  int IsNull() const override;

  // Inserted object.
  HRESULT LaunchServerApplication();
  HRESULT CloseServerApplication();
  ZYLContentObjectType GetContentObjectType() { return _type; }
  HRESULT SaveObject();
  HRESULT ActivateNotifications();
  HRESULT DesActivateNotifications();
  HRESULT Update(uint8_t iFlag);
  IOleObject* GetOLEInsertedObject();
  ZYLUnicodeString GetServerCLSID();
  ZYLUnicodeString GetOleLinkedObjectPath();
  // BMP pictures: the object's extent in iAspect (hundredths of a
  // millimetre) at the screen's resolution, 24 bits per pixel. E_FAIL
  // without an object (or, for the file, without a path).
  HRESULT CreateBitmapInFile(const ZYLUnicodeString& iPath, int32_t iUnused, int32_t iAspect);
  // A new[] buffer for the caller.
  HRESULT CreateBitmap(unsigned char*& oBuffer, int32_t& oSize, int32_t iUnused, int32_t iAspect);

  // Content events.
  const char* GetModifyNotification() { return EvtModifyNotification(); }
  const char* GetDeleteNotification() { return EvtCreateNotification(); }
  const char* GetCreateNotification() { return EvtDeleteNotification(); }
  const char* GetViewNotification() { return EvtViewNotification(); }
  const char* GetSaveNotification() { return EvtSaveNotification(); }
  const char* GetCloseNotification() { return EvtCloseNotification(); }
  // After each save of the object: the name is built again at once.
  void OnInsertedObjectSave(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
                            ZYLCallback iCallback);

  void remove(int iFlag) override;
  using ZYLSymbolicLink::remove;

 protected:
  ZYLOleInsertionSymbol(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iRelative,
                        const _SEQUENCE_octet& iLocatorType, const _SEQUENCE_octet& iHint, IOleObject* iObject,
                        ZYLClientSite* iSite, IStorage* iStorage, ILockBytes* iBytes, ZYLContentObjectType iType);
  ~ZYLOleInsertionSymbol() override;

  // A symbol for a new OLE object (Release'd by the caller in any case).
  static ZYLOleInsertionSymbol* create(IOleObject* iObject, IStorage* iStorage, ILockBytes* iBytes,
                                       ZYLContentObjectType iType);
  // The registered symbol whose full name is iName, or null.
  static ZYLOleInsertionSymbol* find(const _SEQUENCE_octet& iName);

 private:
  ZYLOleInsertionSymbol(const ZYLOleInsertionSymbol&) = delete;
  ZYLOleInsertionSymbol& operator=(const ZYLOleInsertionSymbol&) = delete;

  // A new compound file in memory, the object iMake makes in it (iFailed
  // reports a failure) and the symbol of that object; null on failure.
  static ZYLOleInsertionSymbol* CreateInStorage(ZYLContentObjectType iType,
                                                const std::function<HRESULT(IStorage*, IOleObject**)>& iMake,
                                                void (*iFailed)(HRESULT));

  // The hint of the object's current storage; E_FAIL when the byte array
  // gives no memory block.
  HRESULT BuildHint(_SEQUENCE_octet& oHint);
  // Points the link at the path recorded in the name, when it is a file.
  void Retarget(const ZYLUnicodeString& iPath);

  IOleObject* _object = nullptr;
  IStorage* _storage = nullptr;
  ILockBytes* _bytes = nullptr;
  ZYLClientSite* _site = nullptr;
  ZYLContentObjectType _type;
  uint32_t _dataConnection = 0;
  uint32_t _oleConnection = 0;
  uint8_t _saved = 1;
  uint8_t _notificationsActive = 0;
  uint8_t _removed = 0;
};

// Free services: OLE is initialised first; an empty handler on failure.
// The linkable object is only tested for emptiness (by the link services).
ZYLISymbolicLink_var ZYLCreateOleLinkFromFile(const ZYLBaseUnknown_var& iLinkable, const ZYLUnicodeString& iPath,
                                              int iFlag, int iDraw);
ZYLISymbolicLink_var ZYLCreateOleLinkFromData(const ZYLBaseUnknown_var& iLinkable, IDataObject* iData, int iFlag,
                                              int iDraw);
ZYLISymbolicLink_var ZYLCreateOleEmbedFromFile(const ZYLBaseUnknown_var& iLinkable, const ZYLUnicodeString& iPath,
                                               int iFlag);
ZYLISymbolicLink_var ZYLCreateOleEmbeddedObject(const ZYLBaseUnknown_var& iLinkable, const CLSID& iClass, int iFlag);
ZYLISymbolicLink_var ZYLCreateOleEmbeddedObjectFromData(const ZYLBaseUnknown_var& iLinkable, IDataObject* iData,
                                                        int iFlag);

// Device-independent bitmaps: the packed bitmap (header, colour table,
// bits) of a bitmap in new global memory, or null; colours and colour-table
// bytes of a header (a 40-byte or a 12-byte core header).
HGLOBAL DibFromBitmap(HBITMAP iBitmap, uint32_t iCompression, uint16_t iBitsPerPixel, HPALETTE iPalette,
                      HDC iContext);
uint32_t DibNumColors(const void* iHeader);
uint32_t PaletteSize(const void* iHeader);

#endif
