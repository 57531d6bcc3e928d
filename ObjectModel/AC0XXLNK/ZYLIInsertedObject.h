// Interfaces of objects inserted from other applications: the inserted
// object's server and storage (ZYLIInsertedObject), its OLE side
// (ZYLIOleInsertedObject) and the events it publishes
// (ZYLIContentObjectEvents: the subscription operations, then the names of
// its modify, delete, create, view, save and close events).
#ifndef ZYLIInsertedObject_h
#define ZYLIInsertedObject_h

#include "ZYLDictionary.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLUnicodeString.h"

class IOleObject;

// What an inserted object is: a link to a file, or an embedded object.
enum ZYLContentObjectType : int32_t { ZYLContentLink = 1, ZYLContentEmbedded = 2 };

class ZYLIInsertedObject : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIInsertedObject);

 public:
  virtual HRESULT LaunchServerApplication() = 0;
  virtual HRESULT CloseServerApplication() = 0;
  virtual ZYLContentObjectType GetContentObjectType() = 0;
  virtual HRESULT SaveObject() = 0;
  virtual HRESULT ActivateNotifications() = 0;
  virtual HRESULT DesActivateNotifications() = 0;
  virtual HRESULT Update(uint8_t iFlag) = 0;
};
ZYLDeclareHandler(ZYLIInsertedObject);

#define ZYLForwardInsertedObjectOperations                                                   \
  HRESULT LaunchServerApplication() override { return this->Target()->LaunchServerApplication(); } \
  HRESULT CloseServerApplication() override { return this->Target()->CloseServerApplication(); }   \
  ZYLContentObjectType GetContentObjectType() override { return this->Target()->GetContentObjectType(); } \
  HRESULT SaveObject() override { return this->Target()->SaveObject(); }                     \
  HRESULT ActivateNotifications() override { return this->Target()->ActivateNotifications(); } \
  HRESULT DesActivateNotifications() override { return this->Target()->DesActivateNotifications(); } \
  HRESULT Update(uint8_t iFlag) override { return this->Target()->Update(iFlag); }

template <class T>
class TIEZYLIInsertedObject : public ZYLTie<ZYLIInsertedObject, T> {
 public:
  using ZYLTie<ZYLIInsertedObject, T>::ZYLTie;
  ZYLForwardInsertedObjectOperations
};

class ZYLIOleInsertedObject : public ZYLIInsertedObject {
  ZYLDeclareInterface(ZYLIOleInsertedObject);

 public:
  // The OLE object with one reference for the caller, or null.
  virtual IOleObject* GetOLEInsertedObject() = 0;
  // The class id of the object's server as text ("{...}"), empty when unknown.
  virtual ZYLUnicodeString GetServerCLSID() = 0;
  // The source path of a link, empty for an embedded object.
  virtual ZYLUnicodeString GetOleLinkedObjectPath() = 0;
  // BMP pictures of the object (see ZYLOleInsertionSymbol).
  virtual HRESULT CreateBitmapInFile(const ZYLUnicodeString& iPath, int32_t iUnused, int32_t iAspect) = 0;
  virtual HRESULT CreateBitmap(unsigned char*& oBuffer, int32_t& oSize, int32_t iUnused, int32_t iAspect) = 0;
};
ZYLDeclareHandler(ZYLIOleInsertedObject);

template <class T>
class TIEZYLIOleInsertedObject : public ZYLTie<ZYLIOleInsertedObject, T> {
 public:
  using ZYLTie<ZYLIOleInsertedObject, T>::ZYLTie;
  ZYLForwardInsertedObjectOperations
  IOleObject* GetOLEInsertedObject() override { return this->Target()->GetOLEInsertedObject(); }
  ZYLUnicodeString GetServerCLSID() override { return this->Target()->GetServerCLSID(); }
  ZYLUnicodeString GetOleLinkedObjectPath() override { return this->Target()->GetOleLinkedObjectPath(); }
  HRESULT CreateBitmapInFile(const ZYLUnicodeString& iPath, int32_t iUnused, int32_t iAspect) override {
    return this->Target()->CreateBitmapInFile(iPath, iUnused, iAspect);
  }
  HRESULT CreateBitmap(unsigned char*& oBuffer, int32_t& oSize, int32_t iUnused, int32_t iAspect) override {
    return this->Target()->CreateBitmap(oBuffer, oSize, iUnused, iAspect);
  }
};

class ZYLIContentObjectEvents : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIContentObjectEvents);

 public:
  ZYLSubscriptionOperations;
  virtual const char* GetModifyNotification() = 0;
  virtual const char* GetDeleteNotification() = 0;
  virtual const char* GetCreateNotification() = 0;
  virtual const char* GetViewNotification() = 0;
  virtual const char* GetSaveNotification() = 0;
  virtual const char* GetCloseNotification() = 0;
};
ZYLDeclareHandler(ZYLIContentObjectEvents);

template <class T>
class TIEZYLIContentObjectEvents : public ZYLTie<ZYLIContentObjectEvents, T> {
 public:
  using ZYLTie<ZYLIContentObjectEvents, T>::ZYLTie;
  ZYLForwardSubscriptionOperations
  const char* GetModifyNotification() override { return this->Target()->GetModifyNotification(); }
  const char* GetDeleteNotification() override { return this->Target()->GetDeleteNotification(); }
  const char* GetCreateNotification() override { return this->Target()->GetCreateNotification(); }
  const char* GetViewNotification() override { return this->Target()->GetViewNotification(); }
  const char* GetSaveNotification() override { return this->Target()->GetSaveNotification(); }
  const char* GetCloseNotification() override { return this->Target()->GetCloseNotification(); }
};

#endif
