#include "ZYLSpecContStream.h"

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLFileServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatContRead.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISpecObject.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOModel.h"
#include "ZYLMetaClass.h"
#include "ZYLNotification.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSpecDocument.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecDebugPointer.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecKeptValues.h"
#include "ZYLSpecModelRetrieve.h"
#include "ZYLSpecNewStream.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ZYLDefineInterface(ZYLIFeatContRead, {0x5a0c71e2, 0x4b21, 0x4f0e, {0x9a, 0x11, 0x2c, 0x63, 0x70, 0x01, 0xd7, 0x02}});

ZYLImplementClass(ZYLSpecContStream, ZYLExtensionAdapter, ZYLDataExtension, "ZYLFeatCont", "FeatureModeler");
ZYLBindInterface(ZYLIStream, ZYLSpecContStream);
ZYLBindInterface(LifeCycleObject, ZYLSpecContStream);
ZYLBindInterface(ZYLIContainer, ZYLSpecContStream);

namespace {

constexpr uint32_t kErrWrite = 31;
constexpr const char* kErrWriteKey = "ERR_0031";
constexpr uint32_t kErrRead = 32;
constexpr const char* kErrReadKey = "ERR_0032";
constexpr const char* kReportName = "featContError";
// Names of reports tried before giving up, when they exist already.
constexpr int kReportTries = 1000;
constexpr const char* kRemoveEvent = "ZYLSpecContStreamEvtRemoveContainerEvt";
constexpr double kMsPerSecond = 1000.0;
// Room of a new member sequence.
constexpr uint32_t kMembersRoom = 50;

ZYLTrace& ErrorTracer() { return ZYLSpecTrace(ZYLSpecChannel::Error); }

// The name of the container's document for the save/load errors.
ZYLUnicodeString DocumentName(ZYLFeatContainer* iContainer) {
  ZYLDocument* document = iContainer ? iContainer->GetDocument() : nullptr;
  return document && !document->StorageName().IsEmpty() ? document->StorageName() : ZYLUnicodeString("??");
}

// The container's stream state for one read: 2, then 0 on every exit.
class ReadingState {
 public:
  explicit ReadingState(ZYLFeatContainer* iContainer) : _container(iContainer) { _container->SetState(2); }
  ~ReadingState() { _container->SetState(0); }
  ReadingState(const ReadingState&) = delete;
  ReadingState& operator=(const ReadingState&) = delete;

 private:
  ZYLFeatContainer* _container;
};

// Writes the instance-check report to a new file "featContError<n>" in the
// process's private temporary folder (owner only), n being the process-wide
// counter of reports: the file is created exclusively with mode 0600, and a
// name that exists already gives the next number. Nothing when the folder
// or the file cannot be made.
void Report(int iMembers, const std::array<int, 4>& iCounts) {
  static int reports = 0;
  std::array<char, ZYLMaxPath> folder{};
  if (ZYLGetPrivateTempDirectory(folder.data(), static_cast<int>(folder.size())) != 0) return;
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < kReportTries; ++tries) {
    const std::string path = std::string(folder.data()) + "/" + kReportName + std::to_string(++reports);
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0 && errno != EEXIST) return;
  }
  if (fd < 0) return;
  std::FILE* file = ::fdopen(fd, "w");
  if (!file) {
    ::close(fd);
    return;
  }
  std::fprintf(file,
               " ===========================================\n"
               "  Stream checking revealed problems for a feature container \n"
               "   --> For %d instances\n\n"
               "   -----> Ok            : %d\n"
               "   -----> Warning       : %d\n"
               "   -----> Error         : %d\n"
               "   -----> Fatal error   : %d\n"
               " ===========================================\n\n",
               iMembers, iCounts[0], iCounts[1], iCounts[2], iCounts[3]);
  std::fclose(file);
}

}  // namespace

ZYLSpecContStream::ZYLSpecContStream() = default;
ZYLSpecContStream::~ZYLSpecContStream() = default;

ZYLFeatContainer* ZYLSpecContStream::GetFeatContainer() {
  ZYLIFeatPlug_var plug(GetImpl(0));
  return plug ? plug->GetFeatContainer() : nullptr;
}

ZYLCheckOutputCode ZYLSpecContStream::CheckContainerInstances() {
  ZYLFeatContainer* container = GetFeatContainer();
  if (!container) return ZYLCheckSound;
  std::array<int, 4> counts{};
  int members = 0;
  for (ZYLSpecObject* f : container->GetInstanceList(1)) {
    if (!f) continue;
    ZYLIInvariant_var invariant(f);
    if (!invariant) continue;
    ++members;
    int code = invariant->CheckInstance();
    if (code < ZYLCheckSound || code > ZYLCheckFatal) code = ZYLCheckFatal;
    ++counts[static_cast<size_t>(code)];
    if (code == ZYLCheckFatal) {
      ErrorTracer().TraPrint(1, "CheckContainerInstances : Fatal error on object %s of type %s\n",
                             f->GetName().ConvertToChar(), f->IsA());
      ErrorTracer().TraPrint(1, "    detected by extension <%s>\n", invariant->GetImpl(1)->IsA());
    }
  }
  if (counts[1] + counts[2] + counts[3]) Report(members, counts);
  return counts[3] ? ZYLCheckFatal : counts[2] ? ZYLCheckError : counts[1] ? ZYLCheckWarning : ZYLCheckSound;
}

HRESULT ZYLSpecContStream::Stream(ZYLStreamArea*& oArea) {
  oArea = nullptr;
  ZYLFeatContainer* container = GetFeatContainer();
  if (!container) return E_FAIL;
  if (CheckContainerInstances() == ZYLCheckFatal) {
    ErrorTracer().TraPut(1, " The check has detected fatal errors : this container will not be streamed\n");
    ErrorTracer().TraPut(1,
                         " Not only it will not be streamed, but also I do not see any reason to continue any longer\n");
    ErrorTracer().TraPut(
        1, " Therefore, look at the generated fatal error messages to find the guilty and forget this session\n");
    return E_FAIL;
  }
  ZYLSpecNewStream stream;
  stream.SetContainer(container);
  oArea = stream.WriteAll();
  if (!oArea) {
    ZYLSpecRecordSaveLoadError(kErrWrite, kErrWriteKey, DocumentName(container));
    ZYLSpecRaise(new ZYLSpecInternalError(ZYLSpecInternalError::DataNotSet));
  }
  return S_OK;
}

ZYLStreamArea* ZYLSpecContStream::Stream() {
  ZYLStreamArea* area = nullptr;
  return SUCCEEDED(Stream(area)) ? area : nullptr;
}

HRESULT ZYLSpecContStream::UnStream(ZYLStreamArea* iArea) {
  ZYLSpecAddPointerForDebug(this, 1);
  if (_unstreamed && ActivePartialLoad) return S_OK;
  ZYLFeatContainer* container = GetFeatContainer();
  if (!container) return E_FAIL;
  container->GetDocument();
  int code = 0;
  {
    ReadingState reading(container);
    ZYLSpecNewStream stream;
    stream.SetContainer(container);
    try {
      code = stream.ReadAll(iArea);
    } catch (ZYLErrorException&) {
      // A version this reader does not know ("ERR_0031" recorded): the
      // read fails here, so that the document drivers above let go what
      // they hold.
      code = ZYLSpecStreamBadVersion;
    }
  }
  if (code != 0) {
    ErrorTracer().TraPrint(1, "--> ERROR in ZYLSpecContStream::Unstream, ier = %d\n", code);
    ZYLSpecRecordSaveLoadError(kErrRead, kErrReadKey, DocumentName(container));
    return E_FAIL;
  }
  _unstreamed = 1;
  // A container of a derived kind brings what it read to its own layout.
  if (ZYLIFeatContRead_var read{static_cast<ZYLBaseUnknown*>(container)}) read->ContentRead();
  return S_OK;
}

void ZYLSpecContStream::Unstream(ZYLStreamArea* iArea) { UnStream(iArea); }

const char* ZYLSpecContStream::EvtRemoveContainer() {
  // The event name is the class name of a notification class made on
  // first use.
  static const char* const name =
      fct_RetrieveMetaObject(kRemoveEvent, ZYLImplementation, ZYLNotification::MetaObject(), "ZYLNull",
                             "FeatureModeler")
          ->IsA();
  return name;
}

namespace {

// The features of a container that goes, each held (one reference) until
// the end of the removal; a feature someone else still holds then forgets
// the container.
class HeldFeatures {
 public:
  explicit HeldFeatures(const std::vector<ZYLSpecObject*>& iFeatures) : _features(iFeatures) {
    for (ZYLSpecObject* f : _features)
      if (f) f->AddRef();
  }
  ~HeldFeatures() {
    for (ZYLSpecObject* f : _features)
      if (f) f->DropLinks();
    for (ZYLSpecObject* f : _features)
      if (f && f->Release() > 0) f->ForgetContainer();
  }
  HeldFeatures(const HeldFeatures&) = delete;
  HeldFeatures& operator=(const HeldFeatures&) = delete;
  const std::vector<ZYLSpecObject*>& Get() const { return _features; }

 private:
  std::vector<ZYLSpecObject*> _features;
};

// Processor milliseconds since iStart.
double CpuMs(std::clock_t iStart) {
  return static_cast<double>(std::clock() - iStart) * kMsPerSecond / CLOCKS_PER_SEC;
}

// A father that stays when the container goes: a loaded feature, not
// removed, of another container.
bool FatherStays(const ZYLSpecObject* iFather, const ZYLFeatContainer* iContainer) {
  return iFather && iFather->IsLoaded() && !iFather->IsNull() && iFather->GetFeatContainer() != iContainer;
}

// Removes, from the last to the first, the features that have no father
// (under partial load, a father not loaded does not take its components).
// A component whose father lies in another container is freed with this
// one: that father first lets it go, as on a close, so that none of its
// values names it afterwards. True when a feature was removed.
bool RemoveFatherless(const std::vector<ZYLSpecObject*>& iFeatures, ZYLFeatContainer* iContainer) {
  bool removed = false;
  for (auto it = iFeatures.rbegin(); it != iFeatures.rend(); ++it) {
    ZYLSpecObject* f = *it;
    if (!f || f->IsNull()) continue;
    ZYLSpecObject* father = f->GetFatherObject();
    if (FatherStays(father, iContainer)) {
      ZYLISpecObject_var owner(father);
      ZYLISpecObject_var component(f);
      if (owner && component) owner->RemoveOnClose(component.Get());
      if (f->IsNull()) {
        removed = true;
        continue;
      }
      father = f->GetFatherObject();
    }
    const bool alone = !father || (ActivePartialLoad && !father->IsLoaded());
    if (!alone) continue;
    if (LifeCycleObject_var life{static_cast<ZYLBaseUnknown*>(f)}) life->remove(1);
    removed = removed || f->IsNull();
  }
  return removed;
}

// Prepares every feature for unload and removes those without father, from
// the last to the first (the others go with their father); then frees the
// removed features and drops the tables. The number of features.
size_t RemoveFeatures(ZYLFeatContainer* iContainer, bool iTraces, std::clock_t iStart) {
  HeldFeatures held(iContainer->GetInstanceList(0));
  const std::vector<ZYLSpecObject*>& features = held.Get();
  // The undo records of other containers name them no more (again once
  // they are removed, for the records their removal made).
  ZYLSpecLetGoOfFeatures(iContainer, features, 1);
  for (auto it = features.rbegin(); it != features.rend(); ++it)
    if (*it) (*it)->PrepareForUnload();
  if (iTraces) std::printf("@@@ PrepareForUnload cpu: %3.2f s\n", CpuMs(iStart) / kMsPerSecond);
  // A father lets its components go without removing them: a component
  // met before its father went is taken by the next pass, until a pass
  // removes nothing. None is freed unremoved, still named by the values
  // of other containers.
  while (RemoveFatherless(features, iContainer)) {
  }
  ZYLSpecLetGoOfFeatures(iContainer, features, 1);
  if (iTraces) std::printf("@@@ (SpecObject)remove cpu: %3.2f s\n", CpuMs(iStart) / kMsPerSecond);
  const std::clock_t collect = std::clock();
  iContainer->ReleaseRemovedObjects();
  iContainer->UnplugAll();
  if (iTraces) std::printf("%s cpu: %3.2f s\n", "@@@ GarbageCollector & UnplugAll", CpuMs(collect) / kMsPerSecond);
  return features.size();
}

}  // namespace

void ZYLSpecContStream::remove(int iForce) {
  ZYLFeatContainer* container = GetFeatContainer();
  if (!container) return;
  // The plug, and so this extension, stays alive until the end.
  ZYLBaseUnknown_var plug(GetImpl(0));
  const bool traces = ZYLSpecPerfoTraces() != 0;
  const std::clock_t start = std::clock();
  if (traces) {
    ZYLDocument* document = container->GetDocument();
    std::printf("\n@@@ CPU occupation due to ZYLSpecContStream::remove\n");
    std::printf("@@@ Container %p is a <%s>\n", static_cast<void*>(container), container->IsA());
    std::printf("@@@ in document : \"%s\" \n", document ? document->StorageName().ConvertToChar() : "");
  }

  container->SetState(1);
  if (ZYLCallbackManager* manager = GetCallbackManager()) {
    const std::clock_t step = std::clock();
    ZYLBaseUnknown_var notification(new ZYLNotification, ZYLAdopt);
    manager->DispatchCallbacks(EvtRemoveContainer(), static_cast<ZYLNotification*>(notification.Get()),
                               plug.Get());
    if (traces) std::printf("@@@ Dispatch EvtRemoveContainer cpu: %3.2f s\n", CpuMs(step) / kMsPerSecond);
  }
  const size_t count = RemoveFeatures(container, traces, start);
  // Records of features that are gone would point nowhere; those of other
  // containers wait on.
  ZYLSpecModelRetrieve::RemoveModelsOf(container);
  if (traces) {
    const double total = CpuMs(start);
    std::printf("Global time  cpu: %3.2f s\n", total / kMsPerSecond);
    if (count)
      std::printf("Unit time (%d objs) cpu: %4.3f ms\n", static_cast<int>(count), total / static_cast<double>(count));
    std::printf("@@@ Container %p End of remove.\n\n", static_cast<void*>(container));
  }
  container->ZYLContainerAdhesion::remove(iForce);
}

HRESULT ZYLSpecContStream::ListMembersHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& oMembers) {
  ZYLFeatContainer* container = GetFeatContainer();
  if (!container) return 0;
  const HRESULT count = container->ZYLContainerAdhesion::ListMembersHere(iInterfaceName, oMembers);
  oMembers.length(static_cast<uint32_t>(count > 0 ? count : 0));
  if (iInterfaceName && std::strcmp(iInterfaceName, "ZYLIContainer") != 0 &&
      std::strcmp(iInterfaceName, "ZYLIMirrorContainer") != 0)
    container->ListInstances(iInterfaceName, oMembers);
  return static_cast<HRESULT>(oMembers.length());
}

_SEQUENCE_ZYLBaseUnknown_ptr* ZYLSpecContStream::ListMembers(const char* iInterfaceName) {
  auto* members = new _SEQUENCE_ZYLBaseUnknown_ptr(kMembersRoom);
  // A listing that loads the container leaves the current model as it was.
  ZYLMOModel* current = ZYLMOModel::GetCurrent();
  ListMembersHere(iInterfaceName, *members);
  if (current) current->MakeCurrent();
  return members;
}
