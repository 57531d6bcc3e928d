/*
 * Saves, loads and rolls feature documents by wrapping the generic drivers SaveDoc, LoadDoc,
 * RollDoc and UnrollDoc. Save feeds the document's own storage name to SaveAs, and Load_B turns a
 * byte name into a path for Load. In SaveAs and Load a driver fails by a nonzero result or by a
 * ZYLErrorException; both end up in one result, which decides whether a session error is recorded
 * or the follow-up work is done. ZYLSpecStreamState and g_loading are process-wide and changed
 * only for a scope, so code running under a driver can tell what is in progress.
 */
#include "ZYLSpecDocument.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLEnv.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLFileServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLIUndoInterfaces.h"
#include "ZYLIVerele.h"
#include "ZYLMODocDrivers.h"
#include "ZYLMsgCatalog.h"
#include "ZYLNameServices.h"
#include "ZYLNotifications.h"
#include "ZYLOMErrors.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStreamLinks.h"
#include "ZYLSpecTraces.h"
#include "ZYLStarterDocument.h"
#include "ZYLTime.h"
#include "ZYLTrace.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>

ZYLDefineInterface(ZYLIVerele, {0x5a0c71e2, 0x4b21, 0x4f0e, {0x9a, 0x11, 0x2c, 0x63, 0x70, 0x01, 0xd7, 0x01}});
ZYLImplementClass(ZYLSpecDocument, ZYLExtensionAdapter, ZYLDataExtension, "ZYLPart", "FeatureModeler");
ZYLBindInterface(ZYLIPersistent, ZYLSpecDocument);
ZYLBindInterface(ZYLIBackup, ZYLSpecDocument);

uint8_t ZYLSpecStreamState = 0;

namespace {

// Evaluated during static initialisation for its side effect alone: the extension gets attached to
// further document types. "ZYLPart" is not in the list because ZYLImplementClass above already
// names it.
[[maybe_unused]] const bool g_moreTypes = [] {
  for (const char* type : {"ZYLDrawing", "ZYLProduct", "ZYLSch", "feat", "ZYLfct", "aec", "fea", "ZYLAnalysis"})
    ZYLSpecDocument::MetaObject()->SetExtensionOf(type);
  return true;
}();

constexpr const char* kSaveLoadCatalog = "ZYLOsmSaveLoadError";
constexpr uint32_t kErrSave = 29;
constexpr const char* kErrSaveKey = "ERR_0029";
constexpr uint32_t kErrLoad = 30;
constexpr const char* kErrLoadKey = "ERR_0030";
constexpr const char* kCatalogSuffix = "NLS";

// A flag, not a depth: it is 1 at any level of nested loads. The outermost load is the one that
// found 0 here before setting it.
int g_loading = 0;

// A value put back when the scope ends, on every road.
template <class T>
class Restore {
 public:
  // Keeps a reference to the value, which must therefore outlive this object. Nested scopes on one
  // value unwind correctly, since each puts back what it found.
  Restore(T& ioValue, T iDuring) : _value(ioValue), _kept(ioValue) { _value = iDuring; }
  ~Restore() { _value = _kept; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;
  // The value from before this scope; Load compares it with 0 to recognise the outermost load.
  T Kept() const { return _kept; }

 private:
  T& _value;
  T _kept;
};

// With VERELE set (read at each call), the session's ZYLIVerele, when it
// answers one, receives the document.
void GiveToVerele(ZYLDocument* iDocument) {
  if (!ZYLGetEnv("VERELE")) return;
  ZYLIVerele_var verele(ZYLSession::GetPtrSession());
  if (verele) verele->TakeDocument(iDocument);
}

// The save or load notification of the document, to its subscribers.
void Notify(ZYLDocument* iDocument, int iSave) {
  if (!iDocument) return;
  auto* notification = new ZYLSaveLoadNotification;
  notification->Feed(iDocument);
  notification->SetSaveNotification(static_cast<uint8_t>(iSave));
  ZYLIDocEvents_var events(iDocument);
  if (ZYLCallbackManager* manager = iDocument->GetCallbackManager(); manager && events)
    manager->DispatchCallbacks(events->GetSaveLoad(), notification, iDocument);
  // Ends this function's hold on the notification, also when nothing was dispatched for want of a
  // manager or of the events interface.
  notification->Release();
}

// The display name of a feature; a compact feature shows its name, which
// becomes the one given.
void ShowAs(ZYLSpecObject* iFeature, const ZYLUnicodeString& iShown) {
  // The cast is tried for early features only; a feature that is not early, or whose cast fails,
  // takes the general branch.
  if (auto* compact = iFeature->IsEarly() ? dynamic_cast<ZYLEarlySpecAttr*>(iFeature) : nullptr)
    compact->SetDisplayName(iShown);
  else
    iFeature->SetDisplayName(iShown);
}

}  // namespace

void ZYLSpecRecordSaveLoadError(uint32_t iId, const char* iKey, const ZYLUnicodeString& iParameter) {
  ZYLISaveLoadError_var keeper(ZYLSession::GetPtrSession());
  if (!keeper) return;
  auto* error = new ZYLSaveLoadError(iId, iKey, kSaveLoadCatalog);
  // The parameters are passed as an array with its length, here the single iParameter.
  error->SetNLSParameters(1, &iParameter);
  keeper->SetSaveLoadError(error);
}

ZYLSpecDocument::ZYLSpecDocument() = default;

ZYLSpecDocument::~ZYLSpecDocument() {
  ZYLOMTrace(TraceLife, "\n ZYLSpecDocument - destructor.");
}

// Null when the implementation is not a ZYLDocument, so callers test the result before using it.
ZYLDocument* ZYLSpecDocument::GetDocument() { return dynamic_cast<ZYLDocument*>(GetImpl(0)); }

void ZYLSpecDocument::SetCurrentRollPath(const char* iPath) { ZYLStarterDocument::UpdateDirectoryPath(iPath); }

int ZYLSpecDocument::Dirty() {
  ZYLDocument* document = GetDocument();
  return document ? document->Dirty() : 0;
}

void ZYLSpecDocument::Save() {
  ZYLDocument* document = GetDocument();
  if (!document) return;
  // The array from storageName belongs to this function and is freed even when SaveAs raises. A
  // null name makes SaveAs return at once.
  const std::unique_ptr<char[]> name(document->storageName());
  SaveAs(name.get(), 0);
}

void ZYLSpecDocument::SaveAs(const char* iPath, int) {
  ZYLDocument* document = GetDocument();
  if (!iPath || !document) return;
  int result = 0;
  {
    // The inner block ends before the error record and the notification, so subscribers told of
    // the save find the byte already put back.
    Restore<uint8_t> saving(ZYLSpecStreamState, 1);
    GiveToVerele(document);
    // Wrong counters refuse the save before anything is written.
    ZYLSpecCheckLinksOnSave(document);
    // The link check stands before this try: what it raises leaves SaveAs, and the destructor of
    // saving still restores the byte.
    try {
      result = ::SaveDoc(iPath, document);
    } catch (ZYLErrorException& e) {
      ZYLTrace& error = ZYLSpecTrace(ZYLSpecChannel::Error);
      error.TraPut(1, " ====> ZYLSpecDocument \n");
      error.TraPut(1, " ====> Saving document: exception caught !!!!!\n");
      if (ZYLError* caught = e.Peek()) caught->Display();
      if (TraceCompo && TraceCompo->IsActive()) ZYLSpecPrintCallStack();
      result = 1;
    }
  }
  // A failed save returns here, so the time stamp and the save flag stay as they were and no
  // notification is sent.
  if (result != 0) {
    ZYLSpecRecordSaveLoadError(kErrSave, kErrSaveKey, ZYLUnicodeString(iPath));
    return;
  }
  document->SetTimeStamp(ZYLTime::GetCurrentTime());
  if (!document->IsSaved()) document->SetSaveFlag(1);
  Notify(document, 1);
}

void ZYLSpecDocument::SaveAs_B(const _SEQUENCE_octet&, int) {}

ZYLUnicodeString ZYLSpecDocument::CatalogNameOf(const char* iPath, ZYLUnicodeString* oExtension) {
  if (!iPath) return ZYLUnicodeString();
  // For "/parts/Bolt.v2.feat" the file is "Bolt.v2.feat", its last dot is at 7, the extension is
  // "feat" and the catalog is "Bolt.v2NLS". Both kinds of slash end the folder part.
  std::string file(iPath);
  const size_t slash = file.find_last_of("/\\");
  if (slash != std::string::npos) file.erase(0, slash + 1);
  const size_t dot = file.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == file.size()) return ZYLUnicodeString();
  // Filled before the bare-name test below, so a caller can receive an extension together with an
  // empty catalog name. The earlier returns leave it untouched.
  if (oExtension) *oExtension = ZYLUnicodeString(file.substr(dot + 1).c_str());
  const std::string catalog = file.substr(0, dot) + kCatalogSuffix;
  // A catalog name is a bare name: others are not looked for.
  if (!ZYLMsgCatalog::IsBareName(catalog.c_str())) return ZYLUnicodeString();
  return ZYLUnicodeString(catalog.c_str());
}

// A catalog that cannot be loaded is no error here. With a catalog each feature shows its message;
// without one, features are renamed only when the file's extension is a catalog type, and
// otherwise keep the display names they have.
void ZYLSpecDocument::SetDisplayNames(const char* iPath) {
  ZYLDocument* document = GetDocument();
  ZYLUnicodeString extension;
  const ZYLUnicodeString catalogName = CatalogNameOf(iPath, &extension);
  if (!document || catalogName.IsEmpty()) return;
  ZYLMsgCatalog catalog;
  try {
    catalog.LoadMsgCatalog(catalogName.ConvertToChar());
  } catch (ZYLErrorException&) {
    // No catalog of that name: see below.
  }
  ZYLIFeatPlug_var plug;
  // The root as the document's initialisation gives it, unless a partial
  // load runs.
  ZYLInit_var init(static_cast<ZYLBaseUnknown*>(document));
  ZYLBaseUnknown* root = init && !ActivePartialLoad ? init->GetRootContainer("ZYLIFeatPlug")
                                                    : document->GetRootContainer("ZYLIFeatPlug");
  if (root) {
    // The plug is taken before root is released, so that the container stays held in between.
    plug = ZYLIFeatPlug_var(root);
    root->Release();
  }
  ZYLFeatContainer* container = plug ? plug->GetFeatContainer() : nullptr;
  if (!container) return;
  ZYLTrace& links = ZYLSpecTrace(ZYLSpecChannel::Links);
  const bool traced = links.IsActive() && ZYLSpecTrace(ZYLSpecChannel::Life).IsActive();
  if (catalog.IsLoaded()) {
    if (traced) links.TraPrint(1, "Reading NLS catalog : %s ...\n", catalogName.ConvertToChar());
    for (ZYLSpecObject* f : container->GetInstanceList(1)) {
      if (!f) continue;
      const ZYLUnicodeString name = f->GetName();
      ZYLUnicodeString shown = catalog.BuildMessage(name.ConvertToChar(), nullptr, 0, ZYLUnicodeString());
      // A feature with no text in the catalog falls back on its own name.
      if (shown.IsEmpty()) shown = name;
      ShowAs(f, shown);
      if (traced) links.TraPrint(1, "%s -> %s\n", name.ConvertToChar(), shown.ConvertToChar());
    }
    if (traced) links.TraPrint(1, "...End of NLS catalog : %s\n", catalogName.ConvertToChar());
  } else if (IsCatalogType(extension.ConvertToChar()) == S_OK) {
    if (traced)
      links.TraPrint(1, "WARNING : The catalog <%s> could not be opened !!!\n", catalogName.ConvertToChar());
    for (ZYLSpecObject* f : container->GetInstanceList(1))
      if (f) ShowAs(f, f->GetName());
  }
}

void ZYLSpecDocument::Load(const char* iPath, int) {
  ZYLDocument* document = GetDocument();
  if (!document) return;
  // The class keyword is needed because the function ZYLSpecTrace hides the class of the same
  // name.
  class ZYLSpecTrace& added = ZYLSpecAddAttributeTrace();
  // Held until UnLockForFile below. A ZYLErrorException from the driver or from the link binding
  // is caught on the way, so a failed load gets there too.
  added.LockForFile(document);
  if (added.IsActive() && !added.IsLocked())
    added.TraPrint(1, "    %%%% Check Attribute: Start Unstream de %s \n", iPath ? iPath : "");
  int result = 1;
  {
    Restore<int> loading(g_loading, 1);
    try {
      result = ::LoadDoc(iPath, document);
    } catch (ZYLErrorException& e) {
      // A stream that cannot be read (its own error already recorded).
      ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, " ====> ZYLSpecDocument : Loading document: exception caught\n");
      if (ZYLError* caught = e.Peek()) caught->Display();
      result = 1;
    }
    // The outermost successful load binds the links waiting for the
    // documents loaded since.
    try {
      // Called after failed and nested loads as well, with both facts as arguments. An exception
      // here leaves result as the driver set it, so trouble with links does not turn a loaded
      // document into a failed one. The flag g_loading is still 1, so a Load started from here
      // counts as nested.
      ZYLSpecDocumentLoaded(document, loading.Kept() == 0, result);
    } catch (ZYLErrorException& e) {
      ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, " ====> ZYLSpecDocument : Retrieving links: exception caught\n");
      if (ZYLError* caught = e.Peek()) caught->Display();
    }
  }
  if (result != 0)
    ZYLSpecRecordSaveLoadError(kErrLoad, kErrLoadKey, ZYLUnicodeString(iPath ? iPath : ""));
  else
    SetDisplayNames(iPath);
  // Sent after a failed load too, unlike in SaveAs; after a good one the display names are already
  // set when subscribers hear of it.
  Notify(document, 0);
  if (added.IsActive() && !added.IsLocked())
    added.TraPrint(1, "    %%%% Check Attribute: End Unstream de %s \n", iPath ? iPath : "");
  added.UnLockForFile(document);
  // Comes after the unlocking, so an exit request raised by this check leaves no file lock behind.
  ZYLSpecCheckLinksOnLoad(document);
  const std::string path = iPath ? iPath : "";
  constexpr size_t kCatalogExtension = 5;  // ".feat"
  // The size test keeps the subtraction from wrapping below zero. "a.feat" has 6 characters, its
  // last 5 match and it is not given; "a.part" differs and is given.
  if (path.size() > kCatalogExtension && path.compare(path.size() - kCatalogExtension, kCatalogExtension, ".feat") != 0)
    GiveToVerele(document);
}

void ZYLSpecDocument::Load_B(const _SEQUENCE_octet& iName, int iFlag) {
  if (iName.length() == 0) return;
  _SHAREDSEQUENCE_octet identifier, relative, locatorType, hint;
  std::string path;
  if (ZYLSplitName_B(iName, identifier, relative, locatorType, hint)) {
    auto text = [](const _SEQUENCE_octet& iPart) {
      const char* t = AsString(static_cast<int>(iPart.length()), iPart.buffer(), 0);
      return t ? std::string(t) : std::string();
    };
    const std::string first = text(identifier);
    const std::string second = text(relative);
    // Only the identifier and the relative name take part; the locator type and the hint are split
    // off but not used. A null result leaves the path empty.
    const std::unique_ptr<char[]> assembled(ZYLAssembleName(first.c_str(), second.c_str(), nullptr, nullptr));
    if (assembled) path = assembled.get();
  } else {
    // The bytes need no closing zero, as the length is passed with them.
    path.assign(reinterpret_cast<const char*>(iName.buffer()), iName.length());
  }
  Load(path.c_str(), iFlag);
}

HRESULT ZYLSpecDocument::Rollout() {
  ZYLOMTrace(TraceRoll, "\n ZYLSpecDocument::Rollout ");
  ZYLDocument* document = GetDocument();
  if (!document) return 1;
  const std::unique_ptr<char[]> name(document->storageName());
  return UnrollDoc(name.get(), document);
}

HRESULT ZYLSpecDocument::Rollin() {
  ZYLOMTrace(TraceRoll, "\n ZYLSpecDocument::Rollin");
  ZYLDocument* document = GetDocument();
  const ZYLUnicodeString& rollPath = ZYLStarterDocument::PtrCurrentRollPath;
  // The tests run in this order, so RollDoc is reached only with a document and a path. Any
  // nonzero driver result becomes 1, whereas Rollout hands on the driver's own result.
  if (!document || rollPath.Std().empty() || RollDoc(rollPath.ConvertToChar(), document) != 0) {
    ZYLOMTrace(TraceRoll, "\n RollDoc du document %p KO", static_cast<void*>(this));
    return 1;
  }
  return 0;
}
