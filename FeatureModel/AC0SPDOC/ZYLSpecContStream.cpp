#include "ZYLSpecContStream.h"

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLFileServices.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSpecDocument.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecNewStream.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

#include <array>
#include <cstdio>
#include <string>

ZYLImplementClass(ZYLSpecContStream, ZYLExtensionAdapter, ZYLDataExtension, "ZYLFeatCont", "FeatureModeler");
ZYLBindInterface(ZYLIStream, ZYLSpecContStream);

namespace {

constexpr uint32_t kErrWrite = 31;
constexpr const char* kErrWriteKey = "ERR_0031";
constexpr uint32_t kErrRead = 32;
constexpr const char* kErrReadKey = "ERR_0032";
constexpr const char* kReportName = "featContError";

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

// Appends the instance-check report to "featContError<n>" in the
// temporary folder; nothing when it cannot be opened.
void Report(int iMembers, const std::array<int, 4>& iCounts) {
  static int reports = 0;
  std::array<char, ZYLMaxPath> folder{};
  if (ZYLGetTempDirectory(folder.data(), static_cast<int>(folder.size())) != 0) return;
  const std::string path = std::string(folder.data()) + "/" + kReportName + std::to_string(++reports);
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (!file) return;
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
  return S_OK;
}

void ZYLSpecContStream::Unstream(ZYLStreamArea* iArea) { UnStream(iArea); }
