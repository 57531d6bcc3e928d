// OLE records: the interfaces a container talks to an inserted object through,
// the creation, loading and saving functions, monikers and class-id text,
// over a fake object server.
//
// The fake object of a class registered with ZYLWinRegisterOleServer has a
// class id, a user type, an extent (hundredths of a millimetre) and, for a
// link, the path of its source file. It records the verbs it is asked to
// run and runs none: no program is started and no shell is reached. A link
// or an embedding made from a file takes the server registered for the
// file's extension; the file must be a readable regular file, and only its
// name is used. Data objects give a file through the "FileName" format
// (global memory holding the path). Nothing is drawn (IViewObject::Draw
// succeeds without painting).
//
// Layout: an object saves itself (IPersistStorage::Save) into the stream
// "ZYLOleObject" of its storage, little-endian: u32 version (1), 16-byte
// class id, u8 kind (1 link, 2 embedded), i32 extent cx, i32 extent cy, then
// the user type and the link path, each a u32 byte count and UTF-8 bytes
// (at most 4096 bytes each). OleLoad reads it back with bounded reads.
// Lifetime: counted objects. An object holds its client site and its advise
// sinks; Close (and the last Release) lets go of them.
// Failures: HRESULT codes. A class without server gives REGDB_E_CLASSNOTREG,
// a missing file STG_E_FILENOTFOUND, a record that does not read whole
// STG_E_DOCFILECORRUPT; display names other than plain file paths are
// refused with MK_E_SYNTAX.
#ifndef ZYLWinOleObject_h
#define ZYLWinOleObject_h

#include "ZYLWinDocfile.h"
#include "ZYLWinGdi.h"

#include <string>
#include <vector>

constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT OLE_E_NOCONNECTION = static_cast<HRESULT>(0x80040004u);
constexpr HRESULT OLE_E_NOTRUNNING = static_cast<HRESULT>(0x80040005u);
constexpr HRESULT MK_E_SYNTAX = static_cast<HRESULT>(0x800401E4u);
constexpr HRESULT MK_E_NOOBJECT = static_cast<HRESULT>(0x800401E5u);

constexpr int32_t OLEIVERB_PRIMARY = 0;
constexpr int32_t OLEIVERB_SHOW = -1;
constexpr int32_t OLEIVERB_OPEN = -2;
constexpr int32_t OLEIVERB_HIDE = -3;
constexpr uint32_t OLECLOSE_SAVEIFDIRTY = 0;
constexpr uint32_t OLECLOSE_NOSAVE = 1;
constexpr uint32_t OLEUPDATE_ALWAYS = 1;
constexpr uint32_t OLERENDER_NONE = 0;
constexpr uint32_t OLERENDER_DRAW = 1;
constexpr uint32_t OLEWHICHMK_CONTAINER = 1;
constexpr uint32_t USERCLASSTYPE_FULL = 1;
constexpr uint32_t ADVF_NODATA = 1;
constexpr uint32_t ADVFCACHE_ONSAVE = 32;

class IMoniker;
class IBindCtx;
class IOleContainer;

class IAdviseSink : public IUnknown {
 public:
  virtual void OnDataChange(FORMATETC* iFormat, STGMEDIUM* iMedium) = 0;
  virtual void OnViewChange(uint32_t iAspect, int32_t iIndex) = 0;
  virtual void OnRename(IMoniker* iMoniker) = 0;
  virtual void OnSave() = 0;
  virtual void OnClose() = 0;
};

class IOleClientSite : public IUnknown {
 public:
  virtual HRESULT SaveObject() = 0;
  virtual HRESULT GetMoniker(uint32_t iAssign, uint32_t iWhich, IMoniker** oMoniker) = 0;
  virtual HRESULT GetContainer(IOleContainer** oContainer) = 0;
  virtual HRESULT ShowObject() = 0;
  virtual HRESULT OnShowWindow(int iShow) = 0;
  virtual HRESULT RequestNewObjectLayout() = 0;
};

class IOleObject : public IUnknown {
 public:
  virtual HRESULT SetClientSite(IOleClientSite* iSite) = 0;
  virtual HRESULT GetClientSite(IOleClientSite** oSite) = 0;
  virtual HRESULT SetHostNames(const OLECHAR* iContainerApp, const OLECHAR* iContainerObject) = 0;
  virtual HRESULT Close(uint32_t iSaveOption) = 0;
  virtual HRESULT SetMoniker(uint32_t iWhich, IMoniker* iMoniker) = 0;
  virtual HRESULT DoVerb(int32_t iVerb, void* iMessage, IOleClientSite* iSite, int32_t iIndex, void* iParent,
                         const RECT* iPosition) = 0;
  virtual HRESULT Update() = 0;
  virtual HRESULT GetUserClassID(CLSID* oClass) = 0;
  // The user type in task memory (CoTaskMemFree).
  virtual HRESULT GetUserType(uint32_t iForm, LPOLESTR* oType) = 0;
  virtual HRESULT SetExtent(uint32_t iAspect, SIZEL* iSize) = 0;
  virtual HRESULT GetExtent(uint32_t iAspect, SIZEL* oSize) = 0;
  virtual HRESULT Advise(IAdviseSink* iSink, uint32_t* oConnection) = 0;
  virtual HRESULT Unadvise(uint32_t iConnection) = 0;
};

class IOleLink : public IUnknown {
 public:
  virtual HRESULT SetUpdateOptions(uint32_t iOptions) = 0;
  virtual HRESULT GetUpdateOptions(uint32_t* oOptions) = 0;
  virtual HRESULT SetSourceMoniker(IMoniker* iMoniker, const CLSID& iClass) = 0;
  virtual HRESULT GetSourceMoniker(IMoniker** oMoniker) = 0;
  // The source path in task memory (CoTaskMemFree).
  virtual HRESULT GetSourceDisplayName(LPOLESTR* oName) = 0;
};

class IPersistStorage : public IUnknown {
 public:
  virtual HRESULT GetClassID(CLSID* oClass) = 0;
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT InitNew(IStorage* iStorage) = 0;
  virtual HRESULT Load(IStorage* iStorage) = 0;
  virtual HRESULT Save(IStorage* iStorage, int iSameAsLoad) = 0;
  virtual HRESULT SaveCompleted(IStorage* iStorage) = 0;
  virtual HRESULT HandsOffStorage() = 0;
};

class IViewObject : public IUnknown {
 public:
  virtual HRESULT Draw(uint32_t iAspect, int32_t iIndex, void* iAspectData, DVTARGETDEVICE* iDevice,
                       HDC iTargetContext, HDC iContext, const RECTL* iBounds, const RECTL* iWindowBounds,
                       void* iContinue, uintptr_t iContinueArgument) = 0;
  virtual HRESULT SetAdvise(uint32_t iAspects, uint32_t iFlags, IAdviseSink* iSink) = 0;
  virtual HRESULT GetAdvise(uint32_t* oAspects, uint32_t* oFlags, IAdviseSink** oSink) = 0;
};

class IViewObject2 : public IViewObject {
 public:
  virtual HRESULT GetExtent(uint32_t iAspect, int32_t iIndex, DVTARGETDEVICE* iDevice, SIZEL* oSize) = 0;
};

class IBindCtx : public IUnknown {};

class IMoniker : public IUnknown {
 public:
  // The object the moniker names, as iIID (one reference).
  virtual HRESULT BindToObject(IBindCtx* iContext, IMoniker* iLeft, const IID& iIID, void** oObject) = 0;
  // The display name in task memory (CoTaskMemFree).
  virtual HRESULT GetDisplayName(IBindCtx* iContext, IMoniker* iLeft, LPOLESTR* oName) = 0;
};

extern const IID IID_IAdviseSink;
extern const IID IID_IOleClientSite;
extern const IID IID_IOleObject;
extern const IID IID_IOleLink;
extern const IID IID_IPersistStorage;
extern const IID IID_IViewObject;
extern const IID IID_IViewObject2;
extern const IID IID_IMoniker;
extern const IID IID_IBindCtx;

// Initialises OLE for the thread (the stand-in needs nothing): S_OK.
HRESULT ZYLOleInitialize();

// Creation of objects. Each gives the object as iIID (one reference), its
// client site set to iSite when given; the storage is where it saves itself.
HRESULT OleCreate(const CLSID& iClass, const IID& iIID, uint32_t iRender, FORMATETC* iFormat, IOleClientSite* iSite,
                  IStorage* iStorage, void** oObject);
HRESULT OleCreateFromFile(const CLSID& iClass, const OLECHAR* iPath, const IID& iIID, uint32_t iRender,
                          FORMATETC* iFormat, IOleClientSite* iSite, IStorage* iStorage, void** oObject);
HRESULT OleCreateLinkToFile(const OLECHAR* iPath, const IID& iIID, uint32_t iRender, FORMATETC* iFormat,
                            IOleClientSite* iSite, IStorage* iStorage, void** oObject);
HRESULT OleCreateFromData(IDataObject* iData, const IID& iIID, uint32_t iRender, FORMATETC* iFormat,
                          IOleClientSite* iSite, IStorage* iStorage, void** oObject);
HRESULT OleCreateLinkFromData(IDataObject* iData, const IID& iIID, uint32_t iRender, FORMATETC* iFormat,
                              IOleClientSite* iSite, IStorage* iStorage, void** oObject);
// Loads the object saved in the storage.
HRESULT OleLoad(IStorage* iStorage, const IID& iIID, IOleClientSite* iSite, void** oObject);
// Writes the object's class id into the storage, then has it save itself.
HRESULT OleSave(IPersistStorage* iPersist, IStorage* iStorage, int iSameAsLoad);
HRESULT OleSetContainedObject(IUnknown* iObject, int iContained);
// 1 when the object is running (a show or open verb was asked and it was not
// closed since), else 0.
int OleIsRunning(IOleObject* iObject);
// Asks the object's view to draw (it paints nothing).
HRESULT OleDraw(IUnknown* iObject, uint32_t iAspect, HDC iContext, const RECT* iBounds);

// Monikers: file monikers only.
HRESULT CreateBindCtx(uint32_t iReserved, IBindCtx** oContext);
HRESULT CreateFileMoniker(const OLECHAR* iPath, IMoniker** oMoniker);
// A file moniker for a plain path; MK_E_SYNTAX for an empty text, a
// composite ("!") or a "name:" prefix other than a drive letter.
HRESULT MkParseDisplayName(IBindCtx* iContext, const OLECHAR* iName, uint32_t* oEaten, IMoniker** oMoniker);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in task memory (CoTaskMemFree).
HRESULT StringFromCLSID(const CLSID& iClass, LPOLESTR* oText);

// The fake servers (process-wide; reset for tests).
void ZYLWinRegisterOleServer(const CLSID& iClass, const char* iUserType, int32_t iExtentX, int32_t iExtentY,
                             const char* iExtension);
void ZYLWinResetOleServers();
// What a fake object saw: the verbs asked, in order; whether it is contained
// and its container application's name (UTF-8).
std::vector<int32_t> ZYLWinOleVerbs(IUnknown* iObject);
int ZYLWinOleIsContained(IUnknown* iObject);
std::string ZYLWinOleHostName(IUnknown* iObject);
// Has a fake object tell its data sinks that its data changed.
HRESULT ZYLWinOleRaiseDataChange(IUnknown* iObject);
// Fake objects alive (for leak checks in tests).
int ZYLWinLiveOleObjectCount();

#endif
