/*
 * Keeps one record per session document, as a feature in the starter document's own container, and
 * uses these records to save documents to numbered roll files and reopen them later. Init builds
 * the session feature and the startup from which CreateDocData makes records, so it comes first.
 * The dictionary finds a record by storage path, so creation and renaming must keep it in step
 * with the documents. Rollin writes the dirty documents, settles their records, then writes the
 * starter. Rollout reads the starter back first, because the records say which files to reopen,
 * and then restores the documents level by level.
 */
#include "ZYLStarterDocument.h"

#include "ZYLBinaryNames.h"
#include "ZYLBindParameters.h"
#include "ZYLDictionary.h"
#include "ZYLDocIdServices.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLFileServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISpecEvents.h"
#include "ZYLISpecObject.h"
#include "ZYLLinkServices.h"
#include "ZYLMODocDrivers.h"
#include "ZYLMORootContainer.h"
#include "ZYLObject.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLRoll.h"
#include "ZYLRollFiles.h"
#include "ZYLSession.h"
#include "ZYLSettingRepository.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"
#include "ZYLSymbolicLink.h"
#include "ZYLTime.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <system_error>
#include <vector>

ZYLImplementClass(ZYLStarterDocument, ZYLBaseUnknown, ZYLDataExtension, "starter", "VuzuzeDadarOrurivi");
ZYLBindInterface(ZYLInit, ZYLStarterDocument);
ZYLBindInterface(ZYLIBackup, ZYLStarterDocument);
ZYLBindInterface(ZYLIDocData, ZYLStarterDocument);

ZYLImplementError(ZYLRollInternalError, ZYLInternalError, "FeatureModeler");
// RaiseRoll throws these identifiers out of the roll out code. Rollout's handler tests the error's
// class and not the identifier, so the four cases differ in what they report and not in how they
// are handled.
ZYLDefineErrorTable(ZYLRollInternalError,
                    {{0x20001, "Unroll_KO", "error during document unroll operation",
                      "error during document unroll operation"},
                     {0x20002, "InterfacesRecovery_KO", "error during an interface recovery",
                      "error during an interface recovery"},
                     {0x20003, "FeatureRecovery_KO", "error during recovery of feature",
                      "error during recovery of feature"},
                     {0x20004, "OtherFaults_KO", "other type of error", "other type of error"}});

// Shared by all instances. While a document's backup runs in Rollin it holds the full path of that
// document's roll file, and afterwards the folder of that file. Rollout reads it as a folder when
// the starter has no storage name yet, then clears it.
ZYLUnicodeString ZYLStarterDocument::PtrCurrentRollPath;

namespace {

namespace fs = std::filesystem;

constexpr const char* kStarterType = "starter";
constexpr const char* kRootContType = "ZYLStarterCont";
constexpr const char* kFeatContType = "ZYLFeatCont";
constexpr const char* kStarterDocumentSourceName = "VuzuzeDadarOrurivi\\AC0SPDOC.m\\src\\ZYLStarterDocument";

// Startups are created with a name and a type but looked up by type alone, so changing a type
// string makes SessionFeature or DocumentStartUp return null.
constexpr const char* kSessionStartUp = "FeatureSession";
constexpr const char* kSessionType = "TypeSession";
constexpr const char* kLastTimeRoll = "LastTimeRoll";
constexpr const char* kSaveSessionMode = "SaveSessionMode";
constexpr const char* kListDocInSession = "ListDocInSession";
constexpr const char* kAutomaticSave = "AutomaticSave";
constexpr const char* kEnvironmentSave = "EnvironnementSave";

constexpr const char* kDocumentStartUp = "FeatureDocument";
constexpr const char* kDocumentType = "TypeDocument";
constexpr const char* kPath = "Path";
constexpr const char* kEditor = "Editor";
constexpr const char* kRollPath = "RollPath";
constexpr const char* kTempRollPath = "TempRollPath";
constexpr const char* kState = "State";
constexpr const char* kPointingDocList = "PointingDocList";
constexpr const char* kAliasType = "AliasType";

constexpr const char* kDefaultPath = "\\Dieu\\Est\\Mort";
constexpr const char* kDefaultRollPath = "\\Au\\Secours";
constexpr const char* kDefaultTempRollPath = "\\No";
// Marks a record that has no earlier roll file set aside. Rollin compares against this exact text
// before it deletes or renames a kept file, so it must differ from any real path.
constexpr const char* kNoTempRollPath = "\\Hmmm";

// Documents of these types get a roll file. A document of another type is recorded as Transparent,
// is skipped by Rollin, and is reopened from its own path.
constexpr const char* kRolledTypes[] = {"ZYLProduct", "ZYLPart", "ZYLDrawing", "ZYLAnalysis", "aec"};
constexpr const char* kProductType = "ZYLProduct";
constexpr const char* kModelFileType = "ZYLMO";
constexpr const char* kSettingRepository = "ApplicationGeneral";
constexpr const char* kSettingSuffix = "Setting";
constexpr size_t kAliasMaxLength = 20;
constexpr const char* kRollFilePrefix = ZYLRollFilePrefix;
// Fixed, so that Rollout can rebuild the name of the starter's roll file before any record has
// been read.
constexpr int kStarterRollNumber = ZYLRollStarterNumber;
// The dictionary grows four times when it holds more than a quarter of its
// buckets.
constexpr int kDictionaryBuckets = 50;
// Used both as divisor and as factor. With 50 buckets the limit is 50 / 4 = 12, so the 13th record
// rebuilds the dictionary with 200 buckets, and the next limit is then 50 records.
constexpr int kDictionaryGrowth = 4;

// Does not return, which is why callers use a pointer right after the null test that leads here.
[[noreturn]] void RaiseRoll(uint32_t iId, int iLine) { ZYLRaise(new ZYLRollInternalError(iId), kStarterDocumentSourceName, iLine); }

ZYLUnicodeString U(const char* iText) { return ZYLUnicodeString(iText); }

// Accepts a null feature, so one test of the result covers both a missing feature and a missing
// attribute.
ZYLSpecAttribute* Attr(const ZYLSpecObject* iFeature, const char* iName) {
  return iFeature ? iFeature->GetAttrKeyPtr(U(iName)) : nullptr;
}

// Folder and file name of a path (either separator).
size_t LastSeparator(const std::string& iPath) { return iPath.find_last_of("/\\"); }
// "a/b.c" gives "a". A bare "b.c" gives an empty string, which AlreadyExist takes to mean that
// there is no folder to check.
std::string FolderOf(const std::string& iPath) {
  const size_t at = LastSeparator(iPath);
  return at == std::string::npos ? std::string() : iPath.substr(0, at);
}
std::string FileOf(const std::string& iPath) {
  const size_t at = LastSeparator(iPath);
  return at == std::string::npos ? iPath : iPath.substr(at + 1);
}
// The extension of a storage name's file: after the last dot of its last
// path element.
std::string ExtensionOf(const ZYLUnicodeString& iStorageName) {
  // The folders are cut off before the dot is searched, so "v1.2/wheel" has no extension instead
  // of "2/wheel".
  const std::string file = FileOf(GetFileName(iStorageName).Std());
  const size_t dot = file.rfind('.');
  return dot == std::string::npos ? std::string() : file.substr(dot + 1);
}

bool IsRegularFile(const std::string& iPath) {
  // The error code overload turns a file system error into a plain false instead of an exception.
  // The same holds for the removal and the renaming below.
  std::error_code ec;
  return !iPath.empty() && fs::is_regular_file(iPath, ec);
}
void DeleteIfExists(const std::string& iPath) {
  if (!IsRegularFile(iPath)) return;
  std::error_code ec;
  fs::remove(iPath, ec);
}
bool RenameFile(const std::string& iFrom, const std::string& iTo) {
  std::error_code ec;
  fs::rename(iFrom, iTo, ec);
  return !ec;
}

// The document's time (ZYLITime) as text; empty when it answers no time.
std::string TimeText(ZYLDocument* iDocument) {
  ZYLITime_var time(iDocument);
  if (!time) return {};
  const ZYLTime stamp = time->GetTimeStamp();
  char text[64];
  // Fixed width fields with leading zeros, for example "2024/03/07 09:05:02", so that texts sort
  // in time order.
  std::snprintf(text, sizeof(text), "%04d/%02d/%02d %02d:%02d:%02d", stamp.GetYear(), stamp.GetMonth(),
                stamp.GetDay(), stamp.GetHour(), stamp.GetMinute(), stamp.GetSecond());
  return text;
}

_SEQUENCE_octet Bytes(const ZYLUnicodeString& iText) {
  return _SEQUENCE_octet(static_cast<uint32_t>(iText.Std().size()),
                         reinterpret_cast<const uint8_t*>(iText.Std().data()));
}

bool IsRolledType(const char* iType) {
  // Tested first because building a std::string from a null pointer is undefined.
  if (!iType) return false;
  return std::any_of(std::begin(kRolledTypes), std::end(kRolledTypes),
                     [iType](const char* t) { return std::string(t) == iType; });
}

// The features of the container (each counted while the list lives).
class StarterDocumentFeatureList {
 public:
  explicit StarterDocumentFeatureList(ZYLFeatContainer* iContainer) {
    if (!iContainer) return;
    for (ZYLSpecObject* feature : iContainer->GetInstanceList(1)) {
      if (!feature) continue;
      // The reference keeps the pointer valid until the destructor runs, even when Rollin calls
      // remove on the feature while it walks the list.
      feature->AddRef();
      _features.push_back(feature);
    }
  }
  ~StarterDocumentFeatureList() {
    for (ZYLSpecObject* feature : _features) feature->Release();
  }
  // A copy would release the same features a second time.
  StarterDocumentFeatureList(const StarterDocumentFeatureList&) = delete;
  StarterDocumentFeatureList& operator=(const StarterDocumentFeatureList&) = delete;
  const std::vector<ZYLSpecObject*>& Get() const { return _features; }

 private:
  std::vector<ZYLSpecObject*> _features;
};

// The current previous-generation model, given back when the scope ends.
class ModelScope {
 public:
  // Takes a reference to the caller's variable, so the saved model stays readable there while the
  // scope lives. The destructor gives back whatever that variable holds at that moment.
  explicit ModelScope(void*& ioKept) : _kept(ioKept) { _kept = GiveCurrentModel(); }
  ~ModelScope() { SetCurrentModel(_kept); }
  ModelScope(const ModelScope&) = delete;
  ModelScope& operator=(const ModelScope&) = delete;

 private:
  void*& _kept;
};

// The storage manager of a document, made for the occasion when it has
// none and removed again with the scope.
class ManagerScope {
 public:
  explicit ManagerScope(ZYLDocument* iDocument) {
    _manager = ZYLStorageManager::GetStorageManager(iDocument);
    // Only a manager created here is removed by the destructor; one that the document already had
    // is left in place. Creation can fail too, so Get may return null and the caller has to test
    // it.
    if (!_manager) {
      _manager = ZYLStorageManager::CreateStorageManager(iDocument->StorageName());
      _made = _manager != nullptr;
    }
  }
  ~ManagerScope() {
    if (_made) _manager->remove();
  }
  ManagerScope(const ManagerScope&) = delete;
  ManagerScope& operator=(const ManagerScope&) = delete;
  ZYLStorageManager* Get() const { return _manager; }

 private:
  ZYLStorageManager* _manager = nullptr;
  bool _made = false;
};

// The load mode of the storage managers, put back when the scope ends.
class LoadModeScope {
 public:
  // The old mode is read in the initialiser list, before the body sets the new one; the other way
  // round the destructor would put back the wrong mode.
  explicit LoadModeScope(ZYLLoadMode iMode) : _kept(ZYLStorageManager::GetLoadMode()) {
    ZYLStorageManager::SetLoadMode(iMode);
  }
  ~LoadModeScope() { ZYLStorageManager::SetLoadMode(_kept); }
  LoadModeScope(const LoadModeScope&) = delete;
  LoadModeScope& operator=(const LoadModeScope&) = delete;

 private:
  ZYLLoadMode _kept;
};

// Compares storage names as exact text and returns the first match, or null when there is no list
// or no such document. Positions in the list count from 1.
ZYLDocument* FindOpenDocument(const ZYLUnicodeString& iPath) {
  const ZYLListPtrZYLDocument* documents = ListDocuments();
  if (!documents) return nullptr;
  // The first document of the session is the starter document.
  for (int i = 2; i <= documents->Size(); ++i)
    if (ZYLDocument* document = (*documents)[i]; document && document->StorageName() == iPath) return document;
  return nullptr;
}

// Collects direct and indirect pointing documents, depth first. If B points to A, and both C and A
// point to B, the result for A is B and C: the root is left out although the chain leads back to
// it.
void CollectPointing(ZYLDocument* iRoot, ZYLDocument* iDocument, ZYLListPtrZYLDocument& ioList) {
  // The list returned by IsPointedBy belongs to the caller and is deleted at each level of the
  // recursion.
  const std::unique_ptr<ZYLListPtrZYLDocument> pointing(iDocument->IsPointedBy(1));
  if (!pointing) return;
  for (int i = 1; i <= pointing->Size(); ++i) {
    ZYLDocument* document = (*pointing)[i];
    if (!document || document == iRoot || ioList.Locate(document)) continue;
    // Appended before going deeper, since the list also serves as the record of visited documents.
    // Without this order two documents that point to each other would recurse without end.
    ioList.Append(document);
    CollectPointing(iRoot, document, ioList);
  }
}

// A new startup of the container, or null when it cannot be made.
ZYLSpecObject* CreateStartUpOrNull(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                                   ZYLFeatContainer* iContainer) {
  try {
    return ZYLSpecObject::CreateStartUp(iName, iType, iContainer);
  } catch (ZYLErrorException& e) {
    // Take hands the error over to this code, which must release it. Exceptions of other classes
    // pass through to the caller.
    if (ZYLError* error = e.Take()) error->Release();
  }
  return nullptr;
}

// The feature no longer listens to the events of its attributes.
void StopListening(ZYLSpecObject* iFeature, std::initializer_list<ZYLSpecAttribute*> iAttributes) {
  for (ZYLSpecAttribute* attribute : iAttributes)
    iFeature->UnSubscribeToAllEventsFrom(ZYLISpecEvents_var(static_cast<ZYLBaseUnknown*>(attribute)), 1);
}

}  // namespace

// The dictionary exists from construction on, so the methods below use it without a null test.
ZYLStarterDocument::ZYLStarterDocument() : _featuresByPath(new ZYLHashDicOf<ZYLSpecObject>(kDictionaryBuckets)) {}

ZYLStarterDocument::~ZYLStarterDocument() {
  ZYLOMTrace(TraceLife, "\n ZYLStarterDocument::~ZYLStarterDocument ");
  // Frees the dictionary object. KeepFeature takes no reference of its own when it stores a
  // record, so none is released here.
  delete _featuresByPath;
}

void ZYLStarterDocument::UpdateDirectoryPath(const char* iPath) {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::UpdateDirectoryPath");
  // A null path clears the folder. Rollout needs this value set beforehand when the starter has no
  // storage name.
  PtrCurrentRollPath = ZYLUnicodeString(iPath ? iPath : "");
}

ZYLDocument* ZYLStarterDocument::GetDocument() const { return dynamic_cast<ZYLDocument*>(GetImpl(0)); }

ZYLFeatContainer* ZYLStarterDocument::GetFeatures() const {
  ZYLDocument* document = GetDocument();
  if (!document) return nullptr;
  // The handler takes over the reference that GetRootContainer returned and drops it on leaving.
  // The container pointer is passed on without a count of its own, so callers must not release it.
  ZYLIFeatPlug_var plug(document->GetRootContainer("ZYLIFeatPlug"), ZYLAdopt);
  return plug ? plug->GetFeatContainer() : nullptr;
}

// Searched anew at each call and not cached, because UnrollDoc can replace the content of the
// container. Null when the container or the startup is missing.
ZYLSpecObject* ZYLStarterDocument::SessionFeature() const {
  ZYLFeatContainer* features = GetFeatures();
  return features ? features->FindStartUp(U(kSessionType)) : nullptr;
}

ZYLSpecObject* ZYLStarterDocument::DocumentStartUp() const {
  ZYLFeatContainer* features = GetFeatures();
  return features ? features->FindStartUp(U(kDocumentType)) : nullptr;
}

// ---------------------------------------------------------------------------
// ZYLInit.
// ---------------------------------------------------------------------------

void ZYLStarterDocument::Init(int) {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::Init");
  ZYLDocument* document = GetDocument();
  if (!document) return;
  // Must come before GetFeatures, which finds the container through the root created here. The
  // variable holds the creation reference until Init returns.
  ZYLBaseUnknown_var root(ZYLMOCreateRootContainer(document, kRootContType, "ZYLIFeatPlug", kFeatContType),
                          ZYLAdopt);
  ZYLFeatContainer* features = GetFeatures();
  if (!features) {
    ZYLOMTrace(TraceRoll, "\n Session feature : Creation KO");
    return;
  }
  ZYLSpecObject* session = CreateStartUpOrNull(U(kSessionStartUp), U(kSessionType), features);
  if (!session) {
    ZYLOMTrace(TraceRoll, "\n Session feature : Creation KO");
    return;
  }
  ZYLSpecAttribute* time = session->AddAttribute(U(kLastTimeRoll), tk_string);
  ZYLSpecAttribute* mode = session->AddAttribute(U(kSaveSessionMode), tk_string);
  ZYLSpecAttribute* list = session->AddAttribute(U(kListDocInSession), tk_list, tk_specobject);
  // Leaving here also skips the document startup. If none exists by then, CreateDocData finds no
  // startup and records nothing.
  if (!time || !mode || !list) {
    ZYLOMTrace(TraceRoll, "\n Session feature : creation of  attribute KO");
    return;
  }
  StopListening(session, {time, mode, list});
  // When the document gives no time, the attribute exists but keeps no value from here. Rollin
  // tests for the attribute and not for its content.
  if (const std::string now = TimeText(document); !now.empty()) session->SetString(time, U(now.c_str()));
  // Rollin goes on with this mode; it refuses the environment mode.
  session->SetString(mode, U(kAutomaticSave));

  // An existing startup is taken again, and declare below likewise takes existing attributes, so
  // nothing is added twice.
  ZYLSpecObject* startup = features->FindStartUp(U(kDocumentType));
  if (!startup) startup = CreateStartUpOrNull(U(kDocumentStartUp), U(kDocumentType), features);
  // Without a startup every attribute is missing.
  auto declare = [startup](const char* iName, int iKind, int iListKind = tk_list) -> ZYLSpecAttribute* {
    if (!startup) return nullptr;
    ZYLSpecAttribute* key = Attr(startup, iName);
    return key ? key : startup->AddAttribute(U(iName), iKind, iListKind);
  };
  ZYLSpecAttribute* path = declare(kPath, tk_string);
  ZYLSpecAttribute* editor = declare(kEditor, tk_integer);
  ZYLSpecAttribute* rollPath = declare(kRollPath, tk_string);
  ZYLSpecAttribute* tempRollPath = declare(kTempRollPath, tk_string);
  ZYLSpecAttribute* state = declare(kState, tk_integer);
  ZYLSpecAttribute* pointing = declare(kPointingDocList, tk_list, tk_specobject);
  ZYLSpecAttribute* alias = declare(kAliasType, tk_string);
  // Tested together at the end: a null startup makes declare return null for each name, so this
  // one test also covers a startup that could not be made.
  if (!path || !editor || !rollPath || !tempRollPath || !state || !pointing || !alias) {
    ZYLOMTrace(TraceRoll, "\n Document feature : creation of attribute KO");
    return;
  }
  StopListening(startup, {path, editor, rollPath, tempRollPath, state, pointing, alias});
  // These values go to the startup itself, which the roll methods leave out when they look for
  // document records.
  startup->SetString(path, U(kDefaultPath));
  startup->SetInteger(editor, 0);
  startup->SetString(rollPath, U(kDefaultRollPath));
  startup->SetString(tempRollPath, U(kDefaultTempRollPath));
  startup->SetInteger(state, Transparent);
  startup->SetString(alias, U(""));
}

ZYLBaseUnknown* ZYLStarterDocument::GetRootContainer(const char* iInterfaceName) {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::GetRootContainer");
  ZYLDocument* document = GetDocument();
  return document ? document->GetRootContainer(iInterfaceName) : nullptr;
}

// ---------------------------------------------------------------------------
// Records of the documents.
// ---------------------------------------------------------------------------

int ZYLStarterDocument::SetRollDocNumber() {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::SetRollDocNumber");
  // Incremented before it is returned, so a number is not given out twice by this counter. Rollin
  // draws its temporary numbers from a separate counter that starts at the same value.
  return ++_lastRollNumber;
}

// Files the record under the path, replacing an entry that was there before, so a path leads to
// one record. The old record itself is not deleted, and its own path attribute is unchanged.
void ZYLStarterDocument::KeepFeature(const ZYLUnicodeString& iPath, ZYLSpecObject* iFeature) {
  const char* key = iPath.ConvertToChar();
  _featuresByPath->Remove(key);
  _featuresByPath->Insert(key, iFeature);
  if (_featuresByPath->Size() > _featuresByPath->GetDimension() / kDictionaryGrowth)
    _featuresByPath->Rebuild(_featuresByPath->GetDimension() * kDictionaryGrowth);
}

// Null for a null document, for the starter, and for a document without a record. The key is the
// current storage name, so after a renaming the record is found only once RenameDocData has moved
// the entry.
ZYLSpecObject* ZYLStarterDocument::GiveAssociatedFeature(ZYLDocument* iDocument) {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::GiveAssociatedFeature");
  if (!iDocument) return nullptr;
  if (iDocument->IsA() && std::string(iDocument->IsA()) == kStarterType) {
    ZYLOMTrace(TraceRoll, "\n pas de feature pour le document starter");
    return nullptr;
  }
  return _featuresByPath->Locate(iDocument->StorageName().ConvertToChar());
}

ZYLISpecObject* ZYLStarterDocument::FindFeatureFromPathname(const ZYLUnicodeString& iPath) {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::FindFeatureFromPathname");
  ZYLSpecObject* feature = _featuresByPath->Locate(iPath.ConvertToChar());
  if (!feature) return nullptr;
  void* found = nullptr;
  // A successful QueryInterface adds a reference, which passes to the caller along with the
  // pointer.
  if (FAILED(feature->QueryInterface("ZYLISpecObject", &found))) return nullptr;
  return static_cast<ZYLISpecObject*>(found);
}

// Makes the record of a document, or takes up the one of a removed document with the same path.
// Path, editor count and state are set for both kinds of document; roll path, kept path and alias
// only for a rolled type. Returns without a record when Init did not complete its startups.
void ZYLStarterDocument::CreateDocData(ZYLDocument* iDocument) {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::CreateDocData.");
  if (!iDocument) return;
  if (iDocument->IsA() && std::string(iDocument->IsA()) == kStarterType) {
    ZYLOMTrace(TraceRoll, "\n no need for feature");
    return;
  }
  ZYLSpecObject* session = SessionFeature();
  ZYLSpecObject* startup = DocumentStartUp();
  if (!session || !startup) {
    ZYLOMTrace(TraceRoll, "\n search for root container KO or feature doc lost ");
    return;
  }
  const ZYLUnicodeString path = iDocument->StorageName();
  ZYLSpecObject* feature = nullptr;
  // Locate gives a position counted from 1, and 0 when the path is absent. RemoveDocData leaves
  // the record in the dictionary until the next successful Rollin, so a document reopened in
  // between finds it here. Dropping the position matters, or a later document would take the path
  // for removed again.
  if (int at = _removedPaths.Locate(path)) {
    ZYLOMTrace(TraceRoll, "\n A document with same name has been detected. ");
    feature = _featuresByPath->Locate(path.ConvertToChar());
    _removedPaths.RemovePosition(at);
  }
  // Also reached when the path was listed as removed but the dictionary no longer has its record.
  if (!feature) {
    try {
      feature = startup->Instanciate();
    } catch (ZYLErrorException& e) {
      if (ZYLError* error = e.Take()) error->Release();
      feature = nullptr;
    }
    if (!feature) {
      ZYLOMTrace(TraceRoll, "\n instantiation du feature document KO");
      return;
    }
  }
  ZYLSpecAttribute* list = Attr(session, kListDocInSession);
  // Appended, also when the record of a removed path was taken again.
  if (list) session->SetSpecObject(list, feature, 0);
  // RestoreDocument reads this only as zero or not zero, to decide whether the reopened document
  // counts an editor. UpdateDocData later overwrites it with WindowsMeter.
  feature->SetInteger(kEditor, iDocument->EditorMeter());
  feature->SetString(kPath, path);
  KeepFeature(path, feature);
  // The early return leaves roll path and alias untouched. For a Transparent record Rollout uses
  // the document's own path instead.
  if (!IsRolledType(iDocument->IsA())) {
    feature->SetInteger(kState, Transparent);
    ZYLOMTrace(TraceRoll, "\n document transparent.");
    return;
  }
  // Both states are rolled alike: Rollin accepts Protected as well as Rolled.
  if (GetDocAccessMode(path)) {
    feature->SetInteger(kState, Protected);
    ZYLOMTrace(TraceRoll, "\n document protege.");
  } else {
    feature->SetInteger(kState, Rolled);
  }
  // The number is drawn once per call, so every roll in of this document goes to the same file
  // name, which is what lets an earlier version be set aside and brought back.
  feature->SetString(kRollPath, U(CalculateRollPath(iDocument, SetRollDocNumber()).c_str()));
  feature->SetString(kTempRollPath, U(kNoTempRollPath));
  ZYLUnicodeString alias;
  if (ZYLSettingRepository* repository = ZYLSettingRepository::GetRepository(kSettingRepository)) {
    // A document of type "ZYLPart" reads the setting "ZYLPartSetting". The value is cut to its
    // first 20 bytes.
    const std::string setting = std::string(iDocument->IsA()) + kSettingSuffix;
    ZYLUnicodeString value;
    if (repository->ReadSetting(setting.c_str(), &value, 1) > 0)
      alias = U(value.Std().substr(0, kAliasMaxLength).c_str());
  }
  // Stays empty when the repository or the setting is missing; RestoreDocument then initialises
  // the document through ZYLInit.
  feature->SetString(kAliasType, alias);
  ZYLOMTrace(TraceRoll, "\n CreateDocData successful.");
}

void ZYLStarterDocument::GetListPointingDoc(ZYLDocument* iDocument, ZYLListPtrZYLDocument& ioList) {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::GetListPointingDoc");
  // The list is not emptied first. Documents already in it count as visited, so they are not
  // followed further.
  if (iDocument) CollectPointing(iDocument, iDocument, ioList);
}

void ZYLStarterDocument::UpdateDocData(ZYLDocument* iDocument) {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::UpdateDocData.");
  ZYLSpecObject* feature = GiveAssociatedFeature(iDocument);
  ZYLSpecAttribute* list = Attr(feature, kPointingDocList);
  // Also covers a null document, since its record is null, so the lines below can use the document
  // freely.
  if (!feature || !list) return;
  feature->SetInteger(kEditor, iDocument->WindowsMeter());
  // The list is rebuilt from nothing at each call, so documents that no longer point here drop
  // out. Its length decides at which level Rollout restores this document, and a pointing document
  // without a record does not count.
  feature->RemoveAll(list);
  ZYLListPtrZYLDocument pointing;
  GetListPointingDoc(iDocument, pointing);
  for (int i = 1; i <= pointing.Size(); ++i)
    if (ZYLSpecObject* other = GiveAssociatedFeature(pointing[i])) feature->SetSpecObject(list, other, 0);
}

void ZYLStarterDocument::RemoveDocData(ZYLDocument* iDocument) {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::RemoveDocData.");
  ZYLSpecObject* feature = GiveAssociatedFeature(iDocument);
  if (!feature || !Attr(feature, kState)) return;
  // Only marks the record; Rollin deletes it later. The two removed states keep apart whether
  // there is a roll file to delete with it.
  feature->SetInteger(kState, feature->GetInteger(kState) == Transparent ? TransparentRemoved : Removed);
  _removedPaths.Append(iDocument->StorageName());
}

void ZYLStarterDocument::RenameDocData(ZYLDocument*, const char* iOldName, const char* iNewName) {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::RenameDocData.");
  // A null name is treated as an empty one, since neither std::string comparison nor the
  // dictionary should be handed a null pointer here.
  const char* oldName = iOldName ? iOldName : "";
  const char* newName = iNewName ? iNewName : "";
  // Taking the entry out gives back its record, which is then filed under the new name. Without
  // the removal the old path would still lead to it.
  ZYLSpecObject* feature = _featuresByPath->Remove(oldName);
  if (!feature) {
    // A record the dictionary does not know changes its path only.
    ZYLOMTrace(TraceRoll, "\n specobject non recovered! ");
    ZYLSpecObject* startup = DocumentStartUp();
    // The search goes by the path attribute and needs the startup to tell document records from
    // other features of the container.
    const StarterDocumentFeatureList list(GetFeatures());
    for (ZYLSpecObject* record : list.Get())
      if (startup && record != startup && record->GetStartUp() == startup && Attr(record, kPath) &&
          record->GetString(kPath).Std() == oldName)
        record->SetString(kPath, U(newName));
    return;
  }
  feature->SetString(kPath, U(newName));
  KeepFeature(U(newName), feature);
}

// ---------------------------------------------------------------------------
// Paths.
// ---------------------------------------------------------------------------

std::string ZYLStarterDocument::CalculateRollPath(ZYLDocument* iDocument, int iNumber) const {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::CalculateRollPath");
  ZYLRoll* roll = ZYLRoll::GetMain();
  if (!roll || !iDocument) return {};
  // The folder kept by Rollout has priority while it is set; otherwise the roll object supplies
  // its own.
  const char* directory = _rollDirectory.Std().empty() ? roll->GetRollCS() : _rollDirectory.ConvertToChar();
  if (!directory || !*directory) return {};
  return std::string(directory) + "/" + kRollFilePrefix + std::to_string(iNumber) + "." +
         ExtensionOf(iDocument->StorageName());
}

// The text after the last dot is the type, so "wheel.ZYLPart" gives "ZYLPart". Without a dot the
// result is empty, which RestoreDocument treats as an error.
ZYLUnicodeString ZYLStarterDocument::GetTypeFromPath(const ZYLUnicodeString& iPath) {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::GetTypeFromPath");
  const std::string& path = iPath.Std();
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return {};
  ZYLUnicodeString type(path.substr(dot + 1).c_str());
  if (type.Std() != kModelFileType) return type;
  // A previous-generation model file: the type of the first document it holds.
  ZYLStorageManager* manager = ZYLStorageManager::GetStorageManager(iPath, 0);
  const bool made = !manager;
  if (made) manager = ZYLStorageManager::CreateStorageManager(iPath);
  if (!manager) return type;
  const std::unique_ptr<ZYLListValZYLUnicodeString> identifiers(manager->GetListIdUnderlyingDoc());
  // Without identifiers the type stays "ZYLMO".
  if (identifiers && identifiers->Size() > 0) type = (*identifiers)[1];
  // A manager found by GetStorageManager is left alone; one created for this question is removed.
  if (made) manager->remove();
  return type;
}

int ZYLStarterDocument::AlreadyExist(const char* iPath) {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::AlreadyExist");
  if (!iPath) return 0;
  std::error_code ec;
  const std::string folder = FolderOf(iPath);
  // A bare file name has no folder to test and is looked up relative to the current directory.
  return (folder.empty() || fs::is_directory(folder, ec)) && IsRegularFile(iPath);
}

// The position to keep counts from 1, so 2 spares the element at index 1 and 0 spares none. The
// spared element keeps its reference although the list is emptied, so the caller must still hold
// its pointer and release it.
void ZYLStarterDocument::CleanListInterfaces(_SEQUENCE_ZYLBaseUnknown_ptr& ioList, int iKeep) {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::CleanListInterfaces");
  if (ioList.length() == 0) {
    ZYLOMTrace(TraceRoll, "\n empty list");
    return;
  }
  for (uint32_t i = 0; i < ioList.length(); ++i)
    if (static_cast<int>(i) + 1 != iKeep && ioList[i]) ioList[i]->Release();
  ioList.length(0);
}

int ZYLStarterDocument::IsRollFileName(const char* iFileName) { return ZYLIsRollFileName(iFileName); }

// ---------------------------------------------------------------------------
// Roll in.
// ---------------------------------------------------------------------------

void ZYLStarterDocument::DeletePreviousRollFiles() {
  ZYLRoll* roll = ZYLRoll::GetMain();
  // Follows the same choice of folder as CalculateRollPath, so the files deleted are in the folder
  // where new ones will be written.
  const char* directory = _rollDirectory.Std().empty() ? (roll ? roll->GetRollCS() : nullptr)
                                                       : _rollDirectory.ConvertToChar();
  if (!directory) return;
  ZYLOMTrace(TraceRoll, "\n Nettoyage des fichiers de la session precedente.");
  ZYLDeleteRollFiles(directory);
}

// Returns 0 on success and 1 otherwise. A first pass writes the documents, a second one undoes or
// confirms that work, and the starter is written last. Failures in these phases refuse later
// calls; the early returns before them do not, so a call may be tried again after those.
HRESULT ZYLStarterDocument::Rollin() {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::Rollin");
  if (_rollRefused) {
    ZYLOMTrace(TraceRoll, "\n Too many errors last time : no possible roll.");
    return 1;
  }
  ZYLDocument* starter = GetDocument();
  if (!starter) return 1;
  // Files set aside take numbers after the last one given out: with 7 as last number they become
  // 8, 9 and so on. The document counter itself does not move, since by the end of the call these
  // files are meant to be deleted or renamed back.
  _tempRollNumber = _lastRollNumber;
  ModelScope model(_currentModel);

  const StarterDocumentFeatureList list(GetFeatures());
  const std::vector<ZYLSpecObject*>& features = list.Get();
  if (features.empty()) {
    ZYLOMTrace(TraceRoll, "\n no feature retrieved");
    return 1;
  }
  ZYLSpecObject* session = SessionFeature();
  if (!Attr(session, kSaveSessionMode)) {
    ZYLOMTrace(TraceRoll, "\n Attribut SaveSessionMode manquant : rollin KO ");
    return 1;
  }
  if (session->GetString(kSaveSessionMode).Std() == kEnvironmentSave) {
    ZYLOMTrace(TraceRoll, "\n Mode de sauvegarde d'environnement non disponible.");
    return 1;
  }
  // Done once per object and before the first write; a second cleaning would delete roll files
  // that the current records refer to.
  if (!_cleaned) {
    DeletePreviousRollFiles();
    _cleaned = 1;
  }

  ZYLSpecObject* startup = DocumentStartUp();
  // Accepts instances of the document startup only. The startup, the session feature and null
  // features are passed over in both passes.
  auto isDocumentFeature = [startup](ZYLSpecObject* iFeature) {
    return startup && iFeature != startup && !iFeature->IsAStartUp() && iFeature->GetStartUp() == startup &&
           !iFeature->IsNull();
  };

  // First pass: each dirty rolled document writes itself into its roll file.
  bool failed = false;
  // The index at which the second pass ends after a failure. A record that fails before it is
  // marked RolledIn passes its own index, since nothing is to be undone for it. One whose backup
  // fails passes the next index: if record 3 fails there, stop is 4 and record 3 is undone too.
  size_t stop = features.size();
  for (size_t i = 0; i < features.size() && !failed; ++i) {
    ZYLSpecObject* feature = features[i];
    if (!isDocumentFeature(feature)) continue;
    auto fail = [&](size_t iStop) {
      failed = true;
      stop = iStop;
    };
    if (!Attr(feature, kState)) {
      fail(i);
      break;
    }
    const int state = feature->GetInteger(kState);
    if (state != Rolled && state != Protected) continue;
    if (!Attr(feature, kPath) || !Attr(feature, kRollPath) || !Attr(feature, kTempRollPath)) {
      fail(i);
      break;
    }
    ZYLDocument* document = FindOpenDocument(feature->GetString(kPath));
    if (!document) {
      ZYLOMTrace(TraceRoll, "\n Nous ne le trouverons jamais. ");
      fail(i);
      break;
    }
    const ManagerScope manager(document);
    ZYLIPersistent_var persistent(document);
    if (!persistent) {
      fail(i);
      break;
    }
    // A document without changes keeps its earlier roll file and its state, so the second pass
    // leaves it alone.
    if (!persistent->Dirty()) continue;
    ZYLIBackup_var backup(document);
    if (!backup) {
      fail(i);
      break;
    }
    const std::string rollPath = feature->GetString(kRollPath).Std();
    if (manager.Get()) manager.Get()->SetRollFilePath(U(rollPath.c_str()));
    std::string kept = kNoTempRollPath;
    // The earlier roll file is renamed and not overwritten, so it can return if this document or a
    // later one fails. If the renaming fails, the old file is still at its place and the record is
    // unchanged.
    if (IsRegularFile(rollPath)) {
      const std::string temporary = CalculateRollPath(document, ++_tempRollNumber);
      if (temporary.empty() || !RenameFile(rollPath, temporary)) {
        fail(i);
        break;
      }
      kept = temporary;
    }
    // Kept path and state are set before the backup runs, because the second pass relies on both
    // to undo a write that fails halfway.
    feature->SetString(kTempRollPath, U(kept.c_str()));
    feature->SetInteger(kState, RolledIn);
    // Set for the duration of the backup call, and reduced to the folder afterwards whatever the
    // outcome.
    PtrCurrentRollPath = U(rollPath.c_str());
    // Starts as failure, so an exception, which leaves it unassigned, counts as one.
    HRESULT rolled = 1;
    try {
      rolled = backup->Rollin();
    } catch (ZYLErrorException& e) {
      if (ZYLError* error = e.Take()) error->Release();
    } catch (...) {
    }
    PtrCurrentRollPath = U(FolderOf(rollPath).c_str());
    if (rolled != 0) {
      ZYLOMTrace(TraceRoll, "\n rollin KO sur doc : %s", feature->GetString(kPath).ConvertToChar());
      fail(i + 1);
    }
  }

  // Second pass: after a failure the earlier roll files come back; without
  // one the kept files and the records of removed documents go.
  bool missing = false;
  for (size_t i = 0; i < features.size(); ++i) {
    ZYLSpecObject* feature = features[i];
    if (failed && i >= stop) break;
    if (!isDocumentFeature(feature)) continue;
    if (!Attr(feature, kState) || !Attr(feature, kPath) || !Attr(feature, kRollPath) ||
        !Attr(feature, kTempRollPath)) {
      // The pass goes on so that the other records are still settled. The flag then makes the
      // whole roll in fail before the starter is written.
      missing = true;
      continue;
    }
    const int state = feature->GetInteger(kState);
    const std::string rollPath = feature->GetString(kRollPath).Std();
    const std::string kept = feature->GetString(kTempRollPath).Std();
    if (state == RolledIn) {
      if (failed) {
        // The new file goes first, complete or not, and the kept one takes its name back. A
        // document that had no earlier roll file ends up with none, as before the call.
        DeleteIfExists(rollPath);
        if (kept != kNoTempRollPath && IsRegularFile(kept)) RenameFile(kept, rollPath);
      } else if (kept != kNoTempRollPath) {
        DeleteIfExists(kept);
      }
      feature->SetString(kTempRollPath, U(kNoTempRollPath));
      // Back from the passing state RolledIn, so the next Rollin considers the document again.
      feature->SetInteger(kState, Rolled);
    } else if (!failed && (state == Removed || state == TransparentRemoved)) {
      // A TransparentRemoved record never had a roll file of its own to delete.
      if (state == Removed) DeleteIfExists(rollPath);
      const ZYLUnicodeString path = feature->GetString(kPath);
      // Another record may have been filed under this path since, for instance by a renaming. The
      // entry is removed only if it still leads to this record.
      if (_featuresByPath->Locate(path.ConvertToChar()) == feature) _featuresByPath->Remove(path.ConvertToChar());
      // Comes after the last read of its attributes. The list still holds a reference, which it
      // drops when Rollin returns.
      feature->remove();
    }
  }
  if (failed) {
    // The earlier roll files are back as they were: the starter's own roll
    // file is not written over, and no later roll in is tried.
    ZYLOMTrace(TraceRoll, "\n rollin KO : conservation de l'ancien roll ");
    _rollRefused = 1;
    return 1;
  }

  if (!Attr(session, kLastTimeRoll)) {
    missing = true;
  } else if (const std::string now = TimeText(starter); !now.empty()) {
    // Set before the starter is written, so the time is saved in the roll file with the rest of
    // the session.
    session->SetString(kLastTimeRoll, U(now.c_str()));
  }
  // The records behind these paths have been dealt with, so a document opened later under such a
  // path gets a new record.
  _removedPaths.RemoveAll();
  if (missing) {
    _rollRefused = 1;
    return 1;
  }

  // Written last because this file carries the records. By now their states are final and their
  // kept paths cleared, so Rollout does not meet a RolledIn state or a path to a deleted file.
  const std::string starterPath = CalculateRollPath(starter, kStarterRollNumber);
  if (starterPath.empty() || RollDoc(starterPath.c_str(), starter) != 0) {
    ZYLOMTrace(TraceRoll, "\n RollDoc du document Starter KO");
    _rollRefused = 1;
    return 1;
  }
  ZYLOMTrace(TraceRoll, "\n Rollin OK ");
  return 0;
}

// ---------------------------------------------------------------------------
// Roll out.
// ---------------------------------------------------------------------------

void ZYLStarterDocument::RestoreDocument(ZYLSpecObject* iFeature, int iEnvironmentMode) {
  const ZYLUnicodeString path = iFeature->GetString(kPath);
  const int state = iFeature->GetInteger(kState);
  // A Transparent document was not rolled and comes from its own path. Otherwise the mode decides
  // between the kept path and the roll path.
  std::string file = state == Transparent ? path.Std()
                     : iEnvironmentMode   ? iFeature->GetString(kTempRollPath).Std()
                                          : iFeature->GetString(kRollPath).Std();
  ZYLRoll* roll = ZYLRoll::GetMain();
  const char* working = roll ? roll->GetRollWS() : nullptr;
  // When the working folder is another one, a file of the same name there has priority:
  // "x/f7.ZYLPart" is replaced by "f7.ZYLPart" in the working folder if that exists. If not, the
  // recorded file is used.
  if (working && *working && CompareDirectories(U(working), U(FolderOf(file).c_str())) != 0) {
    const std::string here = std::string(working) + "/" + FileOf(file);
    if (IsRegularFile(here)) {
      ZYLOMTrace(TraceRoll, "\n Fichier present.");
      file = here;
    } else {
      ZYLOMTrace(TraceRoll, "\n Je reprends l'ancien.");
    }
  }
  // A missing file skips this document and lets the roll out continue, whereas RaiseRoll below
  // ends it for all the remaining documents.
  if (!IsRegularFile(file)) {
    ZYLOMTrace(TraceRoll, "\n Imposssible a recuperer.");
    return;
  }
  // While the process forbids loading documents, nothing is opened.
  ZYLIBindParameters_var parameters(ZYLBindParameters::Default(), ZYLAdopt);
  if (parameters && parameters->Get(NoLoad) == 1) {
    ZYLOMTrace(TraceRoll, "\n Imposssible a recuperer.");
    return;
  }
  // Only a document type that the libraries declared opens a document.
  const ZYLUnicodeString type = GetTypeFromPath(U(file.c_str()));
  // The type is taken from the file that is actually opened and not from the recorded path.
  if (type.Std().empty() || type.Std() == kStarterType || !QueryMetaObject(type.ConvertToChar()))
    RaiseRoll(ZYLRollInternalError::OtherFaults_KO, __LINE__);
  ZYLDocument* document = ZYLDocument::Create(type.ConvertToChar(), file.c_str());
  if (!document) RaiseRoll(ZYLRollInternalError::OtherFaults_KO, __LINE__);
  ZYLIBackup_var backup(document);
  if (!backup) RaiseRoll(ZYLRollInternalError::InterfacesRecovery_KO, __LINE__);
  // The content is read before initialisation and before the document gets its own name back,
  // while it still carries the name of the file it was created from.
  if (backup->Rollout() != 0) RaiseRoll(ZYLRollInternalError::Unroll_KO, __LINE__);

  // The application alias of the type gives the interfaces to initialise
  // and edit the document through (ZYLInit and ZYLIEditor by default).
  IID initId = IID_ZYLInit;
  const IID editorId = IID_ZYLIEditor;
  // Records of Transparent documents can hold an empty alias, and then the default interface stays
  // in use.
  const std::string aliasName = Attr(iFeature, kAliasType) ? iFeature->GetString(kAliasType).Std() : std::string();
  if (!aliasName.empty()) {
    const ZYLHandler<ZYLObject> probe = ZYLMake<ZYLObject>(aliasName.c_str(), "ZYLDocument");
    if (ZYLIAppliAlias_var alias = ZYLIAppliAlias_var(probe.Get())) {
      // The alias can replace the initialisation interface. The editor identifier set at the end
      // remains that of ZYLIEditor.
      if (const IID* given = alias->GetInitInterface()) initId = *given;
    }
  }
  void* found = nullptr;
  if (FAILED(document->QueryInterface(initId, &found)) || !found)
    RaiseRoll(ZYLRollInternalError::InterfacesRecovery_KO, __LINE__);
  // The initialisation interface opens with ZYLInit's operations.
  ZYLHandler<ZYLInit> init(static_cast<ZYLInit*>(found), ZYLAdopt);
  // The handler owns the reference from QueryInterface and releases it when this method ends.
  init->Init(1);
  // The restored content may differ from the file at the original path, and a dirty document is
  // also picked up by the next Rollin.
  document->SetDirty(1);
  // Gives back the original path in place of the roll file name. FindOpenDocument compares this
  // name with the recorded path, so Rollin would not find the document without it.
  document->storageName(path.ConvertToChar());
  if (iFeature->GetInteger(kEditor) != 0) document->IncreaseEditorMeter(1);
  // The links that name this document by its type and path point at it again.
  _SHAREDSEQUENCE_octet identifier, relative, locator, hint;
  ZYLUnicodeString environmentName, hintType, hintPath;
  // Both steps must succeed, since the second reads the hint that the first one fills. If either
  // fails the links are left as they are and the restoration continues.
  if (ZYLSplitName_B(GetDocumentLinkableName(document), identifier, relative, locator, hint) &&
      SUCCEEDED(ZYLGetPtdDocInfosFromHint(environmentName, hintType, hintPath, hint)))
    ZYLSymbolicLink::ResetFromDocTypeAndDocPath(Bytes(hintType), Bytes(hintPath));
  document->SetClsIdEditor(editorId);
}

// Returns 0 when all records have been handled and 1 after an exception. Documents restored before
// the failure are not closed again.
HRESULT ZYLStarterDocument::Rollout() {
  ZYLOMTrace(TraceRoll, "\n ZYLStarterDocument::Rollout");
  // Held for the whole roll out; the previous mode returns on each way out, exceptions included.
  const LoadModeScope loadMode(1);
  try {
    ZYLDocument* starter = GetDocument();
    if (!starter) RaiseRoll(ZYLRollInternalError::OtherFaults_KO, __LINE__);
    std::string path = starter->StorageName().Std();
    if (path.empty()) {
      // A starter without a storage name is read from the shared folder under the fixed starter
      // number. The folder moves to the member before the shared path is cleared, so
      // CalculateRollPath can still use it during the restoration.
      path = PtrCurrentRollPath.Std() + "/" + kRollFilePrefix + std::to_string(kStarterRollNumber) + "." +
             kStarterType;
      _rollDirectory = PtrCurrentRollPath;
      PtrCurrentRollPath = ZYLUnicodeString();
    }
    // Has to come before the container is read, because the records used below arrive with the
    // content of this file.
    if (UnrollDoc(path.c_str(), starter) != 0) {
      ZYLOMTrace(TraceRoll, "\n Pas de rollback sur le document starter");
      RaiseRoll(ZYLRollInternalError::Unroll_KO, __LINE__);
    }
    if (!ZYLRoll::GetMain()) RaiseRoll(ZYLRollInternalError::OtherFaults_KO, __LINE__);
    ZYLFeatContainer* container = GetFeatures();
    if (!container) RaiseRoll(ZYLRollInternalError::InterfacesRecovery_KO, __LINE__);
    const StarterDocumentFeatureList list(container);
    const std::vector<ZYLSpecObject*>& features = list.Get();
    if (features.empty()) RaiseRoll(ZYLRollInternalError::InterfacesRecovery_KO, __LINE__);
    ZYLSpecObject* session = SessionFeature();
    if (!Attr(session, kSaveSessionMode)) RaiseRoll(ZYLRollInternalError::FeatureRecovery_KO, __LINE__);
    const int environment = session->GetString(kSaveSessionMode).Std() == kEnvironmentSave;

    ZYLSpecObject* startup = DocumentStartUp();
    // A record without its state, path or pointing documents cannot be
    // restored: the roll out fails.
    auto isDocumentFeature = [startup](ZYLSpecObject* iFeature) {
      // Other features leave here before the attribute test, so lacking these attributes is an
      // error for document records only.
      if (!startup || iFeature == startup || iFeature->IsAStartUp() || iFeature->GetStartUp() != startup)
        return false;
      if (!Attr(iFeature, kState) || !Attr(iFeature, kPath) || !Attr(iFeature, kPointingDocList))
        RaiseRoll(ZYLRollInternalError::FeatureRecovery_KO, __LINE__);
      return true;
    };
    // Restored by levels: documents pointed to by more documents first.
    enum Place { Waiting, Done, Deferred };
    // A copy, since products are appended to it for a later turn. The places vector runs parallel
    // to it and must grow in step.
    std::vector<ZYLSpecObject*> work = features;
    std::vector<Place> places(work.size(), Waiting);
    // The number of features to finish, fixed before anything is appended. A deferred product is
    // taken off the count and counted again at its new position, so the sum still comes to this
    // number.
    const size_t initial = work.size();
    int level = 0;
    // The start level is the longest list of pointing documents, so no record has a size above the
    // current level.
    for (ZYLSpecObject* feature : features)
      if (isDocumentFeature(feature)) level = std::max(level, feature->GetListSize(kPointingDocList));
    size_t done = 0;
    while (done < initial) {
      int largestWaiting = -1;
      for (size_t i = 0; i < work.size(); ++i) {
        if (places[i] != Waiting) continue;
        ZYLSpecObject* feature = work[i];
        const int state = isDocumentFeature(feature) ? feature->GetInteger(kState) : -1;
        // Features that are not document records have -1 and are finished at once. A Removed
        // record is skipped in environment mode only; otherwise it is restored like a rolled one.
        if (state < 0 || state == TransparentRemoved || (state == Removed && environment)) {
          ZYLOMTrace(TraceRoll, "\n pas de traitement de rollout pour ce document ");
          places[i] = Done;
          ++done;
          continue;
        }
        const int size = feature->GetListSize(kPointingDocList);
        if (size != level) {
          ZYLOMTrace(TraceRoll, "\n Traitement non realise maintenant : taille de la liste des documents pointants = %d ",
                     size);
          // Remembers the next level that has work, for the jump after the pass.
          largestWaiting = std::max(largestWaiting, size);
          continue;
        }
        places[i] = Done;
        ++done;
        // A Transparent document that no recorded document points to is counted as finished
        // without being reopened.
        if (state == Transparent && size == 0) continue;
        const ZYLUnicodeString type = GetTypeFromPath(feature->GetString(kPath));
        if (IsCatalogType(type.ConvertToChar()) == S_OK) {
          ZYLOMTrace(TraceRoll, "\n Catalogue : pas de traitement de rollout. ");
          continue;
        }
        // With 5 features, a product at index 1 moves to index 5. The inner loop reads the grown
        // size and reaches it in the same pass, where 5 + 1 < 5 is false, so it is restored and
        // not moved again. A product at index 4 is restored in place for the same reason.
        if (type.Std() == kProductType && i + 1 < initial) {
          ZYLOMTrace(TraceRoll, "\n Product : traite en fin de liste. ");
          places[i] = Deferred;
          --done;
          work.push_back(feature);
          places.push_back(Waiting);
          continue;
        }
        RestoreDocument(feature, environment);
      }
      // Skips levels without records: with sizes 7, 2 and 0 the level goes from 7 to 2 and then to
      // 0. With sizes 3 and 2 the plain decrement gives the same step.
      if (largestWaiting >= 0 && largestWaiting < level - 1) {
        ZYLOMTrace(TraceRoll, "\n We accelerate the loop : MaxListSize = %d, staticnumber = %d.", largestWaiting,
                   level);
        level = largestWaiting;
      } else {
        --level;
      }
      // Sizes are not expected below 0, so all records should be finished once level 0 is done.
      // This stops the outer loop if some are still waiting.
      if (level < -1 && done < initial) {
        ZYLOMTrace(TraceRoll, "\n Problem : on n'a pas traite tous les cas de figures ");
        RaiseRoll(ZYLRollInternalError::OtherFaults_KO, __LINE__);
      }
    }
    // From here on CalculateRollPath uses the folder of the roll object again.
    _rollDirectory = ZYLUnicodeString();
    return 0;
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    // The error belongs to this handler after Take and may be null, hence the tests here and
    // before the release.
    if (error && error->IsAKindOf(ZYLRollInternalError::ClassName())) {
      // The kept folder is cleared only while the session still has its document list; for other
      // errors it stays set.
      if (ListDocuments()) {
        _rollDirectory = ZYLUnicodeString();
      } else {
        ZYLOMTrace(TraceRoll, "\n Il ne faut pas exagerer a la fin ");
      }
    } else {
      ZYLOMTrace(TraceRoll, "\n Rollout : Erreur indeterminee ...  ");
    }
    if (error) error->Release();
  } catch (...) {
    ZYLOMTrace(TraceRoll, "\n Rollout : Erreur indeterminee ...  ");
  }
  // Reached from both handlers, so a failure shows to the caller as a return value and not as an
  // exception.
  return 1;
}
