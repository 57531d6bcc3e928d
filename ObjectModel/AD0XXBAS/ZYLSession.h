// The one process-wide owner of the open documents: two indexes of them (by
// registration order and by storage name), the current and starter
// documents, objects attached for the session's life, and the roll.
#ifndef ZYLSession_h
#define ZYLSession_h

#include "ZYLBaseUnknown.h"
#include "ZYLDocumentsInSession.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLDocument;
class ZYLSession;
using ZYLListPtrZYLDocument = ZYLListPtr<ZYLDocument>;
using ZYLListPtrZYLSession = ZYLListPtr<ZYLSession>;

class ZYLSession : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  static ZYLSession* Create_Session(const char* iId);
  static ZYLSession* GetPtrSession();
  static ZYLDocument* GetCurrentDoc();
  static void SetCurrentDoc(ZYLDocument* iDocument);
  static void Delete_Session(const char* iId, int iKeepRollFiles, int iKeepDocuments);
  static ZYLSession* Find(const char* iId);
  static HRESULT SetCurrentSession(const char* iId);

  virtual void Attach_DocumentToSession(ZYLDocument* iDocument);
  virtual void Delete_DocumentFromSession(ZYLDocument* iDocument);
  virtual void Attach_Object(ZYLBaseUnknown* iObject);
  virtual void Detach_Object(ZYLBaseUnknown* iObject);
  virtual const char* Get_Id_Session() const;
  virtual void Dump_Session(const char* iId);
  virtual const ZYLListPtrZYLBaseUnknown* AttachedObject() const;
  virtual const ZYLListPtrZYLDocument* SessionToDocuments() const;
  virtual void ManageGarbage();
  virtual void RecognizedDoc(ZYLDocument* iDocument);
  virtual ZYLDocument* RecognizedDoc() const;
  virtual ZYLDocumentsInSession* SessionToDocuments2();

  int CreateEnvRoll();
  int DeleteEnvRoll();
  int GetRollTime();
  // A new list (the caller deletes it) of the session's documents that the
  // document points to, or null.
  ZYLListPtrZYLDocument* GetListOfPointedDocument(ZYLDocument* iDocument);
  ZYLDocument* GetStarterDocument() const { return _starterDocument; }
  HRESULT GetSymbolicLinkSymbolList(ZYLRawCollPV*& oList);
  HRESULT GetSymbolicLinkAdapterList(ZYLRawCollPV*& oList);
  HRESULT SetSymbolicLinkSymbolList(ZYLRawCollPV* iList);
  HRESULT SetSymbolicLinkAdapterList(ZYLRawCollPV* iList);

  // The transfer-aborted flag.
  uint8_t GetTransferAborted() const { return _transferAborted; }
  void SetTransferAborted(uint8_t iFlag) { _transferAborted = iFlag; }
  // The list of pointed files not found (made on demand; may be null).
  ZYLListValZYLUnicodeString* GetNameList(int iCreate);
  void DeleteNameList();

 protected:
  explicit ZYLSession(const char* iId);
  ~ZYLSession() override;

 private:
  ZYLSession(const ZYLSession&) = delete;
  ZYLSession& operator=(const ZYLSession&) = delete;

  uint8_t _transferAborted = 0;
  ZYLListValZYLUnicodeString* _nameList = nullptr;
  char* _idSession = nullptr;
  ZYLListPtrZYLDocument _documents;
  ZYLDocumentsInSession _documentsByName;
  ZYLListPtrZYLBaseUnknown _attachedObjects;
  ZYLDocument* _recognizedDoc = nullptr;
  ZYLDocument* _starterDocument = nullptr;
  ZYLRawCollPV* _symbolList = nullptr;
  ZYLRawCollPV* _adapterList = nullptr;
};

// Exported services of the session.
HRESULT Create_Session(const char* iId, ZYLSession*& oSession);
HRESULT Delete_Session(const char* iId, int iKeepRollFiles = 0, int iKeepDocuments = 0);
HRESULT GetPtrSession(ZYLSession*& oSession);
const ZYLListPtrZYLDocument* ListDocuments();
ZYLDocumentsInSession* ListDocuments2();
ZYLDocument* GetDocumentFromStorageName(const ZYLUnicodeString& iName);
HRESULT ZYLLockDocument(ZYLDocument& iDocument);
HRESULT ZYLUnLockDocument(ZYLDocument& iDocument);

// Called when the session is destroyed to empty registries of other
// libraries (techno links register theirs when they are loaded).
using ZYLSessionCleanupHook = void (*)();
void ZYLSetTechnoCleanupHook(ZYLSessionCleanupHook iHook);

#endif
