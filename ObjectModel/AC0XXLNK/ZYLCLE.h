// The clipboard and drag engines.
//
// ZYLCLE keeps the objects set by the source side with the format of each,
// offers them through its own data object (IMyDataObjectCLE) and, on the
// paste side, turns the data of the current server into temporary objects
// through the formats' operating-system side. Two engines exist per process,
// made on first use and never destroyed: the clipboard engine (its server is
// placed on the process clipboard) and the drag engine. Subscribers learn of
// changes through two events raised by the engine as publisher.
//
// Ownership: the engine owns its three lists and one reference on its
// server; the formats are the registry's. Objects handed out by a get stay
// alive at least until the next call into the same engine.
// Failures: return values and traces only; nothing raises.
#ifndef ZYLCLE_h
#define ZYLCLE_h

#include "ZYLBaseUnknown.h"
#include "ZYLCallbackManager.h"
#include "ZYLFormat.h"
#include "ZYLWinOle.h"

#include <memory>

class ZYLDocument;
class ZYLIContainer;

extern const IID IID_IMyDataObjectCLE;

class ZYLCLE : public ZYLCallbackManager {
 public:
  ZYLCLE();
  ~ZYLCLE() override;

  static const char* IsModifiedEvent();
  static const char* GetEmptyClipEvent();
  void DispatchIsModified();
  void DispatchIsEmpty();
  int GetTimeStamp() const;

  IDataObject* GetDataServer();
  IDataObject* server();
  void SetDataServer(IDataObject* iServer);
  void set_server(IDataObject* iServer);

  ZYLListPtrZYLFormat GetFormats();
  void alloc_cle_data();
  void release_cle_data();
  void alloc_available_cle_format();
  void release_available_cle_format();
  void order_available_cle_format();
  void update_available_cle_format();
  void update_cle_data(ZYLFormat* iFormat);

  // Appends an object and its format (the source side).
  void AppendObject(ZYLBaseUnknown* iObject, ZYLFormat* iFormat);
  // The object of the highest position whose format matches; null when none.
  ZYLBaseUnknown* Search(ZYLFormat* iFormat);
  ZYLListValZYLBaseUnknown_var* Objects();
  ZYLListPtrZYLFormat* ObjectFormats();
  void SetSourceDocument(ZYLDocument* iDocument);
  ZYLDocument* GetSourceDocument() const;
  int _opened = 0;

 private:
  static const char* const CLE_MODIFICATION_NOTIFICATION;
  static const char* const EMPTY_CLIPBOARD_NOTIFICATION;

  std::unique_ptr<ZYLListValZYLBaseUnknown_var> _objects;
  std::unique_ptr<ZYLListPtrZYLFormat> _formats;
  std::unique_ptr<ZYLListPtrZYLFormat> _available;
  IDataObject* _server = nullptr;
  int _timeStamp = 0;
  ZYLDocument* _sourceDocument = nullptr;
  // The objects dropped by the last release, kept for the callers that
  // still use what a get handed out.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> _previous;
};

// Clipboard services.
void ZYLOpenClipboard();
void ZYLSetClipboard(ZYLBaseUnknown* iObject, ZYLFormat* iFormat);
void ZYLCloseClipboard();
ZYLBaseUnknown* ZYLGetClipboard(ZYLFormat* iFormat);
ZYLListPtrZYLFormat ZYLGetClipboardFormats();
int ZYLSetSystemClipboard(IDataObject* iData);
IDataObject* ZYLGetSystemClipboard();
ZYLCLE* ZYLGetObjectClipboard();
void ZYLSetSourceDocument(ZYLDocument* iDocument);
int ZYLClipIsDocSource(ZYLDocument* iDocument);

// Drag services.
void ZYLOpenDrag();
void ZYLSetDrag(ZYLBaseUnknown* iObject, ZYLFormat* iFormat);
int ZYLCloseDrag(int iObsolete = 0);
ZYLBaseUnknown* ZYLGetDrag(ZYLFormat* iFormat);
ZYLListPtrZYLFormat ZYLGetDragFormats();
int ZYLSetSystemDrag(IDataObject* iData);
IDataObject* ZYLGetSystemDrag();
ZYLCLE* ZYLGetObjectDrag();

// 1 when the file name of the container's document begins with "ccp_dummy"
// (obsolete test of clipboard documents).
int IsClipboard(const ZYLBaseUnknown_var& iContainer);

// 0 without a viewer, else 1 + the clipboard changes it has seen.
int IsSessionClipViewerLaunched();

#endif
