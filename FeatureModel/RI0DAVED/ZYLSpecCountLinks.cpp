/*
 * Maintains the counts a document's link table keeps for links from its features to other
 * documents, and checks them against a recount. The add and release functions end in LinkCount,
 * which finds the pointed object's index and adjusts its counter; value links come through
 * ZYLSpecCountValueLink, whose releases wait while a ZYLSpecValueLinkBatch is open.
 * ZYLGetSpecLinkCounters rebuilds the counts by walking the features, and CheckLinksCounters
 * compares them with the persistent counters and can write them back. Both sides must agree on
 * what is a link, so a rule changed in LinkCount needs its counterpart in GetIndexOnObject.
 */
#include "ZYLSpecCountLinks.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLEarlyLinkCount.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLEnv.h"
#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLILinkTables.h"
#include "ZYLILinkableObject.h"
#include "ZYLLinkCounters.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValues.h"

#include <algorithm>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
ZYLTrace& Links() { return ZYLSpecTrace(ZYLSpecChannel::Links); }
ZYLTrace& Errors() { return ZYLSpecTrace(ZYLSpecChannel::Error); }
ZYLTrace& ChkLnk() { return ZYLSpecTrace(ZYLSpecChannel::ChkLnk); }

// A switch read once: -1 until then.
struct Cached {
  // Negative means unread, so the functions that store a setting here keep it at 0 or above. Once
  // a switch has been read, a later change of the environment has no effect on it.
  int _value = -1;
};
Cached gCountLinks, gPerfo, gEventPropag, gBugSystem, gTracked;

// Presence decides, not the text: a variable set to 0 still counts as on.
int EnvDefined(const char* iName) { return ZYLGetEnv(iName) ? 1 : 0; }

std::string DocName(const ZYLDocument* iDocument) {
  return iDocument ? std::string(iDocument->StorageName().ConvertToChar()) : std::string();
}

// The file of the root name of an index, or iNone.
std::string PointedFile(ZYLIDocLinkManager* iManager, int iIndex, const char* iNone) {
  // iNone comes back for a null manager, for an index whose root name cannot be read and for a
  // name that yields no file.
  _SEQUENCE_octet root;
  if (!iManager || FAILED(iManager->GetRootNameFromIndex(iIndex, root))) return iNone;
  const ZYLUnicodeString file = GetFileFromName_B(root);
  return file.IsEmpty() ? std::string(iNone) : std::string(file.ConvertToChar());
}

// The named feature of an implementation: the owner feature of an
// attribute, else the object itself; null for an object that is no named
// feature, a compact feature or a formula.
const ZYLSpecNamed* CountedFeatureOf(const ZYLBaseUnknown* iPointed) {
  // Null does not mean that there is nothing to count. LinkCount and GetIndexOnObject use the
  // result for their same-document test alone; on null they skip that test and go on to the link
  // table.
  const ZYLSpecNamed* named = ZYLSpecCastFeature<const ZYLSpecNamed>(iPointed ? iPointed->GetImpl(0) : nullptr);
  if (!named || named->IsEarly() || named->IsAFormula()) return nullptr;
  return named;
}

void TraceCount(int iDirection, int iPrevious, int iIndex, int iMode, unsigned char iFlag,
                const ZYLSpecNamed* iPointing, const ZYLBaseUnknown* iPointed, ZYLFeatContainer* iPlug,
                ZYLDocument* iDocument, ZYLIDocLinkManager* iManager) {
  std::string text;
  if (iDirection == 1)
    text = iPrevious && iPrevious != iIndex ? "\n#ZYLSpecAddRefAndReleaseForLink#" : "\n#ZYLSpecAddRefForLink#";
  else
    text = "\n#ZYLSpecReleaseForLink#";
  // snprintf cuts each piece at 1023 characters, so very long names shorten the trace line instead
  // of overrunning the buffer.
  char line[1024];
  std::snprintf(line, sizeof line, "(mode=%d,%d)", iPrevious ? 2 : iMode, iFlag);
  text += line;
  std::snprintf(line, sizeof line, " #from %p <%s>/cont is-a %s /doc=<%s>", static_cast<const void*>(iPointing),
                iPointing->GetName().ConvertToChar(), iPlug ? iPlug->GetImpl(0)->IsA() : "",
                DocName(iDocument).c_str());
  text += line;
  std::string pointedName = "[INDEX ONLY]";
  const ZYLBaseUnknown* pointedImpl = iPointed ? iPointed->GetImpl(0) : nullptr;
  if (pointedImpl) {
    const auto* named = dynamic_cast<const ZYLSpecNamed*>(pointedImpl);
    pointedName = named ? std::string(named->GetName().ConvertToChar()) : std::string("[is-a ") + pointedImpl->IsA() + "]";
  }
  // LinkCount traces before it changes the table, so the two counters printed are those before
  // this add or release.
  int32_t session = 0, persist = 0;
  ZYLGetIndexCounter(iManager, iIndex, SessionCounter, session);
  ZYLGetIndexCounter(iManager, iIndex, PersistCounter, persist);
  std::snprintf(line, sizeof line, " #to  %p <%s>/idx=%d /doc=<%s> /(session,persist)=(%d,%d)\n",
                static_cast<const void*>(pointedImpl), pointedName.c_str(), iIndex,
                PointedFile(iManager, iIndex, "[NO DOC NAME FOR INDEX !]").c_str(), session, persist);
  text += line;
  Links().TraPut(1, text.c_str());
}
}  // namespace

// ---------------------------------------------------------------------------
// Switches.
// ---------------------------------------------------------------------------

int ZYLSpecBugSystemExist() {
  if (gBugSystem._value < 0) gBugSystem._value = EnvDefined("SPECBUGSYSTEM");
  return gBugSystem._value;
}

int ZYLSpecEventTracesExist() { return ZYLSpecTraceOn(ZYLSpecChannel::Events) ? 1 : 0; }

int ZYLSpecPerfoTraces() {
  if (gPerfo._value < 0) {
    gPerfo._value = EnvDefined("ZYLSpecPerfoTraces");
    if (gPerfo._value) Errors().TraPut(1, "\n\n### SpecsModeler Perfo.Traces are ON ###\n\n");
  }
  return gPerfo._value;
}

int ZYLSpecCountLinks() {
  if (gCountLinks._value < 0) {
    // The mask keeps the value between 0 and 255, so a stored setting cannot look unread.
    gCountLinks._value = ActiveLinkCount & 0xFF;
    Links().TraPrint(1, "\n\n### ZYLCountLinks = %d ###\n\n", gCountLinks._value);
  }
  return gCountLinks._value;
}

int ZYLSpecEventPropag() {
  if (gEventPropag._value < 0) {
    gEventPropag._value = EnvDefined("ZYLSpecEventPropag");
    ZYLSpecTrace(ZYLSpecChannel::Events).TraPrint(1, "\n\n### SpecEventPropag = %d ###\n\n", gEventPropag._value);
  }
  return gEventPropag._value;
}

int ZYLSpecTrackedLinkIndex() {
  if (gTracked._value < 0) {
    // Text without a leading number gives 0, and a negative number is raised to 0 so that it does
    // not look unread. LinkCount takes 0 as no filter and traces each index; the recount takes it
    // as no index to follow.
    const char* value = ZYLGetEnv("SPECLINKS_INDEX");
    gTracked._value = value ? std::max(0, std::atoi(value)) : 0;
  }
  return gTracked._value;
}

// Replaces the setting whether or not it has been read. The mask applies here too: 256 is stored
// as 0 and -1 as 255.
void ZYLSpecSetCountLinks(int iOn) { gCountLinks._value = iOn & 0xFF; }
void ZYLSpecSetTrackedLinkIndex(int iIndex) { gTracked._value = std::max(0, iIndex); }

// ---------------------------------------------------------------------------
// Counting.
// ---------------------------------------------------------------------------

HRESULT LinkCount(int iDirection, const ZYLSpecNamed* iPointing, const ZYLBaseUnknown* iPointed, int iIndex,
                  int iMode, unsigned char iFlag, int iPrevious) {
  // Kept by the exits for missing input, container or document, which set a reason but no status
  // of their own.
  HRESULT status = E_UNEXPECTED;
  const char* reason = nullptr;
  int index = iIndex;
  // Each exit goes through the report below.
  [&] {
    // An object or a known index is enough. With an index, iPointed may be null and the search in
    // the link table is skipped.
    if (!iPointing || (!iPointed && iIndex == 0)) {
      reason = "no input object";
      return;
    }
    ZYLFeatContainer* plug = ZYLSpecPlugOf(iPointing);
    if (!plug) {
      reason = "no pointing plug";
      return;
    }
    // A container being removed (its document closing or gone) counts
    // nothing more.
    if (plug->GetState() == 1) {
      status = S_OK;
      return;
    }
    // A container without a document counts in the session's current document.
    ZYLDocument* document = plug->GetDocument();
    if (!document) document = ZYLSession::GetCurrentDoc();
    if (!document) {
      reason = "no pointing doc";
      return;
    }
    // A link inside one document is not counted: known before the document's
    // link table is asked for, which every document answers (its data
    // extension on the late type of all documents), so that the answer is
    // the same in either order.
    if (index == 0)
      if (const ZYLSpecNamed* pointed = CountedFeatureOf(iPointed)) {
        // Reached for an unknown index alone: an index passed in is taken as a link without the
        // same-document test.
        ZYLFeatContainer* pointedPlug = ZYLSpecPlugOf(pointed);
        if (!pointedPlug) {
          reason = "no pointing plug";
          return;
        }
        if (pointedPlug->GetDocument() == document) {
          status = S_OK;
          return;
        }
      }
    ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(document));
    if (!manager) {
      status = E_NOINTERFACE;
      return;
    }
    if (index == 0) {
      ZYLILinkableObject_var linkable(const_cast<ZYLBaseUnknown*>(iPointed));
      if (!linkable) {
        status = E_NOINTERFACE;
      } else {
        int32_t found = 0;
        // An index is created when the table has none, on a release as well as on an add.
        status = manager->GetIndex(linkable.Get(), found, ZYLFindOrCreateIndex);
        index = SUCCEEDED(status) ? found : 0;
      }
    }
    const int tracked = ZYLSpecTrackedLinkIndex();
    if (Links().IsActive() && index && (tracked == 0 || tracked == index))
      TraceCount(iDirection, iPrevious, index, iMode, iFlag, iPointing, iPointed, plug, document, manager.Get());
    // Index 0 after a successful GetIndex is no failure: nothing is counted and the success status
    // goes back to the caller.
    if (index == 0) {
      if (FAILED(status)) reason = "GetIndex failed";
      return;
    }
    if (iDirection == 1) {
      // iPrevious is the index counted before, 0 for a new link. With iPrevious 7 and index 7, a
      // session reference is added and nothing persistent changes. With iPrevious 4 and index 7,
      // index 7 gains a reference in iMode, then index 4 loses a persistent one.
      if (!iPrevious) {
        status = manager->AddRefForLink(index, iMode, iFlag);
      } else if (iPrevious == index) {
        status = manager->AddRefForLink(index, ZYLLinkSession, iFlag);
      } else {
        // The new index comes first, so that the old one keeps its count if this fails.
        status = manager->AddRefForLink(index, iMode, iFlag);
        if (SUCCEEDED(status)) status = manager->ReleaseForLink(iPrevious, ZYLLinkPersistent, iFlag);
      }
    } else if (iDirection == -1) {
      status = manager->ReleaseForLink(index, iMode, iFlag);
    }
  }();
  // E_FAIL is reported whatever the state of the link trace; other failures, such as a document
  // without link manager, are reported only while that trace is active.
  if (FAILED(status)) {
    const char* operation = iDirection == 1 ? "ZYLSpecAddRefForLink" : "ZYLSpecReleaseForLink";
    if (status == E_FAIL) {
      Errors().TraPrint(1, "\n#ERROR#%s# rc=E_FAIL\n\n", operation);
    } else if (Links().IsActive()) {
      Errors().TraPrint(1, "\n#WARNING#%s# rc=%s\n# msg=<%s>\n", operation, Hresult2String(status).ConvertToChar(),
                        reason ? reason : "AddRef/ReleaseForLink internal error");
    }
  }
  return status;
}

HRESULT ZYLSpecAddRefForLink(const ZYLSpecNamed* iPointing, const ZYLBaseUnknown* iPointed, int iMode,
                             unsigned char iFlag, int iPrevious) {
  // Index 0 makes LinkCount look the object up and apply the same-document test.
  return LinkCount(1, iPointing, iPointed, 0, iMode, iFlag, iPrevious);
}

HRESULT ZYLSpecReleaseForLink(const ZYLSpecNamed* iPointing, const ZYLBaseUnknown* iPointed, int iMode,
                              unsigned char iFlag) {
  return LinkCount(-1, iPointing, iPointed, 0, iMode, iFlag, 0);
}

HRESULT ZYLSpecAddRefForLink(const ZYLSpecNamed* iPointing, int iIndex, int iMode, unsigned char iFlag,
                             int iPrevious) {
  // Without an object the index is counted as it stands, and the trace shows "[INDEX ONLY]" as the
  // target.
  return LinkCount(1, iPointing, nullptr, iIndex, iMode, iFlag, iPrevious);
}

HRESULT ZYLSpecReleaseForLink(const ZYLSpecNamed* iPointing, int iIndex, int iMode, unsigned char iFlag) {
  return LinkCount(-1, iPointing, nullptr, iIndex, iMode, iFlag, 0);
}

namespace {
// A value link to give back at the end of the outermost batch (both objects
// held until then).
struct PendingRelease {
  const ZYLSpecObject* _pointing;
  const ZYLSpecNamed* _pointed;
  int _mode;
};
// Null means that no batch is open. ZYLSpecCountValueLink tests this to choose between deferring a
// release and counting it at once.
std::vector<PendingRelease>*& PendingReleases() {
  static std::vector<PendingRelease>* pending = nullptr;
  return pending;
}
}  // namespace

// A batch opened inside another finds the list already there and leaves it alone, so the releases
// of both wait for the outer one to end.
ZYLSpecValueLinkBatch::ZYLSpecValueLinkBatch() : _outermost(PendingReleases() == nullptr) {
  if (_outermost) PendingReleases() = new std::vector<PendingRelease>;
}

ZYLSpecValueLinkBatch::~ZYLSpecValueLinkBatch() {
  if (!_outermost) return;
  std::unique_ptr<std::vector<PendingRelease>> pending(PendingReleases());
  // Cleared before the loop: with the list still set, ZYLSpecCountValueLink would push each
  // release back onto the list being walked instead of counting it.
  PendingReleases() = nullptr;
  for (const PendingRelease& release : *pending) {
    // Counted before the two Release calls, since these may give up the last reference to either
    // object.
    ZYLSpecCountValueLink(-1, release._pointing, release._pointed, release._mode, 0);
    const_cast<ZYLSpecNamed*>(release._pointed)->Release();
    const_cast<ZYLSpecObject*>(release._pointing)->Release();
  }
}

HRESULT ZYLSpecCountValueLink(int iDirection, const ZYLSpecObject* iPointing, const ZYLSpecNamed* iPointed, int iMode,
                              int iPrevious) {
  // A feature that points at itself makes no link: success, with nothing counted.
  if (!iPointing || !iPointed || iPointed == iPointing) return S_OK;
  // Adds are counted at once even inside a batch, releases at its end. A link with count 1 that is
  // given up and set again within a batch goes to 2 and back to 1, without passing through 0.
  if (iDirection == -1 && PendingReleases()) {
    // These references keep both objects alive until the batch ends. The save flag, the loaded
    // state and the index are read then, not now.
    const_cast<ZYLSpecObject*>(iPointing)->AddRef();
    const_cast<ZYLSpecNamed*>(iPointed)->AddRef();
    PendingReleases()->push_back({iPointing, iPointed, iMode});
    return S_OK;
  }
  const unsigned char flag = iPointing->GetLastDocToSave();
  if (iPointed->IsLoaded()) return LinkCount(iDirection, iPointing, iPointed, 0, iMode, flag, iPrevious);
  // An unloaded feature is counted through the index its link object holds for iPointing, and for
  // the persistent part of iMode alone. A mode without that part leaves 0 and nothing is counted.
  // iPrevious is not used on this path.
  const auto* link = dynamic_cast<const ZYLSpecLink*>(iPointed);
  const int index = link ? link->GetIndex(iPointing) : 0;
  const int persistent = iMode & ZYLLinkPersistent;
  if (index <= 0 || !persistent) return S_OK;
  return LinkCount(iDirection, iPointing, nullptr, index, persistent, flag, 0);
}

// ---------------------------------------------------------------------------
// Recount.
// ---------------------------------------------------------------------------

int GetIndexOnObject(ZYLIDocLinkManager* iManager, ZYLBaseUnknown* iPointed, ZYLSpecObject* iPointing) {
  if (!iPointed) return 0;
  ZYLBaseUnknown* impl = iPointed->GetImpl(0);
  // An unloaded feature answers from its link object, so this case needs no manager; an unloaded
  // feature of another class gives 0, no link.
  if (auto* feature = dynamic_cast<ZYLSpecObject*>(impl); feature && !feature->IsLoaded()) {
    auto* link = dynamic_cast<ZYLSpecLink*>(feature);
    return link ? link->GetIndex(iPointing) : 0;
  }
  if (!iManager) return 0;
  // A feature of the manager's own document is no link: the same rule as
  // the counting (LinkCount), also for features whose linkable view cannot
  // name their document (the table would otherwise make them an index).
  if (const ZYLSpecNamed* pointed = CountedFeatureOf(impl)) {
    ZYLFeatContainer* plug = ZYLSpecPlugOf(pointed);
    ZYLDocument* document = plug ? plug->GetDocument() : nullptr;
    if (document && document == dynamic_cast<ZYLDocument*>(iManager->GetImpl(0))) return 0;
  }
  ZYLILinkableObject_var linkable(iPointed);
  int32_t index = 0;
  // The lookup can add an index to the table in the middle of a recount, which is one reason why
  // Count must be able to grow its array.
  if (!linkable || FAILED(iManager->GetIndex(linkable.Get(), index, ZYLFindOrCreateIndex))) return 0;
  return index;
}

namespace {
// Members a recount fetches ahead of its walk (see ZYLGetSpecLinkCounters).
constexpr size_t kCountLookAhead = 8;

void Count(ZYLRawCollint& ioCounters, int iIndex) {
  if (iIndex <= 0) return;
  // Indexes start at 1. With three counters and index 5 the array grows to five: entry 4 stays 0
  // and entry 5 becomes 1.
  if (ioCounters.Size() < iIndex) ioCounters.Size(iIndex);  // new entries are 0
  ++ioCounters[iIndex];
}

void TraceLink(int iTracked, const char* iType, const ZYLSpecNamed* iFrom, const ZYLBaseUnknown* iTo) {
  ChkLnk().TraPrint(1, "#TrackedIndex=%d# linktype=%s / from %p (%s) to %p (%s)\n", iTracked, iType,
                    static_cast<const void*>(iFrom), iFrom->IsA(), static_cast<const void*>(iTo),
                    iTo ? iTo->GetImpl(0)->IsA() : "");
}

void CountFeatureLink(ZYLSpecObject* iFeature, ZYLSpecObject* iPointed, const char* iType,
                      ZYLIDocLinkManager* iManager, ZYLRawCollint& ioCounters, int iTracked) {
  if (!iPointed) return;
  const int index = GetIndexOnObject(iManager, iPointed, iFeature);
  Count(ioCounters, index);
  // The index is tested for 0 as well, because an object that is no link and a recount that tracks
  // nothing would otherwise match, both being 0.
  if (index && index == iTracked) TraceLink(iTracked, iType, iFeature, iPointed);
}

void CountExternal(ZYLSpecObject* iFeature, ZYLSpecAttribute* iKey, const ZYLSpecExternal* iExternal,
                   ZYLRawCollint& ioCounters, int iTracked) {
  if (!iExternal) return;
  _SEQUENCE_octet name;
  // The external carries its own index, so the link table is not asked. The name filled in by the
  // same call is not used here.
  const int index = iExternal->GetSaveNameAndIndex(name);
  if (index <= 0) return;
  Count(ioCounters, index);
  if (index == iTracked)
    ChkLnk().TraPrint(1, "#TrackedIndex=%d# linktype=att2external / from %s %p (%s/%s)\n", iTracked,
                      iFeature->GetDisplayName().ConvertToChar(), static_cast<void*>(iFeature), iFeature->IsA(),
                      iKey->GetName().ConvertToChar());
}
}  // namespace

void CountLinksOnObject(ZYLSpecNamed* iFeature, ZYLIDocLinkManager* iManager, ZYLRawCollint& ioCounters,
                        int iTrackedIndex) {
  auto* feature = dynamic_cast<ZYLSpecObject*>(iFeature);
  // An unloaded feature adds nothing of its own; links to it are counted from the features that
  // point at it.
  if (!feature || !feature->IsLoaded()) return;
  if (auto* compact = feature->IsEarly() ? dynamic_cast<ZYLEarlySpecAttr*>(feature) : nullptr) {
    ZYLEarlyCountLinksOnObject(compact, iManager, ioCounters, iTrackedIndex);
    return;
  }
  // A startup is linked to its supertype, an instance to its reference and its startup. Each is a
  // separate link, so an instance whose reference and startup share an index adds 2 to it.
  if (feature->IsAStartUp()) {
    CountFeatureLink(feature, feature->GetSuperTypePtr(), "supertype", iManager, ioCounters, iTrackedIndex);
  } else {
    CountFeatureLink(feature, feature->GetReferencePtr(), "reference", iManager, ioCounters, iTrackedIndex);
    CountFeatureLink(feature, feature->GetStartUpPtr(), "startup", iManager, ioCounters, iTrackedIndex);
  }
  ZYLListPtrZYLSpecAttribute keys;
  feature->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) {
    ZYLSpecValRoot* value = key ? feature->GetOwnValRoot(key) : nullptr;
    // An attribute without a value holds no link and is passed over before its type is looked at.
    if (!value || !value->TestAttributeValue()) continue;
    const int kind = value->GetType();
    // A list is judged by the type of its elements and a single value by its own, so both go
    // through the same branches.
    const int element = kind == tk_list ? value->GetListType() : kind;
    if (element == tk_specobject || element == tk_component) {
      const int size = kind == tk_list ? value->GetListSize() : 1;
      // List elements are read at positions 1 to size, a single value at position 0. Positions are
      // counted, not distinct features: a feature that stands twice in a list adds 2 to its index.
      for (int i = 1; i <= size; ++i) {
        ZYLSpecAttribute* designated = nullptr;
        ZYLSpecObject* pointed = value->GetSpecObject(kind == tk_list ? i : 0, &designated);
        if (!pointed || designated) continue;  // a designation of another feature's value
        const int index = GetIndexOnObject(iManager, pointed, feature);
        Count(ioCounters, index);
        if (index && index == iTrackedIndex)
          ChkLnk().TraPrint(1, "#TrackedIndex=%d# linktype=att2object / from %s %p (%s/%s) to %p (%s)\n",
                            iTrackedIndex, feature->GetDisplayName().ConvertToChar(), static_cast<void*>(feature),
                            feature->IsA(), key->GetName().ConvertToChar(), static_cast<void*>(pointed),
                            pointed->IsA());
      }
    } else if (element == tk_external) {
      // Single and list values of externals are separate classes with different access, hence the
      // two casts.
      if (auto* single = dynamic_cast<ZYLSpecValExternal*>(value)) {
        CountExternal(feature, key, single->GetExternal(), ioCounters, iTrackedIndex);
      } else if (auto* list = dynamic_cast<ZYLSpecValListExternal*>(value)) {
        for (int i = 1; i <= list->GetListSize(); ++i)
          CountExternal(feature, key, list->GetExternal(i), ioCounters, iTrackedIndex);
      }
    }
  }
}

int ZYLGetSpecLinkCounters(const ZYLDocument* iDocument, ZYLRawCollint& oCounters) {
  // 0 when the count was made, 10 without a document, 20 when there is neither a root container
  // nor a feature container to walk. With 10, oCounters is left as it was.
  int result = 0;
  [&] {
    if (!iDocument) {
      result = 10;
      return;
    }
    auto* document = const_cast<ZYLDocument*>(iDocument);
    ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(document));
    oCounters.RemoveAll();
    // oCounters first receives the indexes themselves, of which the highest gives the final size:
    // indexes 3, 9 and 4 lead to nine counters, all 0. Without a manager the size starts at 0 and
    // Count extends it as needed.
    int largest = 0;
    if (manager && manager->GetIndexList(oCounters) == S_OK)
      for (int i = 1; i <= oCounters.Size(); ++i) largest = std::max(largest, oCounters[i]);
    oCounters.RemoveAll();
    oCounters.Size(largest);
    ChkLnk().TraPrint(1, "Link Manager gives max.index = %d\n", largest);
    // The root container and every container below it, then the feature
    // containers the document drives (undo) that are not among them.
    std::vector<ZYLFeatContainer*> containers;
    // A container walked twice would have its links counted twice, so the undo part below searches
    // the list before it adds one.
    ZYLBaseUnknown_var root(document->GetRootContainer("ZYLIContainer"), ZYLAdopt);
    if (root) {
      ChkLnk().TraPut(1, "Root container retrieved.\n");
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> listed(GetListContainers(root));
      if (listed)
        for (const ZYLBaseUnknown_var& container : *listed)
          if (ZYLFeatContainer* feat = ZYLSpecFeatContainerOf(container.Get())) containers.push_back(feat);
    }
    // The undo list holds triplets: the container's undo interface first.
    if (ZYLRawCollPV* forUndo = document->GetContainersForUndo())
      for (int i = 1; i <= forUndo->Size(); i += 3)
        if (ZYLFeatContainer* feat = ZYLSpecFeatContainerOf(static_cast<ZYLBaseUnknown*>((*forUndo)[i])))
          if (std::find(containers.begin(), containers.end(), feat) == containers.end()) containers.push_back(feat);
    // A root without feature containers is no error: the result is 0 and the counters stay at 0.
    if (!root && containers.empty()) {
      result = 20;
      return;
    }
    ChkLnk().TraPrint(1, "Found %d container(s).\n", static_cast<int>(containers.size()));
    const int tracked = ZYLSpecTrackedLinkIndex();
    for (int c = static_cast<int>(containers.size()); c >= 1; --c) {
      ZYLFeatContainer* container = containers[static_cast<size_t>(c - 1)];
      ChkLnk().TraPrint(1, "Working on Container n.%d (IsA <%s>)\n", c, container->GetImpl(0)->IsA());
      const std::vector<ZYLSpecObject*>& members = container->GetInstanceList(1);
      int found = 0;
      // Each member and the feature its reference designates (a link, often)
      // lie anywhere in memory: a member is fetched two look-aheads before
      // its turn, its reference one look-ahead before, once the member's own
      // line holding it has come.
      for (size_t k = members.size(); k-- > 0;) {
        // With k at 20, member 4 is fetched here and the reference of member 12 below; member 12
        // itself was fetched when k was 28. The fetches affect speed alone, not the counts.
        if (k >= 2 * kCountLookAhead)
          if (const ZYLSpecObject* ahead = members[k - 2 * kCountLookAhead]) ahead->PrefetchChains();
        if (k >= kCountLookAhead)
          if (const ZYLSpecObject* ahead = members[k - kCountLookAhead])
            if (const ZYLSpecObject* reference = ahead->GetReferencePtr()) {
              reference->PrefetchChains();
              // The check must come before the static_cast, which is valid for a ZYLSpecLink
              // alone.
              if (ZYLSpecLink::IsALiveLink(reference)) static_cast<const ZYLSpecLink*>(reference)->PrefetchIndex();
            }
        ZYLSpecObject* member = members[k];
        // Empty slots and null features are skipped, and are not part of the number of objects
        // traced below.
        if (!member || member->IsNull()) continue;
        ++found;
        CountLinksOnObject(member, manager.Get(), oCounters, tracked);
      }
      ChkLnk().TraPrint(1, "Found %d object(s)\n", found);
    }
  }();
  ChkLnk().TraPrint(1, "\nZYLGetSpecLinkCounters : ier=%d \n", result);
  return result;
}

int CheckLinksCounters(ZYLDocument* iDocument, int iRepair) {
  ChkLnk().TraPrint(1, "#CheckLinksCounters# doc=<%s>\n", DocName(iDocument).c_str());
  ZYLRawCollint counters;
  // A failed recount also answers 0, so a result of 0 means that no wrong counter was found, not
  // that a comparison took place.
  if (ZYLGetSpecLinkCounters(iDocument, counters) != 0) {
    ChkLnk().TraPut(1, "#CheckLinksCounters# error on links count; ignore check ...\n");
    return 0;
  }
  std::fflush(nullptr);
  ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(iDocument));
  int errors = 0;
  for (int i = 1; i <= counters.Size(); ++i) {
    ChkLnk().TraPrint(1, " Index <%d> : actual counter=%d", i, counters[i]);
    int32_t persistent = 0;
    // The recount is compared with the persistent counter; the session counter plays no part in
    // the check.
    const HRESULT read = ZYLGetIndexCounter(manager.Get(), i, PersistCounter, persistent);
    // 1 passes SUCCEEDED and E_NOTIMPL passes FAILED, so both are tested ahead of the general
    // branches. Further down, an index read as E_NOTIMPL with a recount of 2 would be reported as
    // an error.
    if (read == 1) {
      ChkLnk().TraPut(1, "-> OK (skipping R1 document's index)\n");
    } else if (read == E_NOTIMPL) {
      ChkLnk().TraPut(1, "-> OK (skipping old R2 index)\n");
    } else if (FAILED(read) && counters[i] == 0) {
      // An unreadable counter is accepted while no link uses the index; with a recount above 0 it
      // ends in the error branch instead.
      ChkLnk().TraPut(1, "-> OK (useless index)\n");
    } else if (SUCCEEDED(read) && persistent == counters[i]) {
      ChkLnk().TraPut(1, "-> OK\n");
    } else {
      ChkLnk().TraPut(1, "#ERROR#\n ---> persistent counter");
      if (FAILED(read))
        ChkLnk().TraPut(1, " is unreadable");
      else
        ChkLnk().TraPrint(1, "=%d", persistent);
      ChkLnk().TraPrint(1, " (pointed document=<%s>)\n", PointedFile(manager.Get(), i, "...UNKNOWN...").c_str());
      ++errors;
    }
  }
  if (errors && iRepair) {
    // The whole recount is written, not just the entries that differ. The errors returned are
    // still those found before the repair.
    const HRESULT written = ZYLSetLinksCounters(iDocument, counters, nullptr, 0);
    if (FAILED(written)) {
      ChkLnk().TraPrint(1, "\n#ERROR# rc=%s #Failed to set counters !!! Exiting with code 26 ...\n\n",
                        Hresult2String(written).ConvertToChar());
      ZYLSpecCheckExit(ZYLSpecExitRepairFailed, "link counters could not be repaired");
    }
  }
  return errors;
}

void AutoCheckLinks(const ZYLDocument* iDocument) {
  if (!ZYLSpecSwitch(ZYLSpecSwitchId::AutoCheckLinks) || !iDocument) return;
  ChkLnk().TraPut(1, "\n...AUTO_CHECK_LINKS Begin...\n");
  // With iRepair 0 the check reports and does not write the recount back. A failed recount gives 0
  // and so does not lead to the exit.
  if (CheckLinksCounters(const_cast<ZYLDocument*>(iDocument), 0) > 0) {
    ChkLnk().TraPut(1, "\n#AUTO_CHECK_LINKS#ERROR# Exiting with code 31...\n");
    ZYLSpecCheckExit(ZYLSpecExitWrongCounter, "a link counter is wrong");
  }
  ChkLnk().TraPut(1, "\n...AUTO_CHECK_LINKS End...\n");
}
