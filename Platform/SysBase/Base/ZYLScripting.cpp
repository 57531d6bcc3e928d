/*
 * Routes script calls to C++ objects through name and number tables, and supplies the default
 * answers of the objects behind them. A caller turns method names into exit numbers with
 * Tie_GetIDsOfNames, then hands one to Tie_Invoke, whose table entry makes the call. The call
 * hooks, the admission check, the interface aliases and the name and parent providers are
 * process-wide state. Hooks, check and providers may be null, in which case the step is skipped or
 * a default answer is given. Creating certain ties reports their target to ZYLScriptLinked, so
 * that an object can finish its set-up once it is attached.
 */
#include "ZYLScripting.h"

#include "ZYLMetaClass.h"

#include <atomic>
#include <cstring>
#include <map>
#include <string>

// ---------------------------------------------------------------------------
// Exits and tables.
// ---------------------------------------------------------------------------

namespace {
struct Exits {
  ZYLExitBeforeHook _before = nullptr;
  ZYLExitAfterHook _after = nullptr;
};
Exits& TheExits() {
  static Exits exits;
  return exits;
}
// Built on the first call, so a table registered while another source file's statics are being
// initialised still finds a working map. The key is copied into a string but the alias is kept as
// a bare pointer, so its text must outlive the map.
std::map<std::string, const char*>& Aliases() {
  static std::map<std::string, const char*> aliases;
  return aliases;
}
}  // namespace

void ZYLSetCallExits(ZYLExitBeforeHook iBefore, ZYLExitAfterHook iAfter) {
  TheExits()._before = iBefore;
  TheExits()._after = iAfter;
}

namespace {
std::atomic<ZYLScriptAdmission> theAdmission{nullptr};
}  // namespace

// Hands back the check that was installed before, so a caller can restore it afterwards. Null
// removes the check, and calls are then admitted with S_OK.
ZYLScriptAdmission ZYLSetScriptAdmission(ZYLScriptAdmission iCheck) { return theAdmission.exchange(iCheck); }

HRESULT ZYLAdmitScriptCall(ZYLBaseUnknown* iTarget) {
  // Read once into a local, so the null test and the call use the same function even if another
  // thread exchanges it in between.
  const ZYLScriptAdmission check = theAdmission.load(std::memory_order_relaxed);
  return check ? check(iTarget) : S_OK;
}

void ExitBeforeCall(ZYLBaseUnknown* iTie, int iExit, void** ioCell, void* const* iArgs, size_t iCount) {
  if (ZYLExitBeforeHook hook = TheExits()._before) hook(iTie, iExit, ioCell, iArgs, iCount);
}

void ExitAfterCall(ZYLBaseUnknown* iTie, int iExit, void* iCell, HRESULT* ioStatus, void* const* iArgs,
                   size_t iCount) {
  if (ZYLExitAfterHook hook = TheExits()._after) hook(iTie, iExit, iCell, ioStatus, iArgs, iCount);
}

// A linear, case-sensitive search. If two entries share a name, the earlier one in the table wins.
const ZYLDispEntry* ZYLDispTable::Find(const char* iName) const {
  if (!iName) return nullptr;
  for (size_t i = 0; i < _count; ++i)
    if (std::strcmp(_entries[i]._name, iName) == 0) return &_entries[i];
  return nullptr;
}

const ZYLDispEntry* ZYLDispTable::Find(int32_t iExit) const {
  for (size_t i = 0; i < _count; ++i)
    if (_entries[i]._exit == iExit) return &_entries[i];
  return nullptr;
}

// Registering an interface name a second time replaces its alias.
void ZYLRegisterScriptTable(const ZYLDispTable& iTable) { Aliases()[iTable._interface] = iTable._alias; }

const char* ZYLGetScriptAlias(const char* iInterfaceName) {
  if (!iInterfaceName) return nullptr;
  auto it = Aliases().find(iInterfaceName);
  return it == Aliases().end() ? nullptr : it->second;
}

HRESULT Tie_GetTypeInfoCount(unsigned int* oCount) {
  if (!oCount) return E_INVALIDARG;
  *oCount = 0;
  return S_OK;
}

HRESULT Tie_GetTypeInfo(unsigned int, void** oInfo) {
  if (oInfo) *oInfo = nullptr;
  return E_NOTIMPL;
}

// An unknown name does not stop the loop: its id becomes -1 and the remaining names are still
// resolved. With three names of which only the second is unknown, oIds gets a valid exit, -1 and a
// valid exit, and the status is DISP_E_UNKNOWNNAME. Zero names give S_OK, but oIds must still be
// non-null.
HRESULT Tie_GetIDsOfNames(const ZYLDispTable& iTable, char** iNames, unsigned int iCount, int32_t* oIds) {
  if ((iCount > 0 && !iNames) || !oIds) return E_INVALIDARG;
  HRESULT status = S_OK;
  for (unsigned int i = 0; i < iCount; ++i) {
    const ZYLDispEntry* entry = iTable.Find(static_cast<const char*>(iNames[i]));
    oIds[i] = entry ? entry->_exit : -1;
    if (!entry) status = DISP_E_UNKNOWNNAME;
  }
  return status;
}

HRESULT Tie_Invoke(const ZYLDispTable& iTable, ZYLBaseUnknown* iTie, int32_t iId, const DISPPARAMS* iParams,
                   VARIANT* oResult) {
  const ZYLDispEntry* entry = iTable.Find(iId);
  if (!entry || !iTie) return DISP_E_MEMBERNOTFOUND;
  // An argument count without an argument array is refused here, before the entry's function could
  // read from it.
  if (iParams && iParams->cArgs > 0 && !iParams->rgvarg) return E_INVALIDARG;
  return entry->_invoke(iTie, iParams, oResult);
}

// Walks the extension chain of the implementation, not of iObject itself, and returns the first
// kind 4 link whose class name equals iInterfaceName. No reference is added here to the object
// returned.
ZYLBaseUnknown* Tie_Link(ZYLBaseUnknown* iObject, const char* iInterfaceName) {
  if (!iObject || !iInterfaceName) return nullptr;
  for (const ZYLChainLink& link : ZYLScanExtensionChain(iObject->GetImpl(0)))
    if (link._kind == 4 && link._object && link._meta && link._meta->IsA() &&
        std::strcmp(link._meta->IsA(), iInterfaceName) == 0)
      return link._object;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Interfaces.
// ---------------------------------------------------------------------------

ZYLDefineInterface(ZYLBaseDispatch, {0x5A591200, 0x0000, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x00, 0x01}});
ZYLDefineScriptInterface(ZYLMOBase, "Base",
                         {0x5A591200, 0x0001, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x00, 0x02}});
ZYLDefineScriptInterface(ZYLMOApplication, "Application",
                         {0x5A591200, 0x0002, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x00, 0x03}});
ZYLDefineScriptInterface(ZYLMOCollection, "Collection",
                         {0x5A591200, 0x0003, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x00, 0x04}});
ZYLDefineInterface(ZYLIBaseAccess, {0x5A591200, 0x0004, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x00, 0x05}});
ZYLDefineInterface(ZYLIGenTrac, {0x5A591200, 0x0005, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x00, 0x06}});

ZYLICallTrac2* GenTrac() { return new ZYLICallTrac2; }

// ---------------------------------------------------------------------------
// Bases.
// ---------------------------------------------------------------------------

namespace {
ZYLScriptNameProvider gNameProvider = nullptr;
ZYLScriptParentProvider gParentProvider = nullptr;
}  // namespace

// The application's scripting object: one per process.
class ZYLScriptApplication : public ZYLBaseObject {
  ZYLDeclareClass;

 public:
  ZYLScriptApplication() { SetName("Application"); }
  // The application is the top of the parent chain, so it clears the output and fails without
  // asking the parent provider.
  HRESULT get_Parent(ZYLBaseDispatch** oParent) override {
    if (!oParent) return E_INVALIDARG;
    *oParent = nullptr;
    return E_FAIL;
  }
};

ZYLImplementClass(ZYLScriptApplication, ZYLBaseObject, ZYLImplementation, "ZYLNull", "SysBase");
ZYLBindScriptInterface(ZYLMOApplication, ZYLScriptApplication);
ZYLImplementClass(ZYLBaseObject, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBase");
ZYLImplementClass(ZYLBaseCollection, ZYLBaseObject, ZYLImplementation, "ZYLNull", "SysBase");
ZYLBindScriptInterface(ZYLIBaseAccess, ZYLBaseObject);

void ZYLSetScriptProviders(ZYLScriptNameProvider iName, ZYLScriptParentProvider iParent) {
  gNameProvider = iName;
  gParentProvider = iParent;
}

void ZYLScriptLinked(ZYLBaseUnknown* iTarget) {
  // A null target, or one that is not a ZYLBaseObject, fails the cast and is ignored.
  if (auto* object = dynamic_cast<ZYLBaseObject*>(iTarget)) object->NotifyLinked();
}

void ZYLBaseObject::NotifyLinked() {
  if (_linked) return;
  // Set before OnLinked runs, so a tie created inside OnLinked that reports the same object again
  // returns at once instead of recursing.
  _linked = true;
  OnLinked();
}

ZYLBaseObject::ZYLBaseObject() = default;
ZYLBaseObject::~ZYLBaseObject() = default;

HRESULT ZYLBaseObject::get_Application(ZYLMOApplication** oApplication) {
  if (!oApplication) return E_INVALIDARG;
  *oApplication = nullptr;
  // Made once and kept for the process (reachable through this static).
  static ZYLScriptApplication* const application = new ZYLScriptApplication;
  void* out = nullptr;
  // QueryInterface supplies the caller's reference. On failure the output stays null and the
  // status is passed on.
  const HRESULT hr = application->QueryInterface(IID_ZYLMOApplication, &out);
  if (SUCCEEDED(hr)) *oApplication = static_cast<ZYLMOApplication*>(out);
  return hr;
}

HRESULT ZYLBaseObject::get_Parent(ZYLBaseDispatch** oParent) {
  if (!oParent) return E_INVALIDARG;
  *oParent = nullptr;
  if (!gParentProvider) return E_FAIL;
  // The provider receives the implementation, which for an extension is the feature, rather than
  // this object.
  return gParentProvider(GetImpl(0), oParent);
}

HRESULT ZYLBaseObject::get_Name(BSTR* oName) {
  if (!oName) return E_INVALIDARG;
  ZYLUnicodeString name = _name;
  // The provider fills a local copy, so its answer is not stored and is asked for again on the
  // next call. Its bool result is not used: whatever is in the copy is returned.
  if (!_named && gNameProvider) gNameProvider(GetImpl(0), name);
  return ConvertToBSTR(name, oName);
}

HRESULT ZYLBaseObject::put_Name(BSTR iName) {
  ZYLUnicodeString name;
  BuildFromBSTR(iName, name);
  SetName(name);
  return S_OK;
}

// The flag, not the text, records that a name was set, so an explicit empty name still keeps the
// provider from being asked.
void ZYLBaseObject::SetName(const ZYLUnicodeString& iName) {
  _name = iName;
  _named = true;
}

HRESULT ZYLBaseObject::GetItem(BSTR, ZYLBaseDispatch** oItem) {
  if (!oItem) return E_INVALIDARG;
  *oItem = nullptr;
  return E_FAIL;
}

ZYLBaseCollection::ZYLBaseCollection() = default;
ZYLBaseCollection::~ZYLBaseCollection() = default;

std::vector<ZYLBaseUnknown*> ZYLBaseCollection::Members() { return {}; }

// Members() hands over references, so they are released once counted. Null members count too: a
// list of two objects and one null gives 3 and two releases.
HRESULT ZYLBaseCollection::get_Count(int32_t* oCount) {
  if (!oCount) return E_INVALIDARG;
  std::vector<ZYLBaseUnknown*> members = Members();
  *oCount = static_cast<int32_t>(members.size());
  for (ZYLBaseUnknown* m : members)
    if (m) m->Release();
  return S_OK;
}

// Unlike get_Count, this releases nothing: the list goes to the enumerator together with the
// references that Members() took.
HRESULT ZYLBaseCollection::get__NewEnum(ZYLBaseUnknown** oEnum) {
  if (!oEnum) return E_INVALIDARG;
  *oEnum = new ZYLEnumDisp(Members());
  return S_OK;
}
