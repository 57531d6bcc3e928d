// The site of a product document embedded in a feature container: a feature
// of the startup "ZYLVeldtSite" whose attribute "ZYLInsertedObject"
// (external) links to the embedded document and "ZYLVeldtType" holds its
// type. The extension (late type "ZYLVeldtSite") answers
// ZYLIInsertedObject, ZYLIVeldtInsertedObject and ZYLIContentObjectEvents.
//
// Saving the embedding document under a new storage name rewrites the
// link's hint (the new storage name followed by the embedded part of the
// linked file name: from its first "!", else from its first "|", the
// object modeler's separator of embedded storage names) and saves the
// embedded document under it; a save of the embedding document that this
// save causes does not rewrite again.
//
// Layout after its base: the embedded document (empty until resolved), the
// notifications-active flag, and the storage name the site's document had
// when the extension was made.
// Failures: a missing attribute or link leaves things as they are; no error
// is raised.
#ifndef ZYLSpecVeldtSiteExt_h
#define ZYLSpecVeldtSiteExt_h

#include "ZYLILinkableObject.h"
#include "ZYLISpecObject.h"
#include "ZYLIVeldtInsertedObject.h"
#include "ZYLSpecSiteEventExt.h"

class ZYLDocument;
class ZYLFeatContainer;
class ZYLSpecObject;

class ZYLSpecVeldtSiteExt : public ZYLSpecSiteEventExt {
  ZYLDeclareClass;

 public:
  ZYLSpecVeldtSiteExt();
  ~ZYLSpecVeldtSiteExt() override;

  // The first operation of the embedded document's ZYLIDocVisualization.
  virtual HRESULT LaunchServerApplication();
  virtual HRESULT CloseServerApplication() { return S_OK; }
  // Always 3.
  virtual ZYLContentObjectType GetContentObjectType();
  // Saves the embedded document.
  virtual HRESULT SaveObject();
  virtual HRESULT ActivateNotifications();
  virtual HRESULT DesActivateNotifications();
  // "ZYLInsertedObject" resolved afresh, and the class name of its
  // implementation (empty without the attribute).
  virtual ZYLBaseUnknown_var GetInsertedObject();
  virtual ZYLUnicodeString GetInsertedObjectType();
  virtual HRESULT Update(uint8_t) { return S_OK; }

  void CBEmbeddingDocSave(const char*, void*, ZYLNotification* iNotification, void*, ZYLCallback);
  void CBEmbeddedDocSave(const char*, void*, ZYLNotification* iNotification, void*, ZYLCallback);

 private:
  ZYLSpecObject* Site() const;
  ZYLILinkableObject_var& Resolve();
  void WatchDocument();
  // Rewrites the link's hint with the document's new storage name.
  void RelinkTo(const ZYLUnicodeString& iStorageName);

  ZYLILinkableObject_var _inserted;
  uint8_t _active = 0;
  ZYLUnicodeString _storageName;
  uint8_t _storageNameTaken = 0;
  uint8_t _relinking = 0;  // while RelinkTo runs
  ZYLBaseUnknown_var _document;
  ZYLCallback _documentCallback = 0;
  ZYLBaseUnknown_var _embedded;
  ZYLCallback _embeddedCallback = 0;
};

// A site for iDocument embedded in the container's document (iFlag: read
// only); the second flag is not used. Empty without startup.
ZYLISpecObject_var ZYLCreateEmbeddedDoc(ZYLFeatContainer* iContainer, ZYLDocument* iDocument, unsigned char iFlag,
                                        unsigned char iUnused);
// The same for the document stored at iPath; empty when it cannot be made.
ZYLISpecObject_var ZYLCreateEmbeddedDoc(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iPath,
                                        unsigned char iFlag, unsigned char iUnused);

#endif
